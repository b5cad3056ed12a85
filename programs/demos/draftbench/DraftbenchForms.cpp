/*
 * Runs a drawing program's main window: tool and attribute buttons, a drawing area, a menu with
 * file, print and delete commands, and the creation of the forms. The integer State ties it
 * together: a tool button sets it, and the mouse handlers advance it from the first point through
 * the rubber figure back to 0. Rubber figures are drawn in not-xor mode, where drawing the same
 * figure twice restores the picture, so each move redraws the old figure, updates the shared
 * points and draws the new one. The drawing window holds the current attributes, and CmdBtnSetup
 * copies them back into the controls. CreateForms must make the main form before the text dialog
 * and the about box, and then refresh the controls once more.
 */
#include "DraftbenchForms.h"

#include <filesystem>
#include <unistd.h>

#include "Printers.h"
#include "Resources.h"
#include "SysUtils.h"
#include "Vandor.h"
#include "Windows.h"

namespace Draftbench {

// The two closing blanks separate the title from the bracketed file name that is appended, as in
// the empty "[]" of a new drawing.
const char* const CapName = "Brakon Vandor Draftbench  ";

// Null until CreateForms fills them, main form first. Code of the main form can therefore run
// before the other two exist and tests StrokeTextDlg and AboutBox before use.
TMainForm* MainForm = nullptr;
TStrokeTextDlg* StrokeTextDlg = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

namespace {
// Each row holds the shown name, a bar and the colour constant. One table serves both colour spins
// of the main form, so the same position means the same colour in either.
const char* const ColorRows[] = {"Black | clBlack", "Maroon | clMaroon\t", "Green | clGreen ", "Olive | clOlive",
                                 "Navy | clNavy",   "Purple | clPurple",   "Teal | clTeal",    "Gray | clGray",
                                 "Silver | clSilver", "Red | clRed",       "Lime | clLime",    "Blue | clBlue",
                                 "Fuchsia | clFuchsia", "Aqua | clAqua",   "White | clWhite"};
// The last field repeats the width of the shown text as a bare number, so "1.5mm" ends in 1.5. A
// new row must keep the two in step.
const char* const WidthRows[] = {"0.0mm |0|0",   "0.1mm |0|0.1", "0.2mm |0|0.2", "0.3mm |0|0.3",
                                 "0.5mm |0|0.5", "1.0mm |0|1.0", "1.5mm |0|1.5", "2.0mm |0|2.0",
                                 "2.5mm |0|2.5", "3.0mm |0|3.0", "4.0mm |0|4.0", "5.0mm |0|5.0"};

// Makes a 30 x 28 button that belongs to a group, of which at most one button is down. Group 1,
// the tools, may have none down, so a click on the pressed tool releases it; that is why the tool
// handlers ask Down() first. Groups 2 and 3, line and fill style, always keep a choice.
TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const char* Name, int L, int T, int Group,
                        const char* Caption, const char* Hint) {
    auto* B = new TSpeedButton(Owner);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(L, T, 30, 28);
    B->SetGroupIndex(Group);
    B->SetAllowAllUp(Group == 1);
    B->SetCaption(Caption);
    B->SetHint(Hint);
    return B;
}

TButton* MakeButton(TForm* Owner, TWinControl* Parent, const char* Name, int T, const char* Caption,
                    const char* Hint) {
    auto* B = new TButton(Owner);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(4, T, 64, 25);
    B->SetCaption(Caption);
    B->SetHint(Hint);
    return B;
}

TMenuItem* MakeItem(TComponent* Owner, TMenuItem* Parent, const char* Name, const char* Caption,
                    const char* Hint) {
    auto* I = new TMenuItem(Owner);
    // The separators pass an empty name and stay unnamed, since names must be unique within one
    // owner and there are several separators.
    if (*Name) I->SetName(Name);
    I->SetCaption(Caption);
    I->SetHint(Hint);
    Parent->Add(I);
    return I;
}

// Two decimals for the position panel: 12.5 becomes "12.50" where the decimal separator is a
// point.
std::string Fixed2(Double V) { return FloatToStrF(V, ffFixed, 6, 2); }

// Shows the hourglass for the length of a scope, so that an early return or an exception also ends
// it. The destructor sets crDefault rather than the cursor found before, so an inner scope would
// end the hourglass of an outer one.
class THourGlass {
public:
    THourGlass() { Screen->SetCursor(crHourGlass); }
    ~THourGlass() { Screen->SetCursor(crDefault); }
};
}  // namespace

// The list is a local and ends with this call, so the spin must not be handed anything that relies
// on Rows living longer.
void FillColorRows(TTextSpin* Spin) {
    TStringList Rows;
    for (const char* R : ColorRows) Rows.Add(R);
    Spin->SetPosText(&Rows);
}

// Answers true when in doubt: a name that does not exist, or whose status cannot be read, counts
// as read-only. Mode 0444 has no write bit and gives true at once; mode 0644 passes that test and
// leaves the answer to access(), which looks at this user's rights.
bool FileIsReadOnly(const std::string& FileName) {
    // The error_code form of status() reports a failure here instead of throwing it through the
    // menu handler.
    std::error_code Ec;
    auto St = std::filesystem::status(FileName, Ec);
    if (Ec || !std::filesystem::exists(St)) return true;
    // A mode without any write bit is the read-only attribute: it holds for
    // every user, root too (who may write anything). A file this user may
    // not write counts as read-only as well.
    using std::filesystem::perms;
    const perms Write = perms::owner_write | perms::group_write | perms::others_write;
    if ((St.permissions() & Write) == perms::none) return true;
    return access(FileName.c_str(), W_OK) != 0;
}

