// Timetrace: the tape-deck handlers and the record, play and stepping loops
// that run inside them (paced by a controlled date-time clock), the time-base
// spinner and the recorder's parameter follow-up, and the file-and-print
// dialog's load, save and print steps.
#include <QFile>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "TimetraceForms.h"

using namespace Timetrace;

namespace {

// A date-time clock that moves StepMs milliseconds on every reading and lets
// a test act at a reading (the loops read it in every wait).
struct TFakeClock {
    // Milliseconds gone by since Base. The clock lambda moves it on before it calls OnRead, so a
    // hook sees the time the next reading will return. Nothing resets it within a test: a second
    // loop carries on where the first one left the clock.
    double Ms = 0;
    double StepMs = 1;
    // Runs inside the handler under test, since a loop handler returns only when its loop has
    // ended. Tests set it before that call and clear it after the return; assigning to it from
    // within would destroy the function object while it is running.
    std::function<void()> OnRead;
};

// Gives each test a shown form, its file dialog and a clock that moves only when it is read.
// Because the loops run inside RecControlBtnDown, a test cannot act after starting one; it steers
// through Clock.OnRead, which the loop calls at its clock readings. Modal forms are not run but
// noted in Shown, and files go to Dir.
class TimetraceProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ytForm = new TytForm(nullptr);
        // Replaced before DoCreate and Show, so a modal form opened from here on is noted and
        // answered with mrOk at once instead of waiting for a user.
        ytForm->Frame.ShowModal = [this](TForm* F) {
            Shown.push_back(F);
            return mrOk;
        };
        FilePrint = new TFilePrint(nullptr);
        ytForm->DoCreate();
        ytForm->Show();
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("timetrace");
        // Installed last, so that creating, showing and first painting the form leave Clock at 0.
        // A date-time counts days, hence the division by the 86400000 ms of a day. T is taken
        // before the step: with StepMs 1 the readings are Base, Base + 1 ms, Base + 2 ms. Near
        // 46000.5 neighbouring doubles lie about 0.0006 ms apart, fine enough for these steps.
        SetNowSource([this] {
            double T = Base + Clock.Ms / 86400000.0;
            Clock.Ms += Clock.StepMs;
            if (Clock.OnRead) Clock.OnRead();
            return T;
        });
    }
    void TearDown() override {
        // Goes first because the lambda holds this fixture; a reading made while the forms are
        // being deleted must not come back to Clock or to a test's hook.
        SetNowSource(nullptr);
        delete FilePrint;
        delete ytForm;
        FilePrint = nullptr;
        ytForm = nullptr;
        ProgramTest::TearDown();
    }
    TytGraph* G() const { return ytForm->ytGraph; }
    // Records until Samples are stored (stop released at that point).
    void Record(int Samples) {
        Clock.OnRead = [this, Samples] {
            // The test of StopRequest lets the release go out once, although the loop may read the
            // clock again before it returns.
            if (G()->BufferFill() >= Samples && !ytForm->StopRequest) ytForm->RecControlBtnUp(nullptr, rcRecord);
        };
        ytForm->RecControlBtnDown(nullptr, rcRecord);
        // Left in place, the hook would release the key in a later loop as soon as the buffer held
        // Samples records.
        Clock.OnRead = nullptr;
    }
    std::array<Single, 4> Sample(int Index) const {
        std::array<Single, 4> V{};
        // A failed lookup marks the test as failed but does not end it; V starts zeroed, so the
        // caller still gets defined values to compare.
        EXPECT_TRUE(G()->GetBuffer(Index, V[0], V[1], V[2], V[3]));
        return V;
    }
    // Takes its values from RecordSignals, the function that FourChannelsOfOneStep checks against
    // fixed numbers. A comparison with Sample therefore tests which step was stored in which
    // place, not the signal formulas. Angle is in degrees, Step is the running count.
    static std::array<Single, 4> Expected(int Angle, int Step) {
        TSignals S = RecordSignals(Angle, Step);
        return {S.Ch[0], S.Ch[1], S.Ch[2], S.Ch[3]};
    }
    // The state after a loop has ended. The time-base spinner and the time mode button are passed
    // separately, because they stay disabled as long as a recording is held and come back only
    // with an eject; the other controls return with the end of the loop.
    void ExpectIdleControls(bool TimeControlsEnabled) {
        EXPECT_FALSE(ytForm->Busy);
        EXPECT_FALSE(G()->StartRec());
        EXPECT_FALSE(G()->StartPlay());
        for (TControl* C : std::initializer_list<TControl*>{ytForm->MeasBtn, ytForm->ZoomFullBtn, ytForm->ZoomNormBtn,
                                                            ytForm->ZoomInBtn, ytForm->ZoomLightBtn, ytForm->DotJoinBtn,
                                                            ytForm->HelpBtn})
            EXPECT_TRUE(C->Enabled()) << C->Name();
        EXPECT_EQ(ytForm->TimerSpin->Enabled(), TimeControlsEnabled);
        EXPECT_EQ(ytForm->TimeModeBtn->Enabled(), TimeControlsEnabled);
    }
    std::string WriteFile(const std::string& Name, const std::string& Bytes) {
        std::string P = Dir + "/" + Name;
        // Binary mode keeps bytes such as 0x1A and line ends as they are. The stream is a
        // temporary, closed at the end of this statement, so the file is complete before its path
        // is handed out.
        std::ofstream(P, std::ios::binary) << Bytes;
        return P;
    }
    // A "ytGraph" file of Count records with the given time base text.
    std::string YtgFile(const std::string& Name, const std::string& TimeBase, int Count) {
        std::string H = "ytGraph|15.12.98|" + std::to_string(Count) + "|L|0.01|100|-100|100|" + TimeBase + "|0|1@\x1A";
        // One byte in front holds the header's length, so the header must stay below 256
        // characters. With time base "0.5" and Count 10 it has 49 characters.
        std::string B(1, char(H.size()));
        B += H;
        for (int i = 0; i < Count; ++i) {
            // Four raw floats make 16 bytes a record, in the byte order of the machine running the
            // test. Ten records after a 49-character header give a file of 1 + 49 + 160 = 210
            // bytes.
            float V[4] = {float(i), float(-i), 1.5f, 0};
            B.append(reinterpret_cast<const char*>(V), sizeof V);
        }
        return WriteFile(Name, B);
    }

    const double Base = 46000.5;  // noon of a day
    TFakeClock Clock;
    std::vector<TForm*> Shown;
    std::string Dir;
};

}  // namespace

