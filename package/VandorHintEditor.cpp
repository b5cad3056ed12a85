// The hint editor's dialog, built in code as its form resource would be, and
// the property editor that opens it.
#include "VandorHintEditor.h"

#include <memory>

#include "Vandor.h"

namespace {

TLabel* MakeLabel(TForm* Form, const char* Name, int L, int T, int W, int H, const char* Caption) {
    auto* Lb = new TLabel(Form);
    Lb->SetName(Name);
    Lb->SetParent(Form);
    Lb->SetBounds(L, T, W, H);
    Lb->SetCaption(Caption);
    return Lb;
}

TBitBtn* MakeButton(TForm* Form, const char* Name, int L, int T, int TabOrder) {
    auto* B = new TBitBtn(Form);
    B->SetName(Name);
    B->SetParent(Form);
    B->SetBounds(L, T, 73, 29);
    B->SetTabOrder(TabOrder);
    return B;
}

// The library's icon: a small round meter with its pointer.
void DrawLibraryIcon(TBitmap* Bmp) {
    Bmp->SetSize(32, 32);
    TCanvas* C = Bmp->Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(TRect(0, 0, 32, 32));
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clWhite);
    C->Ellipse(2, 2, 30, 30);
    C->Pen()->SetColor(clRed);
    C->Brush()->SetColor(clRed);
    C->Pie(5, 5, 27, 27, 27, 10, 22, 5);
    C->Pen()->SetColor(clBlack);
    for (int i = 0; i < 5; ++i) {  // scale marks
        static const int Mark[5][4] = {{6, 16, 9, 16}, {8, 9, 10, 11}, {16, 5, 16, 8}, {24, 9, 22, 11}, {26, 16, 23, 16}};
        C->MoveTo(Mark[i][0], Mark[i][1]);
        C->LineTo(Mark[i][2], Mark[i][3]);
    }
    C->Pen()->SetColor(clNavy);
    C->Pen()->SetWidth(2);
    C->MoveTo(16, 21);
    C->LineTo(22, 9);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(clNavy);
    C->Ellipse(13, 19, 19, 25);
}

// The copy button's glyph: two sheets, the second overlapping the first; the
// left half as drawn, the right half greyed for the disabled button. The
// olive of the bottom-left pixel is the transparent colour.
void DrawCopyGlyph(TBitmap* Bmp) {
    Bmp->SetSize(32, 16);
    TCanvas* C = Bmp->Canvas();
    C->Brush()->SetColor(clOlive);
    C->FillRect(TRect(0, 0, 32, 16));
    for (int Half = 0; Half < 2; ++Half) {
        const int X = Half * 16;
        const TColor Line = Half ? clGray : clBlack;
        const TColor Paper = Half ? clSilver : clWhite;
        C->Pen()->SetColor(Line);
        C->Brush()->SetColor(Paper);
        C->Rectangle(X + 1, 1, X + 10, 12);
        C->Rectangle(X + 6, 4, X + 15, 15);
        for (int Y = 7; Y < 13; Y += 2) {
            C->MoveTo(X + 8, Y);
            C->LineTo(X + 13, Y);
        }
    }
}

}  // namespace

TfrmHintEditor::TfrmHintEditor(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("frmHintEditor");
    SetCaption("Hint Editor");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(267);
    SetClientHeight(197);
    Font()->SetName("Arial");
    Font()->SetHeight(-12);

    Label1 = MakeLabel(this, "Label1", 8, 8, 90, 15, "Component Hint");

    memTip = new TMemo(this);
    memTip->SetName("memTip");
    memTip->SetParent(this);
    memTip->SetBounds(8, 24, 253, 53);
    memTip->SetMaxLength(255);
    memTip->SetWordWrap(false);
    memTip->SetTabOrder(0);

    Label2 = MakeLabel(this, "Label2", 8, 84, 87, 15, "StatusLine Hint:");

    txtHint = new TEdit(this);
    txtHint->SetName("txtHint");
    txtHint->SetParent(this);
    txtHint->SetBounds(8, 100, 253, 22);
    txtHint->SetMaxLength(100);
    txtHint->SetTabOrder(1);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(8, 128, 32, 32);
    Image1->SetAutoSize(true);
    DrawLibraryIcon(Image1->Picture()->Bitmap());

    Label3 = MakeLabel(this, "Label3", 48, 132, 68, 24, "Vandor");
    Label3->Font()->SetColor(clRed);
    Label3->Font()->SetName("Arial");
    Label3->Font()->SetHeight(-21);
    Label3->Font()->SetStyle({fsBold, fsItalic});

    btnCopy = MakeButton(this, "btnCopy", 9, 164, 4);
    btnCopy->SetCaption("Copy");
    {
        TBitmap Glyph;
        DrawCopyGlyph(&Glyph);
        btnCopy->SetGlyph(&Glyph);
    }
    btnCopy->SetNumGlyphs(2);
    btnCopy->OnClick = [this](TObject* Sender) { btnCopyClick(Sender); };

    btnOK = MakeButton(this, "btnOK", 97, 164, 2);
    btnOK->SetKind(bkOK);
    btnCancel = MakeButton(this, "btnCancel", 185, 164, 3);
    btnCancel->SetKind(bkCancel);

    SetActiveControl(memTip);
}

void TfrmHintEditor::Activate() {
    TForm::Activate();
    memTip->SelectAll();
}

void TfrmHintEditor::btnCopyClick(TObject*) {
    AnsiString S;
    LinesToText(memTip->Lines(), S);
    for (char& C : S)
        if (C == '\r') C = ' ';
    txtHint->SetText(S);
}

void THintProperty::Edit() {
    // the dialog goes with this call, also when showing it raises
    std::unique_ptr<TfrmHintEditor> Dlg(new TfrmHintEditor(Application));
    const std::string S = GetStrValue();
    const auto Bar = S.find('|');
    if (Bar != std::string::npos) {
        TextToLines(Dlg->memTip->Lines(), S.substr(0, Bar));
        Dlg->txtHint->SetText(S.substr(Bar + 1));
    } else if (!S.empty()) {
        TextToLines(Dlg->memTip->Lines(), S);
    }
    if (Dlg->ShowModal() != mrOk) return;
    AnsiString Value;
    LinesToText(Dlg->memTip->Lines(), Value);
    // "text|" (an empty status-line hint) differs from "text" (the status line shows the
    // tip too), so a bar the hint had stays while there is a tip before it
    if (!Dlg->txtHint->Text().empty())
        Value += "|" + Dlg->txtHint->Text();
    else if (Bar != std::string::npos && !Value.empty())
        Value += "|";
    SetStrValue(Value);
}
