// The scroller's caret, selection, markers, clipboard and word queries.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Clipbrd.h"
#include "TestSeamsDialogs.h"
#include "Txtscroll.h"

namespace {

// Lines go in by order, so the position in the list is the line number. Appending resets the caret
// and the markers, so call this before setting either.
void Fill(TTextScroller& S, std::initializer_list<const char*> Lines) {
    for (const char* L : Lines) S.AppendString(L);
}

}  // namespace

TEST(TxtscrollCaretType, ShapeRulesAndSharing) {
    auto* C = new TtsCaret();
    // The test's own reference makes the count 1. Two scrollers raise it to 3, and after their
    // block it is 1 again, so C can still be read there.
    C->Register();
    int Changes = 0;
    C->OnChange = [&](TObject*) { ++Changes; };
    C->SetShape(csHorzLine);
    EXPECT_EQ(C->Align(), caBottom);
    EXPECT_EQ(C->CaretHeight(), 2);
    C->SetShape(csVertLine);
    EXPECT_EQ(C->Align(), caLeft);
    EXPECT_EQ(C->CaretWidth(), 2);
    C->SetShape(csHalfBlock);
    EXPECT_EQ(C->Align(), caBottom);
    C->SetCaretWidth(0);  // refused
    EXPECT_EQ(C->CaretWidth(), 2);
    C->SetBitmapHotSpotX(3);  // stored, but no notice outside csBitmap
    // Three notices for the three shape changes; the refused width and the hot spot added none.
    EXPECT_EQ(Changes, 3);
    TBitmap B;
    B.SetSize(5, 9);
    C->SetBitmap(&B);
    C->SetShape(csBitmap);
    EXPECT_EQ(C->CaretWidth(), 5);
    EXPECT_EQ(C->CaretHeight(), 9);
    // SetBitmap and SetShape together take the count from 3 to 5. With csBitmap active, the hot
    // spot change below counts as well and makes it 6.
    EXPECT_EQ(Changes, 5);
    C->SetBitmapHotSpotY(1);
    EXPECT_EQ(Changes, 6);
    C->OnChange = nullptr;
    // two scrollers share one caret type; it lives until the last lets go
    {
        TTextScroller A(nullptr), D(nullptr);
        A.SetCaret(C);
        D.SetCaret(C);
        EXPECT_EQ(C->RefCount(), 3);
    }
    EXPECT_EQ(C->RefCount(), 1);
    C->Deregister();
}

TEST(TxtscrollCaretType, CellOffsetsByAlign) {
    TTextScroller S(nullptr);
    TtsSingleCaret* SC = S.SingleCaret();
    SC->SetCellWidth(9);
    SC->SetCellHeight(15);
    TtsCaret* C = S.Caret();
    // With this shape the width and height set below hold, whereas csBlock at the end takes over
    // the cell's 9 by 15.
    C->SetShape(csCustom);
    C->SetCaretWidth(3);
    C->SetCaretHeight(4);
    struct {
        TtsCaretAlign A;
        // The cell is 9 by 15 and the caret 3 by 4. Centred is (9 - 3) / 2 = 3 across and (15 - 4)
        // / 2 = 5 down, rounded down; right is 9 - 3 = 6 and bottom is 15 - 4 = 11.
        int X, Y;
    } Cases[] = {{caLeft, 0, 5}, {caTop, 3, 0}, {caRight, 6, 5}, {caBottom, 3, 11}, {caCenter, 3, 5}};
    for (auto K : Cases) {
        C->SetAlign(K.A);
        EXPECT_EQ(SC->OffsetX(), K.X) << K.A;
        EXPECT_EQ(SC->OffsetY(), K.Y) << K.A;
    }
    C->SetShape(csBlock);  // the cell's size
    EXPECT_EQ(C->CaretWidth(), 9);
    EXPECT_EQ(C->CaretHeight(), 15);
    // a negative position hides the caret
    SC->SetPos(TPoint{-1, 4});
    // Hidden is stored as the largest int, not as the negative value passed in.
    EXPECT_EQ(SC->Pos().X, INT32_MAX);
}

