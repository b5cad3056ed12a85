// TBevel3D and TLedButton: captions up and down, word wrap and font fitting,
// the caption blink through the window procedure, the LED colours lit, dark
// and disabled (system colours included), the 10-character captions, the LED
// blink, and pictures of both in their states.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

class BevelButtons : public FormTest {
protected:
    BevelButtons() : FormTest(520, 260) {}
    template <class T> T* Make(int X, int Y, int W, int H) {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetBounds(X, Y, W, H);
        return c;
    }

    // Ticks 28 times (four blink periods). After each tick on which the
    // blinker with BlinkId ran, Lit() must equal Expected(BlinkHigh); between
    // those ticks it must not change. Returns Lit() after every tick.
    std::vector<bool> BlinkRun(int BlinkId, const std::function<bool()>& Lit,
                               const std::function<bool(bool)>& Expected) {
        TEventRec e;
        EXPECT_TRUE(GetTimerEntry(BlinkId, e));
        std::vector<bool> seen;
        bool last = Lit();
        for (int i = 0; i < 28; ++i) {
            VandorTick();
            ++Ticks;
            bool now = Lit();
            if (Ticks % 7 == e.Reload)
                EXPECT_EQ(now, Expected(BlinkHigh)) << "tick " << Ticks;
            else
                EXPECT_EQ(now, last) << "tick " << Ticks << ": only the blinker's own tick draws";
            seen.push_back(now);
            last = now;
        }
        return seen;
    }
    static int Changes(const std::vector<bool>& V) {
        int n = 0;
        for (size_t i = 1; i < V.size(); ++i) n += V[i] != V[i - 1];
        return n;
    }

    int Ticks = 0;  // ticks since the unit started
};

TBevel3D* Caption(TBevel3D* B) {
    B->SetCaptEnable(true);
    B->SetCaption("AB");
    B->SetColCaption(clRed);
    B->SetColCaption1(clYellow);
    return B;
}

TEST_F(BevelButtons, Bevel3DShowsCaption1OnlyWhilePressedAndWhenSet) {
    auto* b = Caption(Make<TBevel3D>(0, 0, 120, 60));
    b->SetCaption1("CD");
    b->SetButtonStyle(tsPushPull);
    QImage up = TestSeams::Surface(b);
    const TRect cr = b->CaptRect();
    EXPECT_EQ(At(up, cr.Left, cr.Top), clBlue) << "caption background";
    EXPECT_GT(CountColour(up, cr, clRed), 20);
    EXPECT_EQ(CountColour(up, cr, clYellow), 0);

    Press(b);
    Release(b);
    QImage down = Shown(b);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(CountColour(down, cr, clRed), 0);
    EXPECT_GT(CountColour(down, cr, clYellow), 20);

    // Without Caption1 the pressed button keeps showing Caption.
    b->SetCaption1("");
    QImage kept = TestSeams::Surface(b);
    EXPECT_GT(CountColour(kept, b->CaptRect(), clRed), 20);

    // A push button shows its up caption again once released.
    auto* p = Caption(Make<TBevel3D>(130, 0, 120, 60));
    p->SetCaption1("CD");
    p->SetButtonStyle(tsPush);
    TestSeams::Surface(p);
    Press(p);
    EXPECT_GT(CountColour(Shown(p), p->CaptRect(), clYellow), 20);
    Release(p);
    EXPECT_FALSE(p->Down());
    EXPECT_EQ(CountColour(Shown(p), p->CaptRect(), clYellow), 0);
    EXPECT_GT(CountColour(Shown(p), p->CaptRect(), clRed), 20);
}

