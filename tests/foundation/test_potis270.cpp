// The rotary potentiometer TPoti270 and selector switch TSelector270: range
// rules in and outside the loading bracket, mouse presses and drags with the
// jump guard and the dead zone, the change events, the preset button, the drag
// delay, the XOR pointer and the position list.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PotisTestSupport.h"
#include "TestSeams.h"

namespace {

using PotisTest::Save;
using PotisTest::TEvents;

// Drives the dial controls with window messages and reads back their state, events and surface
// pixels. A typical test renders once, attaches TEvents afterwards so that only later actions are
// counted, then presses or drags at points from AtAngle. On the 270 degree scale a mouse angle of
// 45 is the start and 315 the end, so the scale angle is a = mouse angle - 45 and, for the default
// range 0 to 10, the value is a / 27. The gap around 6 o'clock between them is the dead zone.
template <class Base> class TDialProbe : public PotisTest::TProbe<Base> {
public:
    using PotisTest::TProbe<Base>::TProbe;
    // Press and release at the same point, with no move between. Keys goes with the press only;
    // the release carries no key flags.
    void PressAt(TPoint P, WPARAM Keys = MK_LBUTTON) {
        this->Down(P, Keys);
        this->Up(P);
    }
    void RightClick(TPoint P) {
        this->Perform(WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(P.X, P.Y));
        this->Perform(WM_RBUTTONUP, 0, PointToLParam(P.X, P.Y));
    }
    // The point at a mouse angle (0 below the centre, growing clockwise on the
    // screen: 90 left, 180 above, 270 right) and a radius in pixels.
    TPoint AtAngle(double Deg, double R = 60) const {
        TPoint c = this->DialCentre();
        double a = Deg * M_PI / 180.0;
        // Screen y grows downwards, so angle 0 adds R to y and angle 90 subtracts R from x.
        // Rounding to whole pixels shifts the angle by a fraction of a degree, which is why values
        // taken from a press are compared with a tolerance of 0.05, or 1.35 degrees on a range of
        // 10.
        return TPoint(c.X - int(std::lround(R * std::sin(a))), c.Y + int(std::lround(R * std::cos(a))));
    }
};
using TPoti = TDialProbe<TPoti270>;
using TSel = TDialProbe<TSelector270>;

// The mask keeps the low 24 bits, so the result compares directly with colour constants such as
// 0x00BFBF00.
TColor At(const QImage& Img, TPoint P) { return QRgbToColor(Img.pixel(P.X, P.Y)) & 0xFFFFFF; }

}  // namespace

TEST(Poti270, DefaultsOfBothClasses) {
    TPoti p;
    EXPECT_EQ(p.Width(), 200);
    EXPECT_EQ(p.Height(), 200);
    EXPECT_EQ(p.Font()->Name(), "Arial");
    EXPECT_EQ(p.Font()->Color(), clBlack);
    EXPECT_EQ(p.ColPointer(), clSilver);
    EXPECT_EQ(p.ColScala(), clBlack);
    EXPECT_EQ(p.ColButton(), 0x00BFBF00);
    EXPECT_EQ(p.ColLight(), 0x00F0F0B0);
    EXPECT_EQ(p.ColShade(), clGray);
    EXPECT_EQ(p.ScalaPart(), 5);
    EXPECT_EQ(p.Caption(), "Volt");
    EXPECT_FALSE(p.CaptEnable());
    EXPECT_FALSE(p.PresEnable());
    EXPECT_EQ(p.Value(), 0);
    EXPECT_EQ(p.ValueStart(), 0);
    EXPECT_EQ(p.ValueEnd(), 10);
    EXPECT_EQ(p.DragDelay(), 0);
    EXPECT_GE(p.TimerId(), 0);
    TEventRec entry;
    // The timer entry exists from construction on but stays inactive; a press with a DragDelay set
    // activates it.
    ASSERT_TRUE(GetTimerEntry(p.TimerId(), entry));
    EXPECT_FALSE(entry.Active);

    TSel s;
    EXPECT_EQ(s.Width(), 200);
    EXPECT_EQ(s.Font()->Color(), clNavy);
    EXPECT_EQ(s.ColScala(), clMaroon);
    EXPECT_EQ(s.ScalaPart(), 4);
    EXPECT_EQ(s.Caption(), "Eingang");
    EXPECT_EQ(s.Position(), 0);
    ASSERT_EQ(s.PosText()->Count(), 5);
    EXPECT_EQ(s.PosText()->Strings(4), "5");
}

