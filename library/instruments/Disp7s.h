// Disp7s: framed seven-segment controls.
//
// TDisp7Seg  a read-out of 1..8 cells for an integer, a floating-point number,
//            a text or one character, with a unit text and two LEDs.
// TSpin7Seg  one digit with an up and a down button (thumb wheel): steps within
//            its digit set, repeats while held, reports carry and borrow.
// TCtrlTimer a count-down timer of 2, 4 or 6 digits set by clicking their
//            halves, with RUN, STOP, RESET and TRIGGER buttons, three trigger
//            times and an end event; its times are TCtlTime objects.
//
// All three derive from TRahmen and draw straight on the control's canvas with
// the seven-segment renderer of unit Vandor. Before their first Paint the
// setters only store. The timer-service handlers get a nil Sender.
#pragma once

#include <memory>
#include <string>

#include "Vandor.h"

// Digit set of the thumb wheel.
enum TDispType { decimal, hexa, sign, alphanum };

// ---------------------------------------------------------------------------
// TDisp7Seg
// ---------------------------------------------------------------------------
class TDisp7Seg : public TRahmen {
public:
    explicit TDisp7Seg(TComponent* AOwner = nullptr);
    ~TDisp7Seg() override;

    // Number of cells, 1..8; a change invalidates.
    Integer DispSize() const { return FDispSize; }
    void SetDispSize(Integer Value);
    // The text shown (upper-cased), from the first cell on.
    const std::string& ValueStr() const { return FValueStr; }
    void SetValueStr(const std::string& Value);
    // Formatted right-aligned into DispSize cells; what does not fit shows the
    // overflow pattern (8 with its point in every cell).
    Integer ValueInt() const { return FValueInt; }
    void SetValueInt(Integer Value);
    Double ValueFloat() const { return FValueFloat; }
    void SetValueFloat(Double Value);
    // One character (Windows-1252 code) painted into cell CharPos.
    Char ValueChar() const { return FValueChar; }
    void SetValueChar(Char Value);
    Integer CharPos() const { return FCharPos; }
    void SetCharPos(Integer Value);  // 1..DispSize
    // Unit text right of the cells, at most 10 characters.
    const string10& TextEinh() const { return FTextEinh; }
    void SetTextEinh(const std::string& Value);
    Boolean TextEnable() const { return FTextEnable; }
    void SetTextEnable(Boolean Value);
    Boolean LedEnable() const { return FLedEnable; }
    void SetLedEnable(Boolean Value);
    // The LED properties ignore new values while LedEnable is false.
    Boolean LedOn1() const { return FLedOn1; }
    void SetLedOn1(Boolean Value);
    Boolean LedOn2() const { return FLedOn2; }
    void SetLedOn2(Boolean Value);
    Boolean LedBlink1() const { return FLedBlink1; }
    void SetLedBlink1(Boolean Value);
    Boolean LedBlink2() const { return FLedBlink2; }
    void SetLedBlink2(Boolean Value);
    TColor ColLed1() const { return FColLed1; }
    void SetColLed1(TColor Value);
    TColor ColLed2() const { return FColLed2; }
    void SetColLed2(TColor Value);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean Value);
    TmShapeType Shape() const { return FShape; }
    void SetShape(TmShapeType Value);
    TColor ColSegm() const { return FColSegm; }
    void SetColSegm(TColor Value);

    // Paints ValueStr into the cells (once painted).
    void DispString();
    // Paints ValueChar alone into cell CharPos (once painted).
    void DispChar();
    // Fits and draws the unit text (once painted).
    void DrawEinheit();
    // Draw an LED lit or dark (with LedEnable, once painted).
    void SwitchLed1(Boolean On);
    void SwitchLed2(Boolean On);
    void StyleChanged(TObject* Sender);

    // --- state and geometry of the last paint, for programs and tests ---
    Boolean Painted() const { return FPainted; }
    Boolean LedLit1() const { return FLit1; }
    Boolean LedLit2() const { return FLit2; }
    TPoint LedCentre(int Index) const { return Index == 2 ? FLedC2 : FLedC1; }
    Integer LedRadius() const { return FLedR; }  // of the lit disc
    const TRect& EinhRect() const { return FEinhRect; }
    const TRect& DisplayRect() const { return FAreaRect; }
    const TRect& CellsRect() const { return FCellsRect; }
    std::string ShownText() const { return FDisp ? FDisp->GetString().str() : std::string(); }
    Integer BlinkerId() const { return FBlinkId; }
    TDigDisplay* Display() const { return FDisp; }

