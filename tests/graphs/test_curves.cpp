// Curves: the building blocks, the Bezier curve against a direct Bernstein
// sum, the spline's interpolation, end conditions and smoothness, Neville's
// scheme, and every status code with its "nothing written" rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Curves.h"

using namespace Curves;

namespace {

std::vector<RXYCoord> Pts(std::initializer_list<std::pair<double, double>> P) {
    std::vector<RXYCoord> v;
    for (auto [x, y] : P) {
        RXYCoord r;
        r.X = x;
        r.Y = y;
        v.push_back(r);
    }
    return v;
}

// A buffer whose points all hold a marker value, to see what was written.
std::vector<RXYCoord> Marked(size_t n) {
    std::vector<RXYCoord> v(n);
    for (auto& p : v) p.X = p.Y = -777.0;
    return v;
}
bool Untouched(const std::vector<RXYCoord>& v) {
    for (const auto& p : v)
        if (p.X != -777.0 || p.Y != -777.0) return false;
    return true;
}

// The Bernstein sum written out, for comparison.
RXYCoord Bernstein(const std::vector<RXYCoord>& c, int N, double t) {
    int n = N - 1;
    RXYCoord r;
    for (int i = 0; i <= n; ++i) {
        double b = std::tgamma(n + 1.0) / (std::tgamma(i + 1.0) * std::tgamma(n - i + 1.0)) * std::pow(t, i) *
                   std::pow(1 - t, n - i);
        r.X += b * c[size_t(i)].X;
        r.Y += b * c[size_t(i)].Y;
    }
    return r;
}

}  // namespace

TEST(Curves, BuildingBlocks) {
    GeoStatus = 99;
    EXPECT_EQ(CurvePower(2, 0), 0);
    EXPECT_EQ(GeoStatus, 23);
    struct {
        double e, b, want;
    } powers[] = {{0, 5, 1}, {1, 5, 5}, {3, 2, 8}, {0.5, 9, 3}, {2, -3, 9}};
    for (auto c : powers) {
        EXPECT_NEAR(CurvePower(c.e, c.b), c.want, 1e-12) << c.e << " " << c.b;
        EXPECT_EQ(GeoStatus, 0);
    }
    EXPECT_EQ(CurveFactorial(0), 1);
    EXPECT_EQ(CurveFactorial(16), 20922789888000.0);
    EXPECT_EQ(CurveFactorial(17), 17 * CurveFactorial(16));
    EXPECT_EQ(CurveFactorial(20), 2432902008176640000.0);
    double row[6];
    ASSERT_TRUE(CurveBinomialRow(5, row));
    EXPECT_EQ(std::vector<double>(row, row + 6), (std::vector<double>{1, 5, 10, 10, 5, 1}));
    // Tolerances are relative to the first argument.
    EXPECT_TRUE(CurveIsZero(1e-7));
    EXPECT_FALSE(CurveIsZero(1.1e-7));
    EXPECT_TRUE(CurveNearlyEqual(1e6, 1e6 + 0.1));
    EXPECT_FALSE(CurveClearlyGreater(1e6, 1e6 - 0.1));
    EXPECT_TRUE(CurveClearlyGreater(1e6, 1e6 - 1));
    EXPECT_TRUE(CurveNotAbove(0.5, 0.5 + 5e-8));
    EXPECT_FALSE(CurveNotAbove(0.5, 0.5 + 2e-7));
    EXPECT_EQ(CurveReciprocal(0), 0);
    EXPECT_EQ(CurveReciprocal(4), 0.25);
}

TEST(Curves, BezierOfThreePoints) {
    auto c = Pts({{0, 0}, {1, 2}, {2, 0}});
    auto out = Marked(3);
    GeoStatus = 99;
    BezierCurve2D(c, 3, 3, out);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_EQ(+out[0].X, 0);
    EXPECT_EQ(+out[0].Y, 0);
    EXPECT_DOUBLE_EQ(+out[1].X, 1);
    EXPECT_DOUBLE_EQ(+out[1].Y, 1);
    EXPECT_DOUBLE_EQ(+out[2].X, 2);
    EXPECT_DOUBLE_EQ(+out[2].Y, 0);
}

