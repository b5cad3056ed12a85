#include "TestbenchBitmaps.h"

#include <utility>
#include <vector>

#include "ResourceTree.h"
#include "Resources.h"

namespace VandorT {

namespace {
// The joystick's centre: a ball on a short stick over a round base, the ball
// lit (Pressed: red) or dark (released: maroon) on grey.
void DrawJoySymbol(TBitmap* B, bool Pressed) {
    B->SetWidth(24);
    B->SetHeight(24);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(clSilver);
    C->FillRect(TRect(0, 0, 24, 24));
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clGray);
    C->Ellipse(3, 15, 21, 22);  // the base
    C->Pen()->SetWidth(3);
    C->MoveTo(12, 17);
    C->LineTo(12, Pressed ? 11 : 9);  // the stick, pushed down when pressed
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(Pressed ? clRed : clMaroon);
    const int Top = Pressed ? 4 : 2;
    C->Ellipse(7, Top, 17, Top + 10);  // the ball
    C->Pen()->SetColor(clWhite);
    C->MoveTo(10, Top + 3);
    C->LineTo(12, Top + 2);  // its highlight
}

// The roll bar's picture: a small landscape (sky, sun, two hills).
void DrawRollPicture(TBitmap* B) {
    const int W = 64, H = 40;
    B->SetWidth(W);
    B->SetHeight(H);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(clAqua);
    C->FillRect(TRect(0, 0, W, H));
    C->Pen()->SetColor(clYellow);
    C->Brush()->SetColor(clYellow);
    C->Ellipse(44, 4, 56, 16);
    C->Pen()->SetColor(clGreen);
    C->Brush()->SetColor(clGreen);
    C->Ellipse(-20, 22, 36, 60);
    C->Pen()->SetColor(clOlive);
    C->Brush()->SetColor(clOlive);
    C->Ellipse(24, 26, 88, 64);
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(clNavy);
    C->Rectangle(0, 0, W, H);
    C->Brush()->SetStyle(bsSolid);
}

// Two glyphs of a spin element (digits "1" and "2" on a thumb wheel), 24 x 24
// each, on the transparent olive.
void DrawSerieGlyphs(TBitmap* B) {
    B->SetWidth(48);
    B->SetHeight(24);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(clOlive);
    C->FillRect(TRect(0, 0, 48, 24));
    for (int I = 0; I < 2; ++I) {
        const int X = I * 24;
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(I ? clMaroon : clNavy);
        C->Rectangle(X + 3, 2, X + 21, 22);
        C->Brush()->SetColor(clSilver);
        C->Rectangle(X + 5, 3, X + 19, 6);
        C->Rectangle(X + 5, 18, X + 19, 21);
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetName("Arial");
        C->Font()->SetHeight(-11);
        C->Font()->SetStyle({fsBold});
        C->Font()->SetColor(clYellow);
        const std::string T = I ? "2" : "1";
        C->TextOut(X + 12 - C->TextWidth(T) / 2, 12 - C->TextHeight(T) / 2, T);
        C->Brush()->SetStyle(bsSolid);
    }
}

std::vector<uint8_t> BytesOf(void (*Draw)(TBitmap*, bool), bool Arg) {
    TBitmap B;
    Draw(&B, Arg);
    return B.SaveToBytes();
}
}  // namespace

void RegisterTestbenchBitmaps() {
    static bool Done = false;
    if (Done) return;
    Done = true;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> Files;
    auto Add = [&Files](const char* Name, std::vector<uint8_t> Bytes) {
        if (!ResourceExists(RT_BITMAP, Name)) Files.emplace_back(std::string(Name) + ".bmp", std::move(Bytes));
    };
    Add("JOYUP", BytesOf(DrawJoySymbol, false));
    Add("JOYDOWN", BytesOf(DrawJoySymbol, true));
    Add("ROLLPICT", BytesOf([](TBitmap* B, bool) { DrawRollPicture(B); }, false));
    Add("SERIEGLYPH", BytesOf([](TBitmap* B, bool) { DrawSerieGlyphs(B); }, false));
    RegisterBitmapResources(Files);
}

void LoadTestbenchBitmap(TBitmap* Bitmap, const std::string& Name) {
    RegisterTestbenchBitmaps();
    LoadFromResourceName(Bitmap, HInstance, Name);
}

}  // namespace VandorT
