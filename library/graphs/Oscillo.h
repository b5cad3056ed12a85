// Oscillo: the four-channel oscilloscope screen TOscillo.
//
// The program feeds one sample per channel at a time (SetBuffer); the
// oscilloscope keeps them in four buffers of BufferLen Singles and draws them
// as traces over a dotted grid, with per-channel gain, offset, inversion,
// on/off, hold (Lock) and coupling, the addition of two channels, measuring
// cursors with a readout of time, frequency and voltage, rubber-band zoom and a
// bar that shows which part of the buffer is visible. It samples nothing and
// runs no timer itself.
//
// The frame (caption box, crosshairs, rubber band, ZoomLight, hard copy) is
// TGraphFrame's; the oscilloscope has no label column, no scale and no zero
// line: the grid alone divides the display and the readout boxes carry the
// scale. Its X axis is time in seconds (the frame's visible X range is
// TimeStart .. TimeEnd), its Y axis the sample value with the full view from
// -NormYsize (bottom) to +NormYsize (top).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GraphFrame.h"

class TTaggedReader;
struct TOscilloData;

// "complete" and "gmNone" are also enumerators of other units, so the
// oscilloscope's types live in a namespace; write Oscillo::complete and
// Oscillo::gmNone. The other names are brought out.
namespace Oscillo {
enum osDispType { complete, fullSize, topScreen, bottomScreen };
// gmDraw: each sample is drawn when stored; gmNone: the display is redrawn when
// the buffer is full and when recording is switched off.
enum osGraphMode { gmDraw, gmNone };
// Input coupling: GND stores 0; DC and AC store the value as given.
enum TChanMode { DC, AC, GND };
}  // namespace Oscillo
using Oscillo::osDispType;
using Oscillo::osGraphMode;
using Oscillo::TChanMode;
using Oscillo::gmDraw;
using Oscillo::DC;
using Oscillo::AC;
using Oscillo::GND;

class TOscillo : public TGraphFrame {
public:
    static constexpr Integer MaxBufferLen = 16000;

    explicit TOscillo(TComponent* AOwner);
    ~TOscillo() override;

    // --- published frame properties -----------------------------------------
    using TGraphFrame::Caption;
    using TGraphFrame::SetCaption;
    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode Value) { FDrawMode = Value; }
    osDispType DisplayTyp() const { return FDisplayTyp; }
    void SetDisplayTyp(osDispType Value);

    TColor ColCapt() const { return CaptBackCol(); }
    void SetColCapt(TColor Value) { SetCaptBackCol(Value); }
    TColor ColTxtCapt() const { return CaptionCol(); }
    void SetColTxtCapt(TColor Value) { SetCaptionCol(Value); }
    TColor ColRaster() const { return ColGrid(); }
    void SetColRaster(TColor Value) { SetColGrid(Value); }
    TColor ColPointer() const { return PointerCol(); }
    void SetColPointer(TColor Value) { SetPointerCol(Value); }
    TColor ColMarker() const { return MarkerCol(); }
    void SetColMarker(TColor Value) { SetMarkerCol(Value); }

    // --- channels (N = 1..4; the indexed forms take 1..4 too) ----------------
    TColor ChanCol(int N) const { return Ok(N) ? FChan[N - 1].Col : clNone; }
    void SetChanColN(int N, TColor V) { if (Ok(N)) SetChanCol(N - 1, V); }
    Boolean ChanOff(int N) const { return Ok(N) && !FChan[N - 1].Vis; }
    void SetChanOff(int N, Boolean V) { if (Ok(N)) SetChanVis(N - 1, !V); }
    Boolean ChanInv(int N) const { return Ok(N) && FCh[N - 1].Inv; }
    void SetChanInv(int N, Boolean V);
    Boolean ChanLock(int N) const { return Ok(N) && FCh[N - 1].Lock; }
    void SetChanLock(int N, Boolean V) { if (Ok(N)) FCh[N - 1].Lock = V; }
    TChanMode ChanMode(int N) const { return Ok(N) ? FCh[N - 1].Mode : DC; }
    void SetChanMode(int N, TChanMode V) { if (Ok(N)) FCh[N - 1].Mode = V; }
    Double ChanGain(int N) const { return Ok(N) ? FCh[N - 1].Gain : 0.0; }
    void SetChanGain(int N, Double V);
    Double ChanOffs(int N) const { return Ok(N) ? FCh[N - 1].Offs : 0.0; }
    void SetChanOffs(int N, Double V);

