// Xygraph: the x/y recorders.
//
// TxyGraph keeps up to four channels of (x, y) points, each in a buffer of at
// most 8000 points that the program fills one point at a time. Every point is
// drawn as it arrives, as a line from the channel's previous point (Joined)
// or as a single pixel, on one common pair of axes, each linear or
// decade-logarithmic. Caption, scales, grid, crosshairs, rubber band,
// ZoomLight and the hard copy are TGraphFrame's.
//
// The visible ranges of the frame (FXStart .. FXEnd, FYTop .. FYBottom) are
// the ones the crosshairs and the mapping use: on a logarithmic X axis they
// are the log limits. The recorder keeps besides them the linear view of
// each axis (the linear limits, or the zoom window) that CheckCoos and the
// rubber band measure by, also while an axis is logarithmic.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GraphFrame.h"

class TTaggedReader;

// One point of the x/y recorders: x, then y.
struct xyCoo {
    Single x = 0;
    Single y = 0;
};

// A point buffer of a channel: a block of points, or none.
struct TxyBuffer {
    std::vector<xyCoo> Points;
    Boolean Held = false;  // a block is allocated
    Integer Fill = 0;      // points in use, 0..Points.size()

    // Frees the block.
    void Clear();
    // Fill 0 and a new zero-filled block of Len points; without memory (or
    // for a negative length) the channel has no block.
    void New(Integer Len);
    // Fill 0 and the block zeroed.
    void Zero();
    Boolean Get(Integer Index, Single& X, Single& Y) const;
    // Overwrites the point; at or beyond the fill the fill becomes Index + 1.
    Boolean Change(Integer Index, Single X, Single Y);
};

// What both x/y recorders share on top of the graph frame: the linear view
// and its zoom (ZoomFull), the crosshair rules, the X scale and grid, the
// precision of the Y labels and the logarithmic guards.
class TxyFrame : public TGraphFrame {
public:
    // True: the whole linear ranges are shown; false: the zoom window.
    Boolean ZoomFull() const { return FZoomFull; }
    void SetZoomFull(Boolean Value);
    // A linear X outside LinStartX .. LinEndX becomes the middle of the view.
    void SetMarkerPosX(Double Value);
    // Lines or dots; redraws the display.
    void SetJoined(Boolean Value);

    // The linear view of the X axis: the linear limits or the zoom window.
    Double ViewXStart() const { return FViewXStart; }
    Double ViewXEnd() const { return FViewXEnd; }
    // The X labels of the last scale, left first, and the X unit text.
    const std::vector<AnsiString>& ScaleTextsX() const { return FScaleTextsX; }
    const AnsiString& ScaleUnitTextX() const { return FScaleUnitX; }
    TRect TopBand() const { return FTopBand; }
    TRect BottomBand() const { return FBottomBand; }

protected:
    explicit TxyFrame(TComponent* AOwner);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DrawScalaX() override;
    void DrawGridX() override;
    void ResetView() override;
    void AfterParamChange() override;
    Boolean ZoomAccepted(const TZoomWindow& W) const override;
    void ShowZoomed() override;
    void ShowFullView() override;
    void RestoreView() override;
    AnsiString ScaleLabelY(Double Value) const override;
    TPoint UnitPosY() const override;
    void LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const override;
    void FitPointer() override;
    void FitMarker() override {}
    void MarkerLines(Integer Px, Integer Py, Boolean& V, Boolean& H) const override;
    TRubberBand ZoomWindowPixels() const override { return FRubberBand; }

    // The recorder layout: a label column left of the display, the top band
    // above it, and under it one row of four framed readout boxes with the X
    // unit at the right end of the display. A recorder with another layout
    // replaces these and DrawUnitX.
    void AdjustDisplay(TRect& Disp) override;
    void LayoutBands() override;
    // Its four readouts: the crosshair position and its distance to the
    // marker, X and Y, while ReadoutsShowPosition, else the channel names.
    void DrawReadouts() override;
    virtual Boolean ReadoutsShowPosition() const { return MeasEnable(); }

