// The segmented bar gauge TGaugeGp: value and range rules, the damped drawing
// step, bar and pointer drawing in both orientations, and the size handling
// that derives the orientation from the control's shape.
#include <algorithm>
#include <cmath>

#include "Instrect.h"
#include "Windows.h"

namespace {
// Shows a value within a range as a row of segments or as a sliding pointer, horizontally or
// vertically. The value and range setters go through ApplyValue, which keeps FPercent in step;
// DrawValue moves the shown FDispPercent towards it and picks one of four drawing routines. These
// share FLastDrawn, a segment count or a pixel position, to skip unchanged pictures, and -1 there
// forces a redraw. Nothing is drawn before the first Paint. With damping on, a timer sends WM_USER
// to take further steps, and WM_SIZE sets the orientation from the control's shape.
constexpr int MinThickness = 12;
constexpr int MaxThickness = 100;

// Fills [Left, Right) x [Top, Bottom) in Color; an empty or inverted span draws nothing.
void FillSpan(TCanvas* C, int Left, int Top, int Right, int Bottom, TColor Color) {
    if (Right <= Left || Bottom <= Top) return;
    C->Brush()->SetColor(Color);
    C->FillRect(TRect(Left, Top, Right, Bottom));
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TGaugeGp::TGaugeGp(TComponent* AOwner) : TRahmen(AOwner) {
    SetBounds(Left(), Top(), 100, 18);
    // The timer is only registered here; SetDamp switches it on and off.
    FTimerId = AddTimer([this](TObject* Sender) { DampExpired(Sender); });
}

TGaugeGp::~TGaugeGp() {
    // The callback holds this object's pointer, so the timer has to go before the object does.
    RemoveTimer(FTimerId);
    FTimerId = -1;
}

void TGaugeGp::RepaintFace() {
    // A full Paint also resets FLastDrawn; DrawValue alone could find the count or position
    // unchanged and keep the old look.
    if (FPainted) Paint();
}

// ---------------------------------------------------------------------------
// Value and range
// ---------------------------------------------------------------------------
void TGaugeGp::ApplyValue(Double V, Boolean Force) {
    // The lower limit is tested last, so a range read in reverse order puts the value at FValueMin
    // and the percentage at 0.
    if (V > FValueMax) V = FValueMax;
    if (V < FValueMin) V = FValueMin;
    // Force is for a moved range end: the value may stay the same while its percentage changes.
    // With 50 in 0 to 200 the percentage is 25; lowering the maximum to 100 makes it 50.
    if (!Force && V == FValue) return;
    FValue = V;
    // A range of zero length (ends stored equal) has every value at its start.
    const Double Span = FValueMax - FValueMin;
    Double P = Span != 0 ? (FValue - FValueMin) / Span * 100 : 0;
    if (!std::isfinite(P)) P = 0;
    P = std::clamp(P, 0.0, 100.0);
    if (P != FPercent) {
        FPercent = P;
        DrawValue();
    }
}

// Setters called during reading store raw values, since value and ends may come in any order. The
// percentage is therefore worked out here, once all are in, without limiting FValue itself.
void TGaugeGp::Loaded() {
    TRahmen::Loaded();
    // the values stay as read; only the percentage follows the value
    const Double Span = FValueMax - FValueMin;
    Double P = Span != 0 ? (FValue - FValueMin) / Span * 100 : 0;
    if (!std::isfinite(P)) P = 0;
    FPercent = std::clamp(P, 0.0, 100.0);
}

void TGaugeGp::SetValue(Double V) {
    if (std::isnan(V)) return;
    if (Reading()) {
        FValue = V;
        return;
    }
    ApplyValue(V, false);
}

void TGaugeGp::SetValMin(Double V) {
    if (std::isnan(V)) return;
    if (Reading()) {
        FValueMin = V;
        return;
    }
    // With the maximum at 100, a minimum of 150 becomes 99. A minimum equal to the maximum is
    // accepted, and ApplyValue then shows 0 percent.
    if (V > FValueMax) V = FValueMax - 1;
    if (V == FValueMin) return;
    FValueMin = V;
    ApplyValue(FValue, true);
}

void TGaugeGp::SetValMax(Double V) {
    if (std::isnan(V)) return;
    if (Reading()) {
        FValueMax = V;
        return;
    }
    if (V < FValueMin) V = FValueMin + 1;
    if (V == FValueMax) return;
    FValueMax = V;
    ApplyValue(FValue, true);
}

void TGaugeGp::SetPercent(Double V) {
    if (std::isnan(V) || V == FPercent) return;
    FPercent = std::clamp(V, 0.0, 100.0);
    // The reverse of ApplyValue's sum: 25 percent of a range from 20 to 220 gives 70.
    FValue = (FValueMax - FValueMin) * FPercent / 100 + FValueMin;
    DrawValue();
}

void TGaugeGp::SetPntrPrcnt(Double V) {
    if (std::isnan(V)) return;
    V = std::clamp(V, 0.0, 100.0);
    if (V == FPntrPercent) return;
    FPntrPercent = V;
    // A new length leaves the pointer's position as it was, so the drawing routine would skip the
    // redraw without this reset.
    FLastDrawn = -1;
    DrawValue();
}

// ---------------------------------------------------------------------------
// Look
// ---------------------------------------------------------------------------
void TGaugeGp::SetMeterMode(Boolean V) {
    if (V == FMeterMode) return;
    FMeterMode = V;
    RepaintFace();
}

void TGaugeGp::SetSegmBord(Boolean V) {
    if (V == FSegmBorder) return;
    FSegmBorder = V;
    RepaintFace();
}

void TGaugeGp::SetSegWidth(Integer V) {
    // A width of at least 1 and a gap of at least 0 keep the step between segments positive; the
    // bar routines divide by it and advance their loops by it.
    if (V < 1 || V == FSegmWidth) return;
    FSegmWidth = V;
    RepaintFace();
}

void TGaugeGp::SetSegGap(Integer V) {
    if (V < 0 || V == FSegmGap) return;
    FSegmGap = V;
    RepaintFace();
}

void TGaugeGp::SetSegColor(TColor V) {
    if (V == FSegmColor) return;
    FSegmColor = V;
    RepaintFace();
}

void TGaugeGp::SetColBack(TColor V) {
    if (V == FGaugeBack) return;
    FGaugeBack = V;
    RepaintFace();
}

void TGaugeGp::SetColBorder(TColor V) {
    if (V == FColBorder) return;
    FColBorder = V;
    RepaintFace();
}

void TGaugeGp::SetDamp(Integer V) {
    if (V == FDamping) return;
    // The value is the weight of the old reading in DrawValue's average; 0 means no damping and
    // needs no timer.
    FDamping = std::clamp(V, 0, 10);
    if (FDamping == 0)
        DisableTimer(FTimerId);
    else
        EnableTimer(FTimerId, 10);  // every tick of the service
}

void TGaugeGp::SetOrientation(TOrientation V) {
    if (V == FOrientation) return;
    FOrientation = V;
    if (!FPainted) return;
    SetBounds(Left(), Top(), Width(), Height());
    // Unchanged bounds do not repaint on this platform; the new direction is
    // drawn all the same.
    Invalidate();
}

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------
void TGaugeGp::Paint() {
    TRahmen::Paint();
    // The base has just painted over the face, so whatever FLastDrawn remembers is gone from the
    // screen.
    FLastDrawn = -1;
    FPainted = true;
    DrawValue();
    Fire(OnRepaint, this);
}

void TGaugeGp::DrawValue() {
    if (!FPainted) return;
    // Each call takes one damping step, whoever makes it. With FDamping 4, a shown 0 and a target
    // of 100, the calls give 20, then 36. A non-finite reading would never leave the average, so
    // it is replaced outright.
    if (FDamping == 0 || !std::isfinite(FDispPercent))
        FDispPercent = FPercent;
    else
        FDispPercent = (FDamping * FDispPercent + FPercent) / (FDamping + 1);
    TCanvas* C = Canvas();
    if (!C) return;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(FSegmColor);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FSegmColor);
    if (!FMeterMode) {
        if (FOrientation == orHorizontal)
            DrawBarHorizontal();
        else
            DrawBarVertical();
    } else {
        if (FOrientation == orHorizontal)
            DrawPointerHorizontal();
        else
            DrawPointerVertical();
    }
}

void TGaugeGp::DrawBarHorizontal() {
    TCanvas* C = Canvas();
    const int X0 = WorkRect.Left + 2, Top = WorkRect.Top + 2, Bottom = WorkRect.Bottom - 2,
              Right = WorkRect.Right - 2;
    const int Step = FSegmWidth + FSegmGap;
    // The lit length is rounded to pixels, then to whole segments: 60 percent of a 90 pixel bar is
    // 54, and a step of 6 gives 9 segments.
    const int N = Round(Round(FDispPercent / 100 * (Right - X0)) / static_cast<Double>(Step));
    if (N == FLastDrawn) return;
    // The last lit segment may reach past the bar's end; it stays on the face.
    C->SetClipRect(WorkRect);
    FLastDrawn = 0;
    int X = X0;
    for (int k = 0; k < N; ++k, X += Step) {
        C->Rectangle(X, Top, X + FSegmWidth, Bottom);
        ++FLastDrawn;
    }
    C->Brush()->SetColor(FGaugeBack);
    // Rectangle outlines with the pen, so without a border the pen takes the background colour and
    // the outline vanishes.
    C->Pen()->SetColor(FSegmBorder ? FColBorder : FGaugeBack);
    for (; X + FSegmWidth <= Right; X += Step) C->Rectangle(X, Top, X + FSegmWidth, Bottom);
    // A slot that does not fit is never drawn unlit: a segment lit there
    // before goes back to the face.
    if (X < Right) FillSpan(C, X, Top, X + FSegmWidth, Bottom, FColBgnd);
    C->NoClip();
}

void TGaugeGp::DrawBarVertical() {
    TCanvas* C = Canvas();
    const int Left = WorkRect.Left + 2, Right = WorkRect.Right - 2, Bottom = WorkRect.Bottom - 2,
              Top = WorkRect.Top + 2;
    const int Step = FSegmWidth + FSegmGap;
    const int N = Round(Round(FDispPercent / 100 * (Bottom - Top)) / static_cast<Double>(Step));
    if (N == FLastDrawn) return;
    C->SetClipRect(WorkRect);
    FLastDrawn = 0;
    // Segments stack upwards from the bottom, so Y falls by one step each time.
    int Y = Bottom;  // bottom edge of segment k
    for (int k = 0; k < N; ++k, Y -= Step) {
        C->Rectangle(Left, Y - FSegmWidth, Right, Y);
        ++FLastDrawn;
    }
    C->Brush()->SetColor(FGaugeBack);
    C->Pen()->SetColor(FSegmBorder ? FColBorder : FGaugeBack);
    for (; Y - FSegmWidth >= Top; Y -= Step) C->Rectangle(Left, Y - FSegmWidth, Right, Y);
    // As in the horizontal bar, a slot too short for an unlit segment is returned to the face
    // colour.
    if (Y > Top) FillSpan(C, Left, Y - FSegmWidth, Right, Y, FColBgnd);
    C->NoClip();
}

void TGaugeGp::DrawPointerHorizontal() {
    TCanvas* C = Canvas();
    TRect Track(WorkRect.Left + 2, WorkRect.Top + 2, WorkRect.Right - 2, WorkRect.Bottom - 2);
    if (FSegmBorder && !Track.IsEmpty()) {
        C->Brush()->SetColor(FColBorder);
        C->FrameRect(Track);
    }
    // The fills below stay inside the one-pixel border.
    InflateRect(Track, -1, -1);
    const int Tl = Track.Left, Tt = Track.Top, Tr = Track.Right, Tb = Track.Bottom;
    // Pos is the pointer's right edge and the body reaches back by Len. On a track from 10 to 110,
    // 50 percent with a 10 percent pointer fills 50 to 60.
    int Pos = Round(FDispPercent / 100 * (Tr - Tl)) + Tl;
    int Len = Round(FPntrPercent / 100 * (Tr - Tl));
    if (Len == 0) Len = 1;
    if (Pos == FLastDrawn) return;
    // The position is remembered before it is limited, because the next call compares its own
    // unlimited one.
    FLastDrawn = Pos;
    if (Pos > Tr) Pos = Tr;
    // At 0 percent one pixel of the pointer still shows.
    if (Pos < Tl + 1) Pos = Tl + 1;
    const int Start = Pos - Len;
    if (Start > Tl) FillSpan(C, Tl, Tt, Start, Tb, FGaugeBack);
    FillSpan(C, std::max(Tl, Start), Tt, std::min(Pos, Tr), Tb, FSegmColor);
    FillSpan(C, Pos, Tt, Tr, Tb, FGaugeBack);
}

void TGaugeGp::DrawPointerVertical() {
    TCanvas* C = Canvas();
    TRect Track(WorkRect.Left + 2, WorkRect.Top + 2, WorkRect.Right - 2, WorkRect.Bottom - 2);
    if (FSegmBorder && !Track.IsEmpty()) {
        C->Brush()->SetColor(FColBorder);
        C->FrameRect(Track);
    }
    InflateRect(Track, -1, -1);
    const int Tl = Track.Left, Tt = Track.Top, Tr = Track.Right, Tb = Track.Bottom;
    // Here Pos is the top edge and the body hangs below it: on a track from 10 to 110, 25 percent
    // gives 85, and a length of 10 fills 85 to 95.
    int Pos = Tb - Round(FDispPercent / 100 * (Tb - Tt));
    int Len = Round(FPntrPercent / 100 * (Tb - Tt));
    if (Len == 0) Len = 1;
    if (Pos == FLastDrawn) return;
    FLastDrawn = Pos;
    if (Pos < Tt) Pos = Tt;
    // Keeps one pixel visible at the bottom when the reading is 0 percent.
    if (Pos > Tb - 1) Pos = Tb - 1;
    const int End = Pos + Len;
    if (End < Tb) FillSpan(C, Tl, End, Tr, Tb, FGaugeBack);
    FillSpan(C, Tl, std::max(Pos, Tt), Tr, std::min(End, Tb), FSegmColor);
    FillSpan(C, Tl, Tt, Tr, Pos, FGaugeBack);
}

// ---------------------------------------------------------------------------
// Messages and the damping tick
// ---------------------------------------------------------------------------
void TGaugeGp::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_USER: WMDrawValue(Message); return;
        case WM_SIZE: WMSize(Message); return;  // in place of the default size handling
        default: TRahmen::WndProc(Message); return;
    }
}

void TGaugeGp::WMDrawValue(TMessage&) { DrawValue(); }

void TGaugeGp::WMSize(TMessage&) {
    // Changing the size below can bring another WM_SIZE into this method; the lock makes it return
    // at once.
    if (FSizeLock) return;
    FSizeLock = true;
    // Only the shorter side is limited, and a square counts as horizontal: 300 wide by 150 high
    // becomes 300 by 100.
    if (Height() <= Width()) {
        if (Height() > MaxThickness) SetHeight(MaxThickness);
        if (Height() < MinThickness) SetHeight(MinThickness);
    } else {
        if (Width() > MaxThickness) SetWidth(MaxThickness);
        if (Width() < MinThickness) SetWidth(MinThickness);
    }
    // The shape is compared again because the limits above may have changed it.
    SetOrientation(Height() <= Width() ? orHorizontal : orVertical);
    FSizeLock = false;
}

void TGaugeGp::DampExpired(TObject*) {
    // SendMessage returns only after WndProc has handled the message, so the damping step is done
    // before ForceUpDate runs.
    SendMessage(Handle(), WM_USER, 0, 0);
    ForceUpDate(Handle());
}
