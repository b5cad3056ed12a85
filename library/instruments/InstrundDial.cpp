// The dial of the one-scale round meters: outline, design grid, coloured
// ranges, ticks and labels (linear and decades), read-out box, caption, hub,
// pointers at rest, LED housings and the maker's mark, all drawn into DrawBmp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Instrund.h"

namespace {

TPoint Rotated(Double A, const TPoint& Centre, const TPoint& P) {
    TPoint out;
    RotatePnt(A, Centre, P, out);
    return out;
}

// Grid axes can run against the screen axes, so two corners mapped by ScalePnt may come out
// swapped. Sorting them matters because Sector draws nothing for a box of negative width or
// height.
TRect Normalised(TPoint A, TPoint B) {
    return TRect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
}

// The sector of the ellipse in R from the radial through P1 counter-clockwise
// (on the screen) to the radial through P2, as a pie does it (radials taken
// from the box centre, equal radials giving the whole ellipse), filled as one
// polygon whose arc has a corner about every two pixels. A pie rasterised by
// the canvas costs a pixel mask over the whole box, which for the large rings
// of a dial whose pivot lies outside the control is most of a paint.
void Sector(TCanvas* C, const TRect& R, TPoint P1, TPoint P2) {
    const double cx = (R.Left + R.Right) / 2.0, cy = (R.Top + R.Bottom) / 2.0;
    const double a = (R.Right - R.Left) / 2.0, b = (R.Bottom - R.Top) / 2.0;
    // An empty or inverted box draws nothing, and the test keeps the divisions by a and b in the
    // lambda below away from zero.
    if (a <= 0 || b <= 0) return;
    // Dividing by the half axes gives the ellipse parameter, not the plain screen angle, so that
    // the arc point computed from it lies on the same radial. With a = 100 and b = 50, the offset
    // (100, -50) gives 45 degrees and the arc point (70.7, -35.4), which has the same slope. The
    // sign of dy is turned because screen y grows downwards.
    auto angle = [&](TPoint p) {
        const double dx = (p.X - cx) / a, dy = (p.Y - cy) / b;
        return dx == 0 && dy == 0 ? 0.0 : std::atan2(-dy, dx);
    };
    const double t1 = angle(P1);
    // Full turns are added until the span is positive: from 170 to -170 degrees it is first -340
    // and then 20. Equal radials end at a whole turn, and the small tolerance lets rounding noise
    // count as equal.
    double span = angle(P2) - t1;
    while (span <= 1e-12) span += 2 * M_PI;
    // Half the approximate arc length in pixels: a half circle of radius 100 gets 157 pieces. The
    // lower bound keeps small arcs round, the upper one limits the work for huge rings.
    const int n = std::clamp(int(span * std::max(a, b) / 2), 8, 4000);
    std::vector<TPoint> pts;
    pts.reserve(size_t(n) + 2);
    pts.emplace_back(int(std::lround(cx)), int(std::lround(cy)));
    for (int i = 0; i <= n; ++i) {
        const double t = t1 + span * i / n;
        pts.emplace_back(int(std::lround(cx + a * std::cos(t))), int(std::lround(cy - b * std::sin(t))));
    }
    C->Polygon(pts);
}

}  // namespace

// Maps a point of the design grid to pixels. FX0 and FY0 are the grid coordinates of the face's
// top left corner, FXE and FYE the signed grid extents across it. With FX0 = -1000, FXE = 2000,
// FFW = 190 and FL = 5, X = 0 lands on 1000 * 190 / 2000 + 5 = 100.
TPoint TRoundMeter::ScalePnt(Integer X, Integer Y) const {
    int64_t dx = int64_t(X) - FX0, dy = int64_t(Y) - FY0;
    // SetGrid gives this kind a positive FYE although grid y points upwards, so the distance is
    // taken without its sign: with FY0 = 1000, Y = -1000 is 2000 units down, at the bottom edge. A
    // point beyond the left or top edge would be folded back into the face.
    if (FKind == mk270) {
        dx = std::llabs(dx);
        dy = std::llabs(dy);
    }
    // A zero extent puts the point on the edge of the face instead of dividing by zero.
    const int px = FXE != 0 ? int(dx * FFW / FXE) + FL : FL;
    const int py = FYE != 0 ? int(dy * FFH / FYE) + FT : FT;
    return TPoint(px, py);
}

