// The alarm clock: hands from the run-time library's clock (driven by a test
// clock), the date and time read-outs, the one-shot alarm with its beeps and
// event, the blinking LED, the timer entry, an invalid clock, and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>

#include "InstrumentTestSupport.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Uhr.h"

using namespace InstrumentTest;

namespace {

using TClock = TProbe<TZeziro>;

// The time the test clock reports, in days with the time of day as the fraction. The installed
// source reads it afresh on each call, so assigning it moves the clock.
TDateTime TestNow = 0;

// The date gives whole days and the time a fraction of one, so their sum is one moment.
TDateTime Stamp(int Y, int Mo, int D, int H, int Mi, int S) { return EncodeDate(Y, Mo, D) + EncodeTime(H, Mi, S, 0); }

// Runs each test on a clock that stands still until the test moves it, and with an empty beep log.
// Clock source and log are global, so they are reset at both ends.
class Zeziro : public FreshTimerService {
protected:
    void SetUp() override {
        FreshTimerService::SetUp();
        TestNow = Stamp(2026, 12, 21, 14, 30, 15);
        SetNowSource([] { return TestNow; });
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        // Drops the lambda so that later tests in the same program do not keep reading TestNow.
        SetNowSource({});
        TestSeams::ClearBeeps();
        FreshTimerService::TearDown();
    }
};

// The unsmoothed double-size copy makes thin hands and small digits easier to judge by eye.
void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 2, Img.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x2");
}

// Zero is straight up and angles grow clockwise, as on a dial: a point directly below A gives 180,
// one directly to its left 270.
double Direction(TPoint A, TPoint B) {
    double a = std::atan2(double(B.X - A.X), double(A.Y - B.Y)) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// Difference of two directions, the short way round.
double AngleDiff(double A, double B) {
    // A tip one pixel left of twelve reads as almost 360, although 0 is meant. For 359.5 and 0.5
    // the plain difference is 359, which becomes 1. The fmod also lets angles above a full turn be
    // compared.
    const double d = std::fmod(std::fabs(A - B), 360);
    return d > 180 ? 360 - d : d;
}

// A hand is a polygon of four points. Their mean lies along its middle, so it serves both as a
// direction and as a pixel that must have the hand's colour.
TPoint Centroid4(const TPoint* P) {
    return TPoint((P[0].X + P[1].X + P[2].X + P[3].X) / 4, (P[0].Y + P[1].Y + P[2].Y + P[3].Y) / 4);
}

// Compares up to but not including Right and Bottom. The rectangle must lie within both pictures.
bool SameRegion(const QImage& A, const QImage& B, const TRect& R) {
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) return false;
    return true;
}

// Tones are left out even if their Type field happens to match. BeepCount() covers the whole log,
// so comparing both shows whether anything else sounded.
int BeepsOfType(unsigned Type) {
    int n = 0;
    for (const auto& b : TestSeams::Beeps())
        if (!b.Tone && b.Type == Type) ++n;
    return n;
}

}  // namespace

TEST_F(Zeziro, Defaults) {
    TZeziro z(nullptr);
    EXPECT_EQ(z.Width(), 200);
    EXPECT_EQ(z.Height(), 200);
    EXPECT_FALSE(z.AlarmOn());
    EXPECT_FALSE(z.DispDEna());
    EXPECT_FALSE(z.DispTEna());
    EXPECT_EQ(z.Shape(), sstRoundRect);
    EXPECT_EQ(z.ColBack(), clNavy);
    EXPECT_EQ(z.ColPointerS(), clFuchsia);
    EXPECT_EQ(z.ColDisplay(), clAqua);
    EXPECT_EQ(z.Font()->Color(), clWhite);
}

