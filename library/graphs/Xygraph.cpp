// TxyGraph: the four-channel x/y recorder: buffers, appending and drawing
// points, layout, scales, grid, view and zoom, readouts.
#include "Xygraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "SysUtils.h"

namespace {
Integer ClampInt(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }
// Keeps a pixel coordinate inside a range the line drawing handles.
Integer DrawCoord(Integer V) { return ClampInt(V, -100000, 100000); }
// The bounds may come in either order and both count as inside, so a Y view whose top value lies
// below its bottom value still tests correctly.
Boolean Between(Double V, Double A, Double B) { return V >= std::min(A, B) && V <= std::max(A, B); }
}  // namespace

// Builds the label in three steps: magnitudes below 0.01 become plain zero, CheckDecimal picks the
// number of decimals, and surplus trailing zeros are cut off the result.
AnsiString XyScaleLabel(Double Value, Integer Precision, Boolean HalfDecimal) {
    if (std::fabs(Value) < 0.01) Value = 0.0;
    Integer D = CheckDecimal(Value);
    if (HalfDecimal) {
        const Double A = std::fabs(Value);
        const Double F = A - std::floor(A);
        // With HalfDecimal a two-digit value close to a half gets one decimal: 12.5 has F = 0.5
        // and so D = 1. The bounds are exclusive, so 10 and 100 keep what CheckDecimal chose.
        if (A > 10 && A < 100 && F > 0.4 && F < 0.6) D = 1;
    }
    AnsiString S = FloatToStrF(Value, ffFixed, Precision, D);
    // Zeros are only stripped after a decimal point, and one digit stays behind it: "2.50" becomes
    // "2.5" and "2.00" becomes "2.0". With D at 1 or less the text is left alone, so the zeros of
    // "100" survive.
    if (D > 1)
        while (S.size() >= 2 && S.back() == '0' && S[S.size() - 2] != '.') S.pop_back();
    return S;
}

// ---------------------------------------------------------------------------
// Point buffers
// ---------------------------------------------------------------------------
void TxyBuffer::Clear() {
    // Swapping with an empty vector gives the memory back, which clear() need not do. Fill is not
    // touched, so callers that drop the points must also set it to 0.
    std::vector<xyCoo>().swap(Points);
    Held = false;
}

// Allocates Len points, all (0, 0), and empties the channel. After a negative length or a failed
// allocation Held stays false, which makes SetChBuff, Get and Change return false instead of
// throwing.
void TxyBuffer::New(Integer Len) {
    Fill = 0;
    Clear();
    if (Len < 0) return;
    try {
        Points.assign(size_t(Len), xyCoo{});
        Held = true;
    } catch (const std::bad_alloc&) {
        Clear();
    }
}

// Unlike Clear, this keeps the allocation and Held, so appending can go on at once from index 0.
void TxyBuffer::Zero() {
    Fill = 0;
    std::fill(Points.begin(), Points.end(), xyCoo{});
}

Boolean TxyBuffer::Get(Integer Index, Single& X, Single& Y) const {
    // The limit is the allocated size and not Fill: a slot that was never appended can be read and
    // gives its stored (0, 0). X and Y keep their old values when the result is false.
    if (!Held || Index < 0 || Index >= Integer(Points.size())) return false;
    X = Points[size_t(Index)].x;
    Y = Points[size_t(Index)].y;
    return true;
}

