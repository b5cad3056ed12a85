// The one-scale round meters: properties, scale and range rules, the value
// path with damping, peak pointer and limit events, LEDs and the flashing
// label boxes.
#include <algorithm>
#include <cmath>

#include "Instrund.h"
#include "MeterCore.h"
#include "Windows.h"

namespace {
// The dark version of an LED colour: each colour byte keeps its bits 0x60.
constexpr TColor LedDark(TColor C) { return static_cast<TColor>(static_cast<uint32_t>(C) & 0xFF606060u); }
// Has to agree with the number of cells that DrawDial gives to the display's Init.
constexpr int ReadoutCells = 4;
}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TRoundMeter::TRoundMeter(TComponent* AOwner, TMeterKind Kind)
    : TVandorBase(AOwner), FKind(Kind), FAlive(std::make_shared<bool>(true)) {
    // Until the first paint sets this, the setters only store their values and the drawing methods
    // return.
    FacePainted = false;
    Font()->SetName("Arial");
    Font()->SetColor(clWhite);
    FColBack = clNavy;
    FCaptionText = Kind == mk120 ? "l/min" : "U/min x100";
    switch (Kind) {
        case mk120: SetBounds(Left(), Top(), 250, 112); break;
        case mk180: SetBounds(Left(), Top(), 250, 144); break;
        case mk270: SetBounds(Left(), Top(), 200, 200); break;
    }
    FDisp = new TDigDisplay;
    // Both callbacks hold a bare pointer to this meter, so the timers have to be removed before it
    // goes, as the destructor does.
    FBlinkTimer = AddBlinker([this](TObject* Sender) { TimerExpired(Sender); });
    FDampTimer = AddTimer([this](TObject* Sender) { DampExpired(Sender); });
}

// The flag is cleared first: a DrawValue still running further up the stack, whose event handler
// destroyed the meter, holds its own reference to it and then leaves without touching a member.
TRoundMeter::~TRoundMeter() {
    *FAlive = false;
    RemoveTimer(FBlinkTimer);
    RemoveTimer(FDampTimer);
    delete FDisp;
    FDisp = nullptr;
}

TMeter120::TMeter120(TComponent* AOwner) : TRoundMeter(AOwner, mk120) {}
TMeter180::TMeter180(TComponent* AOwner) : TRoundMeter(AOwner, mk180) {}
TMeter270::TMeter270(TComponent* AOwner) : TRoundMeter(AOwner, mk270) {}

// FAdjusting marks a group of changes in progress. Without it, DecadeAdjust, which runs inside
// DrawDial, could start another paint through the scale setters.
void TRoundMeter::RepaintFace() {
    if (FacePainted && !FAdjusting) Paint();
}

void TRoundMeter::StyleChanged(TObject*) { Invalidate(); }

// ---------------------------------------------------------------------------
// Plain setters
// ---------------------------------------------------------------------------
#define METER_COLOUR_SETTER(Name, Field)         \
    void TRoundMeter::Name(TColor V) {           \
        if (V == Field) return;                  \
        Field = V;                               \
        RepaintFace();                           \
    }
// These colours are painted into the cached face, so a change needs the whole dial drawn again.
METER_COLOUR_SETTER(SetColScala, FColScala)
METER_COLOUR_SETTER(SetColShape, FColShape)
METER_COLOUR_SETTER(SetColCircle, FColCircle)
METER_COLOUR_SETTER(SetColMin, FColMin)
METER_COLOUR_SETTER(SetColMid, FColMid)
METER_COLOUR_SETTER(SetColMax, FColMax)
METER_COLOUR_SETTER(SetColDBack, FColDBack)
METER_COLOUR_SETTER(SetColDRand, FColDRand)
METER_COLOUR_SETTER(SetColDisp, FColDisplay)
#undef METER_COLOUR_SETTER

void TRoundMeter::SetShapeT(TShapeTypeT V) {
    if (V == FShape) return;
    FShape = V;
    RepaintFace();
}

void TRoundMeter::SetOrient(TOrientType V) {
    if (V == FOrientation) return;
    FOrientation = V;
    Invalidate();
}

// The pointers are not part of the cached face. It is enough to compose them over DrawBmp again,
// without redrawing the dial.
void TRoundMeter::SetColPointer(TColor V) {
    if (V == FColPointer) return;
    FColPointer = V;
    DrawValue(true);
}

