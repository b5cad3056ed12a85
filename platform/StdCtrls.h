// StdCtrls: the standard controls (labels, group boxes, buttons, check boxes,
// radio buttons, edits, memos, list boxes, combo boxes, scroll bars).
//
// The windowed controls are native Qt widgets behind the class library's
// names (TWidgetControl: the control owns a QPushButton, QLineEdit, ... made
// by its CreateWidget), living in the same Owner/Parent model, message
// dispatch and loading bracket as the custom-painted controls. The control
// keeps every property itself and mirrors it onto the widget once that exists;
// what the user does in the widget comes back through Qt's signals into the
// properties and fires the events. Events of programmatic changes follow the
// class library (TEdit.OnChange and TCheckBox.OnClick fire, TComboBox.OnChange
// does not); no event fires while the control is being loaded.
//
// Keys typed into a native control go through WndProc first (WM_KEYDOWN,
// WM_CHAR ...): OnKeyDown/OnKeyPress may change the key or set it to 0, which
// the widget then sees (or does not see).
//
// TLabel is windowless (painted on its parent's surface) as in the class
// library; its "&" letter focuses FocusControl with Alt+letter.
#pragma once

#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <memory>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"


enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = Set<TOwnerDrawStateItem>;

using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// The character after the single "&" of a caption (upper case, 0 when none).
char AcceleratorChar(const std::string& Caption);
// The caption without its "&" marks ("&&" gives "&").
std::string StripAccelerator(const std::string& Caption);
// Whether Key (a virtual key or character) is the "&" letter of Caption.
bool IsAccel(Word Key, const std::string& Caption);

// ApplyTabOrder(Parent), which puts the Qt focus chain of a parent's windowed
// children in tab order, is the controls layer's (Controls.h). The controls of
// this unit call it when they are loaded and when their widget is made;
// SetTabOrder applies a changed order itself.

// ---------------------------------------------------------------------------
// TWidgetControl: the base of the controls drawn by a native Qt widget.
// ---------------------------------------------------------------------------
class TWidgetControl : public TWinControl {
public:
    explicit TWidgetControl(TComponent* AOwner);
    ~TWidgetControl() override;
    void Loaded() override;
    void WndProc(TMessage& Message) override;

protected:
    bool HasSurface() const override { return false; }
    void WidgetCreated() override;
    // Pushes every property onto the widget (called once it exists).
    virtual void SyncWidget() {}
    // Font and colours onto the widget (and its inner widgets).
    virtual void ApplyLook();
    // Caption/Text onto the widget.
    virtual void ApplyText() {}
    // The colour the widget's background takes (Color unless overridden).
    virtual bool ColorIsBase() const { return true; }
    bool Loading() const { return ComponentState().Contains(csLoading); }
    // The widget when it exists (never creates it).
    QWidget* W() const { return FWidgetPtr.data(); }
    bool FSyncing = false;  // the control writes to its widget: ignore its signals
    // What WndProc left of the key being delivered (0: the widget must not see it).
    int FCharAfter = -1;
    int FKeyAfter = -1;

private:
    friend class TNativeKeyFilter;
    QPointer<QWidget> FWidgetPtr;  // cleared when Qt deletes the widget
    QPointer<QObject> FKeyFilter;
};

// ---------------------------------------------------------------------------
// TLabel
// ---------------------------------------------------------------------------
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    void WndProc(TMessage& Message) override;
    void Loaded() override;

protected:
    void Paint() override;
    virtual void DoDrawText(TRect& Rect, unsigned Flags);
    void AdjustBounds();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void UpdateShortcut();

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FWordWrap = false;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
    QPointer<QShortcut> FShortcut;
    QPointer<QWidget> FShortcutWindow;
    char FShortcutKey = 0;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ---------------------------------------------------------------------------
// TGroupBox: a framed container with a caption (custom-painted, so windowless
// children such as labels draw on it).
// ---------------------------------------------------------------------------
class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    TRect GetClientAlignRect() override;
    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------
class TButtonControl : public TWidgetControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    // Click as the class library does it (the event; buttons add the modal result).
    void Click() override;

protected:
    void ApplyText() override;
    bool ColorIsBase() const override { return false; }
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    // Enter on the form clicks the default button (unless a button has the focus);
    // Escape clicks the cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Clicks the button: fires OnClick, then sets the form's ModalResult.
    void Click() override;
    void WndProc(TMessage& Message) override;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;

private:
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
};

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    // Fires OnClick when the state changes (not while loading).
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;

private:
    void UserToggled();
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    bool Checked() const { return FChecked; }
    // Checking one unchecks its siblings; fires OnClick when it becomes checked.
    void SetChecked(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;

private:
    bool FChecked = false;
    TAlignment FAlignment = taRightJustify;
};

