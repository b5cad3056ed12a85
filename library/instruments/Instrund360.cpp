// TMeter360: two concentric full-turn scales with a damped pointer each, a peak
// marker on scale 2, four LEDs (two round, two triangular) and two captions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Instrund.h"
#include "Windows.h"

namespace {

// Masks each colour channel with 0x60, so an unlit lamp keeps a dim trace of its own hue. This is
// a mask and not a scale: a channel of FF becomes 60, C0 becomes 40, and exactly 80 becomes 0.
constexpr TColor LedDark(TColor C) { return static_cast<TColor>(static_cast<uint32_t>(C) & 0xFF606060u); }

TPoint Rotated(Double A, const TPoint& Centre, const TPoint& P) {
    TPoint out;
    RotatePnt(A, Centre, P, out);
    return out;
}

TRect Normalised(TPoint A, TPoint B) {
    return TRect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
}

// Bounds of the two scales' ends.
constexpr Double ScaleLimit[2] = {1000, 100000};

}  // namespace

TMeter360::TMeter360(TComponent* AOwner) : TVandorBase(AOwner) {
    FacePainted = false;
    Font()->SetName("Arial");
    Font()->SetColor(clWhite);
    FColBack = clNavy;
    SetBounds(Left(), Top(), 200, 200);
    // Both timer callbacks capture this, which is why the destructor has to remove them.
    FBlinkTimer = AddBlinker([this](TObject* Sender) { TimerExpired(Sender); });
    FDampTimer = AddTimer([this](TObject* Sender) { DampExpired(Sender); });
}

TMeter360::~TMeter360() {
    RemoveTimer(FBlinkTimer);
    RemoveTimer(FDampTimer);
}

void TMeter360::RepaintFace() {
    // Before the first Paint a setter just stores its value. FAdjusting matters because Paint
    // calls DecadeAdjust, whose SetStart and SetEnd calls end here; without the flag they would
    // start a second Paint inside the first.
    if (FacePainted && !FAdjusting) Paint();
}

void TMeter360::StyleChanged(TObject*) { Invalidate(); }

#define METER360_SETTER(Name, Type, Field) \
    void TMeter360::Name(Type V) {         \
        if (V == Field) return;            \
        Field = V;                         \
        RepaintFace();                        \
    }
METER360_SETTER(SetShape, TShapeTypeT, FShape)
METER360_SETTER(SetColPointer1, TColor, FColPointer1)
METER360_SETTER(SetColPointer2, TColor, FColPointer2)
METER360_SETTER(SetColPeakPtr, TColor, FColPeakPtr)
METER360_SETTER(SetColFont1, TColor, FColFont1)
METER360_SETTER(SetColFont2, TColor, FColFont2)
METER360_SETTER(SetColScala1, TColor, FColScala1)
METER360_SETTER(SetColScala2, TColor, FColScala2)
METER360_SETTER(SetColShape, TColor, FColShape)
METER360_SETTER(SetColCircle, TColor, FColCircle)
METER360_SETTER(SetLedEnable1, Boolean, FLedEnable1)
METER360_SETTER(SetLedEnable2, Boolean, FLedEnable2)
METER360_SETTER(SetPeakMode, TPeakPtrMode, FPeakMode)
#undef METER360_SETTER

void TMeter360::SetValue1(Double V) {
    if (V == FValue[0]) return;
    // The value is not clamped to the scale here. A value past the end turns the pointer beyond a
    // full circle: on a 0 to 100 scale, 125 gives 450 degrees and reads like 25.
    FValue[0] = V;
    DrawValue(false);
}

void TMeter360::SetValue2(Double V) {
    if (V == FValue[1]) return;
    FValue[1] = V;
    DrawValue(false);
}

void TMeter360::SetScalaPart1(Integer V) {
    // Clamping comes before the comparison, so asking for 25 when 20 is stored causes no repaint.
    // The lower bound of 1 matters because DrawScale divides by this number.
    V = std::clamp(V, 1, 20);
    if (V == FScalaPart[0]) return;
    FScalaPart[0] = V;
    RepaintFace();
}

