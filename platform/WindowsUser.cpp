// The caret, window scroll bars, window scrolling, mouse confinement and the
// application's message and idle hooks.
#include "WindowsUser.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Controls.h"
#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "Forms.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "TestSeamsDialogs.h"
#include "Windows.h"

using VandorLayer::ControlOfHandle;

namespace {

// Gives Qt widgets the Windows caret, window scroll bars, scrolling, mouse confinement and
// application hooks. The caret is one global state shown by a small overlay widget; calls change
// the state, then restart the blink and update the widget. Scroll bars keep their numbers in a
// table by window handle, the QScrollBar mirrors them, and user actions go out as scroll messages
// that the control may answer with SetScrollPos. Confinement and message hooks share a single
// application event filter; idle hooks hang on the event dispatcher. Entries are looked up by
// handle, since a window can go away between calls.
QRect QR(const TRect& R) { return QRect(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height())); }

// ===========================================================================
// Caret
// ===========================================================================
class TCaretWidget : public QWidget {
public:
    explicit TCaretWidget(QWidget* Parent) : QWidget(Parent) {
        // Clicks must reach the control below, and the widget paints all its pixels itself, so Qt
        // need not erase it first.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override;
};

enum TCaretKind { ckSolid, ckGray, ckBitmap };

struct TCaretState {
    bool Exists = false;
    HWND Owner = nullptr;
    int W = 1, H = 1;
    TCaretKind Kind = ckSolid;
    QImage Pattern;  // ckBitmap
    int X = 0, Y = 0;
    // A counter, not a flag: 0 is visible, and each HideCaret needs its own ShowCaret.
    int Hide = 1;  // hidden after creation
    bool BlinkOn = true;
    QPointer<TCaretWidget> Widget;
};
TCaretState gCaret;
UINT gBlinkTime = 530;
QPointer<QTimer> gBlinkTimer;

// Callers ask here before using the caret's window, because a closed window is noticed only by its
// handle no longer leading to a control. The state is then reset and null returned.
TWinControl* CaretControl() {
    if (!gCaret.Exists) return nullptr;
    TWinControl* C = ControlOfHandle(gCaret.Owner);
    if (!C) {  // the window went away: so did its caret
        delete gCaret.Widget.data();
        gCaret = TCaretState();
    }
    return C;
}

bool Blinking() {
    // A blink time of 0 or 0xFFFFFFFF means a steady caret; in test mode no timer runs and
    // BlinkCaret toggles it by hand.
    return !VandorLayer::TestMode() && gBlinkTime != 0 && gBlinkTime != 0xFFFFFFFFu;
}

void UpdateCaretWidget();

// Turns the caret on at once and starts the interval anew, so it stays solid while it is being
// moved. Leaves the widget alone; callers follow with UpdateCaretWidget, which reads BlinkOn.
void RestartBlink() {
    gCaret.BlinkOn = true;
    if (!QCoreApplication::instance()) return;
    bool Run = gCaret.Exists && gCaret.Hide == 0 && Blinking();
    if (!Run) {
        if (gBlinkTimer) gBlinkTimer->stop();
        return;
    }
    if (!gBlinkTimer) {
        gBlinkTimer = new QTimer(QCoreApplication::instance());
        QObject::connect(gBlinkTimer.data(), &QTimer::timeout, [] {
            gCaret.BlinkOn = !gCaret.BlinkOn;
            UpdateCaretWidget();
        });
    }
    gBlinkTimer->start(int(std::min<UINT>(gBlinkTime, 60000)));
}

// Brings the overlay in line with gCaret. Without a widget for the control only the overlay goes;
// the state of a live window stays, so a later call can build it again. It is also rebuilt when
// the control's present widget is not its parent.
void UpdateCaretWidget() {
    TWinControl* C = CaretControl();
    QWidget* W = C && C->WidgetAllocated() ? C->Widget() : nullptr;
    if (!W) {
        delete gCaret.Widget.data();
        return;
    }
    if (!gCaret.Widget || gCaret.Widget->parentWidget() != W) {
        delete gCaret.Widget.data();
        gCaret.Widget = new TCaretWidget(W);
    }
    gCaret.Widget->setGeometry(gCaret.X, gCaret.Y, gCaret.W, gCaret.H);
    bool Show = gCaret.Hide == 0 && gCaret.BlinkOn;
    gCaret.Widget->setVisible(Show);
    if (Show) {
        gCaret.Widget->raise();
        gCaret.Widget->update();
    }
}

// Draws the caret as the surface pixels below it XORed with a mask. On white, solid gives FFFFFF ^
// FFFFFF = 000000, black; gray gives FFFFFF ^ 808080 = 7F7F7F.
void TCaretWidget::paintEvent(QPaintEvent*) {
    TWinControl* C = CaretControl();
    QImage* S = C ? C->SurfaceImage() : nullptr;
    QImage Under(gCaret.W, gCaret.H, QImage::Format_RGB32);
    // White serves as the ground when the control has no surface image.
    Under.fill(Qt::white);
    if (S) {
        QPainter U(&Under);
        U.drawImage(QPoint(0, 0), *S, QRect(gCaret.X, gCaret.Y, gCaret.W, gCaret.H));
    }
    for (int y = 0; y < Under.height(); ++y) {
        QRgb* Row = reinterpret_cast<QRgb*>(Under.scanLine(y));
        for (int x = 0; x < Under.width(); ++x) {
            // A mask of 0 leaves the pixel as it is, which is used where a bitmap caret has no
            // pattern pixel.
            QRgb Mask = 0xFFFFFF;
            if (gCaret.Kind == ckGray) Mask = 0x808080;
            else if (gCaret.Kind == ckBitmap)
                Mask = (x < gCaret.Pattern.width() && y < gCaret.Pattern.height()) ? gCaret.Pattern.pixel(x, y) & 0xFFFFFF : 0;
            Row[x] = 0xFF000000u | ((Row[x] ^ Mask) & 0xFFFFFF);
        }
    }
    QPainter P(this);
    P.drawImage(0, 0, Under);
}

// There is one caret for the whole application, so a new one replaces the old; an unknown window
// is refused before an existing caret is replaced. The new caret starts hidden, at least 1 by 1 in
// size, and waits for ShowCaret.
BOOL CreateCaretPrim(HWND Wnd, TCaretKind Kind, const QImage& Pattern, int Width, int Height) {
    if (!ControlOfHandle(Wnd)) return FALSE;
    delete gCaret.Widget.data();
    gCaret = TCaretState();
    gCaret.Exists = true;
    gCaret.Owner = Wnd;
    gCaret.Kind = Kind;
    gCaret.Pattern = Pattern;
    gCaret.W = std::max(1, Width);
    gCaret.H = std::max(1, Height);
    RestartBlink();
    UpdateCaretWidget();
    return TRUE;
}

bool OwnsCaret(HWND Wnd) { return CaretControl() && (Wnd == nullptr || Wnd == gCaret.Owner); }

// ===========================================================================
// Window scroll bars
// ===========================================================================
struct TBar {
    int Min = 0, Max = 100, Pos = 0;
    bool Shown = false;
    QPointer<QScrollBar> Widget;
};
struct TWindowBars {
    TBar Bars[2];  // SB_HORZ, SB_VERT
    // The widget that already has the resize filter, remembered so that the filter is not
    // installed on it again.
    QPointer<QWidget> Host;
};
std::map<HWND, TWindowBars>& AllBars() {
    static std::map<HWND, TWindowBars> M;
    return M;
}

void LayoutBars(HWND Wnd);

class TBarHostFilter : public QObject {
public:
    explicit TBarHostFilter(HWND Wnd, QObject* Parent) : QObject(Parent), FWnd(Wnd) {}
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Resize) LayoutBars(FWnd);
        return false;
    }
    HWND FWnd;
};

