// SysUtils: file names ('/' and '\\' both separate folders) and files, with the
// lookup that finds a file whose name differs only in letter case.
#include "SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {
// The colon is left out here because it ends a drive name but is no folder separator; the
// splitting functions use IsPathDelim, which includes it.
bool IsDelim(char c) { return c == '/' || c == '\\'; }
bool IsPathDelim(char c) { return c == '/' || c == '\\' || c == ':'; }

size_t LastDelim(const std::string& S) {
    for (size_t i = S.size(); i > 0; --i)
        if (IsPathDelim(S[i - 1])) return i - 1;
    return std::string::npos;
}

// The error_code form does not throw on file system errors; a path that cannot be examined counts
// as absent.
bool Exists(const std::string& P) {
    std::error_code ec;
    return !P.empty() && fs::exists(fs::path(P), ec);
}
}  // namespace

std::string ExtractFilePath(const std::string& FileName) {
    // The separator stays in the result, so path and ExtractFileName join up to the original:
    // "a/b.txt" gives "a/" and "b.txt".
    size_t p = LastDelim(FileName);
    return p == std::string::npos ? std::string() : FileName.substr(0, p + 1);
}

std::string ExtractFileDir(const std::string& FileName) {
    size_t p = LastDelim(FileName);
    if (p == std::string::npos) return std::string();
    // keep the separator of a root ("/", "C:\") and a drive ("C:")
    if (p == 0 || FileName[p] == ':' || (p > 0 && FileName[p - 1] == ':')) return FileName.substr(0, p + 1);
    return FileName.substr(0, p);
}

std::string ExtractFileName(const std::string& FileName) {
    size_t p = LastDelim(FileName);
    return p == std::string::npos ? FileName : FileName.substr(p + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
    size_t d = FileName.rfind('.');
    size_t p = LastDelim(FileName);
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension. The result
    // includes the dot, and for ".profile" it is the whole name.
    if (d == std::string::npos || (p != std::string::npos && d < p)) return std::string();
    return FileName.substr(d);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
    std::string ext = ExtractFileExt(FileName);
    // Cuts by length, so a name without an extension just gets the new one added. Extension must
    // bring its own dot.
    return FileName.substr(0, FileName.size() - ext.size()) + Extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& S) {
    // Either separator is accepted as already present, but "/" is what gets added, even to an
    // empty string.
    if (!S.empty() && IsDelim(S.back())) return S;
    return S + "/";
}

std::string ExcludeTrailingPathDelimiter(const std::string& S) {
    std::string r = S;
    while (r.size() > 1 && IsDelim(r.back())) r.pop_back();
    return r;
}

std::string GetCurrentDir() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

std::string ExpandFileName(const std::string& FileName) {
    std::error_code ec;
    fs::path p(FileName.empty() ? std::string(".") : FileName);
    fs::path a = fs::absolute(p, ec);
    // If no absolute path can be formed, the given one is still normalised and returned.
    if (ec) a = p;
    std::string s = a.lexically_normal().string();
    // "dir/." normalises to "dir/": drop the separator the input did not have
    if (s.size() > 1 && s.back() == '/' && !FileName.empty() && !IsDelim(FileName.back())) s.pop_back();
    return s;
}

// ---------------------------------------------------------------------------
// Lookup ignoring letter case
// ---------------------------------------------------------------------------
namespace {
// The entry of Dir whose name equals Name but for case; "" when none. Several
// candidates: the first in byte order, so the answer does not depend on the file system.
std::string MatchInDir(const std::string& Dir, const std::string& Name) {
    std::error_code ec;
    std::vector<std::string> hits;
    // A folder that cannot be opened sets ec and yields no hits; increment with ec likewise ends
    // the loop instead of throwing.
    for (fs::directory_iterator it(Dir.empty() ? fs::path(".") : fs::path(Dir), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (AnsiSameText(n, Name)) hits.push_back(n);
    }
    if (hits.empty()) return std::string();
    return *std::min_element(hits.begin(), hits.end());
}

std::string Join(const std::string& Dir, const std::string& Name) {
    // An empty Dir means the current folder; adding "/" would turn a relative path into one from
    // the root.
    if (Dir.empty()) return Name;
    if (Dir.back() == '/') return Dir + Name;
    return Dir + "/" + Name;
}
}  // namespace

// Returns the path as it is really spelled on disk, or "" when nothing matches. Exact spellings
// are tried first, and only then is the path walked part by part.
std::string FindFileIgnoringCase(const std::string& Path) {
    if (Path.empty()) return std::string();
    // Tried before backslashes are replaced, since on POSIX systems a backslash may be part of a
    // file name.
    if (Exists(Path)) return Path;
    std::string p = Path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (Exists(p)) return p;
    std::string cur = p[0] == '/' ? "/" : "";
    size_t i = 0;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            cur = Join(cur, part);
            continue;
        }
        std::string exact = Join(cur, part);
        // An exact part wins over one differing in case, and its folder need not be listed.
        if (Exists(exact)) {
            cur = exact;
            continue;
        }
        std::string m = MatchInDir(cur, part);
        if (m.empty()) return std::string();
        cur = Join(cur, m);
    }
    // The walk drops a final separator, so one given by the caller is put back.
    if (!p.empty() && p.back() == '/' && cur.back() != '/') cur += '/';
    return Exists(cur) ? cur : std::string();
}

