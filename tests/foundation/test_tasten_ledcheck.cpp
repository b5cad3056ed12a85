// TLedCheck: LedSize limits and the size it forces, the layout by CaptPos, the
// LED and caption colours lit, dark and disabled, the caption frames, the four
// check modes with their events, radio groups across a panel, the blink, and
// pictures of the control in its states.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// Drives TLedCheck through its setters, simulated presses and timer ticks, then judges it by its
// geometry, by the order of its events and by single pixels. The fixture creates controls owned by
// the form, records their events as strings and samples the colour at the LED's centre. Tests that
// look at layout or pixels first paint the control through TestSeams::Surface, or flush the paints
// of the whole form. The panel stub gives radio buttons a parent that is not their owner, a
// difference the group rules depend on.
class TPanelStub : public TCustomControl {
public:
    explicit TPanelStub(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class LedCheck : public FormTest {
protected:
    LedCheck() : FormTest(400, 220) {}
    // The form owns the control even when Parent is a panel, so tests need not delete it. The
    // default height of 24 leaves room for the default LED, which needs 2 x 8 + 2 = 18.
    TLedCheck* Make(int X, int Y, int W = 120, int H = 24, TWinControl* Parent = nullptr) {
        auto* c = new TLedCheck(Form);
        c->SetParent(Parent ? Parent : Form);
        c->SetBounds(X, Y, W, H);
        return c;
    }
    // LedX and LedY are the centre of the light, so the sample stays clear of socket and bevel for
    // both LED shapes.
    static TColor LedPixel(TLedCheck* C) { return At(Shown(C), C->LedX(), C->LedY()); }
    // The handlers keep a reference to L, so the list must outlive every event the control can
    // still fire. Several controls may share one list if it is cleared in between.
    static void Log(TLedCheck* C, std::vector<std::string>& L) {
        C->OnDown = [&L](TObject*) { L.push_back("down"); };
        C->OnUp = [&L](TObject*) { L.push_back("up"); };
        C->OnClick = [&L](TObject*) { L.push_back("click"); };
    }
};

using Events = std::vector<std::string>;

TEST_F(LedCheck, DefaultsLedSizeLimitsAndTheSizeTheyForce) {
    auto* c = new TLedCheck(Form);
    EXPECT_EQ(c->Width(), 113);
    EXPECT_EQ(c->Height(), 18) << "17 is raised to 2 x LedSize + 2 by the size handling";
    EXPECT_EQ(c->LedSize(), 8);
    EXPECT_EQ(c->CheckMode(), lcNone);
    EXPECT_EQ(c->ButtonStyle(), tsNone);
    EXPECT_EQ(c->BevWidth(), 0);
    EXPECT_EQ(c->BordWidth(), 0);
    EXPECT_EQ(c->ColBtnBord(), clSilver);

    // LedSize is held within 6 to 30: 40 is stored as 30 and 2 as 6, while both 30 and 12 pass
    // unchanged.
    for (auto [v, s] : std::vector<std::pair<int, int>>{{40, 30}, {2, 6}, {30, 30}, {12, 12}}) {
        c->SetLedSize(v);
        EXPECT_EQ(c->LedSize(), s) << v;
    }
    // The loop above ends at size 12, so the largest size is set again. It needs 2 x 30 + 2 = 62
    // pixels each way, which overrides the requested 20 by 10.
    c->SetLedSize(30);
    c->SetBounds(0, 0, 20, 10);
    EXPECT_EQ(c->Width(), 62);
    EXPECT_EQ(c->Height(), 62);
    // One bevel of width 3 adds 3 pixels on both sides, so the minimum grows from 62 to 68. A
    // width of 100 is above that and stays as requested; only the height is raised.
    c->SetBevelOut(bvRaised);
    c->SetBevelWidth(3);
    c->SetBounds(0, 0, 100, 10);
    EXPECT_EQ(c->Width(), 100);
    EXPECT_EQ(c->Height(), 68) << "plus twice the bevel width per bevel";

    struct Mode {
        TCheckMode M;
        TTastStyle S;
    };
    // lcNone comes last so that it has to undo the style of the mode before it, instead of merely
    // matching the default.
    for (Mode m : {Mode{lcButton, tsPush}, Mode{lcCheckBox, tsPushPull}, Mode{lcRadioBtn, tsPushPull},
                   Mode{lcNone, tsNone}}) {
        c->SetCheckMode(m.M);
        EXPECT_EQ(c->ButtonStyle(), m.S);
    }
}

TEST_F(LedCheck, LayoutFollowsCaptPos) {
    struct Case {
        TOrientType Pos;
        int X, Y;
        TRect Capt;
    };
    // The caption lies on the side CaptPos names and the LED on the opposite one, its centre
    // LedSize + 2 = 10 pixels from the edge. In a 120 by 40 control, orTop puts the LED at y = 40
    // - 10 = 30 and orLeft puts it at x = 120 - 10 = 110. Across the other axis it is centred, at
    // 60 or 20.
    const Case cases[] = {
        {orTop, 60, 30, TRect(2, 6, 118, 20)},
        {orBottom, 60, 10, TRect(2, 20, 118, 34)},
        {orLeft, 110, 20, TRect(2, 13, 100, 27)},
        {orRight, 10, 20, TRect(20, 13, 118, 27)},
    };
    TLedCheck* c = Make(0, 0, 120, 40);
    for (const Case& k : cases) {
        c->SetCaptPos(k.Pos);
        TestSeams::Surface(c);
        EXPECT_EQ(c->LedX(), k.X) << k.Pos;
        EXPECT_EQ(c->LedY(), k.Y) << k.Pos;
        EXPECT_EQ(c->CaptRect(), k.Capt) << k.Pos;
        // The light: LedSize less the 1-pixel socket and the bevel ring (bw 1 at size 8).
        EXPECT_EQ(c->LedR(), 6);
    }
    // Square LED: the light is LedRect narrowed by the silver and bevel frames.
    c->SetLedShape(ledRectangle);
    c->SetCaptPos(orRight);
    TestSeams::Surface(c);
    // The centre is still (10, 20), and the half width is 8 - 1 - 1 = 6, which gives 4 to 16
    // across and 14 to 26 down.
    EXPECT_EQ(c->LedRect(), TRect(4, 14, 16, 26));
}

TEST_F(LedCheck, LedAndCaptionColoursLitDarkAndDisabled) {
    struct Case {
        TColor Led;
        bool Checked, Enabled;
        TColor ExpectedLed;
        TColor ExpectedText;
    };
    // TColor holds blue, green and red from high to low byte, so 0x0000FF is red and 0x006000 a
    // dark green. A dark LED keeps its hue with a full channel lowered to 0x60, and a disabled one
    // is the same grey whether checked or not. clBtnHighlight is a system colour that must be
    // resolved before it can be darkened.
    const Case cases[] = {
        {clRed, true, true, 0x0000FF, clNavy},    {clRed, false, true, 0x000060, clNavy},
        {clLime, false, true, 0x006000, clNavy},  {clRed, true, false, 0x969696, clGray},
        {clRed, false, false, 0x969696, clGray},  {clBtnHighlight, false, true, 0x606060, clNavy},
    };
    for (TLedShape shape : {ledCircle, ledRectangle}) {
        TLedCheck* c = Make(0, 0, 120, 24);
        c->SetLedShape(shape);
        c->SetCaption("Caption");
        c->SetCaptionCol(clNavy);
        TestSeams::Surface(c);
        // One control runs through all the cases, so each colour must also replace what the
        // previous state left behind, including the return from disabled to enabled.
        for (const Case& k : cases) {
            c->SetEnabled(k.Enabled);
            c->SetLedCol(k.Led);
            c->SetChecked(k.Checked);
            EXPECT_EQ(LedPixel(c), k.ExpectedLed) << shape << " " << std::hex << k.Led << " " << k.Checked;
            EXPECT_GT(CountColour(Shown(c), c->CaptRect(), k.ExpectedText), 5);
            EXPECT_EQ(LedPixel(c), At(TestSeams::Surface(c), c->LedX(), c->LedY())) << "a full paint agrees";
        }
        // The next shape gets a new control at the same place, so this one is removed first.
        delete c;
    }
}

TEST_F(LedCheck, CaptionFramesAndSecondCaption) {
    TLedCheck* c = Make(0, 0, 120, 24);
    c->SetCaption("off");
    c->SetCaption1("on");
    c->SetCaptionCol(clBlue);
    c->SetCaptionCol1(clRed);
    c->SetCaptFrmCol(clMaroon);
    c->SetCaptAutoFrm(true);
    TestSeams::Surface(c);
    const TRect r = c->CaptRect();
    // The corner of the caption rectangle belongs to the frame, so one pixel tells whether it is
    // drawn.
    auto framed = [&] { return At(Shown(c), r.Left, r.Top) == clMaroon; };
    EXPECT_FALSE(framed());
    EXPECT_GT(CountColour(Shown(c), r, clBlue), 5);
    c->SetChecked(true);
    EXPECT_TRUE(framed()) << "the automatic frame shows while checked";
    EXPECT_GT(CountColour(Shown(c), r, clRed), 5);
    // No blue may remain: the second caption has to replace the first one, not be drawn over it.
    EXPECT_EQ(CountColour(Shown(c), r, clBlue), 0);

    // The two frame options exclude each other. Setting either one clears the other, which is
    // checked in both directions here.
    c->SetCaptFrame(true);
    EXPECT_FALSE(c->CaptAutoFrm());
    c->SetChecked(false);
    TestSeams::Surface(c);
    EXPECT_TRUE(framed()) << "CaptFrame: always";
    c->SetCaptAutoFrm(true);
    EXPECT_FALSE(c->CaptFrame());
}

TEST_F(LedCheck, CheckModesAndTheirEvents) {
    // Check box: the mouse-down shows the new state at once.
    Events ev;
    TLedCheck* box = Make(0, 0);
    box->SetCheckMode(lcCheckBox);
    Log(box, ev);
    TestSeams::Surface(box);
    Press(box);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(LedPixel(box), clRed);
    Release(box);
    Press(box);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(LedPixel(box), 0x000060);
    Release(box);
    // A check box fires its state event on the press and the click on the release. The first press
    // gives "down" and the second "up", each followed by "click".
    EXPECT_EQ(ev, (Events{"down", "click", "up", "click"}));

    // Button: lit while held.
    ev.clear();
    TLedCheck* btn = Make(0, 30);
    btn->SetCheckMode(lcButton);
    Log(btn, ev);
    TestSeams::Surface(btn);
    Press(btn);
    EXPECT_EQ(LedPixel(btn), clRed);
    Release(btn);
    EXPECT_EQ(LedPixel(btn), 0x000060);
    EXPECT_FALSE(btn->Checked());
    // A push button goes up before it clicks, so an OnClick handler already finds it released.
    EXPECT_EQ(ev, (Events{"down", "up", "click"}));

    // Indicator: clicks only click; the LED shows what the program set.
    ev.clear();
    TLedCheck* ind = Make(0, 60);
    Log(ind, ev);
    TestSeams::Surface(ind);
    ind->SetChecked(true);
    Press(ind);
    Release(ind);
    EXPECT_TRUE(ind->Checked());
    EXPECT_EQ(LedPixel(ind), clRed);
    // The list holds the click alone, which also shows that SetChecked fired no event.
    EXPECT_EQ(ev, (Events{"click"}));
}

// The members are owned by the form but placed on a panel. Pressing one releases the others on
// that panel, yet the checked one cannot be clicked off, because its owner holds members of the
// group.
TEST_F(LedCheck, RadioButtonsOwnedByTheFormOnAPanel) {
    auto* panel = new TPanelStub(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 400, 100);
    TLedCheck* r[3];
    Events ev[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = Make(0, i * 25, 120, 24, panel);
        r[i]->SetCheckMode(lcRadioBtn);
        r[i]->SetGroupIndex(2);
        Log(r[i], ev[i]);
        TestSeams::Surface(r[i]);
    }
    auto checked = [&] { return std::vector<bool>{r[0]->Checked(), r[1]->Checked(), r[2]->Checked()}; };
    Press(r[0]);
    Release(r[0]);
    Press(r[1]);
    Release(r[1]);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LedPixel(r[0]), 0x000060) << "the released member is drawn dark";
    EXPECT_EQ(LedPixel(r[1]), clRed);
    // Clicking the checked member does nothing but click.
    ev[1].clear();
    Press(r[1]);
    EXPECT_EQ(LedPixel(r[1]), clRed);
    Release(r[1]);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ev[1], (Events{"click"}));
    // The program's Checked releases the others as well.
    r[2]->SetChecked(true);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));

    // A radio button whose owner has no member of its group can be clicked off.
    auto* loose = new TLedCheck(nullptr);
    loose->SetParent(panel);
    loose->SetCheckMode(lcRadioBtn);
    // Group 3 keeps this button apart from the three members of group 2, so neither its setter nor
    // its clicks touch them.
    loose->SetGroupIndex(3);
    loose->SetChecked(true);
    Press(loose);
    Release(loose);
    EXPECT_FALSE(loose->Checked());
    // It has no owner, so the test has to delete it itself.
    delete loose;
}

