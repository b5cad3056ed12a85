// TBoxLine and its boxes: defaults and limits, the two bytes kept in step with
// the boxes, the box layout in every orientation and order, turning the line,
// clicks (toggle, events, disabled, hidden, outside), the colours of
// characters and pictures (two-half pictures, engraved disabled looks), the
// captions, the boxes' assignment error, and pictures of the line.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// Tests a line of eight boxes by driving its setters and clicks, then comparing getters, logged
// events and single pixel colours. A typical test makes a line on the fixture's form, paints it
// once through TestSeams::Surface so that the boxes get their rectangles, and then aims clicks or
// pixel counts at BoxRect(). After a setter, Shown gives the picture as drawn at once, while
// Surface forces a full paint, so comparing the two shows that both drawing paths agree. Most
// expected coordinates follow from the default size of 85 x 160, box width 15 and spacing 4.
class BoxLine : public FormTest {
protected:
    BoxLine() : FormTest(520, 340) {}
    // Sets the position without a size, so the line keeps its own default width and height, on
    // which the layout numbers below depend. The form is passed as owner, and the tests do not
    // delete the line themselves.
    TBoxLine* Make(int X = 0, int Y = 0) {
        auto* b = new TBoxLine(Form);
        b->SetParent(Form);
        b->SetLeft(X);
        b->SetTop(Y);
        return b;
    }
    // Aims at the middle of the box's current rectangle, so the line must have been painted
    // before; a test that clicks earlier has to give the coordinates itself.
    static void ClickBox(TBoxLine* L, int K) {
        TPoint p = Mid(L->Box(K)->BoxRect());
        TestSeams::Click(L, p.X, p.Y);
    }
    // The colours that fill most of a box and the ink on it.
    static void ExpectBoxColours(TBoxLine* L, int K, TColor Back, TColor Ink, const std::string& What) {
        QImage img = Shown(L);
        const TRect& r = L->Box(K)->BoxRect();
        // A default box is 12 x 12 inside its sunken face, so area is 144 and the background needs
        // more than 72 pixels. Back and Ink must be different colours, because equal ones would
        // count each pixel twice and break the sum. The exact sum also rules out smoothed
        // character edges, which would bring in mixed colours.
        const int area = (r.Right - r.Left) * (r.Bottom - r.Top);
        const int back = CountColour(img, r, Back), ink = CountColour(img, r, Ink);
        EXPECT_GT(back, area / 2) << What;
        EXPECT_GT(ink, 3) << What;
        EXPECT_EQ(back + ink, area) << What << ": nothing but the two colours";
    }
};

// A picture of two colours: Fill with a square of Mark in its top-left quarter.
std::unique_ptr<TBitmap> Picture(int W, int H, TColor Fill, TColor Mark) {
    // The mark in one corner makes position and orientation visible after stretching. A 6 x 6
    // picture gets a 3 x 3 mark; with W = 1 the integer division gives a mark of width 0. The
    // caller owns the result and must keep it alive while it passes the raw pointer to a setter.
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W, H);
    b->Canvas()->Brush()->SetColor(Fill);
    b->Canvas()->FillRect(TRect(0, 0, W, H));
    b->Canvas()->Brush()->SetColor(Mark);
    b->Canvas()->FillRect(TRect(0, 0, W / 2, H / 2));
    return b;
}

