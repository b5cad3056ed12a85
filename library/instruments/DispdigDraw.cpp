// TLogic: layout, timing diagram, text listing, cursors, read-outs, position
// bar and snapshots.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Dispdig.h"

// Traces go straight into the control's pixels when its canvas draws on an
// image without clipping; otherwise (and when this is false) through the
// canvas's line calls. Both give the same pixels.
bool LogicDirectTraces = true;

namespace {
// PosAtY and the one-row scrolls in the mouse code use a literal 13 for the same height, so the
// two must change together.
constexpr int RowHeight = 13;

// Under the default rounding mode ties go to the even number: 2.5 gives 2, 3.5 gives 4.
// StepDiagram works out its levels with an identical copy, and strips only join up with a full
// redraw while both round alike.
int RoundI(double V) { return int(std::nearbyint(V)); }

// The limit counts bytes, not characters.
std::string Cut20(const std::string& S) { return S.size() > 20 ? S.substr(0, 20) : S; }

// The test is on the signed value: 90 goes to ConvertTime, while a difference of -90 goes to
// FormatEinh.
std::string TimeText(double T) {
    if (T > 60) return ConvertTime(T, false);
    return FormatEinh(T, "Sec", true, true);
}

// Windows-1252 byte as UTF-8 text; control characters show as ".".
std::string CharOf(Byte B) {
    if (B < 32 || B == 127) return ".";
    return AnsiToUtf8(std::string(1, char(B)));
}
}  // namespace

// Maps the view linearly onto the display width. With a view of 100..200 on 500 pixels, position
// 150 lands 250 pixels right of FTrace.X, and the end position lands FDispWidth to the right. The
// lower limit of 1 prevents a division by zero when the view holds a single position. Positions
// outside the view give an x outside the area, so callers check the range themselves.
int TLogic::SampleX(int Pos) const {
    int span = std::max(1, FDispEndPos - FDispStartPos);
    return RoundI(double(Pos - FDispStartPos) * FDispWidth / span) + FTrace.X;
}

// y of the level of a set or clear bit in row Row of height R (control coordinates).
int TLogic::LevelY(int Row, double R, bool Set) const {
    // The grid line of a row lies a tenth of its height above its bottom edge, and both levels are
    // measured upwards from there. For row 0 with R = 20 and FTrace.Y = 0 the line is at 18, a set
    // bit at 4 and a clear bit at 16.
    int y = RoundI((Row + 1) * R) + FTrace.Y - RoundI(R / 10);
    return y - (Set ? RoundI(0.7 * R) : RoundI(0.1 * R));
}

// ---------------------------------------------------------------------------
// Paint
// ---------------------------------------------------------------------------
void TLogic::Paint() {
    TDisplay::Paint();
    Font()->SetPitch(fpFixed);
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // DispRefresh, the cursor code, the read-outs and the mouse handlers do no drawing until this
    // is set, because the rectangles they use come from this method. It has to be set before the
    // call of DispRefresh below.
    FLogicPainted = true;
    FTrace = TPoint(FDispRect.Left, FDispRect.Top);

    // DrawButtons runs only with a bottom strip, so rectangles left from an earlier layout are
    // emptied first.
    for (TRect& r : FButton) r = TRect();
    for (int k = 0; k < 3; ++k) FBoxUp[k] = FBoxLow[k] = TRect();
    FValueRect = FSizeBar = TRect();
    if (HasBottomStrip()) DrawButtons();

    FLeftRect.Top = FDispRect.Top;
    FLeftRect.Bottom = FDispRect.Bottom;
    FLeftRect.Right -= 6;
    // This is the index of the last full row, not the number of rows. A height of 130 gives 9,
    // meaning rows 0 to 9, which is why DrawListing counts up to and including FLines and a
    // listing's end position is start + FLines.
    FLines = std::max(0, FDispHeight / RowHeight - 1);
    DispRefresh();
}