    // ResetView, before the view is taken: the class brings its axes up to date.
    virtual void TakeAxes() {}
    // The X unit text after the X labels, whose row starts at LabelTop; here
    // the unit stands in the readout row, whose box frames it draws too.
    virtual void DrawUnitX(const AnsiString& Unit, Integer LabelTop);
    // The logarithmic guard of CheckCoos on the given axes and linear view.
    static Boolean CoosFit(const xyCoo& P, const TGraphAxis& X, const TGraphAxis& Y, Double XStart, Double XEnd,
                           Double YTop, Double YBottom);
    // The visible ranges from the linear limits (full) or the zoom window.
    void ApplyView();
    // Draws point (Px, Py) of a curve clipped to the display: the segment
    // from (Qx, Qy) when joined, else the pixel when it lies in the display.
    void PlotPoint(Integer Px, Integer Py, Integer Qx, Integer Qy, TColor Col);

    Integer FScalaDigsY = 0;
    Boolean FHalfDecimalX = false;  // the X labels take the Y labels' automatic rule
    Boolean FZoomFull = true;
    Boolean FSavedZoomFull = true;
    Double FViewXStart = 0.0;
    Double FViewXEnd = 100.0;
    std::vector<AnsiString> FScaleTextsX;
    AnsiString FScaleUnitX;
    // The recorder layout's parts.
    TRect FLabelCol;
    std::array<TRect, 4> FBoxes{};  // the readout boxes with their frames
    Integer FRowTop = 0;            // top of the readout row
};

class TxyGraph : public TxyFrame {
public:
    static constexpr Integer MaxBufferLen = 8000;

    explicit TxyGraph(TComponent* AOwner);
    ~TxyGraph() override;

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

    // Plain fields: the unit text of a linear axis with the SI prefix of its
    // labels (true) or the unit name alone.
    Boolean UnitAutoX() const { return FAxisX.UnitAuto; }
    void SetUnitAutoX(Boolean Value) { FAxisX.UnitAuto = Value; }
    Boolean UnitAutoY() const { return FAxisY.UnitAuto; }
    void SetUnitAutoY(Boolean Value) { FAxisY.UnitAuto = Value; }
    // Precision of the Y labels, 0..9 (0: automatic); resets zoom and crosshairs.
    Integer ScalaDigsY() const { return FScalaDigsY; }
    void SetScalaDigsY(Integer Value);
    // The readouts show the measured values (true) or the channel names.
    Boolean PositionShow() const { return FPositionShow; }
    void SetPositionShow(Boolean Value);
    // --- channels 1..4 ------------------------------------------------------
    // A channel holds a buffer only while enabled.
    Boolean ChanEna(int Chan) const;
    void SetChanEna(int Chan, Boolean Value);
    Integer ChanFill(int Chan) const;
    Boolean ChanRes(int Chan) const { return ChanFill(Chan) == 0; }
    // Writing any value empties the channel; nothing is redrawn.
    void SetChanRes(int Chan, Boolean Value);
    void SetChanVisible(int Chan, Boolean Value);

