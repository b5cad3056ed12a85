// TPictButton: the key face by shape (centred square, outline run past a side
// without border, no face on silver), the row layout by style and the circle's
// single row, the text setters before and after the first paint, the blinking
// content, the fitted font written back without a repaint, the symbol, button
// groups on panels and forms, and pictures of every shape and style.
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

// A parent that owns nothing, as a panel on a form does.
class TPanelStub : public TCustomControl {
public:
    explicit TPanelStub(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class PictButton : public FormTest {
protected:
    PictButton() : FormTest(760, 560) {}
    TPictButton* Make(int X, int Y, int W, int H, TWinControl* Parent = nullptr) {
        auto* b = new TPictButton(Form);
        b->SetParent(Parent ? Parent : Form);
        b->SetBounds(X, Y, W, H);
        b->OnRepaint = [this](TObject*) { ++Paints; };
        return b;
    }
    static void ClickOn(TControl* C) {
        Press(C);
        Release(C);
    }
    // Whether any pixel of colour C lies in R.
    static bool Has(const QImage& Img, const TRect& R, TColor C) { return CountColour(Img, R, C) > 0; }

    int Paints = 0;
};

// What the base's rings leave of a 200 x 100 key (raised bevel and border
// ring, 2 pixels each) and the viewport a fortieth of the height inside it.
const TRect Viewport200x100(6, 6, 194, 94);

TEST_F(PictButton, ConstructionDefaultsAndSetterLimits) {
    const int entries = TimerEntryCount();
    auto* b = new TPictButton(Form);
    EXPECT_EQ(TimerEntryCount(), entries + 1);
    TEventRec e;
    EXPECT_TRUE(GetTimerEntry(b->TimerId(), e));
    EXPECT_TRUE(e.Blinker);

    EXPECT_EQ(b->Width(), 100);
    EXPECT_EQ(b->Height(), 100);
    EXPECT_EQ(b->Text(), "Aus");
    EXPECT_EQ(b->Text1(), "Ein");
    EXPECT_EQ(b->Text2(), "Stop");
    EXPECT_EQ(b->Shape(), sstRoundRect);
    EXPECT_EQ(b->PictStyle(), oneRow);
    EXPECT_EQ(b->ColBack(), clBlack);
    EXPECT_EQ(b->ColBorder(), clWhite);
    EXPECT_EQ(b->ButtonStyle(), tsNone);
    EXPECT_TRUE(b->FontAutom());
    EXPECT_FALSE(b->ParentFont());
    EXPECT_EQ(b->Font()->Color(), clAqua);
    EXPECT_EQ(b->Font()->Name(), "Arial");
    EXPECT_EQ(b->Font1()->Color(), clLime);
    EXPECT_EQ(b->Font1()->Name(), "Arial");
    EXPECT_EQ(b->Font2()->Color(), clRed);
    EXPECT_EQ(b->Font2()->Name(), "Arial");
    EXPECT_TRUE(b->Symbol()->Empty());
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->GroupIndex(), 0);

    // Group index clamped; texts cut to 20 characters; a nil symbol ignored.
    for (auto [in, stored] : std::vector<std::pair<int, int>>{{300, 255}, {-1, 0}, {7, 7}, {255, 255}}) {
        b->SetGroupIdx(in);
        EXPECT_EQ(b->GroupIndex(), stored) << in;
    }
    b->SetText("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(b->Text(), "ABCDEFGHIJKLMNOPQRST");
    std::string umlauts, twenty;
    for (int i = 0; i < 25; ++i) (i < 20 ? twenty : umlauts) += "\xc3\x84";  // "Ä"
    umlauts = twenty + umlauts;
    b->SetText2(umlauts);
    EXPECT_EQ(b->Text2(), twenty) << "cut by character, not by byte";
    b->Symbol()->SetSize(4, 4);
    b->SetSymbol(nullptr);
    EXPECT_EQ(b->Symbol()->Width(), 4);

    const int id = b->TimerId();
    delete b;
    EXPECT_EQ(TimerEntryCount(), entries);
    EXPECT_FALSE(GetTimerEntry(id, e));
}

TEST_F(PictButton, KeyFaceByShape) {
    // The logical window of a 200 x 100 key: the square shapes span the
    // height (88 pixels) about the centre, the rectangle shapes all of it.
    struct Case {
        TShapeTypeT Shape;
        TRect Outline;  // where the left and right outline columns are
    };
    const TRect centred(55, 6, 144, 94);
    const std::vector<Case> cases = {
        {sstRectangle, Viewport200x100}, {sstSquare, centred},      {sstRoundRect, Viewport200x100},
        {sstRoundSquare, centred},       {sstCircle, centred},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto* b = Make(0, int(i) * 105, 200, 100);
        b->SetShape(cases[i].Shape);
        b->SetText("");
        QImage img = TestSeams::Surface(b);
        const TRect& o = cases[i].Outline;
        EXPECT_EQ(b->OutlineBox(), Viewport200x100) << i;
        const int y = 50;
        EXPECT_EQ(At(img, o.Left, y), clWhite) << i;
        EXPECT_EQ(At(img, o.Right - 1, y), clWhite) << i;
        EXPECT_EQ(At(img, o.Left + 1, y), clBlack) << i;
        EXPECT_EQ(At(img, o.Left - 1, y), clSilver) << i << ": nothing outside the face";
        EXPECT_EQ(At(img, o.Right, y), clSilver) << i;
        EXPECT_EQ(At(img, 100, o.Top), clWhite) << i << ": top of the outline";
        EXPECT_EQ(At(img, 100, o.Bottom - 1), clWhite) << i;
        // Rounded corners and the circle leave the corner of their box to the panel.
        const bool round = cases[i].Shape == sstRoundRect || cases[i].Shape == sstRoundSquare ||
                           cases[i].Shape == sstCircle;
        EXPECT_EQ(At(img, o.Left, o.Top), round ? clSilver : clWhite) << i;
    }
}

TEST_F(PictButton, SideWithoutBorderRunsTheFacePastTheEdge) {
    auto* b = Make(0, 0, 200, 100);
    b->SetBordLeft(false);
    b->SetText("");
    QImage img = TestSeams::Surface(b);
    // The rings start at the left edge: viewport (2, 6, 194, 94), a quarter
    // of its height is 22.
    EXPECT_EQ(b->OutlineBox(), TRect(2 - 22, 6, 194, 94));
    EXPECT_EQ(At(img, 0, 50), clBlack) << "the face reaches the edge, its outline lies beyond";
    EXPECT_EQ(At(img, 2, 6), clWhite) << "the top outline runs to the edge without a corner";
    EXPECT_EQ(At(img, 193, 50), clWhite) << "the right side keeps its outline";
    SaveBoth(img, "tasten_pict_open_left");

    // The square shapes stay centred whatever the sides say.
    b->SetShape(sstSquare);
    img = TestSeams::Surface(b);
    EXPECT_EQ(At(img, 0, 50), clSilver);
}

TEST_F(PictButton, SilverKeyHasNoFaceButItsRowsAreFilled) {
    auto* b = Make(0, 0, 200, 100);
    b->SetColBack(clSilver);
    b->SetColBgnd(clNavy);
    QImage img = TestSeams::Surface(b);
    EXPECT_EQ(CountColour(img, Viewport200x100, clWhite), 0) << "no outline";
    const TRect& r0 = b->RowRect0();
    EXPECT_EQ(CountColour(img, r0, clSilver) + CountColour(img, r0, clAqua), r0.Width() * r0.Height())
        << "the row is filled with ColBack and the text drawn on it";
    EXPECT_GT(CountColour(img, r0, clAqua), 50);
    EXPECT_EQ(At(img, Viewport200x100.Left + 1, 50), clNavy) << "outside the row the panel shows";
    SaveBoth(img, "tasten_pict_silver");
}

TEST_F(PictButton, RowsByStyleAndTheCircleShowsOneRow) {
    struct Case {
        TShapeTypeT Shape;
        TPictStyle Style, After;
        bool Aqua, Lime, Red;
    };
    const std::vector<Case> cases = {
        {sstRectangle, oneRow, oneRow, true, false, false},
        {sstRectangle, twoRow, twoRow, true, true, false},
        {sstRectangle, threeRow, threeRow, true, true, true},
        {sstCircle, threeRow, oneRow, true, false, false},
        {sstCircle, twoRow, oneRow, true, false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto* b = Make(int(i % 3) * 210, int(i / 3) * 210, 200, 200);
        b->SetShape(c.Shape);
        b->SetPictStyle(c.Style);
        QImage img = TestSeams::Surface(b);
        EXPECT_EQ(b->PictStyle(), c.After) << i;
        EXPECT_EQ(Has(img, b->RowRect0(), clAqua), c.Aqua) << i;
        EXPECT_EQ(CountColour(img, TRect(0, 0, 200, 200), clLime) > 0, c.Lime) << i;
        EXPECT_EQ(CountColour(img, TRect(0, 0, 200, 200), clRed) > 0, c.Red) << i;
        if (c.Lime) {
            EXPECT_TRUE(Has(img, b->RowRect1(), clLime)) << i;
        }
        if (c.Red) {
            EXPECT_TRUE(Has(img, b->RowRect2(), clRed)) << i;
        }
    }

    // Row rectangles of a 200 x 200 key: viewport (9, 9, 191, 191), 182 pixels.
    auto* b = Make(420, 210, 200, 200);
    b->SetPictStyle(threeRow);
    TestSeams::Surface(b);
    int px, py;
    b->ScalePnt(0, 0, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(100, 100)) << "the centre";
    b->ScalePnt(1000, -1000, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(191, 191));
    EXPECT_EQ(b->RowRect0(), TRect(18, 18, 181, 73));
    EXPECT_EQ(b->RowRect1(), TRect(18, 75, 181, 124));
    EXPECT_EQ(b->RowRect2(), TRect(18, 126, 181, 181));
    b->SetShape(sstCircle);
    b->SetPictStyle(oneRow);
    TestSeams::Surface(b);
    EXPECT_EQ(b->RowRect0(), TRect(36, 36, 163, 163));
}

TEST_F(PictButton, TextSettersBeforeAndAfterTheFirstPaint) {
    auto* b = Make(0, 0, 200, 100);
    // Before the first paint every row stores, whatever the style.
    b->SetText1("one");
    b->SetText2("two");
    EXPECT_EQ(b->Text1(), "one");
    EXPECT_EQ(b->Text2(), "two");
    b->SetPictStyle(Picture);
    b->SetText("zero");
    EXPECT_EQ(b->Text(), "Aus") << "a picture key keeps no text";
    b->SetPictStyle(oneRow);

    TestSeams::Surface(b);
    TestSeams::FlushPaints();
    const int paints = Paints;
    // After it a row the style does not show keeps its text.
    b->SetText1("lost");
    b->SetText2("lost");
    EXPECT_EQ(b->Text1(), "one");
    EXPECT_EQ(b->Text2(), "two");

    // A changed text is drawn at once, in the refitted font, without a paint.
    const QImage before = Shown(b);
    b->SetText("Wide text here");
    const QImage after = Shown(b);
    EXPECT_EQ(b->Text(), "Wide text here");
    EXPECT_NE(before, after);
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, paints);
    auto* fresh = Make(0, 110, 200, 100);
    fresh->SetText("Wide text here");
    EXPECT_EQ(after, TestSeams::Surface(fresh)) << "the same as a paint shows it";

    b->SetPictStyle(threeRow);
    TestSeams::Surface(b);
    b->SetText2("shown");
    EXPECT_EQ(b->Text2(), "shown");
    EXPECT_TRUE(Has(Shown(b), b->RowRect2(), clRed));
}

TEST_F(PictButton, FittedFontIsWrittenBackWithoutARepaint) {
    auto* b = Make(0, 0, 200, 100);
    b->SetPictStyle(twoRow);
    ASSERT_EQ(b->Font()->Size(), 8);
    TestSeams::Surface(b);
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, 1) << "the write-back asks for no second paint";
    const int fitted = b->Font()->Size();
    EXPECT_GT(fitted, 8);
    EXPECT_GT(b->Font1()->Size(), 8) << "row 1 keeps its fitted size too";
    // The row's height bounds the fitted font.
    EXPECT_LE(std::abs(b->Font()->Height()), b->RowRect0().Height());

    // Painting again fits the same size (no write); a real change of the
    // font must still repaint afterwards.
    b->Invalidate();
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, 2);
    EXPECT_EQ(b->Font()->Size(), fitted);
    b->Font()->SetColor(clYellow);
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, 3);
    EXPECT_TRUE(Has(Shown(b), b->RowRect0(), clYellow));

    // Without fitting the font keeps its size, and so its exact height.
    b->SetFontAutom(false);
    b->Font()->SetHeight(-14);
    TestSeams::FlushPaints();
    EXPECT_EQ(b->Font()->Height(), -14);

    // A direct change of Font1 does not repaint; SetFont1 does.
    const int paints = Paints;
    b->Font1()->SetColor(clFuchsia);
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, paints);
    TFont f;
    f.SetColor(clYellow);
    b->SetFont1(&f);
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, paints + 1);
    EXPECT_TRUE(Has(Shown(b), b->RowRect1(), clYellow));
}

