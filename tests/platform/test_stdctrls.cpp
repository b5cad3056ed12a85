// Standard controls on native widgets: labels, group boxes, buttons, check
// boxes, radio buttons, edits and memos, driven through the test seams.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "Controls.h"
#include "FormTestSupport.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Drives the standard controls as a user and as a program would, and checks that the control and
// its native Qt widget agree. A test makes controls on a 300 x 200 form, often sets values before
// ShowForm to see them arrive in the widget, then sends clicks and keys through TestSeams.
// Handlers append to Log, so one comparison proves both the number and the order of events. Layout
// and colour tests read pixels from a painted surface, which needs the form shown and pending
// paints flushed.
struct StdForm : FormTest {
    StdForm() : FormTest(300, 200) {}
};

// Converts Qt's pixel to a TColor, so that it compares directly with constants such as clWhite.
TColor At(const QImage& I, int X, int Y) { return QRgbToColor(I.pixel(X, Y)); }

// The columns of an image region holding a colour other than the background.
std::pair<int, int> InkColumns(const QImage& I, TColor Back) {
    // The start values are the wrong way round on purpose: the first ink pixel replaces both, and
    // a region without ink returns {width, -1}. Ink in columns 3 to 9 gives {3, 9}.
    int L = I.width(), R = -1;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (At(I, x, y) != Back) {
                L = std::min(L, x);
                R = std::max(R, x);
            }
    return {L, R};
}

TEST(Accelerators, CharAndStrippedCaption) {
    // Accel is 0 where no letter is marked. In "&&x &y" the doubled mark stands for one plain "&"
    // and marks nothing, so the accelerator is the later Y, given in upper case; a lone "&" at the
    // end is dropped.
    struct Case {
        const char* Caption;
        char Accel;
        const char* Plain;
    } Cases[] = {{"&File", 'F', "File"}, {"Save &as", 'A', "Save as"}, {"A && B", 0, "A & B"},
                 {"&&x &y", 'Y', "&x y"}, {"none", 0, "none"},      {"end&", 0, "end"}};
    for (const auto& C : Cases) {
        EXPECT_EQ(AcceleratorChar(C.Caption), C.Accel) << C.Caption;
        EXPECT_EQ(StripAccelerator(C.Caption), C.Plain) << C.Caption;
    }
    EXPECT_TRUE(IsAccel('a', "Save &as"));
    EXPECT_TRUE(IsAccel('A', "Save &as"));
    // S begins the caption, but only the marked letter counts.
    EXPECT_FALSE(IsAccel('S', "Save &as"));
}

TEST_F(StdForm, LabelSizesAlignsAndDrawsOnItsParent) {
    auto* L = Make<TLabel>(10, 10, 10, 10);
    L->SetCaption("Hello");
    int LineH = 0;
    {
        // One pixel is enough, as the canvas only measures text. The image is declared first so
        // that it outlives the canvas drawing on it.
        QImage Img(1, 1, QImage::Format_RGB32);
        TCanvas C(&Img);
        C.SetFont(L->Font());
        LineH = C.TextHeight("Hello");
        EXPECT_EQ(L->Height(), LineH);
        EXPECT_EQ(L->Width(), C.TextWidth("Hello"));
    }
    // Kept now, because the label is about to become 200 wide and the width of the text is needed
    // for the ink check.
    int AutoW = L->Width();
    // Alignment only shows in a box wider than its text, so the automatic size goes off before the
    // bounds are set.
    L->SetAutoSize(false);
    L->SetBounds(10, 40, 200, 20);
    L->SetAlignment(taRightJustify);
    L->SetColor(clWhite);
    ShowForm();
    QImage S = TestSeams::Surface(Form);
    // Cutting the label out of the form's surface makes the ink columns count from the label's
    // left edge, 0 to 199.
    QImage Part = S.copy(10, 40, 200, 20);
    TestSupport::SavePng(Part, "stdctrls_label_right");
    auto [Left, Right] = InkColumns(Part, clWhite);
    EXPECT_GE(Right, 195);  // the text ends at the right edge
    // The measured width includes the blank margins of the first and last letter, which hold no
    // ink; hence the tolerance.
    EXPECT_NEAR(Right - Left + 1, AutoW, 2);
    // transparent: the parent's colour shows through
    L->SetTransparent(true);
    TestSeams::FlushPaints();
    // The text stands at the right edge, so (2, 2) shows background alone.
    EXPECT_EQ(TestSeams::Pixel(L, 2, 2), ColorToRGB(clBtnFace));
    L->SetTransparent(false);
    TestSeams::FlushPaints();
    EXPECT_EQ(TestSeams::Pixel(L, 2, 2), ColorToRGB(clWhite));
    // word wrap: the width stays, the height takes the lines
    auto* W = Make<TLabel>(10, 70, 60, 10);
    // The width of 60 has to stand while the caption is set, as it is the limit the lines break
    // at.
    W->SetAutoSize(false);
    W->SetWordWrap(true);
    W->SetCaption("one two three four");
    W->SetAutoSize(true);  // the lines break within the width, the height takes them
    EXPECT_LE(W->Width(), 60);
    // Rules out a label shrunk to a single short word; the widest line holds two words.
    EXPECT_GT(W->Width(), 30);
    EXPECT_EQ(W->Height(), 2 * LineH);  // "one two" / "three four"
    L->SetAutoSize(true);
    L->SetCaption("");  // an empty caption keeps one line
    EXPECT_EQ(L->Height(), LineH);
}

