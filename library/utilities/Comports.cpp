// TComPort: probing, opening, settings, modem lines, transfer and polling.
#include "Comports.h"

#include <algorithm>
#include <cstring>

#include "Controls.h"
#include "SysUtils.h"
#include "Vandor.h"

// Manages four serial ports through a table of handles and a parallel table of settings, both
// indexed 1 to 4, with entry 0 standing for no port. A port goes from probed to open to closed by
// its handle value, and UpdateFlags derives the availability and in-use flags from it after each
// change. Settings are only stored by the setters and reach the device when OpenComPort applies
// them. Transfers look the handle up by name and do nothing on a port that is not open, while a
// timer polls the receive queues and calls the handlers.
const PortsTY DefaultPorts[5] = {
    {ComNotProbed, ""}, {ComNotProbed, "COM1"}, {ComNotProbed, "Com2"},
    {ComNotProbed, "COM3"}, {ComNotProbed, "COM4"}};

namespace {
DCB MakeDefaultDCB() {
    DCB D;
    D.DCBlength = 28;
    D.BaudRate = 9600;
    // Win32 supports binary transfers only, so this flag has to be set in any settings handed to
    // SetCommState.
    D.Flags = DCB_fBinary;
    D.XonLim = 700;
    D.XoffLim = 800;
    D.ByteSize = 8;
    D.Parity = NOPARITY;
    D.StopBits = TWOSTOPBITS;
    D.XonChar = 0x11;
    D.XoffChar = 0x13;
    D.ErrorChar = 0;
    D.EofChar = 0x1A;
    D.EvtChar = 0x1B;
    return D;
}

// A device that keeps failing its error query is given up after this many tries.
constexpr int ClearTries = 3;

// GetPort answers 0 for an unknown name, so this one test covers both bad names and bad property
// indexes.
bool Valid(int N) { return N >= 1 && N <= 4; }
}  // namespace

const DCB DefaultDCB = MakeDefaultDCB();

TComPort::TComPort(TComponent* AOwner) : TComponent(AOwner) {
    FBufferLen = 1000;
    for (int i = 0; i < 5; ++i) {
        FPorts[i] = DefaultPorts[i];
        FDCB[i] = DefaultDCB;
    }
    CheckPorts();
    // The callback keeps its own weak reference, which can still be asked after the component is
    // gone; the pointer this could not.
    std::weak_ptr<bool> Alive = FAlive;
    FTimerId = AddTimer([this, Alive](TObject* Sender) {
        if (!Alive.expired()) TimerExpired(Sender);
    });
    EnableTimer(FTimerId, 50);
}

TComPort::~TComPort() {
    *FAlive = false;
    RemoveTimer(FTimerId);
}

Integer TComPort::GetPort(const std::string& Port) const {
    static const char* Names[] = {"COM1", "COM2", "COM3", "COM4"};
    for (int i = 0; i < 4; ++i)
        if (CompareText(Port, Names[i]) == 0) return i + 1;
    return 0;
}

// Has to follow every change of a handle, since the polling and the properties read these flags
// and not the handles. A handle of 0 gives available but not in use, a negative one clears both.
void TComPort::UpdateFlags() {
    for (int n = 1; n <= 4; ++n) {
        FAvail[n] = FPorts[n].Handle >= 0;
        FInUse[n] = FPorts[n].Handle > 0;
    }
}

void TComPort::CheckPorts() {
    for (int n = 1; n <= 4; ++n) {
        // An open port is left out: a second open would fail, and its live handle would be
        // overwritten with ComNotAvailable.
        if (FPorts[n].Handle >= 1) continue;
        HCOMM H = OpenComm(FPorts[n].Name.str());
        if (H != INVALID_COMM_HANDLE) {
            CloseComm(H);
            FPorts[n].Handle = 0;
        } else {
            FPorts[n].Handle = ComNotAvailable;
        }
    }
    UpdateFlags();
}

Boolean TComPort::ComPortOk(const std::string& Port) const {
    int N = GetPort(Port);
    return Valid(N) && FPorts[N].Handle >= 0;
}

// Returns 0 alike for an unknown name, a closed port and an unavailable one, so callers need a
// single test.
HCOMM TComPort::OpenHandle(const std::string& Port) const {
    int N = GetPort(Port);
    return (Valid(N) && FPorts[N].Handle > 0) ? FPorts[N].Handle : 0;
}

