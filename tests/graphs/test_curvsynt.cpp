// The curve synthesiser: defaults, point counts and X succession, curves and
// reading them as functions, failing curves, the mouse, and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "Curvsynt.h"
#include "GraphTestSupport.h"
#include "TestSeams.h"

using namespace GraphTest;

namespace {
class CurveSynth : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        TestSeams::ClearDialogs();
        english = false;
    }
    void TearDown() override {
        english = false;
        GraphFixture::TearDown();
    }
};

class TCsProbe : public TCurveSynth {
public:
    explicit TCsProbe(TComponent* AOwner = nullptr) : TCurveSynth(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
    TPoint Pix(int Chan, Integer Index) const {
        Double X = 0, Y = 0;
        GetChBuff(Chan, Index, X, Y);
        Integer Px = 0, Py = 0;
        ScalePnt(X, Y, Px, Py);
        return TPoint(Px, Py);
    }
};

TPoint Ctrl(const TCurveSynth& g, int Chan, Integer Index) {
    Double X = NAN, Y = NAN;
    EXPECT_TRUE(g.GetChBuff(Chan, Index, X, Y));
    return TPoint(Integer(std::lround(X * 100)), Integer(std::lround(Y * 100)));  // hundredths
}

struct TEventCount {
    int N = 0;
    TObject* Sender = nullptr;
    void Hit(TObject* S) {
        ++N;
        Sender = S;
    }
};
}  // namespace

TEST_F(CurveSynth, DefaultsAndDefaultControlPoints) {
    TCsProbe g;
    EXPECT_EQ(g.Width(), 380);
    EXPECT_EQ(g.Height(), 280);
    EXPECT_EQ(g.Caption(), "Curve Synth");
    EXPECT_EQ(g.UnitNameX(), "Time");
    EXPECT_EQ(g.UnitNameY(), "Gain");
    EXPECT_EQ(g.Chan1CurvTyp(), ipLinear);
    EXPECT_EQ(g.Chan2CurvTyp(), ipBezier);
    EXPECT_EQ(g.Chan3CurvTyp(), ipSpline);
    EXPECT_EQ(g.Chan4CurvTyp(), ipBezier);
    EXPECT_EQ(g.Chan3Col(), clFuchsia);
    EXPECT_EQ(g.Chan4Name(), "Chan 4");
    EXPECT_EQ(g.MouseFunct(), Curvsynt::none);
    EXPECT_FALSE(g.ZoomEnable());
    EXPECT_FALSE(g.ShowError);
    EXPECT_TRUE(g.PositionShow());
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(g.ChanCurvPts(c), 4);
        EXPECT_FALSE(g.ChanXSucc(c));
        EXPECT_TRUE(g.CurveChanged(c)) << c;
        EXPECT_EQ(g.ComputedCount(c), 0) << c;  // nothing computed before the first paint
    }
    // Points 1..4 from the table, points 5..30 on the diagonal with the channel's offset.
    const struct {
        int Chan, Index;
        double X, Y;
    } Cases[] = {{1, 1, 5, 20},   {1, 4, 70, 30},  {2, 2, 35, 40},  {3, 3, 100, 40}, {4, 3, 31, 80},
                 {1, 5, 5, 5},    {1, 30, 30, 30}, {2, 5, 11, 11},  {3, 5, 13, 13},  {4, 5, 16, 16},
                 {4, 30, 41, 41}};
    for (const auto& c : Cases) {
        Double X = 0, Y = 0;
        ASSERT_TRUE(g.GetChBuff(c.Chan, c.Index, X, Y));
        EXPECT_DOUBLE_EQ(X, c.X) << c.Chan << "/" << c.Index;
        EXPECT_DOUBLE_EQ(Y, c.Y) << c.Chan << "/" << c.Index;
    }
}

