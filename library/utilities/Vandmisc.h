// Vandmisc: small controls and services of the component library: the numeric
// entry field, the direction pad and the two stepper button pairs, the ini-file
// editor, the precision timer, the character FIFO field and the letter bar.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "Buttons.h"
#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "MMSystem.h"
#include "Messages.h"
#include "SysUtils.h"
#include "Vandor.h"
#include "Windows.h"

// ==== Section: numeric entry field ====

// A self-drawn single-line entry field for one floating-point number: the
// number right-aligned in a field of characters, a unit text after it and a
// status LED at the left end. Editing is in overwrite mode with a block cursor;
// Enter or the right mouse button confirms, leaving the field confirms too.
class TNumEdit : public TRahmen {
public:
    explicit TNumEdit(TComponent* AOwner);
    ~TNumEdit() override;

    // Outside form reading: clamped to ValueMin..ValueMax, ValueInt follows
    // (rounded) and the text is redrawn. NaN is refused.
    Double ValueFloat() const { return FValueFloat; }
    void SetValueFloat(Double Value);
    // Outside form reading: clamped to the rounded limits, ValueFloat follows.
    Integer ValueInt() const { return FValueInt; }
    void SetValueInt(Integer Value);
    // The last formatted value without blanks; empty until the first paint.
    // Writing converts the (trimmed) text and sets ValueFloat; a text that is
    // no number is ignored.
    const std::string& ValueText() const { return FValueText; }
    void SetValueText(const std::string& S);
    Double ValueMin() const { return FValueMin; }
    void SetValMin(Double X);
    void SetValueMin(Double X) { SetValMin(X); }
    Double ValueMax() const { return FValueMax; }
    void SetValMax(Double X);
    void SetValueMax(Double X) { SetValMax(X); }
    // Decimals of the fixed format (-1..10; -1: exponent format).
    Integer Digits() const { return FDigits; }
    void SetDigits(Integer Value);
    // Significant digits (0..15).
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer Value);
    const std::string& UnitText() const { return FUnitText; }
    void SetUnitText(const std::string& Value);
    Boolean ReadOnly() const { return FReadOnly; }
    void SetReadOnly(Boolean Value) { FReadOnly = Value; }
    Boolean ErrorExit() const { return FErrorExit; }
    void SetErrorExit(Boolean Value) { FErrorExit = Value; }
    Boolean ErrorShow() const { return FErrorShow; }
    void SetErrorShow(Boolean Value) { FErrorShow = Value; }
    Boolean DispInvert() const { return FDispInvert; }
    void SetDispInvert(Boolean Value);
    TColor ColTxtBack() const { return FColTxtBack; }
    void SetColTxtBack(TColor Value);
    TPanelBevel TextBevel() const { return FTextBevel; }
    void SetTextBevel(TPanelBevel Value);
    Boolean LedOn() const { return FLedOn; }
    void SetLedOn(Boolean Value);
    Boolean LedBlink() const { return FLedBlink; }
    void SetLedBlink(Boolean Value);
    Boolean LedEnable() const { return FLedEnable; }
    void SetLedEnable(Boolean Value);
    TColor LedCol() const { return FLedCol; }
    void SetLedCol(TColor Value);

    TNotifyEvent OnChange;  // a value was confirmed

    // For tests and callers that inspect the field: the characters shown, the
    // 1-based cursor, the number of characters of the number field, and the
    // rectangles laid out by the last paint.
    const std::string& EditBuffer() const { return FBuffer; }
    Integer CursorPos() const { return FCursor; }
    Integer FieldLength() const { return FFieldLen; }
    TRect TextRectangle() const { return FTextRect; }
    TRect LedRectangle() const { return FLedRect; }
    Integer BlinkerId() const { return FTimerId; }

    // Confirms the entry (Enter, right button).
    void DoChange();

protected:
    void Paint() override;
    void KeyPress(Char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

    void MoveCursor(Integer X);
    void DrawText(Boolean Reformat);
    void SwitchLed(Boolean On);
    void TimerExpired(TObject* Sender);

private:
    void ShowError(const char* English, const char* German);
    void TakeFocus();

    Integer FTimerId = -1;
    std::string FValueText;
    std::string FUnitText;
    std::string FBuffer;
    Boolean FReadOnly = false;
    Boolean FLedBlink = false;
    Boolean FLedOn = false;
    Boolean FLedEnable = false;
    TColor FLedCol = clRed;
    Boolean FDispInvert = false;
    Integer FDigits = 1;
    Integer FPrecision = 7;
    Double FValueMin = 0.0;
    Double FValueMax = 10.0;
    Integer FValueInt = 0;
    Double FValueFloat = 0.0;
    Boolean FErrorExit = false;
    Boolean FErrorShow = false;
    TRect FTextRect;
    TRect FLedRect;
    Integer FCursor = 1;
    Integer FFieldLen = 9;
    Integer FTextLeft = 0;
    Integer FTextTop = 0;
    Boolean FPainted = false;
    Boolean FForceDraw = false;
    Boolean FNoCursorOnce = false;
    Boolean FClearOnKey = false;
    TColor FColTxtBack = clWhite;
    TPanelBevel FTextBevel = bvLowered;
};

