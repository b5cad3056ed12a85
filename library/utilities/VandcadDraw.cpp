// Vandcad: the drawing operations in world coordinates, the pixel primitives
// under them and the stroke-text methods.
#include "Vandcad.h"

#include <algorithm>
#include <cmath>

#include "SysUtils.h"
#include "Windows.h"

namespace {

// Pixel coordinates handed to the canvas stay within +-2^24: a line reaching
// further is cut at that box (its visible part on the sheet is unchanged).
constexpr Double PixLimit = 16777216.0;

// Adds in 64 bits and stops at the Integer limits: 2147483000 + 1000 gives 2147483647 instead of
// wrapping to a negative pixel.
Integer Add(Integer A, Integer B) {
    const Int64 v = Int64(A) + B;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : Integer(v);
}

// Limits one coordinate on its own. That would change the slope of a line, so lines go through
// CutToBox instead.
Integer Box(Integer V) { return Integer(std::clamp<Double>(V, -PixLimit, PixLimit)); }

// Cuts the segment to the box; false when nothing of it is inside.
bool CutToBox(Double& X1, Double& Y1, Double& X2, Double& Y2) {
    // t0..t1 is the part of the segment still inside, as fractions of its length; each of the four
    // box edges can only shrink it. From (0,0) to (33554432,0) the right edge gives 16777216 /
    // 33554432 = 0.5, so the line ends at X 16777216.
    Double t0 = 0, t1 = 1;
    const Double dx = X2 - X1, dy = Y2 - Y1;
    const Double p[4] = {-dx, dx, -dy, dy};
    const Double q[4] = {X1 + PixLimit, PixLimit - X1, Y1 + PixLimit, PixLimit - Y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge (or is a single point): there is nothing to
        // divide by, and it is either wholly outside the edge or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const Double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    // The start is copied first because X1 and Y1 are overwritten before the new end is worked out
    // from them.
    const Double ox = X1, oy = Y1;
    X1 = ox + t0 * dx;
    Y1 = oy + t0 * dy;
    X2 = ox + t1 * dx;
    Y2 = oy + t1 * dy;
    return true;
}

}  // namespace

// Clipping nests: the replay clips once round all its records.
void TDrawWin::ClipOn() {
    if (FClipDepth++ == 0) Canvas()->SetClipRect(FSheet);
}
void TDrawWin::ClipOff() {
    // The depth test lets a surplus ClipOff pass without driving the counter negative, which would
    // keep the next ClipOn from setting the clip.
    if (FClipDepth > 0 && --FClipDepth == 0) Canvas()->NoClip();
}

// ---- pixel primitives ----

void TDrawWin::DrawLineP(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    Double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    if (CutToBox(x1, y1, x2, y2)) {
        ClipOn();
        Canvas()->MoveTo(Integer(std::lround(x1)), Integer(std::lround(y1)));
        Canvas()->LineTo(Integer(std::lround(x2)), Integer(std::lround(y2)));
        ClipOff();
    }
    // The device point takes the uncut end, even when nothing was drawn, so that a following
    // DrawLineToP starts at the true position and keeps its slope.
    Cur().DevX = X2;
    Cur().DevY = Y2;
}

void TDrawWin::DrawLineToP(Integer X, Integer Y) { DrawLineP(Cur().DevX, Cur().DevY, X, Y); }

void TDrawWin::MoveToP(Integer X, Integer Y) {
    Cur().DevX = X;
    Cur().DevY = Y;
    Canvas()->MoveTo(Box(X), Box(Y));
}

void TDrawWin::DrawLineToRelP(Integer DX, Integer DY) {
    DrawLineP(Cur().DevX, Cur().DevY, Add(Cur().DevX, DX), Add(Cur().DevY, DY));
}

// Moves the device point alone; the canvas position may lag behind, since DrawLineP sets it anew
// for each line it draws.
void TDrawWin::MoveToRelP(Integer DX, Integer DY) {
    Cur().DevX = Add(Cur().DevX, DX);
    Cur().DevY = Add(Cur().DevY, DY);
}

void TDrawWin::DrawRectP(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    ClipOn();
    Canvas()->Rectangle(Box(X1), Box(Y1), Box(X2), Box(Y2));
    ClipOff();
}

void TDrawWin::FillRectP(TPenMode Mode, Integer X1, Integer Y1, Integer X2, Integer Y2) {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Cur().FillColor);
    c->Brush()->SetStyle(Cur().FillStyle);  // the colour alone may make a clear brush solid
    // The pen takes the fill colour too, so the border drawn by Rectangle matches the inside.
    c->Pen()->SetColor(Cur().FillColor);
    c->Pen()->SetMode(Mode);
    DrawRectP(X1, Y1, X2, Y2);
    // Colour, style and mode were changed on the canvas all drawing shares, so the view's own
    // attributes are set up again.
    ViewSetup();
}

