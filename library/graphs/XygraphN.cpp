// TxyChan and TxyGraphN: the channels of the multi-channel x/y recorder and
// the recorder itself: channel buttons, common or separate grids, readout
// images inside the display.
#include "Xygraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "SysUtils.h"

namespace {
constexpr Integer MaxInt = std::numeric_limits<Integer>::max();
constexpr Integer MinInt = std::numeric_limits<Integer>::min();

Integer ClampInt(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

// Base + Round(Offset), saturating beyond the integer range; no number lies off every display.
Integer SatPix(Double Offset, Integer Base) {
    // NaN must leave first: it passes through clamp, fails both range tests below and would reach
    // the integer conversion, which is undefined for it.
    if (std::isnan(Offset)) return MinInt;
    // The clamp bounds the offset before the sum, and the two tests below catch what the integer
    // cannot hold: offset 1e12 on base 40 gives 4000000040 and so MaxInt. In the default rounding
    // mode halves go to the even number, 2.5 to 2 and 3.5 to 4.
    const Double V = Double(Base) + std::nearbyint(std::clamp(Offset, -4e9, 4e9));
    if (V >= 2147483647.0) return MaxInt;
    if (V <= -2147483648.0) return MinInt;
    return Integer(V);
}

// The right and bottom edges do not belong to the rectangle, so a point on a shared edge hits one
// neighbour only.
Boolean Inside(const TRect& R, Integer X, Integer Y) {
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}
}  // namespace

// ---------------------------------------------------------------------------
// TxyChan
// ---------------------------------------------------------------------------
TxyChan::TxyChan(TxyGraphN* Owner, Integer Number) : FOwner(Owner), FNumber(Number) {
    FChanName = "Chan " + IntToStr(Number);
    FAxisX.UnitName = "Volt";
    FAxisY.UnitName = "Amp";
    // Fills the cached logarithms from the default limits without telling the owner, which is
    // still being built.
    UpdateParam();
}

// False without an owner or before its first paint. Until then the setters store their values
// without a repaint and without moving the opposite limit.
Boolean TxyChan::OwnerPainted() const { return FOwner && FOwner->PaintedOnce(); }

// Caches the logarithms that ScalePnt works with. They are stale after a change of LogStart or
// LogEnd until this runs or the setter renews them itself.
void TxyChan::UpdateParam() {
    FAxisX.LogLow = Log10(FAxisX.LogStart);
    FAxisX.LogHigh = Log10(FAxisX.LogEnd);
    FAxisY.LogLow = Log10(FAxisY.LogStart);
    FAxisY.LogHigh = Log10(FAxisY.LogEnd);
}

// Before the first paint even the logarithms are left alone; TxyGraphN::Paint catches up on them.
// Always tells the owner also when another channel is the shown one.
void TxyChan::ParamChange(Boolean Always) {
    if (!OwnerPainted()) return;
    UpdateParam();
    if (Always || FOwner->ChanShow() == FNumber) FOwner->ParamChange();
}

void TxyChan::Changed() { ParamChange(false); }

void TxyChan::DispRefresh() {
    if (FOwner) FOwner->DispRefresh();
}

void TxyChan::SetChanName(const std::string& Value) {
    if (Value == FChanName) return;
    FChanName = Value;
    if (FOwner) FOwner->ShowPos();
}

void TxyChan::SetChanCol(TColor Value) {
    if (Value == FChanCol) return;
    FChanCol = Value;
    DispRefresh();
}

void TxyChan::SetChanVis(Boolean Value) {
    if (Value == FChanVis) return;
    FChanVis = Value;
    // A disabled channel is not drawn, so its visibility can change without a redraw.
    if (FChanEna) DispRefresh();
}

// The argument is ignored: either value empties the channel. Fill is reset for a disabled channel
// too, and unlike ResetChan no redraw is requested.
void TxyChan::SetChanRes(Boolean) {
    FBuf.Fill = 0;
    if (FChanEna) FBuf.Zero();
}

// Switching in either direction loses the recorded points, since the buffer is cleared first and a
// new one is made only when enabling. Setting the present value again keeps them.
void TxyChan::SetChanEna(Boolean Value) {
    if (Value == FChanEna) return;
    FChanEna = Value;
    ClearChanBuff();
    if (Value) NewChanBuff();
}

void TxyChan::ResetChan() {
    if (!FChanEna) return;
    FBuf.Zero();
    DispRefresh();
}

void TxyChan::ClearChanBuff() {
    FBuf.Clear();
    FBuf.Fill = 0;
}

// Uses the channel's own copy of the length, so TxyGraphN::SetBufferLen must store the new length
// before calling this.
void TxyChan::NewChanBuff() { FBuf.New(FBufferLen); }

void TxyChan::SetZeroLineCol(TColor Value) {
    if (Value == FZeroLineCol) return;
    FZeroLineCol = Value;
    Changed();
}

void TxyChan::SetZeroLineStyl(TPenStyle Value) {
    if (Value == FZeroLineStyl) return;
    FZeroLineStyl = Value;
    Changed();
}

void TxyChan::SetUnitNameX(const std::string& Value) {
    // Converted before the comparison, so that the new name is compared in the form in which it is
    // stored.
    const string32 V = Value;
    if (V == FAxisX.UnitName) return;
    FAxisX.UnitName = V;
    Changed();
}

void TxyChan::SetUnitNameY(const std::string& Value) {
    const string32 V = Value;
    if (V == FAxisY.UnitName) return;
    FAxisY.UnitName = V;
    Changed();
}

void TxyChan::SetUnitColX(TColor Value) {
    if (Value == FAxisX.UnitCol) return;
    FAxisX.UnitCol = Value;
    Changed();
}

void TxyChan::SetUnitColY(TColor Value) {
    if (Value == FAxisY.UnitCol) return;
    FAxisY.UnitCol = Value;
    Changed();
}

void TxyChan::SetScalaDigsY(Integer Value) {
    Value = ClampInt(Value, 0, 9);
    if (Value == FScalaDigsY) return;
    FScalaDigsY = Value;
    Changed();
}

void TxyChan::SetScalaPartX(Integer Value) {
    // At least one division must remain, because the count serves as a divisor of the axis; 0
    // becomes 1 and 50 becomes 20.
    Value = ClampInt(Value, 1, 20);
    if (Value == FAxisX.ScalaPart) return;
    FAxisX.ScalaPart = Value;
    Changed();
}

void TxyChan::SetScalaPartY(Integer Value) {
    Value = ClampInt(Value, 1, 20);
    if (Value == FAxisY.ScalaPart) return;
    FAxisY.ScalaPart = Value;
    Changed();
}

void TxyChan::SetScalaPLogX(Integer Value) {
    Value = ClampInt(Value, 1, 20);
    if (Value == FScalaPartNX) return;
    FScalaPartNX = Value;
    Changed();
}

void TxyChan::SetScalaPLogY(Integer Value) {
    Value = ClampInt(Value, 1, 20);
    if (Value == FScalaPartNY) return;
    FScalaPartNY = Value;
    Changed();
}

void TxyChan::SetNonLinear(TGraphAxis& A, Boolean V) {
    if (V == A.NonLinear) return;
    A.NonLinear = V;
    // Reported even when another channel is shown: with separate grids this channel's points are
    // scaled by its own axes and have to move.
    ParamChange(true);
}

void TxyChan::SetLinStart(TGraphAxis& A, Double V) {
    // NaN compares false with everything, so it would slip past both tests below and be stored as
    // a limit.
    if (std::isnan(V)) return;
    // Keeps start below end by pushing the end: start 10 with end 5 gives end 11. Before the first
    // paint the limits may cross, so they can be set in either order.
    if (OwnerPainted() && V >= A.LinEnd) A.LinEnd = V + 1;
    if (V == A.LinStart) return;
    A.LinStart = V;
    // A logarithmic axis does not use the linear limits; the value is kept for a later switch
    // back.
    if (!A.NonLinear) ParamChange(true);
}

void TxyChan::SetLinEnd(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    // The mirror of SetLinStart: end 3 with start 5 moves the start to 2.
    if (OwnerPainted() && V <= A.LinStart) A.LinStart = V - 1;
    if (V == A.LinEnd) return;
    A.LinEnd = V;
    if (!A.NonLinear) ParamChange(true);
}

void TxyChan::SetLogStart(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    // A negative limit has no logarithm and is replaced by 0.001 before NextNonLinear adjusts it.
    V = NextNonLinear(V < 0 ? 0.001 : V);
    // The end is pushed three decades up: start 10 with end 5 gives end 10000.
    if (OwnerPainted() && V >= A.LogEnd) A.LogEnd = V * 1000;
    const Boolean Moved = V != A.LogStart;
    A.LogStart = V;
    // Renewed here because ParamChange does nothing before the first paint and is skipped for a
    // linear axis.
    A.LogLow = Log10(A.LogStart);
    A.LogHigh = Log10(A.LogEnd);
    if (Moved && A.NonLinear) ParamChange(true);
}

void TxyChan::SetLogEnd(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    V = NextNonLinear(V < 0 ? 0.001 : V);
    // The start is pushed three decades down: end 1 with start 10 gives start 0.001.
    if (OwnerPainted() && V <= A.LogStart) A.LogStart = V / 1000;
    const Boolean Moved = V != A.LogEnd;
    A.LogEnd = V;
    A.LogLow = Log10(A.LogStart);
    A.LogHigh = Log10(A.LogEnd);
    if (Moved && A.NonLinear) ParamChange(true);
}

// ---------------------------------------------------------------------------
// TxyGraphN: construction and properties
// ---------------------------------------------------------------------------
TxyGraphN::TxyGraphN(TComponent* AOwner) : TxyFrame(AOwner) {
    for (TBitmap*& B : FImages) B = new TBitmap();
    for (TBitmap*& B : FBackgrounds) B = new TBitmap();
    SetBounds(Left(), Top(), 330, 280);
    FHalfDecimalX = true;
    static const TColor Cols[4] = {clRed, clBlue, clFuchsia, clGreen};
    for (Integer n = 1; n <= ChannelCount; ++n) {
        TxyChan* C = new TxyChan(this, n);
        C->FChanCol = n <= 4 ? Cols[n - 1] : clBlack;
        // Set as a field and not through SetChanEna, so no buffer is allocated at this point.
        C->FChanEna = n <= 4;
        FChannels[size_t(n - 1)] = C;
    }
    FChanCount = 4;
    SetCaption("xyGraphN");
    // The frame's axes are copies of the shown channel's, so they must be filled before the view
    // is built from them; the zoom window then starts as that whole view.
    TakeAxes();
    ApplyView();
    FZoomWindow = {FViewXStart, FViewXEnd, FYTop, FYBottom};
    DefaultCrosshairs();
    // Must follow the creation of the channels, as it walks FChannels without testing for null.
    SetBufferLen(1000);
}

TxyGraphN::~TxyGraphN() {
    for (TxyChan*& C : FChannels) {
        // The graph owns its channels and bitmaps; a channel's points are released before the
        // channel itself.
        if (C) C->ClearChanBuff();
        delete C;
        C = nullptr;
    }
    for (TBitmap*& B : FImages) {
        delete B;
        B = nullptr;
    }
    for (TBitmap*& B : FBackgrounds) {
        delete B;
        B = nullptr;
    }
}

// Numbers run from 1 to ChannelCount and include disabled channels; any other number gives null,
// which callers with an outside number must test.
TxyChan* TxyGraphN::Channel(Integer N) const {
    return N >= 1 && N <= ChannelCount ? FChannels[size_t(N - 1)] : nullptr;
}

void TxyGraphN::SetChannel(Integer N, TPersistent* Value) {
    if (TxyChan* C = Channel(N)) C->Assign(Value);
}

void TxyGraphN::SetChanCount(Integer Value) {
    Value = ClampInt(Value, 1, ChannelCount);
    if (Value == FChanCount) return;
    FChanCount = Value;
    // Channels whose state does not change keep their points: going from 4 to 2 frees channels 3
    // and 4 and leaves 1 and 2 alone. A channel that a loaded file enabled above the count is
    // switched off here as well.
    for (Integer n = 1; n <= ChannelCount; ++n) Channel(n)->SetChanEna(n <= FChanCount);
    // The shown channel must be an enabled one. Channel 1 qualifies, because the count is at least
    // 1.
    if (FChanShow > FChanCount) {
        FChanShow = 1;
        ParamChange();
    }
    Invalidate();
}

void TxyGraphN::SetCurChan(Integer Value) {
    TxyChan* C = Channel(Value);
    if (Value == FChanShow || !C || !C->ChanEna()) return;
    // Choosing a hidden channel makes it visible. The field is set directly since the ParamChange
    // below repaints anyway.
    C->FChanVis = true;
    FChanShow = Value;
    ParamChange();  // repaints once painted
    Fire(onChanChange, this);
}

void TxyGraphN::SetCommonGrid(Boolean Value) {
    if (Value == FCommonGrid) return;
    FCommonGrid = Value;
    // The other channels change between the shown axes and their own, so their points must be
    // drawn again. The button lies beside the display and is drawn separately.
    DispRefresh();
    DrawComBtn();
}

void TxyGraphN::SetSpaceLeft(Integer Value) {
    Value = ClampInt(Value, 30, 100);
    if (Value == FSpaceLeft) return;
    FSpaceLeft = Value;
    Invalidate();
}

void TxyGraphN::SetSpaceRight(Integer Value) {
    Value = ClampInt(Value, 30, 100);
    if (Value == FSpaceRight) return;
    FSpaceRight = Value;
    Invalidate();
}

void TxyGraphN::SetBufferLen(Integer Value) {
    Value = ClampInt(Value, 100, MaxBufferLen);
    if (Value == FBufferLen) return;
    FBufferLen = Value;
    for (TxyChan* C : FChannels) {
        // A new length discards the points of all channels. The order matters: release the old
        // buffer, store the length, then allocate with it.
        C->ClearChanBuff();
        C->FBufferLen = Value;
        if (C->ChanEna()) C->NewChanBuff();
    }
    DispRefresh();
}

void TxyGraphN::SetPositionShow(Boolean Value) {
    if (Value == FPositionShow) return;
    FPositionShow = Value;
    ShowPos();
}

// ---------------------------------------------------------------------------
// Points
// ---------------------------------------------------------------------------
Boolean TxyGraphN::SetChanBuff(Integer Chan, Single X, Single Y) {
    TxyChan* C = Channel(Chan);
    if (!C || !C->ChanEna() || !C->FBuf.Held) return false;
    TxyBuffer& B = C->FBuf;
    // A full buffer refuses the point; nothing old is overwritten.
    if (B.Fill >= FBufferLen || B.Fill >= Integer(B.Points.size())) return false;
    B.Points[size_t(B.Fill)] = {X, Y};
    // Drawn before Fill grows, so Fill is still the new point's index. The first point has no
    // predecessor and is only stored; the second is drawn with index 1.
    if (B.Fill > 0) DrawSignal(Chan, B.Fill);
    ++B.Fill;
    return true;
}

Boolean TxyGraphN::GetChanBuff(Integer Chan, Integer Index, Single& X, Single& Y) const {
    const TxyChan* C = Channel(Chan);
    if (!C || Index >= FBufferLen) return false;
    return C->FBuf.Get(Index, X, Y);
}

// Replaces a stored point without drawing it; the display shows the change at the next redraw.
Boolean TxyGraphN::ChangeChanBuff(Integer Chan, Integer Index, Single X, Single Y) {
    TxyChan* C = Channel(Chan);
    if (!C || Index >= FBufferLen) return false;
    return C->FBuf.Change(Index, X, Y);
}

// ScalePnt and CheckCoos both ask here, so a point is tested against the same axes it is scaled
// with.
Boolean TxyGraphN::OnShownAxes(const TxyChan& C) const { return FCommonGrid || C.Number() == FChanShow; }

void TxyGraphN::ScalePnt(Integer Chan, Double X, Double Y, Integer& PX, Integer& PY) const {
    const TxyChan* C = Channel(Chan);
    if (!C || OnShownAxes(*C)) {
        PX = ScaleX(X);
        PY = ScaleY(Y);
        return;
    }
    // The channel's own axes: a linear one through its limits (never zoomed).
    const TGraphAxis& Ax = C->AxisX();
    const TGraphAxis& Ay = C->AxisY();
    if (Ax.NonLinear) {
        const Double Den = Ax.LogHigh - Ax.LogLow;
        // Zero and negative values have no logarithm and are put one decade below the start, left
        // of the plot: with LogStart 0.1 they count as 0.01.
        if (X <= 0) X = Ax.LogStart / 10;
        // With limits 1 to 1000 (logarithms 0 to 3) and a plot 300 pixels wide, X = 10 lies 100
        // pixels right of FPlotLeft. Equal limits would divide by zero and give the left edge.
        PX = Den == 0 ? FPlotLeft : SatPix((Log10(X) - Ax.LogLow) * FPlotWidth / Den, FPlotLeft);
    } else {
        const Double Span = Ax.LinEnd - Ax.LinStart;
        PX = Span == 0 ? FPlotLeft : SatPix((X - Ax.LinStart) * FPlotWidth / Span, FPlotLeft);
    }
    if (Ay.NonLinear) {
        const Double Den = Ay.LogHigh - Ay.LogLow;
        if (Y <= 0) Y = Ay.LogStart / 10;
        // Measured from the upper limit because rows grow downwards: with limits 1 to 1000 and
        // height 300, Y = 100 lies 100 rows under the top. Equal limits give the bottom edge here,
        // but the top edge on a linear axis.
        PY = Den == 0 ? FPlotTop + FPlotHeight : SatPix((Ay.LogHigh - Log10(Y)) * FPlotHeight / Den, FPlotTop);
    } else {
        const Double Range = Ay.LinEnd - Ay.LinStart;
        // With limits 0 to 10 and height 200, Y = 7.5 lies 50 rows under the top.
        PY = Range == 0 ? FPlotTop : SatPix((Ay.LinEnd - Y) * FPlotHeight / Range, FPlotTop);
    }
}

Boolean TxyGraphN::CheckCoos(Integer Chan, const xyCoo& P) const {
    const TxyChan* C = Channel(Chan);
    if (!C) return false;
    if (OnShownAxes(*C)) return CoosFit(P, FAxisX, FAxisY, FViewXStart, FViewXEnd, FYTop, FYBottom);
    // The own axes pass their full linear limits, the upper Y limit before the lower one, matching
    // FYTop and FYBottom above.
    return CoosFit(P, C->AxisX(), C->AxisY(), C->LinStartX(), C->LinEndX(), C->LinEndY(), C->LinStartY());
}

void TxyGraphN::DrawSignal(Integer Chan, Integer Index) {
    const TxyChan* C = Channel(Chan);
    if (!C || !C->ChanEna() || !C->ChanVis() || !C->FBuf.Held) return;
    // Points recorded before the first paint are only stored; DrawData brings them up later.
    if (!FPaintedOnce || !PlotUsable()) return;
    const std::vector<xyCoo>& Pts = C->FBuf.Points;
    // Index 0 is refused because the point before is read below.
    if (Index < 1 || Index >= Integer(Pts.size())) return;
    const xyCoo& P = Pts[size_t(Index)];
    if (!CheckCoos(Chan, P)) return;
    Integer Px = 0, Py = 0;
    ScalePnt(Chan, P.x, P.y, Px, Py);
    // Also drops the extreme values SatPix returns for NaN and for offsets beyond the integer
    // range.
    if (Px < -32000 || Px > 32000 || Py < -32000 || Py > 32000) return;
    Integer Qx = 0, Qy = 0;
    if (Joined()) ScalePnt(Chan, Pts[size_t(Index - 1)].x, Pts[size_t(Index - 1)].y, Qx, Qy);
    PlotPoint(Px, Py, Qx, Qy, C->ChanCol());
}

// ---------------------------------------------------------------------------
// View: the shown channel's axes
// ---------------------------------------------------------------------------
void TxyGraphN::TakeAxes() {
    const TxyChan* C = Channel(FChanShow);
    if (!C) return;
    FAxisX = C->AxisX();
    FAxisY = C->AxisY();
    // Computed again on the copies, so the view does not depend on the channel having run
    // UpdateParam.
    FAxisX.LogLow = Log10(FAxisX.LogStart);
    FAxisX.LogHigh = Log10(FAxisX.LogEnd);
    FAxisY.LogLow = Log10(FAxisY.LogStart);
    FAxisY.LogHigh = Log10(FAxisY.LogEnd);
    FScalaDigsY = C->ScalaDigsY();
    // One more than the channel's value, as LogSubGrid divides by it: a setting of 4 gives P = 5.
    FPartNX = C->ScalaPartNX() + 1;
    FPartNY = C->ScalaPartNY() + 1;
    FZeroCol = C->ZeroLineCol();
    FZeroStyl = C->ZeroLineStyl();
}

void TxyGraphN::LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const {
    // Lines at v x 10 x k / P for k = 2 .. P, P the sub-divisions + 1; on Y
    // only while the linear divisions are more than one.
    const Boolean IsX = &A == &FAxisX;
    // The axis is recognised by its address, so callers must pass the frame's own FAxisX; a copy
    // of it would be treated as Y.
    if (!IsX && FAxisY.ScalaPart <= 1) return;
    const Integer P = IsX ? FPartNX : FPartNY;
    // For V = 1 and P = 5 the lines lie at 4, 6, 8 and 10.
    for (Integer k = 2; k <= P; ++k) Values.push_back(V * 10 * k / P);
}

void TxyGraphN::ZeroLinePen(TPen* P) const {
    P->SetColor(FZeroCol);
    P->SetStyle(FZeroStyl);
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------
void TxyGraphN::Paint() {
    // Limits set before the first paint did not pass through UpdateParam, so the logarithms of all
    // channels are renewed before anything is scaled.
    if (!FPaintedOnce)
        for (TxyChan* C : FChannels) C->UpdateParam();
    TxyFrame::Paint();
}

void TxyGraphN::AdjustDisplay(TRect& Disp) {
    Disp.Left = FWork.Left + FSpaceLeft;
    // With a work area from 0 to 330 and both spaces 40, the display runs from 40 to 287.
    Disp.Right = FWork.Right - FSpaceRight - 3;
    FTopBand = TRect(Disp.Left, FWork.Top, Disp.Right, FWork.Top + 23);
    FBottomBand = TRect(Disp.Left, Disp.Bottom, FWork.Right, FWork.Bottom);
}

void TxyGraphN::LayoutBands() {
    TCanvas* C = Canvas();
    FBottomBand.Top += 2;
    // A height of 280 gives 35, and from it a font size of 35 * 24 / 100 = 8.
    const Integer B = ClampInt(Height() / 8, 30, 40);
    FLabelFontSize = std::max(1, B * 24 / 100);
    UseLabelFont();
    // The font height may be negative, hence the absolute value; three tenths are added as line
    // spacing.
    const Integer M = std::abs(C->Font()->Height() * 13 / 10);
    // Readout boxes in the display's upper left corner.
    const Integer W = std::max(1, FSpaceRight * 3 / 2);
    for (Integer k = 0; k < 4; ++k) {
        const Integer T = FDispRect.Top + 3 + k * (M + 4);
        FReadout[size_t(k)] = TRect(FDispRect.Left + 3, T, FDispRect.Left + 3 + W, T + M + 1);
        // Image and background have exactly the size of their box, so copying to and from the
        // canvas does not stretch.
        FImages[size_t(k)]->SetSize(W, M + 1);
        FBackgrounds[size_t(k)]->SetSize(W, M + 1);
        TCanvas* I = FImages[size_t(k)]->Canvas();
        I->Pen()->SetMode(pmCopy);
        // Assign replaces the whole font, so size and style have to be set after it.
        I->Font()->Assign(Font());
        I->Font()->SetSize(8);
        I->Font()->SetStyle({});
        I->Brush()->SetStyle(bsSolid);
        I->Brush()->SetColor(ColDisplay());
    }
    FReadoutCount = 4;

    // Channel buttons right of the display, the grid button at its bottom.
    const Integer Count = FChanCount;
    // The buttons and their 3-pixel gaps share the display height plus 10, up to 17 pixels each:
    // height 60 with 4 channels gives (70 - 12) / 4 = 14. Count is at least 1 through
    // SetChanCount.
    const Integer H = std::max(1, std::min(17, (FDispRect.Height() + 10 - 3 * Count) / Count));
    // Emptied first, so a channel added before the next layout has no stale rectangle that a click
    // could hit.
    for (TRect& R : FChanBtn) R = TRect();
    const Integer L = FDispRect.Right + 6, Rt = FWork.Right;
    for (Integer i = 1; i <= Count; ++i) {
        const Integer T = FDispRect.Top - 3 + (i - 1) * (H + 3);
        FChanBtn[size_t(i - 1)] = TRect(L, T, Rt, T + H);
    }
    FGridBtn = TRect(L, FDispRect.Bottom - H, Rt, FDispRect.Bottom);
    UseLabelFont();
    C->Font()->SetStyle({});
    for (Integer i = 1; i <= Count; ++i) {
        const TxyChan* Ch = Channel(i);
        DrawButton(FChanBtn[size_t(i - 1)], i == FChanShow);
        TRect R = FChanBtn[size_t(i - 1)];
        // A clear brush keeps the button face behind the text; the solid style is put back
        // afterwards for later fills.
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(Ch->ChanCol());
        C->TextRect(TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2), R.Left + 2,
                    R.Top + (R.Height() - std::abs(C->Font()->Height())) / 2, Ch->ChanName());
        C->Brush()->SetStyle(bsSolid);
    }
    DrawComBtn();
}

void TxyGraphN::DrawButton(const TRect& R, Boolean Down) {
    TCanvas* C = Canvas();
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    C->FillRect(R);
    // Frame3D narrows the rectangle it is given, so the second call draws inside the first. The
    // copy keeps the caller's rectangle intact.
    TRect F = R;
    if (Down) {
        Frame3D(C, F, clBlack, clWhite, 1);
        Frame3D(C, F, clGray, clGray, 1);
    } else {
        Frame3D(C, F, clBlack, clBlack, 1);
        Frame3D(C, F, clWhite, clGray, 1);
    }
}

void TxyGraphN::DrawComBtn() {
    // SetCommonGrid can come here before a layout has placed the button.
    if (!FPaintedOnce || FGridBtn.IsEmpty()) return;
    TCanvas* C = Canvas();
    DrawButton(FGridBtn, FCommonGrid);
    UseLabelFont();
    C->Font()->SetStyle({});
    C->Font()->SetColor(FCommonGrid ? clRed : clBlue);
    const AnsiString T = FCommonGrid ? "COM" : "SEP";
    // Measured with "COM" for either text, so the label's left edge stays put when the mode
    // changes.
    const Integer X = FGridBtn.Left + std::max(1, (FGridBtn.Width() - C->TextWidth("COM")) / 2);
    C->Brush()->SetStyle(bsClear);
    C->TextRect(TRect(FGridBtn.Left + 2, FGridBtn.Top + 1, FGridBtn.Right - 2, FGridBtn.Bottom - 1), X,
                FGridBtn.Top + 1, T);
    C->Brush()->SetStyle(bsSolid);
}

TRect TxyGraphN::ChanButtonRect(Integer N) const {
    return N >= 1 && N <= FChanCount ? FChanBtn[size_t(N - 1)] : TRect();
}

void TxyGraphN::DrawUnitX(const AnsiString& Unit, Integer LabelTop) {
    Canvas()->TextOut(FDispRect.Right + 10, LabelTop, Unit);
}

// ---------------------------------------------------------------------------
// Grid, data and readouts
// ---------------------------------------------------------------------------
void TxyGraphN::DrawData() {
    // Holds the clipping to the display over the whole loop, until the function returns.
    const TDispClipHold Hold(*this);
    for (Integer n = 1; n <= ChannelCount; ++n) {
        const TxyChan* C = Channel(n);
        if (!C->ChanEna() || !C->ChanVis() || C->ChanFill() <= 0) continue;
        // Starts at 1 because each step needs the point before it; a channel with a single point
        // shows nothing. Higher channel numbers are drawn over lower ones.
        for (Integer i = 1; i < C->ChanFill(); ++i) DrawSignal(n, i);
    }
}

// Taken after the points are drawn, so that restoring brings back the curves along with the grid.
void TxyGraphN::AfterData() { SaveBackgrounds(); }

// Must run while no readout is on the canvas, or RestoreBackgrounds would put the old readout
// back.
void TxyGraphN::SaveBackgrounds() {
    TCanvas* C = Canvas();
    for (Integer k = 0; k < FReadoutCount; ++k) {
        const TRect& R = FReadout[size_t(k)];
        TBitmap* B = FBackgrounds[size_t(k)];
        if (B->Width() > 0 && B->Height() > 0)
            B->Canvas()->CopyRect(TRect(0, 0, B->Width(), B->Height()), C, R);
    }
}

void TxyGraphN::RestoreBackgrounds() {
    TCanvas* C = Canvas();
    for (Integer k = 0; k < FReadoutCount; ++k) {
        TBitmap* B = FBackgrounds[size_t(k)];
        if (B->Width() > 0 && B->Height() > 0) C->Draw(FReadout[size_t(k)].Left, FReadout[size_t(k)].Top, B);
    }
}

void TxyGraphN::MeasSwitching(Boolean On) {
    // Points are drawn straight onto the canvas as they arrive, so the copies of the last redraw
    // may be out of date when measuring starts.
    if (On) SaveBackgrounds();
}

void TxyGraphN::MeasSwitched(Boolean On) {
    // Putting the copies back is what removes the readouts from the display.
    if (!On) RestoreBackgrounds();
}

Boolean TxyGraphN::ReadoutsShown() const { return MeasEnable() && FPositionShow && FReadoutCount > 0; }

void TxyGraphN::DrawReadouts() {
    const TxyChan* Ch = Channel(FChanShow);
    if (!Ch) return;
    const TColor Col = Ch->ChanCol();
    // The first two are the pointer's position, the last two its distance from the marker: pointer
    // 5 and marker 2 read 3 "rel".
    const Double Vals[4] = {FPointerPosX, FPointerPosY, FPointerPosX - FMarkerPosX, FPointerPosY - FMarkerPosY};
    const std::string* Units[4] = {&FAxisX.UnitName.str(), &FAxisY.UnitName.str(), &FAxisX.UnitName.str(),
                                   &FAxisY.UnitName.str()};
    TCanvas* C = Canvas();
    for (Integer k = 0; k < 4; ++k) {
        TBitmap* B = FImages[size_t(k)];
        if (B->Width() <= 0 || B->Height() <= 0) continue;
        TCanvas* I = B->Canvas();
        I->Brush()->SetStyle(bsSolid);
        I->Brush()->SetColor(ColDisplay());
        I->Pen()->SetMode(pmCopy);
        I->Pen()->SetStyle(psSolid);
        I->Pen()->SetColor(Col);
        I->Font()->SetColor(Col);
        // Each readout is composed in its bitmap and copied in one piece, so the erased box does
        // not show on the display. The fill also wipes the previous text.
        I->RoundRect(0, 0, B->Width(), B->Height(), 3, 3);
        const string20 Cut = FormatEinh(Vals[k], *Units[k], true, false);
        // The suffix is added after the conversion to string20, so a long value cannot push it
        // out.
        I->TextOut(1, 1, Cut.str() + (k < 2 ? " abs" : " rel"));
        C->Draw(FReadout[size_t(k)].Left, FReadout[size_t(k)].Top, B);
    }
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
void TxyGraphN::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FPaintedOnce) return;
    // Holds the channel number for a channel button, -1 for the grid button and 0 for none.
    // MouseMove and MouseUp use it to tell whose press is running.
    FPressed = 0;
    Integer Hit = 0;
    for (Integer i = 1; i <= FChanCount; ++i)
        if (Inside(FChanBtn[size_t(i - 1)], X, Y)) Hit = i;
    // Channel buttons are tested before the grid button and win where the two overlap in a low
    // display.
    if (Hit > 0) {
        FPressed = Hit;
        SetCurChan(Hit);
        return;
    }
    if (Inside(FGridBtn, X, Y)) {
        FPressed = -1;
        SetCommonGrid(!FCommonGrid);
        return;
    }
    TxyFrame::MouseDown(Button, Shift, X, Y);
}

void TxyGraphN::MouseMove(TShiftState Shift, int X, int Y) {
    // A drag that began on a button is kept from the frame, which did not see the press.
    if (!FPaintedOnce || FPressed != 0) return;
    TxyFrame::MouseMove(Shift, X, Y);
}

void TxyGraphN::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FPaintedOnce) return;
    // The release ends the button press wherever the pointer is by then, and the frame gets no
    // release without its press.
    if (FPressed != 0) {
        FPressed = 0;
        return;
    }
    TxyFrame::MouseUp(Button, Shift, X, Y);
}
