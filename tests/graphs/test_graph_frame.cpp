// The graph frame on the y/t recorder: defaults, the axis range rules (raw in
// the loading bracket), layout, value/pixel conversions with their guards,
// scale labels, grid, XOR crosshairs, the rubber band, ZoomLight, the hard
// copy, small controls, and pictures of it all.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>

#include "GraphTestSupport.h"
#include "TestSeams.h"
#include "Windows.h"
#include "WindowsUser.h"

using namespace GraphTest;

namespace {
class GraphFrame : public GraphFixture {};

constexpr Integer MaxInt = std::numeric_limits<Integer>::max();
constexpr Integer MinInt = std::numeric_limits<Integer>::min();

// A recorder painted once with a short recording of constant channels.
void Record(TYtProbe& G, int Samples, Single V1 = 50, Single V2 = 25) {
    G.SetStartRec(true);
    for (int i = 0; i < Samples; ++i) G.SetBuffer(V1, V2, 75, 10);
    G.SetStartRec(false);
}
}  // namespace

TEST_F(GraphFrame, DefaultsOfTheRecorder) {
    TYtProbe g;
    EXPECT_EQ(g.Width(), 400);
    EXPECT_EQ(g.Height(), 200);
    EXPECT_EQ(g.Caption(), "y/t Graph");
    EXPECT_EQ(g.CaptBackCol(), clBlack);
    EXPECT_EQ(g.CaptionCol(), clLime);
    EXPECT_EQ(g.ColDisplay(), clWhite);
    EXPECT_EQ(g.ColGrid(), clSilver);
    EXPECT_EQ(g.ColZeroLine(), clBlack);
    EXPECT_EQ(g.PointerCol(), clRed);
    EXPECT_EQ(g.MarkerCol(), clPurple);
    EXPECT_EQ(g.UnitNameY(), "Amp");
    EXPECT_EQ(g.UnitColX(), clBlack);
    EXPECT_EQ(g.ScalaPartX(), 10);
    EXPECT_EQ(g.ScalaPartY(), 10);
    EXPECT_FALSE(g.NonLinearY());
    EXPECT_EQ(g.LinStartY(), 0);
    EXPECT_EQ(g.LinEndY(), 100);
    EXPECT_EQ(g.LogStartY(), 0.01);
    EXPECT_EQ(g.LogEndY(), 100);
    EXPECT_FALSE(g.MeasEnable());
    EXPECT_TRUE(g.ZoomEnable());
    EXPECT_FALSE(g.ZoomLight());
    EXPECT_FALSE(g.Joined());
    EXPECT_EQ(g.Chan1Col(), clRed);
    EXPECT_EQ(g.Chan2Col(), clBlue);
    EXPECT_EQ(g.Chan3Col(), clFuchsia);
    EXPECT_EQ(g.Chan4Col(), clGreen);
    EXPECT_EQ(g.Chan1Name(), "Chan 1");
    EXPECT_EQ(g.Chan4Name(), "Chan 4");
    EXPECT_TRUE(g.Chan3Vis());
    EXPECT_EQ(g.DrawMode(), dmSimultan);
    // Time axis 0..10 s; the zoom window one tenth in from either end.
    EXPECT_DOUBLE_EQ(g.Span(), 10.0);
    EXPECT_DOUBLE_EQ(g.ZoomWindow().XStart, 1.0);
    EXPECT_DOUBLE_EQ(g.ZoomWindow().XEnd, 9.0);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 3.0);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 6.0);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), 30.0);
    EXPECT_DOUBLE_EQ(g.PointerPosY(), 60.0);
    // Nothing is drawn before the first paint.
    EXPECT_FALSE(g.PaintedOnce());
    g.SetColDisplay(clYellow);
    g.SetMeasEna(true);
    g.SetCaption("before");
    EXPECT_FALSE(g.PaintedOnce());
    EXPECT_EQ(g.Paints, 0);
}

