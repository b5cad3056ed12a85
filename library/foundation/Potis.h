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
// ==== End section: slider ====

// ==== Section: ten-turn potentiometer (TPoti10T) ====
// ==== End section: ten-turn potentiometer ====
