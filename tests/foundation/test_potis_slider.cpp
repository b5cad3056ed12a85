// The flat slider TSlider: property rules, the value and step pair, the size
// and orientation rules, the face (trench, engraved ticks, knob, caption), the
// knob update, mouse presses and drags with their events, the drag delay, and
// sliders without a usable trench or range.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>

#include "PotisTestSupport.h"
#include "TestSeams.h"

namespace {

using PotisTest::Save;
using PotisTest::TProbe;

// Adds the points the tests aim at. KnobHalf is half the knob's extent along the trench, so
// KnobCentreX is used on horizontal sliders and KnobCentreY on vertical ones. MidX and MidY follow
// the trench as last painted, so they need a Render first.
struct TSliderProbe : TProbe<TSlider> {
    using TProbe<TSlider>::TProbe;
    int KnobCentreX() const { return KnobRect().Left + KnobHalf(); }
    int KnobCentreY() const { return KnobRect().Top + KnobHalf(); }
    int MidX() const { return TrenchRect().Left + TrenchRect().Width() / 2; }
    int MidY() const { return TrenchRect().Top + TrenchRect().Height() / 2; }
};

// Counts both events and checks that the slider passes itself as Sender. The handlers hold the
// addresses of this object and of S, so a copy would not receive the counts, and both must be
// alive whenever an event can fire.
struct TCounts {
    int Changing = 0, Changed = 0;
    void Attach(TSlider& S) {
        S.OnChanging = [this, &S](TObject* Sender) {
            EXPECT_EQ(Sender, &S);
            ++Changing;
        };
        S.OnChanged = [this, &S](TObject* Sender) {
            EXPECT_EQ(Sender, &S);
            ++Changed;
        };
    }
};

// Converts Qt's pixel format to a TColor so that the result can be compared with the cl constants.
TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)); }

// Bounding box of the pixels of one colour inside R.
TRect ColorBox(const QImage& Img, TColor Color, TRect R = TRect(0, 0, 10000, 10000)) {
    // The box starts inside out, so the first hit sets all four sides. Without a hit Right stays
    // -1, which callers use as the sign for "colour not found".
    TRect box(100000, 100000, -1, -1);
    // The scan is cut to the image, which is why the default area of 10000 x 10000 simply means
    // the whole picture.
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, x, y) == Color) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // Right and Bottom lie one past the last hit, as in the slider's own rectangles: a
                // single pixel at (5, 7) gives (5, 7, 6, 8).
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST(Slider, Defaults) {
    TSliderProbe s;
    EXPECT_EQ(s.Width(), 150);
    EXPECT_EQ(s.Height(), 20);
    EXPECT_EQ(s.BevWidth(), 1);
    EXPECT_EQ(s.Orientation(), orHorizontal);
    EXPECT_EQ(s.ValueMin(), 0);
    EXPECT_EQ(s.ValueMax(), 100);
    EXPECT_EQ(s.ScalaPart(), 10);
    EXPECT_EQ(s.ButtonDir(), btLengthWise);
    EXPECT_EQ(s.BtnStyle(), bsAutoDetect);
    EXPECT_EQ(s.ButtonColor(), clLime);
    EXPECT_EQ(s.TrenchColor(), clOlive);
    EXPECT_EQ(s.TrenchStyle(), bvLowered);
    EXPECT_EQ(s.Alignment(), taCenter);
    EXPECT_FALSE(s.Painted());
    TEventRec rec;
    // The slider owns a timer entry from construction on, so the entry exists here although
    // nothing was pressed.
    ASSERT_TRUE(GetTimerEntry(s.TimerId(), rec));
    EXPECT_FALSE(rec.Active) << "the drag timer waits for a press";
    int id;
    {
        TSlider other(nullptr);
        // The id is kept outside the block because the slider is gone when the entry is looked up
        // again.
        id = other.TimerId();
        EXPECT_NE(id, s.TimerId());
    }
    EXPECT_FALSE(GetTimerEntry(id, rec)) << "the destructor removes its entry";
}

