// TOscillo: properties, the sample buffers, the recording cycle and the
// visible time and value ranges.
#include "Oscillo.h"

#include <algorithm>
#include <cmath>

#include "SysUtils.h"

// The order matters: the divisions and the buffer's time base are set before ViewReset derives the
// visible ranges, the zoom window is cut from those ranges, and SetBufferLen comes last because
// its lower limit depends on the divisions.
TOscillo::TOscillo(TComponent* AOwner) : TGraphFrame(AOwner) {
    SetWidth(270);
    SetHeight(280);
    SetCaption("Oscilloscop");
    SetCaptBackCol(clBlack);
    SetCaptionCol(clLime);
    SetColDisplay(clGreen);
    SetColGrid(clSilver);
    SetPointerCol(clYellow);
    SetMarkerCol(clRed);
    static const TColor Cols[4] = {clYellow, clAqua, clWhite, clLime};
    for (int i = 0; i < 4; ++i) {
        FChan[i].Col = Cols[i];
        FChan[i].Name.clear();
        FChan[i].Vis = true;
    }
    FAxisX.ScalaPart = 10;
    FAxisY.ScalaPart = 10;
    SyncYAxis();
    FPointerPosX = FPointerPosY = FMarkerPosX = FMarkerPosY = 0.0;
    FBufTimeBase = FTimeBase;
    ViewReset();
    // A tenth is taken off each side of the full view. With the defaults this gives 0.001 to 0.009
    // s and +3276 down to -3276.
    FZoomWindow = {FXStart + FXSpan / 10, FXEnd - FXSpan / 10, FYTop - FYRange / 10,
                   FYTop - FYRange + FYRange / 10};
    FFirstVisible = 0;
    FLastVisible = FSamplesXdiv * FAxisX.ScalaPart - 1;
    // Two screens of samples: 2 * 100 * 10 = 2000, while the view covers samples 0 to 999.
    SetBufferLen(2 * FSamplesXdiv * FAxisX.ScalaPart);
}

TOscillo::~TOscillo() = default;

// The frame's Y axis range follows the full view, so that cursor positions
// taken from the mouse are kept as they are.
void TOscillo::SyncYAxis() {
    FAxisY.LinStart = -FNormYsize;
    FAxisY.LinEnd = FNormYsize;
}

// Span is negative, counted from top to bottom, while FYRange holds it as a positive height: Top
// 4095 and Span -8190 give FYRange 8190 and FYBottom -4095.
void TOscillo::SetYView(Double Top, Double Span) {
    FYTop = Top;
    FYRange = -Span;
    FYBottom = Top + Span;
}

// Uses the time base of the stored samples, not FTimeBase, which may already hold the value for
// the next recording. FZoomFull is left to the caller.
void TOscillo::ViewReset() {
    FXStart = 0.0;
    FXSpan = FAxisX.ScalaPart * FBufTimeBase;
    FXEnd = FXSpan;
    SetYView(FNormYsize, -2 * FNormYsize);
}

// Counts the buffer's length, not its fill: 2000 samples at 0.001 s per division and 100 samples
// per division span 0.02 s.
Double TOscillo::BufferTime() const { return FBufferLen * FBufTimeBase / FSamplesXdiv; }

// --- simple properties -----------------------------------------------------------
void TOscillo::SetDisplayTyp(osDispType Value) {
    if (Value == FDisplayTyp) return;
    FDisplayTyp = Value;
    Invalidate();
}

void TOscillo::SetChanInv(int N, Boolean V) {
    if (!Ok(N) || FCh[N - 1].Inv == V) return;
    FCh[N - 1].Inv = V;
    FCh[N - 1].InvFactor = V ? -1.0 : 1.0;
    if (!ChanOff(N)) DispRefresh();
}

void TOscillo::SetChanGain(int N, Double V) {
    if (!Ok(N) || !std::isfinite(V) || FCh[N - 1].Gain == V) return;
    FCh[N - 1].Gain = V;
    // Samples already stored keep the gain they were recorded with; the new one reaches FBufGain
    // when the next recording starts.
    if (FBufferFill < 1) {
        FBufGain[N - 1] = V;
        ShowPos();
    }
}

