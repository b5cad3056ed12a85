// The native-widget base, labels, group boxes, buttons, check boxes and radio buttons.
#include "StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <set>

#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "StdCtrlsInternal.h"
#include "Windows.h"

// ---------------------------------------------------------------------------
// Accelerators
// ---------------------------------------------------------------------------
char AcceleratorChar(const std::string& Caption) {
    // The bound leaves out the last byte, so a trailing "&" marks nothing. "Save && &Exit" skips
    // the doubled pair and gives 'E', while "Fish && Chips" gives 0.
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char C = Caption[i + 1];
        if (C >= 'a' && C <= 'z') C = char(C - 'a' + 'A');
        // The first marked character decides. If it starts a multi-byte UTF-8 sequence the caption
        // has no accelerator, and later marks are not looked at.
        return static_cast<unsigned char>(C) < 0x80 ? C : 0;
    }
    return 0;
}

// "&File" becomes "File" and "A && B" becomes "A & B". A single "&" is dropped even at the end of
// the text.
std::string StripAccelerator(const std::string& Caption) {
    std::string R;
    for (size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (i + 1 < Caption.size() && Caption[i + 1] == '&') {
                R += '&';
                ++i;
            }
            continue;
        }
        R += Caption[i];
    }
    return R;
}

bool IsAccel(Word Key, const std::string& Caption) {
    char C = AcceleratorChar(Caption);
    if (!C) return false;
    Word K = Key;
    // AcceleratorChar returns upper case letters, so the key is folded the same way before the two
    // are compared.
    if (K >= 'a' && K <= 'z') K = Word(K - 'a' + 'A');
    return K == Word(static_cast<unsigned char>(C));
}

// The widgets of a parent are made one after the other (the custom-painted
// ones too): the order is put right once more after all of them exist.
static std::set<TWinControl*> gTabOrderPending;
// The set holds the parents that already have a pass waiting, so several widgets made in a row
// under one parent share a single deferred pass.
static void ScheduleTabOrder(TWinControl* Parent) {
    if (!Parent || gTabOrderPending.count(Parent)) return;
    gTabOrderPending.insert(Parent);
    QPointer<QWidget> PW = Parent->WidgetAllocated() ? Parent->Widget() : nullptr;
    VandorLayer::Defer([Parent, PW] {
        // Erased before anything else, so that a widget made later can schedule a new pass. Parent
        // may be dangling here: it serves as a key and for comparison until the check below shows
        // that the surface still belongs to it.
        gTabOrderPending.erase(Parent);
        // only while the parent lives (a freed window control forgets its widget)
        auto* S = dynamic_cast<TSurfaceWidget*>(PW.data());
        if (S && S->FControl == Parent) ApplyTabOrder(Parent);
    });
}

// ApplyTabOrder belongs to the controls layer (Controls.cpp) now.