TEST_F(BevelButtons, Bevel3DLayoutWordWrapAndFontFitting) {
    auto* b = Caption(Make<TBevel3D>(0, 0, 200, 100));
    EXPECT_EQ(b->Font()->Color(), clWhite);
    b->SetColCaptBack(clSilver);
    TestSeams::Surface(b);
    // Frame-less face of a raised bevel and a border ring: 4 pixels in; a
    // silver caption background keeps the whole face.
    EXPECT_EQ(b->CaptRect(), TRect(4, 4, 196, 96));
    b->SetColCaptBack(clNavy);  // redraws the caption area only: the layout waits for a paint
    b->Invalidate();
    TestSeams::Surface(b);
    EXPECT_EQ(b->CaptRect(), TRect(8, 8, 192, 92)) << "deflated by Round(92 * 0.04)";
    b->SetCaptBevel(bvLowered);
    QImage bev = TestSeams::Surface(b);
    EXPECT_EQ(b->CaptRect(), TRect(10, 10, 190, 90));
    EXPECT_EQ(At(bev, 8, 8), clGray);
    EXPECT_EQ(At(bev, 191, 91), clWhite);

    b = Caption(Make<TBevel3D>(0, 110, 90, 100));
    ASSERT_TRUE(b->FontAutom());
    b->SetWordWrap(true);
    EXPECT_FALSE(b->FontAutom()) << "word wrap switches font fitting off";
    b->SetCaption("one two three four five six seven");
    QImage wrapped = TestSeams::Surface(b);
    EXPECT_TRUE(b->WordWrap());
    // Red text in more than one band of rows.
    int bandsWithText = 0, rowsSinceText = 99;
    for (int y = b->CaptRect().Top; y < b->CaptRect().Bottom; ++y) {
        bool red = CountColour(wrapped, TRect(b->CaptRect().Left, y, b->CaptRect().Right, y + 1), clRed) > 0;
        if (red && rowsSinceText > 2) ++bandsWithText;
        rowsSinceText = red ? 0 : rowsSinceText + 1;
    }
    EXPECT_GE(bandsWithText, 2);
    SaveBoth(wrapped, "tasten_bevel3d_wordwrap");

    b->SetFontAutom(true);
    TestSeams::Surface(b);
    EXPECT_FALSE(b->WordWrap()) << "the next paint clears WordWrap";
}

TEST_F(BevelButtons, Bevel3DCaptionBlinksSevenTicksOnSevenOff) {
    auto* b = Caption(Make<TBevel3D>(0, 0, 120, 60));
    TestSeams::Surface(b);
    b->SetCaptBlink(true);
    auto lit = [&] { return CountColour(Shown(b), b->CaptRect(), clRed) > 0; };
    std::vector<bool> seen = BlinkRun(b->BlinkId(), lit, [](bool high) { return high; });
    EXPECT_GE(Changes(seen), 3);
    // Off again: the caption comes back and stays.
    b->SetCaptBlink(false);
    EXPECT_TRUE(lit());
    for (int i = 0; i < 14; ++i) VandorTick();
    EXPECT_TRUE(lit());
}

TEST_F(BevelButtons, LedButtonCaptionsAreCutToTenCharacters) {
    auto* l = Make<TLedButton>(0, 0, 60, 60);
    l->SetCaption("ABCDEFGHIJKL");
    EXPECT_EQ(l->Caption(), "ABCDEFGHIJ");
    l->SetCaption1("\xC3\x84\xC3\x96\xC3\x9C" "abcdefgXYZ");  // three umlauts + 10
    EXPECT_EQ(l->Caption1(), "\xC3\x84\xC3\x96\xC3\x9C" "abcdefg");
}

TEST_F(BevelButtons, LedButtonColoursLitDarkAndDisabled) {
    struct Case {
        TColor Led;
        bool On, Enabled;
        TColor Expected;
    };
    const Case cases[] = {
        {clLime, true, true, 0x00FF00},   {clLime, false, true, 0x006000},
        {clRed, false, true, 0x000060},   {0x00C8A0F0, false, true, 0x00402060},
        {clLime, true, false, 0x969696},  {clLime, false, false, 0x969696},
        // System colours darken by their RGB value: clBtnFace is 0xC0C0C0.
        {clBtnFace, true, true, 0xC0C0C0}, {clBtnFace, false, true, 0x404040},
    };
    auto* l = Make<TLedButton>(0, 0, 40, 60);
    l->SetCaptType(ctNone);
    TestSeams::Surface(l);
    for (const Case& c : cases) {
        l->SetEnabled(c.Enabled);
        l->SetColLed(c.Led);
        l->SetLedOn(c.On);
        EXPECT_EQ(l->LedOn(), c.On);
        const TPoint p = l->LedCenter();
        EXPECT_EQ(At(Shown(l), p.X, p.Y), c.Expected) << std::hex << c.Led << " on " << c.On << " enabled " << c.Enabled;
        // A full repaint gives the same.
        EXPECT_EQ(At(TestSeams::Surface(l), p.X, p.Y), c.Expected);
    }
    // Disabling redraws at once; enabling brings the colour back.
    l->SetEnabled(true);
    l->SetColLed(clYellow);
    l->SetLedOn(true);
    l->SetEnabled(false);
    EXPECT_EQ(At(Shown(l), l->LedCenter().X, l->LedCenter().Y), 0x969696);
    l->SetEnabled(true);
    EXPECT_EQ(At(Shown(l), l->LedCenter().X, l->LedCenter().Y), clYellow);
    // The colour setter leaves LedOn alone.
    l->SetColLed(clAqua);
    EXPECT_TRUE(l->LedOn());
    EXPECT_EQ(At(Shown(l), l->LedCenter().X, l->LedCenter().Y), clAqua);
}

