// The tagged data file: header building, splitting, writing, reading and the
// damaged-file report.
#include "TaggedDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Dialogs.h"
#include "Vandor.h"
#include "Windows.h"

namespace {

// Copies errno first, because building the message can allocate and change it. A code of 0 leaves
// the system's text out, so callers clear errno before the operation they check.
[[noreturn]] void RaiseIO(const std::string& FileName, const char* What) {
    int code = errno;
    std::string msg = std::string(What) + " \"" + FileName + "\"";
    if (code) msg += ": " + FileErrorText(code);
    throw EInOutError(msg, code);
}

// A separator inside a field would make the header split in the wrong place when read back, and
// SplitTaggedHeader rejects empty fields.
bool FieldOk(const std::string& S) {
    return !S.empty() && S.find('|') == std::string::npos && S.find('@') == std::string::npos;
}

}  // namespace

void ReportCorruptFile(const std::string& FileName, const std::string& EnglishEnding) {
    MessageBeep(1);
    std::string name = ExtractFileName(FileName);
    ShowMessage("File  " + name + (english ? EnglishEnding : std::string(" korrupt!")));
}

// ---------------------------------------------------------------------------
// TTaggedHeader
// ---------------------------------------------------------------------------
TTaggedHeader::TTaggedHeader(std::string Tag) : FTag(std::move(Tag)) {}

TTaggedHeader& TTaggedHeader::Add(const std::string& Text) {
    FFields.push_back(Text);
    return *this;
}
TTaggedHeader& TTaggedHeader::AddInt(Integer Value) { return Add(IntToStr(Value)); }
TTaggedHeader& TTaggedHeader::AddFloat(Double Value) { return Add(FloatToStr(Value)); }
TTaggedHeader& TTaggedHeader::AddDate(TDateTime Value) { return Add(DateToStr(Value)); }

// Tag "ytGraph" with fields "5" and "0.5" gives "ytGraph|5|0.5@" plus the byte 26, 15 bytes in
// all.
std::string TTaggedHeader::Text() const {
    std::string s = FTag;
    for (const std::string& f : FFields) s += "|" + f;
    s += '@';
    s += static_cast<char>(TaggedHeaderEnd);
    return s;
}

bool TTaggedHeader::Valid() const {
    if (!FieldOk(FTag)) return false;
    for (const std::string& f : FFields)
        if (!FieldOk(f)) return false;
    // Create narrows this size to one byte: 255 still fits, but 256 would be stored as 0.
    return Text().size() <= TaggedHeaderMax;
}

// ---------------------------------------------------------------------------
// Splitting a header read back
// ---------------------------------------------------------------------------
bool SplitTaggedHeader(const std::string& Header, const std::string& Tag, int FieldCount,
                       std::vector<std::string>& Fields) {
    Fields.clear();
    std::string rest = Header;
    // One field up to the first Sep: it must be non-empty and text must follow.
    auto take = [&rest](char Sep, std::string& Field) {
        size_t p = rest.find(Sep);
        if (p == std::string::npos || p == 0) return false;
        Field = rest.substr(0, p);
        rest.erase(0, p + 1);
        // The closing "@" must therefore not be the header's last byte.
        return !rest.empty();
    };
    std::string tag;
    if (!take(FieldCount > 0 ? '|' : '@', tag) || tag != Tag) return false;
    for (int i = 0; i < FieldCount; ++i) {
        std::string f;
        // With FieldCount 2, "Tag|5|0.5@" plus the end byte gives "5" up to "|", then "0.5" up to
        // "@", and leaves the end byte in rest.
        if (!take(i == FieldCount - 1 ? '@' : '|', f)) return false;
        Fields.push_back(std::move(f));
    }
    return true;
}

// ---------------------------------------------------------------------------
// TTaggedWriter
// ---------------------------------------------------------------------------
TTaggedWriter::~TTaggedWriter() = default;

bool TTaggedWriter::Create(const std::string& FileName, const TTaggedHeader& Header) {
    // Checked before Abandon, so a refused header also leaves a save already in progress alone.
    if (!Header.Valid()) return false;
    FSave.Abandon();
    FFileName = FileName;
    errno = 0;
    // A file whose name differs only in letter case is the same file to the programs.
    if (!FSave.Begin(ResolveFileName(FileName))) RaiseIO(FileName, "Cannot create file");
    std::string text = Header.Text();
    WriteByte(static_cast<Byte>(text.size()));
    Write(text.data(), text.size());
    return true;
}

void TTaggedWriter::Write(const void* Data, size_t Count) {
    // Comes before the open check, so an empty write raises nothing even when no save is active.
    if (Count == 0) return;
    if (!FSave.Active()) {
        // No system call has failed here, so the code for RaiseIO is set by hand.
        errno = EBADF;
        RaiseIO(FFileName, "File not open");
    }
    errno = 0;
    if (!FSave.Write(Data, Count)) {
        // Abandon may change errno, so the cause of the failed write is kept across it.
        const int code = errno;
        FSave.Abandon();
        errno = code;
        RaiseIO(FFileName, "Write error on file");
    }
}

