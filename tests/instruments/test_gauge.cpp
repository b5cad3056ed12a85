// TGaugeGp: defaults, value/percent/range rules with raw values in the loading
// bracket, lit segments per value in both orientations, incremental drawing,
// the pointer block, damping by WM_USER and by the timer service, the size
// handling that picks the orientation, and pictures of both modes.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>

#include "Instrect.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

class TGaugeProbe : public TGaugeGp {
public:
    explicit TGaugeProbe(TComponent* AOwner = nullptr) : TGaugeGp(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return *SurfaceImage(); }
    TRect Face() const { return WorkRect; }
    int Repaints = 0;

protected:
    void Paint() override {
        ++Repaints;
        TGaugeGp::Paint();
    }
};

class Gauge : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
    void TearDown() override {
        VandorFinalization();
        VandorInitialization();
    }
};

TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }
const TColor BtnFace = ColorToRGB(clBtnFace);

bool TimerActive(Integer Id) {
    TEventRec e;
    return GetTimerEntry(Id, e) && e.Active;
}

// Lit segments the bar shows: segment k's middle pixel in SegmColor.
int LitSegments(TGaugeProbe& G) {
    const QImage img = G.Shown();
    const TRect F = G.Face();
    const int Step = G.SegmWidth() + G.SegmGap();
    int n = 0;
    for (int k = 0;; ++k) {
        int x, y;
        if (G.Orientation() == orHorizontal) {
            x = F.Left + 2 + k * Step + G.SegmWidth() / 2;
            y = (F.Top + F.Bottom) / 2;
            if (x >= F.Right) break;
        } else {
            x = (F.Left + F.Right) / 2;
            y = F.Bottom - 2 - k * Step - G.SegmWidth() / 2 - 1;
            if (y < F.Top) break;
        }
        if (At(img, x, y) != (G.SegmColor() & 0xFFFFFF)) break;
        ++n;
    }
    return n;
}

void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 3, Img.height() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x3");
}

}  // namespace

