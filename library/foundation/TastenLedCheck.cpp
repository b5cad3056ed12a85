// TLedCheck: a caption with a round or square LED, used as indicator,
// momentary LED button, check box or radio button.
#include <algorithm>
#include <cstdlib>

#include "Tasten.h"

namespace {
constexpr TColor ColDisabledLed = 0x969696;
}  // namespace

TLedCheck::TLedCheck(TComponent* AOwner) : TRahmen(AOwner), IButtonGroupMember(this) {
    // The rings first: the size handling counts the bevels.
    FBevWidth = 0;
    FBordWidth = 0;
    FBevelIn = bvNone;
    FBevelOut = bvNone;
    FColBtnBord = clSilver;
    ButtonLook = false;
    SetHeight(17);
    SetWidth(113);
    // a blinking light: switches on the tick that inverts BlinkHigh, with every other light
    FBlinkId = AddBlinkerOnFlip([this](TObject*) { TimerExpired(); });
}

// The timer callback holds this object's pointer, so it must be removed before the object goes
// away.
TLedCheck::~TLedCheck() { RemoveTimer(FBlinkId); }

// Check boxes and radio buttons get the same button style. What sets them apart is FCheckMode,
// which UpdateExclusive, CMButtonPressed and MouseDown test for lcRadioBtn.
void TLedCheck::SetCheckMode(TCheckMode Value) {
    FCheckMode = Value;
    switch (Value) {
        case lcNone: FButtonStyle = tsNone; break;
        case lcButton: FButtonStyle = tsPush; break;
        case lcCheckBox:
        case lcRadioBtn: FButtonStyle = tsPushPull; break;
    }
    if (FPainted) Invalidate();
}

void TLedCheck::SetLedShape(TLedShape Value) {
    FLedShape = Value;
    Invalidate();
}

void TLedCheck::SetLedBevel(TPanelBevel Value) {
    FLedBevel = Value;
    Invalidate();
}

void TLedCheck::SetCaptPos(TOrientType Value) {
    FCaptPos = Value;
    Invalidate();
}

void TLedCheck::SetLedCol(TColor Value) {
    FLedCol = Value;
    DrawLed(FPressed);
}

void TLedCheck::SetLedSize(Integer Value) {
    if (Value == FLedSize) return;
    // The size is a radius, so the limits 6 and 30 mean a light 12 to 60 pixels across.
    FLedSize = std::clamp(Value, 6, 30);
    Invalidate();
}

// Redrawn from FPressed, because the last blink tick may have left a checked light dark when
// blinking is switched off.
void TLedCheck::SetLedBlink(Boolean Value) {
    FLedBlink = Value;
    DrawLed(FPressed);
}

// The state is stored before the group is told, since the other members ask the sender whether it
// is down. Members that clear themselves in answer have FPressed false, so their own
// UpdateExclusive sends nothing and the exchange ends there.
void TLedCheck::SetChecked(Boolean Value) {
    if (Value == FPressed) return;
    FPressed = Value;  // directly: any button style
    DrawLed(FPressed);
    DrawText(FPressed);
    UpdateExclusive();
}

void TLedCheck::SetCaption(const AnsiString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
}

void TLedCheck::SetCaption1(const AnsiString& Value) {
    if (Value == FCaption1) return;
    FCaption1 = Value;
    Invalidate();
}

// The fixed frame and the automatic frame exclude each other: switching one on clears the other,
// while switching one off leaves the other as it is.
void TLedCheck::SetCaptFrame(Boolean Value) {
    FCaptFrame = Value;
    if (Value) FCaptAutoFrm = false;
    Invalidate();
}

void TLedCheck::SetCaptAutoFrm(Boolean Value) {
    FCaptAutoFrm = Value;
    if (Value) FCaptFrame = false;
    Invalidate();
}

void TLedCheck::SetCaptionCol(TColor Value) {
    FCaptionCol = Value;
    DrawText(FPressed);
}

void TLedCheck::SetCaptionCol1(TColor Value) {
    FCaptionCol1 = Value;
    DrawText(FPressed);
}

void TLedCheck::SetCaptFrmCol(TColor Value) {
    FCaptFrmCol = Value;
    DrawText(FPressed);
}

// Group 0 means no group, and negative numbers are turned into it.
void TLedCheck::SetGroupIndex(Integer Value) { FGroupIndex = std::max(Value, 0); }

// Tells the siblings that this radio button is now the checked one. The message goes out through
// the parent, so nothing is sent without one.
void TLedCheck::UpdateExclusive() {
    if (FCheckMode == lcRadioBtn && FPressed && FGroupIndex != 0 && Parent()) BroadcastButtonPressed();
}