#define OSCILLO_CHANNEL(N)                                                          \
    TColor Chan##N##Col() const { return ChanCol(N); }                             \
    void SetChan##N##Col(TColor V) { SetChanColN(N, V); }                          \
    Boolean Chan##N##Off() const { return ChanOff(N); }                            \
    void SetChan##N##Off(Boolean V) { SetChanOff(N, V); }                          \
    Boolean Chan##N##Inv() const { return ChanInv(N); }                            \
    void SetChan##N##Inv(Boolean V) { SetChanInv(N, V); }                          \
    Boolean Chan##N##Lock() const { return ChanLock(N); }                          \
    void SetChan##N##Lock(Boolean V) { SetChanLock(N, V); }                        \
    TChanMode Chan##N##Mode() const { return ChanMode(N); }                        \
    void SetChan##N##Mode(TChanMode V) { SetChanMode(N, V); }                      \
    Double Chan##N##Gain() const { return ChanGain(N); }                           \
    void SetChan##N##Gain(Double V) { SetChanGain(N, V); }                         \
    Double Chan##N##Offs() const { return ChanOffs(N); }                           \
    void SetChan##N##Offs(Double V) { SetChanOffs(N, V); }
    OSCILLO_CHANNEL(1)
    OSCILLO_CHANNEL(2)
    OSCILLO_CHANNEL(3)
    OSCILLO_CHANNEL(4)
#undef OSCILLO_CHANNEL

    // Channel addition: ChanAddA 1 adds channel B (2..4) to 1, 2 adds B (3, 4)
    // to 2, 3 adds 4 to 3; the added channel is not drawn. ChanAddMode is the
    // factor of channel B (1: A + B, -1: A - B).
    Double ChanAddMode() const { return FChanAddMode; }
    void SetChanAddMode(Double Value);
    Integer ChanAddA() const { return FChanAddA; }
    void SetChanAddA(Integer Value) { FChanAddA = Value; }
    Integer ChanAddB() const { return FChanAddB; }
    void SetChanAddB(Integer Value) { FChanAddB = Value; }
    void ChanAdd(Integer A, Integer B);

    // --- time and value -------------------------------------------------------
    Double TimeBase() const { return FTimeBase; }  // seconds per division
    void SetTimeBase(Double Value);
    Double TimeStart() const { return FXStart; }
    void SetTimeStart(Double Value);
    Double TimeEnd() const { return FXEnd; }
    void SetTimeEnd(Double Value);
    Double TimeSpan() const { return FXSpan; }
    Double NormYsize() const { return FNormYsize; }
    void SetNormYsize(Double Value);
    Integer SamplesXdiv() const { return FSamplesXdiv; }
    void SetSamplesXdiv(Integer Value);
    // Sample value at the top edge, and the (negative) value difference from
    // the top to the bottom edge of the view shown.
    Double YTop() const { return FYTop; }
    Double YSpan() const { return -FYRange; }

    // --- measuring --------------------------------------------------------------
    Integer MeasChan() const { return FMeasChan; }
    void SetMeasChan(Integer Value);
    // Cursor positions: time in seconds, sample value. An X outside the visible
    // time range is replaced by the middle of that range; a Y below
    // -NormYsize by -NormYsize / 2, above NormYsize by NormYsize / 2.
    Double PointerPosX() const { return FPointerPosX; }
    void SetPointerPosX(Double Value);
    Double PointerPosY() const { return FPointerPosY; }
    void SetPointerPosY(Double Value);
    Double MarkerPosX() const { return FMarkerPosX; }
    void SetMarkerPosX(Double Value);
    Double MarkerPosY() const { return FMarkerPosY; }
    void SetMarkerPosY(Double Value);

    // --- buffer and recording ------------------------------------------------------
    Integer BufferLen() const { return FBufferLen; }
    void SetBufferLen(Integer Value);
    Integer BufferFill() const { return FBufferFill; }
    void SetBufferFill(Integer) {}
    Boolean RecStart() const { return FRecStart; }
    void SetRecStart(Boolean Value);
    osGraphMode GraphMode() const { return FGraphMode; }
    void SetGraphMode(osGraphMode Value) { FGraphMode = Value; }
    // True: the full view; false: the view of ZoomWindow.
    Boolean ZoomFull() const { return FZoomFull; }
    void SetZoomFull(Boolean Value);

    void SetBuffer(Single Ch1, Single Ch2, Single Ch3, Single Ch4);
    Boolean ChangeBuffer(Integer Index, Single Ch1, Single Ch2, Single Ch3, Single Ch4);
    Boolean GetBuffer(Integer Index, Single& Ch1, Single& Ch2, Single& Ch3, Single& Ch4) const;

    // The time base and gains of the samples in the buffer.
    Double BufTimeBase() const { return FBufTimeBase; }
    Double BufGain(int N) const { return Ok(N) ? FBufGain[N - 1] : 0.0; }
    Integer FirstVisible() const { return FFirstVisible; }
    Integer LastVisible() const { return FLastVisible; }
    Integer VisibleSteps() const { return FVisibleSteps; }

    TNotifyEvent onBuffFull;  // SetBuffer stored the last free sample
    TNotifyEvent onRecStart;  // recording was switched on

    // The "Oscillo" measurement file: TimeBase, the gains, BufferLen and the
    // whole buffer; loading takes the buffer's time base and gains.
    Boolean SaveToFile(const std::string& FileName);
    Boolean LoadFromFile(const std::string& FileName);

    // --- drawing ---------------------------------------------------------------
    void ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const;
    // Draws sample Index - Step of every shown channel (dots), or the line from
    // it to sample Index (Joined).
    void DrawSignals(Integer Index, Integer Step);
    // The position bar: which part of the buffer is visible.
    void DrawSize();

    // --- read-outs for tests and callers --------------------------------------------
    TRect TimeBoxRect() const { return FTimeBox; }
    TRect LeftBoxRect() const { return FLeftBox; }
    TRect MiddleBoxRect() const { return FMiddleBox; }
    TRect PositionBarRect() const { return FPosBar; }
    // The texts the last ShowPos wrote: 0 time box, 1 and 2 the left box's
    // lines, 3 and 4 the middle box's ("" where nothing was written).
    const AnsiString& ReadoutText(int Line) const { return FTexts[Line < 0 || Line > 4 ? 0 : Line]; }

