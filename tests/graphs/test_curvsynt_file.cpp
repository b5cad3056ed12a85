// The curve synthesiser's "CurveSynth" file: the exact bytes, round trips,
// counts outside the property's range, X succession while loading, and
// damaged files that are refused and change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Curvsynt.h"
#include "GraphTestSupport.h"
#include "SysUtils.h"
#include "TestSeams.h"

using namespace GraphTest;

namespace {
class CurveFile : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        english = false;
        Dir = TestSupport::ScratchDir("curvsynt_file");
    }
    void TearDown() override {
        english = false;
        GraphFixture::TearDown();
    }
    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    std::string Dir;
};

std::string Header(const std::string& Text) {
    const std::string h = Text + char(26);
    return std::string(1, char(h.size())) + h;
}

std::string Record(double X, double Y, char Fill = 0) {
    std::string r(28, Fill);
    std::memcpy(r.data(), &X, 8);  // the test machine is little-endian
    std::memcpy(r.data() + 8, &Y, 8);
    return r;
}

// Every control point and count of the component.
struct State {
    std::vector<double> V;
    bool operator==(const State&) const = default;
};
State Of(const TCurveSynth& g) {
    State s;
    for (int c = 1; c <= 4; ++c) {
        s.V.push_back(g.ChanCurvPts(c));
        for (Integer i = 1; i <= 30; ++i) {
            Double X = 0, Y = 0;
            g.GetChBuff(c, i, X, Y);
            s.V.push_back(X);
            s.V.push_back(Y);
        }
    }
    return s;
}

void Shuffle(TCurveSynth& g) {
    for (int c = 1; c <= 4; ++c)
        for (Integer i = 1; i <= 30; ++i) g.SetChBuff(c, i, c * 100 + i, -i * 0.25);
    g.SetChan2CurvPts(9);
}
}  // namespace

TEST_F(CurveFile, DefaultFileBytesAndRoundTrip) {
    TCurveSynth g(nullptr);
    const std::string F = Path("default.cvs");
    ASSERT_TRUE(g.SaveToFile(F));
    const std::string B = ReadFileBytes(F);
    ASSERT_EQ(B.size(), 469u);
    EXPECT_EQ(B.substr(0, 21), Header("CurveSynth|4|4|4|4@"));
    EXPECT_EQ(B[0], char(20));
    EXPECT_EQ(B.substr(21, 28), Record(5, 20));               // channel 1, point 1
    EXPECT_EQ(B.substr(21 + 4 * 28, 28), Record(15, 20));     // channel 2, point 1
    EXPECT_EQ(B.substr(21 + 15 * 28, 28), Record(70, 80));    // channel 4, point 4

    TCurveSynth h(nullptr);
    Shuffle(h);
    ASSERT_TRUE(h.LoadFromFile(F));
    // The counts and the points 1..4 come back; the further points stay.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(h.ChanCurvPts(c), 4);
        for (Integer i = 1; i <= 4; ++i) {
            Double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
            g.GetChBuff(c, i, X1, Y1);
            h.GetChBuff(c, i, X2, Y2);
            EXPECT_EQ(X1, X2);
            EXPECT_EQ(Y1, Y2);
        }
        EXPECT_TRUE(h.CurveChanged(c));
    }
    Double X = 0, Y = 0;
    h.GetCh2Buff(9, X, Y);
    EXPECT_DOUBLE_EQ(X, 209);
    // A changed component round-trips whole, odd values included.
    Shuffle(g);
    g.SetChan4CurvPts(30);
    g.SetCh1Buff(2, -1.0 / 3, 1e-300);
    ASSERT_TRUE(g.SaveToFile(F));
    EXPECT_EQ(ReadFileBytes(F).size(), 21u + 28 * (4 + 9 + 4 + 30) + 1);  // "|30" is one longer
    TCurveSynth k(nullptr);
    ASSERT_TRUE(k.LoadFromFile(F));
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(k.ChanCurvPts(c), g.ChanCurvPts(c));
    for (Integer i = 1; i <= 30; ++i) {
        Double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        g.GetCh4Buff(i, X1, Y1);
        k.GetCh4Buff(i, X2, Y2);
        EXPECT_EQ(X1, X2);
        EXPECT_EQ(Y1, Y2);
    }
    k.GetCh1Buff(2, X, Y);
    EXPECT_EQ(X, -1.0 / 3);
    EXPECT_EQ(Y, 1e-300);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

