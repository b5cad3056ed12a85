// The ten-turn potentiometer TPoti10T.
//
// The face is laid out on the design grid of the round controls. The knob
// turns ten times over the range: a grabbed knob follows the mouse's angle
// round the centre, 360 degrees being a tenth of the range. A press on the
// scale outside the knob sets the value under the mouse, and a drag along the
// scale sweeps the range once, with the same jump guard as the rotary
// potentiometer. The counter shows the value in four seven-segment cells.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Potis.h"
#include "Tasten.h"  // DarkLedColor

using namespace PotisShared;

namespace {

constexpr int CounterCells = 4;
// The three bars (character 127) in every cell: the counter's overflow pattern.
constexpr char OverflowCell = '\x7f';

bool IsSeparator(char Ch) { return Ch == '.' || Ch == ',' || Ch == ':' || Ch == ';'; }

// Cells a text takes on the display: a separator after a character shares its cell.
int CellsOf(const std::string& T) {
    int n = 0;
    for (size_t i = 0; i < T.size(); ++i)
        if (!(i > 0 && IsSeparator(T[i]) && !IsSeparator(T[i - 1]))) ++n;
    return n;
}

// Decimals of the counter: by the range or by the value.
int CounterDecimals(bool FixPnt, double V, double Start, double End) {
    if (FixPnt) {
        if (End < 10 && Start > -10) return 3;
        if (End < 100 && Start > -100) return 2;
        if (End < 1000 && Start > -1000) return 1;
        return 0;
    }
    const double a = std::fabs(V);
    return a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
}

// The counter's text: fixed point with N decimals, blanks in front up to five
// characters (a whole number: up to the four cells). A text too long for the four cells gives up decimals (rounded
// again, never cut); when even the whole number does not fit, or the value
// takes an exponent form or is no number, every cell shows the overflow pattern.
std::string CounterFor(double V, int N) {
    const std::string overflow(CounterCells, OverflowCell);
    if (!std::isfinite(V)) return overflow;
    for (; N >= 0; --N) {
        std::string t = CutToChars(FloatToStrF(V, ffFixed, 4, N), 10);
        if (t.find('E') != std::string::npos) return overflow;
        if (N > 0)
            while (t.size() < 5) t.insert(t.begin(), ' ');
        // A short whole number is right-aligned too: cells past the end of
        // the text would keep the digits of an earlier value.
        while (CellsOf(t) < CounterCells) t.insert(t.begin(), ' ');
        if (CellsOf(t) <= CounterCells) return t;
    }
    return overflow;
}

}  // namespace

// ===========================================================================
// Construction
// ===========================================================================
TPoti10T::TPoti10T(TComponent* AOwner) : TVandorBase(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    FCaption = "Volt";
    SetWidth(200);
    SetHeight(200);
    Font()->SetColor(clBlack);
    FDisp = new TDigDisplay;
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
    FBlinkId = AddBlinker([this](TObject* Sender) { Blink(Sender); });
}

TPoti10T::~TPoti10T() {
    RemoveTimer(FTimerId);
    RemoveTimer(FBlinkId);
    delete FDisp;
    FDisp = nullptr;
}

bool TPoti10T::Reading() const { return ComponentState().Contains(csReading); }

// ===========================================================================
// Properties
// ===========================================================================
void TPoti10T::SetValue(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValue = Value;
        return;
    }
    if (Value > FValueEnd) Value = FValueEnd;
    if (Value < FValueStart) Value = FValueStart;
    if (Value != FValue) {
        FValue = Value;
        DrawValue(false);
    }
}

void TPoti10T::SetValueStart(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueStart = Value;
        return;
    }
    Value = RangeStart(Value, FValueEnd);
    if (Value != FValueStart) {
        FValueStart = Value;
        if (FValue < FValueStart) FValue = FValueStart;
        Invalidate();
    }
}