TEST_F(BoxLine, DefaultsAndLimits) {
    TBoxLine* l = Make();
    EXPECT_EQ(l->Width(), 85);
    EXPECT_EQ(l->Height(), 160);
    EXPECT_EQ(l->Color(), clSilver);
    EXPECT_EQ(l->Orientation(), orVertical);
    EXPECT_FALSE(l->OrderUp());
    EXPECT_FALSE(l->CaptLeft());
    EXPECT_FALSE(l->Toggle());
    EXPECT_EQ(l->BoxWidth(), 15);
    EXPECT_EQ(l->BoxSpace(), 4);
    EXPECT_EQ(l->ColorFontEna(), clBlack);
    EXPECT_EQ(l->ColorFontDis(), clGray);
    EXPECT_EQ(l->ColorFontOn(), clBlack);
    EXPECT_EQ(l->ColorEnable(), clWhite);
    EXPECT_EQ(l->ColorOn(), clWhite);
    EXPECT_EQ(l->ColorDisable(), clSilver);
    EXPECT_EQ(l->BoxEnaByte(), 0xFF);
    EXPECT_EQ(l->BoxStatByte(), 0) << "all boxes start off and the byte says so";
    // Font orientation counts in tenths of a degree, so 900 is a quarter turn anticlockwise: text
    // that reads upward, as the horizontal line needs for its long captions.
    EXPECT_EQ(l->RotFont()->Orientation(), 900);
    EXPECT_EQ(l->RotFont()->Name(), "Arial");
    EXPECT_EQ(l->RotFont()->Size(), 9);
    for (int k = 0; k < 8; ++k) {
        TBoxLBox* b = l->Box(k);
        // Box k owns bit k of both bytes, so Box0 is 0x01 and Box7 is 0x80. The byte values in the
        // tests below rest on this mapping.
        EXPECT_EQ(b->Mask(), 1 << k);
        EXPECT_EQ(b->Line(), l);
        EXPECT_TRUE(b->Enabled());
        EXPECT_TRUE(b->Visible());
        EXPECT_FALSE(b->Status());
        EXPECT_EQ(b->CharOn(), '1');
        EXPECT_EQ(b->CharOff(), '0');
        EXPECT_EQ(b->CaptShort(), 'x');
        EXPECT_EQ(b->CaptLong(), "ABCDE");
        EXPECT_EQ(b->NumGlyphs(), 1);
        EXPECT_TRUE(b->GlyphOn()->Empty());
    }
    // The named accessor and the indexed one must hand out the same object, since the tests mix
    // both forms freely.
    EXPECT_EQ(l->Box7(), l->Box(7));

    // One input goes to three setters with different ranges, and the other fields hold what each
    // must store: width 10 to 30, spacing 0 to 20, glyph count 1 to 2.
    struct Clamp {
        int Value, Width, Space, Glyphs;
    };
    // The value 9 is too small for a width and becomes 10, fits as a spacing and stays 9, and is
    // too large for a glyph count and becomes 2. The value 21 is a valid width but one above the
    // spacing limit.
    for (Clamp c : {Clamp{40, 30, 20, 2}, Clamp{-1, 10, 0, 1}, Clamp{9, 10, 9, 2}, Clamp{21, 21, 20, 2},
                    Clamp{3, 10, 3, 2}}) {
        l->SetBoxWidth(c.Value);
        l->SetBoxSpace(c.Value);
        l->Box0()->SetNumGlyph(c.Value);
        EXPECT_EQ(l->BoxWidth(), c.Width) << c.Value;
        EXPECT_EQ(l->BoxSpace(), c.Space) << c.Value;
        EXPECT_EQ(l->Box0()->NumGlyphs(), c.Glyphs) << c.Value;
    }
}

TEST_F(BoxLine, BytesAndBoxesStayInStep) {
    TBoxLine* l = Make();
    // 0x05 is binary 101, which turns on boxes 0 and 2. Switching Box1 on adds 0x02 and gives
    // 0x07; switching Box0 off removes 0x01 and leaves 0x06. So the byte must follow changes made
    // through a box as well as the other way round.
    l->SetStatByte(0x05);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l->Box(k)->Status(), k == 0 || k == 2) << k;
    l->Box1()->SetStatus(true);
    EXPECT_EQ(l->BoxStatByte(), 0x07);
    l->Box0()->SetStatus(false);
    EXPECT_EQ(l->BoxStatByte(), 0x06);
    l->SetStatByte(0xFF);
    EXPECT_TRUE(l->Box7()->Status());
    l->SetStatByte(0);
    EXPECT_FALSE(l->Box7()->Status());

    // 0x81 enables boxes 0 and 7. Enabling Box3 adds 0x08 and disabling Box7 takes 0x80 away,
    // which leaves 0x09.
    l->SetEnaByte(0x81);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l->Box(k)->Enabled(), k == 0 || k == 7) << k;
    l->Box3()->SetEnable(true);
    l->Box7()->SetEnable(false);
    EXPECT_EQ(l->BoxEnaByte(), 0x09);
}