void TLedCheck::CMButtonPressed(TMessage& Message) {
    // PressedByOther accepts a message just when it comes from another live member of the same
    // non-zero group that is down. The button's own broadcast therefore does not clear it.
    if (FCheckMode == lcRadioBtn && PressedByOther(Message)) SetChecked(false);
}

void TLedCheck::CMEnabledChanged(TMessage& Message) {
    // The base class handles the message first; the light and the caption are then redrawn in the
    // colours for the new enabled state.
    TRahmen::WndProc(Message);
    DrawLed(FPressed);
    DrawText(FPressed);
}

// Keeps the control large enough for the light and its bevels. With FLedSize = 8, FBevWidth = 2
// and both bevels on, the minimum is 18 + 4 + 4 = 26 in each direction.
void TLedCheck::WMSize(TMessage&) {
    int n = 2 * FLedSize + 2;
    if (FBevelIn != bvNone) n += 2 * FBevWidth;
    if (FBevelOut != bvNone) n += 2 * FBevWidth;
    if (Width() < n) SetWidth(n);
    if (Height() < n) SetHeight(n);
}

void TLedCheck::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED: CMButtonPressed(Message); return;
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
        case WM_SIZE: WMSize(Message); return;  // in place of the default size handling
        default: TRahmen::WndProc(Message); return;
    }
}

void TLedCheck::Paint() {
    // Reset on every paint, because the round shape reduces FLedR below to the radius inside the
    // ring. Without this the light would shrink with each repaint.
    FLedR = FLedSize;
    TRahmen::Paint();
    FPainted = true;
    TCanvas* C = Canvas();
    C->SetFont(Font());

    const TRect W = WorkRect;
    FCaptRect = W;
    InflateRect(FCaptRect, -2, -2);
    // Font heights can be negative, hence abs. A fifth is added for line spacing: height -13 gives
    // 15, and tb becomes 18 with a frame or 16 without.
    const int th = std::abs(Font()->Height()) * 12 / 10;
    const int tb = th + ((FCaptFrame || FCaptAutoFrm) ? 3 : 1);
    const int s = FLedSize + 2;
    // The position names the caption's side, so the light moves to the opposite edge. Above and
    // below, the caption height is limited to the space that is left.
    switch (FCaptPos) {
        case orTop:
            FLedX = Width() / 2;
            FLedY = W.Bottom - (FLedR + 2);
            FCaptRect.Bottom = FLedY - s;
            FCaptRect.Top = FCaptRect.Bottom - std::min(tb, FCaptRect.Height());
            break;
        case orBottom:
            FLedX = Width() / 2;
            FLedY = W.Top + FLedR + 2;
            FCaptRect.Top = FLedY + s;
            FCaptRect.Bottom = FCaptRect.Top + std::min(tb, FCaptRect.Height());
            break;
        case orLeft:
            FLedX = W.Right - (FLedR + 2);
            FLedY = Height() / 2;
            FCaptRect.Right = FLedX - s;
            break;
        case orRight:
            FLedX = W.Left + FLedR + 2;
            FLedY = Height() / 2;
            FCaptRect.Left = FLedX + s;
            break;
    }
    // A caption beside the light is centred on it vertically if there is room to spare; otherwise
    // it keeps the full height.
    if ((FCaptPos == orLeft || FCaptPos == orRight) && tb < FCaptRect.Height()) {
        FCaptRect.Top = FLedY - tb / 2;
        FCaptRect.Bottom = FLedY + tb / 2;
    }
    FLedRect = TRect(FLedX - FLedR, FLedY - FLedR, FLedX + FLedR, FLedY + FLedR);

    // The LED's bevel ring.
    TColor tl = FColBgnd, br = FColBgnd;
    if (FLedBevel == bvLowered) {
        tl = clGray;
        br = clWhite;
    } else if (FLedBevel == bvRaised) {
        tl = clWhite;
        br = clGray;
    }
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clSilver);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    // The ring grows in steps with the light: radius 8 gives 1 pixel, 18 gives 2 + 1 + 1 = 4 and
    // 30 gives 3 + 1 + 2 = 6.
    const int bw = FLedSize / 9 + 1 + FLedSize / 15;
    if (FLedShape == ledRectangle) {
        // Frame3D shrinks the rectangle passed to it, so FLedRect ends as the inner area that
        // DrawLed fills. The frames add up to bw + 1, the same amount the round shape takes off
        // FLedR: radius 18 leaves 13 in both shapes.
        Frame3D(C, FLedRect, clSilver, clSilver, 1);
        Frame3D(C, FLedRect, tl, br, bw - bw / 3);
        if (bw / 3 > 0) Frame3D(C, FLedRect, clSilver, clSilver, bw / 3);
    } else {
        C->Ellipse(FLedX - FLedR, FLedY - FLedR, FLedX + FLedR, FLedY + FLedR);
        --FLedR;
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetWidth(bw);
        const int l = FLedX - FLedR, t = FLedY - FLedR, r = FLedX + FLedR, b = FLedY + FLedR;
        C->Pen()->SetColor(tl);
        // Arcs run counterclockwise, so this one goes from the top right corner over the upper
        // left half to the bottom left. The second arc swaps the end points and draws the lower
        // right half.
        C->Arc(l, t, r, b, r, t, l, b);
        C->Pen()->SetColor(br);
        C->Arc(l, t, r, b, l, b, r, t);
        FLedR -= bw;
    }
    C->Pen()->SetWidth(1);
    DrawLed(FPressed);
    DrawText(FPressed);
    SetState(FPressed);
    Fire(OnRepaint, this);
}

