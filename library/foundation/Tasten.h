// Tasten: the push buttons, LED buttons and check boxes, picture and
// multi-bitmap buttons, spin boxes, bevels and box lines of the library.
//
// Button groups: the buttons of one parent that share a GroupIndex (1..255)
// behave as radio buttons. A member that goes down broadcasts CM_BUTTONPRESSED
// to every child of its parent (WParam the group index, LParam the control);
// each other member of that index releases itself. Every grouped button class
// implements IButtonGroupMember, so members of different classes release one
// another; a receiver learns the sender's pressed state only through that
// interface, and a message whose LParam is no live group member is ignored.
#pragma once

#include <string>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Messages.h"
#include "Vandor.h"

// ==== Section: button groups ====
// One member of a button group. The member's own class decides when it
// broadcasts (UpdateExclusive) and what it does with a broadcast it receives;
// the helpers here send the message, identify its sender and count members.
class IButtonGroupMember {
public:
    IButtonGroupMember(const IButtonGroupMember&) = delete;
    IButtonGroupMember& operator=(const IButtonGroupMember&) = delete;

    // The member's group, 0 for none.
    virtual Integer GroupIndex() const = 0;
    // The state the group goes by: pressed, checked or down.
    virtual Boolean GroupDown() const = 0;
    // Broadcasts CM_BUTTONPRESSED when the member's rules say so.
    virtual void UpdateExclusive() = 0;

    // The control that is this member.
    TControl* GroupControl() const { return FGroupControl; }

    // The live member that sent a CM_BUTTONPRESSED message (its LParam);
    // nullptr when the LParam is no live member. The LParam is never
    // dereferenced before it has been found among the members.
    static IButtonGroupMember* MessageSender(const TMessage& Msg);
    // The value a member puts into LParam.
    static LPARAM SenderParam(const TControl* Control) { return reinterpret_cast<LPARAM>(Control); }

protected:
    // Registers the member; Control is the object itself (only stored here).
    explicit IButtonGroupMember(TControl* Control);
    virtual ~IButtonGroupMember();

    // Sends CM_BUTTONPRESSED (WParam GroupIndex, LParam the control, Result 0)
    // to every child of the parent, the sender included; nothing without a
    // parent. The caller checks its own conditions (down, index not 0).
    void BroadcastButtonPressed();
    // The sender of Msg when Msg belongs to this member's group (WParam equals
    // a GroupIndex that is not 0) and comes from another live member; else nullptr.
    IButtonGroupMember* OtherGroupSender(const TMessage& Msg) const;
    // Whether Msg tells that another member of this member's group is down.
    Boolean PressedByOther(const TMessage& Msg) const;
    // Number of components owned by Owner that are T (or derived from it) and
    // belong to group Index; 0 for a nil Owner.
    template <class T> static Integer CountMembers(const TComponent* Owner, Integer Index) {
        if (!Owner) return 0;
        Integer n = 0;
        for (int i = 0; i < Owner->ComponentCount(); ++i)
            if (const T* m = dynamic_cast<const T*>(Owner->Components(i)); m && m->GroupIndex() == Index) ++n;
        return n;
    }

private:
    TControl* FGroupControl;
};

// The dark shade of a lamp colour: its RGB value (a system colour taken
// through ColorToRGB) with each colour byte ANDed with 0x60.
TColor DarkLedColor(TColor Color);
// ==== End section: button groups ====

// ==== Section: TBevel3D and TLedButton ====
// Alignment of a caption in its area.
enum TTextStyle { ttCenter, ttLeft, ttRight };
// Where the LED button writes its caption: nowhere, in a bevelled strip under
// the LED, or on the LED itself.
enum TCaptType { ctNone, ctBevel, ctLed };

// What TBevel3D and TLedButton share as group members: the pressed state,
// the group index and AllowAllUp, and the geometry of the last paint.
class TGroupButton : public TRahmen, public IButtonGroupMember {
public:
    // The pressed state; setting it presses or releases a tsPushPull button
    // (SetState), redraws the caption and releases the other group members.
    Boolean Down() const { return FPressed; }
    void SetDown(Boolean Value) { SetBtnDown(Value); }
    void SetBtnDown(Boolean Value);
    // 0 = no group; clamped to 0..255; nothing is redrawn.
    Integer GroupIndex() const override { return FGroupIndex; }
    void SetGroupIdx(Integer Value);
    void SetGroupIndex(Integer Value) { SetGroupIdx(Value); }
    // A pressed group member may be released by clicking it.
    Boolean AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(Boolean Value) { FAllowAllUp = Value; }

    Boolean Painted() const { return FPainted; }
    const TRect& CaptRect() const { return FCaptRect; }
    Integer BlinkId() const { return FBlinkId; }

    Boolean GroupDown() const override { return FPressed; }
    // When down, in a group and on a parent: CM_BUTTONPRESSED to the parent's children.
    void UpdateExclusive() override;

protected:
    explicit TGroupButton(TComponent* AOwner);

    // Redraws what shows the pressed state after SetBtnDown changed it.
    virtual void DrawDownState() = 0;
    // Releases this member when another member of its group went down.
    void CMButtonPressed(TMessage& Message);
    // Whether a click must leave this pressed member down: it is in a group,
    // AllowAllUp is off and its parent owns a T of the group (a form owns
    // its buttons; a panel owns none).
    template <class T> Boolean HeldDownByGroup() const {
        return FGroupIndex != 0 && Parent() && !FAllowAllUp && FPressed &&
               CountMembers<T>(Parent(), FGroupIndex) > 0;
    }

    Integer FBlinkId = -1;
    Integer FGroupIndex = 0;
    Boolean FAllowAllUp = false;
    Boolean FPainted = false;
    TRect FCaptRect;
};

// A 3-D panel with a caption that can act as a push or toggle button, show a
// second caption while pressed, wrap or fit its caption and blink it.
class TBevel3D : public TGroupButton {
public:
    explicit TBevel3D(TComponent* AOwner);
    ~TBevel3D() override;

    // Caption and the caption shown while pressed (when not empty). Invalidate.
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    const AnsiString& Caption1() const { return FCaption1; }
    void SetCaption1(const AnsiString& Value);
    // Colours; each redraws the caption area at once.
    TColor ColCaption() const { return FColCaption; }
    void SetColCaption(TColor Value);
    TColor ColCaption1() const { return FColCaption1; }
    void SetColCaption1(TColor Value);
    TColor ColCaptBack() const { return FColCaptBack; }
    void SetColCaptBack(TColor Value);
    // Whether the caption area is drawn at all. Invalidate.
    Boolean CaptEnable() const { return FCaptEnable; }
    void SetCaptEnable(Boolean Value);
    // The caption blinks in the shared blink phase (7 ticks on, 7 off).
    Boolean CaptBlink() const { return FCaptBlink; }
    void SetCaptBlink(Boolean Value);
    // One-pixel bevel round the caption area. Invalidate.
    TPanelBevel CaptBevel() const { return FCaptBevel; }
    void SetCaptBevel(TPanelBevel Value);
    TTextStyle TextAdjust() const { return FTextAdjust; }
    void SetTextAdjust(TTextStyle Value);
    // Wraps the caption into lines; switching it on switches FontAutom off.
    Boolean WordWrap() const { return FWordWrap; }
    void SetWordWrap(Boolean Value);

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DrawDownState() override { DrawText(true); }
    // Redraws the caption area: filled with ColCaptBack, the caption drawn
    // over it when Show. Nothing before the first paint or without CaptEnable.
    void DrawText(Boolean Show);
    // The blinker: asks the window procedure to draw the blink phase.
    void TimerExpired();
    void WMDrawValue(TMessage& Message);

