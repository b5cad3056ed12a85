// Txtscroll: font measurement, layout, painting and scrolling.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "Forms.h"
#include "Txtscroll.h"

namespace {

// Turns font metrics and control size into a grid of rows and character columns, and paints,
// scrolls and hit-tests a text view on that grid. Measurement fills the shared row height,
// character width, margins and visible counts, and it must run before the others because they
// divide and multiply by those values. Painting walks the clipped rows, drawing a margin cell and
// then up to three text runs for each. Scroll bar messages end up as a new top line or horizontal
// offset, held within the current limits and followed by a repaint. Mouse coordinates take the
// reverse path, from pixels back to a line and a text column.
constexpr TColor DarkMask = 0x4C4C4C4C;

}  // namespace

// --- measurement -----------------------------------------------------------------

void TTextScroller::tsCalcFontFields() {
    // The flag stops a nested call: the scroll bar and caret updates at the end could lead back
    // here through a size change. It is cleared on the last line, so an early return added in
    // between would block later measurements.
    if (FInCalc) return;
    FInCalc = true;
    // The font is measured on the control's canvas when it has one, else on a
    // bitmap's canvas with the same font (the metrics are the same).
    TBitmap Probe;
    TCanvas* C = Canvas();
    if (!C) {
        Probe.SetWidth(1);
        Probe.SetHeight(1);
        C = Probe.Canvas();
    }
    C->SetFont(Font());
    const std::string Sample = "abcdefghijklmnopqrstutsxyzABCDEFGHIJKLMNOPQRSTUtsXYZ";
    // Height and width are kept at 1 or more because layout, painting and hit-testing divide by
    // them.
    FRowHeight = std::max(1, std::abs(C->TextHeight("Wy")));
    // The integer average over the 52 sample letters, rounded down: a sample 400 pixels wide gives
    // 7. Columns are placed by this one width, so the layout suits a fixed-pitch font.
    FCharWidth = std::max(1, C->TextWidth(Sample) / int(Sample.size()));
    FLeftMarginWidth = FCharWidth * FMarginLeft;
    // Rounded up to an even width: 3 characters of 7 pixels give 21, which becomes 22.
    if (FLeftMarginWidth & 1) ++FLeftMarginWidth;
    // The 2 extra pixels leave room for the separator, which tsDrawTopMargin draws on the margin's
    // last pixel row.
    FTopMarginHeight = FMarginTop == 0 ? 0 : FMarginTop * FRowHeight + 2;
    FVisibleLines = std::max((ClientHeight() - FTopMarginHeight) / FRowHeight, 1);
    FVisibleCols = std::max((ClientWidth() - FLeftMarginWidth) / FCharWidth, 1);
    TTextMetric TM = C->TextMetrics();
    FFontFirstChar = TM.tmFirstChar;
    FFontLastChar = TM.tmLastChar;
    FFontDefaultChar = TM.tmDefaultChar;
    // The visible line count has just changed, so the largest top line must be worked out anew
    // before FTopLine is clamped to it and the scroll bar is set.
    tsCalcVScroll();
    FTopLine = std::clamp(FTopLine, 0, FMaxTopLine);
    tsSetVScrollRange();
    tsSetVScrollPos();
    tsCaretCellChanged();
    FInCalc = false;
}

void TTextScroller::tsCalcColorFields() {
    // The layer's colours are exact: a colour is its own nearest colour.
    FColoursDithered = false;
}

void TTextScroller::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (WindowExists()) {
        // the client keeps at least one row and one column
        AHeight = std::max(AHeight, Height() - ClientHeight() + FRowHeight);
        AWidth = std::max(AWidth, Width() - ClientWidth() + FCharWidth);
    }
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Until FConstructed is set the bounds are only passed on; measuring waits for a complete
    // object.
    if (FConstructed) tsCalcFontFields();
}

// With FIntegHeight set, adjusts the control's height so that whole rows plus 4 pixels fill the
// client below the top margin. With rows of 16, no top margin and a client of 205, r is 13, so the
// height changes by 4 - 13 = -9 and the client becomes 196 = 12 * 16 + 4. A row height of 0,
// before any measurement, must return first or the remainder would divide by zero.
void TTextScroller::tsSizeChanged(int ClientH) {
    if (!FIntegHeight || FRowHeight <= 0) return;
    const int r = (ClientH - FTopMarginHeight) % FRowHeight;
    // SetHeight can come back here through the resize; FInIntegSize keeps that inner call from
    // adjusting again.
    if (r != 4 && !FInIntegSize) {
        FInIntegSize = true;
        SetHeight(Height() + 4 - r);
        FInIntegSize = false;
        if (Parent() && (Align() == alTop || Align() == alBottom || Align() == alClient))
            Parent()->SetClientHeight(Height());
    }
}

