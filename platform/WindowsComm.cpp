// The serial-communication calls on POSIX terminals (termios, ioctl, flock).
#include "WindowsComm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Controls.h"
#include "TestSeams.h"
#include "WindowsSystem.h"

// termios2 for rates without a B constant (WindowsCommBaud.cpp: its header
// cannot share a unit with <termios.h>)
bool CommSetCustomBaud(int Fd, unsigned Baud);

namespace {

// Declared ahead because the writer thread of TTxQueue closes the device itself when its port was
// closed with bytes still queued.
void CloseFd(int Fd);

// The transmit queue of an open port: WriteComm appends, a writer thread of
// the port hands the bytes to the device as fast as it takes them, so no
// caller ever waits for a slow line. A port closed with bytes still queued
// is closed by the writer once they are out (or the device took nothing for
// TxGiveUpMs).
constexpr size_t TxQueueMax = size_t(4) << 20;
constexpr int TxGiveUpMs = 2000;

// FLock guards all the state shared by the callers and the writer thread. The bytes from FHead to
// the end of FData are still to be sent; those before FHead are out already. FFailed is never
// reset, so after a device error each further Append fails until the port is opened again.
class TTxQueue {
public:
    explicit TTxQueue(int Fd) : FFd(Fd), FThread([this] { Run(); }) {}
    // Joins the writer unless FinishAlone has detached it. In that case the destructor runs on the
    // writer thread itself, which could not join itself.
    ~TTxQueue() {
        Stop(false);
        if (FThread.joinable()) FThread.join();
    }
    // Queues all Count bytes or none (FALSE: no room, or the device failed).
    bool Append(const unsigned char* B, size_t Count, DWORD& Error) {
        std::lock_guard<std::mutex> L(FLock);
        if (FFailed) {
            Error = ERROR_WRITE_FAULT;
            return false;
        }
        // The min keeps the subtraction from wrapping below zero. With 4194000 bytes pending of
        // 4194304, 304 more fit and 305 are refused, before a byte of them is written.
        if (Count > TxQueueMax - std::min(TxQueueMax, Pending())) {
            Error = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
        size_t Done = 0;
        // Only an empty queue may be bypassed, otherwise new bytes would overtake older ones. The
        // descriptor is non-blocking, so a full device ends the loop with EAGAIN instead of
        // holding up the caller.
        if (Pending() == 0) {  // an idle queue hands over at once what the device takes
            while (Done < Count) {
                ssize_t N = write(FFd, B + Done, Count - Done);
                if (N > 0) {
                    Done += size_t(N);
                } else if (N < 0 && errno == EINTR) {
                    continue;
                } else if (N < 0 && errno != EAGAIN) {
                    FFailed = true;  // a device that is gone takes nothing more
                    Error = ERROR_WRITE_FAULT;
                    return false;
                } else {
                    break;
                }
            }
        }
        // Whatever the device did not take goes to the writer. If it took everything, this appends
        // nothing and the woken writer goes back to waiting.
        FData.append(reinterpret_cast<const char*>(B) + Done, Count - Done);
        FWake.notify_all();
        return true;
    }
    size_t Queued() {
        std::lock_guard<std::mutex> L(FLock);
        return Pending();
    }
    void Clear() {
        std::lock_guard<std::mutex> L(FLock);
        FData.clear();
        FHead = 0;
    }
    // Ends the writer: with CloseWhenDone it first sends what is queued and
    // then closes the device itself (the thread is left to finish on its own).
    void Stop(bool CloseWhenDone) {
        std::lock_guard<std::mutex> L(FLock);
        FStop = true;
        FCloseWhenDone = CloseWhenDone;
        FWake.notify_all();
    }
    // The writer finishes alone and frees the queue when done.
    static void FinishAlone(std::shared_ptr<TTxQueue> Q) {
        TTxQueue* P = Q.get();
        std::lock_guard<std::mutex> L(P->FLock);
        P->FThread.detach();
        P->FSelf = std::move(Q);
        P->FStop = true;
        P->FCloseWhenDone = true;
        P->FWake.notify_all();
    }

private:
    size_t Pending() const { return FData.size() - FHead; }
    void Run() {
        auto LastProgress = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> L(FLock);
        while (true) {
            FWake.wait(L, [&] { return FStop || Pending() > 0; });
            // Nothing pending after the wait means that a stop was asked for and there is nothing
            // left to send; a failed device also ends the thread.
            if (Pending() == 0 || FFailed) break;
            if (FStop && !FCloseWhenDone) break;
            // wait for room outside the lock; write under it, so that what a
            // purge has discarded meanwhile is never sent
            L.unlock();
            pollfd Pf {FFd, POLLOUT, 0};
            // Waits at most 100 ms at a time, so that a stop is noticed even while the device
            // takes nothing.
            const int Ready = poll(&Pf, 1, 100);
            L.lock();
            // Pending() is tested again because Clear may have emptied the queue while the lock
            // was released.
            if (Ready > 0 && Pending() > 0) {
                const ssize_t N = write(FFd, FData.data() + FHead, std::min<size_t>(Pending(), 65536));
                if (N > 0) {
                    LastProgress = std::chrono::steady_clock::now();
                    FHead += size_t(N);
                    // Sent bytes are only skipped by FHead and cut off once all are out or more
                    // than 65536 have piled up, which saves moving the rest of the string after
                    // each small write. If 4096 of 10000 bytes go out, FHead is 4096 and 5904
                    // remain.
                    if (FHead == FData.size() || FHead > (size_t(1) << 16)) {
                        FData.erase(0, FHead);
                        FHead = 0;
                    }
                    continue;
                }
                if (N < 0 && errno != EAGAIN && errno != EINTR) {
                    FFailed = true;  // the device is gone: what is queued cannot go out
                    FData.clear();
                    FHead = 0;
                    continue;
                }
            }
            if (FStop && std::chrono::steady_clock::now() - LastProgress > std::chrono::milliseconds(TxGiveUpMs))
                break;
        }
        // Copied while the lock is held. Self then keeps the queue alive through the CloseFd
        // below, which still reads FFd, and frees it when Run returns.
        const bool Close = FCloseWhenDone;
        std::shared_ptr<TTxQueue> Self = std::move(FSelf);  // the last use of this queue
        L.unlock();
        if (Close) CloseFd(FFd);
    }

    int FFd;
    std::mutex FLock;
    std::condition_variable FWake;
    std::string FData;
    size_t FHead = 0;
    bool FStop = false, FCloseWhenDone = false, FFailed = false;
    std::shared_ptr<TTxQueue> FSelf;
    // Must remain the last member: the thread starts in the constructor's initializer list and
    // uses the others at once, and members are initialized in the order of their declaration.
    std::thread FThread;
};

// State is the DCB as last accepted, not a reading of the driver. Tx is shared because CloseComm
// may pass the queue on to its own writer thread.
struct TCommPort {
    int Fd = -1;
    std::string Device;
    DCB State;
    DWORD Mask = 0;
    DWORD InQueue = 0, OutQueue = 0;
    std::shared_ptr<TTxQueue> Tx;
};

// Guards the port table, the device paths and NextHandle. Like the tables below it is a local
// static, so it exists from its first use whatever the order of initialization.
std::mutex& TableLock() {
    static std::mutex M;
    return M;
}
// Find returns pointers into this map, which relies on std::map leaving its entries in place while
// others are added or removed.
std::map<HCOMM, TCommPort>& Ports() {
    static std::map<HCOMM, TCommPort> P;
    return P;
}
HCOMM NextHandle = 1;
std::map<int, std::string>& Devices() {
    static std::map<int, std::string> D;
    return D;
}
TCommDialogHook& DialogHook() {
    static TCommDialogHook H;
    return H;
}

// The port behind a handle (nullptr, ERROR_INVALID_HANDLE, when none). The
// table is touched only on the calling thread's turn under the lock; the
// returned entry stays valid until CloseComm of the same handle.
TCommPort* Find(HCOMM Handle) {
    std::lock_guard<std::mutex> L(TableLock());
    auto It = Ports().find(Handle);
    if (It == Ports().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &It->second;
}

// "COMn" (any case) -> n, else 0.
int PortNumber(const std::string& Name) {
    if (Name.size() != 4) return 0;
    auto Up = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
    if (Up(Name[0]) != 'C' || Up(Name[1]) != 'O' || Up(Name[2]) != 'M') return 0;
    if (Name[3] < '1' || Name[3] > '9') return 0;
    return Name[3] - '0';
}

// B0 means that the rate has no constant; SetCommState then goes through CommSetCustomBaud.
speed_t StandardSpeed(unsigned Baud) {
    switch (Baud) {
        case 50: return B50;         case 75: return B75;         case 110: return B110;
        case 134: return B134;       case 150: return B150;       case 200: return B200;
        case 300: return B300;       case 600: return B600;       case 1200: return B1200;
        case 1800: return B1800;     case 2400: return B2400;     case 4800: return B4800;
        case 9600: return B9600;     case 19200: return B19200;   case 38400: return B38400;
        case 57600: return B57600;   case 115200: return B115200; case 230400: return B230400;
        case 460800: return B460800; case 500000: return B500000; case 576000: return B576000;
        case 921600: return B921600; case 1000000: return B1000000;
        default: return B0;
    }
}

// Searches StandardSpeed backwards, so a rate added there must be added to this list too. 0 means
// a speed that is not in the list.
unsigned SpeedValue(speed_t S) {
    static const unsigned Rates[] = {50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800,
                                     9600, 19200, 38400, 57600, 115200, 230400, 460800, 500000,
                                     576000, 921600, 1000000};
    for (unsigned R : Rates)
        if (StandardSpeed(R) == S) return R;
    return 0;
}

// TIOCMBIS and TIOCMBIC change only the given line and leave the others as they are. Opening and
// SetCommState ignore a failure, EscapeCommFunction passes it on.
bool ModemLine(int Fd, int Bit, bool On) {
    return ioctl(Fd, On ? TIOCMBIS : TIOCMBIC, &Bit) == 0;
}

// Undoes the exclusive mode and the lock that OpenComm has set, before the descriptor goes.
void CloseFd(int Fd) {
    ioctl(Fd, TIOCNXCL);
    flock(Fd, LOCK_UN);
    close(Fd);
}

}  // namespace

// An empty Path removes the mapping again; numbers outside 1..9 are ignored.
void SetCommDevice(int Number, const std::string& Path) {
    if (Number < 1 || Number > 9) return;
    std::lock_guard<std::mutex> L(TableLock());
    if (Path.empty())
        Devices().erase(Number);
    else
        Devices()[Number] = Path;
}

std::string CommDevicePath(const std::string& Name) {
    int N = PortNumber(Name);
    // A name that is not COM1 to COM9 counts as a device path if it starts with a slash; otherwise
    // the result is empty and OpenComm reports the port as not found.
    if (N == 0) return (!Name.empty() && Name[0] == '/') ? Name : std::string();
    {
        std::lock_guard<std::mutex> L(TableLock());
        auto It = Devices().find(N);
        if (It != Devices().end()) return It->second;
    }
    // For COM3 without a mapping, VANDOR_COM3 is used if it holds an absolute path, else
    // /dev/ttyS2: the device numbers start at 0.
    std::string Var = "VANDOR_COM" + std::to_string(N);
    if (const char* Env = std::getenv(Var.c_str()); Env && Env[0] == '/') return Env;
    return "/dev/ttyS" + std::to_string(N - 1);
}

HCOMM OpenComm(const std::string& Name) {
    std::string Path = CommDevicePath(Name);
    if (Path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_COMM_HANDLE;
    }
    // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK lets neither open
    // nor the later reads and writes wait, and O_CLOEXEC keeps the descriptor out of started
    // programs.
    int Fd = open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        int E = errno;
        SetLastError((E == EACCES || E == EPERM || E == EBUSY) ? ERROR_ACCESS_DENIED
                                                               : ERROR_FILE_NOT_FOUND);
        return INVALID_COMM_HANDLE;
    }
    struct stat St {};
    // Only terminals are accepted. An ordinary file or another character device such as /dev/null
    // is turned away before its settings are touched; plain close is enough, as nothing is locked
    // yet.
    if (fstat(Fd, &St) != 0 || !S_ISCHR(St.st_mode) || !isatty(Fd)) {
        close(Fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_COMM_HANDLE;
    }
    // exclusive: our lock first (it holds against every other open, ours too),
    // then the terminal's own exclusive mode against programs that do not lock
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        close(Fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_COMM_HANDLE;
    }
    ioctl(Fd, TIOCEXCL);
    // raw mode; the driver raises DTR and RTS on open, Windows leaves them to the DCB
    termios T {};
    if (tcgetattr(Fd, &T) != 0) {
        CloseFd(Fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_COMM_HANDLE;
    }
    cfmakeraw(&T);
    T.c_cflag |= CLOCAL | CREAD;
    // With VMIN and VTIME both 0 a read returns at once with what is there, which ReadComm relies
    // on to find the end of the waiting bytes.
    T.c_cc[VMIN] = 0;
    T.c_cc[VTIME] = 0;
    tcsetattr(Fd, TCSANOW, &T);
    ModemLine(Fd, TIOCM_DTR, false);
    ModemLine(Fd, TIOCM_RTS, false);

    TCommPort P;
    P.Fd = Fd;
    P.Device = Path;
    // Starts from the speed the driver has now; a rate outside the table shows as 0.
    P.State.BaudRate = SpeedValue(cfgetospeed(&T));
    P.State.Flags = DCB_fBinary;
    P.State.ByteSize = 8;
    P.State.XonChar = 0x11;
    P.State.XoffChar = 0x13;
    // This starts the writer thread, so it comes after the last check that can fail.
    P.Tx = std::make_shared<TTxQueue>(Fd);
    std::lock_guard<std::mutex> L(TableLock());
    HCOMM H = NextHandle++;
    Ports()[H] = P;
    return H;
}

BOOL CloseComm(HCOMM Handle) {
    int Fd = -1;
    std::shared_ptr<TTxQueue> Tx;
    {
        std::lock_guard<std::mutex> L(TableLock());
        auto It = Ports().find(Handle);
        if (It == Ports().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        Fd = It->second.Fd;
        Tx = std::move(It->second.Tx);
        // Once the entry is gone no other call finds the handle. The writer is dealt with after
        // the lock is released, so that joining it does not hold up other ports.
        Ports().erase(It);
    }
    if (Tx && Tx->Queued() > 0) {
        // bytes still on their way: the writer sends them and closes the device
        // (the port stays locked until then); the call does not wait
        TTxQueue::FinishAlone(std::move(Tx));
        return TRUE;
    }
    // Joins the writer before the descriptor is closed. In the other order it could still use the
    // number after the system has given it to another file.
    Tx.reset();  // the idle writer ends here
    CloseFd(Fd);
    return TRUE;
}

BOOL SetCommState(HCOMM Handle, const DCB& Dcb) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    auto Bad = [] {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    };
    termios T {};
    // Starting from the current settings keeps whatever is not set below, including the speed when
    // the new rate has no constant.
    if (tcgetattr(P->Fd, &T) != 0) return Bad();
    // Everything is checked before the device is changed. The range of ByteSize also protects the
    // index into Sizes: 8 - 5 is 3, which is CS8.
    if (Dcb.BaudRate == 0 || Dcb.ByteSize < 5 || Dcb.ByteSize > 8 || Dcb.Parity > SPACEPARITY ||
        Dcb.StopBits > TWOSTOPBITS)
        return Bad();
    cfmakeraw(&T);
    T.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    T.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    T.c_cflag |= CLOCAL | CREAD;
    static const tcflag_t Sizes[] = {CS5, CS6, CS7, CS8};
    T.c_cflag |= Sizes[Dcb.ByteSize - 5];
    switch (Dcb.Parity) {
        case ODDPARITY: T.c_cflag |= PARENB | PARODD; break;
        case EVENPARITY: T.c_cflag |= PARENB; break;
        // CMSPAR turns the parity bit into a constant one: 1 together with PARODD (mark), 0
        // without it (space).
        case MARKPARITY: T.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case SPACEPARITY: T.c_cflag |= PARENB | CMSPAR; break;
        default: break;
    }
    if ((Dcb.Flags & DCB_fParity) && Dcb.Parity != NOPARITY) T.c_iflag |= INPCK;
    // termios knows one or two stop bits only, so 1.5 is set as two.
    if (Dcb.StopBits != ONESTOPBIT) T.c_cflag |= CSTOPB;
    DWORD Rts = (Dcb.Flags & DCB_fRtsControlMask) >> DCB_RtsControlShift;
    // CRTSCTS switches both directions, so either CTS output flow or RTS handshake turns on the
    // whole hardware handshake.
    if ((Dcb.Flags & DCB_fOutxCtsFlow) || Rts == RTS_CONTROL_HANDSHAKE) T.c_cflag |= CRTSCTS;
    if (Dcb.Flags & DCB_fOutX) T.c_iflag |= IXON;
    if (Dcb.Flags & DCB_fInX) T.c_iflag |= IXOFF;
    T.c_cc[VSTART] = static_cast<cc_t>(Dcb.XonChar);
    T.c_cc[VSTOP] = static_cast<cc_t>(Dcb.XoffChar);
    T.c_cc[VMIN] = 0;
    T.c_cc[VTIME] = 0;
    speed_t S = StandardSpeed(Dcb.BaudRate);
    if (S != B0) {
        cfsetispeed(&T, S);
        cfsetospeed(&T, S);
    }
    // Kept for the way back: a custom rate can be refused after the other settings are already in
    // force.
    termios Old {};
    tcgetattr(P->Fd, &Old);
    if (tcsetattr(P->Fd, TCSANOW, &T) != 0) return Bad();
    // For 14400, say, S is B0. The custom rate has to come after tcsetattr, because T still holds
    // the previous speed and would overwrite it. On failure the old settings return and P->State
    // stays as it was.
    if (S == B0 && !CommSetCustomBaud(P->Fd, Dcb.BaudRate)) {
        tcsetattr(P->Fd, TCSANOW, &Old);
        return Bad();
    }
    // the lines follow the control modes (a device without modem lines keeps none)
    DWORD Dtr = (Dcb.Flags & DCB_fDtrControlMask) >> DCB_DtrControlShift;
    ModemLine(P->Fd, TIOCM_DTR, Dtr != DTR_CONTROL_DISABLE);
    // RTS_CONTROL_TOGGLE leaves the line as it is; any other mode except disable raises it.
    if (Rts != RTS_CONTROL_TOGGLE) ModemLine(P->Fd, TIOCM_RTS, Rts != RTS_CONTROL_DISABLE);
    // Stored only after the device has accepted everything, so GetCommState returns the last
    // settings that took effect. DCBlength is set here, whatever the caller put in it.
    P->State = Dcb;
    P->State.DCBlength = 28;
    return TRUE;
}

BOOL GetCommState(HCOMM Handle, DCB& Dcb) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    Dcb = P->State;
    return TRUE;
}

BOOL SetupComm(HCOMM Handle, DWORD InQueue, DWORD OutQueue) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    // The sizes are noted in the port's entry only; the transmit queue keeps its own limit,
    // TxQueueMax.
    P->InQueue = InQueue;
    P->OutQueue = OutQueue;
    return TRUE;
}

BOOL SetCommMask(HCOMM Handle, DWORD Mask) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    P->Mask = Mask;
    return TRUE;
}