// The id is copied out while the control lives, because the entry must be looked up after the
// inner scope has destroyed it.
TEST(Poti270, TimerEntryIsRemovedWithTheControl) {
    int id;
    {
        TPoti p;
        id = p.TimerId();
    }
    TEventRec entry;
    EXPECT_FALSE(GetTimerEntry(id, entry));
}

TEST(Poti270, RangeRulesOutsideTheLoadingBracket) {
    struct Case {
        const char* What;
        std::function<void(TPoti270&)> Act;
        double Start, End, Value;
    };
    // The expected numbers start from the default range 0 to 10 with value 0. A start at or above
    // the end is put one below the end (50 becomes 9), and an end at the start is put one above it
    // (0 becomes 1). The value then follows into the new range. NAN leaves the value as it was,
    // here 4.
    const Case cases[] = {
        {"start above end", [](TPoti270& p) { p.SetValueStart(50); }, 9, 10, 9},
        {"end above 100", [](TPoti270& p) { p.SetValueEnd(500); }, 0, 100, 0},
        {"start below -100", [](TPoti270& p) { p.SetValueStart(-500); }, -100, 10, 0},
        {"end at start", [](TPoti270& p) { p.SetValueEnd(0); }, 0, 1, 0},
        {"start pulls value", [](TPoti270& p) { p.SetValueStart(5); }, 5, 10, 5},
        {"end pulls value", [](TPoti270& p) { p.SetValue(8); p.SetValueEnd(6); }, 0, 6, 6},
        {"value above", [](TPoti270& p) { p.SetValue(20); }, 0, 10, 10},
        {"value below", [](TPoti270& p) { p.SetValue(-3); }, 0, 10, 0},
        {"value not a number", [](TPoti270& p) { p.SetValue(4); p.SetValue(NAN); }, 0, 10, 4},
    };
    // Each case gets its own control, so no limit set by one case reaches the next. The events are
    // attached before the action, since the zero count is part of what is checked.
    for (const Case& c : cases) {
        TPoti p;
        p.Render();
        TEvents ev;
        ev.Attach(p, [&] { return p.Value(); });
        c.Act(p);
        EXPECT_EQ(p.ValueStart(), c.Start) << c.What;
        EXPECT_EQ(p.ValueEnd(), c.End) << c.What;
        EXPECT_EQ(p.Value(), c.Value) << c.What;
        EXPECT_EQ(ev.Changing + ev.Changed, 0) << c.What << ": the program's changes fire nothing";
    }
    // The limits differ by class: 1 to 10 scale parts on the potentiometer, up to 20 on the
    // selector. DragDelay is held to 0 to 20.
    TPoti p;
    p.SetScalaPart(15);
    EXPECT_EQ(p.ScalaPart(), 10);
    p.SetScalaPart(0);
    EXPECT_EQ(p.ScalaPart(), 1);
    p.SetDragDelay(30);
    EXPECT_EQ(p.DragDelay(), 20);
    p.SetDragDelay(-1);
    EXPECT_EQ(p.DragDelay(), 0);
    TSel s;
    s.SetScalaPart(15);
    EXPECT_EQ(s.ScalaPart(), 15);
    s.SetScalaPart(25);
    EXPECT_EQ(s.ScalaPart(), 20);
}