TEST_F(LedCheck, ACheckedBlinkingLedAlternatesEverySevenTicks) {
    TLedCheck* c = Make(0, 0);
    c->SetLedBlink(true);
    TestSeams::Surface(c);
    TEventRec e;
    // The entry is copied before the first tick, and its Reload value serves below as the phase
    // within each seven-tick period.
    ASSERT_TRUE(GetTimerEntry(c->BlinkId(), e));
    int changes = 0;
    TColor last = LedPixel(c);
    EXPECT_EQ(last, 0x000060);
    for (int tick = 1; tick <= 28; ++tick) {
        VandorTick();
        EXPECT_EQ(LedPixel(c), 0x000060) << "unchecked: dark";
    }
    c->SetChecked(true);
    // The LED may start in either shade, depending on where the blink stands, so the colour is
    // taken as the starting point and not checked.
    last = LedPixel(c);
    // Counting goes on from 29 so that tick % 7 keeps its phase; 28 is a multiple of 7, and tick
    // 29 has remainder 1 just as tick 1 had.
    for (int tick = 29; tick <= 56; ++tick) {
        VandorTick();
        TColor now = LedPixel(c);
        if (tick % 7 == e.Reload) EXPECT_EQ(now, BlinkHigh ? clRed : 0x000060) << tick;
        else EXPECT_EQ(now, last) << tick;
        changes += now != last;
        last = now;
    }
    // These 28 ticks meet each remainder of 7 four times. The first meeting may repeat the shade
    // already shown, so three changes are enough. The count also fails the test if the phase never
    // matched and nothing blinked.
    EXPECT_GE(changes, 3);
    c->SetLedBlink(false);
    // Switching the blink off must show the lit colour at once, whichever shade was last drawn.
    EXPECT_EQ(LedPixel(c), clRed);
}

