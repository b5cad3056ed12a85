// WindowsSettings: priority class on setpriority, screen saver on the X
// server through Qt's xcb connection (kept in the layer without one).
#include "WindowsSettings.h"

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
// Maps priority classes onto the process's nice value and screen-saver actions onto the X server's
// settings. SystemParametersInfo offers each saver action to XSaverAction first, which reads the
// server's values, changes the time-out and writes the whole set back. When no values can be read,
// the action falls through to gSaverActive and gSaverTimeOut instead. Both paths share
// gSaverTimeOut, so a time-out stored on one is seen by the other. The seams replace the reading
// and writing of the server separately.
constexpr HANDLE CurrentProcess = -1;
constexpr int DefaultTimeOut = 600;
constexpr int MaxXTimeOut = 32767;
BOOL gSaverActive = TRUE;
int gSaverTimeOut = DefaultTimeOut;  // without X; with X the time-out remembered while off
std::function<bool(SaverSeams::TXSaver&)> gGetSeam;
std::function<bool(const SaverSeams::TXSaver&)> gSetSeam;

// nullptr without a QGuiApplication or when Qt runs on another platform than xcb. The connection
// belongs to Qt and must not be closed here.
xcb_connection_t* XConnection() {
    auto* App = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!App) return nullptr;
    auto* X = App->nativeInterface<QNativeInterface::QX11Application>();
    return X ? X->connection() : nullptr;
}

// The server's values; false without an X11 display.
bool GetXSaver(SaverSeams::TXSaver& V) {
    // A set seam answers alone: when it returns false the real display is not tried.
    if (gGetSeam) return gGetSeam(V);
    xcb_connection_t* C = XConnection();
    if (!C) return false;
    // Waits for the server's answer. The reply is allocated by xcb and is the caller's to free.
    xcb_get_screen_saver_reply_t* R = xcb_get_screen_saver_reply(C, xcb_get_screen_saver(C), nullptr);
    if (!R) return false;
    V.TimeOut = R->timeout;
    V.Interval = R->interval;
    V.PreferBlanking = R->prefer_blanking;
    V.AllowExposures = R->allow_exposures;
    std::free(R);
    return true;
}

bool SetXSaver(const SaverSeams::TXSaver& V) {
    if (gSetSeam) return gSetSeam(V);
    xcb_connection_t* C = XConnection();
    if (!C) return false;
    // The checked request waits for the server's verdict, so a refusal comes back as an error, to
    // be freed here, rather than turning up later in Qt's event queue.
    xcb_generic_error_t* E = xcb_request_check(
        C, xcb_set_screen_saver_checked(C, int16_t(V.TimeOut), int16_t(V.Interval), uint8_t(V.PreferBlanking),
                                        uint8_t(V.AllowExposures)));
    if (!E) return true;
    std::free(E);
    return false;
}

// The four screen-saver actions on the X server; Done false
// when there is no display (the layer's own values then apply).
BOOL XSaverAction(UINT Action, UINT UiParam, void* Param, bool& Done) {
    // Filled from the server even for the SET actions, so that writing V back leaves interval,
    // blanking and exposures as they were.
    SaverSeams::TXSaver V;
    Done = GetXSaver(V);
    if (!Done) return FALSE;
    switch (Action) {
        case SPI_GETSCREENSAVEACTIVE:
            *static_cast<BOOL*>(Param) = V.TimeOut != 0 ? TRUE : FALSE;
            return TRUE;
        case SPI_GETSCREENSAVETIMEOUT:
            *static_cast<int*>(Param) = V.TimeOut != 0 ? V.TimeOut : gSaverTimeOut;
            return TRUE;
        case SPI_SETSCREENSAVEACTIVE:
            if (UiParam) {
                // Already on: the running time-out stays, and a remembered one is not applied.
                if (V.TimeOut != 0) return TRUE;
                // A remembered 0 would leave the saver off, so the default replaces it. Example:
                // the server has 300, switching off stores 300 and writes 0, switching on writes
                // 300 again.
                V.TimeOut = gSaverTimeOut > 0 ? gSaverTimeOut : DefaultTimeOut;
            } else {
                // Already off: returning here keeps the remembered time-out from being overwritten
                // with 0.
                if (V.TimeOut == 0) return TRUE;
                gSaverTimeOut = V.TimeOut;
                V.TimeOut = 0;
            }
            return SetXSaver(V) ? TRUE : FALSE;
        case SPI_SETSCREENSAVETIMEOUT:
            // SetXSaver narrows the value to int16_t, so anything larger must stop here. A
            // negative time-out arrives as a huge UINT and is refused too.
            if (UiParam > UINT(MaxXTimeOut)) return FALSE;
            gSaverTimeOut = int(UiParam);
            if (V.TimeOut == 0) return TRUE;  // off: taken when it is switched on
            // A value of 0 switches the server's saver off; since 0 is then also what is
            // remembered, the next switching on uses 600.
            V.TimeOut = int(UiParam);
            return SetXSaver(V) ? TRUE : FALSE;
        default: return FALSE;
    }
}
}  // namespace

