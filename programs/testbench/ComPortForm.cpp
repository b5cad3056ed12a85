/*
 * Drives a serial-port component from a form with two channels, each of which can send and
 * receive. The captions of Chan1 and Chan2 are the shared state: PortSelect writes the chosen port
 * name there, and sending, receiving, activation and closing read it back as the port to work on.
 * CheckAll copies the component's settings and port states into the controls. A typed character
 * goes through TxEditChange to the port, while a receive event goes through ComPortRx to the
 * channel showing that port. Losing activation closes the ports but keeps the captions, so
 * FormActivate can reopen the same selection.
 */
#include "ComPortForm.h"

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TComPortDemo* ComPortDemo = nullptr;
// Points to a form only while InfoBtnClick is showing it, and is null otherwise.
TComPortHelp* ComPortHelp = nullptr;

namespace {
// Indexed by port number, with 0 for no port. The same strings serve as channel captions and as
// the port names passed to the component, so changing one affects both uses.
const char* const PortName[5] = {"Off", "COM1", "COM2", "COM3", "COM4"};

// The port number a channel label names (0 for "Off").
int PortOf(const TLabel* Chan) {
    // The search starts at 1, so "Off" and any text that is not in the table both end in 0.
    for (int n = 1; n <= 4; ++n)
        if (Chan->Caption() == PortName[n]) return n;
    return 0;
}

void Fill(TListBox* Box, const std::vector<std::string>& Lines) {
    Box->Items()->Clear();
    for (const std::string& L : Lines) Box->Items()->Add(L);
}

// Puts the list on one line for the trace, for example "Error, FRAME, PARITY"; an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& Lines) {
    std::string S;
    for (const std::string& L : Lines) S += (S.empty() ? "" : ", ") + L;
    return S;
}
}  // namespace

// Must test for -1 first: it has all bits set and would otherwise match every entry of the bit
// table. The status flags are listed only when the error word is 0; with an error present, Stat is
// not looked at.
std::vector<std::string> ComErrorLines(Integer Errors, const COMSTAT& Stat) {
    if (Errors == -1) return {"Error", "not open"};
    std::vector<std::string> L;
    if (Errors == 0) {
        // The position in this list is the bit number in Stat.Flags, so the order must not change.
        // Flags of 0x18 has bits 3 and 4 set and gives "XoffHold" and "XoffSent"; "Ok" appears
        // only if none of the seven is set.
        static const char* const Flags[] = {"CtsHold", "DsrHold", "RlsdHold", "XoffHold", "XoffSent", "Eof", "Txim"};
        for (int b = 0; b < 7; ++b)
            if (Stat.Flags & (1u << b)) L.push_back(Flags[b]);
        if (L.empty()) L.push_back("Ok");
        return L;
    }
    // The output follows the order of this table, not the bit values: 0x000C gives "Error",
    // "FRAME", "PARITY". A bit that is not listed leaves just "Error".
    static const struct {
        Integer Bit;
        const char* Name;
    } Bits[] = {{0x0010, "BREAK"}, {0x0800, "SELECT"}, {0x0008, "FRAME"}, {0x0400, "LPT"},
                {0x8000, "MODE"},  {0x1000, "PAPER"},  {0x0002, "OVER"},  {0x0200, "TIME"},
                {0x0001, "RXOVER"}, {0x0004, "PARITY"}, {0x0100, "TXFULL"}};
    L.push_back("Error");
    for (const auto& B : Bits)
        if (Errors & B.Bit) L.push_back(B.Name);
    return L;
}

// Returns five lines in every case, so each value keeps its place in the list box. Bits 3 and 4
// are the same flags that ComErrorLines calls XoffHold and XoffSent.
std::vector<std::string> ComStatusLines(const COMSTAT& Stat) {
    return {"Status", "Rx: " + IntToStr(Integer(Stat.cbInQue)), "Tx: " + IntToStr(Integer(Stat.cbOutQue)),
            (Stat.Flags & (1u << 3)) ? "XOFFHOLD" : "no XOFFHOLD",
            (Stat.Flags & (1u << 4)) ? "XOFFSENT" : "no XOFFSENT"};
}

