// The y/t recorder's sample ring and recording: ring wrap and time keeping,
// buffer access bounds, the clamped settings, the recording's start time,
// guards before the first paint, and the drawing of samples as they arrive
// (still and scrolling display) and after the recording.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "GraphTestSupport.h"

using namespace GraphTest;

namespace {
class YtRing : public GraphFixture {};

Single Sine(int i) { return Single(50 + 40 * std::sin(i * 0.02)); }
}  // namespace

TEST_F(YtRing, FullRingDropsTheOldestSample) {
    TYtProbe g;
    g.SetBufferLen(5);
    g.Render();
    g.SetStartRec(true);
    for (int i = 1; i <= 7; ++i) g.SetBuffer(Single(i), Single(10 * i), 0, 0);
    EXPECT_EQ(g.BufferFill(), 4);  // the ring holds BufferLen - 1 samples
    EXPECT_DOUBLE_EQ(g.RecStart(), 3 * g.TimeBase());
    Single a, b, c, d;
    // Head is the fourth sample written; the samples follow in order.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(g.GetBuffer(k, a, b, c, d));
        EXPECT_EQ(a, Single(4 + k));
        EXPECT_EQ(b, Single(40 + 10 * k));
    }
    g.SetStartRec(false);
    EXPECT_FALSE(g.StartRec());
}

TEST_F(YtRing, BufferAccessIsBounded) {
    TYtProbe g;
    g.SetBufferLen(8);
    Single a = 7, b = 7, c = 7, d = 7;
    for (int Index : {-1, 8, 1000}) {
        EXPECT_FALSE(g.GetBuffer(Index, a, b, c, d)) << Index;
        EXPECT_FALSE(g.ChangeBuffer(Index, 1, 2, 3, 4)) << Index;
    }
    EXPECT_EQ(a, 7);
    EXPECT_EQ(d, 7);
    // Beyond BufferFill the nodes hold zeros; ChangeBuffer writes any node.
    ASSERT_TRUE(g.GetBuffer(7, a, b, c, d));
    EXPECT_EQ(a, 0);
    ASSERT_TRUE(g.ChangeBuffer(7, 1, 2, 3, 4));
    ASSERT_TRUE(g.GetBuffer(7, a, b, c, d));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(d, 4);
}

TEST_F(YtRing, SettingsAreClamped) {
    TYtProbe g;
    EXPECT_EQ(g.BufferLen(), 4000);
    EXPECT_EQ(g.DispSamples(), 1000);
    EXPECT_DOUBLE_EQ(g.TimeBase(), 0.01);
    struct {
        Double Set, Stored;
    } Times[] = {{5000, 1000}, {0, 1e-8}, {-3, 1e-8}, {0.5, 0.5}};
    for (auto& t : Times) {
        g.SetTimeBase(t.Set);
        EXPECT_DOUBLE_EQ(g.TimeBase(), t.Stored) << t.Set;
    }
    g.SetTimeBase(std::nan(""));
    EXPECT_DOUBLE_EQ(g.TimeBase(), 0.5);
    g.SetDispSamples(5);
    EXPECT_EQ(g.DispSamples(), 10);
    g.SetDispSamples(20000);
    EXPECT_EQ(g.DispSamples(), 10000);
    g.SetBufferLen(200000);
    EXPECT_EQ(g.BufferLen(), 100000);
    Single a, b, c, d;
    EXPECT_TRUE(g.GetBuffer(99999, a, b, c, d));
    EXPECT_FALSE(g.GetBuffer(100000, a, b, c, d));
    for (int n : {1, 0, -5}) {  // no ring below two nodes: refused
        g.SetBufferLen(n);
        EXPECT_EQ(g.BufferLen(), 100000) << n;
    }
}

