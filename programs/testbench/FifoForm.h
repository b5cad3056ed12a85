// The FIFO demonstration form: what is typed into the upper character field
// runs through the lower, read-only one like a ticker.
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Vandmisc.h"

namespace VandorT {

class TFifoDemo : public TForm {
public:
    explicit TFifoDemo(TComponent* AOwner);

    TFiFo* FiFo1 = nullptr;  // "Eingabe"
    TFiFo* FiFo2 = nullptr;  // "Tastatur Empfang"
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void FiFo1Change(TObject* Sender);
};

extern TFifoDemo* FifoDemo;

}  // namespace VandorT
