// Windows calls: the handle table, SendMessage/PostMessage, hidden windows,
// beeps, message boxes, key state and system metrics.
#include "Windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "Controls.h"
#include "ControlsInternal.h"
#include "Forms.h"

namespace {

// What stands behind one handle. Receiver takes its messages; Control serves the calls that need
// the control itself (repaint, capture, focus) and is nullptr for a handle from AllocateHWnd.
// Entries are shared, so one that is being used outlives its removal from the table.
struct THandleEntry {
    std::function<void(TMessage&)> Receiver;
    TWinControl* Control = nullptr;
};

// Guards gHandles and gNextHandle. It is held for the table access alone and released before a
// receiver runs, because a receiver may send, register or unregister and the mutex is not
// recursive.
std::mutex gHandleMutex;
std::unordered_map<uintptr_t, std::shared_ptr<THandleEntry>> gHandles;
// Handles count up in steps of 4 (0x1000, 0x1004, ...) and an unregistered value is not handed out
// again, so a stale handle finds no entry instead of somebody else's window.
uintptr_t gNextHandle = 0x1000;

// The two event types must stay distinct: TDispatcher::event picks its static_cast by the type
// alone.
constexpr QEvent::Type PostedMessageEvent = static_cast<QEvent::Type>(QEvent::User + 0x400);
constexpr QEvent::Type DeferredEvent = static_cast<QEvent::Type>(QEvent::User + 0x401);

// Carries the handle, not the control or the entry. The handle is looked up again on delivery,
// which is how messages to a window unregistered in the meantime get dropped.
class TPostedMessage : public QEvent {
public:
    TPostedMessage(HWND W, UINT M, WPARAM WP, LPARAM LP)
        : QEvent(PostedMessageEvent), Wnd(W), Msg(M), WParam(WP), LParam(LP) {}
    HWND Wnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

class TDeferred : public QEvent {
public:
    explicit TDeferred(std::function<void()> F) : QEvent(DeferredEvent), Fn(std::move(F)) {}
    std::function<void()> Fn;
};

// Qt delivers posted events on the thread an object belongs to, so this object, made on the GUI
// thread, is what brings posted messages and deferred calls there. Their order is that of Qt's
// event queue.
class TDispatcher : public QObject {
public:
    TDispatcher();
    ~TDispatcher() override;
    bool event(QEvent* E) override {
        if (E->type() == PostedMessageEvent) {
            auto* P = static_cast<TPostedMessage*>(E);
            TMessage M{P->Msg, P->WParam, P->LParam, 0};
            // M.Result is discarded: whoever posted the message has long gone on.
            SafeCall([&] { VandorLayer::DeliverToHandle(P->Wnd, M); });
            return true;
        }
        if (E->type() == DeferredEvent) {
            auto* D = static_cast<TDeferred*>(E);
            if (D->Fn) SafeCall(D->Fn);
            return true;
        }
        return QObject::event(E);
    }
};

// Atomic because SendMessage and PostMessage read it from other threads without taking a lock.
std::atomic<TDispatcher*> gDispatcher{nullptr};

TDispatcher::TDispatcher() { gDispatcher.store(this); }
TDispatcher::~TDispatcher() {
    TDispatcher* Self = this;
    // Clears the pointer only while it still names this object. The exchange needs a variable for
    // the expected value, as it overwrites it on a mismatch.
    gDispatcher.compare_exchange_strong(Self, nullptr);
}

// Key and button state as delivered by the layer.
std::atomic<bool> gKeyDown[256];

}  // namespace

namespace VandorLayer {

// Returns the existing dispatcher to any thread, but creates one only on the GUI thread, since a
// QObject belongs to the thread that made it. Without an application object, or on another thread
// before the first creation, the result is nullptr.
QObject* Dispatcher() {
    TDispatcher* D = gDispatcher.load();
    if (D) return D;
    QCoreApplication* App = QCoreApplication::instance();
    if (!App || QThread::currentThread() != App->thread()) return nullptr;
    D = new TDispatcher();
    D->setParent(App);  // goes with the application object
    return D;
}

// Without an application object the calling thread counts as the GUI thread, so SendMessage then
// delivers directly.
bool OnGuiThread() {
    QCoreApplication* App = QCoreApplication::instance();
    return !App || QThread::currentThread() == App->thread();
}

// F runs later from the event loop, not inside this call. If there is no dispatcher to be had, F
// is dropped.
void Defer(std::function<void()> F) {
    QObject* D = Dispatcher();
    if (!D) return;
    QCoreApplication::postEvent(D, new TDeferred(std::move(F)));
}

HWND RegisterHandle(std::function<void(TMessage&)> Receiver, TWinControl* Control) {
    Dispatcher();  // the posted messages need it on the GUI thread
    // The entry is filled before the lock is taken, so other threads can only ever see it
    // complete.
    auto E = std::make_shared<THandleEntry>();
    E->Receiver = std::move(Receiver);
    E->Control = Control;
    std::lock_guard<std::mutex> Lock(gHandleMutex);
    uintptr_t Id = gNextHandle;
    gNextHandle += 4;
    gHandles[Id] = std::move(E);
    return reinterpret_cast<HWND>(Id);
}

void UnregisterHandle(HWND Wnd) {
    // Declared outside the locked block so that it dies after the lock is gone: destroying the
    // receiver destroys what it captured, and a destructor that comes back to the handle table
    // would otherwise deadlock.
    std::shared_ptr<THandleEntry> Old;
    {
        std::lock_guard<std::mutex> Lock(gHandleMutex);
        auto It = gHandles.find(reinterpret_cast<uintptr_t>(Wnd));
        if (It == gHandles.end()) return;
        Old = std::move(It->second);
        gHandles.erase(It);
    }
    // Old (and a receiver it holds) is released outside the lock.
}

// Hands out a shared reference instead of a pointer into the table, so the caller can go on using
// the entry without the lock even if the handle is unregistered meanwhile.
static std::shared_ptr<THandleEntry> Lookup(HWND Wnd) {
    std::lock_guard<std::mutex> Lock(gHandleMutex);
    auto It = gHandles.find(reinterpret_cast<uintptr_t>(Wnd));
    return It == gHandles.end() ? nullptr : It->second;
}

// True means that a receiver was called, not that it did anything with the message; its answer is
// in Message.Result.
bool DeliverToHandle(HWND Wnd, TMessage& Message) {
    std::shared_ptr<THandleEntry> E = Lookup(Wnd);
    if (!E || !E->Receiver) return false;
    auto Receiver = E->Receiver;  // survives a DeallocateHWnd from inside
    Receiver(Message);
    return true;
}

TWinControl* ControlOfHandle(HWND Wnd) {
    std::shared_ptr<THandleEntry> E = Lookup(Wnd);
    return E ? E->Control : nullptr;
}

// Codes outside 0..255 are ignored here and read as up in KeyIsDown, which keeps the array index
// in range.
void SetKeyState(int VirtKey, bool Down) {
    if (VirtKey >= 0 && VirtKey < 256) gKeyDown[VirtKey].store(Down);
}
bool KeyIsDown(int VirtKey) { return VirtKey >= 0 && VirtKey < 256 && gKeyDown[VirtKey].load(); }

}  // namespace VandorLayer

using namespace VandorLayer;

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage M{Msg, WParam, LParam, 0};
    if (!OnGuiThread()) {
        QObject* D = gDispatcher.load();
        // Checked before blocking, so a dead handle costs no wait. The handle can still vanish
        // before the GUI thread gets to it; M.Result then stays 0.
        if (!D || !Lookup(Wnd)) return 0;
        // The lambda may capture locals by reference only because BlockingQueuedConnection holds
        // this thread until it has run. Qt deadlocks on such a call to the own thread, hence the
        // direct delivery below.
        QMetaObject::invokeMethod(
            D, [&] { SafeCall([&] { DeliverToHandle(Wnd, M); }); }, Qt::BlockingQueuedConnection);
        return M.Result;
    }
    DeliverToHandle(Wnd, M);
    return M.Result;
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A first check for the return value; delivery looks the handle up once more.
    if (!Lookup(Wnd)) return FALSE;
    QObject* D = gDispatcher.load();
    // Helps on the GUI thread only, as Dispatcher() creates nothing elsewhere.
    if (!D) D = Dispatcher();
    if (!D) return FALSE;
    // postEvent takes ownership of the event, which must therefore be allocated with new.
    QCoreApplication::postEvent(D, new TPostedMessage(Wnd, Msg, WParam, LParam));
    return TRUE;
}

