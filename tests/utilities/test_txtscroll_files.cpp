// The scroller's construction, opening, reading and saving of text files and
// its line operations.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Txtscroll.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& Name) {
    std::ifstream F(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
}

void WriteAll(const std::string& Name, const std::string& Data) {
    std::ofstream F(Name, std::ios::binary);
    F << Data;
}

class TxtscrollFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = TestSupport::ScratchDir("txtscroll_files");
        TestSeams::ClearDialogs();
    }
    std::string Path(const std::string& N) { return (fs::path(Dir) / N).string(); }
    std::string Dir;
};

}  // namespace

TEST(TxtscrollComponent, DefaultsAfterConstruction) {
    TTextScroller S(nullptr);
    EXPECT_EQ(S.Width(), 200);
    EXPECT_EQ(S.Height(), 150);
    EXPECT_TRUE(S.TabStop());
    EXPECT_EQ(S.Font()->Name(), "Courier New");
    EXPECT_EQ(S.FontSize(), 10);
    EXPECT_EQ(S.ColorBack(), clWhite);
    EXPECT_EQ(S.Color(), clWhite);
    EXPECT_EQ(S.ColorBack2(), clAqua);
    EXPECT_EQ(S.MarginCapt(), "Top Margin\tCaption");
    EXPECT_EQ(S.NonHexChar(), char(133));
    EXPECT_EQ(S.HexBufLen(), 255);
    EXPECT_EQ(S.TabSize(), 8);
    EXPECT_TRUE(S.ExpandTabs());
    EXPECT_FALSE(S.IsOpen());
    int Col;
    EXPECT_EQ(S.GetMarkerPosition(0, Col), -1);
    EXPECT_EQ(S.HexCaption(), "adress 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ascii");
}

TEST(TxtscrollComponent, SettersClampAndIgnore) {
    TTextScroller S(nullptr);
    struct {
        int In, Font, Left;
    } Cases[] = {{0, 6, 0}, {1, 6, 2}, {9, 9, 9}, {20, 14, 15}, {-3, 6, 2}};
    for (auto C : Cases) {
        S.SetFontSize(C.In);
        EXPECT_EQ(S.FontSize(), C.Font) << C.In;
        EXPECT_EQ(S.Font()->Size(), C.Font) << C.In;
        S.SetMarginLeft(C.In);
        EXPECT_EQ(S.MarginLeft(), C.Left) << C.In;
    }
    S.SetMarginTop(5);
    EXPECT_EQ(S.MarginTop(), 1);
    S.SetTabSize(0);
    EXPECT_EQ(S.TabSize(), 8);
    S.SetTabSize(300);
    EXPECT_EQ(S.TabSize(), 255);
    S.SetOverWrite(true);
    EXPECT_TRUE(S.OverWrite());
    S.SetReadOnly(true);  // switches overwrite off and keeps it off
    EXPECT_FALSE(S.OverWrite());
    S.SetOverWrite(true);
    EXPECT_FALSE(S.OverWrite());
    S.SetColorText(clRed);
    EXPECT_EQ(S.Font()->Color(), clRed);
}

TEST_F(TxtscrollFiles, TextFileGetsATrailingEmptyLineAndSavesIt) {
    const std::string In = Path("three.txt");
    WriteAll(In, "one\r\ntwo\nthree\r\n");
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_TRUE(S.IsOpen());
    ASSERT_EQ(S.LineCount(), 4);
    EXPECT_EQ(S.GetStringLine(0), "one");
    EXPECT_EQ(S.GetStringLine(1), "two");
    EXPECT_EQ(S.GetStringLine(2), "three");
    EXPECT_EQ(S.GetLineLength(3), 0);
    EXPECT_EQ(S.GetLineLength(4), -1);
    EXPECT_EQ(S.DataLen(), 16);
    const std::string Out = Path("three_out.txt");
    EXPECT_FALSE(S.SaveToFile(Out, false));  // the result is always False
    EXPECT_EQ(ReadAll(Out), "one\r\ntwo\r\nthree\r\n\r\n");
    // no temporary file stays behind
    int Files = 0;
    for (auto& E : fs::directory_iterator(Dir)) Files += E.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(Files, 0);
}

TEST_F(TxtscrollFiles, LineEndsAndALastLineWithoutEnd) {
    const std::string In = Path("ends.txt");
    WriteAll(In, "a\rb\r\n\nc");
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_EQ(S.LineCount(), 5);
    const char* Want[] = {"a", "b", "", "c", ""};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(S.GetStringLine(i), Want[i]) << i;
    EXPECT_FALSE(S.Incomplete());
}

