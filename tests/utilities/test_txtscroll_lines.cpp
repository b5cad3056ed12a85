// The scroller's line store, column helpers and line access.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Txtscroll.h"

// Checks how the scroller keeps its lines and maps columns. The store tests drive TtsStringList
// directly, first with lines it copies itself, then with lines that lie in a file buffer handed
// over to it. The column tests call free functions on plain strings with a tab size given per
// call. The last test reaches the same mapping through a TTextScroller, where missing lines are
// reported by length and tab expansion can be switched off.
TEST(TxtscrollLineStore, OwnLinesAreCopiesAndEmptyLinesShareTheEmptyText) {
    TtsStringList L;
    EXPECT_EQ(L.Count(), 0);
    int Len = 7;
    // The pointer tells a missing line (null) from an empty one (the shared empty text).
    EXPECT_EQ(L.Text(0, Len), nullptr);
    char Src[] = "hello";
    L.Append(Src);
    L.Append("");
    L.Append(nullptr, 0);
    Src[0] = 'X';  // a private copy
    ASSERT_EQ(L.Count(), 3);
    EXPECT_STREQ(L.Text(0, Len), "hello");
    EXPECT_EQ(Len, 5);
    for (int i : {1, 2}) {
        EXPECT_EQ(L.Text(i, Len), TtsStringList::EmptyText());
        EXPECT_EQ(Len, 0);
        EXPECT_EQ(L.MutableText(i), nullptr);  // the shared text is never written
    }
    EXPECT_EQ(L.Text(-1, Len), nullptr);
    EXPECT_EQ(L.Text(3, Len), nullptr);
    // A line on the shared text gets its own text here and must return to the shared one when
    // emptied, or the pointer comparison below fails.
    L.SetText(1, "abc", 3);
    EXPECT_STREQ(L.Text(1, Len), "abc");
    L.SetText(1, "", 0);
    EXPECT_EQ(L.Text(1, Len), TtsStringList::EmptyText());
    EXPECT_EQ(TtsStringList::EmptyText()[0], 0);
    // markers belong to their line
    L.SetMarker(2, true);
    EXPECT_TRUE(L.Marker(2));
    EXPECT_FALSE(L.Marker(0));
    EXPECT_FALSE(L.Marker(9));
}

TEST(TxtscrollLineStore, BufferLinesAreRewrittenInPlaceOrMovedOut) {
    // a file's buffer "one\0three\0\0" with its lines at 0 and 4 and an empty one
    const char File[] = "one\0three\0";
    std::unique_ptr<char[]> B(new char[sizeof File]);
    std::memcpy(B.get(), File, sizeof File);
    // B is null after the move, but the block itself stays where it is, so Base still serves to
    // compare addresses.
    const char* Base = B.get();
    TtsStringList L;
    L.AppendInBuffer(0, 3);
    L.AppendInBuffer(4, 5);
    // The array has 11 bytes: "one" at 0 to 2, "three" at 4 to 8, zeros at 3, 9 and 10.
    L.AppendInBuffer(10, 0);
    L.TakeBuffer(std::move(B));
    int Len;
    EXPECT_EQ(L.Text(1, Len), Base + 4);
    EXPECT_EQ(Len, 5);
    EXPECT_TRUE(L.InBuffer(1));
    EXPECT_FALSE(L.InBuffer(2));
    EXPECT_EQ(L.LineAtOffset(0, 1, 6), 1);
    EXPECT_EQ(L.LineAtOffset(0, 1, 3), -1);  // the zero after "one"
    L.MutableText(0)[0] = 'O';
    EXPECT_STREQ(L.Text(0, Len), "One");
    L.SetText(1, "two", 3);  // shorter: stays in the buffer
    EXPECT_EQ(L.Text(1, Len), Base + 4);
    EXPECT_STREQ(L.Text(1, Len), "two");
    EXPECT_EQ(L.LineAtOffset(0, 1, 8), -1);  // behind the shortened text
    L.SetText(0, "longer", 6);  // longer: a block of its own
    EXPECT_STREQ(L.Text(0, Len), "longer");
    EXPECT_FALSE(L.InBuffer(0));
    EXPECT_STREQ(L.Text(1, Len), "two");
    L.SetText(0, "again", 5);  // its own block is replaced
    EXPECT_STREQ(L.Text(0, Len), "again");
    // a text longer than the 16-bit length is cut
    std::string Long(70000, 'x');
    L.Append(Long.data(), Long.size());
    // The length is capped, not wrapped: 70000 modulo 65536 would give 4464.
    EXPECT_EQ(std::strlen(L.Text(3, Len)), 65535u);
    EXPECT_EQ(Len, 65535);
}

