// The linear controls: slide potentiometer TPotiSlide (linear or decade scale)
// and slide selector TSelectorSlide. Both are vertical, the start of the range
// (position 0) at the bottom of a black slot. The knob is a small bitmap moved
// over a saved copy of the canvas pixels under it: a value change costs two
// bitmap copies and one bitmap draw, and nothing when the knob's row stays.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Potis.h"

using namespace PotisShared;

namespace {

// The layout both slides share, computed by Paint.
struct TSlideLayout {
    int s = 8;      // knob half height before scaling, tick length
    int hf = 0;     // font height in pixels
    int c = 0;      // a third of s
    TRect slot;     // Left = the slot line, Top, Bottom; Right = Left + slot width
};

// Steps 1 to 8 of both slides: maker's mark, preset rectangle, the face
// rectangle, the font, the caption plate frame and the slot geometry.
// BeforeShrink runs between the preset rectangle and the shrinking (the
// decade range is fixed there).
template <class F>
TSlideLayout PaintSlideBase(TCanvas* C, TRect R, int W, int H, TFont* Font, bool FontAutom,
                            bool SmallFont, bool PresEnable, bool CaptEnable, TPanelBevel CaptBevel,
                            TRect& Preset, TRect& Plate, F BeforeShrink) {
    TSlideLayout L;
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clGray);
    C->Font()->SetHeight(-9);
    C->Font()->SetStyle({});
    C->Font()->SetName("Arial");
    // The mark is written first, with its own small grey font. The caller's font replaces it
    // further down, so the scale and caption are not measured with the mark's font.
    C->TextOut(R.Left + 1, R.Bottom - 9, std::string(BrakonStr));

    // The preset rectangle is cut from the full face before the margins are taken off: a third of
    // its width but at least 12 pixels, and 13 high. When it is in use the face gives up 13 * 7 /
    // 10 = 9 rows, so the two may overlap by 4 rows.
    Preset.Right = R.Right - 1;
    Preset.Left = Preset.Right - std::max(R.Width() / 3, 12);
    Preset.Bottom = R.Bottom;
    Preset.Top = Preset.Bottom - 13;
    if (PresEnable) R.Bottom -= 13 * 7 / 10;

    BeforeShrink();

    int d = std::clamp(W / 20, 3, 10);
    InflateRect(R, -d, -d);
    // H / 25 is an integer division done first, so the size grows in jumps. The default 60 x 300
    // slide gives 12 * 60 / 115 = 6, which the lower limit raises to 8.
    L.s = std::clamp((H / 25) * W / 115, 8, 13);

    C->Font()->Assign(Font);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    if (FontAutom) C->Font()->SetSize(SmallFont ? L.s : L.s * 12 / 10);
    // A font height may be negative (the Windows way to give a character height), while the layout
    // needs a plain pixel count.
    L.hf = std::abs(C->Font()->Height());

    Plate = R;
    Plate.Bottom = R.Top + L.hf * 12 / 10;
    // With a caption the slot starts one font height below the plate, which leaves room for the
    // top scale label. Without one, a margin of s is enough for the upper half of the knob.
    if (CaptEnable) {
        FramePlate(C, Plate, CaptBevel);
        R.Top = Plate.Bottom + L.hf;
    } else {
        R.Top += L.s;
    }

    // The knob reaches 7/10 of s below its centre row, so a margin of s keeps it inside the face
    // at position 0. The 2 * s on the left likewise covers the knob's half width of 14/10 of s.
    R.Bottom -= L.s;
    R.Left += 2 * L.s;
    int ws = std::clamp(H / 30, 10, 15);
    R.Right = R.Left + ws;
    L.slot = R;
    L.c = L.s / 3;
    // Pen and brush are left black and solid on purpose: both Paint methods draw the slot
    // rectangle straight after this call and set the scale colour only afterwards.
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    return L;
}

