// Text, field, drawing and path helpers of unit Vandor: position-list fields,
// trimming, word wrapping, time texts, the colour table, fitting a font,
// button outlines and arrow glyphs, shortened paths and CR-separated lines.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {

// ---------------------------------------------------------------------------
// Fields of position items
// ---------------------------------------------------------------------------

TEST(VandorFields, ItemWithBlanksRoundItsFields) {
    // The separator is a process-wide variable, so the test sets it instead of relying on what an
    // earlier test left behind. The third field "2,5" must still be read as 2.5 while the
    // separator is a point.
    DecimalSeparator = '.';
    const AnsiString Item = "  Ch 1 | clRed | 2,5  ";
    EXPECT_EQ(GetStrFromStr(Item), "Ch 1");
    EXPECT_EQ(GetStrFromStr1(Item), "clRed");
    EXPECT_EQ(GetColFromStr(Item), clRed);
    EXPECT_EQ(GetFloatFromStr(Item), 2.5);
    EXPECT_EQ(GetLongFromStr(Item), 0);  // clRed is no integer
}

TEST(VandorFields, MissingOrBadFieldsGiveEmptyOrZero) {
    DecimalSeparator = '.';
    EXPECT_EQ(GetStrFromStr("abc"), "abc");
    EXPECT_EQ(GetStrFromStr(" \tabc\t "), "abc");
    EXPECT_EQ(GetStrFromStr1("abc"), "");
    EXPECT_EQ(GetStrFromStr1("a|b|c"), "b");
    EXPECT_EQ(GetStrFromStr1("a|"), "");
    EXPECT_EQ(GetLongFromStr("x|12"), 12);
    EXPECT_EQ(GetLongFromStr("x| -12 |3.5"), -12);
    EXPECT_EQ(GetLongFromStr("x|twelve"), 0);
    EXPECT_EQ(GetLongFromStr("x"), 0);
    EXPECT_EQ(GetLongFromStr("x|"), 0);
    EXPECT_EQ(GetColFromStr("clRed"), 0);  // no second field
    EXPECT_EQ(GetColFromStr("x|clNavy"), clNavy);
    // Plain numbers are accepted beside colour names. 255 is clRed, because a TColor keeps red in
    // its lowest byte; in $00FF00 the middle byte is green, hence clLime.
    EXPECT_EQ(GetColFromStr("x|255"), 255);
    EXPECT_EQ(GetColFromStr("x|$00FF00"), clLime);
    EXPECT_EQ(GetColFromStr("x|notacolour"), 0);
    EXPECT_EQ(GetColFromStr("x|"), 0);
    EXPECT_EQ(GetFloatFromStr("x|1"), 0.0);  // no third field
    EXPECT_EQ(GetFloatFromStr("x|1|"), 0.0);
    EXPECT_EQ(GetFloatFromStr("x|1|   "), 0.0);
    EXPECT_EQ(GetFloatFromStr("x|1|abc"), 0.0);
    EXPECT_EQ(GetFloatFromStr("10 msec | clGreen | 0.01"), 0.01);
    EXPECT_EQ(GetFloatFromStr("a|b| 1.5 |c"), 1.5);  // cut before a fourth field
    // An empty second field still counts as a field, so "-3" remains the third one.
    EXPECT_EQ(GetFloatFromStr("a||-3"), -3.0);
}

TEST(VandorFields, FloatFieldReadsPointAndCommaWithEitherSeparator) {
    for (const char Sep : {'.', ','}) {
        DecimalSeparator = Sep;
        EXPECT_EQ(GetFloatFromStr("x|y|1,5"), 1.5) << Sep;
        EXPECT_EQ(GetFloatFromStr("x|y|1.5"), 1.5) << Sep;
        EXPECT_EQ(GetFloatFromStr("x|y|-0,25"), -0.25) << Sep;
    }
    // Put the point back, because the variable outlives this test. The checks in the loop are
    // EXPECTs, which do not leave the function, so a mismatch cannot skip this line.
    DecimalSeparator = '.';
}

