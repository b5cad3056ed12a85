// TSysInfo on a machine of the test's making, and the platform's facts of
// this machine (version, memory, drives, disk) and registry store.
#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "Registry.h"
#include "SysUtils.h"
#include "Sysctrl.h"
#include "TestSupport.h"

namespace {

// Answers the four TSystemFacts queries from plain public fields, so a test alters the machine by
// assigning a field and then gathering again through TSysInfo. A changed processor type also needs
// Restart, because it is read at unit start.
struct FakeMachine : TSystemFacts {
    // Major version in the low byte, minor in the next: 4 | (10 << 8) is 0x0A04 and shows as
    // "4.10".
    DWORD Ver = 4 | (10 << 8);
    DWORD Cpu = 586;
    MEMORYSTATUSEX Mem;
    std::map<char, UINT> Drives;
    uint64_t Free = 0, Total = 0;
    bool DiskOk = true;
    DWORD Version() override { return Ver; }
    DWORD ProcessorType() override { return Cpu; }
    bool Memory(MEMORYSTATUSEX& S) override {
        S = Mem;
        return true;
    }
    // The count check comes first because operator[] would insert a zero entry for an unlisted
    // letter. Unlisted letters answer DRIVE_NO_ROOT_DIR and stay out of the drive list.
    UINT DriveType(char L) override { return Drives.count(L) ? Drives[L] : DRIVE_NO_ROOT_DIR; }
    // The figures are written even when DiskOk is false, so only the return value tells the caller
    // whether to use them.
    bool DiskSpace(const std::string&, uint64_t& F, uint64_t& T) override {
        F = Free;
        T = Total;
        return DiskOk;
    }
};

class SysInfo : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake must be in place before Restart, since unit start already asks for the
        // processor type.
        SetSystemFacts(&Machine);
        Restart();
    }
    void TearDown() override {
        // The fake is a member of the fixture, so its pointer is withdrawn before it dies. The
        // restart comes last so that the unit's start-up values are read again without this test's
        // machine or registry entries.
        SetSystemFacts(nullptr);
        ResetRegistryStore();
        Restart();
    }
    // Runs unit end and unit start again, the only point at which the processor type and the
    // registered names are read.
    static void Restart() {
        SysctrlFinalization();
        SysctrlInitialization();
    }
    FakeMachine Machine;
};

TEST_F(SysInfo, EvaluateGathersVersionProcessorMemoryAndDrives) {
    // KB means 1000 bytes here and the rest is cut: 67108864 gives 67108, not 65536, and 20000999
    // gives 20000, not 20001.
    Machine.Mem.ullTotalPhys = 67108864;
    Machine.Mem.ullAvailPhys = 20000999;
    Machine.Mem.dwMemoryLoad = 70;
    // Types 2 to 6 are listed as letter|type. B (unknown) and E (7) fall outside that range, which
    // leaves three of the five drives.
    Machine.Drives = {{'A', DRIVE_REMOVABLE}, {'B', DRIVE_UNKNOWN}, {'C', DRIVE_FIXED},
                      {'D', DRIVE_CDROM}, {'E', 7}};
    TSysInfo S(nullptr);
    EXPECT_EQ(S.VersWin(), "");
    EXPECT_EQ(S.DriveCount(), 0);
    // Assigning Evaluate is a trigger: the gathering is done when the setter returns, and the
    // property reads false again.
    S.SetEvaluate(true);
    EXPECT_FALSE(S.Evaluate());
    EXPECT_EQ(S.VersWin(), "4.10");
    EXPECT_EQ(S.CPUtyp(), "586");
    EXPECT_EQ(S.SysMem(), "67108KB");
    EXPECT_EQ(S.SysMemUsed(), "70%");
    EXPECT_EQ(S.SysMemFree(), "20000KB");
    EXPECT_EQ(S.DriveList()->Text(), "A|2\r\nC|3\r\nD|5\r\n");
    EXPECT_EQ(S.DriveCount(), 3);

    // a second gathering starts the list afresh
    Machine.Ver = 4;
    Machine.Drives = {{'Z', DRIVE_RAMDISK}, {'N', DRIVE_REMOTE}};
    // Writing false gathers as well; the setter acts on the assignment, not on the value.
    S.SetEvaluate(false);
    EXPECT_EQ(S.VersWin(), "4.0");
    EXPECT_EQ(S.DriveList()->Text(), "N|4\r\nZ|6\r\n");
    EXPECT_EQ(S.DriveCount(), 2);

    // the read-only properties ignore writes
    S.SetVersWin("9.9");
    S.SetDriveCount(17);
    S.SetSysMem("x");
    EXPECT_EQ(S.VersWin(), "4.0");
    EXPECT_EQ(S.DriveCount(), 2);
    EXPECT_EQ(S.SysMem(), "67108KB");
}

