// TControl, TWinControl, TCustomControl, TGraphicControl.
#include "Controls.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>

#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "Forms.h"
#include "Menus.h"
#include "TextProbe.h"
#include "Windows.h"

namespace {
// Builds a tree of controls on Qt widgets. Each window control can own a widget, made on demand,
// whose events an input bridge turns into Windows-style messages sent through Perform and WndProc;
// windowless children get their mouse messages and drawing surface from their parent. Painting
// goes to a retained image: invalidating marks a window dirty, a deferred flush runs the paint
// code, and the widget's paint event copies the image to the screen. Handlers may destroy the
// control that called them, so much of the code checks a flag or a cleared pointer after calling
// out.
bool IsLoadingState(const TComponent* C) {
    return C->ComponentState().Contains(csLoading) || C->ComponentState().Contains(csReading);
}
// The control that receives mouse input wherever the pointer is, or nullptr. The TControl
// destructor clears it, so it does not outlive its control.
TControl* gCaptureControl = nullptr;
// Window controls between constructor and destructor. FlushPaints checks its copied pointers
// against this set before touching them, and Widget refuses to make a widget for a control that
// has left it.
std::set<TWinControl*> gLiveWin;
std::set<TWinControl*> gRepainted;  // surfaces painted since their last screen update
// Windows with a surface that waits for painting. MarkDirty adds them, PaintSurface takes them
// out, and hidden ones stay until they are shown or flushed with IncludeHidden.
std::set<TWinControl*> gDirty;
// True from the moment MarkDirty defers a flush until that flush starts, so a burst of
// invalidations shares one flush. The widget's paint event also reads it to leave painting to the
// flush.
bool gFlushPosted = false;
}  // namespace

// ---------------------------------------------------------------------------
// Free functions
// ---------------------------------------------------------------------------
TShiftState KeysToShiftState(WORD Keys) {
    TShiftState S;
    if (Keys & MK_SHIFT) S << ssShift;
    if (Keys & MK_CONTROL) S << ssCtrl;
    if (Keys & MK_LBUTTON) S << ssLeft;
    if (Keys & MK_RBUTTON) S << ssRight;
    if (Keys & MK_MBUTTON) S << ssMiddle;
    // The mouse key flags carry no Alt bit, so Alt comes from the key state, where a negative
    // value means the key is down.
    if (GetKeyState(VK_MENU) < 0) S << ssAlt;
    return S;
}

TShiftState KeyDataToShiftState(LONG KeyData) {
    TShiftState S;
    if (GetKeyState(VK_SHIFT) < 0) S << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) S << ssCtrl;
    // This is the Alt bit that TInputBridge::Key puts into the key data; Shift and Ctrl are not in
    // there and come from the key state.
    if (KeyData & 0x20000000) S << ssAlt;
    return S;
}

// A hint may hold two texts split by the first bar: "Save|Saves the file" gives "Save" here and
// "Saves the file" from GetLongHint. Without a bar both return the whole text.
std::string GetShortHint(const std::string& Hint) {
    auto P = Hint.find('|');
    return P == std::string::npos ? Hint : Hint.substr(0, P);
}

std::string GetLongHint(const std::string& Hint) {
    auto P = Hint.find('|');
    return P == std::string::npos ? Hint : Hint.substr(P + 1);
}

TControl* GetCaptureControl() { return gCaptureControl; }

void SetCaptureControl(TControl* Control) {
    if (gCaptureControl == Control) return;
    TControl* Old = gCaptureControl;
    // Switched before the old holder is told, so its WM_CAPTURECHANGED handler already sees the
    // new holder.
    gCaptureControl = Control;
    if (Old) Old->Perform(WM_CAPTURECHANGED, 0, 0);
}

TWinControl* FindControl(HWND Handle) { return VandorLayer::ControlOfHandle(Handle); }

TWinControl* FindFocusedControl() {
    QWidget* W = QApplication::instance() ? QApplication::focusWidget() : nullptr;
    if (!W) return nullptr;
    // WidgetAllocated is tested first because Widget would create a widget for a control that has
    // none yet.
    for (TWinControl* C : gLiveWin)
        if (C->WidgetAllocated() && C->Widget() == W) return C;
    return nullptr;
}

// Runs F and hands whatever it throws to the application's exception handler, so that no exception
// travels up through Qt's event code. Callers therefore cannot tell from the return whether F ran
// to its end; they use captured variables for that.
void SafeCall(const std::function<void()>& F) {
    try {
        F();
    } catch (...) {
        try {
            if (Application) Application->HandleException(nullptr);
        } catch (...) {
            // a failing exception display must not take the loop down
        }
    }
}

