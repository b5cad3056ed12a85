// GraphFrame: the frame every graph component of the library shares.
//
// A graph is a TRahmen with a display rectangle inside its frame, a caption
// box in the band above it, value axes that are linear or decade-logarithmic
// with their scale and grid, two measuring crosshairs (pointer on the left
// button, marker on the right) drawn with XOR pens, a rubber-band zoom (Shift +
// left button or the middle button), a hard-copy snapshot and a few refresh
// operations and events.
//
// The classes derived from TGraphFrame say what is theirs through a handful of
// protected hooks: which bands they show, how their X axis is kept (a value
// axis, or the time axis of the recorder), what lies in the bands, how they
// draw their data, what their zoomed and full views are, and how their
// readouts read. The Y axis's accessors are public; the X axis's are
// protected, and the classes with a value X axis lift them with
// using-declarations.
//
// Nothing is drawn before the first Paint (PaintedOnce); setters called
// earlier only store. Every setter acts only on a changed value.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Controls.h"
#include "Graphics.h"
#include "Vandor.h"

// One value axis of a graph.
struct TGraphAxis {
    Integer ScalaPart = 10;   // 1..20: divisions (linear), minor lines per decade (log)
    Boolean NonLinear = false;
    Double LinStart = 0.0;
    Double LinEnd = 100.0;
    Double LogStart = 0.01;   // decade values
    Double LogEnd = 100.0;
    Double LogLow = 0.0;      // Log10(LogStart)
    Double LogHigh = 0.0;     // Log10(LogEnd)
    string32 UnitName;
    TColor UnitCol = clBlack;
    Boolean UnitAuto = true;  // a linear axis's unit text takes the labels' SI prefix
};

// Look of one channel of a graph with channels.
struct TGraphChannel {
    TColor Col = clRed;
    std::string Name;
    Boolean Vis = true;
};

// X start, X end, Y top, Y bottom of the last zoom rectangle, in axis values.
struct TZoomWindow {
    Double XStart = 0.0;
    Double XEnd = 0.0;
    Double YTop = 0.0;
    Double YBottom = 0.0;
};

// X1, X2, Y1, Y2 pixels of a rubber band.
struct TRubberBand {
    Integer X1 = 0;
    Integer X2 = 0;
    Integer Y1 = 0;
    Integer Y2 = 0;
};

class TGraphFrame : public TRahmen {
public:
    ~TGraphFrame() override;

