/*
 * Builds a form around one LED button and lets the user change its properties live. The
 * constructor creates the controls in code and attaches small handlers, each of which reads its
 * own edit or radio group and passes the result to the sample button. The LED action group also
 * drives a row of four further LEDs. Apart from the user's input, a timer moves a running light
 * along a second row, with its position kept in a global step counter that form creation resets.
 */
#include "LedTastForm.h"

#include <initializer_list>
#include <string>

#include "BevelForm.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TLedTastDemo* LedTastDemo = nullptr;
// Global rather than a member, so it outlives a form; FormCreate sets it back so that the next
// form's light starts at LedBar1 again.
int LedBarStep = -1;

// Index 2 gives clRed, for example, while -1 (no item chosen) and 4 fall outside the table and
// give clLime.
TColor ColourOfItem(int Index) {
    static const TColor Colours[] = {clLime, clYellow, clRed, clAqua};
    return Index >= 0 && Index < 4 ? Colours[Index] : clLime;
}

namespace {
// Shorter text comes back whole, and an empty text gives an empty result, since substr at position
// 0 does not throw. The limit counts bytes, not visible characters.
std::string Cut10(const std::string& S) { return S.substr(0, 10); }
}  // namespace

TLedTastDemo::TLedTastDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("LedTastDemo");
    SetCaption("Led-Tasten Demo");
    SetClientWidth(479);
    SetClientHeight(343);
    SetPosition(poScreenCenter);

    LedTaste1 = new TLedButton(this);
    LedTaste1->SetName("LedTaste1");
    LedTaste1->SetParent(this);
    LedTaste1->SetBounds(16, 16, 89, 57);
    LedTaste1->SetCaption("Tup");
    LedTaste1->SetCaption1("Tdown");
    LedTaste1->SetCaptType(ctNone);
    LedTaste1->SetLedShape(ledCircle);
    LedTaste1->SetColLed(clLime);
    LedTaste1->SetLedOn(false);
    LedTaste1->SetButtonStyle(tsNone);
    LedTaste1->OnClick = [this](TObject* S) { LedTaste1Click(S); };

    struct {
        TColor Col;
        bool On;
    } const LedDesign[] = {{clYellow, true}, {clLime, false}, {clAqua, true}, {clFuchsia, false}};
    // Indices run from 1 so that Led[i] matches the name "Led" plus i, while the design table is
    // read at i - 1. The pitch of 42 leaves 2 pixels between LEDs 40 wide: the third starts at 16
    // + 2 * 42 = 100.
    for (int i = 1; i <= 4; ++i) {
        auto* L = new TLedButton(this);
        L->SetName("Led" + std::to_string(i));
        L->SetParent(this);
        L->SetBounds(16 + (i - 1) * 42, 84, 40, 32);
        L->SetLedShape(ledRectangle);
        L->SetColLed(LedDesign[i - 1].Col);
        L->SetLedOn(LedDesign[i - 1].On);
        L->SetBevelIn(bvLowered);
        Led[i] = L;
    }

    Label3 = new TLabel(this);
    Label3->SetName("Label3");
    Label3->SetParent(this);
    Label3->SetBounds(16, 128, 100, 16);
    Label3->SetCaption("Led Bars");
    static const TColor BarCols[] = {clRed, clAqua, clYellow, clLime};
    // Same numbering from 1 as above. The LEDs start dark, and the timer handler is what toggles
    // them later.
    for (int i = 1; i <= 4; ++i) {
        auto* L = new TLedButton(this);
        L->SetName("LedBar" + std::to_string(i));
        L->SetParent(this);
        L->SetBounds(16 + (i - 1) * 30, 146, 28, 28);
        L->SetLedShape(ledCircle);
        L->SetColLed(BarCols[i - 1]);
        L->SetLedOn(false);
        LedBar[i] = L;
    }

    auto MakeLabel = [this](const char* Name, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(16, T, 120, 16);
        Lb->SetCaption(Caption);
        return Lb;
    };
    auto MakeEdit = [this](const char* Name, int T) {
        auto* E = new TEdit(this);
        E->SetName(Name);
        E->SetParent(this);
        E->SetBounds(16, T, 150, 22);
        E->SetText("");
        return E;
    };
    Label1 = MakeLabel("Label1", 186, "Tasten Text 1");
    Edit1 = MakeEdit("Edit1", 202);
    Label2 = MakeLabel("Label2", 232, "Tasten Text 2");
    Edit2 = MakeEdit("Edit2", 248);
    // Attached after MakeEdit has set the empty text, so setting up the edits cannot overwrite the
    // captions "Tup" and "Tdown".
    Edit1->OnChange = [this](TObject* S) { Edit1Change(S); };
    Edit2->OnChange = [this](TObject* S) { Edit2Change(S); };

    // The items are added before the index is set, because an index can only select an item that
    // is already in the list. The order of the items matters, as the click handlers translate the
    // bare index.
    auto MakeGroup = [this](const char* Name, int L, int T, int H, const char* Caption,
                            std::initializer_list<const char*> Items, int Index) {
        auto* G = new TRadioGroup(this);
        G->SetName(Name);
        G->SetParent(this);
        G->SetBounds(L, T, 140, H);
        G->SetCaption(Caption);
        for (const char* I : Items) G->Items()->Add(I);
        G->SetItemIndex(Index);
        return G;
    };
    SelTexte = MakeGroup("SelTexte", 184, 8, 76, "Beschriftung", {"ohne Text", "Led Text", "Bevel Text"}, 0);
    SelLedTyp = MakeGroup("SelLedTyp", 184, 90, 58, "Led Form", {"rund", "Rechteck"}, 0);
    SelLedColor = MakeGroup("SelLedColor", 184, 154, 94, "Led Farbe", {"gruen", "gelb", "rot", "blau"}, 0);
    SelLedAction = MakeGroup("SelLedAction", 184, 254, 76, "Led Aktion", {"aus", "ein", "blink"}, 0);
    SelSchalter = MakeGroup("SelSchalter", 332, 8, 76, "Schaltfunktion",
                            {"kein Schalter", "Rast-Schalter", "Tast-Schalter"}, 0);
    SelBevelOut = MakeGroup("SelBevelOut", 332, 90, 76, "Bevel aussen", {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeGroup("SelBevelIn", 332, 172, 76, "Bevel innen", {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    // The handlers are attached once all start indices are set, so no handler runs while some of
    // the groups are still null.
    SelTexte->OnClick = [this](TObject* S) { SelTexteClick(S); };
    SelLedTyp->OnClick = [this](TObject* S) { SelLedTypClick(S); };
    SelLedColor->OnClick = [this](TObject* S) { SelLedColorClick(S); };
    SelLedAction->OnClick = [this](TObject* S) { SelLedActionClick(S); };
    SelSchalter->OnClick = [this](TObject* S) { SelSchalterClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    Timer1 = new TSmartTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetTimerMode(tmBlinking);
    Timer1->SetTime(50);
    // The handler ignores the High flag, so the light moves one step on both halves of a blink.
    Timer1->TimerEvent = [this](TObject* S, Boolean High) { Timer1TimerEvent(S, High); };

    CloseBtn = new TBitBtn(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(this);
    CloseBtn->SetBounds(358, 300, 89, 27);
    CloseBtn->SetKind(bkClose);

    Bracket.End();
    // Called directly here and not attached to OnCreate.
    FormCreate(this);
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TLedTastDemo::FormCreate(TObject*) { LedBarStep = -1; }

void TLedTastDemo::Edit1Change(TObject*) { LedTaste1->SetCaption(Cut10(Edit1->Text())); }

void TLedTastDemo::Edit2Change(TObject*) { LedTaste1->SetCaption1(Cut10(Edit2->Text())); }

// Also fetches both captions from the edits again, so the first choice replaces "Tup" and "Tdown"
// by whatever the edits hold, even when that is empty.
void TLedTastDemo::SelTexteClick(TObject*) {
    static const TCaptType Types[] = {ctNone, ctLed, ctBevel};
    int I = SelTexte->ItemIndex();
    LedTaste1->SetCaptType(I >= 0 && I < 3 ? Types[I] : ctNone);
    LedTaste1->SetCaption(Cut10(Edit1->Text()));
    LedTaste1->SetCaption1(Cut10(Edit2->Text()));
}

void TLedTastDemo::SelLedTypClick(TObject*) {
    // Item 1 alone gives the rectangle; item 0 and the index -1 both give the circle.
    LedTaste1->SetLedShape(SelLedTyp->ItemIndex() == 1 ? ledRectangle : ledCircle);
}

void TLedTastDemo::SelLedColorClick(TObject*) { LedTaste1->SetColLed(ColourOfItem(SelLedColor->ItemIndex())); }

void TLedTastDemo::SelLedActionClick(TObject*) {
    // Led[0] is left out because it stays null. The LedBar row is not part of the action either,
    // as the timer drives it.
    TLedButton* All[] = {LedTaste1, Led[1], Led[2], Led[3], Led[4]};
    switch (SelLedAction->ItemIndex()) {
        case 1:
            for (TLedButton* L : All) {
                L->SetLedOn(true);
                L->SetLedBlink(false);
            }
            break;
        case 2:
            // neighbours blink in opposite phase; the button keeps its state
            for (TLedButton* L : All) L->SetLedBlink(true);
            // Set after blinking is switched on, in the pattern on, off, on, off. LedTaste1 blinks
            // as well but is left out here.
            Led[1]->SetLedOn(true);
            Led[2]->SetLedOn(false);
            Led[3]->SetLedOn(true);
            Led[4]->SetLedOn(false);
            break;
        // Takes item 0 ("aus") and an index of -1 alike, clearing both the blinking and the light.
        default:
            for (TLedButton* L : All) {
                L->SetLedBlink(false);
                L->SetLedOn(false);
            }
            break;
    }
}

void TLedTastDemo::SelSchalterClick(TObject*) { LedTaste1->SetButtonStyle(SwitchOfItem(SelSchalter->ItemIndex())); }

void TLedTastDemo::SelBevelOutClick(TObject*) { LedTaste1->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TLedTastDemo::SelBevelInClick(TObject*) { LedTaste1->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TLedTastDemo::LedTaste1Click(TObject*) { MessageBeep(0xFFFF); }

void TLedTastDemo::Timer1TimerEvent(TObject*, Boolean) {
    // One pass takes five events: steps 0 to 3 toggle LedBar1 to LedBar4, and the fifth event
    // raises the step to 4, which toggles nothing and is put back to -1. As the LEDs are toggled
    // and not switched off behind the light, the first pass lights them one by one and the second
    // darkens them in the same order, so the pattern repeats after ten events.
    ++LedBarStep;
    if (LedBarStep >= 0 && LedBarStep <= 3)
        LedBar[LedBarStep + 1]->SetLedOn(!LedBar[LedBarStep + 1]->LedOn());
    else
        LedBarStep = -1;
}

}  // namespace VandorT
