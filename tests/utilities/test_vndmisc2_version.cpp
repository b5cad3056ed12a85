// TVersInfo: version texts, the version resource file, the designer's write
// switch and the about dialog it fills.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Aboutdlgv.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vndmisc2.h"
#include "Windows.h"

namespace {

// Has TVersInfo build its version resource and reads the bytes back with small readers of its own,
// so that the layout is checked against offsets and not against the writer's code. The readers
// take little-endian values, and StringTable walks the name and value pairs. ResFileImage gives
// the bytes in memory and WriteResFile puts the same bytes on disk, which the tests compare.
// Further tests cover the write switch, with queued dialog answers, and the modal about dialog,
// which a timer callback inspects and closes while Execute waits.
unsigned W16(const std::vector<uint8_t>& B, size_t At) { return B.at(At) | B.at(At + 1) << 8; }
uint32_t W32(const std::vector<uint8_t>& B, size_t At) { return W16(B, At) | uint32_t(W16(B, At + 2)) << 16; }
// Reads up to the next zero byte. The start alone is checked against the size, so the text must be
// terminated within the data.
std::string Z(const std::vector<uint8_t>& B, size_t At) { return std::string(reinterpret_cast<const char*>(&B.at(At))); }
// O is the position of a text's zero byte, and the result is the first multiple of 4 after it. A
// multiple of 4 therefore moves on as well: 184 gives 188, and 185 gives 188 too.
size_t Align(size_t O) { return (O / 4 + 1) * 4; }

// A file that cannot be opened gives an empty vector, which the write switch test uses as the sign
// that nothing was written.
std::vector<uint8_t> ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

struct TStringBlock {
    std::string Key, Value;
    unsigned Length, ValueLength;
};
// Walks the string table of a resource image as a reader of the format would.
std::vector<TStringBlock> StringTable(const std::vector<uint8_t>& F) {
    std::vector<TStringBlock> Out;
    const size_t D = 64;
    // The data starts after two headers of 32 bytes. The table's length at D + 92 counts from its
    // own first byte, so End is one past the last value's zero byte.
    size_t End = D + 92 + W16(F, D + 92);
    for (size_t S = D + 108; S < End;) {
        TStringBlock B;
        B.Length = W16(F, S);
        B.ValueLength = W16(F, S + 2);
        B.Key = Z(F, S + 4);
        size_t V = Align(S + 4 + B.Key.size());
        B.Value = Z(F, V);
        Out.push_back(B);
        // The next block is found from the end of the value, not from B.Length, so a wrong length
        // is still read out here and can be compared by the caller.
        S = Align(V + B.Value.size());
    }
    return Out;
}

TEST(VersInfo, VersionTextsGiveTheFourNumbers) {
    struct Case {
        const char* Text;
        TVerNum Want;
    };
    // Missing or empty groups count as 0, the x in "x5" is skipped, and with five groups the last
    // one ends up in the fourth place.
    const Case Cases[] = {{"1.2.3.4", {{1, 2, 3, 4}}}, {"1.2", {{1, 2, 0, 0}}}, {"1..3", {{1, 0, 3, 0}}},
                          {"2.x5", {{2, 5, 0, 0}}},     {"1.2.3.4.5", {{1, 2, 3, 5}}}, {"", {{0, 0, 0, 0}}}};
    for (const Case& C : Cases) {
        TVerNum N;
        // A leftover value shows that even the empty text overwrites what N held.
        N[0] = 99;
        StrToVerNum(C.Text, N);
        for (int I = 0; I < 4; ++I) EXPECT_EQ(N[I], C.Want[I]) << C.Text << " group " << I;
    }
    TVersInfo V(nullptr);
    EXPECT_EQ(V.VerNumFile(), "0.0.0.0");
    V.SetFileVerNum("1.2.3.4");
    V.SetProdVerNum("7.8");
    auto F = V.ResFileImage();
    EXPECT_EQ(W32(F, 64 + 28), 0x00010002u);
    EXPECT_EQ(W32(F, 64 + 32), 0x00030004u);
    EXPECT_EQ(W32(F, 64 + 36), 0x00070008u);
    EXPECT_EQ(W32(F, 64 + 40), 0u);
}

TEST(VersInfo, ResourceImageHasBothEntriesAndTheVersionBlocks) {
    TVersInfo V(nullptr);
    V.Comments = "Test";
    V.NameCompany = "Brakon GmbH";
    V.Copyright = "(c) 2026";
    V.NameProduct = "Demo";
    V.ProductVers = "3.0";
    V.NameUser = "Secret User";
    auto F = V.ResFileImage();
    // the leading empty entry and the version entry's header
    EXPECT_EQ(W32(F, 0), 0u);
    EXPECT_EQ(W32(F, 4), 32u);
    EXPECT_EQ(W32(F, 8), 0x0000FFFFu);
    EXPECT_EQ(W32(F, 12), 0x0000FFFFu);
    size_t N = W32(F, 32);
    EXPECT_EQ(F.size(), 64 + N);
    EXPECT_EQ(W32(F, 36), 32u);
    // A low word of 0xFFFF marks a numeric id in place of a name; the high word 16 is the resource
    // type for version data.
    EXPECT_EQ(W32(F, 40), 0x0010FFFFu);
    EXPECT_EQ(W32(F, 44), 0x0001FFFFu);
    EXPECT_EQ(W16(F, 52), 0x0030u);
    EXPECT_EQ(W16(F, 54), 0x0409u);
    // the fixed part
    const size_t D = 64;
    EXPECT_EQ(W16(F, D), N);
    EXPECT_EQ(W16(F, D + 2), 52u);
    EXPECT_EQ(Z(F, D + 4), "VS_VERSION_INFO");
    EXPECT_EQ(W32(F, D + 20), 0xFEEF04BDu);
    EXPECT_EQ(W32(F, D + 24), 0x00010000u);
    EXPECT_EQ(W32(F, D + 52), 4u);
    EXPECT_EQ(W32(F, D + 56), 1u);
    EXPECT_EQ(Z(F, D + 76), "StringFileInfo");
    EXPECT_EQ(Z(F, D + 96), "040904E4");
    // the nine strings in order, each block's lengths as a reader checks them
    auto T = StringTable(F);
    const std::pair<const char*, const char*> Want[] = {
        {"Comments", "Test"}, {"CompanyName", "Brakon GmbH"}, {"FileDescription", ""},
        {"FileVersion", ""},  {"InternalName", ""},           {"LegalCopyright", "(c) 2026"},
        {"OriginalFilename", ""}, {"ProductName", "Demo"},    {"ProductVersion", "3.0"}};
    ASSERT_EQ(T.size(), 9u);
    size_t S = D + 108, Q = 0;
    for (size_t I = 0; I < 9; ++I) {
        EXPECT_EQ(T[I].Key, Want[I].first);
        EXPECT_EQ(T[I].Value, Want[I].second);
        EXPECT_EQ(T[I].ValueLength, T[I].Value.size() + 1);
        size_t ValueAt = Align(S + 4 + T[I].Key.size());
        // The length includes the value's zero byte but not the padding after it. For "Comments"
        // with "Test", 4 bytes of lengths, 12 of padded key and 5 of value make 21.
        EXPECT_EQ(T[I].Length, ValueAt + T[I].Value.size() + 1 - S) << T[I].Key;
        Q = ValueAt + T[I].Value.size();
        S = Align(Q);
    }
    // q is the last value's zero byte; L1 and L2 end there, VarFileInfo follows aligned
    EXPECT_EQ(W16(F, D + 92), Q + 1 - (D + 92));
    EXPECT_EQ(W16(F, D + 72), Q + 1 - (D + 72));
    size_t E = Align(Q);
    // VarFileInfo takes 36 bytes, 16 for its lengths and key and 20 for the Translation block
    // within it, and nothing follows it.
    EXPECT_EQ(E + 36, D + N);
    EXPECT_EQ(W16(F, E), 0x24u);
    EXPECT_EQ(Z(F, E + 4), "VarFileInfo");
    EXPECT_EQ(W16(F, E + 16), 0x14u);
    EXPECT_EQ(W16(F, E + 18), 4u);
    EXPECT_EQ(Z(F, E + 20), "Translation");
    // Language 0x0409 sits in the low word and code page 0x04E4 in the high one, the same pair as
    // in the table key "040904E4"; readers use it to find the table.
    EXPECT_EQ(W32(F, E + 32), 0x04E40409u);
    // the user line belongs to the about dialog only
    std::string All(F.begin(), F.end());
    EXPECT_EQ(All.find("Secret User"), std::string::npos);
}

TEST(VersInfo, EmptyStringsGiveMinimalBlocksAndOsChangesOneField) {
    TVersInfo V(nullptr);
    auto A = V.ResFileImage();
    for (const auto& B : StringTable(A)) {
        size_t Padded = Align(B.Key.size());  // the key, its zero and alignment
        EXPECT_EQ(B.Length, 4 + Padded + 1) << B.Key;
        EXPECT_EQ(B.ValueLength, 1u);
    }
    V.VFileOS = Windows16;
    V.VFileType = Dll;
    auto B = V.ResFileImage();
    ASSERT_EQ(A.size(), B.size());
    EXPECT_EQ(W32(B, 64 + 52), 1u);
    EXPECT_EQ(W32(B, 64 + 56), 2u);
    EXPECT_EQ(W32(B, 4), 32u) << "still a 32-bit resource file";
    int Differ = 0;
    for (size_t I = 0; I < A.size(); ++I) Differ += A[I] != B[I];
    // Both fields hold small numbers, so each change (4 to 1 and 1 to 2) touches a single byte.
    EXPECT_EQ(Differ, 2);
}

TEST(VersInfo, DataTooLargeIsRefusedAndTheOldFileKept) {
    std::string Dir = TestSupport::ScratchDir("versinfo_big");
    TVersInfo V(nullptr);
    V.ResFilename = Dir + "/VERSION.RES";
    V.NameProduct = "Demo";
    EXPECT_TRUE(V.WriteResFile());
    auto Old = ReadFile(V.ResFilename);
    EXPECT_EQ(Old, V.ResFileImage());
    V.Comments = std::string(1900, 'c');
    EXPECT_THROW(V.ResFileImage(), EInOutError);
    EXPECT_THROW(V.WriteResFile(), EInOutError);
    // A refusal has to come before the file is opened for writing, or the old contents would be
    // gone.
    EXPECT_EQ(ReadFile(V.ResFilename), Old);
    EXPECT_FALSE(V.ResWrite());
    // a folder that does not exist: an I/O error, nothing half-written
    V.Comments = "";
    V.ResFilename = Dir + "/missing/VERSION.RES";
    EXPECT_THROW(V.WriteResFile(), EInOutError);
    // the largest data that fits still ends within its block
    V.ResFilename = Dir + "/VERSION.RES";
    V.Comments = std::string(1600, 'c');
    EXPECT_TRUE(V.WriteResFile());
    auto F = ReadFile(V.ResFilename);
    EXPECT_LE(F.size(), 64u + 2048u);
    EXPECT_EQ(StringTable(F)[0].Value.size(), 1600u);
}

TEST(VersInfo, WriteSwitchActsOnlyInTheDesigner) {
    TestSeams::ClearDialogs();
    std::string Dir = TestSupport::ScratchDir("versinfo_switch");
    {
        TVersInfo Run(nullptr);
        EXPECT_TRUE(Run.ResWrite());
        Run.ResFilename = Dir + "/RUN.RES";
        Run.SetWrite(false);
        EXPECT_TRUE(Run.ResWrite()) << "outside the designer the setter does nothing";
    }
    TVersInfo V(nullptr);
    V.SetDesigning(true);
    V.ResFilename = "A.RS";  // four characters: nothing is asked or written
    V.SetWrite(true);
    EXPECT_FALSE(V.ResWrite());
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    V.ResFilename = Dir + "/VERSION.RES";
    TestSeams::QueueAnswer(IDNO);
    V.SetWrite(true);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Write " + V.ResFilename + " file now?");
    EXPECT_EQ(TestSeams::Dialogs()[0].Caption, "VersionInfo");
    // The low byte holds the button set and the icon; other flags are left open.
    EXPECT_EQ(TestSeams::Dialogs()[0].Flags & 0xFF, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(ReadFile(V.ResFilename).empty());
    TestSeams::QueueAnswer(IDYES);
    V.SetWrite(true);
    EXPECT_FALSE(V.ResWrite());
    EXPECT_EQ(ReadFile(V.ResFilename), V.ResFileImage());
    TestSeams::ClearDialogs();
}

TEST(VersInfo, AboutLinesMemoryAndSystem) {
    const std::pair<uint64_t, const char*> Mem[] = {
        {65536ull * 1024, "65,536 KB"}, {512ull * 1024, "512 KB"}, {1024ull * 1024, "1,024 KB"}, {0, "0 KB"}};
    for (const auto& [Bytes, Text] : Mem) EXPECT_EQ(TVersInfo::MemoryLine(Bytes), Text);
    OSVERSIONINFOA I;
    ASSERT_TRUE(GetVersionExA(&I));
    DWORD G = GetVersion();
    EXPECT_EQ(TVersInfo::SystemLine(), "Windows NT v" + std::to_string(G & 0xFF) + "." +
                                           std::to_string((G >> 8) & 0xFF) + " (Build " +
                                           std::to_string(I.dwBuildNumber) + ")");
}

TEST(VersInfo, ExecuteFillsAndShowsTheAboutDialog) {
    TVersInfo V(nullptr);
    V.Title = "About Demo";
    V.NameProd2 = "Version 3.0";
    V.Copyright = "(c) Brakon";
    V.NameUser = "Tester";
    V.NameCompany = "Brakon GmbH";
    V.TimeControl = 2000;
    bool Seen = false;
    // Execute blocks in its modal loop, so the checks are queued before it and run inside that
    // loop. Setting the modal result is what ends it, and Seen proves that the checks ran.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(frmAboutDlg, nullptr);
        TfrmAboutDlg* D = frmAboutDlg;
        Seen = true;
        EXPECT_EQ(D->Caption(), "About Demo");
        EXPECT_EQ(D->lPro->Caption(), Application->Title()) << "no product name: the title";
        EXPECT_EQ(D->lVer->Caption(), "Version 3.0");
        EXPECT_EQ(D->lCop->Caption(), "(c) Brakon");
        EXPECT_EQ(D->lUsr->Caption(), "Tester");
        EXPECT_EQ(D->lCom->Caption(), "Brakon GmbH");
        EXPECT_EQ(D->lWVe->Caption(), TVersInfo::SystemLine());
        EXPECT_NE(D->lRAM->Caption().find(" KB"), std::string::npos);
        EXPECT_EQ(D->Timer->Time(), 2000);
        EXPECT_EQ(D->Timer->TimerMode(), tmIterate);
        D->SetModalResult(mrOk);
    });
    EXPECT_TRUE(V.Execute());
    EXPECT_TRUE(Seen);
    EXPECT_EQ(frmAboutDlg, nullptr);
    V.TimeControl = 50;  // stays open: the timer is left stopped
    V.NameProduct = "Demo";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(frmAboutDlg->Timer->TimerMode(), tmStopped);
        EXPECT_EQ(frmAboutDlg->lPro->Caption(), "Demo");
        frmAboutDlg->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(V.Execute());
}

}  // namespace
