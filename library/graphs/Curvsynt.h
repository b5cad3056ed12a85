// Curvsynt: the curve synthesiser.
//
// TCurveSynth lets a user shape up to four curves by their control points.
// Each channel holds 4 to 30 control points, shown as small squares and
// joined by straight lines, by a Bezier curve or by a cubic spline through
// them (unit Curves). With the mouse the user drags control points or
// measures with the two crosshairs; the program reads each curve back as a
// function (the y at an x, the x at a y).
//
// Layout, scales, grid and crosshairs are those of the x/y recorders
// (TxyFrame); the synthesiser has no zoom. MouseFunct = mfMeas is the frame's
// MeasEnable. A channel's curve is computed at most once per change: every
// change of its points, type or count sets its changed flag, and the next
// DispRefresh computes it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Curves.h"
#include "Xygraph.h"

namespace Curvsynt {
// How a channel's control points are joined.
enum TCurveTyp { ipLinear, ipSpline, ipBezier };
// What the left and right mouse buttons do. `none` would clash with other
// units: write Curvsynt::none.
enum TMouseFunc { none, mfDragPts, mfMeas };
}  // namespace Curvsynt
using Curvsynt::ipBezier;
using Curvsynt::ipLinear;
using Curvsynt::ipSpline;
using Curvsynt::mfDragPts;
using Curvsynt::mfMeas;
using Curvsynt::TCurveTyp;
using Curvsynt::TMouseFunc;

class TCurveSynth : public TxyFrame {
public:
    static constexpr Integer MaxCurvPts = 30;   // usable control points per channel
    static constexpr Integer MinCurvPts = 4;
    static constexpr Integer SplinePoints = 64;  // computed points of a spline
    static constexpr Integer BezierPoints = 40;  // computed points of a Bezier curve

    explicit TCurveSynth(TComponent* AOwner);
    ~TCurveSynth() override;

    // --- published frame properties ----------------------------------------
    using TGraphFrame::LinEndX;
    using TGraphFrame::LinStartX;
    using TGraphFrame::LogEndX;
    using TGraphFrame::LogStartX;
    using TGraphFrame::NonLinearX;
    using TGraphFrame::SetLinEndX;
    using TGraphFrame::SetLinStartX;
    using TGraphFrame::SetLogEndX;
    using TGraphFrame::SetLogStartX;
    using TGraphFrame::SetNonLinearX;
    using TGraphFrame::SetUnitNameX;
    using TGraphFrame::UnitNameX;

    // Show a message box when a curve fails and no error event is assigned.
    Boolean ShowError = false;
    TNotifyEvent onChan1Err, onChan2Err, onChan3Err, onChan4Err;

    TMouseFunc MouseFunct() const { return FMouseFunct; }
    void SetMouseFunct(TMouseFunc Value);
    // The readouts show the crosshairs (while measuring) or the channel names.
    Boolean PositionShow() const { return FPositionShow; }
    void SetPositionShow(Boolean Value);

    // --- channels 1..4 ------------------------------------------------------
    TCurveTyp ChanCurvTyp(int Chan) const;
    void SetChanCurvTyp(int Chan, TCurveTyp Value);
    // The setter clamps to 4..30 and makes the points successive again when
    // the channel's X succession is on. A file may set other counts.
    Integer ChanCurvPts(int Chan) const;
    void SetChanCurvPts(int Chan, Integer Value);
    // X values must not decrease from point to point.
    Boolean ChanXSucc(int Chan) const;
    void SetChanXSucc(int Chan, Boolean Value);

    // Control point Index (1..30): false for another index.
    Boolean SetChBuff(int Chan, Integer Index, Double X, Double Y);
    Boolean GetChBuff(int Chan, Integer Index, Double& X, Double& Y) const;
    // Computed point Index (1..computed count) of a spline or Bezier channel.
    Boolean GetChPoint(int Chan, Integer Index, Double& X, Double& Y) const;
    // The last computed curve read as a function; false on a linear channel
    // or where no pair of computed points encloses the argument.
    Boolean GetChValueY(int Chan, Double X, Double& Y) const;
    Boolean GetChValueX(int Chan, Double Y, Double& X) const;
    // Number of computed points of the channel's last curve (0 after a failure).
    Integer ComputedCount(int Chan) const;
    // The channel's curve waits to be computed.
    Boolean CurveChanged(int Chan) const;

    void DrawSignal(int Chan);
    // Values to pixels on the two axes (control coordinates).
    void ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const;
    // Guards the logarithmic axes against points far off the view.
    Boolean CheckCoos(const RXYCoord& P) const;
    // "ChanC: illegal point" / "ChanC: illegaler Punkt".
    void DispMessage(char C);
    // The mouse value (and with mfMeas the crosshair) from a mouse position.
    void CalcMeasPoints(Integer X, Integer Y, TShiftState Shift);