    Boolean Chan1Ena() const { return ChanEna(1); }
    Boolean Chan2Ena() const { return ChanEna(2); }
    Boolean Chan3Ena() const { return ChanEna(3); }
    Boolean Chan4Ena() const { return ChanEna(4); }
    void SetChan1Ena(Boolean V) { SetChanEna(1, V); }
    void SetChan2Ena(Boolean V) { SetChanEna(2, V); }
    void SetChan3Ena(Boolean V) { SetChanEna(3, V); }
    void SetChan4Ena(Boolean V) { SetChanEna(4, V); }
    Boolean Chan1Res() const { return ChanRes(1); }
    Boolean Chan2Res() const { return ChanRes(2); }
    Boolean Chan3Res() const { return ChanRes(3); }
    Boolean Chan4Res() const { return ChanRes(4); }
    void SetChan1Res(Boolean V) { SetChanRes(1, V); }
    void SetChan2Res(Boolean V) { SetChanRes(2, V); }
    void SetChan3Res(Boolean V) { SetChanRes(3, V); }
    void SetChan4Res(Boolean V) { SetChanRes(4, V); }
    Integer Chan1Fill() const { return ChanFill(1); }
    Integer Chan2Fill() const { return ChanFill(2); }
    Integer Chan3Fill() const { return ChanFill(3); }
    Integer Chan4Fill() const { return ChanFill(4); }
    const std::string& Chan1Name() const { return FChan[0].Name; }
    const std::string& Chan2Name() const { return FChan[1].Name; }
    const std::string& Chan3Name() const { return FChan[2].Name; }
    const std::string& Chan4Name() const { return FChan[3].Name; }
    void SetChan1Name(const std::string& V) { SetChanName(0, V); }
    void SetChan2Name(const std::string& V) { SetChanName(1, V); }
    void SetChan3Name(const std::string& V) { SetChanName(2, V); }
    void SetChan4Name(const std::string& V) { SetChanName(3, V); }
    TColor Chan1Col() const { return FChan[0].Col; }
    TColor Chan2Col() const { return FChan[1].Col; }
    TColor Chan3Col() const { return FChan[2].Col; }
    TColor Chan4Col() const { return FChan[3].Col; }
    void SetChan1Col(TColor V) { SetChanCol(0, V); }
    void SetChan2Col(TColor V) { SetChanCol(1, V); }
    void SetChan3Col(TColor V) { SetChanCol(2, V); }
    void SetChan4Col(TColor V) { SetChanCol(3, V); }
    Boolean Chan1Vis() const { return FChan[0].Vis; }
    Boolean Chan2Vis() const { return FChan[1].Vis; }
    Boolean Chan3Vis() const { return FChan[2].Vis; }
    Boolean Chan4Vis() const { return FChan[3].Vis; }
    void SetChan1Vis(Boolean V) { SetChanVisible(1, V); }
    void SetChan2Vis(Boolean V) { SetChanVisible(2, V); }
    void SetChan3Vis(Boolean V) { SetChanVisible(3, V); }
    void SetChan4Vis(Boolean V) { SetChanVisible(4, V); }

    // Points per channel, at most 8000; a change empties every channel.
    Integer BufferLen() const { return FBufferLen; }
    void SetBufferLen(Integer Value);

    // --- points ---------------------------------------------------------------
    // Appends a point and draws it (from the channel's second point on);
    // false when the channel is disabled or full.
    Boolean SetChBuff(int Chan, Single X, Single Y);
    // The point at Index (0..BufferLen-1, also beyond the fill).
    Boolean GetChBuff(int Chan, Integer Index, Single& X, Single& Y) const;
    // Overwrites a point without drawing; at or beyond the fill the fill
    // becomes Index + 1.
    Boolean ChangeChBuff(int Chan, Integer Index, Single X, Single Y);
    // An enabled channel: emptied and the display redrawn.
    void ResetChan(int Chan);
    void ClearChBuff(int Chan);
    void NewChBuff(int Chan);
    void DrawSignal(int Chan, Integer Index);

