// TNumEdit: the numeric entry field.
#include <cmath>
#include <cstdlib>

#include "Dialogs.h"
#include "Vandmisc.h"

namespace {

constexpr int FontSizeMax = 1000;

bool IsAccepted(Char C) {
    return C == DecimalSeparator || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 'E' ||
           C == 'e';
}

std::string PadLeft(const std::string& S, int Len) {
    if (static_cast<int>(S.size()) >= Len) return S;
    return std::string(Len - S.size(), ' ') + S;
}

// The conversion of an entry; false when it is no finite number.
bool ToNumber(const std::string& S, Double& V) {
    if (!TryStrToFloat(S, V)) return false;
    return std::isfinite(V);
}

}  // namespace

// Frame3D narrows R by the one-pixel frame, so callers place their text by R afterwards. Bevels
// other than bvRaised get the lowered look. On a white background grey and black replace white and
// grey, since a white edge would not show.
void DrawTextBevel(TCanvas* Canvas, TRect& R, TPanelBevel Bevel, TColor Back) {
    if (Bevel == bvNone || !Canvas) return;
    const bool white = Back == clWhite;
    TColor tl, br;
    if (Bevel == bvRaised) {
        tl = white ? clGray : clWhite;
        br = white ? clBlack : clGray;
    } else {
        tl = white ? clBlack : clGray;
        br = white ? clGray : clWhite;
    }
    Frame3D(Canvas, R, tl, br, 1);
}

TNumEdit::TNumEdit(TComponent* AOwner) : TRahmen(AOwner) {
    TControlStyle st = ControlStyle();
    st << csClickEvents << csDoubleClicks;
    SetControlStyle(st);
    SetTabStop(true);
    Font()->SetColor(clBlack);
    SetWidth(80);
    SetHeight(30);
    // The timer callback holds this, so the destructor has to remove it.
    FTimerId = AddBlinker([this](TObject* Sender) { TimerExpired(Sender); });
}

TNumEdit::~TNumEdit() { RemoveTimer(FTimerId); }

// ---------------------------------------------------------------------------
// Setters
// ---------------------------------------------------------------------------
void TNumEdit::SetValueFloat(Double Value) {
    // NaN compares false with both limits and would slip through the clamping.
    if (std::isnan(Value)) return;
    // During loading the limits may not have been read yet, so the value is stored without
    // clamping or drawing. The test holds only when csReadingState is the sole state set.
    if (ControlState() == TControlState{csReadingState}) {
        FValueFloat = Value;
        FValueInt = Round(Value);
        return;
    }
    if (Value < FValueMin) Value = FValueMin;
    if (Value > FValueMax) Value = FValueMax;
    FValueFloat = Value;
    FValueInt = Round(Value);
    DrawText(true);
}

void TNumEdit::SetValueInt(Integer Value) {
    if (ControlState() == TControlState{csReadingState}) {
        FValueInt = Value;
        FValueFloat = Value;
        return;
    }
    const Integer lo = Round(FValueMin), hi = Round(FValueMax);
    if (Value < lo) Value = lo;
    if (Value > hi) Value = hi;
    FValueInt = Value;
    FValueFloat = Value;
    DrawText(true);
}

void TNumEdit::SetValueText(const std::string& Text) {
    std::string S = Text;
    DelSpace(S);
    if (S == FValueText || S.empty()) return;
    Double v;
    if (!ToNumber(S, v)) return;
    SetValueFloat(v);
}

void TNumEdit::SetValMax(Double X) {
    if (std::isnan(X)) return;
    // A maximum below the minimum becomes the minimum, so the limits cannot cross. A value above
    // the new maximum is pulled down without OnChange. SetValMin is the mirror image.
    if (X < FValueMin) X = FValueMin;
    if (X == FValueMax) return;
    FValueMax = X;
    if (X < FValueFloat) {
        FValueFloat = X;
        FValueInt = Round(X);
        DrawText(true);
    }
}

void TNumEdit::SetValMin(Double X) {
    if (std::isnan(X)) return;
    if (X > FValueMax) X = FValueMax;
    if (X == FValueMin) return;
    FValueMin = X;
    if (X > FValueFloat) {
        FValueFloat = X;
        FValueInt = Round(X);
        DrawText(true);
    }
}

void TNumEdit::SetDigits(Integer Value) {
    // -1 selects the exponent format in DrawText; 0 to 10 are the decimals of the fixed format.
    if (Value < -1) Value = -1;
    if (Value > 10) Value = 10;
    if (Value == FDigits) return;
    FDigits = Value;
    Invalidate();
}