// ---------------------------------------------------------------------------
// Main form
// ---------------------------------------------------------------------------

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[]") {
    // Opened before the first property is set and ended by hand as the last step, after the form's
    // own handlers are in place. New controls belong between the two.
    TLoadingBracket Bracket(this);
    SetName("MainForm");
    SetCaption("Brakon Vandor Draftbench ");
    SetWidth(802);
    SetHeight(555);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(72);
    Panel1->SetCaption("");
    // Btn points at the form's member, so the loop below both makes the button and fills the
    // member the handlers use.
    struct ToolDef {
        TSpeedButton** Btn;
        const char *Name, *Caption, *Hint;
    };
    const ToolDef Tools[] = {
        {&LineBtn, "LineBtn", "/", "Linien|Linien Start"},
        {&CircleBtn, "CircleBtn", "O", "Kreis|Kreis-Mittelpunkt"},
        {&EllipseBtn, "EllipseBtn", "()", "Ellipse|Ellipse Mittelpunkt"},
        {&RectAngleBtn, "RectAngleBtn", "[]", "Rechteck|Startpunkt"},
        {&RectFillBtn, "RectFillBtn", "#", "RectFill"},
        {&ArcBtn, "ArcBtn", "(", "Arc|Startpunkt"},
        {&DotBtn, "DotBtn", ".", "Punkte|Punkte setzen"},
        {&PieBtn, "PieBtn", "<", "Pie|Kreissegment"},
        {&FillBtn, "FillBtn", "F", "Fill|Flood fill"},
        {&ABCbtn, "ABCbtn", "ABC", "Text|Text Eingabe fuer Stroke-Texte = Vektor Zeichensatz"},
        {&FindBtn, "FindBtn", "?", "Finden|Bezugspunkt einer Figur finden und bewegen"}};
    int i = 0;
    // Places the tools two to a row, 32 pixels apart across and 30 down. The sixth, i = 5, lands
    // in column 1 of row 2 at (36, 64); the eleventh starts at 154 and ends at 182, just above the
    // zoom button at 190. Two more tools would need the buttons below moved.
    for (const ToolDef& T : Tools) {
        *T.Btn = MakeSpeed(this, Panel1, T.Name, 4 + (i % 2) * 32, 4 + (i / 2) * 30, 1, T.Caption, T.Hint);
        ++i;
    }
    // These lines need the members the loop has just filled. Pie shares the arc handler, which
    // tells the two apart by Sender.
    LineBtn->OnClick = [this](TObject* S) { LineBtnClick(S); };
    CircleBtn->OnClick = [this](TObject* S) { CircleBtnClick(S); };
    EllipseBtn->OnClick = [this](TObject* S) { EllipseBtnClick(S); };
    RectAngleBtn->OnClick = [this](TObject* S) { RectAngleBtnClick(S); };
    RectFillBtn->OnClick = [this](TObject* S) { RectFillBtnClick(S); };
    ArcBtn->OnClick = [this](TObject* S) { ArcBtnClick(S); };
    PieBtn->OnClick = [this](TObject* S) { ArcBtnClick(S); };
    DotBtn->OnClick = [this](TObject* S) { DotBtnClick(S); };
    FillBtn->OnClick = [this](TObject* S) { FillBtnClick(S); };
    ABCbtn->OnClick = [this](TObject* S) { ABCbtnClick(S); };
    FindBtn->OnClick = [this](TObject* S) { FindBtnClick(S); };
    ZoomFullBtn = MakeButton(this, Panel1, "ZoomFullBtn", 190, "1:1", "Zoom 1:1|Zoom 1:1");
    ZoomFullBtn->OnClick = [this](TObject* S) { ZoomFullBtnClick(S); };
    ClearBtn = MakeButton(this, Panel1, "ClearBtn", 218, "Refrs", "Refresh|Refresh Screen");
    ClearBtn->OnClick = [this](TObject* S) { ClearBtnClick(S); };
    FlushBtn = MakeButton(this, Panel1, "FlushBtn", 246, "Flush", "Buffer loeschen|Kommando und Parameter Buffer loeschen");
    FlushBtn->OnClick = [this](TObject* S) { FlushBtnClick(S); };

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alTop);
    Panel2->SetHeight(36);
    Panel2->SetCaption("");
    struct PenDef {
        TSpeedButton** Btn;
        const char *Name, *Caption, *Hint;
        TPenStyle Style;
    };
    const PenDef Pens[] = {{&PenSolidBtn, "PenSolidBtn", "___", "Solid|Durchgezogene Linie", psSolid},
                           {&PenDashDotBtn, "PenDashDotBtn", "_.", "Strich-Punkt|Strichpunktierte Linie", psDashDot},
                           {&PenDash2DotBtn, "PenDash2DotBtn", "_..", "Strich-Punkt-Punkt|Strichpunktierte Linie",
                            psDashDotDot},
                           {&PenDashBtn, "PenDashBtn", "_ _", "Unterbrochen|Strichlierte Linie", psDash},
                           {&PenDotBtn, "PenDotBtn", "...", "Punkte|Punktierte Linie", psDot}};
    i = 0;
    // The five pens run from 4 to 162, which leaves a gap before the brushes at 176.
    for (const PenDef& P : Pens) {
        *P.Btn = MakeSpeed(this, Panel2, P.Name, 4 + i * 32, 4, 2, P.Caption, P.Hint);
        // The style is copied into a local and captured by value, because the table is gone when
        // the constructor returns and the click comes much later.
        TPenStyle St = P.Style;
        (*P.Btn)->OnClick = [this, St](TObject*) { LineStyleClick(St); };
        ++i;
    }
    PenSolidBtn->SetDown(true);
    struct BrushDef {
        TSpeedButton** Btn;
        const char *Name, *Caption, *Hint;
        TBrushStyle Style;
    };
    const BrushDef Brushes[] = {
        {&BrushClearBtn, "BrushClearBtn", "[ ]", "nicht fuellen|", bsClear},
        {&BrushSolidBtn, "BrushSolidBtn", "[#]", "Fuellen|Solid fuellen", bsSolid},
        {&BrushDiagLBnt, "BrushDiagLBnt", "\\\\", "Linksdiagonal fuellen|Schraffur links", bsBDiagonal},
        {&BrushCrossBtn, "BrushCrossBtn", "+", "Kariert fuellen|kariert fuellen", bsCross},
        {&BrushCrossDiagBtn, "BrushCrossDiagBtn", "x", "Kariert+Schraffur|Kariert mit Schraffur fuellen", bsDiagCross},
        {&BrushHorBtn, "BrushHorBtn", "=", "Hor fuellen|mit horizontalen Linien fuellen", bsHorizontal},
        {&BrushVertBtn, "BrushVertBtn", "||", "Vert fuellen|mit vertikalen Linien fuellen", bsVertical},
        {&BrushDiagRBtn, "BrushDiagRBtn", "//", "Rechtsdiagonal fuellen|Rechtsschraffur", bsFDiagonal}};
    i = 0;
    // Eight brushes from 176 in steps of 32 end at 430, and the width spin begins at 436, so a
    // ninth would overlap it.
    for (const BrushDef& D : Brushes) {
        *D.Btn = MakeSpeed(this, Panel2, D.Name, 176 + i * 32, 4, 3, D.Caption, D.Hint);
        TBrushStyle St = D.Style;
        (*D.Btn)->OnClick = [this, St](TObject*) { FillStyleClick(St); };
        ++i;
    }
    BrushClearBtn->SetDown(true);

    PenWidthSpin = new TTextSpin(this);
    PenWidthSpin->SetName("PenWidthSpin");
    PenWidthSpin->SetParent(Panel2);
    PenWidthSpin->SetBounds(436, 4, 90, 28);
    PenWidthSpin->SetHint("Breite|Linienbreite");
    PenWidthSpin->SetLimiter(false);
    {
        TStringList Rows;
        for (const char* R : WidthRows) Rows.Add(R);
        PenWidthSpin->SetPosText(&Rows);
    }
    // Attached after the rows are filled, so filling cannot reach a handler that uses DrawWin,
    // which does not exist yet. The two colour spins keep the same order.
    PenWidthSpin->onChanged = [this](TObject* S) { PenWidthSpinChanged(S); };
    FillColor = new TTextSpin(this);
    FillColor->SetName("FillColor");
    FillColor->SetParent(Panel2);
    FillColor->SetBounds(530, 4, 96, 28);
    FillColor->SetHint("Fuellfarbe|Fuellfarbe");
    FillColorRows(FillColor);
    FillColor->onChanged = [this](TObject* S) { FillColorChanged(S); };
    PenColor = new TTextSpin(this);
    PenColor->SetName("PenColor");
    PenColor->SetParent(this);
    PenColor->SetBounds(630, 24, 96, 28);
    PenColor->SetHint("Linienfarbe|Linienfarbe");
    FillColorRows(PenColor);
    PenColor->onChanged = [this](TObject* S) { PenColorChanged(S); };

    StatusLine = new TPanel(this);
    StatusLine->SetName("StatusLine");
    StatusLine->SetParent(this);
    StatusLine->SetAlign(alBottom);
    StatusLine->SetHeight(22);
    StatusLine->SetAlignment(taLeftJustify);
    StatusLine->SetCaption("");
    xyPos = new TPanel(this);
    xyPos->SetName("xyPos");
    xyPos->SetParent(StatusLine);
    xyPos->SetAlign(alRight);
    xyPos->SetWidth(260);
    xyPos->SetCaption("");

    DrawWin = new TDrawWin(this);
    DrawWin->SetName("DrawWin");
    DrawWin->SetParent(this);
    DrawWin->SetAlign(alClient);
    DrawWin->SetNormBlatt(DIN_A2);
    DrawWin->SetColDisplay(clWhite);
    DrawWin->SetZoomEnable(true);
    // Left off for normal work. InitDrawList switches it on just around its own attribute calls,
    // and the other handlers call StoreCmd themselves.
    DrawWin->SetStoreAll(false);
    DrawWin->SetFullSize(true);
    DrawWin->OnMouseDown = [this](TObject* S, TMouseButton Bt, TShiftState Sh, int X, int Y) {
        DrawWinMouseDown(S, Bt, Sh, X, Y);
    };
    DrawWin->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { DrawWinMouseMove(S, Sh, X, Y); };
    DrawWin->onZoomSet = [this](TObject* S) { DrawWinZoomSet(S); };
    DrawWin->OnPaint = [this](TObject* S) { DrawWinPaint(S); };

    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    TMenuItem* Root = MainMenu->Items();
    FileMenu = MakeItem(this, Root, "File1", "&File", "");
    FileNewItem = MakeItem(this, FileMenu, "FileNewItem", "&New", "Eine neue Datei erzeugen");
    FileOpenItem = MakeItem(this, FileMenu, "FileOpenItem", "&Open...", "Eine bestehende Datei oeffnen");
    FileSaveItem = MakeItem(this, FileMenu, "FileSaveItem", "&Save", "Aktuelle Datei speichern");
    FileSaveAsItem = MakeItem(this, FileMenu, "FileSaveAsItem", "Save &As...", "Aktuelle Datei unter neuem Namen speichern");
    MakeItem(this, FileMenu, "", "-", "");
    FilePrintSetupItem = MakeItem(this, FileMenu, "FilePrintSetupItem", "Printer Set&up...", "Drucker einrichten");
    HardCopy1 = MakeItem(this, FileMenu, "HardCopy1", "&HardCopy 1:1", "Bildschirmkopie 1:1 drucken");
    HardCopyZ = MakeItem(this, FileMenu, "HardCopyZ", "Hard&Copy Zoom", "Bildschirmkopie gezoomt drucken");
    SaveBMP = MakeItem(this, FileMenu, "SaveBMP", "&BitMap store", "Bildschirm als BitMap speichern");
    MakeItem(this, FileMenu, "", "-", "");
    PrintAutoSize = MakeItem(this, FileMenu, "PrintAutoSize", "AutoSize", "Zeichnung auf Blattgroesse drucken");
    // Starts checked. FilePrintItemClick reads this mark on each print and passes it to PrintAll,
    // so the menu item itself is the only store of the setting.
    PrintAutoSize->SetChecked(true);
    FilePrintItem = MakeItem(this, FileMenu, "FilePrintItem", "&Print", "Aktuelle Datei drucken");
    MakeItem(this, FileMenu, "", "-", "");
    FileExitItem = MakeItem(this, FileMenu, "FileExitItem", "&Exit", "Programm beenden");
    EditMenu = MakeItem(this, Root, "EditMenu", "&Delete", "");
    EditUndoItem = MakeItem(this, EditMenu, "EditUndoItem", "Delete last &Cmd", "Letztes Kommando loeschen");
    Deletelastelement1 = MakeItem(this, EditMenu, "Deletelastelement1", "Delete last  &Element", "Letztes Element loeschen");
    Hilfe1 = MakeItem(this, Root, "Hilfe1", "&Help", "Hilfe");
    FileNewItem->OnClick = [this](TObject* S) { FileNewItemClick(S); };
    FileOpenItem->OnClick = [this](TObject* S) { FileOpenItemClick(S); };
    FileSaveItem->OnClick = [this](TObject* S) { FileSaveItemClick(S); };
    FileSaveAsItem->OnClick = [this](TObject* S) { FileSaveAsItemClick(S); };
    FilePrintSetupItem->OnClick = [this](TObject* S) { FilePrintSetupItemClick(S); };
    HardCopy1->OnClick = [this](TObject* S) { HardCopy1Click(S); };
    HardCopyZ->OnClick = [this](TObject* S) { HardCopyZClick(S); };
    SaveBMP->OnClick = [this](TObject* S) { SaveBMPClick(S); };
    PrintAutoSize->OnClick = [this](TObject* S) { PrintAutoSizeClick(S); };
    FilePrintItem->OnClick = [this](TObject* S) { FilePrintItemClick(S); };
    FileExitItem->OnClick = [this](TObject* S) { FileExitItemClick(S); };
    EditMenu->OnClick = [this](TObject* S) { EditMenuClick(S); };
    EditUndoItem->OnClick = [this](TObject* S) { EditUndoItemClick(S); };
    Deletelastelement1->OnClick = [this](TObject* S) { Deletelastelement1Click(S); };
    Hilfe1->OnClick = [this](TObject* S) { Hilfe1Click(S); };

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetDefaultExt("cad");
    OpenDialog->SetFilter("Zeichnungen|*.cad|Alle|*.*");
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetDefaultExt("cad");
    // The order of the filters matters, as SetFilterIndex counts from 1: the save handlers choose
    // 1 for drawings and SaveBMPClick chooses 2 for bitmaps.
    SaveDialog->SetFilter("Zeichnungen|*.CAD|BitMaps|*.BMP|Alle|*.*");
    PrintDialog = new TPrintDialog(this);
    PrintDialog->SetName("PrintDialog");
    PrintSetupDialog = new TPrinterSetupDialog(this);
    PrintSetupDialog->SetName("PrintSetupDialog");

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& Ac) { FormClose(S, Ac); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

void TMainForm::Status(const std::string& S) { StatusLine->SetCaption(S); }

// Prepares what the tools rely on: the status line's hints, the frame's empty file name and
// caption, the starting attributes and the tool cursor.
void TMainForm::FormCreate(TObject*) {
    // A hint is written as "short|long". For "Kreis|Kreis-Mittelpunkt" the tooltip shows the first
    // part and GetLongHint puts the second into the status line; a hint without a bar is used
    // whole.
    Application->OnHint = [this](TObject*) { Status(GetLongHint(Application->Hint())); };
    Frame.FormCreate();  // FileName empty, caption CapName + "[]"
    InitDrawList();
    // Registers the cursor under number 5, the number DotBtnClick passes to SetCursor. The two
    // must agree.
    SetScreenCursor(5, LoadCursor(HInstance, "CURSOR_1"));
}

void TMainForm::FormPaint(TObject*) { Frame.FormPaint(); }
void TMainForm::FormClose(TObject*, TCloseAction&) { Frame.FormClose(); }

// Sets the starting attributes of a drawing, with SetStoreAll on for exactly these calls. It runs
// at start and again after each FlushBuffer, so a new drawing does not inherit the pen, fill or
// text settings of the last one. The closing CmdBtnSetup brings the buttons and spins into line.
void TMainForm::InitDrawList() {
    TDrawWin* W = DrawWin;
    W->SetStoreAll(true);
    W->SwitchView(1);
    W->SetLineColor(clBlack);
    W->SetFillColor(clRed);
    W->SetLineMode(pmCopy);
    W->SetLinePen(0.0);
    W->SetLineStyle(psSolid);
    W->SetFillStyle(bsClear);
    W->SetTextColor(clBlack);
    W->SetTextMode(pmCopy);
    W->SetTextPen(3.0);
    W->SetTextHor(0);
    W->SetTextVert(0);
    W->SetTextMirr(false);
    W->SetTextItal(false);
    W->SetTextSizeX(32.0);
    W->SetTextSizeY(48.0);
    W->SetTextRot(0.0);
    W->SetStoreAll(false);
    CmdBtnSetup();
}

// Copies the drawing window's attributes into the controls, never the other way round. It runs
// after InitDrawList, on each paint and after a deletion, since these can leave other attributes
// current than the controls show. A style without a button of its own falls to solid for lines and
// to clear for fills.
void TMainForm::CmdBtnSetup() {
    TDrawWin* W = DrawWin;
    switch (W->GetLineStyle()) {
        case psDash: PenDashBtn->SetDown(true); break;
        case psDot: PenDotBtn->SetDown(true); break;
        case psDashDot: PenDashDotBtn->SetDown(true); break;
        case psDashDotDot: PenDash2DotBtn->SetDown(true); break;
        default: PenSolidBtn->SetDown(true); break;
    }
    PenWidthSpin->SetPosFloat(W->GetLinePen());
    PenColor->SetPosition(GetColPos(W->GetLineColor()));
    FillColor->SetPosition(GetColPos(W->GetFillColor()));
    switch (W->GetFillStyle()) {
        case bsSolid: BrushSolidBtn->SetDown(true); break;
        case bsHorizontal: BrushHorBtn->SetDown(true); break;
        case bsVertical: BrushVertBtn->SetDown(true); break;
        case bsFDiagonal: BrushDiagRBtn->SetDown(true); break;
        case bsBDiagonal: BrushDiagLBnt->SetDown(true); break;
        case bsCross: BrushCrossBtn->SetDown(true); break;
        case bsDiagCross: BrushCrossDiagBtn->SetDown(true); break;
        default: BrushClearBtn->SetDown(true); break;
    }
    // Skipped while the text dialog does not exist, as during the main form's creation;
    // CreateForms calls again once it does.
    if (TStrokeTextDlg* D = StrokeTextDlg) {
        // Raised just while the dialog's fields are written from the drawing window, which sets
        // these writes apart from input by the user. It must be lowered again after the last
        // field.
        Mirroring = true;
        D->WinkelEdit->SetValueFloat(W->GetTextRot());
        D->xSize->SetValueFloat(W->GetTextSizeX());
        D->ySize->SetValueFloat(W->GetTextSizeY());
        D->Pen->SetValueFloat(W->GetTextPen());
        D->TextColor->SetPosition(GetColPos(W->GetTextColor()));
        D->TextJustifyHor->SetItemIndex(W->GetTextHor());
        D->TextJustifyVert->SetItemIndex(W->GetTextVert());
        D->MirrorBtn->SetChecked(W->GetTextMirr());
        D->ItalicBtn->SetChecked(W->GetTextItal());
        Mirroring = false;
    }
}

// ---- tools ----

void TMainForm::SelectTool(TSpeedButton* Btn, int NewState, const char* Instruction) {
    if (!Btn->Down()) return;
    DrawWin->ClipMouse(true);
    State = NewState;
    DrawWin->SetHint(Instruction);
}

void TMainForm::LineBtnClick(TObject*) { SelectTool(LineBtn, 1, "Rechte Taste = Ende"); }
void TMainForm::CircleBtnClick(TObject*) {
    SelectTool(CircleBtn, 3, "linke Taste = Mittelpunkt. Rechte Taste = Ende");
}
void TMainForm::EllipseBtnClick(TObject*) {
    SelectTool(EllipseBtn, 5, "linke Taste = Mittelpunkt. Rechte Taste = Ende");
}
void TMainForm::RectAngleBtnClick(TObject*) {
    SelectTool(RectAngleBtn, 7, "linke Taste = Startpunkt. Rechte Taste = Ende");
}
void TMainForm::RectFillBtnClick(TObject*) {
    SelectTool(RectFillBtn, 9, "linke Taste = Startpunkt. Rechte Taste = Ende");
}
void TMainForm::ArcBtnClick(TObject* Sender) {
    // Arc and pie share states 11 to 13. Their buttons are in one group, so PieBtn->Down() is
    // enough later to tell which is being drawn.
    TSpeedButton* Btn = Sender == PieBtn ? PieBtn : ArcBtn;
    SelectTool(Btn, 11, "linke Taste = Mittelpunkt. Rechte Taste = Ende");
}
void TMainForm::DotBtnClick(TObject*) {
    // Asked here as well as in SelectTool, which returns without a sign; otherwise releasing the
    // button would still set the dot cursor.
    if (!DotBtn->Down()) return;
    SelectTool(DotBtn, 14, "linke Taste = Punkt setzen. Rechte Taste = Ende");
    DrawWin->SetCursor(5);
}
void TMainForm::FillBtnClick(TObject*) {
    SelectTool(FillBtn, 15, "linke Taste = Flaeche fuellen. Rechte Taste = Ende");
}

// Empty when there is no dialog, which ABCbtnClick treats like a cancelled entry.
std::string TMainForm::PlacedText() const { return StrokeTextDlg ? StrokeTextDlg->EditFeld->Text() : std::string(); }

// Asks for the text, then hangs it on the mouse. The button stays down until EndText releases it;
// a cancelled dialog or an empty text releases it at once and goes back to state 0.
void TMainForm::ABCbtnClick(TObject*) {
    if (!ABCbtn->Down()) return;
    Status("Text eingeben");
    TModalResult R = StrokeTextDlg ? Frame.ShowModal(StrokeTextDlg) : mrCancel;
    if (R == mrOk && !PlacedText().empty()) {
        Status("Text plazieren");
        DrawWin->SetTextMode(pmNotXor);
        DrawWin->StoreCmd();
        // This first not-xor drawing at B is the one that the next mouse move erases. Without it
        // that move would leave a stray copy behind instead.
        DrawWin->DrawText(B.x, B.y, PlacedText());
        DrawWin->ClipMouse(true);
        State = 16;
    } else {
        Status("Stroke Ende");
        ABCbtn->SetDown(false);
        State = 0;
        DrawWin->ClipMouse(false);
        DrawWin->SetHint("");
    }
}

// Not-xor mode makes a second DrawMarker at the same anchor remove the first, and the clear fill
// keeps the figure inside the square visible. Call this before a marker is first drawn, as other
// handlers change these attributes.
void TMainForm::MarkerAttributes() {
    DrawWin->SetLineMode(pmNotXor);
    DrawWin->SetLineColor(clRed);
    DrawWin->SetLinePen(0);
    DrawWin->SetFillStyle(bsClear);
}

// A square reaching 5 to each side of FoundAnchor: anchor (100, 80) gives (95, 75) to (105, 85).
// Calls come in pairs, so FoundAnchor may change only while no marker is on screen.
void TMainForm::DrawMarker() {
    DrawWin->DrawRectP(FoundAnchor.X - 5, FoundAnchor.Y - 5, FoundAnchor.X + 5, FoundAnchor.Y + 5);
}

// Searches from B, the last point used, and enters state 17 with the marker drawn. A negative
// index means nothing was found; the button is then released before the message, which waits for
// the user.
void TMainForm::FindBtnClick(TObject*) {
    if (!FindBtn->Down()) return;
    FoundIndex = DrawWin->GetNearestDraw(1, B.x, B.y, FoundAnchor.X, FoundAnchor.Y);
    if (FoundIndex < 0) {
        Status("Finden Ende");
        FindBtn->SetDown(false);
        ShowMessage("nichts gefunden!");
        State = 0;
        return;
    }
    DrawWin->ClipMouse(true);
    MarkerAttributes();
    DrawMarker();
    State = 17;
}

void TMainForm::ZoomFullBtnClick(TObject*) { DrawWin->SetFullSize(true); }
void TMainForm::ClearBtnClick(TObject*) { DrawWin->RedrawWin(); }
// Flushing is followed by InitDrawList so that drawing goes on from the starting attributes.
// Unlike FileNewItemClick this keeps the file name and caption.
void TMainForm::FlushBtnClick(TObject*) {
    DrawWin->FlushBuffer();
    InitDrawList();
}

// ---- attributes ----

void TMainForm::LineStyleClick(TPenStyle Style) {
    DrawWin->SetLineStyle(Style);
    DrawWin->StoreCmd();
}
void TMainForm::FillStyleClick(TBrushStyle Style) {
    DrawWin->SetFillStyle(Style);
    DrawWin->StoreCmd();
}
void TMainForm::PenWidthSpinChanged(TObject*) {
    DrawWin->SetLinePen(PenWidthSpin->PosFloat());
    DrawWin->StoreCmd();
}
void TMainForm::PenColorChanged(TObject*) {
    DrawWin->SetLineColor(PenColor->PosColor());
    DrawWin->StoreCmd();
}
void TMainForm::FillColorChanged(TObject*) {
    DrawWin->SetFillColor(FillColor->PosColor());
    DrawWin->StoreCmd();
}

// ---- the drawing window ----

void TMainForm::EndText() {
    const std::string T = PlacedText();
    DrawWin->DrawText(B.x, B.y, T);  // erases the rubber text
    // The mode may change only after the rubber text is gone, because a drawing in copy mode would
    // not erase it.
    DrawWin->SetTextMode(pmCopy);
    DrawWin->StoreCmd();
    DrawWin->DrawText(B.x, B.y, T);
    DrawWin->StoreCmd();
    Status("Stroke Ende");
    ABCbtn->SetDown(false);
    DrawWin->ClipMouse(false);
    DrawWin->SetHint("");
}

// Left advances the current tool, right ends it. The middle button and Shift with the left one are
// left alone here. Points are converted from window pixels to drawing coordinates first, so A, B
// and Radius do not depend on the zoom.
void TMainForm::DrawWinMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbMiddle || (Button == mbLeft && Shift.Contains(ssShift))) return;
    TWorldPoint p;
    DrawWin->UnScalePoint(X, Y, p.x, p.y);
    TDrawWin* W = DrawWin;
    if (Button == mbLeft) {
        // Stored before the rubber figure begins, so the mode is in force for the drawing and
        // erasing that follow.
        auto NotXor = [W] {
            W->SetLineMode(pmNotXor);
            W->StoreCmd();
        };
        switch (State) {
            case 1:
                A = B = p;
                NotXor();
                // A line of no length, drawn so that the first mouse move has something to erase
                // and the pairs stay even.
                W->DrawLine(A.x, A.y, B.x, B.y);
                State = 2;
                break;
            case 3:
                A = B = p;
                Radius = 0;
                NotXor();
                W->SetHint("Rechte Taste = Ende");
                State = 4;
                break;
            case 5:
                A = p;
                // For the ellipse B holds the half axes, not a point, and therefore starts at
                // zero.
                B = {0, 0};
                NotXor();
                W->SetHint("Rechte Taste = Ende");
                State = 6;
                break;
            case 7:
                A = B = p;
                NotXor();
                W->SetHint("Rechte Taste = Ende");
                State = 8;
                break;
            case 9:
                // Needs no NotXor(), since PaintRect is given pmNotXor with each call.
                A = B = p;
                W->SetHint("Rechte Taste = Ende");
                State = 10;
                break;
            case 11:
                A = B = p;
                Radius = 0;
                EndAngle = 0;
                NotXor();
                W->SetHint("Linke Taste = Radius, Rechte Taste = Ende");
                State = 12;
                break;
            // The second click of an arc: it removes the radius line, then fixes the radius and
            // the start angle. Centre (0, 0) and a click at (30, 40) give a radius of 50. Both
            // angles start equal, and state 13 moves just the end angle.
            case 12:
                W->DrawLine(A.x, A.y, B.x, B.y);
                B = p;
                Radius = std::hypot(B.x - A.x, B.y - A.y);
                StartAngle = EndAngle = ATan(B.x - A.x, B.y - A.y);
                W->DrawCircleArc(A.x, A.y, Radius, StartAngle, EndAngle, PieBtn->Down());
                W->SetHint("Rechte Taste = Ende");
                State = 13;
                break;
            case 14:
                W->Dot(p.x, p.y, clBlack);
                W->StoreCmd();
                break;
            case 15:
                W->AreaFill(p.x, p.y);
                W->StoreCmd();
                break;
            case 16:
                EndText();
                State = 0;
                break;
            // Picks up the marked figure. The marker is erased before the redraw, and the mouse is
            // put on the figure's anchor so that dragging starts there and not with a jump. If
            // GetAnchor fails, state 17 goes on.
            case 17: {
                Double Ax, Ay;
                if (W->GetAnchor(FoundIndex, Ax, Ay)) {
                    DrawMarker();
                    B = {Ax, Ay};
                    W->MoveMouse(Ax, Ay);
                    W->ReDrawAll(FoundIndex);
                    State = 18;
                }
                break;
            }
            // Reached when a rubber figure is already being drawn or no tool is active; the beep
            // tells the user that the left button has no use here.
            default: MessageBeep(0xFFF); break;
        }
        return;
    }
    if (Button != mbRight) return;
    W->SetHint("");
    // Both states of a tool end alike, so a right click before the first point simply leaves the
    // tool. Releasing the button here keeps the panel in step with the State set at the end.
    switch (State) {
        case 1: case 2: Status("Linien Ende"); LineBtn->SetDown(false); W->StoreCmd(); break;
        case 3: case 4: Status("Kreis Ende"); CircleBtn->SetDown(false); W->StoreCmd(); break;
        case 5: case 6: Status("Ellipse Ende"); EllipseBtn->SetDown(false); W->StoreCmd(); break;
        case 7: case 8: Status("Rechteck Ende"); RectAngleBtn->SetDown(false); W->StoreCmd(); break;
        case 9: case 10: Status("Rechteck fill Ende"); RectFillBtn->SetDown(false); W->StoreCmd(); break;
        case 11: case 12: case 13:
            Status("Bogen Ende");
            ArcBtn->SetDown(false);
            PieBtn->SetDown(false);
            W->StoreCmd();
            break;
        case 14: Status("Punkte Ende"); DotBtn->SetDown(false); break;
        case 15: Status("Fuellen Ende"); FillBtn->SetDown(false); break;
        // EndText erases the rubber text and releases ABCbtn itself, so nothing more is needed
        // before the shared ending.
        case 16: EndText(); break;
        case 17:
            // Second drawing at the same anchor, which takes the marker away before the full
            // redraw.
            DrawMarker();
            Status("Finden Ende");
            FindBtn->SetDown(false);
            W->ReDrawAll(-1);
            break;
        default: break;
    }
    // Shared ending for each state, 0 included: the not-xor mode, the mouse clipping and the dot
    // cursor must not outlive the tool that set them.
    W->SetLineMode(pmCopy);
    W->StoreCmd();
    W->ClipMouse(false);
    W->SetCursor(crDefault);
    State = 0;
}

