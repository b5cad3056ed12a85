// The ten-turn potentiometer TPoti10T: range rules in and outside the loading
// bracket, the counter texts and their overflow, pressing and dragging on the
// scale, turning the knob (also across the seam below the centre), the drag
// delay, the preset button, the LEDs and blinking, the face at a few sizes,
// and controls too small or with ranges too odd for a dial.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PotisTestSupport.h"
#include "Tasten.h"  // DarkLedColor

namespace {

using PotisTest::Save;
using PotisTest::TEvents;

class TTen : public PotisTest::TProbe<TPoti10T> {
public:
    using PotisTest::TProbe<TPoti10T>::TProbe;
    void PressAt(TPoint P, WPARAM Keys = MK_LBUTTON) {
        Down(P, Keys);
        Up(P);
    }
    // The point at a mouse angle (0 below the centre, growing clockwise on the
    // screen: 90 left, 180 above, 270 right) and a radius in pixels.
    TPoint AtAngle(double Deg, double R) const {
        TPoint c = DialCentre();
        double a = Deg * M_PI / 180.0;
        return TPoint(c.X - int(std::lround(R * std::sin(a))), c.Y + int(std::lround(R * std::cos(a))));
    }
    // On the scale, outside the knob; on the knob's body.
    TPoint OnScale(double Deg) const { return AtAngle(Deg, KnobRadius() + 15); }
    TPoint OnKnob(double Deg) const { return AtAngle(Deg, KnobRadius() * 0.6); }
};

TColor At(const QImage& Img, TPoint P) { return QRgbToColor(Img.pixel(P.X, P.Y)) & 0xFFFFFF; }

int Count(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, Img.height()); ++y)
        for (int x = std::max(R.Left, 0); x < std::min(R.Right, Img.width()); ++x)
            if (At(Img, TPoint(x, y)) == C) ++n;
    return n;
}

const std::string Overflow(4, '\x7f');

// Every case starts the timer service afresh (the first blinker gets phase 0).
class Poti10T : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
    void TearDown() override {
        VandorFinalization();
        VandorInitialization();
    }
    static bool Active(int Id) {
        TEventRec e;
        return GetTimerEntry(Id, e) && e.Active;
    }
};

}  // namespace

TEST_F(Poti10T, DefaultsAndTimerEntries) {
    const int before = TimerEntryCount();
    {
        TTen p;
        EXPECT_EQ(p.Width(), 200);
        EXPECT_EQ(p.Height(), 200);
        EXPECT_EQ(p.Font()->Color(), clBlack);
        EXPECT_EQ(p.Caption(), "Volt");
        EXPECT_EQ(p.ValueEnd(), 10);
        EXPECT_EQ(p.ScalaPart(), 5);
        EXPECT_TRUE(p.DispEnable());
        EXPECT_TRUE(p.DispFixPnt());
        EXPECT_TRUE(p.LedEnable());
        EXPECT_TRUE(p.FontAutom());
        EXPECT_EQ(p.ColLed1(), clRed);
        EXPECT_EQ(p.ColLed2(), clLime);
        EXPECT_EQ(p.ColPointer1(), clRed);
        EXPECT_EQ(p.ColPointer2(), clBlue);
        EXPECT_EQ(p.ColButton(), 0x00BFBF00);
        EXPECT_EQ(p.ColLight(), 0x00F0F0B0);
        EXPECT_EQ(p.ColDRand(), clWhite);
        EXPECT_EQ(p.ColDisplay(), clLime);
        EXPECT_EQ(TimerEntryCount(), before + 2);
        EXPECT_FALSE(Active(p.TimerId())) << "the drag timer waits for a press";
        EXPECT_TRUE(Active(p.BlinkId())) << "the blinker runs for the component's lifetime";

        // Before the first paint nothing is drawn and the mouse does nothing.
        int repaints = 0;
        p.OnRepaint = [&](TObject*) { ++repaints; };
        TEvents ev;
        ev.Attach(p);
        p.SetValue(4);
        p.SetLedOn1(true);
        p.Blink(nullptr);
        p.TimerExpired(nullptr);
        p.PressAt(TPoint(100, 30));
        EXPECT_EQ(p.Value(), 4);
        EXPECT_EQ(ev.Changing + ev.Changed, 0);
        EXPECT_EQ(p.CounterText(), "");
        p.Render();
        EXPECT_EQ(repaints, 1);
        EXPECT_EQ(p.CounterText(), " 4.00");
    }
    EXPECT_EQ(TimerEntryCount(), before) << "both entries leave with the control";
}