// For files that may not exist yet: with a folder "data" on disk, "DATA/New.txt" becomes
// "data/New.txt". If the folder is not found either, Path comes back unchanged and the later open
// reports the error.
std::string ResolveFileName(const std::string& Path) {
    std::string found = FindFileIgnoringCase(Path);
    if (!found.empty()) return found;
    // a new file in an existing folder whose name differs in case
    std::string dir = ExtractFilePath(Path);
    if (dir.empty() || dir.back() == ':') return Path;
    std::string realDir = FindFileIgnoringCase(dir);
    if (realDir.empty()) return Path;
    return IncludeTrailingPathDelimiter(realDir) + ExtractFileName(Path);
}

bool FileExists(const std::string& FileName) {
    std::string p = FindFileIgnoringCase(FileName);
    std::error_code ec;
    // Anything that exists and is not a folder counts, not just regular files.
    return !p.empty() && !fs::is_directory(fs::path(p), ec);
}

bool DirectoryExists(const std::string& Dir) {
    std::string p = FindFileIgnoringCase(Dir);
    std::error_code ec;
    return !p.empty() && fs::is_directory(fs::path(p), ec);
}

bool DeleteFile(const std::string& FileName) {
    std::string p = FindFileIgnoringCase(FileName);
    std::error_code ec;
    // Folders are refused here because fs::remove would delete an empty one.
    if (p.empty() || fs::is_directory(fs::path(p), ec)) return false;
    return fs::remove(fs::path(p), ec);
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
    std::string p = FindFileIgnoringCase(OldName);
    // NewName is tested in its exact spelling, so a rename that changes only letter case works
    // where the file system tells cases apart. The test is needed because a POSIX rename replaces
    // an existing target.
    if (p.empty() || Exists(NewName)) return false;
    std::error_code ec;
    fs::rename(fs::path(p), fs::path(NewName), ec);
    return !ec;
}

bool ForceDirectories(const std::string& Dir) {
    if (Dir.empty()) return false;
    std::string p = Dir;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::error_code ec;
    fs::create_directories(fs::path(p), ec);
    // create_directories returns false when the folder is already there, so success is judged by
    // whether the folder exists afterwards.
    return fs::is_directory(fs::path(p), ec);
}

// Gives -1 for a missing file or a failed query, which keeps an empty file's 0 distinct.
Int64 FileSizeOf(const std::string& FileName) {
    std::string p = FindFileIgnoringCase(FileName);
    std::error_code ec;
    if (p.empty()) return -1;
    auto n = fs::file_size(fs::path(p), ec);
    return ec ? -1 : static_cast<Int64>(n);
}

std::string ReadFileBytes(const std::string& FileName) {
    std::string data;
    // Reads at most up to FileReadCeiling. The message shows the name as the caller gave it and
    // takes the reason from errno, so no other call belongs between the read and the throw.
    if (!ReadWholeFile(ResolveFileName(FileName), FileReadCeiling, data))
        throw EFOpenError("Cannot open file \"" + FileName + "\". " + FileErrorText(errno));
    return data;
}

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
    // Resolving first makes a save to "data.txt" go to an existing "Data.TXT" instead of creating
    // a second file beside it.
    if (!SafeSaveFile(ResolveFileName(FileName), Bytes))
        throw EFCreateError("Cannot create file \"" + FileName + "\". " + FileErrorText(errno));
}