namespace StdCtrlsInternal {

QColor QtColor(TColor C) { return QColor::fromRgb(ColorToQRgb(ColorToRGB(C))); }

// Captions are UTF-8. The length is passed along, so a zero byte inside the text does not cut it
// short.
QString QStr(const std::string& S) { return QString::fromUtf8(S.data(), int(S.size())); }
std::string StdStr(const QString& S) { return S.toUtf8().toStdString(); }

// ColorIsBase tells where the control's Color goes. When true it fills Base, the background of
// text fields, and the rest takes the button face. When false it fills Window and Button, and Base
// takes the window colour.
void ApplyFontAndColours(QWidget* W, TControl* C, bool ColorIsBase) {
    if (!W) return;
    QFont F = C->Font()->QtFont();
    // F is a copy, so resetting the style strategy leaves the control's own font as it is.
    F.setStyleStrategy(QFont::PreferDefault);
    W->setFont(F);
    QPalette P = W->palette();
    QColor Text = QtColor(C->Font()->Color());
    QColor Back = QtColor(C->Color());
    QColor Face = QtColor(clBtnFace);
    // Both groups get the same colours, so a control does not change its look when its window
    // loses the focus.
    for (auto G : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(G, QPalette::WindowText, Text);
        P.setColor(G, QPalette::Text, Text);
        P.setColor(G, QPalette::ButtonText, Text);
        P.setColor(G, QPalette::Highlight, QtColor(clHighlight));
        P.setColor(G, QPalette::HighlightedText, QtColor(clHighlightText));
        P.setColor(G, QPalette::ToolTipBase, QtColor(clInfoBk));
        P.setColor(G, QPalette::ToolTipText, QtColor(clInfoText));
        if (ColorIsBase) {
            P.setColor(G, QPalette::Base, Back);
            P.setColor(G, QPalette::Window, Face);
            P.setColor(G, QPalette::Button, Face);
        } else {
            P.setColor(G, QPalette::Window, Back);
            P.setColor(G, QPalette::Button, Back);
            P.setColor(G, QPalette::Base, QtColor(clWindow));
        }
    }
    // Disabled controls turn their text gray but keep the backgrounds of the enabled state.
    P.setColor(QPalette::Disabled, QPalette::WindowText, QtColor(clGrayText));
    P.setColor(QPalette::Disabled, QPalette::Text, QtColor(clGrayText));
    P.setColor(QPalette::Disabled, QPalette::ButtonText, QtColor(clGrayText));
    P.setColor(QPalette::Disabled, QPalette::Base, ColorIsBase ? Back : QtColor(clWindow));
    P.setColor(QPalette::Disabled, QPalette::Window, ColorIsBase ? Face : Back);
    P.setColor(QPalette::Disabled, QPalette::Button, ColorIsBase ? Face : Back);
    W->setPalette(P);
}

}  // namespace StdCtrlsInternal

using namespace StdCtrlsInternal;

// ---------------------------------------------------------------------------
// The key filter: WndProc sees each key before the native widget does
// ---------------------------------------------------------------------------
class TNativeKeyFilter : public QObject {
public:
    TNativeKeyFilter(TWidgetControl* C, QObject* Bridge) : FControl(C), FBridge(Bridge) {}
    // Cleared by the control's destructor: the filter belongs to the widget and may outlive the
    // control.
    TWidgetControl* FControl;
    QPointer<QObject> FBridge;
    // True while a replaced key is being sent, so that it goes straight to the widget and does not
    // run through the key handlers again.
    bool FReinject = false;

    // A key press goes to the bridge first, which leads to the control's WndProc. That leaves what
    // the handlers made of the key in FKeyAfter and FCharAfter, and these decide whether the
    // widget gets the key, a changed one or none. Returning true withholds the event from the
    // widget.
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (FReinject || !FControl || Watched != FControl->W()) return false;
        if (!FBridge) return false;
        if (E->type() != QEvent::KeyPress) return FBridge->eventFilter(Watched, E);
        auto* KE = static_cast<QKeyEvent*>(E);
        QPointer<QObject> Self(this);
        // -1 means that no such message arrived, which differs from 0, a key that a handler took.
        FControl->FCharAfter = -1;
        FControl->FKeyAfter = -1;
        bool R = FBridge->eventFilter(Watched, E);
        // A handler may have destroyed the control or the widget together with this filter. Self
        // must be tested first, since FControl is a field of the filter. Nothing is left to
        // receive the key, so it counts as used.
        if (!Self || !FControl) return true;
        if (FControl->FKeyAfter == 0) return true;  // OnKeyDown took the key
        if (FControl->FCharAfter == 0) return true;  // OnKeyPress took the character
        // The handler's answer is a single byte, so it can replace a text of just one character.
        // If 'a' came in and the handler left 'A', a new key event with the text "A" is sent and
        // the original is swallowed. An unchanged character falls through to the bridge's own
        // result.
        if (FControl->FCharAfter > 0 && KE->text().size() == 1) {
            ushort Orig = KE->text()[0].unicode();
            QString NewText = QString::fromLatin1(std::string(1, char(FControl->FCharAfter)).c_str(), 1);
            if (NewText[0].unicode() != Orig) {
                QKeyEvent K(QEvent::KeyPress, KE->key(), KE->modifiers(), NewText, KE->isAutoRepeat());
                FReinject = true;
                QCoreApplication::sendEvent(Watched, &K);
                // The sent key may have destroyed the filter too, so the flag is reset only if it
                // still exists.
                if (Self) FReinject = false;
                return true;
            }
        }
        return R;
    }
};

