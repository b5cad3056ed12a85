// The hint editor: its dialog's layout, the split of a hint into tool-tip
// lines and status text and back, Copy, Cancel and several selected controls.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "DesignIntf.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandor.h"
#include "VandorHintEditor.h"
#include "Vandpreg.h"

namespace {

// Runs Step once the event loop turns (inside the modal loop opened meanwhile).
void Soon(std::function<void()> Step) { QTimer::singleShot(0, std::move(Step)); }

// The hint editor the property editor has open now.
TfrmHintEditor* OpenEditor() {
    // The list can hold other forms as well, such as the one of the fixture, so both the type and
    // the modal state are checked. Null means that no editor is open.
    for (TCustomForm* F : Application->Forms())
        if (auto* H = dynamic_cast<TfrmHintEditor*>(F); H && H->Modal()) return H;
    return nullptr;
}

// Copies the lines into a vector, so that EXPECT_EQ compares and prints their text in order; no
// lines give an empty vector.
std::vector<std::string> LinesOf(TStrings* L) {
    std::vector<std::string> V;
    for (int i = 0; i < L->Count(); ++i) V.push_back(L->Strings(i));
    return V;
}

class HintEditor : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        // Clears registrations of an earlier test before the package registers its own, so the
        // hint editor found below comes from this Register call.
        UnregisterDesignClasses();
        Vandpreg::Register();
        Form = new TForm(nullptr);
        // Form owns both labels, so deleting Form in TearDown frees them too.
        A = new TLabel(Form);
        B = new TLabel(Form);
    }
    void TearDown() override {
        delete Form;
        UnregisterDesignClasses();
        VandorFinalization();
        VandorInitialization();
    }
    // Opens the editor on the selection; Step works the dialog and closes it.
    void Edit(const std::vector<TPersistent*>& Selection, std::function<void(TfrmHintEditor*)> Step) {
        // A failed ASSERT here leaves only Edit; the test that called it goes on.
        auto Ed = GetPropertyEditor(Selection, "Hint");
        ASSERT_NE(Ed, nullptr);
        bool Ran = false;
        // Has to be queued before Ed->Edit, which does not return until the dialog closes; the
        // timer then fires inside the dialog's own loop. The captured references stay valid
        // because this function is still waiting there.
        Soon([&] {
            TfrmHintEditor* D = OpenEditor();
            ASSERT_NE(D, nullptr);
            Ran = true;
            Step(D);
            // An ASSERT that fails in Step returns early and leaves the dialog open. Without a
            // result set here, Ed->Edit would keep waiting.
            if (D->Modal() && D->ModalResult() == mrNone) D->SetModalResult(mrCancel);  // a step that failed
        });
        // Counted before the dialog exists, so that an equal count afterwards shows it is gone
        // from the application's list.
        const int Forms = int(Application->Forms().size());
        Ed->Edit();
        EXPECT_TRUE(Ran);
        EXPECT_EQ(int(Application->Forms().size()), Forms) << "the dialog is freed";
    }
    TForm* Form = nullptr;
    TLabel* A = nullptr;
    TLabel* B = nullptr;
};

}  // namespace

