/*
 * Builds a recorder form around a TxyGraphN whose four channels are configured one by one from the
 * Design table. Controls for a single channel sit in arrays on the right panel, and their handlers
 * carry the channel number; controls for the whole graph sit on the bottom panel. A fill samples
 * ChannelCurve until ChannelLimit is reached or the graph refuses a point. Loading and saving are
 * done here under an hourglass cursor, while printing and the form events go to Frame. Events from
 * the graph flow back to set the zoom and visibility buttons.
 */
#include "Pairtrace2Forms.h"

#include "SysUtils.h"
#include "Vandor.h"

namespace Pairtrace2 {

const char* const CapName = "Brakon Vandor xyGraphN-Demo  ";

// Both pointers are null until CreateForms has run.
TxyForm* xyForm = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// At x = 0 the four curves give 0.11, 2, 40 and 10, so each starts above zero, where a logarithmic
// y axis can place it. An unknown channel gives 0.
Double ChannelCurve(int Chan, Double X) {
    switch (Chan) {
        case 1: return X * X + 0.11;
        case 2: return X * X * X + 2;
        case 3: return -0.05 * X * X * X * X + X * X * X - 5 * X * X + 40;
        case 4: return -X * X * X * X + 3 * X * X * X + 8.7 * X * X + 10;
    }
    return 0;
}

// There is no range check: a number below 1 gets 1000 and one above 4 gets 340, so the caller has
// to check the channel.
Double ChannelLimit(int Chan) { return Chan <= 2 ? 1000 : 340; }

namespace {
TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T,
                        const char* Caption) {
    return Demo::MakeSpeed(Owner, {Parent, Name, L, T, 36, 22, Caption});
}

TBevel3D* MakeBevel(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, const char* Up,
                    const char* Down) {
    return Demo::MakeBevel(Owner, {Parent, Name, L, T, 40, 22, Up}, Down);
}

// One row of per-channel settings. The two Default flags tell the constructor to leave the graph's
// own value alone, and the fields they cover are then ignored although the row still fills them
// in. Rows are filled by position, so a new field has to be added at the same place in all four.
struct TChanDesign {
    const char* Name;
    TColor Col;
    const char* UnitX;
    const char* UnitY;
    Double LinX0, LinX1;
    bool LinY0Default;
    Double LinY0, LinY1;
    Double LogX0, LogX1, LogY0, LogY1;
    int PartX, PartY, DigsY;
    bool ZeroDefault;
    TPenStyle ZeroStyle;
    TColor ZeroCol;
};

// Row i belongs to channel i + 1. The logarithmic ranges all start above zero, as a logarithm
// requires, while the linear ones start below zero or at it.
const TChanDesign Design[4] = {
    {"Chan 1", clRed, "Volt", "mV", -2.5, 25, false, -50, 500, 0.01, 100, 0.1, 10000, 11, 11, 0, false, psSolid,
     clRed},
    {"Chan 2", clBlue, "mA", "Hertz", -1, 10, true, 0, 1000, 0.01, 10, 0.01, 100, 11, 10, 4, false, psDash, clNavy},
    {"Chan 3", clFuchsia, "mm", "kN", -2, 20, false, -50, 50, 0.01, 100, 0.01, 100, 11, 10, 0, false, psDashDot,
     clBlue},
    {"Chan 4", clGreen, "m/s", "kp/m\xC2\xB2", -1, 6, false, -50, 100, 0.01, 100, 0.01, 100, 7, 15, 0, true, psSolid,
     clBlack},
};
}  // namespace

