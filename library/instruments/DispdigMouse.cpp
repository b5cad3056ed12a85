// TLogic: drawn buttons, scrolling, cursor placement and rubber-band zoom.
#include <algorithm>
#include <cmath>

#include "Dispdig.h"

namespace {
int RoundI(double V) { return int(std::nearbyint(V)); }
// Shift states are compared as whole sets, so a held key or a second mouse button makes these fail
// and leaves the cursors alone.
const TShiftState LeftAlone{ssLeft};
const TShiftState RightAlone{ssRight};
}  // namespace

bool TLogic::ZoomShift(TShiftState Shift) {
    return Shift == TShiftState{ssShift, ssLeft} || Shift == TShiftState{ssMiddle};
}

// The inverse of SampleX: with a view of 100..200 on 500 pixels, a click 250 pixels in gives 150.
// The result is held inside the view, so an x beyond the edges yields the first or last position.
int TLogic::PosAtX(int X) const {
    if (FDispWidth <= 0) return FDispStartPos;
    int p = RoundI(double(FDispEndPos - FDispStartPos) * (X - FTrace.X) / FDispWidth) + FDispStartPos;
    return std::clamp(p, FDispStartPos, FDispEndPos);
}

int TLogic::PosAtY(int Y) const {
    int dy = Y - FTrace.Y;
    // Rounds down for rows above the display as well: dy = -1 gives -1, where plain division would
    // give 0.
    int p = (dy >= 0 ? dy / 13 : -((-dy + 12) / 13)) + FDispStartPos;
    return std::clamp(p, FDispStartPos, std::min(FDispEndPos, FBuf.Count() - 1));
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
void TLogic::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    TPoint P(X, Y);
    TCanvas* c = Canvas();
    if (FLogicPainted && HasBottomStrip()) {
        int high = FBuf.HighChan();
        int count = FBuf.Count();
        for (int b = 0; b < lbCount; ++b) {
            // Channel buttons do nothing in the listing. The test relies on the three channel
            // buttons coming first in the enumeration.
            if (FModus != Diagram && b <= lbChanDown) continue;
            if (!PtInRect(FButton[b], P)) continue;
            DrawButtonDown(c, FButton[b]);
            // Remembered for MouseUp, which draws the button raised again, and for RepeatButton,
            // which repeats the scroll while it is held.
            FPressedBtn[b] = true;
            switch (b) {
                case lbChanRange:
                    // Works as a toggle: from the full channel range it goes to the stored zoom,
                    // and from any other range back to all channels.
                    if (FChanFirst == 0 && FChanLast == high) {
                        FChanFirst = FZoomFirst;
                        FChanLast = FZoomLast;
                        ClampView();
                    } else {
                        FChanFirst = 0;
                        FChanLast = high;
                    }
                    Invalidate();
                    break;
                case lbChanUp:
                    // Both ends move together, so the number of channels shown stays the same; at
                    // the last channel nothing happens.
                    if (FChanLast < high) {
                        ++FChanFirst;
                        ++FChanLast;
                        DispRefresh();
                    }
                    break;
                case lbChanDown:
                    if (FChanFirst > 0) {
                        --FChanFirst;
                        --FChanLast;
                        DispRefresh();
                    }
                    break;
                case lbTimeRange:
                    // The zoom combination on this button switches between diagram and listing; a
                    // plain click toggles the time range, and only in the diagram.
                    if (ZoomShift(Shift)) {
                        SetModus(FModus == Diagram ? TextDisp : Diagram);
                    } else if (FModus == Diagram) {
                        if (FDispStartPos == 0 && FDispEndPos == count - 1) {
                            FDispStartPos = FZoomStart;
                            FDispEndPos = FZoomEnd;
                            ClampView();
                            Invalidate();
                        } else {
                            FDispStartPos = 0;
                            FDispEndPos = count - 1;
                            DispRefresh();
                        }
                    }
                    break;
                case lbStepLeft:
                case lbStepRight:
                case lbPageLeft:
                case lbPageRight:
                    if (b == lbStepLeft) DoStepLeft();
                    else if (b == lbStepRight) DoStepRight();
                    else if (b == lbPageLeft) DoPageLeft();
                    else DoPageRight();
                    // The first wait is much longer than the 50 that RepeatButton uses afterwards,
                    // so a short click scrolls once.
                    EnableTimer(FTimerId, 600);
                    break;
            }
        }
    }

    if (FLogicPainted && PtInRect(FDispRect, P)) {
        if (FModus == Diagram && FZoomEnable && ZoomShift(Shift)) {
            FRubber = true;
            FRubberA = FRubberB = P;
            // Leaves before the cursor code, so starting a zoom moves neither pointer nor marker.
            return;
        }
        int p = FModus == Diagram ? PosAtX(X) : PosAtY(Y);
        if (Shift == LeftAlone && FPointerEnable)
            SetPointerPos(p);
        else if (Shift == RightAlone && FMarkerEnable)
            SetMarkerPos(p);
        FMouseX = X;
        FMouseY = Y;
    }
}