TEST(TxtscrollCaret, VerticalMovesKeepTheDisplayColumn) {
    TTextScroller S(nullptr);
    Fill(S, {"abcdefghijklmnop", "abcdefgh\tX", "xy", "last line"});
    S.SetCaretPosition(0, 12);
    S.tsMoveCaret(0, 1, false, false);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{1, 8}));  // on the TAB
    EXPECT_EQ(S.CaretEffCol(), 8);
    S.tsMoveCaret(0, 1, false, false);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{2, 2}));  // clamped to the line's end
    // at the last line a move down does nothing
    S.SetCaretPosition(3, 0);
    TtsTextPos Before = S.GetCaretActualPos();
    S.tsMoveCaret(0, 1, false, false);
    EXPECT_EQ(S.GetCaretActualPos(), Before);
    // to the end of the last line (Ctrl+End)
    S.SetCaretPosition(1, 3);
    // The column step is relative: 3 + (INT_MAX - 3) just reaches INT_MAX without overflowing.
    // Line and column are then clamped to the last line and its 9 characters.
    S.tsMoveCaret(INT_MAX - 3, S.LineCount(), false, false);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{3, 9}));
    S.tsMoveCaretTo(-7, -3, false);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 0}));
    // the effective position goes through the TAB mapping
    S.SetCaretEffectivePos(TtsTextPos{1, 11});
    // Display column 11 lies inside the TAB's 8 to 15, so it maps back to character 8.
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{1, 8}));
}

TEST(TxtscrollCaret, HexCaretSkipsSeparatorsAndTheTrailingLine) {
    std::vector<Byte> B(64, 0x55);
    TTextScroller S(nullptr);
    // 64 bytes make four rows of 16. The digits of the first byte are in columns 7 and 8, each
    // further byte starts three columns later, and the characters fill columns 55 to 70.
    S.ExternHexBuf(B.data(), 64);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 7}));
    S.SetCaretPosition(0, 8);
    // Column 9 is the gap between two bytes, so one step right from 8 lands on 10, and one step
    // left from there returns to 8.
    S.tsMoveCaret(1, 0, false, false);
    EXPECT_EQ(S.GetCaretActualPos().Col, 10);
    S.tsMoveCaret(-1, 0, false, false);
    EXPECT_EQ(S.GetCaretActualPos().Col, 8);
    // 8 - 5 = 3 would be inside the address, so the caret stops at column 7.
    S.tsMoveCaret(-5, 0, false, false);
    EXPECT_EQ(S.GetCaretActualPos().Col, 7);
    S.tsMoveCaret(INT_MAX - 7, S.LineCount(), false, false);
    // Row 3 is the last with data and column 70 its last character; the line after it is out of
    // the caret's reach.
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{3, 70}));
    S.SetHexSize(hsWord);
    S.SetCaretPosition(0, 10);
    S.tsMoveCaret(1, 0, false, false);  // column 11 is the TAB after the first word
    EXPECT_EQ(S.GetCaretActualPos().Col, 12);
}

TEST(TxtscrollCaret, ViewFollowsTheCaret) {
    TTextScroller S(nullptr);
    for (int i = 0; i < 100; ++i) S.AppendString("line " + std::to_string(i));
    // The number of rows depends on the font, so the expected top lines are computed from it.
    const int V = S.VisibleLines();
    ASSERT_GT(V, 4);
    S.SetCaretPosition(50, 0);
    // Going down scrolls just enough to put the caret's line on the last row: with V = 8 the top
    // is 43. Going up, as below, makes the caret's line the top one.
    EXPECT_EQ(S.GetTopLine(), 50 - (V - 1));
    S.SetCaretPosition(10, 0);
    EXPECT_EQ(S.GetTopLine(), 10);
    // keeping the row scrolls with the caret
    S.SetCaretPosition(12, 0);
    S.tsMoveCaret(0, 20, true, false);
    EXPECT_EQ(S.GetCaretActualPos().Line, 32);
    EXPECT_EQ(S.GetTopLine(), 30);
    // a bookmark keeps four lines of context
    S.SetMarkerAt(4, 80, 2);
    S.GotoMarker(4);
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{80, 2}));
    EXPECT_EQ(S.GetTopLine(), 80 - (V - 1) + 4);
    S.GotoLine(20);
    EXPECT_EQ(S.GetTopLine(), 16);
}