// The bars of a window that still exists (the entry of a gone window is dropped).
TWindowBars* FindBars(HWND Wnd, bool Create) {
    auto& M = AllBars();
    TWinControl* C = ControlOfHandle(Wnd);
    auto it = M.find(Wnd);
    if (!C) {
        if (it != M.end()) M.erase(it);
        return nullptr;
    }
    if (it == M.end()) {
        if (!Create) return nullptr;
        // forget the bars of windows that went away (handles are never reused)
        for (auto j = M.begin(); j != M.end();) j = ControlOfHandle(j->first) ? std::next(j) : M.erase(j);
        it = M.emplace(Wnd, TWindowBars()).first;
    }
    // The pointer stays valid while other entries come and go, as std::map does not move its
    // nodes; it dies with its own window's entry, so look it up again after sending messages.
    return &it->second;
}

void SendScroll(HWND Wnd, int Bar, WORD Code, int Pos) {
    SafeCall([&] {
        // The position travels in the high word, so only its low 16 bits arrive: 70000 is sent as
        // 4464.
        SendMessage(Wnd, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(Code, WORD(SHORT(Pos))), 0);
    });
}

void SetWidgetValues(TBar& B) {
    if (!B.Widget) return;
    // During a drag setValue would emit sliderMoved and so send another SB_THUMBTRACK to the
    // control that is just answering one. The range goes first because the value is clamped to it.
    QSignalBlocker Block(B.Widget.data());
    B.Widget->setRange(B.Min, B.Max);
    B.Widget->setValue(B.Pos);
}

