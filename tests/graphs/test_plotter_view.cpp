// The plot viewer: defaults and sheets, the view transform and aspect, what a
// paint draws (border, pens, clipping, beeps), the rubber band and the zoom
// it hands out, loading, snapshot and vector printing.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <string>

#include "GraphTestSupport.h"
#include "Plotter.h"
#include "Printers.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"

using GraphTest::At;
using GraphTest::CountColour;

namespace {

class TPlotProbe : public TPlotter {
public:
    TPlotProbe() : TPlotter(nullptr) { SetAlign(alNone); }
    QImage Render() {
        Invalidate();
        PaintSurface();
        return SurfaceImage()->copy();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
};

class PlotterView : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        Dir = TestSupport::ScratchDir("plotter_view");
    }
    std::string Write(const std::string& Name, const std::string& Text) {
        const std::string P = Dir + "/" + Name;
        WriteFileBytes(P, Text);
        return P;
    }
    std::string Dir;
};

// Six pens, each drawing one square of 40 x 40 mm in its own colour.
const char* SixPens =
    "IN;SP1;PU400,400;PD2000,400;PD2000,2000;PD400,2000;PD400,400;\n"
    "SP2;PU2400,400;PD4000,400;PD4000,2000;PD2400,2000;PD2400,400;\n"
    "SP3;PU4400,400;PD6000,400;PD6000,2000;PD4400,2000;PD4400,400;\n"
    "SP4;PU400,2400;PD2000,2400;PD2000,4000;PD400,4000;PD400,2400;\n"
    "SP5;PU2400,2400;PD4000,2400;PD4000,4000;PD2400,4000;PD2400,2400;\n"
    "SP6;PU4400,2400;PD6000,2400;PD6000,4000;PD4400,4000;PD4400,2400;PD11880,8400;\n";

const TColor PenCols[6] = {clRed, clGreen, clBlue, clPurple, clTeal, clOlive};

void SetSixPens(TPlotter& P) {
    for (int i = 0; i < 6; ++i) {
        P.SetPenColor(i + 1, PenCols[i]);
        P.SetPenWidth(i + 1, 0.5 + 0.5 * i);
    }
}

}  // namespace

