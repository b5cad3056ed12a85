// Round meters, model and behaviour: defaults, the damping filter on the timer
// service with the limit events, the peak pointer, scale and range clamps, the
// decade scale, raw values in the loading bracket, the read-out texts, LEDs
// blinking in the shared phase and the flashing label boxes; and TMeter360's
// two scales.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Instrund.h"
#include "TestSeams.h"
#include "InstrumentTestSupport.h"
#include "TestSupport.h"
#include "Windows.h"

using namespace InstrumentTest;

namespace {

using T120 = TProbe<TMeter120>;
using T180 = TProbe<TMeter180>;
using T270 = TProbe<TMeter270>;
using T360 = TProbe<TMeter360>;

class Meter : public FreshTimerService {};



}  // namespace

TEST_F(Meter, DefaultsOfTheThreeMembers) {
    T120 a;
    T180 b;
    T270 c;
    EXPECT_EQ(a.Width(), 250);
    EXPECT_EQ(a.Height(), 112);
    EXPECT_EQ(b.Width(), 250);
    EXPECT_EQ(b.Height(), 144);
    EXPECT_EQ(c.Width(), 200);
    EXPECT_EQ(c.Height(), 200);
    EXPECT_EQ(a.Caption(), "l/min");
    EXPECT_EQ(b.Caption(), "U/min x100");
    EXPECT_EQ(c.Caption(), "U/min x100");
    EXPECT_EQ(a.Shape(), smtRoundrect);
    EXPECT_EQ(c.Shape(), sstRoundRect);
    EXPECT_EQ(a.Orientation(), orTop);
    EXPECT_EQ(b.ColCircle(), clGray);
    EXPECT_EQ(a.Font()->Name(), "Arial");
    EXPECT_EQ(a.Font()->Color(), clWhite);
    EXPECT_EQ(a.ColBack(), clNavy);
    EXPECT_EQ(a.ColMin(), clYellow);
    EXPECT_EQ(a.ColMid(), clLime);
    EXPECT_EQ(a.ColMax(), clRed);
    EXPECT_EQ(a.ColPointer(), clRed);
    EXPECT_EQ(a.ColDisplay(), clAqua);
    EXPECT_EQ(a.ColPeakPtr(), clYellow);
    EXPECT_EQ(a.ValueEnd(), 100);
    EXPECT_EQ(a.ValueMidA(), 50);
    EXPECT_EQ(a.ValueMaxA(), 75);
    EXPECT_EQ(a.ScalaPart(), 10);
    EXPECT_EQ(a.ScalaPsub(), -1);
    EXPECT_TRUE(a.LedEnable());
    EXPECT_TRUE(a.DispEnable());
    EXPECT_EQ(a.Damping(), 0);
    EXPECT_EQ(a.PeakMode(), ppNone);
    EXPECT_FALSE(a.Painted());
    // The blinker runs from the start, the damping timer waits for a damping.
    EXPECT_TRUE(TimerActive(a.BlinkTimerId()));
    EXPECT_FALSE(TimerActive(a.DampTimerId()));
}

