// The y/t recorder's label row, position bar, replay forward and backward,
// paging and the zoomed time axis.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GraphTestSupport.h"

using namespace GraphTest;

namespace {
class YtReplay : public GraphFixture {};

// A sawtooth of 10 s period: a sample's value tells its time.
Single Saw(int i) { return Single((i % 1000) / 10.0); }

// Records N sawtooth samples at 0.01 s (channel 1 only, joined) into a shown recorder.
void RecordSaw(TYtProbe& g, int N) {
    g.SetJoined(true);
    g.SetChan2Vis(false);
    g.SetChan3Vis(false);
    g.SetChan4Vis(false);
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < N; ++i) g.SetBuffer(Saw(i), 0, 0, 0);
    g.SetStartRec(false);
}

// Rows of channel 1's colour in column X of the display (-1: none).
int RedRow(const QImage& Img, const TRect& D, int X) {
    for (int y = D.Top + 1; y < D.Bottom - 1; ++y)
        if (At(Img, X, y) == clRed) return y;
    return -1;
}

// Columns of the display whose trace stands more than Tol rows from where
// the sawtooth of that column's time says, among those that show the trace.
int MisplacedColumns(TYtProbe& g, const QImage& Img, int Tol = 2) {
    const TRect D = g.GetDispRect();
    int bad = 0;
    for (int x = D.Left + 2; x < D.Right - 2; ++x) {
        double t = g.DispStart() + (x - g.PlotLeft()) * g.Span() / g.PlotWidth();
        if (t < g.RecStart() + 0.05 || t > g.RecEnd() - 0.05) continue;
        const double phase = std::fmod(t, 10.0);
        if (phase < 0.1 || phase > 9.9) continue;  // the falling edge
        const int want = g.ScaleY(phase * 10);
        if (want <= D.Top + 2 || want >= D.Bottom - 2) continue;  // off a zoomed display
        const int y = RedRow(Img, D, x);
        if (y < 0 || std::abs(y - want) > Tol) {
            if (getenv("YT_DEBUG")) printf("x=%d t=%.3f want=%d got=%d\n", x, t, want, y);
            ++bad;
        }
    }
    return bad;
}

int RedColumns(const QImage& Img, const TRect& R) {
    int n = 0;
    const int y = (R.Top + R.Bottom) / 2;
    for (int x = R.Left; x < R.Right; ++x)
        if (At(Img, x, y) == clRed) ++n;
    return n;
}
}  // namespace

TEST_F(YtReplay, TimeLabels) {
    struct {
        double T;
        const char* Text;
    } Cases[] = {{2.5, "2.500"},     {12.345, "12.300"},    {-3, "-3.000"},
                 {75, "00:01:15"},   {36000, "10:00:00"},   {86400 + 61, "00:01:01"},
                 {1e12, "01:46:40"}, {std::nan(""), ""}};
    for (auto& c : Cases) EXPECT_EQ(TytGraph::TimeLabel(c.T), c.Text) << c.T;
}

TEST_F(YtReplay, LabelRowShowsWindowDateAndPosition) {
    SetNowSource([] { return 36144.5; });  // 15.12.98, noon
    TYtProbe g;
    g.SetUnitColX(clBlue);
    RecordSaw(g, 1500);
    g.SetDispStart(2.5);
    const QImage img = g.Shown();
    Save(img, "ytgraph_label_row");
    EXPECT_EQ(g.StartTimeText(), "2.500");
    EXPECT_EQ(g.EndTimeText(), "12.500");
    // Date and "time" in the X unit colour, the times in black.
    EXPECT_GT(CountColour(img, g.DateRect(), clBlue), 10);
    const TRect E = g.EndTimeRect();
    EXPECT_GT(CountColour(img, TRect(E.Left - 60, E.Top, E.Left - 4, E.Bottom), clBlue), 10);
    EXPECT_GT(CountColour(img, E, clBlack), 10);
    EXPECT_GT(CountColour(img, g.StartTimeRect(), clBlack), 10);
    // Boxes lie in the row in order and inside the control.
    EXPECT_LT(g.StartTimeRect().Right, g.DateRect().Left);
    EXPECT_LT(g.DateRect().Right, g.PositionBarRect().Left);
    EXPECT_LT(g.PositionBarRect().Right, E.Left);
    EXPECT_LE(E.Right, g.Width());

    // The bar marks the window in the recording: 2.5 .. 12.5 of 0 .. ~15 s.
    const TRect P = g.PositionBarRect();
    const double total = g.RecEnd() - g.RecStart();
    const int w = P.Width();
    EXPECT_EQ(RedColumns(img, P), Round(12.5 * w / total) - Round(2.5 * w / total));
    EXPECT_EQ(At(img, P.Left, P.Top + 1), clSilver);
    EXPECT_EQ(At(img, P.Right - 1, P.Top + 1), clSilver);

    // Without a bottom band there is no label row.
    TYtProbe t;
    t.SetDisplayTyp(topScreen);
    t.Render();
    EXPECT_EQ(t.PositionBarRect(), TRect());
    EXPECT_EQ(t.StartTimeText(), "");
}