void TMeter360::SetScalaPart2(Integer V) {
    V = std::clamp(V, 1, 20);
    if (V == FScalaPart[1]) return;
    FScalaPart[1] = V;
    RepaintFace();
}

void TMeter360::SetScalaPsub1(Integer V) {
    // Here -1 lets DrawScale choose the subdivision, 0 draws no minor ticks, and a positive n
    // draws n minor ticks between two main ones on a linear scale.
    V = std::clamp(V, -1, 20);
    if (V == FScalaPsub[0]) return;
    FScalaPsub[0] = V;
    RepaintFace();
}

void TMeter360::SetScalaPsub2(Integer V) {
    V = std::clamp(V, -1, 20);
    if (V == FScalaPsub[1]) return;
    FScalaPsub[1] = V;
    RepaintFace();
}

void TMeter360::SetCaption1(const std::string& V) {
    FCaption1 = V;
    RepaintFace();
}

void TMeter360::SetCaption2(const std::string& V) {
    FCaption2 = V;
    RepaintFace();
}

void TMeter360::SetLedOn(int I, Boolean V) {
    if (V == FLedOn[I]) return;
    FLedOn[I] = V;
    // The blink phase is set along with the switch, so a blinking lamp carries on from the state
    // just requested.
    FLedState[I] = V;
    DrawLed(I);
}

void TMeter360::SetLedBlink(int I, Boolean V) {
    if (V == FLedBlink[I]) return;
    FLedBlink[I] = V;
    DrawLed(I);
}

void TMeter360::SetColLed(int I, TColor V) {
    FColLed[I] = V;
    // Toggling twice gets past the equality test in SetLedOn and redraws the lamp in its new
    // colour, while FLedOn ends as it began. A side effect is that the blink phase is set back to
    // FLedOn.
    SetLedOn(I, !FLedOn[I]);
    SetLedOn(I, !FLedOn[I]);
}

void TMeter360::SetDamp(int I, Integer V) {
    if (V == FDamping[I]) return;
    FDamping[I] = std::clamp(V, 0, 50);
    if (FDamping[0] == 0 && FDamping[1] == 0)
        DisableTimer(FDampTimer);
    else
        EnableTimer(FDampTimer, 10);
}

void TMeter360::SetDampPeak(Integer V) {
    if (V == FDampPeak) return;
    FDampPeak = std::clamp(V, 0, 1000);
    // The same timer drives pointer damping, so a peak damping of zero does not stop it here.
    if (FDampPeak > 0) EnableTimer(FDampTimer, 10);
}

void TMeter360::ResetPeakPtr() {
    if (FPeak > FStart[1]) {
        FPeak = FStart[1];
        DrawValue(true);
    }
}

Boolean TMeter360::LedLit(int Index) const {
    const int i = std::clamp(Index, 1, 4) - 1;
    return FLedBlink[i] ? FLedState[i] : FLedOn[i];
}

// ---------------------------------------------------------------------------
// Scales
// ---------------------------------------------------------------------------
void TMeter360::SetStart(int S, Double X) {
    // While properties are being read, start and end arrive one at a time, so a check against the
    // other end could reject a good value. Both are therefore stored as they come.
    if (Reading()) {
        FStart[S] = X;
        if (S == 1) FPeak = X;
        return;
    }
    if (!MeterCore::FitStart(X, FEnd[S], ScaleLimit[S], FNonLinear[S])) return;
    if (X == FStart[S]) return;
    FStart[S] = X;
    // The value is pulled up to the new start, so it does not lie below the scale. The peak marker
    // belongs to scale 2 and begins again from that scale's start.
    if (FValue[S] < X) FValue[S] = X;
    if (S == 1) FPeak = X;
    RepaintFace();
}

void TMeter360::SetEnd(int S, Double X) {
    if (Reading()) {
        FEnd[S] = X;
        return;
    }
    if (!MeterCore::FitEnd(X, FStart[S], ScaleLimit[S], FNonLinear[S], ScaleLimit[S])) return;
    if (X == FEnd[S]) return;
    FEnd[S] = X;
    if (FValue[S] > X) FValue[S] = X;
    RepaintFace();
}