// Step 11: the knob bitmap (a raised button with a white and a grey groove
// across its middle), the saved background, the knob drawn at the start of
// the range (centre row Bottom).
void PaintSlideKnob(TCanvas* C, int X, int Bottom, int S, TColor Button, TBitmap* Knob, TBitmap* Save,
                    TRect& KnobRect, int& Half) {
    // With S = 8 this gives 5, so the knob is 20 pixels wide and 10 high. Half is handed back
    // because MoveKnob finds the centre row as KnobRect.Top + Half.
    int sp = S * 7 / 10;
    Half = sp;
    KnobRect.Left = X - 2 * sp;
    KnobRect.Right = KnobRect.Left + 4 * sp;
    KnobRect.Top = Bottom - sp;
    KnobRect.Bottom = KnobRect.Top + 2 * sp;
    int w = 4 * sp, h = 2 * sp;
    Knob->SetSize(w, h);
    Save->SetSize(w, h);
    // The background has to be saved before the knob is drawn and after slot and scale are
    // finished. Otherwise the first move would put back a picture with the knob in it or with
    // ticks missing.
    Save->Canvas()->CopyRect(TRect(0, 0, w, h), C, KnobRect);

    TCanvas* k = Knob->Canvas();
    k->Pen()->SetWidth(2);
    k->Pen()->SetColor(Button);
    k->Pen()->SetStyle(psSolid);
    k->Pen()->SetMode(pmCopy);
    k->Brush()->SetColor(Button);
    k->Brush()->SetStyle(bsSolid);
    k->Rectangle(0, 0, w, h);
    k->Pen()->SetColor(clWhite);
    // The white and grey grooves lie one row above and one row below the middle. For a knob 10
    // rows high the middle is row 4, so they are centred on rows 3 and 5.
    k->MoveTo(1, (h - 1) / 2 - 1);
    k->LineTo(w, (h - 1) / 2 - 1);
    // One pen path runs up the left edge and along the top in white, then goes on in grey down the
    // right edge and back along the bottom. Light from the upper left makes the button look
    // raised.
    k->MoveTo(0, h - 1);
    k->LineTo(0, 0);
    k->LineTo(w - 1, 0);
    k->Pen()->SetColor(clGray);
    k->LineTo(w - 1, h - 1);
    k->LineTo(0, h - 1);
    k->MoveTo(1, (h - 1) / 2 + 1);
    k->LineTo(w, (h - 1) / 2 + 1);
    C->Draw(KnobRect.Left, KnobRect.Top, Knob);
}

// Moves the knob so that its centre row is Row: the saved background back at
// the old place, the pixels under the new place saved, the knob drawn there.
void MoveKnob(TCanvas* C, TBitmap* Knob, TBitmap* Save, TRect& KnobRect, int Half, int Row) {
    if (KnobRect.Top + Half == Row) return;
    // The old place must be restored before the new one is saved. On a short move the two
    // rectangles overlap, and the other order would store parts of the knob as background and
    // leave a trail.
    C->Draw(KnobRect.Left, KnobRect.Top, Save);
    KnobRect.Top = Row - Half;
    KnobRect.Bottom = KnobRect.Top + 2 * Half;
    Save->Canvas()->CopyRect(TRect(0, 0, Save->Width(), Save->Height()), C, KnobRect);
    C->Draw(KnobRect.Left, KnobRect.Top, Knob);
}

}  // namespace

// ===========================================================================
// TPotiSlide
// ===========================================================================
// The caption plate starts from the font Paint prepared for the scale
// (FPlateFromFont stays off); FontAutoSize fits it to the plate.
TPotiSlide::TPotiSlide(TComponent* AOwner) : TValuePotiBase(AOwner) {
    FScalaPart = 5;
    FCaption = "Volt";
    SetWidth(60);
    SetHeight(300);
    SetCursor(crSizeNS);
    // Both bitmaps belong to the slide and are freed in its destructor. They get their size in
    // PaintSlideKnob, so they hold nothing useful until the first successful Paint.
    FKnobBmp = new TBitmap();
    FSaveBmp = new TBitmap();
}

TPotiSlide::~TPotiSlide() {
    delete FKnobBmp;
    delete FSaveBmp;
}

