// The HPGL plot reader: the command set and its quirks, the pen state carried
// from line to line, conversion errors, loading files (missing, damaged,
// unreadable, oversized), hostile lines, and the fuzz target's seeds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "Dialogs.h"
#include "Plotter.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandor.h"

std::ostream& operator<<(std::ostream& os, const RPlotCommand& r) {
    return os << "(" << (r.PenDown ? "down" : "up") << ", " << int(r.Pen) << ", " << r.X << ", " << r.Y << ")";
}

namespace {

RPlotCommand Up(int pen, int x, int y) { return RPlotCommand{false, uint8_t(pen), x, y}; }
RPlotCommand Down(int pen, int x, int y) { return RPlotCommand{true, uint8_t(pen), x, y}; }

TPlotList Parse(const std::string& Text) {
    TPlotList l;
    HpglToPlotList(Text, l);
    return l;
}

class PlotterReader : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::ClearDialogs();
        FSavedEnglish = english;
        Dir = TestSupport::ScratchDir("plotter_reader");
    }
    void TearDown() override { english = FSavedEnglish; }
    std::string Write(const std::string& Name, const std::string& Bytes) {
        std::string path = Dir + "/" + Name;
        WriteFileBytes(path, Bytes);
        return path;
    }
    std::string Dir;
    bool FSavedEnglish = true;
};

}  // namespace

