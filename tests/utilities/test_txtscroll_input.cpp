// The scroller's key table, commands, character input, mouse and focus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>

#include <climits>
#include <string>
#include <vector>

#include "Forms.h"
#include "Menus.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"
#include "Txtscroll.h"

namespace {

// A shown form with one scroller on it.
class TxtscrollInput : public ::testing::Test {
protected:
    // The order matters: the form is shown and its pending events and paints are worked off first,
    // and the beeps are cleared last, so that BeepCount() in a test counts only that test's own
    // beeps.
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(420);
        Form->SetClientHeight(260);
        S = new TTextScroller(Form);
        S->SetParent(Form);
        S->SetBounds(10, 10, 400, 240);
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        TestSeams::ClearBeeps();
    }
    // The scroller was created with Form as its owner, so deleting the form frees it too. S must
    // not be deleted separately or used after this.
    void TearDown() override { delete Form; }
    void Lines(std::initializer_list<const char*> L) {
        for (const char* X : L) S->AppendString(X);
    }
    TtsTextPos Caret() const { return S->GetCaretActualPos(); }
    // Gives a client point just inside a character cell, one pixel right of and two below its
    // corner. The scrolled top line is taken into account but a horizontal offset is not, so it
    // fits only a view that isn't scrolled sideways. Col is a drawn column, which differs from the
    // character index after an expanded TAB.
    TPoint CellPoint(int Line, int Col) const {
        return TPoint{S->LeftMarginWidth() + Col * S->GetColumnWidth() + 1,
                      S->TopMarginHeight() + (Line - S->GetTopLine()) * S->GetRowHeight() + 2};
    }
    TForm* Form = nullptr;
    TTextScroller* S = nullptr;
};

}  // namespace

TEST(TxtscrollKeys, KeyTable) {
    TTextScroller S(nullptr);
    S.AppendString("x");
    struct {
        Word Key;
        bool Shift, Ctrl;
        int Code, PassiveCode;
    } Cases[] = {
        {VK_LEFT, false, false, 46, 46}, {VK_BACK, true, false, 20, 46}, {VK_LEFT, false, true, 84, 86},
        {VK_LEFT, true, true, 29, 86},   {VK_RIGHT, true, true, 30, 87}, {VK_UP, true, false, 24, 83},
        {VK_UP, true, true, 24, 57},     {VK_UP, false, true, 57, 57},   {VK_DOWN, true, false, 17, 15},
        {VK_HOME, false, true, 31, 31},  {VK_END, true, true, 27, 45},   {VK_PRIOR, false, true, 81, 81},
        {VK_NEXT, false, true, 2, 2},    {VK_NEXT, true, true, 25, 2},   {VK_TAB, true, true, 84, 84},
        {VK_INSERT, false, true, 6, 6},  {VK_INSERT, true, true, 0, 0},  {'4', false, true, 36, 36},
        {'4', true, false, 0, 0},        {'5', true, true, 63, 63},      {'A', false, true, 0, 0},
    };
    // Each row is looked up in both states, and the active state is set again each time because
    // the previous round ended passive. Shift+Down, for example, gives the selecting command 17
    // when active, but 15, the plain move down, when passive.
    for (auto C : Cases) {
        S.SetPassive(false);
        EXPECT_EQ(S.KeyCommand(C.Key, C.Shift, C.Ctrl), C.Code) << C.Key << C.Shift << C.Ctrl;
        S.SetPassive(true);
        EXPECT_EQ(S.KeyCommand(C.Key, C.Shift, C.Ctrl), C.PassiveCode) << C.Key << C.Shift << C.Ctrl;
    }
    S.SetPassive(false);
    // Ctrl+Shift+digit clears a bookmark that stands at the caret
    S.SetMarker(3);
    // The answer depends on the caret as well as the key: with no bookmark there, a digit gives a
    // setting code, as 63 for '5' in the table, while bookmark 3 at the caret turns '3' into 71.
    EXPECT_EQ(S.KeyCommand('3', true, true), 71);
}

