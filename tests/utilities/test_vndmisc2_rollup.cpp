// Roll-up bar: construction, caption height clamping, rolling at once and in
// steps, Down before the first paint, closing, dragging and the pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <vector>

#include "Forms.h"
#include "Messages.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vndmisc2.h"

namespace {

// Puts a roll bar on a form and checks its geometry, buttons, events and pixels while it rolls,
// closes, opens its menu and is dragged. The first paint is the turning point: ShowForm brings it
// about, and tests set properties before or after it depending on which state they are after.
// Settle runs the events and paints that are pending, Heights records the sizes passed through
// during a roll, and Picture joins the separate surfaces of form and bar for the pixel checks.
TColor Px(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

class RollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Form->SetColor(clSilver);
        R = new TRollBar(Form);
        R->SetParent(Form);
        R->SetLeft(20);
        R->SetTop(20);
    }
    // The form owns the bar and the menus and panels that tests create with it as owner, so this
    // one delete frees them too.
    void TearDown() override { delete Form; }
    // Events are handled on both sides of the flush, so that what the paints themselves queue is
    // also done before a test goes on.
    static void Settle() {
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        QCoreApplication::processEvents();
    }
    void ShowForm() {
        Form->Show();
        Settle();
    }
    // Heights the panel takes while rolling.
    std::vector<int> Heights(const std::function<void()>& F) {
        std::vector<int> v;
        R->OnResize = [&](TObject*) { v.push_back(R->Height()); };
        F();
        // The handler writes to the local v, so it has to go before v leaves this method; a later
        // resize could otherwise call it with a dangling reference.
        R->OnResize = nullptr;
        return v;
    }
    QImage Picture() {
        Settle();
        // A copy, so that drawing the bar on top does not alter the form's own surface. A hidden
        // bar is left out, as on the screen.
        QImage img = Form->SurfaceImage()->copy();
        QPainter p(&img);
        if (R->Visible()) p.drawImage(R->Left(), R->Top(), *R->SurfaceImage());
        p.end();
        return img;
    }
    TForm* Form = nullptr;
    TRollBar* R = nullptr;
};

TEST_F(RollBarTest, ConstructionDefaults) {
    EXPECT_EQ(R->Width(), 130);
    EXPECT_EQ(R->Height(), 150);
    EXPECT_EQ(R->HeightMax(), 145);
    EXPECT_EQ(R->CapHeight(), 18);
    EXPECT_EQ(R->ButtonSize(), 16);
    EXPECT_TRUE(R->CanClose());
    EXPECT_TRUE(R->CanRoll());
    EXPECT_FALSE(R->CanMove());
    EXPECT_EQ(R->ColCaptBack(), clMaroon);
    EXPECT_EQ(R->ColCaption(), clYellow);
    EXPECT_EQ(R->Caption(), "RollBar");
    EXPECT_EQ(R->TCustomPanel::Caption(), "");
    EXPECT_TRUE(R->Down());
    EXPECT_EQ(R->RollSpeed(), trImmediate);
    EXPECT_EQ(R->RollStep(), 0);
    EXPECT_FALSE(R->Painted());
    EXPECT_EQ(R->Font()->Name(), "Arial");
    EXPECT_EQ(R->Font()->Size(), 9);
    const struct {
        TSpeedButton* B;
        const char *Caption, *Hint;
    } buttons[] = {{R->CloseBtn(), "X", "Close"},
                   {R->RollDownBtn(), "D", "Roll\rDown"},
                   {R->RollUpBtn(), "U", "Roll\rUp"},
                   {R->MenuBtn(), "M", "Menu"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.B->Caption(), b.Caption);
        EXPECT_EQ(b.B->Hint(), b.Hint);
        EXPECT_EQ(b.B->Width(), 16);
        EXPECT_EQ(b.B->Height(), 16);
        EXPECT_EQ(b.B->Font()->Color(), clBlue);
        EXPECT_TRUE(b.B->Font()->Style().Contains(fsBold));
        EXPECT_EQ(b.B->Parent(), R);
    }
    const struct {
        trRollSpeed S;
        int Step;
    } speeds[] = {{trImmediate, 0}, {trFast, 50}, {trMedium, 25}, {trSlow, 10}};
    for (const auto& s : speeds) {
        R->SetRollSpeed(s.S);
        EXPECT_EQ(R->RollStep(), s.Step);
    }
}