// The bevel round the text rectangle shared by the entry fields: a frame of
// width 1 (R is narrowed by it); nothing for bvNone.
void DrawTextBevel(TCanvas* Canvas, TRect& R, TPanelBevel Bevel, TColor Back);

// ==== End section: numeric entry field ====

// ==== Section: direction pad and stepper buttons ====

// The shared engine of the arrow-button groups: square cells with arrow faces,
// pressed and released by the mouse, one status bit and one code letter per
// button, OnDown/OnUp (of the frame) and an auto-repeat on the timer service.
class TArrowPadBase : public TRahmen {
public:
    ~TArrowPadBase() override;

    Boolean AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(Boolean Value) { FAllowAllUp = Value; }
    Boolean LockMode() const { return FLockMode; }
    void SetLockMode(Boolean Value) { FLockMode = Value; }
    // Repeat period in ms; below 50 no repeat.
    Integer RepSpeed() const { return FRepSpeed; }
    void SetRepSpeed(Integer Value) { FRepSpeed = Value; }
    Word ButtonStatus() const { return FButtonStatus; }
    virtual void SetBtnStatus(Word Value) = 0;
    void SetButtonStatus(Word Value) { SetBtnStatus(Value); }
    // Code of the last button change (upper case pressed, lower case released).
    Char Button() const { return FButton; }
    void SetButton(Char Value) { FButton = Value; }
    Integer TimerId() const { return FTimerId; }
    // The cell of a button (index in the class's button table); for tests.
    TRect ButtonRect(int Index) const { return FCells[Index].Cell; }
    Boolean ButtonPressed(int Index) const { return FCells[Index].Pressed; }

    // Releases the first pressed arrow button; false with LockMode or when
    // none was pressed.
    Boolean ButtonsUp();

protected:
    enum TArrowDir { adN, adNE, adE, adSE, adS, adSW, adW, adNW, adCentre };
    struct TPadButton {
        TArrowDir Dir = adN;
        Word Bit = 0;
        Char CodeDown = 0;
        Char CodeUp = 0;
        TRect Cell;
        Boolean Pressed = false;
    };
    static constexpr int MaxButtons = 9;

    explicit TArrowPadBase(TComponent* AOwner);
    void AddButton(TArrowDir Dir, Word Bit, Char Down, Char Up);

    // Draws button i pressed or released (nothing when it already is).
    void DrawBtn(int Index, Boolean Down);
    // The fill of an arrow button's symbol.
    virtual TColor ArrowColor(int Index) const = 0;
    // Draws the centre face (pad only).
    virtual void DrawCentre(const TRect& /*Face*/, Boolean /*Down*/) {}
    // Size rule of the class (applied before the frame paints).
    virtual void ApplySizeRule() = 0;
    // Cell layout of the class on WorkRect; returns the cell size c.
    virtual Integer LayoutCells() = 0;
    // Mouse-up handling of the centre button (pad only): true when it was released.
    virtual Boolean ReleaseCentreOnUp() { return false; }
    // Called by the frame's paint after the size rule has been applied.
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TimerExpired(TObject* Sender);
    // Whether a repeat step fires OnDown.
    virtual Boolean RepeatFires() const { return FButtonStatus > 0; }
    virtual Boolean IsPad() const { return false; }
    Integer FrameThickness() const;
    int CentreIndex() const;

    Integer FTimerId = -1;
    Integer FRepSpeed = 0;
    Boolean FPainted = false;
    Boolean FAllowAllUp = false;
    Boolean FLockMode = false;
    Char FButton = 0;
    std::array<TPadButton, MaxButtons> FCells{};
    int FCount = 0;
    Word FButtonStatus = 0;
    Integer FH = 0, FW = 0, FQ = 0;  // arrow head depth, shaft inset, diagonal offset
    Boolean FRepeating = false;
};