TEST(PlotterReaderParse, CommandsAndTheirQuirks) {
    struct {
        const char* text;
        TPlotList want;
    } cases[] = {
        {"IN;SP1;PU100,200;PD400,200;PD400,600;\n\n",
         {Up(0, 0, 0), Up(1, 100, 200), Down(1, 400, 200), Down(1, 400, 600)}},
        // the last line of a file is read too, with or without its line break
        {"IN;SP1;PU100,200;PD400,200;PD400,600;",
         {Up(0, 0, 0), Up(1, 100, 200), Down(1, 400, 200), Down(1, 400, 600)}},
        {"IN;PU;PA100,100;PD;PA200,200;\n", {Up(0, 0, 0), Up(0, 100, 100), Down(0, 200, 200)}},
        // the pen state carries over from line to line
        {"SP2;PD;\nPA5,6;\n\n   \nPU7,8;\n", {Down(2, 5, 6), Up(2, 7, 8)}},
        // upper case only, at the front only (a tab is no blank)
        {"pu100,100;\n", {}},
        {"\tPU100,100;\n", {}},
        // blanks separate numbers as commas do
        {"PU100 100;\n", {Up(0, 100, 100)}},
        {"PD100 100;\nPA5,5;\n", {Down(0, 100, 100), Down(0, 5, 5)}},
        {"PU 10 , 20 ;PD1  2;\n", {Up(0, 10, 20), Down(0, 1, 2)}},
        // every further pair is one more move of the same pen state
        {"PD10,10,20,20,30,10;\n", {Down(0, 10, 10), Down(0, 20, 20), Down(0, 30, 10)}},
        {"SP2;PU0 0 5 5;PA6,6,7 7;\n", {Up(2, 0, 0), Up(2, 5, 5), Up(2, 6, 6), Up(2, 7, 7)}},
        // as a plotting program writes it: pen state, then absolute pairs
        {"IN;SP1;PU;PA1000,2000;PD;PA1100,2000,1100,2100;PU;\n",
         {Up(0, 0, 0), Up(1, 1000, 2000), Down(1, 1100, 2000), Down(1, 1100, 2100)}},
        // a last number without partner is dropped; so is a single one
        {"PA1,2,3;PU100;PD4,5;\n", {Up(0, 1, 2), Down(0, 4, 5)}},
        // a list without a comma that is no list of numbers is skipped
        {"PUabc;PU1 x;PD1,1;\n", {Down(0, 1, 1)}},
        // blanks before a command and before the numbers
        {"   PU 10, 20;\n", {Up(0, 10, 20)}},
        // SP: pens 0..6; another digit or none gives pen 0; SP lifts the pen
        {"SP7;PU1,2;SP;PU3,4;SP6;PA5,6;SP0;PD7,8;\n", {Up(0, 1, 2), Up(0, 3, 4), Up(6, 5, 6), Down(0, 7, 8)}},
        {"SP3;PD;SP4;PA1,1;\n", {Up(4, 1, 1)}},
        // a command cut at the line's end ends the line; the next line goes on
        {"PD300,400\nPU1,2;\n", {Up(0, 1, 2)}},
        {"PD300,400;PU", {Down(0, 300, 400)}},
        // unknown commands are skipped to their ";", a last one without it ends the line
        {"VS10;CI50;LBText\x03;PD3,4;DF\n", {Down(0, 3, 4)}},
        {"IN", {Up(0, 0, 0)}},
        {"SP2;PD1,1;IN;PA2,2;\n", {Down(2, 1, 1), Up(0, 0, 0), Up(0, 2, 2)}},
        // line ends: LF, CR LF, lone CR
        {"PU1,2;\r\nPD3,4;\rPU5,6;", {Up(0, 1, 2), Down(0, 3, 4), Up(0, 5, 6)}},
        // the integer conversion of the run-time library: signs and hex
        {"PU-40,+40;PD$10,0x20;\n", {Up(0, -40, 40), Down(0, 16, 32)}},
        {"", {}},
        {";;;\n;", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.want) << "text: " << c.text;
}

TEST(PlotterReaderParse, SplitStopsAfterEachMove) {
    std::string text = "SP1;PU1,2;PD3,4;";
    THpglLine line(text);
    Integer pen = 9, x = 9, y = 9;
    Boolean down = true;
    ASSERT_TRUE(splitHpgl(line, pen, down, x, y));
    EXPECT_EQ(pen, 1);
    EXPECT_FALSE(down);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(line.Rest(), "PD3,4;");
    ASSERT_TRUE(splitHpgl(line, pen, down, x, y));
    EXPECT_TRUE(down);
    EXPECT_TRUE(line.Empty());
    EXPECT_FALSE(splitHpgl(line, pen, down, x, y));
}

TEST(PlotterReaderParse, CoordinatesThatAreNoIntegersRaise) {
    for (const char* text : {"PU1,2;PD10,,20;\n", "PU1,2;PU1.5,2;\n", "PU1,2;PA99999999999,1;\n",
                             "PU1,2;PD5,;\n", "PU1,2;PUPD3,4;\n", "PU1,2;PD,5,6;\n", "PU1,2;PD1,2,3 x;\n",
                             "PU1,2;PA1 1.5,2;\n"}) {
        TPlotList l;
        EXPECT_THROW(HpglToPlotList(text, l), EConvertError) << text;
        EXPECT_EQ(l, TPlotList{Up(0, 1, 2)}) << text;  // the moves before it, for the file reader to drop
    }
}

TEST_F(PlotterReader, FileReplacesTheList) {
    TPlotList list{Down(3, 9, 9)};
    std::string path = Write("square.plt", "IN;SP1;PU0,0;\nPD4000,0;PD4000,4000;");
    ASSERT_TRUE(ReadHpglFile(path, list));
    EXPECT_EQ(list, (TPlotList{Up(0, 0, 0), Up(1, 0, 0), Down(1, 4000, 0), Down(1, 4000, 4000)}));
    // the pen state starts afresh with each file: pen up, pen 0, origin
    ASSERT_TRUE(ReadHpglFile(Write("second.plt", "PD;PA;\n"), list));
    EXPECT_TRUE(list.empty());
    ASSERT_TRUE(ReadHpglFile(Write("third.plt", "PA;\nPA\n"), list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    FreePlotList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(NewPlotRecord(), Up(0, 0, 0));
}

TEST_F(PlotterReader, MissingFileShowsTheBoxAndKeepsTheList) {
    const TPlotList old{Up(1, 10, 20), Down(1, 30, 40)};
    for (bool eng : {true, false}) {
        english = eng;
        TestSeams::ClearDialogs();
        TPlotList list = old;
        EXPECT_FALSE(ReadHpglFile(Dir + "/sub/nothing.plt", list));
        EXPECT_EQ(list, old);
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        const auto& box = TestSeams::Dialogs()[0];
        EXPECT_EQ(box.Kind, "MessageDlg");
        EXPECT_EQ(box.Text, eng ? "File : nothing.pltnot found" : "Datei : nothing.pltnicht gefunden");
        EXPECT_EQ(box.DlgType, int(mtError));
        EXPECT_EQ(box.Flags, unsigned(TMsgDlgButtons{mbAbort}.Bits()));
    }
}

// A damaged file is refused whole: the previous plot stays as it was.
TEST_F(PlotterReader, DamagedFileIsRefusedWhole) {
    const TPlotList old{Up(1, 10, 20), Down(1, 30, 40)};
    TPlotList list = old;
    std::string path = Write("damaged.plt", "IN;SP1;PU100,100;PD200,200;\nPD10,20.5;\nPD5,5;\n");
    EXPECT_THROW(ReadHpglFile(path, list), EConvertError);
    EXPECT_EQ(list, old);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

// A file without one plot command is no plot: refused like a damaged one.
TEST_F(PlotterReader, FileWithoutPlotCommandIsRefused) {
    const TPlotList old{Up(1, 10, 20), Down(1, 30, 40)};
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919 + 13) % 251);
    struct Case { const char* Name; std::string Bytes; } cases[] = {
        {"noise.plt", noise}, {"empty.plt", ""}, {"text.plt", "Dear reader;\nno plot here;\n"}};
    for (bool eng : {true, false}) {
        english = eng;
        for (const Case& c : cases) {
            TPlotList list = old;
            const std::string path = Write(c.Name, c.Bytes);
            try {
                ReadHpglFile(path, list);
                ADD_FAILURE() << c.Name << " was taken for a plot";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), eng ? "File " + std::string(c.Name) + " holds no HPGL plot command"
                                           : "Datei " + std::string(c.Name) + " enthält keinen HPGL-Plotbefehl");
            }
            EXPECT_EQ(list, old) << c.Name;
        }
    }
    // One command is enough, even if it draws nothing.
    TPlotList list = old;
    EXPECT_TRUE(ReadHpglFile(Write("pen.plt", "SP1;"), list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

TEST_F(PlotterReader, UnreadableAndOversizedFilesRaiseInOutErrors) {
    const TPlotList old{Up(2, 1, 1)};
    TPlotList list = old;
    // a folder is no plot file: "not found"
    std::filesystem::create_directory(Dir + "/folder.plt");
    EXPECT_FALSE(ReadHpglFile(Dir + "/folder.plt", list));
    EXPECT_EQ(list, old);
    EXPECT_EQ(TestSeams::Dialogs().size(), 1u);
    TestSeams::ClearDialogs();
    // a plot file beyond the size limit (sparse: no disk space needed)
    std::string big = Write("big.plt", "IN;");
    ASSERT_EQ(::truncate(big.c_str(), HpglMaxFileSize + 1), 0);
    EXPECT_THROW(ReadHpglFile(big, list), EInOutError);
    EXPECT_EQ(list, old);
    // a device that never ends is cut off at the same limit
    if (FileExists("/dev/zero")) {
        EXPECT_THROW(ReadHpglFile("/dev/zero", list), EInOutError);
        EXPECT_EQ(list, old);
    }
    // a file without read permission (root may read anything)
    if (::geteuid() != 0) {
        std::string locked = Write("locked.plt", "IN;");
        ::chmod(locked.c_str(), 0);
        EXPECT_THROW(ReadHpglFile(locked, list), EInOutError);
    }
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

// Lines built to make a naive reader search the rest of the line for every
// command; working them off must take time in proportion to their length.
TEST(PlotterReaderParse, HostileLongLinesTakeLinearTime) {
    const size_t reps = 1 << 20;
    std::string noComma, noSemicolon, manyMoves;
    for (size_t i = 0; i < reps; ++i) noComma += "PU";
    noComma += ";\nPD1,2;";
    for (size_t i = 0; i < reps; ++i) noSemicolon += "PU1";
    for (size_t i = 0; i < reps / 4; ++i) manyMoves += "PD1,2;SP1;XX;";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Parse(noComma), TPlotList{Down(0, 1, 2)});
    EXPECT_TRUE(Parse(noSemicolon).empty());
    EXPECT_EQ(Parse(manyMoves).size(), reps / 4);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(secs, 5.0);
}

TEST(PlotterReaderParse, MoveCountIsLimited) {
    std::string text;
    text.reserve((HpglMaxPlotRecords + 1) * 3);
    for (size_t i = 0; i <= HpglMaxPlotRecords; ++i) text += "IN;";
    TPlotList l;
    EXPECT_THROW(HpglToPlotList(text, l), EInOutError);
    EXPECT_EQ(l.size(), HpglMaxPlotRecords);
}

// The fuzz target's seeds: the valid ones load, the damaged ones are refused.
TEST_F(PlotterReader, CorpusSeedsLoadOrAreRefused) {
    std::string dir = std::string(VANDOR_SOURCE_DIR) + "/tests/graphs/corpus/hpgl";
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        const TPlotList old{Up(5, 5, 5)};
        TPlotList list = old;
        if (name.rfind("valid_", 0) == 0) {
            EXPECT_TRUE(ReadHpglFile(e.path().string(), list)) << name;
            EXPECT_FALSE(list.empty()) << name;
            for (const auto& r : list) EXPECT_LE(r.Pen, 6) << name;
        } else {
            EXPECT_THROW(ReadHpglFile(e.path().string(), list), EConvertError) << name;
            EXPECT_EQ(list, old) << name;
        }
        ++seen;
    }
    EXPECT_GE(seen, 6);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}
