// Count-down timer TCtrlTimer and its time TCtlTime: field setters by
// resolution, the one-second decrement with its borrows, the button state
// machine, digit halves, trigger and end events through WM_USER, beeps, the
// blinking elapsed time, the cursor, loading, and pictures of the states.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "Disp7s.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

// Takes a count-down control through its modes with mouse clicks and ticks made by hand, and
// checks the time it keeps, the events it fires and what it paints. A start time and three trigger
// times are set; RUN from reset or elapsed copies the start time into the run time, which then
// loses one second every 18 ticks. Reaching a trigger or the end makes the control send itself a
// WM_USER message that leads to the event, and the probe class records those messages. Tick counts
// and blink phases depend on the global timer service, so the fixture restarts it around each
// case.
TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// Counts exact matches only, with Right and Bottom exclusive; parts of R outside the image are
// skipped.
int CountColour(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, x, y) == C) ++n;
    return n;
}

// Records the WM_USER messages the control sends itself.
class TTimerProbe : public TCtrlTimer {
public:
    using TCtrlTimer::TCtrlTimer;
    void WndProc(TMessage& Message) override {
        // Recorded before the inherited call, because that call can run an event handler that
        // deletes the control, as FreedByItsOwnTriggerEvent does. Nothing of the probe may be
        // touched after it.
        if (Message.Msg == WM_USER) UserMessages.push_back(static_cast<int>(Message.WParam));
        TCtrlTimer::WndProc(Message);
    }
    // The WParam values in order of arrival: 1 to 3 for the triggers, 0 for the end of the count.
    std::vector<int> UserMessages;
};

class CtrlTimer : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearBeeps();
        Form = new TForm(nullptr);
        Form->SetClientWidth(640);
        Form->SetClientHeight(200);
        Form->SetColor(clSilver);
    }
    void TearDown() override {
        // The form is deleted while the service is still up, so that the timers on it can take out
        // their entries.
        delete Form;
        VandorFinalization();
        VandorInitialization();
    }
    TTimerProbe* Make(int X = 0, int Y = 0) {
        auto* t = new TTimerProbe(Form);
        t->SetParent(Form);
        t->SetLeft(X);
        t->SetTop(Y);
        return t;
    }
    // Moves the mouse onto the point and presses there (any button).
    static void Click(TCtrlTimer* T, TPoint P, UINT Down = WM_LBUTTONDOWN) {
        T->Perform(WM_MOUSEMOVE, 0, PointToLParam(P.X, P.Y));
        T->Perform(Down, MK_LBUTTON, PointToLParam(P.X, P.Y));
        // In the Windows message numbers each button's up message follows its down message, so
        // Down + 1 fits WM_LBUTTONDOWN and WM_RBUTTONDOWN alike.
        T->Perform(Down + 1, 0, PointToLParam(P.X, P.Y));
    }
    static TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
    static void Button(TCtrlTimer* T, tCtrlTBtns B) { Click(T, Mid(T->ButtonRect(B))); }
    static void Digit(TCtrlTimer* T, int D, bool Up) { Click(T, Mid(T->DigitHalf(D, Up))); }
    static void Seconds(int N) {
        // 18 ticks make one second of the count.
        for (int i = 0; i < 18 * N; ++i) VandorTick();
    }
    static std::vector<unsigned> BeepTypes() {
        std::vector<unsigned> v;
        for (const auto& b : TestSeams::Beeps()) v.push_back(b.Type);
        return v;
    }
    // Logs the seven events.
    static void Log(TCtrlTimer* T, std::vector<std::string>& L) {
        // Builds one handler per name. Each appends to L by reference, so L has to outlive the
        // events, and a "?" in the log means that the sender was not T.
        auto ev = [&L, T](const char* Name) {
            return [&L, T, Name](TObject* S) { L.push_back(S == T ? Name : "?"); };
        };
        T->OnStart = ev("start");
        T->OnStop = ev("stop");
        T->OnReset = ev("reset");
        T->OnElapsed = ev("elapsed");
        T->OnTrigger1 = ev("trig1");
        T->OnTrigger2 = ev("trig2");
        T->OnTrigger3 = ev("trig3");
    }

    TForm* Form = nullptr;
};

