// The frame shared by the graph components: layout, caption, scales, grid,
// crosshairs, rubber-band zoom, snapshot.
#include "GraphFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "SysUtils.h"
#include "WindowsUser.h"

namespace {

// Extreme results of SatRound. They lie outside the drawable range, so they are clamped by
// DrawCoord or dropped by a range test before they reach the canvas.
constexpr Integer MaxInt = std::numeric_limits<Integer>::max();
constexpr Integer MinInt = std::numeric_limits<Integer>::min();
constexpr TColor FrameLight = 0xE6E6E6;
constexpr TColor ZoomBandColor = clGreen;

// Base + Round(Offset) as a pixel position; beyond the integer range it
// saturates towards the side it lies on, and a value that is no number lies
// off every display.
Integer SatRound(Double Offset, Integer Base = 0) {
    if (std::isnan(Offset)) return MinInt;
    if (Offset >= 2147483647.0) return MaxInt;
    if (Offset <= -2147483648.0) return MinInt;
    // The sum is taken in Double so that adding Base cannot overflow an integer: Offset 2147483000
    // with Base 1000 gives 2147484000, which the next test turns into MaxInt.
    const Double V = Double(Base) + Double(Round(Offset));
    if (V >= 2147483647.0) return MaxInt;
    if (V <= -2147483648.0) return MinInt;
    return Integer(V);
}

Integer ClampInt(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

// Scale label: fixed point, precision 3, trailing zeros cut behind the
// decimals (never the one right after the point).
AnsiString ScaleLabel(Double Value) {
    // Set to zero before the decimals are chosen, so a rounding rest such as -0.004 in a step sum
    // is labelled as plain zero without a sign.
    if (std::fabs(Value) < 0.01) Value = 0.0;
    const Integer D = CheckDecimal(Value);
    AnsiString S = FloatToStrF(Value, ffFixed, 3, D);
    // With two or more decimals, "1.50" becomes "1.5" and "2.00" stops at "2.0", because the zero
    // right after the point ends the loop.
    if (D > 1)
        while (S.size() >= 2 && S.back() == '0' && S[S.size() - 2] != '.') S.pop_back();
    return S;
}

// Keeps a pixel coordinate inside a range the line drawing handles.
Integer DrawCoord(Integer V) { return ClampInt(V, -100000, 100000); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TGraphFrame::TGraphFrame(TComponent* AOwner) : TRahmen(AOwner) {
    // The mouse handlers are the graph's own: no click or double-click events.
    TControlStyle Style = ControlStyle();
    Style.Exclude(csClickEvents);
    Style.Exclude(csDoubleClicks);
    SetControlStyle(Style);
    FCaption = "y/t Graph";
    // LogLow and LogHigh cache the logarithms of the axis ends for the pixel conversions. The
    // range setters and ParamChange take them again, so code that writes LogStart or LogEnd
    // directly must do the same.
    FAxisX.LogLow = Log10(FAxisX.LogStart);
    FAxisX.LogHigh = Log10(FAxisX.LogEnd);
    FAxisY.LogLow = Log10(FAxisY.LogStart);
    FAxisY.LogHigh = Log10(FAxisY.LogEnd);
    static const TColor Cols[MaxChannels] = {clRed, clBlue, clFuchsia, clGreen};
    for (int i = 0; i < MaxChannels; ++i) {
        FChan[i].Col = Cols[i];
        FChan[i].Name = "Chan " + IntToStr(i + 1);
        FChan[i].Vis = true;
    }
}

TGraphFrame::~TGraphFrame() {
    // The cursor clip belongs to the whole desktop, not to this control. If the frame is destroyed
    // while a button is held, the mouse would otherwise stay locked in the old rectangle.
    if (FMouseClipped) ClipMouse(false);
    FreeSnapshot();
}

// ---------------------------------------------------------------------------
// Setters
// ---------------------------------------------------------------------------
void TGraphFrame::SetCaption(const std::string& Value) {
    FCaption = Value;
    DrawTextCapt();
}

void TGraphFrame::SetCaptBackCol(TColor Value) {
    if (Value == FCaptBackCol) return;
    FCaptBackCol = Value;
    DrawTextCapt();
}

void TGraphFrame::SetCaptionCol(TColor Value) {
    if (Value == FCaptionCol) return;
    FCaptionCol = Value;
    DrawTextCapt();
}

void TGraphFrame::SetColDisplay(TColor Value) {
    if (Value == FColDisplay) return;
    FColDisplay = Value;
    DispRefresh();
}

void TGraphFrame::SetColGrid(TColor Value) {
    if (Value == FColGrid) return;
    FColGrid = Value;
    DispRefresh();
}

void TGraphFrame::SetColZeroLine(TColor Value) {
    if (Value == FColZeroLine) return;
    FColZeroLine = Value;
    DispRefresh();
}

void TGraphFrame::SetPointerCol(TColor Value) {
    if (Value == FPointerCol) return;
    // The crosshairs are drawn by XOR, so they vanish only when drawn again in the colour they
    // were drawn with. Switching measuring off erases them in the old colour, and switching it on
    // draws them in the new one.
    if (FMeasEnable) {
        SetMeasEna(false);
        FPointerCol = Value;
        SetMeasEna(true);
    } else {
        FPointerCol = Value;
    }
}

void TGraphFrame::SetMarkerCol(TColor Value) {
    if (Value == FMarkerCol) return;
    if (FMeasEnable) {
        SetMeasEna(false);
        FMarkerCol = Value;
        SetMeasEna(true);
    } else {
        FMarkerCol = Value;
    }
}

void TGraphFrame::SetUnitNameY(const std::string& Value) {
    const string32 V = Value;
    if (V == FAxisY.UnitName) return;
    FAxisY.UnitName = V;
    Invalidate();
}

void TGraphFrame::SetUnitNameX(const std::string& Value) {
    const string32 V = Value;
    if (V == FAxisX.UnitName) return;
    FAxisX.UnitName = V;
    Invalidate();
}

void TGraphFrame::SetUnitColY(TColor Value) {
    if (Value == FAxisY.UnitCol) return;
    FAxisY.UnitCol = Value;
    Invalidate();
}

void TGraphFrame::SetUnitColX(TColor Value) {
    if (Value == FAxisX.UnitCol) return;
    FAxisX.UnitCol = Value;
    Invalidate();
}

void TGraphFrame::SetScalaPartX(Integer Value) {
    // At least 1, because the scale and grid code divides by this number. Clamping comes before
    // the comparison, so a request for 50 while 20 is stored causes no repaint.
    Value = ClampInt(Value, 1, 20);
    if (Value == FAxisX.ScalaPart) return;
    FAxisX.ScalaPart = Value;
    Invalidate();
}

void TGraphFrame::SetScalaPartY(Integer Value) {
    Value = ClampInt(Value, 1, 20);
    if (Value == FAxisY.ScalaPart) return;
    FAxisY.ScalaPart = Value;
    Invalidate();
}

void TGraphFrame::SetNonLinearY(Boolean Value) {
    if (Value == FAxisY.NonLinear) return;
    FAxisY.NonLinear = Value;
    // Before the first paint the flag is just stored; Paint then runs ParamChange itself and picks
    // it up.
    if (FPaintedOnce) YAxisChanged();
}

void TGraphFrame::SetNonLinearX(Boolean Value) {
    if (Value == FAxisX.NonLinear) return;
    FAxisX.NonLinear = Value;
    if (FPaintedOnce) ParamChange();
}

void TGraphFrame::SetJoined(Boolean Value) {
    if (Value == FJoined) return;
    FJoined = Value;
    Invalidate();
}

void TGraphFrame::SetChanCol(int Index, TColor Value) {
    // The index tests come first and short-circuit, so a bad index is ignored without touching the
    // array.
    if (Index < 0 || Index >= MaxChannels || FChan[Index].Col == Value) return;
    FChan[Index].Col = Value;
    DispRefresh();
}

void TGraphFrame::SetChanName(int Index, const std::string& Value) {
    if (Index < 0 || Index >= MaxChannels || FChan[Index].Name == Value) return;
    FChan[Index].Name = Value;
    // The name appears in the readout boxes, and there while measuring is off, so the plot area
    // need not be redrawn.
    ShowPos();
}

void TGraphFrame::SetChanVis(int Index, Boolean Value) {
    if (Index < 0 || Index >= MaxChannels || FChan[Index].Vis == Value) return;
    FChan[Index].Vis = Value;
    DispRefresh();
}

// --- axis ranges --------------------------------------------------------------
void TGraphFrame::RangeChanged(const TGraphAxis& A, Boolean LogRange) {
    // Each axis keeps a linear and a logarithmic range side by side. A change to the range not in
    // use is stored without a redraw and takes effect when NonLinear is switched.
    if (!FPaintedOnce || A.NonLinear != LogRange) return;
    // The axis is recognised by its address, so callers must pass the member itself; a copy of
    // FAxisY would be handled as the X axis.
    if (&A == &FAxisY)
        YAxisChanged();
    else
        ParamChange();
}

void TGraphFrame::SetLinStart(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    // A start at or above the end pushes the end ahead: with the end at 10, a start of 12 moves
    // the end to 13. While Reading() holds, the other end is left alone, so ends that arrive one
    // after the other do not change each other.
    if (!Reading() && V >= A.LinEnd) A.LinEnd = V + 1;
    if (A.NonLinear) V = NextNonLinear(V);
    if (V == A.LinStart) return;
    A.LinStart = V;
    RangeChanged(A, false);
}

void TGraphFrame::SetLinEnd(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    // Mirror of SetLinStart: with the start at 0, an end of -5 moves the start to -6.
    if (!Reading() && V <= A.LinStart) A.LinStart = V - 1;
    if (A.NonLinear) V = NextNonLinear(V);
    if (V == A.LinEnd) return;
    A.LinEnd = V;
    RangeChanged(A, false);
}

void TGraphFrame::SetLogStart(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    // A negative number has no logarithm, so it is replaced before NextNonLinear and Log10 see it.
    if (V < 0) V = 0.001;
    V = NextNonLinear(V);
    // The end is moved three decades above the new start, for example from 10 to 100000 when V is
    // 100. V has been through NextNonLinear by then, so the comparison uses the value that will be
    // stored.
    if (!Reading() && V >= A.LogEnd) A.LogEnd = V * 1000;
    // Both ends are taken again: the other end may just have moved.
    const Boolean Changed = V != A.LogStart;
    A.LogStart = V;
    A.LogLow = Log10(A.LogStart);
    A.LogHigh = Log10(A.LogEnd);
    if (Changed) RangeChanged(A, true);
}

void TGraphFrame::SetLogEnd(TGraphAxis& A, Double V) {
    if (std::isnan(V)) return;
    if (V < 0) V = 0.001;
    V = NextNonLinear(V);
    // The start is moved three decades below the new end: V = 1 with a start of 10 gives a start
    // of 0.001.
    if (!Reading() && V <= A.LogStart) A.LogStart = V / 1000;
    const Boolean Changed = V != A.LogEnd;
    A.LogEnd = V;
    A.LogLow = Log10(A.LogStart);
    A.LogHigh = Log10(A.LogEnd);
    if (Changed) RangeChanged(A, true);
}

// --- crosshair positions ------------------------------------------------------
void TGraphFrame::SetPointerPosX(Double Value) {
    if (std::isnan(Value)) return;
    // Measured against the current view, not the full axis. A value outside lands in the middle:
    // in a view from 0 to 10, 12 becomes 5. With crossed ends no value counts as inside, so the
    // middle is taken as well.
    if (!(Value >= FXStart && Value <= FXEnd)) Value = FXStart + FXSpan / 2;
    if (Value == FPointerPosX) return;
    FPointerPosX = Value;
    DrawPointer();
}

void TGraphFrame::SetMarkerPosX(Double Value) {
    if (std::isnan(Value)) return;
    if (!(Value >= FXStart && Value <= FXEnd)) Value = FXStart + FXSpan / 2;
    if (Value == FMarkerPosX) return;
    FMarkerPosX = Value;
    DrawMarker();
}

void TGraphFrame::SetPointerPosY(Double Value) {
    if (std::isnan(Value)) return;
    if (FAxisY.NonLinear) {
        if (!(Value >= FAxisY.LogStart && Value <= FAxisY.LogEnd))
            Value = (FAxisY.LogStart + FAxisY.LogEnd) / 2;
    } else {
        // The view may be upside down when the axis ends are crossed, so the limits are sorted
        // first. The middle still comes out right, since FYRange is then negative: bottom 10 and
        // range -10 give 5.
        const Double Lo = std::min(FYBottom, FYTop), Hi = std::max(FYBottom, FYTop);
        if (!(Value >= Lo && Value <= Hi)) Value = FYBottom + FYRange / 2;
    }
    if (Value == FPointerPosY) return;
    FPointerPosY = Value;
    DrawPointer();
}

void TGraphFrame::SetMarkerPosY(Double Value) {
    if (std::isnan(Value)) return;
    if (FAxisY.NonLinear) {
        if (!(Value >= FAxisY.LogStart && Value <= FAxisY.LogEnd))
            Value = (FAxisY.LogStart + FAxisY.LogEnd) / 2;
    } else if (!(Value >= FAxisY.LinStart && Value <= FAxisY.LinEnd)) {
        Value = FAxisY.LinStart + 0.3 * (FAxisY.LinEnd - FAxisY.LinStart);
    }
    if (Value == FMarkerPosY) return;
    FMarkerPosY = Value;
    DrawMarker();
}

// ---------------------------------------------------------------------------
// Pixels and values
// ---------------------------------------------------------------------------
Integer TGraphFrame::ScaleX(Double X) const {
    if (FAxisX.NonLinear) {
        const Double Den = FAxisX.LogHigh - FAxisX.LogLow;
        // Zero and negative values have no logarithm. They are placed one decade below the start,
        // which puts them left of the plot instead of failing.
        if (X <= 0) X = FAxisX.LogStart / 10;
        if (Den == 0) return FPlotLeft;
        return SatRound((Log10(X) - FAxisX.LogLow) * FPlotWidth / Den, FPlotLeft);
    }
    if (FXSpan == 0) return FPlotLeft;
    return SatRound((X - FXStart) * FPlotWidth / FXSpan, FPlotLeft);
}

// The linear formula whatever the axis mode. Rows grow downwards, so the distance is taken from
// the top value: with top 10, range 10, 200 rows and the plot starting at row 20, Y = 2.5 gives
// 7.5 * 200 / 10 + 20 = 170.
Integer TGraphFrame::ScaleYLin(Double Y) const {
    if (FYRange == 0) return FPlotTop;
    return SatRound((FYTop - Y) * FPlotHeight / FYRange, FPlotTop);
}

Integer TGraphFrame::ScaleY(Double Y) const {
    if (!FAxisY.NonLinear) return ScaleYLin(Y);
    // Tested here and not left to SatRound, because with equal axis ends the return below would
    // put a value that is no number on the bottom edge as if it were a point.
    if (std::isnan(Y)) return MinInt;
    if (Y <= 0) Y = FAxisY.LogStart / 10;
    const Double Den = FAxisY.LogHigh - FAxisY.LogLow;
    if (Den == 0) return FPlotTop + FPlotHeight;
    return SatRound((FAxisY.LogHigh - Log10(Y)) * FPlotHeight / Den, FPlotTop);
}

// The inverse of ScaleX and ScaleY, used to turn a mouse position into values. A plot without
// width or height gives a fixed end of the range instead of dividing by zero. The casts to Double
// keep the pixel quotient from being cut to an integer.
void TGraphFrame::PointToScale(Integer X, Integer Y, Double& ValX, Double& ValY) const {
    if (FPlotWidth == 0) {
        ValX = FAxisX.NonLinear ? FAxisX.LogStart : FXStart;
    } else if (FAxisX.NonLinear) {
        ValX = Exp10(Double(X - FPlotLeft) / FPlotWidth * (FAxisX.LogHigh - FAxisX.LogLow) + FAxisX.LogLow);
    } else {
        ValX = FXStart + Double(X - FPlotLeft) * FXSpan / FPlotWidth;
    }
    if (FPlotHeight == 0) {
        ValY = FAxisY.NonLinear ? FAxisY.LogStart : FYTop;
    } else if (FAxisY.NonLinear) {
        // Counted from the bottom edge upwards, since LogLow belongs there: on an axis from 1 to
        // 1000, a point one third up gives an exponent of 1 and so the value 10.
        ValY = Exp10(Double(FPlotTop + FPlotHeight - Y) / FPlotHeight * (FAxisY.LogHigh - FAxisY.LogLow) +
                     FAxisY.LogLow);
    } else {
        ValY = FYTop - Double(Y - FPlotTop) * FYRange / FPlotHeight;
    }
}

// ---------------------------------------------------------------------------
// Paint and layout
// ---------------------------------------------------------------------------
void TGraphFrame::Paint() {
    TRahmen::Paint();
    // The first paint sets the view, the zoom window and the crosshair positions. FPaintedOnce is
    // still false here, so ParamChange does not call Paint back. Without a canvas the flag stays
    // false and the next paint does this again.
    if (!FPaintedOnce) ParamChange();
    TCanvas* C = Canvas();
    if (!C) return;

    FWork = WorkRect;
    const Integer H = Height();
    // An eighth of the height within limits: 240 gives 30, 100 gives 25 and 400 gives 35. The
    // result also sets the width of the label column and the tick length.
    FCaptHeight = ClampInt(H / 8, 25, 35);
    FBandHeight = BottomBandHeight(ClampInt(H / 8, 30, 40));

    TRect D = FWork;
    D.Left += FCaptHeight + 2;  // the label column
    D.Left += 2;
    D.Right -= 2;
    FTopBand = TRect(D.Left, FWork.Top, D.Right, FWork.Top + 23);
    FBottomBand = TRect(FWork.Left, FWork.Bottom - FBandHeight, FWork.Right, FWork.Bottom);
    D.Top = TopBandShown() ? FTopBand.Bottom : FWork.Top;
    D.Bottom = BottomBandShown() ? FBottomBand.Top : FWork.Bottom;
    FTickLen = FCaptHeight / 4;
    // AdjustDisplay comes before the frame and before the plot measures are stored, so whatever it
    // does to D carries through to all later drawing.
    AdjustDisplay(D);

    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    Frame3D(C, D, clGray, FrameLight, 2);
    FDispRect = D;
    FPlotLeft = D.Left;
    FPlotTop = D.Top;
    // One less than the width, so that the end of the X range falls on the last column inside the
    // rectangle: Left 50 and Right 351 give 300, and the range end lands on column 350.
    FPlotWidth = D.Right - D.Left - 1;
    FPlotHeight = D.Bottom - D.Top;
    // Set only now that the plot measures are valid. The drawing methods called below return at
    // once while it is false, so it has to be set before them.
    FPaintedOnce = true;

    C->Font()->Assign(Font());
    LayoutBands();

    if (TopBandShown()) {
        const Integer Third = FTopBand.Width() / 3;
        FCaptRect = TRect(FTopBand.Left + Third, FTopBand.Top + 1, FTopBand.Left + 2 * Third, FTopBand.Bottom - 4);
        C->Brush()->SetStyle(bsSolid);
        Frame3D(C, FCaptRect, clGray, clWhite, 1);
        DrawTextCapt();
        // Moved in by a pixel after the first drawing; later caption changes fill and write within
        // this smaller rectangle.
        FCaptRect.Left += 1;
        FCaptRect.Top += 1;

        // The maker's mark in the right corner of the top band.
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetName("Arial");
        C->Font()->SetHeight(-9);
        C->Font()->SetStyle({});
        C->Font()->SetColor(clGray);
        const AnsiString Mark = BrakonStr.str();
        C->TextOut(MarkRight() - C->TextWidth(Mark), FTopBand.Top, Mark);
        C->Brush()->SetStyle(bsSolid);
    } else {
        // An empty rectangle makes DrawTextCapt return, so a caption change draws nothing while
        // the top band is hidden.
        FCaptRect = TRect();
    }

    DrawScala();
    DispRefresh();
    ShowPos();
    Fire(OnRepaint, this);
}

// Starts again from the control's font, because the caption and the mark change name, height,
// style and colour on the shared canvas. A label size of zero or less keeps the control's own
// size.
void TGraphFrame::UseLabelFont() {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    if (FLabelFontSize > 0) C->Font()->SetSize(FLabelFontSize);
}

TRect TGraphFrame::ReadoutRect(Integer Index) const {
    // Boxes are numbered from 1; a number outside the current layout gives an empty rectangle.
    if (Index < 1 || Index > FReadoutCount) return TRect();
    return FReadout[Index - 1];
}

// Paints at once, in contrast to Invalidate, which leaves the painting to a later message.
void TGraphFrame::Repaint() { Paint(); }

void TGraphFrame::StyleChanged(TObject*) { Invalidate(); }

// ---------------------------------------------------------------------------
// Caption
// ---------------------------------------------------------------------------
void TGraphFrame::DrawTextCapt() {
    // The setters call this at any time, also before the first layout, when there is no rectangle
    // to draw in yet.
    if (!FPaintedOnce || !TopBandShown() || FCaptRect.IsEmpty()) return;
    TCanvas* C = Canvas();
    // Noted before FontAutoSize and put back at the end, so that the height used for the caption
    // does not carry over to text drawn later on the same canvas.
    const Integer KeptHeight = C->Font()->Height();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FCaptBackCol);
    C->FillRect(FCaptRect);
    FontAutoSize(C, FCaptRect, Caption());
    C->Font()->SetColor(FCaptionCol);
    const TFontStyles Kept = C->Font()->Style();
    C->Font()->SetStyle({fsBold});
    const Integer X = FCaptRect.Left + (FCaptRect.Width() - C->TextWidth(Caption())) / 2;
    // Font heights can be negative, hence the absolute value. A rectangle 18 high and a font
    // height of -12 put the text (18 - 12) / 2 - 1 = 2 rows below the top.
    const Integer Y = FCaptRect.Top + (FCaptRect.Height() - std::abs(C->Font()->Height())) / 2 - 1;
    C->TextRect(FCaptRect, X, Y, Caption());
    C->Font()->SetStyle(Kept);
    C->Font()->SetHeight(KeptHeight);
}

// ---------------------------------------------------------------------------
// Scales
// ---------------------------------------------------------------------------
void TGraphFrame::DrawScala() {
    if (!FPaintedOnce) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBgnd());
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(clBlack);
    UseLabelFont();
    DrawScalaX();
    // Set again so that font changes made while drawing the X scale do not reach the Y labels.
    UseLabelFont();
    if (!ScaleYShown()) return;
    if (FAxisY.NonLinear)
        DrawScalaYLog();
    else
        DrawScalaYLinear();
}

void TGraphFrame::DrawScalaYLinear() {
    TCanvas* C = Canvas();
    Double Factor = 1.0;
    AnsiString Unit = FormatBasis(FYBottom, FYTop, Factor, FAxisY.UnitName.str());
    if (!FAxisY.UnitAuto) Unit = FAxisY.UnitName.str();
    FScaleUnit = Unit;
    FScaleTexts.clear();
    if (TopBandShown()) {
        C->Font()->SetStyle({fsBold});
        C->Font()->SetColor(FAxisY.UnitCol);
        const TPoint At = UnitPosY();
        C->TextOut(At.X, At.Y, Unit);
    }
    C->Font()->SetStyle({});
    C->Font()->SetColor(clBlack);
    const Integer N = FAxisY.ScalaPart;
    const Double Step = FYRange / N;
    // The offset that lifts a label so that it stands centred on its tick: a font height of -12
    // gives 8.
    const Integer Hh = std::abs(C->Font()->Height()) / 2 + 2;
    for (Integer i = 0; i <= N; ++i) {
        // Multiplied before dividing, so the cut-off does not add up: 200 rows in 3 parts give 0,
        // 66, 133 and 200. DrawGridY uses the same expression, which keeps ticks and grid lines on
        // the same rows; change both together.
        const Integer Py = FPlotHeight * i / N + FPlotTop;
        C->MoveTo(FDispRect.Left - FTickLen, Py);
        C->LineTo(FDispRect.Left, Py);
        // Labels run from the top value down: top 10 with a step of 2 gives 8 for i = 1. Factor,
        // set by FormatBasis, brings the number to the basis of the scale.
        const AnsiString Text = ScaleLabelY((FYTop - i * Step) * Factor);
        FScaleTexts.push_back(Text);
        const Integer X = FDispRect.Left - C->TextWidth(Text) - FTickLen - 2;
        Integer Y = Py - Hh;
        // Without a band below, the lowest label is raised further, and without one above, the
        // highest is raised less, so both stay inside the control. An offset of 8 becomes 12 at
        // the bottom and 4 at the top.
        if (i == N && !BottomBandShown()) Y = Py - Hh * 15 / 10;
        if (i == 0 && !TopBandShown()) Y = Py - Hh / 2;
        C->TextOut(X, Y, Text);
    }
}

void TGraphFrame::DrawScalaYLog() {
    TCanvas* C = Canvas();
    FScaleUnit = FAxisY.UnitName.str();
    FScaleTexts.clear();
    if (TopBandShown()) {
        C->Font()->SetStyle({fsBold});
        C->Font()->SetColor(FAxisY.UnitCol);
        const TPoint At = UnitPosY();
        C->TextOut(At.X, At.Y, FAxisY.UnitName.str());
    }
    C->Font()->SetStyle({});
    C->Font()->SetColor(clBlack);
    const Double Den = FAxisY.LogHigh - FAxisY.LogLow;
    // An axis without a whole decade (ends read crossed or equal) labels its start only.
    const Integer Decades = Den > 0 ? std::max(0, Round(Den)) : 0;
    const Integer W = C->TextWidth("103");
    const Integer Hh = std::abs(C->Font()->Height()) / 2 + 2;
    Double V = FAxisY.LogStart;
    for (Integer i = 0; i <= Decades; ++i) {
        // The distance from the top edge: with LogHigh 3, 300 rows and 3 decades, V = 10 gives 2 *
        // 300 / 3 = 200 rows.
        const Integer Py = Den > 0 ? FPlotTop + SatRound(std::fabs(Log10(V) - FAxisY.LogHigh) * FPlotHeight / Den)
                                   : FPlotTop + FPlotHeight;
        C->MoveTo(FDispRect.Left - FTickLen, DrawCoord(Py));
        C->LineTo(FDispRect.Left, DrawCoord(Py));
        Integer Y = Py - Hh;
        // Here i = 0 is the bottom label and i = Decades the top one, the reverse of the linear
        // scale. FScaleTexts is therefore filled from bottom to top as well.
        if (i == 0 && !BottomBandShown()) Y = Py - Hh * 15 / 10;
        if (i == Decades && !TopBandShown()) Y = Py;
        LogValText(V, FDispRect.Left - FTickLen - W - 1, DrawCoord(Y), C);
        // Drops the mantissa digit and the e: 1000 is formatted as 1e3, which leaves 3 and gives
        // "10^3"; 0.01 gives "10^-2".
        FScaleTexts.push_back("10^" + FormatFloat("0e-", V).substr(2));
        V *= 10;
    }
}

// ---------------------------------------------------------------------------
// Plot area
// ---------------------------------------------------------------------------
void TGraphFrame::DispRefresh() {
    if (!FPaintedOnce) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColDisplay);
    C->FillRect(FDispRect);
    // The fill above has wiped the XOR band. Were the flag left set, the next attempt to erase the
    // band would draw it instead.
    FLightShown = false;
    C->Pen()->SetColor(FColGrid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    if (PlotUsable()) {
        C->SetClipRect(FDispRect);
        DrawGridX();
        DrawGridY();
        C->NoClip();
        DrawData();
    }
    AfterData();
    // The crosshairs are gone with the old picture, so they are forgotten and not erased; a second
    // XOR would bring the old lines back. Forgetting them also makes DrawPointer and DrawMarker
    // draw again at unchanged positions.
    ForgetCrosshairs();
    if (!RefreshCompletes()) return;
    if (FZoomLight && PlotUsable()) {
        // The pixels are kept in FRubberBand because SetZoomLight erases the band with exactly
        // these. The band and the crosshairs come after the data, since an XOR line can be taken
        // off cleanly only while the picture beneath it stays the same.
        FRubberBand = ZoomWindowPixels();
        C->SetClipRect(FDispRect);
        XorBand(FRubberBand);
        C->NoClip();
        FLightShown = true;
    }
    DrawPointer();
    DrawMarker();
    Fire(onRefresh, this);
}

void TGraphFrame::DrawGridX() {
    TCanvas* C = Canvas();
    const Integer N = FAxisX.ScalaPart;
    auto Line = [&](Integer X) {
        C->MoveTo(DrawCoord(X), FDispRect.Top);
        C->LineTo(DrawCoord(X), FDispRect.Bottom);
    };
    if (!FAxisX.NonLinear) {
        for (Integer k = 1; k < N; ++k) Line(FPlotLeft + FPlotWidth * k / N);
        return;
    }
    const Double Den = FAxisX.LogHigh - FAxisX.LogLow;
    const Integer Decades = Den > 0 ? std::max(0, Round(Den)) : 0;
    Double V = FAxisX.LogStart;
    for (Integer i = 1; i <= Decades; ++i) {
        Line(ScaleX(V));
        if (N > 1)
            for (Integer k = 1; k < N; ++k) Line(ScaleX(10.0 / N * V * k));
        V *= 10;
    }
}

void TGraphFrame::DrawGridY() {
    TCanvas* C = Canvas();
    const Integer N = FAxisY.ScalaPart;
    auto Line = [&](Integer Y, TColor Col) {
        // Also drops the extreme rows that ScaleY returns for values far outside, so GridRowDrawn
        // hears only of rows really drawn.
        if (Y < FDispRect.Top || Y >= FDispRect.Bottom) return;
        C->Pen()->SetColor(Col);
        C->MoveTo(FPlotLeft, Y);
        // LineTo leaves out its end point, hence the extra column that makes the line reach the
        // last one.
        C->LineTo(FPlotLeft + FPlotWidth + 1, Y);
        GridRowDrawn(Y, Col);
    };
    if (!FAxisY.NonLinear) {
        for (Integer k = 1; k < N; ++k) Line(FPlotTop + FPlotHeight * k / N, FColGrid);
        const Integer Py0 = ScaleY(0.0);
        // Drawn after the grid, so it covers a grid line on the same row. It is left out when zero
        // lies outside the view or on its edge.
        if (FPlotTop < Py0 && Py0 < FDispRect.Bottom) {
            ZeroLinePen(C->Pen());
            C->MoveTo(FPlotLeft, Py0);
            C->LineTo(FPlotLeft + FPlotWidth + 1, Py0);
            GridRowDrawn(Py0, C->Pen()->Color());
        }
        // ZeroLinePen may have changed the pen, so style and colour are set back for what is drawn
        // next.
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetColor(FColGrid);
        return;
    }
    const Double Den = FAxisY.LogHigh - FAxisY.LogLow;
    const Integer Decades = Den > 0 ? std::max(0, Round(Den)) : 0;
    Double V = FAxisY.LogStart;
    std::vector<Double> Sub;
    for (Integer i = 1; i <= Decades; ++i) {
        Line(ScaleY(V), FColGrid);
        // LogSubGrid appends to the list, so the values of the previous decade have to go first.
        Sub.clear();
        LogSubGrid(FAxisY, V, Sub);
        for (Double S : Sub) Line(ScaleY(S), FColGrid);
        V *= 10;
    }
}

void TGraphFrame::LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const {
    const Integer N = A.ScalaPart;
    if (N > 1)
        for (Integer k = 1; k < N; ++k) Values.push_back(10.0 / N * V * k);
}

AnsiString TGraphFrame::ScaleLabelY(Double Value) const { return ScaleLabel(Value); }

// ---------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------
void TGraphFrame::ResetView() {
    if (FAxisX.NonLinear) {
        FXStart = FAxisX.LogStart;
        FXEnd = FAxisX.LogEnd;
    } else {
        FXStart = FAxisX.LinStart;
        FXEnd = FAxisX.LinEnd;
    }
    FXSpan = FXEnd - FXStart;
    FYTop = FAxisY.LinEnd;
    FYRange = FAxisY.LinEnd - FAxisY.LinStart;
    FYBottom = FAxisY.LinStart;
}

// Writes the fields directly instead of using the setters, which would draw lines with the old
// layout still on screen. A view from 0 to 10 puts the marker at 3 and the pointer at 6.
void TGraphFrame::DefaultCrosshairs() {
    FMarkerPosX = FXStart + 0.3 * FXSpan;
    FPointerPosX = FXStart + 0.6 * FXSpan;
    if (FAxisY.NonLinear) {
        FMarkerPosY = FAxisY.LogStart + 0.3 * (FAxisY.LogEnd - FAxisY.LogStart);
        FPointerPosY = FAxisY.LogStart + 0.6 * (FAxisY.LogEnd - FAxisY.LogStart);
    } else {
        FMarkerPosY = FYBottom + 0.3 * FYRange;
        FPointerPosY = FYBottom + 0.6 * FYRange;
    }
}

// Returns to the full range and drops any zoom. ResetView has to come first, because the zoom
// window and the crosshair defaults are derived from the view it sets.
void TGraphFrame::ParamChange() {
    ResetView();
    FAxisX.LogLow = Log10(FAxisX.LogStart);
    FAxisX.LogHigh = Log10(FAxisX.LogEnd);
    FAxisY.LogLow = Log10(FAxisY.LogStart);
    FAxisY.LogHigh = Log10(FAxisY.LogEnd);
    FZoomWindow = {FXStart, FXEnd, FYTop, FYBottom};
    FRubberBand = {FDispRect.Left + 1, FDispRect.Right - 1, FDispRect.Top + 1, FDispRect.Bottom - 1};
    DefaultCrosshairs();
    // On the first paint this is called from within Paint, and the flag keeps the two from calling
    // each other without end.
    if (FPaintedOnce) {
        BeforeParamPaint();
        Paint();
    }
    AfterParamChange();
}

// ---------------------------------------------------------------------------
// Crosshairs
// ---------------------------------------------------------------------------
void TGraphFrame::ForgetCrosshairs() {
    // The flags tell what is on the screen and must match it exactly: a wrong flag would make an
    // erase draw a line or leave one standing.
    FPtrPx = FPtrPy = FMrkPx = FMrkPy = -1;
    FPtrVShown = FPtrHShown = FMrkVShown = FMrkHShown = false;
}

namespace {
// Drawing the same lines twice restores the picture, so one function both draws and erases. An
// erase needs the same colour, positions and flags as the drawing before it. Pen mode and width
// are set back because other drawing relies on them.
void XorLines(TCanvas* C, TColor Col, const TRect& D, Integer Px, Integer Py, Boolean V, Boolean H) {
    C->Pen()->SetColor(Col);
    C->Pen()->SetMode(pmNotXor);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(2);
    if (V) {
        C->MoveTo(DrawCoord(Px), D.Top);
        C->LineTo(DrawCoord(Px), D.Bottom);
    }
    if (H) {
        C->MoveTo(D.Left, DrawCoord(Py));
        C->LineTo(D.Right, DrawCoord(Py));
    }
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
}
}  // namespace

void TGraphFrame::EraseCrosshairs() {
    if (!FPaintedOnce) return;
    TCanvas* C = Canvas();
    if (FPtrVShown || FPtrHShown) XorLines(C, FPointerCol, FDispRect, FPtrPx, FPtrPy, FPtrVShown, FPtrHShown);
    if (FMrkVShown || FMrkHShown) XorLines(C, FMarkerCol, FDispRect, FMrkPx, FMrkPy, FMrkVShown, FMrkHShown);
    ForgetCrosshairs();
}

void TGraphFrame::DrawPointer() {
    if (!FPaintedOnce || !FMeasEnable || !PlotUsable()) return;
    FitPointer();
    const Integer Px = ScaleX(FPointerPosX), Py = ScaleY(FPointerPosY);
    // Nothing moves on the screen, so erasing and redrawing would just flicker.
    if (Px == FPtrPx && Py == FPtrPy) return;
    TCanvas* C = Canvas();
    // Take the old lines off, then draw the new ones; a horizontal line stands
    // only strictly inside the plot.
    if (FPtrVShown || FPtrHShown) XorLines(C, FPointerCol, FDispRect, FPtrPx, FPtrPy, FPtrVShown, FPtrHShown);
    const Boolean HIn = FPlotTop < Py && Py < FPlotTop + FPlotHeight;
    // FitPointer has just brought X into the view, so the vertical line is drawn without a test.
    XorLines(C, FPointerCol, FDispRect, Px, Py, true, HIn);
    FPtrVShown = true;
    FPtrHShown = HIn;
    FPtrPx = Px;
    FPtrPy = Py;
    if (FMeasEnable && ReadoutsShown()) ShowPos();
}

void TGraphFrame::DrawMarker() {
    if (!FPaintedOnce || !FMeasEnable || !PlotUsable()) return;
    FitMarker();
    const Integer Px = ScaleX(FMarkerPosX), Py = ScaleY(FMarkerPosY);
    if (Px == FMrkPx && Py == FMrkPy) return;
    TCanvas* C = Canvas();
    if (FMrkVShown || FMrkHShown) XorLines(C, FMarkerCol, FDispRect, FMrkPx, FMrkPy, FMrkVShown, FMrkHShown);
    Boolean VIn = false, HIn = false;
    // MarkerLines decides on both lines; the results are stored so that the next erase takes off
    // just what was drawn.
    MarkerLines(Px, Py, VIn, HIn);
    XorLines(C, FMarkerCol, FDispRect, Px, Py, VIn, HIn);
    FMrkVShown = VIn;
    FMrkHShown = HIn;
    FMrkPx = Px;
    FMrkPy = Py;
    if (FMeasEnable && ReadoutsShown()) ShowPos();
}

void TGraphFrame::FitPointer() {
    // A zoom may have narrowed the view since the position was set, so X is corrected before
    // drawing. Y is not moved; its line is left out when it falls outside the plot.
    if (!(FPointerPosX >= FXStart && FPointerPosX <= FXEnd)) FPointerPosX = FXStart + FXSpan / 2;
}

void TGraphFrame::FitMarker() {
    if (!(FMarkerPosX >= FXStart && FMarkerPosX <= FXEnd)) FMarkerPosX = FXStart + FXSpan / 2;
}

void TGraphFrame::MarkerLines(Integer Px, Integer Py, Boolean& V, Boolean& H) const {
    V = FPlotLeft < Px && Px < FPlotLeft + FPlotWidth;
    H = FPlotTop < Py && Py < FPlotTop + FPlotHeight;
}

void TGraphFrame::SetMeasEna(Boolean Value) {
    if (Value == FMeasEnable) return;
    FMeasEnable = Value;
    if (!FPaintedOnce) return;
    MeasSwitching(Value);
    // One sequence serves both directions: the erase goes by what is shown, and the two draw calls
    // return at once when measuring is now off.
    EraseCrosshairs();
    DrawPointer();
    DrawMarker();
    ShowPos();
    MeasSwitched(Value);
}

void TGraphFrame::CalcMeasPoints(Integer X, Integer Y, TShiftState Shift) {
    if (!FMeasEnable) return;
    Double Vx = 0, Vy = 0;
    // The whole set is compared, so a left drag with Ctrl or with a second button held moves
    // nothing. The setters check the values and redraw the lines.
    if (Shift == TShiftState{ssLeft}) {
        PointToScale(X, Y, Vx, Vy);
        SetPointerPosX(Vx);
        SetPointerPosY(Vy);
    } else if (Shift == TShiftState{ssRight}) {
        PointToScale(X, Y, Vx, Vy);
        SetMarkerPosX(Vx);
        SetMarkerPosY(Vy);
    }
}

AnsiString TGraphFrame::ReadoutX(Double Value, Boolean Relative) {
    return FormatEinh(Value, FAxisX.UnitName.str(), true, false) + (Relative ? " rel" : " abs");
}

void TGraphFrame::ShowPos() {
    if (!FPaintedOnce || !ReadoutsShown()) return;
    DrawReadouts();
}

void TGraphFrame::DrawReadouts() {
    TCanvas* C = Canvas();
    UseLabelFont();
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    C->Font()->SetStyle({});
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    auto Write = [&](Integer Box, const AnsiString& Text) {
        // Boxes the layout does not have are skipped: with two boxes, just the absolute pointer
        // values appear and the differences in 3 and 4 are dropped.
        if (Box < 1 || Box > FReadoutCount) return;
        const TRect& R = FReadout[Box - 1];
        C->TextRect(R, R.Left + 1, R.Top - 1, Text);
    };
    if (FMeasEnable) {
        C->Font()->SetColor(FAxisX.UnitCol);
        Write(1, ReadoutX(FPointerPosX, false));
        // Pointer minus marker, so the sign shows the direction: pointer 2 and marker 6 give -4.
        Write(3, ReadoutX(FPointerPosX - FMarkerPosX, true));
        C->Font()->SetColor(FAxisY.UnitCol);
        const std::string& U = FAxisY.UnitName.str();
        Write(2, FormatEinh(FPointerPosY, U, true, false) + " abs");
        Write(4, FormatEinh(FPointerPosY - FMarkerPosY, U, true, false) + " rel");
    } else {
        for (Integer k = 0; k < std::min<Integer>(FReadoutCount, MaxChannels); ++k) {
            C->Font()->SetColor(FChan[k].Col);
            Write(k + 1, FChan[k].Name);
        }
    }
}

// ---------------------------------------------------------------------------
// Mouse: measuring and the rubber band
// ---------------------------------------------------------------------------
Boolean TGraphFrame::InDisplay(Integer X, Integer Y) const {
    // Left and top belong to the plot, right and bottom do not, in line with the drawn rectangle.
    return X >= FDispRect.Left && X < FDispRect.Right && Y >= FDispRect.Top && Y < FDispRect.Bottom;
}

Boolean TGraphFrame::ZoomShift(TShiftState Shift) {
    return Shift == TShiftState{ssShift, ssLeft} || Shift == TShiftState{ssMiddle};
}

void TGraphFrame::ClipMouse(Boolean On) {
    if (On) {
        // ClipCursor expects screen coordinates, so the control's origin is added to the plot
        // rectangle.
        const TPoint O = ClientOrigin();
        TRect R = FDispRect;
        R.Left += O.X;
        R.Right += O.X;
        R.Top += O.Y;
        R.Bottom += O.Y;
        ClipCursor(&R);
        FMouseClipped = true;
    } else {
        ClipCursor(nullptr);
        FMouseClipped = false;
    }
}

TColor TGraphFrame::BandColor() const { return ZoomBandColor; }

// Calling this twice with the same corners restores the picture. The clear brush keeps the inside
// from being filled, and the solid one is put back for the text and fills that follow.
void TGraphFrame::XorBand(const TRubberBand& B) {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(BandColor());
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(2);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(DrawCoord(B.X1), DrawCoord(B.Y1), DrawCoord(B.X2), DrawCoord(B.Y2));
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);
}

