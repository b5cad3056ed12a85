// TIniEditor and the profile functions it stands on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Forms.h"
#include "SafeFile.h"
#include "Vandmisc.h"

namespace {

constexpr size_t MaxChars = 255;
constexpr Int64 MaxFileSize = 16 * 1024 * 1024;  // larger files are not ini files

// Number of UTF-8 characters.
size_t CharCount(const std::string& S) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes of é
    // count as one.
    for (unsigned char c : S)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// S cut to at most N UTF-8 characters.
std::string CutChars(const std::string& S, size_t N) {
    size_t n = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        if ((static_cast<unsigned char>(S[i]) & 0xC0) != 0x80) {
            // Cuts just before the lead byte of character N + 1, so no sequence is split: "aéb"
            // with N = 2 keeps three bytes, "aé".
            if (n == N) return S.substr(0, i);
            ++n;
        }
    }
    return S;
}

std::string IniTrim(const std::string& S) {
    size_t a = 0, b = S.size();
    while (a < b && (S[a] == ' ' || S[a] == '\t')) ++a;
    while (b > a && (S[b - 1] == ' ' || S[b - 1] == '\t')) --b;
    return S.substr(a, b - a);
}

// Ignores case for A to Z alone; other bytes, such as those of umlauts, must match exactly.
bool SameName(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

// The length 3 keeps the NUL in the set, where a plain literal would end. A break inside a value
// would turn into an extra line of the file.
bool HasBreak(const std::string& S) { return S.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Refuses what ParseLine would not read back: a ']' would end the name early. The length is that
// of the untrimmed name.
bool ValidSection(const std::string& S) {
    const std::string t = IniTrim(S);
    return !t.empty() && CharCount(S) <= MaxChars && !HasBreak(S) && S.find(']') == std::string::npos;
}

// An '=' would cut the key short, and a leading '[' or ';' would make the line a section or a
// comment when read back.
bool ValidKey(const std::string& K) {
    const std::string t = IniTrim(K);
    return !t.empty() && CharCount(K) <= MaxChars && !HasBreak(K) && K.find('=') == std::string::npos &&
           t[0] != '[' && t[0] != ';';
}

bool ValidValue(const std::string& V) { return CharCount(V) <= MaxChars && !HasBreak(V); }

std::string OsPath(const std::string& Path) {
    std::string p = Path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// One line of the file as read, and what it holds.
struct TIniLine {
    // Kept as read, so that comments and the spacing of untouched lines survive a save.
    std::string Text;
    enum { Other, Section, Entry } Kind = Other;
    std::string Name;   // section name or key, trimmed
    std::string Value;  // the entry's value, trimmed
};

struct TIniFile {
    std::vector<TIniLine> Lines;
    // Line ending used for saving; stays true for a file that does not exist yet.
    bool Crlf = true;
};

TIniLine ParseLine(const std::string& Text) {
    TIniLine l;
    l.Text = Text;
    const std::string t = IniTrim(Text);
    if (t.empty() || t[0] == ';') return l;
    if (t[0] == '[') {
        const size_t e = t.find(']');
        l.Kind = TIniLine::Section;
        // Text after the ']' is ignored, and without a ']' the rest of the line is the name: for
        // "[ab] x" e is 3 and two characters are taken from position 1.
        l.Name = IniTrim(t.substr(1, e == std::string::npos ? std::string::npos : e - 1));
        return l;
    }
    // Only the first '=' separates, so "a=b=c" gives key a and value b=c; a line without one stays
    // Other and is kept as text.
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return l;
    l.Kind = TIniLine::Entry;
    l.Name = IniTrim(t.substr(0, eq));
    l.Value = IniTrim(t.substr(eq + 1));
    return l;
}

// Reads the file; false when it exists but cannot be read (or is far too large
// to be an ini file). A missing file is an empty one.
bool LoadIni(const std::string& Path, TIniFile& F, bool& Exists) {
    F.Lines.clear();
    // The name is matched without regard to case, and SaveIni does the same, so both work on the
    // same file.
    const std::string found = FindFileIgnoringCase(Path);
    Exists = !found.empty();
    if (!Exists) return true;
    const Int64 size = FileSizeOf(found);
    if (size < 0 || size > MaxFileSize) return false;
    std::string bytes;
    try {
        bytes = ReadFileBytes(found);
    } catch (const Exception&) {
        return false;
    }
    // One CRLF is enough to save the whole file with CRLF; an empty file gets CRLF as well.
    F.Crlf = bytes.empty() || bytes.find("\r\n") != std::string::npos;
    size_t start = 0;
    // A last line without a line feed is taken too, and a line feed at the very end adds no empty
    // line. SaveIni closes each line with a line ending, so the file gains a final one.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        F.Lines.push_back(ParseLine(line));
        start = end + 1;
    }
    return true;
}

// Writes the file through a temporary file in the same folder and renames it
// over the old one; the old file stays when anything fails, and one the
// user may not write is left alone.
bool SaveIni(const std::string& Path, const TIniFile& F) {
    const std::string found = FindFileIgnoringCase(Path);
    const std::string target = found.empty() ? Path : found;
    std::string text;
    const char* eol = F.Crlf ? "\r\n" : "\n";
    for (const TIniLine& l : F.Lines) {
        text += l.Text;
        text += eol;
    }
    return SafeSaveFile(target, text);
}

// Index of the section's header, -1 when missing; End: the line after its last line.
int FindSection(const TIniFile& F, const std::string& Section, int& End) {
    // The first section of that name wins; a later one with the same name is not looked at. For a
    // header at 2 and the next at 6, End is 6, so the entries lie in 3 to 5.
    const std::string name = IniTrim(Section);
    for (int i = 0; i < static_cast<int>(F.Lines.size()); ++i) {
        if (F.Lines[i].Kind == TIniLine::Section && SameName(F.Lines[i].Name, name)) {
            End = i + 1;
            while (End < static_cast<int>(F.Lines.size()) && F.Lines[End].Kind != TIniLine::Section) ++End;
            return i;
        }
    }
    End = -1;
    return -1;
}

int FindKey(const TIniFile& F, int From, int To, const std::string& Key) {
    const std::string name = IniTrim(Key);
    for (int i = From; i < To; ++i)
        if (F.Lines[i].Kind == TIniLine::Entry && SameName(F.Lines[i].Name, name)) return i;
    return -1;
}

// Removes one pair of equal quotes. Trimming came before, so quotes let a value keep blanks at its
// ends; a lone quote stays because of the size check.
std::string Unquote(const std::string& V) {
    if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front())
        return V.substr(1, V.size() - 2);
    return V;
}

}  // namespace

