// Dial drawing of the round meters: the design grid and cached geometry of
// each member and orientation, pointer positions on the screen, ranges, the
// read-out box, LEDs, and pictures of every member, orientation and two sizes.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

#include "Instrund.h"
#include "TestSeams.h"
#include "InstrumentTestSupport.h"
#include "TestSupport.h"

using namespace InstrumentTest;

namespace {

using T120 = TProbe<TMeter120>;
using T180 = TProbe<TMeter180>;
using T270 = TProbe<TMeter270>;
using T360 = TProbe<TMeter360>;

class MeterDial : public FreshTimerService {};

void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 2, Img.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x2");
}

// Screen direction of the pointer tip seen from the pivot, in degrees
// clockwise from straight up.
double Direction(TPoint From, TPoint To) {
    double a = std::atan2(double(To.X - From.X), double(From.Y - To.Y)) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

const char* OrientName(TOrientType O) {
    switch (O) {
        case orTop: return "top";
        case orBottom: return "bottom";
        case orLeft: return "left";
        case orRight: return "right";
    }
    return "?";
}

}  // namespace

TEST_F(MeterDial, Pictures) {
    const TOrientType orients[] = {orTop, orBottom, orLeft, orRight};
    for (TOrientType o : orients) {
        for (int big = 0; big < 2; ++big) {
            const bool side = o == orLeft || o == orRight;
            {
                T120 m;
                if (side)
                    m.SetBounds(0, 0, big ? 200 : 120, big ? 340 : 220);
                else
                    m.SetBounds(0, 0, big ? 400 : 250, big ? 180 : 112);
                m.SetOrientation(o);
                m.SetValue(30);
                m.SetPeakMode(ppPeak);
                m.SetLedOn1(true);
                Save(m.Render(), std::string("meter120_") + OrientName(o) + (big ? "_big" : "_small"));
            }
            {
                T180 m;
                if (side)
                    m.SetBounds(0, 0, big ? 220 : 144, big ? 380 : 250);
                else
                    m.SetBounds(0, 0, big ? 400 : 250, big ? 230 : 144);
                m.SetOrientation(o);
                m.SetValue(30);
                m.SetLedOn2(true);
                Save(m.Render(), std::string("meter180_") + OrientName(o) + (big ? "_big" : "_small"));
            }
        }
    }
    for (int big = 0; big < 2; ++big) {
        T270 m;
        m.SetBounds(0, 0, big ? 400 : 200, big ? 400 : 200);
        m.SetValue(30);
        Save(m.Render(), std::string("meter270") + (big ? "_big" : "_small"));
        T360 n;
        n.SetBounds(0, 0, big ? 400 : 200, big ? 400 : 200);
        n.SetValue1(25);
        n.SetValue2(5000);
        n.SetPeakMode(ppPeak);
        Save(n.Render(), std::string("meter360") + (big ? "_big" : "_small"));
    }
}

// The worked examples of the grid at the default sizes.
TEST_F(MeterDial, GridAtDefaultSizes) {
    T120 a;
    a.Render();
    EXPECT_EQ(a.FaceRect(), TRect(6, 6, 244, 106));
    EXPECT_EQ(a.Pivot(), TPoint(125, 137));  // below the control
    EXPECT_EQ(a.ScalePnt(0, 760), TPoint(125, 42));
    EXPECT_EQ(a.ScalePnt(0, 840), TPoint(125, 32));
    EXPECT_EQ(a.LedCentre(1), TPoint(19, 19));
    EXPECT_EQ(a.LedCentre(2), TPoint(230, 19));
    a.SetOrientation(orBottom);
    a.Render();
    EXPECT_EQ(a.Pivot(), TPoint(125, -25));  // above the control

    T180 b;
    b.Render();
    EXPECT_EQ(b.FaceRect(), TRect(7, 7, 243, 137));
    EXPECT_EQ(b.Pivot(), TPoint(125, 120));

    T270 c;
    const QImage img = c.Render();
    EXPECT_EQ(c.FaceRect(), TRect(9, 9, 191, 191));
    EXPECT_EQ(c.Pivot(), TPoint(100, 100));
    EXPECT_EQ(c.ScalePnt(0, 670), TPoint(100, 39));
    EXPECT_EQ(c.ScalePnt(0, 760), TPoint(100, 30));
    EXPECT_EQ(c.ReadoutRect(), TRect(63, 140, 136, 167));
    // hub of radius 13 in ColCircle, rimmed in ColShape
    EXPECT_EQ(At(img, {100, 100}), clGray);
    EXPECT_EQ(At(img, {100 + 11, 100}), clGray);
    EXPECT_NE(At(img, {100 + 15, 100}), clGray);

    // Without the top border the face starts at the unmoved top of the work area.
    T120 d;
    d.SetBordTop(false);
    d.Render();
    EXPECT_EQ(d.FaceRect().Top, 0);
    EXPECT_EQ(d.FaceRect().Left, 6);
}