// Lays the strip out from left to right, each group starting from the right edge of the one
// before. A strip height of 30 gives buttons 20 wide and, where two are stacked, 15 high. The
// rectangles stored here are also the hit areas that MouseDown tests.
void TLogic::DrawButtons() {
    TCanvas* c = Canvas();
    TRect R = FBottomRect;
    R.Top += 2;
    R.Left = FLeftRect.Left;
    R.Right = FDispRect.Left - 2;
    int h = R.Height();
    int u = 2 * h / 3;
    int q = h / 2;
    int mid = R.Top + h / 2;

    TRect& cr = FButton[lbChanRange];
    cr = TRect(R.Left, R.Top, R.Left + u, R.Bottom);
    // Starting one pixel inside the neighbour lets the two buttons share a frame line; only the
    // time group is set off, by a gap of 3.
    int col = cr.Right - 1;
    FButton[lbChanUp] = TRect(col, R.Top, col + u, R.Top + q);
    FButton[lbChanDown] = TRect(col, R.Top + q, col + u, R.Bottom);
    col = FButton[lbChanDown].Right + 3;
    FButton[lbTimeRange] = TRect(col, R.Top, col + u, R.Bottom);
    col = FButton[lbTimeRange].Right - 1;
    FButton[lbStepLeft] = TRect(col, R.Top, col + u, R.Top + q);
    FButton[lbPageLeft] = TRect(col, R.Top + q, col + u, R.Bottom);
    col = FButton[lbPageLeft].Right - 1;
    FButton[lbStepRight] = TRect(col, R.Top, col + u, R.Top + q);
    FButton[lbPageRight] = TRect(col, R.Top + q, col + u, R.Bottom);
    int B = FButton[lbPageRight].Right;

    // Raised buttons; their outer frame takes the brush TDisplay.Paint left.
    for (TRect& b : FButton) DrawButtonFirst(c, b);

    // The two range buttons are single buttons of full height that carry two arrows, so their face
    // is split at the same height as the stacked pairs.
    auto upper = [&](const TRect& b) { return TRect(b.Left, R.Top, b.Right, R.Top + q); };
    auto lower = [&](const TRect& b) { return TRect(b.Left, R.Top + q, b.Right, R.Bottom); };
    PfeilUp(c, upper(FButton[lbChanRange]), true);
    PfeilDown(c, lower(FButton[lbChanRange]), true);
    PfeilUp(c, FButton[lbChanUp], false);
    PfeilDown(c, FButton[lbChanDown], false);
    const TRect& tr = FButton[lbTimeRange];
    PfeilLeft(c, upper(tr), true);
    PfeilRight(c, lower(tr), true);
    {
        // Leaves a small box in the middle of the face: a button of 21 by 30 gives dx = 7 and dy =
        // 12, hence a box 7 wide and 6 high.
        int dx = tr.Width() / 3;
        int dy = tr.Height() * 4 / 10;
        TRect red(tr.Left + dx, tr.Top + dy, tr.Right - dx, tr.Bottom - dy);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(clWhite);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        c->Rectangle(red);
    }
    PfeilLeft(c, FButton[lbStepLeft], false);
    PfeilLeft(c, FButton[lbPageLeft], true);
    PfeilRight(c, FButton[lbStepRight], false);
    PfeilRight(c, FButton[lbPageRight], true);

    // Read-out boxes: pointer, marker, difference.
    int w = R.Width() + 2;
    // A fifth of the display width is the spacing of the right edges. For a display 500 wide the
    // three boxes end 100, 200 and 300 pixels right of the last button, and the value box and
    // position bar fill what remains up to the display's right edge.
    int f = RoundI((FDispRect.Right - FDispRect.Left) / 5.0);
    for (int k = 0; k < 3; ++k) {
        int end = B + (k + 1) * f;
        FBoxUp[k] = TRect(end - w, R.Top, end, mid);
        FBoxLow[k] = TRect(end - w, mid, end, R.Bottom);
        Frame3D(c, FBoxUp[k], clGray, clWhite, 1);
        Frame3D(c, FBoxLow[k], clGray, clWhite, 1);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FColDisplay);
        c->FillRect(FBoxUp[k]);
        c->FillRect(FBoxLow[k]);
    }
    TFont* font = c->Font();
    int size = FBoxUp[2].Height() * 6 / 10;
    // The lower limit keeps the size positive when the strip is very low.
    font->SetSize(std::max(1, size));
    font->SetStyle({fsBold});
    font->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    const char* letters[3] = {"P", "M", "D"};
    for (int k = 0; k < 3; ++k) c->TextOut(FBoxUp[k].Right + 4, R.Top + size, letters[k]);
    // The font object is shared by all later text on this canvas, so bold is taken off again.
    font->SetStyle({});
    c->Brush()->SetStyle(bsSolid);

    int left = FBoxUp[2].Right + 1 + 20;
    FValueRect = TRect(left, R.Top, FDispRect.Right, mid);
    Frame3D(c, FValueRect, clGray, clWhite, 1);
    c->Brush()->SetColor(FColDisplay);
    c->FillRect(FValueRect);
    FSizeBar = TRect(left, mid + 4, FDispRect.Right, R.Bottom - 2);
    Frame3D(c, FSizeBar, clGray, clWhite, 1);
    c->Brush()->SetColor(clSilver);
    c->FillRect(FSizeBar);
}

