/*
 * Builds a form around one rotary selector and passes settings and position between it and plain
 * controls. The constructor creates the controls, gives them their start state and attaches the
 * handlers as lambdas that capture the form. Settings flow one way: a spin, radio or check handler
 * reads its control and calls a setter on Schalter. The position flows back through the selector's
 * change and preset events into ShowPosition, which copies it to three labels and the fill of
 * Shape1.
 */
#include "Schalt270Form.h"

#include <string>

#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TSchalt270Demo* Schalt270Demo = nullptr;

TSchalt270Demo::TSchalt270Demo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Schalt270Demo");
    SetCaption("Drehschalter Demo");
    SetClientWidth(502);
    SetClientHeight(350);
    SetPosition(poScreenCenter);

    Schalter = new TSelector270(this);
    Schalter->SetName("Schalter");
    Schalter->SetParent(this);
    Schalter->SetBounds(16, 16, 160, 160);
    Schalter->PosText()->Clear();
    // Bars split a row into a label, a colour or integer, and a floating-point value. Later fields
    // may be missing, as in row 1, or left blank, as in row 3.
    for (const char* Row : {"1", "2  | clWhite | 78.9", "3  |clRed |", "4  | 4 |", "5  | clBlue | 0.76", "6  | 6 | 45",
                            "7  | 7", "8  | $ff | 123.4", "9  | $ff00 | -56.8", "10 | $FF00FF |", "11 | 11",
                            "12 | $808080|"})
        Schalter->PosText()->Add(Row);
    Schalter->SetColScala(clRed);
    Schalter->SetScalaPart(4);
    Schalter->SetColPointer(clSilver);
    Schalter->SetColButton(TColor(0xBFBF00));
    Schalter->SetCaption("Eingang");
    Schalter->SetCaptEnable(false);
    Schalter->SetCaptBevel(bvLowered);
    Schalter->SetPresEnable(false);
    // Both change events stay attached, and EventSel is read inside the handlers to pick one.
    // Attaching them after the setup above keeps the start values from running a handler.
    Schalter->onChanging = [this](TObject* S) { SchalterChanging(S); };
    Schalter->onChanged = [this](TObject* S) { SchalterChanged(S); };
    Schalter->onPreset = [this](TObject* S) { SchalterPreset(S); };

    auto MakeLabel = [this](const char* Name, int L, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(L, T, 80, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    Label1 = MakeLabel("Label1", 16, 190, "Scala");
    Label2 = MakeLabel("Label2", 16, 206, "Teile");
    TextSpin = new TTextSpin(this);
    TextSpin->SetName("TextSpin");
    TextSpin->SetParent(this);
    TextSpin->SetBounds(64, 190, 80, 30);
    TextSpin->PosText()->Clear();
    for (int i = 2; i <= 11; ++i) TextSpin->PosText()->Add(std::to_string(i) + " | " + std::to_string(i));
    // The rows start at 2 and the index at 0, so index 2 is "4", which agrees with SetScalaPart(4)
    // above.
    TextSpin->SetPosition(2);  // "4"
    TextSpin->SetLimiter(true);
    TextSpin->SetRepSpeed(800);
    TextSpin->onChanging = [this](TObject* S) { TextSpinChanging(S); };

    PosLabel = MakeLabel("PosLabel", 16, 236, "0");
    LongLabel = MakeLabel("LongLabel", 16, 256, "$000000");
    FloatLabel = MakeLabel("FloatLabel", 16, 276, "0");
    Shape1 = new TShape(this);
    Shape1->SetName("Shape1");
    Shape1->SetParent(this);
    Shape1->SetBounds(104, 240, 60, 50);
    Shape1->SetShape(stRoundRect);
    Shape1->Brush()->SetColor(clBlack);

    SelScalaCol = MakeRadioGroup(this, "SelScalaCol", 200, 8, 90, 94, "Skala", {"schwarz", "weiss", "rot", "blau"}, 2);
    SelTextCol = MakeRadioGroup(this, "SelTextCol", 300, 8, 90, 94, "Text", {"schwarz", "weiss", "rot", "blau"}, 3);
    SelZeigerCol = MakeRadioGroup(this, "SelZeigerCol", 200, 110, 90, 94, "Zeiger", {"gelb", "weiss", "rot", "blau"}, 2);
    SelKnopfCol = MakeRadioGroup(this, "SelKnopfCol", 300, 110, 90, 94, "Knopf", {"schwarz", "silber", "rot", "blau"}, 3);
    SelScalaCol->OnClick = [this](TObject* S) { SelScalaColClick(S); };
    SelTextCol->OnClick = [this](TObject* S) { SelTextColClick(S); };
    SelZeigerCol->OnClick = [this](TObject* S) { SelZeigerColClick(S); };
    SelKnopfCol->OnClick = [this](TObject* S) { SelKnopfColClick(S); };

    CaptionCheck = MakeCheckBox(this, "CaptionCheck", 400, 16, "Caption", false);
    CaptionCheck->OnClick = [this](TObject* S) { CaptionCheckClick(S); };
    PresetCheck = MakeCheckBox(this, "PresetCheck", 400, 40, "PresetEnable", false);
    PresetCheck->SetHint("Preset Button");
    PresetCheck->SetShowHint(true);
    PresetCheck->OnClick = [this](TObject* S) { PresetCheckClick(S); };
    EventSel = MakeCheckBox(this, "EventSel", 400, 64, "OnChanged", false);

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(396, 310, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TSchalt270Demo::TextSpinChanging(TObject*) { Schalter->SetScalaPart(TextSpin->GetPosLong()); }

// The scale and text lists hold the same four names in the same order, so both go through
// ScalaColourOfItem; the pointer and knob lists differ and have their own tables.
void TSchalt270Demo::SelScalaColClick(TObject*) { Schalter->SetColScala(ScalaColourOfItem(SelScalaCol->ItemIndex())); }

void TSchalt270Demo::SelTextColClick(TObject*) {
    Schalter->Font()->SetColor(ScalaColourOfItem(SelTextCol->ItemIndex()));
}

void TSchalt270Demo::SelZeigerColClick(TObject*) {
    // The order must follow the items of SelZeigerCol: item 0, "gelb", is clYellow. An index
    // outside 0 to 3, such as -1 when nothing is selected, gives clRed.
    static const TColor Colours[] = {clYellow, clWhite, clRed, clBlue};
    int I = SelZeigerCol->ItemIndex();
    Schalter->SetColPointer(I >= 0 && I < 4 ? Colours[I] : clRed);
}

void TSchalt270Demo::SelKnopfColClick(TObject*) {
    // The last entry repeats the start colour from the constructor, so "blau" brings it back, as
    // does an index out of range.
    static const TColor Colours[] = {clBlack, clSilver, clRed, TColor(0xBFBF00)};
    int I = SelKnopfCol->ItemIndex();
    Schalter->SetColButton(I >= 0 && I < 4 ? Colours[I] : TColor(0xBFBF00));
}

void TSchalt270Demo::CaptionCheckClick(TObject*) { Schalter->SetCaptEnable(CaptionCheck->Checked()); }

void TSchalt270Demo::PresetCheckClick(TObject*) { Schalter->SetPresEnable(PresetCheck->Checked()); }

// IntToHex pads to at least six digits: an integer of 255 is shown as "$0000FF", or as "0000FF"
// when Dollar is false.
void TSchalt270Demo::ShowPosition(bool Dollar) {
    PosLabel->SetCaption(IntToStr(Schalter->Position()));
    LongLabel->SetCaption((Dollar ? "$" : "") + IntToHex(Schalter->Posinteger(), 6));
    FloatLabel->SetCaption(FloatToStr(Schalter->PosFloat()));
    Shape1->Brush()->SetColor(Schalter->PosColor());
}

// Reports while EventSel is clear; SchalterChanged makes the opposite test, so for a given state
// of the box just one of the two writes the labels and beeps.
void TSchalt270Demo::SchalterChanging(TObject*) {
    if (EventSel->Checked()) return;
    ShowPosition(true);
    MessageBeep(0xFFFF);
}

void TSchalt270Demo::SchalterChanged(TObject*) {
    if (!EventSel->Checked()) return;
    ShowPosition(true);
    MessageBeep(0xFFFF);
}

// The direct call to ShowPosition refreshes the labels whatever EventSel says.
void TSchalt270Demo::SchalterPreset(TObject*) {
    Schalter->SetPosition(2);
    ShowPosition(false);
}

}  // namespace VandorT
