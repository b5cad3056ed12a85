// TCustomEdit and TCustomMemo on QLineEdit and QPlainTextEdit.
#include <QLineEdit>
#include <algorithm>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

#include "StdCtrls.h"
#include "StdCtrlsInternal.h"
#include "SysUtils.h"
#include "Windows.h"

using namespace StdCtrlsInternal;

// ---------------------------------------------------------------------------
// TCustomEdit
// ---------------------------------------------------------------------------
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWidgetControl(AOwner) {
    FControlStyle << csClickEvents;  // a click into the field fires OnClick
    FWidth = 121;
    FHeight = 21;
    FTabStop = true;
    // The field keeps its own window colour; with FParentColor left set it would follow its
    // parent's colour.
    FColor = clWindow;
    FParentColor = false;
}

static std::string ApplyCase(const std::string& S, TEditCharCase C) {
    if (C == ecUpperCase) return AnsiUpperCase(S);
    if (C == ecLowerCase) return AnsiLowerCase(S);
    return S;
}

// The widget is the context object of each connection, so Qt drops the handlers when the widget is
// destroyed. They carry what the user does into the control's fields.
QWidget* TCustomEdit::CreateWidget(QWidget* ParentWidget) {
    auto* E = new QLineEdit(ParentWidget);
    QObject::connect(E, &QLineEdit::textEdited, E, [this](const QString& T) {
        if (!FSyncing) SafeCall([&] { UserEdited(StdStr(T)); });
    });
    // Positions count QString characters, not the bytes of the std::string. Selecting "el" in
    // "hello" gives start 1 and length 2; without a selection the start is the cursor and the
    // length 0.
    QObject::connect(E, &QLineEdit::cursorPositionChanged, E, [this, E](int, int N) {
        if (FSyncing) return;
        FSelStart = E->hasSelectedText() ? E->selectionStart() : N;
        FSelLength = E->hasSelectedText() ? int(E->selectedText().size()) : 0;
    });
    QObject::connect(E, &QLineEdit::selectionChanged, E, [this, E] {
        if (FSyncing) return;
        FSelStart = E->hasSelectedText() ? E->selectionStart() : E->cursorPosition();
        FSelLength = E->hasSelectedText() ? int(E->selectedText().size()) : 0;
    });
    return E;
}

void TCustomEdit::SyncWidget() {
    auto* E = dynamic_cast<QLineEdit*>(W());
    if (!E) return;
    TFlagScope S(FSyncing);
    // MaxLength limits typing only: a longer text set by the program is kept whole
    E->setMaxLength(FMaxLength > 0 ? std::max(FMaxLength, int(QStr(Text()).size())) : 32767);
    E->setReadOnly(FReadOnly);
    E->setFrame(FBorderStyle != bsNone);
    // Only whether FPasswordChar is 0 counts here: any other character turns on the style's own
    // mask.
    if (FPasswordChar) {
        E->setEchoMode(QLineEdit::Password);
        E->setStyleSheet(QString());
    } else {
        E->setEchoMode(QLineEdit::Normal);
    }
    QString T = QStr(Text());
    // setText moves the cursor to the end and drops the selection and undo history, so equal text
    // is left alone. The length limit is set earlier because QLineEdit cuts text beyond it.
    if (E->text() != T) E->setText(T);
}

void TCustomEdit::UserEdited(const std::string& NewText) {
    std::string T = ApplyCase(NewText, FCharCase);
    FModified = true;
    // The limit shrinks along with an overlong text. With MaxLength 5 and 8 characters set by the
    // program, deleting one lowers the limit to 7, so the text can't grow back to 8; it stops
    // falling at 5.
    if (auto* E = dynamic_cast<QLineEdit*>(W()); E && FMaxLength > 0) {
        TFlagScope S(FSyncing);
        E->setMaxLength(std::max(FMaxLength, int(E->text().size())));
    }
    if (T != NewText) {
        if (auto* E = dynamic_cast<QLineEdit*>(W())) {
            TFlagScope S(FSyncing);
            // setText puts the cursor at the end, so its place is restored. With ecUpperCase,
            // typing x inside "AB" gives "AxB" with the cursor at 2; after the rewrite to "AXB" it
            // would otherwise stand at 3.
            int P = E->cursorPosition();
            E->setText(QStr(T));
            E->setCursorPosition(P);
        }
    }
    if (T == Text()) return;
    // The qualified call stores the text without going through the virtual SetText, which would
    // write to the widget again.
    TControl::SetText(T);
    Change();
}

