// Instrund: the round analogue meters TMeter120, TMeter180, TMeter270 (one
// scale, a damped pointer, an optional peak pointer, three coloured ranges, two
// LEDs, a four-cell seven-segment read-out and a caption) and TMeter360 (two
// concentric full-turn scales with a pointer each, four LEDs, two captions).
//
// The static face (frame, dial, read-out box) is drawn by Paint into DrawBmp;
// every visible change copies DrawBmp into BackBmp, draws the pointers and LEDs
// there and copies BackBmp onto the control's canvas. The damping runs on a
// timer-service entry whose handler sends WM_USER to the meter's own window;
// the drawing happens in the window procedure.
#pragma once

#include <memory>
#include <string>

#include "MeterCore.h"
#include "Vandor.h"

// ---------------------------------------------------------------------------
// TRoundMeter: model, value path and dial of the three one-scale meters. The
// three classes below differ in their span, grid and constants only; each
// publishes the members that it has (Orientation and ColCircle are not
// everybody's).
// ---------------------------------------------------------------------------
class TRoundMeter : public TVandorBase {
public:
    ~TRoundMeter() override;

    // --- events ---
    TNotifyEvent OnUpperLim;  // the shown value rose above ValueMaxA
    TNotifyEvent OnLowerLim;  // the shown value fell below ValueMinE