TEST_F(HintEditor, DialogLayout) {
    // Built without an owner and never shown, so the checks see the values the constructor set.
    TfrmHintEditor D(nullptr);
    EXPECT_EQ(D.Caption(), "Hint Editor");
    EXPECT_EQ(D.BorderStyle(), bsDialog);
    EXPECT_EQ(D.Position(), poScreenCenter);
    EXPECT_EQ(D.ClientWidth(), 267);
    EXPECT_EQ(D.ClientHeight(), 197);
    EXPECT_EQ(D.Font()->Name(), "Arial");
    EXPECT_EQ(D.Font()->Height(), -12);
    EXPECT_EQ(D.ActiveControl(), D.memTip);
    // Bounds are left, top, right and bottom: 8, 24, 261, 77 is 253 wide and 53 high. A Right of 0
    // marks a label, of which only the corner is compared. A null Caption is not checked.
    struct Row {
        TControl* C;
        TRect Bounds;
        const char* Caption;
    };
    const Row Rows[] = {
        {D.memTip, TRect(8, 24, 261, 77), nullptr},        {D.txtHint, TRect(8, 100, 261, 122), nullptr},
        {D.Image1, TRect(8, 128, 40, 160), nullptr},       {D.btnCopy, TRect(9, 164, 82, 193), "Copy"},
        {D.btnOK, TRect(97, 164, 170, 193), nullptr},      {D.btnCancel, TRect(185, 164, 258, 193), nullptr},
        {D.Label1, TRect(8, 8, 0, 0), "Component Hint"},   {D.Label2, TRect(8, 84, 0, 0), "StatusLine Hint:"},
        {D.Label3, TRect(48, 132, 0, 0), "Vandor"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.C->Name());
        if (R.Bounds.Right) {
            EXPECT_EQ(R.C->BoundsRect(), R.Bounds);
        } else {
            EXPECT_EQ(R.C->BoundsRect().TopLeft(), R.Bounds.TopLeft()) << "labels size to their text";
        }
        if (R.Caption) {
            EXPECT_EQ(R.C->Caption(), R.Caption);
        }
    }
    EXPECT_EQ(D.memTip->MaxLength(), 255);
    EXPECT_FALSE(D.memTip->WordWrap());
    EXPECT_EQ(D.txtHint->MaxLength(), 100);
    EXPECT_EQ(D.memTip->TabOrder(), 0);
    EXPECT_EQ(D.txtHint->TabOrder(), 1);
    EXPECT_EQ(D.btnOK->TabOrder(), 2);
    EXPECT_EQ(D.btnCancel->TabOrder(), 3);
    // Copy stands leftmost in the button row but comes last in the tab order.
    EXPECT_EQ(D.btnCopy->TabOrder(), 4);
    EXPECT_EQ(D.btnOK->ModalResult(), mrOk);
    EXPECT_EQ(D.btnCancel->ModalResult(), mrCancel);
    EXPECT_EQ(D.btnCopy->NumGlyphs(), 2);
    // Matches the width of Image1, which reaches from 8 to 40.
    EXPECT_EQ(D.Image1->Picture()->Width(), 32);
    EXPECT_EQ(D.Label3->Font()->Color(), clRed);
    EXPECT_EQ(D.Label3->Font()->Height(), -21);
    EXPECT_EQ(D.Label3->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
}

TEST_F(HintEditor, HintSplitsIntoTipLinesAndStatusAndJoinsBack) {
    // Each case opens the dialog with Hint, compares Lines and Status, applies Change if there is
    // one, presses OK and compares Written. A null Change shows that opening and confirming alone
    // keeps the hint as it was.
    struct Case {
        const char* Name;
        std::string Hint;
        std::vector<std::string> Lines;  // what the dialog opens with
        std::string Status;
        std::function<void(TfrmHintEditor*)> Change;  // then OK
        std::string Written;
    };
    // The first bar parts the tip from the status, and a carriage return parts the tip lines. A
    // bar that was there stays when only the status is cleared: "Tip|Status" becomes "Tip|". With
    // both parts cleared the result is empty, and a hint without a bar gets one only when a status
    // is typed.
    const Case Cases[] = {
        {"two lines and status", "Line 1\rLine 2|Status", {"Line 1", "Line 2"}, "Status", nullptr,
         "Line 1\rLine 2|Status"},
        {"no status part", "Tip only", {"Tip only"}, "", nullptr, "Tip only"},
        {"status typed", "Tip only", {"Tip only"}, "",
         [](TfrmHintEditor* D) { TestSeams::TypeText(D->txtHint, "Now"); }, "Tip only|Now"},
        {"both cleared", "Tip|Status", {"Tip"}, "Status",
         [](TfrmHintEditor* D) {
             D->memTip->Lines()->Clear();
             D->txtHint->SetText("");
         },
         ""},
        {"an empty status part stays empty", "text|", {"text"}, "", nullptr, "text|"},
        {"status cleared", "Tip|Status", {"Tip"}, "Status",
         [](TfrmHintEditor* D) { D->txtHint->SetText(""); }, "Tip|"},
        {"empty hint", "", {}, "", nullptr, ""},
        {"status only", "|Status", {}, "Status", nullptr, "|Status"},
        {"a bar in the status stays", "a|b|c", {"a"}, "b|c", nullptr, "a|b|c"},
        {"lines without status", "x\ry", {"x", "y"}, "", nullptr, "x\ry"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The same label serves all cases, so its hint is set anew each time.
        A->SetHint(C.Hint);
        // Step has run by the time Edit returns, so capturing C by reference is enough.
        Edit({A}, [&](TfrmHintEditor* D) {
            EXPECT_EQ(LinesOf(D->memTip->Lines()), C.Lines);
            EXPECT_EQ(D->txtHint->Text(), C.Status);
            if (C.Change) C.Change(D);
            TestSeams::Click(D->btnOK, 10, 10);
        });
        EXPECT_EQ(A->Hint(), C.Written);
    }
}

TEST_F(HintEditor, CancelWritesNothing) {
    A->SetHint("Line 1\rLine 2|Status");
    // Both parts are changed before Cancel, so writing back either of them would show.
    Edit({A}, [](TfrmHintEditor* D) {
        D->memTip->Lines()->Clear();
        D->memTip->Lines()->Add("changed");
        D->txtHint->SetText("changed");
        TestSeams::Click(D->btnCancel, 10, 10);
    });
    EXPECT_EQ(A->Hint(), "Line 1\rLine 2|Status");
}

TEST_F(HintEditor, CopyJoinsTheTipLinesWithBlanks) {
    A->SetHint("a\rb|old");
    Edit({A}, [](TfrmHintEditor* D) {
        // The tip lines "a" and "b" become "a b" and replace the old status instead of being added
        // to it.
        TestSeams::Click(D->btnCopy, 10, 10);
        EXPECT_EQ(D->txtHint->Text(), "a b");
        EXPECT_TRUE(D->Modal()) << "Copy closes nothing";
        D->memTip->Lines()->Clear();
        // Calls the button's click directly, with the tip now empty.
        D->btnCopy->Click();
        EXPECT_EQ(D->txtHint->Text(), "") << "no lines: empty status";
        TestSeams::Click(D->btnOK, 10, 10);
    });
    // With the tip and the status both empty, the old bar is dropped as well.
    EXPECT_EQ(A->Hint(), "");
}

// The whole result of the dialog goes to each selected control. B therefore loses its own tip
// "second" too, although only the status was edited.
TEST_F(HintEditor, SeveralControlsOpenWithTheFirstAndAllGetTheResult) {
    A->SetHint("first|one");
    B->SetHint("second|two");
    Edit({A, B}, [](TfrmHintEditor* D) {
        EXPECT_EQ(D->txtHint->Text(), "one");
        D->txtHint->SetText("shared");
        TestSeams::Click(D->btnOK, 10, 10);
    });
    EXPECT_EQ(A->Hint(), "first|shared");
    EXPECT_EQ(B->Hint(), "first|shared");
}

TEST_F(HintEditor, ActivationSelectsTheTipAndThePicture) {
    A->SetHint("Zeile 1\rZeile 2|Statuszeile");
    Edit({A}, [](TfrmHintEditor* D) {
        // Handles events still waiting, so that the activation and its selection have taken effect
        // before they are read.
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        EXPECT_TRUE(D->Active());
        {
            EXPECT_EQ(D->memTip->SelStart(), 0);
            // The whole tip is selected, both lines together, so typing would replace it.
            EXPECT_EQ(D->memTip->SelLength(), int(D->memTip->Text().size()));
        }
        QImage Img = TestSeams::Grab(D);
        TestSupport::SavePng(Img, "hint_editor.png");
        EXPECT_EQ(Img.width(), D->ClientWidth());
        // the red "Vandor" beside the icon
        int Red = 0;
        // Looks at 82 by 24 pixels from the corner of Label3, which is at 48, 132. Only pure red
        // counts, not the blended edges of the letters, so the threshold is low enough to allow
        // for different fonts.
        for (int y = 132; y < 156; ++y)
            for (int x = 48; x < 130; ++x) Red += QColor(Img.pixel(x, y)) == QColor(255, 0, 0);
        EXPECT_GT(Red, 40);
        TestSeams::Click(D->btnCancel, 10, 10);
    });
}
