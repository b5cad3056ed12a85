// TJoyStick, TUpDownT, TLeftRightT: the arrow-button groups.
#include "Vandmisc.h"

namespace {

constexpr TColor FacePressed = 0xB8B8B8;

// A point of a face of size S turned by quarter turns clockwise.
TPoint Turn(int U, int V, int S, int Quarters) {
    // One clockwise turn maps (U, V) to (S - V, U), so the old U must survive until V has taken
    // it. With S = 10 the top centre (5, 0) becomes the right centre (10, 5).
    for (int i = 0; i < Quarters; ++i) {
        const int u = S - V;
        V = U;
        U = u;
    }
    return TPoint(U, V);
}

}  // namespace

// ---------------------------------------------------------------------------
// The shared engine
// ---------------------------------------------------------------------------
TArrowPadBase::TArrowPadBase(TComponent* AOwner) : TRahmen(AOwner) {
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
}

TArrowPadBase::~TArrowPadBase() { RemoveTimer(FTimerId); }

// The order of the calls fixes each button's index, which the LayoutCells and SetBtnStatus of the
// subclasses rely on. Bits must be distinct, since DrawBtn sets and clears them one by one in
// FButtonStatus.
void TArrowPadBase::AddButton(TArrowDir Dir, Word Bit, Char Down, Char Up) {
    TPadButton& b = FCells[FCount++];
    b.Dir = Dir;
    b.Bit = Bit;
    b.CodeDown = Down;
    b.CodeUp = Up;
}

int TArrowPadBase::CentreIndex() const {
    for (int i = 0; i < FCount; ++i)
        if (FCells[i].Dir == adCentre) return i;
    // Tells MouseDown that the pad has no centre button.
    return -1;
}

// Counts the border and each bevel in use once, not once per side. The two-button pads subtract it
// before doubling their short side.
Integer TArrowPadBase::FrameThickness() const {
    Integer t = BordWidth();
    if (BevelIn() != bvNone) t += BevWidth();
    if (BevelOut() != bvNone) t += BevWidth();
    return t;
}

// Draws a button in the wanted state and brings Pressed, FButtonStatus and FButton into line with
// it. It fires no events; that is left to the callers.
void TArrowPadBase::DrawBtn(int Index, Boolean Down) {
    if (Index < 0 || Index >= FCount) return;
    TPadButton& b = FCells[Index];
    if (b.Pressed == Down) return;
    // Before the first Paint the cells and arrow measures are not laid out, so only the state is
    // recorded.
    TCanvas* c = FPainted ? Canvas() : nullptr;
    if (c) {
        c->Pen()->SetWidth(1);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetColor(clBlack);
        TRect face = DrawButtonFace(c, b.Cell, 2, bsAutoDetect, true, Down, false);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Down ? FacePressed : clSilver);
        c->FillRect(face);
        face.Left += 2;
        face.Top += 2;
        face.Right -= 2;
        face.Bottom -= 2;
        if (b.Dir == adCentre) {
            DrawCentre(face, Down);
        } else if (face.Right > face.Left && face.Bottom > face.Top) {
            // The outline is built in a square of side S at the origin, then turned and moved onto
            // the face, so one shape serves four directions.
            const int S = face.Right - face.Left;
            const int h = FH, w = FW, q = FQ;
            std::array<TPoint, 7> p;
            int quarters;
            if (b.Dir == adN || b.Dir == adE || b.Dir == adS || b.Dir == adW) {
                // Upward arrow: tip at (h, 0), head down to row h, shaft between w and S - w.
                p = {TPoint(h, 0), TPoint(S, h), TPoint(S - w, h), TPoint(S - w, S), TPoint(w, S),
                     TPoint(w, h), TPoint(0, h)};
                quarters = b.Dir == adN ? 0 : b.Dir == adE ? 1 : b.Dir == adS ? 2 : 3;
            } else {
                // Arrow to the upper left with its tip at (0, 0); one turn takes the tip to (S,
                // 0), which suits adNE.
                p = {TPoint(0, 0), TPoint(S - q, 0), TPoint(S - h, q), TPoint(S, S - q),
                     TPoint(S - q, S), TPoint(q, h), TPoint(0, S - q)};
                quarters = b.Dir == adNW ? 0 : b.Dir == adNE ? 1 : b.Dir == adSE ? 2 : 3;
            }
            for (TPoint& pt : p) {
                const TPoint t = Turn(pt.X, pt.Y, S, quarters);
                pt = TPoint(face.Left + t.X, face.Top + t.Y);
            }
            c->Brush()->SetColor(ArrowColor(Index));
            c->Pen()->SetColor(clBlack);
            c->Pen()->SetWidth(Down ? 2 : 1);
            c->Polygon(p.data(), 7);
            c->Pen()->SetWidth(1);
        }
    }
    b.Pressed = Down;
    if (Down)
        FButtonStatus |= b.Bit;
    else
        FButtonStatus &= static_cast<Word>(~b.Bit);
    // Holds the code of the latest change only: 'A' after the joystick's first button goes down,
    // 'a' after it comes up.
    FButton = Down ? b.CodeDown : b.CodeUp;
}

