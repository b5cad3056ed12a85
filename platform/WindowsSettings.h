// WindowsSettings: the priority class of the running process and the
// screen-saver settings of the session.
#pragma once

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

// Screen-saver settings. There is no session-wide screen saver the process can
// switch safely here (no display server to ask, and no outside program is
// run), so the layer keeps the session's values itself: active TRUE and a
// time-out of 600 seconds at start. Flags are ignored (nothing is written to
// a profile or broadcast).
constexpr UINT SPI_GETSCREENSAVETIMEOUT = 14, SPI_SETSCREENSAVETIMEOUT = 15, SPI_GETSCREENSAVEACTIVE = 16,
               SPI_SETSCREENSAVEACTIVE = 17;
// GET: Param points to a BOOL (active) or an int (time-out, seconds); FALSE
// when it is nullptr. SET: UiParam is the value (a negative time-out: FALSE).
// Other actions: FALSE.
BOOL SystemParametersInfo(UINT Action, UINT UiParam, void* Param, UINT WinIni);
inline BOOL SystemParametersInfoA(UINT Action, UINT UiParam, void* Param, UINT WinIni) {
    return SystemParametersInfo(Action, UiParam, Param, WinIni);
}