TEST_F(CurveSynth, BufferIndicesAndPointCounts) {
    TCsProbe g;
    Double X = -1, Y = -1;
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(g.SetChBuff(c, 30, 1, 2)) << c;  // the last slot in every channel
        EXPECT_FALSE(g.SetChBuff(c, 0, 1, 2));
        EXPECT_FALSE(g.SetChBuff(c, 31, 1, 2));
        EXPECT_FALSE(g.GetChBuff(c, 31, X, Y));
        EXPECT_FALSE(g.GetChBuff(c, 0, X, Y));
    }
    EXPECT_TRUE(g.GetCh4Buff(30, X, Y));
    EXPECT_DOUBLE_EQ(X, 1);
    EXPECT_DOUBLE_EQ(Y, 2);
    EXPECT_FALSE(g.SetChBuff(5, 1, 1, 1));
    EXPECT_FALSE(g.SetChBuff(0, 1, 1, 1));
    const struct {
        Integer In, Out;
    } Counts[] = {{2, 4}, {50, 30}, {17, 17}, {-5, 4}, {4, 4}, {30, 30}};
    for (const auto& c : Counts) {
        g.SetChan1CurvPts(c.In);
        EXPECT_EQ(g.Chan1CurvPts(), c.Out) << c.In;
    }
}

TEST_F(CurveSynth, XSuccessionLimitsStoredPoints) {
    TCsProbe g;
    g.SetChan2X_Succ(true);  // the default points of channel 2 already rise
    EXPECT_EQ(Ctrl(g, 2, 2), TPoint(3500, 4000));
    EXPECT_TRUE(g.SetCh2Buff(2, 100, 7));
    EXPECT_EQ(Ctrl(g, 2, 2), TPoint(6000, 700));  // point 3's x
    EXPECT_TRUE(g.SetCh2Buff(1, 70, 1));
    EXPECT_EQ(Ctrl(g, 2, 1), TPoint(6000, 100));  // point 2's x
    EXPECT_TRUE(g.SetCh2Buff(4, 10, 1));
    EXPECT_EQ(Ctrl(g, 2, 4), TPoint(6000, 100));  // last point: not below point 3
    EXPECT_TRUE(g.SetCh2Buff(3, 0, 2));
    EXPECT_EQ(Ctrl(g, 2, 3), TPoint(6000, 200));  // a middle point: not below its predecessor
    EXPECT_TRUE(g.SetCh2Buff(30, -50, 3));
    EXPECT_EQ(Ctrl(g, 2, 30), TPoint(3500, 300));  // point 29 at 35; no point 31 above it
    EXPECT_TRUE(g.SetCh2Buff(30, 500, 3));
    EXPECT_EQ(Ctrl(g, 2, 30), TPoint(50000, 300));
    // Without succession a point is stored as given.
    EXPECT_TRUE(g.SetCh1Buff(2, 100, 7));
    EXPECT_EQ(Ctrl(g, 1, 2), TPoint(10000, 700));
}

TEST_F(CurveSynth, SwitchingXSuccessionOnMakesPointsRise) {
    TCsProbe g;
    g.SetChan4X_Succ(true);
    EXPECT_EQ(Ctrl(g, 4, 3), TPoint(3100, 8000));  // already successive: unchanged
    g.SetChan4X_Succ(false);
    g.SetCh4Buff(3, 20, 80);
    g.SetChan4X_Succ(true);
    EXPECT_EQ(Ctrl(g, 4, 3), TPoint(3333, 8000));  // 30 + span / 30
    EXPECT_EQ(Ctrl(g, 4, 4), TPoint(7000, 8000));
    // A larger count makes the new points successive too (points 5.. of
    // channel 4 start at 16, below point 4's 70).
    g.SetChan4CurvPts(6);
    EXPECT_EQ(Ctrl(g, 4, 5), TPoint(7333, 1600));
    EXPECT_EQ(Ctrl(g, 4, 6), TPoint(7667, 1700));
    EXPECT_EQ(Ctrl(g, 4, 7), TPoint(1800, 1800));  // beyond the count: untouched
}

