// The oscilloscope: properties and their rules, the sample buffers and the
// recording cycle, views and panning, the traces with gain, offset, inversion
// and channel addition, the readout boxes, the position bar, cursors, zoom
// and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <set>

#include "GraphTestSupport.h"
#include "Oscillo.h"

using namespace GraphTest;

namespace {
class Oscilloscope : public GraphFixture {};

// Gives the tests direct calls for painting and mouse input, so no window or event loop is needed.
class TOscProbe : public TOscillo {
public:
    explicit TOscProbe(TComponent* AOwner = nullptr) : TOscillo(AOwner) {}
    // Forces a complete repaint before handing out the picture. Use Shown instead when the test is
    // about what a setter or SetBuffer drew by itself, because a repaint here would hide a missing
    // update.
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
    void Drag(TMouseButton B, TShiftState Held, int X1, int Y1, int X2, int Y2) {
        Down(B, Held, X1, Y1);
        // Four moves at a quarter, half, three quarters and the full way. Multiplying before
        // dividing makes the last step land exactly on X2, Y2: a width of 50 gives 12, 25, 37 and
        // 50.
        for (int i = 1; i <= 4; ++i) Move(Held, X1 + (X2 - X1) * i / 4, Y1 + (Y2 - Y1) * i / 4);
        // The release carries an empty shift state, as the button is no longer held by then.
        Up(B, {}, X2, Y2);
    }
};

// Turns a time and a sample value into a pixel through the control's own scaling. The result holds
// for the current view alone, so call it again after panning, zooming or resizing.
TPoint Pix(const TOscillo& G, Double X, Double Y) {
    Integer Px = 0, Py = 0;
    G.ScalePnt(X, Y, Px, Py);
    return TPoint(Px, Py);
}

int InDisplay(const QImage& Img, const TOscillo& G, TColor Col) { return CountColour(Img, G.GetDispRect(), Col); }

// Pixels of Col in one row of the display.
int InRow(const QImage& Img, const TOscillo& G, int Y, TColor Col) {
    const TRect D = G.GetDispRect();
    // A rectangle of one row, Y to Y + 1, across the full width of the display.
    return CountColour(Img, TRect(D.Left, Y, D.Right, Y + 1), Col);
}

// Fills the whole buffer with F(i, channel).
template <class F> void Fill(TOscillo& G, F Fn) {
    // The loop ends because each SetBuffer call raises the fill by one. On a full buffer it does
    // nothing, so a test that wants to fill again must first empty the buffer, by SetBufferLen or
    // by starting a recording.
    while (G.BufferFill() < G.BufferLen()) {
        const int i = G.BufferFill();
        // Fn gets channels as 0 to 3, while the control's own methods count them 1 to 4.
        G.SetBuffer(Fn(i, 0), Fn(i, 1), Fn(i, 2), Fn(i, 3));
    }
}

void Counter(int* N, TObject*) { ++*N; }
// The handler keeps a reference to N, so the counter has to exist whenever the event can fire.
TNotifyEvent CountInto(int& N) { return [&N](TObject* S) { Counter(&N, S); }; }
}  // namespace

// --- properties ----------------------------------------------------------------------
TEST_F(Oscilloscope, DefaultsOfTheConstruction) {
    TOscProbe g;
    EXPECT_EQ(g.Width(), 270);
    EXPECT_EQ(g.Height(), 280);
    EXPECT_EQ(g.Caption(), "Oscilloscop");
    EXPECT_EQ(g.DisplayTyp(), Oscillo::complete);
    EXPECT_EQ(g.ColDisplay(), clGreen);
    EXPECT_EQ(g.ColRaster(), clSilver);
    EXPECT_EQ(g.ColCapt(), clBlack);
    EXPECT_EQ(g.ColTxtCapt(), clLime);
    EXPECT_EQ(g.ColPointer(), clYellow);
    EXPECT_EQ(g.ColMarker(), clRed);
    const TColor Cols[4] = {clYellow, clAqua, clWhite, clLime};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(g.ChanCol(n), Cols[n - 1]);
        EXPECT_DOUBLE_EQ(g.ChanGain(n), 0.001);
        // Each gain exists twice: ChanGain is the setting, BufGain the value that belongs to the
        // stored samples. On a new control both agree.
        EXPECT_DOUBLE_EQ(g.BufGain(n), 0.001);
        EXPECT_FALSE(g.ChanOff(n));
        EXPECT_EQ(g.ChanMode(n), DC);
    }
    EXPECT_EQ(g.BufferLen(), 2000);
    EXPECT_EQ(g.BufferFill(), 0);
    EXPECT_EQ(g.SamplesXdiv(), 100);
    EXPECT_DOUBLE_EQ(g.NormYsize(), 4095);
    EXPECT_DOUBLE_EQ(g.TimeBase(), 0.001);
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0);
    EXPECT_DOUBLE_EQ(g.TimeEnd(), 0.01);
    EXPECT_DOUBLE_EQ(g.TimeSpan(), 0.01);
    EXPECT_DOUBLE_EQ(g.YTop(), 4095);
    // The span is negative because the scale runs downwards from YTop: 4095 - 8190 = -4095 at the
    // bottom edge.
    EXPECT_DOUBLE_EQ(g.YSpan(), -8190);
    // 0 is the state before a channel was chosen. The setter cannot bring it back, as it turns 0
    // into 1.
    EXPECT_EQ(g.MeasChan(), 0);
    EXPECT_TRUE(g.ZoomFull());
    EXPECT_TRUE(g.ZoomEnable());
    EXPECT_FALSE(g.RecStart());
    EXPECT_EQ(g.GraphMode(), gmDraw);
    // Ten divisions of 100 samples show 1000 samples, index 0 to 999, which is half of the 2000 in
    // the buffer.
    EXPECT_EQ(g.LastVisible(), 999);
    // The initial zoom window leaves a tenth free at each side: 0.01 * 0.1 = 0.001 in time, and
    // 8190 * 0.1 = 819 in height, so 4095 - 819 = 3276.
    const TZoomWindow W = g.ZoomWindow();
    EXPECT_DOUBLE_EQ(W.XStart, 0.001);
    EXPECT_DOUBLE_EQ(W.XEnd, 0.009);
    EXPECT_NEAR(W.YTop, 3276, 1e-9);
    EXPECT_NEAR(W.YBottom, -3276, 1e-9);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 0);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), 0);
}