// The order matters: the size rule comes first, LayoutCells then divides WorkRect, and the arrow
// measures follow from the cell size it returns.
void TArrowPadBase::Paint() {
    ApplySizeRule();
    TRahmen::Paint();
    // DrawBtn draws only once this is set, so it has to precede the loops below.
    FPainted = true;
    const Integer c = LayoutCells();
    // A cell of 30 gives FH = 11, FW = 7 and FQ = 6.
    FH = c / 2 - 4;
    FW = (FH * 2) / 3;
    FQ = c / 4 - 1;
    if (TCanvas* cv = Canvas()) {
        cv->Pen()->SetColor(clBlack);
        cv->Pen()->SetStyle(psSolid);
        cv->Pen()->SetWidth(1);
        cv->Brush()->SetColor(clSilver);
        cv->Brush()->SetStyle(bsSolid);
    }
    // Marking every cell pressed makes DrawBtn see a change and draw it. Afterwards all buttons
    // are up, their status bits are cleared and FButton holds the last button's up code.
    for (int i = 0; i < FCount; ++i) FCells[i].Pressed = true;
    for (int i = 0; i < FCount; ++i) DrawBtn(i, false);
    Fire(OnRepaint, this);
}

// Releases at most one arrow, the first pressed one, and returns whether it did. Lock mode
// releases nothing, and the centre is passed over because it toggles on its own.
Boolean TArrowPadBase::ButtonsUp() {
    if (FLockMode) return false;
    for (int i = 0; i < FCount; ++i) {
        if (FCells[i].Dir == adCentre) continue;
        if (FCells[i].Pressed) {
            DrawBtn(i, false);
            return true;
        }
    }
    return false;
}

// Finds the cell, changes the states and only then fires the events, OnUp before OnDown. Clicking
// a pressed button releases it; clicking another arrow first releases one that is down, unless
// lock mode holds it.
void TArrowPadBase::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);  // OnMouseDown; no push-button handling
    FRepeating = false;
    int hit = -1;
    for (int i = 0; i < FCount && hit < 0; ++i)
        if (FCells[i].Dir != adCentre && PtInRect(FCells[i].Cell, TPoint(X, Y))) hit = i;
    const int centre = CentreIndex();
    if (hit < 0 && centre >= 0 && PtInRect(FCells[centre].Cell, TPoint(X, Y))) hit = centre;
    Boolean released = false, pressed = false;
    if (hit >= 0) {
        if (hit == centre) {
            if (FCells[hit].Pressed) {
                DrawBtn(hit, false);
                released = true;
            } else {
                DrawBtn(hit, true);
                pressed = true;
            }
        } else if (FCells[hit].Pressed) {
            DrawBtn(hit, false);
            released = true;
        } else {
            released = ButtonsUp();
            // In lock mode any set bit, the centre's included, keeps a new arrow from going down:
            // with FButtonStatus = 16 a click on adN changes nothing.
            if (!(FLockMode && FButtonStatus != 0)) {
                DrawBtn(hit, true);
                pressed = true;
            }
        }
    }
    // Repeating needs a fresh press, arrows that spring back (FAllowAllUp) and an FRepSpeed of at
    // least 50.
    const bool repeat = pressed && FAllowAllUp && FRepSpeed >= 50;
    // The first wait is 500, later ones use FRepSpeed. With IsPad() the timer starts after the
    // handlers have run, otherwise before them.
    if (!IsPad() && repeat) EnableTimer(FTimerId, 500);
    if (released) Fire(OnUp, this);
    if (pressed) Fire(OnDown, this);
    if (IsPad() && repeat) EnableTimer(FTimerId, 500);
}

