// The y/t recorder's "ytGraph" data file: the exact bytes, round trips,
// what a smaller ring keeps, and damaged files that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "SysUtils.h"
#include "TestSeams.h"

using namespace GraphTest;

namespace {
// Gives the tests a scratch directory and cleared beep and dialog logs. The tests fill a recorder
// through Record, save it, and load the file into a second recorder whose clock, ring size or
// contents differ, so that whatever matches afterwards came from the file. Snapshot collects the
// state that a refused file must leave alone.
class YtFile : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        english = false;
        Dir = TestSupport::ScratchDir("ytgraph_file");
    }
    void TearDown() override {
        english = false;
        GraphFixture::TearDown();
    }
    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

std::string Bytes(const std::string& Path) { return ReadFileBytes(Path); }

// Here the caller's text brings its own closing "@"; only char 26 and the length byte are added.
// The length byte counts char 26 but not itself.
std::string HeaderBytes(const std::string& Text) {
    const std::string h = Text + char(26);
    return std::string(1, char(h.size())) + h;
}

// One sample as stored in the file: four 4-byte floats, 16 bytes. The overload below records into
// a recorder instead.
std::string Record(float a, float b, float c, float d) {
    std::string r(16, '\0');
    const float v[4] = {a, b, c, d};
    std::memcpy(r.data(), v, 16);  // the test machine is little-endian
    return r;
}

// Multiples of one half are exact in a Single at these sizes, so the tests can compare with ==.
// Sample 1001 of the first curve is 500.5.
Single Value(int i, int k) { return Single(i * 0.5 - k * 7); }

// Paints first, because a recorder's first paint starts the time axis anew and would discard the
// times of a recording made before it. Samples lie one TimeBase apart, so N samples span N - 1
// steps.
void Record(TYtProbe& g, int N) {
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < N; ++i) g.SetBuffer(Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3));
    g.SetStartRec(false);
}

// Everything a load could change.
struct State {
    int Fill;
    std::vector<Single> Samples;
    double TimeBase, RecStart, RecEnd, LinStart, LinEnd, LogStart, LogEnd;
    bool NonLinear;
    // Compares doubles and samples exactly, which suits a refused load: nothing may have been
    // recalculated.
    bool operator==(const State&) const = default;
};
State Snapshot(const TytGraph& g) {
    // The values follow the order of the fields in State; two swapped doubles would still compile.
    State s{g.BufferFill(), {}, g.TimeBase(), g.RecStart(), g.RecEnd(), g.LinStartY(), g.LinEndY(),
            g.LogStartY(), g.LogEndY(), g.NonLinearY()};
    Single a, b, c, d;
    // Index 0 is the oldest sample still in the ring. Each sample adds four values, one per curve.
    for (int i = 0; i < g.BufferFill(); ++i)
        if (g.GetBuffer(i, a, b, c, d)) s.Samples.insert(s.Samples.end(), {a, b, c, d});
    return s;
}
}  // namespace

TEST_F(YtFile, SavedFileHasTheDocumentedBytes) {
    SetNowSource([] { return 36144.5; });  // 15.12.98
    TYtProbe g;
    // Moves the range start off 0, so that its place in the header, third number after the axis
    // letter, is pinned by a value of its own.
    g.SetLinStartY(-100);
    Record(g, 20);
    ASSERT_TRUE(g.SaveToFile(Path("rec.ytg")));
    const std::string f = Bytes(Path("rec.ytg"));
    const std::string head = "ytGraph|15.12.98|20|L|0.01|100|-100|100|0.01|0|" + FloatToStr(g.RecEnd()) + "@";
    // The 2 stands for the length byte in front and char 26 behind; the records start right after
    // them.
    ASSERT_EQ(f.substr(0, head.size() + 2), HeaderBytes(head));
    std::string recs;
    for (int i = 0; i < 20; ++i) recs += Record(Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3));
    EXPECT_EQ(f.substr(head.size() + 2), recs);

    // Nothing stored: false, and no file.
    TYtProbe e;
    e.Render();
    EXPECT_FALSE(e.SaveToFile(Path("empty.ytg")));
    EXPECT_FALSE(std::filesystem::exists(Path("empty.ytg")));
}

