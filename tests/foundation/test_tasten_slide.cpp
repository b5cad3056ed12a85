// TSlideButton: slot geometry, which half shows knob and label in each
// position, the switch by the mouse and by the program, texts (cut, empty,
// fitted or at the font's size), the bitmaps, the setters that redraw at once,
// and pictures of the switch in its states.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// Bounding box of the pixels of colour C inside R (empty when none).
TRect BoxOf(const QImage& Img, const TRect& R, TColor C) {
    TRect b(R.Right, R.Bottom, R.Left, R.Top);
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (At(Img, x, y) == C) {
                b.Left = std::min(b.Left, x);
                b.Top = std::min(b.Top, y);
                b.Right = std::max(b.Right, x + 1);
                b.Bottom = std::max(b.Bottom, y + 1);
            }
    if (b.Left >= b.Right) return TRect();
    return b;
}

// A bitmap of one colour with a black square in its top-left quarter.
TBitmap* MakePicture(TColor Fill, int W = 8, int H = 8) {
    auto* b = new TBitmap;
    b->SetSize(W, H);
    b->Canvas()->Brush()->SetColor(Fill);
    b->Canvas()->FillRect(TRect(0, 0, W, H));
    b->Canvas()->Brush()->SetColor(clBlack);
    b->Canvas()->FillRect(TRect(0, 0, W / 2, H / 2));
    return b;
}

class SlideButton : public FormTest {
protected:
    SlideButton() : FormTest(420, 160) {}
    TSlideButton* Make(int X = 0, int Y = 0, int W = 40, int H = 65) {
        auto* s = new TSlideButton(Form);
        s->SetParent(Form);
        s->SetBounds(X, Y, W, H);
        return s;
    }
    // The knob's face colour fills its half but for the outline and groove;
    // the label half shows no knob colour at all.
    static void ExpectKnobIn(TSlideButton* S, const TRect& Knob, const TRect& Label) {
        QImage img = Shown(S);
        const int area = (Knob.Right - Knob.Left) * (Knob.Bottom - Knob.Top);
        EXPECT_GT(CountColour(img, Knob, S->ColButton()), area / 2);
        EXPECT_EQ(At(img, Knob.Left, Knob.Top + 1), clWhite) << "left edge lit";
        EXPECT_EQ(At(img, Knob.Right - 1, Knob.Top + 1), clGray) << "right edge shaded";
        TRect inner = Label;
        inner.Top += 1;  // an odd slot shares one row between the halves
        inner.Bottom -= 1;
        EXPECT_EQ(CountColour(img, inner, S->ColButton()), 0);
    }
};

TEST_F(SlideButton, DefaultsAndSlotGeometry) {
    TSlideButton* s = Make();
    EXPECT_EQ(s->Width(), 40);
    EXPECT_EQ(s->Height(), 65);
    EXPECT_EQ(s->Position(), swPos2);
    EXPECT_EQ(s->TextPos1(), "ON");
    EXPECT_EQ(s->TextPos2(), "OFF");
    EXPECT_EQ(s->ColTextPos1(), clLime);
    EXPECT_EQ(s->ColTextPos2(), clYellow);
    EXPECT_EQ(s->ColorPos1(), clRed);
    EXPECT_EQ(s->ColorPos2(), clBlue);
    EXPECT_EQ(s->ColButton(), clSilver);
    EXPECT_FALSE(s->BmpEnable());
    EXPECT_TRUE(s->FontAutom());
    EXPECT_TRUE(s->BmpPos1()->Empty());
    EXPECT_EQ(s->Font()->Name(), "Arial");
    EXPECT_EQ(int(swPos2), 0);

    // Face 4..36 x 4..61 inside bevel and border; margin Round(0.04 * 32) = 1;
    // the sunken frame and one more pixel make the slot.
    QImage img = TestSeams::Surface(s);
    EXPECT_EQ(s->SlotRect(), TRect(7, 7, 33, 58));
    EXPECT_EQ(s->HalfHeight(), 25);
    EXPECT_EQ(s->UpperHalf(), TRect(7, 7, 33, 33));
    EXPECT_EQ(s->LowerHalf(), TRect(7, 32, 33, 58));
    EXPECT_EQ(At(img, 5, 30), clGray);
    EXPECT_EQ(At(img, 20, 5), clGray);
    EXPECT_EQ(At(img, 34, 30), clWhite);
    EXPECT_EQ(At(img, 20, 59), clWhite);

    // A wide switch takes its margin from the face's height.
    s->SetBounds(0, 0, 204, 54);
    TestSeams::Surface(s);
    EXPECT_EQ(s->SlotRect(), TRect(4 + 2 + 2, 4 + 2 + 2, 200 - 2 - 2, 50 - 2 - 2));

    // Switches too small for their rings paint and switch without harm.
    for (int size : {12, 6, 1}) {
        s->SetBounds(0, 0, size, size);
        TestSeams::Surface(s);
        TestSeams::Click(s, 0, 0);
        EXPECT_GE(s->SizePos1(), FontAutoSizeMin) << size;
    }
}

