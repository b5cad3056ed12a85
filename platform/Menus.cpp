// TMenuItem, TMenu, TMainMenu and TPopupMenu.
#include "Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "Forms.h"
#include "StdCtrlsInternal.h"
#include "SysUtils.h"
#include "Windows.h"

using namespace StdCtrlsInternal;

// ---------------------------------------------------------------------------
// Shortcuts
// ---------------------------------------------------------------------------
TShortCut ShortCut(Word Key, TShiftState Shift) {
    // The key must fit the low byte, as the modifier flags are added above it. 0 stands for no
    // shortcut.
    if (Key & 0xFF00) return 0;
    TShortCut S = Key;
    if (Shift.Contains(ssShift)) S |= scShift;
    if (Shift.Contains(ssCtrl)) S |= scCtrl;
    if (Shift.Contains(ssAlt)) S |= scAlt;
    return S;
}

void ShortCutToKey(TShortCut SC, Word& Key, TShiftState& Shift) {
    // The reverse of ShortCut: the low byte is the key, and the modifiers start from an empty set,
    // so nothing the caller had in Shift remains.
    Key = SC & 0xFF;
    Shift = {};
    if (SC & scShift) Shift << ssShift;
    if (SC & scCtrl) Shift << ssCtrl;
    if (SC & scAlt) Shift << ssAlt;
}

namespace {
struct TKeyName {
    Word Key;
    const char* Name;
};
// These names are used in both directions: ShortCutToText writes them and TextToShortCut finds
// them through KeyText.
const TKeyName KeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"},   {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

std::string KeyText(Word K) {
    // The virtual key codes of digits and letters equal their ASCII codes, so the code is the
    // text. A key with no name gives "", which both callers treat as no match.
    if ((K >= '0' && K <= '9') || (K >= 'A' && K <= 'Z')) return std::string(1, char(K));
    if (K >= VK_F1 && K <= VK_F1 + 11) return "F" + std::to_string(K - VK_F1 + 1);
    for (const auto& N : KeyNames)
        if (N.Key == K) return N.Name;
    return "";
}
}  // namespace

std::string ShortCutToText(TShortCut SC) {
    std::string K = KeyText(SC & 0xFF);
    // Modifiers without a named key give no text at all. With one they come in fixed order, such
    // as "Shift+Ctrl+S".
    if (K.empty()) return "";
    std::string R;
    if (SC & scShift) R += "Shift+";
    if (SC & scCtrl) R += "Ctrl+";
    if (SC & scAlt) R += "Alt+";
    return R + K;
}

TShortCut TextToShortCut(const std::string& Text) {
    std::string T = Text;
    TShortCut Mods = 0;
    // Takes off one prefix per turn, in whatever order and case: "ctrl+shift+s" leaves "s" with
    // both flags set. The lengths cut are those of the prefixes including the plus sign.
    for (;;) {
        std::string U = UpperCase(T);
        if (U.rfind("SHIFT+", 0) == 0) { Mods |= scShift; T = T.substr(6); }
        else if (U.rfind("CTRL+", 0) == 0) { Mods |= scCtrl; T = T.substr(5); }
        else if (U.rfind("ALT+", 0) == 0) { Mods |= scAlt; T = T.substr(4); }
        else break;
    }
    // Tries each key code against KeyText, so whatever ShortCutToText writes is read back to the
    // same shortcut. A text that matches no key gives 0, even if modifiers were found.
    for (int K = 1; K < 256; ++K) {
        std::string N = KeyText(Word(K));
        if (!N.empty() && CompareText(N, T) == 0) return TShortCut(Mods | K);
    }
    return 0;
}

static QKeySequence QtSequence(TShortCut SC) {
    if (!SC) return QKeySequence();
    int K = VirtualKeyToQtKey(Word(SC & 0xFF));
    // A key without a Qt counterpart gives an empty sequence, so that the action gets no shortcut
    // rather than a bare modifier.
    if (!K) return QKeySequence();
    int M = 0;
    if (SC & scShift) M |= int(Qt::SHIFT);
    if (SC & scCtrl) M |= int(Qt::CTRL);
    if (SC & scAlt) M |= int(Qt::ALT);
    return QKeySequence(K | M);
}