// Where the scale lies on the screen: the pointer's direction from the pivot
// (degrees clockwise from straight up) at the scale's start and end.
TEST_F(MeterDial, ScaleDirections) {
    struct Case {
        int member;
        TOrientType o;
        double start, end;
    } cases[] = {
        {120, orTop, 300, 60},   {120, orBottom, 240, 120}, {120, orLeft, 150, 30},  {120, orRight, 210, 330},
        {180, orTop, 270, 90},   {180, orBottom, 270, 90},  {180, orLeft, 180, 0},   {180, orRight, 180, 0},
        {270, orTop, 225, 135},
    };
    auto close = [](double a, double b) {
        double d = std::fmod(std::fabs(a - b), 360.0);
        return std::min(d, 360 - d) < 3;
    };
    for (const Case& c : cases) {
        std::unique_ptr<TRoundMeter> m;
        const bool side = c.o == orLeft || c.o == orRight;
        if (c.member == 120) {
            auto* p = new T120;
            p->SetOrientation(c.o);
            if (side) p->SetBounds(0, 0, 120, 250);
            m.reset(p);
        } else if (c.member == 180) {
            auto* p = new T180;
            p->SetOrientation(c.o);
            if (side) p->SetBounds(0, 0, 144, 250);
            m.reset(p);
        } else {
            m.reset(new T270);
        }
        m->Invalidate();
        m->PaintSurface();
        m->SetValue(0);
        EXPECT_TRUE(close(Direction(m->Pivot(), m->PointerTip()), c.start))
            << c.member << " " << OrientName(c.o) << " start " << Direction(m->Pivot(), m->PointerTip());
        m->SetValue(100);
        EXPECT_TRUE(close(Direction(m->Pivot(), m->PointerTip()), c.end))
            << c.member << " " << OrientName(c.o) << " end " << Direction(m->Pivot(), m->PointerTip());
        // halfway: the middle of the sweep, and the pointer drawn there in ColPointer
        m->SetValue(50);
        const double mid = c.start + (c.member == 270 ? 135 : (c.member / 2.0) *
                                                                  ((c.o == orBottom || c.o == orLeft) ? -1 : 1));
        EXPECT_TRUE(close(Direction(m->Pivot(), m->PointerTip()), mid))
            << c.member << " " << OrientName(c.o) << " mid " << Direction(m->Pivot(), m->PointerTip());
        const TPoint p = m->Pivot(), t = m->PointerTip();
        const TPoint on(p.X + (t.X - p.X) * 85 / 100, p.Y + (t.Y - p.Y) * 85 / 100);
        EXPECT_EQ(At(TestSeams::Surface(m.get()), on), clRed) << c.member << " " << OrientName(c.o);
    }
}