    Boolean SetCh1Buff(Single X, Single Y) { return SetChBuff(1, X, Y); }
    Boolean SetCh2Buff(Single X, Single Y) { return SetChBuff(2, X, Y); }
    Boolean SetCh3Buff(Single X, Single Y) { return SetChBuff(3, X, Y); }
    Boolean SetCh4Buff(Single X, Single Y) { return SetChBuff(4, X, Y); }
    Boolean GetCh1Buff(Integer I, Single& X, Single& Y) const { return GetChBuff(1, I, X, Y); }
    Boolean GetCh2Buff(Integer I, Single& X, Single& Y) const { return GetChBuff(2, I, X, Y); }
    Boolean GetCh3Buff(Integer I, Single& X, Single& Y) const { return GetChBuff(3, I, X, Y); }
    Boolean GetCh4Buff(Integer I, Single& X, Single& Y) const { return GetChBuff(4, I, X, Y); }
    Boolean ChangeCh1Buff(Integer I, Single X, Single Y) { return ChangeChBuff(1, I, X, Y); }
    Boolean ChangeCh2Buff(Integer I, Single X, Single Y) { return ChangeChBuff(2, I, X, Y); }
    Boolean ChangeCh3Buff(Integer I, Single X, Single Y) { return ChangeChBuff(3, I, X, Y); }
    Boolean ChangeCh4Buff(Integer I, Single X, Single Y) { return ChangeChBuff(4, I, X, Y); }
    void ResetChan1() { ResetChan(1); }
    void ResetChan2() { ResetChan(2); }
    void ResetChan3() { ResetChan(3); }
    void ResetChan4() { ResetChan(4); }
    void ClearCh1Buff() { ClearChBuff(1); }
    void ClearCh2Buff() { ClearChBuff(2); }
    void ClearCh3Buff() { ClearChBuff(3); }
    void ClearCh4Buff() { ClearChBuff(4); }
    void NewCh1Buff() { NewChBuff(1); }
    void NewCh2Buff() { NewChBuff(2); }
    void NewCh3Buff() { NewChBuff(3); }
    void NewCh4Buff() { NewChBuff(4); }
    void DrawSignal1(Integer I) { DrawSignal(1, I); }
    void DrawSignal2(Integer I) { DrawSignal(2, I); }
    void DrawSignal3(Integer I) { DrawSignal(3, I); }
    void DrawSignal4(Integer I) { DrawSignal(4, I); }

    // Values to pixels on the two axes.
    void ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const;
    // Guards the logarithmic axes against points far off the view.
    Boolean CheckCoos(const xyCoo& P) const;

    // The "xyGraph" file: the points of the four channels.
    Boolean SaveToFile(const std::string& FileName);
    Boolean LoadFromFile(const std::string& FileName);

    // --- read-outs for tests and callers -------------------------------------
    TRect LabelColumn() const { return FLabelCol; }

protected:
    void DrawData() override;
    Boolean ReadoutsShowPosition() const override;

private:
    TxyBuffer* Buf(int Chan);
    const TxyBuffer* Buf(int Chan) const;

    std::array<TxyBuffer, MaxChannels> FBuf;
    std::array<Boolean, MaxChannels> FEna{};
    Integer FBufferLen = 0;
    Boolean FPositionShow = true;
};

class TxyGraphN;

// One channel of the multi-channel recorder: its points and its own pair of
// axes. A channel never draws: what needs drawing is handed to its owner.
// Before the owner's first Paint no limit moves the other end and nothing
// is redrawn.
class TxyChan : public TPersistent {
public:
    explicit TxyChan(TxyGraphN* Owner, Integer Number = 1);

    Integer Number() const { return FNumber; }
    const std::string& ChanName() const { return FChanName; }
    void SetChanName(const std::string& Value);
    TColor ChanCol() const { return FChanCol; }
    void SetChanCol(TColor Value);
    Boolean ChanVis() const { return FChanVis; }
    void SetChanVis(Boolean Value);
    Integer ChanFill() const { return FBuf.Fill; }
    void SetChanFill(Integer) {}
    Boolean ChanRes() const { return GetChanRes(); }
    Boolean GetChanRes() const { return FBuf.Fill == 0; }
    // Writing any value empties the channel (the buffer zeroed); nothing is drawn.
    void SetChanRes(Boolean Value);
    // Public, not published: the channel holds a buffer and takes points.
    Boolean ChanEna() const { return FChanEna; }
    void SetChanEna(Boolean Value);

