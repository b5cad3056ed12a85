// TGamePort: joystick messages of the hidden window turned into events.
#include "Vndmisc2.h"
#include "Windows.h"

// Joystick input reaches the program through a private window: SetUseDevice picks the sticks,
// SetEnabled asks the system to send their messages to that window, and WndProc sorts them by
// stick and kind. DoJoyMove and DoJoyButton then decode the button flags, store position and
// change through UpdateCoords, and call the handler if one is set. Choose the sticks before
// enabling, because the captures are taken from FUseDevice at that moment.
TGamePort::TGamePort(TComponent* AOwner) : TComponent(AOwner) {
    FWindow = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    SetEnabled(false);
    SetUseDevice({});
}

TGamePort::~TGamePort() {
    // The captures are released while the window that receives their messages still exists.
    if (FEnabled) SetEnabled(false);
    DeallocateHWnd(FWindow);
}

Boolean TGamePort::PortOk() const { return joyGetNumDevs() > 0; }

void TGamePort::SetEnabled(Boolean Value) {
    if (Value == FEnabled) return;
    if (Value) {
        FDevCount = Word(std::min<UINT>(joyGetNumDevs(), 2));
        bool Designing = ComponentState().Contains(csDesigning);
        if (FUseDevice.Contains(udJoystick1)) {
            FStickOk1 = joySetCapture(FWindow, JOYSTICKID1, 0, TRUE) == JOYERR_NOERROR;
            // In the designer the capture is only a test: its result stays in FStickOk1, and the
            // immediate release stops further messages.
            if (Designing) joyReleaseCapture(JOYSTICKID1);
        }
        if (FUseDevice.Contains(udJoystick2)) {
            FStickOk2 = joySetCapture(FWindow, JOYSTICKID2, 0, TRUE) == JOYERR_NOERROR;
            if (Designing) joyReleaseCapture(JOYSTICKID2);
        }
    } else {
        joyReleaseCapture(JOYSTICKID1);
        joyReleaseCapture(JOYSTICKID2);
    }
    FEnabled = Value;
}

void TGamePort::SetUseDevice(TUseDevice Value) {
    if (ComponentState().Contains(csDesigning)) {
        FUseDevice = Value;
        return;
    }
    // The comparison is with the set that passed the probe below. If both sticks are asked for and
    // only one answers, just that one is stored, so repeating the request probes again.
    if (Value == FUseDevice) return;
    FUseDevice = {};
    JOYINFO Info;
    if (Value.Contains(udJoystick1) && joyGetPos(JOYSTICKID1, &Info) == JOYERR_NOERROR) {
        FStickOk1 = true;
        FUseDevice << udJoystick1;
    }
    if (Value.Contains(udJoystick2) && joyGetPos(JOYSTICKID2, &Info) == JOYERR_NOERROR) {
        FStickOk2 = true;
        FUseDevice << udJoystick2;
    }
}

TJoyButton TGamePort::TranslateButton(WPARAM Flags) {
    TJoyButton B;
    if (Flags & JOY_BUTTON1) B << jbButton1;
    if (Flags & JOY_BUTTON2) B << jbButton2;
    if (Flags & JOY_BUTTON3) B << jbButton3;
    if (Flags & JOY_BUTTON4) B << jbButton4;
    return B;
}

TJoyButtonChanged TGamePort::TranslateButtonChanged(WPARAM Flags) {
    // One change is reported per message, the highest button first; without a change flag for
    // buttons 2 to 4 the answer is button 1.
    if (Flags & JOY_BUTTON4CHG) return jbcButton4;
    if (Flags & JOY_BUTTON3CHG) return jbcButton3;
    if (Flags & JOY_BUTTON2CHG) return jbcButton2;
    return jbcButton1;
}

void TGamePort::UpdateCoords(int Stick, Integer X, Integer Y, Integer Z) {
    Integer &x = Stick == 1 ? x1 : x2, &y = Stick == 1 ? y1 : y2, &z = Stick == 1 ? z1 : z2;
    Integer &dx = Stick == 1 ? dx1 : dx2, &dy = Stick == 1 ? dy1 : dy2, &dz = Stick == 1 ? dz1 : dz2;
    // Each difference is taken before its old value is overwritten: with x1 at 30000 and X at
    // 30500, dx1 becomes 500 and x1 then 30500.
    dx = X - x;
    x = X;
    dy = Y - y;
    y = Y;
    dz = Z - z;
    z = Z;
}

void TGamePort::DoJoyMove(int Stick, Integer X, Integer Y, Integer Z, WPARAM Flags) {
    TJoyButton B = TranslateButton(Flags);
    UpdateCoords(Stick, X, Y, Z);
    const TJoyMoveEvent& E = Stick == 1 ? OnJoy1Move : OnJoy2Move;
    if (E) E(this, X, Y, Z, B);
}

void TGamePort::DoJoyButton(int Stick, bool Down, Integer X, Integer Y, Integer Z, WPARAM Flags) {
    TJoyButton B = TranslateButton(Flags);
    TJoyButtonChanged C = TranslateButtonChanged(Flags);
    UpdateCoords(Stick, X, Y, Z);
    const TJoyButtonEvent& E =
        Stick == 1 ? (Down ? OnJoy1ButtonDown : OnJoy1ButtonUp) : (Down ? OnJoy2ButtonDown : OnJoy2ButtonUp);
    if (E) E(this, X, Y, Z, B, C);
}

void TGamePort::WndProc(TMessage& Message) {
    const Integer Lo = Integer(Message.LParam & 0xFFFF), Hi = Integer((Message.LParam >> 16) & 0xFFFF);
    const WPARAM W = Message.WParam;
    switch (Message.Msg) {
        case MM_JOY1MOVE: DoJoyMove(1, Lo, Hi, z1, W); break;
        case MM_JOY2MOVE: DoJoyMove(2, Lo, Hi, z2, W); break;
        // A Z message carries its value in the low word and no X or Y, so the stored pair is
        // passed back in and dx1 and dy1 become 0.
        case MM_JOY1ZMOVE: DoJoyMove(1, x1, y1, Lo, W); break;
        case MM_JOY2ZMOVE: DoJoyMove(2, x2, y2, Lo, W); break;
        case MM_JOY1BUTTONDOWN: DoJoyButton(1, true, Lo, Hi, z1, W); break;
        case MM_JOY2BUTTONDOWN: DoJoyButton(2, true, Lo, Hi, z2, W); break;
        case MM_JOY1BUTTONUP: DoJoyButton(1, false, Lo, Hi, z1, W); break;
        case MM_JOY2BUTTONUP: DoJoyButton(2, false, Lo, Hi, z2, W); break;
        default: Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
    }
}