// Makes an LED button that starts red and disabled; CheckAll turns it green once the port is
// available. The width comes from the parent, so the parent needs its bounds first. Radio buttons
// with the same group number exclude each other: 1 is used for transmit and 2 for receive.
TLedCheck* TComPortDemo::MakeLed(TWinControl* Parent, const std::string& Name, int Top, const char* Caption,
                                 TCheckMode Mode, int Group) {
    auto* L = new TLedCheck(this);
    L->SetName(Name);
    L->SetParent(Parent);
    L->SetBounds(6, Top, Parent->Width() - 12, 18);
    L->SetCheckMode(Mode);
    L->SetLedShape(ledCircle);
    L->SetLedSize(7);
    L->SetLedCol(clRed);
    L->SetLedBlink(false);
    L->SetCaption(Caption);
    L->SetCaption1(Caption);
    L->SetCaptPos(orRight);
    L->SetCaptionCol(clRed);
    L->SetCaptionCol1(clRed);
    L->SetGroupIndex(Group);
    L->SetEnabled(false);
    return L;
}

TComPortDemo::TComPortDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("ComPortDemo");
    SetCaption("Schnittstellen-Demo ComPort");
    SetClientWidth(380);
    SetClientHeight(423);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    ComPort = new TComPort(this);
    ComPort->SetName("ComPort");
    ComPort->SetBufferLen(1000);
    for (int n = 1; n <= 4; ++n) {
        ComPort->SetBaudRate(n, 9600);
        ComPort->SetXOnOff(n, false);
        ComPort->SetEventEna(n, true);
        // The port number is captured by value, because n changes with the loop while the handler
        // lives on.
        ComPort->OnComRx(n) = [this, n](TObject*, Integer Count) { ComPortRx(n, Count); };
    }

    const std::string LongHint =
        "Die Komponente enthaelt einen Dialog zur Auswahl und Einstellung der vorhandenen Schnittstellen";
    BaudGroup = MakeGroupBox(this, this, "BaudGroup", 4, 4, 120, 114, "BaudRate     XOnOff");
    DialogGroup = MakeGroupBox(this, this, "DialogGroup", 128, 4, 78, 114, "Dialog");
    SetHints(DialogGroup, "Komponenten Status", LongHint);
    XmitGroup = MakeGroupBox(this, this, "XmitGroup", 210, 4, 82, 114, "XMIT Port");
    SetHints(XmitGroup, "Komponenten Status", LongHint);
    RcvGroup = MakeGroupBox(this, this, "RcvGroup", 296, 4, 80, 114, "RCV Port");
    SetHints(RcvGroup, "Komponenten Status", LongHint);
    for (int n = 1; n <= 4; ++n) {
        const std::string N = std::to_string(n);
        BaudEdit[n] = new TMaskEdit(this);
        BaudEdit[n]->SetName("BaudEdit" + N);
        BaudEdit[n]->SetParent(BaudGroup);
        BaudEdit[n]->SetBounds(6, 18 + (n - 1) * 23, 58, 21);
        BaudEdit[n]->SetEditMask(n == 4 ? "!00000;0;_" : "!00000;1;_");
        BaudEdit[n]->OnExit = [this, n](TObject*) { BaudEditExit(n); };
        XOnOffBox[n] = new TCheckBox(this);
        XOnOffBox[n]->SetName("XOnOff" + N);
        XOnOffBox[n]->SetParent(BaudGroup);
        XOnOffBox[n]->SetBounds(68, 20 + (n - 1) * 23, 48, 17);
        XOnOffBox[n]->SetCaption("Com" + N);
        XOnOffBox[n]->OnClick = [this, n](TObject*) { XOnOffClick(n); };

        const std::string Caption = "COM " + N;
        ComDlg[n] = MakeLed(DialogGroup, "Com" + N + "Dlg", 18 + (n - 1) * 23, Caption.c_str(), lcButton, 0);
        ComDlg[n]->OnClick = [this, n](TObject*) { ComDlgClick(n); };
        XmitP[n] = MakeLed(XmitGroup, "XmitP" + N, 16 + (n - 1) * 19, Caption.c_str(), lcRadioBtn, 1);
        XmitP[n]->OnClick = [this, n](TObject*) { PortSelect(true, n); };
        RcvP[n] = MakeLed(RcvGroup, "RcvP" + N, 16 + (n - 1) * 19, Caption.c_str(), lcRadioBtn, 2);
        RcvP[n]->OnClick = [this, n](TObject*) { PortSelect(false, n); };
    }
    // The fifth row below the four ports: 16 + 4 * 19 = 92. Unlike the port buttons it is enabled
    // at once, as "off" can be chosen without any port.
    XmitOff = MakeLed(XmitGroup, "XmitOff", 16 + 4 * 19, "off", lcRadioBtn, 1);
    XmitOff->SetEnabled(true);
    XmitOff->SetChecked(true);
    // Attached after SetChecked, so checking the button cannot reach PortSelect while Chan1 is
    // still null.
    XmitOff->OnClick = [this](TObject*) { PortSelect(true, 0); };
    RcvOff = MakeLed(RcvGroup, "RcvOff", 16 + 4 * 19, "off", lcRadioBtn, 2);
    RcvOff->SetEnabled(true);
    RcvOff->SetChecked(true);
    RcvOff->OnClick = [this](TObject*) { PortSelect(false, 0); };

    // Builds one channel's group and stores the new controls in the form's fields through the
    // reference parameters. The group itself is not returned; the callers get it as the parent of
    // the channel label, so the label must stay a direct child of the group.
    auto MakeChannel = [this](const char* Group, int Top, const char* Caption, int Ch, TLabel*& Chan,
                              TListBox*& Err, TFiFo*& Tx, TFiFo*& Rx, TListBox*& Stat, const char* From) {
        TGroupBox* G = MakeGroupBox(this, this, Group, 4, Top, 284, 146, Caption);
        const std::string C = std::to_string(Ch);
        Chan = MakeLabel(this, G, ("Chan" + C).c_str(), 8, 16, "Off", 60);
        Chan->Font()->SetStyle({fsBold});
        Tx = new TFiFo(this);
        Tx->SetName("TxEdit" + C);
        Tx->SetParent(G);
        Tx->SetBounds(8, 34, 156, 26);
        Tx->SetColTxtBack(clAqua);
        SetHints(Tx, "Tx Eingabe",
                 std::string("Tastatur Eingaben werden ") + From +
                     " gewaehlten Port Kanal1 nach gewaehltem Port Kanal2 gesendet. Aktivieren mit Mausclick.");
        Tx->OnChange = [this, Ch](TObject*) { TxEditChange(Ch); };
        Rx = new TFiFo(this);
        Rx->SetName("RxEdit" + C);
        Rx->SetParent(G);
        Rx->SetBounds(8, 64, 156, 26);
        Rx->SetReadOnly(true);
        Rx->SetColTxtBack(clWhite);
        SetHints(Rx, "Rx Empfang", "Empfang der gesendeten Zeichen");
        Err = new TListBox(this);
        Err->SetName("ErrBox" + C);
        Err->SetParent(G);
        Err->SetBounds(8, 94, 156, 46);
        Err->Items()->Add("Errors");
        Err->Items()->Add("Ok");
        SetHints(Err, "Sende-Fehler",
                 "Fehler beim Senden: Error und die gesetzten Fehlerbits bzw. Status-Flags "
                 "(Einzelheiten im Quelltext des Formulars ComPortForm.cpp)");
        Stat = new TListBox(this);
        Stat->SetName("Chan" + C + "Stat");
        Stat->SetParent(G);
        Stat->SetBounds(170, 14, 106, 126);
        Stat->Items()->Add("Status");
        SetHints(Stat, "Rx und Tx", "Status");
    };
    MakeChannel("TransmitGroup", 122, "Transmit", 1, Chan1, ErrBox1, TxEdit1, RxEdit1, Chan1Stat, "vom");
    TransmitGroup = dynamic_cast<TGroupBox*>(Chan1->Parent());
    MakeChannel("ReceiveGroup", 272, "Receive", 2, Chan2, ErrBox2, TxEdit2, RxEdit2, Chan2Stat, "vonm");
    ReceiveGroup = dynamic_cast<TGroupBox*>(Chan2->Parent());

    Chan1Group = MakeGroupBox(this, this, "Chan1Group", 294, 122, 82, 70, "Chan 1");
    SetRTS = new TCheckBox(this);
    SetRTS->SetName("SetRTS");
    SetRTS->SetParent(Chan1Group);
    SetRTS->SetBounds(8, 20, 70, 17);
    SetRTS->SetCaption("SetRTS");
    SetRTS->OnClick = [this](TObject* S) { SetRTSClick(S); };
    SetDTR = new TCheckBox(this);
    SetDTR->SetName("SetDTR");
    SetDTR->SetParent(Chan1Group);
    SetDTR->SetBounds(8, 44, 70, 17);
    SetDTR->SetCaption("SetDTR");
    SetDTR->OnClick = [this](TObject* S) { SetDTRClick(S); };

    InfoBtn = MakeButton(this, this, "InfoBtn", 294, 356, 82, "Info");
    SetHints(InfoBtn, "Hilfe", "Hilfe");
    InfoBtn->OnClick = [this](TObject* S) { InfoBtnClick(S); };
    ExitBtn = MakeBitBtn(this, this, "ExitBtn", 294, 388, bkClose, "Exit", 82, 27);
    Bracket.End();

    OnShow = [this](TObject*) {
        CheckAll();
        TraceForm(this);
    };
    OnActivate = [this](TObject* S) { FormActivate(S); };
    OnDeactivate = [this](TObject* S) { FormDeactivate(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
}

// Refreshes the controls from the component. A port that has never been available keeps the red,
// disabled LEDs from MakeLed. The radio buttons are enabled only for ports the component does not
// hold open at the time of the call, so the result depends on whether it runs before or after
// opening or closing.
void TComPortDemo::CheckAll() {
    for (int n = 1; n <= 4; ++n) {
        BaudEdit[n]->SetText(IntToStr(ComPort->BaudRate(n)));
        XOnOffBox[n]->SetChecked(ComPort->XOnOff(n));
        if (!ComPort->ComAvail(n)) continue;
        const bool Free = !ComPort->ComInUse(n);
        for (TLedCheck* L : {ComDlg[n], XmitP[n], RcvP[n]}) {
            L->SetCaptionCol(clGreen);
            L->SetCaptionCol1(clGreen);
            L->SetLedCol(clLime);
        }
        ComDlg[n]->SetEnabled(true);
        XmitP[n]->SetEnabled(Free);
        RcvP[n]->SetEnabled(Free);
    }
}

// Accepts 75 to 65000 inclusive. Text that is not a number becomes -1 and fails the same range
// test. A refused entry only beeps: the component keeps its old rate, and the next CheckAll puts
// that rate back into the field.
void TComPortDemo::BaudEditExit(int N) {
    const Integer Rate = StrToIntDef(Trim(BaudEdit[N]->Text()), -1);
    if (Rate > 65000 || Rate < 75) {
        MessageBeep(0xFFFF);
        return;
    }
    ComPort->SetBaudRate(N, Rate);
}

void TComPortDemo::XOnOffClick(int N) { ComPort->SetXOnOff(N, XOnOffBox[N]->Checked()); }

void TComPortDemo::ComDlgClick(int N) {
    ComPort->SetComDialog(N, true);
    // Shows settings that have changed by the time SetComDialog returns.
    CheckAll();
}

// Moves a channel to another port. The old port must be closed before the caption changes, because
// the caption is the only record of which port it was. CheckAll comes in between so that the port
// just released can be chosen again in both groups.
void TComPortDemo::PortSelect(bool Xmit, int N) {
    TLabel* Chan = Xmit ? Chan1 : Chan2;
    ComPort->CloseComPort(Chan->Caption());
    CheckAll();
    Chan->SetCaption(PortName[N]);
    if (N == 0) return;
    // The button disabled next belongs to the opposite group, so a port just taken for transmit is
    // not offered for receive. With Xmit true and N = 2, COM2 is opened and RcvP[2] is disabled,
    // while XmitP[2] stays enabled.
    ComPort->OpenComPort(PortName[N]);
    (Xmit ? RcvP : XmitP)[N]->SetEnabled(false);
    VandorTrace("ComPort", std::string(Xmit ? "Xmit " : "Rcv ") + PortName[N]);
}

void TComPortDemo::SetDTRClick(TObject*) { ComPort->ComSetDTR(Chan1->Caption(), SetDTR->Checked()); }

void TComPortDemo::SetRTSClick(TObject*) { ComPort->ComSetRTS(Chan1->Caption(), SetRTS->Checked()); }

// Reopens the ports named by the captions, since FormDeactivate closed them. DTR and RTS are set
// again from the check boxes, and only after Chan1's port is open, as they act on that port.
void TComPortDemo::FormActivate(TObject*) {
    CheckAll();
    ComPort->OpenComPort(Chan2->Caption());
    if (PortOf(Chan1)) {
        ComPort->OpenComPort(Chan1->Caption());
        SetDTRClick(SetDTR);
        SetRTSClick(SetRTS);
    }
}

// Leaves both captions alone; they are what FormActivate uses to reopen the ports.
void TComPortDemo::FormDeactivate(TObject*) {
    ComPort->CloseComPort(Chan1->Caption());
    ComPort->CloseComPort(Chan2->Caption());
}

void TComPortDemo::FormClose(TObject* Sender, TCloseAction&) { FormDeactivate(Sender); }

// Sends the character just typed on the channel's port. The status is read even after a failed
// send, so the beep comes with an error list that gives the reason, such as "not open" when
// ComStatus returns -1.
void TComPortDemo::TxEditChange(int Channel) {
    TFiFo* Tx = Channel == 1 ? TxEdit1 : TxEdit2;
    TLabel* Chan = Channel == 1 ? Chan1 : Chan2;
    TListBox* Err = Channel == 1 ? ErrBox1 : ErrBox2;
    if (!ComPort->TransmChr(Chan->Caption(), Tx->TextChar())) MessageBeep(0xFFFF);
    COMSTAT Stat;
    const Integer Errors = ComPort->ComStatus(Chan->Caption(), Stat);
    const std::vector<std::string> Lines = ComErrorLines(Errors, Stat);
    Fill(Err, Lines);
    VandorTrace("ComPort", "Err" + std::to_string(Channel) + " " + Joined(Lines));
}

// Channel 1 gets the event if its caption names port N; every other port goes to channel 2 without
// a look at Chan2. With COM1 on Chan1 and COM3 on Chan2, N = 3 differs from 1 and ends in
// ComPortCh2Rx. The count is not needed, because ChannelRx reads until nothing is left.
void TComPortDemo::ComPortRx(int N, Integer) {
    if (PortOf(Chan1) == N)
        ComPortCh1Rx();
    else
        ComPortCh2Rx();
}

void TComPortDemo::ChannelRx(TLabel* Chan, TFiFo* Rx, TListBox* Stat) {
    Char C = 0;
    std::string Got;
    while (ComPort->ReceiveCh(Chan->Caption(), C)) {
        Rx->SetTextChar(C);
        Got += C;
    }
    // Queried after the loop, so the Rx count shows what is still queued after reading, not how
    // much has just arrived.
    COMSTAT S;
    ComPort->ComStatus(Chan->Caption(), S);
    const std::vector<std::string> Lines = ComStatusLines(S);
    Fill(Stat, Lines);
    VandorTrace("ComPort", "Rx " + Chan->Caption() + " " + AnsiToUtf8(Got) + " | " + Joined(Lines));
}

void TComPortDemo::ComPortCh1Rx() { ChannelRx(Chan1, RxEdit1, Chan1Stat); }

void TComPortDemo::ComPortCh2Rx() { ChannelRx(Chan2, RxEdit2, Chan2Stat); }

// The form is deleted as soon as ShowModalOf returns, so a replacement for that function must not
// keep the pointer or return while the form is still in use.
void TComPortDemo::InfoBtnClick(TObject*) {
    ComPortHelp = new TComPortHelp(Application);
    ShowModalOf(ComPortHelp);
    delete ComPortHelp;
    ComPortHelp = nullptr;
}

TComPortHelp::TComPortHelp(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("ComPortHelp");
    SetCaption("ComPort Info");
    SetClientWidth(420);
    SetClientHeight(321);
    SetPosition(poScreenCenter);
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 404, 270);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    // Each list entry becomes one memo line; neighbouring literals without a comma are joined.
    // Umlauts are written as UTF-8 bytes. Some literals are split right after an escape because a
    // hex escape swallows all following hex digits: without the split, the "b" of "ber" would
    // become part of \xBC.
    for (const char* L : {
             "TComPort",
             "",
             "Die Komponente richtet die seriellen Schnittstellen des Systems ein und sendet und "
             "empf\xC3\xA4ngt Zeichen \xC3\xBC" "ber die gew\xC3\xA4hlte Schnittstelle.",
             "",
             "Sie hat einen unsichtbaren Teil, der immer aktiv ist (die Verbindung zwischen System "
             "und Programm), und einen sichtbaren Einstell-Dialog, der normalerweise aus ist.",
             "",
             "Eine Schnittstelle, die es nicht gibt oder die das System oder ein anderer Treiber "
             "benutzt, ist in COMxAvail als false markiert; eine Schnittstelle, die die Komponente "
             "selbst offen hat, ist in COMxInUse als true markiert.",
             "",
             "Eigenschaften:",
             "BaudRate1 .. BaudRate4: Baudrate von COM1 .. COM4 (75 .. 65000)",
             "XOnOff1 .. XOnOff4: Software-Handshake XON/XOFF ein/aus",
             "BufferLen: L\xC3\xA4nge der Sende- und Empfangspuffer (255 .. 16000)",
             "Event1Ena .. Event4Ena: Empfangs-Ereignisse OnCom1Rx .. OnCom4Rx ein/aus",
             "Com1Dialog .. Com4Dialog: true zeigt den Einstell-Dialog der Schnittstelle",
             "COM1Avail .. COM4Avail: Schnittstelle vorhanden und frei",
             "COM1InUse .. COM4InUse: Schnittstelle von der Komponente ge\xC3\xB6" "ffnet",
             "",
             "Routinen:",
             "CheckPorts: pr\xC3\xBC" "ft, welche Schnittstellen vorhanden und frei sind",
             "ComPortOk: Test einer Schnittstelle",
             "OpenComPort, CloseComPort, ResetAllPorts: \xC3\xB6" "ffnen und schlie\xC3\x9F" "en",
             "ComStatus: Fehlerwort und Status (Warteschlangen, Handshake) abfragen",
             "TransmChr, TransmStr: Zeichen und Zeichenketten senden",
             "ReceiveStat, ReceiveCh, ReceiveStr: Empfang abfragen und lesen",
             "ComSetDTR, ComSetRTS, ComGetCTS, ComGetDSR: Modem-Leitungen",
             "FlushComRx, FlushComTx: Puffer leeren",
             "GetDCB, SetDCB: Einstellungen der Schnittstelle lesen und setzen",
         })
        Memo1->Lines()->Add(L);
    OKBtn = MakeBitBtn(this, this, "OKBtn", 323, 286, bkOK);
    // Ends ShowModal, after which InfoBtnClick deletes the form.
    OKBtn->SetModalResult(mrOk);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

}  // namespace VandorT
