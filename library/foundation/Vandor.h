// Vandor: the foundation unit of the component library: base classes, the
// process-wide timer and blink service, the seven-segment renderer and the
// shared maths, number-format, text, field, drawing and path helpers.
#pragma once

#include <string>

#include "Classes.h"
#include "SysUtils.h"
#include "Types.h"

// ==== Section: shared types ====
#include <cstdint>
#include <functional>

#include "Graphics.h"  // TColor

// Button style of the base classes and their button-like descendants:
// no button, momentary push button, toggle (push on, push off).
enum TTastStyle { tsNone, tsPush, tsPushPull };
// Whether the oscilloscope and the y/t recorder draw samples as they arrive or afterwards.
enum TDrawMode : uint8_t { dmSimultan, dmPostRecord };
enum TOrientation { orVertical, orHorizontal };
// Side of a caption, direction of an arrow.
enum TOrientType { orTop, orBottom, orLeft, orRight };
enum TmShapeType { smtRectangle, smtRoundrect };
enum TShapeTypeT { sstRectangle, sstSquare, sstRoundRect, sstRoundSquare, sstCircle };
// Peak pointer of the round and panel meters.
enum TPeakPtrMode { ppNone, ppPeak, ppDrag };
// Sheet sizes of the plot viewer and the CAD window (ordinals 0..7).
enum TNormBlatt { DIN_A0, DIN_A1, DIN_A2, DIN_A3, DIN_A4, DIN_A5, DIN_A6, DIN_special };
// Face layout of the picture button.
enum TPictStyle { oneRow, twoRow, threeRow, Picture };
// Style of the vertical panel meter.
enum TMeterStyle { simpleMeter, BarGraph, LedBar };
// LED shape of the LED button and the LED check box.
enum TLedShape { ledCircle, ledRectangle };
// Which strips and columns a display draws round its display area.
enum tdispType { complete, dispOnly, dispTop, dispCenter, dispBottom };

// A floating-point point.
struct rxyCoord {
    Double x = 0.0;
    Double y = 0.0;
};

// Mode and event of TSmartTimer.
enum TTimerMode { tmStopped, tmTicking, tmBlinking, tmIterate };
using TTimerEvent = std::function<void(TObject* Sender, Boolean BlinkHigh)>;
// ==== End section: shared types ====

// ==== Section: maths and number-format helpers ====
// Angles are in degrees. Scales and read-outs depend on the exact constants,
// comparison senses and edge results of these functions; they keep no state.
class TCanvas;

// The library's own constants (carried in extended precision). The run-time
// library has a RadToDeg, ArcSin and ArcCos of its own, in radians; unit
// Vandor's are reached by the unit's name: Vandor::RadToDeg, Vandor::ArcSin.
constexpr long double DegRadFactor = 0.01745329252L;  // degrees to radians
namespace Vandor {
constexpr long double RadToDeg = 57.2957795131L;      // radians to degrees
}
constexpr long double Log10Factor = 0.4342944L;       // ln -> lg
constexpr long double Exp10Factor = 2.302585L;        // lg -> ln
inline constexpr char HexDigits[] = "0123456789ABCDEF";