TEST_F(BoxLine, BoxLayoutByOrientationOrderAndCaptionSide) {
    // Each case gives the outer rectangle of Box0 and the shift to the next box. In the first,
    // Left is spacing + width = 4 + 15 = 19. With captions on the left it is 85 - 4 - 15 - 15 =
    // 51, and counting from the bottom gives Top = 160 - 2 - 15 = 143. For a horizontal line
    // counting from the right, the margin is 15 div 2 = 7, so Right is 160 - 7 = 153.
    struct Case {
        TOrientation O;
        bool Up, Left;
        TRect Outer0;  // Box0 before the sunken face narrows it
        int StepX, StepY;
    };
    // W 15, S 4, step 19. The sunken face leaves (+2, +2, -1, -1) inside.
    const Case cases[] = {
        {orVertical, false, false, TRect(19, 2, 34, 17), 0, 19},
        {orVertical, false, true, TRect(51, 2, 66, 17), 0, 19},
        {orVertical, true, false, TRect(19, 143, 34, 158), 0, -19},
        {orVertical, true, true, TRect(51, 143, 66, 158), 0, -19},
        {orHorizontal, true, false, TRect(2, 51, 17, 66), 19, 0},
        {orHorizontal, true, true, TRect(2, 19, 17, 34), 19, 0},
        {orHorizontal, false, false, TRect(138, 51, 153, 66), -19, 0},  // right margin W div 2
        {orHorizontal, false, true, TRect(138, 19, 153, 34), -19, 0},
    };
    // One line runs through all cases, so each also checks that nothing of the previous layout is
    // left. Changing the orientation between the fourth and fifth case swaps the sides to 160 x
    // 85, which the horizontal coordinates assume.
    TBoxLine* l = Make();
    for (const Case& c : cases) {
        l->SetOrient(c.O);
        l->SetOrderUp(c.Up);
        l->SetCaptLeft(c.Left);
        TestSeams::Surface(l);
        for (int k = 0; k < 8; ++k) {
            TRect o = c.Outer0;
            // For the first case and k = 3 the outer rectangle moves down by 57 to (19, 59, 34,
            // 74), so the expected inside is (21, 61, 33, 73).
            OffsetRect(o, k * c.StepX, k * c.StepY);
            EXPECT_EQ(l->Box(k)->BoxRect(), TRect(o.Left + 2, o.Top + 2, o.Right - 1, o.Bottom - 1))
                << c.O << c.Up << c.Left << " box " << k;
        }
        // The sunken face: dark edge at the outer top-left, light at the bottom-right.
        QImage img = Shown(l);
        // Sampling 4 pixels in from the left keeps clear of the corners, where the dark and the
        // light edge meet.
        EXPECT_EQ(At(img, c.Outer0.Left + 4, c.Outer0.Top), ColorToRGB(cl3DDkShadow));
        EXPECT_EQ(At(img, c.Outer0.Left + 4, c.Outer0.Bottom - 1), ColorToRGB(clBtnHighlight));
    }

    // Other widths and spacings.
    l->SetOrient(orVertical);
    l->SetOrderUp(false);
    l->SetCaptLeft(false);
    l->SetBoxWidth(20);
    l->SetBoxSpace(5);
    TestSeams::Surface(l);
    // Width 20 and spacing 5 give a step of 25. Box1 therefore has the outer rectangle (25, 27,
    // 45, 47) and the inside (27, 29, 44, 46), the same 2 and 1 pixel margins as before.
    EXPECT_EQ(l->Box1()->BoxRect(), TRect(25 + 2, 2 + 25 + 2, 45 - 1, 2 + 25 + 20 - 1));
}