// ---------------------------------------------------------------------------
// TWidgetControl
// ---------------------------------------------------------------------------
TWidgetControl::TWidgetControl(TComponent* AOwner) : TWinControl(AOwner) {
    // csClickEvents is not in the set, which is why WndProc fires the double click itself.
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
}

TWidgetControl::~TWidgetControl() {
    // The widget may still deliver events after this, and a null FControl makes the filter ignore
    // them.
    if (auto* F = static_cast<TNativeKeyFilter*>(FKeyFilter.data())) F->FControl = nullptr;
}

void TWidgetControl::WidgetCreated() {
    QWidget* Wd = Widget();
    FWidgetPtr = Wd;
    // the key filter goes in front of the layer's input bridge and calls it
    QObject* Bridge = nullptr;
    for (QObject* O : Wd->children())
        if (dynamic_cast<TInputBridge*>(O)) Bridge = O;
    if (Bridge) {
        // The bridge must not stay installed as well, or it would see the same event twice: once
        // by itself and once through the key filter.
        Wd->removeEventFilter(Bridge);
        auto* F = new TNativeKeyFilter(this, Bridge);
        // The widget owns the filter and deletes it with itself.
        F->setParent(Wd);
        Wd->installEventFilter(F);
        FKeyFilter = F;
    }
    // While FSyncing is set, the click handlers of the widgets ignore what the control itself
    // changes. It is reset on an exception too, or the control would stay deaf to real clicks.
    FSyncing = true;
    try {
        ApplyLook();
        ApplyText();
        SyncWidget();
    } catch (...) {
        FSyncing = false;
        throw;
    }
    FSyncing = false;
    ApplyTabOrder(Parent());
    ScheduleTabOrder(Parent());
}

void TWidgetControl::Loaded() {
    TWinControl::Loaded();
    if (W()) ApplyTabOrder(Parent());
}

void TWidgetControl::ApplyLook() { ApplyFontAndColours(W(), this, ColorIsBase()); }

// Walks the form's control tree with a stack of its own, so buttons inside nested panels are found
// too. Of several matches the first one met wins. Hidden and disabled buttons are passed over,
// though the state of their parents is not looked at.
static TButton* FindDialogButton(TWinControl* From, bool Default) {
    TCustomForm* F = From->GetParentForm();
    if (!F) return nullptr;
    std::vector<TWinControl*> Stack{F};
    while (!Stack.empty()) {
        TWinControl* P = Stack.back();
        Stack.pop_back();
        for (int i = 0; i < P->ControlCount(); ++i) {
            TControl* C = P->Controls(i);
            if (auto* B = dynamic_cast<TButton*>(C)) {
                if ((Default ? B->Default() : B->Cancel()) && B->Visible() && B->Enabled()) return B;
            }
            if (auto* WC = dynamic_cast<TWinControl*>(C)) Stack.push_back(WC);
        }
    }
    return nullptr;
}

// Enter and Escape go to the form's default and cancel buttons unless the
// focused control uses them itself.
bool StdCtrlsInternal::DialogKey(TWinControl* From, Word Key) {
    if (Key != VK_RETURN && Key != VK_ESCAPE) return false;
    TButton* B = FindDialogButton(From, Key == VK_RETURN);
    // A button that is itself the default or cancel button gets false, so the key stays with it
    // and is not turned into a click here.
    if (!B || B == From) return false;
    B->Click();
    return true;
}

