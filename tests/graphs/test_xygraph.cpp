// The four-channel x/y recorder: buffers and the append rule, drawing of
// points, the logarithmic guards, layout and scales, view and rubber-band
// zoom, crosshairs and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "GraphTestSupport.h"
#include "Xygraph.h"

using namespace GraphTest;

namespace {
class XyGraph : public GraphFixture {};

class TXyProbe : public TxyGraph {
public:
    explicit TXyProbe(TComponent* AOwner = nullptr) : TxyGraph(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
    void Drag(TMouseButton B, TShiftState Held, int X1, int Y1, int X2, int Y2) {
        Down(B, Held, X1, Y1);
        for (int i = 1; i <= 4; ++i) Move(Held, X1 + (X2 - X1) * i / 4, Y1 + (Y2 - Y1) * i / 4);
        Up(B, {}, X2, Y2);
    }
};

TPoint Pix(const TxyGraph& G, Double X, Double Y) {
    Integer Px = 0, Py = 0;
    G.ScalePnt(X, Y, Px, Py);
    return TPoint(Px, Py);
}

// Pixels of colour Col in the display rectangle.
int InDisplay(const QImage& Img, const TxyGraph& G, TColor Col) { return CountColour(Img, G.GetDispRect(), Col); }
}  // namespace

TEST_F(XyGraph, DefaultsAndNothingDrawnBeforeTheFirstPaint) {
    TXyProbe g;
    EXPECT_EQ(g.Width(), 270);
    EXPECT_EQ(g.Height(), 280);
    EXPECT_EQ(g.Caption(), "x/y Graph");
    EXPECT_EQ(g.UnitNameX(), "Volt");
    EXPECT_EQ(g.UnitNameY(), "Amp");
    EXPECT_TRUE(g.UnitAutoX());
    EXPECT_TRUE(g.UnitAutoY());
    EXPECT_EQ(g.BufferLen(), 1000);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_TRUE(g.PositionShow());
    EXPECT_EQ(g.ScalaDigsY(), 0);
    EXPECT_FALSE(g.Chan1Ena());
    EXPECT_TRUE(g.Chan1Res());
    EXPECT_EQ(g.Chan4Col(), clGreen);
    EXPECT_EQ(g.Chan3Name(), "Chan 3");
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 60);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), 30);
    EXPECT_DOUBLE_EQ(g.LogStartX(), 0.01);
    EXPECT_DOUBLE_EQ(g.LogEndX(), 100);
    g.SetChan1Ena(true);
    EXPECT_TRUE(g.SetCh1Buff(1, 1));
    EXPECT_TRUE(g.SetCh1Buff(2, 2));
    EXPECT_FALSE(g.PaintedOnce());
}