TEST(TimetraceSignals, FourChannelsOfOneStep) {
    // channel 1 a sine of 30, 2 a saw-tooth of the angle, 3 the rectified sine
    // lifted by 50, 4 a slow ramp; integer divisions cut toward zero
    struct Row {
        int I, J;
        float C1, C2, C3, C4;
    } Rows[] = {{0, 0, 0, -60, 50, -100},     {90, 99, 30, -42, 80, -100},  {270, 100, -30, -6, 80, -99},
                {4, 65535, float(SinA(4) * 30), -60, float(std::fabs(SinA(4) * 30) + 50), 555},
                {359, 1, float(SinA(359) * 30), 11, float(std::fabs(SinA(359) * 30) + 50), -100}};
    for (const Row& R : Rows) {
        TSignals S = RecordSignals(R.I, R.J);
        // The sine channels get a tolerance for rounding; channels 2 and 4 come from integer
        // arithmetic and must match exactly.
        EXPECT_NEAR(S.Ch[0], R.C1, 1e-4) << R.I;
        EXPECT_EQ(S.Ch[1], R.C2) << R.I;
        EXPECT_NEAR(S.Ch[2], R.C3, 1e-4) << R.I;
        EXPECT_EQ(S.Ch[3], R.C4) << R.J;
    }
}

