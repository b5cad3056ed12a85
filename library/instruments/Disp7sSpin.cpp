// TSpin7Seg: a seven-segment thumb wheel with an up and a down button.
#include "Disp7s.h"
#include "Windows.h"

namespace {
constexpr Integer MinRepeatMs = 50;     // a shorter RepSpeed gives no repeat
constexpr Word FirstRepeatMs = 500;     // the first repeat follows the press after this
}  // namespace

// FAlive is a flag on the heap that outlives the control: code that fires an event keeps its own
// copy and can still tell afterwards whether a handler destroyed the object.
TSpin7Seg::TSpin7Seg(TComponent* AOwner) : TRahmen(AOwner), FAlive(std::make_shared<bool>(true)) {
    SetBounds(Left(), Top(), 52, 100);
    FColBack = clBlack;
    // The callback holds a bare this, so the timer must not outlive the control; the destructor
    // removes it.
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
}

// The flag is cleared first, so a Step or MouseDown still waiting for its event handler to return
// sees that the object is gone.
TSpin7Seg::~TSpin7Seg() {
    *FAlive = false;
    RemoveTimer(FTimerId);
}

void TSpin7Seg::StyleChanged(TObject*) { Invalidate(); }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TSpin7Seg::SetDispTyp(TDispType Value) {
    // Setting the present type again returns here and keeps the value; a real change resets it to
    // a character that the new type accepts.
    if (Value == FDispTyp) return;
    FDispTyp = Value;
    if (Value == sign) {
        FValueChar = '+';
        // -1 means that the character has no number.
        FValueInt = -1;
    } else {
        FValueChar = '8';
        FValueInt = 8;
    }
    Invalidate();
}

// Program and stepping both come through here. The character is put in upper case before the test,
// so 'b' is accepted in hexa as 'B'. A character outside the set of the present type is dropped
// silently and the old value stays.
void TSpin7Seg::SetValueChar(Char Value) {
    const Char c = UpCase(Value);
    bool accepted = false;
    switch (FDispTyp) {
        case decimal: accepted = c >= '0' && c <= '9'; break;
        case hexa: accepted = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); break;
        case sign: accepted = c == ' ' || c == '+' || c == '-'; break;
        case alphanum: accepted = true; break;
    }
    if (!accepted || c == FValueChar) return;
    FValueChar = c;
    // The number follows the character: in hexa '7' gives 7 and 'C' gives 'C' - 'A' + 10 = 12. One
    // comparison with '9' is enough, since the switch has let through nothing but digits and, in
    // hexa, 'A' to 'F'.
    if (FDispTyp == sign || FDispTyp == alphanum)
        FValueInt = -1;
    else
        FValueInt = c <= '9' ? c - '0' : c - 'A' + 10;
    DispDigit();
}

// Works for decimal and hexa alone; in sign and alphanum, or out of range, the call has no effect.
// The range check also keeps the index into HexDigits within 0 to 15.
void TSpin7Seg::SetValueInt(Integer Value) {
    const bool accepted = (FDispTyp == decimal && Value >= 0 && Value <= 9) ||
                          (FDispTyp == hexa && Value >= 0 && Value <= 15);
    if (!accepted) return;
    FValueInt = Value;
    const Char c = HexDigits[Value];
    if (c == FValueChar) return;
    FValueChar = c;
    DispDigit();
}

void TSpin7Seg::SetItalic(Boolean Value) {
    if (Value == FItalic) return;
    FItalic = Value;
    // The slant is handed to the cell at each drawing, so redrawing the digit is enough; the shape
    // belongs to the background and needs a full repaint.
    DispDigit();
}

