// WindowsSystem: the Windows error code of the last call, and the system
// information calls (version, processor, memory, drives, disk space) on the
// facts of this Linux machine. Included by Windows.h.
//
// The facts come from uname, /proc/meminfo, statvfs and the mount table only;
// no setting or environment variable changes them. Drive letters do not exist
// here: a letter is a drive only when a program maps it to a folder
// (SetDriveRoot); the table is empty at start.
#pragma once

#include <cstdint>
#include <string>

#include "Messages.h"

// ---------------------------------------------------------------------------
// Error codes
// ---------------------------------------------------------------------------
constexpr DWORD ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3,
                ERROR_ACCESS_DENIED = 5, ERROR_INVALID_HANDLE = 6, ERROR_NOT_ENOUGH_MEMORY = 8,
                ERROR_BAD_COMMAND = 22, ERROR_WRITE_FAULT = 29, ERROR_READ_FAULT = 30,
                ERROR_SHARING_VIOLATION = 32, ERROR_INVALID_PARAMETER = 87,
                ERROR_ALREADY_EXISTS = 183, ERROR_TIMEOUT = 1460;
// The error of the last failed call of this thread.
DWORD GetLastError();
void SetLastError(DWORD Code);
// The system's text for an error code, as the class library gives it (no
// final period): 2 "The system cannot find the file specified", 5 "Access is
// denied" ...; an unknown code gives "System error <code>".
std::string SysErrorMessage(DWORD Code);

// ---------------------------------------------------------------------------
// Version and processor
// ---------------------------------------------------------------------------
// Low byte: major version, second byte: minor version (of the kernel: 6.1.0 ->
// 0x0106); the high word is 0.
DWORD GetVersion();

constexpr DWORD PROCESSOR_INTEL_386 = 386, PROCESSOR_INTEL_486 = 486,
                PROCESSOR_INTEL_PENTIUM = 586, PROCESSOR_INTEL_686 = 686,
                PROCESSOR_AMD_X8664 = 8664, PROCESSOR_ARM = 2336;
struct SYSTEM_INFO {
    WORD wProcessorArchitecture = 0;
    WORD wReserved = 0;
    DWORD dwPageSize = 0;
    DWORD dwNumberOfProcessors = 0;
    // i386 .. i686 -> 386 .. 686, x86_64 -> 8664, arm/aarch64 -> 2336, else 0
    DWORD dwProcessorType = 0;
};
void GetSystemInfo(SYSTEM_INFO* Info);

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------
struct MEMORYSTATUSEX {
    DWORD dwLength = 64;
    DWORD dwMemoryLoad = 0;      // percent of physical memory in use
    uint64_t ullTotalPhys = 0;   // bytes (MemTotal)
    uint64_t ullAvailPhys = 0;   // bytes (MemAvailable)
    uint64_t ullTotalPageFile = 0;
    uint64_t ullAvailPageFile = 0;
    uint64_t ullTotalVirtual = 0;
    uint64_t ullAvailVirtual = 0;
    uint64_t ullAvailExtendedVirtual = 0;
};
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* Status);

// ---------------------------------------------------------------------------
// Drives and disk space
// ---------------------------------------------------------------------------
constexpr UINT DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3,
               DRIVE_REMOTE = 4, DRIVE_CDROM = 5, DRIVE_RAMDISK = 6;
// Maps a drive letter (A..Z, any case) to a folder; "" removes the letter.
void SetDriveRoot(char Letter, const std::string& Folder);
// The type of the drive whose root is RootPath ("C:\", "C:", "c:/"): from the
// file system the mapped folder lies on (network file systems 4, CD and DVD
// 5, tmpfs and ramfs 6, vfat/exfat on a removable device 2, others 3);
// DRIVE_NO_ROOT_DIR for an unmapped letter, a missing folder or no drive root.
UINT GetDriveType(const std::string& RootPath);
// Free and total bytes of the file system of a folder ("" : the current one);
// FALSE when it cannot be read.
BOOL GetDiskFreeSpaceEx(const std::string& Folder, uint64_t* FreeBytes, uint64_t* TotalBytes);

// ---------------------------------------------------------------------------
// Where the facts come from
// ---------------------------------------------------------------------------
// The calls above ask this object; tests install their own machine.
class TSystemFacts {
public:
    virtual ~TSystemFacts() = default;
    virtual DWORD Version();
    virtual DWORD ProcessorType();
    virtual bool Memory(MEMORYSTATUSEX& Status);
    virtual UINT DriveType(char Letter);
    virtual bool DiskSpace(const std::string& Folder, uint64_t& FreeBytes, uint64_t& TotalBytes);
};
// nullptr returns to the machine's own facts. The object stays the caller's.
void SetSystemFacts(TSystemFacts* Facts);