// The grid from the face rectangle (FL, FT, FFW, FFH), by member and orientation.
void TRoundMeter::SetGrid() {
    const int W = Width(), H = Height();
    // At least one pixel each way, so that the ratios below stay finite for a face that its insets
    // have used up.
    const double fw = std::max(FFW, 1), fh = std::max(FFH, 1);
    const bool vertical = FOrientation == orTop || FOrientation == orBottom;
    // FDir is the sign of the sweep and FE an angle added to scale angles when they are drawn.
    // AngleOf includes FDir but not FE, so whoever turns a point from its result must account for
    // FE.
    FDir = 1;
    FE = 0;
    switch (FKind) {
        case mk120:
            if (vertical) {
                // The tighter side fixes the grid and the other extent follows from the face's
                // proportions, which keeps circles round. A face of 250 by 112 gives q = 430, FY0
                // = 1110 and FYE = -860. The bottom edge is then at y = 250, so the pivot at (0,
                // 0) lies below the face.
                if (H * 23 / 10 > W) {
                    FX0 = -960;
                    FXE = 1920;
                    const int q = std::abs(Round(-960 * fh / fw));
                    FY0 = 2 * q + 250;
                    FYE = -2 * q;
                } else {
                    FX0 = Round(-800 * fw / fh / 2);
                    FXE = std::abs(2 * FX0);
                    FY0 = 1050;
                    FYE = -800;
                }
                if (FOrientation == orTop) {
                    FDir = 1;
                    FE = 30;
                } else {
                    // The same dial upside down: the top edge is at y = 250 and grid y grows
                    // downwards, which puts the pivot above the face and turns the sweep round.
                    FDir = -1;
                    FE = -30;
                    FY0 = 250;
                    FYE = -FYE;
                }
            } else {
                if (2 * W >= H) {
                    FX0 = 250;
                    FXE = Round(1840 * fw / fh);
                    FY0 = 920;
                    FYE = -1840;
                } else {
                    FX0 = 250;
                    FXE = 850;
                    FY0 = std::abs(Round(850 * fh / fw)) / 2;
                    FYE = -2 * FY0;
                }
                // With orLeft the pivot lies 250 units beyond the left edge. Otherwise the x axis
                // is mirrored: the left edge takes the far end of the extent and x falls to 250 at
                // the right edge, with the pivot beyond it.
                if (FOrientation == orLeft) {
                    FDir = -1;
                    FE = 60;
                } else {
                    FDir = 1;
                    FE = -60;
                    FX0 = FX0 + FXE;
                    FXE = -FXE;
                }
            }
            break;
        case mk180:
            if (vertical) {
                // The bottom edge is at y = -150 here, so unlike mk120 the pivot lies inside the
                // face and there is room for a hub.
                if (2 * H - (4 * H / 20) > W) {
                    FX0 = -1100;
                    FXE = 2200;
                    const int q = std::abs(Round(-1100 * fh / fw));
                    FY0 = 2 * q - 150;
                    FYE = -2 * q;
                } else {
                    // Twice 1050 * 0.575 is 1207.5, close to the 1200 units of the height, so both
                    // axes keep nearly the same scale.
                    FX0 = Round(Round(-1050 * fw / fh) * 0.575);
                    FXE = std::abs(2 * FX0);
                    FY0 = 1050;
                    FYE = -1200;
                }
                FE = 0;
                if (FOrientation == orTop) {
                    FDir = 1;
                } else {
                    FDir = -1;
                    FY0 = -150;
                    FYE = -FYE;
                }
            } else {
                if (2 * W - (7 * W / 20) >= H) {
                    FX0 = -150;
                    FXE = Round(2100 * fw / fh) + 150;
                    FY0 = 1050;
                    FYE = -2100;
                } else {
                    FX0 = -150;
                    FXE = 1250;
                    FY0 = std::abs(Round(1250 * fh / fw)) / 2;
                    FYE = -2 * FY0;
                }
                if (FOrientation == orLeft) {
                    FDir = -1;
                    FE = 90;
                } else {
                    FDir = 1;
                    FE = -90;
                    FX0 = FX0 + FXE;
                    FXE = -FXE;
                }
            }
            break;
        case mk270:
            // The shorter side spans 2000 units with the pivot in the middle: a face of 200 by 300
            // pixels gets FY0 = 1500 and FYE = 3000.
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
            FDir = 1;
            FE = 0;
            break;
    }
}