// Like XorLine, a second call with the same corners removes the frame, so FRubberB may change only
// between an erasing call and a drawing one. The corners are sorted because the drag can go in any
// direction.
void TLogic::XorRubber() {
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(std::min(FRubberA.X, FRubberB.X), std::min(FRubberA.Y, FRubberB.Y),
                 std::max(FRubberA.X, FRubberB.X), std::max(FRubberA.Y, FRubberB.Y));
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
}

void TLogic::MouseMove(TShiftState Shift, int X, int Y) {
    if (!FLogicPainted) return;
    if (FZoomEnable && ZoomShift(Shift)) {
        if (FRubber) {
            XorRubber();
            // Holding the corner inside the display keeps the XOR frame off the labels and the
            // strip around it.
            FRubberB = TPoint(std::clamp(X, FDispRect.Left, FDispRect.Right - 1),
                              std::clamp(Y, FDispRect.Top, FDispRect.Bottom - 1));
            XorRubber();
        }
        return;
    }
    if (!PtInRect(FDispRect, TPoint(X, Y))) return;
    // Only the coordinate that selects a sample counts, x in the diagram and y in the listing, so
    // movement along the other axis causes no redraw.
    if (FModus == Diagram ? X != FMouseX : Y != FMouseY) {
        int p = FModus == Diagram ? PosAtX(X) : PosAtY(Y);
        if (Shift == LeftAlone && FPointerEnable)
            SetPointerPos(p);
        else if (Shift == RightAlone && FMarkerEnable)
            SetMarkerPos(p);
    }
    FMouseX = X;
    FMouseY = Y;
}

void TLogic::MouseUp(TMouseButton, TShiftState, int, int) {
    // Stopped first, so that a button that has been let go does not scroll again.
    DisableTimer(FTimerId);
    for (int b = 0; b < lbCount; ++b) {
        if (FPressedBtn[b]) {
            FPressedBtn[b] = false;
            if (FLogicPainted) DrawButtonUp(Canvas(), FButton[b]);
            break;
        }
    }
    if (!FZoomEnable || !FRubber) return;
    FRubber = false;
    // Takes the last frame off the screen; the corners are still needed for the range below.
    XorRubber();
    if (FDispWidth <= 0) return;
    int xl = std::min(FRubberA.X, FRubberB.X), xr = std::max(FRubberA.X, FRubberB.X);
    int64_t span = FDispEndPos - FDispStartPos;
    // Turns the frame's edges into samples, in 64 bits and rounding down. With a view of 100..200
    // on 500 pixels, edges at 50 and 149 give 110 and 129.
    FZoomStart = int(span * (xl - FTrace.X) / FDispWidth) + FDispStartPos;
    FZoomEnd = int(span * (xr - FTrace.X) / FDispWidth) + FDispStartPos;
    // A frame within a single sample is no zoom, so onZoomSet is not fired.
    if (FZoomEnd == FZoomStart) return;
    // The + 1 makes the first loop run at least once even for a frame starting at the very top, so
    // that k - 1 cannot become negative.
    int yt = std::min(FRubberA.Y, FRubberB.Y) + 1, yb = std::max(FRubberA.Y, FRubberB.Y);
    double r = double(FDispHeight) / (FChanLast - FChanFirst + 1);
    if (r <= 0) return;
    double a = FTrace.Y;
    int k = 0;
    // Counts rows until their lower edge reaches the frame's edge. With four channels of 50 pixels
    // and a frame from 60 to 140, k ends at 2 and then 3, so channels 1 to 2 are chosen; the
    // second loop carries on from the first.
    while (yt > a) {
        a += r;
        ++k;
    }
    FZoomFirst = FChanFirst + k - 1;
    while (yb > a) {
        a += r;
        ++k;
    }
    FZoomLast = FChanFirst + k - 1;
    if (FZoomFirst != FZoomLast) Fire(onZoomSet, this);
}