TEST_F(PictButton, BlinkingHidesTheContentWhileThePhaseIsHigh) {
    auto* b = Make(0, 0, 200, 100);
    b->SetPictStyle(twoRow);
    // Before the first paint nothing is drawn and the blinker waits.
    b->SetBlinkOn(true);
    b->SetBlinkOn(false);
    QImage img = TestSeams::Surface(b);
    ASSERT_TRUE(Has(img, b->RowRect0(), clAqua));

    auto shown = [&] {
        QImage s = Shown(b);
        const bool row0 = Has(s, b->RowRect0(), clAqua), row1 = Has(s, b->RowRect1(), clLime);
        EXPECT_EQ(row0, row1) << "both rows blink together";
        return row0;
    };
    b->SetBlinkOn(true);
    EXPECT_FALSE(shown()) << "switching on blanks at once";

    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(b->TimerId(), e));
    int changes = 0;
    bool last = shown();
    for (int tick = 1; tick <= 28; ++tick) {
        VandorTick();
        const bool now = shown();
        if (tick % 7 == e.Reload)
            EXPECT_EQ(now, !BlinkHigh) << "tick " << tick;
        else
            EXPECT_EQ(now, last) << "tick " << tick;
        changes += now != last;
        last = now;
    }
    EXPECT_GE(changes, 3);

    b->SetBlinkOn(false);
    EXPECT_TRUE(shown()) << "switching off shows at once";
    TestSeams::FlushPaints();
    EXPECT_EQ(Paints, 1) << "blinking draws without painting";
}

