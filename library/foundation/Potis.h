// Potis: the operator controls through which a user sets values: the rotary
// potentiometer TPoti270 and the rotary selector switch TSelector270, the
// linear (or decade) slide potentiometer TPotiSlide and the slide selector
// TSelectorSlide.
//
// All four derive from TRahmen through TPotiBase (what they all have) and
// TValuePotiBase (the potentiometers) or TSelectorBase (the switches), and draw
// straight on the control's canvas. Paint draws the whole face; afterwards only
// the moving part is redrawn: the pointer line of the rotary controls in XOR
// mode (drawn twice it restores the face), the knob bitmap of the slides over a
// saved copy of the background under it, and the preset button and the caption
// plate.
//
// Change events fire only for what the user does with the mouse, and only when
// the value or position really changed: onChanging after each such change,
// onChanged at the mouse-up that ends a press that changed something, onPreset
// at the mouse-up that ends a press of the preset button. Values, ranges and
// positions set by the program are clamped, stored and drawn but fire nothing.
// While the component is read from a form stream (the loading bracket), Value,
// ValueStart, ValueEnd and Position are stored raw, without clamping or drawing.
#pragma once

#include <initializer_list>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Vandor.h"

class TStringList;
class TStrings;

// ---------------------------------------------------------------------------
// What the four controls share. Not part of the published interface.
// ---------------------------------------------------------------------------
namespace PotisShared {

// Scale label of a value: fixed point with 4 significant digits and Digits
// decimals (none for 0), cut to 10 characters; with 2 decimals one final "0"
// is dropped (2.50 -> "2.5", 2.00 -> "2.0").
std::string ScaleLabel(double V, int Digits);

// Copies row Index of List into Row; false when the list has no such row.
bool PosRow(TStringList* List, int Index, std::string& Row);
// Reading a field of the row at Index: the label ("" when there is no row);
// the integer, colour and float fields (0 for an empty row). The three raise
// the string list's index error (EStringListError) when there is no row.
std::string PosLabel(TStringList* List, int Index);
int PosLong(TStringList* List, int Index);
TColor PosColor(TStringList* List, int Index);
double PosFloat(TStringList* List, int Index);

// The first row 0..min(ScalaPart, rows - 1) whose field equals the value, or
// -1; the search keeps to the rows that have a place on the scale.
int FindPosLong(TStringList* List, int ScalaPart, int Value);
int FindPosColor(TStringList* List, int ScalaPart, TColor Value);
int FindPosFloat(TStringList* List, int ScalaPart, double Value);

// The preset button: a red button face (raised or pressed) with an inner
// rectangle in Inner.
void DrawPreset(TCanvas* Canvas, const TRect& R, TColor Inner, bool Down);
// Frames the caption plate by its bevel (bvRaised, bvLowered; one pixel,
// shrinking Plate by 1); other bevels draw nothing.
void FramePlate(TCanvas* Canvas, TRect& Plate, TPanelBevel Bevel);
// Fits the canvas font to the plate (FontAutoSize), fills the plate silver and
// draws Caption centred on it, clipped, in Color.
void DrawPlate(TCanvas* Canvas, const TRect& Plate, const std::string& Caption, TColor Color);

// One drag-delay step from Value toward Target (already clamped to the range):
// Span / (15 * Delay) at a time, never beyond the target.
double DragStep(double Value, double Target, double Span, int Delay);

// Exactly the left button: no Shift, Ctrl or Alt, no other button, no double click.
bool LeftOnly(TShiftState Shift);
// The range rule of the rotary value controls: the start is held to
// [-100, End - 1] and the end to [Start + 1, 100].
double RangeStart(double Value, double End);
double RangeEnd(double Value, double Start);

// The design grid of the round faces: Work shrunk on every side by the
// control's shorter side div 40; the shorter side of the result spans
// -1000..1000 about its centre and the longer one proportionally more, design
// y growing upward. A grid without width or height is not usable (Pt gives
// its corner).
struct TDialGrid {
    TRect R;  // the shrunk work rectangle
    int x0 = 0, xExt = 0, y0 = 0, yExt = 0, w = 0, h = 0;