// ---------------------------------------------------------------------------
// Edits
// ---------------------------------------------------------------------------
class TCustomEdit : public TWidgetControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    // Text: SetText fires OnChange when the text changed (not while loading).
    void SetText(const std::string& Value) override;
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);  // 0: no limit
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string SelText() const;
    void SelectAll();
    void Clear() { SetText(""); }
    TNotifyEvent OnChange;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    virtual void Change();
    // The widget's text changed by the user.
    virtual void UserEdited(const std::string& NewText);
    void DoEnter() override;

    int FMaxLength = 0;
    bool FReadOnly = false;
    TEditCharCase FCharCase = ecNormal;
    char FPasswordChar = 0;
    bool FModified = false;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    int FSelStart = 0, FSelLength = 0;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TCustomMemo;

// The lines of a memo: a string list mirrored into the widget.
class TMemoStrings : public TStringList {
public:
    explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

protected:
    void Changed() override;
    void SetUpdateState(bool Updating) override;

private:
    TCustomMemo* FMemo;
};

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;
    TStrings* Lines() { return FLines.get(); }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    // Text is the lines joined with CR LF.
    void SetText(const std::string& Value) override;
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    void WndProc(TMessage& Message) override;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    void UserEdited(const std::string& NewText) override;

private:
    friend class TMemoStrings;
    void LinesChanged();
    std::unique_ptr<TMemoStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TAlignment FAlignment = taLeftJustify;
    bool FFromWidget = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// ---------------------------------------------------------------------------
// TListBox
// ---------------------------------------------------------------------------
class TCustomListBox;

class TListBoxStrings : public TStringList {
public:
    explicit TListBoxStrings(TWinControl* Owner) : FOwner(Owner) {}

protected:
    void Changed() override;
    void SetUpdateState(bool Updating) override;

private:
    void Notify();
    TWinControl* FOwner;
};

class TCustomListBox : public TWidgetControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;
    TStrings* Items() { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    // -1 when nothing is selected; out-of-range values select nothing.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int TopIndex() const;
    void SetTopIndex(int Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value) { FItems->SetSorted(Value); }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    int Columns() const { return FColumns; }
    void SetColumns(int Value) { FColumns = Value; }
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // The canvas owner drawing draws on (bound to the item being drawn).
    TCanvas* Canvas() { return &FCanvas; }
    TRect ItemRect(int Index) const;
    int ItemAtPos(const TPoint& Pos, bool Existing) const;
    void Clear() { FItems->Clear(); }
    // Owner drawing: fires OnDrawItem, or fills the rectangle and writes the text.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    TDrawItemEvent OnDrawItem;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    void ApplyLook() override;

private:
    friend class TListBoxStrings;
    friend class TListBoxDelegate;
    void ItemsChanged();
    void UserSelected(int Row);
    void PaintItem(QPainter* P, const QRect& R, int Index, bool Selected, bool Focused);
    std::unique_ptr<TListBoxStrings> FItems;
    int FItemIndex = -1;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    bool FMultiSelect = false;
    std::vector<bool> FSelected;
    int FColumns = 0;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = bsSingle;
    TCanvas FCanvas;
    int FTopIndex = 0;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// ---------------------------------------------------------------------------
// TComboBox
// ---------------------------------------------------------------------------
class TCustomComboBox : public TWidgetControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;
    TStrings* Items() { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    // Selects an item (its text becomes Text); -1 clears the selection.
    void SetItemIndex(int Value);
    // The text (for csDropDownList the selected item's text; setting a text that
    // is no item there selects nothing).
    void SetText(const std::string& Value) override;
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value) { FItems->SetSorted(Value); }
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    void Clear();
    // Fires on the user's edits and selections (not on programmatic changes).
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    virtual void Change();

private:
    friend class TListBoxStrings;
    void ItemsChanged();
    std::unique_ptr<TListBoxStrings> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FMaxLength = 0;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// ---------------------------------------------------------------------------
// TScrollBar
// ---------------------------------------------------------------------------
class TScrollBar : public TWidgetControl {
public:
    explicit TScrollBar(TComponent* AOwner);
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    // Sets all three at once; Max below Min raises EInvalidOperation
    // "Scroll bar property out of range"; Position is kept within Min..Max.
    // Fires OnChange when Position changed (not while loading).
    void SetParams(int APosition, int AMin, int AMax);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value) { FSmallChange = Value; Sync(); }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value) { FLargeChange = Value; Sync(); }
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value) { FPageSize = Value; Sync(); }
    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);

private:
    void Sync() {
        if (W()) SyncWidget();
    }
    void UserAction(int Action);
    void UserMoved(int Value, bool Tracking);
    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0, FMax = 100, FPosition = 0;
    int FSmallChange = 1, FLargeChange = 1, FPageSize = 0;
};
