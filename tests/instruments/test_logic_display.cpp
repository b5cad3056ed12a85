// TDisplay's layout and heading, and TLogic's drawing, cursors, buttons,
// scrolling, mouse and zoom. Pictures go to the test output folder.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "Dispdig.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"

extern bool LogicDirectTraces;

namespace {

// A display for drawing tests: the cursors start switched off so that only
// what a test turns on is on the screen.
class LogicDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::Install();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 700, 500);
        L = new TLogic(Form.get());
        L->SetParent(Form.get());
    }
    void TearDown() override {
        LogicDirectTraces = true;
        Form.reset();
    }
    void Paint() { TestSeams::FlushPaints(); }
    QImage Shot() { return TestSeams::Surface(L); }
    TColor Px(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)); }
    // A recording with a different level pattern on every channel.
    void Fill() {
        for (int i = 0; i < L->BufferCount(); ++i) {
            uint32_t v = 0;
            for (int ch = 0; ch < 32; ++ch)
                if (((i * (ch + 3)) / (ch + 2)) % 2) v |= 1u << ch;
            L->SetBuffer(i, int(v));
        }
    }

    std::unique_ptr<TForm> Form;
    TLogic* L = nullptr;
};

TEST(DisplayBase, LayoutOfTheStrips) {
    TestSeams::Install();
    TForm form(nullptr);
    form.SetBounds(0, 0, 700, 500);
    TDisplay* d = new TDisplay(&form);
    d->SetParent(&form);
    EXPECT_EQ(d->Width(), 400);
    EXPECT_EQ(d->Height(), 200);
    EXPECT_EQ(d->NameHead(), "Display");
    EXPECT_EQ(d->ColHead(), clBlack);  // black text on a black box until set
    EXPECT_EQ(d->ColTxtHead(), clBlack);
    // Before the first paint values are stored and nothing is drawn.
    d->SetNameHead(std::string(40, 'h'));
    EXPECT_EQ(d->NameHead(), std::string(32, 'h'));
    d->SetColHead(clNavy);
    d->SetColTxtHead(clYellow);
    d->SetNameHead("Bus");
    EXPECT_FALSE(d->Painted());
    TestSeams::FlushPaints();
    ASSERT_TRUE(d->Painted());
    // Work rectangle (4, 4, 396, 196): bevel 2 and border 2. Heights up to 207
    // give a = 25, up to 247 b = 30.
    EXPECT_EQ(d->LeftRect(), TRect(5, 5, 53, 195));
    EXPECT_EQ(d->TopRect(), TRect(54, 4, 393, 27));
    EXPECT_EQ(d->BottomRect(), TRect(54, 166, 393, 196));
    EXPECT_EQ(d->GetDispRect(), TRect(55, 28, 393, 166));
    EXPECT_EQ(d->DispWidth(), 393 - 55 - 1);
    EXPECT_EQ(d->DispHeight(), 166 - 28);
    // The heading box is the middle third of the top strip.
    EXPECT_EQ(d->HeadRect(), TRect(54 + 113 + 1, 5 + 1, 393 - 113, 23));
    QImage img = TestSeams::Surface(d);
    TestSupport::SavePng(img, "display_base");
    EXPECT_EQ(QRgbToColor(img.pixel(d->HeadRect().Left + 1, d->HeadRect().Top + 1)), clNavy);
    EXPECT_EQ(QRgbToColor(img.pixel(54, 28)), clGray);   // sunken bevel of the display area
    EXPECT_EQ(QRgbToColor(img.pixel(393, 100)), clWhite);

    struct Case { int Height, A, B; } cases[] = {{207, 25, 30}, {247, 30, 30}, {280, 35, 35}, {320, 35, 40}};
    for (const Case& c : cases) {
        d->SetHeight(c.Height);
        TestSeams::FlushPaints();
        EXPECT_EQ(d->LeftRect().Right, 4 + 2 * c.A - 1) << c.Height;
        EXPECT_EQ(d->BottomRect().Top, c.Height - 4 - c.B) << c.Height;
    }

    // Without a top strip there is no heading: name changes only store.
    d->SetDisplayTyp(dispCenter);
    TestSeams::FlushPaints();
    EXPECT_EQ(d->HeadRect(), TRect());
    EXPECT_EQ(d->GetDispRect().Top, 5);
    d->SetDisplayTyp(dispOnly);
    TestSeams::FlushPaints();
    EXPECT_EQ(d->GetDispRect().Left, 4 + 3 + 1);
    int sx = 1, sy = 1;
    d->ScalePnt(10, 20, sx, sy);  // no range set: 0
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
}