TEST_F(BevelButtons, LedButtonPressKeepsTheLedAndTheLedBlinks) {
    auto* l = Make<TLedButton>(0, 0, 40, 60);
    l->SetCaption("Run");
    TestSeams::Surface(l);
    const TPoint p = l->LedCenter();
    EXPECT_LT(p.Y, l->CaptRect().Top) << "the strip lies under the LED";
    Press(l);
    Release(l);
    EXPECT_TRUE(l->Down());
    EXPECT_EQ(At(Shown(l), p.X, p.Y), 0x006000) << "pressing changes the bevel, not the LED";

    auto lit = [&] { return At(Shown(l), p.X, p.Y) == clLime; };
    l->SetLedBlink(true);
    EXPECT_TRUE(lit()) << "switching the blink on lights an LED that is off";
    std::vector<bool> off = BlinkRun(l->BlinkId(), lit, [](bool high) { return high; });
    EXPECT_GE(Changes(off), 3);
    l->SetLedOn(true);
    BlinkRun(l->BlinkId(), lit, [](bool high) { return !high; });
    l->SetLedBlink(false);
    EXPECT_TRUE(lit()) << "blink off: the LedOn state";
}

TEST_F(BevelButtons, PicturesOfBothButtonsInTheirStates) {
    Form->Show();
    // Row 1: TBevel3D up, down with Caption1, lowered caption bevel, left and right text.
    auto* b1 = Caption(Make<TBevel3D>(5, 5, 120, 60));
    b1->SetCaption1("Down");
    b1->SetButtonStyle(tsPushPull);
    auto* b2 = Caption(Make<TBevel3D>(130, 5, 120, 60));
    b2->SetCaption1("Down");
    b2->SetButtonStyle(tsPushPull);
    b2->SetDown(true);
    auto* b3 = Caption(Make<TBevel3D>(255, 5, 120, 60));
    b3->SetCaptBevel(bvLowered);
    b3->SetColCaptBack(clSilver);
    b3->SetColCaption(clNavy);
    auto* b4 = Caption(Make<TBevel3D>(380, 5, 130, 60));
    b4->SetFontAutom(false);
    b4->SetTextAdjust(ttLeft);
    b4->SetCaption("left");
    b4->SetColCaption(clWhite);
    // Row 2: LED buttons: off, on, pressed, disabled, caption on a round and on
    // a rectangular LED, rectangular with a raised strip.
    const int y = 80;
    auto* l1 = Make<TLedButton>(5, y, 50, 70);
    l1->SetCaption("Off");
    auto* l2 = Make<TLedButton>(60, y, 50, 70);
    l2->SetCaption("On");
    l2->SetLedOn(true);
    auto* l3 = Make<TLedButton>(115, y, 50, 70);
    l3->SetCaption("Up");
    l3->SetCaption1("Down");
    l3->SetDown(true);
    auto* l4 = Make<TLedButton>(170, y, 50, 70);
    l4->SetCaption("Dis");
    l4->SetLedOn(true);
    l4->SetEnabled(false);
    auto* l5 = Make<TLedButton>(225, y, 60, 60);
    l5->SetCaptType(ctLed);
    l5->SetCaption("GO");
    l5->SetColLed(clRed);
    l5->SetLedOn(true);
    auto* l6 = Make<TLedButton>(290, y, 80, 50);
    l6->SetCaptType(ctLed);
    l6->SetLedShape(ledRectangle);
    l6->SetCaption("STOP");
    l6->SetColLed(clYellow);
    auto* l7 = Make<TLedButton>(375, y, 60, 80);
    l7->SetLedShape(ledRectangle);
    l7->SetCaptBevel(bvRaised);
    l7->SetCaption("Rect");
    l7->SetColLed(clAqua);
    l7->SetLedOn(true);
    // Default size (30 x 30), on and off.
    auto* l8 = new TLedButton(Form);
    l8->SetParent(Form);
    l8->SetLeft(440);
    l8->SetTop(y);
    l8->SetCaption("A");
    auto* l9 = new TLedButton(Form);
    l9->SetParent(Form);
    l9->SetLeft(475);
    l9->SetTop(y);
    l9->SetCaption("B");
    l9->SetLedOn(true);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_bevel_and_led_buttons");
    EXPECT_EQ(At(shot, 60 + l2->LedCenter().X, y + l2->LedCenter().Y), clLime);
    EXPECT_EQ(At(shot, 170 + l4->LedCenter().X, y + l4->LedCenter().Y), 0x969696);
}

}  // namespace
