// Vandcad: printing. The command list is replayed onto the printer canvas;
// world points are mapped to the page directly (the page lies turned by 180
// degrees against the screen), the attributes of the views still apply.
#include "Vandcad.h"

#include <algorithm>
#include <cmath>

#include "Forms.h"
#include "Printers.h"
#include "SysUtils.h"
#include "Windows.h"

namespace {

// Replays the command list onto the printer. PrintAll opens the job, sets FPrCanvas and hands the
// records one by one to PrintCmd, which sends attribute and view commands to DrawCmd and the rest
// to the Pr methods. These map world points through prScalePoint and take pen, brush and text
// settings from the current view. FPrCanvas is set only while a job is being filled, and the
// drawing methods skip their canvas output when it is null.
constexpr Double PrLimit = 16777216.0;  // page pixels handed to the canvas stay within +-2^24
constexpr Integer PrMaxPen = 32767;
constexpr Double PrArcLimit = 1048576.0;
constexpr int PrArcPenLimit = 256;

// A page coordinate: rounded, NaN to 0, kept within the box.
Integer PageCoord(Double V) {
    // NaN would pass through std::clamp unchanged, and std::lround has no defined result for it.
    if (!(V == V)) return 0;
    return Integer(std::lround(std::clamp(V, -PrLimit, PrLimit)));
}

Integer ArcBox(Integer V) { return Integer(std::clamp<Double>(V, -PrArcLimit, PrArcLimit)); }

template <class E>
bool PrEnumOp(Double V, int Last, E& Out) {
    const Double t = std::trunc(V);
    // Written as a negated range test so that NaN fails too. Fractions are cut first: 2.9 selects
    // 2.
    if (!(t >= 0 && t <= Last)) return false;
    Out = E(int(t));
    return true;
}

}  // namespace

// Maps by sheet or print size, not by the window of the view. X runs from the right edge to the
// left, Y from the top down: with FPW 3000 and a width of 300, X = 100 gives 3000 - 1000 = 2000. A
// zero page size yields the edge where the axis starts.
void TDrawWin::prScalePoint(Double X, Double Y, Integer& PX, Integer& PY) const {
    const Double w = FFullPage ? FSheetW : FPrintW;
    const Double h = FFullPage ? FSheetH : FPrintH;
    const Double px = w != 0 ? FPW - std::round(Double(FPW) * X / w) : FPW;
    const Double py = h != 0 ? std::round(Double(FPH) * Y / h) : 0;
    PX = PageCoord(px);
    PY = PageCoord(py);
}

// Measures the pen as the distance between the images of W and 0 along X. Since X runs leftwards
// the difference is negative for a positive W, hence the absolute value: on a 3000 pixel page 300
// wide, W = 0.5 gives |2995 - 3000| = 5. The result is at least 1.
Integer TDrawWin::PrCalcPen(Double W) const {
    if (W == 0) return 1;
    Integer x1, y1, x0, y0;
    prScalePoint(W, 0, x1, y1);
    prScalePoint(0, 0, x0, y0);
    const Int64 d = std::llabs(Int64(x1) - x0);
    return d < 1 ? 1 : d > INT32_MAX ? INT32_MAX : Integer(d);
}

void TDrawWin::PrViewSetup() {
    if (!FPrCanvas) return;
    const ScaleRec& v = Cur();
    TCanvas* c = FPrCanvas;
    c->Pen()->SetMode(v.LineMode);
    c->Brush()->SetColor(v.FillColor);
    c->Brush()->SetStyle(v.FillStyle);
    c->Pen()->SetStyle(v.LineStyle);
    c->Pen()->SetColor(v.LineColor);
    // Windows pens draw dashes and dots only at width 1, so the world width counts for solid lines
    // alone.
    c->Pen()->SetWidth(v.LineStyle == psSolid ? std::min(PrCalcPen(v.LinePen), PrMaxPen) : 1);
}

void TDrawWin::PrTextSetup() {
    if (!FPrCanvas) return;
    const ScaleRec& v = Cur();
    TCanvas* c = FPrCanvas;
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(std::min(PrCalcPen(v.TextPen), PrMaxPen));
    c->Pen()->SetColor(v.TextColor);
    c->Pen()->SetMode(v.TextMode);
}

void TDrawWin::PrMoveTo(Double X, Double Y) {
    Integer px, py;
    prScalePoint(X, Y, px, py);
    // While printing, DevX and DevY hold page pixels. They are kept up to date even without a
    // canvas because PrDrawLineTo starts from them.
    Cur().DevX = px;
    Cur().DevY = py;
    if (FPrCanvas) FPrCanvas->MoveTo(px, py);
}

