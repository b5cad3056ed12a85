// List boxes, combo boxes and scroll bars on native widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Checks that a control's own state and that of the Qt widget behind it stay in step, whichever
// side makes the change. SetUp builds a fresh form, Make puts a control on it, and ShowForm
// settles the native side before a test asks for the Qt widget. Handlers append to Log, so one
// comparison checks which events fired, in what order and with what values. Changes made in code
// and changes coming from the widget are told apart by what reaches Log.
struct ListForm : ::testing::Test {
    TForm* Form = nullptr;
    std::vector<std::string> Log;
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
    }
    // The controls were made with the form as owner and no test deletes them, so this one delete
    // ends them too.
    void TearDown() override { delete Form; }
    template <class C> C* Make(int L, int T, int W, int H) {
        auto* X = new C(Form);
        X->SetParent(Form);
        X->SetBounds(L, T, W, H);
        return X;
    }
    // Showing only queues work. Running the event loop and then flushing the paints makes sure
    // later checks and grabs see a settled form.
    void ShowForm() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }
};

TEST_F(ListForm, ListBoxItemsSelectionAndKeys) {
    auto* L = Make<TListBox>(10, 10, 120, 100);
    L->Items()->SetCommaText("b,a,c");
    L->SetItemIndex(1);
    // Set after the first SetItemIndex, so the empty Log checked below covers the calls with 7 and
    // 0.
    L->OnClick = [&](TObject*) { Log.push_back(std::to_string(L->ItemIndex())); };
    ShowForm();
    auto* Q = dynamic_cast<QListWidget*>(L->Widget());
    ASSERT_NE(Q, nullptr);
    // Fatal on purpose: the lines below dereference item(0).
    ASSERT_EQ(Q->count(), 3);
    EXPECT_EQ(Q->item(0)->text(), QStringLiteral("b"));
    EXPECT_EQ(Q->currentRow(), 1);
    L->SetItemIndex(7);  // out of range: nothing selected
    EXPECT_EQ(L->ItemIndex(), -1);
    L->SetItemIndex(0);
    EXPECT_TRUE(Log.empty());  // programmatic selection does not click
    // The key needs a focused list. Down moves from row 0 to row 1 and, unlike SetItemIndex,
    // counts as one click.
    L->SetFocus();
    QCoreApplication::processEvents();
    TestSeams::PressKey(L, VK_DOWN);
    EXPECT_EQ(L->ItemIndex(), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"1"}));
    // changing the items keeps a valid index, drops an invalid one
    L->Items()->Delete(2);
    // Two items are left, so index 1 is still in range and stays.
    EXPECT_EQ(L->ItemIndex(), 1);
    L->Items()->Clear();
    EXPECT_EQ(L->ItemIndex(), -1);
    EXPECT_EQ(Q->count(), 0);
    L->SetSorted(true);
    L->Items()->Add("z");
    L->Items()->Add("m");
    // "z" went in first, so finding "m" in row 0 shows that Add places items by order once the
    // list is sorted.
    EXPECT_EQ(Q->item(0)->text(), QStringLiteral("m"));
    // Reading the mark of a bad index raises, while SetItemIndex with a bad index only clears the
    // selection.
    EXPECT_THROW(L->Selected(5), EListError);
}

TEST_F(ListForm, OwnerDrawnItemsDrawOnTheLayersCanvas) {
    auto* L = Make<TListBox>(10, 10, 120, 100);
    L->SetStyle(lbOwnerDrawFixed);
    L->SetItemHeight(20);
    L->Items()->SetCommaText("red,lime,blue");
    std::vector<int> Drawn;
    // Col has one colour for each of the three items, so a fourth item would index past its end.
    // Selection wins over the item's own colour, which the last check relies on.
    L->OnDrawItem = [&](TWinControl* C, int I, TRect R, TOwnerDrawState S) {
        EXPECT_EQ(C, L);
        Drawn.push_back(I);
        static const TColor Col[] = {clRed, clLime, clBlue};
        TCanvas* Cv = L->Canvas();
        Cv->Brush()->SetColor(S.Contains(odSelected) ? clBlack : Col[I]);
        Cv->FillRect(R);
    };
    ShowForm();
    QImage Shot = TestSeams::Grab(L);
    TestSupport::SavePng(Shot, "stdctrls_listbox_ownerdraw");
    ASSERT_FALSE(Drawn.empty());
    TRect R1 = L->ItemRect(1);
    EXPECT_EQ(R1.Height(), 20);
    // The middle of row 1 must show the colour of item 1, which proves that the drawing rectangle
    // and ItemRect agree.
    EXPECT_EQ(QRgbToColor(Shot.pixel((R1.Left + R1.Right) / 2, (R1.Top + R1.Bottom) / 2)), clLime);
    TRect R2 = L->ItemRect(2);
    EXPECT_EQ(QRgbToColor(Shot.pixel(R2.Left + 5, R2.Top + 5)), clBlue);
    // ItemAtPos must undo ItemRect: a point inside row 2 gives back 2.
    EXPECT_EQ(L->ItemAtPos(TPoint(R2.Left + 5, R2.Top + 5), true), 2);
    L->SetItemIndex(2);
    // Shot is a still image, so the new selection shows only in a second grab. R2 can be reused
    // because selecting does not move the rows.
    Shot = TestSeams::Grab(L);
    EXPECT_EQ(QRgbToColor(Shot.pixel(R2.Left + 5, R2.Top + 5)), clBlack);
}

