// The seven-segment renderer of unit Vandor: the character and segment tables,
// TDigit (one cell) and TDigDisplay (a row of up to eight cells).
#include "Vandor.h"

#include <cstdint>

namespace {

// The tables' source. BuildDigitTables copies them into the unit's tables once.
constexpr unsigned char kChars[SegmentCharCount] = {
    '.', ',', ':', ';', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A',
    'B', 'C', 'D', 'E', 'F', 'H', 'J', 'L', 'N', 'O', 'P', 'Q', 'R', 'T', 'U',
    'Y', '+', '-', '=', '_', 127, '"', '\'', 186, 176, '|', 181, 199};

constexpr Word kMasks[SegmentCharCount] = {
    0x100, 0x100, 0x300, 0x300, 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x77,
    0x7C,  0x39,  0x5E,  0x79,  0x71, 0x74, 0x0E, 0x38, 0x54, 0x5C, 0x73, 0x67, 0x50, 0x31, 0x3E,
    0x6E,  0xC0,  0x40,  0x48,  0x08, 0x49, 0x22, 0x20, 0x63, 0x63, 0x30, 0x72, 0x36};

struct Corner {
    int X, Y;
};

// Corners of each segment in the 80 x 100 cell; fewer than six corners are
// padded with the last one when the tables are built.
struct Outline {
    int Count;
    Corner P[SegmentCorners];
};

constexpr Outline kUpright[SegmentPolyCount] = {
    {4, {{3, 0}, {62, 0}, {47, 15}, {18, 15}}},                          // a, top bar
    {4, {{64, 1}, {64, 48}, {48, 40}, {48, 17}}},                        // b, upper right
    {4, {{64, 50}, {64, 99}, {48, 83}, {48, 58}}},                       // c, lower right
    {4, {{3, 100}, {62, 100}, {47, 85}, {18, 85}}},                      // d, bottom bar
    {4, {{1, 50}, {1, 99}, {17, 83}, {17, 58}}},                         // e, lower left
    {4, {{1, 1}, {1, 48}, {17, 40}, {17, 17}}},                          // f, upper left
    {6, {{18, 41}, {47, 41}, {62, 49}, {47, 57}, {18, 57}, {3, 49}}},    // g, middle bar
    {4, {{25, 27}, {40, 27}, {40, 73}, {25, 73}}},                       // centre bar of '+'
    {4, {{68, 85}, {77, 85}, {77, 100}, {68, 100}}},                     // point
    {4, {{68, 40}, {77, 40}, {77, 55}, {68, 55}}},                       // upper dot
};

constexpr Outline kItalic[SegmentPolyCount] = {
    {4, {{15, 0}, {65, 0}, {65, 15}, {15, 15}}},
    {4, {{55, 0}, {70, 0}, {61, 55}, {46, 55}}},
    {4, {{48, 45}, {63, 45}, {55, 100}, {40, 100}}},
    {4, {{5, 85}, {55, 85}, {55, 100}, {5, 100}}},
    {4, {{8, 45}, {23, 45}, {15, 100}, {0, 100}}},
    {4, {{15, 0}, {30, 0}, {21, 55}, {6, 55}}},
    {4, {{10, 42}, {60, 42}, {60, 57}, {10, 57}}},
    {4, {{27, 27}, {43, 27}, {43, 73}, {27, 73}}},
    {4, {{62, 85}, {77, 85}, {77, 100}, {62, 100}}},
    {4, {{67, 40}, {80, 40}, {80, 55}, {67, 55}}},
};

bool TablesBuilt = false;

}  // namespace

std::array<Char, SegmentCharCount> SegmentChars{};
std::array<Word, SegmentCharCount> SegmentMasks{};
std::array<std::array<TPoint, SegmentCorners>, SegmentPolyCount> SegmentsUpright{};
std::array<std::array<TPoint, SegmentCorners>, SegmentPolyCount> SegmentsItalic{};

void BuildDigitTables() {
    if (TablesBuilt) return;
    for (int k = 0; k < SegmentCharCount; ++k) {
        SegmentChars[k] = static_cast<Char>(kChars[k]);
        SegmentMasks[k] = kMasks[k];
    }
    auto fill = [](const Outline (&src)[SegmentPolyCount],
                   std::array<std::array<TPoint, SegmentCorners>, SegmentPolyCount>& dst) {
        for (int s = 0; s < SegmentPolyCount; ++s)
            for (int i = 0; i < SegmentCorners; ++i) {
                const Corner& c = src[s].P[i < src[s].Count ? i : src[s].Count - 1];
                dst[s][i] = TPoint{c.X, c.Y};
            }
    };
    fill(kUpright, SegmentsUpright);
    fill(kItalic, SegmentsItalic);
    TablesBuilt = true;
}