protected:
    void Paint() override;
    void TimerExpired(TObject* Sender);

private:
    void ShowFormatted(const std::string& Text);
    void SwitchLed(int Index, Boolean On);

    Integer FDispSize = 2;
    std::string FValueStr = "88888888";
    Integer FValueInt = 0;
    Double FValueFloat = 0;
    Char FValueChar = '8';
    Integer FCharPos = 1;
    string10 FTextEinh{std::string("mW")};
    Boolean FTextEnable = true;
    Boolean FLedEnable = true;
    Boolean FLedOn1 = false, FLedOn2 = false;
    Boolean FLedBlink1 = false, FLedBlink2 = false;
    TColor FColLed1 = clRed, FColLed2 = clLime;
    Boolean FDispItalic = false;
    TmShapeType FShape = smtRoundrect;
    TColor FColSegm = clYellow;

    TDigDisplay* FDisp = nullptr;
    Integer FBlinkId = -1;
    Boolean FPainted = false;
    Boolean FLit1 = false, FLit2 = false;  // what each LED shows now
    TPoint FLedC1, FLedC2;
    Integer FLedR = 0;
    TRect FEinhRect, FAreaRect, FCellsRect;
    TPoint FEinhOrigin;
};

// ---------------------------------------------------------------------------
// TSpin7Seg
// ---------------------------------------------------------------------------
class TSpin7Seg : public TRahmen {
public:
    explicit TSpin7Seg(TComponent* AOwner = nullptr);
    ~TSpin7Seg() override;

    // A change sets '+' and -1 (sign) or '8' and 8 (any other set) and invalidates.
    TDispType DispTyp() const { return FDispTyp; }
    void SetDispTyp(TDispType Value);
    // Characters outside the set are ignored.
    Char ValueChar() const { return FValueChar; }
    void SetValueChar(Char Value);
    // Accepted 0..9 (decimal) and 0..15 (hexa) only.
    Integer ValueInt() const { return FValueInt; }
    void SetValueInt(Integer Value);
    // Stepping stops at the ends of the set instead of wrapping.
    Boolean Limiter() const { return FLimiter; }
    void SetLimiter(Boolean Value) { FLimiter = Value; }
    // Auto-repeat period in ms (below 50: no repeat; used mod 2001).
    Integer RepSpeed() const { return FRepSpeed; }
    void SetRepSpeed(Integer Value) { FRepSpeed = Value; }
    Boolean Italic() const { return FItalic; }
    void SetItalic(Boolean Value);
    TmShapeType Shape() const { return FShape; }
    void SetShape(TmShapeType Value);
    TColor ColSegm() const { return FColSegm; }
    void SetColSegm(TColor Value);

    TNotifyEvent onChanging;    // after each step that changed the digit
    TNotifyEvent onChanged;     // at the mouse-up ending a press that changed it
    TNotifyEvent onWrapCarry;   // the step wrapped from the last to the first value
    TNotifyEvent onWrapBorrow;  // the step wrapped from the first to the last value

    // One step up or down; false when Limiter stopped it (nothing changed).
    // Wrap: 1 wrapped upward, -1 downward, else 0.
    Boolean NextValue(Boolean Up, Integer& Wrap);
    // Repaints the digit cell (once painted).
    void DispDigit();
    void StyleChanged(TObject* Sender);

