// Menus: shortcuts, the item tree, the main menu's bar on its form, pop-ups.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Each row runs through the four functions in a circle: key and shift state are packed into a
// shortcut, written as text, read back from that text and split into key and shift state again.
// The text has a fixed modifier order, so the set {ssShift, ssCtrl} with VK_DELETE has to give
// "Shift+Ctrl+Del".
TEST(Menus, ShortCutsAndTheirTexts) {
    struct Case {
        Word Key;
        TShiftState Shift;
        const char* Text;
    } Cases[] = {{'S', {ssCtrl}, "Ctrl+S"}, {VK_F1, {}, "F1"}, {VK_DELETE, {ssShift, ssCtrl}, "Shift+Ctrl+Del"},
                 {'N', {ssAlt}, "Alt+N"},  {VK_F12, {}, "F12"}};
    for (const auto& C : Cases) {
        TShortCut S = ShortCut(C.Key, C.Shift);
        EXPECT_EQ(ShortCutToText(S), C.Text);
        EXPECT_EQ(TextToShortCut(C.Text), S) << C.Text;
        Word K;
        TShiftState Sh;
        ShortCutToKey(S, K, Sh);
        EXPECT_EQ(K, C.Key);
        EXPECT_TRUE(Sh == C.Shift);
    }
    // 0 means no shortcut. A key code wider than one byte gives it, so does a text whose key name
    // is unknown, and 0 itself turns into an empty text.
    EXPECT_EQ(ShortCut(0x1234, {}), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+Nonsense"), 0);
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(Menus, ItemTreeAndRadioItems) {
    // Declared before the menu, so it is destroyed after it. The items made with new below belong
    // to this owner, which frees those the test does not delete itself.
    TComponent Owner(nullptr);
    TPopupMenu M(&Owner);
    auto* A = new TMenuItem(&Owner);
    auto* B = new TMenuItem(&Owner);
    auto* C = new TMenuItem(&Owner);
    M.Items()->Add(A);
    // Inserting at 0 moves A from index 0 to 1, which the checks on Items(0) and MenuIndex rely
    // on.
    M.Items()->Insert(0, B);
    A->Add(C);
    EXPECT_EQ(M.Items()->Count(), 2);
    EXPECT_EQ(M.Items()->Items(0), B);
    EXPECT_EQ(C->Parent(), A);
    // Parent gives the item directly above, while GetParentMenu gives the menu at the root, here
    // two levels up.
    EXPECT_EQ(C->GetParentMenu(), &M);
    EXPECT_EQ(A->MenuIndex(), 1);
    EXPECT_THROW(M.Items()->Items(5), EMenuError);
    EXPECT_THROW(A->Add(C), EMenuError);  // already in a menu
    EXPECT_THROW(C->Add(A), EMenuError);  // would contain itself
    C->SetShortCut(ShortCut('K', {ssCtrl}));
    // C lies below A and not at the top level, so the search has to go down into sub-items.
    EXPECT_EQ(M.FindItem(ShortCut('K', {ssCtrl})), C);
    // radio items of one group check one at a time
    A->SetRadioItem(true);
    B->SetRadioItem(true);
    A->SetChecked(true);
    // Neither item sets a group, so both are in the same one, and checking B has to clear A.
    B->SetChecked(true);
    EXPECT_FALSE(A->Checked());
    // a disabled item does not click
    int Clicks = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    B->Click();
    B->SetEnabled(false);
    B->Click();
    // The click before SetEnabled(false) counts and the one after it does not, hence 1.
    EXPECT_EQ(Clicks, 1);
    // a freed item leaves its parent; a freed parent frees its sub-items
    delete C;
    EXPECT_EQ(A->Count(), 0);
    auto* D = new TMenuItem(&Owner);
    A->Add(D);
    // C is already gone, so A and D are the two components at stake. Deleting A takes its sub-item
    // D along, which lowers the count by 2 and leaves B alone in the menu.
    int Before = Owner.ComponentCount();
    delete A;
    EXPECT_EQ(Owner.ComponentCount(), Before - 2);
    EXPECT_EQ(M.Items()->Count(), 1);
}

// Gives each test a form whose menu has two top items: File with three entries (Open, a separator,
// AutoSize) and Help with none. The form owns the menu and the items, so the pointers are valid
// only until TearDown or until a test deletes an item.
struct MenuForm : ::testing::Test {
    TForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Open = nullptr, *Sep = nullptr, *Auto = nullptr, *Help = nullptr;
    std::vector<std::string> Log;
    TMenuItem* Item(TMenuItem* Parent, const std::string& Caption) {
        auto* I = new TMenuItem(Form);
        I->SetCaption(Caption);
        Parent->Add(I);
        // The caption is captured by value when the item is made, so the log shows it with its
        // ampersand, as in "&Open...", and a later caption change would not alter the entry.
        I->OnClick = [this, Caption](TObject*) { Log.push_back(Caption); };
        return I;
    }
    void SetUp() override {
        Form = new TForm(nullptr);
        // Lives until the end of SetUp, so the sizes, the menu and its items are all set up within
        // the bracket.
        TLoadingBracket Bracket(Form);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Menu = new TMainMenu(Form);
        File = Item(Menu->Items(), "&File");
        Open = Item(File, "&Open...");
        Open->SetShortCut(ShortCut('O', {ssCtrl}));
        // Two parts split by a bar: only the second, "Opens a file", is expected in
        // Application->Hint when the action is hovered.
        Open->SetHint("Open|Opens a file");
        // A caption of a single dash makes the entry a separator in the Qt menu.
        Sep = Item(File, "-");
        Auto = Item(File, "AutoSize");
        Auto->SetChecked(true);
        Help = Item(Menu->Items(), "&Help");  // acts on a click of its own
    }
    void TearDown() override { delete Form; }
};

TEST_F(MenuForm, TheBarShowsTheItemsAtTheTopOfTheForm) {
    auto* Top = new TPanel(Form);
    Top->SetParent(Form);
    Top->SetAlign(alTop);
    Top->SetHeight(30);
    Form->Show();
    QCoreApplication::processEvents();
    TWinControl* Bar = Menu->Bar();
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->Top(), 0);
    EXPECT_GT(Bar->Height(), 10);
    // The panel is aligned to the top as well, so without room kept for the bar both would start
    // at 0.
    EXPECT_EQ(Top->Top(), Bar->Height());  // the panel lies under the bar
    auto* Q = dynamic_cast<QMenuBar*>(Bar->Widget());
    ASSERT_NE(Q, nullptr);
    ASSERT_EQ(Q->actions().size(), 2);
    EXPECT_EQ(Q->actions()[0]->text(), QStringLiteral("&File"));
    QMenu* Sub = Q->actions()[0]->menu();
    ASSERT_NE(Sub, nullptr);
    ASSERT_EQ(Sub->actions().size(), 3);
    EXPECT_TRUE(Sub->actions()[1]->isSeparator());
    EXPECT_TRUE(Auto->Action()->isChecked());
    EXPECT_EQ(Open->Action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // triggering fires the items, a top item without sub-items included
    Open->Action()->trigger();
    Help->Action()->trigger();
    File->Action()->trigger();  // a sub-menu's title does nothing
    EXPECT_EQ(Log, (std::vector<std::string>{"&Open...", "&Help"}));
    // properties follow; the hint reaches the application
    Auto->SetChecked(false);
    EXPECT_FALSE(Auto->Action()->isChecked());
    Open->SetEnabled(false);
    EXPECT_FALSE(Open->Action()->isEnabled());
    // The signal is emitted directly, so no pointer has to move. The item was disabled just
    // before, and its hint still has to arrive.
    emit Open->Action()->hovered();
    EXPECT_EQ(Application->Hint(), "Opens a file");
    // a structural change rebuilds the bar
    Item(File, "E&xit");
    // Fetched again because the rebuild may have replaced the QMenu, and the earlier pointer must
    // not be used after it. The three entries from SetUp and the new one make 4.
    Sub = Q->actions()[0]->menu();
    ASSERT_NE(Sub, nullptr);
    EXPECT_EQ(Sub->actions().size(), 4);
    QImage Shot = TestSeams::Grab(Form);
    TestSupport::SavePng(Shot, "menus_main_menu");
}

TEST_F(MenuForm, AnItemMayRemoveItselfFromItsOwnClick) {
    Form->Show();
    QCoreApplication::processEvents();
    Open->SetChecked(true);  // a checkable action looks at its item after the click
    Open->OnClick = [this](TObject*) {
        delete Open;  // frees its action later
        Open = nullptr;
    };
    Open->Action()->trigger();
    QCoreApplication::processEvents();
    // Of the three entries the separator and AutoSize remain. Triggering AutoSize afterwards shows
    // that the rest of the menu still works.
    EXPECT_EQ(File->Count(), 2);
    Auto->Action()->trigger();
    EXPECT_EQ(Log.back(), "AutoSize");
}

TEST(Menus, PopupBuildsItsMenuAndReturnsAtOnce) {
    TForm Form(nullptr);
    TPopupMenu P(&Form);
    auto* I = new TMenuItem(&Form);
    I->SetCaption("Reset");
    P.Items()->Add(I);
    int Pops = 0, Clicks = 0;
    P.OnPopup = [&](TObject*) { ++Pops; };
    I->OnClick = [&](TObject*) { ++Clicks; };
    Form.Show();
    // Popup does not wait for the menu to close. That lets the test go on to inspect the built
    // QMenu and trigger its action, and it is why the menu must be hidden by hand at the end.
    P.Popup(50, 50);
    EXPECT_EQ(Pops, 1);
    ASSERT_NE(P.Menu(), nullptr);
    EXPECT_EQ(P.Menu()->actions().size(), 1);
    I->Action()->trigger();
    EXPECT_EQ(Clicks, 1);
    P.Menu()->hide();
}

// A control's PopupMenu opens at the pointer on a right click (on the
// release); a child without one opens its parent's; AutoPopup off keeps it
// shut; a freed menu is forgotten.
TEST(Menus, APopupMenuOpensOnARightClick) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 300, 200);
    auto* Panel = new TPanel(&Form);
    Panel->SetParent(&Form);
    Panel->SetBounds(10, 10, 200, 150);
    auto* Inner = new TPanel(&Form);
    Inner->SetParent(Panel);
    // Inner covers 10 to 60 in the panel's coordinates, so the clicks at 100,100 hit the panel
    // itself and not this child.
    Inner->SetBounds(10, 10, 50, 50);
    // Made with new, unlike the menu in the test before, because it is deleted while the form and
    // the panel still live.
    auto* Menu = new TPopupMenu(&Form);
    auto* I = new TMenuItem(&Form);
    I->SetCaption("Item");
    Menu->Items()->Add(I);
    int Pops = 0;
    Menu->OnPopup = [&](TObject*) { ++Pops; };
    Form.Show();
    TestSeams::Click(Panel, 100, 100, mbRight);
    EXPECT_EQ(Pops, 0) << "no menu set";
    Panel->SetPopupMenu(Menu);
    EXPECT_EQ(Panel->PopupMenu(), Menu);
    TestSeams::Click(Panel, 100, 100, mbLeft);
    EXPECT_EQ(Pops, 0) << "a left click opens nothing";
    TestSeams::Click(Panel, 100, 100, mbRight);
    EXPECT_EQ(Pops, 1);
    EXPECT_EQ(Menu->PopupComponent(), Panel);
    ASSERT_NE(Menu->Menu(), nullptr);
    // The menu is still open after the click, so it is closed before the next one.
    Menu->Menu()->hide();
    TestSeams::Click(Inner, 5, 5, mbRight);
    EXPECT_EQ(Pops, 2) << "the parent's menu";
    // PopupComponent names the control that was clicked, even when the menu came from its parent.
    EXPECT_EQ(Menu->PopupComponent(), Inner);
    Menu->Menu()->hide();
    Menu->SetAutoPopup(false);
    TestSeams::Click(Panel, 100, 100, mbRight);
    EXPECT_EQ(Pops, 2);
    delete Menu;
    EXPECT_EQ(Panel->PopupMenu(), nullptr);
    // Nothing is checked after this click: it passes by not touching the deleted menu.
    TestSeams::Click(Panel, 100, 100, mbRight);
}

}  // namespace