TxyForm::TxyForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[ ]") {
    TLoadingBracket Bracket(this);
    SetName("xyForm");
    SetCaption("xyGraph8 Demo");
    SetWidth(530);
    SetHeight(483);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    xyGraphN = new TxyGraphN(this);
    xyGraphN->SetName("xyGraphN");
    xyGraphN->SetParent(this);
    xyGraphN->SetAlign(alClient);
    xyGraphN->SetCaption("xyGraphN");
    xyGraphN->SetCaptionCol(clLime);
    xyGraphN->SetSpaceRight(46);  // room for the channel buttons' names
    xyGraphN->SetColDisplay(clWhite);
    xyGraphN->SetColGrid(clSilver);
    xyGraphN->SetChanShow(1);
    xyGraphN->SetMeasEnable(false);
    xyGraphN->SetBufferLen(1000);
    xyGraphN->SetZoomEnable(true);
    xyGraphN->SetZoomFull(true);
    xyGraphN->SetZoomLight(false);
    // The count is set before the loop, which uses Channel(1) to Channel(4) without testing for
    // null.
    xyGraphN->SetChanCount(4);
    for (int i = 0; i < 4; ++i) {
        const TChanDesign& D = Design[i];
        TxyChan* C = xyGraphN->Channel(i + 1);
        C->SetChanName(D.Name);
        C->SetChanCol(D.Col);
        C->SetChanRes(true);
        C->SetChanVis(true);
        C->SetNonLinearX(false);
        C->SetNonLinearY(false);
        C->SetUnitAutoX(true);
        C->SetUnitAutoY(true);
        C->SetUnitNameX(D.UnitX);
        C->SetUnitNameY(D.UnitY);
        C->SetLinStartX(D.LinX0);
        C->SetLinEndX(D.LinX1);
        // Channel 2 skips this call, so the 0 in its row never reaches the graph.
        if (!D.LinY0Default) C->SetLinStartY(D.LinY0);
        C->SetLinEndY(D.LinY1);
        C->SetLogStartX(D.LogX0);
        C->SetLogEndX(D.LogX1);
        C->SetLogStartY(D.LogY0);
        C->SetLogEndY(D.LogY1);
        C->SetScalaPartX(D.PartX);
        C->SetScalaPartY(D.PartY);
        C->SetScalaDigsY(D.DigsY);
        // Channel 4 keeps the graph's own zero line; the solid black in its row is not applied.
        if (!D.ZeroDefault) {
            C->SetZeroLineStyl(D.ZeroStyle);
            C->SetZeroLineCol(D.ZeroCol);
        }
    }
    xyGraphN->onZoomSet = [this](TObject* S) { xyGraphNZoomSet(S); };
    xyGraphN->onRefresh = [this](TObject* S) { xyGraphNRefresh(S); };
    xyGraphN->onChanChange = [this](TObject* S) { xyGraphNChanChange(S); };

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(96);
    Panel1->SetCaption("");
    for (int i = 0; i < 4; ++i) {
        // Each channel takes 84 pixels for a label and two button rows. The last block starts at
        // 258 and its bevels end at 258 + 42 + 22 = 322, which leaves room for the Close button at
        // 350.
        const int T = 6 + i * 84;
        // The one-based channel number is captured by value in the six handlers below, so each
        // button keeps its own.
        const int C = i + 1;
        const std::string N = std::to_string(C);
        Demo::MakeLabel(this, Panel1, 8, T, "chan " + N);
        FillBtn[i] = MakeSpeed(this, Panel1, "Ch" + N + "FillBtn", 6, T + 16, "fill");
        FillBtn[i]->OnClick = [this, C](TObject*) { ChFillBtnClick(C); };
        VisBtn[i] = MakeSpeed(this, Panel1, "Ch" + N + "VisBtn", 50, T + 16, "vis");
        // A group of its own makes the button stay down when clicked, and AllowAllUp lets that
        // single button be released again. With a shared group, pressing one channel would release
        // another.
        VisBtn[i]->SetGroupIndex(C);
        VisBtn[i]->SetAllowAllUp(true);
        VisBtn[i]->SetDown(true);
        VisBtn[i]->OnClick = [this, C](TObject*) { ChVisBtnClick(C); };
        xBtn[i] = MakeBevel(this, Panel1, "xBtn" + N, 6, T + 42, "x-Lin", "x-Log");
        xBtn[i]->OnDown = [this, C](TObject*) { xBtnDown(C); };
        xBtn[i]->OnUp = [this, C](TObject*) { xBtnUp(C); };
        yBtn[i] = MakeBevel(this, Panel1, "yBtn" + N, 50, T + 42, "y-Lin", "y-Log");
        yBtn[i]->OnDown = [this, C](TObject*) { yBtnDown(C); };
        yBtn[i]->OnUp = [this, C](TObject*) { yBtnUp(C); };
    }
    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alBottom);
    Panel2->SetHeight(32);
    Panel2->SetCaption("");
    ZoomBtn = MakeBevel(this, Panel2, "ZoomBtn", 48, 5, "Z-full", "zoom");
    ZoomBtn->OnDown = [this](TObject* S) { ZoomBtnDown(S); };
    ZoomBtn->OnUp = [this](TObject* S) { ZoomBtnUp(S); };
    LightBtn = MakeBevel(this, Panel2, "LightBtn", 92, 5, "show", "show");
    LightBtn->OnDown = [this](TObject* S) { LightBtnDown(S); };
    LightBtn->OnUp = [this](TObject* S) { LightBtnUp(S); };
    MeasBtn = MakeBevel(this, Panel2, "MeasBtn", 136, 5, "Meas", "Meas");
    MeasBtn->OnDown = [this](TObject* S) { MeasBtnDown(S); };
    MeasBtn->OnUp = [this](TObject* S) { MeasBtnUp(S); };
    JoinBtn = MakeBevel(this, Panel2, "JoinBtn", 180, 5, "Dot", "Join");
    // Pressed before OnDown is attached, so JoinBtnDown does not run during construction.
    JoinBtn->SetDown(true);
    JoinBtn->OnDown = [this](TObject* S) { JoinBtnDown(S); };
    JoinBtn->OnUp = [this](TObject* S) { JoinBtnUp(S); };
    Demo::TFilePanelDesign Files;
    Files.Print11 = {Panel2, "Print11Btn", 240, 5, 36, 22, "1:1", "print 1:1"};
    Files.PrintFull = {Panel2, "PrintFullBtn", 280, 5, 36, 22, "full", "print full"};
    Files.Load = {Panel2, "Load", 330, 5, 36, 22, "Load"};
    Files.Save = {Panel2, "Save", 370, 5, 36, 22, "Save"};
    Files.Help = {Panel2, "HelpBtn", 6, 5, 36, 22, "?", "Help"};
    // Close is the one file button on the right panel; the others share the bottom panel with the
    // zoom and measuring bevels.
    Files.Close = {Panel1, "CloseBtn", 28, 350, 40, 22};
    Files.OpenFilter = "xyGraphN|*.xyN|alle|*.*";
    Files.SaveFilter = "xyGraphN|*.xyN|Bitmap|*.bmp|alle|*.*";
    BuildFilePanel(this, Files);

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

