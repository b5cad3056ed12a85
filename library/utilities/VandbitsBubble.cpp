// Vandbits: the information bubble (TCustomBitWin and TBitWin).
#include <algorithm>

#include "Vandbits.h"

namespace {
// Sample of 52 letters, 26 lower-case and 26 upper-case, whose total width MeasureFont divides by
// its length to get an average character width.
const std::string CharSample = "abcdefghijklmnopqrstutsxyzABCDEFGHIJKLMNOPQRSTUtsXYZ";

bool Designing(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }

// A component created by an owner that is being designed is designed too.
void InheritDesigning(TComponent* C, TComponent* Owner) {
    // Called at the start of both constructors, because each then asks Designing(this) to decide
    // whether to do its run-time work.
    if (Owner && Designing(Owner) && !Designing(C)) C->SetDesigning(true, false);
}

// The messages that end a showing: activation, keys, mouse buttons, dropped
// files and hot keys.
bool EndsShowing(UINT M) {
    // 513 to 521 covers the button messages of the left, right and middle buttons. Mouse movement
    // (512) lies just outside the range, since AppIdle deals with it by comparing positions.
    return M == WM_MOUSEACTIVATE || (M >= WM_KEYDOWN && M <= WM_CHAR) || (M >= WM_SYSKEYDOWN && M <= 262) ||
           (M >= 513 && M <= 521) || M == WM_DROPFILES || M == WM_HOTKEY;
}
}  // namespace

// ---------------------------------------------------------------------------
// TCustomBitWin
// ---------------------------------------------------------------------------
TCustomBitWin::TCustomBitWin(TComponent* AOwner) : TCustomControl(AOwner) {
    InheritDesigning(this, AOwner);
    SetVisible(false);
    SetBounds(0, 0, 30, 15);
    FColor = TColor(0x80FFFF);
    FParentColor = false;
    MeasureFont(2);
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    // The timer only raises a flag; the showing itself happens in the next AppIdle pass that finds
    // it set.
    FTimer->OnTimer = [this](TObject*) { FElapsed = true; };
    // Posted rather than called, so the hooks are installed once messages are pumped. By then
    // TBitWin::SetParent may already have chosen a window, and the main form is only the fallback.
    if (!Designing(this)) PostMessage(Handle(), WM_USER, 0, 0);
}

TCustomBitWin::~TCustomBitWin() {
    // Each hook is kept under this window's own key, so removing it leaves the
    // hooks of other bubbles (older or newer) as they are.
    RemoveIdleHook(this);
    RemoveMessageHook(this);
}

// Extra is added to the text height in pixels. The width is at least 1, so Paint's estimate cannot
// collapse: a sample 312 pixels wide gives 312 / 52 = 6.
void TCustomBitWin::MeasureFont(int Extra) {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    FLineHeight = C->TextHeight("My") + Extra;
    FCharWidth = std::max(1, C->TextWidth(CharSample) / int(CharSample.size()));
}

void TCustomBitWin::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        if (!Parent() && Application->MainForm()) SetParent(Application->MainForm());
        // FHooked keeps a repeated message from adding the hooks twice; without a parent there is
        // no window to watch, so none are added.
        if (!Parent() || FHooked) return;
        AddIdleHook(this, [this](TObject* Sender, bool& Done) { AppIdle(Sender, Done); });
        AddMessageHook(this, [this](TMsg& Msg, bool& Handled) { AppMessage(Msg, Handled); });
        FHooked = true;
        return;
    }
    TCustomControl::WndProc(Message);
}

// A null font keeps the present one but still measures it again.
void TCustomBitWin::FontChange(TFont* AFont) {
    if (AFont) Font()->Assign(AFont);
    MeasureFont(1);
    SetHeight(FLineHeight);
    Invalidate();
}

void TCustomBitWin::SetInfo(const std::string& Value) {
    // Paint turns "^M" into CR LF inside FInfo, so this compares with the converted text: giving
    // "a^Mb" again after a paint counts as a change.
    if (Value == FInfo) return;
    FInfo = Value;
    Repaint();
}
void TCustomBitWin::SetShowDelay(int Value) { FShowDelay = std::clamp(Value, 60, 10000); }
void TCustomBitWin::SetOffSetX(int Value) { FOffSetX = std::clamp(Value, -50, 50); }
void TCustomBitWin::SetOffSetY(int Value) { FOffSetY = std::clamp(Value, -20, 20); }
void TCustomBitWin::SetOriginHor(TbsOriginH Value) {
    if (Value == FOriginHor) return;
    FOriginHor = Value;
    Invalidate();
}
void TCustomBitWin::SetOriginVert(TbsOriginV Value) {
    if (Value == FOriginVert) return;
    FOriginVert = Value;
    Invalidate();
}
// OnHide does not fire here. Clearing the flag shows nothing by itself; AppIdle has to count down
// the delay first.
void TCustomBitWin::SetHide(bool Value) {
    FHide = Value;
    if (Value && Parent()) SetVisible(false);
}
void TCustomBitWin::SetColor(TColor Value) {
    FColor = Value;
    FParentColor = false;
    Invalidate();
}