// Returns the bar's widget, creating it on demand, or null when the window is gone or has no
// widget yet. Placing it is left to LayoutBars; in the early case a deferred call to that catches
// up.
QScrollBar* BarWidget(HWND Wnd, int Bar) {
    TWindowBars* WB = FindBars(Wnd, true);
    if (!WB) return nullptr;
    TWinControl* C = ControlOfHandle(Wnd);
    if (!C->WidgetAllocated()) {
        // no window on screen yet: the bars follow once it is there
        VandorLayer::Defer([Wnd] {
            TWinControl* L = ControlOfHandle(Wnd);
            if (L && L->WidgetAllocated()) LayoutBars(Wnd);
        });
        return nullptr;
    }
    QWidget* Host = C->Widget();
    if (!Host) return nullptr;
    if (WB->Host != Host) {
        WB->Host = Host;
        Host->installEventFilter(new TBarHostFilter(Wnd, Host));
    }
    TBar& B = WB->Bars[Bar];
    // A bar with another parent belongs to a former host widget and is made again with the stored
    // values.
    if (B.Widget && B.Widget->parentWidget() == Host) return B.Widget;
    delete B.Widget.data();
    auto* S = new QScrollBar(Bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, Host);
    S->setFocusPolicy(Qt::NoFocus);
    B.Widget = S;
    SetWidgetValues(B);
    QObject::connect(S, &QAbstractSlider::actionTriggered, S, [Wnd, Bar, S](int Action) {
        WORD Code;
        switch (Action) {
            case QAbstractSlider::SliderSingleStepAdd: Code = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: Code = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: Code = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: Code = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: Code = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: Code = SB_BOTTOM; break;
            default: return;  // thumb moves: sliderMoved
        }
        // the bar moves only when the control sets the position
        TWindowBars* W = FindBars(Wnd, false);
        if (!W) return;
        // Qt has moved the slider position but not yet taken it over as the value; putting it back
        // here makes the later takeover change nothing unless the control calls SetScrollPos.
        S->setSliderPosition(W->Bars[Bar].Pos);
        SendScroll(Wnd, Bar, Code, 0);  // the position word is for the thumb codes only
    });
    QObject::connect(S, &QAbstractSlider::sliderMoved, S, [Wnd, Bar](int Pos) { SendScroll(Wnd, Bar, SB_THUMBTRACK, Pos); });
    QObject::connect(S, &QAbstractSlider::sliderReleased, S, [Wnd, Bar, S] {
        // Read before sending, since the handler may move the bar or destroy it.
        int Pos = S->sliderPosition();
        SendScroll(Wnd, Bar, SB_THUMBPOSITION, Pos);
        SendScroll(Wnd, Bar, SB_ENDSCROLL, 0);
        // a thumb the control did not follow goes back
        if (TWindowBars* W = FindBars(Wnd, false)) SetWidgetValues(W->Bars[Bar]);
    });
    return S;
}

void LayoutBars(HWND Wnd) {
    TWindowBars* WB = FindBars(Wnd, false);
    if (!WB) return;
    for (int Bar : {SB_HORZ, SB_VERT})
        if (WB->Bars[Bar].Shown && !WB->Bars[Bar].Widget) {
            if (!BarWidget(Wnd, Bar)) return;
            WB = FindBars(Wnd, false);
            if (!WB) return;
        }
    if (!WB->Host) return;
    int W = WB->Host->width(), H = WB->Host->height();
    int VW = GetSystemMetrics(SM_CXVSCROLL), HH = GetSystemMetrics(SM_CYHSCROLL);
    bool HS = WB->Bars[SB_HORZ].Shown, VS = WB->Bars[SB_VERT].Shown;
    if (QScrollBar* S = WB->Bars[SB_VERT].Widget) {
        // Each bar stops short of the corner when both show. In a 200 by 100 host with bars 17
        // thick, the vertical one is at x 183 with height 83, the horizontal one at y 83 with
        // width 183.
        S->setGeometry(W - VW, 0, VW, std::max(0, H - (HS ? HH : 0)));
        S->setVisible(VS);
        if (VS) S->raise();
    }
    if (QScrollBar* S = WB->Bars[SB_HORZ].Widget) {
        S->setGeometry(0, H - HH, std::max(0, W - (VS ? VW : 0)), HH);
        S->setVisible(HS);
        if (HS) S->raise();
    }
}

