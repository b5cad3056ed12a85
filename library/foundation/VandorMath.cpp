// Vandor: maths and number-format helpers shared by the instruments,
// potentiometers, graphs and recorders.
//
// The arithmetic runs in extended precision (long double) and is rounded to
// Double at the end, as the library's constants are extended constants.

#include <cmath>
#include <cstdlib>

#include "Graphics.h"
#include "SysUtils.h"
#include "Vandor.h"

namespace {

constexpr long double Eps = 1e-5L;

bool Tiny(long double V) { return std::fabs(V) < Eps; }

// Rounds to the nearest integer, halves to the even neighbour; values that do
// not fit an Integer (and NaN) saturate instead of being undefined.
Integer RoundToInt(long double V) {
    if (std::isnan(V)) return 0;
    const long double R = std::nearbyint(V);
    if (R >= 2147483647.0L) return 2147483647;
    if (R <= -2147483648.0L) return -2147483647 - 1;
    return static_cast<Integer>(R);
}

// The decimal exponent of V as the class library writes it with the pattern
// "0e-" (one mantissa digit, so 9600 gives 4 and 950 gives 3): the text is cut
// to 10 characters and everything up to and including the 'e' dropped. A value
// that gives no exponent (not finite) gives a number outside every prefix group.
constexpr int NoExponent = 1000;

int DecimalExponent(Double V) {
    if (!std::isfinite(V)) return NoExponent;
    AnsiString S = FormatFloat("0e-", V).substr(0, 10);
    const auto P = S.find('e');
    if (P == AnsiString::npos) return NoExponent;
    S.erase(0, P + 1);
    char* End = nullptr;
    const long E = std::strtol(S.c_str(), &End, 10);
    if (S.empty() || *End != '\0') return NoExponent;
    return static_cast<int>(E);
}

struct TPrefixGroup {
    const char* Prefix;
    Double Factor;  // multiplies a value into the prefixed number; 0 out of range
    Double Scale;   // FormatEinh: multiplier (Scale > 0) or divisor (Scale < 0) of the value
};

TPrefixGroup PrefixOf(int E) {
    if (E >= -15 && E <= -13) return {"f", 1e15, 1e15};
    if (E >= -12 && E <= -10) return {"p", 1e12, 1e12};
    if (E >= -9 && E <= -7) return {"n", 1e9, 1e9};
    if (E >= -6 && E <= -4) return {"u", 1e6, 1e6};
    if (E >= -3 && E <= -1) return {"m", 1e3, 1e3};
    if (E >= 0 && E <= 2) return {"", 1.0, 1.0};
    if (E >= 3 && E <= 5) return {"k", 1e-3, -1e3};
    if (E >= 6 && E <= 8) return {"M", 1e-6, -1e6};
    if (E >= 9 && E <= 11) return {"G", 1e-9, -1e9};
    if (E >= 12 && E <= 14) return {"T", 1e-12, -1e12};
    return {"", 0.0, 0.0};
}

AnsiString Bits(uint32_t Value, int Count) {
    AnsiString S(Count, HexDigits[0]);
    for (int i = 0; i < Count; ++i)
        if (Value & (uint32_t(1) << (Count - 1 - i))) S[i] = HexDigits[1];
    return S;
}

}  // namespace

Double SinA(Double A) { return static_cast<Double>(std::sin(A * DegRadFactor)); }

Double CosA(Double A) { return static_cast<Double>(std::cos(A * DegRadFactor)); }

Double ATan(Double X, Double Y) {
    if (Tiny(X)) {
        if (Tiny(Y)) return 0.0;
        return Y > 0 ? 90.0 : 270.0;
    }
    if (Tiny(Y)) return X > 0 ? 0.0 : 180.0;
    const long double a = std::atan(std::fabs(static_cast<long double>(Y) / X)) * Vandor::RadToDeg;
    if (X > 0) return static_cast<Double>(Y > 0 ? a : 360.0L - a);
    return static_cast<Double>(Y > 0 ? 180.0L - a : 180.0L + a);
}

namespace {

// Folds an angle of 0..360 into -90..90 (ArcSin) or 0..180 (ArcCos).
Double FoldAngle(Double R, Double Tol360) {
    if (std::fabs(360.0 - R) < Tol360) return 0.0;
    if (R > 270.0) {
        R -= 360.0;
        if (std::fabs(R) < 1e-5) R = 0.0;
    }
    return R;
}

}  // namespace

Double Vandor::ArcSin(Double V) {
    if (Tiny(V)) return 0.0;
    if (V > 0) {
        if (Tiny(1.0L - V)) return 90.0;
    } else if (Tiny(1.0L + V)) {
        return -90.0;
    }
    const long double Q = V / std::sqrt(1.0L - static_cast<long double>(V) * V);
    return FoldAngle(ATan(1.0, static_cast<Double>(Q)), 1e-6);
}

Double Vandor::ArcCos(Double V) {
    if (Tiny(V)) return 90.0;
    if (V > 0) {
        if (Tiny(1.0L - V)) return 0.0;
    } else if (Tiny(1.0L + V)) {
        return 180.0;
    }
    const long double Q = V / std::sqrt(1.0L - static_cast<long double>(V) * V);
    return FoldAngle(ATan(static_cast<Double>(Q), 1.0), 1e-5);
}

