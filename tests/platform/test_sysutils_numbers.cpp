// Rounding, number conversions and number formatting of SysUtils.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>

#include "SysUtils.h"
#include "TestSupport.h"

namespace {
// Pins the exact results of the SysUtils number functions: rounding, random numbers, text to
// number, number to text, and the Format specifiers. Most tests run a table of inputs and expected
// results through one function and stream the input or expected text, so a failure names its row.
// Conversions that read text are checked from both sides, with accepted spellings first and then
// text that must raise EConvertError. DecimalSeparator, ThousandSeparator, RandSeed, the C locale
// and LOCPATH are process-wide, so tests that change the separators, locale or LOCPATH put them
// back before the next test runs.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Restores the process-wide separators after a test changed them.
struct SeparatorGuard {
    // The initializers copy the current separators when the guard is constructed, so it has to be
    // declared before a test assigns new ones. The destructor also runs when a failed ASSERT
    // leaves the test early.
    char dec = DecimalSeparator, th = ThousandSeparator;
    ~SeparatorGuard() { DecimalSeparator = dec; ThousandSeparator = th; }
};
}  // namespace

// A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. NaN becomes
// 0, and values outside the Integer range stop at its nearest end instead of wrapping.
TEST(SysUtilsMath, RoundHalvesToEvenAndSaturates) {
    struct { double v; Integer r; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
        {2.4999999, 2}, {2.5000001, 3}, {-7.6, -8}, {0, 0},
        {kNaN, 0}, {kInf, INT32_MAX}, {-kInf, INT32_MIN}, {1e20, INT32_MAX}, {-1e20, INT32_MIN},
        {2147483647.4, INT32_MAX}, {-2147483648.4, INT32_MIN},
    };
    for (auto& c : cases) EXPECT_EQ(Round(c.v), c.r) << c.v;
    // A double still holds the half exactly at this size, so this is a true tie and the even
    // 1000000000000 wins over 1000000000001.
    EXPECT_EQ(Round64(1e12 + 0.5), 1000000000000LL);
    EXPECT_EQ(Round64(kNaN), 0);
    EXPECT_EQ(Round64(1e300), INT64_MAX);
}

// Trunc cuts towards zero while Floor goes down, which only shows below zero: Trunc(-2.9) is -2,
// but Floor(-1.1) is -2 as well. NaN and out-of-range input follow the same rules as in Round.
TEST(SysUtilsMath, TruncFracAndFriends) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(kNaN), 0);
    EXPECT_EQ(Trunc(kInf), INT32_MAX);
    EXPECT_EQ(Trunc(-1e10), INT32_MIN);
    EXPECT_EQ(Trunc64(-1e30), INT64_MIN);
    EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
    // The fraction keeps the sign of its argument, so whole part and fraction add up again: -2 +
    // -0.75 = -2.75.
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    // NaN never compares equal, not even to itself, so this needs isnan rather than an equality
    // check.
    EXPECT_TRUE(std::isnan(Frac(kInf)));
    EXPECT_EQ(Ceil(1.1), 2);
    EXPECT_EQ(Floor(-1.1), -2);
    EXPECT_EQ(Sign(-3.0), -1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(Sign(kNaN), 0);
    EXPECT_DOUBLE_EQ(Power(2, 10), 1024);
    EXPECT_DOUBLE_EQ(Power(0, 0), 1);
    // Zero to a negative power would divide by zero; it raises an exception instead of returning
    // infinity as the C library's pow does.
    EXPECT_THROW(Power(0, -1), EZeroDivide);
    EXPECT_DOUBLE_EQ(IntPower(10, -2), 0.01);
    EXPECT_DOUBLE_EQ(ArcTan2(1, 1), Pi / 4);
    EXPECT_EQ(Min(3, 4), 3);
    EXPECT_EQ(Max(3.5, 4.5), 4.5);
}