void ShowBar(HWND Wnd, int Bar, bool Show) {
    TWindowBars* WB = FindBars(Wnd, true);
    if (!WB) return;
    // Nothing to do only when the state matches and the widget exists; with a matching state but
    // no widget the creation is tried again.
    if (WB->Bars[Bar].Shown == Show && WB->Bars[Bar].Widget) return;
    bool Changed = WB->Bars[Bar].Shown != Show;
    WB->Bars[Bar].Shown = Show;
    BarWidget(Wnd, Bar);
    LayoutBars(Wnd);
    // the client area lost or gained the bar: WM_SIZE and a repaint, as a window gets them
    if (Changed)
        if (TWinControl* C = ControlOfHandle(Wnd)) C->ClientAreaChanged();
}

// ===========================================================================
// Mouse confinement and the application hooks: one application event filter
// ===========================================================================
bool gClipOn = false;
QRect gClip;

struct THookEntry {
    const void* Key;
    TMessageHook Message;
    TIdleHook Idle;
    // Set on removal so that a round already running over a snapshot skips the hook.
    bool Removed = false;
};
std::vector<std::shared_ptr<THookEntry>>& MessageHooks() {
    static std::vector<std::shared_ptr<THookEntry>> V;
    return V;
}
std::vector<std::shared_ptr<THookEntry>>& IdleHooks() {
    static std::vector<std::shared_ptr<THookEntry>> V;
    return V;
}

// The control whose window a widget belongs to.
TWinControl* ControlOfWidget(QObject* O) {
    // Walks up the parents, so a child widget counts as part of the control around it; null when
    // no surface lies above.
    for (QObject* P = O; P; P = P->parent())
        if (auto* S = dynamic_cast<TSurfaceWidget*>(P)) return S->FControl;
    return nullptr;
}

WPARAM MouseKeys(Qt::MouseButtons B, Qt::KeyboardModifiers M) {
    WPARAM K = 0;
    if (B & Qt::LeftButton) K |= MK_LBUTTON;
    if (B & Qt::RightButton) K |= MK_RBUTTON;
    if (B & Qt::MiddleButton) K |= MK_MBUTTON;
    if (M & Qt::ShiftModifier) K |= MK_SHIFT;
    if (M & Qt::ControlModifier) K |= MK_CONTROL;
    return K;
}

// Runs the message hooks on one message; true when one handled it.
bool RunMessageHooks(TMsg& Msg) {
    if (MessageHooks().empty()) return false;
    // A copy, as a hook may add or remove hooks while the loop runs; the shared pointers keep
    // removed entries alive until it ends.
    auto Snapshot = MessageHooks();
    bool Handled = false;
    for (auto& H : Snapshot) {
        if (H->Removed) continue;
        // Handled is not a stop sign: later hooks still run, see the earlier answer and can change
        // it.
        SafeCall([&] { H->Message(Msg, Handled); });
    }
    return Handled;
}

class TUserFilter : public QObject {
public:
    bool eventFilter(QObject* O, QEvent* E) override;
};
TUserFilter* gFilter = nullptr;

void EnsureFilter() {
    if (gFilter || !QCoreApplication::instance()) return;
    gFilter = new TUserFilter;
    gFilter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gFilter);
}

// Replaces a mouse event outside the clip rectangle by one at the nearest point inside. With x
// running from 0 to 99, an event at 150 is sent again at 99. The resent event passes this filter
// once more, is found inside and goes on to the hooks; true tells the caller to drop the first
// one.
bool ClampIfOutside(QObject* O, QMouseEvent* ME) {
    if (!gClipOn || !O->isWidgetType()) return false;
    QPoint G = ME->globalPosition().toPoint();
    if (gClip.contains(G)) return false;
    QPoint C(std::clamp(G.x(), gClip.left(), std::max(gClip.left(), gClip.right())),
             std::clamp(G.y(), gClip.top(), std::max(gClip.top(), gClip.bottom())));
    auto* W = static_cast<QWidget*>(O);
    // put the pointer back where the window system allows it
    if (QGuiApplication::platformName() != QLatin1String("wayland")) QCursor::setPos(C);
    QMouseEvent Clamped(ME->type(), QPointF(W->mapFromGlobal(C)), QPointF(C), ME->button(), ME->buttons(),
                        ME->modifiers());
    QCoreApplication::sendEvent(O, &Clamped);
    return true;
}

