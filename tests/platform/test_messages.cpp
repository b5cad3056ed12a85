// Messages: SendMessage/PostMessage, hidden windows, Broadcast, mouse and key
// messages and their order, capture, and exceptions in handlers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TestSeams.h"
#include "Windows.h"

namespace {

// Records every message and every dynamic handler call as text.
class TRecorder : public TCustomControl {
public:
    explicit TRecorder(TComponent* AOwner) : TCustomControl(AOwner) {}
    std::vector<std::string> Log;
    LRESULT Answer = 0;  // Result for WM_USER and CM_BUTTONPRESSED
    // WM_USER and CM_BUTTONPRESSED are answered here and never reach the base class. A double
    // click is only noted and then passed on, so its raw entry stands in the log before the
    // entries of the handlers that the base class calls for it.
    void WndProc(TMessage& M) override {
        switch (M.Msg) {
            case WM_USER: Log.push_back("user " + std::to_string(M.WParam)); M.Result = Answer; return;
            case CM_BUTTONPRESSED: Log.push_back("pressed " + std::to_string(M.WParam)); M.Result = Answer; return;
            case WM_LBUTTONDBLCLK: Log.push_back("raw dblclk"); break;
            default: break;
        }
        TCustomControl::WndProc(M);
    }
    // Writes a shift state as a list in brackets. The names are indexed by the enum value, so they
    // must stay in its order up to ssDouble. The comma is added once R holds more than the
    // bracket: {ssShift, ssLeft} gives "[Shift,Left]" and an empty set gives "[]".
    static std::string S(TShiftState Shift) {
        std::string R = "[";
        const char* N[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
        for (int i = 0; i <= ssDouble; ++i)
            if (Shift.Contains(TShiftStateItem(i))) R += std::string(R.size() > 1 ? "," : "") + N[i];
        return R + "]";
    }

protected:
    // The entry is logged before the base class runs OnMouseDown, so it is there even when that
    // handler throws. MouseUp and MouseMove do not call the base class.
    void MouseDown(TMouseButton B, TShiftState Shift, int X, int Y) override {
        Log.push_back("down " + std::to_string(int(B)) + " " + S(Shift) + " " + std::to_string(X) + "," + std::to_string(Y));
        TCustomControl::MouseDown(B, Shift, X, Y);
    }
    void MouseUp(TMouseButton B, TShiftState Shift, int X, int Y) override {
        Log.push_back("up " + std::to_string(int(B)) + " " + S(Shift) + " " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        Log.push_back("move " + S(Shift) + " " + std::to_string(X) + "," + std::to_string(Y));
    }
    // Key is a reference and is left unchanged, so the key is not swallowed and its KeyPress can
    // still follow.
    void KeyDown(Word& Key, TShiftState Shift) override { Log.push_back("keydown " + std::to_string(Key) + " " + S(Shift)); }
    void KeyUp(Word& Key, TShiftState) override { Log.push_back("keyup " + std::to_string(Key)); }
    void KeyPress(Char& Key) override { Log.push_back(std::string("char ") + Key); }
    void DblClick() override { Log.push_back("dblclick"); }
    void Click() override { Log.push_back("click"); }
};

// The counterpart without a window of its own. It logs positions but no buttons or shift states,
// and it answers CM_BUTTONPRESSED itself, as TRecorder does.
class TGraphicRecorder : public TGraphicControl {
public:
    explicit TGraphicRecorder(TComponent* AOwner) : TGraphicControl(AOwner) {}
    std::vector<std::string> Log;
    LRESULT Answer = 0;
    void WndProc(TMessage& M) override {
        if (M.Msg == CM_BUTTONPRESSED) {
            Log.push_back("pressed");
            M.Result = Answer;
            return;
        }
        TGraphicControl::WndProc(M);
    }

protected:
    void MouseDown(TMouseButton, TShiftState, int X, int Y) override { Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y)); }
    void MouseMove(TShiftState, int X, int Y) override { Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y)); }
    void MouseUp(TMouseButton, TShiftState, int X, int Y) override { Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y)); }
};