// ---------------------------------------------------------------------------
// Qt side: the surface widget and the input bridge
// ---------------------------------------------------------------------------
namespace {

// Several cursors share one Qt shape, such as crNoDrop and crNo, and values without a case fall
// back to the arrow.
Qt::CursorShape CursorShape(TCursor C) {
    switch (C) {
        case crNone: return Qt::BlankCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass: case crSQLWait: return Qt::WaitCursor;
        case crAppStart: return Qt::BusyCursor;
        case crDrag: case crMultiDrag: return Qt::DragMoveCursor;
        case crNoDrop: case crNo: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

QCursor LayerQtCursor(TCursor C) {
    QImage Img;
    int X = 0, Y = 0;
    // Only positive numbers are looked up among the screen's custom cursors, with X and Y as the
    // hot spot. A number not found there goes through CursorShape and ends as the arrow unless it
    // has a case.
    if (C > 0 && Screen && Screen->CustomCursor(C, Img, X, Y)) return QCursor(QPixmap::fromImage(Img), X, Y);
    return QCursor(CursorShape(C));
}

// Key conversion Qt -> virtual key
WORD QtKeyToVirtualKey(int Key, Qt::KeyboardModifiers Mods) {
    bool Keypad = Mods & Qt::KeypadModifier;
    // Digits depend on where they were typed: 5 on the keypad gives VK_NUMPAD0 + 5, on the main
    // keys the character code of '5'.
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Keypad ? WORD(VK_NUMPAD0 + (Key - Qt::Key_0)) : WORD('0' + (Key - Qt::Key_0));
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return WORD('A' + (Key - Qt::Key_A));
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return WORD(VK_F1 + (Key - Qt::Key_F1));
    switch (Key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Clear: return VK_CLEAR;
        case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: case Qt::Key_AltGr: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Print: return VK_SNAPSHOT;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Help: return VK_HELP;
        case Qt::Key_Meta: return VK_LWIN;
        case Qt::Key_Menu: return VK_APPS;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        case Qt::Key_ScrollLock: return VK_SCROLL;
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return Keypad ? VK_ADD : WORD(0xBB);
        case Qt::Key_Minus: return Keypad ? VK_SUBTRACT : WORD(0xBD);
        case Qt::Key_Period: return Keypad ? VK_DECIMAL : WORD(0xBE);
        case Qt::Key_Slash: return Keypad ? VK_DIVIDE : WORD(0xBF);
        case Qt::Key_Comma: return 0xBC;
        case Qt::Key_Semicolon: return 0xBA;
        // Zero means there is no virtual key. TInputBridge::Key then sends no key message but
        // still sends the event's text as characters.
        default: return 0;
    }
}

// Virtual key -> Qt key (for the test seams)
int VirtualKeyToQtKey(WORD VK) {
    if (VK >= '0' && VK <= '9') return Qt::Key_0 + (VK - '0');
    if (VK >= 'A' && VK <= 'Z') return Qt::Key_A + (VK - 'A');
    if (VK >= VK_F1 && VK <= VK_F1 + 23) return Qt::Key_F1 + (VK - VK_F1);
    // Keypad digits become the plain Qt digit keys, so a caller that wants VK_NUMPAD5 back from
    // QtKeyToVirtualKey must also pass the keypad modifier.
    if (VK >= VK_NUMPAD0 && VK <= VK_NUMPAD9) return Qt::Key_0 + (VK - VK_NUMPAD0);
    switch (VK) {
        case VK_BACK: return Qt::Key_Backspace;
        case VK_TAB: return Qt::Key_Tab;
        case VK_RETURN: return Qt::Key_Return;
        case VK_SHIFT: return Qt::Key_Shift;
        case VK_CONTROL: return Qt::Key_Control;
        case VK_MENU: return Qt::Key_Alt;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_SPACE: return Qt::Key_Space;
        case VK_PRIOR: return Qt::Key_PageUp;
        case VK_NEXT: return Qt::Key_PageDown;
        case VK_END: return Qt::Key_End;
        case VK_HOME: return Qt::Key_Home;
        case VK_LEFT: return Qt::Key_Left;
        case VK_UP: return Qt::Key_Up;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_DOWN: return Qt::Key_Down;
        case VK_INSERT: return Qt::Key_Insert;
        case VK_DELETE: return Qt::Key_Delete;
        case VK_ADD: return Qt::Key_Plus;
        case VK_SUBTRACT: return Qt::Key_Minus;
        case VK_MULTIPLY: return Qt::Key_Asterisk;
        case VK_DIVIDE: return Qt::Key_Slash;
        case VK_DECIMAL: return Qt::Key_Period;
        default: return 0;
    }
}

namespace VandorLayer {
// How many Qt event handlers of this layer are running, one inside the other. While it is above
// zero, DestroyWidget postpones the deletion of widgets.
int EventDepth = 0;
}
namespace {
// Screen refreshes counted per control. The TWinControl destructor removes the entry, so a new
// control at the same address starts from zero.
std::map<TWinControl*, int> gRefreshes;
// Counts a handler for the length of a scope; the destructor takes it back on early returns and
// exceptions too.
struct TDepth {
    TDepth() { ++VandorLayer::EventDepth; }
    ~TDepth() { --VandorLayer::EventDepth; }
};
}  // namespace

void VandorLayer::CountScreenRefresh(TWinControl* C) { ++gRefreshes[C]; }
int VandorLayer::ScreenRefreshes(TWinControl* C) {
    // Looked up with find, since operator[] would add an entry for a control that was never
    // refreshed.
    auto It = gRefreshes.find(C);
    return It == gRefreshes.end() ? 0 : It->second;
}
void VandorLayer::ForgetControl(TWinControl* C) { gRefreshes.erase(C); }
// Reads and clears in one step: true once after a paint, then false until PaintSurface runs again.
bool VandorLayer::TakeSurfaceRepaint(TWinControl* C) { return gRepainted.erase(C) > 0; }

// ---------------------------------------------------------------------------
// TSurfaceWidget
// ---------------------------------------------------------------------------
TSurfaceWidget::TSurfaceWidget(TWinControl* Control, QWidget* Parent, Qt::WindowFlags Flags)
    : QWidget(Parent, Flags), FControl(Control) {
    // Both attributes stop Qt from clearing the background first. That holds because paintEvent
    // covers the whole widget, with the surface and the fill for what it leaves, or with the plain
    // colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

TSurfaceWidget::~TSurfaceWidget() = default;

// Copies the retained surface to the screen. Application paint code runs from here only for a
// dirty, showing window that no posted flush will handle and that is not painting already.
void TSurfaceWidget::paintEvent(QPaintEvent*) {
    TDepth Depth;
    TWinControl* C = FControl;
    if (!C) return;
    // The posted flush paints dirty surfaces outside Qt's paint event (a Paint may
    // show a box); only without one pending is the Paint run here.
    if (C->SurfaceDirty() && !gFlushPosted && !C->FInPaint && C->Showing()) {
        bool Destroyed = false;
        // The TWinControl destructor sets the flag this pointer leads to. Paint code may destroy
        // the control, so the flag lives on the stack, and a caller further out with its own flag
        // is told as well before leaving. The same pattern is used in SendSize and PaintSurface.
        bool* Old = C->FDestroyedFlag;
        C->FDestroyedFlag = &Destroyed;
        C->PaintSurface();
        if (Destroyed) {
            if (Old) *Old = true;
            return;
        }
        C->FDestroyedFlag = Old;
    }
    if (!FControl) return;
    // Postponed drawing has to reach the image before it is copied below.
    C->FlushPutOff();
    // From here a new drawing may ask for another screen update; ScheduleScreenUpdate ignores
    // requests while this is set.
    C->FScreenUpdatePending = false;
    QPainter P(this);
    if (QImage* S = C->FSurface.get()) {
        if (C->FSurfaceCanvas) C->FSurfaceCanvas->Release();
        P.drawImage(0, 0, *S);
        // what the surface leaves (the corner between two window scroll bars)
        QRegion Rest = QRegion(rect()).subtracted(QRegion(S->rect()));
        if (!Rest.isEmpty()) {
            P.setClipRegion(Rest);
            P.fillRect(rect(), QColor::fromRgb(ColorToQRgb(ColorToRGB(clBtnFace))));
        }
    } else {
        // Without a surface yet, the widget shows the control's plain colour.
        P.fillRect(rect(), QColor::fromRgb(ColorToQRgb(ColorToRGB(C->Color()))));
    }
    VandorLayer::CountScreenRefresh(C);
}

// ---------------------------------------------------------------------------
// TInputBridge
// ---------------------------------------------------------------------------
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

// Consume is what the filter answers for most mouse and key events: true keeps them from the
// widget's own handling, false lets the widget process them after the control has seen them.
TInputBridge::TInputBridge(TWinControl* Control, bool Consume) : FControl(Control), FConsume(Consume) {}

// The bridge is a child of the widget and dies with it. When the control goes first, FControl has
// already been cleared and nothing is touched here.
TInputBridge::~TInputBridge() {
    if (FControl) {
        // Qt deleted the widget: the control forgets it
        FControl->FWidget = nullptr;
        FControl->FBridge = nullptr;
    }
}

// Brings the layer's key state in line with the event before messages are sent, because
// GetKeyState is what handlers and KeyDataToShiftState consult.
static void SyncModifiers(Qt::KeyboardModifiers M) {
    VandorLayer::SetKeyState(VK_SHIFT, M & Qt::ShiftModifier);
    VandorLayer::SetKeyState(VK_CONTROL, M & Qt::ControlModifier);
    VandorLayer::SetKeyState(VK_MENU, M & Qt::AltModifier);
}

static WPARAM MouseKeys(Qt::MouseButtons B, Qt::KeyboardModifiers M) {
    WPARAM K = 0;
    if (B & Qt::LeftButton) K |= MK_LBUTTON;
    if (B & Qt::RightButton) K |= MK_RBUTTON;
    if (B & Qt::MiddleButton) K |= MK_MBUTTON;
    if (M & Qt::ShiftModifier) K |= MK_SHIFT;
    if (M & Qt::ControlModifier) K |= MK_CONTROL;
    return K;
}

// Follows the parent for as long as a control takes its setting from there, then returns the
// ShowHint of the control where the chain ends, at the latest the topmost one.
static bool EffectiveShowHint(const TControl* C) {
    while (C) {
        if (!C->ParentShowHint() || !C->Parent()) return C->ShowHint();
        C = C->Parent();
    }
    return false;
}

// Records which windowless child the mouse is over, with nullptr for none, and sends leave and
// enter messages when that changes. The hint and the widget's cursor follow.
void TInputBridge::TrackMouseControl(TControl* Now) {
    if (Now == FMouseControl) return;
    TControl* Old = FMouseControl;
    // Stored before the messages go out, so a handler that leads back here with the same control
    // finds nothing to do.
    FMouseControl = Now;
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    if (Now) Now->Perform(CM_MOUSEENTER, 0, 0);
    if (Application) Application->NotifyHintControl(Now ? Now : FControl);
    // The handlers above may have destroyed the window, so FControl is tested again.
    if (FControl && FControl->WidgetAllocated()) {
        TCursor Cur = Now ? Now->Cursor() : crDefault;
        // The child's cursor wins, then the window's own; if both are crDefault the widget's
        // cursor is unset and Qt uses the inherited one.
        if (Cur == crDefault) Cur = FControl->Cursor();
        if (Cur == crDefault) FControl->Widget()->unsetCursor();
        else FControl->Widget()->setCursor(LayerQtCursor(Cur));
    }
}

// Turns one Qt mouse event into one Windows mouse message for the control, or for the window of
// the control that holds the capture. Nothing is sent while the widget is disabled.
bool TInputBridge::Mouse(QEvent* E) {
    auto* ME = static_cast<QMouseEvent*>(E);
    TWinControl* C = FControl;
    QWidget* W = C->Widget();
    if (!W || !W->isEnabled()) return FConsume;
    SyncModifiers(ME->modifiers());
    VandorLayer::SetKeyState(VK_LBUTTON, ME->buttons() & Qt::LeftButton);
    VandorLayer::SetKeyState(VK_RBUTTON, ME->buttons() & Qt::RightButton);
    VandorLayer::SetKeyState(VK_MBUTTON, ME->buttons() & Qt::MiddleButton);

    QPoint P = ME->position().toPoint();
    TWinControl* Target = C;
    TControl* Cap = GetCaptureControl();
    if (Cap) {
        // The event came to this widget, but the captured control may live on another window's
        // surface. The message then goes to that window, with the point mapped through screen
        // coordinates into its widget.
        TWinControl* Owner = Cap->SurfaceOwner();
        if (Owner && Owner != C && Owner->WidgetAllocated()) {
            Target = Owner;
            P = Owner->Widget()->mapFromGlobal(ME->globalPosition().toPoint());
        }
    }
    UINT Msg = WM_MOUSEMOVE;
    Qt::MouseButton B = ME->button();
    switch (E->type()) {
        case QEvent::MouseButtonPress:
            // Buttons other than right and middle are treated as the left one.
            Msg = B == Qt::RightButton ? WM_RBUTTONDOWN : B == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
            break;
        case QEvent::MouseButtonDblClick:
            Msg = B == Qt::RightButton ? WM_RBUTTONDBLCLK : B == Qt::MiddleButton ? WM_MBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            break;
        case QEvent::MouseButtonRelease:
            Msg = B == Qt::RightButton ? WM_RBUTTONUP : B == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
            break;
        default: break;
    }
    if (Msg == WM_MOUSEMOVE && Target == C) {
        TControl* Under = nullptr;
        // Searched from the end because later children are painted later and lie on top.
        for (int i = C->ControlCount() - 1; i >= 0; --i) {
            TControl* Ch = C->Controls(i);
            if (dynamic_cast<TGraphicControl*>(Ch) && Ch->Visible() && PtInRect(Ch->BoundsRect(), TPoint(P.x(), P.y()))) {
                Under = Ch;
                break;
            }
        }
        TrackMouseControl(Under);
        // The leave and enter handlers may have destroyed the control; C and Target would then be
        // dangling.
        if (!FControl) return FConsume;
    }
    // Qt leaves the released button out of buttons(), so a left release arrives without
    // MK_LBUTTON, and MouseUp sees no ssLeft.
    WPARAM Keys = MouseKeys(ME->buttons(), ME->modifiers());
    LPARAM L = PointToLParam(P.x(), P.y());
    SafeCall([&] { Target->Perform(Msg, Keys, L); });
    return FConsume;
}

// Turns a Qt key event into key and character messages. The order matters: Tab may be left to Qt,
// Enter and Escape are offered to the form, then the key message is sent, and last the characters
// of the event's text.
bool TInputBridge::Key(QEvent* E, bool Down) {
    auto* KE = static_cast<QKeyEvent*>(E);
    TWinControl* C = FControl;
    QWidget* W = C->Widget();
    if (!W || !W->isEnabled()) return FConsume;
    SyncModifiers(KE->modifiers());
    WORD VK = QtKeyToVirtualKey(KE->key(), KE->modifiers());
    bool Alt = KE->modifiers() & Qt::AltModifier;
    if (VK == VK_TAB) {
        // Asks the control whether it wants Tab itself. If not, false is returned for press and
        // release, and Qt moves the focus.
        LRESULT Code = 0;
        SafeCall([&] { Code = C->Perform(WM_GETDLGCODE, 0, 0); });
        if (!(Code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) return false;  // Qt moves the focus
    }
    if (VK) VandorLayer::SetKeyState(VK, Down);
    // The low bits hold a repeat count of 1. Alt adds 0x20000000, a repeated press 0x40000000, and
    // a release sets the top two bits, as in the Windows key messages.
    LONG KeyData = 1;
    if (Alt) KeyData |= 0x20000000;
    if (!Down) KeyData |= LONG(0xC0000000u);
    else if (KE->isAutoRepeat()) KeyData |= 0x40000000;
    if (Down && FConsume && !Alt && (VK == VK_RETURN || VK == VK_ESCAPE)) {
        // dialog keys: Enter and Escape go to the form (its default and cancel
        // buttons) unless the control asks for them; a key the form takes
        // reaches the control neither as WM_KEYDOWN nor as WM_CHAR
        bool Taken = false;
        SafeCall([&] {
            LRESULT Code = C->Perform(WM_GETDLGCODE, 0, 0);
            // Asking for the dialog code runs control code, which may destroy the control, so
            // FControl is tested before C is used again.
            if (!FControl || (Code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) return;
            if (TCustomForm* F = C->GetParentForm()) Taken = F->Perform(CM_DIALOGKEY, VK, KeyData) != 0;
        });
        if (Taken || !FControl) return FConsume;
    }
    bool Alive = true;
    SafeCall([&] {
        // With Alt held the WM_SYS variants are used. A key without a virtual key code skips this
        // message and goes on to its text.
        if (VK) C->Perform(Down ? (Alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (Alt ? WM_SYSKEYUP : WM_KEYUP), VK, KeyData);
        if (!FControl) { Alive = false; return; }
        if (Down) {
            QString T = KE->text();
            for (QChar Ch : T) {
                // Tested before each character, since the handler of the previous message may have
                // destroyed the control.
                if (!FControl) break;
                ushort U = Ch.unicode();
                if (U == 0 || U >= 256) {
                    // the Windows-1252 characters of the 0x80..0x9F row
                    QByteArray B = QString(Ch).toLatin1();
                    // The euro sign U+20AC is sent as 0x80. Another character above 255 is skipped
                    // when its Latin-1 conversion is empty or a question mark.
                    if (U == 0x20AC) U = 0x80;
                    else if (B.isEmpty() || B[0] == '?') continue;
                    else U = static_cast<unsigned char>(B[0]);
                }
                C->Perform(Alt ? WM_SYSCHAR : WM_CHAR, U, KeyData);
            }
        }
    });
    (void)Alive;
    return FConsume;
}

// Entry point for the Qt events of the control's widget. Its result tells Qt whether the event is
// used up: mouse and key events answer through Mouse and Key, tooltips are kept, focus, enter and
// leave events go on to the widget.
bool TInputBridge::eventFilter(QObject* Watched, QEvent* E) {
    TWinControl* C = FControl;
    if (!C || Watched != C->FWidget) return false;
    // A control whose window is being torn down gets no more events, even if its own destructor
    // has not started yet.
    for (TControl* P = C; P; P = P->Parent())
        if (P->ComponentState().Contains(csDestroying)) return false;
    // While this counts, a widget destroyed by a handler is only hidden and deleted later, since
    // Qt is still working with it.
    TDepth Depth;
    switch (E->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(E);
        case QEvent::KeyPress: return Key(E, true);
        case QEvent::KeyRelease: return Key(E, false);
        case QEvent::FocusIn:
            SafeCall([&] { C->Perform(WM_SETFOCUS, 0, 0); });
            return false;
        case QEvent::FocusOut:
            SafeCall([&] { C->Perform(WM_KILLFOCUS, 0, 0); });
            return false;
        case QEvent::Enter:
            SafeCall([&] {
                C->Perform(CM_MOUSEENTER, 0, 0);
                // The enter handler may have destroyed the control, hence the test before C is
                // passed on.
                if (FControl && Application) Application->NotifyHintControl(C);
            });
            return false;
        case QEvent::Leave:
            SafeCall([&] {
                TrackMouseControl(nullptr);
                if (FControl) C->Perform(CM_MOUSELEAVE, 0, 0);
                if (FControl && Application) Application->NotifyHintControl(nullptr);
            });
            return false;
        case QEvent::ToolTip: {
            auto* HE = static_cast<QHelpEvent*>(E);
            // The hint of the topmost visible windowless child under the pointer is used, or the
            // window's own when there is none.
            TControl* Ctl = C;
            for (int i = C->ControlCount() - 1; i >= 0; --i) {
                TControl* Ch = C->Controls(i);
                if (dynamic_cast<TGraphicControl*>(Ch) && Ch->Visible() && PtInRect(Ch->BoundsRect(), TPoint(HE->pos().x(), HE->pos().y()))) {
                    Ctl = Ch;
                    break;
                }
            }
            std::string H = GetShortHint(Ctl->Hint());
            if (EffectiveShowHint(Ctl) && !H.empty() && (!Application || Application->ShowHint())) {
                for (char& ch : H)
                    if (ch == '\r') ch = '\n';
                QToolTip::showText(HE->globalPos(), QString::fromStdString(H), C->FWidget);
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// TControl
// ---------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    // A change made directly to the font object reaches the control through this handler, which
    // ends in CM_FONTCHANGED.
    FFont->OnChange = [this](TObject* S) { FontChanged(S); };
}

// Clears what still points at this control before it goes: the menu's free notification, the
// capture, the hint tracking, the parent's hover tracking and the parent's lists. The font's
// handler is cut last, as it captures this.
TControl::~TControl() {
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    if (gCaptureControl == this) gCaptureControl = nullptr;
    VandorLayer::ForgetHintControl(this);
    if (FParent) {
        if (FParent->FBridge && FParent->FBridge->FMouseControl == this) FParent->FBridge->FMouseControl = nullptr;
        FParent->RemoveControl(this);
    }
    FFont->OnChange = nullptr;
}

// Besides the control itself, its descendants are refused: if A holds B, making B the parent of A
// throws, because the parent chain would become a ring and the walks up it would not end. nullptr
// just detaches the control.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    for (TWinControl* P = AParent; P; P = P->Parent())
        if (P == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

// Negative sizes become 0, and bounds equal to the current ones cause no messages. The fields are
// stored before BoundsChanged runs, so handlers see the new bounds.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    bool Moved = ALeft != FLeft || ATop != FTop;
    bool Resized = AWidth != FWidth || AHeight != FHeight;
    if (!Moved && !Resized) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged(Moved, Resized);
    // An aligned control that changes its bounds makes the parent lay out again. During that
    // layout AlignControls itself calls SetBounds, and the FAligning test keeps it from starting
    // over.
    if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
}

void TControl::BoundsChanged(bool, bool Resized) {
    if (FParent) FParent->Invalidate();
    // While loading, no resize event is fired.
    if (Resized && !ComponentState().Contains(csLoading)) Resize();
}

TRect TControl::ClientRect() const { return TRect(0, 0, FWidth, FHeight); }
void TControl::SetClientWidth(int Value) { SetWidth(Value); }
void TControl::SetClientHeight(int Value) { SetHeight(Value); }
void TControl::SetClientSize(int W, int H) {
    SetClientWidth(W);
    SetClientHeight(H);
}

// A window with a widget asks Qt for its screen position. Others add their own position to the
// parent's origin: a child at (10, 20) in a parent whose origin is (100, 100) gets (110, 120).
TPoint TControl::ClientOrigin() const {
    if (auto* W = dynamic_cast<const TWinControl*>(this)) {
        if (W->WidgetAllocated()) {
            QPoint G = const_cast<TWinControl*>(W)->Widget()->mapToGlobal(QPoint(0, 0));
            return TPoint(G.x(), G.y());
        }
    }
    if (!FParent) return TPoint(FLeft, FTop);
    TPoint P = FParent->ClientOrigin();
    return TPoint(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
    TPoint O = ClientOrigin();
    return TPoint(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
    TPoint O = ClientOrigin();
    return TPoint(P.X - O.X, P.Y - O.Y);
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    // Done for alNone as well, because the remaining aligned controls may take the space this one
    // gives up.
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    VisibleChanged();
    Perform(CM_VISIBLECHANGED, Value, 0);
    // Hidden controls are left out of the layout, so their neighbours must be placed again.
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::VisibleChanged() {
    if (FParent) FParent->Invalidate();
}

// Needs the whole chain of parents to be showing; a control without a parent does not show by this
// rule.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) {
        // Setting a colour ends the link to the parent's colour, even when both are equal at the
        // moment.
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // A font change of the control's own ends the link to the parent's font. FFontFromParent marks
    // changes that come from adopting that font and keep the link.
    if (!FFontFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::AdoptParentLook() {
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& Value) {
    if (FText == Value) return;
    FText = Value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    if (auto* W = dynamic_cast<TWinControl*>(this); W && W->WidgetAllocated()) {
        if (Value == crDefault) W->Widget()->unsetCursor();
        else W->Widget()->setCursor(LayerQtCursor(Value));
    }
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetHint(const std::string& Value) {
    if (FHint == Value) return;
    FHint = Value;
    // the application's hint follows a hint changed under the mouse
    if (Application && Application->HintControl() == this) Application->NotifyHintControl(this);
}

void TControl::SetShowHint(bool Value) {
    // Cleared before the comparison: giving a value, even the current one, makes it the control's
    // own setting.
    FParentShowHint = false;
    if (FShowHint == Value) return;
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::Invalidate() {
    // A windowless control has no surface of its own, so the parent's surface is painted again,
    // including this control. Window controls override this.
    if (FParent) FParent->Invalidate();
}
void TControl::Update() {
    if (FParent) FParent->Update();
}
void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!FParent) return;
    auto& V = FParent->FControls;
    auto It = std::find(V.begin(), V.end(), this);
    if (It != V.end()) {
        V.erase(It);
        // The end of the list is the top: PaintControls draws it last, and the hit tests search
        // from there. For a window with a widget the Qt stacking is raised to match.
        V.push_back(this);
    }
    if (auto* W = dynamic_cast<TWinControl*>(this); W && W->WidgetAllocated()) W->Widget()->raise();
    else FParent->Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& V = FParent->FControls;
    auto It = std::find(V.begin(), V.end(), this);
    if (It != V.end()) {
        V.erase(It);
        V.insert(V.begin(), this);
    }
    if (auto* W = dynamic_cast<TWinControl*>(this); W && W->WidgetAllocated()) W->Widget()->lower();
    else FParent->Invalidate();
}

// Calls WndProc directly, without a queue, so the message has been handled when this returns.
// Result starts at 0, which is what the caller gets if no handler sets it.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage M{Msg, WParam, LParam, 0};
    WndProc(M);
    return M.Result;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    // The menu reports its destruction, and Notification then clears the field.
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// Opens the menu of the nearest control that has one, going up the parents. A menu with AutoPopup
// off ends the search instead of passing it on, and the popup component is the control that was
// clicked, not the menu's holder.
void TControl::ContextPopup(TPoint ScreenPoint) {
    if (ComponentState().Contains(csDesigning)) return;
    for (TControl* C = this; C; C = C->FParent) {
        TPopupMenu* Menu = C->FPopupMenu;
        if (!Menu) continue;
        if (!Menu->AutoPopup()) return;
        Menu->SetPopupComponent(this);
        Menu->Popup(ScreenPoint.X, ScreenPoint.Y);
        return;
    }
}

void TControl::DoMouseDown(TMessage& M, TMouseButton Button, TShiftState Extra) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    TWMMouse W(M);
    MouseDown(Button, KeysToShiftState(W.Keys) + Extra, W.XPos, W.YPos);
}

void TControl::DoMouseUp(TMessage& M, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    TWMMouse W(M);
    MouseUp(Button, KeysToShiftState(W.Keys), W.XPos, W.YPos);
}

void TControl::WndProc(TMessage& M) {
    if (!FControlStyle.Contains(csDoubleClicks)) {
        if (M.Msg == WM_LBUTTONDBLCLK || M.Msg == WM_RBUTTONDBLCLK || M.Msg == WM_MBUTTONDBLCLK)
            M.Msg -= (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    switch (M.Msg) {
        case WM_LBUTTONDOWN:
            // The capture is taken before the handler runs, so the release reaches this control
            // even if the mouse leaves it. csClicked remembers that the press began here.
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (FControlStyle.Contains(csClickEvents)) FControlState << csClicked;
            DoMouseDown(M, mbLeft, {});
            return;
        case WM_LBUTTONDBLCLK:
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // DblClick runs here, and csClicked is not set, so the release that follows causes no
            // further Click.
            if (FControlStyle.Contains(csClickEvents)) DblClick();
            DoMouseDown(M, mbLeft, {ssDouble});
            return;
        case WM_RBUTTONDOWN: DoMouseDown(M, mbRight, {}); return;
        case WM_RBUTTONDBLCLK: DoMouseDown(M, mbRight, {ssDouble}); return;
        case WM_MBUTTONDOWN: DoMouseDown(M, mbMiddle, {}); return;
        case WM_MBUTTONDBLCLK: DoMouseDown(M, mbMiddle, {ssDouble}); return;
        case WM_LBUTTONUP: {
            // The capture is given up before any handler runs, so a Click that opens another
            // window does not leave the mouse tied to this control.
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
            if (FControlState.Contains(csClicked)) {
                FControlState >> csClicked;
                TWMMouse W(M);
                // A click counts only if the button is let go inside the client area; dragging out
                // before the release cancels it. Click comes before the mouse-up event.
                if (PtInRect(ClientRect(), W.Pos())) Click();
            }
            DoMouseUp(M, mbLeft);
            return;
        }
        case WM_RBUTTONUP: {
            DoMouseUp(M, mbRight);
            TWMMouse W(M);
            // The menu opens after the mouse-up event, at the release point turned into screen
            // coordinates.
            ContextPopup(ClientToScreen(W.Pos()));
            return;
        }
        case WM_MBUTTONUP: DoMouseUp(M, mbMiddle); return;
        case WM_MOUSEMOVE: {
            if (FControlStyle.Contains(csNoStdEvents)) return;
            TWMMouse W(M);
            MouseMove(KeysToShiftState(W.Keys), W.XPos, W.YPos);
            return;
        }
        case WM_PAINT: PaintControl(); return;
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        case CM_FONTCHANGED:
            Invalidate();
            return;
        case CM_PARENTCOLORCHANGED:
            if (FParentColor && FParent) {
                // Sent on only when the colour really differs, which stops the message from
                // running through branches where nothing changes.
                if (FColor != FParent->Color()) {
                    FColor = FParent->Color();
                    Perform(CM_COLORCHANGED, 0, 0);
                }
            }
            return;
        case CM_PARENTFONTCHANGED:
            if (FParentFont && FParent) {
                // Tells FontChanged, which runs from inside Assign, that this is not a font of the
                // control's own. It is cleared on an exception too, or later changes would be
                // taken for the parent's.
                FFontFromParent = true;
                try {
                    FFont->Assign(FParent->Font());
                } catch (...) {
                    FFontFromParent = false;
                    throw;
                }
                FFontFromParent = false;
            }
            return;
        default: DefaultHandler(M); return;
    }
}

void TControl::DefaultHandler(TMessage& M) { M.Result = DefWindowProc(nullptr, M.Msg, M.WParam, M.LParam); }

bool TControl::MouseCapture() const { return gCaptureControl == this; }
void TControl::SetMouseCapture(bool Value) {
    if (Value) SetCaptureControl(this);
    else if (gCaptureControl == this) SetCaptureControl(nullptr);
}

void TControl::Click() { Fire(OnClick, this); }
void TControl::DblClick() { Fire(OnDblClick, this); }
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { Fire(OnMouseDown, this, Button, Shift, X, Y); }
void TControl::MouseMove(TShiftState Shift, int X, int Y) { Fire(OnMouseMove, this, Shift, X, Y); }
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { Fire(OnMouseUp, this, Button, Shift, X, Y); }
void TControl::Resize() { Fire(OnResize, this); }
void TControl::Changed() { Invalidate(); }

// Goes to the topmost parent and returns nullptr when that is not a form, as in a tree not placed
// on one yet.
TCustomForm* TControl::GetParentForm() const {
    const TControl* C = this;
    while (C->Parent()) C = C->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

TCustomForm* GetParentForm(TControl* Control) { return Control ? Control->GetParentForm() : nullptr; }

TWinControl* TControl::SurfaceOwner() { return FParent; }

// Where the control's (0, 0) lies on the surface it draws to: a window has its own surface, a
// windowless control sits at its Left and Top on the parent's.
TPoint TControl::SurfaceOffset() const {
    if (dynamic_cast<const TWinControl*>(this)) return TPoint(0, 0);
    return TPoint(FLeft, FTop);
}

// ---------------------------------------------------------------------------
// TWinControl
// ---------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { gLiveWin.insert(this); }

TWinControl::~TWinControl() {
    // Tells a running PaintSurface, SendSize or paint event of this control that it must not touch
    // its members any more.
    if (FDestroyedFlag) *FDestroyedFlag = true;
    // from here on no Qt event reaches this control or what it owns
    Destroying();
    if (TCustomForm* F = GetParentForm(); F && F != this && F->FActiveControl == this) F->FActiveControl = nullptr;
    // out of the parent's tab list at once (the parent's list holds live windows only)
    if (FParent) FParent->FTabList.erase(std::remove(FParent->FTabList.begin(), FParent->FTabList.end(), this), FParent->FTabList.end());
    if (FBridge) FBridge->FControl = nullptr;
    // Bridge and widget forget the control before the children are deleted, because the widget
    // itself is destroyed only further down, or even later.
    if (auto* S = dynamic_cast<TSurfaceWidget*>(FWidget)) S->FControl = nullptr;
    // The controls this window parents go with it (each leaves its owner's list).
    while (!FControls.empty()) {
        TControl* C = FControls.back();
        // Taken out first, so the child's destructor finds no parent and the list gets shorter
        // with every round.
        RemoveControl(C);
        delete C;
    }
    if (FHandle) VandorLayer::UnregisterHandle(FHandle);
    FHandle = nullptr;
    // Leaves the global sets before the widget is destroyed, so a search or flush started from
    // there cannot find a half-destroyed control.
    gDirty.erase(this);
    gLiveWin.erase(this);
    gRepainted.erase(this);
    VandorLayer::ForgetControl(this);
    DestroyWidget();
    FSurfaceCanvas.reset();
    FSurface.reset();
}

HWND TWinControl::Handle() {
    // The handle is registered on first use, and messages sent to it end in WndProc. The
    // destructor unregisters it, as the registered function captures this.
    if (!FHandle) FHandle = VandorLayer::RegisterHandle([this](TMessage& M) { WndProc(M); }, this);
    return FHandle;
}

bool TWinControl::WidgetAllocated() const { return FWidget != nullptr; }

// Makes the widget on first use. The result may be nullptr: without a QApplication, when
// CreateWidget gives none, or while the control is being destroyed.
QWidget* TWinControl::Widget() {
    if (FWidget) return FWidget;
    if (ComponentState().Contains(csDestroying) || !gLiveWin.count(this)) return nullptr;
    CreateHandleWidget();
    return FWidget;
}

QWidget* TWinControl::CreateWidget(QWidget* ParentWidget) { return new TSurfaceWidget(this, ParentWidget); }

void TWinControl::CreateHandleWidget() {
    if (!QApplication::instance()) return;
    // Asking for the parent's widget can create it, and that creates the widgets of its children,
    // this one included.
    QWidget* PW = FParent ? FParent->Widget() : nullptr;
    if (FWidget) return;  // made while the parent's was made
    QWidget* W = CreateWidget(PW);
    if (!W) return;
    FWidget = W;
    if (PW && W->parentWidget() != PW) W->setParent(PW);
    FBridge = new TInputBridge(this, ConsumesInput());
    FBridge->setParent(W);
    W->installEventFilter(FBridge);
    // Without a pressed button Qt reports mouse moves only when tracking is on; hover messages
    // depend on it.
    W->setMouseTracking(true);
    W->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::NoFocus);
    W->setEnabled(FEnabled);
    if (FCursor != crDefault) W->setCursor(LayerQtCursor(FCursor));
    SyncWidgetGeometry();
    // Only a child widget is shown here; one without a parent widget would appear as a window of
    // its own.
    if (PW) W->setVisible(FVisible);
    // Walks a copy, because creating a child's widget runs code that may change the list.
    for (TControl* C : std::vector<TControl*>(FControls))
        if (auto* WC = dynamic_cast<TWinControl*>(C)) WC->Widget();
    ApplyTabOrder(this);
    WidgetCreated();
    if (HasSurface()) MarkDirty();
}

void TWinControl::DestroyWidget() {
    QWidget* W = FWidget;
    FWidget = nullptr;
    // Both links are cut before the widget is deleted. The bridge dies with the widget, and its
    // destructor would otherwise write into this control.
    if (FBridge) FBridge->FControl = nullptr;
    FBridge = nullptr;
    if (!W) return;
    if (auto* S = dynamic_cast<TSurfaceWidget*>(W)) S->FControl = nullptr;
    if (VandorLayer::EventDepth > 0) {
        // a Qt event is being handled (perhaps for this widget): delete it afterwards
        W->hide();
        W->deleteLater();
    } else {
        delete W;
    }
}

TRect TWinControl::WidgetRect() const { return TControl::ClientRect(); }

// The client area is the widget's area without the space of the scroll bars, and does not become
// negative. SetClientWidth and SetClientHeight add that space back: a client width of 100 beside a
// 17 wide bar needs a width of 117.
TRect TWinControl::ClientRect() const {
    TRect R = WidgetRect();
    TSize S = ScrollBarInsets(this);
    R.Right = std::max(R.Left, R.Right - S.cx);
    R.Bottom = std::max(R.Top, R.Bottom - S.cy);
    return R;
}

void TWinControl::SetClientWidth(int Value) { SetWidth(Value + ScrollBarInsets(this).cx); }
void TWinControl::SetClientHeight(int Value) { SetHeight(Value + ScrollBarInsets(this).cy); }

// For a client area that changes while the bounds stay: the surface is fitted, painted again, and
// WM_SIZE is sent. An existing surface is resized; a missing one is left to the next paint.
void TWinControl::ClientAreaChanged() {
    if (ComponentState().Contains(csDestroying)) return;
    if (FSurface) AllocateSurface();
    MarkDirty();
    SendSize();
}

void TWinControl::SyncWidgetGeometry() {
    // A top-level widget is left out, since its place on the screen is not a position within a
    // parent.
    if (!FWidget || FWidget->isWindow()) return;
    TRect CR = WidgetRect();
    FWidget->setGeometry(FLeft, FTop, CR.Width(), CR.Height());
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FControls[static_cast<size_t>(Index)];
}

// Takes a child over from its old parent and makes it the topmost one. It adopts the parent's
// colour, font and hint setting, windows enter the tab list and have their widget moved or
// created, and layout and painting follow at the end.
void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    if (AControl->FParent) AControl->FParent->RemoveControl(AControl);
    FControls.push_back(AControl);
    AControl->FParent = this;
    AControl->AdoptParentLook();
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        // last in the tab list; a place set before it had a parent is taken now
        // (while loading, the parent's list is sorted at Loaded)
        FTabList.push_back(W);
        if (W->FTabOrder >= 0 && !IsLoadingState(W)) {
            int Place = W->FTabOrder;
            // Set to -1 first, which means the place is now given by the position in the list.
            W->FTabOrder = -1;
            W->SetTabOrder(Place);
        }
        if (W->FWidget) {
            bool Vis = W->FVisible;
            W->FWidget->setParent(FWidget);  // FWidget nullptr: it becomes a window of its own, hidden
            W->SyncWidgetGeometry();
            if (FWidget) W->FWidget->setVisible(Vis);
            else W->FWidget->hide();
        } else if (FWidget) {
            W->Widget();
        }
        if (W->FDirty) W->MarkDirty();
        ApplyTabOrder(this);
    }
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), TRUE);
    if (AControl->FAlign != alNone) Realign();
    if (AControl->FVisible) Invalidate();
}

// Detaches a child without deleting it; a control that is not in the list is ignored. The control
// keeps its widget, hidden and without a parent, for a later InsertControl.
void TWinControl::RemoveControl(TControl* AControl) {
    auto It = std::find(FControls.begin(), FControls.end(), AControl);
    if (It == FControls.end()) return;
    FControls.erase(It);
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
    AControl->FParent = nullptr;
    if (FBridge && FBridge->FMouseControl == AControl) FBridge->FMouseControl = nullptr;
    // The child's canvas draws on this window's surface image and must let go of it.
    if (auto* G = dynamic_cast<TGraphicControl*>(AControl)) G->UnbindCanvas();
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        if (!IsLoadingState(W)) W->FTabOrder = -1;  // a new parent puts it last
        if (W->FWidget && !W->FWidget->isWindow()) {
            W->FWidget->hide();
            W->FWidget->setParent(nullptr);
        }
    }
    // During destruction no messages go out and no layout runs, as derived parts of this object
    // may already be gone.
    if (!ComponentState().Contains(csDestroying)) {
        Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), FALSE);
        if (AControl->FAlign != alNone) Realign();
        Invalidate();
    }
}

bool TWinControl::ContainsControl(TControl* Control) const {
    for (TControl* C = Control; C; C = C->Parent())
        if (C == this) return true;
    return false;
}

// Searches from the top down and returns the first visible child whose bounds hold the point, or
// nullptr. Disabled children are passed over unless AllowDisabled is set.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const {
    for (int i = ControlCount() - 1; i >= 0; --i) {
        TControl* C = FControls[size_t(i)];
        if (C->Visible() && (AllowDisabled || C->Enabled()) && PtInRect(C->BoundsRect(), Pos)) return C;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    // Goes by index because a handler may change the list. The first child that sets a result
    // other than 0 ends the round.
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

TRect TWinControl::GetClientAlignRect() { return ClientRect(); }

void TWinControl::Realign() {
    // Setting bounds during a layout can lead back here; the layout already running is left to
    // finish.
    if (FAligning) return;
    TRect R = GetClientAlignRect();
    AlignControls(nullptr, R);
}

// Lays out the aligned children, with each side taking a strip off the rectangle and alClient
// getting the rest. In a 200 by 100 area, a 20 high top child and a 10 high bottom one leave 70
// for the left and right ones. Top and bottom go first, so they span the full width.
void TWinControl::AlignControls(TControl*, TRect& R) {
    FAligning = true;
    try {
        static const TAlign Order[] = {alTop, alBottom, alLeft, alRight, alClient};
        for (TAlign A : Order) {
            std::vector<TControl*> L;
            for (TControl* C : FControls)
                if (C->FAlign == A && C->FVisible) L.push_back(C);
            // Children on the same side are ordered by their present distance from that edge,
            // which keeps their arrangement from one layout to the next. The stable sort leaves
            // ties in list order.
            std::stable_sort(L.begin(), L.end(), [A](TControl* X, TControl* Y) {
                switch (A) {
                    case alTop: return X->Top() < Y->Top();
                    case alBottom: return X->Top() + X->Height() > Y->Top() + Y->Height();
                    case alLeft: return X->Left() < Y->Left();
                    case alRight: return X->Left() + X->Width() > Y->Left() + Y->Width();
                    default: return false;
                }
            });
            for (TControl* C : L) {
                switch (A) {
                    case alTop:
                        C->SetBounds(R.Left, R.Top, R.Width(), C->Height());
                        // The height is read again after SetBounds, since a resize handler may
                        // have changed it.
                        R.Top += C->Height();
                        break;
                    case alBottom:
                        C->SetBounds(R.Left, R.Bottom - C->Height(), R.Width(), C->Height());
                        R.Bottom -= C->Height();
                        break;
                    case alLeft:
                        C->SetBounds(R.Left, R.Top, C->Width(), R.Height());
                        R.Left += C->Width();
                        break;
                    case alRight:
                        C->SetBounds(R.Right - C->Width(), R.Top, C->Width(), R.Height());
                        R.Right -= C->Width();
                        break;
                    // The rectangle is not reduced here, so several alClient children cover the
                    // same area.
                    case alClient: C->SetBounds(R.Left, R.Top, R.Width(), R.Height()); break;
                    default: break;
                }
            }
        }
    } catch (...) {
        // Cleared on an exception too; left set, it would block later layouts of this window.
        FAligning = false;
        throw;
    }
    FAligning = false;
}

int TWinControl::TabOrder() const {
    // Without a parent, or while loading with a stored place, the wished place is returned;
    // otherwise it is the position in the parent's tab list.
    if (!FParent || (FTabOrder >= 0 && IsLoadingState(this))) return FTabOrder;
    auto& L = FParent->FTabList;
    auto It = std::find(L.begin(), L.end(), static_cast<const TControl*>(this));
    return It == L.end() ? -1 : int(It - L.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (Value < 0) return;
    if (!FParent || IsLoadingState(this)) {
        // Only stored for now: InsertControl or FixupTabList turns it into a real place later.
        FTabOrder = Value;
        return;
    }
    FTabOrder = -1;
    auto& L = FParent->FTabList;
    auto It = std::find(L.begin(), L.end(), static_cast<TControl*>(this));
    if (It == L.end()) return;
    int Cur = int(It - L.begin());
    // Limited to the last place. Moving A to 2 in A, B, C, D removes it first and then inserts at
    // 2, giving B, C, A, D.
    int Place = std::min(Value, int(L.size()) - 1);
    if (Place != Cur) {
        L.erase(It);
        L.insert(L.begin() + Place, this);
    }
    ApplyTabOrder(FParent);
}

// Sorts the tab list by the places stored while loading (the others keep
// theirs; creation order for ties) and renumbers it.
void TWinControl::FixupTabList() {
    std::vector<std::pair<int, TControl*>> Keys;
    for (size_t i = 0; i < FTabList.size(); ++i) {
        auto* W = static_cast<TWinControl*>(FTabList[i]);
        // With stored places 2, none and 0, the keys are 2, 1 and 0, so the three controls end up
        // in reverse order.
        Keys.emplace_back(W->FTabOrder >= 0 ? W->FTabOrder : int(i), W);
        W->FTabOrder = -1;
    }
    std::stable_sort(Keys.begin(), Keys.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (size_t i = 0; i < Keys.size(); ++i) FTabList[i] = Keys[i].second;
    ApplyTabOrder(this);
}

void ApplyTabOrder(TWinControl* Parent) {
    if (!Parent) return;
    QWidget* Prev = nullptr;
    for (TControl* C : Parent->FTabList) {
        auto* W = static_cast<TWinControl*>(C);
        if (!W->FWidget) continue;
        // Qt's tab order works only within one top-level window, so widgets of different windows
        // are not chained. Controls without a widget are skipped and join when theirs is made.
        if (Prev && Prev->window() == W->FWidget->window()) QWidget::setTabOrder(Prev, W->FWidget);
        Prev = W->FWidget;
    }
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    if (FWidget) FWidget->setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

bool TWinControl::CanFocus() const {
    // visible and enabled up to the form (whose own visibility does not count)
    TCustomForm* F = GetParentForm();
    for (const TControl* C = this; C && C != F; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TCustomForm* F = GetParentForm();
    // Remembered before the showing test, so the form knows its active control even while it is
    // hidden.
    if (F && F != this) F->FActiveControl = this;
    if (!Showing()) return;  // takes the focus when the form is shown
    if (QWidget* W = Widget()) {
        if (QWidget* Win = W->window()) Win->activateWindow();
        W->setFocus(Qt::OtherFocusReason);
    }
}

void TWinControl::Invalidate() { MarkDirty(); }

// Requests a repaint without painting. Controls without a surface leave it to Qt; the others enter
// gDirty, and the first one posts a flush if there is a dispatcher. FErase makes the next paint
// clear the background.
void TWinControl::MarkDirty() {
    FDirty = true;
    FErase = true;
    if (!HasSurface()) {
        if (FWidget) FWidget->update();
        return;
    }
    gDirty.insert(this);
    if (!gFlushPosted && VandorLayer::Dispatcher()) {
        gFlushPosted = true;
        VandorLayer::Defer([] {
            // Reset before painting starts, so an invalidation made by paint code can post a new
            // flush.
            gFlushPosted = false;
            TWinControl::FlushPaints(false);
        });
    }
}

void TWinControl::Update() {
    // Paints at once instead of waiting for the flush, but only if something is dirty and the
    // window shows.
    if (FDirty && Showing()) PaintSurface();
}

void TWinControl::Repaint() {
    Invalidate();
    if (Showing()) PaintSurface();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::BoundsChanged(bool, bool Resized) {
    // The widget is moved first, so handlers of WM_SIZE find it at its new place and size.
    SyncWidgetGeometry();
    if (Resized) {
        if (FSurface) AllocateSurface();
        MarkDirty();
        SendSize();
    }
}

// Sends WM_SIZE with the client size, which lays out the children and fires Resize. While loading
// it is only noted, and Loaded sends it once.
void TWinControl::SendSize() {
    if (ComponentState().Contains(csLoading)) {
        FLoadSizePending = true;
        return;
    }
    if (FSizeDepth > 0) {
        // set from inside the WM_SIZE handling: one more WM_SIZE follows it
        FSizePending = true;
        return;
    }
    // Repeats while handlers keep changing the size, at most 8 times, so that two sizes set in
    // turn cannot loop for ever.
    for (int Guard = 0; Guard < 8; ++Guard) {
        FSizePending = false;
        ++FSizeDepth;
        bool Destroyed = false;
        bool* Old = FDestroyedFlag;
        FDestroyedFlag = &Destroyed;
        try {
            TRect CR = ClientRect();
            Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(CR.Width()), WORD(CR.Height())));
        } catch (...) {
            if (Destroyed) {
                if (Old) *Old = true;
                throw;
            }
            FDestroyedFlag = Old;
            --FSizeDepth;
            throw;
        }
        if (Destroyed) {
            // The object is gone: only locals may be used, and an outer caller is told through its
            // own flag. FSizeDepth is not restored, as it went with the object.
            if (Old) *Old = true;
            return;
        }
        FDestroyedFlag = Old;
        --FSizeDepth;
        if (!FSizePending) break;
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Each control with a stored place has the parent's list sorted. The first call clears the
    // stored places, so siblings find nothing left to do.
    if (FParent && FTabOrder >= 0) FParent->FixupTabList();
    if (FLoadSizePending) {
        FLoadSizePending = false;
        SendSize();
    }
}

void TWinControl::SetParent(TWinControl* AParent) { TControl::SetParent(AParent); }

bool TWinControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TWinControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    if (FWidget) FWidget->setEnabled(Value);
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TWinControl::VisibleChanged() {
    if (FWidget && !FWidget->isWindow()) FWidget->setVisible(FVisible);
    // FlushPaints skips hidden windows and leaves them dirty. Marking again on show posts the
    // flush that now paints them.
    if (FVisible && FDirty) MarkDirty();
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(Char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}
void TWinControl::DoEnter() { Fire(OnEnter, this); }
void TWinControl::DoExit() { Fire(OnExit, this); }

static bool IsMouseMessage(UINT Msg) { return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL; }

void TWinControl::WndProc(TMessage& M) {
    if (IsMouseMessage(M.Msg)) {
        // windowless children get the mouse messages over them, and all of them while they capture it
        TWMMouse W(M);
        TControl* Target = nullptr;
        TControl* Cap = gCaptureControl;
        // A windowless child that holds the capture gets every mouse message of its parent, inside
        // its bounds or not. While another window or a child of one holds it, the message is
        // handled by this window itself.
        if (Cap && Cap != this) {
            if (Cap->Parent() == this && !dynamic_cast<TWinControl*>(Cap)) Target = Cap;
        } else if (!Cap) {
            for (int i = ControlCount() - 1; i >= 0; --i) {
                TControl* C = FControls[size_t(i)];
                if (!dynamic_cast<TWinControl*>(C) && C->Visible() && C->Enabled() && PtInRect(C->BoundsRect(), W.Pos())) {
                    Target = C;
                    break;
                }
            }
        }
        if (Target) {
            // The position becomes relative to the child: with the child at (30, 10), a mouse at
            // (35, 12) arrives as (5, 2).
            TMessage T{M.Msg, M.WParam, PointToLParam(W.XPos - Target->Left(), W.YPos - Target->Top()), 0};
            Target->WndProc(T);
            M.Result = T.Result;
            return;
        }
    }
    switch (M.Msg) {
        case WM_PAINT:
            if (HasSurface()) {
                AllocateSurface();
                PaintHandler();
            }
            return;
        case WM_SIZE:
            // Children are laid out before Resize fires, so its handler sees them in their new
            // places.
            Realign();
            if (!ComponentState().Contains(csLoading)) Resize();
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            Word Key = LOWORD(M.WParam);
            KeyDown(Key, KeyDataToShiftState(static_cast<LONG>(M.LParam)));
            // The key is passed by reference and written back, so a WndProc that called this one
            // can see a key the handler changed or set to 0.
            M.WParam = Key;
            return;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            Word Key = LOWORD(M.WParam);
            KeyUp(Key, KeyDataToShiftState(static_cast<LONG>(M.LParam)));
            M.WParam = Key;
            return;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            Char Ch = static_cast<Char>(M.WParam & 0xFF);
            KeyPress(Ch);
            // Goes through unsigned char, because a signed Char such as 0xE4 would otherwise be
            // extended to a huge value.
            M.WParam = static_cast<unsigned char>(Ch);
            return;
        }
        case WM_SETFOCUS: {
            // Keeps the form's active control in step when the focus moves by mouse or Tab rather
            // than through SetFocus.
            if (TCustomForm* F = GetParentForm(); F && F != this) F->FActiveControl = this;
            DoEnter();
            return;
        }
        case WM_KILLFOCUS: DoExit(); return;
        case CM_ENABLEDCHANGED: return;
        case CM_COLORCHANGED:
        case CM_FONTCHANGED:
        case CM_SHOWHINTCHANGED: {
            if (M.Msg != CM_SHOWHINTCHANGED) Invalidate();
            // The change is passed to the children as the matching parent message. Those that
            // follow their parent adopt it, and window children pass it further down.
            UINT Child = M.Msg == CM_COLORCHANGED ? CM_PARENTCOLORCHANGED
                         : M.Msg == CM_FONTCHANGED ? CM_PARENTFONTCHANGED
                                                   : CM_PARENTSHOWHINTCHANGED;
            for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->Perform(Child, 0, 0);
            return;
        }
        default: TControl::WndProc(M); return;
    }
}

// --- the retained surface ---
void TWinControl::AllocateSurface() {
    if (!HasSurface()) return;
    TRect CR = ClientRect();
    // At least 1 by 1, since a QImage of size 0 is null and cannot be drawn on.
    int W = std::max(1, CR.Width()), H = std::max(1, CR.Height());
    if (FSurface && FSurface->width() == W && FSurface->height() == H) return;
    // The canvas is drawing on the image right now, so it cannot be replaced. PaintSurface does it
    // afterwards and marks the window dirty again.
    if (FSurface && FInPaint) {
        FSurfaceResizePending = true;  // re-allocated once the Paint is done
        return;
    }
    // This canvas and those of the windowless children refer to the old image, which is freed
    // below, so they let go of it first.
    if (FSurfaceCanvas) FSurfaceCanvas->Release();
    for (TControl* C : FControls)
        if (auto* G = dynamic_cast<TGraphicControl*>(C)) G->UnbindCanvas();
    auto N = std::make_unique<QImage>(W, H, QImage::Format_RGB32);
    N->fill(ColorToQRgb(ColorToRGB(FColor)));
    // The old picture is kept at the top left, and newly gained area shows the control's colour
    // until the next paint.
    if (FSurface) {
        QPainter P(N.get());
        P.drawImage(0, 0, *FSurface);
    }
    FSurface = std::move(N);
    if (!FSurfaceCanvas) {
        FSurfaceCanvas = std::make_unique<TCanvas>();
        // Drawing on the canvas outside a paint, for instance from an event handler, gets to the
        // screen through this.
        FSurfaceCanvas->OnChange = [this](TObject* S) { SurfaceChanged(S); };
    }
    FSurfaceCanvas->SetImage(FSurface.get());
}

// Gives the image with postponed drawing already in it. The pointer lasts only until the surface
// is allocated again at another size.
QImage* TWinControl::SurfaceImage() {
    AllocateSurface();
    FlushPutOff();
    return FSurface.get();
}

// Notes that FlushDrawing still has to run. It then runs at the latest before the canvas is next
// used, the image is read or the screen is updated, so several changes in between cost one
// drawing.
void TWinControl::DrawingPutOff() {
    if (FPutOff) return;
    AllocateSurface();
    if (!FSurfaceCanvas) return;
    FPutOff = true;
    FSurfaceCanvas->BeforeNextUse = [this] { FlushPutOff(); };
    ScheduleScreenUpdate();
}

void TWinControl::FlushPutOff() {
    if (!FPutOff) return;
    // Cleared, like the hook below, before FlushDrawing runs, because that drawing uses the canvas
    // and would otherwise come back here.
    FPutOff = false;
    if (!FSurfaceCanvas) return;
    FSurfaceCanvas->BeforeNextUse = nullptr;
    FSurfaceCanvas->KeepingState([&] { SafeCall([&] { FlushDrawing(); }); });
}

TCanvas* TWinControl::SurfaceCanvas() {
    AllocateSurface();
    return FSurfaceCanvas.get();
}

void TWinControl::SurfaceChanged(TObject*) {
    // PaintSurface asks for one screen update at its end, so single drawing steps during a paint
    // do not.
    if (FInPaint) return;
    ScheduleScreenUpdate();
}

void TWinControl::ScheduleScreenUpdate() {
    // One request is enough until paintEvent clears the flag. For a hidden window it is not set,
    // or it would stay set without a paint event to clear it.
    if (FScreenUpdatePending || !FWidget || !Showing()) return;
    FScreenUpdatePending = true;
    FWidget->update();
}

// Runs the paint code into the surface now. It returns false without a surface or when called from
// within its own paint, and true otherwise, even if the paint code destroyed the control.
bool TWinControl::PaintSurface() {
    if (!HasSurface() || FInPaint) return false;
    AllocateSurface();
    FlushPutOff();
    // The dirty marks are cleared before the paint code runs, so an invalidation made during it is
    // kept and leads to another paint.
    gDirty.erase(this);
    FDirty = false;
    FInPaint = true;
    bool Destroyed = false;
    bool* Old = FDestroyedFlag;
    FDestroyedFlag = &Destroyed;
    SafeCall([&] { Perform(WM_PAINT, 0, 0); });
    if (Destroyed) {
        if (Old) *Old = true;
        return true;
    }
    FDestroyedFlag = Old;
    FInPaint = false;
    gRepainted.insert(this);
    if (FSurfaceResizePending) {
        // The size changed during the paint; the surface is fitted now and what was just painted
        // is painted again.
        FSurfaceResizePending = false;
        AllocateSurface();
        MarkDirty();
    }
    ScheduleScreenUpdate();
    return true;
}

void TWinControl::PaintHandler() {
    TextProbe::TPaintingScope Scope(this);
    // An opaque control covers its whole area itself, so clearing it first would be wasted work.
    if (FErase && !FControlStyle.Contains(csOpaque)) {
        FSurfaceCanvas->Release();
        FSurface->fill(ColorToQRgb(ColorToRGB(FColor)));
    }
    FErase = true;
    // The window's own drawing comes first and its windowless children go on top, in list order.
    PaintWindow();
    PaintControls();
}

void TWinControl::PaintControls() {
    for (size_t i = 0; i < FControls.size(); ++i) {
        TControl* C = FControls[i];
        if (dynamic_cast<TWinControl*>(C) || !C->Visible()) continue;
        // Each child is guarded on its own, so an exception in one does not keep the others from
        // being painted.
        SafeCall([&] { C->Perform(WM_PAINT, 0, 0); });
    }
}

// Paints the dirty windows, and again those that became dirty meanwhile, until a pass paints
// nothing. A Paint that invalidates itself each time would never finish, so it stops after 8
// passes.
void TWinControl::FlushPaints(bool IncludeHidden) {
    for (int Pass = 0; Pass < 8; ++Pass) {
        std::vector<TWinControl*> L(gDirty.begin(), gDirty.end());
        bool Any = false;
        for (TWinControl* C : L) {
            // The list is a copy, and painting one window may destroy or paint another. The live
            // test comes first, before the pointer is followed.
            if (!gLiveWin.count(C) || !gDirty.count(C)) continue;
            if (!C->FDirty) {
                gDirty.erase(C);
                continue;
            }
            if (IncludeHidden || C->Showing()) {
                C->PaintSurface();
                Any = true;
            }
        }
        if (!Any) break;
    }
}

// ---------------------------------------------------------------------------
// TCustomControl
// ---------------------------------------------------------------------------
TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() = default;

// ---------------------------------------------------------------------------
// TGraphicControl
// ---------------------------------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() { FCanvas.reset(); }

void TGraphicControl::UnbindCanvas() {
    // The image belongs to the parent and is about to be replaced or left behind; BindCanvas
    // attaches the canvas again on the next use.
    if (FCanvas) FCanvas->SetDevice(nullptr);
}

// Points the control's canvas at the parent's surface image, which may have been replaced since
// the last use.
void TGraphicControl::BindCanvas() {
    if (!FParent) return;
    QImage* Img = FParent->SurfaceImage();
    if (!Img) return;
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->OnChange = [this](TObject* S) {
            // Drawing on this canvas changes the parent's picture, so the parent schedules the
            // screen update.
            if (FParent) FParent->SurfaceChanged(S);
        };
    }
    if (FCanvas->Device() != Img) FCanvas->SetImage(Img);
    // The origin lets the control draw from (0, 0): with Left 30 and Top 10, its point (5, 2)
    // lands at (35, 12) on the parent's image.
    if (FCanvas->Origin() != TPoint(FLeft, FTop)) FCanvas->SetOrigin(FLeft, FTop);
    TRect Clip;
    // Limits drawing to the part of the control inside the parent's client area, so it cannot
    // paint over its neighbours or the scroll bars.
    IntersectRect(Clip, BoundsRect(), FParent->ClientRect());
    if (Clip != FBoundClip || !FCanvas->Device()) {
        FBoundClip = Clip;
        FCanvas->SetBaseClip(Clip);
    }
}

// Binds on every call, so the canvas fits the parent's current surface and the control's current
// position. Without a parent there is nothing to draw on and the result is nullptr.
TCanvas* TGraphicControl::Canvas() {
    if (!FParent) return nullptr;
    BindCanvas();
    return FCanvas.get();
}

void TGraphicControl::Invalidate() {
    if (FParent) FParent->Invalidate();
}
void TGraphicControl::Update() {
    if (FParent) FParent->Update();
}
void TGraphicControl::Repaint() {
    Invalidate();
    Update();
}

void TGraphicControl::WndProc(TMessage& Message) {
    if (Message.Msg == WM_PAINT) BindCanvas();
    TControl::WndProc(Message);
}

void TGraphicControl::PaintControl() {
    TextProbe::TPaintingScope Scope(this);
    BindCanvas();
    // Paint is skipped when there is no surface to draw on, so it can rely on a bound canvas.
    if (FCanvas && FCanvas->Device()) Paint();
}

void TGraphicControl::BoundsChanged(bool Moved, bool Resized) { TControl::BoundsChanged(Moved, Resized); }
