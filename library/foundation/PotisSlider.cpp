// The flat slider TSlider: a coloured trench with an engraved scale, a
// push-button knob and a caption, horizontal or vertical, continuous or in
// steps (Selector). The static face lives in DrawBmp; a knob move copies it
// into BackBmp, draws the knob bitmap there and copies BackBmp to the screen,
// and costs nothing while the knob's centre pixel stays.
#include <algorithm>
#include <cmath>

#include "Potis.h"

using namespace PotisShared;

namespace {

// Limits in pixels for the side across the trench, applied by WMSize.
constexpr int MinThickness = 15;
constexpr int MaxThickness = 50;

// Shadow (c1) and highlight (c2) of the trench frame and of the engraved
// ticks. A bevel with no shading of its own (bvSpace) looks flat, as bvNone.
void ShadeColors(TPanelBevel Style, TColor& C1, TColor& C2) {
    switch (Style) {
        case bvLowered: C1 = clGray; C2 = clWhite; break;
        case bvRaised: C1 = clWhite; C2 = clGray; break;
        default: C1 = clSilver; C2 = clSilver; break;
    }
}

void Line(TCanvas* C, TColor Color, int X1, int Y1, int X2, int Y2) {
    C->Pen()->SetColor(Color);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

}  // namespace

// ===========================================================================
// Construction
// ===========================================================================
TSlider::TSlider(TComponent* AOwner) : TVandorBase(AOwner) {
    // The mouse handlers are the slider's own: no OnClick or OnDblClick.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetBevWidth(1);
    SetBounds(Left(), Top(), 150, 20);
    FKnobBmp = new TBitmap;
    // The callback holds a pointer to this slider, so the destructor must remove the timer before
    // the object is gone.
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
    // The caption font lives in the canvas of DrawBmp, where DrawCaption measures and writes the
    // text.
    TFont* f = DrawBmp->Canvas()->Font();
    f->SetName("Arial");
    f->SetSize(8);
    f->SetColor(FCaptColor);
    FRotFont = new TFont;
    // The orientation is set after the copy, because Assign would overwrite it. It counts in
    // tenths of a degree, so 900 is a quarter turn.
    FRotFont->Assign(f);
    FRotFont->SetOrientation(900);  // the text runs upward
}

TSlider::~TSlider() {
    delete FRotFont;
    FRotFont = nullptr;
    RemoveTimer(FTimerId);
    delete FKnobBmp;
    FKnobBmp = nullptr;
}

bool TSlider::Reading() const { return ComponentState().Contains(csReading); }

// ===========================================================================
// Properties
// ===========================================================================
void TSlider::SetCaptEna(Boolean Value) { if (Value != FCaptEna) { FCaptEna = Value; Invalidate(); } }
// These setters ask for a full repaint because Paint derives the static face and the knob geometry
// from their fields. An unchanged value costs nothing.
void TSlider::SetCaption(const AnsiString& Value) { if (Value != FCaption) { FCaption = Value; Invalidate(); } }
void TSlider::SetAlignment(TAlignment Value) { if (Value != FAlignment) { FAlignment = Value; Invalidate(); } }
// Outside selector mode DrawValue keeps FPosition at the step nearest to the value. After
// switching the mode on, the next drawing therefore snaps FValue to that step.
void TSlider::SetSelector(Boolean Value) { if (Value != FSelector) { FSelector = Value; Invalidate(); } }
void TSlider::SetButtonDir(TButtonDir Value) { if (Value != FButtonDir) { FButtonDir = Value; Invalidate(); } }
void TSlider::SetBtnStyle(TButtonStyle Value) { if (Value != FBtnStyle) { FBtnStyle = Value; Invalidate(); } }
void TSlider::SetScalaShow(Boolean Value) { if (Value != FScalaShow) { FScalaShow = Value; Invalidate(); } }
void TSlider::SetScalaColor(TColor Value) { if (Value != FScalaColor) { FScalaColor = Value; Invalidate(); } }
void TSlider::SetTrenchColor(TColor Value) { if (Value != FTrenchColor) { FTrenchColor = Value; Invalidate(); } }
void TSlider::SetTrenchStyle(TPanelBevel Value) { if (Value != FTrenchStyle) { FTrenchStyle = Value; Invalidate(); } }

void TSlider::SetCaptColor(TColor Value) {
    if (Value == FCaptColor) return;
    FCaptColor = Value;
    // The canvas font carries the caption colour. DrawCaption copies it to the turned font when
    // the slider is vertical, so it needs no second update here.
    DrawBmp->Canvas()->Font()->SetColor(Value);
    Invalidate();
}

void TSlider::SetCaptOffset(Integer Value) {
    int c = IsVert() ? Width() : Height();
    // These are loose limits for the moment of setting. Paint narrows the offset to half the
    // thickness on either side, since the size may change afterwards.
    Value = std::min(Value, Width() - 5);
    Value = std::max(Value, -c / 2);
    if (Value != FCaptOffset) {
        FCaptOffset = Value;
        Invalidate();
    }
}

void TSlider::SetTrenchWidth(Integer Value) {
    // This is half the thickness of the trench: Paint goes this far to both sides of the centre
    // line, so 6 gives a trench 12 pixels across.
    Value = std::clamp(Value, 1, 6);
    if (Value != FTrenchWidth) {
        FTrenchWidth = Value;
        Invalidate();
    }
}

void TSlider::SetButtonSize(Integer Value) {
    Value = std::clamp(Value, 6, 30);
    if (Value != FButtonSize) {
        FButtonSize = Value;
        Invalidate();
    }
}

void TSlider::SetScalaPart(Integer Value) {
    // The part count divides the range in StepOf and StepValue and the trench length in Paint, so
    // it must be at least 1.
    Value = std::clamp(Value, 1, 100);
    if (Value != FScalaPart) {
        FScalaPart = Value;
        Invalidate();
    }
}

// No repaint is needed, as only the mouse and timer code read the delay. With 0 the knob follows
// the mouse directly.
void TSlider::SetDragDelay(Integer Value) { FDragDelay = std::clamp(Value, 0, 20); }

void TSlider::SetButtonColor(TColor Value) {
    if (Value == FButtonColor) return;
    FButtonColor = Value;
    // The face does not contain the knob, so redrawing the knob bitmap is enough. Before the first
    // paint this call does nothing and Paint builds the bitmap later.
    DrawBtnBmp();
}

void TSlider::SetOrientation(TOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    // Before the first paint and during loading only the field is stored. Swapping the sides then
    // could turn around a size that already fits the orientation.
    if (!FPainted || Reading()) return;
    // Turn the slider: the size handler then finds the shape it expects.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// ---------------------------------------------------------------------------
// Range, value and step
// ---------------------------------------------------------------------------
void TSlider::SetValueMin(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueMin = Value;
        return;
    }
    // The minimum must stay below the maximum: with a maximum of 100, a request for 100 or more
    // gives 99. SetValueMax applies the mirrored rule and puts the maximum one unit above the
    // minimum.
    if (Value < -10000)
        Value = -10000;
    else if (Value >= FValueMax)
        Value = FValueMax - 1;
    if (Value == FValueMin) return;
    FValueMin = Value;
    if (FValue < FValueMin) FValue = FValueMin;
    Invalidate();
}

void TSlider::SetValueMax(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueMax = Value;
        return;
    }
    if (Value <= FValueMin)
        Value = FValueMin + 1;
    else if (Value > 10000)
        Value = 10000;
    if (Value == FValueMax) return;
    FValueMax = Value;
    if (FValue > FValueMax) FValue = FValueMax;
    Invalidate();
}