TEST_F(TimetraceProgram, DesignValuesAndStart) {
    EXPECT_EQ(ytForm->Caption(), "Brakon Vandor y/t-Graph Demo  [ ]");
    EXPECT_EQ(ytForm->TimeBaseMs, 10);
    EXPECT_TRUE(ytForm->StopRequest);
    EXPECT_FALSE(ytForm->Paused);
    EXPECT_TRUE(ytForm->Frame.FileName.empty());
    EXPECT_EQ(ytForm->TimerSpin->PosText()->Count(), 16);
    EXPECT_EQ(ytForm->TimerSpin->Position(), 3);
    // Row 3 of the spinner stands for 10 ms. The form keeps the time base in milliseconds, the
    // recorder in seconds, so the same setting reads 10 in TimeBaseMs and 0.01 in TimeBase.
    EXPECT_EQ(ytForm->TimerSpin->PosInteger(), 10);
    EXPECT_EQ(ytForm->RecControl->BtnDown(), TrcBtnSet{});
    EXPECT_EQ(ytForm->RecControl->Width(), 253);
    EXPECT_TRUE(ytForm->ZoomNormBtn->Down());
    EXPECT_TRUE(ytForm->CloseBtn->Down());
    EXPECT_TRUE(ytForm->CloseBtn->LedOn());
    EXPECT_EQ(G()->BufferLen(), 8000);
    EXPECT_DOUBLE_EQ(G()->TimeBase(), 0.01);
    EXPECT_EQ(G()->LinStartY(), -100);
    EXPECT_EQ(G()->LinEndY(), 100);
    EXPECT_EQ(G()->Chan3Col(), clFuchsia);
    EXPECT_EQ(G()->ColDisplay(), clWhite);
    EXPECT_EQ(G()->Align(), alClient);
    EXPECT_TRUE(G()->PaintedOnce());
    EXPECT_EQ(ytForm->RecControl->Hint(), "Record and\rDisplay Control|");
}

