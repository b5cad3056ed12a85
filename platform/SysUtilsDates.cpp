// SysUtils: TDateTime (days since 1899-12-30, the fraction the time of day),
// encoding and decoding, and dates and times to text and back.
#include "SysUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

// Converts between TDateTime numbers, calendar fields and text. Decoding goes through Split, which
// turns a number into a day count and milliseconds; encoding runs the other way through
// TryEncodeDate and TryEncodeTime, and the throwing functions wrap these. FormatDateTime walks a
// format string and may recurse into the format globals below, while the text readers move one
// shared index through ScanDate and ScanTime and accept the input only if AtEnd finds nothing
// left. The globals are read at each call, so changing them affects both output and parsing from
// then on.
char DateSeparator = '.';
char TimeSeparator = ':';
// Used in both directions: the "ddddd" and "c" specifiers print with it, and DateOrder takes from
// it the order in which ScanDate reads day, month and year.
std::string ShortDateFormat = "dd.mm.yyyy";
std::string LongDateFormat = "dd.mm.yyyy";
std::string ShortTimeFormat = "hh:nn";
std::string LongTimeFormat = "hh:nn:ss";
// Printed for the "ampm" specifier and accepted by ScanTime. The "am/pm" and "a/p" specifiers
// print fixed letters instead.
std::string TimeAMString = "AM";
std::string TimePMString = "PM";
const char* const ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char* const ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

