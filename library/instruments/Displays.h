// Displays: the framed display base with its heading bar (TDisplay).
//
// TDisplay lays out a column on the left, a top strip with the heading and the
// maker's mark, a bottom strip, and the display area in which a descendant
// draws; DisplayTyp chooses which strips exist. It draws the frame, the sunken
// bevel of the display area and the heading only.
#pragma once

#include <string>

#include "Vandor.h"

class TDisplay : public TRahmen {
public:
    explicit TDisplay(TComponent* AOwner);
    ~TDisplay() override;

    // The heading, at most 32 characters; redrawn at once.
    const std::string& NameHead() const { return FNameHead.str(); }
    void SetNameHead(const std::string& Value);
    tdispType DisplayTyp() const { return FDisplayTyp; }
    void SetDisplayTyp(tdispType Value);
    // Heading box and heading text colours (both black after construction).
    TColor ColHead() const { return FColHead; }
    void SetColHead(TColor Value);
    TColor ColTxtHead() const { return FColTxtHead; }
    void SetColTxtHead(TColor Value);

    // Invalidates; descendants hook it as the change event of owned objects.
    void StyleChanged(TObject* Sender);
    // Draws the heading into the heading box (only once painted, and only when
    // the top strip exists).
    void DrawTextHead();
    // SX := |X - x origin| * display width div x range, SY likewise; a range of
    // 0 gives 0.
    void ScalePnt(int X, int Y, int& SX, int& SY) const;

    // The layout of the last Paint (control coordinates).
    const TRect& GetDispRect() const { return FDispRect; }
    const TRect& LeftRect() const { return FLeftRect; }
    const TRect& TopRect() const { return FTopRect; }
    const TRect& BottomRect() const { return FBottomRect; }
    const TRect& HeadRect() const { return FHeadRect; }
    int DispWidth() const { return FDispWidth; }
    int DispHeight() const { return FDispHeight; }
    bool Painted() const { return FPainted; }

protected:
    void Paint() override;
    // True when the top strip (heading, maker's mark) exists.
    bool HasTopStrip() const { return FDisplayTyp == complete || FDisplayTyp == dispTop; }
    // True when the bottom strip exists.
    bool HasBottomStrip() const { return FDisplayTyp == complete || FDisplayTyp == dispBottom; }
    // Sunken 1-pixel bevel: grey left and top, white right and bottom.
    void SunkenBevel(const TRect& R);

    bool FPainted = false;
    TRect FLeftRect, FTopRect, FBottomRect, FHeadRect, FDispRect;
    int FDispWidth = 0;
    int FDispHeight = 0;
    // Origin and range of ScalePnt; nothing in the library sets them.
    int FXOrigin = 0, FYOrigin = 0, FXRange = 0, FYRange = 0;

private:
    string32 FNameHead;
    tdispType FDisplayTyp = complete;
    TColor FColHead = clBlack;
    TColor FColTxtHead = clBlack;
};

// ==== Section: bar chart (TChartBase, TLevelstrip) ====
// A bar chart: TLevelstrip is one bar (a windowless control drawn on its
// parent's surface); TChartBase is the panel that lays its bars out in equal
// slices, gives them its range, orientation and border style, and draws the
// dotted grid, the value scale with its unit, the heading and the captions.
// Bars register with the chart they sit on at their first paint; the chart
// keeps the registered bars and each bar the chart it registered with, and
// either side clears the other's link when it goes, so a bar may outlive its
// chart and a chart its bars.
#include <memory>
#include <vector>

#include "ExtCtrls.h"

// Outline of a bar: none, the bar rectangle outlined, or a frame around the
// whole bar.
enum TBordLine { tbNone, tbBar, tbSceletal };

class TLevelstrip;

class TChartBase : public TCustomPanel {
public:
    explicit TChartBase(TComponent* AOwner);
    ~TChartBase() override;

