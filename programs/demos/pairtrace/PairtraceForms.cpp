/*
 * Builds the recorder's main form in code and connects its buttons to one TxyGraph. The
 * constructor creates the graph and the panel and attaches small handlers, which pass a channel
 * number or a switch state on to the graph. FillChannel samples ChannelCurve and feeds the points
 * to the graph until a stop condition is met or a point is refused. Loading, saving, printing and
 * the form's create, paint and close events go to Frame, which gets its about box from CreateForms
 * once both objects exist. The zoom state lives in the graph, and ZoomBtn is set from it.
 */
#include "PairtraceForms.h"

#include <cmath>

#include "Vandor.h"

namespace Pairtrace {

// The two trailing spaces keep the title apart from the file name that follows.
const char* const CapName = "Brakon Vandor xyGraph-Demo  ";

TxyForm* xyForm = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// For x from 0 upwards, channels 1 and 2 climb without bound, while channel 3 never exceeds 40 and
// channel 4 peaks near 95 at about x = 3.5. FillChannel therefore stops the first two by y and the
// others by x. An unknown channel gives 0.
Double ChannelCurve(int Chan, Double X) {
    switch (Chan) {
        case 1: return X * X + 0.11;
        case 2: return X * X * X + 2;
        case 3: return -0.05 * X * X * X * X + X * X * X - 5 * X * X + 40;
        case 4: return -X * X * X * X + 3 * X * X * X + 8.7 * X * X + 10;
    }
    return 0;
}

namespace {
using Demo::MakeLabel;

TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T,
                        const char* Caption) {
    return Demo::MakeSpeed(Owner, {Parent, Name, L, T, 36, 22, Caption});
}

TBevel3D* MakeBevel(TForm* Owner, TWinControl* Parent, const char* Name, int L, int T, const char* Up,
                    const char* Down) {
    return Demo::MakeBevel(Owner, {Parent, Name, L, T, 40, 22, Up}, Down);
}
}  // namespace