    AnsiString FCaption;
    AnsiString FCaption1;
    TTextStyle FTextAdjust = ttCenter;
    TColor FColCaption = clBlack;
    TColor FColCaption1 = clBlack;
    TColor FColCaptBack = clBlue;
    Boolean FCaptEnable = false;
    Boolean FCaptBlink = false;
    Boolean FWordWrap = false;
    TPanelBevel FCaptBevel = bvNone;

private:
    // The caption for the present state and its colour.
    const AnsiString& ShownText(TColor* Color) const;
    void DrawLine(const TRect& R, const AnsiString& Text);
};

// A toggle button with a round or rectangular LED and a caption in a bevelled
// strip under the LED or written on it; the LED lit, dark or blinking.
class TLedButton : public TGroupButton {
public:
    explicit TLedButton(TComponent* AOwner);
    ~TLedButton() override;

    // At most 10 characters (longer texts are cut). Invalidate.
    std::string Caption() const { return FCaption.str(); }
    void SetCaption(const std::string& Value);
    std::string Caption1() const { return FCaption1.str(); }
    void SetCaption1(const std::string& Value);
    // Strip caption colours (redrawn when CaptType is ctBevel).
    TColor ColCaption() const { return FColCaption; }
    void SetColCaption(TColor Value);
    TColor ColCaption1() const { return FColCaption1; }
    void SetColCaption1(TColor Value);
    TPanelBevel CaptBevel() const { return FCaptBevel; }
    void SetCaptBevel(TPanelBevel Value);
    TCaptType CaptType() const { return FCaptType; }
    void SetCaptType(TCaptType Value);
    // Always stores and redraws the LED; LedOn stays as it was.
    TColor ColLed() const { return FColLed; }
    void SetColLed(TColor Value);
    Boolean LedOn() const { return FLedOn; }
    void SetLedOn(Boolean Value);
    // Blinking LED: one that is off flashes on with BlinkHigh, one that is on flashes off.
    Boolean LedBlink() const { return FLedBlink; }
    void SetLedBlink(Boolean Value);
    TLedShape LedShape() const { return FLedShape; }
    void SetLedShape(TLedShape Value);

    const TRect& LedRect() const { return FLedRect; }
    const TPoint& LedCenter() const { return FLedCenter; }
    Integer LedRadius() const { return FLedRadius; }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DrawDownState() override;
    // Draws the LED in the given state (LedOn is not changed); for ctLed with
    // the caption on it. Nothing before the first paint.
    void SwitchLed(Boolean On);
    // Draws the caption: the strip for ctBevel, the LED for ctLed.
    void DispString();
    void TimerExpired();
    void CMEnabledChanged(TMessage& Message);
    void StyleChanged(TObject* Sender);

    Boolean FLedOn = false;
    Boolean FLedBlink = false;
    string10 FCaption;
    string10 FCaption1;
    TPanelBevel FCaptBevel = bvNone;
    TLedShape FLedShape = ledCircle;
    TColor FColLed = clLime;
    TCaptType FCaptType = ctBevel;
    TColor FColCaption = clBlack;
    TColor FColCaption1 = clBlack;
    TPoint FLedCenter;
    TRect FLedRect;
    Integer FLedRadius = 0;

private:
    const std::string& ShownText() const;
};
// ==== End section: TBevel3D and TLedButton ====

// ==== Section: TLedCheck and TArrowBtn ====
// What a click does to an LED check box: nothing (indicator), lit while held,
// toggles, toggles as a radio button.
enum TCheckMode { lcNone, lcButton, lcCheckBox, lcRadioBtn };
// Arrow button modes: momentary, toggle, and locked (stays down in a group
// until another member releases it).
enum TBtnMode { tbmPush, tbmPushPull, tbmLocked };
enum TArrBtnShape { taArrow, taCircle, taSquare };

// A caption with a round or square LED: indicator, momentary LED button,
// check box or radio button. The checked state is the base's pressed state.
class TLedCheck : public TRahmen, public IButtonGroupMember {
public:
    explicit TLedCheck(TComponent* AOwner);
    ~TLedCheck() override;

    // Also sets ButtonStyle: tsNone, tsPush, tsPushPull, tsPushPull.
    TCheckMode CheckMode() const { return FCheckMode; }
    void SetCheckMode(TCheckMode Value);
    TLedShape LedShape() const { return FLedShape; }
    void SetLedShape(TLedShape Value);
    TPanelBevel LedBevel() const { return FLedBevel; }
    void SetLedBevel(TPanelBevel Value);
    TOrientType CaptPos() const { return FCaptPos; }
    void SetCaptPos(TOrientType Value);
    TColor LedCol() const { return FLedCol; }
    void SetLedCol(TColor Value);
    // LED radius, clamped to 6..30.
    Integer LedSize() const { return FLedSize; }
    void SetLedSize(Integer Value);
    // A lit LED blinks.
    Boolean LedBlink() const { return FLedBlink; }
    void SetLedBlink(Boolean Value);
    Boolean Checked() const { return FPressed; }
    void SetChecked(Boolean Value);
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    const AnsiString& Caption1() const { return FCaption1; }
    void SetCaption1(const AnsiString& Value);
    // Frame round the caption always / only while checked (each clears the other).
    Boolean CaptFrame() const { return FCaptFrame; }
    void SetCaptFrame(Boolean Value);
    Boolean CaptAutoFrm() const { return FCaptAutoFrm; }
    void SetCaptAutoFrm(Boolean Value);
    TColor CaptionCol() const { return FCaptionCol; }
    void SetCaptionCol(TColor Value);
    TColor CaptionCol1() const { return FCaptionCol1; }
    void SetCaptionCol1(TColor Value);
    TColor CaptFrmCol() const { return FCaptFrmCol; }
    void SetCaptFrmCol(TColor Value);
    // Radio group, 0 = none; negative values become 0, no upper limit.
    Integer GroupIndex() const override { return FGroupIndex; }
    void SetGroupIndex(Integer Value);