BOOL GetCommMask(HCOMM Handle, DWORD& Mask) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    Mask = P->Mask;
    return TRUE;
}

BOOL PurgeComm(HCOMM Handle, DWORD Flags) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    // The abort and clear flags have the same effect here, as no read or write is ever left
    // waiting.
    bool Rx = Flags & (PURGE_RXABORT | PURGE_RXCLEAR), Tx = Flags & (PURGE_TXABORT | PURGE_TXCLEAR);
    if (!Rx && !Tx) return TRUE;
    // Our own queue is emptied before the driver's. The other way round, the writer could move
    // queued bytes into the driver just after it was flushed.
    if (Tx) P->Tx->Clear();
    return tcflush(P->Fd, Rx && Tx ? TCIOFLUSH : (Rx ? TCIFLUSH : TCOFLUSH)) == 0;
}

BOOL ClearCommError(HCOMM Handle, DWORD* Errors, COMSTAT* Stat) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    int In = 0, Out = 0;
    if (ioctl(P->Fd, FIONREAD, &In) != 0) {
        SetLastError(ERROR_BAD_COMMAND);
        return FALSE;
    }
    // A device that cannot tell its output count is no error; only the bytes in our own queue are
    // then counted.
    if (ioctl(P->Fd, TIOCOUTQ, &Out) != 0) Out = 0;
    // a hung-up device (unplugged adapter, closed peer) is no working port
    pollfd Pf {P->Fd, 0, 0};
    // poll reports these conditions even with no events asked for. Bytes that arrived before the
    // hang-up can still be read: the error is held back until In is 0.
    if (poll(&Pf, 1, 0) > 0 && (Pf.revents & (POLLHUP | POLLERR | POLLNVAL)) && In == 0) {
        SetLastError(ERROR_BAD_COMMAND);
        return FALSE;
    }
    if (Errors) *Errors = 0;
    if (Stat) {
        Stat->Flags = 0;
        Stat->cbInQue = static_cast<DWORD>(In < 0 ? 0 : In);
        // Adds what the driver still holds to what waits in the queue, so 100 and 5000 show as
        // 5100. The sum is capped to fit the 32-bit field.
        Stat->cbOutQue = static_cast<DWORD>(std::min<size_t>((Out < 0 ? 0 : size_t(Out)) + P->Tx->Queued(), 0xFFFFFFFF));
    }
    return TRUE;
}

