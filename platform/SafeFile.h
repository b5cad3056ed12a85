// SafeFile: how every reader of the library opens a file and how every writer
// saves one. All file reading and writing of the library goes through here.
//
// Reading. OpenForReading looks at what the name is before it opens it and
// refuses anything but a regular file (a folder gives EISDIR, a FIFO, device or
// socket ENOTREGULAR), so a FIFO without a writer or an endless device never
// blocks or floods a reader; the open itself does not block either
// (O_NONBLOCK, cleared once the file is known to be regular). ReadWholeFile
// then reads at most a limit: the format's own where it has one, else
// FileReadCeiling; a longer file gives EFBIG and nothing.
//
// Saving. TSafeSave writes a temporary file beside the target (same folder,
// "<name>.tmp-XXXXXX"), flushes and syncs it, gives it the target's mode (and
// owner, where allowed) or, for a new file, 0666 less the umask, and renames it
// over the target. On any failure the temporary is removed and the old file
// stays byte for byte. A target the user may not write (no write permission for
// them in its mode), a folder or anything else that is not a regular file is
// refused before anything is written. A symbolic link is followed: the file it
// names is replaced, the link stays.
//
// The routines report failures as errno codes (false or -1 with errno set);
// each reader and writer raises them as its own error class, with
// FileErrorText(code) as the reason.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// errno-style code of a name that is not a regular file (and not a folder).
constexpr int ENOTREGULAR = 0x10001;
// The most any reader without a limit of its own takes from one file: 256 MiB.
constexpr size_t FileReadCeiling = size_t(256) << 20;

// The reason text of an errno code, ENOTREGULAR included: "Not a regular file".
std::string FileErrorText(int Code);

// A read-only descriptor (close-on-exec) of the regular file Path; -1 with errno.
int OpenForReading(const std::string& Path);
// The same as a C stream ("rb"); nullptr with errno.
std::FILE* OpenStreamForReading(const std::string& Path);
// The whole file, at most Limit bytes: false with errno (EFBIG when the file is
// longer); Data is then unchanged.
bool ReadWholeFile(const std::string& Path, size_t Limit, std::string& Data);
// The first Max bytes of the file (all of a shorter one): false with errno.
bool ReadFileHead(const std::string& Path, size_t Max, std::string& Data);

class TSafeSave {
public:
    TSafeSave() = default;
    ~TSafeSave();  // an uncommitted save is abandoned
    TSafeSave(const TSafeSave&) = delete;
    TSafeSave& operator=(const TSafeSave&) = delete;

    // Checks the target and creates the temporary; false with errno.
    bool Begin(const std::string& Path);
    // Appends to the temporary; false with errno. A failed write stays failed:
    // Commit then fails with its code.
    bool Write(const void* Data, size_t Count);
    // Flush, sync, mode, rename; false with errno (the temporary is removed).
    bool Commit();
    // Removes the temporary; the target is untouched.
    void Abandon();
    bool Active() const { return FFile != nullptr; }
    const std::string& Target() const { return FTarget; }

private:
    bool Fail(int Code);
    std::string FTarget;
    std::string FTemp;
    std::FILE* FFile = nullptr;
    int FError = 0;
    bool FHadTarget = false;
    unsigned FMode = 0;
    long FUid = -1, FGid = -1;
};

// Saves Bytes as the whole file Path through TSafeSave; false with errno.
bool SafeSaveFile(const std::string& Path, std::string_view Bytes);