TEST_F(Zeziro, HandsFollowTheClock) {
    // The second hand moves 6 degrees per second, and the minute hand 6 per minute plus 0.1 per
    // second: 30 * 6 + 15 * 0.1 = 181.5. The hour angle is the second of the day divided by 120
    // and is not reduced to one turn: 52215 / 120 = 435.125, which points to 75.125 on the dial.
    const struct {
        int H, M, S;
        double Sec, Min, Hour;
    } cases[] = {{14, 30, 15, 90, 181.5, 435.125},
                 {0, 0, 0, 0, 0, 0},
                 {6, 0, 0, 0, 0, 180},
                 {23, 59, 59, 354, 359.9, (59 + 60 * 59 + 3600 * 23) / 120.0}};
    for (const auto& c : cases) {
        TestNow = Stamp(2026, 12, 21, c.H, c.M, c.S);
        // A new clock for each case, so the angles come from its first paint and not from an
        // update.
        TClock z;
        const QImage img = z.Render();
        EXPECT_DOUBLE_EQ(z.SecondAngle(), c.Sec);
        EXPECT_NEAR(z.MinuteAngle(), c.Min, 1e-9);
        EXPECT_NEAR(z.HourAngle(), c.Hour, 1e-9);
        EXPECT_EQ(z.TimeStd(), c.H);
        EXPECT_EQ(z.TimeMin(), c.M);
        // On the screen: the second hand's tip and the hands' middles in their directions.
        EXPECT_LT(AngleDiff(Direction(z.Centre(), z.SecondTip()), c.Sec), 1.5);
        EXPECT_LT(AngleDiff(Direction(z.Centre(), Centroid4(z.MinuteHand())), c.Min), 2);
        EXPECT_LT(AngleDiff(Direction(z.Centre(), Centroid4(z.HourHand())), c.Hour), 3);
        EXPECT_EQ(At(img, Centroid4(z.HourHand())), clWhite);
    }
}

TEST_F(Zeziro, AnUpdateRedrawsOnlyWhenTheSecondMoved) {
    TClock z;
    z.SetColPointerM(clLime);
    z.Render();
    const TPoint tip0 = z.SecondTip();
    // TestNow counts days, so 0.4 / 86400 is 0.4 seconds. From 14:30:15 this stays within the same
    // second.
    TestNow += 0.4 / 86400;  // same second
    z.DrawValue(false);
    EXPECT_EQ(z.SecondTip(), tip0);
    // At this time the second hand points straight up and the minute hand to 45 * 6 = 270, well
    // away from where both stood before.
    TestNow = Stamp(2026, 12, 21, 14, 45, 0);
    z.DrawValue(false);
    const QImage img = z.Shown();
    EXPECT_NEAR(Direction(z.Centre(), z.SecondTip()), 0, 1.5);
    EXPECT_DOUBLE_EQ(z.MinuteAngle(), 270);
    EXPECT_EQ(At(img, Centroid4(z.MinuteHand())), clLime);
    EXPECT_EQ(z.TimeMin(), 45);
}

TEST_F(Zeziro, ReadoutsShowDateAndTime) {
    TClock z;
    z.SetDispDEna(true);
    z.SetDispTEna(true);
    const QImage first = z.Render();
    EXPECT_EQ(z.TimeText(), "14:30:15");
    EXPECT_EQ(z.DateText(), "21.12.26");
    EXPECT_LT(z.DateRect().Bottom, z.Centre().Y);
    EXPECT_GT(z.TimeRect().Top, z.Centre().Y);

    // One second later is enough: the text changes, and so must the pixels of its box.
    TestNow = Stamp(2026, 12, 21, 14, 30, 16);
    z.DrawValue(false);
    EXPECT_EQ(z.TimeText(), "14:30:16");
    EXPECT_FALSE(SameRegion(first, z.Shown(), z.TimeRect()));

    // The date goes into the face bitmap: the screen shows it from the next
    // update on. Its first cells lie clear of the hands, which point up here.
    TRect firstCells = z.DateRect();
    // A quarter of the box is enough to catch the day changing from 21 to 22.
    firstCells.Right = firstCells.Left + firstCells.Width() / 4;
    TestNow = Stamp(2026, 12, 21, 23, 59, 59);
    z.DrawValue(false);
    const QImage before = z.Shown();
    // At midnight DateText() already has the new date while the screen still shows the old one.
    // The two checks below must stay in this order, because the next update brings the new pixels.
    TestNow = Stamp(2026, 12, 22, 0, 0, 0);
    z.DrawValue(false);
    EXPECT_EQ(z.DateText(), "22.12.26");
    EXPECT_TRUE(SameRegion(before, z.Shown(), firstCells));
    TestNow = Stamp(2026, 12, 22, 0, 0, 1);
    z.DrawValue(false);
    EXPECT_FALSE(SameRegion(before, z.Shown(), firstCells));
}

