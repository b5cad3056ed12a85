// Messages: the window-message numbers, the message record TMessage and its
// typed views (TWMSize, TWMMouse, TWMKey ...), and the basic handle types the
// message calls take.
//
// A message is delivered to a control by Perform (synchronously, through the
// control's virtual WndProc), to a handle by SendMessage (synchronously) or by
// PostMessage (queued for the GUI thread; see Windows.h).
#pragma once

#include <cstdint>

#include "System.h"
#include "Types.h"

// ---------------------------------------------------------------------------
// Basic handle and parameter types
// ---------------------------------------------------------------------------
using UINT = unsigned int;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG = uint32_t;
using LONG = int32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using SHORT = int16_t;
using ATOM = uint16_t;

// A window handle: an opaque key into the layer's handle table, never a pointer
// to anything. A handle is never reused within a process, so a message to a
// window that is gone finds nothing and is dropped.
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD Lo, WORD Hi) { return static_cast<LONG>(static_cast<uint32_t>(Lo) | (static_cast<uint32_t>(Hi) << 16)); }
constexpr LPARAM MAKELPARAM(WORD Lo, WORD Hi) { return static_cast<LPARAM>(MAKELONG(Lo, Hi)); }
constexpr WPARAM MAKEWPARAM(WORD Lo, WORD Hi) { return static_cast<WPARAM>(static_cast<uint32_t>(MAKELONG(Lo, Hi))); }
// Signed coordinates packed in an LPARAM (mouse messages).
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))); }
constexpr LPARAM PointToLParam(int X, int Y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(X)), static_cast<WORD>(static_cast<SHORT>(Y)));
}

// ---------------------------------------------------------------------------
// Window messages
// ---------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
               WM_ENABLE = 0x000A, WM_SETREDRAW = 0x000B, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
               WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014,
               WM_SHOWWINDOW = 0x0018, WM_ACTIVATEAPP = 0x001C, WM_CANCELMODE = 0x001F,
               WM_SETCURSOR = 0x0020, WM_MOUSEACTIVATE = 0x0021, WM_GETMINMAXINFO = 0x0024,
               WM_WINDOWPOSCHANGED = 0x0047, WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085,
               WM_GETDLGCODE = 0x0087, WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONDOWN = 0x00A1,
               WM_NCLBUTTONUP = 0x00A2, WM_NCLBUTTONDBLCLK = 0x00A3, WM_KEYFIRST = 0x0100,
               WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
               WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_KEYLAST = 0x0108, WM_COMMAND = 0x0111,
               WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
               WM_MOUSEFIRST = 0x0200, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201,
               WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
               WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207,
               WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A,
               WM_MOUSELAST = 0x020A, WM_CAPTURECHANGED = 0x0215, WM_DROPFILES = 0x0233,
               WM_MOUSELEAVE = 0x02A3, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
               WM_HOTKEY = 0x0312, WM_USER = 0x0400, WM_APP = 0x8000;

// WM_SIZE WParam
constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
// Key and button state in the WParam of mouse messages
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                 MK_MBUTTON = 0x0010;
// WM_NCHITTEST results
constexpr LRESULT HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
                  HTSYSMENU = 3, HTSIZE = 4, HTHSCROLL = 6, HTVSCROLL = 7, HTLEFT = 10, HTRIGHT = 11,
                  HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16,
                  HTBOTTOMRIGHT = 17, HTBORDER = 18;
// WM_MOUSEACTIVATE results
constexpr LRESULT MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4;
// WM_GETDLGCODE results
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_WANTCHARS = 0x0080,
                  DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;
// WM_HSCROLL / WM_VSCROLL codes
constexpr WORD SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
               SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
               SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;
// WM_ACTIVATE WParam
constexpr WORD WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;

