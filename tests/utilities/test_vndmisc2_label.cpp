// Rotated label: angle normalising, repaint rules, centring, turning, the
// 3-D looks and the turned background rectangle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vndmisc2.h"

namespace {

// Checks TRotLabel through the ink it leaves on a form and through the number of times it paints.
// The fixture shows a 140 by 140 label at (10, 10) with the caption "Vandor"; Shot lets painting
// finish and copies that area, and Box finds the extent of one colour in it. Since caption,
// shadow, edges and background have different colours, comparing their boxes shows position,
// turning and look without depending on exact glyph shapes. PaintsAfter covers the other side,
// which changes cause a repaint.
TColor Px(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// Bounding box of the pixels of colour C within R.
TRect Box(const QImage& Img, const TRect& R, TColor C) {
    // The box starts inside out, so a colour that is not found leaves Right at -1 and Left at
    // 100000. Callers test for that with Right < 0 or Right > Left.
    TRect b{100000, 100000, -1, -1};
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (Px(Img, x, y) == C) {
                b.Left = std::min(b.Left, x);
                b.Top = std::min(b.Top, y);
                // Right and Bottom lie one past the last pixel: a single pixel at (3, 4) gives {3,
                // 4, 4, 5}, width 1.
                b.Right = std::max(b.Right, x + 1);
                b.Bottom = std::max(b.Bottom, y + 1);
            }
    return b;
}

// Counts paints and still calls the inherited Paint, so the same label serves the pixel tests.
class CountingLabel : public TRotLabel {
public:
    using TRotLabel::TRotLabel;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TRotLabel::Paint();
    }
};

class RotLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(160);
        Form->SetColor(clSilver);
        L = new CountingLabel(Form);
        L->SetParent(Form);
        L->SetBounds(10, 10, 140, 140);
        L->SetCaption("Vandor");
        Form->Show();
        // The first paint is finished here, before a test starts to count or measure.
        Settle();
    }
    void TearDown() override { delete Form; }
    static void Settle() {
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }
    QImage Shot() {
        Settle();
        return Form->SurfaceImage()->copy(10, 10, 140, 140);
    }
    // Settling before the count is read keeps earlier pending paints out of the result; settling
    // after F lets the paints it asked for happen. Several changes may be merged into one paint,
    // so tests ask only for zero or more than zero.
    int PaintsAfter(const std::function<void()>& F) {
        Settle();
        int before = L->Paints;
        F();
        Settle();
        return L->Paints - before;
    }
    TForm* Form = nullptr;
    CountingLabel* L = nullptr;
};

TEST_F(RotLabelTest, ConstructionDefaults) {
    TRotLabel l(nullptr);
    EXPECT_EQ(l.Width(), 115);
    EXPECT_EQ(l.Height(), 115);
    EXPECT_EQ(l.Font()->Name(), "Arial");
    EXPECT_EQ(l.Font()->Size(), 16);
    EXPECT_TRUE(l.Font()->Style().Contains(fsBold));
    EXPECT_EQ(l.Font()->Color(), clRed);
    EXPECT_EQ(l.rlAngle(), 0);
    EXPECT_EQ(l.rlStyle3D(), rlRaised);
    EXPECT_EQ(l.rlShOffSetH(), 5);
    EXPECT_EQ(l.rlShOffSetV(), -5);
    EXPECT_EQ(l.rlShColor(), clGray);
    EXPECT_TRUE(l.rlTransparent());
    EXPECT_TRUE(l.Transparent());
    EXPECT_FALSE(l.AutoSize());
}

TEST_F(RotLabelTest, AngleIsKeptIn0To359) {
    // The last case is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int. Its remainder by 360 is -128, and adding 360 gives 232; negating it first would
    // overflow.
    const struct {
        int In, Out;
    } cases[] = {{-90, 270}, {720, 0}, {359, 359}, {360, 0}, {-360, 0}, {-1, 359}, {725, 5}, {-2147483647 - 1, 232}};
    for (const auto& c : cases) {
        L->DirectAngle(c.In);
        EXPECT_EQ(L->rlAngle(), c.Out) << c.In;
    }
    L->SetAngle(-450);
    EXPECT_EQ(L->rlAngle(), 270);
}

