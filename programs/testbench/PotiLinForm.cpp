/*
 * Builds a form with three slide potentiometers and connects the controls in the constructor. The
 * selectors and the caption edit act on Poti alone; Poti1 and Poti2 keep the settings they get
 * here and only report their values. Each potentiometer writes to its own edit: Poti through
 * onChanging or onChanged as the OnChSel box says, Poti1 through onChanging, Poti2 through
 * onChanged. Control creation, colour and caption choices and number format come from the helpers
 * shared with the rotary form.
 */
#include "PotiLinForm.h"

#include "BevelForm.h"
#include "Poti270Form.h"
#include "TestbenchTrace.h"

namespace VandorT {

TPotiLinDemo* PotiLinDemo = nullptr;

TPotiLinDemo::TPotiLinDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("PotiLinDemo");
    SetCaption("Schiebepoti Demo");
    SetClientWidth(488);
    SetClientHeight(366);
    SetPosition(poScreenCenter);

    // Gives the three the same top and size. The lefts 8, 76 and 144 are 68 apart, which leaves 4
    // between neighbours 64 wide.
    auto MakePoti = [this](const char* Name, int Left) {
        auto* P = new TPotiSlide(this);
        P->SetName(Name);
        P->SetParent(this);
        P->SetBounds(Left, 16, 64, 280);
        return P;
    };
    Poti = MakePoti("Poti", 8);
    Poti->SetValueStart(0.0);
    Poti->SetValueEnd(10.0);
    Poti->SetScalaPart(5);
    Poti->SetColScala(clBlack);
    Poti->SetColCaption(clBlue);
    Poti->SetColPreset(clGreen);
    Poti->SetCaption("Volt");
    // The caption text is set but hidden, in line with SelCaption starting at "ohne".
    Poti->SetCaptEnable(false);
    Poti->SetNonLinear(false);
    Poti->SetDragDelay(0);
    Poti->onChanging = [this](TObject* S) { PotiChanging(S); };
    Poti->onChanged = [this](TObject* S) { PotiChanged(S); };
    Poti->onPreset = [this](TObject* S) { PotiPreset(S); };

    Poti1 = MakePoti("Poti1", 76);
    Poti1->SetNonLinear(true);
    // A scale by decades cannot begin at 0, since zero has no logarithm. From 0.001 to 10 it
    // covers four decades.
    Poti1->SetValueStart(0.001);
    Poti1->SetValueEnd(10.0);
    // Agrees with the text "0.001" that Value1 starts with, as no handler is attached yet to write
    // it.
    Poti1->SetValue(0.001);
    Poti1->SetColScala(clGreen);
    Poti1->SetScalaPart(5);
    Poti1->SetDragDelay(10);
    Poti1->onChanging = [this](TObject* S) { Poti1Changing(S); };

    Poti2 = MakePoti("Poti2", 144);
    Poti2->SetValueStart(-10.0);
    Poti2->SetValueEnd(10.0);
    Poti2->SetColScala(clWhite);
    Poti2->SetScalaPart(10);
    Poti2->SetDragDelay(1);
    Poti2->onChanged = [this](TObject* S) { Poti2Changed(S); };

    Value0 = MakeValueEdit(this, "Value0", 8, 304, "0");
    Value1 = MakeValueEdit(this, "Value1", 76, 304, "0.001");
    Value2 = MakeValueEdit(this, "Value2", 144, 304, "0");
    // MakeValueEdit makes edits 80 wide, and the first would then reach 8 + 80 = 88, over the
    // second at 76. At 64 each matches the potentiometer above it.
    for (TEdit* E : {Value0, Value1, Value2}) E->SetWidth(64);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(216, 8, 60, 16);
    Label1->SetCaption("Caption");
    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetParent(this);
    Edit1->SetBounds(216, 24, 80, 22);
    Edit1->SetMaxLength(7);
    Edit1->SetText("Volt");
    // Attached after the text is set, so the start text does not run Edit1Change; Poti already has
    // the same caption.
    Edit1->OnChange = [this](TObject* S) { Edit1Change(S); };

