/*
 * Builds the curve synthesiser's window and connects its controls to one TCurveSynth, which holds
 * the curve settings. The constructor gives the synthesiser its starting values and then creates
 * the panel controls with matching start positions. After that the handlers read a control and
 * pass its state on to the synthesiser; loading a file also runs the other way and sets the point
 * spinners from it. File, print and about box work goes through Frame, which receives the
 * synthesiser wrapped as a document. CreateForms has to run first, as it fills the global pointers
 * and gives Frame its about box.
 */
#include "SplinebenchForms.h"

#include "Vandor.h"

namespace Splinebench {

// The two trailing blanks keep the title apart from the bracketed file name.
const char* const CapName = "Brakon Vandor CurveSynth-Demo  ";

TcurvForm* curvForm = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// Row 1 gives ipBezier and row 2 ipSpline; row 0 and every other number fall through to ipLinear,
// so an unexpected position still yields a valid type.
TCurveTyp CurveTypOfRow(Integer Row) {
    switch (Row) {
        case 1: return ipBezier;
        case 2: return ipSpline;
    }
    return ipLinear;
}

namespace {
TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, const char* Caption) {
    return Demo::MakeSpeed(Owner, {Parent, Name, L, T, 36, 22, Caption});
}

// A toggle in a group of its own.
TSpeedButton* MakeToggle(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, const char* Caption,
                         int Group, bool Down) {
    // MakeSpeed gives the standard 36 x 22 size; the next line lowers the height to 20.
    TSpeedButton* B = MakeSpeed(Owner, Parent, Name, L, T, Caption);
    B->SetHeight(20);
    // In the VCL a speed button stays down only with a group index other than 0. As the sole
    // member of its group it also needs AllowAllUp, or a second click could not release it. Down
    // comes last because it depends on the group.
    B->SetGroupIndex(Group);
    B->SetAllowAllUp(true);
    B->SetDown(Down);
    return B;
}

TBevel3D* MakeBevel(TForm* Owner, TWinControl* Parent, const char* Name, int L, int T, const char* Up,
                    const char* Down) {
    return Demo::MakeBevel(Owner, {Parent, Name, L, T, 56, 22, Up}, Down);
}

using Demo::MakeLabel;

// The event handlers are attached by the caller after this returns, so setting the start position
// here cannot reach the form's handlers.
TTextSpin* MakeSpin(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, int W,
                    const std::vector<std::string>& Rows, Integer Position, Integer RepSpeed) {
    auto* S = new TTextSpin(Owner);
    S->SetName(Name);
    S->SetParent(Parent);
    S->SetBounds(L, T, W, 22);
    S->SetColTxtBack(SpinFieldColor);
    S->Font()->SetColor(clBlack);  // the spinner's yellow would not read on light green
    S->SetColDisabled(clGray);
    S->SetRepSpeed(RepSpeed);
    {
        // The list exists just for this block; the rows are handed over before SetPosition picks
        // one of them by its index, counted from 0.
        TStringList List;
        for (const std::string& R : Rows) List.Add(R);
        S->SetPosText(&List);
    }
    S->SetPosition(Position);
    return S;
}

// Row r stands for r + 4 points: row 0 is 4, row 6 is 10 and the last, row 26, is 30. The first
// row is written out because its last field differs from that of the others. The number between
// the bars is what the form reads and sets through PosInteger.
std::vector<std::string> PointRows() {
    std::vector<std::string> Rows = {"4 pts|4 | 1e-6"};
    for (int n = 5; n <= 30; ++n) {
        const std::string N = std::to_string(n);
        Rows.push_back(N + " pts| " + N + " | 1e-5");
    }
    return Rows;
}
}  // namespace