TEST_F(Poti10T, RangeRulesOutsideTheLoadingBracket) {
    struct Case {
        const char* What;
        std::function<void(TPoti10T&)> Act;
        double Start, End, Value;
    };
    const Case cases[] = {
        {"start above end", [](TPoti10T& p) { p.SetValueStart(50); }, 9, 10, 9},
        {"end above 100", [](TPoti10T& p) { p.SetValueEnd(500); }, 0, 100, 0},
        {"start below -100", [](TPoti10T& p) { p.SetValueStart(-500); }, -100, 10, 0},
        {"end at start", [](TPoti10T& p) { p.SetValueEnd(0); }, 0, 1, 0},
        {"start pulls value", [](TPoti10T& p) { p.SetValueStart(5); }, 5, 10, 5},
        {"end pulls value", [](TPoti10T& p) { p.SetValue(8); p.SetValueEnd(6); }, 0, 6, 6},
        {"value above", [](TPoti10T& p) { p.SetValue(20); }, 0, 10, 10},
        {"value below", [](TPoti10T& p) { p.SetValue(-INFINITY); }, 0, 10, 0},
        {"not a number", [](TPoti10T& p) { p.SetValue(4); p.SetValue(NAN); p.SetValueStart(NAN); p.SetValueEnd(NAN); },
         0, 10, 4},
    };
    for (const Case& c : cases) {
        TTen p;
        p.Render();
        TEvents ev;
        ev.Attach(p);
        c.Act(p);
        EXPECT_EQ(p.ValueStart(), c.Start) << c.What;
        EXPECT_EQ(p.ValueEnd(), c.End) << c.What;
        EXPECT_EQ(p.Value(), c.Value) << c.What;
        EXPECT_EQ(ev.Changing + ev.Changed, 0) << c.What << ": the program's changes fire nothing";
    }
    TTen p;
    p.SetScalaPart(15);
    EXPECT_EQ(p.ScalaPart(), 10);
    p.SetScalaPart(0);
    EXPECT_EQ(p.ScalaPart(), 1);
    p.SetDragDelay(30);
    EXPECT_EQ(p.DragDelay(), 20);
    p.SetDragDelay(-1);
    EXPECT_EQ(p.DragDelay(), 0);
    p.SetCaption(std::string("Millivolt per"));
    EXPECT_EQ(p.Caption(), "Millivolt ");
}