TEST_F(Oscilloscope, SettersClampTheirValues) {
    TOscProbe g;
    // Not every value is clamped to the nearest limit. Channel 5 becomes 1, not 4, and a cursor
    // height outside the scale goes to half the way, 4095 / 2 = 2047.5, while -4000 is inside and
    // stays. TimeStart stops at 0.01 because the buffer lasts 0.02 and the view takes 0.01 of it.
    // TimeEnd has no effect in the full view.
    struct Case {
        const char* Name;
        std::function<void(TOscillo&)> Set;
        std::function<Double(const TOscillo&)> Get;
        Double Want;
    } Cases[] = {
        {"TimeBase 0", [](TOscillo& o) { o.SetTimeBase(0); }, [](const TOscillo& o) { return o.TimeBase(); }, 1e-8},
        {"TimeBase 500", [](TOscillo& o) { o.SetTimeBase(500); }, [](const TOscillo& o) { return o.TimeBase(); }, 100},
        {"BufferLen 10", [](TOscillo& o) { o.SetBufferLen(10); }, [](const TOscillo& o) { return o.BufferLen(); }, 1000},
        {"BufferLen 20000", [](TOscillo& o) { o.SetBufferLen(20000); },
         [](const TOscillo& o) { return o.BufferLen(); }, 16000},
        {"MeasChan 0", [](TOscillo& o) { o.SetMeasChan(0); }, [](const TOscillo& o) { return o.MeasChan(); }, 1},
        {"MeasChan 5", [](TOscillo& o) { o.SetMeasChan(5); }, [](const TOscillo& o) { return o.MeasChan(); }, 1},
        {"MeasChan 3", [](TOscillo& o) { o.SetMeasChan(3); }, [](const TOscillo& o) { return o.MeasChan(); }, 3},
        {"Chan1Offs", [](TOscillo& o) { o.SetChan1Offs(100000); }, [](const TOscillo& o) { return o.Chan1Offs(); }, 8190},
        {"Chan4Offs", [](TOscillo& o) { o.SetChan4Offs(-100000); }, [](const TOscillo& o) { return o.Chan4Offs(); },
         -8190},
        {"NormYsize", [](TOscillo& o) { o.SetNormYsize(20000); }, [](const TOscillo& o) { return o.NormYsize(); }, 10000},
        {"SamplesXdiv low", [](TOscillo& o) { o.SetSamplesXdiv(1); }, [](const TOscillo& o) { return o.SamplesXdiv(); },
         10},
        {"SamplesXdiv high", [](TOscillo& o) { o.SetSamplesXdiv(5000); },
         [](const TOscillo& o) { return o.SamplesXdiv(); }, 1000},
        {"ScalaPartX", [](TOscillo& o) { o.SetScalaPartX(30); }, [](const TOscillo& o) { return o.ScalaPartX(); }, 20},
        {"TimeStart -1", [](TOscillo& o) { o.SetTimeStart(-1); }, [](const TOscillo& o) { return o.TimeStart(); }, 0},
        {"TimeStart 1", [](TOscillo& o) { o.SetTimeStart(1); }, [](const TOscillo& o) { return o.TimeStart(); }, 0.01},
        {"TimeEnd in full view", [](TOscillo& o) { o.SetTimeEnd(0.015); },
         [](const TOscillo& o) { return o.TimeEnd(); }, 0.01},
        {"PointerPosY high", [](TOscillo& o) { o.SetPointerPosY(5000); },
         [](const TOscillo& o) { return o.PointerPosY(); }, 2047.5},
        {"MarkerPosY low", [](TOscillo& o) { o.SetMarkerPosY(-5000); },
         [](const TOscillo& o) { return o.MarkerPosY(); }, -2047.5},
        {"MarkerPosY inside", [](TOscillo& o) { o.SetMarkerPosY(-4000); },
         [](const TOscillo& o) { return o.MarkerPosY(); }, -4000},
    };
    for (const Case& c : Cases) {
        // A fresh control for each case, since limits such as the one for TimeStart depend on the
        // other settings.
        TOscProbe o;
        c.Set(o);
        EXPECT_NEAR(c.Get(o), c.Want, 1e-12) << c.Name;
    }
    // A new gain reaches the buffer's gain only while the buffer is empty.
    g.SetChan2Gain(0.5);
    EXPECT_DOUBLE_EQ(g.BufGain(2), 0.5);
    // One stored sample is enough to make the buffer keep its gains and time base.
    g.SetBuffer(1, 2, 3, 4);
    g.SetChan2Gain(2.0);
    EXPECT_DOUBLE_EQ(g.BufGain(2), 0.5);
    // The time base too: with samples stored it waits for the next recording.
    g.SetTimeBase(0.002);
    EXPECT_DOUBLE_EQ(g.TimeBase(), 0.002);
    EXPECT_DOUBLE_EQ(g.BufTimeBase(), 0.001);
    // The visible span follows the buffer's time base, 10 * 0.001, and not the new setting, which
    // would give 0.02.
    EXPECT_DOUBLE_EQ(g.TimeSpan(), 0.01);
}

