// Process priority (on the nice value) and the screen-saver control.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Dialogs.h"
#include "TestSeams.h"
#include "Vandbits.h"

namespace {

// Checks the priority component against the real nice value of the process, and the screen-saver
// control against the session settings. The one real lowering runs in a forked child, so the test
// process stays at nice 0. Outside design mode the control notes what it finds when built and
// gives it back when destroyed, which is why each control lives in an inner block that closes
// before the final checks. The last test puts a simulated X server behind the same
// SystemParametersInfo calls and takes it away at the end.
TEST(ProcPriority, InvalidValuesBecomeNormalAfterAMessage) {
    TestSeams::ClearDialogs();
    TVdProcPriority P(nullptr);
    // 33 stands right beside the valid 32: values must match exactly and are not rounded. Each
    // refusal brings a message of its own, hence three dialogs.
    for (Word V : {Word(100), Word(0), Word(33)}) {
        P.SetPriority(V);
        EXPECT_EQ(P.ProcessPriority(), 32) << V;
    }
    ASSERT_EQ(TestSeams::Dialogs().size(), 3u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Priority should be within 32, 64, 128, 256");
    EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtError));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 0);
    TestSeams::ClearDialogs();
}

TEST(ProcPriority, SetsAndReadsTheOwnProcess) {
    // Lowering the priority cannot be undone without privileges: do it in a child.
    pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        TVdProcPriority P(nullptr);
        P.SetPriority(64);
        // Class 64 is written as nice 19, the weakest priority.
        int Code = (P.LastResult() && getpriority(PRIO_PROCESS, 0) == 19 && P.ProcessPriority() == 64) ? 0 : 1;
        // a class set from outside is what reading gives back
        setpriority(PRIO_PROCESS, 0, 12);
        // Nice 12 is not the 19 written before, yet it reads as 64 too: reading maps a range of
        // nice values to one class.
        if (P.ProcessPriority() != 64) Code = 2;
        // The exit code carries the result, as a failed EXPECT in the child would not count in the
        // parent. _exit skips the exit handlers and buffered output inherited from the parent.
        _exit(Code);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    // The exit status below has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);

    // While designing only the stored value changes; another handle is refused.
    TVdProcPriority D(nullptr);
    D.SetDesigning(true);
    D.SetPriority(64);
    EXPECT_EQ(D.ProcessPriority(), 64);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), 0);
    EXPECT_FALSE(SetPriorityClass(1234, NORMAL_PRIORITY_CLASS));
    EXPECT_FALSE(SetPriorityClass(GetCurrentProcess(), 77));
}

struct TSaver {
    BOOL Active = FALSE;
    int TimeOut = 0;
};
TSaver Saver() {
    TSaver S;
    SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &S.Active, 0);
    SystemParametersInfo(SPI_GETSCREENSAVETIMEOUT, 0, &S.TimeOut, 0);
    return S;
}

TEST(ScrnSaveCtrl, SetsTheSessionAndRestoresWhatItFound) {
    ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, 300, nullptr, 0));
    ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));
    {
        TScrnSaveCtrl C(nullptr);
        EXPECT_FALSE(C.SaverEnable()) << "not initialised from the session";
        // The property is false already, yet the call must reach the session; a setter that
        // skipped equal values would leave the saver on.
        C.SetEnabled(false);  // as a loading form does
        EXPECT_FALSE(Saver().Active);
        C.SetTimeOut(60);
        C.SetEnabled(true);
        C.SetTimeOut(120);
        EXPECT_TRUE(Saver().Active);
        EXPECT_EQ(Saver().TimeOut, 120);
        C.SetEnabled(false);
    }
    EXPECT_TRUE(Saver().Active);
    EXPECT_EQ(Saver().TimeOut, 300);

    // Designing: nothing reaches the session, also not at destruction.
    {
        TComponent Owner(nullptr);
        Owner.SetDesigning(true);
        TScrnSaveCtrl D(&Owner);
        D.SetEnabled(false);
        D.SetTimeOut(5);
        // Changed behind D's back: if D restored at destruction, the 300 from before would return.
        SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, 400, nullptr, 0);
    }
    EXPECT_TRUE(Saver().Active);
    EXPECT_EQ(Saver().TimeOut, 400);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, UINT(-5), nullptr, 0));
}

TEST(ScrnSaveCtrl, OnAnXServerSwitchesTheServersTimeOutAndRestoresIt) {
    // Both lambdas capture these locals by reference, so they must be replaced before the test
    // returns.
    SaverSeams::TXSaver Server{600, 600, 1, 1};
    int Writes = 0;
    SaverSeams::Reset();
    SaverSeams::SetXServer([&](SaverSeams::TXSaver& V) { V = Server; return true; },
                           [&](const SaverSeams::TXSaver& V) {
                               ++Writes;
                               Server = V;
                               return true;
                           });
    {
        TScrnSaveCtrl C(nullptr);
        EXPECT_TRUE(C.OrgActive());
        EXPECT_EQ(C.OrgTimeOut(), 600);
        // what a loading form does: off, then the time-out (taken while off)
        C.SetEnabled(false);
        C.SetTimeOut(5);
        // Off is a server time-out of 0. The 5 set meanwhile is only remembered, and it is
        // reported although the server still holds 0.
        EXPECT_EQ(Server.TimeOut, 0);
        EXPECT_FALSE(Saver().Active);
        EXPECT_EQ(Saver().TimeOut, 5);
        struct {
            bool On;
            int TimeOut;  // 0: leave it
            int Server;
        } const Steps[] = {{true, 0, 5}, {true, 20, 20}, {false, 0, 0}, {false, 60, 0}, {true, 0, 60}};
        // Switching comes first, then the time-out. The fourth step sets 60 while off, so the
        // server stays at 0; the fifth only switches on and brings the 60 out.
        for (const auto& S : Steps) {
            C.SetEnabled(S.On);
            if (S.TimeOut) C.SetTimeOut(S.TimeOut);
            EXPECT_EQ(Server.TimeOut, S.Server) << S.On << " " << S.TimeOut;
            EXPECT_EQ(Saver().Active, S.Server != 0 ? TRUE : FALSE);
        }
        // the other settings of the server stay
        EXPECT_EQ(Server.Interval, 600);
        EXPECT_EQ(Server.PreferBlanking, 1);
        EXPECT_EQ(Server.AllowExposures, 1);
        EXPECT_FALSE(SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, 40000, nullptr, 0)) << "above the server's limit";
    }
    EXPECT_EQ(Server.TimeOut, 600);
    EXPECT_GT(Writes, 0);

    // a server found off stays off, with the time-out given back for later
    Server.TimeOut = 0;
    {
        TScrnSaveCtrl C(nullptr);
        EXPECT_FALSE(C.OrgActive());
        C.SetEnabled(true);
        C.SetTimeOut(10);
        EXPECT_EQ(Server.TimeOut, 10);
    }
    EXPECT_EQ(Server.TimeOut, 0);
    // The server holds 0 here, so the 600 comes from what the layer remembers.
    EXPECT_EQ(Saver().TimeOut, 600);

    // no display: the layer's own values
    SaverSeams::SetXServer([](SaverSeams::TXSaver&) { return false; }, nullptr);
    SaverSeams::Reset();
    EXPECT_TRUE(Saver().Active);
    EXPECT_EQ(Saver().TimeOut, 600);
    SaverSeams::SetXServer(nullptr, nullptr);
}

}  // namespace
