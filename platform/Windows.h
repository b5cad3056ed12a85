// Windows: the Windows calls the library uses, on the layer's own handle table,
// Qt timers and Qt message boxes.
//
// Everything here runs on the GUI thread except PostMessage (and SendMessage,
// which from another thread waits until the GUI thread has handled it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Graphics.h"  // the GDI constants (R2_*, DT_*, SRCCOPY ...)
#include "Messages.h"

// ---------------------------------------------------------------------------
// Handles and messages
// ---------------------------------------------------------------------------
// Sends a message to the window and returns its Result once it is handled; a
// handle that is not (or no longer) a window gives 0.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline LRESULT SendMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return SendMessage(Wnd, Msg, WParam, LParam); }
// Queues a message for the window; safe from any thread. Messages posted to
// the same window arrive in the order posted, on the GUI thread. A message to a
// window destroyed before delivery is dropped. False when the handle is not a
// window or no application object runs.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline BOOL PostMessageA(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return PostMessage(Wnd, Msg, WParam, LParam); }
BOOL IsWindow(HWND Wnd);
// The default handling of a message nobody handled: Result 0 (HTCLIENT for
// WM_NCHITTEST, MA_ACTIVATE for WM_MOUSEACTIVATE).
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// A hidden window for a non-visual component: messages sent or posted to the
// handle are passed to Receiver on the GUI thread. DeallocateHWnd drops the
// messages still queued for it.
using TWndMethod = std::function<void(TMessage& Message)>;
HWND AllocateHWnd(TWndMethod Receiver);
void DeallocateHWnd(HWND Wnd);

// Painting through a handle: InvalidateRect marks the control for a repaint
// (Rect nullptr: all of it; a rectangle repaints the whole control too, since
// every control keeps a complete surface); UpdateWindow paints it now.
BOOL InvalidateRect(HWND Wnd, const TRect* Rect, BOOL Erase);
BOOL UpdateWindow(HWND Wnd);

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------
using TIMERPROC = void (*)(HWND Wnd, UINT Msg, UINT_PTR IdEvent, DWORD Time);
// Starts a timer on the GUI thread. Without a window (Wnd nullptr) a new id is
// returned and TimerFunc is called with it; with a window the id is IdEvent
// and TimerFunc (or, without one, WM_TIMER to the window) is called. Ticks keep
// to the interval against a monotonic clock without drift; a tick that cannot
// be delivered in time is skipped, never queued up. 0 when no timer can be had.
// A callback that runs the message loop (Application->ProcessMessages) is
// called again from there when its next tick is due.
UINT_PTR SetTimer(HWND Wnd, UINT_PTR IdEvent, UINT Elapse, TIMERPROC TimerFunc);
BOOL KillTimer(HWND Wnd, UINT_PTR IdEvent);
// Milliseconds since an arbitrary start (monotonic), wrapping at 2^32.
DWORD GetTickCount();

// ---------------------------------------------------------------------------
// Beeps and message boxes
// ---------------------------------------------------------------------------
constexpr UINT MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_ABORTRETRYIGNORE = 0x02, MB_YESNOCANCEL = 0x03,
               MB_YESNO = 0x04, MB_RETRYCANCEL = 0x05, MB_TYPEMASK = 0x0F, MB_ICONHAND = 0x10,
               MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
               MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
               MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0, MB_DEFBUTTON1 = 0x000,
               MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
               MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
               MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Plays the system sound of the type (0xFFFFFFFF, 0xFFFF, 0, MB_ICONHAND ...):
// a short beep here. Counted and traced ("Beep: MessageBeep <type>").
BOOL MessageBeep(UINT Type);
// A tone of Freq Hz for Duration ms: a beep here; counted and traced.
BOOL Beep(DWORD Freq, DWORD Duration);

// A modal message box with the buttons and icon of Type; returns IDOK ... The
// text and caption are traced ("MessageBox: <caption>: <text>").
int MessageBox(HWND Wnd, const std::string& Text, const std::string& Caption, UINT Type);
inline int MessageBoxA(HWND Wnd, const std::string& Text, const std::string& Caption, UINT Type) {
    return MessageBox(Wnd, Text, Caption, Type);
}

// ---------------------------------------------------------------------------
// Keyboard, mouse and screen
// ---------------------------------------------------------------------------
constexpr WORD VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
               VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
               VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
               VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C,
               VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_LWIN = 0x5B, VK_RWIN = 0x5C,
               VK_APPS = 0x5D, VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62,
               VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66,
               VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A,
               VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
               VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73,
               VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79,
               VK_F11 = 0x7A, VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
               VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
               VK_LMENU = 0xA4, VK_RMENU = 0xA5;

// The state of a key or mouse button as the layer saw it in the input it
// delivered: bit 15 set while it is down (the result is negative).
SHORT GetKeyState(int VirtKey);
SHORT GetAsyncKeyState(int VirtKey);

BOOL GetCursorPos(TPoint* Point);
// Moves the pointer; while ClipCursor confines the mouse, into its rectangle.
BOOL SetCursorPos(int X, int Y);
// Mouse capture by handle (the control's MouseCapture does the same).
HWND SetCapture(HWND Wnd);
HWND GetCapture();
BOOL ReleaseCapture();
HWND GetFocus();
HWND SetFocus(HWND Wnd);

constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
              SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8,
              SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15,
              SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_MOUSEPRESENT = 19, SM_CXFRAME = 32,
              SM_CYFRAME = 33, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_SWAPBUTTON = 23,
              SM_CMOUSEBUTTONS = 43;
// Fixed metrics of the class library's look (caption 19, frame 4, dialog frame 3,
// scroll bars 16); the screen size comes from Qt.
int GetSystemMetrics(int Index);
// The fixed system-colour table of Graphics.h.
inline DWORD GetSysColor(int Index) { return static_cast<DWORD>(SysColorValue(Index)); }

// --- caret, window scroll bars, ScrollWindow, ClipCursor, application hooks
// (WindowsUser.h) and the clipboard and global-memory calls (Clipbrd.h) ---
#include "Clipbrd.h"
#include "WindowsUser.h"
// --- serial ports (WindowsComm.h), errors and system information (WindowsSystem.h),
// the notification area (WindowsShell.h) ---
#include "WindowsComm.h"
#include "WindowsSystem.h"
#include "WindowsShell.h"
#include "WindowsProcess.h"
#include "WindowsJoystick.h"
