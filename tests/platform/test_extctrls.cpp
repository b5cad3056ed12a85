// Panels, bevels, shapes, images, timers and radio groups.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRadioButton>

#include "ExtCtrls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Checks the panel, bevel, shape, image, timer and radio group controls by what they draw and
// report. The drawing tests place a control on a white form, show it, take its surface as a QImage
// and compare single pixels; both sides pass through two colour helpers, so a stored pixel and a
// symbolic system colour meet as plain RGB. A surface is fetched again after a property changes,
// because the earlier QImage keeps the old picture. The timer test needs no form: it advances a
// simulated clock and runs the posted messages before it reads the tick count.
TColor At(const QImage& I, int X, int Y) { return QRgbToColor(I.pixel(X, Y)); }
// clBtnFace and its kin are system colour codes rather than RGB values; unresolved, they would not
// equal a pixel.
TColor Rgb(TColor C) { return ColorToRGB(C); }

struct ExtForm : ::testing::Test {
    TForm* Form = nullptr;
    std::vector<std::string> Log;
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Form->SetColor(clWhite);
    }
    void TearDown() override { delete Form; }
    // The form owns the control even when P is its parent, so deleting the form in TearDown frees
    // it and a test deletes nothing itself.
    template <class C> C* Make(int L, int T, int W, int H, TWinControl* P = nullptr) {
        auto* X = new C(Form);
        X->SetParent(P ? P : Form);
        X->SetBounds(L, T, W, H);
        return X;
    }
    // The order matters: the form is visible, its events are handled and pending paints are done
    // before a test takes a surface.
    void ShowForm() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }
};

TEST_F(ExtForm, PanelBevelsBorderAndCaption) {
    auto* P = Make<TPanel>(10, 10, 120, 40);
    P->SetBevelInner(bvLowered);
    P->SetBorderWidth(2);
    P->SetCaption("Panel");
    auto* C = Make<TPanel>(0, 0, 10, 10, P);
    // alClient gives the child what the frame leaves free: outer bevel 1 + border 2 + inner bevel
    // 1 = 4 on each side, so 120 x 40 shrinks to 4..116 by 4..36.
    C->SetAlign(alClient);
    EXPECT_EQ(C->BoundsRect(), TRect(4, 4, 116, 36));  // inside both bevels and the border
    // Hidden before drawing, since it would cover the caption that is searched for below.
    C->SetVisible(false);
    ShowForm();
    QImage S = TestSeams::Surface(P);
    TestSupport::SavePng(S, "extctrls_panel");
    EXPECT_EQ(At(S, 0, 20), Rgb(clBtnHighlight));  // raised outer bevel
    EXPECT_EQ(At(S, 119, 20), Rgb(clBtnShadow));
    EXPECT_EQ(At(S, 1, 20), Rgb(clBtnFace));    // the border
    EXPECT_EQ(At(S, 3, 20), Rgb(clBtnShadow));  // lowered inner bevel
    EXPECT_EQ(At(S, 116, 20), Rgb(clBtnHighlight));
    // the caption is centred
    int L = S.width(), R = -1;
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 115; ++x)
            if (At(S, x, y) == Rgb(clBlack)) {
                L = std::min(L, x);
                R = std::max(R, x);
            }
    // R stays -1 when no black pixel was found; stopping here keeps the centre from being worked
    // out from nothing.
    ASSERT_GE(R, 0);
    EXPECT_NEAR((L + R) / 2, 60, 2);
    P->SetAlignment(taLeftJustify);
    S = TestSeams::Surface(P);
    bool Ink = false;
    for (int y = 5; y < 35; ++y)
        for (int x = 4; x < 12; ++x) Ink |= At(S, x, y) == Rgb(clBlack);
    EXPECT_TRUE(Ink);
}

