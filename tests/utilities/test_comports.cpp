// TComPort and the serial calls of the platform layer, end to end over
// pseudo terminals: the test holds the master side, the component opens the
// slave as COMn. Every test maps all four names itself, so the machine's own
// /dev/ttyS* never take part.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <QTimer>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Comports.h"
#include "TestPty.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {


// Waits until the slave has Count bytes queued (the pty moves them at once,
// but not necessarily before write returns to us).
void WaitQueued(TComPort& C, const std::string& Port, int Count) {
    QElapsedTimer T;
    T.start();
    while (C.ReceiveStat(Port) < Count && T.elapsed() < 2000) usleep(1000);
}

class ComPorts : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        Scratch = TestSupport::ScratchDir("comports");
        SetCommDevice(1, P1.Slave);
        SetCommDevice(2, P2.Slave);
        SetCommDevice(3, Scratch + "/no-such-tty");
        SetCommDevice(4, Scratch + "/no-such-tty4");
    }
    void TearDown() override {
        for (int n = 1; n <= 4; ++n) SetCommDevice(n, "");
        VandorFinalization();
        VandorInitialization();
    }
    Pty P1, P2;
    std::string Scratch;
};

// --- the platform calls ---------------------------------------------------

TEST_F(ComPorts, OpenCommReportsMissingBusyAndNonTerminalDevices) {
    SetLastError(0);
    EXPECT_EQ(OpenComm("COM3"), INVALID_COMM_HANDLE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SysErrorMessage(GetLastError()), "The system cannot find the file specified");

    HCOMM H = OpenComm("com1");
    ASSERT_GT(H, 0);
    EXPECT_EQ(OpenComm("COM1"), INVALID_COMM_HANDLE);  // exclusive, also within the process
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SysErrorMessage(GetLastError()), "Access is denied");
    EXPECT_TRUE(CloseComm(H));
    HCOMM Again = OpenComm("COM1");
    EXPECT_GT(Again, H);  // free again; handles are never reused
    CloseComm(Again);
    EXPECT_FALSE(CloseComm(Again));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // a setting that names a plain file or a folder opens nothing
    std::string File = Scratch + "/plain";
    std::ofstream(File) << "data";
    for (const std::string& Path : {File, Scratch}) {
        SetCommDevice(3, Path);
        EXPECT_EQ(OpenComm("COM3"), INVALID_COMM_HANDLE) << Path;
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
    std::ifstream In(File);
    std::string Content;
    In >> Content;
    EXPECT_EQ(Content, "data");
}

TEST_F(ComPorts, PortNamesMapToDevices) {
    EXPECT_EQ(CommDevicePath("cOm1"), P1.Slave);
    EXPECT_EQ(CommDevicePath("COM0"), "");
    EXPECT_EQ(CommDevicePath("COM10"), "");
    EXPECT_EQ(CommDevicePath("LPT1"), "");
    EXPECT_EQ(CommDevicePath("/dev/ttyUSB7"), "/dev/ttyUSB7");
    SetCommDevice(4, "");
    setenv("VANDOR_COM4", "relative/path", 1);  // only absolute paths are taken
    EXPECT_EQ(CommDevicePath("COM4"), "/dev/ttyS3");
    setenv("VANDOR_COM4", "/dev/ttyUSB0", 1);
    EXPECT_EQ(CommDevicePath("COM4"), "/dev/ttyUSB0");
    unsetenv("VANDOR_COM4");
}

// --- probing, opening, closing -------------------------------------------

TEST_F(ComPorts, ProbingMarksFreePortsAvailableAndBusyOrMissingOnesNot) {
    TComPort Other(nullptr);
    ASSERT_TRUE(Other.OpenComPort("COM2"));  // COM2 is used by someone else

    TComPort C(nullptr);
    EXPECT_TRUE(C.COM1Avail());
    EXPECT_FALSE(C.COM2Avail());
    EXPECT_FALSE(C.COM3Avail());
    EXPECT_FALSE(C.COM4Avail());
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(C.ComInUse(n)) << n;
    EXPECT_EQ(C.Ports(1).Handle, 0);
    EXPECT_EQ(C.Ports(2).Handle, ComNotAvailable);
    EXPECT_EQ(C.Ports(2).Name.str(), "Com2");
    EXPECT_EQ(C.Ports(0).Handle, ComNotProbed);  // entry 0 holds no port
    EXPECT_FALSE(C.OpenComPort("COM2"));
    EXPECT_FALSE(C.OpenComPort("COM3"));

    // once the other program lets go, a new probe finds the port
    Other.CloseComPort("COM2");
    C.CheckPorts();
    EXPECT_TRUE(C.COM2Avail());
}