    // The heading, at most 32 characters; always stored, redrawn at once.
    const std::string& NameHead() const { return FNameHead.str(); }
    void SetNameHead(const std::string& Value);
    tdispType DisplayTyp() const { return FDisplayTyp; }
    void SetDisplayTyp(tdispType Value);
    TColor ColHead() const { return FColHead; }
    void SetColHead(TColor Value);
    TColor ColTxtHead() const { return FColTxtHead; }
    void SetColTxtHead(TColor Value);
    // orVertical: the bars stand side by side; orHorizontal: one above the other.
    TOrientation BarOrient() const { return FBarOrient; }
    void SetBarOrient(TOrientation Value);
    // The range given to every bar (not checked against each other).
    Double BarValueMin() const { return FBarValueMin; }
    void SetBarValueMin(Double Value);
    Double BarValueMax() const { return FBarValueMax; }
    void SetBarValueMax(Double Value);
    TBordLine BarBorder() const { return FBarBorder; }
    void SetBarBorder(TBordLine Value);
    const std::string& UnitName() const { return FUnitName; }
    void SetUnitName(const std::string& Value);
    TColor UnitCol() const { return FUnitCol; }
    void SetUnitCol(TColor Value);
    // Number of scale divisions, 1..20.
    Integer ScalaPart() const { return FScalaPart; }
    void SetScalaPart(Integer Value);
    TColor ColGrid() const { return FColGrid; }
    void SetColGrid(TColor Value);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor Value);

    // A bar announces itself (once; a second call changes nothing) and leaves
    // (only when registered); both invalidate the chart.
    void NewChild(TLevelstrip* Bar);
    void RemoveChild(TLevelstrip* Bar);
    // The number of registered bars: every slice of the layout divides by it.
    Integer BarCount() const { return static_cast<Integer>(FBars.size()); }
    // Lays the bars out in the display area and gives them the chart's range,
    // orientation, border and transparency.
    void ChildSetup();
    // Copies the grid under R (chart coordinates) onto the chart.
    void DrawTransp(const TRect& R);
    // Redraws the grid image and paints it into the display area.
    void DrawDisp();
    // Scale, unit name, bar captions and separators.
    void DrawScala();
    // The heading box (only once painted, and only with the top strip).
    void DrawTextHead();
    void StyleChanged(TObject* Sender);

    // The layout of the last full paint (chart coordinates).
    bool Painted() const { return FPainted; }
    const TRect& LayoutRect() const { return FR; }
    const TRect& LeftRect() const { return FLeftRect; }
    const TRect& TopRect() const { return FTopRect; }
    const TRect& HeadRect() const { return FHeadRect; }
    const TRect& BottomRect() const { return FBottomRect; }
    const TRect& GetDispRect() const { return FDispRect; }
    Integer DispWidth() const { return FDW; }
    Integer DispHeight() const { return FDH; }
    Integer Tx1() const { return FTx1; }
    Integer Tx2() const { return FTx2; }
    Integer Ty2() const { return FTy2; }
    // The grid image (the display area's size).
    TBitmap* DisplayImage() const { return FDispBmp.get(); }
    // The label of scale tick I (0..ScalaPart).
    std::string ScaleLabel(Integer I) const;

protected:
    void Paint() override;

private:
    friend class TLevelstrip;
    bool HasTopStrip() const { return FDisplayTyp == complete || FDisplayTyp == dispTop; }
    void Sunken(const TRect& R);
    // The registered bars among the children, in the chart's control order.
    std::vector<TLevelstrip*> BarsInOrder() const;

    string32 FNameHead;
    tdispType FDisplayTyp = complete;
    TColor FColHead = clBlack;
    TColor FColTxtHead = clLime;
    TOrientation FBarOrient = orVertical;
    Double FBarValueMin = 0;
    Double FBarValueMax = 100;
    TBordLine FBarBorder = tbNone;
    std::string FUnitName = "Test";
    TColor FUnitCol = clBlue;
    Integer FScalaPart = 10;
    TColor FColGrid = clGray;
    TColor FColDisplay = clSilver;

    std::unique_ptr<TBitmap> FDispBmp;
    std::vector<TLevelstrip*> FBars;
    bool FPainted = false;
    TRect FR, FLeftRect, FTopRect, FHeadRect, FBottomRect, FDispRect;
    Integer FDW = 0, FDH = 0;
    Integer FTx1 = 0, FTx2 = 0, FTy2 = 0;
};