Double SinA(Double A);
Double CosA(Double A);
// Direction of the vector (X, Y), 0 <= result < 360; exactly 0, 90, 180 or 270
// when a component is within 1e-5 of zero (0 for the null vector).
Double ATan(Double X, Double Y);
namespace Vandor {
// Arc sine (-90..90) and arc cosine (0..180) of -1 <= V <= 1, in degrees.
Double ArcSin(Double V);
Double ArcCos(Double V);
}  // namespace Vandor
// P rotated by A about Centre (positive angles turn from +x towards +y);
// A = 0 copies P. RotatePnt rounds to whole pixels (halves to even).
void RotatePnt(Double A, const TPoint& Centre, const TPoint& P, TPoint& Out);
void RotatePntF(Double A, const rxyCoord& Centre, const rxyCoord& P, rxyCoord& Out);
// True when R is larger than the distance of P from Centre (on the circle is outside).
Boolean PtInCircle(const TPoint& P, Integer R, const TPoint& Centre);
void SwapInt(Integer& A, Integer& B);
// Decade step of V by strict comparisons: 0.001 below 0.01 (and for negative
// V), 0.01 below 0.1, ... 10000 below 100000, otherwise 100000.
Double NextNonLinear(Double V);
// ln(V) * 0.4342944 for V > 0, otherwise 0.
Double Log10(Double V);
// exp(V * 2.302585) (so Exp10(2) lies slightly below 100).
Double Exp10(Double V);
// Decimals 0..3 for a scale value (taken with its sign: a negative
// non-integer gives 3).
Integer CheckVal(Double V);
// Decimals 0..4 for a read-out value (taken by its magnitude).
Integer CheckDecimal(Double V);
// Pixel width on Canvas of the wider of the scale labels of A and B.
Integer CheckLength(Double A, Double B, TCanvas* Canvas);
// Draws "10" at (X, Y) with the decimal exponent of V raised behind it in a
// font of 9/10 the height; the font's height is restored afterwards.
void LogValText(Double V, Integer X, Integer Y, TCanvas* Canvas);
// SI prefix + Unit for the larger magnitude of A and B; Factor turns values
// into the prefixed numbers (0 outside f..T).
AnsiString FormatBasis(Double A, Double B, Double& Factor, const AnsiString& Unit);
// V scaled to its SI prefix, in fixed point (4 significant digits), prefix
// and Unit appended ("12.3mV"); 0 with no prefix outside f..T.
AnsiString FormatEinh(Double V, const AnsiString& Unit, Boolean EngDigits, Boolean KeepZeros);
// Bits from the most significant down as '0' and '1'.
AnsiString BinaryByte(Byte B);
AnsiString BinaryWord(Word W);
AnsiString BinaryLong(Integer L);
// ==== End section: maths and number-format helpers ====

// ==== Section: text, field, drawing and path helpers ====
// Lines in these texts are separated by CR (character 13) alone. A position
// item holds up to three fields separated by "|": a label, a colour name or an
// integer, and a floating-point value; blanks round a field are ignored.
// Canvas helpers restore every pen and brush setting they change.
class TCanvas;
class TStrings;

// Components call it with their window handle (HWND) after drawing outside
// Paint; it does nothing.
void ForceUpDate(Integer Handle);
template <class H> void ForceUpDate(H*) {}
// Removes leading and trailing blanks (character 32 only) from S itself and
// returns the trimmed S.
AnsiString DelSpace(AnsiString& S);
// The first field (all of S when it has no "|"), trimmed.
AnsiString GetStrFromStr(const AnsiString& S);
// The second field, trimmed; empty when S has no "|".
AnsiString GetStrFromStr1(const AnsiString& S);
// The second field as a colour name ("clRed") or number; 0 when missing or invalid.
TColor GetColFromStr(const AnsiString& S);
// The second field as an integer; 0 when missing or not a number.
Integer GetLongFromStr(const AnsiString& S);
// The third field as a floating-point number with '.' or ',' as decimal
// separator; 0 when missing or not a number.
Double GetFloatFromStr(const AnsiString& S);
// Breaks S into CR-separated lines that fit MaxWidth pixels on Canvas ("|"
// forces a break and becomes a blank); returns the number of lines.
Integer DoWordWrap(TCanvas* Canvas, Integer MaxWidth, AnsiString& S);
// "hh:mm:ss" (hours not limited to 24), with ".t" (tenths) when WithTenths.
AnsiString ConvertTime(Double Seconds, Boolean WithTenths);
// Index in ColLookUp of the last entry equal to Color; 0 when none.
Integer GetColPos(TColor Color);
// Sets Canvas->Font()->Size() so that Text fits R (size 10 for an empty
// text); never below FontAutoSizeMin.
constexpr Integer FontAutoSizeMin = 1;
void FontAutoSize(TCanvas* Canvas, const TRect& R, const AnsiString& Text);
// One-pixel raised and sunk outlines along the edges of R.
void DrawButtonUp(TCanvas* Canvas, const TRect& R);
void DrawButtonDown(TCanvas* Canvas, const TRect& R);
// A frame in the brush colour round R (right and bottom included), then R
// deflated by 1 and a raised outline inside it.
void DrawButtonFirst(TCanvas* Canvas, TRect& R);
// Black arrow heads in R, with a bar at the tip when ToEnd.
void PfeilUp(TCanvas* Canvas, const TRect& R, Boolean ToEnd);
void PfeilDown(TCanvas* Canvas, const TRect& R, Boolean ToEnd);
void PfeilLeft(TCanvas* Canvas, const TRect& R, Boolean ToEnd);
void PfeilRight(TCanvas* Canvas, const TRect& R, Boolean ToEnd);
// The system's short form of the expanded path; empty when it cannot be had.
AnsiString GetShortPath(const AnsiString& Path);
// Path shortened by replacing leading directories with "...\" (or ".../")
// until it is at most MaxLen characters or cannot be shortened further; the
// file name is always kept whole.
AnsiString LimitPathStr(const AnsiString& Path, Integer MaxLen);
// Appends the CR-separated lines of Text to Lines.
void TextToLines(TStrings* Lines, const AnsiString& Text);
// Appends the lines of Lines to Text, separated by CR.
void LinesToText(TStrings* Lines, AnsiString& Text);
// ==== End section: text, field, drawing and path helpers ====

