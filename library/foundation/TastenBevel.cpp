// TBevel3D (3-D panel button with caption) and TLedButton (toggle button with
// an LED and a caption), both members of button groups.
#include <algorithm>
#include <cstdlib>

#include "SysUtils.h"
#include "Tasten.h"
#include "Windows.h"

namespace {

constexpr TColor ColDisabledLed = 0x969696;

// One-pixel bevel round R (which it narrows by 1): raised or lowered.
void CaptionBevel(TCanvas* C, TRect& R, TPanelBevel Bevel) {
    // Any value but bvLowered is drawn raised, so callers test for bvNone first.
    if (Bevel == bvLowered)
        Frame3D(C, R, clGray, clWhite, 1);
    else
        Frame3D(C, R, clWhite, clGray, 1);
}

// Keeps a group index in 0..255: 300 becomes 255 and -4 becomes 0, the value for no group.
Integer ClampGroup(Integer Value) { return std::clamp(Value, 0, 255); }

}  // namespace

// ---------------------------------------------------------------------------
// TGroupButton
// ---------------------------------------------------------------------------
TGroupButton::TGroupButton(TComponent* AOwner) : TRahmen(AOwner), IButtonGroupMember(this) {}

void TGroupButton::SetGroupIdx(Integer Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = ClampGroup(Value);
}

// Changes the state from code or on behalf of the group. The redraw goes through DrawDownState,
// and the group is told last, after this button shows its new state.
void TGroupButton::SetBtnDown(Boolean Value) {
    if (Value == FPressed) return;
    SetState(Value);
    DrawDownState();
    UpdateExclusive();
}

void TGroupButton::UpdateExclusive() {
    // Only a pressed button broadcasts. A member released by another's broadcast therefore sends
    // none of its own, and the exchange ends there.
    if (FPressed && FGroupIndex != 0 && Parent()) BroadcastButtonPressed();
}

void TGroupButton::CMButtonPressed(TMessage& Message) {
    if (PressedByOther(Message)) SetBtnDown(false);
}

// ---------------------------------------------------------------------------
// TBevel3D
// ---------------------------------------------------------------------------
TBevel3D::TBevel3D(TComponent* AOwner) : TGroupButton(AOwner) {
    Font()->SetColor(clWhite);
    FBlinkId = AddBlinker([this](TObject*) { TimerExpired(); });
}

// The blink callback captures this, so it must be removed before the object is gone.
TBevel3D::~TBevel3D() { RemoveTimer(FBlinkId); }

void TBevel3D::SetCaption(const AnsiString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    // A full repaint is needed, not just DrawText, because Paint fits the automatic font size to
    // the caption.
    Invalidate();
}

void TBevel3D::SetCaption1(const AnsiString& Value) {
    if (Value == FCaption1) return;
    FCaption1 = Value;
    Invalidate();
}

void TBevel3D::SetColCaption(TColor Value) {
    FColCaption = Value;
    // A colour leaves the layout as it is, so the text is redrawn at once without a repaint.
    DrawText(true);
}

void TBevel3D::SetColCaption1(TColor Value) {
    FColCaption1 = Value;
    DrawText(true);
}

void TBevel3D::SetColCaptBack(TColor Value) {
    FColCaptBack = Value;
    DrawText(true);
}

void TBevel3D::SetCaptEnable(Boolean Value) {
    FCaptEnable = Value;
    Invalidate();
}

void TBevel3D::SetCaptBlink(Boolean Value) {
    FCaptBlink = Value;
    // Drawing with true brings the text back if blinking is switched off while the caption is
    // hidden.
    DrawText(true);
}

void TBevel3D::SetCaptBevel(TPanelBevel Value) {
    FCaptBevel = Value;
    Invalidate();
}

void TBevel3D::SetTextAdjust(TTextStyle Value) {
    FTextAdjust = Value;
    Invalidate();
}

void TBevel3D::SetWordWrap(Boolean Value) {
    FWordWrap = Value;
    if (Value) SetAutoSize(false);
    Invalidate();
}

