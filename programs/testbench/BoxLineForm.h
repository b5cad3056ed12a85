// The box-line demonstration form: an eight-box line whose boxes switch status
// LEDs, enable LEDs that enable its boxes, and a second box line showing the
// bits of a byte counted by two hexadecimal spinners.
#pragma once

#include "Disp7s.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TBoxLineDemo : public TForm {
public:
    explicit TBoxLineDemo(TComponent* AOwner);

    TBoxLine* BoxLine1 = nullptr;
    TBoxLine* BoxLine2 = nullptr;
    TLedCheck* LedCheck[17] = {};  // LedCheck1..LedCheck16 (index 0 unused)
    TSpin7Seg* HighNibble = nullptr;
    TSpin7Seg* LowNibble = nullptr;
    TCheckBox* VertCheck = nullptr;
    TCheckBox* OrderCheck = nullptr;

    // Box N of BoxLine1 was clicked (BoxLine1Box0Click .. BoxLine1Box7Click).
    void BoxLine1BoxClick(int N);
    void StatusClick(int N);  // LedCheck1..LedCheck8
    void EnableClick(int N);  // LedCheck9..LedCheck16
    void HighNibbleChanged(TObject* Sender);
    void LowNibbleChanging(TObject* Sender);
    void LowNibbleWrapCarry(TObject* Sender);
    void LowNibbleWrapBorrow(TObject* Sender);
    void VertCheckClick(TObject* Sender);
    void OrderCheckClick(TObject* Sender);

private:
    void WriteByte();
};

extern TBoxLineDemo* BoxLineDemo;

}  // namespace VandorT