TEST(Poti270, LoadingBracketStoresRawValuesAndIgnoresSearches) {
    TComponent root(nullptr);
    TPoti270* p;
    TSelector270* s;
    {
        // While the bracket is open the setters store what they are given, because related
        // properties may arrive in any order: a value of 50 may come before the end that permits
        // it. Searches such as SetPosLong do nothing in this time.
        TLoadingBracket bracket(&root);
        p = new TPoti270(&root);
        s = new TSelector270(&root);
        p->SetValue(50);
        p->SetValueStart(-500);
        EXPECT_EQ(p->Value(), 50);
        EXPECT_EQ(p->ValueStart(), -500);
        s->SetPosition(9);
        EXPECT_EQ(s->Position(), 9);
        s->SetPosition(1);
        s->SetPosLong(0);  // rows "1".."5" all carry 0: would select row 0
        EXPECT_EQ(s->Position(), 1);
        bracket.End();
    }
    // The same calls after the bracket has ended follow the range rules. The two classes treat
    // excess differently: the value 50 is clamped to the end 10, while position 9 on a scale of 4
    // parts is refused and position 1 stays.
    p->SetValueStart(-500);
    EXPECT_EQ(p->ValueStart(), -100);
    p->SetValue(50);
    EXPECT_EQ(p->Value(), 10);
    s->SetPosition(9);
    EXPECT_EQ(s->Position(), 1);
    s->SetPosLong(0);
    EXPECT_EQ(s->Position(), 0);
}

TEST(Selector270, PressSelectsTheNearestPositionHalvesToEven) {
    struct Case {
        int Parts;
        double Angle;  // mouse angle of the press
        int Position;
    };
    // One step is 270 / Parts degrees: 90 for 3 parts, 67.5 for 4. The exact halves are reached
    // only because the points at 90, 180 and 270 lie exactly on an axis through the centre, where
    // pixel rounding cannot tip them to one side.
    const Case cases[] = {
        {3, 270, 2},  // right of the centre: a = 225 = 2.5 steps, rounds to 2
        {3, 90, 0},   // left of the centre: a = 45 = 0.5 steps, rounds to 0
        {3, 180, 2},  // top: a = 135 = 1.5 steps, rounds to 2
        {4, 100, 1},  // a = 55 of 67.5 per step
        {4, 20, 0},   // dead zone left of 6 o'clock: the start
        {4, 340, 4},  // dead zone right of 6 o'clock: the end
        {1, 180, 0},  // a = 135 = 0.5 steps
    };
    for (const Case& c : cases) {
        TSel s;
        s.SetScalaPart(c.Parts);
        // A selector starts at position 0, so a case that expects 0 must first move away from it;
        // otherwise the press would change nothing and no event would fire. ScalaPart is set
        // before this so that position 1 lies on the scale.
        if (c.Position == 0) s.SetPosition(1);
        s.Render();
        TEvents ev;
        ev.Attach(s, [&] { return double(s.Position()); });
        s.PressAt(s.AtAngle(c.Angle));
        EXPECT_EQ(s.Position(), c.Position) << c.Parts << " parts at " << c.Angle;
        EXPECT_EQ(ev.Changing, 1);
        EXPECT_EQ(ev.Changed, 1);
    }
}

TEST(Poti270, PressSetsTheValueUnderTheMouse) {
    struct Case {
        double Angle, Value;
    };
    // With the range 0 to 10, angle 270 gives a = 225 and 225 / 27 = 8.33. Angles 10 and 350 lie
    // in the dead zone and give the nearer end of the scale.
    const Case cases[] = {{180, 5}, {270, 8.3333333}, {45, 0}, {315, 10}, {10, 0}, {350, 10}, {90, 1.6666667}};
    for (const Case& c : cases) {
        TPoti p;
        // The starting value differs from the expected one in each case, so that the press is a
        // real change and fires both events.
        p.SetValue(c.Value == 0 ? 3 : 0);
        p.Render();
        TEvents ev;
        ev.Attach(p, [&] { return p.Value(); });
        p.PressAt(p.AtAngle(c.Angle));
        EXPECT_NEAR(p.Value(), c.Value, 0.05) << "at " << c.Angle;
        EXPECT_EQ(ev.Changing, 1);
        EXPECT_EQ(ev.Changed, 1);
        ASSERT_EQ(ev.Seen.size(), 1u);
        // The value must be stored before onChanging runs, because handlers read it from the
        // control.
        EXPECT_EQ(ev.Seen[0], p.Value()) << "the handler sees the new value";
    }
}

