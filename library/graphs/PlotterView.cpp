// TPlotter: the plot viewer (sheet, view transform, painting, rubber band,
// vector printing).
#include <algorithm>
#include <cmath>
#include <limits>

#include "Forms.h"
#include "Plotter.h"
#include "Printers.h"
#include "SysUtils.h"
#include "Windows.h"

namespace {

// Round a pixel offset to an integer; beyond the integer range (or no number)
// it saturates.
Integer PixelOf(Double V) {
    // NaN is tested first because every comparison with it is false, so it would pass both range
    // tests and reach Round. The range tests also catch the infinities, which have no integer
    // value.
    if (std::isnan(V)) return std::numeric_limits<Integer>::min();
    if (V >= 2147483647.0) return std::numeric_limits<Integer>::max();
    if (V <= -2147483648.0) return std::numeric_limits<Integer>::min();
    return Integer(Round(V));
}

// Cuts the segment (x1,y1)-(x2,y2) to the rectangle [L,R] x [T,B] (Liang-Barsky).
// False when nothing of it lies inside. Lines far beyond the display are cut
// before they reach the canvas, so their pixels never overflow and keep their
// direction.
bool ClipSegment(Double& X1, Double& Y1, Double& X2, Double& Y2, Double L, Double T, Double R, Double B) {
    // An infinite end would turn dx or r into infinity or NaN, and the comparisons below cannot
    // order NaN. Such a segment is dropped whole.
    if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2)) return false;
    // t0 to t1 is the part of the segment still inside, as fractions of its length. A negative p
    // means the line enters over that edge and may raise t0; a positive one means it leaves and
    // may lower t1. With X from -10 to 10 and edges 0 and 5, the left edge gives t0 = 0.5 and the
    // right edge t1 = 0.75, so X runs from 0 to 5.
    Double t0 = 0.0, t1 = 1.0;
    const Double dx = X2 - X1, dy = Y2 - Y1;
    const Double p[4] = {-dx, dx, -dy, dy};
    const Double q[4] = {X1 - L, R - X1, Y1 - T, B - Y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to divide for: it is
        // either outside for its whole length or not limited by this edge. A segment of zero
        // length passes here four times and survives when its point is inside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const Double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    // Both ends are worked out from the old X1 and Y1 before anything is written, because the
    // parameters are references to the caller's values.
    const Double nx1 = X1 + t0 * dx, ny1 = Y1 + t0 * dy;
    const Double nx2 = X1 + t1 * dx, ny2 = Y1 + t1 * dy;
    X1 = nx1;
    Y1 = ny1;
    X2 = nx2;
    Y2 = ny2;
    return true;
}

// Where lines are cut: the target rectangle with a margin wider than any pen.
constexpr Double CutMargin = 2000.0;
// Widest pen in pixels.
constexpr Integer MaxPenPixels = 1000;

