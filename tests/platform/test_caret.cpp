// The caret, the window scroll bars, ScrollWindow, key state, mouse
// confinement and the application's message and idle hooks, reaching a test
// control the way the class library's controls use them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <string>
#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// A text-scroller-like control: the caret exists while it has the focus; the
// scroll bars move its view; it copies what it sees of the keys and buttons.
class TScrollControl : public TCustomControl {
public:
    explicit TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    std::vector<std::string> Log;
    int TopLine = 0;
    bool LeftHeld = false;
    TPoint LastMouse{-1, -1};

protected:
    void WndProc(TMessage& M) override {
        switch (M.Msg) {
            case WM_SETFOCUS:
                Log.push_back("setfocus");
                CreateCaret(Handle(), nullptr, 2, 12);
                SetCaretPos(10, 4);
                ShowCaret(Handle());
                break;
            case WM_KILLFOCUS:
                Log.push_back("killfocus");
                DestroyCaret();
                break;
            case WM_VSCROLL: {
                TWMScroll S(M);
                Log.push_back("vscroll " + std::to_string(S.ScrollCode) + " " + std::to_string(S.Pos));
                int Old = TopLine;
                switch (S.ScrollCode) {
                    case SB_LINEDOWN: ++TopLine; break;
                    case SB_LINEUP: --TopLine; break;
                    case SB_PAGEDOWN: TopLine += 10; break;
                    case SB_PAGEUP: TopLine -= 10; break;
                    case SB_THUMBTRACK:
                    case SB_THUMBPOSITION: TopLine = S.Pos; break;
                    default: break;
                }
                TopLine = std::clamp(TopLine, 0, 50);
                if (TopLine != Old) SetScrollPos(Handle(), SB_VERT, TopLine, TRUE);
                M.Result = 0;
                return;
            }
            case WM_LBUTTONDOWN: LeftHeld = GetKeyState(VK_LBUTTON) < 0; break;
            case WM_MOUSEMOVE: LastMouse = TPoint(GET_X_LPARAM(M.LParam), GET_Y_LPARAM(M.LParam)); break;
            default: break;
        }
        TCustomControl::WndProc(M);
    }
    void Paint() override {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->FillRect(Rect(0, 0, 40, 10));
    }
};

class CaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 200);
        Other = new TScrollControl(Form);
        Other->SetParent(Form);
        Other->SetBounds(200, 0, 50, 50);
        C = new TScrollControl(Form);
        C->SetParent(Form);
        C->SetBounds(10, 10, 160, 120);
        Form->SetActiveControl(Other);
        Form->Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        delete Form;
        ClipCursor(nullptr);
        TestSeams::ProcessPosted();
    }
    TForm* Form = nullptr;
    TScrollControl* C = nullptr;
    TScrollControl* Other = nullptr;
};

TEST_F(CaretTest, CaretFollowsTheFocusAndIsDrawnOverTheSurface) {
    C->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(C->Log.front(), "setfocus");
    auto I = TestSeams::Caret();
    ASSERT_TRUE(I.Exists);
    EXPECT_EQ(I.Owner, C->Handle());
    EXPECT_EQ(I.Rect, Rect(10, 4, 12, 16));
    EXPECT_TRUE(I.OnScreen);
    QImage Screen = TestSeams::Grab(C);
    TestSupport::SavePng(Screen, "caret_on.png");
    // the caret inverts what lies under it: navy above y 10, white below
    EXPECT_EQ(Screen.pixel(10, 5) & 0xFFFFFF, 0xFFFF7Fu);  // ~navy (0x000080)
    EXPECT_EQ(Screen.pixel(11, 12) & 0xFFFFFF, 0x000000u);  // ~white
    EXPECT_EQ(Screen.pixel(12, 12) & 0xFFFFFF, 0xFFFFFFu);  // beside it
    // the surface itself never holds the caret
    EXPECT_EQ(TestSeams::Pixel(C, 11, 12), clWhite);
    // hide and show count
    HideCaret(C->Handle());
    HideCaret(C->Handle());
    ShowCaret(C->Handle());
    EXPECT_FALSE(TestSeams::Caret().Shown);
    ShowCaret(C->Handle());
    EXPECT_TRUE(TestSeams::Caret().Shown);
    // a blink takes it off the screen, the next puts it back
    TestSeams::BlinkCaret();
    EXPECT_FALSE(TestSeams::Caret().OnScreen);
    EXPECT_EQ(TestSeams::Grab(C).pixel(11, 12) & 0xFFFFFF, 0xFFFFFFu);
    TestSeams::BlinkCaret();
    EXPECT_TRUE(TestSeams::Caret().OnScreen);
    // another window cannot show or hide it
    EXPECT_FALSE(HideCaret(Other->Handle()));
    // the focus goes: the caret goes
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(C->Log.back(), "killfocus");
    // the other control's caret now
    EXPECT_EQ(TestSeams::Caret().Owner, Other->Handle());
}

