// TytGraph: the texts of the label row, the position bar, replay forward and
// backward, the backward one-pixel scroll and paging.
#include <algorithm>
#include <cmath>

#include "SysUtils.h"
#include "Ytgraph.h"

// ---------------------------------------------------------------------------
// Paint while a replay runs
// ---------------------------------------------------------------------------
void TytGraph::Paint() {
    // A replay draws the display column by column; a repaint meanwhile shows
    // the frame only, and the replay fills the display again.
    if (FPlaying) {
        TRahmen::Paint();
        return;
    }
    TGraphFrame::Paint();
}

// ---------------------------------------------------------------------------
// Label row
// ---------------------------------------------------------------------------
void TytGraph::DrawScalaX() {
    // Texts are placed at FLabelY inside the bottom band, so without that band there is nothing to
    // draw. The date goes through TextRect, which clips it to its box. ShowTime comes last and
    // adds the start and end times.
    if (!BottomBandShown()) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBgnd());
    C->Font()->SetStyle({});
    C->Font()->SetColor(UnitColX());
    if (!FDateBox.IsEmpty()) C->TextRect(FDateBox, FDateBox.Left + 2, FLabelY, DateToStr(FRecordDate));
    C->Font()->SetStyle({fsBold});
    const AnsiString Label = "time";
    C->TextOut(FEndBox.Left - C->TextWidth(Label) - 5, FLabelY, Label);
    C->Font()->SetStyle({});
    ShowTime();
}

// Formatting and drawing are separate steps. When UpdateTimeTexts refuses, before the first paint
// or without a bottom band, nothing is drawn and the old texts stay stored.
void TytGraph::ShowTime() {
    if (UpdateTimeTexts()) DrawTimeTexts();
}

Boolean TytGraph::UpdateTimeTexts() {
    if (!FPaintedOnce || !BottomBandShown()) return false;
    FEndText = TimeLabel(FXEnd);
    FStartText = TimeLabel(FXStart);
    return true;
}

// The end time is set flush right by its measured width and the start time flush left, each
// clipped to its own box. UseLabelFont has to come before TextWidth, as the width depends on the
// font.
void TytGraph::DrawTimeTexts() {
    TCanvas* C = Canvas();
    UseLabelFont();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBgnd());
    C->Font()->SetStyle({});
    C->Font()->SetColor(clBlack);
    if (!FEndBox.IsEmpty()) C->TextRect(FEndBox, FEndBox.Right - C->TextWidth(FEndText), FLabelY, FEndText);
    if (!FStartBox.IsEmpty()) C->TextRect(FStartBox, FStartBox.Left, FLabelY, FStartText);
}

void TytGraph::AfterData() { DrawSize(); }

// Shows where the window FXStart..FXEnd lies within the recording: red for the window, silver for
// the rest. With a bar of 200 pixels, a recording of 0..100 and a window of 40..60, A is 80 and B
// is 120.
void TytGraph::DrawSize() {
    if (!FPaintedOnce || !BottomBandShown()) return;
    const TRect R = FPosBar;
    const Integer W = R.Width();
    if (W <= 0 || R.Height() <= 0) return;
    Double Total = FRecEnd - FRecStart;
    // A recording shorter than the window is measured against the window's span, so the bar's
    // scale never drops below one screen. The negated comparison also catches a total that is not
    // a number.
    if (!(Total >= FXSpan)) Total = FXSpan;
    // Both ends stay inside the bar, whatever the window and recording say.
    auto Pos = [&](Double T) -> Integer {
        // The limits are tested before Round, so a huge quotient is never converted to an integer,
        // and a quotient that is not a number ends at 0.
        const Double P = (T - FRecStart) * W / Total;
        if (!(P > 0)) return 0;
        if (P >= W) return W;
        return Round(P);
    };
    Integer A = Pos(FXStart), B = Pos(FXEnd);
    if (A > B) std::swap(A, B);
    // The window keeps at least one pixel of the bar.
    if (A == B) {
        // The extra pixel is taken on the left, except at the bar's left end, where it has to go
        // right. With W = 200 and both ends at 200, A becomes 199 and the red mark stays inside
        // the bar.
        if (A > 0)
            --A;
        else
            ++B;
    }
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    if (A > 0) C->FillRect(TRect(R.Left, R.Top, R.Left + A, R.Bottom));
    if (B < W) C->FillRect(TRect(R.Left + B, R.Top, R.Right, R.Bottom));
    C->Brush()->SetColor(clRed);
    C->FillRect(TRect(R.Left + A, R.Top, R.Left + B, R.Bottom));
    C->Brush()->SetColor(ColBgnd());
}