// Moves the rubber figure and shows the position. It does nothing until the frame has marked the
// about box as shown.
void TMainForm::DrawWinMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (!Frame.AboutShown) return;
    TWorldPoint p;
    TDrawWin* W = DrawWin;
    W->UnScalePoint(X, Y, p.x, p.y);
    const bool Left = Shift.Contains(ssLeft);
    const bool Pie = PieBtn->Down();
    switch (State) {
        // The pattern of the rubber figures: draw with the old values to erase, take the new
        // point, draw again. Updating B before the first call would leave the old line on the
        // picture.
        case 2:
            W->DrawLine(A.x, A.y, B.x, B.y);
            B = p;
            W->DrawLine(A.x, A.y, B.x, B.y);
            break;
        case 4:
            // The old Radius erases the old circle, so it may be computed anew only after this
            // call.
            W->DrawCircle(A.x, A.y, Radius);
            B = p;
            Radius = std::hypot(B.x - A.x, B.y - A.y);
            W->DrawCircle(A.x, A.y, Radius);
            break;
        case 6:
            W->DrawEllipse(A.x - B.x, A.y - B.y, A.x + B.x, A.y + B.y);
            // With centre (100, 50) and the mouse at (130, 70) the half axes are (30, 20) and the
            // ellipse fills the box from (70, 30) to (130, 70).
            B = {p.x - A.x, p.y - A.y};
            W->DrawEllipse(A.x - B.x, A.y - B.y, A.x + B.x, A.y + B.y);
            break;
        case 8:
            W->DrawRect(A.x, A.y, B.x, B.y);
            B = p;
            W->DrawRect(A.x, A.y, B.x, B.y);
            break;
        case 10:
            W->PaintRect(pmNotXor, A.x, A.y, B.x, B.y);
            B = p;
            W->PaintRect(pmNotXor, A.x, A.y, B.x, B.y);
            break;
        case 12:
            // The radius line follows the mouse until the second click; the angle is kept for the
            // display below.
            W->DrawLine(A.x, A.y, B.x, B.y);
            W->DrawLine(A.x, A.y, p.x, p.y);
            B = p;
            StartAngle = ATan(B.x - A.x, B.y - A.y);
            break;
        // The radius stays as clicked. The mouse moves just the end angle, so the distance from
        // the centre no longer matters.
        case 13:
            W->DrawCircleArc(A.x, A.y, Radius, StartAngle, EndAngle, Pie);
            B = p;
            EndAngle = ATan(B.x - A.x, B.y - A.y);
            W->DrawCircleArc(A.x, A.y, Radius, StartAngle, EndAngle, Pie);
            break;
        case 14:
            // Dragging with the left button leaves a dot at each move event, so a fast drag gives
            // wider gaps.
            if (Left) W->Dot(p.x, p.y, clBlack);
            break;
        case 16: {
            const std::string T = PlacedText();
            W->DrawText(B.x, B.y, T);
            B = p;
            W->DrawText(B.x, B.y, T);
            break;
        }
        case 17: {
            Integer Px = 0, Py = 0;
            Integer I = W->GetNearestDraw(1, p.x, p.y, Px, Py);
            // The marker is redrawn only when another figure becomes the nearest. FoundAnchor
            // changes between the two calls: the first erases at the old place, the second draws
            // at the new one.
            if (I != FoundIndex) {
                DrawMarker();
                FoundAnchor = {Px, Py};
                DrawMarker();
                FoundIndex = I;
            }
            break;
        }
        case 18:
            // While the left button is held the figure follows the mouse. The first move without
            // it ends the drag: the figure nearest to the last position B is looked up again,
            // marked, and state 17 resumes, ready for another pick.
            if (Left) {
                B = p;
                W->ReDrawCmd(FoundIndex, p.x, p.y);
            } else {
                Status("Bewegen Ende");
                MarkerAttributes();
                FoundIndex = W->GetNearestDraw(1, B.x, B.y, FoundAnchor.X, FoundAnchor.Y);
                DrawMarker();
                State = 17;
            }
            break;
        default: break;
    }
    // Reads State after the switch, which may have changed it. Arc and pie show start and end
    // angle, the others the position, as in " X: 12.50    Y: 3.00".
    if (State == 12 || State == 13)
        xyPos->SetCaption(" Sw: " + Fixed2(StartAngle) + "   Ew: " + Fixed2(EndAngle));
    else
        xyPos->SetCaption(" X: " + Fixed2(p.x) + "    Y: " + Fixed2(p.y));
}