void TDrawWin::PrDrawLine(Double X1, Double Y1, Double X2, Double Y2) {
    Integer a, b, c, d;
    prScalePoint(X1, Y1, a, b);
    prScalePoint(X2, Y2, c, d);
    if (FPrCanvas) {
        FPrCanvas->MoveTo(a, b);
        FPrCanvas->LineTo(c, d);
    }
    Cur().DevX = c;
    Cur().DevY = d;
}

void TDrawWin::PrDrawLineTo(Double X, Double Y) {
    Integer c, d;
    prScalePoint(X, Y, c, d);
    if (FPrCanvas) {
        // The start comes from the view, not from the canvas pen, which other views and text
        // strokes may have moved in the meantime.
        FPrCanvas->MoveTo(Cur().DevX, Cur().DevY);
        FPrCanvas->LineTo(c, d);
    }
    Cur().DevX = c;
    Cur().DevY = d;
}

void TDrawWin::PrDot(Double X, Double Y, TColor Color) {
    Integer px, py;
    prScalePoint(X, Y, px, py);
    if (FPrCanvas) FPrCanvas->SetPixels(px, py, Color);
}

void TDrawWin::PrAreaFill(Double X, Double Y) {
    PrViewSetup();
    Integer px, py;
    prScalePoint(X, Y, px, py);
    // With fsSurface the fill spreads over the connected area that has the colour found at the
    // start point, so that pixel is read first.
    if (FPrCanvas) FPrCanvas->FloodFill(px, py, FPrCanvas->Pixels(px, py), fsSurface);
}

void TDrawWin::PrPaintRect(TPenMode Mode, Double X1, Double Y1, Double X2, Double Y2) {
    PrViewSetup();
    Integer a, b, c, d;
    prScalePoint(X1, Y1, a, b);
    prScalePoint(X2, Y2, c, d);
    if (FPrCanvas) {
        TCanvas* p = FPrCanvas;
        p->Brush()->SetColor(Cur().FillColor);
        // The border takes the fill colour as well, so the rectangle appears as one even patch.
        // The closing PrViewSetup brings back the pen and mode of the view.
        p->Pen()->SetColor(Cur().FillColor);
        p->Pen()->SetMode(Mode);
        p->Pen()->SetWidth(1);
        p->Rectangle(a, b, c, d);
    }
    PrViewSetup();
}

void TDrawWin::PrDrawRect(Double X1, Double Y1, Double X2, Double Y2) {
    PrViewSetup();
    Integer a, b, c, d;
    prScalePoint(X1, Y1, a, b);
    prScalePoint(X2, Y2, c, d);
    if (FPrCanvas) FPrCanvas->Rectangle(a, b, c, d);
}

void TDrawWin::PrDrawEllipse(Double X1, Double Y1, Double X2, Double Y2) {
    PrViewSetup();
    Integer a, b, c, d;
    prScalePoint(X1, Y1, a, b);
    prScalePoint(X2, Y2, c, d);
    if (FPrCanvas) FPrCanvas->Ellipse(a, b, c, d);
}

namespace {
// Page radius: PX(2|R|) - PX(|R|) (negative, the page runs against the screen).
Integer PrRadius(const TDrawWin& W, Double R) {
    // With FPW 3000 and a width of 300, R = 10 gives 2800 - 2900 = -100. Callers must expect the
    // negative sign; the horizontal scale serves both axes, so circles get equal half-axes in
    // pixels.
    Integer a, b, c, d;
    W.prScalePoint(2 * std::fabs(R), 0, a, b);
    W.prScalePoint(std::fabs(R), 0, c, d);
    return Integer(std::clamp<Int64>(Int64(a) - c, -Int64(PrLimit), Int64(PrLimit)));
}
Integer AddBox(Integer A, Integer B) { return PageCoord(Double(A) + Double(B)); }
}  // namespace

void TDrawWin::PrDrawCircle(Double X, Double Y, Double R) {
    PrViewSetup();
    Integer px, py;
    prScalePoint(X, Y, px, py);
    const Integer r = PrRadius(*this, R);
    if (FPrCanvas) FPrCanvas->Ellipse(AddBox(px, -r), AddBox(py, -r), AddBox(px, r), AddBox(py, r));
}