TEST_F(YtFile, RoundTripKeepsSamplesAxesAndTime) {
    SetNowSource([] { return 36144.0 + 10.0 / 24; });  // 15.12.98 10:00:00
    TYtProbe g;
    // With the date and time on, recording starts at the time of day in seconds: 10 hours are
    // 36000.
    g.SetDateTime(true);
    g.SetTimeBase(0.02);
    g.SetLinStartY(-5);
    g.SetLinEndY(5);
    g.SetNonLinearY(true);
    g.SetLogStartY(0.1);
    Record(g, 700);
    ASSERT_NEAR(g.RecStart(), 36000, 1e-4);
    ASSERT_TRUE(g.SaveToFile(Path("day.ytg")));

    // Noon of another day. A load that took the clock instead of the file would give day 37000 and
    // a start near 43200.
    SetNowSource([] { return 37000.5; });  // loaded on another day
    TYtProbe h;
    // Still large enough for all 700 samples, so nothing is dropped here.
    h.SetBufferLen(900);
    h.Render();
    h.SetStartRec(true);  // a recording runs: the file replaces it
    // 99 on all four curves would stand out in the comparison if part of the running recording
    // survived.
    for (int i = 0; i < 50; ++i) h.SetBuffer(99, 99, 99, 99);
    int parm = 0;
    h.OnParmChange = [&](TObject*) { ++parm; };
    ASSERT_TRUE(h.LoadFromFile(Path("day.ytg")));
    EXPECT_GE(parm, 1);
    EXPECT_FALSE(h.StartRec());
    EXPECT_EQ(Snapshot(h).Samples, Snapshot(g).Samples);
    EXPECT_EQ(h.BufferFill(), 700);
    EXPECT_DOUBLE_EQ(h.TimeBase(), 0.02);
    EXPECT_TRUE(h.NonLinearY());
    EXPECT_DOUBLE_EQ(h.LogStartY(), 0.1);
    EXPECT_DOUBLE_EQ(h.LinStartY(), -5);
    EXPECT_DOUBLE_EQ(h.LinEndY(), 5);
    // The header carries the recording's end, not this start. 700 samples at 0.02 span 699 * 0.02
    // = 13.98, so an end of 36013.98 leads back to 36000.
    EXPECT_NEAR(h.RecStart(), 36000, 1e-4);
    EXPECT_DOUBLE_EQ(h.RecordDate(), 36144);
    EXPECT_EQ(h.ZoomMode(), zmNormal);
    const TZoomWindow z = h.ZoomWindow();
    // After a load the zoom window is inset by a tenth of the span on both sides, leaving the
    // middle eight tenths.
    EXPECT_DOUBLE_EQ(z.XStart, h.DispStart() + h.Span() / 10);
    EXPECT_DOUBLE_EQ(z.XEnd, h.DispEnd() - h.Span() / 10);
    const QImage img = h.Shown();
    Save(img, "ytgraph_loaded");
    EXPECT_GT(CountColour(img, h.GetDispRect(), clRed), 100);
    EXPECT_EQ(h.StartTimeText(), TytGraph::TimeLabel(h.DispStart()));

    // A recorder never shown takes the file as well; its first paint starts
    // the time axis anew, and the recording's end goes with it.
    TYtProbe u;
    ASSERT_TRUE(u.LoadFromFile(Path("day.ytg")));
    EXPECT_EQ(Snapshot(u).Samples, Snapshot(g).Samples);
    const QImage ui = u.Render();
    Save(ui, "ytgraph_loaded_unshown");
    EXPECT_GT(CountColour(ui, u.GetDispRect(), clRed), 50);
    EXPECT_DOUBLE_EQ(u.RecStart(), 0);
    // The end moves together with the start: 13.98 instead of 36013.98. The time base of 0.02
    // still comes from the file.
    EXPECT_DOUBLE_EQ(u.RecEnd(), 699 * 0.02);
}

