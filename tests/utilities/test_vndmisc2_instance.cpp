// TDoubleInst on the per-user named mutex, and TExecExe starting programs
// directly from a command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Dialogs.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vndmisc2.h"
#include "Windows.h"

namespace {

class TCountingInst : public TDoubleInst {
public:
    using TDoubleInst::TDoubleInst;
    int Ended = 0;

protected:
    void EndInstance() override { ++Ended; }
};

// A title of this test process's own, so parallel test processes never meet.
class DoubleInst : public ::testing::Test {
protected:
    void SetUp() override {
        Saved = Application->Title();
        Application->SetTitle("C:\\Tools\\VndTest" + std::to_string(getpid()));
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
    }
    void TearDown() override {
        Application->SetTitle(Saved);
        TestSeams::ClearDialogs();
    }
    std::string Saved;
};

TEST_F(DoubleInst, MutexNamesAreLockFilesThatCannotLeaveTheirFolder) {
    EXPECT_EQ(TDoubleInst::MutexName("C:\\Tools\\Demo"), "Demo");
    EXPECT_EQ(TDoubleInst::MutexName("D:Demo"), "Demo");
    EXPECT_EQ(TDoubleInst::MutexName("Demo"), "Demo");
    for (const char* Name : {"../../etc/passwd", "a/b", "..", "x\ny"}) {
        std::string P = MutexLockPath(Name);
        std::string Folder = P.substr(0, P.rfind('/'));
        EXPECT_EQ(Folder, MutexLockPath("plain").substr(0, MutexLockPath("plain").rfind('/'))) << Name;
        EXPECT_EQ(P.find("/..", Folder.size()), std::string::npos) << P;
    }
    EXPECT_NE(MutexLockPath("a/b"), MutexLockPath("a_b")) << "distinct names stay distinct";
    // the same name twice: the second handle reports the mutex as existing;
    // after the first is closed a new one is the first again
    std::string N = "VndMutex" + std::to_string(getpid());
    HANDLE A = CreateMutexA(nullptr, TRUE, N);
    ASSERT_NE(A, 0);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE B = CreateMutexA(nullptr, TRUE, N);
    ASSERT_NE(B, 0);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // another process sees the lock too
    auto OtherProcessGetsLock = [&] {
        STARTUPINFOA S;
        PROCESS_INFORMATION P;
        EXPECT_TRUE(CreateProcessA("", "flock -n " + MutexLockPath(N) + " true", nullptr, nullptr, FALSE,
                                   NORMAL_PRIORITY_CLASS, nullptr, "", &S, &P));
        DWORD Code = STILL_ACTIVE;
        for (int I = 0; I < 400 && Code == STILL_ACTIVE; ++I, usleep(5000)) GetExitCodeProcess(P.hProcess, &Code);
        CloseHandle(P.hProcess);
        CloseHandle(P.hThread);
        return Code == 0;
    };
    EXPECT_FALSE(OtherProcessGetsLock());
    CloseHandle(B);
    CloseHandle(A);
    EXPECT_TRUE(OtherProcessGetsLock());
    HANDLE C = CreateMutexA(nullptr, TRUE, N);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(C);
    struct stat St;
    ASSERT_EQ(stat(MutexLockPath(N).c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    unlink(MutexLockPath(N).c_str());
    EXPECT_EQ(CreateMutexA(nullptr, TRUE, std::string(201, 'x')), 0);
    EXPECT_FALSE(CloseHandle(12345678));
}

TEST_F(DoubleInst, SecondInstanceBeepsTellsAndEnds) {
    TCountingInst First(nullptr);
    First.Loaded();
    EXPECT_NE(First.MutexHandle(), 0);
    EXPECT_EQ(TestSeams::BeepCount(), 0) << "the first instance runs quietly";

    struct Case {
        bool ShowInfo, Switch, HandlerAborts;
        std::string InfoText, WantText;
        bool WantEnded;
    };
    const Case Cases[] = {
        {false, false, false, "", "", false},  // beeps only and runs on
        {true, false, false, "", "This Application is already running!", false},
        {true, true, false, "", "This Application is already running!\rSwitch to\tfirst Instance", true},
        {true, true, false, "Already open", "Already open", true},
        {false, false, true, "", "", true},    // the handler ends it without switching
    };
    for (const Case& C : Cases) {
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        TCountingInst Second(nullptr);
        Second.ShowInfo = C.ShowInfo;
        Second.SwitchToPrev = C.Switch;
        Second.InfoText = C.InfoText;
        int Calls = 0;
        Second.OnDuplicate = [&](TObject* S, Boolean& Abort) {
            EXPECT_EQ(S, &Second);
            EXPECT_FALSE(Abort);
            ++Calls;
            Abort = C.HandlerAborts;
        };
        Second.Loaded();
        ASSERT_EQ(TestSeams::Beeps().size(), 1u) << C.WantText;
        EXPECT_EQ(TestSeams::Beeps()[0].Type, 1u);
        EXPECT_EQ(Calls, 1);
        if (C.WantText.empty()) {
            EXPECT_TRUE(TestSeams::Dialogs().empty());
        } else {
            ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
            EXPECT_EQ(TestSeams::Dialogs()[0].Text, C.WantText);
            EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtInformation));
        }
        EXPECT_EQ(Second.Ended, C.WantEnded ? 1 : 0) << C.WantText;
        EXPECT_NE(Second.MutexHandle(), 0) << "a second instance keeps its own handle";
    }
}

TEST_F(DoubleInst, DesignerPlacementRules) {
    TForm Form(nullptr);
    Form.SetDesigning(true);
    TCountingInst One(&Form);
    try {
        TCountingInst Two(&Form);
        FAIL() << "a second component on the form is refused";
    } catch (const TDuplicateComponent& E) {
        EXPECT_EQ(E.Message(), "There is already a DoubleInst component on this Form");
    }
    EXPECT_EQ(Form.ComponentCount(), 1);
    TComponent NotAForm(nullptr);
    NotAForm.SetDesigning(true);
    try {
        TCountingInst Three(&NotAForm);
        FAIL() << "an owner that is no form is refused";
    } catch (const TFormNotOwner& E) {
        EXPECT_EQ(E.Message(), "The owner\tof DoubleInst Component\tis not a TForm");
    }
    // in the designer a duplicate only beeps
    TCountingInst Running(nullptr);
    Running.Loaded();
    One.SetDesigning(true);
    One.ShowInfo = true;
    One.SwitchToPrev = true;
    One.CheckForPrevious();
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_EQ(One.Ended, 0);
}

// Two processes: the test is the first instance with a minimised main form;
// a second process of the same title (this test program again, running the
// child test below) asks it to come to the front and ends.
TEST_F(DoubleInst, TheSecondProcessRestoresTheFirstAndEnds) {
    TForm* Main = nullptr;
    Application->CreateForm(Main);
    ASSERT_EQ(Application->MainForm(), Main);
    Main->SetCaption("First instance");
    Main->Show();
    Main->SetWindowState(wsMinimized);
    QCoreApplication::processEvents();
    ASSERT_EQ(Main->WindowState(), wsMinimized);
    TCountingInst First(nullptr);
    First.Loaded();
    ASSERT_NE(First.MutexHandle(), 0);

    QProcess Second;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("VANDOR_SECOND_INSTANCE", QString::fromStdString(Application->Title()));
    Second.setProcessEnvironment(Env);
    Second.setProcessChannelMode(QProcess::MergedChannels);
    Second.start(QString::fromLocal8Bit(QCoreApplication::applicationFilePath().toLocal8Bit()),
                 {"--gtest_filter=DoubleInstChild.AsksTheFirstInstanceAndEnds"});
    ASSERT_TRUE(Second.waitForStarted(5000));
    QElapsedTimer T;
    T.start();
    while (Second.state() != QProcess::NotRunning && T.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);  // the first instance answers
        Second.waitForFinished(10);
    }
    const std::string Out = Second.readAll().toStdString();
    ASSERT_EQ(Second.state(), QProcess::NotRunning) << Out;
    EXPECT_EQ(Second.exitCode(), 0) << Out;
    EXPECT_NE(Out.find("[  PASSED  ] 1 test"), std::string::npos) << Out;
    QCoreApplication::processEvents();
    EXPECT_EQ(Main->WindowState(), wsNormal) << "the first instance came back";
    EXPECT_TRUE(Main->Visible());
    EXPECT_EQ(First.Ended, 0) << "the first instance runs on";
    delete Main;
}

