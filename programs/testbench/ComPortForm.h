// The serial-port demonstration form: which of COM1 .. COM4 exist and are
// free, their baud rates and software handshake, one port opened as the
// transmit channel and one as the receive channel, every typed character
// sent through the transmit port, what arrives shown in ticker fields and
// the port status listed after each character. The ports are held only
// while the form is the active window. TComPortHelp is its help text.
#pragma once

#include <string>
#include <vector>

#include "Buttons.h"
#include "Comports.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandmisc.h"

namespace VandorT {

// The lines of the error list after a send: the error word of ComStatus
// (0 none, -1 port not open) and the status flags.
std::vector<std::string> ComErrorLines(Integer Errors, const COMSTAT& Stat);
// The lines of a channel's status list after receiving.
std::vector<std::string> ComStatusLines(const COMSTAT& Stat);

class TComPortDemo : public TForm {
public:
    explicit TComPortDemo(TComponent* AOwner);

    TComPort* ComPort = nullptr;
    TGroupBox* BaudGroup = nullptr;  // "BaudRate     XOnOff"
    TMaskEdit* BaudEdit[5] = {};     // 1 .. 4
    TCheckBox* XOnOffBox[5] = {};    // "Com1" .. "Com4"
    TGroupBox* DialogGroup = nullptr;
    TLedCheck* ComDlg[5] = {};  // "COM 1" .. "COM 4"
    TGroupBox* XmitGroup = nullptr;
    TLedCheck* XmitP[5] = {};
    TLedCheck* XmitOff = nullptr;
    TGroupBox* RcvGroup = nullptr;
    TLedCheck* RcvP[5] = {};
    TLedCheck* RcvOff = nullptr;
    TGroupBox* TransmitGroup = nullptr;
    TLabel* Chan1 = nullptr;  // the transmit port or "Off"
    TListBox* ErrBox1 = nullptr;
    TFiFo* TxEdit1 = nullptr;
    TFiFo* RxEdit1 = nullptr;
    TListBox* Chan1Stat = nullptr;
    TGroupBox* ReceiveGroup = nullptr;
    TLabel* Chan2 = nullptr;  // the receive port or "Off"
    TListBox* ErrBox2 = nullptr;
    TFiFo* TxEdit2 = nullptr;
    TFiFo* RxEdit2 = nullptr;
    TListBox* Chan2Stat = nullptr;
    TGroupBox* Chan1Group = nullptr;  // "Chan 1"
    TCheckBox* SetRTS = nullptr;
    TCheckBox* SetDTR = nullptr;
    TButton* InfoBtn = nullptr;
    TBitBtn* ExitBtn = nullptr;

    // How the help form is shown (tests replace it).
    std::function<void(TForm*)> ShowModalOf = [](TForm* F) { F->ShowModal(); };

    void CheckAll();
    void BaudEditExit(int N);
    void XOnOffClick(int N);
    void ComDlgClick(int N);
    // A transmit (Xmit true) or receive radio button: N 1 .. 4, 0 for "off".
    void PortSelect(bool Xmit, int N);
    void SetDTRClick(TObject* Sender);
    void SetRTSClick(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // OnChange of TxEdit1 (Channel 1) and TxEdit2 (Channel 2).
    void TxEditChange(int Channel);
    // The receive events of the four ports.
    void ComPortRx(int N, Integer Count);
    void ComPortCh1Rx();
    void ComPortCh2Rx();
    void InfoBtnClick(TObject* Sender);

private:
    TLedCheck* MakeLed(TWinControl* Parent, const std::string& Name, int Top, const char* Caption, TCheckMode Mode,
                       int Group);
    void ChannelRx(TLabel* Chan, TFiFo* Rx, TListBox* Stat);
};

// The help text of the serial-port component.
class TComPortHelp : public TForm {
public:
    explicit TComPortHelp(TComponent* AOwner);
    TMemo* Memo1 = nullptr;
    TBitBtn* OKBtn = nullptr;
};

extern TComPortDemo* ComPortDemo;
extern TComPortHelp* ComPortHelp;

}  // namespace VandorT
