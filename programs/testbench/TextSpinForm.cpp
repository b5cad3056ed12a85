/*
 * Demonstrates a spin element whose rows carry a text, a colour or integer, and a floating-point
 * number. Its two change events both lead to ShowPosition, which writes the current row's values
 * to the labels and the coloured shape; the EventSel box decides which of the two gets through.
 * The memo holds an editable copy of the rows that goes back to the spin element only through the
 * Update button. The other controls each set one property of TextSpin.
 */
#include "TextSpinForm.h"

#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TTextSpinDemo* TextSpinDemo = nullptr;

TTextSpinDemo::TTextSpinDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("TextSpinDemo");
    SetCaption("TextSpin Demo");
    SetClientWidth(486);
    SetClientHeight(300);
    SetPosition(poScreenCenter);

    TextSpin = new TTextSpin(this);
    TextSpin->SetName("TextSpin");
    TextSpin->SetParent(this);
    TextSpin->SetBounds(16, 16, 120, 30);
    TextSpin->SetHint("TextSpin Demo\rComponent");
    TextSpin->SetShowHint(true);
    TextSpin->PosText()->Clear();
    // Fields are separated by bars: text, colour or integer, float. The middle one may be a colour
    // name, a decimal number or hexadecimal with a dollar sign, and the rows show all three forms.
    for (const char* Row : {"1 usec     | clBlack | 1e-6", "10 usec   | 14 | 1e-5", "100 usec  | clRed | 1e-4",
                            "1 msec     | 6   | 0.001", "10 msec   | 87 | 0.01", "100 msec | $ff00ff | 1e-1"})
        TextSpin->PosText()->Add(Row);
    TextSpin->SetColTxtBack(clBlack);
    TextSpin->SetLimiter(false);
    TextSpin->SetRepSpeed(0);
    // Attached after the rows are in place, so filling the list does not reach ShowPosition before
    // the labels exist.
    TextSpin->onChanging = [this](TObject* S) { TextSpinChanging(S); };
    TextSpin->onChanged = [this](TObject* S) { TextSpinChanged(S); };

    Memo = new TMemo(this);
    Memo->SetName("Memo");
    Memo->SetParent(this);
    Memo->SetBounds(16, 120, 200, 130);
    Memo->SetScrollBars(ssBoth);
    Memo->SetHint("Positions Texte\rvon TextSpin\r\xC3\xA4ndern");
    Memo->SetShowHint(true);
    Update = new TButton(this);
    Update->SetName("Update");
    Update->SetParent(this);
    Update->SetBounds(16, 258, 80, 25);
    Update->SetCaption("Update");
    // The literal is split after \\xBC because the b and e that follow are hex digits and would
    // otherwise be read as part of the escape.
    Update->SetHint("ge\xC3\xA4nderte Texte\rin TextSpin\r\xC3\xBC" "bernehmen");
    Update->SetShowHint(true);
    Update->OnClick = [this](TObject* S) { UpdateClick(S); };

    LimitCheck = MakeCheckBox(this, "LimitCheck", 150, 16, "Anschlag", false);
    LimitCheck->OnClick = [this](TObject* S) { LimitCheckClick(S); };
    // Has no click handler: the two change handlers read its state whenever an event arrives.
    EventSel = MakeCheckBox(this, "EventSel", 150, 36, "OnChanged", false);
    EventSel->SetHint("Event Type\rOnChanging\rOnChanged");
    EventSel->SetShowHint(true);
    SelBack = MakeRadioGroup(this, "SelBack", 280, 8, 90, 94, "Hintergrund", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelText = MakeRadioGroup(this, "SelText", 380, 8, 90, 94, "TextFarbe", {"gruen", "gelb", "rot", "blau"}, 1);
    SelBack->OnClick = [this](TObject* S) { SelBackClick(S); };
    SelText->OnClick = [this](TObject* S) { SelTextClick(S); };

    auto MakeLabel = [this](const char* Name, int L, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(L, T, 100, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    Label1 = MakeLabel("Label1", 280, 112, "Repeat Time");
    SelSpeed = new TTextSpin(this);
    SelSpeed->SetName("SelSpeed");
    SelSpeed->SetParent(this);
    SelSpeed->SetBounds(280, 130, 90, 30);
    SelSpeed->PosText()->Clear();
    // The number is the repeat interval in milliseconds, so \"3/sec\" is 1000 / 3, rounded down to
    // 333.
    for (const char* Row : {"off", "1/sec |1000", "2/sec |500", "3/sec |333", "4/sec |250", "5/sec |200"})
        SelSpeed->PosText()->Add(Row);
    SelSpeed->SetLimiter(true);
    // Set before onChanged is attached, so SelSpeedChanged does not run here; TextSpin already has
    // the matching repeat speed of 0.
    SelSpeed->SetPosition(0);
    SelSpeed->onChanged = [this](TObject* S) { SelSpeedChanged(S); };

    // The starting captions are the values of the first row written by hand, since ShowPosition
    // does not run during construction. Change them, and the black of Shape1, along with that row.
    PosLabel = MakeLabel("PosLabel", 150, 64, "0");
    IntLabel = MakeLabel("IntLabel", 150, 82, "$000000");
    FloatLabel = MakeLabel("FloatLabel", 150, 100, "1E-6");
    Shape1 = new TShape(this);
    Shape1->SetName("Shape1");
    Shape1->SetParent(this);
    Shape1->SetBounds(230, 180, 60, 50);
    Shape1->SetShape(stRoundRect);
    Shape1->Brush()->SetColor(clBlack);

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(380, 258, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    // Called directly, because it needs both TextSpin with its rows and Memo to exist.
    FormCreate(this);
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Assign copies the lines, so typing in the memo leaves TextSpin alone until UpdateClick.
void TTextSpinDemo::FormCreate(TObject*) { Memo->Lines()->Assign(TextSpin->PosText()); }

void TTextSpinDemo::UpdateClick(TObject*) { TextSpin->SetPTexte(Memo->Lines()); }

void TTextSpinDemo::LimitCheckClick(TObject*) { TextSpin->SetLimiter(LimitCheck->Checked()); }

// The table follows the item order of SelBack; an index outside 0 to 3 gives black, the colour set
// at creation.
void TTextSpinDemo::SelBackClick(TObject*) {
    static const TColor Colours[] = {clBlack, clWhite, clRed, clAqua};
    int I = SelBack->ItemIndex();
    TextSpin->SetColTxtBack(I >= 0 && I < 4 ? Colours[I] : clBlack);
}

void TTextSpinDemo::SelTextClick(TObject*) {
    static const TColor Colours[] = {clLime, clYellow, clRed, clAqua};
    int I = SelText->ItemIndex();
    TextSpin->Font()->SetColor(I >= 0 && I < 4 ? Colours[I] : clYellow);
}

void TTextSpinDemo::SelSpeedChanged(TObject*) { TextSpin->SetRepSpeed(SelSpeed->GetPosLong()); }

// Reads the same row in four ways. The integer is padded to six hex digits, so 87 appears as
// $000057.
void TTextSpinDemo::ShowPosition() {
    PosLabel->SetCaption(IntToStr(TextSpin->Position()));
    IntLabel->SetCaption("$" + IntToHex(TextSpin->PosInteger(), 6));
    FloatLabel->SetCaption(FloatToStr(TextSpin->PosFloat()));
    Shape1->Brush()->SetColor(TextSpin->PosColor());
    MessageBeep(0xFFFF);
}

// This test and the opposite one in TextSpinChanged let exactly one of the two events through.
// Without them a step that raises both would update the display and beep twice.
void TTextSpinDemo::TextSpinChanging(TObject*) {
    if (EventSel->Checked()) return;
    ShowPosition();
}

void TTextSpinDemo::TextSpinChanged(TObject*) {
    if (!EventSel->Checked()) return;
    ShowPosition();
}

}  // namespace VandorT
