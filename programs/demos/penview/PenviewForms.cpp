/*
 * Builds a plotter program from a main form, a setup dialog and an about box. The main form loads
 * a plot file into Plotter1, which then serves as the source for zooming, printing and saving a
 * bitmap. The setup dialog keeps no settings of its own: it reads pens and sheet size from
 * MainForm's plotter whenever it is shown and writes them back only on OK. Printing and modal
 * showing go through the main form's Frame. CreateForms has to make the main form before the
 * others are used, since they reach the plotter and Frame through the global pointer.
 */
#include "PenviewForms.h"

#include <memory>

#include "Printers.h"
#include "SysUtils.h"
#include "Windows.h"

namespace Penview {

const char* const MainCaption = "Brakon HPGL-Plotter";
const char* const TitleName = "Brakon Penview";

TMainForm* MainForm = nullptr;
TSetup* Setup = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

namespace {
// A template, so that TBitBtn and TButton are built the same way and keep their own type. An empty
// caption is not set, as for the OK, Cancel and Help buttons, which get theirs from the SetKind
// call that follows. Caption is read at once and must not be null.
template <class B> B* MakeButton(TForm* Owner, TWinControl* Parent, const char* Name, int L, int T, int W,
                                 const char* Caption) {
    auto* Btn = new B(Owner);
    Btn->SetName(Name);
    Btn->SetParent(Parent);
    Btn->SetBounds(L, T, W, 25);
    if (*Caption) Btn->SetCaption(Caption);
    return Btn;
}

// All sixteen entries must be filled: a missing one would be null, and the setup dialog appends
// each of them to a std::string.
const char* const ColorNames[16] = {"clBlack", "clMaroon", "clGreen",  "clOlive",   "clNavy", "clPurple",
                                    "clTeal",  "clGray",   "clSilver", "clRed",     "clLime", "clYellow",
                                    "clBlue",  "clFuchsia", "clAqua",  "clWhite"};
// Indexed by the position of the Blatt spin, so the order must match its rows. FormShow goes the
// other way by casting the enum to a position, which agrees with this table only while DIN_A0 to
// DIN_A6 have the values 0 to 6.
const TNormBlatt Sheets[7] = {DIN_A0, DIN_A1, DIN_A2, DIN_A3, DIN_A4, DIN_A5, DIN_A6};
}  // namespace

// ---------------------------------------------------------------------------
// Main form
// ---------------------------------------------------------------------------
TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner), Frame(this, TitleName, "", false) {
    TLoadingBracket Bracket(this);
    SetName("MainForm");
    SetCaption(MainCaption);
    SetWidth(613);
    SetHeight(440);
    SetPosition(poScreenCenter);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetCaption("");

    Plotter1 = new TPlotter(this);
    Plotter1->SetName("Plotter1");
    Plotter1->SetParent(this);
    Plotter1->SetAlign(alClient);
    Plotter1->SetNormBlatt(DIN_A4);
    Plotter1->SetColDisplay(TColor(15269887));
    // Pens are numbered from 1. The setup dialog shows and changes pens 1 to 6.
    for (int i = 1; i <= TPlotter::PenCount; ++i) {
        Plotter1->SetPenColor(i, clBlack);
        Plotter1->SetPenWidth(i, 0.2);
    }
    Plotter1->SetZoomEnable(true);
    Plotter1->onZoomSet = [this](TObject* S) { Plotter1ZoomSet(S); };

    // Each row ties a member pointer to its name, caption and handler, so one loop can build the
    // whole row of buttons. The order here is the order from left to right.
    const struct {
        TBitBtn** Btn;
        const char* Name;
        const char* Caption;
        void (TMainForm::*Click)(TObject*);
    } Buttons[] = {
        {&ExitBtn, "ExitBtn", "Exit", &TMainForm::ExitBtnClick},
        {&CopyBtn, "CopyBtn", "Copy 1:1", &TMainForm::CopyBtnClick},
        {&ZoomBtn, "ZoomBtn", "Zoom", &TMainForm::ZoomBtnClick},
        {&FileBtn, "FileBtn", "Load", &TMainForm::FileBtnClick},
        {&PlotBtn, "PlotBtn", "Plot", &TMainForm::PlotBtnClick},
        {&ScreenBtn, "ScreenBtn", "Zoom 1:1", &TMainForm::ScreenBtnClick},
        {&SetupBtn, "SetupBtn", "Setup", &TMainForm::SetupBtnClick},
        {&SaveBtn, "SaveBtn", "Save", &TMainForm::SaveBtnClick},
    };
    // Buttons are 70 wide with a gap of 5. The eighth starts at 6 + 7 * 75 = 531 and ends at 601,
    // inside the form's width of 613, so a ninth would not fit.
    int L = 6;
    for (const auto& B : Buttons) {
        *B.Btn = MakeButton<TBitBtn>(this, Panel1, B.Name, L, 8, 70, B.Caption);
        // The lambda captures this copy by value. A reference to the table row would dangle,
        // because the table is gone when the constructor returns.
        auto Click = B.Click;
        (*B.Btn)->OnClick = [this, Click](TObject* S) { (this->*Click)(S); };
        L += 75;
    }

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetFilter("Alle|*.*");
    // Adds to the options already set instead of replacing them, and makes the dialog refuse names
    // of files that do not exist.
    OpenDialog1->SetOptions(OpenDialog1->Options() << ofFileMustExist);
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetFilter("BitMap|*.bmp|all|*.*");

    OnPaint = [this](TObject*) { Frame.FormPaint(); };
    OnClose = [this](TObject*, TCloseAction&) { Frame.FormClose(); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

// Cancelling the dialog leaves plot and caption as they are. After the load the view is set to
// full size, the same call as behind "Zoom 1:1", and then redrawn.
void TMainForm::FileBtnClick(TObject*) {
    if (!OpenDialog1->Execute()) return;
    const std::string Name = OpenDialog1->FileName();
    Plotter1->SetLoadHPGL(Name);
    Plotter1->SetFullSize(true);
    Plotter1->Invalidate();
    // A file that was not there (the plot stays) leaves the caption.
    if (FileExists(Name)) SetCaption(std::string(TitleName) + " [" + ExtractFileName(Name) + "]");
}

void TMainForm::PlotBtnClick(TObject*) { Plotter1->PrintAll(); }

void TMainForm::ScreenBtnClick(TObject*) { Plotter1->SetFullSize(true); }

// Applies the area just chosen in the plotter, then asks for a redraw.
void TMainForm::Plotter1ZoomSet(TObject*) {
    Plotter1->SetZoomDim();
    Plotter1->Invalidate();
}

// Prints the hard copy in landscape from the page's origin without fitting it to the page. No
// print dialog is passed.
void TMainForm::CopyBtnClick(TObject*) {
    Demo::THardCopyPlacement Where;
    Where.Landscape = true;
    Where.At = TPoint(0, 0);
    Frame.PrintHardCopy(nullptr, Demo::DocumentOf(Plotter1), Where);
}

// Despite its name this prints and leaves the view on screen unchanged. It differs from
// CopyBtnClick in FitPage, which enlarges or shrinks the hard copy to the page.
void TMainForm::ZoomBtnClick(TObject*) {
    Demo::THardCopyPlacement Where;
    Where.Landscape = true;
    Where.FitPage = true;
    Frame.PrintHardCopy(nullptr, Demo::DocumentOf(Plotter1), Where);
}

void TMainForm::SaveBtnClick(TObject*) {
    if (!SaveDialog1->Execute()) return;
    TBitmap* Snapshot = Plotter1->HardCopy();
    // The guard calls SetHardCopy(nullptr) on leaving the method, also when SaveToFile throws, so
    // Snapshot is used only up to that point.
    struct TRelease {
        TPlotter* P;
        ~TRelease() { P->SetHardCopy(nullptr); }
    } Release{Plotter1};
    Snapshot->SaveToFile(SaveDialog1->FileName());
}

void TMainForm::SetupBtnClick(TObject*) { Frame.ShowModal(Setup); }

// Close, unlike ending the application directly, goes through OnClose, so Frame.FormClose still
// runs.
void TMainForm::ExitBtnClick(TObject*) { Close(); }

// ---------------------------------------------------------------------------
// Setup dialog
// ---------------------------------------------------------------------------
TSetup::TSetup(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Setup");
    SetCaption("Plot Setup");
    SetBorderStyle(bsDialog);
    SetWidth(304);
    SetHeight(211);
    SetPosition(poScreenCenter);

    // Shared by the pen widths, the pen colours and the sheet size. Position 0 is only a start
    // value, since FormShow sets the plotter's values later.
    auto Spin = [this](const std::string& Name, int L, int T, int W, const std::vector<std::string>& Rows,
                       const std::string& Hint) {
        auto* S = new TTextSpin(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(L, T, W, 24);
        TStringList List;
        for (const std::string& R : Rows) List.Add(R);
        S->SetPosText(&List);
        S->SetPosition(0);
        S->SetHint(Hint);
        S->SetShowHint(true);
        return S;
    };
    std::vector<std::string> Widths;
    for (int k = 1; k <= 15; ++k) {
        // Gives "0.1" to "0.9" for k = 1 to 9 and "1.0" to "1.5" for 10 to 15; without the split,
        // 10 would become "0.10". Built from integers, the text has a point whatever the regional
        // settings are.
        const std::string W = k < 10 ? "0." + IntToStr(k) : "1." + IntToStr(k - 10);
        Widths.push_back(W + " mm | 0 | " + W);
    }
    // One line per pen, 26 pixels apart: the tops run from 8 to 138, and a height of 24 leaves a
    // gap of 2.
    for (int i = 0; i < 6; ++i) {
        const std::string N = IntToStr(i + 1);
        Size[size_t(i)] = Spin("Size" + N, 8, 8 + 26 * i, 80, Widths, "width\rPen " + N + "|");
        std::vector<std::string> Cols;
        for (const char* C : ColorNames) Cols.push_back("Pen " + N + " |" + C);
        const std::string ColorHint = std::string("Color\r") + (i == 1 ? "pen " : "Pen ") + N + "|";
        Farbe[size_t(i)] = Spin("Farbe" + N, 94, 8 + 26 * i, 100, Cols, ColorHint);
        // Attached after the spin is stored in Farbe, because FarbeChanged looks it up there. The
        // index is captured by value and counts from 0.
        Farbe[size_t(i)]->onChanged = [this, i](TObject*) { FarbeChanged(i); };
    }
    // These rows must stay in the order of Sheets, which turns the chosen position back into a
    // sheet size.
    Blatt = Spin("Blatt", 200, 8, 90, {"DIN A0", "DIN A1", "DIN A2", "DIN A3", "DIN A4", "DIN A5", "DIN A6"},
                 "Blattgrösse\rSheetsize|");

    OKBtn = MakeButton<TBitBtn>(this, this, "OKBtn", 210, 40, 80, "");
    OKBtn->SetKind(bkOK);
    OKBtn->OnClick = [this](TObject* S) { OKBtnClick(S); };
    CancelBtn = MakeButton<TBitBtn>(this, this, "CancelBtn", 210, 70, 80, "");
    CancelBtn->SetKind(bkCancel);
    CancelBtn->OnClick = [this](TObject* S) { CancelBtnClick(S); };
    PrSetupBtn = MakeButton<TButton>(this, this, "PrSetupBtn", 210, 100, 80, "Setup");
    PrSetupBtn->OnClick = [this](TObject* S) { PrSetupBtnClick(S); };
    Hilfe = MakeButton<TBitBtn>(this, this, "Hilfe", 210, 130, 80, "");
    Hilfe->SetKind(bkHelp);
    Hilfe->OnClick = [this](TObject* S) { HilfeClick(S); };
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName("PrinterSetupDialog1");

    OnShow = [this](TObject* S) {
        FormShow(S);
        Demo::TraceLayout(this);
    };
    Bracket.End();
}

// Runs at every showing, so changes dropped with Cancel do not reappear next time. MainForm must
// exist by then. Spin i shows pen i + 1.
void TSetup::FormShow(TObject*) {
    TPlotter* P = MainForm->Plotter1;
    for (int i = 0; i < 6; ++i) {
        Farbe[size_t(i)]->SetPosColor(P->PenColor(i + 1));
        Size[size_t(i)]->SetPosFloat(P->PenWidth(i + 1));
    }
    // A sheet size outside the seven rows leaves the spin where it was.
    const int B = int(P->NormBlatt());
    if (B >= 0 && B <= 6) Blatt->SetPosition(B);
}

// Uses the chosen colour as the spin's text background, so the row shows the colour as well as its
// name.
void TSetup::FarbeChanged(int Index) {
    TTextSpin* S = Farbe[size_t(Index)];
    S->SetColTxtBack(S->PosColor());
}

// The reverse of FormShow, and the only place where the dialog changes the plotter. The redraw is
// requested once after all values are set, and the modal result then closes the dialog.
void TSetup::OKBtnClick(TObject*) {
    TPlotter* P = MainForm->Plotter1;
    for (int i = 0; i < 6; ++i) {
        P->SetPenWidth(i + 1, Size[size_t(i)]->PosFloat());
        P->SetPenColor(i + 1, Farbe[size_t(i)]->PosColor());
    }
    const int B = Blatt->Position();
    if (B >= 0 && B <= 6) P->SetNormBlatt(Sheets[B]);
    P->Invalidate();
    SetModalResult(mrOk);
}

// Nothing has to be undone, because the edits have stayed in the spins.
void TSetup::CancelBtnClick(TObject*) { SetModalResult(mrCancel); }

void TSetup::PrSetupBtnClick(TObject*) { PrinterSetupDialog1->Execute(); }

void TSetup::HilfeClick(TObject*) {
    // The about box is shown on top of the open setup dialog, through the main form's Frame, which
    // the "Setup" button also uses.
    if (MainForm && AboutBox) MainForm->Frame.ShowModal(AboutBox);
}

// ---------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------
void CreateForms() {
    // The first form made with CreateForm becomes the application's main form, so this must stay
    // ahead of Setup. It also sets MainForm, which is dereferenced below.
    Application->CreateForm(MainForm);
    AboutBox = new Demo::TAboutBox(Application, "HPGL Plotter Demo (Plotter-VCL)", HelpText(), "BitBtn1");
    AboutBox->DoCreate();
    MainForm->Frame.AboutBox = AboutBox;
    Application->CreateForm(Setup);
}

}  // namespace Penview
