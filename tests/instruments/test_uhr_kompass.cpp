// The compass: course folding, the short-way deviation, the read-out texts,
// damping on the timer service, drawing before and after the first paint,
// marker and read-out pixels, odd sizes, and pictures of shapes and sizes.
#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "InstrumentTestSupport.h"
#include "TestSupport.h"
#include "Uhr.h"

using namespace InstrumentTest;

namespace {

using TCompass = TProbe<TKompass>;

// Gives the tests below the name Kompass and takes all its behaviour from FreshTimerService. The
// tests that call VandorTick() or count timer entries depend on that base.
class Kompass : public FreshTimerService {};

// Writes the picture and a doubled copy for viewing. Fast transformation repeats pixels without
// smoothing, so single-pixel errors stay visible in the _x2 file.
void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 2, Img.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x2");
}

// Screen direction from A to B, degrees clockwise from straight up.
double Direction(TPoint A, TPoint B) {
    // The arguments are swapped against the usual atan2(y, x) and the vertical difference is A
    // minus B, because screen Y grows downward. From (100,100) to (150,100) this is atan2(50, 0) =
    // 90. To (50,100) it gives -90, which the next line turns into 270.
    double a = std::atan2(double(B.X - A.X), double(A.Y - B.Y)) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// Expects at least three points. The integer division drops fractions, which still leaves a pixel
// well inside a filled marker, so colour checks do not hit its edge.
TPoint Centroid(const TPoint* P) {
    return TPoint((P[0].X + P[1].X + P[2].X) / 3, (P[0].Y + P[1].Y + P[2].Y) / 3);
}

// Right and Bottom are exclusive, so an empty rectangle counts as equal. R must lie within both
// images, since pixel() is called without a range check.
bool SameRegion(const QImage& A, const QImage& B, const TRect& R) {
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) return false;
    return true;
}

}  // namespace

TEST_F(Kompass, Defaults) {
    TKompass k(nullptr);
    EXPECT_EQ(k.Width(), 200);
    EXPECT_EQ(k.Height(), 200);
    EXPECT_EQ(k.CourseIs(), 0);
    EXPECT_EQ(k.Damping(), 0);
    EXPECT_EQ(k.Shape(), sstRoundRect);
    EXPECT_EQ(k.ColBack(), clNavy);
    EXPECT_EQ(k.ColCircle(), clLime);
    EXPECT_EQ(k.ColInner(), clSilver);
    EXPECT_EQ(k.ColDisp2(), clYellow);
    EXPECT_FALSE(k.Painted());
}

TEST_F(Kompass, CoursesAreFoldedOnceEachWay) {
    // Courses are tenths of a degree. At or beyond a full turn, one turn of 3600 is taken off or
    // added, once and not repeatedly: 7300 becomes 3700, still more than a turn. Smaller negative
    // values keep their sign, so -5 is not turned into 3595. At the int limits the step goes
    // toward zero and cannot overflow.
    const struct {
        int In, Stored;
    } cases[] = {{0, 0},     {3599, 3599}, {3600, 0},       {-3600, 0},         {7300, 3700},
                 {-5, -5},   {-3601, -1},  {-3599, -3599},  {INT_MAX, INT_MAX - 3600},
                 {INT_MIN, INT_MIN + 3600}};
    for (const auto& c : cases) {
        TKompass k(nullptr);
        k.SetCourseIs(c.In);
        EXPECT_EQ(k.CourseIs(), c.Stored) << c.In;
        // the set course is stored as given
        k.SetCourseShould(c.In);
        EXPECT_EQ(k.CourseShould(), c.In) << c.In;
    }
    TCompass k;
    // The texts are filled by drawing, so the compass has to be painted before the setters can
    // change them. The stored 3700 is then shown as 370.0, without further folding.
    k.Render();
    k.SetCourseIs(-5);
    EXPECT_EQ(k.CourseText(), " -0.5");
    k.SetCourseIs(7300);
    EXPECT_EQ(k.CourseText(), "370.0");
}