// ==== Section: seven-segment renderer ====
#include <array>

#include "Controls.h"
#include "Graphics.h"

// Characters are composed of ten filled polygons in a cell of 80 x 100 units
// (x to the right, y downward); bit n of a character's mask switches polygon n
// on: 0 a top, 1 b upper right, 2 c lower right, 3 d bottom, 4 e lower left,
// 5 f upper left, 6 g middle, 7 the centre bar of '+', 8 the point at the
// bottom right, 9 the upper dot (with bit 8 a colon).
constexpr int SegmentCharCount = 43;
constexpr int SegmentPolyCount = 10;
constexpr int SegmentCorners = 6;  // every polygon has six points, the last corner repeated
constexpr int SegmentCellWidth = 80;
constexpr int SegmentCellHeight = 100;

using TSegmentPolygon = std::array<TPoint, SegmentCorners>;

// The displayable characters (Windows-1252 codes) and their masks, in table
// order, and the upright and italic polygons. Filled by BuildDigitTables and
// never changed afterwards.
extern std::array<Char, SegmentCharCount> SegmentChars;
extern std::array<Word, SegmentCharCount> SegmentMasks;
extern std::array<TSegmentPolygon, SegmentPolyCount> SegmentsUpright;
extern std::array<TSegmentPolygon, SegmentPolyCount> SegmentsItalic;

// Fills the tables; calling it again does nothing. The unit's start calls it,
// and the renderer calls it itself before its first use.
void BuildDigitTables();
// The mask of a Windows-1252 character as it stands in the table (no case
// folding); 0 when it is not displayable.
Word SegmentMask(Char Ch);

// One seven-segment cell on a rectangle of the owner's canvas.
class TDigit : public TObject {
public:
    TDigit();
    ~TDigit() override;

    // CellRect := R, CellBack := BgColor; character, colour and separator cleared.
    void Init(const TRect& R, TColor BgColor);
    // Draws Ch (upper-cased) and the separator Attach (both Windows-1252 codes;
    // #0 or any character outside the set draws no segment) in Color on the
    // cell's background, composed at 80 x 100 and stretched into CellRect.
    // An empty cell rectangle or a nil canvas only stores the character.
    void Paint(Char Ch, Char Attach, TCanvas* Canvas, Boolean Italic, TColor Color);

    TRect CellRect;
    TColor CellBack = 0;
    Char CellChar = 0;
    TColor CellColor = 0;
    Char CellAttach = 0;
};

// A row of up to eight seven-segment cells.
class TDigDisplay : public TObject {
public:
    static constexpr int MaxCells = 8;

    TDigDisplay() = default;
    ~TDigDisplay() override;

    // Splits R into Count cells of equal width (the remainder pixels falling
    // where the integer division puts them), replacing all earlier cells.
    // Count is kept to 8; a count below 1 leaves the display without cells.
    void Init(const TRect& R, Integer Count, TColor BgColor);
    // Draws the UTF-8 text S from cell 1 on, a following '.', ',', ':' or ';'
    // sharing the cell of the character before it; an empty S is eight blanks.
    // Cells beyond the end of S keep their picture.
    void PaintStr(const std::string& S, TCanvas* Canvas, TColor Color);
    // Draws one cell (1..CellCount; any other index is ignored).
    void PaintCh(Char Ch, Char Attach, Integer Index, TCanvas* Canvas, TColor Color);
    // The text last given to PaintStr, cut to 10 characters.
    string10 GetString() const { return DigText; }