void TDrawWin::DrawEllipseP(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    ClipOn();
    Canvas()->Ellipse(Box(X1), Box(Y1), Box(X2), Box(Y2));
    ClipOff();
}

void TDrawWin::DrawCircleP(Integer X, Integer Y, Integer R) {
    DrawEllipseP(Add(X, -R), Add(Y, -R), Add(X, R), Add(Y, R));
}

void TDrawWin::DrawArcP(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
                        Integer Y4, Boolean Pie) {
    // Corners may come in either order: DrawCircleArcP passes the lower edge as Y1, which is put
    // right here.
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    // The canvas walks arcs and radials pixel by pen-square: boxes and pens
    // from damaged data are kept to sizes it can walk in reasonable time.
    constexpr Double ArcLimit = 1048576.0;
    constexpr int ArcPenLimit = 256;
    auto box = [&](Integer V) { return Integer(std::clamp<Double>(V, -ArcLimit, ArcLimit)); };
    TCanvas* c = Canvas();
    // The pen width is cut for this call only; both branches below put the kept width back.
    const int keepWidth = c->Pen()->Width();
    if (keepWidth > ArcPenLimit) c->Pen()->SetWidth(ArcPenLimit);
    ClipOn();
    if (Pie) {
        // A pie is filled whatever the view's fill style, so this branch needs ViewSetup
        // afterwards; the plain arc leaves the brush alone.
        c->Brush()->SetStyle(bsSolid);
        c->Pie(box(X1), box(Y1), box(X2), box(Y2), box(X3), box(Y3), box(X4), box(Y4));
        ClipOff();
        c->Pen()->SetWidth(keepWidth);
        ViewSetup();
    } else {
        c->Arc(box(X1), box(Y1), box(X2), box(Y2), box(X3), box(Y3), box(X4), box(Y4));
        ClipOff();
        c->Pen()->SetWidth(keepWidth);
    }
}

void TDrawWin::DrawCircleArcP(Integer X, Integer Y, Integer R, Double A1, Double A2, Boolean Pie) {
    const Double r = R;
    // The two radial points lie on the circle at A1 and A2. The sine is subtracted because device
    // Y grows downwards.
    DrawArcP(Add(X, -R), Add(Y, R), Add(X, R), Add(Y, -R), Add(X, Round(r * CosA(A1))), Add(Y, -Round(r * SinA(A1))),
             Add(X, Round(r * CosA(A2))), Add(Y, -Round(r * SinA(A2))), Pie);
}

// A point beyond the box lies on no surface: nothing to read, fill or set.
static bool InBox(Integer X, Integer Y) { return std::fabs(Double(X)) < PixLimit && std::fabs(Double(Y)) < PixLimit; }

void TDrawWin::AreaFillP(Integer X, Integer Y) {
    if (!InBox(X, Y)) return;
    TCanvas* c = Canvas();
    // The fill spreads over the connected area that has the colour found at the start point, so
    // that colour must be read before filling.
    const TColor col = c->Pixels(X, Y);
    ClipOn();
    c->FloodFill(X, Y, col, fsSurface);
    ClipOff();
}

void TDrawWin::SetPixelP(Integer X, Integer Y, TColor Color) {
    if (InBox(X, Y)) Canvas()->SetPixels(X, Y, Color);
}

void TDrawWin::MoveMouseP(Integer X, Integer Y) {
    if (CanFocus()) SetFocus();
    // SetCursorPos expects screen coordinates, while the pixel position is relative to this
    // control.
    const TPoint p = ClientToScreen(TPoint{Box(X), Box(Y)});
    SetCursorPos(p.X, p.Y);
}

// ---- world-coordinate commands ----

void TDrawWin::MoveMouse(Double X, Double Y) {
    Integer px, py;
    ScalePoint(X, Y, px, py);
    MoveMouseP(px, py);
    // The operations below share this order: draw, write the code, set the operands, then Record.
    // The operands are the world coordinates as given, not the pixels, so a replay can map them
    // through a changed window.
    Fill(dcmd_MoveMouse);
    if (FCurRec) {
        FCurRec->SetOp(1, X);
        FCurRec->SetOp(2, Y);
    }
    Record();
}

