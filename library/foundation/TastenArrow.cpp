// TArrowBtn: a square button with an arrow, circle or square; push, push-pull
// and locked modes, auto-repeat while held, a blinking shape, button groups.
#include <algorithm>

#include "Tasten.h"

namespace {
constexpr TColor ColDisabledShape = 0x969696;
constexpr Word FirstRepeatMs = 500;  // the first repeat comes after about half a second
constexpr Integer MinRepeatMs = 50;  // a shorter RepSpeed gives no repeat
}  // namespace

// Both callbacks capture this, and their ids are kept so that the destructor can remove them.
TArrowBtn::TArrowBtn(TComponent* AOwner) : TVandorBase(AOwner), IButtonGroupMember(this) {
    SetWidth(30);
    SetHeight(30);
    FBlinkId = AddBlinker([this](TObject*) { BlinkExpired(); });
    FTimerId = AddTimer([this](TObject*) { TimerExpired(); });
}

// The timers must go before the object does, since their callbacks would otherwise run on a
// destroyed button.
TArrowBtn::~TArrowBtn() {
    RemoveTimer(FTimerId);
    RemoveTimer(FBlinkId);
}

void TArrowBtn::SetColorUp(TColor Value) {
    FColorUp = Value;
    DrawBtn();
}

void TArrowBtn::SetColorDown(TColor Value) {
    FColorDown = Value;
    DrawBtn();
}

void TArrowBtn::SetColorButton(TColor Value) {
    FColorButton = Value;
    DrawBtn();
}

void TArrowBtn::SetOrientation(TOrientType Value) {
    FOrientation = Value;
    DrawBtn();
}

void TArrowBtn::SetShape(TArrBtnShape Value) {
    FShape = Value;
    DrawBtn();
}

void TArrowBtn::SetShapeOn(Boolean Value) {
    FShapeOn = Value;
    DrawBtn();
}

void TArrowBtn::SetShapeBlink(Boolean Value) {
    FShapeBlink = Value;
    DrawBtn();
}

void TArrowBtn::SetDown(Boolean Value) {
    if (Value == FDown) return;
    FDown = Value;
    // The latch follows the set state, so the next click toggles from what is shown: after
    // SetDown(true), a push-pull click clears the latch and the button comes up.
    FLatched = Value;
    DrawBtn();
    UpdateExclusive();
}

void TArrowBtn::SetGroupIdx(Integer Value) {
    if (Value == FGroupIndex) return;
    // The index is limited to 0..255, so 300 is stored as 255 and -1 as 0, which means no group.
    FGroupIndex = std::clamp(Value, 0, 255);
}

void TArrowBtn::UpdateExclusive() {
    if (FGroupIndex != 0 && Parent()) BroadcastButtonPressed();
}

void TArrowBtn::CMButtonPressed(TMessage& Message) {
    // Any other member of the group releases an arrow button, whatever its state.
    if (!OtherGroupSender(Message)) return;
    // The fields are set directly, not through SetDown, because SetDown would call UpdateExclusive
    // and answer the broadcast with another one.
    FDown = false;
    FLatched = false;
    DrawBtn();
}

void TArrowBtn::CMEnabledChanged(TMessage& Message) {
    TVandorBase::WndProc(Message);
    DrawBtn();
}

void TArrowBtn::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED: CMButtonPressed(Message); return;
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
        default: TVandorBase::WndProc(Message); return;
    }
}

void TArrowBtn::Paint() {
    // Always square, at least 20 pixels.
    if (Width() < 20) SetWidth(20);
    // Height follows width: a button of 15 by 40 pixels becomes 20 by 20.
    SetHeight(Width());
    TVandorBase::Paint();
    // From here on DrawBtn and the timer callbacks do work; before the first Paint there is no
    // valid FBtnRect to draw in.
    FPainted = true;
    // A side whose border flag is off moves inwards by bevel plus border width, for instance by 3
    // pixels for widths 2 and 1.
    const int inset = FBevWidth + FBordWidth;
    if (!FBordRight) WorkRect.Right -= inset;
    if (!FBordLeft) WorkRect.Left += inset;
    if (!FBordTop) WorkRect.Top += inset;
    if (!FBordBottom) WorkRect.Bottom -= inset;
    FBtnRect = WorkRect;
    DrawBtn();
    Fire(OnRepaint, this);
}