// ---------------------------------------------------------------------------
// Backward scroll
// ---------------------------------------------------------------------------
void TytGraph::ScrollBack() {
    // Scrolls only once the cursor has reached the window's left edge and while the window can
    // still move towards the start of the recording. The window then starts at the cursor, so
    // StepBack has to move the cursor before calling this.
    if (!(FDrawCursor <= FXStart) || !(FXStart > FRecStart)) return;
    FXStart = FDrawCursor;
    FXEnd = FXStart + FXSpan;
    if (!CanDraw()) return;
    TCanvas* C = Canvas();
    // CopyRect takes the destination first, so the picture moves from FScrollDst into FScrollSrc.
    // The column at the left edge is then drawn anew below.
    C->CopyRect(FScrollSrc, C, FScrollDst);
    const Double F = FTimePerDiv > 0 ? Frac(FXStart / FTimePerDiv) : 0.0;
    const Integer X = FDispRect.Left;
    // Going back in time, the phase within a division falls until a division line is passed, then
    // jumps up. With 10 per division, moving FXStart from 20.1 to 19.9 changes the phase from 0.01
    // to 0.99, so a grid line is drawn in the new column.
    if (F > FDivPhase && FZoomMode != zmZoomed) {
        C->Pen()->SetColor(ColGrid());
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        C->Pen()->SetStyle(psSolid);
        C->MoveTo(X, FDispRect.Top);
        C->LineTo(X, FDispRect.Bottom);
        ShowTime();
    } else {
        if (FColumn->Height() > 0) C->Draw(X, FDispRect.Top, FColumn);
        const Double Fe = Frac(FXEnd);
        // Between grid lines the time texts are renewed only when the window's end has just passed
        // a whole number, which saves drawing text at every pixel. With 0.05 per pixel, an end of
        // 7.03 renews them and 7.4 does not.
        if (!(FTimePerPixel < Fe && Fe < 1)) ShowTime();
    }
    FDivPhase = F;
}

// ---------------------------------------------------------------------------
// Replay
// ---------------------------------------------------------------------------
void TytGraph::SetStartPlay(Boolean Value) {
    if (Value == FStartPlay) return;
    if (Value) {
        // A refused start leaves FStartPlay false, so the caller can tell from the property that
        // no replay began.
        if (Designing() || !CanDraw() || FBufferFill <= 0) return;
        // A replay started over another keeps the measuring state of before both.
        if (!FPlaying) FSavedMeas = MeasEnable();
        SetMeasEna(false);
        FStartPlay = true;
        FZoomMode = zmNormal;
        FXStart = FRecStart;
        FXSpan = FDispSamples * FTimeBase;
        FXEnd = FXStart + FXSpan;
        YFromRanges();
        // FPlaying is lowered around this call because Paint draws the frame alone while it is
        // set, and here the whole empty display is wanted.
        FPlaying = false;
        Paint();  // the empty display: no samples while StartPlay is set
        FPlaying = true;
        FDrawCursor = FXStart;
        FTimePerDiv = FXSpan / FAxisX.ScalaPart;
        FDivPhase = FTimePerDiv > 0 ? Frac(FXEnd / FTimePerDiv) : 0.0;
        // What the recording left collected is not carried into the replay:
        // with fewer samples than pixels a screen it grows by every sample
        // and would hold the cursor still for as many steps.
        FStepAcc = 0;
    } else {
        // Both flags fall before the redraw, since samples are held back while StartPlay is set.
        // After EndReplay this branch is not reached, because FStartPlay is already false.
        FStartPlay = false;
        FPlaying = false;
        DrawScala();
        SetMeasEna(FSavedMeas);
    }
}