TEST_F(StdForm, LabelAcceleratorFocusesItsControl) {
    auto* E = Make<TEdit>(60, 10, 100, 21);
    auto* B = Make<TButton>(60, 40, 75, 25);
    auto* L = Make<TLabel>(10, 14, 40, 15);
    L->SetCaption("&Name");
    L->SetFocusControl(E);
    ShowForm();
    // The focus starts on the button, so the edit can only have it later through the shortcut.
    B->SetFocus();
    QCoreApplication::processEvents();
    // The label has no button or edit of its own to take the key, so its accelerator is a
    // QShortcut below the form's widget.
    QShortcut* S = Form->Widget()->findChild<QShortcut*>();
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->key(), QKeySequence(QStringLiteral("Alt+N")));
    // The signal is raised directly, so the test needs no real Alt+N from the window system.
    emit S->activated();
    QCoreApplication::processEvents();
    EXPECT_TRUE(E->Focused());
    // the "&" letter is underlined: a row of ink under the text's baseline
    QImage Part = TestSeams::Surface(L);
    TestSupport::SavePng(Part, "stdctrls_label_accel");
    // Both links to the edit must go with it: the label's pointer, which would otherwise dangle,
    // and the shortcut, which would have nothing to focus.
    delete E;  // the label forgets its focus control
    EXPECT_EQ(L->FocusControl(), nullptr);
    EXPECT_EQ(Form->Widget()->findChild<QShortcut*>(), nullptr);
}

TEST_F(StdForm, ButtonClicksOnceAndSetsTheModalResult) {
    auto* B = Make<TButton>(10, 10, 75, 25);
    B->SetCaption("&OK");
    int Clicks = 0;
    B->OnClick = [&](TObject* S) {
        EXPECT_EQ(S, B);
        ++Clicks;
    };
    ShowForm();
    ASSERT_NE(dynamic_cast<QPushButton*>(B->Widget()), nullptr);
    EXPECT_EQ(dynamic_cast<QPushButton*>(B->Widget())->text(), QStringLiteral("&OK"));
    TestSeams::Click(B, 10, 10);
    EXPECT_EQ(Clicks, 1);  // the native click, not also the layer's
    // Without a modal result of its own, a click leaves the form's at mrNone.
    EXPECT_EQ(Form->ModalResult(), mrNone);
    B->SetModalResult(mrOk);
    TestSeams::Click(B, 10, 10);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // disabled: no click
    B->SetEnabled(false);
    EXPECT_FALSE(B->Widget()->isEnabled());
    TestSeams::Click(B, 10, 10);
    EXPECT_EQ(Clicks, 2);
    // Space on the focused button clicks it
    B->SetEnabled(true);
    // A key takes another way in than the mouse, but must also end in exactly one click.
    TestSeams::PressKey(B, VK_SPACE);
    EXPECT_EQ(Clicks, 3);
}