int TSlider::StepOf(double V) const {
    double span = FValueMax - FValueMin;
    if (!(span > 0)) return 0;
    // Rounds to the nearest step. On a range of 0 to 10 with 5 parts, 4.9 gives 2.45 and so step
    // 2, while 5.2 gives 2.6 and so step 3. The result is not limited here; SetPosition does that.
    return Round((V - FValueMin) * FScalaPart / span);
}

double TSlider::StepValue(int P) const {
    double span = FValueMax - FValueMin;
    if (!(span > 0)) return FValueMin;
    return FValueMin + span / FScalaPart * P;
}

void TSlider::SetValue(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValue = Value;
        return;
    }
    if (Value > FValueMax) Value = FValueMax;
    if (Value < FValueMin) Value = FValueMin;
    if (Value == FValue) return;
    // In selector mode the value is never stored as given: on a range of 0 to 10 with 5 parts, 5.2
    // selects step 3 and FValue becomes 6. If the step stays the same, so does the value.
    if (FSelector)
        SetPosition(StepOf(Value));  // Value follows the step
    else
        FValue = Value;
    DrawValue(false);
}

void TSlider::SetPosition(Integer Value) {
    if (Reading()) {
        FPosition = Value;
        return;
    }
    Value = std::clamp(Value, 0, FScalaPart);
    if (Value == FPosition) return;
    FPosition = Value;
    // Position and value are changed together, so code that reads either one before the next
    // drawing finds a matching pair.
    FValue = StepValue(Value);
    DrawValue(false);
}

