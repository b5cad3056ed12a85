// CAD command record and drawing file: the recording rule, the operand places
// of every command, text records with their continuation, the list
// operations, and the drawing file (signature, round trips, damaged files).
#include <fstream>

#include "VandcadTestSupport.h"

using namespace VandcadTest;

namespace {

class CadRecord : public Fixture {};

std::vector<Double> OpsOf(const TDrawRec& R, int N) {
    std::vector<Double> v;
    for (int i = 1; i <= N; ++i) v.push_back(R.Op(i));
    return v;
}

void WriteBytes(const std::string& Name, const std::string& Bytes) {
    std::ofstream f(Name, std::ios::binary);
    f.write(Bytes.data(), std::streamsize(Bytes.size()));
}

}  // namespace

TEST_F(CadRecord, EveryCommandFillsItsCodeAndOperands) {
    Show();
    struct Case {
        std::function<void()> Call;
        Byte Code;
        std::vector<Double> Ops;
    };
    const std::vector<Case> cases = {
        {[&] { W->SetLineColor(clRed); }, 2, {Double(clRed)}},
        {[&] { W->SetLineMode(pmXor); }, 3, {Double(pmXor)}},
        {[&] { W->SetFillColor(0x123456); }, 4, {Double(0x123456)}},
        {[&] { W->SetFillStyle(bsCross); }, 5, {Double(bsCross)}},
        {[&] { W->SetLineStyle(psDot); }, 6, {Double(psDot)}},
        {[&] { W->SetLinePen(0.5); }, 7, {0.5}},
        {[&] { W->Dot(1, 2, clBlue); }, 9, {1, 2, Double(clBlue)}},
        {[&] { W->AreaFill(3, 4); }, 10, {3, 4}},
        {[&] { W->DrawLine(1, 2, 3, 4); }, 11, {1, 2, 3, 4}},
        {[&] { W->DrawLineTo(5, 6); }, 12, {5, 6}},
        {[&] { W->MoveTo(7, 8); }, 13, {7, 8}},
        {[&] { W->PaintRect(pmNotXor, 1, 2, 3, 4); }, 14, {Double(pmNotXor), 1, 2, 3, 4}},
        {[&] { W->DrawRect(1, 2, 3, 4); }, 15, {1, 2, 3, 4}},
        {[&] { W->DrawEllipse(5, 6, 7, 8); }, 16, {5, 6, 7, 8}},
        {[&] { W->DrawCircle(9, 8, -5); }, 17, {9, 8, 5}},
        {[&] { W->DrawCircleArc(1, 2, -3, 45, 90, true); }, 18, {1, 2, 3, 45, 90, 1}},
        {[&] { W->SetTextRot(30); }, 19, {30}},
        {[&] { W->SetTextSizeX(7); }, 20, {7}},
        {[&] { W->SetTextSizeY(9); }, 21, {9}},
        {[&] { W->SetTextPen(0.25); }, 22, {0.25}},
        {[&] { W->SetTextColor(clGreen); }, 23, {Double(clGreen)}},
        {[&] { W->SetTextMode(pmNot); }, 24, {Double(pmNot)}},
        {[&] { W->SetTextHor(2); }, 25, {2}},
        {[&] { W->SetTextVert(1); }, 26, {1}},
        {[&] { W->SetTextMirr(true); }, 27, {1}},
        {[&] { W->SetTextItal(true); }, 28, {1}},
        {[&] { W->DrawCharAbs(10, 20, 'A'); }, 29, {10, 20, 65}},
        {[&] { W->ScaleView(3, 1, 2, 3, 4); }, 32, {3, 1, 2, 3, 4}},
        {[&] { W->SwitchView(11); }, 33, {11}},
    };
    // StoreAll off: the current record holds the last command; nothing is stored
    for (const auto& c : cases) {
        c.Call();
        EXPECT_EQ(W->CurrentRec().Code(), c.Code);
        EXPECT_EQ(OpsOf(W->CurrentRec(), int(c.Ops.size())), c.Ops) << int(c.Code);
    }
    EXPECT_EQ(W->CmdCount(), 0);
    // operand places a command does not use keep what the record held
    W->DrawCircleArc(1, 2, 3, 4, 5, true);
    W->MoveTo(8, 9);
    EXPECT_EQ(W->CurrentRec().Op(5), 5.0);
    ASSERT_TRUE(W->StoreCmd());
    EXPECT_EQ(W->Cmd(0).Code(), 13);
    EXPECT_EQ(W->CurrentRec().Code(), 0);  // a fresh record
    EXPECT_EQ(W->CurrentRec().Op(5), 0.0);
    // StoreAll on: each command stores one record, in order
    W->SwitchView(1);
    W->SetStoreAll(true);
    for (const auto& c : cases) c.Call();
    ASSERT_EQ(W->CmdCount(), int(cases.size()) + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(W->Cmd(int(i) + 1).Code(), cases[i].Code);
        EXPECT_EQ(OpsOf(W->Cmd(int(i) + 1), int(cases[i].Ops.size())), cases[i].Ops);
        EXPECT_EQ(W->Cmd(int(i) + 1).Bytes[1], 0);
    }
}

