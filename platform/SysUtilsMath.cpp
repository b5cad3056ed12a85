// SysUtils: rounding with explicit saturation, the Math routines and the
// class library's random generator.
#include "SysUtils.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace {
template <class I> I Saturate(double X) {
    // NaN must be handled first, because it fails both comparisons below and would reach the cast.
    if (std::isnan(X)) return 0;
    // The limits as doubles: the upper one is exclusive (2^31 or 2^63 exactly).
    constexpr double Lo = static_cast<double>(std::numeric_limits<I>::min());
    // Negating Lo is exact, while the largest 64-bit integer has no exact double and would round
    // up to 2^63.
    constexpr double Hi = -Lo;
    if (X < Lo) return std::numeric_limits<I>::min();
    if (X >= Hi) return std::numeric_limits<I>::max();
    // Converting an out-of-range double to an integer is undefined, so this cast relies on the
    // checks above.
    return static_cast<I>(X);
}

double RoundHalfEven(double X) {
    // Independent of the current floating-point rounding mode.
    double f = std::floor(X);
    // The distance to the floor decides, and a tie goes to the even neighbour: 2.5 gives 2, 3.5
    // gives 4, and -2.5 has floor -3, which is odd, so it gives -2.
    double d = X - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
}  // namespace

[[noreturn]] void Abort() { throw EAbort("Operation aborted"); }

// Infinities and NaN skip the rounding step and go straight to Saturate, which turns them into the
// type's limits or 0.
Integer Round(double X) { return Saturate<Integer>(std::isfinite(X) ? RoundHalfEven(X) : X); }
Int64 Round64(double X) { return Saturate<Int64>(std::isfinite(X) ? RoundHalfEven(X) : X); }
Integer Trunc(double X) { return Saturate<Integer>(std::isfinite(X) ? std::trunc(X) : X); }
Int64 Trunc64(double X) { return Saturate<Int64>(std::isfinite(X) ? std::trunc(X) : X); }
Integer Ceil(double X) { return Saturate<Integer>(std::isfinite(X) ? std::ceil(X) : X); }
Integer Floor(double X) { return Saturate<Integer>(std::isfinite(X) ? std::floor(X) : X); }

// The result keeps the sign of X: -1.25 gives -0.25.
double Frac(double X) {
    if (!std::isfinite(X)) return std::numeric_limits<double>::quiet_NaN();
    return X - std::trunc(X);
}
double Int(double X) { return std::isfinite(X) ? std::trunc(X) : X; }

double Power(double Base, double Exponent) {
    // Tested before the base, so zero to the power of zero is 1 and does not raise the error
    // below.
    if (Exponent == 0) return 1.0;
    if (Base == 0 && Exponent < 0) throw EZeroDivide("Floating point division by zero");
    return std::pow(Base, Exponent);
}
double IntPower(double Base, int Exponent) {
    if (Exponent == 0) return 1.0;
    if (Base == 0 && Exponent < 0) throw EZeroDivide("Floating point division by zero");
    return std::pow(Base, static_cast<double>(Exponent));
}
double Sqrt(double X) { return std::sqrt(X); }
double Ln(double X) { return std::log(X); }
double Exp(double X) { return std::exp(X); }
double ArcTan(double X) { return std::atan(X); }
double ArcTan2(double Y, double X) { return std::atan2(Y, X); }
double ArcSin(double X) { return std::asin(X); }
double ArcCos(double X) { return std::acos(X); }
double Tan(double X) { return std::tan(X); }
double Hypot(double X, double Y) { return std::hypot(X, Y); }
double DegToRad(double Degrees) { return Degrees * (Pi / 180.0); }
double RadToDeg(double Radians) { return Radians * (180.0 / Pi); }
// NaN fails both comparisons and gives 0.
Integer Sign(double X) { return X > 0 ? 1 : (X < 0 ? -1 : 0); }
bool IsNan(double X) { return std::isnan(X); }
bool IsInfinite(double X) { return std::isinf(X); }

// The whole state of the generator, shared by both Random functions. Setting it to a fixed value
// repeats the same sequence.
uint32_t RandSeed = 0;

void Randomize() {
    auto t = std::chrono::system_clock::now().time_since_epoch();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t).count();
    RandSeed = static_cast<uint32_t>(ns ^ (ns >> 32));
}

namespace {
uint32_t NextRand() {
    // Unsigned arithmetic wraps modulo 2^32, which this recurrence depends on.
    RandSeed = RandSeed * 0x08088405u + 1u;
    return RandSeed;
}
}  // namespace

Integer Random(Integer Range) {
    // The state advances even when Range is not positive, so such a call still shifts the later
    // sequence.
    uint32_t r = NextRand();
    if (Range <= 0) return 0;
    // Scales the 32-bit value to 0..Range-1 by keeping the high half of the product: r = 2^31 with
    // Range 10 gives 5.
    return static_cast<Integer>((static_cast<uint64_t>(r) * static_cast<uint64_t>(Range)) >> 32);
}

// Dividing by 2^32 keeps the result at or above 0 and below 1.
double Random() { return static_cast<double>(NextRand()) / 4294967296.0; }