TEST_F(LogicDisplay, TimingDiagramPixelsMatchTheLineByLineDrawing) {
    L->SetPointerEnable(false);
    L->SetMarkerEnable(false);
    L->SetColGrid(clBlack);  // the grid is drawn in the background colour
    L->SetTriggerPos(-1);
    L->SetChanLast(31);
    Paint();
    for (int span : {50, 999}) {  // 8 pixels a sample, and many samples a pixel
        Fill();
        L->SetDispEndPos(span);
        L->DispRefresh();
        QImage fast = Shot();
        LogicDirectTraces = false;
        L->DispRefresh();
        QImage lines = Shot();
        LogicDirectTraces = true;
        EXPECT_TRUE(fast == lines) << span;
        TestSupport::SavePng(fast, "logic_diagram_32ch_span" + std::to_string(span));

        // The plain drawing, one vertical and one horizontal line a sample, on a
        // bitmap of the control's size.
        TBitmap ref;
        ref.SetSize(L->Width(), L->Height());
        TCanvas* c = ref.Canvas();
        c->Brush()->SetColor(clBlack);
        c->FillRect(TRect(0, 0, L->Width(), L->Height()));
        c->Pen()->SetColor(L->ColCurve());
        const TRect& D = L->GetDispRect();
        int n = L->ChanLast() - L->ChanFirst() + 1;
        double r = double(L->DispHeight()) / n;
        for (int i = 0; i < n; ++i) {
            int y = Round((i + 1) * r) + D.Top - Round(r / 10);
            auto level = [&](int s) {
                bool set = (uint32_t(L->GetBuffer(s)) >> (L->ChanFirst() + i)) & 1;
                return y - (set ? Round(0.7 * r) : Round(0.1 * r));
            };
            int cur = level(L->DispStartPos());
            for (int s = L->DispStartPos(); s < L->DispEndPos(); ++s) {
                c->MoveTo(L->SampleX(s), cur);
                cur = level(s);
                c->LineTo(L->SampleX(s), cur);
                c->LineTo(L->SampleX(s + 1), cur);
            }
        }
        c->Release();
        const QImage& want = ref.Image();
        int bad = 0;
        for (int y = D.Top; y < D.Bottom; ++y)
            for (int x = D.Left; x < D.Right; ++x)
                if (Px(fast, x, y) != QRgbToColor(want.pixel(x, y))) ++bad;
        EXPECT_EQ(bad, 0) << "span " << span;
    }
}

TEST_F(LogicDisplay, PictureOfTheDiagramWithCursorsAndTrigger) {
    L->SetNameHead("Bus A");
    L->SetTriggerPos(12);
    L->SetChanLast(7);
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, (i * 37) ^ (i >> 1));
    L->ChanNamen()->SetStrings(0, "clk");
    L->ChanNamen()->SetStrings(1, "data");
    Paint();
    L->SetMarkerPos(40);
    QImage img = Shot();
    TestSupport::SavePng(img, "logic_diagram");
    const TRect& D = L->GetDispRect();
    // The trigger bar: five pixels round the trigger's x, over the whole height.
    int tx = L->SampleX(12);
    EXPECT_EQ(Px(img, tx - 2, D.Bottom - 1), L->ColTrigger());
    EXPECT_EQ(Px(img, tx + 1, D.Top), L->ColTrigger());
    EXPECT_NE(Px(img, tx + 2, D.Bottom - 1), L->ColTrigger());
    // Pointer (lime) and marker (yellow) lines, XORed on black.
    EXPECT_EQ(Px(img, L->SampleX(20) + 1, D.Top + 2), clLime);
    EXPECT_EQ(Px(img, L->SampleX(40) + 1, D.Top + 2), clYellow);
    // Read-outs: "20cyc" in the pointer box's colour.
    bool lime = false;
    const TRect& P = L->BoxUpper(0);
    for (int y = P.Top; y < P.Bottom; ++y)
        for (int x = P.Left; x < P.Right; ++x) lime |= Px(img, x, y) == clLime;
    EXPECT_TRUE(lime);
}