void TWidgetControl::WndProc(TMessage& M) {
    switch (M.Msg) {
        case CM_FONTCHANGED:
        case CM_COLORCHANGED:
            TWinControl::WndProc(M);
            // Runs after the inherited handling, so the look is built from the font and colours as
            // they stand after it.
            if (W()) ApplyLook();
            return;
        case CM_TEXTCHANGED:
            TWinControl::WndProc(M);
            if (W()) {
                // Marks the new text as coming from the control, so that the widget's reaction is
                // not taken for user input.
                FSyncing = true;
                try {
                    ApplyText();
                } catch (...) {
                    FSyncing = false;
                    throw;
                }
                FSyncing = false;
            }
            return;
        case WM_CHAR:
        case WM_SYSCHAR:
            TWinControl::WndProc(M);
            // Read after the handlers have run: 0 makes the key filter swallow the character,
            // another value may replace it.
            FCharAfter = int(M.WParam & 0xFF);
            return;
        case WM_LBUTTONDBLCLK:
            // the native widget has no click events of the layer: the double click is fired here
            if (!FControlStyle.Contains(csClickEvents)) DblClick();
            TWinControl::WndProc(M);
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            TWinControl::WndProc(M);
            FKeyAfter = int(M.WParam);
            // Taken from the message after the handlers, so a key they replaced or cleared is
            // judged by its new value.
            Word K = Word(M.WParam);
            if ((K == VK_RETURN || K == VK_ESCAPE) && !M.Result) {
                // For Enter the control is asked whether it wants all keys, as a multi-line editor
                // would. Escape goes to the cancel button whatever the answer. A key used by a
                // dialog button is marked 0, so the native widget does not act on it as well.
                TMessage Q{WM_GETDLGCODE, 0, 0, 0};
                WndProc(Q);
                bool Wants = K == VK_RETURN ? (Q.Result & (DLGC_WANTALLKEYS)) != 0 : false;
                if (!Wants && DialogKey(this, K)) FKeyAfter = 0;
            }
            return;
        }
        default: TWinControl::WndProc(M); return;
    }
}

// ---------------------------------------------------------------------------
// TCustomLabel
// ---------------------------------------------------------------------------
TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle << csReplicatable;
    FWidth = 65;
    FHeight = 17;
}

TCustomLabel::~TCustomLabel() {
    // Withdraws the request made in SetFocusControl, so that the other control does not notify a
    // label that is gone.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    // The shortcut is a child of the form's window and would outlive the label, while its handler
    // still points to the label.
    delete FShortcut.data();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}
void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning it on fits the bounds at once. Turning it off leaves them as they are, because
    // AdjustBounds then returns early.
    AdjustBounds();
}
void TCustomLabel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Invalidate();
}
void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}
void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}
void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    // The switch decides whether "&" is drawn as text or marks a letter, so the measured width,
    // the shortcut and the picture all depend on it.
    AdjustBounds();
    UpdateShortcut();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    // Asks to be told when the control is destroyed. Notification then clears the pointer and
    // drops the shortcut.
    if (Value) Value->FreeNotification(this);
    UpdateShortcut();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) {
        FFocusControl = nullptr;
        UpdateShortcut();
    }
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while the form is loading, so the size is worked out here, when
    // caption, font and the other properties have been read.
    AdjustBounds();
    UpdateShortcut();
}

void TCustomLabel::WndProc(TMessage& M) {
    switch (M.Msg) {
        case CM_TEXTCHANGED:
            Invalidate();
            AdjustBounds();
            UpdateShortcut();
            return;
        case CM_FONTCHANGED:
            TGraphicControl::WndProc(M);
            // The new font must be in effect before the text is measured, hence after the
            // inherited handling.
            AdjustBounds();
            return;
        case WM_PAINT:
            // the window exists once the label is painted: bind the shortcut
            if (FFocusControl && !FShortcut) UpdateShortcut();
            TGraphicControl::WndProc(M);
            return;
        default: TGraphicControl::WndProc(M); return;
    }
}