    SelMode = MakeRadioGroup(this, "SelMode", 312, 8, 84, 58, "Funktion", {"linear", "logarithm"}, 0);
    // This group and the next pass their index to the same function, BevelOfItem, so their items
    // must stay in one order.
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 216, 56, 92, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 310, 72, 92, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelScala = MakeRadioGroup(this, "SelScala", 406, 8, 78, 94, "Skala", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelText = MakeRadioGroup(this, "SelText", 406, 108, 78, 94, "Text", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelCaption = MakeRadioGroup(this, "SelCaption", 216, 156, 172, 60, "Caption",
                                {"ohne", "Bevel vertieft", "Bevel erh\xC3\xB6ht", "kein Bevel"}, 0);
    SelCaption->SetColumns(2);
    SelMode->OnClick = [this](TObject* S) { SelModeClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };
    SelScala->OnClick = [this](TObject* S) { SelScalaClick(S); };
    SelText->OnClick = [this](TObject* S) { SelTextClick(S); };
    SelCaption->OnClick = [this](TObject* S) { SelCaptionClick(S); };

    PresetCheck = MakeCheckBox(this, "PresetCheck", 216, 224, "PresetEnable", false);
    PresetCheck->OnClick = [this](TObject* S) { PresetCheckClick(S); };
    // Has no handler of its own; PotiChanging and PotiChanged look at it each time they run.
    OnChSel = MakeCheckBox(this, "OnChSel", 216, 246, "OnChanged", false);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(this);
    Label2->SetBounds(216, 272, 60, 16);
    Label2->SetCaption("Drag");
    DragDelaySel = MakeDragDelaySpin(this, 216, 290);
    DragDelaySel->onChanged = [this](TObject* S) { DragDelaySelChanged(S); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(388, 324, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Changes the text only. Whether the caption is visible is up to SelCaption, so typing shows
// nothing on Poti while "ohne" is selected.
void TPotiLinDemo::Edit1Change(TObject*) { Poti->SetCaption(Edit1->Text()); }

void TPotiLinDemo::SelModeClick(TObject*) {
    // Only item 1 is "logarithm"; any other index, also -1 for no selection, means linear.
    if (SelMode->ItemIndex() == 1) {
        Poti->SetNonLinear(true);
    } else {
        Poti->SetNonLinear(false);
        // Going back to linear also puts the start of the range to 0, as in the constructor. The
        // other branch changes the function alone and leaves the range to Poti.
        Poti->SetValueStart(0);
    }
}

void TPotiLinDemo::SelBevelOutClick(TObject*) { Poti->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TPotiLinDemo::SelBevelInClick(TObject*) { Poti->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TPotiLinDemo::SelScalaClick(TObject*) { Poti->SetColScala(ScalaColourOfItem(SelScala->ItemIndex())); }

// The text colour is a property of Poti's font, unlike the scale colour, which Poti holds itself.
void TPotiLinDemo::SelTextClick(TObject*) { Poti->Font()->SetColor(ScalaColourOfItem(SelText->ItemIndex())); }

void TPotiLinDemo::SelCaptionClick(TObject*) { ApplyCaptionItem(Poti, SelCaption->ItemIndex()); }

void TPotiLinDemo::PresetCheckClick(TObject*) { Poti->SetPresEnable(PresetCheck->Checked()); }

void TPotiLinDemo::DragDelaySelChanged(TObject*) { Poti->SetDragDelay(DragDelaySel->GetPosLong()); }

void TPotiLinDemo::PotiChanging(TObject*) {
    // The counterpart of the test in PotiChanged: with the box clear the value follows onChanging,
    // with it checked onChanged. The two tests must stay opposite, so that one and only one of the
    // handlers writes Value0.
    if (OnChSel->Checked()) return;
    Value0->SetText(ValueText(Poti->Value()));
}

void TPotiLinDemo::PotiChanged(TObject*) {
    if (!OnChSel->Checked()) return;
    Value0->SetText(ValueText(Poti->Value()));
}

void TPotiLinDemo::PotiPreset(TObject*) {
    Poti->SetValue(0);
    // Written here regardless of OnChSel, and read back from Poti rather than assumed to be 0, so
    // the edit shows the value Poti really holds.
    Value0->SetText(ValueText(Poti->Value()));
}

void TPotiLinDemo::Poti1Changing(TObject*) { Value1->SetText(ValueText(Poti1->Value())); }

// Value2 follows onChanged only, without a choice of event, while Value1 follows onChanging.
void TPotiLinDemo::Poti2Changed(TObject*) { Value2->SetText(ValueText(Poti2->Value())); }

}  // namespace VandorT
