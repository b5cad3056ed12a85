// What the two panel meters share: properties, scale ends and limits, the
// decade normalisation, the value path with damping, limit events and peak,
// the LEDs, the blinker and the flashing label boxes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Instrect.h"
#include "MeterCore.h"
#include "Tasten.h"  // DarkLedColor
#include "Windows.h"

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TPanelMeter::TPanelMeter(TComponent* AOwner, TPanelKind Kind)
    : TVandorBase(AOwner), FKind(Kind), FFontCapt(std::make_unique<TFont>()), FAlive(std::make_shared<bool>(true)) {
    FacePainted = false;
    FFontCapt->SetColor(clWhite);
    FFontCapt->SetName("Arial");
    // The font's change event also invalidates (the control's own handling stays).
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        if (previous) previous(Sender);
        StyleChanged(Sender);
    };
    FFontCapt->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
    FBlinkId = AddBlinker([this](TObject* Sender) { TimerExpired(Sender); });
    FDampId = AddTimer([this](TObject* Sender) { DampExpired(Sender); });
}

TPanelMeter::~TPanelMeter() {
    *FAlive = false;
    FFontCapt->OnChange = nullptr;
    RemoveTimer(FBlinkId);
    RemoveTimer(FDampId);
}

void TPanelMeter::RepaintFace() {
    if (FacePainted && !FAdjusting) Paint();
}

void TPanelMeter::StyleChanged(TObject*) { Invalidate(); }

// ---------------------------------------------------------------------------
// Plain setters
// ---------------------------------------------------------------------------
#define PANEL_FACE_SETTER(Name, Type, Field) \
    void TPanelMeter::Name(Type V) {         \
        if (V == Field) return;              \
        Field = V;                           \
        RepaintFace();                       \
    }
PANEL_FACE_SETTER(SetPeakMode, TPeakPtrMode, FPeakMode)
PANEL_FACE_SETTER(SetColPeakPtr, TColor, FColPeakPtr)
PANEL_FACE_SETTER(SetColPointer, TColor, FColPointer)
PANEL_FACE_SETTER(SetColScala, TColor, FColScala)
PANEL_FACE_SETTER(SetColShape, TColor, FColShape)
PANEL_FACE_SETTER(SetShape, TmShapeType, FShape)
PANEL_FACE_SETTER(SetLedEna, Boolean, FLedEnable)
#undef PANEL_FACE_SETTER

void TPanelMeter::SetScalaPart(Integer V) {
    V = std::clamp(V, 1, 20);
    if (V == FScalaPart) return;
    FScalaPart = V;
    RepaintFace();
}

void TPanelMeter::SetScalaPsub(Integer V) {
    V = std::clamp(V, -1, 20);
    if (V == FScalaPsub) return;
    FScalaPsub = V;
    RepaintFace();
}

void TPanelMeter::SetFontCapt(TFont* V) {
    if (V && V != FFontCapt.get()) FFontCapt->Assign(V);
    Invalidate();
}

void TPanelMeter::SetDamp(Integer V) {
    if (V == FDamping) return;
    FDamping = std::clamp(V, 0, 10);
    if (FDamping == 0)
        DisableTimer(FDampId);
    else
        EnableTimer(FDampId, 10);  // every tick
}

void TPanelMeter::SetDampPeak(Integer V) {
    if (V == FDampPeak) return;
    FDampPeak = std::clamp(V, 0, 1000);
    if (FDampPeak > 0) EnableTimer(FDampId, 10);
}

void TPanelMeter::SetValue(Double V) {
    if (V == FValue) return;
    FValue = V;
    DrawValue(false);
}

void TPanelMeter::ResetPeakPtr() {
    if (FPeakValue > FValueStart) {
        FPeakValue = FValueStart;
        DrawValue(true);
    }
}

// LEDs: taken only while LedEnable is on; LedOn leaves the blink phase alone.
void TPanelMeter::SetLedOn1(Boolean V) {
    if (!FLedEnable || V == FLedOn1) return;
    FLedOn1 = V;
    DrawLed1();
}

void TPanelMeter::SetLedOn2(Boolean V) {
    if (!FLedEnable || V == FLedOn2) return;
    FLedOn2 = V;
    DrawLed2();
}

void TPanelMeter::SetLedBlink1(Boolean V) {
    if (!FLedEnable || V == FLedBlink1) return;
    FLedBlink1 = V;
    DrawLed1();
}

void TPanelMeter::SetLedBlink2(Boolean V) {
    if (!FLedEnable || V == FLedBlink2) return;
    FLedBlink2 = V;
    DrawLed2();
}