TcurvForm::TcurvForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[ ]") {
    TLoadingBracket Bracket(this);
    SetName("curvForm");
    SetCaption("CurvSynt Demo");
    SetWidth(579);
    SetHeight(482);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    CurveSynth = new TCurveSynth(this);
    CurveSynth->SetName("CurveSynth");
    CurveSynth->SetParent(this);
    // Takes the area the right-aligned panel leaves free: at most 579 - 132 = 447 pixels of the
    // form's width.
    CurveSynth->SetAlign(alClient);
    CurveSynth->SetCaption("Curve Synth");
    // The four types must agree with TypStart below, which sets the type spinners without calling
    // their handlers. The same holds for the visibility, successive-x and point count settings and
    // the start states of their controls.
    CurveSynth->SetChan1CurvTyp(ipLinear);
    CurveSynth->SetChan2CurvTyp(ipBezier);
    CurveSynth->SetChan3CurvTyp(ipSpline);
    CurveSynth->SetChan4CurvTyp(ipBezier);
    for (int c = 1; c <= 4; ++c) CurveSynth->SetChanCurvPts(c, 4);
    CurveSynth->SetChan1Name("Chan 1");
    CurveSynth->SetChan2Name("Chan 2");
    CurveSynth->SetChan3Name("Chan 3");
    CurveSynth->SetChan4Name("Chan 4");
    CurveSynth->SetChan1Col(clRed);
    CurveSynth->SetChan2Col(clBlue);
    CurveSynth->SetChan3Col(clFuchsia);
    CurveSynth->SetChan4Col(clGreen);
    CurveSynth->SetChan1Vis(true);
    CurveSynth->SetChan2Vis(true);
    CurveSynth->SetChan3Vis(true);
    CurveSynth->SetChan4Vis(true);
    for (int c = 1; c <= 4; ++c) CurveSynth->SetChanXSucc(c, false);
    CurveSynth->SetCaptionCol(clLime);
    CurveSynth->SetColDisplay(clWhite);
    CurveSynth->SetColGrid(clSilver);
    CurveSynth->SetColZeroLine(clBlack);
    CurveSynth->SetUnitNameX("Hz");
    CurveSynth->SetUnitNameY("Volt");
    CurveSynth->SetUnitColX(clBlack);
    CurveSynth->SetUnitColY(clBlack);
    CurveSynth->SetLinEndX(200);
    CurveSynth->SetLinEndY(100);
    // A logarithmic axis cannot begin at 0, so it has a start value of its own; 0.1 to 1000 covers
    // four decades.
    CurveSynth->SetLogStartX(0.1);
    CurveSynth->SetLogStartY(0.1);
    CurveSynth->SetLogEndX(1000);
    CurveSynth->SetLogEndY(1000);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(132);
    Panel1->SetCaption("");

    // These tables hold the addresses of the named members, so that one loop can create the
    // controls and still fill Ch1VisBtn, SuccBtn1 and the rest.
    TSpeedButton** Vis[4] = {&Ch1VisBtn, &Ch2VisBtn, &Ch3VisBtn, &Ch4VisBtn};
    TSpeedButton** Succ[4] = {&SuccBtn1, &SuccBtn2, &SuccBtn3, &SuccBtn4};
    TTextSpin** Typ[4] = {&cTyp1, &cTyp2, &cTyp3, &cTyp4};
    TTextSpin** Pts[4] = {&PointSel1, &PointSel2, &PointSel3, &PointSel4};
    // Spinner rows, not TCurveTyp values: through CurveTypOfRow 0, 1, 2, 1 become linear, Bezier,
    // spline, Bezier.
    const Integer TypStart[4] = {0, 1, 2, 1};
    // Each toggle gets a group number of its own, 2i + 1 for vis and 2i + 2 for succ: channel 1
    // uses 1 and 2, channel 4 uses 7 and 8. A shared number would make one button release another.
    for (int i = 0; i < 4; ++i) {
        // The channel blocks start at 6, 58, 110 and 162. The last spinner ends at 162 + 23 + 22 =
        // 207, just above the mouse spinner at 212.
        const int T = 6 + i * 52;
        // A new constant in each pass, captured by value, so every handler keeps its channel
        // number after the loop has ended.
        const int C = i + 1;
        const std::string N = std::to_string(C);
        ChanLabel[i] = MakeLabel(this, Panel1, 6, T + 3, ("Chan " + N).c_str());
        *Vis[i] = MakeToggle(this, Panel1, "Ch" + N + "VisBtn", 52, T, "vis", 2 * i + 1, true);
        *Succ[i] = MakeToggle(this, Panel1, "SuccBtn" + N, 90, T, "succ", 2 * i + 2, false);
        *Typ[i] = MakeSpin(this, Panel1, "cTyp" + N, 4, T + 23, 60, {"Linear", "Bezier", "Spline"}, TypStart[i], 0);
        *Pts[i] = MakeSpin(this, Panel1, "PointSel" + N, 66, T + 23, 62, PointRows(), 0, 200);
        (*Vis[i])->OnClick = [this, C](TObject*) { ChVisBtnClick(C); };
        (*Succ[i])->OnClick = [this, C](TObject*) { SuccBtnClick(C); };
        (*Typ[i])->onChanging = [this, C](TObject*) { cTypChanging(C); };
        (*Pts[i])->onChanging = [this, C](TObject*) { PointSelChanging(C); };
    }

    MouseLabel = MakeLabel(this, Panel1, 6, 216, "mouse act");
    MouseSel = MakeSpin(this, Panel1, "MouseSel", 66, 212, 62, {"none", "move", "meas"}, 0, 0);
    MouseSel->onChanged = [this](TObject* S) { MouseSelChanged(S); };

    xBtn = MakeBevel(this, Panel1, "xBtn", 6, 242, "x-Lin", "x-Log");
    xBtn->OnDown = [this](TObject* S) { xBtnDown(S); };
    xBtn->OnUp = [this](TObject* S) { xBtnUp(S); };
    yBtn = MakeBevel(this, Panel1, "yBtn", 70, 242, "y-Lin", "y-Log");
    yBtn->OnDown = [this](TObject* S) { yBtnDown(S); };
    yBtn->OnUp = [this](TObject* S) { yBtnUp(S); };

    BuildFilePanel(this, Demo::TFilePanelDesign::Columns(Panel1, 6, 70, 8, 274, 28, "CurvSynths|*.cvs|alle|*.*",
                                                                "CurveSynths|*.cvs|Bitmap|*.bmp|alle|*.*"));

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