// Switching on only prepares the replay; the movement comes from repeated StepForw calls.
// Switching off settles the window, redraws it and ends the replay.
void TytGraph::StartForw(Boolean On) {
    if (On) {
        if (FBufferFill <= 0 || !(FDrawCursor < FRecEnd) || !CanDraw()) return;
        // Saved only when no replay is running. During one, measuring is already switched off, and
        // saving again would lose the state to be restored.
        if (!FPlaying) FSavedMeas = MeasEnable();
        SetMeasEna(false);
        FTimePerPixel = FXSpan / FPlotWidth;
        CurrentAt(FXEnd);
        FPlaying = true;
        // New columns enter at the right edge, so the cursor starts there and the grid phase is
        // taken from FXEnd. StartBack uses FXStart for both.
        FDrawCursor = FXEnd;
        FStepAcc = 0;
        FTimePerDiv = FXSpan / FAxisX.ScalaPart;
        FDivPhase = FTimePerDiv > 0 ? Frac(FXEnd / FTimePerDiv) : 0.0;
        return;
    }
    if (!FPlaying) return;
    if (FBufferFill > 0) {
        // A cursor less than one sample from the end snaps the window to the end. With FRecEnd 100
        // and FTimeBase 0.5, a cursor at 99.6 gives a window ending at exactly 100.
        if (FDrawCursor > FRecEnd - FTimeBase) {
            FXEnd = FRecEnd;
            FXStart = FRecEnd - FXSpan;
        }
        // A zoomed display keeps its time range in FZoomWindow too, so the range reached by the
        // replay is copied there before the redraw.
        if (FZoomMode == zmZoomed) {
            FZoomWindow.XStart = FXStart;
            FZoomWindow.XEnd = FXEnd;
        }
        DrawScala();
    }
    EndReplay();
}

// Mirror of StartForw: the cursor starts at the left edge, and the phase comes from FXStart
// because ScrollBack compares against that edge.
void TytGraph::StartBack(Boolean On) {
    if (On) {
        if (FBufferFill <= 0 || !(FXStart > FRecStart) || !CanDraw()) return;
        if (!FPlaying) FSavedMeas = MeasEnable();
        SetMeasEna(false);
        FTimePerPixel = FXSpan / FPlotWidth;
        CurrentAt(FXStart);
        FPlaying = true;
        FDrawCursor = FXStart;
        FStepAcc = 0;
        FTimePerDiv = FXSpan / FAxisX.ScalaPart;
        FDivPhase = FTimePerDiv > 0 ? Frac(FXStart / FTimePerDiv) : 0.0;
        return;
    }
    if (!FPlaying) return;
    if (FBufferFill > 0) {
        if (FDrawCursor < FTimeBase) {
            FXStart = 0;
            FXEnd = FXSpan;
        }
        if (FZoomMode == zmZoomed) {
            FZoomWindow.XStart = FXStart;
            FZoomWindow.XEnd = FXEnd;
        }
        DrawScala();
    }
    EndReplay();
}

void TytGraph::EndReplay() {
    FPlaying = false;
    FStartPlay = false;
    SetMeasEna(FSavedMeas);
}

// Advances by one pixel when a pixel spans at least one sample, otherwise by one sample over
// several pixels. FStepAcc carries the time not yet used up to the next call. False tells the
// caller to stop stepping.
Boolean TytGraph::StepForw() {
    if (!FPlaying || !(FDrawCursor < FRecEnd)) return false;
    const Double Tpp = FTimePerPixel;
    if (!(Tpp > 0) || !std::isfinite(Tpp)) return false;
    const Double Start = FDrawCursor;
    if (Tpp >= FTimeBase) {
        // One pixel a step, with every sample of that column.
        const Double C0 = FDrawCursor;
        // The cursor is moved on for the scroll, then put back so that the samples are drawn at
        // their own times within the new column.
        FDrawCursor = C0 + Tpp;
        FStepAcc += Tpp;
        ScrollForw();
        DrawSize();
        FDrawCursor = C0;
        // With 1.0 per pixel and a time base of 0.3, FStepAcc runs 1.0, 0.7, 0.4, 0.1: three
        // samples are taken and 0.1 is left for the next step.
        while (FStepAcc > FTimeBase) {
            const Integer N = Next(FCurrent);
            FStepAcc -= FTimeBase;
            FDrawCursor += FTimeBase;
            // Past the newest sample FCurrent stays where it is and nothing is drawn, but the time
            // is still used up.
            if (Stored(N)) {
                FCurrent = N;
                DrawSignals();
            }
        }
        // Set from C0 rather than left where the sample loop ended, so each step covers exactly
        // one pixel.
        FDrawCursor = C0 + Tpp;
    } else {
        // One sample a step, scrolling by the pixels it spans.
        while (FStepAcc < FTimeBase) {
            const Double A = FStepAcc, D = FDrawCursor;
            // With a time base of 1.0 and 0.4 per pixel, FStepAcc runs 0.4, 0.8, 1.2: three
            // scrolls for this sample, and 0.2 is carried over.
            FStepAcc += Tpp;
            FDrawCursor += Tpp;
            if (FDrawCursor >= FRecEnd) {
                FDrawCursor = FRecEnd;
                break;
            }
            ScrollForw();
            // When adding a pixel's time no longer changes the sum or the cursor, the loop could
            // not end by itself.
            if (FStepAcc == A || FDrawCursor == D) break;
        }
        DrawSignals();
        DrawSize();
        FStepAcc -= FTimeBase;
        const Integer N = Next(FCurrent);
        if (Stored(N)) FCurrent = N;
    }
    // A cursor that cannot move (times beyond the precision of a pixel) ends
    // the program's stepping loop instead of holding it.
    return FDrawCursor != Start;
}