TEST(SysUtilsMath, RandomFollowsRandSeed) {
    RandSeed = 12345;
    int a[5];
    for (int& x : a) x = Random(100);
    // Setting the seed again must replay the same five numbers. Without this line the second loop
    // would go on in the sequence and compare unrelated values.
    RandSeed = 12345;
    for (int x : a) EXPECT_EQ(Random(100), x);
    for (int i = 0; i < 1000; ++i) {
        int r = Random(7);
        // ASSERT rather than EXPECT ends the test at the first bad value, instead of reporting up
        // to a thousand of them. The upper bound is exclusive for both forms of Random.
        ASSERT_TRUE(r >= 0 && r < 7);
        double d = Random();
        ASSERT_TRUE(d >= 0 && d < 1);
    }
    // An empty or negative range gives 0 and does not fail, so callers may pass a count that can
    // be zero.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

TEST(SysUtilsNumbers, IntToStrAndIntToHex) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-123), "-123");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0x1A2B3C, 6), "1A2B3C");
    EXPECT_EQ(IntToHex(0, 6), "000000");
    // The digit count is a minimum that pads with zeros; a longer number is never cut, so 0x12345
    // keeps its five digits.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    // The argument's type sets the width of a negative number: an int gives eight digits, an Int64
    // sixteen, both more than the four asked for.
    EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64(-1), 4), "FFFFFFFFFFFFFFFF");
}

