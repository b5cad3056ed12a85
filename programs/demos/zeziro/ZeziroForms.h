// Zeziro: the alarm clock. A TZeziro clock fills the main form; a double click
// opens the alarm dialog; at the alarm time the window comes to the front,
// maximised and on top; a double click while the alarm is on switches it off
// and gives the window its former size.
#pragma once

#include <functional>

#include "ComCtrls.h"
#include "DemoFrame.h"
#include "Mask.h"
#include "Uhr.h"

namespace Zeziro {

class TSetup;

class TWeckMain : public TForm {
public:
    explicit TWeckMain(TComponent* AOwner);

    TZeziro* Zeziro1 = nullptr;

    void Zeziro1dblClick(TObject* Sender);
    void Zeziro1Alarm(TObject* Sender);
    // Takes the dialog's values: the saved size, the hour, the minute, on/off.
    void ZeziroSetzen();

    // How the alarm dialog is shown modally (tests replace it).
    std::function<TModalResult(TForm*)> ShowModalOf = [](TForm* F) { return F->ShowModal(); };
};

class TSetup : public TForm {
public:
    explicit TSetup(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TMaskEdit* MaskEdit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TBitBtn* Ok = nullptr;

    void OkClick(TObject* Sender);
};

extern TWeckMain* WeckMain;
extern TSetup* Setup;
// The main form's size when the alarm was set.
extern int SavedWidth, SavedHeight;

// Creates the forms in the program's order: the main form, then the dialog.
void CreateForms();

}  // namespace Zeziro
