// Windows timers: manual in tests, QTimer in programs; failures; WM_TIMER.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Controls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "Windows.h"

namespace {
std::vector<std::pair<UINT_PTR, DWORD>> gTicks;
void CALLBACK Record(HWND, UINT Msg, UINT_PTR Id, DWORD Time) {
    EXPECT_EQ(Msg, WM_TIMER);
    gTicks.push_back({Id, Time});
}
int gNested = 0;
int gDepth = 0, gMaxDepth = 0;
void CALLBACK Busy(HWND, UINT, UINT_PTR, DWORD) {
    ++gNested;
    ++gDepth;
    gMaxDepth = std::max(gMaxDepth, gDepth);
    if (gDepth == 1) {
        // a tick handler that waits while the application processes messages
        QElapsedTimer T;
        T.start();
        while (T.elapsed() < 120) Application->ProcessMessages();
    }
    --gDepth;
}
}  // namespace

TEST(Timers, ManualTimersFireOnlyWhenTheTestSaysSo) {
    ASSERT_TRUE(TestSeams::ManualTimers());
    gTicks.clear();
    UINT_PTR A = SetTimer(nullptr, 1, 55, Record);
    UINT_PTR B = SetTimer(nullptr, 1, 100, Record);
    ASSERT_NE(A, 0u);
    ASSERT_NE(B, 0u);
    EXPECT_NE(A, B) << "a timer without a window gets an id of its own";
    QCoreApplication::processEvents();
    EXPECT_TRUE(gTicks.empty());
    TestSeams::AdvanceTimers(220);  // A at 55,110,165,220; B at 100,200
    std::vector<UINT_PTR> Ids;
    for (auto& T : gTicks) Ids.push_back(T.first);
    EXPECT_EQ(Ids, (std::vector<UINT_PTR>{A, B, A, A, B, A}));
    EXPECT_EQ(TestSeams::TimerInterval(A), 55u);
    EXPECT_TRUE(KillTimer(nullptr, A));
    EXPECT_FALSE(KillTimer(nullptr, A));
    EXPECT_FALSE(TestSeams::FireTimer(A));
    EXPECT_TRUE(TestSeams::FireTimer(B));
    EXPECT_EQ(gTicks.size(), 7u);
    KillTimer(nullptr, B);
    EXPECT_TRUE(TestSeams::ActiveTimers().empty());
}

TEST(Timers, SetTimerCanBeMadeToFail) {
    TestSeams::FailSetTimer(1);
    EXPECT_EQ(SetTimer(nullptr, 1, 55, Record), 0u);
    UINT_PTR Id = SetTimer(nullptr, 1, 55, Record);
    EXPECT_NE(Id, 0u);
    KillTimer(nullptr, Id);
    TestSeams::FailSetTimer(-1);
    EXPECT_EQ(SetTimer(nullptr, 1, 55, Record), 0u);
    EXPECT_EQ(SetTimer(nullptr, 1, 55, Record), 0u);
    TestSeams::FailSetTimer(0);
}

TEST(Timers, TimerWithAWindowSendsWmTimer) {
    std::vector<UINT_PTR> Got;
    HWND H = AllocateHWnd([&](TMessage& M) {
        if (M.Msg == WM_TIMER) Got.push_back(M.WParam);
    });
    EXPECT_EQ(SetTimer(H, 7, 30, nullptr), 7u);
    TestSeams::AdvanceTimers(95);
    EXPECT_EQ(Got, (std::vector<UINT_PTR>{7, 7, 7}));
    DeallocateHWnd(H);
    EXPECT_EQ(SetTimer(H, 8, 30, nullptr), 0u) << "no timer for a window that is gone";
    KillTimer(H, 7);
}

TEST(Timers, RealTimersTickWithoutDriftAndReenterFromProcessMessages) {
    TestSeams::SetManualTimers(false);
    QElapsedTimer T;
    // about 20 ticks in 400 ms (a busy machine may skip some, never add any),
    // each on the 20 ms grid of the first: late ticks do not shift the later ones.
    // A loaded machine (many test processes at once) delays single ticks now and
    // then; drift shifts every run, so one clean run of six is enough.
    size_t Count = 0;
    int OffGrid = 0;
    for (int Run = 0; Run < 6; ++Run) {
        gTicks.clear();
        UINT_PTR Id = SetTimer(nullptr, 1, 20, Record);
        ASSERT_NE(Id, 0u);
        T.start();
        while (T.elapsed() < 410) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        KillTimer(nullptr, Id);
        Count = gTicks.size();
        OffGrid = 0;
        for (auto& [Id, Time] : gTicks) {
            long D = long(Time - gTicks.front().second) % 20;
            if (std::min(D, 20 - D) > 4) ++OffGrid;
        }
        if (Count >= 12 && Count <= 21 && OffGrid <= 2) break;
    }
    EXPECT_GE(Count, 12u);
    EXPECT_LE(Count, 21u);
    EXPECT_LE(OffGrid, 2) << "ticks drift off the interval grid";
    // a tick that runs the message loop is called again from inside it when due
    gNested = gDepth = gMaxDepth = 0;
    UINT_PTR Id = SetTimer(nullptr, 1, 30, Busy);
    T.restart();
    while (gNested == 0 && T.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    KillTimer(nullptr, Id);
    EXPECT_EQ(gMaxDepth, 2);
    EXPECT_GE(gNested, 3);
    TestSeams::SetManualTimers(true);
}