TEST_F(CurveFile, CountsAsTheFileGivesThem) {
    // 5|4|0|4: 13 records; channel 3 keeps its points and count; the
    // meaningless bytes are ignored.
    std::string B = Header("CurveSynth|5|4|0|4@");
    for (int i = 1; i <= 13; ++i) B += Record(i, -i, char(0xA5));
    WriteFileBytes(Path("a.cvs"), B);
    TCurveSynth g(nullptr);
    g.SetChan3CurvPts(7);
    g.SetCh3Buff(1, 77, 77);
    ASSERT_TRUE(g.LoadFromFile(Path("a.cvs")));
    EXPECT_EQ(g.Chan1CurvPts(), 5);
    EXPECT_EQ(g.Chan3CurvPts(), 7);
    Double X = 0, Y = 0;
    g.GetCh1Buff(5, X, Y);
    EXPECT_EQ(X, 5);
    g.GetCh2Buff(1, X, Y);
    EXPECT_EQ(X, 6);
    g.GetCh3Buff(1, X, Y);
    EXPECT_EQ(X, 77);
    g.GetCh4Buff(4, X, Y);
    EXPECT_EQ(X, 13);
    EXPECT_EQ(Y, -13);

    // A count of 3 is stored as it is; a count above 30 keeps 30 points (the
    // further records are read and dropped) and is saved as 30.
    B = Header("CurveSynth|3|35|4|4@");
    for (int i = 1; i <= 3 + 35 + 8; ++i) B += Record(i, i);
    WriteFileBytes(Path("b.cvs"), B);
    ASSERT_TRUE(g.LoadFromFile(Path("b.cvs")));
    EXPECT_EQ(g.Chan1CurvPts(), 3);
    EXPECT_EQ(g.Chan2CurvPts(), 35);
    g.GetCh2Buff(30, X, Y);
    EXPECT_EQ(X, 33);
    g.GetCh3Buff(1, X, Y);
    EXPECT_EQ(X, 39);  // after channel 2's 35 records
    ASSERT_TRUE(g.SaveToFile(Path("c.cvs")));
    const std::string C = ReadFileBytes(Path("c.cvs"));
    EXPECT_EQ(C.substr(0, 22), Header("CurveSynth|3|30|4|4@"));
    EXPECT_EQ(C.size(), 22u + 28 * (3 + 30 + 4 + 4));
}

TEST_F(CurveFile, XSuccessionAppliesWhileLoading) {
    // Each point is limited against the one read before it and the old one after it.
    std::string B = Header("CurveSynth|4|4|4|4@");
    const double Xs[4] = {50, 40, 90, 95};  // point 1 above the old point 2 (15)
    for (double x : Xs) B += Record(x, 1);
    for (int i = 0; i < 12; ++i) B += Record(i, 1);
    WriteFileBytes(Path("s.cvs"), B);
    TCurveSynth g(nullptr);
    g.SetChan1X_Succ(true);
    ASSERT_TRUE(g.LoadFromFile(Path("s.cvs")));
    const double Want[4] = {15, 30, 70, 95};  // old points 2, 3 and 4 above; the last only below
    for (Integer i = 1; i <= 4; ++i) {
        Double X = 0, Y = 0;
        g.GetCh1Buff(i, X, Y);
        EXPECT_EQ(X, Want[i - 1]) << i;
    }
}

TEST_F(CurveFile, DamagedFilesAreRefusedAndChangeNothing) {
    std::string Good = Header("CurveSynth|4|4|4|4@");
    for (int i = 1; i <= 16; ++i) Good += Record(i, i);
    const struct {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"empty.cvs", ""},
        {"shortheader.cvs", Good.substr(0, 10)},
        {"case.cvs", Header("Curvesynth|4|4|4|4@") + Good.substr(21)},
        {"tagonly.cvs", Header("CurveSynth@")},
        {"emptyfield.cvs", Header("CurveSynth|4||4|4@") + Good.substr(21)},
        {"threefields.cvs", Header("CurveSynth|4|4|4") + Good.substr(21)},
        {"notanumber.cvs", Header("CurveSynth|4|x|4|4@") + Good.substr(21)},
        {"leadingbar.cvs", Header("|CurveSynth|4|4|4|4@") + Good.substr(21)},
        // Ends inside the third record of channel 2.
        {"shortdata.cvs", Good.substr(0, 21 + 28 * 6 + 10)},
        {"norecords.cvs", Header("CurveSynth|4|4|4|4@")},
    };
    for (const bool English : {false, true}) {
        english = English;
        for (const auto& c : Cases) {
            WriteFileBytes(Path(c.Name), c.Bytes);
            TCurveSynth g(nullptr);
            Shuffle(g);
            const State Before = Of(g);
            TestSeams::ClearBeeps();
            TestSeams::ClearDialogs();
            EXPECT_FALSE(g.LoadFromFile(Path(c.Name))) << c.Name;
            EXPECT_EQ(Of(g), Before) << c.Name;
            EXPECT_EQ(TestSeams::BeepCount(), 1) << c.Name;
            ASSERT_EQ(TestSeams::Dialogs().size(), 1u) << c.Name;
            EXPECT_EQ(TestSeams::Dialogs()[0].Text,
                      std::string("File  ") + c.Name + (English ? " corrupted!" : " korrupt!"));
        }
    }
    // The memory reader (fuzz entry) agrees.
    TCurveFileData D;
    EXPECT_TRUE(LoadCurveSynthBytes(reinterpret_cast<const Byte*>(Good.data()), Good.size(), "m", D));
    EXPECT_EQ(D.Count[3], 4);
    EXPECT_EQ(+D.Points[3][3].X, 16);  // a copy: the record is only 4-aligned
    EXPECT_FALSE(LoadCurveSynthBytes(reinterpret_cast<const Byte*>(Good.data()), Good.size() - 1, "m", D));
    // A file that cannot be opened is the caller's input/output error.
    TCurveSynth g(nullptr);
    EXPECT_THROW(g.LoadFromFile(Path("missing.cvs")), EInOutError);
    EXPECT_THROW(g.SaveToFile(Path("nofolder/x.cvs")), EInOutError);
}
