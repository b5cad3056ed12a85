// Stroke font: the built-in table, character and string outlines (rotation,
// mirror, italic, justification), font files (loading, refusing damaged
// files, saving) and the stroke-text control with pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <fstream>
#include <string>

#include "Dialogs.h"
#include "Forms.h"
#include "Strokes.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

std::vector<Byte> Points(const TStrokeChar& C) {
    std::vector<Byte> v;
    for (Byte b : C) {
        if (b == StrokeCharEnd) break;
        v.push_back(b);
    }
    return v;
}

void WriteBytes(const std::string& Name, const std::string& Bytes) {
    std::ofstream f(Name, std::ios::binary);
    f.write(Bytes.data(), std::streamsize(Bytes.size()));
}

class StrokeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::ClearDialogs();
        Set = new TStrokeSet(nullptr);
    }
    void TearDown() override {
        delete Set;
        TestSeams::ClearDialogs();
    }
    TStrokeSet* Set = nullptr;
};

}  // namespace

TEST(StrokeFont, BuiltInTableHoldsTheTellingRowsAndCoversTheListedCodes) {
    const std::vector<std::pair<int, std::vector<Byte>>> rows = {
        {65, {0x12, 0x18, 0x3A, 0x4A, 0x68, 0xE2, 0x65, 0x95}},
        {48, {0x5A, 0x2A, 0x19, 0x13, 0x22, 0x52, 0x63, 0x69, 0xDA, 0x69, 0x94}},
        {49, {0x28, 0x4A, 0xC2, 0x22, 0xE2}},
        {46, {0x33, 0x43, 0x42, 0x32, 0xB3}},
        {103, {0x11, 0x20, 0x50, 0x61, 0x67, 0x58, 0x28, 0x17, 0x14, 0x23, 0xE3}},
    };
    for (const auto& [code, bytes] : rows) EXPECT_EQ(Points(StrokeSetInt[code]), bytes) << code;
    int defined = 0;
    for (int c = 0; c < 256; ++c) {
        const auto p = Points(StrokeSetInt[c]);
        const bool listed = (c >= 1 && c <= 31) || (c >= 33 && c <= 127);
        EXPECT_EQ(!p.empty(), listed) << c;
        defined += !p.empty();
        EXPECT_LE(p.size(), 16u) << c;
        for (Byte b : p) EXPECT_LE(b & 15, 11) << c;  // on the 12-row grid
        // every stroke ends with a pen-up point: nothing draws on into the end mark
        if (!p.empty()) {
            EXPECT_GT(p.back(), 128) << c;
        }
    }
    EXPECT_EQ(defined, 126);
}

TEST_F(StrokeFixture, CharacterOutlineMapsTheGridAndAdvances) {
    // cell 8 x 12: grid units become whole units
    Set->GetStrokeChar('A', 0, 8, 12, 0, 0, false, false);
    EXPECT_EQ(Set->CharOutline[0].X, 1.0);
    EXPECT_EQ(Set->CharOutline[0].Y, 2.0);
    EXPECT_EQ(Set->CharOutline[0].Pen, 1);
    EXPECT_EQ(Set->CharOutline[5].X, 6.0);
    EXPECT_EQ(Set->CharOutline[5].Pen, 0);  // $E2 ends the first stroke
    EXPECT_EQ(Set->CharOutline[7].Pen, 0);
    EXPECT_EQ(Set->CharOutline[8].Pen, -1);
    EXPECT_EQ(Set->CharAdvance.x, 8.0);
    EXPECT_EQ(Set->CharAdvance.y, 0.0);

    struct Case {
        double Rot;
        bool Mirror, Italic;
        double X, Y, AdvX, AdvY;  // the first point of 'A' (1, 2) and the advance
    };
    const Case cases[] = {
        {90, false, false, -2, 1, 0, 8},
        {0, true, false, -1, 2, -8, 0},
        {0, false, true, 1 + 2.0 / 3, 2, 8, 0},
        {0, true, true, -(1 + 2.0 / 3), 2, -8, 0},
        {180, false, false, -1, -2, -8, 0},
    };
    for (const auto& c : cases) {
        Set->GetStrokeChar('A', c.Rot, 8, 12, 0, 0, c.Mirror, c.Italic);
        EXPECT_NEAR(Set->CharOutline[0].X, c.X, 1e-9) << c.Rot << c.Mirror << c.Italic;
        EXPECT_NEAR(Set->CharOutline[0].Y, c.Y, 1e-9) << c.Rot << c.Mirror << c.Italic;
        EXPECT_NEAR(Set->CharAdvance.x, c.AdvX, 1e-9);
        EXPECT_NEAR(Set->CharAdvance.y, c.AdvY, 1e-9);
    }
    // blank and codes above 127 draw nothing but still advance
    for (int ch : {32, 0, 128, 200, 255}) {
        Set->GetStrokeChar(Byte(ch), 0, 10, 14, 0, 0, false, false);
        EXPECT_EQ(Set->CharOutline[0].Pen, -1) << ch;
        EXPECT_EQ(Set->CharAdvance.x, 10.0) << ch;
    }
}

