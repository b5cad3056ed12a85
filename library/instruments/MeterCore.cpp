// The value path the round meters and the panel meters share.
#include "MeterCore.h"

namespace MeterCore {

void StepPeak(Double& Peak, Double Shown, TPeakPtrMode Mode, Integer DampPeak, Double Lo, Double Hi) {
    if (Mode == ppNone || std::isnan(Shown)) return;
    if (Shown > Peak) Peak = Shown;
    // A rise was already taken over above, so this average can only pull the pointer down. With
    // DampPeak 9, a peak of 100 and a shown value of 0 it sinks to 90, then 81.
    if (Mode == ppDrag) Peak = (DampPeak * Peak + Shown) / (DampPeak + 1);
    if (Peak > Hi)
        Peak = Hi;
    else if (Peak < Lo)
        Peak = Lo;
}

TLimitCross LimitCrossing(Double Prev, Double Now, Double Upper, Double Lower, Boolean AboveHidesLower) {
    if (Now > Upper && Prev < Upper) return lcUpper;
    // Matters only when Upper lies below Lower: with 20 and 50, a step from 60 to 30 fires
    // lcLower, or nothing when AboveHidesLower is set.
    if (Now > Upper && AboveHidesLower) return lcNone;
    if (Now < Lower && Prev > Lower) return lcLower;
    return lcNone;
}

Boolean FitStart(Double& X, Double End, Double Bound, Boolean NonLinear) {
    if (X < -Bound)
        X = -Bound;
    else if (X >= End)
        X = End - 1;
    if (NonLinear) {
        // X is overwritten even when false follows, so a caller tests the result before using it.
        X = NextNonLinear(X);
        if (X >= End) return false;  // no decade left below the end
    }
    return true;
}

Boolean FitEnd(Double& X, Double Start, Double Bound, Boolean NonLinear, Double DecadeTop) {
    if (X <= Start)
        X = Start + 1;
    else if (X > Bound)
        X = Bound;
    if (NonLinear) {
        X = NextNonLinear(X);
        // An end inside the start's decade would snap onto the start (a
        // scale without span): the scale keeps one decade.
        if (X <= Start) {
            // With Start 10 and X snapped to 10 the end becomes 100; a DecadeTop of 50 would
            // refuse it.
            X = Start * 10;
            if (X > DecadeTop) return false;
        }
    }
    return true;
}

void DecadeDefaults(Double& Value, Double& Start, Double& End) {
    if (Value <= 0) Value = 0.001;
    if (Start <= 0) Start = 0.001;
    // Start must be repaired first, since End is measured against it: 0 and 0 become 0.001 and
    // 0.1.
    if (End <= Start) End = Start * 100;
    if (End > 1000) End = 1000;
}

std::string ReadoutText(Double Shown, int Cells, int Decimals) {
    std::string t = FloatToStrF(Shown, ffFixed, Cells, Decimals);
    if (Decimals > 0)
        while (t.size() < size_t(Cells) + 1) t.insert(t.begin(), ' ');
    // Cells needed up to the decimal point (the point shares its cell).
    const size_t point = t.find('.');
    const size_t whole = point == std::string::npos ? t.size() : point;
    // The sign counts as a cell: "-1234.5" has five characters before the point and overflows four
    // cells.
    if (whole > size_t(Cells) || t.find('E') != std::string::npos) t.assign(size_t(Cells), OverflowCell);
    return t;
}

void PaintLed(TCanvas* Screen, TCanvas* Back, TPoint C, int R, TColor Col) {
    for (TCanvas* K : {Screen, Back}) {
        if (!K) continue;
        K->Pen()->SetStyle(psSolid);
        K->Pen()->SetWidth(1);
        K->Pen()->SetMode(pmCopy);
        K->Pen()->SetColor(clBlack);
        K->Brush()->SetStyle(bsSolid);
        K->Brush()->SetColor(Col);
        K->Ellipse(C.X - R, C.Y - R, C.X + R, C.Y + R);
    }
}

Boolean TLabelBoxes::Take(Double Shown, Double Start, Double End) {
    const Boolean wasOver = Over, wasUnder = Under;
    Under = Shown < Start;
    Over = Shown > End;
    return wasOver != Over || wasUnder != Under;
}

void TLabelBoxes::Draw(TCanvas* K, TColor Col, Boolean Blink) {
    if (!K) return;
    K->Brush()->SetStyle(bsSolid);
    K->Brush()->SetColor(Col);
    K->Pen()->SetStyle(psClear);
    K->Pen()->SetMode(pmXor);
    K->Pen()->SetColor(clBlack);
    // After a redraw a clear phase means the box is visible. The next blink step inverts it away
    // and sets the phase; a redraw then leaves it off, so the flashing keeps its rhythm.
    auto box = [&](Boolean cond, Boolean& phase, const TRect& R) {
        if (Blink) {
            if (cond || phase) {
                K->Rectangle(R);
                phase = !phase;
            }
        } else if (!phase && cond) {
            K->Rectangle(R);
        } else if (!cond) {
            phase = false;  // the redraw has just wiped the box
        }
    };
    box(Over, OverPhase, OverRect);
    box(Under, UnderPhase, UnderRect);
    // The canvas is shared, and later drawing would otherwise be inverted too.
    K->Pen()->SetMode(pmCopy);
}

}  // namespace MeterCore