void TOscillo::SetChanOffs(int N, Double V) {
    // NaN must go first: it would pass through the clamp and never equal the stored value.
    // Infinities end at the limits.
    if (!Ok(N) || std::isnan(V)) return;
    V = std::clamp(V, -2 * FNormYsize, 2 * FNormYsize);
    if (FCh[N - 1].Offs == V) return;
    FCh[N - 1].Offs = V;
    if (!ChanOff(N)) DispRefresh();
}

void TOscillo::SetChanAddMode(Double Value) {
    if (Value == FChanAddMode) return;
    FChanAddMode = Value;
    if (FChanAddA != 0) DispRefresh();
}

void TOscillo::ChanAdd(Integer A, Integer B) {
    FChanAddA = A;
    FChanAddB = B;
    DispRefresh();
}

void TOscillo::SetMeasChan(Integer Value) {
    // FMeasChan starts at 0, so even a first call with 1 counts as a change and writes the
    // readout.
    if (Value < 1 || Value > 4) Value = 1;
    if (Value == FMeasChan) return;
    FMeasChan = Value;
    ShowPos();
}

void TOscillo::SetNormYsize(Double Value) {
    if (std::isnan(Value)) return;
    Value = std::clamp(Value, 0.0, 10000.0);
    FNormYsize = Value;
    SyncYAxis();
    Invalidate();
}

void TOscillo::SetSamplesXdiv(Integer Value) {
    FSamplesXdiv = std::clamp<Integer>(Value, 10, 1000);
    Invalidate();
}

// --- time ---------------------------------------------------------------------
void TOscillo::SetTimeBase(Double Value) {
    if (std::isnan(Value)) return;
    Value = std::clamp(Value, 1e-8, 100.0);
    if (Value == FTimeBase) return;
    FTimeBase = Value;
    // With samples in the buffer the new base is only stored, and SetRecStart takes it over. An
    // empty buffer has nothing to keep, so the view follows at once.
    if (FBufferFill < 1) {
        FBufTimeBase = Value;
        ViewReset();
        FZoomFull = true;
        DispRefresh();
    }
}

void TOscillo::SetTimeStart(Double Value) {
    if (std::isnan(Value)) return;
    // The last screen of the buffer; never before the buffer's start.
    const Double Limit = std::max(0.0, BufferTime() - FXSpan);
    if (Value > Limit)
        Value = Limit;
    else if (Value < 0)
        Value = 0;
    if (Value == FXStart) return;
    FXStart = Value;
    FXEnd = Value + FXSpan;
    DispRefresh();
}

void TOscillo::SetTimeEnd(Double Value) {
    if (FZoomFull || std::isnan(Value)) return;
    if (Value > BufferTime()) Value = BufferTime();
    // Applied after the upper limit so that it wins when the buffer is shorter than the view. With
    // a span of 0.004 s, an end of 0.001 becomes 0.004 and the start 0.
    if (Value < FXSpan) Value = FXSpan;  // the start stays at or after 0
    if (Value == FXEnd) return;
    FXEnd = Value;
    FXStart = Value - FXSpan;
    DispRefresh();
}

// --- buffer -----------------------------------------------------------------------
void TOscillo::SetBufferLen(Integer Value) {
    const Integer Low = FSamplesXdiv * FAxisX.ScalaPart;
    if (Value < Low) Value = Low;
    // The cap comes last and beats the minimum: 1000 samples on 20 divisions would ask for 20000
    // but get 16000.
    if (Value > MaxBufferLen) Value = MaxBufferLen;
    if (Value != FBufferLen) {
        // The new buffers are made first: when memory cannot be had the old
        // ones stay as they are.
        std::array<std::vector<Single>, 4> Fresh;
        for (auto& B : Fresh) B.assign(std::size_t(Value), 0.0f);
        FBuf.swap(Fresh);
        FBufferLen = Value;
    }
    // Even an unchanged length empties the buffer, though the old values then stay in memory.
    FBufferFill = 0;
    DispRefresh();
}