TEST_F(StdForm, EnterAndEscapeReachDefaultAndCancelButtons) {
    auto* E = Make<TEdit>(10, 10, 100, 21);
    auto* M = Make<TMemo>(10, 40, 100, 60);
    auto* Ok = Make<TButton>(150, 10, 75, 25);
    auto* Cancel = Make<TButton>(150, 40, 75, 25);
    auto* Other = Make<TButton>(150, 70, 75, 25);
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
    Cancel->OnClick = [&](TObject*) { Log.push_back("cancel"); };
    Other->OnClick = [&](TObject*) { Log.push_back("other"); };
    ShowForm();
    // The edit has the key, yet the click goes to the button marked as default; Escape does the
    // same for the cancel button, whose modal result then reaches the form.
    TestSeams::PressKey(E, VK_RETURN);
    TestSeams::PressKey(E, VK_ESCAPE);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    M->Lines()->Add("a");
    // The cursor goes behind the "a", so that Enter opens a second line and doesn't push the first
    // one down.
    dynamic_cast<QPlainTextEdit*>(M->Widget())->moveCursor(QTextCursor::End);
    TestSeams::PressKey(M, VK_RETURN);  // a memo keeps Enter for its new line
    TestSeams::TypeText(M, "b");
    EXPECT_EQ(M->Text(), "a\r\nb\r\n");
    TestSeams::PressKey(Other, VK_RETURN);  // a focused button clicks itself
    // The memo's Enter left no second "ok" here, which shows it never reached the default button.
    EXPECT_EQ(Log, (std::vector<std::string>{"ok", "cancel", "other"}));
    Ok->SetVisible(false);  // a hidden default button is no default
    TestSeams::PressKey(E, VK_RETURN);
    // Still three entries: Enter in the edit now clicks nothing.
    EXPECT_EQ(Log.size(), 3u);
}

TEST_F(StdForm, CheckBoxTogglesAndClicks) {
    auto* C = Make<TCheckBox>(10, 10, 120, 17);
    C->SetCaption("Check");
    C->OnClick = [&](TObject*) { Log.push_back(C->Checked() ? "on" : "off"); };
    {
        // The form counts as loading only within these braces; SetChecked further down runs
        // outside them and does fire the event.
        TLoadingBracket Bracket(Form);
        C->SetChecked(true);  // design value: no event
    }
    EXPECT_TRUE(Log.empty());
    ShowForm();
    auto* Q = dynamic_cast<QCheckBox*>(C->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Q->checkState(), Qt::Checked);
    // (6, 8) lies on the box itself, which is 13 pixels wide.
    TestSeams::Click(C, 6, 8);
    EXPECT_FALSE(C->Checked());
    EXPECT_EQ(Q->checkState(), Qt::Unchecked);
    C->SetChecked(true);  // at run time the class library clicks
    C->SetChecked(true);  // no change, no click
    // "off" comes from the mouse click and "on" from the first SetChecked(true); the second added
    // nothing.
    EXPECT_EQ(Log, (std::vector<std::string>{"off", "on"}));
    // grayed: the third state, only when allowed
    C->SetState(cbGrayed);
    // Without AllowGrayed the request ends as unchecked, although the box was checked just before.
    EXPECT_EQ(C->State(), cbUnchecked);
    C->SetAllowGrayed(true);
    C->SetChecked(true);
    // With the third state allowed, a click goes from checked to grayed and the next one from
    // grayed to unchecked.
    TestSeams::Click(C, 6, 8);
    EXPECT_EQ(C->State(), cbGrayed);
    EXPECT_EQ(Q->checkState(), Qt::PartiallyChecked);
    TestSeams::Click(C, 6, 8);
    EXPECT_EQ(C->State(), cbUnchecked);
}