TEST_F(YtFile, SmallerRingKeepsTheNewestSamples) {
    TYtProbe g;
    g.SetBufferLen(8000);
    Record(g, 5000);
    ASSERT_TRUE(g.SaveToFile(Path("long.ytg")));
    TYtProbe same;
    same.SetBufferLen(8000);
    same.Render();
    ASSERT_TRUE(same.LoadFromFile(Path("long.ytg")));
    EXPECT_EQ(same.BufferFill(), 5000);
    EXPECT_EQ(Snapshot(same).Samples, Snapshot(g).Samples);

    TYtProbe small;
    small.Render();  // BufferLen 4000
    ASSERT_TRUE(small.LoadFromFile(Path("long.ytg")));
    // A ring of 4000 holds 3999 samples. Of the 5000 in the file the oldest 1001 are dropped, so
    // index 0 is sample 1001 and index 3998 is sample 4999.
    EXPECT_EQ(small.BufferFill(), 3999);
    Single a, b, c, d;
    ASSERT_TRUE(small.GetBuffer(0, a, b, c, d));
    EXPECT_EQ(a, Value(1001, 0));
    ASSERT_TRUE(small.GetBuffer(3998, a, b, c, d));
    EXPECT_EQ(d, Value(4999, 3));
    // The start moves on with the dropped samples, 1001 * 0.01 = 10.01, while the end stays that
    // of the file.
    EXPECT_NEAR(small.RecStart(), 1001 * 0.01, 1e-9);
}

TEST_F(YtFile, DamagedFilesAreRefusedAndChangeNothing) {
    TYtProbe g;
    Record(g, 30);
    ASSERT_TRUE(g.SaveToFile(Path("good.ytg")));
    const std::string good = Bytes(Path("good.ytg"));
    // Skips the length byte and the header it counts. Byte makes the char unsigned, since a length
    // above 127 could otherwise turn negative. What remains is 30 records, 480 bytes.
    const std::string recs = good.substr(size_t(Byte(good[0])) + 1);
    TYtProbe h;
    // A range start and a sample count unlike those in the files, so even a partly applied header
    // would show in the snapshot.
    h.SetLinStartY(-50);
    Record(h, 77);
    const State before = Snapshot(h);

    // An intact header for the 30 records; most cases below change one field of it. noend.ytg
    // counts only the 7 characters of the tag and this text, so a record byte stands where char 26
    // belongs. cut.ytg keeps 472 of the 480 bytes, half of the last record.
    const std::string Ok = "|01.02.03|30|L|0.01|100|0|100|0.01|0|0.3@";
    auto Head = [](const std::string& Fields) { return HeaderBytes("ytGraph" + Fields); };
    struct {
        const char* Name;
        std::string Data;
    } Cases[] = {
        {"empty.ytg", ""},
        {"zero.ytg", std::string(1, '\0') + recs},
        {"shortheader.ytg", Head(Ok).substr(0, 20)},
        {"tag.ytg", HeaderBytes("ytgraph" + std::string(Ok)) + recs},
        {"date.ytg", Head("|1x.02.03|30|L|0.01|100|0|100|0.01|0|0.3@") + recs},
        {"count0.ytg", Head("|01.02.03|0|L|0.01|100|0|100|0.01|0|0.3@") + recs},
        {"countneg.ytg", Head("|01.02.03|-3|L|0.01|100|0|100|0.01|0|0.3@") + recs},
        {"axis.ytg", Head("|01.02.03|30|X|0.01|100|0|100|0.01|0|0.3@") + recs},
        {"float.ytg", Head("|01.02.03|30|L|0.01|100|0|1OO|0.01|0|0.3@") + recs},
        {"endtime.ytg", Head("|01.02.03|30|L|0.01|100|0|100|0.01|0|end@") + recs},
        {"timebase.ytg", Head("|01.02.03|30|L|0.01|100|0|100|0|0|0.3@") + recs},
        {"logstart.ytg", Head("|01.02.03|30|L|-1|100|0|100|0.01|0|0.3@") + recs},
        {"nan.ytg", Head("|01.02.03|30|L|0.01|100|NAN|100|0.01|0|0.3@") + recs},
        {"fields.ytg", Head("|01.02.03|30|L|0.01|100|0|100|0.01|0@") + recs},
        {"noend.ytg", std::string(1, char(Ok.size() + 7)) + "ytGraph" + Ok + recs},
        {"cut.ytg", Head(Ok) + recs.substr(0, 29 * 16 + 8)},
    };
    // The same recorder takes every file, so a change let through by one case would also fail the
    // cases after it.
    for (auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(Path(c.Name), c.Data);
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        EXPECT_FALSE(h.LoadFromFile(Path(c.Name)));
        EXPECT_EQ(TestSeams::BeepCount(), 1);
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, std::string("File  ") + c.Name + " korrupt!");
        EXPECT_TRUE(Snapshot(h) == before);
    }
    // The English wording, and the damage that is none: "Lin" reads as
    // linear, bytes after the records are ignored.
    english = true;
    TestSeams::ClearDialogs();
    EXPECT_FALSE(h.LoadFromFile(Path("cut.ytg")));
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File  cut.ytg corrupt!");
    // Has to follow the loop: this load succeeds and replaces the 77 samples that before
    // describes.
    WriteFileBytes(Path("lin.ytg"), Head("|01.02.03|30|Lin|0.01|100|0|100|0.01|0|0.3@") + recs + "xyz");
    TestSeams::ClearDialogs();
    EXPECT_TRUE(h.LoadFromFile(Path("lin.ytg")));
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_EQ(h.BufferFill(), 30);
    EXPECT_FALSE(h.NonLinearY());

    // A file that cannot be opened is an input/output error, not damage.
    TestSeams::ClearDialogs();
    EXPECT_THROW(h.LoadFromFile(Path("missing.ytg")), EInOutError);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