// Alt+letter focuses FocusControl: a shortcut on the label's form window.
void TCustomLabel::UpdateShortcut() {
    char Key = FShowAccelChar && FFocusControl ? AcceleratorChar(Caption()) : 0;
    TCustomForm* F = GetParentForm();
    // The window is used only if it already exists. Asking for it must not create it, and the
    // WM_PAINT case tries again later.
    QWidget* Win = F && F->WidgetAllocated() ? F->Widget() : nullptr;
    if (!Key || !Win) {
        delete FShortcut.data();
        FShortcut = nullptr;
        FShortcutWindow = nullptr;
        FShortcutKey = 0;
        return;
    }
    // The handler reads FFocusControl when the key is pressed, so a changed focus control needs no
    // new shortcut as long as window and letter stay the same.
    if (FShortcut && FShortcutWindow == Win && FShortcutKey == Key) return;
    delete FShortcut.data();
    // For 'S' this is Alt plus Key_A + 18. For a digit or sign the offset is 0, which stands in
    // until the line below sets the real key from its text.
    FShortcut = new QShortcut(QKeySequence(int(Qt::ALT) | int(Qt::Key_A + (Key >= 'A' && Key <= 'Z' ? Key - 'A' : 0)) ),
                              Win);
    if (!(Key >= 'A' && Key <= 'Z')) FShortcut->setKey(QKeySequence(QString("Alt+") + QChar(Key)));
    FShortcutWindow = Win;
    FShortcutKey = Key;
    // The shortcut is also the context of the connection, so deleting it ends the handler too.
    QObject::connect(FShortcut, &QShortcut::activated, FShortcut, [this] {
        SafeCall([this] {
            if (FFocusControl && FFocusControl->CanFocus() && Enabled()) FFocusControl->SetFocus();
        });
    });
}

void TCustomLabel::AdjustBounds() {
    // Measuring text needs fonts and these need the application object, so without one the bounds
    // stay as they are.
    if (!FAutoSize || ComponentState().Contains(csLoading) || !QApplication::instance()) return;
    // A one pixel image gives a canvas to measure with, even before the label can be painted.
    QImage Img(1, 1, QImage::Format_RGB32);
    TCanvas C(&Img);
    C.SetFont(Font());
    // With word wrap the present width is the limit and the height follows from it. Without it the
    // text sets both.
    TRect R(0, 0, FWordWrap ? FWidth : 0, 0);
    unsigned Flags = DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | (FShowAccelChar ? 0 : DT_NOPREFIX);
    // an empty caption keeps the height of one line
    bool Empty = Caption().empty() || (FShowAccelChar && Caption() == "&");
    C.DrawText(Empty ? Caption() + " " : Caption(), R, Flags);
    int X = FLeft;
    // A right-aligned label keeps its right edge: at left 10 and width 65, a new width of 40 moves
    // it to 35, and the edge stays at 75. A centred one moves by half the difference, here 12, to
    // 22.
    if (!FWordWrap && FAlignment == taRightJustify) X = FLeft + FWidth - R.Width();
    else if (!FWordWrap && FAlignment == taCenter) X = FLeft + (FWidth - R.Width()) / 2;
    SetBounds(X, FTop, R.Width(), R.Height());
}

// Paint calls this twice when the layout is not at the top: once with DT_CALCRECT, where R
// receives the measured size, and once to draw.
void TCustomLabel::DoDrawText(TRect& R, unsigned Flags) {
    std::string T = Caption();
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    // Disabled text looks engraved: a light copy goes one pixel right and down, and the dark text
    // is drawn over it. R1 is a copy, so that R itself is not shifted.
    if (!Enabled()) {
        C->Font()->SetColor(clBtnHighlight);
        TRect R1 = R;
        R1.Left += 1;
        R1.Top += 1;
        R1.Right += 1;
        R1.Bottom += 1;
        C->DrawText(T, R1, Flags);
        C->Font()->SetColor(clBtnShadow);
    }
    C->DrawText(T, R, Flags);
    // the "&" letter is underlined (single line)
    char A = FShowAccelChar ? AcceleratorChar(T) : 0;
    // Nothing is underlined while measuring. With word wrap the line that holds the letter is not
    // known here, so the mark is left out too.
    if (A && !(Flags & DT_CALCRECT) && !(Flags & DT_WORDBREAK)) {
        std::string Plain = StripAccelerator(T);
        // index of the letter in the plain text
        size_t Pos = 0, Out = 0;
        // Counts as StripAccelerator does, with a doubled "&" as one character. In "A && &B" the
        // count reaches 4 at the single "&", and position 4 of "A & B" is the B.
        for (size_t i = 0; i < T.size(); ++i) {
            if (T[i] == '&') {
                if (i + 1 < T.size() && T[i + 1] == '&') {
                    ++i;
                    ++Out;
                    continue;
                }
                Pos = Out;
                break;
            }
            ++Out;
        }
        // The widths of the text before the letter and up to its end are the two ends of the
        // underline.
        int X0 = C->TextWidth(Plain.substr(0, Pos));
        int X1 = C->TextWidth(Plain.substr(0, Pos + 1));
        int W = C->TextWidth(Plain);
        int Left = R.Left;
        // Repeats the alignment that DrawText applied, so that the line falls under the drawn
        // letter.
        if (Flags & DT_CENTER) Left = R.Left + (R.Width() - W) / 2;
        else if (Flags & DT_RIGHT) Left = R.Right - W;
        int H = C->TextHeight(Plain);
        int Top = R.Top;
        if ((Flags & DT_SINGLELINE) && (Flags & DT_VCENTER)) Top = R.Top + (R.Height() - H) / 2;
        else if ((Flags & DT_SINGLELINE) && (Flags & DT_BOTTOM)) Top = R.Bottom - H;
        // One pixel below the baseline.
        int Y = Top + C->TextMetrics().tmAscent + 1;
        C->Pen()->SetColor(C->Font()->Color());
        C->Pen()->SetWidth(1);
        C->Pen()->SetStyle(psSolid);
        C->MoveTo(Left + X0, Y);
        C->LineTo(Left + X1, Y);
    }
}

