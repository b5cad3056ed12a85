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

// A 3-D panel with a caption that can act as a push or toggle button, show a
// second caption while pressed, wrap or fit its caption and blink it.
class TBevel3D : public TRahmen, public IButtonGroupMember {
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

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Redraws the caption area: filled with ColCaptBack, the caption drawn
    // over it when Show. Nothing before the first paint or without CaptEnable.
    void DrawText(Boolean Show);
    // The blinker: asks the window procedure to draw the blink phase.
    void TimerExpired();
    void WMDrawValue(TMessage& Message);
    void CMButtonPressed(TMessage& Message);

    Integer FBlinkId = -1;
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
    Integer FGroupIndex = 0;
    Boolean FAllowAllUp = false;
    TRect FCaptRect;
    Boolean FPainted = false;

private:
    // The caption for the present state and its colour.
    const AnsiString& ShownText(TColor* Color) const;
    void DrawLine(const TRect& R, const AnsiString& Text);
};

// A toggle button with a round or rectangular LED and a caption in a bevelled
// strip under the LED or written on it; the LED lit, dark or blinking.
class TLedButton : public TRahmen, public IButtonGroupMember {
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

    // As TBevel3D: pressed state, group index, AllowAllUp.
    Boolean Down() const { return FPressed; }
    void SetDown(Boolean Value) { SetBtnDown(Value); }
    void SetBtnDown(Boolean Value);
    Integer GroupIndex() const override { return FGroupIndex; }
    void SetGroupIdx(Integer Value);
    void SetGroupIndex(Integer Value) { SetGroupIdx(Value); }
    Boolean AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(Boolean Value) { FAllowAllUp = Value; }

    Boolean Painted() const { return FPainted; }
    const TRect& LedRect() const { return FLedRect; }
    const TRect& CaptRect() const { return FCaptRect; }
    const TPoint& LedCenter() const { return FLedCenter; }
    Integer LedRadius() const { return FLedRadius; }
    Integer BlinkId() const { return FBlinkId; }

    Boolean GroupDown() const override { return FPressed; }
    void UpdateExclusive() override;

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Draws the LED in the given state (LedOn is not changed); for ctLed with
    // the caption on it. Nothing before the first paint.
    void SwitchLed(Boolean On);
    // Draws the caption: the strip for ctBevel, the LED for ctLed.
    void DispString();
    void TimerExpired();
    void CMButtonPressed(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void StyleChanged(TObject* Sender);

    Integer FBlinkId = -1;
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
    Integer FGroupIndex = 0;
    Boolean FAllowAllUp = false;
    Boolean FPainted = false;
    TPoint FLedCenter;
    TRect FLedRect;
    Integer FLedRadius = 0;
    TRect FCaptRect;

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