void TRoundMeter::DrawOrgBmp() {
    if (!FacePainted) return;
    DrawDial();
}

void TRoundMeter::Paint() {
    TVandorBase::Paint();
    if (DrawBmp->Empty()) return;  // no size yet: nothing to draw on
    // Set before anything is drawn, because DrawOrgBmp, DrawLed, DrawValue and DrawRange all
    // return at once while it is false.
    FacePainted = true;
    if (FKind == mk120)
        DrawOrgBmp();
    else
        DrawDial();
    if (FKind == mk120) {
        DrawLed1();
        DrawLed2();
    }
    Fire(OnRepaint, this);
}

void TRoundMeter::DrawDial() {
    TCanvas* C = DrawBmp->Canvas();
    // Taken afresh at each draw, since the caption and the maker's mark leave the canvas font with
    // another height, name and colour.
    C->Font()->Assign(Font());
    // Must come before any call of AngleOf, which divides by the difference of the logarithms set
    // here. FAdjusting holds back the repaint that the setters inside would otherwise start from
    // within this paint.
    if (FNonLinear) DecadeAdjust();

    const int W = Width(), H = Height();
    const int m = std::min(W, H);
    const int inset = m / 40;
    const bool vertical = FKind == mk270 || FOrientation == orTop || FOrientation == orBottom;
    TRect face = WorkRect;

    // Face rectangle and outline.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetColor(FColShape);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(ColBack());
    if (FKind != mk270) {
        // An edge without a border has its outline pushed outwards by a fifth of the shorter side,
        // so that its line is not seen. The face itself is inset only at edges that have a border.
        const int b = m / 5;
        TRect outline;
        if (FBordLeft) face.Left += inset;
        outline.Left = FBordLeft ? face.Left : face.Left - b;
        if (FBordTop) face.Top += inset;
        outline.Top = FBordTop ? face.Top : face.Top - b;
        if (FBordRight) face.Right -= inset;
        outline.Right = FBordRight ? face.Right : face.Right + b;
        if (FBordBottom) face.Bottom -= inset;
        outline.Bottom = FBordBottom ? face.Bottom : face.Bottom + b;
        // The face rectangle has to be stored before SetGrid, and SetGrid has to run before the
        // first ScalePnt, as each works from the fields set by the one before.
        FL = face.Left;
        FT = face.Top;
        FFW = face.Width();
        FFH = face.Height();
        if (FShape == sstRectangle)
            C->Rectangle(outline);
        else
            C->RoundRect(outline.Left, outline.Top, outline.Right, outline.Bottom, b / 2, b / 2);
        if (FKind == mk120) {
            // The pivot of this kind is outside the face, so rings and pointer reach past the
            // outline. The clip leaves out the one pixel line itself and is used again by
            // DrawPointerStep.
            FClip = TRect(outline.Left + 1, outline.Top + 1, outline.Right - 1, outline.Bottom - 1);
            C->SetClipRect(FClip);
        }
        SetGrid();
    } else {
        InflateRect(face, -inset, -inset);
        FL = face.Left;
        FT = face.Top;
        FFW = face.Width();
        FFH = face.Height();
        SetGrid();
        const int b = (H > W ? FFW : FFH) / 4;
        TRect outline = face;
        if (!FBordLeft) outline.Left -= b;
        if (!FBordTop) outline.Top -= b;
        if (!FBordRight) outline.Right += b;
        if (!FBordBottom) outline.Bottom += b;
        const int r = b / 2;
        // As the shorter side spans 2000 units, this is the largest square round the pivot that
        // fits the face.
        const TRect sq = Normalised(ScalePnt(-1000, 1000), ScalePnt(1000, -1000));
        switch (FShape) {
            case sstRectangle: C->Rectangle(outline); break;
            case sstRoundRect: C->RoundRect(outline.Left, outline.Top, outline.Right, outline.Bottom, r, r); break;
            case sstSquare: C->Rectangle(sq); break;
            case sstRoundSquare: C->RoundRect(sq.Left, sq.Top, sq.Right, sq.Bottom, r, r); break;
            case sstCircle: C->Ellipse(sq); break;
        }
    }

    // Pivot.
    FC = ScalePnt(0, 0);
    const int span = Span();
    const int ringR = FKind == mk270 ? 650 : 750;

    // Ranges: pie sectors of the outer ring between the radials of each
    // range's start and end. A range whose radials coincide is empty.
    C->Pen()->SetStyle(psClear);
    const TRect ring = Normalised(ScalePnt(-ringR, ringR), ScalePnt(ringR, -ringR));
    // A point on the radial of scale angle 0 before FE is added: lower left for mk270, level with
    // the pivot for the others. Only its direction counts, since Sector takes the radius from its
    // box.
    TPoint ref = FKind == mk270 ? ScalePnt(-650, -650) : ScalePnt(-750, 0);
    if (!vertical) ref = Rotated(180, FC, ref);
    auto radial = [&](Double angle) { return Rotated(angle + FE, FC, ref); };
    // Sector runs counter-clockwise, while the scale runs clockwise when FDir is 1, so the two
    // ends are exchanged in that case. Otherwise the part outside the range would be filled.
    auto sector = [&](const TRect& R, TPoint ps, TPoint pe) {
        if (FDir == 1)
            Sector(C, R, pe, ps);
        else
            Sector(C, R, ps, pe);
    };
    const struct {
        Double a, e;
        TColor col;
    } ranges[3] = {{FValueMinA, FValueMinE, FColMin}, {FValueMidA, FValueMidE, FColMid}, {FValueMaxA, FValueMaxE, FColMax}};
    // Where ranges overlap, the later one covers the earlier: middle over lower, upper over both.
    // Coinciding radials must be skipped because Sector would take them for the whole ellipse and
    // colour the full ring.
    for (const auto& rg : ranges) {
        const TPoint ps = radial(AngleOf(rg.a)), pe = radial(AngleOf(rg.e));
        if (ps == pe) continue;
        C->Brush()->SetColor(rg.col);
        sector(ring, ps, pe);
    }

    // Inner face.
    C->Brush()->SetColor(ColBack());
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(2);
    C->Pen()->SetColor(ColBack());
    if (FKind == mk270) {
        C->Ellipse(Normalised(ScalePnt(-580, 580), ScalePnt(580, -580)));
    } else {
        const TRect inner = Normalised(ScalePnt(-680, 680), ScalePnt(680, -680));
        // One degree wider on each side than the sweep, so that the range
        // sectors ending on the sweep's ends leave no stray pixels along the
        // radials (the two sectors round their edges about slightly
        // different centres).
        sector(inner, radial(-1.0 * FDir), radial(Double(span + 1) * FDir));
    }

    // Tick base points.
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(FColScala);
    C->Pen()->SetWidth(2);
    // The ticks begin just outside the coloured band. The three base points stand in line with the
    // pivot and are turned to the start of the scale further down.
    const int rIn = FKind == mk270 ? 670 : 760, rOut = FKind == mk270 ? 760 : 840;
    TPoint pIn = ScalePnt(0, rIn), pOut = ScalePnt(0, rOut), pMid = ScalePnt(0, 810);

    // Label font and box.
    if (FontAutom()) C->Font()->SetHeight(std::abs(pOut.Y - pIn.Y) * 3 / 2);
    // Measured only after the automatic height is set. That height comes from the tick length,
    // which can be read from the y values alone only while the base points are still unturned.
    const int h = std::abs(C->Font()->Height());
    const int w = 1 + (FNonLinear ? C->TextWidth("103") : CheckLength(FValueStart, FValueEnd, C));
    // Top left corner of a label centred on the outer tick end, with half a text height of air
    // between them. For orBottom the tick points downwards, so the text starts below its end
    // instead.
    TPoint lp(pOut.X - w / 2, pOut.Y - 3 * h / 2);
    if (FKind != mk270 && FOrientation == orBottom) lp = TPoint(pOut.X - w / 2, pOut.Y + h / 2);
    // Labels stay upright and are placed by their corner. Turning the corner about a centre
    // shifted by half a label makes the label's middle, not its corner, travel on a circle round
    // the pivot.
    const TPoint ct(FC.X - w / 2, FC.Y - h / 2);

    // Start direction.
    Double a0;
    // Turns the base points to scale angle 0; FE is still added at each tick. For mk120 with orTop
    // this is -120 + 30 = -90, the first tick stands at -90 + 30 = -60 degrees from upright, and a
    // sweep of 120 ends at 60, evenly about the middle.
    if (FKind == mk120)
        a0 = (vertical ? FDir * -120 : FDir * -30) + FE;
    else if (FKind == mk180)
        a0 = vertical ? FDir * -90 + FE : FE;
    else
        a0 = -135;
    pIn = Rotated(a0, FC, pIn);
    pOut = Rotated(a0, FC, pOut);
    pMid = Rotated(a0, FC, pMid);
    lp = Rotated(a0, ct, lp);

    auto tick = [&](Double angle, const TPoint& to) {
        const TPoint a = Rotated(angle, FC, pIn), b = Rotated(angle, FC, to);
        C->MoveTo(a.X, a.Y);
        C->LineTo(b.X, b.Y);
    };

    if (!FNonLinear) {
        // Linear scale.
        const Double range = FValueEnd - FValueStart;
        // Short scales need decimals to tell neighbouring labels apart. A range of 2 in four parts
        // prints 0.50 as 0.5, since one trailing zero is dropped below, while 1.00 becomes 1.0.
        const int d = range < 3 ? 2 : range < 5 ? 1 : 0;
        // k is the number of parts into which a division is split, so k - 1 small ticks are drawn.
        // FScalaPsub = 4 gives k = 5 and four ticks; -1 chooses one small tick, or none when the
        // main divisions are already dense.
        int k;
        if (FScalaPsub == -1)
            k = FScalaPart >= (FKind == mk270 ? 11 : 8) ? 0 : 2;
        else if (FScalaPsub == 0)
            k = 0;
        else
            k = FScalaPsub + 1;
        for (int i = 0; i <= FScalaPart; ++i) {
            const Double v = range / FScalaPart * i + FValueStart;
            std::string text;
            if (v == 0) {
                text = FloatToStrF(v, ffFixed, 4, 0);
            } else {
                text = FloatToStrF(v, ffFixed, 4, d);
                if (d == 2 && !text.empty() && text.back() == '0') text.pop_back();
            }
            Double u = Double(span) * FDir / FScalaPart * i;
            tick(u + FE, pOut);
            // Has to be computed before the small ticks, because their loop moves u on towards the
            // next division.
            const TPoint lc = Rotated(u + FE, ct, lp);
            if (k > 0 && i < FScalaPart) {
                C->Pen()->SetWidth(1);
                for (int j = 1; j < k; ++j) {
                    u = u + Double(span) / FScalaPart / k * FDir;
                    tick(u + FE, pOut);
                }
                C->Pen()->SetWidth(2);
            }
            const int tw = C->TextWidth(text);
            const int c = (w - tw) / 2;
            C->TextOut(lc.X + c, lc.Y, text);
            // The first and last label boxes are kept for FBoxes, which flashes them while the
            // value is off the scale.
            const TRect box(lc.X + c - 2, lc.Y, lc.X + c - 2 + tw + 5, lc.Y + h + 3);
            if (i == 0) FBoxes.UnderRect = box;
            if (i == FScalaPart) FBoxes.OverRect = box;
        }
    } else {
        // Decades. A scale without a whole decade (raw values from the
        // loading bracket) shows only its start.
        const int n = std::max(Round(FLogEnd - FLogStart), 0);
        Double v = FValueStart;
        for (int i = 0; i <= n; ++i) {
            const Double u = n > 0 ? Double(span) * FDir / n * i : 0;
            tick(u + FE, pOut);
            const TPoint lc = Rotated(u + FE, ct, lp);
            LogValText(v, lc.X, lc.Y, C);
            const TRect box(lc.X - 2, lc.Y - 2, lc.X - 2 + w + 5, lc.Y - 2 + h + 3);
            if (i == 0) FBoxes.UnderRect = box;
            if (i == n) FBoxes.OverRect = box;
            if (FScalaPart > 1 && i < n) {
                for (int j = 1; j < FScalaPart; ++j) {
                    // With five parts and v = 10 the ticks stand at 20, 40, 60 and 80. AngleOf
                    // places them, so they crowd towards the end of the decade as the logarithm
                    // asks.
                    const Double val = 10.0 / FScalaPart * v * j;
                    C->Pen()->SetWidth(1);
                    tick(AngleOf(val) + FE, FKind == mk120 ? pMid : pOut);
                    C->Pen()->SetWidth(2);
                }
            }
            v = v * 10;
        }
    }

    // Read-out.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColDBack);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(FColDRand);
    if (FKind == mk270)
        FDispRect = Normalised(ScalePnt(-400, -450), ScalePnt(400, -740));
    else if (FKind == mk120)
        FDispRect = vertical ? Normalised(ScalePnt(-260, 590), ScalePnt(260, 400))
                             : Normalised(ScalePnt(250, 75), ScalePnt(655, -75));
    else
        FDispRect = vertical ? Normalised(ScalePnt(-260, 520), ScalePnt(260, 330))
                             : Normalised(ScalePnt(0, -150), ScalePnt(515, -340));
    const int di = ((FDispRect.Height() * 8) / 10) / 8;
    // FDispRect is set even when the read-out is off, because the caption is placed by it. The
    // four cells given to Init match ReadoutCells, for which ReadoutFor formats the text.
    if (FDispEnable) {
        C->Rectangle(FDispRect);
        TRect cells = FDispRect;
        InflateRect(cells, -di, -di);
        FDisp->Init(cells, 4, FColDBack);
    }

    // Caption.
    C->Brush()->SetStyle(bsClear);
    if (FKind == mk270) {
        if (FontAutom()) {
            const int q8 = (FDispRect.Height() * 8) / 10;
            C->Font()->SetHeight(std::abs(2 * q8 / 3));
        }
        const int tw = C->TextWidth(FCaptionText);
        C->TextOut(FDispRect.Left + (FDispRect.Width() - tw) / 2, FDispRect.Bottom, FCaptionText);
    } else {
        const int tw = C->TextWidth(FCaptionText);
        if (FOrientation == orTop) {
            C->TextOut(FDispRect.Left + (FDispRect.Width() - tw) / 2, FDispRect.Bottom + 2, FCaptionText);
        } else if (FOrientation == orBottom) {
            // The caption still uses the tick label font here, so h is its height too.
            C->TextOut(FDispRect.Left + (FDispRect.Width() - tw) / 2, FDispRect.Top - 2 - h, FCaptionText);
        } else {
            const TPoint p = FKind == mk120 ? ScalePnt(450, 140) : ScalePnt(255, 245);
            C->TextOut(p.X - tw / 2, p.Y - std::abs(C->Font()->Height() / 2), FCaptionText);
        }
    }

    // Hub.
    int rh = 0;
    // Can be negative, as x is mirrored in one of the sideways orientations, hence the absolute
    // value for the radius. It stays 0 for mk120, which has no hub on the face.
    if (FKind == mk180) rh = ScalePnt(75, 75).X - FC.X;
    if (FKind == mk270) rh = ScalePnt(150, 0).X - FC.X;
    if (FKind != mk120) {
        const int r = std::abs(rh);
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetColor(FColShape);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FColCircle);
        C->Ellipse(FC.X - r, FC.Y - r, FC.X + r, FC.Y + r);
    }

    // Pointer and peak triangle at rest.
    const int k0 = inset;
    const TPoint d75 = ScalePnt(75, 75);
    // The signed pixel size of 75 grid units. dy is negative where grid y points upwards and
    // positive for orBottom, so adding it moves away from the pivot in both cases.
    const int dx = d75.X - FC.X, dy = d75.Y - FC.Y;
    Double startAngle;
    if (FKind == mk270) {
        const int y650 = ScalePnt(-650, 650).Y;
        // The tip stands 800 units above the pivot, 650 plus the hub radius of 150, and the base
        // starts at the hub's edge so that the pointer leaves the hub uncovered.
        FPtrRest[0] = TPoint(FC.X, y650 - rh);
        FPtrRest[1] = TPoint(FC.X - k0, FC.Y - rh);
        FPtrRest[2] = TPoint(FC.X + k0, FC.Y - rh);
        const int kq = 17 * k0 / 10;
        // The factor works on a y counted from the top of the bitmap and so moves the apex down
        // towards the pivot: 18 becomes 20. The triangle's base lies further out, so it points
        // inwards.
        const TPoint apex(FC.X, (y650 - rh) * 20 / 18);
        FPeakRest[0] = apex;
        FPeakRest[1] = TPoint(FC.X - kq, apex.Y - kq);
        FPeakRest[2] = TPoint(FC.X + kq, apex.Y - kq);
        startAngle = -135;
    } else {
        const int y750 = ScalePnt(-750, 750).Y;
        const int kp = FKind == mk120 ? 2 * k0 : 17 * k0 / 10;
        FPtrRest[0] = TPoint(FC.X, y750 + dy);
        FPtrRest[1] = TPoint(FC.X - kp, FC.Y + dy);
        FPtrRest[2] = TPoint(FC.X + kp, FC.Y + dy);
        const int kq = FKind == mk120 ? 2 * kp : 18 * kp / 10;
        const TPoint apex = FPtrRest[0];
        const int by = FOrientation == orBottom ? apex.Y + kq : apex.Y - kq;
        FPeakRest[0] = apex;
        FPeakRest[1] = TPoint(FC.X - kq, by);
        FPeakRest[2] = TPoint(FC.X + kq, by);
        // FE is already included here, which is why DrawValue turns the resting corners by the
        // bare result of AngleOf.
        startAngle = FDir * -90 + FE;
    }
    for (int i = 0; i < 3; ++i) {
        FPtrRest[i] = Rotated(startAngle, FC, FPtrRest[i]);
        FPeakRest[i] = Rotated(startAngle, FC, FPeakRest[i]);
        FPtrCur[i] = FPtrRest[i];
        FPeakCur[i] = FPeakRest[i];
    }

    // LEDs.
    switch (FKind) {
        case mk120:
            FLedR = std::abs(dx * 2 / 3);
            FLed1 = vertical ? ScalePnt(-850, 950) : ScalePnt(1000, 800);
            FLed2 = vertical ? ScalePnt(850, 950) : ScalePnt(1000, -800);
            break;
        case mk180:
            FLedR = std::abs(dx * 3 / 4);
            FLed1 = vertical ? ScalePnt(-1000, 950) : ScalePnt(1000, 950);
            FLed2 = vertical ? ScalePnt(1000, 950) : ScalePnt(1000, -950);
            break;
        case mk270: {
            FLedR = rh / 2;
            const int o = 5 * FLedR / 2;
            FLed1 = TPoint(FL + o, FT + FFH - o);
            FLed2 = TPoint(FL + FFW - o, FT + FFH - o);
            break;
        }
    }
    if (FLedEnable) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(clGray);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clMaroon);
        for (const TPoint& p : {FLed1, FLed2}) C->Ellipse(p.X - FLedR, p.Y - FLedR, p.X + FLedR, p.Y + FLedR);
        // The housing above was drawn at the full radius; the lamp is one pixel smaller, so its
        // grey rim stays visible. The radius is computed anew at each draw, so the reduction does
        // not add up.
        FLedR -= 1;
        SetColLed1(FColLed1);
        SetColLed2(FColLed2);
    }

    // Maker's mark.
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetName("Arial");
    C->Font()->SetHeight(-9);
    C->Font()->SetStyle(TFontStyles());
    C->Font()->SetColor(clGray);
    const std::string mark = BrakonStr.str();
    // The mark stands beside the first lamp's place, whether or not lamps are shown. With orLeft
    // that place is near the right edge, so the text goes to its left.
    if (FKind == mk270)
        C->TextOut(FLed1.X + FLedR + 4, FLed1.Y, mark);
    else if (FOrientation == orLeft)
        C->TextOut(FLed1.X - C->TextWidth(mark) - FLedR - 4, FLed1.Y - 8, mark);
    else
        C->TextOut(FLed1.X + FLedR + 4, FLed1.Y - 8, mark);

    if (FKind == mk120) C->NoClip();

    // The moving parts.
    FBoxes.OverPhase = false;
    // A fresh face carries no flashing box, so both phases start clear. The full step that follows
    // copies the whole dial to BackBmp and the screen and brings back a box that is still due.
    FBoxes.UnderPhase = false;
    DrawValue(true);
}
