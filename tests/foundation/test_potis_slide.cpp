// The slide potentiometer TPotiSlide (linear and decade scale) and the slide
// selector TSelectorSlide: range rules, the decade range, the knob row mapping
// and its background restore, mouse presses and drags with their events, the
// drag delay and the position list.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PotisTestSupport.h"

namespace {

using PotisTest::Save;
using PotisTest::TEvents;
using PotisTest::TProbe;

// Adds the slot geometry that the slide potentiometer and the slide selector have in common, so
// both run through the same helpers. The base depends on the template parameter, so its members
// are found only through this->.
template <class Base> class TSlideProbe : public TProbe<Base> {
public:
    using TProbe<Base>::TProbe;
    // Press and release on the same row, at the left edge of the slot. Only the row matters for
    // the value; the drag test shows that sideways moves change nothing.
    void PressAt(int Y) {
        this->Down(this->SlotLeft(), Y);
        this->Up(this->SlotLeft(), Y);
    }
    int Top() const { return this->SlotTop(); }
    // The row of the range's start: rows grow downwards, so the highest value sits at Top() and
    // the lowest here.
    int Bottom() const { return this->SlotTop() + this->SlotHeight(); }
    // The middle row of the knob's rectangle, the row that ValueRow() and PositionRow() are
    // compared with.
    int KnobRow() const { return (this->KnobRect().Top + this->KnobRect().Bottom) / 2; }
};
using TSlide = TSlideProbe<TPotiSlide>;
using TSelSlide = TSlideProbe<TSelectorSlide>;

}  // namespace

TEST(PotiSlide, Defaults) {
    TSlide p;
    EXPECT_EQ(p.Width(), 60);
    EXPECT_EQ(p.Height(), 300);
    EXPECT_EQ(p.Cursor(), crSizeNS);
    EXPECT_EQ(p.ScalaPart(), 5);
    EXPECT_EQ(p.Caption(), "Volt");
    EXPECT_FALSE(p.NonLinear());
    EXPECT_EQ(p.ValueEnd(), 10);
    EXPECT_GE(p.TimerId(), 0);
    TSelSlide s;
    EXPECT_EQ(s.Width(), 58);
    EXPECT_EQ(s.Height(), 98);
    EXPECT_EQ(s.Cursor(), crSizeNS);
    EXPECT_EQ(s.ScalaPart(), 3);
    EXPECT_EQ(s.Caption(), "Select");
    // A scale of 3 parts has 4 positions, 0 to 3, hence four texts.
    ASSERT_EQ(s.PosText()->Count(), 4);
    EXPECT_EQ(s.PosText()->Strings(2), "Ext 1");
}

// Each case works on a fresh control (0..10, value 0) that is never painted, so the expected
// values are what the setters alone leave behind.
TEST(PotiSlide, RangeRules) {
    struct Case {
        const char* What;
        std::function<void(TPotiSlide&)> Act;
        double Start, End, Value;
    };
    // A start not below the end becomes the end minus 1 (50 gives 9), an end not above the start
    // becomes the start plus 1. The decade scale has no zero, so start 0 turns into 0.001, and
    // ends snap down to a power of ten: 500 gives 100, 0.5 gives 0.1. A raised start leaves the
    // value behind, which is why 0 and 0.001 stand below their ranges here.
    const Case cases[] = {
        {"value above", [](TPotiSlide& p) { p.SetValue(20); }, 0, 10, 10},
        {"start above end", [](TPotiSlide& p) { p.SetValueStart(50); }, 9, 10, 0},
        {"start below -1000", [](TPotiSlide& p) { p.SetValueStart(-5000); }, -1000, 10, 0},
        {"end above 1000", [](TPotiSlide& p) { p.SetValueEnd(5000); }, 0, 1000, 0},
        {"end at start", [](TPotiSlide& p) { p.SetValueEnd(-2); }, 0, 1, 0},
        {"decade on", [](TPotiSlide& p) { p.SetNonLinear(true); }, 0.001, 10, 0.001},
        {"decade end 500", [](TPotiSlide& p) { p.SetNonLinear(true); p.SetValueEnd(500); }, 0.001, 100, 0.001},
        {"decade end 5000", [](TPotiSlide& p) { p.SetNonLinear(true); p.SetValueEnd(5000); }, 0.001, 1000, 0.001},
        {"decade start 0.5", [](TPotiSlide& p) { p.SetNonLinear(true); p.SetValueStart(0.5); }, 0.1, 10, 0.001},
        {"decade off keeps the range",
         [](TPotiSlide& p) { p.SetNonLinear(true); p.SetNonLinear(false); }, 0.001, 10, 0.001},
    };
    for (const Case& c : cases) {
        TSlide p;
        c.Act(p);
        EXPECT_DOUBLE_EQ(p.ValueStart(), c.Start) << c.What;
        EXPECT_DOUBLE_EQ(p.ValueEnd(), c.End) << c.What;
        EXPECT_DOUBLE_EQ(p.Value(), c.Value) << c.What;
    }
    TSlide p;
    p.SetScalaPart(25);
    EXPECT_EQ(p.ScalaPart(), 20);
}

