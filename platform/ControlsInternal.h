// Internal glue shared by the controls, forms, windows and test-seam units of
// the platform layer. Not for components.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Messages.h"

class QObject;
class TWinControl;

namespace VandorLayer {

// --- handle table ---
// Registers a receiver; the handle is never reused. Control may be nullptr
// (a hidden window).
HWND RegisterHandle(std::function<void(TMessage&)> Receiver, TWinControl* Control);
void UnregisterHandle(HWND Wnd);
// Delivers synchronously on the GUI thread; false when the handle is gone.
bool DeliverToHandle(HWND Wnd, TMessage& Message);
TWinControl* ControlOfHandle(HWND Wnd);

// The GUI-thread object that receives posted messages and deferred work
// (created with the first handle or on demand; nullptr without an application).
QObject* Dispatcher();
bool OnGuiThread();
// Runs F later on the GUI thread (queued behind what is posted now).
void Defer(std::function<void()> F);

// --- dialogs and beeps (test mode answers and records) ---
struct TDialogRequest {
    std::string Kind, Text, Caption;
    unsigned Flags = 0;
    int DlgType = -1;
    int DefaultResult = 1;
};
// Traces the box and returns the test's answer, or runs Real when not in test mode.
int RunDialog(const TDialogRequest& Request, const std::function<int()>& Real);
// Records a beep; returns true when the real beep should sound.
bool RecordBeep(bool Tone, unsigned TypeOrFreq, unsigned Duration);
bool TestMode();

// --- timers ---
bool ManualTimers();
// Runs the real timers whose callback is on the stack now and whose next tick
// is due (the message loop re-entered from inside a tick).
void RunReentrantTimers();
uint64_t VirtualClock();

// --- keyboard and mouse state as delivered ---
void SetKeyState(int VirtKey, bool Down);
bool KeyIsDown(int VirtKey);

// --- screen refresh counter (test seam) ---
void CountScreenRefresh(TWinControl* Control);
int ScreenRefreshes(TWinControl* Control);
void ForgetControl(TWinControl* Control);

}  // namespace VandorLayer

class TControl;
namespace VandorLayer {
// The application forgets a control that goes away (hint control).
void ForgetHintControl(TControl* Control);
// True (once) when the control's surface was painted anew (WM_PAINT) since its
// last screen update: that screen update is the window's repaint, which the
// application's message hooks see as WM_PAINT. A screen update that only
// shows canvas drawing is none.
bool TakeSurfaceRepaint(TWinControl* Control);
// Qt events of the layer being handled now (widgets are deleted later then).
extern int EventDepth;
}  // namespace VandorLayer
