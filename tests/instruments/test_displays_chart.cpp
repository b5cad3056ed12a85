// Bar chart: layout of the chart and its bars, scale labels, bar drawing and
// value rules, registration and lifetime of bars and chart, transparent bars
// over the grid, degenerate sizes and ranges, and pictures to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "Displays.h"
#include "InstrumentTestSupport.h"
#include "TestSupport.h"

using namespace InstrumentTest;

namespace {

using TChart = TProbe<TChartBase>;

// Paints until the chart is clean: a bar's first paint registers it and the
// chart lays the bars out on the paint after.
QImage Settle(TWinControl& W) {
    W.Invalidate();
    for (int i = 0; i < 10; ++i) {
        W.PaintSurface();
        if (!W.SurfaceDirty()) break;
    }
    EXPECT_FALSE(W.SurfaceDirty()) << "the paints do not settle";
    return *W.SurfaceImage();
}

std::vector<TLevelstrip*> AddBars(TChartBase& C, int N) {
    std::vector<TLevelstrip*> L;
    for (int i = 0; i < N; ++i) {
        auto* B = new TLevelstrip(nullptr);
        B->SetParent(&C);
        L.push_back(B);
    }
    return L;
}

// The chart of the demonstration: 445 x 356, no outer bevel, twelve bars.
void DemoLayout(TChartBase& C) {
    C.SetBounds(0, 0, 445, 356);
    C.SetBevelOuter(bvNone);
    C.SetBevelWidth(1);
}

int CountColour(const QImage& Img, const TRect& R, TColor Col) {
    int n = 0;
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, {x, y}) == (Col & 0xFFFFFF)) ++n;
    return n;
}

class Chart : public FreshTimerService {};

}  // namespace

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------
TEST_F(Chart, DemonstrationLayoutAndTurningTheBars) {
    TChart C;
    DemoLayout(C);
    auto bars = AddBars(C, 12);
    for (int k = 0; k < 12; ++k) bars[k]->SetCaption("B" + std::to_string(k));
    QImage img = Settle(C);

    EXPECT_EQ(C.BarCount(), 12);
    EXPECT_EQ(C.GetDispRect(), TRect(55, 26, 440, 311));
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        TLevelstrip* B = bars[k];
        EXPECT_EQ(B->Left(), 55 + 32 * k);
        EXPECT_EQ(B->Top(), 26);
        EXPECT_EQ(B->Height(), 285);
        EXPECT_EQ(B->Left() + B->Width(), k == 11 ? 440 : 55 + 32 * (k + 1));
        EXPECT_EQ(B->Orientation(), orVertical);
        EXPECT_TRUE(B->Transparent());
        EXPECT_EQ(B->ValueMin(), 0);
        EXPECT_EQ(B->ValueMax(), 100);
    }
    // The captions stand in the bottom strip, none in the left column.
    TRect below(55, C.Ty2(), 440, C.BottomRect().Bottom);
    EXPECT_GT(CountColour(img, below, clBlack), 20);
    TRect leftCol(C.LeftRect().Left, 26, C.Tx1(), 311);
    const int leftBlackVertical = CountColour(img, leftCol, clBlack);

    C.SetBarOrient(orHorizontal);
    img = Settle(C);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        TLevelstrip* B = bars[k];
        EXPECT_EQ(B->Orientation(), orHorizontal);
        EXPECT_EQ(B->Left(), 55);
        EXPECT_EQ(B->Width(), 385);
        EXPECT_EQ(B->Top(), 26 + 285 * k / 12);
        EXPECT_EQ(B->Top() + B->Height(), 26 + 285 * (k + 1) / 12);
    }
    // Captions now in the left column (the scale labels moved below).
    EXPECT_GT(CountColour(img, leftCol, clBlack), leftBlackVertical + 20);
}

