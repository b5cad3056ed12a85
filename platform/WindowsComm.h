// WindowsComm: the Windows serial-communication calls on Linux terminals.
// Included by Windows.h.
//
// A port is named "COM1" .. "COM9" (letter case ignored) or by an absolute
// device path. COMn stands for the device set by SetCommDevice(n, Path), else
// for the path in the environment setting VANDOR_COMn, else for /dev/ttyS<n-1>.
// Opening is exclusive, as on Windows: the device is locked (flock) and put in
// exclusive mode (TIOCEXCL), so a second open, of this or another program,
// fails with ERROR_ACCESS_DENIED. Only terminals are opened (a setting naming
// a plain file or a folder is refused with ERROR_FILE_NOT_FOUND).
//
// Handles are positive numbers, never reused within a process; failures give
// INVALID_COMM_HANDLE (-1) and set GetLastError (WindowsSystem.h).
//
// Nothing waits for the line: reads take what has arrived; writes go to the
// port's transmit queue (up to 4 MiB), which a writer thread of the port
// drains as fast as the device takes the bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Messages.h"

// A serial-port handle (above 0 when valid).
using HCOMM = int32_t;
constexpr HCOMM INVALID_COMM_HANDLE = -1;

// ---------------------------------------------------------------------------
// Device control block, 28 bytes in the Windows layout
// ---------------------------------------------------------------------------
#pragma pack(push, 1)
struct DCB {
    DWORD DCBlength = 28;
    DWORD BaudRate = 0;
    DWORD Flags = 0;  // the bit fields below (fBinary ...)
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 8;
    BYTE Parity = 0;
    BYTE StopBits = 0;
    char XonChar = 0;
    char XoffChar = 0;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;
};
#pragma pack(pop)
static_assert(sizeof(DCB) == 28, "the DCB keeps the Windows layout");

// Bits of DCB::Flags.
constexpr DWORD DCB_fBinary = 0x0001, DCB_fParity = 0x0002, DCB_fOutxCtsFlow = 0x0004,
                DCB_fOutxDsrFlow = 0x0008, DCB_fDtrControlMask = 0x0030,
                DCB_fDsrSensitivity = 0x0040, DCB_fTXContinueOnXoff = 0x0080,
                DCB_fOutX = 0x0100, DCB_fInX = 0x0200, DCB_fErrorChar = 0x0400,
                DCB_fNull = 0x0800, DCB_fRtsControlMask = 0x3000, DCB_fAbortOnError = 0x4000;
constexpr int DCB_DtrControlShift = 4, DCB_RtsControlShift = 12;
constexpr DWORD DTR_CONTROL_DISABLE = 0, DTR_CONTROL_ENABLE = 1, DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_DISABLE = 0, RTS_CONTROL_ENABLE = 1, RTS_CONTROL_HANDSHAKE = 2,
                RTS_CONTROL_TOGGLE = 3;
constexpr BYTE NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4;
constexpr BYTE ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;

// Queue state of a port.
struct COMSTAT {
    DWORD Flags = 0;  // fCtsHold, fDsrHold ... (always 0 here)
    DWORD cbInQue = 0;
    DWORD cbOutQue = 0;
};

// Communication configuration record, 52 bytes in the Windows layout.
#pragma pack(push, 1)
struct COMMCONFIG {
    DWORD dwSize = 52;
    WORD wVersion = 0;
    WORD wReserved = 0;
    DCB dcb;
    DWORD dwProviderSubType = 0;
    DWORD dwProviderOffset = 0;
    DWORD dwProviderSize = 0;
    WORD wcProviderData[2] = {0, 0};
};
#pragma pack(pop)
static_assert(sizeof(COMMCONFIG) == 52, "the record keeps the Windows layout");

// PurgeComm
constexpr DWORD PURGE_TXABORT = 0x0001, PURGE_RXABORT = 0x0002, PURGE_TXCLEAR = 0x0004,
                PURGE_RXCLEAR = 0x0008;
// EscapeCommFunction
constexpr DWORD SETXOFF = 1, SETXON = 2, SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6,
                SETBREAK = 8, CLRBREAK = 9;