void TArrowPadBase::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    DisableTimer(FTimerId);
    if (ReleaseCentreOnUp()) Fire(OnUp, this);
    // Without FAllowAllUp the arrow stays down when the mouse button is let go, and no OnUp is
    // fired for it.
    if (FAllowAllUp && ButtonsUp()) Fire(OnUp, this);
}

void TArrowPadBase::TimerExpired(TObject* /*Sender*/) {
    if (!FPainted || FRepSpeed < 50 || !FAllowAllUp) return;
    FRepeating = true;
    // Replaces the first wait of 500 by the repeat delay. The remainder leaves values up to 2000
    // unchanged; 2500 would give 499.
    EnableTimer(FTimerId, static_cast<Word>(FRepSpeed % 2001));
    if (RepeatFires()) Fire(OnDown, this);
}

// ---------------------------------------------------------------------------
// TJoyStick
// ---------------------------------------------------------------------------
TJoyStick::TJoyStick(TComponent* AOwner) : TArrowPadBase(AOwner) {
    // Row by row from the upper left, because LayoutCells derives row and column from the index.
    // The bit of index i is 1 << i.
    AddButton(adNW, 1, 'A', 'a');
    AddButton(adN, 2, 'B', 'b');
    AddButton(adNE, 4, 'C', 'c');
    AddButton(adW, 8, 'D', 'd');
    AddButton(adCentre, 16, 'E', 'e');
    AddButton(adE, 32, 'F', 'f');
    AddButton(adSW, 64, 'G', 'g');
    AddButton(adS, 128, 'H', 'h');
    AddButton(adSE, 256, 'I', 'i');
    SetWidth(90);
    SetHeight(Width());
    FSymbolUp = new TBitmap();
    FSymbolDown = new TBitmap();
}

TJoyStick::~TJoyStick() {
    delete FSymbolUp;
    delete FSymbolDown;
    FSymbolUp = FSymbolDown = nullptr;
}

void TJoyStick::SetSymbolUp(TBitmap* Value) {
    // Null keeps the present picture. The bitmap object itself is not replaced, so the destructor
    // frees the one made in the constructor.
    if (Value) FSymbolUp->Assign(Value);
}

void TJoyStick::SetSymbolDown(TBitmap* Value) {
    if (Value) FSymbolDown->Assign(Value);
}

void TJoyStick::SetColorMain(TColor Value) {
    if (Value == FColorMain) return;
    FColorMain = Value;
    Invalidate();
}

void TJoyStick::SetColorSek(TColor Value) {
    if (Value == FColorSek) return;
    FColorSek = Value;
    Invalidate();
}

TColor TJoyStick::ArrowColor(int Index) const {
    const TArrowDir d = FCells[Index].Dir;
    return (d == adN || d == adE || d == adS || d == adW) ? FColorMain : FColorSek;
}

void TJoyStick::DrawCentre(const TRect& Face, Boolean Down) {
    TBitmap* b = Down ? FSymbolDown : FSymbolUp;
    TCanvas* c = Canvas();
    if (c && b && !b->Empty() && Face.Right > Face.Left && Face.Bottom > Face.Top)
        c->StretchDraw(Face, b);
}

void TJoyStick::ApplySizeRule() {
    if (Width() < 60) SetWidth(60);
    if (Height() != Width()) SetHeight(Width());
}

Integer TJoyStick::LayoutCells() {
    // Integer division: a WorkRect 86 wide gives cells of 28 and leaves 2 pixels unused at the
    // right. Index 5 lands in column 2, row 1.
    const Integer c = (WorkRect.Right - WorkRect.Left) / 3;
    for (int i = 0; i < 9; ++i) {
        const int x = WorkRect.Left + (i % 3) * c, y = WorkRect.Top + (i / 3) * c;
        FCells[i].Cell = TRect(x, y, x + c, y + c);
    }
    return c;
}

Boolean TJoyStick::ReleaseCentreOnUp() {
    // With FRastCenter the centre stays down until it is clicked again; otherwise it comes up with
    // the mouse button, and True makes MouseUp fire OnUp.
    if (FRastCenter || !FCells[btCentre].Pressed) return false;
    DrawBtn(btCentre, false);
    return true;
}

