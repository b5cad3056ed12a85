// TCustomListBox, TCustomComboBox and TScrollBar on QListWidget, QComboBox and QScrollBar.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "StdCtrls.h"
#include "StdCtrlsInternal.h"

using namespace StdCtrlsInternal;

void TListBoxStrings::Changed() {
    TStringList::Changed();
    if (UpdateCount() == 0) Notify();
}
void TListBoxStrings::SetUpdateState(bool Updating) {
    TStringList::SetUpdateState(Updating);
    if (!Updating) Notify();
}
void TListBoxStrings::Notify() {
    if (!FOwner) return;
    if (auto* L = dynamic_cast<TCustomListBox*>(FOwner)) L->ItemsChanged();
    else if (auto* C = dynamic_cast<TCustomComboBox*>(FOwner)) C->ItemsChanged();
}

// ---------------------------------------------------------------------------
// Owner drawing: each item is drawn by the control on the layer's canvas
// ---------------------------------------------------------------------------
class TListBoxDelegate : public QStyledItemDelegate {
public:
    TListBoxDelegate(TCustomListBox* L, QObject* Parent) : QStyledItemDelegate(Parent), FList(L) {}
    TCustomListBox* FList;
    void paint(QPainter* P, const QStyleOptionViewItem& O, const QModelIndex& I) const override {
        if (!FList || FList->Style() == lbStandard) return QStyledItemDelegate::paint(P, O, I);
        FList->PaintItem(P, O.rect, I.row(), O.state & QStyle::State_Selected, O.state & QStyle::State_HasFocus);
    }
    QSize sizeHint(const QStyleOptionViewItem& O, const QModelIndex& I) const override {
        QSize S = QStyledItemDelegate::sizeHint(O, I);
        if (FList && FList->Style() != lbStandard) S.setHeight(FList->ItemHeight());
        return S;
    }
};

// ---------------------------------------------------------------------------
// TCustomListBox
// ---------------------------------------------------------------------------
TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWidgetControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this)) {
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

TCustomListBox::~TCustomListBox() = default;

QWidget* TCustomListBox::CreateWidget(QWidget* ParentWidget) {
    auto* L = new QListWidget(ParentWidget);
    L->setItemDelegate(new TListBoxDelegate(this, L));
    L->setUniformItemSizes(true);
    QObject::connect(L, &QListWidget::currentRowChanged, L, [this](int Row) {
        if (!FSyncing) SafeCall([&] { UserSelected(Row); });
    });
    QObject::connect(L, &QListWidget::itemSelectionChanged, L, [this, L] {
        if (FSyncing || !FMultiSelect) return;
        for (int i = 0; i < L->count() && i < int(FSelected.size()); ++i) FSelected[size_t(i)] = L->item(i)->isSelected();
    });
    QObject::connect(L, &QListWidget::itemDoubleClicked, L, [this](QListWidgetItem*) {
        SafeCall([&] { DblClick(); });
    });
    QObject::connect(L, &QListWidget::itemClicked, L, [this](QListWidgetItem*) {
        // a click on the selected item clicks too
        if (!FSyncing) SafeCall([&] { Click(); });
    });
    QObject::connect(L->verticalScrollBar(), &QScrollBar::valueChanged, L, [this](int V) {
        if (!FSyncing) FTopIndex = V;
    });
    return L;
}

void TCustomListBox::UserSelected(int Row) {
    if (Row == FItemIndex) return;
    FItemIndex = Row;
    // a selection by keyboard clicks at once; a mouse click clicks on release (itemClicked)
    if (!FMultiSelect && QApplication::mouseButtons() == Qt::NoButton) Click();
}

void TCustomListBox::SyncWidget() {
    auto* L = dynamic_cast<QListWidget*>(W());
    if (!L) return;
    TFlagScope S(FSyncing);
    L->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    L->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    L->setUniformItemSizes(true);
    L->clear();
    for (int i = 0; i < FItems->Count(); ++i) L->addItem(QStr(FItems->Strings(i)));
    for (int i = 0; i < L->count(); ++i)
        if (FStyle != lbStandard) L->item(i)->setSizeHint(QSize(-1, FItemHeight));
    if (FMultiSelect) {
        L->setCurrentRow(FItemIndex, QItemSelectionModel::NoUpdate);
        for (int i = 0; i < L->count() && i < int(FSelected.size()); ++i) L->item(i)->setSelected(FSelected[size_t(i)]);
    } else {
        L->setCurrentRow(FItemIndex);
        if (FItemIndex < 0) L->clearSelection();
    }
    L->verticalScrollBar()->setValue(FTopIndex);
}

void TCustomListBox::ApplyLook() {
    TWidgetControl::ApplyLook();
    if (W()) SyncWidget();
}

void TCustomListBox::ItemsChanged() {
    FSelected.resize(size_t(FItems->Count()), false);
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (W()) SyncWidget();
}

void TCustomListBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    if (auto* L = dynamic_cast<QListWidget*>(W())) {
        TFlagScope S(FSyncing);
        L->setCurrentRow(Value);
        if (Value < 0) L->clearSelection();
    }
}

