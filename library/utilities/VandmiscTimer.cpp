// TPrecTimer on the layer's multimedia timer.
#include "Vandmisc.h"

namespace {

// The expiry: only posts the expiry time to the component's window.
void TimerCallback(UINT, UINT, UINT_PTR User, UINT_PTR, UINT_PTR) {
    // The time is read here, not in WndProc, so a message that waits in the queue still carries
    // the moment of expiry.
    PostMessage(reinterpret_cast<HWND>(User), TPrecTimer::WM_PRECTIMER, timeGetTime(), 0);
}

}  // namespace

TPrecTimer::TPrecTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    timeGetDevCaps(&FCaps, sizeof FCaps);
    FResolution = FCaps.wPeriodMin;
    FInterval = 1000;
    // Kept separately because timeEndPeriod must be given the same value as timeBeginPeriod.
    FBegunPeriod = FCaps.wPeriodMin;
    timeBeginPeriod(FBegunPeriod);
    FPeriodic = true;
    // No event is set here; UpdateTimer does that when a setter calls it.
    FEnabled = true;
    FTimerId = 0;
}

TPrecTimer::~TPrecTimer() {
    // The event goes before the window, since the callback posts to that window's handle.
    if (FTimerId != 0) timeKillEvent(FTimerId);
    FTimerId = 0;
    timeEndPeriod(FBegunPeriod);
    if (FWindowHandle) DeallocateHWnd(FWindowHandle);
    FWindowHandle = nullptr;
}

UINT_PTR TPrecTimer::PlatformTimerId() const { return FTimerId ? timeEventWindowTimer(FTimerId) : 0; }

// Ends the running event before setting another, so at most one is held and a change restarts the
// wait. While designing, nothing runs.
void TPrecTimer::UpdateTimer() {
    if (ComponentState().Contains(csDesigning)) return;
    if (FTimerId != 0) timeKillEvent(FTimerId);
    FTimerId = 0;
    if (FEnabled)
        FTimerId = timeSetEvent(FInterval, FResolution, TimerCallback, reinterpret_cast<UINT_PTR>(FWindowHandle),
                                FPeriodic ? TIME_PERIODIC : TIME_ONESHOT);
}

void TPrecTimer::SetEnabled(Boolean Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateTimer();
}

void TPrecTimer::SetPeriodic(Boolean Value) {
    if (Value == FPeriodic) return;
    FPeriodic = Value;
    UpdateTimer();
}

void TPrecTimer::SetInterval(Cardinal Value) {
    // While loading, the value is taken without the range test and the timer is set up even if the
    // value is unchanged.
    if (ComponentState().Contains(csReading)) {
        FInterval = Value;
        UpdateTimer();
        return;
    }
    // As a signed number a Value above 2147483647 turns negative and fails the lower limit.
    // Rejected values leave the old interval running.
    const auto v = static_cast<int32_t>(Value);
    if (Value == FInterval || v < static_cast<int32_t>(FCaps.wPeriodMin) || v > static_cast<int32_t>(FCaps.wPeriodMax))
        return;
    FInterval = Value;
    UpdateTimer();
}

void TPrecTimer::SetResolution(Cardinal Value) {
    // The resolution may not be coarser than the interval: with FInterval = 1000, a Value of 1500
    // is ignored.
    if (Value == FResolution || Value > FInterval) return;
    FResolution = Value;
    UpdateTimer();
}

void TPrecTimer::DoOnTimer(Cardinal Time) { Fire(OnTimer, this, Time); }

void TPrecTimer::WndProc(TMessage& Message) {
    if (Message.Msg == WM_PRECTIMER)
        DoOnTimer(static_cast<Cardinal>(Message.WParam));
    else
        Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
}