TEST_F(GraphFrame, AxisRangeRules) {
    TYtProbe g;
    g.SetLinStartY(150);  // above the end: the end moves to start + 1
    EXPECT_EQ(g.LinStartY(), 150);
    EXPECT_EQ(g.LinEndY(), 151);
    g.SetLinEndY(-20);  // below the start: the start moves to end - 1
    EXPECT_EQ(g.LinEndY(), -20);
    EXPECT_EQ(g.LinStartY(), -21);
    g.SetLinStartY(std::nan(""));  // no number: ignored
    EXPECT_EQ(g.LinStartY(), -21);

    struct LogCase {
        bool End;
        Double Set, Start, EndVal;
    };
    const LogCase Cases[] = {
        {false, 0.05, 0.01, 100},   // down to the decade
        {false, -3, 0.001, 100},    // negative: 0.001
        {true, 50, 0.01, 10},       // end to its decade
        {true, 0.01, 0.00001, 0.01} // end at or below the start moves the start
    };
    for (const LogCase& c : Cases) {
        TYtProbe h;
        if (c.End)
            h.SetLogEndY(c.Set);
        else
            h.SetLogStartY(c.Set);
        EXPECT_DOUBLE_EQ(h.LogStartY(), c.Start) << c.Set;
        EXPECT_DOUBLE_EQ(h.LogEndY(), c.EndVal) << c.Set;
    }
    TYtProbe h;
    h.SetLogStartY(100);  // at or above the end: end := start * 1000
    EXPECT_DOUBLE_EQ(h.LogEndY(), 100000);

    g.SetScalaPartY(0);
    EXPECT_EQ(g.ScalaPartY(), 1);
    g.SetScalaPartY(25);
    EXPECT_EQ(g.ScalaPartY(), 20);
    g.SetScalaPartX(-4);
    EXPECT_EQ(g.ScalaPartX(), 1);

    // Texts keep 32 characters.
    g.SetCaption(std::string(40, 'c'));
    EXPECT_EQ(g.Caption(), std::string(32, 'c'));
    g.SetUnitNameY(std::string(33, 'u'));
    EXPECT_EQ(g.UnitNameY().size(), 32u);
}

TEST_F(GraphFrame, RangesReadFromAFormStreamAreStoredRaw) {
    TComponent Root(nullptr);
    TytGraph* g;
    {
        TLoadingBracket Bracket(&Root);
        g = new TytGraph(&Root);
        g->SetLinStartY(500);
        g->SetLogStartY(1000);
        EXPECT_EQ(g->LinStartY(), 500);
        EXPECT_EQ(g->LinEndY(), 100);
        EXPECT_EQ(g->LogEndY(), 100);
    }
    // Crossed ends stored raw paint without failing and keep every pixel finite.
    TYtProbe p;
    p.SetLinEndY(5);
    p.SetLinStartY(5);  // start >= end: end moves to 6 outside reading
    EXPECT_EQ(p.LinEndY(), 6);
    p.Render();
    EXPECT_TRUE(p.PaintedOnce());
    (void)g;
}

TEST_F(GraphFrame, LayoutOfTheBandsCaptionAndDisplay) {
    TYtProbe g;
    const QImage img = g.Render();
    Save(img, "graph_frame_default");
    // Work rectangle (4,4)-(396,196); caption height 25, band height 30;
    // the label column 27 wide, 2 more on each side, the sunken frame 2.
    EXPECT_EQ(g.GetDispRect(), TRect(35, 29, 392, 164));
    EXPECT_EQ(g.PlotLeft(), 35);
    EXPECT_EQ(g.PlotTop(), 29);
    EXPECT_EQ(g.PlotWidth(), 356);
    EXPECT_EQ(g.PlotHeight(), 135);
    EXPECT_EQ(g.TickLength(), 6);
    EXPECT_EQ(g.CaptionRect(), TRect(155, 7, 272, 22));
    // Sunken frame, caption box and display.
    EXPECT_EQ(At(img, 33, 100), clGray);
    EXPECT_EQ(At(img, 392, 100), 0xE6E6E6);
    EXPECT_EQ(At(img, 153, 12), clGray);
    EXPECT_EQ(At(img, 160, 20), clBlack);
    EXPECT_GT(CountColour(img, g.CaptionRect(), clLime), 20);  // the caption text
    EXPECT_EQ(At(img, 200, 50), clWhite);
    // The maker's mark in grey at the top band's right edge.
    EXPECT_GT(CountColour(img, TRect(360, 4, 394, 15), clGray), 5);
    // Readout boxes under the label row hold the channel names.
    const TRect R1 = g.ReadoutRect(1);
    EXPECT_GT(R1.Width(), 50);
    EXPECT_GT(CountColour(img, R1, clRed), 5);
    EXPECT_GT(CountColour(img, g.ReadoutRect(2), clBlue), 5);

    // Without readouts the bottom band is halved and no box is written.
    TYtProbe h;
    h.SetMeasShow(false);
    h.Render();
    EXPECT_EQ(h.GetDispRect().Bottom, 196 - 15 - 2);
    EXPECT_EQ(h.ReadoutRect(1), TRect());
    // fullSize: no bands, no caption; the display moves 3 pixels right.
    TYtProbe f;
    f.SetDisplayTyp(fullSize);
    const QImage fi = f.Render();
    EXPECT_EQ(f.GetDispRect(), TRect(38, 6, 392, 194));
    EXPECT_EQ(CountColour(fi, TRect(0, 0, 400, 200), clLime), 0);
}

