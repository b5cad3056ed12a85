// Panel meters, model and behaviour: defaults, setter clamps and the limits
// and zones they reset, raw values in the loading bracket, the decade scale,
// the damping sequence with the limit events, the peak pointer, LEDs, the
// flashing label boxes, the upright meter's read-out and LED column, and the
// degenerate sizes and ranges.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Instrect.h"
#include "InstrumentTestSupport.h"
#include "TestSupport.h"
#include "Windows.h"

using namespace InstrumentTest;

namespace {

using TH = TProbe<TMeterPanelH>;
using TV = TProbe<TMeterPanelV>;

class Panel : public FreshTimerService {};



}  // namespace

TEST_F(Panel, Defaults) {
    const int before = TimerEntryCount();
    {
        TH h;
        EXPECT_EQ(h.Width(), 250);
        EXPECT_EQ(h.Height(), 73);
        EXPECT_EQ(h.ValueEnd(), 50);
        EXPECT_EQ(h.UpperLimit(), 45);
        EXPECT_EQ(h.LowerLimit(), 0);
        EXPECT_EQ(h.ScalaPart(), 5);
        EXPECT_EQ(h.ScalaPsub(), -1);
        EXPECT_EQ(h.Caption(), "Panel Meter");
        EXPECT_EQ(h.ColBack(), clBlack);
        EXPECT_EQ(h.Font()->Color(), clLime);
        EXPECT_EQ(h.FontCapt()->Color(), clWhite);
        EXPECT_EQ(h.FontCapt()->Name(), "Arial");
        EXPECT_EQ(h.Shape(), smtRoundrect);
        EXPECT_EQ(h.ColLed2(), clLime);
        EXPECT_TRUE(h.LedEnable());
        EXPECT_TRUE(TimerActive(h.BlinkTimerId()));
        EXPECT_FALSE(TimerActive(h.DampTimerId()));
        TV v;
        EXPECT_EQ(v.Width(), 80);
        EXPECT_EQ(v.Height(), 360);
        EXPECT_EQ(v.MeterStyle(), LedBar);
        EXPECT_EQ(v.LedZahl(), 20);
        EXPECT_EQ(v.ValueMin(), 10);
        EXPECT_EQ(v.ValueMid(), 40);
        EXPECT_EQ(v.ColAnd(), TColor(0x02606060));
        EXPECT_EQ(v.ColBack(), clNavy);
        EXPECT_EQ(v.Font()->Color(), clYellow);
        EXPECT_EQ(v.ColDisplay(), clAqua);
        EXPECT_EQ(v.Caption(), "Amp");
        EXPECT_EQ(v.TextName(), "STROM");
        EXPECT_TRUE(v.DispEnable());
        EXPECT_EQ(TimerEntryCount(), before + 4);
        v.Render();
        EXPECT_EQ(v.ReadoutText(), "0.000");
        v.SetValue(25);
        EXPECT_EQ(v.ReadoutText(), "25.00");
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

// The scale's labels: 0, 10 .. 50 on the default scale; a span below 3 gives
// two decimals with one trailing zero cut, and 0 none.
TEST_F(Panel, ScaleLabelsAndBoxes) {
    TH m;
    m.Render();
    const TRect s = m.ScaleRect();
    EXPECT_EQ(m.PositionOf(0), s.Left);
    EXPECT_EQ(m.PositionOf(50), s.Right);
    EXPECT_EQ(m.PositionOf(25), s.Left + s.Width() / 2);
    // The boxes sit over the first and the last label.
    EXPECT_LT(m.UnderBox().Left, s.Left);
    EXPECT_GT(m.OverBox().Right, s.Right);
    EXPECT_EQ(m.UnderBox().Top, m.OverBox().Top);
    TV v;
    v.Render();
    const TRect vs = v.ScaleRect();
    EXPECT_EQ(v.PositionOf(50), vs.Top);
    EXPECT_EQ(v.PositionOf(0), vs.Bottom);
    EXPECT_LT(v.OverBox().Top, v.UnderBox().Top);
}

TEST_F(Panel, RangeAndLimitClampsOfTheHorizontalMeter) {
    TH m;
    m.SetValue(30);
    m.SetValueStart(60);
    EXPECT_EQ(m.ValueStart(), 49);
    EXPECT_DOUBLE_EQ(m.LowerLimit(), 49.2);
    EXPECT_EQ(m.Value(), 30);  // the value is left alone
    m.SetValueStart(-5000);
    EXPECT_EQ(m.ValueStart(), -1000);
    m.SetValueStart(0);
    m.SetValueEnd(2000);
    EXPECT_EQ(m.ValueEnd(), 1000);
    EXPECT_DOUBLE_EQ(m.UpperLimit(), 800);
    m.SetValueEnd(-3);
    EXPECT_EQ(m.ValueEnd(), 1);
    m.SetValueEnd(50);
    m.SetUpperLim(-5);
    EXPECT_EQ(m.UpperLimit(), 50);
    m.SetUpperLim(30);
    EXPECT_EQ(m.UpperLimit(), 30);
    m.SetLowerLim(70);
    EXPECT_EQ(m.LowerLimit(), 0);
    m.SetLowerLim(50);  // at the end: the start
    EXPECT_EQ(m.LowerLimit(), 0);
    m.SetLowerLim(12);
    EXPECT_EQ(m.LowerLimit(), 12);
    // NaN is ignored.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m.SetValueStart(nan);
    m.SetValueEnd(nan);
    m.SetUpperLim(nan);
    EXPECT_EQ(m.ValueStart(), 0);
    EXPECT_EQ(m.ValueEnd(), 50);
    EXPECT_EQ(m.UpperLimit(), 30);
    // Integer clamps.
    m.SetScalaPart(0);
    EXPECT_EQ(m.ScalaPart(), 1);
    m.SetScalaPart(25);
    EXPECT_EQ(m.ScalaPart(), 20);
    m.SetScalaPsub(-4);
    EXPECT_EQ(m.ScalaPsub(), -1);
    m.SetScalaPsub(99);
    EXPECT_EQ(m.ScalaPsub(), 20);
    // Caption cut to 32 characters.
    m.SetCaption(std::string(40, 'x'));
    EXPECT_EQ(m.Caption(), std::string(32, 'x'));
}

TEST_F(Panel, RangeAndZoneClampsOfTheVerticalMeter) {
    TV m;
    m.SetValueStart(-20000);
    EXPECT_EQ(m.ValueStart(), -9999);
    m.SetValueEnd(12000);
    EXPECT_EQ(m.ValueEnd(), 9999);
    EXPECT_TRUE(m.Wide());
    m.Render();
    m.SetValue(1234.5);
    EXPECT_EQ(m.ReadoutText(), "1234.5");  // five cells, precision 5

    TV v;
    v.SetValueEnd(100);
    EXPECT_EQ(v.ValueMin(), 20);
    EXPECT_EQ(v.ValueMid(), 80);
    EXPECT_EQ(v.UpperLimit(), 80);
    EXPECT_EQ(v.LowerLimit(), 0);
    v.SetValueStart(10);
    EXPECT_EQ(v.ValueMin(), 28);
    EXPECT_EQ(v.ValueMid(), 82);
    EXPECT_EQ(v.LowerLimit(), 28);
    TV z;
    z.SetValMin(45);
    EXPECT_EQ(z.ValueMin(), 40);
    z.SetValMin(10);
    z.SetValMid(5);
    EXPECT_EQ(z.ValueMid(), 10);
    z.SetValMid(70);
    EXPECT_EQ(z.ValueMid(), 50);
}

TEST_F(Panel, LedCountFollowsTheHeightAndTheStyle) {
    TV m;
    m.SetLedZahl(50);
    EXPECT_EQ(m.LedZahl(), 36);
    m.SetLedZahl(1);
    EXPECT_EQ(m.LedZahl(), 2);
    m.SetMeterStyle(BarGraph);
    m.SetLedZahl(10);
    EXPECT_EQ(m.LedZahl(), 2);  // dropped in another style
    // A low control has Height div 10 segments, none below 10 pixels; the
    // column is drawn without a fault either way.
    for (int h : {15, 8}) {
        TV s;
        s.SetBounds(0, 0, 80, h);
        s.SetLedZahl(5);
        EXPECT_EQ(s.LedZahl(), h / 10) << h;
        s.Render();
        s.SetValue(30);
        EXPECT_EQ(s.LedZahl(), h / 10) << h;
    }
    // The paint lowers a stored count to what the height allows.
    TV p;
    p.SetBounds(0, 0, 80, 100);
    p.Render();
    EXPECT_EQ(p.LedZahl(), 10);
}

// The loading bracket stores ends, limits and zones raw; the first paint of a
// stored decade scale puts it right, and a stored zero span never divides by zero.
TEST_F(Panel, RawValuesInTheLoadingBracket) {
    TComponent root(nullptr);
    TH* h;
    TV* v;
    TH* d;
    {
        TLoadingBracket bracket(&root);
        h = new TH(&root);
        h->SetValueStart(70);
        h->SetValueEnd(70);
        h->SetUpperLim(-10);
        h->SetLowerLim(90);
        h->SetScalaPart(40);  // clamped also while reading
        v = new TV(&root);
        v->SetValueStart(-20000);
        v->SetValueEnd(5);
        v->SetValMin(30);
        v->SetValMid(-5);
        d = new TH(&root);
        d->SetNonLinear(true);
        d->SetValueStart(5);
        d->SetValueEnd(5);
        EXPECT_EQ(d->ValueStart(), 5);
        bracket.End();
    }
    EXPECT_EQ(h->ValueStart(), 70);
    EXPECT_EQ(h->ValueEnd(), 70);
    EXPECT_EQ(h->UpperLimit(), -10);
    EXPECT_EQ(h->LowerLimit(), 90);
    EXPECT_EQ(h->ScalaPart(), 20);
    EXPECT_EQ(v->ValueStart(), -20000);
    EXPECT_EQ(v->ValueMin(), 30);
    EXPECT_EQ(v->ValueMid(), -5);
    h->Render();
    h->SetValue(80);
    EXPECT_TRUE(h->OverRange());
    h->SetValue(70);
    EXPECT_EQ(h->PointerTip().X, h->ScaleRect().Left);
    v->Render();
    v->SetValue(3);
    d->Render();
    EXPECT_EQ(d->ValueStart(), 1);
    EXPECT_EQ(d->ValueEnd(), 100);
}

TEST_F(Panel, DecadeScale) {
    TH m;
    m.Render();
    m.SetNonLinear(true);
    EXPECT_EQ(m.ValueStart(), 0.001);
    EXPECT_EQ(m.ValueEnd(), 10);
    EXPECT_NEAR(m.UpperLimit(), 8.0002, 1e-12);
    EXPECT_EQ(m.LowerLimit(), 0);
    EXPECT_EQ(m.Value(), 0.001);
    // Five decades: the positions of 10^-3 .. 10^1 divide the scale in four.
    const TRect s = m.ScaleRect();
    EXPECT_EQ(m.PositionOf(0.001), s.Left);
    EXPECT_NEAR(m.PositionOf(10), s.Right, 1);
    EXPECT_NEAR(m.PositionOf(0.1), s.Left + s.Width() / 2, 1);
    // An end inside the start's decade keeps one decade.
    m.SetValueStart(3);
    EXPECT_EQ(m.ValueStart(), 1);
    m.SetValueEnd(8);
    EXPECT_EQ(m.ValueEnd(), 10);
    // Values at or below 0 lie under the scale.
    m.SetValue(-1);
    EXPECT_TRUE(m.UnderRange());
    EXPECT_EQ(m.PointerTip().X, s.Left);

    TV v;
    v.SetNonLinear(true);
    EXPECT_EQ(v.ValueStart(), 0.001);
    EXPECT_EQ(v.ValueEnd(), 10);
    EXPECT_NEAR(v.ValueMin(), 2.0008, 1e-12);
    EXPECT_NEAR(v.ValueMid(), 8.0002, 1e-12);
    EXPECT_NEAR(v.UpperLimit(), 8.0002, 1e-12);
    EXPECT_EQ(v.Value(), 0.001);
    v.Render();
    EXPECT_EQ(v.PositionOf(10), v.ScaleRect().Top);
    EXPECT_EQ(v.PositionOf(0.001), v.ScaleRect().Bottom);
    // The upright meter's linear range reaches 9999, the decade scale 1000.
    v.SetValueEnd(9999);
    EXPECT_EQ(v.ValueEnd(), 1000);
}

// Damping 5, a jump from 0 to 50: OnUpperLim fires on the tick in which the
// damped value passes 45, not when Value is set.
TEST_F(Panel, DampingSequenceAndUpperLimit) {
    for (int kind = 0; kind < 2; ++kind) {
        TH h;
        TV v;
        TPanelMeter& m = kind == 0 ? static_cast<TPanelMeter&>(h) : v;
        if (kind == 0)
            h.Render();
        else
            v.Render();
        std::vector<double> firedAt;
        m.OnUpperLim = [&](TObject* S) {
            EXPECT_EQ(S, &m);
            firedAt.push_back(m.ShownValue());
        };
        m.SetDamping(5);
        EXPECT_TRUE(TimerActive(m.DampTimerId()));
        m.SetValue(50);
        double expect = 50.0 / 6;
        EXPECT_DOUBLE_EQ(m.ShownValue(), expect);
        int tickFired = -1;
        for (int t = 1; t <= 40; ++t) {
            VandorTick();
            expect = (5 * expect + 50) / 6;
            EXPECT_DOUBLE_EQ(m.ShownValue(), expect) << t;
            if (!firedAt.empty() && tickFired < 0) tickFired = t;
        }
        ASSERT_EQ(firedAt.size(), 1u) << kind;
        // 50 - 50 * (5/6)^(t+1) > 45 first for t = 12.
        EXPECT_EQ(tickFired, 12) << kind;
        EXPECT_GT(firedAt[0], 45);
        m.SetDamping(0);
        EXPECT_FALSE(TimerActive(m.DampTimerId()));
    }
}

TEST_F(Panel, LimitEventsFireOncePerCrossing) {
    struct Case {
        std::vector<double> values;
        int upper, lower;
    } cases[] = {
        {{60}, 1, 0},
        {{60, 70, 20, 60}, 2, 0},
        {{45, 50}, 0, 0},  // a step that starts on the limit fires nothing
        {{20, 5}, 0, 1},   // LowerLimit 10
        {{20, 10, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            TH h;
            TV v;
            TPanelMeter& m = kind == 0 ? static_cast<TPanelMeter&>(h) : v;
            if (kind == 0)
                h.Render();
            else
                v.Render();
            m.SetLowerLim(10);
            int up = 0, low = 0;
            m.OnUpperLim = [&](TObject*) { ++up; };
            m.OnLowerLim = [&](TObject*) { ++low; };
            for (double x : c.values) m.SetValue(x);
            m.DrawValue(true);  // a full redraw of the same value fires nothing
            EXPECT_EQ(up, c.upper) << c.values.size() << " kind " << kind;
            EXPECT_EQ(low, c.lower) << c.values.size() << " kind " << kind;
        }
    }
}

// A limit handler may free the meter; the step ends there.
TEST_F(Panel, LimitHandlerMayFreeTheMeter) {
    TV* m = new TV;
    m->Render();
    bool fired = false;
    m->OnUpperLim = [&](TObject*) {
        fired = true;
        delete m;
    };
    m->SetValue(60);
    EXPECT_TRUE(fired);
    VandorTick();
}

TEST_F(Panel, PeakPointer) {
    TH m;
    m.Render();
    m.SetPeakMode(ppPeak);
    m.SetValue(40);
    m.SetValue(10);
    EXPECT_EQ(m.PeakValue(), 40);
    EXPECT_EQ(m.PeakTip().X, m.PositionOf(40));
    // ResetPeakPtr goes back to the start, and its redraw raises the peak at
    // once to the shown value.
    m.ResetPeakPtr();
    EXPECT_EQ(m.PeakValue(), 10);
    EXPECT_EQ(m.PeakTip().X, m.PositionOf(10));
    // The peak is clamped to the scale.
    m.SetValue(80);
    EXPECT_EQ(m.PeakValue(), 50);
    // ppDrag with DampPeak 0 follows the shown value exactly; with DampPeak 3
    // it falls back by a quarter of the distance per step.
    m.SetPeakMode(ppDrag);
    m.SetValue(30);
    EXPECT_EQ(m.PeakValue(), 30);
    m.SetValue(20);
    EXPECT_EQ(m.PeakValue(), 20);
    m.SetDampPeak(3);
    m.SetValue(40);
    m.SetValue(20);
    EXPECT_DOUBLE_EQ(m.PeakValue(), 35);
    VandorTick();  // DampPeak keeps the timer running
    EXPECT_DOUBLE_EQ(m.PeakValue(), 31.25);
    // DampPeak 0 leaves the timer running; Damping 0 stops it.
    m.SetDampPeak(0);
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetDamping(3);
    m.SetDamping(0);
    EXPECT_FALSE(TimerActive(m.DampTimerId()));
    // Without a peak mode the peak stays where it was.
    m.SetPeakMode(ppNone);
    const double kept = m.PeakValue();
    m.SetValue(48);
    EXPECT_EQ(m.PeakValue(), kept);
}

// LedBar with ppPeak: after 46 then 6 the segment that holds 46 stays lit,
// and no peak triangle is drawn (values off the segment edges).
TEST_F(Panel, LedColumnHoldsThePeak) {
    TV m;
    m.SetPeakMode(ppPeak);
    m.Render();
    m.SetValue(46);
    m.SetValue(6);
    int lit = 0, litAt = 0;
    for (int i = 1; i <= m.LedZahl(); ++i) {
        const auto s = m.Segment(i);
        if (s.Lit) {
            ++lit;
            litAt = i;
        }
    }
    EXPECT_EQ(lit, 4);  // three under 6, one at 46
    EXPECT_EQ(litAt, 19);
    const auto s = m.Segment(19);
    EXPECT_EQ(At(m.Shown(), TPoint((m.BarRect().Left + m.BarRect().Right) / 2, (s.Top + s.Bottom) / 2)), clRed);
    const TPoint peak = m.PeakTip();
    EXPECT_EQ(At(m.Shown(), TPoint(peak.X + 2, peak.Y)), clNavy);
}

TEST_F(Panel, Leds) {
    TH m;
    m.Render();
    m.SetLedEnable(false);
    m.SetLedOn1(true);
    EXPECT_FALSE(m.LedOn1());  // dropped
    m.SetLedEnable(true);
    EXPECT_FALSE(m.LedLit1());
    const TPoint c1 = m.LedCentre(1);
    EXPECT_EQ(At(m.Shown(), c1), 0x000060);
    m.SetLedOn1(true);
    EXPECT_EQ(At(m.Shown(), c1), clRed);
    m.SetColLed1(clBlue);
    EXPECT_TRUE(m.LedOn1());
    EXPECT_EQ(At(m.Shown(), c1), clBlue);
    // A system colour darkens by its RGB value.
    m.SetColLed1(clBtnFace);
    m.SetLedOn1(false);
    EXPECT_EQ(At(m.Shown(), c1), 0x404040);
    // A blinking LED whose LedOn is set is lit while BlinkHigh is False.
    m.SetColLed1(clRed);
    m.SetLedOn1(true);
    m.SetLedBlink1(true);
    m.SetLedBlink2(true);
    const TPoint c2 = m.LedCentre(2);
    int changes = 0;
    bool last = m.LedLit1();
    for (int t = 0; t < 30; ++t) {
        VandorTick();
        if (t < 6) continue;
        EXPECT_EQ(m.LedLit1(), !BlinkHigh) << t;
        EXPECT_EQ(m.LedLit2(), BlinkHigh) << t;
        EXPECT_EQ(At(m.Shown(), c1), m.LedLit1() ? clRed : 0x000060) << t;
        EXPECT_EQ(At(m.Shown(), c2), m.LedLit2() ? clLime : 0x006000) << t;
        changes += m.LedLit1() != last;
        last = m.LedLit1();
    }
    EXPECT_GE(changes, 3);
}

// Value 60: the pointer rests at the mark of 50 and the box of the label 50
// flashes (white on a black face, ColPointer on any other); back inside, the
// flashing stops and no box stays behind, also when the value comes back
// exactly to the end (the pointer does not move).
TEST_F(Panel, OverRangeBoxFlashesAndStopsCleanly) {
    for (TColor back : {clBlack, clNavy}) {
        for (double backTo : {20.0, 50.0}) {
            for (bool shown : {true, false}) {
                TH m;
                m.SetColBack(back);
                const QImage plain = m.Render();
                m.SetValue(60);
                EXPECT_TRUE(m.OverRange());
                EXPECT_EQ(m.PointerTip().X, m.PositionOf(50));
                const TRect box = m.OverBox();
                const TPoint inside(box.Left + 1, box.Top + 1);
                const TColor bg = At(plain, inside);
                EXPECT_EQ(At(m.Shown(), inside), (bg ^ (back == clBlack ? clWhite : clRed)) & 0xFFFFFF);
                int flips = 0;
                bool was = true;
                for (int t = 0; t < 28; ++t) {
                    VandorTick();
                    const bool now = At(m.Shown(), inside) != bg;
                    flips += now != was;
                    was = now;
                }
                EXPECT_GE(flips, 3);
                for (int t = 0; t < 14 && (At(m.Shown(), inside) != bg) != shown; ++t) VandorTick();
                ASSERT_EQ(At(m.Shown(), inside) != bg, shown);
                m.SetValue(backTo);
                EXPECT_FALSE(m.OverRange());
                for (int t = 0; t < 28; ++t) {
                    VandorTick();
                    EXPECT_EQ(At(m.Shown(), inside), bg) << back << " " << backTo << " " << shown << " " << t;
                }
            }
        }
    }
}

TEST_F(Panel, UnderRangeOfTheVerticalMeter) {
    TV m;
    const QImage plain = m.Render();
    m.SetValue(-10);
    EXPECT_TRUE(m.UnderRange());
    EXPECT_EQ(m.PointerTip().Y, m.PositionOf(0));
    const TRect box = m.UnderBox();
    const TPoint inside(box.Left + 1, box.Top + 1);
    EXPECT_NE(At(m.Shown(), inside), At(plain, inside));
    // Over the top: pointer and column stop at the top, the read-out shows the value.
    m.SetValue(150);
    EXPECT_TRUE(m.OverRange());
    EXPECT_EQ(m.PointerTip().Y, m.ScaleRect().Top);
    EXPECT_EQ(m.ReadoutText(), "150.0");
    for (int i = 1; i <= m.LedZahl(); ++i) EXPECT_TRUE(m.Segment(i).Lit) << i;
}

TEST_F(Panel, ReadoutTexts) {
    const std::string over4(4, '\x7f'), over5(5, '\x7f');
    struct Case {
        double end;
        bool fix;
        double v;
        std::string text;
    } cases[] = {
        {50, false, 0, "0.000"},     {50, false, 5, "5.000"},      {50, false, 25, "25.00"},
        {50, false, 150, "150.0"},   {50, false, 1234, "1234"},    {50, false, -5, "-5.000"},
        {5, true, 4.2, "4.200"},     {5, true, 42, "42.000"},      // three decimals whatever the value
        {50, true, 5, " 5.00"},      {50, true, 42, "42.00"},      {50, true, 420, "420.0"},
        {50, false, 12345, over4},   {50, false, -1234, over4},    {50, false, 9999.7, over4},
        {9999, false, 5, " 5.000"},   {9999, false, 50, "50.000"},  {9999, false, 500, "500.00"},
        {9999, true, 5, "  5.00"},   {9999, false, 99999, "99999"}, {9999, false, 123456, over5},
    };
    for (const Case& c : cases) {
        TV m;
        m.SetValueEnd(c.end);
        m.SetDispFixPnt(c.fix);
        m.Render();
        m.SetValue(c.v);
        EXPECT_EQ(m.ReadoutText(), c.text) << c.end << " " << c.fix << " " << c.v;
    }
    // A value that is no number shows the overflow pattern, and the filter
    // starts again from the next value.
    TV m;
    m.Render();
    m.SetDamping(3);
    m.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(m.ReadoutText(), over4);
    m.SetValue(20);
    EXPECT_EQ(m.ShownValue(), 20);
}

TEST_F(Panel, EmptyTextsLeaveTheirAreasBlank) {
    TV m;
    m.SetCaption("");
    m.SetTextName("");
    m.Render();
    m.SetValue(25);  // the pointer away from the text areas
    const QImage img = m.Shown();
    for (const TRect& r : {m.CaptRect(), m.NameRect()})
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) ASSERT_EQ(At(img, TPoint(x, y)), clNavy) << x << "," << y;
    // The rest is drawn in full: read-out and column.
    EXPECT_EQ(m.ReadoutText(), "25.00");
    EXPECT_EQ(m.Segment(1).Color, clYellow);
    TH h;
    h.SetCaption("");
    h.Render();
    EXPECT_TRUE(h.Painted());
}

TEST_F(Panel, SettersBeforeTheFirstPaintOnlyStore) {
    TH m;
    int repaints = 0;
    m.OnRepaint = [&](TObject*) { ++repaints; };
    m.SetValue(30);
    m.SetColPointer(clBlue);
    m.SetLedOn1(true);
    m.SetValueStart(10);
    m.ResetPeakPtr();
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(m.ShownValue(), 0);
    m.Render();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(m.ShownValue(), 30);
    // After the first paint the face setters repaint at once.
    m.SetScalaPart(10);
    EXPECT_EQ(repaints, 2);
    m.SetColPeakPtr(clAqua);
    EXPECT_EQ(repaints, 3);
    m.SetCaption(m.Caption());  // also when unchanged
    EXPECT_EQ(repaints, 4);
}

TEST_F(Panel, WmUserTakesADrawingStep) {
    TV m;
    m.Render();
    m.SetDamping(1);
    m.SetValue(40);
    EXPECT_EQ(m.ShownValue(), 20);
    SendMessage(m.Handle(), WM_USER, 0, 0);
    EXPECT_EQ(m.ShownValue(), 30);
    EXPECT_EQ(m.PointerTip().Y, m.PositionOf(30));
}

// Degenerate sizes and ranges draw without a fault.
TEST_F(Panel, DegenerateSizesAndRanges) {
    for (int w : {0, 1, 5, 30}) {
        TH h;
        h.SetBounds(0, 0, w, w / 2);
        h.Render();
        h.SetValue(20);
        h.SetPeakMode(ppPeak);
        h.SetValue(40);
        TV v;
        v.SetBounds(0, 0, w, w * 2);
        v.Render();
        v.SetValue(20);
        for (TMeterStyle s : {simpleMeter, BarGraph, LedBar}) {
            v.SetMeterStyle(s);
            v.SetValue(v.Value() + 1);
        }
    }
}