void TMainForm::DrawWinZoomSet(TObject*) {
    DrawWin->SetZoomDim();
    DrawWin->Invalidate();
}

// The controls are read first, before MarkerAttributes sets the marker's red colour and zero
// width. The marker is then drawn again because a repaint wipes it; otherwise the next DrawMarker,
// meant to erase, would draw one.
void TMainForm::DrawWinPaint(TObject*) {
    CmdBtnSetup();
    if (State == 17) {
        MarkerAttributes();
        DrawMarker();
    }
}

// ---- menu ----

void TMainForm::FileNewItemClick(TObject*) {
    DrawWin->FlushBuffer();
    Frame.FileName.clear();
    SetCaption(std::string(CapName) + "[]");
    InitDrawList();
}

void TMainForm::FileOpenItemClick(TObject*) {
    if (!OpenDialog->Execute()) return;
    Frame.FileName = OpenDialog->FileName();
    THourGlass G;
    // The caption follows only when the load succeeded; a refused file leaves the old title
    // standing.
    if (DrawWin->LoadFromFile(Frame.FileName)) Frame.SetFileCaption(Frame.FileName);
}

void TMainForm::FileSaveAsItemClick(TObject*) {
    // The save dialog is shared with SaveBMPClick, so the filter has to be chosen before each use.
    SaveDialog->SetFilterIndex(1);
    if (!SaveDialog->Execute()) return;
    Frame.FileName = SaveDialog->FileName();
    THourGlass G;
    if (DrawWin->SaveToFile(Frame.FileName)) Frame.SetFileCaption(Frame.FileName);
}