namespace {
// Days from 0001-01-01 (day 1) as the class library counts them; TDateTime 0 is day 693594.
constexpr Int64 DateDelta = 693594;
constexpr double MinDateTime = -693593.0;        // 0001-01-01
constexpr double MaxDateTime = 2958466.0;        // 10000-01-01, exclusive

std::mutex gNowMutex;
std::function<TDateTime()> gNowSource;

// Days in all years before Y, so 1 January of Y is this plus 1. Each full year gives 365 days,
// plus one per leap year: every fourth, less the hundredths, plus the four-hundredths. For 1899 it
// is 692770 + 474 - 18 + 4 = 693230.
Int64 DaysBeforeYear(Int64 Y) {
    Int64 y = Y - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}
const Word kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Splits a date-time into day number (since 0001-01-01, day 1) and milliseconds of the day.
void Split(TDateTime DT, Int64& Day, Int64& MSec) {
    // isfinite has to be tested as well, because both comparisons are false for NaN and it would
    // reach the integer cast.
    if (!std::isfinite(DT) || DT < MinDateTime || DT >= MaxDateTime)
        throw EConvertError("Invalid argument to date decode");
    // The fraction counts forward in the day even for negative values, hence trunc and fabs rather
    // than floor: -1.25 is day -1 (1899-12-29) at 06:00.
    double whole = std::trunc(DT);
    Day = DateDelta + static_cast<Int64>(whole);
    MSec = static_cast<Int64>(std::llround(std::fabs(DT - whole) * MSecsPerDay));
    // Rounding can reach a full day: 0.999999999 gives 86400000 ms. It is carried into the day
    // number, away from zero for negative values, as otherwise DecodeTime would return hour 24.
    if (MSec >= 86400000) {
        MSec -= 86400000;
        Day += DT < 0 ? -1 : 1;
    }
}

void DayToDate(Int64 Day, Word& Y, Word& M, Word& D) {
    // Estimates the year from the 146097 days of a 400-year cycle; the two loops then correct the
    // estimate until Day lies inside year y. Day 693594 gives 1899, rest 364, and taking off the
    // months leaves 30 December.
    Int64 y = (Day - 1) * 400 / 146097 + 1;
    while (DaysBeforeYear(y + 1) < Day) ++y;
    while (DaysBeforeYear(y) >= Day) --y;
    Int64 rest = Day - DaysBeforeYear(y);  // 1-based day of year
    const Word* md = kMonthDays[IsLeapYear(static_cast<Word>(y)) ? 1 : 0];
    int m = 0;
    while (rest > md[m]) rest -= md[m++];
    Y = static_cast<Word>(y);
    M = static_cast<Word>(m + 1);
    D = static_cast<Word>(rest);
}

TDateTime SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so threads calling Now together do not share a
    // buffer.
    localtime_r(&t, &tm);
    // time_t holds whole seconds, so the milliseconds are taken from the time point itself.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    TDateTime d;
    TryEncodeDate(static_cast<Word>(tm.tm_year + 1900), static_cast<Word>(tm.tm_mon + 1),
                  static_cast<Word>(tm.tm_mday), d);
    TDateTime tt;
    // The result is not checked, so the fields must be in range. A leap second can give tm_sec 60,
    // which TryEncodeTime would refuse, leaving tt unset; it is held at 59.
    TryEncodeTime(static_cast<Word>(tm.tm_hour), static_cast<Word>(tm.tm_min),
                  static_cast<Word>(std::min(tm.tm_sec, 59)), static_cast<Word>(ms), tt);
    return d + tt;
}
}  // namespace

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool IsLeapYear(Word Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

Word DaysInMonth(Word Year, Word Month) {
    // Month 0 or 13 gives 0 days instead of an index outside the table.
    if (Month < 1 || Month > 12) return 0;
    return kMonthDays[IsLeapYear(Year) ? 1 : 0][Month - 1];
}

// Result is written only on success. The month is checked before DaysInMonth is asked, so the day
// limit is real: 29 February passes in 2024 and fails in 2023.
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
        return false;
    Int64 days = DaysBeforeYear(Year);
    for (int m = 1; m < Month; ++m) days += DaysInMonth(Year, static_cast<Word>(m));
    days += Day;
    // Shifts the count from day 1 = 0001-01-01 to TDateTime's zero: 1899-12-30 is 693230 + 334 +
    // 30 = 693594, which becomes 0.
    Result = static_cast<double>(days - DateDelta);
    return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result) {
    if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
    // The arithmetic is in double from the first product on, and the result is a fraction of a day
    // below 1: 18:30 is 66600000 ms, about 0.7708.
    Result = (((Hour * 60.0 + Min) * 60.0 + Sec) * 1000.0 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
    TDateTime r;
    if (!TryEncodeDate(Year, Month, Day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
    TDateTime r;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day) {
    Int64 day, ms;
    Split(DateTime, day, ms);
    if (day < 1) day = 1;
    DayToDate(day, Year, Month, Day);
}

void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
    Int64 day, ms;
    Split(DateTime, day, ms);
    // Works on the rounded milliseconds from Split, so the four fields agree with each other and
    // none can round up to 60 or 1000 by itself.
    Hour = static_cast<Word>(ms / 3600000);
    Min = static_cast<Word>(ms / 60000 % 60);
    Sec = static_cast<Word>(ms / 1000 % 60);
    MSec = static_cast<Word>(ms % 1000);
}

Integer DayOfWeek(TDateTime DateTime) {
    Int64 day, ms;
    Split(DateTime, day, ms);
    // 1 is Sunday and 7 Saturday. Day 693594 leaves 6 when divided by 7, so 1899-12-30 gives 7.
    // Users of the day name tables subtract 1.
    return static_cast<Integer>(day % 7) + 1;  // day 1 (0001-01-01) was a Monday
}

// Replaces the clock behind Now, Date and Time, and also the current year that ScanDate uses. An
// empty function brings the system clock back.
void SetNowSource(std::function<TDateTime()> Source) {
    std::lock_guard<std::mutex> lock(gNowMutex);
    gNowSource = std::move(Source);
}

TDateTime Now() {
    std::function<TDateTime()> src;
    {
        std::lock_guard<std::mutex> lock(gNowMutex);
        // Copied under the lock but called after its release, so a slow source does not hold up
        // other threads and a source may itself call SetNowSource without a deadlock.
        src = gNowSource;
    }
    return src ? src() : SystemNow();
}
TDateTime Date() { return std::floor(Now()); }
TDateTime Time() {
    // Read once, so that the whole part and the fraction belong to the same instant.
    TDateTime n = Now();
    return n - std::floor(n);
}

// ---------------------------------------------------------------------------
// FormatDateTime
// ---------------------------------------------------------------------------
namespace {
// Pads with zeros on the left but never cuts: a value wider than Width is returned whole.
std::string Pad(int V, int Width) {
    std::string s = std::to_string(V);
    if (static_cast<int>(s.size()) < Width) s.insert(0, Width - s.size(), '0');
    return s;
}

// Only S is folded to lower case, so P must be given in lower case. Text that ends before P does
// is no match.
bool StartsWithNoCase(const std::string& S, size_t I, const char* P) {
    for (size_t k = 0; P[k]; ++k) {
        if (I + k >= S.size()) return false;
        char a = S[I + k], b = P[k];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (a != b) return false;
    }
    return true;
}

// Appends to Out, one run of equal letters at a time. Depth counts nested formats: a
// ShortDateFormat that itself contained "ddddd" or "c" would otherwise recurse without end, so at
// depth 2 such specifiers print nothing.
void FormatInto(std::string& Out, const std::string& F, TDateTime DT, int Depth) {
    Word y, mo, d, h, mi, s, ms;
    DecodeDate(DT, y, mo, d);
    DecodeTime(DT, h, mi, s, ms);
    // Is there an am/pm specifier? Then hours run 1..12.
    bool twelve = false;
    {
        // The whole format is scanned beforehand because the marker usually stands after the hour
        // it affects. Quoted text is skipped, so a literal "am/pm" does not switch the clock.
        char q = 0;
        for (size_t i = 0; i < F.size(); ++i) {
            if (q) { if (F[i] == q) q = 0; continue; }
            if (F[i] == '"' || F[i] == '\'') { q = F[i]; continue; }
            if (StartsWithNoCase(F, i, "am/pm") || StartsWithNoCase(F, i, "a/p") || StartsWithNoCase(F, i, "ampm"))
                twelve = true;
        }
    }
    // Makes "m" or "mm" mean minutes directly after an hour. Separators and quoted text leave it
    // set, other letters clear it: in "hh:mm dd.mm" the first "mm" is minutes and the second the
    // month.
    bool afterHour = false;
    size_t i = 0;
    while (i < F.size()) {
        char c = F[i];
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        size_t n = 1;
        while (i + n < F.size() && ((F[i + n] | 0x20) == lc) && lc >= 'a' && lc <= 'z') ++n;
        if (c == '"' || c == '\'') {
            size_t j = F.find(c, i + 1);
            // A quote without a partner takes the rest of the format as literal text.
            if (j == std::string::npos) j = F.size();
            Out += F.substr(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // These markers are tested before the switch because they are not runs of one letter. An
        // "a" that begins none of them is copied as ordinary text.
        if (lc == 'a' && StartsWithNoCase(F, i, "am/pm")) {
            if (F[i] == 'A') Out += h < 12 ? "AM" : "PM";
            else Out += h < 12 ? "am" : "pm";
            i += 5;
            continue;
        }
        if (lc == 'a' && StartsWithNoCase(F, i, "a/p")) {
            char ch = h < 12 ? 'a' : 'p';
            if (F[i] == 'A') ch = static_cast<char>(ch - 32);
            Out += ch;
            i += 3;
            continue;
        }
        if (lc == 'a' && StartsWithNoCase(F, i, "ampm")) {
            Out += h < 12 ? TimeAMString : TimePMString;
            i += 4;
            continue;
        }
        switch (lc) {
        case 'y':
            // One or two letters print the year within its century (2024 as "24"), more print four
            // digits.
            Out += n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            break;
        case 'm':
            if (afterHour && n <= 2) {
                Out += Pad(mi, n == 2 ? 2 : 1);
            } else if (n == 1) Out += std::to_string(mo);
            else if (n == 2) Out += Pad(mo, 2);
            else if (n == 3) Out += ShortMonthNames[mo - 1];
            else Out += LongMonthNames[mo - 1];
            break;
        case 'd':
            if (n == 1) Out += std::to_string(d);
            else if (n == 2) Out += Pad(d, 2);
            else if (n == 3) Out += ShortDayNames[DayOfWeek(DT) - 1];
            else if (n == 4) Out += LongDayNames[DayOfWeek(DT) - 1];
            else if (Depth < 2) FormatInto(Out, n == 5 ? ShortDateFormat : LongDateFormat, DT, Depth + 1);
            break;
        case 'h': {
            int hh = h;
            // Midnight and noon both show 12: hour 0 becomes 12, 12 stays and 13 becomes 1.
            if (twelve) { hh = h % 12; if (hh == 0) hh = 12; }
            Out += Pad(hh, n >= 2 ? 2 : 1);
            break;
        }
        case 'n':
            Out += Pad(mi, n >= 2 ? 2 : 1);
            break;
        case 's':
            Out += Pad(s, n >= 2 ? 2 : 1);
            break;
        case 'z':
            Out += Pad(ms, n >= 3 ? 3 : 1);
            break;
        case 't':
            if (Depth < 2) FormatInto(Out, n == 1 ? ShortTimeFormat : LongTimeFormat, DT, Depth + 1);
            break;
        case 'c':
            if (Depth < 2) {
                FormatInto(Out, ShortDateFormat, DT, Depth + 1);
                // A value at exactly midnight prints as a date alone.
                if (DT != std::trunc(DT)) {
                    Out += ' ';
                    FormatInto(Out, LongTimeFormat, DT, Depth + 1);
                }
            }
            break;
        case '/':
            // "/" and ":" stand for the configured separators. A "." in a format is copied as it
            // is, whatever DateSeparator holds.
            Out += DateSeparator;
            break;
        case ':':
            Out += TimeSeparator;
            break;
        default:
            Out.append(n, c);
            break;
        }
        if (lc == 'h') afterHour = true;
        else if (lc >= 'a' && lc <= 'z' && lc != 'm') afterHour = false;
        else if (lc == 'm') afterHour = false;
        i += n;
    }
}
}  // namespace

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
    std::string out;
    FormatInto(out, Format.empty() ? std::string("c") : Format, DateTime, 0);
    return out;
}

std::string DateToStr(TDateTime Date) { return FormatDateTime(ShortDateFormat, Date); }
std::string TimeToStr(TDateTime Time) { return FormatDateTime(LongTimeFormat, Time); }
std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }

// ---------------------------------------------------------------------------
// Text to dates and times
// ---------------------------------------------------------------------------
namespace {
constexpr int TwoDigitYearCenturyWindow = 50;

// The cast keeps bytes above 127 from being negative where char is signed, which would make them
// blanks. Control characters count as blanks.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

void SkipBlanks(const std::string& S, size_t& I) {
    while (I < S.size() && Blank(S[I])) ++I;
}

bool ScanNumber(const std::string& S, size_t& I, int& Value, int& Digits) {
    Value = 0;
    Digits = 0;
    while (I < S.size() && S[I] >= '0' && S[I] <= '9') {
        // Stops adding after six digits so that a long run cannot overflow, yet goes on consuming
        // it. More than five digits fail, so an accepted value is at most 99999.
        if (Digits < 6) Value = Value * 10 + (S[I] - '0');
        ++Digits;
        ++I;
    }
    return Digits > 0 && Digits <= 5;
}

// Moves past blanks even when C is not found; a caller that needs the old position has to save it
// first.
bool ScanChar(const std::string& S, size_t& I, char C) {
    SkipBlanks(S, I);
    if (I < S.size() && S[I] == C) { ++I; return true; }
    return false;
}

// The order of day, month and year in ShortDateFormat: "dmy", "mdy" or "ymd".
std::string DateOrder() {
    std::string order;
    for (char c : ShortDateFormat) {
        char lc = static_cast<char>(c | 0x20);
        // Only the first appearance of each letter counts, so "dd.mm.yyyy" gives "dmy". A format
        // lacking one of the three falls back to that order.
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order += lc;
    }
    if (order.size() != 3) order = "dmy";
    return order;
}

bool ScanDate(const std::string& S, size_t& I, TDateTime& Result) {
    int v[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
    int count = 0;
    SkipBlanks(S, I);
    if (!ScanNumber(S, I, v[0], digits[0])) return false;
    count = 1;
    if (!ScanChar(S, I, DateSeparator)) return false;
    SkipBlanks(S, I);
    if (!ScanNumber(S, I, v[1], digits[1])) return false;
    count = 2;
    size_t save = I;
    if (ScanChar(S, I, DateSeparator)) {
        SkipBlanks(S, I);
        if (ScanNumber(S, I, v[2], digits[2])) count = 3;
        else I = save + 1;  // a final separator without a year ("24.12.")
    }
    std::string order = DateOrder();
    int y = 0, m = 0, d = 0, yDigits = 0;
    Word curY, curM, curD;
    DecodeDate(Now(), curY, curM, curD);
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == 'y') { y = v[k]; yDigits = digits[k]; }
            else if (order[k] == 'm') m = v[k];
            else d = v[k];
        }
    } else {
        // day and month only, in the order they have in the format
        std::string dm;
        for (char c : order)
            if (c != 'y') dm += c;
        m = dm[0] == 'm' ? v[0] : v[1];
        d = dm[0] == 'm' ? v[1] : v[0];
        y = curY;
        // Marks the year as complete, so the two-digit rule below leaves it alone.
        yDigits = 4;
    }
    if (yDigits <= 2 && y <= 99) {
        // Places a short year in the hundred years starting 50 before the current one. In 2024 the
        // base is 1974: 80 becomes 1980, while 30 first becomes 1930 and then 2030. A year typed
        // as "0030" has four digits and stays 30.
        int base = curY - TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (y < base) y += 100;
    }
    // Checked before the casts, since a Word would wrap 65537 to 1. Days such as 30 February are
    // left to TryEncodeDate.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), Result);
}

bool ScanTime(const std::string& S, size_t& I, TDateTime& Result) {
    int h = 0, mi = 0, s = 0, ms = 0, dg = 0;
    SkipBlanks(S, I);
    if (!ScanNumber(S, I, h, dg)) return false;
    if (ScanChar(S, I, TimeSeparator)) {
        SkipBlanks(S, I);
        if (!ScanNumber(S, I, mi, dg)) return false;
        if (ScanChar(S, I, TimeSeparator)) {
            SkipBlanks(S, I);
            if (!ScanNumber(S, I, s, dg)) return false;
            size_t save = I;
            if (ScanChar(S, I, DecimalSeparator) || ScanChar(S, I, '.')) {
                if (!ScanNumber(S, I, ms, dg) || dg > 3) return false;
                // Digits are a decimal fraction, so ".5" is 500 ms and ".05" is 50 ms.
                for (int k = dg; k < 3; ++k) ms *= 10;
            } else {
                I = save;
            }
        }
    } else {
        // a lone hour needs am/pm
        SkipBlanks(S, I);
        // Only the end of the text is refused here. If something other than a marker follows, it
        // stays unread and the caller's AtEnd rejects it.
        if (I >= S.size()) return false;
    }
    SkipBlanks(S, I);
    int pm = -1;
    auto take = [&](const std::string& W, int Value) {
        if (W.empty() || I + W.size() > S.size()) return false;
        for (size_t k = 0; k < W.size(); ++k)
            if ((S[I + k] | 0x20) != (W[k] | 0x20)) return false;
        I += W.size();
        pm = Value;
        return true;
    };
    // Stops at the first match, so longer words come before "a" and "p"; otherwise "am" would
    // leave an "m" behind and AtEnd would fail.
    take(TimeAMString, 0) || take(TimePMString, 1) || take("am", 0) || take("pm", 1) || take("a", 0) || take("p", 1);
    if (pm >= 0) {
        if (h < 1 || h > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
        h = h % 12 + (pm ? 12 : 0);
    }
    // Large numbers are cut to 99 before the cast, because 65536 would wrap to 0 as a Word; 99 is
    // still out of range and is refused.
    return TryEncodeTime(static_cast<Word>(std::min(h, 99)), static_cast<Word>(std::min(mi, 99)),
                         static_cast<Word>(std::min(s, 99)), static_cast<Word>(ms), Result);
}

bool AtEnd(const std::string& S, size_t I) {
    SkipBlanks(S, I);
    return I >= S.size();
}
}  // namespace

// Value keeps its old content on failure.
bool TryStrToDate(const std::string& S, TDateTime& Value) {
    size_t i = 0;
    TDateTime d;
    if (!ScanDate(S, i, d) || !AtEnd(S, i)) return false;
    Value = d;
    return true;
}

bool TryStrToTime(const std::string& S, TDateTime& Value) {
    size_t i = 0;
    TDateTime t;
    if (!ScanTime(S, i, t) || !AtEnd(S, i)) return false;
    Value = t;
    return true;
}

TDateTime StrToDate(const std::string& S) {
    TDateTime v;
    if (!TryStrToDate(S, v)) throw EConvertError("'" + S + "' is not a valid date");
    return v;
}

TDateTime StrToTime(const std::string& S) {
    TDateTime v;
    if (!TryStrToTime(S, v)) throw EConvertError("'" + S + "' is not a valid time");
    return v;
}

TDateTime StrToDateTime(const std::string& S) {
    size_t i = 0;
    TDateTime d = 0, t = 0;
    bool ok = false;
    // A date may stand alone or be followed by a time. If no date can be read, the text is read
    // again from the start as a time, which then belongs to day 0.
    if (ScanDate(S, i, d)) {
        ok = AtEnd(S, i) || (ScanTime(S, i, t) && AtEnd(S, i));
    } else {
        i = 0;
        ok = ScanTime(S, i, t) && AtEnd(S, i);
        d = 0;
    }
    if (!ok) throw EConvertError("'" + S + "' is not a valid date and time");
    // For days before 1899-12-30 the fraction is subtracted, matching Split: day -1 at 06:00 is
    // -1.25.
    return d < 0 ? d - t : d + t;
}