void TRoundMeter::SetColPeakPtr(TColor V) {
    if (V == FColPeakPtr) return;
    FColPeakPtr = V;
    DrawValue(true);
}

void TRoundMeter::SetPeakMode(TPeakPtrMode V) {
    if (V == FPeakMode) return;
    FPeakMode = V;
    DrawValue(true);
}

void TRoundMeter::SetLedEna(Boolean V) {
    if (V == FLedEnable) return;
    FLedEnable = V;
    RepaintFace();
}

void TRoundMeter::SetDispEna(Boolean V) {
    if (V == FDispEnable) return;
    FDispEnable = V;
    RepaintFace();
}

void TRoundMeter::SetDispFixPnt(Boolean V) {
    FDispFixPnt = V;
    RepaintFace();
}

void TRoundMeter::SetDispItalic(Boolean V) {
    FDispItalic = V;
    if (FDisp) FDisp->Italic = V;
    RepaintFace();
}

void TRoundMeter::SetCaption(const std::string& V) {
    FCaptionText = V;
    RepaintFace();
}

// The lower limit of 1 matters, as DrawDial divides the sweep by this number. Clamping comes
// before the comparison, so 25 on top of 20 changes nothing.
void TRoundMeter::SetScalaPart(Integer V) {
    V = std::clamp(V, 1, 20);
    if (V == FScalaPart) return;
    FScalaPart = V;
    RepaintFace();
}

// -1 lets DrawDial choose, 0 means no small ticks, and any other number is the count of small
// ticks between two main ones on a linear scale.
void TRoundMeter::SetScalaPsub(Integer V) {
    V = std::clamp(V, -1, 20);
    if (V == FScalaPsub) return;
    FScalaPsub = V;
    RepaintFace();
}

void TRoundMeter::SetLedBlink1(Boolean V) {
    if (V == FLedBlink1) return;
    FLedBlink1 = V;
    DrawLed1();
}

void TRoundMeter::SetLedBlink2(Boolean V) {
    if (V == FLedBlink2) return;
    FLedBlink2 = V;
    DrawLed2();
}

// The blink state follows at once, so that a change does not wait for the next timer tick.
void TRoundMeter::SetLedOn1(Boolean V) {
    if (V == FLedOn1) return;
    FLedOn1 = V;
    FLedState1 = V;
    DrawLed1();
}

void TRoundMeter::SetLedOn2(Boolean V) {
    if (V == FLedOn2) return;
    FLedOn2 = V;
    FLedState2 = V;
    DrawLed2();
}

// Redraws the lamp in the new colour; LedOn ends unchanged.
void TRoundMeter::SetColLed1(TColor V) {
    // Switching the lamp over and back passes the test for an unchanged value in SetLedOn1 and so
    // draws it twice, the second time in its proper state. The blink state ends equal to LedOn.
    FColLed1 = V;
    SetLedOn1(!FLedOn1);
    SetLedOn1(!FLedOn1);
}

void TRoundMeter::SetColLed2(TColor V) {
    FColLed2 = V;
    SetLedOn2(!FLedOn2);
    SetLedOn2(!FLedOn2);
}

void TRoundMeter::SetDamp(Integer V) {
    if (V == FDamping) return;
    // With damping, each timer tick runs DrawValue once more and brings the shown value one step
    // nearer to the set one. Without it a single step is enough and the timer can rest.
    FDamping = std::clamp(V, 0, 10);
    if (FDamping == 0)
        DisableTimer(FDampTimer);
    else
        EnableTimer(FDampTimer, 10);  // one tick
}

void TRoundMeter::SetDampPeak(Integer V) {
    if (V == FDampPeak) return;
    // Zero leaves the timer as it is, because the damping of the value may still need it.
    FDampPeak = std::clamp(V, 0, 1000);
    if (FDampPeak > 0) EnableTimer(FDampTimer, 10);
}

// The value is stored without clamping: one beyond the scale is what makes a label box flash. Only
// one damped step is drawn here, the rest follow from the timer, and before the first paint the
// value simply waits.
void TRoundMeter::SetValue(Double V) {
    if (V == FValue) return;
    FValue = V;
    DrawValue(false);
}