TEST_F(TxtscrollFiles, LongLinesAreCutAndTheFileIsNotSavedOverCut) {
    const std::string In = Path("long.txt");
    const std::string Original = std::string(1500, 'x') + "\r\nnext\r\n";
    WriteAll(In, Original);
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_EQ(S.LineCount(), 3);
    EXPECT_EQ(S.GetLineLength(0), 1023);
    EXPECT_EQ(S.GetStringLine(1), "next");
    EXPECT_EQ(S.GetStringLine(0).size(), 255u);  // the string limit
    EXPECT_TRUE(S.Incomplete());
    // saving what was cut would lose data: refused, the file stays as it was
    EXPECT_THROW(S.SaveToFile(In, true), EInOutError);
    EXPECT_EQ(ReadAll(In), Original);
}

TEST_F(TxtscrollFiles, BinaryBytesAreShownAndTheFileIsKept) {
    const std::string In = Path("binary.dat");
    std::string Data("MZ\0\0\x90\xff\x01\nrest", 13);
    WriteAll(In, Data);
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_EQ(S.LineCount(), 3);
    EXPECT_EQ(S.GetLineLength(0), 7);  // the zero bytes stay cells of the line
    char Buf[32];
    int n = S.GetPrintableLine(0, Buf, 31);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(Buf[2], char(133));
    EXPECT_EQ(Buf[6], char(31));  // below the font's first character: its default character
    EXPECT_THROW(S.SaveToFile(In, true), EInOutError);
    EXPECT_EQ(ReadAll(In), Data);
}

TEST_F(TxtscrollFiles, MissingFiles) {
    const std::string In = Path("here.txt");
    WriteAll(In, "x\n");
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_TRUE(S.IsOpen());
    // LoadFromFile of a missing file changes nothing and shows nothing
    EXPECT_FALSE(S.LoadFromFile(Path("gone.txt")));
    EXPECT_TRUE(S.IsOpen());
    EXPECT_EQ(S.GetStringLine(0), "x");
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    // a missing name set while open: the box, then the failure reaches the caller
    EXPECT_THROW(S.SetFileName(Path("gone.txt")), EInOutError);
    EXPECT_FALSE(S.IsOpen());
    EXPECT_EQ(S.LineCount(), 0);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File\r" + Path("gone.txt") + "\r not found");
    EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtError));
}

TEST_F(TxtscrollFiles, FileNameIsStoredUpperCaseAndStillOpens) {
    const std::string In = Path("Mixed.txt");
    WriteAll(In, "m\n");
    TTextScroller S(nullptr);
    S.SetFileName(In);
    EXPECT_EQ(S.FileName(), UpperCase(In));
    EXPECT_FALSE(S.IsOpen());
    S.SetIsOpen(true);
    ASSERT_TRUE(S.IsOpen());
    EXPECT_EQ(S.GetStringLine(0), "m");
}

TEST_F(TxtscrollFiles, HugeAndOddFilesAreRefusedWhole) {
    const std::string Huge = Path("huge.txt");
    {
        std::ofstream F(Huge, std::ios::binary);
    }
    fs::resize_file(Huge, tsMaxTextFileSize + 1);
    TTextScroller S(nullptr);
    S.AppendString("kept?");
    EXPECT_THROW(S.LoadFromFile(Huge), EInOutError);
    EXPECT_FALSE(S.IsOpen());
    EXPECT_EQ(S.LineCount(), 0);
    fs::remove(Huge);
    // a folder is no file
    fs::create_directories(Path("folder.txt"));
    S.SetFileName(Path("folder.txt"));
    EXPECT_THROW(S.SetIsOpen(true), EInOutError);
    EXPECT_FALSE(S.IsOpen());
}