BOOL EscapeCommFunction(HCOMM Handle, DWORD Function) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    switch (Function) {
        case SETRTS: return ModemLine(P->Fd, TIOCM_RTS, true);
        case CLRRTS: return ModemLine(P->Fd, TIOCM_RTS, false);
        case SETDTR: return ModemLine(P->Fd, TIOCM_DTR, true);
        case CLRDTR: return ModemLine(P->Fd, TIOCM_DTR, false);
        case SETBREAK: return ioctl(P->Fd, TIOCSBRK) == 0;
        case CLRBREAK: return ioctl(P->Fd, TIOCCBRK) == 0;
        // Suspends the device's output until SETXON. Bytes written meanwhile collect in the driver
        // and then in the transmit queue.
        case SETXOFF: return tcflow(P->Fd, TCOOFF) == 0;
        case SETXON: return tcflow(P->Fd, TCOON) == 0;
        default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
}

BOOL GetCommModemStatus(HCOMM Handle, DWORD* ModemStat) {
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    int Bits = 0;
    if (ioctl(P->Fd, TIOCMGET, &Bits) != 0) {
        SetLastError(ERROR_BAD_COMMAND);
        return FALSE;
    }
    DWORD S = 0;
    if (Bits & TIOCM_CTS) S |= MS_CTS_ON;
    if (Bits & TIOCM_DSR) S |= MS_DSR_ON;
    if (Bits & TIOCM_RNG) S |= MS_RING_ON;
    if (Bits & TIOCM_CAR) S |= MS_RLSD_ON;
    if (ModemStat) *ModemStat = S;
    return TRUE;
}