TEST(TxtscrollKeys, CaretCommands) {
    TTextScroller S(nullptr);
    for (const char* L : {"alpha beta_gamma  (x)", "second", "", "fourth line"}) S.AppendString(L);
    S.SetCaretPosition(0, 0);
    struct {
        int Code;
        TtsTextPos Want;
    } Steps[] = {
        {85, {0, 6}},   // word right: over the word and the blank
        {85, {0, 19}},  {85, {0, 21}}, {85, {1, 0}}, {84, {0, 21}}, {84, {0, 19}},
        {84, {0, 6}},   {46, {0, 5}},  {16, {0, 21}}, {55, {1, 0}}, {46, {0, 21}}, {42, {0, 0}},
        {46, {0, 0}},   {45, {3, 11}}, {31, {0, 0}},  {15, {1, 0}}, {83, {0, 0}},
    };
    for (auto St : Steps) {
        ASSERT_TRUE(S.ExecCommand(St.Code)) << St.Code;
        EXPECT_EQ(S.GetCaretActualPos(), St.Want) << "command " << St.Code;
    }
    // word right while selecting stops at the word's end
    S.SetCaretPosition(0, 0);
    S.ExecCommand(30);
    // The plain word move, command 85, goes on to column 6 from the same start. Stopping at 5
    // keeps the blank out of the selection.
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 5}));
    int a, b, c, d;
    EXPECT_TRUE(S.GetSelection(a, b, c, d));
    // Ctrl+Shift+n sets, Ctrl+Shift+n at the same place clears
    S.SetCaretPosition(1, 2);
    S.ExecCommand(S.KeyCommand('3', true, true));
    int Col;
    EXPECT_EQ(S.GetMarkerPosition(3, Col), 1);
    // The code is looked up again and not reused, because KeyCommand now finds bookmark 3 at the
    // caret and returns the clearing command.
    S.ExecCommand(S.KeyCommand('3', true, true));
    EXPECT_EQ(S.GetMarkerPosition(3, Col), -1);
}

TEST(TxtscrollKeys, HiddenCaretCommands) {
    TTextScroller S(nullptr);
    for (int i = 0; i < 100; ++i) S.AppendString("row " + std::to_string(i) + std::string(50, '.'));
    S.SetShowCaret(false);
    EXPECT_TRUE(S.ExecCommand(15));  // Down scrolls the view
    EXPECT_EQ(S.GetTopLine(), 1);
    // Only the view has moved. While the caret is hidden its position stays as it was, and the
    // arrow commands change TopLine and HorzOffset instead.
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 0}));
    EXPECT_FALSE(S.ExecCommand(17));  // Shift+Down goes to the class library
    EXPECT_TRUE(S.ExecCommand(55));
    EXPECT_EQ(S.HorzOffset(), 1);
    S.SetMousePos(TtsTextPos{7, 4});
    EXPECT_TRUE(S.ExecCommand(S.KeyCommand('5', true, true)));
    int Col;
    EXPECT_EQ(S.GetMarkerPosition(5, Col), 7);
    EXPECT_EQ(Col, 4);
    // With a visible caret this command goes to the end of the current line; with a hidden one it
    // goes to the last line, 99.
    EXPECT_TRUE(S.ExecCommand(16));
    EXPECT_EQ(S.GetCaretActualPos().Line, 99);
}

