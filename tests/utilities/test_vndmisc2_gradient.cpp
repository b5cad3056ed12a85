// Gradient background: band colours and positions in the four directions,
// the palette, one-colour and plain areas, and system colours.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vndmisc2.h"

namespace {

// Checks TBackGround by painting it on a real form and reading the pixels back. The fixture puts a
// 100 by 100 control at (10, 10) on a silver form, each test sets colours, band count or
// direction, and Shot paints and cuts out the control's area. Px drops the alpha byte so that
// pixels compare directly with TColor values. Other tests read the band count, the palette and the
// live palette counter, part of which is settled only by painting.
TColor Px(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }
// Red is the lowest byte of a TColor, so 0x0000C8 is red 200 with no green or blue.
int Red(TColor C) { return C & 0xFF; }

class BackGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(220);
        Form->SetClientHeight(120);
        Form->SetColor(clSilver);
        B = new TBackGround(Form);
        B->SetParent(Form);
        B->SetBounds(10, 10, 100, 100);
        Form->Show();
    }
    // The form owns the control, so deleting the form frees B as well.
    void TearDown() override { delete Form; }
    // The order matters: pending events run first, then outstanding paints are flushed, and only
    // then is the surface copied. The copy has its own pixels, so later paints leave it unchanged.
    QImage Shot() {
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        return Form->SurfaceImage()->copy(10, 10, B->Width(), B->Height());
    }
    TForm* Form = nullptr;
    TBackGround* B = nullptr;
};

TEST_F(BackGroundTest, Defaults) {
    TBackGround b(nullptr);
    EXPECT_EQ(b.Width(), 50);
    EXPECT_EQ(b.Height(), 50);
    EXPECT_EQ(b.FillDirection(), fdTopToBottom);
    EXPECT_EQ(b.BeginColor(), clBlue);
    EXPECT_EQ(b.EndColor(), clBlack);
    EXPECT_TRUE(b.Realize());
    EXPECT_FALSE(b.AutoSize());
    EXPECT_EQ(b.NumberOfColors(), 64);
    EXPECT_EQ(b.BandCount(), 64);
    EXPECT_EQ(b.Align(), alNone);
}

// Red from 0 to 200 in 4 bands over 100 pixels: bands of 25 pixels with red
// 0, 50, 100, 150 (the band that would reach 200 lies outside).
TEST_F(BackGroundTest, BandsInEachDirection) {
    B->SetBeginColor(TColor(0x000000));
    B->SetEndColor(TColor(0x0000C8));
    B->SetNumberOfColors(4);
    const struct {
        TFillDirection D;
        bool Vertical, Reversed;
    } cases[] = {{fdTopToBottom, true, false},
                 {fdBottomToTop, true, true},
                 {fdLeftToRight, false, false},
                 {fdRightToLeft, false, true}};
    // Both values of Realize must give the same pixels.
    for (bool realize : {true, false}) {
        B->SetRealize(realize);
        for (const auto& c : cases) {
            B->SetFillDirection(c.D);
            QImage img = Shot();
            if (realize && c.D == fdLeftToRight) TestSupport::SavePng(img, "background_ltr.png");
            for (int i = 0; i < 100; ++i) {
                // Here i counts from the edge where the begin colour lies. With i = 30 the band is
                // 30 / 25 = 1, so red is 50, found at pixel 30 or, reversed, at pixel 69.
                int pos = c.Reversed ? 99 - i : i;
                TColor px = c.Vertical ? Px(img, 50, pos) : Px(img, pos, 50);
                ASSERT_EQ(Red(px), (i / 25) * 50) << "direction " << c.D << " pixel " << i << " realize " << realize;
                ASSERT_EQ(px & 0xFFFF00, 0u);
            }
        }
    }
}