TxyForm::TxyForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[ ]") {
    // The bracket is opened before the first property is set and ended after the last handler is
    // attached, so new controls belong between the two.
    TLoadingBracket Bracket(this);
    SetName("xyForm");
    SetCaption("xyGraph Demo");
    SetBorderStyle(bsDialog);
    SetWidth(600);
    SetHeight(440);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    xyGraph = new TxyGraph(this);
    xyGraph->SetName("xyGraph");
    xyGraph->SetParent(this);
    xyGraph->SetAlign(alClient);
    xyGraph->SetCaption("x/y Graph");
    // Channels are numbered from 1 in the graph's calls, unlike the zero-based arrays further
    // down.
    for (int c = 1; c <= 4; ++c) {
        xyGraph->SetChanEna(c, true);
        xyGraph->SetChanRes(c, true);
    }
    xyGraph->SetChan1Name("Chan 1");
    xyGraph->SetChan2Name("Chan 2");
    xyGraph->SetChan3Name("Chan3");
    xyGraph->SetChan4Name("Chan4");
    xyGraph->SetChan1Col(clRed);
    xyGraph->SetChan2Col(clBlue);
    xyGraph->SetChan3Col(clFuchsia);
    xyGraph->SetChan4Col(clGreen);
    xyGraph->SetChan1Vis(true);
    xyGraph->SetChan2Vis(true);
    xyGraph->SetChan3Vis(true);
    xyGraph->SetChan4Vis(true);
    xyGraph->SetCaptionCol(clLime);
    xyGraph->SetColDisplay(clWhite);
    xyGraph->SetColGrid(clSilver);
    xyGraph->SetColZeroLine(clBlack);
    xyGraph->SetMeasEnable(false);
    xyGraph->SetBufferLen(8000);
    xyGraph->SetZoomEnable(true);
    xyGraph->SetZoomFull(true);
    xyGraph->SetZoomLight(false);
    xyGraph->SetLinStartX(-1);
    xyGraph->SetLinEndX(10);
    xyGraph->SetLinStartY(-20);
    xyGraph->SetLinEndY(100);
    // Logarithmic ranges must start above zero, because zero has no logarithm. Both ranges span
    // four decades, 0.01 to 100 and 0.1 to 1000.
    xyGraph->SetLogStartX(0.01);
    xyGraph->SetLogEndX(100);
    xyGraph->SetLogStartY(0.1);
    xyGraph->SetLogEndY(1000);
    xyGraph->onZoomSet = [this](TObject* S) { xyGraphZoomSet(S); };
    xyGraph->onRefresh = [this](TObject* S) { xyGraphRefresh(S); };

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(96);
    Panel1->SetCaption("");

    TSpeedButton** Fill[4] = {&Ch1FillBtn, &Ch2FillBtn, &Ch3FillBtn, &Ch4FillBtn};
    TSpeedButton** Vis[4] = {&Ch1VisBtn, &Ch2VisBtn, &Ch3VisBtn, &Ch4VisBtn};
    // Each channel takes 44 pixels: the labels sit at 6, 50, 94 and 138, the buttons 16 below
    // them. The last buttons end at 138 + 16 + 22 = 176, just above the bevels at 184.
    for (int i = 0; i < 4; ++i) {
        const int T = 6 + i * 44;
        const std::string N = std::to_string(i + 1);
        ChanLabel[i] = MakeLabel(this, Panel1, 8, T, ("chan " + N).c_str());
        *Fill[i] = MakeSpeed(this, Panel1, ("Ch" + N + "FillBtn").c_str(), 6, T + 16, "fill");
        *Vis[i] = MakeSpeed(this, Panel1, ("Ch" + N + "VisBtn").c_str(), 50, T + 16, "vis");
        (*Vis[i])->SetGroupIndex(i + 1);
        (*Vis[i])->SetAllowAllUp(true);
        (*Vis[i])->SetDown(true);
        // The handlers capture this copy by value, so each button keeps its own channel number
        // after the loop has moved on.
        const int C = i + 1;
        (*Fill[i])->OnClick = [this, C](TObject*) { ChFillBtnClick(C); };
        (*Vis[i])->OnClick = [this, C](TObject*) { ChVisBtnClick(C); };
    }

    xBtn = MakeBevel(this, Panel1, "xBtn", 6, 184, "x-Lin", "x-Log");
    xBtn->OnDown = [this](TObject* S) { xBtnDown(S); };
    xBtn->OnUp = [this](TObject* S) { xBtnUp(S); };
    yBtn = MakeBevel(this, Panel1, "yBtn", 50, 184, "y-Lin", "y-Log");
    yBtn->OnDown = [this](TObject* S) { yBtnDown(S); };
    yBtn->OnUp = [this](TObject* S) { yBtnUp(S); };
    ZoomBtn = MakeBevel(this, Panel1, "ZoomBtn", 6, 210, "Z-full", "zoom");
    ZoomBtn->OnDown = [this](TObject* S) { ZoomBtnDown(S); };
    ZoomBtn->OnUp = [this](TObject* S) { ZoomBtnUp(S); };
    LightBtn = MakeBevel(this, Panel1, "LightBtn", 50, 210, "show", "show");
    LightBtn->OnDown = [this](TObject* S) { LightBtnDown(S); };
    LightBtn->OnUp = [this](TObject* S) { LightBtnUp(S); };
    MeasBtn = MakeBevel(this, Panel1, "MeasBtn", 6, 236, "Meas", "Meas");
    MeasBtn->OnDown = [this](TObject* S) { MeasBtnDown(S); };
    MeasBtn->OnUp = [this](TObject* S) { MeasBtnUp(S); };
    JoinBtn = MakeBevel(this, Panel1, "JoinBtn", 50, 236, "Dot", "Join");
    // Pressed before OnDown is attached, so JoinBtnDown does not run here and the graph's own
    // setting is not touched.
    JoinBtn->SetDown(true);
    JoinBtn->OnDown = [this](TObject* S) { JoinBtnDown(S); };
    JoinBtn->OnUp = [this](TObject* S) { JoinBtnUp(S); };

    // A filter alternates description and pattern. Only the save filter offers *.bmp, since a
    // picture can be written but is not offered for loading.
    BuildFilePanel(this, Demo::TFilePanelDesign::Columns(Panel1, 6, 50, 2, 266, 26,
                                                                "Graphs|*.xyg|alle|*.*", "Graphs|*.xyg|Bitmap|*.bmp|alle|*.*"));

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

// Returns null for a channel outside 1..4, which ChVisBtnClick tests before it uses the button.
TSpeedButton* TxyForm::VisBtn(int Chan) const {
    switch (Chan) {
        case 1: return Ch1VisBtn;
        case 2: return Ch2VisBtn;
        case 3: return Ch3VisBtn;
        case 4: return Ch4VisBtn;
    }
    return nullptr;
}

int TxyForm::FillChannel(int Chan) {
    if (Chan < 1 || Chan > 4) return 0;
    xyGraph->SetChanRes(Chan, true);
    int Stored = 0;
    Double X = 0;
    for (;;) {
        // The curve is computed in Double and narrowed to Single only when stored, so the stop
        // test sees the unrounded value.
        const Double Y = ChannelCurve(Chan, X);
        const bool Ok = xyGraph->SetChBuff(Chan, Single(X), Single(Y));
        if (Ok) ++Stored;
        X += 0.1;
        // For channels 1 and 2 the test looks at the y just stored, for 3 and 4 at the next x. As
        // 0.1 is not exact in binary, the summed x may fall slightly to either side of 10.5, so
        // the last point can shift by one step. A refused point ends the loop in any case.
        const bool More = Chan <= 2 ? Y < 1000 : X < 10.5;
        if (!More || !Ok) break;
    }
    // The trace gives the graph's own count, while the return value counts the points accepted in
    // this call.
    VandorTrace("Pairtrace", "filled " + std::to_string(Chan) + " " + std::to_string(xyGraph->ChanFill(Chan)));
    return Stored;
}