void TPoti10T::SetValueEnd(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueEnd = Value;
        return;
    }
    Value = RangeEnd(Value, FValueStart);
    if (Value != FValueEnd) {
        FValueEnd = Value;
        if (FValue > FValueEnd) FValue = FValueEnd;
        Invalidate();
    }
}

void TPoti10T::SetScalaPart(Integer Value) {
    Value = std::clamp(Value, 1, 10);
    if (Value != FScalaPart) {
        FScalaPart = Value;
        Invalidate();
    }
}

void TPoti10T::SetDragDelay(Integer Value) { FDragDelay = std::clamp(Value, 0, 20); }

void TPoti10T::SetCaption(const string10& Value) {
    if (Value.str() == FCaption.str()) return;
    FCaption = Value;
    if (FCaptEnable && FPainted) Invalidate();
}

void TPoti10T::SetColCaption(TColor Value) {
    if (Value == FColCaption) return;
    FColCaption = Value;
    if (FCaptEnable && FPainted) Invalidate();
}

void TPoti10T::SetDispFixPnt(Boolean Value) {
    FDispFixPnt = Value;
    Invalidate();
}

void TPoti10T::SetDispItalic(Boolean Value) {
    FDispItalic = Value;
    FDisp->Italic = Value;
    Invalidate();
}

void TPoti10T::SetLedOn1(Boolean Value) {
    FLedOn1 = Value;
    FPhase1 = Value;
    DrawLed1();
}

void TPoti10T::SetLedOn2(Boolean Value) {
    FLedOn2 = Value;
    FPhase2 = Value;
    DrawLed2();
}

void TPoti10T::SetLedBlink1(Boolean Value) {
    FLedBlink1 = Value;
    DrawLed1();
}

void TPoti10T::SetLedBlink2(Boolean Value) {
    FLedBlink2 = Value;
    DrawLed2();
}

void TPoti10T::SetColLed1(TColor Value) {
    FColLed1 = Value;
    SetLedOn1(FLedOn1);
}

void TPoti10T::SetColLed2(TColor Value) {
    FColLed2 = Value;
    SetLedOn2(FLedOn2);
}

namespace {
template <class T> void StoreAndInvalidate(TControl* C, T& Field, T Value) {
    if (Value == Field) return;
    Field = Value;
    C->Invalidate();
}
}  // namespace

void TPoti10T::SetCaptEnable(Boolean Value) { StoreAndInvalidate(this, FCaptEnable, Value); }
void TPoti10T::SetPresEnable(Boolean Value) { StoreAndInvalidate(this, FPresEnable, Value); }
void TPoti10T::SetDispEnable(Boolean Value) { StoreAndInvalidate(this, FDispEnable, Value); }
void TPoti10T::SetLedEnable(Boolean Value) { StoreAndInvalidate(this, FLedEnable, Value); }
void TPoti10T::SetColPointer1(TColor Value) { StoreAndInvalidate(this, FColPointer1, Value); }
void TPoti10T::SetColPointer2(TColor Value) { StoreAndInvalidate(this, FColPointer2, Value); }
void TPoti10T::SetColScala(TColor Value) { StoreAndInvalidate(this, FColScala, Value); }
void TPoti10T::SetColButton(TColor Value) { StoreAndInvalidate(this, FColButton, Value); }
void TPoti10T::SetColLight(TColor Value) { StoreAndInvalidate(this, FColLight, Value); }
void TPoti10T::SetColShade(TColor Value) { StoreAndInvalidate(this, FColShade, Value); }
void TPoti10T::SetColPreset(TColor Value) { StoreAndInvalidate(this, FColPreset, Value); }
void TPoti10T::SetColDBack(TColor Value) { StoreAndInvalidate(this, FColDBack, Value); }
void TPoti10T::SetColDRand(TColor Value) { StoreAndInvalidate(this, FColDRand, Value); }
void TPoti10T::SetColDisplay(TColor Value) { StoreAndInvalidate(this, FColDisplay, Value); }