TEST_F(ListForm, MultiSelectKeepsItsMarks) {
    auto* L = Make<TListBox>(10, 10, 120, 100);
    L->Items()->SetCommaText("a,b,c,d");
    L->SetMultiSelect(true);
    // The marks are set before the form is shown and must turn up on the Qt items afterwards.
    L->SetSelected(1, true);
    L->SetSelected(3, true);
    EXPECT_EQ(L->SelCount(), 2);
    ShowForm();
    auto* Q = dynamic_cast<QListWidget*>(L->Widget());
    EXPECT_TRUE(Q->item(1)->isSelected());
    EXPECT_TRUE(Q->item(3)->isSelected());
    EXPECT_FALSE(Q->item(0)->isSelected());
    Q->item(0)->setSelected(true);  // the user's selection comes back
    EXPECT_TRUE(L->Selected(0));
    // Items 1 and 3 were marked in code and item 0 on the widget, which makes 3. The new mark adds
    // to the others instead of replacing them.
    EXPECT_EQ(L->SelCount(), 3);
}

TEST_F(ListForm, ComboBoxSelectsAndTypes) {
    auto* C = Make<TComboBox>(10, 10, 120, 21);
    C->Items()->SetCommaText("Apple,Banana,Cherry");
    // Logs text and index together, so a handler that ran before both were updated would show up
    // as a mismatched pair.
    C->OnChange = [&](TObject*) { Log.push_back(C->Text() + "/" + std::to_string(C->ItemIndex())); };
    C->SetItemIndex(1);
    EXPECT_EQ(C->Text(), "Banana");
    EXPECT_TRUE(Log.empty());  // programmatic: no OnChange
    ShowForm();
    auto* Q = dynamic_cast<QComboBox*>(C->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_TRUE(Q->isEditable());
    EXPECT_EQ(Q->currentText(), QStringLiteral("Banana"));
    // the user picks an item
    Q->setCurrentIndex(2);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // itself.
    emit Q->activated(2);
    EXPECT_EQ(C->ItemIndex(), 2);
    EXPECT_EQ(C->Text(), "Cherry");
    // the user types
    Q->lineEdit()->clear();
    TestSeams::TypeText(C, "ki");
    EXPECT_EQ(C->Text(), "ki");
    EXPECT_EQ(C->ItemIndex(), -1);
    // Typing one key gives one entry, and neither "k" nor "ki" is an item, hence -1. Clearing the
    // line edit in code leaves no entry.
    EXPECT_EQ(Log, (std::vector<std::string>{"Cherry/2", "k/-1", "ki/-1"}));
    C->SetText("Apple");  // an item's text selects it
    EXPECT_EQ(C->ItemIndex(), 0);
}

TEST_F(ListForm, DropDownListTakesOnlyItems) {
    auto* C = Make<TComboBox>(10, 10, 120, 21);
    C->SetStyle(csDropDownList);
    C->Items()->SetCommaText("Red,Green");
    C->SetText("Green");
    EXPECT_EQ(C->ItemIndex(), 1);
    // Without an edit field there is no place for free text, so an unknown string clears both the
    // index and the text.
    C->SetText("Purple");
    EXPECT_EQ(C->ItemIndex(), -1);
    EXPECT_EQ(C->Text(), "");
    ShowForm();
    auto* Q = dynamic_cast<QComboBox*>(C->Widget());
    EXPECT_FALSE(Q->isEditable());
    C->SetItemIndex(0);
    EXPECT_EQ(Q->currentIndex(), 0);
    C->Items()->Clear();
    EXPECT_EQ(C->ItemIndex(), -1);
    EXPECT_EQ(C->Text(), "");
}

TEST_F(ListForm, ScrollBarRangePositionAndEvents) {
    auto* S = Make<TScrollBar>(10, 10, 200, 17);
    S->OnChange = [&](TObject*) { Log.push_back("change " + std::to_string(S->Position())); };
    // Pos is a reference: what the handler leaves in it becomes the new position.
    S->OnScroll = [&](TObject*, TScrollCode Code, int& Pos) {
        Log.push_back("scroll " + std::to_string(int(Code)) + " " + std::to_string(Pos));
        if (Code == scLineDown && Pos > 50) Pos = 50;  // the handler may change the position
    };
    S->SetParams(10, 0, 100);
    EXPECT_EQ(S->Position(), 10);
    S->SetPosition(500);
    EXPECT_EQ(S->Position(), 100);
    // A maximum of 5 below a minimum of 10 is refused as a whole, so Max stays 100 and no change
    // is logged.
    EXPECT_THROW(S->SetParams(0, 10, 5), EInvalidOperation);
    EXPECT_EQ(S->Max(), 100);
    EXPECT_EQ(Log, (std::vector<std::string>{"change 10", "change 100"}));
    Log.clear();
    S->SetPosition(49);
    S->SetLargeChange(10);
    // Drops the "change 49" entry, so that Log holds only what the widget's actions cause.
    Log.clear();
    ShowForm();
    auto* Q = dynamic_cast<QScrollBar*>(S->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Q->value(), 49);
    EXPECT_EQ(Q->pageStep(), 10);
    Q->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(S->Position(), 50);
    Q->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // clipped by OnScroll
    EXPECT_EQ(S->Position(), 50);
    EXPECT_EQ(Q->value(), 50);
    Q->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(S->Position(), 40);
    // Each action logs its scroll code, then a change if the position moved, then code 8 as the
    // end. The second step asks for 51, is cut back to 50 and so has no change entry. The page
    // step goes from 50 to 40 by the large change of 10.
    EXPECT_EQ(Log, (std::vector<std::string>{"scroll 1 50", "change 50", "scroll 8 50", "scroll 1 51", "scroll 8 50",
                                             "scroll 2 40", "change 40", "scroll 8 40"}));
    // vertical: the size turns
    S->SetKind(sbVertical);
    // The bar was 200 by 17; turning it swaps the two sides.
    EXPECT_EQ(S->Width(), 17);
    EXPECT_EQ(Q->orientation(), Qt::Vertical);
}

}  // namespace
