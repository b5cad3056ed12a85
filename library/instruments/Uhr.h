// Uhr: the compass TKompass (a heading with two turning markers and the
// "course" and "dev" read-outs) and the analogue alarm clock TZeziro (dial,
// three hands, date and time read-outs, an alarm LED).
//
// Both keep their static face in DrawBmp (drawn by Paint only). An update
// copies DrawBmp into BackBmp, draws the moving parts there and copies
// BackBmp onto the control's canvas; nothing is drawn before the first Paint.
// Both run a timer-service entry from construction to destruction whose
// handler draws directly (no message round trip).
#pragma once

#include <string>

#include "Vandor.h"

// ---------------------------------------------------------------------------
// The design grid both faces are laid out on: the shorter side of the face
// spans -1000..1000, the longer one +-k (k = Round(longer * 1000 / shorter)),
// design y grows upward.
// ---------------------------------------------------------------------------
namespace UhrFace {

struct TDesignGrid {
    int Left = 0, Top = 0, Width = 0, Height = 0;  // the drawing area in pixels
    int X0 = -1000, Y0 = 1000;                     // design point of the area's top left
    int XExtent = 2000, YExtent = 2000;

    // Takes the face rectangle; false (grid unchanged) when it has no area.
    bool Set(const TRect& Face);
    // |X - X0| * Width div XExtent + Left, |Y - Y0| * Height div YExtent + Top.
    TPoint Map(Integer X, Integer Y) const;
    int Shorter() const { return Width < Height ? Width : Height; }
    // The square -1000..1000 and the whole design area, in pixels.
    TRect Square() const;
    TRect Area() const;
};

// The outline of a face: Shape over the grid's area (reaching Shorter() div 4
// further out on each side whose border flag is off) or over its square, pen
// PenCol, brush BrushCol, corner size Shorter() div 8. Returns the corner size.
int DrawOutline(TCanvas* C, const TDesignGrid& G, TShapeTypeT Shape, Boolean BordLeft, Boolean BordTop,
                Boolean BordRight, Boolean BordBottom, TColor PenCol, TColor BrushCol);

}  // namespace UhrFace

// ---------------------------------------------------------------------------
// TKompass: a round compass face whose two markers (top and bottom of the
// rim) turn with the actual course, and two four-cell read-outs: the shown
// course and the deviation of the set course from it. Courses are in tenths
// of a degree and are kept within 0..3599; the deviation is shown the short
// way round (-179.9 .. 180.0 degrees). The shown course can be damped.
// ---------------------------------------------------------------------------
class TKompass : public TVandorBase {
public:
    explicit TKompass(TComponent* AOwner = nullptr);
    ~TKompass() override;

    // --- properties ---
    // 3600 taken off once from 3600 and more, then added once to -3600 and
    // less; on change, without damping, drawn at once.
    Integer CourseIs() const { return FCourseIs; }
    void SetCourseIs(Integer V);
    // Stored as given, no change test; the read-outs are updated at once.
    Integer CourseShould() const { return FCourseShould; }
    void SetCourseShould(Integer V);
    // 0..10 (clamped); nothing is redrawn.
    Integer Damping() const { return FDamping; }
    void SetDamping(Integer V);
    void SetDamp(Integer V) { SetDamping(V); }
    TShapeTypeT Shape() const { return FShape; }
    void SetShape(TShapeTypeT V);
    TColor ColShape() const { return FColShape; }
    void SetColShape(TColor V);
    TColor ColCircleBord() const { return FColCircleBord; }
    void SetColCircleBord(TColor V);
    TColor ColCircle() const { return FColCircle; }
    void SetColCircle(TColor V);
    TColor ColInner() const { return FColInner; }
    void SetColInner(TColor V);
    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor V);
    TColor ColPointerBord() const { return FColPointerBord; }
    void SetColPointerBord(TColor V);
    TColor ColDBack() const { return FColDBack; }
    void SetColDBack(TColor V);
    TColor ColDBord() const { return FColDBord; }
    void SetColDBord(TColor V);
    TColor ColDisp1() const { return FColDisp1; }
    void SetColDisp1(TColor V);
    TColor ColDisp2() const { return FColDisp2; }
    void SetColDisp2(TColor V);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean V);  // invalidates without a change test

    // Only invalidates; a program may hook it to a change event.
    void StyleChanged(TObject* Sender);

    // Maps a design point to pixels with the grid of the last paint.
    void ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const;
    TPoint ScalePnt(Integer X, Integer Y) const { return FGrid.Map(X, Y); }

    // One damping step and the redraw of what changed; Full redraws all
    // moving parts. Does nothing before the first paint.
    void DispKurs(Boolean Full);
    // Repaints the read-outs (into DrawBmp) whose text changed, or both when
    // Full; true when it painted one.
    Boolean DispDigits(Boolean Full);

    // --- state, for programs and tests ---
    Double ShownCourse() const { return FShown; }  // tenths of a degree
    Boolean Painted() const { return FacePainted; }
    Integer TimerId() const { return FTimer; }
    std::string CourseText() const;
    std::string DeviationText() const;
    // Geometry of the last paint and the markers' current corners.
    TPoint Centre() const { return FC; }
    const TPoint* NorthMarker() const { return FNorthCur; }
    const TPoint* SouthMarker() const { return FSouthCur; }
    TRect CourseRect() const { return FCourseRect; }
    TRect DeviationRect() const { return FDevRect; }

    // The read-out text of a course or deviation in tenths of a degree: one
    // decimal, right-aligned in four cells; whole degrees when the decimal
    // does not fit.
    static std::string ReadoutText(Double Tenths);

