/*
 * Lets the user change the properties of one bevel and see the effect at once. Each edit or radio
 * group has a handler that reads its control and passes the value to Bevel3D1, with two small
 * functions turning item numbers into bevel and switch values. The form keeps no settings of its
 * own; they live in the controls and in the bevel. The start values of both are written separately
 * in the constructor and have to agree. Bevel3D2 is set up once and no handler touches it.
 */
#include "BevelForm.h"

#include <initializer_list>

#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TBevelDemo* BevelDemo = nullptr;

// Serves three groups, the text frame, the outer and the inner bevel, so their items must all keep
// the order none, raised, lowered. A radio group with nothing selected reports -1, which ends in
// the default branch.
TPanelBevel BevelOfItem(int Index) {
    switch (Index) {
        case 1: return bvRaised;
        case 2: return bvLowered;
        default: return bvNone;
    }
}

// Item 1, "Rast-Schalter", is the latching switch and item 2, "Tast-Schalter", the momentary one.
// Reordering the items of SelSchalter means changing these cases too.
TTastStyle SwitchOfItem(int Index) {
    switch (Index) {
        case 1: return tsPushPull;
        case 2: return tsPush;
        default: return tsNone;
    }
}

TBevelDemo::TBevelDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("BevelDemo");
    SetCaption("Bevel 3D");
    SetClientWidth(437);
    SetClientHeight(338);
    SetPosition(poScreenCenter);

    Bevel3D1 = new TBevel3D(this);
    Bevel3D1->SetName("Bevel3D1");
    Bevel3D1->SetParent(this);
    Bevel3D1->SetBounds(16, 16, 160, 41);
    Bevel3D1->SetCaption("Bevel 3D");
    Bevel3D1->SetCaption1("Text 2");
    Bevel3D1->SetColCaption(clWhite);
    Bevel3D1->SetColCaptBack(clBlue);
    Bevel3D1->SetColCaption1(clRed);
    // The texts are set but switched off, which matches item 0, "ohne Text", of SelTexte. Centred
    // text and no switch function likewise match the start items of SelTextAdj and SelSchalter.
    Bevel3D1->SetCaptEnable(false);
    Bevel3D1->SetTextAdjust(ttCenter);
    Bevel3D1->SetButtonStyle(tsNone);
    Bevel3D1->SetFontAutom(true);
    Bevel3D1->SetHint("TBevel3D");
    Bevel3D1->SetShowHint(true);
    Bevel3D1->OnClick = [this](TObject* S) { Bevel3D1Click(S); };

    Bevel3D2 = new TBevel3D(this);
    Bevel3D2->SetName("Bevel3D2");
    Bevel3D2->SetParent(this);
    Bevel3D2->SetBounds(200, 8, 100, 97);
    Bevel3D2->SetColBack(clBlack);
    Bevel3D2->SetWordWrap(true);
    Bevel3D2->SetButtonStyle(tsPushPull);
    Bevel3D2->SetCaptEnable(true);
    Bevel3D2->SetCaptBevel(bvRaised);
    Bevel3D2->SetCaption("Das ist ein WordWrap Demo |This is a wordwrap demo");
    // The same two sentences as in the first caption, with the languages in reverse order.
    Bevel3D2->SetCaption1("This is a wordwrap demo|Das ist ein WordWrap Demo");
    Bevel3D2->SetColCaption(clBlack);
    Bevel3D2->SetColCaption1(clGreen);
    Bevel3D2->SetColCaptBack(clSilver);
    Bevel3D2->SetColBtnBord(clRed);

    auto MakeLabel = [this](const char* Name, int L, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(L, T, 100, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    auto MakeEdit = [this](const char* Name, int L, int T, const char* Text) {
        auto* E = new TEdit(this);
        E->SetName(Name);
        E->SetParent(this);
        E->SetBounds(L, T, 160, 22);
        E->SetText(Text);
        return E;
    };
    Label1 = MakeLabel("Label1", 16, 66, "Bevel Text 1");
    Edit1 = MakeEdit("Edit1", 16, 82, "Bevel 3D");
    Label2 = MakeLabel("Label2", 16, 108, "Bevel Text 2");
    Edit2 = MakeEdit("Edit2", 16, 124, "Text 2");
    // Attached after the edits have their texts, so filling them does not call the handlers. The
    // start texts repeat the captions given to Bevel3D1 above; change them together.
    Edit1->OnChange = [this](TObject* S) { Edit1Change(S); };
    Edit2->OnChange = [this](TObject* S) { Edit2Change(S); };

    auto MakeGroup = [this](const char* Name, int L, int T, int W, int H, const char* Caption,
                            std::initializer_list<const char*> Items, int Index) {
        auto* G = new TRadioGroup(this);
        G->SetName(Name);
        G->SetParent(this);
        G->SetBounds(L, T, W, H);
        G->SetCaption(Caption);
        // The items go in before the index is set, because the index has to refer to an existing
        // item.
        for (const char* I : Items) G->Items()->Add(I);
        G->SetItemIndex(Index);
        return G;
    };
    SelTexte = MakeGroup("SelTexte", 16, 156, 130, 60, "Beschriftung", {"ohne Text", "mit Text"}, 0);
    SelTextBevel = MakeGroup("SelTextBevel", 16, 222, 130, 76, "Text Rahmen", {"ohne", "erhoeht", "vertieft"}, 0);
    SelSchalter = MakeGroup("SelSchalter", 156, 156, 130, 76, "Schaltfunktion",
                            {"kein Schalter", "Rast-Schalter", "Tast-Schalter"}, 0);
    SelTextAdj = MakeGroup("SelTextAdj", 156, 238, 130, 76, "Text align", {"links", "zentriert", "rechts"}, 1);
    SelBevelOut = MakeGroup("SelBevelOut", 296, 120, 130, 76, "Bevel aussen", {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeGroup("SelBevelIn", 296, 202, 130, 76, "Bevel innen", {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    // The handlers are attached only now, so choosing the start items above cannot call them while
    // the form is still being built.
    SelTexte->OnClick = [this](TObject* S) { SelTexteClick(S); };
    SelTextBevel->OnClick = [this](TObject* S) { SelTextBevelClick(S); };
    SelSchalter->OnClick = [this](TObject* S) { SelSchalterClick(S); };
    SelTextAdj->OnClick = [this](TObject* S) { SelTextAdjClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(320, 300, 89, 27);
    // The close kind brings its own behaviour, so the button needs no click handler.
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The caption is passed on even while captions are switched off; it then appears once "mit Text"
// is chosen.
void TBevelDemo::Edit1Change(TObject*) { Bevel3D1->SetCaption(Edit1->Text()); }

void TBevelDemo::Edit2Change(TObject*) { Bevel3D1->SetCaption1(Edit2->Text()); }

// Both texts are refreshed before the captions are switched on, so the bevel never shows an
// outdated one. Any other index, -1 included, only switches them off and leaves the texts in
// place.
void TBevelDemo::SelTexteClick(TObject*) {
    if (SelTexte->ItemIndex() == 1) {
        Bevel3D1->SetCaption(Edit1->Text());
        Bevel3D1->SetCaption1(Edit2->Text());
        Bevel3D1->SetCaptEnable(true);
    } else {
        Bevel3D1->SetCaptEnable(false);
    }
}

void TBevelDemo::SelTextBevelClick(TObject*) { Bevel3D1->SetCaptBevel(BevelOfItem(SelTextBevel->ItemIndex())); }

void TBevelDemo::SelSchalterClick(TObject*) { Bevel3D1->SetButtonStyle(SwitchOfItem(SelSchalter->ItemIndex())); }

// The table follows the item order left, centred, right: index 2 gives ttRight. The range check
// keeps -1, no selection, from reading in front of the table and falls back to the start setting,
// centred.
void TBevelDemo::SelTextAdjClick(TObject*) {
    static const TTextStyle Styles[] = {ttLeft, ttCenter, ttRight};
    int I = SelTextAdj->ItemIndex();
    Bevel3D1->SetTextAdjust(I >= 0 && I < 3 ? Styles[I] : ttCenter);
}

void TBevelDemo::SelBevelOutClick(TObject*) { Bevel3D1->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TBevelDemo::SelBevelInClick(TObject*) { Bevel3D1->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

// The beep is the only effect of a click here; no property changes.
void TBevelDemo::Bevel3D1Click(TObject*) { MessageBeep(0xFFFF); }

}  // namespace VandorT
