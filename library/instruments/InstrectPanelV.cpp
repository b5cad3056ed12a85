// TMeterPanelV: the upright panel meter. The face (read-out box, shape,
// scale, labels, caption, name, bar well, mark) is drawn into DrawBmp; a value
// step paints the read-out into DrawBmp and the pointers, the bar or the LED
// column into BackBmp.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Instrect.h"
#include "MeterCore.h"

namespace {
// Zone colour of an unlit segment or bar part.
TColor Unlit(TColor Zone, TColor Mask) { return ColorToRGB(Zone) & ColorToRGB(Mask); }
}  // namespace

TMeterPanelV::TMeterPanelV(TComponent* AOwner) : TPanelMeter(AOwner, pkVertical) {
    FColBack = clNavy;
    Font()->SetColor(clYellow);
    // The meter owns the read-out. It is created before SetBounds gives the control its size, so
    // it exists by the time Paint has a bitmap to draw on.
    FDisplay = new TDigDisplay;
    SetBounds(Left(), Top(), 80, 360);
}

TMeterPanelV::~TMeterPanelV() {
    // The timer entries leave first, so that no tick reaches a freed read-out.
    RemoveTimer(FBlinkId);
    RemoveTimer(FDampId);
    // StepReadout and SetDispItalic test FDisplay for null, so the cleared pointer keeps a late
    // call off the freed object.
    FBlinkId = FDampId = -1;
    delete FDisplay;
    FDisplay = nullptr;
}

// Changing an end resets both zones to 20 % and 80 % of the new span and the
// matching limit to the zone end.
void TMeterPanelV::EndsChanged(Boolean StartChanged) {
    // Zones set earlier by the program are overwritten whichever end moves. With a range of 0 to
    // 50 the zones become 10 and 40; a changed start then puts the lower limit on 10 and leaves
    // the upper limit as it was.
    const Double span = FValueEnd - FValueStart;
    FValueMin = FValueStart + 0.2 * span;
    FValueMid = FValueStart + 0.8 * span;
    if (StartChanged)
        FLowerLimit = FValueMin;
    else
        FUpperLimit = FValueMid;
}

// ---------------------------------------------------------------------------
// Setters of the upright meter
// ---------------------------------------------------------------------------
void TMeterPanelV::SetValMin(Double X) {
    // NaN has to go first: every ordered comparison with it is false, so it would slip past the
    // clamps and the equality test and be stored.
    if (std::isnan(X)) return;
    // During loading the properties arrive one at a time, and a clamp against an end or zone not
    // yet read would cut a valid value. Otherwise start <= FValueMin <= FValueMid holds: with 0
    // and 80, an input of 90 becomes 80 and -5 becomes 0.
    if (!Reading()) {
        if (X > FValueMid)
            X = FValueMid;
        else if (X < FValueStart)
            X = FValueStart;
    }
    if (X == FValueMin) return;
    FValueMin = X;
    RepaintFace();
}

void TMeterPanelV::SetValMid(Double X) {
    if (std::isnan(X)) return;
    // The mirror of SetValMin: the value is kept between FValueMin and FValueEnd, except while
    // loading.
    if (!Reading()) {
        if (X < FValueMin)
            X = FValueMin;
        else if (X > FValueEnd)
            X = FValueEnd;
    }
    if (X == FValueMid) return;
    FValueMid = X;
    RepaintFace();
}

// These colours are used only in ComposeMoving and Segment, which draw into BackBmp, so a forced
// value step is enough and the face need not be painted again.
#define PANELV_STEP_SETTER(Name, Field) \
    void TMeterPanelV::Name(TColor V) { \
        if (V == Field) return;         \
        Field = V;                      \
        DrawValue(true);                \
    }
PANELV_STEP_SETTER(SetColMin, FColMin)
PANELV_STEP_SETTER(SetColMid, FColMid)
PANELV_STEP_SETTER(SetColMax, FColMax)
PANELV_STEP_SETTER(SetColAnd, FColAnd)
#undef PANELV_STEP_SETTER

#define PANELV_FACE_SETTER(Name, Type, Field) \
    void TMeterPanelV::Name(Type V) {         \
        if (V == Field) return;               \
        Field = V;                            \
        RepaintFace();                        \
    }