    // --- caption and colours ------------------------------------------------
    // At most 32 characters. The setter stores even an unchanged text and
    // redraws the caption box.
    const std::string& Caption() const { return FCaption.str(); }
    void SetCaption(const std::string& Value);
    TColor CaptBackCol() const { return FCaptBackCol; }
    void SetCaptBackCol(TColor Value);
    TColor CaptionCol() const { return FCaptionCol; }
    void SetCaptionCol(TColor Value);
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor Value);
    TColor ColGrid() const { return FColGrid; }
    void SetColGrid(TColor Value);
    TColor ColZeroLine() const { return FColZeroLine; }
    void SetColZeroLine(TColor Value);
    // Changing a crosshair colour while measuring takes the crosshairs off,
    // stores the colour and puts them back.
    TColor PointerCol() const { return FPointerCol; }
    void SetPointerCol(TColor Value);
    TColor MarkerCol() const { return FMarkerCol; }
    void SetMarkerCol(TColor Value);

    // --- Y axis -----------------------------------------------------------
    const std::string& UnitNameY() const { return FAxisY.UnitName.str(); }
    void SetUnitNameY(const std::string& Value);
    TColor UnitColY() const { return FAxisY.UnitCol; }
    void SetUnitColY(TColor Value);
    TColor UnitColX() const { return FAxisX.UnitCol; }
    void SetUnitColX(TColor Value);
    Integer ScalaPartX() const { return FAxisX.ScalaPart; }
    void SetScalaPartX(Integer Value);
    Integer ScalaPartY() const { return FAxisY.ScalaPart; }
    void SetScalaPartY(Integer Value);
    Boolean NonLinearY() const { return FAxisY.NonLinear; }
    void SetNonLinearY(Boolean Value);
    Double LinStartY() const { return FAxisY.LinStart; }
    void SetLinStartY(Double Value) { SetLinStart(FAxisY, Value); }
    Double LinEndY() const { return FAxisY.LinEnd; }
    void SetLinEndY(Double Value) { SetLinEnd(FAxisY, Value); }
    Double LogStartY() const { return FAxisY.LogStart; }
    void SetLogStartY(Double Value) { SetLogStart(FAxisY, Value); }
    Double LogEndY() const { return FAxisY.LogEnd; }
    void SetLogEndY(Double Value) { SetLogEnd(FAxisY, Value); }

    // --- measuring ----------------------------------------------------------
    Boolean MeasEnable() const { return FMeasEnable; }
    void SetMeasEna(Boolean Value);
    void SetMeasEnable(Boolean Value) { SetMeasEna(Value); }
    // Positions in axis values; a value outside the visible range of its axis
    // is replaced by the middle of that range (the marker's Y on a linear axis
    // by LinStartY + 0.3 * (LinEndY - LinStartY)). NaN is ignored.
    Double PointerPosX() const { return FPointerPosX; }
    void SetPointerPosX(Double Value);
    Double PointerPosY() const { return FPointerPosY; }
    void SetPointerPosY(Double Value);
    Double MarkerPosX() const { return FMarkerPosX; }
    void SetMarkerPosX(Double Value);
    Double MarkerPosY() const { return FMarkerPosY; }
    void SetMarkerPosY(Double Value);

    // --- zoom ---------------------------------------------------------------
    // Rubber-band zoom allowed (a plain field).
    Boolean ZoomEnable() const { return FZoomEnable; }
    void SetZoomEnable(Boolean Value) { FZoomEnable = Value; }
    // True: the whole range is shown with the last zoom window marked.
    Boolean ZoomLight() const { return FZoomLight; }
    void SetZoomLight(Boolean Value);
    TZoomWindow ZoomWindow() const { return FZoomWindow; }
    TRubberBand RubberBand() const { return FRubberBand; }
    Boolean Zooming() const { return FZooming; }

    Boolean Joined() const { return FJoined; }
    void SetJoined(Boolean Value);

    // --- snapshot -----------------------------------------------------------
    // Reading makes a new snapshot of the control (the earlier one is freed);
    // the graph keeps ownership. Writing any value frees the kept snapshot.
    TBitmap* HardCopy() { return FHardCopy(); }
    void SetHardCopy(TBitmap* Value) { FClearBmp(Value); }
    TBitmap* FHardCopy();
    void FClearBmp(TBitmap* Value);

    // --- events -------------------------------------------------------------
    TNotifyEvent onZoomSet;  // the user changed the zoom
    TNotifyEvent onRefresh;  // the display was redrawn

    // --- operations ---------------------------------------------------------
    TRect GetDispRect() const { return FDispRect; }
    void DrawTextCapt();
    void DrawScala();
    void DispRefresh();
    // Recomputes the visible ranges, resets zoom and crosshairs, repaints when
    // painted.
    void ParamChange();
    // Calls Paint directly.
    void Repaint() override;
    // Usable as a notify event: invalidates the control.
    void StyleChanged(TObject* Sender);
    void ShowPos();
    void CalcMeasPoints(Integer X, Integer Y, TShiftState Shift);
    // Confines the mouse to the display rectangle, or frees it.
    void ClipMouse(Boolean On);
    void PointToScale(Integer X, Integer Y, Double& ValX, Double& ValY) const;
    // Axis values to pixels; a result beyond the integer range saturates
    // towards the side it lies on, a value that is no number gives MinInt.
    Integer ScaleX(Double X) const;
    Integer ScaleY(Double Y) const;
    // The linear Y formula whatever the axis (rubber bands).
    Integer ScaleYLin(Double Y) const;
    void DrawPointer();
    void DrawMarker();

    // --- read-outs for tests and callers -------------------------------------
    Boolean PaintedOnce() const { return FPaintedOnce; }
    Integer PlotLeft() const { return FPlotLeft; }
    Integer PlotTop() const { return FPlotTop; }
    Integer PlotWidth() const { return FPlotWidth; }
    Integer PlotHeight() const { return FPlotHeight; }
    TRect CaptionRect() const { return FCaptRect; }
    TRect ReadoutRect(Integer Index) const;  // 1..4
    Integer TickLength() const { return FTickLen; }
    TPoint LastPointerPixel() const { return TPoint(FPtrPx, FPtrPy); }
    TPoint LastMarkerPixel() const { return TPoint(FMrkPx, FMrkPy); }
    Boolean MouseClipped() const { return FMouseClipped; }
    // The texts of the Y scale of the last DrawScala in drawing order (linear:
    // top label first; logarithmic: lowest decade first, as "10^-2"), and its unit text.
    const std::vector<AnsiString>& ScaleTexts() const { return FScaleTexts; }
    const AnsiString& ScaleUnitText() const { return FScaleUnit; }

