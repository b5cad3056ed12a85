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
// The bitmaps are offered as a Qt resource tree (":/res/BITMAP/<name>.bmp")
// built in memory in the binary resource format and registered with
// QResource, so the platform's resource lookup finds them like any other.
#include "Recctrl.h"

#include <QImage>
#include <QResource>

#include <cmath>
#include <functional>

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

// --- the binary resource tree -------------------------------------------------
uint32_t NameHash(const std::u16string& S) {
    uint32_t h = 0;
    for (char16_t c : S) {
        h = (h << 4) + c;
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}

void Put16(std::vector<uint8_t>& B, uint32_t V) {
    B.push_back(uint8_t(V >> 8));
    B.push_back(uint8_t(V));
}
void Put32(std::vector<uint8_t>& B, uint32_t V) {
    Put16(B, V >> 16);
    Put16(B, V & 0xFFFF);
}
void Set32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
    B[At] = uint8_t(V >> 24);
    B[At + 1] = uint8_t(V >> 16);
    B[At + 2] = uint8_t(V >> 8);
    B[At + 3] = uint8_t(V);
}

// A resource tree "res/BITMAP/<file>" in the binary format (version 2,
// uncompressed): header, data, names, then the tree of 22-byte nodes whose
// children are sorted by name hash.
std::vector<uint8_t> BuildResourceTree(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& Files) {
    struct TName {
        std::u16string Text;
        uint32_t Hash, Offset;
    };
    std::vector<uint8_t> Data, Names;
    auto addName = [&](const std::string& S) {
        TName N{std::u16string(S.begin(), S.end()), 0, uint32_t(Names.size())};
        N.Hash = NameHash(N.Text);
        Put16(Names, uint32_t(N.Text.size()));
        Put32(Names, N.Hash);
        for (char16_t c : N.Text) Put16(Names, c);
        return N;
    };
    const TName Res = addName("res"), Bmp = addName("BITMAP");
    struct TLeaf {
        TName Name;
        uint32_t DataOffset;
    };
    std::vector<TLeaf> Leaves;
    for (auto& [Name, Bytes] : Files) {
        TLeaf L{addName(Name), uint32_t(Data.size())};
        Put32(Data, uint32_t(Bytes.size()));
        Data.insert(Data.end(), Bytes.begin(), Bytes.end());
        Leaves.push_back(L);
    }
    std::stable_sort(Leaves.begin(), Leaves.end(), [](const TLeaf& a, const TLeaf& b) { return a.Name.Hash < b.Name.Hash; });

    std::vector<uint8_t> Tree;
    auto dirNode = [&](uint32_t NameOffset, uint32_t Count, uint32_t First) {
        Put32(Tree, NameOffset);
        Put16(Tree, 0x02);
        Put32(Tree, Count);
        Put32(Tree, First);
        Put32(Tree, 0);
        Put32(Tree, 0);
    };
    dirNode(0, 1, 1);                              // root
    dirNode(Res.Offset, 1, 2);                     // res
    dirNode(Bmp.Offset, uint32_t(Leaves.size()), 3);  // BITMAP
    for (auto& L : Leaves) {
        Put32(Tree, L.Name.Offset);
        Put16(Tree, 0);  // a file, not compressed
        Put16(Tree, 0);  // any territory
        Put16(Tree, 1);  // any language (C)
        Put32(Tree, L.DataOffset);
        Put32(Tree, 0);
        Put32(Tree, 0);
    }

    std::vector<uint8_t> Out{'q', 'r', 'e', 's'};
    Put32(Out, 2);
    const size_t At = Out.size();
    Put32(Out, 0);
    Put32(Out, 0);
    Put32(Out, 0);
    const uint32_t DataAt = uint32_t(Out.size());
    Out.insert(Out.end(), Data.begin(), Data.end());
    const uint32_t NamesAt = uint32_t(Out.size());
    Out.insert(Out.end(), Names.begin(), Names.end());
    const uint32_t TreeAt = uint32_t(Out.size());
    Out.insert(Out.end(), Tree.begin(), Tree.end());
    Set32(Out, At, TreeAt);
    Set32(Out, At + 4, DataAt);
    Set32(Out, At + 8, NamesAt);
    return Out;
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
    if (Files.empty()) return;
    // the resource system reads the tree in place: it lives as long as the process
    static std::vector<uint8_t> Tree;
    Tree = BuildResourceTree(Files);
    QResource::registerResource(Tree.data());
    RescanResources();
}