// ---------------------------------------------------------------------------
// TMenuItem
// ---------------------------------------------------------------------------
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    *FAlive = false;
    while (!FItems.empty()) {
        TMenuItem* I = FItems.back();
        FItems.pop_back();
        // Cut off before the delete, or the child's destructor would call Remove on this item
        // while it is being taken apart.
        I->FParent = nullptr;
        delete I;
    }
    // Detaching reports a structural change, so a main menu is rebuilt without this item before
    // its Qt objects go.
    if (FParent) FParent->Remove(this);
    // the Qt objects may be showing or signalling now: they go later
    if (FSubMenu) FSubMenu->deleteLater();
    if (FAction) {
        // The action lives on until the event loop deletes it, and its handlers hold a plain
        // pointer to this item; they must not run after this.
        FAction->disconnect();
        FAction->deleteLater();
    }
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* I = this;
    while (I->FParent) I = I->FParent;
    // The constructor of TMenu sets FMenu on its root item, so the climb has to reach the top. In
    // a detached branch the setters find no menu to tell.
    return I->FMenu;
}

// Structure true means that items came, went or changed their type, and actions must be built
// anew; false means that the existing action only needs new properties.
void TMenuItem::Changed(bool Structure) {
    if (TMenu* M = GetParentMenu()) M->MenuChanged(this, Structure);
}

void TMenuItem::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    // Whether the item is a line depends on its caption, and BuildItems makes a different action
    // for a line. Crossing that border needs a rebuild, other captions only an update.
    bool WasLine = IsLine();
    FCaption = Value;
    Changed(WasLine != IsLine());
}

void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // Checking a radio item clears the checked ones among its siblings with the same group index.
    // Their field is set directly and each reports its own change. Unchecking touches no sibling,
    // so a group can be left with none checked.
    if (Value && FRadioItem && FParent) {
        for (TMenuItem* S : FParent->FItems)
            if (S != this && S->FRadioItem && S->FGroupIndex == FGroupIndex && S->FChecked) {
                S->FChecked = false;
                S->Changed(false);
            }
    }
    Changed(false);
}

void TMenuItem::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Changed(false);
}
void TMenuItem::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed(false);
}
void TMenuItem::SetShortCut(TShortCut Value) {
    if (FShortCut == Value) return;
    FShortCut = Value;
    Changed(false);
}
void TMenuItem::SetRadioItem(bool Value) {
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    Changed(false);
}
void TMenuItem::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    Changed(false);
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
    return FItems[size_t(Index)];
}

// All checks come before the first change, so an exception leaves both items as they were. Index
// may equal Count(), which appends; a null item is ignored.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    if (Item->FParent) throw EMenuError("Menu inserted twice");
    if (Index < 0 || Index > Count()) throw EMenuError("Menu index out of range");
    // Refuses the item itself and its ancestors. A root has no parent and passes the check above,
    // but as its own descendant it would make the climb in GetParentMenu endless.
    for (TMenuItem* P = this; P; P = P->FParent)
        if (P == Item) throw EMenuError("Menu inserted twice");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed(true);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// Only detaches the item; it is not freed, unlike in Clear, and can be inserted again elsewhere.
void TMenuItem::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
    TMenuItem* I = FItems[size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    I->FParent = nullptr;
    Changed(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
    int I = IndexOf(Item);
    // An item that is not a child is ignored.
    if (I >= 0) Delete(I);
}

void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* I = FItems.back();
        FItems.pop_back();
        // With the parent gone, the child's destructor does not call back into this list, and the
        // menu is told once at the end instead of once per child.
        I->FParent = nullptr;
        delete I;
    }
    Changed(true);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::Click() {
    if (!FEnabled) return;
    // a copy: the handler may free the item (and with it OnClick)
    TNotifyEvent Handler = OnClick;
    // The handler may have freed this item, so no member may be used after this call.
    Fire(Handler, this);
}

