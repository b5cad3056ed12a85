// Vandcad: the mouse handling of the window: the events and the rubber-band
// zoom (Shift + left button, or the middle button alone).
#include "Vandcad.h"

#include <algorithm>

#include "SysUtils.h"

namespace {

// Turns a mouse drag into a zoom window in world coordinates. A press inside FDisplay sets
// FDragging and collapses FRubber to one point, moves redraw the band, and the release converts
// its corners into FZoomX1 to FZoomY2 and fires onZoomSet. The user's own handlers run first in
// each event, whether or not zooming is enabled. The Shift set must match exactly, so an extra key
// such as Ctrl stops a drag from starting.
bool ZoomShift(TShiftState Shift) {
    return Shift == TShiftState{ssShift, ssLeft} || Shift == TShiftState{ssMiddle};
}

}  // namespace

// The rubber band in XOR: drawing it again removes it.
void TDrawWin::DrawRubber() {
    TCanvas* c = Canvas();
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsClear);
    TRect r = FRubber;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TDrawWin::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    if (!FZoomEnable || !ZoomShift(Shift)) return;
    if (!PtInRect(FDisplay, TPoint(X, Y))) return;
    FDragging = true;
    FRubber = TRect(X, Y, X, Y);
}

void TDrawWin::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
    if (!FZoomEnable || !FDragging || !ZoomShift(Shift)) return;
    DrawRubber();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: with Left 0 and Right 0 the range is 0 to 0, not 0 to -1.
    FRubber.Right = std::clamp(X, FDisplay.Left, std::max(FDisplay.Left, FDisplay.Right - 1));
    FRubber.Bottom = std::clamp(Y, FDisplay.Top, std::max(FDisplay.Top, FDisplay.Bottom - 1));
    DrawRubber();
    ViewSetup();
}

void TDrawWin::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    if (!FZoomEnable || !FDragging) return;
    FDragging = false;
    DrawRubber();
    ViewSetup();
    TRect r = FRubber;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    // A band without width or height leaves the old zoom corners alone and fires nothing.
    if (r.Width() == 0 || r.Height() == 0) return;
    UnScalePoint(r.Left, r.Top, FZoomX1, FZoomY1);
    UnScalePoint(r.Right, r.Bottom, FZoomX2, FZoomY2);
    Fire(onZoomSet, this);
}
