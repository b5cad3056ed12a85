// WindowsShell: the shell's notification-area icon (Shell_NotifyIcon) and
// SetForegroundWindow. Included by Windows.h.
//
// Icons go to a QSystemTrayIcon when the desktop has a notification area.
// Without one (offscreen, a bare X server) the layer keeps them itself: the
// calls behave the same, the icons are listed by TrayIcons() and mouse actions
// can be delivered with TrayMouseAction() (tests, or a program's own stand-in).
// Mouse actions reach the owner as its callback message (WParam the icon's id,
// LParam the mouse message: WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK,
// WM_RBUTTONDOWN ...), posted to its window.
#pragma once

#include <string>
#include <vector>

#include "Messages.h"

class TIcon;

constexpr DWORD NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4;

// The notification record: 88 bytes in the Windows layout of the time; the
// icon is passed as the layer's icon object (its picture is copied at the call).
struct NOTIFYICONDATA {
    DWORD cbSize = 88;
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    const TIcon* hIcon = nullptr;
    char szTip[64] = {};  // zero-terminated, at most 63 characters
};
using NOTIFYICONDATAA = NOTIFYICONDATA;

// ADD fails for an icon (window, id) that exists, MODIFY and DELETE for one
// that does not; a record without a window fails.
BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data);
inline BOOL Shell_NotifyIconA(DWORD Message, const NOTIFYICONDATA* Data) { return Shell_NotifyIcon(Message, Data); }

// What the notification area shows now, in the order the icons were added.
struct TTrayIconState {
    HWND Window = nullptr;
    UINT Id = 0;
    UINT CallbackMessage = 0;
    std::string Tip;
    int IconWidth = 0, IconHeight = 0;  // 0 x 0 without a picture
};
std::vector<TTrayIconState> TrayIcons();
// A mouse action on an icon: its callback message is sent to the owner's
// window now (SendMessage). False when no such icon exists.
bool TrayMouseAction(HWND Window, UINT Id, UINT MouseMessage);

// Brings the window's form to the front (a hidden window: remembered only).
// The last window asked for is kept for tests.
BOOL SetForegroundWindow(HWND Wnd);
HWND LastForegroundWindow();