using Events = std::vector<std::string>;

bool TimerActive(Integer Id) {
    TEventRec e;
    return GetTimerEntry(Id, e) && e.Active;
}

}  // namespace

TEST_F(CtrlTimer, DefaultsAndTimerEntries) {
    const int before = TimerEntryCount();
    {
        TCtrlTimer t(nullptr);
        EXPECT_EQ(t.Width(), 310);
        EXPECT_EQ(t.Height(), 90);
        EXPECT_EQ(t.Resolution(), tcHHMMSS);
        EXPECT_EQ(t.Mode(), reset);
        EXPECT_EQ(t.Caption(), "Timer");
        EXPECT_EQ(t.ColSegm(), clLime);
        EXPECT_EQ(t.ColElapsed(), clRed);
        EXPECT_EQ(t.CaptCol(), clRed);
        EXPECT_EQ(t.ModeColor(), clBlack);
        EXPECT_EQ(t.ColBack(), clMaroon);
        EXPECT_EQ(t.Font()->Size(), 18);
        EXPECT_EQ(t.StartTime()->GetValue(), 0);
        EXPECT_EQ(t.Trigger3()->Beep(), 0);
        // Two entries per control: the one-second timer, which is off until a count runs, and the
        // blinker, which is on from the start.
        EXPECT_EQ(TimerEntryCount(), before + 2);
        EXPECT_FALSE(TimerActive(t.TimerId()));
        EXPECT_TRUE(TimerActive(t.BlinkerId()));
        t.SetCaption("Count-down timer");
        EXPECT_EQ(t.Caption(), "Count-down");
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(CtrlTimer, FieldsAreSetOnlyInRangeAndWhenShown) {
    TCtrlTimer t(nullptr);
    TCtlTime* s = t.StartTime();
    s->SetValueHours(12);
    s->SetValueMinutes(34);
    s->SetValueSeconds(56);
    // GetValue packs the fields as decimal HHMMSS: 12 * 10000 + 34 * 100 + 56 = 123456. A field
    // out of range is refused and keeps its old value; it is not clamped.
    EXPECT_EQ(s->GetValue(), 123456);
    s->SetValueHours(100);
    s->SetValueMinutes(60);
    s->SetValueSeconds(-1);
    EXPECT_EQ(s->GetValue(), 123456);

    t.Trigger1()->SetValueSeconds(9);
    t.SetResolution(tcMMSS);  // all four times reset
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_EQ(t.Trigger1()->GetValue(), 0);
    // Hours are not shown in tcMMSS, so even the valid 12 is ignored, and 60 minutes are out of
    // range; the time stays 0.
    s->SetValueHours(12);
    s->SetValueMinutes(60);
    EXPECT_EQ(s->GetValue(), 0);
    s->SetValueMinutes(5);
    EXPECT_EQ(s->ValueMinutes(), 5);
    struct Case {
        TCtrlTRes Res;
        bool H, M, S;
    };
    for (const Case& c : {Case{tcHH, true, false, false}, Case{tcMM, false, true, false},
                          Case{tcSS, false, false, true}, Case{tcHHMM, true, true, false},
                          Case{tcMMSS, false, true, true}, Case{tcHHMMSS, true, true, true}}) {
        // Passing through tcMM clears the times left by the previous case, since a change of
        // resolution resets them. Then only shown fields take their values: tcMMSS ends at 203,
        // tcHHMM at 10200.
        t.SetResolution(tcMM);
        t.SetResolution(c.Res);
        s->SetValueHours(1);
        s->SetValueMinutes(2);
        s->SetValueSeconds(3);
        EXPECT_EQ(s->GetValue(), (c.H ? 10000 : 0) + (c.M ? 200 : 0) + (c.S ? 3 : 0)) << c.Res;
    }
}

TEST_F(CtrlTimer, DecrementBorrowsAndFlagsShownDigits) {
    TCtrlTimer t(nullptr);
    TCtlTime* r = t.RunTime();
    r->SetValueHours(10);
    // Borrows run through both lower fields: 10:00:00 becomes 09:59:59, read as 95959.
    r->Decrement();
    EXPECT_EQ(r->GetValue(), 95959);
    EXPECT_TRUE(r->Changed());
    r->SetValueHours(0);
    r->SetValueMinutes(0);
    r->SetValueSeconds(1);
    // Cleared by hand, so that only the decrements below can set it.
    r->SetElapsed(false);
    r->Decrement();
    EXPECT_EQ(r->GetValue(), 0);
    EXPECT_FALSE(r->Elapsed());
    r->Decrement();
    EXPECT_TRUE(r->Elapsed()) << "the decrement that finds zero marks the end";
    EXPECT_FALSE(r->Changed());
    // Shown digits: in tcHH only the hours' units count.
    r->SetValueHours(2);
    // The change of resolution leaves the run time alone, unlike the start and trigger times:
    // 02:00:00 still counts down to 01:59:59. The next step to 01:59:58 alters no hour digit, so
    // Changed is false until tcMMSS shows the seconds.
    t.SetResolution(tcHH);
    r->Decrement();
    EXPECT_EQ(r->GetValue(), 15959);
    EXPECT_TRUE(r->Changed());
    r->Decrement();
    EXPECT_FALSE(r->Changed());
    t.SetResolution(tcMMSS);
    r->Decrement();
    EXPECT_TRUE(r->Changed());
    r->ResetAll();
    EXPECT_EQ(r->GetValue(), 0);
    EXPECT_TRUE(r->Elapsed());
}

// Start 00:00:05, triggers at 00:00:00: one second after RUN the time reads
// 00:00:04; at zero the three triggers fire (each with its beep); a second
// later the end fires, the buttons show the end and the zeros blink.
TEST_F(CtrlTimer, CountDownFiresTriggersThenTheEndThroughWmUser) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    t->StartTime()->SetValueSeconds(5);
    t->StartTime()->SetBeep(0x30);
    t->Trigger1()->SetBeep(0x10);
    // -1 keeps a trigger silent: its event still fires below, but only 0x10 and 0x40 are heard.
    t->Trigger2()->SetBeep(-1);
    t->Trigger3()->SetBeep(0x40);
    TestSeams::Surface(t);
    EXPECT_EQ(t->ShownText(), "00:00:05");
    Button(t, CBtnRun);
    EXPECT_EQ(t->Mode(), run);
    EXPECT_EQ(ev, (Events{"start"}));
    EXPECT_TRUE(TimerActive(t->TimerId()));
    // 17 ticks are one short of a second, so the display must not have moved yet; the 18th takes
    // it to 00:00:04.
    for (int i = 0; i < 17; ++i) VandorTick();
    EXPECT_EQ(t->ShownText(), "00:00:05");
    VandorTick();
    EXPECT_EQ(t->ShownText(), "00:00:04");
    Seconds(3);
    EXPECT_EQ(t->ShownText(), "00:00:01");
    EXPECT_TRUE(t->UserMessages.empty());
    Seconds(1);
    EXPECT_EQ(t->ShownText(), "00:00:00");
    EXPECT_EQ(t->UserMessages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ev, (Events{"start", "trig1", "trig2", "trig3"}));
    EXPECT_EQ(BeepTypes(), (std::vector<unsigned>{0x10, 0x40}));
    // Reading zero is not the end yet. The control stays in run for one more second, and the
    // decrement that finds zero already there ends the count.
    EXPECT_EQ(t->Mode(), run);
    Seconds(1);
    EXPECT_EQ(t->UserMessages, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(ev, (Events{"start", "trig1", "trig2", "trig3", "elapsed"}));
    EXPECT_EQ(BeepTypes(), (std::vector<unsigned>{0x10, 0x40, 0x30}));
    EXPECT_EQ(t->Mode(), elapsed);
    EXPECT_FALSE(TimerActive(t->TimerId()));

    // The elapsed time blinks in ColElapsed while BlinkHigh is set.
    const TRect cells = t->CellsRect();
    std::vector<bool> red;
    for (int tick = 1; tick <= 28; ++tick) {
        VandorTick();
        // The samples are 7 ticks apart, the time between two flips of BlinkHigh, so neighbours
        // fall into opposite phases whatever tick the loop starts on.
        if (tick % 7 == 0) red.push_back(CountColour(TestSeams::Surface(t), cells, clRed) > 50);
    }
    EXPECT_EQ(red.size(), 4u);
    EXPECT_NE(red[0], red[1]);
    EXPECT_NE(red[1], red[2]);
    EXPECT_EQ(red.back(), BlinkHigh);
    // Nothing more is counted or fired.
    Seconds(3);
    EXPECT_EQ(ev.size(), 5u);
}

TEST_F(CtrlTimer, AZeroStartElapsesOnTheFirstSecond) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    // The triggers are set to 1 because a count from 0 never reads 1. With their default of 0 the
    // case could not tell whether a trigger fires on a zero start.
    t->Trigger1()->SetValueSeconds(1);
    t->Trigger2()->SetValueSeconds(1);
    t->Trigger3()->SetValueSeconds(1);
    TestSeams::Surface(t);
    Button(t, CBtnRun);
    Seconds(1);
    EXPECT_EQ(ev, (Events{"start", "elapsed"}));
    // RUN starts again from the start time.
    t->StartTime()->SetValueSeconds(2);
    Button(t, CBtnRun);
    EXPECT_EQ(t->Mode(), run);
    EXPECT_EQ(t->ShownText(), "00:00:02");
    // From 2 the first second reads 1, which matches all three triggers, and they fire in order
    // within that one step.
    Seconds(1);
    EXPECT_EQ(ev, (Events{"start", "elapsed", "start", "trig1", "trig2", "trig3"}));
}

// RUN after STOP goes on from the stopped time, while RUN after RES starts again from the start
// time. Both log "start". The second STOP changes nothing and leaves no entry, so the final list
// has a single "stop".
TEST_F(CtrlTimer, StopContinuesResetStartsAgain) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    t->StartTime()->SetValueMinutes(1);
    TestSeams::Surface(t);
    Button(t, CBtnRun);
    Seconds(3);
    EXPECT_EQ(t->ShownText(), "00:00:57");
    Button(t, CBtnStop);
    EXPECT_EQ(t->Mode(), stop);
    EXPECT_FALSE(TimerActive(t->TimerId()));
    Seconds(5);
    EXPECT_EQ(t->ShownText(), "00:00:57");
    Button(t, CBtnStop);  // nothing in stop
    Button(t, CBtnRun);
    Seconds(2);
    EXPECT_EQ(t->ShownText(), "00:00:55");
    Button(t, CBtnRes);
    EXPECT_EQ(t->Mode(), reset);
    EXPECT_EQ(t->ShownText(), "00:01:00");
    Seconds(2);  // the tick counts only in run
    Button(t, CBtnRun);
    EXPECT_EQ(t->ShownText(), "00:01:00");
    Seconds(1);
    EXPECT_EQ(t->ShownText(), "00:00:59");
    EXPECT_EQ(ev, (Events{"start", "stop", "start", "reset", "start"}));
}