// --- buffer ----------------------------------------------------------------------------
TEST_F(Oscilloscope, SamplesAreStoredWithLockAndCoupling) {
    TOscProbe g;
    int Full = 0;
    g.onBuffFull = CountInto(Full);
    g.SetChan2Mode(AC);
    g.SetChan3Mode(GND);
    // Each value tells its index and channel: sample 7 holds 70, 71, 72 and 73 before coupling is
    // applied.
    Fill(g, [](int i, int n) { return Single(i * 10 + n); });
    EXPECT_EQ(Full, 1);
    EXPECT_EQ(g.BufferFill(), 2000);
    Single a, b, c, d;
    // ASSERT and not EXPECT, because a to d have no value until GetBuffer has succeeded.
    ASSERT_TRUE(g.GetBuffer(7, a, b, c, d));
    EXPECT_EQ(a, 70);
    EXPECT_EQ(b, 71);  // AC stores as given
    EXPECT_EQ(c, 0);   // GND stores 0
    EXPECT_EQ(d, 73);
    // A full buffer changes nothing and fires nothing.
    g.SetBuffer(-1, -1, -1, -1);
    EXPECT_EQ(Full, 1);
    ASSERT_TRUE(g.GetBuffer(1999, a, b, c, d));
    // 1999 * 10: the last sample was not overwritten by the -1 that came after it.
    EXPECT_EQ(a, 19990);

    // A locked channel keeps the previous recording's samples.
    g.SetBufferLen(2000);  // the same length: still empties
    EXPECT_EQ(g.BufferFill(), 0);
    // GetBuffer checks the index against the buffer's length and not against its fill, so old
    // samples stay readable while the fill is 0.
    ASSERT_TRUE(g.GetBuffer(7, a, b, c, d));
    EXPECT_EQ(a, 70);  // no new allocation
    g.SetChan2Lock(true);
    // Channel 3 goes back to DC so that its -5 shows a normal store next to the locked channel 2,
    // which keeps 71.
    g.SetChan3Mode(DC);
    Fill(g, [](int, int) { return Single(-5); });
    ASSERT_TRUE(g.GetBuffer(7, a, b, c, d));
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 71);
    EXPECT_EQ(c, -5);
    // A new length gives zeroed buffers.
    g.SetBufferLen(3000);
    ASSERT_TRUE(g.GetBuffer(2999, a, b, c, d));
    EXPECT_EQ(a, 0);
    // Channel 2 is still locked here. The lock keeps samples from being overwritten, but does not
    // carry them over into a new allocation.
    EXPECT_EQ(b, 0);
}

TEST_F(Oscilloscope, ChangeAndGetBufferCheckTheIndex) {
    TOscProbe g;
    g.SetChan1Mode(GND);
    g.SetChan1Lock(true);
    EXPECT_TRUE(g.ChangeBuffer(5, 1.5f, 2, 3, 4));
    // Writing index 5 into an empty buffer sets the fill to 5, not 6. The later write at index 2
    // does not lower it.
    EXPECT_EQ(g.BufferFill(), 5);
    // 9 is a marker value that none of the writes use, so an output that was not touched can be
    // told apart.
    Single a = 9, b = 9, c = 9, d = 9;
    ASSERT_TRUE(g.GetBuffer(5, a, b, c, d));
    EXPECT_EQ(a, 1.5f);  // lock and coupling do not apply
    EXPECT_TRUE(g.ChangeBuffer(2, 0, 0, 0, 0));
    EXPECT_EQ(g.BufferFill(), 5);
    EXPECT_FALSE(g.ChangeBuffer(-1, 0, 0, 0, 0));
    // With the default length of 2000 the valid indexes are 0 to 1999.
    EXPECT_FALSE(g.ChangeBuffer(2000, 0, 0, 0, 0));
    a = 9;
    EXPECT_FALSE(g.GetBuffer(2000, a, b, c, d));
    EXPECT_FALSE(g.GetBuffer(-1, a, b, c, d));
    EXPECT_EQ(a, 9);  // outputs untouched
    // Beyond the fill of 5 but inside the length, so reading is allowed.
    EXPECT_TRUE(g.GetBuffer(1999, a, b, c, d));
}

