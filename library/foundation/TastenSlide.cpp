// TSlideButton: the two-position slide switch.
#include <cstdlib>

#include "SysUtils.h"
#include "Tasten.h"

// Draws and operates a two-position switch: the knob covers one half of a slot and a label fills
// the other. Paint lays out FSlotRect and FHalfHeight and fits the text sizes; DrawPosition then
// redraws both halves from these stored values. Changes of colour, text or position call
// DrawPosition directly, while a new font or picture asks for a full Paint. Until the first Paint
// there is no layout, so DrawPosition returns and the setters merely store. A mouse press toggles
// the position and fires KeyChange; SetPosition does not.
TSlideButton::TSlideButton(TComponent* AOwner) : TRahmen(AOwner) {
    FBmpPos1 = new TBitmap;
    FBmpPos2 = new TBitmap;
    // The font's change event also invalidates (the control's own handling stays).
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        if (previous) previous(Sender);
        StyleChanged(Sender);
    };
    SetHeight(65);
    SetWidth(40);
}

TSlideButton::~TSlideButton() {
    delete FBmpPos1;
    delete FBmpPos2;
    FBmpPos1 = FBmpPos2 = nullptr;
}

void TSlideButton::StyleChanged(TObject*) { Invalidate(); }

// FHalfHeight is rounded down, so in a slot of odd height both halves contain the middle row: with
// 61 rows it is 30, and each half gets 31. DrawPosition paints the label first and the knob last,
// which gives the shared row to the knob.
TRect TSlideButton::UpperHalf() const {
    TRect R = FSlotRect;
    R.Bottom -= FHalfHeight;
    return R;
}

TRect TSlideButton::LowerHalf() const {
    TRect R = FSlotRect;
    R.Top += FHalfHeight;
    return R;
}

void TSlideButton::SetColTextPos1(TColor Value) {
    if (Value == FColTextPos1) return;
    FColTextPos1 = Value;
    DrawPosition();
}

void TSlideButton::SetColTextPos2(TColor Value) {
    if (Value == FColTextPos2) return;
    FColTextPos2 = Value;
    DrawPosition();
}

// Sets the field colour that goes with FTextPos1, which shows while the knob stands at the other
// position.
void TSlideButton::SetColorOn(TColor Value) {
    if (Value == FColorPos1) return;
    FColorPos1 = Value;
    DrawPosition();
}

void TSlideButton::SetColorPos2(TColor Value) {
    if (Value == FColorPos2) return;
    FColorPos2 = Value;
    DrawPosition();
}

void TSlideButton::SetColButton(TColor Value) {
    if (Value == FColButton) return;
    FColButton = Value;
    DrawPosition();
}

void TSlideButton::SetTextPos1(const std::string& Value) {
    const string10 v(Value);
    if (v == FTextPos1) return;
    FTextPos1 = v;
    // Fitting needs the slot measured by Paint; before that the text is only stored, and Paint
    // fits it.
    if (FPainted && FFontAutom) FSizePos1 = CalcText(v);
    DrawPosition();
}

void TSlideButton::SetTextPos2(const std::string& Value) {
    const string10 v(Value);
    if (v == FTextPos2) return;
    FTextPos2 = v;
    if (FPainted && FFontAutom) FSizePos2 = CalcText(v);
    DrawPosition();
}

void TSlideButton::SetBmpPos1(TBitmap* Value) {
    if (!Value) return;
    FBmpPos1->Assign(Value);
    Invalidate();
}

void TSlideButton::SetBmpPos2(TBitmap* Value) {
    if (!Value) return;
    FBmpPos2->Assign(Value);
    Invalidate();
}

void TSlideButton::SetPosition(swStatus Value) {
    if (Value == FPosition) return;
    FPosition = Value;
    DrawPosition();
}

void TSlideButton::SetBmpEnable(Boolean Value) {
    FBmpEnable = Value;
    Invalidate();
}

// Returns the font size at which S fits a half. LowerHalf serves both texts because the halves are
// equally large. The 10 for an empty text is only a filler, since DrawPosition draws no empty
// text.
Integer TSlideButton::CalcText(const std::string& S) {
    if (S.empty()) return 10;
    TCanvas* C = Canvas();
    // Fit from the control's font each time, so the result does not depend
    // on what the canvas font was fitted to before.
    C->SetFont(Font());
    FontAutoSize(C, LowerHalf(), S);
    return C->Font()->Size();
}

