// Vandbits: the information bubble (TBitWin with its pop-up TCustomBitWin),
// the caption-bar button, and the process priority and screen-saver controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Messages.h"
#include "Windows.h"
#include "WindowsSettings.h"
#include "Vndmisc2.h"  // TFormNotOwner

// ==== Section: information bubble ====
enum TbsOriginH { bwhLeft, bwhCenter, bwhRight };
enum TbsOriginV { bwvTop, bwvCenter, bwvBottom };
// The program's say on one showing: position (client coordinates of the
// watched window), text, and whether the bubble shows at all.
using TBitWinEvent = std::function<void(TObject* Sender, TPoint& sMousePos, std::string& bwInfo, bool& bwShow)>;

// The pop-up: a borderless window with the text, shown next to the mouse. It
// lives as a child of the watched window (the position it gets is a screen
// position, mapped into that window).
class TCustomBitWin : public TCustomControl {
public:
    explicit TCustomBitWin(TComponent* AOwner);
    ~TCustomBitWin() override;

    const std::string& Info() const { return FInfo; }
    void SetInfo(const std::string& Value);
    int ShowDelay() const { return FShowDelay; }
    void SetShowDelay(int Value);  // 60 .. 10000 ms
    int OffSetX() const { return FOffSetX; }
    void SetOffSetX(int Value);  // -50 .. 50
    int OffSetY() const { return FOffSetY; }
    void SetOffSetY(int Value);  // -20 .. 20
    TbsOriginH OriginHor() const { return FOriginHor; }
    void SetOriginHor(TbsOriginH Value);
    TbsOriginV OriginVert() const { return FOriginVert; }
    void SetOriginVert(TbsOriginV Value);
    // True suppresses the bubble (and hides it when it has a parent).
    bool Hide() const { return FHide; }
    void SetHide(bool Value);
    void SetColor(TColor Value);
    TBitWinEvent OnShow;
    TNotifyEvent OnHide;

    // The font of the text: sets the line height and the average character width.
    void FontChange(TFont* AFont);
    int LineHeight() const { return FLineHeight; }
    int CharWidth() const { return FCharWidth; }
    // The hooks into the application's idle and message events (public for tests).
    void AppIdle(TObject* Sender, bool& Done);
    void AppMessage(TMsg& Msg, bool& Handled);
    bool Hooked() const { return FHooked; }
    // The timer's period ran out / a showing is pending.
    bool Elapsed() const { return FElapsed; }
    bool Armed() const { return FArmed; }
    TTimer* Timer() const { return FTimer; }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;

private:
    void HideBubble(bool FireOnHide);
    void MeasureFont(int Extra);
    std::string FInfo;
    int FShowDelay = 2000;
    int FOffSetX = 0, FOffSetY = 0;
    TbsOriginH FOriginHor = bwhLeft;
    TbsOriginV FOriginVert = bwvTop;
    bool FHide = false;
    TTimer* FTimer = nullptr;
    TPoint FLastPos{-1, -1};
    TPoint FBubblePos;
    int FLineHeight = 0;
    int FCharWidth = 1;
    bool FElapsed = false;
    bool FArmed = false;
    bool FHooked = false;
};

