// The x/y recorders' "xyGraph" and "xyGraphN" data files: the exact bytes,
// round trips, what a shorter buffer keeps, and damaged files that change
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "Xygraph.h"

using namespace GraphTest;

namespace {
// Gives the tests a scratch directory and cleared beep and dialog logs, so each count starts from
// nothing. Expected files are built by HeaderBytes and Points, while Feed puts the same numbers
// into a recorder; a saved file can therefore be compared byte for byte, and a loaded one through
// Snapshot.
class XyFile : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        english = false;
        Dir = TestSupport::ScratchDir("xygraph_file");
    }
    void TearDown() override {
        // english outlives the test, and a failed ASSERT leaves the test body early; resetting it
        // here keeps the English wording from leaking into later tests.
        english = false;
        GraphFixture::TearDown();
    }
    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

// One probe serves both recorder types. The base depends on G, so its members are found only
// through this->.
template <class G> class TProbe : public G {
public:
    TProbe() : G(nullptr) { this->SetBounds(0, 0, 400, 300); }
    QImage Render() {
        this->Invalidate();
        this->PaintSurface();
        return *this->SurfaceImage();
    }
    // Takes the surface as it stands, without Invalidate. A test can thus see what the recorder
    // drew by itself, which Render would hide behind a fresh paint; copy() detaches the picture
    // from later drawing.
    QImage Shown() { return this->SurfaceImage()->copy(); }
};
using TXyProbe = TProbe<TxyGraph>;
using TXyNProbe = TProbe<TxyGraphN>;

// The first byte counts the text, the "@" and the closing char 26, but not itself: the 15
// characters of "xyGraph|3|0|0|2" give 17. One byte limits the counted part to 255.
std::string HeaderBytes(const std::string& Text) {
    const std::string h = Text + "@" + char(26);
    return std::string(1, char(h.size())) + h;
}

std::string Point(float x, float y) {
    std::string r(8, '\0');
    const float v[2] = {x, y};
    std::memcpy(r.data(), v, 8);  // the test machine is little-endian
    return r;
}

// Must use the same formula as Feed. Point i of channel c is (3i + c, i - 10c), so a point stored
// under the wrong channel or index shows up: channel 3 starts at (3, -30).
std::string Points(int N, int Chan) {
    std::string r;
    for (int i = 0; i < N; ++i) r += Point(float(i * 3 + Chan), float(i - Chan * 10));
    return r;
}

// What a load could change: per channel the enabled state and the points.
struct Chan {
    bool Ena;
    // Flat x, y pairs, so size() is twice the number of points.
    std::vector<float> Pts;
    bool operator==(const Chan&) const = default;
};
// Channels count from 1 but the result from 0: channel 3 is s[2]. A failed read ends the channel
// early and leaves fewer pairs than ChanFill promises.
std::vector<Chan> Snapshot(const TxyGraph& g) {
    std::vector<Chan> s;
    for (int c = 1; c <= 4; ++c) {
        Chan k{g.ChanEna(c), {}};
        Single x, y;
        for (int i = 0; i < g.ChanFill(c) && g.GetChBuff(c, i, x, y); ++i) k.Pts.insert(k.Pts.end(), {x, y});
        s.push_back(k);
    }
    return s;
}
// Reads all sixteen channels whatever ChanCount says, because files may fill channels beyond it.
std::vector<Chan> Snapshot(const TxyGraphN& g) {
    std::vector<Chan> s;
    for (int c = 1; c <= 16; ++c) {
        Chan k{g.Channel(c)->ChanEna(), {}};
        Single x, y;
        for (int i = 0; i < g.Channel(c)->ChanFill() && g.GetChanBuff(c, i, x, y); ++i)
            k.Pts.insert(k.Pts.end(), {x, y});
        s.push_back(k);
    }
    return s;
}

// Enables the channel before storing. The results of SetChBuff are not checked, so the caller must
// set a buffer length that holds N points.
void Feed(TxyGraph& g, int Chan, int N) {
    g.SetChanEna(Chan, true);
    for (int i = 0; i < N; ++i) g.SetChBuff(Chan, float(i * 3 + Chan), float(i - Chan * 10));
}
void Feed(TxyGraphN& g, int Chan, int N) {
    g.Channel(Chan)->SetChanEna(true);
    for (int i = 0; i < N; ++i) g.SetChanBuff(Chan, float(i * 3 + Chan), float(i - Chan * 10));
}
}  // namespace

