// System information on Linux facts, the last-error code and the registry store.
#include "WindowsSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Registry.h"
#include "SysUtils.h"

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------
namespace {
// Answers Windows-style system calls from kernel facts and keeps an in-memory registry. The system
// calls go through Facts(), which picks the object installed with SetSystemFacts or else a
// built-in one, so the free functions mainly check arguments, supply defaults and copy results.
// Drive letters pass from SetDriveRoot through a table guarded by DriveLock to DriveType, which
// looks at the mounted file system behind the folder. Registry methods share one store guarded by
// RegLock, and its start keys are filled in on first use. The last-error code is separate for each
// thread.
thread_local DWORD LastError = 0;
}

DWORD GetLastError() { return LastError; }
void SetLastError(DWORD Code) { LastError = Code; }

std::string SysErrorMessage(DWORD Code) {
    switch (Code) {
        case ERROR_SUCCESS: return "The operation completed successfully";
        case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified";
        case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified";
        case ERROR_ACCESS_DENIED: return "Access is denied";
        case ERROR_INVALID_HANDLE: return "The handle is invalid";
        case ERROR_NOT_ENOUGH_MEMORY: return "Not enough storage is available to process this command";
        case ERROR_BAD_COMMAND: return "The device does not recognize the command";
        case ERROR_WRITE_FAULT: return "The system cannot write to the specified device";
        case ERROR_READ_FAULT: return "The system cannot read from the specified device";
        case ERROR_SHARING_VIOLATION:
            return "The process cannot access the file because it is being used by another process";
        case ERROR_INVALID_PARAMETER: return "The parameter is incorrect";
        case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists";
        default: return "System error " + std::to_string(Code);
    }
}

// ---------------------------------------------------------------------------
// Facts of this machine
// ---------------------------------------------------------------------------
namespace {

TSystemFacts& MachineFacts() {
    static TSystemFacts F;
    return F;
}
TSystemFacts* CurrentFacts = nullptr;
TSystemFacts& Facts() { return CurrentFacts ? *CurrentFacts : MachineFacts(); }

std::mutex DriveLock;
std::map<char, std::string>& DriveRoots() {
    static std::map<char, std::string> M;
    return M;
}

// Accepts only a bare drive root and returns its upper-case letter, or 0. "c:" and "c:/" give 'C';
// "C:\temp" is longer than three characters and gives 0, as does "1:".
char DriveLetter(const std::string& Root) {
    if (Root.size() < 2 || Root[1] != ':') return 0;
    if (Root.size() > 3 || (Root.size() == 3 && Root[2] != '\\' && Root[2] != '/')) return 0;
    char L = static_cast<char>(std::toupper(static_cast<unsigned char>(Root[0])));
    return (L >= 'A' && L <= 'Z') ? L : 0;
}

// The file-system type and source device of the mount holding Folder
// (longest mount point that is a prefix of its canonical path).
bool MountOf(const std::string& Folder, std::string& Type, std::string& Device) {
    char Real[4096];
    if (!realpath(Folder.c_str(), Real)) return false;
    std::string Path = Real;
    std::ifstream In("/proc/self/mounts");
    std::string Line;
    size_t Best = 0;
    bool Found = false;
    while (std::getline(In, Line)) {
        std::istringstream S(Line);
        std::string Dev, Dir, Fs;
        if (!(S >> Dev >> Dir >> Fs)) continue;
        // the table escapes blanks and tabs as octal (\040)
        std::string D;
        for (size_t i = 0; i < Dir.size(); ++i) {
            // An escape needs three characters after the backslash. For "\040" sscanf reads octal
            // 40, which is 32, a blank; i then moves 3 further and the loop adds the fourth step.
            if (Dir[i] == '\\' && i + 3 < Dir.size() + 1 && i + 3 <= Dir.size() - 1) {
                int V = 0;
                if (std::sscanf(Dir.substr(i + 1, 3).c_str(), "%3o", &V) == 1) {
                    D += static_cast<char>(V);
                    i += 3;
                    continue;
                }
            }
            D += Dir[i];
        }
        // The character after the prefix must be a slash, so /home matches /home/data but not
        // /homestead. The root is tested apart because "/" already ends in its slash.
        bool Prefix = D == "/" || Path == D ||
                      (Path.size() > D.size() && Path.compare(0, D.size(), D) == 0 && Path[D.size()] == '/');
        // With >= a later line wins over an earlier one of equal length: when two file systems are
        // mounted on the same folder, the later mount covers the earlier.
        if (Prefix && D.size() >= Best) {
            Best = D.size();
            Type = Fs;
            Device = Dev;
            Found = true;
        }
    }
    return Found;
}

bool RemovableDevice(const std::string& Device) {
    struct stat St {};
    if (stat(Device.c_str(), &St) != 0 || !S_ISBLK(St.st_mode)) return false;
    char Link[128];
    std::snprintf(Link, sizeof Link, "/sys/dev/block/%u:%u", major(St.st_rdev), minor(St.st_rdev));
    char Real[4096];
    if (!realpath(Link, Real)) return false;
    std::string P = Real;
    // A partition has no flag of its own: for one like sda1 the first round finds no file, the
    // path is cut to its parent sda and the second round reads the flag there. A whole disk
    // answers in the first round.
    for (int Up = 0; Up < 2 && !P.empty(); ++Up) {
        std::ifstream R(P + "/removable");
        int V = 0;
        if (R >> V) return V == 1;
        P = P.substr(0, P.rfind('/'));
    }
    return false;
}

}  // namespace