void TPotiSlide::SetScalaPart(Integer Value) {
    // The part count is a divisor in both scale drawings, so it must not fall below 1.
    Value = std::clamp(Value, 1, 20);
    if (Value != FScalaPart) {
        FScalaPart = Value;
        Invalidate();
    }
}

double TPotiSlide::ClampStart(double Value) const {
    // The start has to stay below the end. A value at or above it is placed one unit under it:
    // with an end of 100, a request for 150 gives 99. ClampEnd mirrors this with one unit above
    // the start.
    if (Value < -1000)
        Value = -1000;
    else if (Value >= FValueEnd)
        Value = FValueEnd - 1;
    return FNonLinear ? NextNonLinear(Value) : Value;
}

double TPotiSlide::ClampEnd(double Value) const {
    if (Value <= FValueStart)
        Value = FValueStart + 1;
    else if (Value > 1000)
        Value = 1000;
    return FNonLinear ? NextNonLinear(Value) : Value;
}

void TPotiSlide::SetValueStart(Double Value) {
    // NaN fails every ordered comparison, so it would pass through the limits unchanged and spoil
    // each later row calculation.
    if (std::isnan(Value)) return;
    // During loading the value is kept as it comes. The end of the range may not have been read
    // yet, and limiting against its old value could alter a valid start.
    if (Reading()) {
        FValueStart = Value;
        return;
    }
    Value = ClampStart(Value);
    if (Value != FValueStart) {
        FValueStart = Value;
        Invalidate();
    }
}

void TPotiSlide::SetValueEnd(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueEnd = Value;
        return;
    }
    Value = ClampEnd(Value);
    if (Value != FValueEnd) {
        FValueEnd = Value;
        Invalidate();
    }
}

void TPotiSlide::MakeRangePositive(bool ThroughSetters) {
    // Logarithms need positive numbers. A range of 0 to 100 becomes 0.001 to 100, and an end that
    // is not above the start is moved to a hundred times the start, which is two decades.
    if (FValue <= 0) FValue = 0.001;
    if (FValueStart <= 0) FValueStart = 0.001;
    if (FValueEnd <= FValueStart) FValueEnd = FValueStart * 100;
    if (FValueEnd > 1000) FValueEnd = 1000;
    // Paint asks for the direct assignment, because the setters may call Invalidate and so request
    // another repaint from inside the current one.
    if (ThroughSetters) {
        SetValueStart(FValueStart);
        SetValueEnd(FValueEnd);
    } else {
        FValueStart = ClampStart(FValueStart);
        FValueEnd = ClampEnd(FValueEnd);
    }
    // ValueRow and RowValue work from these two cached logarithms. Any change of the range on a
    // decade scale must therefore pass through here before rows are computed again; Paint sees to
    // that on each repaint.
    FLogStart = Log10(FValueStart);
    FLogEnd = Log10(FValueEnd);
}

void TPotiSlide::SetNonLinear(Boolean Value) {
    if (Value == FNonLinear) return;
    // The flag is set before the range is adjusted because ClampStart and ClampEnd read it to
    // decide whether the limits go through NextNonLinear.
    FNonLinear = Value;
    MakeRangePositive(true);
    Invalidate();
}

int TPotiSlide::ValueRow(double V) const {
    // Rows count downward from the top of the slot, where the end of the range lies. With a slot
    // 200 high, 25 on a linear 0 to 100 scale lands 150 rows below the top, and 10 on a decade
    // scale of 1 to 100 lands 100 rows below it. An empty range puts everything at the bottom.
    int bottom = FSlotTop + FSlotH;
    if (FNonLinear) {
        double ext = FLogEnd - FLogStart;
        if (!(ext > 0)) return bottom;
        return int(Round(std::abs(Log10(V) - FLogEnd) * FSlotH / ext)) + FSlotTop;
    }
    double span = FValueEnd - FValueStart;
    if (!(span > 0)) return bottom;
    // A floating-point mapping: the range may be as small as the setters allow.
    return int(std::floor(std::abs(FValueEnd - V) * FSlotH / span + 1e-7)) + FSlotTop;
}