void TMeter360::SetValueStart1(Double X) { SetStart(0, X); }
void TMeter360::SetValueEnd1(Double X) { SetEnd(0, X); }
void TMeter360::SetValueStart2(Double X) { SetStart(1, X); }
void TMeter360::SetValueEnd2(Double X) { SetEnd(1, X); }
void TMeter360::SetNonLinear1(Boolean V) { SetNonLinear(0, V); }
void TMeter360::SetNonLinear2(Boolean V) { SetNonLinear(1, V); }

void TMeter360::DecadeAdjust(int S) {
    // The previous flag is saved and restored, so a call made while an adjustment is already
    // running does not release the repaint lock early.
    const bool was = FAdjusting;
    FAdjusting = true;
    MeterCore::DecadeDefaults(FValue[S], FStart[S], FEnd[S]);
    SetStart(S, FStart[S]);
    SetEnd(S, FEnd[S]);
    // AngleOf works from these cached logarithms, and they are set nowhere else. After a change to
    // a logarithmic scale's ends, DecadeAdjust must run before anything is placed on that scale;
    // Paint sees to this.
    FLogStart[S] = Log10(FStart[S]);
    FLogEnd[S] = Log10(FEnd[S]);
    FAdjusting = was;
}

void TMeter360::SetNonLinear(int S, Boolean V) {
    if (V == FNonLinear[S]) return;
    FNonLinear[S] = V;
    // During reading just the flag is kept, since the scale ends may not have arrived yet. The
    // next Paint makes the adjustment.
    if (V && !Reading()) DecadeAdjust(S);
    RepaintFace();
}

Double TMeter360::AngleOf(int Scale, Double V) const {
    // Scale is 1 or 2 here, while the arrays and most helpers count from 0. Any number other than
    // 2 selects scale 1.
    const int s = Scale == 2 ? 1 : 0;
    Double a;
    if (FNonLinear[s]) {
        const Double den = FLogEnd[s] - FLogStart[s];
        if (den == 0) return 0;
        // The angle is the share of decades covered. On a scale from 10 to 1000, a value of 100
        // gives (2 - 1) * 360 / 2 = 180 degrees.
        a = (Log10(V) - FLogStart[s]) * 360 / den;
    } else {
        const Double den = FEnd[s] - FStart[s];
        if (den == 0) return 0;
        // On a scale from 0 to 100, a value of 25 gives 360 / 100 * 25 = 90 degrees from the start
        // mark.
        a = 360 / den * (V - FStart[s]);
    }
    // An infinite or undefined result falls back to 0 degrees, the start mark, so that no
    // meaningless coordinates reach the drawing calls.
    return std::isfinite(a) ? a : 0;
}

// ---------------------------------------------------------------------------
// Value path
// ---------------------------------------------------------------------------
void TMeter360::DrawValue(Boolean Full) {
    if (!FacePainted) return;
    // Each call advances the shown values by one damping step, so the pointer speed depends on how
    // often this runs. The damping timer supplies the calls that follow a value change.
    for (int s = 0; s < 2; ++s) FShown[s] = MeterCore::DampStep(FShown[s], FValue[s], FDamping[s]);
    MeterCore::StepPeak(FPeak, FShown[1], FPeakMode, FDampPeak);  // no end stops
    const TPoint t1 = Rotated(AngleOf(1, FShown[0]), FC, FPtr1Rest[0]);
    const TPoint t2 = Rotated(AngleOf(2, FShown[1]), FC, FPtr2Rest[0]);
    // With the marker switched off, its current tip stands in for the new one, so it cannot count
    // as movement in the test below.
    const TPoint tp = FPeakMode != ppNone ? Rotated(AngleOf(2, FPeak), FC, FPeakRest[0]) : FPeakCur[0];
    // Comparing the tips is enough, as they lie farthest from the centre. If no tip reaches
    // another pixel, the redraw is skipped, but the damping step above still counts.
    if (!Full && t1 == FPtr1Cur[0] && t2 == FPtr2Cur[0] && tp == FPeakCur[0]) return;
    DrawPointerStep(!Full);
}