    TColor ZeroLineCol() const { return FZeroLineCol; }
    void SetZeroLineCol(TColor Value);
    TPenStyle ZeroLineStyl() const { return FZeroLineStyl; }
    void SetZeroLineStyl(TPenStyle Value);
    const std::string& UnitNameX() const { return FAxisX.UnitName.str(); }
    void SetUnitNameX(const std::string& Value);
    const std::string& UnitNameY() const { return FAxisY.UnitName.str(); }
    void SetUnitNameY(const std::string& Value);
    Boolean UnitAutoX() const { return FAxisX.UnitAuto; }
    void SetUnitAutoX(Boolean Value) { FAxisX.UnitAuto = Value; }
    Boolean UnitAutoY() const { return FAxisY.UnitAuto; }
    void SetUnitAutoY(Boolean Value) { FAxisY.UnitAuto = Value; }
    TColor UnitColX() const { return FAxisX.UnitCol; }
    void SetUnitColX(TColor Value);
    TColor UnitColY() const { return FAxisY.UnitCol; }
    void SetUnitColY(TColor Value);

    Boolean NonLinearX() const { return FAxisX.NonLinear; }
    void SetNonLinearX(Boolean Value) { SetNonLinear(FAxisX, Value); }
    Boolean NonLinearY() const { return FAxisY.NonLinear; }
    void SetNonLinearY(Boolean Value) { SetNonLinear(FAxisY, Value); }
    Double LinStartX() const { return FAxisX.LinStart; }
    void SetLinStartX(Double Value) { SetLinStart(FAxisX, Value); }
    Double LinEndX() const { return FAxisX.LinEnd; }
    void SetLinEndX(Double Value) { SetLinEnd(FAxisX, Value); }
    Double LogStartX() const { return FAxisX.LogStart; }
    void SetLogStartX(Double Value) { SetLogStart(FAxisX, Value); }
    Double LogEndX() const { return FAxisX.LogEnd; }
    void SetLogEndX(Double Value) { SetLogEnd(FAxisX, Value); }
    Double LinStartY() const { return FAxisY.LinStart; }
    void SetLinStartY(Double Value) { SetLinStart(FAxisY, Value); }
    Double LinEndY() const { return FAxisY.LinEnd; }
    void SetLinEndY(Double Value) { SetLinEnd(FAxisY, Value); }
    Double LogStartY() const { return FAxisY.LogStart; }
    void SetLogStartY(Double Value) { SetLogStart(FAxisY, Value); }
    Double LogEndY() const { return FAxisY.LogEnd; }
    void SetLogEndY(Double Value) { SetLogEnd(FAxisY, Value); }

    Integer ScalaDigsY() const { return FScalaDigsY; }
    void SetScalaDigsY(Integer Value);
    // Linear divisions, 1..20.
    Integer ScalaPartX() const { return FAxisX.ScalaPart; }
    void SetScalaPartX(Integer Value);
    Integer ScalaPartY() const { return FAxisY.ScalaPart; }
    void SetScalaPartY(Integer Value);
    // Logarithmic sub-divisions per decade, 1..20.
    Integer ScalaPartNX() const { return FScalaPartNX; }
    void SetScalaPLogX(Integer Value);
    void SetScalaPartNX(Integer Value) { SetScalaPLogX(Value); }
    Integer ScalaPartNY() const { return FScalaPartNY; }
    void SetScalaPLogY(Integer Value);
    void SetScalaPartNY(Integer Value) { SetScalaPLogY(Value); }

    // The logarithms and the channel's own (never zoomed) view from its limits.
    void UpdateParam();
    // Once the owner is painted: UpdateParam, and when Always or this is the
    // shown channel, the owner's ParamChange (which repaints it).
    void ParamChange(Boolean Always);
    void DispRefresh();
    // An enabled channel: emptied and the owner redrawn.
    void ResetChan();
    void ClearChanBuff();
    void NewChanBuff();

    // The channel's axes (logarithms up to date after UpdateParam).
    const TGraphAxis& AxisX() const { return FAxisX; }
    const TGraphAxis& AxisY() const { return FAxisY; }
    const TxyBuffer& Buffer() const { return FBuf; }

private:
    friend class TxyGraphN;
    Boolean OwnerPainted() const;
    void Changed();  // ParamChange(false)
    void SetNonLinear(TGraphAxis& A, Boolean V);
    void SetLinStart(TGraphAxis& A, Double V);
    void SetLinEnd(TGraphAxis& A, Double V);
    void SetLogStart(TGraphAxis& A, Double V);
    void SetLogEnd(TGraphAxis& A, Double V);

