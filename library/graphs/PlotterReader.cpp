// Plotter: the HPGL plot reader (line scanner, command parser, file loading).
#include "Plotter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Dialogs.h"
#include "SafeFile.h"
#include "SysUtils.h"
#include "Vandor.h"

RPlotCommand NewPlotRecord() { return RPlotCommand{}; }

void FreePlotList(TPlotList& List) { TPlotList().swap(List); }

// ---------------------------------------------------------------------------
// THpglLine
// ---------------------------------------------------------------------------
void THpglLine::Remove(size_t Count) { FPos += std::min(Count, Length()); }

size_t THpglLine::Find(char C) {
    TMark* mark = C == ',' ? &FComma : C == ';' ? &FSemicolon : nullptr;
    if (mark && mark->Known && (mark->At == std::string_view::npos || mark->At >= FPos))
        return mark->At == std::string_view::npos ? std::string_view::npos : mark->At - FPos;
    size_t at = FText.find(C, FPos);
    if (mark) {
        mark->Known = true;
        mark->At = at;
    }
    return at == std::string_view::npos ? std::string_view::npos : at - FPos;
}

// ---------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------
namespace {

Integer ToInteger(std::string_view Text) { return StrToInt(std::string(Text)); }

// One coordinate pair after a two-letter command: true when a pair was read.
bool ReadHpglPair(THpglLine& Line, Integer& X, Integer& Y) {
    Line.Remove(2);
    if (Line.Empty()) return false;
    size_t comma = Line.Find(',');
    if (comma == std::string_view::npos) return false;  // the rest is skipped as an unknown command
    X = ToInteger(Line.Rest().substr(0, comma));
    Line.Remove(comma + 1);
    size_t semi = Line.Find(';');
    if (semi == std::string_view::npos) {
        Line.Clear();
        return false;
    }
    Y = ToInteger(Line.Rest().substr(0, semi));
    Line.Remove(semi + 1);
    return true;
}

}  // namespace

bool splitHpgl(THpglLine& Line, Integer& Pen, Boolean& PenDown, Integer& X, Integer& Y) {
    while (!Line.Empty()) {
        size_t blanks = 0;
        while (blanks < Line.Length() && Line.At(blanks) == ' ') ++blanks;
        Line.Remove(blanks);
        if (Line.Empty()) break;

        const char c0 = Line.At(0);
        const char c1 = Line.Length() > 1 ? Line.At(1) : '\0';
        if (c0 == 'P' && (c1 == 'U' || c1 == 'D' || c1 == 'A')) {
            if (c1 == 'U') PenDown = false;
            if (c1 == 'D') PenDown = true;
            if (Line.Length() >= 3 && Line.At(2) == ';') {
                Line.Remove(3);  // a plain pen-state change
                continue;
            }
            if (ReadHpglPair(Line, X, Y)) return true;
        } else if (c0 == 'S' && c1 == 'P') {
            PenDown = false;
            Pen = 0;
            Line.Remove(2);
            if (!Line.Empty() && Line.At(0) >= '0' && Line.At(0) <= '6') {
                Pen = Line.At(0) - '0';
                Line.Remove(1);
            }
            Line.Remove(1);
        } else if (c0 == 'I' && c1 == 'N') {
            PenDown = false;
            Pen = 0;
            X = 0;
            Y = 0;
            Line.Remove(3);
            return true;
        } else {
            size_t semi = Line.Find(';');
            if (semi == std::string_view::npos) {
                Line.Clear();  // the rest of the line is dropped
                break;
            }
            Line.Remove(semi + 1);
        }
    }
    return false;
}

void HpglToPlotList(std::string_view Text, TPlotList& List) {
    // The pen state of one file, carried from line to line.
    Boolean penDown = false;
    Integer pen = 0, x = 0, y = 0;
    size_t pos = 0;
    while (pos < Text.size()) {
        size_t end = Text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = Text.size();
        THpglLine line(Text.substr(pos, end - pos));
        pos = end;
        if (pos < Text.size()) pos += (Text[pos] == '\r' && pos + 1 < Text.size() && Text[pos + 1] == '\n') ? 2 : 1;
        while (!line.Empty()) {
            if (!splitHpgl(line, pen, penDown, x, y)) continue;
            if (List.size() >= HpglMaxPlotRecords)
                throw EInOutError("The plot holds more than " + std::to_string(HpglMaxPlotRecords) + " pen moves",
                                  EFBIG);
            RPlotCommand r = NewPlotRecord();
            r.PenDown = penDown;
            r.Pen = uint8_t(pen & 0xFF);
            r.X = x;
            r.Y = y;
            try {
                List.push_back(r);
            } catch (const std::bad_alloc&) {
                throw EOutOfMemory("Out of memory");
            }
        }
    }
}

// ---------------------------------------------------------------------------
// File loading
// ---------------------------------------------------------------------------
namespace {

[[noreturn]] void RaiseIo(const std::string& What, const std::string& Name, int Err) {
    throw EInOutError(What + " " + Name + ": " + FileErrorText(Err), Err);
}

[[noreturn]] void RaiseTooLarge(const std::string& Name) {
    throw EInOutError("File " + Name + " is too large to be read as a plot (more than " +
                          std::to_string(HpglMaxFileSize) + " bytes)",
                      EFBIG);
}

// The whole file, at most HpglMaxFileSize bytes; a folder, FIFO or device is
// refused before anything is read.
std::string ReadPlotFile(const std::string& Name) {
    std::string data;
    if (!ReadWholeFile(Name, size_t(HpglMaxFileSize), data)) {
        const int err = errno;
        if (err == EFBIG) RaiseTooLarge(Name);
        if (err == ENOMEM) throw EOutOfMemory("Out of memory");
        RaiseIo("Cannot open", Name, err);
    }
    return data;
}

}  // namespace

bool ReadHpglFile(const std::string& FileName, TPlotList& List) {
    if (!FileExists(FileName)) {
        std::string name = ExtractFileName(FileName);
        MessageDlg(english ? "File : " + name + "not found" : "Datei : " + name + "nicht gefunden", mtError,
                   TMsgDlgButtons{mbAbort}, 0);
        return false;
    }
    std::string text = ReadPlotFile(ResolveFileName(FileName));
    TPlotList plot;
    HpglToPlotList(text, plot);
    plot.shrink_to_fit();
    List.swap(plot);
    return true;
}
