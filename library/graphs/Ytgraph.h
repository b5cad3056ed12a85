// Ytgraph: the four-channel y/t recorder TytGraph.
//
// The program feeds one value per channel and time step (SetBuffer); the
// recorder keeps the samples in a ring of BufferLen nodes, the oldest dropped
// when it is full, and draws the samples on its time axis as they come. The frame
// (caption, Y axis, scale, crosshairs, rubber band, hard copy) is TGraphFrame's;
// the X axis is time in seconds and has no unit name, range or log scale.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GraphFrame.h"
#include "TaggedDataFile.h"

// Which bands round the display are shown. "complete" is also an enumerator
// of the displays' tdispType, so the recorder's is reached as Ytgraph::complete.
namespace Ytgraph {
enum ytDispType { complete, fullSize, topScreen, bottomScreen };
}
using Ytgraph::ytDispType;
using Ytgraph::fullSize;
using Ytgraph::topScreen;
using Ytgraph::bottomScreen;

// gmNone: the display stands still while recording; gmPage and gmScroll: it
// scrolls one pixel at a time with the newest sample at the right edge.
enum ytGraphMode { gmNone, gmPage, gmScroll };
enum ytZoomMode { zmNormal, zmFull, zmZoomed };

struct TYtGraphData;

// One time step of the ring: the four channel values.
struct TYtNode {
    Single Ch[4] = {0, 0, 0, 0};
};

class TytGraph : public TGraphFrame {
public:
    static constexpr Integer MaxBufferLen = 100000;

    explicit TytGraph(TComponent* AOwner);
    ~TytGraph() override;