// --- margins and rows ----------------------------------------------------------------

void TTextScroller::tsDrawTopMargin() {
    // Before the first paint there is no measured layout to draw with, so a repaint is requested
    // instead.
    if (!FPainted || !Canvas() || FTopMarginHeight <= 0) {
        Invalidate();
        return;
    }
    TCanvas* C = Canvas();
    const TRect R(0, 0, Width(), FTopMarginHeight);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FMargTopColor);
    C->FillRect(R);
    C->Font()->SetColor(FMargTxtCol);
    C->SetBkMode(TRANSPARENT);
    if (FHexMode)
        C->TextOut(FLeftMarginWidth, 0, AnsiToUtf8(FHexCaption));
    else
        C->TextRect(R, 0, 0, AnsiToUtf8(Utf8ToAnsi(FMarginCapt)));
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    // The mask can only clear bits, so each colour channel stays equal or gets darker: 0xC0C0C0
    // becomes 0x404040. The second mask drops the byte above the three channels.
    C->Pen()->SetColor(FMargTopColor & DarkMask & 0xFFFFFF);
    C->MoveTo(0, FTopMarginHeight - 1);
    C->LineTo(Width(), FTopMarginHeight - 1);
    C->Font()->SetColor(FColorText);
}

// Draws the left margin of one screen row. Row fixes the position and Line selects the marks;
// Paint passes Line -1 with Markers false for the cut-off row at the bottom, which gets background
// and separator only.
void TTextScroller::tsDrawMarginCell(int Line, int Row, bool Markers) {
    TCanvas* C = Canvas();
    int y = FTopMarginHeight + Row * FRowHeight;
    int Bookmark = -1, Db = -1;
    if (Markers && FShowBookmarks && Line >= 0 && Line < FLineCount) {
        // Searched from the top down, so when several bookmarks sit on one line the highest number
        // is shown. The FDbMarkers search below works the same way.
        for (int k = 9; k >= 0 && Bookmark < 0; --k)
            if (FBookmarks[size_t(k)].Line == Line) Bookmark = k;
        for (int k = 99; k >= 0 && Db < 0; --k)
            if (FDbMarkers[size_t(k)] == Line) Db = k;
    }
    if (FLeftMarginWidth > 0) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FMargLeftColor);
        C->FillRect(TRect(0, y, FLeftMarginWidth, y + FRowHeight));
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(FMargLeftColor & DarkMask & 0xFFFFFF);
        C->MoveTo(FLeftMarginWidth - 1, y);
        C->LineTo(FLeftMarginWidth - 1, y + FRowHeight);
    }
    if (!Markers) return;
    if (Bookmark >= 0) {
        int yb = y;
        if (FRowHeight >= 14) yb += (FRowHeight - 12) / 2;
        // The glyphs lie side by side in one bitmap, 12 pixels each: bookmark 3 is copied from x
        // 36 to 48.
        if (!FMarkGlyphs->Empty())
            C->CopyRect(TRect(FLeftMarginWidth - 14, yb + 2, FLeftMarginWidth - 2, yb + 14), FMarkGlyphs->Canvas(),
                        TRect(12 * Bookmark, 0, 12 * Bookmark + 12, 12));
    }
    // This mark takes precedence: the return skips the ellipse below, even when no glyph is
    // loaded.
    if (Db >= 0) {
        if (!FMarkDbGlyph->Empty()) C->StretchDraw(TRect(2, y + 2, FRowHeight - 2, y + FRowHeight - 2), FMarkDbGlyph.get());
        return;
    }
    int Len;
    bool Mini;
    GetLinePtrM(Line, Len, Mini);
    if (Mini) {
        // The ellipse scales with the row but has a radius of at least 3. A row of 16 gives q = 3
        // and a centre 10 pixels down, so it covers x 2 to 8 and y + 7 to y + 13.
        const int q = std::max(FRowHeight / 5, 3);
        const int c = y + (2 * FRowHeight) / 3;
        const TColor OldBrush = C->Brush()->Color();
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetStyle(psSolid);
        C->Brush()->SetColor(clAqua);
        C->Ellipse(2, c - q, 2 * q + 2, c + q);
        C->Brush()->SetColor(OldBrush);
    }
}

