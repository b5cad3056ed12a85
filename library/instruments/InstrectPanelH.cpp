// TMeterPanelH: the edgewise panel meter with a horizontal scale. The face
// (shape, scale, labels, caption, mark) is drawn into DrawBmp; a value step
// draws the pointer from below and the peak pointer from above into BackBmp.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Instrect.h"

TMeterPanelH::TMeterPanelH(TComponent* AOwner) : TPanelMeter(AOwner, pkHorizontal) {
    FCaptionText = std::string("Panel Meter");
    FColBack = clBlack;
    Font()->SetColor(clLime);
    SetBounds(Left(), Top(), 250, 73);
}

TMeterPanelH::~TMeterPanelH() = default;

void TMeterPanelH::SetCaption(const std::string& V) {
    FCaptionText = V;
    RepaintFace();
}

// Changing an end resets its limit to 20 % or 80 % of the new span.
void TMeterPanelH::EndsChanged(Boolean StartChanged) {
    const Double span = FValueEnd - FValueStart;
    if (StartChanged)
        FLowerLimit = FValueStart + 0.2 * span;
    else
        FUpperLimit = FValueStart + 0.8 * span;
}

void TMeterPanelH::Paint() {
    TVandorBase::Paint();
    if (DrawBmp->Empty()) return;  // no size yet: nothing to draw on
    TCanvas* C = DrawBmp->Canvas();
    C->Font()->Assign(Font());
    if (FNonLinear) DecadeNormalise();

    const int L = WorkRect.Left, T = WorkRect.Top, R = WorkRect.Right, B = WorkRect.Bottom;
    const int k = Width() / 86;
    const int m = std::min(Width() / 16, 20);
    const int n = std::min(2 * m, 20);  // width of the LED column
    const int led = FLedEnable ? n : 0;

    // Shape and face side by side; a side without border lets the shape run
    // on out of sight, as if the meter continued beyond the control.
    int sl, st, sr, sb;
    if (FBordRight) {
        WorkRect.Right = R - led - k;
        sr = WorkRect.Right;
    } else {
        sr = R + m;
        WorkRect.Right = R - led;
    }
    if (FBordLeft) {
        WorkRect.Left = L + k;
        sl = WorkRect.Left;
    } else {
        sl = L - m;
    }
    if (FBordTop) {
        WorkRect.Top = T + k;
        st = WorkRect.Top;
    } else {
        st = T - m;
    }
    if (FBordBottom) {
        WorkRect.Bottom = B - k;
        sb = WorkRect.Bottom;
    } else {
        sb = B + m;
    }

    // LEDs.
    FLed1X = FLed2X = 2 * n / 3 + WorkRect.Right;
    FLed1Y = Height() * 7 / 10;
    FLed2Y = Height() * 3 / 10;
    FLedRadius = n / 3;

    // Shape.
    PaintOutline(C, sl, st, sr, sb, m);

    // Label margin and scale area.
    const int f = FNonLinear ? C->TextWidth("103") * 8 / 10 : CheckLength(FValueStart, FValueEnd, C) * 7 / 10;
    WorkRect.Left += f;
    WorkRect.Right -= f;
    WorkRect.Top += Height() / 20;
    WorkRect.Bottom -= Height() / 20;
    FScaleLeft = WorkRect.Left;
    FScaleTop = WorkRect.Top;
    FScaleWidth = WorkRect.Width();
    FScaleHeight = WorkRect.Height();
    FGridX0 = Round(100 * FValueStart);
    FGridY0 = FScaleWidth != 0 ? Round(FScaleHeight * 1000.0 / FScaleWidth) : 0;
    FGridWidth = Round((FValueEnd - FValueStart) * 100);
    FGridHeight = 2 * FGridY0;

    // Scale line and ticks.
    C->Pen()->SetColor(FColScala);
    C->Pen()->SetWidth(2);
    const int yLine = FScaleHeight * 13 / 20 + FScaleTop;
    const int yTick = FScaleHeight * 9 / 20 + FScaleTop;
    const int sub = (yLine - yTick) / 3;
    C->MoveTo(FScaleLeft, yLine);
    C->LineTo(FScaleLeft + FScaleWidth, yLine);
    auto major = [&](int x) {
        C->MoveTo(x, yLine);
        C->LineTo(x, yTick);
    };
    auto minor = [&](int x) {
        C->Pen()->SetWidth(1);
        C->MoveTo(x, yLine);
        C->LineTo(x, yTick + sub);
        C->Pen()->SetWidth(2);
    };
    const int h = std::abs(Font()->Height() * 15 / 10);
    // Labels in the control's font on the face colour.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());

    if (!FNonLinear) {
        int q;
        if (FScalaPsub == -1)
            q = FScaleWidth / FScalaPart > 30 ? 1 : 0;
        else
            q = FScalaPsub;
        const Double span = FValueEnd - FValueStart;
        const int d = span < 3 ? 2 : span < 5 ? 1 : 0;
        for (int i = 0; i <= FScalaPart; ++i) {
            const Double v = FValueStart + span / FScalaPart * i;
            std::string label = FloatToStrF(v, ffFixed, 4, v == 0 ? 0 : d);
            if (v != 0 && d == 2 && !label.empty() && label.back() == '0') label.pop_back();
            const int x = Round(Double(FScaleWidth) * i / FScalaPart + FScaleLeft);
            major(x);
            if (q > 0 && i < FScalaPart)
                for (int j = 1; j <= q; ++j) minor(x + Round(Double(FScaleWidth) / FScalaPart / (q + 1) * j));
            const int w = C->TextWidth(label) / 2;
            const int xl = FScaleWidth * i / FScalaPart + FScaleLeft;
            C->TextOut(xl - w, yTick - h, label);
            TRect box;
            box.Left = xl - w - 2;
            box.Right = box.Left + 2 * w + 5;
            box.Top = yTick - h;
            box.Bottom = box.Top + h - 3;
            if (i == 0) FBoxes.UnderRect = box;
            if (i == FScalaPart) FBoxes.OverRect = box;
        }
    } else {
        // A scale without a whole decade (raw values from the loading
        // bracket) shows only its start.
        const int c = std::max(Round(FLog10End - FLog10Start), 0);
        const int w = C->TextWidth("103") / 2;
        const int bw = w * 24 / 10;
        Double v = FValueStart;
        for (int i = 0; i <= c; ++i) {
            const int x = PositionOf(v);
            major(x);
            LogValText(v, x - w - 1, yTick - h, C);
            TRect box;
            box.Left = x - w - 3;
            box.Right = box.Left + bw;
            box.Top = yTick - h - 1;
            box.Bottom = box.Top + h - 3;
            if (i == 0) FBoxes.UnderRect = box;
            if (i == c) FBoxes.OverRect = box;
            if (FScalaPart > 1 && i < c)
                for (int j = 1; j < FScalaPart; ++j) minor(PositionOf(v * 10 / FScalaPart * j));
            v *= 10;
        }
    }

    // Caption under the scale line.
    C->Font()->Assign(FFontCapt.get());
    WorkRect.Top = yLine + 1;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    if (!WorkRect.IsEmpty()) C->FillRect(WorkRect);
    C->Brush()->SetStyle(bsClear);
    const std::string caption = FCaptionText.str();
    C->TextRect(WorkRect, WorkRect.Left + (FScaleWidth - C->TextWidth(caption)) / 2, WorkRect.Top, caption);

    // Maker's mark in the LED column.
    if (FLedEnable) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clGray);
        C->Font()->SetHeight(-9);
        C->Font()->SetStyle(TFontStyles());
        C->Font()->SetName("Arial");
        const std::string mark = BrakonStr.str();
        C->TextOut(FLed1X - C->TextWidth(mark) / 2 - 2, WorkRect.Bottom - 6, mark);
        SetColLed1(FColLed1);
        SetColLed2(FColLed2);
    }

    // Pointers: the value pointer rises from the bottom of the caption area
    // across the scale line; the peak pointer points down onto the labels.
    FPtrHalf = (WorkRect.Bottom - WorkRect.Top) / 3;
    const int x0 = WorkRect.Left - 1;
    FPtrPts[0] = TPoint(x0, WorkRect.Top - 3 * FPtrHalf);
    FPtrPts[1] = TPoint(x0 - FPtrHalf, WorkRect.Bottom);
    FPtrPts[2] = TPoint(x0 + FPtrHalf, WorkRect.Bottom);
    FPeakPts[0] = TPoint(x0, FBoxes.OverRect.Top);
    FPeakPts[1] = TPoint(x0 - FPtrHalf, FBoxes.OverRect.Top - FPtrHalf * 15 / 10);
    FPeakPts[2] = TPoint(x0 + FPtrHalf, FBoxes.OverRect.Top - FPtrHalf * 15 / 10);

    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psClear);
    C->Pen()->SetMode(pmCopy);
    FacePainted = true;
    FBoxes.OverPhase = false;
    FBoxes.UnderPhase = false;
    DrawValue(true);
    Fire(OnRepaint, this);
}

void TMeterPanelH::ComposeMoving(Integer Pos, Integer Pk) {
    ComposeAndShow([&](TCanvas* B) {
        auto place = [&](TPoint* P, int x) {
            P[0].X = x;
            P[1].X = x - FPtrHalf;
            P[2].X = x + FPtrHalf;
        };
        place(FPtrPts, Pos);
        B->Brush()->SetColor(FColPointer);
        B->Polygon(FPtrPts, 3);
        if (FPeakMode != ppNone) {
            place(FPeakPts, Pk);
            B->Brush()->SetColor(FColPeakPtr);
            B->Polygon(FPeakPts, 3);
        }
    });
}