void TBevel3D::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED: CMButtonPressed(Message); return;
        // The blink timer sends WM_USER to this control, with the phase in WParam.
        case WM_USER: WMDrawValue(Message); return;
        default: TRahmen::WndProc(Message); return;
    }
}

// Picks the text and its colour together, so that they match. The second caption counts only while
// pressed and not empty; otherwise the first one stays in both states. Color may be null when only
// the text matters.
const AnsiString& TBevel3D::ShownText(TColor* Color) const {
    if (FPressed && !FCaption1.empty()) {
        if (Color) *Color = FColCaption1;
        return FCaption1;
    }
    if (Color) *Color = FColCaption;
    return FCaption;
}

void TBevel3D::Paint() {
    TRahmen::Paint();
    // Automatic font size wins over word wrap, and the property itself is cleared, so wrapping
    // stays off after this paint.
    if (FWordWrap && FFontAutom) FWordWrap = false;
    FPainted = true;
    TCanvas* C = Canvas();
    C->SetFont(Font());

    // The margin comes from the shorter side: 4 percent of 50 pixels is 2. It is left out for a
    // silver background.
    const int s = Width() > Height() ? WorkRect.Height() : WorkRect.Width();
    const int m = Round(s * 0.04);
    FCaptRect = WorkRect;
    if (FColCaptBack != clSilver) InflateRect(FCaptRect, -m, -m);
    if (FCaptEnable) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        if (FCaptBevel != bvNone) {
            // The bevel narrows the rectangle by one pixel and the next line by another, so that
            // filling the background in DrawText cannot wipe out the bevel.
            CaptionBevel(C, FCaptRect, FCaptBevel);
            InflateRect(FCaptRect, -1, -1);
        }
        // The size is fitted to the first caption only; the second is drawn in the same font.
        if (FFontAutom && !FCaption.empty()) FontAutoSize(C, FCaptRect, FCaption);
        DrawText(true);
    }
    SetState(FPressed);
    Fire(OnRepaint, this);
}

void TBevel3D::DrawLine(const TRect& R, const AnsiString& Text) {
    TCanvas* C = Canvas();
    // A font height can be negative, which by Windows convention means character height without
    // internal leading, so the absolute value is used.
    const int fh = std::abs(C->Font()->Height());
    // Two thirds of the font height lie above the middle of the band: for a band from 0 to 30 and
    // a font height of 12, y is 15 - 8 = 7.
    const int y = R.Top + (R.Bottom - R.Top) / 2 - (2 * fh) / 3;
    int x;
    switch (FTextAdjust) {
        case ttLeft: x = R.Left + 1; break;
        case ttRight: x = R.Right - C->TextWidth(Text) - 1; break;
        default: x = R.Left + (R.Right - R.Left) / 2 - C->TextWidth(Text) / 2; break;
    }
    C->TextRect(R, x, y, Text);
}

// Clears the caption area and, if Show is true, writes the current text. With Show false only the
// background remains, which is the hidden phase of blinking. Before the first Paint FCaptRect is
// not set, so nothing is drawn.
void TBevel3D::DrawText(Boolean Show) {
    if (!FPainted || !FCaptEnable) return;
    TCanvas* C = Canvas();
    if (!C) return;
    TColor color = clBlack;
    // This is a copy, so whatever wrapping does to the text leaves the caption property unchanged.
    AnsiString text = ShownText(&color);
    C->Font()->SetColor(color);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColCaptBack);
    C->FillRect(FCaptRect);
    if (!Show) return;

    int lines = 1;
    if (FWordWrap) lines = DoWordWrap(C, FCaptRect.Width(), text);
    // Also catches a count of 0, which would otherwise be the divisor of the band height below.
    if (lines <= 1) {
        DrawLine(FCaptRect, text);
        return;
    }
    // One band of the caption area per line; the text up to each CR is a line.
    const int h = FCaptRect.Height() / lines;
    size_t start = 0;
    // Bands have equal whole-pixel heights: 50 pixels for 3 lines give 16 each, and the last 2
    // pixel rows stay background.
    for (int i = 0; i < lines; ++i) {
        size_t end = text.find('\r', start);
        AnsiString line = text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        TRect band(FCaptRect.Left, FCaptRect.Top + i * h, FCaptRect.Right, FCaptRect.Top + (i + 1) * h);
        DrawLine(band, line);
        // Without a further CR this was the last line, even if the count promised more.
        if (end == AnsiString::npos) break;
        start = end + 1;
    }
}

