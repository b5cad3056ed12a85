// Plotter: the HPGL plot reader and the plot viewer TPlotter.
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

#include "GraphFrame.h"
#include "System.h"
#include "Vandor.h"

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

    // The coordinate list of a PU, PD or PA command being worked off: its
    // further pairs are moves of the same pen state. End is the offset of the
    // command's ";" from the front.
    bool InPairs() const { return FPairsEnd != std::string_view::npos; }
    size_t PairsLeft() const { return InPairs() ? FPairsEnd - FPos : 0; }
    void BeginPairs(size_t End) { FPairsEnd = FPos + End; }
    void EndPairs() { FPairsEnd = std::string_view::npos; }
    // Plot commands (PU, PD, PA, SP, IN) recognised so far.
    size_t Commands = 0;

private:
    struct TMark {
        bool Known = false;
        size_t At = std::string_view::npos;  // absolute; npos: none after the search start
    };
    std::string_view FText;
    size_t FPos = 0;
    TMark FComma, FSemicolon;
    size_t FPairsEnd = std::string_view::npos;
};

// Removes commands from the front of Line until one completes a pen move
// (true; Pen, PenDown, X and Y then describe it) or Line is empty (false).
// PU, PD and PA take a list of integers up to their ";", separated by blanks
// and/or commas; each pair is one move with the command's pen state (a last
// number without partner is dropped). Raises EConvertError when a list that
// holds a comma has a field that is no integer or is empty; a list without
// a comma that is not all integers is skipped as an unknown command.
bool splitHpgl(THpglLine& Line, Integer& Pen, Boolean& PenDown, Integer& X, Integer& Y);

// Parses plot text (lines ending in LF, CR LF or CR) and appends its moves to
// List; the result is the number of plot commands recognised. On an error
// List holds the moves appended before it.
size_t HpglToPlotList(std::string_view Text, TPlotList& List);

// Reads a plot file into List (the loading of the viewer's LoadHPGL).
// - The file is missing: the error box "File : <name>not found" ("Datei :
//   <name>nicht gefunden" when english is false; name without its path) is
//   shown, List is kept, result false.
// - The file is read whole: List is replaced, result true.
// - Errors (see above) are raised with List unchanged; a file that holds no
//   plot command at all (no plot file) raises EConvertError too.
// The caller sets its hourglass cursor around the call.
bool ReadHpglFile(const std::string& FileName, TPlotList& List);

// ---------------------------------------------------------------------------
// The plot viewer
// ---------------------------------------------------------------------------
//
// TPlotter shows the plot list on a DIN sheet: world coordinates are sheet
// millimetres, x to the right and y upwards from the sheet's lower left corner
// (plot records are divided by 40). Of the graph frame it takes the display
// rectangle, ColDisplay, ZoomEnable (default false), onZoomSet, onRefresh
// (never fired), HardCopy and StyleChanged; it has no caption, axes, grid,
// crosshairs or ZoomLight.
//
// Viewing: with FullSize every paint shows the whole sheet, widened in the
// direction in which the display has room so that it keeps its proportions. A
// rubber band (Shift + left button or the middle button, while ZoomEnable) is
// drawn with a white XOR pen; when released with width and height it becomes
// the zoom window and onZoomSet fires. The view changes only when the program
// calls SetZoomDim (which clears FullSize) and repaints. SetFullSize, a new
// NormBlatt and a view that has no extent return to the whole sheet.
//
// Every paint draws all records again and then beeps (MessageBeep 0xFFFF)
// when the plot list is not empty. PrintAll prints the records as vectors on
// the default printer in landscape, laid on the page as an A4 sheet of 297 x
// 210 mm whatever NormBlatt says.

// The visible window in sheet millimetres: X1 left, X2 right, Y1 bottom, Y2 top.
struct TPlotWindow {
    Double X1 = 0.0;
    Double Y1 = 0.0;
    Double X2 = 0.0;
    Double Y2 = 0.0;
};

class TPlotter : public TGraphFrame {
public:
    static constexpr int PenCount = 6;
    static constexpr Double UnitsPerMm = 40.0;

    explicit TPlotter(TComponent* AOwner);
    ~TPlotter() override;

    // --- published properties ------------------------------------------------
    // The plot file. Writing stores the name and (unless designing) loads it:
    // a missing file is reported and the plot kept; a damaged one raises
    // EConvertError / EInOutError with the plot kept. The control is not
    // repainted; the caller invalidates it.
    const std::string& LoadHPGL() const { return FFileName; }
    void SetLoadHPGL(const std::string& Value) { FLoadHPGL(Value); }
    void FLoadHPGL(const std::string& FileName);

    TNormBlatt NormBlatt() const { return FNormBlatt; }
    void SetNormBlatt(TNormBlatt Value);
    TColor ColDisplay() const { return FColDisp; }
    void SetColDisplay(TColor Value) { SetColDisp(Value); }
    void SetColDisp(TColor Value);