    TDialGrid() = default;
    TDialGrid(const TRect& Work, int ControlW, int ControlH);
    bool Usable() const { return w > 0 && h > 0; }
    // The pixel of the design point (x, y).
    TPoint Pt(int x, int y) const;
};

// Mouse angle of (X, Y) about C: 0 straight below, growing clockwise on the
// screen (90 left, 180 above, 270 right), in [0, 360).
double MouseAngle(const TPoint& C, int X, int Y);
// The mouse angle clamped to the 270-degree scale and counted from its start
// (mouse angle 45): [0, 270].
double ScaleAngle(const TPoint& C, int X, int Y);
// P turned about Centre by A degrees (clockwise on the screen).
TPoint Rotated(double A, const TPoint& Centre, const TPoint& P);

// The round knob: the rim on the design circle of radius 600 (the lit upper
// left half, the lower right half in Button, a shaded sector in it), then the
// body, the circle of radius 400 in Button outlined in Outline.
void PaintKnob(TCanvas* C, const TDialGrid& G, const TPoint& Centre, TColor Light, TColor Button, TColor Shade,
               TColor Outline);
// The 270-degree value scale in the canvas font: the arc of design radius
// 670, Parts + 1 major ticks with the values Start..End as labels and a minor
// tick between each two. With FontAutom the font size follows the tick length.
void PaintValueScale(TCanvas* C, const TDialGrid& G, const TPoint& Centre, TColor Color, bool FontAutom,
                     double Start, double End, int Parts);

}  // namespace PotisShared

// ---------------------------------------------------------------------------
// TPotiBase: what all four controls have: the three change events, the colours
// of scale, knob, caption and preset button, the scale divisions, the caption
// plate, the preset button and the start and end of a mouse press.
// ---------------------------------------------------------------------------
class TPotiBase : public TRahmen {
public:
    TNotifyEvent onChanging;  // after every change of Value or Position made with the mouse
    TNotifyEvent onChanged;   // at the mouse-up after a press that changed it
    TNotifyEvent onPreset;    // at the mouse-up that ends a press of the preset button

    TColor ColScala() const { return FColScala; }
    void SetColScala(TColor Value);
    TColor ColButton() const { return FColButton; }
    void SetColButton(TColor Value);
    // Stores and redraws the caption plate only.
    TColor ColCaption() const { return FColCaption; }
    void SetColCaption(TColor Value);
    TColor ColPreset() const { return FColPreset; }
    void SetColPreset(TColor Value);
    // Scale divisions; each control sets them within its own limits.
    Integer ScalaPart() const { return FScalaPart; }
    // At most 10 characters; also redraws the caption plate.
    std::string Caption() const { return FCaption; }
    void SetCaption(const string10& Value);
    Boolean CaptEnable() const { return FCaptEnable; }
    void SetCaptEnable(Boolean Value);
    TPanelBevel CaptBevel() const { return FCaptBevel; }
    void SetCaptBevel(TPanelBevel Value);
    Boolean PresEnable() const { return FPresEnable; }
    void SetPresEnable(Boolean Value);

    // Invalidates the control.
    void StyleChanged(TObject* Sender);

    // Geometry of the last Paint, for tests and callers that place the mouse.
    TRect PresetRect() const { return FPresetRect; }
    TRect CaptionRect() const { return FCaptRect; }
    Boolean Painted() const { return FPainted; }

protected:
    // Takes the control's mouse handlers for its own (no OnClick or
    // OnDblClick) and gives it the Arial font in black.
    explicit TPotiBase(TComponent* AOwner);

    bool Reading() const;
    // Draws the caption plate when it is enabled and the face painted. With
    // FPlateFromFont the canvas font is reset to Font first; else the plate
    // starts from the font Paint left on the canvas.
    void RedrawCaption();
    // The start of every press: false when the press is not for the scale (not
    // exactly the left button, or the preset button, which is drawn pressed).
    bool StartPress(TShiftState Shift, int X, int Y);
    // The mouse changed Value or Position: remembered for onChanged, onChanging fired.
    void MouseChanged();
    // onChanged after a press that changed something; the preset button drawn
    // raised again and onPreset after a press of it.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TColor FColScala = clBlack;
    TColor FColButton = 0x00BFBF00;
    TColor FColCaption = clBlack;
    TColor FColPreset = clBlack;
    Integer FScalaPart = 5;
    string10 FCaption;
    Boolean FCaptEnable = false;
    TPanelBevel FCaptBevel = bvNone;
    Boolean FPresEnable = false;
    Boolean FPlateFromFont = false;