// Each row runs Act on a new slider with default settings and compares what Read returns. Read
// gives a double so that whole-number and floating-point properties fit one table.
TEST(Slider, SetterLimits) {
    struct Case {
        const char* What;
        std::function<void(TSlider&)> Act;
        std::function<double(TSlider&)> Read;
        double Expected;
    };
    // The two ends of the range stay at least 1 apart: with the minimum at 0 a maximum of -5
    // becomes 1, and with the maximum at 100 a minimum of 200 becomes 99. The caption offset
    // limits come from the default size, 150 - 5 = 145 and -20 / 2 = -10, and these sliders are
    // not painted, so the paint's tighter upper limit does not show.
    const Case cases[] = {
        {"ScalaPart 0", [](TSlider& s) { s.SetScalaPart(0); }, [](TSlider& s) { return s.ScalaPart(); }, 1},
        {"ScalaPart 500", [](TSlider& s) { s.SetScalaPart(500); }, [](TSlider& s) { return s.ScalaPart(); }, 100},
        {"ButtonSize 40", [](TSlider& s) { s.SetButtonSize(40); }, [](TSlider& s) { return s.ButtonSize(); }, 30},
        {"ButtonSize 2", [](TSlider& s) { s.SetButtonSize(2); }, [](TSlider& s) { return s.ButtonSize(); }, 6},
        {"TrenchWidth 0", [](TSlider& s) { s.SetTrenchWidth(0); }, [](TSlider& s) { return s.TrenchWidth(); }, 1},
        {"TrenchWidth 9", [](TSlider& s) { s.SetTrenchWidth(9); }, [](TSlider& s) { return s.TrenchWidth(); }, 6},
        {"DragDelay 25", [](TSlider& s) { s.SetDragDelay(25); }, [](TSlider& s) { return s.DragDelay(); }, 20},
        {"ValueMax 20000", [](TSlider& s) { s.SetValueMax(20000); }, [](TSlider& s) { return s.ValueMax(); }, 10000},
        {"ValueMax below min", [](TSlider& s) { s.SetValueMax(-5); }, [](TSlider& s) { return s.ValueMax(); }, 1},
        {"ValueMin -20000", [](TSlider& s) { s.SetValueMin(-20000); }, [](TSlider& s) { return s.ValueMin(); }, -10000},
        {"ValueMin above max", [](TSlider& s) { s.SetValueMin(200); }, [](TSlider& s) { return s.ValueMin(); }, 99},
        {"ValueMin pulls Value", [](TSlider& s) { s.SetValue(20); s.SetValueMin(50); }, [](TSlider& s) { return s.Value(); }, 50},
        {"ValueMax pulls Value", [](TSlider& s) { s.SetValue(80); s.SetValueMax(60); }, [](TSlider& s) { return s.Value(); }, 60},
        {"Value above", [](TSlider& s) { s.SetValue(300); }, [](TSlider& s) { return s.Value(); }, 100},
        {"Value NaN ignored", [](TSlider& s) { s.SetValue(7); s.SetValue(std::nan("")); }, [](TSlider& s) { return s.Value(); }, 7},
        {"ValueMin NaN ignored", [](TSlider& s) { s.SetValueMin(std::nan("")); }, [](TSlider& s) { return s.ValueMin(); }, 0},
        {"Position above", [](TSlider& s) { s.SetPosition(40); }, [](TSlider& s) { return s.Position(); }, 10},
        {"Position below", [](TSlider& s) { s.SetPosition(4); s.SetPosition(-3); }, [](TSlider& s) { return s.Position(); }, 0},
        {"CaptOffset up to Width - 5", [](TSlider& s) { s.SetCaptOffset(500); }, [](TSlider& s) { return s.CaptOffset(); }, 145},
        {"CaptOffset down to -c/2", [](TSlider& s) { s.SetCaptOffset(-100); }, [](TSlider& s) { return s.CaptOffset(); }, -10},
    };
    for (const Case& c : cases) {
        TSliderProbe s;
        TCounts ev;
        // Attached before Act, so that an event fired by a setter would be counted.
        ev.Attach(s);
        c.Act(s);
        EXPECT_DOUBLE_EQ(c.Read(s), c.Expected) << c.What;
        EXPECT_EQ(ev.Changing + ev.Changed, 0) << c.What << ": program changes fire nothing";
    }
}

