/*
 * Builds a form around one rotary potentiometer and connects its controls in the constructor. Data
 * flows two ways: the handlers of the selectors each pass a choice on to Poti, and Poti's own
 * events write its value to ValueOut. The EventSel check box decides which of two events does that
 * writing. The free functions at the top create and place controls or translate item indexes, and
 * the slide-potentiometer form uses them too, so a change to them shows on both forms.
 */
#include "Poti270Form.h"

#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TPoti270Demo* Poti270Demo = nullptr;

TColor ScalaColourOfItem(int Index) {
    // The order follows the items "schwarz", "weiss", "rot", "blau" of the groups that pass their
    // index here; index 2 gives clRed. An index of -1, a group with nothing selected, falls back
    // to black.
    static const TColor Colours[] = {clBlack, clWhite, clRed, clBlue};
    return Index >= 0 && Index < 4 ? Colours[Index] : clBlack;
}

void ApplyCaptionItem(TPotiBase* Poti, int Index) {
    // Item 0 is "ohne" and has no bevel, so the table starts at item 1: item 2, "Bevel erhöht",
    // reads Bevels[1], bvRaised.
    static const TPanelBevel Bevels[] = {bvLowered, bvRaised, bvNone};
    if (Index < 1 || Index > 3) {
        // The bevel is left as it was; only the visibility changes.
        Poti->SetCaptEnable(false);
        return;
    }
    Poti->SetCaptBevel(Bevels[Index - 1]);
    Poti->SetCaptEnable(true);
}

// Six significant digits are enough for the forms' ranges up to 10, which need five: 10 becomes
// 10.000.
std::string ValueText(double Value) { return FloatToStrF(Value, ffFixed, 6, 3); }

TTextSpin* MakeDragDelaySpin(TForm* Form, int Left, int Top) {
    // Form is both owner and parent, here and in the other Make functions, so the form frees the
    // control and callers just keep the pointer.
    auto* S = new TTextSpin(Form);
    S->SetName("DragDelaySel");
    S->SetParent(Form);
    S->SetBounds(Left, Top, 80, 30);
    S->SetHint("Drag\rDelay|Drag Delay 0..20");
    S->SetShowHint(true);
    // Empties the list first, so that the positions count from 0 over the rows added below.
    S->PosText()->Clear();
    // Each row is a display text and an integer, and the handlers read the integer with
    // GetPosLong. Position and value part ways after 5: position 6 is the row "10 | 10" and gives
    // a delay of 10.
    for (const char* Row : {"0 | 0", "1|1", "2|2", "3|3", "4|4", "5 | 5", "10 | 10", "15|15", "20|20"})
        S->PosText()->Add(Row);
    S->SetPosition(0);
    S->SetLimiter(true);
    S->SetRepSpeed(400);
    return S;
}

TRadioGroup* MakeRadioGroup(TForm* Form, const char* Name, int Left, int Top, int Width, int Height,
                            const char* Caption, std::initializer_list<const char*> Items, int Index) {
    auto* G = new TRadioGroup(Form);
    G->SetName(Name);
    G->SetParent(Form);
    G->SetBounds(Left, Top, Width, Height);
    G->SetCaption(Caption);
    for (const char* I : Items) G->Items()->Add(I);
    // Set after the items it refers to, and before a caller can attach OnClick. The start index
    // therefore does not reach the caller's handler, and the controlled object needs its own
    // starting settings.
    G->SetItemIndex(Index);
    return G;
}

TCheckBox* MakeCheckBox(TForm* Form, const char* Name, int Left, int Top, const char* Caption, bool Checked) {
    auto* C = new TCheckBox(Form);
    C->SetName(Name);
    C->SetParent(Form);
    C->SetBounds(Left, Top, 110, 17);
    C->SetCaption(Caption);
    C->SetChecked(Checked);
    return C;
}

TEdit* MakeValueEdit(TForm* Form, const char* Name, int Left, int Top, const char* Text) {
    auto* E = new TEdit(Form);
    E->SetName(Name);
    E->SetParent(Form);
    E->SetBounds(Left, Top, 80, 22);
    E->SetReadOnly(true);
    E->SetText(Text);
    return E;
}