TEST_F(CaretTest, CaretCallsWithoutACaretOrAfterTheWindowWent) {
    DestroyCaret();
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(ShowCaret(nullptr));
    EXPECT_FALSE(DestroyCaret());
    TPoint P;
    EXPECT_FALSE(GetCaretPos(&P));
    EXPECT_FALSE(CreateCaret(reinterpret_cast<HWND>(uintptr_t(12345678)), nullptr, 2, 2));
    // grey and bitmap carets
    ASSERT_TRUE(CreateCaret(C->Handle(), CARET_GRAY, 4, 4));
    SetCaretPos(0, 11);
    ShowCaret(C->Handle());
    EXPECT_EQ(TestSeams::Grab(C).pixel(1, 12) & 0xFFFFFF, 0x7F7F7Fu);  // white XOR grey
    TBitmap B;
    B.SetSize(3, 3);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(Rect(0, 0, 3, 3));
    ASSERT_TRUE(CreateCaret(C->Handle(), &B));
    SetCaretPos(50, 50);
    ShowCaret(nullptr);
    EXPECT_EQ(TestSeams::Caret().Rect, Rect(50, 50, 53, 53));
    EXPECT_EQ(TestSeams::Grab(C).pixel(51, 51) & 0xFFFFFF, 0x00FFFFu);  // white XOR red
    // the window goes away with its caret
    delete C;
    C = nullptr;
    EXPECT_FALSE(TestSeams::Caret().Exists);
    EXPECT_FALSE(SetCaretPos(0, 0));
    // the blink time is the application's
    UINT Old = GetCaretBlinkTime();
    EXPECT_EQ(Old, 530u);
    SetCaretBlinkTime(250);
    EXPECT_EQ(GetCaretBlinkTime(), 250u);
    SetCaretBlinkTime(Old);
}

