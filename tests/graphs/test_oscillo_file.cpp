// The oscilloscope's "Oscillo" measurement file: the exact bytes, round
// trips with the buffer's own time base and gains, and damaged files that
// change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "Oscillo.h"
#include "SysUtils.h"
#include "TestSeams.h"

using namespace GraphTest;

namespace {
// Gives each test a scratch folder, empty lists of beeps and dialogs, and German messages. The
// language is a global that one test changes, so it is reset before and after.
class OscFile : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        english = false;
        Dir = TestSupport::ScratchDir("oscillo_file");
    }
    void TearDown() override {
        english = false;
        GraphFixture::TearDown();
    }
    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

class TOscProbe : public TOscillo {
public:
    // A fixed size, so that the pixel counts of the traces do not depend on the default one.
    TOscProbe() : TOscillo(nullptr) { SetBounds(0, 0, 500, 360); }
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
};

// Builds a header the way the file holds it: one length byte, then the text, an @ and the
// character 26. The length counts the two closing characters but not itself, so a text of 42
// characters gives 44.
std::string HeaderBytes(const std::string& Text) {
    const std::string h = Text + "@" + char(26);
    return std::string(1, char(h.size())) + h;
}

// A ramp from -2000 to 1980 in steps of 20 that repeats every 200 samples, each channel 300 higher
// than the one before. All values are whole numbers that a Single holds exactly, so bytes and
// samples can be compared for equality.
Single Value(int i, int k) { return Single((i % 200) * 20 - 2000 + k * 300); }

// Samples lie interleaved, four channels of 4 bytes each, so one record takes 16 bytes.
std::string Records(int N) {
    std::string r;
    for (int i = 0; i < N; ++i)
        for (int k = 0; k < 4; ++k) {
            const float v = Value(i, k);
            r.append(reinterpret_cast<const char*>(&v), 4);  // the test machine is little-endian
        }
    return r;
}

void Fill(TOscillo& g) {
    while (g.BufferFill() < g.BufferLen()) {
        const int i = g.BufferFill();
        g.SetBuffer(Value(i, 0), Value(i, 1), Value(i, 2), Value(i, 3));
    }
}

// What a load could change.
struct State {
    int Len, Fill;
    std::vector<Single> Samples;
    double BufTimeBase, Gain1, Gain4, TimeSpan;
    bool operator==(const State&) const = default;
};
State Snapshot(const TOscillo& g) {
    State s{g.BufferLen(), g.BufferFill(), {}, g.BufTimeBase(), g.BufGain(1), g.BufGain(4), g.TimeSpan()};
    Single a, b, c, d;
    // Runs over the whole length and not just the fill, so that a change in the unfilled part is
    // noticed too.
    for (int i = 0; i < g.BufferLen(); ++i)
        if (g.GetBuffer(i, a, b, c, d)) s.Samples.insert(s.Samples.end(), {a, b, c, d});
    return s;
}
}  // namespace

TEST_F(OscFile, SavedFileHasTheDocumentedBytes) {
    TOscProbe g;
    Fill(g);
    ASSERT_TRUE(g.SaveToFile(Path("d.osc")));
    const std::string f = ReadFileBytes(Path("d.osc"));
    EXPECT_EQ(Byte(f[0]), 44);
    // Compares the complete file, 45 bytes of header and 32000 of samples, so extra bytes at the
    // end would fail as well.
    EXPECT_EQ(f, HeaderBytes("Oscillo|0.001|0.001|0.001|0.001|0.001|2000") + Records(2000));

    // The buffer's time base and gains are written, not the settings for
    // the next recording.
    g.SetTimeBase(0.5);
    g.SetChan2Gain(2.5e-5);
    ASSERT_TRUE(g.SaveToFile(Path("e.osc")));
    EXPECT_EQ(ReadFileBytes(Path("e.osc")), HeaderBytes("Oscillo|0.001|0.001|0.001|0.001|0.001|2000") + Records(2000));
    EXPECT_DOUBLE_EQ(g.BufTimeBase(), 0.001);
}