Boolean TxyBuffer::Change(Integer Index, Single X, Single Y) {
    if (!Held || Index < 0 || Index >= Integer(Points.size())) return false;
    Points[size_t(Index)] = {X, Y};
    // Writing past the end of the recorded points extends them: with Fill at 3, changing index 9
    // makes Fill 10, and slots 3 to 8 count as points with whatever they hold, (0, 0) after New or
    // Zero.
    if (Index >= Fill) Fill = Index + 1;
    return true;
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TxyFrame::TxyFrame(TComponent* AOwner) : TGraphFrame(AOwner) {}

TxyGraph::TxyGraph(TComponent* AOwner) : TxyFrame(AOwner) {
    SetBounds(Left(), Top(), 270, 280);
    SetCaption("x/y Graph");
    FAxisX.UnitName = "Volt";
    FAxisY.UnitName = "Amp";
    // ResetView has to run before the zoom window is filled, because the window is copied from the
    // view limits that ResetView computes.
    ResetView();
    FZoomWindow = {FViewXStart, FViewXEnd, FYTop, FYBottom};
    DefaultCrosshairs();
    SetBufferLen(1000);
}

TxyGraph::~TxyGraph() {
    for (TxyBuffer& B : FBuf) B.Clear();
}

// Channels are numbered from 1 while the array starts at 0. A number out of range gives nullptr,
// which callers have to test before use.
TxyBuffer* TxyGraph::Buf(int Chan) { return Chan >= 1 && Chan <= MaxChannels ? &FBuf[size_t(Chan - 1)] : nullptr; }

const TxyBuffer* TxyGraph::Buf(int Chan) const {
    return Chan >= 1 && Chan <= MaxChannels ? &FBuf[size_t(Chan - 1)] : nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TxyGraph::SetScalaDigsY(Integer Value) {
    // Clamping comes before the comparison, so asking for 12 when 9 is already set counts as no
    // change and triggers no ParamChange.
    Value = ClampInt(Value, 0, 9);
    if (Value == FScalaDigsY) return;
    FScalaDigsY = Value;
    ParamChange();
}

void TxyGraph::SetPositionShow(Boolean Value) {
    if (Value == FPositionShow) return;
    FPositionShow = Value;
    ShowPos();
}

void TxyFrame::SetJoined(Boolean Value) {
    if (Value == Joined()) return;
    TGraphFrame::SetJoined(Value);
    DispRefresh();
}

void TxyFrame::SetMarkerPosX(Double Value) {
    if (std::isnan(Value)) return;
    // The limits tested are those of the whole axis, not of the zoomed view, so a marker may lie
    // outside the visible part; MarkerLines then leaves its line out.
    if (FAxisX.NonLinear) {
        // An outlying value goes to the arithmetic middle of the limits, not the middle decade:
        // limits 1 and 1000 give 500.5. The negated test keeps both limits themselves valid.
        if (!(Value >= FAxisX.LogStart && Value <= FAxisX.LogEnd)) Value = (FAxisX.LogStart + FAxisX.LogEnd) / 2;
    } else if (!(Value >= FAxisX.LinStart && Value <= FAxisX.LinEnd)) {
        // On a linear axis the replacement is the centre of the current view, so the marker lands
        // where it can be seen even while zoomed.
        Value = FXStart + FXSpan / 2;
    }
    if (Value == FMarkerPosX) return;
    FMarkerPosX = Value;
    DrawMarker();
}

Boolean TxyGraph::ChanEna(int Chan) const { return Chan >= 1 && Chan <= MaxChannels && FEna[size_t(Chan - 1)]; }

void TxyGraph::SetChanEna(int Chan, Boolean Value) {
    TxyBuffer* B = Buf(Chan);
    if (!B || FEna[size_t(Chan - 1)] == Value) return;
    FEna[size_t(Chan - 1)] = Value;
    // Either way the recorded points are lost. Enabling starts with an empty buffer and needs no
    // redraw; disabling refreshes the display so that the old curve disappears.
    B->Clear();
    if (Value) {
        B->New(FBufferLen);
    } else {
        B->Fill = 0;
        DispRefresh();
    }
}

Integer TxyGraph::ChanFill(int Chan) const {
    const TxyBuffer* B = Buf(Chan);
    return B ? B->Fill : 0;
}

// The Boolean is ignored: the call itself empties the channel. Nothing is redrawn here, in
// contrast to ResetChan.
void TxyGraph::SetChanRes(int Chan, Boolean) {
    TxyBuffer* B = Buf(Chan);
    if (!B) return;
    B->Fill = 0;
    if (ChanEna(Chan)) B->Zero();
}

void TxyGraph::SetChanVisible(int Chan, Boolean Value) {
    if (Chan < 1 || Chan > MaxChannels || FChan[size_t(Chan - 1)].Vis == Value) return;
    FChan[size_t(Chan - 1)].Vis = Value;
    if (ChanEna(Chan)) DispRefresh();
}

void TxyGraph::SetBufferLen(Integer Value) {
    if (Value > MaxBufferLen) Value = MaxBufferLen;
    // A new length throws away the points of all channels, and only enabled ones get memory again.
    // Setting the present length keeps the data and merely refreshes the display.
    if (Value != FBufferLen) {
        for (TxyBuffer& B : FBuf) {
            B.Clear();
            B.Fill = 0;
        }
        FBufferLen = Value;
        for (int c = 1; c <= MaxChannels; ++c)
            if (ChanEna(c)) FBuf[size_t(c - 1)].New(FBufferLen);
    }
    DispRefresh();
}

// ---------------------------------------------------------------------------
// Points
// ---------------------------------------------------------------------------
Boolean TxyGraph::SetChBuff(int Chan, Single X, Single Y) {
    TxyBuffer* B = Buf(Chan);
    if (!B || !ChanEna(Chan) || !B->Held) return false;
    // A full buffer refuses the point; it neither wraps round nor grows. The second test guards
    // against an allocation shorter than FBufferLen.
    if (B->Fill >= FBufferLen || B->Fill >= Integer(B->Points.size())) return false;
    B->Points[size_t(B->Fill)] = {X, Y};
    // The point is already stored but not yet counted, so the old Fill is its index. The very
    // first point draws nothing because DrawSignal needs a predecessor.
    if (B->Fill > 0) DrawSignal(Chan, B->Fill);
    ++B->Fill;
    return true;
}

Boolean TxyGraph::GetChBuff(int Chan, Integer Index, Single& X, Single& Y) const {
    const TxyBuffer* B = Buf(Chan);
    // Only the upper limit is tested here; a negative index is turned down by Get.
    if (!B || Index >= FBufferLen) return false;
    return B->Get(Index, X, Y);
}

Boolean TxyGraph::ChangeChBuff(int Chan, Integer Index, Single X, Single Y) {
    TxyBuffer* B = Buf(Chan);
    if (!B || Index >= FBufferLen) return false;
    return B->Change(Index, X, Y);
}

void TxyGraph::ResetChan(int Chan) {
    if (!ChanEna(Chan)) return;
    FBuf[size_t(Chan - 1)].Zero();
    DispRefresh();
}

// The channel stays enabled but has no memory, so SetChBuff returns false until a buffer is
// allocated again, for instance by NewChBuff.
void TxyGraph::ClearChBuff(int Chan) {
    if (TxyBuffer* B = Buf(Chan)) {
        B->Clear();
        B->Fill = 0;
    }
}

void TxyGraph::NewChBuff(int Chan) {
    // This allocates for a disabled channel too, yet SetChBuff still refuses points until the
    // channel is enabled.
    if (TxyBuffer* B = Buf(Chan)) B->New(FBufferLen);
}

void TxyGraph::ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const {
    PX = ScaleX(X);
    PY = ScaleY(Y);
}

// Filters out points far outside a logarithmic axis; a linear axis lets everything through. With
// YTop 5 and YBottom -5, a logarithmic Y axis accepts -50 to 50, provided LogEnd * 10000 is not
// lower still. The view limits passed in are the linear ones, even for a logarithmic axis.
Boolean TxyFrame::CoosFit(const xyCoo& P, const TGraphAxis& X, const TGraphAxis& Y, Double XStart, Double XEnd,
                          Double YTop, Double YBottom) {
    if (Y.NonLinear) {
        if (P.y > Y.LogEnd * 10000 || P.y > 10 * YTop || P.y < 10 * YBottom) return false;
    }
    if (X.NonLinear) {
        if (P.x > X.LogEnd * 10000 || P.x < 10 * XStart || P.x > 10 * XEnd) return false;
    }
    return true;
}

Boolean TxyGraph::CheckCoos(const xyCoo& P) const {
    return CoosFit(P, FAxisX, FAxisY, FViewXStart, FViewXEnd, FYTop, FYBottom);
}

// Draws the step from point Index - 1 to point Index. It serves both the appending of single
// points and the full redraw in DrawData, and so checks against the allocated size rather than
// Fill, which SetChBuff raises only afterwards.
void TxyGraph::DrawSignal(int Chan, Integer Index) {
    const TxyBuffer* B = Buf(Chan);
    if (!B || !ChanEna(Chan) || !FChan[size_t(Chan - 1)].Vis || !B->Held) return;
    // Before the first paint the point is only kept in the buffer; DrawData brings it up later.
    if (!FPaintedOnce || !PlotUsable()) return;
    // A point with a predecessor inside the buffer.
    if (Index < 1 || Index >= Integer(B->Points.size())) return;
    const xyCoo& P = B->Points[size_t(Index)];
    if (!CheckCoos(P)) return;
    Integer Px = 0, Py = 0;
    ScalePnt(P.x, P.y, Px, Py);
    // Only the new point is tested. A step that ends far outside is dropped, while one coming back
    // from far outside is drawn, its start limited by DrawCoord in PlotPoint.
    if (Px < -32000 || Px > 32000 || Py < -32000 || Py > 32000) return;
    Integer Qx = 0, Qy = 0;
    // Without joining, the predecessor stays at (0, 0), which PlotPoint does not read in that
    // mode.
    if (Joined()) {
        const xyCoo& Q = B->Points[size_t(Index - 1)];
        ScalePnt(Q.x, Q.y, Qx, Qy);
    }
    PlotPoint(Px, Py, Qx, Qy, FChan[size_t(Chan - 1)].Col);
}

void TxyFrame::PlotPoint(Integer Px, Integer Py, Integer Qx, Integer Qy, TColor Col) {
    TCanvas* C = Canvas();
    // If FDispClipHeld is set, the clip region is neither set nor removed here, so a full redraw
    // can hold one clip over thousands of points.
    if (!FDispClipHeld) C->SetClipRect(FDispRect);
    if (Joined()) {
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(Col);
        C->MoveTo(DrawCoord(Qx), DrawCoord(Qy));
        C->LineTo(Px, Py);
    } else if (Px >= FDispRect.Left && Px < FDispRect.Right && Py >= FDispRect.Top && Py < FDispRect.Bottom) {
        C->SetPixels(Px, Py, Col);
    }
    if (!FDispClipHeld) C->NoClip();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------
void TxyFrame::AdjustDisplay(TRect& Disp) {
    // The display starts 2 pixels nearer the label column and ends 3 pixels
    // inside the work rectangle.
    Disp.Left = FWork.Left + FCaptHeight + 2;
    Disp.Right = FWork.Right - 3;
    // The bands are cut from the new left edge, so Disp.Left must be set first. Disp.Bottom is
    // used as the caller passed it.
    FLabelCol = TRect(FWork.Left, FWork.Top, Disp.Left, FWork.Bottom);
    FTopBand = TRect(Disp.Left, FWork.Top, FWork.Right - 3, FWork.Top + 23);
    FBottomBand = TRect(Disp.Left, Disp.Bottom, FWork.Right, FWork.Bottom);
}

void TxyFrame::LayoutBands() {
    TCanvas* C = Canvas();
    FBottomBand.Top += 2;
    // The size is 26 percent of the band height less 2, rounded down: a height of 40 gives 38 * 26
    // / 100 = 9. Very low bands still get size 1.
    FLabelFontSize = std::max(1, (FBandHeight - 2) * 26 / 100);
    UseLabelFont();
    // The row height is measured from the current font, so UseLabelFont must come before it. The
    // absolute value is needed because a font height may be negative.
    FRowTop = FWork.Bottom - std::abs(C->Font()->Height() * 13 / 10);
    // Four boxes of a fifth each leave room at the right for the X unit. A work width of 250 gives
    // W = 50, boxes at offsets 0, 51, 102 and 153, and free space from 203 on.
    const Integer W = FWork.Width() / 5;
    for (Integer k = 0; k < 4; ++k) {
        const Integer L = FWork.Left + k * (W + 1);
        FBoxes[size_t(k)] = TRect(L, FRowTop - 2, L + W, FWork.Bottom - 1);
        // Text goes inside the box's frame.
        TRect In = FBoxes[size_t(k)];
        In.Left += 1;
        In.Top += 1;
        In.Right -= 1;
        In.Bottom -= 1;
        FReadout[size_t(k)] = In;
    }
    FReadoutCount = 4;
}

void TxyFrame::DrawUnitX(const AnsiString& Unit, Integer) {
    TCanvas* C = Canvas();
    // The unit goes right-aligned into the readout row, so the tick position passed as second
    // argument is not used.
    C->TextOut(FDispRect.Right - C->TextWidth(Unit), FRowTop, Unit);
    C->Font()->SetStyle({});
    // The readout boxes' frames.
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    // R is a copy on purpose: Frame3D shrinks the rectangle it is given, and FBoxes must keep its
    // size for the next paint.
    for (TRect R : FBoxes) Frame3D(C, R, clGray, clWhite, 1);
}

// ---------------------------------------------------------------------------
// Scales
// ---------------------------------------------------------------------------
AnsiString TxyFrame::ScaleLabelY(Double Value) const {
    // Zero digits stand for automatic labels: precision 3 with the half-decimal rule. A positive
    // setting is used as the precision, without that rule.
    return FScalaDigsY > 0 ? XyScaleLabel(Value, FScalaDigsY, false) : XyScaleLabel(Value, 3, true);
}

TPoint TxyFrame::UnitPosY() const { return TPoint(10, FDispRect.Top - 3 * FTickLen); }

void TxyFrame::DrawScalaX() {
    TCanvas* C = Canvas();
    FScaleTextsX.clear();
    C->Font()->SetStyle({});
    C->Font()->SetColor(clBlack);
    C->Pen()->SetColor(clBlack);
    const Integer Bottom = FDispRect.Bottom;
    const Integer TickEnd = Bottom + FTickLen;
    AnsiString Unit;
    if (!FAxisX.NonLinear) {
        Double Factor = 1.0;
        Unit = FormatBasis(FXStart, FXEnd, Factor, FAxisX.UnitName.str());
        if (!FAxisX.UnitAuto) Unit = FAxisX.UnitName.str();
        const Integer N = FAxisX.ScalaPart;
        for (Integer k = 0; k <= N; ++k) {
            // Multiplying before dividing keeps rounding errors from adding up: width 200 in 3
            // parts gives 0, 66, 133 and 200. DrawGridX uses the same expression, so grid lines
            // meet the ticks.
            const Integer X = FPlotLeft + FPlotWidth * k / N;
            C->MoveTo(X, TickEnd);
            C->LineTo(X, Bottom);
            const AnsiString T = XyScaleLabel((FXStart + k * FXSpan / N) * Factor, 3, FHalfDecimalX);
            FScaleTextsX.push_back(T);
            const Integer Tw = C->TextWidth(T);
            // The last label is not centred on its tick but ends 4 pixels past the display's right
            // edge, which limits how far it sticks out.
            const Integer Lx = k == N ? FDispRect.Right + 4 - Tw : X - Tw / 2;
            C->TextOut(Lx, TickEnd, T);
        }
    } else {
        Unit = FAxisX.UnitName.str();
        const Double Den = FAxisX.LogHigh - FAxisX.LogLow;
        // The count of whole decades; the loop draws one tick more, so logs 0 to 3 give four. An
        // empty or reversed range gives 0 and thus a single tick at the left edge.
        const Integer Decades = Den > 0 ? std::max(0, Round(Den)) : 0;
        const Integer W = C->TextWidth("103");
        Double V = FAxisX.LogStart;
        for (Integer i = 0; i <= Decades; ++i) {
            const Integer X =
                Den > 0 ? DrawCoord(FPlotLeft + Round(std::fabs(Log10(V) - FAxisX.LogLow) * FPlotWidth / Den))
                        : FPlotLeft;
            C->MoveTo(X, TickEnd);
            C->LineTo(X, Bottom);
            const Integer Lx = i == Decades ? X - W : X - (W / 2 + 1);
            LogValText(V, Lx, TickEnd, C);
            // FormatFloat yields text such as "1e3" for 1000, and dropping two characters leaves
            // the exponent, so the stored text is "10^3".
            FScaleTextsX.push_back("10^" + FormatFloat("0e-", V).substr(2));
            V *= 10;
        }
    }
    FScaleUnitX = Unit;
    C->Font()->SetStyle({fsBold});
    C->Font()->SetColor(FAxisX.UnitCol);
    DrawUnitX(Unit, TickEnd);
    C->Font()->SetStyle({});
    C->Font()->SetColor(clBlack);
}

// ---------------------------------------------------------------------------
// Grid and data
// ---------------------------------------------------------------------------
void TxyFrame::LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const {
    const Integer N = A.ScalaPart;
    // Splits the decade from V to 10V: a ScalaPart of 9 gives 2V, 3V and so on to 10V, a ScalaPart
    // of 4 gives 4V, 6V, 8V and 10V. The last value is the start of the next decade, which also
    // closes the final decade in DrawGridX. At 1 or less there are no lines between.
    if (N > 1)
        for (Integer k = 2; k <= N + 1; ++k) Values.push_back(V * 10 * k / (N + 1));
}

void TxyFrame::DrawGridX() {
    TCanvas* C = Canvas();
    auto Line = [&](Integer X) {
        C->MoveTo(DrawCoord(X), FDispRect.Top);
        C->LineTo(DrawCoord(X), FDispRect.Bottom);
    };
    if (!FAxisX.NonLinear) {
        const Integer N = FAxisX.ScalaPart;
        for (Integer k = 1; k < N; ++k) Line(FPlotLeft + FPlotWidth * k / N);
        const Integer X0 = ScaleX(0.0);
        // The zero line is drawn only strictly inside the display, not on its border. The pen is
        // then put back to the grid's style and colour for whatever is drawn next.
        if (FDispRect.Left < X0 && X0 < FDispRect.Right) {
            ZeroLinePen(C->Pen());
            Line(X0);
            C->Pen()->SetStyle(psSolid);
            C->Pen()->SetColor(ColGrid());
        }
        return;
    }
    const Double Den = FAxisX.LogHigh - FAxisX.LogLow;
    const Integer Decades = Den > 0 ? std::max(0, Round(Den)) : 0;
    std::vector<Double> Sub;
    Double V = FAxisX.LogStart;
    for (Integer i = 1; i <= Decades; ++i) {
        Line(ScaleX(V));
        Sub.clear();
        LogSubGrid(FAxisX, V, Sub);
        for (Double S : Sub) Line(ScaleX(S));
        V *= 10;
    }
}

void TxyGraph::DrawData() {
    // Must live until the loops end: it holds the display's clip for all the points drawn below.
    const TDispClipHold Hold(*this);
    for (int c = 1; c <= MaxChannels; ++c) {
        const TxyBuffer& B = FBuf[size_t(c - 1)];
        if (!ChanEna(c) || !FChan[size_t(c - 1)].Vis || B.Fill <= 0) continue;
        // Starts at 1 because point 0 only serves as predecessor; a channel holding a single point
        // shows nothing.
        for (Integer i = 1; i < B.Fill; ++i) DrawSignal(c, i);
    }
}

// ---------------------------------------------------------------------------
// View and zoom
// ---------------------------------------------------------------------------
void TxyFrame::ApplyView() {
    // Two sets of X limits come out of this: FViewXStart and FViewXEnd are always linear, while
    // FXStart and FXEnd are what the drawing maps with and switch to the log limits on a
    // logarithmic axis.
    if (FZoomFull) {
        FViewXStart = FAxisX.LinStart;
        FViewXEnd = FAxisX.LinEnd;
        FYTop = FAxisY.LinEnd;
        FYBottom = FAxisY.LinStart;
    } else {
        FViewXStart = FZoomWindow.XStart;
        FViewXEnd = FZoomWindow.XEnd;
        FYTop = FZoomWindow.YTop;
        FYBottom = FZoomWindow.YBottom;
    }
    FYRange = FYTop - FYBottom;
    // A logarithmic axis never zooms: the crosshairs and the mapping keep its log limits.
    if (FAxisX.NonLinear) {
        FXStart = FAxisX.LogStart;
        FXEnd = FAxisX.LogEnd;
    } else {
        FXStart = FViewXStart;
        FXEnd = FViewXEnd;
    }
    FXSpan = FXEnd - FXStart;
}

void TxyFrame::ResetView() {
    TakeAxes();
    // Set directly, since SetZoomFull would return early when the view is already full and could
    // paint.
    FZoomFull = true;
    ApplyView();
}

void TxyFrame::AfterParamChange() {
    // The zoom window holds the linear limits, also of a logarithmic axis.
    FZoomWindow.XStart = FViewXStart;
    FZoomWindow.XEnd = FViewXEnd;
}

void TxyFrame::SetZoomFull(Boolean Value) {
    if (Value == FZoomFull) return;
    // Before the first paint only the state and limits are updated.
    if (!FPaintedOnce) {
        FZoomFull = Value;
        ApplyView();
        return;
    }
    // With two logarithmic axes a zoom is refused: the view stays full, and onZoomSet fires
    // without a repaint.
    if (FAxisX.NonLinear && FAxisY.NonLinear) {
        FZoomFull = true;
        Fire(onZoomSet, this);
        return;
    }
    FZoomFull = Value;
    ApplyView();
    Paint();
}

void TxyFrame::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The sets must match exactly, so Shift with the left button or the middle button alone
    // counts, but not with Ctrl added.
    const Boolean ZoomPress = Shift == TShiftState{ssShift, ssLeft} || Shift == TShiftState{ssMiddle};
    // No rubber band on two logarithmic axes: the press does nothing.
    if (ZoomEnable() && ZoomPress && FAxisX.NonLinear && FAxisY.NonLinear) return;
    TGraphFrame::MouseDown(Button, Shift, X, Y);
}

Boolean TxyFrame::ZoomAccepted(const TZoomWindow& W) const {
    // Flatter than a hundredth of the Y axis's span: taken for a slip.
    return !(std::fabs(W.YTop - W.YBottom) < std::fabs(FAxisY.LinEnd - FAxisY.LinStart) / 100);
}

void TxyFrame::ShowZoomed() {
    // X of the band's edges by the linear formula of the linear view (the
    // frame's X range is the log limits on a logarithmic axis).
    const Double Span = FViewXEnd - FViewXStart;
    if (FPlotWidth != 0) {
        // With a view of 0 to 10, a plot 200 pixels wide starting at 50 and X1 at 90, the new
        // start is 40 * 10 / 200 = 2. Both edges must be computed before ApplyView replaces the
        // view they refer to.
        FZoomWindow.XStart = FViewXStart + Double(FRubberBand.X1 - FPlotLeft) * Span / FPlotWidth;
        FZoomWindow.XEnd = FViewXStart + Double(FRubberBand.X2 - FPlotLeft) * Span / FPlotWidth;
    }
    // Set directly because SetZoomFull(false) would do nothing when a zoomed view is zoomed
    // further.
    FZoomFull = false;
    ApplyView();
    Paint();
}

void TxyFrame::ShowFullView() {
    // Only one state is remembered. A second call before RestoreView saves the full view and so
    // loses the earlier zoomed state.
    FSavedZoomFull = FZoomFull;
    SetZoomFull(true);
}

void TxyFrame::RestoreView() { SetZoomFull(FSavedZoomFull); }

// ---------------------------------------------------------------------------
// Crosshairs and readouts
// ---------------------------------------------------------------------------
void TxyFrame::FitPointer() {
    // A pointer outside the view moves to its centre, and the negated test catches NaN as well.
    // Logarithmic axes leave the pointer as it is.
    if (!FAxisX.NonLinear && !(FPointerPosX >= FXStart && FPointerPosX <= FXEnd)) FPointerPosX = FXStart + FXSpan / 2;
    if (!FAxisY.NonLinear && !Between(FPointerPosY, FYBottom, FYTop)) FPointerPosY = FYBottom + FYRange / 2;
}

void TxyFrame::MarkerLines(Integer, Integer, Boolean& V, Boolean& H) const {
    // The decision is made in axis units, so the pixel arguments are unused. A logarithmic axis
    // always shows its marker line.
    V = FAxisX.NonLinear || (FMarkerPosX >= FXStart && FMarkerPosX <= FXEnd);
    H = FAxisY.NonLinear || Between(FMarkerPosY, FYBottom, FYTop);
}

void TxyFrame::DrawReadouts() {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    C->Font()->SetSize(8);
    C->Font()->SetStyle({});
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    // TextRect fills each box with this brush, which wipes the previous text before the new one is
    // written.
    C->Brush()->SetColor(clSilver);
    auto Write = [&](Integer Box, const AnsiString& Text) {
        const TRect& R = FReadout[size_t(Box - 1)];
        C->TextRect(R, R.Left + 1, R.Top - 1, Text);
    };
    auto Value = [](Double V, const std::string& Unit, const char* Tail) {
        // The cut to string20 happens before the tail is added, so a long value can never push out
        // " abs" or " rel".
        const string20 Cut = FormatEinh(V, Unit, true, false);  // 20 characters
        return Cut.str() + Tail;
    };
    if (ReadoutsShowPosition()) {
        C->Font()->SetColor(FAxisX.UnitCol);
        Write(1, Value(FPointerPosX, FAxisX.UnitName.str(), " abs"));
        // The relative value is pointer minus marker: pointer 3 and marker 1 read 2, and a pointer
        // left of the marker reads negative.
        Write(3, Value(FPointerPosX - FMarkerPosX, FAxisX.UnitName.str(), " rel"));
        C->Font()->SetColor(FAxisY.UnitCol);
        Write(2, Value(FPointerPosY, FAxisY.UnitName.str(), " abs"));
        Write(4, Value(FPointerPosY - FMarkerPosY, FAxisY.UnitName.str(), " rel"));
    } else {
        for (Integer k = 0; k < 4; ++k) {
            C->Font()->SetColor(FChan[size_t(k)].Col);
            Write(k + 1, FChan[size_t(k)].Name);
        }
    }
}

Boolean TxyGraph::ReadoutsShowPosition() const { return MeasEnable() && FPositionShow; }