// Raising the start above the value is settled in two steps: the setter leaves 2 below the new
// start 5, and the next paint lifts it to 5. Code that reads Value() between the two sees the old
// number.
TEST(PotiSlide, NewStartReachesTheValueAtTheNextPaintWithoutEvent) {
    TSlide p;
    TEvents ev;
    ev.Attach(p);
    p.SetValue(2);
    p.SetValueStart(5);
    EXPECT_EQ(p.Value(), 2);
    p.Render();
    EXPECT_EQ(p.Value(), 5);
    EXPECT_EQ(p.KnobRow(), p.Bottom());
    EXPECT_EQ(ev.Changing + ev.Changed, 0);
}

TEST(PotiSlide, LoadingBracketStoresRawValues) {
    TComponent root(nullptr);
    TPotiSlide* p;
    TSelectorSlide* s;
    {
        // While the bracket lives, the setters store what they get without applying the range
        // rules. The inner block ends it, and the pointers are declared outside so that the same
        // controls can be tested afterwards.
        TLoadingBracket bracket(&root);
        p = new TPotiSlide(&root);
        s = new TSelectorSlide(&root);
        p->SetValueEnd(5000);
        p->SetValue(2000);
        s->SetPosition(7);
        EXPECT_EQ(p->ValueEnd(), 5000);
        EXPECT_EQ(p->Value(), 2000);
        EXPECT_EQ(s->Position(), 7);
    }
    // The same calls now obey the limits. The end goes first, because the 1000 expected for the
    // value is the end just cut from 5000.
    p->SetValueEnd(5000);
    EXPECT_EQ(p->ValueEnd(), 1000);
    p->SetValue(2000);
    EXPECT_EQ(p->Value(), 1000);
    s->SetPosition(7);
    EXPECT_EQ(s->Position(), 7) << "still the raw value: the setter ignores 7";
    s->SetPosition(2);
    EXPECT_EQ(s->Position(), 2);
}

TEST(PotiSlide, KnobRowFollowsTheValue) {
    struct Case {
        double Start, End, Value;
        double Fraction;  // of the slot height above its bottom
    };
    const Case cases[] = {
        {0, 10, 0, 0}, {0, 10, 10, 1}, {0, 10, 2.5, 0.25}, {-10, 10, 0, 0.5},
        {0, 0.003, 0.0015, 0.5},  // spans below 0.005 map as well as any other
        {0, 0.001, 0.00075, 0.75},
    };
    for (const Case& c : cases) {
        TSlide p;
        p.SetValueEnd(c.End);
        p.SetValueStart(c.Start);
        // The slot's place is known only after a paint, so this has to come before SlotHeight()
        // and Bottom() are used. The value is set afterwards so that the setter itself moves the
        // knob.
        p.Render();
        p.SetValue(c.Value);
        // For 2.5 in 0..10 the fraction is 0.25: a slot 200 rows high would put the knob 50 rows
        // above the bottom.
        int expect = p.Bottom() - int(std::lround(c.Fraction * p.SlotHeight()));
        EXPECT_NEAR(p.KnobRow(), expect, 1) << c.Start << ".." << c.End << " at " << c.Value;
        EXPECT_EQ(p.KnobRow(), p.ValueRow(c.Value));
        int px, py;
        p.ScalePnt(0, int(std::lround(c.Value * 100)), px, py);
        // ScalePnt() gets the value in whole hundredths: 2.5 goes in as 250, but 0.0015 rounds to
        // 0 and would land on the start instead of the middle. Narrow ranges are therefore left
        // out.
        if (c.End - c.Start >= 1) {
            EXPECT_NEAR(py, p.KnobRow(), 1);
        }
    }
    TSlide d;
    d.SetNonLinear(true);  // 0.001 .. 10: four decades
    d.Render();
    // 0.1 lies two decades above 0.001, half of the four, so the knob stands in the middle.
    d.SetValue(0.1);
    EXPECT_NEAR(d.KnobRow(), d.Bottom() - d.SlotHeight() / 2, 1);
    d.SetValue(10);
    EXPECT_EQ(d.KnobRow(), d.Top());
}

