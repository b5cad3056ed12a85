// The rotary-potentiometer demonstration form: a TPoti270 whose scale
// partition, colours, caption, preset button and drag delay are set by spin
// boxes, radio groups and check boxes, with its value shown while it is
// dragged or after the release.
#pragma once

#include <initializer_list>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"

#include "Tasten.h"

namespace VandorT {

class TPoti270Demo : public TForm {
public:
    explicit TPoti270Demo(TComponent* AOwner);

    TPoti270* Poti = nullptr;
    TEdit* ValueOut = nullptr;
    TTextSpin* SelTeilung = nullptr;
    TRadioGroup* SelScala = nullptr;     // "Skala"
    TRadioGroup* SelText = nullptr;      // "Text"
    TRadioGroup* SelZeigerCol = nullptr;
    TRadioGroup* SelKnopfCol = nullptr;
    TRadioGroup* SelCaption = nullptr;   // "Caption"
    TCheckBox* PresetCheck = nullptr;    // "PresetEnable"
    TCheckBox* EventSel = nullptr;       // "OnChanged"
    TTextSpin* DragDelaySel = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void SelTeilungChanging(TObject* Sender);
    void SelScalaClick(TObject* Sender);
    void SelTextClick(TObject* Sender);
    void SelZeigerColClick(TObject* Sender);
    void SelKnopfColClick(TObject* Sender);
    void SelCaptionClick(TObject* Sender);
    void PresetCheckClick(TObject* Sender);
    void DragDelaySelChanged(TObject* Sender);
    void PotiChanging(TObject* Sender);
    void PotiChanged(TObject* Sender);
    void PotiPreset(TObject* Sender);
};

extern TPoti270Demo* Poti270Demo;

// Idioms shared by the potentiometer forms.
// "schwarz", "weiss", "rot", "blau"; outside the list: black.
TColor ScalaColourOfItem(int Index);
// "ohne" hides the caption; "Bevel vertieft", "Bevel erhöht", "kein Bevel"
// set the caption bevel and show it.
void ApplyCaptionItem(TPotiBase* Poti, int Index);
// A value as the forms show it: fixed point, 3 decimals.
std::string ValueText(double Value);
// The drag-delay spin box (rows 0..20, limited), placed on Form.
TTextSpin* MakeDragDelaySpin(TForm* Form, int Left, int Top);
// A radio group with its items and start index, placed on Form.
TRadioGroup* MakeRadioGroup(TForm* Form, const char* Name, int Left, int Top, int Width, int Height,
                            const char* Caption, std::initializer_list<const char*> Items, int Index);
// A check box placed on Form.
TCheckBox* MakeCheckBox(TForm* Form, const char* Name, int Left, int Top, const char* Caption, bool Checked);
// A read-only edit placed on Form.
TEdit* MakeValueEdit(TForm* Form, const char* Name, int Left, int Top, const char* Text);

}  // namespace VandorT