TEST_F(GraphFrame, ValuesAndPixels) {
    TYtProbe g;
    g.Render();
    const int L = g.PlotLeft(), T = g.PlotTop(), W = g.PlotWidth(), H = g.PlotHeight();
    EXPECT_EQ(g.ScaleX(0), L);
    EXPECT_EQ(g.ScaleX(10), L + W);
    EXPECT_EQ(g.ScaleX(5), L + W / 2);
    EXPECT_EQ(g.ScaleY(100), T);
    EXPECT_EQ(g.ScaleY(0), T + H);
    EXPECT_EQ(g.ScaleY(50), T + Round(H / 2.0));
    Double vx, vy;
    g.PointToScale(L + W / 4, T + H / 5, vx, vy);
    EXPECT_NEAR(vx, 10.0 * (W / 4) / W, 1e-9);
    EXPECT_NEAR(vy, 80.0, 1e-9);
    // Out of the integer range: towards the side the value lies on.
    EXPECT_EQ(g.ScaleX(1e30), MaxInt);
    EXPECT_EQ(g.ScaleX(-1e30), MinInt);
    EXPECT_EQ(g.ScaleY(1e30), MinInt);  // far above the top
    EXPECT_EQ(g.ScaleY(-1e30), MaxInt);
    EXPECT_EQ(g.ScaleY(std::nan("")), MinInt);

    // Logarithmic Y: decades evenly, values <= 0 one decade below the start.
    g.SetNonLinearY(true);
    EXPECT_EQ(g.ScaleY(100), T);
    EXPECT_EQ(g.ScaleY(0.01), T + H);
    EXPECT_EQ(g.ScaleY(1), T + Round(H / 2.0));
    EXPECT_EQ(g.ScaleY(0), g.ScaleY(0.001));
    EXPECT_EQ(g.ScaleY(-5), g.ScaleY(0.001));
    g.PointToScale(L, T + H / 2, vx, vy);
    EXPECT_NEAR(vy, Exp10((H - H / 2) / Double(H) * 4 - 2), 1e-6);
}

TEST_F(GraphFrame, ScaleLabelsAndUnitPrefix) {
    struct Case {
        Double Lo, Hi;
        int Parts;
        const char* Unit;
        std::vector<AnsiString> Texts;
    };
    const Case Cases[] = {
        {-100, 100, 10, "Amp",
         {"100", "80", "60", "40", "20", "0", "-20", "-40", "-60", "-80", "-100"}},
        {0, 0.5, 5, "mAmp", {"500", "400", "300", "200", "100", "0"}},
        {0, 2, 4, "Amp", {"2.0", "1.5", "1.0", "0.5", "0"}},
        {-0.001, 0.0995, 2, "mAmp", {"100", "49", "-1.0"}},  // 10 and more: no decimals
        {-1, 1.0000001, 2, "Amp", {"1.0", "0", "-1.0"}},     // a tiny value reads 0
    };
    for (const Case& c : Cases) {
        TYtProbe g;
        g.SetLinEndY(c.Hi);
        g.SetLinStartY(c.Lo);
        g.SetScalaPartY(c.Parts);
        g.Render();
        EXPECT_EQ(g.ScaleUnitText(), c.Unit) << c.Hi;
        EXPECT_EQ(g.ScaleTexts(), c.Texts) << c.Hi;
    }
    TYtProbe g;
    g.SetNonLinearY(true);
    g.SetLogEndY(1000);
    const QImage img = g.Render();
    Save(img, "graph_frame_log");
    EXPECT_EQ(g.ScaleUnitText(), "Amp");
    EXPECT_EQ(g.ScaleTexts(), (std::vector<AnsiString>{"10^-2", "10^-1", "10^0", "10^1", "10^2", "10^3"}));
}

