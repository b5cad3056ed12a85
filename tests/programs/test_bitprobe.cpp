// Bitprobe: bytes of a file packed into samples, the random fill, the setup
// dialog that shows changes at once and undoes them unless closed with OK, the
// data dialog's file steps and the confirmed print.
#include <QFile>

#include <fstream>
#include <sstream>

#include "BitprobeForms.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "TestSupport.h"

using namespace Bitprobe;

namespace {

// Feeds the bytes to PackSamples through an in-memory stream and collects what the callback
// receives. The callback must see the indices 0, 1, 2 and so on without gaps, and the returned
// count must equal the number of calls. Count caps the samples; its default of 1000 equals the
// display's BufferCount.
std::vector<uint32_t> Pack(const std::string& Bytes, int K, int Count = 1000) {
    std::istringstream In(Bytes);
    std::vector<uint32_t> Out;
    int N = PackSamples(In, K, Count, [&](int I, Integer V) {
        EXPECT_EQ(I, int(Out.size()));
        Out.push_back(uint32_t(V));
    });
    EXPECT_EQ(N, int(Out.size()));
    return Out;
}

class BitprobeProgram : public ProgramTest {
protected:
    // The modal hook answers mrOk at once, so no test waits for a user. The base SetUp comes
    // first, and BitPro exists before the two dialogs whose handlers work on its display.
    void SetUp() override {
        ProgramTest::SetUp();
        BitPro = new TBitPro(nullptr);
        BitPro->Frame.ShowModal = [](TForm*) { return mrOk; };
        // The namespace is spelled out because the test base class has a member called Setup,
        // which the plain name would find first in here.
        Bitprobe::Setup = new TSetup(nullptr);
        Bitprobe::Setup->DoCreate();
        BufferFill = new TBufferFill(nullptr);
        Dir = TestSupport::ScratchDir("bitprobe");
    }
    // Deletes in the reverse order of creation, and clears the globals so that nothing can reach a
    // freed form through them before the next SetUp.
    void TearDown() override {
        delete BufferFill;
        delete Bitprobe::Setup;
        delete BitPro;
        BufferFill = nullptr;
        Bitprobe::Setup = nullptr;
        BitPro = nullptr;
        ProgramTest::TearDown();
    }
    // Binary mode keeps CR, LF and byte 26 as given. The temporary stream is closed at the end of
    // its statement, so the file is complete when the path is returned. A plain literal passed as
    // Bytes ends at its first zero byte.
    std::string Write(const std::string& Name, const std::string& Bytes) {
        std::string P = Dir + "/" + Name;
        std::ofstream(P, std::ios::binary) << Bytes;
        return P;
    }
    std::string Dir;
};

}  // namespace

TEST(BitprobeSamples, BytesPackedMostSignificantFirstWithTheFinal255) {
    // 32-bit samples: 7 bytes give two, the second of bytes 5..7 and 255
    EXPECT_EQ(Pack("\x01\x02\x03\x04\x05\x06\x07", 4), (std::vector<uint32_t>{0x01020304, 0x050607FF}));
    // Three bytes and the closing 255 make exactly one 4-byte sample.
    EXPECT_EQ(Pack("\x0A\x0B\x0C", 4), (std::vector<uint32_t>{0x0A0B0CFF}));
    // 8 bytes: two samples, the 255 of the end is left over
    EXPECT_EQ(Pack("\x01\x02\x03\x04\x05\x06\x07\x08", 4), (std::vector<uint32_t>{0x01020304, 0x05060708}));
    // 8-bit samples: n + 1 of them, the last 255 (the display keeps the low byte)
    std::vector<uint32_t> B = Pack("\x11\x22\x33", 1);
    // Three bytes and the 255 at one byte per sample make four. The size is asserted because the
    // lines below index the vector.
    ASSERT_EQ(B.size(), 4u);
    EXPECT_EQ(B[0] & 0xFF, 0x11u);
    EXPECT_EQ(B[2] & 0xFF, 0x33u);
    EXPECT_EQ(B[3] & 0xFF, 0xFFu);
    // 16-bit samples: 4 bytes give two
    std::vector<uint32_t> W = Pack("\x12\x34\x56\x78", 2);
    // Four bytes and the 255 are five. At two per sample that gives two samples, and the odd 255
    // is dropped.
    ASSERT_EQ(W.size(), 2u);
    EXPECT_EQ(W[0] & 0xFFFF, 0x1234u);
    EXPECT_EQ(W[1] & 0xFFFF, 0x5678u);
    // Empty input still has the closing 255. Alone it cannot fill a 4-byte sample, so there is
    // none, but it does fill a 1-byte sample.
    EXPECT_EQ(Pack("", 4).size(), 0u);
    EXPECT_EQ(Pack("", 1), (std::vector<uint32_t>{0xFF}));
}

