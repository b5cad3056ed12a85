/*
 * Shows two text fields in which typing in the upper one feeds the lower one. Each change event of
 * FiFo1 hands its current character to FiFo2, so data flows in one direction only.
 */
#include "FifoForm.h"

#include "DemoParts.h"
#include "TestbenchTrace.h"

namespace VandorT {

TFifoDemo* FifoDemo = nullptr;

TFifoDemo::TFifoDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("FifoDemo");
    SetCaption("Fifo Demo");
    SetClientWidth(380);
    SetClientHeight(160);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    Label1 = MakeLabel(this, this, "Label1", 16, 10, "Eingabe");
    FiFo1 = new TFiFo(this);
    FiFo1->SetName("FiFo1");
    FiFo1->SetParent(this);
    FiFo1->SetBounds(16, 28, 348, 30);
    FiFo1->SetColTxtBack(clAqua);
    FiFo1->SetReadOnly(false);
    SetHints(FiFo1, "Eingabe", "Tastur Eingaben werden an die untenliegende FiFo-Komponente uebergeben.");
    // Events can arrive only after this assignment, and the handler uses FiFo2, which is created a
    // few lines further down.
    FiFo1->OnChange = [this](TObject* S) { FiFo1Change(S); };

    Label2 = MakeLabel(this, this, "Label2", 16, 68, "Tastatur Empfang");
    FiFo2 = new TFiFo(this);
    FiFo2->SetName("FiFo2");
    FiFo2->SetParent(this);
    FiFo2->SetBounds(16, 86, 348, 30);
    FiFo2->SetColTxtBack(clWhite);
    FiFo2->SetReadOnly(true);
    SetHints(FiFo2, "Tastatur Empfang", "Empfang aus dem oberen Editfeld. Laufschrift");

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 275, 125, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Passes on just the value of TextChar, not the whole contents, so FiFo2 builds up its text from
// successive calls.
void TFifoDemo::FiFo1Change(TObject*) { FiFo2->SetTextChar(FiFo1->TextChar()); }

}  // namespace VandorT