TEST(VandorFields, DelSpaceTrimsBlanksOnlyInPlace) {
    AnsiString S = "   ab c  ";
    EXPECT_EQ(DelSpace(S), "ab c");
    EXPECT_EQ(S, "ab c");
    AnsiString T = "\t ";
    // Tabs are not blanks for DelSpace: "\t " loses its blank and keeps the tab. GetStrFromStr
    // differs, as it strips tabs from " \tabc\t " too.
    EXPECT_EQ(DelSpace(T), "\t");
    AnsiString E = "    ";
    EXPECT_EQ(DelSpace(E), "");
}

// ---------------------------------------------------------------------------
// Time texts and the colour table
// ---------------------------------------------------------------------------

TEST(VandorText, ConvertTimePadsEveryField) {
    // Fields come from whole hours, minutes and seconds: 123456789 s is 34293 h (123454800 s) with
    // 1989 s left, which is 33 min 9 s. Surplus fractions never round up here: 360000.25 shows
    // ".2", and -0.5 without tenths shows zero. That last text also has no "-", so the sign
    // depends on what is displayed, not on the argument alone. NaN is shown as zero.
    const struct {
        double Seconds;
        bool Tenths;
        const char* Expected;
    } Cases[] = {
        {3725.9, true, "01:02:05.9"},
        {59, false, "00:00:59"},
        {90061.5, true, "25:01:01.5"},     // 25 h 1 min 1.5 s: hours are not limited to 24
        {0, true, "00:00:00.0"},
        {60, false, "00:01:00"},
        {359999, false, "99:59:59"},
        {360307, false, "100:05:07"},      // three-digit hours keep two-digit fields
        {360000.25, true, "100:00:00.2"},
        {123456789, false, "34293:33:09"},
        {std::numeric_limits<double>::quiet_NaN(), true, "00:00:00.0"},
        // negative times: a leading "-" and the fields of the absolute value
        {-5, true, "-00:00:05.0"},
        {-3725.9, true, "-01:02:05.9"},
        {-59, false, "-00:00:59"},
        {-0.5, true, "-00:00:00.5"},
        {-0.5, false, "00:00:00"},
        {-0.0, true, "00:00:00.0"},
    };
    for (const auto& C : Cases) EXPECT_EQ(ConvertTime(C.Seconds, C.Tenths), C.Expected) << C.Seconds;
}

TEST(VandorText, GetColPosFindsTheLastMatch) {
    EXPECT_EQ(GetColPos(clBlack), 0);
    EXPECT_EQ(GetColPos(clSilver), 7);
    EXPECT_EQ(GetColPos(clRed), 9);
    EXPECT_EQ(GetColPos(clWhite), 15);
    // An unknown colour gives 0, the same result as clBlack, so a caller cannot tell the two apart
    // by the index.
    EXPECT_EQ(GetColPos(0x123456), 0);
    // With clRed at both 9 and 15, the result 15 shows that the higher index wins. The table is
    // global, so the entry has to be put back for tests that read it later.
    const TColor Saved = ColLookUp[15];
    ColLookUp[15] = clRed;
    EXPECT_EQ(GetColPos(clRed), 15);
    ColLookUp[15] = Saved;
}

// ---------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------

TEST(VandorPaths, LimitPathStrReplacesLeadingDirectories) {
    // MaxLen is inclusive, and directories give way from the left until the text fits. The full
    // Windows path has 33 characters; its shortened forms have 27, 20, 15 and 12, which are
    // exactly the limits used. The drive or root goes only after the directories, and the bare
    // file name is the last resort even when it is longer than MaxLen: "file.txt" has 8 characters
    // and is returned for a limit of 3.
    const struct {
        const char* Path;
        int MaxLen;
        const char* Expected;
    } Cases[] = {
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 100, "C:\\Programme\\Vandor\\Demo\\file.txt"},
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 27, "C:\\...\\Vandor\\Demo\\file.txt"},
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 20, "C:\\...\\Demo\\file.txt"},
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 15, "C:\\...\\file.txt"},
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 12, "...\\file.txt"},
        {"C:\\Programme\\Vandor\\Demo\\file.txt", 3, "file.txt"},
        {"file.txt", 3, "file.txt"},                           // nothing to remove
        {"C:\\a\\b\\name.tar.gz", 5, "name.tar.gz"},            // the whole name stays
        {"/home/user/docs/a.b.c", 14, "/.../a.b.c"},
        {"/home/user/docs/a.b.c", 19, "/.../docs/a.b.c"},
        {"/home/user/docs/a.b.c", 0, "a.b.c"},
        {"/.cfg/app/x.txt", 14, "/.../app/x.txt"},              // a hidden folder is a folder
        {"rel/dir/f", 5, ".../f"},
        {"", 0, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(LimitPathStr(C.Path, C.MaxLen), C.Expected) << C.Path << " " << C.MaxLen;
}