TEST_F(TxtscrollFiles, SavingRules) {
    const std::string In = Path("save.txt");
    WriteAll(In, "a\n");
    TTextScroller S(nullptr);
    S.LoadFromFile(In);
    ASSERT_TRUE(S.ReplaceString(0, "b"));
    EXPECT_TRUE(S.Modified());
    // an existing file without Overwrite: nothing written, Modified stays
    S.SaveToFile(In, false);
    EXPECT_EQ(ReadAll(In), "a\n");
    EXPECT_TRUE(S.Modified());
    // a failed write leaves the old file and no temporary file
    const std::string Blocked = Path("blocked");
    fs::create_directories(fs::path(Blocked) / "inside");
    EXPECT_THROW(S.SaveToFile(Blocked, true), EInOutError);
    EXPECT_TRUE(fs::is_directory(fs::path(Blocked) / "inside"));
    EXPECT_TRUE(S.Modified());
    S.tsShowWaitCursor(false);
    S.SaveToFile(In, true);
    EXPECT_EQ(ReadAll(In), "b\r\n\r\n");
    EXPECT_FALSE(S.Modified());
    int Tmp = 0;
    for (auto& E : fs::directory_iterator(Dir)) Tmp += E.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(Tmp, 0);
    // text built only by AppendString has no data length: nothing is written
    TTextScroller T(nullptr);
    T.AppendString("only");
    T.SaveToFile(Path("appended.txt"), true);
    EXPECT_FALSE(fs::exists(Path("appended.txt")));
}

TEST(TxtscrollLineOps, AppendResetsMarkersAndReplaceChecksTheLine) {
    TTextScroller S(nullptr);
    for (int i = 0; i < 5; ++i) S.AppendString("line " + std::to_string(i));
    S.SetMarkerAt(3, 2, 1);
    S.SetdbMarker(4);
    S.SetCaretActualPos(TtsTextPos{3, 2});
    S.AppendString("more");
    int Col;
    EXPECT_EQ(S.GetMarkerPosition(3, Col), -1);
    EXPECT_FALSE(S.isdbMarkerSet(4));
    EXPECT_EQ(S.GetCaretActualPos(), (TtsTextPos{0, 0}));
    EXPECT_TRUE(S.Modified());
    // UTF-8 in, Windows-1252 in the line, UTF-8 out
    S.AppendString("Grüße");
    EXPECT_EQ(S.GetLineLength(6), 5);
    EXPECT_EQ(S.GetStringLine(6), "Grüße");
    // long strings are cut like file lines
    S.AppendString(std::string(2000, 'y'));
    EXPECT_EQ(S.GetLineLength(7), 1023);
    EXPECT_FALSE(S.ReplaceString(8, "x"));
    EXPECT_FALSE(S.ReplaceString(-1, "x"));
    EXPECT_TRUE(S.ReplaceString(0, "new"));
    EXPECT_EQ(S.GetStringLine(0), "new");
    // a TAB line is expanded for printing whatever ExpandTabs says
    S.SetExpandTabs(false);
    S.ReplaceString(1, "a\tb");
    EXPECT_EQ(S.GetStringLine(1), "a       b");
    char Buf[8];
    EXPECT_EQ(S.GetPrintableLine(1, Buf, 4), 4);
    EXPECT_STREQ(Buf, "a   ");
    S.Flush();
    EXPECT_FALSE(S.IsOpen());
    EXPECT_EQ(S.LineCount(), 0);
    S.SetHexMode(true);
    S.AppendString("ignored");
    EXPECT_EQ(S.LineCount(), 0);
    EXPECT_FALSE(S.ReplaceString(0, "x"));
}

namespace {

// The line rule, byte by byte: a CR, an LF or CR LF ends a line, a zero byte
// reads as the substitute character, a line is cut after 1023 bytes, a last
// line without line end counts; then one empty line follows.
std::vector<std::string> ModelLines(const std::string& D, bool& Incomplete) {
    std::vector<std::string> L;
    std::string Cur;
    bool Open = false;
    Incomplete = false;
    for (size_t i = 0; i < D.size(); ++i) {
        const char C = D[i];
        if (C == '\r' || C == '\n') {
            L.push_back(Cur);
            Cur.clear();
            Open = false;
            if (C == '\r' && i + 1 < D.size() && D[i + 1] == '\n') ++i;
            continue;
        }
        Open = true;
        if (C == 0) Incomplete = true;
        if (Cur.size() < size_t(tsMaxLineLen)) Cur += C == 0 ? char(133) : C;
        else Incomplete = true;
    }
    if (Open) L.push_back(Cur);
    L.emplace_back();
    return L;
}

std::string OddText(size_t Size, unsigned Seed) {
    // short and long lines, all three line ends, zero bytes, empty lines
    std::mt19937 Rng(Seed);
    std::string D;
    D.reserve(Size);
    while (D.size() < Size) {
        const unsigned K = Rng() % 100;
        if (K < 50) D += char('a' + Rng() % 26);
        else if (K < 62) D += ' ';
        else if (K < 72) D += "\r\n";
        else if (K < 80) D += '\n';
        else if (K < 86) D += '\r';
        else if (K < 88) D += '\0';
        else if (K < 89) D.append(900 + Rng() % 400, 'L');  // some past the cut
        else D.append(Rng() % 70, 'w');
    }
    D.resize(Size);
    return D;
}

}  // namespace