// The counter: decimals by the range (DispFixPnt) or by the value, blanks in
// front up to five characters; what does not fit the four cells gives up
// decimals, rounded, and a whole number that does not fit shows the overflow
// pattern rather than a cut number.
TEST_F(Poti10T, CounterTexts) {
    struct Case {
        bool Fix;
        double Start, End, Value;
        const char* Text;
    };
    const Case cases[] = {
        {true, 0, 10, 5, " 5.00"},       // 10 is not below 10: two decimals
        {true, 0, 9, 5, "5.000"},
        {true, -100, 100, 50, " 50.0"},  // one decimal behind one blank cell
        {true, -100, 100, -100, "-100"}, // "-100.0" needs five cells
        {true, -5, 5, -2.25, "-2.25"},   // "-2.250" needs five cells
        {true, -5, 5, -2.2468, "-2.25"}, // rounded again, not cut to -2.24
        {false, 0, 100, 42.5, "42.50"},
        {false, 0, 100, 100, "100.0"},
        {false, 0, 100, 0, "0.000"},
        {false, -100, 100, -99.99, "-100"},
    };
    for (const Case& c : cases) {
        TTen p;
        p.SetDispFixPnt(c.Fix);
        p.SetValueEnd(c.End);
        p.SetValueStart(c.Start);
        p.SetValue(c.Value);
        p.Render();
        EXPECT_EQ(p.CounterText(), c.Text) << c.Value << " in " << c.Start << ".." << c.End;
    }

    // Values stored raw while reading can be anything. A whole number fills
    // all four cells, so no digit of an earlier value stays behind.
    {
        TComponent root(nullptr);
        TTen* p;
        {
            TLoadingBracket bracket(&root);
            p = new TTen(&root);
            p->SetValueStart(-5000);
            p->SetValueEnd(5000);
            p->SetValue(1234);
        }
        p->Render();
        EXPECT_EQ(p->CounterText(), "1234");
        const QImage before = p->Shown();
        p->SetValue(50);
        EXPECT_EQ(p->CounterText(), "  50");
        const TRect d = p->DisplayRect();
        EXPECT_LT(Count(p->Shown(), TRect(d.Left, d.Top, (d.Left + d.Right) / 2, d.Bottom), clLime),
                  Count(before, TRect(d.Left, d.Top, (d.Left + d.Right) / 2, d.Bottom), clLime) / 4)
            << "the two left cells are dark";
    }

    for (double v : {12345.0, -5000.0, 1e300}) {
        TComponent root(nullptr);
        TTen* p;
        {
            TLoadingBracket bracket(&root);
            p = new TTen(&root);
            p->SetValueStart(-1e6);
            p->SetValueEnd(1e6);
            p->SetValue(v);
            p->SetDispFixPnt(false);
        }
        QImage img = p->Render();
        if (v == 12345.0) Save(img, "poti10t_overflow");
        EXPECT_EQ(p->CounterText(), Overflow) << v;
        // The three bars are lit in each cell, nothing else of the digits.
        EXPECT_GT(Count(img, p->DisplayRect(), clLime), 0);
    }
}

// The counter and the moving parts are drawn outside Paint: the screen shows
// a new value at once; a change that moves nothing by a pixel draws nothing.
TEST_F(Poti10T, ValueChangesRedrawOnlyWhatMoved) {
    TTen p;
    p.SetValueEnd(100);
    p.Render();
    const TRect d = p.DisplayRect();
    const QImage at0 = p.Shown();
    p.SetValue(88.8);
    const QImage at88 = p.Shown();
    EXPECT_EQ(p.CounterText(), " 88.8");
    EXPECT_GT(Count(at88, d, clLime), Count(at0, d, clLime)) << "the 8s light more segments than 0.0";
    EXPECT_NE(At(at88, p.PointerTip()), At(at0, p.PointerTip()));
    EXPECT_EQ(At(p.Render(), p.PointerTip()), At(at88, p.PointerTip())) << "as a full paint shows it";

    // Scribble on the screen, then change the value by less than the counter
    // and the pointer can show.
    TCanvas* c = p.Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(TRect(0, 0, 6, 6));
    p.SetValue(88.801);
    EXPECT_EQ(At(p.Shown(), TPoint(2, 2)), clFuchsia) << "nothing was copied to the screen";
    p.SetValue(10);
    EXPECT_NE(At(p.Shown(), TPoint(2, 2)), clFuchsia);
}

