// The scroller's text and hex search.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Txtscroll.h"

namespace {

std::vector<int> Sel(TTextScroller& S) {
    int a, b, c, d;
    S.GetSelection(a, b, c, d);
    return {a, b, c, d};
}

}  // namespace

TEST(TxtscrollSearchPrimitives, SkipTableAndScans) {
    unsigned char T[256];
    MakeSkipTable("abcab", T);
    EXPECT_EQ(T['a'], 1);  // the later occurrence wins
    EXPECT_EQ(T['b'], 3);
    EXPECT_EQ(T['c'], 2);
    EXPECT_EQ(T['z'], 5);
    struct {
        const char* Text;
        const char* Pat;
        bool Case;
        int Pos;  // -1: none
    } Cases[] = {
        {"xxabcabc", "abc", true, 2}, {"aaaa", "aa", true, 0},      {"AbC", "ABC", false, 0},
        {"AbC", "abc", true, -1},     {"hello", "l", true, 2},      {"hello", "L", false, 2},
        {"ab", "abc", true, -1},      {"abxabcabd", "abd", true, 6}, {"ÄÖ", "", true, -1},
        {"\xe4\xf6x", "\xc4\xd6", false, 0},  // Windows-1252 letters fold too
    };
    for (auto C : Cases) {
        MakeSkipTable(C.Pat, T);
        int Pos = -7;
        const bool F = C.Case ? ScanCaseSensitive(C.Text, int(std::strlen(C.Text)), T, Pos, C.Pat)
                              : ScanIgnoreCase(C.Text, int(std::strlen(C.Text)), T, Pos, C.Pat);
        EXPECT_EQ(F, C.Pos >= 0) << C.Text << "/" << C.Pat;
        if (C.Pos >= 0) EXPECT_EQ(Pos, C.Pos) << C.Text << "/" << C.Pat;
    }
}

TEST(TxtscrollSearchText, ForwardBackwardAndCase) {
    TTextScroller S(nullptr);
    for (const char* L : {"xxabcabc", "aaaa", "AbC here", "concatenate", "a cat"}) S.AppendString(L);
    EXPECT_TRUE(S.Search("abc", {soMatchCase}));
    EXPECT_EQ(Sel(S), (std::vector<int>{0, 2, 0, 5}));
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 5}));
    EXPECT_TRUE(S.Search("abc", {soMatchCase}));
    EXPECT_EQ(Sel(S), (std::vector<int>{0, 5, 0, 8}));
    // on to the next lines; without soMatchCase AbC is found too
    EXPECT_TRUE(S.Search("abc", {}));
    EXPECT_EQ(Sel(S), (std::vector<int>{2, 0, 2, 3}));
    S.SetCaretPosition(2, 0);
    EXPECT_FALSE(S.Search("abc", {soMatchCase}));
    EXPECT_TRUE(S.Search("AbC", {soMatchCase, soGlobal}));
    EXPECT_EQ(Sel(S), (std::vector<int>{2, 0, 2, 3}));
    // backward: the last match ending at or before the caret column, caret before it
    S.SetCaretPosition(1, 4);
    EXPECT_TRUE(S.Search("aa", {soBackward}));
    EXPECT_EQ(Sel(S), (std::vector<int>{1, 2, 1, 4}));
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{1, 2}));
    EXPECT_TRUE(S.Search("aa", {soBackward}));
    EXPECT_EQ(Sel(S), (std::vector<int>{1, 0, 1, 2}));
    EXPECT_TRUE(S.Search("abc", {soBackward}));
    EXPECT_EQ(Sel(S), (std::vector<int>{0, 5, 0, 8}));
    // soGlobal with soBackward finds the last occurrence; soWholeWord does nothing
    EXPECT_TRUE(S.Search("cat", {soGlobal, soBackward, soWholeWord}));
    EXPECT_EQ(Sel(S), (std::vector<int>{4, 2, 4, 5}));
    EXPECT_TRUE(S.Search("cat", {soGlobal, soWholeWord}));
    EXPECT_EQ(Sel(S), (std::vector<int>{3, 3, 3, 6}));
    // one character in the middle of a line
    S.SetCaretPosition(2, 0);
    EXPECT_TRUE(S.Search("h", {}));
    EXPECT_EQ(Sel(S), (std::vector<int>{2, 4, 2, 5}));
    EXPECT_FALSE(S.Search("", {soGlobal}));
    EXPECT_FALSE(S.Search("zzz", {soGlobal}));
    EXPECT_FALSE(S.Search(std::string(300, 'a'), {soGlobal}));  // cut to 255: no line holds it
}