// Redraws the LED in the new colour; LedOn ends unchanged.
void TPanelMeter::SetColLed1(TColor V) {
    FColLed1 = V;
    SetLedOn1(!FLedOn1);
    SetLedOn1(!FLedOn1);
}

void TPanelMeter::SetColLed2(TColor V) {
    FColLed2 = V;
    SetLedOn2(!FLedOn2);
    SetLedOn2(!FLedOn2);
}

// ---------------------------------------------------------------------------
// Scale ends and limits
// ---------------------------------------------------------------------------
void TPanelMeter::SetValueStart(Double X) {
    if (std::isnan(X)) return;
    if (Reading()) {
        FValueStart = X;
        return;
    }
    if (!MeterCore::FitStart(X, FValueEnd, FKind == pkHorizontal ? 1000 : 9999, FNonLinear)) return;
    if (X == FValueStart) return;
    FValueStart = X;
    EndsChanged(true);
    RepaintFace();
}

void TPanelMeter::SetValueEnd(Double X) {
    if (std::isnan(X)) return;
    if (Reading()) {
        FValueEnd = X;
        return;
    }
    // On the decade scale the end keeps one decade at the most up to 1000.
    if (!MeterCore::FitEnd(X, FValueStart, FKind == pkHorizontal ? 1000 : 9999, FNonLinear, 1000)) return;
    if (X == FValueEnd) return;
    FValueEnd = X;
    EndsChanged(false);
    RepaintFace();
}

void TPanelMeter::SetLowerLim(Double X) {
    if (std::isnan(X)) return;
    if (!Reading() && (X < FValueStart || X >= FValueEnd)) X = FValueStart;
    if (X == FLowerLimit) return;
    FLowerLimit = X;
}

void TPanelMeter::SetUpperLim(Double X) {
    if (std::isnan(X)) return;
    if (!Reading() && (X < FValueStart || X > FValueEnd)) X = FValueEnd;
    if (X == FUpperLimit) return;
    FUpperLimit = X;
}

void TPanelMeter::DecadeNormalise() {
    const Boolean was = FAdjusting;
    FAdjusting = true;
    MeterCore::DecadeDefaults(FValue, FValueStart, FValueEnd);
    SetValueStart(FValueStart);
    SetValueEnd(FValueEnd);
    FLog10Start = Log10(FValueStart);
    FLog10End = Log10(FValueEnd);
    FAdjusting = was;
}

void TPanelMeter::SetNonLinear(Boolean V) {
    if (V == FNonLinear) return;
    FNonLinear = V;
    if (V && !Reading()) DecadeNormalise();
    RepaintFace();
}

// ---------------------------------------------------------------------------
// Positions on the scale
// ---------------------------------------------------------------------------
// A grid without width or height (a scale area without size, or a span
// below 0.005 taken raw while reading) puts every value at the scale's origin.
void TPanelMeter::ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const {
    const int64_t dx = std::llabs(int64_t(X) - FGridX0), dy = std::llabs(int64_t(Y) - FGridY0);
    PX = FGridWidth != 0 ? Integer(dx * FScaleWidth / FGridWidth) + FScaleLeft : FScaleLeft;
    PY = FGridHeight != 0 ? Integer(dy * FScaleHeight / FGridHeight) + FScaleTop : FScaleTop;
}

Integer TPanelMeter::LogPosition(Double V) const {
    const Double den = FLog10End - FLog10Start;
    const Integer extent = FKind == pkHorizontal ? FScaleWidth : FScaleHeight;
    const Integer origin = FKind == pkHorizontal ? FScaleLeft : FScaleTop;
    if (den == 0) return FKind == pkHorizontal ? origin : origin + extent;
    const Double from = FKind == pkHorizontal ? FLog10Start : FLog10End;
    return Round(std::fabs(Log10(V) - from) * extent / den) + origin;
}

Integer TPanelMeter::PositionOf(Double V) const {
    if (FNonLinear) return LogPosition(V);
    Integer px, py;
    const Integer g = Round(V * 100);
    if (FKind == pkHorizontal) {
        ScalePnt(g, 0, px, py);
        return px;
    }
    ScalePnt(0, g, px, py);
    return py;
}