TEST_F(TimetraceProgram, EveryTimeBaseRowGivesBackItsInteger) {
    const int Ms[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
    for (int Row = 15; Row >= 0; --Row) {
        ytForm->TimerSpin->SetPosition(Row);
        ytForm->TimerSpinChanged(ytForm->TimerSpin);
        EXPECT_EQ(ytForm->TimeBaseMs, Ms[Row]) << "row " << Row;
        // Read back because the form also moves the spinner to match the recorder's time base. If
        // that follow-up picked another row, the setting would jump away under the user's hand.
        EXPECT_EQ(ytForm->TimerSpin->Position(), Row) << "row " << Row;
        EXPECT_NEAR(G()->TimeBase(), Ms[Row] * 0.001, 1e-12) << "row " << Row;
    }
}

TEST_F(TimetraceProgram, RecordingPacesOneSamplePerTimeBase) {
    for (int Row : {0, 3, 9}) {  // 1, 10 and 1000 ms
        // Empties the buffer and unlocks the spinner. Without it the second pass would start with
        // six samples of the first and a locked time base.
        ytForm->RecControlBtnDown(nullptr, rcEject);
        ytForm->TimerSpin->SetPosition(Row);
        ytForm->TimerSpinChanged(nullptr);
        const int TB = ytForm->TimeBaseMs;
        std::vector<double> At;  // clock when each sample was stored
        Clock.OnRead = [&] {
            // The fill count runs ahead of At.size() only at the first reading after a sample was
            // stored, so each sample gets one entry.
            if (G()->BufferFill() > int(At.size())) At.push_back(Clock.Ms);
            if (G()->BufferFill() >= 6 && !ytForm->StopRequest) ytForm->RecControlBtnUp(nullptr, rcRecord);
        };
        ytForm->RecControlBtnDown(nullptr, rcRecord);
        Clock.OnRead = nullptr;
        ASSERT_EQ(G()->BufferFill(), 6) << TB;
        ASSERT_GE(At.size(), 6u);
        for (size_t k = 1; k < At.size(); ++k) {
            EXPECT_GE(At[k] - At[k - 1], TB) << TB << " ms, sample " << k;
            // The wait can end only at a clock reading, and the step itself reads the clock too,
            // so a gap may run a little over. At 10 ms the allowed gaps are 10 to 13 ms.
            EXPECT_LE(At[k] - At[k - 1], TB + 3) << TB << " ms, sample " << k;
        }
        // Angle and step count both start at 0 and rise by one with each sample, so sample k is
        // that of angle k and step k.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Sample(k), Expected(k, k)) << k;
        EXPECT_EQ(ytForm->Caption(), CapName);
        ExpectIdleControls(false);  // the time base stays locked until eject
    }
}

TEST_F(TimetraceProgram, PauseSkipsSamplesWhileTheSignalsRunOn) {
    // pause after 10 samples for some 150 ms (15 steps of 10 ms), then 5 more samples
    double PausedAt = -1;
    Clock.OnRead = [&] {
        // PausedAt below 0 means not yet paused. Without that test the pause would be pressed
        // again at readings after the release, while the buffer still holds 10 samples.
        if (PausedAt < 0 && G()->BufferFill() == 10) {
            ytForm->RecControlBtnDown(nullptr, rcPause);
            PausedAt = Clock.Ms;
        }
        if (ytForm->Paused && Clock.Ms >= PausedAt + 150) ytForm->RecControlBtnUp(nullptr, rcPause);
        if (G()->BufferFill() >= 15 && !ytForm->StopRequest) ytForm->RecControlBtnUp(nullptr, rcRecord);
    };
    ytForm->RecControlBtnDown(nullptr, rcRecord);
    Clock.OnRead = nullptr;
    ASSERT_EQ(G()->BufferFill(), 15);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Sample(k), Expected(k, k));
    // the samples after the pause carry the phase and count of their own steps
    int Resumed = -1;
    // Looks for the step whose signals equal the first sample after the pause. Between 10 and 39
    // degrees the sine rises all the way, so no two steps look alike. Resumed stays -1 if none
    // fits, and the next check then fails.
    for (int s = 10; s < 40 && Resumed < 0; ++s)
        if (Sample(10) == Expected(s, s)) Resumed = s;
    // At 10 ms a step, 150 ms hold at most about 15 steps; as each may run slightly over, 12 are
    // enough here.
    EXPECT_GE(Resumed, 10 + 12) << "angle and step count advanced during the pause";
    for (int k = 11; k < 15; ++k) EXPECT_EQ(Sample(k), Expected(Resumed + k - 10, Resumed + k - 10));
}

TEST_F(TimetraceProgram, RecordingEndsByItselfAfter65536Steps) {
    ytForm->TimerSpin->SetPosition(0);
    ytForm->TimerSpinChanged(nullptr);
    Clock.StepMs = 1;
    // No hook releases the key, so this call comes back only because the loop stops by its own
    // step limit. The 1 ms time base keeps the number of clock readings small.
    ytForm->RecControlBtnDown(nullptr, rcRecord);
    // the ring keeps the newest 7999 of the 65536 samples
    EXPECT_EQ(G()->BufferFill(), 7999);
    const int LastStep = TytForm::MaxRecordSteps - 1;
    EXPECT_EQ(Sample(7998), Expected(LastStep % 360, LastStep));
    // Sample 7998 is the newest, step 65535 at angle 65535 % 360 = 15. Sample 0 is 7998 steps
    // older: step 57537 at angle 297.
    EXPECT_EQ(Sample(0), Expected((LastStep - 7998) % 360, LastStep - 7998));
    ExpectIdleControls(false);
}