void TCustomLabel::Paint() {
    TCanvas* C = Canvas();
    if (!C) return;
    TRect R = ClientRect();
    // A transparent label leaves what is already behind it.
    if (!FTransparent) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->FillRect(R);
    }
    C->Brush()->SetStyle(bsClear);
    unsigned Flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0);
    Flags |= FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
    // The text is measured first and then moved by changing R.Top. In a label 40 high with text 16
    // high, the top becomes 24 for the bottom layout and 12 for the centred one.
    if (FLayout != tlTop) {
        TRect CR = R;
        DoDrawText(CR, Flags | DT_CALCRECT);
        int H = CR.Height();
        if (FLayout == tlBottom) R.Top = R.Bottom - H;
        else R.Top = R.Top + (R.Height() - H) / 2;
    }
    DoDrawText(R, Flags);
}

// ---------------------------------------------------------------------------
// TCustomGroupBox
// ---------------------------------------------------------------------------
TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                  csReplicatable};
    FWidth = 185;
    FHeight = 105;
    FColor = clBtnFace;
}

TRect TCustomGroupBox::GetClientAlignRect() {
    // below the caption line, inside the etched frame
    TRect R = ClientRect();
    // The caption height used when there is no application object to measure a font with.
    int H = 13;
    if (QApplication::instance()) {
        QImage Img(1, 1, QImage::Format_RGB32);
        TCanvas C(&Img);
        C.SetFont(Font());
        H = C.TextHeight("0");
    }
    // A caption height of 13 puts the top of the area 15 pixels down. The other three sides leave
    // 2 pixels for the two lines of the frame.
    R.Top += H + 2;
    R.Left += 2;
    R.Right -= 2;
    R.Bottom -= 2;
    return R;
}

void TCustomGroupBox::WndProc(TMessage& M) {
    if (M.Msg == CM_TEXTCHANGED) {
        Invalidate();
        return;
    }
    if (M.Msg == CM_FONTCHANGED) {
        TCustomControl::WndProc(M);
        // The caption height comes from the font and shifts the area for aligned children, so they
        // are laid out again.
        Realign();
        return;
    }
    if (M.Msg == WM_GETDLGCODE) {
        // Says that the box wants no keys for itself.
        M.Result = 0;
        return;
    }
    TCustomControl::WndProc(M);
}

void TCustomGroupBox::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    int H = C->TextHeight("0");
    // The frame starts near the middle of the caption line: a height of 13 puts its top at 5.
    TRect R(0, H / 2 - 1, Width(), Height());
    // etched frame
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clBtnHighlight);
    // The light rectangle is drawn one pixel right and down of the dark one that follows. Together
    // they look like a groove, and the dark one must come last to lie on top.
    C->Rectangle(R.Left + 1, R.Top + 1, R.Right, R.Bottom);
    C->Pen()->SetColor(clBtnShadow);
    C->Rectangle(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
    std::string T = Caption();
    if (!T.empty()) {
        TRect TR(0, 0, 0, 0);
        C->DrawText(T, TR, DT_CALCRECT | DT_SINGLELINE);
        // The filled area is 2 pixels wider than the text and interrupts the frame behind it. The
        // text starts at 9, which leaves a pixel free on both sides.
        TR = TRect(8, 0, 8 + TR.Width() + 2, H);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->FillRect(TR);
        C->Brush()->SetStyle(bsClear);
        TR.Left += 1;
        if (!Enabled()) C->Font()->SetColor(clGrayText);
        C->DrawText(T, TR, DT_SINGLELINE | DT_LEFT);
    }
}