TPoti270Demo::TPoti270Demo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Poti270Demo");
    SetCaption("Drehpoti Demo");
    SetClientWidth(487);
    SetClientHeight(345);
    SetPosition(poScreenCenter);

    Poti = new TPoti270(this);
    Poti->SetName("Poti");
    Poti->SetParent(this);
    Poti->SetBounds(16, 16, 150, 150);
    Poti->SetValueStart(0.0);
    Poti->SetValueEnd(10.0);
    Poti->SetScalaPart(2);
    Poti->SetCaption("Volt");
    Poti->SetCaptEnable(false);
    Poti->SetColScala(clBlack);
    Poti->SetColPointer(clSilver);
    // The same value as "blau" in SelKnopfColClick, the item SelKnopfCol starts with.
    Poti->SetColButton(TColor(0xBFBF00));
    Poti->SetColCaption(clRed);
    Poti->SetColPreset(clOlive);
    Poti->SetPresEnable(false);
    Poti->SetDragDelay(0);
    Poti->onChanging = [this](TObject* S) { PotiChanging(S); };
    Poti->onChanged = [this](TObject* S) { PotiChanged(S); };
    Poti->onPreset = [this](TObject* S) { PotiPreset(S); };

    ValueOut = MakeValueEdit(this, "ValueOut", 50, 176, "0");
    ValueOut->SetMaxLength(10);

    SelTeilung = new TTextSpin(this);
    SelTeilung->SetName("SelTeilung");
    SelTeilung->SetParent(this);
    SelTeilung->SetBounds(16, 220, 80, 30);
    SelTeilung->SetHint("Skala\rTeilung|Skala Teilung. Scale partition");
    SelTeilung->SetShowHint(true);
    SelTeilung->PosText()->Clear();
    // Position 0 stands for 2 partitions, which agrees with SetScalaPart(2) above; the handler
    // reads the integer, not the position.
    for (const char* Row : {"2  | 2", "3  | 3", "4  | 4", "5  | 5", "6  | 6", "7  | 7", "8  | 8", "9  | 9", "10| 10"})
        SelTeilung->PosText()->Add(Row);
    SelTeilung->SetPosition(0);
    SelTeilung->SetLimiter(true);
    SelTeilung->onChanging = [this](TObject* S) { SelTeilungChanging(S); };

    SelScala = MakeRadioGroup(this, "SelScala", 184, 8, 90, 94, "Skala", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelText = MakeRadioGroup(this, "SelText", 280, 8, 90, 94, "Text", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelZeigerCol = MakeRadioGroup(this, "SelZeigerCol", 376, 8, 90, 94, "Zeiger", {"gelb", "weiss", "rot", "blau"}, 1);
    SelZeigerCol->SetHint("Pointer");
    SelZeigerCol->SetShowHint(true);
    SelKnopfCol = MakeRadioGroup(this, "SelKnopfCol", 184, 110, 90, 94, "Knopf", {"schwarz", "silber", "rot", "blau"}, 3);
    SelKnopfCol->SetHint("Button");
    SelKnopfCol->SetShowHint(true);
    SelCaption = MakeRadioGroup(this, "SelCaption", 280, 110, 186, 60, "Caption",
                                {"ohne", "Bevel vertieft", "Bevel erh\xC3\xB6ht", "kein Bevel"}, 0);
    SelCaption->SetColumns(2);
    SelScala->OnClick = [this](TObject* S) { SelScalaClick(S); };
    SelText->OnClick = [this](TObject* S) { SelTextClick(S); };
    SelZeigerCol->OnClick = [this](TObject* S) { SelZeigerColClick(S); };
    SelKnopfCol->OnClick = [this](TObject* S) { SelKnopfColClick(S); };
    SelCaption->OnClick = [this](TObject* S) { SelCaptionClick(S); };

    PresetCheck = MakeCheckBox(this, "PresetCheck", 280, 180, "PresetEnable", false);
    PresetCheck->SetHint("Preset Button");
    PresetCheck->SetShowHint(true);
    PresetCheck->OnClick = [this](TObject* S) { PresetCheckClick(S); };
    // Needs no handler, because PotiChanging and PotiChanged read the box each time they run. A
    // click on it leaves the shown value alone until the next event.
    EventSel = MakeCheckBox(this, "EventSel", 280, 204, "OnChanged", false);

    DragDelaySel = MakeDragDelaySpin(this, 184, 220);
    DragDelaySel->onChanged = [this](TObject* S) { DragDelaySelChanged(S); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(376, 300, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TPoti270Demo::SelTeilungChanging(TObject*) { Poti->SetScalaPart(SelTeilung->GetPosLong()); }

void TPoti270Demo::SelScalaClick(TObject*) { Poti->SetColScala(ScalaColourOfItem(SelScala->ItemIndex())); }

void TPoti270Demo::SelTextClick(TObject*) { Poti->Font()->SetColor(ScalaColourOfItem(SelText->ItemIndex())); }

void TPoti270Demo::SelZeigerColClick(TObject*) {
    // Has its own table because this group begins with "gelb" where the scale and text groups
    // begin with "schwarz". An index outside the items gives white.
    static const TColor Colours[] = {clYellow, clWhite, clRed, clBlue};
    int I = SelZeigerCol->ItemIndex();
    Poti->SetColPointer(I >= 0 && I < 4 ? Colours[I] : clWhite);
}

void TPoti270Demo::SelKnopfColClick(TObject*) {
    // Follows the items "schwarz", "silber", "rot", "blau"; an index outside them gives the same
    // colour as "blau".
    static const TColor Colours[] = {clBlack, clSilver, clRed, TColor(0xBFBF00)};
    int I = SelKnopfCol->ItemIndex();
    Poti->SetColButton(I >= 0 && I < 4 ? Colours[I] : TColor(0xBFBF00));
}

void TPoti270Demo::SelCaptionClick(TObject*) { ApplyCaptionItem(Poti, SelCaption->ItemIndex()); }

void TPoti270Demo::PresetCheckClick(TObject*) { Poti->SetPresEnable(PresetCheck->Checked()); }

void TPoti270Demo::DragDelaySelChanged(TObject*) { Poti->SetDragDelay(DragDelaySel->GetPosLong()); }

void TPoti270Demo::PotiChanging(TObject*) {
    // PotiChanging and PotiChanged test the box in opposite ways, so for a given setting just one
    // of them writes ValueOut. Keep the two tests opposite, or the value is written by both or by
    // neither.
    if (EventSel->Checked()) return;
    ValueOut->SetText(ValueText(Poti->Value()));
}

void TPoti270Demo::PotiChanged(TObject*) {
    if (!EventSel->Checked()) return;
    ValueOut->SetText(ValueText(Poti->Value()));
}

void TPoti270Demo::PotiPreset(TObject*) {
    // 5 is the middle of the range 0..10 set in the constructor.
    Poti->SetValue(5);
    // Writes the edit directly, whatever EventSel says, and reads the value back from Poti so that
    // the edit shows what it holds.
    ValueOut->SetText(ValueText(Poti->Value()));
}

}  // namespace VandorT