TEST(VandorPaths, GetShortPathOfExistingAndMissingFiles) {
    const std::filesystem::path Dir = std::filesystem::path(TestSupport::OutputDir()) / "shortpath";
    std::filesystem::create_directories(Dir);
    const std::filesystem::path File = Dir / "probe.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // its path is looked up.
    std::ofstream(File) << "x";
    EXPECT_EQ(GetShortPath(File.string()), std::filesystem::canonical(File).string());
    EXPECT_EQ(GetShortPath((Dir / "nothing-here.txt").string()), "");
    // A name of 300 characters is longer than the 255 that common file systems allow, so the
    // lookup can fail with a different error than for a missing file. The result must be the empty
    // string either way.
    EXPECT_EQ(GetShortPath((Dir / std::string(300, 'a')).string()), "");
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

std::vector<std::string> LinesOf(TStrings* L) {
    std::vector<std::string> V;
    for (int i = 0; i < L->Count(); ++i) V.push_back(L->Strings(i));
    return V;
}

TEST(VandorLines, TextToLinesSplitsAtCarriageReturns) {
    TStringList L;
    TextToLines(&L, "a\r\rb");
    EXPECT_EQ(LinesOf(&L), (std::vector<std::string>{"a", "", "b"}));
    // TextToLines appends and does not clear the list first. Empty text adds nothing, so the three
    // lines from the first call are still there.
    TextToLines(&L, "");
    EXPECT_EQ(L.Count(), 3);
    TextToLines(&L, "c\r");  // an empty last line is not added
    // A leading carriage return produces an empty line, whereas a line feed is ordinary text and
    // stays inside "d\ne".
    TextToLines(&L, "\rd\ne");
    EXPECT_EQ(LinesOf(&L), (std::vector<std::string>{"a", "", "b", "c", "", "d\ne"}));
}

TEST(VandorLines, LinesToTextAppendsWithCarriageReturns) {
    TStringList L;
    L.Add("one");
    L.Add("");
    L.Add("three");
    AnsiString Text = "x";
    // The text is appended directly to the "x" already there, with a carriage return between lines
    // but none after the last.
    LinesToText(&L, Text);
    EXPECT_EQ(Text, "xone\r\rthree");
    TStringList Empty;
    AnsiString Same = "keep";
    LinesToText(&Empty, Same);
    EXPECT_EQ(Same, "keep");
    // Round trip through the hint editor's two directions.
    AnsiString Joined;
    LinesToText(&L, Joined);
    TStringList Back;
    // The round trip is exact because the last line is not empty. Text ending in a carriage return
    // yields no line for its empty end, so a final empty line would be lost.
    TextToLines(&Back, Joined);
    EXPECT_EQ(LinesOf(&Back), LinesOf(&L));
}

// ---------------------------------------------------------------------------
// Canvas helpers
// ---------------------------------------------------------------------------

class VandorCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        Image = QImage(120, 80, QImage::Format_RGB32);
        Image.fill(Qt::white);
        Canvas.SetImage(&Image);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetSize(10);
    }
    void TearDown() override { Canvas.Release(); }
    TColor Px(int X, int Y) {
        // Release comes before any direct access to the image, here and in Fill. The canvas can
        // draw again afterwards without another SetImage, which the tests use when they alternate
        // drawing and reading.
        Canvas.Release();
        return QRgbToColor(Image.pixel(X, Y));
    }
    void Fill(TColor C) {
        Canvas.Release();
        Image.fill(ColorToQRgb(C));
    }
    // A pen and brush nobody would choose, to see that they come back.
    void OddTools() {
        Canvas.Pen()->SetColor(clLime);
        Canvas.Pen()->SetWidth(3);
        Canvas.Pen()->SetStyle(psDot);
        Canvas.Pen()->SetMode(pmXor);
        Canvas.Brush()->SetColor(clFuchsia);
        Canvas.Brush()->SetStyle(bsClear);
    }
    void ExpectOddTools() {
        EXPECT_EQ(Canvas.Pen()->Color(), clLime);
        EXPECT_EQ(Canvas.Pen()->Width(), 3);
        EXPECT_EQ(Canvas.Pen()->Style(), psDot);
        EXPECT_EQ(Canvas.Pen()->Mode(), pmXor);
        EXPECT_EQ(Canvas.Brush()->Color(), clFuchsia);
        EXPECT_EQ(Canvas.Brush()->Style(), bsClear);
    }
    // Members are destroyed in reverse order, so Image must be declared before Canvas, which holds
    // a pointer to it.
    QImage Image;
    TCanvas Canvas;
};

