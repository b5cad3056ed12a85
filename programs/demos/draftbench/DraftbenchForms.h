// Draftbench: the CAD program. A TDrawWin fills the main form; the tool panel
// on the right selects a drawing tool, the bar on top sets the line and fill
// attributes, the main menu loads, saves, prints and undoes. The tools form a
// mouse state machine in the form; the drawing window records every element
// and attribute change, from which it redraws, saves and prints.
#pragma once

#include "DemoFrame.h"
#include "Menus.h"
#include "Tasten.h"
#include "Vandcad.h"
#include "Vandmisc.h"

namespace Draftbench {

extern const char* const CapName;  // "Brakon Vandor Draftbench  "

struct TWorldPoint {
    Double x = 0, y = 0;
};

class TStrokeTextDlg;

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TSpeedButton* LineBtn = nullptr;
    TSpeedButton* CircleBtn = nullptr;
    TSpeedButton* EllipseBtn = nullptr;
    TSpeedButton* RectAngleBtn = nullptr;
    TSpeedButton* RectFillBtn = nullptr;
    TSpeedButton* ArcBtn = nullptr;
    TSpeedButton* DotBtn = nullptr;
    TSpeedButton* PieBtn = nullptr;
    TSpeedButton* FillBtn = nullptr;
    TSpeedButton* ABCbtn = nullptr;
    TSpeedButton* FindBtn = nullptr;
    TButton* ZoomFullBtn = nullptr;
    TButton* ClearBtn = nullptr;
    TButton* FlushBtn = nullptr;
    TPanel* Panel2 = nullptr;
    TSpeedButton* PenSolidBtn = nullptr;
    TSpeedButton* PenDashDotBtn = nullptr;
    TSpeedButton* PenDash2DotBtn = nullptr;
    TSpeedButton* PenDashBtn = nullptr;
    TSpeedButton* PenDotBtn = nullptr;
    TSpeedButton* BrushClearBtn = nullptr;
    TSpeedButton* BrushSolidBtn = nullptr;
    TSpeedButton* BrushDiagLBnt = nullptr;
    TSpeedButton* BrushCrossBtn = nullptr;
    TSpeedButton* BrushCrossDiagBtn = nullptr;
    TSpeedButton* BrushHorBtn = nullptr;
    TSpeedButton* BrushVertBtn = nullptr;
    TSpeedButton* BrushDiagRBtn = nullptr;
    TTextSpin* PenWidthSpin = nullptr;
    TTextSpin* FillColor = nullptr;
    TTextSpin* PenColor = nullptr;
    TPanel* StatusLine = nullptr;
    TPanel* xyPos = nullptr;
    TDrawWin* DrawWin = nullptr;
    TMainMenu* MainMenu = nullptr;
    TMenuItem* FileMenu = nullptr;
    TMenuItem* FileNewItem = nullptr;
    TMenuItem* FileOpenItem = nullptr;
    TMenuItem* FileSaveItem = nullptr;
    TMenuItem* FileSaveAsItem = nullptr;
    TMenuItem* FilePrintSetupItem = nullptr;
    TMenuItem* HardCopy1 = nullptr;
    TMenuItem* HardCopyZ = nullptr;
    TMenuItem* SaveBMP = nullptr;
    TMenuItem* PrintAutoSize = nullptr;
    TMenuItem* FilePrintItem = nullptr;
    TMenuItem* FileExitItem = nullptr;
    TMenuItem* EditMenu = nullptr;
    TMenuItem* EditUndoItem = nullptr;
    TMenuItem* Deletelastelement1 = nullptr;
    TMenuItem* Hilfe1 = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TPrintDialog* PrintDialog = nullptr;
    TPrinterSetupDialog* PrintSetupDialog = nullptr;

    int State = 0;
    TWorldPoint A, B;
    Integer FoundIndex = -1;
    TPoint FoundAnchor;
    Double Radius = 0;
    Double StartAngle = 0, EndAngle = 0;
    Demo::TDemoFrame Frame;  // CapName, FileName, AboutShown, the about box
    // True while CmdBtnSetup mirrors the window into the controls: the
    // controls' change handlers then record nothing.
    bool Mirroring = false;