// Shows a 200 by 200 form with one recorder at 10,10. Mouse positions in the tests are relative to
// the control they name, not to the form.
struct MsgFixture : ::testing::Test {
    TForm* Form = nullptr;
    TRecorder* R = nullptr;
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(200);
        Form->SetClientHeight(200);
        R = new TRecorder(Form);
        R->SetParent(Form);
        R->SetBounds(10, 10, 150, 150);
        Form->Show();
        // The dialog list is shared between tests, so it is emptied for the counts to start at 0.
        TestSeams::ClearDialogs();
    }
    void TearDown() override {
        // The form owns the recorder and frees it. The queue is run afterwards, so that messages
        // still waiting for these controls are dropped here and do not leak into the next test.
        delete Form;
        TestSeams::ProcessPosted();
    }
};

}  // namespace

TEST_F(MsgFixture, SendMessageIsSynchronousAndReturnsTheResult) {
    R->Answer = 42;
    EXPECT_EQ(SendMessage(R->Handle(), WM_USER, 3, 0), 42);
    // Perform needs no handle but ends in the same WndProc, so both ways give the same Answer and
    // the same kind of log entry.
    EXPECT_EQ(R->Perform(WM_USER, 4, 0), 42);
    EXPECT_EQ(R->Log, (std::vector<std::string>{"user 3", "user 4"}));
    EXPECT_EQ(WM_USER, 1024u);
}

TEST_F(MsgFixture, PostMessageIsQueuedAndDroppedForADestroyedControl) {
    // Kept in a variable because the handle is still used after the control is deleted.
    HWND H = R->Handle();
    EXPECT_TRUE(PostMessage(H, WM_USER, 1, 0));
    EXPECT_TRUE(R->Log.empty());
    TestSeams::ProcessPosted();
    EXPECT_EQ(R->Log, (std::vector<std::string>{"user 1"}));
    EXPECT_TRUE(PostMessage(H, WM_USER, 2, 0));
    delete R;  // the queued message must not reach freed memory
    R = nullptr;
    // A stale handle is refused without an exception: PostMessage returns false and SendMessage
    // returns 0.
    EXPECT_FALSE(IsWindow(H));
    EXPECT_FALSE(PostMessage(H, WM_USER, 3, 0));
    EXPECT_EQ(SendMessage(H, WM_USER, 4, 0), 0);
    // Message 2 is still queued for the deleted control. There is no log left to check, so the
    // test passes if running the queue does no harm.
    TestSeams::ProcessPosted();
}

TEST(Messages, PostMessageFromAnotherThreadArrivesOnTheGuiThreadInOrder) {
    std::vector<int> Got;
    bool AllOnGui = true;
    QThread* Gui = QCoreApplication::instance()->thread();
    HWND H = AllocateHWnd([&](TMessage& M) {
        // Other messages that reach the window are ignored, so Got holds just the numbers posted
        // by the thread.
        if (M.Msg != 0x1400) return;
        AllOnGui = AllOnGui && QThread::currentThread() == Gui;
        Got.push_back(int(M.WParam));
    });
    constexpr int N = 2000;
    std::thread T([&] {
        for (int i = 0; i < N; ++i) PostMessage(H, 0x1400, WPARAM(i), 0);
    });
    // After the join all 2000 messages are queued and the thread is gone, so the test can read Got
    // without a lock. The handler itself must run only later, on the GUI thread.
    T.join();
    EXPECT_TRUE(Got.empty()) << "posted messages wait for the GUI thread";
    TestSeams::ProcessPosted();
    ASSERT_EQ(Got.size(), size_t(N));
    for (int i = 0; i < N; ++i) ASSERT_EQ(Got[size_t(i)], i);
    EXPECT_TRUE(AllOnGui);
    // a hidden window that is gone drops what is still queued
    PostMessage(H, 0x1400, 1, 0);
    // One message is still waiting when the window goes. It must not reach the handler, so the
    // count stays at 2000.
    DeallocateHWnd(H);
    TestSeams::ProcessPosted();
    EXPECT_EQ(Got.size(), size_t(N));
}