TEST_F(CurveSynth, CurvesAreComputedAtTheRefreshAfterAChange) {
    TCsProbe g;
    g.Render();
    EXPECT_EQ(g.ComputedCount(1), 0);  // linear: nothing to compute
    EXPECT_EQ(g.ComputedCount(2), 40);
    EXPECT_EQ(g.ComputedCount(3), 64);
    for (int c = 2; c <= 4; ++c) EXPECT_FALSE(g.CurveChanged(c)) << c;
    Double X = 0, Y = 0;
    EXPECT_FALSE(g.GetCh1Point(1, X, Y));
    EXPECT_TRUE(g.GetCh3Point(64, X, Y));
    EXPECT_FALSE(g.GetCh3Point(65, X, Y));
    EXPECT_FALSE(g.GetCh2Point(0, X, Y));
    // The spline runs through its points, the Bezier curve from the first to the last.
    EXPECT_TRUE(g.GetCh3Point(1, X, Y));
    EXPECT_DOUBLE_EQ(X, 20);
    EXPECT_DOUBLE_EQ(Y, 40);
    EXPECT_TRUE(g.GetCh2Point(40, X, Y));
    EXPECT_NEAR(X, 85, 1e-9);
    EXPECT_NEAR(Y, 20, 1e-9);
    // A point change marks only its channel; the next refresh computes it.
    g.SetCh3Buff(1, 20, 10);
    EXPECT_TRUE(g.CurveChanged(3));
    EXPECT_FALSE(g.CurveChanged(2));
    EXPECT_TRUE(g.GetCh3ValueY(20, Y));
    EXPECT_DOUBLE_EQ(Y, 40);  // the last computed curve
    g.DispRefresh();
    EXPECT_FALSE(g.CurveChanged(3));
    EXPECT_TRUE(g.GetCh3ValueY(20, Y));
    EXPECT_DOUBLE_EQ(Y, 10);
    // A hidden channel is not computed.
    g.SetChan2Vis(false);
    g.SetCh2Buff(1, 10, 10);
    g.DispRefresh();
    EXPECT_TRUE(g.CurveChanged(2));
    // A type change recomputes with the new count of points.
    g.SetChan3CurvTyp(ipBezier);
    EXPECT_EQ(g.ComputedCount(3), 40);
}

TEST_F(CurveSynth, ReadingACurveAsAFunction) {
    TCsProbe g;
    Double V = -7;
    EXPECT_FALSE(g.GetCh3ValueY(20, V));  // nothing computed yet
    EXPECT_DOUBLE_EQ(V, -7);
    g.Render();
    EXPECT_FALSE(g.GetCh1ValueY(20, V));  // linear
    EXPECT_FALSE(g.GetCh1ValueX(20, V));
    EXPECT_TRUE(g.GetCh3ValueY(20, V));
    EXPECT_DOUBLE_EQ(V, 40);
    EXPECT_FALSE(g.GetCh3ValueY(19.99, V));  // left of the curve: unchanged
    EXPECT_DOUBLE_EQ(V, 40);
    EXPECT_FALSE(g.GetCh3ValueX(1000, V));
    // The Bezier curve of channel 2 rises from (15, 20): the first pair that
    // encloses a y gives the x interpolated between them.
    Double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    ASSERT_TRUE(g.GetCh2Point(1, X1, Y1));
    ASSERT_TRUE(g.GetCh2Point(2, X2, Y2));
    const Double Ym = (Y1 + Y2) / 2;
    EXPECT_TRUE(g.GetCh2ValueX(Ym, V));
    EXPECT_NEAR(V, (X1 + X2) / 2, 1e-9);
    EXPECT_TRUE(g.GetCh2ValueY((X1 + X2) / 2, V));
    EXPECT_NEAR(V, Ym, 1e-9);
    // Equal x values (a vertical Bezier curve): the first point's y, no division.
    for (Integer i = 1; i <= 4; ++i) g.SetCh4Buff(i, 10, 20 + 10 * i);
    g.DispRefresh();
    EXPECT_TRUE(g.GetCh4ValueY(10, V));
    EXPECT_DOUBLE_EQ(V, 30);
    EXPECT_TRUE(std::isfinite(V));
}

