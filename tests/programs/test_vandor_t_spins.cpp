// vandor_t's spin-element and thumb-wheel forms: the lined-up value with its
// unit, the sized and restyled spin element, and the thumb wheel's display
// type, colours, size, limiter, event choice and repeat.
#include <memory>

#include "ProgramsTestSupport.h"
#include "SpinForms.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"

using namespace VandorT;

namespace {
// Centre by integer division; the tests aim their clicks at the up buttons with it.
TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

using SerieSpinForm = DemoFormTest<TSerieSpinDemo>;
using Spin7SegForm = DemoFormTest<TSpin7SegDemo>;

// A step of a spin element through its handler, as a click does.
void Step(TPosListSpin* S, int Row) {
    // The position has to be set first, since the handler is given only the spin and finds the new
    // row there.
    S->SetPosition(Row);
    S->onChanging(S);
}
}  // namespace

TEST_F(SerieSpinForm, ValueAndUnitFollowTheSpins) {
    TSerieSpinDemo* F = Form.get();
    EXPECT_EQ(F->Caption(), "SerieSpin Demo");
    // The starting value is the product of the two spins: 100 * 1e-9 = 1e-7, shown as "1.0E-07".
    // The unit text carries its own leading space.
    EXPECT_EQ(F->SpinNum->PosInteger(), 100);
    EXPECT_DOUBLE_EQ(F->SpinPot->PosFloat(), 1e-9);
    EXPECT_EQ(F->SpinUn->PosString(), "F");
    EXPECT_EQ(F->NumOut->ValueText(), "1.0E-07");
    EXPECT_EQ(F->NumOut->UnitText(), " F");
    EXPECT_EQ(F->SerieSpin->PosText()->Count(), 44);
    EXPECT_EQ(F->SerieSpin->PosString(), "m");

    // Row numbers of the number and power spins with the value they must give together. Rows 6 and
    // 7 of the power spin are compared with the same number row 8: 500e3 becomes 500e6, a factor
    // of 1000.
    struct {
        int Num, Pot;
        double Value;
    } const Cases[] = {{0, 4, 1.0}, {8, 6, 500e3}, {2, 0, 5e-12}, {3, 2, 10e-6}, {8, 7, 500e6}};
    for (const auto& C : Cases) {
        Step(F->SpinNum, C.Num);
        Step(F->SpinPot, C.Pot);
        // The tolerance is relative, because the values reach from 5e-12 to 500e6. A fixed 1e-9
        // would accept 0 in place of 5e-12.
        EXPECT_NEAR(F->NumOut->ValueFloat(), C.Value, C.Value * 1e-9) << C.Num << " " << C.Pot;
    }
    Step(F->SpinUn, 5);
    EXPECT_EQ(F->NumOut->UnitText(), " V");
    // The separating space is put in front of the empty text as well, so the unit is " " and not
    // "".
    Step(F->SpinUn, 8);  // the empty row
    EXPECT_EQ(F->NumOut->UnitText(), " ");
    // a real click on the number's up button steps and updates the value
    const double Before = F->NumOut->ValueFloat();
    Step(F->SpinNum, 0);
    // The paints are flushed before the up button's rectangle is read, and the click then goes
    // through the mouse and not through Step.
    TestSeams::FlushPaints();
    const TPoint U = Mid(F->SpinNum->UpRect());
    TestSeams::Click(F->SpinNum, U.X, U.Y);
    EXPECT_NE(F->SpinNum->Position(), 0);
    EXPECT_NE(F->NumOut->ValueFloat(), Before);
}

