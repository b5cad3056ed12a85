// The keyboard demonstration form: TAlphaBar as a four-row keyboard of
// momentary keys and as a latching strip of ten keys; a label beside each
// shows its last key.
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Vandmisc.h"

namespace VandorT {

class TKeyBoardDemo : public TForm {
public:
    explicit TKeyBoardDemo(TComponent* AOwner);

    TAlphaBar* AlphaBar1 = nullptr;
    TAlphaBar* AlphaBar2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void AlphaBar1ValueChange(TObject* Sender);
    void AlphaBar2ValueChange(TObject* Sender);
};

extern TKeyBoardDemo* KeyBoardDemo;

}  // namespace VandorT