TEST_F(BoxLine, TurningTheLineSwapsItsSides) {
    TBoxLine* l = Make();
    // The swap exchanges width and height and does not restore defaults, as the 200 x 50 line
    // further down shows.
    l->SetOrient(orHorizontal);
    EXPECT_EQ(l->Width(), 160);
    EXPECT_EQ(l->Height(), 85);
    l->SetOrient(orVertical);
    EXPECT_EQ(l->Width(), 85);
    EXPECT_EQ(l->Height(), 160);
    // A line already as wide as the orientation wants keeps its size.
    l->SetBounds(0, 0, 200, 50);
    // The line is still set to vertical here but already wider than high, so turning it to
    // horizontal must not swap. Turning it back does swap, and gives 50 x 200.
    l->SetOrient(orHorizontal);
    EXPECT_EQ(l->Width(), 200);
    l->SetOrient(orVertical);
    EXPECT_EQ(l->Width(), 50);
    EXPECT_EQ(l->Height(), 200);
}

TEST_F(BoxLine, ClicksToggleAndFireTheBoxEventThenTheCommonOne) {
    TBoxLine* l = Make();
    std::vector<std::string> log;
    // The handlers log a question mark if the sender is not the line itself, so the comparison of
    // the log also checks the sender. A box event reports the line, not the box.
    l->OnBox3Click = [&](TObject* S) { log.push_back(S == l ? "box3" : "box3?"); };
    l->OnBox0Click = [&](TObject*) { log.push_back("box0"); };
    l->OnBox7Click = [&](TObject*) { log.push_back("box7"); };
    l->OnClick = [&](TObject* S, Integer Box, Boolean State) {
        log.push_back((S == l ? "click " : "click? ") + std::to_string(Box) + (State ? " on" : " off"));
    };

    // Before the first paint there are no boxes to hit.
    TestSeams::Click(l, 27, 4 + 3 * 19 + 5);
    EXPECT_TRUE(log.empty());
    TestSeams::Surface(l);

    l->SetToggle(true);
    ClickBox(l, 3);
    // The order matters: the box's own event comes first, then the common one. The state passed is
    // the one after the toggle, hence "on" for a box that started off.
    EXPECT_EQ(log, (std::vector<std::string>{"box3", "click 3 on"}));
    EXPECT_TRUE(l->Box3()->Status());
    EXPECT_EQ(l->BoxStatByte(), 0x08);
    ExpectBoxColours(l, 3, clWhite, clBlack, "switched on, drawn at once");
    TestSeams::Click(l, Mid(l->Box3()->BoxRect()).X, Mid(l->Box3()->BoxRect()).Y, mbRight);
    EXPECT_FALSE(l->Box3()->Status()) << "any button";

    log.clear();
    l->SetToggle(false);
    ClickBox(l, 7);
    ClickBox(l, 0);
    // Without Toggle the events still fire, but the status stays as it was, so both report "off"
    // and the byte remains 0.
    EXPECT_EQ(log, (std::vector<std::string>{"box7", "click 7 off", "box0", "click 0 off"}));
    EXPECT_EQ(l->BoxStatByte(), 0);

    // Disabled, hidden, beside the boxes: nothing.
    log.clear();
    l->SetToggle(true);
    l->Box0()->SetEnable(false);
    ClickBox(l, 0);
    l->Box7()->SetVisible(false);
    TestSeams::Surface(l);
    ClickBox(l, 7);
    TestSeams::Click(l, 5, 5);
    // Box0 ends at y 17 even with its sunken edge, and the edge of Box1 starts at 21, so y 19
    // belongs to neither.
    TestSeams::Click(l, 27, 19);  // in the spacing between box 0 and box 1
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(l->BoxStatByte(), 0);

    // No box enabled: every click does nothing.
    l->SetEnaByte(0);
    // Stops before Box7, which is already hidden and was clicked above; the rest are visible and
    // refuse the click because they are disabled.
    for (int k = 0; k < 7; ++k) ClickBox(l, k);
    EXPECT_TRUE(log.empty());
}