// ---------------------------------------------------------------------------
// Profile functions
// ---------------------------------------------------------------------------
std::string IniWindowsFolder() {
    std::string dir;
    // A variable that is set but empty counts as unset, so dir has at least one character when
    // back() is called.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        dir = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        dir = std::string(h) + "/.config";
    else
        dir = "/tmp";
    if (dir.back() != '/') dir += '/';
    return dir;
}

// Reads the file anew at each call. A bad name, a failed read and a missing section or key all
// give the default, itself cut to MaxChars.
std::string IniReadString(const std::string& Section, const std::string& Key, const std::string& Default,
                             const std::string& Path) {
    const std::string def = CutChars(Default, MaxChars);
    if (!ValidSection(Section) || !ValidKey(Key) || Path.empty()) return def;
    TIniFile f;
    bool exists = false;
    if (!LoadIni(OsPath(Path), f, exists) || !exists) return def;
    int end = 0;
    const int s = FindSection(f, Section, end);
    if (s < 0) return def;
    const int k = FindKey(f, s + 1, end, Key);
    if (k < 0) return def;
    return CutChars(Unquote(f.Lines[k].Value), MaxChars);
}

// A null Key removes the section, a null Value removes the key. Removing what is not there
// succeeds without writing the file.
bool IniWriteString(const std::string& Section, const std::string* Key, const std::string* Value,
                        const std::string& Path) {
    if (!ValidSection(Section) || Path.empty()) return false;
    if (Key && !ValidKey(*Key)) return false;
    if (Value && !ValidValue(*Value)) return false;
    const std::string path = OsPath(Path);
    TIniFile f;
    bool exists = false;
    // Stop here, or the save would replace an unreadable file with just the new entry.
    if (!LoadIni(path, f, exists)) return false;
    int end = 0;
    const int s = FindSection(f, Section, end);
    if (!Key) {  // remove the section
        if (s < 0) return true;
        // Runs from the header up to the next one, so comments and blank lines in the section go
        // too.
        f.Lines.erase(f.Lines.begin() + s, f.Lines.begin() + end);
        return SaveIni(path, f);
    }
    const int k = s < 0 ? -1 : FindKey(f, s + 1, end, *Key);
    if (!Value) {  // remove the key
        if (k < 0) return true;
        f.Lines.erase(f.Lines.begin() + k);
        return SaveIni(path, f);
    }
    const TIniLine entry = ParseLine(IniTrim(*Key) + "=" + *Value);
    if (k >= 0) {
        f.Lines[k] = entry;
    } else if (s >= 0) {
        // Steps back over trailing blank lines, so the gap before the next section stays below the
        // new entry: with the header at 0, an entry at 1 and a blank at 2, end is 3 and at becomes
        // 2.
        int at = end;
        while (at > s + 1 && IniTrim(f.Lines[at - 1].Text).empty()) --at;
        f.Lines.insert(f.Lines.begin() + at, entry);
    } else {
        f.Lines.push_back(ParseLine("[" + IniTrim(Section) + "]"));
        f.Lines.push_back(entry);
    }
    return SaveIni(path, f);
}

// ---------------------------------------------------------------------------
// TIniEditor
// ---------------------------------------------------------------------------
TIniEditor::TIniEditor(TComponent* AOwner) : TComponent(AOwner) {}

