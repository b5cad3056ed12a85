// Small builders and idioms shared by the command-key, spin, meter, gauge and
// display forms: labels, text-spin selectors, close buttons, the repeat-speed
// rows, the LED idiom ("aus", "ein", "blink") and printing a form's picture.
#pragma once

#include <initializer_list>
#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

// A label on Parent (auto-sized off, so its box is what the layout gives it).
TLabel* MakeLabelOn(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                    const char* Caption);
// A check box on Parent.
TCheckBox* MakeCheckOn(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       const char* Caption, bool Checked);
// A text spin with its rows and start row.
TTextSpin* MakeTextSpin(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                        int Height, std::initializer_list<const char*> Rows, int Position);
// A close button (bkClose) at Left, Top.
TBitBtn* MakeCloseButton(TForm* Form, int Left, int Top);
// A group box on Form.
TGroupBox* MakeGroup(TForm* Form, const char* Name, int Left, int Top, int Width, int Height, const char* Caption);

// The rows of the repeat-speed selectors: First ("off", "aus" or "Repeat"),
// then "1/sec |1000" .. "5/sec |200".
void FillSpeedRows(TTextSpin* Spin, const char* First);

// The LED idiom: "aus" (off), "ein" (on), "blink"; outside the list: off.
struct TLedItem {
    bool On;
    bool Blink;
};
TLedItem LedOfItem(int Index);

// The colour of item Index of a colour list; outside the list the first one.
TColor ColourOf(std::initializer_list<TColor> Colours, int Index);

// Prints the form's client picture on one page of the application's printer,
// fitted to the page with its aspect kept (to the PDF file when no printer is
// set up); beeps when the job is done.
void PrintFormPicture(TForm* Form);

}  // namespace VandorT