    Integer CellCount = 0;
    string10 DigText;
    std::array<TDigit*, MaxCells + 1> Cells{};  // Cells[1..CellCount]; Cells[0] is unused
    Boolean Italic = false;

private:
    void FreeCells();
};

// The plain-text read-out with the calls of TDigDisplay: the text is written
// in the control's font instead of segments.
class TDigits : public TGraphicControl {
public:
    explicit TDigits(TComponent* AOwner) : TGraphicControl(AOwner) {}

    // CellRect := R, the canvas brush takes Color and the control covers R;
    // Count is not used.
    void Init(const TRect& R, Integer /*Count*/, TColor Color) {
        CellRect = R;
        if (TCanvas* c = Canvas()) c->Brush()->SetColor(Color);
        SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    }
    // Writes S in Color at the control's point (0, 0), clipped to CellRect.
    void PaintStr(const std::string& S, TColor Color) {
        TCanvas* c = Canvas();
        if (!c) return;
        c->Font()->SetColor(Color);
        c->TextRect(CellRect, 0, 0, S);
    }
    void PaintCh(Char /*Ch*/, Char /*Attach*/, Integer /*Index*/, TColor /*Color*/) {}

    TRect CellRect;
};
// ==== End section: seven-segment renderer ====

// ==== Section: timer and blink service ====
// One system timer of 55 ms per process, multiplexed over any number of
// registered handlers: plain timers with a period in whole ticks of 55.5 ms,
// and blinkers, called once every 7 ticks in a phase of their own. Handlers
// are called with a nil Sender on the GUI thread.

// Globals of the unit.
extern Boolean english;               // True: English instead of German messages
extern Boolean BlinkHigh;             // shared blink phase, inverted every 7 ticks
extern TColor ColLookUp[16];          // clBlack .. clWhite, the 16 standard colours
extern string4 BrakonStr;             // "brak", the mark instruments paint on their faces
extern AnsiString saveShortDate;      // ShortDateFormat found at the unit's start
extern AnsiString saveDecimalSeparator;  // DecimalSeparator found at the unit's start

// One registered handler, owned by the service.
struct TEventRec {
    Boolean Busy = false;    // the handler is running
    Boolean Active = false;  // the entry takes part in ticks
    Integer Id = 0;
    Word Reload = 0;         // plain timer: period in ticks; blinker: its phase 0..6
    Word TicksLeft = 0;      // plain timer: ticks left until the next call
    TNotifyEvent Handler;
    Boolean Blinker = false;
};

// Registers a plain timer (stopped, period 1000 ticks) and returns its id:
// one more than the largest id registered, 0 for an empty list; -1 when no
// entry can be had (also after the unit's end).
Integer AddTimer(TNotifyEvent Handler);
// Registers a running blinker with the next of the seven phases.
Integer AddBlinker(TNotifyEvent Handler);
// Registers a running blinker of phase 0: it runs on the tick that inverts
// BlinkHigh and leaves the phases of later blinkers as they were. Blinking
// lights use it, so that any two of them switch on the same tick: lights meant
// to blink in opposite phase (one on, one off) then do so, whatever their
// order of creation (spread over the phases, a light of phase 6 would switch
// six ticks after one of phase 0 and show the same state nearly all the time).
Integer AddBlinkerOnFlip(TNotifyEvent Handler);
// Ms 0 does nothing; otherwise the period becomes Round(Ms / 55.5) ticks (at
// least 1), the count-down restarts and the entry runs.
void EnableTimer(Integer Id, Word Ms);
// Stops the entry; its count-down keeps its value.
void DisableTimer(Integer Id);
// Takes the entry out and frees it (safe from inside any handler, its own included).
void RemoveTimer(Integer Id);
// Ids not registered are ignored by the three above.

// The tick: called by the system timer every 55 ms; tests call it by hand.
void VandorTick();