// ---------------------------------------------------------------------------
// Auto-repeat and scrolling
// ---------------------------------------------------------------------------
void TLogic::RepeatButton(TObject*) {
    // Only the first button found pressed is repeated in each round; with none pressed the timer
    // is switched off.
    static const TLogicButton order[4] = {lbStepLeft, lbStepRight, lbPageRight, lbPageLeft};
    for (TLogicButton b : order) {
        if (!FPressedBtn[b]) continue;
        switch (b) {
            case lbStepLeft: DoStepLeft(); break;
            case lbStepRight: DoStepRight(); break;
            case lbPageRight: DoPageRight(); break;
            default: DoPageLeft(); break;
        }
        // Brings the scrolled picture onto the screen before the next round is scheduled.
        ForceUpDate(Handle());
        EnableTimer(FTimerId, 50);
        return;
    }
    DisableTimer(FTimerId);
}

void TLogic::DoPageLeft() {
    if (FDispStartPos == 0) return;
    int s = FDispEndPos - FDispStartPos;
    // The start is limited first and the end derived from it, so the view keeps its width at the
    // border: 30..130 becomes 0..100.
    FDispStartPos = std::max(0, FDispStartPos - s);
    FDispEndPos = FDispStartPos + s;
    DispRefresh();
}

void TLogic::DoPageRight() {
    int count = FBuf.Count();
    if (FDispEndPos == count - 1) return;
    int s = FDispEndPos - FDispStartPos;
    // Here the end is limited first, for the same reason as in DoPageLeft.
    FDispEndPos = std::min(count - 1, FDispEndPos + s);
    FDispStartPos = FDispEndPos - s;
    DispRefresh();
}

void TLogic::DoStepLeft() {
    if (!FLogicPainted) return;
    TCanvas* c = Canvas();
    if (FModus == TextDisp) {
        if (FDispStartPos - 1 < 0) return;
        --FDispStartPos;
        FDispEndPos = FDispStartPos + FLines;
        int top = FDispRect.Top;
        // The rows already on screen are moved down by one row height, so only the new top row
        // needs its text drawn.
        c->CopyRect(TRect(FDispRect.Left, top + 13, FDispRect.Right, top + FLines * 13 + 13), c,
                    TRect(FDispRect.Left, top, FDispRect.Right, top + FLines * 13));
        DrawZeile(FDispStartPos);
        // A pointer pushed off the bottom is pulled back to the last visible row by DrawPointer.
        if (FPointerPos > FDispEndPos) DrawPointer();
        DrawSize();
        return;
    }
    if (FDispStartPos <= 0) return;
    StepDiagram(-1);
}

void TLogic::DoStepRight() {
    if (!FLogicPainted) return;
    TCanvas* c = Canvas();
    int count = FBuf.Count();
    if (FModus == TextDisp) {
        // Stops once the last sample is on the bottom row: with 100 samples and FLines = 20 the
        // final view is 79..99.
        if (FDispStartPos + 1 >= count - FLines) return;
        ++FDispStartPos;
        FDispEndPos = FDispStartPos + FLines;
        int top = FDispRect.Top;
        c->CopyRect(TRect(FDispRect.Left, top, FDispRect.Right, FDispRect.Bottom - 13), c,
                    TRect(FDispRect.Left, top + 13, FDispRect.Right, FDispRect.Bottom));
        DrawZeile(FDispEndPos);
        if (FPointerPos < FDispStartPos) DrawPointer();
        DrawSize();
        return;
    }
    if (FDispEndPos >= count - 1) return;
    StepDiagram(+1);
}