TEST_F(CtrlTimer, HoursShowTheirFirstChangeAtOnce) {
    TTimerProbe* t = Make();
    t->SetResolution(tcHH);
    t->StartTime()->SetValueHours(2);
    TestSeams::Surface(t);
    EXPECT_EQ(t->ShownText(), "02");
    Button(t, CBtnRun);
    // One second takes 02:00:00 to 01:59:59, and the display cuts rather than rounds, so it reads
    // "01" for almost an hour.
    Seconds(1);
    EXPECT_EQ(t->ShownText(), "01");
    EXPECT_EQ(t->RunTime()->GetValue(), 15959);
}

// A count stopped with hours left, then a resolution without hours: the next
// count starts from the start time alone, not from hidden hours left over.
TEST_F(CtrlTimer, HiddenFieldsOfAnEarlierCountDoNotSurvive) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    t->StartTime()->SetValueHours(2);
    TestSeams::Surface(t);
    Button(t, CBtnRun);
    Seconds(1);
    Button(t, CBtnStop);
    EXPECT_EQ(t->RunTime()->ValueHours(), 1);
    t->SetMode(reset);
    t->SetResolution(tcMMSS);
    t->StartTime()->SetValueSeconds(2);
    TestSeams::Surface(t);
    Button(t, CBtnRun);
    // Two seconds run the count to zero and the third ends it. An hour left over in the run time
    // would keep the control in run here.
    Seconds(3);
    EXPECT_EQ(t->Mode(), elapsed);
    EXPECT_EQ(ev.back(), "elapsed");
}