void TIniEditor::SetFileName(const std::string& Value) {
    if (Value != FFileName) FFileName = Value;
}

// The folder is worked out at this call and kept; FilePath joins it with the file name at each
// access.
void TIniEditor::SetFileLocation(TFileLocation Value) {
    FFileLocation = Value;
    switch (Value) {
        case ApplicationPath:
            FFolder = Application ? ExtractFilePath(Application->ExeName()) : std::string();
            break;
        case WindowsPath:
            FFolder = IniWindowsFolder();
            if (!FFolder.empty() && FFolder.back() != '\\' && FFolder.back() != '/') FFolder += '/';
            break;
        case PathInFileName:
            FFolder.clear();
            break;
    }
}

void TIniEditor::AppendFilePath(std::string& Path) const {
    // A name with a drive letter is used as it stands, without the folder.
    if (!FFolder.empty() && !(FFileName.size() >= 2 && FFileName[1] == ':')) {
        if (!FFileName.empty() && FFileName[0] == '\\')
            Path = FFolder + FFileName.substr(1);
        else
            Path = FFolder + FFileName;
    } else {
        Path = FFileName;
    }
    if (Path.find('.') == std::string::npos) Path += ".INI";
}

std::string TIniEditor::FilePath() const {
    std::string p;
    AppendFilePath(p);
    return OsPath(p);
}

// An empty Value removes the key, and if Key is empty too, the whole section; InitEntry goes round
// this to store an empty value.
void TIniEditor::WriteStr(const std::string& Section, const std::string& Key, const std::string& Value) {
    if (Section.empty() || FFileName.empty()) return;
    const std::string path = FilePath();
    if (!Value.empty())
        IniWriteString(Section, &Key, &Value, path);
    else if (!Key.empty())
        IniWriteString(Section, &Key, nullptr, path);
    else
        IniWriteString(Section, nullptr, nullptr, path);
}

std::string TIniEditor::ReadStr(const std::string& Section, const std::string& Key, const std::string& Default) {
    if (Section.empty() || Key.empty() || FFileName.empty()) return Default;
    return IniReadString(Section, Key, Default, FilePath());
}

void TIniEditor::WriteInt(const std::string& Section, const std::string& Key, Integer Value) {
    WriteStr(Section, Key, IntToStr(Value));
}

Integer TIniEditor::ReadInt(const std::string& Section, const std::string& Key, Integer Default) {
    Double d;
    // The number is read as a real first, so a stored 3.7 gives 3 and -3.7 gives -3.
    if (TryStoredStrToFloat(ReadStr(Section, Key, FloatToStoredStr(Default)), d)) return Trunc(d);
    Integer i;
    if (TryStrToInt(ReadStr(Section, Key, "x"), i)) return i;
    return Default;
}

void TIniEditor::WriteReal(const std::string& Section, const std::string& Key, Extended Value) {
    // files always hold '.', so a value reads back under any decimal separator
    WriteStr(Section, Key, FloatToStoredStr(Value));
}

Extended TIniEditor::ReadReal(const std::string& Section, const std::string& Key, Extended Default) {
    Double d;
    if (TryStoredStrToFloat(ReadStr(Section, Key, FloatToStoredStr(Default)), d)) return d;
    return Default;
}

void TIniEditor::WriteBool(const std::string& Section, const std::string& Key, Boolean Value) {
    WriteStr(Section, Key, Value ? "True" : "False");
}

Boolean TIniEditor::ReadBool(const std::string& Section, const std::string& Key, Boolean Default) {
    const std::string t = ReadStr(Section, Key, Default ? "True" : "False");
    const std::string u = UpperCase(t);
    // Any other text counts as False, even if Default is True; the default applies when the value
    // is missing.
    return u == "TRUE" || u == "YES" || t == "1";
}

void TIniEditor::WriteChar(const std::string& Section, const std::string& Key, Char Value) {
    WriteStr(Section, Key, AnsiCharToUtf8(static_cast<unsigned char>(Value)));
}

Char TIniEditor::ReadChar(const std::string& Section, const std::string& Key, Char Default) {
    // A Char is one byte while the file holds UTF-8, so the text is converted before its first
    // character is taken.
    const std::string t = Utf8ToAnsi(ReadStr(Section, Key, AnsiCharToUtf8(static_cast<unsigned char>(Default))));
    return t.empty() ? Default : t[0];
}

void TIniEditor::InitSection(const std::string& Section) {
    if (Section.empty() || FFileName.empty()) return;
    EraseSection(Section);
}

void TIniEditor::InitEntry(const std::string& Section, const std::string& Key) {
    if (Section.empty() || Key.empty() || FFileName.empty()) return;
    const std::string empty;
    // Written directly, since WriteStr would take the empty value as an order to remove the key.
    IniWriteString(Section, &Key, &empty, FilePath());
}

void TIniEditor::EraseSection(const std::string& Section) { WriteStr(Section, std::string(), std::string()); }

void TIniEditor::EraseEntry(const std::string& Section, const std::string& Key) {
    WriteStr(Section, Key, std::string());
}
