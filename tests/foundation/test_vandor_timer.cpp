// The timer and blink service, TSmartTimer and the unit's start and end.
// The tick is driven by hand (VandorTick); every test starts from a freshly
// started unit, so ids, the tick phase and the blinker phases start at 0.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "SysUtils.h"
#include "TestSeams.h"
#include "Vandor.h"

namespace {

class TimerService : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
    void TearDown() override {
        // Leave a running unit behind for the other suites.
        VandorFinalization();
        VandorInitialization();
    }
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) VandorTick();
    }
};

// Ticks (1-based) on which a handler was called.
struct CallLog {
    std::vector<int> At;
    int* Clock;
    explicit CallLog(int* AClock) : Clock(AClock) {}
    TNotifyEvent Handler() {
        return [this](TObject* Sender) {
            EXPECT_EQ(Sender, nullptr);
            At.push_back(*Clock);
        };
    }
};

TEST_F(TimerService, IdsAreLargestPlusOneAndGapsAreNotReused) {
    EXPECT_EQ(AddTimer([](TObject*) {}), 0);
    EXPECT_EQ(AddTimer([](TObject*) {}), 1);
    EXPECT_EQ(AddBlinker([](TObject*) {}), 2);
    RemoveTimer(1);
    EXPECT_EQ(AddTimer([](TObject*) {}), 3);  // the gap at 1 stays
    RemoveTimer(3);
    EXPECT_EQ(AddTimer([](TObject*) {}), 3);  // largest registered is 2 again
    for (int id : {0, 2, 3}) RemoveTimer(id);
    EXPECT_EQ(TimerEntryCount(), 0);
    EXPECT_EQ(AddTimer([](TObject*) {}), 0);
}

TEST_F(TimerService, NewTimerIsStoppedWithThousandTicks) {
    int id = AddTimer([](TObject*) {});
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_FALSE(r.Active);
    EXPECT_FALSE(r.Blinker);
    EXPECT_FALSE(r.Busy);
    EXPECT_EQ(r.Reload, 1000);
    EXPECT_EQ(r.TicksLeft, 1000);
    int calls = 0;
    RemoveTimer(id);
    id = AddTimer([&](TObject*) { ++calls; });
    Ticks(1200);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerService, EnableTimerGivesWholeTicksOfFiftyFiveAndAHalfMs) {
    struct Case { Word Ms; int Ticks; };
    const Case cases[] = {{1, 1}, {20, 1}, {50, 1}, {83, 1}, {84, 2}, {100, 2},
                          {500, 9}, {1000, 18}, {65535, 1181}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        int clock = 0;
        CallLog log(&clock);
        int id = AddTimer(log.Handler());
        EnableTimer(id, c.Ms);
        TEventRec r;
        ASSERT_TRUE(GetTimerEntry(id, r));
        EXPECT_EQ(r.Reload, c.Ticks);
        EXPECT_EQ(r.TicksLeft, c.Ticks);
        EXPECT_TRUE(r.Active);
        const int total = c.Ticks < 100 ? 3 * c.Ticks : c.Ticks;
        for (clock = 1; clock <= total; ++clock) VandorTick();
        std::vector<int> want;
        for (int t = c.Ticks; t <= total; t += c.Ticks) want.push_back(t);
        EXPECT_EQ(log.At, want);
        RemoveTimer(id);
    }
}

TEST_F(TimerService, EnableDisableAndUnknownIds) {
    int clock = 0;
    CallLog log(&clock);
    int id = AddTimer(log.Handler());

    EnableTimer(id, 0);  // ignored: stays disabled
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_FALSE(r.Active);

    EnableTimer(id, 500);  // 9 ticks
    for (clock = 1; clock <= 5; ++clock) VandorTick();
    EnableTimer(id, 500);  // restarts the count-down at tick 5
    for (; clock <= 14; ++clock) VandorTick();
    EXPECT_EQ(log.At, std::vector<int>({14}));

    for (; clock <= 17; ++clock) VandorTick();  // 6 left
    DisableTimer(id);
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_FALSE(r.Active);
    EXPECT_EQ(r.TicksLeft, 6);  // kept
    EnableTimer(id, 0);         // ignored on a disabled timer as well
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_FALSE(r.Active);
    for (; clock <= 40; ++clock) VandorTick();
    EXPECT_EQ(log.At.size(), 1u);

    // Ids that are not registered change nothing.
    EnableTimer(id + 1, 100);
    DisableTimer(-1);
    RemoveTimer(12345);
    EXPECT_FALSE(GetTimerEntry(id + 1, r));
    EXPECT_EQ(TimerEntryCount(), 1);
}