// SetMode(run) changes the mode and fires OnStart, but leaves the timer entry off; only the RUN
// button starts a count. Setting run again fires nothing, and elapsed is refused while in run. The
// trig2 step leaves no event of its own.
TEST_F(CtrlTimer, ModeSetByTheProgramFiresItsEventButDoesNotCount) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    t->StartTime()->SetValueSeconds(3);
    TestSeams::Surface(t);
    t->SetMode(run);
    t->SetMode(run);
    t->SetMode(elapsed);
    EXPECT_EQ(t->Mode(), run);
    Seconds(2);
    EXPECT_EQ(t->RunTime()->GetValue(), 0);
    EXPECT_FALSE(TimerActive(t->TimerId()));
    t->SetMode(stop);
    t->SetMode(trig2);
    t->SetMode(reset);
    EXPECT_EQ(ev, (Events{"start", "stop", "reset"}));
    // The buttons follow: RUN is drawn pressed in run.
    t->SetMode(run);
    // From here on the name run means this rectangle and hides the mode value used just above. The
    // button's corner pixel is white only while the button is up.
    const TRect run = t->ButtonRect(CBtnRun);
    EXPECT_NE(At(TestSeams::Surface(t), run.Left, run.Top), clWhite);
    t->SetMode(reset);
    EXPECT_EQ(At(TestSeams::Surface(t), run.Left, run.Top), clWhite);
}

