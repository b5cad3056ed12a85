// TSpy: geometry, the pupil rule, drawing from the timer, and a picture.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "Classes.h"
#include "Forms.h"
#include "Sysctrl.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

class Spy : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(240);
        Form->SetClientHeight(160);
        Form->SetColor(clSilver);
        Eyes = new TSpy(Form);
        Eyes->SetParent(Form);
        Eyes->SetBounds(20, 30, 100, 100);
        TestSeams::FlushPaints();
    }
    void TearDown() override { delete Form; }
    // Puts the cursor at a client point of the control and lets the timer tick.
    void CursorAt(int X, int Y) {
        TPoint P = Eyes->ClientToScreen(TPoint(X, Y));
        SetCursorPos(P.X, P.Y);
        Tick();
    }
    void Tick() { ASSERT_TRUE(TestSeams::FireTimer(Eyes->PollTimer()->TimerId())); }
    TColor At(int X, int Y) { return TestSeams::Pixel(Eyes, X, Y); }
    TPoint Client(TPoint Screen) { return Eyes->ScreenToClient(Screen); }
    TForm* Form = nullptr;
    TSpy* Eyes = nullptr;
};

TEST_F(Spy, GeometryFollowsTheSize) {
    EXPECT_EQ(Eyes->EyeWidth(), 49);
    EXPECT_EQ(Eyes->EyeRight(), 51);
    EXPECT_EQ(Eyes->PupilRadius(), 13);
    EXPECT_EQ(Eyes->PupilMargin(), 17);
    EXPECT_EQ(Eyes->EyeCenter(0), TPoint(25, 50));
    EXPECT_EQ(Eyes->EyeCenter(1), TPoint(76, 50));
    EXPECT_EQ(Eyes->PollTimer()->Interval(), 100u);
    EXPECT_TRUE(Eyes->Active());
    EXPECT_EQ(Eyes->EyeColor(), clWhite);
    EXPECT_EQ(Eyes->BordColor(), clNavy);
    EXPECT_EQ(Eyes->PupilColor(), clBlack);
    Eyes->SetBounds(20, 30, 10, 10);
    EXPECT_EQ(Eyes->PupilRadius(), 1);
    EXPECT_EQ(Eyes->PupilMargin(), 3);
}

TEST_F(Spy, HeightIsHeldToWidthExceptWhileLoading) {
    Eyes->SetHeight(200);
    EXPECT_EQ(Eyes->Height(), 100);
    TForm Loading(nullptr);
    TSpy* Tall;
    {
        TLoadingBracket Bracket(&Loading);
        Tall = new TSpy(&Loading);
        Tall->SetBounds(0, 0, 100, 200);
        EXPECT_EQ(Tall->Height(), 200);
    }
    EXPECT_EQ(Tall->Height(), 200);
}

TEST_F(Spy, PupilsFollowTheCursorOnThePathOrSitUnderIt) {
    // far to the right on the left eye's centre line: dy is 0
    CursorAt(400, 50);
    TPoint L = Client(Eyes->LeftPupil());
    EXPECT_EQ(L, TPoint(25 + 7, 50));  // a = 49 / 2 - 17 = 7.5, cut toward zero
    // inside the path: the pupil sits on the cursor
    CursorAt(27, 40);
    EXPECT_EQ(Client(Eyes->LeftPupil()), TPoint(27, 40));
    // far away on a slant: the pupil lies on the path's ellipse towards the cursor
    CursorAt(-300, -260);
    for (int Eye = 0; Eye < 2; ++Eye) {
        TPoint P = Client(Eye == 0 ? Eyes->LeftPupil() : Eyes->RightPupil());
        double Ex = Eyes->EyeCenter(Eye).X, Ey = 50, A = 7.5, B = 33;
        double Dx = P.X - Ex, Dy = P.Y - Ey;
        EXPECT_LT(Dx, 0);
        EXPECT_LT(Dy, 0);
        EXPECT_NEAR(Dx * Dx / (A * A) + Dy * Dy / (B * B), 1.0, 0.35) << Eye;
    }
}

TEST_F(Spy, TicksDrawOnlyThePupilsAndOnlyWhenTheCursorMoved) {
    CursorAt(25, 200);  // straight below the left eye
    TPoint L = Client(Eyes->LeftPupil()), R = Client(Eyes->RightPupil());
    EXPECT_EQ(L, TPoint(25, 83));
    EXPECT_EQ(At(L.X, L.Y), clBlack);
    EXPECT_EQ(At(R.X, R.Y), clBlack);
    EXPECT_EQ(At(25, 30), clWhite);
    TestSupport::SavePng(TestSeams::Surface(Form), "spy_down.png");

    CursorAt(25, -200);  // above: the old pupils are erased in the eye colour
    EXPECT_EQ(At(L.X, L.Y), clWhite);
    TPoint L2 = Client(Eyes->LeftPupil());
    EXPECT_EQ(L2, TPoint(25, 17));
    EXPECT_EQ(At(L2.X, L2.Y), clBlack);
    EXPECT_EQ(At(0, 50), clNavy);  // the outline stays
    TestSupport::SavePng(TestSeams::Surface(Form), "spy_up.png");

    // an unmoved cursor draws nothing
    TestSeams::Surface(Form);
    int Refreshes = TestSeams::ScreenRefreshCount(Form);
    Tick();
    TestSeams::FlushPaints();
    EXPECT_EQ(TestSeams::ScreenRefreshCount(Form), Refreshes);
}

TEST_F(Spy, ActiveStopsAndResumesThePolling) {
    CursorAt(25, 200);
    Eyes->SetActive(false);
    EXPECT_FALSE(Eyes->Active());
    EXPECT_FALSE(TestSeams::FireTimer(Eyes->PollTimer()->TimerId()));
    EXPECT_EQ(Eyes->LeftPupil().X, -1);  // invalidated: drawn again when resumed
    Eyes->SetActive(true);
    CursorAt(25, -200);
    EXPECT_EQ(Client(Eyes->LeftPupil()), TPoint(25, 17));
}

TEST_F(Spy, ColoursRepaintTheEyes) {
    Eyes->SetEyeColor(clYellow);
    Eyes->SetBordColor(clRed);
    Eyes->SetPupilColor(clBlue);
    TestSeams::FlushPaints();
    EXPECT_EQ(At(25, 30), clYellow);
    EXPECT_EQ(At(0, 50), clRed);
    CursorAt(76, 200);
    TPoint R = Client(Eyes->RightPupil());
    EXPECT_EQ(At(R.X, R.Y), clBlue);
    EXPECT_EQ(At(50, 50), clSilver);  // the gap between the eyes
    TestSupport::SavePng(TestSeams::Surface(Form), "spy_colours.png");
}

TEST_F(Spy, TinyEyesKeepThePupilAtTheCentre) {
    Eyes->SetBounds(20, 30, 8, 8);
    TestSeams::FlushPaints();
    CursorAt(300, 300);
    // the path has no room: the pupil stays on the centre, never outside the eye
    EXPECT_EQ(Client(Eyes->LeftPupil()), TPoint(2, 4));
}

}  // namespace
