// The information bubble: clamps, the rest-then-show cycle through the idle
// and message hooks, line layout, and hooks of several bubbles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "ExtCtrls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandbits.h"

namespace {

// Drives the information bubble on a shown form, playing idle rounds, timer and messages by hand
// instead of waiting. Each test gets a fresh, active form; Make adds a component whose pop-up is
// hooked once the posted messages have run, and RestAt takes that pop-up through moving, resting
// and elapsed time up to the OnShow question. The tests then read visibility, position, size and
// hook counts. What Make returns is owned by the form, so TearDown frees it along with the form
// unless a test has deleted it before.
class Bubble : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Form->SetColor(clSilver);
        Form->Show();
        QApplication::setActiveWindow(Form->Widget());
        Settle();
        // A fatal failure here skips the test body, while TearDown still runs and deletes the
        // form.
        ASSERT_TRUE(Application->Active());
    }
    void TearDown() override { delete Form; }
    static void Settle() {
        QCoreApplication::processEvents();
        TestSeams::ProcessPosted();
        TestSeams::FlushPaints();
    }
    TBitWin* Make() {
        auto* B = new TBitWin(Form);
        B->SetParent(Form);
        Settle();  // the posted WM_USER installs the hooks
        return B;
    }
    // Mouse at a client point of the form, then idle rounds; the timer's
    // period runs out between the second and the third round.
    void RestAt(TCustomBitWin* W, int X, int Y) {
        TPoint P = Form->ClientToScreen(TPoint(X, Y));
        SetCursorPos(P.X, P.Y);
        TPoint Now;
        GetCursorPos(&Now);
        // A failed ASSERT leaves only RestAt; the calling test goes on to its own checks.
        ASSERT_EQ(Now, P);
        bool Done = true;
        W->AppIdle(nullptr, Done);  // moved: the last position
        W->AppIdle(nullptr, Done);  // rests: timer starts, armed
        ASSERT_TRUE(W->Timer()->Enabled());
        // The timer runs with the pop-up's clamped delay, not with the raw value the component
        // keeps.
        ASSERT_EQ(W->Timer()->Interval(), unsigned(W->ShowDelay()));
        TestSeams::FireTimer(W->Timer()->TimerId());
        W->AppIdle(nullptr, Done);  // elapsed: asks OnShow
    }
    TForm* Form = nullptr;
};

TEST_F(Bubble, PropertiesAreClampedAndForwarded) {
    TBitWin* B = Make();
    TCustomBitWin* W = B->BitWin();
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Info(), "Hallo");
    EXPECT_EQ(W->Color(), TColor(0x80FFFF));
    EXPECT_EQ(W->Parent(), Form);
    struct {
        int In, Delay, X, Y;
    } Cases[] = {{5, 60, 5, 5}, {20000, 10000, 50, 20}, {100, 100, 50, 20}, {-30, 60, -30, -20}};
    // The delay is held within 60 to 10000, while the offsets stop at 50 across and at 20 up or
    // down: an input of -30 passes as X but becomes -20 as Y.
    for (auto C : Cases) {
        B->SetShowDelay(C.In);
        B->SetOffSetX(C.In);
        B->SetOffSetY(C.In);
        EXPECT_EQ(W->ShowDelay(), C.Delay) << C.In;
        EXPECT_EQ(W->OffSetX(), C.X) << C.In;
        EXPECT_EQ(W->OffSetY(), C.Y) << C.In;
        EXPECT_EQ(B->ShowDelay(), C.In) << "the component keeps what it was given";
    }
    // A later change of the font object reaches the pop-up.
    int H = W->LineHeight();
    B->Font()->SetSize(20);
    EXPECT_GT(W->LineHeight(), H);
    EXPECT_EQ(W->Height(), W->LineHeight());
    B->SetHide(true);
    EXPECT_TRUE(B->Hide());

    // While designing there is no pop-up and nothing is hooked.
    TForm Design(nullptr);
    Design.SetDesigning(true);
    // Counted before D exists, because the bubble made above already has hooks of its own.
    int Hooks = IdleHookCount();
    // D is declared after its owner and so is destroyed first, which takes it off Design before
    // Design frees its components.
    TBitWin D(&Design);
    D.SetParent(&Design);
    D.SetShowDelay(5);
    Settle();
    EXPECT_EQ(D.BitWin(), nullptr);
    EXPECT_EQ(D.ShowDelay(), 5);
    EXPECT_EQ(IdleHookCount(), Hooks);
}