// Turns Qt input and paint events into TMsg records for the hooks; returning true keeps the event
// from its target. Input counts only on widgets: an application filter also sees it on its way
// through the QWindow, which would show the hooks the same message twice.
bool TUserFilter::eventFilter(QObject* O, QEvent* E) {
    switch (E->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* ME = static_cast<QMouseEvent*>(E);
            if (ClampIfOutside(O, ME)) return true;
            if (MessageHooks().empty() || !O->isWidgetType()) return false;
            TMsg M;
            TWinControl* C = ControlOfWidget(O);
            M.hwnd = C ? C->Handle() : nullptr;
            bool Press = E->type() == QEvent::MouseButtonPress, Dbl = E->type() == QEvent::MouseButtonDblClick;
            bool Up = E->type() == QEvent::MouseButtonRelease;
            UINT Base = ME->button() == Qt::RightButton ? WM_RBUTTONDOWN : ME->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
            // The Windows codes of a button follow one another as down, up, double click, so 1 and
            // 2 are added; for a plain move the base is not used.
            M.message = Press ? Base : Up ? Base + 1 : Dbl ? Base + 2 : WM_MOUSEMOVE;
            M.wParam = MouseKeys(ME->buttons(), ME->modifiers());
            QPoint L = ME->position().toPoint();
            M.lParam = PointToLParam(L.x(), L.y());
            M.pt = TPoint(int(ME->globalPosition().x()), int(ME->globalPosition().y()));
            M.time = GetTickCount();
            return RunMessageHooks(M);
        }
        case QEvent::Wheel: {
            if (MessageHooks().empty() || !O->isWidgetType()) return false;
            auto* WE = static_cast<QWheelEvent*>(E);
            TMsg M;
            TWinControl* C = ControlOfWidget(O);
            M.hwnd = C ? C->Handle() : nullptr;
            M.message = WM_MOUSEWHEEL;
            M.wParam = MAKEWPARAM(WORD(MouseKeys(WE->buttons(), WE->modifiers())), WORD(SHORT(WE->angleDelta().y())));
            QPoint G = WE->globalPosition().toPoint();
            // Unlike the button messages, WM_MOUSEWHEEL carries screen coordinates.
            M.lParam = PointToLParam(G.x(), G.y());
            M.pt = TPoint(G.x(), G.y());
            M.time = GetTickCount();
            return RunMessageHooks(M);
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (MessageHooks().empty() || !O->isWidgetType()) return false;
            auto* KE = static_cast<QKeyEvent*>(E);
            bool Alt = KE->modifiers() & Qt::AltModifier;
            bool Down = E->type() == QEvent::KeyPress;
            TMsg M;
            TWinControl* C = ControlOfWidget(O);
            M.hwnd = C ? C->Handle() : nullptr;
            M.message = Down ? (Alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (Alt ? WM_SYSKEYUP : WM_KEYUP);
            M.wParam = QtKeyToVirtualKey(KE->key(), KE->modifiers());
            // Repeat count 1 in the low word, bit 29 for Alt; a release also sets bits 30 and 31,
            // meaning the key was down and is going up.
            M.lParam = LPARAM(1) | (Alt ? LPARAM(1) << 29 : 0) | (Down ? 0 : (LPARAM(3) << 30));
            TPoint P;
            GetCursorPos(&P);
            M.pt = P;
            M.time = GetTickCount();
            if (RunMessageHooks(M)) return true;
            QString T = KE->text();
            // A key press that yields text is offered again as a character message, but only when
            // the hooks did not take the key itself. Just the first byte of the ANSI text is
            // passed; the key goes on to Qt if neither message is handled.
            if (Down && !T.isEmpty()) {
                TMsg Ch = M;
                Ch.message = Alt ? WM_SYSCHAR : WM_CHAR;
                std::string A = Utf8ToAnsi(T.toUtf8().toStdString());
                Ch.wParam = A.empty() ? 0 : static_cast<unsigned char>(A[0]);
                if (RunMessageHooks(Ch)) return true;
            }
            return false;
        }
        case QEvent::Paint: {
            // only the screen update of a window painted anew is its WM_PAINT;
            // one that shows canvas drawing alone is not retrieved as one
            auto* S = dynamic_cast<TSurfaceWidget*>(O);
            if (!S || !S->FControl || !VandorLayer::TakeSurfaceRepaint(S->FControl)) return false;
            if (MessageHooks().empty()) return false;
            TMsg M;
            M.hwnd = S->FControl->Handle();
            M.message = WM_PAINT;
            M.time = GetTickCount();
            RunMessageHooks(M);  // a window is always painted
            return false;
        }
        default: return false;
    }
}

bool gInIdle = false;
QMetaObject::Connection gIdleConnection;

