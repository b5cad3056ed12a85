// The stroke-text dialog: the text to place and the text attributes, each
// set on the main form's drawing window and recorded as it changes.
#include "DraftbenchForms.h"

namespace Draftbench {

namespace {
// Builds a caption label with its number field directly below: T = 64 puts the label at 64 to 80
// and the field at 80 to 104. Only the field is returned; the label is reachable afterwards just
// through the form that owns it. The lower limit is 0 for these fields, so a rotation is entered
// as 0 to 360, without negative angles.
TNumEdit* MakeNum(TForm* Owner, const char* Name, int L, int T, Double Max, int Digits, const char* Caption) {
    auto* Lb = new TLabel(Owner);
    Lb->SetParent(Owner);
    Lb->SetBounds(L, T, 60, 16);
    Lb->SetCaption(Caption);
    auto* N = new TNumEdit(Owner);
    N->SetName(Name);
    N->SetParent(Owner);
    N->SetBounds(L, T + 16, 64, 24);
    N->SetValMin(0);
    N->SetValMax(Max);
    N->SetDigits(Digits);
    return N;
}

// Only the left edge varies between groups. Top 128 and height 84 end them at 212, just above the
// check boxes at 220, so a fourth item has to fit the same box. The order of Items carries
// meaning, because the click handlers pass the bare item index to the drawing window.
TRadioGroup* MakeGroup(TForm* Owner, const char* Name, int L, const char* Caption,
                       std::initializer_list<const char*> Items) {
    auto* G = new TRadioGroup(Owner);
    G->SetName(Name);
    G->SetParent(Owner);
    G->SetBounds(L, 128, 140, 84);
    G->SetCaption(Caption);
    for (const char* I : Items) G->Items()->Add(I);
    // The first item is selected while the group has no OnClick yet, so this preset cannot reach
    // the drawing window as a change.
    G->SetItemIndex(0);
    return G;
}
}  // namespace

// Each control is created and given its starting state first and gets its handler last. Keep that
// order when adding one: a handler attached earlier could record the starting state as a drawing
// command.
TStrokeTextDlg::TStrokeTextDlg(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("StrokeTextDlg");
    SetCaption("Stroke Text erfassen");
    SetWidth(314);
    SetHeight(327);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(12, 8, 120, 16);
    Label1->SetCaption("Text eingeben");
    EditFeld = new TEdit(this);
    EditFeld->SetName("EditFeld");
    EditFeld->SetParent(this);
    EditFeld->SetBounds(12, 26, 282, 24);
    // The text stops at 16 characters. Unlike the attribute fields, this one gets no handler, so
    // typing in it records nothing.
    EditFeld->SetMaxLength(16);
    EditFeld->SetHint("Eingabe|StrokeText eingeben");
    EditFeld->SetText("");

    WinkelEdit = MakeNum(this, "WinkelEdit", 12, 64, 360, 1, "Drehung");
    xSize = MakeNum(this, "xSize", 84, 64, 99, 1, "Breite");
    ySize = MakeNum(this, "ySize", 156, 64, 99, 1, "Höhe");
    Pen = MakeNum(this, "Pen", 228, 64, 5.0, 1, "Dicke");
    // The number fields report when they lose the focus, not on each keystroke: typing 45 sends
    // one rotation of 45 rather than first a 4 and then a 45.
    WinkelEdit->OnExit = [this](TObject* S) { WinkelEditExit(S); };
    xSize->OnExit = [this](TObject* S) { xSizeExit(S); };
    ySize->OnExit = [this](TObject* S) { ySizeExit(S); };
    Pen->OnExit = [this](TObject* S) { PenExit(S); };

    TextJustifyHor = MakeGroup(this, "TextJustifyHor", 12, "Text Justify Hor",
                               {"Links bündig", "Zentriert", "Rechts bündig"});
    TextJustifyHor->OnClick = [this](TObject* S) { TextJustifyHorClick(S); };
    // The vertical items run from bottom to top: unten is index 0, mitte 1 and oben 2. Swapping
    // captions would change what SetTextVert receives.
    TextJustifyVert = MakeGroup(this, "TextJustifyVert", 156, "Text Justify Vert", {"unten", "mitte", "oben"});
    TextJustifyVert->OnClick = [this](TObject* S) { TextJustifyVertClick(S); };

    MirrorBtn = new TCheckBox(this);
    MirrorBtn->SetName("MirrorBtn");
    MirrorBtn->SetParent(this);
    MirrorBtn->SetBounds(12, 220, 80, 20);
    MirrorBtn->SetCaption("spiegeln");
    MirrorBtn->OnClick = [this](TObject* S) { MirrorBtnClick(S); };
    ItalicBtn = new TCheckBox(this);
    ItalicBtn->SetName("ItalicBtn");
    ItalicBtn->SetParent(this);
    ItalicBtn->SetBounds(96, 220, 80, 20);
    ItalicBtn->SetCaption("italic");
    ItalicBtn->OnClick = [this](TObject* S) { ItalicBtnClick(S); };

    TextColor = new TTextSpin(this);
    TextColor->SetName("TextColor");
    TextColor->SetParent(this);
    TextColor->SetBounds(184, 216, 110, 28);
    TextColor->SetHint("Farbe|Textfarbe");
    // The rows go in before onChanged is attached, so filling the list does not set a text colour.
    FillColorRows(TextColor);
    TextColor->onChanged = [this](TObject* S) { TextColorChanged(S); };

    OKBtn = new TBitBtn(this);
    OKBtn->SetName("OKBtn");
    OKBtn->SetParent(this);
    OKBtn->SetBounds(40, 256, 100, 30);
    // Neither button gets a click handler here. Attribute changes have already gone to the drawing
    // window by the time one is pressed, so Cancel does not take them back.
    OKBtn->SetKind(bkOK);
    CancelBtn = new TBitBtn(this);
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetParent(this);
    CancelBtn->SetBounds(170, 256, 100, 30);
    CancelBtn->SetKind(bkCancel);
    Bracket.End();
}

// Returns null before the main form exists and while its controls are being loaded from the
// window; otherwise loading a value would send it straight back as a new command. The window stays
// the main form's property.
TDrawWin* TStrokeTextDlg::Target() const {
    return MainForm && !MainForm->Mirroring ? MainForm->DrawWin : nullptr;
}

// Call is pasted behind W->, so it must be a TDrawWin member call, and its argument is read only
// if there is a target. StoreCmd takes no argument and therefore has to follow the setter. Leaving
// the rotation field at 90 runs SetTextRot(90), then StoreCmd().
#define DRAFT_SET(Call)              \
    if (TDrawWin* W = Target()) {    \
        W->Call;                     \
        W->StoreCmd();               \
    }

// Leaving a number field runs both calls even if its value was not edited, since nothing compares
// old and new.
void TStrokeTextDlg::WinkelEditExit(TObject*) { DRAFT_SET(SetTextRot(WinkelEdit->ValueFloat())) }
void TStrokeTextDlg::xSizeExit(TObject*) { DRAFT_SET(SetTextSizeX(xSize->ValueFloat())) }
void TStrokeTextDlg::ySizeExit(TObject*) { DRAFT_SET(SetTextSizeY(ySize->ValueFloat())) }
void TStrokeTextDlg::PenExit(TObject*) { DRAFT_SET(SetTextPen(Pen->ValueFloat())) }
void TStrokeTextDlg::TextColorChanged(TObject*) { DRAFT_SET(SetTextColor(TextColor->PosColor())) }
void TStrokeTextDlg::TextJustifyHorClick(TObject*) { DRAFT_SET(SetTextHor(TextJustifyHor->ItemIndex())) }
void TStrokeTextDlg::TextJustifyVertClick(TObject*) { DRAFT_SET(SetTextVert(TextJustifyVert->ItemIndex())) }
void TStrokeTextDlg::MirrorBtnClick(TObject*) { DRAFT_SET(SetTextMirr(MirrorBtn->Checked())) }
void TStrokeTextDlg::ItalicBtnClick(TObject*) { DRAFT_SET(SetTextItal(ItalicBtn->Checked())) }

#undef DRAFT_SET

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid until the program ends. Each paragraph is one long entry without line breaks.
const std::vector<std::string>& HelpText() {
    static const std::vector<std::string> Text = {
        "  Beschreibung des Demo-Programms",
        "  \"Draftbench\"",
        "",
        "Das Programm zeigt die Komponente TDrawWin, ein CAD-Zeichenfenster, das jedes Element und jede Attributaenderung in einer Kommandoliste aufzeichnet und daraus neu zeichnet, speichert und druckt.",
        "",
        "Werkzeuge (rechts): Linie, Kreis, Ellipse, Rechteck, gefuelltes Rechteck, Bogen, Kreissegment, Punkte, Flaechenfuellung, Stroke-Text und Finden/Bewegen. Die linke Maustaste setzt die Punkte, die rechte Maustaste beendet das Werkzeug.",
        "Oben: Linienart, Linienbreite, Linien- und Fuellfarbe und Fuellmuster.",
        "Zoom: mit der mittleren Maustaste (oder Shift + linke Taste) ein Rechteck aufziehen; \"1:1\" zeigt wieder das ganze Blatt.",
        "Menue: Neu, Laden, Speichern, Drucken, Bildschirmkopie, letztes Kommando oder Element loeschen.",
    };
    return Text;
}

}  // namespace Draftbench
