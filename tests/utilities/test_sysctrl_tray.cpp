// TIconize against the layer's notification area (the test machine has no
// tray, so the layer keeps the icons itself and mouse actions are delivered
// with TrayMouseAction).
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "Menus.h"
#include "Sysctrl.h"
#include "TestSeams.h"

namespace {

// The caller owns the returned icon. The fixtures keep it in a member, so it outlives the
// component in each test that hands over the raw pointer.
std::unique_ptr<TIcon> MakeIcon(int Size, QRgb Colour) {
    auto I = std::make_unique<TIcon>();
    QImage Img(Size, Size, QImage::Format_ARGB32);
    Img.fill(Colour);
    I->SetImage(Img);
    return I;
}

class Tray : public ::testing::Test {
protected:
    void SetUp() override { Icon16 = MakeIcon(16, qRgb(255, 0, 0)); }
    // Filters the layer's list by this component's window, so icons of other components never
    // count. The result is a snapshot and has to be fetched again after each change.
    static std::vector<TTrayIconState> Mine(const TIconize& T) {
        std::vector<TTrayIconState> R;
        for (auto& S : TrayIcons())
            if (S.Window == T.Window()) R.push_back(S);
        return R;
    }
    std::unique_ptr<TIcon> Icon16;
};

TEST_F(Tray, NothingIsShownUntilIconHintOrEnabledChanges) {
    TIconize T(nullptr);
    EXPECT_TRUE(T.Enabled());
    EXPECT_TRUE(T.AutoMenu());
    EXPECT_FALSE(T.InTray());
    EXPECT_TRUE(Mine(T).empty());
    // The tag goes in before the icon, because the entry that SetIcon adds is expected to carry it
    // as its Id.
    T.SetTag(7);
    T.SetIcon(Icon16.get());
    auto Shown = Mine(T);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(T.InTray());
    EXPECT_EQ(Shown[0].Id, 7u);
    EXPECT_EQ(Shown[0].CallbackMessage, 0x600u);
    EXPECT_EQ(Shown[0].IconWidth, 16);

    T.SetHint(std::string(100, 'h'));  // the tip keeps 63 characters
    Shown = Mine(T);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Tip, std::string(63, 'h'));
    EXPECT_EQ(T.Hint(), std::string(100, 'h'));
    // The temporary icon dies at the end of this statement, so the width of 32 read next cannot
    // depend on that object still being there.
    T.SetIcon(MakeIcon(32, qRgb(0, 0, 255)).get());
    EXPECT_EQ(Mine(T)[0].IconWidth, 32);
}

TEST_F(Tray, EnabledRemovesAndAddsAgainWithTheCurrentIconAndTip) {
    TIconize T(nullptr);
    T.SetIcon(Icon16.get());
    T.SetHint("Messung läuft");
    T.SetEnabled(false);
    EXPECT_FALSE(T.InTray());
    EXPECT_TRUE(Mine(T).empty());
    T.SetHint("Fertig");  // changed while off: still not shown
    EXPECT_TRUE(Mine(T).empty());
    T.SetEnabled(true);
    auto Shown = Mine(T);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Tip, "Fertig");
    EXPECT_EQ(Shown[0].IconWidth, 16);
}

TEST_F(Tray, DestructionRemovesTheIconAndDesignTimeShowsNothing) {
    // Declared outside the block so the handle can still be compared after the component is gone.
    HWND W;
    {
        TIconize T(nullptr);
        T.SetIcon(Icon16.get());
        W = T.Window();
        ASSERT_EQ(Mine(T).size(), 1u);
    }
    for (auto& S : TrayIcons()) EXPECT_NE(S.Window, W);
    EXPECT_FALSE(IsWindow(W));

    TIconize D(nullptr);
    // Must come before SetIcon and SetHint, since either of them would otherwise put the icon in
    // the tray.
    D.SetDesigning(true);
    D.SetIcon(Icon16.get());
    D.SetHint("x");
    EXPECT_TRUE(Mine(D).empty());
    EXPECT_FALSE(D.InTray());
}