TEST_F(StrokeFixture, StringOutlineIsJustifiedRotatedAndCut) {
    // the point (1, 2) of each 'A' of "AA"; cell 8 x 12
    struct Case {
        int Hor, Vert;
        double Rot;
        bool Mirror;
        double X1, Y1, X2, Y2;
    };
    const Case cases[] = {
        {0, 0, 0, false, 1, 2, 9, 2},
        {2, 0, 0, false, -15, 2, -7, 2},   // right: the text ends at the anchor
        {1, 1, 0, false, -7, -4, 1, -4},   // centre, middle
        {0, 2, 0, false, 1, -10, 9, -10},  // top
        {0, 0, 0, true, -1, 2, -9, 2},     // mirrored: runs leftwards
        {2, 0, 0, true, 15, 2, 7, 2},      // mirrored and right: to the right of the anchor
        {0, 0, 90, false, -2, 1, -2, 9},   // upwards from the anchor
    };
    for (const auto& c : cases) {
        Set->GetStrokeStr("AA", c.Rot, 8, 12, c.Hor, c.Vert, c.Mirror, false);
        const auto& o = *Set->StrOutline;
        EXPECT_NEAR(o[1][0].X, c.X1, 1e-9) << c.Hor << c.Vert << c.Rot << c.Mirror;
        EXPECT_NEAR(o[1][0].Y, c.Y1, 1e-9) << c.Hor << c.Vert << c.Rot << c.Mirror;
        EXPECT_NEAR(o[2][0].X, c.X2, 1e-9) << c.Hor << c.Vert << c.Rot << c.Mirror;
        EXPECT_NEAR(o[2][0].Y, c.Y2, 1e-9) << c.Hor << c.Vert << c.Rot << c.Mirror;
        EXPECT_EQ(o[1][8].Pen, -1);
    }
    // an empty string leaves the buffer as it was
    const TStrOutline before = *Set->StrOutline;
    Set->GetStrokeStr("", 0, 8, 12, 0, 0, false, false);
    EXPECT_EQ(std::memcmp(&before, Set->StrOutline, sizeof before), 0);
    // 70 characters: rows 1..63 only (row 63 starts 62 steps on)
    Set->GetStrokeStr(std::string(70, 'I'), 0, 8, 12, 0, 0, false, false);
    EXPECT_NEAR((*Set->StrOutline)[63][0].X, 62 * 8 + 2, 1e-9);
    // the justification still uses the full length passed
    Set->GetStrokeStr(std::string(70, 'I'), 0, 8, 12, 2, 0, false, false);
    EXPECT_NEAR((*Set->StrOutline)[1][0].X, -70 * 8 + 2, 1e-9);
}