TEST(Slider, ValueAndPositionStayAPair) {
    TSliderProbe s;
    // With the range 0 to 100 in 10 parts a step is worth 10, so step 3 gives 30.
    s.SetPosition(3);
    EXPECT_EQ(s.Value(), 30) << "Position sets the step's value";
    s.SetValue(34);
    EXPECT_EQ(s.Position(), 3);
    // The knob has a place only after a paint; from here on SetValue also runs the knob update,
    // which brings Position along.
    s.Render();
    // 76 / 10 = 7.6 rounds to step 8, while the value itself is not rewritten to 80.
    s.SetValue(76);
    EXPECT_EQ(s.Position(), 8) << "the knob update rounds to the nearest step";
    EXPECT_EQ(s.Value(), 76) << "without Selector the value stays continuous";

    TSliderProbe sel;
    sel.SetSelector(true);
    sel.SetValueMin(10);
    sel.SetValueMax(30);
    sel.Render();
    // The range 10 to 30 in 10 parts has steps of 2: (23.1 - 10) / 2 = 6.55 rounds to step 7, and
    // 10 + 7 * 2 = 24.
    sel.SetValue(23.1);
    EXPECT_EQ(sel.Position(), 7);
    EXPECT_DOUBLE_EQ(sel.Value(), 24) << "with Selector the value snaps to the step";
    // Step 7 does not exist with 4 parts, so it becomes 4, and the value follows to the maximum,
    // 10 + 4 * 5 = 30.
    sel.SetScalaPart(4);
    sel.Render();
    EXPECT_EQ(sel.Position(), 4) << "a step beyond the fewer divisions comes down to the last";
    EXPECT_DOUBLE_EQ(sel.Value(), 30);
}

// While the bracket is open the setters must not limit anything: a stream delivers properties one
// at a time, and a value checked against a range that is only half read would be changed wrongly.
TEST(Slider, LoadingBracketStoresRawValues) {
    TComponent root(nullptr);
    TSlider* s;
    {
        TLoadingBracket bracket(&root);
        // Owned by root, which frees it at the end of the test.
        s = new TSlider(&root);
        s->SetValueMax(20000);
        s->SetValueMin(-50000);
        s->SetValue(15000);
        s->SetPosition(500);
        EXPECT_EQ(s->ValueMax(), 20000);
        EXPECT_EQ(s->ValueMin(), -50000);
        EXPECT_EQ(s->Value(), 15000);
        EXPECT_EQ(s->Position(), 500);
    }
    // Outside the bracket the same calls are limited again, first the maximum to 10000 and then
    // the value to that maximum.
    s->SetValueMax(20000);
    EXPECT_EQ(s->ValueMax(), 10000);
    s->SetValue(15000);
    EXPECT_EQ(s->Value(), 10000);
}

// The short side is kept within 15 to 50, and the longer side decides the orientation. The fifth
// row shows a horizontal slider turning vertical through its bounds alone, and the last one that 3
// x 2 grows to 15 x 15 and stays horizontal.
TEST(Slider, ThicknessLimitsAndOrientationFollowTheShape) {
    struct Case {
        const char* What;
        int W0, H0;  // the slider's bounds before
        int W, H;    // the bounds set
        int WantW, WantH;
        TOrientation Want;
    };
    const Case cases[] = {
        {"horizontal 100 high", 150, 20, 150, 100, 150, 50, orHorizontal},
        {"horizontal 5 high", 150, 20, 150, 5, 150, 15, orHorizontal},
        {"vertical 10 wide", 20, 150, 10, 150, 15, 150, orVertical},
        {"vertical 80 wide", 20, 150, 80, 150, 50, 150, orVertical},
        {"bounds of a vertical slider", 150, 20, 20, 150, 20, 150, orVertical},
        {"tiny", 150, 20, 3, 2, 15, 15, orHorizontal},
    };
    for (const Case& c : cases) {
        TSliderProbe s;
        // Brings the slider into its starting shape, so that the second call is judged from the
        // orientation the case names.
        s.SetBounds(0, 0, c.W0, c.H0);
        s.SetBounds(0, 0, c.W, c.H);
        EXPECT_EQ(s.Width(), c.WantW) << c.What;
        EXPECT_EQ(s.Height(), c.WantH) << c.What;
        EXPECT_EQ(s.Orientation(), c.Want) << c.What;
    }
}