class TrayMouse : public Tray {
protected:
    void SetUp() override {
        Tray::SetUp();
        T = std::make_unique<TIconize>(nullptr);
        T->SetIcon(Icon16.get());
        // Only this handler checks the sender; a wrong one shows up as "?" in the log.
        T->OnMouseMove = [this](TObject* S) { Log.push_back(S == T.get() ? "move" : "?"); };
        T->OnLeftBtnClick = [this](TObject*) { Log.push_back("left"); };
        T->OnLeftBtnDblClick = [this](TObject*) { Log.push_back("double"); };
        T->OnRightBtnClick = [this](TObject*) { Log.push_back("right"); };
        // The menu has no owner, so TearDown deletes it.
        Menu = new TPopupMenu(nullptr);
        for (const char* Caption : {"Öffnen", "Beenden"}) {
            auto* Item = new TMenuItem(Menu);
            Item->SetCaption(Caption);
            std::string C = Caption;
            Item->OnClick = [this, C](TObject*) { Log.push_back("item " + C); };
            Menu->Items()->Add(Item);
        }
        Menu->OnPopup = [this](TObject*) { Log.push_back("popup"); };
    }
    void TearDown() override {
        // The component goes before the menu it may still refer to. Both steps accept null, which
        // matters for the test that frees the two itself.
        T.reset();
        delete Menu;
    }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    void Mouse(UINT Msg) { ASSERT_TRUE(TrayMouseAction(T->Window(), 0, Msg)); }
    std::unique_ptr<TIconize> T;
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Log;
};

TEST_F(TrayMouse, MouseMessagesFireTheirEvents) {
    Mouse(WM_MOUSEMOVE);
    Mouse(WM_LBUTTONDOWN);
    Mouse(WM_RBUTTONDOWN);  // no menu: only the event
    Mouse(WM_LBUTTONDBLCLK);
    Mouse(WM_LBUTTONUP);  // other mouse messages: nothing
    EXPECT_EQ(Log, (std::vector<std::string> {"move", "left", "right", "double"}));
    // other messages of the hidden window get the default handling
    EXPECT_EQ(SendMessage(T->Window(), WM_USER, 0, 0), 0);
}

TEST_F(TrayMouse, AutoMenuMakesTheFirstItemTheDefaultAndRunsItOnADoubleClick) {
    T->SetPopupMenu(Menu);
    Mouse(WM_RBUTTONDOWN);
    EXPECT_TRUE(Menu->Items()->Items(0)->Default());
    EXPECT_EQ(LastForegroundWindow(), T->Window());
    Mouse(WM_LBUTTONDBLCLK);
    // The double click logs its own event first and then the click of the default item. The right
    // click likewise reports itself before the menu pops up.
    EXPECT_EQ(Log, (std::vector<std::string> {"right", "popup", "double", "item Öffnen"}));
    if (Menu->Menu()) Menu->Menu()->close();
}

TEST_F(TrayMouse, WithoutAutoMenuTheMenuOpensWithoutADefault) {
    T->SetPopupMenu(Menu);
    T->SetAutoMenu(false);
    Mouse(WM_RBUTTONDOWN);
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_FALSE(Menu->Items()->Items(0)->Default());
    EXPECT_EQ(Log, (std::vector<std::string> {"right", "popup", "double"}));
    if (Menu->Menu()) Menu->Menu()->close();
}

TEST_F(TrayMouse, AFreedMenuIsForgottenAndAHandlerMayFreeTheComponent) {
    T->SetPopupMenu(Menu);
    delete Menu;
    Menu = nullptr;
    EXPECT_EQ(T->PopupMenu(), nullptr);
    Mouse(WM_RBUTTONDOWN);
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(Log, (std::vector<std::string> {"right", "double"}));

    // Saved now, because T is null once the handler has run and the window could no longer be
    // asked for.
    HWND W = T->Window();
    // The handler destroys the very component that is calling it, so the component must not touch
    // its members after the call returns.
    T->OnRightBtnClick = [this](TObject*) { T.reset(); };
    ASSERT_TRUE(TrayMouseAction(W, 0, WM_RBUTTONDOWN));
    EXPECT_FALSE(T);
    // The icon went with the component, so the same action finds nothing to deliver to.
    EXPECT_FALSE(TrayMouseAction(W, 0, WM_RBUTTONDOWN));
}

}  // namespace