TEST_F(StrokeFixture, FontFilesLoadSaveAndAreRefusedWhenDamaged) {
    const std::string dir = TestSupport::ScratchDir("strokes_files");
    // before any load the loaded set is refused and empty
    if (!ABCloaded()) {
        EXPECT_FALSE(Set->SetAbc(true));
        EXPECT_FALSE(Set->UseLoadedSet);
        EXPECT_EQ(StrokeSetVar()[65][0], StrokeCharEnd);
    }
    // missing file: a German warning with the Ignore button, false, nothing loaded
    EXPECT_FALSE(LoadStrokeSet(dir + "/nofont.abc"));
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Achtung! Datei \"nofont.abc\" nicht gefunden");
    EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtWarning));
    TestSeams::ClearDialogs();

    // 2048 bytes: 128 characters of 16 bytes into the first 16 bytes of each slot
    std::string short16;
    for (int c = 0; c < 128; ++c) short16 += std::string(15, char(0x11 + (c % 5))) + char(0xFF);
    WriteBytes(dir + "/s16.abc", short16);
    ASSERT_TRUE(LoadStrokeSet(dir + "/s16.abc"));
    EXPECT_TRUE(ABCloaded());
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_EQ(StrokeSetVar()[127][0], 0x11 + (127 % 5));
    EXPECT_EQ(StrokeSetVar()[127][16], StrokeCharEnd);  // the rest of the slot kept
    EXPECT_EQ(StrokeSetVar()[128][0], StrokeCharEnd);   // beyond the file: kept

    // damaged files: cut records, an empty file; the table stays as it was
    const TStrokeFont kept = StrokeSetVar();
    for (size_t size : {size_t(0), size_t(2047), size_t(3100), size_t(6143)}) {
        TestSeams::ClearDialogs();
        WriteBytes(dir + "/cut.abc", std::string(size, char(0x22)));
        EXPECT_FALSE(LoadStrokeSet(dir + "/cut.abc")) << size;
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u) << size;
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Achtung! Datei \"cut.abc\" beschädigt");
        EXPECT_TRUE(StrokeSetVar() == kept) << size;
    }
    TestSeams::ClearDialogs();

    // a whole font written from the built-in one loads back equal
    SaveStrokeSet(dir + "/int.abc", true);
    EXPECT_EQ(FileSizeOf(dir + "/int.abc"), 6144);
    ASSERT_TRUE(LoadStrokeSet(dir + "/int.abc"));
    EXPECT_TRUE(StrokeSetVar() == StrokeSetInt);
    ASSERT_TRUE(Set->SetAbc(true));

    // longer than 256 records: the first 256 and the warning "zu lang"
    std::string big = ReadFileBytes(dir + "/int.abc");
    std::string full(24, char(0x34));  // a character without end mark: 24 points
    big.replace(65 * 24, 24, full);
    big += std::string(24 * 3 + 5, char(0x55));
    WriteBytes(dir + "/big.abc", big);
    EXPECT_TRUE(LoadStrokeSet(dir + "/big.abc"));
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Achtung! Datei \"big.abc\" zu lang");
    Set->GetStrokeChar('A', 0, 8, 12, 0, 0, false, false);
    for (const auto& p : Set->CharOutline) EXPECT_EQ(p.Pen, 1);

    // the loaded set is saved as it is now
    SaveStrokeSet(dir + "/var.abc", false);
    EXPECT_EQ(ReadFileBytes(dir + "/var.abc"), big.substr(0, 6144));
    // a file that cannot be created is an input/output error
    EXPECT_THROW(SaveStrokeSet(dir + "/no/such/dir/x.abc", true), EInOutError);
}

namespace {

class StrokeControl : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        Form = new TForm(nullptr);
        Form->SetClientWidth(640);
        Form->SetClientHeight(480);
        S = new TStroke(Form);
        S->SetParent(Form);
    }
    void TearDown() override {
        delete Form;
        VandorFinalization();
        VandorInitialization();
    }
    QImage Shown() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        return S->SurfaceImage()->copy();
    }
    static int Count(const QImage& Img, TColor C) {
        int n = 0;
        for (int y = 0; y < Img.height(); ++y)
            for (int x = 0; x < Img.width(); ++x)
                if ((QRgbToColor(Img.pixel(x, y)) & 0xFFFFFF) == C) ++n;
        return n;
    }
    TForm* Form = nullptr;
    TStroke* S = nullptr;
};

}  // namespace

