// Gradient background: bands from BeginColor towards EndColor in one of four
// directions, drawn off-screen first; optionally with a palette of its own.
#include "Vndmisc2.h"

#include <algorithm>
#include <cstdint>

namespace {

// Windows MulDiv: A * B / C rounded to the nearest integer (halves away from
// zero); -1 when C is 0.
int MulDiv(int A, int B, int C) {
    if (C == 0) return -1;
    int64_t p = int64_t(A) * B;
    int64_t q = p / C, r = p % C;
    if (2 * (r < 0 ? -r : r) >= (C < 0 ? -int64_t(C) : C)) q += ((p < 0) != (C < 0)) ? -1 : 1;
    return int(q);
}

// Flag in the high byte of a Windows colour value that asks for a match from the palette; Paint
// adds it to the band colours when FRealize is set.
constexpr TColor PaletteRelative = TColor(0x02000000);

// Red sits in the lowest byte, so Rgb(255, 128, 0) gives 0x0080FF. Each part is cut to 8 bits, not
// clamped: 256 would turn into 0.
TColor Rgb(int R, int G, int B) { return TColor((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16)); }

int GLivePalettes = 0;
// Raised before use, so the first number given out is 1 and 0 can stand for no palette.
int GNextPalette = 0;

}  // namespace

TBackGround::TBackGround(TComponent* AOwner) : TGraphicControl(AOwner), FBitmap(std::make_unique<TBitmap>()) {
    SetBounds(Left(), Top(), 50, 50);
    SetAlign(alNone);
}

TBackGround::~TBackGround() {
    // The palette goes also when the control is being designed: keeping it then
    // would leave it behind for the rest of the session.
    DeletePalette();
}

int TBackGround::LivePalettes() { return GLivePalettes; }

void TBackGround::SetFillDirection(TFillDirection Value) {
    if (Value == FFillDirection) return;
    FFillDirection = Value;
    Invalidate();
}

void TBackGround::SetBeginColor(TColor Value) {
    if (Value == FBeginColor) return;
    FBeginColor = Value;
    Invalidate();
}

void TBackGround::SetEndColor(TColor Value) {
    if (Value == FEndColor) return;
    FEndColor = Value;
    Invalidate();
}

void TBackGround::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    Invalidate();
}

void TBackGround::SetRealize(bool Value) {
    if (Value == FRealize) return;
    FRealize = Value;
    Invalidate();
}

void TBackGround::SetNumberOfColors(TNumberOfColors Value) {
    Value = std::clamp(Value, 1, 256);
    if (Value == FNumberOfColors) return;
    FNumberOfColors = Value;
    // A palette has one entry more than there are bands, so 255 bands fill exactly 256 entries.
    FBandCount = (FRealize && Value == 256) ? 255 : Value;
    Invalidate();
}

// May be called repeatedly: the count of live palettes drops only while a palette is held, and
// FPalette is then 0.
void TBackGround::DeletePalette() {
    if (FPalette > 0) --GLivePalettes;
    FPalette = 0;
    FPaletteEntries.clear();
}

void TBackGround::MakePalette(int R0, int G0, int B0, int DR, int DG, int DB) {
    DeletePalette();
    const int n = FBandCount;
    // Entry 0 and entry 1 both hold the begin colour, and entry n reaches the end colour. With n =
    // 5, R0 = 0 and DR = 255, entry 3 gets red MulDiv(2, 255, 4) = 128. A single band stays at the
    // begin colour, since n - 1 would be a zero divisor.
    FPaletteEntries.assign(size_t(n) + 1, Rgb(R0, G0, B0));
    if (n > 1)
        for (int k = 1; k <= n; ++k)
            FPaletteEntries[size_t(k)] =
                Rgb(R0 + MulDiv(k - 1, DR, n - 1), G0 + MulDiv(k - 1, DG, n - 1), B0 + MulDiv(k - 1, DB, n - 1));
    FPalette = ++GNextPalette;
    ++GLivePalettes;
}

void TBackGround::Paint() {
    const int W = Width(), H = Height();
    FBitmap->SetSize(W, H);
    const TColor b = ColorToRGB(FBeginColor), e = ColorToRGB(FEndColor);
    const int r0 = b & 0xFF, g0 = (b >> 8) & 0xFF, b0 = (b >> 16) & 0xFF;
    // The differences are signed, so a channel that gets darker towards the end colour counts
    // down.
    const int dr = int(e & 0xFF) - r0, dg = int((e >> 8) & 0xFF) - g0, db = int((e >> 16) & 0xFF) - b0;
    if (FRealize) MakePalette(r0, g0, b0, dr, dg, db);
    // The palette has been rebuilt by now, so even a zero-sized control holds one when FRealize is
    // set.
    if (FBitmap->Empty()) return;  // nothing to draw on a zero-sized area

    TCanvas* bc = FBitmap->Canvas();
    bc->Pen()->SetStyle(psSolid);
    bc->Pen()->SetMode(pmCopy);
    bc->Brush()->SetStyle(bsSolid);
    const int n = FBandCount;
    for (int k = 0; k <= n; ++k) {
        TColor c = n <= 1 ? Rgb(r0, g0, b0)
                          : Rgb(r0 + MulDiv(k, dr, n), g0 + MulDiv(k, dg, n), b0 + MulDiv(k, db, n));
        if (FRealize) c = TColor(c | PaletteRelative);
        TRect band;
        switch (FFillDirection) {
        // A band ends on the same rounded value at which the next one starts, so no gap shows when
        // H is not a multiple of n. With H = 50 and n = 4, band 1 runs from 13 to 25 and band 2
        // from 25 to 38.
        case fdTopToBottom: band = {0, MulDiv(k, H, n), W, MulDiv(k + 1, H, n)}; break;
        case fdLeftToRight: band = {MulDiv(k, W, n), 0, MulDiv(k + 1, W, n), H}; break;
        case fdBottomToTop: band = {0, MulDiv(n - k - 1, H, n), W, MulDiv(n - k, H, n)}; break;
        case fdRightToLeft: band = {MulDiv(n - k - 1, W, n), 0, MulDiv(n - k, W, n), H}; break;
        }
        bc->Brush()->SetColor(c);
        bc->FillRect(band);
    }
    bc->Release();
    // Without a canvas the bitmap is still filled, but nothing is shown.
    if (TCanvas* C = Canvas()) C->Draw(0, 0, FBitmap.get());
}