TEST_F(LogicDisplay, TriggerBarOnlyStrictlyInsideAndNarrowedAtTheEdge) {
    L->SetPointerEnable(false);
    L->SetMarkerEnable(false);
    Paint();
    const TRect D = L->GetDispRect();
    L->SetTriggerPos(0);  // at DispStartPos: no bar
    QImage img = Shot();
    EXPECT_NE(Px(img, D.Left, D.Top + 1), L->ColTrigger());
    L->SetTriggerPos(50);  // at DispEndPos: no bar
    img = Shot();
    EXPECT_NE(Px(img, D.Right - 1, D.Top + 1), L->ColTrigger());
    L->SetDispStartPos(100);
    L->SetDispEndPos(999);  // wide span: the trigger's bar reaches past the left edge
    L->SetTriggerPos(101);
    img = Shot();
    int tx = L->SampleX(101);
    ASSERT_LT(tx - 2, D.Left);
    EXPECT_EQ(Px(img, D.Left, D.Top + 1), L->ColTrigger());
    EXPECT_NE(Px(img, D.Left - 1, D.Top + 1), L->ColTrigger());
}

TEST_F(LogicDisplay, CursorLines) {
    Paint();
    const TRect D = L->GetDispRect();
    // A pointer at DispEndPos stands at the display area's right edge.
    L->SetPointerPos(50);
    EXPECT_EQ(L->SampleX(50) + 1, D.Right);
    QImage img = Shot();
    EXPECT_EQ(Px(img, D.Right - 1, D.Top + 5), clLime);
    // The marker's line goes when it leaves the shown range and comes back with it.
    int mx = L->SampleX(7) + 1;
    EXPECT_EQ(Px(Shot(), mx, D.Top + 5), clYellow);
    L->SetMarkerPos(400);
    img = Shot();
    for (int y = D.Top; y < D.Bottom - 2; ++y)
        for (int x = D.Left; x < D.Right; ++x) ASSERT_NE(Px(img, x, y), clYellow) << x << "," << y;
    L->SetMarkerPos(7);
    EXPECT_EQ(Px(Shot(), mx, D.Top + 5), clYellow);
    // A new colour lifts the line and draws it again.
    L->SetColMarker(clFuchsia);
    img = Shot();
    EXPECT_EQ(Px(img, mx, D.Top + 5), clFuchsia);
}

TEST_F(LogicDisplay, PictureOfTheListingWithCursors) {
    L->SetLogSize(Size32);
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, int(uint32_t(i) * 0x01010101u));
    L->SetBuffer(18, 0x41424344);  // 'ABCD', A the most significant byte
    L->SetTriggerPos(19);
    L->SetMarkerPos(24);
    L->SetModus(TextDisp);
    L->SetWidth(700);
    Paint();
    ASSERT_EQ(L->DispStartPos(), 20 - L->Lines() / 2);
    EXPECT_EQ(L->DispEndPos(), L->DispStartPos() + L->Lines());
    QImage img = Shot();
    TestSupport::SavePng(img, "logic_listing");
    const TRect& D = L->GetDispRect();
    auto rowY = [&](int i) { return (i - L->DispStartPos()) * 13 + D.Top; };
    // The pointer's row has the pointer's colour behind it, the marker's the marker's.
    EXPECT_EQ(Px(img, D.Right - 3, rowY(20) + 6), clLime);
    EXPECT_EQ(Px(img, D.Right - 3, rowY(24) + 6), clYellow);
    EXPECT_EQ(Px(img, D.Right - 3, rowY(22) + 6), L->ColTextDisp());
    EXPECT_EQ(Px(img, D.Left + 1, rowY(19) + 6), L->ColTrigger());  // trigger triangle
    // Clicking a row puts the pointer there.
    TestSeams::Click(L, D.Left + 50, rowY(22) + 3);
    EXPECT_EQ(L->PointerPos(), 22);
    img = Shot();
    EXPECT_EQ(Px(img, D.Right - 3, rowY(22) + 6), clLime);
    EXPECT_EQ(Px(img, D.Right - 3, rowY(20) + 6), L->ColTextDisp());
}

