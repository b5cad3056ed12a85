// Curves: Bezier curve, chord-length cubic spline, polynomial interpolation.
//
// The arithmetic runs with the processor's floating-point exceptions masked;
// a "floating-point failure" (division by zero, overflow, invalid operation)
// shows as a value that is no longer finite, so each step checks the values
// it stores and reports its code when one is not.
#include "Curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

int32_t GeoStatus = 0;

namespace Curves {

bool CurveIsZero(Double x) { return std::fabs(x) <= 1e-7; }
bool CurveNotZero(Double x) { return std::fabs(x) > 1e-7; }
bool CurveNearlyEqual(Double a, Double b) { return std::fabs(b - a) <= std::fabs(a) * 2e-7; }
bool CurveClearlyGreater(Double a, Double b) { return a - std::fabs(a) * 2e-7 > b; }
bool CurveNotAbove(Double a, Double b) { return b <= a + std::fabs(a) * 2e-7; }
Double CurveReciprocal(Double x) { return CurveIsZero(x) ? 0.0 : 1.0 / x; }
Double CurveSquareSum(Double a, Double b) { return a * a + b * b; }

Double CurvePower(Double Exponent, Double Base) {
    GeoStatus = 0;
    if (CurveIsZero(Base)) {
        GeoStatus = 23;
        return 0;
    }
    if (CurveIsZero(Exponent)) return 1;
    if (CurveNearlyEqual(1, Exponent)) return Base;
    // The logarithm form needs a positive base; a negative one (never used by
    // the curves) takes the library power, exact for whole exponents.
    if (Base < 0) return std::pow(Base, Exponent);
    return std::exp(Exponent * std::log(Base));
}

Double CurveFactorial(Integer n) {
    static constexpr Double Table[17] = {1.0,
                                         1.0,
                                         2.0,
                                         6.0,
                                         24.0,
                                         120.0,
                                         720.0,
                                         5040.0,
                                         40320.0,
                                         362880.0,
                                         3628800.0,
                                         39916800.0,
                                         479001600.0,
                                         6227020800.0,
                                         87178291200.0,
                                         1307674368000.0,
                                         20922789888000.0};
    if (n < 0) return 1.0;
    if (n <= 16) return Table[n];
    Double f = 1.0;
    for (Integer i = 2; i <= n && std::isfinite(f); ++i) f *= i;
    return f;
}

bool CurveBinomialRow(Integer n, std::span<Double> Row) {
    if (n < 0) return true;
    Double nf = CurveFactorial(n);
    for (Integer k = 0; k <= n && size_t(k) < Row.size(); ++k) {
        Double v = nf / (CurveFactorial(n - k) * CurveFactorial(k));
        if (!std::isfinite(v)) {
            GeoStatus = 100;
            return false;
        }
        Row[size_t(k)] = v;
    }
    return true;
}

}  // namespace Curves

using namespace Curves;

// ---------------------------------------------------------------------------
// Bezier curve
// ---------------------------------------------------------------------------
void BezierCurve2D(std::span<const RXYCoord> Ctrl, Integer N, Integer OutCount, std::span<RXYCoord> Out) {
    GeoStatus = 0;
    if (N > BezierMaxPoints || (N > 0 && size_t(N) > Ctrl.size())) {
        GeoStatus = 45;
        return;
    }
    if (N < 3) {
        GeoStatus = 46;
        return;
    }
    // The points by value: Out may share its memory with Ctrl.
    std::array<Double, BezierMaxPoints + 1> PX{}, PY{};  // 1-based
    for (Integer i = 1; i <= N; ++i) {
        PX[size_t(i)] = Ctrl[size_t(i - 1)].X;
        PY[size_t(i)] = Ctrl[size_t(i - 1)].Y;
    }
    const Integer n = N - 1;  // the degree
    const Double step = CurveReciprocal(Double(OutCount) - 1.0);
    std::array<Double, BezierMaxPoints> C{};
    if (!CurveBinomialRow(n, C)) return;

    for (Integer k = 1; k <= OutCount && size_t(k - 1) < Out.size(); ++k) {
        const Double t = Double(k - 1) * step;
        Double x, y, f;
        // Horner-like form: one power per point, the ratio r kept at most 1.
        if (CurveNotAbove(0.5, t)) {
            const Double s = 1.0 - t;
            f = CurvePower(n, s);
            const Double r = t / s;
            x = PX[size_t(N)];
            y = PY[size_t(N)];
            for (Integer i = 1; i <= n; ++i) {
                x = r * x + C[size_t(n - i)] * PX[size_t(N - i)];
                y = r * y + C[size_t(n - i)] * PY[size_t(N - i)];
            }
        } else {
            f = CurvePower(n, t);
            const Double r = (1.0 - t) / t;
            x = PX[1];
            y = PY[1];
            for (Integer i = 1; i <= n; ++i) {
                x = r * x + C[size_t(i)] * PX[size_t(1 + i)];
                y = r * y + C[size_t(i)] * PY[size_t(1 + i)];
            }
        }
        Out[size_t(k - 1)].X = x * f;
        Out[size_t(k - 1)].Y = y * f;
    }
}