TEST_F(PictButton, SymbolFillsRowZeroAndBlinks) {
    auto* b = Make(0, 0, 200, 100);
    TBitmap sym;
    sym.SetSize(8, 8);
    sym.Canvas()->Brush()->SetColor(clYellow);
    sym.Canvas()->FillRect(TRect(0, 0, 8, 8));
    b->SetSymbol(&sym);
    EXPECT_EQ(b->Symbol()->Width(), 8) << "a copy";
    EXPECT_NE(b->Symbol(), &sym);
    b->SetPictStyle(Picture);
    QImage img = TestSeams::Surface(b);
    const TRect& r0 = b->RowRect0();
    EXPECT_EQ(r0, TRect(15, 10, 184, 89));
    EXPECT_EQ(CountColour(img, r0, clYellow), r0.Width() * r0.Height());
    EXPECT_FALSE(Has(img, r0, clAqua)) << "no text on a picture key";

    b->SetBlinkOn(true);
    EXPECT_EQ(CountColour(Shown(b), r0, clBlack), r0.Width() * r0.Height());
    b->SetBlinkOn(false);
    EXPECT_EQ(CountColour(Shown(b), r0, clYellow), r0.Width() * r0.Height());
}

TEST_F(PictButton, GroupsOnPanelsAndForms) {
    auto* panel = new TPanelStub(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 760, 200);
    std::vector<TPictButton*> onPanel;
    for (int i = 0; i < 3; ++i) {
        auto* b = Make(10 + 110 * i, 10, 100, 100, panel);
        b->SetButtonStyle(tsPushPull);
        b->SetGroupIndex(1);
        onPanel.push_back(b);
    }
    auto states = [](const std::vector<TPictButton*>& v) {
        std::vector<bool> s;
        for (auto* b : v) s.push_back(b->Down());
        return s;
    };
    using V = std::vector<bool>;
    ClickOn(onPanel[0]);
    ClickOn(onPanel[2]);
    EXPECT_EQ(states(onPanel), (V{false, false, true}));
    ClickOn(onPanel[2]);
    EXPECT_EQ(states(onPanel), (V{false, false, false})) << "a panel owns nothing: the pressed one clicks up";

    // On the form, which owns them, a pressed member ignores its mouse-down.
    std::vector<TPictButton*> onForm;
    for (int i = 0; i < 2; ++i) {
        auto* b = Make(10 + 110 * i, 250, 100, 100);
        b->SetButtonStyle(tsPushPull);
        b->SetGroupIndex(1);
        onForm.push_back(b);
    }
    int ups = 0, clicks = 0;
    onForm[1]->OnUp = [&](TObject*) { ++ups; };
    onForm[1]->OnClick = [&](TObject*) { ++clicks; };
    ClickOn(onForm[0]);
    ClickOn(onForm[1]);
    EXPECT_EQ(states(onForm), (V{false, true}));
    ClickOn(onForm[1]);
    EXPECT_EQ(states(onForm), (V{false, true}));
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 2) << "the mouse-up still clicks";
    onForm[1]->SetAllowAllUp(true);
    ClickOn(onForm[1]);
    EXPECT_EQ(states(onForm), (V{false, false}));
    EXPECT_EQ(ups, 1);

    // Other classes of the same group on the same parent, and Down set by
    // the program: all one group.
    auto* bevel = new TBevel3D(Form);
    bevel->SetParent(Form);
    bevel->SetBounds(300, 250, 60, 60);
    bevel->SetButtonStyle(tsPushPull);
    bevel->SetGroupIndex(1);
    onForm[0]->SetDown(true);
    bevel->SetDown(true);
    EXPECT_EQ(states(onForm), (V{false, false}));
    ClickOn(onForm[1]);
    EXPECT_EQ(states(onForm), (V{false, true}));
    EXPECT_FALSE(bevel->Down());
    EXPECT_FALSE(onPanel[0]->Down()) << "a group lives on one parent";

    // A push key cannot be put down by the program.
    auto* push = Make(500, 250, 100, 100);
    push->SetButtonStyle(tsPush);
    push->SetGroupIndex(1);
    push->SetDown(true);
    EXPECT_FALSE(push->Down());
    EXPECT_TRUE(onForm[1]->Down());
}