TEST(Slider, OrientationTurnsAPaintedSliderOnly) {
    TSliderProbe s;
    s.SetLeft(7);
    s.SetOrientation(orVertical);
    EXPECT_EQ(s.Width(), 150) << "before the first paint it is only stored";
    EXPECT_EQ(s.Orientation(), orVertical);
    // Set back before the first paint, so that the next change to vertical is a real one made on a
    // painted slider.
    s.SetOrientation(orHorizontal);
    s.Render();
    // Now Width and Height change places while Left stays where it was.
    s.SetOrientation(orVertical);
    EXPECT_EQ(s.Width(), 20);
    EXPECT_EQ(s.Height(), 150);
    EXPECT_EQ(s.Left(), 7);
    EXPECT_TRUE(s.IsVert());
    s.Render();
    // TrenchWidth counts from the middle line to one side, so the trench is twice that wide.
    EXPECT_EQ(s.TrenchRect().Width(), 2 * s.TrenchWidth()) << "the trench runs down the slider";
    s.SetOrientation(orHorizontal);
    EXPECT_EQ(s.Width(), 150);
    EXPECT_EQ(s.Height(), 20);
}

// The setter limits the offset by the width, the paint by half the thickness. 100 passes the
// setter (at most 145) and comes down to 20 / 2 = 10 only when painted.
TEST(Slider, CaptOffsetIsKeptToTheThicknessByPaint) {
    TSliderProbe s;
    s.SetCaptOffset(100);
    EXPECT_EQ(s.CaptOffset(), 100);
    s.Render();
    EXPECT_EQ(s.CaptOffset(), 10);
    s.SetCaptOffset(-100);
    s.Render();
    EXPECT_EQ(s.CaptOffset(), -10);
}

TEST(Slider, FaceTrenchTicksAndKnob) {
    TSliderProbe s;
    QImage img = s.Render();
    // 150 x 20 inside a bevel of 1 and a border of 2; knob half length 10.
    EXPECT_EQ(s.TrenchRect(), TRect(13, 8, 137, 12));
    // The centre sits on the trench's left end, 13, with 10 pixels on either side.
    EXPECT_EQ(s.KnobRect(), TRect(3, 6, 23, 14)) << "at the minimum";
    EXPECT_EQ(At(img, 75, 10), clOlive);
    EXPECT_EQ(At(img, 75, 8), clGray) << "lowered trench: shadow on top";
    EXPECT_EQ(At(img, 75, 11), clWhite) << "and highlight at the bottom";
    // The middle tick sits at x 75, engraved above the trench.
    EXPECT_EQ(At(img, 75, 5), clRed);
    EXPECT_EQ(At(img, 74, 5), clGray);
    EXPECT_EQ(At(img, 76, 5), clWhite);
    EXPECT_EQ(At(img, 69, 5), clSilver) << "the face between two ticks";
    EXPECT_EQ(At(img, 14, 5), clRed) << "the first tick one pixel inside the trench";
    EXPECT_EQ(At(img, 136, 5), clRed) << "the last tick one pixel inside";
    EXPECT_EQ(At(img, s.KnobCentreX(), 9), clLime);
    Save(img, "slider_horizontal_value");

    // The trench style also turns the light on the ticks: white and gray change sides around both.
    s.SetTrenchStyle(bvRaised);
    s.SetScalaColor(clBlue);
    img = s.Render();
    EXPECT_EQ(At(img, 75, 8), clWhite);
    EXPECT_EQ(At(img, 75, 5), clBlue);
    EXPECT_EQ(At(img, 74, 5), clWhite);
    EXPECT_EQ(At(img, 76, 5), clGray);
    // Without the scale the plain face shows where the middle tick was.
    s.SetScalaShow(false);
    img = s.Render();
    EXPECT_EQ(At(img, 75, 5), clSilver);
}

