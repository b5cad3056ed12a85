// Unit start and end of Sysctrl, and TSysInfo.
#include "Registry.h"
#include "SysUtils.h"
#include "Sysctrl.h"

// Reads the processor type and the registered names once for the whole process and turns system
// figures into texts for TSysInfo. Creating a TSysInfo or asking for the processor type starts the
// unit if needed. The figures are snapshots: they change only when SetEvaluate or SetCheckDrive is
// called, and a failed query leaves the former text.
std::string UserName;
std::string CompanyName;

namespace {
bool UnitRunning = false;
Word ProcessorId = 0;
}  // namespace

void SysctrlInitialization() {
    // The flag makes repeated calls harmless; after SysctrlFinalization a direct call reads
    // everything again.
    if (UnitRunning) return;
    UnitRunning = true;
    SYSTEM_INFO Info;
    GetSystemInfo(&Info);
    ProcessorId = static_cast<Word>(Info.dwProcessorType);
    UserName.clear();
    CompanyName.clear();
    TRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (Reg.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion", false)) {
        try {
            UserName = Reg.ReadString("RegisteredOwner");
            CompanyName = Reg.ReadString("RegisteredOrganization");
        } catch (const Exception&) {
            // a value of another type leaves the name empty
        }
        // Runs after a failed read too, since the exception ends in the handler above. An owner
        // name read before the failure is kept.
        Reg.CloseKey();
    }
}

void SysctrlFinalization() {
    if (!UnitRunning) return;
    UnitRunning = false;
    UserName.clear();
    CompanyName.clear();
}

void SysctrlEnsureInitialized() {
    // Separate from UnitRunning: once this has run, later calls do not restart a unit that was
    // finalized, and the names stay empty.
    static bool Started = false;
    if (Started) return;
    Started = true;
    SysctrlInitialization();
}

Word GetProcessorId() {
    SysctrlEnsureInitialized();
    return ProcessorId;
}

TSysInfo::TSysInfo(TComponent* AOwner) : TComponent(AOwner), FDriveList(std::make_unique<TStringList>()) {
    SysctrlEnsureInitialized();
}

TSysInfo::~TSysInfo() = default;

void TSysInfo::SetEvaluate(Boolean) {
    DWORD V = GetVersion();
    // The lowest byte is the major version and the next one the minor: a low word of 0x0206 gives
    // "6.2".
    FVersWin = IntToStr(V & 0xFF) + "." + IntToStr((V >> 8) & 0xFF);

    switch (GetProcessorId()) {
        case 386: FCPUtyp = "386"; break;
        case 486: FCPUtyp = "486"; break;
        case 586: FCPUtyp = "586"; break;
        case 686: FCPUtyp = "686"; break;
        default: break;  // other types leave the text as it was
    }

    MEMORYSTATUSEX M;
    if (GlobalMemoryStatusEx(&M)) {
        FSysMem = IntToStr(static_cast<Int64>(M.ullTotalPhys / 1000)) + "KB";
        FSysMemUsed = IntToStr(M.dwMemoryLoad) + "%";
        FSysMemFree = IntToStr(static_cast<Int64>(M.ullAvailPhys / 1000)) + "KB";
    }

    FDriveList->BeginUpdate();
    FDriveList->Clear();
    FDriveCount = 0;
    for (char L = 'A'; L <= 'Z'; ++L) {
        UINT T = GetDriveType(std::string(1, L) + ":\\");
        // Leaves out the two lowest results, unknown type and no such root. An entry is letter,
        // bar and type number, such as "C|3" for a fixed disk.
        if (T >= DRIVE_REMOVABLE && T <= DRIVE_RAMDISK) {
            FDriveList->Add(std::string(1, L) + "|" + IntToStr(T));
            ++FDriveCount;
        }
    }
    FDriveList->EndUpdate();
}

void TSysInfo::SetCheckDrive(Boolean) {
    uint64_t Free = 0, Total = 0;
    if (!GetDiskFreeSpaceEx("", &Free, &Total)) return;
    // Decimal megabytes with the fraction dropped: 1999999 bytes show as "1MB".
    FDiskSpace = IntToStr(static_cast<Int64>(Free / 1000000)) + "MB";
    FDiskSize = IntToStr(static_cast<Int64>(Total / 1000000)) + "MB";
}