void RunIdleHooks() {
    // A hook that runs its own event loop would reach this point again; the flag stops that
    // nesting.
    if (gInIdle || IdleHooks().empty()) return;
    gInIdle = true;
    auto Snapshot = IdleHooks();
    bool Done = true;
    for (auto& H : Snapshot) {
        if (H->Removed) continue;
        SafeCall([&] { H->Idle(Application, Done); });
    }
    gInIdle = false;
    // The dispatcher is about to sleep. A hook that cleared Done wants another call, and a zero
    // timer keeps the loop from blocking for long, so the idle signal comes round again.
    if (!Done) QTimer::singleShot(0, [] {});  // wake the loop: another round
}

void EnsureIdleConnection() {
    if (gIdleConnection) return;
    QAbstractEventDispatcher* D = QAbstractEventDispatcher::instance(QCoreApplication::instance()
                                                                         ? QCoreApplication::instance()->thread()
                                                                         : nullptr);
    if (!D) return;
    gIdleConnection = QObject::connect(D, &QAbstractEventDispatcher::aboutToBlock, [] { RunIdleHooks(); });
}

void RemoveHook(std::vector<std::shared_ptr<THookEntry>>& V, const void* Key) {
    for (auto& H : V)
        if (H->Key == Key) H->Removed = true;
    V.erase(std::remove_if(V.begin(), V.end(), [](auto& H) { return H->Removed; }), V.end());
}

}  // namespace

// ---------------------------------------------------------------------------
// Caret
// ---------------------------------------------------------------------------
BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height) {
    if (Bitmap == nullptr) return CreateCaretPrim(Wnd, ckSolid, QImage(), Width, Height);
    if (Bitmap == CARET_GRAY) return CreateCaretPrim(Wnd, ckGray, QImage(), Width, Height);
    QImage P = BitmapHandleImage(Bitmap);  // a copy: the handle stays the caller's
    // A handle without an image fails here, with the current caret still in place.
    if (P.isNull()) return FALSE;
    P = P.convertToFormat(QImage::Format_RGB32);
    // The bitmap's own size counts; Width and Height are ignored.
    return CreateCaretPrim(Wnd, ckBitmap, P, P.width(), P.height());
}

BOOL CreateCaret(HWND Wnd, const TBitmap* Bitmap) {
    if (!Bitmap || Bitmap->Empty()) return CreateCaretPrim(Wnd, ckSolid, QImage(), 1, 1);
    QImage P = Bitmap->Image().convertToFormat(QImage::Format_RGB32);
    return CreateCaretPrim(Wnd, ckBitmap, P, P.width(), P.height());
}

BOOL ShowCaret(HWND Wnd) {
    if (!OwnsCaret(Wnd)) return FALSE;
    // Stops at 0, so extra calls are not saved up against a later HideCaret. After creation (1)
    // one call shows the caret; two HideCaret calls on a visible one (2) take two calls to undo.
    if (gCaret.Hide > 0) --gCaret.Hide;
    RestartBlink();
    UpdateCaretWidget();
    return TRUE;
}

BOOL HideCaret(HWND Wnd) {
    if (!OwnsCaret(Wnd)) return FALSE;
    ++gCaret.Hide;
    RestartBlink();
    UpdateCaretWidget();
    return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
    if (!CaretControl()) return FALSE;
    gCaret.X = X;
    gCaret.Y = Y;
    RestartBlink();
    UpdateCaretWidget();
    return TRUE;
}

BOOL GetCaretPos(TPoint* Point) {
    if (!Point || !CaretControl()) return FALSE;
    *Point = TPoint(gCaret.X, gCaret.Y);
    return TRUE;
}

BOOL DestroyCaret() {
    bool Had = CaretControl() != nullptr;
    delete gCaret.Widget.data();
    gCaret = TCaretState();
    if (gBlinkTimer) gBlinkTimer->stop();
    return Had ? TRUE : FALSE;
}

UINT GetCaretBlinkTime() { return gBlinkTime; }

BOOL SetCaretBlinkTime(UINT Milliseconds) {
    gBlinkTime = Milliseconds;
    RestartBlink();
    UpdateCaretWidget();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Scroll bars
// ---------------------------------------------------------------------------
BOOL ShowScrollBar(HWND Wnd, int Bar, BOOL Show) {
    // SB_CTL lies between SB_VERT and SB_BOTH, so the range check alone would let it through.
    if (!ControlOfHandle(Wnd) || Bar == SB_CTL || Bar < 0 || Bar > SB_BOTH) return FALSE;
    if (Bar == SB_HORZ || Bar == SB_BOTH) ShowBar(Wnd, SB_HORZ, Show != FALSE);
    if (Bar == SB_VERT || Bar == SB_BOTH) ShowBar(Wnd, SB_VERT, Show != FALSE);
    return TRUE;
}

BOOL SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL) {
    if (Bar != SB_HORZ && Bar != SB_VERT) return FALSE;
    TWindowBars* WB = FindBars(Wnd, true);
    if (!WB) return FALSE;
    if (Max < Min) std::swap(Min, Max);
    TBar& B = WB->Bars[Bar];
    B.Min = Min;
    B.Max = Max;
    // The position is pulled into the new range: 80 in 0..100 becomes 50 when the range shrinks to
    // 0..50. An empty range, Min equal to Max, hides the bar below.
    B.Pos = std::clamp(B.Pos, Min, Max);
    SetWidgetValues(B);
    ShowBar(Wnd, Bar, Min != Max);
    return TRUE;
}