// ButtonSize is half the knob's long side, so 10 gives 20. Lengthwise and crosswise are meant
// relative to the trench, so a vertical slider swaps the two sides.
TEST(Slider, KnobShapes) {
    struct Case {
        TButtonDir Dir;
        bool Vert;
        int W, H;  // knob size for ButtonSize 10
    };
    const Case cases[] = {
        {btCrossWise, false, 8, 20}, {btLengthWise, false, 20, 8}, {btSquare, false, 20, 20},
        {btCrossWise, true, 20, 8},  {btLengthWise, true, 8, 20},  {btSquare, true, 20, 20},
    };
    for (const Case& c : cases) {
        TSliderProbe s;
        // A thickness of 40 is within the limits of 15 to 50, so the bounds are taken as given.
        s.SetBounds(0, 0, c.Vert ? 40 : 200, c.Vert ? 200 : 40);
        s.SetButtonDir(c.Dir);
        s.Render();
        EXPECT_EQ(s.KnobRect().Width(), c.W) << c.Dir << " " << c.Vert;
        EXPECT_EQ(s.KnobRect().Height(), c.H) << c.Dir << " " << c.Vert;
    }
}

TEST(Slider, KnobUpdateMovesOnlyWhenItsPixelMoves) {
    TSliderProbe s;
    s.Render();
    TCanvas* c = s.Canvas();
    // Drawn past the slider's stored face, so the mark survives until the face is next copied to
    // the screen. Row 16 lies below trench and knob, so only such a copy can remove it.
    c->SetPixels(75, 16, clFuchsia);  // a mark on the screen copy only
    // 0.4 / 100 of the 124 pixel trench is 0.496, which rounds to 0, so the centre stays at 13.
    s.SetValue(0.4);  // 0.5 pixel: the knob's column stays
    EXPECT_EQ(TestSeams::Pixel(&s, 75, 16), clFuchsia) << "nothing copied while the knob stays";
    // Half of 124 is 62, which puts the centre at 13 + 62 = 75. The knob covers rows 6 to 13 there
    // and leaves the marked row to the face.
    s.SetValue(50);
    EXPECT_EQ(TestSeams::Pixel(&s, 75, 16), clSilver) << "a move copies the whole face";
    EXPECT_EQ(s.KnobCentreX(), 75);
    EXPECT_FALSE(s.SurfaceDirty()) << "a knob move repaints nothing";

    // The new colour must appear at once, without a Render, and leave the stored face valid.
    s.SetButtonColor(clBlue);
    EXPECT_FALSE(s.SurfaceDirty()) << "the knob colour redraws the knob only";
    EXPECT_EQ(TestSeams::Pixel(&s, 75, 9), clBlue);
}

TEST(Slider, VerticalMapsTheMinimumToTheBottom) {
    TSliderProbe s;
    s.SetBounds(0, 0, 20, 150);
    s.Render();
    ASSERT_TRUE(s.IsVert());
    // The horizontal trench with its axes exchanged. The minimum belongs to the larger y, 137,
    // because y grows downward.
    EXPECT_EQ(s.TrenchRect(), TRect(8, 13, 12, 137));
    EXPECT_EQ(s.KnobCentreY(), 137);
    int px, py;
    s.ScalePnt(100, 100, px, py);
    EXPECT_EQ(py, 13);
    // A quarter of the 124 pixels is 31, counted up from the bottom: 137 - 31 = 106.
    s.ScalePnt(25, 25, px, py);
    EXPECT_EQ(py, 106);
    TCounts ev;
    ev.Attach(s);
    s.Down(3, 13);  // the horizontal position does not matter
    EXPECT_EQ(s.Value(), 100);
    EXPECT_EQ(s.KnobCentreY(), 13);
    // The way back from pixel to value: (137 - 106) / 124 = 0.25 gives 25. An x of 30 lies outside
    // the 20 pixel wide slider and still counts as part of the drag.
    s.Move(30, 106);
    EXPECT_EQ(s.Value(), 25);
    s.Up(30, 106);
    // The press and the move each changed the value, and the release reports the whole drag once.
    EXPECT_EQ(ev.Changing, 2);
    EXPECT_EQ(ev.Changed, 1);
}

