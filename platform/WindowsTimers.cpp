// Windows timers on the GUI thread: QTimer (precise, drift-free) in programs,
// fired by hand in tests (TestSeams).
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "Controls.h"
#include "ControlsInternal.h"
#include "TestSeams.h"
#include "Windows.h"

namespace {

// Keeps a table of timers and runs each one when its time comes. SetTimer enters or resets an
// entry; then a QTimer or, in manual mode, the test calls decide when Fire calls the timer
// procedure or sends WM_TIMER. NextDue is counted on the monotonic clock in the first case and on
// gVirtualClock in the second, which is why SetManualTimers computes it anew when it switches.
// Entries are shared pointers, so one killed from inside its own handler lives until that handler
// returns.
constexpr UINT MinimumElapse = 10;  // as the system's lower limit

struct TTimerEntry {
    HWND Wnd = nullptr;
    UINT_PTR Id = 0;
    UINT Interval = 0;
    TIMERPROC Proc = nullptr;
    QTimer* Timer = nullptr;
    uint64_t Seq = 0;
    int64_t NextDue = 0;  // ms on the clock of its mode
    // Depth of handler calls now on the stack for this timer; RunReentrantTimers looks only at
    // entries where it is above 0.
    int Running = 0;
    bool Killed = false;
};

using TKey = std::pair<uintptr_t, UINT_PTR>;
std::map<TKey, std::shared_ptr<TTimerEntry>> gTimers;
uint64_t gSeq = 0;
UINT_PTR gNextId = 1;
bool gManual = false;
// Above 0: that many SetTimer calls still fail; below 0: they fail until it is set again.
int gFailCount = 0;
bool gVirtualTicks = false;
uint64_t gVirtualClock = 0;  // ms, advanced by the seams

int64_t MonotonicMs() {
    using namespace std::chrono;
    static const steady_clock::time_point Start = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - Start).count();
}

void Fire(const std::shared_ptr<TTimerEntry>& E) {
    if (E->Killed) return;
    ++E->Running;
    HWND Wnd = E->Wnd;
    UINT_PTR Id = E->Id;
    TIMERPROC Proc = E->Proc;
    SafeCall([&] {
        if (Proc) Proc(Wnd, WM_TIMER, Id, GetTickCount());
        else SendMessage(Wnd, WM_TIMER, Id, 0);
    });
    --E->Running;
}

void StartQtTimer(const std::shared_ptr<TTimerEntry>& E) {
    if (!E->Timer) {
        QObject* Parent = VandorLayer::Dispatcher();
        E->Timer = new QTimer(Parent);
        E->Timer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<TTimerEntry> W = E;
        QObject::connect(E->Timer, &QTimer::timeout, E->Timer, [W] {
            auto S = W.lock();
            if (!S) return;
            int64_t Now = MonotonicMs();
            // Counts from the planned time, not the actual one, so delays do not add up: with
            // interval 100 and due 1000, firing at 1005 gives 1100. Firing as late as 1250 gives
            // 1251 and drops the missed rounds.
            S->NextDue = std::max(S->NextDue + int64_t(S->Interval), Now + 1);
            Fire(S);
        });
    }
    E->NextDue = MonotonicMs() + E->Interval;
    E->Timer->start(int(E->Interval));
}

void DropQtTimer(TTimerEntry& E) {
    if (E.Timer) {
        E.Timer->stop();
        // A handler may kill its own timer, which lands here during the QTimer's timeout signal;
        // deleting the sender at once would pull it away from under the emission.
        E.Timer->deleteLater();
        E.Timer = nullptr;
    }
}

}  // namespace

UINT_PTR SetTimer(HWND Wnd, UINT_PTR IdEvent, UINT Elapse, TIMERPROC TimerFunc) {
    if (!VandorLayer::OnGuiThread()) return 0;
    if (gFailCount != 0) {
        if (gFailCount > 0) --gFailCount;
        return 0;
    }
    if (Wnd && !IsWindow(Wnd)) return 0;
    if (!Wnd && !TimerFunc) return 0;
    // The upper bound keeps the later cast to int for QTimer positive.
    Elapse = std::clamp<UINT>(Elapse, MinimumElapse, 0x7FFFFFFF);
    UINT_PTR Id = IdEvent;
    std::shared_ptr<TTimerEntry> E;
    if (Wnd) {
        auto It = gTimers.find({reinterpret_cast<uintptr_t>(Wnd), IdEvent});
        if (It != gTimers.end()) E = It->second;  // an existing timer is reset
    } else {
        Id = gNextId++;
    }
    if (!E) {
        E = std::make_shared<TTimerEntry>();
        E->Wnd = Wnd;
        E->Id = Id;
        E->Seq = ++gSeq;
        gTimers[{reinterpret_cast<uintptr_t>(Wnd), Id}] = E;
    }
    E->Interval = Elapse;
    E->Proc = TimerFunc;
    E->Killed = false;
    if (gManual) {
        DropQtTimer(*E);
        E->NextDue = int64_t(gVirtualClock) + Elapse;
    } else {
        if (!QCoreApplication::instance()) {
            gTimers.erase({reinterpret_cast<uintptr_t>(Wnd), Id});
            return 0;
        }
        StartQtTimer(E);
    }
    return Wnd ? (Id ? Id : 1) : Id;
}