TEST_F(TimetraceProgram, EjectWhileRecordingDiscardsAndUnlocks) {
    Clock.OnRead = [&] {
        // The eject comes from within the running loop. A final fill of 0 shows both that the 15
        // samples were dropped and that the loop stored none after them.
        if (G()->BufferFill() == 15 && ytForm->Busy && !ytForm->StopRequest) ytForm->RecControlBtnDown(nullptr, rcEject);
    };
    ytForm->RecControlBtnDown(nullptr, rcRecord);
    Clock.OnRead = nullptr;
    EXPECT_EQ(G()->BufferFill(), 0);
    ExpectIdleControls(true);
    // eject when idle also empties the recording
    Record(20);
    EXPECT_EQ(G()->BufferFill(), 20);
    EXPECT_FALSE(ytForm->TimerSpin->Enabled());
    ytForm->RecControlBtnDown(nullptr, rcEject);
    EXPECT_EQ(G()->BufferFill(), 0);
    ExpectIdleControls(true);
}

TEST_F(TimetraceProgram, ClosingDuringARecordingEndsTheLoopAtItsNextWait) {
    Demo::TAboutBox Box(nullptr, "yt-Graph Demo (TytGraph-VCL)", HelpText(), "HelpBtn");
    // Box lives on this test's stack while the form lives until TearDown, so the pointer has to be
    // taken back before the test ends.
    ytForm->Frame.AboutBox = &Box;
    bool Locked = true;
    Clock.OnRead = [&] {
        if (ytForm->Busy)
            Locked = Locked && !ytForm->MeasBtn->Enabled() && !ytForm->HelpBtn->Enabled() &&
                     !ytForm->DotJoinBtn->Enabled() && !ytForm->TimerSpin->Enabled() && G()->StartRec();
        if (G()->BufferFill() == 5 && !ytForm->StopRequest) {
            // Set by hand so that the close has a pause to release, as the check after the loop
            // shows.
            ytForm->Paused = true;
            TCloseAction A = caHide;
            ytForm->FormClose(ytForm, A);
        }
    };
    ytForm->RecControlBtnDown(nullptr, rcRecord);
    Clock.OnRead = nullptr;
    ytForm->Frame.AboutBox = nullptr;
    EXPECT_TRUE(Locked) << "the loop locks the other controls while it runs";
    EXPECT_EQ(G()->BufferFill(), 5);
    EXPECT_FALSE(ytForm->Paused);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], &Box) << "the about box once more at the close";
    ExpectIdleControls(false);
}

TEST_F(TimetraceProgram, PlayRunsToTheEndOrUntilReleased) {
    Record(300);
    // played to the end: the loop ends itself and releases the bar's keys
    int Steps = 0;
    Clock.OnRead = [&] { Steps += G()->Playing() ? 1 : 0; };
    // Calling the handler directly does not press the key on the bar. It is set here so that the
    // check below can see the loop let it go.
    ytForm->RecControl->SetBtnDown({rcPlay});
    ytForm->RecControlBtnDown(nullptr, rcPlay);
    EXPECT_EQ(ytForm->RecControl->BtnDown(), TrcBtnSet{});
    EXPECT_FALSE(G()->Playing());
    EXPECT_GE(G()->DrawCursor(), G()->RecEnd());
    ExpectIdleControls(false);
    // released after 20 steps: no step more
    int Reads = 0;
    Clock.OnRead = [&] {
        // With 1 ms a reading, a 10 ms step takes about 11 readings, so reading 220 falls near
        // step 20. The bound of 330 lies far below the 3300 or so that playing all 300 samples
        // would need.
        if (++Reads == 20 * 11) ytForm->RecControlBtnUp(nullptr, rcPlay);
    };
    ytForm->RecControlBtnDown(nullptr, rcPlay);
    Clock.OnRead = nullptr;
    EXPECT_FALSE(G()->Playing());
    EXPECT_LT(Reads, 30 * 11);
    // paused: the replay does not step while the loop waits
    double Cursor = -1;
    Reads = 0;
    Clock.OnRead = [&] {
        ++Reads;
        if (Reads == 50) {
            ytForm->RecControlBtnDown(nullptr, rcPause);
            Cursor = G()->DrawCursor();
        }
        if (Reads == 400) {
            // From reading 50 to 400 some 350 ms go by, time for about 30 steps, yet the cursor
            // must stand still. After the release the replay has 100 readings left to move on.
            EXPECT_EQ(G()->DrawCursor(), Cursor) << "stepped while paused";
            ytForm->RecControlBtnUp(nullptr, rcPause);
        }
        if (Reads == 500) ytForm->RecControlBtnUp(nullptr, rcPlay);
    };
    ytForm->RecControlBtnDown(nullptr, rcPlay);
    Clock.OnRead = nullptr;
    EXPECT_GT(G()->DrawCursor(), Cursor);
}