TEST(TxtscrollSelection, SetGetAndSelectAll) {
    TTextScroller S(nullptr);
    for (int i = 0; i < 8; ++i) S.AppendString("0123456789");
    // The ends are given in reverse; GetSelection still returns the earlier one first. The last
    // argument picks the caret's end: true puts it at the second point with the anchor at the
    // first, false puts it at the first point.
    S.SetSelection(5, 2, 3, 7, true);
    int SL, SC, EL, EC;
    EXPECT_TRUE(S.GetSelection(SL, SC, EL, EC));
    EXPECT_EQ((std::vector<int>{SL, SC, EL, EC}), (std::vector<int>{3, 7, 5, 2}));
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{3, 7}));
    EXPECT_EQ(S.Anchor(), (TtsTextPos{5, 2}));
    S.SetSelection(1, 1, 2, 4, false);
    S.GetSelection(SL, SC, EL, EC);
    EXPECT_EQ((std::vector<int>{SL, SC, EL, EC}), (std::vector<int>{1, 1, 2, 4}));
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{1, 1}));
    // extending with the caret
    S.tsMoveCaret(0, -1, false, true);
    S.GetSelection(SL, SC, EL, EC);
    EXPECT_EQ((std::vector<int>{SL, SC, EL, EC}), (std::vector<int>{0, 1, 2, 4}));
    // a plain move drops it
    S.tsMoveCaret(1, 0, false, false);
    EXPECT_FALSE(S.GetSelection(SL, SC, EL, EC));
    S.SelectAll(true);
    S.GetSelection(SL, SC, EL, EC);
    EXPECT_EQ((std::vector<int>{SL, SC, EL, EC}), (std::vector<int>{0, 0, 7, 0}));
    S.ResetHighlight();
    EXPECT_FALSE(S.GetSelection(SL, SC, EL, EC));
}

TEST(TxtscrollMarkers, BookmarksDbAndMiniMarkers) {
    TTextScroller S(nullptr);
    for (int i = 0; i < 200; ++i) S.AppendString("m");
    S.SetMarkerAt(10, 1, 1);
    // Valid bookmarks are 0 to 9. Setting number 10 and clearing number -1 are both ignored, so
    // all ten still read -1.
    S.ClearMarker(-1);
    int Col;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(S.GetMarkerPosition(k, Col), -1);
    S.SetCaretPosition(7, 1);
    S.SetMarker(2);
    EXPECT_TRUE(S.isMarkerSet(2, 7, 1));
    EXPECT_FALSE(S.isMarkerSet(2, 7, 0));
    EXPECT_FALSE(S.isMarkerSet(12, 7, 1));
    S.ClearAllMarker();
    EXPECT_EQ(S.GetMarkerPosition(2, Col), -1);
    EXPECT_EQ(Col, -1);
    // db markers: a line moves to the first free slot and is held once
    for (int L = 100; L <= 140; ++L) S.SetdbMarker(L);
    S.CleardbMarker(110);
    EXPECT_EQ(S.dbMarkerSlot(140), 40);
    S.SetdbMarker(140);
    EXPECT_EQ(S.dbMarkerSlot(140), 10);
    EXPECT_TRUE(S.isdbMarkerSet(140));
    EXPECT_FALSE(S.isdbMarkerSet(110));
    EXPECT_FALSE(S.isdbMarkerSet(-1));
    for (int L = 0; L < 100; ++L) S.SetdbMarker(L);  // fills the free slots, then no more
    EXPECT_FALSE(S.isdbMarkerSet(99));
    S.ClearAlldbMarker();
    EXPECT_FALSE(S.isdbMarkerSet(140));
    S.SetMiniMarker(3, true);
    S.SetMiniMarker(500, true);
    EXPECT_TRUE(S.isMiniMarkerSet(3));
    EXPECT_FALSE(S.isMiniMarkerSet(4));
    EXPECT_FALSE(S.isMiniMarkerSet(500));
}

TEST(TxtscrollClipboard, CopiesTheSelectionWithLineEnds) {
    TTextScroller S(nullptr);
    Fill(S, {"abcd", "efgh", "\xc3\xa4ij"});
    // A known text makes it visible that copying without a selection leaves the clipboard alone.
    Clipboard()->SetAsText("old");
    S.CopyToClipboard();  // no selection: nothing
    EXPECT_EQ(Clipboard()->AsText(), "old");
    S.SetSelection(0, 2, 1, 3, true);
    S.CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "cd\r\nefg");
    // the 1252 bytes of a line reach the clipboard as the same characters
    S.SetSelection(1, 4, 2, 2, true);
    S.CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "\r\n\xc3\xa4i");
}

