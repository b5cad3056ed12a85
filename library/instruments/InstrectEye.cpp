// The magic-eye indicator TMagicEye: scale rules, the sunken window and the
// band drawn in three fills.
#include <algorithm>
#include <cmath>

#include "Instrect.h"
#include "Windows.h"

namespace {
// Draws a window with a coloured band between two positions on a numeric scale. The setters store
// a position, scale end or colour and call DrawValue, which turns both positions into pixel
// offsets through Offset and fills the window as background, band, background. Paint draws the
// frame, settles the window rectangle FEyeRect and sets FPainted; until then DrawValue returns at
// once. A WM_USER message triggers the same redraw.
void FillSpan(TCanvas* C, int Left, int Top, int Right, int Bottom, TColor Color) {
    if (Right <= Left || Bottom <= Top) return;
    C->Brush()->SetColor(Color);
    C->FillRect(TRect(Left, Top, Right, Bottom));
}
}  // namespace

TMagicEye::TMagicEye(TComponent* AOwner) : TRahmen(AOwner) {
    SetBordWidth(4);
    SetBevWidth(1);
    SetBounds(Left(), Top(), 150, 30);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
#define EYE_COLOUR_SETTER(Name, Field) \
    void TMagicEye::Name(TColor V) {   \
        if (V == Field) return;        \
        Field = V;                     \
        DrawValue();                   \
    }
EYE_COLOUR_SETTER(SetColBack, FColorBack)
EYE_COLOUR_SETTER(SetColEye, FColorEye)
EYE_COLOUR_SETTER(SetColEyeInv, FColorEyeInv)
#undef EYE_COLOUR_SETTER

void TMagicEye::SetStartPos(Double V) {
    // Positions are stored unclamped and limited only in Offset, so one outside the scale takes
    // its true place once the scale is widened.
    if (std::isnan(V) || V == FStartPos) return;
    FStartPos = V;
    DrawValue();
}

void TMagicEye::SetEndPos(Double V) {
    if (std::isnan(V) || V == FEndPos) return;
    FEndPos = V;
    DrawValue();
}

void TMagicEye::SetStartVal(Double V) {
    if (std::isnan(V)) return;
    // While properties are being read the two ends may arrive in either order, so neither is
    // checked against the other.
    if (Reading()) {
        FStartValue = V;
        return;
    }
    // With the end at 100, a start of 120 becomes 99. A start equal to the end is kept; Offset
    // copes with that zero-length scale.
    if (V > FEndValue) V = FEndValue - 1;
    if (V == FStartValue) return;
    FStartValue = V;
    DrawValue();
}

void TMagicEye::SetEndVal(Double V) {
    if (std::isnan(V)) return;
    if (Reading()) {
        FEndValue = V;
        return;
    }
    // Equality is refused here too: start 100 and end 100 gives an end of 101.
    if (V <= FStartValue) V = FStartValue + 1;
    if (V == FEndValue) return;
    FEndValue = V;
    DrawValue();
}

void TMagicEye::SetOrient(TOrientation V) {
    if (V == FDirection) return;
    FDirection = V;
    if (!FPainted) return;
    SetBounds(Left(), Top(), Width(), Height());
    // Unchanged bounds do not repaint on this platform; the new direction is
    // drawn all the same.
    DrawValue();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TMagicEye::Paint() {
    TRahmen::Paint();
    FPainted = true;
    FEyeRect = WorkRect;
    TCanvas* C = Canvas();
    if (C && !FEyeRect.IsEmpty()) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        Frame3D(C, FEyeRect, clGray, clWhite, 1);
    }
    DrawValue();
    Fire(OnRepaint, this);
}

Integer TMagicEye::Offset(Double V, Integer Len) const {
    // Positions outside the scale are shown at its ends.
    if (V > FEndValue) V = FEndValue;
    // If the ends were read in reverse order, this second test wins: V becomes the start and the
    // offset is 0.
    if (V < FStartValue) V = FStartValue;
    const Double Span = FEndValue - FStartValue;
    // A scale of zero length puts everything at the zero end.
    if (Span == 0) return 0;
    // On a scale from 0 to 50 with Len 140, V = 25 gives offset 70.
    Double X = (V - FStartValue) * Len / Span;
    if (!std::isfinite(X)) X = (V - FStartValue) / Span * Len;  // the product overflowed
    if (!std::isfinite(X)) X = 0;
    // The inner clamp works on the Double, so Round only sees a number between 0 and Len.
    return std::clamp(Round(std::clamp(X, 0.0, static_cast<Double>(Len))), 0, Len);
}

void TMagicEye::DrawValue() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    const TRect& R = FEyeRect;
    if (R.IsEmpty()) {  // no window left inside the rings
        FBandRect = TRect();
        return;
    }
    C->Brush()->SetStyle(bsSolid);
    const Integer Len = FDirection == orHorizontal ? R.Right - R.Left : R.Bottom - R.Top;
    Integer A = Offset(FStartPos, Len), B = Offset(FEndPos, Len);
    // The colour is chosen before the widening below, so equal offsets take FColorEye.
    const TColor Band = A <= B ? FColorEye : FColorEyeInv;
    // Both ends on one offset: a band of one pixel, towards the far end unless
    // it stands there already.
    if (A == B) {
        if (B < Len)
            ++B;
        else
            --A;
    }
    const Integer Lo = std::min(A, B), Hi = std::max(A, B);
    if (FDirection == orHorizontal) {
        FBandRect = TRect(R.Left + Lo, R.Top, R.Left + Hi, R.Bottom);
        FillSpan(C, R.Left, R.Top, R.Left + Lo, R.Bottom, FColorBack);
        FillSpan(C, R.Left + Lo, R.Top, R.Left + Hi, R.Bottom, Band);
        FillSpan(C, R.Left + Hi, R.Top, R.Right, R.Bottom, FColorBack);
    } else {
        // Vertical offsets count up from the bottom: in a window from y = 0 to 100, offsets 20 and
        // 60 give a band from y = 40 to 80.
        FBandRect = TRect(R.Left, R.Bottom - Hi, R.Right, R.Bottom - Lo);
        FillSpan(C, R.Left, R.Top, R.Right, R.Bottom - Hi, FColorBack);
        FillSpan(C, R.Left, R.Bottom - Hi, R.Right, R.Bottom - Lo, Band);
        FillSpan(C, R.Left, R.Bottom - Lo, R.Right, R.Bottom, FColorBack);
    }
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
void TMagicEye::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        WMDrawValue(Message);
        return;
    }
    TRahmen::WndProc(Message);
}

void TMagicEye::WMDrawValue(TMessage&) { DrawValue(); }
