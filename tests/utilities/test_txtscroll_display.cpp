// The scroller's layout, painting and scrolling.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "TestSeams.h"
#include "TestSupport.h"
#include "Txtscroll.h"

namespace {

// A scroller that paints on request and lets a test set a selection directly.
class TProbeScroller : public TTextScroller {
public:
    using TTextScroller::TTextScroller;
    // The helpers below write their fields directly and ask for no repaint, so a picture taken
    // earlier does not show their changes; render again after using them.
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    // Stores the ends as given, without ordering them and without moving the caret or the anchor.
    // The caller must pass the earlier position first.
    void Select(TtsTextPos S, TtsTextPos E) {
        FSelection.Start = S;
        FSelection.End = E;
    }
    // Neither this nor Db checks its index, so the slot must exist.
    void Bookmark(int k, int Line) { FBookmarks[size_t(k)] = TtsTextPos{Line, 0}; }
    void Db(int Slot, int Line) { FDbMarkers[size_t(Slot)] = Line; }
    void Mini(int Line) { FLines->SetMarker(Line, true); }
};

// Only the 24 colour bits are kept, so system colours must go through ColorToRGB and the same mask
// before they are compared.
TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// Whether a cell (row r, display column c of the text area) shows ink of a colour.
bool CellHas(TProbeScroller& S, const QImage& Img, int Row, int Col, TColor Ink) {
    // Row and Col count from the top left of the view, not of the text, so after scrolling they
    // differ from line and column. One pixel of exactly the wanted colour is enough; blended edge
    // pixels do not count.
    const int x0 = S.LeftMarginWidth() + Col * S.GetColumnWidth(), y0 = S.TopMarginHeight() + Row * S.GetRowHeight();
    for (int y = y0; y < y0 + S.GetRowHeight(); ++y)
        for (int x = x0; x < x0 + S.GetColumnWidth(); ++x)
            if (At(Img, x, y) == Ink) return true;
    return false;
}

// The strip is 120 by 12 pixels, with glyph k in x from 12 * k up to but not including 12 * k +
// 12. The caller owns the bitmap.
TBitmap* MakeGlyphs() {
    auto* B = new TBitmap();
    B->SetSize(120, 12);
    for (int k = 0; k < 10; ++k) {
        B->Canvas()->Brush()->SetColor(TColor(0x000010 * (k + 1)) | 0x0000FF);
        B->Canvas()->FillRect(TRect(12 * k, 0, 12 * k + 12, 12));
    }
    return B;
}

}  // namespace

TEST(TxtscrollDisplay, FontMeasureAndMargins) {
    TProbeScroller S(nullptr);
    const int RH = S.GetRowHeight(), CW = S.GetColumnWidth();
    EXPECT_GT(RH, 10);
    EXPECT_GT(CW, 5);
    S.SetMarginTop(1);
    S.SetMarginLeft(3);
    S.tsCalcFontFields();
    // One text row plus two pixels; the separator line takes the last of them.
    EXPECT_EQ(S.TopMarginHeight(), RH + 2);
    // Rounded up to an even width: a column of 7 pixels gives 21 + 1 = 22, one of 8 gives 24.
    EXPECT_EQ(S.LeftMarginWidth(), (CW * 3) + ((CW * 3) & 1));
    EXPECT_EQ(S.LeftMarginWidth() % 2, 0);
    // Integer division, so a row cut off at the bottom does not count.
    EXPECT_EQ(S.VisibleLines(), (S.ClientHeight() - RH - 2) / RH);
    EXPECT_EQ(S.VisibleCols(), (S.ClientWidth() - S.LeftMarginWidth()) / CW);
    // the top margin's separator line, a darker shade of the margin colour
    S.AppendString("x");
    QImage Img = S.Render();
    EXPECT_EQ(At(Img, 50, S.TopMarginHeight() - 1), 0x404040);
    EXPECT_EQ(At(Img, 50, S.TopMarginHeight() - 2), clSilver);
    // the left margin's separator
    EXPECT_EQ(At(Img, S.LeftMarginWidth() - 1, S.TopMarginHeight() + 3), 0x404040);
    // a larger font measures larger
    S.SetFontSize(14);
    EXPECT_GT(S.GetRowHeight(), RH);
}