// An empty range (end on its start) draws nothing, not a full disc.
TEST_F(MeterDial, EmptyRangeDrawsNothing) {
    T270 m;
    m.SetValMaxE(75);  // equal to ValueMaxA: an empty upper range
    EXPECT_EQ(m.ValueMaxE(), m.ValueMaxA());
    const QImage img = m.Render();
    // On the ring at 9 o'clock (no range there) the face stays ColBack.
    EXPECT_EQ(At(img, m.ScalePnt(-615, 0)), clNavy);
    // The middle range (50..75) still is drawn: 60 on the ring.
    TPoint p60;
    RotatePnt(27, m.Pivot(), m.ScalePnt(0, 615), p60);
    EXPECT_EQ(At(img, p60), clLime);

    // An empty lower range from the loading bracket.
    TComponent root(nullptr);
    TProbe<TMeter120>* n;
    {
        TLoadingBracket bracket(&root);
        n = new TProbe<TMeter120>(&root);
        n->SetValMinA(30);
        n->SetValMinE(30);
    }
    const QImage img2 = n->Render();
    TestSupport::SavePng(img2, "meter120_empty_lower_range");
    // 20 on the ring lies in no range; a full disc of the lower range would cover it
    TPoint p20;
    RotatePnt(-36, n->Pivot(), n->ScalePnt(0, 715), p20);
    EXPECT_EQ(At(img2, p20), clNavy);
}

TEST_F(MeterDial, ReadoutLedsAndCaptionSwitches) {
    T180 m;
    QImage img = m.Render();
    const TRect r = m.ReadoutRect();
    EXPECT_EQ(At(img, {r.Left, r.Top + r.Height() / 2}), clWhite);  // frame in ColDRand
    m.SetDispEnable(false);
    img = m.Shown();
    EXPECT_EQ(At(img, {r.Left, r.Top + r.Height() / 2}), clNavy);
    EXPECT_EQ(m.ReadoutRect(), r);
    const TPoint l = m.LedCentre(1);
    const int rad = m.LedRadius();
    EXPECT_EQ(At(img, {l.X + rad, l.Y}), clGray);  // housing
    m.SetLedEnable(false);
    img = m.Shown();
    EXPECT_EQ(At(img, {l.X + rad, l.Y}), clNavy);
    EXPECT_EQ(At(img, l), clNavy);
    TestSupport::SavePng(img, "meter180_no_readout_no_leds");
}

// Ticks: counted along the circle just inside the outer tick end.
TEST_F(MeterDial, MinorTicks) {
    auto count = [](TRoundMeter& m, int radius, double span) {
        m.Invalidate();
        m.PaintSurface();
        const QImage img = TestSeams::Surface(&m);
        const TPoint c = m.Pivot();
        const TPoint top = m.ScalePnt(0, radius);
        const double r = std::hypot(top.X - c.X, top.Y - c.Y);
        int n = 0;
        bool in = false;
        const double a0 = -span / 2, steps = span * 8;
        for (int i = 0; i <= steps; ++i) {
            const double a = (a0 + i / 8.0) * M_PI / 180;
            const int x = int(std::lround(c.X + r * std::sin(a))), y = int(std::lround(c.Y - r * std::cos(a)));
            const bool tick = At(img, {x, y}) == clWhite;
            if (tick && !in) ++n;
            in = tick;
        }
        return n;
    };
    struct Case {
        int member, part, psub, ticks;
    } cases[] = {
        {180, 10, -1, 11}, {270, 10, -1, 21}, {180, 5, -1, 11}, {270, 5, -1, 11}, {180, 5, 3, 21}, {270, 4, 0, 5},
    };
    for (const Case& k : cases) {
        std::unique_ptr<TRoundMeter> m;
        if (k.member == 180)
            m.reset(new T180);
        else
            m.reset(new T270);
        m->SetBounds(0, 0, 400, 400);
        m->SetScalaPart(k.part);
        m->SetScalaPsub(k.psub);
        m->SetColMin(clNavy);
        m->SetColMid(clNavy);
        m->SetColMax(clNavy);
        m->SetValue(33.3);  // the pointer between two ticks
        EXPECT_EQ(count(*m, k.member == 180 ? 800 : 715, k.member + 4), k.ticks)
            << k.member << " part " << k.part << " sub " << k.psub;
    }
}

