// Rotated label: the caption turned about the control's centre, with raised,
// lowered or shadowed looks and an optional turned background rectangle.
#include "Vndmisc2.h"

#include <cmath>
#include <numbers>

#include "SysUtils.h"

// Turns a caption about the middle of the control by computing where its rotated top left corner
// must lie. The setters store a value and ask for a repaint, and Paint derives the rest anew from
// the current angle, font and size. It draws in layers: background polygon, then highlight or
// shadow copies, then the caption itself on top. FDegree holds the radians in one degree, which
// the sine and cosine need.
TRotLabel::TRotLabel(TComponent* AOwner) : TCustomLabel(AOwner), FDegree(std::numbers::pi / 180.0) {
    TCustomLabel::SetTransparent(true);
    SetAutoSize(false);
    SetBounds(Left(), Top(), 115, 115);
    Font()->SetName("Arial");
    Font()->SetStyle(TFontStyles{fsBold});
    Font()->SetSize(16);
    Font()->SetColor(clRed);
}

// Brings the angle into 0 to 359 without repainting. The remainder of a negative number is
// negative in C++, so -90 needs the added 360 to become 270, while 450 becomes 90.
void TRotLabel::DirectAngle(int Value) {
    int a = Value % 360;
    if (a < 0) a += 360;
    FAngle = a;
}

void TRotLabel::SetAngle(int Value) {
    if (Value == FAngle) return;
    DirectAngle(Value);
    Invalidate();
}

void TRotLabel::setStyleEffect(T3DEffect Value) {
    if (Value == FStyle3D) return;
    FStyle3D = Value;
    Invalidate();
}

void TRotLabel::SetShadowColor(TColor Value) {
    if (Value == FShColor) return;
    FShColor = Value;
    Invalidate();
}

void TRotLabel::SetFhOffSet(int Value) {
    if (Value == FShOffSetH) return;
    FShOffSetH = Value;
    // The offsets are used by the shadowed style alone, so other styles need no repaint.
    if (FStyle3D == rlShadowed) Invalidate();
}

void TRotLabel::SetFvOffSet(int Value) {
    if (Value == FShOffSetV) return;
    FShOffSetV = Value;
    if (FStyle3D == rlShadowed) Invalidate();
}

void TRotLabel::SetTransparent(bool Value) {
    if (Value == FRlTransparent) return;
    FRlTransparent = Value;
    if (!Value) SetColor(Color());  // the present colour becomes the label's own
    Invalidate();
}

void TRotLabel::StyleChanged(TObject*) { Invalidate(); }

void TRotLabel::Paint() {
    FCos = std::cos(FAngle * FDegree);
    FSin = std::sin(FAngle * FDegree);
    TCanvas* C = Canvas();
    if (!C) return;
    const TColor fontColour = Font()->Color();
    int a = 0, b = 0;
    // Raised text gets white up and left and black down and right by one pixel; lowered text swaps
    // the two.
    if (FStyle3D == rlRaised) a = 1, b = -1;
    else if (FStyle3D == rlLowered) a = -1, b = 1;

    C->SetFont(Font());
    C->Brush()->SetStyle(bsClear);
    const std::string& s = Caption();
    const int W = C->TextWidth(s), H = C->TextHeight(s);
    const int cx = Width() / 2, cy = Height() / 2;
    auto tr = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Steps back from the centre by half the text size along the turned axes. In a 115 by 115
    // control with text 60 by 20, the start is (27, 47) at 0 degrees and (47, 87) at 90, where the
    // text runs upwards.
    const int x0 = cx - tr(W / 2.0 * FCos) - tr(H / 2.0 * FSin);
    const int y0 = cy + tr(W / 2.0 * FSin) - tr(H / 2.0 * FCos);

    if (!FRlTransparent) {
        // The background turns about the same centre but is 10 wider and 7 higher than the text,
        // which leaves a margin.
        const double w2 = (W + 10) / 2.0, h2 = (H + 7) / 2.0;
        const int wc = tr(w2 * FCos), ws = tr(w2 * FSin), hc = tr(h2 * FCos), hs = tr(h2 * FSin);
        const TPoint pts[4] = {{cx - wc - hs, cy + ws - hc},
                               {cx + wc - hs, cy - ws - hc},
                               {cx + wc + hs, cy - ws + hc},
                               {cx - wc + hs, cy + ws + hc}};
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetColor(Color());
        C->Polygon(pts, 4);
        C->Brush()->SetStyle(bsClear);
    }

    // Every font of this layer is a scalable one, so the text always turns.
    C->Font()->SetOrientation(FAngle * 10);
    auto draw = [&](TColor Colour, int X, int Y) {
        C->Font()->SetColor(Colour);
        C->TextOut(X, Y, s);
    };
    if (FStyle3D == rlRaised || FStyle3D == rlLowered) {
        draw(clWhite, x0 + b, y0 + b);
        draw(clBlack, x0 + a, y0 + a);
    } else if (FStyle3D == rlShadowed) {
        draw(FShColor, x0 + FShOffSetH, y0 + FShOffSetV);
    }
    draw(fontColour, x0, y0);
    // Later text drawn with this canvas font is level again.
    C->Font()->SetOrientation(0);
}