void TTaggedWriter::WriteByte(Byte Value) { Write(&Value, 1); }

void TTaggedWriter::Close() {
    if (!FSave.Active()) return;
    errno = 0;
    if (!FSave.Commit()) RaiseIO(FFileName, "Write error on file");
}

// ---------------------------------------------------------------------------
// TTaggedReader
// ---------------------------------------------------------------------------
TTaggedReader::TTaggedReader(std::string Tag, int FieldCount, std::string EnglishEnding)
    : FTag(std::move(Tag)), FFieldCount(FieldCount), FEnglishEnding(std::move(EnglishEnding)) {}

TTaggedReader::~TTaggedReader() { Close(); }

bool TTaggedReader::Open(const std::string& FileName) {
    // Releases an earlier source, so one reader can open several files in turn.
    Close();
    FFileName = FileName;
    errno = 0;
    // never blocks: a FIFO, a device or a folder is refused before reading
    FFile = OpenStreamForReading(ResolveFileName(FileName));
    if (!FFile) RaiseIO(FileName, "Cannot open file");
    FOpen = true;
    return ReadHeader();
}

bool TTaggedReader::OpenBytes(const Byte* Data, size_t Size, const std::string& Name) {
    Close();
    FFileName = Name;
    FData = Data;
    // Null data counts as empty, so ReadHeader fails on the length byte and reports damage.
    FSize = Data ? Size : 0;
    FPos = 0;
    FOpen = true;
    return ReadHeader();
}

// Read and ReadByte have already reported a short file, so their failures are only passed on; a
// second Fail would show the message twice. SplitTaggedHeader reports nothing, so its failure goes
// through Fail here. A length of 0 reads successfully but fails in the split.
bool TTaggedReader::ReadHeader() {
    Byte len = 0;
    if (!ReadByte(len)) return false;
    std::string header(len, '\0');
    if (!Read(header.data(), len)) return false;
    if (!SplitTaggedHeader(header, FTag, FFieldCount, FFields)) return Fail();
    return true;
}

// Value is unchanged on failure. A bad index counts as damage too, and Fail closes the source, so
// no more data can be read from it.
bool TTaggedReader::FieldInt(int Index, Integer& Value) {
    if (Index < 0 || Index >= static_cast<int>(FFields.size())) return Fail();
    try {
        Value = StrToInt(FFields[Index]);
    } catch (const EConvertError&) {
        return Fail();
    }
    return true;
}

bool TTaggedReader::FieldFloat(int Index, Double& Value) {
    if (Index < 0 || Index >= static_cast<int>(FFields.size())) return Fail();
    try {
        Value = StrToFloat(FFields[Index]);
    } catch (const EConvertError&) {
        return Fail();
    }
    return true;
}

// Works on the stored fields, which Close keeps, so conversion does not need an open source.
bool TTaggedReader::FieldDate(int Index, TDateTime& Value) {
    if (Index < 0 || Index >= static_cast<int>(FFields.size())) return Fail();
    try {
        Value = StrToDate(FFields[Index]);
    } catch (const EConvertError&) {
        return Fail();
    }
    return true;
}

size_t TTaggedReader::ReadSome(void* Data, size_t Count) {
    if (!FOpen || Count == 0) return 0;
    if (FFile) {
        errno = 0;
        size_t got = std::fread(Data, 1, Count, FFile);
        // A short count alone may just be the end of the file; ferror singles out a system error,
        // which raises instead of being reported as damage.
        if (got < Count && std::ferror(FFile)) RaiseIO(FFileName, "Read error on file");
        return got;
    }
    // FPos never passes FSize, so the subtraction cannot wrap. With 10 bytes and FPos at 7, a
    // request for 5 copies 3, and the next one returns 0.
    size_t got = std::min(Count, FSize - FPos);
    // FData may be null when nothing remains, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (got) std::memcpy(Data, FData + FPos, got);
    FPos += got;
    return got;
}

// On failure Data may already hold the bytes that did arrive. On a closed reader a Count above 0
// fails and reports again.
bool TTaggedReader::Read(void* Data, size_t Count) {
    if (ReadSome(Data, Count) < Count) return Fail();
    return true;
}

bool TTaggedReader::ReadByte(Byte& Value) { return Read(&Value, 1); }

bool TTaggedReader::Fail() {
    // Closing first keeps the file from staying open while the message is shown; FFileName
    // survives Close for the report.
    Close();
    ReportCorruptFile(FFileName, FEnglishEnding);
    return false;
}

// Can be called repeatedly, since clearing FFile prevents a second fclose. Memory passed to
// OpenBytes is only forgotten, not freed.
void TTaggedReader::Close() {
    if (FFile) std::fclose(FFile);
    FFile = nullptr;
    FData = nullptr;
    FSize = FPos = 0;
    FOpen = false;
}