void TBevel3D::TimerExpired() {
    // SendMessage returns only after WMDrawValue has run, so the text is already drawn or hidden
    // when the callback ends.
    if (FPainted && FCaptBlink) SendMessage(Handle(), WM_USER, BlinkHigh ? 1 : 0, 0);
}

void TBevel3D::WMDrawValue(TMessage& Message) {
    // With no text to show there is nothing to blink, and the area is left untouched.
    if (!ShownText(nullptr).empty()) DrawText(Message.WParam != 0);
}

void TBevel3D::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A button that its group holds down ignores the press entirely, so there is no redraw and no
    // new broadcast.
    if (HeldDownByGroup<TBevel3D>()) return;
    TRahmen::MouseDown(Button, Shift, X, Y);
    // Drawn after the base has handled the press, so that ShownText chooses by the new state.
    DrawText(true);
    UpdateExclusive();
}

void TBevel3D::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    DrawText(true);
    // The base may change FPressed on release, so the old value is kept to tell whether the
    // caption has to be drawn again.
    const Boolean wasPressed = FPressed;
    TRahmen::MouseUp(Button, Shift, X, Y);
    // A push button that came up shows its up caption again.
    if (FPressed != wasPressed) DrawText(true);
}

// ---------------------------------------------------------------------------
// TLedButton
// ---------------------------------------------------------------------------
TLedButton::TLedButton(TComponent* AOwner) : TGroupButton(AOwner) {
    SetHeight(30);
    SetWidth(30);
    FButtonStyle = tsPushPull;
    // The font's change event also invalidates (the control's own handling stays).
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        if (previous) previous(Sender);
        StyleChanged(Sender);
    };
    // a blinking light: switches on the tick that inverts BlinkHigh, with every other light
    FBlinkId = AddBlinkerOnFlip([this](TObject*) { TimerExpired(); });
}

// Removes the blink callback, which captures this.
TLedButton::~TLedButton() { RemoveTimer(FBlinkId); }

void TLedButton::StyleChanged(TObject*) { Invalidate(); }

void TLedButton::SetCaption(const std::string& Value) {
    // The comparison uses the converted value, so an input that converts to the present caption
    // causes no repaint.
    string10 v(Value);
    if (v == FCaption) return;
    FCaption = v;
    Invalidate();
}

void TLedButton::SetCaption1(const std::string& Value) {
    string10 v(Value);
    if (v == FCaption1) return;
    FCaption1 = v;
    Invalidate();
}

void TLedButton::SetColCaption(TColor Value) {
    FColCaption = Value;
    // Only the bevel caption uses this colour; a caption on the LED gets its colour from
    // SwitchLed.
    if (FCaptType == ctBevel) DispString();
}

void TLedButton::SetColCaption1(TColor Value) {
    FColCaption1 = Value;
    if (FCaptType == ctBevel) DispString();
}

void TLedButton::SetCaptBevel(TPanelBevel Value) {
    FCaptBevel = Value;
    if (FCaptType == ctBevel) Invalidate();
}

void TLedButton::SetCaptType(TCaptType Value) {
    FCaptType = Value;
    // Paint divides the area between LED and caption by this type, so the layout must be computed
    // again.
    Invalidate();
}

void TLedButton::SetColLed(TColor Value) {
    FColLed = Value;
    // Toggling LedOn there and back redraws the LED in the new colour.
    SetLedOn(!FLedOn);
    // The first call always passes the equality test in SetLedOn, and this second one restores the
    // value, so LedOn is unchanged afterwards.
    SetLedOn(!FLedOn);
}

void TLedButton::SetLedOn(Boolean Value) {
    if (Value == FLedOn) return;
    FLedOn = Value;
    SwitchLed(FLedOn);
}