    Boolean FPainted = false;
    TRect FPresetRect;
    TRect FCaptRect;
    Boolean FChanged = false;
    Boolean FPresetDown = false;
};

// ---------------------------------------------------------------------------
// TValuePotiBase: the potentiometers' value, range and drag delay.
// ---------------------------------------------------------------------------
class TValuePotiBase : public TPotiBase {
public:
    ~TValuePotiBase() override;

    // Clamped to [ValueStart, ValueEnd]; moves the pointer or the knob.
    Double Value() const { return FValue; }
    void SetValue(Double Value);
    Double ValueStart() const { return FValueStart; }
    Double ValueEnd() const { return FValueEnd; }
    // 0..20: 0 lets the knob follow the mouse at once; d makes it cross the
    // whole scale in 15 * d ticks of the timer service.
    Integer DragDelay() const { return FDragDelay; }
    void SetDragDelay(Integer Value);

    // Shows the current value; nothing before the first Paint.
    virtual void DrawValue() = 0;
    // One drag-delay step (called by the timer service with a nil Sender).
    void TimerExpired(TObject* Sender);
    // Timer-service entry of the drag delay.
    Integer TimerId() const { return FTimerId; }

protected:
    // Registers the drag-delay timer.
    explicit TValuePotiBase(TComponent* AOwner);

    // Takes a value from the mouse: the drag target (with a drag delay) or
    // Value, and the change events.
    void MouseValue(double New);
    // Stops the drag delay, then the events of the release.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    Double FValue = 0;
    Double FValueStart = 0;
    Double FValueEnd = 10;
    Integer FDragDelay = 0;
    Integer FTimerId = -1;
    Double FDragTarget = 0;
};

// ---------------------------------------------------------------------------
// TSelectorBase: the selector switches' position list and position.
// ---------------------------------------------------------------------------
class TSelectorBase : public TPotiBase {
public:
    ~TSelectorBase() override;

    // Scale divisions, 1..20; lowering it below Position lowers Position.
    void SetScalaPart(Integer Value);

    // The position list, one row per position ("label | colour or integer | float").
    // The component keeps its own list; SetPTexte copies Value into it.
    TStringList* PosText() const { return FPosText; }
    void SetPTexte(TStrings* Value);
    void SetPosText(TStrings* Value) { SetPTexte(Value); }
    // 0..ScalaPart; other values and the current one are ignored.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);

    // The fields of the row of Position. PosString is "" when there is no
    // row; the other three raise EStringListError then. The searches select
    // the first row 0..ScalaPart that carries the value (and do nothing while
    // the component is loaded).
    std::string GetPosStr() const;
    void SetPosStr(const std::string& Value);  // does nothing
    Integer GetPosLong() const;
    void SetPosLong(Integer Value);
    Double GetPosFloat() const;
    void SetPosFloat(Double Value);
    TColor GetPosColor() const;
    void SetPosColor(TColor Value);
    std::string PosString() const { return GetPosStr(); }
    Integer Posinteger() const { return GetPosLong(); }
    void SetPosinteger(Integer Value) { SetPosLong(Value); }
    Double PosFloat() const { return GetPosFloat(); }
    TColor PosColor() const { return GetPosColor(); }

    // Shows the current position; nothing before the first Paint.
    virtual void DrawPosition() = 0;

protected:
    // The position list starts with Rows; an edit of it repaints the switch.
    TSelectorBase(TComponent* AOwner, std::initializer_list<const char*> Rows);

    bool Loading() const;
    void SelectFound(int Row);
    // Takes a position from the mouse: Position and the change events.
    void MousePosition(int P);

    TStringList* FPosText = nullptr;
    Integer FPosition = 0;
};

