// SysUtils: string helpers (1-based positions as in the class library) and the
// boundary between Windows-1252 bytes and UTF-8 text.
#include "SysUtils.h"

#include <QString>

namespace {
// Control characters count as blank, but bytes from 0x80 up do not, so trimming leaves UTF-8
// sequences whole.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
// Changes ASCII letters only and keeps the byte count, which StringReplace relies on.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// Passing the size keeps embedded zero characters, where a plain C string would end at the first.
QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }
std::string U(const QString& S) { return S.toStdString(); }
// Reduces comparison results, whose magnitude is unspecified, to -1, 0 or 1.
int SignOf(int V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }
}  // namespace

std::string Trim(const std::string& S) {
    size_t a = 0, b = S.size();
    while (a < b && IsBlank(S[a])) ++a;
    while (b > a && IsBlank(S[b - 1])) --b;
    // For text of blanks only, a has reached b and the result is empty.
    return S.substr(a, b - a);
}
std::string TrimLeft(const std::string& S) {
    size_t a = 0;
    while (a < S.size() && IsBlank(S[a])) ++a;
    return S.substr(a);
}
std::string TrimRight(const std::string& S) {
    size_t b = S.size();
    while (b > 0 && IsBlank(S[b - 1])) --b;
    return S.substr(0, b);
}

std::string UpperCase(const std::string& S) {
    std::string r = S;
    for (char& c : r) c = Upper(c);
    return r;
}
std::string LowerCase(const std::string& S) {
    std::string r = S;
    for (char& c : r) c = Lower(c);
    return r;
}
// Going through QString also converts letters outside ASCII, so the byte length may change.
std::string AnsiUpperCase(const std::string& S) { return U(Q(S).toUpper()); }
std::string AnsiLowerCase(const std::string& S) { return U(Q(S).toLower()); }
char UpCase(char C) { return Upper(C); }

