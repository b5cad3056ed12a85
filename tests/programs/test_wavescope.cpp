// Wavescope: the trigger's fill loop, the channel and time controls of the
// front panel (the latching arrows, the spinners, channel addition), the
// zoom button's follow-up, and loading, saving and printing.
#include <QFile>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "TestSupport.h"
#include "WavescopeForms.h"

using namespace Wavescope;

namespace {

// Each test works on a newly created and shown main form held in the global MainForm. The base
// fixture is set up before the form exists and torn down after it is gone.
class WavescopeProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MainForm = new TMainForm(nullptr);
        // The hook is replaced before DoCreate and Show run, so a modal form requested through it
        // gets mrOk at once instead of waiting for a user.
        MainForm->Frame.ShowModal = [](TForm*) { return mrOk; };
        MainForm->DoCreate();
        MainForm->Show();
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("wavescope");
    }
    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
        ProgramTest::TearDown();
    }
    TOscillo* O() const { return MainForm->Oscillo; }
    // Reads the four channel values at buffer index I. A failed GetBuffer is recorded as a
    // non-fatal failure and the array is still returned, because GoogleTest's ASSERT macros cannot
    // be used in a function that returns a value.
    std::array<Single, 4> Sample(int I) const {
        std::array<Single, 4> V{};
        EXPECT_TRUE(O()->GetBuffer(I, V[0], V[1], V[2], V[3]));
        return V;
    }
    // Clicks the upper (Up) or lower arrow of a pair standing on top of each other.
    static void ClickArrow(TControl* C, bool First, bool Vertical) {
        // The click lands in the middle of one half: on a pair 40 pixels high, y is 10 for the
        // first arrow and 30 for the second. Without Vertical the halves lie side by side and the
        // same split is made in x.
        if (Vertical) TestSeams::Click(C, C->Width() / 2, First ? C->Height() / 4 : 3 * C->Height() / 4);
        else TestSeams::Click(C, First ? C->Width() / 4 : 3 * C->Width() / 4, C->Height() / 2);
    }
    std::string Dir;
};

TEST_F(WavescopeProgram, TriggerFillsOneBufferOfTheFourSignals) {
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[ ]");
    // No events are pumped afterwards, so the whole fill has to be finished when TriggerDown
    // returns.
    MainForm->TriggerDown(nullptr);
    EXPECT_EQ(MainForm->Caption(), CapName);
    EXPECT_FALSE(O()->RecStart());
    EXPECT_FALSE(MainForm->Trigger->LedOn()) << "the full buffer puts the LED out";
    ASSERT_EQ(O()->BufferFill(), 2000);
    // One period is 360 samples. Channel 1 is a sine of amplitude 1000, channel 2 a ramp rising by
    // 4 per sample from -2000 (index 90: -2000 + 360 = -1640), channel 3 the rectified sine raised
    // by 2000, and channel 4 a square wave that changes between -3500 and -2700 at each new
    // period.
    struct Case {
        int Index;
        Single Ch1, Ch2, Ch3, Ch4;
    } Cases[] = {
        {0, 0, -2000, 2000, -3500},
        {90, 1000, -1640, 3000, -3500},
        {359, Single(SinA(359.0) * 1000), -564, Single(std::fabs(SinA(359.0)) * 1000 + 2000), -3500},
        {360, 0, -2000, 2000, -2700},  // a new period: the square wave high
        {720, 0, -2000, 2000, -3500},
    };
    for (const Case& C : Cases) {
        auto V = Sample(C.Index);
        // The two sine channels get a tolerance; the ramp and the square wave have whole-number
        // values and are compared as equal floats.
        EXPECT_NEAR(V[0], C.Ch1, 0.05) << C.Index;
        EXPECT_FLOAT_EQ(V[1], C.Ch2) << C.Index;
        EXPECT_NEAR(V[2], C.Ch3, 0.05) << C.Index;
        EXPECT_FLOAT_EQ(V[3], C.Ch4) << C.Index;
    }
    // again: from a = 0 with the square wave low
    MainForm->TriggerDown(nullptr);
    EXPECT_EQ(O()->BufferFill(), 2000);
    EXPECT_FLOAT_EQ(Sample(0)[3], -3500);
    // 1999 / 360 is 5, an odd period, so the fill ends with the square wave high at -2700. The low
    // value at index 0 therefore shows that a second trigger restarts the phase instead of
    // continuing it.
    EXPECT_FLOAT_EQ(Sample(1999)[3], Single(800 * ((1999 / 360) % 2) - 3500));
}

