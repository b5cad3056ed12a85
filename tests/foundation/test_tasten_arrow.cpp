// TArrowBtn: auto-repeat in ticks of the timer service, the three button
// modes with their events, locked groups, the square size, the shape colours
// (lit, dark, blinking, disabled), and pictures of the shapes and states.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

class ArrowBtn : public FormTest {
protected:
    ArrowBtn() : FormTest(420, 120) {}
    TArrowBtn* Make(int X = 0, int Y = 0, int Size = 30) {
        auto* a = new TArrowBtn(Form);
        a->SetParent(Form);
        a->SetBounds(X, Y, Size, Size);
        return a;
    }
    static void Log(TArrowBtn* A, std::vector<std::string>& L) {
        A->OnDown = [&L](TObject*) { L.push_back("down"); };
        A->OnUp = [&L](TObject*) { L.push_back("up"); };
        A->OnClick = [&L](TObject*) { L.push_back("click"); };
    }
    // The ticks (counted from the press) on which OnDown fired while the
    // button was held for Held ticks, and whether any came after the release.
    static std::vector<int> RepeatTicks(TArrowBtn* A, int Held, bool* AfterRelease = nullptr) {
        std::vector<int> at;
        int tick = 0;
        A->OnDown = [&](TObject* S) {
            EXPECT_EQ(S, A);
            at.push_back(tick);
        };
        Press(A);
        for (tick = 1; tick <= Held; ++tick) VandorTick();
        tick = Held;
        Release(A);
        size_t n = at.size();
        for (int i = 0; i < 40; ++i) VandorTick();
        if (AfterRelease) *AfterRelease = at.size() != n;
        A->OnDown = nullptr;
        return at;
    }
    // The shape colour at the middle of a 30-pixel button.
    static TColor ShapeColour(TArrowBtn* A) { return At(Shown(A), 15, 16); }
};

using Events = std::vector<std::string>;

TEST_F(ArrowBtn, AutoRepeatStartsAfterHalfASecondThenFollowsRepSpeed) {
    TArrowBtn* a = Make();
    TestSeams::Surface(a);
    struct Case {
        int RepSpeed, Held;
        std::vector<int> Expected;  // 0: the press itself
    };
    const Case cases[] = {
        {100, 17, {0, 9, 11, 13, 15, 17}},  // 500 ms = 9 ticks, then 100 ms = 2 ticks
        {3000, 50, {0, 9, 27, 45}},         // 3000 mod 2001 = 999 ms = 18 ticks
        {2001, 30, {0, 9, 18, 27}},         // mod 2001 gives 0: the period stays 500 ms
        {49, 40, {0}},                      // below 50: no repeat
        {50, 8, {0}},                       // released before the first repeat
    };
    for (const Case& c : cases) {
        a->SetRepSpeed(c.RepSpeed);
        bool after = false;
        std::vector<int> got = RepeatTicks(a, c.Held, &after);
        EXPECT_EQ(got, c.Expected) << "RepSpeed " << c.RepSpeed;
        EXPECT_FALSE(after) << "mouse-up stops the repeat";
    }
    // The repeat fires OnDown in every mode, though a push-pull press does not.
    a->SetButtonMode(tbmPushPull);
    a->SetRepSpeed(100);
    std::vector<int> got = RepeatTicks(a, 11);
    EXPECT_EQ(got, (std::vector<int>{9, 11, 11})) << "two repeats, then the latching mouse-up";
}

TEST_F(ArrowBtn, ModesAndTheirEvents) {
    Events ev;
    TArrowBtn* a = Make();
    Log(a, ev);
    TestSeams::Surface(a);
    Press(a);
    EXPECT_TRUE(a->Down());
    Release(a);
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(ev, (Events{"click", "down", "up"}));

    ev.clear();
    a->SetButtonMode(tbmPushPull);
    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(a->Latched());
    Press(a);
    Release(a);
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(a->Latched());
    EXPECT_EQ(ev, (Events{"click", "down", "click", "up"}));

    // Locked alone toggles like push-pull.
    ev.clear();
    a->SetButtonMode(tbmLocked);
    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down());
    Press(a);
    Release(a);
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(ev, (Events{"click", "down", "click", "up"}));

    // The Down setter: Down and Latched, no event.
    ev.clear();
    a->SetDown(true);
    EXPECT_TRUE(a->Latched());
    EXPECT_TRUE(ev.empty());
}

