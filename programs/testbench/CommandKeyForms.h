// The command-key demonstration forms: the direction pad TJoyStick and the
// stepper pairs TLeftRightT and TUpDownT. Each reports which key is down as a
// character and as a status word, and sets the key's repeat speed, latching
// ("rast"), locking and bevels with the same controls (TCommandKeyDemo).
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandmisc.h"

namespace VandorT {

// What the three key forms share. The derived form creates its key first,
// then calls BuildCommon with the left edge of the control column.
class TCommandKeyDemo : public TForm {
public:
    TTextSpin* RepeatSpeed = nullptr;
    TLabel* Label1 = nullptr;  // "Repeat" (on TUpDownDemo the spin's own first row)
    TLabel* Label2 = nullptr;  // "Speed"
    TGroupBox* Modus = nullptr;
    TCheckBox* RastCheck = nullptr;  // "rast"
    TCheckBox* LockCheck = nullptr;  // "lock"
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TGroupBox* Status = nullptr;
    TEdit* StatusChar = nullptr;
    TEdit* StatusWord = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void RepeatSpeedChanging(TObject* Sender);
    void RastCheckClick(TObject* Sender);
    void LockCheckClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    // OnDown (and OnUp where the form reports it): beep, the key's code and status word.
    void KeyReport(TObject* Sender);

protected:
    explicit TCommandKeyDemo(TComponent* AOwner) : TForm(AOwner) {}
    void BuildCommon(TArrowPadBase* Key, int Left, const char* FirstSpeedRow, int SpinRepeat);
    TArrowPadBase* FKey = nullptr;
};

class TJoyStickDemo : public TCommandKeyDemo {
public:
    explicit TJoyStickDemo(TComponent* AOwner);
    TJoyStick* JoyStick = nullptr;
    TScrollBar* HeightBar = nullptr;
    void HeightBarChange(TObject* Sender);
};

class TLeftRightDemo : public TCommandKeyDemo {
public:
    explicit TLeftRightDemo(TComponent* AOwner);
    TLeftRightT* LeftRightBtn = nullptr;
    TScrollBar* SizeBar = nullptr;
    void SizeBarChange(TObject* Sender);
};

class TUpDownDemo : public TCommandKeyDemo {
public:
    explicit TUpDownDemo(TComponent* AOwner);
    TUpDownT* UpDownBtn = nullptr;
    TScrollBar* SizeBar = nullptr;
    void SizeBarChange(TObject* Sender);
};

extern TJoyStickDemo* JoyStickDemo;
extern TLeftRightDemo* LeftRightDemo;
extern TUpDownDemo* UpDownDemo;

// The status word as the forms show it: "$" and four upper-case hex digits.
std::string StatusWordText(Word Status);

}  // namespace VandorT
