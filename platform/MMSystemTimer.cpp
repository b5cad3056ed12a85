// The multimedia timer (timeSetEvent) on a thread of its own: deadlines are
// absolute points on the monotonic clock (start + n * delay), so a periodic
// timer never drifts, and a busy GUI thread delays no expiry. The callbacks run
// on that thread, one after another in deadline order. While the platform's
// timers are driven by hand (tests), a timer runs on a window timer instead.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "ControlsInternal.h"
#include "MMSystem.h"
#include "Windows.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TMMTimer {
    TClock::time_point Due;
    std::chrono::milliseconds Delay {0};
    bool Periodic = true;
    LPTIMECALLBACK Callback = nullptr;
    UINT_PTR User = 0;
    UINT_PTR WindowTimer = 0;  // driven by hand: the platform timer behind it
};

class TMMScheduler {
public:
    static TMMScheduler& Get() {
        static TMMScheduler S;
        return S;
    }
    ~TMMScheduler() {
        {
            std::lock_guard<std::mutex> L(FLock);
            FQuit = true;
            FWake.notify_all();
        }
        if (FThread.joinable()) FThread.join();
    }

    UINT Set(UINT Delay, LPTIMECALLBACK Callback, UINT_PTR User, bool Periodic) {
        std::lock_guard<std::mutex> L(FLock);
        UINT Id = ++FNextId;
        if (Id == 0) Id = ++FNextId;
        TMMTimer T;
        T.Delay = std::chrono::milliseconds(Delay);
        T.Due = TClock::now() + T.Delay;
        T.Periodic = Periodic;
        T.Callback = Callback;
        T.User = User;
        if (VandorLayer::ManualTimers()) {
            T.WindowTimer = SetTimer(nullptr, 0, Delay, WindowTick);
            if (T.WindowTimer == 0) return 0;
            FByWindowTimer[T.WindowTimer] = Id;
        } else if (!FThread.joinable()) {
            FThread = std::thread([this] { Run(); });
        }
        FTimers[Id] = T;
        FWake.notify_all();
        return Id;
    }

    bool Kill(UINT Id) {
        UINT_PTR Window = 0;
        {
            std::lock_guard<std::mutex> L(FLock);
            auto It = FTimers.find(Id);
            if (It == FTimers.end()) return false;
            Window = It->second.WindowTimer;
            if (Window) FByWindowTimer.erase(Window);
            FTimers.erase(It);
        }
        if (Window) KillTimer(nullptr, Window);
        // a callback of this timer that is running now ends before we return
        std::lock_guard<std::mutex> C(FCalling);
        return true;
    }

    UINT_PTR WindowTimerOf(UINT Id) {
        std::lock_guard<std::mutex> L(FLock);
        auto It = FTimers.find(Id);
        return It == FTimers.end() ? 0 : It->second.WindowTimer;
    }

private:
    static void WindowTick(HWND, UINT, UINT_PTR Window, DWORD) { Get().FireWindowTimer(Window); }

    void FireWindowTimer(UINT_PTR Window) {
        std::unique_lock<std::mutex> L(FLock);
        auto P = FByWindowTimer.find(Window);
        if (P == FByWindowTimer.end()) return;
        const UINT Id = P->second;
        const TMMTimer T = FTimers[Id];
        L.unlock();
        if (!T.Periodic) Kill(Id);
        std::lock_guard<std::mutex> C(FCalling);
        T.Callback(Id, 0, T.User, 0, 0);
    }

    void Run() {
        std::unique_lock<std::mutex> L(FLock);
        while (!FQuit) {
            // the earliest deadline of the timers this thread keeps
            auto Next = FTimers.end();
            for (auto It = FTimers.begin(); It != FTimers.end(); ++It)
                if (!It->second.WindowTimer && (Next == FTimers.end() || It->second.Due < Next->second.Due)) Next = It;
            if (Next == FTimers.end()) {
                FWake.wait(L);
                continue;
            }
            if (const TClock::time_point Due = Next->second.Due; TClock::now() < Due) {
                // a copy: the wait reads its deadline again after waking, when a
                // Kill may have freed the timer's entry
                FWake.wait_until(L, Due);
                continue;  // a timer may have been set or killed meanwhile
            }
            const UINT Id = Next->first;
            const TMMTimer T = Next->second;
            if (T.Periodic)
                Next->second.Due += T.Delay;  // absolute: a late expiry does not shift the next ones
            else
                FTimers.erase(Next);
            // the callback runs outside the table lock, but a Kill waits for it
            std::unique_lock<std::mutex> C(FCalling);
            L.unlock();
            T.Callback(Id, 0, T.User, 0, 0);
            C.unlock();
            L.lock();
        }
    }

    std::mutex FLock, FCalling;
    std::condition_variable FWake;
    std::map<UINT, TMMTimer> FTimers;
    std::map<UINT_PTR, UINT> FByWindowTimer;
    UINT FNextId = 0;
    bool FQuit = false;
    std::thread FThread;
};

}  // namespace

MMRESULT timeGetDevCaps(TIMECAPS* Caps, UINT Size) {
    if (!Caps || Size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
    Caps->wPeriodMin = 1;
    Caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT Period) { return Period >= 1 ? TIMERR_NOERROR : TIMERR_NOCANDO; }
MMRESULT timeEndPeriod(UINT Period) { return Period >= 1 ? TIMERR_NOERROR : TIMERR_NOCANDO; }

DWORD timeGetTime() { return GetTickCount(); }

UINT timeSetEvent(UINT Delay, UINT, LPTIMECALLBACK Callback, UINT_PTR User, UINT Flags) {
    if (Delay < 1 || Delay > 1000000 || !Callback) return 0;
    return TMMScheduler::Get().Set(Delay, Callback, User, (Flags & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT Id) { return TMMScheduler::Get().Kill(Id) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM; }

UINT_PTR timeEventWindowTimer(UINT Id) { return TMMScheduler::Get().WindowTimerOf(Id); }
