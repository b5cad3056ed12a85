// Test seams: dialogs answered and recorded, beeps counted, input delivered,
// paints flushed, pixels read.
#include "TestSeams.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <deque>

#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "Forms.h"
#include "Windows.h"

namespace {
bool gInstalled = false;
// Scripted answers, used up one per dialog; the handler below is consulted only while this queue
// is empty.
std::deque<int> gAnswers;
std::function<int(const TestSeams::TDialogRecord&)> gHandler;
std::vector<TestSeams::TDialogRecord> gDialogs;
std::vector<TestSeams::TBeepRecord> gBeeps;
}  // namespace

namespace VandorLayer {

bool TestMode() { return gInstalled; }

// In test mode Real is never called, so nothing can block waiting for a user. Otherwise the call
// goes straight to Real and leaves no record.
int RunDialog(const TDialogRequest& Request, const std::function<int()>& Real) {
    if (!gInstalled) return Real();
    TestSeams::TDialogRecord R;
    R.Kind = Request.Kind;
    R.Text = Request.Text;
    R.Caption = Request.Caption;
    R.Flags = Request.Flags;
    R.DlgType = Request.DlgType;
    R.DefaultResult = Request.DefaultResult;
    if (!gAnswers.empty()) {
        R.Answer = gAnswers.front();
        gAnswers.pop_front();
    } else if (gHandler) {
        // The handler sees the request with Answer still 0. The record is stored only after it
        // returns, so Dialogs() does not yet hold this box while the handler runs, and a box
        // opened from inside the handler is listed before it.
        R.Answer = gHandler(R);
    } else {
        R.Answer = R.DefaultResult;
    }
    gDialogs.push_back(R);
    return R.Answer;
}

// The beep is recorded in either mode; the result is true only outside test mode.
bool RecordBeep(bool Tone, unsigned TypeOrFreq, unsigned Duration) {
    gBeeps.push_back(TestSeams::TBeepRecord{Tone, TypeOrFreq, Duration});
    return !gInstalled;
}

}  // namespace VandorLayer

