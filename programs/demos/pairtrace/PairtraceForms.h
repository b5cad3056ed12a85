// Pairtrace: the x/y recorder program. A four-channel TxyGraph fills the main
// form; the panel on the right fills each channel with a computed curve,
// switches channel visibility, linear or logarithmic axes, dots or lines,
// zoom, the zoom-area highlight and measuring, and loads, saves and prints.
#pragma once

#include "DemoFrame.h"
#include "DemoPanel.h"
#include "Tasten.h"
#include "Xygraph.h"

namespace Pairtrace {

// The program title; a file name in brackets follows it.
extern const char* const CapName;  // "Brakon Vandor xyGraph-Demo  "

class TxyForm : public TForm, public Demo::TFilePanel {
public:
    explicit TxyForm(TComponent* AOwner);

    TxyGraph* xyGraph = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* ChanLabel[4] = {};
    TSpeedButton* Ch1FillBtn = nullptr;
    TSpeedButton* Ch2FillBtn = nullptr;
    TSpeedButton* Ch3FillBtn = nullptr;
    TSpeedButton* Ch4FillBtn = nullptr;
    TSpeedButton* Ch1VisBtn = nullptr;
    TSpeedButton* Ch2VisBtn = nullptr;
    TSpeedButton* Ch3VisBtn = nullptr;
    TSpeedButton* Ch4VisBtn = nullptr;
    TBevel3D* xBtn = nullptr;
    TBevel3D* yBtn = nullptr;
    TBevel3D* ZoomBtn = nullptr;
    TBevel3D* LightBtn = nullptr;
    TBevel3D* MeasBtn = nullptr;
    TBevel3D* JoinBtn = nullptr;

    // CapName, FileName, AboutShown, the about box and the modal showing.
    Demo::TDemoFrame Frame;

    // Fills channel Chan (1..4) with its curve; the number of points stored.
    int FillChannel(int Chan);

    void ChFillBtnClick(int Chan);
    void ChVisBtnClick(int Chan);
    void Ch1FillBtnClick(TObject*) { ChFillBtnClick(1); }
    void Ch2FillBtnClick(TObject*) { ChFillBtnClick(2); }
    void Ch3FillBtnClick(TObject*) { ChFillBtnClick(3); }
    void Ch4FillBtnClick(TObject*) { ChFillBtnClick(4); }
    void Ch1VisBtnClick(TObject*) { ChVisBtnClick(1); }
    void Ch2VisBtnClick(TObject*) { ChVisBtnClick(2); }
    void Ch3VisBtnClick(TObject*) { ChVisBtnClick(3); }
    void Ch4VisBtnClick(TObject*) { ChVisBtnClick(4); }
    void xBtnDown(TObject*);
    void xBtnUp(TObject*);
    void yBtnDown(TObject*);
    void yBtnUp(TObject*);
    void JoinBtnDown(TObject*);
    void JoinBtnUp(TObject*);
    void ZoomBtnDown(TObject*);
    void ZoomBtnUp(TObject*);
    void LightBtnDown(TObject*);
    void LightBtnUp(TObject*);
    void MeasBtnDown(TObject*);
    void MeasBtnUp(TObject*);
    void xyGraphZoomSet(TObject*);
    void xyGraphRefresh(TObject*);
    void LoadBtnClick(TObject*);
    void SaveBtnClick(TObject*);
    void Print11BtnClick(TObject*);
    void PrintFullBtnClick(TObject*);
    void HelpBtnClick(TObject*);
    void CloseBtnClick(TObject*);
    void FormCreate(TObject*);
    void FormPaint(TObject*);
    void FormClose(TObject*, TCloseAction&);

    TSpeedButton* VisBtn(int Chan) const;

private:
    void Print(bool Stretch);
};

// The curve of channel Chan (1..4) at x.
Double ChannelCurve(int Chan, Double X);

extern TxyForm* xyForm;
extern Demo::TAboutBox* AboutBox;

// The about box's help text, one string per line.
const std::vector<std::string>& HelpText();

// Creates the main form and the about box.
void CreateForms();

}  // namespace Pairtrace