// On is the state to show and may differ from FPressed: MouseDown passes the coming state and
// TimerExpired the blink phase. The closing UpdateExclusive looks at FPressed, so a preview does
// not announce a state that has not been reached.
void TLedCheck::DrawLed(Boolean On) {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    // Disabled takes precedence over On. An unlit lamp shows a dark shade of its own colour:
    // 0x00FF00 becomes 0x006000.
    if (!Enabled())
        C->Brush()->SetColor(ColDisabledLed);
    else if (On)
        C->Brush()->SetColor(FLedCol);
    else
        C->Brush()->SetColor(DarkLedColor(FLedCol));
    if (FLedShape == ledRectangle)
        C->Rectangle(FLedRect);
    else
        C->Ellipse(FLedX - FLedR, FLedY - FLedR, FLedX + FLedR, FLedY + FLedR);
    UpdateExclusive();
}

void TLedCheck::DrawText(Boolean On) {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    // The second caption and its colour are used together, and just when there is a second text.
    // With FCaption1 empty, the first caption stays in its own colour in both states.
    const bool second = On && !FCaption1.empty();
    const AnsiString& text = second ? FCaption1 : FCaption;
    TColor color = second ? FCaptionCol1 : FCaptionCol;
    if (!Enabled()) color = clGray;

    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBgnd);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    // Without a frame the border is drawn in the background colour, which wipes out an earlier
    // frame. The automatic frame follows FPressed and not On, so it does not change during a
    // mouse-down preview.
    C->Pen()->SetColor((FCaptFrame || (FCaptAutoFrm && FPressed)) ? FCaptFrmCol : FColBgnd);
    C->Rectangle(FCaptRect);

    TRect R = FCaptRect;
    InflateRect(R, -1, -1);
    const int y = R.Top - 2;
    int x;
    switch (FCaptPos) {
        case orTop:
        case orBottom: x = R.Left + R.Width() / 2 - C->TextWidth(text) / 2; break;
        case orLeft: x = R.Right - C->TextWidth(text) - 1; break;
        default: x = R.Left + 1; break;
    }
    C->Font()->SetColor(color);
    C->TextRect(R, x, y, text);
}

void TLedCheck::TimerExpired() {
    if (!FPainted || !FPressed || !FLedBlink) return;
    DrawLed(BlinkHigh);
    ForceUpDate(Handle());
}

void TLedCheck::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FCheckMode == lcRadioBtn && FPressed && FGroupIndex != 0 && Parent()) {
        // A checked radio button stays checked while the owner has a member of its group.
        if (CountMembers<TLedCheck>(Owner(), FGroupIndex) > 0) return;
        TRahmen::MouseDown(Button, Shift, X, Y);
        UpdateExclusive();
        return;
    }
    if (FCheckMode != lcNone) {
        // Show at once the state the click will produce.
        DrawLed(!FPressed);
        DrawText(!FPressed);
    }
    TRahmen::MouseDown(Button, Shift, X, Y);
    UpdateExclusive();
}

void TLedCheck::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base class goes first so that FPressed is settled; the redraw then replaces the preview
    // from MouseDown with the actual state.
    TRahmen::MouseUp(Button, Shift, X, Y);
    if (FCheckMode != lcNone) {
        DrawLed(FPressed);
        DrawText(FPressed);
    }
}