// The two ends may come in either order; a negative start line means that no range is set.
bool TTextScroller::InRange2(int Line) const {
    const int a = FRange2.Start.Line, b = FRange2.End.Line;
    return a >= 0 && Line >= std::min(a, b) && Line <= std::max(a, b);
}

// Fills the run's cells and then draws the text transparently, clipped to the same rectangle, so a
// glyph wider than its cells cannot spill past Right. Brush and font colour are put back to normal
// for the caller's later fills.
void TTextScroller::tsDrawRun(int x, int y, const std::string& Run, int Right, bool Selected, TColor Back) {
    TCanvas* C = Canvas();
    const TRect R(x, y, Right, y + FRowHeight);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Selected ? FColorHBack : Back);
    C->FillRect(R);
    C->Font()->SetColor(Selected ? FColorHText : FColorText);
    C->SetBkMode(TRANSPARENT);
    if (!Run.empty()) C->TextRect(R, x, y, AnsiToUtf8(Run));
    C->Brush()->SetColor(Back);
    C->Font()->SetColor(FColorText);
}

// Paints one text row in display columns: fetch the line, expand its tabs, replace characters the
// font lacks, cut out the visible part, then split that into normal, selected and normal runs. Row
// gives the screen position, and a Line outside the text leaves plain background.
void TTextScroller::tsDrawTextRow(int Line, int Row, const TRect& Clip) {
    TCanvas* C = Canvas();
    const int y = FTopMarginHeight + Row * FRowHeight;
    const TColor Back = InRange2(Line) ? FColorBack2 : FColorBack;
    const int TextRight = FLeftMarginWidth + FVisibleCols * FCharWidth;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    if (TextRight < Clip.Right) C->FillRect(TRect(TextRight, y, ClientWidth(), y + FRowHeight));
    const TRect TextPart(FLeftMarginWidth, y, TextRight, y + FRowHeight);
    if (Line < 0 || Line >= FLineCount) {
        C->FillRect(TextPart);
        return;
    }
    int Len;
    bool Mini;
    const char* T = GetLinePtrM(Line, Len, Mini);
    std::string Buf;
    if (Len > 0 && FExpandTabs && LineHasTab(T, Len)) {
        // One byte more than the expanded length, for the terminating zero; the resize then drops
        // it. With tabs of 8, "a", TAB, "b" expands to 9 characters in a buffer of 10.
        Buf.assign(size_t(ExpandedLength(T, FTabSize)) + 1, 0);
        ExpandTabText(Buf.data(), T, FTabSize);
        Buf.resize(std::strlen(Buf.data()));
    } else if (Len > 0)
        Buf.assign(T, size_t(Len));
    // This must follow the tab expansion, or a TAB below the font's first character would be
    // replaced before it could become spaces. One byte replaces one byte, so columns do not shift.
    for (char& ch : Buf) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < FFontFirstChar || u > FFontLastChar) ch = char(FFontDefaultChar);
    }
    const int TL = int(Buf.size());
    // Nothing of the line is in view. An empty line also ends here, so it shows no highlight even
    // inside a selection.
    if (FHorzOffset >= TL) {
        C->FillRect(TextPart);
        return;
    }
    const int n = std::min(TL - FHorzOffset, FVisibleCols);
    const std::string Vis = Buf.substr(size_t(FHorzOffset), size_t(n));
    // the three runs: normal, selected, normal
    int e = n, f = 0;
    // From here e counts the cells before the selection and f the selected ones, both relative to
    // FHorzOffset. Start must not lie on a later line than End: the first test below would then
    // hold for every line and nothing would be highlighted.
    const TtsTextPos S = FSelection.Start, E = FSelection.End;
    const bool HasSel = !(S == E);
    // The selection stores text columns, while the cells are display columns once tabs are
    // expanded.
    auto Disp = [&](const TtsTextPos& P) { return FExpandTabs ? EffectiveColumn(P.Line, P.Col) : P.Col; };
    if (!HasSel || Line < S.Line || Line > E.Line) {
        e = n;
        f = 0;
    } else if (S.Line < Line && Line < E.Line) {
        e = 0;
        f = n;
    } else if (Line == E.Line && S.Line < Line) {
        const int d = Disp(E);
        if (d < FHorzOffset) {
            e = n;
            f = 0;
        } else {
            e = 0;
            f = std::min(d - FHorzOffset, n);
        }
    } else if (Line == S.Line && Line == E.Line) {
        // Offset 20, n = 80 and a selection from 30 to 45 give e = 10 and f = 15. If it lies
        // wholly to the right, say 110 to 120, e is 90 and f is first 10, then -10 against n; e is
        // then cut to 80 and f raised to 0. The limit on f must use e before e is cut.
        e = std::max(0, Disp(S) - FHorzOffset);
        f = Disp(E) - e - FHorzOffset;
        if (e + f > n) f = n - e;
        if (e > n) e = n;
        if (f < 0) f = 0;
    } else {  // Line == S.Line, E.Line > Line
        e = std::min(n, std::max(0, Disp(S) - FHorzOffset));
        f = n - e;
    }
    const int g = n - e - f;
    int x = FLeftMarginWidth;
    struct Run {
        int Count;
        bool Sel;
    } Runs[3] = {{e, false}, {f, true}, {g, false}};
    // each run covers its cells; what follows the last run is normal background
    int Pos = 0;
    // Pos counts characters in Vis while x counts pixels; both move on by the same number of
    // cells, so the runs join without gaps.
    for (int k = 0; k < 3; ++k) {
        if (Runs[k].Count <= 0) continue;
        const int Right = x + Runs[k].Count * FCharWidth;
        tsDrawRun(x, y, Vis.substr(size_t(Pos), size_t(Runs[k].Count)), Right, Runs[k].Sel, Back);
        x = Right;
        Pos += Runs[k].Count;
    }
    if (x < TextRight) {
        C->Brush()->SetColor(Back);
        C->FillRect(TRect(x, y, TextRight, y + FRowHeight));
    }
}