PANELV_FACE_SETTER(SetMeterStyle, TMeterStyle, FMeterStyle)
PANELV_FACE_SETTER(SetDispEna, Boolean, FDispEnable)
PANELV_FACE_SETTER(SetColDBack, TColor, FColDBack)
PANELV_FACE_SETTER(SetColDRand, TColor, FColDRand)
PANELV_FACE_SETTER(SetColDisplay, TColor, FColDisplay)
PANELV_FACE_SETTER(SetCaption, const std::string&, FCaptionText)
PANELV_FACE_SETTER(SetTextName, const std::string&, FTextName)
#undef PANELV_FACE_SETTER

void TMeterPanelV::SetLedZahl(Integer V) {
    // The count can be changed only in the LedBar style; in the others the call has no effect.
    if (FMeterStyle != LedBar) return;
    if (V < 2) V = 2;
    // The upper bound allows one segment for each 10 pixels of control height, 36 at a height of
    // 360. It is applied last and so wins over the minimum of 2: a height of 15 gives 1.
    if (V > Height() / 10) V = Height() / 10;
    if (V == FLedZahl) return;
    FLedZahl = V;
    RepaintFace();
}

void TMeterPanelV::SetDispFixPnt(Boolean V) {
    FDispFixPnt = V;
    RepaintFace();
}

void TMeterPanelV::SetDispItalic(Boolean V) {
    FDispItalic = V;
    if (FDisplay) FDisplay->Italic = V;
    RepaintFace();
}

