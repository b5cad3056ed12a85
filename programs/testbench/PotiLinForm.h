// The slide-potentiometer demonstration form: three vertical TPotiSlide side
// by side (linear, by decades, and over zero with a drag delay), each with its
// value below it; the first one's caption, scale function, colours, bevels,
// preset button and drag delay are set by the controls beside them.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TPotiLinDemo : public TForm {
public:
    explicit TPotiLinDemo(TComponent* AOwner);

    TPotiSlide* Poti = nullptr;
    TPotiSlide* Poti1 = nullptr;
    TPotiSlide* Poti2 = nullptr;
    TEdit* Value0 = nullptr;
    TEdit* Value1 = nullptr;
    TEdit* Value2 = nullptr;
    TLabel* Label1 = nullptr;  // "Caption"
    TEdit* Edit1 = nullptr;
    TRadioGroup* SelMode = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TRadioGroup* SelScala = nullptr;    // "Skala"
    TRadioGroup* SelText = nullptr;     // "Text"
    TRadioGroup* SelCaption = nullptr;  // "Caption"
    TCheckBox* PresetCheck = nullptr;   // "PresetEnable"
    TCheckBox* OnChSel = nullptr;       // "OnChanged"
    TLabel* Label2 = nullptr;           // "Drag"
    TTextSpin* DragDelaySel = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void Edit1Change(TObject* Sender);
    void SelModeClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void SelScalaClick(TObject* Sender);
    void SelTextClick(TObject* Sender);
    void SelCaptionClick(TObject* Sender);
    void PresetCheckClick(TObject* Sender);
    void DragDelaySelChanged(TObject* Sender);
    void PotiChanging(TObject* Sender);
    void PotiChanged(TObject* Sender);
    void PotiPreset(TObject* Sender);
    void Poti1Changing(TObject* Sender);
    void Poti2Changed(TObject* Sender);
};

extern TPotiLinDemo* PotiLinDemo;

}  // namespace VandorT