TEST_F(YtReplay, PositionBarKeepsInsideAndVisible) {
    TYtProbe g;
    g.SetDispSamples(400);  // a 4 s window over a 400 s recording
    g.SetBufferLen(50000);
    g.Render();
    g.SetStartRec(true);
    for (int i = 0; i < 40000; ++i) g.SetBuffer(1, 0, 0, 0);
    g.SetStartRec(false);
    const TRect P = g.PositionBarRect();
    for (double t : {0.0, 20.0, 1e9}) {
        g.SetDispStart(t);
        const QImage img = g.Shown();
        EXPECT_EQ(RedColumns(img, P), 1) << t;  // at least one pixel, never more than the window
        // The frame round the bar is untouched.
        EXPECT_EQ(At(img, P.Left - 1, P.Top + 1), clGray) << t;
        EXPECT_EQ(At(img, P.Right, P.Top + 1), clWhite) << t;
    }
    // An empty recorder's window fills the bar.
    TYtProbe e;
    const QImage ei = e.Render();
    EXPECT_EQ(RedColumns(ei, e.PositionBarRect()), e.PositionBarRect().Width());
}

TEST_F(YtReplay, PagingMovesByOneScreenWithinTheRecording) {
    TYtProbe g;
    RecordSaw(g, 3500);  // 35 s, 10 s a screen
    const double End = g.RecEnd();
    EXPECT_NEAR(g.DispEnd(), End + g.TimeBase(), 1e-9);  // the window ends at the last sample
    struct Step {
        const char* Op;
        double Arg, Start;
    } Steps[] = {
        {"back", 0, End + 0.01 - 10 - 10}, {"back", 0, End + 0.01 - 30}, {"back", 0, 0},
        {"back", 0, 0},                     {"forw", 0, 10},              {"forw", 0, 20},
        {"forw", 0, End - 10},             {"forw", 0, End - 10},        {"set", 3.25, 3.25},
        {"set", -5, 0},                     {"set", 1e6, End - 10},       {"set", std::nan(""), End - 10},
    };
    for (auto& s : Steps) {
        const int paints = g.Paints;
        const double was = g.DispStart();
        if (s.Op[0] == 'b') g.PageBack();
        else if (s.Op[0] == 'f') g.PageForw();
        else g.SetDispStart(s.Arg);
        EXPECT_NEAR(g.DispStart(), s.Start, 1e-9) << s.Op << " " << s.Arg;
        EXPECT_NEAR(g.DispEnd() - g.DispStart(), 10, 1e-9);
        EXPECT_EQ(g.Paints - paints, g.DispStart() != was ? 1 : 0) << s.Op << " " << s.Arg;
    }
    // The picture shows the samples of the window; a refresh of its own
    // (a colour) draws the same samples again.
    g.SetDispStart(13.37);
    QImage img = g.Shown();
    Save(img, "ytgraph_paged");
    EXPECT_EQ(MisplacedColumns(g, img), 0);
    g.SetColDisplay(0xF0F0F0);
    EXPECT_EQ(MisplacedColumns(g, g.Shown()), 0);

    // Nothing to page in an empty recording.
    TYtProbe e;
    e.Render();
    const int paints = e.Paints;
    e.PageBack();
    e.PageForw();
    e.SetDispStart(4);
    EXPECT_EQ(e.Paints, paints);
    EXPECT_DOUBLE_EQ(e.DispStart(), 0);
}

