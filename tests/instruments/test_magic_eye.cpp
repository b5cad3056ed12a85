// TMagicEye: defaults and the sunken window, the band per position in both
// directions and colours, positions beyond the scale, the one-pixel band, the
// scale rules with raw values in the loading bracket, redraw by WM_USER, and
// pictures of both directions.
#include <gtest/gtest.h>

#include <QImage>

#include <limits>
#include <string>

#include "Instrect.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

class TEyeProbe : public TMagicEye {
public:
    explicit TEyeProbe(TComponent* AOwner = nullptr) : TMagicEye(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return *SurfaceImage(); }
    int Repaints = 0;

protected:
    void Paint() override {
        ++Repaints;
        TMagicEye::Paint();
    }
};

class MagicEye : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
};

TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// The run of the band colour along the middle line of the window, as
// [first, last + 1) offsets from the zero end; (-1, -1) when there is none.
std::pair<int, int> BandRun(TEyeProbe& E, TColor Band) {
    const QImage img = E.Shown();
    const TRect R = E.EyeRect();
    const bool h = E.Direction() == orHorizontal;
    const int len = h ? R.Width() : R.Height();
    int first = -1, last = -1;
    for (int o = 0; o < len; ++o) {
        const TColor c = h ? At(img, R.Left + o, (R.Top + R.Bottom) / 2) : At(img, (R.Left + R.Right) / 2, R.Bottom - 1 - o);
        if (c == Band) {
            if (first < 0) first = o;
            last = o + 1;
        } else {
            EXPECT_EQ(c, E.ColorBack() & 0xFFFFFF) << "offset " << o;
        }
    }
    return {first, last};
}

void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 3, Img.height() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x3");
}

}  // namespace

// 150 x 30, bevel 1 and border ring 4: the face (5,5,145,25), inside the
// sunken frame the window (6,6,144,24) of 138 pixels; 3..7 of 0..10 is the
// band from offset 41 to 97.
TEST_F(MagicEye, DefaultsAndTheWindow) {
    TEyeProbe e;
    EXPECT_EQ(e.Width(), 150);
    EXPECT_EQ(e.Height(), 30);
    EXPECT_EQ(e.BordWidth(), 4);
    EXPECT_EQ(e.BevWidth(), 1);
    EXPECT_EQ(e.StartValue(), 0);
    EXPECT_EQ(e.EndValue(), 10);
    EXPECT_EQ(e.StartPos(), 3);
    EXPECT_EQ(e.EndPos(), 7);
    EXPECT_EQ(e.Direction(), orHorizontal);
    EXPECT_EQ(e.ColorBack(), clBlack);
    EXPECT_EQ(e.ColorEye(), clLime);
    EXPECT_EQ(e.ColorEyeInv(), clRed);
    EXPECT_EQ(e.Align(), alNone);
    EXPECT_FALSE(e.Painted());
    const int timers = TimerEntryCount();

    const QImage img = e.Render();
    EXPECT_TRUE(e.Painted());
    EXPECT_EQ(TimerEntryCount(), timers) << "no timer of its own";
    EXPECT_EQ(e.EyeRect(), TRect(6, 6, 144, 24));
    EXPECT_EQ(At(img, 5, 5), clGray);
    EXPECT_EQ(At(img, 5, 24), clWhite) << "the bottom edge takes its corner";
    EXPECT_EQ(At(img, 144, 5), clWhite);
    EXPECT_EQ(At(img, 6, 24), clWhite);
    EXPECT_EQ(At(img, 144, 24), clWhite);
    EXPECT_EQ(At(img, 4, 10), clSilver);  // the border ring
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(41, 97));
    EXPECT_EQ(e.BandRect(), TRect(47, 6, 103, 24));
    EXPECT_EQ(At(img, 47, 6), clLime);
    EXPECT_EQ(At(img, 102, 23), clLime);
    EXPECT_EQ(At(img, 46, 6), clBlack);
    EXPECT_EQ(At(img, 103, 23), clBlack);
}