TEST(TxtscrollDisplay, TabsSelectionAndRange2) {
    TProbeScroller S(nullptr);
    S.SetBounds(0, 0, 400, 200);
    S.SetTabSize(4);
    const char* Lines[] = {"\tX", "line one", "abcdefghij", "klmnopqrst", "uvwxyz0123", "after"};
    for (const char* L : Lines) S.AppendString(L);
    S.Select({2, 5}, {4, 3});
    QImage Img = S.Render();
    TestSupport::SavePng(Img, "txtscroll_selection");
    // the TAB at column 0 puts X at display column 4
    EXPECT_TRUE(CellHas(S, Img, 0, 4, clBlack));
    // Display column 1 belongs to the TAB, which paints no ink.
    EXPECT_FALSE(CellHas(S, Img, 0, 1, clBlack));
    const TColor HB = ColorToRGB(clHighlight) & 0xFFFFFF;
    // line 2 from column 5 to its end, line 3 over its characters only, line 4 over 3 columns
    EXPECT_FALSE(CellHas(S, Img, 2, 4, HB));
    EXPECT_TRUE(CellHas(S, Img, 2, 5, HB));
    EXPECT_TRUE(CellHas(S, Img, 2, 9, HB));
    // The line has ten characters, so column 10 is past its end; the highlight does not run on to
    // the edge of the view.
    EXPECT_FALSE(CellHas(S, Img, 2, 10, HB));
    EXPECT_TRUE(CellHas(S, Img, 3, 0, HB));
    EXPECT_TRUE(CellHas(S, Img, 3, 9, HB));
    EXPECT_FALSE(CellHas(S, Img, 3, 10, HB));
    EXPECT_TRUE(CellHas(S, Img, 4, 2, HB));
    EXPECT_FALSE(CellHas(S, Img, 4, 3, HB));
    // without ExpandTabs the TAB is the font's default character, X follows at column 1
    S.SetExpandTabs(false);
    // Start equal to end means no selection, so only the range's colour is left to see.
    S.Select({0, 0}, {0, 0});
    S.SetRange2(1, 2);
    Img = S.Render();
    EXPECT_TRUE(CellHas(S, Img, 0, 1, clBlack));
    EXPECT_EQ(At(Img, S.ClientWidth() - 2, S.TopMarginHeight() + S.GetRowHeight() + 2), clAqua);
    EXPECT_EQ(At(Img, S.ClientWidth() - 2, S.TopMarginHeight() + 3 * S.GetRowHeight() + 2), clWhite);
    int From, To;
    EXPECT_TRUE(S.GetRange2(From, To));
    EXPECT_EQ(From, 1);
    EXPECT_EQ(To, 2);
    S.ReSetRange2();
    EXPECT_FALSE(S.GetRange2(From, To));
    EXPECT_EQ(From, -1);
}

TEST(TxtscrollDisplay, HorzOffsetBeyondALineShowsPlainBackground) {
    TProbeScroller S(nullptr);
    S.AppendString("short");
    S.AppendString(std::string(40, 'w'));
    S.Select({0, 0}, {1, 30});
    S.tsScrollPrim(10, 0);
    EXPECT_EQ(S.HorzOffset(), 10);
    QImage Img = S.Render();
    const TColor HB = ColorToRGB(clHighlight) & 0xFFFFFF;
    for (int c = 0; c < S.VisibleCols(); ++c) EXPECT_FALSE(CellHas(S, Img, 0, c, HB)) << c;
    EXPECT_TRUE(CellHas(S, Img, 1, 0, HB));
    // the horizontal offset is clamped
    S.tsScrollPrim(10000, 0);
    // The limit is a fixed 512 columns, not the 40 of the longest line.
    EXPECT_EQ(S.HorzOffset(), 512);
    S.tsScrollPrim(-10000, 0);
    EXPECT_EQ(S.HorzOffset(), 0);
}