TEST_F(ComPorts, OpenIgnoresCaseRefusesASecondOpenAndCloseMakesThePortAvailable) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("com1"));
    EXPECT_TRUE(C.COM1InUse());
    EXPECT_TRUE(C.COM1Avail());
    Integer H = C.Ports(1).Handle;
    EXPECT_GT(H, 0);
    EXPECT_FALSE(C.OpenComPort("COM1"));
    EXPECT_EQ(C.Ports(1).Handle, H);
    // probing leaves the open port alone
    C.CheckPorts();
    EXPECT_EQ(C.Ports(1).Handle, H);
    C.CloseComPort("Com1");
    EXPECT_EQ(C.Ports(1).Handle, 0);
    EXPECT_FALSE(C.COM1InUse());
    EXPECT_TRUE(C.COM1Avail());
    EXPECT_TRUE(C.OpenComPort("COM1"));
}

TEST_F(ComPorts, FailedOpenMarksThePortNotAvailableUntilTheNextProbe) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.COM1Avail());
    TComPort Thief(nullptr);  // takes the port between probe and open
    ASSERT_TRUE(Thief.OpenComPort("COM1"));
    EXPECT_FALSE(C.OpenComPort("COM1"));
    EXPECT_EQ(C.Ports(1).Handle, -1);
    EXPECT_FALSE(C.COM1Avail());
    EXPECT_FALSE(C.OpenComPort("COM1"));
    Thief.CloseComPort("COM1");
    C.CheckPorts();
    EXPECT_TRUE(C.OpenComPort("COM1"));
}

TEST_F(ComPorts, OperationsOnPortsThatAreNotOpenReportTheirFailureValues) {
    TComPort C(nullptr);
    for (const char* Port : {"COM1", "COM3", "LPT1", ""}) {
        SCOPED_TRACE(Port);
        COMSTAT St;
        Char Ch = 'x';
        std::string S = "keep";
        EXPECT_FALSE(C.ComSetDTR(Port, true));
        EXPECT_FALSE(C.ComSetRTS(Port, true));
        EXPECT_FALSE(C.ComGetCTS(Port));
        EXPECT_FALSE(C.ComGetDSR(Port));
        EXPECT_EQ(C.ComStatus(Port, St), -1);
        EXPECT_FALSE(C.TransmChr(Port, 'A'));
        EXPECT_EQ(C.TransmStr(Port, "AB"), -1);
        EXPECT_EQ(C.ReceiveStat(Port), 0);
        EXPECT_FALSE(C.ReceiveCh(Port, Ch));
        EXPECT_EQ(Ch, 'x');
        EXPECT_EQ(C.ReceiveStr(Port, 10, S), 0);
        EXPECT_EQ(S, "keep");
        C.FlushComRx(Port);
        C.FlushComTx(Port);
        C.CloseComPort(Port);
    }
    EXPECT_EQ(C.GetPort("com4"), 4);
    EXPECT_EQ(C.GetPort("COM5"), 0);
    EXPECT_FALSE(C.ComPortOk("LPT1"));
    EXPECT_TRUE(C.ComPortOk("com1"));
}

// --- data ------------------------------------------------------------------

TEST_F(ComPorts, BytesTravelBothWaysIncludingZeroAndFF) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    const std::string Out("PING\x00\xff\r\n", 8);
    EXPECT_EQ(C.TransmStr("COM1", Out), 0);
    EXPECT_TRUE(C.TransmChr("COM1", '\xff'));
    EXPECT_TRUE(C.TransmChr("COM1", '\0'));
    EXPECT_EQ(P1.Take(10), Out + std::string("\xff\x00", 2));
    EXPECT_EQ(C.TransmStr("COM1", ""), 0);

    const std::string In("\x00\xff" "AB", 4);
    P1.Send(In);
    WaitQueued(C, "COM1", 4);
    EXPECT_EQ(C.ReceiveStat("COM1"), 4);
    std::string Got;
    Char Ch = 0;
    while (C.ReceiveCh("COM1", Ch)) Got += Ch;
    EXPECT_EQ(Got, In);
    EXPECT_EQ(C.ReceiveStat("COM1"), 0);
    EXPECT_FALSE(C.ReceiveCh("COM1", Ch));
}