BOOL IsWindow(HWND Wnd) { return Lookup(Wnd) ? TRUE : FALSE; }

LRESULT DefWindowProc(HWND, UINT Msg, WPARAM, LPARAM) {
    switch (Msg) {
        case WM_NCHITTEST: return HTCLIENT;
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        default: return 0;
    }
}

// An empty Receiver is allowed: its messages get the default result. The entry has no control, so
// InvalidateRect and UpdateWindow return FALSE for such a handle.
HWND AllocateHWnd(TWndMethod Receiver) {
    return RegisterHandle(
        [R = std::move(Receiver)](TMessage& M) {
            if (R) R(M);
            else M.Result = DefWindowProc(nullptr, M.Msg, M.WParam, M.LParam);
        },
        nullptr);
}

void DeallocateHWnd(HWND Wnd) { UnregisterHandle(Wnd); }

BOOL InvalidateRect(HWND Wnd, const TRect*, BOOL) {
    TWinControl* C = ControlOfHandle(Wnd);
    if (!C) return FALSE;
    C->Invalidate();
    return TRUE;
}

BOOL UpdateWindow(HWND Wnd) {
    TWinControl* C = ControlOfHandle(Wnd);
    if (!C) return FALSE;
    C->Update();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Beeps and message boxes
// ---------------------------------------------------------------------------
static std::string HexType(unsigned V) {
    char Buf[32];
    std::snprintf(Buf, sizeof Buf, "0x%X", V);
    return Buf;
}

BOOL MessageBeep(UINT Type) {
    VandorTrace("Beep", "MessageBeep " + HexType(Type));
    // RecordBeep is called first in either case and its result decides whether a sound is made;
    // the caller gets TRUE regardless.
    if (RecordBeep(false, Type, 0) && QApplication::instance()) QApplication::beep();
    return TRUE;
}

BOOL Beep(DWORD Freq, DWORD Duration) {
    VandorTrace("Beep", "Beep " + std::to_string(Freq) + " " + std::to_string(Duration));
    if (RecordBeep(true, Freq, Duration) && QApplication::instance()) QApplication::beep();
    return TRUE;
}

// The result of the button that Type marks as default. MessageBox uses it both as the request's
// DefaultResult and to find the button to preselect, so the ids here must match the button lists
// there.
static int DefaultButtonResult(UINT Type) {
    int Buttons[3] = {IDOK, 0, 0};
    switch (Type & MB_TYPEMASK) {
        case MB_OKCANCEL: Buttons[0] = IDOK; Buttons[1] = IDCANCEL; break;
        case MB_ABORTRETRYIGNORE: Buttons[0] = IDABORT; Buttons[1] = IDRETRY; Buttons[2] = IDIGNORE; break;
        case MB_YESNOCANCEL: Buttons[0] = IDYES; Buttons[1] = IDNO; Buttons[2] = IDCANCEL; break;
        case MB_YESNO: Buttons[0] = IDYES; Buttons[1] = IDNO; break;
        case MB_RETRYCANCEL: Buttons[0] = IDRETRY; Buttons[1] = IDCANCEL; break;
        default: break;
    }
    // MB_YESNO | MB_DEFBUTTON2 is 0x104: Def is 1 and the result IDNO. With MB_DEFBUTTON3 Def is
    // 2, a button that box does not have (0), so the first one, IDYES, is taken. The test against
    // 2 comes first to keep the index inside the array.
    int Def = (Type & MB_DEFMASK) >> 8;
    if (Def > 2 || Buttons[Def] == 0) Def = 0;
    return Buttons[Def];
}

int MessageBox(HWND, const std::string& Text, const std::string& Caption, UINT Type) {
    std::string Cap = Caption.empty() ? std::string("Error") : Caption;
    VandorTrace("MessageBox", Cap + ": " + Text);
    TDialogRequest R;
    R.Kind = "MessageBox";
    R.Text = Text;
    R.Caption = Cap;
    R.Flags = Type;
    R.DefaultResult = DefaultButtonResult(Type);
    // RunDialog gets the described request together with the code that shows the real box; without
    // a QApplication that code answers with the default result, because widgets cannot exist.
    return RunDialog(R, [&]() -> int {
        if (!QApplication::instance()) return R.DefaultResult;
        QMessageBox Box;
        Box.setWindowTitle(QString::fromStdString(Cap));
        Box.setText(QString::fromStdString(Text));
        switch (Type & MB_ICONMASK) {
            case MB_ICONHAND: Box.setIcon(QMessageBox::Critical); break;
            case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
            case MB_ICONEXCLAMATION: Box.setIcon(QMessageBox::Warning); break;
            case MB_ICONASTERISK: Box.setIcon(QMessageBox::Information); break;
            default: break;
        }
        struct B { int Id; const char* Text; QMessageBox::ButtonRole Role; };
        std::vector<B> Bs;
        switch (Type & MB_TYPEMASK) {
            case MB_OKCANCEL: Bs = {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}}; break;
            case MB_ABORTRETRYIGNORE:
                Bs = {{IDABORT, "&Abort", QMessageBox::RejectRole}, {IDRETRY, "&Retry", QMessageBox::AcceptRole},
                      {IDIGNORE, "&Ignore", QMessageBox::AcceptRole}};
                break;
            case MB_YESNOCANCEL:
                Bs = {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole},
                      {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
                break;
            case MB_YESNO: Bs = {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}}; break;
            case MB_RETRYCANCEL: Bs = {{IDRETRY, "&Retry", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}}; break;
            default: Bs = {{IDOK, "OK", QMessageBox::AcceptRole}}; break;
        }
        // Remembers which id belongs to which button, since the answer is read from
        // clickedButton() and not from what exec() returns.
        std::vector<std::pair<QAbstractButton*, int>> Map;
        for (auto& b : Bs) {
            QPushButton* P = Box.addButton(QString::fromUtf8(b.Text), b.Role);
            Map.push_back({P, b.Id});
            if (b.Id == R.DefaultResult) Box.setDefaultButton(P);
        }
        Box.exec();
        for (auto& m : Map)
            if (Box.clickedButton() == m.first) return m.second;
        // closed by Escape or the window's close button
        for (auto& b : Bs)
            if (b.Id == IDCANCEL) return IDCANCEL;
        // Reached when no button counts as clicked and the box has no Cancel: a lone OK gives
        // IDOK, the boxes with several buttons give IDCANCEL.
        return Bs.size() == 1 ? Bs[0].Id : IDCANCEL;
    });
}