protected:
    explicit TGraphFrame(TComponent* AOwner);

    void Paint() override;
    // The graph's own mouse handling; the frame's push-button logic and the
    // control's mouse events do not run.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // --- X axis, published by the classes that have one -----------------------
    const std::string& UnitNameX() const { return FAxisX.UnitName.str(); }
    void SetUnitNameX(const std::string& Value);
    Boolean NonLinearX() const { return FAxisX.NonLinear; }
    void SetNonLinearX(Boolean Value);
    Double LinStartX() const { return FAxisX.LinStart; }
    void SetLinStartX(Double Value) { SetLinStart(FAxisX, Value); }
    Double LinEndX() const { return FAxisX.LinEnd; }
    void SetLinEndX(Double Value) { SetLinEnd(FAxisX, Value); }
    Double LogStartX() const { return FAxisX.LogStart; }
    void SetLogStartX(Double Value) { SetLogStart(FAxisX, Value); }
    Double LogEndX() const { return FAxisX.LogEnd; }
    void SetLogEndX(Double Value) { SetLogEnd(FAxisX, Value); }

    // --- channels (classes with channels publish Chan1Col ...) ---------------
    static constexpr int MaxChannels = 4;
    void SetChanCol(int Index, TColor Value);       // 0-based
    void SetChanName(int Index, const std::string& Value);
    void SetChanVis(int Index, Boolean Value);

    // --- hooks of the classes -------------------------------------------------
    // Which bands lie round the display, and whether the caption box is shown.
    virtual Boolean TopBandShown() const { return true; }
    virtual Boolean BottomBandShown() const { return true; }
    // Height of the bottom band from the common height B.
    virtual Integer BottomBandHeight(Integer B) const { return B; }
    // Moves the display rectangle's edges for the class's layout (called with
    // the rectangle of the common layout, before it is framed).
    virtual void AdjustDisplay(TRect& /*Disp*/) {}
    // The class's bands, after the sunken frame (readout boxes, labels).
    virtual void LayoutBands() {}
    // The X scale and band texts (DrawScala, before the Y scale).
    virtual void DrawScalaX() {}
    // Vertical grid lines (DispRefresh); the default serves a value axis.
    virtual void DrawGridX();
    // A horizontal grid line at row Y was drawn in Color (DispRefresh).
    virtual void GridRowDrawn(Integer /*Y*/, TColor /*Color*/) {}
    // The data, after the grid (DispRefresh).
    virtual void DrawData() {}
    // After the data, before the crosshairs (DispRefresh).
    virtual void AfterData() {}
    // ParamChange: the zoom state returns to normal and the visible ranges are
    // taken from the published ones.
    virtual void ResetView();
    // A Y-axis setting (range or log scale) changed on a painted control;
    // the default is a full ParamChange.
    virtual void YAxisChanged() { ParamChange(); }
    // ParamChange, after the common part: before the repaint, and at the end.
    virtual void BeforeParamPaint() {}
    virtual void AfterParamChange() {}
    // Whether the Y axis's zoom is kept (a logarithmic axis zooms in X only).
    // A rubber band in values is accepted when large enough for the class.
    virtual Boolean ZoomAccepted(const TZoomWindow& /*W*/) const { return true; }
    // Shows the zoomed view of FZoomWindow.
    virtual void ShowZoomed() {}
    // ZoomLight: keeps the zoom state and shows the full view; restores it.
    virtual void ShowFullView() {}
    virtual void RestoreView() {}
    // Readout texts of the X axis (the Y readouts use UnitNameY).
    virtual AnsiString ReadoutX(Double Value, Boolean Relative);
    // Whether ShowPos writes now.
    virtual Boolean ReadoutsShown() const { return FReadoutCount > 0; }
    // Writes the readouts (ShowPos, once it decided to write).
    virtual void DrawReadouts();
    // A label of the linear Y scale from its scaled value.
    virtual AnsiString ScaleLabelY(Double Value) const;
    // Where the Y unit text stands.
    virtual TPoint UnitPosY() const { return TPoint(10, 2); }
    // The minor grid lines of one decade V of a logarithmic axis.
    virtual void LogSubGrid(const TGraphAxis& A, Double V, std::vector<Double>& Values) const;
    // The pen of the zero line.
    virtual void ZeroLinePen(TPen* P) const { P->SetColor(FColZeroLine); }
    // Before DrawPointer and DrawMarker place their lines: positions the
    // crosshair may not keep are replaced (default: an X outside the visible range).
    virtual void FitPointer();
    virtual void FitMarker();
    // Which lines of the marker at pixel (Px, Py) stand (default: strictly inside the plot).
    virtual void MarkerLines(Integer Px, Integer Py, Boolean& V, Boolean& H) const;
    // SetMeasEna, before the crosshairs are toggled and at its end.
    virtual void MeasSwitching(Boolean /*On*/) {}
    virtual void MeasSwitched(Boolean /*On*/) {}
    // Right edge of the maker's mark.
    virtual Integer MarkRight() const { return FTopBand.Right; }
    // Whether DrawScala draws the Y scale (ticks, labels, unit text).
    virtual Boolean ScaleYShown() const { return true; }
    // Whether DispRefresh goes on after the data to the crosshairs, the
    // ZoomLight mark and onRefresh (the crosshairs are forgotten either way).
    virtual Boolean RefreshCompletes() const { return true; }
    // The pen colour of the rubber band and the ZoomLight rectangle (xor).
    virtual TColor BandColor() const;

    // --- helpers for the classes ----------------------------------------------
    Boolean Reading() const { return ComponentState().Contains(csReading); }
    Boolean Designing() const { return ComponentState().Contains(csDesigning); }
    // The plot area has room for drawing.
    Boolean PlotUsable() const { return FPlotWidth > 0 && FPlotHeight > 0; }
    // Takes the crosshairs off the display (where they are drawn).
    void EraseCrosshairs();
    // Draws the rubber band with the XOR pen (drawing it again erases it).
    void XorBand(const TRubberBand& B);
    // The zoom window in pixels of the view shown now (ZoomLight).
    virtual TRubberBand ZoomWindowPixels() const;
    // Moves the drawing of both crosshairs to "not drawn" (after a redraw of
    // the plot area).
    void ForgetCrosshairs();
    // The default crosshair positions of the visible ranges (ParamChange).
    void DefaultCrosshairs();
    // The canvas takes the control's font at the label size of the layout.
    void UseLabelFont();

    TGraphAxis FAxisX;
    TGraphAxis FAxisY;
    std::array<TGraphChannel, MaxChannels> FChan;

    // Visible ranges.
    Double FXStart = 0.0;
    Double FXEnd = 100.0;
    Double FXSpan = 100.0;
    Double FYTop = 100.0;
    Double FYRange = 100.0;
    Double FYBottom = 0.0;

    TRect FDispRect;
    Integer FPlotLeft = 0;
    Integer FPlotTop = 0;
    Integer FPlotWidth = 0;
    Integer FPlotHeight = 0;
    TRect FWork;          // the work rectangle the frame left
    TRect FTopBand;
    TRect FBottomBand;
    TRect FCaptRect;
    std::array<TRect, 4> FReadout{};
    Integer FReadoutCount = 0;
    Integer FTickLen = 0;
    Integer FCaptHeight = 25;
    Integer FBandHeight = 30;
    Integer FLabelFontSize = 0;  // points of the scale and readout texts (0: the control's font)

    TZoomWindow FZoomWindow;
    TRubberBand FRubberBand;
    Boolean FZooming = false;
    Boolean FBandShown = false;
    Boolean FPaintedOnce = false;
    // Set while a whole redraw of the data holds the display clip: the
    // drawing of each sample then neither sets nor lifts it.
    Boolean FDispClipHeld = false;
    // Holds the display clip for its lifetime (the redraw of the data).
    struct TDispClipHold {
        TGraphFrame& F;
        explicit TDispClipHold(TGraphFrame& AF) : F(AF) {
            if (TCanvas* C = F.Canvas()) C->SetClipRect(F.FDispRect);
            F.FDispClipHeld = true;
        }
        ~TDispClipHold() {
            F.FDispClipHeld = false;
            if (TCanvas* C = F.Canvas()) C->NoClip();
        }
    };

    // Crosshair positions in axis values.
    Double FPointerPosX = 60.0;
    Double FPointerPosY = 60.0;
    Double FMarkerPosX = 30.0;
    Double FMarkerPosY = 30.0;