    TxyGraphN* FOwner;
    std::string FChanName;
    Integer FBufferLen = 0;  // the owner's BufferLen
    TxyBuffer FBuf;
    TColor FChanCol = clBlack;
    TColor FZeroLineCol = clBlack;
    TPenStyle FZeroLineStyl = psSolid;
    Boolean FChanEna = false;
    Boolean FChanVis = true;
    TGraphAxis FAxisX;
    TGraphAxis FAxisY;
    Integer FScalaDigsY = 0;
    Integer FScalaPartNX = 10;
    Integer FScalaPartNY = 10;
    Integer FNumber = 1;
};

// The x/y recorder with 1 to 16 channels, each on its own axes. The shown
// channel (ChanShow) gives grid, labels, zoom and measuring; the others are
// drawn on their own axes over the same display, or with CommonGrid on the
// shown channel's. Channel buttons and the grid button "SEP"/"COM" stand
// right of the display; the readouts are small boxes inside it.
class TxyGraphN : public TxyFrame {
public:
    static constexpr Integer ChannelCount = 16;
    static constexpr Integer MaxBufferLen = 8000;

    explicit TxyGraphN(TComponent* AOwner);
    ~TxyGraphN() override;

    // 1..16; channels 1..ChanCount are enabled, the others lose their points.
    Integer ChanCount() const { return FChanCount; }
    void SetChanCount(Integer Value);
    // The shown channel (an enabled one); fires onChanChange.
    Integer ChanShow() const { return FChanShow; }
    void SetChanShow(Integer Value) { SetCurChan(Value); }
    void SetCurChan(Integer Value);
    // Channel 1..16 (nullptr outside).
    TxyChan* Channel(Integer N) const;
    // Assigning hands the object to the channel's Assign (which refuses it).
    void SetChannel(Integer N, TPersistent* Value);
    TxyChan* Channel1() const { return Channel(1); }
    TxyChan* Channel2() const { return Channel(2); }
    TxyChan* Channel3() const { return Channel(3); }
    TxyChan* Channel4() const { return Channel(4); }
    TxyChan* Channel5() const { return Channel(5); }
    TxyChan* Channel6() const { return Channel(6); }
    TxyChan* Channel7() const { return Channel(7); }
    TxyChan* Channel8() const { return Channel(8); }
    TxyChan* Channel9() const { return Channel(9); }
    TxyChan* Channel10() const { return Channel(10); }
    TxyChan* Channel11() const { return Channel(11); }
    TxyChan* Channel12() const { return Channel(12); }
    TxyChan* Channel13() const { return Channel(13); }
    TxyChan* Channel14() const { return Channel(14); }
    TxyChan* Channel15() const { return Channel(15); }
    TxyChan* Channel16() const { return Channel(16); }
    Boolean CommonGrid() const { return FCommonGrid; }
    void SetCommonGrid(Boolean Value);
    // 30..100 pixels left (labels) and right (buttons) of the display.
    Integer SpaceLeft() const { return FSpaceLeft; }
    void SetSpaceLeft(Integer Value);
    Integer SpaceRight() const { return FSpaceRight; }
    void SetSpaceRight(Integer Value);
    // Points per channel, 100..8000; a change empties every channel.
    Integer BufferLen() const { return FBufferLen; }
    void SetBufferLen(Integer Value);
    Boolean PositionShow() const { return FPositionShow; }
    void SetPositionShow(Boolean Value);