// Unit start and end (the unit's initialisation and finalisation).
// VandorInitialization: saves and sets the process formats ("dd.mm.yy", '.'),
// builds the seven-segment tables, creates the timer list and starts the
// system timer; raises EOutOfResources when no timer can be had (the unit then
// stays not started). Does nothing while the unit runs.
void VandorInitialization();
// Kills the system timer, frees every entry and the list, clears the saved
// formats (the formats themselves are not restored). Does nothing when the unit
// does not run. Timer calls made afterwards are ignored (AddTimer gives -1).
void VandorFinalization();
// Starts the unit when it has never been started (called by the base classes'
// and TSmartTimer's constructors and by AddTimer/AddBlinker).
void VandorEnsureInitialized();
Boolean VandorUnitRunning();

// For tests and diagnostics: number of entries registered, and a copy of one
// (false when the id is not registered).
Integer TimerEntryCount();
Boolean GetTimerEntry(Integer Id, TEventRec& Entry);

// The timer service as a non-visual component.
class TSmartTimer : public TComponent {
public:
    explicit TSmartTimer(TComponent* AOwner);
    ~TSmartTimer() override;

    // Called as TimerEvent(this, BlinkHigh) on every call of the timer's entry.
    TTimerEvent TimerEvent;

    // Milliseconds; values below 50 become 50. Re-enables the entry in tmTicking.
    Word Time() const { return FTime; }
    void SetTime(Word Value);
    TTimerMode TimerMode() const { return FTimerMode; }
    void SetTimerMode(TTimerMode Value);
    // Events left in tmIterate (read and written directly).
    Integer Cycles() const { return FCycles; }
    void SetCycles(Integer Value) { FCycles = Value; }
    // Id of the timer's entry, -1 when it has none.
    Integer TimerId() const { return FTimerId; }

protected:
    void ClearTimer();
    void TimerInt(TObject* Sender);

private:
    Integer FTimerId = -1;
    Word FTime = 50;
    Integer FCycles = 1;
    TTimerMode FTimerMode = tmStopped;
    bool* FDestroyed = nullptr;  // set while TimerEvent runs: the event may free the timer
};
// ==== End section: timer and blink service ====

// ==== Section: base classes ====
#include "Controls.h"
#if __has_include("ExtCtrls.h")
#include "ExtCtrls.h"  // TPanelBevel
#else
// The class library's panel bevel, until the layer's ExtCtrls.h provides it.
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
#endif

// The two base classes of the visual components, TRahmen and TVandorBase, share
// their frame, bevel, border, colour, button-style and pressed-state properties
// through TFrameControl: an optional one-pixel frame in ColBtnBord, an outer
// bevel, a silver border ring and an inner bevel, each suppressible per side, a
// face filled with ColBgnd, and a push or toggle button state. TRahmen draws on
// the control's canvas; TVandorBase draws into DrawBmp, and its descendants
// compose BackBmp from it and copy BackBmp to the screen themselves.
//
// Descendants call the inherited constructor first, the inherited Paint first
// in their Paint (on return WorkRect holds the face and the canvas is left with
// brush solid in ColBgnd, pen clear, pmCopy, width 1), fire OnRepaint
// themselves at the end of their Paint, remove their timer entries and call
// the inherited destructor last. Setters store a changed value and Invalidate.
class TFrameControl : public TCustomControl {
public:
    ~TFrameControl() override;

    // Events, called with the component as Sender when assigned. OnClick is the
    // frame's own and hides TControl::OnClick: the base's mouse-up fires it on
    // every mouse-up, and TControl's click handling (which would fire a second
    // time on a left click) fires only the hidden one.
    TNotifyEvent OnClick;
    TNotifyEvent OnRepaint;  // fired by descendants at the end of their Paint
    TNotifyEvent OnDown;     // the button went down
    TNotifyEvent OnUp;       // the button came up

    TPanelBevel BevelIn() const { return FBevelIn; }
    void SetBevelIn(TPanelBevel Value);
    TPanelBevel BevelOut() const { return FBevelOut; }
    void SetBevelOut(TPanelBevel Value);
    // Widths in pixels, clamped to 0..5.
    Integer BevWidth() const { return FBevWidth; }
    void SetBevelWidth(Integer Value);
    void SetBevWidth(Integer Value) { SetBevelWidth(Value); }
    Integer BordWidth() const { return FBordWidth; }
    void SetBorderWidth(Integer Value);
    void SetBordWidth(Integer Value) { SetBorderWidth(Value); }
    // Whether the bevels and the border ring are drawn on that side.
    Boolean BordRight() const { return FBordRight; }
    void SetBordRight(Boolean Value);
    Boolean BordLeft() const { return FBordLeft; }
    void SetBordLeft(Boolean Value);
    Boolean BordTop() const { return FBordTop; }
    void SetBordTop(Boolean Value);
    Boolean BordBottom() const { return FBordBottom; }
    void SetBordBottom(Boolean Value);
    TColor ColBgnd() const { return FColBgnd; }
    void SetColBgnd(TColor Value);