void TDrawWin::Dot(Double X, Double Y, TColor Color) {
    Integer px, py;
    ScalePoint(X, Y, px, py);
    SetPixelP(px, py, Color);
    Fill(dcmd_Dot);
    if (FCurRec) {
        FCurRec->SetOp(1, X);
        FCurRec->SetOp(2, Y);
        FCurRec->SetOp(3, Color);
    }
    Record();
}

void TDrawWin::AreaFill(Double X, Double Y) {
    Integer px, py;
    ScalePoint(X, Y, px, py);
    AreaFillP(px, py);
    Fill(dcmd_AreaFill);
    if (FCurRec) {
        FCurRec->SetOp(1, X);
        FCurRec->SetOp(2, Y);
    }
    Record();
}

namespace {
void Ops(TDrawRec* R, std::initializer_list<Double> V) {
    // Operands are numbered from 1 in list order. A record has room for six; a longer list would
    // write past its end.
    if (!R) return;
    int n = 1;
    for (Double d : V) R->SetOp(n++, d);
}
}  // namespace

void TDrawWin::DrawLine(Double X1, Double Y1, Double X2, Double Y2) {
    Integer a, b, c, d;
    ScalePoint(X1, Y1, a, b);
    ScalePoint(X2, Y2, c, d);
    DrawLineP(a, b, c, d);
    Fill(dcmd_DrawLine);
    Ops(FCurRec, {X1, Y1, X2, Y2});
    Record();
}

void TDrawWin::DrawLineTo(Double X, Double Y) {
    Integer a, b;
    ScalePoint(X, Y, a, b);
    DrawLineToP(a, b);
    Fill(dcmd_DrawLineTo);
    // Only the end point is recorded. The start is the view's device point, so on replay the
    // result depends on the records before this one.
    Ops(FCurRec, {X, Y});
    Record();
}

void TDrawWin::MoveTo(Double X, Double Y) {
    Integer a, b;
    ScalePoint(X, Y, a, b);
    MoveToP(a, b);
    Fill(dcmd_MoveTo);
    Ops(FCurRec, {X, Y});
    Record();
}

void TDrawWin::PaintRect(TPenMode Mode, Double X1, Double Y1, Double X2, Double Y2) {
    Integer a, b, c, d;
    ScalePoint(X1, Y1, a, b);
    ScalePoint(X2, Y2, c, d);
    FillRectP(Mode, a, b, c, d);
    Fill(dcmd_PaintRect);
    // The mode comes first, so the corners sit in operands 2 to 5, not 1 to 4 as for DrawRect.
    Ops(FCurRec, {Double(Mode), X1, Y1, X2, Y2});
    Record();
}

void TDrawWin::DrawRect(Double X1, Double Y1, Double X2, Double Y2) {
    Integer a, b, c, d;
    ScalePoint(X1, Y1, a, b);
    ScalePoint(X2, Y2, c, d);
    DrawRectP(a, b, c, d);
    Fill(dcmd_DrawRect);
    Ops(FCurRec, {X1, Y1, X2, Y2});
    Record();
}

void TDrawWin::DrawEllipse(Double X1, Double Y1, Double X2, Double Y2) {
    Integer a, b, c, d;
    ScalePoint(X1, Y1, a, b);
    ScalePoint(X2, Y2, c, d);
    DrawEllipseP(a, b, c, d);
    Fill(dcmd_DrawEllipse);
    Ops(FCurRec, {X1, Y1, X2, Y2});
    Record();
}

namespace {
// Pixel radius: the horizontal distance between the world x positions |R| and 2|R|.
Integer PixRadius(const TDrawWin& W, Double R) {
    // Taking the difference of two mapped positions cancels the offset of the view: at 10 pixels
    // per unit and offset 50, R = 3 maps to 80 and 110, giving 30. Just the horizontal scale
    // counts, so a circle stays round.
    Integer a, b, c, d;
    W.ScalePoint(std::fabs(R), 0, a, b);
    W.ScalePoint(2 * std::fabs(R), 0, c, d);
    const Int64 r = Int64(c) - a;
    return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : Integer(r);
}
}  // namespace

void TDrawWin::DrawCircle(Double X, Double Y, Double R) {
    Integer px, py;
    ScalePoint(X, Y, px, py);
    DrawCircleP(px, py, PixRadius(*this, R));
    Fill(dcmd_DrawCircle);
    // The radius is stored without its sign, as it was drawn.
    Ops(FCurRec, {X, Y, std::fabs(R)});
    Record();
}

void TDrawWin::DrawCircleArc(Double X, Double Y, Double R, Double StartAngle, Double EndAngle, Boolean Pie) {
    Integer px, py;
    ScalePoint(X, Y, px, py);
    DrawCircleArcP(px, py, PixRadius(*this, R), StartAngle, EndAngle, Pie);
    Fill(dcmd_DrawCircleArc);
    Ops(FCurRec, {X, Y, std::fabs(R), StartAngle, EndAngle, Pie ? 1.0 : 0.0});
    Record();
}