TEST(Slider, PressesAndDragsFireOnlyForChanges) {
    TSliderProbe s;
    s.Render();
    TCounts ev;
    ev.Attach(s);
    // The knob jumps to the press: (75 - 13) / 124 = 0.5 gives 50.
    s.Down(75, 10);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(s.Position(), 5);
    EXPECT_EQ(ev.Changing, 1);
    s.Move(75, 3);
    EXPECT_EQ(ev.Changing, 1) << "same column, same value";
    s.Move(200, 10);
    EXPECT_EQ(s.Value(), 100) << "beyond the trench's end the value stays at the end";
    // Farther out the value is held at 100 and so does not change, which is why no third
    // OnChanging comes.
    s.Move(250, 10);
    EXPECT_EQ(ev.Changing, 2);
    s.Up(250, 10);
    EXPECT_EQ(ev.Changed, 1);

    // A press beyond the end where the knob already is changes nothing.
    s.Down(300, 10);
    s.Up(300, 10);
    EXPECT_EQ(ev.Changing, 2);
    EXPECT_EQ(ev.Changed, 1);

    // Only the left button alone acts.
    s.Down(20, 10, MK_LBUTTON | MK_SHIFT);
    s.Move(20, 10, MK_LBUTTON | MK_CONTROL);
    s.Up(20, 10);
    s.Perform(WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(20, 10));
    s.Perform(WM_RBUTTONUP, 0, PointToLParam(20, 10));
    s.Move(20, 10, 0);
    EXPECT_EQ(s.Value(), 100);
    // Still the two OnChanging and one OnChanged of the first drag.
    EXPECT_EQ(ev.Changing + ev.Changed, 3);
}

// In step mode the mouse goes to the nearest of 11 stops, 12.4 pixels apart on the default trench,
// and an event fires only when the stop changes.
TEST(Slider, SelectorPressesAndDragsStepThrough) {
    TSliderProbe s;
    s.SetSelector(true);
    s.SetValueMin(10);
    s.SetValueMax(30);
    s.SetDragDelay(20);  // no effect in step mode
    s.Render();
    TCounts ev;
    ev.Attach(s);
    // The middle of the trench is stop 5, worth 10 + 5 * 2 = 20.
    s.Down(s.MidX(), 10);
    EXPECT_EQ(s.Position(), 5);
    EXPECT_DOUBLE_EQ(s.Value(), 20);
    EXPECT_EQ(s.KnobCentreX(), s.MidX());
    EXPECT_EQ(ev.Changing, 1);
    TEventRec rec;
    ASSERT_TRUE(GetTimerEntry(s.TimerId(), rec));
    EXPECT_FALSE(rec.Active) << "no drag timer in step mode";
    // 3 / 12.4 is about a quarter of a step and rounds back to stop 5.
    s.Move(s.MidX() + 3, 10);  // inside the same step
    EXPECT_EQ(ev.Changing, 1);
    // 12 / 12.4 is nearly a whole step and rounds to stop 6.
    s.Move(s.MidX() + 12, 10);
    EXPECT_EQ(s.Position(), 6);
    EXPECT_EQ(ev.Changing, 2);
    s.Move(-50, 10);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_DOUBLE_EQ(s.Value(), 10);
    s.Up(-50, 10);
    // One event each for stops 5, 6 and 0.
    EXPECT_EQ(ev.Changing, 3);
    EXPECT_EQ(ev.Changed, 1);
}

// With a delay the press only sets a goal; each timer tick moves the value a part of the range
// toward it, and the release ends the walk wherever it stands.
TEST(Slider, DragDelayWalksTowardTheMouseUntilRelease) {
    TSliderProbe s;
    s.SetDragDelay(20);
    s.Render();
    TCounts ev;
    ev.Attach(s);
    // 137 is the trench's right end, so the goal is 100.
    s.Down(137, 10);
    EXPECT_EQ(s.Value(), 0) << "the knob waits for the timer";
    // A tick adds 100 / 300 of a unit here, so three ticks add 1, and each of them fires
    // OnChanging.
    for (int i = 0; i < 3; ++i) VandorTick();
    EXPECT_NEAR(s.Value(), 1.0, 1e-9) << "1/300 of the range per tick";
    EXPECT_EQ(ev.Changing, 3);
    s.Up(137, 10);
    EXPECT_EQ(ev.Changed, 1);
    VandorTick();
    EXPECT_NEAR(s.Value(), 1.0, 1e-9) << "stops at the release";

    s.SetDragDelay(1);
    s.Down(s.MidX(), 10);
    int ticks = 0;
    // The limit of 100 ticks ends the loop if the value should never arrive.
    while (s.Value() < 50 && ticks < 100) {
        VandorTick();
        ++ticks;
    }
    EXPECT_EQ(s.Value(), 50) << "never beyond the mouse";
    // Going from 1 to 50 in exactly 8 equal steps means a step between 6.125 and 7. Eight of them
    // would as a rule overshoot, so the last is cut to the mouse's value.
    EXPECT_EQ(ticks, 8);
    s.Up(s.MidX(), 10);

    // A press where the knob already is keeps it there, whatever an earlier
    // drag was heading for.
    s.Down(300, 10);
    VandorTick();
    s.Up(300, 10);
    s.SetValue(50);
    s.Down(s.MidX(), 10);
    VandorTick();
    VandorTick();
    EXPECT_EQ(s.Value(), 50);
    s.Up(s.MidX(), 10);
}