TEST_F(CaretTest, ScrollBarsReachTheControlWithTheirCodes) {
    HWND H = C->Handle();
    EXPECT_FALSE(ScrollBarVisible(H, SB_VERT));
    SetScrollRange(H, SB_VERT, 0, 50, TRUE);
    EXPECT_TRUE(ScrollBarVisible(H, SB_VERT));
    EXPECT_EQ(ScrollBarInsets(C).cx, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(ScrollBarInsets(C).cy, 0);
    // the class library's order: the bar reports, the control sets the position
    ASSERT_TRUE(TestSeams::ScrollBarAction(H, SB_VERT, SB_LINEDOWN));
    ASSERT_TRUE(TestSeams::ScrollBarAction(H, SB_VERT, SB_PAGEDOWN));
    EXPECT_EQ(C->TopLine, 11);
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 11);
    EXPECT_EQ(TestSeams::ScrollBarThumb(H, SB_VERT), 11);
    ASSERT_TRUE(TestSeams::ScrollBarDrag(H, SB_VERT, {20, 30}));
    EXPECT_EQ(C->Log, (std::vector<std::string>{"vscroll 1 0", "vscroll 3 0", "vscroll 5 20", "vscroll 5 30",
                                                "vscroll 4 30", "vscroll 8 0"}));
    EXPECT_EQ(C->TopLine, 30);
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 30);
    // a bar the control does not follow stays where the control put it
    C->Log.clear();
    SetScrollPos(H, SB_VERT, 50, TRUE);
    C->TopLine = 50;
    ASSERT_TRUE(TestSeams::ScrollBarAction(H, SB_VERT, SB_LINEDOWN));
    EXPECT_EQ(TestSeams::ScrollBarThumb(H, SB_VERT), 50);
    // positions stay in the range; 0 .. 0 hides the bar
    EXPECT_EQ(SetScrollPos(H, SB_VERT, 99, TRUE), 50);
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 50);
    SetScrollRange(H, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(ScrollBarVisible(H, SB_VERT));
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 0);
    EXPECT_FALSE(TestSeams::ScrollBarAction(H, SB_VERT, SB_LINEDOWN));
    ShowScrollBar(H, SB_BOTH, TRUE);
    EXPECT_TRUE(ScrollBarVisible(H, SB_HORZ));
    QImage Shot = TestSeams::Grab(C);
    TestSupport::SavePng(Shot, "scrollbars.png");
    EXPECT_NE(Shot.pixel(150, 60) & 0xFFFFFF, 0xFFFFFFu);  // the vertical bar covers the right edge
    // bad handles and bars
    EXPECT_FALSE(SetScrollRange(nullptr, SB_VERT, 0, 5, TRUE));
    EXPECT_FALSE(SetScrollRange(H, 7, 0, 5, TRUE));
    EXPECT_EQ(GetScrollPos(nullptr, SB_VERT), 0);
}