BOOL GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max) {
    if ((Bar != SB_HORZ && Bar != SB_VERT) || !Min || !Max) return FALSE;
    TWindowBars* WB = FindBars(Wnd, false);
    if (!ControlOfHandle(Wnd)) return FALSE;
    *Min = WB ? WB->Bars[Bar].Min : 0;
    *Max = WB ? WB->Bars[Bar].Max : 100;
    return TRUE;
}

// Stores the clamped position and mirrors it in the widget without sending a scroll message, so a
// control can call this from its WM_VSCROLL handler. Returns the former position; 0 also stands
// for a refused call.
int SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL) {
    if (Bar != SB_HORZ && Bar != SB_VERT) return 0;
    TWindowBars* WB = FindBars(Wnd, true);
    if (!WB) return 0;
    TBar& B = WB->Bars[Bar];
    int Old = B.Pos;
    B.Pos = std::clamp(Pos, B.Min, B.Max);
    SetWidgetValues(B);
    return Old;
}

int GetScrollPos(HWND Wnd, int Bar) {
    if (Bar != SB_HORZ && Bar != SB_VERT) return 0;
    TWindowBars* WB = FindBars(Wnd, false);
    return WB ? WB->Bars[Bar].Pos : 0;
}

bool ScrollBarVisible(HWND Wnd, int Bar) {
    if (Bar != SB_HORZ && Bar != SB_VERT) return false;
    TWindowBars* WB = FindBars(Wnd, false);
    return WB && WB->Bars[Bar].Shown;
}

