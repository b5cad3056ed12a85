// The about dialog's form, built in code as its form resource would be.
#include "Aboutdlgv.h"

// Builds the about dialog entirely in its constructor, with dashes standing in the labels until a
// caller fills them. The constructor leaves frmAboutDlg alone, so whoever creates the dialog sets
// it, while the destructor clears it. The timer starts stopped; once it is set running, a tick
// closes the dialog if it is visible.
TfrmAboutDlg* frmAboutDlg = nullptr;

namespace {

// Form is both owner and parent of the label; the returned pointer serves only to reach it later.
TLabel* MakeLabel(TfrmAboutDlg* Form, const char* Name, int L, int T, int W, int H, const char* Caption) {
    auto* Lb = new TLabel(Form);
    Lb->SetName(Name);
    Lb->SetParent(Form);
    Lb->SetBounds(L, T, W, H);
    Lb->SetCaption(Caption);
    Lb->SetTransparent(true);
    return Lb;
}

}  // namespace

TfrmAboutDlg::TfrmAboutDlg(TComponent* AOwner) : TForm(AOwner) {
    // Lives until the constructor returns, so all the settings below are made inside the bracket.
    TLoadingBracket Bracket(this);
    SetName("frmAboutDlg");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(276);
    SetClientHeight(212);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);

    imgPro = new TImage(this);
    imgPro->SetName("imgPro");
    imgPro->SetParent(this);
    // The right edge is 234 + 32 = 266, 10 pixels inside the client width of 276.
    imgPro->SetBounds(234, 8, 32, 32);

    lPro = MakeLabel(this, "lPro", 11, 17, 46, 16, "---------");
    lPro->Font()->SetColor(clBlue);
    lPro->Font()->SetHeight(-13);
    lPro->Font()->SetStyle({fsBold});
    lVer = MakeLabel(this, "lVer", 11, 34, 24, 13, "--------");
    lVer->Font()->SetColor(clPurple);
    lCop = MakeLabel(this, "lCop", 11, 51, 27, 13, "---------");
    lCop->Font()->SetColor(clPurple);
    // the user and company lines of the version information, between the
    // rights notice and the separator
    lUsr = MakeLabel(this, "lUsr", 11, 92, 27, 13, "---------");
    lCom = MakeLabel(this, "lCom", 11, 110, 27, 13, "---------");

    b1 = new TBevel(this);
    b1->SetName("b1");
    b1->SetParent(this);
    b1->SetBounds(11, 158, 250, 2);

    lPhy = MakeLabel(this, "lPhy", 11, 169, 187, 13, "Physical Memory Available to Windows:");
    // The text before it ends at 11 + 187 = 198, 8 pixels short of this label.
    lRAM = MakeLabel(this, "lRAM", 206, 169, 15, 13, "-----");
    lWVe = MakeLabel(this, "lWVe", 11, 188, 27, 13, "---------");

    Timer = new TSmartTimer(this);
    Timer->SetName("Timer");
    Timer->SetTimerMode(tmStopped);
    Timer->SetTime(50);
    Timer->SetCycles(0);
    Timer->TimerEvent = [this](TObject* Sender, Boolean BlinkHigh) { TimerTimerEvent(Sender, BlinkHigh); };
}

TfrmAboutDlg::~TfrmAboutDlg() {
    // The comparison keeps the destruction of one instance from clearing a pointer to another.
    if (frmAboutDlg == this) frmAboutDlg = nullptr;
}

void TfrmAboutDlg::TimerTimerEvent(TObject*, Boolean) {
    // a tick while the dialog is not shown closes nothing
    if (Visible()) Close();
}
