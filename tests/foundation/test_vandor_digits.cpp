// The seven-segment renderer: glyph pixels, character mapping, separators,
// cell split and the limits of TDigDisplay.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Vandor.h"

namespace {

constexpr TColor kSegment = clYellow;
constexpr TColor kBack = clBlue;
constexpr TColor kMarker = 0x123456;  // what lies on the canvas before drawing

// The segment outlines as the renderer must draw them, written out here on
// their own so that a slip in the renderer's tables shows.
struct Pt {
    double X, Y;
};
const std::vector<std::vector<Pt>> kUpright = {
    {{3, 0}, {62, 0}, {47, 15}, {18, 15}},
    {{64, 1}, {64, 48}, {48, 40}, {48, 17}},
    {{64, 50}, {64, 99}, {48, 83}, {48, 58}},
    {{3, 100}, {62, 100}, {47, 85}, {18, 85}},
    {{1, 50}, {1, 99}, {17, 83}, {17, 58}},
    {{1, 1}, {1, 48}, {17, 40}, {17, 17}},
    {{18, 41}, {47, 41}, {62, 49}, {47, 57}, {18, 57}, {3, 49}},
    {{25, 27}, {40, 27}, {40, 73}, {25, 73}},
    {{68, 85}, {77, 85}, {77, 100}, {68, 100}},
    {{68, 40}, {77, 40}, {77, 55}, {68, 55}},
};
const std::vector<std::vector<Pt>> kItalic = {
    {{15, 0}, {65, 0}, {65, 15}, {15, 15}},
    {{55, 0}, {70, 0}, {61, 55}, {46, 55}},
    {{48, 45}, {63, 45}, {55, 100}, {40, 100}},
    {{5, 85}, {55, 85}, {55, 100}, {5, 100}},
    {{8, 45}, {23, 45}, {15, 100}, {0, 100}},
    {{15, 0}, {30, 0}, {21, 55}, {6, 55}},
    {{10, 42}, {60, 42}, {60, 57}, {10, 57}},
    {{27, 27}, {43, 27}, {43, 73}, {27, 73}},
    {{62, 85}, {77, 85}, {77, 100}, {62, 100}},
    {{67, 40}, {80, 40}, {80, 55}, {67, 55}},
};

// The pixels of a filled polygon as the canvas fills them: a pixel is inside
// when its centre is; a centre that falls exactly on a slanted edge belongs to
// the side right of the edge (so it is out on a left edge, in on a right one).
using Glyph = std::vector<bool>;  // 80 x 100, row by row

void FillReference(Glyph& G, const std::vector<Pt>& P) {
    for (int y = 0; y < 100; ++y) {
        const double yc = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < P.size(); ++i) {
            const Pt& a = P[i];
            const Pt& b = P[(i + 1) % P.size()];
            if (a.Y == b.Y) continue;
            if (yc < std::min(a.Y, b.Y) || yc >= std::max(a.Y, b.Y)) continue;
            xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = 0; x < 80; ++x)
                if (x + 0.5 > xs[i] && x + 0.5 <= xs[i + 1]) G[y * 80 + x] = true;
    }
}

Glyph Reference(Word Mask, bool Italic) {
    Glyph g(80 * 100, false);
    const auto& polys = Italic ? kItalic : kUpright;
    for (int bit = 0; bit < 10; ++bit)
        if (Mask & (1u << bit)) FillReference(g, polys[bit]);
    return g;
}

// A canvas to draw on, covered with the marker colour.
struct Surface {
    explicit Surface(int W, int H) {
        Bmp.SetSize(W, H);
        Bmp.Canvas()->Brush()->SetStyle(bsSolid);
        Bmp.Canvas()->Brush()->SetColor(kMarker);
        Bmp.Canvas()->FillRect(TRect(0, 0, W, H));
    }
    TCanvas* Canvas() { return Bmp.Canvas(); }
    TColor At(int X, int Y) {
        Bmp.Canvas()->Release();
        return QRgbToColor(Bmp.Image().pixel(X, Y)) & 0xFFFFFF;
    }
    const QImage& Image() {
        Bmp.Canvas()->Release();
        return Bmp.Image();
    }
    TBitmap Bmp;
};