// ---------------------------------------------------------------------------
// DispRefresh
// ---------------------------------------------------------------------------
void TLogic::DispRefresh() {
    // Before the first Paint there are no rectangles to draw into; Paint calls this method again
    // once they are set.
    if (!FLogicPainted) return;
    // A full redraw places each sample by its exact position, so the pixel fraction StepDiagram
    // carries from step to step no longer applies.
    FStepRest = 0;
    int count = FBuf.Count();
    // A one-time request to choose a new view; it is cleared below so that later refreshes keep
    // wherever the user has scrolled.
    if (FRepos) {
        if (FModus == TextDisp) {
            // Centres the listing on the pointer, but stops at the last full page. With 1000
            // samples and FLines = 20, a pointer at 500 shows 490..510, and one at 995 shows
            // 979..999.
            FDispStartPos = std::clamp(FPointerPos - FLines / 2, 0, std::max(0, count - 1 - FLines));
            FDispEndPos = FDispStartPos + FLines;
        } else {
            FChanFirst = FZoomFirst;
            FChanLast = FZoomLast;
            FDispStartPos = FZoomStart;
            FDispEndPos = FZoomEnd;
        }
        FRepos = false;
    }
    // Comes before the channel count and row height are derived and before DrawDiagram sizes its
    // table from the range, so any change to the view belongs above this call.
    ClampView();
    UpdateTimes();
    ShowPos();
    DrawSize();

    int n = FChanLast - FChanFirst + 1;
    double r = double(FDispHeight) / n;
    if (FModus == Diagram) {
        if (DisplayTyp() != dispOnly) DrawLabels(r);
        DrawDiagram(r);
    } else {
        DrawListing();
    }

    // The redraw has just wiped the old cursor lines. With the previous x still stored, the cursor
    // code would XOR a line that is no longer there and so leave a stray one; -1 means there is
    // nothing to erase.
    FPointerX = -1;
    FMarkerX = -1;
    FMarkerShown = false;
    DrawPointer();
    DrawMarker();
    // Fired last, when the view, the read-outs and the cursors already agree.
    Fire(onRefresh, this);
}

void TLogic::DrawLabels(double R) {
    TCanvas* c = Canvas();
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(ColBgnd());
    c->FillRect(FLeftRect);
    TFont* f = c->Font();
    f->SetName("Arial");
    // The text follows the row height but stays between 1 and 10: R = 12 gives size 7, and R = 40
    // is held at 10.
    f->SetSize(std::min(10, std::max(1, RoundI(0.6 * R))));
    f->SetStyle({});
    f->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clBlack);
    int t = FLeftRect.Width() / 8;
    int n = FChanLast - FChanFirst + 1;
    for (int i = 0; i < n; ++i) {
        int ch = FChanFirst + i;
        // Same formula as the grid lines in DrawDiagram, so the tick continues the grid line of
        // its row into the label column.
        int y = RoundI((i + 1) * R) + FTrace.Y - RoundI(R / 10);
        c->MoveTo(FDispRect.Left, y);
        c->LineTo(FDispRect.Left - t, y);
        // Both a channel beyond the end of the name list and an empty entry fall back to the
        // numbered name.
        std::string name = ch < FChanNamen->Count() ? FChanNamen->Strings(ch) : std::string();
        if (name.empty()) name = "Chan " + IntToStr(ch);
        // Moves up from the grid line by the font height so that the name stands on its line.
        int ty = RoundI((i + 1) * R) + FTrace.Y - std::abs(f->Height()) - RoundI(R / 10);
        c->TextRect(FLeftRect, FLeftRect.Left, ty, name);
    }
    c->Brush()->SetStyle(bsSolid);
}

