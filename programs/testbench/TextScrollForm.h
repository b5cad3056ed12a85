// The text-scroller demonstration form: the scroller shows this form's own
// source text (from the program's folder; empty when it is not there) as
// text or as 8-, 16- or 32-bit hex dump, with font size, offset and editing
// mode chosen on the form, bookmarks on a double click, an information
// bubble naming the word under the mouse, and the screen-saver control.
#pragma once

#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Txtscroll.h"
#include "Vandbits.h"

namespace VandorT {

class TTextSrcollDemo : public TForm {
public:
    explicit TTextSrcollDemo(TComponent* AOwner);

    TTextScroller* TextScroll = nullptr;
    TBitWin* BitWin = nullptr;
    TRadioGroup* TextMode = nullptr;  // "Text mode"
    TRadioGroup* HexOffs = nullptr;   // "Hex offset"
    TRadioGroup* FontSel = nullptr;   // "Font size"
    TRadioGroup* ModeSel = nullptr;   // "Mode"
    TScrnSaveCtrl* ScrnSave = nullptr;
    TMultiBmp* SaverBtn = nullptr;
    TLabel* scLabel = nullptr;
    TLabel* Label1 = nullptr;  // "Screen saver"
    TLabel* Label2 = nullptr;  // "Time out"
    TTextSpin* TimeOutSpin = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The source text the scroller shows: named after this form's source
    // module, in the program's folder.
    static std::string SourceTextPath();
    // Opens Path in the scroller when it exists (done at creation with the
    // source text); nothing otherwise.
    void OpenSourceText(const std::string& Path);

    void TextModeClick(TObject* Sender);
    void HexOffsClick(TObject* Sender);
    void FontSelClick(TObject* Sender);
    void ModeSelClick(TObject* Sender);
    void TextScrollDblClick(TObject* Sender);
    void BitWinShow(TObject* Sender, TPoint& Pos, std::string& Info, bool& Show);
    void SaverBtnDown(TObject* Sender);
    void SaverBtnUp(TObject* Sender);
    void TimeOutSpinChanged(TObject* Sender);
};

extern TTextSrcollDemo* TextSrcollDemo;

}  // namespace VandorT
