// The 27 key bitmaps of the tape-deck bar, drawn in code, and their
// registration with the module's resources.
//
// Each glyph is a shape mask; the three states are drawn from it:
//   EN  the shape filled black,
//   DI  the shape hollow and embossed: its outline in gray over the same
//       outline one pixel down and right in white,
//   CL  the shape filled with the key's colour inside a black outline.
// Everything else is olive, the transparent colour.
//
// The bitmaps are registered as module resources (RegisterBitmapResources),
// so the platform's resource lookup finds them like any other.
#include "Recctrl.h"

#include <QImage>

#include <cmath>
#include <functional>

#include "ResourceTree.h"
#include "Resources.h"
#include "SysUtils.h"

const char* const RecCtrlButtonNames[rcBtnCount] = {"RCPLAY",     "RCPAUSE",    "RCSTOP",   "RCPGPREV", "RCPGNEXT",
                                                    "rcStepBack", "RCSTEPFORW", "RCRECORD", "RCEJECT"};
const char* const RecCtrlStateNames[3] = {"EN", "DI", "CL"};

namespace {

using TMask = std::function<bool(int X, int Y)>;

struct TGlyph {
    int W, H;
    TMask Mask;
};

// A triangle pointing right with its base at column Base and its tip at
// column Tip (rows Top..Bottom at the base), or pointing left when Tip < Base.
bool InTriangleH(int X, int Y, int Base, int Tip, int Top, int Bottom) {
    const int lo = std::min(Base, Tip), hi = std::max(Base, Tip);
    if (X < lo || X > hi) return false;
    const double mid = (Top + Bottom + 1) / 2.0;
    const double half = (Bottom - Top + 1) / 2.0;
    const double dist = std::abs(X - Tip) + 0.5;  // from the tip
    const double reach = half * dist / (std::abs(Tip - Base) + 1.0);
    return std::abs(Y + 0.5 - mid) <= reach + 0.01;
}

bool InRect(int X, int Y, int L, int T, int R, int B) { return X >= L && X <= R && Y >= T && Y <= B; }

TGlyph Glyph(TrcBmpState State, TrcBtnType Button) {
    switch (Button) {
        case rcPlay:
            return {17, 16, [](int x, int y) { return InTriangleH(x, y, 4, 13, 1, 14); }};
        case rcPause:
            if (State == rbDisabled)
                return {12, 16, [](int x, int y) { return InRect(x, y, 1, 2, 4, 13) || InRect(x, y, 7, 2, 10, 13); }};
            return {13, 16, [](int x, int y) { return InRect(x, y, 2, 2, 5, 13) || InRect(x, y, 8, 2, 11, 13); }};
        case rcStop:
            return {17, 16, [](int x, int y) { return InRect(x, y, 3, 2, 13, 12); }};
        case rcPgPrev:
            return {20, 16, [](int x, int y) { return InRect(x, y, 3, 2, 5, 13) || InTriangleH(x, y, 16, 7, 2, 13); }};
        case rcPgNext:
            return {21, 16, [](int x, int y) { return InTriangleH(x, y, 4, 13, 2, 13) || InRect(x, y, 15, 2, 17, 13); }};
        case rcStepBack:
            return {21, 16, [](int x, int y) {
                        return InTriangleH(x, y, 11, 3, 2, 13) || InRect(x, y, 13, 2, 14, 13) || InRect(x, y, 16, 2, 17, 13);
                    }};
        case rcStepForw:
            return {21, 16, [](int x, int y) {
                        return InRect(x, y, 3, 2, 4, 13) || InRect(x, y, 6, 2, 7, 13) || InTriangleH(x, y, 9, 17, 2, 13);
                    }};
        case rcRecord:
            return {13, 13, [](int x, int y) {
                        const double dx = x + 0.5 - 6, dy = y + 0.5 - 6;
                        return dx * dx + dy * dy <= 5.3 * 5.3;
                    }};
        case rcEject:
            return {19, 16, [](int x, int y) {
                        if (InRect(x, y, 3, 11, 15, 13)) return true;
                        if (y < 2 || y > 9) return false;
                        const double half = 6.5 * (y - 1.5) / 8.0;
                        return std::abs(x + 0.5 - 9.5) <= half + 0.01;
                    }};
    }
    return {1, 1, [](int, int) { return false; }};
}

TColor GlyphColour(TrcBtnType Button) {
    switch (Button) {
        case rcPlay: return clLime;
        case rcPause: return clYellow;
        case rcStop:
        case rcRecord: return clRed;
        default: return clBlue;
    }
}

QImage DrawGlyph(TrcBmpState State, TrcBtnType Button) {
    const TGlyph G = Glyph(State, Button);
    QImage Img(G.W, G.H, QImage::Format_RGB32);
    Img.fill(ColorToQRgb(clOlive));
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < G.W && y < G.H && G.Mask(x, y); };
    auto edge = [&](int x, int y) { return in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)); };
    auto put = [&](int x, int y, TColor C) {
        if (x >= 0 && y >= 0 && x < G.W && y < G.H) Img.setPixel(x, y, ColorToQRgb(C));
    };
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            switch (State) {
                case rbEnabled:
                    if (in(x, y)) put(x, y, clBlack);
                    break;
                case rbDisabled:
                    if (edge(x, y)) put(x + 1, y + 1, clWhite);
                    break;
                case rbColored:
                    if (edge(x, y))
                        put(x, y, clBlack);
                    else if (in(x, y))
                        put(x, y, (Button == rcStepBack || Button == rcStepForw) && (y % 2) ? clWhite : GlyphColour(Button));
                    break;
            }
        }
    if (State == rbDisabled)  // the gray outline over its white shadow
        for (int y = 0; y < G.H; ++y)
            for (int x = 0; x < G.W; ++x)
                if (edge(x, y)) put(x, y, clGray);
    return Img;
}

}  // namespace

std::vector<uint8_t> RecCtrlBitmapBytes(TrcBmpState State, TrcBtnType Button) {
    TBitmap B;
    B.SetImage(DrawGlyph(State, Button));
    return B.SaveToBytes();
}

void RegisterRecCtrlBitmaps() {
    static bool Done = false;
    if (Done) return;
    Done = true;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> Files;
    for (int b = 0; b < rcBtnCount; ++b)
        for (int s = 0; s < 3; ++s) {
            const std::string Name = Format("%s_%s", {RecCtrlStateNames[s], RecCtrlButtonNames[b]});
            if (ResourceExists(RT_BITMAP, Name)) continue;  // the program's own bitmap wins
            Files.emplace_back(Name + ".bmp", RecCtrlBitmapBytes(TrcBmpState(s), TrcBtnType(b)));
        }
    RegisterBitmapResources(Files);
}