TEST(TxtscrollWords, CharAndWordQueries) {
    TTextScroller S(nullptr);
    S.SetMarginLeft(2);
    Fill(S, {"foo_bar(x)", "  $a1 + b", ""});
    const int CW = S.GetColumnWidth(), LM = S.LeftMarginWidth();
    struct {
        int Line, Col;
        const char* Word;
        // The display column where the word starts, turned into pixels below. On a character
        // outside a word the search goes right: column 7 is "(" and finds "x" at 8, and the blank
        // at 5 skips the "+" to "b" at 8. With no word to the right, as at ")", the character
        // itself is returned.
        int X;
    } Cases[] = {{0, 7, "x", 8}, {0, 2, "foo_bar", 0}, {0, 0, "foo_bar", 0}, {0, 9, ")", 9},
                 {1, 0, "$a1", 2}, {1, 5, "b", 8}, {1, 3, "$a1", 2}};
    for (auto C : Cases) {
        S.SetCaretPosition(C.Line, C.Col);
        TPoint P;
        std::string W;
        S.GetWordAtCaret(P, W);
        EXPECT_EQ(W, C.Word) << C.Line << "," << C.Col;
        EXPECT_EQ(P.X, C.X * CW + LM) << C.Line << "," << C.Col;
    }
    TPoint P;
    // Filled beforehand, so an empty result shows that the call cleared it.
    std::string W = "x";
    S.SetCaretPosition(2, 0);
    S.GetWordAtCaret(P, W);
    EXPECT_EQ(W, "");
    EXPECT_EQ(P.X, -1);
    S.SetCaretPosition(0, 3);
    EXPECT_EQ(S.GetCharAtCaret(P), '_');
    EXPECT_EQ(P.X, 3 * CW + LM);
    // Column 10 equals the line's length, so there is no character: the result is 0 and Y is -1.
    S.SetCaretPosition(0, 10);
    EXPECT_EQ(S.GetCharAtCaret(P), 0);
    EXPECT_EQ(P.Y, -1);
    // the mouse word reports the row below it
    S.SetMousePos(TtsTextPos{1, 2});
    S.GetWordAtMouse(P, W);
    EXPECT_EQ(W, "$a1");
    EXPECT_EQ(P.Y, 2 * S.GetRowHeight() + S.TopMarginHeight());
    // writing at the caret
    S.SetCaretPosition(0, 1);
    S.SetCharAtCaret('X');
    EXPECT_EQ(S.GetStringLine(0), "fXo_bar(x)");
    EXPECT_TRUE(S.Modified());
    S.SetCaretPosition(0, 10);
    S.SetCharAtCaret('Y');  // at the end: nothing
    EXPECT_EQ(S.GetStringLine(0), "fXo_bar(x)");
}

TEST(TxtscrollOverwrite, BlockCaretAndRestore) {
    TTextScroller S(nullptr);
    S.HandleNeeded();
    S.CreateWnd();
    EXPECT_EQ(S.OverwriteCaretBitmap()->Width(), S.GetColumnWidth() + 2);
    EXPECT_EQ(S.OverwriteCaretBitmap()->Canvas()->Pixels(1, 1), clTeal);
    TBitmap Mine;
    Mine.SetSize(3, 7);
    S.Caret()->SetBitmap(&Mine);
    S.Caret()->SetShape(csBitmap);
    S.Caret()->SetBitmapHotSpotX(2);
    S.Caret()->SetBitmapHotSpotY(5);
    // Switched off so that the test can see overwrite mode turn the caret on and put this setting
    // back afterwards, along with the bitmap, shape and hot spot.
    S.SetShowCaret(false);
    S.SetOverWrite(true);
    EXPECT_TRUE(S.OverWrite());
    EXPECT_TRUE(S.ShowCaret());
    EXPECT_EQ(S.Caret()->Bitmap()->Width(), S.GetColumnWidth() + 2);
    // The block is two pixels wider than a column; a hot spot of 1 leaves one pixel over on each
    // side.
    EXPECT_EQ(S.Caret()->BitmapHotSpotX(), 1);
    EXPECT_EQ(S.Caret()->BitmapHotSpotY(), 0);  // font size 10
    S.SetOverWrite(false);
    EXPECT_FALSE(S.ShowCaret());
    EXPECT_EQ(S.Caret()->Shape(), csBitmap);
    EXPECT_EQ(S.Caret()->Bitmap()->Width(), 3);
    EXPECT_EQ(S.Caret()->BitmapHotSpotX(), 2);
    EXPECT_EQ(S.Caret()->BitmapHotSpotY(), 5);
    S.SetReadOnly(true);
    S.SetOverWrite(true);
    EXPECT_FALSE(S.OverWrite());
}
