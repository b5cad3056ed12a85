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

bool IsBlank(char C) { return C == ' '; }

// The integers of a coordinate list, read one at a time from the front of
// the text: blanks and commas separate them.
class TNumberScan {
public:
    explicit TNumberScan(std::string_view Text) : FText(Text) {}
    // The next field: the text up to the next blank, comma or the end; false
    // when only separators are left.
    bool Next(std::string_view& Field) {
        while (FPos < FText.size() && (IsBlank(FText[FPos]) || FText[FPos] == ',')) ++FPos;
        if (FPos >= FText.size()) return false;
        size_t end = FPos;
        while (end < FText.size() && !IsBlank(FText[end]) && FText[end] != ',') ++end;
        Field = FText.substr(FPos, end - FPos);
        FPos = end;
        return true;
    }
    size_t Pos() const { return FPos; }

private:
    std::string_view FText;
    size_t FPos = 0;
};

// Whether a coordinate list is one the pairs can be taken from. A list that
// holds a comma must be integers only, with no empty field between commas
// (else the class library's conversion error); a list without a comma that is
// not all integers is no coordinate list (false: skipped).
bool CheckCoordinates(std::string_view List) {
    const bool commas = List.find(',') != std::string_view::npos;
    size_t i = 0;
    bool fieldHasNumber = false;
    for (;;) {
        while (i < List.size() && IsBlank(List[i])) ++i;
        if (i >= List.size() || List[i] == ',') {
            // A field ends: between commas it must hold a number.
            if (commas && !fieldHasNumber) StrToInt("");
            if (i >= List.size()) break;
            ++i;
            fieldHasNumber = false;
            continue;
        }
        size_t end = i;
        while (end < List.size() && !IsBlank(List[end]) && List[end] != ',') ++end;
        const std::string token(List.substr(i, end - i));
        Integer v;
        if (!TryStrToInt(token, v)) {
            if (commas) StrToInt(token);  // raises
            return false;
        }
        fieldHasNumber = true;
        i = end;
    }
    return true;
}

// The coordinate list after PU, PD or PA (the letters are removed). A list
// ready for its pairs puts the line into its pair state; otherwise the list
// and its ";" are removed, or the line is emptied when no ";" follows.
void BeginCoordinates(THpglLine& Line) {
    if (Line.Empty()) return;
    const size_t semi = Line.Find(';');
    if (semi == std::string_view::npos) {
        Line.Clear();  // cut at the line's end: no move
        return;
    }
    if (CheckCoordinates(Line.Rest().substr(0, semi)))
        Line.BeginPairs(semi);
    else
        Line.Remove(semi + 1);
}

// The next pair of the list being worked off: true with X and Y. After the
// last pair (a last number without partner is dropped) the list's ";" is
// removed as well.
bool NextPair(THpglLine& Line, Integer& X, Integer& Y) {
    TNumberScan scan(Line.Rest().substr(0, Line.PairsLeft()));
    std::string_view a, b;
    const bool pair = scan.Next(a) && scan.Next(b);
    if (pair) {
        X = StrToInt(std::string(a));
        Y = StrToInt(std::string(b));
        // The command ends with its last pair: the line goes on after the ";".
        TNumberScan ahead = scan;
        std::string_view more;
        if (ahead.Next(more)) {
            Line.Remove(scan.Pos());
            return true;
        }
    }
    Line.Remove(Line.PairsLeft() + 1);
    Line.EndPairs();
    return pair;
}

}  // namespace

bool splitHpgl(THpglLine& Line, Integer& Pen, Boolean& PenDown, Integer& X, Integer& Y) {
    while (!Line.Empty()) {
        if (Line.InPairs()) {
            if (NextPair(Line, X, Y)) return true;
            continue;
        }
        size_t blanks = 0;
        while (blanks < Line.Length() && Line.At(blanks) == ' ') ++blanks;
        Line.Remove(blanks);
        if (Line.Empty()) break;

        const char c0 = Line.At(0);
        const char c1 = Line.Length() > 1 ? Line.At(1) : '\0';
        if (c0 == 'P' && (c1 == 'U' || c1 == 'D' || c1 == 'A')) {
            ++Line.Commands;
            if (c1 == 'U') PenDown = false;
            if (c1 == 'D') PenDown = true;
            if (Line.Length() >= 3 && Line.At(2) == ';') {
                Line.Remove(3);  // a plain pen-state change
                continue;
            }
            Line.Remove(2);
            BeginCoordinates(Line);
        } else if (c0 == 'S' && c1 == 'P') {
            ++Line.Commands;
            PenDown = false;
            Pen = 0;
            Line.Remove(2);
            if (!Line.Empty() && Line.At(0) >= '0' && Line.At(0) <= '6') {
                Pen = Line.At(0) - '0';
                Line.Remove(1);
            }
            Line.Remove(1);
        } else if (c0 == 'I' && c1 == 'N') {
            ++Line.Commands;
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

size_t HpglToPlotList(std::string_view Text, TPlotList& List) {
    // The pen state of one file, carried from line to line.
    size_t commands = 0;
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
        commands += line.Commands;
    }
    return commands;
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
    // Not one plot command: no plot file (random bytes, some other file);
    // refused like a damaged one, the plot shown stays.
    if (HpglToPlotList(text, plot) == 0) {
        const std::string name = ExtractFileName(FileName);
        throw EConvertError(english ? "File " + name + " holds no HPGL plot command"
                                    : "Datei " + name + " enthält keinen HPGL-Plotbefehl");
    }
    plot.shrink_to_fit();
    List.swap(plot);
    return true;
}