// ClearCommError fetches the error flags and resets them in the same call. After the last failed
// try Errors is 0, so callers that need to tell this from "no error" must look at the result.
bool TComPort::ClearErrors(HCOMM H, DWORD& Errors, COMSTAT* Stat) {
    for (int i = 0; i < ClearTries; ++i)
        if (ClearCommError(H, &Errors, Stat)) return true;
    Errors = 0;
    return false;
}

Boolean TComPort::OpenComPort(const std::string& Port) {
    int N = GetPort(Port);
    // Only a handle of exactly 0 may be opened. This refuses a port that is already open, and also
    // one marked unavailable until CheckPorts has found it again.
    if (!Valid(N) || FPorts[N].Handle != 0) return false;
    HCOMM H = OpenComm(FPorts[N].Name.str());
    FPorts[N].Handle = H;  // a failed open keeps -1: not available
    if (H == INVALID_COMM_HANDLE) {
        UpdateFlags();
        return false;
    }
    UpdateFlags();
    if (!SetCommState(H, FDCB[N])) {
        // settings the port cannot take: it is not left open behind a failure
        CloseComm(H);
        FPorts[N].Handle = 0;
        UpdateFlags();
        return false;
    }
    // The mask depends on a handler being present now, but the polling does not use it: a handler
    // assigned after opening is still called.
    if (OnComRx(N)) SetCommMask(H, EV_RXCHAR);
    // Discards whatever was queued before the port was opened, so the first read does not deliver
    // old bytes.
    PurgeComm(H, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    SetupComm(H, static_cast<DWORD>(FBufferLen), static_cast<DWORD>(FBufferLen));
    DWORD Errors = 0;
    ClearErrors(H, Errors);
    return true;
}

void TComPort::CloseComPort(const std::string& Port) {
    int N = GetPort(Port);
    if (!Valid(N) || FPorts[N].Handle <= 0) return;
    CloseComm(FPorts[N].Handle);
    FPorts[N].Handle = 0;
    UpdateFlags();
}

void TComPort::ResetAllPorts() {
    // The handles must be closed before the table is overwritten, or they would be lost while
    // still open. Stored settings go back to the defaults; handlers and event switches stay.
    for (int n = 1; n <= 4; ++n)
        if (FPorts[n].Handle > 0) CloseComm(FPorts[n].Handle);
    for (int i = 0; i < 5; ++i) {
        FPorts[i] = DefaultPorts[i];
        FDCB[i] = DefaultDCB;
    }
    CheckPorts();
}

void TComPort::FlushComRx(const std::string& Port) {
    if (HCOMM H = OpenHandle(Port)) PurgeComm(H, PURGE_RXABORT | PURGE_RXCLEAR);
}

void TComPort::FlushComTx(const std::string& Port) {
    if (HCOMM H = OpenHandle(Port)) PurgeComm(H, PURGE_TXABORT | PURGE_TXCLEAR);
}

Boolean TComPort::ComSetDTR(const std::string& Port, Boolean On) {
    HCOMM H = OpenHandle(Port);
    return H && EscapeCommFunction(H, On ? SETDTR : CLRDTR);
}

Boolean TComPort::ComSetRTS(const std::string& Port, Boolean On) {
    HCOMM H = OpenHandle(Port);
    return H && EscapeCommFunction(H, On ? SETRTS : CLRRTS);
}

Boolean TComPort::ComGetCTS(const std::string& Port) {
    HCOMM H = OpenHandle(Port);
    DWORD S = 0;
    // A status that cannot be read counts as an inactive line, as does a port that is not open.
    return H && GetCommModemStatus(H, &S) && (S & MS_CTS_ON);
}

Boolean TComPort::ComGetDSR(const std::string& Port) {
    HCOMM H = OpenHandle(Port);
    DWORD S = 0;
    return H && GetCommModemStatus(H, &S) && (S & MS_DSR_ON);
}

void TComPort::GetDCB(const std::string& Port, DCB& Dcb) const {
    int N = GetPort(Port);
    if (Valid(N)) Dcb = FDCB[N];
}

// Stores the settings without touching the device: an open port keeps its old ones until it is
// closed and opened again. An unknown name is ignored.
void TComPort::SetDCB(const std::string& Port, const DCB& Dcb) {
    int N = GetPort(Port);
    if (Valid(N)) FDCB[N] = Dcb;
}

Integer TComPort::ComStatus(const std::string& Port, COMSTAT& Stat) {
    HCOMM H = OpenHandle(Port);
    if (!H) return -1;
    DWORD Errors = 0;
    // Asking also resets the errors, so a second call reports only what has happened since. A
    // query that keeps failing returns 0, like a port without errors.
    ClearErrors(H, Errors, &Stat);
    return static_cast<Integer>(Errors);
}

Boolean TComPort::TransmChr(const std::string& Port, Char C) {
    HCOMM H = OpenHandle(Port);
    if (!H) return false;
    DWORD Errors = 0;
    // Clears older errors first, so that the query after the write tells about this byte.
    if (!ClearErrors(H, Errors)) return false;
    DWORD Written = 0;
    bool Ok = WriteComm(H, &C, 1, &Written) && Written == 1;
    if (!ClearErrors(H, Errors)) return false;
    return Ok && Errors == 0;
}

Integer TComPort::TransmStr(const std::string& Port, const std::string& S) {
    HCOMM H = OpenHandle(Port);
    if (!H) return -1;
    if (S.empty()) return 0;
    // the whole string goes to the port's transmit queue in one write, which
    // returns at once; a string that could not be queued reports CE_TXFULL
    DWORD Errors = 0;
    ClearErrors(H, Errors);
    DWORD Written = 0;
    const bool Queued = WriteComm(H, S.data(), static_cast<DWORD>(S.size()), &Written) && Written == S.size();
    ClearErrors(H, Errors);
    if (!Queued) Errors |= CE_TXFULL;
    return static_cast<Integer>(Errors);
}

Integer TComPort::ReceiveStat(const std::string& Port) {
    HCOMM H = OpenHandle(Port);
    if (!H) return 0;
    DWORD Errors = 0;
    COMSTAT Stat;
    if (!ClearErrors(H, Errors, &Stat)) return 0;
    // Limited to the largest Integer, so that a huge count cannot turn negative in the cast.
    return static_cast<Integer>(std::min<DWORD>(Stat.cbInQue, 0x7FFFFFFF));
}

Boolean TComPort::ReceiveCh(const std::string& Port, Char& C) {
    HCOMM H = OpenHandle(Port);
    // Asking the queue first means the read below is only made when a byte is there, so it need
    // not wait. C keeps its value if no byte was read.
    if (!H || ReceiveStat(Port) < 1) return false;
    DWORD Errors = 0;
    ClearErrors(H, Errors);
    char B = 0;
    DWORD Read = 0;
    bool Ok = ReadComm(H, &B, 1, &Read);
    if (Read != 1) return false;
    C = B;
    return Ok;
}

Integer TComPort::ReceiveStr(const std::string& Port, Word MaxLen, std::string& S) {
    HCOMM H = OpenHandle(Port);
    if (!H) return 0;
    // A limit of 0 means the maximum of 255, which also caps larger limits and fits the buffer.
    // With MaxLen 100 and 30 bytes waiting, 30 are asked for; with 400 waiting and MaxLen 0, 255.
    int Len = (MaxLen == 0 || MaxLen > 255) ? 255 : MaxLen;
    int Waiting = ReceiveStat(Port);
    if (Waiting <= 0) return 0;
    Len = std::min(Len, Waiting);
    char Buffer[256];
    std::memset(Buffer, 0, sizeof Buffer);
    DWORD Errors = 0, Read = 0;
    ClearErrors(H, Errors);
    ReadComm(H, Buffer, static_cast<DWORD>(Len), &Read);
    ClearErrors(H, Errors);
    S.assign(Buffer, strnlen(Buffer, Read));
    return static_cast<Integer>(Read);
}

// Looks at the queue length, not at new arrivals, so a handler that leaves bytes unread is called
// again on the next tick.
void TComPort::TimerExpired(TObject*) {
    std::weak_ptr<bool> Alive = FAlive;
    for (int n = 1; n <= 4; ++n) {
        if (!OnComRx(n) || !FInUse[n] || !FEventEna[n]) continue;
        int Count = ReceiveStat(FPorts[n].Name.str());
        if (Count > 0) {
            TComRxEvent Handler = OnComRx(n);  // a handler may replace itself
            Handler(this, Count);
            if (Alive.expired()) return;  // the handler freed the component
        }
    }
}

// --- properties ---

Boolean TComPort::ComDialog(int N) const { return Valid(N) && FDialog[N]; }

void TComPort::SetComDialog(int N, Boolean Value) {
    // Assigning true opens the dialog; false does nothing. FDialog is true while it is open and
    // keeps a second one for the same port from starting.
    if (!Value || !Valid(N) || FPorts[N].Handle < 0 || FDialog[N]) return;
    COMMCONFIG Config;  // cleared, size field 52
    Config.dwSize = sizeof(COMMCONFIG);
    Config.dcb = FDCB[N];
    HWND Parent = nullptr;
    if (auto* W = dynamic_cast<TWinControl*>(Owner())) Parent = W->Handle();
    std::weak_ptr<bool> Alive = FAlive;
    FDialog[N] = true;
    CommConfigDialog(FPorts[N].Name.str(), Parent, &Config);
    // Messages are handled while the dialog is open, so the component may have been freed in the
    // meantime; its fields must not be touched then.
    if (Alive.expired()) return;
    FDialog[N] = false;
    FDCB[N] = Config.dcb;
}

Integer TComPort::BaudRate(int N) const { return Valid(N) ? static_cast<Integer>(FDCB[N].BaudRate) : 0; }

void TComPort::SetBaudRate(int N, Integer Value) {
    // A rate outside the range is ignored and the previous one stays.
    if (Valid(N) && Value >= 75 && Value <= 115000) FDCB[N].BaudRate = static_cast<DWORD>(Value);
}

Boolean TComPort::ComInUse(int N) const { return Valid(N) && FInUse[N]; }
// The assigned value is not used: the flag is derived from the handle again, so writing the
// property can neither open nor close a port.
void TComPort::SetComInUse(int N, Boolean) {
    if (Valid(N)) FInUse[N] = FPorts[N].Handle > 0;
}

Boolean TComPort::ComAvail(int N) const { return Valid(N) && FAvail[N]; }
void TComPort::SetComAvail(int N, Boolean) {
    if (Valid(N)) FAvail[N] = FPorts[N].Handle >= 0;
}

Boolean TComPort::XOnOff(int N) const {
    // Either direction is enough to report true, whereas the setter switches both together.
    return Valid(N) && (FDCB[N].Flags & (DCB_fOutX | DCB_fInX)) != 0;
}

void TComPort::SetXOnOff(int N, Boolean Value) {
    if (!Valid(N)) return;
    if (Value)
        FDCB[N].Flags |= DCB_fOutX | DCB_fInX;
    else
        FDCB[N].Flags &= ~(DCB_fOutX | DCB_fInX);
}

Boolean TComPort::EventEna(int N) const { return Valid(N) && FEventEna[N]; }
void TComPort::SetEventEna(int N, Boolean Value) {
    if (Valid(N)) FEventEna[N] = Value;
}

TComRxEvent& TComPort::OnComRx(int N) {
    switch (N) {
        case 1: return OnCom1Rx;
        case 2: return OnCom2Rx;
        case 3: return OnCom3Rx;
        // Any index other than 1 to 3 ends here, so callers check the range first where it
        // matters.
        default: return OnCom4Rx;
    }
}

void TComPort::SetBufferLen(Integer Value) {
    Value = std::clamp<Integer>(Value, 255, 16000);
    // An unchanged length returns before the limits are computed. Setting 1000 on a new component
    // therefore keeps 700 and 800, while 2000 gives 1600 and 1800.
    if (Value == FBufferLen) return;
    FBufferLen = Value;
    for (int n = 1; n <= 4; ++n) {
        // Overwrites limits stored earlier through SetDCB. At the longest buffer, 16000, the
        // values are 12800 and 14400, which fit a WORD.
        FDCB[n].XonLim = static_cast<WORD>(FBufferLen * 8 / 10);
        FDCB[n].XoffLim = static_cast<WORD>(FBufferLen * 9 / 10);
    }
}
