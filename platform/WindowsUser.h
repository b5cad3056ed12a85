// WindowsUser: the window-manager calls the text and drawing components use
// besides messages and timers: the caret, the window scroll bars of a control,
// window scrolling, mouse confinement, and the application's message and
// idle hooks. Included by Windows.h.
//
// The caret is the layer's own: one caret per application, owned by one
// window, drawn over the control's picture on screen (inverting what lies
// under it; a grey caret inverts with grey, a bitmap caret with its pixels)
// and never into its surface, so the control's pixels stay its own. It blinks
// at the caret blink time (not in test mode). Creating it hides it: ShowCaret
// and HideCaret count, as in the class library.
//
// Window scroll bars are Qt scroll bars at the right and bottom edge of the
// control's window. Their actions reach the control as WM_VSCROLL/WM_HSCROLL
// with the SB_* codes (the bar itself moves only when the control sets the
// position, except while the thumb is dragged); a range of 0 .. 0 hides a bar,
// any other range shows it.
#pragma once

#include <functional>

#include "Messages.h"
#include "Resources.h"
#include "Types.h"

class TWinControl;
class TBitmap;

// ---------------------------------------------------------------------------
// Caret
// ---------------------------------------------------------------------------
// A grey caret: CreateCaret(Wnd, CARET_GRAY, W, H).
inline HBITMAP const CARET_GRAY = reinterpret_cast<HBITMAP>(uintptr_t(1));
// Creates the caret for the window (the previous caret, of any window, goes),
// Width x Height pixels (0: one pixel), solid (Bitmap nullptr), grey
// (CARET_GRAY) or of a bitmap handle (its size; the handle stays the caller's).
// The new caret is hidden. FALSE when Wnd is no window of a control.
BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height);
// The caret of a bitmap's pixels (the bitmap is copied).
BOOL CreateCaret(HWND Wnd, const TBitmap* Bitmap);
// Show and hide count: a caret hidden twice is shown by the second ShowCaret.
// Wnd nullptr means the caret's own window; FALSE for another window or no caret.
BOOL ShowCaret(HWND Wnd);
BOOL HideCaret(HWND Wnd);
// Client coordinates of the caret's top left corner.
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(TPoint* Point);
BOOL DestroyCaret();
// Blink period in milliseconds for the whole application (530 at start);
// 0 and 0xFFFFFFFF stop the blinking (the caret stays on).
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT Milliseconds);

// ---------------------------------------------------------------------------
// Window scroll bars
// ---------------------------------------------------------------------------
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// The window styles of the two bars.
constexpr LONG WS_HSCROLL = 0x00100000, WS_VSCROLL = 0x00200000;

// Shows or hides the window's bar(s) (SB_HORZ, SB_VERT, SB_BOTH).
BOOL ShowScrollBar(HWND Wnd, int Bar, BOOL Show);
// The range; Min == Max hides the bar, any other range shows it. The position
// is kept within the range.
BOOL SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL Redraw);
BOOL GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max);
// Sets the position (clamped to the range); returns the previous one (0 on error).
int SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL Redraw);
int GetScrollPos(HWND Wnd, int Bar);
// Whether the window shows the bar.
bool ScrollBarVisible(HWND Wnd, int Bar);
// The space the window's visible bars take from its client area: (width of
// the vertical bar, height of the horizontal bar), SM_CXVSCROLL/SM_CYHSCROLL each.
TSize ScrollBarInsets(const TWinControl* Control);

// Moves the pixels of the window's client area (or of Rect) by (DX, DY),
// only inside Clip when given, and marks the window for a repaint (the layer
// repaints whole controls, so the uncovered strip is painted with the rest).
BOOL ScrollWindow(HWND Wnd, int DX, int DY, const TRect* Rect, const TRect* Clip);

// ---------------------------------------------------------------------------
// Mouse confinement
// ---------------------------------------------------------------------------
// Confines the mouse to a screen rectangle (nullptr: frees it). Mouse input
// outside is delivered at the nearest point inside (right and bottom edge
// excluded) and, where the window system lets a program move the pointer,
// the pointer is put back inside.
BOOL ClipCursor(const TRect* Rect);
// The confining rectangle, or the whole screen when the mouse is free.
BOOL GetClipCursor(TRect* Rect);

// ---------------------------------------------------------------------------
// Application message and idle hooks
// ---------------------------------------------------------------------------
// A message as the application takes it from its queue.
struct TMsg {
    HWND hwnd = nullptr;  // the window it is for (nullptr when no control's)
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    TPoint pt;  // screen position of the mouse
};
using TMessageHook = std::function<void(TMsg& Msg, bool& Handled)>;
using TIdleHook = std::function<void(TObject* Sender, bool& Done)>;

// The application's message and idle events as a list of hooks, one per Key
// (a component adds its own under its own address and removes it in its
// destructor). Hooks run in the order added; removing one in any order leaves
// the others as they are, so no handler is left behind for a gone component.
//
// Message hooks see the input the application takes from the window system
// (WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN/UP, the mouse button messages,
// WM_MOUSEMOVE, WM_MOUSEWHEEL) and WM_PAINT, before the control handles it;
// Handled = true drops an input message (not WM_PAINT). Idle hooks run each
// time the application has nothing left to do and waits; Done = false asks for
// another round at once.
void AddMessageHook(const void* Key, TMessageHook Hook);
void RemoveMessageHook(const void* Key);
void AddIdleHook(const void* Key, TIdleHook Hook);
void RemoveIdleHook(const void* Key);
int MessageHookCount();
int IdleHookCount();