// On-screen direction pad: eight arrows round a centre button with a bitmap.
class TJoyStick : public TArrowPadBase {
public:
    explicit TJoyStick(TComponent* AOwner);
    ~TJoyStick() override;

    // The centre button latches.
    Boolean RastCenter() const { return FRastCenter; }
    void SetRastCenter(Boolean Value) { FRastCenter = Value; }
    // Copies of the given bitmaps (nil is ignored).
    TBitmap* SymbolUp() { return FSymbolUp; }
    void SetSymbolUp(TBitmap* Value);
    TBitmap* SymbolDown() { return FSymbolDown; }
    void SetSymbolDown(TBitmap* Value);
    TColor ColorMain() const { return FColorMain; }
    void SetColorMain(TColor Value);
    TColor ColorSek() const { return FColorSek; }
    void SetColorSek(TColor Value);
    void SetBtnStatus(Word Value) override;

    // Button indices (the order of the cells).
    enum { btNW, btN, btNE, btW, btCentre, btE, btSW, btS, btSE };

protected:
    TColor ArrowColor(int Index) const override;
    void DrawCentre(const TRect& Face, Boolean Down) override;
    void ApplySizeRule() override;
    Integer LayoutCells() override;
    Boolean ReleaseCentreOnUp() override;
    Boolean RepeatFires() const override { return FButtonStatus > 0 && FButtonStatus != 16; }
    Boolean IsPad() const override { return true; }

private:
    Boolean FRastCenter = false;
    TBitmap* FSymbolUp = nullptr;
    TBitmap* FSymbolDown = nullptr;
    TColor FColorMain = clRed;
    TColor FColorSek = clBlue;
};

// Two stepper buttons, up above down.
class TUpDownT : public TArrowPadBase {
public:
    explicit TUpDownT(TComponent* AOwner);
    TColor ColorUp() const { return FColorUp; }
    void SetColorUp(TColor Value);
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor Value);
    void SetBtnStatus(Word Value) override;
    // True while OnDown comes from the auto-repeat; false after every press.
    Boolean& Repeating = FRepeating;

    enum { btUp, btDown };

protected:
    TColor ArrowColor(int Index) const override { return Index == btUp ? FColorUp : FColorDown; }
    void ApplySizeRule() override;
    Integer LayoutCells() override;

private:
    TColor FColorUp = clAqua;
    TColor FColorDown = clRed;
};

// Two stepper buttons, left beside right.
class TLeftRightT : public TArrowPadBase {
public:
    explicit TLeftRightT(TComponent* AOwner);
    TColor ColorLeft() const { return FColorLeft; }
    void SetColorLeft(TColor Value);
    TColor ColorRight() const { return FColorRight; }
    void SetColorRight(TColor Value);
    void SetBtnStatus(Word Value) override;
    Boolean& Repeating = FRepeating;

    enum { btLeft, btRight };

protected:
    TColor ArrowColor(int Index) const override { return Index == btLeft ? FColorLeft : FColorRight; }
    void ApplySizeRule() override;
    Integer LayoutCells() override;

private:
    TColor FColorLeft = clLime;
    TColor FColorRight = clRed;
};

// ==== End section: direction pad and stepper buttons ====

// ==== Section: ini-file editor ====

enum TFileLocation { ApplicationPath, WindowsPath, PathInFileName };

// Reads and writes typed values in an ini file, one file access per call; it
// keeps no file open and caches nothing. Sections and keys are found without
// regard to letter case; names and values are trimmed, quotes round a value
// are removed when read. Nothing is reported: a missing or damaged file or key
// gives the default, a write that cannot be done leaves the file as it was.
// Section, key and value each take at most 255 characters; a longer one, a
// line break in any of them, a "]" in a section or a "=" in a key (which would
// name another entry in the file) makes the call give the default or write
// nothing. A file is rewritten through a temporary file in its folder, so a
// failed write never loses the old file.
class TIniEditor : public TComponent {
public:
    explicit TIniEditor(TComponent* AOwner);

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value);
    TFileLocation FileLocation() const { return FFileLocation; }
    // Stores the value and computes the folder anew (also when unchanged).
    void SetFileLocation(TFileLocation Value);
    // The folder put before FileName, with a trailing separator (empty for
    // PathInFileName and until FileLocation has been assigned).
    const std::string& Folder() const { return FFolder; }

    void WriteStr(const std::string& Section, const std::string& Key, const std::string& Value);
    std::string ReadStr(const std::string& Section, const std::string& Key, const std::string& Default);
    void WriteInt(const std::string& Section, const std::string& Key, Integer Value);
    Integer ReadInt(const std::string& Section, const std::string& Key, Integer Default);
    void WriteReal(const std::string& Section, const std::string& Key, Extended Value);
    Extended ReadReal(const std::string& Section, const std::string& Key, Extended Default);
    void WriteBool(const std::string& Section, const std::string& Key, Boolean Value);
    Boolean ReadBool(const std::string& Section, const std::string& Key, Boolean Default);
    void WriteChar(const std::string& Section, const std::string& Key, Char Value);
    Char ReadChar(const std::string& Section, const std::string& Key, Char Default);
    void InitSection(const std::string& Section);
    void InitEntry(const std::string& Section, const std::string& Key);
    void EraseSection(const std::string& Section);
    void EraseEntry(const std::string& Section, const std::string& Key);

    // The path of the file (folder + FileName, ".INI" appended to a name
    // without any dot), with '\' read as the folder separator.
    void AppendFilePath(std::string& Path) const;
    std::string FilePath() const;

