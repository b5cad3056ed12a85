// Instrect: rectangular instruments: the bar gauge, the magic eye and the panel meters.
#pragma once
#include "Vandor.h"
// ==== Section: bar gauge ====
// TGaugeGp: a value shown as a row of equal segments lit from the zero end
// (bar mode) or as a block sliding along a track (pointer mode), horizontal or
// vertical as the control's shape says at every resize; the thickness across
// the bar is held to 12..100 pixels. Drawing is incremental: only when the
// number of lit segments or the pointer position changes. A Damping above 0
// lets the shown position creep towards the value on the timer service; the
// tick sends WM_USER to the gauge's own window and the step runs there.
class TGaugeGp : public TRahmen {
public:
    explicit TGaugeGp(TComponent* AOwner);
    ~TGaugeGp() override;

    // --- properties ---
    // While the gauge is read from a form stream the three values are stored
    // raw; otherwise a range end crossing the other becomes the other -/+ 1 and
    // Value is clamped into the range again. NaN is ignored everywhere.
    Double ValueMin() const { return FValueMin; }
    void SetValMin(Double V);
    void SetValueMin(Double V) { SetValMin(V); }
    Double ValueMax() const { return FValueMax; }
    void SetValMax(Double V);
    void SetValueMax(Double V) { SetValMax(V); }
    Double Value() const { return FValue; }
    void SetValue(Double V);
    // Value as a percentage of the span, 0..100; acts also while reading and
    // then recomputes Value from the range.
    Double Percent() const { return FPercent; }
    void SetPercent(Double V);
    // Length of the pointer block, percent of the track, 0..100.
    Double PntrPercent() const { return FPntrPercent; }
    void SetPntrPrcnt(Double V);
    void SetPntrPercent(Double V) { SetPntrPrcnt(V); }
    Boolean MeterMode() const { return FMeterMode; }
    void SetMeterMode(Boolean V);
    // Segment length (>= 1) and gap (>= 0) in pixels; other values are ignored.
    Integer SegmWidth() const { return FSegmWidth; }
    void SetSegWidth(Integer V);
    void SetSegmWidth(Integer V) { SetSegWidth(V); }
    Integer SegmGap() const { return FSegmGap; }
    void SetSegGap(Integer V);
    void SetSegmGap(Integer V) { SetSegGap(V); }
    Boolean SegmBorder() const { return FSegmBorder; }
    void SetSegmBord(Boolean V);
    void SetSegmBorder(Boolean V) { SetSegmBord(V); }
    TColor SegmColor() const { return FSegmColor; }
    void SetSegColor(TColor V);
    void SetSegmColor(TColor V) { SetSegColor(V); }
    // The gauge's own colour of unlit segments and of the empty track (it
    // hides the base's ColBack, which the gauge does not use).
    TColor ColBack() const { return FGaugeBack; }
    void SetColBack(TColor V);
    TColor ColBorder() const { return FColBorder; }
    void SetColBorder(TColor V);
    // 0..10; 0 shows every change at once and stops the timer entry.
    Integer Damping() const { return FDamping; }
    void SetDamp(Integer V);
    void SetDamping(Integer V) { SetDamp(V); }
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation V);

    // One drawing step (a filter step when damped); nothing before the first paint.
    void DrawValue();

    // --- state, for programs and tests ---
    Boolean Painted() const { return FPainted; }
    Integer TimerId() const { return FTimerId; }
    Integer LastDrawn() const { return FLastDrawn; }
    Double DispPercent() const { return FDispPercent; }

protected:
    // A Value read without a Percent: the bar shows that value.
    void Loaded() override;
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void WMSize(TMessage& Message);
    void WMDrawValue(TMessage& Message);
    void DampExpired(TObject* Sender);