TEST_F(BoxLine, CharacterColoursByStateAndEnabled) {
    TBoxLine* l = Make();
    // Six different colours, one for each role, so that a mix-up of any two roles shows in the
    // pixel counts. With the defaults, several roles share a colour.
    l->SetFontEnaCol(clNavy);
    l->SetEnaColor(clYellow);
    l->SetFontOnCol(clMaroon);
    l->SetOnColor(clLime);
    l->SetFontDisCol(clBlue);
    l->SetDisColor(clAqua);
    l->Box1()->SetStatus(true);
    l->Box2()->SetEnable(false);
    // On and disabled together: the disabled colours must win over the on colours.
    l->Box3()->SetStatus(true);
    l->Box3()->SetEnable(false);
    TestSeams::Surface(l);
    ExpectBoxColours(l, 0, clYellow, clNavy, "enabled, off");
    ExpectBoxColours(l, 1, clLime, clMaroon, "enabled, on");
    ExpectBoxColours(l, 2, clAqua, clBlue, "disabled, off");
    ExpectBoxColours(l, 3, clAqua, clBlue, "disabled, on");

    // The character follows the state; changes draw at once.
    QImage off = Shown(l);
    l->Box0()->SetStatus(true);
    ExpectBoxColours(l, 0, clLime, clMaroon, "switched on");
    // Giving Box0 the on character '0' makes it draw the same shape as Box4, which is off.
    // Comparing ink positions pixel by pixel, maroon in the new picture against navy in the
    // earlier one, then proves that the character really changed and sits at the same place.
    l->Box0()->SetChrOn('0');
    QImage same = Shown(l);
    const TRect r0 = l->Box0()->BoxRect(), r4 = l->Box4()->BoxRect();
    for (int y = 0; y < r0.Bottom - r0.Top; ++y)
        for (int x = 0; x < r0.Right - r0.Left; ++x)
            ASSERT_EQ(At(same, r0.Left + x, r0.Top + y) == clMaroon, At(off, r4.Left + x, r4.Top + y) == clNavy)
                << "the same character '0' in both boxes at " << x << "," << y;

    // Every box disabled: all show the disabled colours.
    l->SetEnaByte(0);
    for (int k = 0; k < 8; ++k) ExpectBoxColours(l, k, clAqua, clBlue, "all disabled " + std::to_string(k));
    EXPECT_EQ(Shown(l), TestSeams::Surface(l)) << "drawn at once as a full paint draws";

    // A hidden box is not drawn.
    l->Box5()->SetVisible(false);
    QImage img = TestSeams::Surface(l);
    // The disabled background is aqua here, so a box area filled with silver shows the line's own
    // colour and no trace of the box.
    EXPECT_EQ(CountColour(img, l->Box5()->BoxRect(), clAqua), 0);
    EXPECT_EQ(CountColour(img, l->Box5()->BoxRect(), clSilver),
              (l->Box5()->BoxRect().Right - l->Box5()->BoxRect().Left) * (l->Box5()->BoxRect().Bottom - l->Box5()->BoxRect().Top));
}

