// Unit Comports: TComPort, the serial ports COM1 to COM4 for a program.
//
// The component finds which ports exist and are free, keeps the settings of
// each port (a device control block applied when the port is opened), opens
// and closes ports, drives the modem lines, sends and receives bytes and
// polls the open ports on the shared 55 ms tick of the timer service,
// reporting received bytes through one event per port. Everything runs on the
// GUI thread; reads and writes never wait for data.
//
// Ports are named "COM1" .. "COM4" in any letter case; the platform layer maps
// each name to a device (WindowsComm.h). An unknown name acts on entry 0,
// which holds no port. Results are the only error report: no messages, no
// exceptions.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes.h"
#include "Windows.h"

// One port entry. Handle -1000: not yet probed; 0: available and closed;
// above 0: open; any other negative value: not available.
struct PortsTY {
    Integer Handle = -1000;
    ShortString<7> Name;
};
using COMPortArrTy = PortsTY[5];

constexpr Integer ComNotProbed = -1000;
constexpr Integer ComNotAvailable = -5000;

// The port table after construction and ResetAllPorts.
extern const PortsTY DefaultPorts[5];
// The settings every port starts with: 9600 baud, 8 data bits, no parity, two
// stop bits, binary, no flow control, DTR and RTS off, XonLim 700, XoffLim
// 800, XON $11, XOFF $13, EOF $1A, event character $1B.
extern const DCB DefaultDCB;

// Received-data event: RxCount bytes wait in the port's receive queue.
using TComRxEvent = std::function<void(TObject* Sender, Integer RxCount)>;

class TComPort : public TComponent {
public:
    explicit TComPort(TComponent* AOwner);
    // Leaves open ports open, as the class has always done.
    ~TComPort() override;

    // 1 .. 4 for "COM1" .. "COM4" (any case), 0 for every other text.
    Integer GetPort(const std::string& Port) const;
    // Probes every port that is not open (opens and closes it again).
    void CheckPorts();
    // The port's handle is 0 or above (available or open).
    Boolean ComPortOk(const std::string& Port) const;
    Boolean OpenComPort(const std::string& Port);
    void CloseComPort(const std::string& Port);
    void ResetAllPorts();
    void FlushComRx(const std::string& Port);
    void FlushComTx(const std::string& Port);
    Boolean ComSetDTR(const std::string& Port, Boolean On);
    Boolean ComSetRTS(const std::string& Port, Boolean On);
    Boolean ComGetCTS(const std::string& Port);
    Boolean ComGetDSR(const std::string& Port);
    void GetDCB(const std::string& Port, DCB& Dcb) const;
    void SetDCB(const std::string& Port, const DCB& Dcb);
    Integer ComStatus(const std::string& Port, COMSTAT& Stat);
    Boolean TransmChr(const std::string& Port, Char C);
    // Queues S (any bytes, zeros too, any length) for sending and returns at
    // once; the port sends it in the background. The error flags (0 when
    // none, CE_TXFULL when S could not be queued and nothing of it is sent);
    // -1 for a port that is not open.
    Integer TransmStr(const std::string& Port, const std::string& S);
    Integer ReceiveStat(const std::string& Port);
    Boolean ReceiveCh(const std::string& Port, Char& C);
    Integer ReceiveStr(const std::string& Port, Word MaxLen, std::string& S);
    // The polling handler of the timer service.
    void TimerExpired(TObject* Sender);

    // --- published properties (index 1 .. 4) ---
    Boolean ComDialog(int N) const;
    void SetComDialog(int N, Boolean Value);
    Integer BaudRate(int N) const;
    void SetBaudRate(int N, Integer Value);
    Boolean ComInUse(int N) const;
    void SetComInUse(int N, Boolean Value);
    Boolean ComAvail(int N) const;
    void SetComAvail(int N, Boolean Value);
    Boolean XOnOff(int N) const;
    void SetXOnOff(int N, Boolean Value);
    Boolean EventEna(int N) const;
    void SetEventEna(int N, Boolean Value);
    TComRxEvent& OnComRx(int N);

#define VANDOR_COMPORT_PROPS(n)                                                           \
    Boolean Com##n##Dialog() const { return ComDialog(n); }                               \
    void SetCom##n##Dialog(Boolean V) { SetComDialog(n, V); }                             \
    Integer BaudRate##n() const { return BaudRate(n); }                                   \
    void SetBaudRate##n(Integer V) { SetBaudRate(n, V); }                                 \
    Boolean COM##n##InUse() const { return ComInUse(n); }                                 \
    void SetCOM##n##InUse(Boolean V) { SetComInUse(n, V); }                               \
    Boolean COM##n##Avail() const { return ComAvail(n); }                                 \
    void SetCOM##n##Avail(Boolean V) { SetComAvail(n, V); }                               \
    Boolean XOnOff##n() const { return XOnOff(n); }                                       \
    void SetXOnOff##n(Boolean V) { SetXOnOff(n, V); }                                     \
    Boolean Event##n##Ena() const { return EventEna(n); }                                 \
    void SetEvent##n##Ena(Boolean V) { SetEventEna(n, V); }
    VANDOR_COMPORT_PROPS(1)
    VANDOR_COMPORT_PROPS(2)
    VANDOR_COMPORT_PROPS(3)
    VANDOR_COMPORT_PROPS(4)
#undef VANDOR_COMPORT_PROPS

    Integer BufferLen() const { return FBufferLen; }
    // Clamped to 255 .. 16000; a change sets XonLim (8/10) and XoffLim (9/10)
    // of every port's settings.
    void SetBufferLen(Integer Value);

    TComRxEvent OnCom1Rx, OnCom2Rx, OnCom3Rx, OnCom4Rx;

    // For tests and diagnostics.
    Integer TimerId() const { return FTimerId; }
    const PortsTY& Ports(int N) const { return FPorts[(N >= 0 && N <= 4) ? N : 0]; }

private:
    void UpdateFlags();
    // The open port's handle for a name (0 when the port is not open).
    HCOMM OpenHandle(const std::string& Port) const;
    // ClearCommError, tried a few times; false when the device keeps failing.
    bool ClearErrors(HCOMM H, DWORD& Errors, COMSTAT* Stat = nullptr);
    DCB& PortDCB(int N) { return FDCB[(N >= 1 && N <= 4) ? N : 0]; }

    Integer FTimerId = -1;
    Boolean FEventEna[5] = {false, true, true, true, true};
    Integer FBufferLen = 1000;
    Boolean FAvail[5] = {};
    Boolean FInUse[5] = {};
    Boolean FDialog[5] = {};
    COMPortArrTy FPorts;
    DCB FDCB[5];  // 1 .. 4 used; 0 takes writes to unknown names
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