TEST_F(Oscilloscope, RecordingCycle) {
    TOscProbe g;
    int Starts = 0, Full = 0, Refreshes = 0;
    g.onRecStart = CountInto(Starts);
    g.onBuffFull = CountInto(Full);
    g.onRefresh = CountInto(Refreshes);
    g.SetRecStart(true);  // before the first paint: nothing
    EXPECT_FALSE(g.RecStart());
    EXPECT_EQ(Starts, 0);
    // The first paint has to come before SetRecStart, which is ignored until then.
    g.Render();
    Fill(g, [](int, int) { return Single(1); });
    EXPECT_EQ(Full, 1);  // filling without a recording fires too
    // The buffer is full now, so gain and time base wait for the next recording. Together with the
    // moved start they show what SetRecStart takes over and resets.
    g.SetChan1Gain(0.2);
    g.SetTimeBase(0.002);
    g.SetTimeStart(0.005);
    Refreshes = 0;
    g.SetRecStart(true);
    // A second start during a recording is ignored: onRecStart fires once for the two calls.
    g.SetRecStart(true);
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(g.RecStart());
    EXPECT_EQ(g.BufferFill(), 0);
    EXPECT_DOUBLE_EQ(g.BufGain(1), 0.2);
    EXPECT_DOUBLE_EQ(g.BufTimeBase(), 0.002);
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0);
    // The new time base is in use now: 10 * 0.002 = 0.02.
    EXPECT_DOUBLE_EQ(g.TimeSpan(), 0.02);
    EXPECT_EQ(Refreshes, 0);  // a redraw during recording is not reported
    Fill(g, [](int, int) { return Single(2); });
    EXPECT_FALSE(g.RecStart());  // the full buffer ends the recording
    EXPECT_EQ(Full, 2);

    // The crosshairs come back after a recording, drawn once.
    g.SetMeasEnable(true);
    g.SetPointerPosX(0.007);
    g.SetRecStart(true);
    // Shown and not Render, here and below: the point is what the control drew itself while
    // recording, and a repaint could cover that up.
    const QImage During = g.Shown();
    Fill(g, [](int, int) { return Single(3); });
    const QImage After = g.Shown();
    const TPoint P = Pix(g, 0.007, g.PointerPosY());
    const TRect D = g.GetDispRect();
    // A pixel three rows below the top edge in the pointer's column. The trace of 3s runs near the
    // middle of the display, so a change of colour here comes from the vertical crosshair line.
    EXPECT_NE(At(After, P.X, D.Top + 3), At(During, P.X, D.Top + 3));
    g.SetMeasEnable(false);
    // Switching the cursors off has to bring back the colour from before. A crosshair drawn twice
    // could leave a remnant in this pixel.
    EXPECT_EQ(At(g.Shown(), P.X, D.Top + 3), At(During, P.X, D.Top + 3));

    // Stopping in gmNone redraws the whole display.
    g.SetGraphMode(Oscillo::gmNone);
    g.SetRecStart(true);
    g.SetBuffer(1, 1, 1, 1);
    Refreshes = 0;
    g.SetRecStart(false);
    EXPECT_EQ(Refreshes, 1);
    // Stopping by hand keeps the samples taken so far, here one, and unlike a full buffer leaves
    // the rest unfilled.
    EXPECT_EQ(g.BufferFill(), 1);
}

// --- views -------------------------------------------------------------------------------
TEST_F(Oscilloscope, PanningAndTheZoomedView) {
    TOscProbe g;
    g.Render();
    Fill(g, [](int i, int) { return Single(i); });
    g.SetTimeStart(0.004);
    EXPECT_DOUBLE_EQ(g.TimeEnd(), 0.014);
    // One sample takes 0.001 / 100 = 0.00001 s, so 0.004 s is sample 400 and the 1000 visible ones
    // end at 1399.
    EXPECT_EQ(g.FirstVisible(), 400);
    EXPECT_EQ(g.LastVisible(), 1399);
    // The zoomed view takes the zoom window, TimeEnd then pans it.
    g.SetZoomFull(false);
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0.001);
    EXPECT_DOUBLE_EQ(g.TimeEnd(), 0.009);
    EXPECT_NEAR(g.YTop(), 3276, 1e-9);
    EXPECT_NEAR(g.YSpan(), -6552, 1e-9);
    // In the zoomed view TimeEnd moves the whole window and keeps its width of 0.008: 0.015 -
    // 0.008 = 0.007.
    g.SetTimeEnd(0.015);
    EXPECT_NEAR(g.TimeStart(), 0.007, 1e-12);
    EXPECT_NEAR(g.ZoomWindow().XStart, 0.007, 1e-12);  // the zoom keeps its new place
    // Both limits of panning: the end stops at the buffer's end, 2000 samples or 0.02 s, and the
    // start stops at 0.
    g.SetTimeEnd(1);
    EXPECT_NEAR(g.TimeEnd(), 0.02, 1e-12);
    g.SetTimeEnd(0);
    EXPECT_NEAR(g.TimeStart(), 0, 1e-12);
    // Back to the full view at the start it had.
    g.SetZoomFull(true);
    // Panning in the zoomed view has not touched the start of the full view.
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0.004);
    EXPECT_DOUBLE_EQ(g.TimeSpan(), 0.01);
    EXPECT_DOUBLE_EQ(g.YTop(), 4095);
}