TEST_F(TimerService, EntriesWithoutHandlerAreSkipped) {
    int id = AddTimer(nullptr);
    EnableTimer(id, 50);
    Ticks(3);
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_EQ(r.TicksLeft, 1);  // not counted down
}

TEST_F(TimerService, EightBlinkersGetPhasesZeroToSixAndZero) {
    int clock = 0;
    std::vector<std::unique_ptr<CallLog>> logs;
    for (int i = 0; i < 8; ++i) {
        logs.push_back(std::make_unique<CallLog>(&clock));
        int id = AddBlinker(logs.back()->Handler());
        TEventRec r;
        ASSERT_TRUE(GetTimerEntry(id, r));
        EXPECT_TRUE(r.Blinker);
        EXPECT_TRUE(r.Active);  // runs at once
        EXPECT_EQ(r.Reload, i % 7);
    }
    const bool start = BlinkHigh;
    std::vector<bool> high;
    for (clock = 1; clock <= 21; ++clock) {
        VandorTick();
        high.push_back(BlinkHigh);
    }
    // Phase 0 runs on the tick that inverts BlinkHigh (7, 14, 21), phase k k ticks later.
    for (int i = 0; i < 8; ++i) {
        int p = i % 7;
        std::vector<int> want;
        for (int t = 1; t <= 21; ++t)
            if (t % 7 == p) want.push_back(t);
        EXPECT_EQ(logs[i]->At, want) << "blinker " << i;
    }
    for (int t = 1; t <= 21; ++t) {
        bool flips = (t / 7) % 2 == 1;
        EXPECT_EQ(high[t - 1], flips ? !start : start) << "tick " << t;
    }
}

TEST_F(TimerService, BusyHandlerIsPostponedOrSkippedInNestedTicks) {
    // A handler that lets the application process messages may see the tick
    // run again inside it: the plain timer is retried one tick later, the
    // blinker skipped.
    int calls = 0, nestedCalls = 0;
    int plain = -1;
    plain = AddTimer([&](TObject*) {
        ++calls;
        if (calls == 1) {
            VandorTick();  // nested: this entry is busy
            TEventRec r;
            ASSERT_TRUE(GetTimerEntry(plain, r));
            EXPECT_TRUE(r.Busy);
            EXPECT_EQ(r.TicksLeft, 1);
            ++nestedCalls;
        }
    });
    EnableTimer(plain, 100);  // 2 ticks
    Ticks(1);
    EXPECT_EQ(calls, 0);
    Ticks(1);  // call 1, with a nested tick inside
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nestedCalls, 1);
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(plain, r));
    EXPECT_FALSE(r.Busy);
    EXPECT_EQ(r.TicksLeft, 2);  // reloaded after the handler
    RemoveTimer(plain);

    // Blinker: its own phase comes round again only 7 ticks later, so let a
    // handler run 7 nested ticks and count.
    int blinks = 0;
    AddBlinker([&](TObject*) {
        ++blinks;
        if (blinks == 1) Ticks(7);
    });
    Ticks(7);
    EXPECT_EQ(blinks, 1);  // the nested round was skipped
    Ticks(7);
    EXPECT_EQ(blinks, 2);
}

TEST_F(TimerService, HandlerMayChangeItsOwnPeriod) {
    int clock = 0;
    int id = -1;
    std::vector<int> at;
    id = AddTimer([&](TObject*) {
        at.push_back(clock);
        EnableTimer(id, 200);  // 4 ticks from now on
    });
    EnableTimer(id, 50);
    for (clock = 1; clock <= 9; ++clock) VandorTick();
    EXPECT_EQ(at, std::vector<int>({1, 5, 9}));
}