// Samples the curve from x = 0 in steps of 0.1. The point that reaches the limit is stored before
// the loop ends: channel 2 gives 972.3 at x = 9.9 and goes on, then stores about 1002 at x = 10
// and stops, after 101 points.
void TxyForm::ChFillBtnClick(int Chan) {
    TxyChan* C = xyGraphN->Channel(Chan);
    // The null test covers numbers the graph does not know, the second test those for which there
    // is no curve.
    if (!C || Chan > 4) return;
    C->SetChanRes(true);
    const Double Limit = ChannelLimit(Chan);
    Double X = 0;
    for (;;) {
        const Double Y = ChannelCurve(Chan, X);
        const bool Stored = xyGraphN->SetChanBuff(Chan, Single(X), Single(Y));
        // A refused point ends the loop as well, whatever its y.
        if (Y >= Limit || !Stored) break;
        X += 0.1;
    }
    VandorTrace("Pairtrace2", "filled " + std::to_string(Chan) + " " + std::to_string(C->ChanFill()));
}

// The range check protects the array index and the channel pointer alike, as channels count from 1
// and VisBtn from 0.
void TxyForm::ChVisBtnClick(int Chan) {
    if (Chan >= 1 && Chan <= 4) xyGraphN->Channel(Chan)->SetChanVis(VisBtn[Chan - 1]->Down());
}

// The four axis handlers check nothing, so they rely on the numbers 1 to 4 captured in the
// constructor.
void TxyForm::xBtnDown(int Chan) { xyGraphN->Channel(Chan)->SetNonLinearX(true); }
void TxyForm::xBtnUp(int Chan) { xyGraphN->Channel(Chan)->SetNonLinearX(false); }
void TxyForm::yBtnDown(int Chan) { xyGraphN->Channel(Chan)->SetNonLinearY(true); }
void TxyForm::yBtnUp(int Chan) { xyGraphN->Channel(Chan)->SetNonLinearY(false); }
void TxyForm::JoinBtnDown(TObject*) { xyGraphN->SetJoined(true); }
void TxyForm::JoinBtnUp(TObject*) { xyGraphN->SetJoined(false); }
void TxyForm::ZoomBtnDown(TObject*) { xyGraphN->SetZoomFull(false); }
void TxyForm::ZoomBtnUp(TObject*) { xyGraphN->SetZoomFull(true); }
void TxyForm::LightBtnDown(TObject*) { xyGraphN->SetZoomLight(true); }
void TxyForm::LightBtnUp(TObject*) { xyGraphN->SetZoomLight(false); }
void TxyForm::MeasBtnDown(TObject*) { xyGraphN->SetMeasEnable(true); }
void TxyForm::MeasBtnUp(TObject*) { xyGraphN->SetMeasEnable(false); }
// The graph may change its zoom by itself, so the button follows it. Down stands for "zoom", up
// for "Z-full".
void TxyForm::xyGraphNZoomSet(TObject*) { ZoomBtn->SetDown(!xyGraphN->ZoomFull()); }
void TxyForm::xyGraphNRefresh(TObject*) { ZoomBtn->SetDown(!xyGraphN->ZoomFull()); }