// The layers go from back to front: background, trigger bar, grid, traces. A later layer paints
// over the earlier ones, so the order decides what stays visible where they cross.
void TLogic::DrawDiagram(double R) {
    TCanvas* c = Canvas();
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColDisplay);
    c->FillRect(FDispRect);

    // The comparison is strict, so a trigger exactly on the first or last position shown gets no
    // bar. The bar is 4 pixels wide and is cut at the display's edges.
    if (FDispStartPos < FTriggerPos && FTriggerPos < FDispEndPos) {
        int tx = SampleX(FTriggerPos);
        TRect bar(std::max(tx - 2, FDispRect.Left), FDispRect.Top, std::min(tx + 2, FDispRect.Right),
                  FDispRect.Bottom);
        c->Brush()->SetColor(FColTrigger);
        c->FillRect(bar);
    }

    int n = FChanLast - FChanFirst + 1;
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetColor(FColGrid);
    c->Brush()->SetStyle(bsClear);
    for (int i = 0; i < n; ++i) {
        int y = RoundI((i + 1) * R) + FTrace.Y - RoundI(R / 10);
        c->MoveTo(FDispRect.Left, y);
        c->LineTo(FDispRect.Right, y);
    }
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(FColCurve);

    // x of every position shown, once for all channels.
    int start = FDispStartPos, end = FDispEndPos;
    // One entry more than there are sample intervals: the last one is the right end of the final
    // interval. The loops below therefore stop before end, and the sample at end itself is not
    // drawn.
    std::vector<int> xs(size_t(end - start + 1));
    for (int p = start; p <= end; ++p) xs[size_t(p - start)] = SampleX(p);

    // The trace of a channel is: for each sample s in start..end-1 a vertical
    // line at x(s) from the previous level to the level of s (end pixel left
    // out), then a horizontal line to x(s+1) (end pixel left out). Runs of equal
    // levels are merged and repeated edges in one pixel column dropped, which
    // leaves the same pixels.
    QImage* img = LogicDirectTraces ? c->Image() : nullptr;
    // Raw pixel writes know neither a clip region nor a shifted origin, so in both cases the
    // canvas calls must do the work.
    if (img && (c->Clipping() || c->Origin() != TPoint(0, 0))) img = nullptr;
    QRgb rgb = ColorToQRgb(FColCurve);
    if (img) c->Release();
    int iw = img ? img->width() : 0, ih = img ? img->height() : 0;
    auto vspan = [&](int x, int y0, int y1) {  // inclusive
        if (img) {
            if (x < 0 || x >= iw) return;
            // The limits keep the raw writes inside the image, something the canvas calls need no
            // help with.
            for (int y = std::max(0, y0); y <= std::min(ih - 1, y1); ++y)
                reinterpret_cast<QRgb*>(img->scanLine(y))[x] = rgb;
        } else {
            c->MoveTo(x, y0);
            // LineTo leaves out its end pixel, hence the + 1 to match the inclusive range of the
            // image branch.
            c->LineTo(x, y1 + 1);
        }
    };
    auto hspan = [&](int y, int x0, int x1) {  // x1 left out
        // Empty runs occur whenever several samples fall into one pixel column.
        if (x1 <= x0) return;
        if (img) {
            if (y < 0 || y >= ih) return;
            QRgb* line = reinterpret_cast<QRgb*>(img->scanLine(y));
            for (int x = std::max(0, x0); x < std::min(iw, x1); ++x) line[x] = rgb;
        } else {
            c->MoveTo(x0, y);
            c->LineTo(x1, y);
        }
    };

    for (int i = 0; i < n; ++i) {
        uint32_t bit = uint32_t(1) << (FChanFirst + i);
        int yHigh = LevelY(i, R, true), yLow = LevelY(i, R, false);
        // Starting with the level of the first sample means that no edge is drawn at the left
        // border.
        bool cur = (uint32_t(FBuf.Get(start)) & bit) != 0;
        int runY = cur ? yHigh : yLow, runX0 = xs[0], runX1 = xs[0];
        // Remembers the pixel column of the latest edge and which directions have been drawn
        // there. With 10000 samples on 500 pixels about 20 samples share a column, and drawing
        // each of their edges would only repeat the same pixels.
        int colX = -1;
        bool upDone = false, downDone = false;
        for (int s = start; s < end; ++s) {
            int x0 = xs[size_t(s - start)], x1 = xs[size_t(s - start + 1)];
            bool b = (uint32_t(FBuf.Get(s)) & bit) != 0;
            if (b != cur) {
                if (x0 != colX) {
                    colX = x0;
                    upDone = downDone = false;
                }
                int ya = cur ? yHigh : yLow, yb = b ? yHigh : yLow;
                bool up = yb < ya;
                // Rising and falling edges are tracked apart because they cover different pixels.
                // With yHigh = 4 and yLow = 16 a rising edge fills 5..16 and a falling one 4..15;
                // the pixel left out belongs to the horizontal run that follows.
                if (up ? !upDone : !downDone) {
                    if (up) {
                        vspan(x0, yb + 1, ya);
                        upDone = true;
                    } else {
                        vspan(x0, ya, yb - 1);
                        downDone = true;
                    }
                }
                // The finished run is drawn at its own level, so this has to happen before runY
                // and runX0 take over the new one.
                hspan(runY, runX0, runX1);
                cur = b;
                runY = yb;
                runX0 = runX1 = x0;
            }
            runX1 = x1;
        }
        // The last run has no level change to end it, so it is drawn here up to the x of the end
        // position.
        hspan(runY, runX0, runX1);
    }
}