class TLevelstrip : public TGraphicControl {
public:
    explicit TLevelstrip(TComponent* AOwner);
    ~TLevelstrip() override;

    // Clamped to ValueMin..ValueMax (a NaN is ignored); drawn at once.
    Double Value() const { return FValue; }
    void SetValue(Double AValue);
    // A minimum above the maximum becomes ValueMax - 1, a maximum below the
    // minimum ValueMin + 1; Value follows into the range. Stored raw while
    // read from a stream.
    Double ValueMin() const { return FValueMin; }
    void SetValueMin(Double AValue);
    Double ValueMax() const { return FValueMax; }
    void SetValueMax(Double AValue);
    TColor ColBarPos() const { return FColBarPos; }
    void SetColBarPos(TColor AValue);
    TColor ColBarNeg() const { return FColBarNeg; }
    void SetColBarNeg(TColor AValue);
    TColor ColBack() const { return FColBack; }
    void SetColBack(TColor AValue);
    TColor ColBorder() const { return FColBorder; }
    void SetColBorder(TColor AValue);
    TBordLine Border() const { return FBorder; }
    void SetBorder(TBordLine AValue);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    // Once painted, a change swaps the bar's width and height.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation AValue);
    // Caption and its colour are drawn by the chart, not by the bar.
    void SetText(const std::string& AValue) override;
    TColor ColCapt() const { return FColCapt; }
    void SetColCapt(TColor AValue);

    // Leaving a chart for another parent unregisters the bar.
    void SetParent(TWinControl* AParent) override;
    void WndProc(TMessage& Message) override;

    void DrawValue();
    // Pixel of a value pair with the range of the last paint: ValueMin at the
    // left, ValueMax at the top. A range of 0 puts every value at the left
    // and bottom (the minimum's place).
    void ScalePnt(Double VX, Double VY, Integer& PX, Integer& PY) const;
    // Invalidates the chart the bar sits on.
    void StyleChanged(TObject* Sender);

    // Read-outs of the last drawing (bar coordinates).
    bool Painted() const { return FPainted; }
    bool Registered() const { return FChart != nullptr; }
    TChartBase* Chart() const { return FChart; }
    const TRect& InnerRect() const { return FInner; }
    const TRect& BarRect() const { return FBarRect; }
    Integer LastPos() const { return FLastPos; }

protected:
    void Paint() override;

private:
    friend class TChartBase;
    bool Reading() const { return ComponentState().Contains(csReading); }
    TChartBase* ChartParent() const;
    void WMSize(TMessage& Message);

    Double FValue = 0;
    Double FValueMin = 0;
    Double FValueMax = 10;
    TColor FColBarPos = clGreen;
    TColor FColBarNeg = clRed;
    TColor FColBack = clBlue;
    TColor FColBorder = clBlack;
    TBordLine FBorder = tbNone;
    bool FTransparent = false;
    TOrientation FOrientation = orVertical;
    TColor FColCapt = clBlack;

    TChartBase* FChart = nullptr;  // the chart registered with
    bool FPainted = false;
    bool FInSize = false;
    Double FOrgX = 0, FOrgY = 10, FExtX = 10, FExtY = 10;  // scale of the last paint
    TRect FInner, FBarRect, FGap1, FGap2;
    Integer FLastPos = -1;
};
// ==== End section: bar chart ====