TEST_F(Zeziro, DisabledReadoutsAreNotDrawnAndEnablingRepaints) {
    TClock z;
    const QImage img = z.Render();
    // Both points lie just inside the boxes and clear of the digits. The rectangles exist even
    // while the read-outs are disabled, and the face colour has to show through there.
    const TPoint inDate(z.DateRect().Left + 2, z.DateRect().Top + 2);
    const TPoint inTime(z.TimeRect().Left + 2, z.TimeRect().Bottom - 3);
    EXPECT_EQ(At(img, inDate), clNavy);
    EXPECT_EQ(At(img, inTime), clNavy);
    EXPECT_EQ(z.TimeText(), "");
    z.SetDispTEna(true);
    // Enabling only requests a repaint. It has to be carried out here before the screen can show
    // the black box.
    TestSeams::FlushPaints();
    const QImage on = z.Shown();
    EXPECT_EQ(At(on, inTime), clBlack);
    EXPECT_EQ(At(on, inDate), clNavy);
    EXPECT_EQ(z.TimeText(), "14:30:15");
}

TEST_F(Zeziro, AlarmRingsOncePerArmingAndBeepsThroughTheMinute) {
    TClock z;
    int alarms = 0;
    // The lambda holds references to z and the counter, both of which outlive its calls. The event
    // must pass the clock itself as sender.
    z.OnAlarm = [&](TObject* S) {
        EXPECT_EQ(S, &z);
        ++alarms;
    };
    z.SetAlarmStd(7);
    z.SetAlarmMin(0);
    z.SetAlarmTon(0x30);
    // The first paint happens one second before the alarm minute, so arming alone cannot ring.
    TestNow = Stamp(2026, 12, 21, 6, 59, 59);
    z.Render();
    z.SetAlarmOn(true);
    EXPECT_TRUE(z.AlarmArmed());
    z.DrawValue(false);
    EXPECT_EQ(TestSeams::BeepCount(), 0);

    TestNow = Stamp(2026, 12, 21, 7, 0, 0);
    z.DrawValue(false);
    // The update that fires beeps twice with the chosen type, raises the event and disarms.
    EXPECT_EQ(BeepsOfType(0x30), 2);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    EXPECT_EQ(alarms, 1);
    EXPECT_FALSE(z.AlarmArmed());
    // The remaining 59 seconds of the minute each give one beep of type 0xFFFF and no event,
    // making 2 + 59 = 61. At 7:01 the count stays there.
    for (int s = 1; s <= 59; ++s) {
        TestNow = Stamp(2026, 12, 21, 7, 0, s);
        z.DrawValue(false);
    }
    EXPECT_EQ(BeepsOfType(0xFFFF), 59);
    TestNow = Stamp(2026, 12, 21, 7, 1, 0);
    z.DrawValue(false);
    EXPECT_EQ(TestSeams::BeepCount(), 61);
    EXPECT_EQ(alarms, 1);

    // Still on the next day: beeps, no event; off and on again re-arms.
    TestNow = Stamp(2026, 12, 22, 7, 0, 0);
    // The alarm is switched on but no longer armed, so the same minute gives only the 0xFFFF beep,
    // the 62nd in all.
    z.DrawValue(false);
    EXPECT_EQ(BeepsOfType(0xFFFF), 60);
    EXPECT_EQ(alarms, 1);
    z.SetAlarmOn(false);
    TestNow = Stamp(2026, 12, 22, 7, 0, 1);
    z.DrawValue(false);
    EXPECT_EQ(TestSeams::BeepCount(), 62);  // off: silent
    z.SetAlarmOn(true);
    TestNow = Stamp(2026, 12, 22, 7, 0, 30);  // the first update within the minute fires
    z.DrawValue(false);
    EXPECT_EQ(alarms, 2);
    // The second firing adds two beeps of the chosen type to the first two, which shows that it
    // took the armed path.
    EXPECT_EQ(BeepsOfType(0x30), 4);
}