TEST_F(OscFile, FileKeepsTheTimeBaseAndGainsOfItsRecording) {
    TOscProbe g;
    // Needed before SetRecStart, which does nothing until the first paint.
    g.Render();
    g.SetTimeBase(0.02);
    g.SetChan1Gain(0.5);
    g.SetChan3Gain(2e-3);
    g.SetRecStart(true);
    Fill(g);
    g.SetRecStart(false);
    // Set for the next recording after this one was made.
    g.SetTimeBase(0.1);
    g.SetChan1Gain(5);
    g.SetChan4Gain(7);
    ASSERT_TRUE(g.SaveToFile(Path("m.osc")));
    // Time base, gains of channels 1 to 4, then the length. Channel 3's 2e-3 is written as 0.002,
    // and the later settings 0.1, 5 and 7 do not appear.
    const std::string h = HeaderBytes("Oscillo|0.02|0.5|0.001|0.002|0.001|2000");
    EXPECT_EQ(ReadFileBytes(Path("m.osc")).substr(0, h.size()), h);
    // Reloaded anywhere it shows the measurement as it was taken.
    TOscProbe u;
    u.Render();
    ASSERT_TRUE(u.LoadFromFile(Path("m.osc")));
    EXPECT_DOUBLE_EQ(u.BufTimeBase(), 0.02);
    EXPECT_DOUBLE_EQ(u.BufGain(1), 0.5);
    EXPECT_DOUBLE_EQ(u.BufGain(3), 2e-3);
    EXPECT_DOUBLE_EQ(u.BufGain(4), 0.001);
    EXPECT_DOUBLE_EQ(u.TimeSpan(), 10 * 0.02);
    // Both show 0.5 V per division, although g is already set to 5: the readout follows the gain
    // of the buffer.
    EXPECT_EQ(u.ReadoutText(1), g.ReadoutText(1));
    // Saved again, the file is the same.
    ASSERT_TRUE(u.SaveToFile(Path("n.osc")));
    EXPECT_EQ(ReadFileBytes(Path("n.osc")), ReadFileBytes(Path("m.osc")));
}

TEST_F(OscFile, LoadTakesLengthTimeBaseGainsAndSamples) {
    // 100 records more than the header's 2000. They are ignored and are not written again on
    // saving.
    WriteFileBytes(Path("f.osc"), HeaderBytes("Oscillo|0.002|0.5|0.25|1E-6|2|2000") + Records(2100));
    TOscProbe g;
    // Another length than the file's, so loading has to allocate new buffers.
    g.SetBufferLen(3000);
    g.SetChan3Lock(true);
    g.SetChan4Mode(GND);
    g.SetTimeBase(0.01);
    g.Render();
    g.SetRecStart(true);  // a recording runs: the file replaces it
    // These ten samples have to be gone after loading.
    for (int i = 0; i < 10; ++i) g.SetBuffer(77, 77, 77, 77);
    const AnsiString gainText = g.ReadoutText(1);
    int full = 0;
    g.onBuffFull = [&](TObject*) { ++full; };
    ASSERT_TRUE(g.LoadFromFile(Path("f.osc")));
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    EXPECT_FALSE(g.RecStart());
    // Loading reports a full buffer once, like a recording that has run to its end.
    EXPECT_EQ(full, 1);
    EXPECT_EQ(g.BufferLen(), 2000);
    EXPECT_EQ(g.BufferFill(), 2000);
    EXPECT_DOUBLE_EQ(g.BufTimeBase(), 0.002);
    EXPECT_DOUBLE_EQ(g.BufGain(1), 0.5);
    EXPECT_DOUBLE_EQ(g.BufGain(3), 1e-6);
    EXPECT_DOUBLE_EQ(g.TimeBase(), 0.01);  // the settings stay
    EXPECT_DOUBLE_EQ(g.Chan1Gain(), 0.001);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0);
    EXPECT_DOUBLE_EQ(g.TimeSpan(), 10 * 0.002);
    EXPECT_EQ(g.FirstVisible(), 0);
    EXPECT_EQ(g.LastVisible(), 999);
    const TZoomWindow z = g.ZoomWindow();
    // The zoom window is set anew for the loaded time base, a tenth in from each side of the 0.02
    // s view.
    EXPECT_DOUBLE_EQ(z.XStart, 0.002);
    EXPECT_DOUBLE_EQ(z.XEnd, 0.018);
    Single a, b, c, d;
    ASSERT_TRUE(g.GetBuffer(1999, a, b, c, d));
    EXPECT_EQ(a, Value(1999, 0));
    EXPECT_EQ(b, Value(1999, 1));
    EXPECT_EQ(c, 0);  // locked: the new buffer's zero stays
    EXPECT_EQ(d, 0);  // GND
    // The readouts say the file's gains.
    EXPECT_NE(g.ReadoutText(1), gainText);
    EXPECT_NE(g.ReadoutText(1).find("Ch1"), std::string::npos);
    const QImage img = g.Shown();
    Save(img, "oscillo_loaded");
    EXPECT_GT(CountColour(img, g.GetDispRect(), g.Chan1Col()), 200);
    EXPECT_GT(CountColour(img, g.GetDispRect(), g.Chan2Col()), 200);

    // Saved again: the loaded time base and gains, the loaded samples.
    ASSERT_TRUE(g.SaveToFile(Path("g.osc")));
    const std::string s = ReadFileBytes(Path("g.osc"));
    // The gain was 1E-6 in the file that was loaded. FloatToStr supplies the spelling used for
    // saving, which need not be the same.
    const std::string h = HeaderBytes("Oscillo|0.002|0.5|0.25|" + FloatToStr(1e-6) + "|2|2000");
    EXPECT_EQ(s.substr(0, h.size()), h);
    EXPECT_EQ(s.size(), h.size() + 2000 * 16);

    // An oscilloscope never shown takes the file as well and draws it at its first paint.
    TOscProbe u;
    ASSERT_TRUE(u.LoadFromFile(Path("f.osc")));
    EXPECT_EQ(u.BufferFill(), 2000);
    const QImage ui = u.Render();
    Save(ui, "oscillo_loaded_unshown");
    EXPECT_GT(CountColour(ui, u.GetDispRect(), u.Chan1Col()), 200);

    // A length below the shortest buffer is raised to it (and then needs its records).
    WriteFileBytes(Path("h.osc"), HeaderBytes("Oscillo|0.002|0.5|0.25|1E-6|2|10") + Records(1000));
    ASSERT_TRUE(g.LoadFromFile(Path("h.osc")));
    EXPECT_EQ(g.BufferLen(), 1000);
}

