// The process-wide timer and blink service and TSmartTimer.
//
// All of it runs on the GUI thread. The list may change while a tick walks it:
// a handler may add entries, remove its own entry or others, or even end the
// unit. Entries are therefore never freed while a tick runs: RemoveTimer then
// only marks the entry as removed (it is skipped from then on and no longer
// counts as registered), and the outermost tick frees the marked entries when
// its walk is over. The walk visits only the positions that existed when the
// tick began; entries added during a tick take part from the next one.
#include <cmath>
#include <exception>
#include <new>
#include <vector>

#include "Vandor.h"

Boolean english = false;
Boolean BlinkHigh = false;

namespace {

struct TEntry {
    TEventRec Rec;
    bool Removed = false;
};

struct TTimerService {
    std::vector<TEntry*> List;  // in order of registration
    int TickPhase = 0;          // 0..6
    int NextBlinkPhase = 0;     // 0..6
    int TickDepth = 0;          // > 0 while a tick walks the list (nested ticks count up)
    bool SweepPending = false;  // entries were marked removed during a tick
    bool Orphaned = false;      // the unit ended during a tick: free everything afterwards

    ~TTimerService() {
        for (TEntry* e : List) delete e;
    }

    TEntry* Find(Integer Id) {
        for (TEntry* e : List)
            if (e->Rec.Id == Id && !e->Removed) return e;
        return nullptr;
    }