int TCustomListBox::TopIndex() const { return FTopIndex; }
void TCustomListBox::SetTopIndex(int Value) {
    FTopIndex = std::max(0, Value);
    if (auto* L = dynamic_cast<QListWidget*>(W())) {
        TFlagScope S(FSyncing);
        L->verticalScrollBar()->setValue(FTopIndex);
    }
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    FStyle = Value;
    if (W()) SyncWidget();
}
void TCustomListBox::SetItemHeight(int Value) {
    if (Value > 0) FItemHeight = Value;
    if (W()) SyncWidget();
}
void TCustomListBox::SetMultiSelect(bool Value) {
    FMultiSelect = Value;
    if (W()) SyncWidget();
}
void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    if (W()) SyncWidget();
}

bool TCustomListBox::Selected(int Index) const {
    if (Index < 0 || Index >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (!FMultiSelect) return Index == FItemIndex;
    return Index < int(FSelected.size()) && FSelected[size_t(Index)];
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    if (Index < 0 || Index >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (!FMultiSelect) {
        if (Value) SetItemIndex(Index);
        else if (FItemIndex == Index) SetItemIndex(-1);
        return;
    }
    FSelected.resize(size_t(FItems->Count()), false);
    FSelected[size_t(Index)] = Value;
    if (auto* L = dynamic_cast<QListWidget*>(W())) {
        TFlagScope S(FSyncing);
        L->item(Index)->setSelected(Value);
    }
}

int TCustomListBox::SelCount() const {
    if (!FMultiSelect) return -1;
    int N = 0;
    for (bool B : FSelected) N += B;
    return N;
}

TRect TCustomListBox::ItemRect(int Index) const {
    auto* L = dynamic_cast<QListWidget*>(W());
    if (L && Index >= 0 && Index < L->count()) {
        QRect R = L->visualItemRect(L->item(Index));
        QPoint O = L->viewport()->mapTo(L, QPoint(0, 0));
        return TRect(R.left() + O.x(), R.top() + O.y(), R.right() + 1 + O.x(), R.bottom() + 1 + O.y());
    }
    int H = FStyle == lbStandard ? 16 : FItemHeight;
    int Y = (Index - FTopIndex) * H + 2;
    return TRect(2, Y, std::max(2, Width() - 2), Y + H);
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
    auto* L = dynamic_cast<QListWidget*>(W());
    if (L) {
        QPoint P = L->viewport()->mapFrom(L, QPoint(Pos.X, Pos.Y));
        QListWidgetItem* I = L->itemAt(P);
        if (I) return L->row(I);
        return Existing ? -1 : L->count();
    }
    return -1;
}

void TCustomListBox::PaintItem(QPainter* P, const QRect& R, int Index, bool Sel, bool Focus) {
    if (R.width() <= 0 || R.height() <= 0) return;
    QImage Img(R.size(), QImage::Format_RGB32);
    Img.fill(ColorToQRgb(ColorToRGB(Color())));
    // the canvas speaks the control's client coordinates
    auto* L = dynamic_cast<QListWidget*>(W());
    QPoint O = L ? L->viewport()->mapTo(L, R.topLeft()) : R.topLeft();
    FCanvas.SetImage(&Img);
    FCanvas.SetOrigin(-O.x(), -O.y());
    FCanvas.SetFont(Font());
    FCanvas.Brush()->SetStyle(bsSolid);
    FCanvas.Brush()->SetColor(Sel ? clHighlight : Color());
    if (Sel) FCanvas.Font()->SetColor(clHighlightText);
    TOwnerDrawState St;
    if (Sel) St << odSelected;
    if (Focus) St << odFocused;
    if (!Enabled()) St << odDisabled;
    TRect TR(O.x(), O.y(), O.x() + R.width(), O.y() + R.height());
    SafeCall([&] { DrawItem(Index, TR, St); });
    FCanvas.Release();
    FCanvas.SetDevice(nullptr);
    P->drawImage(R.topLeft(), Img);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    FCanvas.FillRect(Rect);
    if (Index >= 0 && Index < FItems->Count()) FCanvas.TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

// ---------------------------------------------------------------------------
// TCustomComboBox
// ---------------------------------------------------------------------------
TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWidgetControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this)) {
    FWidth = 145;
    FHeight = 21;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

TCustomComboBox::~TCustomComboBox() = default;

QWidget* TCustomComboBox::CreateWidget(QWidget* ParentWidget) {
    auto* C = new QComboBox(ParentWidget);
    C->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(C, qOverload<int>(&QComboBox::activated), C, [this, C](int I) {
        if (FSyncing) return;
        SafeCall([&] {
            FItemIndex = I;
            TControl::SetText(StdStr(C->itemText(I)));
            Change();
        });
    });
    return C;
}

void TCustomComboBox::SyncWidget() {
    auto* C = dynamic_cast<QComboBox*>(W());
    if (!C) return;
    TFlagScope S(FSyncing);
    bool Editable = FStyle == csDropDown || FStyle == csSimple;
    C->setEditable(Editable);
    C->clear();
    for (int i = 0; i < FItems->Count(); ++i) C->addItem(QStr(FItems->Strings(i)));
    C->setMaxVisibleItems(std::max(1, FDropDownCount));
    C->setCurrentIndex(FItemIndex);
    if (Editable && C->lineEdit()) {
        C->lineEdit()->setText(QStr(Text()));
        C->lineEdit()->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
        ApplyFontAndColours(C->lineEdit(), this, true);
        if (!C->lineEdit()->property("vandorHooked").toBool()) {
            C->lineEdit()->setProperty("vandorHooked", true);
            QObject::connect(C->lineEdit(), &QLineEdit::textEdited, C, [this](const QString& T) {
                if (FSyncing) return;
                SafeCall([&] {
                    FItemIndex = -1;
                    TControl::SetText(StdStr(T));
                    Change();
                });
            });
        }
    }
}

void TCustomComboBox::ItemsChanged() {
    if (FItemIndex >= FItems->Count()) {
        FItemIndex = -1;
        if (FStyle == csDropDownList) TControl::SetText("");
    }
    if (W()) SyncWidget();
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    TControl::SetText(Value >= 0 ? FItems->Strings(Value) : std::string());
    if (W()) SyncWidget();
}

void TCustomComboBox::SetText(const std::string& Value) {
    if (FStyle == csDropDownList) {
        int I = FItems->IndexOf(Value);
        FItemIndex = I;
        TControl::SetText(I >= 0 ? FItems->Strings(I) : std::string());
    } else {
        TControl::SetText(Value);
        int I = FItems->IndexOf(Value);
        FItemIndex = I >= 0 && FItems->Strings(I) == Value ? I : -1;
    }
    if (W()) SyncWidget();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    FStyle = Value;
    if (FStyle == csDropDownList && FItemIndex < 0) TControl::SetText("");
    if (W()) SyncWidget();
}

void TCustomComboBox::SetDropDownCount(int Value) {
    FDropDownCount = Value;
    if (W()) SyncWidget();
}

void TCustomComboBox::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
    if (W()) SyncWidget();
}

bool TCustomComboBox::DroppedDown() const {
    auto* C = dynamic_cast<QComboBox*>(W());
    return C && C->view() && C->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    auto* C = dynamic_cast<QComboBox*>(W());
    if (!C) return;
    if (Value) {
        Fire(OnDropDown, this);
        C->showPopup();
    } else {
        C->hidePopup();
    }
}

void TCustomComboBox::Clear() {
    FItems->Clear();
    FItemIndex = -1;
    TControl::SetText("");
    if (W()) SyncWidget();
}

void TCustomComboBox::Change() { Fire(OnChange, this); }

// ---------------------------------------------------------------------------
// TScrollBar
// ---------------------------------------------------------------------------
TScrollBar::TScrollBar(TComponent* AOwner) : TWidgetControl(AOwner) {
    FWidth = 121;
    FHeight = 16;
    FTabStop = true;
    FColor = clBtnFace;
}

QWidget* TScrollBar::CreateWidget(QWidget* ParentWidget) {
    auto* S = new QScrollBar(FKind == sbVertical ? Qt::Vertical : Qt::Horizontal, ParentWidget);
    QObject::connect(S, &QScrollBar::actionTriggered, S, [this](int A) {
        if (!FSyncing) SafeCall([&] { UserAction(A); });
    });
    QObject::connect(S, &QScrollBar::sliderReleased, S, [this] {
        if (FSyncing) return;
        SafeCall([&] {
            int P = FPosition;
            Scroll(scPosition, P);
            UserMoved(P, false);
            int E = FPosition;
            Scroll(scEndScroll, E);
        });
    });
    return S;
}

void TScrollBar::UserAction(int A) {
    auto* S = dynamic_cast<QScrollBar*>(W());
    if (!S) return;
    TScrollCode Code;
    switch (A) {
        case QAbstractSlider::SliderSingleStepAdd: Code = scLineDown; break;
        case QAbstractSlider::SliderSingleStepSub: Code = scLineUp; break;
        case QAbstractSlider::SliderPageStepAdd: Code = scPageDown; break;
        case QAbstractSlider::SliderPageStepSub: Code = scPageUp; break;
        case QAbstractSlider::SliderToMinimum: Code = scTop; break;
        case QAbstractSlider::SliderToMaximum: Code = scBottom; break;
        case QAbstractSlider::SliderMove: Code = scTrack; break;
        default: return;
    }
    int P = S->sliderPosition();
    Scroll(Code, P);
    UserMoved(P, Code == scTrack);
    if (Code != scTrack) {
        int E = FPosition;
        Scroll(scEndScroll, E);
    }
}

void TScrollBar::UserMoved(int Value, bool) {
    Value = std::clamp(Value, FMin, FMax);
    if (auto* S = dynamic_cast<QScrollBar*>(W())) {
        TFlagScope F(FSyncing);
        S->setSliderPosition(Value);
    }
    if (Value == FPosition) return;
    FPosition = Value;
    Change();
}

void TScrollBar::SyncWidget() {
    auto* S = dynamic_cast<QScrollBar*>(W());
    if (!S) return;
    TFlagScope F(FSyncing);
    S->setOrientation(FKind == sbVertical ? Qt::Vertical : Qt::Horizontal);
    S->setRange(FMin, FMax);
    S->setSingleStep(std::max(1, FSmallChange));
    S->setPageStep(std::max(1, FLargeChange));
    S->setValue(FPosition);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    if (!Loading()) SetBounds(FLeft, FTop, FHeight, FWidth);
    Sync();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin) throw EInvalidOperation("Scroll bar property out of range");
    APosition = std::clamp(APosition, AMin, AMax);
    bool Changed = APosition != FPosition;
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    Sync();
    if (Changed && !Loading()) Change();
}

void TScrollBar::Change() { Fire(OnChange, this); }
void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) { Fire(OnScroll, this, ScrollCode, ScrollPos); }