TEST_F(ComPorts, LongStringsAreSentWhole) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    std::string Long;
    for (int i = 0; i < 600; ++i) Long += char(i & 0xff);
    EXPECT_EQ(C.TransmStr("COM1", Long), 0);
    EXPECT_EQ(P1.Take(600), Long);
}

// The far end of a pty pair that reads slowly, as a real line would take the
// bytes: 4 kB every 40 ms, on a thread of its own.
struct SlowReader {
    explicit SlowReader(int Fd, size_t Want) : Thread([this, Fd, Want] {
        QElapsedTimer T;
        T.start();
        while (Got.size() < Want && T.elapsed() < 15000 && !Quit) {
            pollfd P {Fd, POLLIN, 0};
            if (poll(&P, 1, 20) <= 0) continue;
            char B[4096];
            ssize_t N = read(Fd, B, sizeof B);
            if (N > 0) {
                std::lock_guard<std::mutex> L(Lock);
                Got.append(B, size_t(N));
            }
            usleep(40000);
        }
        Done = true;
    }) {}
    ~SlowReader() {
        Quit = true;
        Thread.join();
    }
    std::string Take() {
        std::lock_guard<std::mutex> L(Lock);
        return Got;
    }
    std::mutex Lock;
    std::string Got;
    std::atomic<bool> Quit {false}, Done {false};
    std::thread Thread;
};

std::string Pattern(size_t Size) {
    std::string S(Size, '\0');
    for (size_t i = 0; i < Size; ++i) S[i] = char((i * 7 + i / 256) & 0xff);
    return S;
}

// 64 kB to a slow far end: the call returns at once, a 10 ms timer keeps
// ticking while the port sends in the background, and every byte arrives in
// order (closing the port with bytes still queued loses none of them).
TEST_F(ComPorts, ALargeSendNeitherStallsTheProgramNorLosesBytes) {
    const std::string Data = Pattern(64 * 1024);
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    SlowReader Far(P1.Master, Data.size() + 3);
    QElapsedTimer Clock;
    Clock.start();
    qint64 Last = 0, Gap = 0;
    int Ticks = 0;
    QTimer Tick;
    QObject::connect(&Tick, &QTimer::timeout, [&] {
        const qint64 Now = Clock.elapsed();
        Gap = std::max(Gap, Now - Last);
        Last = Now;
        ++Ticks;
    });
    Tick.start(10);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Last = Clock.elapsed();
    const qint64 Before = Clock.elapsed();
    EXPECT_EQ(C.TransmStr("COM1", Data), 0);
    EXPECT_LT(Clock.elapsed() - Before, 100) << "the send only queues the bytes";
    COMSTAT St;
    EXPECT_EQ(C.ComStatus("COM1", St), 0);
    EXPECT_GT(St.cbOutQue, 0u) << "a slow far end leaves bytes queued";
    EXPECT_EQ(C.TransmStr("COM1", "END"), 0) << "a second send queues behind the first";
    while (Far.Take().size() < Data.size() + 3 && Clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Tick.stop();
    EXPECT_EQ(Far.Take(), Data + "END");
    EXPECT_GT(Clock.elapsed(), 300) << "the far end took its time";
    EXPECT_LT(Gap, 100) << "the timer stalled";
    EXPECT_GT(Ticks, 20);

    // closing with bytes queued: the call returns at once, the bytes still go out
    Far.Quit = true;
    SlowReader Far2(P1.Master, Data.size());
    ASSERT_EQ(C.TransmStr("COM1", Data), 0);
    const qint64 Closing = Clock.elapsed();
    C.CloseComPort("COM1");
    EXPECT_LT(Clock.elapsed() - Closing, 100);
    while (Far2.Take().size() < Data.size() && Clock.elapsed() < 30000) usleep(10000);
    EXPECT_EQ(Far2.Take(), Data);
    // once they are out the port is free again
    HCOMM H = INVALID_COMM_HANDLE;
    for (int i = 0; i < 200 && H == INVALID_COMM_HANDLE; ++i, usleep(10000)) H = OpenComm("COM1");
    EXPECT_NE(H, INVALID_COMM_HANDLE);
    if (H != INVALID_COMM_HANDLE) CloseComm(H);
}

// A send the transmit queue cannot take is reported and nothing of it is sent;
// flushing the transmit side discards what is queued.
TEST_F(ComPorts, ASendThatCannotBeQueuedReportsFailure) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    const std::string Huge(5 << 20, 'x');
    EXPECT_EQ(C.TransmStr("COM1", Huge), Integer(CE_TXFULL));
    EXPECT_EQ(P1.Take(1), "") << "nothing of a refused send goes out";
    EXPECT_EQ(C.TransmStr("COM1", "ok"), 0);
    EXPECT_EQ(P1.Take(2), "ok");
    // fill the queue while nobody reads, then discard it
    ASSERT_EQ(C.TransmStr("COM1", Pattern(1 << 20)), 0);
    COMSTAT St;
    C.ComStatus("COM1", St);
    EXPECT_GT(St.cbOutQue, 0u);
    C.FlushComTx("COM1");
    C.ComStatus("COM1", St);
    EXPECT_EQ(St.cbOutQue, 0u);
    // a far end that is gone: the send fails instead of claiming success
    close(P1.Master);
    P1.Master = -1;
    usleep(20000);
    EXPECT_NE(C.TransmStr("COM1", "lost"), 0);
}

