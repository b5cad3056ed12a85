// TCustomUpDown: two arrow buttons painted by the layer.
#include "ComCtrls.h"

#include <algorithm>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Windows.h"

// Paints and runs a pair of arrow buttons that step a number kept between two limits and mirror it
// as text in an associated control. A mouse press or arrow key goes to Step, which first reads
// back what the associated control's text holds, asks OnChanging, moves the position and writes
// the text again. While the mouse button stays down, a timer repeats Step for the button recorded
// in FPressed. While the component loads, clamping, text updates and resizing of the buddy are
// held back, and Loaded attaches the buddy again.
TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    FWidth = 15;
    FHeight = 25;
    FColor = clBtnFace;
    FParentColor = false;
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque};
}

// The timer goes first because its handler captures this. The buddy is then told to drop the free
// notification, so it will not call back into a destroyed up-down.
TCustomUpDown::~TCustomUpDown() {
    FRepeat.reset();
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
}

void TCustomUpDown::StopRepeat() {
    if (FRepeat) FRepeat->SetEnabled(false);
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

void TCustomUpDown::UndoAutoResizing(TWinControl* Value) {
    // the previous buddy gets its width back
    if (!Value) return;
    Value->SetWidth(Value->Width() + Width());
}

void TCustomUpDown::SetAssociate(TWinControl* Value) {
    if (Value == FAssociate) return;
    if (Value == this) throw EInvalidOperation("An up-down cannot be associated with itself");
    if (FAssociate) {
        if (!ComponentState().Contains(csLoading)) UndoAutoResizing(FAssociate);
        FAssociate->RemoveFreeNotification(this);
    }
    FAssociate = Value;
    if (!Value) return;
    // Asks to be told when the buddy is destroyed; Notification then clears FAssociate, which
    // would otherwise dangle.
    Value->FreeNotification(this);
    if (!ComponentState().Contains(csLoading)) {
        // sit at the buddy's edge, as tall as it is
        if (Parent() != Value->Parent() && Value->Parent()) SetParent(Value->Parent());
        int W = Width();
        // With a 15 wide up-down and a buddy at Left 10, Width 100: at the right the buddy shrinks
        // to 85 and the up-down sits at 95; at the left the buddy moves to 25 with width 85 and
        // the up-down sits at 10.
        if (FAlignButton == udRight) {
            Value->SetWidth(std::max(0, Value->Width() - W));
            SetBounds(Value->Left() + Value->Width(), Value->Top(), W, Value->Height());
        } else {
            Value->SetBounds(Value->Left() + W, Value->Top(), std::max(0, Value->Width() - W), Value->Height());
            SetBounds(Value->Left() - W, Value->Top(), W, Value->Height());
        }
        UpdateAssociate();
    }
}

void TCustomUpDown::Loaded() {
    TCustomControl::Loaded();
    if (FAssociate) {
        TWinControl* A = FAssociate;
        // SetAssociate returns at once for the value it already has, so the field is emptied first
        // to make it run the placement that was skipped during loading.
        FAssociate = nullptr;
        A->RemoveFreeNotification(this);
        SetAssociate(A);
    }
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
    if (FAlignButton == Value) return;
    FAlignButton = Value;
    if (FAssociate && !ComponentState().Contains(csLoading)) {
        TWinControl* A = FAssociate;
        SetAssociate(nullptr);
        SetAssociate(A);
    }
}

void TCustomUpDown::SetMin(int Value) {
    FMin = Value;
    SetPosition(FPosition);
}
void TCustomUpDown::SetMax(int Value) {
    FMax = Value;
    SetPosition(FPosition);
}

void TCustomUpDown::SetPosition(int Value) {
    int Lo = std::min(FMin, FMax), Hi = std::max(FMin, FMax);
    // While loading, the value is stored unclamped, because Min and Max may not have been read
    // yet.
    if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, Lo, Hi);
    FPosition = Value;
    UpdateAssociate();
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    // Width and height change places, so a 15 by 25 vertical control becomes 25 by 15. While
    // loading, the stored bounds are left alone.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TCustomUpDown::SetThousands(bool Value) {
    FThousands = Value;
    UpdateAssociate();
}

static std::string Grouped(int V, bool Thousands) {
    // Widened to 64 bits before the sign is dropped, since the lowest int has no positive int
    // counterpart.
    std::string S = std::to_string(V < 0 ? -int64_t(V) : int64_t(V));
    if (Thousands && ThousandSeparator) {
        // Works from the right so that earlier insertions do not shift later places: 1234567 has 7
        // digits, gets separators at 4 and then 1, and becomes 1,234,567.
        for (int i = int(S.size()) - 3; i > 0; i -= 3) S.insert(size_t(i), 1, ThousandSeparator);
    }
    return V < 0 ? "-" + S : S;
}

void TCustomUpDown::UpdateAssociate() {
    if (!FAssociate || ComponentState().Contains(csLoading)) return;
    FAssociate->SetText(Grouped(FPosition, FThousands));
}