TEST_F(SlideButton, EachPressSwitchesAndFiresKeyChangeOnce) {
    TSlideButton* s = Make();
    std::vector<TObject*> changes;
    int clicks = 0;
    s->KeyChange = [&](TObject* Sender) { changes.push_back(Sender); };
    s->OnDown = [&](TObject*) { ADD_FAILURE() << "the frame's button handling does not run"; };
    s->OnClick = [&](TObject*) { ++clicks; };
    TestSeams::Surface(s);

    // New: knob below, "ON" in lime on red above.
    ExpectKnobIn(s, s->LowerHalf(), s->UpperHalf());
    QImage img = Shown(s);
    EXPECT_GT(CountColour(img, s->UpperHalf(), clRed), 200);
    EXPECT_GT(CountColour(img, s->UpperHalf(), clLime), 10);

    TestSeams::Click(s, 20, 45);
    EXPECT_EQ(s->Position(), swPos1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], s);
    ExpectKnobIn(s, s->UpperHalf(), s->LowerHalf());
    img = Shown(s);
    EXPECT_GT(CountColour(img, s->LowerHalf(), clBlue), 200);
    EXPECT_GT(CountColour(img, s->LowerHalf(), clYellow), 10);
    EXPECT_EQ(CountColour(img, s->SlotRect(), clRed), 0);
    EXPECT_EQ(CountColour(img, s->SlotRect(), clLime), 0);

    // Any button and any point switch back; a full paint shows the same.
    TestSeams::Click(s, 1, 1, mbRight);
    EXPECT_EQ(s->Position(), swPos2);
    EXPECT_EQ(changes.size(), 2u);
    img = Shown(s);
    EXPECT_EQ(img, TestSeams::Surface(s)) << "the drawing step and Paint agree";
    EXPECT_EQ(clicks, 2) << "the frame's mouse-up still clicks, on any button";

    // The program's switch redraws but fires nothing; the same value does nothing.
    s->SetPosition(swPos1);
    ExpectKnobIn(s, s->UpperHalf(), s->LowerHalf());
    s->SetPosition(swPos1);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SlideButton, TextsAreCutEmptyOnesShowOnlyTheFill) {
    TSlideButton* s = Make();
    s->SetTextPos1("ABCDEFGHIJK");
    EXPECT_EQ(s->TextPos1(), "ABCDEFGHIJ");
    s->SetTextPos2("Äöü-Schalter");
    EXPECT_EQ(s->TextPos2(), "Äöü-Schalt") << "cut by character, not byte";

    s->SetTextPos2("I");
    s->SetPosition(swPos1);
    TestSeams::Surface(s);
    const int fitted = s->SizePos2();
    EXPECT_GT(fitted, 10);
    s->SetTextPos2("");
    QImage img = TestSeams::Surface(s);
    EXPECT_EQ(s->SizePos2(), 10) << "an empty text sizes to 10";
    TRect low = s->LowerHalf();
    low.Top += 1;  // the row shared with the knob's half
    const int area = (low.Right - low.Left) * (low.Bottom - low.Top);
    EXPECT_EQ(CountColour(img, low, clBlue), area) << "only the ColorPos2 fill";

    // A text set after the first paint is fitted and drawn at once.
    s->SetTextPos2("I");
    EXPECT_EQ(s->SizePos2(), fitted);
    img = Shown(s);
    EXPECT_GT(CountColour(img, low, clYellow), 10);
    EXPECT_EQ(img, TestSeams::Surface(s)) << "a full paint fits the same size";
}