TEST_F(ComPorts, ReceiveStrTakesAtMost255AndEndsTheTextAtAZeroByte) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    P1.Send(std::string(300, 'x'));
    WaitQueued(C, "COM1", 300);
    std::string S;
    EXPECT_EQ(C.ReceiveStr("COM1", 0, S), 255);
    EXPECT_EQ(S, std::string(255, 'x'));
    EXPECT_EQ(C.ReceiveStr("COM1", 300, S), 45);  // above 255 means 255; 45 wait
    EXPECT_EQ(S, std::string(45, 'x'));

    P1.Send(std::string("0123456789", 10));
    WaitQueued(C, "COM1", 10);
    EXPECT_EQ(C.ReceiveStr("COM1", 0, S), 10);
    EXPECT_EQ(S, "0123456789");

    P1.Send(std::string("ab\0cd", 5));
    WaitQueued(C, "COM1", 5);
    EXPECT_EQ(C.ReceiveStr("COM1", 3, S), 3);  // MaxLen smaller than the queue
    EXPECT_EQ(S, "ab");
    EXPECT_EQ(C.ReceiveStr("COM1", 10, S), 2);
    EXPECT_EQ(S, "cd");
    S = "unchanged";
    EXPECT_EQ(C.ReceiveStr("COM1", 10, S), 0);
    EXPECT_EQ(S, "unchanged");
}

TEST_F(ComPorts, FlushDiscardsTheReceiveQueue) {
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    P1.Send("stale");
    WaitQueued(C, "COM1", 5);
    C.FlushComRx("COM1");
    EXPECT_EQ(C.ReceiveStat("COM1"), 0);
    COMSTAT St;
    EXPECT_EQ(C.ComStatus("COM1", St), 0);
    EXPECT_EQ(St.cbInQue, 0u);
    P1.Send("new");
    WaitQueued(C, "COM1", 3);
    EXPECT_EQ(C.ComStatus("COM1", St), 0);
    EXPECT_EQ(St.cbInQue, 3u);
}

// --- settings --------------------------------------------------------------