// ---------------------------------------------------------------------------
// TPoti270: rotary potentiometer, 270 degrees from the lower left clockwise
// over the top to the lower right.
// ---------------------------------------------------------------------------
class TPoti270 : public TValuePotiBase {
public:
    explicit TPoti270(TComponent* AOwner);

    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor Value);
    TColor ColLight() const { return FColLight; }
    void SetColLight(TColor Value);
    TColor ColShade() const { return FColShade; }
    void SetColShade(TColor Value);
    // Scale divisions, 1..10.
    void SetScalaPart(Integer Value);
    // Stored only; the drawing does not depend on it.
    Boolean ButtonSmall() const { return FButtonSmall; }
    void SetButtonSmall(Boolean Value);
    // -100 at least, below ValueEnd; pulls Value up with it.
    void SetValueStart(Double Value);
    // 100 at most, above ValueStart; pulls Value down with it.
    void SetValueEnd(Double Value);

    // Moves the pointer line to the current value (XOR); nothing before the first Paint.
    void DrawValue() override;

    TPoint DialCentre() const { return FCentre; }
    TPoint PointerEnd() const { return FPtrEnd; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    TColor FColPointer = clSilver;
    TColor FColLight = 0x00F0F0B0;
    TColor FColShade = clGray;
    Boolean FButtonSmall = false;

    TPoint FCentre;
    TPoint FPtrStart;  // pointer end at the start of the scale
    TPoint FPtrEnd;    // current pointer end
    TPoint FLastMouse;
};

// ---------------------------------------------------------------------------
// TSelector270: rotary switch with ScalaPart + 1 detents labelled from PosText.
// ---------------------------------------------------------------------------
class TSelector270 : public TSelectorBase {
public:
    explicit TSelector270(TComponent* AOwner);

    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor Value);
    TColor ColLight() const { return FColLight; }
    void SetColLight(TColor Value);
    TColor ColShade() const { return FColShade; }
    void SetColShade(TColor Value);
    Boolean ButtonSmall() const { return FButtonSmall; }
    void SetButtonSmall(Boolean Value);

    // Moves the pointer line to the current position (XOR).
    void DrawPosition() override;

    TPoint DialCentre() const { return FCentre; }
    TPoint PointerEnd() const { return FPtrEnd; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    TColor FColPointer = clSilver;
    TColor FColLight = 0x00F0F0B0;
    TColor FColShade = clGray;
    Boolean FButtonSmall = false;

    TPoint FCentre;
    TPoint FPtrStart;
    TPoint FPtrEnd;
    TPoint FLastMouse;
};

// ---------------------------------------------------------------------------
// TPotiSlide: vertical slide potentiometer, linear or (NonLinear) by decades;
// the start of the range at the bottom.
// ---------------------------------------------------------------------------
class TPotiSlide : public TValuePotiBase {
public:
    explicit TPotiSlide(TComponent* AOwner);
    ~TPotiSlide() override;

    // Scale divisions, 1..20 (with NonLinear: minor ticks per decade).
    void SetScalaPart(Integer Value);
    // -1000 at least, below ValueEnd; with NonLinear snapped to a power of ten.
    // Value is not touched; the next knob update clamps it into the range.
    void SetValueStart(Double Value);
    // 1000 at most, above ValueStart; with NonLinear snapped to a power of ten.
    void SetValueEnd(Double Value);
    // Decade scale: makes the range positive and snaps its ends to powers of ten.
    Boolean NonLinear() const { return FNonLinear; }
    void SetNonLinear(Boolean Value);

    // Moves the knob to the current value (clamping Value into the range first).
    void DrawValue() override;
    // Design point (value * 100) to pixel on the slot; the end of the range
    // lies at the slot's top, the start at its bottom.
    void ScalePnt(int X, int Y, int& PX, int& PY) const;

    // Geometry of the last Paint.
    int SlotTop() const { return FSlotTop; }
    int SlotHeight() const { return FSlotH; }
    int SlotLeft() const { return FSlotLeft; }
    TRect KnobRect() const { return FKnobRect; }
    // The pixel row of a value on the slot (linear or decade rule).
    int ValueRow(double V) const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    // The range rules of the two ends (with NonLinear snapped to a power of ten).
    double ClampStart(double Value) const;
    double ClampEnd(double Value) const;
    // Makes the range positive for the decade scale and snaps its ends.
    void MakeRangePositive(bool ThroughSetters);
    void DrawLinearScale(int XL, int XR, int S, int Hf);
    void DrawDecadeScale(int XL, int XR, int S, int Hf);
    double RowValue(int Y) const;

    Boolean FNonLinear = false;