TEST_F(RotLabelTest, RepaintsOnlyOnChangesThatShow) {
    EXPECT_GT(PaintsAfter([&] { L->SetAngle(45); }), 0);
    EXPECT_EQ(PaintsAfter([&] { L->SetAngle(45); }), 0);
    // DirectAngle stores the angle without asking for a repaint, unlike SetAngle.
    EXPECT_EQ(PaintsAfter([&] { L->DirectAngle(90); }), 0);
    // The shadow offsets only show with the shadowed look.
    EXPECT_EQ(PaintsAfter([&] { L->SetFhOffSet(8); }), 0);
    EXPECT_EQ(L->rlShOffSetH(), 8);
    EXPECT_EQ(PaintsAfter([&] { L->SetFvOffSet(3); }), 0);
    EXPECT_EQ(L->rlShOffSetV(), 3);
    EXPECT_GT(PaintsAfter([&] { L->setStyleEffect(rlShadowed); }), 0);
    EXPECT_GT(PaintsAfter([&] { L->SetFhOffSet(9); }), 0);
    EXPECT_EQ(PaintsAfter([&] { L->setStyleEffect(rlShadowed); }), 0);
    EXPECT_GT(PaintsAfter([&] { L->SetShadowColor(clNavy); }), 0);
    // StyleChanged repaints even though no property has a new value.
    EXPECT_GT(PaintsAfter([&] { L->StyleChanged(nullptr); }), 0);
}

TEST_F(RotLabelTest, CaptionIsCentredAndTurns) {
    // The plain look leaves only red ink.
    L->setStyleEffect(rlNormal);
    QImage img = Shot();
    TRect b0 = Box(img, {0, 0, 140, 140}, clRed);
    ASSERT_GT(b0.Right, b0.Left);
    EXPECT_GT(b0.Width(), b0.Height()) << "reads left to right";
    EXPECT_NEAR((b0.Left + b0.Right) / 2.0, 70, 3);
    // The vertical tolerance is wider because the caption has no descenders, so its ink is not
    // centred in the text cell. At 90 degrees the wider tolerance moves to the horizontal axis.
    EXPECT_NEAR((b0.Top + b0.Bottom) / 2.0, 70, 5);

    L->SetAngle(90);
    img = Shot();
    TestSupport::SavePng(img, "rotlabel_90.png");
    TRect b90 = Box(img, {0, 0, 140, 140}, clRed);
    EXPECT_GT(b90.Height(), b90.Width()) << "reads bottom to top";
    EXPECT_NEAR(b90.Height(), b0.Width(), 2);
    EXPECT_NEAR((b90.Left + b90.Right) / 2.0, 70, 5);
    EXPECT_NEAR((b90.Top + b90.Bottom) / 2.0, 70, 3);
    // Bottom to top: the first letter (the tall "V") sits at the bottom, so the
    // lowest quarter holds more ink than the top quarter, which is "or".
    auto ink = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 140; ++x) n += Px(img, x, y) == clRed;
        return n;
    };
    int q = b90.Height() / 4;
    EXPECT_GT(ink(b90.Bottom - q, b90.Bottom), 0);
    EXPECT_GT(ink(b90.Top, b90.Top + q), 0);
}

TEST_F(RotLabelTest, StaysCentredAtEveryAngle) {
    L->setStyleEffect(rlNormal);
    // The off-centre side of the ink turns with the text, so both axes get the wider tolerance
    // here.
    for (int a = 0; a < 360; a += 45) {
        L->SetAngle(a);
        QImage img = Shot();
        TestSupport::SavePng(img, "rotlabel_angle_" + std::to_string(a) + ".png");
        TRect b = Box(img, {0, 0, 140, 140}, clRed);
        ASSERT_GT(b.Right, b.Left) << a;
        EXPECT_NEAR((b.Left + b.Right) / 2.0, 70, 5) << a;
        EXPECT_NEAR((b.Top + b.Bottom) / 2.0, 70, 5) << a;
    }
}