TEST_F(CurveSynth, AFailingCurveIsReportedPerChannelAndNotDrawn) {
    TCsProbe g;
    g.SetChan3Col(clAqua);  // a colour no other part of the display has
    // Two coincident points: the spline cannot be computed. All points lie
    // inside the display.
    g.SetCh3Buff(2, 20, 40);
    g.SetCh3Buff(3, 60, 60);
    g.SetCh3Buff(4, 80, 40);
    TEventCount E;
    g.onChan3Err = [&E](TObject* S) { E.Hit(S); };
    g.ShowError = true;  // the event takes precedence
    QImage img = g.Render();
    EXPECT_EQ(E.N, 1);
    EXPECT_EQ(E.Sender, &g);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_EQ(g.ComputedCount(3), 0);
    Double V = 0;
    EXPECT_FALSE(g.GetCh3ValueY(50, V));
    EXPECT_FALSE(g.CurveChanged(3));
    // Only the control-point squares are left (4 x 4 inside their black
    // outlines; points 1 and 2 share one).
    EXPECT_EQ(CountColour(img, g.GetDispRect(), clAqua), 3 * 16);
    // Later refreshes do not compute again until the channel changes.
    g.DispRefresh();
    EXPECT_EQ(E.N, 1);
    g.SetCh3Buff(2, 50, 90);
    img = g.Render();
    EXPECT_EQ(E.N, 1);
    EXPECT_EQ(g.ComputedCount(3), 64);
    EXPECT_GT(CountColour(img, g.GetDispRect(), clAqua), 4 * 16 + 50);

    // Without an event: a message box only with ShowError, in both languages.
    const struct {
        bool Show, English;
        const char* Text;
    } Cases[] = {{false, false, nullptr}, {true, false, "Chan3: illegaler Punkt"}, {true, true, "Chan3: illegal point"}};
    for (const auto& c : Cases) {
        TCsProbe h;
        h.ShowError = c.Show;
        english = c.English;
        h.SetCh3Buff(2, 20, 40);
        TestSeams::ClearDialogs();
        h.Render();
        if (!c.Text) {
            EXPECT_TRUE(TestSeams::Dialogs().empty());
        } else {
            ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
            EXPECT_EQ(TestSeams::Dialogs()[0].Text, c.Text);
        }
    }
}