// Draws the records on a canvas through a mapping of sheet millimetres to
// unrounded pixel offsets from Origin. Lines are cut to Area (with a margin)
// before the offsets are rounded, so far-off points keep their direction.
// Pens: 0 black and thin, 1..6 as given; a pen's pixel width is the distance
// in pixels between the mapped positions 0 and its width (at least 1).
template <class Map>
void DrawRecords(TCanvas* C, const TPlotList& List, const TColor (&Col)[TPlotter::PenCount + 1],
                 const Double (&Wid)[TPlotter::PenCount + 1], const TRect& Area, TPoint Origin, Map&& ToOffset) {
    // Area is in canvas coordinates but the mapped offsets count from Origin, so the limits are
    // moved by Origin to match.
    const Double L = Area.Left - Origin.X - CutMargin, T = Area.Top - Origin.Y - CutMargin;
    const Double R = Area.Right - Origin.X + CutMargin, B = Area.Bottom - Origin.Y + CutMargin;
    // The offset is rounded before the origin is added, in the same order as in ScalePnt, so both
    // give the same pixel. The sum is formed as Double and saturated again, so it cannot overflow
    // an Integer.
    auto Px = [](Double Off, Integer O) { return PixelOf(Double(PixelOf(Off)) + O); };
    // Starting at 0 means that leading records of pen 0 draw with whatever pen the canvas already
    // has. The caller must therefore set a thin black pen first, as PlotAll and PrintAll do.
    int LastPen = 0;
    bool HavePrev = false;
    Double PrevX = 0, PrevY = 0;
    for (const RPlotCommand& Rec : List) {
        Double PX, PY;
        ToOffset(Rec.X / TPlotter::UnitsPerMm, Rec.Y / TPlotter::UnitsPerMm, PX, PY);
        // A pen number above PenCount is drawn as pen 0, which also keeps the index into Col and
        // Wid inside the arrays.
        const int Pen = Rec.Pen <= TPlotter::PenCount ? Rec.Pen : 0;
        if (Pen != LastPen) {
            LastPen = Pen;
            if (Pen == 0) {
                C->Pen()->SetColor(clBlack);
                C->Pen()->SetWidth(0);
            } else {
                // ToOffset includes the shift of the view, so a width has to be the difference of
                // two mapped positions. On a page 2970 pixels wide, a pen of 0.5 mm becomes 0.5 *
                // 2970 / 297 = 5 pixels; one of 0.01 mm rounds to 0 and is raised to 1.
                Double Ox, Oy, Wx, Wy;
                ToOffset(0.0, 0.0, Ox, Oy);
                ToOffset(Wid[Pen], 0.0, Wx, Wy);
                const Double D = std::fabs(Double(PixelOf(Wx)) - Double(PixelOf(Ox)));
                Integer W = std::isfinite(D) ? Integer(std::min(D, Double(MaxPenPixels))) : 1;
                if (W < 1) W = 1;
                C->Pen()->SetColor(Col[Pen]);
                C->Pen()->SetWidth(W);
            }
        }
        // PenDown describes the move that ends at this record. The first record has no start
        // point, so it only sets the position.
        if (Rec.PenDown && HavePrev) {
            Double x1 = PrevX, y1 = PrevY, x2 = PX, y2 = PY;
            if (ClipSegment(x1, y1, x2, y2, L, T, R, B)) {
                C->MoveTo(Px(x1, Origin.X), Px(y1, Origin.Y));
                C->LineTo(Px(x2, Origin.X), Px(y2, Origin.Y));
            }
        }
        // The uncut position is kept, also after pen-up moves and lines that were clipped away.
        // Starting the next line from a cut end would bend it.
        PrevX = PX;
        PrevY = PY;
        HavePrev = true;
    }
}