TEST_F(Poti10T, LoadingBracketStoresRawAndOddRangesDrawSafely) {
    struct Case {
        double Start, End, Value;
    };
    // Equal ends, crossed ends, a value outside its range.
    for (const Case& c : {Case{5, 5, 5}, Case{8, 2, 3}, Case{0, 10, 50}}) {
        TComponent root(nullptr);
        TTen* p;
        {
            TLoadingBracket bracket(&root);
            p = new TTen(&root);
            p->SetValueStart(c.Start);
            p->SetValueEnd(c.End);
            p->SetValue(c.Value);
            EXPECT_EQ(p->ValueStart(), c.Start);
            EXPECT_EQ(p->ValueEnd(), c.End);
            EXPECT_EQ(p->Value(), c.Value);
        }
        p->Render();
        ASSERT_TRUE(p->Painted());
        if (c.Start >= c.End) {
            TPoint tip = p->PointerTip();
            p->SetValue(c.Value + 1);
            p->Render();
            EXPECT_EQ(p->PointerTip(), tip) << "no span: the pointer rests at the start";
        }
        // Mouse on the scale and on the knob, with and without a drag delay.
        p->Down(p->OnScale(180));
        p->Move(p->OnScale(190));
        p->Up(p->OnScale(190));
        p->SetDragDelay(5);
        p->Down(p->OnKnob(90));
        for (int a = 120; a <= 300; a += 30) p->Move(p->OnKnob(a));
        for (int t = 0; t < 20; ++t) VandorTick();
        p->Up(p->OnKnob(300));
        EXPECT_TRUE(std::isfinite(p->Value())) << c.Start << ".." << c.End;
        EXPECT_TRUE(std::isfinite(p->KnobAngle()));
    }
}

TEST_F(Poti10T, PressOnTheScaleSetsTheValueUnderTheMouse) {
    struct Case {
        double Angle, Value;
    };
    const Case cases[] = {{180, 5}, {270, 225.0 / 27}, {45, 0}, {315, 10}, {20, 0}, {340, 10}, {90, 45.0 / 27}};
    for (const Case& c : cases) {
        TTen p;
        p.SetValue(c.Value == 0 ? 3 : 0);
        p.Render();
        TEvents ev;
        ev.Attach(p, [&] { return p.Value(); });
        int clicks = 0;
        p.OnClick = [&](TObject*) { ++clicks; };
        p.PressAt(p.OnScale(c.Angle));
        EXPECT_NEAR(p.Value(), c.Value, 0.05) << "at " << c.Angle;
        EXPECT_EQ(ev.Changing, 1);
        EXPECT_EQ(ev.Changed, 1);
        EXPECT_EQ(clicks, 0) << "the base's click is not produced";
        ASSERT_EQ(ev.Seen.size(), 1u);
        EXPECT_EQ(ev.Seen[0], p.Value()) << "the handler sees the new value";
        // The same press again changes nothing and fires nothing.
        p.PressAt(p.OnScale(c.Angle));
        EXPECT_EQ(ev.Changing, 1);
        EXPECT_EQ(ev.Changed, 1);
    }
}

TEST_F(Poti10T, DragAlongTheScaleAndThroughTheGap) {
    TTen p;
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    p.Down(p.OnScale(55));
    for (int a = 75; a <= 295; a += 20) p.Move(p.OnScale(a));
    p.Up(p.OnScale(295));
    EXPECT_NEAR(p.Value(), 250.0 / 27, 0.05);
    EXPECT_EQ(ev.Changing, 13);
    EXPECT_EQ(ev.Changed, 1);
    for (size_t i = 1; i < ev.Seen.size(); ++i) EXPECT_GT(ev.Seen[i], ev.Seen[i - 1]);

    // From the end through the gap at the bottom to the start: no jump.
    p.Down(p.OnScale(300));
    for (int a = 310; a <= 360 + 60; a += 10) p.Move(p.OnScale(a % 360));
    p.Up(p.OnScale(60));
    EXPECT_EQ(p.Value(), 10);

    // Shift, Ctrl or another button held: ignored.
    ev = TEvents();
    ev.Attach(p);
    p.PressAt(p.OnScale(180), MK_LBUTTON | MK_SHIFT);
    p.PressAt(p.OnScale(180), MK_LBUTTON | MK_CONTROL);
    p.Down(p.OnScale(330));  // the end, where the value stands
    p.Move(p.OnScale(290), MK_LBUTTON | MK_CONTROL);
    p.Move(p.OnScale(280), MK_LBUTTON | MK_RBUTTON);
    p.Up(p.OnScale(280));
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(ev.Changing + ev.Changed, 0);
}