TEST(Poti270, ClickWithoutChangeAndModifiedPressesFireNothing) {
    TPoti p;
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    int clicks = 0;
    p.OnClick = [&](TObject*) { ++clicks; };
    p.OnDblClick = [&](TObject*) { ++clicks; };
    p.PressAt(p.AtAngle(20));  // dead zone: the start, where the value already is
    EXPECT_EQ(p.Value(), 0);
    p.PressAt(p.AtAngle(180), MK_LBUTTON | MK_SHIFT);
    p.PressAt(p.AtAngle(180), MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(p.Value(), 0);
    // The press at 50 gives a = 5 and 5 / 27 = 0.19. Had either of the next two moves acted, the
    // value would be 15 / 27 = 0.56, well outside the tolerance.
    p.Down(p.AtAngle(50));
    p.Move(p.AtAngle(60), MK_LBUTTON | MK_SHIFT);
    p.Move(p.AtAngle(60), MK_RBUTTON);
    p.Up(p.AtAngle(60));
    EXPECT_NEAR(p.Value(), 5.0 / 27, 0.05) << "only the press acted";
    EXPECT_EQ(ev.Changing, 1);
    EXPECT_EQ(ev.Changed, 1);
    p.RightClick(p.AtAngle(270));
    // The double click message is sent without a first press, so the counters show what the second
    // press does on its own.
    p.Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, PointToLParam(p.AtAngle(270).X, p.AtAngle(270).Y));
    p.Up(p.AtAngle(270));
    EXPECT_EQ(ev.Changing, 1) << "a double click's second press is ignored";
    EXPECT_EQ(ev.Changed, 1);
    EXPECT_EQ(clicks, 0) << "the control's own click events are not produced";
}

// The operator's road through real Qt input: a drag turns the knob and a
// handler of onChanging hands each new value on; Alt held or a double click's
// second press do nothing.
TEST(Poti270, UserInputThroughTheWidget) {
    TPoti p;
    p.Render();
    std::vector<double> handedOn;
    int changed = 0;
    p.onChanging = [&](TObject*) { handedOn.push_back(p.Value()); };
    p.onChanged = [&](TObject*) { ++changed; };
    // The points are 20 and 25 degrees apart, below the 45 degrees at which the jump guard would
    // drop a move.
    TPoint a = p.AtAngle(180), b = p.AtAngle(200), c = p.AtAngle(225);
    TestSeams::MouseDown(&p, mbLeft, {}, a.X, a.Y);
    TestSeams::MouseMove(&p, {ssLeft}, b.X, b.Y);
    TestSeams::MouseMove(&p, {ssLeft}, c.X, c.Y);
    TestSeams::MouseUp(&p, mbLeft, {}, c.X, c.Y);
    ASSERT_EQ(handedOn.size(), 3u);
    EXPECT_NEAR(handedOn[0], 5, 0.05);
    EXPECT_NEAR(handedOn[2], 180.0 / 27, 0.05);
    EXPECT_EQ(changed, 1);
    // The value stands at 6.67 and this point means 5, so a press that was not ignored would show
    // up as a fourth entry.
    TestSeams::MouseDown(&p, mbLeft, {ssAlt}, a.X, a.Y);
    TestSeams::MouseUp(&p, mbLeft, {ssAlt}, a.X, a.Y);
    EXPECT_EQ(handedOn.size(), 3u) << "Alt held: ignored";
    TestSeams::DoubleClick(&p, a.X, a.Y);
    EXPECT_EQ(handedOn.size(), 4u) << "only the first press of a double click acts";
    EXPECT_NEAR(p.Value(), 5, 0.05);
    EXPECT_EQ(changed, 2);
}

TEST(Poti270, DragFiresAtEveryChangeAndOnceAtRelease) {
    TPoti p;
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    p.Down(p.AtAngle(55));
    // The loop makes 12 moves, 75 to 295, which with the press gives 13 changes. The release at
    // 305 does not set a value: the result is (295 - 45) / 27 = 9.26, from the last move. Steps of
    // 20 degrees stay inside the jump guard.
    for (int a = 75; a <= 305; a += 20) p.Move(p.AtAngle(a));
    p.Up(p.AtAngle(305));
    EXPECT_NEAR(p.Value(), 250.0 / 27, 0.05);
    EXPECT_EQ(ev.Changing, 13);
    EXPECT_EQ(ev.Changed, 1);
    for (size_t i = 1; i < ev.Seen.size(); ++i) EXPECT_GT(ev.Seen[i], ev.Seen[i - 1]);
}