// ---------------------------------------------------------------------------
// Value path
// ---------------------------------------------------------------------------
void TPanelMeter::DrawValue(Boolean Full) {
    if (!FacePainted) return;
    const Double prev = FDispValue;
    FDispValue = MeterCore::DampStep(prev, FValue, FDamping);
    const Double d = FDispValue;

    // Crossing back into the scale at its end leaves the pointer where it
    // was; the step still redraws, so that no flashing box stays behind.
    if (FBoxes.Take(d, FValueStart, FValueEnd)) Full = true;
    Integer pos = 0;
    if (FBoxes.Under) pos = PositionOf(FValueStart);
    if (FBoxes.Over) pos = PositionOf(FValueEnd);

    const std::shared_ptr<bool> alive = FAlive;
    auto limits = [&]() {
        switch (MeterCore::LimitCrossing(prev, d, FUpperLimit, FLowerLimit, false)) {
            case MeterCore::lcUpper: Fire(OnUpperLim, this); break;
            case MeterCore::lcLower: Fire(OnLowerLim, this); break;
            case MeterCore::lcNone: break;
        }
    };
    // The upright meter fires before the peak moves, the horizontal one after.
    if (FKind == pkVertical) {
        limits();
        if (!*alive) return;
    }

    Integer pk;
    if (FPeakMode != ppNone) {
        MeterCore::StepPeak(FPeakValue, d, FPeakMode, FDampPeak, FValueStart, FValueEnd);
        pk = PositionOf(FPeakValue);
    } else {
        pk = FKind == pkHorizontal ? FPeakPts[0].X : FPeakPts[0].Y;
    }

    if (FKind == pkHorizontal) {
        limits();
        if (!*alive) return;
    }

    if (FBoxes.Over == FBoxes.Under) pos = PositionOf(d);

    Full = StepReadout(Full);

    const TPoint tip = FPtrPts[0], peakTip = FPeakPts[0];
    const Integer lastPos = FKind == pkHorizontal ? tip.X : tip.Y;
    const Integer lastPk = FKind == pkHorizontal ? peakTip.X : peakTip.Y;
    if (!Full && pos == lastPos && pk == lastPk) return;
    ComposeMoving(pos, pk);
    DrawRange(false);
}

void TPanelMeter::ComposeAndShow(const std::function<void(TCanvas*)>& Draw) {
    TCanvas* B = BackBmp->Canvas();
    B->Draw(0, 0, DrawBmp);
    B->Brush()->SetStyle(bsSolid);
    B->Pen()->SetStyle(psClear);
    B->Pen()->SetMode(pmCopy);
    B->Pen()->SetWidth(1);
    B->Pen()->SetColor(clBlack);
    Draw(B);
    // The LEDs go into BackBmp only: the copy that follows puts them on the screen.
    FComposing = true;
    DrawLed1();
    DrawLed2();
    FComposing = false;
    if (TCanvas* S = Canvas()) S->Draw(0, 0, BackBmp);
}

void TPanelMeter::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        WMDrawValue(Message);
        return;
    }
    TVandorBase::WndProc(Message);
}

void TPanelMeter::WMDrawValue(TMessage&) { DrawValue(false); }

void TPanelMeter::DampExpired(TObject*) {
    SendMessage(Handle(), WM_USER, 0, 0);
    if (FKind == pkHorizontal) ForceUpDate(Handle());
}

// ---------------------------------------------------------------------------
// Blinking, LEDs and label boxes
// ---------------------------------------------------------------------------
void TPanelMeter::TimerExpired(TObject*) {
    if (!FacePainted) return;
    if (FBoxes.Active()) DrawRange(true);
    if (FLedEnable) {
        if (MeterCore::BlinkTick(FLedBlink1, FLedOn1, FLedPhase1)) DrawLed1();
        if (MeterCore::BlinkTick(FLedBlink2, FLedOn2, FLedPhase2)) DrawLed2();
    }
}

void TPanelMeter::DrawLed1() { DrawLed(1); }
void TPanelMeter::DrawLed2() { DrawLed(2); }

void TPanelMeter::DrawLed(int Index) {
    if (!FacePainted || !FLedEnable) return;
    const Boolean lit = Index == 1 ? LedLit1() : LedLit2();
    const TColor base = Index == 1 ? FColLed1 : FColLed2;
    const TColor col = lit ? base : DarkLedColor(base);
    MeterCore::PaintLed(FComposing ? nullptr : Canvas(), BackBmp->Canvas(), LedCentre(Index), FLedRadius, col);
}

// The boxes round the first and the last label flash by exclusive or on the
// screen only; a pointer redraw wipes them, and the redraw that follows draws
// again those whose phase is clear while their condition holds.
void TPanelMeter::DrawRange(Boolean Blink) {
    if (!FacePainted) return;
    FBoxes.Draw(Canvas(), ColBack() == clBlack ? clWhite : FColPointer, Blink);
}

void TPanelMeter::PaintOutline(TCanvas* C, Integer L, Integer T, Integer R, Integer B, Integer Corner) {
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(FColShape);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    if (FShape == smtRectangle)
        C->Rectangle(L, T, R, B);
    else
        C->RoundRect(L, T, R, B, Corner, Corner);
}