protected:

    // Frame hooks.
    Boolean TopBandShown() const override;
    Boolean BottomBandShown() const override;
    void AdjustDisplay(TRect& Disp) override;
    void LayoutBands() override;
    void DrawGridX() override;
    void ZeroLinePen(TPen* P) const override;
    void DrawData() override;
    void AfterData() override;
    void ResetView() override;
    void AfterParamChange() override;
    Boolean ZoomAccepted(const TZoomWindow& W) const override;
    void ShowZoomed() override;
    void ShowFullView() override;
    void RestoreView() override;
    Boolean ReadoutsShown() const override;
    void DrawReadouts() override;
    void FitPointer() override;
    void FitMarker() override {}
    void MarkerLines(Integer Px, Integer Py, Boolean& V, Boolean& H) const override;
    Boolean ScaleYShown() const override { return false; }
    Boolean RefreshCompletes() const override { return !FRecStart; }
    TColor BandColor() const override { return clWhite; }

private:
    // The frame's axis and scale operations the oscilloscope has not: its Y
    // range is the full view of NormYsize, and it draws no scale.
    using TGraphFrame::CalcMeasPoints;
    using TGraphFrame::DrawScala;
    using TGraphFrame::ParamChange;
    using TGraphFrame::SetColZeroLine;
    using TGraphFrame::SetLinEndY;
    using TGraphFrame::SetLinStartY;
    using TGraphFrame::SetLogEndY;
    using TGraphFrame::SetLogStartY;
    using TGraphFrame::SetNonLinearY;
    using TGraphFrame::SetUnitNameY;

    struct TChanSet {
        Boolean Inv = false;
        Boolean Lock = false;
        TChanMode Mode = DC;
        Double Gain = 0.001;
        Double Offs = 0.0;
        Double InvFactor = 1.0;
    };
    static Boolean Ok(int N) { return N >= 1 && N <= 4; }
    void ViewReset();
    void SetYView(Double Top, Double Span);
    void UpdateVisible();
    Double BufferTime() const;  // seconds the whole buffer spans
    void CrosshairsAfresh();
    void SyncYAxis();
    void TakeFile(const TOscilloData& F);

    std::array<TChanSet, 4> FCh{};
    std::array<std::vector<Single>, 4> FBuf;
    std::array<Double, 4> FBufGain{0.001, 0.001, 0.001, 0.001};
    osDispType FDisplayTyp = Oscillo::complete;
    osGraphMode FGraphMode = gmDraw;
    Double FNormYsize = 4095.0;
    Integer FSamplesXdiv = 100;
    Integer FMeasChan = 0;
    Double FChanAddMode = 1.0;
    Integer FChanAddA = 0;
    Integer FChanAddB = 0;
    Double FTimeBase = 0.001;
    Double FBufTimeBase = 0.001;
    Double FSavedTimeStart = 0.0;
    Integer FBufferLen = 0;
    Integer FBufferFill = 0;
    Boolean FRecStart = false;
    Boolean FZoomFull = true;
    Boolean FSavedZoomFull = true;
    Integer FFirstVisible = 0;
    Integer FLastVisible = 0;
    Integer FVisibleSteps = 0;
    TRect FTimeBox, FLeftBox, FMiddleBox, FPosBar;
    std::array<AnsiString, 5> FTexts;
    // Kept across the frame's first ParamChange (the oscilloscope's view,
    // zoom window and cursors are its own).
    TZoomWindow FKeptZoom;
    Double FKept[4] = {0, 0, 0, 0};
    Double FKeptView[4] = {0, 0, 0, 0};
};

// ---------------------------------------------------------------------------
// The "Oscillo" file: a tagged data file with the fields time base, gains 1..4
// and buffer length, then the buffer's records of four little-endian 32-bit
// singles, sample 0 first.
// ---------------------------------------------------------------------------
struct TOscilloData {
    Double TimeBase = 0.001;
    std::array<Double, 4> Gains{};
    Integer Len = 0;  // the buffer length the oscilloscope takes (clamped)
    std::vector<std::array<Single, 4>> Samples;  // Len records
};
// Reads a whole file; MinLen is the oscilloscope's shortest buffer
// (SamplesXdiv x ScalaPartX), to which the file's length is held as by
// SetBufferLen. Any damage is reported and gives false.
bool ReadOscillo(TTaggedReader& Reader, Integer MinLen, TOscilloData& Data);
bool LoadOscilloBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer MinLen, TOscilloData& Data);
