// Maths and number-format helpers of unit Vandor: angles, rotation, decade
// steps, decimals for scale labels, SI-prefix formatting and bit strings.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <string>

#include "Graphics.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {

// One direction (X, Y) and its angle in degrees, counted from the positive x axis towards positive
// y. Expected values run from 0 up to below 360, so (1, -1) is 315, not -45.
struct TAngleCase {
    double X, Y, Expected;
};

TEST(VandorMath, ATanGivesDirectionInDegrees) {
    // A component within 1e-5 of zero counts as zero before the angle is chosen. That is why (2,
    // -0.000009) gives 0 instead of a value just under 360, and two tiny components give 0 like
    // the point (0, 0).
    const TAngleCase Cases[] = {
        {0, 0, 0},       {0, -5, 270},   {-1, 0, 180},    {1, 1, 45},     {-1, -1, 225},
        {0, 5, 90},      {5, 0, 0},      {1, -1, 315},    {-1, 1, 135},   {0.000009, 3, 90},
        {-2, 0.000009, 180}, {2, -0.000009, 0}, {0.000009, -0.000009, 0},
    };
    for (const auto& C : Cases)
        EXPECT_NEAR(ATan(C.X, C.Y), C.Expected, 1e-9) << "ATan(" << C.X << ", " << C.Y << ")";
    // Exactly the axis directions when a component is within 1e-5 of zero.
    EXPECT_EQ(ATan(0.000009, 3), 90.0);
    EXPECT_EQ(ATan(-2, 0.000009), 180.0);
}

TEST(VandorMath, ArcSinAndArcCosSnapNearTheirEnds) {
    EXPECT_EQ(Vandor::ArcSin(1), 90.0);
    // The true arcsine of -0.999995 is about -89.82 degrees, so the exact -90 holds only because
    // the argument is snapped to -1 first.
    EXPECT_EQ(Vandor::ArcSin(-0.999995), -90.0);
    EXPECT_EQ(Vandor::ArcSin(0.000001), 0.0);
    EXPECT_NEAR(Vandor::ArcSin(0.5), 30.0, 1e-8);
    EXPECT_NEAR(Vandor::ArcSin(-0.5), -30.0, 1e-8);
    EXPECT_NEAR(Vandor::ArcSin(-0.9), -64.15806723683, 1e-7);
    EXPECT_EQ(Vandor::ArcCos(0.000001), 90.0);
    EXPECT_EQ(Vandor::ArcCos(-1), 180.0);
    EXPECT_EQ(Vandor::ArcCos(1), 0.0);
    EXPECT_NEAR(Vandor::ArcCos(0.5), 60.0, 1e-8);
    EXPECT_NEAR(Vandor::ArcCos(-0.5), 120.0, 1e-8);
    // Ties in with the arcsine above: 90 + 64.158... = 154.158..., so both functions must treat
    // negative arguments alike.
    EXPECT_NEAR(Vandor::ArcCos(-0.9), 154.15806723683, 1e-7);
}

TEST(VandorMath, SinACosAUseTheLibrarysDegreeFactor) {
    EXPECT_NEAR(SinA(30), 0.5, 1e-10);
    EXPECT_NEAR(CosA(60), 0.5, 1e-10);
    // Near 90 degrees the sine is flat, so the small excess in the degree factor does not show
    // here, while at 180 it appears in full.
    EXPECT_NEAR(SinA(90), 1.0, 1e-15);
    // 180 * 0.01745329252 lies 1.02e-11 above pi, so the sine is not 0.
    EXPECT_NEAR(SinA(180), -(180 * 0.01745329252L - 3.14159265358979323846L), 1e-15);
    // With pi / 180 at full double precision the result would be around 1e-16, so this check fails
    // if the factor is replaced by a more exact one.
    EXPECT_LT(SinA(180), -1e-11);
}

