// The game-port demonstration form: the axes of two joysticks as bar gauges
// and numbers, their A and B buttons as pictures, and three status LEDs that
// say whether a joystick is there ("?" in red when not).
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "Instrect.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vndmisc2.h"

namespace VandorT {

// The gauge value of an axis reading 0..65535: -100..100.
double JoyAxisPercent(Integer Axis);

class TGamePortDemo : public TForm {
public:
    explicit TGamePortDemo(TComponent* AOwner);

    TGamePort* Game = nullptr;
    TLedButton* PortOkLed = nullptr;    // "GamePort"
    TLedButton* StickOkLed1 = nullptr;  // "JoyStick1"
    TLedButton* StickOkLed2 = nullptr;  // "JoyStick2"
    TEdit* JoyStk1x = nullptr;
    TEdit* JoyStk1y = nullptr;
    TEdit* JoyStk2x = nullptr;
    TEdit* JoyStk2y = nullptr;
    TGaugeGp* GaugeX1 = nullptr;
    TGaugeGp* GaugeY1 = nullptr;
    TGaugeGp* GaugeX2 = nullptr;
    TGaugeGp* GaugeY2 = nullptr;
    TMultiBmp* BtnA1 = nullptr;
    TMultiBmp* BtnB1 = nullptr;
    TMultiBmp* BtnA2 = nullptr;
    TMultiBmp* BtnB2 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void FormShow(TObject* Sender);
    // Movement and buttons of joystick Stick (1 or 2).
    void JoyMove(int Stick, Integer X, Integer Y);
    void JoyButton(int Stick, bool Down, TJoyButtonChanged Changed);
};

extern TGamePortDemo* GamePortDemo;

}  // namespace VandorT