void TLedButton::SetLedBlink(Boolean Value) {
    if (Value == FLedBlink) return;
    FLedBlink = Value;
    // The LED reacts at once instead of waiting for the next tick: if LedOn is false, it lights
    // when blinking starts and goes dark when it stops. If LedOn is true, it is shown lit in both
    // cases.
    SwitchLed(FLedOn ? true : Value);
}

void TLedButton::SetLedShape(TLedShape Value) {
    FLedShape = Value;
    Invalidate();
}

// SetBtnDown calls this after SetState, so the caption is chosen for the new state.
void TLedButton::DrawDownState() {
    DispString();
    SwitchLed(FLedOn);
}

void TLedButton::CMEnabledChanged(TMessage& Message) {
    // The base handles the message before the LED is redrawn, as SwitchLed asks Enabled() for its
    // colours.
    TRahmen::WndProc(Message);
    // LedOn there and back redraws the LED in the enabled or disabled colours.
    SetLedOn(!FLedOn);
    SetLedOn(!FLedOn);
}

void TLedButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED: CMButtonPressed(Message); return;
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
        default: TRahmen::WndProc(Message); return;
    }
}

// The second caption replaces the first only while pressed and not empty, so a button with one
// caption shows it in both states.
const std::string& TLedButton::ShownText() const {
    return FPressed && !FCaption1.empty() ? FCaption1.str() : FCaption.str();
}

// Computes the areas for LED and caption, draws the fixed socket and fits the font, then lets
// DispString and SwitchLed draw what changes. Those two are also called between paints and reuse
// the rectangles, centre and radius stored here.
void TLedButton::Paint() {
    TRahmen::Paint();
    FPainted = true;
    TCanvas* C = Canvas();

    FLedCenter = TPoint(Width() / 2, Height() / 2);
    const int s = Width() > Height() ? WorkRect.Height() : WorkRect.Width();
    // The diameter takes about 96 percent of the shorter side and g is the rest: a side of 100
    // gives radius 48 and a gap of 4.
    FLedRadius = Round(s * 0.48);
    const int g = s - 2 * FLedRadius;
    FLedRect = WorkRect;
    InflateRect(FLedRect, -g, -g);
    if (FCaptType == ctBevel) {
        FCaptRect = FLedRect;
        // The caption is a third of the width high but never starts above the middle. With width
        // 90, height 40 and the bottom at 38, 38 - 30 = 8 is raised to 20, which leaves room for
        // the LED.
        FCaptRect.Top = std::max(FCaptRect.Bottom - Width() / 3, Height() / 2);
        FLedRect.Bottom = FCaptRect.Top - g;
        // The LED has less height now, so its radius and vertical centre are taken from the
        // remaining rectangle; the horizontal centre stays.
        FLedRadius = std::min(FLedRect.Width(), FLedRect.Height()) / 2;
        FLedCenter.Y = FLedRect.Top + FLedRect.Height() / 2;
    }

    // The socket: the LED's outline in a darker shade of its colour.
    C->SetFont(Font());
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clGray);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(DarkLedColor(FColLed));
    if (FLedShape == ledCircle) {
        C->Ellipse(FLedCenter.X - FLedRadius, FLedCenter.Y - FLedRadius, FLedCenter.X + FLedRadius,
                   FLedCenter.Y + FLedRadius);
        // One pixel less lets SwitchLed draw inside the socket, whose outline remains visible as a
        // ring. The rectangular LED is narrowed for the same reason.
        --FLedRadius;
    } else {
        C->Rectangle(FLedRect);
        InflateRect(FLedRect, -1, -1);
    }

    if (FCaptType == ctBevel) {
        if (FCaptBevel != bvNone) {
            CaptionBevel(C, FCaptRect, FCaptBevel);
            InflateRect(FCaptRect, -1, -1);
        }
        // Sized for the first caption; the second uses the same font.
        if (FFontAutom) FontAutoSize(C, FCaptRect, FCaption);
        DispString();
    } else if (FCaptType == ctLed && FFontAutom) {
        if (FLedShape == ledCircle) {
            // A circle is drawn from centre and radius, so narrowing FLedRect by a tenth on each
            // side only affects the text, keeping it away from the curved edge.
            const int d = FLedRect.Width() / 10;
            InflateRect(FLedRect, -d, -d);
        }
        FontAutoSize(C, FLedRect, FCaption);
        DispString();
    }
    SetState(FPressed);
    SwitchLed(FLedOn);
    Fire(OnRepaint, this);
}

