// TUpDown: its buddy, stepping, wrapping and the buddy's typed text; TMaskEdit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "ComCtrls.h"
#include "Forms.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Gives each test a form with an edit 60 pixels wide and an up-down with range 0 to 23 at position
// 22. The form owns both controls, so deleting it in TearDown frees them, and a test may delete
// one earlier.
struct UpDownForm : ::testing::Test {
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TUpDown* Up = nullptr;
    std::vector<std::string> Log;
    void SetUp() override {
        Form = new TForm(nullptr);
        // Stays open until SetUp returns, so the buddy is attached only after the bounds, range
        // and position are all in place.
        TLoadingBracket Bracket(Form);
        Form->SetClientWidth(200);
        Form->SetClientHeight(100);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 60, 21);
        Up = new TUpDown(Form);
        Up->SetParent(Form);
        Up->SetMin(0);
        // The range comes before the position, which is clamped to it.
        Up->SetMax(23);
        Up->SetPosition(22);
        Up->SetAssociate(Edit);  // applied when loaded
    }
    void TearDown() override { delete Form; }
};

// A button held down repeats: once on the press, again after the pause, then
// at the repeat rate, until it is released.
TEST_F(UpDownForm, AHeldButtonRepeats) {
    // With manual timers, time passes only through AdvanceTimers, so the repeat counts are exact.
    TestSeams::SetManualTimers(true);
    Form->Show();
    // Starting at 0 makes the position equal the number of steps and leaves room below the maximum
    // of 23.
    Up->SetPosition(0);
    int Steps = 0;
    Up->OnClick = [&](TObject*, TUDBtnType) { ++Steps; };
    TestSeams::MouseDown(Up, mbLeft, {ssLeft}, 5, 3);
    EXPECT_EQ(Steps, 1);
    // One tick short of the delay must not step; the next tick completes it.
    TestSeams::AdvanceTimers(TCustomUpDown::RepeatDelay - 1);
    EXPECT_EQ(Steps, 1) << "the pause before repeating";
    TestSeams::AdvanceTimers(1);
    EXPECT_EQ(Steps, 2);
    // Three intervals add three steps to the two already taken: 5.
    TestSeams::AdvanceTimers(3 * TCustomUpDown::RepeatInterval);
    EXPECT_EQ(Steps, 5);
    EXPECT_EQ(Up->Position(), 5);
    EXPECT_EQ(Edit->Text(), "5");
    TestSeams::MouseUp(Up, mbLeft, {}, 5, 3);
    TestSeams::AdvanceTimers(2000);
    EXPECT_EQ(Steps, 5) << "released: no more steps";
    // the lower button repeats downwards; a click alone steps once
    TestSeams::MouseDown(Up, mbLeft, {ssLeft}, 5, Up->Height() - 3);
    // From 5, the press steps to 4, the end of the delay to 3 and one interval to 2.
    TestSeams::AdvanceTimers(TCustomUpDown::RepeatDelay + TCustomUpDown::RepeatInterval);
    TestSeams::MouseUp(Up, mbLeft, {}, 5, Up->Height() - 3);
    EXPECT_EQ(Up->Position(), 2);
    TestSeams::Click(Up, 5, 3);
    TestSeams::AdvanceTimers(2000);
    EXPECT_EQ(Up->Position(), 3);
}

TEST_F(UpDownForm, SitsBesideItsBuddyAndSteps) {
    // The up-down takes its width out of the buddy, so the pair still spans the original 60
    // pixels.
    EXPECT_EQ(Edit->Width(), 60 - Up->Width());
    EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width());
    EXPECT_EQ(Up->Height(), Edit->Height());
    EXPECT_EQ(Edit->Text(), "22");
    // The handler reads the buddy's text, so the log also proves the text is updated before
    // OnClick fires.
    Up->OnClick = [&](TObject*, TUDBtnType B) { Log.push_back((B == btNext ? "next " : "prev ") + Edit->Text()); };
    Form->Show();
    TestSeams::FlushPaints();
    TestSeams::Click(Up, 5, 3);  // upper half: next
    TestSeams::Click(Up, 5, 3);  // at the end: stays
    TestSeams::Click(Up, 5, Up->Height() - 3);
    // The second click cannot move past 23 but still fires OnClick.
    EXPECT_EQ(Log, (std::vector<std::string>{"next 23", "next 23", "prev 22"}));
    // the typed text is where the next step starts
    Edit->SetText("7");
    Up->Step(btNext);
    EXPECT_EQ(Up->Position(), 8);
    Edit->SetText("junk");  // no number: the position stays
    // The unreadable text is ignored and the step starts from the stored position: 8 - 1 = 7.
    Up->Step(btPrev);
    EXPECT_EQ(Edit->Text(), "7");
    Up->SetWrap(true);
    Up->SetPosition(0);
    Up->Step(btPrev);
    EXPECT_EQ(Up->Position(), 23);
    bool Allow = false;
    // Clearing the flag vetoes the step. Wrapping is still on, so without the veto a step up from
    // 23 would land on 0.
    Up->OnChanging = [&](TObject*, bool& A) { A = Allow; };
    Up->Step(btNext);
    EXPECT_EQ(Up->Position(), 23);
    QImage S = TestSeams::Surface(Up);
    TestSupport::SavePng(S, "comctrls_updown");
}

