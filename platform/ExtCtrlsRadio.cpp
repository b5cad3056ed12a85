// TCustomRadioGroup: a group box with one radio button per item.
#include <QApplication>

#include <algorithm>

#include "ExtCtrls.h"

// Keeps a set of radio buttons in step with a list of item texts and one selected index. A change
// to the list reaches ItemsChanged, which trims the index and has UpdateButtons add, delete and
// refill buttons before ArrangeButtons places them in columns. A user's click and an index set
// from code both end in ButtonClicked, which records the choice and calls Click. FUpdating is
// raised while the code itself changes the checks, so that those changes are not taken for clicks.
class TCustomRadioGroup::TGroupStrings : public TStringList {
public:
    explicit TGroupStrings(TCustomRadioGroup* G) : FGroup(G) {}

protected:
    void Changed() override {
        TStringList::Changed();
        // Inside an update block the count is above zero and nothing happens here; SetUpdateState
        // rebuilds the buttons once at the end of the block.
        if (UpdateCount() == 0 && FGroup) FGroup->ItemsChanged();
    }
    void SetUpdateState(bool Updating) override {
        TStringList::SetUpdateState(Updating);
        if (!Updating && FGroup) FGroup->ItemsChanged();
    }

private:
    TCustomRadioGroup* FGroup;
};

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TGroupStrings>(this)) {
    FControlStyle >> csAcceptsControls;
    FTabStop = true;
}

TCustomRadioGroup::~TCustomRadioGroup() {
    // the buttons go with the control's children; forget them first
    FButtons.clear();
}

TRadioButton* TCustomRadioGroup::Buttons(int Index) const {
    if (Index < 0 || Index >= int(FButtons.size()))
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FButtons[size_t(Index)];
}

void TCustomRadioGroup::ItemsChanged() {
    // With index 4 and three items left the selection moves to 2; an empty list gives -1, which
    // means no selection.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
    int N = FItems->Count();
    while (int(FButtons.size()) > N) {
        TRadioButton* B = FButtons.back();
        // The pointer leaves the vector before the delete, so FButtons does not hold a dead button
        // while the destructor runs.
        FButtons.pop_back();
        delete B;
    }
    while (int(FButtons.size()) < N) {
        auto* B = new TRadioButton(this);
        B->SetTabStop(false);
        B->SetParent(this);
        B->OnClick = [this, B](TObject*) { ButtonClicked(B); };
        FButtons.push_back(B);
    }
    FUpdating = true;
    try {
        for (int i = 0; i < N; ++i) {
            TRadioButton* B = FButtons[size_t(i)];
            B->SetCaption(FItems->Strings(i));
            B->SetEnabled(Enabled());
            B->SetChecked(i == FItemIndex);
            // One button takes the tab stop, the selected one or else the first, so Tab enters the
            // group at a single place.
            B->SetTabStop(i == (FItemIndex >= 0 ? FItemIndex : 0));
        }
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
    if (FButtons.empty() || ComponentState().Contains(csLoading)) return;
    int TH = 13;
    if (QApplication::instance()) {
        QImage Img(1, 1, QImage::Format_RGB32);
        TCanvas C(&Img);
        C.SetFont(Font());
        TH = C.TextMetrics().tmHeight;
    }
    int Count = int(FButtons.size());
    // Rounds up so that all items fit: 7 items in 3 columns give 3 per column, filled downwards as
    // 3, 3 and 1.
    int PerCol = (Count + FColumns - 1) / FColumns;
    int BW = (Width() - 10) / FColumns;
    int I = Height() - TH - 5;
    int BH = I / PerCol;
    // Half of the pixels lost in the division go above the first row: height 105 and TH 13 give I
    // = 87, so 4 rows are 21 high, 3 pixels remain and the margin is 13 + 1 + 1 = 15.
    int TopMargin = TH + 1 + (I % PerCol) / 2;
    for (int k = 0; k < Count; ++k) {
        TRadioButton* B = FButtons[size_t(k)];
        B->SetBounds((k / PerCol) * BW + 8, (k % PerCol) * BH + TopMargin, BW, BH);
        B->SetVisible(true);
    }
}

void TCustomRadioGroup::ButtonClicked(TRadioButton* B) {
    if (FUpdating) return;
    auto It = std::find(FButtons.begin(), FButtons.end(), B);
    if (It == FButtons.end()) return;
    int I = int(It - FButtons.begin());
    // A button that has just lost its check is ignored, so a change of selection counts once.
    if (!B->Checked()) return;
    FItemIndex = I;
    for (size_t k = 0; k < FButtons.size(); ++k) FButtons[k]->SetTabStop(int(k) == I);
    Click();
}

void TCustomRadioGroup::SetItemIndex(int Value) {
    if (ComponentState().Contains(csLoading)) {
        // The index is kept unclamped because the items may not be there yet; Loaded trims it.
        FItemIndex = Value;
        UpdateButtons();
        return;
    }
    if (Value < -1) Value = -1;
    if (Value >= int(FButtons.size())) Value = int(FButtons.size()) - 1;
    if (FItemIndex == Value) return;
    if (FItemIndex >= 0 && FItemIndex < int(FButtons.size())) {
        FUpdating = true;
        FButtons[size_t(FItemIndex)]->SetChecked(false);
        FUpdating = false;
    }
    FItemIndex = Value;
    if (Value >= 0) FButtons[size_t(Value)]->SetChecked(true);  // clicks the group
}

void TCustomRadioGroup::SetColumns(int Value) {
    // The lower bound also keeps ArrangeButtons from dividing by zero.
    Value = std::clamp(Value, 1, 16);
    if (FColumns == Value) return;
    FColumns = Value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TCustomRadioGroup::WndProc(TMessage& M) {
    TCustomGroupBox::WndProc(M);
    switch (M.Msg) {
        case WM_SIZE:
        case CM_FONTCHANGED: ArrangeButtons(); break;
        case CM_ENABLEDCHANGED:
            for (TRadioButton* B : FButtons) B->SetEnabled(Enabled());
            break;
        default: break;
    }
}