    void Sweep() {
        size_t j = 0;
        for (size_t i = 0; i < List.size(); ++i) {
            if (List[i]->Removed)
                delete List[i];
            else
                List[j++] = List[i];
        }
        List.resize(j);
        SweepPending = false;
    }
};

TTimerService* Service = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// Life of the list (called by the unit's start and end, VandorUnit.cpp)
// ---------------------------------------------------------------------------
void VandorTimerServiceCreate();
void VandorTimerServiceDestroy();

void VandorTimerServiceCreate() {
    if (Service) return;
    Service = new TTimerService;
}

void VandorTimerServiceDestroy() {
    TTimerService* s = Service;
    if (!s) return;
    Service = nullptr;  // from now on every call is ignored
    if (s->TickDepth > 0) {
        // A handler ended the unit: the running tick still walks this list.
        for (TEntry* e : s->List) e->Removed = true;
        s->Orphaned = true;
        return;
    }
    delete s;
}


// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------
namespace {

Integer AddEntry(TNotifyEvent&& Handler, bool Blinker, bool OnFlip = false) {
    TTimerService* s = Service;
    if (!s) return -1;
    TEntry* e = nullptr;
    try {
        Integer id = 0;
        for (const TEntry* x : s->List)
            if (!x->Removed && x->Rec.Id >= id) id = x->Rec.Id + 1;
        e = new TEntry;
        e->Rec.Id = id;
        e->Rec.Reload = 1000;
        e->Rec.TicksLeft = 1000;
        e->Rec.Handler = std::move(Handler);
        if (Blinker) {
            e->Rec.Blinker = true;
            e->Rec.Active = true;
            e->Rec.Reload = OnFlip ? Word(0) : static_cast<Word>(s->NextBlinkPhase);
        }
        s->List.push_back(e);
    } catch (const std::bad_alloc&) {
        delete e;
        return -1;
    }
    if (Blinker && !OnFlip) s->NextBlinkPhase = (s->NextBlinkPhase + 1) % 7;
    return e->Rec.Id;
}

}  // namespace

Integer AddTimer(TNotifyEvent Handler) {
    VandorEnsureInitialized();
    return AddEntry(std::move(Handler), false);
}

Integer AddBlinker(TNotifyEvent Handler) {
    VandorEnsureInitialized();
    return AddEntry(std::move(Handler), true);
}

Integer AddBlinkerOnFlip(TNotifyEvent Handler) {
    VandorEnsureInitialized();
    return AddEntry(std::move(Handler), true, true);
}

void EnableTimer(Integer Id, Word Ms) {
    if (Ms == 0 || !Service) return;
    TEntry* e = Service->Find(Id);
    if (!e) return;
    // Periods are whole ticks of 55.5 ms; halves round to the even neighbour.
    double ticks = std::nearbyint(static_cast<double>(Ms) / 55.5);
    Word t = ticks < 1.0 ? Word(1) : static_cast<Word>(ticks);
    e->Rec.Reload = t;
    e->Rec.TicksLeft = t;
    e->Rec.Active = true;
}

void DisableTimer(Integer Id) {
    if (!Service) return;
    if (TEntry* e = Service->Find(Id)) e->Rec.Active = false;
}

void RemoveTimer(Integer Id) {
    try {
        TTimerService* s = Service;
        if (!s) return;
        for (size_t i = 0; i < s->List.size(); ++i) {
            TEntry* e = s->List[i];
            if (e->Removed || e->Rec.Id != Id) continue;
            if (s->TickDepth > 0) {
                // The walk may be inside this very handler: free it afterwards.
                e->Removed = true;
                s->SweepPending = true;
            } else {
                s->List.erase(s->List.begin() + static_cast<std::ptrdiff_t>(i));
                delete e;
            }
            return;
        }
    } catch (...) {
        // Removing never fails for the caller.
    }
}

Integer TimerEntryCount() {
    if (!Service) return 0;
    Integer n = 0;
    for (const TEntry* e : Service->List)
        if (!e->Removed) ++n;
    return n;
}

Boolean GetTimerEntry(Integer Id, TEventRec& Entry) {
    if (!Service) return false;
    TEntry* e = Service->Find(Id);
    if (!e) return false;
    Entry = e->Rec;
    return true;
}

// ---------------------------------------------------------------------------
// The tick
// ---------------------------------------------------------------------------
namespace {

// Ends a walk even when a handler throws: the outermost walk frees what was
// removed meanwhile, and the list itself when the unit ended during the walk.
struct TTickScope {
    TTimerService* S;
    explicit TTickScope(TTimerService* AS) : S(AS) { ++S->TickDepth; }
    ~TTickScope() {
        if (--S->TickDepth > 0) return;
        if (S->Orphaned)
            delete S;
        else if (S->SweepPending)
            S->Sweep();
    }
};

// Calls one handler; Busy is cleared again even when it throws.
struct TBusyScope {
    TEntry* E;
    explicit TBusyScope(TEntry* AE) : E(AE) { E->Rec.Busy = true; }
    ~TBusyScope() { E->Rec.Busy = false; }
};

}  // namespace

void VandorTick() {
    TTimerService* s = Service;
    if (!s) return;
    TTickScope scope(s);

    if (++s->TickPhase > 6) {
        s->TickPhase = 0;
        BlinkHigh = !BlinkHigh;
    }
    const int phase = s->TickPhase;

    const size_t count = s->List.size();  // entries added during the walk wait for the next tick
    for (size_t i = 0; i < count && i < s->List.size(); ++i) {
        TEntry* e = s->List[i];  // stays allocated until the outermost walk ends
        TEventRec& r = e->Rec;
        if (e->Removed || !r.Handler || !r.Active) continue;
        if (r.Blinker) {
            if (r.Reload != phase || r.Busy) continue;
            TBusyScope busy(e);
            r.Handler(nullptr);
        } else {
            if (r.TicksLeft > 0) --r.TicksLeft;
            if (r.TicksLeft > 0) continue;
            if (r.Busy) {
                r.TicksLeft = 1;  // still running from an earlier tick: retry on the next one
                continue;
            }
            try {
                TBusyScope busy(e);
                r.Handler(nullptr);
            } catch (...) {
                r.TicksLeft = r.Reload;
                throw;
            }
            // The period as it is after the handler (it may have changed it).
            r.TicksLeft = r.Reload;
        }
        if (s->Orphaned) break;  // a handler ended the unit
    }
}

// ---------------------------------------------------------------------------
// TSmartTimer
// ---------------------------------------------------------------------------
TSmartTimer::TSmartTimer(TComponent* AOwner) : TComponent(AOwner) {
    VandorEnsureInitialized();
}

TSmartTimer::~TSmartTimer() {
    if (FDestroyed) *FDestroyed = true;
    if (FTimerId != -1) RemoveTimer(FTimerId);
}

void TSmartTimer::SetTime(Word Value) {
    if (Value < 50) Value = 50;
    if (Value == FTime) return;
    FTime = Value;
    if (FTimerId != -1 && FTimerMode == tmTicking) EnableTimer(FTimerId, FTime);
}

void TSmartTimer::SetTimerMode(TTimerMode Value) {
    if (Value == FTimerMode) return;
    FTimerMode = Value;
    switch (Value) {
        case tmStopped:
            if (FTimerId != -1) DisableTimer(FTimerId);
            break;
        case tmTicking:
        case tmIterate:
            ClearTimer();
            FTimerId = AddTimer([this](TObject* Sender) { TimerInt(Sender); });
            EnableTimer(FTimerId, FTime);
            break;
        case tmBlinking:
            ClearTimer();
            FTimerId = AddBlinker([this](TObject* Sender) { TimerInt(Sender); });
            break;
    }
}

void TSmartTimer::ClearTimer() {
    if (FTimerId == -1) return;
    DisableTimer(FTimerId);
    RemoveTimer(FTimerId);
    FTimerId = -1;
}

void TSmartTimer::TimerInt(TObject* /*Sender*/) {
    if (FTimerMode == tmIterate) --FCycles;
    if (TimerEvent) {
        // The event may free this timer; notice it before touching a field again.
        bool destroyed = false;
        bool* outer = FDestroyed;
        FDestroyed = &destroyed;
        try {
            TimerEvent(this, BlinkHigh);
        } catch (...) {
            if (!destroyed) FDestroyed = outer;
            else if (outer) *outer = true;
            throw;
        }
        if (destroyed) {
            if (outer) *outer = true;
            return;
        }
        FDestroyed = outer;
    }
    if (FTimerMode == tmIterate && FCycles <= 0) {
        FCycles = 0;
        DisableTimer(FTimerId);
        FTimerMode = tmStopped;
    }
}