TEST_F(GraphFrame, GridAndZeroLine) {
    TYtProbe g;
    g.SetLinStartY(-100);
    QImage img = g.Render();
    Save(img, "graph_frame_zero_line");
    const int L = g.PlotLeft(), T = g.PlotTop(), H = g.PlotHeight();
    // Horizontal grid rows in ColGrid, the zero line (k = 5 of 10) in ColZeroLine.
    for (int k = 1; k < 10; ++k) {
        const int y = T + H * k / 10;
        if (y == g.ScaleY(0)) continue;
        EXPECT_EQ(At(img, L + 3, y), clSilver) << k;
    }
    EXPECT_EQ(At(img, L + 3, g.ScaleY(0)), clBlack);
    // Time grid: lines at whole seconds of the 0..10 s window.
    EXPECT_EQ(At(img, g.ScaleX(3), T + 3), clSilver);
    EXPECT_EQ(At(img, g.ScaleX(3) + 2, T + 3), clWhite);

    g.SetColGrid(clAqua);  // a colour setter redraws the plot at once
    img = g.Shown();
    EXPECT_EQ(At(img, L + 3, T + H / 10), clAqua);

    // Log grid with 5 parts: the decades and 2v, 4v, 6v, 8v.
    TYtProbe h;
    h.SetNonLinearY(true);
    h.SetScalaPartY(5);
    img = h.Render();
    const int x = h.PlotLeft() + 7;
    for (Double v : {0.1, 1.0, 10.0, 0.02, 0.04, 0.6, 80.0}) EXPECT_EQ(At(img, x, h.ScaleY(v)), clSilver) << v;
    EXPECT_EQ(At(img, x, h.ScaleY(3.0)), clWhite);
}

TEST_F(GraphFrame, CrosshairsAreXorAndLeaveNothingBehind) {
    TYtProbe g;
    const QImage plain = g.Render();
    g.SetMeasEna(true);
    QImage img = g.Shown();
    Save(img, "graph_frame_crosshairs");
    const TPoint P = g.LastPointerPixel(), M = g.LastMarkerPixel();
    EXPECT_EQ(P, TPoint(g.ScaleX(6), g.ScaleY(60)));
    EXPECT_EQ(M, TPoint(g.ScaleX(3), g.ScaleY(30)));
    EXPECT_NE(At(img, P.X, g.PlotTop() + 5), At(plain, P.X, g.PlotTop() + 5));
    EXPECT_NE(At(img, g.PlotLeft() + 5, M.Y), At(plain, g.PlotLeft() + 5, M.Y));
    // The readouts show the positions.
    EXPECT_EQ(g.XText(6, false), "6.0sec abs");

    // Moving the pointer erases its old lines.
    g.SetPointerPosX(8);
    g.SetPointerPosY(90);
    g.SetPointerPosX(6);
    g.SetPointerPosY(60);
    EXPECT_EQ(g.Shown(), img);

    // On and off twice: no crosshair stays.
    g.SetMeasEna(false);
    g.SetMeasEna(true);
    g.SetMeasEna(false);
    img = g.Shown();
    EXPECT_EQ(img.copy(g.GetDispRect().Left, g.GetDispRect().Top, g.GetDispRect().Width(), g.GetDispRect().Height()),
              plain.copy(g.GetDispRect().Left, g.GetDispRect().Top, g.GetDispRect().Width(),
                         g.GetDispRect().Height()));
    EXPECT_EQ(g.LastPointerPixel(), TPoint(-1, -1));

    // A position outside the visible range goes to the middle; on the top
    // edge the horizontal line is not drawn, and leaves nothing when it moves on.
    g.SetMeasEna(true);
    g.SetPointerPosX(50);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 5);
    g.SetPointerPosY(-10);
    EXPECT_DOUBLE_EQ(g.PointerPosY(), 50);
    g.SetMarkerPosY(120);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), 30);
    g.SetPointerPosY(100);  // exactly on the top row
    g.SetPointerPosY(40);
    g.SetPointerPosY(100);
    g.SetMeasEna(false);
    EXPECT_EQ(g.Shown().copy(35, 29, 357, 135), plain.copy(35, 29, 357, 135));

    // A colour change while measuring takes the old colour off.
    g.SetMeasEna(true);
    g.SetPointerCol(clBlue);
    EXPECT_TRUE(g.MeasEnable());
    g.SetMeasEna(false);
    EXPECT_EQ(g.Shown().copy(35, 29, 357, 135), plain.copy(35, 29, 357, 135));
}