// Compares the 80 x 100 cell at (X0, Y0) with a reference glyph; returns the
// number of wrong pixels and describes the first few.
int CompareCell(Surface& S, int X0, int Y0, const Glyph& G, std::string* Where = nullptr) {
    const QImage& img = S.Image();
    const QRgb on = ColorToQRgb(kSegment) | 0xFF000000u, off = ColorToQRgb(kBack) | 0xFF000000u;
    int bad = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb want = G[y * 80 + x] ? on : off;
            if ((img.pixel(X0 + x, Y0 + y) | 0xFF000000u) != want) {
                if (Where && bad < 5) *Where += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
                ++bad;
            }
        }
    return bad;
}

bool CellIsMarker(Surface& S, const TRect& R) {
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (S.At(x, y) != kMarker) return false;
    return true;
}

std::unique_ptr<TDigDisplay> Display(const TRect& R, int Count, bool Italic = false) {
    auto d = std::make_unique<TDigDisplay>();
    d->Italic = Italic;
    d->Init(R, Count, kBack);
    return d;
}

}  // namespace

// '8', '+', ':' and '.' at the native cell size, pixel for pixel, upright and
// italic; nothing outside the cell is touched.
TEST(SevenSegment, GlyphPixelsAreExact) {
    struct Case {
        const char* Text;
        Word Mask;
    };
    const Case cases[] = {{"8", 0x7F}, {"+", 0xC0}, {":", 0x300}, {".", 0x100}};
    for (bool italic : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + (italic ? " italic" : " upright"));
            Surface s(90, 115);
            auto d = Display(TRect(5, 7, 85, 107), 1, italic);
            d->PaintStr(c.Text, s.Canvas(), kSegment);
            std::string where;
            EXPECT_EQ(CompareCell(s, 5, 7, Reference(c.Mask, italic), &where), 0) << where;
            EXPECT_TRUE(CellIsMarker(s, TRect(0, 0, 90, 7)));
            EXPECT_TRUE(CellIsMarker(s, TRect(0, 107, 90, 115)));
            EXPECT_TRUE(CellIsMarker(s, TRect(0, 7, 5, 107)));
            EXPECT_TRUE(CellIsMarker(s, TRect(85, 7, 90, 107)));
        }

    // Worked by hand: the upright point covers x 68..76, y 85..99; the top bar's
    // first row runs from x 4 to 61 and its last (y 14) from 18 to 47.
    Surface s(80, 100);
    auto d = Display(TRect(0, 0, 80, 100), 1);
    d->PaintStr("8.", s.Canvas(), kSegment);
    EXPECT_EQ(s.At(68, 85), kSegment);
    EXPECT_EQ(s.At(76, 99), kSegment);
    EXPECT_EQ(s.At(67, 90), kBack);
    EXPECT_EQ(s.At(77, 90), kBack);
    EXPECT_EQ(s.At(70, 84), kBack);
    EXPECT_EQ(s.At(4, 0), kSegment);
    EXPECT_EQ(s.At(61, 0), kSegment);
    EXPECT_EQ(s.At(3, 0), kBack);
    EXPECT_EQ(s.At(62, 0), kBack);
    EXPECT_EQ(s.At(18, 14), kSegment);
    EXPECT_EQ(s.At(47, 14), kSegment);
    EXPECT_EQ(s.At(17, 14), kBack);
    EXPECT_EQ(s.At(48, 14), kBack);
    EXPECT_EQ(s.At(30, 15), kBack);  // the bar ends above y 15
}