// ---------------------------------------------------------------------------
// Keyboard, mouse and screen
// ---------------------------------------------------------------------------
SHORT GetKeyState(int VirtKey) {
    // The general Shift, Control and Alt codes are down when either side's key is. -32768 is the
    // SHORT with only bit 15 set; the low bit is never set, so no toggle state is reported.
    if (VirtKey == VK_SHIFT) return (KeyIsDown(VK_SHIFT) || KeyIsDown(VK_LSHIFT) || KeyIsDown(VK_RSHIFT)) ? SHORT(-32768) : 0;
    if (VirtKey == VK_CONTROL) return (KeyIsDown(VK_CONTROL) || KeyIsDown(VK_LCONTROL) || KeyIsDown(VK_RCONTROL)) ? SHORT(-32768) : 0;
    if (VirtKey == VK_MENU) return (KeyIsDown(VK_MENU) || KeyIsDown(VK_LMENU) || KeyIsDown(VK_RMENU)) ? SHORT(-32768) : 0;
    return KeyIsDown(VirtKey) ? SHORT(-32768) : 0;
}
SHORT GetAsyncKeyState(int VirtKey) { return GetKeyState(VirtKey); }

BOOL GetCursorPos(TPoint* Point) {
    if (!Point) return FALSE;
    // Without an application object the position is (0, 0) and the call still succeeds.
    QPoint P = QGuiApplication::instance() ? QCursor::pos() : QPoint();
    *Point = TPoint(P.x(), P.y());
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    if (!QGuiApplication::instance()) return FALSE;
    // a confined mouse stays inside its rectangle (right and bottom edge excluded);
    // free, the rectangle is the whole screen and the position is left alone
    TRect Clip;
    if (GetClipCursor(&Clip) && Clip != TRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
        // With Left 100 and Right 200, 250 becomes 199 and 50 becomes 100. The inner max covers a
        // rectangle without width, where Right - 1 lies below Left: std::clamp requires its lower
        // bound not to exceed the upper one.
        X = std::clamp(X, Clip.Left, std::max(Clip.Left, Clip.Right - 1));
        Y = std::clamp(Y, Clip.Top, std::max(Clip.Top, Clip.Bottom - 1));
    }
    QCursor::setPos(X, Y);
    return TRUE;
}

