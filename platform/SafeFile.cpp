// SafeFile: the one way files are opened for reading and saved.
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets errno for a name that is there but is not a regular file.
int NotRegular(const struct stat& St) { return S_ISDIR(St.st_mode) ? EISDIR : ENOTREGULAR; }

// The process's umask without changing it (the kernel tells it since 4.7).
mode_t CurrentUmask() {
    // The kernel writes the mask in octal after "Umask:", so the base 8 parse turns "0022" into
    // 022.
    std::ifstream In("/proc/self/status");
    std::string Line;
    while (std::getline(In, Line))
        if (Line.compare(0, 6, "Umask:") == 0) return mode_t(std::strtoul(Line.c_str() + 6, nullptr, 8));
    // umask() tells the old mask only by setting a new one, so without the status line the mask is
    // set to 022 for a moment and then put back.
    const mode_t M = ::umask(022);
    ::umask(M);
    return M;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can be
// opened as a folder or have a name appended.
std::string FolderOf(const std::string& Path) {
    const size_t P = Path.rfind('/');
    if (P == std::string::npos) return ".";
    return P == 0 ? std::string("/") : Path.substr(0, P);
}

}  // namespace

std::string FileErrorText(int Code) {
    // ENOTREGULAR lies outside the system's errno values, so strerror has no text for it.
    if (Code == ENOTREGULAR) return "Not a regular file";
    return std::strerror(Code);
}

int OpenForReading(const std::string& Path) {
    // Look first: opening a device or a FIFO may itself block or act.
    struct stat St {};
    if (::stat(Path.c_str(), &St) != 0) return -1;
    if (!S_ISREG(St.st_mode)) {
        errno = NotRegular(St);
        return -1;
    }
    // O_NOCTTY keeps a terminal that took the name's place from becoming the controlling terminal
    // of the process.
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (Fd < 0) return -1;
    // The name may have been replaced between the look and the open.
    if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
        // If fstat failed, St still holds the regular mode of the first look and errno is the
        // reason. Otherwise St describes what replaced the file. The code is kept because close
        // may change errno.
        const int Code = S_ISREG(St.st_mode) ? errno : NotRegular(St);
        ::close(Fd);
        errno = Code;
        return -1;
    }
    const int Flags = ::fcntl(Fd, F_GETFL);
    if (Flags >= 0) ::fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK);
    return Fd;
}

std::FILE* OpenStreamForReading(const std::string& Path) {
    const int Fd = OpenForReading(Path);
    if (Fd < 0) return nullptr;
    // On success the stream owns the descriptor and fclose closes both. On failure the descriptor
    // is still ours to close.
    std::FILE* F = ::fdopen(Fd, "rb");
    if (!F) {
        const int Code = errno;
        ::close(Fd);
        errno = Code;
    }
    return F;
}

bool ReadFileHead(const std::string& Path, size_t Max, std::string& Data) {
    const int Fd = OpenForReading(Path);
    if (Fd < 0) return false;
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } C{Fd};
    struct stat St {};
    if (::fstat(Fd, &St) != 0) return false;
    std::string Got;
    try {
        // The reported size is just a first guess. With Max 100000 and a 10 byte file, the first
        // read fills 10 bytes, the buffer then grows to 65546, the next read returns 0 and the
        // final resize cuts it back to 10.
        Got.resize(std::min(Max, size_t(St.st_size)));
        size_t N = 0;
        for (;;) {
            // With Max 0 this ends the loop before any read, and the result is an empty success.
            if (N == Got.size()) {
                // the file may have grown since: take what comes, up to Max
                if (N == Max) break;
                Got.resize(std::min(Max, N + 65536));
            }
            const ssize_t R = ::read(Fd, Got.data() + N, Got.size() - N);
            if (R < 0) {
                // A signal interrupted the read before any byte came: the same read is tried
                // again.
                if (errno == EINTR) continue;
                return false;
            }
            if (R == 0) break;
            N += size_t(R);
        }
        Got.resize(N);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
    // The caller's string is touched only here, after the whole read has worked.
    Data.swap(Got);
    return true;
}

bool ReadWholeFile(const std::string& Path, size_t Limit, std::string& Data) {
    std::string Got;
    // One byte more than allowed is asked for, to tell a full file from a longer one. With Limit
    // 10, a 10 byte file gives 10 bytes and passes, while a 20 byte file gives 11 and is refused.
    if (!ReadFileHead(Path, Limit + 1, Got)) return false;
    if (Got.size() > Limit) {
        errno = EFBIG;
        return false;
    }
    Data.swap(Got);
    return true;
}

// ---------------------------------------------------------------------------
// TSafeSave
// ---------------------------------------------------------------------------
TSafeSave::~TSafeSave() { Abandon(); }

// Code is taken by value, because Abandon clears FError and its system calls may change errno. A
// code of 0 becomes EIO, so a failure does not report success.
bool TSafeSave::Fail(int Code) {
    Abandon();
    errno = Code ? Code : EIO;
    return false;
}