    // --- properties (setters: "repaint" means Paint at once after the first paint) ---
    Double Value() const { return FValue; }
    void SetValue(Double V);  // not clamped; one filter step at once
    TColor ColMin() const { return FColMin; }
    void SetColMin(TColor V);
    TColor ColMid() const { return FColMid; }
    void SetColMid(TColor V);
    TColor ColMax() const { return FColMax; }
    void SetColMax(TColor V);
    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor V);
    TColor ColDBack() const { return FColDBack; }
    void SetColDBack(TColor V);
    TColor ColDRand() const { return FColDRand; }
    void SetColDRand(TColor V);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisp(TColor V);
    void SetColDisplay(TColor V) { SetColDisp(V); }
    TColor ColScala() const { return FColScala; }
    void SetColScala(TColor V);
    TColor ColShape() const { return FColShape; }
    void SetColShape(TColor V);
    Double ValueStart() const { return FValueStart; }
    void SetValueStart(Double X);
    Double ValueEnd() const { return FValueEnd; }
    void SetValueEnd(Double X);
    Double ValueMinA() const { return FValueMinA; }
    void SetValMinA(Double X);
    void SetValueMinA(Double X) { SetValMinA(X); }
    Double ValueMinE() const { return FValueMinE; }
    void SetValMinE(Double X);
    void SetValueMinE(Double X) { SetValMinE(X); }
    Double ValueMidA() const { return FValueMidA; }
    void SetValMidA(Double X);
    void SetValueMidA(Double X) { SetValMidA(X); }
    Double ValueMidE() const { return FValueMidE; }
    void SetValMidE(Double X);
    void SetValueMidE(Double X) { SetValMidE(X); }
    Double ValueMaxA() const { return FValueMaxA; }
    void SetValMaxA(Double X);
    void SetValueMaxA(Double X) { SetValMaxA(X); }
    Double ValueMaxE() const { return FValueMaxE; }
    void SetValMaxE(Double X);
    void SetValueMaxE(Double X) { SetValMaxE(X); }
    Integer ScalaPart() const { return FScalaPart; }
    void SetScalaPart(Integer V);  // 1..20
    Integer ScalaPsub() const { return FScalaPsub; }
    void SetScalaPsub(Integer V);  // -1..20, -1 automatic
    // Hides the control's caption: the meter's own text under the read-out.
    const std::string& Caption() const { return FCaptionText; }
    void SetCaption(const std::string& V);
    TColor ColLed1() const { return FColLed1; }
    void SetColLed1(TColor V);
    TColor ColLed2() const { return FColLed2; }
    void SetColLed2(TColor V);
    Boolean LedEnable() const { return FLedEnable; }
    void SetLedEna(Boolean V);
    void SetLedEnable(Boolean V) { SetLedEna(V); }
    Boolean LedOn1() const { return FLedOn1; }
    void SetLedOn1(Boolean V);
    Boolean LedOn2() const { return FLedOn2; }
    void SetLedOn2(Boolean V);
    Boolean LedBlink1() const { return FLedBlink1; }
    void SetLedBlink1(Boolean V);
    Boolean LedBlink2() const { return FLedBlink2; }
    void SetLedBlink2(Boolean V);
    Boolean DispEnable() const { return FDispEnable; }
    void SetDispEna(Boolean V);
    void SetDispEnable(Boolean V) { SetDispEna(V); }
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean V);
    Boolean DispFixPnt() const { return FDispFixPnt; }
    void SetDispFixPnt(Boolean V);
    Boolean NonLinear() const { return FNonLinear; }
    void SetNonLinear(Boolean V);
    Integer Damping() const { return FDamping; }
    void SetDamp(Integer V);  // 0..10, 0 stops the damping timer
    void SetDamping(Integer V) { SetDamp(V); }
    TColor ColPeakPtr() const { return FColPeakPtr; }
    void SetColPeakPtr(TColor V);
    Integer DampPeak() const { return FDampPeak; }
    void SetDampPeak(Integer V);  // 0..1000
    TPeakPtrMode PeakMode() const { return FPeakMode; }
    void SetPeakMode(TPeakPtrMode V);

    // Only invalidates; a program may hook it to a change event.
    void StyleChanged(TObject* Sender);
    // Sets the peak pointer back to ValueStart (when it stands above it).
    void ResetPeakPtr();

    // --- state, for programs and tests ---
    Double ShownValue() const { return FShown; }   // the damped value shown
    Double PeakValue() const { return FPeak; }
    Boolean OverRange() const { return FBoxes.Over; }
    Boolean UnderRange() const { return FBoxes.Under; }
    Boolean OverBoxPhase() const { return FBoxes.OverPhase; }
    Boolean UnderBoxPhase() const { return FBoxes.UnderPhase; }
    Boolean LedLit1() const { return FLedBlink1 ? FLedState1 : FLedOn1; }
    Boolean LedLit2() const { return FLedBlink2 ? FLedState2 : FLedOn2; }
    Boolean Painted() const { return FacePainted; }
    std::string ReadoutText() const { return FDisp ? FDisp->GetString().str() : std::string(); }
    Integer DampTimerId() const { return FDampTimer; }
    Integer BlinkTimerId() const { return FBlinkTimer; }
    // Geometry of the last paint (pixels of the control).
    TPoint Pivot() const { return FC; }
    TPoint PointerTip() const { return FPtrCur[0]; }
    TPoint PeakTip() const { return FPeakCur[0]; }
    TPoint LedCentre(int Index) const { return Index == 2 ? FLed2 : FLed1; }
    Integer LedRadius() const { return FLedR; }
    TRect OverBox() const { return FBoxes.OverRect; }
    TRect UnderBox() const { return FBoxes.UnderRect; }
    TRect ReadoutRect() const { return FDispRect; }
    TRect FaceRect() const { return TRect(FL, FT, FL + FFW, FT + FFH); }
    // The angle (degrees, before the scale's start direction) of a value.
    Double AngleOf(Double V) const;
    // Maps a design point to pixels with the grid of the last paint.
    TPoint ScalePnt(Integer X, Integer Y) const;

    // One step of the value path; Full forces the redraw.
    void DrawValue(Boolean Full);
    void DrawLed1();
    void DrawLed2();
    void DrawRange(Boolean Blink);

protected:
    enum TMeterKind { mk120, mk180, mk270 };
    TRoundMeter(TComponent* AOwner, TMeterKind Kind);

    void Paint() override;
    void WndProc(TMessage& Message) override;
    // WM_USER: a drawing step, full when the low byte of LParam is not 0.
    void WMDrawValue(TMessage& Message);
    void DampExpired(TObject* Sender);
    void TimerExpired(TObject* Sender);
    // TMeter120: the dial (does nothing before the first paint).
    void DrawOrgBmp();

    TShapeTypeT FShape = sstRoundRect;
    void SetShapeT(TShapeTypeT V);
    TOrientType FOrientation = orTop;
    void SetOrient(TOrientType V);
    TColor FColCircle = clGray;
    void SetColCircle(TColor V);