TEST_F(TxtscrollInput, KeysReachTheControl) {
    Lines({"one two", "three", "four"});
    std::vector<Word> Other;
    // Records the keys that get as far as the event. Down, Up, End and Tab are used up by the
    // scroller itself, so only F5 is expected in the list.
    S->OnKeyDown = [&](TObject*, Word& K, TShiftState) { Other.push_back(K); };
    S->SetFocus();
    QCoreApplication::processEvents();
    TestSeams::KeyDown(S, VK_DOWN);
    EXPECT_EQ(Caret(), (TtsTextPos{1, 0}));
    TestSeams::KeyDown(S, VK_UP, TShiftState{ssShift});
    EXPECT_EQ(Caret(), (TtsTextPos{0, 0}));
    int a, b, c, d;
    EXPECT_TRUE(S->GetSelection(a, b, c, d));
    TestSeams::KeyDown(S, VK_END);
    S->Perform(WM_KEYDOWN, VK_TAB, 0);  // one word left, when the key reaches the control
    EXPECT_EQ(Caret(), (TtsTextPos{0, 4}));
    TestSeams::KeyDown(S, VK_F5);
    EXPECT_EQ(Other, (std::vector<Word>{VK_F5}));
    // The control asks for the arrow keys but not for Tab, which dialog navigation may therefore
    // take first. That is why the Tab above is sent straight to the control.
    EXPECT_EQ(S->Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(TxtscrollInput, OverwriteTyping) {
    Lines({"abc", "def"});
    std::vector<std::string> Log;
    S->OnTextChange = [&](TObject*, int L, int C, Char Ch) {
        Log.push_back(std::to_string(L) + ":" + std::to_string(C) + ":" + Ch);
    };
    // insert mode: every printable key beeps and changes nothing
    S->Perform(WM_CHAR, 'x', 0);
    EXPECT_EQ(S->GetStringLine(0), "abc");
    ASSERT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(TestSeams::Beeps()[0].Type, 1u);
    // a double click switches to overwrite mode
    TPoint P = CellPoint(0, 1);
    TestSeams::DoubleClick(S, P.X, P.Y);
    ASSERT_TRUE(S->OverWrite());
    // The double click may have moved the caret, so it is put back on the 'b' before typing.
    S->SetCaretPosition(0, 1);
    S->Perform(WM_CHAR, 'X', 0);
    S->Perform(WM_CHAR, 'Y', 0);
    EXPECT_EQ(S->GetStringLine(0), "aXY");
    EXPECT_EQ(Caret(), (TtsTextPos{0, 3}));  // the line's end
    S->Perform(WM_CHAR, 'Z', 0);               // nothing changes, the event fires, next line
    EXPECT_EQ(S->GetStringLine(0), "aXY");
    EXPECT_EQ(Caret(), (TtsTextPos{1, 0}));
    // The third entry is the 'Z' typed at the line's end: the event reports it at column 3
    // although the text has only columns 0 to 2 and stays "aXY".
    EXPECT_EQ(Log, (std::vector<std::string>{"0:1:X", "0:2:Y", "0:3:Z"}));
    S->Perform(WM_CHAR, 9, 0);  // TAB and Backspace are ignored
    EXPECT_EQ(S->GetStringLine(1), "def");
    S->Perform(WM_CHAR, 27, 0);  // Esc leaves overwrite mode
    EXPECT_FALSE(S->OverWrite());
    TestSeams::DoubleClick(S, P.X, P.Y);
    EXPECT_TRUE(S->OverWrite());
    TestSeams::Click(S, P.X, P.Y, mbRight);  // a right click leaves it
    EXPECT_FALSE(S->OverWrite());
}

TEST_F(TxtscrollInput, OverwriteAfterTabReplacesTheCharacterUnderTheCaret) {
    Lines({"a\tbc", "\t\tz"});
    // The length comes from GetLinePtr, and a negative one is raised to 0 first, since converting
    // it to size_t would give a huge count.
    auto Raw = [&](int L) {  // the stored characters, TABs unexpanded
        int Len = 0;
        const char* T = S->GetLinePtr(L, Len);
        return std::string(T, size_t(std::max(Len, 0)));
    };
    S->SetOverWrite(true);
    ASSERT_TRUE(S->ExpandTabs());
    // Caret positions count stored characters, not drawn columns. Using the drawn column 8 as an
    // index would miss this line, which holds only four characters.
    S->SetCaretPosition(0, 2);  // on the 'b', drawn in column 8
    S->Perform(WM_CHAR, 'X', 0);
    EXPECT_EQ(Raw(0), "a\tXc");
    EXPECT_EQ(Caret(), (TtsTextPos{0, 3}));
    S->Perform(WM_CHAR, 'Y', 0);
    EXPECT_EQ(Raw(0), "a\tXY");
    S->SetCaretPosition(0, 1);  // on the TAB itself
    S->Perform(WM_CHAR, '-', 0);
    // The TAB is one stored character, so it is replaced by one character and the length stays 4,
    // even though the rest of the line is now drawn further left.
    EXPECT_EQ(Raw(0), "a-XY");
    S->SetCaretPosition(1, 2);  // after two TABs, on the 'z' in column 16
    S->Perform(WM_CHAR, 'q', 0);
    EXPECT_EQ(Raw(1), "\t\tq");
    S->SetExpandTabs(false);  // the same without expanded tabs
    S->SetCaretPosition(1, 0);
    S->Perform(WM_CHAR, '1', 0);
    EXPECT_EQ(Raw(1), "1\tq");
}

// A right click ends overwrite mode and does nothing else; otherwise it opens
// the scroller's popup menu.
TEST_F(TxtscrollInput, ARightClickOpensThePopupMenuOutsideOverwriteMode) {
    Lines({"abc"});
    TPopupMenu Menu(nullptr);
    int Pops = 0;
    Menu.OnPopup = [&](TObject*) { ++Pops; };
    S->SetPopupMenu(&Menu);
    S->SetOverWrite(true);
    TPoint P = CellPoint(0, 1);
    TestSeams::Click(S, P.X, P.Y, mbRight);
    EXPECT_FALSE(S->OverWrite());
    EXPECT_EQ(Pops, 0);
    // The same click at the same point now opens the menu, because the first one has already ended
    // overwrite mode.
    TestSeams::Click(S, P.X, P.Y, mbRight);
    EXPECT_EQ(Pops, 1);
    if (Menu.Menu()) Menu.Menu()->hide();
    // Menu is a local and goes away when the test body ends, while the scroller lives until
    // TearDown, so it must let go of the menu here.
    S->SetPopupMenu(nullptr);
}

TEST_F(TxtscrollInput, HexTyping) {
    std::vector<Byte> B(64, 0);
    B[0] = 0x3C;
    S->ExternHexBuf(B.data(), 64);
    // The offset shifts the addresses the event reports, not the buffer index: a change to B[0] is
    // logged as 0x100.
    S->SetHexOffset(0x100);
    S->SetOverWrite(true);
    std::vector<std::pair<int, int>> Log;
    S->OnHexChange = [&](TObject*, int Adr, Byte V) { Log.push_back({Adr, V}); };
    S->SetCaretPosition(0, 7);
    // 'G' is no hex digit, so it beeps, leaves the byte alone and doesn't move the caret; the next
    // key still changes the high digit.
    S->Perform(WM_CHAR, 'G', 0);
    ASSERT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(TestSeams::Beeps()[0].Type, unsigned(MB_ICONHAND));
    EXPECT_EQ(B[0], 0x3C);
    // A lower-case digit is accepted and replaces only the high half: 3C becomes AC. The caret
    // then steps to the low digit in column 8.
    S->Perform(WM_CHAR, 'a', 0);
    EXPECT_EQ(B[0], 0xAC);
    EXPECT_EQ(Caret().Col, 8);
    S->Perform(WM_CHAR, '7', 0);  // the low nibble, then on to byte 1
    EXPECT_EQ(B[0], 0xA7);
    // From column 8 the caret skips the blank in column 9 and lands on the high digit of byte 1.
    EXPECT_EQ(Caret().Col, 10);
    // Column 55 starts the character column, so 56 is byte 1, where a key replaces the whole byte
    // and not one digit.
    S->SetCaretPosition(0, 56);
    S->Perform(WM_CHAR, 'q', 0);
    EXPECT_EQ(B[1], 'q');
    EXPECT_EQ(Log, (std::vector<std::pair<int, int>>{{0x100, 0xAC}, {0x100, 0xA7}, {0x101, 'q'}}));
}

TEST_F(TxtscrollInput, ClickDragAndWordSelection) {
    Lines({"alpha beta gamma", "second line", "third", "fourth"});
    TPoint P = CellPoint(1, 3);
    TestSeams::Click(S, P.X, P.Y);
    EXPECT_EQ(Caret(), (TtsTextPos{1, 3}));
    int Col;
    EXPECT_EQ(S->GetMousePosition(Col), 1);
    EXPECT_EQ(Col, 3);
    // dragging selects
    TPoint Q = CellPoint(2, 2);
    TestSeams::MouseDown(S, mbLeft, {}, P.X, P.Y);
    TestSeams::MouseMove(S, TShiftState{ssLeft}, Q.X, Q.Y);
    TestSeams::MouseUp(S, mbLeft, {}, Q.X, Q.Y);
    int a, b, c, d;
    ASSERT_TRUE(S->GetSelection(a, b, c, d));
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 3, 2, 2}));
    // a double click in a read-only scroller between two words selects the left one
    S->SetReadOnly(true);
    // Column 5 is the blank between "alpha" and "beta". The expected selection ends at 5 because
    // the end column is exclusive.
    TPoint W = CellPoint(0, 5);
    TestSeams::DoubleClick(S, W.X, W.Y);
    EXPECT_FALSE(S->OverWrite());
    ASSERT_TRUE(S->GetSelection(a, b, c, d));
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 5}));
    EXPECT_TRUE(S->GetRange(a, b, c, d));
}

