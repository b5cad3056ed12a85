// Penview: the HPGL plot viewer program. A TPlotter fills the main form and
// shows an HPGL plot file; the button row loads a file, plots it as vectors,
// prints the screen picture 1:1 or stretched, saves it as a bitmap, returns to
// the whole sheet and opens the setup dialog for the six pens and the sheet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "DemoFrame.h"
#include "Plotter.h"
#include "Tasten.h"

namespace Penview {

extern const char* const MainCaption;  // "Brakon HPGL-Plotter"
extern const char* const TitleName;    // "Brakon Penview"

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);

    TPlotter* Plotter1 = nullptr;
    TPanel* Panel1 = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TBitBtn* CopyBtn = nullptr;
    TBitBtn* ZoomBtn = nullptr;
    TBitBtn* FileBtn = nullptr;
    TBitBtn* PlotBtn = nullptr;
    TBitBtn* ScreenBtn = nullptr;
    TBitBtn* SetupBtn = nullptr;
    TBitBtn* SaveBtn = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    Demo::TDemoFrame Frame;  // AboutShown, the about box and the modal showing

    void FileBtnClick(TObject* Sender);
    void PlotBtnClick(TObject* Sender);
    void ScreenBtnClick(TObject* Sender);
    void Plotter1ZoomSet(TObject* Sender);
    void CopyBtnClick(TObject* Sender);
    void ZoomBtnClick(TObject* Sender);
    void SaveBtnClick(TObject* Sender);
    void SetupBtnClick(TObject* Sender);
    void ExitBtnClick(TObject* Sender);
};

class TSetup : public TForm {
public:
    explicit TSetup(TComponent* AOwner);

    std::array<TTextSpin*, 6> Size{};   // Size1 .. Size6
    std::array<TTextSpin*, 6> Farbe{};  // Farbe1 .. Farbe6
    TTextSpin* Blatt = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TButton* PrSetupBtn = nullptr;
    TBitBtn* Hilfe = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;

    void FormShow(TObject* Sender);
    void FarbeChanged(int Index);  // Farbe1Changed ... Farbe6Changed (0-based)
    void OKBtnClick(TObject* Sender);
    void CancelBtnClick(TObject* Sender);
    void PrSetupBtnClick(TObject* Sender);
    void HilfeClick(TObject* Sender);
};

extern TMainForm* MainForm;
extern TSetup* Setup;
extern Demo::TAboutBox* AboutBox;

// The program's help text in the about box, one string per line.
const std::vector<std::string>& HelpText();

// Creates the program's forms: the main form, the about box and the setup dialog.
void CreateForms();

}  // namespace Penview