TEST_F(VandorCanvas, DoWordWrapKeepsShortAndFittingTexts) {
    AnsiString S = "abc";
    // The return value is the number of lines, and the text is rewritten in place. Three
    // characters stay whole even at width 0, while the six of "abcdef" are split further below.
    EXPECT_EQ(DoWordWrap(&Canvas, 0, S), 1);
    EXPECT_EQ(S, "abc");
    AnsiString Fit = "Fits well";
    EXPECT_EQ(DoWordWrap(&Canvas, Canvas.TextWidth(Fit), Fit), 1);
    EXPECT_EQ(Fit, "Fits well");
}

TEST_F(VandorCanvas, DoWordWrapBreaksAtBarsAndBreakCharacters) {
    AnsiString S = "Level|High";
    EXPECT_EQ(DoWordWrap(&Canvas, 1000, S), 2);
    EXPECT_EQ(S, "Level \rHigh");

    AnsiString U = "Größe|Wert";  // characters, not bytes
    // The width is ample, so the bar alone forces the break; it is replaced by a blank and a
    // carriage return. In UTF-8 "Größe" is 5 characters but 7 bytes, so counting bytes would
    // misplace the cut.
    EXPECT_EQ(DoWordWrap(&Canvas, 1000, U), 2);
    EXPECT_EQ(U, "Größe \rWert");

    AnsiString H = "Hello World";
    EXPECT_EQ(DoWordWrap(&Canvas, Canvas.TextWidth("Hello W"), H), 2);
    EXPECT_EQ(H, "Hello \rWorld");
}

TEST_F(VandorCanvas, DoWordWrapCutsWordsByWidth) {
    Canvas.Font()->SetName("Courier New");  // every character equally wide
    const int W = Canvas.TextWidth("a");
    ASSERT_GT(W, 0);
    // Font substitution could supply a proportional face. The expected cuts below are multiples of
    // W, so the test stops here if widths do not add up.
    ASSERT_EQ(Canvas.TextWidth("abcdefghij"), 10 * W);

    AnsiString S = "abcdefghij";
    EXPECT_EQ(DoWordWrap(&Canvas, 4 * W, S), 3);
    EXPECT_EQ(S, "abcd\refgh\rij");

    // A break character after a blank cuts before the blank's end; the break
    // character stays at the start of the next line here.
    AnsiString B = "ab -cdefgh";
    EXPECT_EQ(DoWordWrap(&Canvas, 5 * W, B), 4);
    EXPECT_EQ(B, "ab \r-\rcdefg\rh");

    AnsiString P = "12.5,7";
    EXPECT_EQ(DoWordWrap(&Canvas, 5 * W, P), 2);
    EXPECT_EQ(P, "12.5,\r7");

    // No room at all: one character per line, and the loop ends.
    AnsiString Z = "abcdef";
    EXPECT_EQ(DoWordWrap(&Canvas, 0, Z), 6);
    EXPECT_EQ(Z, "a\rb\rc\rd\re\rf");
}

TEST_F(VandorCanvas, DoWordWrapHandlesAtMost255Characters) {
    AnsiString S = "aaaa|" + std::string(300, 'b');
    // The input has 5 + 300 = 305 characters. After the first 255, the remaining 50 are dropped
    // from the text, which leaves 250 of the b's.
    EXPECT_EQ(DoWordWrap(&Canvas, 100000, S), 2);
    EXPECT_EQ(S, "aaaa \r" + std::string(250, 'b'));
}