protected:
    void Paint() override;
    void DampExpired(TObject* Sender);

private:
    void DrawMarkers(Double Angle);
    Double Deviation() const;

    Integer FCourseIs = 0, FCourseShould = 0, FDamping = 0;
    TShapeTypeT FShape = sstRoundRect;
    TColor FColShape = clWhite, FColCircleBord = clRed, FColCircle = clLime, FColInner = clSilver;
    TColor FColPointer = clRed, FColPointerBord = clWhite;
    TColor FColDBack = clBlack, FColDBord = clWhite, FColDisp1 = clLime, FColDisp2 = clYellow;
    Boolean FDispItalic = false;

    Double FShown = 0;  // the displayed course, tenths of a degree
    TDigDisplay* FDispCourse = nullptr;
    TDigDisplay* FDispDev = nullptr;
    Integer FTimer = -1;

    UhrFace::TDesignGrid FGrid;
    TPoint FC;
    TPoint FNorthRest[3], FNorthCur[3], FSouthRest[3], FSouthCur[3];
    TRect FCourseRect, FDevRect;
};

// ---------------------------------------------------------------------------
// TZeziro: an analogue clock with hour numbers and ticks, hour, minute and
// second hands, optional date and time read-outs and an alarm with a blinking
// LED. The time comes from the run-time library's clock (Now), read once per
// update; the timer service updates it about once a second.
// ---------------------------------------------------------------------------
class TZeziro : public TVandorBase {
public:
    explicit TZeziro(TComponent* AOwner = nullptr);
    ~TZeziro() override;

    TNotifyEvent OnAlarm;  // the first update within the alarm minute after arming