// Both halves of the Horner-like evaluation against the plain sum, for the
// highest degree and an odd count of output points (t = 0.5 lies on one).
TEST(Curves, BezierMatchesBernsteinSum) {
    std::vector<RXYCoord> c(100);
    for (int i = 0; i < 30; ++i) {
        c[size_t(i)].X = i * 3.0 + std::sin(i);
        c[size_t(i)].Y = 50 * std::cos(i * 0.7);
    }
    for (int N : {4, 17, 30}) {
        auto out = Marked(41);
        BezierCurve2D(c, N, 41, out);
        ASSERT_EQ(GeoStatus, 0);
        for (int k = 0; k < 41; ++k) {
            RXYCoord want = Bernstein(c, N, k / 40.0);
            EXPECT_NEAR(+out[size_t(k)].X, +want.X, 1e-9 * (1 + std::fabs(+want.X))) << N << " " << k;
            EXPECT_NEAR(+out[size_t(k)].Y, +want.Y, 1e-9 * (1 + std::fabs(+want.Y))) << N << " " << k;
        }
        EXPECT_NEAR(+out[40].X, +c[size_t(N - 1)].X, 1e-9);  // ends at the last control point
    }
    // The curve may be written over its own control points.
    auto same = c;
    BezierCurve2D(same, 30, 41, same);
    auto out = Marked(41);
    BezierCurve2D(c, 30, 41, out);
    for (int k = 0; k < 41; ++k) EXPECT_EQ(+same[size_t(k)].X, +out[size_t(k)].X);
}

TEST(Curves, BezierRefusalsAndShortOutput) {
    auto c = Pts({{1, 2}, {3, 4}, {5, 0}, {7, 1}});
    std::vector<RXYCoord> big(40);
    struct {
        std::vector<RXYCoord>* ctrl;
        int n, status;
    } cases[] = {{&c, 2, 46}, {&c, 0, 46}, {&c, -5, 46}, {&big, 31, 45}, {&c, 5, 45}};
    for (auto k : cases) {
        auto out = Marked(8);
        GeoStatus = 0;
        BezierCurve2D(*k.ctrl, k.n, 8, out);
        EXPECT_EQ(GeoStatus, k.status) << k.n;
        EXPECT_TRUE(Untouched(out)) << k.n;
    }
    auto one = Marked(3);
    BezierCurve2D(c, 4, 1, one);  // one point: t = 0
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_EQ(+one[0].X, 1);
    EXPECT_EQ(+one[0].Y, 2);
    EXPECT_TRUE(Untouched({one[1], one[2]}));
    auto none = Marked(3);
    BezierCurve2D(c, 4, 0, none);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_TRUE(Untouched(none));
    // More points asked for than Out holds: only Out is written, with the
    // values of the full sampling.
    auto full = Marked(9), shortOut = Marked(4);
    BezierCurve2D(c, 4, 9, full);
    BezierCurve2D(c, 4, 9, shortOut);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(+shortOut[size_t(k)].Y, +full[size_t(k)].Y);
}

TEST(Curves, SplineOfFourPointsIsTheirCubic) {
    auto c = Pts({{0, 0}, {3, 4}, {6, 0}, {9, 4}});
    c.resize(100);
    auto out = Marked(7);
    BSpline(c, 4, 1, 4, 7, out);
    ASSERT_EQ(GeoStatus, 0);
    auto want = Pts({{0, 0}, {1.5, 4}, {3, 4}, {4.5, 2}, {6, 0}, {7.5, 0}, {9, 4}});
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(+out[k].X, +want[k].X, 1e-9) << k;
        EXPECT_NEAR(+out[k].Y, +want[k].Y, 1e-9) << k;
    }
}