TEST_F(ExtForm, BevelShapesAndStyles) {
    auto* B = Make<TBevel>(10, 10, 40, 30);
    ShowForm();
    QImage S = TestSeams::Surface(B);
    EXPECT_EQ(At(S, 0, 10), Rgb(clBtnShadow));  // lowered box: shadow top-left
    EXPECT_EQ(At(S, 39, 10), Rgb(clBtnHighlight));
    EXPECT_EQ(At(S, 10, 29), Rgb(clBtnHighlight));
    EXPECT_EQ(At(S, 10, 10), Rgb(clWhite));  // the parent shows through
    B->SetStyle(bsRaised);
    B->SetShape(bsTopLine);
    S = TestSeams::Surface(B);
    EXPECT_EQ(At(S, 10, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(At(S, 10, 1), Rgb(clBtnShadow));
    // A top line has no sides: the left column, which held the shadow of the box, shows the form's
    // colour again.
    EXPECT_EQ(At(S, 0, 10), Rgb(clWhite));
}

TEST_F(ExtForm, ShapeUsesItsPenAndBrush) {
    auto* Sh = Make<TShape>(10, 10, 60, 40);
    Sh->Brush()->SetColor(clRed);
    Sh->Pen()->SetColor(clBlue);
    ShowForm();
    QImage S = TestSeams::Surface(Sh);
    EXPECT_EQ(At(S, 0, 0), Rgb(clBlue));
    EXPECT_EQ(At(S, 59, 39), Rgb(clBlue));
    EXPECT_EQ(At(S, 30, 20), Rgb(clRed));
    Sh->SetShape(stCircle);  // a 40 x 40 circle in the middle
    Sh->Brush()->SetColor(clLime);
    S = TestSeams::Surface(Sh);
    TestSupport::SavePng(S, "extctrls_shape_circle");
    EXPECT_EQ(At(S, 30, 20), Rgb(clLime));
    EXPECT_EQ(At(S, 2, 20), Rgb(clWhite));  // outside the circle
    // The circle's side is the shorter one, 40, so it starts at (60 - 40) / 2 = 10.
    EXPECT_EQ(At(S, 10, 20), Rgb(clBlue));  // its left edge
    Sh->Pen()->SetWidth(4);  // a changed pen repaints
    S = TestSeams::Surface(Sh);
    EXPECT_EQ(At(S, 12, 20), Rgb(clBlue));
}

TEST_F(ExtForm, ImageStretchesCentresAndOffersItsCanvas) {
    auto* I = Make<TImage>(10, 10, 40, 40);
    TBitmap B;
    B.SetSize(10, 10);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(TRect(0, 0, 10, 10));
    I->Picture()->SetGraphic(&B);
    ShowForm();
    QImage S = TestSeams::Surface(I);
    EXPECT_EQ(At(S, 5, 5), Rgb(clRed));
    EXPECT_EQ(At(S, 20, 20), Rgb(clWhite));
    I->SetCenter(true);
    S = TestSeams::Surface(I);
    EXPECT_EQ(At(S, 5, 5), Rgb(clWhite));
    // (40 - 10) / 2 = 15: the bitmap now covers 15..24 both ways, which holds 20 but not 5.
    EXPECT_EQ(At(S, 20, 20), Rgb(clRed));
    I->SetStretch(true);
    S = TestSeams::Surface(I);
    // Stretching wins over centring, which is still on: the 10 x 10 bitmap fills the 40 x 40
    // control.
    EXPECT_EQ(At(S, 1, 1), Rgb(clRed));
    EXPECT_EQ(At(S, 38, 38), Rgb(clRed));
    // drawing on the image's canvas changes the picture and the screen
    I->Canvas()->Brush()->SetColor(clBlue);
    // The canvas counts in bitmap pixels. The 5 x 5 square is stretched four times to 20 x 20 on
    // screen, so (2, 2) turns blue and (30, 30) stays red.
    I->Canvas()->FillRect(TRect(0, 0, 5, 5));
    S = TestSeams::Surface(I);
    EXPECT_EQ(At(S, 2, 2), Rgb(clBlue));
    EXPECT_EQ(At(S, 30, 30), Rgb(clRed));
    // an empty image gets a bitmap of its size
    auto* E = Make<TImage>(60, 10, 30, 20);
    EXPECT_EQ(E->Canvas()->Image()->width(), 30);
    TIcon Icon;
    QImage Ic(8, 8, QImage::Format_ARGB32);
    Ic.fill(Qt::red);
    Icon.SetImage(Ic);
    E->Picture()->SetGraphic(&Icon);
    EXPECT_THROW(E->Canvas(), EInvalidOperation);
}

TEST(ExtCtrls, TimerFiresThroughTheLayersTimers) {
    int Ticks = 0;
    TObject* Sender = nullptr;
    {
        TTimer T(nullptr);
        T.OnTimer = [&](TObject* S) {
            ++Ticks;
            Sender = S;
        };
        ASSERT_NE(T.TimerId(), 0u);
        // A new timer is enabled at 1000 ms, so it has an id before a property is set.
        EXPECT_EQ(TestSeams::TimerInterval(T.TimerId()), 1000u);
        TestSeams::AdvanceTimers(3000);
        TestSeams::ProcessPosted();
        EXPECT_EQ(Ticks, 3);
        EXPECT_EQ(Sender, &T);
        T.SetInterval(100);
        TestSeams::AdvanceTimers(1000);
        TestSeams::ProcessPosted();
        // 1000 / 100 = 10 more ticks on top of the first 3.
        EXPECT_EQ(Ticks, 13);
        T.SetEnabled(false);
        EXPECT_EQ(T.TimerId(), 0u);
        TestSeams::AdvanceTimers(1000);
        TestSeams::ProcessPosted();
        EXPECT_EQ(Ticks, 13);
        T.SetEnabled(true);
        T.SetInterval(0);  // no interval: no timer
        EXPECT_EQ(T.TimerId(), 0u);
        T.SetInterval(50);
        UINT_PTR Id = T.TimerId();
        // Fires the timer by hand, without moving the clock: one tick, 13 + 1.
        ASSERT_TRUE(TestSeams::FireTimer(Id));
        TestSeams::ProcessPosted();
        EXPECT_EQ(Ticks, 14);
    }
    // the timer is gone with the component
    size_t Left = TestSeams::ActiveTimers().size();
    {
        TTimer T(nullptr);
        EXPECT_EQ(TestSeams::ActiveTimers().size(), Left + 1);
    }
    EXPECT_EQ(TestSeams::ActiveTimers().size(), Left);
    // no timer to be had
    TestSeams::FailSetTimer(1);
    EXPECT_THROW(TTimer T(nullptr), EOutOfResources);
    // Lifts the forced failure, which would otherwise reach timers made by later tests.
    TestSeams::FailSetTimer(0);
}

TEST_F(ExtForm, RadioGroupButtonsColumnsAndClicks) {
    auto* G = Make<TRadioGroup>(10, 10, 200, 80);
    G->OnClick = [&](TObject*) { Log.push_back(std::to_string(G->ItemIndex())); };
    {
        // Columns, items and index are set while the form counts as loading; the braces end that
        // state before the log is checked.
        TLoadingBracket Bracket(Form);
        G->SetColumns(2);
        G->Items()->SetCommaText("One,Two,Three");
        G->SetItemIndex(1);  // design value: no click
    }
    EXPECT_TRUE(Log.empty());
    ASSERT_EQ(G->ControlCount(), 3);
    EXPECT_TRUE(G->Buttons(1)->Checked());
    // two columns: One and Two on the left, Three on the right
    EXPECT_EQ(G->Buttons(0)->Left(), 8);
    // Three items in two columns make two rows, filled downwards, so button 2 heads the second
    // column, (200 - 10) / 2 = 95 to the right of the first.
    EXPECT_EQ(G->Buttons(2)->Left(), 8 + (200 - 10) / 2);
    EXPECT_EQ(G->Buttons(2)->Top(), G->Buttons(0)->Top());
    EXPECT_GT(G->Buttons(1)->Top(), G->Buttons(0)->Top());
    ShowForm();
    TestSeams::Click(G->Buttons(2), 6, 8);
    EXPECT_EQ(G->ItemIndex(), 2);
    EXPECT_FALSE(G->Buttons(1)->Checked());
    G->SetItemIndex(0);  // at run time a change clicks
    G->SetItemIndex(0);
    G->SetItemIndex(9);  // beyond the last: the last
    EXPECT_EQ(G->ItemIndex(), 2);
    // The mouse click gives the first entry and the change to 0 the second; setting 0 again is
    // silent, and 9, cut to 2, gives the third.
    EXPECT_EQ(Log, (std::vector<std::string>{"2", "0", "2"}));
    G->Items()->Delete(2);
    // The selected last item is gone, so the selection falls back to the new last one.
    EXPECT_EQ(G->ItemIndex(), 1);
    EXPECT_EQ(G->ControlCount(), 2);
    G->SetEnabled(false);
    EXPECT_FALSE(G->Buttons(0)->Enabled());
    QImage Shot = TestSeams::Grab(Form);
    TestSupport::SavePng(Shot, "extctrls_radiogroup");
}

}  // namespace