TEST_F(CurveSynth, DraggingControlPoints) {
    TCsProbe g;
    g.Render();
    const TPoint P = g.Pix(1, 2);
    // Drag mode off: a click grabs nothing.
    g.Down(mbLeft, {ssLeft}, P.X, P.Y);
    EXPECT_EQ(g.DragChannel(), -1);
    g.Up(mbLeft, {}, P.X, P.Y);
    g.SetMouseFunct(mfDragPts);
    // Within 3 pixels in both directions, bounds included; 4 is too far.
    const struct {
        int Dx, Dy;
        bool Grab;
    } Hits[] = {{0, 0, true}, {3, -3, true}, {-3, 3, true}, {4, 0, false}, {0, -4, false}};
    for (const auto& h : Hits) {
        g.Down(mbLeft, {ssLeft}, P.X + h.Dx, P.Y + h.Dy);
        EXPECT_EQ(g.DragChannel(), h.Grab ? 1 : -1) << h.Dx << "," << h.Dy;
        if (h.Grab) {
            EXPECT_EQ(g.DragIndex(), 2);
        }
        EXPECT_TRUE(g.MouseClipped());
        g.Up(mbLeft, {}, P.X, P.Y);
        EXPECT_FALSE(g.MouseClipped());
        EXPECT_EQ(g.DragChannel(), -1);
    }
    // Dragging moves the point to the value under the mouse.
    g.Down(mbLeft, {ssLeft}, P.X, P.Y);
    g.Move({ssLeft}, P.X + 20, P.Y - 10);
    Double Vx = 0, Vy = 0;
    g.PointToScale(P.X + 20, P.Y - 10, Vx, Vy);
    Double X = 0, Y = 0;
    g.GetCh1Buff(2, X, Y);
    EXPECT_DOUBLE_EQ(X, Vx);
    EXPECT_DOUBLE_EQ(Y, Vy);
    EXPECT_EQ(g.Pix(1, 2), TPoint(P.X + 20, P.Y - 10));
    g.Up(mbLeft, {}, P.X + 20, P.Y - 10);
    // The right button grabs and moves nothing.
    const TPoint Q = g.Pix(1, 3);
    g.Down(mbRight, {ssRight}, Q.X, Q.Y);
    g.Move({ssRight}, Q.X + 30, Q.Y + 30);
    g.Up(mbRight, {}, Q.X + 30, Q.Y + 30);
    EXPECT_EQ(g.Pix(1, 3), Q);
    // Overlapping points of channels 1 and 2: channel 1 is taken; when it is
    // hidden, channel 2.
    g.SetCh1Buff(4, 85, 20);  // channel 2's point 4
    g.Down(mbLeft, {ssLeft}, g.Pix(2, 4).X, g.Pix(2, 4).Y);
    EXPECT_EQ(g.DragChannel(), 1);
    EXPECT_EQ(g.DragIndex(), 4);
    g.Up(mbLeft, {}, 0, 0);
    g.SetChan1Vis(false);
    g.Down(mbLeft, {ssLeft}, g.Pix(2, 4).X, g.Pix(2, 4).Y);
    EXPECT_EQ(g.DragChannel(), 2);
    g.Up(mbLeft, {}, 0, 0);
    // A drag under X succession stays between the neighbours; only the
    // dragged channel is computed again.
    g.SetChan2X_Succ(true);
    g.DispRefresh();
    const TPoint R = g.Pix(2, 2);
    g.Down(mbLeft, {ssLeft}, R.X, R.Y);
    ASSERT_EQ(g.DragChannel(), 2);
    g.Move({ssLeft}, g.GetDispRect().Right - 2, R.Y);
    g.Up(mbLeft, {}, 0, 0);
    g.GetCh2Buff(2, X, Y);
    EXPECT_DOUBLE_EQ(X, 60);
    // Outside the display nothing happens; the display's bottom row counts.
    const TRect D = g.GetDispRect();
    g.Down(mbLeft, {ssLeft}, D.Left - 1, D.Top + 5);
    EXPECT_FALSE(g.MouseClipped());
    g.Down(mbLeft, {ssLeft}, D.Left + 5, D.Bottom);
    EXPECT_TRUE(g.MouseClipped());
    g.Up(mbLeft, {}, 0, 0);
}

TEST_F(CurveSynth, MeasuringWithTheCrosshairs) {
    TCsProbe g;
    QImage before = g.Render();
    const TRect D = g.GetDispRect();
    g.SetMouseFunct(mfMeas);
    EXPECT_TRUE(g.MeasEnable());
    const int X = D.Left + 40, Y = D.Top + 30;
    g.Down(mbLeft, {ssLeft}, X, Y);
    g.Up(mbLeft, {}, X, Y);
    Double Vx = 0, Vy = 0;
    g.PointToScale(X, Y, Vx, Vy);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), Vx);
    EXPECT_DOUBLE_EQ(g.PointerPosY(), Vy);
    EXPECT_EQ(g.LastPointerPixel(), TPoint(X, Y));
    g.Down(mbRight, {ssRight}, X + 50, Y + 50);
    g.Up(mbRight, {}, X + 50, Y + 50);
    g.PointToScale(X + 50, Y + 50, Vx, Vy);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), Vx);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), Vy);
    // No point is grabbed while measuring; switching off hides both crosshairs.
    const TPoint P = g.Pix(1, 1);
    g.Down(mbLeft, {ssLeft}, P.X, P.Y);
    EXPECT_EQ(g.DragChannel(), -1);
    g.Up(mbLeft, {}, P.X, P.Y);
    g.SetMouseFunct(mfDragPts);
    EXPECT_FALSE(g.MeasEnable());
    EXPECT_EQ(g.Shown().copy(D.Left, D.Top, D.Width(), D.Height()),
              before.copy(D.Left, D.Top, D.Width(), D.Height()));
    // The pointer follows a left drag only while measuring.
    const Double Px = g.PointerPosX();
    g.Down(mbLeft, {ssLeft}, X + 10, Y);
    g.Up(mbLeft, {}, X + 10, Y);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), Px);
}