TEST_F(Oscilloscope, PositionBarMarksTheVisiblePart) {
    TOscProbe g;
    QImage Img = g.Render();
    const TRect Bar = g.PositionBarRect();
    // The pixel offsets below hold for this width alone, so the test stops here if the layout
    // changes.
    ASSERT_EQ(Bar.Width(), 76);
    const int y = (Bar.Top + Bar.Bottom) / 2;
    EXPECT_EQ(At(Img, Bar.Left, y), clRed);
    // The view covers 1000 of 2000 samples, half of the bar's 76 pixels. The red part ends one
    // pixel short of that, at offset 36. The buffer is still empty, so the bar goes by its length
    // and not by its fill.
    EXPECT_EQ(At(Img, Bar.Left + 36, y), clRed);
    EXPECT_EQ(At(Img, Bar.Left + 37, y), clSilver);
    // 1 is clamped to 0.01, which is sample 1000. The mark then begins at 76 * 1000 / 2000 = 38.
    g.SetTimeStart(1);  // second screen
    Img = g.Shown();
    EXPECT_EQ(At(Img, Bar.Left + 37, y), clSilver);
    EXPECT_EQ(At(Img, Bar.Left + 38, y), clRed);
    EXPECT_EQ(At(Img, Bar.Right - 2, y), clRed);
}

// --- traces -------------------------------------------------------------------------------
TEST_F(Oscilloscope, FullRedrawThinsToAboutOneSamplePerColumn) {
    TOscProbe g;
    g.Render();
    // Corrects the width by the difference between the wanted and the present plot width.
    // PlotWidth needs the layout made by the Render before it.
    g.SetWidth(g.Width() + 399 - g.PlotWidth());
    QImage Img = g.Render();
    ASSERT_EQ(g.PlotWidth(), 399);
    for (int n = 2; n <= 4; ++n) g.SetChanOff(n, true);
    // Samples at multiples of 3 high, the others low: step 3 draws only high dots.
    Fill(g, [](int i, int) { return Single(i % 3 == 0 ? 2000 : -2000); });
    // The thinning belongs to the full redraw, so the picture is taken after Render and not
    // straight after Fill.
    Img = g.Render();
    const int High = Pix(g, 0, 2000).Y, Low = Pix(g, 0, -2000).Y;
    EXPECT_EQ(InRow(Img, g, Low, clYellow), 0);
    // 1000 visible samples at step 3 give about 334 dots. The limit of 300 leaves room for dots
    // that share a pixel.
    EXPECT_GE(InRow(Img, g, High, clYellow), 300);
    // No yellow pixel lies outside the high row, so no low sample and no joining line was drawn.
    EXPECT_EQ(InDisplay(Img, g, clYellow), InRow(Img, g, High, clYellow));
}

TEST_F(Oscilloscope, GainOffsetInversionAndAddition) {
    TOscProbe g;
    g.Render();
    Fill(g, [](int, int n) { return Single(n == 0 ? 1000 : n == 2 ? 400 : 0); });
    // Collects the rows that hold more than 50 pixels of a colour. A flat trace fills one row, so
    // the result can be compared with a set of one, and stray pixels do not count.
    auto Rows = [&](TColor Col) {
        std::set<int> R;
        const QImage Img = g.Shown();
        const TRect D = g.GetDispRect();
        for (int y = D.Top; y < D.Bottom; ++y)
            if (InRow(Img, g, y, Col) > 50) R.insert(y);
        return R;
    };
    g.SetChan2Off(true);
    g.SetChan4Off(true);
    g.DispRefresh();
    EXPECT_EQ(Rows(clYellow), std::set<int>{Pix(g, 0, 1000).Y});
    EXPECT_EQ(Rows(clWhite), std::set<int>{Pix(g, 0, 400).Y});
    g.SetChan3Inv(true);
    g.SetChan3Offs(-1000);
    // Inversion comes before the offset: -400 - 1000 = -1400. The other order would give 600.
    EXPECT_EQ(Rows(clWhite), std::set<int>{Pix(g, 0, -1400).Y});
    // 1 - 3: channel 1 shows its value minus channel 3's displayed value.
    g.SetChanAddMode(-1);
    g.ChanAdd(1, 3);
    // 1000 - (-1400) = 2400: the subtraction uses channel 3 after its inversion and offset.
    EXPECT_EQ(Rows(clYellow), std::set<int>{Pix(g, 0, 2400).Y});
    // A channel that is taken into another one is not drawn on its own.
    EXPECT_TRUE(Rows(clWhite).empty());
    struct Case {
        int A, B;
        bool Ch3Shown;
    } Cases[] = {{4, 1, true}, {2, 1, true}, {1, 5, true}, {3, 1, true}, {1, 4, true}};
    // With each of these pairs channel 1 has to be back at its own 1000 and channel 3 visible
    // again. The loop changes nothing but the pair; the mode stays at -1.
    for (const Case& c : Cases) {
        g.ChanAdd(c.A, c.B);
        EXPECT_EQ(Rows(clYellow), std::set<int>{Pix(g, 0, 1000).Y}) << c.A << "," << c.B;
        EXPECT_EQ(!Rows(clWhite).empty(), c.Ch3Shown) << c.A << "," << c.B;
    }
    // 3 + 4: channel 4 (even off) is added to 3 and not drawn.
    g.SetChan4Off(false);
    g.SetChan4Offs(500);
    g.SetChanAddMode(1);
    g.ChanAdd(3, 1);
    // Channel 3 shows -1400 and channel 4 shows 0 + 500, which gives -900.
    EXPECT_EQ(Rows(clWhite), std::set<int>{Pix(g, 0, -900).Y});
    EXPECT_TRUE(Rows(clLime).empty());
}