private:
    std::string FFileName;
    std::string FFolder;
    TFileLocation FFileLocation = ApplicationPath;
};

// The profile functions of the ini-file editor. A nil Key removes the section,
// a nil Value the key. False when nothing was written (bad names, the file
// could not be read or replaced).
bool IniWriteString(const std::string& Section, const std::string* Key, const std::string* Value,
                        const std::string& Path);
// The value of the key, or Default when the file, section or key is missing or
// the names are not valid; at most 255 characters.
std::string IniReadString(const std::string& Section, const std::string& Key, const std::string& Default,
                             const std::string& Path);
// The folder standing in for the Windows folder: the user's configuration
// folder ($XDG_CONFIG_HOME, else $HOME/.config), with a trailing separator.
std::string IniWindowsFolder();

// ==== End section: ini-file editor ====

// ==== Section: precision timer ====

using TPrecTimerEvent = std::function<void(TObject* Sender, Cardinal Time)>;

// A non-visual component firing OnTimer at a fixed interval in ms. Each expiry
// posts message 0x1400 with the expiry time (ms, GetTickCount) to a hidden
// window of the component, so OnTimer always runs on the GUI thread, one call
// per expiry, in order, each with its own expiry time. The timer is the
// layer's multimedia timer (MMSystem.h): it keeps time on a thread of its own,
// so expiries that fall while the GUI thread is busy queue up instead of
// being lost.
class TPrecTimer : public TComponent {
public:
    static constexpr UINT WM_PRECTIMER = WM_USER + 0x1000;  // 0x1400

    explicit TPrecTimer(TComponent* AOwner);
    ~TPrecTimer() override;

    // Taken when it lies within the device's periods (while read from a form
    // stream: always); restarts the timer.
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    // Taken when it is not greater than Interval; restarts the timer.
    Cardinal Resolution() const { return FResolution; }
    void SetResolution(Cardinal Value);
    // False: one event after each (re)start.
    Boolean Periodic() const { return FPeriodic; }
    void SetPeriodic(Boolean Value);
    Boolean Enabled() const { return FEnabled; }
    void SetEnabled(Boolean Value);
    TPrecTimerEvent OnTimer;

    const TIMECAPS& DevCaps() const { return FCaps; }
    // The running timer (0: none), the window timer behind it while timers are
    // driven by hand (else 0) and the hidden window; for tests.
    UINT TimerId() const { return FTimerId; }
    UINT_PTR PlatformTimerId() const;
    HWND WindowHandle() const { return FWindowHandle; }

protected:
    // Called on every expiry with its time; calls OnTimer when assigned.
    virtual void DoOnTimer(Cardinal Time);
    void WndProc(TMessage& Message);

private:
    void UpdateTimer();

    HWND FWindowHandle = nullptr;
    TIMECAPS FCaps;
    Boolean FEnabled = true;
    Cardinal FInterval = 1000;
    Cardinal FResolution = 1;
    Boolean FPeriodic = true;
    UINT FTimerId = 0;
    UINT FBegunPeriod = 0;
};

// ==== End section: precision timer ====

// ==== Section: character FIFO field ====

// A self-drawn single-line field fed one character at a time at its right end
// (by TextChar or by typing); the oldest characters drop off at the left at
// 254 and the field shows the newest ones that fit.
class TFiFo : public TRahmen {
public:
    static constexpr int MaxChars = 254;

    explicit TFiFo(TComponent* AOwner);

