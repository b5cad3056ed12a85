// TLogic's "BitProbe" sample file: the exact bytes, round trips and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Dispdig.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

// Checks the file format of TLogic by comparing saved files with byte strings assembled by hand,
// then by feeding it cut or altered ones. The helpers build the two leading parts of a file, a
// length-prefixed header and 32 length-prefixed names; the tests append the raw sample bytes. The
// fixture gives each test a painted display with default settings and can take a snapshot of its
// recording. Beep and dialog counters are shared state, so a test that loads repeatedly clears
// them before each load.
std::string TempPath(const std::string& Name) {
    std::string dir = TestSupport::OutputDir() + "/bitprobe";
    std::filesystem::create_directories(dir);
    return dir + "/" + Name;
}

// Each name is preceded by one length byte. Channels past the end of First get "Chan n", so the
// default block is 10 * 7 + 22 * 8 = 246 bytes.
std::string Names32(const std::vector<std::string>& First = {}) {
    std::string s;
    for (int ch = 0; ch < 32; ++ch) {
        std::string n = ch < int(First.size()) ? First[size_t(ch)] : "Chan " + std::to_string(ch);
        s += char(n.size());
        s += n;
    }
    return s;
}

// The length byte counts the text and the closing byte 26 but not itself, so a text of 22
// characters gives a length of 23 and 24 bytes in all.
std::string HeaderBytes(const std::string& Text) {
    std::string h = Text + char(26);
    return std::string(1, char(h.size())) + h;
}

class LogicFile : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::Install();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        // ExpectDamaged compares with the German dialog text, so the language is set before
        // anything can be reported.
        english = false;
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 600, 400);
        // The form owns the display. L is only a borrowed pointer and dangles once TearDown resets
        // Form.
        L = new TLogic(Form.get());
        L->SetParent(Form.get());
        // Setters hold values to their ranges only after the first paint, so the tests start with
        // a painted display.
        TestSeams::FlushPaints();
    }
    void TearDown() override { Form.reset(); }

    // The display's whole recording, to see that a failed load changed nothing.
    struct State {
        std::vector<Integer> Samples;
        std::vector<std::string> Names;
        int Size, Count, Trigger;
        TLogSize Width;
        double TimeBase;
        bool operator==(const State&) const = default;
    };
    // Samples are read through GetBuffer, so their number follows the current width: 4000 bytes
    // give 2000 samples at Size16.
    State Snapshot() const {
        State s{{}, {}, L->BufferSize(), L->BufferCount(), L->TriggerPos(), L->LogSize(), L->TimeBase()};
        for (int i = 0; i < L->BufferCount(); ++i) s.Samples.push_back(L->GetBuffer(i));
        for (int i = 0; i < L->ChanNamen()->Count(); ++i) s.Names.push_back(L->ChanNamen()->Strings(i));
        return s;
    }
    // Expects exactly one beep and one dialog since the last clearing. The size assertion returns
    // from this helper before Dialogs()[0] could be read from an empty list. Name is the bare file
    // name, although the loader is given a full path.
    void ExpectDamaged(const std::string& Name) {
        EXPECT_EQ(TestSeams::BeepCount(), 1) << Name;
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u) << Name;
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File  " + Name + " korrupt!");
    }

    std::unique_ptr<TForm> Form;
    TLogic* L = nullptr;
};

TEST_F(LogicFile, TheDefaultTimeBaseIsWrittenInExponentForm) {
    ASSERT_EQ(L->TimeBase(), 1E-5);
    std::string path = TempPath("timebase.bpf");
    ASSERT_TRUE(L->SaveToFile(path));
    const std::string Header = HeaderBytes("BitProbe|1E-5|4|2|4000@");
    // Only the prefix is compared; the names and samples that follow are left to the next test.
    EXPECT_EQ(ReadFileBytes(path).substr(0, Header.size()), Header);
}