// GetCommModemStatus
constexpr DWORD MS_CTS_ON = 0x0010, MS_DSR_ON = 0x0020, MS_RING_ON = 0x0040, MS_RLSD_ON = 0x0080;
// SetCommMask
constexpr DWORD EV_RXCHAR = 0x0001, EV_RXFLAG = 0x0002, EV_TXEMPTY = 0x0004, EV_CTS = 0x0008,
                EV_DSR = 0x0010, EV_RLSD = 0x0020, EV_BREAK = 0x0040, EV_ERR = 0x0080,
                EV_RING = 0x0100;
// ClearCommError
constexpr DWORD CE_RXOVER = 0x0001, CE_OVERRUN = 0x0002, CE_RXPARITY = 0x0004, CE_FRAME = 0x0008,
                CE_BREAK = 0x0010, CE_TXFULL = 0x0100;

// ---------------------------------------------------------------------------
// Port names
// ---------------------------------------------------------------------------
// The device COMn stands for (n 1..9); an empty Path returns to the setting.
void SetCommDevice(int Number, const std::string& Path);
// The device path a port name opens ("" for a name that is no port).
std::string CommDevicePath(const std::string& Name);

// ---------------------------------------------------------------------------
// The calls
// ---------------------------------------------------------------------------
// CreateFile(Name, GENERIC_READ or GENERIC_WRITE, 0, nil, OPEN_EXISTING, 0, 0)
// for a serial port: opens it exclusively in raw mode with DTR and RTS off.
// Errors: ERROR_FILE_NOT_FOUND (no such device, no port name, no terminal),
// ERROR_ACCESS_DENIED (in use or no permission).
HCOMM OpenComm(const std::string& Name);
BOOL CloseComm(HCOMM Handle);
// Applies the settings: baud rate (any rate the driver takes), ByteSize 5..8,
// parity, stop bits, XON/XOFF with its characters, CTS/RTS flow control, and
// the DTR and RTS lines of fDtrControl/fRtsControl. XonLim, XoffLim, EvtChar,
// EofChar and ErrorChar are kept only. FALSE (ERROR_INVALID_PARAMETER) for
// values the port cannot take; the port keeps its old settings then.
BOOL SetCommState(HCOMM Handle, const DCB& Dcb);
// The settings last applied (a fresh port: the device's own, DCBlength 28).
BOOL GetCommState(HCOMM Handle, DCB& Dcb);
// Queue sizes are kept only (the driver's queues have their own size).
BOOL SetupComm(HCOMM Handle, DWORD InQueue, DWORD OutQueue);
// The event mask is kept only (no waiting for events here).
BOOL SetCommMask(HCOMM Handle, DWORD Mask);
BOOL GetCommMask(HCOMM Handle, DWORD& Mask);
BOOL PurgeComm(HCOMM Handle, DWORD Flags);
// Error flags (always 0 here) and the queue fill; FALSE when the device is gone.
BOOL ClearCommError(HCOMM Handle, DWORD* Errors, COMSTAT* Stat);
// Modem lines; FALSE where the device has none (a pseudo terminal).
BOOL EscapeCommFunction(HCOMM Handle, DWORD Function);
BOOL GetCommModemStatus(HCOMM Handle, DWORD* ModemStat);
// WriteFile: queues all Count bytes for sending and returns at once (Written =
// Count), or queues nothing and fails: ERROR_NOT_ENOUGH_MEMORY when the
// transmit queue has no room for them, ERROR_WRITE_FAULT after the device
// failed. CloseComm with bytes still queued returns at once too; the port
// stays locked until they are out (or the device took nothing for 2 s).
// ClearCommError counts the queued bytes in cbOutQue; PurgeComm with a
// transmit flag discards them.
BOOL WriteComm(HCOMM Handle, const void* Buffer, DWORD Count, DWORD* Written);
// ReadFile with zero time-outs: takes up to Count bytes that have arrived.
BOOL ReadComm(HCOMM Handle, void* Buffer, DWORD Count, DWORD* Read);

// CommConfigDialog: the port's configuration dialog (baud rate, data bits,
// parity, stop bits, flow control) over Config.dcb, modal to Parent. TRUE when
// the user pressed OK (Config then holds the choice). A hook, when set,
// answers in place of the dialog (tests); under the test seams without a hook
// the dialog is not shown and FALSE returned.
BOOL CommConfigDialog(const std::string& Name, HWND Parent, COMMCONFIG* Config);
using TCommDialogHook = std::function<BOOL(const std::string& Name, COMMCONFIG& Config)>;
void SetCommConfigDialogHook(TCommDialogHook Hook);