TEST_F(CtrlTimer, DigitHalvesStepTheirFieldAndWrap) {
    TTimerProbe* t = Make();
    t->SetResolution(tcMMSS);
    TestSeams::Surface(t);
    TCtlTime* s = t->StartTime();
    struct Case {
        int Digit;
        bool Up;
        Integer StartMin, StartSec, Min, Sec;
    };
    // In tcMMSS digits 1 and 2 are the minutes, 3 and 4 the seconds, counted from the left. A step
    // changes its own digit alone: tens up takes 19 to 29, and 50 to 0 instead of 60.
    const Case cases[] = {
        {2, true, 9, 0, 9, 0},      // the second digit stops at 9
        {2, false, 0, 0, 9, 0},     // but its lower half wraps
        {4, true, 0, 9, 0, 0},      // the fourth digit wraps
        {4, false, 0, 0, 0, 9},
        {1, false, 0, 0, 50, 0},    // tens of minutes run 0..5
        {1, true, 50, 0, 0, 0},
        {3, true, 0, 50, 0, 0},
        {3, true, 0, 20, 0, 30},
        {1, true, 19, 0, 29, 0},
    };
    for (const Case& c : cases) {
        // Both fields are written before and checked after each click, so no case builds on the
        // last one, and a carry into the other field would show.
        s->SetValueMinutes(c.StartMin);
        s->SetValueSeconds(c.StartSec);
        Digit(t, c.Digit, c.Up);
        EXPECT_EQ(s->ValueMinutes(), c.Min) << "digit " << c.Digit << (c.Up ? " up" : " down");
        EXPECT_EQ(s->ValueSeconds(), c.Sec) << "digit " << c.Digit << (c.Up ? " up" : " down");
    }
    s->SetValueMinutes(5);
    s->SetValueSeconds(0);
    EXPECT_EQ(t->ShownText(), "05:00");
    // Hours in six digits: both digits 0..9.
    t->SetResolution(tcHHMMSS);
    TestSeams::Surface(t);
    // The lower half wraps the tens from 0 to 9, giving 90, and the upper half then adds one to
    // the units: 91.
    Digit(t, 1, false);
    Digit(t, 2, true);
    EXPECT_EQ(s->ValueHours(), 91);
    EXPECT_EQ(t->ShownText(), "91:00:00");
    // While counting, a digit click only beeps.
    TestSeams::ClearBeeps();
    s->SetValueHours(0);
    s->SetValueSeconds(9);
    Button(t, CBtnRun);
    Digit(t, 6, true);
    EXPECT_EQ(BeepTypes(), (std::vector<unsigned>{1}));
    EXPECT_EQ(t->RunTime()->ValueSeconds(), 9);
    EXPECT_EQ(s->ValueSeconds(), 9);
}