// Blanks around the number are ignored, and both $ and 0x introduce hexadecimal. Hex may fill all
// 32 bits, so $FFFFFFFF reads as -1, whereas decimal 2147483648 is one past the largest Integer
// and is refused.
TEST(SysUtilsNumbers, StrToIntAcceptsTheClassLibrarySyntax) {
    struct { const char* s; Integer v; } ok[] = {
        {"42", 42}, {"  42  ", 42}, {"-7", -7}, {"+7", 7}, {"$FF", 255}, {"$ff", 255}, {"-$10", -16},
        {"0x10", 16}, {"$FFFFFFFF", -1}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"007", 7},
    };
    for (auto& c : ok) EXPECT_EQ(StrToInt(c.s), c.v) << c.s;
    // Refused are text without digits, a blank inside the number, trailing characters, and values
    // that need more than 32 bits, such as $100000000.
    const char* bad[] = {"", "   ", "-", "$", "1.0", "12a", "- 1", "2147483648", "-2147483649",
                         "$100000000", "1 2", "nan", "0x"};
    for (const char* s : bad) {
        EXPECT_THROW(StrToInt(s), EConvertError) << s;
        EXPECT_EQ(StrToIntDef(s, -99), -99) << s;
    }
    try {
        StrToInt("12a");
        // FAIL is reached only when no exception came, and it returns from the test at once. The
        // message must quote the input exactly as it was passed.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

// Too small and too large are treated differently: 1E-400 underflows quietly to 0, but 1e400 is an
// error.
TEST(SysUtilsNumbers, StrToFloatAcceptsOnlyDecimalNumbers) {
    struct { const char* s; double v; } ok[] = {
        {"1.5", 1.5}, {" 1.5 ", 1.5}, {"-3", -3}, {"+2e3", 2000}, {".5", 0.5}, {"5.", 5},
        {"1E-400", 0}, {"1.25E+2", 125}, {"0", 0}, {"-0.001", -0.001},
    };
    for (auto& c : ok) EXPECT_DOUBLE_EQ(StrToFloat(c.s), c.v) << c.s;
    // The C library's strtod would take nan, inf and 0x1p3, and would stop quietly after the 1.5
    // of 1.5x. Here the whole text has to be a plain decimal number.
    const char* bad[] = {"", " ", "abc", "1.2.3", "nan", "NAN", "inf", "-INF", "0x1p3", "1e", "1e+",
                         "1e400", "--1", "1 2", "1,5", ".", "e5", "1.5x"};
    for (const char* s : bad) {
        EXPECT_THROW(StrToFloat(s), EConvertError) << s;
        EXPECT_EQ(StrToFloatDef(s, -1.0), -1.0) << s;
    }
    try {
        StrToFloat("1,5");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
    }
}

TEST(SysUtilsNumbers, FloatToStrGeneral15Digits) {
    struct { double v; const char* s; } cases[] = {
        {1.5, "1.5"}, {100, "100"}, {0, "0"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {1e-8, "1E-8"},
        // fixed form from 1E-4 up to 15 integer digits, exponent form outside
        {0.0001, "0.0001"}, {0.00009999, "9.999E-5"}, {0.00001, "1E-5"}, {-0.00001, "-1E-5"},
        {0.000123, "0.000123"}, {1.23e-6, "1.23E-6"}, {1e-6, "1E-6"},
        {0.00009999999999999999, "0.0001"},  // rounds up into the fixed range
        {123456789012345.0, "123456789012345"}, {999999999999999.0, "999999999999999"},
        {1e15, "1E15"}, {1234567890123456.0, "1.23456789012346E15"}, {1e20, "1E20"},
        {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"}, {1.5e300, "1.5E300"},
        {-1.5e-300, "-1.5E-300"}, {0.3, "0.3"}, {1234.5678, "1234.5678"}, {-0.0, "0"},
        {kNaN, "NAN"}, {kInf, "INF"}, {-kInf, "-INF"},
    };
    for (auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.s) << c.s;
}

// The meaning of d depends on the format: decimals for ffFixed and ffNumber, but the least number
// of exponent digits for ffExponent, so 1234.5 with d = 2 ends in E+03. With p = 3 and d = 3,
// 12.345 is first cut to three significant digits, 12.3, and then padded to 12.300. Ties go away
// from zero, unlike in Round: 2.5 gives 3 here and 2 there. A value that rounds to zero loses its
// minus sign.
TEST(SysUtilsNumbers, FloatToStrFTable) {
    struct { double v; TFloatFormat f; int p, d; const char* s; } cases[] = {
        // fixed: rounded half away from zero to min(p significant, d decimals), padded
        {12.345, ffFixed, 3, 3, "12.300"},
        {3.14159, ffFixed, 4, 2, "3.14"},
        {3.14159, ffFixed, 4, 3, "3.142"},
        {0.5, ffFixed, 4, 0, "1"},
        {2.5, ffFixed, 4, 0, "3"},
        {-2.5, ffFixed, 4, 0, "-3"},
        {0.125, ffFixed, 4, 2, "0.13"},
        {-0.001, ffFixed, 4, 2, "0.00"},
        {0, ffFixed, 4, 2, "0.00"},
        {999.95, ffFixed, 4, 1, "1000.0"},
        {0.000123456, ffFixed, 4, 6, "0.000123"},
        {1.005, ffFixed, 4, 2, "1.00"},     // the stored binary value lies below 1.005
        {-12.5, ffFixed, 5, 1, "-12.5"},
        // more integer digits than the precision: exponent form
        {1000, ffFixed, 3, 2, "1.00E+003"},
        {99999, ffFixed, 4, 0, "1.000E+005"},
        {-12345, ffFixed, 4, 1, "-1.235E+004"},
        {9999, ffFixed, 4, 1, "9999.0"},
        // exponent
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {0.000123, ffExponent, 3, 0, "1.23E-4"},
        {0, ffExponent, 3, 2, "0.00E+00"},
        {-1, ffExponent, 2, 3, "-1.0E+000"},
        // number
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234.5, ffNumber, 15, 0, "-1,235"},
        {999, ffNumber, 15, 1, "999.0"},
        // general
        {1234.5678, ffGeneral, 6, 0, "1234.57"},
        {1234567, ffGeneral, 4, 0, "1.235E6"},
        {0.5, ffGeneral, 4, 0, "0.5"},
        {0.0001, ffGeneral, 4, 0, "0.0001"},
        {0.00001234, ffGeneral, 4, 0, "1.234E-5"},
        {1234, ffGeneral, 4, 0, "1234"},
        {12345, ffGeneral, 4, 0, "1.235E4"},
        {kNaN, ffFixed, 4, 2, "NAN"},
    };
    for (auto& c : cases) EXPECT_EQ(FloatToStrF(c.v, c.f, c.p, c.d), c.s) << c.s;
}

// Rounding may carry into the exponent: 9600 is 9.6e3, which rounds to 10e3 and is written 1e4. A
// second section after a semicolon serves negative numbers and replaces the minus sign, so -5
// becomes (5); a third serves zero. An empty format gives the general form.
TEST(SysUtilsNumbers, FormatFloatTable) {
    struct { const char* f; double v; const char* s; } cases[] = {
        {"0e-", 9600, "1e4"}, {"0e-", 950, "1e3"}, {"0e-", 0.00123, "1e-3"}, {"0e-", 1, "1e0"},
        {"0e-", 0, "0e0"}, {"0e-", -0.004, "-4e-3"}, {"0e-", 1.5e-12, "2e-12"}, {"0e-", 4.4e-7, "4e-7"},
        {"0.00", 3.14159, "3.14"}, {"0.00", -3.14159, "-3.14"}, {"#.##", 0.5, ".5"}, {"0.##", 2, "2"},
        {"0.0", -0.04, "0.0"}, {"#,##0.00", 1234.5, "1,234.50"}, {"#,##0", 1234567, "1,234,567"},
        {"0.00E+00", 12345, "1.23E+04"}, {"0.0E-0", 0.00025, "2.5E-4"}, {"000", 7, "007"},
        {"0", 2.5, "3"}, {"0", -2.5, "-3"}, {"0;(0)", -5, "(5)"}, {"0;(0);'zero'", 0, "zero"},
        {"0.0 'V'", 1.25, "1.3 V"}, {"", 1.5, "1.5"}, {"", 1e-8, "1E-8"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatFloat(c.f, c.v), c.s) << c.f << " " << c.v;
}

TEST(SysUtilsNumbers, FormattingIgnoresTheCLocale) {
    // A locale with a decimal comma changes nothing: only DecimalSeparator counts.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    // setlocale returns a pointer to storage that later calls may overwrite, so the name is copied
    // before the loop below changes the locale.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* oldLocPath = std::getenv("LOCPATH");
    // The text is copied because setenv may invalidate the pointer. Later the pointer is only
    // compared with null, to tell an unset variable from an empty one.
    std::string savedLocPath = oldLocPath ? oldLocPath : "";
    bool set = false;
    std::string localeDir;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) { set = true; break; }
    if (!set && std::system("command -v localedef >/dev/null 2>&1") == 0) {
        // build a German locale of our own when the machine has none, in a
        // folder of this process's own (other test processes do the same at once)
        std::string dir = TestSupport::ScratchDir("vandor_locales");
        // Noted before localedef runs, so the folder is removed at the end even when building the
        // locale fails.
        localeDir = dir;
        std::string cmd = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                          "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            setenv("LOCPATH", dir.c_str(), 1);
            set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
    }
    if (set) {
        char probe[16];
        // Proves that the comma locale is really active; without that, the checks below would pass
        // without showing anything.
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        EXPECT_STREQ(probe, "1,5");  // the C library does follow the locale
    }
    // These checks run whether or not a comma locale was found, so even a machine without one
    // tests the formatting.
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1), "1,234.5");
    EXPECT_EQ(FormatFloat("0.00", 2.25), "2.25");
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_EQ(Format("%.1f", {2.5}), "2.5");
    std::setlocale(LC_ALL, saved.c_str());
    if (oldLocPath) setenv("LOCPATH", savedLocPath.c_str(), 1);
    else unsetenv("LOCPATH");
    if (!localeDir.empty()) {
        // The error_code overload keeps a failed removal from throwing and failing the test over
        // leftover files.
        std::error_code ec;
        std::filesystem::remove_all(localeDir, ec);
    }
    // GTEST_SKIP returns from the test, so it has to come after the locale, LOCPATH and folder
    // have been restored.
    if (!set) GTEST_SKIP() << "no locale with a decimal comma installed; checked with the C locale only";
}