TEST_F(PictButton, PressedKeyWhileBlinkingStaysBlankAndTinyKeysPaint) {
    auto* b = Make(0, 0, 200, 100);
    b->SetButtonStyle(tsPushPull);
    TestSeams::Surface(b);
    b->SetBlinkOn(true);
    b->SetDown(true);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(Has(Shown(b), b->RowRect0(), clAqua)) << "pressing redraws the content as the blink wants it";
    EXPECT_EQ(At(Shown(b), 1, 1), clGray) << "the sunk bevel inside the button frame";

    // Keys too small for a face: no division by a zero extent.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {8, 8}, {9, 200}, {300, 9}, {10, 10}}) {
        for (TShapeTypeT s : {sstRectangle, sstCircle, sstRoundSquare}) {
            auto* t = Make(300, 300, w, h);
            t->SetShape(s);
            t->SetPictStyle(threeRow);
            TestSeams::Surface(t);
            EXPECT_TRUE(t->Painted());
            t->SetText("x");
            t->SetBlinkOn(true);
            t->SetBlinkOn(false);
            delete t;
        }
    }

    // A slim square key: a logical window of millions of units still maps
    // its centre to the middle of the viewport (no overflow of the products).
    auto* slim = Make(700, 0, 9, 3000);
    slim->SetShape(sstSquare);
    TestSeams::Surface(slim);
    int px = 0, py = 0;
    slim->ScalePnt(0, 0, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(4, 1500));
    slim->ScalePnt(0, -1000000, px, py);
    EXPECT_EQ(py, 2000) << "the square: 2000 units are the viewport's width (1 pixel) in y too";
}