TEST_F(StrokeControl, DefaultsAndSetterLimits) {
    EXPECT_EQ(S->sString(), "ABC");
    EXPECT_EQ(S->SizeX(), 10);
    EXPECT_EQ(S->SizeY(), 14);
    EXPECT_EQ(S->Bold(), 1);
    EXPECT_EQ(S->PositionX(), 8);
    EXPECT_EQ(S->PositionY(), 22);
    EXPECT_EQ(S->Color(), clBlack);
    EXPECT_EQ(S->StrokeSet()->Owner(), S);
    S->SetSizeX(0);
    EXPECT_EQ(S->SizeX(), 1);
    S->SetSizeY(5000);
    EXPECT_EQ(S->SizeY(), 2000);
    S->SetBold(0);
    EXPECT_EQ(S->Bold(), 1);
    S->SetBold(51);
    EXPECT_EQ(S->Bold(), 50);
    S->SetRotate(-450);
    EXPECT_EQ(S->Rotate(), -90);
    S->SetRotate(725);
    EXPECT_EQ(S->Rotate(), 5);
    S->SetsString(std::string(70, 'x'));
    EXPECT_EQ(S->sString(), std::string(63, 'x'));
    S->SetsString("Maß ÄÖÜ");  // code-page characters count as one each
    EXPECT_EQ(S->sString(), "Maß ÄÖÜ");
    if (!ABCloaded()) {
        S->SetFileABC(true);
        EXPECT_FALSE(S->FileABC());
    }
}

TEST_F(StrokeControl, PaintDrawsTheTextFromTheAnchor) {
    S->SetWidth(300);
    S->SetHeight(100);
    S->SetColor(clRed);
    S->SetSizeX(24);
    S->SetSizeY(36);
    S->SetBold(2);
    S->SetPositionX(20);
    S->SetPositionY(70);
    S->SetsString("H");
    QImage img = Shown();
    TestSupport::SavePng(img, "strokes_control_H.png");
    // 'H' stems at grid x 1 and 6 (of 8): pixels 23 and 38, rows 70-2*3=64 .. 70-10*3=40
    auto red = [&](int x, int y) { return (QRgbToColor(img.pixel(x, y)) & 0xFFFFFF) == clRed; };
    EXPECT_TRUE(red(23, 50));
    EXPECT_TRUE(red(38, 50));
    EXPECT_TRUE(red(30, 52));   // the bar at grid row 6: 70 - 18
    EXPECT_FALSE(red(30, 60));
    EXPECT_FALSE(red(23, 30));  // above the cap height
    const int plain = Count(img, clRed);
    // right-justified at the anchor: everything lies left of it
    S->SetJustifyHor(stRight);
    S->SetPositionX(100);
    img = Shown();
    int left = 0, right = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((QRgbToColor(img.pixel(x, y)) & 0xFFFFFF) == clRed) (x <= 100 ? left : right)++;
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(left, plain);
}

TEST_F(StrokeControl, PictureOfTheWholeBuiltInFont) {
    S->SetWidth(620);
    S->SetHeight(460);
    S->SetSizeX(36);
    S->SetSizeY(48);
    S->SetBold(2);
    Form->Show();
    QImage sheet(620, 460, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    // rows of 16 codes: 0..127 in 8 rows, taken from the control's own paint
    for (int row = 0; row < 8; ++row) {
        std::string s;
        for (int c = row * 16; c < row * 16 + 16; ++c) s += char(c == 0 ? 32 : c);
        S->SetsString(AnsiToUtf8(s));
        S->SetPositionX(10);
        S->SetPositionY(50);
        QImage img = Shown();
        p.drawImage(QPoint(0, row * 56), img, QRect(0, 0, 620, 56));
    }
    p.end();
    TestSupport::SavePng(sheet, "strokes_font_all.png");
    // rotated, mirrored and italic variants
    S->SetsString("Rot 30 AgW");
    S->SetRotate(30);
    S->SetItalic(true);
    S->SetPositionX(60);
    S->SetPositionY(400);
    TestSupport::SavePng(Shown(), "strokes_font_rot_italic.png");
    S->SetRotate(0);
    S->SetItalic(false);
    S->SetMirror(true);
    S->SetPositionX(560);
    S->SetPositionY(200);
    const QImage mirrored = Shown();
    TestSupport::SavePng(mirrored, "strokes_font_mirror.png");
    EXPECT_GT(Count(mirrored, clBlack), 200);
}
