// TDisplay: layout, frame, display-area bevel and heading.
#include "Displays.h"

#include <algorithm>
#include <cstdlib>

TDisplay::TDisplay(TComponent* AOwner) : TRahmen(AOwner) {
    FNameHead = "Display";
    SetHeight(200);
    SetWidth(400);
}

TDisplay::~TDisplay() = default;

// Unlike the colour setters, this one has no test for an equal value, so setting the same heading
// again still redraws it.
void TDisplay::SetNameHead(const std::string& Value) {
    FNameHead = Value;
    DrawTextHead();
}

void TDisplay::SetDisplayTyp(tdispType Value) {
    if (Value == FDisplayTyp) return;
    FDisplayTyp = Value;
    Invalidate();
}

void TDisplay::SetColHead(TColor Value) {
    if (Value == FColHead) return;
    FColHead = Value;
    DrawTextHead();
}

void TDisplay::SetColTxtHead(TColor Value) {
    if (Value == FColTxtHead) return;
    FColTxtHead = Value;
    DrawTextHead();
}

void TDisplay::StyleChanged(TObject*) { Invalidate(); }

void TDisplay::ScalePnt(int X, int Y, int& SX, int& SY) const {
    // The ranges are never set by the library; a range of 0 maps everything to 0.
    SX = FXRange ? int(int64_t(std::abs(int64_t(X) - FXOrigin)) * FDispWidth / FXRange) : 0;
    // The distance from the origin carries no sign, so points on either side of it map alike. The
    // product is taken in 64 bits before the division, since two ints multiplied could overflow:
    // with origin 10, height 200 and range 50, Y = 30 gives 20 * 200 / 50 = 80.
    SY = FYRange ? int(int64_t(std::abs(int64_t(Y) - FYOrigin)) * FDispHeight / FYRange) : 0;
}

void TDisplay::SunkenBevel(const TRect& R) {
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetColor(clGray);
    c->MoveTo(R.Left, R.Bottom);
    c->LineTo(R.Left, R.Top);
    c->LineTo(R.Right, R.Top);
    c->Pen()->SetColor(clWhite);
    c->LineTo(R.Right, R.Bottom);
    c->LineTo(R.Left, R.Bottom);
}

void TDisplay::Paint() {
    TRahmen::Paint();
    TRect W = WorkRect;
    // Set before the heading is drawn further down, because DrawTextHead returns at once while
    // this flag is false.
    FPainted = true;
    TCanvas* c = Canvas();
    c->SetFont(Font());

    // At height 200 both quotients are 25, so a is 25 and b is raised to 30: the left column is 50
    // pixels wide and the bottom strip 30 high.
    int a = std::clamp(Height() / 8, 25, 35);
    int b = std::clamp(Height() / 8, 30, 40);

    TRect base = W;
    base.Right = W.Right - 3;
    FLeftRect = base;
    FLeftRect.Right = W.Left + 2 * a;
    FTopRect = base;
    FTopRect.Left = FLeftRect.Right;
    FTopRect.Bottom = W.Top + 23;
    FBottomRect = base;
    FBottomRect.Left = FLeftRect.Right;
    FBottomRect.Top = W.Bottom - b;
    // Emptied so that a type without a top strip keeps no heading box from an earlier paint.
    FHeadRect = TRect();

    FDispRect = base;
    switch (FDisplayTyp) {
        case complete:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = FTopRect.Bottom;
            FDispRect.Bottom = FBottomRect.Top;
            break;
        case dispOnly:
            FDispRect.Left = W.Left + 3;
            FDispRect.Top = W.Top;
            FDispRect.Bottom = W.Bottom;
            break;
        case dispTop:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = FTopRect.Bottom;
            FDispRect.Bottom = W.Bottom;
            break;
        case dispCenter:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = W.Top;
            FDispRect.Bottom = W.Bottom;
            break;
        case dispBottom:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = W.Top;
            FDispRect.Bottom = FBottomRect.Top;
            break;
    }

    // The brush the descendants' button frames take: black unless the heading
    // box below leaves its own colour.
    c->Brush()->SetColor(clBlack);
    SunkenBevel(FDispRect);

    InflateRect(FLeftRect, -1, -1);
    // The bevel has been drawn on the outer edge; moving left and top in by one keeps its grey
    // lines out of the area given to descendants.
    FDispRect.Left += 1;
    FDispRect.Top += 1;
    FDispWidth = FDispRect.Right - FDispRect.Left - 1;
    FDispHeight = FDispRect.Bottom - FDispRect.Top;

    if (HasTopStrip()) {
        int third = FTopRect.Width() / 3;
        FHeadRect = TRect(FTopRect.Left + third, FTopRect.Top + 1, FTopRect.Right - third,
                          FTopRect.Bottom - 4);
        SunkenBevel(FHeadRect);

        TFont* f = c->Font();
        f->SetName("Arial");
        f->SetHeight(-9);
        f->SetStyle({});
        f->SetColor(clGray);
        TBrushStyle oldStyle = c->Brush()->Style();
        c->Brush()->SetStyle(bsClear);
        std::string mark = BrakonStr.str();
        c->TextOut(FTopRect.Right - c->TextWidth(mark), FTopRect.Top, mark);
        c->Brush()->SetStyle(oldStyle);

        // The heading fill in DrawTextHead would otherwise cover the grey lines of the bevel just
        // drawn.
        FHeadRect.Left += 1;
        FHeadRect.Top += 1;
        DrawTextHead();
    }
}

void TDisplay::DrawTextHead() {
    if (!FPainted || !HasTopStrip()) return;
    TCanvas* c = Canvas();
    const TRect& R = FHeadRect;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColHead);
    c->FillRect(R);
    FontAutoSize(c, R, FNameHead.str());
    TFont* f = c->Font();
    f->SetColor(FColTxtHead);
    TFontStyles oldStyle = f->Style();
    // Bold is set before the width is measured, so the text is centred by the width it is drawn
    // with. A heading wider than the box gets a negative x and loses both ends to the clipping of
    // TextRect.
    f->SetStyle({fsBold});
    int x = (R.Width() - c->TextWidth(FNameHead.str())) / 2;
    int y = (R.Height() - std::abs(f->Height())) / 2;
    c->TextRect(R, R.Left + x, R.Top + y - 1, FNameHead.str());
    f->SetStyle(oldStyle);
}