// ---------------------------------------------------------------------------
// The class library's own control messages
// ---------------------------------------------------------------------------
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0x00, CM_DEACTIVATE = CM_BASE + 0x01,
               CM_GOTFOCUS = CM_BASE + 0x02, CM_LOSTFOCUS = CM_BASE + 0x03,
               CM_CANCELMODE = CM_BASE + 0x04, CM_DIALOGKEY = CM_BASE + 0x05,
               CM_DIALOGCHAR = CM_BASE + 0x06, CM_FOCUSCHANGED = CM_BASE + 0x07,
               CM_PARENTFONTCHANGED = CM_BASE + 0x08, CM_PARENTCOLORCHANGED = CM_BASE + 0x09,
               CM_HITTEST = CM_BASE + 0x0A, CM_VISIBLECHANGED = CM_BASE + 0x0B,
               CM_ENABLEDCHANGED = CM_BASE + 0x0C, CM_COLORCHANGED = CM_BASE + 0x0D,
               CM_FONTCHANGED = CM_BASE + 0x0E, CM_CURSORCHANGED = CM_BASE + 0x0F,
               CM_CTL3DCHANGED = CM_BASE + 0x10, CM_PARENTCTL3DCHANGED = CM_BASE + 0x11,
               CM_TEXTCHANGED = CM_BASE + 0x12, CM_MOUSEENTER = CM_BASE + 0x13,
               CM_MOUSELEAVE = CM_BASE + 0x14, CM_MENUCHANGED = CM_BASE + 0x15,
               CM_APPKEYDOWN = CM_BASE + 0x16, CM_APPSYSCOMMAND = CM_BASE + 0x17,
               CM_BUTTONPRESSED = CM_BASE + 0x18, CM_SHOWINGCHANGED = CM_BASE + 0x19,
               CM_ENTER = CM_BASE + 0x1A, CM_EXIT = CM_BASE + 0x1B,
               CM_DESIGNHITTEST = CM_BASE + 0x1C, CM_ICONCHANGED = CM_BASE + 0x1D,
               CM_WANTSPECIALKEY = CM_BASE + 0x1E, CM_INVOKEHELP = CM_BASE + 0x1F,
               CM_RELEASE = CM_BASE + 0x21, CM_SHOWHINTCHANGED = CM_BASE + 0x22,
               CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x23, CM_SYSCOLORCHANGE = CM_BASE + 0x24,
               CM_TABSTOPCHANGED = CM_BASE + 0x28, CM_CONTROLLISTCHANGE = CM_BASE + 0x2C,
               CM_HINTSHOW = CM_BASE + 0x30, CM_RECREATEWND = CM_BASE + 0x33,
               CM_INVALIDATE = CM_BASE + 0x34;

// ---------------------------------------------------------------------------
// The message record and its typed views
// ---------------------------------------------------------------------------
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    WORD WParamLo() const { return LOWORD(WParam); }
    WORD WParamHi() const { return HIWORD(WParam); }
    WORD LParamLo() const { return LOWORD(static_cast<uintptr_t>(LParam)); }
    WORD LParamHi() const { return HIWORD(static_cast<uintptr_t>(LParam)); }
    WORD ResultLo() const { return LOWORD(static_cast<uintptr_t>(Result)); }
    WORD ResultHi() const { return HIWORD(static_cast<uintptr_t>(Result)); }
};

// A typed view reads its fields from the message it is built on and writes its
// Result back into it: a handler written as "void WMSize(TWMSize& Message)"
// takes "TWMSize M(Message)" and sets M.Result.
struct TWMNoParams {
    explicit TWMNoParams(TMessage& M) : Msg(M.Msg), Result(M.Result) {}
    UINT Msg;
    LRESULT& Result;
};

struct TWMSize {
    explicit TWMSize(TMessage& M)
        : Msg(M.Msg), SizeType(static_cast<UINT>(M.WParam)), Width(M.LParamLo()), Height(M.LParamHi()),
          Result(M.Result) {}
    UINT Msg;
    UINT SizeType;  // SIZE_RESTORED ...
    WORD Width;     // new client width
    WORD Height;    // new client height
    LRESULT& Result;
};

struct TWMMouse {
    explicit TWMMouse(TMessage& M)
        : Msg(M.Msg), Keys(static_cast<UINT>(M.WParam)), XPos(static_cast<SHORT>(M.LParamLo())),
          YPos(static_cast<SHORT>(M.LParamHi())), Result(M.Result) {}
    UINT Msg;
    UINT Keys;  // MK_LBUTTON | MK_SHIFT ...
    SHORT XPos;
    SHORT YPos;
    LRESULT& Result;
    TPoint Pos() const { return TPoint(XPos, YPos); }
};
using TWMLButtonDown = TWMMouse;
using TWMLButtonUp = TWMMouse;
using TWMLButtonDblClk = TWMMouse;
using TWMRButtonDown = TWMMouse;
using TWMRButtonUp = TWMMouse;
using TWMRButtonDblClk = TWMMouse;
using TWMMButtonDown = TWMMouse;
using TWMMButtonUp = TWMMouse;
using TWMMouseMove = TWMMouse;