private:
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    void RepaintFace();  // Paint at once once painted
    // Clamps V into the range, stores it and recomputes Percent; Force skips
    // the test whether V differs from Value (re-applying after a range change).
    void ApplyValue(Double V, Boolean Force);
    void DrawBarHorizontal();
    void DrawBarVertical();
    void DrawPointerHorizontal();
    void DrawPointerVertical();

    Double FValueMin = 0;
    Double FValueMax = 10;
    Double FValue = 0;
    Double FPercent = 0;
    Double FPntrPercent = 0;
    Boolean FMeterMode = false;
    Integer FSegmWidth = 8;
    Integer FSegmGap = 1;
    Boolean FSegmBorder = true;
    TColor FSegmColor = clNavy;
    TColor FGaugeBack = clBtnFace;
    TColor FColBorder = clGray;
    Integer FDamping = 0;
    TOrientation FOrientation = orHorizontal;

    Integer FTimerId = -1;
    Boolean FPainted = false;
    Boolean FSizeLock = false;
    Integer FLastDrawn = -1;
    Double FDispPercent = 0;
};
// ==== End section: bar gauge ====
// ==== Section: magic eye ====
// TMagicEye: the tuning eye of old radio sets, flat: a dark window in which a
// luminous band runs between StartPos and EndPos, two values on the scale
// StartValue..EndValue, in ColorEye while the start lies at or before the end
// and in ColorEyeInv when they have crossed. The zero end is at the left
// (orHorizontal) or at the bottom (orVertical). Every change redraws the whole
// window at once (after the first paint); no timer.
class TMagicEye : public TRahmen {
public:
    explicit TMagicEye(TComponent* AOwner);

    // --- properties ---
    // The scale: outside the reading of a form stream a StartValue above
    // EndValue becomes EndValue - 1, an EndValue at or below StartValue becomes
    // StartValue + 1. NaN is ignored.
    Double StartValue() const { return FStartValue; }
    void SetStartVal(Double V);
    void SetStartValue(Double V) { SetStartVal(V); }
    Double EndValue() const { return FEndValue; }
    void SetEndVal(Double V);
    void SetEndValue(Double V) { SetEndVal(V); }
    // The band's ends, not clamped (the drawing shows them at the scale's ends).
    Double StartPos() const { return FStartPos; }
    void SetStartPos(Double V);
    Double EndPos() const { return FEndPos; }
    void SetEndPos(Double V);
    TOrientation Direction() const { return FDirection; }
    void SetOrient(TOrientation V);
    void SetDirection(TOrientation V) { SetOrient(V); }
    TColor ColorBack() const { return FColorBack; }
    void SetColBack(TColor V);
    void SetColorBack(TColor V) { SetColBack(V); }
    TColor ColorEye() const { return FColorEye; }
    void SetColEye(TColor V);
    void SetColorEye(TColor V) { SetColEye(V); }
    TColor ColorEyeInv() const { return FColorEyeInv; }
    void SetColEyeInv(TColor V);
    void SetColorEyeInv(TColor V) { SetColEyeInv(V); }

    // Draws the window (three fills); nothing before the first paint.
    void DrawValue();

    // --- state, for programs and tests ---
    Boolean Painted() const { return FPainted; }
    // The window inside the eye's own sunken frame, set by Paint.
    TRect EyeRect() const { return FEyeRect; }
    // The band of the last DrawValue in pixels of the control (empty before).
    TRect BandRect() const { return FBandRect; }

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void WMDrawValue(TMessage& Message);

private:
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    // Offset of a scale value from the zero end, 0..Len pixels.
    Integer Offset(Double V, Integer Len) const;

    Double FStartValue = 0;
    Double FEndValue = 10;
    Double FStartPos = 3;
    Double FEndPos = 7;
    TOrientation FDirection = orHorizontal;
    TColor FColorBack = clBlack;
    TColor FColorEye = clLime;
    TColor FColorEyeInv = clRed;

    Boolean FPainted = false;
    TRect FEyeRect;
    TRect FBandRect;
};
// ==== End section: magic eye ====
// ==== Section: panel meters ====
// TMeterPanelH (an edgewise meter: horizontal scale, pointer from below, peak
// pointer from above, caption under the scale, two LEDs at the right) and
// TMeterPanelV (upright: scale growing upward, a pointer, a solid bar in three
// zones or an LED column, a seven-segment read-out on top, caption below, a
// name above, two LEDs at the bottom). Both keep their static face in DrawBmp;
// a value step copies it into BackBmp, draws the moving parts there and copies
// BackBmp onto the control's canvas. Damping runs on a timer-service entry
// whose handler sends WM_USER to the meter's own window; the step runs there.
#include <memory>
#include <string>

#include "MeterCore.h"

// What the two panel meters share: the model (scale ends, limits, damping,
// peak), the value path up to the positions on the scale, the LEDs, the
// blinker and the flashing label boxes. Each meter draws its own face and its
// own moving parts.
class TPanelMeter : public TVandorBase {
public:
    ~TPanelMeter() override;

    // --- events ---
    TNotifyEvent OnUpperLim;  // the shown value rose above UpperLimit
    TNotifyEvent OnLowerLim;  // the shown value fell below LowerLimit