    // --- published frame properties the recorder has ----------------------
    using TGraphFrame::Caption;
    using TGraphFrame::SetCaption;

    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode Value) { FDrawMode = Value; }
    ytDispType DisplayTyp() const { return FDisplayTyp; }
    void SetDisplayTyp(ytDispType Value);
    Boolean MeasShow() const { return FMeasShow; }
    void SetMeasShow(Boolean Value);
    ytGraphMode GraphMode() const { return FGraphMode; }
    void SetGraphMode(ytGraphMode Value) { FGraphMode = Value; }
    ytZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(ytZoomMode Value);

    // --- channels -----------------------------------------------------------
    const std::string& Chan1Name() const { return FChan[0].Name; }
    const std::string& Chan2Name() const { return FChan[1].Name; }
    const std::string& Chan3Name() const { return FChan[2].Name; }
    const std::string& Chan4Name() const { return FChan[3].Name; }
    void SetChan1Name(const std::string& V) { SetChanName(0, V); }
    void SetChan2Name(const std::string& V) { SetChanName(1, V); }
    void SetChan3Name(const std::string& V) { SetChanName(2, V); }
    void SetChan4Name(const std::string& V) { SetChanName(3, V); }
    TColor Chan1Col() const { return FChan[0].Col; }
    TColor Chan2Col() const { return FChan[1].Col; }
    TColor Chan3Col() const { return FChan[2].Col; }
    TColor Chan4Col() const { return FChan[3].Col; }
    void SetChan1Col(TColor V) { SetChanCol(0, V); }
    void SetChan2Col(TColor V) { SetChanCol(1, V); }
    void SetChan3Col(TColor V) { SetChanCol(2, V); }
    void SetChan4Col(TColor V) { SetChanCol(3, V); }
    Boolean Chan1Vis() const { return FChan[0].Vis; }
    Boolean Chan2Vis() const { return FChan[1].Vis; }
    Boolean Chan3Vis() const { return FChan[2].Vis; }
    Boolean Chan4Vis() const { return FChan[3].Vis; }
    void SetChan1Vis(Boolean V) { SetChanVis(0, V); }
    void SetChan2Vis(Boolean V) { SetChanVis(1, V); }
    void SetChan3Vis(Boolean V) { SetChanVis(2, V); }
    void SetChan4Vis(Boolean V) { SetChanVis(3, V); }

    // --- recording ----------------------------------------------------------
    // Samples stored; the setter accepts only 0 <= n < BufferFill, then
    // ParamChange (0 discards the recording).
    Integer BufferFill() const { return FBufferFill; }
    void SetBufferFill(Integer Value);
    // Ring nodes, 2..100000 (more gives 100000, fewer is refused). A new ring
    // holds zeros and no recording.
    Integer BufferLen() const { return FBufferLen; }
    void SetBufferLen(Integer Value);
    // Samples per screen width, 10..10000; takes effect at the next
    // ParamChange, StartRec or return to the normal view.
    Integer DispSamples() const { return FDispSamples; }
    void SetDispSamples(Integer Value);
    // Seconds per sample, 1e-8..1000.
    Double TimeBase() const { return FTimeBase; }
    void SetTimeBase(Double Value);
    // The time axis starts at the time of day of the recording start.
    Boolean DateTime() const { return FDateTime; }
    void SetDateTime(Boolean Value);
    Boolean StartRec() const { return FStartRec; }
    void SetStartRec(Boolean Value);

    // Appends one time step after the newest sample and draws it (the
    // drawing of a run of samples is done in one go when the surface is next
    // read, shown or drawn on: one scroll, then the samples still in view). RecEnd
    // becomes the time after that sample (RecStart + BufferFill x TimeBase),
    // also where the cursor, moving at most one pixel a sample, lags behind.
    void SetBuffer(Single Ch1, Single Ch2, Single Ch3, Single Ch4);
    // The values of the node Index steps after the oldest; false (outputs
    // unchanged) unless 0 <= Index < BufferLen.
    Boolean GetBuffer(Integer Index, Single& Ch1, Single& Ch2, Single& Ch3, Single& Ch4) const;
    // Overwrites that node's values without redrawing.
    Boolean ChangeBuffer(Integer Index, Single Ch1, Single Ch2, Single Ch3, Single Ch4);

    // --- replay and paging ---------------------------------------------------
    // True: replay from the recording's start (the display is emptied and
    // StepForw draws it column by column); false: end of that replay.
    Boolean StartPlay() const { return FStartPlay; }
    void SetStartPlay(Boolean Value);
    // Stepwise replay forward from the window's right edge, or backward from
    // its left edge: On starts it, false ends it. Each step moves the picture
    // by one pixel; a step answers false when no replay runs or the end of the
    // recording is reached. Steps never end a replay themselves.
    void StartForw(Boolean On);
    Boolean StepForw();
    void StartBack(Boolean On);
    Boolean StepBack();
    // Move the window by one screen, or to start at T, kept inside the recording.
    void PageBack();
    void PageForw();
    void SetDispStart(Double T);

    // --- data file "ytGraph" --------------------------------------------------
    // False when no sample is stored (no file is made). EInOutError when the
    // file cannot be created or written.
    Boolean SaveToFile(const std::string& FileName);
    // Replaces the recording by the file's. A damaged file is reported (beep,
    // "File  <name> corrupt!" / "korrupt!") and gives false; the recording
    // and settings then stay as they were. EInOutError when it cannot be read.
    Boolean LoadFromFile(const std::string& FileName);

    // Fired at the end of ParamChange and after a file was loaded.
    TNotifyEvent OnParmChange;

    // --- read-outs for tests and callers -------------------------------------
    Double RecStart() const { return FRecStart; }
    Double RecEnd() const { return FRecEnd; }
    Double DispStart() const { return FXStart; }
    Double DispEnd() const { return FXEnd; }
    Double Span() const { return FXSpan; }
    Double DrawCursor() const { return FDrawCursor; }
    Double TimePerPixel() const { return FTimePerPixel; }
    Double TimePerDiv() const { return FTimePerDiv; }
    TDateTime RecordDate() const { return FRecordDate; }
    // Ring positions of the oldest sample and of the node written next (-1: no ring).
    Integer HeadIndex() const { return FHead; }
    Integer CurrentIndex() const { return FCurrent; }
    Boolean Playing() const { return FPlaying; }
    // The boxes of the label row (empty where the bottom band is not shown)
    // and the time texts ShowTime wrote last.
    TRect StartTimeRect() const { return FStartBox; }
    TRect EndTimeRect() const { return FEndBox; }
    TRect DateRect() const { return FDateBox; }
    TRect PositionBarRect() const { return FPosBar; }
    const AnsiString& StartTimeText() const { return FStartText; }
    const AnsiString& EndTimeText() const { return FEndText; }
    // A time of the label row: fixed with three decimals below a minute,
    // else the time of day.
    static AnsiString TimeLabel(Double Seconds);

    // The drawing steps.
    void ShowTime();
    void DrawSize();
    void DrawSignals();
    void ScrollForw();
    void ScrollBack();

protected:
    void Paint() override;
    void FlushDrawing() override;
    void DrawScalaX() override;
    void AfterData() override;
    Boolean TopBandShown() const override;
    Boolean BottomBandShown() const override;
    Integer BottomBandHeight(Integer B) const override;
    void AdjustDisplay(TRect& Disp) override;
    void LayoutBands() override;
    void DrawGridX() override;
    void GridRowDrawn(Integer Y, TColor Color) override;
    void DrawData() override;
    void ResetView() override;
    void YAxisChanged() override;
    void BeforeParamPaint() override;
    void AfterParamChange() override;
    Boolean ZoomAccepted(const TZoomWindow& W) const override;
    void ShowZoomed() override;
    void ShowFullView() override;
    void RestoreView() override;
    AnsiString ReadoutX(Double Value, Boolean Relative) override;
    Boolean ReadoutsShown() const override;