void TLogic::DrawListing() {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColTextDisp);
    c->FillRect(FDispRect);
    TFont* f = c->Font();
    f->SetName("Courier New");
    f->SetSize(10);
    f->SetStyle({});
    f->SetColor(FColText);
    int count = FBuf.Count();
    for (int k = 0; k <= FLines; ++k) {
        int i = FDispStartPos + k;
        if (i >= count) break;  // no sample there
        int y = k * RowHeight + FTrace.Y;
        // The trigger sample gets a small triangle at the left edge, drawn before the text so that
        // the text stays on top.
        if (i == FTriggerPos) {
            c->Pen()->SetStyle(psClear);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(FColTrigger);
            c->Polygon({TPoint(FDispRect.Left, y), TPoint(FDispRect.Left, y + 14),
                        TPoint(FDispRect.Left + 9, y + 6)});
            c->Pen()->SetStyle(psSolid);
        }
        c->Brush()->SetStyle(bsClear);
        DrawRowText(i, y);
    }
    c->Brush()->SetStyle(bsSolid);
    f->SetName("Arial");
}

// The digits follow the sample width, and the unsigned cast shows a negative 32-bit value as its
// bit pattern. Index 26 with the 8-bit value 5 gives " 001A:  hex: 05".
std::string TLogic::RowPart1(int Index, Integer V) const {
    int digits = FBuf.LogSize() == Size8 ? 2 : FBuf.LogSize() == Size16 ? 4 : 8;
    return " " + IntToHex(Index, 4) + ": " + " hex: " + IntToHex(uint32_t(V), digits);
}

std::string TLogic::RowPart2(Integer V) const {
    std::string bits;
    switch (FBuf.LogSize()) {
        case Size8: bits = BinaryByte(Byte(V)); break;
        case Size16: bits = BinaryWord(Word(V)); break;
        case Size32: bits = BinaryLong(V); break;
    }
    std::string out = "  bin: ";
    for (size_t k = 0; k < bits.size(); ++k) {
        // Puts a space between groups of eight digits; testing k first keeps one from appearing
        // before the first digit.
        if (k && k % 8 == 0) out += ' ';
        out += bits[k];
    }
    return out;
}