// Saves under the known name without asking. With no name yet it hands over to
// FileSaveAsItemClick, and a read-only file is refused with a message before anything is written.
void TMainForm::FileSaveItemClick(TObject* Sender) {
    SaveDialog->SetFilterIndex(1);
    if (Frame.FileName.empty()) {
        FileSaveAsItemClick(Sender);
        return;
    }
    if (FileIsReadOnly(Frame.FileName)) {
        MessageBeep(1);
        ShowMessage("Datei Read Only!");
        return;
    }
    THourGlass G;
    DrawWin->SaveToFile(Frame.FileName);
}

void TMainForm::SaveBMPClick(TObject*) {
    SaveDialog->SetFilterIndex(2);
    if (!SaveDialog->Execute()) return;
    // The snapshot stays the drawing window's own and may be null, so it must not be deleted here;
    // SetHardCopy(nullptr) releases it after saving.
    if (TBitmap* Bmp = DrawWin->HardCopy()) Bmp->SaveToFile(SaveDialog->FileName());
    DrawWin->SetHardCopy(nullptr);
}

void TMainForm::FilePrintItemClick(TObject*) {
    THourGlass G;
    DrawWin->PrintAll(PrintAutoSize->Checked());
}

// A click does not change the mark by itself, so it is turned over here.
void TMainForm::PrintAutoSizeClick(TObject*) { PrintAutoSize->SetChecked(!PrintAutoSize->Checked()); }
void TMainForm::FilePrintSetupItemClick(TObject*) { PrintSetupDialog->Execute(); }