// Draws the whole button into DrawBmp and copies it to the screen in one step at the end. Setters,
// mouse and blink handlers call it directly, so it relies on the FBtnRect saved by the last Paint.
void TArrowBtn::DrawBtn() {
    if (!FPainted) return;
    TCanvas* C = DrawBmp->Canvas();
    TRect r = FBtnRect;
    InflateRect(r, -2, -2);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetColor(clSilver);
    C->Brush()->SetStyle(bsSolid);
    // When down, the bevel lies outside the black outline; when up, the outline lies outside the
    // bevel. The shape area therefore ends up one pixel larger on each side when down.
    if (FDown) {
        Frame3D(C, r, clGray, clWhite, 1);
        C->Brush()->SetColor(FColorButton);
        C->Rectangle(r);
    } else {
        C->Rectangle(r);
        InflateRect(r, -1, -1);
        Frame3D(C, r, clWhite, clGray, 1);
        C->Brush()->SetColor(FColorButton);
        C->FillRect(r);
    }
    // The shape keeps a margin of a tenth of the width, 3 pixels at a width of 30.
    const int d = Width() / 10;
    InflateRect(r, -d, -d);

    TColor col;
    if (!Enabled()) {
        col = ColDisabledShape;
    } else {
        col = FDown ? FColorDown : FColorUp;
        // Blinking inverts ShapeOn: with ShapeOn false the shape is lit while FBlinkState is true,
        // with ShapeOn true while it is false. Without ShapeBlink the blink state has no effect.
        const bool lit = FShapeOn != (FShapeBlink && FBlinkState);
        if (!lit) col = DarkLedColor(col);
    }
    C->Brush()->SetColor(col);
    C->Pen()->SetColor(clBlack);
    switch (FShape) {
        case taArrow: {
            TPoint p[3];
            switch (FOrientation) {
                case orTop:
                    p[0] = TPoint(r.Left, r.Bottom);
                    p[1] = TPoint(r.Right, r.Bottom);
                    p[2] = TPoint(r.Left + r.Width() / 2, r.Top);
                    break;
                case orBottom:
                    p[0] = TPoint(r.Left, r.Top);
                    p[1] = TPoint(r.Right, r.Top);
                    p[2] = TPoint(r.Left + r.Width() / 2, r.Bottom);
                    break;
                case orLeft:
                    p[0] = TPoint(r.Right, r.Top);
                    p[1] = TPoint(r.Right, r.Bottom);
                    p[2] = TPoint(r.Left, r.Top + r.Height() / 2);
                    break;
                case orRight:
                    p[0] = TPoint(r.Left, r.Top);
                    p[1] = TPoint(r.Left, r.Bottom);
                    p[2] = TPoint(r.Right, r.Top + r.Height() / 2);
                    break;
            }
            C->Polygon(p, 3);
            break;
        }
        case taCircle: C->Ellipse(r); break;
        case taSquare: C->Rectangle(r); break;
    }
    if (TCanvas* screen = Canvas()) screen->Draw(0, 0, DrawBmp);
}

void TArrowBtn::TimerExpired() {
    if (!FPainted) return;
    // A period of 0 (or a RepSpeed changed below 1 while held) keeps the present one.
    const Integer period = FRepSpeed % 2001;
    // Restarting the timer replaces the first delay with the repeat period. The remainder keeps
    // the period at 2000 or less: 2000 stays 2000, while 2001 gives 0 and 2100 gives 99.
    if (period > 0) EnableTimer(FTimerId, static_cast<Word>(period));
    Fire(OnDown, this);
}

void TArrowBtn::BlinkExpired() {
    if (!FPainted || !FShapeBlink) return;
    FBlinkState = BlinkHigh;
    DrawBtn();
}

// Shows the button down without touching FLatched, because MouseUp needs the state from before the
// press to toggle it. OnDown fires here only in push mode; a push-pull button reports its new
// state on release.
void TArrowBtn::MouseDown(TMouseButton, TShiftState, int, int) {
    if (!Enabled()) return;
    FDown = true;
    DrawBtn();
    UpdateExclusive();
    Fire(OnClick, this);
    if (FButtonMode == tbmPush) Fire(OnDown, this);
    if (FRepSpeed >= MinRepeatMs) EnableTimer(FTimerId, FirstRepeatMs);
}

void TArrowBtn::MouseUp(TMouseButton, TShiftState, int, int) {
    // Stopped before the Enabled test, so that a button disabled while held does not go on
    // repeating.
    DisableTimer(FTimerId);
    if (!Enabled()) return;
    const Integer members =
        (FGroupIndex != 0 && Parent()) ? CountMembers<TArrowBtn>(Parent(), FGroupIndex) : 0;
    switch (FButtonMode) {
        case tbmPush:
            FDown = false;
            FLatched = false;
            break;
        case tbmPushPull:
            // The first release latches the button down, the second lets it up again.
            FLatched = !FLatched;
            FDown = FLatched;
            break;
        case tbmLocked:
            // In a group the button stays down until another member releases it.
            if (members < 2) {
                // With no other member to release it, a locked button works like a push-pull one.
                // The count is 0 outside a group, so that case comes here too.
                FLatched = !FLatched;
                FDown = FLatched;
            }
            break;
    }
    DrawBtn();
    // The event follows the latch: a push button, whose latch was just cleared, fires OnUp, and a
    // push-pull button alternates between OnDown and OnUp.
    if (FLatched)
        Fire(OnDown, this);
    else
        Fire(OnUp, this);
}
