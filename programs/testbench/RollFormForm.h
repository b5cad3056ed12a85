// The arrow-button and roll-bar demonstration form: a TArrowBtn whose
// direction, shape and lit, blinking or disabled state are chosen with three
// spin boxes, and a stack of roll bars in a main bar (the bars roll and close
// by themselves; the form has no handlers for them).
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vndmisc2.h"

namespace VandorT {

class TRollFormDemo : public TForm {
public:
    explicit TRollFormDemo(TComponent* AOwner);

    TArrowBtn* ArrowBtn = nullptr;
    TLabel* ArrowLabel = nullptr;  // "ArrowBtn"
    TLabel* Label1 = nullptr;      // "Orientation"
    TTextSpin* OrSpin = nullptr;
    TLabel* Label2 = nullptr;  // "Shape"
    TTextSpin* ShapeSpin = nullptr;
    TLabel* Label3 = nullptr;  // "Blink"
    TTextSpin* BlinkSpin = nullptr;
    TRollBar* MainBar = nullptr;
    TBevel* TitleSpace = nullptr;
    TRollBar* RollBar1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TRollBar* RollBar2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRollBar* RollBar3 = nullptr;
    TImage* Image1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void OrSpinChanging(TObject* Sender);
    void ShapeSpinChanging(TObject* Sender);
    void BlinkSpinChanging(TObject* Sender);
};

extern TRollFormDemo* RollFormDemo;

}  // namespace VandorT
