// TytGraph: construction, properties, layout, time grid, the sample ring,
// recording and the drawing of samples.
#include "Ytgraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "SysUtils.h"

namespace {
Integer Clip(Integer V) { return V < -100000 ? -100000 : (V > 100000 ? 100000 : V); }


Double SecondsOfDay() { return Time() * 86400.0; }

// hh:mm:ss of a number of seconds (>= 0). TimeToStr shows the time of day
// only, so whole days are taken off first: far times read as their time of
// day instead of leaving the calendar's range.
AnsiString DayTime(Double Seconds) {
    if (!std::isfinite(Seconds)) return "";
    return TimeToStr(std::fmod(std::fabs(Seconds), 86400.0) / 86400.0);
}

// A number of seconds (>= 0) rounded to hundredths: true when it reads a
// minute or more, and the whole seconds and hundredths apart.
bool ClockHundredths(Double Seconds, Double& Whole, int& Hundredths) {
    const Double C = std::round(std::fabs(Seconds) * 100.0);
    Whole = std::floor(C / 100.0);
    Hundredths = int(C - Whole * 100.0);
    return Whole >= 60.0;
}

// hh:mm:ss.ff of a number of seconds (>= 0), rounded to the hundredths shown.
AnsiString ClockText(Double Whole, int Hundredths) {
    const char Digits[3] = {char('0' + Hundredths / 10), char('0' + Hundredths % 10), 0};
    return DayTime(Whole) + DecimalSeparator + Digits;
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TytGraph::TytGraph(TComponent* AOwner) : TGraphFrame(AOwner) {
    FColumn = new TBitmap();
    SetBounds(Left(), Top(), 400, 200);
    FAxisY.UnitName = "Amp";
    FXSpan = FDispSamples * FTimeBase;
    FXStart = 0.0;
    FXEnd = FXSpan;
    YFromRanges();
    FTimePerDiv = FXSpan / FAxisX.ScalaPart;
    FZoomWindow = {FXStart + FXSpan / 10, FXEnd - FXSpan / 10, 0.0, 0.0};
    DefaultCrosshairs();
    SetBufferLen(4 * FDispSamples);
}

TytGraph::~TytGraph() {
    FLive.clear();  // nothing put off is drawn any more
    FLiveScrolls = 0;
    FRing.clear();
    delete FColumn;
    FColumn = nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TytGraph::SetDisplayTyp(ytDispType Value) {
    if (Value == FDisplayTyp) return;
    FDisplayTyp = Value;
    Invalidate();
}

void TytGraph::SetMeasShow(Boolean Value) {
    if (Value == FMeasShow) return;
    FMeasShow = Value;
    Invalidate();
}

void TytGraph::SetBufferFill(Integer Value) {
    if (Value < 0 || Value >= FBufferFill) return;
    FBufferFill = Value;
    ParamChange();
}

void TytGraph::SetBufferLen(Integer Value) {
    if (Value > MaxBufferLen) Value = MaxBufferLen;
    if (Value < 2) return;  // a ring needs two nodes
    if (Value == FBufferLen && (Designing() || Value == RingLen())) {
        DispRefresh();
        return;
    }
    if (Designing()) {
        FBufferLen = Value;
        return;
    }
    std::vector<TYtNode> Ring;
    try {
        Ring.resize(size_t(Value));
    } catch (const std::bad_alloc&) {
        return;  // the old ring and its recording stay
    }
    FRing.swap(Ring);
    FBufferLen = Value;
    FBufferFill = 0;  // the new ring holds no recording
    FHead = 0;
    FCurrent = 0;
    DispRefresh();
}

void TytGraph::SetDispSamples(Integer Value) {
    if (Value < 10) Value = 10;
    if (Value > 10000) Value = 10000;
    if (Value == FDispSamples) return;
    FDispSamples = Value;
    Invalidate();
}

void TytGraph::SetTimeBase(Double Value) {
    if (std::isnan(Value)) return;
    if (Value > 1000) Value = 1000;
    if (Value < 1e-8) Value = 1e-8;
    if (Value == FTimeBase) return;
    FTimeBase = Value;
    ParamChange();
}

void TytGraph::SetDateTime(Boolean Value) {
    if (Value == FDateTime) return;
    FDateTime = Value;
    ParamChange();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------
Boolean TytGraph::TopBandShown() const { return FDisplayTyp == Ytgraph::complete || FDisplayTyp == topScreen; }

Boolean TytGraph::BottomBandShown() const {
    return FDisplayTyp == Ytgraph::complete || FDisplayTyp == bottomScreen;
}

Integer TytGraph::BottomBandHeight(Integer B) const { return FMeasShow ? B : B / 2; }

void TytGraph::AdjustDisplay(TRect& Disp) {
    if (FDisplayTyp == fullSize) Disp.Left += 3;
    FLabelRow = TRect(Disp.Left - FTickLen - 1, Disp.Bottom + 1, FWork.Right, FWork.Bottom);
}

void TytGraph::LayoutBands() {
    TCanvas* C = Canvas();
    FBottomBand.Top += 2;
    FLabelFontSize = std::max(1, FBandHeight * (FMeasShow ? 30 : 60) / 100);
    UseLabelFont();
    FReadoutCount = 0;
    FStartBox = FEndBox = FDateBox = FPosBar = TRect();
    if (BottomBandShown()) {
        const Integer Fh = std::abs(C->Font()->Height() * 13 / 10);
        FLabelRow.Bottom = FLabelRow.Top + Fh;
        // The label row: start time at the left, then the date box and the
        // position bar, the end time at the right.
        const Integer TimeW = C->TextWidth(TimeToStr(0));
        const Integer DateW = C->TextWidth(DateToStr(0));
        const TRect& L = FLabelRow;
        FEndBox = TRect(L.Right - TimeW - 5, L.Top, L.Right, L.Bottom);
        FStartBox = TRect(L.Left, L.Top, L.Left + DateW + 5, L.Bottom);
        FDateBox = TRect(FStartBox.Right + 5, L.Top + 2, FStartBox.Right + 5 + TimeW + 5, L.Bottom - 1);
        FPosBar = TRect(FDateBox.Right + 10, L.Top + 3, FDateBox.Right + 10 + FStartBox.Width(), L.Bottom - 3);
        FLabelY = L.Top + 1;
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        Frame3D(C, FDateBox, clGray, clWhite, 1);
        Frame3D(C, FPosBar, clGray, clWhite, 1);
        const Integer W = (FWork.Width() - 2) / 4;
        for (Integer k = 0; k < 4; ++k) {
            const Integer L = FWork.Left + k * (W + 1);
            FReadout[k] = TRect(L, FLabelRow.Bottom + 1, L + W, FLabelRow.Bottom + 1 + Fh + 1);
        }
        if (FMeasShow) {
            C->Pen()->SetStyle(psSolid);
            C->Pen()->SetMode(pmCopy);
            for (TRect& R : FReadout) Frame3D(C, R, clGray, clWhite, 1);
            FReadoutCount = 4;
        }
    }
    // The column a one-pixel scroll exposes, and the two rectangles of the
    // scroll. Both keep to the display's rows: the row under it belongs to the
    // sunken frame (no sample is drawn there), and scrolling it would wipe the
    // frame's lower edge with the display colour.
    FScrollSrc = TRect(FDispRect.Left + 1, FDispRect.Top, FDispRect.Right, FDispRect.Bottom);
    FScrollDst = TRect(FDispRect.Left, FDispRect.Top, FDispRect.Right - 1, FDispRect.Bottom);
    if (FDispRect.Height() > 0) FColumn->SetSize(1, FDispRect.Height());

    FXSpan = FXEnd - FXStart;
    FTimePerPixel = FPlotWidth > 0 ? FXSpan / FPlotWidth : 0.0;
    if (!Designing()) CurrentAt(FXStart);
}

void TytGraph::CurrentAt(Double T) {
    if (FHead < 0) return;
    FCurrent = FHead;
    const Double Len = Double(RingLen());
    const Double F = Frac((T - FRecStart) / (Len * FTimeBase));
    if (!(F > 0)) return;
    const Integer N = Round(Len * F) % RingLen();
    FCurrent = (FHead + N) % RingLen();
}

// ---------------------------------------------------------------------------
// Grid and samples
// ---------------------------------------------------------------------------
void TytGraph::DrawGridX() {
    TCanvas* C = Canvas();
    if (FColumn->Width() > 0 && FColumn->Height() > 0) {
        TCanvas* B = FColumn->Canvas();
        B->Brush()->SetStyle(bsSolid);
        B->Brush()->SetColor(ColDisplay());
        B->FillRect(TRect(0, 0, FColumn->Width(), FColumn->Height()));
    }
    FXSpan = FXEnd - FXStart;
    if (FZoomMode == zmZoomed || !(FXSpan > 0)) return;
    FTimePerDiv = FXSpan / FAxisX.ScalaPart;
    // Lines at whole multiples of a division: the grid moves with the data.
    Double T = FXStart + FTimePerDiv - Frac(FXStart / FTimePerDiv) * FTimePerDiv;
    for (Integer i = 0; i <= FAxisX.ScalaPart; ++i) {
        const Integer X = Clip(ScaleX(T));
        C->MoveTo(X, FDispRect.Top);
        C->LineTo(X, FDispRect.Bottom);
        T += FTimePerDiv;
    }
}

void TytGraph::GridRowDrawn(Integer Y, TColor Color) {
    const Integer Row = Y - FDispRect.Top;
    if (Row >= 0 && Row < FColumn->Height()) FColumn->Canvas()->SetPixels(0, Row, Color);
}

void TytGraph::DrawData() {
    if (FStartRec || FStartPlay || FBufferFill <= 0 || FHead < 0) return;
    const Double Tpp = FTimePerPixel;
    if (!(Tpp > 0) || !std::isfinite(Tpp)) return;
    const TDispClipHold Hold(*this);
    // Samples start at the recording's start when the window begins before
    // it. Current is placed here, not left where the last redraw ended, so a
    // refresh of its own (a colour, a channel shown) draws the same samples.
    Double T0 = FXStart;
    if (T0 < FRecStart) {
        T0 = FRecStart;
        FCurrent = FHead;
    } else if (!Designing()) {
        CurrentAt(FXStart);
    }
    // Each walk stops at the newest sample (nodes after it hold no part of
    // the recording) and where the cursor cannot move any more (a time so far
    // from zero that one pixel is below its precision).
    if (Tpp >= FTimeBase) {
        FDrawCursor = T0 + Tpp;
        Double Acc = 0;
        while (FDrawCursor < FXEnd && FDrawCursor < FRecEnd && Stored(FCurrent)) {
            DrawSignals();
            const Double Was = FDrawCursor;
            FDrawCursor += Tpp;
            if (FDrawCursor == Was) break;
            Acc += Tpp;
            while (Acc > FTimeBase) {
                FCurrent = Next(FCurrent);
                Acc -= FTimeBase;
                if (!Stored(FCurrent)) return;
                DrawSignals();
            }
        }
    } else {
        FDrawCursor = T0;
        Double Acc = 0;
        while (FDrawCursor < FXEnd && FDrawCursor < FRecEnd && Stored(FCurrent)) {
            const Double Was = FDrawCursor;
            while (Acc < FTimeBase) {
                const Double A = Acc;
                Acc += Tpp;
                FDrawCursor += Tpp;
                if (FDrawCursor >= FXEnd) {
                    FDrawCursor = FXEnd;
                    break;
                }
                FDivPhase = 0;
                if (Acc == A) break;
            }
            if (FDrawCursor == Was) break;
            DrawSignals();
            Acc -= FTimeBase;
            FCurrent = Next(FCurrent);
        }
    }
}

Boolean TytGraph::Stored(Integer Node) const {
    if (Node < 0 || FHead < 0) return false;
    const Integer Age = (Node - FHead + RingLen()) % RingLen();
    return Age < FBufferFill;
}

Boolean TytGraph::SignalStep(TYtStep& S) const {
    if (!FPaintedOnce || !PlotUsable() || FCurrent < 0) return false;
    S.Kind = ytSignals;
    S.X = Clip(ScaleX(FDrawCursor));
    S.Xp = Clip(ScaleX(FDrawCursor - FTimeBase));
    const TYtNode& Cur = FRing[FCurrent];
    const TYtNode& Old = FRing[Prev(FCurrent)];
    for (int k = 0; k < 4; ++k) {
        S.How[k] = ytNothing;
        if (!FChan[k].Vis) continue;
        S.Col[k] = FChan[k].Col;
        const Integer Y = ScaleY(Cur.Ch[k]);
        if (!InsideRow(Y)) continue;
        S.Y[k] = Y;
        // The oldest sample has no predecessor in the recording: the node
        // before it holds an older or no recording, and no line goes there.
        if (Joined() && FCurrent != FHead) {
            const Integer Y2 = ScaleY(Old.Ch[k]);
            S.Y2[k] = Y2;
            if (!InsideRow(Y2))
                S.How[k] = ytMoveOnly;
            else if (Y2 != Y || S.X != S.Xp)
                S.How[k] = ytLine;
            else
                S.How[k] = ytJoinedDot;
        } else {
            S.How[k] = ytDot;
        }
    }
    return true;
}

void TytGraph::DrawSignalStep(const TYtStep& S, Integer Dx) {
    TCanvas* C = Canvas();
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    const Integer X = S.X + Dx, Xp = S.Xp + Dx;
    for (int k = 0; k < 4; ++k) {
        switch (S.How[k]) {
            case ytNothing: break;
            case ytMoveOnly:
                C->Pen()->SetColor(S.Col[k]);
                C->MoveTo(X, S.Y[k]);
                break;
            case ytLine:
                C->Pen()->SetColor(S.Col[k]);
                C->MoveTo(X, S.Y[k]);
                C->LineTo(Xp, S.Y2[k]);
                break;
            case ytJoinedDot:
                C->Pen()->SetColor(S.Col[k]);
                C->MoveTo(X, S.Y[k]);
                C->SetPixels(X, S.Y[k], S.Col[k]);
                break;
            case ytDot:
                C->SetPixels(X, S.Y[k], S.Col[k]);
                break;
        }
    }
}

void TytGraph::DrawSignals() {
    TYtStep S;
    if (!SignalStep(S)) return;
    TCanvas* C = Canvas();
    if (!FDispClipHeld) C->SetClipRect(FDispRect);
    DrawSignalStep(S, 0);
    if (!FDispClipHeld) C->NoClip();
}

TytGraph::TYtStepKind TytGraph::WindowStep(Boolean& Time) {
    Time = false;
    if (!(FDrawCursor > FXEnd)) {
        FDivPhase = 0;
        return ytNoStep;
    }
    if (FXEnd >= FRecEnd && !FStartRec) return ytNoStep;
    FXEnd = FDrawCursor;
    FXStart = FXEnd - FXSpan;
    if (!FPaintedOnce || !PlotUsable()) return ytNoStep;
    const Double F = FTimePerDiv > 0 ? Frac(FXEnd / FTimePerDiv) : 0.0;
    TYtStepKind Kind = ytEmptyColumn;
    if (F < FDivPhase && FZoomMode != zmZoomed) {
        Kind = ytGridColumn;
        Time = true;
    } else {
        // The time texts change once a second.
        const Double Fe = Frac(FXEnd);
        Time = !(FTimePerPixel < Fe && Fe < 1);
    }
    FDivPhase = F;
    return Kind;
}

void TytGraph::DrawColumn(const TYtStep& S, Integer X) {
    TCanvas* C = Canvas();
    if (S.Kind == ytGridColumn) {
        C->Pen()->SetColor(S.Col[0]);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        C->Pen()->SetStyle(psSolid);
        C->MoveTo(X, FDispRect.Top);
        C->LineTo(X, FDispRect.Bottom);
    } else if (FColumn->Height() > 0) {
        C->Draw(X, FDispRect.Top, FColumn);
    }
}

void TytGraph::ScrollForw() {
    Boolean Time = false;
    TYtStep S;
    S.Kind = WindowStep(Time);
    if (S.Kind == ytNoStep) return;
    S.Col[0] = ColGrid();
    TCanvas* C = Canvas();
    C->CopyRect(FScrollDst, C, FScrollSrc);
    DrawColumn(S, FDispRect.Right - 1);
    if (Time) ShowTime();
}

// ---------------------------------------------------------------------------
// Live drawing
// ---------------------------------------------------------------------------
// While samples come in, each one-pixel scroll would move the whole display.
// The steps are kept instead, each with the number of scrolls before it, and
// drawn when the surface is next used: one scroll by all of them, then the
// steps still in view, each moved left by the scrolls that followed it. The
// picture is the one the steps would have drawn one by one.
namespace {
constexpr size_t MaxLiveSteps = 8192;  // a batch is drawn at this size
}

void TytGraph::PutOff(TYtStep& S, Boolean Scroll) {
    if (FLive.size() >= MaxLiveSteps) {
        FlushPutOff();
        if (!FLive.empty()) FlushDrawing();  // no surface took the mark
    }
    if (Scroll) ++FLiveScrolls;
    S.Scrolls = FLiveScrolls;
    FLive.push_back(S);
    DrawingPutOff();
}

void TytGraph::LiveScroll() {
    Boolean Time = false;
    TYtStep S;
    S.Kind = WindowStep(Time);
    if (S.Kind == ytNoStep) return;
    S.Col[0] = ColGrid();
    PutOff(S, true);
    if (Time && UpdateTimeTexts()) FLiveTime = true;
}

void TytGraph::LiveSignals() {
    TYtStep S;
    if (SignalStep(S)) PutOff(S, false);
}

void TytGraph::FlushDrawing() {
    const Integer Scrolls = FLiveScrolls;
    FLiveScrolls = 0;
    const Boolean Time = FLiveTime;
    FLiveTime = false;
    if (FLive.empty()) return;
    TCanvas* C = Canvas();
    const TRect D = FDispRect;
    const Integer W = D.Width();
    if (Scrolls > 0 && Scrolls < W)
        C->CopyRect(TRect(D.Left, D.Top, D.Right - Scrolls, D.Bottom), C,
                    TRect(D.Left + Scrolls, D.Top, D.Right, D.Bottom));
    {
        const TDispClipHold Hold(*this);
        // A column lies right of every step before it, so the columns go
        // first: the empty ones in one piece, then the grid lines.
        const Integer Exposed = std::min(Scrolls, W);
        if (Exposed > 0 && FColumn->Height() > 0)
            C->StretchDraw(TRect(D.Right - Exposed, D.Top, D.Right, D.Top + FColumn->Height()), FColumn);
        for (const TYtStep& S : FLive)
            if (S.Kind == ytGridColumn && Scrolls - S.Scrolls < W) DrawColumn(S, D.Right - 1 - (Scrolls - S.Scrolls));
        for (const TYtStep& S : FLive) {
            const Integer Shift = Scrolls - S.Scrolls;  // scrolls after the step
            if (S.Kind != ytSignals || Shift >= W) continue;
            const Integer Right = std::max(S.X, S.Xp);
            if (Right - Shift < D.Left) continue;
            if (Right >= D.Right && Shift > 0) {
                // what the display's edge cut off stays cut off when moved in
                C->SetClipRect(TRect(D.Left, D.Top, D.Right - Shift, D.Bottom));
                DrawSignalStep(S, -Shift);
                C->SetClipRect(D);
            } else {
                DrawSignalStep(S, -Shift);
            }
        }
    }
    FLive.clear();
    if (Time) DrawTimeTexts();
}

// ---------------------------------------------------------------------------
// Ring and recording
// ---------------------------------------------------------------------------
void TytGraph::SetBuffer(Single Ch1, Single Ch2, Single Ch3, Single Ch4) {
    if (FCurrent < 0 || FHead < 0) return;  // no ring (while designing)
    // The write position follows the newest sample, wherever a repaint or
    // a replay left Current: the ring never loses a sample to a paint.
    FCurrent = (FHead + FBufferFill) % RingLen();
    TYtNode& N = FRing[FCurrent];
    N.Ch[0] = Ch1;
    N.Ch[1] = Ch2;
    N.Ch[2] = Ch3;
    N.Ch[3] = Ch4;
    if (FStepAcc > FTimePerPixel) {
        FStepAcc -= FTimePerPixel;
        FDrawCursor += FTimePerPixel;
        if (FGraphMode == gmNone) {
            if (FDrawCursor <= FXEnd) LiveSignals();
        } else {
            LiveScroll();
            LiveSignals();
        }
    } else {
        LiveSignals();
    }
    FStepAcc += FTimeBase;
    FCurrent = Next(FCurrent);
    if (FCurrent == FHead) {
        FHead = Next(FHead);  // the ring is full: the oldest sample goes
        FRecStart += FTimeBase;
    } else {
        ++FBufferFill;
    }
    FRecEnd = FRecStart + Double(FBufferFill) * FTimeBase;
}

Boolean TytGraph::GetBuffer(Integer Index, Single& Ch1, Single& Ch2, Single& Ch3, Single& Ch4) const {
    if (Index < 0 || Index >= FBufferLen || Index >= RingLen() || FHead < 0) return false;
    const TYtNode& N = FRing[(FHead + Index) % RingLen()];
    Ch1 = N.Ch[0];
    Ch2 = N.Ch[1];
    Ch3 = N.Ch[2];
    Ch4 = N.Ch[3];
    return true;
}

Boolean TytGraph::ChangeBuffer(Integer Index, Single Ch1, Single Ch2, Single Ch3, Single Ch4) {
    if (Index < 0 || Index >= FBufferLen || Index >= RingLen() || FHead < 0) return false;
    TYtNode& N = FRing[(FHead + Index) % RingLen()];
    N.Ch[0] = Ch1;
    N.Ch[1] = Ch2;
    N.Ch[2] = Ch3;
    N.Ch[3] = Ch4;
    return true;
}

void TytGraph::SetStartRec(Boolean Value) {
    if (Designing() || !FPaintedOnce || Value == FStartRec) return;
    if (Value) {
        FStartRec = true;
        FSavedMeas = MeasEnable();
        SetMeasEna(false);
        FBufferFill = 0;
        FRecEnd = 0;
        FRecStart = FDateTime ? SecondsOfDay() : 0.0;
        ParamChange();
        FRecordDate = Date();
        FDivPhase = FTimePerDiv > 0 ? Frac(FXEnd / FTimePerDiv) : 0.0;
    } else {
        FStartRec = false;
        if (FGraphMode == gmNone) {
            FXEnd = FRecEnd;
            FXStart = FXEnd - FXSpan;
            Paint();
        }
        FRecEnd -= FTimeBase;
        FSavedDispStart = FXStart;
        DrawScala();
        SetMeasEna(FSavedMeas);
        DrawSize();
    }
}

// ---------------------------------------------------------------------------
// Parameters and views
// ---------------------------------------------------------------------------
void TytGraph::YFromRanges() {
    FYTop = FAxisY.LinEnd;
    FYRange = FAxisY.LinEnd - FAxisY.LinStart;
    FYBottom = FAxisY.LinStart;
}

void TytGraph::YAxisChanged() {
    // The values' axis has nothing to do with time: the recording keeps its
    // date, its time axis and the window's start.
    FKeepTimeAxis = true;
    try {
        ParamChange();
    } catch (...) {
        FKeepTimeAxis = false;
        throw;
    }
    FKeepTimeAxis = false;
}

void TytGraph::ResetView() {
    const ytZoomMode WasZoom = FZoomMode;
    FZoomMode = zmNormal;
    FXSpan = FDispSamples * FTimeBase;
    if (FKeepTimeAxis) {
        if (WasZoom != zmNormal) FXStart = FSavedDispStart;
        FXEnd = FXStart + FXSpan;
        if (!FStartRec) FDrawCursor = FXStart;
        YFromRanges();
        FTimePerDiv = FXSpan / FAxisX.ScalaPart;
        return;
    }
    FXStart = FDateTime ? SecondsOfDay() : 0.0;
    FRecordDate = Date();
    FRecStart = FXStart;
    // The stored samples are re-timed from the new start: their end goes
    // with them (else the window and the replay would stop at the old end).
    if (!FStartRec && FBufferFill > 0) FRecEnd = FRecStart + Double(FBufferFill - 1) * FTimeBase;
    FDrawCursor = FXStart;
    FXEnd = FXStart + FXSpan;
    YFromRanges();
    FTimePerDiv = FXSpan / FAxisX.ScalaPart;
}

void TytGraph::BeforeParamPaint() {
    FTimePerPixel = FPlotWidth > 0 ? FXSpan / FPlotWidth : 0.0;
    if (!Designing() && FHead >= 0) FCurrent = FHead;
}

void TytGraph::AfterParamChange() {
    FStepAcc = 0;
    Fire(OnParmChange, this);
}

void TytGraph::SetZoomMode(ytZoomMode Value) {
    if (Value == FZoomMode) return;
    if (FBufferFill == 0) {
        FZoomMode = zmNormal;
        Fire(onZoomSet, this);
        return;
    }
    const ytZoomMode Old = FZoomMode;
    FZoomMode = Value;
    if (!FPaintedOnce) return;
    switch (Value) {
        case zmNormal:
            FXSpan = FDispSamples * FTimeBase;
            FXStart = FSavedDispStart;
            FXEnd = FXStart + FXSpan;
            YFromRanges();
            break;
        case zmFull:
            if (Old == zmNormal) FSavedDispStart = FXStart;
            FXStart = FRecStart;
            FXEnd = FRecEnd;
            FXSpan = FRecEnd - FRecStart;
            if (FXStart < FTimeBase) FXStart = 0;
            YFromRanges();
            break;
        case zmZoomed:
            if (Old == zmNormal) FSavedDispStart = FXStart;
            FXStart = FZoomWindow.XStart;
            FXEnd = FZoomWindow.XEnd;
            FYTop = FZoomWindow.YTop;
            FYBottom = FZoomWindow.YBottom;
            FYRange = FYTop - FYBottom;
            break;
    }
    Paint();
}

Boolean TytGraph::ZoomAccepted(const TZoomWindow& W) const {
    if (W.XEnd - W.XStart < 10 * FTimeBase) return false;
    if (!FAxisY.NonLinear && std::fabs(W.YTop - W.YBottom) < std::fabs(FYRange) / 100) return false;
    return true;
}

void TytGraph::ShowZoomed() {
    // The view becomes the zoom window; the normal view's start is kept.
    if (FZoomMode == zmNormal) FSavedDispStart = FXStart;
    FZoomMode = zmZoomed;
    FXStart = FZoomWindow.XStart;
    FXEnd = FZoomWindow.XEnd;
    FYTop = FZoomWindow.YTop;
    FYBottom = FZoomWindow.YBottom;
    FYRange = FYTop - FYBottom;
    Paint();
}

void TytGraph::ShowFullView() {
    FSavedZoom = FZoomMode;
    SetZoomMode(zmFull);
}

void TytGraph::RestoreView() { SetZoomMode(FSavedZoom); }

// ---------------------------------------------------------------------------
// Readouts
// ---------------------------------------------------------------------------
Boolean TytGraph::ReadoutsShown() const { return FMeasShow && BottomBandShown() && FReadoutCount > 0; }

AnsiString TytGraph::ReadoutX(Double Value, Boolean Relative) {
    // From a minute on (as rounded to the hundredths shown) the read-out is
    // a time of day with its hundredths.
    Double Whole = 0;
    int Hundredths = 0;
    const bool Clock = std::isfinite(Value) && ClockHundredths(Value, Whole, Hundredths);
    AnsiString S;
    if (Relative) {
        if (!Clock)
            S = FormatEinh(Value, "sec", true, false);
        else
            S = AnsiString(Value < 0 ? "-" : "") + ClockText(Whole, Hundredths);
        return S + " rel";
    }
    if (!Clock || Value < 0)
        S = FormatEinh(Value, "sec", true, false);
    else
        S = ClockText(Whole, Hundredths);
    return S + " abs";
}

AnsiString TytGraph::TimeLabel(Double Seconds) {
    // Rounded to the digits shown: thousandths below a minute, else seconds.
    if (std::round(Seconds * 1000.0) < 60000.0) return FloatToStrF(Seconds, ffFixed, 3, 3);
    return DayTime(std::round(Seconds));
}