void TSlideButton::Paint() {
    TRahmen::Paint();
    FPainted = true;
    TCanvas* C = Canvas();

    const TRect& W = WorkRect;
    const int s = Width() > Height() ? W.Bottom - W.Top : W.Right - W.Left;
    const int m = Round(0.04 * s);
    FSlotRect = W;
    InflateRect(FSlotRect, -m, -m);

    C->SetFont(Font());
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    Frame3D(C, FSlotRect, clGray, clWhite, 1);
    InflateRect(FSlotRect, -1, -1);
    FHalfHeight = (FSlotRect.Bottom - FSlotRect.Top) / 2;

    // The sizes must be ready before DrawPosition reads them. In picture mode no text is drawn,
    // and SetBmpEnable brings on a new Paint when the mode changes.
    if (FFontAutom && !FBmpEnable) {
        FSizePos1 = CalcText(FTextPos1);
        FSizePos2 = CalcText(FTextPos2);
    }
    DrawPosition();
    Fire(OnRepaint, this);
}

void TSlideButton::DrawPosition() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);

    const bool pos1 = FPosition == swPos1;
    const TRect label = pos1 ? LowerHalf() : UpperHalf();
    TRect knob = pos1 ? UpperHalf() : LowerHalf();

    // The label: the picture of this position, or the text of the other one.
    if (FBmpEnable) {
        C->Brush()->SetColor(clSilver);
        C->FillRect(label);
        C->StretchDraw(label, pos1 ? FBmpPos1 : FBmpPos2);
    } else {
        C->Brush()->SetColor(pos1 ? FColorPos2 : FColorPos1);
        C->FillRect(label);
        const string10& text = pos1 ? FTextPos2 : FTextPos1;
        if (!text.empty()) {
            // The font is set anew for each draw, because fitting and earlier draws leave another
            // size and colour on the canvas.
            C->SetFont(Font());
            if (FFontAutom) C->Font()->SetSize(pos1 ? FSizePos2 : FSizePos1);
            C->Font()->SetColor(pos1 ? FColTextPos2 : FColTextPos1);
            C->Brush()->SetStyle(bsClear);
            const int x = label.Left + (label.Right - label.Left - C->TextWidth(text)) / 2;
            const int y = label.Top + (label.Bottom - label.Top - std::abs(C->Font()->Height())) / 2;
            C->TextRect(label, x, y, text);
            C->Brush()->SetStyle(bsSolid);
        }
    }

    // The knob: a raised face with a groove across its middle. Its outline
    // stays inside its half, so nothing of it is left behind when it moves.
    C->Brush()->SetColor(FColButton);
    C->FillRect(knob);
    // Right and bottom edges of a rectangle are exclusive, hence the - 1. LineTo omits its end
    // pixel, so the last gray stroke leaves the white corner at (L, B).
    const int L = knob.Left, T = knob.Top, R = knob.Right - 1, B = knob.Bottom - 1;
    C->Pen()->SetColor(clWhite);
    C->MoveTo(L, B);
    C->LineTo(L, T);
    C->LineTo(R, T);
    C->Pen()->SetColor(clGray);
    C->LineTo(R, B);
    C->LineTo(L, B);

    // A knob from 0 to 30 gets its white line at 14 and its gray one at 16.
    const int mid = knob.Top + (knob.Bottom - knob.Top) / 2 - 1;
    InflateRect(knob, -2, -2);
    C->Pen()->SetWidth(2);
    C->Pen()->SetColor(clWhite);
    C->MoveTo(knob.Left, mid);
    C->LineTo(knob.Right, mid);
    C->Pen()->SetColor(clGray);
    C->MoveTo(knob.Left, mid + 2);
    C->LineTo(knob.Right, mid + 2);
    C->Pen()->SetWidth(1);
}

// Any button at any point of the control toggles it. The new position is stored and drawn before
// KeyChange fires, so the handler already reads the new state.
void TSlideButton::MouseDown(TMouseButton, TShiftState, int, int) {
    FPosition = FPosition == swPos1 ? swPos2 : swPos1;
    DrawPosition();
    Fire(KeyChange, this);
}