// The setters move the knob directly on the screen, putting back what it covered. Shown() is that
// screen, Render() a full paint; whole images are compared, so a single leftover pixel fails.
TEST(PotiSlide, KnobMoveRestoresTheBackground) {
    TSlide p;
    p.SetCaptEnable(true);
    QImage start = p.Render();
    p.SetValue(7.3);
    QImage moved = p.Shown();
    EXPECT_NE(moved, start);
    p.SetValue(0);
    EXPECT_EQ(p.Shown(), start);
    p.SetValue(7.3);
    QImage full = p.Render();
    EXPECT_EQ(full, moved);

    TSelSlide s;
    QImage s0 = s.Render();
    s.SetPosition(3);
    s.SetPosition(1);
    // Taken before Render(), since the full paint would wipe out anything the two knob moves had
    // left behind.
    QImage stepped = s.Shown();
    EXPECT_EQ(s.Render(), stepped);
    s.SetPosition(0);
    EXPECT_EQ(s.Shown(), s0);
}

TEST(PotiSlide, MousePressesAndDrags) {
    TSlide p;
    p.Render();
    TEvents ev;
    ev.Attach(p);
    p.PressAt(p.Top());
    EXPECT_DOUBLE_EQ(p.Value(), 10);
    EXPECT_EQ(ev.Changing, 1);
    EXPECT_EQ(ev.Changed, 1);
    p.PressAt(p.Bottom() + 20);
    EXPECT_DOUBLE_EQ(p.Value(), 0);
    EXPECT_EQ(ev.Changing, 2);
    // Below the slot with the value already at the start: nothing changed, no events.
    p.PressAt(p.Bottom() + 20);
    EXPECT_EQ(ev.Changing, 2);
    EXPECT_EQ(ev.Changed, 2);

    // One button hold from here to the release below: however many moves change the value, they
    // count as a single Changed.
    p.Down(p.SlotLeft(), p.Bottom() - p.SlotHeight() / 2);
    EXPECT_NEAR(p.Value(), 5, 0.05);
    for (int y = p.Bottom() - p.SlotHeight() / 2; y >= p.Top() - 30; y -= 10) p.Move(p.SlotLeft(), y);
    EXPECT_DOUBLE_EQ(p.Value(), 10) << "dragging above the slot keeps the end";
    int changing = ev.Changing;
    p.Move(p.SlotLeft() + 40, p.Top() - 30);
    p.Move(p.SlotLeft() - 20, p.Top() - 30);
    EXPECT_EQ(ev.Changing, changing) << "sideways moves change nothing";
    p.Move(p.SlotLeft(), p.Bottom() + 50);
    EXPECT_DOUBLE_EQ(p.Value(), 0);
    // Without the shift key this row would give 2.5.
    p.Move(p.SlotLeft(), p.Bottom() - p.SlotHeight() / 4, MK_LBUTTON | MK_SHIFT);
    EXPECT_DOUBLE_EQ(p.Value(), 0) << "shift held: ignored";
    p.Up(p.SlotLeft(), p.Bottom() + 50);
    EXPECT_EQ(ev.Changed, 3);

    TSlide d;
    d.SetNonLinear(true);
    d.Render();
    d.PressAt(d.Bottom() - d.SlotHeight() / 2);
    // Compared as a logarithm because the scale is even in decades: 0.02 of a decade allows about
    // 0.095 to 0.105.
    EXPECT_NEAR(std::log10(d.Value()), -1, 0.02) << "the middle of four decades";
}

