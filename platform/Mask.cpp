// TCustomMaskEdit: the mask is the control's own; the QLineEdit shows the
// places and the control filters what is typed.
#include "Mask.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cctype>

#include "StdCtrlsInternal.h"
#include "Windows.h"

using namespace StdCtrlsInternal;

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// Splits FEditMask into mask, save flag and blank character, then turns the mask into FPlaces, one
// entry per character shown. "99/99;0;_" gives five places, the third a literal, with literals
// left out of Text and '_' as the blank.
void TCustomMaskEdit::ParseMask() {
    FPlaces.clear();
    FMask.clear();
    FSaveLiterals = true;
    FBlank = '_';
    FLeadingBlanks = false;
    const std::string& E = FEditMask;
    // split at the last two unescaped ';'
    std::vector<size_t> Semis;
    for (size_t i = 0; i < E.size(); ++i) {
        // An escaped character is stepped over, so "\;" stays part of the mask and does not split
        // it.
        if (E[i] == '\\') {
            ++i;
            continue;
        }
        if (E[i] == ';') Semis.push_back(i);
    }
    std::string M = E;
    if (Semis.size() >= 2) {
        size_t A = Semis[Semis.size() - 2], B = Semis.back();
        // Counting from the end lets the mask itself hold further semicolons. With a single one,
        // only the save flag follows and the blank stays '_'.
        M = E.substr(0, A);
        std::string Save = E.substr(A + 1, B - A - 1);
        std::string Bl = E.substr(B + 1);
        FSaveLiterals = Save != "0";
        if (!Bl.empty()) FBlank = Bl[0];
    } else if (Semis.size() == 1) {
        M = E.substr(0, Semis[0]);
        FSaveLiterals = E.substr(Semis[0] + 1) != "0";
    }
    FMask = M;
    int Case = 0;
    for (size_t i = 0; i < M.size(); ++i) {
        char C = M[i];
        switch (C) {
            case '!': FLeadingBlanks = true; break;
            case '>':
                if (i + 1 < M.size() && M[i + 1] == '<') {
                    Case = 0;
                    ++i;
                } else {
                    Case = 1;
                }
                break;
            case '<': Case = -1; break;
            case '\\':
                // Kind 0 makes the escaped character a literal even if it is a mask character; a
                // backslash at the very end adds nothing.
                if (i + 1 < M.size()) FPlaces.push_back({0, M[++i], 0});
                break;
            case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
                FPlaces.push_back({C, 0, Case});
                break;
            default: FPlaces.push_back({0, C, 0}); break;
        }
    }
    // FChars runs parallel to FPlaces: input places start as 0 (blank), literals hold their
    // character from the start.
    FChars.assign(FPlaces.size(), 0);
    for (size_t i = 0; i < FPlaces.size(); ++i)
        if (!FPlaces[i].Kind) FChars[i] = FPlaces[i].Literal;
}

bool TCustomMaskEdit::Accepts(const TPlace& P, char C) const {
    // The character functions of the C library need an unsigned value, as a negative char would be
    // undefined. Bytes from 0xC0 up count as letters whatever the locale says.
    unsigned char U = static_cast<unsigned char>(C);
    switch (P.Kind) {
        case '0': case '9': return std::isdigit(U);
        case '#': return std::isdigit(U) || C == '+' || C == '-';
        case 'L': case 'l': return std::isalpha(U) || U >= 0xC0;
        case 'A': case 'a': return std::isalnum(U) || U >= 0xC0;
        case 'C': case 'c': return U >= 32;
        default: return false;
    }
}

// A literal has Kind 0 and matches none of these, so Validate passes over it.
static bool Required(char Kind) { return Kind == '0' || Kind == 'L' || Kind == 'A' || Kind == 'C'; }

std::string TCustomMaskEdit::EditText() const {
    if (!IsMasked()) return Text();
    std::string R;
    // Gives one character per place, so an index into this text is also an index into FPlaces.
    // UserEdited relies on that for the cursor.
    for (size_t i = 0; i < FPlaces.size(); ++i) R += FChars[i] ? FChars[i] : FBlank;
    return R;
}

// Blanks are left out, so the result can be shorter than the field: "1_/34" gives "1/34" when
// literals are saved and "134" when not.
std::string TCustomMaskEdit::FromPlaces() const {
    std::string R;
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        if (!FPlaces[i].Kind) {
            if (FSaveLiterals) R += FPlaces[i].Literal;
        } else if (FChars[i]) {
            R += FChars[i];
        }
    }
    return R;
}

// Fills the places from a text: Raw gives a character per place (literals
// included), otherwise the characters go to the input places in order (right
// aligned with "!").
void TCustomMaskEdit::FillFrom(const std::string& Value, bool Raw) {
    for (size_t i = 0; i < FPlaces.size(); ++i) FChars[i] = FPlaces[i].Kind ? 0 : FPlaces[i].Literal;
    std::vector<size_t> Inputs;
    for (size_t i = 0; i < FPlaces.size(); ++i)
        if (FPlaces[i].Kind) Inputs.push_back(i);
    // The case is changed before the check, so the character tested is the one stored. A refused
    // character leaves its place blank.
    auto Put = [&](size_t Place, char C) {
        const TPlace& P = FPlaces[Place];
        if (P.Case > 0) C = char(std::toupper(static_cast<unsigned char>(C)));
        else if (P.Case < 0) C = char(std::tolower(static_cast<unsigned char>(C)));
        if (Accepts(P, C)) FChars[Place] = C;
    };
    if (Raw) {
        for (size_t i = 0; i < FPlaces.size() && i < Value.size(); ++i)
            if (FPlaces[i].Kind && Value[i] != FBlank && Value[i] != ' ') Put(i, Value[i]);
        return;
    }
    std::string V;
    // the literals the text brings are skipped
    for (char C : Value) {
        bool Lit = false;
        // A character equal to a literal anywhere in the mask is dropped: for "99/99" the text
        // "12/34" becomes "1234" and goes to the four input places.
        for (const TPlace& P : FPlaces)
            if (!P.Kind && P.Literal == C) Lit = true;
        if (!Lit && C != FBlank) V += C;
    }
    if (V.size() > Inputs.size()) V.resize(Inputs.size());
    // With "!" the text moves to the right end: "12" in the four inputs of "!99/99" starts at
    // input 2 and shows as "__/12". The cut above keeps this difference from going below zero.
    size_t First = FLeadingBlanks ? Inputs.size() - V.size() : 0;
    // A space uses up its place but leaves it blank.
    for (size_t k = 0; k < V.size(); ++k)
        if (V[k] != ' ') Put(Inputs[First + k], V[k]);
}

