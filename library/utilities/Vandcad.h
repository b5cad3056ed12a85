// Vandcad: the CAD drawing window TDrawWin. A drawing is an ordered list of
// 52-byte command records: every drawing or attribute method draws at once on
// the control's canvas and writes its code and operands into the current
// record, which is appended to the list automatically (StoreAll) or when the
// program calls StoreCmd. Repainting replays the list; the drawing file is the
// list written record by record behind a signature record.
//
// Record layout (the same in memory and in the file, little-endian):
//   byte 0       command code (CmdTY)
//   bytes 1-3    zero (a dcmd_Next record: text from byte 1; signature: $FF)
//   bytes 4-51   operands 1..6, IEEE doubles; integer operands (colours,
//                modes, styles, codes, Booleans) as the double of the integer,
//                taken back by truncation
// A dcmd_DrawText record holds X as operand 1 and its text from byte 17 (at
// most 35 characters, up to a zero byte or byte 51), so its Y cannot be a
// double: text records keep Y as an IEEE single in bytes 12-15, byte 16 and the
// bytes behind the text are zero. A text longer than 35 characters continues
// in a following dcmd_Next record (bytes 1..51).
//
// World coordinates are mapped to device pixels through one of eleven views
// (0..10), each with its own world window and its own line, fill and text
// attributes.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Strokes.h"
#include "Vandor.h"

enum CmdTY : Byte {
    dcmd_NoOp, dcmd_Next, dcmd_SetLineColor, dcmd_SetLineMode, dcmd_SetFillColor, dcmd_SetFillStyle,
    dcmd_SetLineStyle, dcmd_SetLinePen, dcmd_MoveMouse, dcmd_Dot, dcmd_AreaFill, dcmd_DrawLine,
    dcmd_DrawLineTo, dcmd_MoveTo, dcmd_PaintRect, dcmd_DrawRect, dcmd_DrawEllipse, dcmd_DrawCircle,
    dcmd_DrawCircleArc, dcmd_SetTextRot, dcmd_SetTextSizeX, dcmd_SetTextSizeY, dcmd_SetTextPen,
    dcmd_SetTextColor, dcmd_SetTextMode, dcmd_SetTextHor, dcmd_SetTextVert, dcmd_SetTextMirr,
    dcmd_SetTextItal, dcmd_DrawCharAbs, dcmd_DrawCharRel, dcmd_DrawText, dcmd_ScaleView,
    dcmd_SwitchView, dcmd_ClearView
};

constexpr int DrawRecSize = 52;
constexpr int DrawTextFirst = 17;    // first text byte of a dcmd_DrawText record
constexpr int DrawTextMax = 63;      // texts are cut to this many characters

struct TDrawRec {
    std::array<Byte, DrawRecSize> Bytes{};

    Byte Code() const { return Bytes[0]; }
    void SetCode(Byte Value) { Bytes[0] = Value; }
    // Operand N (1..6) as a double.
    Double Op(int N) const {
        Double v;
        std::memcpy(&v, &Bytes[size_t(4 + 8 * (N - 1))], 8);
        return v;
    }
    void SetOp(int N, Double Value) { std::memcpy(&Bytes[size_t(4 + 8 * (N - 1))], &Value, 8); }
    // The Y of a text record (single in bytes 12-15).
    Double TextY() const {
        float v;
        std::memcpy(&v, &Bytes[12], 4);
        return v;
    }
    void SetTextY(Double Value) {
        const float v = float(Value);
        std::memcpy(&Bytes[12], &v, 4);
    }
};
static_assert(sizeof(TDrawRec) == DrawRecSize);
using PDrawRec = TDrawRec*;

// Codes of drawn elements, of attribute records.
bool IsDrawnElement(Byte Code);
bool IsAttributeCmd(Byte Code);
// The text of a text record (bytes from First up to a zero byte or byte 51).
AnsiString RecordText(const TDrawRec& Rec, int First);

// One view: world window and drawing attributes.
struct ScaleRec {
    Double X0 = 0, Y0 = 0, XRange = 1, YRange = 1;
    Integer DevX = 0, DevY = 0;        // current device point
    Double TextX = 0, TextY = 0;       // text position (world)
    TColor TextColor = clBlack;
    TPenMode TextMode = pmCopy;
    Double TextPen = 3;
    Integer TextHor = 0, TextVert = 0;
    Boolean TextMirr = false, TextItal = false;
    Double TextSizeX = 32, TextSizeY = 48;
    Double TextRot = 0;
    TColor LineColor = clBlack;
    TPenMode LineMode = pmCopy;
    Double LinePen = 0;
    TPenStyle LineStyle = psSolid;
    TBrushStyle FillStyle = bsClear;
    TColor FillColor = clGray;
};

