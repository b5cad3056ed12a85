// TCurveSynth: the curve synthesiser: channels and control points, X
// succession, curves, reading a curve as a function, layout, readouts and
// the mouse.
#include "Curvsynt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Dialogs.h"
#include "SysUtils.h"

namespace {
Integer ClampInt(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }
// A pixel coordinate the drawing takes.
Boolean Drawable(Integer V) { return V > -32000 && V < 32000; }

RXYCoord XYPoint(Double X, Double Y) {
    RXYCoord P;
    P.X = X;
    P.Y = Y;
    return P;
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TCurveSynth::TCurveSynth(TComponent* AOwner) : TxyFrame(AOwner) {
    SetBounds(Left(), Top(), 380, 280);
    SetCaption("Curve Synth");
    FAxisX.UnitName = "Time";
    FAxisY.UnitName = "Gain";
    SetZoomEnable(false);
    static const TCurveTyp Types[MaxChannels] = {ipLinear, ipBezier, ipSpline, ipBezier};
    static const RXYCoord First[MaxChannels][4] = {
        {XYPoint(5, 20), XYPoint(15, 10), XYPoint(30, 45), XYPoint(70, 30)},
        {XYPoint(15, 20), XYPoint(35, 40), XYPoint(60, 40), XYPoint(85, 20)},
        {XYPoint(20, 40), XYPoint(50, 90), XYPoint(100, 40), XYPoint(180, 40)},
        {XYPoint(10, 50), XYPoint(30, 50), XYPoint(31, 80), XYPoint(70, 80)},
    };
    static const Double Offset[MaxChannels] = {0, 6, 8, 11};
    // The channels keep the addresses of the event members, not their values, so a handler
    // assigned after construction is still found by CurveFailed. The addresses point into this
    // very object.
    TNotifyEvent* Events[MaxChannels] = {&onChan1Err, &onChan2Err, &onChan3Err, &onChan4Err};
    for (int c = 0; c < MaxChannels; ++c) {
        TChannel& C = FCh[size_t(c)];
        C.Typ = Types[c];
        C.OnErr = Events[c];
        for (int i = 0; i < 4; ++i) C.Ctrl[size_t(i)] = First[c][i];
        // Slots 5 to 30 start on a diagonal, so each has a defined place before the count is
        // raised. Channel 2 gets point 5 at (11, 11), to the left of its point 4 at X 85; with X
        // succession on, SetChanXSucc moves such points to the right.
        for (int i = 5; i <= MaxCurvPts; ++i) C.Ctrl[size_t(i - 1)] = XYPoint(i + Offset[c], i + Offset[c]);
    }
    ResetView();
    DefaultCrosshairs();
}

TCurveSynth::~TCurveSynth() = default;  // the frame frees the mouse and the snapshot

// Channels count from 1 here but from 0 in FCh. Any other number gives nullptr, which the callers
// test and turn into a neutral result or no action.
TCurveSynth::TChannel* TCurveSynth::Ch(int Chan) {
    return Chan >= 1 && Chan <= MaxChannels ? &FCh[size_t(Chan - 1)] : nullptr;
}

const TCurveSynth::TChannel* TCurveSynth::Ch(int Chan) const {
    return Chan >= 1 && Chan <= MaxChannels ? &FCh[size_t(Chan - 1)] : nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TCurveSynth::SetMouseFunct(TMouseFunc Value) {
    if (Value == FMouseFunct) return;
    FMouseFunct = Value;
    // Measuring shows or hides the crosshairs and rewrites the readouts.
    if (MeasEnable() != (Value == mfMeas))
        SetMeasEna(Value == mfMeas);
    else
        ShowPos();
}

void TCurveSynth::SetPositionShow(Boolean Value) {
    if (Value == FPositionShow) return;
    FPositionShow = Value;
    ShowPos();
}

TCurveTyp TCurveSynth::ChanCurvTyp(int Chan) const {
    const TChannel* C = Ch(Chan);
    return C ? C->Typ : ipLinear;
}

void TCurveSynth::SetChanCurvTyp(int Chan, TCurveTyp Value) {
    TChannel* C = Ch(Chan);
    if (!C || C->Typ == Value) return;
    C->Typ = Value;
    // The flag has to be set before the refresh, because drawing recomputes the curve just when it
    // finds the flag set.
    C->Changed = true;
    DispRefresh();
}

Integer TCurveSynth::ChanCurvPts(int Chan) const {
    const TChannel* C = Ch(Chan);
    return C ? C->CurvPts : 0;
}

void TCurveSynth::SetChanCurvPts(int Chan, Integer Value) {
    TChannel* C = Ch(Chan);
    if (!C) return;
    Value = ClampInt(Value, MinCurvPts, MaxCurvPts);
    if (Value == C->CurvPts) return;
    C->CurvPts = Value;
    // Passing the current value back in also marks the curve as changed and redraws it, so this
    // call is needed even when succession is off.
    SetChanXSucc(Chan, C->XSucc);  // a new count is made successive again
}

Boolean TCurveSynth::ChanXSucc(int Chan) const {
    const TChannel* C = Ch(Chan);
    return C && C->XSucc;
}

void TCurveSynth::SetChanXSucc(int Chan, Boolean Value) {
    TChannel* C = Ch(Chan);
    if (!C) return;
    C->XSucc = Value;
    if (Value) {
        // The span of the linear view, also while the X axis is logarithmic.
        const Double Step = (FViewXEnd - FViewXStart) / 30;
        // Works from left to right, so each point is compared with a predecessor that has already
        // been moved. With a view span of 30 the step is 1: channel 1 raised to 6 points has X 70
        // at point 4, so points 5 and 6 move from X 5 and 6 to 71 and 72. Equal X values are
        // pushed apart too.
        for (Integer i = 2; i <= UsedPts(*C); ++i) {
            RXYCoord& P = C->Ctrl[size_t(i - 1)];
            const Double Prev = C->Ctrl[size_t(i - 2)].X;
            if (!(P.X > Prev)) P.X = Prev + Step;
        }
    }
    C->Changed = true;
    DispRefresh();
}

// ---------------------------------------------------------------------------
// Points
// ---------------------------------------------------------------------------
Boolean TCurveSynth::SetChBuff(int Chan, Integer Index, Double X, Double Y) {
    TChannel* C = Ch(Chan);
    if (!C || Index < 1 || Index > MaxCurvPts) return false;
    if (C->XSucc) {
        auto XOf = [&](Integer i) { return C->Ctrl[size_t(i - 1)].X; };
        if (Index == 1) {
            if (X > XOf(2)) X = XOf(2);
        } else if (Index == C->CurvPts) {
            if (X < XOf(Index - 1)) X = XOf(Index - 1);
        } else if (X < XOf(Index - 1)) {
            X = XOf(Index - 1);
        } else if (Index < MaxCurvPts && X > XOf(Index + 1)) {
            X = XOf(Index + 1);  // the last array slot has no point above it
        }
    }
    C->Ctrl[size_t(Index - 1)] = XYPoint(X, Y);
    C->Changed = true;
    return true;
}

Boolean TCurveSynth::GetChBuff(int Chan, Integer Index, Double& X, Double& Y) const {
    const TChannel* C = Ch(Chan);
    if (!C || Index < 1 || Index > MaxCurvPts) return false;
    X = C->Ctrl[size_t(Index - 1)].X;
    Y = C->Ctrl[size_t(Index - 1)].Y;
    return true;
}

// Reads what the last computation left in Out and does not start a new one. After a change the old
// points are returned until the channel is drawn again; CurveChanged tells the two states apart.
Boolean TCurveSynth::GetChPoint(int Chan, Integer Index, Double& X, Double& Y) const {
    const TChannel* C = Ch(Chan);
    if (!C || C->Typ == ipLinear || Index < 1 || Index > C->Computed) return false;
    X = C->Out[size_t(Index - 1)].X;
    Y = C->Out[size_t(Index - 1)].Y;
    return true;
}

Integer TCurveSynth::ComputedCount(int Chan) const {
    const TChannel* C = Ch(Chan);
    return C ? C->Computed : 0;
}

Boolean TCurveSynth::CurveChanged(int Chan) const {
    const TChannel* C = Ch(Chan);
    return C && C->Changed;
}

// Walks the computed points in curve order and interpolates linearly in the first segment that
// encloses X, whichever way it runs. A curve that turns back can have several Y values at one X;
// the one nearest its start along the curve wins. Between (10, 20) and (20, 40), X 15 gives 30. On
// false, Y is left untouched.
Boolean TCurveSynth::GetChValueY(int Chan, Double X, Double& Y) const {
    const TChannel* C = Ch(Chan);
    if (!C || C->Typ == ipLinear) return false;
    for (Integer i = 1; i < C->Computed; ++i) {
        const RXYCoord& P = C->Out[size_t(i - 1)];
        const RXYCoord& Q = C->Out[size_t(i)];
        if ((P.X <= X && X <= Q.X) || (Q.X <= X && X <= P.X)) {
            // A vertical segment has no single Y at this X; taking its first point avoids a
            // division by zero.
            Y = Q.X == P.X ? P.Y : P.Y + (Q.Y - P.Y) / (Q.X - P.X) * (X - P.X);
            return true;
        }
    }
    return false;
}

// Mirrors GetChValueY with the axes exchanged: between (10, 20) and (20, 40), Y 25 gives X 12.5. A
// level segment gives the X of its first point.
Boolean TCurveSynth::GetChValueX(int Chan, Double Y, Double& X) const {
    const TChannel* C = Ch(Chan);
    if (!C || C->Typ == ipLinear) return false;
    for (Integer i = 1; i < C->Computed; ++i) {
        const RXYCoord& P = C->Out[size_t(i - 1)];
        const RXYCoord& Q = C->Out[size_t(i)];
        if ((P.Y <= Y && Y <= Q.Y) || (Q.Y <= Y && Y <= P.Y)) {
            X = Q.Y == P.Y ? P.X : P.X + (Y - P.Y) * (Q.X - P.X) / (Q.Y - P.Y);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Curves
// ---------------------------------------------------------------------------
void TCurveSynth::ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const {
    PX = ScaleX(X);
    PY = ScaleY(Y);
}

// A linear axis is not tested at all, so with two linear axes the result is true and the pixel
// test in DrawSignal has to keep far-off points out.
Boolean TCurveSynth::CheckCoos(const RXYCoord& P) const {
    if (FAxisY.NonLinear && (P.Y > FAxisY.LogEnd * 10000 || P.Y > 10 * FYTop || P.Y < 10 * FYBottom)) return false;
    if (FAxisX.NonLinear && (P.X > FAxisX.LogEnd * 10000 || P.X < 10 * FViewXStart || P.X > 10 * FViewXEnd))
        return false;
    return true;
}

void TCurveSynth::DispMessage(char C) {
    const std::string Chan = std::string("Chan") + C;
    ShowMessage(Chan + (english ? ": illegal point" : ": illegaler Punkt"));
}

void TCurveSynth::CurveFailed(int Chan) {
    // A failure can come up in the middle of a drag, while MouseDown's clipping is in force, so it
    // is lifted before a handler or message box runs.
    ClipMouse(false);
    TChannel& C = FCh[size_t(Chan - 1)];
    // An assigned event takes precedence; ShowError matters just when there is none.
    if (*C.OnErr)
        Fire(*C.OnErr, this);
    else if (ShowError)
        DispMessage(char('0' + Chan));
}

void TCurveSynth::ComputeCurve(int Chan, TChannel& C) {
    // Cleared before the work, so a failing curve is reported once and not again at every repaint.
    // A change made by the error handler sets the flag anew and is not lost.
    C.Changed = false;
    const Integer N = UsedPts(C);
    if (C.Typ == ipSpline) {
        // Out has room for 64 points, the larger of the two curve sizes; a Bezier curve fills the
        // first 40 and Computed hides the rest from readers.
        C.Computed = SplinePoints;
        BSpline(C.Ctrl, N, 1, N, SplinePoints, C.Out);
    } else {
        C.Computed = BezierPoints;
        BezierCurve2D(C.Ctrl, N, BezierPoints, C.Out);
    }
    if (GeoStatus > 0) {
        // The points left from an earlier curve are not this one's: nothing
        // is drawn or read from them until the channel changes again.
        C.Computed = 0;
        // Comes after the count is cleared, so a handler that reads the channel finds no points
        // instead of stale ones.
        CurveFailed(Chan);
    }
}

void TCurveSynth::DrawSignal(int Chan) {
    TChannel* Cp = Ch(Chan);
    // Leaving here also skips ComputeCurve, so a waiting curve keeps its changed flag for a later
    // draw.
    if (!Cp || !FPaintedOnce || !PlotUsable()) return;
    TChannel& Chn = *Cp;
    const TColor Col = FChan[size_t(Chan - 1)].Col;
    TCanvas* C = Canvas();
    C->SetClipRect(FDispRect);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    // Control points.
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Col);
    const Integer N = UsedPts(Chn);
    for (Integer i = 1; i <= N; ++i) {
        const RXYCoord& P = Chn.Ctrl[size_t(i - 1)];
        if (!CheckCoos(P)) continue;
        Integer Px = 0, Py = 0;
        ScalePnt(P.X, P.Y, Px, Py);
        if (Drawable(Px) && Drawable(Py)) C->Rectangle(Px - 3, Py - 3, Px + 3, Py + 3);
    }
    C->Pen()->SetColor(Col);
    auto Segment = [&](const RXYCoord& P, const RXYCoord& Q) {
        Integer Px = 0, Py = 0, Qx = 0, Qy = 0;
        ScalePnt(P.X, P.Y, Px, Py);
        ScalePnt(Q.X, Q.Y, Qx, Qy);
        // A segment is dropped whole, not shortened, when either end lies outside the drawable
        // pixel range.
        if (!Drawable(Px) || !Drawable(Py) || !Drawable(Qx) || !Drawable(Qy)) return;
        C->MoveTo(Px, Py);
        C->LineTo(Qx, Qy);
    };
    if (Chn.Typ == ipLinear) {
        for (Integer i = 1; i < N; ++i) {
            const RXYCoord& P = Chn.Ctrl[size_t(i - 1)];
            const RXYCoord& Q = Chn.Ctrl[size_t(i)];
            // One rejected control point removes both lines that meet in it.
            if (CheckCoos(P) && CheckCoos(Q)) Segment(P, Q);
        }
    } else {
        // Computation happens here, on drawing. Linear channels do not pass this way, so their
        // changed flag stays set.
        if (Chn.Changed) ComputeCurve(Chan, Chn);
        for (Integer i = 1; i < Chn.Computed; ++i) Segment(Chn.Out[size_t(i - 1)], Chn.Out[size_t(i)]);
    }
    C->NoClip();
}

// A hidden channel is passed over, so its curve is not recomputed by this method and its readers
// keep the previous points.
void TCurveSynth::DrawData() {
    for (int c = 1; c <= MaxChannels; ++c)
        if (FChan[size_t(c - 1)].Vis) DrawSignal(c);
}

// ---------------------------------------------------------------------------
// Readouts (the x/y recorder's)
// ---------------------------------------------------------------------------
Boolean TCurveSynth::ReadoutsShowPosition() const { return FMouseFunct == mfMeas && FPositionShow; }

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
Boolean TCurveSynth::InDisplayRow(Integer X, Integer Y) const {
    return X >= FDispRect.Left && X < FDispRect.Right && Y >= FDispRect.Top && Y <= FDispRect.Bottom;
}

void TCurveSynth::CalcMeasPoints(Integer X, Integer Y, TShiftState Shift) {
    if (FMouseFunct == Curvsynt::none) return;
    // The shift state must match exactly: the left button together with Ctrl or a second button
    // does nothing. The left button also records the mouse value in drag mode, where MouseMove
    // hands it to SetChBuff.
    if (Shift == TShiftState{ssLeft}) {
        PointToScale(X, Y, FMouseX, FMouseY);
        if (FMouseFunct == mfMeas) {
            SetPointerPosX(FMouseX);
            SetPointerPosY(FMouseY);
        }
    } else if (Shift == TShiftState{ssRight} && FMouseFunct == mfMeas) {
        Double Vx = 0, Vy = 0;
        PointToScale(X, Y, Vx, Vy);
        SetMarkerPosX(Vx);
        SetMarkerPosY(Vy);
    }
}

void TCurveSynth::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    // Reset before the checks, so a press outside the display also ends an earlier drag.
    FDragChan = -1;
    if (!FPaintedOnce || !InDisplayRow(X, Y)) return;
    ClipMouse(true);
    CalcMeasPoints(X, Y, Shift);
    // Remembering the position makes MouseMove ignore an event at the same pixel, so a click
    // without movement leaves the point where it is.
    FLastX = X;
    FLastY = Y;
    if (FMouseFunct != mfDragPts || Shift != TShiftState{ssLeft}) return;
    // The first hit wins: where squares overlap, the lower channel number is taken, then the lower
    // index.
    for (int c = 1; c <= MaxChannels; ++c) {
        if (!FChan[size_t(c - 1)].Vis) continue;
        const TChannel& Chn = FCh[size_t(c - 1)];
        for (Integer i = 1; i <= UsedPts(Chn); ++i) {
            Integer Px = 0, Py = 0;
            ScalePnt(Chn.Ctrl[size_t(i - 1)].X, Chn.Ctrl[size_t(i - 1)].Y, Px, Py);
            // The reach of 3 pixels matches the squares drawn by DrawSignal. The wider type keeps
            // the subtraction from overflowing for a point scaled to an extreme pixel.
            if (std::llabs(static_cast<long long>(Px) - X) <= 3 && std::llabs(static_cast<long long>(Py) - Y) <= 3) {
                FDragChan = c;
                FDragIndex = i;
                return;
            }
        }
    }
}

void TCurveSynth::MouseMove(TShiftState Shift, int X, int Y) {
    // Moves outside the display are ignored, so a dragged point stays at the last position inside
    // it.
    if (!FPaintedOnce || !InDisplayRow(X, Y) || (X == FLastX && Y == FLastY)) return;
    CalcMeasPoints(X, Y, Shift);
    FLastX = X;
    FLastY = Y;
    if (FDragChan < 1) return;
    // SetChBuff may limit X, so with succession on the point can stop at a neighbour while the
    // mouse goes on.
    SetChBuff(FDragChan, FDragIndex, FMouseX, FMouseY);
    DispRefresh();
}

// Releasing any button ends the drag and lifts the clipping, wherever the mouse is.
void TCurveSynth::MouseUp(TMouseButton, TShiftState, int, int) {
    ClipMouse(false);
    FDragChan = -1;
}