// ---------------------------------------------------------------------------
// Face
// ---------------------------------------------------------------------------
void TMeterPanelV::Paint() {
    TVandorBase::Paint();
    if (DrawBmp->Empty()) return;  // no size yet: nothing to draw on
    FacePainted = true;
    TCanvas* C = DrawBmp->Canvas();
    C->Font()->Assign(Font());
    if (FNonLinear) DecadeNormalise();
    // The control may have shrunk since the count was set: 30 segments become 20 at a height of
    // 200. The smaller count is stored, so growing again does not bring the old one back.
    if (FMeterStyle == LedBar) FLedZahl = std::min(FLedZahl, Height() / 10);

    // The outer edges are kept because WorkRect is cut down step by step, from the whole area to
    // the face and then to the narrow strip of the ticks.
    const int L = WorkRect.Left, T = WorkRect.Top, R = WorkRect.Right, B = WorkRect.Bottom;
    // At a height of 360 these give a margin k of 4, an overhang m of 20, an LED row of 20 and a
    // read-out of 25 pixels. A disabled LED row or read-out counts as 0, so the layout below needs
    // no special cases.
    const int k = Height() / 86;
    const int m = std::min(Height() / 16, 20);
    const int n = std::min(2 * m, 20);                // height of the LED row
    const int dh = std::clamp(Height() / 14, 22, 35);  // height of the read-out
    const int led = FLedEnable ? n : 0;
    const int disp = FDispEnable ? dh : 0;
    const bool wide = Wide();

    // Read-out box.
    FDispRect.Left = L + k;
    FDispRect.Top = T + k;
    FDispRect.Bottom = T + dh;
    // The width is 2.4 times dh for four cells and 3 times for five, so 60 or 75 pixels at a dh of
    // 25, but it stops at the right margin.
    FDispRect.Right = std::min(FDispRect.Left + dh * (wide ? 30 : 24) / 10, R - k);

    // Shape and face.
    int sl, st, sr, sb;
    // A side without border puts the shape edge m pixels beyond the control, where it cannot be
    // seen, while the face keeps the full width.
    if (FBordRight) {
        WorkRect.Right = R - k;
        sr = WorkRect.Right;
    } else {
        sr = R + m;
    }
    if (FBordLeft) {
        WorkRect.Left = L + k;
        sl = WorkRect.Left;
    } else {
        sl = L - m;
    }
    // The read-out takes its height from the face with or without a border. Only the shape
    // differs: bordered it starts below the read-out, borderless it runs up behind it and out at
    // the top.
    if (FBordTop) {
        WorkRect.Top = T + disp + k;
        st = WorkRect.Top;
    } else {
        st = T - m;
        WorkRect.Top = T + disp;
    }
    if (FBordBottom) {
        WorkRect.Bottom = B - led - k;
        sb = WorkRect.Bottom;
    } else {
        sb = B + m;
        WorkRect.Bottom = B - led;
    }

    // LEDs.
    FLed1X = Width() * 7 / 10;
    FLed2X = Width() * 3 / 10;
    // This must be taken before WorkRect.Bottom moves up for the caption. With a row of 20 the
    // centre lies 13 pixels below the face and the radius is 6, so the lamp fits into the row.
    FLed1Y = FLed2Y = 2 * n / 3 + WorkRect.Bottom;
    FLedRadius = n / 3;

    // Shape.
    const int c = std::min(Width() / 6, 18);
    PaintOutline(C, sl, st, sr, sb, c);
    const int peakBase = sr - 2;

    // Read-out.
    if (FDispEnable) {
        C->Brush()->SetColor(FColDBack);
        C->Pen()->SetColor(FColDRand);
        if (FShape == smtRectangle)
            C->Rectangle(FDispRect);
        else
            C->RoundRect(FDispRect.Left, FDispRect.Top, FDispRect.Right, FDispRect.Bottom, 2 * c / 4, 2 * c / 4);
        // The cells keep clear of the frame: a box 21 pixels high gives an inset of 2, and with
        // the extra pixel the cells start 3 pixels inside.
        const int inset = (FDispRect.Height() * 8 / 10) / 8;
        TRect cells = FDispRect;
        InflateRect(cells, -(inset + 1), -(inset + 1));
        FDisplay->Italic = FDispItalic;
        // The cell count must match the one ReadoutFor uses to choose decimals and to detect
        // overflow.
        FDisplay->Init(cells, wide ? 5 : 4, FColDBack);
    }

    // Text areas, label room, tick length.
    FNameRect = WorkRect;
    InflateRect(FNameRect, -3, -3);
    FCaptRect = FNameRect;
    // A font height is negative when it gives the character height, and the signs below rely on
    // that. With -12 the scale gives up 24 pixels at the top and bottom for name and caption, and
    // labels start 8 pixels above their tick.
    const int f = Font()->Height();
    WorkRect.Left += 7;
    WorkRect.Right -= 7;
    WorkRect.Top -= 2 * f;
    WorkRect.Bottom += 2 * f;
    const Double span = FValueEnd - FValueStart;
    const int d = span < 2 ? 2 : span < 4 ? 1 : 0;
    const int lw = 1 + (FNonLinear ? C->TextWidth("103")
                                   : std::max(C->TextWidth(FloatToStrF(FValueEnd, ffFixed, 4, d)),
                                              C->TextWidth(FloatToStrF(FValueStart, ffFixed, 4, d))));
    const int t = std::clamp(Height() / 30, 10, 15);
    // From here WorkRect is the strip of the ticks; its top and bottom are the ends of the scale.
    WorkRect.Right = WorkRect.Left + t;
    FNameRect.Bottom = f * 6 / 10 + WorkRect.Top;
    FCaptRect.Top = WorkRect.Bottom - f / 2;

    // The bar stands left of the scale.
    FBarRect = WorkRect;
    if (FMeterStyle != simpleMeter) {
        // The bar keeps the top and bottom of the scale, so a value has the same height in both.
        // At a width of 80 it is 16 pixels wide, followed by a gap of 5 and ticks of 10.
        const int bw = std::max(Width() / 3 - 10, 10);
        FBarRect.Right = FBarRect.Left + bw;
        const int t2 = std::clamp(Width() / 8, 4, 15);
        WorkRect.Left = FBarRect.Right + 5;
        WorkRect.Right = WorkRect.Left + t2;
    }

    // Scale area and grid.
    FScaleLeft = WorkRect.Left;
    FScaleTop = WorkRect.Top;
    FScaleWidth = WorkRect.Width();
    FScaleHeight = WorkRect.Height();
    FGridX0 = FGridY0 = Round(100 * FValueEnd);
    FGridWidth = FGridHeight = Round(span * 100);

    // Scale line and ticks; labels in the control's font on the face colour.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(FColScala);
    C->Pen()->SetWidth(2);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    const int x0 = FScaleLeft, x1 = WorkRect.Right, yb = FScaleTop + FScaleHeight;
    const int s = (x1 - x0) / 3;
    C->MoveTo(x0, yb);
    C->LineTo(x0, FScaleTop);
    auto major = [&](int y) {
        C->MoveTo(x0, y);
        C->LineTo(x1, y);
    };
    auto minor = [&](int y) {
        C->Pen()->SetWidth(1);
        C->MoveTo(x0, y);
        C->LineTo(x1 - s, y);
        C->Pen()->SetWidth(2);
    };
    const int fh = std::abs(Font()->Height());
    if (FNonLinear) {
        // A range of 1 to 1000 gives 3 decades and the labels 1, 10, 100 and 1000. With 0 decades
        // only the start is labelled, and both range boxes lie on that label.
        const int c2 = std::max(Round(FLog10End - FLog10Start), 0);
        Double v = FValueStart;
        for (int i = 0; i <= c2; ++i) {
            const int y = PositionOf(v);
            major(y);
            LogValText(v, x1 + 3, y + f * 11 / 20, C);
            TRect box;
            box.Left = x1 + 3;
            box.Right = box.Left + lw + 1;
            box.Top = y + (2 * f) / 3;
            box.Bottom = box.Top + fh + 3;
            if (i == 0) FBoxes.UnderRect = box;
            if (i == c2) FBoxes.OverRect = box;
            // Minor ticks divide the decade evenly by value, not by distance: five parts from 10
            // put them at 20, 40, 60 and 80.
            if (FScalaPart > 1 && i < c2)
                for (int j = 1; j < FScalaPart; ++j) minor(PositionOf(v * 10 / FScalaPart * j));
            v *= 10;
        }
    } else {
        // Automatic mode adds one minor tick when a part is higher than 30 pixels: 310 pixels in
        // 10 parts get it, 300 do not.
        int q;
        if (FScalaPsub == -1)
            q = FScaleHeight / FScalaPart > 30 ? 1 : 0;
        else
            q = FScalaPsub;
        for (int i = 0; i <= FScalaPart; ++i) {
            const Double v = FValueStart + span / FScalaPart * i;
            std::string label = FloatToStrF(v, ffFixed, 4, v == 0 ? 0 : d);
            // Two-decimal labels lose one trailing zero, so 0.50 reads 0.5 while 0.25 stays.
            if (v != 0 && d == 2 && !label.empty() && label.back() == '0') label.pop_back();
            // Multiplying before dividing keeps the rounding from adding up, and the last tick
            // falls exactly on FScaleTop.
            const int y = yb - FScaleHeight * i / FScalaPart;
            major(y);
            if (q > 0 && i < FScalaPart)
                for (int j = 1; j <= q; ++j) minor(y - Round(Double(FScaleHeight) / FScalaPart / (q + 1) * j));
            const int tw = C->TextWidth(label);
            C->TextOut(x1 + lw - tw, y + (2 * f) / 3, label);
            TRect box;
            box.Left = x1 + lw - tw - 2;
            box.Right = box.Left + tw + 5;
            box.Top = y + (2 * f) / 3;
            box.Bottom = box.Top + fh + 3;
            if (i == 0) FBoxes.UnderRect = box;
            if (i == FScalaPart) FBoxes.OverRect = box;
        }
    }

    // Caption below the scale, name above it.
    C->Font()->Assign(FFontCapt.get());
    auto text = [&](const TRect& Area, const std::string& S) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(ColBack());
        // The area is cleared even for an empty text, so a removed caption leaves nothing behind.
        if (!Area.IsEmpty()) C->FillRect(Area);
        if (S.empty()) return;
        C->Brush()->SetStyle(bsClear);
        C->TextRect(Area, Area.Left + (Area.Width() - C->TextWidth(S)) / 2,
                    Area.Top + (FFontCapt->Height() + Area.Height()) / 3, S);
    };
    text(FCaptRect, FCaptionText);
    text(FNameRect, FTextName);

    // Pointers: the value pointer points right across the ticks, the peak
    // pointer left from the right edge of the shape.
    FPtrHalf = (x1 - x0 + 10) * 4 / 10;
    // The pointers are parked just below the scale. ComposeMoving changes only their Y values, so
    // the X values set here hold until the next Paint.
    const int y0 = WorkRect.Bottom + 1;
    FPtrPts[0] = TPoint(x1 + 8, y0);
    FPtrPts[1] = TPoint(x0 - 2, y0 - FPtrHalf);
    FPtrPts[2] = TPoint(x0 - 2, y0 + FPtrHalf);
    FPeakPts[0] = TPoint(peakBase - FPtrHalf, y0);
    FPeakPts[1] = TPoint(peakBase, y0 - FPtrHalf);
    FPeakPts[2] = TPoint(peakBase, y0 + FPtrHalf);

    // Bar well.
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(FColScala);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    if (FMeterStyle != simpleMeter) {
        C->Rectangle(FBarRect.Left - 1, FBarRect.Top - 1, FBarRect.Right, FBarRect.Bottom);
        if (FMeterStyle == LedBar) {
            // Rectangle leaves out its right and bottom edge, so the well's outline runs at Right
            // - 1 and Bottom - 1. Shrinking by one keeps the segments inside it; the BarGraph
            // branch of ComposeMoving allows for the same pixel itself.
            FBarRect.Right -= 1;
            FBarRect.Bottom -= 1;
        }
    }
    // The zone borders are kept as pixels for Segment and the bar. Y grows downwards, so the
    // higher value FYMid has the smaller Y.
    FYMin = PositionOf(FValueMin);
    FYMid = PositionOf(FValueMid);

    // Maker's mark between the LEDs.
    if (FLedEnable) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clGray);
        C->Font()->SetHeight(-9);
        C->Font()->SetStyle(TFontStyles());
        C->Font()->SetName("Arial");
        const std::string mark = BrakonStr.str();
        C->TextOut((FLed1X - FLed2X) / 2 + FLed2X - C->TextWidth(mark) / 2, FLed2Y - 2, mark);
        SetColLed1(FColLed1);
        SetColLed2(FColLed2);
    }

    FBoxes.OverPhase = false;
    FBoxes.UnderPhase = false;
    DrawValue(true);
    Fire(OnRepaint, this);
}