void TPoti10T::StyleChanged(TObject*) { Invalidate(); }

std::string TPoti10T::CounterText() const { return FDisp->GetString().str(); }

// ===========================================================================
// Drawing
// ===========================================================================
void TPoti10T::Paint() {
    TVandorBase::Paint();
    FPainted = true;
    FKnobAngle = 0;
    DrawOrgBmp();
    DrawLed1();
    DrawLed2();
    Fire(OnRepaint, this);
}

void TPoti10T::DrawOrgBmp() {
    TCanvas* c = DrawBmp->Canvas();
    c->Font()->Assign(Font());
    const TRect work = WorkRect;
    FPresetRect.Left = work.Left;
    FPresetRect.Right = work.Left + std::max(work.Width() / 6, 12);
    FPresetRect.Bottom = work.Bottom;
    FPresetRect.Top = work.Bottom - std::max(work.Height() / 10, 11);

    // Maker's mark, above the preset button when there is one.
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(0x808080);
    c->Font()->SetHeight(-9);
    c->Font()->SetStyle({});
    c->Font()->SetName("Arial");
    c->TextOut(work.Left + 2, (FPresEnable ? FPresetRect.Top : work.Bottom) - 12, BrakonStr.str());

    const TDialGrid g(work, Width(), Height());
    WorkRect = g.R;
    if (!g.Usable()) {
        // Too small for a dial: the frame only, and the mouse is ignored.
        FPainted = false;
        if (TCanvas* s = Canvas()) s->Draw(0, 0, DrawBmp);
        return;
    }
    const TPoint C = g.Pt(0, 0);
    FCentre = C;

    // LED sockets in the upper corners; the lit discs are one pixel smaller.
    const int r = g.Pt(100, 0).X - Width() / 2;
    FLedC1 = TPoint(g.R.Left + 3 * r / 2, g.R.Top + 3 * r / 2);
    FLedC2 = TPoint(g.R.Right - 3 * r / 2, g.R.Top + 3 * r / 2);
    FLedR = r - 1;
    if (FLedEnable && FLedR >= 1) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(clGray);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clMaroon);
        for (const TPoint& L : {FLedC1, FLedC2}) c->Ellipse(L.X - r, L.Y - r, L.X + r, L.Y + r);
    }

    // Scale and caption in the control canvas's own font (not Font).
    if (TCanvas* own = Canvas())
        c->Font()->Assign(own->Font());
    else {
        TFont plain;
        c->Font()->Assign(&plain);
    }
    PaintValueScale(c, g, C, FColScala, FontAutom(), FValueStart, FValueEnd, FScalaPart);
    if (FCaptEnable) {
        c->Font()->SetColor(FColCaption);
        FCaptPos = TPoint(g.R.Right - c->TextWidth(FCaption.str()), FPresetRect.Bottom - std::abs(c->Font()->Height()));
        c->TextOut(FCaptPos.X, FCaptPos.Y, FCaption.str());
    }

    PaintKnob(c, g, C, FColLight, FColButton, FColShade, clBlack);
    const TPoint k = g.Pt(-400, 400);
    FKnobR = C.X - k.X;

    // Value pointer (a triangle on the rim) at the start of the scale, and
    // the knob marker (a disc on the body's edge) pointing down.
    const int t600 = g.Pt(-600, 600).Y, t400 = k.Y, gap = t400 - t600;
    FPtr0[0] = Rotated(-135, C, TPoint(C.X, t600));
    FPtr0[1] = Rotated(-135, C, TPoint(C.X - gap / 2, t400));
    FPtr0[2] = Rotated(-135, C, TPoint(C.X + gap / 2, t400));
    FMarkR = gap / 2;
    FMark0 = Rotated(180, C, TPoint(C.X, t400 + gap / 2 + 1));

    if (FPresEnable) DrawPreset(c, FPresetRect, FColPreset, false);

    if (FDispEnable) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FColDBack);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(FColDRand);
        FDispRect = TRect(g.Pt(-450, -700), g.Pt(450, -1050));
        c->Rectangle(FDispRect);
        TRect cells = FDispRect;
        const int inset = (FDispRect.Height() * 8 / 10) / 8;
        InflateRect(cells, -inset, -inset);
        FDisp->Italic = FDispItalic;
        FDisp->Init(cells, CounterCells, FColDBack);
    }
    DrawValue(true);
}