// The button arrays count from 0 but the scope's channels from 1, so ChanAC[1] belongs to channel
// 2.
TEST_F(WavescopeProgram, ModeAndToggleButtonsSetTheChannel) {
    TestSeams::Click(MainForm->ChanAC[1], 5, 5);
    EXPECT_EQ(O()->ChanMode(2), AC);
    EXPECT_EQ(O()->ChanMode(1), DC);
    TestSeams::Click(MainForm->ChanGND[1], 5, 5);
    EXPECT_EQ(O()->ChanMode(2), GND);
    EXPECT_FALSE(MainForm->ChanAC[1]->Down());
    TestSeams::Click(MainForm->ChanDC[0], 5, 5);  // already down: DC again
    EXPECT_TRUE(MainForm->ChanDC[0]->Down());
    EXPECT_EQ(O()->ChanMode(1), DC);
    // the handler of a button that is not down sets nothing
    MainForm->ChanModeClick(2, AC);
    // The GND click has released channel 2's AC button, so the direct call finds it up and GND
    // stays.
    EXPECT_EQ(O()->ChanMode(2), GND);

    TestSeams::Click(MainForm->ChanOff[2], 5, 5);
    EXPECT_TRUE(O()->ChanOff(3));
    TestSeams::Click(MainForm->ChanInv[3], 5, 5);
    EXPECT_TRUE(O()->ChanInv(4));
    TestSeams::Click(MainForm->LockChan[0], 5, 5);
    EXPECT_TRUE(O()->ChanLock(1));
    EXPECT_FALSE(O()->ChanOff(1));
    // A second click on the same toggle switches channel 3 back on.
    TestSeams::Click(MainForm->ChanOff[2], 5, 5);
    EXPECT_FALSE(O()->ChanOff(3));
}

TEST_F(WavescopeProgram, OffsetArrowsLatchAndStepByTheVisibleSpan) {
    TUpDownT* P = MainForm->ChanPos[0];
    // The absolute value makes the step positive whichever way the vertical span runs. The check
    // that follows matters because with a step of zero the offset comparisons would hold without
    // any movement.
    const double Step = std::fabs(O()->YSpan()) / 300;
    ASSERT_GT(Step, 0);
    ClickArrow(P, true, true);
    EXPECT_EQ(P->ButtonStatus(), 1) << "the arrow stays pressed";
    EXPECT_NEAR(O()->ChanOffs(1), Step, 1e-9);
    ClickArrow(P, true, true);
    EXPECT_EQ(P->ButtonStatus(), 0);
    EXPECT_NEAR(O()->ChanOffs(1), Step, 1e-9) << "releasing moves nothing";
    // From the released state the lower arrow latches and takes the offset from one step back to
    // 0. The next click goes straight from status 2 to 1, without a separate click to release the
    // lower arrow.
    ClickArrow(P, false, true);
    EXPECT_EQ(P->ButtonStatus(), 2);
    EXPECT_NEAR(O()->ChanOffs(1), 0, 1e-9);
    ClickArrow(P, true, true);  // the other arrow: released the first, moved up
    EXPECT_EQ(P->ButtonStatus(), 1);
    EXPECT_NEAR(O()->ChanOffs(1), Step, 1e-9);
    // The offset is one step away from zero here, so the button has something to reset.
    TestSeams::Click(MainForm->ChanZeroOffs[0], 5, 5);
    EXPECT_EQ(O()->ChanOffs(1), 0);
    EXPECT_EQ(O()->ChanOffs(2), 0);
}