int CompareStr(const std::string& A, const std::string& B) { return SignOf(A.compare(B)); }
int CompareText(const std::string& A, const std::string& B) {
    size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned so that bytes from 0x80 up sort after ASCII whatever the signedness
        // of char.
        unsigned char a = static_cast<unsigned char>(Lower(A[i])), b = static_cast<unsigned char>(Lower(B[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    // When the common part is equal, the shorter string comes first.
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}
bool SameText(const std::string& A, const std::string& B) { return CompareText(A, B) == 0; }
int AnsiCompareStr(const std::string& A, const std::string& B) {
    return SignOf(QString::compare(Q(A), Q(B), Qt::CaseSensitive));
}
int AnsiCompareText(const std::string& A, const std::string& B) {
    return SignOf(QString::compare(Q(A), Q(B), Qt::CaseInsensitive));
}
bool AnsiSameText(const std::string& A, const std::string& B) { return AnsiCompareText(A, B) == 0; }

std::string QuotedStr(const std::string& S) {
    std::string r = "'";
    for (char c : S) {
        r += c;
        // An inner quote is doubled: it's becomes 'it''s'.
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

// The check comes before the cast, which would turn a negative count into a huge size.
std::string StringOfChar(char C, int Count) { return Count > 0 ? std::string(static_cast<size_t>(Count), C) : std::string(); }

int Pos(const std::string& Sub, const std::string& S) {
    // find would report an empty Sub at the start, which would come out as 1; here it counts as
    // not found.
    if (Sub.empty()) return 0;
    size_t p = S.find(Sub);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(const std::string& S, int Index, int Count) {
    // An index below 1 moves to the start without reducing Count.
    if (Index < 1) Index = 1;
    // substr throws for a start beyond the end, so that case returns early. A Count past the end
    // is cut by substr itself.
    if (Count <= 0 || static_cast<size_t>(Index) > S.size()) return std::string();
    return S.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Delete(std::string& S, int Index, int Count) {
    // Unlike Copy, an index below 1 is not moved to the start; the call does nothing.
    if (Index < 1 || Count <= 0 || static_cast<size_t>(Index) > S.size()) return;
    S.erase(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Insert(const std::string& Sub, std::string& S, int Index) {
    if (Index < 1) Index = 1;
    // An index past the end appends.
    size_t at = std::min(static_cast<size_t>(Index - 1), S.size());
    S.insert(at, Sub);
}

std::string StringReplace(const std::string& S, const std::string& OldPattern, const std::string& NewPattern,
                          TReplaceFlags Flags) {
    // An empty pattern would match without moving from forward, and replacing all would never end.
    if (OldPattern.empty()) return S;
    const bool all = Flags.Contains(rfReplaceAll);
    const bool nocase = Flags.Contains(rfIgnoreCase);
    // Matches are found in the lowered copy but cut from S, so both must have equal byte
    // positions. LowerCase guarantees that; AnsiLowerCase would not.
    std::string hay = nocase ? LowerCase(S) : S;
    std::string pat = nocase ? LowerCase(OldPattern) : OldPattern;
    std::string r;
    size_t from = 0;
    while (true) {
        size_t p = hay.find(pat, from);
        if (p == std::string::npos) break;
        r.append(S, from, p - from);
        r += NewPattern;
        // The search resumes behind the match and never sees inserted text, so replacing "a" with
        // "aa" ends.
        from = p + pat.size();
        if (!all) break;
    }
    r.append(S, from, std::string::npos);
    return r;
}

// ---------------------------------------------------------------------------
// Windows-1252 <-> UTF-8
// ---------------------------------------------------------------------------
namespace {
// 0x80..0x9F of Windows-1252; the unassigned five keep their C1 code points.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends the shortest UTF-8 form, six bits per following byte: 0x20AC becomes E2 82 AC.
void PutUtf8(std::string& Out, uint32_t CP) {
    if (CP < 0x80) {
        Out += static_cast<char>(CP);
    } else if (CP < 0x800) {
        Out += static_cast<char>(0xC0 | (CP >> 6));
        Out += static_cast<char>(0x80 | (CP & 0x3F));
    } else if (CP < 0x10000) {
        Out += static_cast<char>(0xE0 | (CP >> 12));
        Out += static_cast<char>(0x80 | ((CP >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CP & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (CP >> 18));
        Out += static_cast<char>(0x80 | ((CP >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((CP >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CP & 0x3F));
    }
}

// Reads one UTF-8 character at I; false (and I moved past one byte) when broken.
bool NextUtf8(std::string_view S, size_t& I, uint32_t& CP) {
    unsigned char c = static_cast<unsigned char>(S[I]);
    int len;
    uint32_t min;
    if (c < 0x80) { CP = c; ++I; return true; }
    // min is the smallest value that needs this length. Lead bytes C0 and C1 could only start
    // overlong forms and are left to the failing branch, as are stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; CP = c & 0x1F; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; CP = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; CP = c & 0x07; min = 0x10000; }
    else { ++I; return false; }
    if (I + len > S.size()) { ++I; return false; }
    for (int k = 1; k < len; ++k) {
        unsigned char d = static_cast<unsigned char>(S[I + k]);
        // Only one byte is skipped, so a valid character that interrupts a broken sequence is
        // still read next.
        if ((d & 0xC0) != 0x80) { ++I; return false; }
        CP = (CP << 6) | (d & 0x3F);
    }
    // Refuses overlong forms such as E0 80 80, surrogates and values beyond Unicode.
    if (CP < min || CP > 0x10FFFF || (CP >= 0xD800 && CP <= 0xDFFF)) { ++I; return false; }
    I += len;
    return true;
}
}  // namespace

std::string AnsiCharToUtf8(unsigned char Code) {
    std::string r;
    // Outside 0x80..0x9F the Windows-1252 code equals the Unicode code point, so no table is
    // needed.
    PutUtf8(r, Code >= 0x80 && Code < 0xA0 ? kCp1252High[Code - 0x80] : Code);
    return r;
}

std::string AnsiToUtf8(std::string_view Ansi) {
    std::string r;
    r.reserve(Ansi.size());
    for (char c : Ansi) {
        unsigned char b = static_cast<unsigned char>(c);
        PutUtf8(r, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return r;
}

std::string Utf8ToAnsi(std::string_view Utf8) {
    std::string r;
    r.reserve(Utf8.size());
    size_t i = 0;
    while (i < Utf8.size()) {
        uint32_t cp;
        // Each failed read skips one byte, so a broken sequence can yield several question marks.
        if (!NextUtf8(Utf8, i, cp)) { r += '?'; continue; }
        // Code points 0x80..0x9F are left to the table search, which maps the five unassigned ones
        // back and turns the others into '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { r += static_cast<char>(cp); continue; }
        char out = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == cp) { out = static_cast<char>(0x80 + k); break; }
        r += out;
    }
    return r;
}

// Empty text is valid, since the loop finds nothing to refuse.
bool IsValidUtf8(std::string_view S) {
    size_t i = 0;
    uint32_t cp;
    while (i < S.size())
        if (!NextUtf8(S, i, cp)) return false;
    return true;
}

std::string TextBytesToUtf8(std::string_view Bytes) {
    // This test must come first, because converting text that is already UTF-8 would encode it
    // twice. A lone byte E9 fails it and becomes C3 A9.
    if (IsValidUtf8(Bytes)) return std::string(Bytes);
    return AnsiToUtf8(Bytes);
}