TEST_F(Oscilloscope, DotsShowThePreviousSampleAndLinesJoinThem) {
    TOscProbe g;
    g.Render();
    for (int n = 2; n <= 4; ++n) g.SetChanOff(n, true);
    g.SetBuffer(0, 0, 0, 0);
    g.SetBuffer(3000, 0, 0, 0);
    QImage Img = g.Shown();
    const TPoint P0 = Pix(g, 0, 0);
    const int Y3 = Pix(g, 0, 3000).Y;
    EXPECT_EQ(At(Img, P0.X, P0.Y), clYellow);
    EXPECT_EQ(InRow(Img, g, Y3, clYellow), 0);  // the newest is not visible yet
    // The third sample makes the second one visible. Both have the value 3000, yet the row holds
    // one dot, because the third is waiting in its turn.
    g.SetBuffer(3000, 0, 0, 0);
    Img = g.Shown();
    EXPECT_EQ(InRow(Img, g, Y3, clYellow), 1);
    // Joined: a line from the previous sample to the newest.
    g.SetJoined(true);
    Img = g.Render();
    // Runs from the third sample at 3000 down to -3000, a nearly vertical line through most of the
    // display.
    g.SetBuffer(-3000, 0, 0, 0);
    Img = g.Shown();
    const int Ym = Pix(g, 0, -3000).Y;
    int Column = 0;
    const int X2 = Pix(g, 0.00002, 0).X;  // samples 2 and 3 share a column
    // Counts a row once if either of the two neighbouring columns is yellow, as rounding decides
    // in which of them the line runs.
    for (int y = Y3; y < Ym; ++y) Column += At(Img, X2 - 1, y) == clYellow || At(Img, X2, y) == clYellow;
    EXPECT_GT(Column, (Ym - Y3) / 2);
}

// --- readouts ------------------------------------------------------------------------------
TEST_F(Oscilloscope, ReadoutTexts) {
    TOscProbe g;
    g.SetChan3Gain(0.5);
    g.Render();
    // Without measuring, dT is the time across the whole view, 10 * 0.001.
    EXPECT_EQ(g.ReadoutText(0), "dT : " + FormatEinh(0.01, "s", true, true));
    EXPECT_EQ(g.ReadoutText(1), "Ch1 " + FormatEinh(0.001, "V/d", false, true));
    EXPECT_EQ(g.ReadoutText(3), "Ch3 " + FormatEinh(0.5, "V/d", false, true));
    g.SetMeasChan(3);
    g.SetMeasEnable(true);
    // No frequency can be given while there is no time between the cursors.
    EXPECT_EQ(g.ReadoutText(1), "F: --Hz");
    EXPECT_EQ(g.ReadoutText(2), "");
    g.SetPointerPosX(0.006);
    g.SetMarkerPosX(0.002);
    g.SetPointerPosY(1000);
    g.SetMarkerPosY(-638);
    g.SetChan3Offs(200);
    g.ShowPos();
    // Volts per unit of the scale: ten divisions of 0.5 V over 2 * 4095 units, 5 / 8190.
    const Double F = 10 * 0.5 / (2 * 4095);
    EXPECT_EQ(g.ReadoutText(0), "dT : " + FormatEinh(0.004, "s", true, true));
    // The cursors are 0.006 - 0.002 = 0.004 s apart, and 1 / 0.004 = 250.
    EXPECT_EQ(g.ReadoutText(1), "F: " + FormatEinh(250, "Hz", true, true));
    // 1000 - (-638) = 1638 units, which is 1638 * 5 / 8190 = 1 V. The channel's offset cancels out
    // in a difference. The text is cut at 20 characters.
    EXPECT_EQ(g.ReadoutText(3), ("dV : " + FormatEinh(1638 * F, "V", true, true)).substr(0, 20));
    // The absolute value does take off the offset: 1000 - 200 = 800 units, about 0.488 V.
    EXPECT_EQ(g.ReadoutText(4), ("V   : " + FormatEinh(800 * F, "V", true, true)).substr(0, 20));
    // No bands below: no readout.
    g.SetDisplayTyp(Oscillo::topScreen);
    g.Render();
    EXPECT_TRUE(g.PositionBarRect().IsEmpty());
    EXPECT_EQ(g.ReadoutText(0), "");
}

TEST_F(Oscilloscope, LayoutOfTheDisplayTypes) {
    TOscProbe g;
    g.Render();
    const TRect Full = g.GetDispRect();
    EXPECT_FALSE(g.CaptionRect().IsEmpty());
    EXPECT_FALSE(g.PositionBarRect().IsEmpty());
    EXPECT_GE(g.TimeBoxRect().Top, Full.Bottom);
    g.SetDisplayTyp(Oscillo::fullSize);
    QImage Img = g.Render();
    const TRect D = g.GetDispRect();
    EXPECT_LT(D.Top, Full.Top);
    EXPECT_GT(D.Bottom, Full.Bottom);
    EXPECT_EQ(D.Left, Full.Left + 3);
    EXPECT_TRUE(g.CaptionRect().IsEmpty());
    EXPECT_TRUE(g.PositionBarRect().IsEmpty());
    // Lime is also the colour of channel 4, so the count covers just the strip above the display,
    // less two rows for the edge.
    EXPECT_EQ(CountColour(Img, TRect(0, 0, g.Width(), D.Top - 2), clLime), 0);  // no caption text
    // The dotted grid: no zero line, no solid grid line.
    const int Mid = g.PlotTop() + g.PlotHeight() / 2;
    // The middle row is where the zero line would run. A solid line would fill the row with one
    // colour, while dots cover between a quarter and three quarters of it.
    const int Grey = InRow(Img, g, Mid, clSilver);
    EXPECT_GT(Grey, D.Width() / 4);
    EXPECT_LT(Grey, D.Width() * 3 / 4);
    EXPECT_EQ(InRow(Img, g, Mid, clBlack), 0);
}

