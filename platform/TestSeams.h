// TestSeams: what tests (and only tests) use to drive the platform layer without
// a user: message boxes answered and recorded, beeps counted, Windows timers
// fired by hand, pending paints flushed, queued messages run, mouse and keys
// delivered to a control through the same Qt path a real user's input takes.
//
// tests/support/main.cpp calls Install() once: from then on message boxes never
// block (they are recorded and answered from the queue, by the handler, or with
// their default button), beeps make no sound, and timers are manual.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Messages.h"

class QImage;

namespace TestSeams {

// Puts the layer in test mode (see above). Idempotent.
void Install();
bool Installed();

// --- message boxes and dialogs ---
struct TDialogRecord {
    std::string Kind;     // "MessageBox", "MessageDlg", "ShowMessage"
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;   // MessageBox: the MB_* flags; MessageDlg: the button bits
    int DlgType = -1;     // MessageDlg: the TMsgDlgType
    int DefaultResult = 0;  // what the default button would return (IDOK / mrOk ...)
    int Answer = 0;       // what the box returned
};
// The next box returns Result (IDOK ... for MessageBox, mrOk ... for
// MessageDlg; both share the numbers). Answers are used first in, first out.
void QueueAnswer(int Result);
// A handler answers every box when the queue is empty (nullptr: default button).
void SetDialogHandler(std::function<int(const TDialogRecord&)> Handler);
const std::vector<TDialogRecord>& Dialogs();
void ClearDialogs();

// --- beeps ---
struct TBeepRecord {
    bool Tone = false;   // Beep(Freq, Duration) rather than MessageBeep(Type)
    unsigned Type = 0;   // MessageBeep type, or the frequency of a tone
    unsigned Duration = 0;
};
int BeepCount();
const std::vector<TBeepRecord>& Beeps();
void ClearBeeps();

// --- Windows timers ---
// Manual timers never fire by themselves; tests fire them. With manual timers
// off (the program's mode) they run on QTimer.
void SetManualTimers(bool Manual);
bool ManualTimers();
// Calls the timer's callback (or posts WM_TIMER to its window) once; false when
// no such timer is set.
bool FireTimer(UINT_PTR Id);
// Fires every manual timer as often as it would tick in Ms milliseconds, in
// time order, and advances the virtual tick count by Ms.
void AdvanceTimers(unsigned Ms);
// The ids of the timers set now (SetTimer's return values), in creation order.
std::vector<UINT_PTR> ActiveTimers();
// The interval of a timer (0 when none).
unsigned TimerInterval(UINT_PTR Id);
// The next Count calls of SetTimer fail and return 0 (-1: all of them, 0: none).
void FailSetTimer(int Count);
// While on, GetTickCount returns a virtual clock that only AdvanceTimers and
// AdvanceClock move.
void SetVirtualClock(bool On);
void AdvanceClock(unsigned Ms);

// --- messages and paints ---
// Delivers the messages posted so far (PostMessage) and other pending events.
void ProcessPosted();
// Runs every pending Paint (showing or not) and the screen refreshes.
void FlushPaints();
// How many times the screen copy of a control was refreshed (paintEvent).
int ScreenRefreshCount(TWinControl* Control);

// --- pixels ---
// A copy of what the control shows: its surface, or for a windowless control
// its part of the parent's surface. Runs the pending paints first.
QImage Surface(TControl* Control);
TColor Pixel(TControl* Control, int X, int Y);
// What Qt shows on screen for a windowed control (QWidget::grab).
QImage Grab(TWinControl* Control);

// --- input, delivered as Qt events to the control's widget (windowless
// controls: to the parent's widget at their offset); coordinates are the
// control's client coordinates ---
void MouseDown(TControl* Control, TMouseButton Button, TShiftState Shift, int X, int Y);
void MouseMove(TControl* Control, TShiftState Shift, int X, int Y);
void MouseUp(TControl* Control, TMouseButton Button, TShiftState Shift, int X, int Y);
// Press and release.
void Click(TControl* Control, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
// Press, release, double press, release: the order a real double click has.
void DoubleClick(TControl* Control, int X, int Y);
// Key press (and release) with a virtual-key code; a printable key also
// delivers its character.
void KeyDown(TWinControl* Control, Word Key, TShiftState Shift = {});
void KeyUp(TWinControl* Control, Word Key, TShiftState Shift = {});
void PressKey(TWinControl* Control, Word Key, TShiftState Shift = {});
void TypeText(TWinControl* Control, const std::string& Text);

}  // namespace TestSeams