// ---------------------------------------------------------------------------
// Value step
// ---------------------------------------------------------------------------
// Decimals by the range (wide) or by the value; a text whose integer part
// needs more cells than the read-out has, or an exponent form, becomes the
// overflow pattern.
std::string TMeterPanelV::ReadoutFor(Double Shown) const {
    const bool wide = Wide();
    const int cells = wide ? 5 : 4;
    // Infinity and NaN have no digits to show and fill all cells with the overflow sign.
    if (!std::isfinite(Shown)) return std::string(size_t(cells), MeterCore::OverflowCell);
    const Double a = std::fabs(Shown);
    int r;
    if (wide) {
        if (FDispFixPnt)
            r = a < 1000 ? 2 : a < 10000 ? 1 : 0;
        else
            r = a < 100 ? 3 : a < 1000 ? 2 : a < 10000 ? 1 : 0;
    } else if (FDispFixPnt) {
        // With a fixed point the third decimal depends on the end of the range, not on the value:
        // on a range to 100, 5.5 reads 5.50 instead of 5.500.
        r = FValueEnd < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
    } else {
        r = a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
    }
    return MeterCore::ReadoutText(Shown, cells, r);
}

Boolean TMeterPanelV::StepReadout(Boolean Full) {
    if (!FDispEnable || !FDisplay) return Full;
    const std::string text = ReadoutFor(FDispValue);
    // The text goes into DrawBmp, so a new text turns the step into a full one through the result.
    // An unchanged text without Full is not drawn again.
    if (Full || text != FDisplay->GetString().str()) {
        FDisplay->PaintStr(text, DrawBmp->Canvas(), FColDisplay);
        Full = true;
    }
    return Full;
}

