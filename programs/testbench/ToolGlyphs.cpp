/*
 * Builds a tool-bar glyph for a catalogue entry, starting from the entry's button name.
 * DrawToolGlyph looks that name up in the Samples table. On a hit PaintSample creates the real
 * control on a temporary form and returns its pixels, which PutShrunk scales and centres in the
 * left half of the glyph. On a miss DrawPicture draws straight onto the glyph's canvas by
 * comparing the same name. The right half is then computed from the finished left half, so it has
 * to come last. The table is the one piece of state kept between calls.
 */
#include "ToolGlyphs.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Disp7s.h"
#include "Forms.h"
#include "Instrect.h"
#include "Instrund.h"
#include "MainForm.h"
#include "Potis.h"
#include "Strokes.h"
#include "Tasten.h"
#include "Txtscroll.h"
#include "Vandmisc.h"
#include "Vndmisc2.h"

namespace VandorT {

namespace {

// Red sits in the low byte and blue in the third, so Rgb(0, 0, 255) is 0xFF0000. Nothing is
// masked: a component outside 0 to 255 would spill into its neighbour.
TColor Rgb(int R, int G, int B) { return TColor(R | (G << 8) | (B << 16)); }

// A component of the catalogue, set up to be recognised, and the size it is
// painted at before it is shrunk.
struct TSample {
    // Paint size in pixels. PutShrunk keeps proportions, so the ratio of W to H decides the shape
    // in the glyph, while a larger size makes fixed-width details come out finer.
    int W, H;
    // Receives the owner for the new control and returns it without parent or bounds; PaintSample
    // sets both.
    std::function<TControl*(TComponent*)> Make;
};

// The caller never deletes the result; its lifetime is left to the owner passed in.
template <class C> C* New(TComponent* Owner) { return new C(Owner); }

// Keys must match the Button names of the catalogue exactly. The table is built on the first call
// and reused after that; a name that is not in it falls through to DrawPicture.
const std::map<std::string, TSample>& Samples() {
    static const std::map<std::string, TSample> M = {
        {"Bevel3DBtn", {60, 44, [](TComponent* O) -> TControl* {
             auto* B = New<TBevel3D>(O);
             B->SetCaption("3D");
             B->SetCaptEnable(true);
             return B;
         }}},
        {"LedCheckBtn", {44, 44, [](TComponent* O) -> TControl* {
             auto* L = New<TLedCheck>(O);
             L->SetCheckMode(lcCheckBox);
             L->SetLedSize(26);
             L->SetLedCol(clRed);
             L->SetChecked(true);
             L->SetCaption("");
             return L;
         }}},
        {"LedTastBtn", {44, 44, [](TComponent* O) -> TControl* {
             auto* L = New<TLedButton>(O);
             L->SetColLed(clLime);
             L->SetLedOn(true);
             return L;
         }}},
        {"SchiebeSchBtn", {40, 60, [](TComponent* O) -> TControl* { return New<TSlideButton>(O); }}},
        {"TasterBtn", {50, 50, [](TComponent* O) -> TControl* { return New<TPictButton>(O); }}},
        {"TextSpinBtn", {70, 40, [](TComponent* O) -> TControl* { return New<TTextSpin>(O); }}},
        {"SliderBtn", {36, 90, [](TComponent* O) -> TControl* { return New<TSlider>(O); }}},
        {"SchaltLinBtn", {50, 90, [](TComponent* O) -> TControl* { return New<TSelectorSlide>(O); }}},
        {"Schalt270Btn", {80, 80, [](TComponent* O) -> TControl* { return New<TSelector270>(O); }}},
        {"PotiLinBtn", {50, 110, [](TComponent* O) -> TControl* { return New<TPotiSlide>(O); }}},
        {"Poti270Btn", {80, 80, [](TComponent* O) -> TControl* { return New<TPoti270>(O); }}},
        {"Spin7sBtn", {44, 70, [](TComponent* O) -> TControl* { return New<TSpin7Seg>(O); }}},
        {"Disp7sBtn", {60, 44, [](TComponent* O) -> TControl* { return New<TDisp7Seg>(O); }}},
        {"MagicEyeBtn", {60, 60, [](TComponent* O) -> TControl* { return New<TMagicEye>(O); }}},
        {"MeterHBtn", {110, 70, [](TComponent* O) -> TControl* { return New<TMeterPanelH>(O); }}},
        {"MeterVBtn", {70, 110, [](TComponent* O) -> TControl* { return New<TMeterPanelV>(O); }}},
        {"Meter120Btn", {100, 100, [](TComponent* O) -> TControl* { return New<TMeter120>(O); }}},
        {"Meter180Btn", {100, 100, [](TComponent* O) -> TControl* { return New<TMeter180>(O); }}},
        {"Meter270Btn", {100, 100, [](TComponent* O) -> TControl* { return New<TMeter270>(O); }}},
        {"Meter360Btn", {100, 100, [](TComponent* O) -> TControl* { return New<TMeter360>(O); }}},
        {"SerieSpinBtn", {60, 40, [](TComponent* O) -> TControl* { return New<TSerieSpin>(O); }}},
        {"RotLabelBtn", {50, 50, [](TComponent* O) -> TControl* {
             auto* L = New<TRotLabel>(O);
             L->SetCaption("Abc");
             return L;
         }}},
        {"JoyStickBtn", {60, 60, [](TComponent* O) -> TControl* { return New<TJoyStick>(O); }}},
        {"LeftRightBtn", {60, 30, [](TComponent* O) -> TControl* { return New<TLeftRightT>(O); }}},
        {"UpDownBtn", {30, 60, [](TComponent* O) -> TControl* { return New<TUpDownT>(O); }}},
        {"StrokeBtn", {80, 50, [](TComponent* O) -> TControl* { return New<TStroke>(O); }}},
        {"RollFormBtn", {40, 90, [](TComponent* O) -> TControl* { return New<TRollBar>(O); }}},
        {"CtrlTimBtn", {90, 60, [](TComponent* O) -> TControl* { return New<TCtrlTimer>(O); }}},
        {"BoxLineBtn", {60, 60, [](TComponent* O) -> TControl* { return New<TBoxLine>(O); }}},
    };
    return M;
}

// The component painted on a form that is never shown; an empty image when
// it draws nothing.
QImage PaintSample(const TSample& S) {
    // The form is a local, so it and the control it owns last just for this call. The extra 20
    // pixels leave room around the control, which is placed at 4, 4.
    TForm Studio(nullptr);
    Studio.SetBounds(0, 0, S.W + 20, S.H + 20);
    TControl* C = S.Make(&Studio);
    C->SetParent(&Studio);
    C->SetBounds(4, 4, S.W, S.H);
    // Painting is forced here because no message loop runs between creating the control and
    // reading its surface.
    TWinControl::FlushPaints(true);
    TWinControl* Owner = C->SurfaceOwner();
    QImage* Surface = Owner ? Owner->SurfaceImage() : nullptr;
    if (!Surface) return QImage();
    // The canvas is released before the image behind it is read, so that no painting is still open
    // on it.
    if (TCanvas* Cv = Owner->SurfaceCanvas()) Cv->Release();
    // A control with its own surface gives the whole image. Any other control shares the surface
    // of its owner, and its rectangle is cut out below at its offset. Either way copy() makes a
    // deep copy, which has to outlive the form.
    if (Owner == C) return Surface->copy();
    TPoint O = C->SurfaceOffset();
    return Surface->copy(O.X, O.Y, C->Width(), C->Height());
}

// Hand-made pictures of what shows nothing on a form, drawn into R.
void DrawPicture(TCanvas* C, const std::string& Button, const TRect& R) {
    // All shapes are placed relative to R, but many offsets are fixed pixel counts chosen for a
    // face 22 pixels high. A Button that matches no branch draws nothing and leaves the plain
    // background.
    const int L = R.Left, T = R.Top, W = R.Width(), H = R.Height();
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);
    // The negative height asks for a character height of Px pixels, without the internal leading.
    // The brush is cleared while the text is written so that no box is filled behind it, then made
    // solid again for the shapes that follow.
    auto Text = [&](int X, int Y, const char* S, TColor Col, int Px) {
        C->Font()->SetName("Arial");
        C->Font()->SetHeight(-Px);
        C->Font()->SetStyle({fsBold});
        C->Font()->SetColor(Col);
        C->Brush()->SetStyle(bsClear);
        C->TextOut(X, Y, S);
        C->Brush()->SetStyle(bsSolid);
    };
    if (Button == "TextScrollBtn") {
        // lines of text on a page, with a scroll bar at the right
        C->Brush()->SetColor(clWhite);
        C->Rectangle(L + 1, T + 2, L + W - 1, T + H - 2);
        C->Pen()->SetColor(clNavy);
        // The y % 4 term shortens the lines by 0 to 3 pixels, giving a ragged right edge. With T =
        // 0 and H = 22 the lines lie at 5, 8, 11, 14 and 17 and are shortened by 1, 0, 3, 2 and 1.
        for (int y = T + 5; y < T + H - 4; y += 3) {
            C->MoveTo(L + 3, y);
            C->LineTo(L + W - 7 - (y % 4), y);
        }
        C->Brush()->SetColor(clSilver);
        C->Pen()->SetColor(clGray);
        C->Rectangle(L + W - 6, T + 2, L + W - 1, T + H - 2);
        C->Brush()->SetColor(clGray);
        C->Rectangle(L + W - 5, T + 6, L + W - 2, T + 11);
    } else if (Button == "KeyBrdBtn") {
        // three rows of keys
        C->Brush()->SetColor(clWhite);
        C->Pen()->SetColor(clGray);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) {
                // Each row starts 2 pixels further right than the one above, like the staggered
                // rows of a keyboard.
                const int X = L + 1 + r * 2 + k * 5, Y = T + 3 + r * 6;
                // A key whose last column would fall outside the face is left out. On a face 22
                // pixels wide, the fourth key of the first row ends at 20 and is drawn, while that
                // of the second row would end at 22 and is dropped.
                if (X + 4 < L + W) C->Rectangle(X, Y, X + 5, Y + 6);
            }
    } else if (Button == "FiFoBtn") {
        // characters running through a field
        C->Brush()->SetColor(clWhite);
        C->Rectangle(L + 1, T + 5, L + W - 1, T + H - 5);
        Text(L + 3, T + 6, "abc", clBlack, 10);
        C->Pen()->SetColor(clRed);
        C->MoveTo(L + 2, T + H - 3), C->LineTo(L + W - 3, T + H - 3);
        C->MoveTo(L + W - 6, T + H - 6), C->LineTo(L + W - 3, T + H - 3), C->LineTo(L + W - 6, T + H);
    } else if (Button == "NumEditBtn") {
        // a number in an edit field
        C->Brush()->SetColor(clWhite);
        C->Rectangle(L + 1, T + 5, L + W - 1, T + H - 5);
        Text(L + 3, T + 6, "123", clBlue, 10);
    } else if (Button == "GaugeBtn") {
        // a bar filled to 60 percent
        C->Brush()->SetColor(clWhite);
        C->Rectangle(L + 1, T + 6, L + W - 1, T + H - 6);
        C->Brush()->SetColor(clBlue);
        // Multiplying before dividing keeps the integer result exact enough: for W = 24 the inner
        // width is 20 and the bar 20 * 6 / 10 = 12 pixels.
        C->FillRect(TRect(L + 2, T + 7, L + 2 + (W - 4) * 6 / 10, T + H - 7));
        Text(L + W / 2 - 5, T + 7, "%", clRed, 9);
    } else if (Button == "GlyphBtn") {
        // a strip of pictures, one of them picked
        const TColor Cols[3] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            C->Brush()->SetColor(Cols[i]);
            C->Pen()->SetColor(i == 1 ? clBlack : clGray);
            // The middle picture is the picked one: it is 14 pixels high with a black frame,
            // against 8 pixels and grey for its neighbours.
            C->Rectangle(L + 1 + i * 7, T + (i == 1 ? 4 : 7), L + 7 + i * 7, T + (i == 1 ? 18 : 15));
        }
    } else if (Button == "IniFileBtn") {
        // a page with its [section] and key lines
        C->Brush()->SetColor(clWhite);
        C->Rectangle(L + 4, T + 1, L + W - 4, T + H - 1);
        C->Pen()->SetColor(clBlue);
        C->MoveTo(L + 7, T + 4), C->LineTo(L + 7, T + 8), C->LineTo(L + 9, T + 8);
        C->MoveTo(L + 7, T + 4), C->LineTo(L + 9, T + 4);
        C->MoveTo(L + W - 8, T + 4), C->LineTo(L + W - 8, T + 8), C->LineTo(L + W - 10, T + 8);
        C->MoveTo(L + W - 8, T + 4), C->LineTo(L + W - 10, T + 4);
        C->Pen()->SetColor(clGray);
        for (int y = T + 11; y < T + H - 3; y += 3) {
            C->MoveTo(L + 7, y);
            C->LineTo(L + W - 7, y);
        }
    } else if (Button == "GameBtn") {
        // a joystick: base, stick and knob
        C->Brush()->SetColor(clGray);
        C->Rectangle(L + 3, T + H - 7, L + W - 3, T + H - 2);
        C->Pen()->SetWidth(2);
        C->MoveTo(L + W / 2, T + H - 7);
        C->LineTo(L + W / 2 + 3, T + 7);
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(clRed);
        C->Ellipse(L + W / 2, T + 2, L + W / 2 + 8, T + 10);
    } else if (Button == "ComPortBtn") {
        // a nine-pin plug
        C->Brush()->SetColor(clSilver);
        // The corners run clockwise from the top left; the lower edge is 3 pixels shorter on
        // either side, which gives the slanted plug shell.
        TPoint P[4] = {{L + 1, T + 6}, {L + W - 2, T + 6}, {L + W - 5, T + H - 6}, {L + 4, T + H - 6}};
        C->Polygon(P, 4);
        C->Brush()->SetColor(clYellow);
        // Pins are 4 pixels apart. The upper row of five starts at 3 and the lower row of four at
        // 5, so the lower pins sit between the upper ones.
        for (int i = 0; i < 5; ++i) C->Ellipse(L + 3 + i * 3 + i, T + 8, L + 6 + i * 3 + i, T + 11);
        for (int i = 0; i < 4; ++i) C->Ellipse(L + 5 + i * 4, T + 12, L + 8 + i * 4, T + 15);
    } else if (Button == "PlaySoundBtn") {
        // a loudspeaker and its waves
        C->Brush()->SetColor(clNavy);
        C->Rectangle(L + 2, T + 8, L + 7, T + 14);
        TPoint P[4] = {{L + 6, T + 8}, {L + 12, T + 3}, {L + 12, T + 19}, {L + 6, T + 14}};
        C->Polygon(P, 4);
        C->Pen()->SetColor(clBlue);
        C->Brush()->SetStyle(bsClear);
        C->Arc(L + 8, T + 6, L + 18, T + 16, L + 17, T + 4, L + 17, T + 18);
        C->Arc(L + 7, T + 2, L + 22, T + 20, L + 21, T + 1, L + 21, T + 21);
        C->Brush()->SetStyle(bsSolid);
    } else if (Button == "SmartTimeBtn") {
        // a clock at ten past ten
        C->Brush()->SetColor(clWhite);
        C->Ellipse(L + 1, T + 1, L + W - 1, T + H - 1);
        const int X = L + W / 2, Y = T + H / 2;
        C->MoveTo(X, Y), C->LineTo(X - 5, Y - 3);
        C->MoveTo(X, Y), C->LineTo(X + 6, Y - 5);
        C->Pen()->SetColor(clRed);
        C->MoveTo(X, Y), C->LineTo(X, Y + 8);
    } else if (Button == "SysInfBtn") {
        // a chip with its legs
        C->Brush()->SetColor(clBlack);
        C->Rectangle(L + 5, T + 4, L + W - 5, T + H - 4);
        C->Pen()->SetColor(clSilver);
        for (int y = T + 6; y < T + H - 5; y += 3) {
            C->MoveTo(L + 2, y), C->LineTo(L + 5, y);
            C->MoveTo(L + W - 5, y), C->LineTo(L + W - 2, y);
        }
        C->Pen()->SetColor(clWhite);
        C->Ellipse(L + 7, T + 6, L + 10, T + 9);
    } else if (Button == "AboutBtn") {
        // "i" in a blue disc
        C->Brush()->SetColor(clBlue);
        C->Ellipse(L + 1, T + 1, L + W - 1, T + H - 1);
        C->Brush()->SetColor(clWhite);
        C->Pen()->SetColor(clWhite);
        C->Rectangle(L + W / 2 - 1, T + 9, L + W / 2 + 2, T + H - 4);
        C->Rectangle(L + W / 2 - 1, T + 4, L + W / 2 + 2, T + 7);
    } else if (Button == "ExitBtn") {
        // an open door and an arrow out of it
        C->Brush()->SetColor(clMaroon);
        C->Rectangle(L + 3, T + 2, L + 12, T + H - 2);
        C->Brush()->SetColor(clYellow);
        C->Rectangle(L + 5, T + 4, L + 10, T + H - 4);
        C->Pen()->SetColor(clRed);
        // The wide pen is for the arrow alone and goes back to 1 after it; the door above is drawn
        // with the thin one.
        C->Pen()->SetWidth(2);
        C->MoveTo(L + 8, T + H / 2), C->LineTo(L + W - 3, T + H / 2);
        C->MoveTo(L + W - 6, T + H / 2 - 3), C->LineTo(L + W - 3, T + H / 2);
        C->LineTo(L + W - 6, T + H / 2 + 3);
        C->Pen()->SetWidth(1);
    } else if (Button == "ShadeBtn") {
        // the background's shading
        for (int x = 0; x < W; ++x) {
            // Blue rises from 0 at the left edge to 255 at the right: with W = 25, column 12 gets
            // 255 * 12 / 24 = 127. The max keeps a face one pixel wide from dividing by zero.
            int v = 255 * x / std::max(1, W - 1);
            C->Pen()->SetColor(Rgb(0, 0, v));
            C->MoveTo(L + x, T + 1);
            C->LineTo(L + x, T + H - 1);
        }
    }
}

