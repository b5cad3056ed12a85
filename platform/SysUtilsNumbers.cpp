// SysUtils: integers and floating-point numbers to text and back.
// The digits come from std::to_chars / std::from_chars, never from the C locale.
#include "SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// Both separators are read at the time of each call, also where they serve as default arguments,
// so a change affects the next conversion.
char DecimalSeparator = '.';
// A zero character here turns grouping off.
char ThousandSeparator = ',';

// ---------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------
std::string IntToStr(Int64 Value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, r.ptr);
}

namespace {
std::string HexDigits(uint64_t V, int Digits) {
    static const char* const H = "0123456789ABCDEF";
    std::string s;
    // The body runs at least once, so zero yields "0" and not an empty string.
    do {
        s.insert(s.begin(), H[V & 15]);
        V >>= 4;
    } while (V);
    if (Digits > 32) Digits = 32;
    // Digits is a minimum: 255 with 4 gives "00FF", while a longer number is never cut.
    if (static_cast<int>(s.size()) < Digits) s.insert(0, Digits - s.size(), '0');
    return s;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The class library's integer syntax: blanks, sign, decimal or "$"/"0x" hex, blanks.
// Hex values may fill all bits of the type (wrapping to negative).
template <class I> bool ParseInt(const std::string& S, I& Out) {
    using U = std::make_unsigned_t<I>;
    size_t i = 0, n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    while (n > i && IsBlank(S[n - 1])) --n;
    bool neg = false;
    if (i < n && (S[i] == '+' || S[i] == '-')) neg = S[i++] == '-';
    bool hex = false;
    if (i < n && S[i] == '$') { hex = true; ++i; }
    else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) { hex = true; i += 2; }
    // A sign or hex prefix with nothing after it is not a number, nor is blank text.
    if (i >= n) return false;
    uint64_t v = 0;
    // The largest magnitude allowed. For a 32-bit type that is 2147483647, or 2147483648 after a
    // minus, and FFFFFFFF in hex.
    const uint64_t limit = hex ? static_cast<uint64_t>(std::numeric_limits<U>::max())
                               : static_cast<uint64_t>(std::numeric_limits<I>::max()) + (neg ? 1 : 0);
    for (; i < n; ++i) {
        char c = S[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        const uint64_t base = hex ? 16 : 10;
        // Tests for overflow before it can happen. With limit 2147483647, v = 214748364 and digit
        // 8, the quotient is 214748363, so the number is refused; digit 7 would pass.
        if (v > (limit - d) / base) return false;
        v = v * base + d;
    }
    U u = static_cast<U>(v);
    // Negating in the unsigned type lets the most negative value through, whose magnitude does not
    // fit the signed type.
    if (neg) u = static_cast<U>(U(0) - u);
    // Out is written only on success, so a failed parse leaves the caller's variable as it was.
    Out = static_cast<I>(u);
    return true;
}

[[noreturn]] void IntError(const std::string& S) {
    throw EConvertError("'" + S + "' is not a valid integer value");
}
}  // namespace

// The cast to 32 bits prevents sign extension: -1 gives eight F digits, not sixteen.
std::string IntToHex(Integer Value, int Digits) { return HexDigits(static_cast<uint32_t>(Value), Digits); }
std::string IntToHex(Cardinal Value, int Digits) { return HexDigits(Value, Digits); }
std::string IntToHex(Int64 Value, int Digits) { return HexDigits(static_cast<uint64_t>(Value), Digits); }
std::string IntToHex(uint64_t Value, int Digits) { return HexDigits(Value, Digits); }

bool TryStrToInt(const std::string& S, Integer& Value) { return ParseInt(S, Value); }
bool TryStrToInt64(const std::string& S, Int64& Value) { return ParseInt(S, Value); }
Integer StrToInt(const std::string& S) {
    Integer v;
    if (!ParseInt(S, v)) IntError(S);
    return v;
}
Int64 StrToInt64(const std::string& S) {
    Int64 v;
    if (!ParseInt(S, v)) IntError(S);
    return v;
}
Integer StrToIntDef(const std::string& S, Integer Default) {
    Integer v;
    // The default covers overflow as well as malformed text.
    return ParseInt(S, v) ? v : Default;
}
Int64 StrToInt64Def(const std::string& S, Int64 Default) {
    Int64 v;
    return ParseInt(S, v) ? v : Default;
}

// ---------------------------------------------------------------------------
// Floating point to text
// ---------------------------------------------------------------------------
namespace {

// A decimal value 0.d1d2d3... * 10^Exp; Digits without trailing zeros, empty for zero.
struct TDecimal {
    bool Negative = false;
    // Positions outside this string count as zeros; DigitAt applies that rule for the formatting
    // code.
    std::string Digits;
    // Place of the decimal point relative to Digits: 123.45 is "12345" with Exp 3, and 0.05 is "5"
    // with Exp -1.
    int Exp = 0;
};

// The value's 18 leading significant digits (as the class library takes them),
// then rounded half away from zero at MaxSig significant digits and at MaxDec
// decimals after the point.
TDecimal ToDecimal(double V, int MaxSig, int MaxDec = 9999) {
    TDecimal d;
    d.Negative = std::signbit(V);
    // Negative zero is shown without a sign.
    if (V == 0) { d.Negative = false; return d; }
    char buf[64];
    // Seventeen digits after the point plus the one before it make the 18 significant digits.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(V), std::chars_format::scientific, 17);
    std::string s(buf, r.ptr);  // d.ddddddddddddddddde[+-]xx
    auto e = s.find('e');
    int exp10 = 0;
    // from_chars refuses a leading plus, so it is stepped over; a minus is left for it to read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    // The scientific form has one digit before the point and TDecimal has none, hence the added
    // one.
    d.Exp = exp10 + 1;
    int keep = std::min<int>(MaxSig, static_cast<int>(digits.size()));
    // Turns the limit on decimals into a digit count: 123.456 has Exp 3, so two decimals keep 5
    // digits and give 123.46.
    if (MaxDec < 9999) keep = std::min(keep, d.Exp + MaxDec);
    if (keep < static_cast<int>(digits.size())) {
        // With keep at 0 the first digit alone decides: 0.006 at two decimals rounds up to 0.01.
        // With keep below 0 the value is under half of the last place and becomes zero.
        bool up = keep >= 0 && digits[std::max(keep, 0)] >= '5';
        if (keep < 0) up = false;
        digits.resize(std::max(keep, 0));
        if (up) {
            // Carries through trailing nines. When all kept digits were nines, a new leading 1 is
            // added and Exp grows: 9.99 at two digits becomes 10.
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) ++digits[i];
            else { digits.insert(digits.begin(), '1'); ++d.Exp; }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // A value rounded away entirely loses its sign too, so "-0.00" does not appear.
    if (digits.empty()) { d.Negative = false; d.Exp = 0; }
    d.Digits = digits;
    return d;
}

// Negative positions also give '0', which supplies the zeros between the point and the first digit
// of small numbers.
char DigitAt(const TDecimal& d, int i) { return i >= 0 && i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0'; }

std::string ExponentText(int E, bool PlusSign, int MinDigits) {
    std::string s = E < 0 ? "-" : (PlusSign ? "+" : "");
    std::string n = std::to_string(std::abs(E));
    // MinDigits pads only: 5 with three digits gives "005", and 0 leaves the shortest form.
    if (static_cast<int>(n.size()) < MinDigits) n.insert(0, MinDigits - n.size(), '0');
    return s + n;
}

// Mantissa with one digit before the point and Decimals after it (padded).
std::string ExponentForm(const TDecimal& d, int Decimals, bool Pad, char E, bool PlusSign, int MinExpDigits,
                         char Sep = DecimalSeparator) {
    std::string s = d.Negative ? "-" : "";
    s += DigitAt(d, 0);
    std::string frac;
    for (int i = 1; i <= Decimals; ++i) frac += DigitAt(d, i);
    if (!Pad) while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) { s += Sep; s += frac; }
    s += E;
    // Exp counts from a point before the first digit, so moving one digit in front of it lowers
    // the exponent by one. Zero has no digits and shows exponent 0.
    s += ExponentText(d.Digits.empty() ? 0 : d.Exp - 1, PlusSign, MinExpDigits);
    return s;
}

std::string Group(const std::string& IntPart) {
    std::string s;
    int n = static_cast<int>(IntPart.size());
    for (int i = 0; i < n; ++i) {
        // A separator is due where the count of digits left is a multiple of three, except at the
        // start: "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0 && ThousandSeparator) s += ThousandSeparator;
        s += IntPart[i];
    }
    return s;
}

// Fixed form: the integer digits (at least MinInt, "0" by default) and Decimals
// decimals (MinDec of them always shown).
std::string FixedDigits(const TDecimal& d, int MinInt, int Decimals, int MinDec, bool Thousands,
                        char Sep = DecimalSeparator) {
    std::string ip;
    // With Exp at 0 or below there are no integer digits; MinInt then decides between "0.5" and
    // ".5".
    for (int i = 0; i < d.Exp; ++i) ip += DigitAt(d, i);
    if (static_cast<int>(ip.size()) < MinInt) ip.insert(0, MinInt - ip.size(), '0');
    // Grouping follows the padding, so padded zeros are grouped too.
    if (Thousands) ip = Group(ip);
    std::string frac;
    // For 0.05 Exp is -1, so the first position read is -1, a zero, and the next is the 5.
    for (int i = 0; i < Decimals; ++i) frac += DigitAt(d, d.Exp + i);
    while (static_cast<int>(frac.size()) > MinDec && frac.back() == '0') frac.pop_back();
    std::string s = ip;
    if (!frac.empty()) { s += Sep; s += frac; }
    return s;
}

std::string NonFinite(double V) {
    // NaN is tested first because its comparison with 0 is false and would end as "INF".
    if (std::isnan(V)) return "NAN";
    return V < 0 ? "-INF" : "INF";
}

// Fixed form from 1E-4 (0.0001 is 0.1 * 10^-3) up to Precision integer digits,
// exponent form outside: 0.00009999 gives "9.999E-5".
std::string General(double V, int Precision, int ExpDigits, char Sep = DecimalSeparator) {
    // Rounding comes before the choice of form, since it can raise Exp: 999.9999 at three digits
    // becomes 1000, which no longer fits and prints as "1E3".
    TDecimal d = ToDecimal(V, Precision);
    if (d.Digits.empty()) return "0";
    if (d.Exp > Precision || d.Exp < -3)
        return ExponentForm(d, Precision - 1, false, 'E', false, ExpDigits, Sep);
    // The decimals are the digits left after the integer part. 1200 is "12" with Exp 4, which
    // would give -2, so the count is held at 0.
    return (d.Negative ? "-" : "") +
           FixedDigits(d, 1, std::max(0, static_cast<int>(d.Digits.size()) - d.Exp), 0, false, Sep);
}
}  // namespace

std::string FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

std::string FloatToStoredStr(double Value) {
    if (!std::isfinite(Value)) return NonFinite(Value);
    // The point is fixed here whatever DecimalSeparator holds, so stored text does not depend on
    // that setting.
    return General(Value, 15, 0, '.');
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
    if (!std::isfinite(Value)) return NonFinite(Value);
    // ToDecimal produces 18 digits, so a higher precision would add nothing but zeros.
    Precision = std::clamp(Precision, 1, 18);
    Digits = std::clamp(Digits, 0, 18);
    switch (Format) {
    case ffGeneral:
        return General(Value, Precision, std::min(Digits, 4));
    case ffExponent:
        return ExponentForm(ToDecimal(Value, Precision), Precision - 1, true, 'E', true, std::min(Digits, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        // Both limits apply and the stricter one wins, so a large number may be rounded before its
        // last requested decimal and padded with zeros.
        TDecimal d = ToDecimal(Value, Precision, Digits);
        // The integer part needs more digits than Precision allows. The value is converted again
        // without the limit on decimals and shown in exponent form.
        if (d.Exp > Precision)
            return ExponentForm(ToDecimal(Value, Precision), Precision - 1, true, 'E', true, 3);
        return (d.Negative ? "-" : "") + FixedDigits(d, 1, Digits, Digits, Format != ffFixed);
    }
    }
    return FloatToStr(Value);
}

// ---------------------------------------------------------------------------
// FormatFloat
// ---------------------------------------------------------------------------
namespace {
// The parsed form of one format section: ParseSection fills it and Apply reads it, without going
// back to the format text.
struct TSection {
    std::string Prefix, Suffix;   // literal text before the first and after the last placeholder
    int IntPlaces = 0;            // '0' and '#' before the point
    int MinInt = 0;               // '0' before the point
    int DecPlaces = 0;            // '0' and '#' after the point
    int MinDec = 0;               // '0' after the point, up to the last '0'
    // Point is kept apart from AnyPlaceholder, because a section holding only a point still
    // formats a number.
    bool Point = false, Thousands = false;
    bool Sci = false, SciPlus = false;
    char SciChar = 'E';
    // The count of '0' after the exponent sign, used as the minimum number of exponent digits.
    int ExpDigits = 0;
    bool AnyPlaceholder = false;
};

std::vector<std::string> SplitSections(const std::string& F) {
    // Starting with one entry guarantees that the result has a first section.
    std::vector<std::string> out(1);
    char q = 0;
    for (char c : F) {
        // A semicolon inside quotes does not split. The quotes stay in the text because
        // ParseSection needs them to recognise the literal.
        if (q) { if (c == q) q = 0; out.back() += c; continue; }
        if (c == '"' || c == '\'') { q = c; out.back() += c; continue; }
        if (c == ';') { out.emplace_back(); continue; }
        out.back() += c;
    }
    return out;
}

TSection ParseSection(const std::string& F) {
    TSection s;
    std::string lit;
    bool seenPlaceholder = false;
    size_t i = 0;
    while (i < F.size()) {
        char c = F[i];
        if (c == '"' || c == '\'') {
            size_t j = F.find(c, i + 1);
            // An unclosed quote runs to the end of the section.
            if (j == std::string::npos) j = F.size();
            lit += F.substr(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // An E starts an exponent only after a placeholder and before a sign; otherwise it is
        // ordinary text.
        if ((c == 'E' || c == 'e') && !s.Sci && seenPlaceholder && i + 1 < F.size() &&
            (F[i + 1] == '+' || F[i + 1] == '-')) {
            s.Sci = true;
            s.SciChar = c;
            s.SciPlus = F[i + 1] == '+';
            i += 2;
            while (i < F.size() && F[i] == '0') { ++s.ExpDigits; ++i; }
            continue;
        }
        if (c == '0' || c == '#') {
            // Text before the first placeholder becomes the Prefix. Text found between
            // placeholders goes to the Suffix and so prints after the number.
            if (!seenPlaceholder) { s.Prefix += lit; lit.clear(); }
            else { s.Suffix += lit; lit.clear(); }
            seenPlaceholder = true;
            s.AnyPlaceholder = true;
            if (s.Point) {
                ++s.DecPlaces;
                // Stores the position of the last '0', not the number of them: "0.##0" always
                // shows three decimals.
                if (c == '0') s.MinDec = s.DecPlaces;
            } else {
                ++s.IntPlaces;
                if (c == '0') ++s.MinInt;
            }
        } else if (c == '.' && !s.Point && !s.Sci) {
            // A point ahead of any placeholder also closes the Prefix, so "$.00" keeps its "$" in
            // front.
            if (!seenPlaceholder) { s.Prefix += lit; lit.clear(); seenPlaceholder = true; }
            s.Point = true;
        } else if (c == ',' && !s.Sci) {
            // A comma at any place before the exponent switches grouping on and prints nothing
            // itself.
            s.Thousands = true;
        } else if (c == '\\' && i + 1 < F.size()) {
            // The character after a backslash is taken as text, even a placeholder.
            lit += F[i + 1];
            ++i;
        } else {
            lit += c;
        }
        ++i;
    }
    if (seenPlaceholder) s.Suffix += lit;
    else s.Prefix += lit;
    return s;
}

std::string Apply(const TSection& s, double V, bool AddSign) {
    // A section of plain text prints neither the number nor a sign.
    if (!s.AnyPlaceholder && !s.Point) return s.Prefix + s.Suffix;
    std::string body;
    bool negative = false;
    if (s.Sci) {
        int places = std::max(1, s.IntPlaces);
        int sig = std::min(18, places + s.DecPlaces);
        TDecimal d = ToDecimal(V, sig);
        negative = d.Negative;
        // The exponent shrinks by the number of integer places: 12345 with "00.0E+0" has Exp 5 and
        // two places, so it prints "12.3E+3".
        int e = d.Digits.empty() ? 0 : d.Exp - places;
        std::string ip;
        for (int i = 0; i < places; ++i) ip += DigitAt(d, i);
        // leading zeros only as far as the format demands
        while (static_cast<int>(ip.size()) > std::max(1, s.MinInt) && ip[0] == '0') ip.erase(0, 1);
        std::string frac;
        for (int i = 0; i < s.DecPlaces; ++i) frac += DigitAt(d, places + i);
        while (static_cast<int>(frac.size()) > s.MinDec && frac.back() == '0') frac.pop_back();
        body = ip;
        if (!frac.empty()) { body += DecimalSeparator; body += frac; }
        body += s.SciChar;
        body += ExponentText(e, s.SciPlus, s.ExpDigits);
    } else {
        TDecimal d = ToDecimal(V, 15, s.DecPlaces);
        negative = d.Negative;
        body = FixedDigits(d, s.MinInt, s.DecPlaces, s.MinDec, s.Thousands);
    }
    // The sign goes before the Prefix: -5 with "$0.00" gives "-$5.00". It comes from the rounded
    // value, so a number that rounds to zero has none.
    return (AddSign && negative ? "-" : "") + s.Prefix + body + s.Suffix;
}
}  // namespace

std::string FormatFloat(const std::string& Format, double Value) {
    if (Format.empty()) return FloatToStr(Value);
    if (!std::isfinite(Value)) return NonFinite(Value);
    std::vector<std::string> sec = SplitSections(Format);
    if (sec.size() > 3) sec.resize(3);
    TSection pos = ParseSection(sec[0]);
    // The choice of section uses the value before rounding. An empty zero section falls through to
    // the first one.
    if (Value == 0 && sec.size() >= 3 && !sec[2].empty()) return Apply(ParseSection(sec[2]), 0, false);
    // The second section gets the magnitude and no automatic sign, so it must mark negatives
    // itself: -5 with "0;(0)" gives "(5)".
    if (Value < 0 && sec.size() >= 2 && !sec[1].empty()) return Apply(ParseSection(sec[1]), -Value, false);
    return Apply(pos, Value, true);
}

// ---------------------------------------------------------------------------
// Text to floating point
// ---------------------------------------------------------------------------
namespace {
// Sep2 (when not 0) is taken as the decimal separator too.
bool ParseFloat(const std::string& S, double& Value, char Sep, char Sep2) {
    size_t i = 0, n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    while (n > i && IsBlank(S[n - 1])) --n;
    // Collects the number in the spelling from_chars accepts, with '.' as its point, while the
    // loops check the syntax.
    std::string t;
    // A plus is accepted but not copied, because from_chars would refuse it.
    if (i < n && (S[i] == '+' || S[i] == '-')) { if (S[i] == '-') t += '-'; ++i; }
    int mantDigits = 0, intDigits = 0;
    bool leading = true;
    for (; i < n && S[i] >= '0' && S[i] <= '9'; ++i) {
        t += S[i];
        ++mantDigits;
        // Leading zeros are left out of intDigits, so it gives the size of the integer part: "007"
        // counts as one digit.
        if (S[i] != '0') leading = false;
        if (!leading) ++intDigits;
    }
    if (i < n && (S[i] == Sep || (Sep2 && S[i] == Sep2))) {
        t += '.';
        for (++i; i < n && S[i] >= '0' && S[i] <= '9'; ++i) {
            t += S[i];
            ++mantDigits;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass while "." fails.
    if (mantDigits == 0) return false;
    int exp = 0;
    if (i < n && (S[i] == 'e' || S[i] == 'E')) {
        t += 'e';
        ++i;
        if (i < n && (S[i] == '+' || S[i] == '-')) t += S[i++];
        int expDigits = 0;
        for (; i < n && S[i] >= '0' && S[i] <= '9'; ++i) {
            t += S[i];
            ++expDigits;
            // The cap prevents int overflow; t still receives all exponent digits, and exp only
            // serves the range decision below.
            if (exp < 100000) exp = exp * 10 + (S[i] - '0');
        }
        if (expDigits == 0) return false;
        // Looks at the character just before the exponent digits, which is the sign if there was
        // one and the 'e' otherwise.
        if (t[t.size() - expDigits - 1] == '-') exp = -exp;
    }
    if (i != n) return false;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ptr != t.data() + t.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // too small to hold is zero; too large is an error
        if (intDigits + exp > 0) return false;
        v = 0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    // Reached only when the whole text was valid, so Value is untouched on failure.
    Value = v;
    return true;
}
}  // namespace

bool TryStrToFloat(const std::string& S, double& Value) { return ParseFloat(S, Value, DecimalSeparator, 0); }

// Both point and comma are accepted as the decimal separator, independent of the current setting.
bool TryStoredStrToFloat(const std::string& S, double& Value) { return ParseFloat(S, Value, '.', ','); }

double StrToFloat(const std::string& S) {
    double v;
    if (!TryStrToFloat(S, v)) throw EConvertError("'" + S + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(const std::string& S, double Default) {
    double v;
    return TryStrToFloat(S, v) ? v : Default;
}