    Boolean Painted() const { return FPainted; }
    const TRect& LedRect() const { return FLedRect; }
    const TRect& CaptRect() const { return FCaptRect; }
    Integer LedX() const { return FLedX; }
    Integer LedY() const { return FLedY; }
    Integer LedR() const { return FLedR; }
    Integer BlinkId() const { return FBlinkId; }

    Boolean GroupDown() const override { return FPressed; }
    // Only for lcRadioBtn while checked: CM_BUTTONPRESSED to the parent's children.
    void UpdateExclusive() override;

    void WndProc(TMessage& Message) override;

    // Draw LED and caption in the given state; nothing before the first paint.
    void DrawLed(Boolean On);
    void DrawText(Boolean On);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TimerExpired();
    void CMButtonPressed(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void WMSize(TMessage& Message);

    Integer FBlinkId = -1;
    Boolean FLedBlink = false;
    TLedShape FLedShape = ledCircle;
    TColor FLedCol = clRed;
    Integer FLedSize = 8;
    TPanelBevel FLedBevel = bvRaised;
    Boolean FCaptFrame = false;
    Boolean FCaptAutoFrm = false;
    TColor FCaptionCol = clBlack;
    TColor FCaptFrmCol = clBlack;
    TColor FCaptionCol1 = clBlack;
    AnsiString FCaption;
    AnsiString FCaption1;
    Integer FGroupIndex = 0;
    TOrientType FCaptPos = orRight;
    TCheckMode FCheckMode = lcNone;
    Boolean FPainted = false;
    TRect FLedRect;
    Integer FLedX = 0, FLedY = 0, FLedR = 0;
    TRect FCaptRect;
};

// A small square button with an arrow (four directions), a circle or a square
// in a colour that tells its state; push, push-pull and locked modes,
// auto-repeat of OnDown while held, a blinking shape and button groups.
class TArrowBtn : public TVandorBase, public IButtonGroupMember {
public:
    explicit TArrowBtn(TComponent* AOwner);
    ~TArrowBtn() override;

    TBtnMode ButtonMode() const { return FButtonMode; }
    void SetButtonMode(TBtnMode Value) { FButtonMode = Value; }
    // Repeat period in ms while held (below 50: no repeat; the period used is
    // RepSpeed mod 2001).
    Integer RepSpeed() const { return FRepSpeed; }
    void SetRepSpeed(Integer Value) { FRepSpeed = Value; }
    TColor ColorUp() const { return FColorUp; }
    void SetColorUp(TColor Value);
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor Value);
    TColor ColorButton() const { return FColorButton; }
    void SetColorButton(TColor Value);
    TOrientType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientType Value);
    TArrBtnShape Shape() const { return FShape; }
    void SetShape(TArrBtnShape Value);
    Boolean ShapeOn() const { return FShapeOn; }
    void SetShapeOn(Boolean Value);
    Boolean ShapeBlink() const { return FShapeBlink; }
    void SetShapeBlink(Boolean Value);
    // Drawn pressed; setting it sets Latched too, redraws and broadcasts.
    Boolean Down() const { return FDown; }
    void SetDown(Boolean Value);
    Boolean Latched() const { return FLatched; }
    // 0..255.
    Integer GroupIndex() const override { return FGroupIndex; }
    void SetGroupIdx(Integer Value);
    void SetGroupIndex(Integer Value) { SetGroupIdx(Value); }

    Boolean Painted() const { return FPainted; }
    Boolean BlinkState() const { return FBlinkState; }
    const TRect& BtnRect() const { return FBtnRect; }
    Integer BlinkId() const { return FBlinkId; }
    Integer TimerId() const { return FTimerId; }

    Boolean GroupDown() const override { return FDown; }
    // In a group and on a parent: CM_BUTTONPRESSED, whatever the state.
    void UpdateExclusive() override;

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Draws the button on the drawing bitmap and copies it to the screen.
    void DrawBtn();
    void TimerExpired();
    void BlinkExpired();
    void CMButtonPressed(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);

    Integer FBlinkId = -1;
    Integer FTimerId = -1;
    Integer FRepSpeed = 0;
    TBtnMode FButtonMode = tbmPush;
    Boolean FDown = false;
    Boolean FLatched = false;
    TColor FColorUp = clLime;
    TColor FColorDown = clRed;
    TColor FColorButton = clSilver;
    TOrientType FOrientation = orTop;
    Integer FGroupIndex = 0;
    TArrBtnShape FShape = taArrow;
    Boolean FShapeBlink = false;
    Boolean FShapeOn = true;
    Boolean FBlinkState = false;
    TRect FBtnRect;
    Boolean FPainted = false;
};
// ==== End section: TLedCheck and TArrowBtn ====

// ==== Section: position-list spin boxes ====
#include <initializer_list>

// The spin boxes step through a list of positions with two arrow buttons;
// holding a button repeats the step. What they share is TSpinBase: the
// position and its stepping rule (wrap round, or stop at the ends with
// Limiter), the two buttons, the auto-repeat through the timer service and the
// change events. onChanging fires after every step the user makes that changed
// the position (the press and each repeat), onChanged at the mouse-up that ends
// a press with at least one such step; whatever the program sets fires nothing.
// While the component is read from a form stream Position is stored raw and
// brought into range when loading ends, whatever order the values come in.

// The base of TTextSpin, TSerieSpin and TCombiSpin.
class TSpinBase : public TRahmen {
public:
    ~TSpinBase() override;

    TNotifyEvent onChanging;  // after every user step that changed the position
    TNotifyEvent onChanged;   // at the mouse-up after a press that changed it

    // Repeat period in ms while a button is held: below 50 there is no
    // repeat; the first comes after 500 ms, later ones after RepSpeed mod 2001
    // ms (0 keeps the period before).
    Integer RepSpeed() const { return FRepSpeed; }
    void SetRepSpeed(Integer Value) { FRepSpeed = Value; }
    // True: stepping stops at the first and last position; False: it wraps.
    Boolean Limiter() const { return FLimiter; }
    void SetLimiter(Boolean Value) { FLimiter = Value; }
    // With n positions: Limiter keeps the value to n - 1 (above) and 0 (below),
    // otherwise a value above wraps to 0 and one below to n - 1. A changed
    // position is stored and drawn; no event.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    // One step up or down; False (and nothing changed) when Limiter stops it.
    Boolean NextPosition(Boolean Up);

    // Invalidates the control (change handler of the font and the lists).
    void StyleChanged(TObject* Sender);

    // Geometry and state of the last paint and the press, for tests and callers.
    Boolean Painted() const { return FPainted; }
    const TRect& UpRect() const { return FUpRect; }
    const TRect& DownRect() const { return FDownRect; }
    const TRect& TextArea() const { return FTextArea; }
    Integer TextY() const { return FTextY; }
    Boolean UpPressed() const { return FUpPressed; }
    Boolean DownPressed() const { return FDownPressed; }
    Integer TimerId() const { return FTimerId; }

protected:
    explicit TSpinBase(TComponent* AOwner);