    // --- state and geometry of the last paint, for programs and tests ---
    Boolean Painted() const { return FPainted; }
    const TRect& UpRect() const { return FUpRect; }
    const TRect& DownRect() const { return FDownRect; }
    const TRect& CellRect() const { return FCell.CellRect; }
    Boolean UpPressed() const { return FUpPressed; }
    Boolean DownPressed() const { return FDownPressed; }
    Integer TimerId() const { return FTimerId; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TimerExpired(TObject* Sender);

private:
    // One step and its events; false when the control was freed by a handler.
    bool Step(Boolean Up, bool& Changed);

    TDispType FDispTyp = decimal;
    Char FValueChar = '8';
    Integer FValueInt = 8;
    Boolean FLimiter = false;
    Integer FRepSpeed = 0;
    Boolean FItalic = false;
    TmShapeType FShape = smtRoundrect;
    TColor FColSegm = clLime;

    TDigit FCell;
    Integer FTimerId = -1;
    TRect FUpRect, FDownRect;
    Boolean FUpPressed = false, FDownPressed = false;
    Boolean FChanged = false;
    Boolean FPainted = false;
    std::shared_ptr<bool> FAlive;  // false once destroyed (an event may free the control)
};

// ---------------------------------------------------------------------------
// TCtrlTimer and its time TCtlTime
// ---------------------------------------------------------------------------
// Fields shown and settable: 2, 2, 2, 4, 4 and 6 digits.
enum TCtrlTRes { tcHH, tcMM, tcSS, tcHHMM, tcMMSS, tcHHMMSS };
// State of the timer; trig1..trig3 show and set the trigger times.
enum tCtrlTMode { reset, run, stop, elapsed, trig1, trig2, trig3 };
// The button under the mouse: none, upper and lower half of digits 1..6, the four buttons.
enum tCtrlTBtns {
    CBtn0, CBtn1U, CBtn1D, CBtn2U, CBtn2D, CBtn3U, CBtn3D, CBtn4U, CBtn4D, CBtn5U, CBtn5D, CBtn6U, CBtn6D,
    CBtnRun, CBtnRes, CBtnStop, CBtnTrig
};

class TCtrlTimer;

// A time of the count-down timer: six decimal digits (tens and units of
// hours, minutes, seconds) and the beep played when it is reached.
class TCtlTime : public TPersistent {
public:
    explicit TCtlTime(TCtrlTimer* Owner);

    // Copies the digits, Beep and the flags of another time (the owner stays);
    // a shown time of a painted owner is redrawn. Other sources go to the
    // inherited Assign and its conversion error.
    void Assign(TPersistent* Source) override;

    // All digits 0, elapsed flag set; Beep kept.
    void ResetAll();
    // One second down (see the unit's source for the borrow rules).
    void Decrement();
    // The time as the integer HHMMSS.
    Integer GetValue() const;

    // MessageBeep type played when this time is reached; negative is silent.
    Integer Beep() const { return FBeep; }
    void SetBeep(Integer Value) { FBeep = Value; }
    // Values out of range (hours 0..99, minutes and seconds 0..59) or not
    // shown by the owner's Resolution are ignored.
    Integer ValueHours() const { return FDigit[0] * 10 + FDigit[1]; }
    void SetValueHours(Integer Value);
    Integer ValueMinutes() const { return FDigit[2] * 10 + FDigit[3]; }
    void SetValueMinutes(Integer Value);
    Integer ValueSeconds() const { return FDigit[4] * 10 + FDigit[5]; }
    void SetValueSeconds(Integer Value);

    // A shown digit changed in the last Decrement.
    Boolean Changed() const { return FChanged; }
    Boolean Elapsed() const { return FElapsed; }
    void SetElapsed(Boolean Value) { FElapsed = Value; }
    Integer Digit(int Index) const { return FDigit[Index]; }  // 0..5
    TCtrlTimer* OwnerTimer() const { return FOwner; }

private:
    void SetField(int First, Integer Value);

    TCtrlTimer* const FOwner;
    Integer FDigit[6] = {0, 0, 0, 0, 0, 0};
    Integer FBeep = 0;
    Boolean FChanged = false;
    Boolean FElapsed = false;
};

class TCtrlTimer : public TRahmen {
public:
    explicit TCtrlTimer(TComponent* AOwner = nullptr);
    ~TCtrlTimer() override;

    // The owned times; the setters hand the object to the owned one's Assign.
    TCtlTime* StartTime() const { return FTimes[0]; }
    void SetStartTime(TCtlTime* Value) { FTimes[0]->Assign(Value); }
    TCtlTime* Trigger1() const { return FTimes[1]; }
    void SetTrigger1(TCtlTime* Value) { FTimes[1]->Assign(Value); }
    TCtlTime* Trigger2() const { return FTimes[2]; }
    void SetTrigger2(TCtlTime* Value) { FTimes[2]->Assign(Value); }
    TCtlTime* Trigger3() const { return FTimes[3]; }
    void SetTrigger3(TCtlTime* Value) { FTimes[3]->Assign(Value); }
    // The time counted down.
    TCtlTime* RunTime() const { return FRunning; }

