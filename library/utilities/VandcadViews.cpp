// Vandcad: the eleven views, the world-to-device mapping and the drawing
// attributes.
#include "Vandcad.h"

#include <cmath>
#include <cstdlib>

#include "SysUtils.h"

namespace {

// Holds the state of the views and converts between world and device coordinates. FViewNum selects
// the view that Cur() returns; the mapping, the setters and the canvas setup all work on that one.
// ScaleSetup copies FDisplay into the FDev fields, on which ScalePoint and UnScalePoint depend, so
// it must run before them. ScaleView, SwitchView and the attribute setters change the view and
// also record themselves as commands.
Integer Saturate(Int64 V) {
    return V > INT32_MAX ? INT32_MAX : V < INT32_MIN ? INT32_MIN : Integer(V);
}

// Pen widths beyond any screen or page (from a damaged file or a view of zero
// range) are cut so that the canvas never strokes a line billions wide.
constexpr Integer MaxPenWidth = 32767;

}  // namespace

void TDrawWin::ScaleSetup() {
    FDevLeft = FDisplay.Left;
    FDevTop = FDisplay.Top;
    FDevRight = FDisplay.Right;
    FDevBottom = FDisplay.Bottom;
    FDevWidth = FDisplay.Width();
    FDevHeight = FDisplay.Height();
    // Each view starts with a world window equal to the display in pixels, so world and device
    // coordinates coincide until ScaleView sets another window. View 0 cannot be reached by
    // ScaleView.
    for (auto& v : FViews) {
        v.X0 = FDevLeft;
        v.Y0 = FDevTop;
        v.XRange = FDevWidth;
        v.YRange = FDevHeight;
        v.DevX = FDevLeft;
        v.DevY = FDevTop;
        v.TextX = FDevLeft;
        v.TextY = FDevTop;
    }
}

void TDrawWin::ParmSetup() {
    for (auto& v : FViews) {
        // The defaults come from a freshly built ScaleRec. Only attributes are copied, so the
        // world window and the positions of the view stay as they are.
        const ScaleRec d;
        v.TextColor = d.TextColor;
        v.TextMode = d.TextMode;
        v.TextPen = d.TextPen;
        v.TextHor = d.TextHor;
        v.TextVert = d.TextVert;
        v.TextMirr = d.TextMirr;
        v.TextItal = d.TextItal;
        v.TextSizeX = d.TextSizeX;
        v.TextSizeY = d.TextSizeY;
        v.TextRot = d.TextRot;
        v.LineColor = d.LineColor;
        v.LineMode = d.LineMode;
        v.LinePen = d.LinePen;
        v.LineStyle = d.LineStyle;
        v.FillStyle = d.FillStyle;
        v.FillColor = d.FillColor;
    }
}

void TDrawWin::ScaleView(Integer View, Double X1, Double Y1, Double X2, Double Y2) {
    if (View >= 1 && View <= 10) {
        ScaleRec& v = FViews[size_t(View)];
        v.X0 = X1;
        v.Y0 = Y1;
        // The ranges are signed: Y1 = 100 and Y2 = 0 give a YRange of -100, which makes Y grow
        // upwards on the screen.
        v.XRange = X2 - X1;
        v.YRange = Y2 - Y1;
    }
    // The command is recorded even when the view number is out of range and no view was changed.
    Fill(dcmd_ScaleView);
    if (FCurRec) {
        FCurRec->SetOp(1, View);
        FCurRec->SetOp(2, X1);
        FCurRec->SetOp(3, Y1);
        FCurRec->SetOp(4, X2);
        FCurRec->SetOp(5, Y2);
    }
    Record();
}

void TDrawWin::SwitchView(Integer View) {
    // A number outside 1 to 10 selects view 0, while the record keeps the number as given.
    FViewNum = View >= 1 && View <= 10 ? View : 0;
    ViewSetup();
    Fill(dcmd_SwitchView);
    if (FCurRec) FCurRec->SetOp(1, View);
    Record();
}

void TDrawWin::ClearView(TColor Color) {
    ScaleRec& v = Cur();
    // The fill colour of the view is only lent to the fill and is back in place before ViewSetup
    // sets the brush from it.
    const TColor keep = v.FillColor;
    v.FillColor = Color;
    FillRectP(pmCopy, FDevLeft, FDevTop, FDevRight, FDevBottom);
    v.FillColor = keep;
    ViewSetup();
}

