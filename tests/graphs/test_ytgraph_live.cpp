// The y/t recorder's live drawing: samples that arrive between two looks at
// the surface are drawn in one go, and the picture is the one that drawing
// each sample at once gives, whenever and however the surface is looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <random>

#include "GraphTestSupport.h"

using namespace GraphTest;

namespace {
class YtLive : public GraphFixture {};

struct TLiveCase {
    const char* Name;
    ytGraphMode Mode;
    int DispSamples;
    bool Joined;
    int Samples;
    double TimeBase;
};

// Values that wander across the display and beyond its rows, a hidden
// channel, flat stretches (one-pixel dots) and jumps.
void Feed(TytGraph& G, int I) {
    const Single A = Single(50 + 60 * std::sin(I * 0.013));
    const Single B = Single((I / 37) % 3 == 0 ? 20 : 80);
    const Single C = Single(I % 250 < 125 ? 50 : 50 + (I % 7));
    const Single D = Single(-10 + (I % 130));
    G.SetBuffer(A, B, C, D);
}

void SetUpRecorder(TYtProbe& G, const TLiveCase& K) {
    G.SetBounds(0, 0, 420, 260);
    G.SetGraphMode(K.Mode);
    G.SetDispSamples(K.DispSamples);
    G.SetTimeBase(K.TimeBase);
    G.SetBufferLen(4000);
    G.SetJoined(K.Joined);
    G.SetChan3Vis(false);
    G.Render();
    G.SetStartRec(true);
}
}  // namespace

TEST_F(YtLive, BatchedDrawingGivesThePictureOfDrawingEachSample) {
    const TLiveCase Cases[] = {
        {"scroll_fewer_samples_than_pixels", gmScroll, 100, true, 3000, 0.01},
        {"scroll_1000", gmScroll, 1000, true, 12000, 0.01},
        {"scroll_dots", gmScroll, 1000, false, 5000, 0.01},
        {"scroll_10000_long_batch", gmScroll, 10000, true, 30000, 0.001},
        {"page", gmPage, 400, true, 4000, 0.1},
        {"still", gmNone, 1000, true, 1500, 0.01},
    };
    for (const TLiveCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        // the reference: the surface read after every sample
        TYtProbe Each;
        SetUpRecorder(Each, K);
        for (int i = 0; i < K.Samples; ++i) {
            Feed(Each, i);
            (void)Each.SurfaceImage();
        }
        const QImage Want = Each.Shown();
        // read once at the end, and read at random moments
        TYtProbe Once;
        SetUpRecorder(Once, K);
        for (int i = 0; i < K.Samples; ++i) Feed(Once, i);
        const QImage GotOnce = Once.Shown();
        TYtProbe Random;
        SetUpRecorder(Random, K);
        std::mt19937 Rng(11);
        for (int i = 0; i < K.Samples; ++i) {
            Feed(Random, i);
            if (Rng() % 97 == 0) (void)Random.SurfaceImage();
            if (Rng() % 301 == 0) (void)Random.Canvas()->Pixels(3, 3);
        }
        const QImage GotRandom = Random.Shown();
        EXPECT_TRUE(GotOnce == Want);
        EXPECT_TRUE(GotRandom == Want);
        if (!(GotOnce == Want)) {
            Save(Want, std::string("ytlive_") + K.Name + "_each");
            Save(GotOnce, std::string("ytlive_") + K.Name + "_once");
        }
        EXPECT_EQ(Once.EndTimeText(), Each.EndTimeText());
        EXPECT_EQ(Once.StartTimeText(), Each.StartTimeText());
        EXPECT_DOUBLE_EQ(Once.DispEnd(), Each.DispEnd());
        // the picture has the samples in it
        const TRect D = Once.GetDispRect();
        EXPECT_GT(CountColour(GotOnce, D, Once.Chan1Col()), 50);
        EXPECT_EQ(CountColour(GotOnce, D, Once.Chan3Col()), 0);
    }
}

TEST_F(YtLive, DrawingOfOthersAndRepaintsComeAfterTheSamplesPutOff) {
    const TLiveCase K{"scroll", gmScroll, 1000, true, 2000, 0.01};
    TYtProbe Each, Late;
    SetUpRecorder(Each, K);
    SetUpRecorder(Late, K);
    for (int i = 0; i < K.Samples; ++i) {
        Feed(Each, i);
        (void)Each.SurfaceImage();
        Feed(Late, i);
    }
    // a caller draws a line across the display with its own pen
    for (TYtProbe* G : {&Each, &Late}) {
        TCanvas* C = G->Canvas();
        C->Pen()->SetColor(clFuchsia);
        C->Pen()->SetMode(pmCopy);
        C->MoveTo(G->GetDispRect().Left, 100);
        for (int i = 0; i < 10; ++i) Feed(*G, K.Samples + i);
        if (G == &Each) (void)G->SurfaceImage();
        C->LineTo(G->GetDispRect().Right, 100);
    }
    EXPECT_TRUE(Late.Shown() == Each.Shown());
    EXPECT_EQ(At(Late.Shown(), Late.GetDispRect().Left + 20, 100), clFuchsia);
    // ending the recording draws the same picture as well
    for (int i = 0; i < 300; ++i) {
        Feed(Each, K.Samples + 10 + i);
        (void)Each.SurfaceImage();
        Feed(Late, K.Samples + 10 + i);
    }
    Each.SetStartRec(false);
    Late.SetStartRec(false);
    EXPECT_TRUE(Late.Shown() == Each.Shown());
}