private:
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    void RepaintFace();
    void ResetRanges();
    void DecadeAdjust();  // positive values, powers of ten, log start and end
    void DrawDial();
    void SetGrid();
    void DrawPointerStep(Double PtrAngle, Double PeakAngle, Boolean Partial = false);
    void DrawLed(int Index);
    std::string ReadoutFor(Double Shown) const;
    int Span() const { return FKind == mk120 ? 120 : FKind == mk180 ? 180 : 270; }

    TMeterKind FKind;
    Double FValue = 0;
    TColor FColMin = clYellow, FColMid = clLime, FColMax = clRed, FColPointer = clRed;
    TColor FColDBack = clBlack, FColDRand = clWhite, FColDisplay = clAqua, FColScala = clWhite,
           FColShape = clWhite;
    Double FValueStart = 0, FValueEnd = 100;
    Double FValueMinA = 0, FValueMinE = 10, FValueMidA = 50, FValueMidE = 75, FValueMaxA = 75,
           FValueMaxE = 100;
    Integer FScalaPart = 10, FScalaPsub = -1;
    std::string FCaptionText;
    TColor FColLed1 = clRed, FColLed2 = clLime;
    Boolean FLedEnable = true, FLedOn1 = false, FLedOn2 = false, FLedBlink1 = false, FLedBlink2 = false;
    Boolean FDispEnable = true, FDispItalic = false, FDispFixPnt = false, FNonLinear = false;
    Integer FDamping = 0;
    TColor FColPeakPtr = clYellow;
    Integer FDampPeak = 0;
    TPeakPtrMode FPeakMode = ppNone;

    Double FShown = 0, FPeak = 0;
    MeterCore::TLabelBoxes FBoxes;  // over/under range, flash phases, boxes
    Boolean FLedState1 = false, FLedState2 = false;
    Double FLogStart = 0, FLogEnd = 0;
    TDigDisplay* FDisp = nullptr;
    Integer FBlinkTimer = -1, FDampTimer = -1;

    // geometry of the last paint
    int FL = 0, FT = 0, FFW = 0, FFH = 0;
    int FX0 = 0, FY0 = 0, FXE = 1, FYE = 1;
    int FDir = 1;
    Double FE = 0;
    TPoint FC;
    TPoint FPtrRest[3], FPtrCur[3], FPeakRest[3], FPeakCur[3];
    TPoint FLed1, FLed2;
    int FLedR = 0;
    TRect FDispRect, FClip;
    // The pixels the pointers took at the last step (empty: unknown): a step
    // that only moves them restores and copies just this and the new place.
    TRect FPtrDrawn;
    bool FAdjusting = false;     // decade adjustment running: setters do not repaint
    bool FComposing = false;     // drawing step: lamps into BackBmp only
    std::shared_ptr<bool> FAlive;  // false once destroyed (a limit event may free the meter)
};

// 120-degree meter; the pivot lies outside the face.
class TMeter120 : public TRoundMeter {
public:
    explicit TMeter120(TComponent* AOwner = nullptr);
    TmShapeType Shape() const { return FShape == sstRectangle ? smtRectangle : smtRoundrect; }
    void SetShape(TmShapeType V) { SetShapeT(V == smtRectangle ? sstRectangle : sstRoundRect); }
    TOrientType Orientation() const { return FOrientation; }
    using TRoundMeter::SetOrient;
    void SetOrientation(TOrientType V) { SetOrient(V); }
};

// 180-degree meter with a hub over the pivot.
class TMeter180 : public TRoundMeter {
public:
    explicit TMeter180(TComponent* AOwner = nullptr);
    TmShapeType Shape() const { return FShape == sstRectangle ? smtRectangle : smtRoundrect; }
    void SetShape(TmShapeType V) { SetShapeT(V == smtRectangle ? sstRectangle : sstRoundRect); }
    TOrientType Orientation() const { return FOrientation; }
    using TRoundMeter::SetOrient;
    void SetOrientation(TOrientType V) { SetOrient(V); }
    TColor ColCircle() const { return FColCircle; }
    using TRoundMeter::SetColCircle;
};

// 270-degree meter, scale from the lower left clockwise to the lower right.
class TMeter270 : public TRoundMeter {
public:
    explicit TMeter270(TComponent* AOwner = nullptr);
    TShapeTypeT Shape() const { return FShape; }
    void SetShape(TShapeTypeT V) { SetShapeT(V); }
    TColor ColCircle() const { return FColCircle; }
    using TRoundMeter::SetColCircle;
};

// ---------------------------------------------------------------------------
// TMeter360: two concentric full-turn scales (an altimeter), one damped
// pointer on each, a peak marker following pointer 2, two round LEDs at the
// bottom corners and two triangular ones at the top corners, two captions.
// No ranges, no read-out, no limit events and no end stops.
// ---------------------------------------------------------------------------
class TMeter360 : public TVandorBase {
public:
    explicit TMeter360(TComponent* AOwner = nullptr);
    ~TMeter360() override;

