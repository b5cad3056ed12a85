// The LED check-box demonstration form: a big TLedCheck whose mode, state,
// LED shape and size are set by small radio LEDs and a slider; a sample
// check box for the caption position, caption frame, bevels and border; an
// "Exit" LED button that closes the form.
#pragma once

#include "Forms.h"
#include "Potis.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

class TLedCheckDemo : public TForm {
public:
    explicit TLedCheckDemo(TComponent* AOwner);

    TLedCheck* LedCheck = nullptr;  // under test
    TLedCheck* LedCheck10 = nullptr;  // caption options sample
    TBevel3D* FunctionLabel = nullptr;  // "Function select"
    TBevel3D* PositionLabel = nullptr;  // "Positon"
    TBevel3D* OutlineLabel = nullptr;   // "Outline"
    // LedCheck1..LedCheck19 but LedCheck and LedCheck10 (index 0 and 10 unused).
    TLedCheck* Led[20] = {};
    TSlider* Slider = nullptr;
    TMultiBmp* MultiBmp1 = nullptr;
    TMultiBmp* MultiBmpL = nullptr;
    TMultiBmp* MultiBmpR = nullptr;

    void ModeClick(TObject* Sender);       // LedCheck1..4
    void CheckedClick(TObject* Sender);    // LedCheck5, 6
    void ShapeClick(TObject* Sender);      // LedCheck7, 8
    void LedCheck9Click(TObject* Sender);  // and LedCheck15's OnClick
    void LedCheckDownUp(TObject* Sender);  // LedCheck's OnDown and OnUp
    void CaptPosClick(TObject* Sender);    // LedCheck11..14
    void FrameClick(TObject* Sender);      // LedCheck16, 19
    void BevelClick(TObject* Sender);      // LedCheck17
    void BorderClick(TObject* Sender);     // LedCheck18
    void SliderChanging(TObject* Sender);
    void ExitUp(TObject* Sender);          // LedCheck15's OnUp
};

extern TLedCheckDemo* LedCheckDemo;

}  // namespace VandorT