TEST_F(LogicDisplay, ListingHasTheCharacterColumnOnlyWhenWide) {
    L->SetLogSize(Size32);
    L->SetBuffer(20, 0x41424344);
    L->SetModus(TextDisp);
    L->SetWidth(700);
    Paint();
    const TRect& D = L->GetDispRect();
    int y = (20 - L->DispStartPos()) * 13 + D.Top;
    auto inkRight = [&](const QImage& img) {
        int last = -1;
        for (int x = D.Left; x < D.Right; ++x)
            for (int yy = y + 1; yy < y + 12; ++yy)
                if (Px(img, x, yy) == L->ColText()) last = x;
        return last;
    };
    L->SetPointerPos(25);  // inside the rows shown
    int wide = inkRight(Shot());
    L->SetWidth(480);
    Paint();
    QImage img = Shot();
    int narrow = inkRight(img);
    TestSupport::SavePng(img, "logic_listing_narrow");
    // The rows that do not fit are cut at the display area: the frame stays.
    for (int yy = D.Top; yy < D.Bottom; ++yy)
        for (int x = D.Right; x < L->Width(); ++x) ASSERT_NE(Px(img, x, yy), L->ColText()) << x << "," << yy;
    // 'ABCD' and its quotes take well over 40 pixels in Courier New 10.
    EXPECT_GT(wide - narrow, 40);
}

TEST_F(LogicDisplay, StepsCarryTheFractionOfAPixel) {
    L->SetWidth(503);  // a display area 420 pixels wide
    L->SetPointerEnable(false);
    L->SetMarkerEnable(false);
    Fill();
    Paint();
    ASSERT_EQ(L->DispWidth(), 420);
    const TRect D = L->GetDispRect();
    std::vector<int> shifts;
    for (int k = 0; k < 6; ++k) {
        QImage before = Shot();
        L->DoStepRight();
        QImage after = Shot();
        int found = -1;
        for (int s = 0; s < 20 && found < 0; ++s) {
            bool same = true;
            for (int y = D.Top; y < D.Bottom && same; y += 3)
                for (int x = D.Left; x < D.Right - 20 && same; ++x)
                    same = Px(after, x, y) == Px(before, x + s, y);
            if (same) found = s;
        }
        shifts.push_back(found);
    }
    EXPECT_EQ(shifts, (std::vector<int>{8, 9, 8, 9, 8, 8}));
    EXPECT_EQ(L->DispStartPos(), 6);
    EXPECT_EQ(L->DispEndPos(), 56);
    // A refresh starts the remainder again.
    L->DispRefresh();
    QImage before = Shot();
    L->DoStepLeft();
    EXPECT_EQ(L->DispStartPos(), 5);
    QImage after = Shot();
    bool same = true;
    for (int y = D.Top; y < D.Bottom && same; y += 3)
        for (int x = D.Left + 9; x < D.Right && same; ++x) same = Px(after, x, y) == Px(before, x - 8, y);
    EXPECT_TRUE(same);
}

TEST_F(LogicDisplay, PagesKeepTheSpan) {
    Paint();
    L->SetDispStartPos(30);
    L->SetDispEndPos(80);
    L->DoPageLeft();
    EXPECT_EQ(L->DispStartPos(), 0);
    EXPECT_EQ(L->DispEndPos(), 50);
    L->DoPageLeft();  // at the start: nothing
    EXPECT_EQ(L->DispStartPos(), 0);
    L->SetDispStartPos(930);
    L->SetDispEndPos(980);
    L->DoPageRight();
    EXPECT_EQ(L->DispStartPos(), 1000 - 51);
    EXPECT_EQ(L->DispEndPos(), 999);
}