TEST_F(StdForm, RadioButtonsOfOneParentAreExclusive) {
    auto* A = Make<TRadioButton>(10, 10, 100, 17);
    auto* B = Make<TRadioButton>(10, 30, 100, 17);
    auto* G = Make<TGroupBox>(120, 10, 150, 80);
    // The form owns this button but the group box is its parent; exclusion goes by the parent.
    auto* C = new TRadioButton(Form);
    C->SetParent(G);
    C->SetBounds(10, 20, 100, 17);
    A->OnClick = [&](TObject*) { Log.push_back("A"); };
    B->OnClick = [&](TObject*) { Log.push_back("B"); };
    A->SetChecked(true);
    C->SetChecked(true);  // another parent: A stays checked
    EXPECT_TRUE(A->Checked());
    ShowForm();
    TestSeams::Click(B, 6, 8);
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(A->Checked());
    EXPECT_TRUE(C->Checked());
    TestSeams::Click(B, 6, 8);  // a checked radio button stays checked, no click
    EXPECT_TRUE(B->Checked());
    // A's entry comes from SetChecked before the form was shown. Being unchecked by B gives A no
    // event, and the second click on B adds none.
    EXPECT_EQ(Log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(StdForm, CheckBoxAndRadioButtonTakeAClickAnywhereOnTheControl) {
    // a short caption in a wide control: the click lands far right of the text
    auto* C = Make<TCheckBox>(10, 10, 200, 17);
    C->SetCaption("On");
    auto* A = Make<TRadioButton>(10, 40, 200, 17);
    A->SetCaption("A");
    auto* B = Make<TRadioButton>(10, 60, 200, 17);
    B->SetCaption("B");
    ShowForm();
    TestSeams::Click(C, 190, 8);
    EXPECT_TRUE(C->Checked());
    // Two rows above the lower edge of a control 17 high: the full height counts, not just the
    // line of text.
    TestSeams::Click(C, 150, 15);
    EXPECT_FALSE(C->Checked());
    TestSeams::Click(A, 195, 2);
    EXPECT_TRUE(A->Checked());
    TestSeams::Click(B, 120, 8);
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(A->Checked());
    // the box is 13 pixels wide with the text 4 pixels after it
    auto* Q = dynamic_cast<QCheckBox*>(C->Widget());
    ASSERT_NE(Q, nullptr);
    // Asked of the widget's own style, since that decides where box and text are drawn.
    EXPECT_EQ(Q->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Q), 13);
    EXPECT_EQ(Q->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Q), 4);
}

TEST_F(StdForm, GroupBoxFramesItsCaptionAndAlignsInside) {
    auto* G = Make<TGroupBox>(10, 10, 150, 100);
    G->SetCaption("Group");
    // A child aligned to the client area shows by its position how much room the frame and caption
    // take.
    auto* P = new TGroupBox(Form);
    P->SetParent(G);
    P->SetAlign(alClient);
    EXPECT_GT(P->Top(), 8);  // below the caption
    EXPECT_EQ(P->Left(), 2);
    ShowForm();
    QImage S = TestSeams::Surface(G);
    TestSupport::SavePng(S, "stdctrls_groupbox");
    // Row 60 is well below the caption. The frame is two columns, shadow then highlight, which is
    // why the child inside begins at 2.
    EXPECT_EQ(At(S, 0, 60), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(S, 1, 60), ColorToRGB(clBtnHighlight));
}

TEST_F(StdForm, EditTypesChangesAndLimits) {
    auto* E = Make<TEdit>(10, 10, 120, 21);
    E->OnChange = [&](TObject*) { Log.push_back(E->Text()); };
    {
        TLoadingBracket Bracket(Form);
        E->SetText("design");  // no event while loading
    }
    EXPECT_TRUE(Log.empty());
    ShowForm();
    auto* Q = dynamic_cast<QLineEdit*>(E->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Q->text(), QStringLiteral("design"));
    // This logs the empty string that opens the list of changes checked below.
    E->SetText("");
    E->SetMaxLength(4);
    TestSeams::TypeText(E, "abcdef");
    EXPECT_EQ(E->Text(), "abcd");
    EXPECT_TRUE(E->Modified());
    // One change for each letter accepted; "e" and "f" were refused and left no entry.
    EXPECT_EQ(Log, (std::vector<std::string>{"", "a", "ab", "abc", "abcd"}));
    E->SetReadOnly(true);
    TestSeams::PressKey(E, VK_BACK);
    EXPECT_EQ(E->Text(), "abcd");
    E->SetReadOnly(false);
    // QLineEdit cuts setText at its own maximum length, so text from the program needs a way round
    // that limit.
    E->SetText("longer text");  // MaxLength limits typing, not the program
    EXPECT_EQ(Q->text(), QStringLiteral("longer text"));
    TestSeams::TypeText(E, "q");
    EXPECT_EQ(E->Text(), "longer text");
    E->SetText("xy");
    EXPECT_EQ(Q->text(), QStringLiteral("xy"));
    EXPECT_EQ(Log.back(), "xy");
    // Two characters are already there, so only "1" and "2" fit within the limit of 4.
    TestSeams::TypeText(E, "12345");
    EXPECT_EQ(E->Text(), "xy12");
    E->SetText("xy");
    // upper case
    E->SetMaxLength(0);
    // Changing the case also converts the text already present, not just what is typed later.
    E->SetCharCase(ecUpperCase);
    EXPECT_EQ(E->Text(), "XY");
    Q->setCursorPosition(2);
    TestSeams::TypeText(E, "z");
    EXPECT_EQ(E->Text(), "XYZ");
    EXPECT_EQ(Q->text(), QStringLiteral("XYZ"));
    // mouse events of the field
    int Clicks = 0, Doubles = 0;
    E->OnClick = [&](TObject*) { ++Clicks; };
    E->OnDblClick = [&](TObject*) { ++Doubles; };
    TestSeams::DoubleClick(E, 5, 5);
    // A double click counts as one click and one double click, not as two clicks.
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Doubles, 1);
}