void TPotiSlide::ScalePnt(int X, int Y, int& PX, int& PY) const {
    // X and Y come in hundredths of a value unit, hence the factor 100 on the range. For a range
    // of 0 to 100, an input of 2500 stands for 25 and lies three quarters of the slot's width or
    // height away from the top left corner.
    double span = (FValueEnd - FValueStart) * 100;
    double end = FValueEnd * 100;
    if (!(span > 0)) {
        PX = FSlotLeft;
        PY = FSlotTop;
        return;
    }
    PX = int(std::floor(std::abs(X - end) * FSlotW / span + 1e-7)) + FSlotLeft;
    PY = int(std::floor(std::abs(Y - end) * FSlotH / span + 1e-7)) + FSlotTop;
}

double TPotiSlide::RowValue(int Y) const {
    // This is the inverse of ValueRow: up is 0 at the bottom and 1 at the top, and halfway on a
    // decade scale of 1 to 100 gives 10. Rows outside the slot give values outside the range.
    // FSlotH must not be 0, which callers ensure by testing FPainted first.
    double up = double(FSlotTop + FSlotH - Y) / FSlotH;
    if (FNonLinear) return Exp10(FLogStart + up * (FLogEnd - FLogStart));
    return FValueStart + (FValueEnd - FValueStart) * up;
}

void TPotiSlide::DrawValue() {
    if (!FPainted) return;
    // The stored value itself is pulled into the range here, so a value loaded raw or left outside
    // by a changed range is corrected at the next drawing.
    if (FValue > FValueEnd) FValue = FValueEnd;
    if (FValue < FValueStart) FValue = FValueStart;
    MoveKnob(Canvas(), FKnobBmp, FSaveBmp, FKnobRect, FKnobHalf, ValueRow(FValue));
}

void TPotiSlide::DrawLinearScale(int XL, int XR, int S, int Hf) {
    TCanvas* c = Canvas();
    int T = FSlotTop, H = FSlotH, B = T + H;
    double span = FValueEnd - FValueStart;
    // Short ranges need decimals to keep neighbouring labels apart: two below a span of 2, one
    // below 4, otherwise none.
    int n = span < 2 ? 2 : span < 4 ? 1 : 0;
    int lw = std::max(c->TextWidth(FloatToStrF(FValueEnd, ffFixed, 4, n)),
                      c->TextWidth(FloatToStrF(FValueStart, ffFixed, 4, n)));
    // Half-way ticks appear only when a division is taller than 30 pixels. A slot of 240 with 5
    // parts has divisions of 48, so a short tick sits 24 rows above each long one.
    bool minor = H / FScalaPart > 30;
    int hs = (H / FScalaPart) / 2;
    for (int i = 0; i <= FScalaPart; ++i) {
        double v = FValueStart + span / FScalaPart * i;
        std::string text = ScaleLabel(v, n);
        // Each row is taken from the whole height instead of adding up a rounded step, so the last
        // tick falls exactly on the top of the slot.
        int y = B - H * i / FScalaPart;
        c->MoveTo(XL, y);
        c->LineTo(XL - S, y);
        c->MoveTo(XR, y);
        c->LineTo(XR + S, y);
        if (minor && i < FScalaPart) {
            c->MoveTo(XL, y - hs);
            c->LineTo(XL - S / 2, y - hs);
            c->MoveTo(XR, y - hs);
            c->LineTo(XR + S / 2, y - hs);
        }
        // The labels are right aligned: each is shifted by the difference between its own width
        // and that of the wider end label.
        c->TextOut(XR + lw - c->TextWidth(text) + S, y - Hf * 2 / 3, text);
    }
}