void TNumEdit::SetPrecision(Integer Value) {
    if (Value < 0) Value = 0;
    if (Value > 15) Value = 15;
    if (Value == FPrecision) return;
    FPrecision = Value;
    Invalidate();
}

void TNumEdit::SetUnitText(const std::string& Value) {
    if (Value == FUnitText) return;
    FUnitText = Value;
    Invalidate();
}

void TNumEdit::SetDispInvert(Boolean Value) {
    if (Value == FDispInvert) return;
    FDispInvert = Value;
    // The text has not changed, so DrawText would return early without this flag.
    FForceDraw = true;
    DrawText(true);
    FForceDraw = false;
}

void TNumEdit::SetColTxtBack(TColor Value) {
    if (Value == FColTxtBack) return;
    FColTxtBack = Value;
    FForceDraw = true;
    DrawText(true);
    FForceDraw = false;
}

void TNumEdit::SetTextBevel(TPanelBevel Value) {
    if (Value == FTextBevel) return;
    FTextBevel = Value;
    Invalidate();
}

void TNumEdit::SetLedOn(Boolean Value) {
    if (Value == FLedOn) return;
    FLedOn = Value;
    SwitchLed(FLedOn);
}

void TNumEdit::SetLedBlink(Boolean Value) {
    if (Value == FLedBlink) return;
    FLedBlink = Value;
    // Turning blinking on lights the lamp at once; turning it off goes back to the state in
    // FLedOn.
    SwitchLed(FLedOn ? true : FLedBlink);
}

void TNumEdit::SetLedEnable(Boolean Value) {
    if (Value == FLedEnable) return;
    FLedEnable = Value;
    Invalidate();
}

void TNumEdit::SetLedCol(TColor Value) {
    FLedCol = Value;
    SwitchLed(FLedOn);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TNumEdit::Paint() {
    TRahmen::Paint();
    TCanvas* c = Canvas();
    if (!c) return;
    FForceDraw = true;
    if (FReadOnly) SetTabStop(false);
    FPainted = true;
    c->Font()->Assign(Font());
    c->Font()->SetPitch(fpFixed);

    const TRect& in = WorkRect;
    const int iw = in.Right - in.Left, ih = in.Bottom - in.Top;
    const int margin = Width() > Height() ? Round(ih * 0.04) : Round(iw * 0.04);
    FTextRect = in;
    if (FColTxtBack != clSilver) {
        FTextRect.Left += margin;
        FTextRect.Top += margin;
        FTextRect.Right -= margin;
        FTextRect.Bottom -= margin;
    }

    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);

    if (FLedEnable) {
        // The lamp is half as wide as the field is high, less one: a height of 40 gives 40 * 5 /
        // 10 - 1 = 19, and the text starts max(19 / 5, 2) = 3 pixels to its right. This uses
        // FLedRect before Frame3D narrows it.
        const int s = ((FTextRect.Bottom - FTextRect.Top) * 5) / 10 - 1;
        FLedRect = TRect(FTextRect.Left, FTextRect.Top, FTextRect.Left + s, FTextRect.Bottom);
        FTextRect.Left = FLedRect.Right + std::max(s / 5, 2);
        Frame3D(c, FLedRect, clGray, clWhite, 1);
    }
    DrawTextBevel(c, FTextRect, FTextBevel, FColTxtBack);

    // DrawText(true) below restores the stored value, so the next key starts a new entry.
    FClearOnKey = true;

    if (FontAutom()) {
        TFont* f = c->Font();
        const int H = FTextRect.Bottom - FTextRect.Top;
        // The font is fitted so that 1.1 times its height comes close to H: for H = 33 the size
        // grows until the height reaches 30. The size limits end both loops if that point is not
        // reached.
        auto r = [f] { return Round(std::abs(f->Height()) * 1.1); };
        if (H < std::abs(f->Height())) {
            while (H < r() && f->Size() > 1) f->SetSize(f->Size() - 1);
        } else {
            while (H > r() && f->Size() < FontSizeMax) f->SetSize(f->Size() + 1);
        }
    }

    FTextTop = FTextRect.Top - std::abs(c->Font()->Height() / 8);
    // Room for the digits, the decimals and the separator: precision 8 and 2 decimals give 8 + 2 +
    // 1 = 11. A cursor beyond that moves back to the last cell.
    FFieldLen = FDigits + FPrecision + (FDigits > 0 ? 1 : 0);
    if (FCursor > FFieldLen) FCursor = std::max(1, FFieldLen);

    DrawText(true);
    FForceDraw = false;
    SwitchLed(FLedOn);
    Fire(OnRepaint, this);
}