TEST_F(StdForm, KeyEventsMayChangeOrSwallowTheKey) {
    auto* E = Make<TEdit>(10, 10, 120, 21);
    // The character comes by reference: a changed value is typed in its place and 0 drops it.
    // "axa1" becomes b, nothing, b, 1.
    E->OnKeyPress = [&](TObject*, Char& K) {
        if (K == 'a') K = 'b';
        else if (K == 'x') K = 0;
    };
    // Works on key codes, before any character exists, so it can stop keys such as Home that type
    // nothing.
    E->OnKeyDown = [&](TObject*, Word& K, TShiftState) {
        if (K == VK_HOME) K = 0;
    };
    ShowForm();
    TestSeams::TypeText(E, "axa1");
    EXPECT_EQ(E->Text(), "bb1");
    auto* Q = dynamic_cast<QLineEdit*>(E->Widget());
    TestSeams::PressKey(E, VK_HOME);  // taken by OnKeyDown: the cursor stays
    // Three characters were typed, so the cursor stands at 3; had Home got through it would be 0.
    EXPECT_EQ(Q->cursorPosition(), 3);
    TestSeams::PressKey(E, VK_LEFT);
    EXPECT_EQ(Q->cursorPosition(), 2);
}

TEST_F(StdForm, FocusEventsFollowTheWidgets) {
    auto* A = Make<TEdit>(10, 10, 120, 21);
    auto* B = Make<TEdit>(10, 40, 120, 21);
    A->OnEnter = [&](TObject*) { Log.push_back("enter A"); };
    A->OnExit = [&](TObject*) { Log.push_back("exit A"); };
    B->OnEnter = [&](TObject*) { Log.push_back("enter B"); };
    // Three characters, so the selection length below proves that the whole text was selected on
    // entry.
    A->SetText("all");
    ShowForm();
    A->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(A->SelLength(), 3);  // AutoSelect
    B->SetFocus();
    QCoreApplication::processEvents();
    // The control losing the focus reports first, then the one gaining it.
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_EQ(FindFocusedControl(), B);
}

// MaxLength and SelectAll reach the memo's widget: typing and pasting stop
// at MaxLength (a line break counts two, as in Text), a longer text set by
// the program stays whole, and SelectAll selects the widget's text.
TEST_F(StdForm, MemoMaxLengthAndSelectAllReachTheWidget) {
    auto* M = Make<TMemo>(10, 10, 200, 100);
    M->SetMaxLength(6);
    ShowForm();
    auto* Q = dynamic_cast<QPlainTextEdit*>(M->Widget());
    ASSERT_NE(Q, nullptr);
    TestSeams::TypeText(M, "abcdefgh");
    // The break that ends Text isn't counted: six letters fit although Text is eight characters
    // long.
    EXPECT_EQ(M->Text(), "abcdef\r\n");
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("abcdef"));
    M->SetText("ab");
    Q->moveCursor(QTextCursor::End);
    TestSeams::PressKey(M, VK_RETURN);  // a line break takes two of the six
    TestSeams::TypeText(M, "xyz");
    // "ab" and the break make four, which leaves room for "x" and "y" but not "z".
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("ab\nxy"));
    M->SetText("");
    // Inserted straight into the widget without key events, so a limit applied to typed keys alone
    // would miss it.
    Q->insertPlainText(QStringLiteral("0123456789"));  // a paste is cut too
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("012345"));
    M->SetText("a text longer than six");
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("a text longer than six"));
    M->SelectAll();
    EXPECT_EQ(Q->textCursor().selectedText(), QStringLiteral("a text longer than six"));
    // The selection is counted in the characters of Text, not in those of the widget, where a
    // break is one character.
    EXPECT_EQ(M->SelLength(), int(M->Text().size()));
    // Moving the cursor also drops the selection; otherwise "!" would replace the text, not try to
    // lengthen it.
    Q->moveCursor(QTextCursor::End);
    TestSeams::TypeText(M, "!");
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("a text longer than six")) << "no typing beyond the limit";
}