void TDrawWin::PrDrawCircleArc(Double X, Double Y, Double R, Double A1, Double A2, Boolean Pie) {
    PrViewSetup();
    Integer px, py;
    prScalePoint(X, Y, px, py);
    const Integer R0 = PrRadius(*this, R);
    if (!FPrCanvas) return;
    const Double r = R0;
    Integer x1 = AddBox(px, -R0), y1 = AddBox(py, R0), x2 = AddBox(px, R0), y2 = AddBox(py, -R0);
    // R0 is normally negative, so the X corners arrive reversed: px 1500 and R0 -100 give 1600 and
    // 1400. They are put in order before the box is handed on.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The end points use the signed radius, which turns them by 180 degrees like the page. Where
    // CosA is 1 and SinA is 0, a radius of -100 puts the point 100 pixels left of the centre.
    const Integer x3 = AddBox(px, Round(r * CosA(A1))), y3 = AddBox(py, -Round(r * SinA(A1)));
    const Integer x4 = AddBox(px, Round(r * CosA(A2))), y4 = AddBox(py, -Round(r * SinA(A2)));
    TCanvas* c = FPrCanvas;
    const int keepWidth = c->Pen()->Width();
    // Arcs get a narrower pen limit than other lines. The pie branch gets its width back through
    // PrViewSetup, which also resets the brush; the arc branch restores it by hand.
    if (keepWidth > PrArcPenLimit) c->Pen()->SetWidth(PrArcPenLimit);
    if (Pie) {
        c->Brush()->SetStyle(bsSolid);
        c->Pie(ArcBox(x1), ArcBox(y1), ArcBox(x2), ArcBox(y2), ArcBox(x3), ArcBox(y3), ArcBox(x4), ArcBox(y4));
        PrViewSetup();
    } else {
        c->Arc(ArcBox(x1), ArcBox(y1), ArcBox(x2), ArcBox(y2), ArcBox(x3), ArcBox(y3), ArcBox(x4), ArcBox(y4));
        c->Pen()->SetWidth(keepWidth);
    }
}

void TDrawWin::PrDrawOutline(Double X, Double Y, const TStrokePoint* Points, size_t Count) {
    for (size_t i = 0; i < Count && Points[i].Pen != -1; ++i) {
        // The Pen value of the previous point decides how this one is reached: 0 means move
        // without drawing, anything else draws. A Pen of -1 ends the outline before Count is
        // reached.
        if (i == 0 || Points[i - 1].Pen == 0)
            PrMoveTo(X + Points[i].X, Y + Points[i].Y);
        else
            PrDrawLineTo(X + Points[i].X, Y + Points[i].Y);
    }
}

void TDrawWin::PrDrawCharAbs(Double X, Double Y, Byte Ch) {
    ScaleRec& v = Cur();
    // The strokes run through PrMoveTo and PrDrawLineTo, which overwrite DevX and DevY. Both are
    // saved here and put back at the end, so that a later PrDrawLineTo continues from the last
    // line and not from the character.
    const Integer keepX = v.DevX, keepY = v.DevY;
    PrTextSetup();
    FStrokeSet->GetStrokeChar(Ch, v.TextRot, v.TextSizeX, v.TextSizeY, v.TextHor, v.TextVert, v.TextMirr,
                              v.TextItal);
    PrDrawOutline(X, Y, FStrokeSet->CharOutline.data(), 24);
    PrViewSetup();
    // The advance moves the text position on, and PrDrawCharRel places its character there.
    Cur().TextX = X + FStrokeSet->CharAdvance.x;
    Cur().TextY = Y + FStrokeSet->CharAdvance.y;
    Cur().DevX = keepX;
    Cur().DevY = keepY;
}

void TDrawWin::PrDrawCharRel(Byte Ch) { PrDrawCharAbs(Cur().TextX, Cur().TextY, Ch); }

void TDrawWin::PrDrawText(Double X, Double Y, const AnsiString& S) {
    ScaleRec& v = Cur();
    const Integer keepX = v.DevX, keepY = v.DevY;
    PrTextSetup();
    FLastText = S.substr(0, DrawTextMax);
    FStrokeSet->GetStrokeStr(FLastText, v.TextRot, v.TextSizeX, v.TextSizeY, v.TextHor, v.TextVert, v.TextMirr,
                             v.TextItal);
    // The outlines of the characters are counted from 1, unlike the bytes of the string.
    for (size_t k = 1; k <= FLastText.size(); ++k) PrDrawOutline(X, Y, (*FStrokeSet->StrOutline)[k].data(), 24);
    PrViewSetup();
    rxyCoord step;
    RotatePntF(v.TextRot, rxyCoord{}, rxyCoord{v.TextSizeX * (v.TextMirr ? -1.0 : 1.0), 0.0}, step);
    Cur().TextX = X + step.x;
    Cur().TextY = Y + step.y;
    Cur().DevX = keepX;
    Cur().DevY = keepY;
}