// Repaints what the clip rectangle touches. The first call also measures the font and then fits
// the height, in that order, since tsSizeChanged needs the row height.
void TTextScroller::Paint() {
    if (!FPainted) {
        FPainted = true;
        tsCalcFontFields();
        tsSizeChanged(ClientHeight());
        // a first paint lays out; the control paints again with the measured font
    }
    TCanvas* C = Canvas();
    const TRect Clip = C->ClipRect();
    if (Clip.Top < FTopMarginHeight) tsDrawTopMargin();
    int First = std::max(Clip.Top / FRowHeight - FMarginTop, 0);
    // Rounded up, and the top margin is not taken off, so this can name rows below the clip but
    // does not stop short of it. The limit that follows keeps it within the full rows; Partial
    // notes that the strip beneath them may need painting too.
    int Last = (Clip.Bottom + FRowHeight - 1) / FRowHeight;
    bool Partial = false;
    if (Last > FVisibleLines - 1) {
        Last = FVisibleLines - 1;
        Partial = true;
    }
    const int PartialY = FTopMarginHeight + FVisibleLines * FRowHeight;
    if (Clip.Left < FLeftMarginWidth) {
        for (int r = First; r <= Last; ++r) tsDrawMarginCell(FTopLine + r, r, true);
        if (Partial && PartialY < ClientHeight()) {
            C->Brush()->SetColor(FMargLeftColor);
            tsDrawMarginCell(-1, FVisibleLines, false);
        }
    }
    for (int r = First; r <= Last; ++r) tsDrawTextRow(FTopLine + r, r, Clip);
    if (Partial && PartialY < ClientHeight()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FColorBack);
        C->FillRect(TRect(std::max(Clip.Left, FLeftMarginWidth), PartialY, Clip.Right, ClientHeight()));
    }
    tsPositionCaret();
}

// --- invalidation and the second background ------------------------------------------

void TTextScroller::tsInvalidateLine(int Line) {
    // Only full rows in view are invalidated; a line elsewhere needs no work, because it is drawn
    // when it scrolls in.
    if (Line >= FTopLine && Line < FTopLine + FVisibleLines && WindowExists()) {
        const int y = FTopMarginHeight + (Line - FTopLine) * FRowHeight;
        TRect R(0, y, ClientWidth(), y + FRowHeight);
        InvalidateRect(Handle(), &R, false);
    }
}

void TTextScroller::tsRefreshLines(const TtsTextPos& A, const TtsTextPos& B) {
    for (int L = std::min(A.Line, B.Line); L <= std::max(A.Line, B.Line); ++L) tsInvalidateLine(L);
}