// ===========================================================================
// Painting
// ===========================================================================
void TSlider::Paint() {
    TVandorBase::Paint();
    const TRect W = WorkRect;
    const int c = IsVert() ? Width() : Height();
    FCaptOffset = std::clamp(FCaptOffset, -c / 2, c / 2);
    // Set this early because DrawCaption and DrawBtnBmp, called at the end of this method, return
    // at once while it is off.
    FPainted = true;

    // Knob extents: a along the trench, q across it.
    const int k = FButtonSize * 10 / 25;
    int a = FButtonSize, q = FButtonSize;
    // These are half extents, and the direction shortens one of them to 4/10. A size of 10 set
    // crosswise gives a = 4 and q = 10, a knob 8 pixels long on the trench and 20 across it.
    if (FButtonDir == btCrossWise) a = k;
    else if (FButtonDir == btLengthWise) q = k;
    FKnobHalf = a;

    int trL, trT, trR, trB;
    if (IsVert()) {
        const int cx = Width() / 2;
        trL = cx - FTrenchWidth;
        trR = cx + FTrenchWidth;
        // The trench stops one half knob short of each end of the work area, so the knob stays
        // inside it when its centre is at either limit.
        trT = W.Top + a;
        trB = W.Bottom - a;
        // The place along the trench is provisional. DrawValue recomputes it from the value before
        // the knob is drawn; only the extent across the trench is kept from here.
        FKnobRect.Top = trB - a - 1;
        FKnobRect.Bottom = FKnobRect.Top + 2 * a;
        FKnobRect.Left = cx - q;
        FKnobRect.Right = FKnobRect.Left + 2 * q;
        FCaptArea.Left = cx + FCaptOffset;
        FCaptArea.Right = FCaptArea.Left + (W.Right - trR - 1);
        FCaptArea.Top = W.Top + 1;
        FCaptArea.Bottom = W.Bottom - 1;
    } else {
        const int cy = Height() / 2;
        trL = W.Left + a;
        trR = W.Right - a;
        trT = cy - FTrenchWidth;
        trB = cy + FTrenchWidth;
        FKnobRect.Left = trL - a;
        FKnobRect.Right = FKnobRect.Left + 2 * a;
        FKnobRect.Top = cy - q;
        FKnobRect.Bottom = FKnobRect.Top + 2 * q;
        FCaptArea.Left = W.Left + 1;
        FCaptArea.Right = W.Right - 1;
        FCaptArea.Top = cy + FCaptOffset;
        FCaptArea.Bottom = FCaptArea.Top + (W.Bottom - trB - 1);
    }
    FTrL = trL;
    FTrT = trT;
    FTrW = trR - trL;
    FTrH = trB - trT;
    // ScalePnt and MouseValue use this copy of the range, not the live fields, so between a range
    // change and its repaint they still agree with the scale on the screen.
    FMapMin = FValueMin;
    FMapSpan = FValueMax - FValueMin;

    TColor c1, c2;
    ShadeColors(FTrenchStyle, c1, c2);
    TCanvas* C = DrawBmp->Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    // A slider too short for its knob has no trench to draw or to scale.
    const bool usable = FTrW > 0 && FTrH > 0;
    if (usable) {
        C->Brush()->SetColor(FTrenchColor);
        C->Brush()->SetStyle(bsSolid);
        TRect r(trL, trT, trR, trB);
        // Frame3D shrinks the rectangle by the line it draws, so the fill covers only the inside.
        // A trench 2 pixels across has nothing left after that, hence the test for an empty
        // rectangle.
        if (FTrenchStyle != bvNone) Frame3D(C, r, c1, c2, 1);
        C->Brush()->SetColor(FTrenchColor);
        C->Brush()->SetStyle(bsSolid);
        if (!r.IsEmpty()) C->FillRect(r);
    }
    if (usable && FScalaShow) {
        // Engraved ticks: the colour with a shadow and a highlight beside it.
        for (int i = 0; i <= FScalaPart; ++i) {
            // The first and last ticks move one pixel inward, so that the shadow or highlight line
            // beside them does not stick out past the end of the trench.
            int e = i == 0 ? 1 : i == FScalaPart ? -1 : 0;
            if (IsVert()) {
                // Computed from the whole length each time, so rounding does not add up: 100
                // pixels in 3 parts give 0, 33, 67 and 100 before the shift at the ends.
                int y = Round(double(FTrH) / FScalaPart * i) + trT + e;
                Line(C, c1, trL - 1, y - 1, trL - 7, y - 1);
                Line(C, FScalaColor, trL - 1, y, trL - 7, y);
                Line(C, c2, trL - 1, y + 1, trL - 7, y + 1);
            } else {
                int x = Round(double(FTrW) / FScalaPart * i) + trL + e;
                Line(C, c1, x - 1, trT - 1, x - 1, trT - 7);
                Line(C, FScalaColor, x, trT - 1, x, trT - 7);
                Line(C, c2, x + 1, trT - 1, x + 1, trT - 7);
            }
        }
    }
    // The size must be set before DrawBtnBmp runs, since it draws the button to the full size of
    // the bitmap.
    FKnobBmp->SetSize(FKnobRect.Width(), FKnobRect.Height());

    // The caption has to be in DrawBmp before DrawBtnBmp is called, because that ends in
    // DrawValue, which copies DrawBmp to the screen.
    DrawCaption();
    DrawBtnBmp();
    Fire(OnRepaint, this);
}