TEST_F(YtReplay, ReplayFromTheStartDrawsTheRecordingColumnByColumn) {
    TYtProbe g;
    RecordSaw(g, 1500);
    g.SetMeasEna(true);
    EXPECT_FALSE(g.StepForw());  // no replay runs
    g.SetStartPlay(true);
    ASSERT_TRUE(g.Playing());
    EXPECT_FALSE(g.MeasEnable());
    const TRect D = g.GetDispRect();
    EXPECT_EQ(CountColour(g.Shown(), D, clRed), 0);  // the display starts empty
    EXPECT_DOUBLE_EQ(g.DispStart(), 0);
    EXPECT_EQ(g.ZoomMode(), zmNormal);

    for (int i = 0; i < 100; ++i) ASSERT_TRUE(g.StepForw());
    QImage part = g.Shown();
    Save(part, "ytgraph_replay_part");
    // One hundred columns drawn, nothing to their right.
    EXPECT_NE(RedRow(part, D, g.PlotLeft() + 90), -1);
    EXPECT_EQ(CountColour(part, TRect(g.PlotLeft() + 105, D.Top, D.Right, D.Bottom), clRed), 0);

    int steps = 100;
    while (g.StepForw()) ASSERT_LT(++steps, 2000);
    EXPECT_FALSE(g.StepForw());  // stays at the end; the replay is not ended by it
    EXPECT_TRUE(g.Playing());
    const QImage played = g.Shown();
    Save(played, "ytgraph_replay_end");
    // The window scrolled with the replay to the recording's end, and the
    // samples stand where the time axis says.
    EXPECT_NEAR(g.DispEnd(), g.RecEnd(), 2 * g.TimePerPixel());
    EXPECT_EQ(MisplacedColumns(g, played), 0);

    // A repaint while playing leaves the display in the background colour.
    const QImage bare = g.Render();
    Save(bare, "ytgraph_replay_repaint");
    EXPECT_EQ(CountColour(bare, D, clRed), 0);
    EXPECT_EQ(At(bare, (D.Left + D.Right) / 2, (D.Top + D.Bottom) / 2), g.ColBgnd());

    g.SetStartPlay(false);
    EXPECT_FALSE(g.Playing());
    EXPECT_TRUE(g.MeasEnable());
    EXPECT_EQ(g.EndTimeText(), TytGraph::TimeLabel(g.DispEnd()));
    g.SetMeasEna(false);  // the pointer's line is red as well
    EXPECT_EQ(MisplacedColumns(g, g.Render()), 0);
}

TEST_F(YtReplay, SteppingForwardAndBackFromThePagedWindow) {
    struct {
        int DispSamples;  // 1000: several samples a pixel; 100: several pixels a sample
        const char* Name;
    } Cases[] = {{1000, "dense"}, {100, "sparse"}};
    for (auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        TYtProbe g;
        g.SetDispSamples(c.DispSamples);
        RecordSaw(g, 1500);
        const double Span = g.Span();
        g.SetDispStart(2.0);
        g.SetMeasEna(true);

        g.StartForw(true);
        ASSERT_TRUE(g.Playing());
        EXPECT_FALSE(g.MeasEnable());
        for (int i = 0; i < 80; ++i) ASSERT_TRUE(g.StepForw());
        EXPECT_GT(g.DispStart(), 2.0);
        EXPECT_NEAR(g.DispEnd() - g.DispStart(), Span, 1e-9);
        const QImage fw = g.Shown();
        Save(fw, std::string("ytgraph_step_forw_") + c.Name);
        EXPECT_EQ(MisplacedColumns(g, fw), 0);
        g.StartForw(false);
        EXPECT_FALSE(g.Playing());
        EXPECT_TRUE(g.MeasEnable());
        g.SetMeasEna(false);  // the pointer's line is red as well

        g.StartBack(true);
        ASSERT_TRUE(g.Playing());
        int steps = 0;
        while (g.StepBack()) ASSERT_LT(++steps, 5000);
        EXPECT_NEAR(g.DispStart(), g.RecStart(), g.TimePerPixel() + 1e-9);
        const QImage bw = g.Shown();
        Save(bw, std::string("ytgraph_step_back_") + c.Name);
        EXPECT_EQ(MisplacedColumns(g, bw), 0);
        g.StartBack(false);  // back at the start: the window is aligned to 0
        EXPECT_DOUBLE_EQ(g.DispStart(), 0);
        EXPECT_DOUBLE_EQ(g.DispEnd(), Span);
        EXPECT_EQ(MisplacedColumns(g, g.Render()), 0);
    }
}