TEST_F(TimetraceProgram, PagingAndFastSteppingThroughALongRecording) {
    ytForm->TimerSpin->SetPosition(0);  // 1 ms: one screen is 1 s
    ytForm->TimerSpinChanged(nullptr);
    // 2500 samples of 1 ms give about 2.5 s, more than two screens, so that a page back from the
    // end moves by a full Span.
    Record(2500);
    const double Span = G()->Span(), End = G()->DispEnd();
    EXPECT_GT(End, 2 * Span);
    EXPECT_NEAR(Span, 1.0, 1e-9);
    // paging moves the view and starts no loop; the release only sets StopRequest
    ytForm->StopRequest = false;
    ytForm->RecControlBtnDown(nullptr, rcPgPrev);
    EXPECT_NEAR(G()->DispEnd(), End - Span, 1e-9);
    EXPECT_FALSE(ytForm->Busy);
    EXPECT_FALSE(ytForm->StopRequest);
    ytForm->RecControlBtnUp(nullptr, rcPgPrev);
    EXPECT_TRUE(ytForm->StopRequest);
    ytForm->RecControlBtnDown(nullptr, rcPgNext);
    EXPECT_NEAR(G()->DispEnd(), G()->RecEnd(), 1e-9) << "the last page ends at the recording's end";
    // fast backward runs to the recording's start, fast forward back to its end
    ytForm->RecControlBtnDown(nullptr, rcStepBack);
    EXPECT_FALSE(G()->Playing());
    EXPECT_NEAR(G()->DispStart(), G()->RecStart(), 0.01);
    ytForm->RecControlBtnDown(nullptr, rcStepForw);
    EXPECT_FALSE(G()->Playing());
    EXPECT_NEAR(G()->DispEnd(), G()->RecEnd(), 0.01);
    // a release during the message processing ends the loop at once
    Soon([] { ytForm->RecControlBtnUp(nullptr, rcStepBack); });
    ytForm->RecControlBtnDown(nullptr, rcStepBack);
    EXPECT_FALSE(G()->Playing());
    EXPECT_GT(G()->DispStart(), G()->RecStart() + 0.1);
}