void TSlider::DrawCaption() {
    if (!FPainted || !FCaptEna) return;
    TCanvas* C = DrawBmp->Canvas();
    C->Brush()->SetStyle(bsClear);
    const int half = C->TextWidth(FCaption) / 2;
    const TRect& A = FCaptArea;
    if (IsVert()) {
        int y;
        switch (FAlignment) {
            // The text runs upward from y, so its left end belongs at the bottom. In an area from
            // 0 to 100, a text 40 pixels long starts at 100 when left justified, at 40 when right
            // justified and at 70 when centred.
            case taLeftJustify: y = A.Bottom; break;
            case taRightJustify: y = A.Top + 2 * half; break;
            default: y = A.Top + (A.Bottom - A.Top) / 2 + half; break;
        }
        // The turned font for this text only; the canvas keeps its own.
        TFont own;
        own.Assign(C->Font());
        // SetCaptColor changes only the canvas font, so the turned font takes its colour from
        // there each time.
        FRotFont->SetColor(own.Color());
        C->Font()->Assign(FRotFont);
        C->TextOut(A.Left, y, FCaption);
        C->Font()->Assign(&own);
    } else {
        int x;
        switch (FAlignment) {
            case taLeftJustify: x = A.Left; break;
            case taRightJustify: x = A.Right - 2 * half; break;
            default: x = A.Left - half + (A.Right - A.Left) / 2; break;
        }
        C->TextOut(x, A.Top - 2, FCaption);
    }
}