HANDLE GetCurrentProcess() { return CurrentProcess; }

BOOL SetPriorityClass(HANDLE Process, DWORD PriorityClass) {
    if (Process != CurrentProcess) return FALSE;
    int Nice;
    switch (PriorityClass) {
        case NORMAL_PRIORITY_CLASS: Nice = 0; break;
        case IDLE_PRIORITY_CLASS: Nice = 19; break;
        case HIGH_PRIORITY_CLASS: Nice = -10; break;
        case REALTIME_PRIORITY_CLASS: Nice = -20; break;
        default: return FALSE;
    }
    return setpriority(PRIO_PROCESS, 0, Nice) == 0 ? TRUE : FALSE;
}

DWORD GetPriorityClass(HANDLE Process) {
    if (Process != CurrentProcess) return 0;
    // getpriority may return -1 as a valid nice value, so only errno, cleared beforehand, tells it
    // from a failure.
    errno = 0;
    int Nice = getpriority(PRIO_PROCESS, 0);
    if (Nice == -1 && errno != 0) return 0;
    // The tests run from the lowest nice value up, so their order matters: -20 is REALTIME, -15 is
    // HIGH, 5 is NORMAL and 19 is IDLE.
    if (Nice < -15) return REALTIME_PRIORITY_CLASS;
    if (Nice < 0) return HIGH_PRIORITY_CLASS;
    if (Nice >= 10) return IDLE_PRIORITY_CLASS;
    return NORMAL_PRIORITY_CLASS;
}

BOOL SystemParametersInfo(UINT Action, UINT UiParam, void* Param, UINT) {
    switch (Action) {
        case SPI_GETSCREENSAVEACTIVE:
        case SPI_GETSCREENSAVETIMEOUT:
            // Checked before the X path, because XSaverAction writes through Param without a test
            // of its own.
            if (!Param) return FALSE;
            [[fallthrough]];
        case SPI_SETSCREENSAVEACTIVE:
        case SPI_SETSCREENSAVETIMEOUT: {
            bool Done = false;
            BOOL R = XSaverAction(Action, UiParam, Param, Done);
            // Done means the server's values were read, so even a FALSE result is final: a refused
            // change does not fall back to the layer's own values.
            if (Done) return R;
            break;
        }
        default: break;
    }
    switch (Action) {
        case SPI_GETSCREENSAVEACTIVE:
            if (!Param) return FALSE;
            *static_cast<BOOL*>(Param) = gSaverActive;
            return TRUE;
        case SPI_GETSCREENSAVETIMEOUT:
            if (!Param) return FALSE;
            *static_cast<int*>(Param) = gSaverTimeOut;
            return TRUE;
        case SPI_SETSCREENSAVEACTIVE: gSaverActive = UiParam ? TRUE : FALSE; return TRUE;
        case SPI_SETSCREENSAVETIMEOUT:
            // A negative int passed as UINT lies above INT_MAX and is refused, which also keeps
            // the cast below in range.
            if (UiParam > UINT(INT_MAX)) return FALSE;
            gSaverTimeOut = int(UiParam);
            return TRUE;
        default: return FALSE;
    }
}

namespace SaverSeams {
void SetXServer(std::function<bool(TXSaver&)> Get, std::function<bool(const TXSaver&)> Set) {
    gGetSeam = std::move(Get);
    gSetSeam = std::move(Set);
}
// Leaves the seams installed; SetXServer with two nullptrs removes those.
void Reset() {
    gSaverActive = TRUE;
    gSaverTimeOut = DefaultTimeOut;
}
}  // namespace SaverSeams