TEST_F(LogicFile, SavedFileHasTheDocumentedBytes) {
    L->SetTimeBase(0.5);
    L->SetTriggerPos(4);
    ASSERT_EQ(L->LogSize(), Size32);
    ASSERT_EQ(L->BufferSize(), 4000);
    std::string path = TempPath("default.bpf");
    ASSERT_TRUE(L->SaveToFile(path));
    std::string bytes = ReadFileBytes(path);
    // Length byte 23, then "BitProbe|0.5|4|2|4000@" and the byte 26.
    std::string header = std::string(1, char(23)) + "BitProbe|0.5|4|2|4000@" + char(26);
    EXPECT_EQ(bytes.substr(0, 24), header);
    EXPECT_EQ(bytes.substr(24, Names32().size()), Names32());
    // The sample part is the buffer size in bytes, whatever the width: 24 + 246 + 4000 = 4270.
    EXPECT_EQ(bytes.size(), 24 + Names32().size() + 4000);

    // Names as written, samples least significant byte first.
    L->SetLogSize(Size16);
    // A new size zeroes the buffer, so this must come before the SetBuffer calls. 100 bytes hold
    // 50 samples of 16 bits, which makes 49 the last index.
    L->SetBufferSize(100);
    L->SetTimeBase(1E-5);
    L->SetTriggerPos(-3);
    L->ChanNamen()->SetStrings(0, "clk");
    L->ChanNamen()->SetStrings(1, "Daten \xC3\xA4");  // UTF-8 "ä" is written as Windows-1252 0xE4
    L->SetBuffer(0, 0x1234);
    L->SetBuffer(49, 0xBEEF);
    // Saves over the longer file from above; the full comparison below would also show bytes left
    // over from it.
    ASSERT_TRUE(L->SaveToFile(path));
    bytes = ReadFileBytes(path);
    std::string expect = HeaderBytes("BitProbe|1E-5|-3|1|100@") + Names32({"clk", "Daten \xE4"});
    std::string samples(100, '\0');
    samples[0] = 0x34;
    samples[1] = 0x12;
    samples[98] = char(0xEF);
    samples[99] = char(0xBE);
    EXPECT_EQ(bytes, expect + samples);
}

TEST_F(LogicFile, RoundTripRestoresTheRecording) {
    L->SetBufferSize(64000);
    L->SetLogSize(Size8);
    L->SetTimeBase(2.5E-7);
    L->SetTriggerPos(1234);
    // At 8 bits i * 7 alone repeats every 256 samples. Adding i >> 8 shifts each block, so sample
    // 0 is 0 and sample 256 is 1793, stored as 1, and exchanged blocks would be noticed.
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, i * 7 + (i >> 8));
    L->ChanNamen()->SetStrings(3, "strobe");
    L->ChanNamen()->SetStrings(4, std::string(255, 'n'));
    // A length byte cannot express 300, so 255 characters are expected back; the name of exactly
    // 255 above is the longest that survives whole.
    L->ChanNamen()->SetStrings(5, std::string(300, 'm'));
    std::string path = TempPath("round.bpf");
    ASSERT_TRUE(L->SaveToFile(path));
    State saved = Snapshot();

    TForm other(nullptr);
    // A fresh display still has its defaults, so the values checked below can only come from the
    // file.
    TLogic* M = new TLogic(&other);
    ASSERT_TRUE(M->LoadFromFile(path));
    EXPECT_EQ(M->BufferSize(), 64000);
    EXPECT_EQ(M->LogSize(), Size8);
    EXPECT_EQ(M->TimeBase(), 2.5E-7);
    EXPECT_EQ(M->TriggerPos(), 1234);
    for (int i = 0; i < M->BufferCount(); ++i) ASSERT_EQ(M->GetBuffer(i), saved.Samples[size_t(i)]) << i;
    EXPECT_EQ(M->ChanNamen()->Strings(0), "Chan 0");
    EXPECT_EQ(M->ChanNamen()->Strings(3), "strobe");
    EXPECT_EQ(M->ChanNamen()->Strings(4), std::string(255, 'n'));
    EXPECT_EQ(M->ChanNamen()->Strings(5), std::string(255, 'm'));
    EXPECT_EQ(M->ChanNamen()->Strings(31), "Chan 31");
    EXPECT_EQ(TestSeams::BeepCount(), 0);
}

TEST_F(LogicFile, DamagedFilesLeaveThePreviousRecording) {
    // A whole file of 100 bytes of 8-bit samples.
    L->SetBufferSize(100);
    L->SetLogSize(Size8);
    for (int i = 0; i < 100; ++i) L->SetBuffer(i, 255 - i);
    std::string path = TempPath("whole.bpf");
    ASSERT_TRUE(L->SaveToFile(path));
    std::string whole = ReadFileBytes(path);

    // The display holds another recording; every cut of the file fails and
    // leaves it as it was: inside the length byte, the header, each name and
    // the samples.
    L->SetBufferSize(4000);
    // Size, width, time base, trigger, one name and the samples all differ from the file, so a
    // partly applied load would show in the snapshot.
    L->SetLogSize(Size16);
    L->SetTimeBase(3E-3);
    L->SetTriggerPos(17);
    L->ChanNamen()->SetStrings(2, "keep");
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, i);
    State before = Snapshot();
    std::string cutPath = TempPath("cut.bpf");
    // Starts with an empty file and stops one byte short of the whole one, here 24 + 246 + 100 =
    // 370 bytes, so the last cut lacks a single sample byte.
    for (size_t n = 0; n < whole.size(); ++n) {
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        WriteFileBytes(cutPath, whole.substr(0, n));
        ASSERT_FALSE(L->LoadFromFile(cutPath)) << n;
        ExpectDamaged("cut.bpf");
        ASSERT_TRUE(Snapshot() == before) << "cut at " << n;
    }
    // Bytes after the buffer are ignored.
    WriteFileBytes(cutPath, whole + "trailing");
    EXPECT_TRUE(L->LoadFromFile(cutPath));
    EXPECT_EQ(L->BufferSize(), 100);
    // Sample 99 was stored as 255 - 99 = 156.
    EXPECT_EQ(L->GetBuffer(99), 156);
}

