// TOscillo: layout, the traces, the readout boxes, the position bar, the
// cursors and the zoom.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Oscillo.h"
#include "SysUtils.h"

// --- layout -----------------------------------------------------------------
Boolean TOscillo::TopBandShown() const {
    return FDisplayTyp == Oscillo::complete || FDisplayTyp == Oscillo::topScreen;
}

// Besides the layout, this gates the position bar and the readouts: LayoutBands, DrawSize and
// ReadoutsShown all ask it first.
Boolean TOscillo::BottomBandShown() const {
    return FDisplayTyp == Oscillo::complete || FDisplayTyp == Oscillo::bottomScreen;
}

// No label column: the bands and the display span the work rectangle less two
// pixels at the sides.
void TOscillo::AdjustDisplay(TRect& Disp) {
    TRect Inner = FWork;
    Inner.Left += 2;
    Inner.Right -= 2;
    // Both band rectangles are computed in every display type; the switch below decides which of
    // them is cut out of the display rectangle.
    FTopBand = TRect(Inner.Left, Inner.Top, Inner.Right, Inner.Top + 23);
    FBottomBand = TRect(Inner.Left, Inner.Bottom - FBandHeight, Inner.Right, Inner.Bottom);
    Disp = Inner;
    switch (FDisplayTyp) {
        case Oscillo::complete:
            Disp.Top = FTopBand.Bottom;
            Disp.Bottom = FBottomBand.Top;
            break;
        case Oscillo::fullSize: Disp.Left += 3; break;
        case Oscillo::topScreen: Disp.Top = FTopBand.Bottom; break;
        case Oscillo::bottomScreen: Disp.Bottom = FBottomBand.Top; break;
    }
    // The boxes start empty, and LayoutBands fills them only when the bottom band is shown. An
    // empty box is what makes DrawSize and ReadoutsShown decline to draw.
    FTimeBox = FLeftBox = FMiddleBox = FPosBar = TRect();
    for (auto& T : FTexts) T.clear();
}

void TOscillo::LayoutBands() {
    TCanvas* C = Canvas();
    // The display's frame is gray and white.
    TRect F = FDispRect;
    // The frame is two pixels wide and is laid outside FDispRect, so it covers none of the
    // display.
    F.Left -= 2;
    F.Top -= 2;
    F.Right += 2;
    F.Bottom += 2;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    Frame3D(C, F, clGray, clWhite, 2);
    if (!BottomBandShown()) return;
    // Below 270 pixels the boxes shrink with the control so that three still fit side by side: a
    // width of 240 gives 240 / 3 - 10 = 70.
    const Integer A = Width() >= 270 ? 80 : Width() / 3 - 10;
    TRect Band = FBottomBand;
    Band.Top += 2;
    const Integer H = Band.Bottom - Band.Top;
    // The bar takes the lowest third of the band and the time box sits above it. With H = 36 the
    // time box ends 21 pixels below Band.Top and the bar starts at 22.
    FPosBar = TRect(FDispRect.Right - A, Band.Bottom - H / 3 - 2, FDispRect.Right, Band.Bottom - 4);
    FTimeBox = TRect(FPosBar.Left, Band.Top + 4, FPosBar.Right, Band.Top + H / 2 + 3);
    FLeftBox = TRect(FDispRect.Left, Band.Top + 4, FDispRect.Left + A, Band.Bottom - 4);
    FMiddleBox = FLeftBox;
    FMiddleBox.Left = FLeftBox.Right + 10;
    FMiddleBox.Right = FMiddleBox.Left + A;
    for (TRect* R : {&FPosBar, &FTimeBox, &FLeftBox, &FMiddleBox}) Frame3D(C, *R, clGray, clWhite, 1);
    // One more pixel on each side keeps the fills of DrawSize off the bevel.
    FPosBar.Left += 1;
    FPosBar.Top += 1;
    FPosBar.Right -= 1;
    FPosBar.Bottom -= 1;
}