TEST_F(PlotterView, DefaultsAndSheets) {
    TPlotter P(nullptr);
    EXPECT_EQ(P.Width(), 400);
    EXPECT_EQ(P.Height(), 200);
    EXPECT_EQ(P.Align(), alClient);
    EXPECT_EQ(P.NormBlatt(), DIN_A4);
    EXPECT_EQ(P.ColDisplay(), TColor(0xE8FFFF));
    EXPECT_TRUE(P.FullSize());
    EXPECT_FALSE(P.ZoomEnable());
    EXPECT_EQ(P.BevWidth(), 0);
    EXPECT_EQ(P.BordWidth(), 0);
    EXPECT_EQ(P.Pen1Width(), 0.2);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(P.PenWidth(i), 0.0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(P.PenColor(i), clBlack);
    EXPECT_TRUE(P.PlotList().empty());
    EXPECT_EQ(P.SheetWidth(), 297);
    EXPECT_EQ(P.SheetHeight(), 210);

    const struct {
        TNormBlatt B;
        int W, H;
    } Sheets[] = {{DIN_A0, 1189, 841}, {DIN_A1, 841, 594}, {DIN_A2, 594, 420}, {DIN_A3, 420, 297},
                  {DIN_A5, 210, 148},  {DIN_A6, 148, 105}, {DIN_special, 1189, 841}, {DIN_A4, 297, 210}};
    for (const auto& S : Sheets) {
        P.SetNormBlatt(S.B);
        EXPECT_EQ(P.SheetWidth(), S.W) << S.B;
        EXPECT_EQ(P.SheetHeight(), S.H) << S.B;
    }
}

TEST_F(PlotterView, FreshViewerShowsTheSheetCentredWithoutBeep) {
    TPlotProbe P;
    P.SetBounds(0, 0, 400, 200);
    const QImage Img = P.Render();
    GraphTest::Save(Img, "plotter_empty_a4");
    EXPECT_EQ(TestSeams::BeepCount(), 0) << "no beep while the plot is empty";
    // The display is wider than the sheet's proportions: the sheet is centred
    // horizontally and the window starts left of the sheet.
    EXPECT_LT(P.X0(), 0.0);
    EXPECT_NEAR(P.X0() + P.XRange() / 2, 297.0 / 2, 1e-9);
    EXPECT_NEAR(P.YRange(), 210.0, 1e-9);
    EXPECT_NEAR(P.XRange() / P.YRange(), 400.0 / 200.0, 1e-9) << "display aspect (right-left)/(bottom-top)";
    // The zoom window is what is shown.
    EXPECT_NEAR(P.ZoomWindow().X1, P.X0(), 1e-9);
    EXPECT_NEAR(P.ZoomWindow().X2, P.X0() + P.XRange(), 1e-9);
    int L, T, R, B;
    P.ScalePnt(0, 210, L, T);
    P.ScalePnt(297, 0, R, B);
    EXPECT_EQ(T, 0);
    EXPECT_EQ(B, 200);
    EXPECT_NEAR((L + R) / 2.0, 399 / 2.0, 1.0);
    EXPECT_EQ(At(Img, 5, 100), TColor(0xE8FFFF)) << "background left of the sheet";
    EXPECT_EQ(At(Img, L, 100), clBlack) << "left border";
    EXPECT_EQ(At(Img, R - 1, 100), clBlack) << "right border";
    EXPECT_EQ(At(Img, (L + R) / 2, 100), TColor(0xE8FFFF)) << "inside the sheet";

    // A tall display widens the view vertically instead.
    P.SetBounds(0, 0, 200, 400);
    P.Render();
    EXPECT_NEAR(P.XRange(), 297.0, 1e-9);
    EXPECT_NEAR(P.Y0() - P.YRange() / 2, 105.0, 1e-9);
    EXPECT_GT(P.Y0(), 210.0);
}

TEST_F(PlotterView, SixPensZoomedAndClipped) {
    TPlotProbe P;
    P.SetBounds(0, 0, 600, 420);
    SetSixPens(P);
    P.SetLoadHPGL(Write("six.plt", SixPens));
    ASSERT_EQ(P.PlotList().size(), 32u);
    QImage Img = P.Render();
    GraphTest::Save(Img, "plotter_six_pens");
    EXPECT_EQ(TestSeams::BeepCount(), 1) << "one beep after each paint of a plot";
    for (int i = 0; i < 6; ++i) EXPECT_GT(CountColour(Img, P.ClientRect(), PenCols[i]), 50) << "pen " << i + 1;
    // Pen 1 (0.5 mm) is thinner than pen 6 (3 mm): count one side's width.
    auto Thickness = [&](const QImage& I, int X, int Y0, int Y1, TColor C) {
        int n = 0;
        for (int y = Y0; y < Y1; ++y) n += At(I, X, y) == C;
        return n;
    };
    int X, Y;
    P.ScalePnt(30, 10, X, Y);
    const int Thin = Thickness(Img, X, Y - 10, Y + 10, clRed);
    P.ScalePnt(130, 60, X, Y);
    const int Thick = Thickness(Img, X, Y - 10, Y + 10, clOlive);
    EXPECT_GE(Thin, 1);
    EXPECT_GT(Thick, Thin);

    // Zoom onto the lower left square: drag with Shift + left button.
    P.SetZoomEnable(true);
    int Fired = 0;
    P.onZoomSet = [&](TObject* S) {
        EXPECT_EQ(S, &P);
        ++Fired;
        P.SetZoomDim();
    };
    int X1, Y1, X2, Y2;
    P.ScalePnt(5, 55, X1, Y1);
    P.ScalePnt(55, 5, X2, Y2);
    P.Down(mbLeft, {ssShift, ssLeft}, X1, Y1);
    P.Move({ssShift, ssLeft}, (X1 + X2) / 2, (Y1 + Y2) / 2);
    P.Move({ssShift, ssLeft}, X2, Y2);
    P.Up(mbLeft, {}, X2, Y2);
    ASSERT_EQ(Fired, 1);
    EXPECT_FALSE(P.FullSize());
    EXPECT_NEAR(P.ZoomWindow().X1, 5.0, 1.0);
    EXPECT_NEAR(P.ZoomWindow().X2, 55.0, 1.0);
    EXPECT_NEAR(P.ZoomWindow().Y2, 55.0, 1.0);
    EXPECT_NEAR(P.ZoomWindow().Y1, 5.0, 1.0);
    Img = P.Render();
    GraphTest::Save(Img, "plotter_six_pens_zoomed");
    EXPECT_GT(CountColour(Img, P.ClientRect(), clRed), 500) << "the red square fills the view";
    // The diagonal of pen 6 leaves the zoom window: it is cut at its edges
    // and nothing is drawn outside the display.
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    // Zoom 1:1 returns to the sheet.
    P.SetFullSize(false);
    EXPECT_TRUE(P.FullSize());
    P.Render();
    EXPECT_NEAR(P.YRange(), 210.0, 1e-9);
}

TEST_F(PlotterView, PenNumbersAndUndefinedPens) {
    TPlotProbe P;
    P.SetBounds(0, 0, 400, 300);
    // Pens 2..6 of a fresh viewer have no width: 1 pixel, black. A first record
    // with the pen down draws nothing (no previous point).
    P.SetLoadHPGL(Write("pen3.plt", "SP3;PD;PA1000,1000;PA7000,1000;\n"));
    const QImage Img = P.Render();
    int X, Y;
    P.ScalePnt(100, 25, X, Y);
    int Black = 0;
    for (int y = Y - 5; y <= Y + 5; ++y) Black += At(Img, X, y) == clBlack;
    EXPECT_EQ(Black, 1);
    // nothing from the origin to the first point
    P.ScalePnt(12, 12, X, Y);
    EXPECT_EQ(At(Img, X, Y), TColor(0xE8FFFF));
}

TEST_F(PlotterView, RubberBandNeedsZoomShiftAndSize) {
    TPlotProbe P;
    P.SetBounds(0, 0, 400, 300);
    P.Render();
    int Fired = 0;
    P.onZoomSet = [&](TObject*) { ++Fired; };
    const QImage Before = P.Shown();
    // Not enabled: nothing.
    P.Down(mbMiddle, {ssMiddle}, 50, 50);
    EXPECT_FALSE(P.Dragging());
    P.SetZoomEnable(true);
    const struct {
        TShiftState S;
        bool Drags;
    } Cases[] = {{{ssLeft}, false}, {{ssCtrl, ssLeft}, false}, {{ssShift, ssLeft}, true}, {{ssMiddle}, true},
                 {{ssRight}, false}};
    for (const auto& C : Cases) {
        P.Down(mbLeft, C.S, 50, 50);
        EXPECT_EQ(P.Dragging(), C.Drags);
        P.Move(C.S, 120, 110);
        if (C.Drags) {
            EXPECT_NE(P.Shown(), Before) << "the band is drawn";
            // The moving corner stays inside the display.
            P.Move(C.S, 900, -40);
            EXPECT_EQ(P.DragRect().Right, 399);
            EXPECT_EQ(P.DragRect().Bottom, 0);
        } else {
            EXPECT_EQ(P.Shown(), Before) << "no band";
        }
        P.Up(mbLeft, {}, 0, 0);
        EXPECT_FALSE(P.Dragging());
        EXPECT_EQ(P.Shown(), Before) << "the band is erased";
    }
    EXPECT_EQ(Fired, 2);
    // A band of zero width or height fires nothing.
    P.Down(mbMiddle, {ssMiddle}, 50, 50);
    P.Move({ssMiddle}, 50, 120);
    P.Up(mbMiddle, {}, 50, 120);
    P.Down(mbMiddle, {ssMiddle}, 50, 50);
    P.Up(mbMiddle, {}, 50, 50);
    EXPECT_EQ(Fired, 2);
    EXPECT_EQ(P.Shown(), Before);
}

TEST_F(PlotterView, ViewWithoutExtentReturnsToTheSheet) {
    TPlotProbe P;
    P.SetBounds(0, 0, 300, 200);
    P.Render();
    // Zooming again and again onto two pixels: the window shrinks until it has
    // no extent left to compute with; the viewer then shows the whole sheet
    // again instead of drawing with a broken view.
    P.SetZoomEnable(true);
    P.onZoomSet = [&](TObject*) { P.SetZoomDim(); };
    bool BackToSheet = false;
    for (int i = 0; i < 400 && !BackToSheet; ++i) {
        P.Down(mbMiddle, {ssMiddle}, 10, 10);
        P.Move({ssMiddle}, 11, 11);
        P.Up(mbMiddle, {}, 11, 11);
        ASSERT_FALSE(P.FullSize());
        P.Render();
        BackToSheet = P.FullSize();
        EXPECT_TRUE(std::isfinite(P.XRange()));
    }
    EXPECT_TRUE(BackToSheet);
    P.Render();
    EXPECT_NEAR(P.YRange(), 210.0, 1e-9);
    // An empty display draws nothing and does not crash.
    P.SetBounds(0, 0, 0, 0);
    P.Render();
    P.SetBounds(0, 0, 1, 1);
    P.Render();
}

TEST_F(PlotterView, LoadKeepsPlotOnErrorsAndStoresName) {
    TPlotProbe P;
    P.SetBounds(0, 0, 300, 200);
    const std::string Good = Write("good.plt", "IN;SP1;PU0,0;PD4000,4000;\n");
    P.SetLoadHPGL(Good);
    EXPECT_EQ(P.LoadHPGL(), Good);
    ASSERT_EQ(P.PlotList().size(), 3u);
    EXPECT_EQ(P.Cursor(), crDefault);

    english = true;
    P.SetLoadHPGL(Dir + "/missing.plt");
    EXPECT_EQ(P.LoadHPGL(), Dir + "/missing.plt") << "the name is kept even when missing";
    EXPECT_EQ(P.PlotList().size(), 3u) << "the plot stays";
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File : missing.pltnot found");

    EXPECT_THROW(P.SetLoadHPGL(Write("bad.plt", "PD1.5,2;\n")), EConvertError);
    EXPECT_EQ(P.Cursor(), crDefault) << "the cursor comes back after an error";
    EXPECT_EQ(P.PlotList().size(), 3u);

    // While designing only the name is stored.
    P.SetDesigning(true);
    const std::string Other = Write("other.plt", "IN;\n");
    P.SetLoadHPGL(Other);
    EXPECT_EQ(P.LoadHPGL(), Other);
    EXPECT_EQ(P.PlotList().size(), 3u);
}

TEST_F(PlotterView, SnapshotAndVectorPrint) {
    TPlotProbe P;
    P.SetBounds(0, 0, 300, 200);
    P.Render();
    TBitmap* B = P.HardCopy();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Width(), 300);
    P.SetHardCopy(nullptr);

    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/plot.pdf";
    Printer()->SetFileName(Pdf);
    Printer()->SetOrientation(poPortrait);
    P.PrintAll();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf))) << "an empty plot prints nothing";
    EXPECT_EQ(TestSeams::BeepCount(), 0);

    P.SetLoadHPGL(Write("six.plt", SixPens));
    P.PrintAll();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    EXPECT_EQ(Printer()->Orientation(), poPortrait) << "the orientation is restored";
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    TestSeams::ResetPrinterNames();
}