    // Pens 1..6 (stored only; the program invalidates the control). Widths in
    // millimetres; pen 0 and pens with no width draw 1 pixel wide.
    TColor PenColor(int Pen) const;       // 1..6
    void SetPenColor(int Pen, TColor Value);
    Double PenWidth(int Pen) const;       // 1..6
    void SetPenWidth(int Pen, Double Value);
    TColor Pen1Color() const { return PenColor(1); }
    TColor Pen2Color() const { return PenColor(2); }
    TColor Pen3Color() const { return PenColor(3); }
    TColor Pen4Color() const { return PenColor(4); }
    TColor Pen5Color() const { return PenColor(5); }
    TColor Pen6Color() const { return PenColor(6); }
    void SetPen1Color(TColor V) { SetPenColor(1, V); }
    void SetPen2Color(TColor V) { SetPenColor(2, V); }
    void SetPen3Color(TColor V) { SetPenColor(3, V); }
    void SetPen4Color(TColor V) { SetPenColor(4, V); }
    void SetPen5Color(TColor V) { SetPenColor(5, V); }
    void SetPen6Color(TColor V) { SetPenColor(6, V); }
    Double Pen1Width() const { return PenWidth(1); }
    Double Pen2Width() const { return PenWidth(2); }
    Double Pen3Width() const { return PenWidth(3); }
    Double Pen4Width() const { return PenWidth(4); }
    Double Pen5Width() const { return PenWidth(5); }
    Double Pen6Width() const { return PenWidth(6); }
    void SetPen1Width(Double V) { SetPenWidth(1, V); }
    void SetPen2Width(Double V) { SetPenWidth(2, V); }
    void SetPen3Width(Double V) { SetPenWidth(3, V); }
    void SetPen4Width(Double V) { SetPenWidth(4, V); }
    void SetPen5Width(Double V) { SetPenWidth(5, V); }
    void SetPen6Width(Double V) { SetPenWidth(6, V); }

    // Whole sheet. Any write makes it true (and invalidates when it was
    // false); only SetZoomDim clears it.
    Boolean FullSize() const { return FFullSize; }
    void SetFullSize(Boolean Value);

    using TGraphFrame::ZoomEnable;
    using TGraphFrame::SetZoomEnable;
    using TGraphFrame::HardCopy;
    using TGraphFrame::SetHardCopy;
    using TGraphFrame::StyleChanged;
    using TGraphFrame::GetDispRect;

    // --- methods -------------------------------------------------------------
    // Takes the zoom window as the view and clears FullSize (no repaint).
    void SetZoomDim();
    // Sheet millimetres to pixels of the current view (saturating).
    void ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const;
    // Widens the view to the display rectangle's aspect.
    void SetAspect();
    // Draws the sheet border and the plot onto the canvas with the current view.
    void PlotAll();
    // Prints the plot on the default printer (nothing when the plot is empty).
    void PrintAll();

    // --- read-outs for tests and callers ---------------------------------------
    const TPlotList& PlotList() const { return FPlotList; }
    Integer SheetWidth() const { return FSheetW; }
    Integer SheetHeight() const { return FSheetH; }
    TPlotWindow ZoomWindow() const { return FZoom; }
    Double X0() const { return FX0; }
    Double Y0() const { return FY0; }
    Double XRange() const { return FXRange; }
    Double YRange() const { return FYRange; }
    Integer DevLeft() const { return FDevLeft; }
    Integer DevTop() const { return FDevTop; }
    Integer DevWidth() const { return FDevWidth; }
    Integer DevHeight() const { return FDevHeight; }
    Boolean Dragging() const { return FDragging; }
    TRect DragRect() const { return TRect(FDragX1, FDragY1, FDragX2, FDragY2); }
    // The sheet of a size, in mm.
    static void SheetSize(TNormBlatt Blatt, Integer& W, Integer& H);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // What the plot viewer does not have of the frame.
    using TGraphFrame::Caption;
    using TGraphFrame::SetCaption;
    using TGraphFrame::MeasEnable;
    using TGraphFrame::SetMeasEna;
    using TGraphFrame::SetMeasEnable;
    using TGraphFrame::ZoomLight;
    using TGraphFrame::SetZoomLight;
    using TGraphFrame::ParamChange;
    using TGraphFrame::DispRefresh;
    using TGraphFrame::DrawScala;
    using TGraphFrame::ClipMouse;

    void XorDrag();
    Boolean ViewUsable() const;

    TPlotList FPlotList;
    std::string FFileName;
    TNormBlatt FNormBlatt = DIN_special;
    Integer FSheetW = 0;
    Integer FSheetH = 0;
    TColor FColDisp = TColor(0xE8FFFF);
    TColor FPenCol[PenCount + 1] = {clBlack, clBlack, clBlack, clBlack, clBlack, clBlack, clBlack};
    Double FPenW[PenCount + 1] = {0.0, 0.2, 0.0, 0.0, 0.0, 0.0, 0.0};
    Boolean FFullSize = false;
    Boolean FShown = false;  // a paint has set up the view

    Integer FDevLeft = 0, FDevTop = 0, FDevWidth = 0, FDevHeight = 0;
    Double FX0 = 0.0, FY0 = 0.0, FXRange = 0.0, FYRange = 0.0;
    TPlotWindow FZoom;
    Integer FDragX1 = 0, FDragY1 = 0, FDragX2 = 0, FDragY2 = 0;
    Boolean FDragging = false;
    Boolean FBandDrawn = false;  // the band is on the display
};