Word SegmentMask(Char Ch) {
    BuildDigitTables();
    for (int k = 0; k < SegmentCharCount; ++k)
        if (SegmentChars[k] == Ch) return SegmentMasks[k];
    return 0;
}

namespace {

bool IsSeparator(Char Ch) { return Ch == '.' || Ch == ',' || Ch == ':' || Ch == ';'; }

// The 80 x 100 bitmap every cell composes its character in before stretching
// it into place. One for all cells (drawing happens on the GUI thread only);
// it lives as long as the process, its painter kept open between cells.
TBitmap* ComposingBitmap() {
    static TBitmap* bmp = [] {
        auto* b = new TBitmap;
        b->SetSize(SegmentCellWidth, SegmentCellHeight);
        return b;
    }();
    return bmp;
}

}  // namespace

// ---------------------------------------------------------------------------
// TDigit
// ---------------------------------------------------------------------------
TDigit::TDigit() = default;

TDigit::~TDigit() = default;

void TDigit::Init(const TRect& R, TColor BgColor) {
    CellRect = R;
    CellBack = BgColor;
    CellChar = 0;
    CellColor = 0;
    CellAttach = 0;
}

void TDigit::Paint(Char Ch, Char Attach, TCanvas* Canvas, Boolean Italic, TColor Color) {
    BuildDigitTables();
    Ch = UpCase(Ch);  // the class library's: only a..z change
    CellAttach = Attach;
    CellChar = Ch;
    CellColor = Color;
    // Nothing to draw on: a zero-sized (or inverted) cell is skipped.
    if (!Canvas || CellRect.IsEmpty()) return;

    TBitmap* bmp = ComposingBitmap();
    TCanvas* c = bmp->Canvas();
    c->Pen()->SetStyle(psClear);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(CellBack);
    c->FillRect(TRect(0, 0, SegmentCellWidth, SegmentCellHeight));

    c->Brush()->SetColor(Color);
    const auto& polys = Italic ? SegmentsItalic : SegmentsUpright;
    for (Char part : {Ch, Attach}) {
        const Word mask = SegmentMask(part);
        for (int bit = 0; bit < SegmentPolyCount; ++bit)
            if (mask & (1u << bit)) c->Polygon(polys[bit].data(), SegmentCorners);
    }
    Canvas->StretchDraw(CellRect, bmp);
}

// ---------------------------------------------------------------------------
// TDigDisplay
// ---------------------------------------------------------------------------
TDigDisplay::~TDigDisplay() { FreeCells(); }

void TDigDisplay::FreeCells() {
    for (auto& cell : Cells) {
        delete cell;
        cell = nullptr;
    }
}

void TDigDisplay::Init(const TRect& R, Integer Count, TColor BgColor) {
    BuildDigitTables();
    if (Count > MaxCells) Count = MaxCells;
    if (Count < 0) Count = 0;
    DigText = "";
    CellCount = Count;
    FreeCells();
    const int64_t w = int64_t(R.Right) - R.Left;
    int left = R.Left;
    for (int k = 1; k <= Count; ++k) {
        const int right = static_cast<int>(R.Left + w * k / Count);
        Cells[k] = new TDigit;
        Cells[k]->Init(TRect(left, R.Top, right, R.Bottom), BgColor);
        left = right;
    }
}

void TDigDisplay::PaintStr(const std::string& S, TCanvas* Canvas, TColor Color) {
    const std::string text = S.empty() ? std::string(8, ' ') : S;
    DigText = text;
    // One Windows-1252 byte per character; what the code page lacks becomes
    // '?', which draws a blank cell.
    const std::string ansi = Utf8ToAnsi(text);
    size_t p = 0;
    for (int cell = 1; cell <= CellCount && p < ansi.size(); ++cell) {
        const Char ch = ansi[p++];
        Char attach = 0;
        if (p < ansi.size() && IsSeparator(ansi[p])) attach = ansi[p++];
        Cells[cell]->Paint(ch, attach, Canvas, Italic, Color);
    }
}

void TDigDisplay::PaintCh(Char Ch, Char Attach, Integer Index, TCanvas* Canvas, TColor Color) {
    if (Index < 1 || Index > CellCount) return;
    Cells[Index]->Paint(Ch, Attach, Canvas, Italic, Color);
}
