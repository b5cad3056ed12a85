// SysUtils: Format, the class library's printf.
#include "SysUtils.h"

#include <cmath>

namespace {
// Both error helpers throw and never return, so callers can use them in an else branch without
// leaving a result unset.
[[noreturn]] void FormatError(const std::string& Fmt) {
    throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
}
[[noreturn]] void NoArgument(const std::string& Fmt) {
    throw EConvertError("No argument for format '" + Fmt + "'");
}

std::string Hex(uint64_t V) { return IntToHex(V, 1); }

// Walks Fmt once, copying plain text and expanding one specifier per pass. The cursor next
// persists between specifiers, so each takes the argument after the one last used.
std::string FormatImpl(const std::string& Fmt, const TVarRec* Args, size_t Count) {
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < Fmt.size()) {
        char c = Fmt[i];
        if (c != '%') { out += c; ++i; continue; }
        ++i;
        // A single percent sign at the end of the text has no conversion letter and is an error.
        if (i >= Fmt.size()) FormatError(Fmt);
        if (Fmt[i] == '%') { out += '%'; ++i; continue; }

        // Reads digits, or takes a '*' value from the argument list. The star advances next, so
        // star arguments must stand before the value they format. Once Value reaches 100000
        // further digits are consumed but ignored, which keeps the int from overflowing.
        auto readNumber = [&](int& Value, bool AllowStar = true) -> bool {
            if (AllowStar && i < Fmt.size() && Fmt[i] == '*') {
                ++i;
                if (next >= Count) NoArgument(Fmt);
                if (Args[next].VType != TVarRec::vtInteger) FormatError(Fmt);
                Value = static_cast<int>(Args[next++].VInteger);
                return true;
            }
            bool any = false;
            Value = 0;
            while (i < Fmt.size() && Fmt[i] >= '0' && Fmt[i] <= '9') {
                if (Value < 100000) Value = Value * 10 + (Fmt[i] - '0');
                ++i;
                any = true;
            }
            return any;
        };

        int width = -1, prec = -1;
        bool left = false;
        // "index:"
        {
            // Digits here may be an index or a width, and only a following ':' tells which.
            // Without it the position is rewound so that "%2d" reads the 2 again as a width.
            size_t save = i;
            int n;
            if (readNumber(n, false) && i < Fmt.size() && Fmt[i] == ':') {
                // Later specifiers continue from here: "%1:s %s" uses arguments 1 and 2, counted
                // from 0.
                next = static_cast<size_t>(n);
                ++i;
            } else {
                i = save;
            }
        }
        if (i < Fmt.size() && Fmt[i] == '-') { left = true; ++i; }
        {
            int n;
            if (readNumber(n)) width = n;
        }
        if (i < Fmt.size() && Fmt[i] == '.') {
            ++i;
            int n;
            // A point without a number means precision 0, unlike no point at all, which leaves -1
            // for the default.
            prec = readNumber(n) ? n : 0;
        }
        if (i >= Fmt.size()) FormatError(Fmt);
        char conv = Fmt[i++];
        // Setting this bit folds ASCII capitals to small letters, so "%D" works like "%d".
        char lc = static_cast<char>(conv | 0x20);
        if (next >= Count) NoArgument(Fmt);
        const TVarRec& a = Args[next++];
        std::string s;
        switch (lc) {
        case 'd':
        case 'u': {
            if (a.VType != TVarRec::vtInteger) FormatError(Fmt);
            Int64 v = a.VInteger;
            // A negative value in 32-bit range is shown as its unsigned 32-bit pattern: -1 becomes
            // 4294967295.
            if (lc == 'u' && v < 0 && v >= INT32_MIN) v = static_cast<uint32_t>(v);
            bool neg = v < 0;
            s = IntToStr(v);
            // The sign is set aside so that precision counts digits only: -5 with "%.3d" gives
            // "-005".
            if (neg) s.erase(0, 1);
            if (prec > 0 && static_cast<int>(s.size()) < prec) s.insert(0, prec - s.size(), '0');
            if (neg) s.insert(0, 1, '-');
            break;
        }
        case 'x': {
            if (a.VType != TVarRec::vtInteger) FormatError(Fmt);
            Int64 v = a.VInteger;
            // Narrowing to 32 bits first makes -1 print as FFFFFFFF instead of sixteen digits.
            s = (v < 0 && v >= INT32_MIN) ? Hex(static_cast<uint32_t>(v)) : Hex(static_cast<uint64_t>(v));
            if (prec > 0 && static_cast<int>(s.size()) < prec) s.insert(0, prec - s.size(), '0');
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            double v;
            // Integer arguments are not converted; a floating-point specifier accepts vtFloat
            // alone.
            if (a.VType == TVarRec::vtFloat) v = a.VFloat;
            else FormatError(Fmt);
            if (lc == 'e') s = FloatToStrF(v, ffExponent, prec < 0 ? 15 : std::max(prec, 1), 3);
            else if (lc == 'f') s = FloatToStrF(v, ffFixed, 18, prec < 0 ? 2 : prec);
            else if (lc == 'g') s = FloatToStrF(v, ffGeneral, prec < 0 ? 15 : std::max(prec, 1), 3);
            else s = FloatToStrF(v, ffNumber, 18, prec < 0 ? 2 : prec);
            if (lc == 'g') {
                // the general form shows its exponent without leading zeros
                auto e = s.find('E');
                if (e != std::string::npos) {
                    // Index of the first exponent digit, after a possible minus. The loop keeps
                    // the last digit, so "1E-005" becomes "1E-5" and an exponent of zero keeps its
                    // 0.
                    size_t d = e + 1 + (s[e + 1] == '-' ? 1 : 0);
                    while (d + 1 < s.size() && s[d] == '0') s.erase(d, 1);
                }
            }
            break;
        }
        case 's':
            if (a.VType == TVarRec::vtString || a.VType == TVarRec::vtChar) s = a.VString;
            else FormatError(Fmt);
            if (prec >= 0 && static_cast<int>(s.size()) > prec) s = CutToChars(s, static_cast<size_t>(prec));
            break;
        case 'c':
            if (a.VType == TVarRec::vtChar) s = a.VString;
            else FormatError(Fmt);
            break;
        case 'p':
            if (a.VType != TVarRec::vtPointer) FormatError(Fmt);
            s = IntToHex(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(a.VPointer)), 16);
            break;
        default:
            FormatError(Fmt);
        }
        // Width only pads and never cuts. A zero or negative width, which '*' can supply, adds
        // nothing.
        if (width > 0 && static_cast<int>(s.size()) < width) {
            if (left) s.append(width - s.size(), ' ');
            else s.insert(0, width - s.size(), ' ');
        }
        out += s;
    }
    return out;
}
}  // namespace

std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args) {
    return FormatImpl(Fmt, Args.begin(), Args.size());
}
std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args) {
    return FormatImpl(Fmt, Args.data(), Args.size());
}