// The saved drawing parameters of one view (no fill colour, no world window).
struct SaveParmRec {
    Integer DevX = 0, DevY = 0;
    Double TextX = 0, TextY = 0;
    TColor TextColor = clBlack;
    TPenMode TextMode = pmCopy;
    Double TextPen = 3;
    Integer TextHor = 0, TextVert = 0;
    Boolean TextMirr = false, TextItal = false;
    Double TextSizeX = 32, TextSizeY = 48;
    Double TextRot = 0;
    TColor LineColor = clBlack;
    TPenMode LineMode = pmCopy;
    Double LinePen = 0;
    TPenStyle LineStyle = psSolid;
    TBrushStyle FillStyle = bsClear;
};

using TUnKnownEvent = std::function<void(TObject* Sender, PDrawRec Value)>;
using TPrStartEvent = std::function<void(TObject* Sender, TCanvas* Value)>;

class TDrawWin : public TRahmen {
public:
    explicit TDrawWin(TComponent* AOwner);
    ~TDrawWin() override;

    // ---- window ----
    TNormBlatt NormBlatt() const { return FNormBlatt; }
    void SetNormBlatt(TNormBlatt Value);
    Double SheetWidth() const { return FSheetW; }
    Double SheetHeight() const { return FSheetH; }
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisp(TColor Value);
    void SetColDisplay(TColor Value) { SetColDisp(Value); }
    Boolean FullSize() const { return FFullSize; }
    void SetFullSize(Boolean Value);
    // Applies the zoom rectangle to the current view; clears FullSize.
    void SetZoomDim();
    // Fills the sheet interior with ColDisplay, replays the drawing, ViewSetup.
    void RedrawWin();
    // Draws the sheet border and replays the command list.
    void DrawAll();
    // The display rectangle and the sheet interior of the last paint.
    const TRect& DisplayRect() const { return FDisplay; }
    const TRect& SheetInterior() const { return FSheet; }

    // Keeps a copy of the whole control; every paint draws it over the
    // drawing until RedrawWin.
    void SaveWindow();
    Boolean HasSavedWindow() const { return FSaveBmp != nullptr; }
    // A snapshot of the control (kept until the next read, ClearHardCopy or
    // destruction; the window owns it).
    TBitmap* HardCopy();
    // Writing HardCopy: frees the kept snapshot (the value is ignored).
    void SetHardCopy(TBitmap*) { ClearHardCopy(); }
    void ClearHardCopy();
    // Replays the state records before record Index (-1: all but the last).
    void ReDrawAll(Integer Index);
    // Draws element Index at its place and again at (X, Y), which becomes its place.
    void ReDrawCmd(Integer Index, Double X, Double Y);
    // Confines the mouse pointer to the sheet interior (false: frees it).
    void ClipMouse(Boolean On);
    Boolean GetAnchor(Integer Index, Double& X, Double& Y) const;
    // The drawn element of View whose anchor lies nearest to (X, Y), or -1;
    // PX, PY: its anchor in pixels of the current view.
    Integer GetNearestDraw(Integer View, Double X, Double Y, Integer& PX, Integer& PY) const;
    void StyleChanged(TObject* Sender);

    Boolean ZoomEnable() const { return FZoomEnable; }
    void SetZoomEnable(Boolean Value) { FZoomEnable = Value; }
    // The zoom rectangle (world): X1, Y1 upper left, X2, Y2 lower right.
    Double ZoomX1() const { return FZoomX1; }
    Double ZoomY1() const { return FZoomY1; }
    Double ZoomX2() const { return FZoomX2; }
    Double ZoomY2() const { return FZoomY2; }
    Boolean Dragging() const { return FDragging; }

    // ---- printing ----
    // Prints every record of the command list on one landscape page of the
    // application's printer; FullPage fits the whole sheet to the page, else
    // one millimetre is a 297th of the page width.
    void PrintAll(Boolean FullPage);
    void prScalePoint(Double X, Double Y, Integer& PX, Integer& PY) const;
    Integer PrCalcPen(Double W) const;
    void PrViewSetup();
    void PrTextSetup();
    void PrMoveTo(Double X, Double Y);
    void PrDrawLine(Double X1, Double Y1, Double X2, Double Y2);
    void PrDrawLineTo(Double X, Double Y);
    void PrDot(Double X, Double Y, TColor Color);
    void PrAreaFill(Double X, Double Y);
    void PrPaintRect(TPenMode Mode, Double X1, Double Y1, Double X2, Double Y2);
    void PrDrawRect(Double X1, Double Y1, Double X2, Double Y2);
    void PrDrawEllipse(Double X1, Double Y1, Double X2, Double Y2);
    void PrDrawCircle(Double X, Double Y, Double R);
    void PrDrawCircleArc(Double X, Double Y, Double R, Double StartAngle, Double EndAngle, Boolean Pie);
    void PrDrawCharAbs(Double X, Double Y, Byte Ch);
    void PrDrawCharRel(Byte Ch);
    void PrDrawText(Double X, Double Y, const AnsiString& S);
    Integer PageW() const { return FPW; }
    Integer PageH() const { return FPH; }