HWND SetCapture(HWND Wnd) {
    TControl* Old = GetCaptureControl();
    HWND OldH = nullptr;
    // The capture may belong to a control that is no TWinControl, or to one without an allocated
    // handle; the previous holder is then reported as nullptr.
    if (auto* W = dynamic_cast<TWinControl*>(Old)) OldH = W->HandleAllocated() ? W->Handle() : nullptr;
    // A handle without a control gives nullptr here, which releases the capture just as
    // ReleaseCapture does.
    SetCaptureControl(ControlOfHandle(Wnd));
    return OldH;
}
HWND GetCapture() {
    auto* W = dynamic_cast<TWinControl*>(GetCaptureControl());
    return W ? W->Handle() : nullptr;
}
BOOL ReleaseCapture() {
    SetCaptureControl(nullptr);
    return TRUE;
}
HWND GetFocus() {
    TWinControl* W = FindFocusedControl();
    return W ? W->Handle() : nullptr;
}
HWND SetFocus(HWND Wnd) {
    // Read before the focus moves, since the previous holder is the return value. A handle without
    // a control leaves the focus where it is.
    HWND Old = GetFocus();
    if (TWinControl* C = ControlOfHandle(Wnd)) C->SetFocus();
    return Old;
}

int GetSystemMetrics(int Index) {
    // Only the primary screen is measured; without an application object or a screen the size is
    // taken as 800 x 600. An index not listed below gives 0.
    QScreen* S = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    switch (Index) {
        case SM_CXSCREEN: case SM_CXFULLSCREEN: return S ? S->geometry().width() : 800;
        case SM_CYSCREEN: case SM_CYFULLSCREEN: return S ? S->geometry().height() : 600;
        case SM_CXVSCROLL: case SM_CYHSCROLL: return 16;
        case SM_CYCAPTION: return 19;
        case SM_CXBORDER: case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
        case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 19;
        case SM_MOUSEPRESENT: return 1;
        case SM_CXFRAME: case SM_CYFRAME: return 4;
        case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
        case SM_SWAPBUTTON: return 0;
        case SM_CMOUSEBUTTONS: return 3;
        default: return 0;
    }
}
