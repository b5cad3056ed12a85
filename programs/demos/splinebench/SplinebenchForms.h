// Splinebench: the curve synthesiser program. A four-channel TCurveSynth fills
// the main form; the panel on the right sets, per channel, visibility,
// successive x values, the curve type and the number of control points, and
// for the whole synthesiser the mouse function and linear or logarithmic
// axes; it loads, saves and prints.
#pragma once

#include <array>

#include "Curvsynt.h"
#include "DemoFrame.h"
#include "DemoPanel.h"
#include "Tasten.h"

namespace Splinebench {

// The program title; a file name in brackets follows it.
extern const char* const CapName;  // "Brakon Vandor CurveSynth-Demo  "

// Text field of the spinners (light green).
constexpr TColor SpinFieldColor = TColor(8454016);

class TcurvForm : public TForm, public Demo::TFilePanel {
public:
    explicit TcurvForm(TComponent* AOwner);

    TCurveSynth* CurveSynth = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* ChanLabel[4] = {};
    TSpeedButton* Ch1VisBtn = nullptr;
    TSpeedButton* Ch2VisBtn = nullptr;
    TSpeedButton* Ch3VisBtn = nullptr;
    TSpeedButton* Ch4VisBtn = nullptr;
    TSpeedButton* SuccBtn1 = nullptr;
    TSpeedButton* SuccBtn2 = nullptr;
    TSpeedButton* SuccBtn3 = nullptr;
    TSpeedButton* SuccBtn4 = nullptr;
    TTextSpin* cTyp1 = nullptr;
    TTextSpin* cTyp2 = nullptr;
    TTextSpin* cTyp3 = nullptr;
    TTextSpin* cTyp4 = nullptr;
    TTextSpin* PointSel1 = nullptr;
    TTextSpin* PointSel2 = nullptr;
    TTextSpin* PointSel3 = nullptr;
    TTextSpin* PointSel4 = nullptr;
    TLabel* MouseLabel = nullptr;
    TTextSpin* MouseSel = nullptr;
    TBevel3D* xBtn = nullptr;
    TBevel3D* yBtn = nullptr;

    // CapName, FileName, AboutShown, the about box and the modal showing.
    Demo::TDemoFrame Frame;

    // Per channel (1..4); nullptr for another number.
    TSpeedButton* VisBtn(int Chan) const;
    TSpeedButton* SuccBtn(int Chan) const;
    TTextSpin* TypSpin(int Chan) const;
    TTextSpin* PointSpin(int Chan) const;

    void ChVisBtnClick(int Chan);
    void SuccBtnClick(int Chan);
    void cTypChanging(int Chan);
    void PointSelChanging(int Chan);
    void Ch1VisBtnClick(TObject*) { ChVisBtnClick(1); }
    void Ch2VisBtnClick(TObject*) { ChVisBtnClick(2); }
    void Ch3VisBtnClick(TObject*) { ChVisBtnClick(3); }
    void Ch4VisBtnClick(TObject*) { ChVisBtnClick(4); }
    void SuccBtn1Click(TObject*) { SuccBtnClick(1); }
    void SuccBtn2Click(TObject*) { SuccBtnClick(2); }
    void SuccBtn3Click(TObject*) { SuccBtnClick(3); }
    void SuccBtn4Click(TObject*) { SuccBtnClick(4); }
    void cTyp1Changing(TObject*) { cTypChanging(1); }
    void cTyp2Changing(TObject*) { cTypChanging(2); }
    void cTyp3Changing(TObject*) { cTypChanging(3); }
    void cTyp4Changing(TObject*) { cTypChanging(4); }
    void PointSel1Changing(TObject*) { PointSelChanging(1); }
    void PointSel2Changing(TObject*) { PointSelChanging(2); }
    void PointSel3Changing(TObject*) { PointSelChanging(3); }
    void PointSel4Changing(TObject*) { PointSelChanging(4); }
    void MouseSelChanged(TObject*);
    void xBtnDown(TObject*);
    void xBtnUp(TObject*);
    void yBtnDown(TObject*);
    void yBtnUp(TObject*);
    void LoadBtnClick(TObject*);
    void SaveBtnClick(TObject*);
    void Print11BtnClick(TObject*);
    void PrintFullBtnClick(TObject*);
    void HelpBtnClick(TObject*);
    void CloseBtnClick(TObject*);
    void FormCreate(TObject*);
    void FormPaint(TObject*);
    void FormClose(TObject*, TCloseAction&);

private:
    void Print(bool Full);
};

// The curve type of a type-spinner row: the spinner lists Linear, Bezier,
// Spline; the synthesiser orders its types linear, spline, Bezier.
TCurveTyp CurveTypOfRow(Integer Row);

extern TcurvForm* curvForm;
extern Demo::TAboutBox* AboutBox;

// The about box's help text, one string per line.
const std::vector<std::string>& HelpText();

// Creates the main form and the about box.
void CreateForms();

}  // namespace Splinebench