std::string TLogic::RowChars(Integer V) const {
    int bytes = FBuf.LogSize() == Size8 ? 1 : FBuf.LogSize() == Size16 ? 2 : 4;
    std::string out = "  '";
    // Runs from the highest byte down so that the characters read in the same order as the hex
    // digits: the 16-bit value 0x4142 shows as 'AB'.
    for (int k = bytes - 1; k >= 0; --k) out += CharOf(Byte(uint32_t(V) >> (8 * k)));
    return out + "'";
}

// Draws text only. Font, colour and row background come from the caller, either DrawListing or
// DrawZeile, which is why both set a clear brush first.
void TLogic::DrawRowText(int Index, int Y) {
    TCanvas* c = Canvas();
    Integer v = FBuf.Get(Index);
    std::string p1 = RowPart1(Index, v), p2 = RowPart2(v);
    int w1 = c->TextWidth(p1), w2 = c->TextWidth(p2);
    // Clipped to the display area, so that a narrow display keeps its frame.
    TRect row(FDispRect.Left, Y, FDispRect.Right, std::min(Y + RowHeight, FDispRect.Bottom));
    c->TextRect(row, FDispRect.Left, Y, p1);
    c->TextRect(row, FDispRect.Left + w1, Y, p2);
    // The characters are left out altogether unless they fit with room to spare, measured as eight
    // blanks, instead of being cut off in the middle.
    if (w1 + w2 + c->TextWidth("        ") <= FDispWidth)
        c->TextRect(row, FDispRect.Left + w1 + w2, Y, RowChars(v));
}

// Repaints one listing row completely, background included. It reads the current cursor positions
// to pick the colour, so a caller moving a cursor must store the new position first and then
// repaint both the old row and the new one.
void TLogic::DrawZeile(Integer Line) {
    if (!FLogicPainted || Line < FDispStartPos || Line > FDispEndPos || Line >= FBuf.Count()) return;
    TCanvas* c = Canvas();
    TFont* f = c->Font();
    f->SetName("Courier New");
    f->SetSize(10);
    f->SetStyle({});
    f->SetColor(FColText);
    // When both cursors are on the same row the pointer's colour wins; a disabled cursor leaves no
    // colour.
    TColor bg = FColTextDisp;
    if (Line == FPointerPos && FPointerEnable)
        bg = FColPointer;
    else if (Line == FMarkerPos && FMarkerEnable)
        bg = FColMarker;
    int y = (Line - FDispStartPos) * RowHeight + FTrace.Y;
    TRect row(FDispRect.Left, y, FDispRect.Right, std::min(y + RowHeight, FDispRect.Bottom));
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(bg);
    c->FillRect(row);
    c->Brush()->SetStyle(bsClear);
    DrawRowText(Line, y);
    if (Line == FTriggerPos) {
        c->Pen()->SetStyle(psClear);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FColTrigger);
        c->Polygon({TPoint(FDispRect.Left, y), TPoint(FDispRect.Left, y + 14),
                    TPoint(FDispRect.Left + 9, y + 6)});
        c->Pen()->SetStyle(psSolid);
    }
    c->Brush()->SetStyle(bsSolid);
    f->SetName("Arial");
}

// ---------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------
void TLogic::XorLine(int X, TColor Color) {
    // Drawing the same line a second time restores the pixels, so this both shows and removes a
    // cursor. That works only with the same x and colour and with the pixels beneath unchanged,
    // which is why the x of each cursor line is kept. Copy mode and width 1 are put back for the
    // drawing that follows.
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(2);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(Color);
    c->MoveTo(X, FDispRect.Top);
    c->LineTo(X, FDispRect.Bottom - 2);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);
}