TEST_F(TimetraceProgram, ButtonsSetTheRecorderAndFollowItsZoom) {
    ytForm->DotJoinBtnDown(nullptr);
    EXPECT_TRUE(G()->Joined());
    ytForm->DotJoinBtnUp(nullptr);
    EXPECT_FALSE(G()->Joined());
    ytForm->TimeModeBtnUp(nullptr);
    EXPECT_TRUE(G()->DateTime());
    ytForm->TimeModeBtnDown(nullptr);
    EXPECT_FALSE(G()->DateTime());
    // The handler takes its setting from the button's Down state, which a direct call does not
    // toggle.
    ytForm->MeasBtn->SetDown(true);
    ytForm->MeasBtnClick(nullptr);
    EXPECT_TRUE(G()->MeasEnable());
    ytForm->MeasBtn->SetDown(false);
    ytForm->MeasBtnClick(nullptr);
    EXPECT_FALSE(G()->MeasEnable());
    // without samples the full view falls back to normal and the button follows
    ytForm->ZoomFullBtn->SetDown(true);
    ytForm->ZoomFullBtnClick(nullptr);
    EXPECT_EQ(G()->ZoomMode(), zmNormal);
    EXPECT_TRUE(ytForm->ZoomNormBtn->Down());
    Record(50);
    ytForm->ZoomFullBtn->SetDown(true);
    ytForm->ZoomFullBtnClick(nullptr);
    EXPECT_EQ(G()->ZoomMode(), zmFull);
    ytForm->ZoomLightBtnMouseDown(nullptr, mbLeft, {}, 0, 0);
    EXPECT_TRUE(G()->ZoomLight());
    ytForm->ZoomLightBtnMouseUp(nullptr, mbLeft, {}, 0, 0);
    EXPECT_FALSE(G()->ZoomLight());
    // a parameter change resets the view to normal: the normal button goes down
    G()->SetDateTime(true);
    EXPECT_EQ(G()->ZoomMode(), zmNormal);
    EXPECT_TRUE(ytForm->ZoomNormBtn->Down());
    EXPECT_FALSE(ytForm->ZoomFullBtn->Down());
}

TEST_F(TimetraceProgram, HelpAndCloseStopTheLoopAndReleasePause) {
    // StopRequest and Paused are put into the state of a paused loop by hand, so that both resets
    // can be seen without running one.
    ytForm->StopRequest = false;
    ytForm->Paused = true;
    ytForm->HelpBtnClick(nullptr);
    EXPECT_TRUE(ytForm->StopRequest);
    EXPECT_FALSE(ytForm->Paused);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], FilePrint);
    ytForm->StopRequest = false;
    ytForm->Paused = true;
    ytForm->CloseBtnClick(nullptr);
    EXPECT_TRUE(ytForm->StopRequest);
    EXPECT_FALSE(ytForm->Paused);
    EXPECT_FALSE(ytForm->CloseBtn->Down());
    EXPECT_FALSE(ytForm->CloseBtn->LedOn());
    // the file dialog's help button shows the about box
    Demo::TAboutBox Box(nullptr, "yt-Graph Demo (TytGraph-VCL)", HelpText(), "HelpBtn");
    ytForm->Frame.AboutBox = &Box;
    FilePrint->HelpBtnClick(nullptr);
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Shown[1], &Box);
    ytForm->Frame.AboutBox = nullptr;
    EXPECT_EQ(HelpText().front(), "  Beschreibung des Demo-Programms");
}

TEST_F(TimetraceProgram, SaveAndLoadThroughTheDialog) {
    Record(100);
    const std::string P = Dir + "/trace.ytg";
    // Dialog answers are queued before the click, since the dialog takes its answer while the
    // handler runs.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    FilePrint->SaveBtnClick(nullptr);
    EXPECT_EQ(ytForm->Caption(), std::string(CapName) + "[trace.ytg]");
    EXPECT_EQ(ytForm->Frame.FileName, P);
    EXPECT_EQ(G()->Cursor(), crDefault);
    // Copied now, because the eject below empties the buffer; the loaded file must bring the same
    // values back.
    std::array<Single, 4> Saved = Sample(99);

    ytForm->RecControlBtnDown(nullptr, rcEject);
    EXPECT_TRUE(ytForm->TimerSpin->Enabled());
    ytForm->SetCaption("other");
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    FilePrint->LoadBtnClick(nullptr);
    EXPECT_EQ(TestSeams::CommonDialogs().back().Filter, "Graphs|*.ytg|alle|*.*");
    EXPECT_EQ(ytForm->Caption(), std::string(CapName) + "[trace.ytg]");
    EXPECT_EQ(G()->BufferFill(), 100);
    EXPECT_EQ(Sample(99), Saved);
    EXPECT_FALSE(ytForm->TimerSpin->Enabled()) << "a loaded recording locks the time base";
    EXPECT_FALSE(ytForm->TimeModeBtn->Enabled());
    EXPECT_FALSE(FilePrint->Visible());

    // ".BMP" in any case: the display as a bitmap, the caption stays
    const std::string B = Dir + "/Shot.BmP";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(B));
    FilePrint->SaveBtnClick(nullptr);
    std::ifstream In(B, std::ios::binary);
    char Magic[2] = {};
    In.read(Magic, 2);
    EXPECT_EQ(std::string(Magic, 2), "BM");
    EXPECT_EQ(ytForm->Caption(), std::string(CapName) + "[trace.ytg]");
    EXPECT_EQ(ytForm->Frame.FileName, P);

    // an empty recording saves nothing
    ytForm->RecControlBtnDown(nullptr, rcEject);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/empty.ytg"));
    FilePrint->SaveBtnClick(nullptr);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir + "/empty.ytg")));
    EXPECT_EQ(ytForm->Caption(), std::string(CapName) + "[trace.ytg]");
}