// The walk must never touch an entry freed during it (run under ASan).
TEST_F(TimerService, HandlersMayRemoveEntriesDuringATick) {
    std::vector<int> order;
    int a = -1, b = -1, c = -1, d = -1;
    a = AddTimer([&](TObject*) { order.push_back(0); });
    b = AddTimer([&](TObject*) {
        order.push_back(1);
        RemoveTimer(b);  // itself
        RemoveTimer(a);  // one already visited
        RemoveTimer(c);  // one not yet visited
    });
    c = AddTimer([&](TObject*) { order.push_back(2); });
    d = AddTimer([&](TObject*) { order.push_back(3); });
    for (int id : {a, b, c, d}) EnableTimer(id, 50);
    Ticks(1);
    EXPECT_EQ(order, std::vector<int>({0, 1, 3}));
    EXPECT_EQ(TimerEntryCount(), 1);
    TEventRec r;
    EXPECT_FALSE(GetTimerEntry(b, r));
    EXPECT_TRUE(GetTimerEntry(d, r));
    EXPECT_EQ(AddTimer([](TObject*) {}), d + 1);
    order.clear();
    Ticks(2);
    EXPECT_EQ(order, std::vector<int>({3, 3}));
}

TEST_F(TimerService, HandlerMayRemoveEverythingAndRegisterAgain) {
    int added = -1, addedCalls = 0, calls = 0;
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(AddTimer([&](TObject*) {
            ++calls;
            for (int id : ids) RemoveTimer(id);
            ids.clear();
            added = AddTimer([&](TObject*) { ++addedCalls; });
            EnableTimer(added, 50);
        }));
        EnableTimer(ids.back(), 50);
    }
    Ticks(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(addedCalls, 0);  // added during the walk: runs from the next tick
    EXPECT_EQ(added, 0);       // nothing registered any more: ids start again at 0
    EXPECT_EQ(TimerEntryCount(), 1);
    Ticks(2);
    EXPECT_EQ(addedCalls, 2);
}

TEST_F(TimerService, HandlerMayEndTheUnit) {
    int later = 0;
    int id = AddTimer([&](TObject*) { VandorFinalization(); });
    EnableTimer(id, 50);
    int id2 = AddTimer([&](TObject*) { ++later; });
    EnableTimer(id2, 50);
    Ticks(1);
    EXPECT_FALSE(VandorUnitRunning());
    EXPECT_EQ(later, 0);
    Ticks(3);  // ignored
    EXPECT_EQ(TimerEntryCount(), 0);
}

TEST_F(TimerService, ThrowingHandlerLeavesTheServiceSound) {
    int calls = 0;
    int id = AddTimer([&](TObject*) {
        ++calls;
        if (calls == 1) throw std::runtime_error("boom");
    });
    int other = AddTimer([&](TObject*) { RemoveTimer(other); });
    EnableTimer(id, 50);
    EnableTimer(other, 50);
    RemoveTimer(other);
    other = AddTimer([&](TObject*) {});
    EXPECT_THROW(Ticks(1), std::runtime_error);
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(id, r));
    EXPECT_FALSE(r.Busy);
    EXPECT_EQ(r.TicksLeft, 1);
    Ticks(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerService, CallsAfterTheUnitEndAreIgnored) {
    auto* t = new TSmartTimer(nullptr);
    t->SetTimerMode(tmTicking);
    int id = AddTimer([](TObject*) {});
    VandorFinalization();
    VandorFinalization();  // idempotent
    EXPECT_EQ(AddTimer([](TObject*) {}), -1);
    EXPECT_EQ(AddBlinker([](TObject*) {}), -1);
    EnableTimer(id, 100);
    DisableTimer(id);
    RemoveTimer(id);
    Ticks(2);
    delete t;  // its destructor must not touch the freed list
    EXPECT_TRUE(saveShortDate.empty());
    EXPECT_TRUE(saveDecimalSeparator.empty());
    // An ended unit is not started again by first use; only explicitly.
    VandorEnsureInitialized();
    EXPECT_FALSE(VandorUnitRunning());
    VandorInitialization();
    EXPECT_TRUE(VandorUnitRunning());
    EXPECT_EQ(AddTimer([](TObject*) {}), 0);
}

