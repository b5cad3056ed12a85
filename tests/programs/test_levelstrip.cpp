// Levelstrip: the twelve bars as designed, the orientation button and the
// animation that gives every bar a new random value each second.
#include "LevelstripForms.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"

using namespace Levelstrip;

namespace {
// Each test gets a form of its own, built without an owner, so the fixture itself has to delete
// it.
class LevelstripProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TForm1(nullptr);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, the reverse of SetUp, so it never
        // outlives what the base set up.
        delete F;
        ProgramTest::TearDown();
    }
    // Copies the values in bar order, so a test can hold a snapshot and compare all bars at once
    // with a later one.
    std::vector<double> Values() const {
        std::vector<double> V;
        for (auto* B : F->Levelstrip) V.push_back(B->Value());
        return V;
    }
    TForm1* F = nullptr;
};
}  // namespace

TEST_F(LevelstripProgram, TwelveBarsAsDesigned) {
    EXPECT_EQ(F->Caption(), "Brakon Vandor Levelstrip Demo");
    EXPECT_EQ(F->ChartBase->NameHead(), "ChartBase");
    EXPECT_EQ(F->ChartBase->ColDisplay(), TColor(8454143));
    struct Row {
        const char* Caption;
        double Value;
        TColor Pos, Neg, Back, Border;
    };
    // Rows stand in the order of the form's bar array. Captions are compared exactly, so the
    // double blanks in the April, July and October texts count.
    const Row Rows[12] = {
        {"Jan '95", 10, clGreen, clRed, clBlue, clWhite},
        {"Feb '95", 20, clLime, clFuchsia, clBlue, clBlack},
        {"Mar '95", 30, clNavy, clGray, clBlue, clRed},
        {"Apr  '95", 60, clFuchsia, clBlue, clTeal, clBlack},
        {"May '95", 90, clAqua, clWhite, clBlue, clBlack},
        {"Jun '95", 40, clBlue, clLime, clBlue, clAqua},
        {"Jul  '95", 15, clYellow, clRed, clBlue, clBlack},
        {"Aug '95", -25, clOlive, TColor(8421631), clBlue, clBlack},
        {"Sep '95", -40, TColor(16744703), TColor(12615680), clBlue, clBlack},
        {"Oct  '95", -50, TColor(16744448), TColor(8388863), clBlue, clBlack},
        {"Nov '95", -5, clMaroon, clPurple, clBlue, clBlack},
        {"Dec '95", 5, clTeal, clFuchsia, clBlue, clBlack},
    };
    for (int i = 0; i < 12; ++i) {
        // Failures are reported with the bar's number counted from 1, so index 9 shows as 10.
        SCOPED_TRACE(i + 1);
        TLevelstrip* B = F->Levelstrip[size_t(i)];
        EXPECT_EQ(B->Caption(), Rows[i].Caption);
        EXPECT_EQ(B->Value(), Rows[i].Value) << "negative values survive the -100 .. 100 range";
        EXPECT_EQ(B->ColBarPos(), Rows[i].Pos);
        EXPECT_EQ(B->ColBarNeg(), Rows[i].Neg);
        EXPECT_EQ(B->ColBack(), Rows[i].Back);
        EXPECT_EQ(B->ColBorder(), Rows[i].Border);
        EXPECT_EQ(B->ColCapt(), clBlack);
    }
    // the chart's layout hands its range to the bars: it keeps -100 .. 100
    F->Show();
    TestSeams::FlushPaints();
    EXPECT_EQ(F->ChartBase->BarCount(), 12);
    for (auto* B : F->Levelstrip) {
        EXPECT_EQ(B->ValueMin(), -100);
        EXPECT_EQ(B->ValueMax(), 100);
    }
    // Index 9 is the October bar. Its -50 is read again after the paint, to show that taking over
    // the chart's range left the value alone.
    EXPECT_EQ(F->Levelstrip[9]->Value(), -50);
}

TEST_F(LevelstripProgram, OrientTurnsTheBarsBackAndForth) {
    EXPECT_EQ(F->ChartBase->BarOrient(), orVertical);
    // The handler is called directly, without a simulated click.
    F->Button1Click(nullptr);
    EXPECT_EQ(F->ChartBase->BarOrient(), orHorizontal);
    F->Button1Click(nullptr);
    EXPECT_EQ(F->ChartBase->BarOrient(), orVertical);
}

TEST_F(LevelstripProgram, AnimationGivesValuesOnceASecondAndRestartReseeds) {
    EXPECT_EQ(F->SmartTimer->Time(), 1000);
    EXPECT_EQ(F->SmartTimer->TimerMode(), tmStopped);
    std::vector<double> Start = Values();
    F->Button2Click(nullptr);
    EXPECT_EQ(F->SmartTimer->TimerMode(), tmTicking);
    TestSeams::AdvanceTimers(500);
    EXPECT_EQ(Values(), Start) << "nothing before the first second";
    // 500 + 600 = 1100 ms, just past the first 1000 ms interval.
    TestSeams::AdvanceTimers(600);
    std::vector<double> First = Values();
    // The vectors differ as soon as one bar does; a single bar may draw its old value again.
    EXPECT_NE(First, Start);
    for (double V : First) {
        EXPECT_GE(V, -100);
        EXPECT_LE(V, 99);
        EXPECT_EQ(V, std::floor(V));
    }
    // the orientation works while animating
    F->Button1Click(nullptr);
    EXPECT_EQ(F->ChartBase->BarOrient(), orHorizontal);
    TestSeams::AdvanceTimers(1000);
    EXPECT_NE(Values(), First);
    // stopping and starting again reseeds the generator from the clock
    F->Button2Click(nullptr);
    EXPECT_EQ(F->SmartTimer->TimerMode(), tmStopped);
    std::vector<double> Stopped = Values();
    TestSeams::AdvanceTimers(3000);
    EXPECT_EQ(Values(), Stopped);
    // A known seed is planted while the timer stands still. No time is advanced before the
    // comparison, so the change must come from the start handler and not from a tick.
    RandSeed = 12345;
    F->Button2Click(nullptr);
    EXPECT_NE(RandSeed, 12345u);
}

TEST_F(LevelstripProgram, ValuesOverManyTicksStayInRange) {
    F->Button2Click(nullptr);
    // Both start beyond the opposite end of the range, so the first value read replaces them.
    double Lo = 1e9, Hi = -1e9;
    for (int i = 0; i < 200; ++i) {
        TestSeams::AdvanceTimers(1000);
        for (double V : Values()) {
            Lo = std::min(Lo, V);
            Hi = std::max(Hi, V);
        }
    }
    EXPECT_GE(Lo, -100);
    EXPECT_LE(Hi, 99);
    // 200 ticks of 12 bars give 2400 values. If they are spread evenly over the 200 whole numbers
    // from -100 to 99, one in twenty lies below -90, so a miss is practically impossible.
    EXPECT_LT(Lo, -90);
    EXPECT_GT(Hi, 90);
}