TEST_F(LogicDisplay, ButtonsAndAutoRepeat) {
    Paint();
    auto centre = [&](TLogic::TLogicButton b) {
        const TRect& r = L->ButtonRect(b);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // Step-left at the start: pressed, nothing scrolls.
    TPoint p = centre(TLogic::lbStepLeft);
    TestSeams::MouseDown(L, mbLeft, {ssLeft}, p.X, p.Y);
    EXPECT_TRUE(L->ButtonPressed(TLogic::lbStepLeft));
    EXPECT_EQ(L->DispStartPos(), 0);
    for (int t = 0; t < 20; ++t) VandorTick();
    EXPECT_EQ(L->DispStartPos(), 0);
    TestSeams::MouseUp(L, mbLeft, {}, p.X, p.Y);
    EXPECT_FALSE(L->ButtonPressed(TLogic::lbStepLeft));

    // Step-right held: once, again after 11 ticks, then every tick.
    p = centre(TLogic::lbStepRight);
    TestSeams::MouseDown(L, mbLeft, {ssLeft}, p.X, p.Y);
    EXPECT_EQ(L->DispStartPos(), 1);
    for (int t = 0; t < 10; ++t) VandorTick();
    EXPECT_EQ(L->DispStartPos(), 1);
    VandorTick();
    EXPECT_EQ(L->DispStartPos(), 2);
    for (int t = 0; t < 5; ++t) VandorTick();
    EXPECT_EQ(L->DispStartPos(), 7);
    TestSeams::MouseUp(L, mbLeft, {}, p.X, p.Y);
    for (int t = 0; t < 5; ++t) VandorTick();
    EXPECT_EQ(L->DispStartPos(), 7);

    // Time range: all samples, then the stored zoom (20..80).
    p = centre(TLogic::lbTimeRange);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->DispStartPos(), 0);
    EXPECT_EQ(L->DispEndPos(), 999);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->DispStartPos(), 20);
    EXPECT_EQ(L->DispEndPos(), 80);

    // Channel range: all channels, then the stored zoom channels 2..5.
    p = centre(TLogic::lbChanRange);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->ChanFirst(), 0);
    EXPECT_EQ(L->ChanLast(), 31);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->ChanFirst(), 2);
    EXPECT_EQ(L->ChanLast(), 5);
    p = centre(TLogic::lbChanUp);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->ChanFirst(), 3);
    EXPECT_EQ(L->ChanLast(), 6);
    p = centre(TLogic::lbChanDown);
    TestSeams::Click(L, p.X, p.Y);
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->ChanFirst(), 1);

    // In the listing the channel buttons do nothing; Shift+click on the time
    // range goes back to the diagram and its stored zoom.
    L->SetModus(TextDisp);
    Paint();
    TestSeams::Click(L, p.X, p.Y);
    EXPECT_EQ(L->ChanFirst(), 1);
    p = centre(TLogic::lbTimeRange);
    TestSeams::Click(L, p.X, p.Y, mbLeft, {ssShift});
    EXPECT_EQ(L->Modus(), Diagram);
    Paint();
    EXPECT_EQ(L->DispStartPos(), 20);
    EXPECT_EQ(L->DispEndPos(), 80);
    EXPECT_EQ(L->ChanFirst(), 2);
    EXPECT_EQ(L->ChanLast(), 5);
    TestSupport::SavePng(Shot(), "logic_buttons");
}

TEST_F(LogicDisplay, ClicksPlaceTheCursors) {
    Paint();
    const TRect D = L->GetDispRect();
    // 50 samples over the display width: the nearest position.
    int x = L->SampleX(33) + 2;
    TestSeams::Click(L, x, D.Top + 30);
    EXPECT_EQ(L->PointerPos(), 33);
    TestSeams::Click(L, L->SampleX(12), D.Top + 30, mbRight, {});
    EXPECT_EQ(L->MarkerPos(), 12);
    // Ctrl+click and double click do nothing.
    TestSeams::Click(L, L->SampleX(40), D.Top + 30, mbLeft, {ssCtrl});
    EXPECT_EQ(L->PointerPos(), 33);
    TestSeams::DoubleClick(L, L->SampleX(41), D.Top + 30);
    EXPECT_EQ(L->PointerPos(), 41);  // the first press of a double click is a plain click
    // Dragging with the left button moves the pointer.
    TestSeams::MouseDown(L, mbLeft, {ssLeft}, L->SampleX(10), D.Top + 30);
    TestSeams::MouseMove(L, {ssLeft}, L->SampleX(15), D.Top + 30);
    TestSeams::MouseUp(L, mbLeft, {}, L->SampleX(15), D.Top + 30);
    EXPECT_EQ(L->PointerPos(), 15);
}