TEST_F(TimerService, UnitStartSetsTheProcessFormats) {
    VandorFinalization();
    ShortDateFormat = "m/d/yyyy";
    DecimalSeparator = ',';
    VandorInitialization();
    EXPECT_EQ(saveShortDate, "m/d/yyyy");
    EXPECT_EQ(saveDecimalSeparator, ",");
    EXPECT_EQ(ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    VandorFinalization();
    // Not restored at the end; the saved copies are released.
    EXPECT_EQ(ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_TRUE(saveShortDate.empty());
    EXPECT_TRUE(saveDecimalSeparator.empty());
}

// The unit runs one 55 ms system timer whose callback is the tick.
TEST_F(TimerService, UnitStartRunsOneSystemTimerThatTicks) {
    VandorFinalization();
    const auto before = TestSeams::ActiveTimers();
    VandorInitialization();
    const auto after = TestSeams::ActiveTimers();
    ASSERT_EQ(after.size(), before.size() + 1);
    const UINT_PTR timer = after.back();
    EXPECT_EQ(TestSeams::TimerInterval(timer), 55u);
    VandorInitialization();  // idempotent: no second timer
    EXPECT_EQ(TestSeams::ActiveTimers().size(), after.size());

    int calls = 0;
    int id = AddTimer([&](TObject*) { ++calls; });
    EnableTimer(id, 100);  // 2 ticks
    EXPECT_TRUE(TestSeams::FireTimer(timer));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TestSeams::FireTimer(timer));
    EXPECT_EQ(calls, 1);

    VandorFinalization();  // kills it
    EXPECT_EQ(TestSeams::ActiveTimers().size(), before.size());
    EXPECT_FALSE(TestSeams::FireTimer(timer));
}

// In the program's mode the system timer ticks by itself while the loop runs.
TEST_F(TimerService, RealSystemTimerDrivesTheTick) {
    VandorFinalization();
    TestSeams::SetManualTimers(false);
    VandorInitialization();
    int calls = 0;
    int id = AddTimer([&](TObject*) { ++calls; });
    EnableTimer(id, 50);  // every tick
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400 && calls < 3) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    VandorFinalization();
    TestSeams::SetManualTimers(true);
    EXPECT_GE(calls, 3);
}

TEST_F(TimerService, NoSystemTimerRaisesOutOfResources) {
    VandorFinalization();
    TestSeams::FailSetTimer(1);
    try {
        VandorInitialization();
        ADD_FAILURE() << "no exception";
    } catch (const EOutOfResources& E) {
        EXPECT_EQ(E.Message(), "Not enough timers available");
    }
    EXPECT_FALSE(VandorUnitRunning());
    EXPECT_EQ(AddTimer([](TObject*) {}), 0);  // first use starts it now that timers can be had
    EXPECT_TRUE(VandorUnitRunning());
}

TEST(VandorGlobals, InitialValues) {
    const TColor want[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
                             clGray, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ColLookUp[i], want[i]) << i;
    EXPECT_EQ(BrakonStr.str(), "brak");
    EXPECT_FALSE(english);
}

// ---------------------------------------------------------------------------
// TSmartTimer
// ---------------------------------------------------------------------------
TEST_F(TimerService, SmartTimerDefaultsAndTime) {
    TSmartTimer t(nullptr);
    EXPECT_EQ(t.TimerId(), -1);
    EXPECT_EQ(t.Time(), 50);
    EXPECT_EQ(t.Cycles(), 1);
    EXPECT_EQ(t.TimerMode(), tmStopped);
    EXPECT_EQ(TimerEntryCount(), 0);
    t.SetTime(10);
    EXPECT_EQ(t.Time(), 50);
    t.SetTime(1000);
    EXPECT_EQ(t.Time(), 1000);
    EXPECT_EQ(TimerEntryCount(), 0);  // no entry until a running mode
}

TEST_F(TimerService, SmartTimerIterateFiresCyclesEventsThenStops) {
    struct Case { int Cycles; int Events; };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.Cycles);
        TSmartTimer t(nullptr);
        int events = 0;
        t.TimerEvent = [&](TObject* Sender, Boolean High) {
            EXPECT_EQ(Sender, &t);
            EXPECT_EQ(High, BlinkHigh);
            ++events;
        };
        t.SetTime(100);  // 2 ticks
        t.SetCycles(c.Cycles);
        t.SetTimerMode(tmIterate);
        int id = t.TimerId();
        ASSERT_NE(id, -1);
        Ticks(40);
        EXPECT_EQ(events, c.Events);
        EXPECT_EQ(t.TimerMode(), tmStopped);
        EXPECT_EQ(t.Cycles(), 0);
        EXPECT_EQ(t.TimerId(), id);  // the entry stays registered, disabled
        TEventRec r;
        ASSERT_TRUE(GetTimerEntry(id, r));
        EXPECT_FALSE(r.Active);
    }
    EXPECT_EQ(TimerEntryCount(), 0);  // the destructors removed them
}