// Takes the share of the world window and stretches it over the display. With Y0 = 100, YRange =
// -100, a height of 400 and a top of 10, Y = 25 gives -75 * 400 / -100 + 10 = 310. The offset is
// added in 64 bits and the sum cut to the Integer range.
void TDrawWin::ScalePoint(Double X, Double Y, Integer& PX, Integer& PY) const {
    const ScaleRec& v = Cur();
    // A world window of zero width or height has no scale: its edge is taken.
    PX = v.XRange == 0 ? FDevLeft : Saturate(Int64(Round((X - v.X0) * FDevWidth / v.XRange)) + FDevLeft);
    PY = v.YRange == 0 ? FDevTop : Saturate(Int64(Round((Y - v.Y0) * FDevHeight / v.YRange)) + FDevTop);
}

// The inverse of ScalePoint apart from its rounding to whole pixels. A display without width or
// height yields the origin of the world window instead of a division by zero.
void TDrawWin::UnScalePoint(Integer PX, Integer PY, Double& X, Double& Y) const {
    const ScaleRec& v = Cur();
    X = FDevWidth == 0 ? v.X0 : (Double(PX) - FDevLeft) * v.XRange / FDevWidth + v.X0;
    Y = FDevHeight == 0 ? v.Y0 : (Double(PY) - FDevTop) * v.YRange / FDevHeight + v.Y0;
}

Integer TDrawWin::CalcPen(Double W) const {
    if (W == 0) return 1;
    Integer x1, y1, x0, y0;
    ScalePoint(W, 0, x1, y1);
    ScalePoint(0, 0, x0, y0);
    // A mirrored X range makes the difference negative, hence the absolute value. It is taken in
    // 64 bits because two saturated coordinates can lie further apart than an Integer holds. With
    // an XRange of 0 both points coincide and the pen gets width 1.
    const Int64 d = std::llabs(Int64(x1) - x0);
    return d < 1 ? 1 : Saturate(d);
}

void TDrawWin::SetAspect() {
    ScaleRec& v = Cur();
    const Double dw = FDisplay.Right - FDisplay.Left;
    const Double dh = FDisplay.Bottom - FDisplay.Top;
    // nothing to adapt to on an empty display or an empty world window
    if (dw == 0 || dh == 0 || v.XRange == 0 || v.YRange == 0) return;
    const Double a = dw / dh;
    const Double b = std::fabs(v.XRange / v.YRange);
    // Only the axis that is too short for the display is widened, around its centre, so the old
    // window stays visible. A display of 800 by 400 (a = 2) and a world of 100 by 100 from 0 (b =
    // 1) give XRange 200 and X0 = 50 - 100 = -50. Both ratios are positive, so a mirrored axis
    // stays mirrored.
    if (a > b) {
        const Double c = v.X0 + v.XRange / 2;
        v.XRange = v.XRange * a / b;
        v.X0 = c - v.XRange / 2;
    } else {
        const Double c = v.Y0 + v.YRange / 2;
        v.YRange = v.YRange * b / a;
        v.Y0 = c - v.YRange / 2;
    }
}

void TDrawWin::ViewSetup() {
    const ScaleRec& v = Cur();
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(v.LineStyle);
    // As on the printer, only solid lines take the world width; Windows draws patterned pens at
    // width 1.
    c->Pen()->SetWidth(v.LineStyle == psSolid ? std::min(CalcPen(v.LinePen), MaxPenWidth) : 1);
    c->Pen()->SetColor(v.LineColor);
    c->Pen()->SetMode(v.LineMode);
    c->Brush()->SetColor(v.FillColor);
    c->Brush()->SetStyle(v.FillStyle);
}

// Changes the pen alone and leaves the brush as it was. ViewSetup has to follow the text, or later
// lines would be drawn with the text pen.
void TDrawWin::TextSetup() {
    const ScaleRec& v = Cur();
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(std::min(CalcPen(v.TextPen), MaxPenWidth));
    c->Pen()->SetColor(v.TextColor);
    c->Pen()->SetMode(v.TextMode);
}