TEST_F(Chart, BarPropertiesSetByHandAreOverwrittenByTheChart) {
    TChart C;
    C.SetBarValueMin(-300);
    C.SetBarValueMax(-200);  // below every bar's own minimum of 0
    C.SetBarBorder(tbSceletal);
    auto bars = AddBars(C, 2);
    bars[0]->SetTransparent(false);
    bars[1]->SetValueMin(5);
    Settle(C);
    for (TLevelstrip* B : bars) {
        EXPECT_EQ(B->ValueMin(), -300);
        EXPECT_EQ(B->ValueMax(), -200);
        EXPECT_EQ(B->Border(), tbSceletal);
        EXPECT_TRUE(B->Transparent());
    }
}

// ---------------------------------------------------------------------------
// Scale labels
// ---------------------------------------------------------------------------
TEST_F(Chart, ScaleLabels) {
    struct Case {
        double lo, hi;
        int parts;
        std::vector<std::string> labels;
    } cases[] = {
        {-100, 100, 10, {"-100", "-80", "-60", "-40", "-20", "0", "20", "40", "60", "80", "100"}},
        {0, 1, 5, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 0.2, 4, {"0", "0.05", "0.1", "0.15", "0.2"}},
        {-0.005, 0.005, 2, {"0", "0", "0"}},
        {5, 5, 2, {"5.0", "5.0", "5.0"}},
        {0, 50, 25, {"0", "2.0", "4.0"}},  // the parts are held to 20: step 2.5 -> 2.5
    };
    for (const Case& c : cases) {
        TChartBase C(nullptr);
        C.SetBarValueMin(c.lo);
        C.SetBarValueMax(c.hi);
        C.SetScalaPart(c.parts);
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        if (c.parts > 20) {
            EXPECT_EQ(C.ScalaPart(), 20);
            EXPECT_EQ(C.ScaleLabel(1), "2.5");
            EXPECT_EQ(C.ScaleLabel(20), "50");
            continue;
        }
        for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(C.ScaleLabel(int(i)), c.labels[i]) << i;
    }
    TChartBase C(nullptr);
    C.SetScalaPart(0);
    EXPECT_EQ(C.ScalaPart(), 1);
}

