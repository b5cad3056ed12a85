// The stroke-text demonstration form: a stroke-font plate whose text, turn,
// character size, pen, alignment, mirror, slant and colours are set live.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Strokes.h"
#include "Tasten.h"
#include "Vandmisc.h"

namespace VandorT {

class TStrokeTextDlg : public TForm {
public:
    explicit TStrokeTextDlg(TComponent* AOwner);

    TStroke* StrokeBevel = nullptr;
    TEdit* EditFeld = nullptr;  // "Text eingeben"
    TNumEdit* WinkelEdit = nullptr;
    TNumEdit* xSize = nullptr;
    TNumEdit* ySize = nullptr;
    TNumEdit* Pen = nullptr;
    TRadioGroup* TextJustifyHor = nullptr;
    TRadioGroup* TextJustifyVert = nullptr;
    TCheckBox* MirrorBtn = nullptr;  // "spiegeln"
    TCheckBox* ItalicBtn = nullptr;  // "italic"
    TTextSpin* TextSpin1 = nullptr;  // "Schriftfarbe"
    TTextSpin* TextSpin2 = nullptr;  // "Hintergrundfarbe"
    TBitBtn* OKBtn = nullptr;

    void EditFeldChange(TObject* Sender);
    void WinkelEditExit(TObject* Sender);
    void xSizeExit(TObject* Sender);
    void ySizeExit(TObject* Sender);
    void PenExit(TObject* Sender);
    void TextJustifyHorClick(TObject* Sender);
    void TextJustifyVertClick(TObject* Sender);
    void MirrorBtnClick(TObject* Sender);
    void ItalicBtnClick(TObject* Sender);
    void TextSpin1Changed(TObject* Sender);
    void TextSpin2Changed(TObject* Sender);
};

extern TStrokeTextDlg* StrokeTextDlg;

}  // namespace VandorT