TEST_F(YtRing, BufferFillCanOnlyBeLowered) {
    TYtProbe g;
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < 5; ++i) g.SetBuffer(1, 2, 3, 4);
    g.SetStartRec(false);
    int parm = 0;
    g.OnParmChange = [&](TObject*) { ++parm; };
    g.SetBufferFill(10);
    g.SetBufferFill(5);
    g.SetBufferFill(-1);
    EXPECT_EQ(g.BufferFill(), 5);
    EXPECT_EQ(parm, 0);
    g.SetBufferFill(0);  // discards the recording and restarts the time axis
    EXPECT_EQ(g.BufferFill(), 0);
    EXPECT_EQ(parm, 1);
    EXPECT_DOUBLE_EQ(g.DispStart(), 0);
    EXPECT_DOUBLE_EQ(g.RecStart(), 0);
    // A new ring holds no recording.
    g.SetStartRec(true);
    for (int i = 0; i < 5; ++i) g.SetBuffer(1, 2, 3, 4);
    g.SetStartRec(false);
    g.SetBufferLen(50);
    EXPECT_EQ(g.BufferFill(), 0);
    EXPECT_EQ(g.HeadIndex(), 0);
}

TEST_F(YtRing, RecordingStartsAtTheTimeOfDay) {
    SetNowSource([] { return 46000.0 + 10.0 / 24; });  // 10:00:00
    TYtProbe g;
    g.Render();
    g.SetDateTime(true);
    g.SetStartRec(true);
    EXPECT_NEAR(g.RecStart(), 36000, 1e-4);
    EXPECT_NEAR(g.DispStart(), 36000, 1e-4);
    EXPECT_DOUBLE_EQ(g.RecordDate(), 46000);
    for (int i = 0; i < 100; ++i) g.SetBuffer(Sine(i), 0, 0, 0);
    g.SetStartRec(false);
    // Readouts beyond a minute read as a time of day with its fraction.
    EXPECT_EQ(g.XText(36000.25, false), "10:00:00.25 abs");
    EXPECT_EQ(g.XText(75.5, true), "00:01:15.50 rel");
    EXPECT_EQ(g.XText(-75.5, true), "-00:01:15.50 rel");
    EXPECT_EQ(g.XText(12.5, true), "12.5sec rel");
}

TEST_F(YtRing, NothingRecordsBeforeTheFirstPaintOrWhileDesigning) {
    TYtProbe g;
    g.SetStartRec(true);
    EXPECT_FALSE(g.StartRec());
    g.SetBuffer(1, 2, 3, 4);  // appends all the same, draws nothing
    EXPECT_EQ(g.BufferFill(), 1);
    EXPECT_FALSE(g.PaintedOnce());

    TComponent Root(nullptr);
    auto* d = new TYtProbe(&Root);
    d->Render();
    d->SetDesigning(true);
    d->SetStartRec(true);
    EXPECT_FALSE(d->StartRec());
    // While designing a new length is only stored; the ring keeps its nodes
    // and samples never reach past them.
    d->SetBufferLen(6000);
    EXPECT_EQ(d->BufferLen(), 6000);
    for (int i = 0; i < 4500; ++i) d->SetBuffer(1, 2, 3, 4);
    Single a, b, c, e;
    EXPECT_TRUE(d->GetBuffer(3999, a, b, c, e));
    EXPECT_FALSE(d->GetBuffer(4000, a, b, c, e));
    EXPECT_EQ(d->BufferFill(), 3999);
}