TEST_F(SerieSpinForm, SizerBevelsAndColours) {
    TSerieSpinDemo* F = Form.get();
    EXPECT_EQ(F->SerieSpin->Width(), 135);
    EXPECT_EQ(F->SerieSpin->Height(), 94);
    // The width is 230 less the whole part of the slider's value, and the height is seven tenths
    // of the width: 100.7 counts as 100, so the width is 130 and the height 91. Rounding up to 101
    // would give 129.
    struct {
        double Value;
        int W, H;
    } const Sizes[] = {{0, 230, 161}, {150, 80, 56}, {100.7, 130, 91}};
    for (const auto& S : Sizes) {
        F->Sizer->SetValue(S.Value);
        F->Sizer->OnChanging(F->Sizer);
        EXPECT_EQ(F->SerieSpin->Width(), S.W) << S.Value;
        EXPECT_EQ(F->SerieSpin->Height(), S.H) << S.Value;
        // Resizing must leave the left edge in place.
        EXPECT_EQ(F->SerieSpin->Left(), 12);
    }

    TestSeams::ClearBeeps();
    Step(F->SerieSpin, 3);
    EXPECT_EQ(TestSeams::BeepCount(), 1);

    // The two LEDs exclude each other, so switching on "lowered" must also switch off "raised".
    TestSeams::Click(F->LoweredLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->BevelOut(), bvLowered);
    EXPECT_FALSE(F->RaisedLed->Checked());
    TestSeams::Click(F->RaisedLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->BevelOut(), bvRaised);
    // Clicked twice, because the LED toggles the bevel width between 2 and 1.
    TestSeams::Click(F->WidthLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->BevWidth(), 2);
    TestSeams::Click(F->WidthLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->BevWidth(), 1);

    // the colour buttons: the dialog starts at the colour, OK assigns, Cancel keeps
    TestSeams::TCommonDialogAnswer Ok;
    Ok.Color = clTeal;
    // Queued before the click, which opens the dialog and uses up the answer.
    TestSeams::QueueDialogAnswer(Ok);
    TestSeams::Click(F->BackLed, 8, 10);
    ASSERT_EQ(TestSeams::CommonDialogs().size(), 1u);
    EXPECT_EQ(TestSeams::CommonDialogs()[0].Color, clMaroon);
    EXPECT_EQ(F->SerieSpin->ColTxtBack(), clTeal);
    Ok.Color = clFuchsia;
    TestSeams::QueueDialogAnswer(Ok);
    TestSeams::Click(F->TextLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->Font()->Color(), clFuchsia);
    // The cancel follows an accepted clFuchsia, so that is the colour that must remain.
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    TestSeams::Click(F->TextLed, 8, 10);
    EXPECT_EQ(F->SerieSpin->Font()->Color(), clFuchsia);
}