TEST(Slider, NoUsableTrenchOrRange) {
    // A horizontal slider shorter than twice its knob: no trench length.
    TSliderProbe s;
    s.SetBounds(0, 0, 40, 20);
    // With a half length of 30 the trench would run from 3 + 30 = 33 to 40 - 33 = 7, so no pixel
    // can be turned into a value.
    s.SetButtonSize(30);
    QImage img = s.Render();
    EXPECT_LE(s.TrenchRect().Width(), 0);
    TCounts ev;
    ev.Attach(s);
    s.Down(30, 10);
    s.Move(5, 10);
    s.Up(5, 10);
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(ev.Changing + ev.Changed, 0);
    // The value is stored all the same; only the knob has nowhere to go.
    s.SetValue(100);
    EXPECT_EQ(s.KnobCentreX(), s.TrenchRect().Left) << "the knob stays at the trench's start";

    // A range read raw from a stream with no span.
    TComponent root(nullptr);
    TSliderProbe* r;
    {
        // Outside loading the setters keep the ends 1 apart, so the bracket is the way to get a
        // range of 5 to 5.
        TLoadingBracket bracket(&root);
        r = new TSliderProbe(&root);
        r->SetValueMin(5);
        r->SetValueMax(5);
        r->SetValue(5);
        r->SetPosition(3);
        r->SetDragDelay(5);
    }
    // A slider without area (the size rules wait for the end of loading).
    {
        TLoadingBracket bracket(&root);
        // Declared after the bracket and so destroyed before it: loading lasts for the slider's
        // whole life and its size stays 0 x 0 throughout.
        TSliderProbe z(&root);
        z.SetBounds(0, 0, 0, 0);
        z.SetCaptEna(true);
        z.SetCaption("x");
        z.Render();
        z.SetValue(50);
        z.Down(0, 0);
        z.Up(0, 0);
        EXPECT_EQ(z.Width(), 0);
        EXPECT_TRUE(z.Painted());
    }
    // Both modes relate the value to the span, which is 0 here. Painting must bring the raw step 3
    // to 0 and keep the value.
    for (bool selector : {false, true}) {
        r->SetSelector(selector);
        r->Render();
        EXPECT_EQ(r->Position(), 0);
        EXPECT_EQ(r->Value(), 5);
        EXPECT_EQ(r->KnobCentreX(), r->TrenchRect().Left);
        TCounts rev;
        rev.Attach(*r);
        r->Down(r->MidX(), 10);
        r->Move(140, 10);
        r->Up(140, 10);
        EXPECT_EQ(rev.Changing + rev.Changed, 0);
        // Called directly, so that the delayed step is tried on the empty range without depending
        // on a running timer.
        r->TimerExpired(nullptr);
        EXPECT_EQ(r->Value(), 5);
    }
}