// The second process of the test above (skipped when run on its own).
TEST(DoubleInstChild, AsksTheFirstInstanceAndEnds) {
    const char* Title = std::getenv("VANDOR_SECOND_INSTANCE");
    if (!Title) GTEST_SKIP() << "runs as the second process of TheSecondProcessRestoresTheFirstAndEnds";
    Application->SetTitle(Title);
    TCountingInst Second(nullptr);
    Second.SwitchToPrev = true;
    Second.Loaded();
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(Second.Switched()) << "the first instance answered";
    EXPECT_EQ(Second.Ended, 1);
}

// Without $XDG_RUNTIME_DIR the locks live in a folder of the user's own, mode
// 0700; a folder there that is not the user's plain folder is refused, and
// the guard says so instead of switching itself off without a word.
TEST_F(DoubleInst, TheLockFolderIsTheUsersOwn) {
    const char* OldRun = std::getenv("XDG_RUNTIME_DIR");
    const char* OldTmp = std::getenv("TMPDIR");
    const std::string KeepRun = OldRun ? OldRun : "", KeepTmp = OldTmp ? OldTmp : "";
    const std::string Base = TestSupport::ScratchDir("lockfolder");
    const std::string Dir = Base + "/vandor-" + std::to_string(getuid());
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", Base.c_str(), 1);
    std::filesystem::remove_all(Dir);
    EXPECT_EQ(MutexLockPath("x"), Dir + "/vandor-" + std::to_string(getuid()) + "-x.lock");
    struct stat St;
    ASSERT_EQ(lstat(Dir.c_str(), &St), 0);
    EXPECT_TRUE(S_ISDIR(St.st_mode));
    EXPECT_EQ(St.st_mode & 0777, 0700u);
    chmod(Dir.c_str(), 0777);  // opened up: closed again before use
    TCountingInst Own(nullptr);
    Own.Loaded();
    EXPECT_NE(Own.MutexHandle(), 0);
    ASSERT_EQ(lstat(Dir.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0700u);
    CloseHandle(Own.MutexHandle());

    auto ExpectRefused = [&](const std::string& Why) {
        TestSeams::ClearDialogs();
        EXPECT_EQ(MutexLockPath("x"), "");
        EXPECT_EQ(CreateMutexA(nullptr, TRUE, "x"), 0);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(MutexLockProblem(), Dir + " " + Why);
        TCountingInst Guard(nullptr);
        Guard.Loaded();
        EXPECT_EQ(Guard.MutexHandle(), 0);
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, "The check for a running instance is off:\r" + Dir + " " + Why);
        EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtWarning));
    };
    // a link in place of the folder
    std::filesystem::remove_all(Dir);
    ASSERT_EQ(symlink(Base.c_str(), Dir.c_str()), 0);
    ExpectRefused("is no folder");
    unlink(Dir.c_str());
    // a folder of another user's (only root can make one)
    if (getuid() == 0) {
        ASSERT_EQ(mkdir(Dir.c_str(), 0700), 0);
        ASSERT_EQ(chown(Dir.c_str(), 65534, 65534), 0);
        ExpectRefused("belongs to another user");
        rmdir(Dir.c_str());
    }
    if (OldRun) setenv("XDG_RUNTIME_DIR", KeepRun.c_str(), 1);
    if (OldTmp) setenv("TMPDIR", KeepTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    TestSeams::ClearDialogs();
}

