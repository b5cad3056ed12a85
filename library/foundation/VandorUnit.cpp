// Start and end of unit Vandor.
//
// The unit start runs once per process, before the first component needs it:
// VandorEnsureInitialized() is called by the constructors of the base classes
// and of TSmartTimer and by AddTimer/AddBlinker, and a program may call
// VandorInitialization() itself at its start (after the application object
// exists: the system timer needs it). The unit end runs when the application
// object is destroyed, or at process exit, or when called; it is idempotent,
// and after it every timer call is ignored, so components destroyed later do
// not touch a freed timer list. An ended unit is not started again on first
// use; VandorInitialization() starts it again explicitly.
#include <QCoreApplication>

#include <cstdlib>

#include "SysUtils.h"
#include "Vandor.h"
#include "Windows.h"

void VandorTimerServiceCreate();
void VandorTimerServiceDestroy();

TColor ColLookUp[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy,    clPurple, clTeal, clSilver,
                        clGray,  clRed,    clLime,  clYellow, clBlue,   clFuchsia, clAqua, clWhite};
string4 BrakonStr = "brak";
AnsiString saveShortDate;
AnsiString saveDecimalSeparator;

namespace {

enum TUnitState { usNeverStarted, usRunning, usEnded };
TUnitState UnitState = usNeverStarted;
bool TimerRunning = false;
UINT_PTR TimerHandle = 0;
bool EndHooked = false;

// The class library's standard message for missing timers.
const char* const SNoTimersText = "Not enough timers available";

void CALLBACK TickProc(HWND, UINT, UINT_PTR, DWORD) { VandorTick(); }

void EndAtExit() { VandorFinalization(); }

}  // namespace

void VandorInitialization() {
    if (UnitState == usRunning) return;

    saveShortDate = ShortDateFormat;
    saveDecimalSeparator = std::string(1, DecimalSeparator);
    ShortDateFormat = "dd.mm.yy";
    DecimalSeparator = '.';

    BuildDigitTables();

    VandorTimerServiceCreate();
    // Requested id 1; without a window the system hands out its own id, kept for KillTimer.
    TimerHandle = SetTimer(nullptr, 1, 55, TickProc);
    TimerRunning = TimerHandle != 0;
    if (!TimerRunning) {
        // The unit stays not started: the next use tries again and fails the same way.
        VandorTimerServiceDestroy();
        UnitState = usNeverStarted;
        throw EOutOfResources(SNoTimersText);
    }
    UnitState = usRunning;

    if (!EndHooked) {
        EndHooked = true;
        if (QCoreApplication::instance()) qAddPostRoutine(EndAtExit);
        std::atexit(EndAtExit);
    }
}

void VandorFinalization() {
    if (UnitState != usRunning) return;
    UnitState = usEnded;
    if (TimerRunning) {
        KillTimer(nullptr, TimerHandle);
        TimerRunning = false;
        TimerHandle = 0;
    }
    VandorTimerServiceDestroy();
    saveShortDate.clear();
    saveDecimalSeparator.clear();
}

void VandorEnsureInitialized() {
    if (UnitState == usNeverStarted) VandorInitialization();
}

Boolean VandorUnitRunning() { return UnitState == usRunning; }
