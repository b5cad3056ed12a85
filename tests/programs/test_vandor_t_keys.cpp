// vandor_t's command-key, keyboard and roll-bar forms: the three key forms'
// shared controls and reports, the keyboard's labels, the arrow button's
// selectors, and pictures of the forms.
#include <memory>

#include "CommandKeyForms.h"
#include "KeyBoardForm.h"
#include "ProgramsTestSupport.h"
#include "RollFormForm.h"
#include "TestSeams.h"
#include "TestSupport.h"

using namespace VandorT;

namespace {
// Integer halves are precise enough here, since the point only has to land inside the button. A
// rectangle from 10 to 21 gives 15.
TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
// Steps the service by hand, so a test measures held time in ticks and does not wait on a real
// clock.
void Ticks(int N) {
    for (int i = 0; i < N; ++i) VandorTick();
}
// Moves a spin box to Row as the user would see it and fires its onChanging.
void SpinTo(TTextSpin* S, int Row) {
    // The position is set before the handler runs, so a handler that reads the spinner sees the
    // new row.
    S->SetPosition(Row);
    if (S->onChanging) S->onChanging(S);
}

// One of the three key forms, its key and the buttons pressed in the tests.
struct TKeyCase {
    const char* Caption;
    int Width, Height;
    std::function<TCommandKeyDemo*()> Make;
    // Casts down to the concrete form, so it may only be given a form built by Make of the same
    // row.
    std::function<TArrowPadBase*(TCommandKeyDemo*)> Key;
    int Press;        // the button pressed
    char Down, Up;    // its codes when it goes down and up
    // When false, a press and release together give one beep and not two.
    bool ReportsUp;   // the status fields follow the release too
    // This is the spinner's own repeat, not the repeat it sets on the key, which starts at 0.
    int SpinRepeat;   // the repeat of the speed spinner itself
    const char* First;  // the first row of the speed spinner
};

const TKeyCase& KeyCase(int I) {
    static const TKeyCase Cases[] = {
        {"JoyStick Demo", 437, 278, [] { return new TJoyStickDemo(nullptr); },
         [](TCommandKeyDemo* F) { return static_cast<TJoyStickDemo*>(F)->JoyStick; }, TJoyStick::btN, 0, 0, true, 300,
         "off"},
        {"LeftRight Demo", 430, 263, [] { return new TLeftRightDemo(nullptr); },
         [](TCommandKeyDemo* F) { return static_cast<TLeftRightDemo*>(F)->LeftRightBtn; }, TLeftRightT::btLeft, 0, 0,
         true, 300, "off"},
        {"UpDown Demo", 351, 275, [] { return new TUpDownDemo(nullptr); },
         [](TCommandKeyDemo* F) { return static_cast<TUpDownDemo*>(F)->UpDownBtn; }, TUpDownT::btUp, 0, 0, false, 500,
         "Repeat"},
    };
    return Cases[I];
}

class CommandKeyForms : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    // The form has to exist before its key can be fetched. It is then shown and painted, so each
    // test starts from a form already on screen.
    void SetUp() override {
        ProgramTest::SetUp();
        C = &KeyCase(GetParam());
        F.reset(C->Make());
        K = C->Key(F.get());
        F->Show();
        TestSeams::FlushPaints();
    }
    // The form is destroyed while the base fixture is still set up. K points to that form's key
    // and must not be used after this.
    void TearDown() override {
        F.reset();
        ProgramTest::TearDown();
    }
    // Leaves the button held down until Release, so ticks run in between count as holding time.
    // The point is taken from the button's current rectangle, so it follows the layout.
    void Press() { TestSeams::MouseDown(K, mbLeft, {ssLeft}, Mid(K->ButtonRect(C->Press)).X, Mid(K->ButtonRect(C->Press)).Y); }
    void Release() { TestSeams::MouseUp(K, mbLeft, {}, Mid(K->ButtonRect(C->Press)).X, Mid(K->ButtonRect(C->Press)).Y); }
    const TKeyCase* C = nullptr;
    std::unique_ptr<TCommandKeyDemo> F;
    TArrowPadBase* K = nullptr;
};
}  // namespace