TEST_F(TimetraceProgram, LoadedTimeBaseFollowsTheSpinnerOrLeavesIt) {
    struct Case {
        const char* TimeBase;
        int Ms, Row;
    } Cases[] = {{"0.5", 500, 8}, {"1", 1000, 9}, {"0.003", 3, 9}, {"0.02", 20, 4}, {"1e300", 0, 4}};
    // The order of the cases matters. 0.5 s and 1 s move the spinner to rows 8 and 9; 3 ms has no
    // row, so the spinner stays on 9. 20 ms moves it to row 4, where the huge value leaves it. An
    // Ms of 0 marks the case that ends at the largest int.
    for (const Case& C : Cases) {
        std::string P = YtgFile("tb.ytg", C.TimeBase, 10);
        TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
        FilePrint->LoadBtnClick(nullptr);
        ASSERT_EQ(G()->BufferFill(), 10) << C.TimeBase;
        if (C.Ms) EXPECT_EQ(ytForm->TimeBaseMs, C.Ms) << C.TimeBase;
        else EXPECT_EQ(ytForm->TimeBaseMs, std::numeric_limits<int>::max()) << "a huge time base stays an integer";
        EXPECT_EQ(ytForm->TimerSpin->Position(), C.Row) << C.TimeBase;
        EXPECT_FALSE(ytForm->TimerSpin->Enabled());
    }
    // a damaged file is reported by the recorder; the caption stays
    ytForm->SetCaption("before");
    // A length byte of 5 and five characters, with none of the fields YtgFile writes. The 10
    // samples of the last good load must survive the failed one.
    std::string Bad = WriteFile("bad.ytg", std::string("\x05ytgra", 6));
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Bad));
    FilePrint->LoadBtnClick(nullptr);
    EXPECT_EQ(ytForm->Caption(), "before");
    EXPECT_EQ(G()->BufferFill(), 10);
    ASSERT_FALSE(TestSeams::Dialogs().empty());
    EXPECT_NE(TestSeams::Dialogs().back().Text.find("bad.ytg"), std::string::npos);
    // a cancelled dialog changes nothing and closes the dialog
    FilePrint->Show();
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    FilePrint->LoadBtnClick(nullptr);
    EXPECT_EQ(ytForm->Caption(), "before");
    EXPECT_FALSE(FilePrint->Visible());
}

TEST_F(TimetraceProgram, PrintsTheSnapshotUnscaledOrStretched) {
    Record(40);
    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // The file's existence serves as proof of printing, so one left by an earlier run must go.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    FilePrint->Print11Click(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf)));
    // An answer with nothing filled in lets the dialog go through, in contrast to Cancel above;
    // each finished print adds one beep.
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    FilePrint->Print11Click(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    FilePrint->PrintFullClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    ExpectFitsThePage(Pdf, G()->Width(), G()->Height(), "timetrace_full");
    EXPECT_EQ(G()->Cursor(), crDefault);
    TestSeams::ResetPrinterNames();
}