// With Reformat the text is built from FValueFloat and typed characters are lost; without it
// FBuffer is drawn as the user has edited it. Read-only fields are built from the value each time.
void TNumEdit::DrawText(Boolean Reformat) {
    if (!FPainted) return;
    TCanvas* c = Canvas();
    if (!c) return;
    // Inverting changes the canvas font, so the colour is saved here and put back on each way out
    // below.
    const TColor fontCol = c->Font()->Color();
    if (!FDispInvert) {
        c->Brush()->SetColor(FColTxtBack);
    } else {
        c->Brush()->SetColor(fontCol);
        c->Font()->SetColor(FColTxtBack);
    }
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetMode(pmCopy);

    if (Reformat || FReadOnly) {
        const std::string S = FDigits < 0 ? FloatToStrF(FValueFloat, ffExponent, FPrecision, 2)
                                          : FloatToStrF(FValueFloat, ffFixed, FPrecision, FDigits);
        const std::string T = PadLeft(S, FFieldLen);
        if (T == FBuffer && !FForceDraw) {
            c->Font()->SetColor(fontCol);
            return;
        }
        // Kept without the padding, since DoChange and DoExit compare it with the entry after
        // removing its spaces.
        FValueText = S;
        FBuffer = T;
    }

    const std::string line = FBuffer + FUnitText;
    FTextLeft = FTextRect.Right - c->TextWidth(line);
    c->TextRect(FTextRect, FTextLeft, FTextTop, line);
    c->Font()->SetColor(fontCol);

    if (Focused() && !FNoCursorOnce && !FReadOnly && FCursor >= 1 &&
        FCursor <= static_cast<int>(FBuffer.size())) {
        // FCursor counts from 1 and its block covers that character: for 3, right is the end of
        // the third character and left its start. The next two lines keep the block inside the
        // field when the text runs out at the left.
        int right = FTextLeft + c->TextWidth(FBuffer.substr(0, FCursor));
        int left = right - c->TextWidth(FBuffer.substr(FCursor - 1, 1));
        if (right < FTextRect.Left) right = FTextRect.Left;
        if (FTextRect.Left > left) left = FTextRect.Left + 2;
        c->Pen()->SetMode(pmXor);
        c->Rectangle(std::min(left, right), FTextRect.Top, std::max(left, right), FTextRect.Bottom);
        c->Pen()->SetMode(pmCopy);
    }
    FNoCursorOnce = false;
}

void TNumEdit::SwitchLed(Boolean On) {
    if (!FPainted || !FLedEnable) return;
    TCanvas* c = Canvas();
    if (!c) return;
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetStyle(bsSolid);
    TColor col;
    // Off is the lamp colour with each channel masked by 0x60, so 0x0000FF becomes 0x000060. Black
    // cannot go darker, so its off state is white.
    if ((FLedCol & 0xFFFFFF) == clBlack)
        col = On ? clBlack : clWhite;
    else
        col = On ? FLedCol : static_cast<TColor>(FLedCol & static_cast<TColor>(0xFF606060));
    c->Brush()->SetColor(col);
    c->Rectangle(FLedRect);
}

void TNumEdit::TimerExpired(TObject* /*Sender*/) {
    if (FPainted && FLedEnable && FLedBlink) {
        // Blinking swings away from the resting state: a lamp that is on goes dark while BlinkHigh
        // is true. FLedOn itself does not change.
        SwitchLed(BlinkHigh != FLedOn);
        ForceUpDate(this);
    }
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------
void TNumEdit::KeyPress(Char& Key) {
    TRahmen::KeyPress(Key);
    if (FReadOnly) return;
    const Char k = Key;
    if (k == 13) {
        DoChange();
        FClearOnKey = false;
        return;
    }
    const bool accepted = IsAccepted(k);
    if (!accepted && k != 8 && k != 32) {
        MessageBeep(0xFFFF);
        return;
    }
    if (accepted) {
        // The first key of a new entry replaces the old text: with FFieldLen 5 the key 7 turns
        // "12.50" into a 7 and four blanks, and the cursor moves to 2.
        if (FClearOnKey) {
            FBuffer.assign(std::max(FFieldLen, 1), ' ');
            FCursor = 1;
        }
        if (FCursor > static_cast<int>(FBuffer.size())) FBuffer.resize(FCursor, ' ');
        FBuffer[FCursor - 1] = k;
    }
    FClearOnKey = false;
    // Backspace and space just move the cursor, left and right; no character is removed.
    if (k == 8) {
        FCursor = std::max(1, FCursor - 1);
    } else {
        FCursor = std::min(static_cast<int>(FBuffer.size()), FCursor + 1);
        if (FCursor < 1) FCursor = 1;
    }
    DrawText(false);
}

void TNumEdit::TakeFocus() {
    if (CanFocus()) SetFocus();
}

void TNumEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);  // OnMouseDown, not the frame's push button
    if (FReadOnly) return;
    if (!Focused()) {
        TakeFocus();
        return;
    }
    // Without ssDouble the second press of a double click acts like a single one.
    Shift >> ssDouble;
    if (Button == mbLeft && Shift == TShiftState{ssLeft})
        MoveCursor(X);
    else if (Button == mbRight && Shift == TShiftState{ssRight})
        DoChange();
}