// --- grid and traces ------------------------------------------------------------
void TOscillo::DrawGridX() {
    // Dotted grid; the horizontal lines keep the pen.
    Canvas()->Pen()->SetStyle(psDot);
    TGraphFrame::DrawGridX();
}

// A clear pen leaves no mark, so a zero line drawn with it stays invisible.
void TOscillo::ZeroLinePen(TPen* P) const { P->SetStyle(psClear); }

void TOscillo::UpdateVisible() {
    // While zoomed, the zoom window follows the time range in view, so that switching to the full
    // view and back returns to the same place.
    if (!FZoomFull) {
        FZoomWindow.XStart = FXStart;
        FZoomWindow.XEnd = FXEnd;
    }
    FXSpan = FXEnd - FXStart;
    // Time divided by the buffer's time base gives divisions, times samples per division gives the
    // index. With 0.001 s and 100 samples per division, a view from 0.002 to 0.005 s covers
    // samples 200 to 499, which makes 299 steps.
    FFirstVisible = Round(FXStart / FBufTimeBase * FSamplesXdiv);
    FLastVisible = Round(FXEnd / FBufTimeBase * FSamplesXdiv) - 1;
    FVisibleSteps = FLastVisible - FFirstVisible;
}

void TOscillo::DrawData() {
    UpdateVisible();
    if (FBufferFill <= 0) return;
    // About one sample is drawn per pixel column: 5000 visible samples on 500 pixels give a step
    // of 10. A step below one, or as large as the filled part of the buffer, falls back to 1.
    Integer E = Round((FXSpan / FBufTimeBase * FSamplesXdiv) / FPlotWidth);
    if (E >= FBufferFill || E < 1) E = 1;
    // Indices beyond the buffer (a view raised past its end) are not drawn.
    const Integer Last = std::min(FLastVisible, FBufferLen - 1);
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->SetClipRect(FDispRect);
    // Each call draws from i - E to i, so the loop starts one step after the first visible sample.
    for (Integer i = FFirstVisible + E; i <= Last; i += E) DrawSignals(i, E);
    C->NoClip();
}

void TOscillo::AfterData() {
    // DrawSize needs current indices even when the plot area is too small to draw traces in.
    if (!PlotUsable()) UpdateVisible();
    if (!FRecStart) DrawSize();
}

void TOscillo::DrawSignals(Integer Index, Integer Step) {
    if (!PaintedOnce() || !PlotUsable() || FVisibleSteps <= 0) return;
    const Integer P = Index - Step;
    // Sample P is always read, but Index only when the points are joined, so only then must it lie
    // inside the buffer.
    if (P < 0 || P >= FBufferLen || (Joined() && (Index < 0 || Index >= FBufferLen))) return;
    auto Px = [&](Integer I) {
        // The product is formed in 64 bits because index times width can pass the 32-bit range, as
        // 1000000 * 3000 does. The first visible sample lands on FPlotLeft, the last on FPlotLeft
        // + FPlotWidth. FVisibleSteps is known to be positive from the check above.
        return Integer(FPlotLeft + (int64_t(I) - FFirstVisible) * FPlotWidth / FVisibleSteps);
    };
    Double VP[4], VI[4];
    Boolean Drawn[4];
    for (int n = 0; n < 4; ++n) {
        Drawn[n] = FChan[n].Vis;
        // Hidden channels are computed too, because a hidden channel can still be the second part
        // of a sum.
        VP[n] = FCh[n].InvFactor * FBuf[n][P] + FCh[n].Offs;
        VI[n] = Joined() ? FCh[n].InvFactor * FBuf[n][Index] + FCh[n].Offs : 0.0;
    }
    // The sum replaces the trace of A and suppresses that of B; it appears only if A itself is
    // visible. A factor of -1 turns values 2 and 0.5 into the difference 1.5.
    auto Add = [&](int A, int B) {
        Drawn[B] = false;
        VP[A] += FChanAddMode * VP[B];
        VI[A] += FChanAddMode * VI[B];
    };
    // Channel numbers count from 1, the arrays from 0. The second channel must have the higher
    // number; after channel 3 only channel 4 is left, so FChanAddB is not consulted there.
    if (FChanAddA == 1 && FChanAddB >= 2 && FChanAddB <= 4)
        Add(0, FChanAddB - 1);
    else if (FChanAddA == 2 && (FChanAddB == 3 || FChanAddB == 4))
        Add(1, FChanAddB - 1);
    else if (FChanAddA == 3)
        Add(2, 3);
    TCanvas* C = Canvas();
    const Integer XP = Px(P), XI = Joined() ? Px(Index) : 0;
    for (int n = 0; n < 4; ++n) {
        if (!Drawn[n]) continue;
        const Integer YP = ScaleYLin(VP[n]);
        if (Joined()) {
            C->Pen()->SetColor(FChan[n].Col);
            // Values far off the view are limited to coordinates of moderate size; the clip
            // rectangle set in DrawData cuts off what lies outside the display.
            C->MoveTo(XP, std::clamp(YP, -100000, 100000));
            C->LineTo(XI, std::clamp(ScaleYLin(VI[n]), -100000, 100000));
        } else {
            C->SetPixels(XP, YP, FChan[n].Col);
        }
    }
}