TRubberBand TGraphFrame::ZoomWindowPixels() const {
    // Y goes through the linear formula in both modes, because MouseUp calculates the corner
    // values that way.
    return {ScaleX(FZoomWindow.XStart), ScaleX(FZoomWindow.XEnd), ScaleYLin(FZoomWindow.YTop),
            ScaleYLin(FZoomWindow.YBottom)};
}

void TGraphFrame::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    if (!FPaintedOnce || !InDisplay(X, Y)) return;
    ClipMouse(true);
    if (FZoomEnable && ZoomShift(Shift)) {
        FZooming = true;
        // Nothing is drawn yet, so the first move must not try to erase a band. Returning here
        // keeps the crosshairs where they are during a zoom drag.
        FBandShown = false;
        FRubberBand = {X, X, Y, Y};
        return;
    }
    CalcMeasPoints(X, Y, Shift);
    FLastMouseX = X;
    FLastMouseY = Y;
}

void TGraphFrame::MouseMove(TShiftState Shift, int X, int Y) {
    if (!FPaintedOnce || !InDisplay(X, Y)) return;
    if (FZoomEnable && ZoomShift(Shift)) {
        if (FZooming) {
            // The old band has to be taken off before its corner is overwritten, as its pixels are
            // known nowhere else.
            if (FBandShown) XorBand(FRubberBand);
            FRubberBand.X2 = X;
            FRubberBand.Y2 = Y;
            XorBand(FRubberBand);
            FBandShown = true;
        }
        return;
    }
    // Move messages can arrive without any movement, so equal positions are skipped.
    if (X != FLastMouseX || Y != FLastMouseY) {
        CalcMeasPoints(X, Y, Shift);
        FLastMouseX = X;
        FLastMouseY = Y;
    }
}