TEST(BitprobeSamples, TextModeReadingAndTheBufferLimit) {
    // CR LF reads as LF, a lone CR stays, byte 26 ends the data
    EXPECT_EQ(Pack("\x0D\x0A\x0D\x41\x42", 4), (std::vector<uint32_t>{0x0A0D4142}));
    // Reading stops at byte 26, so two bytes and the 255 are left, one short of a sample. Had
    // reading gone on, the bytes behind it would have completed one.
    EXPECT_EQ(Pack(std::string("\x01\x02\x1A\x03\x04\x05\x06", 7), 4), (std::vector<uint32_t>{}));
    // Three bytes before byte 26 and the 255 fill one sample; the 05 behind it never shows up.
    EXPECT_EQ(Pack(std::string("\x01\x02\x03\x1A\x05", 5), 4), (std::vector<uint32_t>{0x010203FF}));
    // The length is passed because the literal would otherwise end at its first zero byte. Zero
    // bytes are data and do not end the input.
    EXPECT_EQ(Pack(std::string("\x00\x00\x00\x00", 4), 4), (std::vector<uint32_t>{0}));
    // a file larger than the buffer stops at its count
    EXPECT_EQ(Pack(std::string(100, 'a'), 4, 10).size(), 10u);
    EXPECT_EQ(BytesPerSample(Size8), 1);
    EXPECT_EQ(BytesPerSample(Size16), 2);
    EXPECT_EQ(BytesPerSample(Size32), 4);
}

TEST(BitprobeSamples, RandomHalvesNeverReach65535) {
    // A fixed seed makes the 50000 draws the same in each run.
    RandSeed = 1;
    bool HighSeen = false;
    for (int i = 0; i < 50000; ++i) {
        // Unsigned, so that the shift by 16 brings in zeros; a negative signed value would spread
        // its sign bit into the upper half.
        uint32_t V = uint32_t(RandomSample());
        ASSERT_LT(V >> 16, 65535u);
        ASSERT_LT(V & 0xFFFF, 65535u);
        // Without this check a generator that yields only small numbers would pass the two upper
        // bounds as well.
        HighSeen = HighSeen || (V >> 16) > 60000;
    }
    EXPECT_TRUE(HighSeen);
}

TEST_F(BitprobeProgram, DesignValuesAndMainHandlers) {
    TLogic* D = BitPro->Display;
    EXPECT_EQ(BitPro->Caption(), "Brakon Logic Analyzer Demo");
    EXPECT_EQ(D->ColTrigger(), TColor(33023));
    EXPECT_EQ(D->ColTextDisp(), TColor(15269887));
    EXPECT_EQ(D->BufferCount(), 1000);
    EXPECT_EQ(D->ChanNamen()->Count(), 32);
    EXPECT_EQ(D->TimeBase(), 1e-5);
    // Position 1 goes with 1e-5 and position 3 with 1e-3, so two steps are a factor of 100. The
    // handler is called by hand after the position is set.
    EXPECT_EQ(BitPro->TimeBase->Position(), 1);
    BitPro->TimeBase->SetPosition(3);
    BitPro->TimeBaseChanged(nullptr);
    EXPECT_DOUBLE_EQ(D->TimeBase(), 1e-3);
    BitPro->TextGraphBtnClick(nullptr);
    EXPECT_EQ(D->Modus(), TextDisp);
    BitPro->TextGraphBtnClick(nullptr);
    EXPECT_EQ(D->Modus(), Diagram);
}

TEST_F(BitprobeProgram, SetupUndoesColoursAndNamesUnlessClosedWithOk) {
    TLogic* D = BitPro->Display;
    D->ChanNamen()->SetStrings(3, "CLK");
    // One round of changes in the setup dialog. It expects channel 3 to be named CLK on entry, so
    // a second round only passes if the first one was undone. FormShow has to come first, since it
    // resets the colour choice to entry 0.
    auto Change = [&] {
        Bitprobe::Setup->FormShow(nullptr);
        EXPECT_EQ(Bitprobe::Setup->FarbWahl->ItemIndex(), 0);
        Bitprobe::Setup->FarbWahl->SetItemIndex(4);  // grid
        Bitprobe::Setup->ColorGrid->SetPosition(9);  // red
        Bitprobe::Setup->ColorGridChanged(nullptr);
        EXPECT_EQ(D->ColGrid(), clRed) << "a colour shows at once";
        Bitprobe::Setup->KanalWahl->SetPosition(3);
        Bitprobe::Setup->KanalWahlChanged(nullptr);
        EXPECT_EQ(Bitprobe::Setup->KanalEdit->Text(), "CLK");
        Bitprobe::Setup->KanalEdit->SetText("DATA");
        Bitprobe::Setup->NameStoreClick(nullptr);
        EXPECT_EQ(D->ChanNamen()->Strings(3), "DATA");
        Bitprobe::Setup->DispTyp->SetPosition(2);
        Bitprobe::Setup->DispTypChanged(nullptr);
    };
    Change();
    TCloseAction A = caHide;
    // The button handler and FormClose are called one after the other, as no real window closes
    // here. Only after both must the old colour and name be back.
    Bitprobe::Setup->CancelBtnClick(nullptr);
    Bitprobe::Setup->FormClose(nullptr, A);
    EXPECT_EQ(D->ColGrid(), clGray);
    EXPECT_EQ(D->ChanNamen()->Strings(3), "CLK");
    EXPECT_EQ(D->DisplayTyp(), dispTop) << "the display type is not undone";

    Change();
    // The same changes as before, closed through the other button: this is the only difference
    // between the two rounds.
    Bitprobe::Setup->StoreBtnClick(nullptr);
    Bitprobe::Setup->FormClose(nullptr, A);
    EXPECT_EQ(D->ColGrid(), clRed);
    EXPECT_EQ(D->ChanNamen()->Strings(3), "DATA");

    // in text mode the colour choice starts at the text colour
    D->SetModus(TextDisp);
    Bitprobe::Setup->FormShow(nullptr);
    EXPECT_EQ(Bitprobe::Setup->FarbWahl->ItemIndex(), 2);
}