TEST_F(SlideButton, LabelTextsFitTheirHalfOrKeepTheFontSize) {
    TSlideButton* s = Make(0, 0, 60, 100);
    s->Font()->SetSize(8);
    s->SetTextPos1("WWWW");
    TestSeams::Surface(s);
    const TRect up = s->UpperHalf();

    // Fitted: the text grows to the half's width and stays inside it, centred.
    QImage img = Shown(s);
    TRect fitted = BoxOf(img, up, clLime);
    ASSERT_FALSE(fitted.IsEmpty());
    EXPECT_GT(s->SizePos1(), 8);
    EXPECT_GT(fitted.Right - fitted.Left, (up.Right - up.Left) * 3 / 4);
    EXPECT_LE(std::abs((fitted.Left - up.Left) - (up.Right - fitted.Right)), 2);
    EXPECT_GT(s->SizePos2(), s->SizePos1()) << "\"OFF\" is narrower than \"WWWW\"";

    // Not fitted: the font's own size.
    s->SetFontAutom(false);
    s->SetTextPos1("WW");
    s->SetTextPos1("WWWW");
    img = Shown(s);
    TRect plain = BoxOf(img, up, clLime);
    ASSERT_FALSE(plain.IsEmpty());
    EXPECT_LT(plain.Bottom - plain.Top, fitted.Bottom - fitted.Top);
    TBitmap ref;
    ref.SetSize(10, 10);
    ref.Canvas()->SetFont(s->Font());
    const int advance = ref.Canvas()->TextWidth("WWWW");
    EXPECT_LE(plain.Right - plain.Left, advance);
    EXPECT_GE(plain.Right - plain.Left, advance - 3) << "drawn at the font's size";

    // A change of the font repaints with it.
    s->Font()->SetSize(12);
    img = TestSeams::Surface(s);
    TRect bigger = BoxOf(img, up, clLime);
    EXPECT_GT(bigger.Bottom - bigger.Top, plain.Bottom - plain.Top);

    // A text too wide for the half is clipped to it.
    s->SetTextPos1("WWWWWWWWWW");
    img = Shown(s);
    EXPECT_EQ(CountColour(img, TRect(0, 0, up.Left, s->Height()), clLime), 0);
    EXPECT_EQ(CountColour(img, TRect(up.Right, 0, s->Width(), s->Height()), clLime), 0);
}

TEST_F(SlideButton, BitmapsOfThePositionStretchedOnSilver) {
    TSlideButton* s = Make(0, 0, 40, 65);
    std::unique_ptr<TBitmap> one(MakePicture(clFuchsia));
    std::unique_ptr<TBitmap> two(MakePicture(clAqua, 4, 4));
    s->SetBmpPos1(one.get());
    s->SetBmpPos2(two.get());
    EXPECT_NE(s->BmpPos1(), one.get()) << "a copy is kept";
    s->SetBmpPos1(nullptr);
    EXPECT_EQ(s->BmpPos1()->Width(), 8) << "nil is ignored";
    s->SetBmpEnable(true);
    s->SetPosition(swPos1);
    QImage img = TestSeams::Surface(s);

    // swPos1: BmpPos1 fills the lower half (its black quarter top-left).
    const TRect low = s->LowerHalf();
    TRect own = low;
    own.Top += 1;  // the row shared with the knob's half
    const int w = low.Right - low.Left, h = low.Bottom - low.Top;
    EXPECT_EQ(CountColour(img, own, clFuchsia) + CountColour(img, own, clBlack), w * (h - 1));
    EXPECT_EQ(At(img, low.Left + 1, low.Top + 1), clBlack);
    EXPECT_EQ(At(img, low.Right - 2, low.Bottom - 2), clFuchsia);
    EXPECT_EQ(BoxOf(img, own, clBlack), TRect(low.Left, low.Top + 1, low.Left + w / 2, low.Top + h / 2));
    ExpectKnobIn(s, s->UpperHalf(), low);

    // swPos2: BmpPos2 in the upper half.
    s->SetPosition(swPos2);
    img = Shown(s);
    EXPECT_GT(CountColour(img, s->UpperHalf(), clAqua), 200);
    EXPECT_EQ(CountColour(img, s->SlotRect(), clFuchsia), 0);

    // An empty picture leaves the silver fill; no label texts are drawn.
    TBitmap empty;
    s->SetBmpPos2(&empty);
    EXPECT_TRUE(s->BmpPos2()->Empty());
    img = TestSeams::Surface(s);
    TRect up = s->UpperHalf();
    up.Bottom -= 1;
    EXPECT_EQ(CountColour(img, up, clSilver), (up.Right - up.Left) * (up.Bottom - up.Top));
}