TEST_F(MeterDial, DecadeScalePicture) {
    T120 m;
    m.SetBounds(0, 0, 400, 180);
    m.SetNonLinear(true);
    m.SetValueStart(0.01);
    m.SetValue(1);
    const QImage img = m.Render();
    Save(img, "meter120_decades");
    EXPECT_NEAR(m.AngleOf(1), 60, 1e-3);  // four decades, the middle one at half the sweep
    EXPECT_NEAR(Direction(m.Pivot(), m.PointerTip()), 0, 2);
}

// Outline shapes of the 270-degree meter (and the italic read-out), side by
// side in one picture; the corners outside a circle keep the face colour.
TEST_F(MeterDial, OutlineShapes) {
    const TShapeTypeT shapes[] = {sstRectangle, sstSquare, sstRoundRect, sstRoundSquare, sstCircle};
    QImage strip(5 * 240, 200, QImage::Format_RGB32);
    strip.fill(Qt::white);
    int i = 0;
    for (TShapeTypeT s : shapes) {
        T270 m;
        m.SetBounds(0, 0, 240, 200);
        m.SetShape(s);
        m.SetDispItalic(true);
        m.SetBordLeft(i % 2 == 0);
        m.SetValue(62.5);
        const QImage img = m.Render();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 240; ++x) strip.setPixel(i * 240 + x, y, img.pixel(x, y));
        if (s == sstCircle) {
            const TPoint corner = m.ScalePnt(-950, 950);
            EXPECT_EQ(At(img, corner), clSilver);  // outside the circle: the base's face
        } else if (s == sstSquare) {
            EXPECT_EQ(At(img, m.ScalePnt(-950, 950)), clNavy);
        }
        ++i;
    }
    Save(strip, "meter270_shapes");
}

// A step that only moves the pointers redraws just their old and new places:
// after any run of such steps the picture equals a full repaint at the same
// value, for each kind, with the peak pointer and a lamp on.
template <class M> void PartialStepsMatchFullRepaint(int W, int H) {
    M m;
    m.SetBounds(0, 0, W, H);
    m.SetDispEnable(false);
    m.SetPeakMode(ppPeak);  // holds its place over a repaint (a dragged one sinks a step)
    m.SetLedOn1(true);
    m.SetDamping(0);
    m.Render();
    const double Values[] = {10, 12, 13, 55, 54.5, 90, 100, 99, 3, 0, 42, 43, 44, 20, 77, 76, 30, 31};
    int i = 0;
    for (double v : Values) {
        m.SetValue(v);
        if (++i % 3) continue;  // runs of steps between the comparisons
        const QImage stepped = m.Shown().copy();
        EXPECT_EQ(stepped, m.Render()) << W << "x" << H << " at " << v;
    }
}

TEST_F(MeterDial, PointerStepsRedrawOnlyWhatMovedWithTheSamePicture) {
    PartialStepsMatchFullRepaint<T120>(250, 144);
    PartialStepsMatchFullRepaint<T120>(400, 400);
    PartialStepsMatchFullRepaint<T180>(250, 144);
    PartialStepsMatchFullRepaint<T270>(300, 300);
}

TEST_F(MeterDial, TwoPointerStepsRedrawOnlyWhatMovedWithTheSamePicture) {
    T360 m;
    m.SetBounds(0, 0, 400, 400);
    m.SetPeakMode(ppPeak);
    m.SetDamping1(0);
    m.SetDamping2(0);
    m.SetLedOn1(true);
    m.SetLedOn3(true);
    m.Render();
    int i = 0;
    for (double v : {10.0, 11.0, 40.0, 41.0, 90.0, 2.0, 55.0, 56.0, 57.0}) {
        m.SetValue1(v);
        m.SetValue2(v * 73.0);
        if (++i % 3) continue;
        const QImage stepped = m.Shown().copy();
        EXPECT_EQ(stepped, m.Render()) << "at " << v;
    }
}
