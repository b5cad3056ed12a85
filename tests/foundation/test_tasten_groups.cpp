// Button groups: radio behaviour among the buttons of one parent that share a
// GroupIndex, across the button classes; the pressed member that cannot be
// clicked up on a form, AllowAllUp, panels, the Down setters, index clamping
// and the receivers' handling of unknown or released senders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// A parent that owns nothing, as a panel on a form does.
class TPanelStub : public TCustomControl {
public:
    explicit TPanelStub(TComponent* AOwner) : TCustomControl(AOwner) {}
};

// A child of the parent that records the group messages it sees.
class TSpy : public TCustomControl {
public:
    explicit TSpy(TComponent* AOwner) : TCustomControl(AOwner) {}
    void WndProc(TMessage& M) override {
        if (M.Msg == CM_BUTTONPRESSED) Seen.push_back({M.WParam, M.LParam});
        TCustomControl::WndProc(M);
    }
    std::vector<std::pair<WPARAM, LPARAM>> Seen;
};

class ButtonGroups : public FormTest {
protected:
    ButtonGroups() : FormTest(400, 300, clNone) {}
    // A control owned by the form and placed on Parent (the form by default).
    template <class T> T* Make(int Group, TWinControl* Parent = nullptr) {
        auto* c = new T(Form);
        c->SetParent(Parent ? Parent : Form);
        c->SetBounds(10 + 40 * Count++, 10, 36, 36);
        c->SetGroupIndex(Group);
        return c;
    }
    template <class T> T* MakeToggle(int Group, TWinControl* Parent = nullptr) {
        T* c = Make<T>(Group, Parent);
        c->SetButtonStyle(tsPushPull);
        return c;
    }
    TPanelStub* MakePanel() {
        auto* p = new TPanelStub(Form);
        p->SetParent(Form);
        p->SetBounds(0, 100, 400, 100);
        return p;
    }
    static void ClickOn(TControl* C) {
        Press(C);
        Release(C);
    }
    static std::vector<bool> States(std::initializer_list<IButtonGroupMember*> Members) {
        std::vector<bool> v;
        for (auto* m : Members) v.push_back(m->GroupDown());
        return v;
    }

    int Count = 0;
};

using V = std::vector<bool>;

TEST_F(ButtonGroups, OnAFormAPressedMemberIgnoresClicksUnlessAllowAllUp) {
    auto* a = MakeToggle<TBevel3D>(1);
    auto* b = MakeToggle<TBevel3D>(1);
    auto* c = MakeToggle<TBevel3D>(1);
    int ups = 0, downs = 0, clicks = 0;
    b->OnUp = [&](TObject*) { ++ups; };
    b->OnDown = [&](TObject*) { ++downs; };
    b->OnClick = [&](TObject*) { ++clicks; };

    ClickOn(a);
    EXPECT_EQ(States({a, b, c}), (V{true, false, false}));
    ClickOn(b);
    EXPECT_EQ(States({a, b, c}), (V{false, true, false}));
    EXPECT_EQ(downs, 1);
    // The pressed one: the mouse-down is ignored, the mouse-up still clicks.
    ClickOn(b);
    EXPECT_EQ(States({a, b, c}), (V{false, true, false}));
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 2);

    b->SetAllowAllUp(true);
    ClickOn(b);
    EXPECT_EQ(States({a, b, c}), (V{false, false, false}));
    EXPECT_EQ(ups, 1);

    // The same rule for LED buttons (toggle buttons from their constructor).
    auto* l1 = Make<TLedButton>(2);
    auto* l2 = Make<TLedButton>(2);
    ASSERT_EQ(l1->ButtonStyle(), tsPushPull);
    ClickOn(l1);
    ClickOn(l2);
    EXPECT_EQ(States({l1, l2}), (V{false, true}));
    ClickOn(l2);
    EXPECT_EQ(States({l1, l2}), (V{false, true}));
}

TEST_F(ButtonGroups, OnAPanelThatOwnsNothingThePressedMemberClicksUp) {
    TPanelStub* panel = MakePanel();
    auto* a = MakeToggle<TBevel3D>(1, panel);
    auto* b = MakeToggle<TBevel3D>(1, panel);
    auto* c = MakeToggle<TBevel3D>(1, panel);
    ClickOn(a);
    ClickOn(c);
    EXPECT_EQ(States({a, b, c}), (V{false, false, true}));
    ClickOn(c);
    EXPECT_EQ(States({a, b, c}), (V{false, false, false}));
}