TEST_F(Kompass, ReadoutTextsFitFourCells) {
    // Not counting the decimal point, each text has four characters, padded on the left. When a
    // minus and three digits use them up, the decimal goes and the value is rounded: -1799 tenths
    // is -179.9 and reads -180. Rounding can also carry: 999.96 tenths is 99.996 and reads 100.0.
    const struct {
        double Tenths;
        const char* Text;
    } cases[] = {{0, "  0.0"},     {50, "  5.0"},     {3595, "359.5"},  {1800, "180.0"},  {-200, "-20.0"},
                 {-999, "-99.9"},  {-1100, "-110"},   {-1799, "-180"},  {999.96, "100.0"}};
    for (const auto& c : cases) EXPECT_EQ(TKompass::ReadoutText(c.Tenths), c.Text) << c.Tenths;
    // Values that are not finite have no digits to show, so four 0x7f characters stand in for
    // them.
    EXPECT_EQ(TKompass::ReadoutText(std::numeric_limits<double>::quiet_NaN()), "\x7f\x7f\x7f\x7f");
    EXPECT_EQ(TKompass::ReadoutText(HUGE_VAL), "\x7f\x7f\x7f\x7f");
}

TEST_F(Kompass, DeviationGainsATurnOnlyAtMinus180) {
    // The deviation is set course minus course, and a turn is added at -1800 or below. So 100 -
    // 3500 = -3400 becomes 200, shown as 20.0, and 0 - 1800 becomes 180.0, while -1000 stays -100.
    // Large positive results are not reduced: 2500 reads 250.0. The last case, 10000 degrees, does
    // not fit and gives the 0x7f filler.
    const struct {
        int Is, Should;
        const char* Dev;
    } cases[] = {{100, 3500, "340.0"}, {3500, 100, " 20.0"}, {0, 1800, "180.0"}, {1800, 0, "180.0"},
                 {0, 1000, "100.0"},   {0, 2500, "250.0"},   {900, 900, "  0.0"}, {1000, 0, "-100"},
                 {0, 100000, "\x7f\x7f\x7f\x7f"}};
    for (const auto& c : cases) {
        TCompass k;
        k.Render();
        k.SetCourseIs(c.Is);
        k.SetCourseShould(c.Should);
        EXPECT_EQ(k.DeviationText(), c.Dev) << c.Is << " " << c.Should;
    }
}

TEST_F(Kompass, DampingClampsAndFiltersOncePerTick) {
    // Damping is limited to 0 through 10 when it is set.
    const struct {
        int In, Stored;
    } clamps[] = {{15, 10}, {-3, 0}, {5, 5}, {10, 10}, {INT_MIN, 0}};
    for (const auto& c : clamps) {
        TKompass k(nullptr);
        k.SetDamping(c.In);
        EXPECT_EQ(k.Damping(), c.Stored) << c.In;
    }

    TCompass k;
    k.SetDamping(10);
    k.Render();
    k.SetCourseIs(1100);
    EXPECT_DOUBLE_EQ(k.ShownCourse(), 0);  // damped: the setter draws nothing
    // Each tick moves the shown course by the remaining distance divided by damping plus one. With
    // damping 10 the first step is 1100 / 11 = 100, the second (1100 - 100) / 11, about 90.9.
    VandorTick();
    EXPECT_DOUBLE_EQ(k.ShownCourse(), 100);
    VandorTick();
    EXPECT_DOUBLE_EQ(k.ShownCourse(), 100 + 1000.0 / 11);
    // The distance shrinks by 10/11 per tick and never quite reaches zero in theory. After 400
    // more ticks it is far below the tolerance.
    for (int i = 0; i < 400; ++i) VandorTick();
    EXPECT_NEAR(k.ShownCourse(), 1100, 1e-6);
    EXPECT_EQ(k.CourseText(), "110.0");
    // Point 0 of the marker is its tip. The tolerance allows for whole-pixel coordinates.
    EXPECT_NEAR(Direction(k.Centre(), k.NorthMarker()[0]), 110, 1.5);
}

TEST_F(Kompass, DampedTurnFrom3590To10GoesBackThroughSouth) {
    TCompass k;
    k.SetCourseIs(3590);
    k.Render();
    // Damping is switched on only after the paint, so the compass starts exactly at 3590 instead
    // of having to approach it.
    k.SetDamping(3);
    k.SetCourseIs(10);
    bool passedSouth = false;
    double last = k.ShownCourse();
    for (int i = 0; i < 200; ++i) {
        VandorTick();
        EXPECT_LE(k.ShownCourse(), last);  // always turning the same way, down through the numbers
        last = k.ShownCourse();
        // The filter works on the plain numbers and knows no wrap at 3600. With damping 3 a
        // quarter of the distance goes per tick: 3590, 2695, 2023.75, about 1520. The last two lie
        // within 300 of south, so the window must be wide enough for such large steps.
        if (std::fabs(last - 1800) < 300) {
            passedSouth = true;
            EXPECT_NEAR(Direction(k.Centre(), k.NorthMarker()[0]), last / 10, 2);
        }
    }
    EXPECT_TRUE(passedSouth);
    EXPECT_NEAR(k.ShownCourse(), 10, 1e-6);
}