TEST_F(TxtscrollInput, MarginSelectsWholeLines) {
    S->SetMarginLeft(3);
    S->tsCalcFontFields();
    Lines({"aaaa", "bb", "cccccc", "dd"});
    const int y1 = CellPoint(1, 0).Y, y3 = CellPoint(3, 0).Y, y0 = CellPoint(0, 0).Y;
    TestSeams::MouseDown(S, mbLeft, {}, 40, y1);
    TestSeams::MouseMove(S, TShiftState{ssLeft}, 2, y1);  // the margin: no caret move on the way in
    TestSeams::MouseMove(S, TShiftState{ssLeft}, 2, y3);
    int a, b, c, d;
    ASSERT_TRUE(S->GetSelection(a, b, c, d));
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 0, 3, 2}));
    TestSeams::MouseMove(S, TShiftState{ssLeft}, 2, y0);
    S->GetSelection(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 1, 2}));
    TestSeams::MouseUp(S, mbLeft, {}, 2, y0);
}

TEST_F(TxtscrollInput, FocusCreatesTheCaretAndThePicture) {
    S->SetMarginLeft(3);
    S->SetMarginTop(1);
    Lines({"int main()", "{", "\treturn 0;", "}", "// end"});
    S->SetRange2(2, 3);
    // The caret ends up at the end of this selection, which is why its rectangle is expected eight
    // columns to the right of the margin.
    S->SetSelection(0, 4, 0, 8, true);
    S->SetMiniMarker(4, true);
    S->SetFocus();
    QCoreApplication::processEvents();
    if (!S->SingleCaret()->Linked()) S->Perform(WM_SETFOCUS, 0, 0);  // no window focus offscreen
    EXPECT_TRUE(S->SingleCaret()->Linked());
    TestSeams::TCaretInfo CI = TestSeams::Caret();
    EXPECT_TRUE(CI.Exists);
    EXPECT_EQ(CI.Owner, S->Handle());
    EXPECT_EQ(CI.Rect.Left, S->LeftMarginWidth() + 8 * S->GetColumnWidth());
    EXPECT_EQ(CI.Rect.Top, S->TopMarginHeight());
    EXPECT_EQ(CI.Rect.Height(), S->GetRowHeight());
    TestSeams::FlushPaints();
    TestSupport::SavePng(TestSeams::Grab(S), "txtscroll_focus_caret");
    S->SetOverWrite(true);
    CI = TestSeams::Caret();
    // Switching the mode reshapes the caret at once, without a new focus change: it now covers the
    // whole character cell and two pixels more.
    EXPECT_EQ(CI.Rect.Width(), S->GetColumnWidth() + 2);
    TestSupport::SavePng(TestSeams::Grab(S), "txtscroll_overwrite_caret");
    Form->SetFocus();
    // The message is sent by hand, as with WM_SETFOCUS above, so that the caret is given up even
    // where moving the focus brings no window message.
    S->Perform(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(S->SingleCaret()->Linked());
    EXPECT_FALSE(TestSeams::Caret().Exists);
}
