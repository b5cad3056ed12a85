// WindowsSettings: priority class on setpriority, screen saver kept in the layer.
#include "WindowsSettings.h"

#include <sys/resource.h>

#include <cerrno>
#include <climits>

namespace {
constexpr HANDLE CurrentProcess = -1;
BOOL gSaverActive = TRUE;
int gSaverTimeOut = 600;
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
    errno = 0;
    int Nice = getpriority(PRIO_PROCESS, 0);
    if (Nice == -1 && errno != 0) return 0;
    if (Nice < -15) return REALTIME_PRIORITY_CLASS;
    if (Nice < 0) return HIGH_PRIORITY_CLASS;
    if (Nice >= 10) return IDLE_PRIORITY_CLASS;
    return NORMAL_PRIORITY_CLASS;
}

BOOL SystemParametersInfo(UINT Action, UINT UiParam, void* Param, UINT) {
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
            if (UiParam > UINT(INT_MAX)) return FALSE;
            gSaverTimeOut = int(UiParam);
            return TRUE;
        default: return FALSE;
    }
}