// Sets the states without firing events. The arrows follow Value only while FAllowAllUp and
// FLockMode are both off; Value = 130 then puts adN and adS down together.
void TJoyStick::SetBtnStatus(Word Value) {
    if (!FAllowAllUp && !FLockMode)
        for (int i = 0; i < FCount; ++i)
            if (i != btCentre) DrawBtn(i, (Value & FCells[i].Bit) != 0);
    DrawBtn(btCentre, (Value & 16) != 0 && FRastCenter);
}

// ---------------------------------------------------------------------------
// TUpDownT, TLeftRightT
// ---------------------------------------------------------------------------
TUpDownT::TUpDownT(TComponent* AOwner) : TArrowPadBase(AOwner) {
    AddButton(adN, 1, 'U', 'u');
    AddButton(adS, 2, 'D', 'd');
    SetWidth(30);
    SetHeight(60);
}

void TUpDownT::SetColorUp(TColor Value) {
    if (Value == FColorUp) return;
    FColorUp = Value;
    Invalidate();
}

void TUpDownT::SetColorDown(TColor Value) {
    if (Value == FColorDown) return;
    FColorDown = Value;
    Invalidate();
}

void TUpDownT::ApplySizeRule() {
    if (Width() < 20) SetWidth(20);
    // Two stacked squares: a width of 30 with a FrameThickness of 2 gives a height of 56.
    const int h = (Width() - FrameThickness()) * 2;
    if (Height() != h) SetHeight(h);
}

Integer TUpDownT::LayoutCells() {
    // WorkRect is narrowed in place, so a second call on the same WorkRect would narrow it again.
    const Integer inset = BevWidth() + BordWidth();
    if (!BordLeft()) WorkRect.Left += inset;
    if (!BordRight()) WorkRect.Right -= inset;
    const Integer c = WorkRect.Right - WorkRect.Left;
    const int x = WorkRect.Left, y = WorkRect.Top;
    FCells[btUp].Cell = TRect(x, y, x + c, y + c);
    FCells[btDown].Cell = TRect(x, y + c, x + c, y + 2 * c);
    return c;
}

void TUpDownT::SetBtnStatus(Word Value) {
    // Arrows that spring back cannot be set from code; otherwise Value = 3 puts both down.
    if (FAllowAllUp) return;
    DrawBtn(btUp, (Value & 1) != 0);
    DrawBtn(btDown, (Value & 2) != 0);
}

TLeftRightT::TLeftRightT(TComponent* AOwner) : TArrowPadBase(AOwner) {
    AddButton(adW, 1, 'L', 'l');
    AddButton(adE, 2, 'R', 'r');
    SetHeight(30);
    SetWidth(60);
}

void TLeftRightT::SetColorLeft(TColor Value) {
    if (Value == FColorLeft) return;
    FColorLeft = Value;
    Invalidate();
}

void TLeftRightT::SetColorRight(TColor Value) {
    if (Value == FColorRight) return;
    FColorRight = Value;
    Invalidate();
}

// Here the height leads and the width follows, the reverse of TUpDownT.
void TLeftRightT::ApplySizeRule() {
    if (Height() < 20) SetHeight(20);
    const int w = (Height() - FrameThickness()) * 2;
    if (Width() != w) SetWidth(w);
}

Integer TLeftRightT::LayoutCells() {
    const Integer inset = BevWidth() + BordWidth();
    if (!BordLeft()) WorkRect.Left += inset;
    if (!BordTop()) WorkRect.Top += inset;
    if (!BordBottom()) WorkRect.Bottom -= inset;
    // The height left after the insets is the side of both squares.
    const Integer c = WorkRect.Bottom - WorkRect.Top;
    const int x = WorkRect.Left, y = WorkRect.Top;
    FCells[btLeft].Cell = TRect(x, y, x + c, y + c);
    FCells[btRight].Cell = TRect(x + c, y, x + 2 * c, y + c);
    return c;
}

void TLeftRightT::SetBtnStatus(Word Value) {
    if (FAllowAllUp) return;
    DrawBtn(btLeft, (Value & 1) != 0);
    DrawBtn(btRight, (Value & 2) != 0);
}