void TPotiSlide::DrawDecadeScale(int XL, int XR, int S, int Hf) {
    TCanvas* c = Canvas();
    // The number of whole decades in the range. From 0.1 to 100 it is 3, which gives four labelled
    // ticks because the loop includes both ends.
    int n = int(Round(FLogEnd - FLogStart));
    int half = S / 2;
    double v = FValueStart;
    for (int k = 0; k <= n; ++k) {
        int y = ValueRow(v);
        c->MoveTo(XL, y);
        c->LineTo(XL - S, y);
        c->MoveTo(XR, y);
        c->LineTo(XR + S, y);
        LogValText(v, XR + S + 3, y - Hf * 11 / 20, c);
        if (FScalaPart > 1 && k < n) {
            for (int j = 1; j < FScalaPart; ++j) {
                // With 5 parts and v = 1 the short ticks stand at 2, 4, 6 and 8. ValueRow places
                // them, so they crowd together toward the next decade. The loop stops before j =
                // FScalaPart, since that would be the next long tick.
                int ym = ValueRow(10.0 / FScalaPart * v * j);
                c->MoveTo(XL, ym);
                c->LineTo(XL - half, ym);
                c->MoveTo(XR, ym);
                c->LineTo(XR + half, ym);
            }
        }
        v *= 10;
    }
}

void TPotiSlide::Paint() {
    TRahmen::Paint();
    // The flag stays off while the geometry is being rebuilt. If the control is too low to leave a
    // slot it remains off, and DrawValue and the mouse handlers then do nothing until a paint
    // finds enough room.
    FPainted = false;
    TCanvas* c = Canvas();
    TSlideLayout L = PaintSlideBase(c, WorkRect, Width(), Height(), Font(), FontAutom(), FNonLinear,
                                    FPresEnable, FCaptEnable, FCaptBevel, FPresetRect, FCaptRect, [this] {
                                        // The range must be valid and its logarithms current
                                        // before DrawDecadeScale and DrawValue turn values into
                                        // rows.
                                        if (FNonLinear) MakeRangePositive(false);
                                    });
    FSlotLeft = L.slot.Left;
    FSlotTop = L.slot.Top;
    FSlotW = L.slot.Width();
    FSlotH = L.slot.Height();
    int B = L.slot.Bottom;
    if (FSlotH > 0) {
        c->Rectangle(FSlotLeft - L.c, FSlotTop, FSlotLeft + L.c, B);
        int xl = FSlotLeft - L.c - L.s, xr = FSlotLeft + L.c + L.s;
        c->Pen()->SetColor(FColScala);
        c->Pen()->SetWidth(1);
        c->Brush()->SetStyle(bsClear);
        if (FNonLinear)
            DrawDecadeScale(xl, xr, L.s, L.hf);
        else
            DrawLinearScale(xl, xr, L.s, L.hf);

        PaintSlideKnob(c, FSlotLeft, B, L.s, FColButton, FKnobBmp, FSaveBmp, FKnobRect, FKnobHalf);
        // This has to come before DrawValue, which returns at once while the flag is off.
        // PaintSlideKnob has left the knob at the start of the range, and DrawValue then moves it
        // to the current value.
        FPainted = true;
        RedrawCaption();
        if (FPresEnable) DrawPreset(c, FPresetRect, FColPreset, false);
        DrawValue();
    }
    Fire(OnRepaint, this);
}

void TPotiSlide::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    if (!StartPress(Shift, X, Y)) return;
    if (FDragDelay > 0) EnableTimer(FTimerId, 50);
    // RowValue divides by the slot height, which is known to be positive only after a successful
    // paint.
    if (!FPainted) return;
    MouseValue(RowValue(Y));
}

void TPotiSlide::MouseMove(TShiftState Shift, int, int Y) {
    if (!LeftOnly(Shift) || FPresetDown || !FPainted) return;
    double v = RowValue(Y);
    // Dragging past either end of the slot holds the value at that end.
    if (v > FValueEnd) v = FValueEnd;
    if (v < FValueStart) v = FValueStart;
    MouseValue(v);
}

// ===========================================================================
// TSelectorSlide
// ===========================================================================
TSelectorSlide::TSelectorSlide(TComponent* AOwner) : TSelectorBase(AOwner, {"Ch 1", "Ch 2", "Ext 1", "Ext 2"}) {
    // Three parts mean four positions, 0 to 3, matching the four default labels.
    FScalaPart = 3;
    FCaption = "Select";
    SetWidth(58);
    SetHeight(98);
    SetCursor(crSizeNS);
    FKnobBmp = new TBitmap();
    FSaveBmp = new TBitmap();
}