TEST(VandorMath, RotatePntTurnsAndRoundsToPixels) {
    // A start value that differs from the first expected point, so a call that leaves Out
    // untouched fails.
    TPoint Out(-1, -1);
    RotatePnt(90, TPoint(0, 0), TPoint(10, 0), Out);
    EXPECT_EQ(Out, TPoint(0, 10));
    RotatePnt(180, TPoint(5, 5), TPoint(8, 9), Out);
    // The offset from the centre (3, 4) turns into (-3, -4), and adding the centre (5, 5) back
    // gives (2, 1).
    EXPECT_EQ(Out, TPoint(2, 1));
    RotatePnt(45, TPoint(0, 0), TPoint(10, 0), Out);
    EXPECT_EQ(Out, TPoint(7, 7));
    RotatePnt(-90, TPoint(100, 100), TPoint(100, 50), Out);
    EXPECT_EQ(Out, TPoint(50, 100));
    // Angle 0 copies the point exactly.
    RotatePnt(0, TPoint(3, 3), TPoint(-7, 12), Out);
    EXPECT_EQ(Out, TPoint(-7, 12));
    // The degree factor lies a little above pi / 180: 60 degrees of (1, 0)
    // give an x just below 0.5, which rounds to 0.
    RotatePnt(60, TPoint(0, 0), TPoint(1, 0), Out);
    EXPECT_EQ(Out, TPoint(0, 1));
    // The output may be the input.
    TPoint P(10, 0);
    // Both coordinates must be worked out before either is stored. If x were written first and
    // read back for y, the 10 would already be 0 and the result (0, 0).
    RotatePnt(90, TPoint(0, 0), P, P);
    EXPECT_EQ(P, TPoint(0, 10));
}

TEST(VandorMath, RotatePntFDoesNotRound) {
    rxyCoord Out;
    RotatePntF(90, rxyCoord{1, 1}, rxyCoord{2.5, 1}, Out);
    EXPECT_NEAR(Out.x, 1.0, 1e-9);
    EXPECT_NEAR(Out.y, 2.5, 1e-9);
    RotatePntF(0, rxyCoord{1, 1}, rxyCoord{0.1, 0.2}, Out);
    // Exact equality needs angle 0 to copy the point. Going through the centre in double gives
    // (0.1 - 1) + 1 = 0.09999999999999998, which is not 0.1.
    EXPECT_EQ(Out.x, 0.1);
    EXPECT_EQ(Out.y, 0.2);
}

// The comparison is strict: (3, 4) has squared distance 25, which is not below 5 * 5 but is below
// 6 * 6. A circle of radius 0 therefore does not even hold its own centre. In the last case the x
// difference is 4e9, too large for a 32-bit integer, and its square 1.6e19 is too large for a
// signed 64-bit one.
TEST(VandorMath, PtInCircleTreatsTheRimAsOutside) {
    EXPECT_FALSE(PtInCircle(TPoint(3, 4), 5, TPoint(0, 0)));
    EXPECT_TRUE(PtInCircle(TPoint(3, 4), 6, TPoint(0, 0)));
    EXPECT_TRUE(PtInCircle(TPoint(13, 14), 6, TPoint(10, 10)));
    EXPECT_FALSE(PtInCircle(TPoint(0, 0), 0, TPoint(0, 0)));
    // Far points do not overflow the squared distance.
    EXPECT_FALSE(PtInCircle(TPoint(2000000000, 0), 100, TPoint(-2000000000, 0)));
}

TEST(VandorMath, SwapIntExchanges) {
    Integer A = 3, B = -7;
    SwapInt(A, B);
    EXPECT_EQ(A, -7);
    EXPECT_EQ(B, 3);
}