    // The number of positions.
    virtual Integer PositionCount() const = 0;
    // Redraws the field that shows the position; nothing before the first paint.
    virtual void DrawField() = 0;
    // Whether the mouse acts (TTextSpin: only while enabled).
    virtual Boolean MouseAllowed() const { return true; }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The repeat: one step in the held direction, then the period RepSpeed mod 2001.
    void TimerExpired();
    // Brings a Position stored raw while reading into range.
    void Loaded() override;

    bool Reading() const;
    bool LoadingOrReading() const;
    // Value with the stepping rule applied to Count positions.
    Integer RangePosition(Integer Value, Integer Count) const;
    // Whether Position names one of Count positions.
    bool PositionValid(Integer Count) const { return FPosition >= 0 && FPosition < Count; }

    // A button as Paint draws it: the black frame round R (right and bottom one
    // pixel outside), R deflated by 1, the raised outline; R is left deflated.
    void DrawButtonFrame(TRect& R);
    // The held or released look of a button (sunk or raised outline).
    void DrawButtonState(const TRect& R, Boolean Sunk);
    // The filled triangle of an arrow in the given colour.
    void DrawArrow(const TPoint (&P)[3], TColor Color);
    // The arrows of the stacked buttons (TTextSpin, TCombiSpin).
    void DrawStackedArrows(TColor Color);
    // Fits the canvas font to a field Th pixels high (when FontAutom) and
    // returns the magnitude of its height in pixels.
    Integer FitFont(Integer Th);
    // Lays out the text field at the left and the stacked buttons at the right
    // of Field, draws the buttons, and returns the margin m.
    Integer LayoutStacked(TRect& Field);

    Integer FTimerId = -1;
    Integer FRepSpeed = 0;
    Boolean FLimiter = false;
    Integer FPosition = 0;
    Boolean FPainted = false;
    TRect FUpRect;
    TRect FDownRect;
    TRect FTextArea;
    Boolean FUpPressed = false;
    Boolean FDownPressed = false;
    Boolean FChanged = false;
    Integer FTextY = 0;

    // Ends a press: no repeat, no held button (drawn raised when Draw),
    // onChanged after a press that changed the position.
    void EndPress(bool Draw);

private:
    void Stepped();
};

// What TTextSpin and TSerieSpin share: the position list and its fields.
// Rows hold up to three fields separated by "|": a label, a colour name or an
// integer, a floating-point value ("10 msec | clGreen | 0.01").
class TPosListSpin : public TSpinBase {
public:
    ~TPosListSpin() override;

    // The control's own list; SetPTexte copies Value into it. Every change of
    // the list repaints the control; Position is not checked against it.
    TStringList* PosText() const { return FPosText; }
    void SetPTexte(TStrings* Value);
    void SetPosText(TStrings* Value) { SetPTexte(Value); }

    // The fields of the selected row: an empty row, or a Position that names
    // no row, gives 0, clBlack or "". The setters select the first row whose
    // field equals the value (labels compared exactly), keep the position when
    // none does, and redraw; they do nothing while loading or reading.
    Integer GetPosLong() const;
    void SetPosLong(Integer Value);
    TColor GetPosColor() const;
    void SetPosColor(TColor Value);
    std::string GetPosStr() const;
    void SetPosStr(const std::string& Value);
    Double GetPosFloat() const;
    void SetPosFloat(Double Value);
    Integer PosInteger() const { return GetPosLong(); }
    void SetPosInteger(Integer Value) { SetPosLong(Value); }
    TColor PosColor() const { return GetPosColor(); }
    std::string PosString() const { return GetPosStr(); }
    void SetPosString(const std::string& Value) { SetPosStr(Value); }
    Double PosFloat() const { return GetPosFloat(); }

    // Background of the text field; redraws it. (Named SetColTxtBack: a
    // SetColBack here would hide the frame's ColBack setter.)
    TColor ColTxtBack() const { return FColTxtBack; }
    void SetColTxtBack(TColor Value);
    TTextStyle TextAdjust() const { return FTextAdjust; }
    void SetTextStyle(TTextStyle Value);
    void SetTextAdjust(TTextStyle Value) { SetTextStyle(Value); }

    // Writes S as row Index and selects it: an Index outside the list appends
    // S; otherwise S is inserted before row Index (Insert) or replaces it.
    // Nothing while loading or reading.
    void WritePosStr(Integer Index, Boolean Insert, const std::string& S);
    // Whether some row carries that integer (floating-point) field; Position
    // stays and nothing is drawn.
    Boolean ExistLong(Integer Value) const;
    Boolean ExistFloat(Double Value) const;

    // Redraws the text field; nothing before the first paint.
    void DrawText();

protected:
    TPosListSpin(TComponent* AOwner, std::initializer_list<const char*> Rows);

    Integer PositionCount() const override;
    void DrawField() override { DrawText(); }
    // The text field's background now.
    virtual TColor FieldColor() const { return FColTxtBack; }

    TStringList* FPosText = nullptr;
    TColor FColTxtBack = clBlack;
    TTextStyle FTextAdjust = ttCenter;

private:
    template <class Pred> void SelectFirst(Pred Matches);
    std::string SelectedRow() const;
};

// Spin box with the text field at the left and the two buttons stacked at the
// right; a disabled one shows grey arrows on a ColDisabled field and ignores
// the mouse. Default list "1 usec" .. "100 msec", 100 x 30 pixels.
class TTextSpin : public TPosListSpin {
public:
    explicit TTextSpin(TComponent* AOwner);
    ~TTextSpin() override;

    // Field background while disabled; repaints.
    TColor ColDisabled() const { return FColDisabled; }
    void SetColDisable(TColor Value);
    void SetColDisabled(TColor Value) { SetColDisable(Value); }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    Boolean MouseAllowed() const override { return Enabled(); }
    TColor FieldColor() const override { return Enabled() ? FColTxtBack : FColDisabled; }

    TColor FColDisabled = clGray;
};

// Spin element with the buttons as strips above and below the text field,
// made to be lined up with others (a side without border lets the field reach
// the edge). At least 35 pixels high plus the bevels. Default list "1", "10",
// "100", 25 x 46 pixels.
class TSerieSpin : public TPosListSpin {
public:
    explicit TSerieSpin(TComponent* AOwner);
    ~TSerieSpin() override;

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void WMSize(TMessage& Message);
};
// ==== End section: position-list spin boxes ====

// ==== Section: picture spin box ====
// One position of a TCombiSpin, owned by the control.
struct TSpinRec {
    TBitmap* PosBitMap = nullptr;  // the position's picture, owned by the record
    string20 PosString;            // at most 20 characters
    Double PosFloat = 0;
    Integer PosLong = 0;
};
using PSpinRec = TSpinRec*;