void TOscillo::DrawSize() {
    if (!PaintedOnce() || !BottomBandShown() || FPosBar.IsEmpty() || FBufferLen <= 0) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    C->FillRect(FPosBar);
    const Integer W = FPosBar.Right - FPosBar.Left;
    // The bar's width stands for the whole buffer: with W = 78 and 1000 samples, a view of 250 to
    // 499 is marked from pixel 19 to 38.
    Integer A = Integer(int64_t(W) * FFirstVisible / FBufferLen);
    Integer B = Integer(int64_t(W) * FLastVisible / FBufferLen);
    // A view reaching past the buffer's end marks up to the bar's end; a
    // narrow view keeps a mark one pixel wide inside the bar.
    A = std::clamp(A, 0, W);
    B = std::clamp(B, 0, W);
    if (A == B) {
        if (A > 0)
            --A;
        else
            ++B;
    }
    C->Brush()->SetColor(clRed);
    C->FillRect(TRect(FPosBar.Left + A, FPosBar.Top, FPosBar.Left + B, FPosBar.Bottom));
}

// --- readouts -----------------------------------------------------------------------
Boolean TOscillo::ReadoutsShown() const { return BottomBandShown() && !FMiddleBox.IsEmpty(); }

void TOscillo::DrawReadouts() {
    TCanvas* C = Canvas();
    C->NoClip();
    for (auto& T : FTexts) T.clear();
    // Each box holds two lines, the second starting Half pixels below the top. A box 28 pixels
    // high gives 13 and the larger font, one of 22 gives 10 and the smaller.
    const Integer Half = FMiddleBox.Height() / 2 - 1;
    C->Font()->Assign(Font());
    C->Font()->SetSize(Half > 10 ? 9 : 8);
    C->Font()->SetStyle({fsBold});
    C->Pen()->SetMode(pmCopy);
    auto Write = [&](int Line, const TRect& R, Integer Y, TColor Col, Boolean Opaque, TColor Back,
                     const AnsiString& Text) {
        const AnsiString S = Text.substr(0, 20);
        // FTexts keeps the text as shown, cut to 20 characters.
        FTexts[Line] = S;
        C->Font()->SetColor(Col);
        C->Brush()->SetColor(Back);
        C->Brush()->SetStyle(Opaque ? bsSolid : bsClear);
        C->TextRect(R, R.Left, Y, S);
        C->Brush()->SetStyle(bsSolid);
    };
    const int M = FMeasChan >= 1 && FMeasChan <= 4 ? FMeasChan : 1;  // 0 until first written
    const Double Diff = FPointerPosX - FMarkerPosX;
    const TRect& T = FTimeBox;
    const TRect& L = FLeftBox;
    const TRect& Mi = FMiddleBox;
    // While measuring, this is the signed distance from marker to pointer, otherwise the time span
    // in view.
    Write(0, T, T.Top, clYellow, true, clBlack,
          "dT : " + FormatEinh(MeasEnable() ? Diff : FXSpan, "s", true, true));
    if (!MeasEnable()) {
        Write(1, L, L.Top - 1, FChan[0].Col, true, ColDisplay(), "Ch1 " + FormatEinh(FBufGain[0], "V/d", false, true));
        // The upper line must come first: its opaque brush fills the whole box, and the lower line
        // is written with a clear brush so as not to wipe it out.
        Write(2, L, L.Top + Half, FChan[1].Col, false, ColDisplay(),
              "Ch2 " + FormatEinh(FBufGain[1], "V/d", false, true));
        Write(3, Mi, Mi.Top - 1, FChan[2].Col, true, ColDisplay(),
              "Ch3 " + FormatEinh(FBufGain[2], "V/d", false, true));
        Write(4, Mi, Mi.Top + Half, FChan[3].Col, false, ColDisplay(),
              "Ch4 " + FormatEinh(FBufGain[3], "V/d", false, true));
    } else {
        // Equal cursor positions would divide by zero. The sign is dropped because the marker may
        // lie to the right of the pointer; 0.002 s apart reads 500 Hz either way.
        const AnsiString F = Diff == 0 ? AnsiString("F: --Hz")
                                       : "F: " + FormatEinh(1 / std::fabs(Diff), "Hz", true, true);
        Write(1, L, L.Top - 1, clYellow, true, clBlack, F);
        // Volts per sample unit of the measured channel (none on a zero-sized view).
        const Double Fv = FNormYsize > 0 ? FAxisY.ScalaPart * FBufGain[M - 1] / (2 * FNormYsize) : 0.0;
        const TColor Col = FChan[M - 1].Col;
        Write(3, Mi, Mi.Top - 1, Col, true, ColDisplay(),
              "dV : " + FormatEinh((FPointerPosY - FMarkerPosY) * Fv, "V", true, true));
        // Subtracting the channel's offset measures from that channel's own zero level.
        Write(4, Mi, Mi.Top + Half, Col, false, ColDisplay(),
              "V   : " + FormatEinh((FPointerPosY - FCh[M - 1].Offs) * Fv, "V", true, true));
    }
    C->Font()->SetStyle({});
}