TEST_F(Zeziro, AlarmHourOutsideTheDayNeverMatches) {
    TClock z;
    int alarms = 0;
    z.OnAlarm = [&](TObject*) { ++alarms; };
    // Hour 24 is not folded to 0. The loop visits minute 0 of all 24 hours, midnight included, so
    // a folded value would ring there.
    z.SetAlarmStd(24);
    z.SetAlarmMin(0);
    z.Render();
    z.SetAlarmOn(true);
    for (int h = 0; h < 24; ++h) {
        TestNow = Stamp(2026, 12, 21, h, 0, 0);
        z.DrawValue(false);
    }
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_EQ(alarms, 0);
}

TEST_F(Zeziro, LedShowsTheSocketAndBlinksWithTheUpdates) {
    TClock z;
    const QImage img = z.Render();
    // TColor holds red in its lowest byte, so 0x000080 is a half-bright red.
    EXPECT_EQ(At(img, z.LedCentre()), TColor(0x000080));  // only the maroon socket
    EXPECT_GT(z.LedRadius(), 0);
    EXPECT_LT(z.LedCentre().X, z.Centre().X);
    EXPECT_GT(z.LedCentre().Y, z.Centre().Y);

    z.SetAlarmOn(true);  // drawn lit into the face: shown with the next update
    std::vector<TColor> seen;
    // Each update shows the disc the previous step left in the face and prepares the other phase.
    // The sequence therefore starts lit, as SetAlarmOn drew it, and alternates with every new
    // second.
    for (int s = 16; s < 20; ++s) {
        TestNow = Stamp(2026, 12, 21, 14, 30, s);
        z.DrawValue(false);
        seen.push_back(At(z.Shown(), z.LedCentre()));
    }
    const TColor dark = TColor(0x000060);
    EXPECT_EQ(seen, (std::vector<TColor>{clRed, dark, clRed, dark}));

    // A system colour darkens by its RGB value.
    z.SetColLed1(clBtnFace);
    TestNow = Stamp(2026, 12, 21, 14, 30, 21);
    z.DrawValue(false);  // this update draws the phase's disc for the next one
    TestNow = Stamp(2026, 12, 21, 14, 30, 22);
    z.DrawValue(false);
    const TColor now = At(z.Shown(), z.LedCentre());
    EXPECT_EQ(now, TColor(0x404040));
    // Switching off leaves the dark disc in place. The next update shows neither the lit phase nor
    // the bare socket.
    z.SetAlarmOn(false);
    TestNow = Stamp(2026, 12, 21, 14, 30, 23);
    z.DrawValue(false);
    EXPECT_EQ(At(z.Shown(), z.LedCentre()), TColor(0x404040));
}