BOOL WriteComm(HCOMM Handle, const void* Buffer, DWORD Count, DWORD* Written) {
    // Set first, so that the caller reads 0 after any failure.
    if (Written) *Written = 0;
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    DWORD Error = 0;
    if (!P->Tx->Append(static_cast<const unsigned char*>(Buffer), Count, Error)) {
        SetLastError(Error);
        return FALSE;
    }
    // Counts the bytes accepted, not those sent: they may still be in the queue, which
    // ClearCommError shows in cbOutQue.
    if (Written) *Written = Count;
    return TRUE;
}

BOOL ReadComm(HCOMM Handle, void* Buffer, DWORD Count, DWORD* Read) {
    if (Read) *Read = 0;
    TCommPort* P = Find(Handle);
    if (!P) return FALSE;
    DWORD Done = 0;
    auto* B = static_cast<unsigned char*>(Buffer);
    // Reads until Count is reached or nothing more is waiting, never for bytes yet to come. With
    // 30 bytes there and a Count of 100, Read is 30 and the call succeeds; an empty port gives 0
    // and TRUE.
    while (Done < Count) {
        ssize_t N = read(P->Fd, B + Done, Count - Done);
        if (N > 0) {
            Done += static_cast<DWORD>(N);
            continue;
        }
        if (N < 0 && errno == EINTR) continue;
        if (N == 0 || errno == EAGAIN) break;
        // Bytes read before the error are in Buffer already and are counted even though the call
        // fails.
        if (Read) *Read = Done;
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    if (Read) *Read = Done;
    return TRUE;
}

void SetCommConfigDialogHook(TCommDialogHook Hook) { DialogHook() = std::move(Hook); }

BOOL CommConfigDialog(const std::string& Name, HWND Parent, COMMCONFIG* Config) {
    if (!Config) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An installed hook replaces the dialog entirely. Config is checked before this because the
    // hook gets it by reference.
    if (DialogHook()) return DialogHook()(Name, *Config);
    // The cast tells a QApplication from an application object without widgets, which could not
    // show a dialog.
    if (TestSeams::Installed() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return FALSE;
    QWidget* ParentWidget = nullptr;
    if (TWinControl* W = FindControl(Parent)) ParentWidget = W->Widget()->window();
    QDialog D(ParentWidget);
    D.setWindowTitle(QString::fromUtf8(("Properties of " + Name).c_str()));
    auto* Form = new QFormLayout(&D);
    auto Combo = [&](const char* Label, const QStringList& Items, int Current) {
        auto* C = new QComboBox(&D);
        C->addItems(Items);
        C->setCurrentIndex(Current);
        Form->addRow(QString::fromLatin1(Label), C);
        return C;
    };
    DCB& Dcb = Config->dcb;
    const QStringList Bauds = {"75", "110", "300", "600", "1200", "2400", "4800", "9600",
                               "14400", "19200", "38400", "57600", "115200"};
    auto* Baud = Combo("Bits per second:", Bauds, 7);
    Baud->setEditable(true);
    // Replaces the preselected 9600 by the actual rate, which need not be in the list; the box has
    // to be editable for that.
    Baud->setCurrentText(QString::number(Dcb.BaudRate));
    // The index is the number of bits less 5, so 8 selects the fourth entry; it is added back
    // below. The clamp keeps an unset size within the list.
    auto* Bits = Combo("Data bits:", {"5", "6", "7", "8"}, std::clamp<int>(Dcb.ByteSize, 5, 8) - 5);
    auto* Par = Combo("Parity:", {"None", "Odd", "Even", "Mark", "Space"}, std::min<int>(Dcb.Parity, 4));
    auto* Stop = Combo("Stop bits:", {"1", "1.5", "2"}, std::min<int>(Dcb.StopBits, 2));
    // If both kinds of flow control are set, Xon / Xoff is shown.
    int FlowNow = (Dcb.Flags & (DCB_fOutX | DCB_fInX)) ? 1 : (Dcb.Flags & DCB_fOutxCtsFlow) ? 2 : 0;
    auto* Flow = Combo("Flow control:", {"None", "Xon / Xoff", "Hardware"}, FlowNow);
    auto* Box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &D);
    Form->addRow(Box);
    QObject::connect(Box, &QDialogButtonBox::accepted, &D, &QDialog::accept);
    QObject::connect(Box, &QDialogButtonBox::rejected, &D, &QDialog::reject);
    // Config has not been changed up to here, so Cancel leaves it untouched. After OK only Config
    // changes; the port itself takes the values through SetCommState.
    if (D.exec() != QDialog::Accepted) return FALSE;
    bool Ok = false;
    unsigned B = Baud->currentText().toUInt(&Ok);
    // Text that is no positive number keeps the previous rate.
    if (Ok && B > 0) Dcb.BaudRate = B;
    Dcb.ByteSize = static_cast<BYTE>(Bits->currentIndex() + 5);
    Dcb.Parity = static_cast<BYTE>(Par->currentIndex());
    Dcb.StopBits = static_cast<BYTE>(Stop->currentIndex());
    // The old flow control is removed first, because the two choices below only add bits and
    // "None" adds nothing.
    Dcb.Flags &= ~(DCB_fOutX | DCB_fInX | DCB_fOutxCtsFlow | DCB_fRtsControlMask);
    if (Flow->currentIndex() == 1) Dcb.Flags |= DCB_fOutX | DCB_fInX;
    if (Flow->currentIndex() == 2)
        Dcb.Flags |= DCB_fOutxCtsFlow | (RTS_CONTROL_HANDSHAKE << DCB_RtsControlShift);
    return TRUE;
}