TEST_F(OscFile, DamagedFilesAreRefusedAndChangeNothing) {
    TOscProbe g;
    // 1500 differs from the length in the damaged files, so a load that gave up half way would
    // show in the snapshot.
    g.SetBufferLen(1500);
    g.Render();
    Fill(g);
    const State before = Snapshot(g);
    auto Head = [](const std::string& Fields) { return HeaderBytes("Oscillo" + Fields); };
    const std::string recs = Records(2000);
    // Most cases spoil one thing in an otherwise good file. short500 has all the records its
    // header names, but the length is raised to 1000 and they no longer suffice. cut ends 4 bytes
    // early, so the last record lacks channel 4.
    struct {
        const char* Name;
        std::string Data;
    } Cases[] = {
        {"empty.osc", ""},
        {"zero.osc", std::string(1, '\0') + recs},
        {"shortheader.osc", Head("|0.001|0.001|0.001|0.001|0.001|2000").substr(0, 30)},
        {"case.osc", HeaderBytes("oscillo|0.001|0.001|0.001|0.001|0.001|2000") + recs},
        {"emptyfield.osc", Head("|0.001||0.001|0.001|0.001|2000") + recs},
        {"comma.osc", Head("|0,001|0.001|0.001|0.001|0.001|2000") + recs},
        {"len.osc", Head("|0.001|0.001|0.001|0.001|0.001|2k") + recs},
        {"fields.osc", Head("|0.001|0.001|0.001|0.001|2000") + recs},
        {"timebase0.osc", Head("|0|0.001|0.001|0.001|0.001|2000") + recs},
        {"timebaseneg.osc", Head("|-0.001|0.001|0.001|0.001|0.001|2000") + recs},
        {"timebasebig.osc", Head("|1E300|0.001|0.001|0.001|0.001|2000") + recs},
        {"nan.osc", Head("|0.001|0.001|NAN|0.001|0.001|2000") + recs},
        {"inf.osc", Head("|0.001|0.001|0.001|0.001|INF|2000") + recs},
        {"short500.osc", Head("|0.001|0.001|0.001|0.001|0.001|500") + Records(500)},
        {"cut.osc", Head("|0.001|0.001|0.001|0.001|0.001|2000") + recs.substr(0, 1999 * 16 + 12)},
    };
    for (auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(Path(c.Name), c.Data);
        // Cleared for each case, so that exactly one beep and one dialog can be expected from each
        // load.
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        EXPECT_FALSE(g.LoadFromFile(Path(c.Name)));
        EXPECT_EQ(TestSeams::BeepCount(), 1);
        // ASSERT, because the next line reads the first dialog. Its text names the file without
        // the folder.
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, std::string("File  ") + c.Name + " korrupt!");
        EXPECT_TRUE(Snapshot(g) == before);
    }
    english = true;
    TestSeams::ClearDialogs();
    EXPECT_FALSE(g.LoadFromFile(Path("cut.osc")));
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "File  cut.osc corrupted!");

    TestSeams::ClearDialogs();
    // A missing file is no damaged one: it raises an exception and shows no dialog.
    EXPECT_THROW(g.LoadFromFile(Path("missing.osc")), EInOutError);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

TEST_F(OscFile, GainsThatAreNoNumberAreRefusedSoEverySavedFileLoadsBack) {
    TOscProbe g;
    Fill(g);
    for (double Bad : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        g.SetChan1Gain(Bad);
        // The refused value leaves the old gain in place. ChanGain is asked because the full
        // buffer would keep its own gain in any case.
        EXPECT_DOUBLE_EQ(g.ChanGain(1), 0.001) << Bad;
    }
    ASSERT_TRUE(g.SaveToFile(Path("n.osc")));
    TOscProbe h;
    EXPECT_TRUE(h.LoadFromFile(Path("n.osc")));
    EXPECT_DOUBLE_EQ(h.BufGain(1), 0.001);
}