// Every displayable character (UTF-8 at the API, Windows-1252 in the tables),
// lower-case letters, and characters that draw nothing.
TEST(SevenSegment, CharacterMapping) {
    struct Case {
        const char* Text;
        Word Mask;
    };
    const Case cases[] = {
        {".", 0x100},  {",", 0x100},  {":", 0x300},  {";", 0x300},  {"0", 0x3F},  {"1", 0x06},
        {"2", 0x5B},   {"3", 0x4F},   {"4", 0x66},   {"5", 0x6D},   {"6", 0x7D},  {"7", 0x07},
        {"8", 0x7F},   {"9", 0x6F},   {"A", 0x77},   {"B", 0x7C},   {"C", 0x39},  {"D", 0x5E},
        {"E", 0x79},   {"F", 0x71},   {"H", 0x74},   {"J", 0x0E},   {"L", 0x38},  {"N", 0x54},
        {"O", 0x5C},   {"P", 0x73},   {"Q", 0x67},   {"R", 0x50},   {"T", 0x31},  {"U", 0x3E},
        {"Y", 0x6E},   {"+", 0xC0},   {"-", 0x40},   {"=", 0x48},   {"_", 0x08},  {"\x7f", 0x49},
        {"\"", 0x22},  {"'", 0x20},   {"\u00ba", 0x63}, {"\u00b0", 0x63}, {"|", 0x30},
        {"\u00b5", 0x72}, {"\u00c7", 0x36},
        // lower case draws the capital; outside the set nothing is drawn
        {"a", 0x77},   {"h", 0x74},   {"y", 0x6E},   {"x", 0},      {" ", 0},     {"G", 0},
        {"\u00e7", 0}, {"\u20ac", 0}, {"\xb0", 0},  // broken UTF-8 draws nothing
    };
    for (bool italic : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.Text + "\"" + (italic ? " italic" : ""));
            Surface s(80, 100);
            auto d = Display(TRect(0, 0, 80, 100), 1, italic);
            d->PaintStr(c.Text, s.Canvas(), kSegment);
            EXPECT_EQ(CompareCell(s, 0, 0, Reference(c.Mask, italic)), 0);
        }
    // The tables themselves hold 43 distinct characters.
    BuildDigitTables();
    std::vector<Char> chars(SegmentChars.begin(), SegmentChars.end());
    std::sort(chars.begin(), chars.end());
    EXPECT_EQ(std::unique(chars.begin(), chars.end()) - chars.begin(), 43);
    EXPECT_EQ(SegmentMask(Char(176)), 0x63);
    EXPECT_EQ(SegmentMask('a'), 0);  // the table holds capitals; Paint folds the case
}