// In the trigger states the four buttons change their meaning: STOP selects trigger 2, RES trigger
// 3, RUN trigger 1, and TRIGGER leaves. Digits then step and show the time of the selected
// trigger, not the start time.
TEST_F(CtrlTimer, TriggerStatesShowAndSetTheTriggerTimes) {
    TTimerProbe* t = Make();
    Events ev;
    Log(t, ev);
    TestSeams::Surface(t);
    Button(t, CBtnTrig);
    EXPECT_EQ(t->Mode(), trig1);
    Digit(t, 6, true);
    EXPECT_EQ(t->Trigger1()->GetValue(), 1);
    EXPECT_EQ(t->StartTime()->GetValue(), 0);
    EXPECT_EQ(t->ShownText(), "00:00:01");
    Button(t, CBtnStop);  // "TRIG 2"
    EXPECT_EQ(t->Mode(), trig2);
    EXPECT_EQ(t->ShownText(), "00:00:00");
    // Digit 4 of HHMMSS is the units of the minutes; down from 0 wraps to 9, so the packed value
    // is 900.
    Digit(t, 4, false);
    EXPECT_EQ(t->Trigger2()->GetValue(), 900);
    Button(t, CBtnRes);  // "TRIG 3"
    EXPECT_EQ(t->Mode(), trig3);
    Button(t, CBtnRun);  // "TRIG 1"
    EXPECT_EQ(t->Mode(), trig1);
    EXPECT_TRUE(ev.empty()) << "entering and moving between the trigger states fires nothing";
    Button(t, CBtnTrig);  // "EXIT"
    EXPECT_EQ(t->Mode(), reset);
    EXPECT_EQ(ev, (Events{"reset"}));
    // TRIGGER does nothing while counting.
    Button(t, CBtnRun);
    Button(t, CBtnTrig);
    EXPECT_EQ(t->Mode(), run);
    // Any mouse button acts.
    Click(t, Mid(t->ButtonRect(CBtnStop)), WM_RBUTTONDOWN);
    EXPECT_EQ(t->Mode(), stop);
}