void TDrawWin::SaveParams() {
    const ScaleRec& v = Cur();
    // The values are matched by position, so their order must follow the fields of SaveParmRec.
    // There is one slot: a second save replaces the first.
    FSaved = SaveParmRec{v.DevX,      v.DevY,     v.TextX,     v.TextY,     v.TextColor, v.TextMode,
                         v.TextPen,   v.TextHor,  v.TextVert,  v.TextMirr,  v.TextItal,  v.TextSizeX,
                         v.TextSizeY, v.TextRot,  v.LineColor, v.LineMode,  v.LinePen,   v.LineStyle,
                         v.FillStyle};
}

void TDrawWin::RestoreParams() {
    // The values go into the view that is current now, which need not be the one they were saved
    // from. The canvas is not touched, so the pen and brush change only with the next ViewSetup.
    ScaleRec& v = Cur();
    const SaveParmRec& s = FSaved;
    v.DevX = s.DevX;
    v.DevY = s.DevY;
    v.TextX = s.TextX;
    v.TextY = s.TextY;
    v.TextColor = s.TextColor;
    v.TextMode = s.TextMode;
    v.TextPen = s.TextPen;
    v.TextHor = s.TextHor;
    v.TextVert = s.TextVert;
    v.TextMirr = s.TextMirr;
    v.TextItal = s.TextItal;
    v.TextSizeX = s.TextSizeX;
    v.TextSizeY = s.TextSizeY;
    v.TextRot = s.TextRot;
    v.LineColor = s.LineColor;
    v.LineMode = s.LineMode;
    v.LinePen = s.LinePen;
    v.LineStyle = s.LineStyle;
    v.FillStyle = s.FillStyle;
}

// Each attribute setter: store in the current view, put pen and brush on the
// canvas where it concerns them, record code and value.
#define VANDCAD_SETTER(Name, Type, Field, Code, Setup)  \
    void TDrawWin::Name(Type Value) {                   \
        Cur().Field = Value;                            \
        if (Setup) ViewSetup();                         \
        Fill(Code);                                     \
        if (FCurRec) FCurRec->SetOp(1, Double(Value));  \
        Record();                                       \
    }

// Line and fill setters refresh the canvas at once. Text setters pass false because TextSetup
// reads their fields when it prepares the pen for text. The value is recorded as a Double in
// operand 1, so enumerations are stored as their number and Booleans as 0 or 1.
VANDCAD_SETTER(SetLineColor, TColor, LineColor, dcmd_SetLineColor, true)
VANDCAD_SETTER(SetLineMode, TPenMode, LineMode, dcmd_SetLineMode, true)
VANDCAD_SETTER(SetFillColor, TColor, FillColor, dcmd_SetFillColor, true)
VANDCAD_SETTER(SetFillStyle, TBrushStyle, FillStyle, dcmd_SetFillStyle, true)
VANDCAD_SETTER(SetLineStyle, TPenStyle, LineStyle, dcmd_SetLineStyle, true)
VANDCAD_SETTER(SetLinePen, Double, LinePen, dcmd_SetLinePen, true)
VANDCAD_SETTER(SetTextRot, Double, TextRot, dcmd_SetTextRot, false)
VANDCAD_SETTER(SetTextSizeX, Double, TextSizeX, dcmd_SetTextSizeX, false)
VANDCAD_SETTER(SetTextSizeY, Double, TextSizeY, dcmd_SetTextSizeY, false)
VANDCAD_SETTER(SetTextPen, Double, TextPen, dcmd_SetTextPen, false)
VANDCAD_SETTER(SetTextColor, TColor, TextColor, dcmd_SetTextColor, false)
VANDCAD_SETTER(SetTextMode, TPenMode, TextMode, dcmd_SetTextMode, false)
VANDCAD_SETTER(SetTextHor, Integer, TextHor, dcmd_SetTextHor, false)
VANDCAD_SETTER(SetTextVert, Integer, TextVert, dcmd_SetTextVert, false)
VANDCAD_SETTER(SetTextMirr, Boolean, TextMirr, dcmd_SetTextMirr, false)
VANDCAD_SETTER(SetTextItal, Boolean, TextItal, dcmd_SetTextItal, false)
#undef VANDCAD_SETTER