    TNotifyEvent OnPaint;
    TNotifyEvent onRefresh;  // stored, never fired by this component
    TUnKnownEvent OnCmdErr;
    TNotifyEvent onZoomSet;
    TPrStartEvent OnPrintStart;

    // ---- command record and drawing file ----
    Boolean StoreAll() const { return FStoreAll; }
    void SetStoreAll(Boolean Value) { FStoreAll = Value; }
    // Appends the current record (text records get their text) and takes a
    // fresh one; true when a record was stored.
    Boolean StoreCmd();
    void ClearList();
    Boolean DeleteCmd(Integer Index);
    Boolean DeleteLastCmd();
    // Removes the last drawn element and every record after it.
    Boolean DeleteLastElement();
    // ClearList, then repaints the empty drawing.
    void FlushBuffer();
    Boolean SaveToFile(const std::string& FileName);
    // A damaged file (no signature, empty, or ending inside a record) is
    // refused with "file corrupted!" / "Datei Korrupt!"; the drawing stays.
    Boolean LoadFromFile(const std::string& FileName);
    // The reader's core on the bytes of a drawing file (same checks and results).
    Boolean LoadFromBytes(const std::string& Bytes);

    Integer CmdCount() const { return Integer(FList.size()); }
    const TDrawRec& Cmd(Integer Index) const { return *FList.at(size_t(Index)); }
    const TDrawRec& CurrentRec() const { return *FCurRec; }
    const AnsiString& LastText() const { return FLastText; }

    // ---- views and attributes ----
    void ScaleSetup();
    void ParmSetup();
    void ScaleView(Integer View, Double X1, Double Y1, Double X2, Double Y2);
    void SwitchView(Integer View);
    Integer GetViewNum() const { return FViewNum; }
    void ClearView(TColor Color);
    const ScaleRec& View(Integer Index) const { return FViews.at(size_t(Index)); }
    void ScalePoint(Double X, Double Y, Integer& PX, Integer& PY) const;
    void UnScalePoint(Integer PX, Integer PY, Double& X, Double& Y) const;
    Integer CalcPen(Double W) const;
    void SetAspect();
    void ViewSetup();
    void TextSetup();
    void SaveParams();
    void RestoreParams();

    Integer DevLeft() const { return FDevLeft; }
    Integer DevTop() const { return FDevTop; }
    Integer DevRight() const { return FDevRight; }
    Integer DevBottom() const { return FDevBottom; }
    Integer DevWidth() const { return FDevWidth; }
    Integer DevHeight() const { return FDevHeight; }

    void SetLineColor(TColor Value);
    TColor GetLineColor() const { return Cur().LineColor; }
    void SetLineMode(TPenMode Value);
    TPenMode GetLineMode() const { return Cur().LineMode; }
    void SetFillColor(TColor Value);
    TColor GetFillColor() const { return Cur().FillColor; }
    void SetFillStyle(TBrushStyle Value);
    TBrushStyle GetFillStyle() const { return Cur().FillStyle; }
    void SetLineStyle(TPenStyle Value);
    TPenStyle GetLineStyle() const { return Cur().LineStyle; }
    void SetLinePen(Double Value);
    Double GetLinePen() const { return Cur().LinePen; }
    void SetTextRot(Double Value);
    Double GetTextRot() const { return Cur().TextRot; }
    void SetTextSizeX(Double Value);
    Double GetTextSizeX() const { return Cur().TextSizeX; }
    void SetTextSizeY(Double Value);
    Double GetTextSizeY() const { return Cur().TextSizeY; }
    void SetTextPen(Double Value);
    Double GetTextPen() const { return Cur().TextPen; }
    void SetTextColor(TColor Value);
    TColor GetTextColor() const { return Cur().TextColor; }
    void SetTextMode(TPenMode Value);
    TPenMode GetTextMode() const { return Cur().TextMode; }
    void SetTextHor(Integer Value);
    Integer GetTextHor() const { return Cur().TextHor; }
    void SetTextVert(Integer Value);
    Integer GetTextVert() const { return Cur().TextVert; }
    void SetTextMirr(Boolean Value);
    Boolean GetTextMirr() const { return Cur().TextMirr; }
    void SetTextItal(Boolean Value);
    Boolean GetTextItal() const { return Cur().TextItal; }