// Checks the state each form opens with, then one press and release. The beep count stands for the
// number of key events the form has reported.
TEST_P(CommandKeyForms, DesignStateAndKeyReport) {
    EXPECT_EQ(F->Caption(), C->Caption);
    EXPECT_EQ(F->ClientWidth(), C->Width);
    EXPECT_EQ(F->ClientHeight(), C->Height);
    ASSERT_EQ(F->RepeatSpeed->PosText()->Count(), 6);
    EXPECT_EQ(F->RepeatSpeed->GetPosStr(), C->First);
    EXPECT_EQ(F->RepeatSpeed->RepSpeed(), C->SpinRepeat);
    EXPECT_EQ(K->RepSpeed(), 0);
    EXPECT_FALSE(F->RastCheck->Checked());
    EXPECT_FALSE(F->LockCheck->Checked());
    EXPECT_EQ(F->SelBevelOut->ItemIndex(), 1);
    EXPECT_EQ(F->SelBevelIn->ItemIndex(), 0);
    EXPECT_TRUE(F->StatusChar->ReadOnly());

    // Drops beeps from before the press, so the counts below belong to this press alone.
    TestSeams::ClearBeeps();
    Press();
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    // The expected text is built as exactly one character from the code the key itself holds.
    EXPECT_EQ(F->StatusChar->Text(), std::string(1, K->Button()));
    EXPECT_EQ(F->StatusWord->Text(), StatusWordText(K->ButtonStatus()));
    EXPECT_EQ(F->StatusWord->Text().size(), 5u);
    // Copies are kept because the release may overwrite both fields.
    const std::string DownChar = F->StatusChar->Text(), DownWord = F->StatusWord->Text();
    Release();
    if (C->ReportsUp) {
        EXPECT_EQ(TestSeams::BeepCount(), 2);
        EXPECT_EQ(F->StatusChar->Text(), std::string(1, K->Button()));
        EXPECT_NE(F->StatusChar->Text(), DownChar);  // the release has its own code
    } else {
        // key-down only: the release leaves the fields as they were
        EXPECT_EQ(TestSeams::BeepCount(), 1);
        EXPECT_EQ(F->StatusChar->Text(), DownChar);
        EXPECT_EQ(F->StatusWord->Text(), DownWord);
    }
}

// The spinner row sets the key's repeat period, and the period is then checked by counting beeps
// while the button is held.
TEST_P(CommandKeyForms, RepeatSpeedRows) {
    // "3/sec" repeats OnDown every 333 ms (six ticks of the 55 ms service) while held
    const int Periods[] = {0, 1000, 500, 333, 250, 200};
    // Row 0 means no repeat. Row N above that gives N repeats a second as 1000 / N in whole
    // milliseconds, so row 3 gives 333.
    for (int Row = 0; Row < 6; ++Row) {
        SpinTo(F->RepeatSpeed, Row);
        EXPECT_EQ(K->RepSpeed(), Periods[Row]) << Row;
    }
    SpinTo(F->RepeatSpeed, 3);
    TestSeams::ClearBeeps();
    Press();
    // Nine ticks of 55 ms are 495 ms, enough for the press and at least one repeat, hence two
    // beeps or more.
    Ticks(9);  // the first repeat comes after 500 ms
    const int First = TestSeams::BeepCount();
    EXPECT_GE(First, 2);
    // A repeat falls on each sixth tick, so 18 ticks hold three of them wherever the count starts.
    // Measuring from First keeps the initial delay out of the sum.
    Ticks(18);
    EXPECT_EQ(TestSeams::BeepCount(), First + 3) << "three repeats in 18 ticks";
    Release();
    // "off" stops it
    SpinTo(F->RepeatSpeed, 0);
    // Cleared after the release above, because on two of the forms the release beeps as well.
    TestSeams::ClearBeeps();
    Press();
    // Forty ticks are 2200 ms, far beyond the first-repeat delay, so a repeat still running would
    // show. The count is read before Release, which could add its own beep.
    Ticks(40);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    Release();
}

// The same press and release is done with the check box on and then off, and only the first may
// leave the button down.
TEST_P(CommandKeyForms, RastLatchesLockAndBevels) {
    TestSeams::Click(F->RastCheck, 5, 5);
    ASSERT_TRUE(F->RastCheck->Checked());
    // With all-up disallowed, a pressed button has to stay down, which is what makes it latch.
    EXPECT_FALSE(K->AllowAllUp());
    Press();
    Release();
    EXPECT_TRUE(K->ButtonPressed(C->Press)) << "latched after the release";
    TestSeams::Click(F->RastCheck, 5, 5);
    EXPECT_TRUE(K->AllowAllUp());
    Press();
    Release();
    EXPECT_FALSE(K->ButtonPressed(C->Press)) << "springs back";

    TestSeams::Click(F->LockCheck, 5, 5);
    EXPECT_TRUE(K->LockMode());
    TestSeams::Click(F->LockCheck, 5, 5);
    EXPECT_FALSE(K->LockMode());

    // The order matches the rows of both bevel groups, so index 1 must give bvRaised.
    const TPanelBevel Bevels[] = {bvNone, bvRaised, bvLowered};
    for (int I = 0; I < 3; ++I) {
        F->SelBevelOut->SetItemIndex(I);
        // The handler is called by hand after the index is set, with no null check, so the form
        // must have assigned it.
        F->SelBevelOut->OnClick(F->SelBevelOut);
        F->SelBevelIn->SetItemIndex(I);
        F->SelBevelIn->OnClick(F->SelBevelIn);
        EXPECT_EQ(K->BevelOut(), Bevels[I]);
        EXPECT_EQ(K->BevelIn(), Bevels[I]);
    }
}

