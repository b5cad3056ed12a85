// Roll-up bar: a panel with its own title bar and four small buttons; it rolls
// up to the title bar and down to HeightMax, at once or in steps, and can be
// dragged by the title bar.
#include "Vndmisc2.h"

#include <algorithm>

namespace {
constexpr int RollSteps[] = {0, 50, 25, 10};
}

TRollBar::TRollBar(TComponent* AOwner) : TCustomPanel(AOwner) {
    FCapHeight = 18;
    FButtonSize = 16;
    FCloseBtn = MakeButton("X", "Close", &TRollBar::CloseBtnClick);
    FRollDownBtn = MakeButton("D", "Roll\rDown", &TRollBar::RollDownBtnClick);
    FRollUpBtn = MakeButton("U", "Roll\rUp", &TRollBar::RollUpBtnClick);
    FMenuBtn = MakeButton("M", "Menu", &TRollBar::MenuBtnClick);
    TCustomPanel::SetCaption("");
    SetBounds(Left(), Top(), 130, 150);
    FHeightMax = 145;
    FCanClose = true;
    FCanRoll = true;
    FCaption = "RollBar";
    FColCaptBack = clMaroon;
    FColCaption = clYellow;
    Font()->SetName("Arial");
    Font()->SetSize(9);
    Font()->SetStyle(TFontStyles{});
    FDown = true;
    FPainted = false;
    OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { BarMouseDown(S, B, Sh, X, Y); };
    OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { BarMouseMove(S, Sh, X, Y); };
    OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { BarMouseUp(S, B, Sh, X, Y); };
}

TRollBar::~TRollBar() {
    for (TSpeedButton** b : {&FCloseBtn, &FRollDownBtn, &FRollUpBtn, &FMenuBtn}) {
        delete *b;
        *b = nullptr;
    }
}

TSpeedButton* TRollBar::MakeButton(const char* Caption, const char* Hint, void (TRollBar::*Handler)(TObject*)) {
    auto* b = new TSpeedButton(nullptr);
    b->SetParent(this);
    b->SetBounds(0, 0, 16, 16);
    b->Font()->SetName("Arial");
    b->Font()->SetSize(8);
    b->Font()->SetStyle(TFontStyles{fsBold});
    b->Font()->SetColor(clBlue);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
    return b;
}

void TRollBar::Notification(TComponent* AComponent, TOperation Operation) {
    const bool MenuGoes = Operation == opRemove && AComponent && AComponent == PopupMenu();
    TCustomPanel::Notification(AComponent, Operation);
    if (MenuGoes && !ComponentState().Contains(csDestroying)) Invalidate();  // the menu button goes
}

void TRollBar::SetPopupMenu(TPopupMenu* Value) {
    if (Value == PopupMenu()) return;
    TCustomPanel::SetPopupMenu(Value);
    Invalidate();
}

void TRollBar::SetRollSpeed(trRollSpeed Value) {
    FRollSpeed = Value;
    FRollStep = RollSteps[std::clamp(int(Value), 0, 3)];
}

void TRollBar::SetHeightMax(int Value) {
    FHeightMax = Value;
    if (FDown) SetHeight(Value);
}

void TRollBar::SetDown(bool Value) {
    if (Value == FDown) return;
    if (!FPainted) {
        FDown = Value;
        return;
    }
    if (Value) MoveDown();
    else MoveUp();
}

void TRollBar::SetCaption(const std::string& Value) {
    FCaption = Value;
    DrawTitleBar();
}

void TRollBar::SetColBack(TColor Value) {
    FColCaptBack = Value;
    DrawTitleBar();
}

void TRollBar::SetColCaption(TColor Value) {
    FColCaption = Value;
    Invalidate();
}

void TRollBar::SetCanClose(bool Value) {
    FCanClose = Value;
    FCloseBtn->SetVisible(Value);
}

void TRollBar::SetCanRoll(bool Value) {
    FCanRoll = Value;
    FRollDownBtn->SetEnabled(Value);
    FRollUpBtn->SetEnabled(Value);
}

void TRollBar::SetCapHeight(int Value) {
    Value = std::clamp(Value, 13, 20);
    if (Value == FCapHeight) return;
    FCapHeight = Value;
    FButtonSize = Value - 2;
    const bool bold = FCapHeight > 15;
    Font()->SetHeight(FCapHeight);
    Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    for (TSpeedButton* b : {FCloseBtn, FRollDownBtn, FRollUpBtn, FMenuBtn}) {
        b->SetBounds(b->Left(), b->Top(), FButtonSize, FButtonSize);
        b->Font()->SetHeight(FButtonSize);
        b->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    }
    Invalidate();
}

void TRollBar::CloseBtnClick(TObject*) {
    SetVisible(false);
    if (OnClose) OnClose(this);
}

void TRollBar::RollDownBtnClick(TObject*) {
    MoveDown();
    if (OnUpDown) OnUpDown(this);
}

void TRollBar::RollUpBtnClick(TObject*) {
    MoveUp();
    if (OnUpDown) OnUpDown(this);
}

void TRollBar::MenuBtnClick(TObject*) {
    if (!FPopupMenu || !FPopupMenu->Items() || FPopupMenu->Items()->Count() == 0) return;
    TPoint p = ClientToScreen(TPoint{FMenuBtn->Left(), FTitleRect.Bottom + 4});
    FPopupMenu->Popup(p.X, p.Y);
}

