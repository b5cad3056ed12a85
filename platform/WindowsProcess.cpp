// WindowsProcess: version record, named mutexes and processes on Linux calls.
#include "SysUtils.h"
#include "WindowsProcess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "WindowsSystem.h"

// Provides version data, named mutexes with a channel to their holder, and child processes, all on
// POSIX calls and Qt local sockets. A named mutex is a file lock in a folder of the user's; a
// second program that finds the lock taken can reach the holder through a socket in the same
// folder. Mutexes and processes share one handle table, Objects, while Processes keeps exit states
// by process id; Guard protects both tables. CreateMutexA has to come before ListenForInstances,
// which attaches its server to the mutex handle, and CloseHandle undoes both.
BOOL GetVersionExA(OSVERSIONINFOA* Info) {
    if (!Info) return FALSE;
    *Info = OSVERSIONINFOA{};
    DWORD V = GetVersion();
    // The lowest byte is the major version and the next one the minor: 0x0206 gives 6 and 2.
    Info->dwMajorVersion = V & 0xFF;
    Info->dwMinorVersion = (V >> 8) & 0xFF;
    Info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    utsname U;
    if (uname(&U) == 0) {
        // "6.1.0-18-amd64": the third number
        const char* P = U.release;
        // Stops just behind the second dot: "5.15.90-generic" leaves "90-generic", and strtoul
        // reads 90 from it. With fewer than two dots P reaches the end and the number is 0.
        for (int Dots = 0; *P && Dots < 2; ++P)
            if (*P == '.') ++Dots;
        Info->dwBuildNumber = DWORD(std::strtoul(P, nullptr, 10));
    }
    return TRUE;
}

namespace {

// Copies share the descriptor, as no destructor closes it; CloseHandle does that. An unnamed mutex
// keeps Fd at -1.
struct TKernelObject {
    int Fd = -1;       // mutex: the locked file
    pid_t Pid = 0;     // process
    bool IsProcess = false;
    std::shared_ptr<QLocalServer> Server;  // mutex: its instance channel, when listening
};

// Kept apart from the handles because waitpid yields an exit status only once, while the process
// and thread handles of one child both ask for it. Handles counts those still open.
struct TProcessState {
    bool Done = false;
    DWORD Code = 0;
    int Handles = 0;
};

std::mutex Guard;
std::map<HANDLE, TKernelObject> Objects;
std::map<pid_t, TProcessState> Processes;
// Counts upwards only, so a closed handle's number is not handed out again; 0 is left free to mean
// failure.
HANDLE NextHandle = 0x100;

// Reaps a process without blocking; true when it has ended.
bool Reap(pid_t Pid, TProcessState& S) {
    if (S.Done) return true;
    int Status = 0;
    pid_t R = waitpid(Pid, &Status, WNOHANG);
    if (R == 0) return false;
    // Reached when the child has ended, but also when waitpid fails, for instance because the
    // child was already reaped elsewhere; Code then stays 0.
    S.Done = true;
    if (R == Pid && WIFEXITED(Status)) S.Code = DWORD(WEXITSTATUS(Status));
    else if (R == Pid && WIFSIGNALED(Status)) S.Code = DWORD(128 + WTERMSIG(Status));
    return true;
}

// The folder of this user's lock files: $XDG_RUNTIME_DIR when it is a folder
// of this user's, else <TMPDIR or /tmp>/vandor-<uid>, created with mode 0700.
// A folder there that is no plain folder of this user's (another user's, a
// link) is refused: "" then, and Problem tells why.
std::string LockFolder(std::string* Problem = nullptr) {
    const char* Run = std::getenv("XDG_RUNTIME_DIR");
    struct stat St;
    // A relative path is ignored, since the folder would then depend on the current directory and
    // two programs could lock different files.
    if (Run && *Run == '/' && stat(Run, &St) == 0 && S_ISDIR(St.st_mode) && St.st_uid == getuid())
        return Run;
    const char* Tmp = std::getenv("TMPDIR");
    std::string Base = (Tmp && *Tmp == '/') ? Tmp : "/tmp";
    while (Base.size() > 1 && Base.back() == '/') Base.pop_back();
    const std::string Dir = Base + "/vandor-" + std::to_string(getuid());
    // An existing folder is no failure here; the checks below decide whether it can be used.
    if (mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST) {
        if (Problem) *Problem = Dir + " cannot be created (" + std::strerror(errno) + ")";
        return "";
    }
    // lstat does not follow links, so a link to a folder fails the S_ISDIR test.
    if (lstat(Dir.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) {
        if (Problem) *Problem = Dir + " is no folder";
        return "";
    }
    if (St.st_uid != getuid()) {
        if (Problem) *Problem = Dir + " belongs to another user";
        return "";
    }
    // Any group or other permission bit triggers the chmod: 0755 & 077 is 055, while 0700 & 077 is
    // 0.
    if ((St.st_mode & 077) != 0 && chmod(Dir.c_str(), 0700) != 0) {
        if (Problem) *Problem = Dir + " is open to other users";
        return "";
    }
    return Dir;
}

// Makes a file name part out of any mutex name, and different names stay different because "%"
// itself is encoded too. "Local\My App" becomes "Local%5CMy%20App". A dot is kept except at the
// start, where it becomes "%2E".
std::string Encode(const std::string& Name) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string Out;
    for (unsigned char C : Name) {
        if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-' ||
            (C == '.' && !Out.empty()))
            Out += char(C);
        else {
            Out += '%';
            Out += Hex[C >> 4];
            Out += Hex[C & 15];
        }
    }
    return Out;
}

}  // namespace

