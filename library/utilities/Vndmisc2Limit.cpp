// Form size limiter: holds its owner form's width and height within limits
// after every resize and removes the form's maximise button.
#include "Vndmisc2.h"

TFormSize::TFormSize(TComponent* AOwner) : TComponent(AOwner) {
    // Without a form there is nothing to limit: refused also outside the designer.
    if (!dynamic_cast<TForm*>(AOwner)) throw TFormNotOwner("The owner of FormSize Component\tis not a TForm");
    if (AOwner->ComponentState().Contains(csDesigning)) {
        for (int i = 0; i < AOwner->ComponentCount(); ++i) {
            TComponent* c = AOwner->Components(i);
            if (c != this && dynamic_cast<TFormSize*>(c))
                throw TDuplicateComponent("There is already a FormSize component on this Form");
        }
    }
    FForm = static_cast<TForm*>(AOwner);
    FForm->OnResize = [this](TObject* Sender) { FormResize(Sender); };
    TBorderIcons icons = FForm->BorderIcons();
    icons.Exclude(biMaximize);
    FForm->SetBorderIcons(icons);
}

TFormSize::~TFormSize() {
    // While the form itself is being freed its events are gone already.
    if (FForm && !FForm->ComponentState().Contains(csDestroying)) FForm->OnResize = nullptr;
}

void TFormSize::SetWidthMin(int Value) {
    if (Value > FWidthMax) Value = FWidthMax;
    if (Value == FWidthMin) return;
    FWidthMin = Value;
    if (Value >= 0) SetSize();
}

void TFormSize::SetWidthMax(int Value) {
    if (Value < FWidthMin) Value = FWidthMin;
    if (Value == FWidthMax) return;
    FWidthMax = Value;
    if (Value >= 0) SetSize();
}

void TFormSize::SetHeightMin(int Value) {
    if (Value > FHeightMax) Value = FHeightMax;
    if (Value == FHeightMin) return;
    FHeightMin = Value;
    if (Value >= 0) SetSize();
}

void TFormSize::SetHeightMax(int Value) {
    if (Value < FHeightMin) Value = FHeightMin;
    if (Value == FHeightMax) return;
    FHeightMax = Value;
    if (Value >= 0) SetSize();
}

void TFormSize::SetTopMin(int Value) { FTopMin = Value > FTopMax ? FTopMax : Value; }

void TFormSize::SetLeftMin(int Value) { FLeftMin = Value > FLeftMax ? FLeftMax : Value; }

void TFormSize::FormResize(TObject*) {
    SetSize();
    if (OnResize) OnResize(FForm);
}

void TFormSize::SetSize() {
    if (!FForm) return;
    int w = FForm->Width(), h = FForm->Height();
    if (w < FWidthMin) w = FWidthMin;
    else if (w > FWidthMax) w = FWidthMax;
    if (h < FHeightMin) h = FHeightMin;
    else if (h > FHeightMax) h = FHeightMax;
    FForm->SetBounds(FForm->Left(), FForm->Top(), w, h);
}