void TGraphFrame::MouseUp(TMouseButton, TShiftState, int, int) {
    // Released before any return below, so the mouse is set free whatever the button was used for.
    ClipMouse(false);
    if (!FZoomEnable || !FZooming) return;
    FZooming = false;
    if (FBandShown) XorBand(FRubberBand);
    FBandShown = false;
    TRubberBand B = FRubberBand;
    // A click or a perfectly straight drag spans no area and would give a range of zero, so the
    // view stays as it is.
    if (B.X1 == B.X2 || B.Y1 == B.Y2) return;
    // The drag may run in any direction. After sorting, Y1 is the upper edge and so gives the top
    // value: with top 10, range 10 and 200 rows, an edge 50 rows down gives 7.5.
    if (B.X1 > B.X2) std::swap(B.X1, B.X2);
    if (B.Y1 > B.Y2) std::swap(B.Y1, B.Y2);
    FRubberBand = B;
    // Values of the corners; Y by the linear formula.
    const Double Xa = FPlotWidth == 0 ? FXStart : FXStart + Double(B.X1 - FPlotLeft) * FXSpan / FPlotWidth;
    const Double Xb = FPlotWidth == 0 ? FXStart : FXStart + Double(B.X2 - FPlotLeft) * FXSpan / FPlotWidth;
    const Double Ya = FPlotHeight == 0 ? FYTop : FYTop - Double(B.Y1 - FPlotTop) * FYRange / FPlotHeight;
    const Double Yb = FPlotHeight == 0 ? FYTop : FYTop - Double(B.Y2 - FPlotTop) * FYRange / FPlotHeight;
    const TZoomWindow W{Xa, Xb, Ya, Yb};
    // A refused window leaves FZoomWindow and the view unchanged, and onZoomSet does not fire.
    if (!ZoomAccepted(W)) return;
    FZoomWindow = W;
    ShowZoomed();
    Fire(onZoomSet, this);
}