BOOL KillTimer(HWND Wnd, UINT_PTR IdEvent) {
    auto It = gTimers.find({reinterpret_cast<uintptr_t>(Wnd), IdEvent});
    if (It == gTimers.end()) return FALSE;
    std::shared_ptr<TTimerEntry> E = It->second;
    gTimers.erase(It);
    E->Killed = true;
    DropQtTimer(*E);
    return TRUE;
}

DWORD GetTickCount() {
    if (gVirtualTicks) return static_cast<DWORD>(gVirtualClock);
    return static_cast<DWORD>(MonotonicMs() + 1000);
}

namespace VandorLayer {

bool ManualTimers() { return gManual; }
uint64_t VirtualClock() { return gVirtualClock; }

void RunReentrantTimers() {
    if (gManual) return;
    int64_t Now = MonotonicMs();
    // Collected first, since a handler may set or kill timers and so change gTimers under the
    // loop; Fire skips those killed in between.
    std::vector<std::shared_ptr<TTimerEntry>> Due;
    for (auto& [K, E] : gTimers)
        if (E->Running > 0 && !E->Killed && E->NextDue <= Now) Due.push_back(E);
    for (auto& E : Due) {
        E->NextDue = std::max(E->NextDue + int64_t(E->Interval), Now + 1);
        Fire(E);
    }
}

}  // namespace VandorLayer

namespace TestSeams {

void SetManualTimers(bool Manual) {
    if (Manual == gManual) return;
    gManual = Manual;
    for (auto& [K, E] : gTimers) {
        if (Manual) {
            DropQtTimer(*E);
            E->NextDue = int64_t(gVirtualClock) + E->Interval;
        } else if (QCoreApplication::instance()) {
            StartQtTimer(E);
        }
    }
}

bool ManualTimers() { return gManual; }

// Windowless ids come from one counter, whereas two windows may use the same id, so the windowless
// ones are searched first; otherwise the first match in table order is taken.
static std::shared_ptr<TTimerEntry> FindById(UINT_PTR Id) {
    for (auto& [K, E] : gTimers)
        if (!E->Wnd && E->Id == Id) return E;
    for (auto& [K, E] : gTimers)
        if (E->Id == Id) return E;
    return nullptr;
}

bool FireTimer(UINT_PTR Id) {
    auto E = FindById(Id);
    if (!E) return false;
    Fire(E);
    return true;
}

void AdvanceTimers(unsigned Ms) {
    const int64_t Target = int64_t(gVirtualClock) + Ms;
    if (!gManual) {
        gVirtualClock = uint64_t(Target);
        return;
    }
    // Fires due timers one by one in time order, ties by creation. With one timer due at 100 and
    // every 100 ms after, a step from 0 to 250 fires at 100 and 200, then sets the clock to 250.
    // The search starts over after each call because the handler may have changed the table.
    for (int Guard = 0; Guard < 10000000; ++Guard) {
        std::shared_ptr<TTimerEntry> Next;
        for (auto& [K, E] : gTimers) {
            if (E->Killed || E->NextDue > Target) continue;
            if (!Next || E->NextDue < Next->NextDue || (E->NextDue == Next->NextDue && E->Seq < Next->Seq)) Next = E;
        }
        if (!Next) break;
        gVirtualClock = uint64_t(std::max<int64_t>(Next->NextDue, int64_t(gVirtualClock)));
        // Moved on before the handler runs, so that a SetTimer inside it has the last word on
        // NextDue.
        Next->NextDue += Next->Interval;
        Fire(Next);
    }
    gVirtualClock = uint64_t(Target);
}

std::vector<UINT_PTR> ActiveTimers() {
    std::vector<std::shared_ptr<TTimerEntry>> All;
    for (auto& [K, E] : gTimers) All.push_back(E);
    std::sort(All.begin(), All.end(), [](auto& A, auto& B) { return A->Seq < B->Seq; });
    std::vector<UINT_PTR> Ids;
    for (auto& E : All) Ids.push_back(E->Id);
    return Ids;
}

unsigned TimerInterval(UINT_PTR Id) {
    auto E = FindById(Id);
    return E ? E->Interval : 0;
}

void FailSetTimer(int Count) { gFailCount = Count; }
void SetVirtualClock(bool On) { gVirtualTicks = On; }
void AdvanceClock(unsigned Ms) { gVirtualClock += Ms; }

}  // namespace TestSeams
