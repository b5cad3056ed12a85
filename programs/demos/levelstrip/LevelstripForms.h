// Levelstrip: the bar-chart program. A TChartBase holding twelve TLevelstrip
// bars, one per month, fills the main form; "Orient" turns the bars, "Animate"
// starts and stops a TSmartTimer that gives every bar a new random value once
// a second.
#pragma once

#include <array>

#include "DemoFrame.h"
#include "Displays.h"
#include "Vandor.h"

namespace Levelstrip {

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner);

    TChartBase* ChartBase = nullptr;
    std::array<TLevelstrip*, 12> Levelstrip{};  // Levelstrip1 .. Levelstrip12
    TButton* Button1 = nullptr;                 // "Orient"
    TButton* Button2 = nullptr;                 // "Animate"
    TSmartTimer* SmartTimer = nullptr;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void SmartTimerTimerEvent(TObject* Sender, Boolean BlinkHigh);
};

extern TForm1* Form1;

// Creates the program's only form.
void CreateForms();

}  // namespace Levelstrip