TEST_F(WavescopeProgram, TimePositionArrowsStepByAHundredthOfTheView) {
    MainForm->TriggerDown(nullptr);
    TLeftRightT* P = MainForm->PosXspin;
    // The span is read before any arrow is clicked; both the expected step and the tolerance are
    // fractions of it.
    const double Span = O()->TimeEnd() - O()->TimeStart();
    ClickArrow(P, false, false);  // right: later
    EXPECT_EQ(P->ButtonStatus(), 2);
    EXPECT_NEAR(O()->TimeStart(), Span / 100, Span * 1e-9);
    // The right arrow is still latched, yet the opposite arrow steps back on its first click.
    ClickArrow(P, true, false);  // left: back
    EXPECT_NEAR(O()->TimeStart(), 0, Span * 1e-9);
    ClickArrow(P, false, false);
    TestSeams::Click(MainForm->ZeroXPos, 5, 5);
    // Stepping back may leave a rounding error, but the zero button must give exactly 0.
    EXPECT_EQ(O()->TimeStart(), 0);
}

TEST_F(WavescopeProgram, SpinnersSetGainTimeBaseAdditionAndMeasuring) {
    // The rows fit a 1-2-5 ladder starting at 1 mV: three rows make a decade, so row 9 is 1 V and
    // row 14 is 50 V.
    struct GainCase {
        int Row;
        double Volts;
    } Gains[] = {{0, 1e-3}, {1, 2e-3}, {9, 1}, {14, 50}};
    for (const GainCase& C : Gains) {
        MainForm->GainSelect[2]->SetPosition(C.Row);
        // The handler is called directly after SetPosition, so the test does not rely on the
        // spinner raising its change event. It takes the channel number 3 for the spinner at index
        // 2.
        MainForm->GainSelectChanged(3);
        EXPECT_DOUBLE_EQ(O()->ChanGain(3), C.Volts) << C.Row;
    }
    // The starting row has to be checked before the loop below moves the spinner.
    EXPECT_EQ(MainForm->TimeSelect->Position(), 12);
    // The time base falls by a decade every three rows: row 12 is four decades below 10 s, which
    // is 1 ms, and row 21 is seven below, 1 us.
    struct TimeCase {
        int Row;
        double Seconds;
    } Times[] = {{0, 10}, {12, 1e-3}, {21, 1e-6}};
    for (const TimeCase& C : Times) {
        MainForm->TimeSelect->SetPosition(C.Row);
        MainForm->TimeSelectChanged(nullptr);
        EXPECT_DOUBLE_EQ(O()->TimeBase(), C.Seconds) << C.Row;
    }
    // Each row gives the two channels to be added; row 0 stands for no pair. Counting down leaves
    // the spinner on row 0 at the end.
    const int Pairs[7][2] = {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    for (int p = 6; p >= 0; --p) {
        MainForm->AddSpin->SetPosition(p);
        MainForm->AddSpinChanged(nullptr);
        EXPECT_EQ(O()->ChanAddA(), Pairs[p][0]) << p;
        EXPECT_EQ(O()->ChanAddB(), Pairs[p][1]) << p;
    }
    // The sign of the addition flips even though no pair is selected at this point.
    TestSeams::Click(MainForm->AddBtn, 5, 5);
    EXPECT_EQ(O()->ChanAddMode(), -1);
    TestSeams::Click(MainForm->AddBtn, 5, 5);
    EXPECT_EQ(O()->ChanAddMode(), 1);
    MainForm->MeasSpin->SetPosition(3);
    MainForm->MeasSpinChanged(nullptr);
    EXPECT_EQ(O()->MeasChan(), 4);
    TestSeams::Click(MainForm->MeasBtn, 5, 5);
    EXPECT_TRUE(O()->MeasEnable());
    TestSeams::Click(MainForm->MeasBtn, 5, 5);
    EXPECT_FALSE(O()->MeasEnable());
}

TEST_F(WavescopeProgram, ZoomLineModeAndTheIdleTriggerPanel) {
    TestSeams::Click(MainForm->DotJoinBtn, 5, 5);
    EXPECT_TRUE(O()->Joined());
    TestSeams::Click(MainForm->DotJoinBtn, 5, 5);
    EXPECT_FALSE(O()->Joined());
    MainForm->OscilloZoomSet(O());
    EXPECT_TRUE(MainForm->ZoomBtn->Down());
    O()->SetZoomFull(true);
    MainForm->OscilloRefresh(O());
    EXPECT_FALSE(MainForm->ZoomBtn->Down());
    TestSeams::Click(MainForm->HintBtn, 5, 5);
    // Comparing with the button rather than with a fixed value keeps the check valid whichever
    // state the button starts in.
    EXPECT_EQ(MainForm->ShowHint(), MainForm->HintBtn->Down());
    TestSeams::Click(MainForm->HintBtn, 5, 5);
    EXPECT_EQ(MainForm->ShowHint(), MainForm->HintBtn->Down());

    // the trigger panel can be operated and changes nothing
    MainForm->TriggerDown(nullptr);
    auto Before = Sample(500);
    const double Base = O()->TimeBase();
    TestSeams::Click(MainForm->TrigSource[2], 5, 5);
    TestSeams::Click(MainForm->TrigFree, 5, 5);
    // Both buttons stay down together, so choosing the free trigger does not release the source.
    EXPECT_TRUE(MainForm->TrigSource[2]->Down());
    EXPECT_TRUE(MainForm->TrigFree->Down());
    EXPECT_EQ(Sample(500), Before);
    EXPECT_EQ(O()->TimeBase(), Base);
    EXPECT_FALSE(O()->RecStart());
}

TEST_F(WavescopeProgram, CloseButtonEndsTheProgramWithTheAboutBox) {
    std::vector<TForm*> Shown;
    Demo::TAboutBox Box(nullptr, "v", {"x"});
    MainForm->Frame.AboutBox = &Box;
    MainForm->Frame.ShowModal = [&Shown](TForm* F) {
        Shown.push_back(F);
        return mrOk;
    };
    ASSERT_TRUE(MainForm->CloseBtn->Down());
    TestSeams::Click(MainForm->CloseBtn, 5, 5);
    EXPECT_FALSE(MainForm->CloseBtn->Down());
    EXPECT_FALSE(MainForm->Visible());
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], &Box);
    // Box is a local and is destroyed before TearDown deletes the form, so the frame must not keep
    // its address.
    MainForm->Frame.AboutBox = nullptr;
}

