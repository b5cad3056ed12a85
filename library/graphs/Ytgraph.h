// Ytgraph: the four-channel y/t recorder TytGraph.
//
// The program feeds one value per channel and time step (SetBuffer); the
// recorder keeps the samples in a ring of BufferLen nodes, the oldest dropped
// when it is full, and draws each sample at once on its time axis. The frame
// (caption, Y axis, scale, crosshairs, rubber band, hard copy) is TGraphFrame's;
// the X axis is time in seconds and has no unit name, range or log scale.
#pragma once

#include <vector>

#include "GraphFrame.h"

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

    // Appends one time step and draws it.
    void SetBuffer(Single Ch1, Single Ch2, Single Ch3, Single Ch4);
    // The values of the node Index steps after the oldest; false (outputs
    // unchanged) unless 0 <= Index < BufferLen.
    Boolean GetBuffer(Integer Index, Single& Ch1, Single& Ch2, Single& Ch3, Single& Ch4) const;
    // Overwrites that node's values without redrawing.
    Boolean ChangeBuffer(Integer Index, Single Ch1, Single Ch2, Single Ch3, Single Ch4);

    // Fired at the end of ParamChange.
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

    // The drawing steps.
    void DrawSignals();
    void ScrollForw();

protected:
    Boolean TopBandShown() const override;
    Boolean BottomBandShown() const override;
    Integer BottomBandHeight(Integer B) const override;
    void AdjustDisplay(TRect& Disp) override;
    void LayoutBands() override;
    void DrawGridX() override;
    void GridRowDrawn(Integer Y, TColor Color) override;
    void DrawData() override;
    void ResetView() override;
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
    Boolean FSavedMeas = false;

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
    TRect FScrollSrc;
    TRect FScrollDst;
};
