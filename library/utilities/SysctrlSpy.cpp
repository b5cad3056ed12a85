// TCustomSpy: eyes drawn in Paint, pupils drawn from the polling timer.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "SysUtils.h"
#include "Sysctrl.h"

// Draws two eyes whose pupils follow the mouse by polling its position ten times a second. Paint
// draws just the empty eyes; the pupils come from Timer, which calls UpdatePupils to erase the old
// pair and draw the new one when the cursor has moved. The value -1 in the stored positions means
// nothing is drawn or known yet. Invalidate restores that state, so a change of colour or size
// goes through it.
TCustomSpy::TCustomSpy(TComponent* AOwner) : TGraphicControl(AOwner) {
    FTimer = new TTimer(this);
    FTimer->SetInterval(100);
    FTimer->OnTimer = [this](TObject* Sender) { Timer(Sender); };
    FTimer->SetEnabled(true);
    SetBounds(Left(), Top(), 100, 100);
    FEyeColor = clWhite;
    FBordColor = clNavy;
    FPupilColor = clBlack;
    SizePupils();
}

TCustomSpy::~TCustomSpy() = default;

Boolean TCustomSpy::Active() const { return FTimer->Enabled(); }

void TCustomSpy::SetActive(Boolean Value) {
    if (Value == FTimer->Enabled()) return;
    FTimer->SetEnabled(Value);
    Invalidate();
}

void TCustomSpy::SetEyeColor(TColor Value) {
    if (Value == FEyeColor) return;
    FEyeColor = Value;
    Invalidate();
}

void TCustomSpy::SetBordColor(TColor Value) {
    if (Value == FBordColor) return;
    FBordColor = Value;
    Invalidate();
}

void TCustomSpy::SetPupilColor(TColor Value) {
    if (Value == FPupilColor) return;
    FPupilColor = Value;
    Invalidate();
}

void TCustomSpy::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (!ComponentState().Contains(csLoading) && AHeight > AWidth) AHeight = AWidth;
    // Must be worked out before the inherited call, after which Width and Height already hold the
    // new values.
    bool Resized = AWidth != Width() || AHeight != Height();
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (Resized) Invalidate();  // the pupils' size follows the control's
}

void TCustomSpy::SizePupils() {
    // A 100 by 100 control gets radius 200 / 15 = 13 and margin Trunc(15.275) + 2 = 17. At 10
    // pixels or less either way they are 1 and 3.
    FPupilRadius = (Width() <= 10 || Height() <= 10) ? 1 : (Height() + Width()) / 15;
    FPupilMargin = Trunc(FPupilRadius * 1.175) + 2;
}

void TCustomSpy::Invalidate() {
    // Makes the next tick differ from the last known position, so the pupils return even if the
    // mouse rests.
    FLastCursorPos = TPoint(-1, -1);
    FLeftPupil = TPoint(-1, -1);
    FRightPupil = TPoint(-1, -1);
    SizePupils();
    TGraphicControl::Invalidate();
}

int TCustomSpy::EyeWidth() const { return Width() / 2 - 1; }
int TCustomSpy::EyeRight() const { return Width() / 2 + 1; }

TPoint TCustomSpy::EyeCenter(int Index) const {
    // At width 100 the eyes span 0..49 and 51..100, with centres at 25 and 76.
    int X = Index == 0 ? Width() / 4 : EyeRight() + Width() / 4;
    return TPoint(X, Height() / 2);
}

void TCustomSpy::Paint() {
    TCanvas* C = Canvas();
    if (!C) return;
    C->Brush()->SetColor(FEyeColor);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(FBordColor);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Ellipse(0, 0, EyeWidth(), Height());
    C->Ellipse(EyeRight(), 0, Width(), Height());
    // The eyes have just covered the pupils, so the next tick must draw them again even without a
    // mouse movement.
    FLastCursorPos = TPoint(-1, -1);
}

void TCustomSpy::Timer(TObject*) {
    TPoint P;
    if (!GetCursorPos(&P)) return;
    FCursorPos = P;
    if (FCursorPos == FLastCursorPos) return;
    UpdatePupils();
    FLastCursorPos = FCursorPos;
}

void TCustomSpy::UpdatePupils() {
    // Testing one coordinate is enough because both pupils are set and forgotten together.
    if (FLeftPupil.X != -1) DrawPupils(FLeftPupil, FRightPupil, false);
    FLeftPupil = CalcPupil(0);
    FRightPupil = CalcPupil(1);
    DrawPupils(FLeftPupil, FRightPupil, true);
}

void TCustomSpy::DrawPupils(TPoint P1, TPoint P2, bool Show) {
    TCanvas* C = Canvas();
    if (!C) return;
    // Erasing is drawing the same circle in the eye colour. It needs the radius used for drawing,
    // which is why Invalidate forgets the pupils whenever it recomputes the size.
    TColor Col = Show ? FPupilColor : FEyeColor;
    C->Brush()->SetColor(Col);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(Col);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    const int R = FPupilRadius;
    for (TPoint P : {ScreenToClient(P1), ScreenToClient(P2)}) C->Ellipse(P.X - R, P.Y - R, P.X + R, P.Y + R);
}

// Keeps the pupil on the cursor while that lies inside an ellipse around the eye's centre, and
// otherwise puts it on the ellipse's edge in the cursor's direction. The ellipse is the eye less
// the margin: at 100 by 100 its half-axes are 24.5 - 17 = 7.5 and 50 - 17 = 33.
TPoint TCustomSpy::CalcPupil(int Index) const {
    TPoint Origin = ClientOrigin();
    const double Cx = FCursorPos.X, Cy = FCursorPos.Y;
    const double Ex = Origin.X + EyeCenter(Index).X, Ey = Origin.Y + Height() / 2.0;
    const double Dx = Cx - Ex, Dy = Cy - Ey;
    // half-axes of the pupil path; an eye too small for its pupil has none
    const double A = std::max(0.0, EyeWidth() / 2.0 - FPupilMargin);
    const double B = std::max(0.0, Height() / 2.0 - FPupilMargin);
    double X, Y;
    if (Dx != 0 && Dy != 0) {
        double Theta = std::atan(Dy / Dx);
        // atan covers just the right half, so directions to the left are turned by half a circle.
        if (Dx < 0) Theta += std::numbers::pi;
        const double Den = std::hypot(B * std::cos(Theta), A * std::sin(Theta));
        // Distance from the centre to the edge at this angle. With half-axes 7.5 and 33 and a
        // cursor 30 right and 40 below, R is about 11.96, and the pupil moves about 7.2 right and
        // 9.6 down. Den is 0 when both half-axes are 0; the pupil then stays at the centre.
        const double R = Den > 0 ? A * B / Den : 0.0;
        if (std::sqrt(Dx * Dx + Dy * Dy) > R) {
            X = Ex + R * std::cos(Theta);
            Y = Ey + R * std::sin(Theta);
        } else {
            X = Cx;
            Y = Cy;
        }
    } else {
        auto Sign = [](double V) { return V > 0 ? 1.0 : (V < 0 ? -1.0 : 0.0); };
        // On an axis no angle is needed, and Dy / Dx would fail for Dx = 0. The offset is capped
        // at the half-axis: 100 straight below becomes 33.
        X = std::fabs(Dx) < A ? Cx : Ex + A * Sign(Dx);
        Y = std::fabs(Dy) < B ? Cy : Ey + B * Sign(Dy);
    }
    return TPoint(Trunc(X), Trunc(Y));
}