TEST_F(ComPorts, DefaultSettingsReachTheDeviceWhenThePortOpens) {
    TComPort C(nullptr);
    DCB D;
    C.GetDCB("COM1", D);
    EXPECT_EQ(D.DCBlength, 28u);
    EXPECT_EQ(D.BaudRate, 9600u);
    EXPECT_EQ(D.Flags, DCB_fBinary);
    EXPECT_EQ(D.XonLim, 700);
    EXPECT_EQ(D.XoffLim, 800);
    EXPECT_EQ(D.StopBits, TWOSTOPBITS);
    EXPECT_EQ(D.EofChar, 0x1A);
    EXPECT_EQ(D.EvtChar, 0x1B);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    termios T = P1.Settings();
    EXPECT_EQ(cfgetospeed(&T), B9600);
    EXPECT_EQ(T.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_TRUE(T.c_cflag & CSTOPB);
    EXPECT_FALSE(T.c_cflag & PARENB);
    EXPECT_FALSE(T.c_iflag & (IXON | IXOFF));
    EXPECT_FALSE(T.c_lflag & (ICANON | ECHO));  // raw: bytes pass untouched
    EXPECT_FALSE(T.c_oflag & OPOST);
}

TEST_F(ComPorts, BaudRatesAndHandshakeAreStoredAndAppliedOnTheNextOpen) {
    TComPort C(nullptr);
    struct Case { Integer Set, Expect; };
    for (Case K : {Case {115200, 9600}, Case {74, 9600}, Case {75, 75}, Case {115000, 115000},
                   Case {-1, 115000}, Case {19200, 19200}}) {
        C.SetBaudRate1(K.Set);
        EXPECT_EQ(C.BaudRate1(), K.Expect) << K.Set;
    }
    EXPECT_EQ(C.BaudRate2(), 9600);  // each port keeps its own
    C.SetXOnOff1(true);
    EXPECT_TRUE(C.XOnOff1());
    EXPECT_FALSE(C.XOnOff2());
    ASSERT_TRUE(C.OpenComPort("COM1"));
    termios T = P1.Settings();
    EXPECT_EQ(cfgetospeed(&T), B19200);
    EXPECT_EQ(T.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(T.c_cc[VSTART], 0x11);
    EXPECT_EQ(T.c_cc[VSTOP], 0x13);
    // a setting written while open waits for the next open
    C.SetBaudRate1(4800);
    C.SetXOnOff1(false);
    EXPECT_EQ(cfgetospeed(&T), B19200);
    C.CloseComPort("COM1");
    ASSERT_TRUE(C.OpenComPort("COM1"));
    T = P1.Settings();
    EXPECT_EQ(cfgetospeed(&T), B4800);
    EXPECT_FALSE(T.c_iflag & (IXON | IXOFF));
    C.CloseComPort("COM1");
    // a rate without a standard code is set exactly
    C.SetBaudRate1(115000);
    EXPECT_TRUE(C.OpenComPort("COM1"));
    DCB D;
    C.GetDCB("COM1", D);
    EXPECT_EQ(D.BaudRate, 115000u);
}

TEST_F(ComPorts, SettingsThePortCannotTakeLeaveItClosed) {
    TComPort C(nullptr);
    DCB D;
    C.GetDCB("COM1", D);
    D.ByteSize = 9;
    C.SetDCB("COM1", D);
    EXPECT_FALSE(C.OpenComPort("COM1"));
    EXPECT_FALSE(C.COM1InUse());
    EXPECT_TRUE(C.COM1Avail());
    D.ByteSize = 7;
    D.Parity = EVENPARITY;
    D.StopBits = ONESTOPBIT;
    C.SetDCB("COM1", D);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    // a pseudo terminal always keeps 8 bits without parity; the stop bits it takes
    termios T = P1.Settings();
    EXPECT_FALSE(T.c_cflag & CSTOPB);
    DCB Applied;
    ASSERT_TRUE(GetCommState(C.Ports(1).Handle, Applied));
    EXPECT_EQ(Applied.ByteSize, 7);
    EXPECT_EQ(Applied.Parity, EVENPARITY);
    DCB Unknown;
    Unknown.BaudRate = 1234;
    C.GetDCB("COM9", Unknown);  // an unknown name leaves the record alone
    EXPECT_EQ(Unknown.BaudRate, 1234u);
}

TEST_F(ComPorts, BufferLenIsClampedAndSetsTheFlowLimitsOfEveryPort) {
    TComPort C(nullptr);
    struct Case { Integer Set, Stored; WORD On, Off; };
    for (Case K : {Case {100, 255, 204, 229}, Case {20000, 16000, 12800, 14400},
                   Case {1000, 1000, 800, 900}}) {
        C.SetBufferLen(K.Set);
        EXPECT_EQ(C.BufferLen(), K.Stored);
        for (const char* Port : {"COM1", "COM2", "COM3", "COM4"}) {
            DCB D;
            C.GetDCB(Port, D);
            EXPECT_EQ(D.XonLim, K.On) << Port << " " << K.Set;
            EXPECT_EQ(D.XoffLim, K.Off) << Port << " " << K.Set;
        }
    }
    // ResetAllPorts: ports closed and probed, settings back to the defaults,
    // BufferLen keeps its value
    C.SetBufferLen(2000);
    C.SetBaudRate1(300);
    C.SetXOnOff2(true);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    C.ResetAllPorts();
    EXPECT_EQ(C.BufferLen(), 2000);
    EXPECT_EQ(C.Ports(1).Handle, 0);
    EXPECT_FALSE(C.COM1InUse());
    EXPECT_TRUE(C.COM1Avail());
    DCB D;
    C.GetDCB("COM1", D);
    EXPECT_EQ(D.BaudRate, 9600u);
    EXPECT_EQ(D.XonLim, 700);
    EXPECT_FALSE(C.XOnOff2());
    EXPECT_TRUE(C.OpenComPort("COM1"));  // really closed
}

TEST_F(ComPorts, FlagWritesRecomputeFromTheHandles) {
    TComPort C(nullptr);
    C.SetCOM1Avail(false);
    C.SetCOM3Avail(true);
    C.SetCOM1InUse(true);
    EXPECT_TRUE(C.COM1Avail());
    EXPECT_FALSE(C.COM3Avail());
    EXPECT_FALSE(C.COM1InUse());
}

TEST_F(ComPorts, ModemLinesOfADeviceWithoutThemReportFailure) {
    // a pseudo terminal has no modem lines: the calls fail honestly
    TComPort C(nullptr);
    ASSERT_TRUE(C.OpenComPort("COM1"));
    EXPECT_FALSE(C.ComGetCTS("COM1"));
    EXPECT_FALSE(C.ComGetDSR("COM1"));
    DWORD S = 0;
    EXPECT_EQ(GetCommModemStatus(C.Ports(1).Handle, &S), FALSE);
}

// --- configuration dialog ----------------------------------------------------

TEST_F(ComPorts, ConfigurationDialogEditsTheStoredSettingsOfAnAvailablePort) {
    TComPort C(nullptr);
    std::vector<std::string> Shown;
    SetCommConfigDialogHook([&](const std::string& Name, COMMCONFIG& Config) {
        Shown.push_back(Name);
        EXPECT_EQ(Config.dwSize, 52u);
        EXPECT_EQ(Config.dcb.BaudRate, 9600u);
        EXPECT_TRUE(C.Com1Dialog());  // set while the dialog is up
        Config.dcb.BaudRate = 2400;
        return TRUE;
    });
    C.SetCom1Dialog(true);
    C.SetCom1Dialog(false);  // False does nothing
    C.SetCom3Dialog(true);   // not available: no dialog
    SetCommConfigDialogHook(nullptr);
    ASSERT_EQ(Shown, std::vector<std::string> {"COM1"});
    EXPECT_FALSE(C.Com1Dialog());
    EXPECT_EQ(C.BaudRate1(), 2400);
    // under the test seams without a hook nothing is shown and nothing changes
    C.SetCom1Dialog(true);
    EXPECT_EQ(C.BaudRate1(), 2400);
}

// --- polling -----------------------------------------------------------------

TEST_F(ComPorts, PollingReportsWaitingBytesOnEveryTickUntilTheyAreRead) {
    TComPort C(nullptr);
    std::vector<std::pair<TObject*, int>> Events;
    C.OnCom1Rx = [&](TObject* Sender, Integer Count) { Events.push_back({Sender, Count}); };
    ASSERT_TRUE(C.OpenComPort("COM1"));
    VandorTick();
    EXPECT_TRUE(Events.empty());  // nothing waiting, no event
    P1.Send("abc");
    WaitQueued(C, "COM1", 3);
    VandorTick();
    VandorTick();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].first, &C);
    EXPECT_EQ(Events[0].second, 3);
    std::string S;
    C.ReceiveStr("COM1", 0, S);
    VandorTick();
    EXPECT_EQ(Events.size(), 2u);

    P1.Send("d");
    WaitQueued(C, "COM1", 1);
    C.SetEvent1Ena(false);
    VandorTick();
    EXPECT_EQ(Events.size(), 2u);
    C.SetEvent1Ena(true);
    VandorTick();
    EXPECT_EQ(Events.size(), 3u);
    C.CloseComPort("COM1");
    VandorTick();
    EXPECT_EQ(Events.size(), 3u);  // only open ports are polled
}

