// TAlphaBar: the letter bar.
#include "Vandmisc.h"

// Lays out a bar of speed buttons from a list of strings, with a row for each string and a key for
// each character that is not a space. A key carries its character code in its Tag, which leads a
// click or a lookup from key to letter and back. Clicks and SetActiveButton store the current
// letter in FActiveButton and fire OnValueChange. New letters or sizes delete the keys and build
// new ones, ending in SetRastStates, which applies the group mode and presses the current letter's
// key in that mode.
TAlphaBar::TAlphaBar(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetWidth(448);
    SetHeight(22);
    TControlStyle st = ControlStyle();
    st >> csSetCaption;
    SetControlStyle(st);
    FButtonFont = new TFont();
    {
        // A short-lived button lends its default font; Assign copies it, so the probe can go at
        // the end of the block.
        TSpeedButton probe(nullptr);
        FButtonFont->Assign(probe.Font());
    }
    FAlphaButtons = new TStringList();
}

TAlphaBar::~TAlphaBar() {
    DestroyButtons();
    delete FAlphaButtons;
    delete FButtonFont;
    FAlphaButtons = nullptr;
    FButtonFont = nullptr;
}

void TAlphaBar::Loaded() {
    TCustomPanel::Loaded();
    DestroyButtons();
    AddLetterButtons();
}

void TAlphaBar::AddLetterButtons() {
    int x = FButtonLeftMargin, y = FButtonTopMargin;
    bool blank = false;
    for (int i = 0; i < FAlphaButtons->Count(); ++i) {
        // One byte per character from here on, so a letter such as ä gives one key, not two.
        const std::string line = Utf8ToAnsi(FAlphaButtons->Strings(i));
        if (line.empty()) {
            y += FBlankYSize;
            blank = true;
        } else {
            for (char ch : line) {
                if (ch == ' ') {
                    x += FBlankXSize;
                    blank = true;
                    continue;
                }
                blank = false;
                auto* key = new TSpeedButton(this);
                key->SetParent(this);
                key->SetBounds(x, y, FButtonWidth, FButtonHeight);
                key->SetCaption(AnsiCharToUtf8(static_cast<unsigned char>(ch)));
                // Unsigned, so codes above 127 stay positive and match the comparison in
                // GetButton.
                key->SetTag(static_cast<unsigned char>(ch));
                key->OnClick = [this](TObject* Sender) { HandleButton(Sender); };
                key->Font()->Assign(FButtonFont);
                key->SetVisible(true);
                FLastKey = key;
                x += FButtonWidth + FButtonXSpacing;
            }
        }
        // An empty string has already moved y by FBlankYSize, so no key height is added for it.
        if (!blank) y += FButtonHeight;
        y += FButtonYSpacing;
        x = FButtonLeftMargin;
    }
    SetRastStates();
}

// Deletes all child controls, not just letter keys, and clears FLastKey first so that it is not
// left pointing to a deleted key.
void TAlphaBar::DestroyButtons() {
    FLastKey = nullptr;
    while (ControlCount() > 0) delete Controls(ControlCount() - 1);
}

// The key created last, when it is still one of the bar's keys.
TSpeedButton* TAlphaBar::LastKey() const {
    if (!FLastKey) return nullptr;
    // Compares addresses without following FLastKey, which may be stale if the key was deleted
    // elsewhere.
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) == FLastKey) return FLastKey;
    return nullptr;
}

// Returns null when no key has this code; the search runs from the end, so the later of two equal
// keys wins.
TSpeedButton* TAlphaBar::GetButton(Char C) const {
    const int code = static_cast<unsigned char>(C);
    for (int i = ControlCount() - 1; i >= 0; --i)
        if (auto* b = dynamic_cast<TSpeedButton*>(Controls(i)); b && b->Tag() == code) return b;
    return nullptr;
}

void TAlphaBar::HandleButton(TObject* Sender) {
    auto* key = dynamic_cast<TSpeedButton*>(Sender);
    if (!key) return;
    const Char c = static_cast<Char>(key->Tag());
    // Plain keys report their letter at each click; a group key that the click has released
    // reports 0.
    if (!FRastButtons)
        FActiveButton = c;
    else
        FActiveButton = key->Down() ? c : Char(0);
    Fire(OnValueChange, this);
}

void TAlphaBar::SetRastStates() {
    TSpeedButton* last = LastKey();
    // Down keys can be released only while the group may go all up, so this is allowed before the
    // loop and taken back after it.
    if (last) last->SetAllowAllUp(true);
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* b = dynamic_cast<TSpeedButton*>(Controls(i))) {
            b->SetDown(false);
            b->SetGroupIndex(FRastButtons ? 1 : 0);
        }
    }
    if (last && !FAllowAllUp) last->SetAllowAllUp(false);
    if (FActiveButton != 0)
        if (TSpeedButton* b = GetButton(FActiveButton)) b->SetDown(FRastButtons);
}

void TAlphaBar::SetActiveButton(Char C) {
    if (C == 0 && FRastButtons) {
        if (FActiveButton != 0)
            if (TSpeedButton* b = GetButton(FActiveButton)) {
                const bool all = b->AllowAllUp();
                b->SetAllowAllUp(true);  // the group may go all up here
                b->SetDown(false);
                b->SetAllowAllUp(all);
            }
        FActiveButton = 0;
    } else {
        FActiveButton = C;
        if (FRastButtons)
            if (TSpeedButton* b = GetButton(C)) b->SetDown(true);
    }
    Fire(OnValueChange, this);
}

void TAlphaBar::SetAlphaButtons(TStrings* Value) {
    DestroyButtons();
    FAlphaButtons->Clear();
    if (Value) FAlphaButtons->Assign(Value);
    AddLetterButtons();
    // AddLetterButtons may have pressed the old letter's key again, so the letter is cleared and
    // SetRastStates releases it.
    FActiveButton = 0;
    SetRastStates();
    Fire(OnValueChange, this);
}

void TAlphaBar::SetButtonFont(TFont* Value) {
    if (!Value) return;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(Controls(i))) b->Font()->Assign(Value);
    FButtonFont->Assign(Value);
}

template <class T> void TAlphaBar::SetSize(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    DestroyButtons();
    AddLetterButtons();
}

void TAlphaBar::SetBlankXSize(Word Value) { SetSize(FBlankXSize, Value); }
void TAlphaBar::SetBlankYSize(Word Value) { SetSize(FBlankYSize, Value); }
void TAlphaBar::SetButtonHeight(Word Value) { SetSize(FButtonHeight, Value); }
void TAlphaBar::SetButtonWidth(Word Value) { SetSize(FButtonWidth, Value); }
void TAlphaBar::SetButtonLeftMargin(Word Value) { SetSize(FButtonLeftMargin, Value); }
void TAlphaBar::SetButtonTopMargin(Word Value) { SetSize(FButtonTopMargin, Value); }
void TAlphaBar::SetButtonXSpacing(Integer Value) { SetSize(FButtonXSpacing, Value); }
void TAlphaBar::SetButtonYSpacing(Integer Value) { SetSize(FButtonYSpacing, Value); }

void TAlphaBar::SetAllowAllUp(Boolean Value) {
    if (Value == FAllowAllUp) return;
    FAllowAllUp = Value;
    // Without a group the value is just kept; SetRastStates applies it when SetRastButtons turns
    // the group on.
    if (FRastButtons) SetRastStates();
}

void TAlphaBar::SetRastButtons(Boolean Value) {
    if (Value == FRastButtons) return;
    FRastButtons = Value;
    SetRastStates();
}