TEST_F(RollBarTest, CapHeightIsClampedAndSetsBoldAbove15) {
    // Values are held within 13 to 20: 25 becomes 20 and 5 becomes 13. 15 and 16 lie on either
    // side of the bold limit. The button size is 2 less than the stored height, so 16 gives
    // buttons of 14, which are still bold because the caption height decides, not their own.
    const struct {
        int In, Stored;
        bool Bold;
    } cases[] = {{25, 20, true}, {5, 13, false}, {15, 15, false}, {16, 16, true}};
    for (const auto& c : cases) {
        R->SetCapHeight(c.In);
        EXPECT_EQ(R->CapHeight(), c.Stored) << c.In;
        EXPECT_EQ(R->ButtonSize(), c.Stored - 2);
        EXPECT_EQ(R->Font()->Height(), c.Stored);
        EXPECT_EQ(R->Font()->Style().Contains(fsBold), c.Bold) << c.In;
        EXPECT_EQ(R->CloseBtn()->Width(), c.Stored - 2);
        EXPECT_EQ(R->MenuBtn()->Height(), c.Stored - 2);
        EXPECT_EQ(R->RollUpBtn()->Font()->Height(), c.Stored - 2);
        EXPECT_EQ(R->RollUpBtn()->Font()->Style().Contains(fsBold), c.Bold);
    }
}

TEST_F(RollBarTest, FirstPaintLaysOutTheTitleBar) {
    ShowForm();
    EXPECT_TRUE(R->Painted());
    // Raised outer bevel of width 1: title (2, 2, 127, 18), rolled height 18 + 1 + 2.
    EXPECT_EQ(R->TitleRect(), (TRect{2, 2, 127, 18}));
    EXPECT_EQ(R->RolledHeight(), 21);
    EXPECT_EQ(R->Height(), 145) << "open at HeightMax";
    EXPECT_EQ(R->CloseBtn()->Left(), 2);
    EXPECT_EQ(R->RollUpBtn()->Left(), 127 - 16);
    EXPECT_EQ(R->MenuBtn()->Left(), 2 + 16 + 2);
    EXPECT_FALSE(R->MenuBtn()->Visible()) << "no PopupMenu";
    EXPECT_TRUE(R->RollUpBtn()->Visible());
    EXPECT_FALSE(R->RollDownBtn()->Visible());
    QImage img = Picture();
    TestSupport::SavePng(img, "rollbar_down.png");
    // (100, 10) in the bar lies left of the roll button, which starts at 127 - 16 = 111; the added
    // 20s are the bar's position on the form.
    EXPECT_EQ(Px(img, 20 + 100, 20 + 10), clMaroon) << "title bar";
}

TEST_F(RollBarTest, NarrowWidthIsRaisedTo60) {
    R->SetWidth(30);
    ShowForm();
    EXPECT_EQ(R->Width(), 60);
}

TEST_F(RollBarTest, ImmediateRollingJumps) {
    ShowForm();
    auto up = Heights([&] { R->RollUpBtn()->Click(); });
    EXPECT_FALSE(R->Down());
    EXPECT_EQ(R->Height(), 21);
    EXPECT_EQ(up, (std::vector<int>{21}));
    EXPECT_TRUE(R->RollDownBtn()->Visible());
    EXPECT_FALSE(R->RollUpBtn()->Visible());
    QImage img = Picture();
    TestSupport::SavePng(img, "rollbar_up.png");
    EXPECT_EQ(Px(img, 20 + 60, 20 + 60), clSilver) << "the form shows below the rolled bar";
    auto down = Heights([&] { R->RollDownBtn()->Click(); });
    EXPECT_TRUE(R->Down());
    EXPECT_EQ(R->Height(), 145);
    EXPECT_EQ(down, (std::vector<int>{145}));
}