TEST_F(ComPorts, TheEventMaskIsSetOnlyForAPortWithItsOwnHandler) {
    SetCommDevice(3, P1.Slave);
    SetCommDevice(4, P2.Slave);
    TComPort C(nullptr);
    C.OnCom4Rx = [](TObject*, Integer) {};
    ASSERT_TRUE(C.OpenComPort("COM3"));
    ASSERT_TRUE(C.OpenComPort("COM4"));
    DWORD Mask3 = 99, Mask4 = 0;
    ASSERT_TRUE(GetCommMask(C.Ports(3).Handle, Mask3));
    ASSERT_TRUE(GetCommMask(C.Ports(4).Handle, Mask4));
    EXPECT_EQ(Mask3, 0u);
    EXPECT_EQ(Mask4, EV_RXCHAR);
}

TEST_F(ComPorts, AHandlerMayFreeTheComponent) {
    auto* C = new TComPort(nullptr);
    SetCommDevice(2, P1.Slave);
    SetCommDevice(1, P2.Slave);
    C->CheckPorts();
    int Calls = 0;
    C->OnCom1Rx = [&](TObject*, Integer) {
        ++Calls;
        delete C;
    };
    C->OnCom2Rx = [&](TObject*, Integer) { ++Calls; };
    ASSERT_TRUE(C->OpenComPort("COM1"));
    ASSERT_TRUE(C->OpenComPort("COM2"));
    P1.Send("x");
    P2.Send("y");
    WaitQueued(*C, "COM1", 1);
    WaitQueued(*C, "COM2", 1);
    VandorTick();  // COM1's handler frees the component: COM2 is not touched
    EXPECT_EQ(Calls, 1);
    VandorTick();
    EXPECT_EQ(Calls, 1);
}