TEST_F(BitprobeProgram, ReadFileFillsTheBufferAndNamesTheCaption) {
    std::string P = Write("seven.bin", "\x01\x02\x03\x04\x05\x06\x07");
    // The answer is queued before the click because the handler opens the file dialog and needs
    // its result while it runs.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    BufferFill->FileLoadClick(nullptr);
    ASSERT_EQ(TestSeams::CommonDialogs().size(), 1u);
    EXPECT_EQ(TestSeams::CommonDialogs()[0].FilterIndex, 1);
    EXPECT_EQ(uint32_t(BitPro->Display->GetBuffer(0)), 0x01020304u);
    EXPECT_EQ(uint32_t(BitPro->Display->GetBuffer(1)), 0x050607FFu);
    EXPECT_EQ(BitPro->Caption(), "Brakon Logic Analyzer Demo [seven.bin]");

    // a name that cannot be opened reads nothing and says so
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/missing.bin"));
    BufferFill->FileLoadClick(nullptr);
    // The first sample is still the one from seven.bin, so the failed open did not clear or
    // overwrite the buffer.
    EXPECT_EQ(uint32_t(BitPro->Display->GetBuffer(0)), 0x01020304u);
    EXPECT_EQ(BitPro->Caption(), "Brakon Logic Analyzer Demo [seven.bin]");
    ASSERT_FALSE(TestSeams::Dialogs().empty());
    EXPECT_NE(TestSeams::Dialogs().back().Text.find("missing.bin"), std::string::npos);

    BufferFill->RandomBtnClick(nullptr);
    EXPECT_EQ(BitPro->Caption(), "Brakon Logic Analyzer Demo [random]");
}

TEST_F(BitprobeProgram, SaveAndRestoreTheBuffer) {
    // Fills all 1000 samples with distinct values; the last is 999 * 7919 = 7911081.
    for (int i = 0; i < 1000; ++i) BitPro->Display->SetBuffer(i, i * 7919);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/probe.lga"));
    BufferFill->SaveBtnClick(nullptr);
    EXPECT_EQ(BitPro->Caption(), "Brakon Logic Analyzer Demo [probe.lga]");
    // Zeroing the buffer in between proves that the values checked below come from the file.
    for (int i = 0; i < 1000; ++i) BitPro->Display->SetBuffer(i, 0);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/probe.lga"));
    BufferFill->RestoreBtnClick(nullptr);
    // Restoring opens its dialog on the second filter, while reading a plain file opens on the
    // first.
    EXPECT_EQ(TestSeams::CommonDialogs().back().FilterIndex, 2);
    EXPECT_EQ(BitPro->Display->GetBuffer(999), 999 * 7919);
}

TEST_F(BitprobeProgram, PrintOnlyAfterYes) {
    // With no printer names set, the output goes to the file named below, where the test can look
    // for it.
    TestSeams::SetPrinterNames({}, "");
    Printer()->SetFileName(Dir + "/print.pdf");
    TestSeams::QueueAnswer(mrNo);
    BitPro->PrintBtnClick(nullptr);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "HardCopy drucken ?");
    // Each completed print beeps once, so the beep count tells how many jobs ran: none after No,
    // then one more per Yes.
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir + "/print.pdf")));

    TestSeams::QueueAnswer(mrYes);
    BitPro->PrintBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir + "/print.pdf")));
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    // the whole component, unscaled
    Bitprobe::Setup->PrSelect->SetItemIndex(1);
    Bitprobe::Setup->PrZoom->SetItemIndex(0);
    TestSeams::QueueAnswer(mrYes);
    BitPro->PrintBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    // "DIN A4": the whole component as large as the page allows.
    Bitprobe::Setup->PrZoom->SetItemIndex(1);
    TestSeams::QueueAnswer(mrYes);
    BitPro->PrintBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 3);
    ExpectFitsThePage(Dir + "/print.pdf", BitPro->Display->Width(), BitPro->Display->Height(), "bitprobe_dina4");
    TestSeams::ResetPrinterNames();
}
