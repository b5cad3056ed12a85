// Vandor: drawing helpers: fitting a font into a rectangle, small button
// outlines and the arrow glyphs of the display buttons. Every pen and brush
// setting changed here is restored before returning.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Graphics.h"
#include "Vandor.h"

namespace {

// The largest size FontAutoSize grows a font to.
constexpr int FontAutoSizeMax = 1000;

int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }

struct TPenState {
    explicit TPenState(TCanvas* C)
        : Canvas(C), Color(C->Pen()->Color()), Style(C->Pen()->Style()), Width(C->Pen()->Width()),
          Mode(C->Pen()->Mode()) {}
    ~TPenState() {
        TPen* P = Canvas->Pen();
        P->SetColor(Color);
        P->SetStyle(Style);
        P->SetWidth(Width);
        P->SetMode(Mode);
    }
    TCanvas* Canvas;
    TColor Color;
    TPenStyle Style;
    int Width;
    TPenMode Mode;
};

struct TBrushState {
    explicit TBrushState(TCanvas* C) : Canvas(C), Color(C->Brush()->Color()), Style(C->Brush()->Style()) {}
    ~TBrushState() {
        // The colour first: setting a colour may make a clear brush solid.
        Canvas->Brush()->SetColor(Color);
        Canvas->Brush()->SetStyle(Style);
    }
    TCanvas* Canvas;
    TColor Color;
    TBrushStyle Style;
};

void SolidPen(TCanvas* Canvas, TColor Color) {
    TPen* P = Canvas->Pen();
    P->SetColor(Color);
    P->SetStyle(psSolid);
    P->SetWidth(1);
    P->SetMode(pmCopy);
}

// Left-top edge in TopLeft, right-bottom edge in BottomRight.
void ButtonOutline(TCanvas* Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
    TPenState Saved(Canvas);
    SolidPen(Canvas, TopLeft);
    Canvas->MoveTo(R.Left, R.Bottom);
    Canvas->LineTo(R.Left, R.Top);
    Canvas->LineTo(R.Right, R.Top);
    Canvas->Pen()->SetColor(BottomRight);
    Canvas->LineTo(R.Right, R.Bottom);
    Canvas->LineTo(R.Left, R.Bottom);
}

// A filled black triangle, and with ToEnd a bar of width 2 from Bar1 to Bar2.
void Arrow(TCanvas* Canvas, const std::vector<TPoint>& Triangle, Boolean ToEnd, TPoint Bar1, TPoint Bar2) {
    TPenState SavedPen(Canvas);
    TBrushState SavedBrush(Canvas);
    SolidPen(Canvas, clBlack);
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Polygon(Triangle);
    if (ToEnd) {
        Canvas->Pen()->SetWidth(2);
        Canvas->MoveTo(Bar1.X, Bar1.Y);
        Canvas->LineTo(Bar2.X, Bar2.Y);
    }
}

}  // namespace

void FontAutoSize(TCanvas* Canvas, const TRect& R, const AnsiString& Text) {
    TFont* F = Canvas->Font();
    if (Text.empty()) {
        F->SetSize(10);
        return;
    }
    // Sizes count from a character height here; a font given by its cell
    // height (or the default height 0) starts from the same number of points.
    if (F->Size() < FontAutoSizeMin) F->SetSize(std::max(FontAutoSizeMin, std::abs(F->Size())));

    const int H = R.Bottom - R.Top;
    const int W = R.Right - R.Left;
    auto Fits = [&] {
        return H >= RoundHalfEven(std::abs(F->Height()) * 1.1) && W >= Canvas->TextWidth(Text);
    };
    if (H >= std::abs(F->Height()) && W >= Canvas->TextWidth(Text)) {
        while (H > RoundHalfEven(std::abs(F->Height()) * 1.1) && W > Canvas->TextWidth(Text) &&
               F->Size() < FontAutoSizeMax)
            F->SetSize(F->Size() + 1);
        if (!Fits() && F->Size() > FontAutoSizeMin) F->SetSize(F->Size() - 1);
    } else {
        while (!Fits() && F->Size() > FontAutoSizeMin) F->SetSize(F->Size() - 1);
    }
}

void DrawButtonUp(TCanvas* Canvas, const TRect& R) { ButtonOutline(Canvas, R, clWhite, clGray); }

void DrawButtonDown(TCanvas* Canvas, const TRect& R) { ButtonOutline(Canvas, R, clGray, clWhite); }

void DrawButtonFirst(TCanvas* Canvas, TRect& R) {
    Canvas->FrameRect(TRect(R.Left, R.Top, R.Right + 1, R.Bottom + 1));
    InflateRect(R, -1, -1);
    DrawButtonUp(Canvas, R);
}

void PfeilUp(TCanvas* Canvas, const TRect& R, Boolean ToEnd) {
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int a = W / 4, b = H / 5, h = W / 2;
    Arrow(Canvas, {{R.Left + a, R.Bottom - b}, {R.Right - a, R.Bottom - b}, {R.Left + h, R.Top + b}}, ToEnd,
          {R.Left + a, R.Top + b}, {R.Right - a + 1, R.Top + b});
}

void PfeilDown(TCanvas* Canvas, const TRect& R, Boolean ToEnd) {
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int a = W / 4, b = H / 5, h = W / 2;
    Arrow(Canvas, {{R.Left + a, R.Top + b}, {R.Right - a, R.Top + b}, {R.Left + h, R.Bottom - b}}, ToEnd,
          {R.Left + a, R.Bottom - b}, {R.Right - a + 1, R.Bottom - b});
}

void PfeilLeft(TCanvas* Canvas, const TRect& R, Boolean ToEnd) {
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int a = H / 4, b = W / 5, h = H / 2;
    Arrow(Canvas, {{R.Right - b, R.Bottom - a}, {R.Right - b, R.Top + a}, {R.Left + b, R.Top + h}}, ToEnd,
          {R.Left + b, R.Top + a}, {R.Left + b, R.Bottom - a});
}

void PfeilRight(TCanvas* Canvas, const TRect& R, Boolean ToEnd) {
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int a = H / 4, b = W / 5, h = H / 2;
    Arrow(Canvas, {{R.Left + b, R.Bottom - a}, {R.Left + b, R.Top + a}, {R.Right - b, R.Top + h}}, ToEnd,
          {R.Right - b, R.Top + a}, {R.Right - b, R.Bottom - a});
}