TEST_F(WavescopeProgram, SavesLoadsAndPrints) {
    MainForm->TriggerDown(nullptr);
    auto Saved = Sample(1234);
    const std::string P = Dir + "/scope.osc";
    // The answer has to be queued before the handler runs, because the handler opens the dialog
    // and needs its result at once.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    MainForm->SaveBtnClick(nullptr);
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[scope.osc]");
    // With another caption in place, only the load can bring the file name back.
    MainForm->SetCaption("other");
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    MainForm->LoadBtnClick(nullptr);
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[scope.osc]");
    EXPECT_EQ(O()->BufferFill(), 2000);
    EXPECT_EQ(Sample(1234), Saved);
    EXPECT_EQ(TestSeams::CommonDialogs().back().Filter, "Scopes|*.osc|Alle|*.*");
    // A name typed without extension gets the default extension as written.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/w"));
    MainForm->SaveBtnClick(nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dir + "/w.osc"));
    EXPECT_FALSE(std::filesystem::exists(Dir + "/w.OSC"));
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[w.osc]");

    const std::string B = Dir + "/scope.BMP";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(B));
    MainForm->SaveBtnClick(nullptr);
    std::ifstream In(B, std::ios::binary);
    // Zeroed, so a missing or too short file compares unequal to the bitmap signature "BM" instead
    // of reading leftover bytes.
    char Magic[2] = {};
    In.read(Magic, 2);
    EXPECT_EQ(std::string(Magic, 2), "BM");

    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // Removed first, so the file checked below comes from this print.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    MainForm->HardCopyBtnClick(nullptr);
    // A cancelled print dialog stays silent; the accepted one below adds exactly one beep.
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    MainForm->HardCopyBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    ExpectFitsThePage(Pdf, O()->Width(), O()->Height(), "wavescope");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    EXPECT_EQ(O()->Cursor(), crDefault);
    // The printer list is shared state and must not carry over into other tests.
    TestSeams::ResetPrinterNames();
}

}  // namespace