TEST(Slider, CaptionAlongTheTrench) {
    // Horizontal: the caption below the middle line, placed by Alignment.
    TRect boxes[3];
    const TAlignment al[3] = {taLeftJustify, taCenter, taRightJustify};
    for (int i = 0; i < 3; ++i) {
        TSliderProbe s;
        s.SetBounds(0, 0, 160, 40);
        s.SetCaptEna(true);
        s.SetCaption("Gain");
        s.SetCaptColor(clBlue);
        s.SetCaptOffset(5);
        s.SetAlignment(al[i]);
        QImage img = s.Render();
        TRect a = s.CaptionArea();
        // Blue is used for the caption only, so its box is the extent of the text.
        boxes[i] = ColorBox(img, clBlue);
        ASSERT_GT(boxes[i].Right, boxes[i].Left) << "caption drawn";
        // The small allowances here and below leave room for how the font places its glyphs.
        EXPECT_GE(boxes[i].Top, a.Top - 2);
        EXPECT_GT(boxes[i].Top, s.TrenchRect().Bottom) << "below the trench";
        if (al[i] == taLeftJustify) {
            EXPECT_LE(boxes[i].Left, a.Left + 2);
        } else if (al[i] == taRightJustify) {
            EXPECT_GE(boxes[i].Right, a.Right - 3);
        } else {
            EXPECT_NEAR((boxes[i].Left + boxes[i].Right) / 2, (a.Left + a.Right) / 2, 3);
            Save(img, "slider_horizontal_caption");
        }
    }
    // The same text in the same width must start farther right with each alignment.
    EXPECT_LT(boxes[0].Left, boxes[1].Left);
    EXPECT_LT(boxes[1].Left, boxes[2].Left);

    // Vertical: the text runs upward right of the middle line.
    TSliderProbe v;
    v.SetBounds(0, 0, 40, 160);
    v.SetCaptEna(true);
    v.SetCaption("Gain");
    v.SetCaptColor(clBlue);
    v.SetCaptOffset(6);
    v.SetAlignment(taLeftJustify);
    QImage img = v.Render();
    TRect box = ColorBox(img, clBlue);
    TRect a = v.CaptionArea();
    ASSERT_GT(box.Bottom, box.Top);
    // Level, the word is wider than high; a box more than twice as high as wide shows that it was
    // turned.
    EXPECT_GT(box.Height(), 2 * box.Width()) << "turned to run upward";
    EXPECT_GE(box.Left, a.Left);
    EXPECT_LE(box.Bottom, a.Bottom);
    EXPECT_GE(box.Bottom, a.Bottom - 3) << "left-justified text starts at the bottom";
    v.SetCaptEna(false);
    // -1 is the result of ColorBox for a colour that does not occur.
    EXPECT_EQ(ColorBox(v.Render(), clBlue).Right, -1);
}

// Saves pictures of setups the other tests do not combine, and checks a few positions in them.
TEST(Slider, Pictures) {
    TSliderProbe sel;
    sel.SetBounds(0, 0, 220, 44);
    sel.SetSelector(true);
    sel.SetScalaPart(4);
    sel.SetTrenchStyle(bvRaised);
    sel.SetButtonDir(btCrossWise);
    sel.SetCaptEna(true);
    sel.SetCaption("Range");
    sel.SetCaptOffset(8);
    sel.Render();
    // Moved after the paint, so the picture is taken from what is on screen, with the knob at its
    // new place.
    sel.SetPosition(3);
    Save(sel.Shown(), "slider_horizontal_selector");
    EXPECT_EQ(sel.KnobCentreX(), sel.TrenchRect().Left + Round(sel.TrenchRect().Width() * 0.75));

    TSliderProbe v;
    v.SetBounds(0, 0, 44, 220);
    v.SetCaptEna(true);
    v.SetCaption("Volume");
    v.SetCaptOffset(8);
    v.SetValue(70);
    v.SetButtonColor(clYellow);
    Save(v.Render(), "slider_vertical_value");

    TSliderProbe vs;
    vs.SetBounds(0, 0, 36, 180);
    vs.SetSelector(true);
    vs.SetScalaPart(5);
    vs.SetButtonDir(btSquare);
    vs.SetButtonSize(8);
    vs.SetCaptEna(true);
    vs.SetCaption("Mode");
    vs.SetCaptOffset(6);
    vs.SetAlignment(taRightJustify);
    vs.SetCaptColor(clNavy);
    // Set before the first paint; step 2 of 5 over 0 to 100 is 40.
    vs.SetPosition(2);
    QImage img = vs.Render();
    Save(img, "slider_vertical_selector");
    EXPECT_EQ(vs.Value(), 40);
    TRect box = ColorBox(img, clNavy), a = vs.CaptionArea();
    EXPECT_GE(box.Top, a.Top - 1) << "right-justified text ends at the area's top";
    EXPECT_LE(box.Top, a.Top + 3);
}
