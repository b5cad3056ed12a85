// WindowsJoystick: joydev records turned into joystick state and messages.
#include "WindowsJoystick.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Windows.h"

namespace {

// Turns 8-byte joystick records into position and button state for two sticks, and into window
// messages while a stick is captured. Ensure opens a stick or drains the one already open, Drain
// cuts the byte stream into records, and Apply puts each record into the shared Sticks entry. An
// uncaptured stick is closed again at the end of a query, so the next query starts from the
// records the device sends on opening. A captured stick stays open, and its notifier drains it
// from the Qt event loop.
struct TStick {
    int Fd = -1;
    HWND Capture = nullptr;
    std::unique_ptr<QSocketNotifier> Notifier;
    JOYINFO State;
    // Start of a record whose rest has not been read yet; Drain empties it at 8 bytes, so
    // PendingSize never runs past the array.
    uint8_t Pending[8] = {};
    size_t PendingSize = 0;
};

TStick Sticks[2];
std::function<int(UINT)> Opener;

int OpenDevice(UINT Id) {
    if (Opener) return Opener(Id);
    std::string Path = "/dev/input/js" + std::to_string(Id);
    return open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void CloseStick(TStick& S) {
    // The notifier goes first, as it must not watch a closed descriptor. State is left alone;
    // Ensure resets it before the next opening.
    S.Notifier.reset();
    if (S.Fd >= 0) close(S.Fd);
    S.Fd = -1;
    S.Capture = nullptr;
    S.PendingSize = 0;
}

constexpr uint8_t JS_EVENT_BUTTON = 0x01, JS_EVENT_AXIS = 0x02, JS_EVENT_INIT = 0x80;

// Applies one record; posts its message when the stick is captured.
void Apply(UINT Id, const uint8_t* R) {
    TStick& S = Sticks[Id];
    int16_t Value;
    std::memcpy(&Value, R + 4, 2);
    uint8_t Type = R[6], Number = R[7];
    bool Init = Type & JS_EVENT_INIT;
    Type &= ~JS_EVENT_INIT;
    UINT Msg = 0;
    WPARAM W = 0;
    LPARAM L = 0;
    if (Type == JS_EVENT_AXIS && Number <= 2) {
        // Shifts the range to start at 0: -32767 gives 0, 0 gives 32767 and 32767 gives 65534. For
        // -32768 the sum is -1, a huge UINT, so the next line sets 0.
        UINT Pos = UINT(int(Value) + 32767);
        if (Value < -32767) Pos = 0;
        UINT* Axis = Number == 0 ? &S.State.wXpos : Number == 1 ? &S.State.wYpos : &S.State.wZpos;
        *Axis = Pos;
        Msg = Number == 2 ? (Id ? MM_JOY2ZMOVE : MM_JOY1ZMOVE) : (Id ? MM_JOY2MOVE : MM_JOY1MOVE);
        W = S.State.wButtons;
        L = Number == 2 ? LPARAM(S.State.wZpos) : LPARAM(S.State.wXpos | S.State.wYpos << 16);
    } else if (Type == JS_EVENT_BUTTON && Number <= 3) {
        UINT Bit = 1u << Number;
        UINT Old = S.State.wButtons;
        S.State.wButtons = Value ? (Old | Bit) : (Old & ~Bit);
        if (S.State.wButtons == Old) return;
        Msg = Value ? (Id ? MM_JOY2BUTTONDOWN : MM_JOY1BUTTONDOWN) : (Id ? MM_JOY2BUTTONUP : MM_JOY1BUTTONUP);
        // With only button number 2 held, Bit is 4 and W is 0x404; on its release W is 0x400.
        W = S.State.wButtons | (Bit << 8);
        L = LPARAM(S.State.wXpos | S.State.wYpos << 16);
    } else {
        return;
    }
    // Records of the initial state fill State but post nothing, since they report no change.
    if (!Init && S.Capture) PostMessage(S.Capture, Msg, W, L);
}

// Reads what has arrived; a record split between reads is kept until whole.
// False when the device is gone.
bool Drain(UINT Id) {
    TStick& S = Sticks[Id];
    uint8_t Buf[256];
    while (true) {
        ssize_t N = read(S.Fd, Buf, sizeof Buf);
        if (N == 0) return false;
        // EAGAIN is the normal way out of the loop, which is why the descriptor has to be
        // non-blocking.
        if (N < 0) return errno == EAGAIN || errno == EINTR;
        for (ssize_t I = 0; I < N; ++I) {
            S.Pending[S.PendingSize++] = Buf[I];
            if (S.PendingSize == 8) {
                Apply(Id, S.Pending);
                S.PendingSize = 0;
            }
        }
    }
}

// Opens the stick when it is not open yet; false when it is not present.
bool Ensure(UINT Id) {
    TStick& S = Sticks[Id];
    if (S.Fd >= 0) {
        if (Drain(Id)) return true;
        CloseStick(S);  // unplugged
    }
    S.State = JOYINFO{};
    S.Fd = OpenDevice(Id);
    if (S.Fd < 0) return false;
    // An Opener may hand over a blocking descriptor, on which Drain would hang.
    fcntl(S.Fd, F_SETFL, fcntl(S.Fd, F_GETFL) | O_NONBLOCK);
    if (!Drain(Id)) {
        CloseStick(S);
        return false;
    }
    return true;
}

}  // namespace

UINT joyGetNumDevs() {
    UINT N = 0;
    for (UINT Id = 0; Id < 2; ++Id) {
        if (Ensure(Id)) ++N;
        if (!Sticks[Id].Capture) CloseStick(Sticks[Id]);
    }
    return N;
}

UINT joyGetPos(UINT JoyID, JOYINFO* Info) {
    if (JoyID > 1 || !Info) return JOYERR_PARMS;
    bool Present = Ensure(JoyID);
    if (Present) *Info = Sticks[JoyID].State;
    // a stick nobody captured is opened afresh each time, so that its state
    // is the device's present one
    if (!Sticks[JoyID].Capture) {
        // keep it open for the next call only while captured
        if (Present) CloseStick(Sticks[JoyID]);
    }
    return Present ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

UINT joySetCapture(HWND Wnd, UINT JoyID, UINT, BOOL) {
    if (JoyID > 1 || !Wnd) return JOYERR_PARMS;
    TStick& S = Sticks[JoyID];
    // A capture left by a window that no longer exists does not block a new one.
    if (S.Capture && S.Capture != Wnd && IsWindow(S.Capture)) return JOYERR_NOCANDO;
    if (!Ensure(JoyID)) return JOYERR_UNPLUGGED;
    S.Capture = Wnd;
    if (!S.Notifier) {
        S.Notifier = std::make_unique<QSocketNotifier>(S.Fd, QSocketNotifier::Read);
        QObject::connect(S.Notifier.get(), &QSocketNotifier::activated, [JoyID] {
            if (!Drain(JoyID)) CloseStick(Sticks[JoyID]);
        });
    }
    return JOYERR_NOERROR;
}

UINT joyReleaseCapture(UINT JoyID) {
    if (JoyID > 1) return JOYERR_PARMS;
    CloseStick(Sticks[JoyID]);
    return JOYERR_NOERROR;
}

void SetJoystickOpener(std::function<int(UINT JoyID)> Open) {
    // Open sticks still hold descriptors of the old source, so they are closed before the switch,
    // which also ends their captures.
    for (TStick& S : Sticks) CloseStick(S);
    Opener = std::move(Open);
}