    // --- properties ("repaint": Paint at once after the first paint) ---
    Double Value() const { return FValue; }
    void SetValue(Double V);  // not clamped; one step at once
    // Outside the loading bracket the ends are kept apart and within the
    // meter's bounds, snapped to powers of ten on the decade scale; a change
    // resets the matching limit (and the zones of the upright meter). NaN is
    // ignored by the range, zone and limit setters.
    Double ValueStart() const { return FValueStart; }
    void SetValueStart(Double X);
    Double ValueEnd() const { return FValueEnd; }
    void SetValueEnd(Double X);
    Double UpperLimit() const { return FUpperLimit; }
    void SetUpperLim(Double X);
    void SetUpperLimit(Double X) { SetUpperLim(X); }
    Double LowerLimit() const { return FLowerLimit; }
    void SetLowerLim(Double X);
    void SetLowerLimit(Double X) { SetLowerLim(X); }
    Boolean NonLinear() const { return FNonLinear; }
    void SetNonLinear(Boolean V);
    Integer ScalaPart() const { return FScalaPart; }
    void SetScalaPart(Integer V);  // 1..20
    Integer ScalaPsub() const { return FScalaPsub; }
    void SetScalaPsub(Integer V);  // -1..20, -1 automatic
    Integer Damping() const { return FDamping; }
    void SetDamp(Integer V);  // 0..10, 0 stops the damping timer
    void SetDamping(Integer V) { SetDamp(V); }
    Integer DampPeak() const { return FDampPeak; }
    void SetDampPeak(Integer V);  // 0..1000
    TPeakPtrMode PeakMode() const { return FPeakMode; }
    void SetPeakMode(TPeakPtrMode V);
    TColor ColPeakPtr() const { return FColPeakPtr; }
    void SetColPeakPtr(TColor V);
    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor V);
    TColor ColScala() const { return FColScala; }
    void SetColScala(TColor V);
    TColor ColShape() const { return FColShape; }
    void SetColShape(TColor V);
    TmShapeType Shape() const { return FShape; }
    void SetShape(TmShapeType V);
    // Font of the caption (and of the upright meter's name); owned.
    TFont* FontCapt() const { return FFontCapt.get(); }
    void SetFontCapt(TFont* V);
    Boolean LedEnable() const { return FLedEnable; }
    void SetLedEna(Boolean V);
    void SetLedEnable(Boolean V) { SetLedEna(V); }
    // Taken only while LedEnable is on; otherwise the value is dropped.
    Boolean LedOn1() const { return FLedOn1; }
    void SetLedOn1(Boolean V);
    Boolean LedOn2() const { return FLedOn2; }
    void SetLedOn2(Boolean V);
    Boolean LedBlink1() const { return FLedBlink1; }
    void SetLedBlink1(Boolean V);
    Boolean LedBlink2() const { return FLedBlink2; }
    void SetLedBlink2(Boolean V);
    TColor ColLed1() const { return FColLed1; }
    void SetColLed1(TColor V);
    TColor ColLed2() const { return FColLed2; }
    void SetColLed2(TColor V);

    // Only invalidates; hooked to the change events of Font and FontCapt.
    void StyleChanged(TObject* Sender);
    // Sets the peak back to ValueStart (when it stands above it) and redraws.
    void ResetPeakPtr();
    // One step of the value path; Full forces the redraw.
    void DrawValue(Boolean Full);
    void DrawLed1();
    void DrawLed2();
    void DrawRange(Boolean Blink);
    // Maps a point of the value grid onto the scale area (last paint).
    void ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const;

    // --- state, for programs and tests ---
    Double ShownValue() const { return FDispValue; }
    Double PeakValue() const { return FPeakValue; }
    Boolean OverRange() const { return FBoxes.Over; }
    Boolean UnderRange() const { return FBoxes.Under; }
    Boolean OverPhase() const { return FBoxes.OverPhase; }
    Boolean UnderPhase() const { return FBoxes.UnderPhase; }
    Boolean LedLit1() const { return FLedBlink1 ? FLedPhase1 : FLedOn1; }
    Boolean LedLit2() const { return FLedBlink2 ? FLedPhase2 : FLedOn2; }
    Boolean Painted() const { return FacePainted; }
    Integer DampTimerId() const { return FDampId; }
    Integer BlinkTimerId() const { return FBlinkId; }
    TRect ScaleRect() const { return TRect(FScaleLeft, FScaleTop, FScaleLeft + FScaleWidth, FScaleTop + FScaleHeight); }
    TRect OverBox() const { return FBoxes.OverRect; }
    TRect UnderBox() const { return FBoxes.UnderRect; }
    TPoint LedCentre(int Index) const { return Index == 2 ? TPoint(FLed2X, FLed2Y) : TPoint(FLed1X, FLed1Y); }
    Integer LedRadius() const { return FLedRadius; }
    // Triangles last drawn: tip, then the two base corners.
    TPoint PointerTip() const { return FPtrPts[0]; }
    TPoint PeakTip() const { return FPeakPts[0]; }
    Integer PtrHalf() const { return FPtrHalf; }
    // Pixel position of a value along the scale (x across, y upright).
    Integer PositionOf(Double V) const;