// --- values and pixels ----------------------------------------------------------------
void TOscillo::ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const {
    PX = ScaleX(X);
    PY = ScaleYLin(Y);
}

// --- cursors ----------------------------------------------------------------------------
void TOscillo::SetPointerPosX(Double Value) {
    // NaN fails every comparison, so without this line it would count as out of range and move the
    // pointer to the middle.
    if (std::isnan(Value)) return;
    // A position outside the view goes to its middle, not to the nearest edge: in a view from 2 to
    // 6, a value of 9 becomes 4. FXSpan must therefore match FXStart and FXEnd.
    if (!(Value >= FXStart && Value <= FXEnd)) Value = FXStart + FXSpan / 2;
    if (Value == FPointerPosX) return;
    FPointerPosX = Value;
    DrawPointer();
}

void TOscillo::SetMarkerPosX(Double Value) {
    if (std::isnan(Value)) return;
    if (!(Value >= FXStart && Value <= FXEnd)) Value = FXStart + FXSpan / 2;
    if (Value == FMarkerPosX) return;
    FMarkerPosX = Value;
    DrawMarker();
}

namespace {
// A value beyond the limit comes back halfway between zero and that limit: with N = 100, 150
// becomes 50 and -150 becomes -50, while 80 and 100 stay.
Double FitY(Double V, Double N) {
    if (V < -N) return -N / 2;
    if (V > N) return N / 2;
    return V;
}
}  // namespace

void TOscillo::SetPointerPosY(Double Value) {
    if (std::isnan(Value)) return;
    Value = FitY(Value, FNormYsize);
    if (Value == FPointerPosY) return;
    FPointerPosY = Value;
    DrawPointer();
}