TEST_F(PlotterView, DeepZoomKeepsLinesOnTheirCourse) {
    // A steep line whose ends lie far beyond the pixel range once zoomed in
    // deeply still crosses the view where it really runs.
    TPlotProbe P;
    P.SetBounds(0, 0, 400, 300);
    P.SetLoadHPGL(Write("steep.plt", "IN;SP1;PU0,0;PD4000,8000;\n"));
    P.SetPenWidth(1, 0.0);
    P.SetZoomEnable(true);
    P.onZoomSet = [&](TObject*) { P.SetZoomDim(); };
    P.Render();
    for (int i = 0; i < 5; ++i) {
        int Cx, Cy;
        P.ScalePnt(50, 100, Cx, Cy);
        P.Down(mbMiddle, {ssMiddle}, Cx - 2, Cy - 2);
        P.Move({ssMiddle}, Cx + 2, Cy + 2);
        P.Up(mbMiddle, {}, Cx + 2, Cy + 2);
        ASSERT_FALSE(P.FullSize());
    }
    const QImage Img = P.Render();
    GraphTest::Save(Img, "plotter_deep_zoom");
    ASSERT_GT(P.DevWidth() / P.XRange(), 1e8) << "pixels per mm";
    const double PxPerMm = P.DevWidth() / P.XRange();
    int OnLine = 0, Off = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            if (At(Img, x, y) != clBlack) continue;
            const double X = (x - P.DevLeft()) * P.XRange() / P.DevWidth() + P.X0();
            const double Y = P.Y0() - (y - P.DevTop()) * P.YRange() / P.DevHeight();
            const double DistPx = std::fabs(Y - 2 * X) / std::sqrt(5.0) * PxPerMm;
            (DistPx < 3 ? OnLine : Off)++;
        }
    EXPECT_GT(OnLine, 100);
    EXPECT_EQ(Off, 0);
}