TEST_F(Zeziro, TimerUpdatesAboutEverySecond) {
    const int before = TimerEntryCount();
    {
        TClock z;
        EXPECT_EQ(TimerEntryCount(), before + 1);
        TEventRec e;
        ASSERT_TRUE(GetTimerEntry(z.TimerId(), e));
        EXPECT_TRUE(e.Active);
        // The timer counts 18 ticks between updates, roughly a second at the PC timer's rate of
        // about 18.2 per second.
        EXPECT_EQ(e.Reload, 18);
        z.SetDispTEna(true);
        z.Render();
        // The clock moves on before the ticks, so only the tick count holds the text back.
        // Seventeen ticks leave it unchanged and the eighteenth updates it.
        TestNow = Stamp(2026, 12, 21, 14, 30, 16);
        for (int i = 0; i < 17; ++i) VandorTick();
        EXPECT_EQ(z.TimeText(), "14:30:15");
        VandorTick();
        EXPECT_EQ(z.TimeText(), "14:30:16");
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(Zeziro, NothingBeforeTheFirstPaintAndAnInvalidClockChangesNothing) {
    TClock z;
    z.SetDispTEna(true);
    z.SetAlarmOn(true);
    z.DrawValue(true);
    // Twenty ticks exceed the reload of 18, so the timer comes due at least once. TimeStd() stays
    // 0 although the test clock says 14, which shows that no reading was taken.
    for (int i = 0; i < 20; ++i) VandorTick();
    EXPECT_FALSE(z.Painted());
    EXPECT_EQ(z.TimeText(), "");
    EXPECT_EQ(z.TimeStd(), 0);

    // Besides NaN and infinity these are finite values far outside the calendar: 1e9 days is about
    // 2.7 million years.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, 1e9, -1e9};
    for (double b : bad) {
        TestNow = b;
        // Each bad value gets its own clock, so an empty text means that no reading was ever
        // accepted. The face is painted all the same.
        TClock c;
        c.SetDispDEna(true);
        c.SetDispTEna(true);
        c.SetAlarmOn(true);
        EXPECT_NO_THROW(c.Render());
        EXPECT_TRUE(c.Painted());
        EXPECT_EQ(c.TimeText(), "");
        for (int i = 0; i < 20; ++i) EXPECT_NO_THROW(VandorTick());
    }
    // With a valid time again, a new clock reads normally, and single digits get a leading zero.
    TestNow = Stamp(2026, 12, 21, 9, 5, 0);
    TClock ok;
    ok.SetDispTEna(true);
    ok.Render();
    EXPECT_EQ(ok.TimeText(), "09:05:00");
}

TEST_F(Zeziro, OddSizesDoNotFail) {
    const struct {
        int W, H;
    } sizes[] = {{0, 0}, {1, 1}, {12, 12}, {300, 5}, {5, 300}};
    // Read-outs and alarm are on so that their drawing also meets these sizes, and 20 ticks bring
    // at least one timer update. The loop has no comparisons: it passes if nothing fails.
    for (const auto& s : sizes) {
        TClock z;
        z.SetBounds(0, 0, s.W, s.H);
        z.SetDispDEna(true);
        z.SetDispTEna(true);
        z.SetAlarmOn(true);
        z.Render();
        for (int i = 0; i < 20; ++i) VandorTick();
    }
    TClock z;  // shrunk to nothing after a paint: no more updates
    z.SetDispTEna(true);
    z.Render();
    EXPECT_TRUE(z.Painted());
    z.SetBounds(0, 0, 0, 0);
    z.Render();
    EXPECT_FALSE(z.Painted());
    TestNow = Stamp(2026, 12, 21, 1, 2, 3);
    z.DrawValue(true);
    // Even DrawValue(true) takes no new reading now, so the text stays at the last painted time,
    // not 01:02:03.
    EXPECT_EQ(z.TimeText(), "14:30:15");
}

TEST_F(Zeziro, Pictures) {
    const struct {
        int W, H;
        TShapeTypeT Shape;
        bool Date, Time;
        int Hr, Mi, Se;
        const char* Name;
    } pics[] = {
        {200, 200, sstRoundRect, false, false, 14, 30, 15, "zeziro_200_plain_143015"},
        {200, 200, sstCircle, true, true, 10, 8, 42, "zeziro_200_circle_readouts"},
        {120, 120, sstRectangle, true, true, 3, 45, 0, "zeziro_120_rect"},
        {320, 200, sstRoundSquare, true, false, 21, 15, 30, "zeziro_320x200_roundsquare"},
        {200, 320, sstSquare, false, true, 7, 0, 5, "zeziro_200x320_square"},
        {400, 400, sstRoundRect, true, true, 23, 59, 59, "zeziro_400_readouts"},
    };
    for (const auto& p : pics) {
        TestNow = Stamp(2026, 12, 21, p.Hr, p.Mi, p.Se);
        TClock z;
        z.SetBounds(0, 0, p.W, p.H);
        z.SetShape(p.Shape);
        z.SetDispDEna(p.Date);
        z.SetDispTEna(p.Time);
        z.Render();
        // The alarm goes on after the paint, so the lit LED is drawn into a face that already
        // exists.
        z.SetAlarmOn(true);
        // The update needs a new second to redraw. The pictures therefore show one second more
        // than the table gives: 14:30:15 is saved as 14:30:16, and 23:59:59 as midnight, with the
        // date box still on the 21st.
        TestNow += 1.0 / 86400;
        z.DrawValue(false);  // the date and the lit LED show from this update on
        Save(z.Shown(), p.Name);
    }
}