void TMeter360::DrawPointerStep(Boolean Partial) {
    // DrawBmp holds the bare face and BackBmp the finished picture. The pointers are composed in
    // BackBmp and copied to the screen in one go, which avoids flicker.
    TCanvas* B = BackBmp->Canvas();
    const Double a1 = AngleOf(1, FShown[0]), a2 = AngleOf(2, FShown[1]), ap = AngleOf(2, FPeak);
    for (int i = 0; i < 3; ++i) {
        // Rotation starts from the rest position each time and not from the last position, so
        // rounding to whole pixels does not build up and distort the pointer.
        FPtr1Cur[i] = Rotated(a1, FC, FPtr1Rest[i]);
        FPtr2Cur[i] = Rotated(a2, FC, FPtr2Rest[i]);
        if (FPeakMode != ppNone) FPeakCur[i] = Rotated(ap, FC, FPeakRest[i]);
    }
    // Where the pointers lie now (a margin round their corners). A step that
    // only moves them restores the face under their old and new places and
    // shows just that.
    TRect Now(FC.X, FC.Y, FC.X, FC.Y);
    // Right and bottom edges are exclusive, so adding 3 there gives the same two-pixel margin as
    // subtracting 2 at the left and top.
    auto Take = [&Now](const TPoint* P) {
        for (int i = 0; i < 3; ++i) {
            Now.Left = std::min(Now.Left, P[i].X - 2);
            Now.Top = std::min(Now.Top, P[i].Y - 2);
            Now.Right = std::max(Now.Right, P[i].X + 3);
            Now.Bottom = std::max(Now.Bottom, P[i].Y + 3);
        }
    };
    Take(FPtr1Cur);
    Take(FPtr2Cur);
    if (FPeakMode != ppNone) Take(FPeakCur);
    TRect R;
    // The first draw has no earlier rectangle and so copies the whole face. Otherwise R joins the
    // old and new places, clipped to the bitmap.
    const bool Part = Partial && !FPtrDrawn.IsEmpty() && UnionRect(R, FPtrDrawn, Now) &&
                      IntersectRect(R, R, TRect(0, 0, BackBmp->Width(), BackBmp->Height()));
    if (Part)
        B->CopyRect(R, DrawBmp->Canvas(), R);
    else
        B->Draw(0, 0, DrawBmp);
    B->Pen()->SetStyle(psClear);
    B->Pen()->SetMode(pmCopy);
    B->Pen()->SetColor(clBlack);
    B->Brush()->SetStyle(bsSolid);
    B->Brush()->SetColor(FColPointer1);
    B->Polygon(FPtr1Cur, 3);
    B->Brush()->SetColor(FColPointer2);
    B->Polygon(FPtr2Cur, 3);
    if (FPeakMode != ppNone) {
        B->Brush()->SetColor(FColPeakPtr);
        B->Polygon(FPeakCur, 3);
    }
    FComposing = true;  // the lamps into BackBmp only; the copy below shows them
    for (int i = 0; i < 4; ++i) {
        // a partial step leaves a lamp outside the restored part as it is
        const int e = std::max(FLedR, 2 * FLedS) + 2;
        // The square must hold the larger lamp shape; a triangle reaches 2 * FLedS to each side.
        // With both sizes at 9, e is max(9, 18) + 2 = 20.
        TRect L(FLedC[i].X - e, FLedC[i].Y - e, FLedC[i].X + e + 1, FLedC[i].Y + e + 1), X;
        if (!Part || IntersectRect(X, L, R)) DrawLed(i);
    }
    FComposing = false;
    // Without a canvas the step still completes in BackBmp, and the rectangle is still recorded
    // for the next partial restore.
    if (TCanvas* S = Canvas()) {
        if (Part)
            S->CopyRect(R, B, R);
        else
            S->Draw(0, 0, BackBmp);
    }
    FPtrDrawn = Now;
}

void TMeter360::WndProc(TMessage& Message) {
    if (Message.Msg == WM_USER) {
        WMDrawValue(Message);
        return;
    }
    TVandorBase::WndProc(Message);
}