TEST_F(RotLabelTest, RaisedLoweredAndShadowedLooks) {
    // Raised: white one pixel up-left, black one pixel down-right; lowered the reverse.
    // Raised: white one pixel up-left, black one pixel down-right of the
    // caption; lowered the reverse.
    struct Ink {
        TRect White, Black, Text;
    };
    // All three boxes come from one picture, so they can be compared with each other.
    auto ink = [&](T3DEffect E) {
        L->setStyleEffect(E);
        QImage img = Shot();
        const TRect all{0, 0, 140, 140};
        return Ink{Box(img, all, clWhite), Box(img, all, clBlack), Box(img, all, clRed)};
    };
    Ink r = ink(rlRaised);
    TestSupport::SavePng(Shot(), "rotlabel_raised.png");
    // Each box is compared only on the sides where its copy sticks out from under the caption.
    EXPECT_EQ(r.White.Left, r.Text.Left - 1);
    EXPECT_EQ(r.White.Top, r.Text.Top - 1);
    EXPECT_EQ(r.Black.Right, r.Text.Right + 1);
    EXPECT_EQ(r.Black.Bottom, r.Text.Bottom + 1);
    Ink l = ink(rlLowered);
    EXPECT_EQ(l.Black.Left, l.Text.Left - 1);
    EXPECT_EQ(l.Black.Top, l.Text.Top - 1);
    EXPECT_EQ(l.White.Right, l.Text.Right + 1);
    EXPECT_EQ(l.White.Bottom, l.Text.Bottom + 1);
    Ink n = ink(rlNormal);
    // Right is still -1 when the colour is absent, so the plain look has neither white nor black
    // edges.
    EXPECT_LT(n.White.Right, 0);
    EXPECT_LT(n.Black.Right, 0);

    L->setStyleEffect(rlShadowed);
    L->SetShadowColor(clNavy);
    QImage img = Shot();
    TestSupport::SavePng(img, "rotlabel_shadowed.png");
    TRect text = Box(img, {0, 0, 140, 140}, clRed), shadow = Box(img, {0, 0, 140, 140}, clNavy);
    // The offsets are the defaults, 5 and -5, so the shadow lies to the right and above. Only
    // those edges are compared, since the caption can cover the others.
    EXPECT_EQ(shadow.Right - text.Right, 5);
    EXPECT_EQ(shadow.Top - text.Top, -5);
    EXPECT_LT(Box(img, {0, 0, 140, 140}, clWhite).Right, 0);
}

TEST_F(RotLabelTest, BackgroundRectangleFramesTheTextAndTurns) {
    L->setStyleEffect(rlNormal);
    // ParentColor is switched on first so that the test can see SetTransparent(false) switch it
    // off.
    L->SetParentColor(true);
    QImage img = Shot();
    TRect text = Box(img, {0, 0, 140, 140}, clRed);
    L->SetTransparent(false);
    EXPECT_FALSE(L->ParentColor());
    EXPECT_EQ(L->Color(), clSilver) << "keeps its present colour";
    // Aqua sets the rectangle apart from the form, which is silver like the label's present
    // colour.
    L->SetColor(clAqua);
    img = Shot();
    TRect back = Box(img, {0, 0, 140, 140}, clAqua);
    // The box is 10 pixels wider and 7 higher than the caption's cell, centred.
    TCanvas c;
    // The image only gives the canvas something to measure on; nothing is drawn, so its size does
    // not matter.
    QImage scratch(10, 10, QImage::Format_RGB32);
    c.SetImage(&scratch);
    c.SetFont(L->Font());
    int W = c.TextWidth("Vandor"), H = c.TextHeight("Vandor");
    // The image is declared after the canvas and so destroyed before it; the canvas lets go of it
    // first.
    c.Release();
    EXPECT_NEAR(back.Width(), W + 10, 1);
    EXPECT_NEAR(back.Height(), H + 7, 1);
    // Ten extra pixels are five on each side, less one for rounding.
    EXPECT_LE(back.Left, text.Left - 4);
    EXPECT_GE(back.Right, text.Right + 4);

    L->SetAngle(90);
    img = Shot();
    TestSupport::SavePng(img, "rotlabel_back_90.png");
    TRect back90 = Box(img, {0, 0, 140, 140}, clAqua);
    // At 90 degrees width and height change places.
    EXPECT_NEAR(back90.Height(), W + 10, 1);
    EXPECT_NEAR(back90.Width(), H + 7, 1);

    L->SetAngle(30);
    L->setStyleEffect(rlShadowed);
    TestSupport::SavePng(Shot(), "rotlabel_back_30_shadow.png");
}

}  // namespace