TEST_F(XyFile, SavedFilesHaveTheDocumentedBytes) {
    TXyProbe g;
    g.SetBufferLen(100);
    Feed(g, 1, 3);
    Feed(g, 4, 2);
    ASSERT_TRUE(g.SaveToFile(Path("a.xyg")));
    const std::string f = ReadFileBytes(Path("a.xyg"));
    EXPECT_EQ(Byte(f[0]), 17);
    // Channels with count 0 add no bytes, so channel 4's points follow directly on channel 1's.
    EXPECT_EQ(f, HeaderBytes("xyGraph|3|0|0|2") + Points(3, 1) + Points(2, 4));

    // All sixteen counts, channels beyond ChanCount included.
    TXyNProbe n;
    n.SetBufferLen(100);
    // Has to come before Feed: setting the count disables the channels above it, and channel 16
    // would lose its enabled state.
    n.SetChanCount(2);
    Feed(n, 2, 4);
    Feed(n, 16, 1);
    ASSERT_TRUE(n.SaveToFile(Path("a.xyN")));
    EXPECT_EQ(ReadFileBytes(Path("a.xyN")),
              HeaderBytes("xyGraphN|0|4|0|0|0|0|0|0|0|0|0|0|0|0|0|1") + Points(4, 2) + Points(1, 16));
}

TEST_F(XyFile, LoadReplacesOnlyTheChannelsInTheFile) {
    // One file with four kinds of count: one that fits, a zero, one larger than the buffer of
    // 1000, and a negative one. The bytes after the last point must not count as damage.
    WriteFileBytes(Path("b.xyg"), HeaderBytes("xyGraph|5|0|1200|-4") + Points(5, 1) + Points(1200, 3) + "tail");
    TXyProbe g;
    g.SetBufferLen(1000);
    // On these axes points 0 to 332 of channel 3 are in range, x from 3 to 999 and y from -30 to
    // 302, which gives the colour count below something to find.
    g.SetLinEndX(1000);
    g.SetLinStartY(-100);
    g.SetLinEndY(1000);
    g.Render();
    Feed(g, 1, 50);  // replaced by the file's five points
    Feed(g, 2, 7);   // count 0: kept, enabled
    // Leaves the full view first, so that the return to it can only come from the load.
    g.SetZoomFull(false);
    const auto before = Snapshot(g);
    ASSERT_TRUE(g.LoadFromFile(Path("b.xyg")));
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_TRUE(g.ZoomFull());
    const auto s = Snapshot(g);
    EXPECT_EQ(s[0].Pts.size(), 10u);
    // Index 8 is the x of the fifth point, 4 * 3 + 1 = 13.
    EXPECT_EQ(s[0].Pts[8], 4 * 3 + 1);
    EXPECT_EQ(s[1], before[1]);
    EXPECT_TRUE(s[2].Ena);  // enabled by its count
    ASSERT_EQ(g.Chan3Fill(), 1000);
    Single x, y;
    // The buffer keeps the first 1000 of the 1200 points, so the last one held is point 999 and
    // not point 1199.
    ASSERT_TRUE(g.GetCh3Buff(999, x, y));
    EXPECT_EQ(x, 999 * 3 + 3);
    EXPECT_FALSE(s[3].Ena);  // a negative count is 0
    EXPECT_EQ(s[3], before[3]);
    // The points are drawn as they arrive.
    const QImage img = g.Shown();
    Save(img, "xygraph_loaded");
    EXPECT_GT(CountColour(img, g.GetDispRect(), g.Chan3Col()), 100);

    // A recorder never shown takes the file as well and draws it at its first paint.
    TXyProbe u;
    u.SetBufferLen(1000);
    u.SetLinEndX(1000);
    u.SetLinStartY(-100);
    ASSERT_TRUE(u.LoadFromFile(Path("b.xyg")));
    EXPECT_EQ(u.Chan3Fill(), 1000);
    const QImage ui = u.Render();
    EXPECT_GT(CountColour(ui, u.GetDispRect(), u.Chan3Col()), 100);

    // Saved again, the file holds what the channels now hold.
    ASSERT_TRUE(g.SaveToFile(Path("c.xyg")));
    EXPECT_EQ(ReadFileBytes(Path("c.xyg")),
              HeaderBytes("xyGraph|5|7|1000|0") + Points(5, 1) + Points(7, 2) + Points(1000, 3));
}