// The low byte of LParam carries the Full flag of DrawValue; the damping timer sends 0 and so asks
// for a step that may be partial or skipped.
void TMeter360::WMDrawValue(TMessage& Message) { DrawValue(LOBYTE(static_cast<uintptr_t>(Message.LParam)) != 0); }

void TMeter360::DampExpired(TObject*) {
    // SendMessage returns after the message has been handled, so the new step is already drawn
    // when the update is forced.
    SendMessage(Handle(), WM_USER, 0, 0);
    ForceUpDate(Handle());
}

void TMeter360::TimerExpired(TObject*) {
    if (!FacePainted) return;
    for (int i = 0; i < 4; ++i) {
        // The enable test comes first, so a disabled pair is not ticked and keeps its blink phase
        // until it is enabled again.
        if ((i < 2 ? FLedEnable1 : FLedEnable2) && MeterCore::BlinkTick(FLedBlink[i], FLedOn[i], FLedState[i]))
            DrawLed(i);
    }
}

void TMeter360::DrawLed(int I) {
    // Lamp centres and sizes are worked out in Paint, so nothing can be drawn before it has run.
    if (!FacePainted || !(I < 2 ? FLedEnable1 : FLedEnable2)) return;
    const bool lit = FLedBlink[I] ? FLedState[I] : FLedOn[I];
    const TColor col = lit ? FColLed[I] : LedDark(FColLed[I]);
    const TPoint c = FLedC[I];
    const int r = FLedR, S = FLedS;
    auto paint = [&](TCanvas* K) {
        if (!K) return;
        K->Pen()->SetStyle(psSolid);
        K->Pen()->SetWidth(1);
        K->Pen()->SetMode(pmCopy);
        K->Pen()->SetColor(clBlack);
        K->Brush()->SetStyle(bsSolid);
        K->Brush()->SetColor(col);
        if (I < 2) {
            K->Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
        } else if (I == 2) {
            // Lamp 2 points down. With S = 8, its upper corners lie 16 to each side and 8 above
            // the centre, and its tip 12 below. Lamp 3 is the same shape upside down.
            const TPoint t[3] = {{c.X - 2 * S, c.Y - S}, {c.X, c.Y + 3 * S / 2}, {c.X + 2 * S, c.Y - S}};
            K->Polygon(t, 3);
        } else {
            const TPoint t[3] = {{c.X - 2 * S, c.Y + S}, {c.X, c.Y - 3 * S / 2}, {c.X + 2 * S, c.Y + S}};
            K->Polygon(t, 3);
        }
    };
    // While DrawPointerStep is composing, the screen is left out, since its final copy brings the
    // lamps along.
    if (!FComposing) paint(Canvas());
    paint(BackBmp->Canvas());
}

// ---------------------------------------------------------------------------
// Dial
// ---------------------------------------------------------------------------
TPoint TMeter360::ScalePnt(Integer X, Integer Y) const {
    // Converts dial units, with the origin at the centre and Y pointing up, into pixels. With FX0
    // = -1000, FXE = 2000 and a face 190 wide, X = 0 lands 95 pixels from the left. Distances are
    // absolute, so a point beyond the left or top edge is mirrored back inside.
    const int64_t dx = std::llabs(int64_t(X) - FX0), dy = std::llabs(int64_t(Y) - FY0);
    const int px = FXE != 0 ? int(dx * FFW / FXE) + FL : FL;
    const int py = FYE != 0 ? int(dy * FFH / FYE) + FT : FT;
    return TPoint(px, py);
}

