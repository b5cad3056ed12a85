/*
 * Builds the push-button form in code and turns every edit and radio group into a remote control
 * for one button, Taster. Each handler reads the current state of its own control and writes one
 * property of Taster, so the handlers share nothing but that button and can run in any order.
 * Radio items are known by index alone, so the order of the captions in the constructor must agree
 * with the tables and helper functions that translate them. Taster2 and Taster3 stay outside this
 * scheme and only react to being pressed.
 */
#include "TasterForm.h"

#include <initializer_list>
#include <memory>

#include "BevelForm.h"
#include "LedTastForm.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TTasterDemo* TasterDemo = nullptr;

namespace {
// The picture buttons' texts hold twenty characters.
std::string Cut20(const std::string& S) { return S.substr(0, 20); }

// A small symbol: 0 a power sign, 1 an arrow, 2 a square stop mark.
std::unique_ptr<TBitmap> Symbol(int Kind) {
    // The caller owns the finished bitmap. Kind picks the drawing, and each one uses the same 24 x
    // 24 black square.
    auto B = std::make_unique<TBitmap>();
    B->SetWidth(24);
    B->SetHeight(24);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(clBlack);
    C->FillRect(TRect(0, 0, 24, 24));
    C->Pen()->SetWidth(3);
    // With a clear brush Ellipse draws an outline only; the default branch has to switch back to a
    // solid brush before it can fill its square.
    C->Brush()->SetStyle(bsClear);
    switch (Kind) {
        case 0:
            C->Pen()->SetColor(clLime);
            // The ring's box runs from y 6 to 22, so the stroke from y 2 to 12 crosses its top
            // edge and ends inside it, which makes the power sign.
            C->Ellipse(4, 6, 20, 22);
            C->MoveTo(12, 2);
            C->LineTo(12, 12);
            break;
        case 1:
            C->Pen()->SetColor(clYellow);
            C->MoveTo(4, 12);
            C->LineTo(20, 12);
            C->MoveTo(14, 6);
            // LineTo leaves the pen at its end point, so the two calls draw the arrow head in one
            // go, with its tip at (20, 12) where the shaft ends.
            C->LineTo(20, 12);
            C->LineTo(14, 18);
            break;
        // Catches every Kind other than 0 and 1, not just 2.
        default:
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clRed);
            C->Pen()->SetColor(clRed);
            C->Rectangle(6, 6, 18, 18);
            break;
    }
    C->Pen()->SetWidth(1);
    return B;
}
}  // namespace

