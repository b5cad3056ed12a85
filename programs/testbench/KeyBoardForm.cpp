/*
 * Shows two on-screen key bars and, beside each, a label with its active key. The constructor lays
 * out the keys from strings, one per row, and attaches a change handler to each bar. A handler
 * beeps, asks its bar for the active key through KeyText and puts the result into its label.
 */
#include "KeyBoardForm.h"

#include "DemoKit.h"
#include "DemoParts.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TKeyBoardDemo* KeyBoardDemo = nullptr;

namespace {
// The bar's active key as a label caption ("" when none).
std::string KeyText(TAlphaBar* Bar) {
    // The cast keeps codes above 127 from turning negative where char is signed. Code 0 means no
    // active key.
    const unsigned char C = static_cast<unsigned char>(Bar->ActiveButton());
    return C ? AnsiCharToUtf8(C) : std::string();
}
}  // namespace

TKeyBoardDemo::TKeyBoardDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("KeyBoardDemo");
    SetCaption("KeyBoard Demo");
    SetClientWidth(318);
    SetClientHeight(242);
    SetPosition(poScreenCenter);

    // Each string in Rows becomes one line of the list that describes the keys, so the number of
    // strings sets the number of rows.
    auto MakeBar = [this](const char* Name, int L, int T, int W, int H, std::initializer_list<const char*> Rows) {
        auto* B = new TAlphaBar(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetBounds(L, T, W, H);
        TStringList Lines;
        for (const char* R : Rows) Lines.Add(R);
        B->SetAlphaButtons(&Lines);
        return B;
    };
    AlphaBar1 = MakeBar("AlphaBar1", 12, 12, 236, 82, {"1234567890", " qwertzuiop", "asdfghjkl", " yxcvbnm +-*/"});
    AlphaBar1->ButtonFont()->SetName("System");
    AlphaBar1->ButtonFont()->SetHeight(-13);
    AlphaBar1->SetButtonXSpacing(1);
    AlphaBar1->SetButtonYSpacing(1);
    AlphaBar1->SetRastButtons(false);
    AlphaBar1->OnValueChange = [this](TObject* S) { AlphaBar1ValueChange(S); };

    AlphaBar2 = MakeBar("AlphaBar2", 12, 120, 178, 24, {"1234567890"});
    AlphaBar2->SetRastButtons(true);
    AlphaBar2->SetLocked(true);
    // Allows the strip to have no key down at all; KeyText then yields an empty caption.
    AlphaBar2->SetAllowAllUp(true);
    AlphaBar2->SetButtonYSpacing(2);
    AlphaBar2->SetButtonXSpacing(0);  // the keys touch without covering each other
    AlphaBar2->OnValueChange = [this](TObject* S) { AlphaBar2ValueChange(S); };

    // The labels start empty and are filled by the handlers; the fixed width of 40 keeps the white
    // box visible even without text.
    auto MakeWhite = [this](const char* Name, int L, int T) {
        TLabel* Lb = MakeLabel(this, this, Name, L, T, "", 40);
        Lb->SetHeight(24);
        Lb->SetColor(clWhite);
        Lb->SetAlignment(taCenter);
        Lb->Font()->SetHeight(-16);
        Lb->Font()->SetStyle({fsBold});
        return Lb;
    };
    Label1 = MakeWhite("Label1", 262, 12);
    Label2 = MakeWhite("Label2", 204, 120);

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 217, 203, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Runs on a change of the value, not just on a press: when no key is active any more, it beeps as
// well and clears the label.
void TKeyBoardDemo::AlphaBar1ValueChange(TObject*) {
    MessageBeep(0xFFFF);
    Label1->SetCaption(KeyText(AlphaBar1));
}

// The same for the strip, whose label keeps showing the latched digit until the next change.
void TKeyBoardDemo::AlphaBar2ValueChange(TObject*) {
    MessageBeep(0xFFFF);
    Label2->SetCaption(KeyText(AlphaBar2));
}

}  // namespace VandorT