void TMeter360::DrawScale(int S, TCanvas* C, int h) {
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(2);
    C->Pen()->SetColor(S == 0 ? FColScala1 : FColScala2);
    C->Font()->SetColor(S == 0 ? FColFont1 : FColFont2);
    TPoint pIn = ScalePnt(0, S == 0 ? 700 : 620), pOut = ScalePnt(0, S == 0 ? 760 : 680);
    const int w = 1 + (FNonLinear[S] ? C->TextWidth("103") : CheckLength(FStart[S], FEnd[S], C));
    // This is the top left corner of the label box, for a mark at the top of the dial. Scale 1 has
    // its labels outside the ticks, scale 2 inside.
    TPoint lp = S == 0 ? TPoint(pOut.X - w / 2, pOut.Y - 3 * h / 2) : TPoint(pOut.X - w / 2, pIn.Y + h / 3);
    // Labels stay upright, so their corner has to circle a centre shifted by half the box. The
    // middle of each label then circles FC itself.
    const TPoint ct(FC.X - w / 2, FC.Y - h / 2);
    // The layout is made at the top and turned by 180 degrees, which puts angle 0, the start of
    // the scale, at the bottom.
    pIn = Rotated(-180, FC, pIn);
    pOut = Rotated(-180, FC, pOut);
    lp = Rotated(-180, ct, lp);
    auto tick = [&](Double angle) {
        const TPoint a = Rotated(angle, FC, pIn), b = Rotated(angle, FC, pOut);
        C->MoveTo(a.X, a.Y);
        C->LineTo(b.X, b.Y);
    };
    const int part = FScalaPart[S];
    if (!FNonLinear[S]) {
        const Double range = FEnd[S] - FStart[S];
        // Narrow ranges need decimals to tell the labels apart: two below 3, one below 5,
        // otherwise none.
        const int d = range < 3 ? 2 : range < 5 ? 1 : 0;
        int k;
        // k is the number of sections between main ticks, so k - 1 minor ticks are drawn. With 10
        // parts and the automatic setting, k is 2: main ticks stand 36 degrees apart with one
        // minor tick 18 degrees after each.
        if (FScalaPsub[S] == -1)
            k = part >= 11 ? 0 : 2;
        else if (FScalaPsub[S] == 0)
            k = 0;
        else
            k = FScalaPsub[S] + 1;
        // The end coincides with the start and gets neither tick nor label.
        for (int i = 0; i < part; ++i) {
            const Double v = range / part * i + FStart[S];
            std::string text;
            if (v == 0) {
                text = FloatToStrF(v, ffFixed, 4, 0);
            } else {
                text = FloatToStrF(v, ffFixed, 4, d);
                // Drops a single trailing zero, so 2.50 is shown as 2.5 and 2.00 as 2.0.
                if (d == 2 && !text.empty() && text.back() == '0') text.pop_back();
            }
            Double u = 360.0 / part * i;
            tick(u);
            // The label position must be taken before the minor tick loop, which moves u onwards.
            const TPoint lc = Rotated(u, ct, lp);
            if (k > 0) {
                C->Pen()->SetWidth(1);
                for (int j = 1; j < k; ++j) {
                    u = u + 360.0 / part / k;
                    tick(u);
                }
                C->Pen()->SetWidth(2);
            }
            C->TextOut(lc.X + (w - C->TextWidth(text)) / 2, lc.Y, text);
        }
    } else {
        // One main tick per decade: a scale from 10 to 1000 has n = 2, labelled 10 and 100, 180
        // degrees apart. The end shares the place of the start and is left out.
        const int n = Round(FLogEnd[S] - FLogStart[S]);
        Double v = FStart[S];
        for (int i = 0; i < n; ++i) {
            const Double u = 360.0 / n * i;
            tick(u);
            const TPoint lc = Rotated(u, ct, lp);
            LogValText(v, lc.X, lc.Y, C);
            if (part > 1) {
                for (int j = 1; j < part; ++j) {
                    C->Pen()->SetWidth(1);
                    // Minor ticks are placed by value and so crowd together towards the end of the
                    // decade. With part = 5 and v = 10 they mark 20, 40, 60 and 80. AngleOf counts
                    // scales from 1, hence S + 1.
                    tick(AngleOf(S + 1, 10.0 / part * v * j));
                    C->Pen()->SetWidth(2);
                }
            }
            v = v * 10;
        }
    }
}