TEST(Poti270, JumpGuardKeepsTheValueAcrossTheDeadZone) {
    TPoti p;
    p.Render();
    p.Down(p.AtAngle(305));
    // The moves run 315, 325 up to 355, then wrap to 5 and go on to 55. That last point is on the
    // scale again and would mean 0.37, yet the value must hold at 10.
    for (int a = 315; a <= 360 + 60; a += 10) p.Move(p.AtAngle(a % 360));
    p.Up(p.AtAngle(60));
    EXPECT_EQ(p.Value(), 10) << "dragged through the dead zone, the knob stays at the end";

    // A jump of more than 45 degrees from the last mouse position is ignored,
    // the next move near it is taken.
    p.Down(p.AtAngle(180));
    // 240 is 60 degrees from the press and is refused, but it counts as the last mouse position.
    // So 250, though 70 degrees from the press, is only 10 from there and is taken.
    p.Move(p.AtAngle(240));
    EXPECT_NEAR(p.Value(), 5, 0.05);
    p.Move(p.AtAngle(250));
    EXPECT_NEAR(p.Value(), 205.0 / 27, 0.05);
    p.Up(p.AtAngle(250));

    TSel s;
    s.Render();
    // 300 gives a = 255, and 255 / 67.5 = 3.78 rounds to 4. The later move to 60 would mean 15 /
    // 67.5 = 0.22, position 0, so a guard that let it through would be seen.
    s.Down(s.AtAngle(300));  // position 4, the end
    s.Move(s.AtAngle(30));   // through the dead zone: 285 degrees away
    s.Move(s.AtAngle(60));
    s.Up(s.AtAngle(60));
    EXPECT_EQ(s.Position(), 4);
}

