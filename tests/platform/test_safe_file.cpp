// The one save routine and the one open routine: modes kept, links followed,
// failures that leave the old file byte for byte, and names that are no
// regular file refused at once.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SafeFile.h"
#include "SysUtils.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::string& Path) {
    std::string D;
    EXPECT_TRUE(ReadWholeFile(Path, FileReadCeiling, D)) << Path;
    return D;
}

unsigned ModeOf(const std::string& Path) {
    struct stat St {};
    return ::stat(Path.c_str(), &St) == 0 ? St.st_mode & 07777 : 0;
}

size_t Entries(const std::string& Dir) { return size_t(std::distance(fs::directory_iterator(Dir), {})); }

TEST(SafeSave, ReplacesTheFileKeepingItsModeAndFollowsLinks) {
    const std::string Dir = TestSupport::ScratchDir("safe_save");
    const std::string F = Dir + "/data.bin";
    ASSERT_TRUE(SafeSaveFile(F, "first"));
    ASSERT_EQ(::chmod(F.c_str(), 0640), 0);
    ASSERT_TRUE(SafeSaveFile(F, "second, longer"));
    EXPECT_EQ(Bytes(F), "second, longer");
    EXPECT_EQ(ModeOf(F), 0640u);
    EXPECT_EQ(Entries(Dir), 1u);  // no temporary left behind

    // a new file gets 0666 less the umask, as a plain create would
    const mode_t Old = ::umask(027);
    ASSERT_TRUE(SafeSaveFile(Dir + "/new.bin", ""));
    ::umask(Old);
    EXPECT_EQ(ModeOf(Dir + "/new.bin"), 0640u);
    EXPECT_EQ(Bytes(Dir + "/new.bin"), "");

    // through a link the file it names changes; the link stays a link
    const std::string L = Dir + "/link.bin";
    fs::create_symlink(F, L);
    ASSERT_TRUE(SafeSaveFile(L, "third"));
    EXPECT_TRUE(fs::is_symlink(L));
    EXPECT_EQ(Bytes(F), "third");

    // nothing committed: the old file stays and the temporary goes
    {
        TSafeSave S;
        ASSERT_TRUE(S.Begin(F));
        ASSERT_TRUE(S.Write("lost", 4));
        EXPECT_EQ(Entries(Dir), 4u);
    }
    EXPECT_EQ(Bytes(F), "third");
    EXPECT_EQ(Entries(Dir), 3u);
}

TEST(SafeSave, RefusesFoldersSpecialFilesAndMissingFolders) {
    const std::string Dir = TestSupport::ScratchDir("safe_save_refuse");
    ASSERT_EQ(::mkfifo((Dir + "/fifo").c_str(), 0644), 0);
    struct TCase {
        std::string Path;
        int Errno;
    } Cases[] = {{Dir, EISDIR}, {Dir + "/fifo", ENOTREGULAR}, {"/dev/null", ENOTREGULAR},
                 {Dir + "/no/such/file", ENOENT}, {"", ENOENT}};
    for (const TCase& C : Cases) {
        errno = 0;
        EXPECT_FALSE(SafeSaveFile(C.Path, "x")) << C.Path;
        EXPECT_EQ(errno, C.Errno) << C.Path;
    }
    EXPECT_EQ(Entries(Dir), 1u);
    EXPECT_EQ(FileErrorText(ENOTREGULAR), "Not a regular file");
}

TEST(SafeSave, FailedWriteKeepsTheOldFileByteForByte) {
    const std::string Dir = TestSupport::ScratchDir("safe_save_limit");
    const std::string F = Dir + "/old.bin";
    const std::string Old(300, 'o');
    ASSERT_TRUE(SafeSaveFile(F, Old));
    const int R = TestSupport::RunInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit Lim{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &Lim);
            errno = 0;
            if (SafeSaveFile(F, std::string(5000, 'n'))) return 1;
            return errno == EFBIG ? 0 : 2;
        },
        5000);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(Bytes(F), Old);
    EXPECT_EQ(Entries(Dir), 1u);
}

TEST(SafeSave, ReadOnlyFileOfAnotherOwnerIsRefusedInAWritableFolder) {
    const std::string Dir = TestSupport::ScratchDir("safe_save_ro");
    const std::string F = Dir + "/ro.txt";
    ASSERT_TRUE(SafeSaveFile(F, "keep me"));
    ASSERT_EQ(::chmod(F.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Dir.c_str(), 0777), 0);  // anyone may create and rename here
    const int R = TestSupport::RunInChild(
        [&] {
            // root may write anything: the save runs as "nobody", who owns neither
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
            errno = 0;
            if (SafeSaveFile(F, "replaced")) return 1;
            return errno == EACCES ? 0 : 2;
        },
        5000);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(Bytes(F), "keep me");
    EXPECT_EQ(ModeOf(F), 0444u);
    EXPECT_EQ(Entries(Dir), 1u);
}

TEST(SafeOpen, RefusesFifoFolderAndDevicesAtOnceAndReadsWithALimit) {
    const std::string Dir = TestSupport::ScratchDir("safe_open");
    const std::string Fifo = Dir + "/fifo";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    // a FIFO without a writer would block a plain open for ever: the child has a deadline
    const int R = TestSupport::RunInChild(
        [&] {
            struct TCase {
                std::string Path;
                int Errno;
            } Cases[] = {{Fifo, ENOTREGULAR}, {Dir, EISDIR}, {"/dev/zero", ENOTREGULAR},
                         {"/dev/null", ENOTREGULAR}, {Dir + "/missing", ENOENT}};
            int Bad = 0;
            for (const TCase& C : Cases) {
                std::string D = "before";
                errno = 0;
                if (OpenForReading(C.Path) >= 0 || errno != C.Errno) ++Bad;
                if (ReadWholeFile(C.Path, 100, D) || errno != C.Errno || D != "before") ++Bad;
                if (OpenStreamForReading(C.Path) || errno != C.Errno) ++Bad;
            }
            return Bad;
        },
        2000);
    EXPECT_EQ(R, 0);

    const std::string F = Dir + "/ten.bin";
    ASSERT_TRUE(SafeSaveFile(F, "0123456789"));
    std::string D = "before";
    EXPECT_TRUE(ReadWholeFile(F, 10, D));
    EXPECT_EQ(D, "0123456789");
    D = "before";
    errno = 0;
    EXPECT_FALSE(ReadWholeFile(F, 9, D));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(D, "before");
    EXPECT_TRUE(ReadFileHead(F, 4, D));
    EXPECT_EQ(D, "0123");
    // the descriptor blocks again once the file is known to be regular
    const int Fd = OpenForReading(F);
    ASSERT_GE(Fd, 0);
    EXPECT_EQ(::fcntl(Fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(Fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(Fd);
}

}  // namespace