// Packs the kernel release as major in the low byte and minor in the next: 5.15 gives 5 + 15 * 256
// = 0x0F05. Each part is capped at 255 so that a large number cannot spill into the neighbouring
// byte. A failed uname gives 0.
DWORD TSystemFacts::Version() {
    utsname U {};
    if (uname(&U) != 0) return 0;
    unsigned Major = 0, Minor = 0;
    std::sscanf(U.release, "%u.%u", &Major, &Minor);
    return (std::min(Major, 255u)) | (std::min(Minor, 255u) << 8);
}

DWORD TSystemFacts::ProcessorType() {
    utsname U {};
    if (uname(&U) != 0) return 0;
    std::string M = U.machine;
    if (M == "i386") return PROCESSOR_INTEL_386;
    if (M == "i486") return PROCESSOR_INTEL_486;
    if (M == "i586") return PROCESSOR_INTEL_PENTIUM;
    if (M == "i686") return PROCESSOR_INTEL_686;
    if (M == "x86_64") return PROCESSOR_AMD_X8664;
    if (M.rfind("arm", 0) == 0 || M == "aarch64") return PROCESSOR_ARM;
    return 0;
}

// Reads the kB figures of /proc/meminfo and turns them into bytes. The page-file totals are
// physical memory plus swap, and the virtual figures repeat them. Returns false, with Status
// untouched, when meminfo has no total and sysinfo fails as well.
bool TSystemFacts::Memory(MEMORYSTATUSEX& Status) {
    std::ifstream In("/proc/meminfo");
    std::string Key;
    uint64_t Value = 0, Total = 0, Avail = 0, SwapTotal = 0, SwapFree = 0;
    bool HaveAvail = false;
    std::string Unit;
    std::string Line;
    while (std::getline(In, Line)) {
        std::istringstream S(Line);
        if (!(S >> Key >> Value)) continue;
        if (Key == "MemTotal:") Total = Value * 1024;
        else if (Key == "MemAvailable:") { Avail = Value * 1024; HaveAvail = true; }
        else if (Key == "SwapTotal:") SwapTotal = Value * 1024;
        else if (Key == "SwapFree:") SwapFree = Value * 1024;
    }
    if (Total == 0) {
        struct sysinfo I {};
        if (sysinfo(&I) != 0) return false;
        Total = uint64_t(I.totalram) * I.mem_unit;
        Avail = uint64_t(I.freeram) * I.mem_unit;
        HaveAvail = true;
    }
    if (!HaveAvail) Avail = 0;
    // Keeps Total - Avail from wrapping below zero in the load figure. With a total of 1000 and
    // 250 available the load is 750 * 100 / 1000 = 75.
    Avail = std::min(Avail, Total);
    Status.ullTotalPhys = Total;
    Status.ullAvailPhys = Avail;
    Status.dwMemoryLoad = Total ? static_cast<DWORD>((Total - Avail) * 100 / Total) : 0;
    Status.ullTotalPageFile = Total + SwapTotal;
    Status.ullAvailPageFile = Avail + SwapFree;
    Status.ullTotalVirtual = Status.ullTotalPageFile;
    Status.ullAvailVirtual = Status.ullAvailPageFile;
    return true;
}