TEST_F(LogicDisplay, RubberBandZoom) {
    Paint();
    const TRect D = L->GetDispRect();
    int fired = 0;
    L->onZoomSet = [&](TObject* Sender) {
        EXPECT_EQ(Sender, L);
        ++fired;
    };
    double r = double(L->DispHeight()) / 16;
    auto xAt = [&](int Pos) { return L->SampleX(Pos) + 1; };
    auto band = [&](int X1, int Y1, int X2, int Y2) {
        TestSeams::MouseDown(L, mbLeft, {ssShift, ssLeft}, X1, Y1);
        TestSeams::MouseMove(L, {ssShift, ssLeft}, (X1 + X2) / 2, (Y1 + Y2) / 2);
        TestSeams::MouseMove(L, {ssShift, ssLeft}, X2, Y2);
        TestSeams::MouseUp(L, mbLeft, {ssShift}, X2, Y2);
    };
    QImage before = Shot();
    // Within one channel row: positions stored, nothing fired.
    int yRow = D.Top + int(3.5 * r);
    band(xAt(10), yRow, xAt(30), yRow + 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(L->ZoomStart(), 10);
    EXPECT_EQ(L->ZoomEnd(), 30);
    EXPECT_TRUE(Shot() == before);  // the band is gone
    // Zero width: equal positions, nothing fired.
    band(xAt(12), D.Top + 5, xAt(12), D.Bottom - 5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(L->ZoomStart(), L->ZoomEnd());
    // Over channels 2..6 from sample 5 to 25: fired; ZoomRefresh applies it.
    band(xAt(5), D.Top + int(2.5 * r), xAt(25), D.Top + int(6.5 * r));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(L->ZoomFirst(), 2);
    EXPECT_EQ(L->ZoomLast(), 6);
    L->ZoomRefresh();
    Paint();
    EXPECT_EQ(L->DispStartPos(), 5);
    EXPECT_EQ(L->DispEndPos(), 25);
    EXPECT_EQ(L->ChanFirst(), 2);
    EXPECT_EQ(L->ChanLast(), 6);
    // The middle button alone draws a band too; without ZoomEnable nothing happens.
    L->SetZoomEnable(false);
    band(xAt(6), D.Top + 2, xAt(20), D.Bottom - 2);
    EXPECT_EQ(fired, 1);
}

TEST_F(LogicDisplay, StripsByDisplayType) {
    L->SetDisplayTyp(dispTop);
    Paint();
    EXPECT_EQ(L->ButtonRect(TLogic::lbStepLeft), TRect());
    EXPECT_EQ(L->SizeBar(), TRect());
    L->SetPointerPos(30);
    EXPECT_DOUBLE_EQ(L->PointerTime(), 30 * 1E-5);  // times follow without read-outs
    L->SetDisplayTyp(dispBottom);
    Paint();
    EXPECT_NE(L->ButtonRect(TLogic::lbStepLeft), TRect());
    EXPECT_EQ(L->HeadRect(), TRect());
    TestSupport::SavePng(Shot(), "logic_dispbottom");
}

TEST_F(LogicDisplay, Snapshots) {
    Paint();
    TBitmap* a = L->PrintDisp();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), L->GetDispRect().Width());
    EXPECT_EQ(a->Height(), L->GetDispRect().Height());
    TBitmap* b = L->PrintAll();  // replaces (and frees) the first
    EXPECT_EQ(b->Width(), L->Width());
    EXPECT_EQ(b->Height(), L->Height());
    QImage shot = Shot();
    EXPECT_TRUE(b->Image() == shot.convertToFormat(b->Image().format()));
    L->SetPrintAll(nullptr);
    L->SetPrintDisp(nullptr);  // nothing kept: nothing to free
}

}  // namespace
