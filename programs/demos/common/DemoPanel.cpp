/*
 * Turns plain place records into live controls for a program's front panel. Columns computes a
 * two-column design as pure data and creates nothing. BuildFilePanel reads such a design, makes
 * the labels, the speed buttons, the LED button and the three dialogs with the form as owner, and
 * keeps pointers to them, except for the labels. The pointers are borrowed: the form owns the
 * controls, so they must not be used once that form is gone.
 */
#include "DemoPanel.h"

#include "Tasten.h"

namespace Demo {

TSpeedButton* MakeSpeed(TForm* Owner, const TPanelPlace& At) {
    auto* B = new TSpeedButton(Owner);
    B->SetName(At.Name);
    B->SetParent(At.Parent);
    B->SetBounds(At.Left, At.Top, At.Width, At.Height);
    B->SetCaption(At.Caption);
    if (!At.Hint.empty()) B->SetHint(At.Hint);
    return B;
}

TBevel3D* MakeBevel(TForm* Owner, const TPanelPlace& At, const std::string& Down) {
    auto* B = new TBevel3D(Owner);
    B->SetName(At.Name);
    B->SetParent(At.Parent);
    B->SetBounds(At.Left, At.Top, At.Width, At.Height);
    B->SetButtonStyle(tsPushPull);
    B->SetCaptEnable(true);
    B->SetColCaptBack(clSilver);
    B->SetCaption(At.Caption);
    B->SetCaption1(Down);
    B->SetColCaption(clBlack);
    B->SetColCaption1(clBlue);
    if (!At.Hint.empty()) B->SetHint(At.Hint);
    return B;
}

TLabel* MakeLabel(TForm* Owner, TWinControl* Parent, int L, int T, const std::string& Caption) {
    auto* Lb = new TLabel(Owner);
    Lb->SetParent(Parent);
    Lb->SetLeft(L);
    Lb->SetTop(T);
    Lb->SetCaption(Caption);
    return Lb;
}

// Derives the places from two column edges and a row step. With Top 10 and RowStep 26 the captions
// sit at 10 and the button rows at 26, 52 and 78. LabelIndent shifts the captions but not the
// buttons below them.
TFilePanelDesign TFilePanelDesign::Columns(TWinControl* Parent, int Left0, int Left1, int LabelIndent, int Top,
                                           int RowStep, std::string OpenFilter, std::string SaveFilter) {
    TFilePanelDesign D;
    D.Label11 = {Parent, "", Left0 + LabelIndent, Top, 0, 0, "1:1"};
    D.LabelFull = {Parent, "", Left1 + LabelIndent, Top, 0, 0, "full"};
    const int Row1 = Top + 16, Row2 = Row1 + RowStep, Row3 = Row2 + RowStep;
    D.Print11 = {Parent, "Print11Btn", Left0, Row1, 36, 22, "Prt", "print 1:1"};
    D.PrintFull = {Parent, "PrintFullBtn", Left1, Row1, 36, 22, "Prt", "print full"};
    D.Load = {Parent, "LoadBtn", Left0, Row2, 36, 22, "Load", "load from file"};
    D.Save = {Parent, "SaveBtn", Left1, Row2, 36, 22, "Save", "save to file/BMP"};
    D.Help = {Parent, "HelpBtn", Left0, Row3, 36, 22, "?", "Help"};
    // Carries no caption or hint, because BuildFilePanel takes just name, parent and bounds from
    // this place and writes the OFF and ON captions itself.
    D.Close = {Parent, "CloseBtn", Left1, Row3, 40, 22};
    D.OpenFilter = std::move(OpenFilter);
    D.SaveFilter = std::move(SaveFilter);
    return D;
}

namespace {
TSpeedButton* PanelButton(TForm* Owner, const TPanelPlace& At, const TNotifyEvent& Click) {
    // A place without a parent yields null, so code that uses a panel member must allow for a
    // button the design left out.
    if (!At.Parent) return nullptr;
    TSpeedButton* B = MakeSpeed(Owner, At);
    B->OnClick = Click;
    return B;
}
}  // namespace

void TFilePanel::BuildFilePanel(TForm* Owner, const TFilePanelDesign& D, const TFilePanelHandlers& On) {
    for (const TPanelPlace* L : {&D.Label11, &D.LabelFull})
        if (L->Parent) MakeLabel(Owner, L->Parent, L->Left, L->Top, L->Caption);
    Print11Btn = PanelButton(Owner, D.Print11, On.Print11);
    PrintFullBtn = PanelButton(Owner, D.PrintFull, On.PrintFull);
    LoadBtn = PanelButton(Owner, D.Load, On.Load);
    SaveBtn = PanelButton(Owner, D.Save, On.Save);
    HelpBtn = PanelButton(Owner, D.Help, On.Help);

    if (D.Close.Parent) {
        CloseBtn = new TLedButton(Owner);
        CloseBtn->SetName(D.Close.Name);
        CloseBtn->SetParent(D.Close.Parent);
        CloseBtn->SetBounds(D.Close.Left, D.Close.Top, D.Close.Width, D.Close.Height);
        CloseBtn->SetButtonStyle(tsPushPull);
        CloseBtn->SetCaptType(ctLed);
        CloseBtn->SetLedShape(ledRectangle);  // a round LED in a button this low leaves "OFF" no room
        CloseBtn->SetCaption("OFF");
        CloseBtn->SetCaption1("ON");
        CloseBtn->SetColLed(clLime);
        // Starts lit and pressed, so the button first shows ON and a click releases it.
        CloseBtn->SetLedOn(true);
        CloseBtn->SetDown(true);
        CloseBtn->OnClick = On.Close;
    }

    OpenDialog = new TOpenDialog(Owner);
    OpenDialog->SetName("OpenDialog");
    if (!D.DefaultExt.empty()) OpenDialog->SetDefaultExt(D.DefaultExt);
    OpenDialog->SetFilter(D.OpenFilter);
    SaveDialog = new TSaveDialog(Owner);
    SaveDialog->SetName("SaveDialog");
    if (!D.DefaultExt.empty()) SaveDialog->SetDefaultExt(D.DefaultExt);
    SaveDialog->SetFilter(D.SaveFilter);
    // The set is assigned as a whole: an option not listed here is off. ofOverwritePrompt has the
    // dialog ask before it accepts the name of an existing file.
    SaveDialog->SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    PrintDialog = new TPrintDialog(Owner);
    PrintDialog->SetName("PrintDialog");
}

}  // namespace Demo