    // --- properties ---
    // On change: the alarm is armed (true) or disarmed (false) and the LED drawn lit or dark.
    Boolean AlarmOn() const { return FAlarmOn; }
    void SetAlarmOn(Boolean V);
    // Plain fields: the alarm's hour (matched against 0..23), minute and
    // MessageBeep type; the hour and minute of the last update.
    Word AlarmStd() const { return FAlarmStd; }
    void SetAlarmStd(Word V) { FAlarmStd = V; }
    Word AlarmMin() const { return FAlarmMin; }
    void SetAlarmMin(Word V) { FAlarmMin = V; }
    Word AlarmTon() const { return FAlarmTon; }
    void SetAlarmTon(Word V) { FAlarmTon = V; }
    Word TimeStd() const { return FTimeStd; }
    void SetTimeStd(Word V) { FTimeStd = V; }
    Word TimeMin() const { return FTimeMin; }
    void SetTimeMin(Word V) { FTimeMin = V; }
    Boolean DispDEna() const { return FDispDEna; }
    void SetDispDEna(Boolean V);
    Boolean DispTEna() const { return FDispTEna; }
    void SetDispTEna(Boolean V);
    Boolean DispItalic() const { return FDispItalic; }
    void SetDispItalic(Boolean V);  // invalidates without a change test
    TShapeTypeT Shape() const { return FShape; }
    void SetShape(TShapeTypeT V);
    TColor ColShape() const { return FColShape; }
    void SetColShape(TColor V);
    TColor ColSkala() const { return FColSkala; }
    void SetColSkala(TColor V);
    TColor ColCircle() const { return FColCircle; }
    void SetColCircle(TColor V);
    TColor ColPointerH() const { return FColPointerH; }
    void SetColPointerH(TColor V);
    TColor ColPointerM() const { return FColPointerM; }
    void SetColPointerM(TColor V);
    TColor ColPointerS() const { return FColPointerS; }
    void SetColPointerS(TColor V);
    TColor ColDBack() const { return FColDBack; }
    void SetColDBack(TColor V);
    TColor ColDRand() const { return FColDRand; }
    void SetColDRand(TColor V);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor V);
    void SetColDisp(TColor V) { SetColDisplay(V); }
    // Stored; the LED is drawn dark at once.
    TColor ColLed1() const { return FColLed1; }
    void SetColLed1(TColor V);

    void StyleChanged(TObject* Sender);

    void ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const;
    TPoint ScalePnt(Integer X, Integer Y) const { return FGrid.Map(X, Y); }

    // One update from the clock; Full redraws the hands and read-outs. Does
    // nothing before the first paint or while the clock gives no valid time.
    void DrawValue(Boolean Full);
    // The LED's disc, lit or dark, into DrawBmp (shown from the next update).
    void SwitchLed1(Boolean On);

    // --- state, for programs and tests ---
    Boolean Painted() const { return FacePainted; }
    Boolean AlarmArmed() const { return FArmed; }
    Integer TimerId() const { return FTimer; }
    std::string DateText() const;
    std::string TimeText() const;
    // Hand angles of the last update (degrees clockwise from 12 o'clock; the
    // hour hand's counts on past 360 in the afternoon).
    Double SecondAngle() const { return FSecAngle; }
    Double MinuteAngle() const { return FMinAngle; }
    Double HourAngle() const { return FHourAngle; }
    // Geometry of the last paint and the hands' current corners.
    TPoint Centre() const { return FC; }
    TPoint SecondTip() const { return FSecCur; }
    const TPoint* MinuteHand() const { return FMinCur; }
    const TPoint* HourHand() const { return FHourCur; }
    TPoint LedCentre() const { return FLedC; }
    Integer LedRadius() const { return FLedR; }
    TRect DateRect() const { return FDateRect; }
    TRect TimeRect() const { return FTimeRect; }

protected:
    void Paint() override;
    void TimerExpired(TObject* Sender);

private:
    void SetColour(TColor& Field, TColor V);

    Boolean FAlarmOn = false;
    Word FAlarmStd = 0, FAlarmMin = 0, FAlarmTon = 0, FTimeStd = 0, FTimeMin = 0;
    Boolean FDispDEna = false, FDispTEna = false, FDispItalic = false;
    TShapeTypeT FShape = sstRoundRect;
    TColor FColShape = clWhite, FColSkala = clWhite, FColCircle = clGray;
    TColor FColPointerH = clWhite, FColPointerM = clWhite, FColPointerS = clFuchsia;
    TColor FColDBack = clBlack, FColDRand = clWhite, FColDisplay = clAqua, FColLed1 = clRed;

    TDigDisplay* FDateDisp = nullptr;
    TDigDisplay* FTimeDisp = nullptr;
    Integer FTimer = -1;
    Boolean FBlinkPhase = false;  // the LED's phase while the alarm is on
    Boolean FArmed = false;       // the one-shot alarm

    UhrFace::TDesignGrid FGrid;
    TPoint FC;
    TPoint FSecRest, FSecCur, FMinRest[4], FMinCur[4], FHourRest[4], FHourCur[4];
    TPoint FLedC;
    Integer FLedR = 0;
    TRect FDateRect, FTimeRect;
    Double FSecAngle = 0, FMinAngle = 0, FHourAngle = 0;
};