// The values are row indexes into KeyCase, so a row added there runs only once its index is listed
// here. Three tests over three rows make nine runs.
INSTANTIATE_TEST_SUITE_P(Keys, CommandKeyForms, ::testing::Values(0, 1, 2));

namespace {
class KeyFormsMisc : public ProgramTest {};
}  // namespace

// Moves each form's scroll bar and reads the size back from the key. The bars work in pixels, so
// the position and the resulting size are the same number.
TEST_F(KeyFormsMisc, SizeBarsSetTheKeySize) {
    struct {
        std::function<TForm*()> Make;
        std::function<TScrollBar*(TForm*)> Bar;
        std::function<int(TForm*)> Size;  // the size the bar sets
        // To differs from Start in each row, so a bar that did nothing would fail.
        int Start, To;
    } const Cases[] = {
        {[] { return new TJoyStickDemo(nullptr); }, [](TForm* F) { return static_cast<TJoyStickDemo*>(F)->HeightBar; },
         [](TForm* F) { return static_cast<TJoyStickDemo*>(F)->JoyStick->Width(); }, 190, 100},
        {[] { return new TLeftRightDemo(nullptr); }, [](TForm* F) { return static_cast<TLeftRightDemo*>(F)->SizeBar; },
         [](TForm* F) { return static_cast<TLeftRightDemo*>(F)->LeftRightBtn->Height(); }, 60, 90},
        {[] { return new TUpDownDemo(nullptr); }, [](TForm* F) { return static_cast<TUpDownDemo*>(F)->SizeBar; },
         [](TForm* F) { return static_cast<TUpDownDemo*>(F)->UpDownBtn->Width(); }, 60, 30},
    };
    for (const auto& Cs : Cases) {
        std::unique_ptr<TForm> F(Cs.Make());
        F->Show();
        TestSeams::FlushPaints();
        EXPECT_EQ(Cs.Bar(F.get())->Position(), Cs.Start);
        // No handler is called by hand here, unlike in SpinTo: setting the position must itself
        // resize the key.
        Cs.Bar(F.get())->SetPosition(Cs.To);
        EXPECT_EQ(Cs.Size(F.get()), Cs.To) << F->Caption();
    }
}

// Clicks keys on both bars and checks that each bar writes to its own label, with one beep per
// click.
TEST_F(KeyFormsMisc, KeyboardLabelsFollowTheKeys) {
    std::unique_ptr<TKeyBoardDemo> F(new TKeyBoardDemo(nullptr));
    F->Show();
    TestSeams::FlushPaints();
    EXPECT_EQ(F->Caption(), "KeyBoard Demo");
    EXPECT_EQ(F->AlphaBar1->AlphaButtons()->Count(), 4);
    EXPECT_FALSE(F->AlphaBar1->RastButtons());
    EXPECT_TRUE(F->AlphaBar2->RastButtons());
    EXPECT_TRUE(F->AlphaBar2->AllowAllUp());
    struct {
        TAlphaBar* Bar;
        TLabel* Label;
        char Key;
        bool Latches;
    } const Cases[] = {{F->AlphaBar1, F->Label1, 'q', false}, {F->AlphaBar1, F->Label1, '/', false},
                       {F->AlphaBar2, F->Label2, '7', true}};
    for (const auto& Cs : Cases) {
        TestSeams::ClearBeeps();
        TSpeedButton* B = Cs.Bar->GetButton(Cs.Key);
        // Stops the test on a missing key, since the click below needs a real button.
        ASSERT_NE(B, nullptr) << Cs.Key;
        TestSeams::Click(B, 5, 5);
        EXPECT_EQ(TestSeams::BeepCount(), 1) << Cs.Key;
        EXPECT_EQ(Cs.Label->Caption(), std::string(1, Cs.Key));
        // Read after the full click, so it tells a key that springs back from one that latches:
        // 'q' is up again, '7' stays down.
        EXPECT_EQ(B->Down(), Cs.Latches) << Cs.Key;
    }
    // the strip's other label is untouched by the keyboard
    TestSeams::Click(F->AlphaBar1->GetButton('a'), 5, 5);
    // The "7" was left by the last row of the table, so this check depends on that row running
    // last.
    EXPECT_EQ(F->Label2->Caption(), "7");
}