// Sets a control's cursor for a scope and sets it back to the default,
// however the scope is left.
struct THourGlass {
    TControl* C;
    explicit THourGlass(TControl* Control) : C(Control) { C->SetCursor(crHourGlass); }
    ~THourGlass() { C->SetCursor(crDefault); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------
TPlotter::TPlotter(TComponent* AOwner) : TGraphFrame(AOwner) {
    SetBounds(Left(), Top(), 400, 200);
    SetBevWidth(0);
    SetBordWidth(0);
    SetBevelOut(bvNone);
    SetZoomEnable(false);
    SetNormBlatt(DIN_A4);
    SetAlign(alClient);
}

TPlotter::~TPlotter() { FreePlotList(FPlotList); }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TPlotter::FLoadHPGL(const std::string& FileName) {
    // The name is stored before the design-time test, so the property keeps its value there
    // without a file being read. When loading fails, FPlotList still holds the previous plot,
    // because ReadHpglFile swaps the list only at its end.
    FFileName = FileName;
    if (Designing()) return;
    THourGlass Busy(this);
    ReadHpglFile(FileName, FPlotList);
}

// Sizes are whole millimetres with the long side as the width. DIN_special and any value not
// listed get the A0 size.
void TPlotter::SheetSize(TNormBlatt Blatt, Integer& W, Integer& H) {
    switch (Blatt) {
        case DIN_A1: W = 841; H = 594; break;
        case DIN_A2: W = 594; H = 420; break;
        case DIN_A3: W = 420; H = 297; break;
        case DIN_A4: W = 297; H = 210; break;
        case DIN_A5: W = 210; H = 148; break;
        case DIN_A6: W = 148; H = 105; break;
        case DIN_A0:
        case DIN_special:
        default: W = 1189; H = 841; break;
    }
}

void TPlotter::SetNormBlatt(TNormBlatt Value) {
    if (Value == FNormBlatt) return;
    FNormBlatt = Value;
    SheetSize(Value, FSheetW, FSheetH);
    // A zoom window is held in millimetres of the old sheet, so a new sheet starts again in full
    // view and Paint rebuilds FZoom from its size.
    FFullSize = true;
    Invalidate();
}

void TPlotter::SetColDisp(TColor Value) {
    if (Value == FColDisp) return;
    FColDisp = Value;
    Invalidate();
}

TColor TPlotter::PenColor(int Pen) const { return Pen >= 1 && Pen <= PenCount ? FPenCol[Pen] : clBlack; }

void TPlotter::SetPenColor(int Pen, TColor Value) {
    // Only the value is stored; unlike SetColDisp this asks for no repaint. Numbers outside 1 to
    // PenCount are ignored, so pen 0 stays black.
    if (Pen >= 1 && Pen <= PenCount) FPenCol[Pen] = Value;
}

Double TPlotter::PenWidth(int Pen) const { return Pen >= 1 && Pen <= PenCount ? FPenW[Pen] : 0.0; }

void TPlotter::SetPenWidth(int Pen, Double Value) {
    // NaN is refused because PixelOf would turn it into the lowest integer, and DrawRecords would
    // then draw the pen at its full MaxPenPixels.
    if (Pen >= 1 && Pen <= PenCount && !std::isnan(Value)) FPenW[Pen] = Value;
}

// The argument is not looked at: any call switches to the whole sheet. The way back to a zoomed
// view is SetZoomDim.
void TPlotter::SetFullSize(Boolean) {
    if (FFullSize) return;
    FFullSize = true;
    Invalidate();
}

// ---------------------------------------------------------------------------
// View
// ---------------------------------------------------------------------------
void TPlotter::SetZoomDim() {
    // Takes the window in FZoom over as the view, so FZoom must be set before. FY0 is the upper
    // edge, since Y grows upwards on the sheet but downwards on the display. Clearing FFullSize
    // keeps the next Paint from replacing the window with the whole sheet.
    FX0 = FZoom.X1;
    FXRange = FZoom.X2 - FZoom.X1;
    FY0 = FZoom.Y2;
    FYRange = FZoom.Y2 - FZoom.Y1;
    FFullSize = false;
}

void TPlotter::ScalePnt(Double X, Double Y, Integer& PX, Integer& PY) const {
    // A range of zero puts the point on the left or top edge instead of dividing by zero. With FX0
    // = 0, a range of 297 mm and 594 pixels, X = 100 gives offset 200.
    const Double Fx = FXRange != 0.0 ? (X - FX0) * FDevWidth / FXRange : 0.0;
    const Double Fy = FYRange != 0.0 ? (FY0 - Y) * FDevHeight / FYRange : 0.0;
    PX = PixelOf(Double(PixelOf(Fx)) + FDevLeft);
    PY = PixelOf(Double(PixelOf(Fy)) + FDevTop);
}

void TPlotter::SetAspect() {
    const TRect& D = FDispRect;
    // An empty display or a zero range leaves the view as it is, since the ratios below would
    // divide by zero.
    if (D.Right <= D.Left || D.Bottom <= D.Top || FXRange == 0.0 || FYRange == 0.0) return;
    const Double A = Double(D.Right - D.Left) / Double(D.Bottom - D.Top);
    const Double B = std::fabs(FXRange / FYRange);
    // Makes a millimetre equally long in both directions by widening one range around its centre.
    // Neither range shrinks, so the requested window stays in view. A display of 400 x 200 has A =
    // 2; A4 has B = 297 / 210, so FXRange grows to 420 and FX0 moves to 148.5 - 210 = -61.5.
    if (A > B) {
        const Double Centre = FX0 + FXRange / 2;
        FXRange = FXRange * A / B;
        FX0 = Centre - FXRange / 2;
    } else {
        const Double Centre = FY0 - FYRange / 2;
        FYRange = FYRange * B / A;
        FY0 = Centre + FYRange / 2;
    }
}

Boolean TPlotter::ViewUsable() const {
    // The quotients are tested too, because a tiny positive range can still overflow the scale:
    // 400 pixels over 1e-320 mm is infinite.
    return std::isfinite(FX0) && std::isfinite(FY0) && std::isfinite(FXRange) && std::isfinite(FYRange) &&
           FXRange > 0.0 && FYRange > 0.0 && std::isfinite(FDevWidth / FXRange) &&
           std::isfinite(FDevHeight / FYRange);
}

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------
void TPlotter::Paint() {
    TRahmen::Paint();
    TCanvas* C = Canvas();
    if (!C) return;
    FDispRect = WorkRect;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColDisp);
    C->FillRect(FDispRect);
    FBandDrawn = false;  // the band was wiped with the picture

    // In full view the window is taken from the sheet at each paint, because the widened window
    // from the last paint was written back to FZoom.
    if (FFullSize) FZoom = {0.0, 0.0, Double(FSheetW), Double(FSheetH)};
    FDevLeft = FDispRect.Left;
    FDevTop = FDispRect.Top;
    // One less than the width, so that the right end of the range falls on the last pixel column,
    // Right - 1.
    FDevWidth = FDispRect.Width() - 1;
    FDevHeight = FDispRect.Height();
    FX0 = FZoom.X1;
    FY0 = FZoom.Y2;
    FXRange = FZoom.X2 - FZoom.X1;
    FYRange = FZoom.Y2 - FZoom.Y1;
    SetAspect();
    // FZoom now describes what is really shown, including the strips added by SetAspect. Y1 is the
    // lower edge and Y2 the upper.
    FZoom = {FX0, FY0 - FYRange, FX0 + FXRange, FY0};
    FShown = true;

    // A display with no room shows nothing of the plot.
    if (FDevWidth <= 0 || FDevHeight <= 0) return;
    // A view with no extent (a zoom window too small to compute with) goes
    // back to the whole sheet instead of drawing nonsense.
    if (!ViewUsable()) {
        // Only a zoomed view asks for another paint. If the whole sheet itself were unusable,
        // invalidating again would repaint without end.
        if (!FFullSize) {
            FFullSize = true;
            Invalidate();
        }
        return;
    }
    THourGlass Busy(this);
    PlotAll();
}

void TPlotter::PlotAll() {
    TCanvas* C = Canvas();
    if (!C) return;
    // Map divides by both ranges without a test of its own, so the check is repeated here for
    // calls that do not come from Paint.
    if (!ViewUsable()) {
        FFullSize = true;
        Invalidate();
        return;
    }
    C->SetClipRect(FDispRect);
    // Lifts the clipping when drawing throws and at the early return for an empty plot. The normal
    // end calls NoClip itself and clears C, so it is not done twice.
    struct TUnclip {
        TCanvas* C;
        ~TUnclip() {
            if (C) C->NoClip();
        }
    } Unclip{C};

    // The same formula as in ScalePnt but unrounded, because ClipSegment has to cut the line
    // before it becomes pixels.
    auto Map = [this](Double X, Double Y, Double& PX, Double& PY) {
        PX = (X - FX0) * FDevWidth / FXRange;
        PY = (FY0 - Y) * FDevHeight / FYRange;
    };
    const TPoint Origin(FDevLeft, FDevTop);

    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(2);
    const Double W = FSheetW, H = FSheetH;
    const Double L = FDispRect.Left - Origin.X - CutMargin, T = FDispRect.Top - Origin.Y - CutMargin;
    const Double R = FDispRect.Right - Origin.X + CutMargin, B = FDispRect.Bottom - Origin.Y + CutMargin;
    // The first corner is repeated at the end, so the four edges i to i + 1 close the outline.
    const Double Corners[5][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        Double x1, y1, x2, y2;
        Map(Corners[i][0], Corners[i][1], x1, y1);
        Map(Corners[i + 1][0], Corners[i + 1][1], x2, y2);
        if (!ClipSegment(x1, y1, x2, y2, L, T, R, B)) continue;
        C->MoveTo(PixelOf(Double(PixelOf(x1)) + Origin.X), PixelOf(Double(PixelOf(y1)) + Origin.Y));
        C->LineTo(PixelOf(Double(PixelOf(x2)) + Origin.X), PixelOf(Double(PixelOf(y2)) + Origin.Y));
    }
    // DrawRecords sets no pen until the number changes from 0, so the outline's width of 2 must
    // not be left on the canvas.
    C->Pen()->SetWidth(1);
    if (FPlotList.empty()) return;
    DrawRecords(C, FPlotList, FPenCol, FPenW, FDispRect, Origin, Map);
    C->NoClip();
    Unclip.C = nullptr;
    MessageBeep(0xFFFF);
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------
void TPlotter::PrintAll() {
    if (FPlotList.empty()) return;
    TPrinter* P = Printer();
    const TPrinterOrientation Saved = P->Orientation();
    P->SetOrientation(poLandscape);
    // The orientation comes back however the job ends; a job that fails
    // half-way is dropped first.
    struct TRestore {
        TPrinter* P;
        TPrinterOrientation O;
        ~TRestore() {
            // This may run while an exception is on its way, and a second one leaving a destructor
            // would end the program, so errors are swallowed here.
            try {
                if (P->Printing()) P->Abort();
                P->SetOrientation(O);
            } catch (...) {
            }
        }
    } Restore{P, Saved};
    // The page size is read after the switch to landscape, because the orientation decides which
    // side is the width.
    const Integer PW = P->PageWidth();
    const Integer PH = P->PageHeight();
    P->BeginDoc();
    TCanvas* C = P->Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    // Spreads a fixed area of 297 x 210 mm over the page, whatever sheet or zoom is on display. Y
    // is turned over: 210 maps to the top row 0, and 0 to PH.
    auto Map = [PW, PH](Double X, Double Y, Double& PX, Double& PY) {
        PX = X * PW / 297.0;
        PY = (210.0 - Y) * PH / 210.0;
    };
    DrawRecords(C, FPlotList, FPenCol, FPenW, TRect(0, 0, PW, PH), TPoint(0, 0), Map);
    P->EndDoc();
    while (P->Printing()) Application->ProcessMessages();
    // An error raised here reaches the caller, unlike one in Restore, which afterwards sets the
    // same orientation once more.
    P->SetOrientation(Saved);
    MessageBeep(0xFFFF);
}

// ---------------------------------------------------------------------------
// Rubber band
// ---------------------------------------------------------------------------
namespace {
bool PlotZoomShift(TShiftState Shift) {
    // The sets must match exactly, so an additional key such as Ctrl means no zoom drag.
    return Shift == TShiftState{ssShift, ssLeft} || Shift == TShiftState{ssMiddle};
}
}  // namespace

// Drawing with pmXor a second time at the same coordinates restores the picture. Each call must
// therefore pair with another before the drag corners change; FBandDrawn records whether one is
// pending.
void TPlotter::XorDrag() {
    TCanvas* C = Canvas();
    if (!C) return;
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsClear);
    // Rectangle leaves out its right and bottom edge, hence the + 1 to reach the dragged pixel.
    // The corners are sorted because the drag may go in any direction.
    C->Rectangle(std::min(FDragX1, FDragX2), std::min(FDragY1, FDragY2), std::max(FDragX1, FDragX2) + 1,
                 std::max(FDragY1, FDragY2) + 1);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
}

void TPlotter::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    // FShown demands an earlier Paint, since FDispRect and the mapping come from there. A second
    // press during a drag does not move its start.
    if (!ZoomEnable() || !FShown || FDragging || !PlotZoomShift(Shift)) return;
    const TRect& D = FDispRect;
    if (X < D.Left || X >= D.Right || Y < D.Top || Y >= D.Bottom) return;
    FDragging = true;
    // Both corners start at the press and no band is drawn yet, so a click without movement ends
    // in MouseUp with no zoom.
    FDragX1 = FDragX2 = X;
    FDragY1 = FDragY2 = Y;
    FBandDrawn = false;
}