private:
    // The ring walks by the nodes it has: while designing, BufferLen may name
    // a length the ring was not built with.
    Integer RingLen() const { return Integer(FRing.size()); }
    Integer Next(Integer I) const { return I + 1 < RingLen() ? I + 1 : 0; }
    Integer Prev(Integer I) const { return I > 0 ? I - 1 : RingLen() - 1; }
    // Current := the node of time T of the recording.
    void CurrentAt(Double T);
    void YFromRanges();
    // Whether the node holds a sample of the recording.
    Boolean Stored(Integer Node) const;
    void EndReplay();
    // Takes a file's recording and settings (LoadFromFile).
    void TakeFile(const TYtGraphData& F);
    Boolean CanDraw() const { return FPaintedOnce && PlotUsable(); }
    // One step of the drawing of samples: a sample's pieces of line or dots
    // (ytSignals), or the column a one-pixel scroll exposes, with or without
    // a grid line. Scrolls counts the scrolls of the batch before the step.
    enum TYtStepKind : Byte { ytNoStep, ytSignals, ytEmptyColumn, ytGridColumn };
    enum TYtDraw : Byte { ytNothing, ytMoveOnly, ytLine, ytJoinedDot, ytDot };
    struct TYtStep {
        Integer Scrolls = 0;
        TYtStepKind Kind = ytNoStep;
        TYtDraw How[4] = {ytNothing, ytNothing, ytNothing, ytNothing};
        Integer X = 0, Xp = 0;
        Integer Y[4] = {0, 0, 0, 0};
        Integer Y2[4] = {0, 0, 0, 0};
        TColor Col[4] = {0, 0, 0, 0};  // the channels' colours; [0] the grid's for a grid column
    };
    // The sample at Current as a step (false: nothing is drawn).
    Boolean SignalStep(TYtStep& S) const;
    // Draws a step Dx pixels to the side (the clip is the caller's).
    void DrawSignalStep(const TYtStep& S, Integer Dx);
    void DrawColumn(const TYtStep& S, Integer X);
    // The window's move by a pixel that ScrollForw draws: the column's kind
    // (ytNoStep: none is drawn) and whether the time texts change.
    TYtStepKind WindowStep(Boolean& Time);
    // The time texts of the window (false: no label row to show them).
    Boolean UpdateTimeTexts();
    void DrawTimeTexts();
    // The live drawing of SetBuffer: steps kept until FlushDrawing.
    void LiveScroll();
    void LiveSignals();
    void PutOff(TYtStep& S, Boolean Scroll);
    std::vector<TYtStep> FLive;
    Integer FLiveScrolls = 0;
    Boolean FLiveTime = false;
    Boolean InsideRow(Integer Y) const { return FDispRect.Top < Y && Y < FDispRect.Bottom; }

    ytDispType FDisplayTyp = Ytgraph::complete;
    Boolean FMeasShow = true;
    ytGraphMode FGraphMode = gmNone;
    ytZoomMode FZoomMode = zmNormal;
    ytZoomMode FSavedZoom = zmNormal;
    Integer FDispSamples = 1000;
    Double FTimeBase = 0.01;
    Boolean FDateTime = false;
    Boolean FStartRec = false;
    Boolean FStartPlay = false;
    Boolean FPlaying = false;
    Boolean FSavedMeas = false;
    Boolean FKeepTimeAxis = false;  // ParamChange of a Y-axis change

    std::vector<TYtNode> FRing;
    Integer FBufferLen = 0;
    Integer FBufferFill = 0;
    Integer FHead = -1;
    Integer FCurrent = -1;

    Double FRecStart = 0.0;
    Double FRecEnd = 0.0;
    Double FDrawCursor = 0.0;
    Double FStepAcc = 0.0;
    Double FTimePerPixel = 0.0;
    Double FTimePerDiv = 0.0;
    Double FDivPhase = 0.0;
    Double FSavedDispStart = 0.0;
    TDateTime FRecordDate = 0.0;

    TBitmap* FColumn = nullptr;  // one column of the empty display with its grid rows
    TRect FLabelRow;
    TRect FStartBox;
    TRect FEndBox;
    TRect FDateBox;
    TRect FPosBar;
    Integer FLabelY = 0;
    AnsiString FStartText;
    AnsiString FEndText;
    TRect FScrollSrc;
    TRect FScrollDst;
};

// ---------------------------------------------------------------------------
// The "ytGraph" data file: a tagged data file with the fields date, count,
// axis ("N" logarithmic, "L" linear: the first character counts), LogStartY,
// LogEndY, LinStartY, LinEndY, TimeBase, start and end time, then count
// records of four little-endian 32-bit singles, the oldest first.
// ---------------------------------------------------------------------------
struct TYtGraphData {
    TDateTime Date = 0.0;
    Integer Count = 0;          // records in the file
    Boolean NonLinear = false;
    Double LogStart = 0.01;
    Double LogEnd = 100.0;
    Double LinStart = 0.0;
    Double LinEnd = 100.0;
    Double TimeBase = 0.01;
    Double Start = 0.0;
    Double End = 0.0;
    // The newest records, at most the Keep given to the reader, oldest first;
    // Count - Samples.size() older ones were read and dropped.
    std::vector<std::array<Single, 4>> Samples;
};

// Reads a whole file from a reader, keeping the newest Keep (>= 1) records;
// any damage is reported and gives false. Data is complete only when the
// result is true.
bool ReadYtGraph(TTaggedReader& Reader, Integer Keep, TYtGraphData& Data);
bool LoadYtGraphBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer Keep, TYtGraphData& Data);
