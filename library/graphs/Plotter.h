// Plotter: the HPGL plot reader (the plot viewer TPlotter builds on it).
//
// A plot file is read into the plot list, an ordered list of pen moves in
// plotter units (40 to the millimetre). The reader knows the commands PU, PD,
// PA, SP and IN, recognised at the front of the text only and in upper case,
// and skips everything else up to its ";":
//   PU / PD / PA  pen up / pen down / pen state kept; "XX;" alone changes only
//                 the pen state, otherwise exactly one pair "x,y;" follows and
//                 completes a move (a blank instead of the comma makes the
//                 numbers be skipped)
//   SPn;          pen up and pen n (0..6; any other character gives pen 0);
//                 completes no move
//   IN;           pen up, pen 0, origin; completes a move
// Every line of the file is read, the last one included. The pen state starts
// each file as pen up, pen 0 at the origin and carries over from line to line.
//
// Errors: a coordinate that is not an integer raises EConvertError; a file that
// cannot be opened or read raises EInOutError, as does one larger than
// HpglMaxFileSize or holding more than HpglMaxPlotRecords moves. A file that
// raises is refused whole: the plot list keeps what it held before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "System.h"

// One pen move.
struct RPlotCommand {
    Boolean PenDown = false;  // true: a line from the previous move's point to this one
    uint8_t Pen = 0;          // pen number 0..6 (0: no pen, drawn black)
    int32_t X = 0;            // plotter units
    int32_t Y = 0;
    bool operator==(const RPlotCommand&) const = default;
};
static_assert(sizeof(RPlotCommand) == 12, "RPlotCommand is a 12-byte record");

// The plot list: the moves in file order.
using TPlotList = std::vector<RPlotCommand>;

// Limits of what the reader takes from a file (far beyond real plots).
inline constexpr int64_t HpglMaxFileSize = int64_t(64) << 20;   // bytes
inline constexpr size_t HpglMaxPlotRecords = size_t(8) << 20;   // moves

// A new zero-filled move.
RPlotCommand NewPlotRecord();

// Frees every move and leaves an empty list (its memory given back).
void FreePlotList(TPlotList& List);

// One line of plot text, worked off from the front. The positions of the next
// "," and ";" are remembered, so that working off even a very long line takes
// time in proportion to its length.
class THpglLine {
public:
    explicit THpglLine(std::string_view Text = {}) : FText(Text) {}
    bool Empty() const { return FPos >= FText.size(); }
    size_t Length() const { return FText.size() - FPos; }
    // The character at offset I from the front (I < Length()).
    char At(size_t I) const { return FText[FPos + I]; }
    std::string_view Rest() const { return FText.substr(FPos); }
    // Removes Count characters from the front (at most what is left).
    void Remove(size_t Count);
    void Clear() { FPos = FText.size(); }
    // Offset from the front of the first C, or npos.
    size_t Find(char C);

private:
    struct TMark {
        bool Known = false;
        size_t At = std::string_view::npos;  // absolute; npos: none after the search start
    };
    std::string_view FText;
    size_t FPos = 0;
    TMark FComma, FSemicolon;
};

// Removes commands from the front of Line until one completes a pen move
// (true; Pen, PenDown, X and Y then describe it) or Line is empty (false).
// Raises EConvertError for a coordinate that is not an integer.
bool splitHpgl(THpglLine& Line, Integer& Pen, Boolean& PenDown, Integer& X, Integer& Y);

// Parses plot text (lines ending in LF, CR LF or CR) and appends its moves to
// List. On an error List holds the moves appended before it.
void HpglToPlotList(std::string_view Text, TPlotList& List);

// Reads a plot file into List (the loading of the viewer's LoadHPGL).
// - The file is missing: the error box "File : <name>not found" ("Datei :
//   <name>nicht gefunden" when english is false; name without its path) is
//   shown, List is kept, result false.
// - The file is read whole: List is replaced, result true.
// - Errors (see above) are raised with List unchanged.
// The caller sets its hourglass cursor around the call.
bool ReadHpglFile(const std::string& FileName, TPlotList& List);