TEST(TxtscrollSearchText, LoadedFileStartsBackwardAtTheEmptyLastLine) {
    const std::string Dir = TestSupport::ScratchDir("txtscroll_search");
    const std::string Name = (std::filesystem::path(Dir) / "s.txt").string();
    {
        std::ofstream F(Name, std::ios::binary);
        F << "one two\r\nnothing\r\ntwo ends\r\n";
    }
    TTextScroller S(nullptr);
    S.LoadFromFile(Name);
    ASSERT_EQ(S.LineCount(), 4);
    EXPECT_TRUE(S.Search("TWO", {soGlobal, soBackward}));
    EXPECT_EQ(Sel(S), (std::vector<int>{2, 0, 2, 3}));
}

TEST(TxtscrollSearchText, FileLinesAreSearchedInTheirBufferLineByLine) {
    // Case-sensitive forward search runs over the file's buffer: a hit must
    // lie inside one line, not in the cut-off part of a long line nor in what
    // is left behind a line replaced by a shorter one; replaced lines that
    // moved out of the buffer are found too.
    const std::string Dir = TestSupport::ScratchDir("txtscroll_search");
    const std::string Name = (std::filesystem::path(Dir) / "buffer.txt").string();
    {
        std::string Long(1100, 'x');
        Long.replace(1050, 6, "needle");
        std::ofstream F(Name, std::ios::binary);
        F << "alpha beta\r\n\r\nxx needle\r\n" << Long << "\r\nstart needle end\nlast\rneedle";
    }
    TTextScroller S(nullptr);
    S.LoadFromFile(Name);
    ASSERT_EQ(S.LineCount(), 8);
    auto Hits = [&] {
        std::vector<std::vector<int>> H;
        for (bool First = true; S.Search("needle", First ? TSearchOptionSet{soGlobal, soMatchCase}
                                                         : TSearchOptionSet{soMatchCase});
             First = false)
            H.push_back(Sel(S));
        return H;
    };
    using V = std::vector<std::vector<int>>;
    EXPECT_EQ(Hits(), (V{{2, 3, 2, 9}, {4, 6, 4, 12}, {6, 0, 6, 6}}));
    EXPECT_TRUE(S.ReplaceString(2, "yy"));  // shorter: "needle" stays behind it in the buffer
    EXPECT_TRUE(S.ReplaceString(5, "a longer needle line"));
    EXPECT_EQ(Hits(), (V{{4, 6, 4, 12}, {5, 9, 5, 15}, {6, 0, 6, 6}}));
    // the caret's column counts inside a buffer line
    S.SetCaretActualPos(TtsTextPos{4, 7});
    EXPECT_TRUE(S.Search("needle", {soMatchCase}));
    EXPECT_EQ(Sel(S), (std::vector<int>{5, 9, 5, 15}));
}

TEST(TxtscrollSearchText, BufferSearchFindsWhatTheLineScanFinds) {
    // The same lines once from a file (searched in its buffer) and once
    // appended (searched line by line) give the same hits for every pattern:
    // none across a line end, none in a cut-off part or behind a shortened
    // line, the same after replacements, whatever the line ends of the file.
    std::mt19937 Rng(3);
    std::string Data;
    for (int i = 0; i < 300; ++i) {
        const int n = int(Rng() % 40);
        for (int k = 0; k < n; ++k) Data += "ab \t"[Rng() % 4];
        if (i == 100) Data += std::string(1030, 'b') + "ab";  // its end is cut off
        Data += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
    }
    Data += "ab ba";  // no line end at the end
    const std::string Dir = TestSupport::ScratchDir("txtscroll_search");
    const std::string Name = (std::filesystem::path(Dir) / "same.txt").string();
    {
        std::ofstream F(Name, std::ios::binary);
        F << Data;
    }
    TTextScroller FromFile(nullptr), Appended(nullptr);
    FromFile.LoadFromFile(Name);
    ASSERT_GT(FromFile.LineCount(), 300);
    for (int i = 0; i < FromFile.LineCount(); ++i) {
        int Len = 0;
        const char* T = FromFile.GetLinePtr(i, Len);
        Appended.AppendString(std::string(T, size_t(Len)));  // ASCII: the same bytes
    }
    auto AllHits = [](TTextScroller& S, const std::string& Pat) {
        std::vector<std::vector<int>> H;
        for (bool First = true;
             S.Search(Pat, First ? TSearchOptionSet{soGlobal, soMatchCase} : TSearchOptionSet{soMatchCase});
             First = false)
            H.push_back(Sel(S));
        return H;
    };
    const char* Patterns[] = {"a", "ab", "ba", "b b", "abab", "\tab", "a\nb", "b\r", "\n", "ab ba", "bbbbbbbbbbbbbbbbbbab"};
    for (int Round = 0; Round < 2; ++Round) {
        for (const char* P : Patterns) EXPECT_EQ(AllHits(FromFile, P), AllHits(Appended, P)) << Round << " " << P;
        // shorter, longer and empty texts in place of some lines
        for (int L : {3, 4, 50, 51, 52, 200}) {
            const std::string T = L % 2 ? "ab" : std::string(60, 'a') + "b";
            EXPECT_TRUE(FromFile.ReplaceString(L, L == 52 ? "" : T));
            EXPECT_TRUE(Appended.ReplaceString(L, L == 52 ? "" : T));
        }
    }
}