void TRoundMeter::ResetPeakPtr() {
    if (FPeak > FValueStart) {
        FPeak = FValueStart;
        DrawValue(true);
    }
}

// ---------------------------------------------------------------------------
// Scale and ranges
// ---------------------------------------------------------------------------
void TRoundMeter::ResetRanges() {
    // Each range takes a tenth of the scale: from 0 to 100 they become 0 to 10, 50 to 60 and 90 to
    // 100.
    const Double step = (FValueEnd - FValueStart) / 10;
    FValueMinA = FValueStart;
    FValueMinE = FValueStart + step;
    FValueMidA = (FValueEnd + FValueStart) / 2;
    FValueMidE = FValueMidA + step;
    FValueMaxE = FValueEnd;
    FValueMaxA = FValueEnd - step;
}

void TRoundMeter::SetValueStart(Double X) {
    // While properties are being loaded the other end may not have arrived yet, so the raw number
    // is kept without any check against it.
    if (Reading()) {
        FValueStart = X;
        FPeak = X;
        return;
    }
    if (!MeterCore::FitStart(X, FValueEnd, 1000, FNonLinear)) return;
    if (X == FValueStart) return;
    FValueStart = X;
    // The old ranges may not fit the new scale, so they are replaced by the defaults, and ranges
    // set by hand are lost. A caller therefore sets the scale first and its ranges afterwards.
    ResetRanges();
    if (FValue < FValueStart) FValue = FValueStart;
    FPeak = FValueStart;
    RepaintFace();
}

void TRoundMeter::SetValueEnd(Double X) {
    if (Reading()) {
        FValueEnd = X;
        return;
    }
    if (!MeterCore::FitEnd(X, FValueStart, 1000, FNonLinear, 1000)) return;
    if (X == FValueEnd) return;
    FValueEnd = X;
    ResetRanges();
    // A value above the new end is pulled down to it, so shortening the scale does not by itself
    // leave the set value beyond the end.
    if (FValue > FValueEnd) FValue = FValueEnd;
    RepaintFace();
}

void TRoundMeter::SetValMinA(Double X) {
    if (!Reading()) {
        // A start at or above the range's own end is moved to one below that end: with an end of
        // 10, 12 becomes 9. The starts of the other two ranges follow the same rule.
        if (X < FValueStart)
            X = FValueStart;
        else if (X >= FValueMinE)
            X = FValueMinE - 1;
    }
    if (X == FValueMinA) return;
    FValueMinA = X;
    if (!Reading()) RepaintFace();
}

void TRoundMeter::SetValMidA(Double X) {
    if (!Reading()) {
        if (X < FValueStart)
            X = FValueStart;
        else if (X >= FValueMidE)
            X = FValueMidE - 1;
    }
    if (X == FValueMidA) return;
    FValueMidA = X;
    if (!Reading()) RepaintFace();
}

void TRoundMeter::SetValMaxA(Double X) {
    if (!Reading()) {
        if (X < FValueStart)
            X = FValueStart;
        else if (X >= FValueMaxE)
            X = FValueMaxE - 1;
    }
    if (X == FValueMaxA) return;
    FValueMaxA = X;
    if (!Reading()) RepaintFace();
}

void TRoundMeter::SetValMinE(Double X) {
    if (!Reading()) {
        // The counterpart for the ends: one at or below its start becomes the start plus 1, and
        // one beyond the scale is cut to the scale's end.
        if (X <= FValueMinA)
            X = FValueMinA + 1;
        else if (X > FValueEnd)
            X = FValueEnd;
    }
    if (X == FValueMinE) return;
    FValueMinE = X;
    if (!Reading()) RepaintFace();
}

void TRoundMeter::SetValMidE(Double X) {
    if (!Reading()) {
        if (X <= FValueMidA)
            X = FValueMidA + 1;
        else if (X > FValueEnd)
            X = FValueEnd;
    }
    if (X == FValueMidE) return;
    FValueMidE = X;
    if (!Reading()) RepaintFace();
}

