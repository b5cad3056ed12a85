// Pairtrace2: the second x/y recorder program. A TxyGraphN whose four
// channels each have their own units, ranges and axis types; the panel fills
// each channel with a computed curve, switches its visibility and its linear
// or logarithmic axes, and the second panel zooms, measures, loads, saves and
// prints.
#pragma once

#include "DemoFrame.h"
#include "DemoPanel.h"
#include "Tasten.h"
#include "Xygraph.h"

namespace Pairtrace2 {

// The program title; a file name in brackets follows it.
extern const char* const CapName;  // "Brakon Vandor xyGraphN-Demo  "

class TxyForm : public TForm, public Demo::TFilePanel {
public:
    explicit TxyForm(TComponent* AOwner);

    TxyGraphN* xyGraphN = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TSpeedButton* FillBtn[4] = {};  // Ch1FillBtn .. Ch4FillBtn
    TSpeedButton* VisBtn[4] = {};   // Ch1VisBtn .. Ch4VisBtn
    TBevel3D* xBtn[4] = {};         // xBtn1 .. xBtn4
    TBevel3D* yBtn[4] = {};         // yBtn1 .. yBtn4
    TBevel3D* ZoomBtn = nullptr;
    TBevel3D* LightBtn = nullptr;
    TBevel3D* MeasBtn = nullptr;
    TBevel3D* JoinBtn = nullptr;

    // CapName, FileName, AboutShown, the about box and the modal showing.
    Demo::TDemoFrame Frame;

    // Fills channel Chan (1..4) with its curve.
    void ChFillBtnClick(int Chan);
    void ChVisBtnClick(int Chan);
    void xBtnDown(int Chan);
    void xBtnUp(int Chan);
    void yBtnDown(int Chan);
    void yBtnUp(int Chan);
    void JoinBtnDown(TObject*);
    void JoinBtnUp(TObject*);
    void ZoomBtnDown(TObject*);
    void ZoomBtnUp(TObject*);
    void LightBtnDown(TObject*);
    void LightBtnUp(TObject*);
    void MeasBtnDown(TObject*);
    void MeasBtnUp(TObject*);
    void xyGraphNZoomSet(TObject*);
    void xyGraphNRefresh(TObject*);
    void xyGraphNChanChange(TObject*);
    void LoadClick(TObject*);
    void SaveClick(TObject*);
    void Print11BtnClick(TObject*);
    void PrintFullBtnClick(TObject*);
    void HelpBtnClick(TObject*);
    void CloseBtnClick(TObject*);
    void FormCreate(TObject*);
    void FormPaint(TObject*);
    void FormClose(TObject*, TCloseAction&);

private:
    void Print(bool Stretch);
};

// The curve of channel Chan (1..4) at x, and the y at which its fill stops.
Double ChannelCurve(int Chan, Double X);
Double ChannelLimit(int Chan);

extern TxyForm* xyForm;
extern Demo::TAboutBox* AboutBox;

const std::vector<std::string>& HelpText();
void CreateForms();

}  // namespace Pairtrace2