TEST_F(LogicFile, HeaderFieldsAreChecked) {
    std::string names = Names32();
    std::string samples(100, char(0x5A));
    // Size and Width are compared only for accepted headers; in the rejected rows they are
    // fillers.
    struct Case {
        std::string Header;
        bool Ok;
        int Size;
        TLogSize Width;
    } cases[] = {
        {"BitProbe|0.5|4|2|100@", true, 100, Size32},
        {"BitProbe|0.5|4|2@", false, 0, Size32},           // one field missing
        {"BitProbe|0.5|4.5|2|100@", false, 0, Size32},     // trigger not an integer
        {"BitProbe|0.5|4|3|100@", false, 0, Size32},       // width outside the enumeration
        {"BitProbe|0.5|4|-1|100@", false, 0, Size32},      // low 8 bits 255
        {"BitProbe|0.5|4|256|100@", true, 100, Size8},     // low 8 bits 0
        {"BitProbe|0|4|2|100@", false, 0, Size32},         // time base 0
        {"BitProbe|-1E-5|4|2|100@", false, 0, Size32},     // negative time base
        {"bitprobe|0.5|4|2|100@", false, 0, Size32},       // tag in other case
        {"BitProbe|0.5|4|2|100|7@", false, 0, Size32},     // one field too many
        {"BitProbe|0.5|4|2|50@", true, 100, Size32},       // below 100 expects 100 bytes
    };
    std::string path = TempPath("fields.bpf");
    for (const Case& c : cases) {
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        // Puts back a size and width that no accepted row yields, so neither a skipped load nor
        // the result of the previous row can pass for this one.
        L->SetBufferSize(4000);
        L->SetLogSize(Size16);
        WriteFileBytes(path, HeaderBytes(c.Header) + names + samples);
        EXPECT_EQ(L->LoadFromFile(path), c.Ok) << c.Header;
        EXPECT_EQ(TestSeams::BeepCount(), c.Ok ? 0 : 1) << c.Header;
        if (c.Ok) {
            EXPECT_EQ(L->BufferSize(), c.Size) << c.Header;
            EXPECT_EQ(L->LogSize(), c.Width) << c.Header;
            EXPECT_EQ(L->TriggerPos(), 4) << c.Header;
        } else {
            EXPECT_EQ(L->BufferSize(), 4000) << c.Header;
            EXPECT_EQ(L->LogSize(), Size16) << c.Header;
        }
    }
}

TEST_F(LogicFile, BufferSizeFieldIsClampedAndTheZoomReset) {
    std::string path = TempPath("big.bpf");
    std::string samples(70000, char(1));
    // Marks the last byte that fits after clamping to 64000. Width 0 means 8-bit samples, so byte
    // offset and sample index agree, and the remaining 6000 bytes are ignored.
    samples[63999] = char(9);
    WriteFileBytes(path, HeaderBytes("BitProbe|1E-6|0|0|70000@") + Names32() + samples);
    // The stored zoom rectangle goes back to its construction values.
    EXPECT_TRUE(L->LoadFromFile(path));
    EXPECT_EQ(L->BufferSize(), 64000);
    EXPECT_EQ(L->GetBuffer(63999), 9);
    EXPECT_EQ(L->ZoomStart(), 20);
    EXPECT_EQ(L->ZoomEnd(), 80);
    EXPECT_EQ(L->ZoomFirst(), 2);
    EXPECT_EQ(L->ZoomLast(), 5);
}

TEST_F(LogicFile, MissingFileRaisesAndIsNoDamage) {
    // TempPath creates only the bitprobe directory, not "no" below it, so opening fails for
    // reading and for writing alike.
    EXPECT_THROW(L->LoadFromFile(TempPath("no/such.bpf")), EInOutError);
    EXPECT_THROW(L->SaveToFile(TempPath("no/such.bpf")), EInOutError);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

}  // namespace

namespace {

// The fuzz target's seeds: the valid ones load, the damaged ones are reported.
TEST_F(LogicFile, CorpusSeedsLoadOrAreReported) {
    std::string dir = std::string(VANDOR_SOURCE_DIR) + "/tests/instruments/corpus";
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        // True only when the name begins with "valid_", as rfind may match at position 0 alone.
        bool valid = name.rfind("valid_", 0) == 0;
        EXPECT_EQ(L->LoadFromFile(e.path().string()), valid) << name;
        EXPECT_EQ(TestSeams::BeepCount(), valid ? 0 : 1) << name;
        // Paints after every seed, so a loaded recording must also be drawable. The same display
        // is used for all seeds, in whatever order the directory lists them.
        TestSeams::FlushPaints();
        ++seen;
    }
    // Without a minimum, an empty corpus directory would pass with nothing tested.
    EXPECT_GE(seen, 6);
}

}  // namespace