TEST_F(BackGroundTest, OneColourAndPlainAreas) {
    B->SetBeginColor(clRed);
    B->SetEndColor(clLime);
    // A single colour means the begin colour everywhere; the end colour must not show even in the
    // far corner.
    B->SetNumberOfColors(1);
    QImage img = Shot();
    EXPECT_EQ(Px(img, 0, 0), clRed);
    EXPECT_EQ(Px(img, 99, 99), clRed);
    B->SetNumberOfColors(64);
    B->SetEndColor(clRed);
    img = Shot();
    // 100 rows do not divide evenly by 64 bands, so rows 0, 7, ... 98 are sampled for silver gaps
    // between bands.
    for (int y = 0; y < 100; y += 7) EXPECT_EQ(Px(img, 50, y), clRed) << y;
    // Out-of-range colour counts are held to 1..256.
    B->SetNumberOfColors(0);
    EXPECT_EQ(B->NumberOfColors(), 1);
    B->SetNumberOfColors(1000);
    EXPECT_EQ(B->NumberOfColors(), 256);
}

TEST_F(BackGroundTest, RealizeWith256ColoursDraws255Bands) {
    B->SetNumberOfColors(256);
    EXPECT_EQ(B->BandCount(), 255);
    B->SetRealize(false);
    EXPECT_EQ(B->BandCount(), 255) << "not recomputed when Realize changes";
    // Going through 100 makes the second 256 a real change, so the count is worked out again, now
    // with Realize off.
    B->SetNumberOfColors(100);
    B->SetNumberOfColors(256);
    EXPECT_EQ(B->BandCount(), 256);
}

TEST_F(BackGroundTest, PaletteEntriesAndOnePaletteAlive) {
    B->SetBeginColor(TColor(0x000000));
    B->SetEndColor(TColor(0x000064));  // red 0..100
    B->SetNumberOfColors(5);
    Shot();
    ASSERT_EQ(B->PaletteEntries().size(), 6u);
    // Entry 0 the begin colour, entry k the (k-1)-th of n-1 steps to the end colour.
    const int reds[] = {0, 0, 25, 50, 75, 100};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Red(B->PaletteEntries()[k]), reds[k]) << k;
    int handle = B->PaletteHandle();
    EXPECT_GT(handle, 0);
    // The counter is shared by all controls, so later checks compare with this value, not with a
    // fixed number.
    const int alive = TBackGround::LivePalettes();  // this control's palette among them
    EXPECT_GE(alive, 1);
    B->Invalidate();
    Shot();
    B->Invalidate();
    Shot();
    EXPECT_NE(B->PaletteHandle(), handle);
    EXPECT_EQ(TBackGround::LivePalettes(), alive) << "the previous palette is deleted";
    delete B;
    // TearDown deletes only the form, and clearing the pointer keeps the deleted control from
    // being used.
    B = nullptr;
    EXPECT_EQ(TBackGround::LivePalettes(), alive - 1);
}

TEST_F(BackGroundTest, SystemColoursAreConvertedFirst) {
    B->SetBeginColor(clBtnFace);
    B->SetEndColor(clBtnFace);
    QImage img = Shot();
    // Pixels hold plain RGB, so the system colour constant has to be converted before comparing.
    EXPECT_EQ(Px(img, 50, 50), ColorToRGB(clBtnFace));
}

TEST_F(BackGroundTest, ZeroSizedAreaDrawsNothing) {
    B->SetBounds(10, 10, 0, 40);
    QCoreApplication::processEvents();
    TestSeams::FlushPaints();
    EXPECT_TRUE(B->Bitmap()->Empty());
    // Given an area again, the same control is painted once more; this picture is only saved for
    // viewing.
    B->SetBounds(10, 10, 100, 100);
    B->SetBeginColor(clNavy);
    B->SetEndColor(clYellow);
    B->SetNumberOfColors(32);
    B->SetFillDirection(fdBottomToTop);
    TestSupport::SavePng(Shot(), "background_btt.png");
}

}  // namespace