TEST_F(ButtonGroups, MembersOfDifferentClassesReleaseOneAnotherOnTheirParentOnly) {
    TPanelStub* panel = MakePanel();
    auto* bevel = MakeToggle<TBevel3D>(3);
    auto* led = Make<TLedButton>(3);
    auto* check = Make<TLedCheck>(3);
    check->SetCheckMode(lcRadioBtn);
    auto* arrow = Make<TArrowBtn>(3);
    arrow->SetButtonMode(tbmLocked);
    auto* otherGroup = MakeToggle<TBevel3D>(4);
    auto* elsewhere = MakeToggle<TBevel3D>(3, panel);  // same index, other parent
    otherGroup->SetDown(true);
    elsewhere->SetDown(true);

    ClickOn(bevel);
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{true, false, false, false}));
    ClickOn(led);
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{false, true, false, false}));
    ClickOn(check);
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{false, false, true, false}));
    ClickOn(arrow);
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{false, false, false, true}));
    EXPECT_TRUE(arrow->Down()) << "a locked member stays down in its group";
    ClickOn(bevel);
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{true, false, false, false}));
    EXPECT_FALSE(arrow->Latched());

    EXPECT_TRUE(otherGroup->Down()) << "another index is another group";
    EXPECT_TRUE(elsewhere->Down()) << "a group lives on one parent";
}

TEST_F(ButtonGroups, DownSetterReleasesTheOthersOnlyForToggleButtons) {
    auto* a = MakeToggle<TBevel3D>(1);
    auto* b = MakeToggle<TLedButton>(1);
    auto* push = Make<TBevel3D>(1);
    push->SetButtonStyle(tsPush);
    int events = 0;
    for (TFrameControl* c : std::initializer_list<TFrameControl*>{a, b, push}) {
        c->OnDown = [&](TObject*) { ++events; };
        c->OnUp = [&](TObject*) { ++events; };
        c->OnClick = [&](TObject*) { ++events; };
    }
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_EQ(States({a, b, push}), (V{false, true, false}));
    push->SetDown(true);
    EXPECT_EQ(States({a, b, push}), (V{false, true, false})) << "a push button cannot be pressed by the program";
    EXPECT_EQ(events, 0) << "the setter fires no event";

    // The LED check box: Checked releases the others only as a radio button.
    auto* r1 = Make<TLedCheck>(1);
    auto* r2 = Make<TLedCheck>(1);
    r1->SetCheckMode(lcRadioBtn);
    r2->SetCheckMode(lcCheckBox);
    r1->SetChecked(true);
    EXPECT_EQ(States({a, b, r1, r2}), (V{false, false, true, false}));
    b->SetDown(true);
    EXPECT_EQ(States({b, r1}), (V{true, false}));
    r2->SetChecked(true);
    EXPECT_EQ(States({b, r2}), (V{true, true})) << "a check box is no radio member";
}

TEST_F(ButtonGroups, GroupIndexIsClampedPerClassAndZeroSendsNothing) {
    struct Case {
        std::string Name;
        std::function<void(int)> Set;
        std::function<int()> Get;
        int Value, Stored;
    };
    auto* bevel = Make<TBevel3D>(0);
    auto* led = Make<TLedButton>(0);
    auto* arrow = Make<TArrowBtn>(0);
    auto* check = Make<TLedCheck>(0);
    std::vector<Case> cases;
    for (int v : {300, 255, -5, 7}) {
        int s = std::clamp(v, 0, 255);
        cases.push_back({"TBevel3D", [=](int x) { bevel->SetGroupIdx(x); }, [=] { return bevel->GroupIndex(); }, v, s});
        cases.push_back({"TLedButton", [=](int x) { led->SetGroupIdx(x); }, [=] { return led->GroupIndex(); }, v, s});
        cases.push_back({"TArrowBtn", [=](int x) { arrow->SetGroupIdx(x); }, [=] { return arrow->GroupIndex(); }, v, s});
    }
    for (auto [v, s] : std::vector<std::pair<int, int>>{{1000, 1000}, {-5, 0}, {3, 3}})
        cases.push_back({"TLedCheck", [=](int x) { check->SetGroupIndex(x); }, [=] { return check->GroupIndex(); }, v, s});
    for (const Case& c : cases) {
        c.Set(c.Value);
        EXPECT_EQ(c.Get(), c.Stored) << c.Name << " := " << c.Value;
    }

    // Index 0: pressing sends nothing; any other index: one message, WParam
    // the index, LParam the control.
    auto* spy = new TSpy(Form);
    spy->SetParent(Form);
    auto* plain = MakeToggle<TBevel3D>(0);
    ClickOn(plain);
    auto* zeroArrow = Make<TArrowBtn>(0);
    ClickOn(zeroArrow);
    EXPECT_TRUE(spy->Seen.empty());
    auto* grouped = MakeToggle<TBevel3D>(9);
    ClickOn(grouped);
    ASSERT_EQ(spy->Seen.size(), 1u);
    EXPECT_EQ(spy->Seen[0].first, 9u);
    EXPECT_EQ(spy->Seen[0].second, IButtonGroupMember::SenderParam(grouped));
}

