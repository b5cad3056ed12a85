// The damped meter's road end to end: on a form, the user drags the knob of a
// TPoti270 with the mouse; its onChanging handler sets the Value of a
// TMeter120 with damping; the meter takes one step at once and then one per
// tick of the timer service (driven here through the system timer), and
// reaches the value after the number of ticks the filter predicts, firing its
// upper-limit event once on the way.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "Forms.h"
#include "Instrund.h"
#include "Potis.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

// The point at a mouse angle about the knob's centre (0 below the centre,
// growing clockwise on the screen: 90 left, 180 above, 270 right).
TPoint AtAngle(const TPoti270& P, double Deg, double R = 60) {
    const TPoint c = P.DialCentre();
    const double a = Deg * M_PI / 180.0;
    return TPoint(c.X - int(std::lround(R * std::sin(a))), c.Y + int(std::lround(R * std::cos(a))));
}

}  // namespace

TEST(MeterRoad, PotentiometerDrivesADampedMeter) {
    VandorFinalization();
    VandorInitialization();
    ASSERT_FALSE(TestSeams::ActiveTimers().empty()) << "the unit's system timer";

    TForm form(nullptr);
    form.SetBounds(0, 0, 500, 260);
    auto* poti = new TPoti270(&form);
    poti->SetParent(&form);
    poti->SetBounds(0, 0, 200, 200);
    auto* meter = new TMeter120(&form);
    meter->SetParent(&form);
    meter->SetBounds(220, 0, 250, 112);
    meter->SetValueEnd(10);  // the potentiometer's range 0..10
    meter->SetDamping(3);
    form.Show();
    TestSeams::FlushPaints();
    ASSERT_TRUE(meter->Painted());
    ASSERT_TRUE(poti->Painted());

    std::vector<double> set;
    poti->onChanging = [&](TObject* Sender) {
        ASSERT_EQ(Sender, poti);
        set.push_back(poti->Value());
        meter->SetValue(poti->Value());
    };
    int upper = 0;
    meter->OnUpperLim = [&](TObject* Sender) {
        EXPECT_EQ(Sender, meter);
        ++upper;
    };

    // Drag from the middle of the scale (5) to its end (10).
    TestSeams::MouseDown(poti, mbLeft, {}, AtAngle(*poti, 180).X, AtAngle(*poti, 180).Y);
    for (int a = 200; a <= 320; a += 20) {
        const TPoint p = AtAngle(*poti, a);
        TestSeams::MouseMove(poti, TShiftState{ssLeft}, p.X, p.Y);
    }
    const TPoint end = AtAngle(*poti, 320);
    TestSeams::MouseUp(poti, mbLeft, {}, end.X, end.Y);
    ASSERT_GE(set.size(), 5u);
    EXPECT_EQ(poti->Value(), 10);
    EXPECT_EQ(meter->Value(), 10);

    // Each setting took one filter step at once.
    double shown = 0;
    for (double v : set) shown = (3 * shown + v) / 4;
    EXPECT_NEAR(meter->ShownValue(), shown, 1e-9);

    // Then one step per tick of the 55 ms system timer. The read-out (three
    // decimals below 10, four significant digits) shows "10.000" from the
    // first tick on which the shown value rounds to 10.
    int expectedTicks = 0;
    for (double s = shown; FloatToStrF(s, ffFixed, 4, 3) != "10.000"; s = (3 * s + 10) / 4) ++expectedTicks;
    ASSERT_GT(expectedTicks, 3);
    int ticks = 0;
    while (meter->ReadoutText() != "10.000" && ticks < 100) {
        TestSeams::AdvanceTimers(55);
        ++ticks;
        shown = (3 * shown + 10) / 4;
        ASSERT_NEAR(meter->ShownValue(), shown, 1e-9) << "tick " << ticks;
    }
    EXPECT_EQ(ticks, expectedTicks);
    EXPECT_EQ(upper, 1) << "the shown value passed ValueMaxA (9) once";

    // On the screen the pointer stands at the end of the scale.
    TestSeams::FlushPaints();
    const QImage img = TestSeams::Surface(meter);
    TestSupport::SavePng(img, "meter_road_end");
    const TPoint c = meter->Pivot(), tip = meter->PointerTip();
    const double dir = std::atan2(double(tip.X - c.X), double(c.Y - tip.Y)) * 180 / M_PI;
    EXPECT_NEAR(dir, 60, 2);
    const TPoint on(c.X + (tip.X - c.X) * 7 / 10, c.Y + (tip.Y - c.Y) * 7 / 10);
    EXPECT_EQ(QRgbToColor(img.pixel(on.X, on.Y)) & 0xFFFFFF, clRed);
}