// The children are asked in the order they were added: R from the fixture, then A, B and C.
// Windowed and windowless ones are mixed on purpose of the check: C is windowless, yet it is not
// asked before B.
TEST_F(MsgFixture, BroadcastStopsAtTheFirstNonZeroResult) {
    auto* A = new TGraphicRecorder(Form);
    A->SetParent(Form);
    auto* B = new TRecorder(Form);
    B->SetParent(Form);
    auto* C = new TGraphicRecorder(Form);
    C->SetParent(Form);
    B->Answer = 1;
    TMessage M{CM_BUTTONPRESSED, 7, 0, 0};
    Form->Broadcast(M);
    // The answer that ended the round stays in the message, so the sender can read it.
    EXPECT_EQ(M.Result, 1);
    EXPECT_EQ(R->Log, (std::vector<std::string>{"pressed 7"}));  // the first child, itself answering 0
    EXPECT_EQ(A->Log.size(), 1u);
    EXPECT_EQ(B->Log, (std::vector<std::string>{"pressed 7"}));
    EXPECT_TRUE(C->Log.empty());
    B->Answer = 0;
    TMessage M2{CM_BUTTONPRESSED, 8, 0, 0};
    // Now all four answer 0, so the message gets to the end, and C logs its first entry.
    Form->Broadcast(M2);
    EXPECT_EQ(M2.Result, 0);
    EXPECT_EQ(C->Log.size(), 1u);
}

TEST_F(MsgFixture, DoubleClickArrivesAsSecondMouseDownWithDouble) {
    TestSeams::DoubleClick(R, 20, 30);
    // The order matters as much as the entries: Click comes before MouseUp, and DblClick comes
    // before the second MouseDown, which carries Double in its shift state.
    EXPECT_EQ(R->Log, (std::vector<std::string>{"down 0 [Left] 20,30", "click", "up 0 [] 20,30", "raw dblclk",
                                                "dblclick", "down 0 [Left,Double] 20,30", "up 0 [] 20,30"}))
        << "one Click for the first press; the double press gives DblClick";
    // without csDoubleClicks the second press is a plain press
    R->Log.clear();
    R->SetControlStyle(R->ControlStyle() - TControlStyle{csDoubleClicks});
    TestSeams::DoubleClick(R, 5, 6);
    // The same number of entries as before, but "click" has taken the place of "dblclick" and
    // follows its MouseDown: down, click, up, raw dblclk, down, click, up.
    ASSERT_EQ(R->Log.size(), 7u);
    EXPECT_EQ(R->Log[3], "raw dblclk");  // the window procedure sees the raw message first
    EXPECT_EQ(R->Log[4], "down 0 [Left] 5,6");
    EXPECT_EQ(R->Log[5], "click");
}

TEST_F(MsgFixture, ShiftStatesAreExact) {
    TestSeams::MouseDown(R, mbLeft, {ssShift}, 1, 2);
    // Only Shift is passed in, yet the log must show Left too, because the button is still held
    // from the press.
    TestSeams::MouseMove(R, {ssShift}, 3, 4);
    TestSeams::MouseUp(R, mbLeft, {}, 3, 4);
    TestSeams::MouseDown(R, mbRight, {ssCtrl}, 5, 5);
    TestSeams::MouseUp(R, mbRight, {}, 5, 5);
    TestSeams::MouseDown(R, mbMiddle, {}, 6, 6);
    TestSeams::MouseUp(R, mbMiddle, {}, 6, 6);
    TestSeams::MouseDown(R, mbLeft, {ssAlt}, 7, 7);
    TestSeams::MouseUp(R, mbLeft, {}, 7, 7);
    // A button is part of the state in its own MouseDown and no longer in its MouseUp. Only the
    // left button gives a click.
    std::vector<std::string> Want = {"down 0 [Shift,Left] 1,2", "move [Shift,Left] 3,4", "click", "up 0 [] 3,4",
                                     "down 1 [Ctrl,Right] 5,5", "up 1 [] 5,5", "down 2 [Middle] 6,6",
                                     "up 2 [] 6,6", "down 0 [Alt,Left] 7,7", "click", "up 0 [] 7,7"};
    EXPECT_EQ(R->Log, Want);
}