// A stopped timer sends AppIdle back to its arming step, so a mouse that stays put brings the
// bubble up again after another full delay. OnHide runs last and sees the state already reset.
void TCustomBitWin::HideBubble(bool FireOnHide) {
    SetVisible(false);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(0);
    FElapsed = false;
    if (FireOnHide && OnHide) OnHide(this);
}

// Works as a small state machine over successive idle passes: a moved mouse resets the countdown,
// a resting one starts it, and a later pass after the timer has fired shows the bubble. With the
// default delay the mouse must rest for about 2000 ms.
void TCustomBitWin::AppIdle(TObject*, bool&) {
    HandleNeeded();
    TWinControl* P = Parent();
    if (FHide || !P || !Application->Active()) return;
    TPoint Origin = P->ClientOrigin();
    TRect Area(Origin.X, Origin.Y, Origin.X + P->Width(), Origin.Y + P->Height());
    TPoint Mouse;
    GetCursorPos(&Mouse);
    bool Inside = Mouse.X >= Area.Left && Mouse.X < Area.Right && Mouse.Y >= Area.Top && Mouse.Y < Area.Bottom;
    if (Inside) {
        FBubblePos = Mouse;
        if (Mouse != FLastPos) {
            FLastPos = Mouse;
            if (Visible()) {
                SetVisible(false);
                // Lets the hiding take effect before the watched window is asked to redraw. This
                // path does not fire OnHide.
                Application->ProcessMessages();
                P->Invalidate();
            }
            FTimer->SetEnabled(false);
            FTimer->SetInterval(0);
            FElapsed = false;
        } else if (!FTimer->Enabled() || FTimer->Interval() == 0) {
            FTimer->SetInterval(unsigned(FShowDelay));
            FTimer->SetEnabled(true);
            FElapsed = false;
            FArmed = true;
        } else if (FElapsed && FArmed) {
            TPoint Pos = P->ScreenToClient(FBubblePos);
            // Starts as false, so without an OnShow handler that sets it the bubble stays hidden.
            bool Show = false;
            std::string Text = FInfo;
            if (OnShow) OnShow(this, Pos, Text, Show);
            // Back to screen coordinates, which Paint expects. This must precede SetInfo, whose
            // repaint already uses the position.
            FBubblePos = P->ClientToScreen(Pos);
            SetInfo(Text);
            if (Show) {
                Repaint();  // lay out at the new position before it shows
                BringToFront();
            }
            SetVisible(Show);
            // Disarmed even when the handler declines, so it is asked once per countdown although
            // FElapsed stays true.
            FArmed = false;
        }
    } else if (Visible()) {
        HideBubble(true);
    }
}

// Handled is left alone, so the message still reaches its target.
void TCustomBitWin::AppMessage(TMsg& Msg, bool&) {
    if (EndsShowing(Msg.message) && Visible()) HideBubble(true);
}

void TCustomBitWin::Paint() {
    // Lines end at CR LF or at "^M" (which becomes CR LF).
    int Lines = 1;
    std::size_t Longest = 0, Current = 0;
    std::string& T = FInfo;
    // Texts of one or two characters are not scanned and count as a single line.
    if (T.size() > 2) {
        for (std::size_t i = 0; i < T.size(); ++i) {
            bool Break = false;
            if (i + 1 < T.size() && T[i] == '^' && T[i + 1] == 'M') {
                T[i] = '\r';
                T[i + 1] = '\n';
                Break = true;
            } else if (i + 1 < T.size() && T[i] == '\r' && T[i + 1] == '\n') {
                Break = true;
            }
            if (Break) {
                Longest = std::max(Longest, Current);
                Current = 0;
                ++Lines;
                // Skips the second character of the pair, so it is not counted as text.
                ++i;
            } else {
                ++Current;
            }
        }
        Longest = std::max(Longest, Current);
    }
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    int W;
    if (Lines == 1) {
        W = C->TextWidth(T + "n");
    } else {
        // Longest is 0 here only when the text is nothing but breaks; its size then stands in.
        if (Longest == 0) Longest = T.size();
        // An estimate from the average width: "Hi^MWorld" has two lines with Longest 5, so at 6
        // pixels per character W is (5 + 4) * 6 + 2 = 56.
        W = int(Longest + 4) * FCharWidth + 2;
    }
    W = std::max(W, 10);
    int H = Lines * FLineHeight;
    int L = FBubblePos.X + FOffSetX;
    // The origin names the point of the bubble that sits at the mouse: X 100 with W 56 and no
    // offset gives L = 72 when centred, 44 when right.
    if (FOriginHor == bwhCenter) L -= W / 2;
    else if (FOriginHor == bwhRight) L -= W;
    // The vertical offset is subtracted, so a positive value moves the bubble up.
    int Tp = FBubblePos.Y - FOffSetY;
    if (FOriginVert == bwvCenter) Tp -= H / 2;
    else if (FOriginVert == bwvBottom) Tp -= H;
    TPoint Local = Parent() ? Parent()->ScreenToClient(TPoint(L, Tp)) : TPoint(L, Tp);
    // Bounds are set only when they differ, so a paint that finds the layout settled does not
    // trigger another resize.
    if (Local.X != Left() || Local.Y != Top() || W != Width() || H != Height()) SetBounds(Local.X, Local.Y, W, H);
    C->Brush()->SetColor(FColor);
    C->Brush()->SetStyle(bsSolid);
    TRect R = ClientRect();
    C->FillRect(R);
    C->Brush()->SetStyle(bsClear);
    R.Left += 1;
    C->DrawText(T, R, DT_WORDBREAK | DT_NOPREFIX);
}

