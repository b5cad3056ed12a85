// TaggedDataFile: the common layout of the library's data files and the steps
// every writer and reader of it follows.
//
//   offset 0      1 byte   L, the header's length (1..255)
//   offset 1      L bytes  "Tag|field|...|field@" followed by the byte 26
//   offset 1 + L  rest     binary records; their layout belongs to the tag
//
// Users: TLogic "BitProbe", TytGraph "ytGraph", TxyGraph "xyGraph", TxyGraphN
// "xyGraphN", TOscillo "Oscillo", TCurveSynth "CurveSynth". Each user builds its
// header with TTaggedHeader, writes through TTaggedWriter and reads through
// TTaggedReader, whose Fail() is the damaged-file report (ReportCorruptFile).
//
// Numbers are written by the class library's conversions (IntToStr, FloatToStr,
// DateToStr) and read back by StrToInt, StrToFloat and StrToDate; the decimal
// separator and date format are the process-wide ones unit Vandor sets ('.',
// "dd.mm.yy"). A file that cannot be created or opened, or a read or write
// error of the system, raises EInOutError; it is never reported as damage.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "SafeFile.h"
#include "SysUtils.h"
#include "System.h"

// The byte that follows the closing "@" of every header.
constexpr Byte TaggedHeaderEnd = 26;
// The longest header its one length byte can give.
constexpr size_t TaggedHeaderMax = 255;

// The damaged-file report without a file to close: the system beep
// (MessageBeep 1), then "File  " + the name without its directory +
// " corrupted!" (english) or " korrupt!" (German) in a simple message box.
// EnglishEnding replaces " corrupted!" (the y/t recorder says " corrupt!").
void ReportCorruptFile(const std::string& FileName, const std::string& EnglishEnding = " corrupted!");

// Builds the header text: the tag, "|" and each field, "@", the byte 26.
class TTaggedHeader {
public:
    explicit TTaggedHeader(std::string Tag);

    TTaggedHeader& Add(const std::string& Text);
    TTaggedHeader& AddInt(Integer Value);      // IntToStr
    TTaggedHeader& AddFloat(Double Value);     // FloatToStr
    TTaggedHeader& AddDate(TDateTime Value);   // DateToStr

    // The full header, "@" and the byte 26 included.
    std::string Text() const;
    // True when the tag and every field are non-empty and hold neither "|" nor
    // "@", and the whole header fits its length byte.
    bool Valid() const;

private:
    std::string FTag;
    std::vector<std::string> FFields;
};

// Splits a header read from a file: the tag up to the first "|" must be
// non-empty, equal Tag exactly (case included) and be followed by more text;
// then FieldCount - 1 fields each up to the next "|", and the last up to the
// first "@", each non-empty and followed by more text (normally the byte 26).
// False for any mismatch; Fields then holds what was split so far.
bool SplitTaggedHeader(const std::string& Header, const std::string& Tag, int FieldCount,
                       std::vector<std::string>& Fields);

// Writes one tagged data file.
class TTaggedWriter {
public:
    TTaggedWriter() = default;
    ~TTaggedWriter();
    TTaggedWriter(const TTaggedWriter&) = delete;
    TTaggedWriter& operator=(const TTaggedWriter&) = delete;

    // Refuses an invalid header (result false, the file is not touched);
    // otherwise creates or overwrites the file and writes the length byte and
    // the header. EInOutError when the file cannot be created or written.
    // The bytes go to a temporary beside the file; Close puts it in the
    // file's place. A writer destroyed without Close, or a failed write or
    // Close, leaves the old file as it was.
    bool Create(const std::string& FileName, const TTaggedHeader& Header);
    void Write(const void* Data, size_t Count);
    void WriteByte(Byte Value);
    // Closes the file; EInOutError when the last bytes cannot be written.
    void Close();

private:
    TSafeSave FSave;  // the old file stays until Close puts the new one in its place
    std::string FFileName;
};

// Reads one tagged data file, from disk or from bytes in memory.
class TTaggedReader {
public:
    // Tag: the expected tag; FieldCount: the number of fields after it (>= 1).
    TTaggedReader(std::string Tag, int FieldCount, std::string EnglishEnding = " corrupted!");
    ~TTaggedReader();
    TTaggedReader(const TTaggedReader&) = delete;
    TTaggedReader& operator=(const TTaggedReader&) = delete;

    // Opens the file (EInOutError when it cannot be opened) and reads and
    // splits the header; a damaged header is reported and gives false.
    bool Open(const std::string& FileName);
    // The same on bytes held in memory; Name stands for the file name in the
    // report. The bytes must outlive the reader.
    bool OpenBytes(const Byte* Data, size_t Size, const std::string& Name);

    const std::vector<std::string>& Fields() const { return FFields; }
    // The field converted; a conversion error is reported and gives false.
    bool FieldInt(int Index, Integer& Value);
    bool FieldFloat(int Index, Double& Value);
    bool FieldDate(int Index, TDateTime& Value);

    // Exactly Count bytes, or the report and false.
    bool Read(void* Data, size_t Count);
    bool ReadByte(Byte& Value);
    // As many bytes as arrive, up to Count; no report.
    size_t ReadSome(void* Data, size_t Count);

    // ReportCorruptFile: closes the file, beeps, shows the message; false.
    bool Fail();
    void Close();
    const std::string& FileName() const { return FFileName; }

private:
    bool ReadHeader();

    std::string FTag;
    int FFieldCount;
    std::string FEnglishEnding;
    std::string FFileName;
    std::FILE* FFile = nullptr;
    const Byte* FData = nullptr;
    size_t FSize = 0;
    size_t FPos = 0;
    bool FOpen = false;
    std::vector<std::string> FFields;
};