// A full turn of the grabbed knob is a tenth of the range, clockwise up; the
// seam straight below the centre is crossed without losing or reversing a step.
TEST_F(Poti10T, TurningTheKnob) {
    struct Case {
        double From, Step;  // start angle and step of each move, in degrees
        int Moves;
        double Change;
    };
    const Case cases[] = {
        {90, 30, 12, 1},     // one turn clockwise, across the seam at 0
        {90, -30, 12, -1},   // one turn counter-clockwise
        {350, 20, 36, 2},    // two turns, the first step across the seam
        {10, -20, 9, -0.5},  // half a turn back, the first step across the seam
    };
    for (const Case& c : cases) {
        TTen p;
        p.SetValue(5);
        p.Render();
        TEvents ev;
        ev.Attach(p);
        p.Down(p.OnKnob(c.From));
        EXPECT_EQ(p.Value(), 5) << "grabbing the knob does not change the value";
        EXPECT_DOUBLE_EQ(p.KnobAngle(), PotisShared::MouseAngle(p.DialCentre(), p.OnKnob(c.From).X, p.OnKnob(c.From).Y));
        double a = c.From;
        for (int i = 0; i < c.Moves; ++i) {
            a += c.Step;
            p.Move(p.OnKnob(std::fmod(a + 720, 360)));
        }
        p.Up(p.OnKnob(std::fmod(a + 720, 360)));
        EXPECT_NEAR(p.Value(), 5 + c.Change, 0.01) << c.From << " by " << c.Step;
        EXPECT_EQ(ev.Changing, c.Moves);
        EXPECT_EQ(ev.Changed, 1);
    }

    // The marker follows the mouse: grabbed at the left, it stands left of
    // the centre; every paint turns it back down.
    TTen p;
    p.Render();
    const TPoint c = p.DialCentre();
    EXPECT_GT(p.MarkerCentre().Y, c.Y);
    p.Down(p.OnKnob(90));
    EXPECT_LT(p.MarkerCentre().X, c.X - p.KnobRadius() / 2);
    EXPECT_NEAR(p.MarkerCentre().Y, c.Y, 2);
    EXPECT_EQ(At(p.Shown(), p.MarkerCentre()), clBlue);
    Save(p.Shown(), "poti10t_knob_left");
    p.Up(p.OnKnob(90));
    p.Render();
    EXPECT_EQ(p.KnobAngle(), 0);
    EXPECT_GT(p.MarkerCentre().Y, c.Y);
}

TEST_F(Poti10T, DragDelay) {
    TTen p;
    p.SetDragDelay(20);
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    p.Down(p.OnScale(315));  // the end
    EXPECT_EQ(p.Value(), 0) << "the value waits for the timer";
    EXPECT_TRUE(Active(p.TimerId()));
    for (int t = 0; t < 3; ++t) VandorTick();
    EXPECT_NEAR(p.Value(), 3 * 10.0 / 300, 1e-9) << "1/300 of the range per tick";
    EXPECT_EQ(ev.Changing, 3);
    p.Up(p.OnScale(315));
    EXPECT_FALSE(Active(p.TimerId()));
    EXPECT_EQ(ev.Changed, 1);
    const double stopped = p.Value();
    for (int t = 0; t < 3; ++t) VandorTick();
    EXPECT_EQ(p.Value(), stopped) << "stops where it is at the release";

    // Grabbing the knob later does not send the value on to the old target.
    p.Down(p.OnKnob(90));
    for (int t = 0; t < 5; ++t) VandorTick();
    EXPECT_EQ(p.Value(), stopped);
    // A quick full turn (all moves between two ticks) adds up: the value
    // arrives a tenth of the range further.
    for (int a = 120; a <= 450; a += 30) p.Move(p.OnKnob(a % 360));
    for (int t = 0; t < 40; ++t) VandorTick();
    EXPECT_NEAR(p.Value(), stopped + 1, 1e-9);
    p.Up(p.OnKnob(90));

    // The mouse going on and back to where the value stands, between two
    // ticks: the value stays.
    p.SetDragDelay(1);
    p.Down(p.OnScale(180));
    for (int t = 0; t < 20; ++t) VandorTick();
    const double arrived = p.Value();
    EXPECT_NEAR(arrived, 5, 0.05);
    p.Move(p.OnScale(200));
    p.Move(p.OnScale(180));
    for (int t = 0; t < 20; ++t) VandorTick();
    EXPECT_EQ(p.Value(), arrived);
    p.Up(p.OnScale(180));
}