void TCustomUpDown::ReadAssociate() {
    if (!FAssociate) return;
    // Separators, blanks and underscores are dropped before parsing, so "1,234" is read as 1234
    // when the separator is a comma, then clamped to the range.
    std::string T;
    for (char C : FAssociate->Text())
        if (C != ThousandSeparator && C != ' ' && C != '_') T += C;
    int V = 0;
    if (!TryStrToInt(T, V)) return;  // keeps the position for text that is no number
    int Lo = std::min(FMin, FMax), Hi = std::max(FMin, FMax);
    FPosition = std::clamp(V, Lo, Hi);
}

void TCustomUpDown::Step(TUDBtnType Button) {
    ReadAssociate();
    bool Allow = true;
    if (OnChanging) OnChanging(this, Allow);
    if (!Allow) return;
    // With Max below Min the direction flips, so btNext still moves toward Max.
    int Dir = (Button == btNext ? 1 : -1) * (FMax < FMin ? -1 : 1);
    int Lo = std::min(FMin, FMax), Hi = std::max(FMin, FMax);
    // Summed in 64 bits so that a position near the int limits cannot overflow. With range 0 to
    // 100 and increment 1, stepping next from 100 gives 101, which becomes 0 when wrapping and
    // stays 100 otherwise.
    int64_t N = int64_t(FPosition) + int64_t(Dir) * FIncrement;
    if (N > Hi) N = FWrap ? Lo : Hi;
    if (N < Lo) N = FWrap ? Hi : Lo;
    FPosition = int(N);
    UpdateAssociate();
    if (OnClick) OnClick(this, Button);
}

void TCustomUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    // The split has to match the rectangles in Paint: the upper half is next when vertical, the
    // right half when horizontal.
    bool Next = FOrientation == udVertical ? Y < Height() / 2 : X >= Width() / 2;
    FPressed = Next ? btNext : btPrev;
    Repaint();
    Step(Next ? btNext : btPrev);
    // held down: the button repeats, first after a pause, then faster
    if (!FRepeat) {
        FRepeat = std::make_unique<TTimer>(nullptr);
        FRepeat->OnTimer = [this](TObject*) {
            if (FPressed < 0 || !Enabled()) {
                StopRepeat();
                return;
            }
            // The first tick comes after RepeatDelay; from then on the shorter RepeatInterval
            // applies.
            FRepeat->SetInterval(RepeatInterval);
            Step(TUDBtnType(FPressed));
        };
    }
    // Switching off and on restarts the wait, so a new press gets the full first pause even after
    // an earlier repeat.
    FRepeat->SetEnabled(false);
    FRepeat->SetInterval(RepeatDelay);
    FRepeat->SetEnabled(true);
}

void TCustomUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    StopRepeat();
    if (FPressed >= 0) {
        FPressed = -1;
        Invalidate();
    }
}

void TCustomUpDown::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (!FArrowKeys) return;
    if (Key == VK_UP || Key == VK_RIGHT) Step(btNext);
    else if (Key == VK_DOWN || Key == VK_LEFT) Step(btPrev);
}

void TCustomUpDown::Paint() {
    TCanvas* C = Canvas();
    int W = Width(), H = Height();
    TRect A, B;  // A: next, B: prev
    if (FOrientation == udVertical) {
        A = TRect(0, 0, W, H / 2);
        B = TRect(0, H / 2, W, H);
    } else {
        B = TRect(0, 0, W / 2, H);
        A = TRect(W / 2, 0, W, H);
    }
    bool On = Enabled();
    auto Arrow = [&](const TRect& R, int Dir, bool Down) {
        DrawButtonFace(C, R, 1, bsNew, false, Down, false);
        int Cx = (R.Left + R.Right) / 2 + (Down ? 1 : 0), Cy = (R.Top + R.Bottom) / 2 + (Down ? 1 : 0);
        // A quarter of the shorter side, at least 1. A 15 by 25 vertical control has a 15 by 12
        // upper button, so S is 3 and the unpressed up arrow has corners (4,7), (10,7) and (7,4).
        int S = std::max(1, std::min(R.Width(), R.Height()) / 4);
        std::vector<TPoint> P;
        switch (Dir) {
            case 0: P = {TPoint(Cx - S, Cy + S / 2), TPoint(Cx + S, Cy + S / 2), TPoint(Cx, Cy - S / 2 - 1)}; break;
            case 1: P = {TPoint(Cx - S, Cy - S / 2), TPoint(Cx + S, Cy - S / 2), TPoint(Cx, Cy + S / 2 + 1)}; break;
            case 2: P = {TPoint(Cx + S / 2, Cy - S), TPoint(Cx + S / 2, Cy + S), TPoint(Cx - S / 2 - 1, Cy)}; break;
            default: P = {TPoint(Cx - S / 2, Cy - S), TPoint(Cx - S / 2, Cy + S), TPoint(Cx + S / 2 + 1, Cy)}; break;
        }
        C->Pen()->SetColor(On ? clBtnText : clGrayText);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(On ? clBtnText : clGrayText);
        C->Polygon(P);
    };
    if (FOrientation == udVertical) {
        Arrow(A, 0, FPressed == btNext);
        Arrow(B, 1, FPressed == btPrev);
    } else {
        Arrow(B, 2, FPressed == btPrev);
        Arrow(A, 3, FPressed == btNext);
    }
}