TEST_F(KeyFormsMisc, ArrowButtonSelectors) {
    std::unique_ptr<TRollFormDemo> F(new TRollFormDemo(nullptr));
    F->Show();
    TestSeams::FlushPaints();
    TArrowBtn* A = F->ArrowBtn;
    EXPECT_EQ(F->Caption(), "RollFormDemo");
    EXPECT_EQ(A->Orientation(), orLeft);
    EXPECT_TRUE(A->ShapeOn());
    // Listed in spinner row order, turning counterclockwise from the left. Row 0 is also the
    // starting direction.
    const TOrientType Dirs[] = {orLeft, orBottom, orRight, orTop};
    for (int I = 0; I < 4; ++I) {
        SpinTo(F->OrSpin, I);
        EXPECT_EQ(A->Orientation(), Dirs[I]);
    }
    const TArrBtnShape Shapes[] = {taArrow, taCircle, taSquare};
    for (int I = 0; I < 3; ++I) {
        SpinTo(F->ShapeSpin, I);
        EXPECT_EQ(A->Shape(), Shapes[I]);
    }
    // One entry per spinner row: steadily on, off, blinking, disabled. Only the last one disables
    // the button.
    struct {
        bool Enabled, Blink, On;
    } const Blink[] = {{true, false, true}, {true, false, false}, {true, true, false}, {false, false, false}};
    // The loop ends on row 3 and leaves the button disabled, which the click check below relies
    // on.
    for (int I = 0; I < 4; ++I) {
        SpinTo(F->BlinkSpin, I);
        EXPECT_EQ(A->Enabled(), Blink[I].Enabled) << I;
        EXPECT_EQ(A->ShapeBlink(), Blink[I].Blink) << I;
        EXPECT_EQ(A->ShapeOn(), Blink[I].On) << I;
    }
    // disabled: grey and deaf to clicks; "on" brings it back
    int Downs = 0;
    // Counts through a reference to the local Downs, so a click that reaches the button shows up
    // at once.
    A->OnDown = [&Downs](TObject*) { ++Downs; };
    TestSeams::FlushPaints();
    TestSeams::Click(A, 20, 20);
    EXPECT_EQ(Downs, 0);
    SpinTo(F->BlinkSpin, 0);
    TestSeams::FlushPaints();
    TestSeams::Click(A, 20, 20);
    // Exactly one: the click made while disabled is lost, not delivered later.
    EXPECT_EQ(Downs, 1);
}

// Checks the opening state: the main bar is open and cannot be closed, while the three bars below
// it start rolled up but already know their open height.
TEST_F(KeyFormsMisc, RollBarStack) {
    std::unique_ptr<TRollFormDemo> F(new TRollFormDemo(nullptr));
    F->Show();
    TestSeams::FlushPaints();
    EXPECT_TRUE(F->MainBar->Down());
    EXPECT_FALSE(F->MainBar->CanClose());
    for (TRollBar* B : {F->RollBar1, F->RollBar2, F->RollBar3}) {
        EXPECT_FALSE(B->Down()) << B->Caption();
        EXPECT_EQ(B->HeightMax(), 150);
    }
    // stacked top to bottom in caption order
    EXPECT_LT(F->RollBar1->Top(), F->RollBar2->Top());
    EXPECT_LT(F->RollBar2->Top(), F->RollBar3->Top());
    EXPECT_EQ(F->ComboBox1->Items()->Count(), 4);
    EXPECT_FALSE(F->Image1->Picture()->Bitmap()->Empty());
}

// Saves one picture of each form for viewing. The only check is that the grabbed image is not
// null; no pixels are compared.
TEST_F(KeyFormsMisc, Pictures) {
    std::function<TForm*()> Makes[] = {[] { return new TJoyStickDemo(nullptr); },
                                       [] { return new TLeftRightDemo(nullptr); },
                                       [] { return new TUpDownDemo(nullptr); },
                                       [] { return new TKeyBoardDemo(nullptr); },
                                       [] { return new TRollFormDemo(nullptr); }};
    // Paired with Makes by index, so both lists must keep the same order and length.
    const char* Names[] = {"joystick", "leftright", "updown", "keyboard", "rollform"};
    for (int I = 0; I < 5; ++I) {
        std::unique_ptr<TForm> F(Makes[I]());
        F->Show();
        TestSeams::FlushPaints();
        QImage Img = TestSeams::Grab(F.get());
        ASSERT_FALSE(Img.isNull());
        TestSupport::SavePng(Img, std::string("vandor_t_") + Names[I] + ".png");
    }
    // the roll-bar stack unrolled
    std::unique_ptr<TRollFormDemo> R(new TRollFormDemo(nullptr));
    R->Show();
    // Opened before the paints are flushed, so the grab shows the unrolled bar. The separate file
    // name keeps the closed picture from being overwritten.
    R->RollBar2->SetDown(true);
    TestSeams::FlushPaints();
    TestSupport::SavePng(TestSeams::Grab(R.get()), "vandor_t_rollform_open.png");
}