TEST_F(RollBarTest, SlowRollingStepsDownBy10AndUpBy6) {
    R->SetRollSpeed(trSlow);
    ShowForm();
    auto up = Heights([&] { R->MoveUp(); });
    ASSERT_GE(up.size(), 3u);
    // The last difference is left out because the distance of 145 - 21 = 124 is not a whole number
    // of steps: twelve steps of 10 reach 25, and 4 remain to 21. On the way down, twenty steps of
    // 6 reach 141, again 4 short.
    for (size_t i = 0; i + 2 < up.size(); ++i) EXPECT_EQ(up[i] - up[i + 1], 10) << i;
    EXPECT_EQ(up.front(), 135);
    EXPECT_EQ(up.back(), 21);
    EXPECT_FALSE(R->Rolling());
    auto down = Heights([&] { R->MoveDown(); });
    ASSERT_GE(down.size(), 3u);
    EXPECT_EQ(down.front(), 27);
    for (size_t i = 0; i + 2 < down.size(); ++i) EXPECT_EQ(down[i + 1] - down[i], 6) << i;
    EXPECT_EQ(down.back(), 145);
}

TEST_F(RollBarTest, RollingEndsWhenTheHeightIsHeld) {
    R->SetRollSpeed(trSlow);
    ShowForm();
    R->SetAlign(alLeft);  // the height now follows the form
    // Neither 21 nor 145 can be reached while the alignment sets the height. Both calls have to
    // return anyway instead of stepping on for ever, and Down keeps the last request.
    R->MoveUp();
    R->MoveDown();
    EXPECT_TRUE(R->Down());
    EXPECT_FALSE(R->Rolling());
}

TEST_F(RollBarTest, DownBeforeFirstPaintIsOnlyRecorded) {
    R->SetDown(false);
    EXPECT_FALSE(R->Down());
    EXPECT_EQ(R->Height(), 150);
    ShowForm();
    EXPECT_EQ(R->Height(), R->RolledHeight());
    EXPECT_TRUE(R->RollDownBtn()->Visible());
    R->SetDown(true);
    EXPECT_EQ(R->Height(), 145);
}

TEST_F(RollBarTest, HeightMaxSetsTheOpenHeight) {
    ShowForm();
    R->SetHeightMax(100);
    EXPECT_EQ(R->Height(), 100);
    R->MoveUp();
    // While the bar is rolled up, the new maximum is just stored; the next MoveDown uses it.
    R->SetHeightMax(120);
    EXPECT_EQ(R->Height(), R->RolledHeight());
    R->MoveDown();
    EXPECT_EQ(R->Height(), 120);
}

TEST_F(RollBarTest, CloseHidesAndFiresOnlyOnClose) {
    int closes = 0, updowns = 0;
    R->OnClose = [&](TObject* S) {
        ++closes;
        EXPECT_EQ(S, R);
    };
    R->OnUpDown = [&](TObject* S) {
        ++updowns;
        EXPECT_EQ(S, R);
    };
    ShowForm();
    // Rolled up first, so that the state kept across closing differs from the default, and so that
    // the single OnUpDown comes from this click and not from the close.
    R->RollUpBtn()->Click();
    R->CloseBtn()->Click();
    EXPECT_FALSE(R->Visible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(updowns, 1);
    R->Show();
    Settle();
    EXPECT_FALSE(R->Down()) << "shown again in the state it had";
    EXPECT_EQ(R->Height(), R->RolledHeight());
    R->SetCanClose(false);
    EXPECT_FALSE(R->CloseBtn()->Visible());
    R->SetCanRoll(false);
    EXPECT_FALSE(R->RollUpBtn()->Enabled());
    EXPECT_FALSE(R->RollDownBtn()->Enabled());
}

class RecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    std::vector<TPoint> At;
    void Popup(int X, int Y) override { At.push_back({X, Y}); }
};