struct TWMKey {
    explicit TWMKey(TMessage& M)
        : Msg(M.Msg), CharCode(LOWORD(M.WParam)), KeyData(static_cast<LONG>(M.LParam)), Result(M.Result) {}
    UINT Msg;
    WORD CharCode;  // virtual-key code (WM_KEYDOWN/UP) or character (WM_CHAR, Windows-1252)
    LONG KeyData;   // repeat count in bits 0..15; bit 29 Alt held; bit 30 key was down; bit 31 released
    LRESULT& Result;
};
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
using TWMChar = TWMKey;
using TWMSysKeyDown = TWMKey;
using TWMSysKeyUp = TWMKey;
using TWMSysChar = TWMKey;

struct TWMScroll {
    explicit TWMScroll(TMessage& M)
        : Msg(M.Msg), ScrollCode(M.WParamLo()), Pos(static_cast<SHORT>(M.WParamHi())),
          ScrollBar(reinterpret_cast<HWND>(M.LParam)), Result(M.Result) {}
    UINT Msg;
    WORD ScrollCode;  // SB_LINEUP ...
    SHORT Pos;        // thumb position for SB_THUMBPOSITION/SB_THUMBTRACK
    HWND ScrollBar;
    LRESULT& Result;
};
using TWMHScroll = TWMScroll;
using TWMVScroll = TWMScroll;

struct TWMNCHitTest {
    explicit TWMNCHitTest(TMessage& M)
        : Msg(M.Msg), XPos(static_cast<SHORT>(M.LParamLo())), YPos(static_cast<SHORT>(M.LParamHi())),
          Result(M.Result) {}
    UINT Msg;
    SHORT XPos;  // screen coordinates
    SHORT YPos;
    LRESULT& Result;
};

struct TWMMouseActivate {
    explicit TWMMouseActivate(TMessage& M)
        : Msg(M.Msg), TopLevel(reinterpret_cast<HWND>(M.WParam)), HitTestCode(M.LParamLo()),
          MouseMsg(M.LParamHi()), Result(M.Result) {}
    UINT Msg;
    HWND TopLevel;
    WORD HitTestCode;
    WORD MouseMsg;
    LRESULT& Result;
};

struct TWMGetDlgCode {
    explicit TWMGetDlgCode(TMessage& M) : Msg(M.Msg), Result(M.Result) {}
    UINT Msg;
    LRESULT& Result;
};

struct TWMSetFocus {
    explicit TWMSetFocus(TMessage& M) : Msg(M.Msg), FocusedWnd(reinterpret_cast<HWND>(M.WParam)), Result(M.Result) {}
    UINT Msg;
    HWND FocusedWnd;  // the window that lost (SETFOCUS) or gets (KILLFOCUS) the focus
    LRESULT& Result;
};
using TWMKillFocus = TWMSetFocus;

struct TWMTimer {
    explicit TWMTimer(TMessage& M) : Msg(M.Msg), TimerID(M.WParam), Result(M.Result) {}
    UINT Msg;
    UINT_PTR TimerID;
    LRESULT& Result;
};

struct TWMPaint {
    explicit TWMPaint(TMessage& M) : Msg(M.Msg), Result(M.Result) {}
    UINT Msg;
    LRESULT& Result;
};
using TWMEraseBkgnd = TWMPaint;

struct TWMActivate {
    explicit TWMActivate(TMessage& M)
        : Msg(M.Msg), Active(M.WParamLo()), Minimized(M.WParamHi() != 0),
          ActiveWindow(reinterpret_cast<HWND>(M.LParam)), Result(M.Result) {}
    UINT Msg;
    WORD Active;  // WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE
    bool Minimized;
    HWND ActiveWindow;
    LRESULT& Result;
};

// CM_ENABLEDCHANGED, CM_FONTCHANGED, CM_COLORCHANGED ...: no parameters.
using TCMEnabledChanged = TWMNoParams;
using TCMFontChanged = TWMNoParams;
using TCMColorChanged = TWMNoParams;
using TCMMouseEnter = TWMNoParams;
using TCMMouseLeave = TWMNoParams;

// CM_BUTTONPRESSED: WParam = group index, LParam = the pressed control.
class TControl;
struct TCMButtonPressed {
    explicit TCMButtonPressed(TMessage& M)
        : Msg(M.Msg), Index(static_cast<LONG>(M.WParam)), Control(reinterpret_cast<TControl*>(M.LParam)),
          Result(M.Result) {}
    UINT Msg;
    LONG Index;
    TControl* Control;
    LRESULT& Result;
};