    int FSlotLeft = 0, FSlotTop = 0, FSlotW = 0, FSlotH = 0;
    TRect FKnobRect;
    int FKnobHalf = 0;  // s' = half the knob's height
    TBitmap* FKnobBmp = nullptr;
    TBitmap* FSaveBmp = nullptr;  // the canvas pixels under the knob
    Double FLogStart = 0, FLogEnd = 1;
};

// ---------------------------------------------------------------------------
// TSelectorSlide: vertical slide switch with ScalaPart + 1 positions labelled
// from PosText; position 0 at the bottom.
// ---------------------------------------------------------------------------
class TSelectorSlide : public TSelectorBase {
public:
    explicit TSelectorSlide(TComponent* AOwner);
    ~TSelectorSlide() override;

    // Moves the knob to Position (clamping Position to 0..ScalaPart first).
    void DrawPosition() override;

    int SlotTop() const { return FSlotTop; }
    int SlotHeight() const { return FSlotH; }
    int SlotLeft() const { return FSlotLeft; }
    TRect KnobRect() const { return FKnobRect; }
    // The pixel row of the knob's centre for a position.
    int PositionRow(int P) const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    int RowPosition(int Y) const;

    int FSlotLeft = 0, FSlotTop = 0, FSlotW = 0, FSlotH = 0;
    TRect FKnobRect;
    int FKnobHalf = 0;
    TBitmap* FKnobBmp = nullptr;
    TBitmap* FSaveBmp = nullptr;
    TPoint FLastMouse{-1, -1};
};

// ==== Section: slider (TSlider) ====
// TSlider: a flat slider, horizontal or vertical: a coloured trench with an
// engraved scale beside it, a push-button knob dragged along the trench and an
// optional caption. It sets a continuous Value between ValueMin and ValueMax
// (with the drag delay) or, with Selector, snaps to ScalaPart + 1 steps.
// Paint draws the static face into DrawBmp; a knob move copies DrawBmp into
// BackBmp, draws the knob bitmap over it and copies BackBmp to the screen.
// The thickness across the trench is kept to 15..50 pixels and the
// orientation follows the shape; setting Orientation on a painted slider turns
// it (Width and Height swapped).
enum TButtonDir { btCrossWise, btLengthWise, btSquare };

class TSlider : public TVandorBase {
public:
    explicit TSlider(TComponent* AOwner);
    ~TSlider() override;

    TNotifyEvent OnChanging;  // after every change made with the mouse
    TNotifyEvent OnChanged;   // at the mouse-up after a press that changed something