TEST(TxtscrollSearchHex, MaskedBytePatterns) {
    std::vector<Byte> B(64, 0);
    B[0] = 0x4D;
    B[1] = 0x5A;
    B[20] = 0x4D;
    B[21] = 0x5B;
    B[62] = 0x4D;
    B[63] = 0x5A;
    TTextScroller S(nullptr);
    S.ExternHexBuf(B.data(), 64);
    EXPECT_TRUE(S.SearchHex(0x4D, 0xFF, 0x5A, 0xFF, 0, 0, 0, 0, {soGlobal}));
    EXPECT_EQ(Sel(S), (std::vector<int>{0, 7, 0, 9}));
    // a masked bit matches 5A and 5B; from the caret on (byte 1) the next one is at 20
    S.SetCaretPosition(0, 10);
    EXPECT_TRUE(S.SearchHex(0x4D, 0xFF, 0x5A, 0xFE, 0, 0, 0, 0, {}));
    EXPECT_EQ(Sel(S), (std::vector<int>{1, 19, 1, 21}));
    // backward from the end; the pattern at 62 runs past the data with "any" bytes
    EXPECT_TRUE(S.SearchHex(0x4D, 0xFF, 0x5A, 0xFF, 0, 0, 0, 0, {soGlobal, soBackward}));
    EXPECT_EQ(Sel(S), (std::vector<int>{3, 7 + 2 * 14 + 14, 3, 7 + 2 * 14 + 14 + 2}));
    // a byte demanded beyond the data never matches
    EXPECT_FALSE(S.SearchHex(0x4D, 0xFF, 0x5A, 0xFF, 0x01, 0xFF, 0, 0, {soGlobal, soBackward}));
    // column of a byte in the word and long layouts
    S.SetHexSize(hsWord);
    EXPECT_TRUE(S.SearchHex(0x5B, 0xFF, 0, 0, 0, 0, 0, 0, {soGlobal}));
    EXPECT_EQ(Sel(S), (std::vector<int>{1, 7 + 10 + 2, 1, 7 + 10 + 2 + 2}));
    S.SetHexSize(hsLong);
    EXPECT_TRUE(S.SearchHex(0x5B, 0xFF, 0, 0, 0, 0, 0, 0, {soGlobal}));
    EXPECT_EQ(Sel(S), (std::vector<int>{1, 7 + 10 + 1, 1, 7 + 10 + 1 + 2}));
}

TEST(TxtscrollSearchHex, OnlyOnAnAttachedBuffer) {
    const std::string Dir = TestSupport::ScratchDir("txtscroll_search");
    const std::string Name = (std::filesystem::path(Dir) / "b.bin").string();
    {
        std::ofstream F(Name, std::ios::binary);
        F << "MZ";
    }
    TTextScroller S(nullptr);
    S.SetHexMode(true);
    S.LoadFromFile(Name);
    ASSERT_TRUE(S.IsOpen());
    EXPECT_FALSE(S.SearchHex(0x4D, 0xFF, 0x5A, 0xFF, 0, 0, 0, 0, {soGlobal}));
    TTextScroller T(nullptr);
    EXPECT_FALSE(T.SearchHex(0, 0, 0, 0, 0, 0, 0, 0, {soGlobal}));
}