void TDrawWin::DrawOutline(Double X, Double Y, const TStrokePoint* Points, size_t Count) {
    // Pen -1 ends the outline early, and Pen 0 lifts the pen after its point: pens 1, 0, 1, -1
    // give move, line, move, stop. MoveTo and DrawLineTo also write the current record, so callers
    // switch FStoreAll off first and fill in their own code and operands afterwards.
    for (size_t i = 0; i < Count && Points[i].Pen != -1; ++i) {
        if (i == 0 || Points[i - 1].Pen == 0)
            MoveTo(X + Points[i].X, Y + Points[i].Y);
        else
            DrawLineTo(X + Points[i].X, Y + Points[i].Y);
    }
}

void TDrawWin::DrawText(Double X, Double Y, const AnsiString& S) {
    ScaleRec& v = Cur();
    // The strokes move the device point; it is put back at the end so that text does not disturb a
    // following DrawLineTo.
    const Integer keepX = v.DevX, keepY = v.DevY;
    TextSetup();
    FLastText = S.substr(0, DrawTextMax);
    FStrokeSet->GetStrokeStr(FLastText, v.TextRot, v.TextSizeX, v.TextSizeY, v.TextHor, v.TextVert, v.TextMirr,
                             v.TextItal);
    // Without this each stroke would be appended to the list as a record of its own.
    const Boolean store = FStoreAll;
    FStoreAll = false;
    // StrOutline is indexed from 1, one outline per character.
    for (size_t k = 1; k <= FLastText.size(); ++k) DrawOutline(X, Y, (*FStrokeSet->StrOutline)[k].data(), 24);
    ViewSetup();
    FStoreAll = store;
    // one character step from the anchor, whatever the length of the text
    rxyCoord step;
    // With rotation 0, TextSizeX 32 and X = 100, TextX becomes 132 for one character or ten, and
    // 68 when mirrored.
    RotatePntF(v.TextRot, rxyCoord{}, rxyCoord{v.TextSizeX * (v.TextMirr ? -1.0 : 1.0), 0.0}, step);
    Cur().TextX = X + step.x;
    Cur().TextY = Y + step.y;
    Cur().DevX = keepX;
    Cur().DevY = keepY;
    Fill(dcmd_DrawText);
    if (FCurRec) {
        FCurRec->SetOp(1, X);
        // The strokes left their operands in this record. Clearing from byte 16 and then writing Y
        // to bytes 12-15 removes the old operand 2, which spans both ranges.
        for (size_t i = 16; i < size_t(DrawRecSize); ++i) FCurRec->Bytes[i] = 0;
        FCurRec->SetTextY(Y);
    }
    Record();
}

void TDrawWin::DrawCharAbs(Double X, Double Y, Byte Ch) {
    ScaleRec& v = Cur();
    const Integer keepX = v.DevX, keepY = v.DevY;
    TextSetup();
    FStrokeSet->GetStrokeChar(Ch, v.TextRot, v.TextSizeX, v.TextSizeY, v.TextHor, v.TextVert, v.TextMirr,
                              v.TextItal);
    const Boolean store = FStoreAll;
    FStoreAll = false;
    DrawOutline(X, Y, FStrokeSet->CharOutline.data(), 24);
    ViewSetup();
    FStoreAll = store;
    // The next DrawCharRel continues here; the step is the advance GetStrokeChar worked out for
    // this character.
    Cur().TextX = X + FStrokeSet->CharAdvance.x;
    Cur().TextY = Y + FStrokeSet->CharAdvance.y;
    Cur().DevX = keepX;
    Cur().DevY = keepY;
    Fill(dcmd_DrawCharAbs);
    Ops(FCurRec, {X, Y, Double(Ch)});
    Record();
}

void TDrawWin::DrawCharRel(Byte Ch) {
    // The text position is read first, because DrawCharAbs moves it on to the next character.
    const Double px = Cur().TextX, py = Cur().TextY;
    const Boolean store = FStoreAll;
    // DrawCharAbs must not store its own record here; its code and operands are overwritten below.
    FStoreAll = false;
    DrawCharAbs(px, py, Ch);
    FStoreAll = store;
    Fill(dcmd_DrawCharRel);
    // The character comes first and the position used follows, the reverse of DrawCharAbs, where
    // the character is operand 3.
    Ops(FCurRec, {Double(Ch), px, py});
    Record();
}