// Picture only, or picture and text.
enum TSpinType { tsBMP, tsBMPText };

// Spin box whose positions are records of a picture, a text, an integer and a
// floating-point value: the picture of the selected record at the left of the
// field, with tsBMPText its text beside it, the stacked buttons at the right.
class TCombiSpin : public TSpinBase {
public:
    explicit TCombiSpin(TComponent* AOwner);
    ~TCombiSpin() override;

    // Background of picture and text field; redraws them.
    // (Named SetColorBack: a SetColBack here would hide the frame's ColBack setter.)
    TColor ColorBack() const { return FColorBack; }
    void SetColorBack(TColor Value);
    // Number of records, at least 2: records are appended (empty) or taken
    // from the end, then Position is brought back into range.
    Integer MaxPos() const { return FMaxPos; }
    void SetMaxPos(Integer Value);
    // The fields of the selected record; the setters write that record (never
    // search) and redraw; a nil picture is ignored.
    Integer GetPosLong() const;
    void SetPosLong(Integer Value);
    std::string GetPosStr() const;
    void SetPosStr(const std::string& Value);
    TBitmap* GetPosBMP() const;
    void SetPosBMP(TBitmap* Value);
    Double GetPosFloat() const;
    void SetPosFloat(Double Value);
    Integer PosLong() const { return GetPosLong(); }
    std::string PosString() const { return GetPosStr(); }
    void SetPosString(const std::string& Value) { SetPosStr(Value); }
    TBitmap* PosBitMap() const { return GetPosBMP(); }
    void SetPosBitMap(TBitmap* Value) { SetPosBMP(Value); }
    Double PosFloat() const { return GetPosFloat(); }
    TSpinType SpinType() const { return FSpinType; }
    void SetSpinType(TSpinType Value);
    // Width of the picture field as a multiple of its height (not checked; a
    // negative or NaN ratio gives the picture no width). Invalidate.
    Double BMP_Ratio() const { return FBMPRatio; }
    void SetBMPRatio(Double Value);
    void SetBMP_Ratio(Double Value) { SetBMPRatio(Value); }

    // The first record whose text (S cut to 20 characters), integer or
    // floating-point value equals the argument, or -1; Position stays.
    Integer FindPosStr(const std::string& S) const;
    Integer FindPosLong(Integer Value) const;
    Integer FindPosFloat(Double Value) const;
    // A new zero-filled record without a picture.
    PSpinRec NewRecord();
    // The records in position order.
    TList* Records() const { return FRecords; }
    PSpinRec Record(Integer Index) const;

    // Redraws picture and text field; nothing before the first paint.
    void DrawCombi();
    const TRect& PictArea() const { return FPictArea; }

protected:
    void Paint() override;
    Integer PositionCount() const override { return FRecords ? FRecords->Count() : 0; }
    void DrawField() override { DrawCombi(); }

    TList* FRecords = nullptr;
    Integer FMaxPos = 0;
    TColor FColorBack = clBlack;
    TSpinType FSpinType = tsBMP;
    Double FBMPRatio = 1.0;
    TRect FPictArea;

private:
    PSpinRec Selected() const;
};
// ==== End section: picture spin box ====

// ==== Section: picture button (TPictButton) ====
// A key of an instrument front panel: inside the frame and bevels a key face
// (rectangle, square, rounded rectangle, rounded square or circle) filled in
// ColBack and outlined in ColBorder, showing a symbol bitmap or one to three
// text rows, each in a font of its own; the content can blink. The face is
// laid out in a logical system with (0, 0) at the centre, the shorter side
// spanning -1000..+1000 and y growing upward (ScalePnt maps it to pixels).
class TPictButton : public TRahmen, public IButtonGroupMember {
public:
    explicit TPictButton(TComponent* AOwner);
    ~TPictButton() override;

    // The pressed state (the base's): SetState, the content redrawn (or
    // blanked while blinking), then the other group members released.
    Boolean Down() const { return FPressed; }
    void SetDown(Boolean Value) { SetBtnDown(Value); }
    void SetBtnDown(Boolean Value);
    // 0 = no group; clamped to 0..255; nothing is redrawn.
    Integer GroupIndex() const override { return FGroupIndex; }
    void SetGroupIdx(Integer Value);
    void SetGroupIndex(Integer Value) { SetGroupIdx(Value); }
    Boolean AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(Boolean Value) { FAllowAllUp = Value; }

    // Fonts of rows 1 and 2 (owned; a change made directly to them does not
    // repaint, SetFont1/SetFont2 do).
    TFont* Font1() const { return FFont1; }
    void SetFont1(TFont* Value);
    TFont* Font2() const { return FFont2; }
    void SetFont2(TFont* Value);
    // The symbol shown with PictStyle Picture (owned). A nil value is
    // ignored; nothing is redrawn.
    TBitmap* Symbol() const { return FSymbol; }
    void SetSymbol(TBitmap* Value);
    // The texts of rows 0, 1 and 2, at most 20 characters each. Before the
    // first paint they are stored; after it only a changed text of a row the
    // style shows is stored and drawn at once (Text is ignored with Picture).
    // Text is the control's text: it replaces TControl's.
    std::string Text() const { return FText0.str(); }
    void SetText(const std::string& Value) override;
    std::string Text1() const { return FText1.str(); }
    void SetText1(const std::string& Value);
    std::string Text2() const { return FText2.str(); }
    void SetText2(const std::string& Value);
    TShapeTypeT Shape() const { return FShape; }
    void SetShape(TShapeTypeT Value);
    // A circle key shows one row: painting it turns twoRow and threeRow into oneRow.
    TPictStyle PictStyle() const { return FPictStyle; }
    void SetPictStyle(TPictStyle Value);
    // The content is hidden while the shared blink phase is high.
    Boolean BlinkOn() const { return FBlinkOn; }
    void SetBlinkOn(Boolean Value);
    TColor ColBorder() const { return FColBorder; }
    void SetColBorder(TColor Value);

    // The change handler of Font: invalidates, except for the fitted size
    // that drawing row 0 writes back into Font.
    void StyleChanged(TObject* Sender);
    // Logical point to pixels in the window and viewport of the last paint.
    void ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const;

    // Geometry and state of the last paint, for tests and callers.
    Boolean Painted() const { return FPainted; }
    const TRect& RowRect0() const { return FRowRect0; }
    const TRect& RowRect1() const { return FRowRect1; }
    const TRect& RowRect2() const { return FRowRect2; }
    // The outline box of the face (L, T, R, B) before the shape picks its part.
    const TRect& OutlineBox() const { return FOutlineBox; }
    Integer TimerId() const { return FTimerId; }