TEST_F(Gauge, DefaultsAndTheTimerEntry) {
    const int before = TimerEntryCount();
    {
        TGaugeProbe g;
        EXPECT_EQ(g.Width(), 100);
        EXPECT_EQ(g.Height(), 18);
        EXPECT_EQ(g.Orientation(), orHorizontal);
        EXPECT_EQ(g.ValueMin(), 0);
        EXPECT_EQ(g.ValueMax(), 10);
        EXPECT_EQ(g.Value(), 0);
        EXPECT_EQ(g.Percent(), 0);
        EXPECT_EQ(g.PntrPercent(), 0);
        EXPECT_FALSE(g.MeterMode());
        EXPECT_EQ(g.SegmWidth(), 8);
        EXPECT_EQ(g.SegmGap(), 1);
        EXPECT_TRUE(g.SegmBorder());
        EXPECT_EQ(g.SegmColor(), clNavy);
        EXPECT_EQ(g.ColBack(), clBtnFace);
        EXPECT_EQ(g.ColBorder(), clGray);
        EXPECT_EQ(g.Damping(), 0);
        EXPECT_FALSE(g.Painted());
        EXPECT_EQ(TimerEntryCount(), before + 1);
        EXPECT_FALSE(TimerActive(g.TimerId()));

        // Value 0 lights no segment: every segment is drawn unlit and outlined.
        const QImage img = g.Render();
        EXPECT_TRUE(g.Painted());
        EXPECT_EQ(g.LastDrawn(), 0);
        EXPECT_EQ(LitSegments(g), 0);
        const TRect F = g.Face();
        EXPECT_EQ(F, TRect(4, 4, 96, 14));
        EXPECT_EQ(At(img, F.Left + 2, F.Top + 2), clGray);      // outline of segment 0
        EXPECT_EQ(At(img, F.Left + 5, F.Top + 4), BtnFace);     // its interior
        EXPECT_EQ(At(img, F.Left + 10, F.Top + 4), clSilver);   // the gap shows the face
        // Nine whole segments fit 6..94; the tenth would reach past the end.
        EXPECT_EQ(At(img, 78 + 4, 9), BtnFace);
        EXPECT_EQ(At(img, 87 + 4, 9), clSilver);
        g.SetDamping(3);
        EXPECT_TRUE(TimerActive(g.TimerId()));
        g.SetDamping(0);
        EXPECT_FALSE(TimerActive(g.TimerId()));
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(Gauge, ValuePercentAndRangeRules) {
    TGaugeProbe g;
    g.SetValue(5);
    EXPECT_EQ(g.Percent(), 50);
    g.SetPercent(30);
    EXPECT_DOUBLE_EQ(g.Value(), 3);
    g.SetValue(12);
    EXPECT_EQ(g.Value(), 10);
    EXPECT_EQ(g.Percent(), 100);
    g.SetPercent(150);
    EXPECT_EQ(g.Percent(), 100);
    g.SetPercent(-20);
    EXPECT_EQ(g.Percent(), 0);
    EXPECT_EQ(g.Value(), 0);
    g.SetValue(-4);
    EXPECT_EQ(g.Value(), 0);

    // A range end crossing the other: the other -/+ 1; Value follows the range.
    g.SetValue(6);
    g.SetValMax(-3);
    EXPECT_EQ(g.ValueMax(), 1);
    EXPECT_EQ(g.Value(), 1);
    EXPECT_EQ(g.Percent(), 100);
    g.SetValMax(10);
    g.SetValue(2);
    g.SetValMin(20);
    EXPECT_EQ(g.ValueMin(), 9);
    EXPECT_EQ(g.Value(), 9);
    EXPECT_EQ(g.Percent(), 0);
    g.SetValMin(0);
    EXPECT_EQ(g.Value(), 9);
    EXPECT_DOUBLE_EQ(g.Percent(), 90);
    // A new start one above the value: the value lands on the start, 0 %.
    {
        TGaugeProbe r;
        r.SetValue(4);
        r.SetValMin(5);
        EXPECT_EQ(r.Value(), 5);
        EXPECT_EQ(r.Percent(), 0);
        r.SetValue(6);
        r.SetValMax(3);  // below the start: start + 1
        EXPECT_EQ(r.ValueMax(), 6);
        EXPECT_EQ(r.Percent(), 100);
    }

    // The pointer length is clamped; NaN changes nothing.
    g.SetPntrPrcnt(140);
    EXPECT_EQ(g.PntrPercent(), 100);
    g.SetPntrPrcnt(-1);
    EXPECT_EQ(g.PntrPercent(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto set : {&TGaugeGp::SetValue, &TGaugeGp::SetPercent, &TGaugeGp::SetValMin, &TGaugeGp::SetValMax,
                     &TGaugeGp::SetPntrPrcnt})
        (g.*set)(nan);
    EXPECT_EQ(g.Value(), 9);
    EXPECT_DOUBLE_EQ(g.Percent(), 90);
    EXPECT_EQ(g.ValueMin(), 0);
    EXPECT_EQ(g.ValueMax(), 10);
    EXPECT_EQ(g.PntrPercent(), 0);

    // Ignored and clamped look settings.
    g.SetSegWidth(0);
    EXPECT_EQ(g.SegmWidth(), 8);
    g.SetSegGap(-1);
    EXPECT_EQ(g.SegmGap(), 1);
    g.SetSegGap(0);
    EXPECT_EQ(g.SegmGap(), 0);
    g.SetDamping(15);
    EXPECT_EQ(g.Damping(), 10);
    g.SetDamping(-3);
    EXPECT_EQ(g.Damping(), 0);
}

// The ends may meet (a range of zero length): every value then stands at the
// start, at 0 %, and nothing divides by zero.
TEST_F(Gauge, ZeroSpanStaysFinite) {
    TGaugeProbe g;
    g.Render();
    g.SetValue(4);
    g.SetValMin(10);
    EXPECT_EQ(g.ValueMin(), 10);
    EXPECT_EQ(g.ValueMax(), 10);
    EXPECT_EQ(g.Value(), 10);
    EXPECT_EQ(g.Percent(), 0);
    g.SetPercent(60);
    EXPECT_EQ(g.Value(), 10);
    g.SetValue(3);
    EXPECT_EQ(g.Value(), 10);
    EXPECT_TRUE(std::isfinite(g.Percent()));
    EXPECT_TRUE(std::isfinite(g.DispPercent()));
}

TEST_F(Gauge, RawValuesInTheLoadingBracket) {
    struct Case {
        double Value, Percent, Expected;
    } cases[] = {{45, 50, 45}, {45, 20, 12}, {-60, 20, 12}};
    for (const Case& c : cases) {
        TComponent root(nullptr);
        TGaugeProbe* g;
        {
            TLoadingBracket bracket(&root);
            g = new TGaugeProbe(&root);
            g->SetValMin(-10);
            g->SetValMax(100);
            g->SetValue(c.Value);
            EXPECT_EQ(g->Value(), c.Value) << "stored raw";
            g->SetPercent(c.Percent);
            bracket.End();
        }
        EXPECT_DOUBLE_EQ(g->Value(), c.Expected) << c.Value << " " << c.Percent;
        EXPECT_EQ(g->Percent(), c.Percent);
    }
    // A value read without a percentage shows as that value.
    {
        TComponent root(nullptr);
        TGaugeProbe* g;
        {
            TLoadingBracket bracket(&root);
            g = new TGaugeProbe(&root);
            g->SetValMin(-1);
            g->SetValMax(1);
            g->SetValue(-0.6);
            bracket.End();
        }
        EXPECT_DOUBLE_EQ(g->Value(), -0.6);
        EXPECT_NEAR(g->Percent(), 20.0, 1e-9);
    }
    // Crossed and equal ends are kept as streamed, and drawing them is safe.
    TComponent root(nullptr);
    TGaugeProbe* g;
    {
        TLoadingBracket bracket(&root);
        g = new TGaugeProbe(&root);
        g->SetValMin(50);
        g->SetValMax(5);
        g->SetValue(500);
        bracket.End();
    }
    EXPECT_EQ(g->ValueMin(), 50);
    EXPECT_EQ(g->ValueMax(), 5);
    EXPECT_EQ(g->Value(), 500);
    g->Render();
    g->SetValue(7);
    EXPECT_EQ(g->Value(), 50);
    EXPECT_TRUE(std::isfinite(g->Percent()));
}

// n = Round(Round(p/100 * length) / (W + G)) segments light, in both orientations.
TEST_F(Gauge, LitSegmentsPerValue) {
    struct Case {
        double Percent;
        int Horizontal, Vertical;  // 88 px along a 100 x 18 bar, 188 px up a 18 x 200 one
    } cases[] = {{0, 0, 0}, {5, 0, 1}, {6, 1, 1}, {50, 5, 10}, {51, 5, 11}, {75, 7, 16}, {100, 10, 21}};
    TGaugeProbe h;
    h.Render();
    TGaugeProbe v;
    v.SetBounds(0, 0, 18, 200);
    ASSERT_EQ(v.Orientation(), orVertical);
    v.Render();
    for (const Case& c : cases) {
        h.SetPercent(c.Percent);
        v.SetPercent(c.Percent);
        EXPECT_EQ(h.LastDrawn(), c.Horizontal) << c.Percent;
        EXPECT_EQ(LitSegments(h), c.Horizontal) << c.Percent;
        EXPECT_EQ(v.LastDrawn(), c.Vertical) << c.Percent;
        EXPECT_EQ(LitSegments(v), c.Vertical) << c.Percent;
    }
    // The vertical bar grows from the bottom: segment 0 sits on bottom - 2.
    v.SetPercent(10);
    const QImage img = v.Shown();
    const TRect F = v.Face();
    EXPECT_EQ(At(img, 9, F.Bottom - 3), clNavy);
    EXPECT_EQ(At(img, 9, F.Bottom - 2), clSilver);
    EXPECT_EQ(At(img, 9, F.Bottom - 2 - 8), clNavy);
    EXPECT_EQ(At(img, 9, F.Bottom - 2 - 9), clSilver);  // the gap
    // Going down from 100 %: the tenth segment, lit past the bar's end, goes
    // back to the face (it has no unlit form); the ring round the face stays.
    h.SetPercent(100);
    ASSERT_EQ(At(h.Shown(), 91, 9), clNavy);
    h.SetPercent(50);
    EXPECT_EQ(At(h.Shown(), 91, 9), clSilver);
    EXPECT_EQ(At(h.Shown(), 94, 9), clSilver);
    v.SetPercent(100);
    v.SetPercent(0);
    EXPECT_EQ(At(v.Shown(), 9, 5), clSilver);
    // A long last segment (24 px from 78) is cut at the face: the ring and the
    // bevel round it keep their colours.
    TGaugeProbe w;
    w.SetSegWidth(24);
    w.SetSegGap(0);
    w.SetPercent(100);
    QImage img2 = w.Render();
    EXPECT_EQ(w.LastDrawn(), 4);
    EXPECT_EQ(At(img2, 95, 9), clNavy);
    EXPECT_EQ(At(img2, 97, 9), clSilver);
    EXPECT_EQ(At(img2, 99, 9), clGray);
    w.SetPercent(0);
    EXPECT_EQ(At(w.Shown(), 95, 9), clSilver);
    // Without a border the unlit segments carry no outline.
    h.SetSegmBord(false);
    h.SetPercent(0);
    EXPECT_EQ(At(h.Shown(), h.Face().Left + 2, h.Face().Top + 2), BtnFace);
}

// Only a change of the number of lit segments redraws the bar.
TEST_F(Gauge, BarRedrawsOnlyWhenTheCountChanges) {
    TGaugeProbe g;
    g.Render();
    g.SetPercent(50);
    ASSERT_EQ(g.LastDrawn(), 5);
    TCanvas* C = g.Canvas();
    C->Brush()->SetColor(clRed);
    C->FillRect(TRect(8, 8, 10, 10));  // a mark inside segment 0
    g.SetPercent(52);                  // still 5 segments
    EXPECT_EQ(At(g.Shown(), 8, 8), clRed);
    g.SetPercent(60);                  // 6 segments: the whole bar is drawn again
    EXPECT_EQ(g.LastDrawn(), 6);
    EXPECT_EQ(At(g.Shown(), 8, 8), clNavy);
    EXPECT_EQ(LitSegments(g), 6);
    g.SetPercent(20);
    EXPECT_EQ(LitSegments(g), 2);
}

// The block ends at the value position and reaches back towards the zero end.
TEST_F(Gauge, PointerBlock) {
    TGaugeProbe g;
    g.SetMeterMode(true);
    QImage img = g.Render();
    // Track (6,6,94,12) framed in ColBorder, inside it (7,7,93,11).
    EXPECT_EQ(At(img, 6, 9), clGray);
    EXPECT_EQ(At(img, 93, 9), clGray);
    EXPECT_EQ(At(img, 50, 6), clGray);
    // Percent 0 and PntrPercent 0: one pixel, the track's first.
    EXPECT_EQ(g.LastDrawn(), 7) << "the unclamped position";
    EXPECT_EQ(At(img, 7, 9), clNavy);
    EXPECT_EQ(At(img, 8, 9), BtnFace);
    EXPECT_EQ(At(img, 92, 9), BtnFace);

    g.SetPntrPrcnt(20);  // 17 px
    g.SetPercent(50);    // position 7 + 43 = 50
    img = g.Shown();
    EXPECT_EQ(At(img, 32, 9), BtnFace);
    EXPECT_EQ(At(img, 33, 7), clNavy);
    EXPECT_EQ(At(img, 49, 10), clNavy);
    EXPECT_EQ(At(img, 50, 9), BtnFace);
    EXPECT_EQ(At(img, 7, 9), BtnFace);
    g.SetPercent(100);  // the block reaches the far end
    img = g.Shown();
    EXPECT_EQ(At(img, 92, 9), clNavy);
    EXPECT_EQ(At(img, 76, 9), clNavy);
    EXPECT_EQ(At(img, 75, 9), BtnFace);
    EXPECT_EQ(At(img, 93, 9), clGray);
    g.SetPntrPrcnt(100);  // the whole track
    img = g.Shown();
    EXPECT_EQ(At(img, 7, 9), clNavy);
    EXPECT_EQ(At(img, 92, 9), clNavy);

    // Vertical: track (6,6,12,194) framed, inside (7,7,11,193); up from the bottom.
    TGaugeProbe v;
    v.SetMeterMode(true);
    v.SetBounds(0, 0, 18, 200);
    img = v.Render();
    EXPECT_EQ(At(img, 9, 192), clNavy);
    EXPECT_EQ(At(img, 9, 191), BtnFace);
    v.SetPntrPrcnt(10);  // Round(18.6) = 19 px
    v.SetPercent(50);    // position 193 - 93 = 100
    img = v.Shown();
    EXPECT_EQ(At(img, 9, 99), BtnFace);
    EXPECT_EQ(At(img, 9, 100), clNavy);
    EXPECT_EQ(At(img, 9, 118), clNavy);
    EXPECT_EQ(At(img, 9, 119), BtnFace);
    EXPECT_EQ(At(img, 9, 192), BtnFace);
}

// Each step: DispPercent := (D * DispPercent + Percent) / (D + 1); the setter's
// own call is the first step, WM_USER and every tick the following ones.
TEST_F(Gauge, DampingStepsByWmUserAndTicks) {
    TGaugeProbe g;
    g.Render();
    g.SetDamping(10);
    g.SetValue(10);
    double expected = 100 * (1 - 10.0 / 11);
    EXPECT_DOUBLE_EQ(g.DispPercent(), expected);
    for (int k = 2; k <= 4; ++k) {
        SendMessage(g.Handle(), WM_USER, 0, 0);
        EXPECT_NEAR(g.DispPercent(), 100 * (1 - std::pow(10.0 / 11, k)), 1e-9) << k;
    }
    for (int k = 5; k <= 40; ++k) VandorTick();
    EXPECT_NEAR(g.DispPercent(), 100 * (1 - std::pow(10.0 / 11, 40)), 1e-9);
    EXPECT_EQ(LitSegments(g), g.LastDrawn());
    EXPECT_EQ(g.LastDrawn(), Round(Round(g.DispPercent() / 100 * 88) / 9.0));
    // Damping 0: the timer stops and the next step shows the value at once.
    g.SetDamping(0);
    for (int k = 0; k < 5; ++k) VandorTick();
    EXPECT_NEAR(g.DispPercent(), 100 * (1 - std::pow(10.0 / 11, 40)), 1e-9);
    SendMessage(g.Handle(), WM_USER, 0, 0);
    EXPECT_EQ(g.DispPercent(), 100);
    EXPECT_EQ(LitSegments(g), 10);
}

TEST_F(Gauge, SettersBeforeTheFirstPaintOnlyStore) {
    TGaugeProbe g;
    g.SetDamping(5);
    g.SetValue(8);
    g.SetMeterMode(true);
    g.SetSegColor(clRed);
    g.SetOrientation(orVertical);
    for (int k = 0; k < 5; ++k) VandorTick();
    EXPECT_EQ(g.Repaints, 0);
    EXPECT_EQ(g.DispPercent(), 0) << "the filter waits for the first paint";
    EXPECT_EQ(g.LastDrawn(), -1);
    EXPECT_EQ(g.Percent(), 80);
    EXPECT_EQ(g.Orientation(), orVertical) << "kept until the next resize";
    g.Render();
    EXPECT_EQ(g.Repaints, 1);
    EXPECT_GT(g.DispPercent(), 0);
    // Once painted, a look setter repaints at once; the same value does not.
    g.SetSegColor(clRed);
    EXPECT_EQ(g.Repaints, 1);
    g.SetSegColor(clGreen);
    EXPECT_EQ(g.Repaints, 2);
}

TEST_F(Gauge, ShapeDecidesOrientationAndThickness) {
    struct Case {
        int W, H;
        TOrientation O;
        int NewW, NewH;
    } cases[] = {
        {150, 200, orVertical, 100, 200},  {300, 8, orHorizontal, 300, 12}, {60, 60, orHorizontal, 60, 60},
        {400, 150, orHorizontal, 400, 100}, {5, 300, orVertical, 12, 300},  {10, 8, orHorizontal, 12, 12},
    };
    for (const Case& c : cases) {
        TGaugeProbe g;
        g.SetBounds(3, 4, c.W, c.H);
        EXPECT_EQ(g.Orientation(), c.O) << c.W << "x" << c.H;
        EXPECT_EQ(g.Width(), c.NewW) << c.W << "x" << c.H;
        EXPECT_EQ(g.Height(), c.NewH) << c.W << "x" << c.H;
        EXPECT_EQ(g.Left(), 3);
        EXPECT_EQ(g.Top(), 4);
    }
    // Set by the program while painted: the bounds are re-applied and the gauge
    // drawn in the new direction; the next resize takes it from the shape again.
    TGaugeProbe g;
    g.SetBounds(0, 0, 100, 40);
    g.SetPercent(100);
    g.Render();
    g.SetOrientation(orVertical);
    EXPECT_EQ(g.Orientation(), orVertical);
    EXPECT_EQ(g.Width(), 100);
    EXPECT_EQ(g.Height(), 40);
    g.PaintSurface();
    EXPECT_EQ(g.Orientation(), orVertical);
    EXPECT_EQ(LitSegments(g), 3);  // 28 px up: Round(28 / 9) segments
    g.SetBounds(0, 0, 120, 40);
    EXPECT_EQ(g.Orientation(), orHorizontal);
    // A size read in the loading bracket is handled when loading ends.
    TComponent root(nullptr);
    TGaugeProbe* l;
    {
        TLoadingBracket bracket(&root);
        l = new TGaugeProbe(&root);
        l->SetOrientation(orVertical);
        l->SetBounds(0, 0, 200, 300);
        EXPECT_EQ(l->Width(), 200);
        bracket.End();
    }
    EXPECT_EQ(l->Width(), 100);
    EXPECT_EQ(l->Orientation(), orVertical);
}

// A face too small for the bar, or a segment longer than the track, draws
// safely.
TEST_F(Gauge, TinyAndCoarseGauges) {
    for (bool pointer : {false, true}) {
        TGaugeProbe g;
        g.SetMeterMode(pointer);
        g.SetBorderWidth(5);
        g.SetBevelWidth(5);
        g.SetBounds(0, 0, 12, 12);
        g.SetPntrPrcnt(50);
        g.Render();
        for (double p : {0.0, 50.0, 100.0}) g.SetPercent(p);
        g.SetSegWidth(500);
        g.SetBounds(0, 0, 60, 20);
        g.Render();
        g.SetPercent(100);
        EXPECT_TRUE(g.Painted());
    }
}

TEST_F(Gauge, Pictures) {
    struct Shot {
        const char* Name;
        int W, H;
        bool Pointer;
        double Percent;
    } shots[] = {
        {"gauge_bar_h_small", 100, 18, false, 62},   {"gauge_bar_h_large", 260, 40, false, 62},
        {"gauge_bar_v_small", 18, 100, false, 62},   {"gauge_bar_v_large", 40, 260, false, 62},
        {"gauge_pointer_h_small", 100, 18, true, 62}, {"gauge_pointer_h_large", 260, 40, true, 62},
        {"gauge_pointer_v_small", 18, 100, true, 62}, {"gauge_pointer_v_large", 40, 260, true, 62},
    };
    for (const Shot& s : shots) {
        TGaugeProbe g;
        g.SetBounds(0, 0, s.W, s.H);
        g.SetMeterMode(s.Pointer);
        g.SetPntrPrcnt(15);
        g.SetPercent(s.Percent);
        if (s.W > 100 || s.H > 100) {
            g.SetSegWidth(12);
            g.SetSegGap(3);
            g.SetSegColor(clGreen);
        }
        const QImage img = g.Render();
        Save(img, s.Name);
        EXPECT_GT(LitSegments(g) + (s.Pointer ? 1 : 0), 0) << s.Name;
    }
}