TEST_F(Poti10T, PresetButton) {
    TTen p;
    p.SetPresEnable(true);
    p.SetValue(3);
    p.Render();
    TEvents ev;
    ev.Attach(p);
    const TRect r = p.PresetRect();
    const TPoint mid((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    const QImage raised = p.Shown();
    EXPECT_GT(Count(raised, r, clRed), 0);
    p.Down(mid);
    EXPECT_NE(p.Shown(), raised) << "drawn pressed";
    p.Move(p.OnScale(300));
    p.Up(mid);
    EXPECT_EQ(ev.Preset, 1);
    EXPECT_EQ(p.Value(), 3);
    EXPECT_EQ(ev.Changing + ev.Changed, 0);
    EXPECT_EQ(p.Shown(), raised) << "drawn raised again";
    p.Perform(WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(mid.X, mid.Y));
    p.Perform(WM_RBUTTONUP, 0, PointToLParam(mid.X, mid.Y));
    p.Up(mid);
    EXPECT_EQ(ev.Preset, 1) << "a later release fires nothing";
}

// LEDs: a blinking LED whose LedOn is set is lit while BlinkHigh is false;
// a colour change shows at once and the LED keeps blinking; the dark shade of
// a system colour is taken from its RGB value.
TEST_F(Poti10T, LedsAndBlinking) {
    TTen p;
    p.Render();
    const TPoint l1 = p.LedCentre(1), l2 = p.LedCentre(2);
    EXPECT_LT(l1.X, p.DialCentre().X);
    EXPECT_GT(l2.X, p.DialCentre().X);
    EXPECT_EQ(At(p.Shown(), l1), DarkLedColor(clRed));
    p.SetLedOn1(true);
    EXPECT_EQ(At(p.Shown(), l1), clRed);
    p.SetColLed2(clBtnFace);
    EXPECT_EQ(At(p.Shown(), l2), 0x404040);

    p.SetLedBlink1(true);
    p.SetLedBlink2(true);
    p.SetColLed2(clLime);
    for (int t = 0; t < 30; ++t) {
        VandorTick();
        if (t < 6) continue;  // the first inversion comes on the seventh tick
        EXPECT_EQ(p.LedLit1(), !BlinkHigh);
        EXPECT_EQ(p.LedLit2(), BlinkHigh);
        const QImage img = p.Shown();
        EXPECT_EQ(At(img, l1), p.LedLit1() ? clRed : DarkLedColor(clRed));
        EXPECT_EQ(At(img, l2), p.LedLit2() ? clLime : DarkLedColor(clLime));
    }
    p.SetColLed1(clYellow);
    EXPECT_TRUE(p.LedLit1()) << "the blink phase starts again from LedOn";
    EXPECT_EQ(At(p.Shown(), l1), clYellow) << "at once";
    int flips = 0;
    bool last = p.LedLit1();
    for (int t = 0; t < 28; ++t) {
        VandorTick();
        EXPECT_EQ(At(p.Shown(), l1), p.LedLit1() ? clYellow : DarkLedColor(clYellow));
        if (p.LedLit1() != last) ++flips;
        last = p.LedLit1();
    }
    EXPECT_GE(flips, 3) << "it kept blinking";
    // A value change redraws the face with the LEDs as they are.
    p.SetValue(7);
    EXPECT_EQ(At(p.Shown(), l1), p.LedLit1() ? clYellow : DarkLedColor(clYellow));

    p.SetLedEnable(false);
    const QImage off = p.Render();
    EXPECT_NE(At(off, l1), clYellow);
    EXPECT_NE(At(off, l1), DarkLedColor(clYellow));
}

// The face at a few values and sizes, saved to look at; the parts sit where
// they belong.
TEST_F(Poti10T, FaceAtSeveralSizes) {
    struct Case {
        const char* Name;
        int W, H;
        double Value;
        bool Extras;
    };
    const Case cases[] = {
        {"poti10t_200_0", 200, 200, 0, false},
        {"poti10t_200_7", 200, 200, 7.25, true},
        {"poti10t_300x180", 300, 180, 10, true},
        {"poti10t_120x240", 120, 240, 2.5, false},
        {"poti10t_80", 80, 80, 5, true},
    };
    for (const Case& c : cases) {
        TTen p;
        p.SetWidth(c.W);
        p.SetHeight(c.H);
        if (c.Extras) {
            p.SetCaptEnable(true);
            p.SetPresEnable(true);
            p.SetLedOn2(true);
            p.SetDispItalic(c.W == 300);
        }
        p.SetValue(c.Value);
        const QImage img = p.Render();
        Save(img, c.Name);
        const TPoint C = p.DialCentre();
        EXPECT_EQ(At(img, C), p.ColButton()) << c.Name << ": the knob's body";
        EXPECT_EQ(At(img, p.MarkerCentre()), clBlue) << c.Name;
        EXPECT_GT(p.MarkerCentre().Y, C.Y) << c.Name << ": the marker points down";
        // The pointer's tip lies on the rim in the direction of the value.
        const double a = (45 + 27 * c.Value) * M_PI / 180;
        const TPoint tip = p.PointerTip();
        const double dx = C.X - tip.X, dy = tip.Y - C.Y;
        EXPECT_NEAR(std::atan2(dx, dy) + (dx < 0 ? 2 * M_PI : 0), a, 0.06) << c.Name;
        EXPECT_GT(std::hypot(dx, dy), p.KnobRadius()) << c.Name;
        const TRect d = p.DisplayRect();
        EXPECT_GT(d.Top, C.Y + p.KnobRadius()) << c.Name << ": the counter below the knob";
        EXPECT_GT(Count(img, d, clLime), 0) << c.Name;
        EXPECT_EQ(At(img, TPoint(d.Left + 1, d.Top + 1)), clBlack) << c.Name;
        if (c.Extras) {
            EXPECT_EQ(At(img, p.LedCentre(2)), clLime) << c.Name;
            EXPECT_GT(p.CaptionPos().X, C.X) << c.Name << ": caption at the lower right";
        }
    }
}

// Controls too small for a dial, or very long and thin: no crash, nothing
// drawn past the control, the mouse ignored while there is no dial.
TEST_F(Poti10T, DegenerateSizes) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{200, 0}, std::pair{6, 6}, std::pair{20, 20}, std::pair{3000, 24}}) {
        TTen p;
        p.SetWidth(w);
        p.SetHeight(h);
        p.SetCaptEnable(true);
        p.SetPresEnable(true);
        p.SetLedBlink1(true);
        p.Render();
        TEvents ev;
        ev.Attach(p);
        p.Down(5, 5);
        p.Move(3, 3);
        p.Up(3, 3);
        for (int t = 0; t < 8; ++t) VandorTick();
        p.SetValue(6);
        if (!p.Painted()) {
            EXPECT_EQ(ev.Changing + ev.Changed + ev.Preset, 0) << w << "x" << h;
        }
        EXPECT_EQ(p.Value(), 6);
    }
}