    Boolean GroupDown() const override { return FPressed; }
    // When down, in a group and on a parent: CM_BUTTONPRESSED to the parent's children.
    void UpdateExclusive() override;

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // Lays out the row rectangles for the style; nothing before the first paint.
    void CalcTextStil();
    // Row 0, 1 and 2: fit the font (FontAutom and Layout), place the text
    // (Layout), fill the row (FillIt), draw the text (DrawIt), and write the
    // fitted size back into the row's font.
    void DrawText(Boolean DrawIt, Boolean FillIt, Boolean Layout);
    void DrawText1(Boolean DrawIt, Boolean FillIt, Boolean Layout);
    void DrawText2(Boolean DrawIt, Boolean FillIt, Boolean Layout);
    // Blanks the rows the style shows (Hide) or draws the content again at
    // its stored positions.
    void DrawTaste(Boolean Hide);
    void TimerExpired();
    void CMButtonPressed(TMessage& Message);

    Integer FTimerId = -1;
    Integer FGroupIndex = 0;
    Boolean FAllowAllUp = false;
    TFont* FFont1 = nullptr;
    TFont* FFont2 = nullptr;
    TBitmap* FSymbol = nullptr;
    string20 FText0;
    string20 FText1;
    string20 FText2;
    TShapeTypeT FShape = sstRoundRect;
    TPictStyle FPictStyle = oneRow;
    Boolean FBlinkOn = false;
    TColor FColBorder = clWhite;
    Boolean FPainted = false;
    Boolean FFontWriteBack = false;
    TRect FRowRect0;
    TRect FRowRect1;
    TRect FRowRect2;
    TRect FOutlineBox;
    TPoint FTextPos0;
    TPoint FTextPos1;
    TPoint FTextPos2;
    // Logical window and pixel viewport of the last paint.
    Integer FOrgX = -1000, FOrgY = 1000, FExtX = 2000, FExtY = 2000;
    Integer FVOrgX = 0, FVOrgY = 0, FVExtX = 0, FVExtY = 0;

private:
    // One text row: its font, text and rectangle, the stored position, and
    // where the text's top lies above the row's middle (tenths of the font height).
    void DrawRow(TFont* RowFont, const std::string& RowText, const TRect& R, TPoint& Pos, Boolean DrawIt,
                 Boolean FillIt, Boolean Layout, Integer Num, Integer Den, Boolean WriteBackFlag);
    TRect LogicalRect(Integer L, Integer T, Integer R, Integer B) const;
    void DrawSymbol();
};
// ==== End section: picture button ====

// ==== Section: multi-bitmap button (TMultiBmp) ====
#include <memory>

// Animation steps per second: an10Ticks ten (a step every 100 ms) down to
// an1Ticks one (every 1000 ms); the step period is 1000 div (10 - ordinal) ms.
enum tAnimSpeed { an10Ticks, an9Ticks, an8Ticks, an7Ticks, an6Ticks, an5Ticks, an4Ticks, an3Ticks, an2Ticks, an1Ticks };

// Shows one picture of a horizontal strip of equally wide pictures (Glyph):
// selected by number, stepped through by itself (Animate) or blinking in the
// shared blink phase (BlinkOn), with a picture of its own while disabled and a
// colour of the strip drawn in ColBack (GlyphMode). A push or toggle button
// and a member of button groups. The timer's drawing step runs in the window
// procedure: the tick sends WM_USER to the control's own window.
class TMultiBmp : public TGroupButton {
public:
    explicit TMultiBmp(TComponent* AOwner);
    ~TMultiBmp() override;

    // Fired when the animation wraps from the last picture to the first.
    TNotifyEvent OnEndAnim;

    // The colour drawn where the strip has ColTransp (GlyphMode). Invalidate.
    TColor ColTransp() const { return FColTransp; }
    void SetColTransp(TColor Value);
    // The strip; SetGlyph copies Value (nil empties it). A bitmap that cannot
    // be copied beeps and leaves Glyph empty. Invalidate.
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* Value);
    // Blinking hides the picture while the blink phase is high; switching it
    // on stops the animation.
    Boolean BlinkOn() const { return FBlinkOn; }
    void SetBlinkOn(Boolean Value);
    // True stretches the picture over the face; False draws it in its own
    // size, centred, or cut to the face. Invalidate. (The frame's font fitting
    // stays FontAutom.)
    Boolean AutoSize() const { return FAutoSize; }
    void SetAutoSize(Boolean Value);
    // True draws the ColTransp pixels of the picture in ColBack. Invalidate.
    Boolean GlyphMode() const { return FGlyphMode; }
    void SetGlyphMode(Boolean Value);
    // Steps through the pictures; switching it on stops blinking.
    Boolean Animate() const { return FAnimate; }
    void SetAnimate(Boolean Value);
    tAnimSpeed AnimSpeed() const { return FAnimSpeed; }
    void SetAnimSpeed(tAnimSpeed Value);
    // Number of pictures in the strip, 1..32; a selection above the new
    // count is lowered to it. Invalidate.
    Integer GlyphNums() const { return FGlyphNums; }
    void SetGlyphNums(Integer Value);
    // The picture shown, 1..GlyphNums. Once painted a value wraps:
    // GlyphNums + 1 gives 1, values below 1 give 1. Read from a form stream
    // (before the first paint) it is stored as given and remembered as the
    // picture for the enabled state.
    Integer GlyphSel() const { return FGlyphSel; }
    void SetGlyphSel(Integer Value);
    // The picture shown while disabled, 0 = none; once painted only
    // 0..GlyphNums is taken.
    Integer GlyphDisSel() const { return FGlyphDisSel; }
    void SetGlyphDis(Integer Value);
    void SetGlyphDisSel(Integer Value) { SetGlyphDis(Value); }

    // The next picture (wraps to the first once painted).
    void NextGlyph();

    // Geometry of the last drawing and the timer-service entry, for tests and callers.
    const TRect& GlyphSrc() const { return FGlyphSrc; }
    const TRect& GlyphDest() const { return FGlyphDest; }
    Integer EnabledSel() const { return FEnabledSel; }
    Integer TimerId() const { return FTimerId; }
    const TBitmap* MaskedGlyph() const { return FMaskedGlyph; }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The picture is not redrawn when Down changes.
    void DrawDownState() override {}
    // Works out where the selected picture comes from and goes to, prepares
    // the masked picture and draws it. Nothing before the first paint.
    void DrawGlyph();
    // Hide: the picture's place filled with ColBack; else the picture drawn.
    // Then UpdateExclusive. Nothing before the first paint.
    void DrawTaste(Boolean Hide);
    // The timer-service handler: once painted, WM_USER to the own window.
    void TimerExpired();
    // The timer's drawing step: the blink phase, or the next animation picture.
    void WMDrawGlyph(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);

    TBitmap* FGlyph = nullptr;
    TBitmap* FMaskedGlyph = nullptr;
    Integer FTimerId = -1;
    TColor FColTransp = clOlive;
    Boolean FBlinkOn = false;
    Boolean FAutoSize = false;
    Boolean FGlyphMode = false;
    Boolean FAnimate = false;
    tAnimSpeed FAnimSpeed = an4Ticks;
    Integer FGlyphNums = 2;
    Integer FGlyphSel = 1;
    Integer FGlyphDisSel = 0;
    Integer FEnabledSel = 1;
    TRect FGlyphSrc;
    TRect FGlyphDest;