TEST_F(PictButton, Pictures) {
    // Every shape (columns) with a symbol and one to three rows (rows of
    // keys), released and pressed side by side.
    Form->SetClientWidth(10 * 74 + 10);
    Form->SetClientHeight(4 * 124 + 10);
    TBitmap sym;
    sym.SetSize(16, 16);
    TCanvas* c = sym.Canvas();
    c->Brush()->SetColor(clNavy);
    c->FillRect(TRect(0, 0, 16, 16));
    c->Brush()->SetColor(clYellow);
    c->Pen()->SetColor(clYellow);
    const TPoint tri[3] = {{3, 13}, {13, 13}, {8, 2}};
    c->Polygon(tri, 3);
    const TShapeTypeT shapes[] = {sstRectangle, sstSquare, sstRoundRect, sstRoundSquare, sstCircle};
    const TPictStyle styles[] = {Picture, oneRow, twoRow, threeRow};
    std::vector<TPictButton*> keys;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 10; ++col) {
            const bool tall = row % 2 == 1;
            auto* b = Make(10 + col * 74, 10 + row * 124, tall ? 64 : 70, tall ? 110 : 64);
            b->SetShape(shapes[col / 2]);
            b->SetButtonStyle(tsPushPull);
            b->SetSymbol(&sym);
            b->SetPictStyle(styles[row]);
            if (styles[row] != Picture) b->SetText("Aus");
            if (col % 2 == 1) b->SetDown(true);
            keys.push_back(b);
        }
    QImage img = TestSeams::Surface(Form);
    for (auto* b : keys) {
        QImage k = TestSeams::Surface(b);
        for (int y = 0; y < k.height(); ++y)
            for (int x = 0; x < k.width(); ++x) img.setPixel(b->Left() + x, b->Top() + y, k.pixel(x, y));
        const bool pressed = b->Down();
        EXPECT_EQ(At(k, 1, 1), pressed ? clGray : clWhite);
        if (b->PictStyle() == Picture)
            EXPECT_TRUE(Has(k, b->RowRect0(), clYellow));
        else
            EXPECT_TRUE(Has(k, b->RowRect0(), clAqua));
    }
    SaveBoth(img, "tasten_pict_shapes");
}

}  // namespace