// The cubic through four points in the chord-length parameter, by Lagrange.
double Cubic4(const double (&t)[4], const double (&v)[4], double at) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        double l = 1;
        for (int j = 0; j < 4; ++j)
            if (j != i) l *= (at - t[j]) / (t[i] - t[j]);
        sum += l * v[i];
    }
    return sum;
}

// Unequal chords (5, 10, 13): the two end conditions make it one cubic as well.
TEST(Curves, SplineOfFourUnevenPointsIsTheirCubic) {
    auto c = Pts({{0, 0}, {3, 4}, {9, 12}, {21, 17}});
    const double t[4] = {0, 5, 15, 28}, x[4] = {0, 3, 9, 21}, y[4] = {0, 4, 12, 17};
    auto out = Marked(29);
    BSpline(c, 4, 1, 4, 29, out);
    ASSERT_EQ(GeoStatus, 0);
    for (int k = 0; k < 29; ++k) {
        EXPECT_NEAR(+out[size_t(k)].X, Cubic4(t, x, k), 1e-9) << k;
        EXPECT_NEAR(+out[size_t(k)].Y, Cubic4(t, y, k), 1e-9) << k;
    }
}

// Seven points with whole-numbered chords of different lengths: with a step of
// 1/per the control points are output points. The curve passes through them
// and is twice continuously differentiable at the inner ones.
TEST(Curves, SplinePassesThroughEveryPointSmoothly) {
    auto c = Pts({{0, 0}, {3, 4}, {9, 12}, {9, 17}, {21, 22}, {21, 30}, {27, 38}});
    const int node[7] = {0, 5, 15, 20, 33, 41, 51};  // cumulative chord lengths
    const int per = 100;                              // samples per unit of chord length
    auto fine = Marked(51 * per + 1);
    BSpline(c, 7, 1, 7, 51 * per + 1, fine);
    ASSERT_EQ(GeoStatus, 0);
    for (size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(+fine[size_t(node[j] * per)].X, +c[j].X, 1e-9) << j;
        EXPECT_NEAR(+fine[size_t(node[j] * per)].Y, +c[j].Y, 1e-9) << j;
    }
    const double d = 1.0 / per;
    for (int j = 1; j <= 5; ++j) {
        size_t k = size_t(node[j] * per);
        for (int axis = 0; axis < 2; ++axis) {
            auto v = [&](size_t i) { return axis ? +fine[i].Y : +fine[i].X; };
            double slopeL = (v(k) - v(k - 1)) / d, slopeR = (v(k + 1) - v(k)) / d;
            double curvL = (v(k) - 2 * v(k - 1) + v(k - 2)) / (d * d);
            double curvR = (v(k + 2) - 2 * v(k + 1) + v(k)) / (d * d);
            EXPECT_NEAR(slopeL, slopeR, 0.05) << "point " << j + 1 << " axis " << axis;
            EXPECT_NEAR(curvL, curvR, 0.05) << "point " << j + 1 << " axis " << axis;
        }
    }
}

TEST(Curves, SplineFailuresWriteNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto good = Pts({{0, 0}, {1, 2}, {3, 1}, {4, 4}, {6, 0}});
    auto repeated = Pts({{0, 0}, {1, 2}, {1, 2}, {4, 4}, {6, 0}});
    auto three = Pts({{0, 0}, {1, 2}, {3, 1}});
    auto withNan = Pts({{0, 0}, {1, nan}, {3, 1}, {4, 4}});
    auto huge = Pts({{0, 0}, {1e200, 1e200}, {-1e200, 3e200}, {4, 4}});
    struct {
        const char* what;
        std::vector<RXYCoord>* ctrl;
        int first, last, outCount, status;
    } cases[] = {
        {"first = last", &good, 1, 1, 8, 63},    {"last below first", &good, 3, 2, 8, 63},
        {"two points", &good, 1, 2, 8, 64},      {"last beyond the points", &good, 1, 6, 8, 64},
        {"first below 1", &good, 0, 4, 8, 64},   {"repeated point", &repeated, 1, 5, 8, 49},
        {"three points", &three, 1, 3, 8, 101},  {"not a number", &withNan, 1, 4, 8, 101},
        {"overflow", &huge, 1, 4, 8, 101},       {"one output point", &good, 1, 5, 1, 103},
    };
    for (auto k : cases) {
        auto out = Marked(8);
        GeoStatus = 0;
        BSpline(*k.ctrl, k.last, k.first, k.last, k.outCount, out);
        EXPECT_EQ(GeoStatus, k.status) << k.what;
        EXPECT_TRUE(Untouched(out)) << k.what;
    }
    // Out shorter than the sampling: only Out is written, ending nowhere near
    // the last point.
    auto shortOut = Marked(3);
    BSpline(good, 5, 1, 5, 64, shortOut);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_EQ(+shortOut[0].X, 0);
    EXPECT_LT(+shortOut[2].X, 1);
}

