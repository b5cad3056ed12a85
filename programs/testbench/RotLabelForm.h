// The rotated-label demonstration form: a 3-D label turned by a scroll bar,
// with its look, shadow offsets and font chosen on the form; an intro
// animation spins and grows it when the form is shown.
#pragma once

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"
#include "Vndmisc2.h"

namespace VandorT {

class TRotLabelDemo : public TForm {
public:
    explicit TRotLabelDemo(TComponent* AOwner);

    TRotLabel* RotLabel = nullptr;
    TScrollBar* AngleScroll = nullptr;
    TRadioGroup* AttrSel = nullptr;  // "Attribute"
    TLabel* Label1 = nullptr;        // "Shadow Offset"
    TTextSpin* HorOffset = nullptr;
    TTextSpin* VertOffset = nullptr;
    TButton* FontBtn = nullptr;
    TFontDialog* FontDialog1 = nullptr;
    TSmartTimer* SmartTimer = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void FormShow(TObject* Sender);
    void AngleScrollChange(TObject* Sender);
    void AttrSelClick(TObject* Sender);
    void HorOffsetChanged(TObject* Sender);
    void VertOffsetChanged(TObject* Sender);
    void FontBtnClick(TObject* Sender);
    // One step of the intro animation.
    void SmartTimerTimerEvent(TObject* Sender, Boolean BlinkHigh);
};

extern TRotLabelDemo* RotLabelDemo;

}  // namespace VandorT