void TSpin7Seg::SetShape(TmShapeType Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

void TSpin7Seg::SetColSegm(TColor Value) {
    if (Value == FColSegm) return;
    FColSegm = Value;
    Invalidate();
}

// ---------------------------------------------------------------------------
// Stepping
// ---------------------------------------------------------------------------
// In alphanum the set runs from blank to 'Z'; a character beyond 'Z' (set by
// the program) counts as the top of the set, one below blank as its bottom.
Boolean TSpin7Seg::NextValue(Boolean Up, Integer& Wrap) {
    // Wrap is 1 after a step over the top, -1 after one below the bottom, and 0 otherwise, also
    // when the limiter refuses the step.
    Wrap = 0;
    // Compared as unsigned, so that a character above 127 ranks beyond 'Z'; as a signed char it
    // would be negative and count as below blank.
    const unsigned char c = static_cast<unsigned char>(FValueChar);
    unsigned char n = c;
    switch (FDispTyp) {
        case decimal:
            if (Up) {
                if (c >= '9') {
                    // The limiter leaves before SetValueChar, so the value stays and the callers
                    // fire no event.
                    if (FLimiter) return false;
                    n = '0';
                    Wrap = 1;
                } else {
                    n = c + 1;
                }
            } else {
                if (c <= '0') {
                    if (FLimiter) return false;
                    n = '9';
                    Wrap = -1;
                } else {
                    n = c - 1;
                }
            }
            break;
        case hexa: {
            // Counted on the number and not on the character, because 'A' does not follow '9' in
            // the character set. From 15 up gives 16, which becomes 0 with Wrap 1; from 0 down
            // gives -1, which becomes 15 with Wrap -1.
            Integer v = FValueInt + (Up ? 1 : -1);
            if (v > 15) {
                if (FLimiter) return false;
                v = 0;
                Wrap = 1;
            } else if (v < 0) {
                if (FLimiter) return false;
                v = 15;
                Wrap = -1;
            }
            n = HexDigits[v];
            break;
        }
        case sign:
            // A ring of three: up goes from '+' to '-' to blank and back to '+', down runs the
            // other way. It has no ends, so neither the limiter nor Wrap plays a part.
            if (Up)
                n = c == '+' ? '-' : c == '-' ? ' ' : '+';
            else
                n = c == '+' ? ' ' : c == '-' ? '+' : '-';
            break;
        case alphanum:
            if (Up) {
                if (c >= 'Z') {
                    if (FLimiter) return false;
                    n = ' ';
                    Wrap = 1;
                } else {
                    // The step follows the character codes, so '9' is followed by ':' and not by
                    // 'A'.
                    n = c + 1;
                }
            } else {
                if (c <= ' ') {
                    if (FLimiter) return false;
                    n = 'Z';
                    Wrap = -1;
                } else {
                    n = c - 1;
                }
            }
            break;
    }
    // Sets character and number together and redraws the digit, so the events fired by the callers
    // already find the new value.
    SetValueChar(static_cast<Char>(n));
    return true;
}

// The result tells whether the control still exists, not whether the value moved; that is in
// Changed. After false the caller must not touch a member.
bool TSpin7Seg::Step(Boolean Up, bool& Changed) {
    Integer wrap = 0;
    Changed = NextValue(Up, wrap);
    if (!Changed) return true;
    // Remembered until the button is released, when MouseUp reports the whole press with one
    // onChanged.
    FChanged = true;
    const std::shared_ptr<bool> alive = FAlive;
    Fire(onChanging, this);
    // A digit going from 9 up to 0 fires onChanging first and onWrapCarry second. The flag is
    // tested between them because the second handler is itself a member of the control.
    if (!*alive) return false;
    if (wrap < 0)
        Fire(onWrapBorrow, this);
    else if (wrap > 0)
        Fire(onWrapCarry, this);
    return *alive;
}

void TSpin7Seg::MouseDown(TMouseButton, TShiftState, int X, int Y) {
    FChanged = false;
    const TPoint p(X, Y);
    TCanvas* C = Canvas();
    bool up;
    // The button rectangles are computed in Paint, so a press before the first painting hits
    // nothing.
    if (FPainted && PtInRect(FUpRect, p)) {
        up = true;
        FUpPressed = true;
        if (C) DrawButtonDown(C, FUpRect);
    } else if (FPainted && PtInRect(FDownRect, p)) {
        up = false;
        FDownPressed = true;
        if (C) DrawButtonDown(C, FDownRect);
    } else {
        return;
    }
    Integer wrap = 0;
    const bool stepped = NextValue(up, wrap);
    // The timer is armed before the events, since a handler may destroy the control, and also when
    // the limiter refused the step. This is why the press does not simply call Step.
    if (FRepSpeed >= MinRepeatMs) EnableTimer(FTimerId, FirstRepeatMs);
    if (!stepped) return;
    FChanged = true;
    const std::shared_ptr<bool> alive = FAlive;
    Fire(onChanging, this);
    if (!*alive) return;
    if (wrap < 0)
        Fire(onWrapBorrow, this);
    else if (wrap > 0)
        Fire(onWrapCarry, this);
}

void TSpin7Seg::TimerExpired(TObject*) {
    // A tick that comes after the release, or after RepSpeed was lowered under the minimum,
    // changes nothing.
    if (!(FUpPressed || FDownPressed) || FRepSpeed < MinRepeatMs) return;
    // A period of 0 keeps the present one.
    const Integer period = FRepSpeed % 2001;
    // Replaces the longer first delay by the real period: a RepSpeed of 200 gives 200 ms from here
    // on, while 2001 gives 0 and leaves the 500 ms running.
    if (period > 0) EnableTimer(FTimerId, static_cast<Word>(period));
    bool changed = false;
    // One of the two flags is set here, so FUpPressed alone gives the direction.
    if (!Step(FUpPressed, changed)) return;
    if (changed) ForceUpDate(Handle());
}

void TSpin7Seg::MouseUp(TMouseButton, TShiftState, int, int) {
    DisableTimer(FTimerId);
    TCanvas* C = Canvas();
    // The flags say which button to draw raised, so they are cleared after the drawing.
    if (FUpPressed && C && FPainted) DrawButtonUp(C, FUpRect);
    if (FDownPressed && C && FPainted) DrawButtonUp(C, FDownRect);
    FUpPressed = false;
    FDownPressed = false;
    // Only once per press: a stray mouse-up reports nothing.
    if (!FChanged) return;
    // Cleared before the event, after which no member is touched.
    FChanged = false;
    Fire(onChanged, this);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TSpin7Seg::DispDigit() {
    // The cell gets its rectangle and background in Paint and cannot be drawn before that.
    if (!FPainted) return;
    FCell.Paint(FValueChar, 0, Canvas(), FItalic, FColSegm);
}

void TSpin7Seg::Paint() {
    TRahmen::Paint();
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());
    const TRect work = WorkRect;
    const int W = Width();

    // 1. Geometry.
    const int a = Height() / 50;
    // A bordered side keeps a small inset, 2 pixels at height 100; an open side runs to the edge
    // of the work area.
    const int x1 = work.Left + (FBordLeft ? a : 0);
    const int x2 = work.Right - (FBordRight ? a : 0);
    const int b = work.Height() / 5;
    const int y1 = work.Top + b, y2 = work.Bottom - b;
    const int e = work.Width() / 5;

    // 2. The digit's background; an open side gets a white edge line.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clWhite);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBack);
    if (FColBack != clSilver) {
        if (FShape == smtRectangle)
            C->Rectangle(x1, y1, x2, y2);
        else
            C->RoundRect(x1, y1, x2, y2, e, e);
    }
    if (!FBordRight) {
        C->MoveTo(W - 1, y1);
        C->LineTo(W - 1, y2);
    }
    if (!FBordLeft) {
        C->MoveTo(0, y1);
        C->LineTo(0, y2);
    }

    // 3. The buttons, framed in black and raised, with their arrows.
    FUpRect = TRect(work.Left + e, work.Top + 2, work.Right - e, y1 - e / 2);
    FDownRect = TRect(work.Left + e, y2 + e / 2, work.Right - e, work.Bottom - 2);
    C->Brush()->SetColor(clBlack);
    DrawButtonFirst(C, FUpRect);
    C->Brush()->SetColor(clBlack);
    DrawButtonFirst(C, FDownRect);
    // A repaint during a press must show the held button as pressed again.
    if (FUpPressed) DrawButtonDown(C, FUpRect);
    if (FDownPressed) DrawButtonDown(C, FDownRect);
    // Both buttons have the same size, so the measures of the upper one serve for both arrows. For
    // (10, 2, 42, 15) the arrow stands on the line from (18, 13) to (34, 13) with its tip at (26,
    // 4).
    const int w4 = FUpRect.Width() / 4, w2 = FUpRect.Width() / 2, h5 = FUpRect.Height() / 5;
    // Filled without an outline: the canvas's outline of a slanted edge may
    // run a pixel apart from its fill and leave a notch.
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBlack);
    const TRect& u = FUpRect;
    const TPoint upArrow[3] = {{u.Left + w4, u.Bottom - h5}, {u.Right - w4, u.Bottom - h5}, {u.Left + w2, u.Top + h5}};
    C->Polygon(upArrow, 3);
    const TRect& d = FDownRect;
    const TPoint downArrow[3] = {{d.Left + w4, d.Top + h5}, {d.Right - w4, d.Top + h5}, {d.Left + w2, d.Bottom - h5}};
    C->Polygon(downArrow, 3);

    // 4. The digit.
    const int s = e / 3 + 1;
    FCell.Init(TRect(x1 + s, y1 + s, x2 - s, y2 - s), FColBack);
    // Rectangles and cell are ready from here on; DispDigit would return at once without this
    // flag.
    FPainted = true;
    DispDigit();
    Fire(OnRepaint, this);
}
