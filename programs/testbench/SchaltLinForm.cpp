/*
 * Builds a form with three slide selectors, of which the first is the adjustable one. Radio groups
 * and check boxes push their state into Selector through its setters, and its events bring
 * position, integer, float and colour back through ShowPosition. The other two selectors write no
 * labels: they beep, one after a change and the other during it. Their preset handlers choose a
 * row by what it contains, so those handlers depend on the row texts given in the constructor.
 */
#include "SchaltLinForm.h"

#include <initializer_list>

#include "BevelForm.h"
#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TSchaltLinDemo* SchaltLinDemo = nullptr;

TSchaltLinDemo::TSchaltLinDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SchaltLinDemo");
    SetCaption("Schiebeschalter Demo");
    SetClientWidth(521);
    SetClientHeight(323);
    SetPosition(poScreenCenter);

    // Size and top are fixed here, so the three switches differ only in name, left edge and rows.
    // The list is cleared first so that it holds nothing but the given rows.
    auto Make = [this](const char* Name, int Left, std::initializer_list<const char*> Rows) {
        auto* S = new TSelectorSlide(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(Left, 16, 70, 200);
        S->PosText()->Clear();
        for (const char* R : Rows) S->PosText()->Add(R);
        return S;
    };
    Selector = Make("Selector", 16,
                    {"Ch 1  | 23 | 0.06", "Ch 2  | clRed | 27.9", "Ext 1 | $ff00 | 3e-3", "Ext 2 | $ff00FF | -0.1"});
    // The scale has one part fewer than the list has rows, one for each gap between neighbours:
    // four rows give 3 here, and the six rows of SelectorSlide2 give 5.
    Selector->SetScalaPart(3);
    Selector->SetCaption("Select");
    Selector->SetCaptEnable(false);
    Selector->SetPresEnable(false);
    Selector->onChanging = [this](TObject* S) { SelectorChanging(S); };
    Selector->onChanged = [this](TObject* S) { SelectorChanged(S); };
    Selector->onPreset = [this](TObject* S) { SelectorPreset(S); };

    SelectorSlide1 = Make("SelectorSlide1", 96,
                          {"Ch 1 | 10", "Ch 2 | 200", "Ch 3 | 34", "Ch 4 | 48", "Ch 5 | 510", "Ch 6 | 63", "Ch 7 | 778",
                           "Ch 8 | 81", ""});
    // Nine rows are added, counting the blank last one, so the scale gets eight parts.
    SelectorSlide1->SetScalaPart(8);
    SelectorSlide1->SetCaption("Eing");
    SelectorSlide1->SetPresEnable(true);
    SelectorSlide1->onChanged = [this](TObject* S) { SelectorSlide1Changed(S); };
    SelectorSlide1->onPreset = [this](TObject* S) { SelectorSlide1Preset(S); };

    SelectorSlide2 = Make("SelectorSlide2", 176,
                          {"Com1 | clBlack | 0.1", "Com2 | clBlue | 0.2", "Com3 | clRed | 0.3", "Com4 | clGreen | 0.4",
                           "Lpt 1 | clGray | 0.5", "Lpt 2 | clWhite | 0.6"});
    SelectorSlide2->SetScalaPart(5);
    SelectorSlide2->SetCaption("Ausg");
    SelectorSlide2->SetPresEnable(true);
    SelectorSlide2->onChanging = [this](TObject* S) { SelectorSlide2Changing(S); };
    SelectorSlide2->onPreset = [this](TObject* S) { SelectorSlide2Preset(S); };

    auto MakeLabel = [this](const char* Name, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(16, T, 80, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    // The start texts of these three labels are typed in by hand from the first row, "Ch 1  | 23 |
    // 0.06", at index 0. Change them together with that row.
    PosLabel = MakeLabel("PosLabel", 230, "0");
    LongLabel = MakeLabel("LongLabel", 250, "23");
    FloatLabel = MakeLabel("FloatLabel", 270, "0.06");
    Shape1 = new TShape(this);
    Shape1->SetName("Shape1");
    Shape1->SetParent(this);
    Shape1->SetBounds(100, 232, 60, 50);
    Shape1->SetShape(stRoundRect);

    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 260, 8, 120, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 390, 8, 120, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelScalaCol = MakeRadioGroup(this, "SelScalaCol", 260, 90, 120, 94, "Skala", {"schwarz", "weiss", "rot", "blau"}, 0);
    SelTextCol = MakeRadioGroup(this, "SelTextCol", 390, 90, 120, 94, "Text", {"schwarz", "weiss", "rot", "blau"}, 0);
    // The two escapes are the UTF-8 bytes of one umlaut. A hex escape runs on as long as hex
    // digits follow; it ends here because "h" is not one, while a letter from a to f would be
    // taken into it.
    SelCaption = MakeRadioGroup(this, "SelCaption", 260, 190, 250, 60, "Caption",
                                {"ohne", "Bevel vertieft", "Bevel erh\xC3\xB6ht", "kein Bevel"}, 0);
    // Four items in two columns need two lines, which suits the low box of height 60.
    SelCaption->SetColumns(2);
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };
    SelScalaCol->OnClick = [this](TObject* S) { SelScalaColClick(S); };
    SelTextCol->OnClick = [this](TObject* S) { SelTextColClick(S); };
    SelCaption->OnClick = [this](TObject* S) { SelCaptionClick(S); };

    // Starts clear to agree with SetPresEnable(false) on Selector. The box acts on that switch
    // alone; the other two keep their preset enabled.
    PresetCheck = MakeCheckBox(this, "PresetCheck", 260, 260, "PresetEnable", false);
    PresetCheck->OnClick = [this](TObject* S) { PresetCheckClick(S); };
    EventSel = MakeCheckBox(this, "EventSel", 260, 282, "OnChanged", false);

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(420, 286, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TSchaltLinDemo::SelBevelOutClick(TObject*) { Selector->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TSchaltLinDemo::SelBevelInClick(TObject*) { Selector->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TSchaltLinDemo::SelScalaColClick(TObject*) { Selector->SetColScala(ScalaColourOfItem(SelScalaCol->ItemIndex())); }

void TSchaltLinDemo::SelTextColClick(TObject*) {
    Selector->Font()->SetColor(ScalaColourOfItem(SelTextCol->ItemIndex()));
}

// One list covers both whether the caption shows and which bevel it has, so the helper gets the
// selector itself and not a single value to set.
void TSchaltLinDemo::SelCaptionClick(TObject*) { ApplyCaptionItem(Selector, SelCaption->ItemIndex()); }

void TSchaltLinDemo::PresetCheckClick(TObject*) { Selector->SetPresEnable(PresetCheck->Checked()); }

// The integer is written in decimal here, so the "$ff00" of row "Ext 1" reads 65280, and its 3e-3
// reads 0.003.
void TSchaltLinDemo::ShowPosition() {
    PosLabel->SetCaption(IntToStr(Selector->Position()));
    LongLabel->SetCaption(IntToStr(Selector->Posinteger()));
    FloatLabel->SetCaption(FloatToStr(Selector->PosFloat()));
    Shape1->Brush()->SetColor(Selector->PosColor());
}

// Paired with SelectorChanged: the opposite tests of EventSel let one of them report, during the
// movement or after it.
void TSchaltLinDemo::SelectorChanging(TObject*) {
    if (EventSel->Checked()) return;
    ShowPosition();
}

void TSchaltLinDemo::SelectorChanged(TObject*) {
    if (!EventSel->Checked()) return;
    ShowPosition();
}

// Index 1 is the second row, "Ch 2". ShowPosition is called directly so the labels follow in
// either state of EventSel.
void TSchaltLinDemo::SelectorPreset(TObject*) {
    Selector->SetPosition(1);
    ShowPosition();
}

void TSchaltLinDemo::SelectorSlide1Changed(TObject*) { MessageBeep(0xFFFF); }

// Selects by content: 510 is the integer of row "Ch 5" and occurs once in the list. If that row's
// number changes, this one must change too.
void TSchaltLinDemo::SelectorSlide1Preset(TObject*) { SelectorSlide1->SetPosinteger(510); }

void TSchaltLinDemo::SelectorSlide2Changing(TObject*) { MessageBeep(0xFFFF); }

// clWhite is the colour of the last row, "Lpt 2", and of no other row, so the choice is
// unambiguous.
void TSchaltLinDemo::SelectorSlide2Preset(TObject*) { SelectorSlide2->SetPosColor(clWhite); }

}  // namespace VandorT
