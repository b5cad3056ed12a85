/*
 * Checks component ownership, loading, free notifications, assignment errors, sets, short strings
 * and the designing state, mostly by reading the order in which events happen. TProbe reports its
 * destruction and its Loaded call to the vector that gLog points at. A test that wants the log
 * points gLog at a local vector first and sets it back to null before that vector goes out of
 * scope, so probes freed afterwards write nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes.h"

namespace {

std::vector<std::string>* gLog = nullptr;

class TProbe : public TComponent {
public:
    // The name is set in the constructor because the log entries and FindComponent identify a
    // probe by it.
    TProbe(TComponent* AOwner, const std::string& N) : TComponent(AOwner) { SetName(N); }
    ~TProbe() override { if (gLog) gLog->push_back("free " + Name()); }
    void Loaded() override {
        TComponent::Loaded();
        // The " reading" suffix shows up in the log if Loaded runs while csReading is still set.
        if (gLog) gLog->push_back("loaded " + Name() + (ComponentState().Contains(csReading) ? " reading" : ""));
    }
    TComponentState SeenInCtorTail;
    // Keeps only the address of the last component reported as removed; it is compared, not
    // dereferenced, since that component is being destroyed.
    TComponent* Notified = nullptr;

protected:
    void Notification(TComponent* C, TOperation Op) override {
        TComponent::Notification(C, Op);
        if (Op == opRemove) Notified = C;
    }
};

class TOther : public TPersistent {};

}  // namespace

TEST(Classes, OwnerFreesOwnedLastFirstAndOwnedLeaveTheirOwner) {
    std::vector<std::string> log;
    gLog = &log;
    auto* root = new TProbe(nullptr, "root");
    auto* a = new TProbe(root, "a");
    new TProbe(root, "b");
    new TProbe(a, "a1");
    ASSERT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), a);
    EXPECT_EQ(a->Owner(), root);
    // The lookup ignores case: "B" finds "b".
    EXPECT_EQ(root->FindComponent("B")->Name(), "b");
    EXPECT_THROW(root->Components(2), EListError);
    delete a;  // removes itself from root
    EXPECT_EQ(root->ComponentCount(), 1);
    delete root;
    // a destructor body runs before the owned components go, as in the class library
    EXPECT_EQ(log, (std::vector<std::string>{"free a", "free a1", "free root", "free b"}));
    gLog = nullptr;
}

TEST(Classes, LoadingBracketSetsStateThenCallsLoadedInCreationOrder) {
    std::vector<std::string> log;
    gLog = &log;
    auto* root = new TProbe(nullptr, "form");
    TProbe* x = nullptr;
    {
        // The inner block matters: Loaded is called when the bracket is destroyed at its end, so
        // the log is still empty inside.
        TLoadingBracket bracket(root);
        x = new TProbe(root, "x");
        // Owned by x rather than by root, yet the bracket covers it too.
        auto* y = new TProbe(x, "y");
        EXPECT_TRUE(x->ComponentState().Contains(csLoading));
        EXPECT_TRUE(y->ComponentState().Contains(csReading));
        EXPECT_TRUE(root->ComponentState().Contains(csLoading));
        EXPECT_TRUE(log.empty());
    }
    // No entry carries " reading", so the reading state was cleared before the first Loaded call.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded form", "loaded x", "loaded y"}));
    EXPECT_FALSE(x->ComponentState().Contains(csLoading));
    auto* later = new TProbe(root, "later");
    EXPECT_FALSE(later->ComponentState().Contains(csLoading));
    gLog = nullptr;
    delete root;
}

TEST(Classes, ComponentFreedInsideBracketIsNotLoaded) {
    std::vector<std::string> log;
    gLog = &log;
    auto* root = new TProbe(nullptr, "form");
    {
        TLoadingBracket bracket(root);
        // Created and freed while the bracket is open, so the bracket must forget it or it would
        // call Loaded on freed memory.
        delete new TProbe(root, "gone");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free gone", "loaded form"}));
    gLog = nullptr;
    delete root;
}

TEST(Classes, FreeNotificationReachesTheWatcher) {
    auto* watcher = new TProbe(nullptr, "w");
    auto* target = new TProbe(nullptr, "t");
    // Neither component owns the other, so this registration is what brings the removal to the
    // watcher.
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->Notified, target);
    delete watcher;
}

TEST(Classes, AssignBetweenUnrelatedClassesRaisesConvertError) {
    TOther a, b;
    try {
        a.Assign(&b);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TOther");
    }
    try {
        a.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TOther");
    }
}

TEST(System, SetsAndShortStrings) {
    enum E { e0, e1, e5 = 5 };
    Set<E> s{e0, e5};
    EXPECT_TRUE(s.Contains(e5));
    EXPECT_FALSE(s.Contains(e1));
    // Adds e1, then removes e0: {e0, e5} becomes {e1, e5}.
    s << e1 >> e0;
    EXPECT_EQ(s, (Set<E>{e1, e5}));
    EXPECT_TRUE((Set<E>{e1}) <= s);
    string6 t = std::string("abcdefgh");
    EXPECT_EQ(t.str(), "abcdef");
    // The literal is split after \xB0 because the hex escape would otherwise take in the C as
    // another digit. Four characters are five bytes here.
    string4 deg = std::string("12\xC2\xB0" "Cx");  // "12°Cx": four characters kept, '°' not split
    EXPECT_EQ(deg.str(), "12\xC2\xB0" "C");
}

// A component placed under a designing owner is designing too, and so are the
// components it owns in turn.
TEST(ComponentDesigning, InsertedUnderADesigningOwner) {
    TComponent Owner(nullptr);
    // The stack components are declared after their owners, so they are destroyed first and leave
    // the owner before it frees what it owns.
    TComponent Before(&Owner);
    EXPECT_FALSE(Before.ComponentState().Contains(csDesigning));
    Owner.SetDesigning(true);
    EXPECT_TRUE(Before.ComponentState().Contains(csDesigning));
    auto* Placed = new TComponent(&Owner);
    EXPECT_TRUE(Placed->ComponentState().Contains(csDesigning));
    auto* Deeper = new TComponent(Placed);
    EXPECT_TRUE(Deeper->ComponentState().Contains(csDesigning));
    TComponent Free(nullptr);
    TComponent Moved(&Free);
    EXPECT_FALSE(Moved.ComponentState().Contains(csDesigning));
    Owner.InsertComponent(&Moved);
    EXPECT_TRUE(Moved.ComponentState().Contains(csDesigning));
    Owner.RemoveComponent(&Moved);
}

