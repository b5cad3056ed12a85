// TPrecTimer and the precise timer it stands on.
#include <map>

#include "Vandmisc.h"

namespace {

// The precise timer: timers of the platform (GUI thread) behind ids of its own
// that are never reused, so killing a one-shot timer that has already fired
// can never hit a newer timer.
constexpr UINT PeriodMin = 1, PeriodMax = 1000000;
constexpr UINT TIME_ONESHOT = 0, TIME_PERIODIC = 1;

using TTimeCallback = void (*)(UINT Id, UINT Msg, UINT_PTR User, UINT_PTR, UINT_PTR);

struct TPreciseTimer {
    UINT_PTR PlatformId = 0;
    TTimeCallback Callback = nullptr;
    UINT_PTR User = 0;
    bool Periodic = true;
};

std::map<UINT, TPreciseTimer>& Timers() {
    static std::map<UINT, TPreciseTimer> t;
    return t;
}
std::map<UINT_PTR, UINT>& ByPlatformId() {
    static std::map<UINT_PTR, UINT> t;
    return t;
}
UINT NextId = 0;

void timeGetDevCaps(TIMECAPS& Caps) {
    Caps.wPeriodMin = PeriodMin;
    Caps.wPeriodMax = PeriodMax;
}
UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }
DWORD timeGetTime() { return GetTickCount(); }

void timeKillEvent(UINT Id) {
    auto it = Timers().find(Id);
    if (it == Timers().end()) return;
    KillTimer(nullptr, it->second.PlatformId);
    ByPlatformId().erase(it->second.PlatformId);
    Timers().erase(it);
}

void PlatformTick(HWND, UINT, UINT_PTR PlatformId, DWORD) {
    auto p = ByPlatformId().find(PlatformId);
    if (p == ByPlatformId().end()) return;
    const UINT id = p->second;
    const TPreciseTimer t = Timers()[id];
    if (!t.Periodic) timeKillEvent(id);
    if (t.Callback) t.Callback(id, 0, t.User, 0, 0);
}

UINT timeSetEvent(UINT Delay, UINT /*Resolution*/, TTimeCallback Callback, UINT_PTR User, UINT Flags) {
    if (Delay < PeriodMin || Delay > PeriodMax || !Callback) return 0;
    const UINT_PTR pid = SetTimer(nullptr, 0, Delay, PlatformTick);
    if (pid == 0) return 0;
    UINT id = ++NextId;
    if (id == 0) id = ++NextId;
    Timers()[id] = TPreciseTimer{pid, Callback, User, (Flags & TIME_PERIODIC) != 0};
    ByPlatformId()[pid] = id;
    return id;
}

// The expiry: only posts the expiry time to the component's window.
void TimerCallback(UINT, UINT, UINT_PTR User, UINT_PTR, UINT_PTR) {
    PostMessage(reinterpret_cast<HWND>(User), TPrecTimer::WM_PRECTIMER, timeGetTime(), 0);
}

}  // namespace

TPrecTimer::TPrecTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    timeGetDevCaps(FCaps);
    FResolution = FCaps.wPeriodMin;
    FInterval = 1000;
    FBegunPeriod = FCaps.wPeriodMin;
    timeBeginPeriod(FBegunPeriod);
    FPeriodic = true;
    FEnabled = true;
    FTimerId = 0;
}

TPrecTimer::~TPrecTimer() {
    if (FTimerId != 0) timeKillEvent(FTimerId);
    FTimerId = 0;
    timeEndPeriod(FBegunPeriod);
    if (FWindowHandle) DeallocateHWnd(FWindowHandle);
    FWindowHandle = nullptr;
}

UINT_PTR TPrecTimer::PlatformTimerId() const {
    auto it = Timers().find(FTimerId);
    return it == Timers().end() ? 0 : it->second.PlatformId;
}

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
    if (ComponentState().Contains(csReading)) {
        FInterval = Value;
        UpdateTimer();
        return;
    }
    const auto v = static_cast<int32_t>(Value);
    if (Value == FInterval || v < static_cast<int32_t>(FCaps.wPeriodMin) || v > static_cast<int32_t>(FCaps.wPeriodMax))
        return;
    FInterval = Value;
    UpdateTimer();
}

void TPrecTimer::SetResolution(Cardinal Value) {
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