TEST_F(UpDownForm, PositionStaysInRangeAndThousandsAreGrouped) {
    Up->SetPosition(99);
    EXPECT_EQ(Up->Position(), 23);
    Up->SetMax(5000);
    Up->SetPosition(1234);
    EXPECT_EQ(Edit->Text(), "1,234");
    // The step reads the grouped text back; stopping at the comma would read 1 and give 2 instead
    // of 1235.
    Up->Step(btNext);
    EXPECT_EQ(Up->Position(), 1235);
    // Changing the grouping rewrites the buddy's text at once, without a step.
    Up->SetThousands(false);
    EXPECT_EQ(Edit->Text(), "1235");
    delete Edit;  // the up-down forgets its buddy
    EXPECT_EQ(Up->Associate(), nullptr);
    // With no buddy left, the step must work from the stored position and not touch the freed
    // edit.
    Up->Step(btNext);
}

TEST(MaskEdit, MasksGiveTextAndEditText) {
    TForm Form(nullptr);
    auto* M = new TMaskEdit(&Form);
    M->SetParent(&Form);
    // A mask has three parts: the pattern, whether Text keeps the literals (1) or drops them (0),
    // and the blank character. So "1230" under 99:99 reads back as "12:30" with 1, while "12:30"
    // reads back as "1230" with 0. A leading ! fills from the right, giving "_9600", where the
    // plain pattern gives "96___".
    struct Case {
        const char* Mask;
        const char* Set;
        const char* Text;
        const char* EditText;
        bool Valid;
    } Cases[] = {
        {"!00000;1;_", "9600", "9600", "_9600", false},
        {"!00000;1;_", "19200", "19200", "19200", true},
        {"00000;1;_", "96", "96", "96___", false},
        {"99:99;1;_", "1230", "12:30", "12:30", true},
        {"99:99;0;_", "12:30", "1230", "12:30", true},
        {">LL-000;1;*", "ab123", "AB-123", "AB-123", true},
        {"000;1;_", "1x2", "12", "1_2", false},  // a refused character leaves its place blank
    };
    for (const auto& C : Cases) {
        // The control is reused, so the mask has to be set before the text it is to shape.
        M->SetEditMask(C.Mask);
        M->SetText(C.Set);
        EXPECT_EQ(M->Text(), C.Text) << C.Mask << " " << C.Set;
        EXPECT_EQ(M->EditText(), C.EditText) << C.Mask << " " << C.Set;
        EXPECT_EQ(M->Validate(), C.Valid) << C.Mask << " " << C.Set;
    }
    // An empty mask turns masking off, and text of any form passes through unchanged.
    M->SetEditMask("");
    M->SetText("free text");
    EXPECT_EQ(M->Text(), "free text");
}

TEST(MaskEdit, TypingFollowsTheMaskAndLeavingAnIncompleteFieldComplains) {
    TForm Form(nullptr);
    Form.SetClientWidth(200);
    Form.SetClientHeight(100);
    auto* M = new TMaskEdit(&Form);
    M->SetParent(&Form);
    M->SetBounds(10, 10, 80, 21);
    M->SetEditMask("000;1;_");
    auto* Other = new TEdit(&Form);
    Other->SetParent(&Form);
    Other->SetBounds(10, 40, 80, 21);
    std::vector<std::string> Log;
    M->OnChange = [&](TObject*) { Log.push_back(M->Text()); };
    Form.Show();
    QCoreApplication::processEvents();
    auto* Q = dynamic_cast<QLineEdit*>(M->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Q->text(), QStringLiteral("___"));
    M->SetFocus();
    QCoreApplication::processEvents();
    // Typing overwrites blanks from the cursor, so it must start at the first place.
    Q->setCursorPosition(0);
    // The 4 fills the first place, the refused letter leaves the second blank but moves on, and
    // the 2 lands in the third. Text drops the blank and gives "42".
    TestSeams::TypeText(M, "4a2");  // the letter is refused
    EXPECT_EQ(Q->text(), QStringLiteral("4_2"));
    EXPECT_EQ(M->Text(), "42");
    // Emptied first so that the dialog found below comes from leaving the field.
    TestSeams::ClearDialogs();
    // Losing the focus triggers the check, and the second place is still blank, so the field
    // complains.
    Other->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(TestSeams::Dialogs().empty());
    EXPECT_NE(TestSeams::Dialogs().back().Text.find("Invalid input value"), std::string::npos);
    M->SetText("123");
    EXPECT_TRUE(M->Validate());
    // Setting the text from code fires OnChange as well.
    EXPECT_EQ(Log.back(), "123");
}

}  // namespace