    Boolean CaptEna() const { return FCaptEna; }
    void SetCaptEna(Boolean Value);
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    // Also the font colour of the face canvas at once.
    TColor CaptColor() const { return FCaptColor; }
    void SetCaptColor(TColor Value);
    // Offset of the caption from the middle line, across the trench; the setter
    // keeps it to [-c div 2, Width - 5], each Paint to [-c div 2, c div 2]
    // (c: the thickness across the trench).
    Integer CaptOffset() const { return FCaptOffset; }
    void SetCaptOffset(Integer Value);
    // Caption alignment along the trench.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Step mode: ScalaPart + 1 positions.
    Boolean Selector() const { return FSelector; }
    void SetSelector(Boolean Value);
    // 10000 at most, above ValueMin; pulls Value down with it.
    Double ValueMax() const { return FValueMax; }
    void SetValueMax(Double Value);
    // -10000 at least, below ValueMax; pulls Value up with it.
    Double ValueMin() const { return FValueMin; }
    void SetValueMin(Double Value);
    // Clamped to [ValueMin, ValueMax]; with Selector it selects the nearest step.
    Double Value() const { return FValue; }
    void SetValue(Double Value);
    // Half the trench's thickness, 1..6 pixels.
    Integer TrenchWidth() const { return FTrenchWidth; }
    void SetTrenchWidth(Integer Value);
    // The step 0..ScalaPart; a change sets Value to that step's value.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    // 0..20; stored only (no effect with Selector).
    Integer DragDelay() const { return FDragDelay; }
    void SetDragDelay(Integer Value);
    TButtonDir ButtonDir() const { return FButtonDir; }
    void SetButtonDir(TButtonDir Value);
    TButtonStyle BtnStyle() const { return FBtnStyle; }
    void SetBtnStyle(TButtonStyle Value);
    // Knob size, 6..30 pixels.
    Integer ButtonSize() const { return FButtonSize; }
    void SetButtonSize(Integer Value);
    Boolean ScalaShow() const { return FScalaShow; }
    void SetScalaShow(Boolean Value);
    // Scale divisions and selector steps, 1..100.
    Integer ScalaPart() const { return FScalaPart; }
    void SetScalaPart(Integer Value);
    TColor ScalaColor() const { return FScalaColor; }
    void SetScalaColor(TColor Value);
    // Redraws only the knob.
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value);
    TColor TrenchColor() const { return FTrenchColor; }
    void SetTrenchColor(TColor Value);
    // Frame of the trench and shading of the ticks.
    TPanelBevel TrenchStyle() const { return FTrenchStyle; }
    void SetTrenchStyle(TPanelBevel Value);
    // A change on a painted slider swaps Width and Height; before, it is stored.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation Value);

    Boolean IsVert() const { return FOrientation == orVertical; }
    // Puts the knob where Value lies (and keeps Value and Position a pair);
    // without Full nothing is drawn while the knob's centre pixel stays.
    void DrawValue(Boolean Full);
    // Draws the knob bitmap, then the knob (DrawValue(True)).
    void DrawBtnBmp();
    // Draws the caption into the face (once painted, with CaptEna).
    void DrawCaption();
    // Value to pixel by the mapping of the last Paint: PX the column of X on a
    // horizontal slider (minimum at the left), PY the row of Y on a vertical
    // one (minimum at the bottom).
    void ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const;
    // One drag-delay step (called by the timer service with a nil Sender).
    void TimerExpired(TObject* Sender);

    // State and geometry of the last Paint, for tests and callers.
    Boolean Painted() const { return FPainted; }
    TRect TrenchRect() const { return TRect(FTrL, FTrT, FTrL + FTrW, FTrT + FTrH); }
    TRect KnobRect() const { return FKnobRect; }
    TRect CaptionArea() const { return FCaptArea; }
    Integer KnobHalf() const { return FKnobHalf; }
    Integer TimerId() const { return FTimerId; }

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void WMSize(TMessage& Message);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool Reading() const;
    // The value under the mouse (false without a usable trench).
    bool MouseValue(int X, int Y, double& V) const;
    // Takes a value from the mouse: the step, the drag target or Value.
    void TakeMouseValue(double V);
    // The step of a value (0..ScalaPart) by the current range.
    int StepOf(double V) const;
    // Value of a step by the current range.
    double StepValue(int P) const;

    Boolean FCaptEna = false;
    AnsiString FCaption;
    TColor FCaptColor = clBlack;
    Integer FCaptOffset = 0;
    TAlignment FAlignment = taCenter;
    Boolean FSelector = false;
    Double FValueMax = 100;
    Double FValueMin = 0;
    Double FValue = 0;
    Integer FTrenchWidth = 2;
    Integer FPosition = 0;
    Integer FDragDelay = 0;
    TButtonDir FButtonDir = btLengthWise;
    TButtonStyle FBtnStyle = bsAutoDetect;
    Integer FButtonSize = 10;
    Boolean FScalaShow = true;
    Integer FScalaPart = 10;
    TColor FScalaColor = clRed;
    TColor FButtonColor = clLime;
    TColor FTrenchColor = clOlive;
    TPanelBevel FTrenchStyle = bvLowered;
    TOrientation FOrientation = orHorizontal;

    Boolean FPainted = false;
    Integer FTimerId = -1;
    Double FDragTarget = 0;
    Boolean FChanged = false;
    TBitmap* FKnobBmp = nullptr;
    Integer FKnobHalf = 0;  // the knob's half length along the trench
    // The trench and the value mapping of the last Paint.
    Integer FTrL = 0, FTrT = 0, FTrW = 0, FTrH = 0;
    Double FMapMin = 0, FMapSpan = 100;
    TRect FKnobRect;
    TRect FCaptArea;
    TFont* FRotFont = nullptr;  // the caption font turned to run upward
    Boolean FSizing = false;
};
// ==== End section: slider ====