TEST_F(BoxLine, PicturesOneAndTwoHalvesWithDisabledLooks) {
    TBoxLine* l = Make();
    TestSeams::Surface(l);
    TBoxLBox* b = l->Box0();

    // One picture: stretched into the box; the off picture while off.
    auto on = Picture(6, 6, clRed, clBlack);
    auto off = Picture(6, 6, clWhite, clBlack);
    b->SetBMPon(on.get());
    b->SetBMPoff(off.get());
    const TRect r = b->BoxRect();
    const int area = (r.Right - r.Left) * (r.Bottom - r.Top);
    QImage img = Shown(l);
    // Just two colours cover the whole box, so the stretched picture leaves no border and blends
    // nothing. The black corner pixel shows that it is not mirrored.
    EXPECT_EQ(CountColour(img, r, clWhite) + CountColour(img, r, clBlack), area);
    EXPECT_EQ(At(img, r.Left, r.Top), clBlack);
    b->SetStatus(true);
    img = Shown(l);
    EXPECT_EQ(CountColour(img, r, clRed) + CountColour(img, r, clBlack), area);

    // Disabled: the engraved look, black parts in shadow with a highlight
    // one pixel down and right, the rest in the button face colour.
    TBitmap* dis = b->GlyphOnDis();
    // The disabled look keeps the picture's own size of 6 x 6, not the box size. The black mark
    // covers pixels 0 to 2 and its highlight, moved by one, covers 1 to 3. Pixel (2,2) lies in
    // both and must be shadow, whereas (3,3) and (3,1) lie in the highlight alone. Pixel (4,0) is
    // beyond both and shows the face colour.
    ASSERT_EQ(dis->Width(), 6);
    const QImage& d = dis->Image();
    EXPECT_EQ(At(d, 0, 0), 0x808080);
    EXPECT_EQ(At(d, 2, 2), 0x808080);
    EXPECT_EQ(At(d, 3, 3), 0xFFFFFF);
    EXPECT_EQ(At(d, 3, 1), 0xFFFFFF);
    EXPECT_EQ(At(d, 5, 5), 0xC0C0C0);
    EXPECT_EQ(At(d, 4, 0), 0xC0C0C0);
    b->SetEnable(false);
    img = Shown(l);
    EXPECT_EQ(CountColour(img, r, 0x808080) + CountColour(img, r, 0xFFFFFF) + CountColour(img, r, 0xC0C0C0), area);
    EXPECT_EQ(At(img, r.Left, r.Top), 0x808080);
    // The box is on, so losing its on picture sends it back to the on character, although the off
    // picture is still set.
    b->SetBMPon(nullptr);
    EXPECT_TRUE(b->GlyphOn()->Empty());
    EXPECT_TRUE(b->GlyphOnDis()->Empty()) << "an emptied picture has no disabled look";
    ExpectBoxColours(l, 0, clSilver, clGray, "back to the character");

    // Two halves: left enabled, right disabled, olive shows the box colour.
    TBoxLBox* t = l->Box1();
    auto two = std::make_unique<TBitmap>();
    // Each half is 4 x 4: two columns of colour, then two of olive. Stretched to the 12 x 12 box,
    // the colour fills the left 6 columns, which is 72 of 144 pixels, and the box colour fills the
    // other 72.
    two->SetSize(8, 4);
    TCanvas* c = two->Canvas();
    c->Brush()->SetColor(clOlive);
    c->FillRect(TRect(0, 0, 8, 4));
    c->Brush()->SetColor(clRed);
    c->FillRect(TRect(0, 0, 2, 4));
    c->Brush()->SetColor(clBlue);
    c->FillRect(TRect(4, 0, 6, 4));
    t->SetNumGlyph(2);
    t->SetBMPoff(two.get());
    const TRect q = t->BoxRect();
    const int qa = (q.Right - q.Left) * (q.Bottom - q.Top);
    img = Shown(l);
    EXPECT_EQ(CountColour(img, q, clRed) + CountColour(img, q, clWhite), qa);
    EXPECT_EQ(CountColour(img, q, clRed), (q.Bottom - q.Top) * ((q.Right - q.Left) / 2));
    EXPECT_EQ(CountColour(img, q, clOlive), 0);
    // The right half replaces the left one, so blue takes the place of red, and olive now stands
    // for the disabled box colour, silver instead of white.
    t->SetEnable(false);
    img = Shown(l);
    EXPECT_EQ(CountColour(img, q, clBlue) + CountColour(img, q, clSilver), qa);
    EXPECT_EQ(At(img, q.Left, q.Top), clBlue);
    EXPECT_EQ(At(img, q.Right - 1, q.Top), clSilver);
    EXPECT_EQ(Shown(l), TestSeams::Surface(l)) << "a full paint rebuilds the same";

    // A picture one pixel wide has no halves: only the box colour.
    auto thin = Picture(1, 4, clRed, clRed);
    // The box still expects two halves and is still disabled. Half of one pixel is 0 by integer
    // division, so there is nothing to stretch and silver fills the box.
    t->SetBMPoff(thin.get());
    img = Shown(l);
    EXPECT_EQ(CountColour(img, q, clSilver), qa);
}

