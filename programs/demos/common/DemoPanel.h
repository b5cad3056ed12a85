// The file, print, help and close panel of the x/y recorder programs, the
// curve synthesiser and the oscilloscope, and the small controls their front
// panels are made of.
//
// A program states its panel as a TFilePanelDesign (where each button goes,
// its caption and hint, the dialogs' filters); BuildFilePanel makes the
// buttons, the labels over the print buttons, the LED close button and the
// open, save and print dialogs, in this order, and wires each button to the
// form's handler of that name (HandlersOf). A control whose place has no
// parent is not made. Pairtrace, Pairtrace2 and Splinebench take the panel as
// a base of their form, so the controls are the form's members under the
// names they have always had (Print11Btn, LoadBtn, CloseBtn, OpenDialog ...);
// Wavescope, whose help and close buttons are of other kinds, keeps it as the
// member Files for its save, load and print buttons and the dialogs.
#pragma once

#include <string>
#include <utility>

#include "Buttons.h"
#include "Classes.h"
#include "Dialogs.h"
#include "DialogsFiles.h"
#include "Forms.h"
#include "StdCtrls.h"

class TBevel3D;
class TLedButton;

namespace Demo {

// Where a control goes and what it shows. No Parent: the control is not made.
struct TPanelPlace {
    TPanelPlace() = default;
    TPanelPlace(TWinControl* AParent, std::string AName, int ALeft, int ATop, int AWidth = 36, int AHeight = 22,
                std::string ACaption = "", std::string AHint = "")
        : Parent(AParent), Name(std::move(AName)), Left(ALeft), Top(ATop), Width(AWidth), Height(AHeight),
          Caption(std::move(ACaption)), Hint(std::move(AHint)) {}

    TWinControl* Parent = nullptr;
    std::string Name;
    int Left = 0, Top = 0, Width = 36, Height = 22;
    std::string Caption;
    std::string Hint;  // empty: none set
};

// A speed button at its place.
TSpeedButton* MakeSpeed(TForm* Owner, const TPanelPlace& At);
// A push-pull bevel with captions: At.Caption up (black), Down pressed (blue),
// on a silver caption ground.
TBevel3D* MakeBevel(TForm* Owner, const TPanelPlace& At, const std::string& Down);
// A label at (L, T) with its caption; it has no name.
TLabel* MakeLabel(TForm* Owner, TWinControl* Parent, int L, int T, const std::string& Caption);

struct TFilePanelDesign {
    TPanelPlace Label11, LabelFull;  // captions over the print buttons (Left, Top, Caption)
    TPanelPlace Print11, PrintFull, Load, Save, Help;
    TPanelPlace Close;               // the LED close button, "OFF" released, "ON" pressed
    std::string OpenFilter, SaveFilter;
    std::string DefaultExt;          // of both file dialogs; empty: none

    // The two columns at Left0 and Left1 from Top down: the captions "1:1" and
    // "full" (indented by LabelIndent), then every RowStep pixels the print
    // buttons, load and save, help and close (Pairtrace, Splinebench).
    static TFilePanelDesign Columns(TWinControl* Parent, int Left0, int Left1, int LabelIndent, int Top, int RowStep,
                                    std::string OpenFilter, std::string SaveFilter);
};

// What the panel's buttons call (the close button: on its click).
struct TFilePanelHandlers {
    TNotifyEvent Print11, PrintFull, Load, Save, Help, Close;
};

// The handlers of a form by their names: Print11BtnClick, PrintFullBtnClick
// (or HardCopyBtnClick), LoadBtnClick (or LoadClick), SaveBtnClick (or
// SaveClick), HelpBtnClick and CloseBtnClick, where the form has them.
template <class F> TFilePanelHandlers HandlersOf(F* Form) {
    TFilePanelHandlers On;
    if constexpr (requires { Form->Print11BtnClick(nullptr); })
        On.Print11 = [Form](TObject* S) { Form->Print11BtnClick(S); };
    if constexpr (requires { Form->PrintFullBtnClick(nullptr); })
        On.PrintFull = [Form](TObject* S) { Form->PrintFullBtnClick(S); };
    else if constexpr (requires { Form->HardCopyBtnClick(nullptr); })
        On.PrintFull = [Form](TObject* S) { Form->HardCopyBtnClick(S); };
    if constexpr (requires { Form->LoadBtnClick(nullptr); })
        On.Load = [Form](TObject* S) { Form->LoadBtnClick(S); };
    else if constexpr (requires { Form->LoadClick(nullptr); })
        On.Load = [Form](TObject* S) { Form->LoadClick(S); };
    if constexpr (requires { Form->SaveBtnClick(nullptr); })
        On.Save = [Form](TObject* S) { Form->SaveBtnClick(S); };
    else if constexpr (requires { Form->SaveClick(nullptr); })
        On.Save = [Form](TObject* S) { Form->SaveClick(S); };
    if constexpr (requires { Form->HelpBtnClick(nullptr); })
        On.Help = [Form](TObject* S) { Form->HelpBtnClick(S); };
    if constexpr (requires { Form->CloseBtnClick(nullptr); })
        On.Close = [Form](TObject* S) { Form->CloseBtnClick(S); };
    return On;
}

class TFilePanel {
public:
    TSpeedButton* Print11Btn = nullptr;
    TSpeedButton* PrintFullBtn = nullptr;
    TSpeedButton* LoadBtn = nullptr;
    TSpeedButton* SaveBtn = nullptr;
    TSpeedButton* HelpBtn = nullptr;
    TLedButton* CloseBtn = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TPrintDialog* PrintDialog = nullptr;

    void BuildFilePanel(TForm* Owner, const TFilePanelDesign& Design, const TFilePanelHandlers& On);
    // The panel of Form, whose handlers the buttons call (HandlersOf).
    template <class F> void BuildFilePanel(F* Form, const TFilePanelDesign& Design) {
        BuildFilePanel(Form, Design, HandlersOf(Form));
    }
};

}  // namespace Demo
