// Curves: smooth curves through or along a list of plane points.
//
// - BezierCurve2D: the Bezier curve of up to 30 control points.
// - BSpline: a parametric cubic spline through the points, parametrised by
//   chord length, with not-a-knot ends.
// - tg_polynomial_pnt: the value at one abscissa of the polynomial through up
//   to 10 points (Neville's scheme).
//
// No routine raises an error: each sets the global GeoStatus to 0 when it
// starts and to one of the codes below when it fails; the caller reads it
// after the call.
//
//   0   success
//   23  CurvePower: base within 1e-7 of zero (result 0)
//   30  tg_polynomial_pnt: more than 10 points
//   31  tg_polynomial_pnt: two points with the same abscissa
//   45  BezierCurve2D: more than 30 control points (or more than Ctrl holds)
//   46  BezierCurve2D: fewer than 3 control points
//   49  BSpline: two consecutive points coincide
//   63  BSpline: the last index is not above the first
//   64  BSpline: fewer than 3 points from the first to the last index (also:
//       the indices do not lie within Ctrl)
//   100 binomial row: a floating-point failure
//   101 BSpline: a floating-point failure while solving for the tangents
//   102 BSpline: a floating-point failure while computing the cubic coefficients
//   103 BSpline: a floating-point failure while computing the parameter step
//       (one output point) or an output point
//
// Point indices (N, Count, First, Last) count from 1 as the callers count
// their points: point 1 is Ctrl[0]. Results are written to Out[0], Out[1] ...
// (X and Y only); no routine writes beyond the end of Out.
#pragma once

#include <cstdint>
#include <span>

#include "System.h"

#pragma pack(push, 1)
// One plane point, 28 bytes: X, Y and 12 bytes that this unit neither reads
// nor writes (the curve synthesiser keeps them zero; its curve file stores the
// whole record).
struct RXYCoord {
    Double X = 0;
    Double Y = 0;
    uint8_t Reserved[12] = {};
};
#pragma pack(pop)
static_assert(sizeof(RXYCoord) == 28, "RXYCoord is a 28-byte record");

// One node of the point list of tg_polynomial_pnt: a field the routine does
// not read, X, Y, 16 bytes it does not read, and the link to the next node
// (nullptr at the end).
struct RPolyXYNode {
    int32_t Tag = 0;
    Double X = 0;
    Double Y = 0;
    uint8_t Reserved[16] = {};
    RPolyXYNode* Next = nullptr;
};
using PolyXYCoord = RPolyXYNode*;

// The outcome of the last curve routine (see the table above).
extern int32_t GeoStatus;

// Highest number of control points of a Bezier curve and of spline points.
inline constexpr int BezierMaxPoints = 30;
inline constexpr int SplineMaxPoints = 100;
inline constexpr int PolynomialMaxPoints = 10;

// The Bezier curve of the first N control points, sampled at OutCount points
// from t = 0 to t = 1 (OutCount 1: the first control point). N outside 3..30
// writes nothing. Ctrl is copied first, so Out may be the same array.
void BezierCurve2D(std::span<const RXYCoord> Ctrl, Integer N, Integer OutCount, std::span<RXYCoord> Out);

// The cubic spline through the points First..Last, sampled at OutCount points
// evenly by chord length. Count is the highest point index the sampling may
// take its span from. After any code above 0 Out is left as it was (a point
// that cannot be evaluated is skipped and gives 103). Ctrl is copied first.
void BSpline(std::span<const RXYCoord> Ctrl, Integer Count, Integer First, Integer Last, Integer OutCount,
             std::span<RXYCoord> Out);

// The value Y at X of the polynomial through the first N points of List, and
// DY, the size of its last correction (0 when there was none). A list shorter
// than N gives the polynomial through the points it has (no points: Y = 0).
void tg_polynomial_pnt(Integer N, PolyXYCoord& List, Double X, Double& Y, Double& DY);

// The building blocks of the routines above, public for their tests.
namespace Curves {
bool CurveIsZero(Double x);                    // |x| <= 1e-7
bool CurveNotZero(Double x);                   // |x| > 1e-7
bool CurveNearlyEqual(Double a, Double b);     // |b - a| <= |a| * 2e-7
bool CurveClearlyGreater(Double a, Double b);  // a - |a| * 2e-7 > b
bool CurveNotAbove(Double a, Double b);        // b <= a + |a| * 2e-7
Double CurveReciprocal(Double x);              // 0 when x is zero, else 1 / x
Double CurveSquareSum(Double a, Double b);     // a * a + b * b
// Base^Exponent; sets GeoStatus to 0, or to 23 (result 0) for a zero base.
Double CurvePower(Double Exponent, Double Base);
// n! from a table of the exact values up to 16!, by a running product above.
Double CurveFactorial(Integer n);
// Row[k] = n! / ((n - k)! k!) for k = 0..n (Row holds at least n + 1 values);
// a floating-point failure sets GeoStatus to 100 and stops. Gives false then.
bool CurveBinomialRow(Integer n, std::span<Double> Row);
}  // namespace Curves