TEST_F(BoxLine, CaptionsBesideTheBoxes) {
    struct Case {
        TOrientation O;
        bool Left;
    };
    TBoxLine* l = Make();
    for (Case c : {Case{orVertical, false}, Case{orVertical, true}, Case{orHorizontal, false}, Case{orHorizontal, true}}) {
        l->SetOrient(c.O);
        l->SetCaptLeft(c.Left);
        l->Box2()->SetCaptShort('Q');
        l->Box2()->SetCaptLong("Motor");
        QImage img = TestSeams::Surface(l);
        const TRect b = l->Box2()->BoxRect();
        const int W = 15, S = 4;
        TRect cell, area;
        // The short caption's cell and the long caption's area lie on opposite sides of the box,
        // and CaptLeft exchanges them. For a vertical line without it, the box spans x 21 to 33,
        // the cell 2 to 17 and the area 37 to 81.
        if (c.O == orVertical) {
            cell = c.Left ? TRect(b.Right + S, b.Top, b.Right + S + W, b.Bottom)
                          : TRect(b.Left - S - W, b.Top, b.Left - S, b.Bottom);
            area = c.Left ? TRect(S, b.Top, b.Left - S, b.Bottom) : TRect(b.Right + S, b.Top, l->Width() - S, b.Bottom);
        } else {
            cell = c.Left ? TRect(b.Left, b.Top - S - W, b.Right, b.Top - S)
                          : TRect(b.Left, b.Bottom + S, b.Right, b.Bottom + S + W);
            area = c.Left ? TRect(b.Left, b.Bottom + S, b.Right, l->Height() - S) : TRect(b.Left, S, b.Right, b.Top - S);
        }
        const std::string what = std::to_string(c.O) + (c.Left ? " left" : " right");
        EXPECT_GT(CountColour(img, cell, clBlack), 5) << what;
        // Starts inverted, so the first black pixel sets all four sides. If none is found, Right
        // stays below Left and the assertion after the loop stops the test. Right and Bottom are
        // exclusive, hence the + 1.
        TRect ink = TRect(10000, 10000, -1, -1);
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (At(img, x, y) == clBlack) {
                    ink.Left = std::min(ink.Left, x);
                    ink.Top = std::min(ink.Top, y);
                    ink.Right = std::max(ink.Right, x + 1);
                    ink.Bottom = std::max(ink.Bottom, y + 1);
                }
        ASSERT_GT(ink.Right, ink.Left) << what << ": the long caption is in its area";
        if (c.O == orVertical) {
            // Comparing the sides of the ink tells the text direction without reading it: "Motor"
            // is more than twice as long as it is high, so a wrong rotation fails.
            EXPECT_GT(ink.Right - ink.Left, 2 * (ink.Bottom - ink.Top)) << what << ": across";
            // Right-aligned against the box with CaptLeft, else from the area's left.
            if (c.Left) EXPECT_GE(ink.Right, area.Right - 2) << what;
            else EXPECT_LE(ink.Left, area.Left + 2) << what;
        } else {
            // Upward text starts at the bottom of its area. Above the box its start touches the
            // box; below the box, with CaptLeft, its end does.
            EXPECT_GT(ink.Bottom - ink.Top, 2 * (ink.Right - ink.Left)) << what << ": upward";
            if (c.Left) EXPECT_LE(ink.Top, area.Top + 2) << what << ": next to the box";
            else EXPECT_GE(ink.Bottom, area.Bottom - 2) << what << ": next to the box";
        }
        // A changed caption is redrawn at once over the old one.
        l->Box2()->SetCaptLong("");
        EXPECT_EQ(CountColour(Shown(l), area, clBlack), 0) << what;
        // The short caption is a single character and cannot be empty, so a space is what clears
        // its cell.
        l->Box2()->SetCaptShort(' ');
        EXPECT_EQ(CountColour(Shown(l), cell, clBlack), 0) << what;
        l->Box2()->SetCaptShort('Q');
        l->Box2()->SetCaptLong("Motor");
    }
}