TSpeedButton* TcurvForm::VisBtn(int Chan) const {
    switch (Chan) {
        case 1: return Ch1VisBtn;
        case 2: return Ch2VisBtn;
        case 3: return Ch3VisBtn;
        case 4: return Ch4VisBtn;
    }
    return nullptr;
}

TSpeedButton* TcurvForm::SuccBtn(int Chan) const {
    switch (Chan) {
        case 1: return SuccBtn1;
        case 2: return SuccBtn2;
        case 3: return SuccBtn3;
        case 4: return SuccBtn4;
    }
    return nullptr;
}

TTextSpin* TcurvForm::TypSpin(int Chan) const {
    switch (Chan) {
        case 1: return cTyp1;
        case 2: return cTyp2;
        case 3: return cTyp3;
        case 4: return cTyp4;
    }
    return nullptr;
}

// LoadBtnClick uses the result for channels 1 to 4 without a check, so each of them must have a
// spinner here.
TTextSpin* TcurvForm::PointSpin(int Chan) const {
    switch (Chan) {
        case 1: return PointSel1;
        case 2: return PointSel2;
        case 3: return PointSel3;
        case 4: return PointSel4;
    }
    return nullptr;
}

// Passes on the button's own state instead of inverting the synthesiser's, so the two cannot drift
// apart. An unknown channel is ignored.
void TcurvForm::ChVisBtnClick(int Chan) {
    TSpeedButton* B = VisBtn(Chan);
    if (!B) return;
    switch (Chan) {
        case 1: CurveSynth->SetChan1Vis(B->Down()); break;
        case 2: CurveSynth->SetChan2Vis(B->Down()); break;
        case 3: CurveSynth->SetChan3Vis(B->Down()); break;
        case 4: CurveSynth->SetChan4Vis(B->Down()); break;
    }
}

void TcurvForm::SuccBtnClick(int Chan) {
    if (TSpeedButton* B = SuccBtn(Chan)) CurveSynth->SetChanXSucc(Chan, B->Down());
}

void TcurvForm::cTypChanging(int Chan) {
    if (TTextSpin* S = TypSpin(Chan)) CurveSynth->SetChanCurvTyp(Chan, CurveTypOfRow(S->Position()));
}

// Passes the point count written in the row, not the row index: "10 pts" is row 6 but sends 10.
// The trace reads the count back, so it reports what the synthesiser holds after the call.
void TcurvForm::PointSelChanging(int Chan) {
    if (TTextSpin* S = PointSpin(Chan)) {
        CurveSynth->SetChanCurvPts(Chan, S->PosInteger());
        VandorTrace("Splinebench", "points " + std::to_string(Chan) + " " + std::to_string(CurveSynth->ChanCurvPts(Chan)));
    }
}