TEST(SysUtilsNumbers, DecimalSeparatorDrivesFormattingAndParsing) {
    SeparatorGuard guard;
    DecimalSeparator = ',';
    ThousandSeparator = '.';
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2), "1.234,50");
    EXPECT_EQ(FormatFloat("0.00", 2.25), "2,25");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    // The point is now the thousand separator, and grouping is not accepted on input, so 1.5 is
    // refused rather than read as 15.
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

// Stored numbers: written with '.' whatever DecimalSeparator holds, read with
// either '.' or ',' (never grouped), and bad text is still refused.
TEST(SysUtilsNumbers, StoredNumbersIgnoreTheDecimalSeparator) {
    SeparatorGuard guard;
    for (char Sep : {'.', ','}) {
        DecimalSeparator = Sep;
        EXPECT_EQ(FloatToStoredStr(1.5), "1.5");
        EXPECT_EQ(FloatToStoredStr(-2.5e-7), "-2.5E-7");
        EXPECT_EQ(FloatToStoredStr(1e15), "1E15");
        EXPECT_EQ(FloatToStoredStr(kNaN), "NAN");
        double V = 0;
        for (const char* T : {"1.5", "1,5", " 1.5 ", "15E-1", "1,5E0"}) {
            // ASSERT stops before V is compared, since after a refused text it could still hold
            // the value of an earlier one.
            ASSERT_TRUE(TryStoredStrToFloat(T, V)) << T;
            EXPECT_DOUBLE_EQ(V, 1.5) << T;
        }
        for (const char* T : {"1.5.5", "1,5,5", "1,234.5", "", ",", "abc"}) EXPECT_FALSE(TryStoredStrToFloat(T, V)) << T;
    }
}