TEST_F(YtFile, YAxisChangeAfterLoadingKeepsTheDateAndTimes) {
    SetNowSource([] { return 36144.0 + 10.0 / 24; });  // 15.12.98 10:00:00
    TYtProbe g;
    g.SetDateTime(true);
    Record(g, 1500);
    ASSERT_TRUE(g.SaveToFile(Path("day.ytg")));

    SetNowSource([] { return 37000.5; });  // loaded on another day
    TYtProbe h;
    h.Render();
    ASSERT_TRUE(h.LoadFromFile(Path("day.ytg")));
    // Pages before the values are noted, so the window to be kept is the one after paging, not
    // just the one the load chose.
    h.PageForw();
    const double Start = h.RecStart(), End = h.RecEnd(), Window = h.DispStart();
    // Stops here if the load did not bring back the recorded time; the comparisons below would
    // otherwise only prove that a wrong start stays the same.
    ASSERT_NEAR(Start, 36000, 1e-4);
    int parm = 0;
    // Attached after the load, so only the changes below are counted: five settings, one call
    // each.
    h.OnParmChange = [&](TObject*) { ++parm; };
    // Each setting of the values' axis: the range ends and the log scale.
    const std::function<void()> changes[] = {
        [&] { h.SetLinEndY(1000); }, [&] { h.SetLinStartY(-50); }, [&] { h.SetNonLinearY(true); },
        [&] { h.SetLogEndY(1000); }, [&] { h.SetNonLinearY(false); }};
    for (const auto& change : changes) {
        change();
        EXPECT_DOUBLE_EQ(h.RecordDate(), 36144);
        EXPECT_DOUBLE_EQ(h.RecStart(), Start);
        EXPECT_DOUBLE_EQ(h.RecEnd(), End);
        EXPECT_DOUBLE_EQ(h.DispStart(), Window);
    }
    EXPECT_EQ(parm, 5);
    EXPECT_DOUBLE_EQ(h.LinEndY(), 1000);
    // The samples are drawn where they were, on the new scale.
    const QImage img = h.Shown();
    Save(img, "ytgraph_loaded_new_range");
    // The range is now -50 to 1000 and the first curve runs from 0 to 749.5, so it lies wholly
    // inside.
    EXPECT_GT(CountColour(img, h.GetDispRect(), clRed), 100);
    EXPECT_EQ(h.StartTimeText(), TytGraph::TimeLabel(Window));
    // A zoomed view returns to the normal window it came from.
    h.SetZoomMode(zmFull);
    // Changing the range ends the full view, and DispStart must be that of the paged window rather
    // than the start of the full view.
    h.SetLinEndY(900);
    EXPECT_EQ(h.ZoomMode(), zmNormal);
    EXPECT_DOUBLE_EQ(h.DispStart(), Window);
}