// Refreshes the lines of the old range before it is overwritten and those of the new one
// afterwards, so both lose or gain the second background.
void TTextScroller::SetRange2(int FromLine, int ToLine) {
    if (FLineCount <= 0) return;
    if (FRange2.Start.Line == FromLine && FRange2.End.Line == ToLine) return;
    if (FRange2.Start.Line >= 0) tsRefreshLines(FRange2.Start, FRange2.End);
    // The end column is 1 against 0 at the start, so a range of a single line still has two
    // different ends, which is what GetRange2 tests.
    FRange2 = TtsRange{{CheckLine(FromLine), 0}, {CheckLine(ToLine), 1}};
    tsRefreshLines(FRange2.Start, FRange2.End);
}

void TTextScroller::ReSetRange2() {
    if (FLineCount <= 0) return;
    // The old range is copied first because its lines are still needed for the refresh after they
    // are set to -1.
    const TtsRange Old = FRange2;
    FRange2.Start.Line = FRange2.End.Line = -1;
    if (Old.Start.Line >= 0) tsRefreshLines(Old.Start, Old.End);
}

bool TTextScroller::GetRange2(int& FromLine, int& ToLine) const {
    FromLine = FRange2.Start.Line;
    ToLine = FRange2.End.Line;
    // a reset range keeps its columns 0 and 1: it is no range
    return FRange2.Start.Line >= 0 && !(FRange2.Start == FRange2.End);
}

// --- scrolling -------------------------------------------------------------------------

void TTextScroller::SetTopLine(int Line) {
    if (Line != FTopLine) tsScrollPrim(0, Line - FTopLine);
}

void TTextScroller::tsScrollPrimHorz(int d) {
    // In hex mode there is no relative sideways scrolling.
    if (!FHexMode) tsScrollPrim(d, 0);
}

void TTextScroller::tsScrollPrimVert(int d) { tsScrollPrim(0, d); }

// The common step behind relative scrolling: clamps both offsets, returns if neither moved, then
// updates scroll bars, window, mouse position and finally the top line handler. Callers may pass
// steps that are too large, such as a full page near the end.
void TTextScroller::tsScrollPrim(int dCol, int dLine) {
    const int OldH = FHorzOffset, OldT = FTopLine;
    // The sum is formed in long long, so a very large step cannot overflow int before the clamp.
    FHorzOffset = int(std::clamp<long long>((long long)FHorzOffset + dCol, 0, FMaxHorzOffset));
    FTopLine = int(std::clamp<long long>((long long)FTopLine + dLine, 0, FMaxTopLine));
    if (FHorzOffset == OldH && FTopLine == OldT) return;
    if (FHorzOffset != OldH) tsSetHScrollPos();
    if (FTopLine != OldT) tsSetVScrollPos();
    if (WindowExists()) {
        // The picture moves against the offset: going down 3 lines with rows of 16 gives dy = -48.
        const int dx = (OldH - FHorzOffset) * FCharWidth, dy = (OldT - FTopLine) * FRowHeight;
        const int AreaW = ClientWidth() - FLeftMarginWidth, AreaH = FVisibleLines * FRowHeight;
        if (!FColoursDithered && std::abs(dx) < AreaW && std::abs(dy) < AreaH && (dx == 0 || dy == 0)) {
            // A vertical move takes the left margin along, since its marks belong to the lines; a
            // horizontal one leaves the margin in place. The top margin is outside the rectangle
            // in both cases.
            TRect R(dy != 0 ? 0 : FLeftMarginWidth, FTopMarginHeight, ClientWidth(), FTopMarginHeight + AreaH);
            ScrollWindow(Handle(), dx, dy, &R, &R);
            Invalidate();
            Update();
        } else
            Invalidate();
    }
    // The text has moved under a resting mouse, so the text position beneath it is worked out
    // again.
    TPoint P;
    if (WindowExists() && GetCursorPos(&P)) {
        TPoint Q = ScreenToClient(P);
        tsGetMousePos(FMousePos, Q.X, Q.Y);
    }
    if (FTopLine != OldT) DoOnTopLineChanged(FTopLine);
}

void TTextScroller::tsSetHScrollRange() {
    if (!FHasHScroll || !WindowExists()) return;
    int Max = FLineCount > 0 ? FMaxHorzOffset : (ComponentState().Contains(csDesigning) ? 1 : 0);
    SetScrollRange(Handle(), SB_HORZ, 0, Max, true);
}

void TTextScroller::tsSetHScrollPos() {
    if (!FHasHScroll || !WindowExists()) return;
    SetScrollPos(Handle(), SB_HORZ, FHorzOffset, true);
}