TEST_F(SysInfo, TheProcessorTypeIsReadAtUnitStartAndUnknownTypesKeepTheText) {
    struct Case { DWORD Type; const char* Text; };
    TSysInfo S(nullptr);
    // The order of the cases matters, because S outlives the restarts and an unknown type keeps
    // the text before it: 8664 still shows "386" and 2336 and 0 still show "686".
    for (Case K : {Case {386, "386"}, Case {8664, "386"}, Case {486, "486"}, Case {686, "686"},
                   Case {2336, "686"}, Case {0, "686"}}) {
        Machine.Cpu = K.Type;
        S.SetEvaluate(true);  // still the type read at start
        Restart();
        S.SetEvaluate(true);
        // The raw type follows the machine even where the text does not.
        EXPECT_EQ(GetProcessorId(), K.Type);
        EXPECT_EQ(S.CPUtyp(), K.Text) << K.Type;
    }
}

TEST_F(SysInfo, CheckDriveGivesSizeAndFreeSpaceInMillionBytes) {
    // MB means 1000000 bytes, cut: 123456789012 gives 123456 and 999999999 gives 999. The first
    // figure does not fit in 32 bits, so the division has to be done in 64.
    Machine.Free = 123456789012ull;
    Machine.Total = 999999999ull;
    TSysInfo S(nullptr);
    S.SetCheckDrive(true);
    EXPECT_FALSE(S.CheckDrive());
    EXPECT_EQ(S.DiskSpace(), "123456MB");
    EXPECT_EQ(S.DiskSize(), "999MB");
    EXPECT_EQ(S.VersWin(), "");  // only the drive
    Machine.DiskOk = false;  // an unreadable drive keeps the last figures
    S.SetCheckDrive(true);
    EXPECT_EQ(S.DiskSpace(), "123456MB");
}

