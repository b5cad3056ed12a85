// Precision timer TPrecTimer: no timer before a property is changed, periodic
// and one-shot events on the GUI thread with their expiry times, restarts on
// every change, the value rules (also while read from a form), design mode and
// destruction; the platform's timers are driven by hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Forms.h"
#include "TestSeams.h"
#include "Vandmisc.h"

namespace {

class VandmiscPrecTimer : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::SetManualTimers(true);
        TestSeams::SetVirtualClock(true);
        TestSeams::ProcessPosted();
        T = new TPrecTimer(nullptr);
        T->OnTimer = [this](TObject* Sender, Cardinal Time) {
            EXPECT_EQ(Sender, T);
            Times.push_back(Time);
        };
    }
    void TearDown() override {
        delete T;
        TestSeams::ProcessPosted();
        TestSeams::SetVirtualClock(false);
    }
    void Run(unsigned Ms) {
        TestSeams::AdvanceTimers(Ms);
        TestSeams::ProcessPosted();
    }
    bool Running() const {
        const auto a = TestSeams::ActiveTimers();
        return T->PlatformTimerId() != 0 &&
               std::find(a.begin(), a.end(), T->PlatformTimerId()) != a.end();
    }
    TPrecTimer* T = nullptr;
    std::vector<Cardinal> Times;
};

}  // namespace

TEST_F(VandmiscPrecTimer, NothingRunsUntilAPropertyChanges) {
    EXPECT_EQ(T->Interval(), 1000u);
    EXPECT_EQ(T->Resolution(), T->DevCaps().wPeriodMin);
    EXPECT_TRUE(T->Periodic());
    EXPECT_TRUE(T->Enabled());
    EXPECT_EQ(T->TimerId(), 0u);
    Run(5000);
    EXPECT_TRUE(Times.empty());
    T->SetInterval(100);
    EXPECT_TRUE(Running());
    EXPECT_EQ(TestSeams::TimerInterval(T->PlatformTimerId()), 100u);
}

TEST_F(VandmiscPrecTimer, PeriodicEventsCarryTheirExpiryTimes) {
    T->SetInterval(100);
    Run(350);
    ASSERT_EQ(Times.size(), 3u);
    EXPECT_EQ(Times[1] - Times[0], 100u);
    EXPECT_EQ(Times[2] - Times[1], 100u);
    // expiries handled late one after the other keep their own times
    Times.clear();
    TestSeams::AdvanceTimers(300);
    EXPECT_TRUE(Times.empty());  // nothing runs outside the message loop
    TestSeams::ProcessPosted();
    ASSERT_EQ(Times.size(), 3u);
    EXPECT_EQ(Times[1] - Times[0], 100u);
    EXPECT_EQ(Times[2] - Times[1], 100u);
}

TEST_F(VandmiscPrecTimer, EnabledPeriodicAndRestarts) {
    T->SetInterval(100);
    Run(50);
    T->SetResolution(10);  // a change restarts the time to the next event
    Run(60);
    EXPECT_TRUE(Times.empty());
    Run(40);
    EXPECT_EQ(Times.size(), 1u);
    // disabled: no events; enabled again with the current settings
    T->SetEnabled(false);
    EXPECT_EQ(T->TimerId(), 0u);
    EXPECT_FALSE(Running());
    Times.clear();
    Run(1000);
    EXPECT_TRUE(Times.empty());
    T->SetEnabled(true);
    Run(250);
    EXPECT_EQ(Times.size(), 2u);
    // one-shot: exactly one event after each change
    Times.clear();
    T->SetPeriodic(false);
    Run(1000);
    EXPECT_EQ(Times.size(), 1u);
    T->SetInterval(200);
    Run(1000);
    EXPECT_EQ(Times.size(), 2u);
    EXPECT_FALSE(Running());
}

TEST_F(VandmiscPrecTimer, ValueRules) {
    T->SetInterval(100);
    const UINT id = T->TimerId();
    struct Case {
        Cardinal Value;
        Cardinal Interval;
    };
    const Case intervals[] = {{0, 100}, {1000001, 100}, {0x80000000u, 100}, {100, 100}, {1, 1}, {50, 50}};
    for (const Case& c : intervals) {
        T->SetInterval(c.Value);
        EXPECT_EQ(T->Interval(), c.Interval) << c.Value;
    }
    EXPECT_NE(T->TimerId(), id);  // the taken values restarted it
    T->SetResolution(51);  // greater than the interval
    EXPECT_EQ(T->Resolution(), 1u);
    T->SetResolution(50);
    EXPECT_EQ(T->Resolution(), 50u);
    // read from a form: stored without a test
    TForm form(nullptr);
    TPrecTimer* r = nullptr;
    {
        TLoadingBracket bracket(&form);
        r = new TPrecTimer(&form);
        r->SetInterval(0);
        EXPECT_EQ(r->Interval(), 0u);
        EXPECT_EQ(r->TimerId(), 0u);  // the system refuses a zero delay
        r->SetInterval(5000000);
        EXPECT_EQ(r->Interval(), 5000000u);
    }
}

TEST_F(VandmiscPrecTimer, DesignModeAndDestruction) {
    TPrecTimer d(nullptr);
    d.SetDesigning(true);
    d.SetInterval(100);
    EXPECT_EQ(d.TimerId(), 0u);
    // destroyed with expiries still queued: they are dropped
    T->SetInterval(100);
    const UINT_PTR pid = T->PlatformTimerId();
    TestSeams::AdvanceTimers(300);
    delete T;
    T = nullptr;
    TestSeams::ProcessPosted();
    EXPECT_TRUE(Times.empty());
    const auto a = TestSeams::ActiveTimers();
    EXPECT_EQ(std::find(a.begin(), a.end(), pid), a.end());
}

// Real time: a 10 ms series while the GUI thread is blocked for 100 ms. The
// expiries keep their pace on the timer's own thread and all of them reach the
// GUI thread afterwards, in order, with their own times.
TEST(VandmiscPrecTimerRealTime, ABusyGuiThreadLosesNoExpiry) {
    const bool Manual = TestSeams::ManualTimers();
    TestSeams::SetManualTimers(false);
    TestSeams::SetVirtualClock(false);
    std::vector<Cardinal> Times;
    {
        TPrecTimer T(nullptr);
        T.OnTimer = [&](TObject*, Cardinal Time) { Times.push_back(Time); };
        QElapsedTimer Clock;
        Clock.start();
        T.SetInterval(10);
        auto Loop = [](int Ms) {
            QElapsedTimer L;
            L.start();
            while (L.elapsed() < Ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        };
        Loop(100);
        const size_t BeforeBlock = Times.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the GUI thread is busy
        EXPECT_EQ(Times.size(), BeforeBlock) << "events run on the GUI thread only";
        Loop(150);
        T.SetEnabled(false);
        const qint64 Ran = Clock.elapsed();
        QCoreApplication::processEvents();
        ASSERT_GE(Times.size(), size_t(Ran / 10 - 4)) << "expiries were lost";
        EXPECT_LE(Times.size(), size_t(Ran / 10 + 1));
    }
    Cardinal Gap = 0;
    for (size_t i = 1; i < Times.size(); ++i) {
        EXPECT_GE(Times[i], Times[i - 1]) << "in order";
        Gap = std::max(Gap, Times[i] - Times[i - 1]);
    }
    EXPECT_LT(Gap, 90u) << "the expiries of the busy time were lost";
    TestSeams::SetManualTimers(Manual);
}
