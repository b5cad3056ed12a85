// The slider demonstration form: a TSlider whose trench, knob, scale,
// orientation, styles, drag delay and colours are set by selector sliders,
// check boxes, radio groups and colour dialogs; a remote slider that moves it;
// six sliders of growing drag delay to be dragged side by side.
#pragma once

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TSliderDemo : public TForm {
public:
    explicit TSliderDemo(TComponent* AOwner);

    TSlider* Slider = nullptr;       // under test
    TSlider* TrenchWidth = nullptr;  // selector: trench width
    TSlider* SliderWidth = nullptr;  // selector: thickness across the trench
    TSlider* ScalaPart = nullptr;    // selector: scale divisions
    TLabel* Label1 = nullptr;        // "Drag Speed"
    TSlider* DragSlider[10] = {};    // Slider4..Slider9 (index 0..3 unused)
    TSlider* SollWert = nullptr;
    TLabel* Label2 = nullptr;        // "Button Size"
    TSlider* BtnSize = nullptr;
    TEdit* ValFloat = nullptr;
    TEdit* ValPos = nullptr;
    TCheckBox* VertCheck = nullptr;  // "vertikal"
    TRadioGroup* BtnStyle = nullptr;
    TRadioGroup* ButtonDir = nullptr;
    TCheckBox* ScalaCheck = nullptr;  // "Skala"
    TRadioGroup* TrenchStyle = nullptr;
    TCheckBox* BevelCheck = nullptr;  // "Bevel"
    TTextSpin* DragDelaySel = nullptr;
    TSpeedButton* TrenchBtn = nullptr;
    TSpeedButton* ScalaBtn = nullptr;
    TSpeedButton* CloseBtn = nullptr;
    TColorDialog* ColorDialog1 = nullptr;

    void TrenchWidthChanging(TObject* Sender);
    void SliderWidthChanging(TObject* Sender);
    void ScalaPartChanging(TObject* Sender);
    void BtnSizeChanging(TObject* Sender);
    void SollWertChanging(TObject* Sender);
    void VertCheckClick(TObject* Sender);
    void BtnStyleClick(TObject* Sender);
    void ButtonDirClick(TObject* Sender);
    void ScalaCheckClick(TObject* Sender);
    void TrenchStyleClick(TObject* Sender);
    void BevelCheckClick(TObject* Sender);
    void DragDelaySelChanged(TObject* Sender);
    void TrenchBtnClick(TObject* Sender);
    void ScalaBtnClick(TObject* Sender);
    void CloseBtnClick(TObject* Sender);
    void SliderChanging(TObject* Sender);
};

extern TSliderDemo* SliderDemo;

}  // namespace VandorT