TEST_F(YtReplay, ReplayRequestsThatCannotRun) {
    TYtProbe e;  // nothing recorded
    e.Render();
    e.SetStartPlay(true);
    e.StartForw(true);
    e.StartBack(true);
    EXPECT_FALSE(e.Playing());
    EXPECT_FALSE(e.StartPlay());
    EXPECT_FALSE(e.StepBack());

    TYtProbe g;
    RecordSaw(g, 1500);
    g.StartForw(true);  // the window already ends at the recording's end
    EXPECT_FALSE(g.Playing());
    g.SetDispStart(0);
    g.StartBack(true);  // and here starts at its start
    EXPECT_FALSE(g.Playing());
    // A replay started over another keeps the measuring state of before.
    g.SetMeasEna(true);
    g.StartForw(true);
    g.StartForw(true);
    g.StartForw(false);
    EXPECT_TRUE(g.MeasEnable());
}

TEST_F(YtReplay, ZoomedTimeAxis) {
    TYtProbe g;
    RecordSaw(g, 1500);
    g.SetDispStart(0);
    const TRect D = g.GetDispRect();
    // A band over 1 s of the window (ten samples at least) zooms in time and value.
    const int x1 = g.ScaleX(3.0), x2 = g.ScaleX(4.0);
    g.Drag(mbMiddle, {ssMiddle}, x1, g.ScaleY(60), x2, g.ScaleY(20));
    ASSERT_EQ(g.ZoomMode(), zmZoomed);
    EXPECT_NEAR(g.DispStart(), 3.0, g.Span());
    QImage img = g.Shown();
    Save(img, "ytgraph_zoomed_time");
    EXPECT_EQ(MisplacedColumns(g, img), 0);
    EXPECT_EQ(g.StartTimeText(), TytGraph::TimeLabel(g.DispStart()));
    // No time grid in the zoomed view: no grid-coloured column through the plot.
    int gridCols = 0;
    for (int x = D.Left + 1; x < D.Right - 1; ++x)
        if (At(img, x, D.Top + 3) == clSilver && At(img, x, D.Bottom - 3) == clSilver) ++gridCols;
    EXPECT_EQ(gridCols, 0);

    // Stepping in the zoomed view moves the zoom window with it.
    g.StartForw(true);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(g.StepForw());
    g.StartForw(false);
    EXPECT_DOUBLE_EQ(g.ZoomWindow().XStart, g.DispStart());
    EXPECT_DOUBLE_EQ(g.ZoomWindow().XEnd, g.DispEnd());
    EXPECT_EQ(MisplacedColumns(g, g.Shown()), 0);
    // Back to normal: the window that was shown before zooming.
    g.SetZoomMode(zmNormal);
    EXPECT_DOUBLE_EQ(g.DispStart(), 0);
    g.SetZoomMode(zmFull);
    EXPECT_NEAR(g.Span(), g.RecEnd(), 1e-9);
    Save(g.Shown(), "ytgraph_full_view");
}

TEST_F(YtReplay, JoinedTraceStartsAtTheFirstSample) {
    TYtProbe g;
    g.SetLinStartY(-100);
    g.SetJoined(true);
    RecordSaw(g, 0);
    g.SetStartRec(true);
    for (int i = 0; i < 300; ++i) g.SetBuffer(50, 0, 0, 0);
    g.SetStartRec(false);
    const QImage img = g.Render();
    // The node before the first sample holds no part of the recording: no
    // line runs from the trace down to its zero.
    const TRect D = g.GetDispRect();
    EXPECT_EQ(CountColour(img, TRect(D.Left, g.ScaleY(50) + 3, D.Right, D.Bottom), clRed), 0);
    EXPECT_GT(CountColour(img, D, clRed), 50);
}