protected:
    enum TPanelKind { pkHorizontal, pkVertical };
    TPanelMeter(TComponent* AOwner, TPanelKind Kind);

    void WndProc(TMessage& Message) override;
    // WM_USER: a drawing step, whatever the parameters.
    void WMDrawValue(TMessage& Message);
    void DampExpired(TObject* Sender);
    void TimerExpired(TObject* Sender);

    // The meter's own parts of a step: the read-out (returns Full, set when
    // the read-out was repainted) and the moving parts over the face.
    virtual Boolean StepReadout(Boolean Full) { return Full; }
    virtual void ComposeMoving(Integer Pos, Integer Pk) = 0;
    // The ends changed (after they were stored): limits, zones.
    virtual void EndsChanged(Boolean StartChanged) = 0;

    Boolean Reading() const { return ComponentState().Contains(csReading); }
    void RepaintFace();
    // The outline of the face in ColShape, filled with ColBack: a rectangle,
    // or for smtRoundrect a rounded one with corners Corner by Corner.
    void PaintOutline(TCanvas* C, Integer L, Integer T, Integer R, Integer B, Integer Corner);
    // Positive values, ends on powers of ten, logarithms of the ends.
    void DecadeNormalise();
    // Copies DrawBmp into BackBmp, lets Draw compose the moving parts, adds
    // the LEDs and copies the result onto the screen.
    void ComposeAndShow(const std::function<void(TCanvas*)>& Draw);

    TPanelKind FKind;
    Double FValue = 0, FValueStart = 0, FValueEnd = 50;
    Double FUpperLimit = 45, FLowerLimit = 0;
    Boolean FNonLinear = false;
    Integer FScalaPart = 5, FScalaPsub = -1;
    Integer FDamping = 0, FDampPeak = 0;
    TPeakPtrMode FPeakMode = ppNone;
    TColor FColPeakPtr = clYellow, FColPointer = clRed, FColScala = clWhite, FColShape = clWhite;
    TmShapeType FShape = smtRoundrect;
    std::unique_ptr<TFont> FFontCapt;
    Boolean FLedEnable = true, FLedOn1 = false, FLedOn2 = false, FLedBlink1 = false, FLedBlink2 = false;
    Boolean FLedPhase1 = false, FLedPhase2 = false;
    TColor FColLed1 = clRed, FColLed2 = clLime;
    Double FLog10Start = 0, FLog10End = 0;
    Double FDispValue = 0, FPeakValue = 0;
    MeterCore::TLabelBoxes FBoxes;  // over/under range, flash phases, boxes
    Integer FBlinkId = -1, FDampId = -1;
    Integer FLed1X = 0, FLed1Y = 0, FLed2X = 0, FLed2Y = 0, FLedRadius = 0;
    Integer FScaleLeft = 0, FScaleTop = 0, FScaleWidth = 0, FScaleHeight = 0;
    Integer FGridX0 = 0, FGridY0 = 0, FGridWidth = 0, FGridHeight = 0;
    Integer FPtrHalf = 0;
    TPoint FPeakPts[3], FPtrPts[3];
    Boolean FAdjusting = false;  // decade normalisation running: setters do not repaint
    Boolean FComposing = false;  // drawing step: LEDs into BackBmp only
    std::shared_ptr<bool> FAlive;  // false once destroyed (a limit event may free the meter)

private:
    void DrawLed(int Index);
    Integer LogPosition(Double V) const;
};

// Edgewise panel meter with a horizontal scale.
class TMeterPanelH : public TPanelMeter {
public:
    explicit TMeterPanelH(TComponent* AOwner = nullptr);
    ~TMeterPanelH() override;