TEST_F(YtRing, SamplesAreDrawnAsTheyArriveAndAfterwards) {
    TYtProbe g;
    g.Render();
    g.SetStartRec(true);
    // Rows off the grid; the sine stays clear of the constant channels.
    for (int i = 0; i < 800; ++i) g.SetBuffer(Single(50 + 15 * std::sin(i * 0.02)), 22, 85, 5);
    const QImage live = g.Shown();
    Save(live, "ytgraph_recording_dots");
    // Constant channels draw one row each from the start of the recording.
    const TRect D = g.GetDispRect();
    const int Row2 = g.ScaleY(22), Row3 = g.ScaleY(85);
    const int X0 = g.ScaleX(0.5), X1 = g.ScaleX(7.5);
    EXPECT_EQ(At(live, X0, Row2), clBlue);
    EXPECT_EQ(At(live, X1, Row3), clFuchsia);
    EXPECT_EQ(At(live, g.ScaleX(9.5), Row3), clWhite);  // not reached yet
    EXPECT_GT(CountColour(live, D, clRed), 150);
    g.SetStartRec(false);
    // After the recording the window ends at the last sample and the full
    // redraw puts the samples where the time axis says they are.
    const QImage after = g.Shown();
    Save(after, "ytgraph_recording_stopped");
    const int XStart = g.ScaleX(g.RecStart());
    EXPECT_EQ(At(after, XStart + 3, Row2), clBlue);
    EXPECT_EQ(At(after, XStart - 3, Row2), clWhite);
    EXPECT_EQ(At(after, g.ScaleX(g.RecEnd()) - 2, Row3), clFuchsia);

    // Joined traces: the sine is one unbroken line.
    g.SetJoined(true);
    const QImage joined = g.Render();
    Save(joined, "ytgraph_recording_joined");
    int broken = 0;
    for (int x = XStart + 2; x < g.ScaleX(g.RecEnd()) - 2; ++x)
        if (CountColour(joined, TRect(x, D.Top, x + 1, D.Bottom), clRed) == 0) ++broken;
    EXPECT_EQ(broken, 0);
    // A hidden channel is not drawn.
    g.SetChan2Vis(false);
    EXPECT_EQ(CountColour(g.Shown(), D, clBlue), 0);
}

TEST_F(YtRing, ScrollingDisplayKeepsTheNewestSampleAtTheRightEdge) {
    TYtProbe g;
    g.SetGraphMode(gmScroll);
    g.SetDispSamples(200);  // 2 s a screen, fewer samples than pixels
    g.SetDispSamples(400);
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < 1500; ++i) g.SetBuffer(Sine(i), 30, Single(i % 400 < 200 ? 70 : 60), 0);
    const QImage img = g.Shown();
    Save(img, "ytgraph_scrolling");
    EXPECT_GT(g.DispStart(), 0);
    EXPECT_NEAR(g.DispEnd(), g.DrawCursor(), 1e-9);
    EXPECT_NEAR(g.Span(), 4.0, 1e-9);
    const TRect D = g.GetDispRect();
    // The newest samples stand at the right edge; the whole width is filled.
    EXPECT_EQ(At(img, D.Right - 1, g.ScaleY(30)), clBlue);
    EXPECT_EQ(At(img, D.Left + 2, g.ScaleY(30)), clBlue);
    // The scroll moves the display only: the sunken frame under it stays.
    for (int x : {D.Left + 5, D.Right / 2, D.Right - 1}) EXPECT_EQ(At(img, x, D.Bottom), 0xE6E6E6) << x;
    g.SetStartRec(false);
    // The recording ends at its newest sample; the window, moved a pixel at
    // a time, ends within a pixel of it.
    EXPECT_NEAR(g.RecEnd(), 1499 * g.TimeBase(), 1e-9);
    EXPECT_NEAR(g.DispEnd(), g.RecEnd(), g.TimePerPixel());
}

TEST_F(YtRing, LogarithmicTraces) {
    TYtProbe g;
    g.SetNonLinearY(true);
    g.SetJoined(true);
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < 900; ++i) g.SetBuffer(Single(Exp10(i / 225.0 - 2)), 0, Single(std::nan("")), 5);
    g.SetStartRec(false);
    const QImage img = g.Render();
    Save(img, "ytgraph_log_traces");
    const TRect D = g.GetDispRect();
    // Zero lies one decade below the start: off the display. NaN draws nothing.
    EXPECT_EQ(CountColour(img, D, clBlue), 0);
    EXPECT_EQ(CountColour(img, D, clFuchsia), 0);
    EXPECT_GT(CountColour(img, D, clRed), 300);
    EXPECT_EQ(At(img, g.ScaleX(5), g.ScaleY(5)), clGreen);
}