// Runs when the graph reports another shown channel and presses that channel's vis button. It
// makes no SetChanVis call itself. A number outside 1..4 has no button and is ignored.
void TxyForm::xyGraphNChanChange(TObject*) {
    const int N = xyGraphN->ChanShow();
    if (N >= 1 && N <= 4) VisBtn[N - 1]->SetDown(true);
}

namespace {
// Shows the hourglass for the lifetime of the object, so early returns and exceptions restore the
// cursor too. It goes back to crDefault, not to a remembered cursor, and the control must outlive
// the object.
class THourGlass {
public:
    explicit THourGlass(TControl* C) : FC(C) { FC->SetCursor(crHourGlass); }
    ~THourGlass() { FC->SetCursor(crDefault); }
    // A copy would reset the cursor when it is destroyed, while the original is still busy.
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TControl* FC;
};
}  // namespace

void TxyForm::LoadClick(TObject*) {
    if (!OpenDialog->Execute()) return;
    // Handles waiting messages, such as repainting the area the dialog covered, before the load
    // keeps the program busy.
    Application->ProcessMessages();
    Frame.FileName = OpenDialog->FileName();
    THourGlass Busy(xyGraphN);
    // The caption and the trace change only when the load succeeds.
    if (xyGraphN->LoadFromFile(Frame.FileName)) {
        Frame.SetFileCaption(Frame.FileName);
        VandorTrace("Pairtrace2", "loaded " + std::to_string(xyGraphN->Channel1()->ChanFill()));
    }
}

void TxyForm::SaveClick(TObject*) {
    if (!SaveDialog->Execute()) return;
    Application->ProcessMessages();
    THourGlass Busy(xyGraphN);
    std::string Name = SaveDialog->FileName();
    // "curve" becomes "curve.xyN". This comes before the bitmap test, so the typed extension
    // decides the format and the filter chosen in the dialog does not.
    if (ExtractFileExt(Name).empty()) Name += ".xyN";
    if (Demo::IsBitmapName(Name)) {
        xyGraphN->Repaint();
        TBitmap* Snapshot = xyGraphN->HardCopy();
        // The guard calls SetHardCopy(nullptr) when the block ends, also if SaveToFile throws.
        // Snapshot is used only inside the block.
        struct TRelease {
            TxyGraphN* G;
            ~TRelease() { G->SetHardCopy(nullptr); }
        } Release{xyGraphN};
        if (Snapshot) Snapshot->SaveToFile(Name);
        // Saving a picture leaves Frame.FileName and the caption alone, so they go on naming the
        // graph file.
        return;
    }
    Frame.FileName = Name;
    if (xyGraphN->SaveToFile(Name)) {
        Frame.SetFileCaption(Name);
        VandorTrace("Pairtrace2", "saved " + ExtractFileName(Name));
    }
}

// The two print buttons share this and differ only in FitPage.
void TxyForm::Print(bool Stretch) {
    Demo::THardCopyPlacement Where;
    Where.FitPage = Stretch;
    Where.At = TPoint(100, 100);
    Frame.PrintHardCopy(PrintDialog, Demo::DocumentOf(xyGraphN), Where);
}

void TxyForm::Print11BtnClick(TObject*) { Print(false); }
void TxyForm::PrintFullBtnClick(TObject*) { Print(true); }
void TxyForm::HelpBtnClick(TObject*) { Frame.HelpBtnClick(); }
void TxyForm::CloseBtnClick(TObject*) { Frame.CloseButtonClick(CloseBtn); }
void TxyForm::FormCreate(TObject*) { Frame.FormCreate(); }
void TxyForm::FormPaint(TObject*) { Frame.FormPaint(); }
void TxyForm::FormClose(TObject*, TCloseAction&) { Frame.FormClose(); }

void CreateForms() {
    // CreateForm sets xyForm, which the last step dereferences, so it has to come first. The about
    // box bypasses CreateForm and needs its own DoCreate call.
    Application->CreateForm(xyForm);
    AboutBox = new Demo::TAboutBox(Application, "xy-Graph Demo (TxyGraphN-VCL)", HelpText());
    AboutBox->DoCreate();
    xyForm->Frame.AboutBox = AboutBox;
}

}  // namespace Pairtrace2