// Prints a snapshot in landscape. With Stretch it is fitted to the page, and At has no effect;
// without it the picture goes unscaled to the page's upper left corner. The snapshot is released
// only after PrintSnapshot has returned.
void TMainForm::HardCopyPrint(bool Stretch) {
    THourGlass G;
    Demo::THardCopyPlacement Where;
    Where.FitPage = Stretch;
    Where.At = {0, 0};
    Where.Landscape = true;
    Demo::PrintSnapshot(DrawWin->HardCopy(), Where);
    DrawWin->SetHardCopy(nullptr);
}
void TMainForm::HardCopy1Click(TObject*) { HardCopyPrint(false); }
void TMainForm::HardCopyZClick(TObject*) { HardCopyPrint(true); }

// Runs when the menu opens, just in time to grey out the delete command if there is nothing to
// delete.
void TMainForm::EditMenuClick(TObject*) { EditUndoItem->SetEnabled(DrawWin->CmdCount() > 0); }

// A deleted command may have been an attribute change, so besides the repaint the controls are
// read anew. When nothing was deleted neither is needed.
void TMainForm::EditUndoItemClick(TObject*) {
    if (DrawWin->DeleteLastCmd()) {
        DrawWin->Invalidate();
        CmdBtnSetup();
    }
}
void TMainForm::Deletelastelement1Click(TObject*) {
    if (DrawWin->DeleteLastElement()) {
        DrawWin->Invalidate();
        CmdBtnSetup();
    }
}

void TMainForm::FileExitItemClick(TObject*) { Close(); }

void TMainForm::Hilfe1Click(TObject*) {
    if (AboutBox) Frame.ShowModal(AboutBox);
    TCanvas* C = DrawWin->Canvas();
    C->Font()->SetName("Arial");
    C->Font()->SetSize(15);
    C->TextOut(50, 50, "Test");
}

// The main form comes first, since the program runs until that form closes. The about box takes
// arguments of its own and is made with new, so its DoCreate is called by hand; Application owns
// it.
void CreateForms() {
    Application->CreateForm(MainForm);
    Application->CreateForm(StrokeTextDlg);
    AboutBox = new Demo::TAboutBox(Application, "Draftbench (DrawWin-VCL)", HelpText());
    AboutBox->DoCreate();
    MainForm->Frame.AboutBox = AboutBox;
    // Fills the text dialog's fields, which the earlier call during the main form's creation had
    // to skip because the dialog was not there.
    MainForm->CmdBtnSetup();
}

}  // namespace Draftbench
