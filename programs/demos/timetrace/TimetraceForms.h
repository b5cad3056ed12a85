// Timetrace: the y/t recorder program. A TytGraph fills the main form and a
// TRecControl tape-deck bar drives it: the program records four computed
// signals, plays a recording back, steps and pages through it, zooms and
// measures, and loads, saves and prints through a small file-and-print dialog.
//
// The record, play and stepping loops run inside the bar's button-down
// handler; they let the application process pending messages while they wait
// out the time base, so the other handlers run meanwhile and end them through
// StopRequest.
#pragma once

#include "DemoFrame.h"
#include "Recctrl.h"
#include "Tasten.h"
#include "Ytgraph.h"

namespace Timetrace {

// The program title; a file name in brackets follows it.
extern const char* const CapName;  // "Brakon Vandor y/t-Graph Demo  "

class TytForm : public TForm {
public:
    explicit TytForm(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TRecControl* RecControl = nullptr;
    TSpeedButton* MeasBtn = nullptr;
    TSpeedButton* ZoomNormBtn = nullptr;
    TSpeedButton* ZoomInBtn = nullptr;
    TSpeedButton* ZoomFullBtn = nullptr;
    TSpeedButton* ZoomLightBtn = nullptr;
    TBevel3D* DotJoinBtn = nullptr;
    TBevel3D* TimeModeBtn = nullptr;
    TTextSpin* TimerSpin = nullptr;
    TSpeedButton* HelpBtn = nullptr;
    TLedButton* CloseBtn = nullptr;
    TytGraph* ytGraph = nullptr;

    // CapName, the shared FileName (also the file-and-print dialog's),
    // AboutShown, the about box and the modal showing.
    Demo::TDemoFrame Frame;

    bool Busy = false;          // a record or play loop is running
    bool StopRequest = true;    // the running loop shall end
    bool Paused = false;        // the pause key is down
    int TimeBaseMs = 10;        // milliseconds per sample step

    void RecControlBtnDown(TObject* Sender, TrcBtnType Button);
    void RecControlBtnUp(TObject* Sender, TrcBtnType Button);
    void TimerSpinChanged(TObject* Sender);
    void TimeModeBtnDown(TObject* Sender);
    void TimeModeBtnUp(TObject* Sender);
    void DotJoinBtnDown(TObject* Sender);
    void DotJoinBtnUp(TObject* Sender);
    void MeasBtnClick(TObject* Sender);
    void ZoomNormBtnClick(TObject* Sender);
    void ZoomFullBtnClick(TObject* Sender);
    void ZoomInBtnClick(TObject* Sender);
    void ZoomLightBtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ZoomLightBtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ytGraphZoomSet(TObject* Sender);
    void ytGraphParmChange(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    void CloseBtnClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // Enables or disables the measuring, zoom, line-mode and help buttons.
    void EnableControls(bool On);

    // The loops, run by RecControlBtnDown.
    void RecordLoop();
    void PlayLoop();
    void FastForwardLoop();
    void FastBackwardLoop();

    // The most steps one recording takes.
    static constexpr int MaxRecordSteps = 65536;

private:
    // Presses the zoom button of the recorder's present zoom mode.
    void FollowZoomMode();
    // Lets the application process pending messages until TimeBaseMs have
    // passed on the date-time clock; with StopTest it returns false as soon as
    // StopRequest is set.
    bool WaitTimeBase(bool StopTest);
};

// The file-and-print dialog.
class TFilePrint : public TForm {
public:
    explicit TFilePrint(TComponent* AOwner);

    TBitBtn* OKButton = nullptr;
    TBitBtn* HelpBtn = nullptr;
    TBitBtn* Print11 = nullptr;
    TBitBtn* PrintFull = nullptr;
    TBitBtn* LoadBtn = nullptr;
    TBitBtn* SaveBtn = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;

    void LoadBtnClick(TObject* Sender);
    void SaveBtnClick(TObject* Sender);
    void Print11Click(TObject* Sender);
    void PrintFullClick(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);

private:
    void PrintHardCopy(bool Stretch);
};

extern TytForm* ytForm;
extern TFilePrint* FilePrint;
extern Demo::TAboutBox* AboutBox;

// The synthetic signals of record step i (angle in degrees, 0..359) and j
// (step count): channel 1 first.
struct TSignals {
    Single Ch[4];
};
TSignals RecordSignals(int Angle, int Step);

// The about box's help text, one string per line.
const std::vector<std::string>& HelpText();

// Creates the program's forms: the main form, the file-and-print dialog and
// the about box.
void CreateForms();

}  // namespace Timetrace