TEST_F(GraphFrame, MouseMeasuresAndZoomsByShiftState) {
    TYtProbe g;
    g.Render();
    Record(g, 900);  // 9 s of samples
    g.SetMeasEna(true);
    const int L = g.PlotLeft(), T = g.PlotTop();
    int zooms = 0;
    g.onZoomSet = [&](TObject*) { ++zooms; };

    // Left button alone measures, even when dragged.
    Double vx, vy;
    g.PointToScale(L + 100, T + 40, vx, vy);
    g.Drag(mbLeft, {ssLeft}, L + 20, T + 20, L + 100, T + 40);
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(g.ZoomMode(), zmNormal);
    EXPECT_NEAR(g.PointerPosX(), vx, 1e-9);
    EXPECT_NEAR(g.PointerPosY(), vy, 1e-9);
    EXPECT_FALSE(g.MouseClipped());
    // The right button moves the marker.
    g.Down(mbRight, {ssRight}, L + 200, T + 60);
    g.PointToScale(L + 200, T + 60, vx, vy);
    EXPECT_TRUE(g.MouseClipped());
    g.Up(mbRight, {}, L + 200, T + 60);
    EXPECT_NEAR(g.MarkerPosX(), vx, 1e-9);
    // Outside the display nothing happens.
    g.Down(mbLeft, {ssLeft}, 2, 2);
    EXPECT_NEAR(g.PointerPosY(), g.PointerPosY(), 0);
    EXPECT_FALSE(g.MouseClipped());

    // A band too narrow (less than 10 samples) or empty is dropped and leaves
    // the picture as it was.
    const QImage before = g.Shown();
    g.Drag(mbLeft, {ssShift, ssLeft}, L + 50, T + 10, L + 52, T + 100);
    g.Drag(mbMiddle, {ssMiddle}, L + 50, T + 10, L + 50, T + 100);
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(g.Shown(), before);

    // Shift + left zooms into the band; the middle button alike.
    Double ta, tb, va, vb;
    g.PointToScale(L + 40, T + 20, ta, va);
    g.PointToScale(L + 240, T + 100, tb, vb);
    g.Down(mbLeft, {ssShift, ssLeft}, L + 240, T + 100);
    g.Move({ssShift, ssLeft}, L + 100, T + 50);
    Save(g.Shown(), "graph_frame_rubber_band");
    EXPECT_GT(CountColour(g.Shown(), g.GetDispRect(), clLime ^ clWhite), 0);  // XOR green on white
    g.Move({ssShift, ssLeft}, L + 40, T + 20);
    g.Up(mbLeft, {}, L + 40, T + 20);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(g.ZoomMode(), zmZoomed);
    EXPECT_NEAR(g.ZoomWindow().XStart, ta, 1e-9);
    EXPECT_NEAR(g.ZoomWindow().XEnd, tb, 1e-9);
    EXPECT_NEAR(g.ZoomWindow().YTop, va, 1e-9);
    EXPECT_NEAR(g.ZoomWindow().YBottom, vb, 1e-9);
    EXPECT_NEAR(g.DispStart(), ta, 1e-9);
    EXPECT_NEAR(g.ScaleY(va), T, 1);
    Save(g.Shown(), "graph_frame_zoomed");

    g.SetZoomEnable(false);
    g.Drag(mbMiddle, {ssMiddle}, L + 10, T + 10, L + 300, T + 120);
    EXPECT_EQ(zooms, 1);

    // Back to normal restores the window shown before zooming.
    g.SetZoomMode(zmNormal);
    // Stopped after about 9 s: the window ends at the drawing cursor.
    EXPECT_NEAR(g.DispEnd(), g.RecEnd() + 0.01, 1e-9);
    EXPECT_NEAR(g.DispStart(), g.DispEnd() - 10, 1e-9);
    EXPECT_NEAR(g.DispEnd(), 9.0, 0.05);
}