std::string MutexLockPath(const std::string& Name) {
    std::string Dir = LockFolder();
    return Dir.empty() ? "" : Dir + "/vandor-" + std::to_string(getuid()) + "-" + Encode(Name) + ".lock";
}

// Runs the folder checks again just for their message; an empty result means the folder is usable.
std::string MutexLockProblem() {
    std::string Problem;
    LockFolder(&Problem);
    return Problem;
}

HANDLE CreateMutexA(void*, BOOL, const std::string& Name) {
    if (Name.size() > 200) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> L(Guard);
    // An unnamed mutex cannot be seen by other programs, so it gets a handle but no file and no
    // lock.
    if (Name.empty()) {
        HANDLE H = NextHandle++;
        Objects[H] = TKernelObject{};
        SetLastError(ERROR_SUCCESS);
        return H;
    }
    const std::string Path = MutexLockPath(Name);
    if (Path.empty()) {  // no lock folder of this user's (MutexLockProblem says why)
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // O_NOFOLLOW makes a link at this path fail. O_CLOEXEC keeps the descriptor out of started
    // programs; an inherited copy would hold the lock even after CloseHandle here.
    int Fd = open(Path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat St;
    if (Fd < 0 || fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || St.st_uid != getuid()) {
        if (Fd >= 0) close(Fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // The lock belongs to this one opening of the file, so a second call with the same name fails
    // here even within one process. The kernel drops the lock when the holder dies, so a lock file
    // left behind does no harm. The caller still gets a valid handle in that case, together with
    // ERROR_ALREADY_EXISTS.
    bool Exists = flock(Fd, LOCK_EX | LOCK_NB) != 0;
    HANDLE H = NextHandle++;
    TKernelObject O;
    O.Fd = Fd;
    Objects[H] = O;
    SetLastError(Exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return H;
}

BOOL CloseHandle(HANDLE Object) {
    std::lock_guard<std::mutex> L(Guard);
    auto It = Objects.find(Object);
    if (It == Objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (It->second.IsProcess) {
        pid_t Pid = It->second.Pid;
        auto P = Processes.find(Pid);
        if (P != Processes.end()) {
            // Collects the exit status now if there is one, so that the entry can go with its last
            // handle.
            Reap(Pid, P->second);
            // a process still running when its last handle closes is reaped
            // by later calls, so it leaves no zombie behind for long
            if (--P->second.Handles <= 0 && P->second.Done) Processes.erase(P);
        }
    } else if (It->second.Fd >= 0) {
        // Once the lock is free, another program may take it and listen at the same path; closing
        // the server later could disturb that new socket.
        if (It->second.Server) It->second.Server->close();  // before the lock goes
        close(It->second.Fd);  // releases the lock
    }
    Objects.erase(It);
    // Sweeps up children that outlived their handles; each call reaps those that have ended since.
    for (auto P = Processes.begin(); P != Processes.end();) {
        if (P->second.Handles <= 0 && Reap(P->first, P->second)) P = Processes.erase(P);
        else ++P;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The instance channel of a named mutex
// ---------------------------------------------------------------------------
namespace {

constexpr char ActivateRequest[] = "activate\n", ActivateAnswer[] = "ok\n";

// A socket next to the lock file; its name is a hash, so long mutex names fit
// the length a socket path may have.
std::string InstanceSocketPath(const std::string& Name) {
    std::string Dir = LockFolder();
    if (Dir.empty()) return "";
    uint64_t H = 1469598103934665603ull;
    for (unsigned char C : Name) H = (H ^ C) * 1099511628211ull;
    static const char Hex[] = "0123456789abcdef";
    std::string X;
    // Takes four bits at a time from the top, which always gives 16 digits, leading zeros
    // included.
    for (int I = 60; I >= 0; I -= 4) X += Hex[(H >> I) & 15];
    return Dir + "/vandor-" + std::to_string(getuid()) + "-" + X + ".sock";
}

}  // namespace

BOOL ListenForInstances(HANDLE Mutex, const std::string& Name, std::function<void()> OnRequest) {
    std::lock_guard<std::mutex> L(Guard);
    auto It = Objects.find(Mutex);
    // Only a named mutex has a descriptor, so process handles and unnamed mutexes are turned away.
    if (It == Objects.end() || It->second.IsProcess || It->second.Fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::string Path = InstanceSocketPath(Name);
    if (Path.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto Server = std::make_shared<QLocalServer>();
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    // whoever holds the lock owns the channel: a socket left there is stale
    QLocalServer::removeServer(QString::fromStdString(Path));
    if (!Server->listen(QString::fromStdString(Path))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    QLocalServer* S = Server.get();
    // Shared, because the handler of each connection keeps its own reference to the callback.
    auto Request = std::make_shared<std::function<void()>>(std::move(OnRequest));
    QObject::connect(S, &QLocalServer::newConnection, S, [S, Request] {
        while (QLocalSocket* C = S->nextPendingConnection()) {
            QObject::connect(C, &QLocalSocket::disconnected, C, &QObject::deleteLater);
            // A request may arrive in pieces, such as "acti" and then "vate\n", so the bytes are
            // gathered for each connection.
            auto Got = std::make_shared<QByteArray>();
            QObject::connect(C, &QLocalSocket::readyRead, C, [C, Got, Request] {
                Got->append(C->readAll());
                if (Got->size() > 64) {  // no request of ours: drop the caller
                    C->disconnectFromServer();
                    return;
                }
                if (!Got->contains(ActivateRequest)) return;
                // Emptied so that a later request on the same connection is recognised afresh.
                Got->clear();
                C->write(ActivateAnswer);
                // The answer is sent before the callback runs; a slow callback would otherwise let
                // the caller time out.
                C->flush();
                if (*Request) (*Request)();
            });
        }
    });
    It->second.Server = std::move(Server);
    return TRUE;
}

BOOL SignalInstance(const std::string& Name, DWORD TimeoutMs) {
    const std::string Path = InstanceSocketPath(Name);
    if (Path.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    QLocalSocket S;
    S.connectToServer(QString::fromStdString(Path));
    QElapsedTimer T;
    T.start();
    // What remains of the time limit: with 500 ms given and 120 gone it is 380. It never falls
    // below 1, because Qt takes a negative value as waiting without limit.
    auto Left = [&] { return int(std::max<qint64>(1, qint64(TimeoutMs) - T.elapsed())); };
    if (!S.waitForConnected(Left())) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    S.write(ActivateRequest);
    S.waitForBytesWritten(Left());
    // the events run meanwhile, so a holder in this very process answers too
    QByteArray Answer;
    while (!Answer.contains(ActivateAnswer) && T.elapsed() < qint64(TimeoutMs) &&
           S.state() == QLocalSocket::ConnectedState) {
        // Waits in slices of at most 10 ms, so that the event loop gets its turn between them.
        if (S.waitForReadyRead(std::min(10, Left()))) Answer.append(S.readAll());
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    // Takes in bytes that arrived while events ran or just before the other side closed the
    // connection.
    Answer.append(S.readAll());
    S.disconnectFromServer();
    if (!Answer.contains(ActivateAnswer)) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    return TRUE;
}

// Splits at blanks and tabs outside quotes, following the Windows rules for backslashes. A pair of
// quotes with nothing between them gives an empty argument, and an unclosed quote runs to the end
// of the line.
std::vector<std::string> CommandLineToArgs(const std::string& CommandLine) {
    std::vector<std::string> Args;
    size_t I = 0, N = CommandLine.size();
    while (true) {
        while (I < N && (CommandLine[I] == ' ' || CommandLine[I] == '\t')) ++I;
        if (I >= N) break;
        std::string Word;
        bool Quoted = false;
        while (I < N && (Quoted || (CommandLine[I] != ' ' && CommandLine[I] != '\t'))) {
            if (CommandLine[I] == '\\') {
                size_t B = 0;
                while (I < N && CommandLine[I] == '\\') ++B, ++I;
                if (I < N && CommandLine[I] == '"') {
                    // Before a quote, each pair of backslashes stands for one. Three and a quote
                    // give one backslash and a literal quote; two and a quote give one backslash,
                    // and the quote is left for the next round, where it toggles Quoted.
                    Word.append(B / 2, '\\');
                    if (B % 2) Word += '"', ++I;
                } else {
                    Word.append(B, '\\');
                }
                continue;
            }
            if (CommandLine[I] == '"') Quoted = !Quoted;
            else Word += CommandLine[I];
            ++I;
        }
        Args.push_back(Word);
    }
    return Args;
}

namespace {

// The program file to run: a name with "/" as it is, else the first
// executable of that name in PATH; "" when there is none. Program names are
// matched ignoring letter case, as the programs expect of their file names
// (a command line given in lower case still finds /opt/Tools/Run).
std::string ResolveProgram(const std::string& Name, DWORD& Error) {
    // Usable changes this to ERROR_ACCESS_DENIED when it meets a regular file that may not be
    // executed. The search goes on, but if nothing better turns up, the caller learns that reason.
    Error = ERROR_FILE_NOT_FOUND;
    auto Usable = [&](const std::string& P) {
        struct stat St;
        if (stat(P.c_str(), &St) != 0 || !S_ISREG(St.st_mode)) return false;
        if (access(P.c_str(), X_OK) != 0) {
            Error = ERROR_ACCESS_DENIED;
            return false;
        }
        return true;
    };
    if (Name.empty()) return "";
    if (Name.find('/') != std::string::npos) {
        std::string P = ResolveFileName(Name);
        return Usable(P) ? P : "";
    }
    const char* Path = std::getenv("PATH");
    std::string P = Path ? Path : "/usr/local/bin:/usr/bin:/bin";
    size_t Start = 0;
    while (Start <= P.size()) {
        size_t End = P.find(':', Start);
        if (End == std::string::npos) End = P.size();
        std::string Dir = P.substr(Start, End - Start);
        // Empty and relative PATH entries are skipped, so the current directory is not searched
        // through them.
        if (!Dir.empty() && Dir[0] == '/') {
            std::string F = ResolveFileName(Dir + "/" + Name);
            if (Usable(F)) return F;
        }
        Start = End + 1;
    }
    return "";
}

// The tests run from the highest class down to idle, so the first match wins when several flags
// are set; with none of them the result is 0.
int NiceOf(DWORD Flags) {
    if (Flags & REALTIME_PRIORITY_CLASS) return -20;
    if (Flags & HIGH_PRIORITY_CLASS) return -10;
    if (Flags & IDLE_PRIORITY_CLASS) return 19;
    return 0;
}

}  // namespace

BOOL CreateProcessA(const std::string& ApplicationName, const std::string& CommandLine, void*, void*, BOOL,
                    DWORD CreationFlags, void*, const std::string& CurrentDirectory, STARTUPINFOA*,
                    PROCESS_INFORMATION* Info) {
    std::vector<std::string> Args = CommandLineToArgs(CommandLine);
    std::string Name = !ApplicationName.empty() ? ApplicationName : (Args.empty() ? "" : Args[0]);
    // The program expects its own name as argument 0, even when only ApplicationName was given.
    if (Args.empty()) Args.push_back(Name);
    DWORD Error = 0;
    std::string Program = ResolveProgram(Name, Error);
    if (Program.empty()) {
        SetLastError(Error);
        return FALSE;
    }
    if (!CurrentDirectory.empty()) {
        struct stat St;
        if (stat(CurrentDirectory.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
    }
    std::vector<char*> Argv;
    // The pointers lead into the strings of Args, which must stay unchanged until execv has used
    // them.
    for (auto& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    int Nice = NiceOf(CreationFlags);
    // the child reports a failed exec through a pipe that closes on success
    int Report[2];
    if (pipe2(Report, O_CLOEXEC) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    pid_t Pid = fork();
    if (Pid < 0) {
        close(Report[0]);
        close(Report[1]);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    if (Pid == 0) {
        close(Report[0]);
        int Err = 0;
        // The child moves to the folder itself, so the parent's current directory is untouched.
        // Program was resolved before that, in the parent.
        if (!CurrentDirectory.empty() && chdir(CurrentDirectory.c_str()) != 0) Err = errno;
        if (!Err) {
            if (Nice != 0) setpriority(PRIO_PROCESS, 0, Nice);  // a refused raise keeps 0
            execv(Program.c_str(), Argv.data());
            Err = errno;
        }
        ssize_t W = write(Report[1], &Err, sizeof Err);
        (void)W;
        // _exit skips the exit handlers and stream buffers copied from the parent, which must not
        // run or be flushed twice.
        _exit(127);
    }
    // The parent's copy of the write end has to go first; with it open, the read below would never
    // see the end of the pipe after a successful exec.
    close(Report[1]);
    int ChildErr = 0;
    ssize_t R;
    do R = read(Report[0], &ChildErr, sizeof ChildErr);
    while (R < 0 && errno == EINTR);
    close(Report[0]);
    // A whole error number means that chdir or execv failed; a successful exec closes the pipe and
    // read returns 0.
    if (R == ssize_t(sizeof ChildErr)) {
        int Status;
        // The child is about to exit and gets no handle, so it is reaped here; otherwise it would
        // stay a zombie.
        waitpid(Pid, &Status, 0);
        SetLastError(ChildErr == ENOENT || ChildErr == ENOTDIR ? ERROR_PATH_NOT_FOUND
                     : ChildErr == EACCES                       ? ERROR_ACCESS_DENIED
                                                                : ERROR_BAD_COMMAND);
        return FALSE;
    }
    std::lock_guard<std::mutex> L(Guard);
    TKernelObject O;
    O.IsProcess = true;
    O.Pid = Pid;
    HANDLE HP = NextHandle++, HT = NextHandle++;
    Objects[HP] = O;
    Objects[HT] = O;
    // One count for each handle handed out; the entry is kept until CloseHandle has been called
    // for both and the child has ended.
    Processes[Pid].Handles = 2;
    if (Info) {
        Info->hProcess = HP;
        Info->hThread = HT;
        Info->dwProcessId = DWORD(Pid);
        Info->dwThreadId = DWORD(Pid);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE Process, DWORD* ExitCode) {
    std::lock_guard<std::mutex> L(Guard);
    auto It = Objects.find(Process);
    if (It == Objects.end() || !It->second.IsProcess) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The entry exists as long as a handle does. The thread handle works here too, since it
    // carries the same process id.
    auto& S = Processes[It->second.Pid];
    DWORD Code = Reap(It->second.Pid, S) ? S.Code : STILL_ACTIVE;
    if (ExitCode) *ExitCode = Code;
    return TRUE;
}