TEST(TxtscrollColumns, TabExpansionAndColumnMapping) {
    const char* T = "a\tb";
    struct {
        int Col, Index;
    } D2I[] = {{0, 0}, {1, 1}, {3, 1}, {7, 1}, {8, 2}, {9, 3}, {50, 3}};
    // The tab at index 1 fills columns 1 to 7, so each of these maps to 1; columns past the end
    // give the length, 3.
    for (auto C : D2I) EXPECT_EQ(DisplayToIndex(T, C.Col, 8), C.Index) << C.Col;
    struct {
        int Index, Col;
    } I2D[] = {{0, 0}, {1, 1}, {2, 8}, {3, 9}, {40, 9}};
    for (auto C : I2D) EXPECT_EQ(IndexToDisplay(T, C.Index, 8), C.Col) << C.Index;
    EXPECT_EQ(IndexToDisplay("\tx", 1, 4), 4);
    char Buf[32];
    ExpandTabText(Buf, T, 8);
    EXPECT_STREQ(Buf, "a       b");
    // The first tab fills columns 2 and 3, the second 4 to 7, so c lands in column 8 and the
    // length is 9.
    ExpandTabText(Buf, "ab\t\tc", 4);
    EXPECT_STREQ(Buf, "ab      c");
    ExpandTabText(Buf, T, 0);
    EXPECT_STREQ(Buf, "");
    EXPECT_EQ(ExpandedLength("ab\t\tc", 4), 9);
    // column arguments are 16-bit: 65536 + 1 is column 1
    EXPECT_EQ(IndexToDisplay(T, 65537, 8), 1);
    // a TAB size of 0 does not divide by zero
    EXPECT_EQ(IndexToDisplay(T, 3, 0), 3);
}

TEST(TxtscrollColumns, TabTestWordCharsAndUnprintable) {
    // An empty text answers true, so true alone does not prove that there is a tab.
    EXPECT_TRUE(LineHasTab("", 0));
    EXPECT_TRUE(LineHasTab("ab\tc", 4));
    EXPECT_FALSE(LineHasTab("ab\tc", 2));
    for (char c : std::string("$_09AZaz")) EXPECT_TRUE(IsWordChar(c)) << c;
    for (char c : std::string("-. @[`{~")) EXPECT_FALSE(IsWordChar(c)) << c;
    for (int c = 'z' + 1; c < 256; ++c) EXPECT_FALSE(IsWordChar(char(c))) << c;
    // The literal is split because a hex escape would swallow the following b or c as another
    // digit.
    char Buf[] = "a\x01" "b\x7f" "c\xff" "d";
    ReplaceUnprintable(Buf, 5, 32, '?', 126);
    EXPECT_STREQ(Buf, "a?b?c\xff" "d");  // stops after MaxLen characters
}

TEST(TxtscrollLineAccess, ClampsAndReportsMissingLines) {
    TTextScroller S(nullptr);
    int Len = 5;
    // Unlike the store, the scroller gives an empty string for a missing line; only the length of
    // -1 tells it from an empty one.
    EXPECT_STREQ(S.GetLinePtr(0, Len), "");
    EXPECT_EQ(Len, -1);
    EXPECT_EQ(S.CheckLine(0), -1);
    S.AppendString("a\tbc");
    S.AppendString("x");
    S.AppendString("");
    EXPECT_EQ(S.LineCount(), 3);
    EXPECT_EQ(S.CheckLine(-5), 0);
    EXPECT_EQ(S.CheckLine(3 + 3), 2);
    bool M = true;
    EXPECT_STREQ(S.GetLinePtrM(0, Len, M), "a\tbc");
    EXPECT_EQ(Len, 4);
    EXPECT_FALSE(M);
    S.GetLinePtrM(7, Len, M);
    EXPECT_EQ(Len, -1);
    EXPECT_EQ(S.ActualColumn(0, 5), 1);
    EXPECT_EQ(S.EffectiveColumn(0, 2), 8);
    EXPECT_EQ(S.tsGetLineEffLen(0), 10);
    // Without expansion a column is its own index, and 5 is not clamped to the length of 4.
    S.SetExpandTabs(false);
    EXPECT_EQ(S.ActualColumn(0, 5), 5);
    EXPECT_EQ(S.EffectiveColumn(0, 2), 2);
    EXPECT_EQ(S.tsGetLineEffLen(0), 4);
}