void TxyForm::ChFillBtnClick(int Chan) { FillChannel(Chan); }

void TxyForm::ChVisBtnClick(int Chan) {
    if (TSpeedButton* B = VisBtn(Chan)) xyGraph->SetChanVisible(Chan, B->Down());
}

// The pressed state stands for the second caption of a bevel: "x-Log" is down, "x-Lin" is up.
void TxyForm::xBtnDown(TObject*) { xyGraph->SetNonLinearX(true); }
void TxyForm::xBtnUp(TObject*) { xyGraph->SetNonLinearX(false); }
void TxyForm::yBtnDown(TObject*) { xyGraph->SetNonLinearY(true); }
void TxyForm::yBtnUp(TObject*) { xyGraph->SetNonLinearY(false); }
void TxyForm::JoinBtnDown(TObject*) { xyGraph->SetJoined(true); }
void TxyForm::JoinBtnUp(TObject*) { xyGraph->SetJoined(false); }
void TxyForm::ZoomBtnDown(TObject*) { xyGraph->SetZoomFull(false); }
void TxyForm::ZoomBtnUp(TObject*) { xyGraph->SetZoomFull(true); }
void TxyForm::LightBtnDown(TObject*) { xyGraph->SetZoomLight(true); }
void TxyForm::LightBtnUp(TObject*) { xyGraph->SetZoomLight(false); }
void TxyForm::MeasBtnDown(TObject*) { xyGraph->SetMeasEnable(true); }
void TxyForm::MeasBtnUp(TObject*) { xyGraph->SetMeasEnable(false); }
// The graph can change its zoom without the button, so its events bring the button back in line.
// Down means zoomed, the inverse of ZoomFull.
void TxyForm::xyGraphZoomSet(TObject*) { ZoomBtn->SetDown(!xyGraph->ZoomFull()); }
void TxyForm::xyGraphRefresh(TObject*) { ZoomBtn->SetDown(!xyGraph->ZoomFull()); }

void TxyForm::LoadBtnClick(TObject*) {
    if (Frame.Load(OpenDialog, Demo::DocumentOf(xyGraph)))
        VandorTrace("Pairtrace", "loaded " + std::to_string(xyGraph->ChanFill(1)));
}

void TxyForm::SaveBtnClick(TObject*) {
    Demo::TDemoDocument Doc = Demo::DocumentOf(xyGraph);
    // the bitmap shows the display as it is now
    auto Snapshot = Doc.HardCopy;
    // The replacement calls the copy taken in Snapshot. Calling Doc.HardCopy instead would reach
    // this same lambda and recurse without end. The repaint runs when the hard copy is asked for,
    // directly before it is taken.
    Doc.HardCopy = [this, Snapshot] {
        xyGraph->Repaint();
        return Snapshot();
    };
    if (Frame.Save(SaveDialog, Doc)) VandorTrace("Pairtrace", "saved");
}

// Both print buttons end here and differ only in FitPage, false for 1:1 and true for the full
// page.
void TxyForm::Print(bool Stretch) {
    Demo::THardCopyPlacement Where;
    Where.FitPage = Stretch;
    Where.At = TPoint(100, 100);
    Frame.PrintHardCopy(PrintDialog, Demo::DocumentOf(xyGraph), Where);
}

void TxyForm::Print11BtnClick(TObject*) { Print(false); }
void TxyForm::PrintFullBtnClick(TObject*) { Print(true); }
void TxyForm::HelpBtnClick(TObject*) { Frame.HelpBtnClick(); }
void TxyForm::CloseBtnClick(TObject*) { Frame.CloseButtonClick(CloseBtn); }
void TxyForm::FormCreate(TObject*) { Frame.FormCreate(); }
void TxyForm::FormPaint(TObject*) { Frame.FormPaint(); }
// The close action is not passed on, so it stays as the caller set it.
void TxyForm::FormClose(TObject*, TCloseAction&) { Frame.FormClose(); }

void CreateForms() {
    // The main form must come first, because the last step writes into its Frame. The about box is
    // made with new instead of CreateForm, hence the explicit DoCreate call.
    Application->CreateForm(xyForm);
    AboutBox = new Demo::TAboutBox(Application, "xy-Graph Demo (TxyGraph-VCL)", HelpText());
    AboutBox->DoCreate();
    xyForm->Frame.AboutBox = AboutBox;
}

}  // namespace Pairtrace