TEST_F(Bubble, ShowsAfterRestOnlyWhenOnShowSaysSo) {
    TBitWin* B = Make();
    TCustomBitWin* W = B->BitWin();
    ASSERT_TRUE(W->Hooked());
    RestAt(W, 50, 60);
    EXPECT_FALSE(W->Visible()) << "no OnShow handler: never shown";

    int Shows = 0, Hides = 0;
    TPoint Seen;
    B->SetOnShow([&](TObject*, TPoint& Pos, std::string& Text, bool& Show) {
        ++Shows;
        // Copied before the handler moves Pos, so Seen holds the point as it was handed in.
        Seen = Pos;
        Pos.X += 10;
        Text = "Sechs^MSieben";
        Show = true;
    });
    B->SetOnHide([&](TObject*) { ++Hides; });
    RestAt(W, 40, 30);
    EXPECT_EQ(Shows, 1);
    EXPECT_EQ(Seen, TPoint(40, 30)) << "client coordinates of the watched window";
    ASSERT_TRUE(W->Visible());
    Settle();
    EXPECT_EQ(W->Info(), "Sechs\r\nSieben") << "^M became a line break";
    EXPECT_EQ(W->Height(), 2 * W->LineHeight());
    // The longest line, "Sieben", has 6 characters; 4 more character widths and 2 pixels are added
    // around it.
    EXPECT_EQ(W->Width(), (6 + 4) * W->CharWidth() + 2);
    // 40 from the mouse plus the 10 the handler added; the default offset adds nothing.
    EXPECT_EQ(W->Left(), 50);
    EXPECT_EQ(W->Top(), 30);
    QImage Img = TestSeams::Grab(Form);
    TestSupport::SavePng(Img, "vandbits_bubble.png");
    EXPECT_EQ(TestSeams::Pixel(W, W->Width() - 2, 1), TColor(0x80FFFF));

    // Resting on shows nothing more; a key ends the showing.
    bool Done = true;
    W->AppIdle(nullptr, Done);
    EXPECT_EQ(Shows, 1);
    TMsg Key;
    Key.message = WM_KEYDOWN;
    bool Handled = false;
    W->AppMessage(Key, Handled);
    EXPECT_FALSE(W->Visible());
    EXPECT_EQ(Hides, 1);
    EXPECT_FALSE(W->Timer()->Enabled());

    // Shown again, then the mouse leaves the window.
    RestAt(W, 100, 100);
    ASSERT_TRUE(W->Visible());
    // X 400 lies outside the client width of 300, and a single idle round is enough to hide the
    // bubble.
    TPoint Out = Form->ClientToScreen(TPoint(400, 100));
    SetCursorPos(Out.X, Out.Y);
    W->AppIdle(nullptr, Done);
    EXPECT_FALSE(W->Visible());
    EXPECT_EQ(Hides, 2);

    // Hide suppresses the bubble.
    B->SetHide(true);
    TPoint In = Form->ClientToScreen(TPoint(120, 100));
    SetCursorPos(In.X, In.Y);
    // These are the three rounds RestAt plays, without firing the timer; RestAt itself cannot be
    // used because it demands a running timer.
    for (int i = 0; i < 3; ++i) W->AppIdle(nullptr, Done);
    EXPECT_FALSE(W->Timer()->Enabled());
    EXPECT_FALSE(W->Visible());
}

TEST_F(Bubble, OriginsPlaceTheBubbleAroundTheMouse) {
    TBitWin* B = Make();
    TCustomBitWin* W = B->BitWin();
    // Pos is left as it comes, so only origin and offsets decide the place.
    B->SetOnShow([](TObject*, TPoint&, std::string& Text, bool& Show) {
        Text = "abc";
        Show = true;
    });
    B->SetOffSetX(5);
    B->SetOffSetY(3);
    B->SetOriginHor(bwhRight);
    B->SetOriginVert(bwvBottom);
    RestAt(W, 150, 100);
    Settle();
    ASSERT_TRUE(W->Visible());
    // With bwhRight the right edge sits at mouse plus offset, 155. With bwvBottom the offset
    // counts upwards, so the bottom edge sits at 97.
    EXPECT_EQ(W->Left(), 150 + 5 - W->Width());
    EXPECT_EQ(W->Top(), 100 - 3 - W->Height());
    EXPECT_EQ(W->Height(), W->LineHeight());
    EXPECT_GE(W->Width(), 10);
}

TEST_F(Bubble, HooksOfSeveralBubblesSurviveAnyOrderOfDestruction) {
    // Counts are compared with those at the start, so hooks from elsewhere do not disturb the
    // test.
    int Idle = IdleHookCount(), Msgs = MessageHookCount();
    TBitWin* A = Make();
    TBitWin* B = Make();
    EXPECT_EQ(IdleHookCount(), Idle + 2);
    EXPECT_EQ(MessageHookCount(), Msgs + 2);
    delete A;  // first created, first destroyed
    EXPECT_EQ(IdleHookCount(), Idle + 1);
    int Shows = 0;
    B->SetOnShow([&](TObject*, TPoint&, std::string&, bool& Show) { ++Shows, Show = true; });
    // B must still get its idle rounds and ask OnShow after the bubble hooked before it has gone.
    RestAt(B->BitWin(), 60, 60);
    EXPECT_EQ(Shows, 1);
    delete B;
    EXPECT_EQ(IdleHookCount(), Idle);
    EXPECT_EQ(MessageHookCount(), Msgs);
}

TEST_F(Bubble, AWatchedWindowThatGoesFirstTakesThePopUpAlong) {
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 100, 80);
    // A local, not made by Make: it has to outlive the panel and is destroyed before TearDown
    // deletes the form that owns it.
    TBitWin B(Form);
    B.SetParent(Panel);
    Settle();
    ASSERT_NE(B.BitWin(), nullptr);
    EXPECT_EQ(B.BitWin()->Parent(), Panel);
    int Idle = IdleHookCount();
    // The pop-up is a child of the panel and dies with it. The component lives on, so it has to
    // drop both pointers and the idle hook.
    delete Panel;
    EXPECT_EQ(B.BitWin(), nullptr);
    EXPECT_EQ(B.Parent(), nullptr);
    EXPECT_EQ(IdleHookCount(), Idle - 1);
    B.SetInfo("x");  // nothing left to pass it to
    B.SetHide(true);
    EXPECT_TRUE(B.Hide());
}

}  // namespace