void TMeter360::Paint() {
    TVandorBase::Paint();
    if (DrawBmp->Empty()) return;
    // Must be set before DrawValue at the end, which returns at once without it.
    FacePainted = true;
    TCanvas* C = DrawBmp->Canvas();
    // The bitmap's font still has the small grey style from the end of the previous Paint, so it
    // is loaded afresh.
    C->Font()->Assign(Font());
    for (int s = 0; s < 2; ++s)
        if (FNonLinear[s]) DecadeAdjust(s);

    // Face, outline and grid as the 270-degree meter.
    const int W = Width(), H = Height();
    const int inset = std::min(W, H) / 40;
    TRect face = WorkRect;
    InflateRect(face, -inset, -inset);
    FL = face.Left;
    FT = face.Top;
    FFW = face.Width();
    FFH = face.Height();
    // Keeps the divisions below from meeting a zero when the control has no room for a face.
    const double fw = std::max(FFW, 1), fh = std::max(FFH, 1);
    // The shorter side spans 2000 units and the longer one proportionally more, so a unit has
    // nearly the same length both ways and circles stay round. A face of 100 by 200 gets FY0 =
    // 2000 and FYE = 4000.
    if (H > W) {
        FX0 = -1000;
        FXE = 2000;
        FY0 = Round(1000 * fh / fw);
        FYE = 2 * FY0;
    } else {
        FX0 = -Round(1000 * fw / fh);
        FXE = std::abs(2 * FX0);
        FY0 = 1000;
        FYE = 2000;
    }
    const int b = (H > W ? FFW : FFH) / 4;
    TRect outline = face;
    // An edge without a border is pushed outwards by a quarter of the shorter face side, which
    // takes its line off the face. The square and circle shapes ignore these settings.
    if (!FBordLeft) outline.Left -= b;
    if (!FBordTop) outline.Top -= b;
    if (!FBordRight) outline.Right += b;
    if (!FBordBottom) outline.Bottom += b;
    const int r = b / 2;
    const TRect sq = Normalised(ScalePnt(-1000, 1000), ScalePnt(1000, -1000));
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(FColShape);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    switch (FShape) {
        case sstRectangle: C->Rectangle(outline); break;
        case sstRoundRect: C->RoundRect(outline.Left, outline.Top, outline.Right, outline.Bottom, r, r); break;
        case sstSquare: C->Rectangle(sq); break;
        case sstRoundSquare: C->RoundRect(sq.Left, sq.Top, sq.Right, sq.Bottom, r, r); break;
        case sstCircle: C->Ellipse(sq); break;
    }
    // Everything that rotates uses this centre, so it has to be known before the scales and
    // pointers are laid out.
    FC = ScalePnt(0, 0);

    // The two scale rings.
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetWidth(2);
    TRect ring = Normalised(ScalePnt(-710, 710), ScalePnt(710, -710));
    C->Pen()->SetColor(FColScala1);
    C->Ellipse(ring);
    // The pen is two pixels wide, so shrinking by two sets the second ring right against the
    // inside of the first.
    InflateRect(ring, -2, -2);
    C->Pen()->SetColor(FColScala2);
    C->Ellipse(ring);

    // Labels and ticks of both scales.
    if (FontAutom()) C->Font()->SetHeight(std::abs(ScalePnt(0, 760).Y - ScalePnt(0, 670).Y) * 3 / 2);
    const int h = std::abs(C->Font()->Height());
    // DrawScale changes the font colour for its labels; the captions need the control's own colour
    // back.
    const TColor fontColour = C->Font()->Color();
    DrawScale(0, C, h);
    DrawScale(1, C, h);
    C->Font()->SetColor(fontColour);

    // Captions.
    C->Brush()->SetStyle(bsClear);
    const int yLow = ScalePnt(400, -190).Y;
    if (FontAutom()) {
        const int e = 8 * (yLow - ScalePnt(-400, 100).Y) / 10;
        C->Font()->SetHeight(std::abs(3 * e / 4));
    }
    C->TextOut(W / 2 - C->TextWidth(FCaption2) / 2, yLow, FCaption2);
    C->TextOut(W / 2 - C->TextWidth(FCaption1) / 2, ScalePnt(-400, 300).Y, FCaption1);

    // Hub.
    const int rh = ScalePnt(150, 0).X - FC.X;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(FColShape);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColCircle);
    C->Ellipse(FC.X - rh, FC.Y - rh, FC.X + rh, FC.Y + rh);

    // Pointers and peak marker at rest, pointing straight down.
    const int k0 = inset;
    // Index 0 is the tip, which DrawValue relies on when it looks for movement. The points are
    // laid out above the hub and turned down to the start mark in the loop below.
    FPtr1Rest[0] = TPoint(FC.X, ScalePnt(0, 850).Y);
    FPtr2Rest[0] = TPoint(FC.X, ScalePnt(0, 620).Y);
    FPtr1Rest[1] = FPtr2Rest[1] = TPoint(FC.X - k0, FC.Y - rh);
    FPtr1Rest[2] = FPtr2Rest[2] = TPoint(FC.X + k0, FC.Y - rh);
    const int y680 = ScalePnt(0, 680).Y, y620 = ScalePnt(0, 620).Y;
    // The marker's tip sits midway along the ticks of scale 2, with its base farther out, so it
    // points towards the centre.
    const int ym = y680 + (y620 - y680) / 2;
    const int kq = 17 * k0 / 10;
    FPeakRest[0] = TPoint(FC.X, ym);
    FPeakRest[1] = TPoint(FC.X - kq, ym - kq);
    FPeakRest[2] = TPoint(FC.X + kq, ym - kq);
    for (int i = 0; i < 3; ++i) {
        FPtr1Rest[i] = FPtr1Cur[i] = Rotated(-180, FC, FPtr1Rest[i]);
        FPtr2Rest[i] = FPtr2Cur[i] = Rotated(-180, FC, FPtr2Rest[i]);
        FPeakRest[i] = FPeakCur[i] = Rotated(-180, FC, FPeakRest[i]);
    }

    // LEDs: round ones at the bottom corners, triangles at the top corners.
    FLedR = rh / 2;
    FLedS = rh / 2;
    // Lamp centres lie two and a half lamp radii from the corner: a hub radius of 15 gives lamps
    // of 7 and an offset of 35 / 2 = 17.
    const int o = 5 * (rh / 2) / 2;
    const int fr = FL + FFW, fb = FT + FFH;
    FLedC[0] = TPoint(FL + o, fb - o);
    FLedC[1] = TPoint(fr - o, fb - o);
    FLedC[2] = TPoint(FL + o, FT + o);
    FLedC[3] = TPoint(fr - o, FT + o);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(clGray);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clMaroon);
    if (FLedEnable1) {
        for (int i = 0; i < 2; ++i)
            C->Ellipse(FLedC[i].X - FLedR, FLedC[i].Y - FLedR, FLedC[i].X + FLedR, FLedC[i].Y + FLedR);
        // The lamp drawn later is one pixel smaller than this socket, so a rim of the socket stays
        // visible around it. The triangles below follow the same rule.
        FLedR -= 1;
    }
    if (FLedEnable2) {
        const int S = FLedS;
        const TPoint& c3 = FLedC[2];
        const TPoint& c4 = FLedC[3];
        const TPoint t3[3] = {{c3.X - 2 * S, c3.Y - S}, {c3.X, c3.Y + 3 * S / 2}, {c3.X + 2 * S, c3.Y - S}};
        const TPoint t4[3] = {{c4.X - 2 * S, c4.Y + S}, {c4.X, c4.Y - 3 * S / 2}, {c4.X + 2 * S, c4.Y + S}};
        C->Polygon(t3, 3);
        C->Polygon(t4, 3);
        FLedS -= 1;
    }

    // Maker's mark.
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetName("Arial");
    C->Font()->SetHeight(-9);
    C->Font()->SetStyle(TFontStyles());
    C->Font()->SetColor(clGray);
    C->TextOut(FLedC[0].X + FLedR + 4, FLedC[0].Y, BrakonStr.str());

    // Comes last because it copies DrawBmp, which must be complete by now. Full forces the copy
    // even if no pointer has moved, and it takes the pointers from rest to their shown values.
    DrawValue(true);
    Fire(OnRepaint, this);
}