// Draws the LED as lit or dark without changing FLedOn, so that blinking can alternate the display
// while the property keeps its value. A caption on the LED is redrawn each time, because the fill
// covers it.
void TLedButton::SwitchLed(Boolean On) {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    const TColor dark = DarkLedColor(FColLed);
    TColor fill, text;
    if (!Enabled()) {
        fill = ColDisabledLed;
        text = dark;
    } else if (On) {
        fill = FColLed;
        // Text and fill use opposite shades, dark on a lit LED and bright on a dark one, so the
        // caption stays readable in both states.
        text = dark;
    } else {
        fill = dark;
        text = FColLed;
    }
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(fill);
    if (FLedShape == ledCircle)
        C->Ellipse(FLedCenter.X - FLedRadius, FLedCenter.Y - FLedRadius, FLedCenter.X + FLedRadius,
                   FLedCenter.Y + FLedRadius);
    else
        C->Rectangle(FLedRect);

    if (FCaptType == ctLed) {
        const std::string& caption = ShownText();
        C->Font()->SetColor(text);
        // A clear brush keeps the LED colour visible behind the text; the solid style is set again
        // afterwards for later fills.
        C->Brush()->SetStyle(bsClear);
        const int fh = std::abs(C->Font()->Height());
        const int x = FLedRect.Left + (FLedRect.Width() - C->TextWidth(caption)) / 2;
        // A third of the free height, less one pixel, goes above the text: height 30 and font
        // height 12 give 18 / 3 - 1 = 5.
        const int y = FLedRect.Top + (FLedRect.Height() - fh) / 3 - 1;
        C->TextRect(FLedRect, x, y, caption);
        C->Brush()->SetStyle(bsSolid);
    }
}

void TLedButton::DispString() {
    if (!FPainted) return;
    // A caption on the LED cannot be redrawn alone, so the whole LED is drawn in its LedOn state.
    if (FCaptType == ctLed) {
        SwitchLed(FLedOn);
        return;
    }
    if (FCaptType != ctBevel) return;
    TCanvas* C = Canvas();
    if (!C) return;
    TColor color = FPressed && !FCaption1.empty() ? FColCaption1 : FColCaption;
    // Being disabled overrides both caption colours.
    if (!Enabled()) color = clGray;
    const std::string& text = ShownText();
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    // The old text must be wiped first, since the new one is written with a clear brush and would
    // otherwise overlap it.
    C->FillRect(FCaptRect);
    if (FCaption.empty()) return;
    C->Font()->SetColor(color);
    C->Brush()->SetStyle(bsClear);
    const int fh = std::abs(C->Font()->Height());
    // Centred in the area: a width of 50 and a text of 20 pixels leave 15 on the left.
    const int x = FCaptRect.Left + (FCaptRect.Width() - C->TextWidth(text)) / 2;
    const int y = FCaptRect.Top + (FCaptRect.Height() - fh) / 2;
    C->TextRect(FCaptRect, x, y, text);
    C->Brush()->SetStyle(bsSolid);
}

void TLedButton::TimerExpired() {
    if (!FPainted || !FLedBlink) return;
    // Blinking inverts LedOn: if it is false the LED is lit while BlinkHigh is true, if it is true
    // while BlinkHigh is false. FLedOn itself does not change.
    SwitchLed(BlinkHigh != FLedOn);
    ForceUpDate(Handle());
}

void TLedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press on a button its group holds down is dropped before the base sees it.
    if (HeldDownByGroup<TLedButton>()) return;
    TRahmen::MouseDown(Button, Shift, X, Y);
    DispString();
    // Comes last, so that FPressed already has the value the base gave it when UpdateExclusive
    // tests it.
    UpdateExclusive();
}

void TLedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TRahmen::MouseUp(Button, Shift, X, Y);
    // Drawn after the base has handled the release, so the caption fits the state the button ends
    // up in.
    DispString();
}
