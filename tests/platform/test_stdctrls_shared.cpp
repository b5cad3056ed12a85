// A custom-painted library control and native controls on one form: one tab
// order, one hint line, the tool tip's short hint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Puts a self-painted control on one form with native ones and checks that focus, hints and tool
// tips treat them alike. SharedForm builds the form, gives the controls their hints and tab order,
// and logs each focus change through OnEnter. The tests then press Tab or send Qt events straight
// to the widgets, and compare Log, the status panel's caption or the tool tip text. The knob asks
// for its tab stop in its constructor, without which Tab would pass it by.
class TKnob : public TCustomControl {
public:
    explicit TKnob(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->FillRect(ClientRect());
    }
};

struct SharedForm : ::testing::Test {
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TKnob* Knob = nullptr;
    TButton* Button = nullptr;
    TCheckBox* Check = nullptr;
    TPanel* Status = nullptr;
    std::vector<std::string> Log;
    void SetUp() override {
        Form = new TForm(nullptr);
        // Lives to the end of SetUp, so all the controls are created and set up inside the
        // bracket.
        TLoadingBracket Bracket(Form);
        Form->SetClientWidth(300);
        Form->SetClientHeight(150);
        // Set on the form alone; the controls follow it, which the tool tip test uses to switch
        // them all off at once.
        Form->SetShowHint(true);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 100, 21);
        // The part before the bar is the short hint for the tool tip, the part after it the long
        // one for the hint line.
        Edit->SetHint("Name|Enter the name");
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 40, 75, 25);
        Button->SetHint("Go\rnow|Starts it");
        Check = new TCheckBox(Form);
        Check->SetParent(Form);
        Check->SetBounds(10, 70, 100, 17);
        Check->SetHint("Whole hint");
        Knob = new TKnob(Form);
        Knob->SetParent(Form);
        Knob->SetBounds(150, 10, 50, 50);
        Knob->SetHint("Knob|Turns the level");
        Status = new TPanel(Form);
        Status->SetParent(Form);
        Status->SetAlign(alBottom);
        Status->SetHeight(19);
        // tab order: edit, knob, check box, button
        Edit->SetTabOrder(0);
        Knob->SetTabOrder(1);
        Check->SetTabOrder(2);
        Button->SetTabOrder(3);
        for (TWinControl* W : std::vector<TWinControl*>{Edit, Knob, Check, Button}) {
            std::string N = W == Edit ? "edit" : W == Knob ? "knob" : W == Check ? "check" : "button";
            // N is captured by value because the loop's string is gone by the time the handler
            // runs.
            W->OnEnter = [this, N](TObject*) { Log.push_back(N); };
        }
    }
    void TearDown() override {
        // Application outlives the test, and the handler captured the fixture and writes to its
        // Status panel. It has to be cleared before the form goes.
        Application->OnHint = nullptr;
        delete Form;
    }
    void ShowForm() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect is there on return.
    static void Send(QWidget* W, QEvent::Type T) {
        QEvent E(T);
        QCoreApplication::sendEvent(W, &E);
    }
};

TEST_F(SharedForm, TabWalksNativeAndLibraryControlsInTabOrder) {
    ShowForm();
    Edit->SetFocus();
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        // Looked up anew in each round, since the previous Tab moved the focus.
        TWinControl* F = FindFocusedControl();
        ASSERT_NE(F, nullptr);
        TestSeams::PressKey(F, VK_TAB);
        QCoreApplication::processEvents();
    }
    // SetFocus logs the first "edit"; four Tabs then visit the other three and wrap round to the
    // edit.
    EXPECT_EQ(Log, (std::vector<std::string>{"edit", "knob", "check", "button", "edit"}));
    // a new order at run time
    Log.clear();
    Edit->SetTabOrder(5);  // the edit goes last
    // Brings the new order into effect on the form that is already shown. It is now knob, check
    // box, button, edit, so Tab on the edit wraps to the knob.
    ApplyTabOrder(Form);
    Button->SetFocus();
    QCoreApplication::processEvents();
    TestSeams::PressKey(Button, VK_TAB);
    QCoreApplication::processEvents();
    TestSeams::PressKey(Edit, VK_TAB);
    QCoreApplication::processEvents();
    EXPECT_EQ(Log, (std::vector<std::string>{"button", "edit", "knob"}));
    // a control without TabStop is passed over
    Log.clear();
    Knob->SetTabStop(false);
    Edit->SetFocus();
    QCoreApplication::processEvents();
    TestSeams::PressKey(Edit, VK_TAB);
    QCoreApplication::processEvents();
    // The knob would come next after the edit, so reaching the check box shows that it was
    // skipped.
    EXPECT_EQ(Log, (std::vector<std::string>{"edit", "check"}));
}

TEST_F(SharedForm, OneHintLineForNativeAndLibraryControls) {
    Application->OnHint = [this](TObject*) { Status->SetCaption(Application->Hint()); };
    ShowForm();
    Send(Knob->Widget(), QEvent::Enter);
    EXPECT_EQ(Status->Caption(), "Turns the level");
    Send(Knob->Widget(), QEvent::Leave);
    Send(Edit->Widget(), QEvent::Enter);
    EXPECT_EQ(Status->Caption(), "Enter the name");
    // the hint changes while the mouse rests on the control
    Edit->SetHint("Name|Type a new name");
    // No mouse event was sent in between, so SetHint itself has to refresh the line of the control
    // under the mouse.
    EXPECT_EQ(Status->Caption(), "Type a new name");
    Send(Edit->Widget(), QEvent::Leave);
    Send(Check->Widget(), QEvent::Enter);
    EXPECT_EQ(Status->Caption(), "Whole hint");  // no "|": the whole text
    Send(Check->Widget(), QEvent::Leave);
    // Leaving the last control without entering another empties the line.
    EXPECT_EQ(Status->Caption(), "");
}

TEST_F(SharedForm, ToolTipShowsTheShortHintInLines) {
    ShowForm();
    QWidget* W = Button->Widget();
    QHelpEvent H(QEvent::ToolTip, QPoint(5, 5), W->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(W, &H);
    // Only the short part is shown, and its carriage return has become a line feed, which Qt
    // breaks lines at.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Go\nnow"));
    QToolTip::hideText();
    // ShowHint off on the form: no tool tip
    Form->SetShowHint(false);
    QHelpEvent H2(QEvent::ToolTip, QPoint(5, 5), Knob->Widget()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Knob->Widget(), &H2);
    // "Knob" is the short part of the knob's hint and would be the text if the form's switch were
    // ignored.
    EXPECT_NE(QToolTip::text(), QStringLiteral("Knob"));
}

}  // namespace