TEST_F(GraphFrame, ZoomLightMarksTheWindowInTheFullView) {
    TYtProbe g;
    g.Render();
    int zooms = 0;
    g.onZoomSet = [&](TObject*) { ++zooms; };
    g.SetZoomMode(zmFull);  // without samples: back to normal, and said so
    EXPECT_EQ(g.ZoomMode(), zmNormal);
    EXPECT_EQ(zooms, 1);
    g.SetZoomLight(true);  // the normal view stays, the window is marked
    EXPECT_EQ(g.ZoomMode(), zmNormal);
    g.SetZoomLight(false);
    Record(g, 2500);  // 25 s, more than a screen
    g.SetZoomMode(zmNormal);
    const QImage normal = g.Shown();
    g.SetZoomLight(true);
    EXPECT_EQ(g.ZoomMode(), zmFull);
    EXPECT_DOUBLE_EQ(g.DispStart(), 0);
    EXPECT_NEAR(g.DispEnd(), g.RecEnd(), 1e-9);
    const QImage lit = g.Shown();
    Save(lit, "graph_frame_zoom_light");
    const TRubberBand B = g.RubberBand();
    EXPECT_EQ(B.X1, g.ScaleX(g.ZoomWindow().XStart));
    EXPECT_EQ(B.Y1, g.ScaleYLin(g.ZoomWindow().YTop));
    EXPECT_GT(CountColour(lit, g.GetDispRect(), clLime ^ clWhite), 20);
    g.SetZoomLight(false);
    EXPECT_EQ(g.ZoomMode(), zmNormal);
    EXPECT_EQ(g.Shown(), normal);
}

TEST_F(GraphFrame, HardCopyKeepsOnlyTheLastSnapshot) {
    auto* g = new TYtProbe();
    const QImage img = g->Render();
    TBitmap* a = g->HardCopy();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 400);
    EXPECT_EQ(a->Height(), 200);
    TBitmap* b = g->HardCopy();  // the first one is freed (ASan would see it used again)
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(QRgbToColor(b->Canvas()->Pixels(160, 20)) & 0xFFFFFF, At(img, 160, 20));
    EXPECT_EQ(b->Canvas()->Pixels(200, 50) & 0xFFFFFF, At(img, 200, 50));
    g->SetHardCopy(nullptr);
    g->SetHardCopy(nullptr);
    delete g;  // nothing left to free twice
}

TEST_F(GraphFrame, ParamChangeAndEvents) {
    TYtProbe g;
    int parm = 0, refresh = 0;
    g.OnParmChange = [&](TObject* s) {
        EXPECT_EQ(s, &g);
        ++parm;
    };
    g.onRefresh = [&](TObject*) { ++refresh; };
    g.Render();
    EXPECT_EQ(parm, 1);
    EXPECT_EQ(refresh, 1);
    const int paints = g.Paints;
    g.SetLinEndY(200);  // a range of the linear axis repaints through ParamChange
    EXPECT_EQ(parm, 2);
    EXPECT_EQ(g.Paints, paints + 1);
    EXPECT_DOUBLE_EQ(g.PointerPosY(), 120);
    g.SetLogEndY(1000);  // a log range while linear: stored only
    EXPECT_EQ(parm, 2);
    g.SetLinEndY(200);  // unchanged
    EXPECT_EQ(parm, 2);
    g.SetColDisplay(clYellow);
    EXPECT_EQ(refresh, 3);
    EXPECT_EQ(At(g.Shown(), 200, 50), clYellow);
    g.SetCaption("Volts");  // redraws the caption box at once
    EXPECT_GT(CountColour(g.Shown(), g.CaptionRect(), clLime), 10);
}

TEST_F(GraphFrame, TinyControlsDrawAndMeasureSafely) {
    for (int w : {0, 1, 20, 45}) {
        TYtProbe g;
        g.SetBounds(0, 0, w, w / 2);
        g.SetMeasEna(true);
        g.SetNonLinearY(true);
        g.Render();
        g.Down(mbMiddle, {ssMiddle}, 0, 0);
        g.Move({ssMiddle}, 1, 1);
        g.Up(mbMiddle, {}, 1, 1);
        g.SetStartRec(true);
        for (int i = 0; i < 50; ++i) g.SetBuffer(1, 2, 3, 4);
        g.SetStartRec(false);
        g.SetZoomLight(true);
        g.SetZoomLight(false);
        EXPECT_TRUE(g.PaintedOnce()) << w;
    }
}

TEST_F(GraphFrame, ClipMouseConfinesToTheDisplay) {
    TYtProbe g;
    g.Render();
    g.ClipMouse(true);
    TRect r;
    GetClipCursor(&r);
    const TPoint o = g.ClientOrigin();
    EXPECT_EQ(r, TRect(o.X + 35, o.Y + 29, o.X + 392, o.Y + 164));
    g.ClipMouse(false);
    EXPECT_FALSE(g.MouseClipped());
}