// --- cursors and zoom ---------------------------------------------------------------------
TEST_F(Oscilloscope, CursorsStayInTheView) {
    TOscProbe g;
    g.Render();
    Fill(g, [](int, int) { return Single(0); });
    g.SetTimeStart(0.01);
    // 1 lies outside the view of 0.01 to 0.02.
    g.SetPointerPosX(1);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 0.015);  // the middle of the view
    g.SetMarkerPosX(0.012);
    g.SetMeasEnable(true);
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 0.015);
    // Panning: the pointer is pulled into the view, the marker stays and is not drawn.
    g.SetTimeStart(0);
    // The view is now 0 to 0.01, so the pointer stops at the nearer edge. The marker's 0.012 is
    // kept although it lies outside.
    EXPECT_DOUBLE_EQ(g.PointerPosX(), 0.01);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), 0.012);
    const QImage With = g.Shown();
    g.SetMeasEnable(false);
    const QImage Without = g.Shown();
    const TRect D = g.GetDispRect();
    // Differences only on the pointer's lines (pen 2 wide).
    auto Differ = [&](const QImage& A, const QImage& B, int Px, int Py) {
        int Near = 0, Far = 0;
        for (int y = D.Top; y < D.Bottom; ++y)
            for (int x = D.Left; x < D.Right; ++x)
                if (At(A, x, y) != At(B, x, y)) (std::abs(x - Px) <= 1 || std::abs(y - Py) <= 1 ? Near : Far)++;
        return std::pair<int, int>(Near, Far);
    };
    const TPoint P = Pix(g, 0.01, 0);
    auto [Near, Far] = Differ(With, Without, P.X, P.Y);
    EXPECT_GT(Near, D.Height());
    EXPECT_EQ(Far, 0);
    // The mouse sets the marker inside the display, and it is drawn there.
    g.SetMeasEnable(true);
    // The pointer is in this picture but the marker is not, so the comparison below sees the
    // marker's lines alone.
    const QImage Before = g.Shown();
    g.Down(mbRight, {ssRight}, D.Left + 100, D.Top + 50);
    Double X, Y;
    g.PointToScale(D.Left + 100, D.Top + 50, X, Y);
    EXPECT_DOUBLE_EQ(g.MarkerPosX(), X);
    EXPECT_DOUBLE_EQ(g.MarkerPosY(), Y);
    g.Up(mbRight, {}, D.Left + 100, D.Top + 50);
    std::tie(Near, Far) = Differ(g.Shown(), Before, D.Left + 100, D.Top + 50);
    EXPECT_GT(Near, D.Height());
    EXPECT_EQ(Far, 0);
}

TEST_F(Oscilloscope, RubberBandZoom) {
    TOscProbe g;
    g.SetHeight(g.Height() + 300 - 0);
    g.Render();
    // The first resize makes the control large enough, the second one hits a plot height of
    // exactly 300. One pixel is then 8190 / 300 = 27.3 units, on which the first and fourth cases
    // rely: 27.3 units are refused, 54.6 accepted.
    g.SetHeight(g.Height() + 300 - g.PlotHeight());
    g.Render();
    ASSERT_EQ(g.PlotHeight(), 300);
    int Zooms = 0;
    g.onZoomSet = CountInto(Zooms);
    const TRect D = g.GetDispRect();
    const int x = D.Left + 20, y = D.Top + 100;
    struct Case {
        TShiftState Held;
        int W, H;
        bool Zooms;
    } Cases[] = {
        {{ssShift, ssLeft}, 50, 1, false},           // 27.3 units tall: too small
        {{ssShift, ssLeft}, 0, 50, false},           // no width
        {{ssShift, ssCtrl, ssLeft}, 50, 50, false},  // not a band
        {{ssShift, ssLeft}, 50, 2, true},
        {{ssMiddle}, 60, 80, true},
    };
    for (const Case& c : Cases) {
        // Each case starts from the full view, since a successful band before it leaves the
        // control zoomed.
        g.SetZoomFull(true);
        const int Before = Zooms;
        // The button passed is mbLeft even for the ssMiddle case, which still zooms: the shift
        // state decides what the drag does.
        g.Drag(mbLeft, c.Held, x, y, x + c.W, y + c.H);
        EXPECT_EQ(Zooms - Before, c.Zooms ? 1 : 0) << c.W << "x" << c.H;
        EXPECT_EQ(g.ZoomFull(), !c.Zooms) << c.W << "x" << c.H;
    }
    Double T1, Y1, T2, Y2;
    g.SetZoomFull(true);
    // The corners have to be converted before the drag, as the zoom changes the scale that
    // PointToScale uses.
    g.PointToScale(x, y, T1, Y1);
    g.PointToScale(x + 60, y + 80, T2, Y2);
    g.Drag(mbMiddle, {ssMiddle}, x + 60, y + 80, x, y);  // dragged backwards
    EXPECT_DOUBLE_EQ(g.TimeStart(), T1);
    EXPECT_DOUBLE_EQ(g.TimeEnd(), T2);
    EXPECT_DOUBLE_EQ(g.YTop(), Y1);
    EXPECT_DOUBLE_EQ(g.YSpan(), Y2 - Y1);
    // The band is gone from the picture; ZoomLight marks the zoom in white.
    const QImage Zoomed = g.Shown();
    // White is also the colour of channel 3, but the buffer is empty, so any white pixel would be
    // left over from the band.
    EXPECT_EQ(InDisplay(Zoomed, g, clWhite), 0);
    g.SetZoomLight(true);
    EXPECT_TRUE(g.ZoomFull());
    const TPoint A = Pix(g, T1, Y1);
    // Looks at the middle of the window's left edge. Pix is called after the change to the full
    // view, where the frame is drawn.
    EXPECT_NE(At(g.Shown(), A.X, (A.Y + Pix(g, T2, Y2).Y) / 2), At(Zoomed, A.X, (A.Y + Pix(g, T2, Y2).Y) / 2));
    g.SetZoomLight(false);
    EXPECT_FALSE(g.ZoomFull());
    EXPECT_DOUBLE_EQ(g.TimeStart(), T1);
}