// The component placed on a form: at run time it creates the pop-up and
// passes its properties on.
class TBitWin : public TComponent {
public:
    explicit TBitWin(TComponent* AOwner);
    ~TBitWin() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* Value);
    const std::string& Info() const { return FInfo; }
    void SetInfo(const std::string& Value);
    int ShowDelay() const { return FShowDelay; }
    void SetShowDelay(int Value);
    int OffSetX() const { return FOffSetX; }
    void SetOffSetX(int Value);
    int OffSetY() const { return FOffSetY; }
    void SetOffSetY(int Value);
    TbsOriginH OriginHor() const { return FOriginHor; }
    void SetOriginHor(TbsOriginH Value);
    TbsOriginV OriginVert() const { return FOriginVert; }
    void SetOriginVert(TbsOriginV Value);
    bool Hide() const;
    void SetHide(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TBitWinEvent OnShow() const { return FOnShow; }
    void SetOnShow(TBitWinEvent Value);
    TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent Value);
    // The pop-up (nullptr while designing, and once a watched window that
    // went away took it along).
    TCustomBitWin* BitWin() const { return FBitWin; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool Live() const { return FBitWin && !ComponentState().Contains(csDesigning); }
    void FontChanged(TObject* Sender);
    TBitWinEvent FOnShow;
    TNotifyEvent FOnHide;
    TCustomBitWin* FBitWin = nullptr;
    TWinControl* FParent = nullptr;
    std::string FInfo = "Hallo";
    int FOffSetX = 0, FOffSetY = 0;
    bool FHide = false;
    int FShowDelay = 2000;
    TColor FColor = TColor(0x80FFFF);
    std::unique_ptr<TFont> FFont;
    TbsOriginH FOriginHor = bwhLeft;
    TbsOriginV FOriginVert = bwvTop;
    bool FParentSet = false;
};
// ==== End section: information bubble ====

// ==== Section: caption-bar button ====
// Marks a button at (20, 6)-(40, 16) of the owner form and redraws the mark
// after the form's messages; keeps a toggle or push state for clicks on the
// control itself and a Glyph it stores but does not draw. The window manager
// draws the frame here, so the mark goes into the top strip of the form's
// client area, with the form canvas's current pen and brush.
class TFormCaptBtn : public TCustomControl {
public:
    // Raises TFormNotOwner "The owner of FormCaptBtn is not a TForm" when the
    // owner is no form.
    explicit TFormCaptBtn(TComponent* AOwner);
    ~TFormCaptBtn() override;

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);  // copied; nil is ignored
    bool Toggle() const { return FToggle; }
    void SetToggle(bool Value) { FToggle = Value; }
    bool Down() const { return FDown; }
    TNotifyEvent OnClick;  // stored; never fired
    TForm* OwnerForm() const { return FOwnerForm; }
    bool Hooked() const { return FHooked; }

    // The hook into the application's message event (public for tests).
    void AppMessage(TMsg& Msg, bool& Handled);
    void WndProc(TMessage& Message) override;
    // Draws the mark on the owner form, with the Glyph inside it.
    void PaintMark();

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    std::unique_ptr<TBitmap> FGlyph;
    bool FToggle = false;
    TForm* FOwnerForm = nullptr;
    bool FDown = false;
    bool FHooked = false;
};
// ==== End section: caption-bar button ====

// ==== Section: process priority and screen saver ====
// Sets the priority class of the running process (32 normal, 64 idle, 128
// high, 256 real time). Nothing is done to the process while designing.
class TVdProcPriority : public TComponent {
public:
    explicit TVdProcPriority(TComponent* AOwner);
    // At run time the process's current class (also stored).
    Word ProcessPriority();
    // Another value than the four classes shows "Priority should be within 32,
    // 64, 128, 256" and becomes 32.
    void SetPriority(Word Value);
    Word GetPriority() { return ProcessPriority(); }
    // The result of the last priority call.
    BOOL LastResult() const { return FResult; }

private:
    Word FPriority = 32;
    BOOL FResult = FALSE;
};

// Switches the screen saver and sets its time-out for the session; gives
// back the state and time-out found at creation when it is destroyed.
class TScrnSaveCtrl : public TComponent {
public:
    explicit TScrnSaveCtrl(TComponent* AOwner);
    ~TScrnSaveCtrl() override;
    Boolean SaverEnable() const { return FSaverEnable; }
    void SetEnabled(Boolean Value);
    Integer SaverTimeOut() const { return FSaverTimeOut; }
    void SetTimeOut(Integer Value);
    // Writes back the values found at creation (not while designing).
    void SetOrgValues();
    BOOL OrgActive() const { return FOrgActive; }
    Integer OrgTimeOut() const { return FOrgTimeOut; }

private:
    Boolean FSaverEnable = false;
    Integer FSaverTimeOut = 0;
    BOOL FOrgActive = FALSE;
    Integer FOrgTimeOut = 0;
};
// ==== End section: process priority and screen saver ====