TEST(WindowScrollBars, SetBeforeTheWindowIsShown) {
    TForm Form(nullptr);
    Form.SetClientSize(200, 100);
    auto* C = new TScrollControl(&Form);
    C->SetParent(&Form);
    C->SetBounds(0, 0, 100, 80);
    SetScrollRange(C->Handle(), SB_VERT, 0, 9, FALSE);
    SetScrollPos(C->Handle(), SB_VERT, 4, FALSE);
    Form.Show();
    TestSeams::ProcessPosted();
    EXPECT_EQ(TestSeams::ScrollBarThumb(C->Handle(), SB_VERT), 4);
    EXPECT_NE(TestSeams::Grab(C).pixel(92, 40) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(CaretTest, ScrollWindowMovesPixelsAndRepaints) {
    TestSeams::FlushPaints();
    ASSERT_EQ(TestSeams::Pixel(C, 5, 5), clNavy);
    ScrollWindow(C->Handle(), 0, 20, nullptr, nullptr);
    QImage* S = C->SurfaceImage();
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(QRgbToColor(S->pixel(5, 25)), clNavy);  // moved down before the repaint
    EXPECT_TRUE(C->SurfaceDirty());
    UpdateWindow(C->Handle());
    EXPECT_EQ(TestSeams::Pixel(C, 5, 25), clWhite);  // the control painted itself again
    EXPECT_EQ(TestSeams::Pixel(C, 5, 5), clNavy);
    EXPECT_FALSE(ScrollWindow(nullptr, 1, 1, nullptr, nullptr));
}

TEST_F(CaretTest, KeyStateFollowsTheInputDelivered) {
    TestSeams::MouseDown(C, mbLeft, {}, 20, 20);
    EXPECT_TRUE(C->LeftHeld);
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    TestSeams::MouseUp(C, mbLeft, {}, 20, 20);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
    TestSeams::KeyDown(C, VK_SHIFT, {ssShift});
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    TestSeams::KeyUp(C, VK_SHIFT, {});
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(CaretTest, ClipCursorClampsTheMouseDeliveredToTheControl) {
    TPoint Origin = C->ClientToScreen(TPoint(0, 0));
    TRect Box(Origin.X + 10, Origin.Y + 10, Origin.X + 50, Origin.Y + 40);
    ASSERT_TRUE(ClipCursor(&Box));
    TRect Got;
    GetClipCursor(&Got);
    EXPECT_EQ(Got, Box);
    TestSeams::MouseMove(C, {}, 100, 100);
    EXPECT_EQ(C->LastMouse, TPoint(49, 39));  // right and bottom edges are outside
    TestSeams::MouseMove(C, {}, 0, 20);
    EXPECT_EQ(C->LastMouse, TPoint(10, 20));
    TestSeams::MouseMove(C, {}, 30, 30);
    EXPECT_EQ(C->LastMouse, TPoint(30, 30));
    // the pointer itself was put back inside
    TPoint P;
    ASSERT_TRUE(GetCursorPos(&P));
    EXPECT_TRUE(PtInRect(Box, P)) << P.X << "," << P.Y;
    ClipCursor(nullptr);
    SetCursorPos(Origin.X + 200, Origin.Y + 5);
    GetCursorPos(&P);
    EXPECT_EQ(P, TPoint(Origin.X + 200, Origin.Y + 5));
    TestSeams::MouseMove(C, {}, 100, 100);
    EXPECT_EQ(C->LastMouse, TPoint(100, 100));
    GetClipCursor(&Got);
    EXPECT_EQ(Got, Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
}

TEST_F(CaretTest, MessageHooksAreAListRemovedInAnyOrder) {
    std::vector<std::string> Seen;
    int A = 0, B = 0, D = 0;
    AddMessageHook(&A, [&](TMsg& M, bool&) {
        if (M.message == WM_LBUTTONDOWN) Seen.push_back("A");
    });
    AddMessageHook(&B, [&](TMsg& M, bool& Handled) {
        if (M.message == WM_LBUTTONDOWN) {
            Seen.push_back("B");
            EXPECT_EQ(M.hwnd, C->Handle());
            EXPECT_EQ(GET_X_LPARAM(M.lParam), 20);
            Handled = M.wParam & MK_SHIFT;  // shifted clicks never reach the control
        }
    });
    AddMessageHook(&D, [&](TMsg& M, bool&) {
        if (M.message == WM_KEYDOWN && M.wParam == 'X') Seen.push_back("D key");
    });
    EXPECT_EQ(MessageHookCount(), 3);
    C->Log.clear();
    TestSeams::MouseDown(C, mbLeft, {ssShift}, 20, 20);
    TestSeams::MouseUp(C, mbLeft, {ssShift}, 20, 20);
    EXPECT_FALSE(C->LeftHeld);
    TestSeams::PressKey(C, 'X');
    // the first hook goes first: the others stay in order
    RemoveMessageHook(&A);
    TestSeams::MouseDown(C, mbLeft, {}, 20, 20);
    TestSeams::MouseUp(C, mbLeft, {}, 20, 20);
    EXPECT_TRUE(C->LeftHeld);
    EXPECT_EQ(Seen, (std::vector<std::string>{"A", "B", "D key", "B"}));
    RemoveMessageHook(&B);
    RemoveMessageHook(&B);  // twice does no harm
    RemoveMessageHook(&D);
    EXPECT_EQ(MessageHookCount(), 0);
}

TEST_F(CaretTest, IdleHooksRunWhenTheApplicationWaits) {
    std::vector<std::string> Seen;
    int A = 0, B = 0;
    int Rounds = 0;
    AddIdleHook(&A, [&](TObject* Sender, bool& Done) {
        EXPECT_EQ(Sender, Application);
        Seen.push_back("A");
        if (++Rounds < 3) Done = false;  // asks for more rounds at once
    });
    AddIdleHook(&B, [&](TObject*, bool&) {
        Seen.push_back("B");
        RemoveIdleHook(&A);  // removes another hook from inside a round
    });
    QEventLoop L;
    QTimer::singleShot(50, &L, &QEventLoop::quit);
    L.exec();
    RemoveIdleHook(&B);
    ASSERT_GE(Seen.size(), 2u);
    EXPECT_EQ(Seen[0], "A");
    EXPECT_EQ(Seen[1], "B");
    for (size_t i = 2; i < Seen.size(); ++i) EXPECT_EQ(Seen[i], "B");  // A is gone for good
    EXPECT_EQ(IdleHookCount(), 0);
}

}  // namespace
