// Idioms shared by the command-key, spin, meter, gauge and display forms (the
// plain builders are in DemoParts.h): check boxes on a parent, the
// repeat-speed rows, the LED idiom ("aus", "ein", "blink"), colour lists and
// printing a form's picture.
#pragma once

#include <initializer_list>
#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

// A check box on Parent.
TCheckBox* MakeCheckOn(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       const char* Caption, bool Checked);

// The rows of the repeat-speed selectors: First ("off", "aus" or "Repeat"),
// then "1/sec |1000" .. "5/sec |200".
void FillSpeedRows(TTextSpin* Spin, const char* First);

// The LED idiom: "aus" (off), "ein" (on), "blink"; outside the list: off.
struct TLedItem {
    bool On;
    bool Blink;
};
TLedItem LedOfItem(int Index);
// Item Index of a "Led 1" / "Led 2" group on a control with LedOn1/LedBlink1
// (LedOn2/LedBlink2).
template <class T> void ApplyLed1(T* Control, int Index) {
    const TLedItem L = LedOfItem(Index);
    Control->SetLedOn1(L.On);
    Control->SetLedBlink1(L.Blink);
}
template <class T> void ApplyLed2(T* Control, int Index) {
    const TLedItem L = LedOfItem(Index);
    Control->SetLedOn2(L.On);
    Control->SetLedBlink2(L.Blink);
}

// The colour of item Index of a colour list; outside the list the first one.
TColor ColourOf(std::initializer_list<TColor> Colours, int Index);

// Prints the form's client picture on one page of the application's printer,
// fitted to the page with its aspect kept (to the PDF file when no printer is
// set up); beeps when the job is done.
void PrintFormPicture(TForm* Form);

}  // namespace VandorT