TEST(VandorMath, NextNonLinearUsesStrictDecadeSteps) {
    // A value on a decade boundary takes the step of the decade it opens: 0.0099 gives 0.001, but
    // 0.01 gives 0.01. Zero and negative values get the smallest step, 0.001, and from 100000
    // upwards the step no longer grows.
    const std::pair<double, double> Cases[] = {
        {-5, 0.001},    {0, 0.001},       {0.0099, 0.001}, {0.01, 0.01},     {0.05, 0.01},
        {0.1, 0.1},     {0.99, 0.1},      {1, 1},          {9.99, 1},        {10, 10},
        {100, 100},     {999, 100},       {1000, 1000},    {5000, 1000},     {10000, 10000},
        {99999, 10000}, {100000, 100000}, {1e9, 100000},
    };
    for (const auto& [V, Expected] : Cases) EXPECT_EQ(NextNonLinear(V), Expected) << V;
}

TEST(VandorMath, Log10AndExp10UseTheLibrarysFactors) {
    EXPECT_EQ(Log10(0), 0.0);
    EXPECT_EQ(Log10(-3), 0.0);
    // NaN needs its own care: every ordered comparison with it is false, so a plain test for V <=
    // 0 would let it through to the logarithm.
    EXPECT_EQ(Log10(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(Log10(1), 0.0);
    // The factor 0.4342944 is short: lg 1000 comes out a little below 3.
    EXPECT_NEAR(Log10(1000), 2.9999994342, 1e-9);
    // Code that needs the whole exponent must not simply truncate this result, since 2.9999994
    // would become 2.
    EXPECT_LT(Log10(1000), 3.0);
    EXPECT_NEAR(Log10(1000), std::log(1000.0L) * 0.4342944L, 1e-15);
    EXPECT_LT(Exp10(2), 100.0);
    EXPECT_GT(Exp10(2), 99.9999);
    EXPECT_NEAR(Exp10(2), std::exp(2 * 2.302585L), 1e-12);
    EXPECT_EQ(Exp10(0), 1.0);
}

TEST(VandorMath, CheckValAndCheckDecimal) {
    // The sign matters: 0.5 gets one decimal but -0.5 gets three, as does -2.5, while the whole
    // number -7 gets none. Positive values from 1 up get none even with a fraction, as 1.25 shows.
    const std::pair<double, int> ValCases[] = {
        {5, 0},     {0, 0},   {-7, 0},   {0.5, 1},  {0.05, 2}, {0.005, 3},
        {-2.5, 3},  {-0.5, 3}, {12.5, 0}, {1.25, 0}, {0.99, 1}, {0.0999, 2},
    };
    for (const auto& [V, Expected] : ValCases) EXPECT_EQ(CheckVal(V), Expected) << "CheckVal " << V;
    // Here only the magnitude counts, so 0.005 and -0.005 both give 4. Each decade up takes one
    // decimal away until 10 reaches 0; zero itself also gives 0.
    const std::pair<double, int> DecCases[] = {
        {0, 0},    {0.005, 4}, {-0.005, 4}, {0.01, 3}, {-0.05, 3}, {0.1, 2},
        {0.5, 2},  {1, 1},     {-9.9, 1},   {10, 0},   {12.5, 0},  {-1000, 0},
    };
    for (const auto& [V, Expected] : DecCases) EXPECT_EQ(CheckDecimal(V), Expected) << "CheckDecimal " << V;
}

struct TEinhCase {
    double V;
    const char* Unit;
    // EngDigits asks for decimals; without it the scaled number is rounded to a whole one.
    // KeepZeros keeps trailing zeros, as in 2.000V against 2.0V.
    bool EngDigits, KeepZeros;
    const char* Expected;
};

TEST(VandorMath, FormatEinhScalesToItsPrefix) {
    // The separator is a global setting that other code can change, so each test that compares
    // formatted numbers sets it first.
    DecimalSeparator = '.';
    // Values beyond the prefixes at either end, such as 1e20 and 1e-20, are written as zero with
    // the bare unit.
    const TEinhCase Cases[] = {
        {0.0123, "V", true, false, "12.3mV"},
        {0.0123, "V", true, true, "12.30mV"},
        {12345, "Hz", true, false, "12.3kHz"},
        {1e20, "V", true, false, "0.0V"},
        {1e20, "V", true, true, "0.00V"},
        {1e-20, "V", true, false, "0.0V"},
        {1.5, "V", true, false, "1.5V"},       // D = 3: 1.500 -> 1.5
        {2, "V", true, false, "2.0V"},         // the digit after the point stays
        {2, "V", true, true, "2.000V"},
        {2, "V", false, false, "2V"},
        {12.5, "s", false, false, "13s"},      // no decimals: halves away from zero
        {9600, "Hz", true, true, "9.6kHz"},    // "0e-" of 9600 is 1e4: D = 1
        {-0.0047, "A", true, false, "-4.7mA"}, // E = -3: D = 3
        {0.5, "V", true, false, "500.0mV"},    // E = -1: D = 1, nothing removed
        {0.000001, "F", true, false, "1.0uF"},
        {2.2e-9, "F", true, true, "2.200nF"},
        {4.7e-12, "F", true, false, "4.7pF"},
        {1e-15, "F", true, false, "1.0fF"},
        {5e14, "B", true, false, "500.0TB"},
        {3.3e6, "Hz", true, false, "3.3MHz"},
        {2.5e9, "Hz", false, false, "3GHz"},
        {0, "V", true, false, "0.0V"},
        {0.25, "Sec", true, true, "250.0mSec"},
        {75, "Sec", true, true, "75.0Sec"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatEinh(C.V, C.Unit, C.EngDigits, C.KeepZeros), C.Expected)
            << C.V << " " << C.Unit << " eng=" << C.EngDigits << " keep=" << C.KeepZeros;
}

TEST(VandorMath, FormatEinhOfNonFiniteValuesIsZero) {
    DecimalSeparator = '.';
    EXPECT_EQ(FormatEinh(std::numeric_limits<double>::quiet_NaN(), "V", false, false), "0V");
    EXPECT_EQ(FormatEinh(std::numeric_limits<double>::infinity(), "V", false, false), "0V");
}

TEST(VandorMath, FormatBasisPicksThePrefixOfTheLargerMagnitude) {
    struct TCase {
        double A, B;
        const char* Expected;
        double Factor;
    };
    // The factor is what both values are multiplied by to suit the unit: -2000 and 500 become -2
    // and 0.5 kV. 950 already takes the k, giving 0.95. For 1e20 the factor is 0, which matches
    // the zero that FormatEinh writes for it.
    const TCase Cases[] = {
        {-2000, 500, "kV", 1e-3},   {0.002, 0.0001, "mV", 1e3}, {0, 0, "V", 1},
        {5, -5, "V", 1},            {1e20, 1, "V", 0},          {0.5, 0, "mV", 1e3},
        {3e-14, 0, "fV", 1e15},     {0, 7e13, "TV", 1e-12},     {950, 10, "kV", 1e-3},
        {2e-5, 0, "uV", 1e6},       {4e-8, 0, "nV", 1e9},       {1e-11, 0, "pV", 1e12},
        {1e7, 0, "MV", 1e-6},       {1e10, 0, "GV", 1e-9},
    };
    for (const auto& C : Cases) {
        Double Factor = -1;
        EXPECT_EQ(FormatBasis(C.A, C.B, Factor, "V"), C.Expected) << C.A << " " << C.B;
        // Compared exactly, so the factors must be true powers of ten; one computed with Exp10,
        // which falls short of 100 for 2, would not pass.
        EXPECT_EQ(Factor, C.Factor) << C.A << " " << C.B;
    }
}

TEST(VandorMath, BinaryStringsMostSignificantBitFirst) {
    EXPECT_EQ(BinaryByte(5), "00000101");
    EXPECT_EQ(BinaryByte(0x80), "10000000");
    EXPECT_EQ(BinaryWord(0x8001), "1000000000000001");
    EXPECT_EQ(BinaryLong(-1), std::string(32, '1'));
    // The cast gives the lowest 32-bit integer, in which only the sign bit is set, so the sign
    // must come out as an ordinary leading 1.
    EXPECT_EQ(BinaryLong(static_cast<Integer>(0x80000000u)), "1" + std::string(31, '0'));
    EXPECT_EQ(BinaryLong(6), std::string(29, '0') + "110");
}

class VandorMathCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        DecimalSeparator = '.';
        Image = QImage(200, 60, QImage::Format_RGB32);
        Image.fill(Qt::white);
        Canvas.SetImage(&Image);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetSize(12);
    }
    void TearDown() override { Canvas.Release(); }
    // Declared before Canvas so that it is destroyed after it, because the canvas is given this
    // image's address in SetUp.
    QImage Image;
    TCanvas Canvas;
};

TEST_F(VandorMathCanvas, CheckLengthMeasuresTheWiderLabel) {
    // 12.5 has no decimals on a scale (CheckVal 0), -2.5 three.
    EXPECT_EQ(CheckLength(0, 12.5, &Canvas), Canvas.TextWidth("13"));
    EXPECT_EQ(CheckLength(-2.5, 100, &Canvas), Canvas.TextWidth("-2.500"));
    EXPECT_EQ(CheckLength(0.5, 0.05, &Canvas),
              std::max(Canvas.TextWidth("0.5"), Canvas.TextWidth("0.05")));
    // Beyond four integer digits the fixed format falls back to the exponent
    // form, cut to 10 characters.
    EXPECT_EQ(CheckLength(-10000, 0, &Canvas), Canvas.TextWidth("-1.000E+00"));
    // This text is exactly 10 characters long and keeps its final 4. With the minus sign of -10000
    // it would be 11, so there the 4 is cut off.
    EXPECT_EQ(CheckLength(0, 10000, &Canvas), Canvas.TextWidth("1.000E+004"));
}

TEST_F(VandorMathCanvas, LogValTextRaisesTheExponentAndRestoresTheFont) {
    struct TCase {
        double V;
        const char* Exponent;
    };
    // The exponent is the whole number nearest to or below the logarithm: 2000 has 3.30 and shows
    // 3. For 1000 and 0.01, Log10 lands slightly short of 3 and -2, yet the full exponents are
    // expected.
    const TCase Cases[] = {{1000, "3"}, {0.01, "-2"}, {2000, "3"}, {1, "0"}, {100000, "5"}};
    for (const auto& C : Cases) {
        Image.fill(Qt::white);
        const int Height = Canvas.Font()->Height();
        LogValText(C.V, 20, 20, &Canvas);
        // The cases share one font, so a height left reduced would make the next case draw its 10
        // too small.
        EXPECT_EQ(Canvas.Font()->Height(), Height);

        // The same picture drawn by hand.
        QImage Expected(Image.size(), QImage::Format_RGB32);
        Expected.fill(Qt::white);
        TCanvas Ref(&Expected);
        Ref.Font()->Assign(Canvas.Font());
        Ref.TextOut(20, 20, "10");
        // The width has to be measured before the font is reduced, since the exponent starts where
        // the full-size 10 ends.
        const int X = 20 + Ref.TextWidth("10");
        // Integer arithmetic from left to right: a height of -16 gives -144 / 10 = -14, then 14.
        // Dividing 9 by 10 first would give 0.
        Ref.Font()->SetHeight(std::abs(Height * 9 / 10));
        Ref.TextOut(X, 17, C.Exponent);
        // Both canvases let go of their images before the pixels are compared.
        Ref.Release();
        Canvas.Release();
        EXPECT_TRUE(Image == Expected) << C.V;
        if (C.V == 1000) TestSupport::SavePng(Image, "vandor_logvaltext_1000.png");
    }
}

}  // namespace