void TLogic::DrawPointer() {
    // The pointer is held inside the view, so scrolling drags it along. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    FPointerPos = std::clamp(FPointerPos, FDispStartPos, std::max(FDispStartPos, FDispEndPos));
    // A listing's end is start + FLines and can lie beyond the last sample: with 5 samples and
    // FLines = 20 the view ends at 20, but the pointer must stop at 4.
    FPointerPos = std::clamp(FPointerPos, 0, FBuf.Count() - 1);
    FPointerTime = FPointerPos * FTimeBase;
    if (!FLogicPainted) return;
    ShowPos();
    if (!FPointerEnable) return;
    if (FModus == Diagram) {
        int x = SampleX(FPointerPos) + 1;
        // If the pointer stays in the same pixel column nothing may be drawn, as a second XOR
        // would make the line vanish.
        if (x != FPointerX) {
            if (FPointerX >= 0) XorLine(FPointerX, FColPointer);
            XorLine(x, FColPointer);
            FPointerX = x;
        }
    } else {
        // In the listing FPointerX holds a sample position, not a pixel x. The old row is
        // repainted first to lose its cursor colour.
        int old = FPointerX;
        FPointerX = FPointerPos;
        if (old >= 0 && old != FPointerPos) DrawZeile(old);
        DrawZeile(FPointerPos);
    }
}

void TLogic::DrawMarker() {
    // Unlike the pointer, the marker is limited only by the buffer and may lie outside the view.
    // FMarkerShown records whether its line is on screen, so that it is erased only if it was
    // drawn.
    FMarkerPos = std::clamp(FMarkerPos, 0, FBuf.Count() - 1);
    FMarkerTime = FMarkerPos * FTimeBase;
    if (!FLogicPainted) return;
    ShowPos();
    if (!FMarkerEnable) return;
    if (FModus == Diagram) {
        int x = SampleX(FMarkerPos) + 1;
        if (x != FMarkerX) {
            if (FMarkerX >= 0 && FMarkerShown) {
                XorLine(FMarkerX, FColMarker);
                FMarkerShown = false;
            }
            if (MarkerInView()) {
                XorLine(x, FColMarker);
                FMarkerShown = true;
            }
            FMarkerX = x;
        }
    } else {
        int old = FMarkerX;
        FMarkerX = FMarkerPos;
        if (old >= 0 && old != FMarkerPos) DrawZeile(old);
        DrawZeile(FMarkerPos);
    }
}

// In the diagram a call flips the line whether or not Value differs from the current state.
// StepDiagram depends on this: it passes the present value to take the line off the screen.
void TLogic::SetPointerEnable(Boolean Value) {
    FPointerEnable = Value;
    if (!FLogicPainted) return;
    if (FModus == Diagram) {
        if (FPointerX >= 0) XorLine(FPointerX, FColPointer);
    } else {
        DrawZeile(FPointerPos);
    }
    ShowPos();
}

void TLogic::SetMarkerEnable(Boolean Value) {
    FMarkerEnable = Value;
    if (!FLogicPainted) return;
    if (FModus == Diagram) {
        // Flips the line as for the pointer, but only with the marker in view, and FMarkerShown
        // follows so that DrawMarker knows what to erase.
        if (FMarkerX >= 0 && MarkerInView()) {
            XorLine(FMarkerX, FColMarker);
            FMarkerShown = !FMarkerShown;
        }
    } else {
        DrawZeile(FMarkerPos);
    }
    ShowPos();
}