std::string ReadAll(const std::string& Name) {
    std::ifstream In(Name);
    return {std::istreambuf_iterator<char>(In), {}};
}

TEST(ExecExe, StartsTheNamedProgramDirectlyKeepingTheArgumentsCase) {
    std::string Dir = TestSupport::ScratchDir("execexe");
    std::string Out = Dir + "/out.txt";
    {
        std::ofstream S(Dir + "/show.sh");
        S << "#!/bin/sh\nprintf '%s|' \"$@\" > " << Out << "\npwd >> " << Out << "\nsleep 0.3\nexit 3\n";
    }
    chmod((Dir + "/show.sh").c_str(), 0755);
    TExecExe E(nullptr);
    E.WaitExe = true;
    E.WorkDir = "/";
    // quotes group a word; a semicolon or $() is just text for the program
    // the program file is found ignoring case (SHOW.SH starts show.sh); the
    // arguments arrive with their case kept
    E.ExeName = Dir + "/SHOW.SH \"Two Words\" ;Touch $(X) `Y` /Data/File.TXT";
    auto T0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(E.StartExe());
    auto Waited = std::chrono::steady_clock::now() - T0;
    EXPECT_GE(Waited, std::chrono::milliseconds(250)) << "returns after the program has ended";
    EXPECT_EQ(ReadAll(Out), "Two Words|;Touch|$(X)|`Y`|/Data/File.TXT|/\n");

    // without waiting the call returns at once; the program runs on
    std::remove(Out.c_str());
    E.WaitExe = false;
    E.WorkDir = Dir;
    T0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(E.StartExe());
    EXPECT_LT(std::chrono::steady_clock::now() - T0, std::chrono::milliseconds(250));

    // a command line in lower case still finds a program whose file name has capitals
    {
        std::ofstream S(Dir + "/Mixed.SH");
        S << "#!/bin/sh\necho mixed > " << Dir << "/mixed.txt\n";
    }
    chmod((Dir + "/Mixed.SH").c_str(), 0755);
    E.WaitExe = true;
    E.ExeName = Dir + "/mixed.sh";
    ASSERT_TRUE(E.StartExe());
    EXPECT_EQ(ReadAll(Dir + "/mixed.txt"), "mixed\n");
}