TEST_F(XyGraph, AppendGetChangeAndReset) {
    TXyProbe g;
    Single x = -1, y = -1;
    // A disabled channel holds no buffer.
    EXPECT_FALSE(g.SetCh2Buff(1, 2));
    EXPECT_FALSE(g.GetCh2Buff(0, x, y));
    EXPECT_FALSE(g.ChangeCh2Buff(0, 1, 1));
    g.SetChan2Ena(true);
    for (int i = 0; i < 999; ++i) ASSERT_TRUE(g.SetCh2Buff(Single(i), Single(2 * i)));
    EXPECT_TRUE(g.SetCh2Buff(5, 5));   // the 1000th
    EXPECT_FALSE(g.SetCh2Buff(6, 6));  // the 1001st
    EXPECT_EQ(g.Chan2Fill(), 1000);
    ASSERT_TRUE(g.GetCh2Buff(10, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // Get and change check the index against BufferLen.
    for (Integer Bad : {-1, 1000}) {
        EXPECT_FALSE(g.GetCh2Buff(Bad, x, y)) << Bad;
        EXPECT_FALSE(g.ChangeCh2Buff(Bad, 0, 0)) << Bad;
    }
    // Writing Res, with any value, empties and zeroes the channel.
    g.SetChan2Res(false);
    EXPECT_EQ(g.Chan2Fill(), 0);
    EXPECT_TRUE(g.Chan2Res());
    ASSERT_TRUE(g.GetCh2Buff(10, x, y));  // beyond the fill: zeros
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // A change beyond the fill moves the fill.
    EXPECT_TRUE(g.ChangeCh2Buff(5, 3, 4));
    EXPECT_EQ(g.Chan2Fill(), 6);
    EXPECT_TRUE(g.ChangeCh2Buff(2, 1, 1));
    EXPECT_EQ(g.Chan2Fill(), 6);
    // Disabling frees the points; enabling gives an empty buffer.
    g.SetChan2Ena(false);
    EXPECT_EQ(g.Chan2Fill(), 0);
    EXPECT_FALSE(g.GetCh2Buff(0, x, y));
    g.SetChan2Ena(true);
    EXPECT_TRUE(g.GetCh2Buff(5, x, y));
    EXPECT_EQ(x, 0);
    // ResetChan only acts on an enabled channel.
    g.SetCh2Buff(1, 1);
    g.ResetChan2();
    EXPECT_EQ(g.Chan2Fill(), 0);
    g.ResetChan3();
    EXPECT_FALSE(g.Chan3Ena());
}

TEST_F(XyGraph, BufferLenClampsAndEmptiesEnabledChannels) {
    TXyProbe g;
    g.SetChan1Ena(true);
    g.SetChan3Ena(true);
    g.SetCh1Buff(1, 1);
    g.SetCh3Buff(1, 1);
    g.SetBufferLen(9000);
    EXPECT_EQ(g.BufferLen(), 8000);
    EXPECT_EQ(g.Chan1Fill(), 0);
    EXPECT_EQ(g.Chan3Fill(), 0);
    Single x, y;
    EXPECT_TRUE(g.GetCh3Buff(7999, x, y));
    EXPECT_FALSE(g.GetCh2Buff(0, x, y));  // disabled: still no buffer
    // No lower bound: a zero length takes no point; a negative one gives no
    // buffer at all instead of failing.
    for (Integer Len : {0, -5}) {
        g.SetBufferLen(Len);
        EXPECT_EQ(g.BufferLen(), Len);
        EXPECT_FALSE(g.SetCh1Buff(1, 1)) << Len;
        EXPECT_FALSE(g.GetCh1Buff(0, x, y)) << Len;
    }
    g.SetBufferLen(3);
    EXPECT_TRUE(g.SetCh1Buff(1, 1));
}

TEST_F(XyGraph, LayoutOfDisplayBandsAndBoxes) {
    TXyProbe g;
    const QImage img = g.Render();
    Save(img, "xygraph_default");
    // Work rectangle (4,4)-(266,276); C = B = 35, tick 8; the display
    // (41,27)-(263,241) before its 2-pixel sunken frame.
    EXPECT_EQ(g.GetDispRect(), TRect(43, 29, 261, 239));
    EXPECT_EQ(g.PlotWidth(), 217);
    EXPECT_EQ(g.PlotHeight(), 210);
    EXPECT_EQ(g.TickLength(), 8);
    EXPECT_EQ(g.TopBand(), TRect(41, 4, 263, 27));
    EXPECT_EQ(g.BottomBand().Top, 243);
    EXPECT_EQ(g.BottomBand().Left, 41);
    EXPECT_EQ(At(img, 41, 100), clGray);  // sunken frame
    // Four readout boxes of a fifth of the width, 1 pixel apart, framed,
    // holding the channel names in the channel colours.
    const Integer W = 262 / 5;
    for (int k = 1; k <= 4; ++k) {
        const TRect R = g.ReadoutRect(k);
        EXPECT_EQ(R.Left, 4 + (k - 1) * (W + 1) + 1) << k;
        EXPECT_EQ(R.Bottom, 276 - 2) << k;
        EXPECT_EQ(At(img, R.Left - 1, R.Top + 2), clGray) << k;
    }
    EXPECT_GT(CountColour(img, g.ReadoutRect(1), clRed), 5);
    EXPECT_GT(CountColour(img, g.ReadoutRect(2), clBlue), 5);
    // Grid: vertical and horizontal division lines, the zero lines lie on
    // the display's edges and are not drawn.
    const int L = g.PlotLeft(), T = g.PlotTop();
    EXPECT_EQ(At(img, L + 217 * 3 / 10, T + 5), clSilver);
    EXPECT_EQ(At(img, L + 5, T + 210 * 3 / 10), clSilver);
}

TEST_F(XyGraph, ScaleLabelsAndUnits) {
    struct Case {
        Double V;
        Integer Prec;
        Boolean Half;
        const char* Text;
    };
    const Case Cases[] = {
        {12.5, 3, true, "12.5"},  {12.5, 3, false, "13"},  {37.6, 3, true, "38"},  {150.5, 3, true, "151"},
        {0.004, 3, true, "0"},    {0.25, 3, false, "0.25"}, {2.5, 3, false, "2.5"}, {-80, 3, true, "-80"},
        {1.23456, 6, false, "1.2"}, {0.5, 3, false, "0.5"},
    };
    for (const Case& c : Cases) EXPECT_EQ(XyScaleLabel(c.V, c.Prec, c.Half), c.Text) << c.V;

    TXyProbe g;
    g.SetLinEndY(125);
    g.SetLinStartX(-100);
    g.SetLinEndX(100);
    g.Render();
    // Y: 125 .. 0 in tenths, 12.5 keeps its decimal.
    ASSERT_EQ(g.ScaleTexts().size(), 11u);
    EXPECT_EQ(g.ScaleTexts()[0], "125");
    EXPECT_EQ(g.ScaleTexts()[9], "12.5");
    EXPECT_EQ(g.ScaleTexts()[10], "0");
    ASSERT_EQ(g.ScaleTextsX().size(), 11u);
    EXPECT_EQ(g.ScaleTextsX()[0], "-100");
    EXPECT_EQ(g.ScaleTextsX()[5], "0");
    EXPECT_EQ(g.ScaleUnitTextX(), "Volt");
    // Millivolts: prefixed unit, or the name alone without UnitAuto.
    g.SetLinStartX(0);
    g.SetLinEndX(0.5);
    g.Render();
    EXPECT_EQ(g.ScaleUnitTextX(), "mVolt");
    EXPECT_EQ(g.ScaleTextsX()[10], "500");
    g.SetUnitAutoX(false);
    g.SetUnitAutoY(false);
    g.SetLinEndY(0.002);
    g.Render();
    EXPECT_EQ(g.ScaleUnitTextX(), "Volt");
    EXPECT_EQ(g.ScaleTextsX()[10], "500");  // still scaled
    EXPECT_EQ(g.ScaleUnitText(), "Amp");
    // ScalaDigsY: clamped, sets the precision and resets the zoom.
    g.SetScalaDigsY(12);
    EXPECT_EQ(g.ScalaDigsY(), 9);
    g.SetZoomFull(false);
    g.SetScalaDigsY(2);
    EXPECT_TRUE(g.ZoomFull());
    g.SetLinEndY(100);
    g.SetLinStartY(0);
    g.SetScalaDigsY(1);
    g.Render();
    EXPECT_EQ(g.ScaleTexts()[1], "9E+001");  // one digit of precision
    // Logarithmic X: one label per decade.
    g.SetNonLinearX(true);
    g.Render();
    ASSERT_EQ(g.ScaleTextsX().size(), 5u);
    EXPECT_EQ(g.ScaleTextsX()[0], "10^-2");
    EXPECT_EQ(g.ScaleTextsX()[4], "10^2");
}

TEST_F(XyGraph, FirstPointDrawsNothingThenSegmentsOrDots) {
    for (Boolean J : {true, false}) {
        TXyProbe g;
        g.SetJoined(J);
        g.SetChan1Ena(true);
        g.SetColGrid(clWhite);  // a clean display
        QImage img = g.Render();
        EXPECT_EQ(InDisplay(img, g, clRed), 0);
        g.SetCh1Buff(10, 10);
        img = g.Shown();
        EXPECT_EQ(InDisplay(img, g, clRed), 0) << J;
        g.SetCh1Buff(90, 90);
        img = g.Shown();
        const TPoint A = Pix(g, 10, 10), B = Pix(g, 90, 90);
        if (J) {
            EXPECT_EQ(At(img, A.X, A.Y), clRed);
            EXPECT_GT(InDisplay(img, g, clRed), 100);
        } else {
            EXPECT_EQ(At(img, B.X, B.Y), clRed);
            EXPECT_EQ(At(img, A.X, A.Y), clWhite);  // point 0 stays undrawn
            EXPECT_EQ(InDisplay(img, g, clRed), 1);
        }
        // A full redraw gives the same picture; ChanRes leaves it until then.
        const int Before = InDisplay(img, g, clRed);
        EXPECT_EQ(InDisplay(g.Render(), g, clRed), Before);
        g.SetChan1Res(true);
        EXPECT_EQ(InDisplay(g.Shown(), g, clRed), Before);
        EXPECT_EQ(InDisplay(g.Render(), g, clRed), 0);
        // Drawing a point outside the buffer draws nothing and reads nothing.
        const QImage Kept = g.Shown();
        for (Integer Bad : {-1, 0, 1000, 5000}) g.DrawSignal1(Bad);
        g.DrawSignal3(5);  // disabled
        EXPECT_EQ(g.Shown(), Kept);
        // An invisible or disabled channel is not drawn.
        g.SetCh1Buff(10, 10);
        g.SetCh1Buff(90, 90);
        EXPECT_GT(InDisplay(g.Shown(), g, clRed), 0);
        g.SetChan1Vis(false);  // enabled: the display is redrawn without it
        EXPECT_EQ(InDisplay(g.Shown(), g, clRed), 0);
        EXPECT_TRUE(g.SetCh1Buff(50, 20));  // stored, not drawn
        EXPECT_EQ(InDisplay(g.Shown(), g, clRed), 0);
    }
}

TEST_F(XyGraph, LogarithmicGuardsKeepPointsUndrawn) {
    TXyProbe g;
    g.SetNonLinearX(true);
    g.SetJoined(false);
    g.SetChan1Ena(true);
    g.Render();
    struct Case {
        Single X, Y;
        Boolean Pass;
    };
    // Log X 0.01..100 with linear X limits 0..100: x above 10 x 100 or below
    // 10 x 0 fails; a linear Y passes whatever its value.
    const Case XCases[] = {{5000, 50, false}, {999, 50, true}, {-1, 50, false}, {50, 1e9f, true}};
    for (const Case& c : XCases) EXPECT_EQ(g.CheckCoos({c.X, c.Y}), c.Pass) << c.X;
    g.SetLinStartY(1);  // linear Y limits 1..100 (the view follows them at the switch)
    g.SetNonLinearY(true);
    const Case YCases[] = {{50, 5, false}, {50, 10, true}, {50, 1000, true}, {50, 1001, false}};
    for (const Case& c : YCases) EXPECT_EQ(g.CheckCoos({c.X, c.Y}), c.Pass) << c.Y;

    // The point stays in the buffer and is not drawn.
    g.SetNonLinearY(false);
    g.SetLinStartY(0);
    g.SetColGrid(clWhite);
    g.Render();
    g.SetCh1Buff(1, 1);
    EXPECT_TRUE(g.SetCh1Buff(5000, 50));
    EXPECT_EQ(g.Chan1Fill(), 2);
    EXPECT_EQ(InDisplay(g.Shown(), g, clRed), 0);
    EXPECT_TRUE(g.SetCh1Buff(10, 50));
    EXPECT_EQ(At(g.Shown(), Pix(g, 10, 50).X, Pix(g, 10, 50).Y), clRed);
    // Log X pixels: decades evenly spaced, x <= 0 one decade below the start.
    const int L = g.PlotLeft(), W = g.PlotWidth();
    EXPECT_EQ(Pix(g, 0.01, 0).X, L);
    EXPECT_EQ(Pix(g, 1, 0).X, L + Round(W / 2.0));
    EXPECT_EQ(Pix(g, 100, 0).X, L + W);
    EXPECT_EQ(Pix(g, 0, 0).X, Pix(g, 0.001, 0).X);
}

TEST_F(XyGraph, LogGridSubLines) {
    // Sub-lines at v x 10 x k / (parts + 1), k = 2 .. parts + 1.
    TXyProbe g;
    g.SetNonLinearX(true);
    g.SetNonLinearY(true);
    g.SetLogStartX(1);
    g.SetLogEndX(100);
    g.SetLogStartY(1);
    g.SetLogEndY(100);
    g.SetScalaPartX(9);
    g.SetScalaPartY(1);
    QImage img = g.Render();
    Save(img, "xygraph_log_grid");
    const int T = g.PlotTop(), L = g.PlotLeft();
    for (Double v : {2.0, 5.0, 10.0, 30.0}) EXPECT_EQ(At(img, Pix(g, v, 1).X, T + 3), clSilver) << v;
    // ScalaPartY 1: only the decade line of Y.
    int Rows = 0;
    for (int y = T + 1; y < g.GetDispRect().Bottom - 1; ++y)
        if (At(img, L + 1, y) == clSilver) ++Rows;
    EXPECT_EQ(Rows, 1);
    EXPECT_EQ(g.ScaleUnitText(), "Amp");
}

TEST_F(XyGraph, RubberBandZoomsTheLinearView) {
    TXyProbe g;
    int Zooms = 0;
    g.onZoomSet = [&](TObject*) { ++Zooms; };
    g.Render();
    const int L = g.PlotLeft(), T = g.PlotTop(), W = g.PlotWidth(), H = g.PlotHeight();
    // The left button alone measures, never zooms.
    g.Drag(mbLeft, {ssLeft}, L + 10, T + 10, L + 100, T + 100);
    EXPECT_TRUE(g.ZoomFull());
    // Too flat a band (under a hundredth of the Y span) is dropped.
    g.Drag(mbLeft, {ssShift, ssLeft}, L + 10, T + 10, L + 100, T + 11);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_EQ(Zooms, 0);
    g.Drag(mbMiddle, {ssMiddle}, L + W / 2, T + H / 2, L, T);
    EXPECT_FALSE(g.ZoomFull());
    EXPECT_EQ(Zooms, 1);
    const TZoomWindow Z = g.ZoomWindow();
    EXPECT_NEAR(Z.XStart, 0, 1e-9);
    EXPECT_NEAR(Z.XEnd, 100.0 * (W / 2) / W, 1e-9);
    EXPECT_NEAR(Z.YTop, 100, 1e-9);
    EXPECT_NEAR(Z.YBottom, 100 - 100.0 * (H / 2) / H, 1e-9);
    EXPECT_EQ(Pix(g, Z.XEnd, Z.YBottom), TPoint(L + W, T + H));
    EXPECT_DOUBLE_EQ(g.ViewXEnd(), Z.XEnd);
    // The full view again.
    g.SetZoomFull(true);
    EXPECT_EQ(Pix(g, 100, 0), TPoint(L + W, T + H));
    // A parameter change resets the zoom.
    g.SetZoomFull(false);
    g.SetLinEndX(200);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_DOUBLE_EQ(g.ZoomWindow().XEnd, 200);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 120);
}

TEST_F(XyGraph, RubberBandThresholdIsAHundredthOfTheYSpan) {
    // Band heights in pixels, for a band of so many Y units.
    struct Case { double Start, End, Units; bool Zooms; } cases[] = {
        {1000, 1010, 6, true},    // a hundredth of the end would be 10
        {1000, 1010, 0.05, false},
        {-10, -5, 2, true},
        {-10, -5, 0.03, false},   // a negative end would let anything through
        {0, 100, 0.5, false},
        {0, 100, 5, true},
    };
    for (const Case& c : cases) {
        TXyProbe g;
        g.SetLinStartY(c.Start);
        g.SetLinEndY(c.End);
        int Zooms = 0;
        g.onZoomSet = [&](TObject*) { ++Zooms; };
        g.Render();
        ASSERT_DOUBLE_EQ(g.LinStartY(), c.Start);
        const int L = g.PlotLeft(), T = g.PlotTop(), H = g.PlotHeight();
        const int Dy = int(std::lround(c.Units * H / (c.End - c.Start)));
        g.Drag(mbLeft, {ssShift, ssLeft}, L + 10, T + 10, L + 100, T + 10 + Dy);
        EXPECT_EQ(!g.ZoomFull(), c.Zooms) << c.Start << ".." << c.End << " band " << c.Units;
        EXPECT_EQ(Zooms, c.Zooms ? 1 : 0);
    }
}

TEST_F(XyGraph, TwoLogAxesNeverZoom) {
    TXyProbe g;
    int Zooms = 0;
    g.onZoomSet = [&](TObject*) { ++Zooms; };
    g.SetNonLinearX(true);
    g.SetNonLinearY(true);
    g.Render();
    const int L = g.PlotLeft(), T = g.PlotTop();
    g.Down(mbLeft, {ssShift, ssLeft}, L + 10, T + 10);
    EXPECT_FALSE(g.Zooming());
    EXPECT_FALSE(g.MouseClipped());
    g.Up(mbLeft, {}, L + 100, T + 100);
    g.SetZoomFull(false);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_EQ(Zooms, 1);
    // One logarithmic axis: the band zooms the linear view, the log axis keeps its mapping.
    g.SetNonLinearY(false);
    const Integer Before = Pix(g, 1, 50).X;
    g.Drag(mbLeft, {ssShift, ssLeft}, L + 10, T + 10, L + 100, T + 100);
    EXPECT_FALSE(g.ZoomFull());
    EXPECT_EQ(Pix(g, 1, 50).X, Before);
    EXPECT_NEAR(g.ZoomWindow().XStart, 100.0 * 10 / g.PlotWidth(), 1e-9);
}

TEST_F(XyGraph, CrosshairsAndReadouts) {
    TXyProbe g;
    g.SetChan1Ena(true);
    g.SetMeasEnable(true);
    QImage img = g.Render();
    const TPoint P = Pix(g, 60, 60), M = Pix(g, 30, 30);
    EXPECT_NE(At(img, P.X, g.PlotTop() + 5), clWhite);
    EXPECT_NE(At(img, M.X, g.PlotTop() + 5), clWhite);
    // The readouts hold values in the unit colours (black), no channel names.
    EXPECT_EQ(CountColour(img, g.ReadoutRect(1), clRed), 0);
    EXPECT_GT(CountColour(img, g.ReadoutRect(1), clBlack), 5);
    // PositionShow false: the names again.
    g.SetPositionShow(false);
    EXPECT_GT(CountColour(g.Shown(), g.ReadoutRect(1), clRed), 5);
    g.SetPositionShow(true);
    // Marker positions: a linear X inside the limits is kept even outside the view.
    const int L = g.PlotLeft(), T = g.PlotTop(), W = g.PlotWidth(), H = g.PlotHeight();
    g.Drag(mbMiddle, {ssMiddle}, L + W / 2, T, L + W, T + H / 2);
    EXPECT_FALSE(g.ZoomFull());
    g.SetMarkerPosX(10);  // outside the view, inside 0..100
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 10);
    g.SetMarkerPosX(150);  // outside the limits: middle of the view
    EXPECT_NEAR(g.MarkerPosX(), (g.ViewXStart() + g.ViewXEnd()) / 2, 1e-9);
    g.SetMarkerPosX(10);
    g.DispRefresh();
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 10);  // redrawing keeps it
    // Measuring on and off twice leaves no crosshair.
    g.SetZoomFull(true);
    img = g.Shown();
    g.SetMeasEnable(false);
    const QImage Off = g.Shown();
    g.SetMeasEnable(true);
    g.SetMeasEnable(false);
    g.SetMeasEnable(true);
    g.SetMeasEnable(false);
    EXPECT_EQ(g.Shown(), Off);
    EXPECT_EQ(CountColour(Off, g.GetDispRect(), clRed), 0);
    // Logarithmic X: positions are checked against the log limits.
    g.SetNonLinearX(true);
    EXPECT_NEAR(g.PointerPosX(), 0.01 + 0.6 * (100 - 0.01), 1e-9);
    g.SetPointerPosX(500);
    EXPECT_NEAR(g.PointerPosX(), (0.01 + 100) / 2, 1e-9);
    g.SetMarkerPosX(0.5);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 0.5);
}