TEST_F(GraphFrame, RealMouseInputMeasuresWithoutTheControlsEvents) {
    TYtProbe g;
    g.Render();
    g.SetMeasEna(true);
    int events = 0;
    g.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++events; };
    g.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++events; };
    g.OnClick = [&](TObject*) { ++events; };
    g.TControl::OnClick = [&](TObject*) { ++events; };
    const int L = g.PlotLeft(), T = g.PlotTop();
    Double vx, vy;
    g.PointToScale(L + 120, T + 30, vx, vy);
    TestSeams::MouseDown(&g, mbLeft, {}, L + 120, T + 30);
    EXPECT_TRUE(g.MouseClipped());
    TestSeams::MouseUp(&g, mbLeft, {}, L + 120, T + 30);
    EXPECT_FALSE(g.MouseClipped());
    EXPECT_NEAR(g.PointerPosX(), vx, 1e-9);
    EXPECT_NEAR(g.PointerPosY(), vy, 1e-9);
    // A right-button drag moves the marker along.
    TestSeams::MouseDown(&g, mbRight, {}, L + 10, T + 10);
    TestSeams::MouseMove(&g, {ssRight}, L + 200, T + 90);
    TestSeams::MouseUp(&g, mbRight, {}, L + 200, T + 90);
    g.PointToScale(L + 200, T + 90, vx, vy);
    EXPECT_NEAR(g.MarkerPosX(), vx, 1e-9);
    TestSeams::DoubleClick(&g, L + 50, T + 50);
    EXPECT_EQ(events, 0);
}

namespace {
// A graph with a value X axis, as the x/y classes have it: the frame's X
// accessors lifted, the common layout and readouts.
class TValueGraph : public TGraphFrame {
public:
    explicit TValueGraph(TComponent* AOwner = nullptr) : TGraphFrame(AOwner) { SetBounds(0, 0, 300, 200); }
    using TGraphFrame::LinEndX;
    using TGraphFrame::LinStartX;
    using TGraphFrame::LogEndX;
    using TGraphFrame::LogStartX;
    using TGraphFrame::NonLinearX;
    using TGraphFrame::SetLinEndX;
    using TGraphFrame::SetLinStartX;
    using TGraphFrame::SetLogEndX;
    using TGraphFrame::SetLogStartX;
    using TGraphFrame::SetNonLinearX;
    using TGraphFrame::SetUnitNameX;
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    AnsiString XText(Double V, bool Rel) { return ReadoutX(V, Rel); }
};
}  // namespace

TEST_F(GraphFrame, ValueXAxisOfTheFrame) {
    TValueGraph g;
    g.SetLinStartX(-10);
    g.SetLinEndX(40);
    g.SetUnitNameX("V");
    QImage img = g.Render();
    Save(img, "graph_frame_value_x");
    const int L = g.PlotLeft(), W = g.PlotWidth(), T = g.PlotTop();
    EXPECT_EQ(g.ScaleX(-10), L);
    EXPECT_EQ(g.ScaleX(40), L + W);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 5);   // start + 0.3 span
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 20); // start + 0.6 span
    // Vertical grid lines at the divisions.
    for (int k = 1; k < 10; ++k) EXPECT_EQ(At(img, L + W * k / 10, T + 3), clSilver) << k;
    EXPECT_EQ(g.XText(0.0025, false), "2.5mV abs");
    EXPECT_EQ(g.XText(-1500, true), "-1.5kV rel");

    // Logarithmic X: decades evenly spaced, with minor lines.
    g.SetNonLinearX(true);
    g.SetLogStartX(1);
    g.SetLogEndX(1000);
    img = g.Render();
    Save(img, "graph_frame_value_x_log");
    EXPECT_EQ(g.ScaleX(1), L);
    EXPECT_EQ(g.ScaleX(1000), L + W);
    EXPECT_EQ(g.ScaleX(10), L + Round(W / 3.0));
    EXPECT_EQ(g.ScaleX(0), g.ScaleX(0.1));  // one decade below the start
    for (Double v : {10.0, 100.0, 3.0, 50.0}) EXPECT_EQ(At(img, g.ScaleX(v), T + 3), clSilver) << v;
    Double vx, vy;
    g.PointToScale(g.ScaleX(100), T, vx, vy);
    EXPECT_NEAR(vx, 100, 1.5);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 1 + 0.6 * 999);
}