TEST_F(Kompass, WithoutDampingTheMarkersTurnAtOnceOnTheScreen) {
    TCompass k;
    const QImage before = k.Render();
    // The old positions are kept because the marker points change with the course. Later they show
    // whether the markers were wiped where they had been.
    const TPoint north0 = Centroid(k.NorthMarker()), south0 = Centroid(k.SouthMarker());
    EXPECT_EQ(At(before, north0), clRed);
    EXPECT_EQ(At(before, south0), clRed);
    EXPECT_LT(k.NorthMarker()[0].Y, k.NorthMarker()[1].Y);  // north points outward
    EXPECT_GT(k.SouthMarker()[0].Y, k.Centre().Y);
    EXPECT_LT(k.SouthMarker()[0].Y, k.SouthMarker()[1].Y);  // south points inward

    k.SetCourseIs(900);  // no tick: drawn by the setter
    const QImage after = k.Shown();
    EXPECT_NEAR(Direction(k.Centre(), k.NorthMarker()[0]), 90, 1);
    EXPECT_NEAR(Direction(k.Centre(), k.SouthMarker()[0]), 270, 1);
    EXPECT_EQ(At(after, Centroid(k.NorthMarker())), clRed);
    EXPECT_EQ(At(after, Centroid(k.SouthMarker())), clRed);
    // Turning has to restore the face under the old markers as well as draw the new ones.
    EXPECT_NE(At(after, north0), clRed);
    EXPECT_NE(At(after, south0), clRed);
    EXPECT_EQ(k.CourseText(), " 90.0");
    EXPECT_EQ(k.DeviationText(), "-90.0");
}

TEST_F(Kompass, ASetCourseReachesTheScreenWithoutATick) {
    TCompass k;
    const QImage before = k.Render();
    k.SetCourseShould(450);
    const QImage after = k.Shown();
    EXPECT_EQ(k.DeviationText(), " 45.0");
    // Only the deviation box may change. The course box is compared pixel by pixel, since its
    // value is still 0.
    EXPECT_FALSE(SameRegion(before, after, k.DeviationRect()));
    EXPECT_TRUE(SameRegion(before, after, k.CourseRect()));
    EXPECT_EQ(At(after, Centroid(k.NorthMarker())), clRed);  // markers kept
}

TEST_F(Kompass, NothingIsDrawnBeforeTheFirstPaint) {
    TCompass k;
    // The setters store their values but draw nothing yet. Neither ticks nor direct calls of the
    // drawing methods change that, and DispDigits reports it by returning false.
    k.SetCourseIs(900);
    k.SetCourseShould(100);
    for (int i = 0; i < 5; ++i) VandorTick();
    k.DispKurs(true);
    EXPECT_FALSE(k.DispDigits(true));
    EXPECT_FALSE(k.Painted());
    EXPECT_DOUBLE_EQ(k.ShownCourse(), 0);
    EXPECT_EQ(k.CourseText(), "");
    k.Render();
    EXPECT_TRUE(k.Painted());
    // The first paint picks up the stored values: with no damping the shown course jumps to 900,
    // and the deviation is 100 - 900 = -800 tenths.
    EXPECT_DOUBLE_EQ(k.ShownCourse(), 900);
    EXPECT_EQ(k.DeviationText(), "-80.0");
}