TEST_F(PlotterView, SamplePlotsPaint) {
    // Every readable sample plot is drawn with its sheet; a plot beeps once per paint.
    const std::string Corpus = std::string(VANDOR_SOURCE_DIR) + "/tests/graphs/corpus/hpgl/";
    for (const char* Name : {"valid_crlf_mixed.plt", "valid_cut_at_end.plt", "valid_one_line.plt",
                             "valid_quirks.plt", "valid_square_lines.plt", "valid_two_pairs.plt",
                             "valid_polylines.plt"}) {
        TestSeams::ClearBeeps();
        TPlotProbe P;
        P.SetBounds(0, 0, 300, 220);
        P.SetLoadHPGL(Corpus + Name);
        const QImage Img = P.Render();
        GraphTest::Save(Img, std::string("plotter_sample_") + Name);
        EXPECT_EQ(TestSeams::BeepCount(), P.PlotList().empty() ? 0 : 1) << Name;
        EXPECT_GT(CountColour(Img, P.ClientRect(), clBlack), 400) << Name << ": sheet border";
    }
}

TEST_F(PlotterView, PolylinesOfSeveralPairsAreDrawn) {
    // A PA with several pairs draws one line each; blank-separated pairs too.
    TPlotProbe P;
    P.SetBounds(0, 0, 400, 300);
    P.SetPenColor(1, clRed);
    P.SetPenColor(2, clBlue);
    P.SetLoadHPGL(std::string(VANDOR_SOURCE_DIR) + "/tests/graphs/corpus/hpgl/valid_polylines.plt");
    ASSERT_EQ(P.PlotList().size(), 9u);
    const QImage Img = P.Render();
    GraphTest::Save(Img, "plotter_polylines");
    // The middle of each side of the square (mm = units / 40), and of the two blue lines.
    struct Probe { double X, Y; TColor Col; } probes[] = {
        {100, 50, clRed}, {150, 100, clRed}, {100, 150, clRed}, {50, 100, clRed},
        {225, 50, clBlue}, {250, 75, clBlue}};
    for (const Probe& p : probes) {
        int X, Y, Hits = 0;
        P.ScalePnt(p.X, p.Y, X, Y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) Hits += At(Img, X + dx, Y + dy) == p.Col;
        EXPECT_GT(Hits, 0) << p.X << "," << p.Y;
    }
}