private:
    // Whether GlyphSrc is a non-empty rectangle wholly inside Glyph.
    Boolean SourceInStrip() const;
    // GlyphSel + 1 (wrapped at once where it would pass the largest Integer).
    Integer FollowingSel() const;
    std::shared_ptr<bool> FAlive;  // false once destroyed (OnEndAnim may free the control)
};
// ==== End section: multi-bitmap button ====

// ==== Section: slide switch (TSlideButton) ====
// The two positions of the slide switch (swPos2 first: ordinal 0).
enum swStatus { swPos2, swPos1 };

// A two-position slide switch seen from the front: a vertical slot of two
// halves, the knob in one and a coloured label with a short text (or a
// bitmap) in the other. Every mouse press moves the knob to the other half
// and fires KeyChange. The label shown is the text of the position the knob
// has left; the bitmap shown is the one of the current position.
class TSlideButton : public TRahmen {
public:
    explicit TSlideButton(TComponent* AOwner);
    ~TSlideButton() override;

    // Fired after each switch by the mouse (not when the program sets Position).
    TNotifyEvent KeyChange;

    TColor ColTextPos1() const { return FColTextPos1; }
    void SetColTextPos1(TColor Value);
    TColor ColTextPos2() const { return FColTextPos2; }
    void SetColTextPos2(TColor Value);
    TColor ColorPos1() const { return FColorPos1; }
    void SetColorOn(TColor Value);
    void SetColorPos1(TColor Value) { SetColorOn(Value); }
    TColor ColorPos2() const { return FColorPos2; }
    void SetColorPos2(TColor Value);
    TColor ColButton() const { return FColButton; }
    void SetColButton(TColor Value);
    // Cut to 10 characters.
    const string10& TextPos1() const { return FTextPos1; }
    void SetTextPos1(const std::string& Value);
    const string10& TextPos2() const { return FTextPos2; }
    void SetTextPos2(const std::string& Value);
    // Owned; setting copies the picture (nil is ignored).
    TBitmap* BmpPos1() const { return FBmpPos1; }
    void SetBmpPos1(TBitmap* Value);
    TBitmap* BmpPos2() const { return FBmpPos2; }
    void SetBmpPos2(TBitmap* Value);
    swStatus Position() const { return FPosition; }
    void SetPosition(swStatus Value);
    // Shows the bitmaps instead of the labels.
    Boolean BmpEnable() const { return FBmpEnable; }
    void SetBmpEnable(Boolean Value);
    // Hooked to Font's change event: invalidates.
    void StyleChanged(TObject* Sender);

    // The last paint's geometry and fitted sizes.
    Boolean Painted() const { return FPainted; }
    const TRect& SlotRect() const { return FSlotRect; }
    Integer HalfHeight() const { return FHalfHeight; }
    TRect UpperHalf() const;
    TRect LowerHalf() const;
    Integer SizePos1() const { return FSizePos1; }
    Integer SizePos2() const { return FSizePos2; }

    // Draws the label and the knob; nothing before the first paint.
    void DrawPosition();

protected:
    void Paint() override;
    // Any button, anywhere: switch, redraw, KeyChange. The frame's button
    // handling does not run.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The point size that fits S into the lower half (10 for an empty text).
    Integer CalcText(const std::string& S);

    TColor FColTextPos1 = clLime;
    TColor FColTextPos2 = clYellow;
    TColor FColorPos1 = clRed;
    TColor FColorPos2 = clBlue;
    TColor FColButton = clSilver;
    string10 FTextPos1 = "ON";
    string10 FTextPos2 = "OFF";
    TBitmap* FBmpPos1 = nullptr;
    TBitmap* FBmpPos2 = nullptr;
    swStatus FPosition = swPos2;
    Boolean FBmpEnable = false;
    Boolean FPainted = false;
    TRect FSlotRect;
    Integer FHalfHeight = 0;
    Integer FSizePos1 = 10;
    Integer FSizePos2 = 10;
};
// ==== End section: slide switch ====

// ==== Section: box line (TBoxLine, TBoxLBox) ====
#include <array>
#include <functional>

class TBoxLine;

// A click on a box of a box line: the box's number (0..7) and its state after
// the click.
using TBoxLineEvent = std::function<void(TObject* Sender, Integer Box, Boolean State)>;

// One box of a box line: an on or off character, or a picture for each state,
// with a one-character short caption and a longer caption beside it. Its
// Enabled and Status are mirrored by bits of the line's two bytes.
class TBoxLBox : public TPersistent {
public:
    explicit TBoxLBox(TBoxLine* ALine);
    ~TBoxLBox() override;

    // Boxes are changed through their properties: assigning another box
    // raises the class library's assignment error (EConvertError).
    void Assign(TPersistent* Source) override;

    // A disabled box ignores clicks and shows its disabled look.
    Boolean Enabled() const { return FEnabled; }
    void SetEnable(Boolean Value);
    void SetEnabled(Boolean Value) { SetEnable(Value); }
    // A box that is not visible is neither drawn nor clicked.
    Boolean Visible() const { return FVisible; }
    void SetVisible(Boolean Value);
    Boolean Status() const { return FStatus; }
    void SetStatus(Boolean Value);
    // Characters are Windows-1252 codes.
    Char CharOn() const { return FCharOn; }
    void SetChrOn(Char Value);
    void SetCharOn(Char Value) { SetChrOn(Value); }
    Char CharOff() const { return FCharOff; }
    void SetChrOff(Char Value);
    void SetCharOff(Char Value) { SetChrOff(Value); }
    Char CaptShort() const { return FCaptShort; }
    void SetCaptShort(Char Value);
    const AnsiString& CaptLong() const { return FCaptLong; }
    void SetCaptLong(const AnsiString& Value);
    // 1: the picture as it is; 2: its left half enabled, its right half
    // disabled, clOlive showing the box colour. Clamped to 1..2.
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyph(Integer Value);
    void SetNumGlyphs(Integer Value) { SetNumGlyph(Value); }
    // Owned; setting copies the picture and rebuilds its disabled look.
    TBitmap* GlyphOn() const { return FGlyphOn; }
    void SetBMPon(TBitmap* Value);
    void SetGlyphOn(TBitmap* Value) { SetBMPon(Value); }
    TBitmap* GlyphOff() const { return FGlyphOff; }
    void SetBMPoff(TBitmap* Value);
    void SetGlyphOff(TBitmap* Value) { SetBMPoff(Value); }