TEST_F(Oscilloscope, OddSettingsDoNotBreakTheDrawing) {
    TOscProbe g;
    g.Render();
    Fill(g, [](int i, int) { return Single(i % 100); });
    // A view raised past the buffer's end, and one without any height.
    g.SetSamplesXdiv(1000);
    g.SetScalaPartX(20);
    QImage Img = g.Render();
    EXPECT_GT(g.LastVisible(), g.BufferLen());
    g.SetTimeStart(5);
    EXPECT_DOUBLE_EQ(g.TimeStart(), 0);
    g.SetNormYsize(0);
    g.SetMeasEnable(true);
    Img = g.Render();
    const TRect D = g.GetDispRect();
    // One drag for the zoom band and one for the pointer, both on a scale of zero height where a
    // pixel has no value of its own. The readout afterwards is checked for its label alone.
    g.Drag(mbLeft, {ssShift, ssLeft}, D.Left + 5, D.Top + 5, D.Left + 50, D.Top + 50);
    g.Drag(mbLeft, {ssLeft}, D.Left + 5, D.Top + 5, D.Left + 50, D.Top + 50);
    g.ShowPos();
    EXPECT_EQ(g.ReadoutText(3).substr(0, 5), "dV : ");
    // Samples far off the display stay inside it, while recording and in a full redraw.
    g.SetNormYsize(4095);
    g.Render();
    const QImage Clean = g.Shown();
    g.SetRecStart(true);
    // Samples about 244 times the height of the scale, changing sign at each step, so the joining
    // lines cross both edges.
    Fill(g, [](int i, int) { return Single(i % 2 ? 1e6 : -1e6); });
    g.SetJoined(true);
    const QImage Wild = g.Render();
    // The strips above and below the display are compared with the clean picture and not with
    // zero, because the caption text shares lime with channel 4.
    for (const TRect& R : {TRect(0, 0, g.Width(), g.GetDispRect().Top - 2),
                           TRect(0, g.GetDispRect().Bottom + 2, g.Width(), g.Height())})
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(CountColour(Wild, R, g.ChanCol(n)), CountColour(Clean, R, g.ChanCol(n)));
    // A tiny control.
    g.SetWidth(20);
    g.SetHeight(20);
    g.Render();
    g.SetBufferLen(1000);
    g.SetRecStart(true);
    Fill(g, [](int, int) { return Single(1); });
    EXPECT_FALSE(g.RecStart());
}

// --- pictures ---------------------------------------------------------------------------------
TEST_F(Oscilloscope, Pictures) {
    TOscProbe g;
    g.SetWidth(420);
    g.SetHeight(340);
    g.Render();
    g.SetChan1Gain(0.5);
    g.SetChan2Gain(0.2);
    g.SetChan2Offs(1500);
    g.SetChan3Inv(true);
    g.SetChan3Offs(-1500);
    // GND stores 0 in place of the 1000 from Fill, so channel 4 is a flat line at its offset of
    // -3000.
    g.SetChan4Mode(GND);
    g.SetChan4Offs(-3000);
    g.SetJoined(true);
    g.SetRecStart(true);
    Fill(g, [](int i, int n) {
        // t counts divisions, as there are 100 samples in each. The square wave of channel 2 thus
        // changes every division and repeats after two.
        const double t = i / 100.0;
        switch (n) {
            case 0: return Single(2000 * std::sin(t * 2.0));
            case 1: return Single(std::fmod(t, 2.0) < 1 ? 800 : -800);
            case 2: return Single(1200 * std::sin(t * 5.0) + 300);
            default: return Single(1000);
        }
    });
    Save(g.Shown(), "oscillo_traces");
    g.SetMeasChan(1);
    g.SetMeasEnable(true);
    g.SetPointerPosX(0.0065);
    g.SetPointerPosY(1500);
    g.SetMarkerPosX(0.0025);
    g.SetMarkerPosY(-1000);
    Save(g.Shown(), "oscillo_cursors");
    const TRect D = g.GetDispRect();
    g.Drag(mbMiddle, {ssMiddle}, D.Left + 60, D.Top + 40, D.Left + 200, D.Top + 160);
    Save(g.Shown(), "oscillo_zoomed");
    g.SetZoomLight(true);
    Save(g.Shown(), "oscillo_zoomlight");
    // Leaving ZoomLight returns to the zoomed view that the drag had set.
    g.SetZoomLight(false);
    EXPECT_FALSE(g.ZoomFull());
}