void TNumEdit::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FReadOnly && Shift == TShiftState{ssLeft}) MoveCursor(X);
}

void TNumEdit::MoveCursor(Integer X) {
    FClearOnKey = false;
    TCanvas* c = Canvas();
    if (!c) return;
    // n ends as the number of characters lying wholly left of X, so n + 1 is the one under the
    // mouse: at 10 pixels a character and 25 from FTextLeft, n is 2 and the cursor goes to 3.
    int n = std::min(FFieldLen, static_cast<int>(FBuffer.size()));
    while (n > 0 && X - FTextLeft < c->TextWidth(FBuffer.substr(0, n))) --n;
    int pos = n + 1;
    if (pos > FFieldLen) pos = FFieldLen;
    if (pos < 1) pos = 1;
    if (pos != FCursor) {
        FCursor = pos;
        DrawText(false);
    }
}

void TNumEdit::DoEnter() {
    TRahmen::DoEnter();
    if (FReadOnly) return;
    FClearOnKey = true;
    FCursor = 1;
    FNoCursorOnce = false;
    // drawn even when the text is unchanged, so the block cursor appears
    FForceDraw = true;
    DrawText(true);
    FForceDraw = false;
}

void TNumEdit::ShowError(const char* English, const char* German) {
    if (FErrorShow) ShowMessage(english ? English : German);
}

void TNumEdit::DoChange() {
    if (FReadOnly) return;
    DelSpace(FBuffer);
    // Enter on an unchanged or empty entry still fires OnChange; DoExit does not in this case.
    if (FBuffer == FValueText || FBuffer.empty()) {
        Fire(OnChange, this);
        DrawText(true);
        return;
    }
    Double v;
    if (!ToNumber(FBuffer, v)) {
        MessageBeep(0xFFFF);
        ShowError("illegal value", "Illegaler Wert");
        DrawText(true);
        return;
    }
    // With FErrorShow off this test is skipped and SetValueFloat pulls the value to the nearest
    // limit.
    if ((v < FValueMin || v > FValueMax) && FErrorShow) {
        MessageBeep(0xFFFF);
        if (v < FValueMin)
            ShowError("value too small", "Wert zu klein");
        else
            ShowError("value too large", "Wert zu gross");
        DrawText(true);
        return;
    }
    SetValueFloat(v);
    DrawText(true);
    Fire(OnChange, this);
}

void TNumEdit::DoExit() {
    if (FReadOnly) {
        TRahmen::DoExit();
        return;
    }
    DelSpace(FBuffer);
    if (FBuffer == FValueText || FBuffer.empty()) {
        FNoCursorOnce = true;
        DrawText(true);
        TRahmen::DoExit();
        return;
    }
    Double v;
    if (!ToNumber(FBuffer, v)) {
        ShowError("illegal value", "Illegaler Wert");
    } else if (v >= FValueMin && v <= FValueMax) {
        FNoCursorOnce = true;  // the drawing of the new value omits the cursor
        SetValueFloat(v);
        Fire(OnChange, this);
        // Cleared by hand, because DrawText leaves the flag set when it returns early.
        FNoCursorOnce = false;
        TRahmen::DoExit();
        return;
    } else if (v < FValueMin) {
        ShowError("value too small", "Wert zu klein");
    } else {
        ShowError("value too large", "Wert zu gross");
    }
    // With FErrorExit the entry is dropped and the old value shown as the focus leaves; otherwise
    // the focus is taken back and the inherited DoExit is not called. Unlike in DoChange, a value
    // out of range is not clamped here.
    if (FErrorExit) {
        FNoCursorOnce = true;
        DrawText(true);
        TRahmen::DoExit();
    } else {
        MessageBeep(0xFFFF);
        TakeFocus();
    }
}