// Separators share the cell of the character before them; cells beyond the
// text keep their picture.
TEST(SevenSegment, TextAcrossCells) {
    struct Case {
        const char* Text;
        int Cells;
        std::vector<Word> Masks;  // one per drawn cell; the rest keep the marker
    };
    const Case cases[] = {
        {"-1.25E", 5, {0x40, 0x106, 0x5B, 0x6D, 0x79}},
        {"12:30:45", 6, {0x06, 0x35B, 0x4F, 0x33F, 0x66, 0x6D}},
        {"12.5", 4, {0x06, 0x15B, 0x6D}},
        {".5", 2, {0x100, 0x6D}},
        {"1:2", 2, {0x306, 0x5B}},
        {"5.", 2, {0x16D}},
        {"\u00b0C", 2, {0x63, 0x39}},  // one cell per character, not per byte
        {"123456789", 8, {0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Surface s(80 * c.Cells, 100);
        auto d = Display(TRect(0, 0, 80 * c.Cells, 100), c.Cells);
        d->PaintStr(c.Text, s.Canvas(), kSegment);
        for (int k = 0; k < c.Cells; ++k) {
            SCOPED_TRACE("cell " + std::to_string(k + 1));
            if (k < int(c.Masks.size()))
                EXPECT_EQ(CompareCell(s, 80 * k, 0, Reference(c.Masks[k], false)), 0);
            else
                EXPECT_TRUE(CellIsMarker(s, TRect(80 * k, 0, 80 * k + 80, 100)));
        }
        EXPECT_EQ(d->GetString().str(), std::string(c.Text).substr(0, 10));
    }
}

TEST(SevenSegment, EmptyTextAndLongText) {
    Surface s(640, 100);
    auto d = Display(TRect(0, 0, 640, 100), 8);
    d->PaintStr("", s.Canvas(), kSegment);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(CompareCell(s, 80 * k, 0, Reference(0, false)), 0);
    EXPECT_EQ(d->GetString().str(), "        ");

    // The overflow pattern of the read-outs: all eight cells show 8 with the
    // point; the stored text is cut to 10 characters.
    d->PaintStr("8.8.8.8.8.8.8.8.8.8.", s.Canvas(), kSegment);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(CompareCell(s, 80 * k, 0, Reference(0x17F, false)), 0);
    EXPECT_EQ(d->GetString().str(), "8.8.8.8.8.");
    EXPECT_EQ(TDigDisplay().GetString().str(), "");
}

TEST(SevenSegment, InitSplitsAndLimits) {
    auto d = Display(TRect(0, 5, 100, 50), 3);
    ASSERT_EQ(d->CellCount, 3);
    EXPECT_EQ(d->Cells[1]->CellRect, TRect(0, 5, 33, 50));
    EXPECT_EQ(d->Cells[2]->CellRect, TRect(33, 5, 66, 50));
    EXPECT_EQ(d->Cells[3]->CellRect, TRect(66, 5, 100, 50));
    EXPECT_EQ(d->Cells[1]->CellBack, kBack);

    // Re-initialising replaces every cell; a smaller count leaves no old cell.
    d->PaintStr("12", nullptr, kSegment);
    d->Init(TRect(10, 0, 90, 20), 8, clRed);
    d->Init(TRect(10, 0, 90, 20), 4, clRed);
    EXPECT_EQ(d->CellCount, 4);
    EXPECT_EQ(d->GetString().str(), "");
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(d->Cells[k], nullptr);
    EXPECT_EQ(d->Cells[4]->CellRect, TRect(70, 0, 90, 20));
    EXPECT_EQ(d->Cells[1]->CellChar, 0);

    // More than eight cells keep to eight, spread over the whole rectangle.
    d->Init(TRect(0, 0, 120, 10), 12, kBack);
    EXPECT_EQ(d->CellCount, 8);
    EXPECT_EQ(d->Cells[1]->CellRect, TRect(0, 0, 15, 10));
    EXPECT_EQ(d->Cells[8]->CellRect, TRect(105, 0, 120, 10));

    // Below one cell there are none, and drawing does nothing.
    for (int count : {0, -3}) {
        Surface s(40, 40);
        d->Init(TRect(0, 0, 40, 40), count, kBack);
        EXPECT_EQ(d->CellCount, 0);
        d->PaintStr("88", s.Canvas(), kSegment);
        d->PaintCh('8', '.', 1, s.Canvas(), kSegment);
        EXPECT_TRUE(CellIsMarker(s, TRect(0, 0, 40, 40)));
        EXPECT_EQ(d->GetString().str(), "88");
    }
}

// A zero-sized area divides by nothing and draws nothing; the cell still
// remembers what it was given.
TEST(SevenSegment, ZeroSizedAreaDrawsNothing) {
    for (const TRect& r : {TRect(10, 10, 10, 60), TRect(10, 10, 50, 10), TRect(30, 30, 10, 10)}) {
        SCOPED_TRACE(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                     std::to_string(r.Right) + "," + std::to_string(r.Bottom));
        Surface s(64, 64);
        auto d = Display(r, 4);
        d->PaintStr("8888", s.Canvas(), kSegment);
        EXPECT_TRUE(CellIsMarker(s, TRect(0, 0, 64, 64)));
        EXPECT_EQ(d->Cells[1]->CellChar, '8');
    }
    // Two pixels over four cells: only the cells that got a column draw.
    Surface s(64, 64);
    auto d = Display(TRect(10, 10, 12, 60), 4);
    EXPECT_EQ(d->Cells[1]->CellRect.Width(), 0);
    EXPECT_EQ(d->Cells[2]->CellRect.Width(), 1);
    d->PaintStr("8888", s.Canvas(), kSegment);
    EXPECT_TRUE(CellIsMarker(s, TRect(0, 0, 10, 64)));
    EXPECT_TRUE(CellIsMarker(s, TRect(12, 0, 64, 64)));
}

TEST(SevenSegment, PaintChAndCellState) {
    Surface s(320, 100);
    auto d = Display(TRect(0, 0, 320, 100), 4);
    d->PaintStr("1234", s.Canvas(), kSegment);
    d->PaintCh('a', ',', 2, s.Canvas(), kSegment);
    d->PaintCh('8', 0, 0, s.Canvas(), kSegment);  // outside 1..4: ignored
    d->PaintCh('8', 0, 5, s.Canvas(), kSegment);
    EXPECT_EQ(CompareCell(s, 0, 0, Reference(0x06, false)), 0);
    EXPECT_EQ(CompareCell(s, 80, 0, Reference(0x177, false)), 0);
    EXPECT_EQ(CompareCell(s, 160, 0, Reference(0x4F, false)), 0);
    EXPECT_EQ(d->GetString().str(), "1234");  // PaintCh does not change the text
    EXPECT_EQ(d->Cells[2]->CellChar, 'A');
    EXPECT_EQ(d->Cells[2]->CellAttach, ',');
    EXPECT_EQ(d->Cells[2]->CellColor, kSegment);

    // TDigit alone, as the digit spinner uses it; Init clears what was drawn.
    TDigit cell;
    cell.Init(TRect(0, 0, 80, 100), kBack);
    Surface t(80, 100);
    cell.Paint('e', 0, t.Canvas(), true, kSegment);
    EXPECT_EQ(CompareCell(t, 0, 0, Reference(0x79, true)), 0);
    EXPECT_EQ(cell.CellChar, 'E');
    cell.Init(TRect(0, 0, 80, 100), clRed);
    EXPECT_EQ(cell.CellChar, 0);
    EXPECT_EQ(cell.CellColor, 0);
    EXPECT_EQ(cell.CellBack, clRed);
}

// The character is composed at 80 x 100 and stretched: at twice the size each
// pixel of the glyph becomes a 2 x 2 block.
TEST(SevenSegment, StretchedCell) {
    for (bool italic : {false, true}) {
        Surface s(160, 200);
        TDigit cell;
        cell.Init(TRect(0, 0, 160, 200), kBack);
        cell.Paint('8', ':', s.Canvas(), italic, kSegment);
        const Glyph g = Reference(0x37F, italic);
        const QImage& img = s.Image();
        int bad = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 160; ++x) {
                const TColor want = g[(y / 2) * 80 + x / 2] ? kSegment : kBack;
                if ((QRgbToColor(img.pixel(x, y)) & 0xFFFFFF) != want) ++bad;
            }
        EXPECT_EQ(bad, 0) << (italic ? "italic" : "upright");
    }
}

// Pictures of all 43 characters, upright and italic, to be looked at.
TEST(SevenSegment, PictureOfAllCharacters) {
    const std::vector<std::string> rows = {
        ". , : ; 0 1 2 3 4 5 6", "7 8 9 A B C D E F H J", "L N O P Q R T U Y + -",
        "= _ \x7f \" ' \u00ba \u00b0 | \u00b5 \u00c7  "};
    // 11 cells of 80 x 100 per row with a 4-pixel gap, on a dark grey sheet.
    const int cw = 80, ch = 100, gap = 4, perRow = 11;
    for (bool italic : {false, true}) {
        Surface s(perRow * (cw + gap) + gap, int(rows.size()) * (ch + gap) + gap);
        s.Canvas()->Brush()->SetColor(0x303030);
        s.Canvas()->FillRect(TRect(0, 0, perRow * (cw + gap) + gap, int(rows.size()) * (ch + gap) + gap));
        for (size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::string> chars;
            std::string cur;
            for (size_t i = 0; i < rows[r].size(); ++i) {
                if (rows[r][i] == ' ' && !cur.empty()) {
                    chars.push_back(cur);
                    cur.clear();
                } else if (rows[r][i] != ' ') {
                    cur += rows[r][i];
                }
            }
            if (!cur.empty()) chars.push_back(cur);
            for (size_t k = 0; k < chars.size(); ++k) {
                const int x = gap + int(k) * (cw + gap), y = gap + int(r) * (ch + gap);
                auto d = Display(TRect(x, y, x + cw, y + ch), 1, italic);
                d->PaintStr(chars[k], s.Canvas(), clLime);
            }
        }
        TestSupport::SavePng(s.Image(), italic ? "seven_segment_italic" : "seven_segment_upright");
    }

    // Read-outs as the components show them, at a few sizes.
    Surface s(400, 260);
    s.Canvas()->Brush()->SetColor(clSilver);
    s.Canvas()->FillRect(TRect(0, 0, 400, 260));
    auto a = Display(TRect(10, 10, 250, 70), 6);
    a->PaintStr("12:30:45", s.Canvas(), clRed);
    auto b = Display(TRect(10, 80, 210, 130), 5, true);
    b->PaintStr("-1.25E", s.Canvas(), clYellow);
    auto c = Display(TRect(10, 140, 130, 170), 4);
    c->PaintStr(" 3.14", s.Canvas(), clLime);
    auto e = Display(TRect(10, 180, 390, 250), 8);
    e->PaintStr("8.8.8.8.8.8.8.8.", s.Canvas(), clAqua);
    auto f = Display(TRect(260, 10, 390, 70), 3, true);
    f->PaintStr("23\u00b0", s.Canvas(), clWhite);
    TestSupport::SavePng(s.Image(), "seven_segment_readouts");
}

// The plain-text variant: Init places the control over the rectangle, the
// text is written in the given colour on the brush colour, the rest is inert.
TEST(SevenSegment, PlainTextVariant) {
    TCustomControl parent(nullptr);
    parent.SetBounds(0, 0, 120, 40);
    TDigits d(nullptr);
    d.PaintStr("12", clRed);  // no parent yet: nothing to draw on, nothing happens
    d.SetParent(&parent);
    d.Init(TRect(0, 0, 100, 30), 4, clWhite);
    EXPECT_EQ(d.CellRect, TRect(0, 0, 100, 30));
    EXPECT_EQ(TRect(d.Left(), d.Top(), d.Left() + d.Width(), d.Top() + d.Height()), TRect(0, 0, 100, 30));

    TCanvas* pc = parent.Canvas();
    ASSERT_NE(pc, nullptr);
    pc->Brush()->SetColor(kMarker);
    pc->FillRect(TRect(0, 0, 120, 40));
    d.Canvas()->Font()->SetHeight(-20);
    d.PaintStr("12.5", clRed);
    d.PaintCh('8', '.', 1, clRed);
    int red = 0, white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const TColor c = pc->Pixels(x, y) & 0xFFFFFF;
            red += c == clRed;
            white += c == clWhite;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 1000);
    EXPECT_EQ(pc->Pixels(110, 35) & 0xFFFFFF, kMarker);  // outside the control

    d.Init(TRect(10, 5, 60, 25), 2, clWhite);
    EXPECT_EQ(TRect(d.Left(), d.Top(), d.Left() + d.Width(), d.Top() + d.Height()), TRect(10, 5, 60, 25));
}