// ---------------------------------------------------------------------------
// TBitWin
// ---------------------------------------------------------------------------
TBitWin::TBitWin(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->SetName("MS Sans Serif");
    FFont->SetSize(8);
    FFont->SetColor(clInfoText);
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    InheritDesigning(this, AOwner);
    if (!Designing(this)) {
        FBitWin = new TCustomBitWin(this);
        FBitWin->SetOriginVert(FOriginVert);
        FBitWin->SetOriginHor(FOriginHor);
        FBitWin->SetColor(FColor);
        FBitWin->SetShowDelay(FShowDelay);
        FBitWin->FontChange(FFont.get());
        FBitWin->SetInfo(FInfo);
        // Needed because the watched window can free the pop-up; Notification then clears FBitWin,
        // Live() turns false and the setters only store their values.
        FBitWin->FreeNotification(this);
    }
}

// The pop-up is a child of the watched window, which frees it when it goes
// first; neither is used after that.
void TBitWin::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FBitWin) FBitWin = nullptr;
    if (AComponent == FParent) FParent = nullptr;
}

TBitWin::~TBitWin() = default;

void TBitWin::FontChanged(TObject*) {
    if (Live()) FBitWin->FontChange(FFont.get());
}

// A null value drops the reference and its notification, but the pop-up keeps the window it
// already had.
void TBitWin::SetParent(TWinControl* Value) {
    if (FParent && FParent != Value) FParent->RemoveFreeNotification(this);
    FParent = Value;
    if (Value) Value->FreeNotification(this);
    if (Value && Live()) {
        FParentSet = true;
        FBitWin->SetParent(Value);
        FBitWin->FontChange(FFont.get());
    }
}
void TBitWin::SetInfo(const std::string& Value) {
    FInfo = Value;
    if (Live()) FBitWin->SetInfo(Value);
}
void TBitWin::SetShowDelay(int Value) {
    // Stored as given, while the pop-up clamps its own copy: 20 reads back as 20 here but the
    // bubble waits 60 ms. The offsets behave the same way.
    FShowDelay = Value;
    if (Live()) FBitWin->SetShowDelay(Value);
}
void TBitWin::SetOffSetX(int Value) {
    FOffSetX = Value;
    if (Live()) FBitWin->SetOffSetX(Value);
}
void TBitWin::SetOffSetY(int Value) {
    FOffSetY = Value;
    if (Live()) FBitWin->SetOffSetY(Value);
}
void TBitWin::SetOriginHor(TbsOriginH Value) {
    FOriginHor = Value;
    if (Live()) FBitWin->SetOriginHor(Value);
}
void TBitWin::SetOriginVert(TbsOriginV Value) {
    FOriginVert = Value;
    if (Live()) FBitWin->SetOriginVert(Value);
}
bool TBitWin::Hide() const { return Live() ? FBitWin->Hide() : FHide; }
void TBitWin::SetHide(bool Value) {
    FHide = Value;
    if (Live()) FBitWin->SetHide(Value);
}
void TBitWin::SetColor(TColor Value) {
    FColor = Value;
    if (Live()) FBitWin->SetColor(Value);
}
void TBitWin::SetOnShow(TBitWinEvent Value) {
    FOnShow = Value;
    // The pop-up calls its own copy of the handler and passes itself as Sender, not this
    // component.
    if (Live()) FBitWin->OnShow = Value;
}
void TBitWin::SetOnHide(TNotifyEvent Value) {
    FOnHide = Value;
    if (Live()) FBitWin->OnHide = Value;
}