// The upper range may be empty: an end equal to its start is accepted.
void TRoundMeter::SetValMaxE(Double X) {
    if (!Reading()) {
        // The test is strict here, unlike in the other two, so equality passes. DrawDial then
        // finds both radials at the same point and leaves the range out.
        if (X < FValueMaxA)
            X = FValueMaxA + 1;
        else if (X > FValueEnd)
            X = FValueEnd;
    }
    if (X == FValueMaxE) return;
    FValueMaxE = X;
    if (!Reading()) RepaintFace();
}

void TRoundMeter::DecadeAdjust() {
    const bool was = FAdjusting;
    // The former state is kept and put back at the end, so that a caller which is itself adjusting
    // stays so.
    FAdjusting = true;
    MeterCore::DecadeDefaults(FValue, FValueStart, FValueEnd);
    SetValueStart(FValueStart);
    SetValueEnd(FValueEnd);
    // Taken only after both setters have run, as these may still change the ends. AngleOf relies
    // on the two logarithms matching the current scale.
    FLogStart = Log10(FValueStart);
    FLogEnd = Log10(FValueEnd);
    FAdjusting = was;
}

void TRoundMeter::SetNonLinear(Boolean V) {
    if (V == FNonLinear) return;
    FNonLinear = V;
    if (V && !Reading()) {
        // The ends may have moved, so each range limit is passed through its own setter to be
        // checked against the new scale. Repaints are held back meanwhile, and one follows at the
        // end. During loading only the flag is stored and DrawDial adjusts the scale later.
        DecadeAdjust();
        const bool was = FAdjusting;
        FAdjusting = true;
        SetValMinA(FValueMinA);
        SetValMinE(FValueMinE);
        SetValMidA(FValueMidA);
        SetValMidE(FValueMidE);
        SetValMaxA(FValueMaxA);
        SetValMaxE(FValueMaxE);
        FAdjusting = was;
    }
    RepaintFace();
}

// A zero or unusable span (possible only with raw values from the loading
// bracket) puts everything at the start of the scale.
Double TRoundMeter::AngleOf(Double V) const {
    // The angle counts from the start of the scale and carries the sign of the sweep. With a sweep
    // of 270, 25 on a scale from 0 to 100 gives 67.5, and 10 on decades from 1 to 1000 gives a
    // third, 90.
    const Double span = Span() * FDir;
    Double a;
    if (FNonLinear) {
        const Double den = FLogEnd - FLogStart;
        if (den == 0) return 0;
        a = (Log10(V) - FLogStart) * span / den;
    } else {
        const Double den = FValueEnd - FValueStart;
        if (den == 0) return 0;
        a = span / den * (V - FValueStart);
    }
    // A logarithm of zero or of a negative value has no finite result; such a value is shown at
    // the start.
    return std::isfinite(a) ? a : 0;
}

// ---------------------------------------------------------------------------
// Value path
// ---------------------------------------------------------------------------
std::string TRoundMeter::ReadoutFor(Double Shown) const {
    int n;
    // With a fixed point the scale alone sets the decimals, so the point does not jump as the
    // value moves. From 0 to 250 that is one decimal, also for 42.5, which would get two when
    // judged by its own size.
    if (FDispFixPnt) {
        if (FValueEnd < 10 && FValueStart > -10)
            n = 3;
        else if (FValueEnd < 100 && FValueStart > -100)
            n = 2;
        else if (FValueEnd < 1000 && FValueStart > -1000)
            n = 1;
        else
            n = 0;
    } else {
        const Double a = std::fabs(Shown);
        // Digits before the point and decimals together fill the four cells: 3 after one digit, 2
        // after two, 1 after three.
        n = a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
    }
    return MeterCore::ReadoutText(Shown, ReadoutCells, n);
}