TEST_F(VandorCanvas, FontAutoSizeFindsTheLargestFittingSize) {
    AnsiString Text = "Caption";
    for (const TRect R : {TRect(0, 0, 200, 40), TRect(0, 0, 60, 100), TRect(0, 0, 90, 18)}) {
        // Starting below and above the likely result makes the search both grow and shrink the
        // font; the outcome must not depend on the start.
        for (const int Start : {4, 10, 40}) {
            Canvas.Font()->SetSize(Start);
            FontAutoSize(&Canvas, R, Text);
            const int Size = Canvas.Font()->Size();
            auto Fits = [&](int S) {
                Canvas.Font()->SetSize(S);
                // The height test leaves a tenth of margin. For a rectangle 40 high, a font height
                // of -36 gives 39.6, rounded to 40, and fits; -37 gives 40.7, rounded to 41, and
                // does not. The lambda changes the canvas font, which is why Size is read
                // beforehand.
                return R.Height() >= static_cast<int>(std::nearbyint(std::abs(Canvas.Font()->Height()) * 1.1)) &&
                       R.Width() >= Canvas.TextWidth(Text);
            };
            EXPECT_TRUE(Fits(Size)) << R.Width() << "x" << R.Height() << " from " << Start;
            EXPECT_FALSE(Fits(Size + 1)) << R.Width() << "x" << R.Height() << " from " << Start;
        }
    }
}

TEST_F(VandorCanvas, FontAutoSizeEdgeCases) {
    Canvas.Font()->SetSize(30);
    FontAutoSize(&Canvas, TRect(0, 0, 1, 1), "");
    EXPECT_EQ(Canvas.Font()->Size(), 10);
    // A rectangle too small for any size stops at the smallest one.
    for (const TRect R : {TRect(0, 0, 0, 0), TRect(0, 0, 2, 2), TRect(10, 10, 5, 5)}) {
        Canvas.Font()->SetSize(12);
        FontAutoSize(&Canvas, R, "Text");
        EXPECT_EQ(Canvas.Font()->Size(), FontAutoSizeMin);
    }
    // A font given by its cell height is fitted as well.
    Canvas.Font()->SetHeight(20);
    FontAutoSize(&Canvas, TRect(0, 0, 400, 30), "Text");
    EXPECT_LT(Canvas.Font()->Height(), 0);
    EXPECT_LE(static_cast<int>(std::nearbyint(std::abs(Canvas.Font()->Height()) * 1.1)), 30);
}

TEST_F(VandorCanvas, ButtonOutlinesAndRestoredPen) {
    const TRect R(10, 10, 30, 24);
    OddTools();
    // The helper has to set its own pen colour, width, style and mode: drawing with the leftover
    // dotted lime XOR pen could not give the plain white and grey pixels checked below.
    DrawButtonUp(&Canvas, R);
    ExpectOddTools();
    EXPECT_EQ(Px(10, 17), clWhite);
    EXPECT_EQ(Px(20, 10), clWhite);
    EXPECT_EQ(Px(30, 17), clGray);
    EXPECT_EQ(Px(20, 24), clGray);
    EXPECT_EQ(Px(10, 24), clWhite);  // the path starts at the bottom left
    EXPECT_EQ(Px(30, 10), clGray);

    // Silver wipes out the raised outline and differs from both edge colours, so an untouched face
    // can be recognised.
    Fill(clSilver);
    DrawButtonDown(&Canvas, R);
    ExpectOddTools();
    EXPECT_EQ(Px(10, 17), clGray);
    EXPECT_EQ(Px(20, 10), clGray);
    EXPECT_EQ(Px(30, 17), clWhite);
    EXPECT_EQ(Px(20, 24), clWhite);
    EXPECT_EQ(Px(20, 17), clSilver);  // the face is left alone
}

TEST_F(VandorCanvas, DrawButtonFirstFramesInTheBrushColour) {
    Fill(clSilver);
    TRect R(10, 10, 30, 24);
    Canvas.Brush()->SetColor(clNavy);
    DrawButtonFirst(&Canvas, R);
    // The rectangle is shrunk by one pixel on each side, to the line where the raised outline
    // lies, so the caller can go on drawing inside the frame.
    EXPECT_EQ(R, TRect(11, 11, 29, 23));
    EXPECT_EQ(Px(10, 17), clNavy);
    EXPECT_EQ(Px(30, 17), clNavy);  // right and bottom edges included
    EXPECT_EQ(Px(20, 24), clNavy);
    EXPECT_EQ(Px(11, 17), clWhite);
    EXPECT_EQ(Px(29, 17), clGray);
    EXPECT_EQ(Px(20, 23), clGray);
    EXPECT_EQ(Px(20, 17), clSilver);
}