TEST(Poti270, PresetButtonFiresAtReleaseAndChangesNothing) {
    TPoti p;
    p.SetPresEnable(true);
    p.SetValue(3);
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    TRect r = p.PresetRect();
    TPoint mid((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // This picture of the raised button is the reference for both later comparisons: it must
    // differ while the button is held and match again after the release.
    QImage raised = p.Shown();
    p.Down(mid);
    EXPECT_NE(p.Shown(), raised) << "drawn pressed";
    EXPECT_EQ(ev.Preset, 0);
    // A press that began on the preset button owns the mouse until release, so this move to a
    // point on the scale must not turn the knob.
    p.Move(p.AtAngle(300));
    p.Up(mid);
    EXPECT_EQ(ev.Preset, 1);
    EXPECT_EQ(p.Value(), 3);
    EXPECT_EQ(ev.Changing + ev.Changed, 0);
    EXPECT_EQ(p.Shown(), raised) << "drawn raised again";
    p.RightClick(p.AtAngle(180));
    EXPECT_EQ(ev.Preset, 1);
    EXPECT_EQ(p.Value(), 3);

    p.SetPresEnable(false);
    p.Render();
    // With the button disabled the same spot belongs to the dial. The value goes from 3 to 0,
    // which shows that the press reached it.
    p.PressAt(mid);  // now a press in the dead zone: the start
    EXPECT_EQ(ev.Preset, 1);
    EXPECT_EQ(p.Value(), 0);
}

TEST(Poti270, DragDelayStepsTowardTheMouseAndStopsAtRelease) {
    TPoti p;
    p.SetDragDelay(20);
    p.Render();
    TEvents ev;
    ev.Attach(p, [&] { return p.Value(); });
    // A press with a delay only sets the target and starts the timer; the value moves in
    // VandorTick. With DragDelay 20 a step is 1/300 of the range, so four ticks give 0.133, and
    // onChanging fires at each.
    p.Down(p.AtAngle(315));  // target 10
    EXPECT_EQ(p.Value(), 0) << "the value moves later";
    EXPECT_EQ(ev.Changing, 0);
    TEventRec entry;
    ASSERT_TRUE(GetTimerEntry(p.TimerId(), entry));
    EXPECT_TRUE(entry.Active);
    EXPECT_EQ(entry.Reload, 1) << "50 ms is one tick";
    for (int i = 1; i <= 4; ++i) {
        VandorTick();
        EXPECT_NEAR(p.Value(), i * 10.0 / 300, 1e-9);
    }
    EXPECT_EQ(ev.Changing, 4);
    // The release stops the movement far short of the target 10 and fires onChanged once for the
    // whole gesture.
    p.Up(p.AtAngle(315));
    EXPECT_EQ(ev.Changed, 1);
    VandorTick();
    EXPECT_NEAR(p.Value(), 4 * 10.0 / 300, 1e-9) << "stopped where it was";

    // DragDelay 1: 15 steps cross the scale, never beyond the mouse.
    p.SetDragDelay(1);
    p.SetValue(0);
    p.Down(p.AtAngle(180));  // target 5
    int ticks = 0;
    // A step is now 10 / 15 = 0.667, so the way to 5 takes 7.5 steps: seven full ones and a
    // shortened eighth that lands on the target. The limit of 100 ticks makes a knob that never
    // arrives fail the test instead of hanging it.
    while (p.Value() < 5 && ticks < 100) {
        VandorTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_NEAR(p.Value(), 5, 1e-9);
    VandorTick();
    EXPECT_NEAR(p.Value(), 5, 1e-9);
    p.Up(p.AtAngle(180));

    // A new press takes the new mouse position as target even when the value
    // is already there; the knob does not creep toward an old target.
    p.SetDragDelay(20);
    p.Down(p.AtAngle(315));
    VandorTick();
    p.Up(p.AtAngle(315));
    double stopped = p.Value();
    // After one tick the knob rests at about 5.03, and this point is the mouse angle for that
    // value. The radius 80 makes pixel rounding smaller in degrees. If the old target 10 were
    // still in force, two ticks would add 0.067, more than the tolerance of 0.05.
    p.Down(p.AtAngle(45 + stopped / 10 * 270, 80));
    VandorTick();
    VandorTick();
    p.Up(p.AtAngle(180));
    EXPECT_NEAR(p.Value(), stopped, 0.05);
}

TEST(Poti270, XorPointerEraseRestoresTheFaceExactly) {
    TPoti p;
    QImage start = p.Render();
    TPoint c = p.DialCentre();
    TPoint e = p.PointerEnd();
    TPoint mid(c.X + (e.X - c.X) / 2, c.Y + (e.Y - c.Y) / 2);
    // XOR drawing is its own inverse: 0xBFBF00 ^ 0xC0C0C0 = 0x7F7FC0, and drawing the same line
    // again gives back 0xBFBF00. That holds only if the erase covers exactly the pixels that were
    // drawn.
    EXPECT_EQ(At(start, mid), TColor(0x00BFBF00 ^ clSilver)) << "XOR of pointer and knob colour";

    p.SetValue(7.3);
    // Shown is used rather than Render, because SetValue must erase and redraw the pointer on the
    // surface itself; a full paint would hide a faulty erase.
    QImage moved = p.Shown();
    EXPECT_NE(moved, start);
    EXPECT_EQ(At(moved, mid), TColor(0x00BFBF00)) << "old line erased";
    // Wherever the two faces differ, one of them shows the pointer over the other.
    int differing = 0;
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            if (start.pixel(x, y) != moved.pixel(x, y)) {
                // Pixels covered by both pointers, or by neither, are equal in the two pictures. A
                // differing pixel therefore has the pointer in just one of them, and the two
                // colours must differ by exactly the pointer colour.
                ++differing;
                EXPECT_EQ(At(start, TPoint(x, y)) ^ At(moved, TPoint(x, y)), clSilver) << x << "," << y;
            }
    EXPECT_GT(differing, 100);
    p.SetValue(0);
    EXPECT_EQ(p.Shown(), start) << "erase restores every pixel";
    p.SetValue(7.3);
    EXPECT_EQ(p.Shown(), moved);
    EXPECT_EQ(p.Render(), moved) << "a full paint shows the same face";

    // A value change too small to move the end pixel draws nothing.
    p.SetValue(7.3001);
    EXPECT_EQ(p.Shown(), moved);

    TSel s;
    s.SetScalaPart(7);
    QImage s0 = s.Render();
    // Seven steps in a row would pile up the remains of an incomplete erase, which the comparison
    // with a full paint then shows.
    for (int i = 1; i <= 7; ++i) s.SetPosition(i);
    QImage stepped = s.Shown();
    EXPECT_EQ(s.Render(), stepped);
    s.SetPosition(0);
    EXPECT_EQ(s.Shown(), s0);
}

TEST(Poti270, ScaleLabels) {
    struct Case {
        double Start, End;
        int Parts;
        std::vector<std::string> Labels;
    };
    const Case cases[] = {
        {0, 2, 5, {"0", "0.4", "0.8", "1.2", "1.6", "2.0"}},
        {0, 10, 5, {"0", "2.0", "4.0", "6.0", "8.0", "10.0"}},
        {0, 100, 5, {"0", "20", "40", "60", "80", "100"}},
        {-10, 10, 4, {"-10", "-5", "0", "5", "10"}},
        {0, 2.5, 2, {"0", "1.25", "2.5"}},
    };
    for (const Case& c : cases) {
        double span = c.End - c.Start;
        // The number of decimals depends on the span: two below 3, one up to 10, none above.
        // ScaleLabel drops trailing zeros but keeps one decimal, so 0.40 reads "0.4" and 2.00
        // reads "2.0", while zero is plain "0".
        int digits = span < 3 ? 2 : span <= 10 ? 1 : 0;
        std::vector<std::string> got;
        for (int i = 0; i <= c.Parts; ++i) got.push_back(PotisShared::ScaleLabel(c.Start + span / c.Parts * i, digits));
        EXPECT_EQ(got, c.Labels) << c.Start << ".." << c.End;
    }
}

TEST(Selector270, PositionListReadersAndSearches) {
    TSel s;
    TStringList rows;
    // A row holds a text, a whole number or colour, and a decimal number, separated by bars; the
    // later fields may be empty or absent. Positions count rows from 0, so position 1 is the row
    // "2".
    for (const char* r : {"1", "2  | clWhite | 78.9", "3  |clRed |", "4  | 4 |", "5  | clBlue | 0.76", "6  | 6 | 45",
                          "7  | 7", "8  | $ff00 | 123.4", "9  | 4 | -56.8"})
        rows.Add(r);
    s.SetPTexte(&rows);
    EXPECT_EQ(s.PosText()->Count(), 9);
    s.Render();
    TEvents ev;
    ev.Attach(s, [&] { return double(s.Position()); });

    EXPECT_EQ(s.PosString(), "1");
    EXPECT_EQ(s.Posinteger(), 0);
    EXPECT_EQ(s.PosFloat(), 0);
    s.SetPosition(1);
    EXPECT_EQ(s.PosString(), "2");
    EXPECT_EQ(s.PosColor(), clWhite);
    EXPECT_DOUBLE_EQ(s.PosFloat(), 78.9);

    s.SetPosColor(clRed);
    EXPECT_EQ(s.Position(), 2);
    // Rows 3 and 8 both carry 4; the search takes the first.
    s.SetPosLong(4);
    EXPECT_EQ(s.Position(), 3);
    s.SetPosLong(0);
    EXPECT_EQ(s.Position(), 0) << "the first of the rows that carry 0";
    s.SetPosLong(4);
    s.SetPosFloat(0.76);
    EXPECT_EQ(s.Position(), 4);
    s.SetPosFloat(99);
    EXPECT_EQ(s.Position(), 4) << "no row: unchanged";
    s.SetPosFloat(45);
    EXPECT_EQ(s.Position(), 4) << "row 5 has no place on a scale of 4 parts";
    s.SetPosLong(7);
    EXPECT_EQ(s.Position(), 4);
    // With 8 parts position 5 is on the scale, so the search for 45 that was refused before now
    // succeeds. The next search finds row 7, since $ff00 is the number of clLime.
    s.SetScalaPart(8);
    s.SetPosFloat(45);
    EXPECT_EQ(s.Position(), 5);
    s.SetPosColor(clLime);
    EXPECT_EQ(s.Position(), 7);
    s.SetPosStr("1");
    EXPECT_EQ(s.Position(), 7);
    // Searches and setters are changes by the program, so none of the moves above fires an event.
    EXPECT_EQ(ev.Changing + ev.Changed, 0);

    s.SetScalaPart(3);
    EXPECT_EQ(s.Position(), 3) << "lowering ScalaPart below Position lowers it";
}

TEST(Selector270, PositionWithoutRowNeverReadsOutOfBounds) {
    TSel s;
    s.SetScalaPart(8);
    // The position is limited by ScalaPart, not by the number of rows, so 7 is accepted although
    // there are only five. The text reader then gives an empty string, while the number readers
    // throw.
    s.SetPosition(7);  // five rows
    EXPECT_EQ(s.PosString(), "");
    EXPECT_THROW(s.Posinteger(), EStringListError);
    EXPECT_THROW(s.PosColor(), EStringListError);
    EXPECT_THROW(s.PosFloat(), EStringListError);

    TComponent root(nullptr);
    TSelector270* raw;
    {
        TLoadingBracket bracket(&root);
        raw = new TSelector270(&root);
        // The open bracket lets a negative position in, and it is still there after loading, so
        // the readers must cope with an index below 0 as well.
        raw->SetPosition(-1);
    }
    EXPECT_EQ(raw->Position(), -1);
    EXPECT_EQ(raw->PosString(), "");
    EXPECT_THROW(raw->PosFloat(), EStringListError);

    TStringList rows;
    // An existing but empty row is not the same as a missing one: its number reads 0 and nothing
    // is thrown.
    rows.Add("a | 5");
    rows.Add("");
    s.SetPTexte(&rows);
    s.SetPosition(1);
    EXPECT_EQ(s.Posinteger(), 0) << "an empty row reads 0";
    EXPECT_EQ(s.PosString(), "");
    s.Render();  // dots without a row get no label, and nothing fails
}

TEST(Poti270, CaptionIsCutAndItsColourRedrawsOnlyThePlate) {
    TPoti p;
    p.SetCaption("Millivolt per metre");
    // The caption is cut to 10 characters, counting the space, which is kept at the end.
    EXPECT_EQ(p.Caption(), "Millivolt ");
    p.SetCaptEnable(true);
    p.SetCaption("mV");
    QImage black = p.Render();
    p.SetColCaption(clRed);
    // The new colour is painted straight onto the surface, so Shown already has it and no paint is
    // pending. The loop below then checks that pixels outside the caption plate did not change.
    EXPECT_FALSE(p.SurfaceDirty()) << "no invalidate";
    QImage red = p.Shown();
    EXPECT_NE(red, black);
    TRect plate = p.CaptionRect();
    bool onlyPlate = true;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            if (red.pixel(x, y) != black.pixel(x, y) && !PtInRect(plate, TPoint(x, y))) onlyPlate = false;
    EXPECT_TRUE(onlyPlate);
}

// Nothing is compared here; the pictures are written out to be looked at, and include non-square
// controls with caption and preset button.
TEST(Poti270, Pictures) {
    TPoti p1;
    p1.SetValue(6.5);
    Save(p1.Render(), "poti270_200x200");
    TPoti p2;
    p2.SetBounds(0, 0, 130, 170);
    // The range is set before the value, because 0.5 is checked against the limits in force when
    // SetValue runs.
    p2.SetValueStart(-1);
    p2.SetValueEnd(1);
    p2.SetScalaPart(4);
    p2.SetValue(0.5);
    p2.SetCaptEnable(true);
    p2.SetCaptBevel(bvLowered);
    p2.SetCaption("Volt");
    p2.SetPresEnable(true);
    Save(p2.Render(), "poti270_130x170_caption_preset");

    TSel s1;
    s1.SetPosition(3);
    Save(s1.Render(), "selector270_200x200");
    TSel s2;
    s2.SetBounds(0, 0, 160, 140);
    TStringList rows;
    for (const char* r : {"Ch 1", "Ch 2", "Ext", "Off"}) rows.Add(r);
    s2.SetPTexte(&rows);
    // Three parts give four positions, 0 to 3, one for each of the four rows.
    s2.SetScalaPart(3);
    s2.SetPosition(2);
    s2.SetCaptEnable(true);
    s2.SetCaptBevel(bvRaised);
    s2.SetPresEnable(true);
    Save(s2.Render(), "selector270_160x140_caption_preset");
}