TEST_F(RollBarTest, MenuPopsUpBelowTheTitleAtTheMenuButton) {
    auto* menu = new RecordingMenu(Form);
    R->SetPopupMenu(menu);
    ShowForm();
    R->MenuBtn()->Click();
    EXPECT_TRUE(menu->At.empty()) << "a menu without items does not pop up";
    auto* item = new TMenuItem(Form);
    item->SetCaption("One");
    menu->Items()->Add(item);
    R->MenuBtn()->Click();
    ASSERT_EQ(menu->At.size(), 1u);
    // Popup takes screen coordinates. With the title ending at 18, the point is (20, 22) in the
    // bar before it is converted.
    const TPoint expected = R->ClientToScreen(TPoint{R->MenuBtn()->Left(), R->TitleRect().Bottom + 4});
    EXPECT_EQ(menu->At[0].X, expected.X);
    EXPECT_EQ(menu->At[0].Y, expected.Y);
    EXPECT_EQ(R->MenuBtn()->Left(), 20);
}

TEST_F(RollBarTest, ARightClickOnTheBarOpensItsMenu) {
    auto* menu = new RecordingMenu(Form);
    R->SetPopupMenu(menu);
    ShowForm();
    const TPoint At{R->Width() / 2, R->Height() / 2};
    TestSeams::Click(R, At.X, At.Y, mbRight);
    // This menu has no items, yet the right click reaches Popup, unlike a click on the menu
    // button, and at the point clicked.
    ASSERT_EQ(menu->At.size(), 1u);
    EXPECT_EQ(menu->At[0], R->ClientToScreen(At));
    TestSeams::Click(R, At.X, At.Y, mbLeft);
    EXPECT_EQ(menu->At.size(), 1u);
}

TEST_F(RollBarTest, MenuButtonShowsWithAPopupMenu) {
    auto* menu = new TPopupMenu(Form);
    R->SetPopupMenu(menu);
    ShowForm();
    EXPECT_TRUE(R->MenuBtn()->Visible());
    R->MenuBtnClick(nullptr);  // no items: nothing happens
    delete menu;
    EXPECT_EQ(R->PopupMenu(), nullptr) << "a freed menu is forgotten";
    // The button may stay as it was until the bar is painted again, so a paint is forced before
    // its visibility is checked.
    R->Invalidate();
    Settle();
    EXPECT_FALSE(R->MenuBtn()->Visible());
    R->MenuBtnClick(nullptr);
}

TEST_F(RollBarTest, DragsByTheTitleBarOnlyWithCanMove) {
    auto* other = new TPanel(Form);
    other->SetParent(Form);
    other->SetBounds(200, 20, 50, 50);
    ShowForm();
    auto drag = [&](int X, int Y, int DX, int DY) {
        R->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
        R->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(X + DX, Y + DY));
        R->Perform(WM_LBUTTONUP, 0, MAKELPARAM(X + DX, Y + DY));
    };
    // The other panel starts in front, so finding the bar last in the control list, which is the
    // front position, is due to the press. This happens without CanMove too.
    other->BringToFront();
    drag(60, 8, 15, 10);
    EXPECT_EQ(R->Left(), 20);
    EXPECT_EQ(R->Top(), 20);
    EXPECT_EQ(Form->Controls(Form->ControlCount() - 1), R) << "a click brings it to the front";
    R->SetCanMove(true);
    drag(60, 8, 15, 10);
    EXPECT_EQ(R->Left(), 35);
    EXPECT_EQ(R->Top(), 30);
    EXPECT_FALSE(R->Dragging());
    drag(60, 80, 15, 10);  // below the title bar
    EXPECT_EQ(R->Left(), 35);
}

}  // namespace