TEST_F(VandorCanvas, ArrowHeadsPointTheirWay) {
    const TRect R(0, 0, 40, 40);  // a = 10, b = 8, h = 20
    struct TCase {
        void (*Draw)(TCanvas*, const TRect&, Boolean);
        TPoint Inside, NearTip, Beside, Bar;
    };
    // The rows are one set of points mirrored or turned about the centre (20, 20). For PfeilUp,
    // (20, 12) lies on the axis near the tip, and (12, 12) is level with it but outside the
    // narrowing head. (12, 8) lies beyond the tip and is black only with ToEnd.
    const TCase Cases[] = {
        {PfeilUp, {20, 25}, {20, 12}, {12, 12}, {12, 8}},
        {PfeilDown, {20, 15}, {20, 28}, {12, 28}, {12, 32}},
        {PfeilLeft, {25, 20}, {12, 20}, {12, 12}, {8, 12}},
        {PfeilRight, {15, 20}, {28, 20}, {28, 12}, {32, 12}},
    };
    for (const auto& C : Cases) {
        for (const bool ToEnd : {false, true}) {
            Fill(clWhite);
            OddTools();
            C.Draw(&Canvas, R, ToEnd);
            ExpectOddTools();
            EXPECT_EQ(Px(C.Inside.X, C.Inside.Y), clBlack);
            EXPECT_EQ(Px(C.NearTip.X, C.NearTip.Y), clBlack);
            EXPECT_EQ(Px(C.Beside.X, C.Beside.Y), clWhite);
            EXPECT_EQ(Px(C.Bar.X, C.Bar.Y), ToEnd ? clBlack : clWhite) << "bar, ToEnd " << ToEnd;
        }
    }
}

TEST_F(VandorCanvas, ZeroSizedArrowsAndButtonsDrawNothingHarmful) {
    Fill(clWhite);
    for (const TRect R : {TRect(5, 5, 5, 5), TRect(5, 5, 6, 6), TRect(20, 20, 10, 10)}) {
        PfeilUp(&Canvas, R, true);
        PfeilDown(&Canvas, R, true);
        PfeilLeft(&Canvas, R, true);
        PfeilRight(&Canvas, R, true);
        DrawButtonUp(&Canvas, R);
        // DrawButtonFirst changes its rectangle, so it gets a copy of the const loop variable.
        TRect Q = R;
        DrawButtonFirst(&Canvas, Q);
    }
    EXPECT_EQ(Px(60, 60), clWhite);
}

TEST_F(VandorCanvas, PictureOfButtonsAndArrows) {
    QImage Pic(260, 120, QImage::Format_RGB32);
    Pic.fill(ColorToQRgb(clSilver));
    TCanvas C(&Pic);
    void (*Arrows[])(TCanvas*, const TRect&, Boolean) = {PfeilUp, PfeilDown, PfeilLeft, PfeilRight};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 2; ++k) {
            // Each column is one direction, and the second row has ToEnd set. The last cell ends
            // at x = 10 + 180 + 44 = 234 and y = 10 + 55 + 44 = 109, inside the 260 x 120 picture.
            TRect R(10 + i * 60, 10 + k * 55, 10 + i * 60 + 44, 10 + k * 55 + 44);
            C.Brush()->SetColor(clBlack);
            DrawButtonFirst(&C, R);
            Arrows[i](&C, R, k == 1);
        }
    }
    C.Release();
    TestSupport::SavePng(Pic, "vandor_buttons_arrows.png");
    // Each glyph sits inside its face.
    EXPECT_EQ(QRgbToColor(Pic.pixel(32, 32)), clBlack);
    // In the first cell the frame runs along 10 and the raised edge along 11, so (12, 12) is the
    // first face pixel, clear of the arrow.
    EXPECT_EQ(QRgbToColor(Pic.pixel(12, 12)), clSilver);
}

}  // namespace