TEST_F(CurveSynth, LogarithmicAxisGuardsControlPoints) {
    TCsProbe g;
    g.SetNonLinearX(true);  // 0.01 .. 100; the visible linear range 0 .. 100
    RXYCoord P;
    P.X = 50;
    EXPECT_TRUE(g.CheckCoos(P));
    P.X = 1001;  // above 10 x the end of the linear view
    EXPECT_FALSE(g.CheckCoos(P));
    P.X = -1;  // below 10 x its start
    EXPECT_FALSE(g.CheckCoos(P));
    g.SetNonLinearX(false);
    EXPECT_TRUE(g.CheckCoos(P));
    g.SetNonLinearY(true);
    P.Y = 2000;
    EXPECT_FALSE(g.CheckCoos(P));
    const QImage img = g.Render();  // channel 1's point (5, 20) etc. still draw
    EXPECT_GT(CountColour(img, g.GetDispRect(), clRed), 0);
}

TEST_F(CurveSynth, Pictures) {
    TCsProbe g;
    g.SetChan1CurvPts(6);
    QImage img = g.Render();
    Save(img, "curvsynt_default");
    const TRect D = g.GetDispRect();
    for (TColor c : {clRed, clBlue, clFuchsia, clGreen}) EXPECT_GT(CountColour(img, D, c), 40) << std::hex << c;
    // The readouts hold the channel names.
    EXPECT_GT(CountColour(img, g.ReadoutRect(1), clRed), 0);
    EXPECT_GT(CountColour(img, g.ReadoutRect(4), clGreen), 0);

    // One channel in each way of joining the same points.
    TCsProbe h;
    h.SetChan2Vis(false);
    h.SetChan3Vis(false);
    h.SetChan4Vis(false);
    const Double Pts[6][2] = {{5, 10}, {20, 80}, {40, 30}, {60, 90}, {80, 20}, {95, 60}};
    h.SetChan1CurvPts(6);
    for (int i = 0; i < 6; ++i) h.SetCh1Buff(i + 1, Pts[i][0], Pts[i][1]);
    const char* Names[] = {"curvsynt_linear", "curvsynt_spline", "curvsynt_bezier"};
    int Red[3] = {};
    for (TCurveTyp t : {ipLinear, ipSpline, ipBezier}) {
        h.SetChan1CurvTyp(t);
        img = h.Render();
        Save(img, Names[t]);
        Red[t] = CountColour(img, h.GetDispRect(), clRed);
    }
    // The spline swings beyond its points; the Bezier curve stays well inside their hull.
    EXPECT_GT(Red[ipSpline], Red[ipBezier]);
    EXPECT_GT(Red[ipLinear], Red[ipBezier]);

    // A point being dragged, with the crosshairs afterwards.
    g.SetMouseFunct(mfDragPts);
    const TPoint P = g.Pix(3, 2);
    g.Down(mbLeft, {ssLeft}, P.X, P.Y);
    g.Move({ssLeft}, P.X + 30, P.Y + 40);
    Save(g.Shown(), "curvsynt_drag");
    g.Up(mbLeft, {}, P.X + 30, P.Y + 40);
    EXPECT_EQ(g.Pix(3, 2), TPoint(P.X + 30, P.Y + 40));
    g.SetMouseFunct(mfMeas);
    Save(g.Shown(), "curvsynt_measure");
}
