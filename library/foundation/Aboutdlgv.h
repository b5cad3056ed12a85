// Aboutdlgv: the about dialog that the version-information component fills and
// shows: a product picture, the product, version and rights lines, the user and
// company lines, and under a separator the memory and system lines. Its
// TSmartTimer is stopped; a caller that sets it ticking makes the dialog close
// after Time milliseconds.
//
// Use: create it with the application as owner, fill the labels (and imgPro),
// ShowModal, free it.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Vandor.h"

class TfrmAboutDlg : public TForm {
public:
    explicit TfrmAboutDlg(TComponent* AOwner);
    ~TfrmAboutDlg() override;

    TImage* imgPro = nullptr;  // the product icon, 32 x 32, set by the caller
    TLabel* lPro = nullptr;    // product line
    TLabel* lVer = nullptr;    // version line
    TLabel* lCop = nullptr;    // rights notice
    TLabel* lUsr = nullptr;    // user line
    TLabel* lCom = nullptr;    // company line
    TBevel* b1 = nullptr;      // separator
    TLabel* lPhy = nullptr;    // "Physical Memory Available to Windows:"
    TLabel* lRAM = nullptr;    // memory figure
    TLabel* lWVe = nullptr;    // system version
    TSmartTimer* Timer = nullptr;

    // The timer's handler: closes the dialog.
    void TimerTimerEvent(TObject* Sender, Boolean BlinkHigh);
};

// The instance the version-information component works with (nullptr when none).
extern TfrmAboutDlg* frmAboutDlg;