// ==== Section: ten-turn potentiometer (TPoti10T) ====
// ---------------------------------------------------------------------------
// TPoti10T: ten-turn precision potentiometer. A round knob turned with the
// mouse (ten full turns cover the range), a 270-degree scale with a value
// pointer round it, a four-cell seven-segment counter below it, two LEDs in
// the upper corners, a caption, the maker's mark and an optional preset
// button. The range is also swept once by dragging along the scale.
//
// The static face lives in DrawBmp (drawn by Paint only); a change copies it
// into BackBmp, draws the pointer, the knob marker and the LEDs there and
// copies the result onto the canvas. Change events fire for what the mouse
// does only (as for the other potentiometers); the program's changes are
// clamped and drawn but fire nothing. While read from a form stream Value,
// ValueStart and ValueEnd are stored raw.
// ---------------------------------------------------------------------------
class TPoti10T : public TVandorBase {
public:
    explicit TPoti10T(TComponent* AOwner);
    ~TPoti10T() override;

    TNotifyEvent onChanging;  // after every change of Value made with the mouse
    TNotifyEvent onChanged;   // at the mouse-up after a press that changed it
    TNotifyEvent onPreset;    // at the mouse-up that ends a press of the preset button

    // Clamped to [ValueStart, ValueEnd]; NaN is ignored.
    Double Value() const { return FValue; }
    void SetValue(Double Value);
    // -100 at least, below ValueEnd; pulls Value up with it.
    Double ValueStart() const { return FValueStart; }
    void SetValueStart(Double Value);
    // 100 at most, above ValueStart; pulls Value down with it.
    Double ValueEnd() const { return FValueEnd; }
    void SetValueEnd(Double Value);
    // Scale divisions, 1..10.
    Integer ScalaPart() const { return FScalaPart; }
    void SetScalaPart(Integer Value);
    // 0..20: 0 lets the value follow the mouse at once; d makes it cross the
    // whole range in 15 * d ticks of the timer service.
    Integer DragDelay() const { return FDragDelay; }
    void SetDragDelay(Integer Value);
    std::string Caption() const { return FCaption; }
    void SetCaption(const string10& Value);
    Boolean CaptEnable() const { return FCaptEnable; }
    void SetCaptEnable(Boolean Value);
    Boolean PresEnable() const { return FPresEnable; }
    void SetPresEnable(Boolean Value);
    Boolean DispEnable() const { return FDispEnable; }
    void SetDispEnable(Boolean Value);
    // Decimals of the counter by the range (true) or by the value.
    Boolean DispFixPnt() const { return FDispFixPnt; }
    void SetDispFixPnt(Boolean Value);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean Value);
    Boolean LedEnable() const { return FLedEnable; }
    void SetLedEnable(Boolean Value);
    // Lit; also sets the LED's blink phase to the same value.
    Boolean LedOn1() const { return FLedOn1; }
    void SetLedOn1(Boolean Value);
    Boolean LedOn2() const { return FLedOn2; }
    void SetLedOn2(Boolean Value);
    Boolean LedBlink1() const { return FLedBlink1; }
    void SetLedBlink1(Boolean Value);
    Boolean LedBlink2() const { return FLedBlink2; }
    void SetLedBlink2(Boolean Value);
    // Redraw the LED at once; the blink phase starts again from LedOn.
    TColor ColLed1() const { return FColLed1; }
    void SetColLed1(TColor Value);
    TColor ColLed2() const { return FColLed2; }
    void SetColLed2(TColor Value);
    TColor ColPointer1() const { return FColPointer1; }  // the value pointer
    void SetColPointer1(TColor Value);
    TColor ColPointer2() const { return FColPointer2; }  // the knob marker
    void SetColPointer2(TColor Value);
    TColor ColScala() const { return FColScala; }
    void SetColScala(TColor Value);
    TColor ColButton() const { return FColButton; }
    void SetColButton(TColor Value);
    TColor ColLight() const { return FColLight; }
    void SetColLight(TColor Value);
    TColor ColShade() const { return FColShade; }
    void SetColShade(TColor Value);
    TColor ColCaption() const { return FColCaption; }
    void SetColCaption(TColor Value);
    TColor ColPreset() const { return FColPreset; }
    void SetColPreset(TColor Value);
    TColor ColDBack() const { return FColDBack; }
    void SetColDBack(TColor Value);
    TColor ColDRand() const { return FColDRand; }
    void SetColDRand(TColor Value);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor Value);

    // Updates the counter and, when something moved or Full is set, the
    // pointer, the knob marker and the LEDs; nothing before the first Paint.
    void DrawValue(Boolean Full);
    // Draw one LED on the canvas and on BackBmp; nothing before the first Paint.
    void DrawLed1();
    void DrawLed2();
    // The blinker's handler and the drag-delay step (called by the timer
    // service with a nil Sender).
    void Blink(TObject* Sender);
    void TimerExpired(TObject* Sender);
    // Invalidates the control.
    void StyleChanged(TObject* Sender);

    // State and geometry of the last Paint, for tests and callers that place the mouse.
    Boolean Painted() const { return FPainted; }
    TPoint DialCentre() const { return FCentre; }
    Integer KnobRadius() const { return FKnobR; }
    Double KnobAngle() const { return FKnobAngle; }
    TPoint PointerTip() const { return FPtr[0]; }
    TPoint MarkerCentre() const { return FMark; }
    Integer MarkerRadius() const { return FMarkR; }
    TPoint LedCentre(Integer Index) const { return Index == 1 ? FLedC1 : FLedC2; }
    Integer LedRadius() const { return FLedR; }
    Boolean LedLit1() const { return FLedBlink1 ? FPhase1 : FLedOn1; }
    Boolean LedLit2() const { return FLedBlink2 ? FPhase2 : FLedOn2; }
    TRect PresetRect() const { return FPresetRect; }
    TRect DisplayRect() const { return FDispRect; }
    TPoint CaptionPos() const { return FCaptPos; }
    // What the counter shows (four cells, a point sharing the cell before it).
    std::string CounterText() const;
    Integer TimerId() const { return FTimerId; }
    Integer BlinkId() const { return FBlinkId; }

