/*
 * Shows one stroke-font plate and a set of controls that alter it. Each handler reads its own
 * control and writes one property of the plate, so the handlers are independent and can run in any
 * order; the plate itself holds the current state. Text, alignment, check boxes and colours take
 * effect as they change, whereas the four number fields are applied when the user leaves them. The
 * constructor sets the start values before attaching the handlers, so building the form does not
 * run them.
 */
#include "StrokeTextForm.h"

#include "DemoParts.h"
#include "TestbenchTrace.h"

namespace VandorT {

TStrokeTextDlg* StrokeTextDlg = nullptr;

namespace {
// The fifteen colour rows of the two selectors ("cl Gray" names no colour).
void FillColourRows(TTextSpin* S) {
    // The part after the bar is the colour name that GetPosColor later turns into a colour; the
    // part before it is the text shown. Clearing first keeps rows from doubling if the spin
    // already holds some.
    S->PosText()->Clear();
    for (const char* R : {"black | clBlack", "maroon | clMaroon", "olive | clOlive", "navy | clNavy",
                          "purple | clPurple", "teal | clTeal", "gray | cl Gray", "silver | clSilver",
                          "red | clRed", "lime | clLime", "yellow | clYellow", "blue | clBlue",
                          "fuchsia | clFuchsia", "aqua | clAqua", "white | clWhite"})
        S->PosText()->Add(R);
    S->SetPosition(0);
}

// Builds a number field of fixed size. The limits are set before the value, so the start value is
// given to a field that already has its own range. Zero digits suits the exit handlers, which read
// whole numbers through ValueInt.
TNumEdit* MakeField(TForm* Form, const char* Name, int Left, int Top, double Min, double Max, double Value,
                    const char* Unit) {
    auto* N = new TNumEdit(Form);
    N->SetName(Name);
    N->SetParent(Form);
    N->SetBounds(Left, Top, 90, 26);
    N->SetValMin(Min);
    N->SetValMax(Max);
    N->SetDigits(0);
    N->SetUnitText(Unit);
    N->SetErrorShow(true);
    N->SetValueFloat(Value);
    return N;
}
}  // namespace

TStrokeTextDlg::TStrokeTextDlg(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("StrokeTextDlg");
    SetCaption("Stroke Text Demo");
    SetClientWidth(518);
    SetClientHeight(296);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    StrokeBevel = new TStroke(this);
    StrokeBevel->SetName("StrokeBevel");
    StrokeBevel->SetParent(this);
    StrokeBevel->SetBounds(8, 8, 200, 200);
    StrokeBevel->SetsString("ABC");
    StrokeBevel->SetSizeX(40);
    StrokeBevel->SetSizeY(60);
    StrokeBevel->SetBold(6);
    // Centre and middle alignment work together with the position 100, 100, the midpoint of the
    // 200 by 200 plate. Changing the plate's size means changing the position as well.
    StrokeBevel->SetJustifyHor(stCenter);
    StrokeBevel->SetJustifyVert(stMiddle);
    StrokeBevel->SetPositionX(100);
    StrokeBevel->SetPositionY(100);
    StrokeBevel->SetColor(clBlack);
    StrokeBevel->SetColBgnd(clSilver);
    SetHints(StrokeBevel, "Vector/Stroke", "Characters");

    MakeLabel(this, this, "Label1", 216, 8, "Text eingeben");
    EditFeld = new TEdit(this);
    EditFeld->SetName("EditFeld");
    EditFeld->SetParent(this);
    EditFeld->SetBounds(216, 26, 190, 24);
    EditFeld->SetMaxLength(16);
    // Repeats the plate's start text, as the change handler is attached later and would not copy
    // it over.
    EditFeld->SetText("ABC");
    SetHints(EditFeld, "Eingabe", "StrokeText eingeben");
    EditFeld->OnChange = [this](TObject* S) { EditFeldChange(S); };

    MakeLabel(this, this, "Label2", 216, 58, "Drehung");
    // Both 0 and 360 lie within the range, so a full turn can be entered as well as none.
    WinkelEdit = MakeField(this, "WinkelEdit", 216, 76, 0, 360, 0, " \xC2\xBA");
    WinkelEdit->OnExit = [this](TObject* S) { WinkelEditExit(S); };
    MakeLabel(this, this, "Label3", 316, 58, "Breite");
    xSize = MakeField(this, "xSize", 316, 76, 4, 99, 10, " pix");
    SetHints(xSize, "Text Breite", "Text Breite");
    xSize->OnExit = [this](TObject* S) { xSizeExit(S); };
    // Umlauts are written as UTF-8 byte escapes. A hex escape takes in all hex digits that follow
    // it, so this string works unsplit because "h" is not one; a letter from a to f there would
    // need a split literal.
    MakeLabel(this, this, "Label4", 216, 108, "H\xC3\xB6he");
    ySize = MakeField(this, "ySize", 216, 126, 6, 99, 10, " pix");
    SetHints(ySize, "Text H\xC3\xB6he", "Text H\xC3\xB6he");
    ySize->OnExit = [this](TObject* S) { ySizeExit(S); };
    MakeLabel(this, this, "Label5", 316, 108, "Dicke");
    Pen = MakeField(this, "Pen", 316, 126, 1, 20, 6, " pix");
    SetHints(Pen, "Textst\xC3\xA4rke", "Textst\xC3\xA4rke");
    Pen->OnExit = [this](TObject* S) { PenExit(S); };

    TextJustifyHor = new TRadioGroup(this);
    TextJustifyHor->SetName("TextJustifyHor");
    TextJustifyHor->SetParent(this);
    TextJustifyHor->SetBounds(8, 214, 200, 74);
    TextJustifyHor->SetCaption("Text Justify Hor");
    // The order of these items is the index order of the table in TextJustifyHorClick. Index 1,
    // "Zentriert", matches the stCenter already set on the plate.
    for (const char* I : {"Links b\xC3\xBCndig", "Zentriert", "Rechts b\xC3\xBCndig"}) TextJustifyHor->Items()->Add(I);
    TextJustifyHor->SetItemIndex(1);
    TextJustifyHor->OnClick = [this](TObject* S) { TextJustifyHorClick(S); };
    TextJustifyVert = new TRadioGroup(this);
    TextJustifyVert->SetName("TextJustifyVert");
    TextJustifyVert->SetParent(this);
    TextJustifyVert->SetBounds(216, 214, 190, 74);
    TextJustifyVert->SetCaption("Text Justify Vert");
    // Listed from bottom to top, the order TextJustifyVertClick expects; index 1 matches stMiddle.
    for (const char* I : {"unten", "mitte", "oben"}) TextJustifyVert->Items()->Add(I);
    TextJustifyVert->SetItemIndex(1);
    TextJustifyVert->OnClick = [this](TObject* S) { TextJustifyVertClick(S); };

    MirrorBtn = new TCheckBox(this);
    MirrorBtn->SetName("MirrorBtn");
    MirrorBtn->SetParent(this);
    MirrorBtn->SetBounds(216, 162, 80, 17);
    MirrorBtn->SetCaption("spiegeln");
    MirrorBtn->OnClick = [this](TObject* S) { MirrorBtnClick(S); };
    ItalicBtn = new TCheckBox(this);
    ItalicBtn->SetName("ItalicBtn");
    ItalicBtn->SetParent(this);
    ItalicBtn->SetBounds(216, 184, 80, 17);
    ItalicBtn->SetCaption("italic");
    ItalicBtn->OnClick = [this](TObject* S) { ItalicBtnClick(S); };

    MakeLabel(this, this, "Label6", 414, 8, "Schriftfarbe");
    TextSpin1 = new TTextSpin(this);
    TextSpin1->SetName("TextSpin1");
    TextSpin1->SetParent(this);
    TextSpin1->SetBounds(414, 26, 96, 30);
    FillColourRows(TextSpin1);
    TextSpin1->onChanged = [this](TObject* S) { TextSpin1Changed(S); };
    MakeLabel(this, this, "Label7", 414, 66, "Hintergrundfarbe");
    TextSpin2 = new TTextSpin(this);
    TextSpin2->SetName("TextSpin2");
    TextSpin2->SetParent(this);
    TextSpin2->SetBounds(414, 84, 96, 30);
    FillColourRows(TextSpin2);
    TextSpin2->onChanged = [this](TObject* S) { TextSpin2Changed(S); };

    OKBtn = MakeBitBtn(this, this, "OKBtn", 420, 261, bkOK, "OK");
    // When the form is shown modally, this result closes it on a click.
    OKBtn->SetModalResult(mrOk);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Runs on each edit, so the plate follows the typing; the field caps the text at 16 characters.
void TStrokeTextDlg::EditFeldChange(TObject*) { StrokeBevel->SetsString(EditFeld->Text()); }

void TStrokeTextDlg::WinkelEditExit(TObject*) { StrokeBevel->SetRotate(WinkelEdit->ValueInt()); }

// The field's range, 4 to 99, fits the 16-bit Word; widening the limits has to respect that. The
// same holds for the height and pen fields.
void TStrokeTextDlg::xSizeExit(TObject*) { StrokeBevel->SetSizeX(Word(xSize->ValueInt())); }

void TStrokeTextDlg::ySizeExit(TObject*) { StrokeBevel->SetSizeY(Word(ySize->ValueInt())); }

void TStrokeTextDlg::PenExit(TObject*) { StrokeBevel->SetBold(Word(Pen->ValueInt())); }

void TStrokeTextDlg::TextJustifyHorClick(TObject*) {
    static const TJustHor Hor[] = {stLeft, stCenter, stRight};
    const int I = TextJustifyHor->ItemIndex();
    // The radio group reports -1 when nothing is selected; the check then leaves the plate's
    // alignment as it was.
    if (I >= 0 && I < 3) StrokeBevel->SetJustifyHor(Hor[I]);
}

void TStrokeTextDlg::TextJustifyVertClick(TObject*) {
    // Follows the item order "unten", "mitte", "oben", so index 0 is the bottom.
    static const TJustVert Vert[] = {stBottom, stMiddle, stTop};
    const int I = TextJustifyVert->ItemIndex();
    if (I >= 0 && I < 3) StrokeBevel->SetJustifyVert(Vert[I]);
}

void TStrokeTextDlg::MirrorBtnClick(TObject*) { StrokeBevel->SetMirror(MirrorBtn->Checked()); }

void TStrokeTextDlg::ItalicBtnClick(TObject*) { StrokeBevel->SetItalic(ItalicBtn->Checked()); }

// The colour comes from the selected row's name, so a new colour needs just a new row in
// FillColourRows and no change here.
void TStrokeTextDlg::TextSpin1Changed(TObject*) { StrokeBevel->SetColor(TextSpin1->GetPosColor()); }

void TStrokeTextDlg::TextSpin2Changed(TObject*) { StrokeBevel->SetColBgnd(TextSpin2->GetPosColor()); }

}  // namespace VandorT
