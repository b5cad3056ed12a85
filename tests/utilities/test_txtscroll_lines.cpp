// The scroller's line store, column helpers and line access.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Txtscroll.h"

namespace {

TtsStringList* MakeList(int N) {
    auto* L = new TtsStringList();
    for (int i = 0; i < N; ++i) L->Append(new TStringNode(("line" + std::to_string(i)).c_str()));
    return L;
}

}  // namespace

TEST(TxtscrollLineStore, NodesShareTheEmptyTextAndCopyOthers) {
    TStringNode Empty(""), Nil(nullptr);
    EXPECT_EQ(Empty.Length, 0);
    EXPECT_EQ(Empty.Text, TStringNode::EmptyText());
    EXPECT_EQ(Nil.Text, TStringNode::EmptyText());
    char Src[] = "hello";
    TStringNode N(Src);
    Src[0] = 'X';  // a private copy
    int Len;
    bool M = true;
    EXPECT_STREQ(N.GetS(Len, M), "hello");
    EXPECT_EQ(Len, 5);
    EXPECT_FALSE(M);
    Empty.SetS("abc");
    EXPECT_NE(Empty.Text, TStringNode::EmptyText());
    EXPECT_STREQ(Empty.Text, "abc");
    Empty.SetS("");
    EXPECT_EQ(Empty.Text, TStringNode::EmptyText());
    EXPECT_EQ(TStringNode::EmptyText()[0], 0);  // the shared text stays empty
}

TEST(TxtscrollLineStore, NewListAndAppend) {
    TtsStringList L;
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.Nth(0), nullptr);
    EXPECT_EQ(L.Head->Next, L.Tail);
    L.Append(nullptr);
    EXPECT_EQ(L.Count(), 0);
    for (int i = 0; i < 3; ++i) L.Append(new TStringNode(std::to_string(i).c_str()));
    ASSERT_EQ(L.Count(), 3);
    // the chain runs Head .. Tail both ways
    int Steps = 0;
    for (TStringNode* N = L.Head; N != L.Tail; N = N->Next) ++Steps;
    EXPECT_EQ(Steps, 4);
    EXPECT_EQ(L.Head->Prev, nullptr);
    EXPECT_EQ(L.Tail->Next, nullptr);
    EXPECT_STREQ(L.Tail->Prev->Text, "2");
    EXPECT_EQ(L.Nth(-1), nullptr);
    EXPECT_EQ(L.Nth(3), nullptr);
}

TEST(TxtscrollLineStore, LookupStartsFromTheNearestPlace) {
    std::unique_ptr<TtsStringList> L(MakeList(10));
    struct Case {
        int Cache;  // -1: none
        int Index;
        int Way;    // 1 end, 2 cache, 3 head, 4 cache walk, 5 tail
    } Cases[] = {
        {-1, 4, 3}, {2, 7, 5}, {5, 7, 4}, {-1, 0, 1}, {-1, 9, 1}, {3, 4, 2}, {3, 2, 2}, {3, 3, 2},
        {6, 3, 4},  // tie between cache (3) and head (3): the cache
        {-1, 6, 5}, // head 6, tail 3
        {8, 5, 4},  // cache 3 against tail 4
    };
    for (const Case& C : Cases) {
        if (C.Cache >= 0) L->Nth(C.Cache);
        else {
            L->CachedIndex = -1;
            L->CachedNode = nullptr;
        }
        TStringNode* N = L->Nth(C.Index);
        ASSERT_NE(N, nullptr);
        EXPECT_STREQ(N->Text, ("line" + std::to_string(C.Index)).c_str()) << C.Cache << "->" << C.Index;
        EXPECT_EQ(L->LastLookup, C.Way) << C.Cache << "->" << C.Index;
        EXPECT_EQ(L->CachedIndex, C.Index);
        EXPECT_EQ(L->CachedNode, N);
    }
    // a miss leaves the cache alone
    L->Nth(4);
    EXPECT_EQ(L->Nth(10), nullptr);
    EXPECT_EQ(L->CachedIndex, 4);
}

TEST(TxtscrollColumns, TabExpansionAndColumnMapping) {
    const char* T = "a\tb";
    struct {
        int Col, Index;
    } D2I[] = {{0, 0}, {1, 1}, {3, 1}, {7, 1}, {8, 2}, {9, 3}, {50, 3}};
    for (auto C : D2I) EXPECT_EQ(DisplayToIndex(T, C.Col, 8), C.Index) << C.Col;
    struct {
        int Index, Col;
    } I2D[] = {{0, 0}, {1, 1}, {2, 8}, {3, 9}, {40, 9}};
    for (auto C : I2D) EXPECT_EQ(IndexToDisplay(T, C.Index, 8), C.Col) << C.Index;
    EXPECT_EQ(IndexToDisplay("\tx", 1, 4), 4);
    char Buf[32];
    ExpandTabText(Buf, T, 8);
    EXPECT_STREQ(Buf, "a       b");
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
    EXPECT_TRUE(LineHasTab("", 0));
    EXPECT_TRUE(LineHasTab("ab\tc", 4));
    EXPECT_FALSE(LineHasTab("ab\tc", 2));
    for (char c : std::string("$_09AZaz")) EXPECT_TRUE(IsWordChar(c)) << c;
    for (char c : std::string("-. @[`{~")) EXPECT_FALSE(IsWordChar(c)) << c;
    for (int c = 'z' + 1; c < 256; ++c) EXPECT_FALSE(IsWordChar(char(c))) << c;
    char Buf[] = "a\x01" "b\x7f" "c\xff" "d";
    ReplaceUnprintable(Buf, 5, 32, '?', 126);
    EXPECT_STREQ(Buf, "a?b?c\xff" "d");  // stops after MaxLen characters
}

TEST(TxtscrollLineAccess, ClampsAndReportsMissingLines) {
    TTextScroller S(nullptr);
    int Len = 5;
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
    S.SetExpandTabs(false);
    EXPECT_EQ(S.ActualColumn(0, 5), 5);
    EXPECT_EQ(S.EffectiveColumn(0, 2), 2);
    EXPECT_EQ(S.tsGetLineEffLen(0), 4);
}
