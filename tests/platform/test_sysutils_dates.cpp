// Dates and times of SysUtils: the day count, encoding, text in both directions.
#include <gtest/gtest.h>

#include <limits>

#include "SysUtils.h"

namespace {
// Restores the process-wide date settings and the clock.
struct DateSettingsGuard {
    // The values are read when the guard is created, so it must stand before the first line that
    // changes a setting.
    std::string sdf = ShortDateFormat, ltf = LongTimeFormat;
    char ds = DateSeparator, ts = TimeSeparator;
    // Runs however the test ends, so a failed fatal check cannot leak its formats into the next
    // test.
    ~DateSettingsGuard() {
        ShortDateFormat = sdf;
        LongTimeFormat = ltf;
        DateSeparator = ds;
        TimeSeparator = ts;
        // The clock is not saved like the rest: a null source simply means the real clock again.
        SetNowSource(nullptr);
    }
};
}  // namespace

TEST(SysUtilsDates, DayCountAndEncodeDecode) {
    // Day zero. Whole numbers count days from here, so 1 January 1900 is 2 and earlier dates are
    // negative.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351.0);
    // A time is a fraction of a day: 12 of 24 hours is 0.5.
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);

    // Picked for the edges: the first and last year, the day before day zero, the end of February
    // in 1900, which had no leap day, and in 2000, which had one.
    struct { Word y, m, d; } dates[] = {{1, 1, 1}, {1899, 12, 29}, {1900, 2, 28}, {1900, 3, 1}, {2000, 2, 29},
                                        {2024, 12, 31}, {9999, 12, 31}, {1970, 1, 1}};
    for (auto& c : dates) {
        Word y, m, d;
        DecodeDate(EncodeDate(c.y, c.m, c.d), y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    Word h, mi, s, ms;
    // The last millisecond of a day, added to a large day count, must not be rounded up to
    // midnight.
    DecodeTime(EncodeDate(2020, 5, 17) + EncodeTime(23, 59, 59, 999), h, mi, s, ms);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(mi, 59);
    EXPECT_EQ(s, 59);
    EXPECT_EQ(ms, 999);
    // a negative date-time: the date part counts back, the time part forward
    Word y, m, d;
    // -1.25 is day -1, 29 December 1899, and a quarter of a day forward from its start, which is 6
    // o'clock.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, mi, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 7)), 1);  // a Sunday
    // Sunday is 1, so day zero, a Saturday, gives 7.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
}

TEST(SysUtilsDates, BadArgumentsRaise) {
    // 2023 is not a leap year. The next three have a month past 12 and years just outside 1 to
    // 9999.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(1, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(1, 0, 0, 1000), EConvertError);
    try {
        EncodeDate(2023, 2, 29);
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
    Word y, m, d;
    // Neither NaN nor 1e300 can be turned into a day within the years allowed, so they must raise
    // instead of being converted to an integer.
    EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN(), y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(1e300, y, m, d), EConvertError);
}

TEST(SysUtilsDates, FormatDateTimeSpecifiers) {
    DateSettingsGuard guard;
    TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    // An "m" right after the hours means minutes, elsewhere the month: "hh:mm" gives 14:07 but
    // "dd.mm.yy" gives 03. An am/pm mark turns the hour to the 12-hour clock, so 14 prints as 2.
    // Text in quotes is copied as it is.
    struct { const char* f; const char* s; } cases[] = {
        {"dd.mm.yy", "05.03.24"}, {"d.m.yyyy", "5.3.2024"}, {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
        {"h:m", "14:7"}, {"hh:mm", "14:07"}, {"ddd dddd", "Tue Tuesday"}, {"mmm mmmm", "Mar March"},
        {"h:nn am/pm", "2:07 pm"}, {"hh AM/PM", "02 PM"}, {"'day' d", "day 5"}, {"\"at\" hh", "at 14"},
        {"dd/mm/yyyy", "05.03.2024"}, {"tt", "14:07:09"}, {"c", "05.03.2024 14:07:09"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatDateTime(c.f, t), c.s) << c.f;
    // At midnight "c" leaves the time out.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(TimeToStr(EncodeTime(9, 5, 3, 0)), "09:05:03");
    ShortDateFormat = "dd.mm.yy";
    EXPECT_EQ(DateToStr(t), "05.03.24");
    DateSeparator = '/';
    EXPECT_EQ(DateToStr(t), "05.03.24");  // the format's '.' is literal, only '/' follows DateSeparator
    ShortDateFormat = "dd/mm/yy";
    EXPECT_EQ(DateToStr(t), "05/03/24");
}

TEST(SysUtilsDates, DateRoundTripThroughShortDateFormat) {
    DateSettingsGuard guard;
    // Fixes the year that short dates are read against; with the real clock the results below
    // would change over time.
    SetNowSource([] { return EncodeDate(2026, 6, 1) + 0.5; });
    ShortDateFormat = "dd.mm.yy";
    DateSeparator = '.';
    for (TDateTime d : {EncodeDate(1999, 12, 31), EncodeDate(2000, 1, 1), EncodeDate(2026, 2, 28),
                        EncodeDate(2075, 7, 4), EncodeDate(1976, 1, 1)}) {
        std::string s = DateToStr(d);
        EXPECT_EQ(StrToDate(s), d) << s;
    }
    // two-digit years lie in 1976..2075 seen from 2026
    EXPECT_EQ(StrToDate("31.12.75"), EncodeDate(2075, 12, 31));
    EXPECT_EQ(StrToDate("01.01.76"), EncodeDate(1976, 1, 1));
    EXPECT_EQ(StrToDate(" 5.3.2024 "), EncodeDate(2024, 3, 5));
    // With the year left out, it comes from the clock, here 2026. A trailing separator makes no
    // difference.
    EXPECT_EQ(StrToDate("5.3."), EncodeDate(2026, 3, 5));
    EXPECT_EQ(StrToDate("5.3"), EncodeDate(2026, 3, 5));
    // The format decides the order of the fields, so "3/5" is now 5 March and not 3 May.
    ShortDateFormat = "m/d/yyyy";
    DateSeparator = '/';
    EXPECT_EQ(StrToDate("3/5/2024"), EncodeDate(2024, 3, 5));
    ShortDateFormat = "yyyy-mm-dd";
    DateSeparator = '-';
    EXPECT_EQ(StrToDate("2024-03-05"), EncodeDate(2024, 3, 5));
}

TEST(SysUtilsDates, BadDatesAndTimesRaise) {
    DateSettingsGuard guard;
    ShortDateFormat = "dd.mm.yy";
    DateSeparator = '.';
    // Among them are days and months out of range, a wrong separator, text after the date, an
    // empty field, and too few or too many fields.
    const char* bad[] = {"", "x", "31.02.24", "1.13.24", "0.1.24", "1/2/24", "1.2.24x", "1..24", "12", "1.2.3.4"};
    for (const char* s : bad) {
        TDateTime v;
        // Both entry points must refuse the same texts, one by returning false and the other by
        // raising.
        EXPECT_FALSE(TryStrToDate(s, v)) << s;
        EXPECT_THROW(StrToDate(s), EConvertError) << s;
    }
    try {
        StrToDate("31.02.24");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'31.02.24' is not a valid date");
    }
    EXPECT_DOUBLE_EQ(StrToTime("12:30"), EncodeTime(12, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime(" 1:02:03 "), EncodeTime(1, 2, 3, 0));
    // The digits after the point are a fraction of a second, so ".5" is 500 milliseconds and not
    // 5.
    EXPECT_DOUBLE_EQ(StrToTime("1:02:03.5"), EncodeTime(1, 2, 3, 500));
    EXPECT_DOUBLE_EQ(StrToTime("2:15 pm"), EncodeTime(14, 15, 0, 0));
    // 12 AM is midnight, so the hour becomes 0, while 2 pm above becomes 14.
    EXPECT_DOUBLE_EQ(StrToTime("12:00 AM"), 0.0);
    // A lone number is not a time, and 13 does not go with pm.
    for (const char* s : {"", "24:00", "1:60", "12", "1:2:3:4", "13:00 pm", "ab"}) {
        EXPECT_THROW(StrToTime(s), EConvertError) << s;
    }
    EXPECT_DOUBLE_EQ(StrToDateTime("05.03.24 14:07:09"), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_THROW(StrToDateTime("05.03.24 x"), EConvertError);
}

TEST(SysUtilsDates, NowDateAndTimeFollowTheClock) {
    DateSettingsGuard guard;
    TDateTime fixed = EncodeDate(2025, 8, 9) + EncodeTime(10, 11, 12, 0);
    // The value is captured by copy, so the source keeps its own fixed time.
    SetNowSource([=] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2025, 8, 9));
    // Taking the fraction from a day count of over 45000 costs some low bits, so this allows a
    // tiny difference.
    EXPECT_NEAR(Time(), EncodeTime(10, 11, 12, 0), 1e-9);
    SetNowSource(nullptr);
    TDateTime real = Now();
    // The limits are wide on purpose: they only need to show that the fixed time is gone and a
    // plausible real one is back.
    EXPECT_GT(real, EncodeDate(2020, 1, 1));
    EXPECT_LT(real, EncodeDate(2200, 1, 1));
}