TMeterPanelV::TSegment TMeterPanelV::Segment(Integer I) const {
    TSegment s;
    if (I < 1 || I > FLedZahl || FLedZahl < 1) return s;
    const Double H = FBarRect.Bottom - FBarRect.Top;
    // Each edge is rounded from the bottom of the bar, not from its neighbour, so segments share
    // edges and the last one ends at the top. From 300 to 200 with 30 segments the edges are 300,
    // 297, 293, 290 and so on.
    auto top = [&](int i) { return i == 0 ? FBarRect.Bottom : FBarRect.Bottom - Round(H / FLedZahl * i); };
    s.Top = top(I);
    s.Bottom = top(I - 1);
    // The lower edge decides the colour, so a segment across a zone border keeps the colour of the
    // lower zone.
    s.Color = s.Bottom <= FYMid ? FColMax : s.Bottom <= FYMin ? FColMid : FColMin;
    const Integer py = FPtrPts[0].Y, pk = FPeakPts[0].Y;
    // All segments reached by the value are lit, but only the one holding the peak. The half-open
    // test gives a shared edge to one segment.
    s.Lit = py <= s.Bottom || (FPeakMode != ppNone && s.Top <= pk && pk < s.Bottom);
    return s;
}

void TMeterPanelV::ComposeMoving(Integer Pos, Integer Pk) {
    ComposeAndShow([&](TCanvas* B) {
        auto place = [&](TPoint* P, int y) {
            P[0].Y = y;
            P[1].Y = y - FPtrHalf;
            P[2].Y = y + FPtrHalf;
        };
        place(FPtrPts, Pos);
        // Both tips are placed even when their triangle is not drawn, because Segment reads the
        // value and the peak from them.
        place(FPeakPts, Pk);
        if (FPeakMode != ppNone && FMeterStyle != LedBar) {
            B->Brush()->SetColor(FColPeakPtr);
            B->Polygon(FPeakPts, 3);
        }
        if (FMeterStyle != BarGraph) {
            B->Brush()->SetColor(FColPointer);
            B->Polygon(FPtrPts, 3);
        }
        if (FMeterStyle == LedBar) {
            B->Pen()->SetStyle(psSolid);
            B->Pen()->SetMode(pmCopy);
            B->Pen()->SetColor(clGray);
            for (int i = 1; i <= FLedZahl; ++i) {
                const TSegment s = Segment(i);
                // The mask works bit by bit on each colour channel: $404040 turns the red $0000FF
                // into $000040.
                B->Brush()->SetColor(s.Lit ? s.Color : Unlit(s.Color, FColAnd));
                B->Rectangle(FBarRect.Left, s.Top, FBarRect.Right, s.Bottom);
            }
        } else if (FMeterStyle == BarGraph) {
            // Zones filled inside the well's outline: lit from the value
            // down, dark above it.
            const int l = FBarRect.Left, r = FBarRect.Right - 1, bottom = FBarRect.Bottom - 1, top = FBarRect.Top;
            auto fill = [&](int y0, int y1, TColor col) {
                // Clipping at the bottom and skipping empty strips lets the calls below pass any
                // position, even one under the bar.
                y1 = std::min(y1, bottom);
                if (y1 <= y0) return;
                B->Brush()->SetColor(col);
                B->FillRect(TRect(l, y0, r, y1));
            };
            // Each zone is split at the value, held within that zone. With top 100, FYMid 140,
            // FYMin 260, bottom 300 and Pos 200, the low zone is fully lit, the middle one is lit
            // from 200 to 260 and dark from 140 to 200, and the high one is dark.
            const int p1 = std::max(FYMin, Pos);
            fill(p1, bottom, FColMin);
            fill(FYMin, p1, Unlit(FColMin, FColAnd));
            // std::clamp needs its bounds in order, and zones loaded unclamped may be reversed;
            // hence min and max.
            const int p2 = std::clamp(Pos, std::min(FYMid, FYMin), std::max(FYMid, FYMin));
            fill(p2, FYMin, FColMid);
            fill(FYMid, p2, Unlit(FColMid, FColAnd));
            const int p3 = std::clamp(Pos, std::min(top, FYMid), std::max(top, FYMid));
            fill(p3, FYMid, FColMax);
            fill(top, p3, Unlit(FColMax, FColAnd));
        }
    });
}