TTasterDemo::TTasterDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("TasterDemo");
    SetCaption("Leucht-Taster Demo");
    SetClientWidth(519);
    SetClientHeight(342);
    SetPosition(poScreenCenter);

    // The form is both owner and parent of each button. Size, colours and shape are common; the
    // caller chooses place, switch style and symbol.
    auto MakeTaster = [this](const char* Name, int L, int T, TTastStyle Style, int Kind) {
        auto* P = new TPictButton(this);
        P->SetName(Name);
        P->SetParent(this);
        P->SetBounds(L, T, 81, 57);
        P->SetColBack(clBlack);
        P->SetColBorder(clWhite);
        P->SetShape(sstRoundRect);
        auto S = Symbol(Kind);
        // S still owns the bitmap and frees it when the lambda returns, so this relies on
        // SetSymbol not keeping the pointer.
        P->SetSymbol(S.get());
        P->SetPictStyle(Picture);
        P->SetButtonStyle(Style);
        P->OnClick = [this](TObject* Sd) { TasterClick(Sd); };
        return P;
    };
    Taster = MakeTaster("Taster", 16, 16, tsNone, 0);
    // These three texts repeat the starting contents of Zeile1 to Zeile3 below. The edits do not
    // send their first text to the button, so change both places together.
    Taster->SetText("Aus");
    Taster->SetText1("Ein");
    Taster->SetText2("Stop");
    Taster->Font()->SetName("Arial");
    // A negative height gives the character height in pixels without the internal leading, as
    // usual for Windows fonts.
    Taster->Font()->SetHeight(-13);
    Taster->Font1()->SetName("Arial");
    Taster->Font1()->SetHeight(-13);
    Taster->Font1()->SetColor(clLime);
    Taster->Font2()->SetName("Arial");
    Taster->Font2()->SetHeight(-13);
    Taster->Font2()->SetColor(clRed);
    Taster2 = MakeTaster("Taster2", 16, 88, tsPush, 1);
    Taster3 = MakeTaster("Taster3", 104, 88, tsPushPull, 2);
    // The handlers capture P by value, so each keeps its own button; a reference to the loop
    // variable would dangle once the loop ends.
    for (TPictButton* P : {Taster2, Taster3}) {
        P->OnDown = [P](TObject*) { P->SetBlinkOn(true); };
        P->OnUp = [P](TObject*) { P->SetBlinkOn(false); };
    }

    auto MakeLabel = [this](const char* Name, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(16, T, 120, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    auto MakeEdit = [this](const char* Name, int T, const char* Text) {
        auto* E = new TEdit(this);
        E->SetName(Name);
        E->SetParent(this);
        E->SetBounds(16, T, 170, 22);
        E->SetText(Text);
        return E;
    };
    Label1 = MakeLabel("Label1", 164, "Text Zeile 1");
    Zeile1 = MakeEdit("Zeile1", 180, "Aus");
    Label2 = MakeLabel("Label2", 208, "Text Zeile 2");
    Zeile2 = MakeEdit("Zeile2", 224, "Ein");
    Label3 = MakeLabel("Label3", 252, "Text Zeile 3");
    Zeile3 = MakeEdit("Zeile3", 268, "Stop");
    // Attached only after MakeEdit has set the texts, so filling the edits runs none of these
    // handlers.
    Zeile1->OnChange = [this](TObject* S) { Zeile1Change(S); };
    Zeile2->OnChange = [this](TObject* S) { Zeile2Change(S); };
    Zeile3->OnChange = [this](TObject* S) { Zeile3Change(S); };

    // Index is selected while the group has no OnClick yet, so the starting choice is shown but
    // not applied to Taster.
    auto MakeGroup = [this](const char* Name, int L, int T, int H, const char* Caption,
                            std::initializer_list<const char*> Items, int Index) {
        auto* G = new TRadioGroup(this);
        G->SetName(Name);
        G->SetParent(this);
        G->SetBounds(L, T, 150, H);
        G->SetCaption(Caption);
        for (const char* I : Items) G->Items()->Add(I);
        G->SetItemIndex(Index);
        return G;
    };
    SelZeilen = MakeGroup("SelZeilen", 204, 8, 94, "Zeilen", {"BitMap", "1-zeilig", "2-zeilig", "3-zeilig"}, 0);
    // Item 2, \"Rechteck rund\", matches the sstRoundRect that MakeTaster has already set.
    SelForm = MakeGroup("SelForm", 204, 108, 112, "Display Form",
                        {"Kreis", "Rechteck", "Rechteck rund", "Quadrat", "Quadrat rund"}, 2);
    SelColor = MakeGroup("SelColor", 204, 226, 94, "Hintergrund", {"gruen", "gelb", "rot", "blau"}, 0);
    SelLeucht = MakeGroup("SelLeucht", 362, 8, 58, "Leucht Aktion", {"aus", "blink"}, 0);
    SelSchalter = MakeGroup("SelSchalter", 362, 72, 76, "Schaltfunktion",
                            {"kein Schalter", "Rast-Schalter", "Tast-Schalter"}, 0);
    SelBevelOut = MakeGroup("SelBevelOut", 362, 154, 76, "Bevel aussen", {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeGroup("SelBevelIn", 362, 236, 76, "Bevel innen", {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelZeilen->OnClick = [this](TObject* S) { SelZeilenClick(S); };
    SelForm->OnClick = [this](TObject* S) { SelFormClick(S); };
    SelColor->OnClick = [this](TObject* S) { SelColorClick(S); };
    SelLeucht->OnClick = [this](TObject* S) { SelLeuchtClick(S); };
    SelSchalter->OnClick = [this](TObject* S) { SelSchalterClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(16, 304, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Cut20 keeps at most the first 20 chars: a text of 25 loses its last 5, while a shorter or empty
// one passes unchanged.
void TTasterDemo::Zeile1Change(TObject*) { Taster->SetText(Cut20(Zeile1->Text())); }
void TTasterDemo::Zeile2Change(TObject*) { Taster->SetText1(Cut20(Zeile2->Text())); }
void TTasterDemo::Zeile3Change(TObject*) { Taster->SetText2(Cut20(Zeile3->Text())); }

// The table follows the item order of SelZeilen, so index 2, \"2-zeilig\", gives twoRow. An index
// outside 0 to 3, such as -1 for no selection, falls back to Picture.
void TTasterDemo::SelZeilenClick(TObject*) {
    static const TPictStyle Styles[] = {Picture, oneRow, twoRow, threeRow};
    int I = SelZeilen->ItemIndex();
    Taster->SetPictStyle(I >= 0 && I < 4 ? Styles[I] : Picture);
}

// Works like SelZeilenClick, with the shape set at creation as the fallback. A new shape needs an
// item, a table entry and a higher limit in the test.
void TTasterDemo::SelFormClick(TObject*) {
    static const TShapeTypeT Shapes[] = {sstCircle, sstRectangle, sstRoundRect, sstSquare, sstRoundSquare};
    int I = SelForm->ItemIndex();
    Taster->SetShape(I >= 0 && I < 5 ? Shapes[I] : sstRoundRect);
}

// The index goes to ColourOfItem without a range check here, so -1 for no selection reaches it
// too.
void TTasterDemo::SelColorClick(TObject*) { Taster->SetColBack(ColourOfItem(SelColor->ItemIndex())); }

// Only item 1, \"blink\", switches blinking on; \"aus\" and no selection both switch it off.
void TTasterDemo::SelLeuchtClick(TObject*) { Taster->SetBlinkOn(SelLeucht->ItemIndex() == 1); }

void TTasterDemo::SelSchalterClick(TObject*) { Taster->SetButtonStyle(SwitchOfItem(SelSchalter->ItemIndex())); }

void TTasterDemo::SelBevelOutClick(TObject*) { Taster->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TTasterDemo::SelBevelInClick(TObject*) { Taster->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TTasterDemo::TasterClick(TObject*) { MessageBeep(0xFFFF); }

}  // namespace VandorT