void TRoundMeter::DrawValue(Boolean Full) {
    if (!FacePainted) return;
    const Double o = FShown;
    // o is what the pointer shows now, FValue the target and d the next step between them. Ends,
    // limits and read-out all go by d, so with damping the events come when the pointer gets
    // there, not when the value is set.
    const Double d = MeterCore::DampStep(o, FValue, FDamping);

    // Ends. Crossing back into the scale exactly at its end leaves the
    // pointer where it was; the step still redraws, so that no flashing box
    // stays behind.
    if (FBoxes.Take(d, FValueStart, FValueEnd)) Full = true;
    Double ptrAngle = 0;
    // Beyond the upper end the pointer stands at the full sweep, below the lower end at 0. A value
    // within the scale gets its own angle further down.
    if (FBoxes.Over) ptrAngle = Span() * FDir;

    // Limit events (strict on both sides).
    const std::shared_ptr<bool> alive = FAlive;
    // A handler may destroy the meter. The local copy keeps the flag itself alive for the test
    // that follows, after which members may be used again. FShown still holds the previous step
    // while a handler runs.
    switch (MeterCore::LimitCrossing(o, d, FValueMaxA, FValueMinE, true)) {
        case MeterCore::lcUpper: Fire(OnUpperLim, this); break;
        case MeterCore::lcLower: Fire(OnLowerLim, this); break;
        case MeterCore::lcNone: break;
    }
    if (!*alive) return;

    FShown = d;
    MeterCore::StepPeak(FPeak, FShown, FPeakMode, FDampPeak, FValueStart, FValueEnd);

    // Read-out, painted into the cached face.
    if (FDispEnable && FDisp) {
        const std::string text = ReadoutFor(FShown);
        // The digits are painted only when their text changes. They go into DrawBmp, and since a
        // partial step copies just the area of the pointers, a new text calls for the full
        // picture.
        if (Full || text != FDisp->GetString().str()) {
            FDisp->PaintStr(text, DrawBmp->Canvas(), FColDisplay);
            Full = true;
        }
    }

    // Pointer and peak angles, candidate tips.
    if (FBoxes.Under == FBoxes.Over) ptrAngle = AngleOf(FShown);
    const Double peakAngle = FPeakMode != ppNone ? AngleOf(FPeak) : 0;
    // Starts as the current tip, so that without a peak pointer the comparison below sees no
    // movement.
    TPoint tip, peakTip = FPeakCur[0];
    RotatePnt(ptrAngle, FC, FPtrRest[0], tip);
    if (FPeakMode != ppNone) RotatePnt(peakAngle, FC, FPeakRest[0], peakTip);

    // Tips are compared in whole pixels, so a step too small to move one costs no drawing.
    if (Full || !(tip == FPtrCur[0]) || !(peakTip == FPeakCur[0])) {
        DrawPointerStep(ptrAngle, peakAngle, !Full);
        DrawRange(false);
    }
}

void TRoundMeter::DrawPointerStep(Double PtrAngle, Double PeakAngle, Boolean Partial) {
    TCanvas* B = BackBmp->Canvas();
    // Turned from the resting corners each time, never from the current ones, so rounding errors
    // do not build up.
    for (int i = 0; i < 3; ++i) RotatePnt(PtrAngle, FC, FPtrRest[i], FPtrCur[i]);
    if (FPeakMode != ppNone)
        for (int i = 0; i < 3; ++i) RotatePnt(PeakAngle, FC, FPeakRest[i], FPeakCur[i]);
    // Where the pointers lie now (a margin round their corners).
    TRect Now(FPtrCur[0].X, FPtrCur[0].Y, FPtrCur[0].X, FPtrCur[0].Y);
    // Right and bottom edges are exclusive, so -2 and +3 leave the same margin of two pixels on
    // all sides.
    auto Take = [&Now](const TPoint& P) {
        Now.Left = std::min(Now.Left, P.X - 2);
        Now.Top = std::min(Now.Top, P.Y - 2);
        Now.Right = std::max(Now.Right, P.X + 3);
        Now.Bottom = std::max(Now.Bottom, P.Y + 3);
    };
    for (int i = 0; i < 3; ++i) Take(FPtrCur[i]);
    if (FPeakMode != ppNone)
        for (int i = 0; i < 3; ++i) Take(FPeakCur[i]);
    // A step that only moves the pointers restores the face under their old
    // and new places and shows just that; the flashing boxes (drawn on the
    // screen only) need the whole picture.
    TRect R;
    // The union covers the place to be wiped as well as the new one. The whole picture is used
    // when nothing was drawn before, a box is flashing, or the union lies outside the bitmap.
    const bool Part = Partial && !FPtrDrawn.IsEmpty() && !FBoxes.Active() && UnionRect(R, FPtrDrawn, Now) &&
                      IntersectRect(R, R, TRect(0, 0, BackBmp->Width(), BackBmp->Height()));
    if (Part)
        B->CopyRect(R, DrawBmp->Canvas(), R);
    else
        B->Draw(0, 0, DrawBmp);
    B->Brush()->SetStyle(bsSolid);
    B->Brush()->SetColor(FColPointer);
    B->Pen()->SetStyle(psClear);
    B->Pen()->SetMode(pmCopy);
    B->Pen()->SetColor(clBlack);
    if (FKind == mk120) B->SetClipRect(FClip);
    B->Polygon(FPtrCur, 3);
    if (FPeakMode != ppNone) {
        B->Brush()->SetColor(FColPeakPtr);
        B->Polygon(FPeakCur, 3);
    }
    if (FKind == mk120) B->NoClip();
    // The lamps go into BackBmp only: drawing them on the screen too would be
    // covered by the copy that follows at once.
    // (A partial step leaves a lamp outside the restored part as it is.)
    FComposing = true;
    // A lamp needs drawing again only where the restored area has covered it with its bare
    // housing. In a full step that is true of both.
    auto Touched = [&](TPoint C) {
        TRect L(C.X - FLedR - 2, C.Y - FLedR - 2, C.X + FLedR + 3, C.Y + FLedR + 3), X;
        return !Part || IntersectRect(X, L, R);
    };
    if (Touched(FLed1)) DrawLed1();
    if (Touched(FLed2)) DrawLed2();
    FComposing = false;
    if (TCanvas* S = Canvas()) {
        if (Part)
            S->CopyRect(R, B, R);
        else
            S->Draw(0, 0, BackBmp);
    }
    // Kept for the next step, which has to wipe the pointers from here.
    FPtrDrawn = Now;
}