double TPoti10T::PointerAngle() const {
    const double span = FValueEnd - FValueStart;
    if (!(span > 0)) return 0;  // equal or crossed ends stored while reading
    const double a = 270.0 * (FValue - FValueStart) / span;
    return std::isfinite(a) ? a : 0;
}

void TPoti10T::DrawValue(Boolean Full) {
    if (!FPainted) return;
    if (FDispEnable) {
        const std::string text =
            CounterFor(FValue, CounterDecimals(FDispFixPnt, FValue, FValueStart, FValueEnd));
        if (text != FDisp->GetString().str()) {
            FDisp->PaintStr(text, DrawBmp->Canvas(), FColDisplay);
            Full = true;
        }
    }
    const double angle = PointerAngle();
    const TPoint tip = Rotated(angle, FCentre, FPtr0[0]);
    const TPoint mark = Rotated(FKnobAngle, FCentre, FMark0);
    if (!Full && tip == FPtr[0] && mark == FMark) return;

    TCanvas* b = BackBmp->Canvas();
    b->Draw(0, 0, DrawBmp);
    FPtr[0] = tip;
    FPtr[1] = Rotated(angle, FCentre, FPtr0[1]);
    FPtr[2] = Rotated(angle, FCentre, FPtr0[2]);
    FMark = mark;
    b->Pen()->SetStyle(psSolid);
    b->Pen()->SetMode(pmCopy);
    b->Pen()->SetWidth(1);
    b->Pen()->SetColor(clBlack);
    b->Brush()->SetStyle(bsSolid);
    b->Brush()->SetColor(FColPointer1);
    b->Polygon(FPtr, 3);
    b->Brush()->SetColor(FColPointer2);
    b->Ellipse(FMark.X - FMarkR, FMark.Y - FMarkR, FMark.X + FMarkR, FMark.Y + FMarkR);
    // The LEDs go into BackBmp only: the copy that follows puts them on the screen.
    FComposing = true;
    DrawLed1();
    DrawLed2();
    FComposing = false;
    if (TCanvas* s = Canvas()) s->Draw(0, 0, BackBmp);
}

void TPoti10T::DrawLed1() { DrawLed(1); }
void TPoti10T::DrawLed2() { DrawLed(2); }

void TPoti10T::DrawLed(int Index) {
    if (!FPainted || !FLedEnable || FLedR < 1) return;
    const TColor base = Index == 1 ? FColLed1 : FColLed2;
    const bool lit = Index == 1 ? LedLit1() : LedLit2();
    const TColor col = lit ? base : DarkLedColor(base);
    const TPoint L = Index == 1 ? FLedC1 : FLedC2;
    for (TCanvas* k : {FComposing ? nullptr : Canvas(), BackBmp->Canvas()}) {
        if (!k) continue;
        k->Pen()->SetStyle(psSolid);
        k->Pen()->SetMode(pmCopy);
        k->Pen()->SetWidth(1);
        k->Pen()->SetColor(clBlack);
        k->Brush()->SetStyle(bsSolid);
        k->Brush()->SetColor(col);
        k->Ellipse(L.X - FLedR, L.Y - FLedR, L.X + FLedR, L.Y + FLedR);
    }
}

void TPoti10T::Blink(TObject*) {
    if (!FPainted || !FLedEnable) return;
    if (FLedBlink1) {
        FPhase1 = BlinkHigh != FLedOn1;
        DrawLed1();
    }
    if (FLedBlink2) {
        FPhase2 = BlinkHigh != FLedOn2;
        DrawLed2();
    }
}