TSelectorSlide::~TSelectorSlide() {
    delete FKnobBmp;
    delete FSaveBmp;
}

int TSelectorSlide::PositionRow(int P) const {
    // In a slot 100 high with 3 parts, positions 0 to 3 lie 0, 33, 67 and 100 rows above the
    // bottom.
    return FSlotTop + FSlotH - int(Round(double(FSlotH) / FScalaPart * P));
}

int TSelectorSlide::RowPosition(int Y) const {
    // The nearest position wins: in a slot 100 high with 3 parts, 40 rows above the bottom gives
    // 1.2 and so position 1, while 60 rows gives 1.8 and so position 2. Rows far enough outside
    // the slot give numbers below 0 or above FScalaPart.
    return int(Round(double(FSlotTop + FSlotH - Y) / FSlotH * FScalaPart));
}

void TSelectorSlide::DrawPosition() {
    if (!FPainted) return;
    FPosition = std::clamp(FPosition, 0, FScalaPart);
    MoveKnob(Canvas(), FKnobBmp, FSaveBmp, FKnobRect, FKnobHalf, PositionRow(FPosition));
}

void TSelectorSlide::Paint() {
    TRahmen::Paint();
    FPainted = false;
    TCanvas* c = Canvas();
    TSlideLayout L = PaintSlideBase(c, WorkRect, Width(), Height(), Font(), FontAutom(), false,
                                    FPresEnable, FCaptEnable, FCaptBevel, FPresetRect, FCaptRect, [] {});
    FSlotLeft = L.slot.Left;
    FSlotTop = L.slot.Top;
    FSlotW = L.slot.Width();
    FSlotH = L.slot.Height();
    int B = L.slot.Bottom;
    if (FSlotH > 0) {
        // Slot, knob and the start of the ticks all lie to the left of FSlotLeft, measured in
        // thirds of s, which leaves the right side to the position names.
        c->Rectangle(FSlotLeft - 6 * L.c, FSlotTop, FSlotLeft - 4 * L.c, B);
        int xr = FSlotLeft - 2 * L.c;
        c->Pen()->SetColor(FColScala);
        c->Pen()->SetWidth(1);
        c->Brush()->SetStyle(bsClear);
        for (int i = 0; i <= FScalaPart; ++i) {
            int y = B - FSlotH * i / FScalaPart;
            c->MoveTo(xr, y);
            c->LineTo(xr + L.s, y);
            // A list with fewer names than positions is allowed; the remaining ticks simply stay
            // without text.
            if (FPosText->Count() > i) c->TextOut(xr + L.s, y - L.hf * 2 / 3, PosLabel(FPosText, i));
        }

        PaintSlideKnob(c, FSlotLeft - 4 * L.c, B, L.s, FColButton, FKnobBmp, FSaveBmp, FKnobRect, FKnobHalf);
        FPainted = true;
        RedrawCaption();
        if (FPresEnable) DrawPreset(c, FPresetRect, FColPreset, false);
        DrawPosition();
    }
    Fire(OnRepaint, this);
}

void TSelectorSlide::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    if (!StartPress(Shift, X, Y)) return;
    // The press is remembered so that a following move on the same row is ignored by MouseMove.
    FLastMouse = TPoint(X, Y);
    if (!FPainted) return;
    MousePosition(RowPosition(Y));
}

void TSelectorSlide::MouseMove(TShiftState Shift, int X, int Y) {
    if (!LeftOnly(Shift) || FPresetDown || !FPainted) return;
    if (Y == FLastMouse.Y) return;
    FLastMouse = TPoint(X, Y);
    int p = RowPosition(Y);
    // A drag beyond the slot is dropped here, not limited to the end, and moves within the current
    // position cause no further call.
    if (p < 0 || p > FScalaPart || p == FPosition) return;
    MousePosition(p);
}