// ---------------------------------------------------------------------------
// ZoomLight
// ---------------------------------------------------------------------------
void TGraphFrame::SetZoomLight(Boolean Value) {
    if (!FPaintedOnce || Value == FZoomLight) return;
    TCanvas* C = Canvas();
    if (Value) {
        // Set before ShowFullView, because a refresh during that call then draws the band itself
        // and sets FLightShown. The test below draws it only if that did not happen; a second XOR
        // would remove it again.
        FZoomLight = true;
        ShowFullView();
        if (!FLightShown && PlotUsable()) {
            FRubberBand = ZoomWindowPixels();
            C->SetClipRect(FDispRect);
            XorBand(FRubberBand);
            C->NoClip();
            FLightShown = true;
        }
    } else {
        // The band is erased with its stored pixels while the full view is still on screen. The
        // flag is cleared before RestoreView so that a refresh there does not draw it again, and
        // the pixels are then recalculated for the restored scale.
        if (FLightShown) {
            C->SetClipRect(FDispRect);
            XorBand(FRubberBand);
            C->NoClip();
            FLightShown = false;
        }
        FZoomLight = false;
        RestoreView();
        FRubberBand = ZoomWindowPixels();
    }
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------
void TGraphFrame::FreeSnapshot() {
    TBitmap* B = FSnapshot;
    FSnapshot = nullptr;
    delete B;
}

// The frame keeps ownership of the returned bitmap. It is valid until the next call, FClearBmp or
// the end of the frame, so callers must copy what they want to keep and must not delete it.
TBitmap* TGraphFrame::FHardCopy() {
    // Brings the surface up to date first, since the snapshot copies the pixels as they stand.
    if (SurfaceDirty()) PaintSurface();
    FreeSnapshot();
    FSnapshot = new TBitmap();
    FSnapshot->SetSize(Width(), Height());
    const TRect All(0, 0, Width(), Height());
    if (TCanvas* C = Canvas()) FSnapshot->Canvas()->CopyRect(All, C, All);
    return FSnapshot;
}

// The argument is ignored: the frame's own snapshot is freed, and any pointer handed out by
// FHardCopy is invalid afterwards.
void TGraphFrame::FClearBmp(TBitmap*) { FreeSnapshot(); }