TEST_F(Spin7SegForm, SelectorsSetTheWheelUnderTest) {
    TSpin7SegDemo* F = Form.get();
    TSpin7Seg* S = F->Spin7S;
    EXPECT_EQ(F->Caption(), "Daumenrad-Schalter Demo");
    EXPECT_EQ(S->ValueInt(), 8);
    EXPECT_TRUE(S->Limiter());
    EXPECT_EQ(S->RepSpeed(), 300);
    EXPECT_EQ(F->SelSpeed->GetPosStr(), "3/sec");
    EXPECT_EQ(F->Spin7Seg2->ValueChar(), '+');

    const TDispType Types[] = {sign, decimal, hexa, alphanum};
    const TColor Backs[] = {clBlack, clGray, clRed, clBlue};
    const TColor Segms[] = {clBlack, clWhite, clRed, clAqua};
    // The row number is the index into all three lists. The three groups are set together and
    // checked afterwards, so a handler that disturbed another setting would show up.
    for (int I = 0; I < 4; ++I) {
        F->Modus->SetItemIndex(I);
        F->Modus->OnClick(F->Modus);
        F->SelBackCol->SetItemIndex(I);
        F->SelBackCol->OnClick(F->SelBackCol);
        F->SelDigitCol->SetItemIndex(I);
        F->SelDigitCol->OnClick(F->SelDigitCol);
        EXPECT_EQ(S->DispTyp(), Types[I]);
        EXPECT_EQ(S->ColBack(), Backs[I]);
        EXPECT_EQ(S->ColSegm(), Segms[I]);
    }

    // Width is 50 plus 5 per step and height 84 plus 4.2 per step, cut to a whole number: position
    // 3 gives 65 and 84 + 12.6 = 96. The positions go up and down, so sizes that built on the
    // previous one would fail.
    struct {
        int Pos, W, H;
    } const Sizes[] = {{0, 50, 84}, {10, 100, 126}, {5, 75, 105}, {3, 65, 96}};
    for (const auto& Z : Sizes) {
        F->ScrollW->SetPosition(Z.Pos);
        F->ScrollH->SetPosition(Z.Pos);
        EXPECT_EQ(S->Width(), Z.W) << Z.Pos;
        EXPECT_EQ(S->Height(), Z.H) << Z.Pos;
    }

    TestSeams::Click(F->ItalicCheck, 5, 5);
    for (TSpin7Seg* W : {F->Spin7S, F->Spin7Seg2, F->Spin7Seg3, F->Spin7Seg4}) EXPECT_TRUE(W->Italic());
    TestSeams::Click(F->LimitCheck, 5, 5);
    EXPECT_FALSE(S->Limiter());
    // The repeat time is in milliseconds: five steps a second make 200. Position 0 gives 0.
    F->SelSpeed->SetPosition(5);
    F->SelSpeed->onChanged(F->SelSpeed);
    EXPECT_EQ(S->RepSpeed(), 200);
    F->SelSpeed->SetPosition(0);
    F->SelSpeed->onChanged(F->SelSpeed);
    EXPECT_EQ(S->RepSpeed(), 0);
}

TEST_F(Spin7SegForm, BeepFollowsTheChosenEvent) {
    TSpin7SegDemo* F = Form.get();
    TSpin7Seg* S = F->Spin7S;
    // Repeat speed 0 comes first, so that a held button does not add steps and beeps of its own to
    // the counts below.
    F->SelSpeed->SetPosition(0);
    F->SelSpeed->onChanged(F->SelSpeed);
    S->SetValueInt(4);
    TestSeams::FlushPaints();
    // Returns the number of beeps between press and release, which tells the two events apart; the
    // caller reads the total afterwards. The local Mid hides the function of that name from its
    // declaration on, so the centre has to be worked out before it.
    auto ClickUp = [S] {
        const TPoint U = Mid(S->UpRect());
        TestSeams::MouseDown(S, mbLeft, {ssLeft}, U.X, U.Y);
        const int Mid = TestSeams::BeepCount();
        TestSeams::MouseUp(S, mbLeft, {}, U.X, U.Y);
        return Mid;
    };
    // unchecked: the step beeps while the button is down
    TestSeams::ClearBeeps();
    EXPECT_EQ(ClickUp(), 1);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    // checked: only the release beeps
    TestSeams::Click(F->EventCheck, 5, 5);
    TestSeams::ClearBeeps();
    EXPECT_EQ(ClickUp(), 0);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    // Two clicks from 4 give 6, so the step is made in both settings and only the moment of the
    // beep changes.
    EXPECT_EQ(S->ValueInt(), 6);
    // at the limiter's end a press changes nothing and beeps nothing
    S->SetValueInt(9);
    TestSeams::ClearBeeps();
    ClickUp();
    EXPECT_EQ(S->ValueInt(), 9);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
}

TEST(SpinFormPictures, Saved) {
    // A lives on until the end of the test, so the second form is shown and grabbed while the
    // first still exists.
    std::unique_ptr<TForm> A(new TSerieSpinDemo(nullptr));
    A->Show();
    TestSeams::FlushPaints();
    TestSupport::SavePng(TestSeams::Grab(A.get()), "vandor_t_seriespin.png");
    std::unique_ptr<TForm> B(new TSpin7SegDemo(nullptr));
    B->Show();
    TestSeams::FlushPaints();
    TestSupport::SavePng(TestSeams::Grab(B.get()), "vandor_t_spin7seg.png");
}