TEST_F(MagicEye, BandPerPositionAndColour) {
    struct Case {
        double Start, End;
        TColor Band;
        int First, Last;
    } cases[] = {
        {8, 2, clRed, 28, 110},    // crossed: the other colour between the positions of 2 and 8
        {3, 25, clLime, 41, 138},  // beyond the far end: up to it
        {-5, 7, clLime, 0, 97},    // below the zero end: from it
        {-5, 25, clLime, 0, 138},  // the whole window
        {25, -5, clRed, 0, 138},
        {5, 5, clLime, 69, 70},    // both ends on one offset: one pixel
        {0, 0, clLime, 0, 1},      // ... at the zero end
        {10, 10, clLime, 137, 138},  // ... at the far end, still inside the window
        {12, 30, clLime, 137, 138},
    };
    TEyeProbe e;
    e.Render();
    for (const Case& c : cases) {
        e.SetStartPos(c.Start);
        e.SetEndPos(c.End);
        EXPECT_EQ(BandRun(e, c.Band), std::make_pair(c.First, c.Last)) << c.Start << " " << c.End;
        EXPECT_EQ(e.BandRect().Width(), c.Last - c.First);
    }
    EXPECT_EQ(e.StartPos(), 12) << "positions are not clamped";
    EXPECT_EQ(e.EndPos(), 30);
    // Colours redraw at once.
    e.SetStartPos(3);
    e.SetEndPos(7);
    e.SetColEye(clYellow);
    EXPECT_EQ(BandRun(e, clYellow), std::make_pair(41, 97));
    e.SetColBack(clNavy);
    EXPECT_EQ(At(e.Shown(), 10, 10), clNavy);
    e.SetStartPos(9);
    e.SetColEyeInv(clFuchsia);
    EXPECT_EQ(BandRun(e, clFuchsia), std::make_pair(97, Round(9 * 13.8)));
    EXPECT_EQ(e.Repaints, 1) << "setters draw the window, not the face";
}

// Offsets run upward from the window's bottom.
TEST_F(MagicEye, VerticalGrowsFromTheBottom) {
    TEyeProbe e;
    e.SetBounds(0, 0, 30, 150);
    e.SetDirection(orVertical);
    e.Render();
    ASSERT_EQ(e.EyeRect(), TRect(6, 6, 24, 144));
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(41, 97));
    EXPECT_EQ(e.BandRect(), TRect(6, 144 - 97, 24, 144 - 41));
    e.SetStartPos(e.StartValue());
    const QImage img = e.Shown();
    EXPECT_EQ(At(img, 15, 143), clLime) << "touches the bottom of the window";
    EXPECT_EQ(At(img, 15, 144), clWhite);
    EXPECT_EQ(At(img, 15, 144 - 98), clBlack);
    EXPECT_EQ(At(img, 15, 144 - 97), clLime);
    // Changing the direction while painted draws the band the new way at once.
    e.SetDirection(orHorizontal);
    EXPECT_EQ(e.Width(), 30);
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(0, Round(7 * 18 / 10.0)));
}

TEST_F(MagicEye, ScaleRules) {
    TEyeProbe e;
    e.SetStartVal(0);
    e.SetEndVal(0);
    EXPECT_EQ(e.EndValue(), 1);
    e.SetEndVal(-4);
    EXPECT_EQ(e.EndValue(), 1);
    e.SetEndVal(10);
    e.SetStartVal(20);
    EXPECT_EQ(e.StartValue(), 9);
    e.SetStartVal(10);
    EXPECT_EQ(e.StartValue(), 10) << "equal to EndValue is kept: a scale of zero length";
    // Drawing a zero-length scale: both ends at the zero end, one pixel wide.
    e.Render();
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(0, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto set : {&TMagicEye::SetStartVal, &TMagicEye::SetEndVal, &TMagicEye::SetStartPos, &TMagicEye::SetEndPos})
        (e.*set)(nan);
    EXPECT_EQ(e.StartValue(), 10);
    EXPECT_EQ(e.EndValue(), 10);
    EXPECT_EQ(e.StartPos(), 3);
    EXPECT_EQ(e.EndPos(), 7);
    // A new scale redraws the band.
    e.SetStartVal(-10);
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(Round(13 * 138 / 20.0), Round(17 * 138 / 20.0)));
}