TEST_F(ComPorts, ReceiveEventsArriveOnTheGuiThreadFromTheRunningTimer) {
    // real timers for once: the timer service's 55 ms tick polls the port
    VandorFinalization();
    TestSeams::SetManualTimers(false);
    VandorInitialization();
    std::vector<int> Counts;
    bool OnGuiThread = false;
    {
        TComPort C(nullptr);
        C.OnCom1Rx = [&](TObject*, Integer Count) {
            OnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            Counts.push_back(Count);
            std::string S;
            C.ReceiveStr("COM1", 0, S);
        };
        EXPECT_TRUE(C.OpenComPort("COM1"));
        P1.Send(std::string("\x00\xff\x01", 3));
        QElapsedTimer T;
        T.start();
        while (Counts.empty() && T.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    VandorFinalization();
    TestSeams::SetManualTimers(true);
    VandorInitialization();
    ASSERT_FALSE(Counts.empty());
    EXPECT_EQ(Counts[0], 3);
    EXPECT_TRUE(OnGuiThread);
}

TEST_F(ComPorts, ConstructionRegistersATimerEntryAndDestructionLeavesPortsOpen) {
    int Before = TimerEntryCount();
    auto* C = new TComPort(nullptr);
    EXPECT_EQ(TimerEntryCount(), Before + 1);
    TEventRec R;
    ASSERT_TRUE(GetTimerEntry(C->TimerId(), R));
    EXPECT_TRUE(R.Active);
    EXPECT_EQ(R.Reload, 1);  // every tick
    ASSERT_TRUE(C->OpenComPort("COM1"));
    HCOMM H = C->Ports(1).Handle;
    delete C;
    EXPECT_EQ(TimerEntryCount(), Before);
    // the handle lives on: the device is still taken
    EXPECT_EQ(OpenComm("COM1"), INVALID_COMM_HANDLE);
    EXPECT_TRUE(CloseComm(H));
}

}  // namespace