    // Republished by descendants as they need them.
    TColor ColBack() const { return FColBack; }
    void SetColBack(TColor Value);
    TColor ColBtnBord() const { return FColBtnBord; }
    void SetColBtnBord(TColor Value);
    TTastStyle ButtonStyle() const { return FButtonStyle; }
    void SetSchalter(TTastStyle Value);
    void SetButtonStyle(TTastStyle Value) { SetSchalter(Value); }
    Boolean Framed() const { return FFramed; }
    void SetFramed(Boolean Value);
    // Descendants fit their caption font; invalidates only when switched on.
    Boolean FontAutom() const { return FFontAutom; }
    void SetAutoSize(Boolean Value);
    void SetFontAutom(Boolean Value) { SetAutoSize(Value); }
    // The pressed state. SetState acts only for tsPushPull or while the
    // component state is not empty (loading, designing): then it presses or
    // releases and redraws the bevel.
    Boolean Pressed() const { return FPressed; }
    void SetState(Boolean Value);

protected:
    explicit TFrameControl(TComponent* AOwner);

    // Base part of every descendant's Paint.
    void Paint() override;
    // The push and toggle behaviour; the control's own mouse events do not fire.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Widens WorkRect outward by n on each side whose border flag is off.
    void SetBorders(Integer n);
    // Fills the top-left and the bottom-right half of a ring of width w along
    // the edges of WorkRect (sets only the brush colour).
    void DrawBevels(Integer Width, TColor ColTopLeft, TColor ColBottomRight);
    // Stores the pressed state and redraws one bevel to show it.
    void Inverse(Boolean APressed);
    // The canvas the base draws on: the control's, or that of DrawBmp.
    TCanvas* FrameCanvas();

    Boolean FFramed = false;
    TDrawMode FDrawMode = dmSimultan;  // published as DrawMode by some descendants
    Boolean FFontAutom = true;
    TColor FColBtnBord = clBlack;
    TColor FColBgnd = clSilver;
    TColor FColBack = clSilver;
    TTastStyle FButtonStyle = tsNone;
    Boolean ButtonLook = true;  // frame while a button, sink the bevel while pressed
    TPanelBevel FBevelIn = bvNone;
    TPanelBevel FBevelOut = bvRaised;
    Integer FBevWidth = 2;
    Integer FBordWidth = 2;
    TRect WorkRect;  // the face, narrowed ring by ring by Paint
    Boolean FBordRight = true;
    Boolean FBordLeft = true;
    Boolean FBordTop = true;
    Boolean FBordBottom = true;
    Boolean FPressed = false;

private:
    friend class TVandorBase;
    TBitmap* FFrameBmp = nullptr;  // DrawBmp of a TVandorBase, else nil
};

// Base class ("frame") of most visual components: draws on its own canvas.
class TRahmen : public TFrameControl {
public:
    explicit TRahmen(TComponent* AOwner);
    ~TRahmen() override;

protected:
    void Paint() override;
};

// Base class of the controls that keep a static face in an off-screen bitmap
// and redraw only their moving parts.
class TVandorBase : public TFrameControl {
public:
    explicit TVandorBase(TComponent* AOwner);
    ~TVandorBase() override;

protected:
    // Gives both bitmaps the control's size, then draws the frame into DrawBmp;
    // nothing reaches the screen.
    void Paint() override;
    // As the frame's, and with tsNone a pressed state is released (no event).
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // Not used by the base; the round meters set it at the end of their Paint.
    Boolean FacePainted = false;
    // Owned. DrawBmp: frame, fill and static face; BackBmp: DrawBmp with the
    // moving parts drawn over it, copied to the screen by descendants.
    TBitmap* BackBmp = nullptr;
    TBitmap* DrawBmp = nullptr;
};
// ==== End section: base classes ====