    // A change resets the four times and invalidates (while the form is being
    // read the value is only stored).
    TCtrlTRes Resolution() const { return FResolution; }
    void SetResolution(TCtrlTRes Value);
    tCtrlTMode Mode() const { return FMode; }
    void SetMode(tCtrlTMode Value);
    // Caption above the buttons, at most 10 characters; drawn at once.
    const string10& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean Value);
    TmShapeType Shape() const { return FShape; }
    void SetShape(TmShapeType Value);
    TColor ColSegm() const { return FColSegm; }
    void SetColSegm(TColor Value);
    TColor ColElapsed() const { return FColElapsed; }
    void SetColElapsed(TColor Value) { FColElapsed = Value; }
    TColor CaptCol() const { return FCaptCol; }
    void SetCaptCol(TColor Value);
    TColor ModeColor() const { return FModeColor; }
    void SetModeColor(TColor Value);

    TNotifyEvent OnStart, OnStop, OnReset, OnElapsed, OnTrigger1, OnTrigger2, OnTrigger3;

    // Shows the time of the current mode (once painted).
    void DispTime();
    void DrawButtons();
    void DrawCaption();
    void StyleChanged(TObject* Sender);

    // --- state and geometry of the last paint, for programs and tests ---
    Boolean Painted() const { return FPainted; }
    tCtrlTBtns ButtonUnderMouse() const { return FBtn; }
    // Digit halves: Digit 1..6, Upper or lower; empty beyond the digits shown.
    TRect DigitHalf(int Digit, bool Upper) const;
    // RUN, STOP, RESET, TRIGGER as CBtnRun, CBtnStop, CBtnRes, CBtnTrig.
    TRect ButtonRect(tCtrlTBtns Button) const;
    const TRect& CaptionRect() const { return FCaptRect; }
    const TRect& CellsRect() const { return FCellsRect; }
    std::string ShownText() const { return FDisp ? FDisp->GetString().str() : std::string(); }
    Integer TimerId() const { return FTimerId; }
    Integer BlinkerId() const { return FBlinkId; }
    TDigDisplay* Display() const { return FDisp; }
    // The time DispTime shows in the current mode.
    TCtlTime* ShownTime() const;
    // Number of digits of a resolution.
    static int DigitCount(TCtrlTRes Res);

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TimerExpired(TObject* Sender);
    void Blinker(TObject* Sender);
    void WMElapsed(TMessage& Message);

private:
    friend class TCtlTime;
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    tCtrlTBtns HitTest(int X, int Y) const;
    void DigitClick(int Digit, bool Up);
    void StartRun();
    std::string TimeText(const TCtlTime* T) const;

    TCtlTime* FTimes[4] = {nullptr, nullptr, nullptr, nullptr};  // StartTime, Trigger1..3
    TCtlTime* FRunning = nullptr;
    TCtrlTRes FResolution = tcHHMMSS;
    tCtrlTMode FMode = reset;
    string10 FCaption{std::string("Timer")};
    Boolean FDispItalic = false;
    TmShapeType FShape = smtRoundrect;
    TColor FColSegm = clLime;
    TColor FColElapsed = clRed;
    TColor FCaptCol = clRed;
    TColor FModeColor = clBlack;

    TDigDisplay* FDisp = nullptr;
    Integer FTimerId = -1;
    Integer FBlinkId = -1;
    TRect FHalfUp[6], FHalfDown[6];
    TRect FBtnRect[4];  // RUN, STOP, RESET, TRIGGER
    TRect FColumn, FCaptRect, FCellsRect;
    TPoint FCaptOrigin;
    tCtrlTBtns FBtn = CBtn0;
    TCursor FSavedCursor = crDefault;
    Boolean FPainted = false;
    std::shared_ptr<bool> FAlive;  // false once destroyed (an event may free the control)
};