TEST_F(Kompass, FaceColoursAndReadoutBoxes) {
    TCompass k;
    k.SetColCircle(clBlue);
    k.SetColInner(clYellow);
    k.SetColDBack(clMaroon);
    k.SetColPointer(clAqua);
    const QImage img = k.Render();
    // ScalePnt takes face coordinates from -1000 to 1000 with Y upward, so (-1000, 1000) is the
    // top left corner in pixels.
    const TRect sq(k.ScalePnt(-1000, 1000).X, k.ScalePnt(-1000, 1000).Y, k.ScalePnt(1000, -1000).X,
                   k.ScalePnt(1000, -1000).Y);
    // For the 200-pixel face d is 10. The ring is therefore probed 15 pixels below the top of the
    // square and 5 to the right of the centre.
    const int d = 2 * (200 / 40);
    EXPECT_EQ(At(img, TPoint(k.Centre().X + d / 2, sq.Top + d + d / 2)), clBlue);  // outer ring
    EXPECT_EQ(At(img, k.ScalePnt(-600, 0)), clYellow);                            // inner circle
    EXPECT_EQ(At(img, TPoint(k.CourseRect().Left + 1, k.CourseRect().Top + 1)), clMaroon);
    // Bottom is exclusive, so Bottom - 1 is the border row and Bottom - 2 the first row inside it.
    EXPECT_EQ(At(img, TPoint(k.DeviationRect().Left + 1, k.DeviationRect().Bottom - 2)), clMaroon);
    EXPECT_EQ(At(img, TPoint(k.CourseRect().Left, k.CourseRect().Top + 3)), clWhite);  // ColDBord
    EXPECT_EQ(At(img, Centroid(k.NorthMarker())), clAqua);
    EXPECT_LT(k.CourseRect().Bottom, k.Centre().Y);
    EXPECT_GT(k.DeviationRect().Top, k.Centre().Y);
}

TEST_F(Kompass, TimerRunsEveryTickForTheLifetime) {
    const int before = TimerEntryCount();
    {
        // The constructor registers the entry and the destructor removes it, which the inner block
        // makes visible to the last check. A reload of 1 means a call on each tick.
        TKompass k(nullptr);
        EXPECT_EQ(TimerEntryCount(), before + 1);
        TEventRec e;
        ASSERT_TRUE(GetTimerEntry(k.TimerId(), e));
        EXPECT_TRUE(e.Active);
        EXPECT_EQ(e.Reload, 1);
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(Kompass, OddSizesDoNotFail) {
    // Nothing is compared in this loop. It passes if painting, both setters and a tick survive
    // faces with no area or with very unequal sides.
    const struct {
        int W, H;
    } sizes[] = {{0, 0}, {1, 1}, {12, 12}, {300, 5}, {5, 300}};
    for (const auto& s : sizes) {
        TCompass k;
        k.SetBounds(0, 0, s.W, s.H);
        k.SetBordLeft(false);
        k.Render();
        k.SetCourseIs(1234);
        k.SetCourseShould(-77);
        VandorTick();
    }
    TCompass z;  // shrunk to nothing after a paint: the old face is not drawn on
    z.Render();
    EXPECT_TRUE(z.Painted());
    z.SetBounds(0, 0, 0, 0);
    z.Render();
    // Painting at zero size clears the painted state again, so the setter that follows stores 900
    // but leaves the shown course at 0.
    EXPECT_FALSE(z.Painted());
    z.SetCourseIs(900);
    EXPECT_DOUBLE_EQ(z.ShownCourse(), 0);
}

TEST_F(Kompass, Pictures) {
    const struct {
        int W, H;
        TShapeTypeT Shape;
        int Is, Should;
        const char* Name;
    } pics[] = {
        {200, 200, sstRoundRect, 0, 0, "kompass_200_roundrect_0"},
        {200, 200, sstCircle, 450, 900, "kompass_200_circle_45"},
        {120, 120, sstRectangle, 2250, 100, "kompass_120_rect_225"},
        {320, 180, sstRoundSquare, 3300, 3500, "kompass_320x180_roundsquare_330"},
        {180, 320, sstSquare, 1200, 2900, "kompass_180x320_square_120"},
        {400, 400, sstRoundRect, 3595, 1800, "kompass_400_roundrect_3595"},
    };
    for (const auto& p : pics) {
        TCompass k;
        k.SetBounds(0, 0, p.W, p.H);
        k.SetShape(p.Shape);
        k.SetCourseIs(p.Is);
        k.SetCourseShould(p.Should);
        const QImage img = k.Render();
        Save(img, p.Name);
        // This is a plain difference without a wrap at 360. For course 0 the tip must therefore
        // not land left of the centre column, where the direction would read just under 360.
        EXPECT_NEAR(Direction(k.Centre(), k.NorthMarker()[0]), p.Is / 10.0, 1.5) << p.Name;
    }
    TCompass open;  // borders off on the left and top: the outline reaches further out
    open.SetBordLeft(false);
    open.SetBordTop(false);
    open.SetDispItalic(true);
    open.SetCourseIs(600);
    Save(open.Render(), "kompass_open_italic");
}