// ---------------------------------------------------------------------------
// TMenu
// ---------------------------------------------------------------------------
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() {
    // the root item goes with the owned components; its menu forgets this one
    if (FItems) FItems->FMenu = nullptr;
}

// Walks the tree with a stack instead of recursion. Siblings are taken last first, so of two with
// the same shortcut the later one is found. A shortcut of 0 never matches, and the root itself is
// left out.
TMenuItem* TMenu::FindItem(TShortCut Short) const {
    std::vector<TMenuItem*> Stack{FItems};
    while (!Stack.empty()) {
        TMenuItem* I = Stack.back();
        Stack.pop_back();
        if (I != FItems && I->FShortCut == Short && Short) return I;
        for (TMenuItem* S : I->FItems) Stack.push_back(S);
    }
    return nullptr;
}

// The base class shows nothing, so there is nothing to refresh; the main and popup menus override
// this.
void TMenu::MenuChanged(TMenuItem*, bool) {}

void TMenu::UpdateAction(TMenuItem* I) {
    QAction* A = I->FAction;
    if (!A) return;
    A->setText(QStr(I->FCaption));
    A->setEnabled(I->FEnabled);
    A->setVisible(I->FVisible);
    // An unchecked ordinary item is not checkable, so Qt does not tick it on a click. This has to
    // come before setChecked, as Qt shows a tick only on a checkable action.
    A->setCheckable(I->FChecked || I->FRadioItem);
    A->setChecked(I->FChecked);
    A->setShortcut(QtSequence(I->FShortCut));
    QFont F = A->font();
    F.setBold(I->FDefault);
    A->setFont(F);
}

// Puts the sub-items of Root into a QMenu or QMenuBar (old actions are deleted later:
// the rebuild may run from an action's own signal).
void TMenu::BuildItems(QWidget* Into, TMenuItem* Root) {
    for (TMenuItem* I : Root->FItems) {
        if (I->FAction) {
            // Disconnected at once because deletion waits for the event loop; until then the old
            // action could still click the item.
            I->FAction->disconnect();
            I->FAction->deleteLater();
            I->FAction = nullptr;
        }
        if (I->FSubMenu) {
            I->FSubMenu->deleteLater();
            I->FSubMenu = nullptr;
        }
        if (I->IsLine()) {
            QAction* Sep = new QAction(Into);
            Sep->setSeparator(true);
            Sep->setVisible(I->FVisible);
            Into->addAction(Sep);
            I->FAction = Sep;
            // A separator gets no handlers and no submenu.
            continue;
        }
        QAction* A = new QAction(Into);
        I->FAction = A;
        if (!I->FItems.empty()) {
            auto* M = new QMenu(Into);
            I->FSubMenu = M;
            // The submenu is filled by the same method, one level down; its actions belong to M
            // and go with it.
            BuildItems(M, I);
            A->setMenu(M);
        }
        UpdateAction(I);
        QPointer<QAction> Guard(A);
        std::shared_ptr<bool> Alive = I->FAlive;
        QObject::connect(A, &QAction::triggered, A, [I, Guard, Alive](bool) {
            SafeCall([&] {
                // An item with a submenu only opens it and does not count as clicked.
                if (I->FItems.empty() || !I->FSubMenu) I->Click();
            });
            // a checkable action shows the item's own state (the handler may have freed the item)
            if (*Alive && Guard && Guard->isCheckable()) Guard->setChecked(I->Checked());
        });
        QObject::connect(A, &QAction::hovered, A, [I] {
            SafeCall([&] {
                if (Application) Application->SetHint(GetLongHint(I->Hint()));
            });
        });
        Into->addAction(A);
    }
}