TEST_F(LedCheck, PicturesInTheirStates) {
    Form->Show();
    struct Look {
        TOrientType Pos;
        TLedShape Shape;
        TPanelBevel Bevel;
        bool Checked, Enabled, Frame, AutoFrm;
        TColor Col;
        int Size;
        const char* Text;
    };
    // No row sets both frame options, since they clear each other.
    const Look looks[] = {
        {orRight, ledCircle, bvRaised, false, true, false, false, clRed, 8, "unchecked"},
        {orRight, ledCircle, bvRaised, true, true, false, true, clRed, 8, "checked (auto frame)"},
        {orRight, ledRectangle, bvLowered, true, true, true, false, clLime, 8, "square, frame"},
        {orRight, ledCircle, bvRaised, true, false, false, false, clRed, 8, "disabled"},
        {orLeft, ledCircle, bvLowered, true, true, false, false, clYellow, 10, "left side"},
        {orRight, ledCircle, bvNone, true, true, false, false, clBtnFace, 6, "system colour"},
    };
    // Six rows at a step of 30 start at y = 4 and end at 154 + 24 = 178, within the form's height
    // of 220.
    int y = 4;
    for (const Look& k : looks) {
        TLedCheck* c = Make(4, y, 180, 24);
        c->SetCaptPos(k.Pos);
        c->SetLedShape(k.Shape);
        c->SetLedBevel(k.Bevel);
        c->SetLedCol(k.Col);
        c->SetLedSize(k.Size);
        c->SetCaption(k.Text);
        c->SetCaptFrame(k.Frame);
        c->SetCaptAutoFrm(k.AutoFrm);
        c->SetChecked(k.Checked);
        c->SetEnabled(k.Enabled);
        y += 30;
    }
    // Above and below, and a large LED.
    TLedCheck* top = Make(200, 4, 90, 60);
    top->SetCaptPos(orTop);
    top->SetCaption("top");
    top->SetChecked(true);
    TLedCheck* bottom = Make(300, 4, 90, 60);
    bottom->SetCaptPos(orBottom);
    bottom->SetCaption("bottom");
    bottom->SetLedCol(clAqua);
    TLedCheck* big = Make(200, 80, 190, 70);
    big->SetLedSize(30);
    big->SetCaption("LedSize 30");
    big->SetChecked(true);
    big->SetLedCol(clLime);
    TLedCheck* bigSq = Make(200, 150, 190, 64);
    bigSq->SetLedSize(30);
    bigSq->SetLedShape(ledRectangle);
    bigSq->SetCaption("square 30");
    bigSq->SetChecked(true);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_ledcheck");
    // The grab uses form coordinates, so the control's position is added. With LedSize 8 in a 90
    // by 60 control the LED centre is (45, 50), which is (245, 54) in the picture.
    EXPECT_EQ(At(shot, 200 + top->LedX(), 4 + top->LedY()), clRed);
}

}  // namespace