TEST(PotiSlide, DragDelayAndPreset) {
    TSlide p;
    p.SetDragDelay(1);
    p.SetPresEnable(true);
    p.Render();
    TEvents ev;
    ev.Attach(p);
    // With a drag delay the press only sets the target; the value moves on the timer's ticks, by
    // about 10 / 15 = 0.67 each, and every step fires Changing.
    p.Down(p.SlotLeft(), p.Top());
    EXPECT_EQ(p.Value(), 0);
    int ticks = 0;
    // The limit of 100 ticks ends the loop even if the value never arrives.
    while (p.Value() < 10 && ticks < 100) {
        VandorTick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 15, 1) << "the whole range in 15 steps of DragDelay 1";
    EXPECT_EQ(ev.Changing, ticks);
    EXPECT_EQ(p.Value(), 10) << "never beyond the mouse";
    p.Up(p.SlotLeft(), p.Top());
    EXPECT_EQ(ev.Changed, 1);

    TRect r = p.PresetRect();
    p.Down((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // A tick while the preset button is held: the press must not start the value moving towards
    // the mouse.
    VandorTick();
    p.Up((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(ev.Preset, 1);
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(ev.Changed, 1);
}

TEST(SelectorSlide, PressesSelectPositionsAndFireOnlyForChanges) {
    TSelSlide s;
    s.Render();
    TEvents ev;
    ev.Attach(s);
    s.PressAt(s.Top());
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(ev.Changing, 1);
    EXPECT_EQ(ev.Changed, 1);
    s.PressAt(s.Top());
    EXPECT_EQ(ev.Changing, 1) << "the same row again changes nothing";
    s.PressAt(s.Top() - 40);  // above the slot: no such position
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(ev.Changing, 1);
    EXPECT_EQ(ev.Changed, 1);
    // Set by the program, so no event is counted. The mouse row is still the one of the last
    // press, yet the next press there has to select 3 again.
    s.SetPosition(0);
    s.PressAt(s.Top());
    EXPECT_EQ(s.Position(), 3) << "a press where the mouse last was selects again";
    EXPECT_EQ(ev.Changing, 2);

    // A drag steps through the positions; moves along one row are skipped.
    s.Down(s.SlotLeft(), s.Bottom());
    EXPECT_EQ(s.Position(), 0);
    // Moves one pixel at a time so that no position is jumped over; larger steps could skip one
    // and lower the Changing count.
    for (int y = s.Bottom(); y >= s.Top(); --y) s.Move(s.SlotLeft(), y);
    s.Up(s.SlotLeft(), s.Top());
    EXPECT_EQ(s.Position(), 3);
    // Two from before, one for the press (3 to 0) and three for the steps to 1, 2 and 3. Changed
    // stands at 3: two presses and this drag.
    EXPECT_EQ(ev.Changing, 6);
    EXPECT_EQ(ev.Changed, 3);
    for (int p = 0; p <= 3; ++p) {
        s.SetPosition(p);
        EXPECT_EQ(s.KnobRow(), s.PositionRow(p));
    }
}

TEST(SelectorSlide, PositionList) {
    TSelSlide s;
    TStringList rows;
    // Each row holds a text, a whole number or colour, and a decimal number, split by bars. The
    // middle column takes decimal, $ hexadecimal and colour names; SetPosColor(), SetPosLong() and
    // SetPosFloat() select the row whose column matches.
    for (const char* r : {"Ch 1  | 23 | 0.06", "Ch 2  | clRed | 27.9", "Ext 1 | $ff00 | 3e-3", "Ext 2 | $ff00FF | -0.1",
                          "Spare | 23 | 8"})
        rows.Add(r);
    s.SetPTexte(&rows);
    EXPECT_EQ(s.Posinteger(), 23);
    EXPECT_DOUBLE_EQ(s.PosFloat(), 0.06);
    s.SetPosColor(0xff00);
    EXPECT_EQ(s.Position(), 2);
    EXPECT_EQ(s.PosString(), "Ext 1");
    EXPECT_DOUBLE_EQ(s.PosFloat(), 3e-3);
    s.SetPosFloat(8);
    EXPECT_EQ(s.Position(), 2) << "row 4 lies beyond the 3 parts of the scale";
    s.SetPosLong(23);
    EXPECT_EQ(s.Position(), 0);
    // With 4 parts row 4 comes into reach, so the same search for 8 now succeeds. Cutting the
    // scale to 2 parts then pulls position 4 back to 2.
    s.SetScalaPart(4);
    s.SetPosFloat(8);
    EXPECT_EQ(s.Position(), 4);
    s.SetScalaPart(2);
    EXPECT_EQ(s.Position(), 2);
    // Six parts allow position 6 although the list ends at row 4. The text of such a position is
    // empty, while asking for its colour throws.
    s.SetScalaPart(6);
    s.SetPosition(6);
    EXPECT_EQ(s.PosString(), "");
    EXPECT_THROW(s.PosColor(), EStringListError);
    s.Render();
    s.PosText()->Add("Spare 2");
    EXPECT_TRUE(s.SurfaceDirty()) << "an edit of the list repaints the switch";
}

// Ranges and sizes the layout cannot serve: a decade range whose ends snapped
// to the same power of ten, a slot of no height, a rotary face of no size.
// Nothing divides by zero, and the mouse changes nothing it cannot map.
TEST(PotiSlide, DegenerateRangesAndSizes) {
    TSlide d;
    d.SetValueStart(1);
    d.SetNonLinear(true);
    d.SetValueEnd(5);  // snaps to 1, the start
    EXPECT_EQ(d.ValueStart(), 1);
    EXPECT_EQ(d.ValueEnd(), 1);
    d.PressAt(d.Top());  // before the paint: the slot is still unknown
    // The value is still the 0.001 that switching to decades gave it, below the start of 1,
    // because no paint has lifted it yet.
    EXPECT_EQ(d.Value(), 0.001);
    d.Render();
    EXPECT_EQ(d.ValueEnd(), 100) << "the paint makes an empty decade range two decades wide";
    EXPECT_EQ(d.KnobRow(), d.Bottom());
    d.SetValueEnd(5);  // empty again until the next paint
    // The paint above raised the value to the start, 1. With both ends at 1 the row cannot be
    // turned into a value, so the press leaves it there.
    d.PressAt(d.Top());
    EXPECT_EQ(d.Value(), 1);

    TSlide flat;
    flat.SetBounds(0, 0, 40, 30);
    // Caption and preset button take their share of the 30 rows, leaving the slot a height of zero
    // or less.
    flat.SetCaptEnable(true);
    flat.SetPresEnable(true);
    flat.Render();
    EXPECT_LE(flat.SlotHeight(), 0);
    TEvents ev;
    ev.Attach(flat);
    flat.PressAt(5);
    flat.SetValue(4);
    EXPECT_EQ(ev.Changing + ev.Changed, 0);

    // From here on there is nothing to compare: the calls pass by returning without a crash or an
    // exception.
    TSelSlide sflat;
    sflat.SetBounds(0, 0, 30, 20);
    sflat.Render();
    sflat.PressAt(3);
    sflat.SetPosition(2);

    TProbe<TPoti270> dot;
    dot.SetBounds(0, 0, 8, 8);
    dot.Render();
    dot.SetValue(5);
    dot.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(4, 1));
    dot.Perform(WM_LBUTTONUP, 0, PointToLParam(4, 1));
    TProbe<TSelector270> none;
    none.SetBounds(0, 0, 0, 0);
    none.Render();
    none.SetPosition(3);
}

// Saves pictures for looking at and checks nothing itself. The settings are made before the first
// paint, so each image is one full paint.
TEST(PotiSlide, Pictures) {
    TSlide p1;
    p1.SetValue(6);
    Save(p1.Render(), "potislide_60x300");
    TSlide p2;
    p2.SetBounds(0, 0, 90, 360);
    p2.SetNonLinear(true);
    p2.SetScalaPart(10);
    p2.SetValue(0.5);
    p2.SetCaptEnable(true);
    p2.SetCaptBevel(bvRaised);
    p2.SetPresEnable(true);
    Save(p2.Render(), "potislide_90x360_decade_caption_preset");
    TSlide p3;
    p3.SetBounds(0, 0, 70, 200);
    p3.SetValueEnd(3);
    p3.SetValue(1.2);
    Save(p3.Render(), "potislide_70x200_0to3");

    TSelSlide s1;
    s1.SetPosition(2);
    Save(s1.Render(), "selectorslide_58x98");
    TSelSlide s2;
    s2.SetBounds(0, 0, 90, 180);
    // Five parts make six positions, 0 to 5, one for each of the six rows below.
    s2.SetScalaPart(5);
    TStringList rows;
    for (const char* r : {"Com1", "Com2", "Com3", "Com4", "Lpt 1", "Lpt 2"}) rows.Add(r);
    s2.SetPTexte(&rows);
    s2.SetPosition(4);
    s2.SetCaptEnable(true);
    s2.SetCaptBevel(bvLowered);
    s2.SetCaption("Ausg");
    s2.SetPresEnable(true);
    Save(s2.Render(), "selectorslide_90x180_caption_preset");
}