void TSlider::DrawBtnBmp() {
    if (!FPainted) return;
    TCanvas* K = FKnobBmp->Canvas();
    K->Pen()->SetWidth(1);
    K->Brush()->SetStyle(bsSolid);
    K->Pen()->SetStyle(psSolid);
    K->Pen()->SetMode(pmCopy);
    // The button is drawn first, and the face rectangle it returns bounds the coloured area, which
    // is set one pixel further in with a black outline.
    TRect face = DrawButtonFace(K, TRect(0, 0, FKnobBmp->Width(), FKnobBmp->Height()), 1, FBtnStyle, true, false, false);
    K->Pen()->SetColor(clBlack);
    K->Brush()->SetColor(FButtonColor);
    K->Brush()->SetStyle(bsSolid);
    K->Rectangle(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1);
    // A full drawing is forced, because the look of the knob has changed although its place has
    // not.
    DrawValue(true);
}

void TSlider::ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const {
    // No span (a range read raw from a stream) or no trench length: the start.
    const double w = std::max(FTrW, 0), h = std::max(FTrH, 0);
    if (!(FMapSpan > 0)) {
        PX = FTrL;
        PY = FTrT + int(h);
        return;
    }
    // X grows to the right, while Y is turned over so that the minimum lies at the bottom. On a
    // range of 0 to 10 and a trench 100 high, 2.5 lands 75 pixels below the top. Both axes are
    // computed, and DrawValue uses the one that fits the orientation.
    PX = Round((X - FMapMin) * w / FMapSpan) + FTrL;
    PY = FTrT - Round((Y - FMapMin) * h / FMapSpan) + int(h);
}

void TSlider::DrawValue(Boolean Full) {
    if (!FPainted) return;
    FPosition = std::clamp(FPosition, 0, FScalaPart);
    if (FValue > FValueMax) FValue = FValueMax;
    if (FValue < FValueMin) FValue = FValueMin;
    const double span = FValueMax - FValueMin;
    // One of the pair leads and the other is derived: the step in selector mode, the value
    // otherwise. Both are thus consistent after each drawing, also when they were loaded raw.
    if (FSelector)
        FValue = StepValue(FPosition);
    else
        FPosition = span > 0 ? std::clamp(Round((FValue - FValueMin) / span * FScalaPart), 0, FScalaPart) : 0;
    // Limited a second time because min + span / parts * parts may miss the maximum by a rounding
    // error at the last step.
    if (FValue > FValueMax) FValue = FValueMax;
    if (FValue < FValueMin) FValue = FValueMin;

    int px, py;
    ScalePnt(FValue, FValue, px, py);
    const int a = FKnobHalf;
    if (IsVert()) {
        // Top + a is the centre row of the knob as last drawn. Value changes too small to move it
        // by a pixel end here, unless a full drawing is asked for.
        if (FKnobRect.Top + a == py && !Full) return;
        FKnobRect.Top = py - a;
        FKnobRect.Bottom = FKnobRect.Top + 2 * a;
    } else {
        if (FKnobRect.Left + a == px && !Full) return;
        FKnobRect.Left = px - a;
        FKnobRect.Right = FKnobRect.Left + 2 * a;
    }
    TCanvas* B = BackBmp->Canvas();
    // The picture is put together in BackBmp and reaches the screen in one copy, so the knob is
    // not seen to vanish between its old and new place.
    B->Draw(0, 0, DrawBmp);
    B->Draw(FKnobRect.Left, FKnobRect.Top, FKnobBmp);
    if (TCanvas* S = Canvas()) S->Draw(0, 0, BackBmp);
}

// ===========================================================================
// Size and orientation
// ===========================================================================
void TSlider::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        WMSize(Message);  // in place of the default size handling
        return;
    }
    TVandorBase::WndProc(Message);
}

// The shape gives the orientation, and the thickness across the trench of
// that orientation is kept to 15..50 pixels. The orientation found is taken
// over as it is: turning the slider (the Orientation setter) would reverse
// the shape again.
void TSlider::WMSize(TMessage&) {
    // SetBounds further down can bring another WM_SIZE to this handler while it is still working;
    // the flag ends such a nested call.
    if (FSizing) return;
    FSizing = true;
    int w = Width(), h = Height();
    // Limiting one side can change which side is the longer one, so the check is repeated until
    // nothing changes. A size of 10 x 12 counts as vertical and becomes 15 x 12, which is
    // horizontal and becomes 15 x 15.
    for (int round = 0; round < 4; ++round) {
        int nw = w, nh = h;
        if (h > w)
            nw = std::clamp(w, MinThickness, MaxThickness);
        else
            nh = std::clamp(h, MinThickness, MaxThickness);
        if (nw == w && nh == h) break;
        w = nw;
        h = nh;
    }
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
    // A square slider counts as horizontal, in line with the comparison in the loop above.
    TOrientation o = Height() > Width() ? orVertical : orHorizontal;
    if (o != FOrientation) {
        FOrientation = o;
        Invalidate();
    }
    FSizing = false;
}