// Stores the converted text first, then mirrors it with FSyncing set, and only then fires
// OnChange, so a handler finds property and widget in step. FModified is left as it was.
void TCustomEdit::SetText(const std::string& Value) {
    std::string T = ApplyCase(Value, FCharCase);
    if (T == Text()) return;
    TControl::SetText(T);
    if (auto* E = dynamic_cast<QLineEdit*>(W())) {
        TFlagScope S(FSyncing);
        if (FMaxLength > 0) E->setMaxLength(std::max(FMaxLength, int(QStr(T).size())));
        if (E->text() != QStr(T)) E->setText(QStr(T));
    }
    if (!Loading()) Change();
}

void TCustomEdit::Change() { Fire(OnChange, this); }

// FSyncing is not set here, so the selectionChanged handler records the new selection in FSelStart
// and FSelLength. A memo is unaffected: its widget is no QLineEdit.
void TCustomEdit::DoEnter() {
    if (FAutoSelect)
        if (auto* E = dynamic_cast<QLineEdit*>(W())) E->selectAll();
    TWidgetControl::DoEnter();
}

// A negative value becomes 0, which means no limit. Text that is already longer is not shortened.
void TCustomEdit::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
    if (W()) SyncWidget();
}
void TCustomEdit::SetReadOnly(bool Value) {
    FReadOnly = Value;
    if (W()) SyncWidget();
}
// Existing text is converted too, through SetText, so OnChange fires if that alters it. Going back
// to ecNormal does not bring the former case back.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
    FCharCase = Value;
    std::string T = ApplyCase(Text(), Value);
    if (T != Text()) SetText(T);
}
void TCustomEdit::SetPasswordChar(char Value) {
    FPasswordChar = Value;
    if (W()) SyncWidget();
}
void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    if (W()) SyncWidget();
}

int TCustomEdit::SelStart() const { return FSelStart; }
int TCustomEdit::SelLength() const { return FSelLength; }

// Setting the start collapses the selection, so a caller must set SelStart before SelLength.
void TCustomEdit::SetSelStart(int Value) {
    FSelStart = std::max(0, Value);
    FSelLength = 0;
    if (auto* E = dynamic_cast<QLineEdit*>(W())) {
        TFlagScope S(FSyncing);
        E->setCursorPosition(FSelStart);
    }
}

void TCustomEdit::SetSelLength(int Value) {
    FSelLength = std::max(0, Value);
    if (auto* E = dynamic_cast<QLineEdit*>(W())) {
        TFlagScope S(FSyncing);
        E->setSelection(FSelStart, FSelLength);
    }
}

// The text is converted before cutting because the selection counts QString characters. "abcdef"
// with start 2 and length 3 gives "cde"; mid returns less, or nothing, when the range runs past
// the end.
std::string TCustomEdit::SelText() const {
    QString T = QStr(Text());
    return StdStr(T.mid(FSelStart, FSelLength));
}

void TCustomEdit::SelectAll() {
    FSelStart = 0;
    // In a memo Text holds CR LF, so each line break adds two to this length.
    FSelLength = int(QStr(Text()).size());
    TFlagScope S(FSyncing);
    if (auto* E = dynamic_cast<QLineEdit*>(W())) E->selectAll();
    if (auto* E = dynamic_cast<QPlainTextEdit*>(W())) E->selectAll();  // a memo
}