TEST_F(YtRing, RepaintsDuringARecordingLoseNoSample) {
    for (ytGraphMode Mode : {gmNone, gmPage, gmScroll}) {
        TYtProbe g;
        g.SetGraphMode(Mode);
        g.SetBufferLen(600);
        g.Render();
        g.SetStartRec(true);
        // A paint after every few samples, also past the first screen and
        // once the ring is full.
        for (int i = 0; i < 1300; ++i) {
            g.SetBuffer(Single(i), Single(-i), 0, 0);
            if (i % 7 == 3) g.Render();
        }
        g.SetStartRec(false);
        ASSERT_EQ(g.BufferFill(), 599) << Mode;
        Single a, b, c, d;
        int wrong = 0;
        for (int k = 0; k < 599; ++k) {
            ASSERT_TRUE(g.GetBuffer(k, a, b, c, d));
            if (a != Single(1300 - 599 + k) || b != -a) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "mode " << Mode;
        EXPECT_NEAR(g.RecStart(), 701 * g.TimeBase(), 1e-9) << Mode;
    }
    // A sample appended after the recording, once a repaint has moved the
    // drawing position, still goes after the newest one.
    TYtProbe g;
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < 50; ++i) g.SetBuffer(Single(i), 0, 0, 0);
    g.SetStartRec(false);
    g.SetBufferFill(20);
    g.Render();
    g.SetBuffer(77, 0, 0, 0);
    Single a, b, c, d;
    ASSERT_TRUE(g.GetBuffer(0, a, b, c, d));
    EXPECT_EQ(a, 0);
    ASSERT_TRUE(g.GetBuffer(20, a, b, c, d));
    EXPECT_EQ(a, 77);
    EXPECT_EQ(g.BufferFill(), 21);
}

TEST_F(YtRing, RecordingSpansItsSamplesAtTheTimeBase) {
    // 10 samples a screen: fewer than the plot is wide, so the live cursor
    // moves one pixel a sample and lags far behind the recording's time.
    struct Case { int Screen, Samples; } cases[] = {{10, 4000}, {100, 300}, {1000, 2500}};
    for (const Case& c : cases) {
        TYtProbe g;
        g.SetDispSamples(c.Screen);
        g.SetBufferLen(5000);
        g.Render();
        g.SetStartRec(true);
        for (int i = 0; i < c.Samples; ++i) g.SetBuffer(50, 0, 0, 0);
        EXPECT_NEAR(g.RecEnd() - g.RecStart(), c.Samples * g.TimeBase(), 1e-9) << c.Screen;
        g.SetStartRec(false);
        // The window ends at the recording's end; RecEnd is the newest sample.
        EXPECT_NEAR(g.RecEnd(), (c.Samples - 1) * g.TimeBase(), 1e-9) << c.Screen;
        EXPECT_NEAR(g.DispEnd(), c.Samples * g.TimeBase(), 1e-9) << c.Screen;
        // The full view spans the whole recording and draws its trace over the width.
        g.SetZoomMode(zmFull);
        const QImage img = g.Shown();
        const TRect D = g.GetDispRect();
        const int Row = g.ScaleY(50);
        EXPECT_EQ(At(img, D.Left + 3, Row), clRed) << c.Screen;
        EXPECT_EQ(At(img, D.Right - 3, Row), clRed) << c.Screen;
        if (c.Screen == 10) Save(img, "ytgraph_short_screen_full");
    }
}

TEST_F(YtRing, TimeReadoutsAreRounded) {
    TYtProbe g;
    struct Case { double V; bool Rel; const char* Text; } cases[] = {
        {75.996, false, "00:01:16.00 abs"}, {75.994, false, "00:01:15.99 abs"},
        {-75.996, true, "-00:01:16.00 rel"}, {59.999, false, "00:01:00.00 abs"},
        {3599.999, true, "01:00:00.00 rel"}, {36000.25, false, "10:00:00.25 abs"},
    };
    for (const Case& c : cases) EXPECT_EQ(g.XText(c.V, c.Rel), c.Text) << c.V;
    EXPECT_EQ(TytGraph::TimeLabel(75.6), "00:01:16");
    EXPECT_EQ(TytGraph::TimeLabel(59.9996), "00:01:00");
    EXPECT_EQ(TytGraph::TimeLabel(1.5), "1.500");
}