// The curve synthesiser's call: all the points of a channel, spans taken no
// further than Count.
TEST(Curves, SplineSpansStopAtCount) {
    auto c = Pts({{0, 0}, {3, 4}, {8, 4}, {8, 9}, {4, 12}});
    auto all = Marked(21), capped = Marked(21);
    BSpline(c, 5, 1, 5, 21, all);
    BSpline(c, 2, 1, 5, 21, capped);  // the span of points 2..3 goes on past point 3
    ASSERT_EQ(GeoStatus, 0);
    for (size_t k = 0; k <= 10; ++k) EXPECT_NEAR(+capped[k].X, +all[k].X, 1e-9) << k;
    EXPECT_GT(std::fabs(+capped[20].X - +c[4].X) + std::fabs(+capped[20].Y - +c[4].Y), 1.0);
}

TEST(Curves, PolynomialInterpolation) {
    std::vector<RPolyXYNode> nodes(12);
    auto link = [&](int n, auto f) {
        for (int i = 0; i < n; ++i) {
            nodes[size_t(i)].X = i;
            nodes[size_t(i)].Y = f(double(i));
            nodes[size_t(i)].Next = i + 1 < n ? &nodes[size_t(i + 1)] : nullptr;
        }
        return &nodes[0];
    };
    double y = -1, dy = -1;
    PolyXYCoord list = link(3, [](double x) { return x * x; });
    tg_polynomial_pnt(3, list, 3, y, dy);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_NEAR(y, 9, 1e-12);
    // Ten points of a cubic: the value anywhere, and a last correction of ~0.
    list = link(10, [](double x) { return x * x * x - 2 * x + 1; });
    tg_polynomial_pnt(10, list, 2.5, y, dy);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_NEAR(y, 2.5 * 2.5 * 2.5 - 5 + 1, 1e-9);
    EXPECT_NEAR(dy, 0, 1e-9);
    // Only the first N points count, even when a later one lies nearer to X.
    list = link(6, [](double x) { return x < 3 ? x : 100.0; });
    tg_polynomial_pnt(2, list, 5, y, dy);
    EXPECT_NEAR(y, 5, 1e-12);
    // A list shorter than N: the polynomial through the points there are.
    list = link(3, [](double x) { return x * x; });
    tg_polynomial_pnt(7, list, 4, y, dy);
    EXPECT_EQ(GeoStatus, 0);
    EXPECT_NEAR(y, 16, 1e-12);
    PolyXYCoord empty = nullptr;
    tg_polynomial_pnt(3, empty, 4, y, dy);
    EXPECT_EQ(y, 0);
    // Refusals.
    list = link(11, [](double x) { return x; });
    y = -1;
    tg_polynomial_pnt(11, list, 1, y, dy);
    EXPECT_EQ(GeoStatus, 30);
    EXPECT_EQ(y, -1);
    list = link(3, [](double x) { return x; });
    nodes[2].X = 1;  // the same abscissa as the second point
    tg_polynomial_pnt(3, list, 0.5, y, dy);
    EXPECT_EQ(GeoStatus, 31);
}
