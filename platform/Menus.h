// Menus: TMenuItem, TMainMenu and TPopupMenu on QMenuBar, QMenu and QAction.
//
// A main menu owned by a form puts a menu bar on it: a control aligned to the
// top of the form's client area (the class library draws the bar outside the
// client area; here the client area begins with it). An item whose Caption is
// "-" is a separator; "&" marks the accelerator; a top-level item without
// sub-items acts on a click of its own. Moving over an item sets
// Application->Hint to the long part of its Hint.
#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Controls.h"
#include "StdCtrls.h"

class QAction;
class QMenu;
class QMenuBar;

using TShortCut = Word;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+S", "F1", "Shift+Ctrl+Del" ... ("" for none).
std::string ShortCutToText(TShortCut ShortCut);
// The reverse of ShortCutToText (0 for a text it does not know).
TShortCut TextToShortCut(const std::string& Text);

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Checked() const { return FChecked; }
    // A checked radio item unchecks the other radio items of its GroupIndex.
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool IsLine() const { return FCaption == "-"; }

    // --- sub-items (owned through the component tree of the item's owner) ---
    int Count() const { return int(FItems.size()); }
    // Raises EMenuError "Menu index out of range" for a bad index.
    TMenuItem* Items(int Index) const;
    TMenuItem* operator[](int Index) const { return Items(Index); }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);  // removes without freeing
    void Remove(TMenuItem* Item);
    void Clear();            // frees the sub-items
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const;
    TMenu* GetParentMenu() const;

    // Fires OnClick (nothing for a disabled item).
    virtual void Click();
    TNotifyEvent OnClick;

    // For the layer and tests: the action showing the item (nullptr while the
    // menu has not been put on screen).
    QAction* Action() const { return FAction.data(); }

private:
    friend class TMenu;
    void Changed(bool Structure);
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    std::string FHint;
    TShortCut FShortCut = 0;
    bool FRadioItem = false;
    int FGroupIndex = 0;
    bool FDefault = false;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on the root item
    QPointer<QAction> FAction;
    QPointer<QMenu> FSubMenu;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);  // false once freed
};

VANDOR_EXCEPTION(EMenuError, Exception)

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The root item; its sub-items are the menu's entries.
    TMenuItem* Items() const { return FItems; }
    // Finds the item with the shortcut (nullptr when none).
    TMenuItem* FindItem(TShortCut Short) const;
    // Rebuilds the Qt side after a change of the item tree.
    virtual void MenuChanged(TMenuItem* Item, bool Structure);

protected:
    void BuildItems(QWidget* Into, TMenuItem* Root);
    void UpdateAction(TMenuItem* Item);
    TMenuItem* FItems;
};

// ---------------------------------------------------------------------------
// TMainMenu
// ---------------------------------------------------------------------------
class TMenuBarControl;

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;
    void MenuChanged(TMenuItem* Item, bool Structure) override;
    // The bar control on the form (nullptr when the menu has no form).
    TWinControl* Bar() const;
    void Rebuild();

private:
    friend class TMenuBarControl;
    TMenuBarControl* FBar = nullptr;
};

// ---------------------------------------------------------------------------
// TPopupMenu
// ---------------------------------------------------------------------------
enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    // Shows the menu at a screen point and returns at once; the chosen item's
    // OnClick fires later. OnPopup fires first.
    virtual void Popup(int X, int Y);
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
    void MenuChanged(TMenuItem* Item, bool Structure) override;
    // The Qt menu (made on the first Popup).
    QMenu* Menu() const { return FMenu; }
    TNotifyEvent OnPopup;

private:
    QMenu* FMenu = nullptr;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    TComponent* FPopupComponent = nullptr;
};