// Mouse moves decide both the part under the mouse and the cursor: crSizeNS over a digit half in
// reset and the trigger states, crDefault elsewhere. The first control gets no mouse moves and has
// to keep the cursor given to it.
TEST_F(CtrlTimer, CursorOverTheDigitsWhileTheyCanBeSet) {
    TTimerProbe* t = Make();
    t->SetCursor(crHandPoint);
    TTimerProbe* u = Make(0, 100);
    TestSeams::Surface(u);
    auto move = [u](TPoint P) { u->Perform(WM_MOUSEMOVE, 0, PointToLParam(P.X, P.Y)); };
    move(Mid(u->DigitHalf(3, true)));
    EXPECT_EQ(u->ButtonUnderMouse(), CBtn3U);
    EXPECT_EQ(u->Cursor(), crSizeNS);
    move(Mid(u->DigitHalf(5, false)));
    EXPECT_EQ(u->ButtonUnderMouse(), CBtn5D);
    move(Mid(u->ButtonRect(CBtnRes)));
    EXPECT_EQ(u->ButtonUnderMouse(), CBtnRes);
    EXPECT_EQ(u->Cursor(), crDefault);
    move(TPoint(2, 2));
    EXPECT_EQ(u->ButtonUnderMouse(), CBtn0);
    u->SetMode(run);
    move(Mid(u->DigitHalf(1, true)));
    EXPECT_EQ(u->Cursor(), crDefault) << "not changed while counting";
    u->SetMode(trig3);
    move(Mid(u->DigitHalf(1, false)));
    EXPECT_EQ(u->Cursor(), crSizeNS);
    EXPECT_EQ(t->Cursor(), crHandPoint);
}

TEST_F(CtrlTimer, ResolutionFromTheFormStreamKeepsTheStartTime) {
    TForm root(nullptr);
    TCtrlTimer* t;
    {
        // The block keeps the form in its loading state. Meanwhile a new resolution does not reset
        // the times, so the result does not depend on whether the stream sets Resolution before or
        // after them. Once loading is over, the same setter clears them again.
        TLoadingBracket bracket(&root);
        t = new TCtrlTimer(&root);
        t->StartTime()->SetValueMinutes(5);
        t->Trigger1()->SetValueSeconds(30);
        t->SetResolution(tcMMSS);
    }
    EXPECT_EQ(t->Resolution(), tcMMSS);
    EXPECT_EQ(t->StartTime()->ValueMinutes(), 5);
    EXPECT_EQ(t->Trigger1()->ValueSeconds(), 30);
    t->SetResolution(tcHHMMSS);
    EXPECT_EQ(t->StartTime()->GetValue(), 0);
}

TEST_F(CtrlTimer, AssigningATimeCopiesItsFields) {
    TTimerProbe* t = Make();
    TestSeams::Surface(t);
    TCtrlTimer source(nullptr);
    // This time belongs to another timer with the default resolution, so all three fields can be
    // set. Assigning copies the fields and the beep, but not the owner.
    TCtlTime other(&source);
    other.SetValueHours(1);
    other.SetValueMinutes(2);
    other.SetValueSeconds(3);
    other.SetBeep(48);
    t->SetStartTime(&other);
    EXPECT_EQ(t->StartTime()->GetValue(), 10203);
    EXPECT_EQ(t->StartTime()->Beep(), 48);
    EXPECT_EQ(t->StartTime()->OwnerTimer(), t) << "the owner stays";
    EXPECT_EQ(t->ShownText(), "01:02:03") << "the shown time is redrawn";
    // The three triggers take their own copies.
    using Setter = void (TCtrlTimer::*)(TCtlTime*);
    using Getter = TCtlTime* (TCtrlTimer::*)() const;
    const std::pair<Setter, Getter> triggers[] = {{&TCtrlTimer::SetTrigger1, &TCtrlTimer::Trigger1},
                                                  {&TCtrlTimer::SetTrigger2, &TCtrlTimer::Trigger2},
                                                  {&TCtrlTimer::SetTrigger3, &TCtrlTimer::Trigger3}};
    for (int k = 0; k < 3; ++k) {
        other.SetValueSeconds(10 + k);
        (t->*triggers[k].first)(&other);
    }
    // Checked in a second loop, after other has moved on to 12 seconds: triggers sharing one
    // object would all read 10212, while copies read 10210, 10211 and 10212.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((t->*triggers[k].second)()->GetValue(), 10210 + k) << k;
        EXPECT_NE((t->*triggers[k].second)(), &other);
    }
    // The count runs down from the assigned start time.
    t->SetStartTime(&other);
    t->StartTime()->SetValueHours(0);
    t->StartTime()->SetValueMinutes(0);
    t->StartTime()->SetValueSeconds(2);
    Button(t, CBtnRun);
    Seconds(1);
    EXPECT_EQ(t->RunTime()->GetValue(), 1);
    // Sources of another class and nil keep the class library's error.
    class TOther : public TPersistent {};
    TOther foreign;
    // A failed assignment leaves the target as it was, which the last line checks: trigger 1 still
    // holds its own 10210.
    EXPECT_THROW(t->Trigger1()->Assign(&foreign), EConvertError);
    EXPECT_THROW(t->SetTrigger1(nullptr), EConvertError);
    EXPECT_EQ(t->Trigger1()->GetValue(), 10210);
}