    // The "CurveSynth" file: the control points and their counts.
    Boolean SaveToFile(const std::string& FileName);
    Boolean LoadFromFile(const std::string& FileName);

    // The point being dragged (channel -1: none) and the last mouse value.
    Integer DragChannel() const { return FDragChan; }
    Integer DragIndex() const { return FDragIndex; }
    Double MouseValueX() const { return FMouseX; }
    Double MouseValueY() const { return FMouseY; }

    // --- published names per channel ------------------------------------------
#define CURVSYNT_CHANNEL(N)                                                                              \
    TCurveTyp Chan##N##CurvTyp() const { return ChanCurvTyp(N); }                                        \
    void SetChan##N##CurvTyp(TCurveTyp V) { SetChanCurvTyp(N, V); }                                      \
    Integer Chan##N##CurvPts() const { return ChanCurvPts(N); }                                          \
    void SetChan##N##CurvPts(Integer V) { SetChanCurvPts(N, V); }                                        \
    Boolean Chan##N##X_Succ() const { return ChanXSucc(N); }                                             \
    void SetChan##N##X_Succ(Boolean V) { SetChanXSucc(N, V); }                                           \
    const std::string& Chan##N##Name() const { return FChan[N - 1].Name; }                               \
    void SetChan##N##Name(const std::string& V) { SetChanName(N - 1, V); }                               \
    TColor Chan##N##Col() const { return FChan[N - 1].Col; }                                             \
    void SetChan##N##Col(TColor V) { SetChanCol(N - 1, V); }                                             \
    Boolean Chan##N##Vis() const { return FChan[N - 1].Vis; }                                            \
    void SetChan##N##Vis(Boolean V) { SetChanVis(N - 1, V); }                                            \
    Boolean SetCh##N##Buff(Integer I, Double X, Double Y) { return SetChBuff(N, I, X, Y); }              \
    Boolean GetCh##N##Buff(Integer I, Double& X, Double& Y) const { return GetChBuff(N, I, X, Y); }      \
    Boolean GetCh##N##Point(Integer I, Double& X, Double& Y) const { return GetChPoint(N, I, X, Y); }    \
    Boolean GetCh##N##ValueY(Double X, Double& Y) const { return GetChValueY(N, X, Y); }                 \
    Boolean GetCh##N##ValueX(Double Y, Double& X) const { return GetChValueX(N, Y, X); }                 \
    void DrawSignal##N() { DrawSignal(N); }
    CURVSYNT_CHANNEL(1)
    CURVSYNT_CHANNEL(2)
    CURVSYNT_CHANNEL(3)
    CURVSYNT_CHANNEL(4)
#undef CURVSYNT_CHANNEL

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void DrawData() override;
    Boolean ReadoutsShowPosition() const override;
    AnsiString ScaleLabelY(Double Value) const override { return TGraphFrame::ScaleLabelY(Value); }

private:
    struct TChannel {
        TCurveTyp Typ = ipLinear;
        Integer CurvPts = MinCurvPts;
        Boolean XSucc = false;
        Boolean Changed = true;
        Integer Computed = 0;
        std::array<RXYCoord, MaxCurvPts> Ctrl{};
        std::array<RXYCoord, SplinePoints> Out{};
        TNotifyEvent* OnErr = nullptr;
    };
    TChannel* Ch(int Chan);
    const TChannel* Ch(int Chan) const;
    // The control points in use (a file may give a count above 30).
    static Integer UsedPts(const TChannel& C) { return C.CurvPts < MaxCurvPts ? C.CurvPts : MaxCurvPts; }
    void ComputeCurve(int Chan, TChannel& C);
    void CurveFailed(int Chan);
    // Inside the display, its bottom row counted in.
    Boolean InDisplayRow(Integer X, Integer Y) const;

    std::array<TChannel, MaxChannels> FCh;
    TMouseFunc FMouseFunct = Curvsynt::none;
    Boolean FPositionShow = true;
    Integer FLastX = -1, FLastY = -1;
    Integer FDragChan = -1, FDragIndex = 0;
    Double FMouseX = 0, FMouseY = 0;
};

// The points and counts of a "CurveSynth" file (fuzz target's entry).
struct TCurveFileData {
    std::array<Integer, 4> Count{};
    std::array<std::vector<RXYCoord>, 4> Points;
};
// Reads and checks the whole file from memory; a damaged one is reported
// with Name and gives false.
bool LoadCurveSynthBytes(const Byte* Bytes, size_t Size, const std::string& Name, TCurveFileData& Data);