// Shrinks Src into Into of the glyph, keeping its proportions.
void PutShrunk(TBitmap* Glyph, const QImage& Src, const TRect& Into) {
    // A null image means the control had no surface; the glyph then keeps its plain background.
    if (Src.isNull()) return;
    // KeepAspectRatio makes the result fit inside Into, so the copy below cannot leave it. A 50 x
    // 110 sample put into 28 x 22 becomes 10 x 22 and starts at column 9. The conversion to RGB32
    // drops any alpha before the pixels are copied.
    QImage S = Src.scaled(Into.Width(), Into.Height(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
    QImage& G = Glyph->Image();
    const int X0 = Into.Left + (Into.Width() - S.width()) / 2, Y0 = Into.Top + (Into.Height() - S.height()) / 2;
    for (int y = 0; y < S.height(); ++y)
        for (int x = 0; x < S.width(); ++x) G.setPixel(X0 + x, Y0 + y, S.pixel(x, y));
}

}  // namespace

void DrawToolGlyph(TBitmap* Glyph, const TCatalogueEntry& E) {
    // The 8 pixels are taken off the button's width, so E.Width has to be greater than 8 for the
    // face to have any size.
    const int W = E.Width - 8, H = 22;
    Glyph->SetWidth(2 * W);
    Glyph->SetHeight(H);
    TCanvas* C = Glyph->Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    // Both halves are filled first, since a shrunk sample seldom covers the whole face and
    // DrawPicture leaves gaps.
    C->FillRect(TRect(0, 0, 2 * W, H));
    const std::string B = E.Button;
    auto It = Samples().find(B);
    if (It != Samples().end()) {
        QImage Pic = PaintSample(It->second);
        // The canvas is released before PutShrunk writes to the image directly; the other branch
        // releases it after drawing, because the grey loop also works on the raw image.
        C->Release();
        PutShrunk(Glyph, Pic, TRect(0, 0, W, H));
    } else {
        DrawPicture(C, B, TRect(0, 0, W, H));
        C->Release();
    }
    // the disabled face: the same picture in grey, lighter
    QImage& G = Glyph->Image();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QRgb P = G.pixel(x, y);
            // Halving the brightness and adding 128 maps black to 128 and white to 255, so the
            // disabled face keeps its shapes but stays in the light half of the range.
            int Grey = 128 + qGray(P) / 2;
            // The same pixel goes W columns to the right; the left half is read and never changed
            // here.
            G.setPixel(W + x, y, qRgb(Grey, Grey, Grey));
        }
}

}  // namespace VandorT