// One-sample scroll of the diagram: the pixels move by the width of one
// sample (the fraction carried to the next step) and only the strip that
// comes in is drawn.
void TLogic::StepDiagram(int Dir) {
    // A listing's range is not yet a diagram's until the next refresh.
    if (FDispEndPos - FDispStartPos < 1) return;
    TCanvas* c = Canvas();
    // The cursor lines must go before the pixels are copied, or they would travel along with the
    // picture. The setters flip the lines off, and the reset values make DrawPointer and
    // DrawMarker draw them afresh at the end.
    if (FPointerEnable) {
        SetPointerEnable(FPointerEnable);
        FPointerX = -1;
    }
    if (FMarkerEnable) {
        SetMarkerEnable(FMarkerEnable);
        FMarkerX = -1;
        FMarkerShown = false;
    }
    // Pixels per sample is seldom a whole number. With 500 pixels for 300 intervals each step is
    // 1.67, so the shifts go 2, 1, 2 and the remainder returns to 0 after 5 pixels; without the
    // carry the traces would drift away from a full redraw.
    double d = double(FDispWidth) / (FDispEndPos - FDispStartPos) + FStepRest;
    int shift = RoundI(d);
    FStepRest = d - shift;

    int bw = FDispRect.Width(), bh = FDispHeight;
    shift = std::clamp(shift, 0, bw);
    // The new picture is put together off screen and copied back in one go, so the canvas is not
    // overwritten while it is still being read.
    TBitmap bmp;
    bmp.SetSize(bw, bh);
    TCanvas* bc = bmp.Canvas();
    const TRect& D = FDispRect;
    int n = FChanLast - FChanFirst + 1;
    double r = double(bh) / n;
    // The same heights as LevelY and the grid in DrawDiagram, but counted from the top of the
    // bitmap and so without FTrace.Y. The formulas have to stay in step, or the strip will not
    // meet the old picture.
    auto yRow = [&](int i) { return RoundI((i + 1) * r) - RoundI(r / 10); };
    auto level = [&](int i, int s) {
        bool set = (uint32_t(FBuf.Get(s)) >> (FChanFirst + i)) & 1;
        return yRow(i) - (set ? RoundI(0.7 * r) : RoundI(0.1 * r));
    };

    int x0, x1;  // the new strip
    if (Dir < 0) {
        bc->CopyRect(TRect(shift, 0, bw, bh), c, TRect(D.Left, D.Top, D.Right - shift, D.Top + bh));
        x0 = 0;
        x1 = shift;
    } else {
        bc->CopyRect(TRect(0, 0, bw - shift, bh), c, TRect(D.Left + shift, D.Top, D.Right, D.Top + bh));
        x0 = bw - shift;
        x1 = bw;
    }
    bc->Pen()->SetMode(pmCopy);
    bc->Pen()->SetWidth(1);
    bc->Brush()->SetStyle(bsSolid);
    bc->Brush()->SetColor(FColDisplay);
    bc->FillRect(TRect(x0, 0, x1, bh));
    bc->Pen()->SetStyle(psDot);
    bc->Pen()->SetColor(FColGrid);
    bc->Brush()->SetStyle(bsClear);
    for (int i = 0; i < n; ++i) {
        if (Dir < 0) {
            bc->MoveTo(0, yRow(i));
            bc->LineTo(shift, yRow(i));
        } else {
            bc->MoveTo(bw, yRow(i));
            bc->LineTo(bw - shift, yRow(i));
        }
    }
    bc->Brush()->SetStyle(bsSolid);
    bc->Pen()->SetStyle(psSolid);
    bc->Pen()->SetColor(FColCurve);
    for (int i = 0; i < n; ++i) {
        if (Dir < 0) {
            // The view has not moved yet, so the incoming sample is the one before FDispStartPos.
            // Its level fills the strip, and the vertical line at its right end joins it to the
            // sample that was first until now.
            bc->MoveTo(0, level(i, FDispStartPos - 1));
            bc->LineTo(shift, level(i, FDispStartPos - 1));
            bc->LineTo(shift, level(i, FDispStartPos));
        } else {
            // The strip shows the sample at FDispEndPos, which the old view used only as its right
            // limit. It begins with the edge from the sample before. DoStepRight has checked that
            // FDispEndPos + 1 still exists.
            bc->MoveTo(bw - shift, level(i, FDispEndPos - 1));
            bc->LineTo(bw - shift, level(i, FDispEndPos));
            bc->LineTo(bw, level(i, FDispEndPos));
            bc->LineTo(bw, level(i, FDispEndPos + 1));
        }
    }
    c->CopyRect(TRect(D.Left, D.Top, D.Left + bw, D.Top + bh), bc, TRect(0, 0, bw, bh));

    // Moved only now, because the strip above was drawn with the old range; the cursors and the
    // bar below need the new one.
    FDispStartPos += Dir;
    FDispEndPos += Dir;
    DrawPointer();
    DrawMarker();
    DrawSize();
}