// Expects an upper-case letter, since the table is keyed that way; GetDriveType passes one. The
// file-system type is compared with the network types first, and whatever matches no group is
// reported as fixed.
UINT TSystemFacts::DriveType(char Letter) {
    std::string Folder;
    {
        // The folder is copied out so that DriveLock is free again before the file system is
        // asked, which can take long on a network mount.
        std::lock_guard<std::mutex> L(DriveLock);
        auto It = DriveRoots().find(Letter);
        if (It == DriveRoots().end()) return DRIVE_NO_ROOT_DIR;
        Folder = It->second;
    }
    struct stat St {};
    if (stat(Folder.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) return DRIVE_NO_ROOT_DIR;
    std::string Type, Device;
    if (!MountOf(Folder, Type, Device)) return DRIVE_UNKNOWN;
    static const char* Remote[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ncpfs"};
    for (const char* R : Remote)
        if (Type == R) return DRIVE_REMOTE;
    if (Type == "iso9660" || Type == "udf") return DRIVE_CDROM;
    if (Type == "tmpfs" || Type == "ramfs") return DRIVE_RAMDISK;
    if ((Type == "vfat" || Type == "exfat" || Type == "msdos") && RemovableDevice(Device)) return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

bool TSystemFacts::DiskSpace(const std::string& Folder, uint64_t& FreeBytes, uint64_t& TotalBytes) {
    struct statvfs S {};
    if (statvfs(Folder.empty() ? "." : Folder.c_str(), &S) != 0) return false;
    // f_bavail leaves out the blocks reserved for the superuser, so this is what an ordinary
    // process can still fill. Both counts are in units of f_frsize, not f_bsize.
    FreeBytes = uint64_t(S.f_bavail) * S.f_frsize;
    TotalBytes = uint64_t(S.f_blocks) * S.f_frsize;
    return true;
}

void SetSystemFacts(TSystemFacts* F) { CurrentFacts = F; }

DWORD GetVersion() { return Facts().Version(); }

void GetSystemInfo(SYSTEM_INFO* Info) {
    if (!Info) return;
    *Info = SYSTEM_INFO {};
    Info->dwProcessorType = Facts().ProcessorType();
    long Page = sysconf(_SC_PAGESIZE);
    long Cpus = sysconf(_SC_NPROCESSORS_ONLN);
    Info->dwPageSize = Page > 0 ? static_cast<DWORD>(Page) : 4096;
    Info->dwNumberOfProcessors = Cpus > 0 ? static_cast<DWORD>(Cpus) : 1;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* Status) {
    if (!Status) return FALSE;
    MEMORYSTATUSEX S;
    if (!Facts().Memory(S)) return FALSE;
    *Status = S;
    return TRUE;
}

void SetDriveRoot(char Letter, const std::string& Folder) {
    char L = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    if (L < 'A' || L > 'Z') return;
    std::lock_guard<std::mutex> G(DriveLock);
    if (Folder.empty())
        DriveRoots().erase(L);
    else
        DriveRoots()[L] = Folder;
}

UINT GetDriveType(const std::string& RootPath) {
    char L = DriveLetter(RootPath);
    if (!L) return DRIVE_NO_ROOT_DIR;
    return Facts().DriveType(L);
}

BOOL GetDiskFreeSpaceEx(const std::string& Folder, uint64_t* FreeBytes, uint64_t* TotalBytes) {
    uint64_t F = 0, T = 0;
    if (!Facts().DiskSpace(Folder, F, T)) return FALSE;
    if (FreeBytes) *FreeBytes = F;
    if (TotalBytes) *TotalBytes = T;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Registry store
// ---------------------------------------------------------------------------
namespace {

// One value, either text or integer as IsInt tells; the reading methods check that flag. The map
// holding it uses the upper-case name, while Name keeps the spelling of the last write for
// GetValueNames.
struct TRegValue {
    std::string Name;  // as written
    bool IsInt = false;
    std::string Text;
    Integer Int = 0;
};
// key: root number + "\" + upper-case path
std::map<std::string, std::map<std::string, TRegValue>>& Store() {
    static std::map<std::string, std::map<std::string, TRegValue>> S;
    return S;
}
std::mutex RegLock;
bool StoreReady = false;

std::string Upper(std::string S) {
    for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

std::string Trimmed(std::string K) {
    for (char& c : K)
        if (c == '/') c = '\\';
    while (!K.empty() && K.front() == '\\') K.erase(0, 1);
    while (!K.empty() && K.back() == '\\') K.pop_back();
    return K;
}

// Builds the single form under which a key is stored, so that case, slash direction and outer
// slashes do not matter. With root 5, "/Software/App/" becomes "5\SOFTWARE\APP".
std::string StoreKey(HKEY Root, const std::string& Path) {
    return std::to_string(Root) + "\\" + Upper(Trimmed(Path));
}

void MapStartKeys() {
    std::string Owner;
    if (passwd* P = getpwuid(getuid())) {
        std::string Gecos = P->pw_gecos ? P->pw_gecos : "";
        // The first comma-separated field of the account's comment entry is taken as the owner:
        // "Full Name,Room 1" gives "Full Name". If it is empty the login name is used, and without
        // an account entry the owner stays empty.
        Owner = Gecos.substr(0, Gecos.find(','));
        if (Owner.empty() && P->pw_name) Owner = P->pw_name;
    }
    auto& K = Store()[StoreKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion")];
    K[Upper("RegisteredOwner")] = TRegValue {"RegisteredOwner", false, Owner, 0};
    K[Upper("RegisteredOrganization")] = TRegValue {"RegisteredOrganization", false, "", 0};
}

// Fills the store once. RegLock must already be held: neither the flag nor the store has a guard
// of its own, and locking again here could hang, as std::mutex is not recursive.
void EnsureStore() {
    if (StoreReady) return;
    StoreReady = true;
    MapStartKeys();
}

}  // namespace

void ResetRegistryStore() {
    std::lock_guard<std::mutex> L(RegLock);
    Store().clear();
    StoreReady = false;
    EnsureStore();
}

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY Value) {
    CloseKey();
    FRootKey = Value;
}

// Resolves a key to a path without outer slashes. A leading slash of either kind means from the
// root; otherwise the open key is put in front. With "Software\App" open, "Sub" gives
// "Software\App\Sub" and "\Other" gives "Other".
std::string TRegistry::Full(const std::string& Key) const {
    std::string K = Key;
    for (char& c : K)
        if (c == '/') c = '\\';
    if (!K.empty() && K[0] == '\\') return Trimmed(K);
    std::string Base = FOpen ? FCurrentPath : std::string();
    return Trimmed(Base.empty() ? K : Base + "\\" + K);
}

bool TRegistry::KeyExists(const std::string& Key) const {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    std::string S = StoreKey(FRootKey, Full(Key));
    if (Store().count(S)) return true;
    // a key exists when a deeper key lies below it
    for (auto& [Name, Values] : Store())
        if (Name.size() > S.size() && Name.compare(0, S.size(), S) == 0 && Name[S.size()] == '\\') return true;
    return false;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
    std::string Path = Full(Key);
    // Path is already complete; the leading backslash stops Full from putting the open key in
    // front a second time.
    if (!KeyExists("\\" + Path)) {
        if (!CanCreate) return false;
        // Taken only now because KeyExists locks RegLock itself.
        std::lock_guard<std::mutex> L(RegLock);
        Store()[StoreKey(FRootKey, Path)];
    }
    // Reached only on success, so a failed open leaves the former key current.
    FCurrentPath = Path;
    FOpen = true;
    return true;
}

void TRegistry::CloseKey() {
    FOpen = false;
    FCurrentPath.clear();
}

bool TRegistry::ValueExists(const std::string& Name) const {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    auto It = Store().find(StoreKey(FRootKey, FOpen ? FCurrentPath : ""));
    return It != Store().end() && It->second.count(Upper(Name));
}

// A missing key or value reads as an empty string, and an integer value throws; ReadInteger throws
// for a missing value too. Use ValueExists to tell a missing value from an empty one.
std::string TRegistry::ReadString(const std::string& Name) const {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    auto It = Store().find(StoreKey(FRootKey, FOpen ? FCurrentPath : ""));
    if (It == Store().end()) return "";
    auto V = It->second.find(Upper(Name));
    if (V == It->second.end()) return "";
    if (V->second.IsInt) throw ERegistryException("Invalid data type for '" + Name + "'");
    return V->second.Text;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    // Creates the key if needed and replaces a value whose name differs at most in case, its type
    // included.
    Store()[StoreKey(FRootKey, FOpen ? FCurrentPath : "")][Upper(Name)] = TRegValue {Name, false, Value, 0};
}

Integer TRegistry::ReadInteger(const std::string& Name) const {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    auto It = Store().find(StoreKey(FRootKey, FOpen ? FCurrentPath : ""));
    if (It != Store().end()) {
        auto V = It->second.find(Upper(Name));
        if (V != It->second.end() && V->second.IsInt) return V->second.Int;
    }
    throw ERegistryException("Invalid data type for '" + Name + "'");
}

void TRegistry::WriteInteger(const std::string& Name, Integer Value) {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    Store()[StoreKey(FRootKey, FOpen ? FCurrentPath : "")][Upper(Name)] = TRegValue {Name, true, "", Value};
}

bool TRegistry::DeleteValue(const std::string& Name) {
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    auto It = Store().find(StoreKey(FRootKey, FOpen ? FCurrentPath : ""));
    return It != Store().end() && It->second.erase(Upper(Name)) > 0;
}

// The names come out sorted by their upper-case form, the order of the map, but spelled as last
// written. The list is emptied even when the key does not exist.
void TRegistry::GetValueNames(TStrings* Strings) const {
    if (!Strings) return;
    Strings->Clear();
    std::lock_guard<std::mutex> L(RegLock);
    EnsureStore();
    auto It = Store().find(StoreKey(FRootKey, FOpen ? FCurrentPath : ""));
    if (It == Store().end()) return;
    for (auto& Entry : It->second) Strings->Add(Entry.second.Name);
}
