// MeterCore: the value path the pointer meters share (the round meters of unit
// Instrund and the panel meters of unit Instrect): the damping filter, the
// peak pointer, the limit crossings, the scale-end rules, the read-out text,
// the LED lamps and the flashing label boxes round the first and last label.
#pragma once

#include <cmath>
#include <string>

#include "Vandor.h"

namespace MeterCore {

// One step of the damping filter from the shown value towards the target. A
// shown value that is no number would stay so for ever: the filter starts
// again from the target there, as it does without damping.
inline Double DampStep(Double Shown, Double Target, Integer Damping) {
    return Damping == 0 || !std::isfinite(Shown) ? Target : (Damping * Shown + Target) / (Damping + 1);
}

// One step of the peak pointer: it rises with the shown value, in drag mode
// it sinks back towards it, and it stays within Lo..Hi. A shown value that is
// no number leaves it where it is (a NaN would hold it for good).
void StepPeak(Double& Peak, Double Shown, TPeakPtrMode Mode, Integer DampPeak, Double Lo = -HUGE_VAL,
              Double Hi = HUGE_VAL);

// Which limit event a step of the shown value from Prev to Now fires: the
// upper one when it rose above Upper, else the lower one when it fell below
// Lower; all comparisons strict, so a step that starts or ends on a limit
// fires nothing. With AboveHidesLower a step ending above Upper fires no
// lower event at all (the round meters' rule).
enum TLimitCross { lcNone, lcUpper, lcLower };
TLimitCross LimitCrossing(Double Prev, Double Now, Double Upper, Double Lower, Boolean AboveHidesLower);

// The scale ends outside the loading bracket: a start is kept at or above
// -Bound and below End, an end above Start and at or below Bound. On the
// decade scale they are snapped to powers of ten; a start with no decade left
// below the end is refused (false), and an end inside the start's decade
// keeps one decade or is refused when that passes DecadeTop.
Boolean FitStart(Double& X, Double End, Double Bound, Boolean NonLinear);
Boolean FitEnd(Double& X, Double Start, Double Bound, Boolean NonLinear, Double DecadeTop);
// The raw values a decade scale starts from: positive value and start, an end
// above the start and not above 1000 (the setters then snap them).
void DecadeDefaults(Double& Value, Double& Start, Double& End);

// The read-out text of a value in Cells cells with Decimals decimals (right
// aligned; the point shares its cell). When the integer part needs more cells
// than there are, or the number takes an exponent form, every cell shows the
// three bars (character 127): never a cut number.
constexpr char OverflowCell = '\x7f';
std::string ReadoutText(Double Shown, int Cells, int Decimals);

// A round LED lamp of radius R round C in colour Col with a black outline, on
// Screen (when not null) and on Back.
void PaintLed(TCanvas* Screen, TCanvas* Back, TPoint C, int R, TColor Col);

// The blinker's tick for one LED: a blinking LED takes the shared phase
// (inverted while LedOn is set). True when the LED must be drawn again.
inline Boolean BlinkTick(Boolean Blink, Boolean On, Boolean& Phase) {
    if (!Blink) return false;
    Phase = BlinkHigh != On;
    return true;
}

// The boxes round the first (under range) and the last label (over range).
// They flash by exclusive or on the screen only; a pointer redraw wipes them.
struct TLabelBoxes {
    Boolean Over = false, Under = false;            // the shown value is beyond the scale's end
    Boolean OverPhase = false, UnderPhase = false;  // flash phases
    TRect OverRect, UnderRect;                      // the boxes, set by the face paint

    // Takes the state of a shown value; true when it changed. A step that
    // changes it must redraw: a value coming back exactly to the scale's end
    // leaves the pointer in place, and the redraw wipes the box and clears its
    // phase.
    Boolean Take(Double Shown, Double Start, Double End);
    // Something to flash or to take back on a blink tick.
    Boolean Active() const { return Over || Under || OverPhase || UnderPhase; }
    // Blink: one flash step; otherwise after a redraw: draws the boxes whose
    // phase is clear while their condition holds, and clears the phase of a
    // box whose condition no longer holds (the redraw has wiped it).
    void Draw(TCanvas* K, TColor Col, Boolean Blink);
};

}  // namespace MeterCore