TEST_F(MsgFixture, WindowlessChildGetsItsMouseAndKeepsItWhileHeld) {
    auto* G = new TGraphicRecorder(Form);
    G->SetParent(R);
    G->SetBounds(50, 50, 20, 20);
    TestSeams::MouseDown(G, mbLeft, {}, 5, 5);
    // Positions stay relative to G while it holds the mouse. It is 20 by 20, so 40,-30 lies to the
    // right of it and above it.
    TestSeams::MouseMove(G, {ssLeft}, 40, -30);  // far outside: captured
    TestSeams::MouseUp(G, mbLeft, {}, 41, -31);
    EXPECT_EQ(G->Log, (std::vector<std::string>{"down 5,5", "move 40,-30", "up 41,-31"}));
    EXPECT_TRUE(R->Log.empty());
    // Releasing the button has ended the capture, so the next move is directed by position again.
    EXPECT_EQ(GetCaptureControl(), nullptr);
    TestSeams::MouseMove(R, {}, 10, 10);  // not over it: the parent's
    EXPECT_EQ(R->Log, (std::vector<std::string>{"move [] 10,10"}));
    G->SetEnabled(false);  // a disabled windowless control leaves the mouse to its parent
    // 55,55 lies inside G, which covers 50 to 70 in R, so only its disabled state keeps the click
    // away. Its log stays at three entries.
    TestSeams::Click(R, 55, 55);
    EXPECT_EQ(G->Log.size(), 3u);
}

TEST_F(MsgFixture, KeysBecomeKeyDownKeyPressKeyUp) {
    TestSeams::PressKey(R, 'A');
    TestSeams::PressKey(R, VK_LEFT, {ssShift});
    TestSeams::KeyDown(R, 'X', {ssAlt});
    // The key code is 65 for the A key whatever the case, while the character is a lower-case "a"
    // without Shift. The arrow key and Alt+X give no KeyPress, and X has no "keyup" because it is
    // only pressed.
    std::vector<std::string> Want = {"keydown 65 []", "char a", "keyup 65", "keydown 37 [Shift]", "keyup 37",
                                     "keydown 88 [Alt]"};
    EXPECT_EQ(R->Log, Want);
}

TEST_F(MsgFixture, ExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    Application->SetTitle("Prüfstand");
    int Calls = 0;
    R->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        ++Calls;
        throw EConvertError("'abc' is not a valid integer value");
    };
    TestSeams::Click(R, 3, 3);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    // The dialog adds the closing period that the exception text lacks.
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "'abc' is not a valid integer value.");
    EXPECT_EQ(TestSeams::Dialogs()[0].Caption, "Prüfstand");
    EXPECT_EQ(TestSeams::Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    TestSeams::Click(R, 3, 3);  // the next event is handled as usual
    EXPECT_EQ(Calls, 2);
    // The release is still delivered after the press whose handler threw.
    EXPECT_EQ(R->Log.back(), "up 0 [] 3,3");
    // posted messages and timers go through the same guard
    R->OnMouseDown = nullptr;
    // An exception that comes from the standard library and not from the Exception classes is
    // shown in the same way.
    HWND H = AllocateHWnd([](TMessage&) { throw std::runtime_error("boom"); });
    PostMessage(H, WM_USER, 0, 0);
    TestSeams::ProcessPosted();
    DeallocateHWnd(H);
    // Two from the clicks and one from the posted message.
    ASSERT_EQ(TestSeams::Dialogs().size(), 3u);
    EXPECT_EQ(TestSeams::Dialogs()[2].Text, "boom.");
    // EAbort is silent; a message ending in a period gets no second one
    try { throw EAbort("quiet"); } catch (...) { Application->HandleException(nullptr); }
    try { throw Exception("Done."); } catch (...) { Application->HandleException(nullptr); }
    // Only one more than before: EAbort added none and "Done." added one.
    ASSERT_EQ(TestSeams::Dialogs().size(), 4u);
    EXPECT_EQ(TestSeams::Dialogs()[3].Text, "Done.");
    // Application is shared by the tests, so the title is cleared for those that follow.
    Application->SetTitle("");
}