void TRoundMeter::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        WMDrawValue(Message);
        return;
    }
    TVandorBase::WndProc(Message);
}

// A low byte other than zero in LParam asks for a full redraw; the damping timer sends 0 and gets
// a partial step where possible.
void TRoundMeter::WMDrawValue(TMessage& Message) { DrawValue(LOBYTE(static_cast<uintptr_t>(Message.LParam)) != 0); }

void TRoundMeter::DampExpired(TObject*) {
    // SendMessage returns only after DrawValue has run, so the update that follows finds the step
    // already drawn.
    SendMessage(Handle(), WM_USER, 0, 0);
    if (FKind == mk120)
        Update();
    else
        ForceUpDate(Handle());
}

// ---------------------------------------------------------------------------
// Blinking, LEDs and label boxes
// ---------------------------------------------------------------------------
void TRoundMeter::TimerExpired(TObject*) {
    if (!FacePainted) return;
    // The boxes flash whether or not the lamps are enabled. Each call with Blink set is one tick
    // of their phase.
    if (FBoxes.Active()) DrawRange(true);
    if (FLedEnable) {
        if (MeterCore::BlinkTick(FLedBlink1, FLedOn1, FLedState1)) DrawLed1();
        if (MeterCore::BlinkTick(FLedBlink2, FLedOn2, FLedState2)) DrawLed2();
    }
}

void TRoundMeter::DrawLed1() { DrawLed(1); }
void TRoundMeter::DrawLed2() { DrawLed(2); }

void TRoundMeter::DrawLed(int Index) {
    if (!FacePainted || !FLedEnable) return;
    const bool lit = Index == 1 ? LedLit1() : LedLit2();
    const TColor base = Index == 1 ? FColLed1 : FColLed2;
    // Unlit, the lamp keeps a dim form of its colour: a red byte of 0xFF becomes 0x60.
    const TColor col = lit ? base : LedDark(base);
    // While a pointer step is being composed no screen canvas is passed; at other times the lamp
    // goes to the screen and to BackBmp, so the next copy does not undo it.
    MeterCore::PaintLed(FComposing ? nullptr : Canvas(), BackBmp->Canvas(), Index == 1 ? FLed1 : FLed2, FLedR, col);
}

// The boxes round the first and the last label flash by exclusive or on the
// screen only; a pointer redraw wipes them, and this redraws those whose
// phase is clear while their condition holds.
void TRoundMeter::DrawRange(Boolean Blink) {
    if (!FacePainted) return;
    FBoxes.Draw(Canvas(), ColBack() == clBlack ? clWhite : FColPointer, Blink);
}