TEST_F(XyGraph, ZoomLightMarksTheDraggedBand) {
    TXyProbe g;
    g.Render();
    const int L = g.PlotLeft(), T = g.PlotTop();
    g.Drag(mbMiddle, {ssMiddle}, L + 40, T + 30, L + 120, T + 150);
    const TRubberBand B = g.RubberBand();
    g.SetZoomLight(true);
    EXPECT_TRUE(g.ZoomFull());
    const QImage img = g.Shown();
    Save(img, "xygraph_zoomlight");
    EXPECT_EQ(g.RubberBand().X1, B.X1);
    EXPECT_EQ(g.RubberBand().Y2, B.Y2);
    EXPECT_NE(At(img, B.X1, (B.Y1 + B.Y2) / 2), clWhite);
    g.SetZoomLight(false);
    EXPECT_FALSE(g.ZoomFull());
}

TEST_F(XyGraph, Pictures) {
    // Four channels on linear axes, joined, measuring.
    TXyProbe g;
    g.SetLinStartX(-50);
    g.SetLinEndX(50);
    g.SetLinStartY(-1);
    g.SetLinEndY(1);
    g.SetJoined(true);
    for (int c = 1; c <= 4; ++c) g.SetChanEna(c, true);
    g.Render();
    for (int i = 0; i <= 200; ++i) {
        const Double t = i / 200.0 * 2 * M_PI;
        g.SetCh1Buff(Single(45 * std::sin(t)), Single(0.9 * std::cos(t)));
        g.SetCh2Buff(Single(-50 + i / 2.0), Single(0.5 * std::sin(3 * t)));
        g.SetCh3Buff(Single(30 * std::sin(2 * t)), Single(0.6 * std::sin(3 * t)));
        g.SetCh4Buff(Single(-50 + i / 2.0), Single(-0.8 + i / 250.0));
    }
    g.SetMeasEnable(true);
    Save(g.Shown(), "xygraph_channels");
    EXPECT_GT(InDisplay(g.Shown(), g, clBlue), 50);
    const int L = g.PlotLeft(), T = g.PlotTop();
    g.Drag(mbMiddle, {ssMiddle}, L + 60, T + 40, L + 160, T + 120);
    Save(g.Shown(), "xygraph_zoomed");
    EXPECT_FALSE(g.ZoomFull());
    // Log/log with dots.
    TXyProbe h;
    h.SetNonLinearX(true);
    h.SetNonLinearY(true);
    h.SetLinStartY(0.001);
    h.SetLinStartX(0.001);
    h.SetChan2Ena(true);
    h.SetMeasEnable(true);
    h.Render();
    for (int i = 0; i < 400; ++i) {
        const Double x = std::pow(10.0, -2 + i / 100.0);
        h.SetCh2Buff(Single(x), Single(x * x / 100 + 0.02));
    }
    Save(h.Shown(), "xygraph_loglog");
    EXPECT_GT(InDisplay(h.Shown(), h, clBlue), 100);
}