// ---------------------------------------------------------------------------
// Read-outs and position bar
// ---------------------------------------------------------------------------
void TLogic::ShowPos() {
    // Comes before the test below, so the times are brought up to date even when there are no
    // read-outs to draw.
    UpdateTimes();
    if (!FLogicPainted || !HasBottomStrip()) return;
    TCanvas* c = Canvas();
    TFont* f = c->Font();
    f->SetName("Arial");
    f->SetSize(std::max(1, RoundI(0.5 * FBoxUp[0].Height())));
    f->SetStyle({});
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColDisplay);
    auto put = [&](const TRect& R, const std::string& Text, TColor Color) {
        std::string s = Cut20(Text);
        f->SetColor(Color);
        // Right-aligned, so the digits stay put while the length of the number changes.
        c->TextRect(R, R.Right - c->TextWidth(s), R.Top, s);
    };
    put(FBoxUp[0], IntToStr(FPointerPos) + "cyc", FColPointer);
    put(FBoxLow[0], TimeText(FPointerTime), FColPointer);
    put(FBoxUp[1], IntToStr(FMarkerPos) + "cyc", FColMarker);
    put(FBoxLow[1], TimeText(FMarkerTime), FColMarker);
    // The difference is signed: pointer 10 and marker 25 show as "-15cyc".
    put(FBoxUp[2], IntToStr(FPointerPos - FMarkerPos) + "cyc", FColCurve);
    put(FBoxLow[2], TimeText(FPointerTime - FMarkerTime), FColCurve);

    Integer v = FBuf.Get(FPointerPos);
    std::string hex;
    switch (FBuf.LogSize()) {
        case Size8: hex = IntToHex(uint32_t(v), 2); break;
        case Size16: hex = IntToHex(uint32_t(v), 4); break;
        case Size32: {
            // Eight digits are split into two groups of four, so 0x12345678 reads "1234 5678 hex".
            std::string h = IntToHex(uint32_t(v), 8);
            hex = h.substr(0, 4) + " " + h.substr(4);
            break;
        }
    }
    hex += " hex";
    f->SetColor(FColPointer);
    TRect R = FValueRect;
    c->TextRect(R, R.Right - 1 - c->TextWidth(hex), R.Top, hex);
}

void TLogic::DrawSize() {
    if (!FLogicPainted || !HasBottomStrip()) return;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clSilver);
    c->FillRect(FSizeBar);
    int count = std::max(1, FBuf.Count());
    int w = FSizeBar.Width();
    // The product is formed in 64 bits because width times position can exceed an int: 300 *
    // 10000000 already does. For a bar 200 wide and 1000 samples, a view of 250..500 is drawn from
    // 50 to 100.
    int a = int(int64_t(w) * FDispStartPos / count);
    int b = int(int64_t(w) * FDispEndPos / count);
    // A view too narrow for one pixel of the bar is widened to the left so that it still shows.
    if (a == b) a -= 1;
    a = std::clamp(a, 0, w);
    b = std::clamp(b, 0, w);
    c->Brush()->SetColor(clRed);
    c->FillRect(TRect(FSizeBar.Left + a, FSizeBar.Top, FSizeBar.Left + b, FSizeBar.Bottom));
}

// ---------------------------------------------------------------------------
// Snapshots
// ---------------------------------------------------------------------------
void TLogic::FreeSnapshot() {
    TBitmap* b = FSnapshot;
    // Cleared before the delete, so that the member does not point at a dead bitmap even if the
    // destructor throws.
    FSnapshot = nullptr;
    try {
        delete b;
    } catch (...) {
    }
}

// The control keeps ownership of the bitmap it returns. PrintDisp and PrintAll share one
// FSnapshot, so a call of either of them, or of their setters, destroys the picture handed out
// before; a caller who needs it longer must copy it.
TBitmap* TLogic::PrintDisp() {
    if (SurfaceDirty()) PaintSurface();  // the picture of what the display holds now
    FreeSnapshot();
    FSnapshot = new TBitmap();
    FSnapshot->SetSize(FDispRect.Width(), FDispRect.Height());
    FSnapshot->Canvas()->CopyRect(TRect(0, 0, FDispRect.Width(), FDispRect.Height()), Canvas(), FDispRect);
    return FSnapshot;
}

TBitmap* TLogic::PrintAll() {
    // Copying takes whatever pixels the canvas holds, so a pending repaint has to be done first.
    if (SurfaceDirty()) PaintSurface();
    FreeSnapshot();
    FSnapshot = new TBitmap();
    FSnapshot->SetSize(Width(), Height());
    FSnapshot->Canvas()->CopyRect(TRect(0, 0, Width(), Height()), Canvas(), TRect(0, 0, Width(), Height()));
    return FSnapshot;
}

// The bitmap passed in is ignored; assigning either property merely releases the current snapshot.
void TLogic::SetPrintDisp(TBitmap*) { FreeSnapshot(); }
void TLogic::SetPrintAll(TBitmap*) { FreeSnapshot(); }