void TOscillo::SetMarkerPosY(Double Value) {
    if (std::isnan(Value)) return;
    Value = FitY(Value, FNormYsize);
    if (Value == FMarkerPosY) return;
    FMarkerPosY = Value;
    DrawMarker();
}

// Unlike the setter, this moves the pointer to the nearest edge and draws nothing. FXStart must
// not exceed FXEnd, as std::clamp requires.
void TOscillo::FitPointer() { FPointerPosX = std::clamp(FPointerPosX, FXStart, FXEnd); }

// A marker outside the visible time range is not drawn (and not moved).
void TOscillo::MarkerLines(Integer, Integer Py, Boolean& V, Boolean& H) const {
    V = FMarkerPosX >= FXStart && FMarkerPosX <= FXEnd;
    H = V && FPlotTop < Py && Py < FPlotTop + FPlotHeight;
}

// --- views --------------------------------------------------------------------------------
// The frame's first ParamChange must not replace the oscilloscope's own view,
// zoom window and cursors: they are kept here and put back afterwards.
void TOscillo::ResetView() {
    FKeptZoom = FZoomWindow;
    FKept[0] = FPointerPosX;
    FKept[1] = FPointerPosY;
    FKept[2] = FMarkerPosX;
    FKept[3] = FMarkerPosY;
    FKeptView[0] = FXStart;
    FKeptView[1] = FXEnd;
    FKeptView[2] = FYTop;
    // SetYView takes the height as a signed distance from the top, negative downwards, hence the
    // minus sign.
    FKeptView[3] = -FYRange;
}

// Relies on ResetView having filled the kept values beforehand.
void TOscillo::AfterParamChange() {
    FZoomWindow = FKeptZoom;
    FPointerPosX = FKept[0];
    FPointerPosY = FKept[1];
    FMarkerPosX = FKept[2];
    FMarkerPosY = FKept[3];
    FXStart = FKeptView[0];
    FXEnd = FKeptView[1];
    FXSpan = FXEnd - FXStart;
    SetYView(FKeptView[2], FKeptView[3]);
}

void TOscillo::SetZoomFull(Boolean Value) {
    if (Value == FZoomFull) return;
    FZoomFull = Value;
    if (Value) {
        // The full span is the number of divisions times the buffer's time base, for example 10 *
        // 0.001 = 0.01 s.
        FXSpan = FAxisX.ScalaPart * FBufTimeBase;
        FXStart = FSavedTimeStart;
        FXEnd = FXStart + FXSpan;
        SetYView(FNormYsize, -2 * FNormYsize);
    } else {
        // The start of the full view must be saved before the next line overwrites it; the branch
        // above returns to it.
        FSavedTimeStart = FXStart;
        FXStart = FZoomWindow.XStart;
        FXEnd = FZoomWindow.XEnd;
        FXSpan = FXEnd - FXStart;
        SetYView(FZoomWindow.YTop, FZoomWindow.YBottom - FZoomWindow.YTop);
    }
    DispRefresh();
}

Boolean TOscillo::ZoomAccepted(const TZoomWindow& W) const {
    // A window needs at least a hundredth of a division in time and a hundredth of FNormYsize in
    // height. A reversed time range is negative and thus refused, while the vertical edges may
    // come in either order.
    return !(W.XEnd - W.XStart < FBufTimeBase / 100 || std::fabs(W.YTop - W.YBottom) < FNormYsize / 100);
}

void TOscillo::ShowZoomed() {
    // Setting the flag first gets SetZoomFull past its test for an unchanged value, so a new zoom
    // window takes effect even when the view is already zoomed.
    FZoomFull = true;
    SetZoomFull(false);
}

void TOscillo::ShowFullView() {
    // Holds one state only: a second call before RestoreView would overwrite it with true.
    FSavedZoomFull = FZoomFull;
    SetZoomFull(true);
}

void TOscillo::RestoreView() { SetZoomFull(FSavedZoomFull); }