TEST_F(CtrlTimer, FreedByItsOwnTriggerEvent) {
    TTimerProbe* t = Make();
    t->StartTime()->SetValueSeconds(1);
    int elapsedCalls = 0;
    // All three triggers are due in the same second, and the second one deletes the control.
    // Trigger 3 and the end, which share one counter, must not be delivered to the freed object;
    // three seconds cover the time when the end would come.
    t->OnTrigger2 = [&](TObject*) { delete t; };
    t->OnTrigger3 = [&](TObject*) { ++elapsedCalls; };
    t->OnElapsed = [&](TObject*) { ++elapsedCalls; };
    TestSeams::Surface(t);
    const int before = TimerEntryCount();
    Button(t, CBtnRun);
    Seconds(3);
    EXPECT_EQ(elapsedCalls, 0);
    // The deleted control has taken both of its entries, timer and blinker, out of the service.
    EXPECT_EQ(TimerEntryCount(), before - 2);
}

TEST_F(CtrlTimer, Pictures) {
    TTimerProbe* a = Make(4, 4);
    a->StartTime()->SetValueHours(1);
    a->StartTime()->SetValueMinutes(23);
    a->StartTime()->SetValueSeconds(45);
    TTimerProbe* b = Make(320, 4);
    b->SetResolution(tcMMSS);
    b->SetBounds(320, 4, 240, 90);
    b->SetShape(smtRectangle);
    b->SetColBack(clNavy);
    b->SetColSegm(clYellow);
    b->SetModeColor(clBlue);
    TTimerProbe* c = Make(4, 100);
    c->SetResolution(tcSS);
    c->SetBounds(4, 100, 160, 90);
    c->SetDispItalic(true);
    TTimerProbe* d = Make(170, 100);
    Form->Widget();  // the windows exist before the run (a new window gets its size and a repaint)
    TestSeams::FlushPaints();
    // TRIGGER and then STOP bring b to the trig2 state, so it shows trigger 2 as "12:00" while a
    // and d count.
    Button(b, CBtnTrig);
    Button(b, CBtnStop);
    b->Trigger2()->SetValueMinutes(12);
    d->StartTime()->SetValueSeconds(1);
    Button(a, CBtnRun);
    Button(d, CBtnRun);
    // Two seconds take a from 01:23:45 to 01:23:43. For d, with a start time of 1, the first
    // reaches zero and the second ends the count.
    Seconds(2);
    // d's blinker has the fourth phase: three ticks after BlinkHigh rose.
    while (BlinkHigh) VandorTick();
    while (!BlinkHigh) VandorTick();
    // By then d's blinker has run in the high phase, so the picture catches its zeros lit in
    // ColElapsed.
    for (int i = 0; i < 3; ++i) VandorTick();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    TestSupport::SavePng(shot, "disp7s_ctrltimer");
    EXPECT_EQ(a->ShownText(), "01:23:43");
    EXPECT_EQ(b->ShownText(), "12:00");
    EXPECT_EQ(c->ShownText(), "00");
    EXPECT_EQ(d->Mode(), elapsed);
    EXPECT_GT(CountColour(TestSeams::Surface(d), d->CellsRect(), clRed), 100) << "blinking in ColElapsed";
}
