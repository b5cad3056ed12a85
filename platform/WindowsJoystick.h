// WindowsJoystick: the multimedia joystick calls on the Linux joystick
// interface. Included by Windows.h.
//
// Joystick 0 is /dev/input/js0, joystick 1 /dev/input/js1. Axis values
// (-32767 .. 32767) map to 0 .. 65534; axes 0, 1 and 2 are x, y and z; buttons
// 0 .. 3 are JOY_BUTTON1 .. JOY_BUTTON4. A captured stick posts MM_JOYnMOVE
// (x or y changed), MM_JOYnZMOVE (z changed) and MM_JOYnBUTTONDOWN / UP to its
// window on the GUI thread: wParam holds the buttons held (and, for a button
// message, the JOY_BUTTONnCHG flag of the button that changed), lParam x | y
// << 16, or z for a z message. Capture polls nothing: messages come only when
// something changes, whatever the period.
#pragma once

#include <functional>
#include <string>

#include "Messages.h"

constexpr UINT JOYERR_NOERROR = 0, JOYERR_PARMS = 165, JOYERR_NOCANDO = 166, JOYERR_UNPLUGGED = 167;
constexpr UINT JOYSTICKID1 = 0, JOYSTICKID2 = 1;
constexpr UINT JOY_BUTTON1 = 0x1, JOY_BUTTON2 = 0x2, JOY_BUTTON3 = 0x4, JOY_BUTTON4 = 0x8,
               JOY_BUTTON1CHG = 0x100, JOY_BUTTON2CHG = 0x200, JOY_BUTTON3CHG = 0x400,
               JOY_BUTTON4CHG = 0x800;
constexpr UINT MM_JOY1MOVE = 0x3A0, MM_JOY2MOVE = 0x3A1, MM_JOY1ZMOVE = 0x3A2, MM_JOY2ZMOVE = 0x3A3,
               MM_JOY1BUTTONDOWN = 0x3B5, MM_JOY2BUTTONDOWN = 0x3B6, MM_JOY1BUTTONUP = 0x3B7,
               MM_JOY2BUTTONUP = 0x3B8;

struct JOYINFO {
    UINT wXpos = 0;
    UINT wYpos = 0;
    UINT wZpos = 0;
    UINT wButtons = 0;
};

// The number of joysticks present (0, 1 or 2).
UINT joyGetNumDevs();
// The position and buttons of a stick: JOYERR_UNPLUGGED when it is not
// present, JOYERR_PARMS for an id other than 0 and 1.
UINT joyGetPos(UINT JoyID, JOYINFO* Info);
// Sends the stick's changes to the window until released; JOYERR_NOCANDO when
// another window holds the stick, JOYERR_UNPLUGGED when it is not present.
// A window that captures its own stick again keeps its capture.
UINT joySetCapture(HWND Wnd, UINT JoyID, UINT Period, BOOL Changed);
UINT joyReleaseCapture(UINT JoyID);

// Where the sticks come from: Open(id) returns a readable, non-blocking file
// descriptor of js_event records (8 bytes: time, value, type, number) that
// the layer then owns, or -1 when the stick is not present. nullptr returns
// to the devices /dev/input/js0 and js1. Tests feed pipes through it.
void SetJoystickOpener(std::function<int(UINT JoyID)> Open);