// Can be called in any state: a null FFile and an empty FTemp skip their steps. After a successful
// Commit both are so, and the destructor removes nothing.
void TSafeSave::Abandon() {
    if (FFile) std::fclose(FFile);
    FFile = nullptr;
    if (!FTemp.empty()) ::unlink(FTemp.c_str());
    FTemp.clear();
    FError = 0;
}

bool TSafeSave::Begin(const std::string& Path) {
    Abandon();
    FTarget = Path;
    if (Path.empty()) return Fail(ENOENT);
    struct stat St {};
    // A link is followed: the file it names is replaced, not the link.
    if (::lstat(Path.c_str(), &St) == 0 && S_ISLNK(St.st_mode)) {
        if (char* Real = ::realpath(Path.c_str(), nullptr)) {
            FTarget = Real;
            std::free(Real);
        }
    }
    FHadTarget = ::stat(FTarget.c_str(), &St) == 0;
    if (FHadTarget) {
        if (!S_ISREG(St.st_mode)) return Fail(NotRegular(St));
        // what the user may not write stays as it is, even where the folder would allow a rename
        if (::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
        // Keeps the setuid, setgid and sticky bits along with the permissions.
        FMode = St.st_mode & 07777;
        FUid = long(St.st_uid);
        FGid = long(St.st_gid);
    } else {
        // ENOENT alone means a new file. With any other error the target's state is unknown, so
        // the save stops.
        if (errno != ENOENT) return Fail(errno);
        // mkostemp creates the file as 0600, so the wanted mode is kept here for Commit. A umask
        // of 022 gives 0644.
        FMode = 0666 & ~CurrentUmask();
        FUid = FGid = -1;
    }
    // Staying in the target's folder keeps the later rename within one file system. mkostemp
    // writes the chosen letters over the X's, hence the writable, zero-terminated copy.
    std::string Temp = FTarget + ".tmp-XXXXXX";
    std::vector<char> Name(Temp.begin(), Temp.end());
    Name.push_back('\0');
    int Fd = ::mkostemp(Name.data(), O_CLOEXEC);
    // The suffix adds 11 characters, which can push a long but legal name over the limit. The
    // second try uses a short name in the same folder.
    if (Fd < 0 && errno == ENAMETOOLONG) {
        Temp = FolderOf(FTarget) + "/.save-XXXXXX";
        Name.assign(Temp.begin(), Temp.end());
        Name.push_back('\0');
        Fd = ::mkostemp(Name.data(), O_CLOEXEC);
    }
    if (Fd < 0) return Fail(errno);
    // Set before fdopen, so that Fail can remove the file if fdopen does not work.
    FTemp = Name.data();
    FFile = ::fdopen(Fd, "wb");
    if (!FFile) {
        const int Code = errno;
        ::close(Fd);
        return Fail(Code);
    }
    return true;
}

bool TSafeSave::Write(const void* Data, size_t Count) {
    if (!FFile) {
        errno = EBADF;
        return false;
    }
    if (FError) {
        errno = FError;
        return false;
    }
    if (Count == 0) return true;
    // Cleared first, so that a code left by an earlier call is not taken for this one's. A short
    // write that sets none counts as EIO.
    errno = 0;
    if (std::fwrite(Data, 1, Count, FFile) != Count) {
        FError = errno ? errno : EIO;
        errno = FError;
        return false;
    }
    return true;
}

bool TSafeSave::Commit() {
    if (!FFile) {
        errno = EBADF;
        return false;
    }
    if (FError) return Fail(FError);
    errno = 0;
    // fsync knows nothing of the stream's own buffer, so the bytes must reach the kernel first.
    if (std::fflush(FFile) != 0 || std::ferror(FFile)) return Fail(errno);
    const int Fd = ::fileno(FFile);
    // The owner goes before the mode, because changing the owner may clear the setuid and setgid
    // bits that fchmod then sets.
    if (FUid >= 0 && (uid_t(FUid) != ::geteuid() || gid_t(FGid) != ::getegid()))
        (void)!::fchown(Fd, uid_t(FUid), gid_t(FGid));  // only where the user may
    if (::fchmod(Fd, mode_t(FMode)) != 0) return Fail(errno);
    if (::fsync(Fd) != 0) return Fail(errno);
    // fclose ends the stream even when it fails. FFile is cleared first, so that Abandon does not
    // close it a second time.
    std::FILE* F = FFile;
    FFile = nullptr;
    if (std::fclose(F) != 0) return Fail(errno);
    if (::rename(FTemp.c_str(), FTarget.c_str()) != 0) return Fail(errno);
    // The temporary name is gone after the rename, so nothing is left for Abandon to remove.
    FTemp.clear();
    // the rename itself reaches the disk with the folder
    const int Dir = ::open(FolderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened or synced does not turn
    // the save into a failure.
    if (Dir >= 0) {
        ::fsync(Dir);
        ::close(Dir);
    }
    return true;
}

bool SafeSaveFile(const std::string& Path, std::string_view Bytes) {
    TSafeSave S;
    if (!S.Begin(Path)) return false;
    if (!S.Write(Bytes.data(), Bytes.size())) {
        // Abandon clears FError and may change errno, so the code of the failed write is carried
        // around it.
        const int Code = errno;
        S.Abandon();
        errno = Code;
        return false;
    }
    return S.Commit();
}