    void FormCreate(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void InitDrawList();
    void CmdBtnSetup();

    // Tool buttons.
    void LineBtnClick(TObject* Sender);
    void CircleBtnClick(TObject* Sender);
    void EllipseBtnClick(TObject* Sender);
    void RectAngleBtnClick(TObject* Sender);
    void RectFillBtnClick(TObject* Sender);
    void ArcBtnClick(TObject* Sender);
    void DotBtnClick(TObject* Sender);
    void FillBtnClick(TObject* Sender);
    void ABCbtnClick(TObject* Sender);
    void FindBtnClick(TObject* Sender);
    void ZoomFullBtnClick(TObject* Sender);
    void ClearBtnClick(TObject* Sender);
    void FlushBtnClick(TObject* Sender);
    // Attribute controls.
    void LineStyleClick(TPenStyle Style);
    void FillStyleClick(TBrushStyle Style);
    void PenWidthSpinChanged(TObject* Sender);
    void PenColorChanged(TObject* Sender);
    void FillColorChanged(TObject* Sender);
    // Drawing window.
    void DrawWinMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DrawWinMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void DrawWinZoomSet(TObject* Sender);
    void DrawWinPaint(TObject* Sender);
    // Menu.
    void FileNewItemClick(TObject* Sender);
    void FileOpenItemClick(TObject* Sender);
    void FileSaveItemClick(TObject* Sender);
    void FileSaveAsItemClick(TObject* Sender);
    void SaveBMPClick(TObject* Sender);
    void FilePrintItemClick(TObject* Sender);
    void PrintAutoSizeClick(TObject* Sender);
    void FilePrintSetupItemClick(TObject* Sender);
    void HardCopy1Click(TObject* Sender);
    void HardCopyZClick(TObject* Sender);
    void EditMenuClick(TObject* Sender);
    void EditUndoItemClick(TObject* Sender);
    void Deletelastelement1Click(TObject* Sender);
    void FileExitItemClick(TObject* Sender);
    void Hilfe1Click(TObject* Sender);

    // The stroke text being placed.
    std::string PlacedText() const;

private:
    void SelectTool(TSpeedButton* Btn, int NewState, const char* Instruction);
    void Status(const std::string& S);
    void MarkerAttributes();
    void DrawMarker();
    void EndText();
    void HardCopyPrint(bool Stretch);
};

class TStrokeTextDlg : public TForm {
public:
    explicit TStrokeTextDlg(TComponent* AOwner);

    TEdit* EditFeld = nullptr;
    TLabel* Label1 = nullptr;
    TNumEdit* WinkelEdit = nullptr;
    TNumEdit* xSize = nullptr;
    TNumEdit* ySize = nullptr;
    TNumEdit* Pen = nullptr;
    TRadioGroup* TextJustifyHor = nullptr;
    TRadioGroup* TextJustifyVert = nullptr;
    TCheckBox* MirrorBtn = nullptr;
    TCheckBox* ItalicBtn = nullptr;
    TTextSpin* TextColor = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;

    // The drawing window the fields set (the main form's).
    TDrawWin* Target() const;
    void WinkelEditExit(TObject* Sender);
    void xSizeExit(TObject* Sender);
    void ySizeExit(TObject* Sender);
    void PenExit(TObject* Sender);
    void TextColorChanged(TObject* Sender);
    void TextJustifyHorClick(TObject* Sender);
    void TextJustifyVertClick(TObject* Sender);
    void MirrorBtnClick(TObject* Sender);
    void ItalicBtnClick(TObject* Sender);
};

extern TMainForm* MainForm;
extern TStrokeTextDlg* StrokeTextDlg;
extern Demo::TAboutBox* AboutBox;

// The 15 colour rows of the colour spinners.
void FillColorRows(TTextSpin* Spin);
// Whether the file counts as read-only: no write bit in its mode (for every
// user, root too), not writable by this user, or its status unreadable.
bool FileIsReadOnly(const std::string& FileName);
const std::vector<std::string>& HelpText();
void CreateForms();

}  // namespace Draftbench