TEST_F(ButtonGroups, ReceiversIgnoreUnknownAndReleasedSenders) {
    // Four members, all down: each pressed while it had no group yet.
    auto* bevel = MakeToggle<TBevel3D>(0);
    auto* led = Make<TLedButton>(0);
    auto* check = Make<TLedCheck>(0);
    check->SetCheckMode(lcRadioBtn);
    auto* arrow = Make<TArrowBtn>(0);
    bevel->SetDown(true);
    led->SetDown(true);
    check->SetChecked(true);
    arrow->SetDown(true);
    bevel->SetGroupIdx(5);
    led->SetGroupIdx(5);
    check->SetGroupIndex(5);
    arrow->SetGroupIdx(5);
    const std::vector<TControl*> receivers{bevel, led, check, arrow};
    auto sendAll = [&](WPARAM Group, LPARAM Sender) {
        for (TControl* r : receivers) r->Perform(CM_BUTTONPRESSED, Group, Sender);
    };
    const V allDown{true, true, true, true};

    auto* stranger = new TSpy(Form);  // a live control that is no group member
    stranger->SetParent(Form);
    sendAll(5, IButtonGroupMember::SenderParam(stranger));
    sendAll(5, 0x1234);
    sendAll(5, 0);
    EXPECT_EQ(States({bevel, led, check, arrow}), allDown);

    // A member that is gone: its old address is unknown now.
    auto* gone = MakeToggle<TBevel3D>(5);
    const LPARAM goneParam = IButtonGroupMember::SenderParam(gone);
    delete gone;
    sendAll(5, goneParam);
    EXPECT_EQ(States({bevel, led, check, arrow}), allDown);

    // Each receiver ignores itself.
    for (TControl* r : receivers) r->Perform(CM_BUTTONPRESSED, 5, IButtonGroupMember::SenderParam(r));
    EXPECT_EQ(States({bevel, led, check, arrow}), allDown);

    // A pressed member of another group.
    auto* other = MakeToggle<TBevel3D>(0);
    other->SetDown(true);
    other->SetGroupIdx(6);
    sendAll(6, IButtonGroupMember::SenderParam(other));
    EXPECT_EQ(States({bevel, led, check, arrow}), allDown);

    // A member of the group that is up: the receivers ask it for its state and
    // stay down; an arrow button is released by any other member.
    auto* up = MakeToggle<TBevel3D>(5);
    sendAll(5, IButtonGroupMember::SenderParam(up));
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{true, true, true, false}));

    // The same member pressed: everybody else goes up.
    arrow->SetGroupIdx(0);
    arrow->SetDown(true);
    arrow->SetGroupIdx(5);
    up->SetGroupIdx(0);
    up->SetDown(true);
    up->SetGroupIdx(5);
    sendAll(5, IButtonGroupMember::SenderParam(up));
    EXPECT_EQ(States({bevel, led, check, arrow}), (V{false, false, false, false}));
}

TEST_F(ButtonGroups, RealMouseInputDisabledControlsAndTimerEntries) {
    // Each control registers its timer-service entries and removes them.
    const int before = TimerEntryCount();
    auto* bevel = MakeToggle<TBevel3D>(1);
    auto* led = Make<TLedButton>(1);
    auto* check = Make<TLedCheck>(1);
    check->SetCheckMode(lcCheckBox);
    auto* arrow = Make<TArrowBtn>(1);
    EXPECT_EQ(TimerEntryCount(), before + 5) << "one blinker each, and the arrow's repeat timer";

    // The user's clicks through the windowing layer; a disabled control gets none.
    Form->Show();
    TestSeams::FlushPaints();
    TestSeams::Click(bevel, 5, 5);
    EXPECT_TRUE(bevel->Down());
    TestSeams::Click(led, 5, 5);
    EXPECT_TRUE(led->Down());
    EXPECT_FALSE(bevel->Down());
    check->SetEnabled(false);
    TestSeams::Click(check, 5, 5);
    EXPECT_FALSE(check->Checked());
    check->SetEnabled(true);
    TestSeams::Click(check, 5, 5);
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(led->Down()) << "a check box is no radio member";
    TestSeams::Click(arrow, 5, 5);
    EXPECT_FALSE(led->Down());

    delete bevel;
    delete led;
    delete check;
    delete arrow;
    EXPECT_EQ(TimerEntryCount(), before);
}

}  // namespace
