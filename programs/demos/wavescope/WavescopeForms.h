// Wavescope: the oscilloscope program. A four-channel TOscillo fills the main
// form; the front panel on the right sets channel modes, gains, offsets, the
// time base, channel addition, measuring and zoom; the trigger button fills
// the buffer with four computed signals.
#pragma once

#include "DemoFrame.h"
#include "DemoPanel.h"
#include "Oscillo.h"
#include "Potis.h"
#include "Tasten.h"
#include "Vandmisc.h"

namespace Wavescope {

extern const char* const CapName;  // "Brakon Vandor Oscillo-Demo  "

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);

    TOscillo* Oscillo = nullptr;
    TPanel* Panel1 = nullptr;
    // per channel 1..4 (index 0..3): Chan<n>DC, Chan<n>AC, Chan<n>GND, Chan<n>Off,
    // Chan<n>Inv, LockChan<n>, Chan<n>ZeroOffs, Chan<n>Pos, Gain<n>Select
    TSpeedButton* ChanDC[4] = {};
    TSpeedButton* ChanAC[4] = {};
    TSpeedButton* ChanGND[4] = {};
    TSpeedButton* ChanOff[4] = {};
    TSpeedButton* ChanInv[4] = {};
    TSpeedButton* LockChan[4] = {};
    TSpeedButton* ChanZeroOffs[4] = {};
    TUpDownT* ChanPos[4] = {};
    TTextSpin* GainSelect[4] = {};
    TTextSpin* TimeSelect = nullptr;
    TLeftRightT* PosXspin = nullptr;
    TSpeedButton* ZeroXPos = nullptr;
    TTextSpin* AddSpin = nullptr;
    TBevel3D* AddBtn = nullptr;
    TTextSpin* MeasSpin = nullptr;
    TSpeedButton* MeasBtn = nullptr;
    TBevel3D* ZoomBtn = nullptr;
    TSpeedButton* ZoomLightBtn = nullptr;
    TBevel3D* DotJoinBtn = nullptr;
    TLedButton* Trigger = nullptr;
    TPictButton* CloseBtn = nullptr;
    // the save, load and print buttons (SaveBtn, LoadBtn, HardCopyBtn) and
    // the file dialogs; help and close are the program's own
    Demo::TFilePanel Files;
    TSpeedButton* TrigSource[4] = {};
    TSpeedButton* TrigExt = nullptr;
    TPoti270* TrigLevel = nullptr;
    TSlideButton* TrigPol = nullptr;
    TBevel3D* TrigFree = nullptr;
    TBevel3D* HintBtn = nullptr;
    TBevel3D* HelpBtn = nullptr;

    Demo::TDemoFrame Frame;

    void ChanModeClick(int Chan, TChanMode Mode);
    void ChanOffClick(int Chan);
    void ChanInvClick(int Chan);
    void LockChanClick(int Chan);
    void ChanZeroOffsClick(int Chan);
    void ChanPosDown(int Chan);
    void GainSelectChanged(int Chan);
    void TimeSelectChanged(TObject*);
    void PosXspinDown(TObject*);
    void ZeroXPosClick(TObject*);
    void AddSpinChanged(TObject*);
    void AddBtnDown(TObject*);
    void AddBtnUp(TObject*);
    void MeasBtnClick(TObject*);
    void MeasSpinChanged(TObject*);
    void ZoomBtnClick(TObject*);
    void ZoomLightBtnMouseDown(TObject*, TMouseButton, TShiftState, int, int);
    void ZoomLightBtnMouseUp(TObject*, TMouseButton, TShiftState, int, int);
    void DotJoinBtnClick(TObject*);
    void TriggerDown(TObject*);
    void OscilloRecStart(TObject*);
    void OscilloBuffFull(TObject*);
    void OscilloZoomSet(TObject*);
    void OscilloRefresh(TObject*);
    void HintBtnClick(TObject*);
    void HelpBtnClick(TObject*);
    void CloseBtnUp(TObject*);
    void LoadBtnClick(TObject*);
    void SaveBtnClick(TObject*);
    void HardCopyBtnClick(TObject*);
    void FormCreate(TObject*);
    void FormPaint(TObject*);
    void FormClose(TObject*, TCloseAction&);
};

// The four signals of fill step a (degrees) with the square wave's flag.
struct TSignals {
    Single Ch[4];
};
TSignals TriggerSignals(int Angle, int Flag);

extern TMainForm* MainForm;
extern Demo::TAboutBox* AboutBox;

const std::vector<std::string>& HelpText();
void CreateForms();

}  // namespace Wavescope