// ---------------------------------------------------------------------------
// TButtonControl / TButton
// ---------------------------------------------------------------------------
TButtonControl::TButtonControl(TComponent* AOwner) : TWidgetControl(AOwner) {
    FTabStop = true;
}

void TButtonControl::Click() { TWidgetControl::Click(); }

void TButtonControl::ApplyText() {
    // The "&" marks go along with the caption, since Qt reads them the same way. The base class
    // cast covers push buttons, check boxes and radio buttons.
    if (auto* B = dynamic_cast<QAbstractButton*>(W())) B->setText(QStr(Caption()));
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 75;
    FHeight = 25;
    FColor = clBtnFace;
    // Otherwise the button would take over its parent's colour in place of the button face.
    FParentColor = false;
}

QWidget* TButton::CreateWidget(QWidget* ParentWidget) {
    auto* B = new QPushButton(ParentWidget);
    // In a dialog, Qt would otherwise make a focused button the default one. Here FDefault alone
    // decides that, through SyncWidget.
    B->setAutoDefault(false);
    QObject::connect(B, &QPushButton::clicked, B, [this] {
        if (!FSyncing) SafeCall([this] { Click(); });
    });
    return B;
}

void TButton::SyncWidget() {
    if (auto* B = dynamic_cast<QPushButton*>(W())) B->setDefault(FDefault);
}

void TButton::SetDefault(bool Value) {
    FDefault = Value;
    if (W()) SyncWidget();
}

void TButton::Click() {
    // The modal result is set before the inherited Click, so what runs there finds it in place.
    if (TCustomForm* F = GetParentForm(); F && FModalResult != mrNone) F->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::WndProc(TMessage& M) {
    if (M.Msg == WM_KEYDOWN && M.WParam == VK_RETURN) {
        // Enter clicks the focused button itself
        TWinControl::WndProc(M);
        FKeyAfter = int(M.WParam);
        // Looked at again after the handlers: if one cleared or changed the key, there is no
        // click. FKeyAfter is set to 0 before Click, so the native widget does not act on Enter
        // and no field is touched after the click.
        if (M.WParam == VK_RETURN) {
            FKeyAfter = 0;
            Click();
        }
        return;
    }
    TButtonControl::WndProc(M);
}

// ---------------------------------------------------------------------------
// Check boxes and radio buttons: the class library's take a click anywhere on
// the control (not only on the box or its text), and draw their box 13 pixels
// wide with the text 4 pixels after it, so a caption has the room the
// designer gave it.
// ---------------------------------------------------------------------------
namespace {
// Changes just these measures and leaves the drawing and the rest to the style it wraps.
class TIndicatorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric M, const QStyleOption* O, const QWidget* W) const override {
        switch (M) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight: return 13;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing: return 4;
            default: return QProxyStyle::pixelMetric(M, O, W);
        }
    }
};
QStyle* IndicatorStyle() {
    // One style serves all these widgets, because setStyle does not take ownership. The
    // application object owns it, and if it is destroyed the pointer turns null and the next call
    // makes a new one.
    static QPointer<QStyle> S;
    if (!S) {
        S = new TIndicatorStyle;
        S->setParent(qApp);
    }
    return S.data();
}
template <class B> class TWholeHit : public B {
public:
    explicit TWholeHit(QWidget* Parent) : B(Parent) { this->setStyle(IndicatorStyle()); }

protected:
    // Qt asks this whether a mouse press counts for the button. Its own answer covers the box and
    // the text, this one the whole widget.
    bool hitButton(const QPoint& P) const override { return this->rect().contains(P); }
};
}  // namespace