// Scales long texts so that the scroll bar range stays below 16384. With FMaxTopLine = 100000 the
// scale is 100000 / 16384 + 1 = 7 and the range 14285; up to 16383 the scale is 1 and one step is
// one line.
void TTextScroller::tsCalcVScroll() {
    FMaxTopLine = std::max(FLineCount - FVisibleLines, 0);
    FVScrollScale = FMaxTopLine / 16384 + 1;
    FVScrollRange = FMaxTopLine / FVScrollScale;
}

void TTextScroller::tsSetVScrollRange() {
    tsCalcVScroll();
    if (!FHasVScroll || !WindowExists()) return;
    int Max = FVScrollRange;
    if (Max == 0 && ComponentState().Contains(csDesigning)) Max = 1;
    SetScrollRange(Handle(), SB_VERT, 0, Max, true);
}

void TTextScroller::tsSetVScrollPos() {
    if (!FHasVScroll || !WindowExists()) return;
    SetScrollPos(Handle(), SB_VERT, FTopLine / FVScrollScale, true);
}

void TTextScroller::WMVScroll(int Code, int Pos) {
    switch (Code) {
        case SB_LINEUP: tsScrollPrimVert(-1); break;
        case SB_LINEDOWN: tsScrollPrimVert(1); break;
        case SB_PAGEUP: tsScrollPrimVert(-FVisibleLines); break;
        case SB_PAGEDOWN: tsScrollPrimVert(FVisibleLines); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            int T;
            if (Pos <= 0)
                T = 0;
            else if (Pos >= FVScrollRange)
                T = FLineCount - 1 > FVisibleLines ? FMaxTopLine : 0;
            else
                T = Pos * FVScrollScale;
            SetTopLine(std::max(CheckLine(T), 0));
            break;
        }
        default: break;
    }
}

void TTextScroller::WMHScroll(int Code, int Pos) {
    switch (Code) {
        case SB_LINELEFT: tsScrollPrimHorz(-1); break;
        case SB_LINERIGHT: tsScrollPrimHorz(1); break;
        case SB_PAGELEFT: tsScrollPrimHorz(-10); break;
        case SB_PAGERIGHT: tsScrollPrimHorz(10); break;
        // Turns the absolute thumb position into the step that tsScrollPrimHorz expects.
        case SB_THUMBTRACK: tsScrollPrimHorz(Pos - FHorzOffset); break;
        case SB_THUMBPOSITION:
            // Sets the offset without going through tsScrollPrim, so the clamp, the scroll bar
            // update and the repaint are done here.
            FHorzOffset = std::clamp(Pos, 0, FMaxHorzOffset);
            tsSetHScrollPos();
            Invalidate();
            break;
        default: break;
    }
}

// --- mouse position ----------------------------------------------------------------------

void TTextScroller::tsGetMousePos(TtsTextPos& Pos, int X, int Y) const {
    // Pos is both input and output: at X exactly on the margin's edge the column keeps the
    // caller's value. A column of -1 stands for the left margin, and a line of -1 for the top
    // margin or an empty text, where FLineCount - 1 is -1.
    const int TextRight = FLeftMarginWidth + FVisibleCols * FCharWidth;
    if (X < FLeftMarginWidth)
        Pos.Col = -1;
    else if (X == FLeftMarginWidth) {
        // left as it was
    } else if (X <= TextRight)
        Pos.Col = (X - FLeftMarginWidth) / FCharWidth + FHorzOffset;
    else
        Pos.Col = FHorzOffset + FVisibleCols;
    if (Y < FTopMarginHeight)
        Pos.Line = -1;
    else if (Y <= FTopMarginHeight + FVisibleLines * FRowHeight)
        Pos.Line = std::min((Y - FTopMarginHeight) / FRowHeight + FTopLine, FLineCount - 1);
    else
        Pos.Line = std::min(FTopLine + FVisibleLines, FLineCount - 1);
    // Up to here the column is a display column. With tabs of 8 in "a", TAB, "b", display column 5
    // falls inside the TAB and gives index 1, while column 8 gives 2. The conversion also stops at
    // the end of the text, whereas without tab expansion the column may lie beyond it.
    if (FExpandTabs && Pos.Col >= 0 && Pos.Line >= 0) {
        int Len;
        Pos.Col = DisplayToIndex(GetLinePtr(Pos.Line, Len), Pos.Col, FTabSize);
    }
}