TEST_F(CadRecord, TextRecordsCarryTheTextAndAUsableY) {
    Show();
    W->SetStoreAll(true);
    const std::string t40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    W->DrawText(10.5, 123.25, t40);
    ASSERT_EQ(W->CmdCount(), 2);
    EXPECT_EQ(W->Cmd(0).Code(), dcmd_DrawText);
    EXPECT_EQ(RecordText(W->Cmd(0), DrawTextFirst), t40.substr(0, 35));
    EXPECT_EQ(W->Cmd(0).Op(1), 10.5);
    EXPECT_EQ(W->Cmd(0).TextY(), 123.25);
    EXPECT_EQ(W->Cmd(1).Code(), dcmd_Next);
    EXPECT_EQ(RecordText(W->Cmd(1), 1), "9abcd");
    W->ClearList();
    // exactly 35 characters: one record; 63 is the most: 35 + 28
    W->DrawText(0, 0, std::string(35, 'x'));
    EXPECT_EQ(W->CmdCount(), 1);
    W->DrawText(0, 0, std::string(80, 'y'));
    ASSERT_EQ(W->CmdCount(), 3);
    EXPECT_EQ(RecordText(W->Cmd(2), 1), std::string(28, 'y'));
    EXPECT_EQ(W->LastText(), std::string(63, 'y'));
    W->ClearList();
    // a short text after a command that filled the record ends cleanly
    W->SetStoreAll(false);
    W->DrawCircleArc(1e300, -7.77e-200, 3, 4, 5, true);
    W->DrawText(1, 2, "Q");
    W->StoreCmd();
    EXPECT_EQ(RecordText(W->Cmd(0), DrawTextFirst), "Q");
    EXPECT_EQ(W->Cmd(0).TextY(), 2.0);
    // an empty text copies nothing and is one record
    W->DrawText(3, 4, "");
    W->StoreCmd();
    EXPECT_EQ(W->CmdCount(), 2);
    EXPECT_EQ(RecordText(W->Cmd(1), DrawTextFirst), "");
}

TEST_F(CadRecord, ListOperations) {
    Show();
    W->SetStoreAll(true);
    EXPECT_FALSE(W->DeleteLastElement());
    W->SetLineColor(clRed);  // attribute only: no drawn element
    EXPECT_FALSE(W->DeleteLastElement());
    W->DrawLine(0, 0, 10, 10);
    W->SetLineColor(clBlue);
    W->SetFillColor(clGreen);
    ASSERT_EQ(W->CmdCount(), 4);
    EXPECT_TRUE(W->DeleteLastElement());  // the line and the two colour changes
    ASSERT_EQ(W->CmdCount(), 1);
    EXPECT_EQ(W->Cmd(0).Code(), dcmd_SetLineColor);
    // a text with its continuation goes as one element
    W->DrawText(0, 0, std::string(40, 'z'));
    W->MoveTo(1, 1);
    EXPECT_TRUE(W->DeleteLastElement());
    EXPECT_EQ(W->CmdCount(), 1);

    for (int i : {-1, 1, 5}) EXPECT_FALSE(W->DeleteCmd(i)) << i;
    W->DrawRect(1, 1, 2, 2);
    W->DrawEllipse(1, 1, 2, 2);
    EXPECT_TRUE(W->DeleteCmd(1));
    ASSERT_EQ(W->CmdCount(), 2);
    EXPECT_EQ(W->Cmd(1).Code(), dcmd_DrawEllipse);
    EXPECT_TRUE(W->DeleteLastCmd());
    EXPECT_TRUE(W->DeleteLastCmd());
    EXPECT_FALSE(W->DeleteLastCmd());
    W->DrawRect(1, 1, 2, 2);
    W->FlushBuffer();
    EXPECT_EQ(W->CmdCount(), 0);
}