protected:
    void Paint() override;
    // The static face into DrawBmp, then DrawValue(true).
    void DrawOrgBmp();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool Reading() const;
    double PointerAngle() const;
    void DrawLed(int Index);
    // A value from the mouse: the drag target (with a drag delay) or Value
    // and the change events.
    void MouseValue(double New);

    Double FValue = 0;
    Double FValueStart = 0;
    Double FValueEnd = 10;
    Integer FScalaPart = 5;
    Integer FDragDelay = 0;
    string10 FCaption;
    Boolean FCaptEnable = false;
    Boolean FPresEnable = false;
    Boolean FDispEnable = true;
    Boolean FDispFixPnt = true;
    Boolean FDispItalic = false;
    Boolean FLedEnable = true;
    Boolean FLedOn1 = false, FLedOn2 = false;
    Boolean FLedBlink1 = false, FLedBlink2 = false;
    TColor FColLed1 = clRed, FColLed2 = clLime;
    TColor FColPointer1 = clRed, FColPointer2 = clBlue;
    TColor FColScala = clBlack;
    TColor FColButton = 0x00BFBF00;
    TColor FColLight = 0x00F0F0B0;
    TColor FColShade = clGray;
    TColor FColCaption = clBlack;
    TColor FColPreset = clBlack;
    TColor FColDBack = clBlack, FColDRand = clWhite, FColDisplay = clLime;

    Boolean FPainted = false;
    TDigDisplay* FDisp = nullptr;
    Integer FTimerId = -1;
    Integer FBlinkId = -1;
    Double FDragTarget = 0;
    Double FKnobAngle = 0;
    TPoint FLastMouse;
    Boolean FKnobGrabbed = false;
    Boolean FPresetDown = false;
    Boolean FChanged = false;
    Boolean FPhase1 = false, FPhase2 = false;
    Boolean FComposing = false;  // LEDs go into BackBmp only

    TPoint FCentre;
    Integer FKnobR = 0;
    TPoint FPtr0[3];  // the value pointer at the start of the scale: tip, two base corners
    TPoint FPtr[3];   // the value pointer now
    TPoint FMark0;    // the knob marker's centre at knob angle 0
    TPoint FMark;
    Integer FMarkR = 0;
    TPoint FLedC1, FLedC2;
    Integer FLedR = 0;  // radius of the lit disc; below 1 no LEDs are drawn
    TRect FPresetRect;
    TRect FDispRect;
    TPoint FCaptPos;
};
// ==== End section: ten-turn potentiometer ====