TEST_F(XyFile, MultiChannelLoadEnablesChannelsBeyondChanCount) {
    TXyNProbe a;
    a.SetBufferLen(200);
    Feed(a, 1, 30);
    Feed(a, 12, 9);
    ASSERT_TRUE(a.SaveToFile(Path("m.xyN")));

    TXyNProbe b;
    b.SetBufferLen(200);
    b.SetChanCount(3);
    b.Render();
    Feed(b, 2, 5);
    ASSERT_TRUE(b.LoadFromFile(Path("m.xyN")));
    // Loading enables channel 12 without raising ChanCount; the comparison of sb[11] includes the
    // enabled flag.
    EXPECT_EQ(b.ChanCount(), 3);
    const auto sa = Snapshot(a), sb = Snapshot(b);
    EXPECT_EQ(sb[0], sa[0]);
    EXPECT_EQ(sb[11], sa[11]);
    EXPECT_EQ(sb[1].Pts.size(), 10u);  // not in the file: kept
    Save(b.Shown(), "xygraphn_loaded");
}

TEST_F(XyFile, DamagedFilesAreRefusedAndChangeNothing) {
    TXyProbe g;
    g.SetBufferLen(100);
    Feed(g, 1, 20);
    Feed(g, 3, 6);
    TXyNProbe n;
    n.SetBufferLen(100);
    Feed(n, 5, 8);
    const auto before = Snapshot(g);
    const auto beforeN = Snapshot(n);
    // Counts for channels 1 and 16, five points together. multi.xyg brings all five, so only its
    // tag is wrong for the single recorder, while cut.xyN brings four.
    const std::string sixteen = "|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0|3";
    struct {
        const char* Name;
        std::string Data;
        // Chooses the recorder that loads the file: true for the multi-channel one.
        bool Multi;
    } Cases[] = {
        {"empty.xyg", "", false},
        {"zero.xyg", std::string(1, '\0') + Points(2, 1), false},
        {"shortheader.xyg", HeaderBytes("xyGraph|2|0|0|0").substr(0, 9), false},
        {"case.xyg", HeaderBytes("xygraph|2|0|0|0") + Points(2, 1), false},
        {"noat.xyg", std::string(1, char(16)) + "xyGraph|2|0|0|0" + char(26) + Points(2, 1), false},
        {"no26.xyg", std::string(1, char(16)) + "xyGraph|2|0|0|0@" + Points(2, 1), false},
        {"count.xyg", HeaderBytes("xyGraph|2|x|0|0") + Points(2, 1), false},
        {"emptyfield.xyg", HeaderBytes("xyGraph|2||0|0") + Points(2, 1), false},
        {"fields.xyg", HeaderBytes("xyGraph|2|0|0") + Points(2, 1), false},
        {"cut.xyg", HeaderBytes("xyGraph|2|0|0|3") + Points(2, 1) + Points(3, 4).substr(0, 20), false},
        {"huge.xyg", HeaderBytes("xyGraph|2000000000|0|0|0") + Points(2, 1), false},
        {"multi.xyg", HeaderBytes("xyGraphN" + sixteen) + Points(5, 1), false},
        {"single.xyN", HeaderBytes("xyGraph|2|0|0|0") + Points(2, 1), true},
        {"cut.xyN", HeaderBytes("xyGraphN" + sixteen) + Points(4, 1), true},
    };
    // In cut.xyg channel 1 is complete and only channel 4 ends halfway through its third point, so
    // the size has to be checked before any channel is touched. huge.xyg asks for 16,000,000,000
    // bytes, more than 32 bits can count, and has 16.
    for (auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(Path(c.Name), c.Data);
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        EXPECT_FALSE(c.Multi ? n.LoadFromFile(Path(c.Name)) : g.LoadFromFile(Path(c.Name)));
        EXPECT_EQ(TestSeams::BeepCount(), 1);
        // ASSERT, because the next line reads element 0.
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, std::string("File  ") + c.Name + " korrupt!");
        EXPECT_TRUE(Snapshot(g) == before);
        // Both recorders live through the whole loop, so both are compared after each file,
        // including the one that did not load it.
        EXPECT_TRUE(Snapshot(n) == beforeN);
    }
    english = true;
    TestSeams::ClearDialogs();
    // Uses the file the loop left in the scratch directory.
    EXPECT_FALSE(n.LoadFromFile(Path("single.xyN")));
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File  single.xyN corrupted!");

    // A file that cannot be opened is an input/output error, not damage.
    TestSeams::ClearDialogs();
    EXPECT_THROW(g.LoadFromFile(Path("missing.xyg")), EInOutError);
    EXPECT_THROW(n.LoadFromFile(Path("missing.xyN")), EInOutError);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}