void TPlotter::MouseMove(TShiftState Shift, int X, int Y) {
    if (!FDragging || !PlotZoomShift(Shift)) return;
    const TRect& D = FDispRect;
    // Right is exclusive, so the last column is Right - 1. The inner max keeps the upper limit
    // from falling below the lower one on an empty display, which std::clamp does not allow.
    X = std::clamp(X, D.Left, std::max(D.Left, D.Right - 1));
    Y = std::clamp(Y, D.Top, std::max(D.Top, D.Bottom - 1));
    // Without movement, erasing and redrawing the band would only flicker.
    if (FBandDrawn && X == FDragX2 && Y == FDragY2) return;
    if (FBandDrawn) XorDrag();
    FDragX2 = X;
    FDragY2 = Y;
    XorDrag();
    FBandDrawn = true;
}

void TPlotter::MouseUp(TMouseButton, TShiftState, int, int) {
    if (!FDragging) return;
    // The drag is closed and the band erased before onZoomSet fires, so a handler finds no drag in
    // progress.
    FDragging = false;
    if (FBandDrawn) XorDrag();
    FBandDrawn = false;
    // A band without width or height would give a zoom range of zero, and a display of size zero
    // would be divided by below.
    if (FDragX1 == FDragX2 || FDragY1 == FDragY2 || FDevWidth <= 0 || FDevHeight <= 0) return;
    const Integer Left = std::min(FDragX1, FDragX2), Right = std::max(FDragX1, FDragX2);
    const Integer Top = std::min(FDragY1, FDragY2), Bottom = std::max(FDragY1, FDragY2);
    // The inverse of the mapping in ScalePnt: with FDevLeft = 0, FX0 = 0 and 297 mm on 594 pixels,
    // pixel 200 becomes 100 mm. The upper pixel edge gives the larger Y, so it goes to Y2.
    FZoom.X1 = Double(Left - FDevLeft) * FXRange / FDevWidth + FX0;
    FZoom.X2 = Double(Right - FDevLeft) * FXRange / FDevWidth + FX0;
    FZoom.Y2 = FY0 - Double(Top - FDevTop) * FYRange / FDevHeight;
    FZoom.Y1 = FY0 - Double(Bottom - FDevTop) * FYRange / FDevHeight;
    // The window is only stored so far. The view follows once SetZoomDim is called; in full view
    // the next Paint would overwrite FZoom.
    Fire(onZoomSet, this);
}