TEST(ExecExe, FailuresAreReportedOnlyByTheResult) {
    TestSeams::ClearDialogs();
    TExecExe E(nullptr);
    const std::pair<std::string, std::string> Bad[] = {
        {"no-such-program-here", ""},
        {"/bin/true", "/no/such/folder"},
        {"/bin/true " + std::string(250, 'a'), ""},
        {"/bin/true", "/" + std::string(255, 'a')},
        {"", ""},
        {"/tmp", ""},
    };
    for (const auto& [Cmd, Dir] : Bad) {
        E.ExeName = Cmd;
        E.WorkDir = Dir;
        EXPECT_FALSE(E.StartExe()) << Cmd.substr(0, 30) << " in " << Dir.substr(0, 30);
    }
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    // the low priority class reaches the program
    std::string Dir = TestSupport::ScratchDir("execexe_nice");
    E.ExeName = "/bin/sh -c \"cut -d' ' -f19 /proc/self/stat > " + Dir + "/nice\"";
    E.WorkDir = "";
    E.WaitExe = true;
    E.Priority = prLow;
    ASSERT_TRUE(E.StartExe());
    EXPECT_EQ(ReadAll(Dir + "/nice"), "19\n");
    // exit codes through the platform call
    STARTUPINFOA S;
    PROCESS_INFORMATION P;
    ASSERT_TRUE(CreateProcessA("", "/bin/sh -c \"exit 7\"", nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                               nullptr, "", &S, &P));
    DWORD Code = STILL_ACTIVE;
    for (int I = 0; I < 400 && Code == STILL_ACTIVE; ++I) {
        ASSERT_TRUE(GetExitCodeProcess(P.hProcess, &Code));
        usleep(5000);
    }
    EXPECT_EQ(Code, 7u);
    CloseHandle(P.hProcess);
    CloseHandle(P.hThread);
    EXPECT_FALSE(GetExitCodeProcess(P.hProcess, &Code));
}

}  // namespace