TEST_F(SysInfo, NamesComeFromTheRegistryAtUnitStartAndUnitEndClearsThem) {
    TRegistry R;
    R.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(R.OpenKey("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\", false));
    R.WriteString("RegisteredOwner", "Ada Lovelace");
    // Written in lower case but deleted below in mixed case: value names are matched without
    // regard to case.
    R.WriteString("registeredorganization", "Analytical Engines");
    TSysInfo S(nullptr);
    EXPECT_NE(S.NameUser(), "Ada Lovelace");  // read once, at start
    Restart();
    EXPECT_EQ(S.NameUser(), "Ada Lovelace");
    EXPECT_EQ(S.NameComp(), "Analytical Engines");
    EXPECT_EQ(UserName, "Ada Lovelace");
    S.SetNameUser("Someone");
    EXPECT_EQ(S.NameUser(), "Ada Lovelace");
    R.DeleteValue("RegisteredOrganization");  // a missing value gives ""
    Restart();
    EXPECT_EQ(S.NameComp(), "");
    SysctrlFinalization();
    EXPECT_EQ(UserName, "");
    EXPECT_EQ(CompanyName, "");
}

TEST(SysFacts, TheMachinesOwnFactsComeFromTheKernel) {
    utsname U {};
    ASSERT_EQ(uname(&U), 0);
    unsigned Major = 0, Minor = 0;
    // Takes the first two numbers of the release and ignores the rest: "5.15.0" gives 5 and 15,
    // which GetVersion packs as 0x0F05.
    std::sscanf(U.release, "%u.%u", &Major, &Minor);
    DWORD V = GetVersion();
    EXPECT_EQ(V & 0xFF, Major);
    EXPECT_EQ((V >> 8) & 0xFF, Minor);

    MEMORYSTATUSEX M;
    ASSERT_TRUE(GlobalMemoryStatusEx(&M));
    // The first line of /proc/meminfo is the total in units of 1024 bytes. The total is fixed and
    // compared exactly; available memory changes between calls, so it is only bounded.
    std::ifstream In("/proc/meminfo");
    std::string Key;
    uint64_t Kb = 0;
    In >> Key >> Kb;
    ASSERT_EQ(Key, "MemTotal:");
    EXPECT_EQ(M.ullTotalPhys, Kb * 1024);
    EXPECT_LE(M.ullAvailPhys, M.ullTotalPhys);
    EXPECT_LE(M.dwMemoryLoad, 100u);

    uint64_t Free = 0, Total = 0;
    // An empty path stands for the current folder, hence the comparison with statvfs(".").
    ASSERT_TRUE(GetDiskFreeSpaceEx("", &Free, &Total));
    struct statvfs S {};
    ASSERT_EQ(statvfs(".", &S), 0);
    // Blocks are counted in f_frsize units; the cast keeps the product in 64 bits.
    EXPECT_EQ(Total, uint64_t(S.f_blocks) * S.f_frsize);
    EXPECT_LE(Free, Total);
    EXPECT_FALSE(GetDiskFreeSpaceEx("/no/such/folder", &Free, &Total));
}

TEST(SysFacts, DriveLettersExistOnlyWhereAProgramMapsThem) {
    std::string Dir = TestSupport::ScratchDir("drives");
    // Expects that no letter is mapped yet. Mappings outlast a test, which is why the end of this
    // one removes its own.
    for (char L = 'A'; L <= 'Z'; ++L) EXPECT_EQ(GetDriveType(std::string(1, L) + ":\\"), DRIVE_NO_ROOT_DIR) << L;
    SetDriveRoot('c', Dir);
    SetDriveRoot('M', Dir + "/missing");
    EXPECT_EQ(GetDriveType("C:\\"), GetDriveType("c:/"));
    UINT C = GetDriveType("C:");
    // The exact type depends on the file system holding the scratch folder, so only the range is
    // checked.
    EXPECT_GE(C, DRIVE_REMOVABLE);
    EXPECT_LE(C, DRIVE_RAMDISK);
    EXPECT_EQ(GetDriveType("M:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveType("C:\\Windows"), DRIVE_NO_ROOT_DIR);  // not a drive root
    EXPECT_EQ(GetDriveType("1:\\"), DRIVE_NO_ROOT_DIR);
    // a RAM file system where the machine has one
    std::ifstream Mounts("/proc/self/mounts");
    std::string Dev, MountDir, Fs, Rest;
    // Three fields are read by word and getline drops the rest of the line, so the next Dev starts
    // on a new mount.
    while (Mounts >> Dev >> MountDir >> Fs && std::getline(Mounts, Rest))
        if (Fs == "tmpfs" && MountDir == "/dev/shm") {
            SetDriveRoot('R', "/dev/shm");
            EXPECT_EQ(GetDriveType("R:\\"), DRIVE_RAMDISK);
        }
    for (char L : {'C', 'M', 'R'}) SetDriveRoot(L, "");
    EXPECT_EQ(GetDriveType("C:\\"), DRIVE_NO_ROOT_DIR);
}

TEST(SysFacts, TheRegistryStoreMapsTheOwnerAndKeepsWrittenValuesPerRoot) {
    ResetRegistryStore();
    TRegistry R;
    R.SetRootKey(HKEY_LOCAL_MACHINE);
    // Opens without the create flag straight after a reset, so the store supplies this key and its
    // owner value itself.
    ASSERT_TRUE(R.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion", false));
    EXPECT_TRUE(R.ValueExists("RegisteredOwner"));
    EXPECT_FALSE(R.ReadString("RegisteredOwner").empty());
    EXPECT_EQ(R.ReadString("NoSuchValue"), "");
    R.CloseKey();
    EXPECT_FALSE(R.OpenKey("Software\\Nobody", false));
    ASSERT_TRUE(R.OpenKey("Software\\Vandor", true));
    R.WriteInteger("Count", 3);
    EXPECT_EQ(R.ReadInteger("count"), 3);
    // A missing value reads as "", but a value of another type throws.
    EXPECT_THROW(R.ReadString("Count"), ERegistryException);
    TRegistry User;  // another root sees nothing of it
    EXPECT_FALSE(User.OpenKey("Software\\Vandor", false));
    ResetRegistryStore();
    // The leading backslash makes the path start at the root, not at the key R still has open.
    EXPECT_FALSE(R.KeyExists("\\Software\\Vandor"));
}

}  // namespace