    // The characters as UTF-8 (each one a Windows-1252 character).
    std::string Text() const { return AnsiToUtf8(FText); }
    void SetText(const std::string& S) override;
    // Write: appends one Windows-1252 character. Read: the last one, #0 when empty.
    Char TextChar() const { return GetChar(); }
    void SetTextChar(Char C) { SetChar(C); }
    void SetChar(Char C);
    Char GetChar() const { return FText.empty() ? Char(0) : FText.back(); }
    // Number of characters held.
    int TextLength() const { return static_cast<int>(FText.size()); }
    Boolean ReadOnly() const { return FReadOnly; }
    void SetReadOnly(Boolean Value) { FReadOnly = Value; }
    TColor ColTxtBack() const { return FColTxtBack; }
    void SetColTxtBack(TColor Value);
    TPanelBevel TextBevel() const { return FTextBevel; }
    void SetTextBevel(TPanelBevel Value);

    TNotifyEvent OnChange;  // after each typed character

    // What the last drawing showed (Windows-1252), and the text rectangle.
    const std::string& ShownLine() const { return FShown; }
    TRect TextRectangle() const { return FTextRect; }

protected:
    void Paint() override;
    void KeyPress(Char& Key) override;
    void Click() override;
    void DoEnter() override;
    void DoExit() override;
    void DrawText();

private:
    std::string FText;  // Windows-1252, oldest first
    std::string FShown;
    Boolean FReadOnly = false;
    TRect FTextRect;
    Boolean FPainted = false;
    Boolean FNoCursorOnce = false;
    Integer FTextLeft = 0;
    Integer FTextTop = 0;
    Integer FTextWidth = 0;
    TColor FColTxtBack = clWhite;
    TPanelBevel FTextBevel = bvLowered;
};

// ==== End section: character FIFO field ====

// ==== Section: letter bar ====

// A panel with one speed button ("key") per non-blank character of the lines
// of AlphaButtons, laid out like a keyboard: each line a row, a blank a gap.
// A click makes the key's character the ActiveButton and fires OnValueChange;
// with RastButtons the keys latch as one radio group.
class TAlphaBar : public TCustomPanel {
public:
    explicit TAlphaBar(TComponent* AOwner);
    ~TAlphaBar() override;

    // Windows-1252 character of the active key; #0: none.
    Char ActiveButton() const { return FActiveButton; }
    void SetActiveButton(Char C);
    // The rows (UTF-8 lines, one Windows-1252 character per key). Assigning a
    // list rebuilds the keys and clears ActiveButton.
    TStringList* AlphaButtons() { return FAlphaButtons; }
    void SetAlphaButtons(TStrings* Value);
    TFont* ButtonFont() { return FButtonFont; }
    void SetButtonFont(TFont* Value);
    Word BlankXSize() const { return FBlankXSize; }
    void SetBlankXSize(Word Value);
    Word BlankYSize() const { return FBlankYSize; }
    void SetBlankYSize(Word Value);
    Word ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(Word Value);
    Word ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Word Value);
    Word ButtonLeftMargin() const { return FButtonLeftMargin; }
    void SetButtonLeftMargin(Word Value);
    Word ButtonTopMargin() const { return FButtonTopMargin; }
    void SetButtonTopMargin(Word Value);
    Integer ButtonXSpacing() const { return FButtonXSpacing; }
    void SetButtonXSpacing(Integer Value);
    Integer ButtonYSpacing() const { return FButtonYSpacing; }
    void SetButtonYSpacing(Integer Value);
    Boolean AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(Boolean Value);
    Boolean RastButtons() const { return FRastButtons; }
    void SetRastButtons(Boolean Value);

    TNotifyEvent OnValueChange;

    // The key of a character (the one created last when several share it); nil when none.
    TSpeedButton* GetButton(Char C) const;
    // Builds the keys from AlphaButtons.
    virtual void AddLetterButtons();
    void Loaded() override;

protected:
    void DestroyButtons();
    void HandleButton(TObject* Sender);
    void SetRastStates();

private:
    template <class T> void SetSize(T& Field, T Value);
    TSpeedButton* LastKey() const;

    Char FActiveButton = 0;
    TStringList* FAlphaButtons = nullptr;
    TFont* FButtonFont = nullptr;
    Word FBlankXSize = 9;
    Word FBlankYSize = 9;
    Word FButtonHeight = 18;
    Word FButtonLeftMargin = 2;
    Word FButtonTopMargin = 2;
    Word FButtonWidth = 18;
    Integer FButtonXSpacing = -1;
    Integer FButtonYSpacing = -1;
    Boolean FAllowAllUp = false;
    Boolean FRastButtons = false;
    TSpeedButton* FLastKey = nullptr;
};

// ==== End section: letter bar ====