// ---------------------------------------------------------------------------
// Bars: drawing and value rules
// ---------------------------------------------------------------------------
TEST_F(Chart, BarDrawsFromTheZeroLine) {
    struct Case {
        const char* what;
        TOrientation orient;
        double lo, hi, value;
        TBordLine border;
        TRect bar;  // expected bar rectangle (bar coordinates, 40 x 100 or 100 x 40)
        TColor colour;
    } cases[] = {
        {"zero, one pixel at the zero line", orVertical, 0, 100, 0, tbNone, {0, 99, 40, 100}, clGreen},
        {"zero in the middle", orVertical, -50, 50, 0, tbNone, {0, 49, 40, 50}, clGreen},
        {"half", orVertical, 0, 100, 50, tbNone, {0, 50, 40, 100}, clGreen},
        {"negative down from zero", orVertical, -50, 50, -25, tbNone, {0, 50, 40, 75}, clRed},
        {"zero line below the range", orVertical, 10, 100, 55, tbNone, {0, 50, 40, 100}, clGreen},
        {"full, zero at the top edge", orVertical, -100, 0, -100, tbNone, {0, 0, 40, 100}, clRed},
        {"zero at the top edge", orVertical, -100, 0, 0, tbNone, {0, 0, 40, 1}, clGreen},
        {"skeletal frame", orVertical, 0, 100, 100, tbSceletal, {1, 1, 39, 99}, clGreen},
        {"horizontal from the left", orHorizontal, 10, 100, 55, tbNone, {0, 0, 50, 40}, clGreen},
        {"horizontal negative", orHorizontal, -50, 50, -25, tbNone, {25, 0, 50, 40}, clRed},
        {"horizontal zero at the left", orHorizontal, 0, 100, 0, tbNone, {0, 0, 1, 40}, clGreen},
        {"no range", orVertical, 3, 3, 3, tbNone, {0, 99, 40, 100}, clGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProbe<TPanel> P;
        P.SetBounds(0, 0, 140, 140);
        P.SetBevelOuter(bvNone);
        auto* B = new TLevelstrip(nullptr);
        B->SetParent(&P);
        B->SetOrientation(c.orient);
        if (c.orient == orVertical)
            B->SetBounds(10, 20, 40, 100);
        else
            B->SetBounds(10, 20, 100, 40);
        B->SetValueMax(c.hi);
        B->SetValueMin(c.lo);
        B->SetValueMax(c.hi);
        B->SetValue(c.value);
        B->SetBorder(c.border);
        QImage img = Settle(P);
        EXPECT_EQ(B->BarRect(), c.bar);
        TRect onP = c.bar;
        OffsetRect(onP, 10, 20);
        EXPECT_EQ(CountColour(img, onP, c.colour), onP.Width() * onP.Height());
        // The rest of the bar is its background, inside the frame when there is one.
        TRect whole = B->BoundsRect();
        int frame = c.border == tbSceletal ? 2 * (whole.Width() + whole.Height()) - 4 : 0;
        EXPECT_EQ(CountColour(img, whole, clBlue), whole.Width() * whole.Height() - onP.Width() * onP.Height() - frame);
        if (c.border == tbSceletal) {
            EXPECT_EQ(At(img, {10, 20}), clBlack & 0xFFFFFF);
            EXPECT_EQ(At(img, {49, 119}), clBlack & 0xFFFFFF);
        }
    }
}

TEST_F(Chart, BarValueRules) {
    TLevelstrip B(nullptr);  // 0 .. 10
    B.SetValue(12);
    EXPECT_EQ(B.Value(), 10);
    B.SetValue(-3);
    EXPECT_EQ(B.Value(), 0);
    B.SetValue(std::nan(""));
    EXPECT_EQ(B.Value(), 0);

    B.SetValue(4);
    B.SetValueMin(20);  // above the maximum: maximum - 1, value raised
    EXPECT_EQ(B.ValueMin(), 9);
    EXPECT_EQ(B.Value(), 9);
    B.SetValueMax(-5);  // below the minimum: minimum + 1, value lowered
    EXPECT_EQ(B.ValueMax(), 10);
    B.SetValueMin(0);
    B.SetValue(10);
    B.SetValueMax(6);
    EXPECT_EQ(B.Value(), 6);
    B.SetValueMin(6);  // a minimum equal to the maximum is kept
    EXPECT_EQ(B.ValueMin(), 6);
    B.SetValueMax(std::nan(""));
    EXPECT_EQ(B.ValueMax(), 6);

    // Read from a stream: the values are stored raw.
    TComponent root(nullptr);
    {
        TLoadingBracket bracket(&root);
        auto* R = new TLevelstrip(&root);
        R->SetValueMax(-10);
        R->SetValueMin(50);
        R->SetValue(500);
        EXPECT_EQ(R->ValueMax(), -10);
        EXPECT_EQ(R->ValueMin(), 50);
        EXPECT_EQ(R->Value(), 500);
    }
}

TEST_F(Chart, BarOrientationAndSizeHandler) {
    TProbe<TPanel> P;
    auto* B = new TLevelstrip(nullptr);
    B->SetParent(&P);
    EXPECT_EQ(B->Width(), 20);
    EXPECT_EQ(B->Height(), 100);
    B->SetOrientation(orHorizontal);  // not painted yet: the size stays
    EXPECT_EQ(B->Width(), 20);
    B->SetOrientation(orVertical);
    Settle(P);
    B->SetOrientation(orHorizontal);  // painted: width and height swap
    EXPECT_EQ(B->Width(), 100);
    EXPECT_EQ(B->Height(), 20);

    struct Case {
        int w, h, ew, eh;
        TOrientation o;
    } cases[] = {
        {5, 100, 12, 100, orVertical},     // too thin
        {200, 150, 200, 100, orHorizontal}, // too thick
        {200, 5, 200, 12, orHorizontal},
        {40, 60, 40, 60, orVertical},
        {10, 5, 12, 10, orVertical},  // raised to 12 it stands upright: turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        B->SetBounds(0, 0, c.w, c.h);
        B->Perform(WM_SIZE, 0, 0);
        EXPECT_EQ(B->Width(), c.ew);
        EXPECT_EQ(B->Height(), c.eh);
        EXPECT_EQ(B->Orientation(), c.o);
    }
}

// ---------------------------------------------------------------------------
// Registration and lifetime
// ---------------------------------------------------------------------------
TEST_F(Chart, BarsRegisterOnFirstPaintAndLeaveWhenFreedOrMoved) {
    TChart C;
    TProbe<TPanel> other;
    auto bars = AddBars(C, 3);
    EXPECT_EQ(C.BarCount(), 0);
    Settle(C);
    EXPECT_EQ(C.BarCount(), 3);
    for (TLevelstrip* B : bars) EXPECT_EQ(B->Chart(), &C);

    // A bar that never painted (invisible) never registered: freeing it
    // leaves the count alone.
    auto* hidden = new TLevelstrip(nullptr);
    hidden->SetVisible(false);
    hidden->SetParent(&C);
    Settle(C);
    EXPECT_EQ(C.BarCount(), 3);
    delete hidden;
    EXPECT_EQ(C.BarCount(), 3);

    delete bars[1];
    EXPECT_EQ(C.BarCount(), 2);
    EXPECT_TRUE(C.SurfaceDirty());
    Settle(C);
    EXPECT_EQ(bars[2]->Left() + bars[2]->Width(), C.GetDispRect().Right);

    bars[0]->SetParent(&other);  // moved away: unregistered
    EXPECT_EQ(C.BarCount(), 1);
    EXPECT_EQ(bars[0]->Chart(), nullptr);
    Settle(other);
    EXPECT_EQ(bars[0]->Chart(), nullptr);  // a plain panel takes no registration

    delete bars[2];
    EXPECT_EQ(C.BarCount(), 0);
    Settle(C);  // no bars: nothing divides by the count
    EXPECT_TRUE(C.Painted());
}

TEST_F(Chart, ChartFreedBeforeItsBars) {
    TComponent form(nullptr);
    auto* C = new TChartBase(&form);
    std::vector<TLevelstrip*> bars;
    for (int i = 0; i < 3; ++i) {
        auto* B = new TLevelstrip(&form);  // owned by the form, sitting on the chart
        B->SetParent(C);
        bars.push_back(B);
    }
    Settle(*C);
    ASSERT_EQ(C->BarCount(), 3);
    // One bar is taken out of the chart's children without telling it: the
    // chart still counts it until the chart goes.
    C->RemoveControl(bars[0]);
    ASSERT_EQ(bars[0]->Chart(), C);
    delete C;  // frees the two bars it parents; they must not call back
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(bars[0]->Chart(), nullptr);
    delete bars[0];  // must not reach the freed chart
    EXPECT_EQ(form.ComponentCount(), 0);

    // A bar handed straight to another chart's children moves its registration
    // at its next paint; freeing the first chart then leaves the second link.
    auto* A = new TChartBase(nullptr);
    auto* B = new TChartBase(nullptr);
    auto* bar = new TLevelstrip(nullptr);
    bar->SetParent(A);
    Settle(*A);
    ASSERT_EQ(A->BarCount(), 1);
    B->InsertControl(bar);
    Settle(*B);
    EXPECT_EQ(A->BarCount(), 0);
    EXPECT_EQ(B->BarCount(), 1);
    delete A;
    EXPECT_EQ(bar->Chart(), B);
    delete bar;
    EXPECT_EQ(B->BarCount(), 0);
    delete B;
}

TEST_F(Chart, CaptionChangeRepaintsTheChart) {
    TChart C;
    auto bars = AddBars(C, 2);
    Settle(C);
    ASSERT_FALSE(C.SurfaceDirty());
    bars[0]->SetCaption("Kanal 1");
    EXPECT_TRUE(C.SurfaceDirty());
    Settle(C);
    bars[1]->SetColCapt(clRed);
    EXPECT_TRUE(C.SurfaceDirty());
    bars[1]->SetCaption("Kanal 2");
    QImage img = Settle(C);
    TRect below(C.GetDispRect().Left, C.Ty2(), C.GetDispRect().Right, C.BottomRect().Bottom);
    EXPECT_GT(CountColour(img, below, clRed), 10);
    // Captions belong to the chart: a bar on a plain panel draws none.
    TProbe<TPanel> P;
    P.SetBevelOuter(bvNone);
    auto* B = new TLevelstrip(nullptr);
    B->SetParent(&P);
    B->SetCaption("Kanal 3");
    B->SetColCapt(clRed);
    B->SetTransparent(true);
    img = Settle(P);
    EXPECT_EQ(CountColour(img, TRect(0, 0, P.Width(), P.Height()), clRed), 0);
}

// ---------------------------------------------------------------------------
// Transparent bars over the grid
// ---------------------------------------------------------------------------
TEST_F(Chart, TransparentBarHandsItsGapsBackToTheGrid) {
    TChart C;
    DemoLayout(C);
    C.SetScalaPart(4);
    auto bars = AddBars(C, 2);
    Settle(C);  // the bars take the chart's range 0 .. 100
    bars[0]->SetValue(100);
    QImage img = Settle(C);
    const TRect full = bars[0]->BoundsRect();
    EXPECT_EQ(CountColour(img, full, clGreen), full.Width() * full.Height());
    // The grid line at a quarter of the height shows through bar 1's gap.
    const int yGrid = C.GetDispRect().Top + C.DispHeight() / 4;
    EXPECT_GT(CountColour(img, TRect(bars[1]->Left(), yGrid, bars[1]->Left() + bars[1]->Width(), yGrid + 1), clGray),
              0);

    // Lowered without a chart repaint: the freed part shows the grid again.
    bars[0]->SetValue(25);
    img = *C.SurfaceImage();
    const TRect freed(full.Left, full.Top, full.Right, full.Top + C.DispHeight() * 3 / 4 - 1);
    EXPECT_EQ(CountColour(img, freed, clGreen), 0);
    EXPECT_GT(CountColour(img, freed, clSilver), freed.Width() * freed.Height() / 2);
    EXPECT_GT(CountColour(img, TRect(full.Left, yGrid, full.Right, yGrid + 1), clGray), 0);
    EXPECT_EQ(At(img, {full.Left + 3, full.Bottom - 2}), clGreen & 0xFFFFFF);
    // Equal to what a full paint gives.
    QImage again = Settle(C);
    EXPECT_EQ(img, again);
}

// ---------------------------------------------------------------------------
// Display types, heading, degenerate sizes
// ---------------------------------------------------------------------------
TEST_F(Chart, DispOnlyDrawsNothingButTheDisplay) {
    TChart C;
    DemoLayout(C);
    C.SetDisplayTyp(dispOnly);
    auto bars = AddBars(C, 3);
    bars[0]->SetCaption("A");
    QImage img = Settle(C);
    // Outside the sunken frame there is nothing but the panel face.
    TRect frame = C.GetDispRect();
    InflateRect(frame, 2, 2);
    int marks = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!PtInRect(frame, {x, y}) && At(img, {x, y}) != (ColorToRGB(clBtnFace) & 0xFFFFFF)) ++marks;
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(C.HeadRect(), TRect());
}