    TShapeTypeT Shape() const { return FShape; }
    void SetShape(TShapeTypeT V);
    TColor ColPointer1() const { return FColPointer1; }
    void SetColPointer1(TColor V);
    TColor ColPointer2() const { return FColPointer2; }
    void SetColPointer2(TColor V);
    TColor ColPeakPtr() const { return FColPeakPtr; }
    void SetColPeakPtr(TColor V);
    TColor ColFont1() const { return FColFont1; }
    void SetColFont1(TColor V);
    TColor ColFont2() const { return FColFont2; }
    void SetColFont2(TColor V);
    TColor ColScala1() const { return FColScala1; }
    void SetColScala1(TColor V);
    TColor ColScala2() const { return FColScala2; }
    void SetColScala2(TColor V);
    TColor ColShape() const { return FColShape; }
    void SetColShape(TColor V);
    TColor ColCircle() const { return FColCircle; }
    void SetColCircle(TColor V);
    Double Value1() const { return FValue[0]; }
    void SetValue1(Double V);
    Double Value2() const { return FValue[1]; }
    void SetValue2(Double V);
    Double ValueStart1() const { return FStart[0]; }
    void SetValueStart1(Double X);
    Double ValueEnd1() const { return FEnd[0]; }
    void SetValueEnd1(Double X);
    Double ValueStart2() const { return FStart[1]; }
    void SetValueStart2(Double X);
    Double ValueEnd2() const { return FEnd[1]; }
    void SetValueEnd2(Double X);
    Integer ScalaPart1() const { return FScalaPart[0]; }
    void SetScalaPart1(Integer V);
    Integer ScalaPart2() const { return FScalaPart[1]; }
    void SetScalaPart2(Integer V);
    Integer ScalaPsub1() const { return FScalaPsub[0]; }
    void SetScalaPsub1(Integer V);
    Integer ScalaPsub2() const { return FScalaPsub[1]; }
    void SetScalaPsub2(Integer V);
    Boolean NonLinear1() const { return FNonLinear[0]; }
    void SetNonLinear1(Boolean V);
    Boolean NonLinear2() const { return FNonLinear[1]; }
    void SetNonLinear2(Boolean V);
    const std::string& Caption1() const { return FCaption1; }
    void SetCaption1(const std::string& V);
    const std::string& Caption2() const { return FCaption2; }
    void SetCaption2(const std::string& V);
    TColor ColLed1() const { return FColLed[0]; }
    void SetColLed1(TColor V) { SetColLed(0, V); }
    TColor ColLed2() const { return FColLed[1]; }
    void SetColLed2(TColor V) { SetColLed(1, V); }
    TColor ColLed3() const { return FColLed[2]; }
    void SetColLed3(TColor V) { SetColLed(2, V); }
    TColor ColLed4() const { return FColLed[3]; }
    void SetColLed4(TColor V) { SetColLed(3, V); }
    Boolean LedEnable1() const { return FLedEnable1; }
    void SetLedEnable1(Boolean V);
    Boolean LedEnable2() const { return FLedEnable2; }
    void SetLedEnable2(Boolean V);
    Boolean LedOn1() const { return FLedOn[0]; }
    void SetLedOn1(Boolean V) { SetLedOn(0, V); }
    Boolean LedOn2() const { return FLedOn[1]; }
    void SetLedOn2(Boolean V) { SetLedOn(1, V); }
    Boolean LedOn3() const { return FLedOn[2]; }
    void SetLedOn3(Boolean V) { SetLedOn(2, V); }
    Boolean LedOn4() const { return FLedOn[3]; }
    void SetLedOn4(Boolean V) { SetLedOn(3, V); }
    Boolean LedBlink1() const { return FLedBlink[0]; }
    void SetLedBlink1(Boolean V) { SetLedBlink(0, V); }
    Boolean LedBlink2() const { return FLedBlink[1]; }
    void SetLedBlink2(Boolean V) { SetLedBlink(1, V); }
    Boolean LedBlink3() const { return FLedBlink[2]; }
    void SetLedBlink3(Boolean V) { SetLedBlink(2, V); }
    Boolean LedBlink4() const { return FLedBlink[3]; }
    void SetLedBlink4(Boolean V) { SetLedBlink(3, V); }
    Integer Damping1() const { return FDamping[0]; }
    void SetDamp1(Integer V) { SetDamp(0, V); }
    void SetDamping1(Integer V) { SetDamp(0, V); }
    Integer Damping2() const { return FDamping[1]; }
    void SetDamp2(Integer V) { SetDamp(1, V); }
    void SetDamping2(Integer V) { SetDamp(1, V); }
    Integer DampPeak() const { return FDampPeak; }
    void SetDampPeak(Integer V);
    TPeakPtrMode PeakMode() const { return FPeakMode; }
    void SetPeakMode(TPeakPtrMode V);