TEST_F(SlideButton, SettersRedrawAtOnceButNotBeforeThePaint) {
    TSlideButton* s = Make();
    // Before the first paint the setters only store.
    s->SetColorOn(clNavy);
    s->SetTextPos1("AN");
    EXPECT_FALSE(s->Painted());
    EXPECT_EQ(s->ColorPos1(), clNavy);
    TestSeams::Surface(s);
    EXPECT_TRUE(s->Painted());

    struct Case {
        const char* Name;
        std::function<void()> Set;
        bool InUpper;  // label above (swPos2) or knob above
        TColor Expect;
    };
    const Case cases[] = {
        {"ColorPos1", [s] { s->SetColorOn(clMaroon); }, true, clMaroon},
        {"ColTextPos1", [s] { s->SetColTextPos1(clWhite); }, true, clWhite},
        {"ColButton", [s] { s->SetColButton(clTeal); }, false, clTeal},
        {"ColorPos2", [s] { s->SetPosition(swPos1); s->SetColorPos2(clOlive); }, false, clOlive},
        {"ColTextPos2", [s] { s->SetColTextPos2(clBlack); }, false, clBlack},
    };
    for (const Case& k : cases) {
        k.Set();
        QImage img = Shown(s);
        const TRect half = k.InUpper ? s->UpperHalf() : s->LowerHalf();
        EXPECT_GT(CountColour(img, half, k.Expect), 10) << k.Name;
        EXPECT_EQ(img, TestSeams::Surface(s)) << k.Name << ": the same as a full paint";
    }
}

TEST_F(SlideButton, PicturesInTheirStates) {
    Form->Show();
    std::unique_ptr<TBitmap> one(MakePicture(clFuchsia, 16, 16));
    std::unique_ptr<TBitmap> two(MakePicture(clAqua, 16, 16));
    TSlideButton* a = Make(4, 4);                 // new: knob below, ON above
    TSlideButton* b = Make(50, 4);                // switched: knob above, OFF below
    b->SetPosition(swPos1);
    TSlideButton* c = Make(96, 4);                // pictures
    c->SetBmpPos1(one.get());
    c->SetBmpPos2(two.get());
    c->SetBmpEnable(true);
    TSlideButton* d = Make(142, 4);
    d->SetBmpPos1(one.get());
    d->SetBmpEnable(true);
    d->SetPosition(swPos1);
    TSlideButton* e = Make(188, 4);               // empty text
    e->SetTextPos2("");
    e->SetPosition(swPos1);
    TSlideButton* f = Make(234, 4);               // font size kept
    f->SetFontAutom(false);
    f->Font()->SetSize(7);
    TSlideButton* g = Make(280, 4, 60, 140);      // large, long texts
    g->SetTextPos1("Betrieb");
    g->SetTextPos2("Aus");
    g->SetColButton(clGray);
    TSlideButton* h = Make(350, 4, 60, 40);       // wider than high
    h->SetPosition(swPos1);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_slide");
    EXPECT_EQ(At(shot, 4 + 20, 4 + 50), clSilver) << "knob below";
    EXPECT_EQ(At(shot, 50 + 20, 4 + 12), clSilver) << "knob above";
    (void)a;
    (void)g;
    (void)h;
}

}  // namespace
