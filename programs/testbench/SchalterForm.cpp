/*
 * Builds a form with one adjustable two-position slide button and a row of four plain ones. Check
 * boxes, edits and radio groups act on Schalter1 alone, each handler reading its control and
 * calling the matching setters. Nothing is read back from the button; a change of its position
 * just causes a beep. The constructor sets start states before it attaches handlers, and for the
 * border check boxes that order matters.
 */
#include "SchalterForm.h"

#include <string>

#include "BevelForm.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TSchalterDemo* SchalterDemo = nullptr;

namespace {
// The switch texts hold ten characters.
std::string Cut10(const std::string& S) { return S.substr(0, 10); }
}  // namespace

TSchalterDemo::TSchalterDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SchalterDemo");
    SetCaption("Schiebeschalter Demo");
    SetClientWidth(415);
    SetClientHeight(306);
    SetPosition(poScreenCenter);

    Schalter1 = new TSlideButton(this);
    Schalter1->SetName("Schalter1");
    Schalter1->SetParent(this);
    Schalter1->SetBounds(24, 16, 49, 97);
    Schalter1->SetTextPos1("ON");
    Schalter1->SetColTextPos1(clLime);
    Schalter1->SetColorPos1(clRed);
    Schalter1->SetTextPos2("OFF");
    Schalter1->SetColTextPos2(clYellow);
    Schalter1->SetColorPos2(clBlue);
    // Starts in the second position, the one with the text "OFF". KeyChange is attached
    // afterwards, so this first setting makes no beep.
    Schalter1->SetPosition(swPos2);
    Schalter1->KeyChange = [this](TObject* S) { Schalter1KeyChange(S); };

    // Counts from 1 so that index, name and caption agree. The step equals the width of 41, giving
    // left edges 24, 65, 106 and 147, so the buttons touch without a gap. Both positions get the
    // same text, so the channel name stays when a button is moved.
    for (int i = 1; i <= 4; ++i) {
        auto* S = new TSlideButton(this);
        S->SetName("SchalterS" + std::to_string(i));
        S->SetParent(this);
        S->SetBounds(24 + (i - 1) * 41, 186, 41, 81);
        S->SetTextPos1("Ch" + std::to_string(i));
        S->SetTextPos2("Ch" + std::to_string(i));
        SchalterS[i] = S;
    }

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName("GroupBox1");
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(100, 12, 130, 104);
    GroupBox1->SetCaption("Border/Anreihen");
    auto MakeCheck = [this](const char* Name, int T, const char* Caption) {
        auto* C = new TCheckBox(this);
        C->SetName(Name);
        // The form owns the box, but GroupBox1 is its parent, so the bounds count from the group's
        // corner and GroupBox1 must exist before the first call.
        C->SetParent(GroupBox1);
        C->SetBounds(10, T, 110, 17);
        C->SetCaption(Caption);
        C->SetChecked(true);
        // Attached after SetChecked because BorderClick reads all four boxes, and the later ones
        // are still null while the first is being made.
        C->OnClick = [this](TObject* S) { BorderClick(S); };
        return C;
    };
    CheckTop = MakeCheck("CheckTop", 20, "oben");
    CheckRight = MakeCheck("CheckRight", 40, "rechts");
    CheckLeft = MakeCheck("CheckLeft", 60, "links");
    CheckBottom = MakeCheck("CheckBottom", 80, "unten");

    auto MakeLabel = [this](const char* Name, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(250, T, 100, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    auto MakeEdit = [this](const char* Name, int T, const char* Text) {
        auto* E = new TEdit(this);
        E->SetName(Name);
        E->SetParent(this);
        E->SetBounds(250, T, 140, 22);
        E->SetText(Text);
        return E;
    };
    // The edits start with the same texts as the two positions of Schalter1, and OnChange is
    // attached only after both are filled.
    Label1 = MakeLabel("Label1", 12, "Text SwOn");
    Edit1 = MakeEdit("Edit1", 28, "ON");
    Label2 = MakeLabel("Label2", 58, "Text SwOff");
    Edit2 = MakeEdit("Edit2", 74, "OFF");
    Edit1->OnChange = [this](TObject* S) { Edit1Change(S); };
    Edit2->OnChange = [this](TObject* S) { Edit2Change(S); };

    auto MakeGroup = [this](const char* Name, int T, const char* Caption, int Index) {
        auto* G = new TRadioGroup(this);
        G->SetName(Name);
        G->SetParent(this);
        G->SetBounds(250, T, 140, 76);
        G->SetCaption(Caption);
        for (const char* I : {"kein Rahmen", "erhoeht", "vertieft"}) G->Items()->Add(I);
        // The items must be in the list before the index is set, since an empty list has nothing
        // to select.
        G->SetItemIndex(Index);
        return G;
    };
    SelBevelOut = MakeGroup("SelBevelOut", 106, "Bevel aussen", 1);
    SelBevelIn = MakeGroup("SelBevelIn", 188, "Bevel innen", 0);
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(300, 272, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TSchalterDemo::Schalter1KeyChange(TObject*) { MessageBeep(0xFFFF); }

// Serves all four boxes without looking at the sender: it sets every border again from its box, so
// one click also rewrites the three unchanged ones.
void TSchalterDemo::BorderClick(TObject*) {
    Schalter1->SetBordTop(CheckTop->Checked());
    Schalter1->SetBordRight(CheckRight->Checked());
    Schalter1->SetBordLeft(CheckLeft->Checked());
    Schalter1->SetBordBottom(CheckBottom->Checked());
}

// The button gets at most ten characters while the edit keeps the whole text: "Hauptschalter"
// arrives as "Hauptschal". Shorter or empty text passes through unchanged.
void TSchalterDemo::Edit1Change(TObject*) { Schalter1->SetTextPos1(Cut10(Edit1->Text())); }

void TSchalterDemo::Edit2Change(TObject*) { Schalter1->SetTextPos2(Cut10(Edit2->Text())); }

// The radio group supplies only an item index; BevelOfItem turns it into the bevel, for the inner
// one below as well.
void TSchalterDemo::SelBevelOutClick(TObject*) { Schalter1->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TSchalterDemo::SelBevelInClick(TObject*) { Schalter1->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

}  // namespace VandorT
