// WindowsProcess: the version record of the system, named mutexes (one per
// user, on lock files) and process creation with exit codes. Included by
// Windows.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Messages.h"

// ---------------------------------------------------------------------------
// Version record
// ---------------------------------------------------------------------------
constexpr DWORD VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2;
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize = 148;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};
// Major and minor as GetVersion gives them (the kernel's); the build number is
// the kernel's patch level; the platform is that of the NT family.
BOOL GetVersionExA(OSVERSIONINFOA* Info);

// Kernel-object handles of this layer: named mutexes and processes. 0 is none.
using HANDLE = intptr_t;
// Closes a mutex or process handle; FALSE (ERROR_INVALID_HANDLE) for others.
BOOL CloseHandle(HANDLE Object);

// ---------------------------------------------------------------------------
// Named mutexes
// ---------------------------------------------------------------------------
// A named mutex is a lock file of this user's: "vandor-<uid>-<name>.lock" in
// $XDG_RUNTIME_DIR when that is a folder of this user's, else in the folder
// vandor-<uid> of $TMPDIR (or /tmp), created with mode 0700; such a folder
// that is no plain folder of this user's is refused (CreateMutexA gives 0,
// ERROR_ACCESS_DENIED, and MutexLockProblem tells why). Every
// character of Name outside A-Z a-z 0-9 . _ - is written as %XX, so no name
// reaches another folder. The lock is held (flock) from the creation of the
// first handle until it is closed: a later CreateMutexA of the same name, in
// this or another process of the user, gets a handle with GetLastError
// ERROR_ALREADY_EXISTS. An empty name gives a mutex of its own. 0 when the
// lock file cannot be had (a name above 200 characters, a file of another
// user ...). Attributes are ignored; the mutex is held by its creator whatever
// InitialOwner says.
HANDLE CreateMutexA(void* Attributes, BOOL InitialOwner, const std::string& Name);
// The lock file a name maps to (for tests and diagnostics; "" without a lock
// folder).
std::string MutexLockPath(const std::string& Name);
// Why there is no lock folder ("" when there is one).
std::string MutexLockProblem();

// The instance channel: the holder of a named mutex listens on a local socket
// of this user's next to the lock file; a later process of the user asks it
// with SignalInstance to come to the front. OnRequest runs on the GUI thread
// (the event loop must run) for each request; closing the mutex handle ends
// the channel. FALSE when the handle is no held mutex or the socket cannot be
// had.
BOOL ListenForInstances(HANDLE Mutex, const std::string& Name, std::function<void()> OnRequest);
// Asks the listening holder of the named mutex, waiting at most TimeoutMs for
// its answer: TRUE when it answered (ERROR_FILE_NOT_FOUND: nobody listens,
// ERROR_TIMEOUT: no answer).
BOOL SignalInstance(const std::string& Name, DWORD TimeoutMs);

// ---------------------------------------------------------------------------
// Processes
// ---------------------------------------------------------------------------
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20, IDLE_PRIORITY_CLASS = 0x40, HIGH_PRIORITY_CLASS = 0x80,
                REALTIME_PRIORITY_CLASS = 0x100, CREATE_DEFAULT_ERROR_MODE = 0x4000000;
constexpr DWORD STILL_ACTIVE = 259;

struct STARTUPINFOA {
    DWORD cb = 0;  // 68 in the Windows layout
    DWORD Reserved[16] = {};
};
struct PROCESS_INFORMATION {
    HANDLE hProcess = 0;
    HANDLE hThread = 0;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// Splits a command line as Windows programs do: words apart by blanks and
// tabs; double quotes group blanks into a word; \" is a quote; 2n backslashes
// before a quote are n backslashes.
std::vector<std::string> CommandLineToArgs(const std::string& CommandLine);

// Starts the program ApplicationName, or the first word of CommandLine when
// ApplicationName is empty, with the words of CommandLine as its arguments:
// directly, never through a shell. A program name without "/" is looked up
// in PATH. The priority class sets the new process's nice value (0x20 -> 0,
// 0x40 -> 19, 0x80 -> -10, 0x100 -> -20; a raise that is not allowed leaves
// it at 0). CurrentDirectory empty: that of the caller. FALSE, with
// GetLastError ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND (bad folder) or
// ERROR_ACCESS_DENIED, when the program cannot be started; nothing is left
// running then. hThread is a second handle of the process.
BOOL CreateProcessA(const std::string& ApplicationName, const std::string& CommandLine, void* ProcessAttributes,
                    void* ThreadAttributes, BOOL InheritHandles, DWORD CreationFlags, void* Environment,
                    const std::string& CurrentDirectory, STARTUPINFOA* StartupInfo,
                    PROCESS_INFORMATION* ProcessInformation);
// STILL_ACTIVE while the process runs; then its exit code (128 + signal when
// a signal ended it). FALSE for a handle that is no process.
BOOL GetExitCodeProcess(HANDLE Process, DWORD* ExitCode);