TEST_F(TxtscrollFiles, LinesFollowTheLineRuleAtEveryBlockEdge) {
    std::vector<std::string> Files = {
        "",         "\r",          "\n",          "\r\n",       "\n\r",           "a\r\r\nb",
        "a\n\nb\n", "a\rb\rc",     "x\r\n\r\ny",  "no end",     std::string("\0", 1),
        std::string("\r\0\n", 3),  std::string("a\0\r\n\0", 5), std::string(2000, 'q') + "\r\nnext",
    };
    // line ends at and around the edges of blocks of 64 bytes, of batches of
    // them and of the read blocks, in a file large enough for the reading
    // thread, and in small files of every length near one block
    std::string Big = OddText(size_t(5) << 20, 11);
    for (size_t Edge : {size_t(64), size_t(128), size_t(8192), size_t(256) << 10, size_t(512) << 10,
                        size_t(4) << 20}) {
        Big[Edge - 1] = '\r';
        Big[Edge] = '\n';
        Big[Edge + 64] = '\r';
        Big[Edge + 65] = '\0';
        Big[Edge + 127] = '\r';
    }
    Files.push_back(Big);
    // where the reading thread takes over the last part: line ends of every
    // kind at and after that place, none there for a long way, none at all,
    // and the first one as the last byte of a read block
    const size_t From = (Big.size() / 8 * 5) & ~size_t(63);
    const size_t FirstForced = Files.size();
    auto Quiet = [&](std::string D, size_t A, size_t B) {
        for (size_t i = A; i < B && i < D.size(); ++i)
            if (D[i] == '\r' || D[i] == '\n') D[i] = 'z';
        return D;
    };
    auto With = [&](std::string D, size_t At, const std::string& Bytes) {
        D.replace(At, Bytes.size(), Bytes);
        return D;
    };
    const size_t Block = size_t(256) << 10, NextBlock = (From / Block + 1) * Block;
    Files.push_back(With(Quiet(Big, From - 8, From + 8), From - 1, "\r\n"));
    Files.push_back(With(Quiet(Big, From - 8, From + 8), From, "\r\n"));
    Files.push_back(With(Quiet(Big, From - 8, From + 8), From, "\rx"));
    Files.push_back(With(Quiet(Big, From - 8, From + 8), From, "\n\r"));
    Files.push_back(With(Quiet(Big, From - 3000, From + 3000), From, std::string("\0\0", 2)));
    Files.push_back(Quiet(Big, From, Big.size()));
    Files.push_back(With(Quiet(Big, From, NextBlock + 8), NextBlock - 1, "\r\n"));
    Files.push_back(With(Quiet(Big, From, NextBlock + 8), NextBlock - 1, "\ry"));
    Files.push_back(With(Quiet(Big, From, Big.size()), Big.size() - 1, "\r"));
    const size_t EndForced = Files.size();
    Files.push_back(Quiet(Big, Big.size() / 2, Big.size()));  // no tail wherever it is looked for
    Files.push_back(OddText(300000, 5) + "\r");
    for (size_t n = 60; n <= 70; ++n) Files.push_back(OddText(n, unsigned(n)));
    const std::string In = Path("rule.txt");
    for (size_t f = 0; f < Files.size(); ++f) {
        WriteAll(In, Files[f]);
        TTextScroller S(nullptr);
        TtsStringList::TailFromForTests = f >= FirstForced && f < EndForced ? From : 0;
        S.LoadFromFile(In);
        TtsStringList::TailFromForTests = 0;
        bool Incomplete = false;
        const std::vector<std::string> Want = ModelLines(Files[f], Incomplete);
        ASSERT_EQ(S.LineCount(), int(Want.size())) << "file " << f;
        EXPECT_EQ(S.Incomplete(), Incomplete) << "file " << f;
        EXPECT_EQ(S.DataLen(), int(Files[f].size())) << "file " << f;
        int Wrong = 0;
        for (int i = 0; i < S.LineCount() && Wrong < 5; ++i) {
            int Len = -1;
            const char* T = S.GetLinePtr(i, Len);
            const std::string Got(T, size_t(std::max(Len, 0)));
            if (Got != Want[size_t(i)] || std::strlen(T) != size_t(Len)) {
                ++Wrong;
                ADD_FAILURE() << "file " << f << " line " << i << ": \"" << Got << "\" want \"" << Want[size_t(i)] << "\"";
            }
        }
    }
}