Boolean TytGraph::StepBack() {
    if (!FPlaying || !(FDrawCursor > FRecStart)) return false;
    const Double Tpp = FTimePerPixel;
    if (!(Tpp > 0) || !std::isfinite(Tpp)) return false;
    const Double Start = FDrawCursor;
    if (Tpp >= FTimeBase) {
        const Double C0 = FDrawCursor;
        FDrawCursor = C0 - Tpp;
        FStepAcc += Tpp;
        ScrollBack();
        DrawSize();
        FDrawCursor = C0;
        while (FStepAcc > FTimeBase) {
            // The current sample is drawn before moving to the previous one, whereas StepForw's
            // one-pixel branch moves first and then draws.
            if (Stored(FCurrent)) DrawSignals();
            const Integer P = Prev(FCurrent);
            if (Stored(P)) FCurrent = P;
            FStepAcc -= FTimeBase;
            FDrawCursor -= FTimeBase;
        }
        FDrawCursor = C0 - Tpp;
    } else {
        while (FStepAcc < FTimeBase) {
            const Double A = FStepAcc, D = FDrawCursor;
            FStepAcc += Tpp;
            FDrawCursor -= Tpp;
            if (FDrawCursor <= FRecStart) {
                FDrawCursor = FRecStart;
                break;
            }
            ScrollBack();
            if (FStepAcc == A || FDrawCursor == D) break;
        }
        const Double C0 = FDrawCursor;
        // DrawSignals gets a cursor one sample later than the new position. The true position is
        // put back at once, as the next step continues from it.
        FDrawCursor = C0 + FTimeBase;
        DrawSignals();
        FDrawCursor = C0;
        DrawSize();
        FStepAcc -= FTimeBase;
        const Integer P = Prev(FCurrent);
        if (Stored(P)) FCurrent = P;
    }
    return FDrawCursor != Start;
}

// ---------------------------------------------------------------------------
// Paging
// ---------------------------------------------------------------------------
void TytGraph::PageBack() {
    // A full page back unless that would pass the start. With a span of 20 and a recording from 0,
    // a window at 30 goes to 10 and then to 0, not to -10.
    if (FBufferFill == 0 || !(FXStart > FRecStart)) return;
    if (FXStart - FXSpan >= FRecStart)
        FXStart -= FXSpan;
    else
        FXStart = FRecStart;
    FXEnd = FXStart + FXSpan;
    if (FPaintedOnce) Paint();
}

void TytGraph::PageForw() {
    if (FBufferFill == 0 || !(FXEnd < FRecEnd)) return;
    // The last page is aligned to the end and may overlap the one before: with a span of 20 and an
    // end of 100, the window 70..90 becomes 80..100.
    if (FXEnd + FXSpan <= FRecEnd) {
        FXStart += FXSpan;
        FXEnd = FXStart + FXSpan;
    } else {
        FXEnd = FRecEnd;
        FXStart = FRecEnd - FXSpan;
    }
    if (FPaintedOnce) Paint();
}

void TytGraph::SetDispStart(Double T) {
    // NaN needs its own test: it fails both limit comparisons below and would otherwise be stored
    // as the window's start.
    if (FBufferFill == 0 || std::isnan(T) || T == FXStart) return;
    if (T + FXSpan >= FRecEnd)
        FXStart = FRecEnd - FXSpan;
    else if (T <= FRecStart)
        FXStart = FRecStart;
    else
        FXStart = T;
    FXEnd = FXStart + FXSpan;
    if (FPaintedOnce) Paint();
}