// ===========================================================================
// Mouse and drag delay
// ===========================================================================
void TPoti10T::MouseValue(double New) {
    // With a drag delay the target always follows the mouse, also back to
    // where the value stands (the value then stops there).
    if (FDragDelay > 0) {
        FDragTarget = New;
        return;
    }
    if (New == FValue) return;
    const double old = FValue;
    SetValue(New);
    if (FValue == old) return;
    FChanged = true;
    Fire(onChanging, this);
}

void TPoti10T::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    FChanged = false;
    if (!LeftOnly(Shift) || !FPainted) return;
    const TPoint P(X, Y);
    if (FPresEnable && PtInRect(FPresetRect, P)) {
        FPresetDown = true;
        DrawPreset(DrawBmp->Canvas(), FPresetRect, FColPreset, true);
        DrawValue(true);
        return;
    }
    FPresetDown = false;
    FLastMouse = P;
    // A drag delay starts from where the value stands, never from the target
    // an earlier press left behind.
    FDragTarget = FValue;
    if (PtInCircle(P, FKnobR, FCentre)) {
        FKnobGrabbed = true;
        FKnobAngle = MouseAngle(FCentre, X, Y);
        DrawValue(true);
        if (FDragDelay > 0) EnableTimer(FTimerId, 50);
        return;
    }
    FKnobGrabbed = false;
    const double v = FValueStart + (FValueEnd - FValueStart) / 270.0 * ScaleAngle(FCentre, X, Y);
    if (FDragDelay > 0) EnableTimer(FTimerId, 50);
    MouseValue(v);
}

void TPoti10T::MouseMove(TShiftState Shift, int X, int Y) {
    if (!LeftOnly(Shift) || FPresetDown || !FPainted) return;
    double old;
    if (FValue == FValueEnd)
        old = 270;
    else if (FValue == FValueStart)
        old = 0;
    else
        old = ScaleAngle(FCentre, FLastMouse.X, FLastMouse.Y);
    FLastMouse = TPoint(X, Y);
    const double span = FValueEnd - FValueStart;
    double v;
    if (FKnobGrabbed) {
        // The turn since the last move, the shorter way round: crossing the
        // seam below the centre goes on in the same direction.
        const double b = MouseAngle(FCentre, X, Y);
        double turn = b - FKnobAngle;
        if (turn > 180)
            turn -= 360;
        else if (turn < -180)
            turn += 360;
        FKnobAngle = b;
        // With a drag delay the turns add up on the target the value is
        // still moving to.
        v = (FDragDelay > 0 ? FDragTarget : FValue) + span / 3600.0 * turn;
    } else {
        const double b = MouseAngle(FCentre, X, Y) - 45;
        if (std::abs(old - b) > 45) return;
        v = FValueStart + span / 270.0 * b;
    }
    MouseValue(std::clamp(v, FValueStart, std::max(FValueStart, FValueEnd)));
}

void TPoti10T::MouseUp(TMouseButton, TShiftState, int, int) {
    DisableTimer(FTimerId);
    if (FChanged) {
        FChanged = false;
        Fire(onChanged, this);
    }
    if (FPresetDown) {
        FPresetDown = false;
        if (FPainted) {
            DrawPreset(DrawBmp->Canvas(), FPresetRect, FColPreset, false);
            DrawValue(true);
        }
        Fire(onPreset, this);
    }
}

void TPoti10T::TimerExpired(TObject*) {
    if (!FPainted || FDragDelay == 0) return;
    FDragTarget = std::clamp(FDragTarget, FValueStart, std::max(FValueStart, FValueEnd));
    if (FDragTarget == FValue) return;
    const double old = FValue;
    SetValue(DragStep(FValue, FDragTarget, FValueEnd - FValueStart, FDragDelay));
    if (FValue == old) return;  // no span to step over
    FChanged = true;
    ForceUpDate(Handle());
    Fire(onChanging, this);
}