TEST(SysUtilsFormat, Specifiers) {
    EXPECT_EQ(Format("%s_%s", {"a", std::string("b")}), "a_b");
    EXPECT_EQ(Format("%d", {42}), "42");
    EXPECT_EQ(Format("%5d|%-5d|", {42, -42}), "   42|-42  |");
    // Precision counts digits without the sign, so -7 becomes -007.
    EXPECT_EQ(Format("%.3d", {-7}), "-007");
    EXPECT_EQ(Format("%x %.4X", {255, 255}), "FF 00FF");
    EXPECT_EQ(Format("%x", {-1}), "FFFFFFFF");
    EXPECT_EQ(Format("%.2f", {3.14159}), "3.14");
    EXPECT_EQ(Format("%8.3f", {-1.5}), "  -1.500");
    EXPECT_EQ(Format("%f", {2.0}), "2.00");
    // Without a precision, %e writes 15 significant digits and at least three exponent digits,
    // while %f above settles for two decimals.
    EXPECT_EQ(Format("%e", {1234.5}), "1.23450000000000E+003");
    EXPECT_EQ(Format("%g", {1.5}), "1.5");
    EXPECT_EQ(Format("%g", {1e-8}), "1E-8");
    EXPECT_EQ(Format("%n", {1234567.0}), "1,234,567.00");
    EXPECT_EQ(Format("100%%", {}), "100%");
    // The star takes the width from the argument list, so 5 is consumed first and 42 is the value
    // printed.
    EXPECT_EQ(Format("%*d", {5, 42}), "   42");
    // The number before the colon picks an argument counted from zero, which lets a format change
    // their order.
    EXPECT_EQ(Format("%1:s %0:s", {"a", "b"}), "b a");
    EXPECT_EQ(Format("%.2s", {"abc"}), "ab");
    EXPECT_EQ(Format("%c", {'x'}), "x");
    EXPECT_EQ(Format("%u", {-1}), "4294967295");
}

// Arguments are not converted to suit the specifier: %f refuses the integer 1 just as %d refuses
// 1.5. A missing argument, an index past the end, an unknown letter and a lone percent sign raise
// the same exception.
TEST(SysUtilsFormat, BadFormatsRaise) {
    EXPECT_THROW(Format("%s", {3}), EConvertError);
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%f", {1}), EConvertError);
    EXPECT_THROW(Format("%d", {}), EConvertError);
    EXPECT_THROW(Format("%", {1}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_THROW(Format("%5:d", {1}), EConvertError);
    try {
        Format("%d", {"x"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}