    // The meter's own text under the scale (hides the control's caption),
    // cut to 32 characters.
    std::string Caption() const { return FCaptionText.str(); }
    void SetCaption(const std::string& V);

protected:
    void Paint() override;
    void ComposeMoving(Integer Pos, Integer Pk) override;
    void EndsChanged(Boolean StartChanged) override;

private:
    string32 FCaptionText;
};

// Upright panel meter: pointer, bar graph or LED column, with a read-out.
class TMeterPanelV : public TPanelMeter {
public:
    explicit TMeterPanelV(TComponent* AOwner = nullptr);
    ~TMeterPanelV() override;

    TMeterStyle MeterStyle() const { return FMeterStyle; }
    void SetMeterStyle(TMeterStyle V);
    // 2 .. Height div 10; taken only while MeterStyle is LedBar.
    Integer LedZahl() const { return FLedZahl; }
    void SetLedZahl(Integer V);
    // Upper ends of the lowest and of the middle colour zone.
    Double ValueMin() const { return FValueMin; }
    void SetValMin(Double X);
    void SetValueMin(Double X) { SetValMin(X); }
    Double ValueMid() const { return FValueMid; }
    void SetValMid(Double X);
    void SetValueMid(Double X) { SetValMid(X); }
    TColor ColMin() const { return FColMin; }
    void SetColMin(TColor V);
    TColor ColMid() const { return FColMid; }
    void SetColMid(TColor V);
    TColor ColMax() const { return FColMax; }
    void SetColMax(TColor V);
    // Mask for unlit segments and bar parts (zone colour AND ColAnd).
    TColor ColAnd() const { return FColAnd; }
    void SetColAnd(TColor V);
    Boolean DispEnable() const { return FDispEnable; }
    void SetDispEna(Boolean V);
    void SetDispEnable(Boolean V) { SetDispEna(V); }
    Boolean DispFixPnt() const { return FDispFixPnt; }
    void SetDispFixPnt(Boolean V);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean V);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor V);
    void SetColDisp(TColor V) { SetColDisplay(V); }
    TColor ColDBack() const { return FColDBack; }
    void SetColDBack(TColor V);
    TColor ColDRand() const { return FColDRand; }
    void SetColDRand(TColor V);
    // Text under the scale (hides the control's caption) and above it.
    const std::string& Caption() const { return FCaptionText; }
    void SetCaption(const std::string& V);
    const std::string& TextName() const { return FTextName; }
    void SetTextName(const std::string& V);

    // --- state, for programs and tests ---
    std::string ReadoutText() const { return FDisplay ? FDisplay->GetString().str() : std::string(); }
    TRect ReadoutRect() const { return FDispRect; }
    TRect BarRect() const { return FBarRect; }
    TRect CaptRect() const { return FCaptRect; }
    TRect NameRect() const { return FNameRect; }
    Integer YMin() const { return FYMin; }
    Integer YMid() const { return FYMid; }
    // Segments of the LED column of the last step: top and bottom of segment
    // I (1..LedZahl), its zone colour and whether it is lit.
    struct TSegment {
        Integer Top = 0, Bottom = 0;
        TColor Color = 0;
        Boolean Lit = false;
    };
    TSegment Segment(Integer I) const;
    // Wide range (an end at or beyond +-1000): five read-out cells, precision 5.
    Boolean Wide() const { return FValueEnd >= 1000 || FValueStart <= -1000; }

protected:
    void Paint() override;
    Boolean StepReadout(Boolean Full) override;
    void ComposeMoving(Integer Pos, Integer Pk) override;
    void EndsChanged(Boolean StartChanged) override;

private:
    std::string ReadoutFor(Double Shown) const;

    TMeterStyle FMeterStyle = LedBar;
    Integer FLedZahl = 20;
    Double FValueMin = 10, FValueMid = 40;
    TColor FColMin = clYellow, FColMid = clLime, FColMax = clRed, FColAnd = TColor(0x02606060);
    Boolean FDispEnable = true, FDispFixPnt = false, FDispItalic = false;
    TColor FColDisplay = clAqua, FColDBack = clBlack, FColDRand = clWhite;
    std::string FCaptionText = "Amp", FTextName = "STROM";
    TDigDisplay* FDisplay = nullptr;
    TRect FDispRect, FBarRect, FCaptRect, FNameRect;
    Integer FYMin = 0, FYMid = 0;
};
// ==== End section: panel meters ====