// ---------------------------------------------------------------------------
// TCustomCheckBox
// ---------------------------------------------------------------------------
TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 97;
    FHeight = 17;
    FColor = clBtnFace;
}

QWidget* TCustomCheckBox::CreateWidget(QWidget* ParentWidget) {
    auto* B = new TWholeHit<QCheckBox>(ParentWidget);
    QObject::connect(B, &QCheckBox::clicked, B, [this] {
        if (!FSyncing) SafeCall([this] { UserToggled(); });
    });
    return B;
}

// Qt has already moved its own check mark when this runs, and with three states in another order,
// from unchecked to partly checked. The next state is therefore worked out from FState and written
// back over Qt's.
void TCustomCheckBox::UserToggled() {
    auto* B = dynamic_cast<QCheckBox*>(W());
    if (!B) return;
    // the class library's cycle: unchecked -> checked (-> grayed) -> unchecked
    TCheckBoxState Next = FState == cbUnchecked ? cbChecked
                          : FState == cbChecked ? (FAllowGrayed ? cbGrayed : cbUnchecked)
                                                : cbUnchecked;
    SetState(Next);
    // SetState may have run a click handler, so the widget is asked for again before it is brought
    // into line with FState.
    if (W()) SyncWidget();
}

void TCustomCheckBox::SyncWidget() {
    auto* B = dynamic_cast<QCheckBox*>(W());
    if (!B) return;
    TFlagScope S(FSyncing);
    B->setTristate(FAllowGrayed);
    B->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    // Alignment names the side of the text: with the text on the left, the right-to-left direction
    // puts the box on the right.
    B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Grayed is not a valid state without AllowGrayed and becomes unchecked. This comes before the
    // comparison, so an unchecked box sees no change and fires no click.
    if (Value == cbGrayed && !FAllowGrayed) Value = cbUnchecked;
    if (FState == Value) return;
    FState = Value;
    // The widget is updated before Click, so a handler finds both in the same state. A change made
    // by code clicks as well, except while loading.
    if (W()) SyncWidget();
    if (!Loading()) Click();
}

void TCustomCheckBox::SetAllowGrayed(bool Value) {
    FAllowGrayed = Value;
    // Written directly and not through SetState, so losing the grayed state this way fires no
    // click.
    if (!Value && FState == cbGrayed) FState = cbUnchecked;
    if (W()) SyncWidget();
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    if (W()) SyncWidget();
}

// ---------------------------------------------------------------------------
// TRadioButton
// ---------------------------------------------------------------------------
TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 113;
    FHeight = 17;
    FColor = clBtnFace;
}

QWidget* TRadioButton::CreateWidget(QWidget* ParentWidget) {
    auto* B = new TWholeHit<QRadioButton>(ParentWidget);
    B->setAutoExclusive(false);  // the control unchecks its siblings itself
    QObject::connect(B, &QRadioButton::clicked, B, [this] {
        if (FSyncing) return;
        SafeCall([this] {
            // Without Qt's exclusive mode, a click on a checked radio button clears its mark.
            // SyncWidget sets it again, as FChecked has not changed.
            if (FChecked) {
                if (W()) SyncWidget();  // a checked radio button stays checked: no click
            } else {
                SetChecked(true);
            }
        });
    });
    return B;
}

void TRadioButton::SyncWidget() {
    auto* B = dynamic_cast<QRadioButton*>(W());
    if (!B) return;
    TFlagScope S(FSyncing);
    B->setChecked(FChecked);
    B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    // Set before the siblings are touched, so that they and the click handler find the new state.
    FChecked = Value;
    if (W()) SyncWidget();
    // Unchecking ends here, with no sibling loop and no click, so the calls below go one level
    // deep. If A is checked and the user picks B, A is cleared silently and then B alone fires
    // Click.
    if (!Value) return;
    // The radio buttons directly under one parent form the group. They are cleared before Click,
    // so a handler finds the group settled.
    if (TWinControl* P = Parent()) {
        for (int i = 0; i < P->ControlCount(); ++i)
            if (auto* R = dynamic_cast<TRadioButton*>(P->Controls(i)); R && R != this) R->SetChecked(false);
    }
    if (!Loading()) Click();
}