    // Appends to channel Chan (1..16) and draws from its second point on;
    // false for a disabled or full channel or another Chan.
    Boolean SetChanBuff(Integer Chan, Single X, Single Y);
    Boolean GetChanBuff(Integer Chan, Integer Index, Single& X, Single& Y) const;
    Boolean ChangeChanBuff(Integer Chan, Integer Index, Single X, Single Y);
    // Values to pixels on the axes channel Chan is drawn with.
    void ScalePnt(Integer Chan, Double X, Double Y, Integer& PX, Integer& PY) const;
    Boolean CheckCoos(Integer Chan, const xyCoo& P) const;
    void DrawSignal(Integer Chan, Integer Index);
    void DrawComBtn();

    // The "xyGraphN" file: the points of all sixteen channels.
    Boolean SaveToFile(const std::string& FileName);
    Boolean LoadFromFile(const std::string& FileName);

    TNotifyEvent onChanChange;  // the shown channel changed

    // --- read-outs for tests and callers -------------------------------------
    TRect ChanButtonRect(Integer N) const;  // 1..ChanCount
    TRect GridButtonRect() const { return FGridBtn; }
    Integer PressedButton() const { return FPressed; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    Integer BottomBandHeight(Integer B) const override { return B * 12 / 20; }
    void AdjustDisplay(TRect& Disp) override;
    void LayoutBands() override;
    void DrawData() override;
    void AfterData() override;
    void TakeAxes() override;
    void DrawUnitX(const AnsiString& Unit, Integer LabelTop) override;
    void LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const override;
    void ZeroLinePen(TPen* P) const override;
    Boolean ReadoutsShown() const override;
    void DrawReadouts() override;
    void MeasSwitching(Boolean On) override;
    void MeasSwitched(Boolean On) override;
    Integer MarkRight() const override { return FWork.Right; }

private:
    // Whether channel c is drawn on the shown channel's axes.
    Boolean OnShownAxes(const TxyChan& C) const;
    void DrawButton(const TRect& R, Boolean Down);
    void SaveBackgrounds();
    void RestoreBackgrounds();

    std::array<TxyChan*, ChannelCount> FChannels{};
    Integer FChanCount = 4;
    Integer FChanShow = 1;
    Boolean FCommonGrid = false;
    Integer FSpaceLeft = 40;
    Integer FSpaceRight = 40;
    Integer FBufferLen = 0;
    Boolean FPositionShow = false;
    // The shown channel's logarithmic sub-divisions (ScalaPartN + 1) and zero line.
    Integer FPartNX = 11;
    Integer FPartNY = 11;
    TColor FZeroCol = clBlack;
    TPenStyle FZeroStyl = psSolid;
    std::array<TBitmap*, 4> FImages{};       // readout images
    std::array<TBitmap*, 4> FBackgrounds{};  // the display under the readout boxes
    std::array<TRect, ChannelCount> FChanBtn{};
    TRect FGridBtn;
    Integer FPressed = 0;  // 0 none, 1..16 a channel button, -1 the grid button
};

// Label of a linear scale: fixed point with CheckDecimal's decimals at the
// given precision, |Value| < 0.01 shown as 0, trailing zeros after the
// decimals cut (never the one after the point). HalfDecimal: a magnitude
// between 10 and 100 whose fraction lies strictly between 0.4 and 0.6 keeps
// one decimal.
AnsiString XyScaleLabel(Double Value, Integer Precision, Boolean HalfDecimal);

// ---------------------------------------------------------------------------
// The "xyGraph" (4 channels) and "xyGraphN" (16 channels) data files: a
// tagged data file whose fields are the channels' point counts, then each
// channel's points in turn, x and y as little-endian 32-bit singles.
// ---------------------------------------------------------------------------
struct TxyFileData {
    std::vector<Integer> Counts;             // per channel; a negative count is 0
    std::vector<std::vector<xyCoo>> Points;  // the first Keep points of each channel
};
// Reads a whole file (Channels 4: "xyGraph", 16: "xyGraphN"), keeping at most
// Keep points a channel; any damage is reported and gives false. Data is
// complete only when the result is true.
bool ReadXyFile(TTaggedReader& Reader, Integer Channels, Integer Keep, TxyFileData& Data);
bool LoadXyFileBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer Channels, Integer Keep,
                     TxyFileData& Data);