TEST_F(Meter, TimerEntriesLeaveWithTheMeter) {
    const int before = TimerEntryCount();
    {
        T270 m;
        m.SetDamping(2);
        EXPECT_EQ(TimerEntryCount(), before + 2);
    }
    EXPECT_EQ(TimerEntryCount(), before);
    {
        T360 m;
        EXPECT_EQ(TimerEntryCount(), before + 2);
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(Meter, SettersBeforeTheFirstPaintOnlyStore) {
    T180 m;
    int repaints = 0;
    m.OnRepaint = [&](TObject*) { ++repaints; };
    m.SetValue(60);
    m.SetColPointer(clBlue);
    m.SetLedOn1(true);
    m.SetLedBlink2(true);
    m.SetValueStart(10);
    m.ResetPeakPtr();
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(m.ShownValue(), 0);  // no step taken before the face exists
    EXPECT_EQ(m.Value(), 60);
    VandorTick();
    m.Render();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(m.ShownValue(), 60);
}

// Damping 3 from 0 to 100: 25 at once, then one filter step per tick; the
// upper limit (75) is passed on the fourth tick, and only then the event fires.
TEST_F(Meter, DampingSequenceAndUpperLimit) {
    T120 m;
    m.Render();
    std::vector<double> firedAt;
    m.OnUpperLim = [&](TObject* S) {
        EXPECT_EQ(S, &m);
        firedAt.push_back(m.ShownValue());  // fired before the shown value moves on
    };
    m.SetDamping(3);
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetValue(100);
    const double expected[] = {25, 43.75, 57.8125, 68.359375, 76.26953125, 82.2021484375};
    EXPECT_DOUBLE_EQ(m.ShownValue(), expected[0]);
    for (int i = 1; i < 6; ++i) {
        VandorTick();
        EXPECT_DOUBLE_EQ(m.ShownValue(), expected[i]) << "tick " << i;
        EXPECT_EQ(firedAt.size(), i >= 4 ? 1u : 0u) << "tick " << i;
    }
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(firedAt[0], 68.359375);
    // The timer keeps running when the value has settled; Damping 0 stops it.
    for (int i = 0; i < 200; ++i) VandorTick();
    EXPECT_NEAR(m.ShownValue(), 100, 1e-9);
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetDamping(0);
    EXPECT_FALSE(TimerActive(m.DampTimerId()));
}

TEST_F(Meter, LimitEventsAreStrict) {
    struct Case {
        std::vector<double> values;
        int upper, lower;
    } cases[] = {
        {{70, 80}, 1, 0},
        {{70, 75, 80}, 0, 0},  // a step that starts or ends on the limit fires nothing
        {{80, 90, 70, 80}, 2, 0},
        {{20, 5}, 0, 1},
        {{20, 10, 5}, 0, 0},
        {{5, 20, 5}, 0, 1},
    };
    for (const Case& c : cases) {
        T270 m;
        m.Render();
        int upper = 0, lower = 0;
        m.OnUpperLim = [&](TObject*) { ++upper; };
        m.OnLowerLim = [&](TObject*) { ++lower; };
        for (double v : c.values) m.SetValue(v);
        EXPECT_EQ(upper, c.upper) << c.values.size();
        EXPECT_EQ(lower, c.lower) << c.values.size();
    }
}

TEST_F(Meter, DampingAndPeakDampingClampAndDriveTheTimer) {
    T180 m;
    m.SetDamping(15);
    EXPECT_EQ(m.Damping(), 10);
    m.SetDamping(-3);
    EXPECT_EQ(m.Damping(), 0);
    EXPECT_FALSE(TimerActive(m.DampTimerId()));
    m.SetDampPeak(5000);
    EXPECT_EQ(m.DampPeak(), 1000);
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetDampPeak(0);  // stops nothing
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetDamping(4);
    m.SetDamping(0);  // stops it, DampPeak or not
    EXPECT_FALSE(TimerActive(m.DampTimerId()));
}

TEST_F(Meter, PeakPointer) {
    T120 m;
    m.Render();
    m.SetPeakMode(ppPeak);
    m.SetValue(90);
    m.SetValue(40);
    EXPECT_EQ(m.PeakValue(), 90);
    EXPECT_NE(m.PeakTip(), m.PointerTip());
    // The reset puts the peak back to the start, and the drawing step that
    // follows takes it up to the shown value: it lies on the pointer again.
    m.ResetPeakPtr();
    EXPECT_EQ(m.PeakValue(), 40);
    EXPECT_EQ(m.PeakTip(), m.PointerTip());
    m.SetPeakMode(ppNone);
    m.SetValue(30);
    m.ResetPeakPtr();
    EXPECT_EQ(m.PeakValue(), 0);
    m.SetPeakMode(ppPeak);
    // A peak beyond the scale is held at its end.
    m.SetValue(150);
    EXPECT_EQ(m.PeakValue(), 100);

    // ppDrag with DampPeak 0 lies on the pointer; with DampPeak 4 it falls back
    // by 4/5 per step.
    T270 d;
    d.Render();
    d.SetPeakMode(ppDrag);
    d.SetValue(80);
    d.SetValue(30);
    EXPECT_EQ(d.PeakValue(), 30);
    d.SetDampPeak(4);
    d.SetValue(80);
    EXPECT_DOUBLE_EQ(d.PeakValue(), 80);
    d.SetValue(30);
    EXPECT_DOUBLE_EQ(d.PeakValue(), (4 * 80 + 30) / 5.0);
    VandorTick();  // DampPeak enabled the timer: one more step per tick
    EXPECT_DOUBLE_EQ(d.PeakValue(), (4 * 70.0 + 30) / 5.0);
}

TEST_F(Meter, ScaleSettersResetTheRanges) {
    T120 m;
    m.SetValueStart(200);  // not below the end: end - 1
    EXPECT_EQ(m.ValueStart(), 99);
    EXPECT_DOUBLE_EQ(m.ValueMinA(), 99);
    EXPECT_DOUBLE_EQ(m.ValueMinE(), 99.1);
    EXPECT_DOUBLE_EQ(m.ValueMidA(), 99.5);
    EXPECT_DOUBLE_EQ(m.ValueMidE(), 99.6);
    EXPECT_DOUBLE_EQ(m.ValueMaxA(), 99.9);
    EXPECT_DOUBLE_EQ(m.ValueMaxE(), 100);
    EXPECT_EQ(m.Value(), 99);  // raised to the new start
    EXPECT_EQ(m.PeakValue(), 99);

    T180 n;
    n.SetValue(80);
    n.SetValueEnd(50);
    EXPECT_EQ(n.Value(), 50);
    EXPECT_DOUBLE_EQ(n.ValueMinE(), 5);
    EXPECT_DOUBLE_EQ(n.ValueMidA(), 25);
    EXPECT_DOUBLE_EQ(n.ValueMidE(), 30);
    EXPECT_DOUBLE_EQ(n.ValueMaxA(), 45);
    n.SetValueEnd(5000);
    EXPECT_EQ(n.ValueEnd(), 1000);
    n.SetValueStart(-5000);
    EXPECT_EQ(n.ValueStart(), -1000);
    n.SetValueEnd(-2000);  // not above the start: start + 1
    EXPECT_EQ(n.ValueEnd(), -999);
}

TEST_F(Meter, RangeSettersClamp) {
    struct Case {
        void (TRoundMeter::*set)(Double);
        Double (TRoundMeter::*get)() const;
        Double in, out;
    } cases[] = {
        {&TRoundMeter::SetValMinA, &TRoundMeter::ValueMinA, -5, 0},       // below the start
        {&TRoundMeter::SetValMinA, &TRoundMeter::ValueMinA, 10, 9},       // not below its end
        {&TRoundMeter::SetValMinE, &TRoundMeter::ValueMinE, 0, 1},        // end = start: start + 1
        {&TRoundMeter::SetValMinE, &TRoundMeter::ValueMinE, 500, 100},    // beyond the scale
        {&TRoundMeter::SetValMidA, &TRoundMeter::ValueMidA, 80, 74},
        {&TRoundMeter::SetValMidE, &TRoundMeter::ValueMidE, 40, 51},
        {&TRoundMeter::SetValMaxA, &TRoundMeter::ValueMaxA, 100, 99},
        {&TRoundMeter::SetValMaxE, &TRoundMeter::ValueMaxE, 75, 75},      // an empty upper range is kept
        {&TRoundMeter::SetValMaxE, &TRoundMeter::ValueMaxE, 60, 76},
        {&TRoundMeter::SetValMaxE, &TRoundMeter::ValueMaxE, 101, 100},
    };
    for (const Case& c : cases) {
        T270 m;
        (m.*c.set)(c.in);
        EXPECT_DOUBLE_EQ((m.*c.get)(), c.out) << c.in;
    }
    T270 m;
    m.SetScalaPart(0);
    EXPECT_EQ(m.ScalaPart(), 1);
    m.SetScalaPart(99);
    EXPECT_EQ(m.ScalaPart(), 20);
    m.SetScalaPsub(-7);
    EXPECT_EQ(m.ScalaPsub(), -1);
    m.SetScalaPsub(21);
    EXPECT_EQ(m.ScalaPsub(), 20);
}

TEST_F(Meter, DecadeScale) {
    T120 m;
    m.Render();
    m.SetNonLinear(true);
    EXPECT_DOUBLE_EQ(m.ValueStart(), 0.001);
    EXPECT_DOUBLE_EQ(m.ValueEnd(), 100);
    EXPECT_DOUBLE_EQ(m.Value(), 0.001);
    // Five decades over 120 degrees.
    EXPECT_NEAR(m.AngleOf(0.01), 24, 1e-3);
    EXPECT_NEAR(m.AngleOf(100), 120, 1e-3);
    // Values at or below 0 lie below the start: the pointer rests at the start.
    m.SetValue(-5);
    EXPECT_TRUE(m.UnderRange());
    // Ends snap to powers of ten; an end inside the start's decade keeps one decade.
    m.SetValueStart(3);
    EXPECT_EQ(m.ValueStart(), 1);
    m.SetValueEnd(8);
    EXPECT_EQ(m.ValueEnd(), 10);
    m.SetValueEnd(450);
    EXPECT_EQ(m.ValueEnd(), 100);
    m.Render();
    EXPECT_TRUE(std::isfinite(m.AngleOf(50)));
}

// The loading bracket stores scale ends, ranges and the decade flag raw; a
// zero or inverted span taken that way never divides by zero.
TEST_F(Meter, RawValuesInTheLoadingBracket) {
    TComponent root(nullptr);
    T180* m;
    T120* d;
    {
        TLoadingBracket bracket(&root);
        m = new T180(&root);
        m->SetValueStart(50);
        m->SetValueEnd(50);
        m->SetValMinA(70);
        m->SetValMinE(20);
        m->SetValMaxA(60);
        m->SetValMaxE(60);
        m->SetScalaPart(50);  // clamped also while reading
        d = new T120(&root);
        d->SetNonLinear(true);
        d->SetValueStart(5);
        d->SetValueEnd(5);
        EXPECT_EQ(d->ValueStart(), 5);  // no adjustment while reading
        bracket.End();
    }
    EXPECT_EQ(m->ValueStart(), 50);
    EXPECT_EQ(m->ValueEnd(), 50);
    EXPECT_EQ(m->ValueMinA(), 70);
    EXPECT_EQ(m->ValueMinE(), 20);
    EXPECT_EQ(m->ValueMaxE(), 60);
    EXPECT_EQ(m->ScalaPart(), 20);
    EXPECT_EQ(m->PeakValue(), 50);
    m->Render();
    m->SetValue(50);
    EXPECT_EQ(m->AngleOf(50), 0);
    EXPECT_EQ(m->AngleOf(80), 0);
    m->SetValue(80);
    EXPECT_TRUE(m->OverRange());
    EXPECT_EQ(m->ReadoutText(), "80.00");
    // The decade scale is put right at its first paint.
    d->Render();
    EXPECT_EQ(d->ValueStart(), 1);
    EXPECT_GT(d->ValueEnd(), d->ValueStart());
    EXPECT_TRUE(std::isfinite(d->AngleOf(7)));
}

TEST_F(Meter, ReadoutTexts) {
    const char O = '\x7f';
    const std::string overflow(4, O);
    struct Case {
        double v;
        bool fix;
        std::string text;
    } cases[] = {
        {5, false, "5.000"},       {42.42, false, "42.42"},  {123.4, false, "123.4"},
        {1234, false, "1234"},     {-5, false, "-5.000"},    {0, false, "0.000"},
        {5, true, "  5.0"},        {-500, false, "-500.0"},  {150, false, "150.0"},
        // more integer digits than cells: the overflow pattern, never a cut number
        {-5000, false, overflow},  {10000, false, overflow}, {9999.7, false, overflow},
        {-1234, false, overflow},
    };
    for (const Case& c : cases) {
        T270 m;
        m.Render();
        m.SetDispFixPnt(c.fix);
        m.SetValue(c.v);
        EXPECT_EQ(m.ReadoutText(), c.text) << c.v;
    }
}

TEST_F(Meter, OverflowPatternIsDrawn) {
    T270 m;
    m.Render();
    m.SetValue(-5000);
    QImage img = m.Shown();
    TestSupport::SavePng(img, "meter270_readout_overflow");
    // Cell 1 shows three bars (top, middle, bottom) and no vertical segment.
    const TRect r = m.ReadoutRect();
    const int di = ((r.Height() * 8) / 10) / 8;
    const int cellW = (r.Width() - 2 * di) / 4;
    const int x = r.Left + di + cellW * 30 / 80;
    const int top = r.Top + di, h = r.Height() - 2 * di;
    EXPECT_EQ(At(img, {x, top + h * 7 / 100}), clAqua);
    EXPECT_EQ(At(img, {x, top + h * 49 / 100}), clAqua);
    EXPECT_EQ(At(img, {x, top + h * 93 / 100}), clAqua);
    EXPECT_EQ(At(img, {r.Left + di + cellW * 5 / 80, top + h * 30 / 100}), clBlack);
}

// LED blinking: a blinking LED whose LedOn is set is lit while BlinkHigh is
// False, one without LedOn while it is True; the meter's blinker (phase 0 here)
// follows the shared phase on the tick that inverts it.
TEST_F(Meter, LedsBlinkInTheSharedPhase) {
    T120 m;
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(m.BlinkTimerId(), e));
    ASSERT_EQ(e.Reload, 0);
    m.Render();
    m.SetLedOn1(true);
    m.SetLedBlink1(true);
    m.SetLedBlink2(true);
    const TPoint c1 = m.LedCentre(1), c2 = m.LedCentre(2);
    int changes = 0;
    bool last = m.LedLit1();
    for (int t = 0; t < 30; ++t) {
        VandorTick();
        if (t < 6) continue;  // the first inversion comes on the seventh tick
        EXPECT_EQ(m.LedLit1(), !BlinkHigh) << t;
        EXPECT_EQ(m.LedLit2(), BlinkHigh) << t;
        const QImage img = m.Shown();
        EXPECT_EQ(At(img, c1), m.LedLit1() ? clRed : 0x000060) << t;
        EXPECT_EQ(At(img, c2), m.LedLit2() ? clLime : 0x006000) << t;
        if (m.LedLit1() != last) ++changes;
        last = m.LedLit1();
    }
    EXPECT_GE(changes, 3);
    // LED colours: the lamp is redrawn, LedOn stays.
    m.SetLedBlink1(false);
    m.SetColLed1(clBlue);
    EXPECT_TRUE(m.LedOn1());
    EXPECT_EQ(At(m.Shown(), c1), clBlue);
    m.SetLedOn1(false);
    EXPECT_EQ(At(m.Shown(), c1), 0x600000);
    // Without LedEnable nothing blinks and no housing is drawn.
    m.SetLedEnable(false);
    EXPECT_EQ(At(m.Shown(), c1), clNavy);
}

// A value beyond the scale puts the pointer at the end and flashes the box
// round the last label in the blink rhythm; back inside, the flashing stops
// and no box is left on the screen.
TEST_F(Meter, OverRangeBoxFlashes) {
    T270 m;
    const QImage plain = m.Render();
    m.SetValue(150);
    EXPECT_TRUE(m.OverRange());
    EXPECT_EQ(m.ReadoutText(), "150.0");
    T270 ref;
    ref.Render();
    ref.SetValue(100);
    EXPECT_EQ(m.PointerTip(), ref.PointerTip());
    const TRect box = m.OverBox();
    const TPoint inside(box.Left + 1, box.Top + 1);
    const TColor bg = At(plain, inside);
    std::vector<bool> marked;
    for (int t = 0; t < 28; ++t) {
        VandorTick();
        marked.push_back(At(m.Shown(), inside) != bg);
    }
    int flips = 0;
    for (size_t i = 1; i < marked.size(); ++i) flips += marked[i] != marked[i - 1];
    EXPECT_GE(flips, 3);
}

// Stopped while the box is shown or while it is hidden between two flashes:
// either way no box stays behind, also when the value comes back exactly to
// the scale's end (the pointer does not move there, and the read-out may
// show the same text or be off).
TEST_F(Meter, RangeBoxStopsCleanly) {
    const struct {
        double out, back;
        bool over, readout;
    } cases[] = {{150, 50, true, true}, {100.04, 100, true, true}, {150, 100, true, false}, {-10, 0, false, false}};
    for (const auto& c : cases) {
        for (bool shown : {true, false}) {
            T270 m;
            m.SetDispEnable(c.readout);
            const QImage plain = m.Render();
            m.SetValue(c.out);
            const TRect box = c.over ? m.OverBox() : m.UnderBox();
            const TPoint inside(box.Left + 1, box.Top + 1);
            const TColor bg = At(plain, inside);
            VandorTick();
            for (int t = 0; t < 14 && (At(m.Shown(), inside) != bg) != shown; ++t) VandorTick();
            for (int t = 0; t < 14 && (At(m.Shown(), inside) != bg) != shown; ++t) VandorTick();
            ASSERT_EQ(At(m.Shown(), inside) != bg, shown) << c.out;
            m.SetValue(c.back);
            EXPECT_FALSE(m.OverRange() || m.UnderRange());
            for (int t = 0; t < 28; ++t) {
                VandorTick();
                EXPECT_EQ(At(m.Shown(), inside), bg) << c.out << " " << c.back << " " << shown << " " << t;
            }
            EXPECT_FALSE(m.OverBoxPhase() || m.UnderBoxPhase());
        }
    }
}

// A shown value that is no number leaves the peak pointer where it was: in
// drag mode it sinks towards the next real values again and can be reset.
TEST_F(Meter, PeakPointerIgnoresNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    T180 m;
    m.Render();
    m.SetPeakMode(ppDrag);
    m.SetDampPeak(4);
    m.SetValue(80);
    m.SetValue(nan);
    EXPECT_EQ(m.PeakValue(), 80);
    m.SetValue(20);
    EXPECT_DOUBLE_EQ(m.PeakValue(), (4 * 80 + 20) / 5.0);
    m.ResetPeakPtr();  // down to the start, and at once up to the shown value
    EXPECT_EQ(m.PeakValue(), 20);
    T360 n;
    n.Render();
    n.SetPeakMode(ppDrag);
    n.SetDampPeak(4);
    n.SetValue2(800);
    n.SetValue2(nan);
    EXPECT_EQ(n.PeakValue(), 800);
    n.SetValue2(200);
    EXPECT_DOUBLE_EQ(n.PeakValue(), (4 * 800 + 200) / 5.0);
}

TEST_F(Meter, WmUserTakesADrawingStep) {
    T180 m;
    m.Render();
    m.SetDamping(1);
    m.SetValue(100);
    EXPECT_EQ(m.ShownValue(), 50);
    SendMessage(m.Handle(), WM_USER, 0, 0);
    EXPECT_EQ(m.ShownValue(), 75);
    const TPoint c = m.Pivot(), t = m.PointerTip();
    const TPoint onPointer(c.X + (t.X - c.X) * 6 / 10, c.Y + (t.Y - c.Y) * 6 / 10);
    TestSupport::SavePng(m.Shown(), "meter180_wmuser");
    EXPECT_EQ(At(m.Shown(), onPointer), clRed);
    SendMessage(m.Handle(), WM_USER, 0, 0x100);  // only the low byte counts
    EXPECT_EQ(m.ShownValue(), 87.5);
}

// ---------------------------------------------------------------------------
// TMeter360
// ---------------------------------------------------------------------------
TEST_F(Meter, Meter360ScalesAndPointers) {
    T360 m;
    EXPECT_EQ(m.Width(), 200);
    EXPECT_EQ(m.Caption1(), "ALTITUDE");
    EXPECT_EQ(m.Caption2(), "feet");
    EXPECT_EQ(m.ValueEnd2(), 10000);
    EXPECT_EQ(m.ColPeakPtr(), clLime);
    m.Render();
    const TPoint c = m.Pivot();
    struct Case {
        double v;
        int dx, dy;  // sign of the tip's offset from the pivot
    } cases[] = {{0, 0, 1}, {25, -1, 0}, {125, -1, 0}, {50, 0, -1}, {75, 1, 0}, {-25, 1, 0}};
    for (const Case& k : cases) {
        m.SetValue1(k.v);
        const TPoint t = m.PointerTip(1);
        auto sgn = [](int v) { return v > 3 ? 1 : v < -3 ? -1 : 0; };
        EXPECT_EQ(sgn(t.X - c.X), k.dx) << k.v;
        EXPECT_EQ(sgn(t.Y - c.Y), k.dy) << k.v;
    }
    m.SetValue2(2500);  // scale 2 runs 0..10000: a quarter turn
    EXPECT_LT(m.PointerTip(2).X, c.X - 10);

    m.SetValueStart1(200);
    EXPECT_EQ(m.ValueStart1(), 99);
    m.SetValueEnd2(200000);
    EXPECT_EQ(m.ValueEnd2(), 100000);
    m.SetValueStart2(-500000);
    EXPECT_EQ(m.ValueStart2(), -100000);
    EXPECT_EQ(m.PeakValue(), -100000);
}

TEST_F(Meter, Meter360DampingAndDecades) {
    T360 m;
    m.SetDamping1(80);
    EXPECT_EQ(m.Damping1(), 50);
    m.SetDamping2(5);
    m.SetDamping1(0);
    EXPECT_TRUE(TimerActive(m.DampTimerId()));
    m.SetDamping2(0);
    EXPECT_FALSE(TimerActive(m.DampTimerId()));

    m.Render();
    m.SetDamping2(1);
    m.SetValue2(1000);
    EXPECT_EQ(m.ShownValue2(), 500);
    VandorTick();
    EXPECT_EQ(m.ShownValue2(), 750);

    m.SetNonLinear2(true);
    EXPECT_DOUBLE_EQ(m.ValueStart2(), 0.001);
    EXPECT_DOUBLE_EQ(m.ValueEnd2(), 1000);
    EXPECT_NEAR(m.AngleOf(2, 0.01), 60, 1e-3);  // six decades
    m.SetNonLinear1(true);
    EXPECT_DOUBLE_EQ(m.ValueEnd1(), 100);
    m.Render();
    TestSupport::SavePng(m.Shown(), "meter360_decades");
}

TEST_F(Meter, Meter360PeakAndLeds) {
    T360 m;
    m.Render();
    m.SetPeakMode(ppPeak);
    m.SetValue2(9000);
    m.SetValue2(4000);
    EXPECT_EQ(m.PeakValue(), 9000);
    m.ResetPeakPtr();
    EXPECT_EQ(m.PeakValue(), 4000);
    m.SetValue2(20000);  // not clamped to the scale
    EXPECT_EQ(m.PeakValue(), 20000);

    const TPoint l3 = m.LedCentre(3);
    m.SetLedOn3(true);
    EXPECT_EQ(At(m.Shown(), l3), clYellow);
    m.SetLedOn3(false);
    EXPECT_EQ(At(m.Shown(), l3), 0x006060);
    m.SetLedEnable2(false);
    m.SetLedOn3(true);
    EXPECT_EQ(At(m.Shown(), l3), clNavy);

    // LED 1 blinks in the shared phase, LED 3 not while LedEnable2 is off.
    m.SetLedBlink1(true);
    m.SetLedBlink3(true);
    for (int t = 0; t < 7; ++t) VandorTick();
    EXPECT_EQ(m.LedLit(1), BlinkHigh);
    EXPECT_EQ(At(m.Shown(), m.LedCentre(1)), m.LedLit(1) ? clRed : 0x000060);
    EXPECT_EQ(At(m.Shown(), l3), clNavy);
}

// Values that are no numbers, extreme values and sizes: nothing fails, and a
// damped meter that showed a NaN or an infinity follows the next real value.
TEST_F(Meter, StrangeValuesAndSizes) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    T180 m;
    m.Render();
    m.SetDamping(3);
    for (double v : {nan, inf, -inf}) {
        m.SetValue(v);
        VandorTick();
        m.SetValue(40);
        for (int t = 0; t < 60; ++t) VandorTick();
        EXPECT_NEAR(m.ShownValue(), 40, 1e-6) << v;
    }
    m.SetValue(1e300);  // a huge number is a number: the filter takes it down step by step
    m.SetValue(40);
    VandorTick();
    EXPECT_DOUBLE_EQ(m.ShownValue(), (3 * ((3 * ((3 * 40 + 1e300) / 4) + 40) / 4) + 40) / 4);
    T360 n;
    n.Render();
    n.SetDamping1(5);
    n.SetValue1(nan);
    n.SetValue1(25);
    for (int t = 0; t < 200; ++t) VandorTick();
    EXPECT_NEAR(n.ShownValue1(), 25, 1e-6);

    const TSize sizes[] = {{0, 0}, {1, 1}, {3, 300}, {300, 3}, {2000, 40}, {40, 1500}};
    for (TSize s : sizes) {
        for (TOrientType o : {orTop, orBottom, orLeft, orRight}) {
            T120 a;
            a.SetOrientation(o);
            a.SetBounds(0, 0, s.cx, s.cy);
            a.SetNonLinear(o == orLeft);
            a.SetPeakMode(ppDrag);
            a.Render();
            a.SetValue(77);
            T180 b;
            b.SetOrientation(o);
            b.SetBounds(0, 0, s.cx, s.cy);
            b.Render();
            b.SetValue(-5);
        }
        T270 c;
        c.SetBounds(0, 0, s.cx, s.cy);
        c.SetShape(sstCircle);
        c.Render();
        c.SetValue(300);
        T360 d;
        d.SetBounds(0, 0, s.cx, s.cy);
        d.SetNonLinear1(true);
        d.Render();
        d.SetValue2(-123);
    }
}