TEST_F(BoxLine, BoxesCannotBeAssigned) {
    TBoxLine* l = Make();
    l->Box5()->SetCaptLong("keep");
    l->Box1()->SetCaptLong("other");
    // A try block instead of EXPECT_THROW, because the message text is checked too. It names the
    // source class and then the target class, which are the same here.
    try {
        l->SetBox5(l->Box1());
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TBoxLBox to a TBoxLBox");
    }
    // The refused assignment must leave the target as it was, with no caption copied before the
    // error.
    EXPECT_EQ(l->Box5()->CaptLong(), "keep");
    EXPECT_THROW(l->SetBox0(nullptr), EConvertError);
}

TEST_F(BoxLine, PicturesInTheirStates) {
    Form->Show();
    auto glyph = Picture(10, 10, clLime, clBlack);
    auto two = std::make_unique<TBitmap>();
    // Two halves of 10 x 10 on olive: a red disc for the enabled look and a grey one for the
    // disabled look.
    two->SetSize(20, 10);
    two->Canvas()->Brush()->SetColor(clOlive);
    two->Canvas()->FillRect(TRect(0, 0, 20, 10));
    two->Canvas()->Brush()->SetColor(clRed);
    two->Canvas()->Ellipse(1, 1, 9, 9);
    two->Canvas()->Brush()->SetColor(clGray);
    two->Canvas()->Ellipse(11, 1, 19, 9);

    const char* names[] = {"Motor", "Pumpe", "Heizung", "Luefter", "Ventil", "Licht", "Alarm", "Reserve"};
    auto fill = [&](TBoxLine* l) {
        for (int k = 0; k < 8; ++k) {
            l->Box(k)->SetCaptLong(names[k]);
            l->Box(k)->SetCaptShort(char('0' + k));
        }
        // 0x35 turns on boxes 0, 2, 4 and 5, and 0x7F disables Box7 alone. The pictures given to
        // the second line below are chosen to match, an on or off picture according to each box's
        // state.
        l->SetStatByte(0x35);
        l->SetEnaByte(0x7F);
    };
    TBoxLine* a = Make(4, 4);  // vertical, captions right
    fill(a);
    TBoxLine* b = Make(94, 4);  // vertical, captions left, Box0 at the bottom, pictures
    b->SetCaptLeft(true);
    b->SetOrderUp(true);
    fill(b);
    b->Box0()->SetBMPon(glyph.get());
    b->Box1()->SetBMPoff(glyph.get());
    b->Box6()->SetBMPoff(glyph.get());
    // Box7 is off and disabled, so this single picture appears in its engraved look, next to the
    // plain one on Box6.
    b->Box7()->SetBMPoff(glyph.get());
    b->Box2()->SetNumGlyph(2);
    b->Box2()->SetBMPon(two.get());
    b->Box3()->SetNumGlyph(2);
    b->Box3()->SetBMPoff(two.get());
    // Comes after fill, which would otherwise enable the box again through the byte. It makes Box3
    // show the right half of its picture.
    b->Box3()->SetEnable(false);
    TBoxLine* c = Make(184, 4);  // horizontal, captions above
    c->SetOrient(orHorizontal);
    fill(c);
    c->SetOnColor(clLime);
    c->SetFontOnCol(clBlack);
    TBoxLine* d = Make(184, 100);  // horizontal, captions below, Box0 left, wide boxes
    d->SetOrient(orHorizontal);
    d->SetCaptLeft(true);
    d->SetOrderUp(true);
    d->SetBoxWidth(20);
    d->SetBoxSpace(2);
    // A step of 22 puts the right edge of Box7 at 2 + 7 * 22 + 20 = 176, which would not fit into
    // the default width of 160.
    d->SetBounds(184, 100, 190, 120);
    fill(d);
    d->Box4()->SetVisible(false);
    d->SetColorOn(clRed);
    d->SetFontOnCol(clWhite);
    TBoxLine* e = Make(4, 170);  // all disabled
    e->SetEnaByte(0);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_boxline");
    // The 4s are the line's position on the form. One row below the top of the box lies above the
    // character, so the pixel shows the background of an enabled box.
    EXPECT_EQ(At(shot, 4 + Mid(a->Box1()->BoxRect()).X, 4 + a->Box1()->BoxRect().Top + 1), clWhite);
}

}  // namespace