namespace TestSeams {

void Install() {
    if (gInstalled) return;
    gInstalled = true;
    SetManualTimers(true);
    // The setting needs an application object, so one must exist by the first Install; later calls
    // return early. With it, closing a test's last window does not end the application.
    if (QCoreApplication::instance()) QApplication::setQuitOnLastWindowClosed(false);
}

bool Installed() { return gInstalled; }

void QueueAnswer(int Result) { gAnswers.push_back(Result); }
void SetDialogHandler(std::function<int(const TDialogRecord&)> Handler) { gHandler = std::move(Handler); }
const std::vector<TDialogRecord>& Dialogs() { return gDialogs; }
// Also drops answers still queued, so that leftovers cannot reach the next test's dialogs. The
// handler stays set.
void ClearDialogs() {
    gDialogs.clear();
    gAnswers.clear();
}

int BeepCount() { return int(gBeeps.size()); }
const std::vector<TBeepRecord>& Beeps() { return gBeeps; }
void ClearBeeps() { gBeeps.clear(); }

void ProcessPosted() {
    if (!QCoreApplication::instance()) return;
    // Handling one event may post another; the extra rounds deliver such follow-ups.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Qt holds back deleteLater objects when events are processed outside a running event loop, so
    // their deletion is requested by type. It comes last, after the rounds above that may have
    // scheduled them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FlushPaints() {
    TWinControl::FlushPaints(true);
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int ScreenRefreshCount(TWinControl* Control) { return VandorLayer::ScreenRefreshes(Control); }

// Null controls, controls without a surface owner and owners without an image all give a null
// QImage. The result is a deep copy, so later paints do not alter it.
QImage Surface(TControl* Control) {
    if (!Control) return QImage();
    TWinControl* Owner = Control->SurfaceOwner();
    if (!Owner) return QImage();
    TWinControl::FlushPaints(true);
    QImage* S = Owner->SurfaceImage();
    if (!S) return QImage();
    if (TCanvas* C = Owner->SurfaceCanvas()) C->Release();
    if (Owner == Control) return S->copy();
    TPoint O = Control->SurfaceOffset();
    // A windowless control is drawn on its owner's image: at offset (10, 20) and size 50 x 30 it
    // gets the rectangle from (10, 20) to just before (60, 50).
    return S->copy(O.X, O.Y, Control->Width(), Control->Height());
}

// Each call flushes paints and copies the whole surface; to check many pixels, take Surface once.
// A null image has width 0, so any coordinate then gives clNone.
TColor Pixel(TControl* Control, int X, int Y) {
    QImage I = Surface(Control);
    if (X < 0 || Y < 0 || X >= I.width() || Y >= I.height()) return clNone;
    return QRgbToColor(I.pixel(X, Y));
}

QImage Grab(TWinControl* Control) {
    if (!Control) return QImage();
    QWidget* W = Control->Widget();
    if (!W) return QImage();
    TWinControl::FlushPaints(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A fixed format without alpha lets grabs be compared whatever format the pixmap had.
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// --- input ---
static Qt::KeyboardModifiers Mods(TShiftState S) {
    Qt::KeyboardModifiers M;
    if (S.Contains(ssShift)) M |= Qt::ShiftModifier;
    if (S.Contains(ssCtrl)) M |= Qt::ControlModifier;
    if (S.Contains(ssAlt)) M |= Qt::AltModifier;
    return M;
}

static Qt::MouseButton QtButton(TMouseButton B) {
    return B == mbRight ? Qt::RightButton : B == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// Buttons pressed and not yet released, shared by all controls and kept between calls. A MouseDown
// without its MouseUp therefore makes later moves look like drags.
static Qt::MouseButtons gHeld;

static void SendMouse(TControl* C, QEvent::Type T, Qt::MouseButton B, TShiftState S, int X, int Y) {
    if (!C) return;
    TWinControl* Owner = C->SurfaceOwner();
    if (!Owner) return;
    QWidget* W = Owner->Widget();
    if (!W) return;
    TPoint O = C->SurfaceOffset();
    QPointF Local(X + O.X, Y + O.Y);
    QPointF Global = W->mapToGlobal(Local);
    if (T == QEvent::MouseButtonPress || T == QEvent::MouseButtonDblClick) gHeld |= B;
    // Qt reports the buttons held after the event, so a released button leaves the set before the
    // event is built.
    if (T == QEvent::MouseButtonRelease) gHeld &= ~Qt::MouseButtons(B);
    // Buttons named in the shift state are added to this event only; gHeld does not remember them.
    Qt::MouseButtons Held = gHeld;
    if (S.Contains(ssLeft)) Held |= Qt::LeftButton;
    if (S.Contains(ssRight)) Held |= Qt::RightButton;
    if (S.Contains(ssMiddle)) Held |= Qt::MiddleButton;
    // Qt expects NoButton as the cause of a move; what is held travels in Held.
    QMouseEvent E(T, Local, Global, T == QEvent::MouseMove ? Qt::NoButton : B, Held, Mods(S));
    QCoreApplication::sendEvent(W, &E);
}

void MouseDown(TControl* C, TMouseButton B, TShiftState S, int X, int Y) { SendMouse(C, QEvent::MouseButtonPress, QtButton(B), S, X, Y); }
void MouseMove(TControl* C, TShiftState S, int X, int Y) { SendMouse(C, QEvent::MouseMove, Qt::NoButton, S, X, Y); }
void MouseUp(TControl* C, TMouseButton B, TShiftState S, int X, int Y) { SendMouse(C, QEvent::MouseButtonRelease, QtButton(B), S, X, Y); }

void Click(TControl* C, int X, int Y, TMouseButton B, TShiftState S) {
    MouseDown(C, B, S, X, Y);
    MouseUp(C, B, S, X, Y);
}

// Qt puts MouseButtonDblClick in place of the second press. As the type is given outright, the
// system's double-click interval plays no part.
void DoubleClick(TControl* C, int X, int Y) {
    SendMouse(C, QEvent::MouseButtonPress, Qt::LeftButton, {}, X, Y);
    SendMouse(C, QEvent::MouseButtonRelease, Qt::LeftButton, {}, X, Y);
    SendMouse(C, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, X, Y);
    SendMouse(C, QEvent::MouseButtonRelease, Qt::LeftButton, {}, X, Y);
}

static QString KeyText(WORD VK, TShiftState S) {
    // With Ctrl or Alt the key is a command, not typing, so it carries no text.
    if (S.Contains(ssCtrl) || S.Contains(ssAlt)) return QString();
    // Letter key codes are the capitals: VK 65 without Shift gives 65 - 65 + 97 = 97, "a". Shift
    // does not affect the digits below, so Shift with 1 still gives "1".
    if (VK >= 'A' && VK <= 'Z') return QString(QChar(S.Contains(ssShift) ? VK : VK - 'A' + 'a'));
    if (VK >= '0' && VK <= '9') return QString(QChar(VK));
    if (VK >= VK_NUMPAD0 && VK <= VK_NUMPAD9) return QString(QChar('0' + VK - VK_NUMPAD0));
    if (VK == VK_SPACE) return " ";
    if (VK == VK_RETURN) return "\r";
    if (VK == VK_BACK) return "\b";
    if (VK == VK_ESCAPE) return QString(QChar(27));
    if (VK == VK_TAB) return "\t";
    return QString();
}

// sendEvent is synchronous: the control's handlers have finished when this returns.
static void SendKey(TWinControl* C, QEvent::Type T, WORD VK, TShiftState S, const QString& Text) {
    if (!C) return;
    QWidget* W = C->Widget();
    if (!W) return;
    Qt::KeyboardModifiers M = Mods(S);
    // This modifier is how Qt tells a numeric pad digit from the same digit on the main row.
    if (VK >= VK_NUMPAD0 && VK <= VK_NUMPAD9) M |= Qt::KeypadModifier;
    QKeyEvent E(T, VirtualKeyToQtKey(VK), M, Text);
    QCoreApplication::sendEvent(W, &E);
}

void KeyDown(TWinControl* C, WORD VK, TShiftState S) { SendKey(C, QEvent::KeyPress, VK, S, KeyText(VK, S)); }
void KeyUp(TWinControl* C, WORD VK, TShiftState S) { SendKey(C, QEvent::KeyRelease, VK, S, KeyText(VK, S)); }

// The control is used again for the release, so it must outlive the handling of the press.
void PressKey(TWinControl* C, WORD VK, TShiftState S) {
    KeyDown(C, VK, S);
    KeyUp(C, VK, S);
}

void TypeText(TWinControl* C, const std::string& Text) {
    for (unsigned char Ch : Text) {
        // Characters without a case below keep key code 0 and reach the control through the
        // event's text alone. "B" becomes VK 66 with Shift, "b" VK 66 without; both carry their
        // own character.
        WORD VK = 0;
        TShiftState S;
        if (Ch >= 'a' && Ch <= 'z') VK = WORD(Ch - 'a' + 'A');
        else if (Ch >= 'A' && Ch <= 'Z') { VK = Ch; S << ssShift; }
        else if (Ch >= '0' && Ch <= '9') VK = Ch;
        else if (Ch == ' ') VK = VK_SPACE;
        QString T = QString(QChar(Ch));
        SendKey(C, QEvent::KeyPress, VK, S, T);
        SendKey(C, QEvent::KeyRelease, VK, S, T);
    }
}

}  // namespace TestSeams