// Writes all four channels whatever their Lock or coupling, and does not redraw.
Boolean TOscillo::ChangeBuffer(Integer Index, Single Ch1, Single Ch2, Single Ch3, Single Ch4) {
    if (Index < 0 || Index >= FBufferLen) return false;
    const Single V[4] = {Ch1, Ch2, Ch3, Ch4};
    for (int n = 0; n < 4; ++n) FBuf[n][Index] = V[n];
    if (Index > FBufferFill) FBufferFill = Index;
    return true;
}

// Any index within the length can be read, even beyond the fill. On false the arguments are
// untouched.
Boolean TOscillo::GetBuffer(Integer Index, Single& Ch1, Single& Ch2, Single& Ch3, Single& Ch4) const {
    if (Index < 0 || Index >= FBufferLen) return false;
    Ch1 = FBuf[0][Index];
    Ch2 = FBuf[1][Index];
    Ch3 = FBuf[2][Index];
    Ch4 = FBuf[3][Index];
    return true;
}

void TOscillo::SetBuffer(Single Ch1, Single Ch2, Single Ch3, Single Ch4) {
    // A full buffer drops further samples until the fill is set back.
    if (FBufferFill >= FBufferLen) return;
    const Single V[4] = {Ch1, Ch2, Ch3, Ch4};
    for (int n = 0; n < 4; ++n) {
        // A held channel keeps the value this index had from an earlier pass.
        if (FCh[n].Lock) continue;
        FBuf[n][FBufferFill] = FCh[n].Mode == GND ? 0.0f : V[n];
    }
    // Sample 0 has no predecessor to draw from, as DrawSignals reaches back one step.
    if (FBufferFill > 0 && FFirstVisible <= FBufferFill && FBufferFill <= FLastVisible &&
        FGraphMode != Oscillo::gmNone && PaintedOnce() && PlotUsable()) {
        TCanvas* C = Canvas();
        C->SetClipRect(FDispRect);
        DrawSignals(FBufferFill, 1);
        C->NoClip();
    }
    ++FBufferFill;
    if (FBufferFill < FBufferLen) return;
    if (FRecStart) {
        // Cleared before any refresh, since RefreshCompletes stops a refresh before the crosshairs
        // while recording is on.
        FRecStart = false;
        CrosshairsAfresh();
    }
    if (FGraphMode == Oscillo::gmNone) DispRefresh();
    // Fired last, so a handler finds recording off and can switch it on again.
    Fire(onBuffFull, this);
}

// After a recording: the crosshairs (forgotten by the recording's start) are
// drawn again and the readout written.
void TOscillo::CrosshairsAfresh() {
    if (!PaintedOnce()) return;
    Canvas()->NoClip();
    // The lines are XORed, so a remembered position that is no longer on the screen must not be
    // drawn over as if to erase it.
    ForgetCrosshairs();
    DrawPointer();
    DrawMarker();
    ShowPos();
    DrawSize();
}

void TOscillo::SetRecStart(Boolean Value) {
    if (!PaintedOnce() || Value == FRecStart) return;
    FRecStart = Value;
    if (Value) {
        FBufferFill = 0;
        // The buffer takes the current time base and gains before ViewReset, which computes the
        // span from them. The old samples are not cleared, which is what lets held channels
        // survive.
        FBufTimeBase = FTimeBase;
        for (int n = 0; n < 4; ++n) FBufGain[n] = FCh[n].Gain;
        ShowPos();
        FZoomFull = true;
        ViewReset();
        DispRefresh();
        Fire(onRecStart, this);
        return;
    }
    // In gmNone nothing was drawn during the recording, so the whole display is redrawn; otherwise
    // the traces stand and only the crosshairs and readouts are due. Stopping early does not fire
    // onBuffFull.
    if (FGraphMode == Oscillo::gmNone)
        DispRefresh();
    else
        CrosshairsAfresh();
}