// ===========================================================================
// Mouse and drag delay
// ===========================================================================
bool TSlider::MouseValue(int X, int Y, double& V) const {
    // Without a painted trench or a range there is nothing to divide by. V is then left unset, and
    // callers must not use it when the result is false.
    if (!FPainted || FTrW <= 0 || FTrH <= 0 || !(FMapSpan > 0)) return false;
    // This is the inverse of ScalePnt: on a horizontal trench 100 pixels long with a range of 0 to
    // 10, a point 25 pixels from its left end gives 2.5. Points beyond the trench give values
    // outside the range, which the callers or the setters limit.
    if (IsVert())
        V = FMapMin + FMapSpan / FTrH * (FTrT + FTrH - Y);
    else
        V = FMapMin + FMapSpan / FTrW * (X - FTrL);
    return true;
}

void TSlider::TakeMouseValue(double V) {
    if (FSelector) {
        int old = FPosition;
        SetPosition(StepOf(V));
        // Moving the mouse within the same step fires no event.
        if (FPosition == old) return;
    } else {
        // With a delay only the target is noted. TimerExpired then moves the knob toward it and
        // fires OnChanging itself.
        if (FDragDelay > 0) {
            FDragTarget = V;
            return;
        }
        double old = FValue;
        SetValue(V);
        if (FValue == old) return;  // a press beyond the end where the knob already is
    }
    // MouseUp reads this flag, so OnChanged comes once at the end of a press, and only if the
    // value really moved.
    FChanged = true;
    Fire(OnChanging, this);
}

void TSlider::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    FChanged = false;
    if (!LeftOnly(Shift)) return;
    double v;
    if (!MouseValue(X, Y, v)) return;
    if (FDragDelay > 0 && !FSelector) {
        EnableTimer(FTimerId, 50);
        // Also a press on the knob's own place: the knob must not walk on
        // toward where an earlier drag was heading.
        FDragTarget = v;
    }
    // The target has been stored above, so returning here also ends a movement left over from an
    // earlier drag.
    if (v == FValue) return;
    TakeMouseValue(v);
}

void TSlider::MouseMove(TShiftState Shift, int X, int Y) {
    if (!LeftOnly(Shift)) return;
    double v;
    if (!MouseValue(X, Y, v)) return;
    // Limiting before the comparison keeps a drag beyond the end quiet once the knob has reached
    // it.
    if (v > FValueMax) v = FValueMax;
    if (v < FValueMin) v = FValueMin;
    if (v == FValue) return;
    TakeMouseValue(v);
}

void TSlider::MouseUp(TMouseButton, TShiftState, int, int) {
    // Stopping the timer also stops a delayed knob: if it has not reached the target by the time
    // of release, it stays where it is.
    DisableTimer(FTimerId);
    if (FChanged) Fire(OnChanged, this);
}

void TSlider::TimerExpired(TObject*) {
    if (!FPainted || FDragDelay == 0 || FSelector) return;
    // MouseDown may store a target outside the range. It is limited here, since otherwise the test
    // for having arrived could never succeed.
    if (FDragTarget > FValueMax) FDragTarget = FValueMax;
    if (FDragTarget < FValueMin) FDragTarget = FValueMin;
    if (FDragTarget == FValue) return;
    double old = FValue;
    SetValue(DragStep(FValue, FDragTarget, FValueMax - FValueMin, FDragDelay));
    // In case the step did not change the value, no event is fired and the change flag keeps its
    // state.
    if (FValue == old) return;
    FChanged = true;
    // The display is brought up to date before the handler runs, so slow code in OnChanging does
    // not hold back the picture of the moving knob.
    ForceUpDate(Handle());
    Fire(OnChanging, this);
}