private:
    void SetLinStart(TGraphAxis& A, Double V);
    void SetLinEnd(TGraphAxis& A, Double V);
    void SetLogStart(TGraphAxis& A, Double V);
    void SetLogEnd(TGraphAxis& A, Double V);
    void RangeChanged(const TGraphAxis& A, Boolean LogRange);
    void DrawScalaYLinear();
    void DrawScalaYLog();
    void DrawGridY();
    void FreeSnapshot();
    Boolean InDisplay(Integer X, Integer Y) const;
    static Boolean ZoomShift(TShiftState Shift);

    string32 FCaption;
    TColor FCaptBackCol = clBlack;
    TColor FCaptionCol = clLime;
    TColor FColDisplay = clWhite;
    TColor FColGrid = clSilver;
    TColor FColZeroLine = clBlack;
    TColor FPointerCol = clRed;
    TColor FMarkerCol = clPurple;
    Boolean FMeasEnable = false;
    Boolean FZoomEnable = true;
    Boolean FZoomLight = false;
    Boolean FLightShown = false;  // the zoom window is marked on the display
    Boolean FJoined = false;
    TBitmap* FSnapshot = nullptr;
    std::vector<AnsiString> FScaleTexts;
    AnsiString FScaleUnit;

    // Where each crosshair was last drawn (-1: not drawn) and which of its
    // lines are on the display.
    Integer FPtrPx = -1, FPtrPy = -1;
    Integer FMrkPx = -1, FMrkPy = -1;
    Boolean FPtrVShown = false, FPtrHShown = false;
    Boolean FMrkVShown = false, FMrkHShown = false;
    Integer FLastMouseX = -1, FLastMouseY = -1;
    Boolean FMouseClipped = false;
};