TEST(TxtscrollDisplay, MarkersInTheLeftMargin) {
    TProbeScroller S(nullptr);
    S.SetBounds(0, 0, 300, 160);
    S.SetMarginLeft(4);
    S.SetMarginTop(1);
    std::unique_ptr<TBitmap> G(MakeGlyphs());
    S.SetMarkGlyphs(G.get());
    TBitmap Db;
    Db.SetSize(8, 8);
    Db.Canvas()->Brush()->SetColor(clLime);
    Db.Canvas()->FillRect(TRect(0, 0, 8, 8));
    S.SetMarkDbGlyph(&Db);
    for (int i = 0; i < 8; ++i) S.AppendString("marker line " + std::to_string(i));
    // The markers are set after the lines are in, because AppendString clears them.
    S.Bookmark(3, 1);
    S.Db(0, 1);
    S.Bookmark(2, 3);
    S.Bookmark(7, 3);
    S.Mini(5);
    S.Mini(1);
    QImage Img = S.Render();
    TestSupport::SavePng(Img, "txtscroll_markers");
    const int RH = S.GetRowHeight(), LM = S.LeftMarginWidth(), Top = S.TopMarginHeight();
    // A glyph is 12 pixels high and is centred in rows of 14 or more: a row of 16 puts it 2 pixels
    // down. In lower rows it starts at the row's top.
    auto RowY = [&](int r) { return Top + r * RH + (RH >= 14 ? (RH - 12) / 2 : 0); };
    // glyph 3 and the db glyph on line 1, no mini marker
    EXPECT_EQ(At(Img, LM - 8, RowY(1) + 8), TColor(0x0000FF | 0x000040));
    EXPECT_EQ(At(Img, 4, Top + RH + 4), clLime);
    // two bookmarks on line 3: only the higher (7)
    EXPECT_EQ(At(Img, LM - 8, RowY(3) + 8), TColor(0x0000FF | 0x000080));
    // the mini marker of line 5: aqua inside a black circle
    const int q = std::max(RH / 5, 3), c = Top + 5 * RH + (2 * RH) / 3;
    // q is the circle's radius and c its centre line. With rows of 16 pixels, q is 3 and c is 10
    // below the row's top, so the black rim is tested 7 below it.
    EXPECT_EQ(At(Img, 2 + q, c), clAqua);
    EXPECT_EQ(At(Img, 2 + q, c - q), clBlack);
    // an empty row's margin is plain
    EXPECT_EQ(At(Img, 4, Top + 9 * RH + 4), clSilver);
}

TEST(TxtscrollDisplay, VerticalScrollScale) {
    TProbeScroller S(nullptr);
    for (int i = 0; i < 100000; ++i) S.AppendString("l");
    // Twenty whole rows and 3 spare pixels, so exactly 20 lines are visible and the last top line
    // is 100000 - 20 = 99980.
    S.SetBounds(0, 0, 200, 20 * S.GetRowHeight() + 3);
    ASSERT_EQ(S.VisibleLines(), 20);
    EXPECT_EQ(S.MaxTopLine(), 99980);
    EXPECT_EQ(S.VScrollScale(), 7);
    // The bar counts in steps of 7 lines: 99980 / 7 rounded down is 14282. That keeps the position
    // within the 16 bits a thumb message has for it.
    EXPECT_EQ(S.VScrollRange(), 14282);
    std::vector<int> Tops;
    S.OnTopLineChanged = [&](TObject*, int L) { Tops.push_back(L); };
    // 14282 * 7 is only 99974, so the end of the bar has to be mapped to the last top line itself,
    // or the last 6 lines could not be reached. Other positions are plain products, such as 100 *
    // 7 = 700.
    S.Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 14282), 0);
    EXPECT_EQ(S.GetTopLine(), 99980);
    S.Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    EXPECT_EQ(S.GetTopLine(), 700);
    S.Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(S.GetTopLine(), 701);
    // A page is the 20 visible lines: 701 - 20 = 681.
    S.Perform(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(S.GetTopLine(), 681);
    S.Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(S.GetTopLine(), 0);
    S.Perform(WM_VSCROLL, SB_LINEUP, 0);  // nothing changes: no event
    EXPECT_EQ((std::vector<int>{99980, 700, 701, 681, 0}), Tops);
    S.SetTopLine(200000);
    EXPECT_EQ(S.GetTopLine(), 99980);
}

TEST(TxtscrollDisplay, HorizontalBarAndHexMode) {
    TProbeScroller S(nullptr);
    S.AppendString(std::string(100, 'h'));
    // A page sideways is 10 columns. A thumb position is absolute and replaces the offset instead
    // of adding to it.
    S.Perform(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(S.HorzOffset(), 10);
    S.Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
    EXPECT_EQ(S.HorzOffset(), 30);
    S.Perform(WM_HSCROLL, SB_LINELEFT, 0);
    EXPECT_EQ(S.HorzOffset(), 29);
    std::vector<Byte> B(64, 0x41);
    S.ExternHexBuf(B.data(), 64);
    // In hex mode this call leaves the offset at 0, while a thumb message from the bar still sets
    // it.
    S.tsScrollPrimHorz(5);
    EXPECT_EQ(S.HorzOffset(), 0);
    S.Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6), 0);
    EXPECT_EQ(S.HorzOffset(), 6);
}