TSize ScrollBarInsets(const TWinControl* Control) {
    if (!Control || !Control->HandleAllocated()) return TSize{0, 0};
    HWND Wnd = const_cast<TWinControl*>(Control)->Handle();
    return TSize{ScrollBarVisible(Wnd, SB_VERT) ? GetSystemMetrics(SM_CXVSCROLL) : 0,
                 ScrollBarVisible(Wnd, SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0};
}

BOOL ScrollWindow(HWND Wnd, int DX, int DY, const TRect* Rect, const TRect* Clip) {
    TWinControl* C = ControlOfHandle(Wnd);
    if (!C) return FALSE;
    if (QImage* S = C->SurfaceImage()) {
        if (TCanvas* Cv = C->SurfaceCanvas()) Cv->Release();
        QRect Area = (Rect ? QR(*Rect) : S->rect()).intersected(S->rect());
        QRect ClipR = (Clip ? QR(*Clip) : S->rect()).intersected(S->rect());
        // With Rect given, pixels are neither taken from nor drawn outside it.
        if (Rect) ClipR = ClipR.intersected(Area);
        if (!Area.isEmpty() && !ClipR.isEmpty() && (DX || DY)) {
            // Source and target can overlap, hence the copy. With DX -10 on an area from 0 to 99,
            // columns 10 to 99 land on 0 to 89; columns 90 to 99 keep their old pixels until the
            // repaint asked for below.
            QImage Src = S->copy(Area);
            QPainter P(S);
            P.setClipRect(ClipR);
            P.drawImage(Area.topLeft() + QPoint(DX, DY), Src);
        }
    }
    C->Invalidate();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Mouse confinement
// ---------------------------------------------------------------------------
BOOL ClipCursor(const TRect* Rect) {
    if (!Rect) {
        gClipOn = false;
        return TRUE;
    }
    TRect R = *Rect;
    if (R.Right < R.Left) std::swap(R.Left, R.Right);
    if (R.Bottom < R.Top) std::swap(R.Top, R.Bottom);
    // right and bottom edges are outside, but an empty rectangle still holds one point
    gClip = QRect(QPoint(R.Left, R.Top), QPoint(std::max(R.Left, R.Right - 1), std::max(R.Top, R.Bottom - 1)));
    gClipOn = true;
    EnsureFilter();
    QPoint Now = QCursor::pos();
    if (!gClip.contains(Now) && QGuiApplication::instance() &&
        QGuiApplication::platformName() != QLatin1String("wayland"))
        QCursor::setPos(std::clamp(Now.x(), gClip.left(), gClip.right()), std::clamp(Now.y(), gClip.top(), gClip.bottom()));
    return TRUE;
}

BOOL GetClipCursor(TRect* Rect) {
    if (!Rect) return FALSE;
    // gClip holds inclusive edges, so 1 is added back: a Right of 100 is kept as 99 and returned
    // as 100. An empty rectangle at 5 comes back as 5 to 6.
    if (gClipOn) *Rect = TRect(gClip.left(), gClip.top(), gClip.right() + 1, gClip.bottom() + 1);
    else *Rect = TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------
void AddMessageHook(const void* Key, TMessageHook Hook) {
    // A key has one message hook at most; setting it again replaces the old and moves it to the
    // end of the order. An empty Hook only removes.
    RemoveHook(MessageHooks(), Key);
    if (!Hook) return;
    auto E = std::make_shared<THookEntry>();
    E->Key = Key;
    E->Message = std::move(Hook);
    MessageHooks().push_back(E);
    EnsureFilter();
}

void RemoveMessageHook(const void* Key) { RemoveHook(MessageHooks(), Key); }

void AddIdleHook(const void* Key, TIdleHook Hook) {
    RemoveHook(IdleHooks(), Key);
    if (!Hook) return;
    auto E = std::make_shared<THookEntry>();
    E->Key = Key;
    E->Idle = std::move(Hook);
    IdleHooks().push_back(E);
    EnsureIdleConnection();
}

void RemoveIdleHook(const void* Key) { RemoveHook(IdleHooks(), Key); }

int MessageHookCount() { return int(MessageHooks().size()); }
int IdleHookCount() { return int(IdleHooks().size()); }

// ---------------------------------------------------------------------------
// Test seams of the caret and the scroll bars
// ---------------------------------------------------------------------------
namespace TestSeams {

TCaretInfo Caret() {
    TCaretInfo I;
    if (!CaretControl()) return I;
    I.Exists = true;
    I.Owner = gCaret.Owner;
    I.Rect = TRect(gCaret.X, gCaret.Y, gCaret.X + gCaret.W, gCaret.Y + gCaret.H);
    I.HideLevel = gCaret.Hide;
    I.Shown = gCaret.Hide == 0;
    // Differs from Shown in the dark half of a blink, or when the caret has no visible widget.
    I.OnScreen = gCaret.Widget && gCaret.Widget->isVisible();
    return I;
}

void BlinkCaret() {
    gCaret.BlinkOn = !gCaret.BlinkOn;
    UpdateCaretWidget();
}

bool ScrollBarAction(HWND Wnd, int Bar, int Code) {
    // Also rejects a bar other than horizontal or vertical, so the index used by BarWidget is
    // valid.
    if (!ScrollBarVisible(Wnd, Bar)) return false;
    QScrollBar* S = BarWidget(Wnd, Bar);
    if (!S) return false;
    QAbstractSlider::SliderAction A;
    switch (Code) {
        case SB_LINEDOWN: A = QAbstractSlider::SliderSingleStepAdd; break;
        case SB_LINEUP: A = QAbstractSlider::SliderSingleStepSub; break;
        case SB_PAGEDOWN: A = QAbstractSlider::SliderPageStepAdd; break;
        case SB_PAGEUP: A = QAbstractSlider::SliderPageStepSub; break;
        case SB_TOP: A = QAbstractSlider::SliderToMinimum; break;
        case SB_BOTTOM: A = QAbstractSlider::SliderToMaximum; break;
        default: return false;
    }
    // Goes through the slider's own action, so the handler connected in BarWidget runs as for a
    // user's click.
    S->triggerAction(A);
    return true;
}

bool ScrollBarDrag(HWND Wnd, int Bar, const std::vector<int>& Positions) {
    if (!ScrollBarVisible(Wnd, Bar)) return false;
    QScrollBar* S = BarWidget(Wnd, Bar);
    if (!S) return false;
    S->setSliderDown(true);
    // With the slider marked as down each new position emits sliderMoved, and letting go emits
    // sliderReleased, so the control gets SB_THUMBTRACK for each change, then SB_THUMBPOSITION and
    // SB_ENDSCROLL. A position equal to the current one sends nothing.
    for (int P : Positions) S->setSliderPosition(P);
    S->setSliderDown(false);
    return true;
}

int ScrollBarThumb(HWND Wnd, int Bar) {
    TWindowBars* WB = FindBars(Wnd, false);
    if (!WB || (Bar != SB_HORZ && Bar != SB_VERT) || !WB->Bars[Bar].Widget) return -1;
    return WB->Bars[Bar].Widget->value();
}

}  // namespace TestSeams