TEST_F(ArrowBtn, LockedGroupMembersStayDownUntilAnotherReleasesThem) {
    TArrowBtn* a = Make(0);
    TArrowBtn* b = Make(40);
    for (TArrowBtn* x : {a, b}) {
        x->SetButtonMode(tbmLocked);
        x->SetGroupIdx(1);
        TestSeams::Surface(x);
    }
    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down());
    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down()) << "pressing the down member again leaves it down";
    Press(b);
    EXPECT_FALSE(a->Down()) << "the other member's mouse-down releases it";
    Release(b);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(ShapeColour(a), clLime);
    EXPECT_EQ(ShapeColour(b), clRed);
}

TEST_F(ArrowBtn, AlwaysSquareAndAtLeastTwentyPixels) {
    TArrowBtn* a = Make(0, 0, 10);
    TestSeams::FlushPaints();
    EXPECT_EQ(a->Width(), 20);
    EXPECT_EQ(a->Height(), 20);
    QImage img = TestSeams::Surface(a);
    EXPECT_EQ(img.width(), 20);
    EXPECT_EQ(img.height(), 20);
    EXPECT_EQ(a->BtnRect(), TRect(4, 4, 16, 16));
    a->SetBounds(0, 0, 40, 25);
    TestSeams::FlushPaints();
    EXPECT_EQ(a->Height(), 40);
}

TEST_F(ArrowBtn, ShapeColoursLitDarkBlinkingAndDisabled) {
    TArrowBtn* a = Make();
    TestSeams::Surface(a);
    EXPECT_EQ(ShapeColour(a), clLime);
    a->SetDown(true);
    EXPECT_EQ(ShapeColour(a), clRed);
    a->SetDown(false);
    a->SetShapeOn(false);
    EXPECT_EQ(ShapeColour(a), 0x006000);
    a->SetColorUp(clBtnHighlight);
    EXPECT_EQ(ShapeColour(a), 0x606060) << "system colours darken by their RGB value";
    a->SetColorUp(clLime);
    a->SetShapeOn(true);

    // A lit blinking shape goes dark with BlinkHigh; an unlit one lights up.
    a->SetShapeBlink(true);
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(a->BlinkId(), e));
    int changes = 0;
    TColor last = ShapeColour(a);
    for (int tick = 1; tick <= 28; ++tick) {
        VandorTick();
        TColor now = ShapeColour(a);
        if (tick % 7 == e.Reload) EXPECT_EQ(now, BlinkHigh ? 0x006000 : clLime) << tick;
        else EXPECT_EQ(now, last) << tick;
        changes += now != last;
        last = now;
    }
    EXPECT_GE(changes, 3);
    a->SetShapeOn(false);
    for (int tick = 29; tick <= 35; ++tick) VandorTick();
    EXPECT_EQ(ShapeColour(a), BlinkHigh ? clLime : 0x006000);
    a->SetShapeBlink(false);

    // Disabled: grey shape, the mouse ignored.
    Events ev;
    Log(a, ev);
    a->SetEnabled(false);
    EXPECT_EQ(ShapeColour(a), 0x969696);
    Press(a);
    Release(a);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(ev.empty());
    a->SetEnabled(true);
    EXPECT_EQ(ShapeColour(a), 0x006000);
}

TEST_F(ArrowBtn, PicturesOfShapesAndStates) {
    Form->Show();
    int x = 4;
    for (TOrientType o : {orTop, orBottom, orLeft, orRight}) {
        TArrowBtn* a = Make(x, 4, 40);
        a->SetOrientation(o);
        x += 44;
    }
    TArrowBtn* down = Make(x, 4, 40);
    down->SetDown(true);
    x += 44;
    TArrowBtn* circle = Make(x, 4, 40);
    circle->SetShape(taCircle);
    circle->SetColorButton(clGray);
    x += 44;
    TArrowBtn* square = Make(x, 4, 40);
    square->SetShape(taSquare);
    square->SetShapeOn(false);
    x += 44;
    TArrowBtn* dis = Make(x, 4, 40);
    dis->SetEnabled(false);
    x += 44;
    TArrowBtn* small = Make(x, 4, 10);
    TArrowBtn* big = Make(4, 50, 64);
    big->SetOrientation(orRight);
    big->SetColorUp(clYellow);
    TArrowBtn* noTop = Make(80, 50, 64);
    noTop->SetBordTop(false);
    noTop->SetShape(taCircle);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_arrowbtn");
    EXPECT_EQ(small->Width(), 20);
    EXPECT_EQ(At(shot, 4 + 20, 4 + 22), clLime);
}

}  // namespace