void TRollBar::StepHeight(int H) {
    SetClientHeight(std::max(0, H));
    ForceUpDate(this);
    Update();
}

void TRollBar::ShowRollButtons(bool IsDown) {
    FRollUpBtn->SetVisible(IsDown);
    FRollDownBtn->SetVisible(!IsDown);
}

void TRollBar::MoveUp() {
    FDown = false;
    if (FRollStep > 0 && Height() > FRolledHeight) {
        FRolling = true;
        // Each step goes from the previous height; the count of steps is bounded
        // even when the height is held (by alignment, say).
        int h = Height();
        for (;;) {
            StepHeight(h);
            if (Height() <= FRolledHeight || h <= FRolledHeight) break;
            h -= FRollStep;
        }
    }
    ShowRollButtons(false);
    SetHeight(FRolledHeight);
    FRolling = false;
    DrawTitleBar();
}

void TRollBar::MoveDown() {
    BringToFront();
    FRolling = true;
    if (FRollStep > 0) {
        const int grow = (FRollStep * 2) / 3;
        int h = Height();
        while (h < FHeightMax) {
            StepHeight(h);
            h = std::max(Height(), h) + grow;
        }
    }
    ShowRollButtons(true);
    FDown = true;
    SetHeight(FHeightMax);
    FRolling = false;
    DrawTitleBar();
}

void TRollBar::Paint() {
    if (Width() < 60) SetWidth(60);
    TCustomPanel::Paint();
    if (!FRolling) {
        FMenuBtn->SetVisible(FPopupMenu != nullptr);
        FPainted = true;
        Canvas()->Font()->SetColor(FColCaption);
    }
    FTitleRect = TRect{1, 1, Width() - 2, FCapHeight - 1};
    FRolledHeight = FCapHeight;
    if (BevelOuter() != bvNone || BevelInner() != bvNone || BorderStyle() == bsSingle) ++FRolledHeight;
    if (BevelOuter() != bvNone) {
        FTitleRect.Left += BevelWidth();
        FTitleRect.Top += BevelWidth();
        FTitleRect.Bottom += BevelWidth();
        FTitleRect.Right -= BevelWidth();
        FRolledHeight += 2 * BevelWidth();
    }
    if (BevelInner() != bvNone) {
        const int d = BevelWidth() + BorderWidth();
        FTitleRect.Left += d;
        FTitleRect.Top += d;
        FTitleRect.Bottom += d;
        FTitleRect.Right -= d;
        FRolledHeight += 2 * BevelWidth() + BorderWidth();
    }
    if (BorderStyle() == bsSingle) ++FRolledHeight;

    if (Height() < FRolledHeight) SetHeight(FRolledHeight);
    if (FDown && ComponentState().Contains(csDesigning)) FHeightMax = Height();
    if (FHeightMax < FRolledHeight) FHeightMax = FRolledHeight;

    const int top = FTitleRect.Top;
    FCloseBtn->SetBounds(FTitleRect.Left, top, FButtonSize, FButtonSize);
    FRollUpBtn->SetBounds(FTitleRect.Right - FButtonSize, top, FButtonSize, FButtonSize);
    FRollDownBtn->SetBounds(FTitleRect.Right - FButtonSize, top, FButtonSize, FButtonSize);
    FMenuBtn->SetBounds(FCloseBtn->Left() + FButtonSize + 2, top, FButtonSize, FButtonSize);

    if (FRolling) {
        DrawTitleBar();
        return;
    }
    // At the final size these only set the buttons and draw the title.
    if (FDown) {
        if (Height() != FHeightMax) MoveDown();
        else ShowRollButtons(true), DrawTitleBar();
    } else {
        if (Height() != FRolledHeight) MoveUp();
        else ShowRollButtons(false), DrawTitleBar();
    }
    DrawTitleBar();
}

void TRollBar::DrawTitleBar() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());
    C->Font()->SetColor(FColCaption);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColCaptBack);
    const int x = (FMenuBtn->Visible() ? FMenuBtn->Left() : FCloseBtn->Left()) + FButtonSize + 6;
    C->TextRect(FTitleRect, x, FTitleRect.Top - 1, FCaption);
    // The text box covers the buttons' place: let them draw themselves again.
    for (TSpeedButton* b : {FCloseBtn, FRollDownBtn, FRollUpBtn, FMenuBtn})
        if (b->Visible()) b->Invalidate();
}

void TRollBar::BarMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    BringToFront();
    if (FCanMove && X >= FTitleRect.Left && X < FTitleRect.Right && Y >= FTitleRect.Top && Y < FTitleRect.Bottom) {
        FDragging = true;
        FLastPoint = ClientToScreen(TPoint{X, Y});
        SetMouseCapture(true);
    }
}

void TRollBar::BarMouseMove(TObject*, TShiftState, int X, int Y) {
    if (!FDragging) return;
    const TPoint p = ClientToScreen(TPoint{X, Y});
    SetBounds(Left() + p.X - FLastPoint.X, Top() + p.Y - FLastPoint.Y, Width(), Height());
    FLastPoint = p;
}

void TRollBar::BarMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    if (!FDragging) return;
    FDragging = false;
    SetMouseCapture(false);
}