TEST_F(MagicEye, RawScaleInTheLoadingBracket) {
    TComponent root(nullptr);
    TEyeProbe* a;
    TEyeProbe* b;
    {
        TLoadingBracket bracket(&root);
        a = new TEyeProbe(&root);
        a->SetStartVal(20);
        a->SetEndVal(5);
        b = new TEyeProbe(&root);
        b->SetEndVal(-2);
        b->SetStartVal(-2);
        bracket.End();
    }
    EXPECT_EQ(a->StartValue(), 20);
    EXPECT_EQ(a->EndValue(), 5);
    EXPECT_EQ(b->StartValue(), -2);
    EXPECT_EQ(b->EndValue(), -2);
    // Crossed or empty scales draw a band inside the window.
    for (TEyeProbe* e : {a, b}) {
        e->Render();
        const TRect band = e->BandRect();
        const TRect w = e->EyeRect();
        EXPECT_GE(band.Left, w.Left);
        EXPECT_LE(band.Right, w.Right);
        EXPECT_EQ(band.Width(), 1);
    }
}

TEST_F(MagicEye, NothingDrawsBeforeTheFirstPaint) {
    TEyeProbe e;
    e.SetColEye(clBlue);
    e.SetStartPos(1);
    e.SetEndPos(9);
    e.SetDirection(orVertical);
    e.Perform(WM_USER, 0, 0);
    EXPECT_EQ(e.Repaints, 0);
    EXPECT_TRUE(e.BandRect().IsEmpty());
    EXPECT_EQ(e.ColorEye(), clBlue);
    EXPECT_EQ(e.Direction(), orVertical);
    e.SetDirection(orHorizontal);
    e.Render();
    EXPECT_EQ(BandRun(e, clBlue), std::make_pair(Round(13.8), Round(9 * 13.8)));
}

// A program may redraw the window by sending WM_USER.
TEST_F(MagicEye, WmUserRedrawsTheWindow) {
    TEyeProbe e;
    e.Render();
    TCanvas* C = e.Canvas();
    C->Brush()->SetColor(clYellow);
    C->FillRect(TRect(6, 6, 144, 24));
    SendMessage(e.Handle(), WM_USER, 0, 0);
    EXPECT_EQ(BandRun(e, clLime), std::make_pair(41, 97));
    EXPECT_EQ(e.Repaints, 1);
}

// Rings that leave no window draw nothing and stay safe.
TEST_F(MagicEye, NoWindowLeft) {
    TEyeProbe e;
    e.SetBorderWidth(5);
    e.SetBevelWidth(5);
    e.SetBounds(0, 0, 20, 20);
    e.Render();
    e.SetStartPos(8);
    EXPECT_TRUE(e.BandRect().IsEmpty());
    e.SetBounds(0, 0, 24, 24);  // a window of 2 x 2
    e.Render();
    EXPECT_EQ(e.EyeRect().Width(), 2);
    e.SetStartPos(9);
    e.SetEndPos(9);
    EXPECT_EQ(e.BandRect().Width(), 1);
}

TEST_F(MagicEye, Pictures) {
    struct Shot {
        const char* Name;
        int W, H;
        TOrientation D;
        double Start, End;
    } shots[] = {
        {"magic_eye_h_small", 150, 30, orHorizontal, 3, 7},  {"magic_eye_h_large", 320, 60, orHorizontal, 3, 7},
        {"magic_eye_h_crossed", 150, 30, orHorizontal, 8, 2}, {"magic_eye_v_small", 30, 150, orVertical, 0, 6},
        {"magic_eye_v_large", 60, 320, orVertical, 0, 6},    {"magic_eye_v_crossed", 30, 150, orVertical, 9, 4},
    };
    for (const Shot& s : shots) {
        TEyeProbe e;
        e.SetBounds(0, 0, s.W, s.H);
        e.SetDirection(s.D);
        e.SetStartPos(s.Start);
        e.SetEndPos(s.End);
        const QImage img = e.Render();
        Save(img, s.Name);
        const TColor band = s.Start <= s.End ? clLime : clRed;
        EXPECT_GT(BandRun(e, band).second, 0) << s.Name;
    }
}