// One record onto the page; attribute records act on the views as on the screen.
void TDrawWin::PrintCmd(size_t& Index, const TDrawRec& Rec) {
    auto op = [&](int n) { return Rec.Op(n); };
    auto err = [&] {
        // The handler gets a copy, so whatever it does to the record leaves the stored list
        // untouched.
        TDrawRec copy = Rec;
        if (OnCmdErr) OnCmdErr(this, &copy);
    };
    const Byte code = Rec.Code();
    // These change the state of the views instead of marking the page. The next PrViewSetup or
    // PrTextSetup carries the result to the printer canvas.
    if (IsAttributeCmd(code) || code == dcmd_ScaleView || code == dcmd_SwitchView) {
        DrawCmd(Index, Rec, false);
        return;
    }
    switch (code) {
    case dcmd_MoveMouse: break;  // nothing to print; the pointer stays
    case dcmd_Dot: PrViewSetup(); PrDot(op(1), op(2), Trunc(op(3))); break;
    case dcmd_AreaFill: PrAreaFill(op(1), op(2)); break;
    case dcmd_DrawLine: PrViewSetup(); PrDrawLine(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawLineTo: PrViewSetup(); PrDrawLineTo(op(1), op(2)); break;
    case dcmd_MoveTo: PrMoveTo(op(1), op(2)); break;
    case dcmd_PaintRect: {
        TPenMode m;
        // The operand is a Double from the record, so it is checked before it becomes a pen mode.
        // A value out of range draws nothing and is reported.
        if (PrEnumOp(op(1), pmNotXor, m)) PrPaintRect(m, op(2), op(3), op(4), op(5)); else err();
        break;
    }
    case dcmd_DrawRect: PrDrawRect(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawEllipse: PrDrawEllipse(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawCircle: PrDrawCircle(op(1), op(2), op(3)); break;
    case dcmd_DrawCircleArc: PrDrawCircleArc(op(1), op(2), op(3), op(4), op(5), Trunc(op(6)) != 0); break;
    case dcmd_DrawCharAbs: PrDrawCharAbs(op(1), op(2), Byte(Trunc(op(3)) & 0xFF)); break;
    case dcmd_DrawCharRel: PrDrawCharRel(Byte(Trunc(op(1)) & 0xFF)); break;
    case dcmd_DrawText: {
        AnsiString s = RecordText(Rec, DrawTextFirst);
        // Text that fills its record to the last byte may go on in the dcmd_Next record behind it.
        // Advancing Index, which is the loop counter of PrintAll, consumes that record; otherwise
        // it would reach the default branch and be reported as an error.
        if (s.size() == size_t(DrawRecSize - DrawTextFirst) && Index + 1 < FList.size() &&
            FList[Index + 1]->Code() == dcmd_Next) {
            s += RecordText(*FList[Index + 1], 1);
            ++Index;
        }
        PrDrawText(op(1), Rec.TextY(), s);
        break;
    }
    case dcmd_ClearView: ClearView(Trunc(op(1))); PrViewSetup(); break;
    default: err(); break;
    }
}

void TDrawWin::PrintAll(Boolean FullPage) {
    FFullPage = FullPage;
    if (FList.empty()) return;
    TPrinter* p = Printer();
    const TPrinterOrientation keep = p->Orientation();
    p->SetOrientation(poLandscape);
    // Page size depends on the orientation, so it is read only after the switch to landscape.
    FPW = p->PageWidth();
    FPH = p->PageHeight();
    try {
        p->BeginDoc();
    } catch (...) {
        p->SetOrientation(keep);
        throw;
    }
    FPrCanvas = p->Canvas();
    const Boolean store = FStoreAll;
    // Replayed commands may write their code and operands into the current record, so its contents
    // are copied and put back afterwards. FCurRec must not be null here.
    const TDrawRec current = *FCurRec;
    try {
        if (OnPrintStart) OnPrintStart(this, FPrCanvas);
        // ScaleView, SwitchView and the attribute setters append to FList through Record while
        // FStoreAll is on. Switched off, a replay that reaches them cannot lengthen the list being
        // walked. OnPrintStart still runs with the caller's setting.
        FStoreAll = false;
        for (size_t i = 0; i < FList.size(); ++i) PrintCmd(i, *FList[i]);
    } catch (...) {
        // a failing handler leaves no job open and the window as it was
        FPrCanvas = nullptr;
        *FCurRec = current;
        FStoreAll = store;
        ViewSetup();
        p->Abort();
        p->SetOrientation(keep);
        throw;
    }
    *FCurRec = current;
    // The window state is restored before EndDoc, so an exception from there finds only the
    // orientation left to handle.
    ViewSetup();
    FStoreAll = store;
    FPrCanvas = nullptr;
    try {
        p->EndDoc();
    } catch (...) {
        // The orientation is put back only if no job is still running.
        if (!p->Printing()) p->SetOrientation(keep);
        throw;
    }
    p->SetOrientation(keep);
    while (p->Printing()) Application->ProcessMessages();
    MessageBeep(0xFFFF);
    p->Canvas()->NoClip();
}