void RotatePnt(Double A, const TPoint& Centre, const TPoint& P, TPoint& Out) {
    if (A == 0) {
        Out = P;
        return;
    }
    const long double a = A * DegRadFactor;
    const long double c = std::cos(a), s = std::sin(a);
    const long long dx = static_cast<long long>(P.X) - Centre.X;
    const long long dy = static_cast<long long>(P.Y) - Centre.Y;
    const TPoint R(RoundToInt(Centre.X + dx * c - dy * s), RoundToInt(Centre.Y + dy * c + dx * s));
    Out = R;
}

void RotatePntF(Double A, const rxyCoord& Centre, const rxyCoord& P, rxyCoord& Out) {
    if (A == 0) {
        Out = P;
        return;
    }
    const long double a = A * DegRadFactor;
    const long double c = std::cos(a), s = std::sin(a);
    const long double dx = static_cast<long double>(P.x) - Centre.x;
    const long double dy = static_cast<long double>(P.y) - Centre.y;
    rxyCoord R;
    R.x = static_cast<Double>(Centre.x + dx * c - dy * s);
    R.y = static_cast<Double>(Centre.y + dy * c + dx * s);
    Out = R;
}

Boolean PtInCircle(const TPoint& P, Integer R, const TPoint& Centre) {
    // The squares are whole numbers below 2^64, exact in extended precision.
    const long double dx = static_cast<long double>(static_cast<long long>(P.X) - Centre.X);
    const long double dy = static_cast<long double>(static_cast<long long>(P.Y) - Centre.Y);
    return R > std::sqrt(dx * dx + dy * dy);
}

void SwapInt(Integer& A, Integer& B) {
    const Integer T = A;
    A = B;
    B = T;
}

Double NextNonLinear(Double V) {
    if (V < 0.01) return 0.001;
    if (V < 0.1) return 0.01;
    if (V < 1) return 0.1;
    if (V < 10) return 1;
    if (V < 100) return 10;
    if (V < 1000) return 100;
    if (V < 10000) return 1000;
    if (V < 100000) return 10000;
    return 100000;
}

Double Log10(Double V) {
    if (V > 0) return static_cast<Double>(std::log(static_cast<long double>(V)) * Log10Factor);
    return 0.0;
}

Double Exp10(Double V) { return static_cast<Double>(std::exp(V * Exp10Factor)); }

Integer CheckVal(Double V) {
    if (V - std::trunc(V) == 0) return 0;
    if (V < 0.01) return 3;
    if (V < 0.1) return 2;
    if (V < 1) return 1;
    return 0;
}

Integer CheckDecimal(Double V) {
    const Double A = std::fabs(V);
    if (A == 0) return 0;
    if (A < 0.01) return 4;
    if (A < 0.1) return 3;
    if (A < 1) return 2;
    if (A < 10) return 1;
    return 0;
}

Integer CheckLength(Double A, Double B, TCanvas* Canvas) {
    const AnsiString SA = FloatToStrF(A, ffFixed, 4, CheckVal(A)).substr(0, 10);
    const AnsiString SB = FloatToStrF(B, ffFixed, 4, CheckVal(B)).substr(0, 10);
    const Integer WA = Canvas->TextWidth(SA);
    const Integer WB = Canvas->TextWidth(SB);
    return WA > WB ? WA : WB;
}

void LogValText(Double V, Integer X, Integer Y, TCanvas* Canvas) {
    Canvas->TextOut(X, Y, "10");
    X += Canvas->TextWidth("10");
    Y -= 3;
    TFont* F = Canvas->Font();
    // The height is kept rather than the size in points, so that a font given
    // by its cell height comes back unchanged.
    const int SavedHeight = F->Height();
    F->SetHeight(std::abs(F->Height() * 9 / 10));
    AnsiString Exponent = FormatFloat("0e-", V).substr(0, 10);
    Exponent.erase(0, 2);
    Canvas->TextOut(X, Y, Exponent);
    F->SetHeight(SavedHeight);
}

AnsiString FormatBasis(Double A, Double B, Double& Factor, const AnsiString& Unit) {
    const Double M = std::fabs(A) > std::fabs(B) ? std::fabs(A) : std::fabs(B);
    const TPrefixGroup G = PrefixOf(DecimalExponent(M));
    Factor = G.Factor;
    return G.Prefix + Unit;
}

AnsiString FormatEinh(Double V, const AnsiString& Unit, Boolean EngDigits, Boolean KeepZeros) {
    const int E = DecimalExponent(V);
    const TPrefixGroup G = PrefixOf(E);
    if (G.Scale == 0)
        V = 0.0;
    else if (G.Scale > 0)
        V = V * G.Scale;
    else
        V = V / -G.Scale;
    int D = 0;
    if (EngDigits) {
        D = std::abs(E) % 3;
        if (D == 0) D = 3;
    }
    AnsiString Text = FloatToStrF(V, ffFixed, 4, D);
    if (D >= 2 && !KeepZeros) {
        while (Text.size() >= 2 && Text.back() == '0' && Text[Text.size() - 2] != DecimalSeparator)
            Text.pop_back();
    }
    return Text + G.Prefix + Unit;
}

AnsiString BinaryByte(Byte B) { return Bits(B, 8); }

AnsiString BinaryWord(Word W) { return Bits(W, 16); }

AnsiString BinaryLong(Integer L) { return Bits(static_cast<uint32_t>(L), 32); }