TEST(TxtscrollDisplay, HexDumpPicture) {
    TProbeScroller S(nullptr);
    S.SetBounds(0, 0, 640, 140);
    S.SetMarginTop(1);
    S.SetMarginLeft(2);
    std::vector<Byte> B(100);
    // The values wrap at 256, but as 7 is odd no two of the 100 bytes are equal. The pair searched
    // for below therefore occurs only at byte 20.
    for (int i = 0; i < 100; ++i) B[size_t(i)] = Byte(i * 7 + 30);
    S.ExternHexBuf(B.data(), 100);
    QImage Img = S.Render();
    TestSupport::SavePng(Img, "txtscroll_hex");
    // the caption starts at the left margin's edge
    bool Ink = false;
    // Any black pixel within the caption's first three columns will do; the two lowest pixel rows
    // of the margin are left out because of the separator.
    for (int x = S.LeftMarginWidth(); x < S.LeftMarginWidth() + 3 * S.GetColumnWidth(); ++x)
        for (int y = 0; y < S.TopMarginHeight() - 2; ++y) Ink |= At(Img, x, y) == clBlack;
    EXPECT_TRUE(Ink);
    EXPECT_TRUE(CellHas(S, Img, 0, 0, clBlack));
    // a found byte shows its two digits selected
    ASSERT_TRUE(S.SearchHex(B[20], 0xFF, B[21], 0xFF, 0, 0, 0, 0, {soGlobal}));
    Img = S.Render();
    TestSupport::SavePng(Img, "txtscroll_hex_found");
    const TColor HB = ColorToRGB(clHighlight) & 0xFFFFFF;
    // Byte 20 is the fifth of row 1, so its digits are in columns 7 + 3 * 4 = 19 and 20. The
    // second byte searched for is not highlighted.
    EXPECT_FALSE(CellHas(S, Img, 1, 18, HB));
    EXPECT_TRUE(CellHas(S, Img, 1, 19, HB));
    EXPECT_TRUE(CellHas(S, Img, 1, 20, HB));
    EXPECT_FALSE(CellHas(S, Img, 1, 21, HB));
}

TEST(TxtscrollDisplay, MousePosition) {
    TProbeScroller S(nullptr);
    S.SetMarginLeft(2);
    S.SetMarginTop(1);
    S.AppendString("a\tb");
    S.AppendString("second");
    const int LM = S.LeftMarginWidth(), TM = S.TopMarginHeight(), CW = S.GetColumnWidth(), RH = S.GetRowHeight();
    // Starts with values that no expected result contains, so a field the call failed to set is
    // noticed.
    TtsTextPos P{9, 9};
    S.tsGetMousePos(P, 1, TM + 1);
    // In the left margin the line is still found, but the column is -1.
    EXPECT_EQ(P, (TtsTextPos{0, -1}));
    P = {9, 9};
    S.tsGetMousePos(P, LM + 3 * CW + 1, TM + 1);
    EXPECT_EQ(P, (TtsTextPos{0, 1}));  // display column 3 lies in the TAB
    S.tsGetMousePos(P, LM + 2 * CW + 1, TM + RH + 1);
    EXPECT_EQ(P, (TtsTextPos{1, 2}));
    // One pixel down is inside the top margin, which belongs to no line.
    S.tsGetMousePos(P, LM + 2 * CW + 1, 1);
    EXPECT_EQ(P.Line, -1);
    S.tsGetMousePos(P, LM + 2 * CW + 1, S.ClientHeight() + 50);
    EXPECT_EQ(P.Line, 1);  // below the view: the line below it, at most the last
}

TEST(TxtscrollDisplay, IntegHeightKeepsWholeRowsPlusFour) {
    TProbeScroller S(nullptr);
    // Without scroll bars none of the client height is lost to a horizontal bar.
    S.SetScrollBars(ssNone);
    S.SetIntegHeight(true);
    const int RH = S.GetRowHeight();
    // One height that already fits, one five pixels too tall and one just short of the next row:
    // for rows of 16 pixels 84, 89 and 94, which leave 4, 9 and 14 over.
    for (int Want : {5 * RH + 4, 5 * RH + 9, 6 * RH - 2}) {
        S.SetHeight(Want);
        // The correction of the height arrives as a posted message, so the queue has to run before
        // the height is read.
        TestSeams::ProcessPosted();
        const int r = (S.ClientHeight() - S.TopMarginHeight()) % RH;
        EXPECT_EQ(r, 4) << Want << " gave " << S.ClientHeight();
    }
}