    // ---- drawing operations (world coordinates, recorded) ----
    void MoveMouse(Double X, Double Y);
    void Dot(Double X, Double Y, TColor Color);
    void AreaFill(Double X, Double Y);
    void DrawLine(Double X1, Double Y1, Double X2, Double Y2);
    void DrawLineTo(Double X, Double Y);
    void MoveTo(Double X, Double Y);
    void PaintRect(TPenMode Mode, Double X1, Double Y1, Double X2, Double Y2);
    void DrawRect(Double X1, Double Y1, Double X2, Double Y2);
    void DrawEllipse(Double X1, Double Y1, Double X2, Double Y2);
    void DrawCircle(Double X, Double Y, Double R);
    void DrawCircleArc(Double X, Double Y, Double R, Double StartAngle, Double EndAngle, Boolean Pie);
    void DrawCharAbs(Double X, Double Y, Byte Ch);
    void DrawCharRel(Byte Ch);
    // S: code-page bytes, cut to 63.
    void DrawText(Double X, Double Y, const AnsiString& S);

    // ---- pixel primitives (device pixels, clipped to the sheet interior) ----
    void DrawLineP(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void DrawLineToP(Integer X, Integer Y);
    void MoveToP(Integer X, Integer Y);
    void DrawLineToRelP(Integer DX, Integer DY);
    void MoveToRelP(Integer DX, Integer DY);
    void DrawRectP(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void FillRectP(TPenMode Mode, Integer X1, Integer Y1, Integer X2, Integer Y2);
    void DrawEllipseP(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void DrawCircleP(Integer X, Integer Y, Integer R);
    void DrawArcP(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
                  Integer Y4, Boolean Pie);
    void DrawCircleArcP(Integer X, Integer Y, Integer R, Double A1, Double A2, Boolean Pie);
    void AreaFillP(Integer X, Integer Y);
    void SetPixelP(Integer X, Integer Y, TColor Color);
    void MoveMouseP(Integer X, Integer Y);

    TStrokeSet* StrokeSet() const { return FStrokeSet; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    ScaleRec& Cur() { return FViews[size_t(FViewNum)]; }
    const ScaleRec& Cur() const { return FViews[size_t(FViewNum)]; }
    // Writes the code (and leaves the other bytes); Record() then stores when StoreAll.
    void Fill(CmdTY Code);
    void Record();
    void NewDrawRec();
    void ClipOn();
    void ClipOff();
    void DrawCmd(size_t& Index, const TDrawRec& Rec, bool IsCurrent);
    void DrawOutline(Double X, Double Y, const TStrokePoint* Points, size_t Count);

    TStrokeSet* FStrokeSet = nullptr;
    std::vector<PDrawRec> FList;
    PDrawRec FCurRec = nullptr;
    AnsiString FLastText;
    Boolean FStoreAll = false;

    std::array<ScaleRec, 11> FViews{};
    Integer FViewNum = 0;
    SaveParmRec FSaved;
    Integer FDevLeft = 0, FDevTop = 0, FDevRight = 0, FDevBottom = 0, FDevWidth = 0, FDevHeight = 0;

    TNormBlatt FNormBlatt = DIN_special;
    Double FSheetW = 0, FSheetH = 0;
    TColor FColDisplay = clWhite;
    Boolean FFullSize = true;
    Double FZoomX1 = 0, FZoomY1 = 0, FZoomX2 = 0, FZoomY2 = 0;
    TRect FDisplay;
    TRect FSheet;
    Boolean FViewsInit = false;
    int FClipDepth = 0;
    Double FPrintW = 297, FPrintH = 210;
    Boolean FFullPage = false;
    Integer FPW = 0, FPH = 0;
    TCanvas* FPrCanvas = nullptr;  // the printer canvas while printing
    TBitmap* FSaveBmp = nullptr;
    TBitmap* FHardCopyBmp = nullptr;
    Boolean FZoomEnable = false;
    Boolean FDragging = false;
    TRect FRubber;
    void DrawRubber();
    void PrintCmd(size_t& Index, const TDrawRec& Rec);
    void PrDrawOutline(Double X, Double Y, const TStrokePoint* Points, size_t Count);
};