TEST_F(Chart, HeadingBox) {
    TChart C;
    C.SetNameHead(std::string(40, 'x'));
    EXPECT_EQ(C.NameHead().size(), 32u);
    C.SetNameHead("Pegel");
    C.SetColHead(clNavy);
    C.SetColTxtHead(clYellow);
    QImage img = Settle(C);
    TRect h = C.HeadRect();
    ASSERT_GT(h.Width(), 0);
    const int box = h.Width() * h.Height();
    const int text = CountColour(img, h, clYellow);
    EXPECT_GT(text, 20);
    EXPECT_EQ(CountColour(img, h, clNavy) + text, box);
    // A new heading colour draws at once, without a repaint.
    C.SetColHead(clMaroon);
    EXPECT_GT(CountColour(*C.SurfaceImage(), h, clMaroon), box / 2);
}

TEST_F(Chart, DegenerateSizesAndRanges) {
    struct Case {
        int w, h;
        double lo, hi;
        TOrientation o;
    } cases[] = {
        {0, 0, 0, 100, orVertical},  {10, 10, 0, 100, orHorizontal}, {60, 30, 0, 100, orVertical},
        {400, 200, 7, 7, orVertical}, {400, 200, 7, 7, orHorizontal}, {400, 200, 100, -100, orVertical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + std::to_string(c.lo));
        TChart C;
        C.SetBounds(0, 0, c.w, c.h);
        C.SetBarValueMin(c.lo);
        C.SetBarValueMax(c.hi);
        C.SetBarOrient(c.o);
        auto bars = AddBars(C, 3);
        bars[1]->SetValue(5);
        bars[2]->SetCaption("a long caption that needs wrapping");
        Settle(C);
        EXPECT_GE(C.DisplayImage()->Width(), 0);
        bars[0]->SetValue(c.hi);
        bars[0]->SetValue(c.lo);
        for (TLevelstrip* B : bars) {
            EXPECT_GE(B->Width(), 0);
            EXPECT_GE(B->Height(), 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------
TEST_F(Chart, Pictures) {
    std::vector<QImage> parts;
    struct Look {
        TOrientation o;
        tdispType t;
        double lo, hi;
        TBordLine border;
        const char* unit;
    } looks[] = {
        {orVertical, complete, -100, 100, tbNone, "dB"},
        {orHorizontal, complete, -100, 100, tbBar, "%"},
        {orVertical, dispBottom, 0, 1, tbSceletal, "V"},
        {orHorizontal, dispTop, 0, 50, tbNone, "mA"},
    };
    const double values[] = {80, -40, 15, 0, -95, 55};
    const char* caps[] = {"L", "R", "Bass", "Mitte", "Höhen und Tiefen", "Sub"};
    for (const Look& l : looks) {
        TChart C;
        C.SetBounds(0, 0, 360, 240);
        C.SetBarOrient(l.o);
        C.SetDisplayTyp(l.t);
        C.SetBarValueMin(l.lo);
        C.SetBarValueMax(l.hi);
        C.SetBarBorder(l.border);
        C.SetUnitName(l.unit);
        C.SetNameHead("Pegel");
        auto bars = AddBars(C, 6);
        Settle(C);
        for (int k = 0; k < 6; ++k) {
            bars[k]->SetCaption(caps[k]);
            bars[k]->SetValue(l.lo < 0 ? values[k] : l.lo + (values[k] + 100) / 200 * (l.hi - l.lo));
        }
        parts.push_back(Settle(C));
    }
    int w = 10, h = 10;
    for (const QImage& p : parts) w += p.width() + 10;
    for (const QImage& p : parts) h = std::max(h, p.height() + 20);
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(0x606060);
    QPainter g(&sheet);
    int x = 10;
    for (const QImage& p : parts) {
        g.drawImage(x, 10, p);
        x += p.width() + 10;
    }
    g.end();
    EXPECT_FALSE(TestSupport::SavePng(sheet, "chart_bars.png").empty());
}