TEST_F(TimerService, SmartTimerModes) {
    TSmartTimer t(nullptr);
    int events = 0;
    t.TimerEvent = [&](TObject*, Boolean) { ++events; };
    t.SetTimerMode(tmTicking);
    int tick = t.TimerId();
    TEventRec r;
    ASSERT_TRUE(GetTimerEntry(tick, r));
    EXPECT_FALSE(r.Blinker);
    EXPECT_EQ(r.Reload, 1);
    Ticks(3);
    EXPECT_EQ(events, 3);

    t.SetTime(500);  // re-enabled in tmTicking: 9 ticks
    ASSERT_TRUE(GetTimerEntry(tick, r));
    EXPECT_EQ(r.Reload, 9);

    t.SetTimerMode(tmBlinking);  // replaces the entry by a blinker (the id 0 is free again)
    EXPECT_EQ(t.TimerId(), tick);
    ASSERT_TRUE(GetTimerEntry(t.TimerId(), r));
    EXPECT_TRUE(r.Blinker);
    EXPECT_EQ(TimerEntryCount(), 1);
    events = 0;
    Ticks(14);
    EXPECT_EQ(events, 2);

    int blink = t.TimerId();
    t.SetTimerMode(tmStopped);  // disabled, still registered
    ASSERT_TRUE(GetTimerEntry(blink, r));
    EXPECT_FALSE(r.Active);
    Ticks(14);
    EXPECT_EQ(events, 2);

    t.SetTimerMode(tmIterate);  // a new plain entry; Time 500 gives 9 ticks
    ASSERT_TRUE(GetTimerEntry(t.TimerId(), r));
    EXPECT_EQ(r.Reload, 9);
    t.SetTime(100);  // in tmIterate only at the next change of mode
    ASSERT_TRUE(GetTimerEntry(t.TimerId(), r));
    EXPECT_EQ(r.Reload, 9);
    EXPECT_EQ(TimerEntryCount(), 1);
}

// A TimerEvent that changes the mode replaces the running entry from inside
// the tick; one that frees its timer must not be followed by field accesses.
TEST_F(TimerService, SmartTimerEventMayChangeModeOrFreeTheTimer) {
    auto* t = new TSmartTimer(nullptr);
    int events = 0;
    t->TimerEvent = [&](TObject*, Boolean) {
        ++events;
        if (events == 1) t->SetTimerMode(tmBlinking);
        else if (events == 2) t->SetTimerMode(tmTicking);
        else if (events == 3) t->SetTimerMode(tmStopped);
    };
    t->SetTimerMode(tmIterate);
    t->SetCycles(5);
    Ticks(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(t->TimerMode(), tmBlinking);
    Ticks(6);  // the blinker has phase 0: tick 7
    EXPECT_EQ(events, 2);
    EXPECT_EQ(t->TimerMode(), tmTicking);
    Ticks(1);  // the new 1-tick entry runs from the next tick on
    EXPECT_EQ(events, 3);
    EXPECT_EQ(t->TimerMode(), tmStopped);
    EXPECT_EQ(TimerEntryCount(), 1);

    t->TimerEvent = [&](TObject*, Boolean) {
        ++events;
        TSmartTimer* victim = t;
        t = nullptr;
        delete victim;  // frees this very function too: nothing may follow
    };
    t->SetCycles(1);
    t->SetTimerMode(tmIterate);  // the freed timer would otherwise stop itself
    Ticks(1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(events, 4);
    EXPECT_EQ(TimerEntryCount(), 0);
    Ticks(3);
}

TEST_F(TimerService, SmartTimerOwnedByAComponentIsFreedWithIt) {
    auto* owner = new TComponent(nullptr);
    auto* t = new TSmartTimer(owner);
    t->SetTimerMode(tmBlinking);
    EXPECT_EQ(TimerEntryCount(), 1);
    delete owner;
    EXPECT_EQ(TimerEntryCount(), 0);
}

}  // namespace