    // The engraved disabled looks of the pictures.
    TBitmap* GlyphOnDis() const { return FGlyphOnDis; }
    TBitmap* GlyphOffDis() const { return FGlyphOffDis; }
    // The inner rectangle of the box, set by the line's paint.
    const TRect& BoxRect() const { return FBoxRect; }
    Byte Mask() const { return FMask; }
    TBoxLine* Line() const { return FLine; }

    // Rebuilds the disabled look of GlyphOff (0), GlyphOn (1) or both (2),
    // then draws the box.
    void CreateGlyphs(Integer Which);
    // Draw the box and its captions; nothing before the line's first paint
    // or while the box is not visible.
    void DrawBox();
    void DrawCaption();

private:
    friend class TBoxLine;
    TBoxLine* FLine;
    Boolean FEnabled = true;
    Boolean FVisible = true;
    Boolean FStatus = false;
    Char FCharOn = '1';
    Char FCharOff = '0';
    Char FCaptShort = 'x';
    AnsiString FCaptLong = "ABCDE";
    Integer FNumGlyphs = 1;
    TBitmap* FGlyphOn = nullptr;
    TBitmap* FGlyphOff = nullptr;
    TBitmap* FGlyphOnDis = nullptr;
    TBitmap* FGlyphOffDis = nullptr;
    TRect FBoxRect;
    Byte FMask = 0;
};

// A column or row of eight small sunken boxes (the bits of a byte, inputs,
// switches) with captions. The boxes' states and enabled flags can also be
// read and set as two bytes, bit k for Box k. A click on an enabled box fires
// its OnBoxkClick and the common OnClick; with Toggle it switches the box.
class TBoxLine : public TCustomControl {
public:
    explicit TBoxLine(TComponent* AOwner);
    ~TBoxLine() override;

    // Turning the line across its length swaps width and height when needed.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrient(TOrientation Value);
    void SetOrientation(TOrientation Value) { SetOrient(Value); }
    // Box0 at the bottom (vertical) or at the left (horizontal).
    Boolean OrderUp() const { return FOrderUp; }
    void SetOrderUp(Boolean Value);
    // Long captions left of a vertical line, below a horizontal one.
    Boolean CaptLeft() const { return FCaptLeft; }
    void SetCaptLeft(Boolean Value);
    Boolean Toggle() const { return FToggle; }
    void SetToggle(Boolean Value) { FToggle = Value; }
    // Clamped to 10..30 and 0..20.
    Integer BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(Integer Value);
    Integer BoxSpace() const { return FBoxSpace; }
    void SetBoxSpace(Integer Value);
    TColor ColorFontEna() const { return FColorFontEna; }
    void SetFontEnaCol(TColor Value);
    void SetColorFontEna(TColor Value) { SetFontEnaCol(Value); }
    TColor ColorFontDis() const { return FColorFontDis; }
    void SetFontDisCol(TColor Value);
    void SetColorFontDis(TColor Value) { SetFontDisCol(Value); }
    TColor ColorFontOn() const { return FColorFontOn; }
    void SetFontOnCol(TColor Value);
    void SetColorFontOn(TColor Value) { SetFontOnCol(Value); }
    TColor ColorEnable() const { return FColorEnable; }
    void SetEnaColor(TColor Value);
    void SetColorEnable(TColor Value) { SetEnaColor(Value); }
    TColor ColorOn() const { return FColorOn; }
    void SetOnColor(TColor Value);
    void SetColorOn(TColor Value) { SetOnColor(Value); }
    TColor ColorDisable() const { return FColorDisable; }
    void SetDisColor(TColor Value);
    void SetColorDisable(TColor Value) { SetDisColor(Value); }
    // Bit k: Box k enabled / on.
    Byte BoxEnaByte() const { return FBoxEnaByte; }
    void SetEnaByte(Byte Value);
    void SetBoxEnaByte(Byte Value) { SetEnaByte(Value); }
    Byte BoxStatByte() const { return FBoxStatByte; }
    void SetStatByte(Byte Value);
    void SetBoxStatByte(Byte Value) { SetStatByte(Value); }

    // The boxes (owned). SetBoxk hands the value to the box's Assign, which
    // raises the assignment error.
    TBoxLBox* Box(Integer Index) const { return FBoxes.at(static_cast<size_t>(Index)); }
    TBoxLBox* Box0() const { return FBoxes[0]; }
    TBoxLBox* Box1() const { return FBoxes[1]; }
    TBoxLBox* Box2() const { return FBoxes[2]; }
    TBoxLBox* Box3() const { return FBoxes[3]; }
    TBoxLBox* Box4() const { return FBoxes[4]; }
    TBoxLBox* Box5() const { return FBoxes[5]; }
    TBoxLBox* Box6() const { return FBoxes[6]; }
    TBoxLBox* Box7() const { return FBoxes[7]; }
    void SetBox0(TBoxLBox* Value) { FBoxes[0]->Assign(Value); }
    void SetBox1(TBoxLBox* Value) { FBoxes[1]->Assign(Value); }
    void SetBox2(TBoxLBox* Value) { FBoxes[2]->Assign(Value); }
    void SetBox3(TBoxLBox* Value) { FBoxes[3]->Assign(Value); }
    void SetBox4(TBoxLBox* Value) { FBoxes[4]->Assign(Value); }
    void SetBox5(TBoxLBox* Value) { FBoxes[5]->Assign(Value); }
    void SetBox6(TBoxLBox* Value) { FBoxes[6]->Assign(Value); }
    void SetBox7(TBoxLBox* Value) { FBoxes[7]->Assign(Value); }

    TNotifyEvent OnBox0Click, OnBox1Click, OnBox2Click, OnBox3Click;
    TNotifyEvent OnBox4Click, OnBox5Click, OnBox6Click, OnBox7Click;
    // The line's own click event (it hides the control's).
    TBoxLineEvent OnClick;
    TNotifyEvent OnRepaint;

    Boolean Painted() const { return FPainted; }
    // The rotated font of the long captions of a horizontal line.
    TFont* RotFont() const { return FRotFont; }

protected:
    void Paint() override;
    // Any button: the first visible box under the point that is enabled.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TBoxLBox;
    TNotifyEvent& BoxClick(Integer Index);

    Boolean FPainted = false;
    TOrientation FOrientation = orVertical;
    Boolean FOrderUp = false;
    Boolean FCaptLeft = false;
    Boolean FToggle = false;
    Integer FBoxWidth = 15;
    Integer FBoxSpace = 4;
    TColor FColorFontEna = clBlack;
    TColor FColorFontDis = clGray;
    TColor FColorFontOn = clBlack;
    TColor FColorEnable = clWhite;
    TColor FColorOn = clWhite;
    TColor FColorDisable = clSilver;
    Byte FBoxEnaByte = 0xFF;
    Byte FBoxStatByte = 0;  // all boxes start off
    std::array<TBoxLBox*, 8> FBoxes{};
    TFont* FRotFont = nullptr;
};
// ==== End section: box line ====