// ---------------------------------------------------------------------------
// TCustomMemo
// ---------------------------------------------------------------------------
void TMemoStrings::Changed() {
    TStringList::Changed();
    // Changes between BeginUpdate and EndUpdate are held back here; SetUpdateState then passes
    // them on once.
    if (UpdateCount() == 0 && FMemo) FMemo->LinesChanged();
}
void TMemoStrings::SetUpdateState(bool Updating) {
    TStringList::SetUpdateState(Updating);
    if (!Updating && FMemo) FMemo->LinesChanged();
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    FWidth = 185;
    FHeight = 89;
    FAutoSelect = false;
}

TCustomMemo::~TCustomMemo() = default;

// The widget shows the lines joined by line feeds (no break after the last).
static QString JoinLines(const TStrings* L) {
    QStringList Q;
    for (int i = 0; i < L->Count(); ++i) Q << QStr(L->Strings(i));
    return Q.join(QLatin1Char('\n'));
}

QWidget* TCustomMemo::CreateWidget(QWidget* ParentWidget) {
    auto* E = new QPlainTextEdit(ParentWidget);
    E->setTabChangesFocus(true);
    // where the last edit put its characters, for MaxLength
    auto Added = std::make_shared<std::pair<int, int>>(0, 0);
    // contentsChange comes before textChanged, so the handler below finds the position of the edit
    // it is dealing with. The pair is shared because both handlers outlive this call.
    QObject::connect(E->document(), &QTextDocument::contentsChange, E,
                     [Added](int Position, int, int CharsAdded) { *Added = {Position, CharsAdded}; });
    // Unlike QLineEdit's textEdited, textChanged is also emitted for programmatic changes, so the
    // FSyncing test is what keeps those from being taken for typing.
    QObject::connect(E, &QPlainTextEdit::textChanged, E, [this, E, Added] {
        if (FSyncing) return;
        if (FMaxLength > 0) {
            // MaxLength limits typing (and pasting) only, counted as Text counts
            // (a line break is CR LF): what goes beyond it is cut off the end of
            // the edit, and a longer text set by the program stays whole
            auto Length = [](const QString& T) { return int(T.size() + T.count(QLatin1Char('\n'))); };
            // FLines still holds the text before this edit, so an overlong text may be edited but
            // not grow. With MaxLength 5, "ab" and "cd" count 6 with their break, which makes the
            // limit 6.
            const int Limit = std::max(FMaxLength, Length(JoinLines(FLines.get())));
            QString T = E->toPlainText();
            int Over = Length(T) - Limit;
            // A copy, because removing text below emits contentsChange again and overwrites the
            // pair.
            const auto [Pos, Count] = *Added;
            if (Over > 0 && Count > 0) {
                int Cut = 0, End = std::min<int>(Pos + Count, int(T.size()));
                // Cuts backwards and never past Pos, so text before the edit is untouched. Typing
                // x after "ab", "cd" at limit 6 gives length 7 and Over 1; Pos is 5 and End 6, so
                // just the x goes. A break is removed whole, even when Over is only 1.
                while (Over > 0 && End - Cut > Pos) {
                    Over -= T.at(End - Cut - 1) == QLatin1Char('\n') ? 2 : 1;
                    ++Cut;
                }
                // The removal triggers textChanged again, and the flag makes that nested call
                // return. The scope ends before UserEdited runs, which reads the shortened text
                // afresh.
                TFlagScope S(FSyncing);
                QTextCursor C(E->document());
                C.setPosition(End - Cut);
                C.setPosition(End, QTextCursor::KeepAnchor);
                C.removeSelectedText();
                E->setTextCursor(C);
            }
        }
        SafeCall([&] { UserEdited(StdStr(E->toPlainText())); });
    });
    return E;
}