TEST_F(StdForm, MemoLinesAndWidgetStayTheSame) {
    auto* M = Make<TMemo>(10, 10, 200, 100);
    int Changes = 0;
    M->OnChange = [&](TObject*) { ++Changes; };
    // Added before the form is shown, so these lines have to reach the widget once it is.
    M->Lines()->Add("one");
    M->Lines()->Add("two");
    EXPECT_EQ(M->Text(), "one\r\ntwo\r\n");
    ShowForm();
    auto* Q = dynamic_cast<QPlainTextEdit*>(M->Widget());
    ASSERT_NE(Q, nullptr);
    // Text ends each line with "\r\n", while the widget puts "\n" between lines and none after the
    // last.
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("one\ntwo"));
    Q->moveCursor(QTextCursor::End);
    TestSeams::PressKey(M, VK_RETURN);
    TestSeams::TypeText(M, "3");
    ASSERT_EQ(M->Lines()->Count(), 3);
    EXPECT_EQ(M->Lines()->Strings(2), "3");
    M->SetText("a\r\nb");
    EXPECT_EQ(Q->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(M->Lines()->Count(), 2);
    M->Lines()->BeginUpdate();
    for (int i = 0; i < 50; ++i) M->Lines()->Add("x");
    // Read after the 50 adds but still inside the bracket, so the one extra change is the one
    // EndUpdate reports.
    int Before = Changes;
    M->Lines()->EndUpdate();
    EXPECT_EQ(Changes, Before + 1);  // one change per update bracket
    // Two lines from "a\r\nb" plus the 50 added.
    EXPECT_EQ(Q->document()->blockCount(), 52);
    M->SetReadOnly(true);
    TestSeams::TypeText(M, "z");
    EXPECT_EQ(M->Lines()->Count(), 52);
    M->SetScrollBars(ssVertical);
    EXPECT_EQ(Q->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Q->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    M->SetVisible(false);
    EXPECT_FALSE(Q->isVisible());
    M->SetVisible(true);
    M->SetAlign(alClient);
    // The memo takes the whole client area of the 300 x 200 form, which holds no other control.
    EXPECT_EQ(Q->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(StdForm, FontAndColourReachTheWidget) {
    auto* E = Make<TEdit>(10, 10, 120, 21);
    ShowForm();
    // The widget already exists, so these changes have to be passed on to it, not just used when
    // it is made.
    E->SetColor(clYellow);
    E->Font()->SetColor(clRed);
    E->Font()->SetName("Courier New");
    auto* Q = E->Widget();
    // Base is the colour behind the text in an edit field and Text the colour of its letters.
    EXPECT_EQ(QRgbToColor(Q->palette().color(QPalette::Base).rgb()), clYellow);
    EXPECT_EQ(QRgbToColor(Q->palette().color(QPalette::Text).rgb()), clRed);
    // The widget gets Liberation Mono, a font with the same letter widths, in place of the name
    // the program asked for.
    EXPECT_EQ(Q->font().family(), QStringLiteral("Liberation Mono"));
    // a parent font change reaches children with ParentFont
    auto* B = Make<TButton>(10, 40, 75, 25);
    Form->Font()->SetSize(12);
    EXPECT_EQ(B->Font()->Size(), 12);
    // 12 points at 96 per inch: 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(B->Widget()->font().pixelSize(), 16);
    // Setting a colour and name on the edit's font cut it off from the form's, so the new size
    // passes it by.
    EXPECT_EQ(E->Font()->Size(), 8);  // its own font
    QImage Shot = TestSeams::Grab(Form);
    TestSupport::SavePng(Shot, "stdctrls_font_colour");
}

}  // namespace