void TCustomMaskEdit::SetEditMask(const std::string& Value) {
    // Must be read before ParseMask, which replaces the places the old text is built from.
    std::string Plain = IsMasked() ? FromPlaces() : Text();
    FEditMask = Value;
    ParseMask();
    if (IsMasked()) {
        FillFrom(Plain, false);
        TControl::SetText(FromPlaces());
    }
    if (W()) SyncWidget();
}

void TCustomMaskEdit::SetText(const std::string& Value) {
    if (!IsMasked()) {
        TCustomEdit::SetText(Value);
        return;
    }
    FillFrom(Value, false);
    std::string T = FromPlaces();
    // Compared before the text is stored. The widget is synchronised even without a change, but
    // Change is called only for a different text and not while loading.
    bool Changed = T != Text();
    TControl::SetText(T);
    if (W()) SyncWidget();
    if (Changed && !Loading()) Change();
}

void TCustomMaskEdit::SetEditText(const std::string& Value) {
    if (!IsMasked()) {
        TCustomEdit::SetText(Value);
        return;
    }
    // Takes the text place by place, so blanks keep their position: "1_/34" stays as it is, where
    // SetText would move the 3 and 4 forward.
    FillFrom(Value, true);
    std::string T = FromPlaces();
    bool Changed = T != Text();
    TControl::SetText(T);
    if (W()) SyncWidget();
    if (Changed && !Loading()) Change();
}

bool TCustomMaskEdit::Validate() const {
    for (size_t i = 0; i < FPlaces.size(); ++i)
        if (Required(FPlaces[i].Kind) && !FChars[i]) return false;
    return true;
}

void TCustomMaskEdit::ValidateEdit() {
    // Only an edited field is checked; an incomplete text set by the program alone does not hold
    // the user here.
    if (IsMasked() && Modified() && !Validate()) {
        SetFocus();
        throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
    }
}

void TCustomMaskEdit::DoExit() {
    // Comes first so that an exception leaves before the inherited exit handling runs.
    ValidateEdit();
    TCustomEdit::DoExit();
}

QWidget* TCustomMaskEdit::CreateWidget(QWidget* ParentWidget) {
    QWidget* W = TCustomEdit::CreateWidget(ParentWidget);
    return W;
}

void TCustomMaskEdit::SyncWidget() {
    TCustomEdit::SyncWidget();
    auto* E = dynamic_cast<QLineEdit*>(W());
    if (!E || !IsMasked()) return;
    TFlagScope S(FSyncing);
    E->setMaxLength(32767);  // typing overwrites the places: UserEdited trims
    QString T = QStr(EditText());
    // An equal text is not written again, since QLineEdit::setText drops the selection and the
    // undo history and moves the cursor to the end.
    if (E->text() != T) {
        int P = E->cursorPosition();
        E->setText(T);
        E->setCursorPosition(std::min(P, int(T.size())));
    }
}

// The user typed, deleted or pasted: the field is read back place by place.
void TCustomMaskEdit::UserEdited(const std::string& NewText) {
    if (!IsMasked()) {
        TCustomEdit::UserEdited(NewText);
        return;
    }
    auto* E = dynamic_cast<QLineEdit*>(W());
    int Cursor = E ? E->cursorPosition() : 0;
    std::string Old = EditText();
    std::string N = NewText;
    // typing overwrites: a longer text drops the characters after the cursor
    if (N.size() > Old.size()) {
        // Typing 5 at the start of "12/34" arrives as "512/34" with the cursor at 1; one character
        // is erased there, giving "52/34". At the end of the field there is nothing to erase, and
        // the resize cuts the surplus.
        size_t Extra = N.size() - Old.size();
        size_t At = size_t(std::max(0, Cursor));
        if (At <= N.size()) N.erase(At, std::min(Extra, N.size() - At));
        if (N.size() > Old.size()) N.resize(Old.size());
    } else if (N.size() < Old.size()) {
        // deleted characters become blanks at the cursor
        N.insert(size_t(std::clamp(Cursor, 0, int(N.size()))), std::string(Old.size() - N.size(), FBlank));
    }
    std::vector<char> Before = FChars;
    FillFrom(N, true);
    FModified = true;
    // a literal under the cursor is skipped
    while (Cursor < int(FPlaces.size()) && !FPlaces[size_t(Cursor)].Kind) ++Cursor;
    if (E) {
        TFlagScope S(FSyncing);
        // Written back each time, because FillFrom may have refused a character or restored a
        // literal that the widget no longer shows.
        E->setText(QStr(EditText()));
        E->setCursorPosition(Cursor);
    }
    std::string T = FromPlaces();
    // A keystroke that leaves the text as it was raises no Change, though the field already counts
    // as modified.
    if (T == Text()) return;
    TControl::SetText(T);
    Change();
}