void TCustomMemo::SyncWidget() {
    auto* E = dynamic_cast<QPlainTextEdit*>(W());
    if (!E) return;
    TFlagScope S(FSyncing);
    E->setReadOnly(FReadOnly);
    E->setTabChangesFocus(!FWantTabs);
    // A horizontal scroll bar overrides WordWrap: with ssHorizontal or ssBoth the lines are not
    // wrapped.
    E->setLineWrapMode(FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth ? QPlainTextEdit::WidgetWidth
                                                                                          : QPlainTextEdit::NoWrap);
    E->setVerticalScrollBarPolicy(FScrollBars == ssVertical || FScrollBars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                      : Qt::ScrollBarAlwaysOff);
    E->setHorizontalScrollBarPolicy(FScrollBars == ssHorizontal || FScrollBars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                          : Qt::ScrollBarAlwaysOff);
    E->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    QString T = JoinLines(FLines.get());
    if (E->toPlainText() != T) E->setPlainText(T);
    // The option is fetched, changed and put back so that its other settings survive.
    QTextOption O = E->document()->defaultTextOption();
    O.setAlignment(FAlignment == taCenter ? Qt::AlignHCenter : FAlignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
    E->document()->setDefaultTextOption(O);
}

void TCustomMemo::UserEdited(const std::string& NewText) {
    FModified = true;
    {
        // Keeps LinesChanged from answering the list's notification, so the widget isn't rewritten
        // under the user's cursor. The scope closes before Change, so lines altered by an OnChange
        // handler do reach the widget.
        TFlagScope S(FFromWidget);
        FLines->SetText(NewText);
    }
    std::string T = FLines->Text();
    if (T == Text()) return;
    TControl::SetText(T);
    Change();
}

// Takes changes made by the program through Lines or SetText to the widget, then to Text, then to
// OnChange. Without a widget only the text is stored, and SyncWidget shows the lines later.
void TCustomMemo::LinesChanged() {
    if (FFromWidget) return;
    std::string T = FLines->Text();
    if (auto* E = dynamic_cast<QPlainTextEdit*>(W())) {
        TFlagScope S(FSyncing);
        QString Q = JoinLines(FLines.get());
        if (E->toPlainText() != Q) E->setPlainText(Q);
    }
    if (T == Text()) return;
    TControl::SetText(T);
    if (!Loading()) Change();
}

// Text is not stored here: the list's change notification leads to LinesChanged, which stores it
// and fires OnChange.
void TCustomMemo::SetText(const std::string& Value) { FLines->SetText(Value); }

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    if (W()) SyncWidget();
}
void TCustomMemo::SetWordWrap(bool Value) {
    FWordWrap = Value;
    if (W()) SyncWidget();
}
void TCustomMemo::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    if (W()) SyncWidget();
}

void TCustomMemo::WndProc(TMessage& M) {
    if (M.Msg == WM_GETDLGCODE) {
        M.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FWantReturns ? DLGC_WANTALLKEYS : 0) |
                   (FWantTabs ? DLGC_WANTTAB : 0);
        return;
    }
    if (M.Msg == CM_TEXTCHANGED) {
        // the lines are pushed by LinesChanged
        TWinControl::WndProc(M);
        return;
    }
    if ((M.Msg == WM_KEYDOWN) && M.WParam == VK_RETURN && !FWantReturns) {
        // without WantReturns Enter belongs to the form (Ctrl+Enter breaks the line)
        TWinControl::WndProc(M);
        // The inherited call comes first because OnKeyDown may change the key; a handler that sets
        // it to 0 leaves nothing for the widget or the form.
        FKeyAfter = int(M.WParam);
        // GetKeyState is negative while a key is held, so this is Enter without Ctrl: the widget
        // doesn't get it and DialogKey does. With Ctrl held FKeyAfter stays VK_RETURN and the
        // widget receives it.
        if (M.WParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0) {
            FKeyAfter = 0;
            StdCtrlsInternal::DialogKey(this, VK_RETURN);
        }
        return;
    }
    TCustomEdit::WndProc(M);
}