// ---------------------------------------------------------------------------
// Chord-length cubic spline
// ---------------------------------------------------------------------------
namespace {

// The working values of one point; the cubic coefficients belong to the span
// that starts at the point.
struct TSplineNode {
    Double H = 0;     // chord of the span ending here; at the first node the h1 + h2 of the left end
    Double T = 0;     // cumulative chord length
    Double Diag = 0;  // diagonal of the tangent system
    Double P[2] = {};
    Double S[2] = {};   // slopes of the span ending here
    Double M[2] = {};   // right-hand side, then tangent
    Double C3[2] = {};  // second derivative at the node
    Double C4[2] = {};  // third derivative on the span
};

bool Finite(Double a) { return std::isfinite(a); }
bool Finite(const Double (&v)[2]) { return std::isfinite(v[0]) && std::isfinite(v[1]); }

}  // namespace

void BSpline(std::span<const RXYCoord> Ctrl, Integer Count, Integer First, Integer Last, Integer OutCount,
             std::span<RXYCoord> Out) {
    GeoStatus = 0;
    if (int64_t(Last) - int64_t(First) + 1 < 3) GeoStatus = 64;
    if (Last <= First) GeoStatus = 63;
    if (GeoStatus != 0) return;
    // Points outside the array are no points.
    if (First < 1 || int64_t(Last) > int64_t(std::min<size_t>(Ctrl.size(), SplineMaxPoints))) {
        GeoStatus = 64;
        return;
    }

    // Nodes First..Last, indexed by point number; they live for this call only.
    std::vector<TSplineNode> Nd(size_t(Last) + 1);
    for (Integer i = First; i <= Last; ++i) {
        Nd[size_t(i)].P[0] = Ctrl[size_t(i - 1)].X;
        Nd[size_t(i)].P[1] = Ctrl[size_t(i - 1)].Y;
    }
    for (Integer i = First + 1; i <= Last; ++i) {
        TSplineNode& n = Nd[size_t(i)];
        const TSplineNode& p = Nd[size_t(i - 1)];
        const Double dx = n.P[0] - p.P[0], dy = n.P[1] - p.P[1];
        n.H = std::sqrt(CurveSquareSum(dx, dy));
        n.T = p.T + n.H;
        if (CurveIsZero(n.H)) {
            GeoStatus = 49;  // a repeated point: the later points have no node
            return;
        }
        n.S[0] = dx / n.H;
        n.S[1] = dy / n.H;
        if (!Finite(n.H) || !Finite(n.T) || !Finite(n.S)) {
            GeoStatus = 101;
            return;
        }
    }

    // Tangent system: left end, forward elimination, right end, back substitution.
    {
        TSplineNode& f = Nd[size_t(First)];
        const TSplineNode& n1 = Nd[size_t(First + 1)];
        const TSplineNode& n2 = Nd[size_t(First + 2)];
        const Double h1 = n1.H, h2 = n2.H;
        f.H = h1 + h2;
        f.Diag = h2;
        for (int c = 0; c < 2; ++c) f.M[c] = ((3 * h1 + 2 * h2) * h2 * n1.S[c] + h1 * h1 * n2.S[c]) / (h1 + h2);
        bool ok = Finite(f.H) && Finite(f.Diag) && Finite(f.M);

        for (Integer i = First + 1; ok && i <= Last - 1; ++i) {
            TSplineNode& n = Nd[size_t(i)];
            const TSplineNode& p = Nd[size_t(i - 1)];
            const TSplineNode& q = Nd[size_t(i + 1)];
            const Double g = -q.H / p.Diag;
            for (int c = 0; c < 2; ++c) n.M[c] = g * p.M[c] + 3 * (n.H * q.S[c] + q.H * n.S[c]);
            n.Diag = g * p.H + 2 * (n.H + q.H);
            ok = Finite(g) && Finite(n.M) && Finite(n.Diag);
        }
        if (ok) {
            TSplineNode& l = Nd[size_t(Last)];
            const TSplineNode& l1 = Nd[size_t(Last - 1)];
            const TSplineNode& l2 = Nd[size_t(Last - 2)];
            const Double a = l1.H, b = l.H, G = a + b;
            for (int c = 0; c < 2; ++c) l.M[c] = (b * b * (l1.P[c] - l2.P[c]) / a + a * (2 * G + b) * l.S[c]) / G;
            const Double g = -G / l1.Diag;
            l.Diag = a + g * a;  // zero with exactly three points
            for (int c = 0; c < 2; ++c) l.M[c] = (g * l1.M[c] + l.M[c]) / l.Diag;
            ok = Finite(g) && Finite(l.Diag) && Finite(l.M);
        }
        for (Integer j = Last - 1; ok && j >= First; --j) {
            TSplineNode& n = Nd[size_t(j)];
            const TSplineNode& q = Nd[size_t(j + 1)];
            for (int c = 0; c < 2; ++c) n.M[c] = (n.M[c] - n.H * q.M[c]) / n.Diag;
            ok = Finite(n.M);
        }
        if (!ok) {
            GeoStatus = 101;
            return;
        }
    }

    // Cubic coefficients of each span, kept at the node where it starts.
    for (Integer i = First + 1; i <= Last; ++i) {
        const TSplineNode& n = Nd[size_t(i)];
        TSplineNode& p = Nd[size_t(i - 1)];
        for (int c = 0; c < 2; ++c) {
            const Double d1 = (n.P[c] - p.P[c]) * CurveReciprocal(n.H);
            const Double d3 = p.M[c] + n.M[c] - 2 * d1;
            p.C3[c] = 2 * (d1 - p.M[c] - d3) / n.H;
            p.C4[c] = 6 * d3 / (n.H * n.H);
        }
        if (!Finite(p.C3) || !Finite(p.C4)) {
            GeoStatus = 102;
            return;
        }
    }

    // Evaluation at even steps of the chord length.
    const Double L = Nd[size_t(Last)].T;
    const Double step = L / (Double(OutCount) - 1.0);
    if (!Finite(step)) {
        GeoStatus = 103;
        return;
    }
    // The span search never passes Count, nor the last span that has coefficients.
    const Integer lastSpan = std::min(Count, Last - 1);
    Integer i = First;
    Double t = 0;
    for (Integer k = 1; k <= OutCount && size_t(k - 1) < Out.size(); ++k) {
        while (i + 1 <= lastSpan && CurveClearlyGreater(t, Nd[size_t(i + 1)].T)) ++i;
        const TSplineNode& n = Nd[size_t(i)];
        const Double dt = t - n.T;
        Double v[2];
        for (int c = 0; c < 2; ++c) v[c] = ((dt * n.C4[c] / 3 + n.C3[c]) * dt / 2 + n.M[c]) * dt + n.P[c];
        if (Finite(v)) {
            Out[size_t(k - 1)].X = v[0];
            Out[size_t(k - 1)].Y = v[1];
        } else {
            GeoStatus = 103;  // this point stays unwritten; the others go on
        }
        t += step;
    }
}

