// The multi-glyph demonstration form: running animations on a timer, four
// animated push buttons, four radio-style picture buttons that step through
// their pictures, and a blinking close picture.
#pragma once

#include "Forms.h"
#include "Tasten.h"
#include "Vandor.h"
#include "Vndmisc2.h"

namespace VandorT {

class TMultiBmpDemo : public TForm {
public:
    explicit TMultiBmpDemo(TComponent* AOwner);

    TMultiBmp* Dog = nullptr;
    TMultiBmp* Dogv = nullptr;
    TMultiBmp* Monkey = nullptr;
    TMultiBmp* Rose = nullptr;
    TMultiBmp* Rocket = nullptr;
    TMultiBmp* Jet = nullptr;
    TMultiBmp* Car = nullptr;
    TMultiBmp* MultiBmp[5] = {};  // MultiBmp1..MultiBmp4 (index 0 unused)
    TRotLabel* RotLabel1 = nullptr;
    TMultiBmp* CloseBtn = nullptr;
    TSmartTimer* SmartTimer1 = nullptr;

    void SmartTimer1TimerEvent(TObject* Sender, Boolean BlinkHigh);
    void MultiBmpClick(TObject* Sender);  // MultiBmp1..MultiBmp4
    void AnimClick(TObject* Sender);      // Rose, Rocket, Jet, Car
    void AnimEnd(TObject* Sender);
    void CloseBtnClick(TObject* Sender);
};

extern TMultiBmpDemo* MultiBmpDemo;

// Shows the next picture of a multi-glyph picture, the first after the last.
void StepGlyph(TMultiBmp* B);

}  // namespace VandorT