// ---------------------------------------------------------------------------
// TMainMenu: a bar control at the top of its form
// ---------------------------------------------------------------------------
class TMenuBarControl : public TWidgetControl {
public:
    TMenuBarControl(TComponent* AOwner, TMainMenu* Menu) : TWidgetControl(AOwner), FMenu(Menu) {
        // A starting height; SyncWidget replaces it with what the filled bar asks for.
        FHeight = 20;
        FColor = clMenu;
        FParentColor = false;
        FTabStop = false;
    }
    ~TMenuBarControl() override {
        // Menu and bar point at each other, and either may go first. Each destructor clears the
        // other's pointer, so the one left does not use a dead one.
        if (FMenu) FMenu->FBar = nullptr;
    }
    TMainMenu* FMenu;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override {
        auto* B = new QMenuBar(ParentWidget);
        // Keeps the bar inside the form on desktops that would otherwise move it to a global menu
        // bar.
        B->setNativeMenuBar(false);
        return B;
    }
    bool ColorIsBase() const override { return false; }
    void SyncWidget() override {
        // The items come first, since the size hint depends on them. The height is set only when
        // it differs.
        if (FMenu) FMenu->Rebuild();
        if (auto* B = dynamic_cast<QMenuBar*>(W())) {
            int H = B->sizeHint().height();
            if (H > 0 && H != Height()) SetHeight(H);
        }
    }
};

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {
    // Only a form as owner gets a bar. Without one, Rebuild and MenuChanged return at once and the
    // menu is just a tree of items.
    if (auto* F = dynamic_cast<TCustomForm*>(AOwner)) {
        FBar = new TMenuBarControl(this, this);
        FBar->SetBounds(0, -1000, F->ClientWidth(), 20);  // first of the top-aligned controls
        FBar->SetAlign(alTop);
        FBar->SetParent(F);
    }
}

TMainMenu::~TMainMenu() {
    if (FBar) FBar->FMenu = nullptr;
}

TWinControl* TMainMenu::Bar() const { return FBar; }

void TMainMenu::Rebuild() {
    if (!FBar) return;
    auto* B = dynamic_cast<QMenuBar*>(FBar->Widget());
    if (!B) return;
    // Old actions are only scheduled for deletion in BuildItems, so without this they would stand
    // beside the new ones until the event loop runs.
    for (QAction* A : B->actions()) B->removeAction(A);
    BuildItems(B, FItems);
}

void TMainMenu::MenuChanged(TMenuItem* Item, bool Structure) {
    // Before the widget exists there is nothing to update; its SyncWidget builds the items later
    // from their current state.
    if (!FBar || !FBar->WidgetAllocated()) return;
    if (Structure || !Item->Action()) Rebuild();
    else UpdateAction(Item);
}

// ---------------------------------------------------------------------------
// TPopupMenu
// ---------------------------------------------------------------------------
TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    if (FMenu) {
        // While an event is being handled, it may come from this very QMenu, so its deletion waits
        // until the event is over.
        if (VandorLayer::EventDepth > 0) FMenu->deleteLater();
        else delete FMenu;
    }
}

void TPopupMenu::Popup(int X, int Y) {
    // Runs before the items are built, so changes the handler makes to them show in this very
    // popup.
    Fire(OnPopup, this);
    if (!QApplication::instance()) return;
    if (!FMenu) FMenu = new QMenu();
    for (QAction* A : FMenu->actions()) FMenu->removeAction(A);
    BuildItems(FMenu, FItems);
    QPoint P(X, Y);
    QSize S = FMenu->sizeHint();
    // The size is known only after the build. With X = 300 and a width of 120, right alignment
    // puts the left edge at 180 and centring at 240.
    if (FAlignment == paRight) P.rx() -= S.width();
    else if (FAlignment == paCenter) P.rx() -= S.width() / 2;
    // Returns at once; a choice arrives later through the triggered handler set in BuildItems.
    FMenu->popup(P);
}

void TPopupMenu::MenuChanged(TMenuItem* Item, bool Structure) {
    if (!FMenu) return;
    // Structural changes need no work here, because Popup builds the items anew each time. Other
    // changes go straight to the action, so a menu that is open shows them.
    if (!Structure && Item->Action()) UpdateAction(Item);
}