// ---------------------------------------------------------------------------
// Polynomial interpolation (Neville)
// ---------------------------------------------------------------------------
void tg_polynomial_pnt(Integer N, PolyXYCoord& List, Double X, Double& Y, Double& DY) {
    GeoStatus = 0;
    if (N > PolynomialMaxPoints) {
        GeoStatus = 30;
        return;
    }
    Y = 0;
    DY = 0;
    std::array<Double, PolynomialMaxPoints + 2> xa{}, ya{}, c{}, d{};  // 1-based
    Integer n = 0;
    Integer ns = 1;
    Double dif = 0;
    for (PolyXYCoord node = List; node != nullptr && n < N; node = node->Next) {
        ++n;
        xa[size_t(n)] = node->X;
        ya[size_t(n)] = node->Y;
        c[size_t(n)] = d[size_t(n)] = node->Y;
        const Double dift = std::fabs(X - node->X);
        if (n == 1) {
            dif = dift;
        } else if (CurveClearlyGreater(dif, dift)) {  // ties keep the earlier node
            ns = n;
            dif = dift;
        }
    }
    if (n == 0) return;
    Y = ya[size_t(ns)];
    --ns;
    for (Integer m = 1; m <= n - 1; ++m) {
        for (Integer i = 1; i <= n - m; ++i) {
            const Double ho = xa[size_t(i)] - X;
            const Double hp = xa[size_t(i + m)] - X;
            const Double den = ho - hp;
            if (CurveIsZero(den)) {
                GeoStatus = 31;
                return;
            }
            const Double w = (c[size_t(i + 1)] - d[size_t(i)]) / den;
            d[size_t(i)] = hp * w;
            c[size_t(i)] = ho * w;
        }
        if (2 * ns < n - m) {
            DY = c[size_t(ns + 1)];
        } else {
            DY = d[size_t(ns)];
            --ns;
        }
        Y += DY;
    }
}