// Row 1 drags points and row 2 measures; row 0 and any other position switch the mouse function
// off.
void TcurvForm::MouseSelChanged(TObject*) {
    switch (MouseSel->Position()) {
        case 1: CurveSynth->SetMouseFunct(mfDragPts); break;
        case 2: CurveSynth->SetMouseFunct(mfMeas); break;
        default: CurveSynth->SetMouseFunct(Curvsynt::none); break;
    }
}

// The pressed state stands for the logarithmic axis, matching the captions given in the
// constructor: x-Lin when up, x-Log when down.
void TcurvForm::xBtnDown(TObject*) { CurveSynth->SetNonLinearX(true); }
void TcurvForm::xBtnUp(TObject*) { CurveSynth->SetNonLinearX(false); }
void TcurvForm::yBtnDown(TObject*) { CurveSynth->SetNonLinearY(true); }
void TcurvForm::yBtnUp(TObject*) { CurveSynth->SetNonLinearY(false); }

void TcurvForm::LoadBtnClick(TObject*) {
    const bool Loaded = Frame.Load(OpenDialog, Demo::DocumentOf(CurveSynth));
    // the point counts follow the synthesiser whether or not the file was
    // taken; a count no row carries leaves its spinner where it was
    for (int c = 1; c <= 4; ++c) PointSpin(c)->SetPosInteger(CurveSynth->ChanCurvPts(c));
    // Also done after a load that was not carried out, so cursor and display end up in the same
    // state either way.
    CurveSynth->SetCursor(crDefault);
    CurveSynth->DispRefresh();
    if (Loaded) VandorTrace("Splinebench", "loaded " + std::to_string(CurveSynth->ChanCurvPts(1)));
}

// Changes a local document description before handing it to Frame, so the extra repaint applies to
// this save and not to printing.
void TcurvForm::SaveBtnClick(TObject*) {
    Demo::TDemoDocument Doc = Demo::DocumentOf(CurveSynth);
    // the bitmap shows the display as it is now
    auto Snapshot = Doc.HardCopy;
    Doc.HardCopy = [this, Snapshot] {
        CurveSynth->Repaint();
        return Snapshot();
    };
    if (Frame.Save(SaveDialog, Doc)) VandorTrace("Splinebench", "saved");
}

// Both print buttons use this and differ only in FitPage. Into starts at 100, 100 and is measured
// from the display: 400 x 300 gives the corners 100, 100 and 510, 410, a rectangle 10 wider and
// higher than the control.
void TcurvForm::Print(bool Full) {
    Demo::THardCopyPlacement Where;
    Where.FitPage = Full;
    Where.Stretch = true;
    Where.Into = TRect(100, 100, CurveSynth->Width() + 110, CurveSynth->Height() + 110);
    Frame.PrintHardCopy(PrintDialog, Demo::DocumentOf(CurveSynth), Where);
}

void TcurvForm::Print11BtnClick(TObject*) { Print(false); }
void TcurvForm::PrintFullBtnClick(TObject*) { Print(true); }
void TcurvForm::HelpBtnClick(TObject*) { Frame.HelpBtnClick(); }
void TcurvForm::CloseBtnClick(TObject*) { Frame.CloseButtonClick(CloseBtn); }
void TcurvForm::FormCreate(TObject*) { Frame.FormCreate(); }
void TcurvForm::FormPaint(TObject*) { Frame.FormPaint(); }
void TcurvForm::FormClose(TObject*, TCloseAction&) { Frame.FormClose(); }

// The curve form comes first because the VCL takes the first form made by Application->CreateForm
// as the main form. The about box is made with new, so its DoCreate is called by hand, and it is
// then handed to Frame, which exists only once the form does.
void CreateForms() {
    Application->CreateForm(curvForm);
    AboutBox = new Demo::TAboutBox(Application, "curveSynth Demo (TCurveSynth)", HelpText());
    AboutBox->DoCreate();
    curvForm->Frame.AboutBox = AboutBox;
}

}  // namespace Splinebench
