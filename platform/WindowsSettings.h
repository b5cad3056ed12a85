// WindowsSettings: the priority class of the running process and the
// screen-saver settings of the session.
#pragma once

#include <functional>

#include "Messages.h"
#include "WindowsProcess.h"

// The running process (a pseudo handle; the only process these calls accept).
HANDLE GetCurrentProcess();
// The priority class maps onto the process's nice value: NORMAL 0, IDLE 19,
// HIGH -10, REALTIME -20. Reading maps back by range (below -15 REALTIME,
// below 0 HIGH, 10 and above IDLE, else NORMAL). Raising the priority needs
// CAP_SYS_NICE; without it, or for another handle or an unknown class, FALSE
// and nothing changes.
BOOL SetPriorityClass(HANDLE Process, DWORD PriorityClass);
DWORD GetPriorityClass(HANDLE Process);  // 0 for another handle

// Screen-saver settings. On an X11 display (the application runs on Qt's xcb
// platform) they are the X server's own screen-saver settings, as `xset q`
// shows them: the saver is active while the server's time-out is not 0; the
// time-out is the server's time-out in seconds. Switching the saver off sets
// the server's time-out to 0 and remembers the time-out it had, so switching
// it on again brings that back; a time-out set while the saver is off is
// remembered for the next switching on. The cycle, blanking and exposure
// settings of the server are kept as they are; a time-out above 32767 seconds
// (the server's limit) is refused. Without an X11 display the layer keeps the
// values itself: active TRUE and a time-out of 600 seconds at start. Flags
// are ignored (nothing is written to a profile or broadcast).
constexpr UINT SPI_GETSCREENSAVETIMEOUT = 14, SPI_SETSCREENSAVETIMEOUT = 15, SPI_GETSCREENSAVEACTIVE = 16,
               SPI_SETSCREENSAVEACTIVE = 17;
// GET: Param points to a BOOL (active) or an int (time-out, seconds); FALSE
// when it is nullptr. SET: UiParam is the value (a negative time-out: FALSE).
// Other actions: FALSE.
BOOL SystemParametersInfo(UINT Action, UINT UiParam, void* Param, UINT WinIni);
inline BOOL SystemParametersInfoA(UINT Action, UINT UiParam, void* Param, UINT WinIni) {
    return SystemParametersInfo(Action, UiParam, Param, WinIni);
}

namespace SaverSeams {
// The X server's screen-saver values (GetScreenSaver / SetScreenSaver).
struct TXSaver {
    int TimeOut = 0;   // seconds, 0: off
    int Interval = 0;  // the cycle, seconds
    int PreferBlanking = 0;
    int AllowExposures = 0;
};
// Tests stand in for the X server: Get fills the values (false: no display),
// Set writes them (false: refused). Both nullptr: the real display again.
void SetXServer(std::function<bool(TXSaver&)> Get, std::function<bool(const TXSaver&)> Set);
// Back to the start values of the layer (active, 600 s, no time-out remembered).
void Reset();
}  // namespace SaverSeams