TEST_F(CadRecord, DrawingFileRoundTripsAndRefusesDamage) {
    Show();
    const std::string dir = TestSupport::ScratchDir("cad_file");
    // an empty drawing: the signature only; loads back empty
    ASSERT_TRUE(W->SaveToFile(dir + "/empty.cad"));
    const std::string sig = ReadFileBytes(dir + "/empty.cad");
    ASSERT_EQ(sig.size(), 52u);
    EXPECT_EQ(sig.substr(0, 4), std::string(4, '\xFF'));
    const Double ops[6] = {0, 1, 10, 100, 1000, 10000};
    EXPECT_EQ(std::memcmp(sig.data() + 4, ops, 48), 0);
    W->SetStoreAll(true);
    W->DrawLine(1, 2, 3, 4);
    EXPECT_TRUE(W->LoadFromFile(dir + "/empty.cad"));
    EXPECT_EQ(W->CmdCount(), 0);

    // a drawing with a long text survives save, load and save again
    W->SetLineColor(clRed);
    W->DrawText(20, 180.5, std::string(50, 'T'));
    W->DrawCircle(100, 100, 20);
    ASSERT_TRUE(W->SaveToFile(dir + "/d.cad"));
    const std::string saved = ReadFileBytes(dir + "/d.cad");
    EXPECT_EQ(saved.size(), 52u * 5);
    W->ClearList();
    ASSERT_TRUE(W->LoadFromFile(dir + "/d.cad"));
    EXPECT_EQ(W->CmdCount(), 4);
    EXPECT_EQ(W->Cmd(1).TextY(), 180.5);
    EXPECT_EQ(W->CurrentRec().Code(), 0);
    ASSERT_TRUE(W->SaveToFile(dir + "/d2.cad"));
    EXPECT_EQ(ReadFileBytes(dir + "/d2.cad"), saved);

    // bytes 1-3 of the signature may hold anything
    std::string loose = saved;
    loose[1] = 0;
    loose[3] = 'x';
    WriteBytes(dir + "/loose.cad", loose);
    EXPECT_TRUE(W->LoadFromFile(dir + "/loose.cad"));
    EXPECT_TRUE(TestSeams::Dialogs().empty());

    // damaged: any signature double off, byte 0 off, a cut record; the drawing stays
    std::vector<std::pair<std::string, std::string>> bad;
    for (int i = 0; i < 6; ++i) {
        std::string b = saved;
        b[size_t(4 + 8 * i + 7)] ^= 0x01;
        bad.push_back({"sig" + std::to_string(i), b});
    }
    bad.push_back({"code", std::string(1, '\0') + saved.substr(1)});
    bad.push_back({"cut", saved.substr(0, saved.size() - 10)});
    bad.push_back({"short", saved.substr(0, 30)});
    for (bool eng : {false, true}) {
        english = eng;
        for (const auto& [name, bytes] : bad) {
            TestSeams::ClearDialogs();
            TestSeams::ClearBeeps();
            WriteBytes(dir + "/bad.cad", bytes);
            EXPECT_FALSE(W->LoadFromFile(dir + "/bad.cad")) << name;
            ASSERT_EQ(TestSeams::Dialogs().size(), 1u) << name;
            EXPECT_EQ(TestSeams::Dialogs()[0].Text, eng ? "file corrupted!" : "Datei Korrupt!");
            EXPECT_EQ(TestSeams::BeepCount(), 1);
            EXPECT_EQ(W->CmdCount(), 4) << name;
        }
    }
    // an empty file holds no record: false without a message
    TestSeams::ClearDialogs();
    WriteBytes(dir + "/zero.cad", "");
    EXPECT_FALSE(W->LoadFromFile(dir + "/zero.cad"));
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_EQ(W->CmdCount(), 4);
    EXPECT_THROW(W->LoadFromFile(dir + "/missing.cad"), EInOutError);
    EXPECT_THROW(W->SaveToFile(dir + "/no/dir/x.cad"), EInOutError);
}