    void StyleChanged(TObject* Sender);
    void ResetPeakPtr();

    // --- state, for programs and tests ---
    Double ShownValue1() const { return FShown[0]; }
    Double ShownValue2() const { return FShown[1]; }
    Double PeakValue() const { return FPeak; }
    Boolean LedLit(int Index) const;  // 1..4
    Boolean Painted() const { return FacePainted; }
    Integer DampTimerId() const { return FDampTimer; }
    Integer BlinkTimerId() const { return FBlinkTimer; }
    TPoint Pivot() const { return FC; }
    TPoint PointerTip(int Index) const { return Index == 2 ? FPtr2Cur[0] : FPtr1Cur[0]; }
    TPoint PeakTip() const { return FPeakCur[0]; }
    TPoint LedCentre(int Index) const { return FLedC[(Index < 1 || Index > 4) ? 0 : Index - 1]; }
    TPoint ScalePnt(Integer X, Integer Y) const;
    Double AngleOf(int Scale, Double V) const;  // Scale 1 or 2

    void DrawValue(Boolean Full);
    void DrawLed1() { DrawLed(0); }
    void DrawLed2() { DrawLed(1); }
    void DrawLed3() { DrawLed(2); }
    void DrawLed4() { DrawLed(3); }

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void WMDrawValue(TMessage& Message);
    void DampExpired(TObject* Sender);
    void TimerExpired(TObject* Sender);

private:
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    void RepaintFace();
    void SetColLed(int I, TColor V);
    void SetLedOn(int I, Boolean V);
    void SetLedBlink(int I, Boolean V);
    void SetDamp(int I, Integer V);
    void SetStart(int S, Double X);
    void SetEnd(int S, Double X);
    void SetNonLinear(int S, Boolean V);
    void DecadeAdjust(int S);
    void DrawLed(int I);
    void DrawScale(int S, TCanvas* C, int h);
    void DrawPointerStep(Boolean Partial = false);

    TShapeTypeT FShape = sstRoundRect;
    TColor FColPointer1 = clRed, FColPointer2 = clRed, FColPeakPtr = clLime;
    TColor FColFont1 = clFuchsia, FColFont2 = clYellow, FColScala1 = clFuchsia, FColScala2 = clYellow;
    TColor FColShape = clWhite, FColCircle = clGray;
    Double FValue[2] = {0, 0};
    Double FStart[2] = {0, 0}, FEnd[2] = {100, 10000};
    Integer FScalaPart[2] = {10, 10}, FScalaPsub[2] = {-1, -1};
    Boolean FNonLinear[2] = {false, false};
    std::string FCaption1 = "ALTITUDE", FCaption2 = "feet";
    TColor FColLed[4] = {clRed, clLime, clYellow, clAqua};
    Boolean FLedEnable1 = true, FLedEnable2 = true;
    Boolean FLedOn[4] = {false, false, false, false};
    Boolean FLedBlink[4] = {false, false, false, false};
    Boolean FLedState[4] = {false, false, false, false};
    Integer FDamping[2] = {0, 0};
    Integer FDampPeak = 0;
    TPeakPtrMode FPeakMode = ppNone;

    Double FShown[2] = {0, 0}, FPeak = 0;
    Double FLogStart[2] = {0, 0}, FLogEnd[2] = {0, 0};
    Integer FBlinkTimer = -1, FDampTimer = -1;

    int FL = 0, FT = 0, FFW = 0, FFH = 0;
    int FX0 = 0, FY0 = 0, FXE = 1, FYE = 1;
    TPoint FC;
    TPoint FPtr1Rest[3], FPtr1Cur[3], FPtr2Rest[3], FPtr2Cur[3], FPeakRest[3], FPeakCur[3];
    int FLedR = 0, FLedS = 0;
    TPoint FLedC[4];
    TRect FPtrDrawn;  // the pointers' pixels at the last step (empty: unknown)
    bool FAdjusting = false;
    bool FComposing = false;
};
