// Brakoninfo: the test program's about box. A panel with the program picture
// and the product lines; the help text covers the panel while it is shown.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

namespace VandorT {

class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    TLabel* Comments = nullptr;
    TMemo* HilfeText = nullptr;
    TBitBtn* OKButton = nullptr;
    TBitBtn* InfoBtn = nullptr;

    void InfoBtnClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
};

// Held for the whole run.
extern TAboutBox* AboutBox;

}  // namespace VandorT
