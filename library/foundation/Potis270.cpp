// The rotary controls: potentiometer TPoti270 and selector switch TSelector270.
//
// The face is laid out on a design grid in which the shorter side of the work
// rectangle spans -1000..1000 about its centre, y growing upward. The scale
// runs over 270 degrees from the lower left (mouse angle 45) clockwise over the
// top to the lower right (mouse angle 315); the 90 degrees round 6 o'clock are
// the dead zone. The pointer line is drawn in XOR mode, so drawing it again at
// the same place erases it and restores the face exactly.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Potis.h"

using namespace PotisShared;

namespace {

// Steps 1 to 4 of both faces: frame and fill, maker's mark, preset rectangle,
// the control's font, the design grid.
TDialGrid PaintBase(TCanvas* C, const TRect& Work, int W, int H, TFont* Font, TRect& Preset) {
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clGray);
    C->Font()->SetHeight(-9);
    C->Font()->SetStyle({});
    C->Font()->SetName("Arial");
    std::string mark = BrakonStr;
    // The mark sits in the lower right corner, right-aligned by its measured width, with its top 9
    // pixels above the bottom to match the font height set above.
    C->TextOut(Work.Right - C->TextWidth(mark) - 1, Work.Bottom - 9, mark);

    // The preset button takes the lower left corner: a sixth of the width by a tenth of the
    // height, but at least 12 by 11 pixels so that it can still be hit. A work area of 200 by 200
    // gives 33 by 20, one of 60 by 60 gives 12 by 11.
    Preset.Left = Work.Left;
    Preset.Right = Preset.Left + std::max(Work.Width() / 6, 12);
    Preset.Bottom = Work.Bottom;
    Preset.Top = Preset.Bottom - std::max(Work.Height() / 10, 11);

    // The mark changed the canvas font, so the control's own font must be back before the scale
    // and the plate measure their text.
    C->Font()->Assign(Font);
    return TDialGrid(Work, W, H);
}

// Step 6 (caption plate frame) and step 7 (the knob) of both faces.
TRect PaintPlateFrame(TCanvas* C, const TDialGrid& G, bool Enabled, TPanelBevel Bevel) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    // The plate lies in the dead zone below the knob. Since y grows upward, -750 is its top edge
    // and -850 its bottom.
    TRect plate(G.Pt(-500, -750), G.Pt(500, -850));
    if (!Enabled) return plate;
    // The height follows the canvas font, not the grid: a font height of -16 gives 16 * 12 / 10 =
    // 19 pixels. With automatic font size this is the size the scale has just chosen, so the scale
    // has to be painted first.
    plate.Bottom = plate.Top + std::abs(C->Font()->Height()) * 12 / 10;
    FramePlate(C, plate, Bevel);
    return plate;
}

// The pointer line from the centre to End, in XOR mode: drawn again, it is erased.
void XorPointer(TCanvas* C, TColor Color, const TPoint& Centre, const TPoint& End) {
    // Every pen property is set on each call because other drawing, such as DrawPreset, changes
    // the pen in between. Erasing works only if both strokes use the same colour, width and end
    // points.
    C->Pen()->SetColor(Color);
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(2);
    C->MoveTo(Centre.X, Centre.Y);
    C->LineTo(End.X, End.Y);
}

// Turns the pointer from Current to the end NewEnd: nothing when the end pixel stays.
void TurnPointer(TCanvas* C, TColor Color, const TPoint& Centre, TPoint& Current, const TPoint& NewEnd) {
    if (NewEnd == Current) return;
    // Current must be the end of the line now on the screen. It is erased there before the new end
    // is stored; in the other order the old line would stay behind.
    XorPointer(C, Color, Centre, Current);
    Current = NewEnd;
    XorPointer(C, Color, Centre, Current);
}

// The end of the pointer at the start of the scale.
TPoint PointerStart(const TDialGrid& G, const TPoint& Centre) {
    // The point at 12 o'clock on the knob's rim, 600 units out, is turned back by 135 degrees,
    // half of the 270 degree scale, which puts it at the lower left.
    return Rotated(-135, Centre, TPoint(Centre.X, G.Pt(-600, 600).Y));
}

}  // namespace

// ===========================================================================
// TPoti270
// ===========================================================================
TPoti270::TPoti270(TComponent* AOwner) : TValuePotiBase(AOwner) {
    FScalaPart = 5;
    FCaption = "Volt";
    FPlateFromFont = true;
    SetWidth(200);
    SetHeight(200);
}

void TPoti270::SetColPointer(TColor Value) { if (Value != FColPointer) { FColPointer = Value; Invalidate(); } }
void TPoti270::SetColLight(TColor Value) { if (Value != FColLight) { FColLight = Value; Invalidate(); } }
void TPoti270::SetColShade(TColor Value) { if (Value != FColShade) { FColShade = Value; Invalidate(); } }
void TPoti270::SetButtonSmall(Boolean Value) { if (Value != FButtonSmall) { FButtonSmall = Value; Invalidate(); } }

void TPoti270::SetScalaPart(Integer Value) {
    // At least one part is kept because the painting of the scale divides by this number.
    Value = std::clamp(Value, 1, 10);
    if (Value != FScalaPart) {
        FScalaPart = Value;
        Invalidate();
    }
}

void TPoti270::SetValueStart(Double Value) {
    // NaN fails every comparison, so it would slip through the range checks below and spoil all
    // later angles.
    if (std::isnan(Value)) return;
    // While the form is being read, the value is stored unchecked, because the other end of the
    // range may not have been read yet and a check against its default could alter a valid
    // setting.
    if (Reading()) {
        FValueStart = Value;
        return;
    }
    Value = RangeStart(Value, FValueEnd);
    if (Value != FValueStart) {
        FValueStart = Value;
        // The value is pulled along to stay inside the new range. It is written directly, without
        // DrawValue or an event, since the repaint places the pointer anyway.
        if (FValue < FValueStart) FValue = FValueStart;
        Invalidate();
    }
}

void TPoti270::SetValueEnd(Double Value) {
    if (std::isnan(Value)) return;
    if (Reading()) {
        FValueEnd = Value;
        return;
    }
    Value = RangeEnd(Value, FValueStart);
    if (Value != FValueEnd) {
        FValueEnd = Value;
        if (FValue > FValueEnd) FValue = FValueEnd;
        Invalidate();
    }
}

void TPoti270::DrawValue() {
    if (!FPainted) return;
    double span = FValueEnd - FValueStart;
    // In a range of 0 to 10, the value 5 gives 5 * 27 = 135 degrees, which is 12 o'clock. The
    // angle is applied to FPtrStart and not to the last end, so rounding does not add up over many
    // moves. An empty or reversed range leaves the pointer at the start.
    double angle = span > 0 ? (FValue - FValueStart) * (270.0 / span) : 0.0;
    TurnPointer(Canvas(), FColPointer, FCentre, FPtrEnd, Rotated(angle, FCentre, FPtrStart));
}

void TPoti270::Paint() {
    TRahmen::Paint();
    FPainted = false;
    TCanvas* c = Canvas();
    TDialGrid g = PaintBase(c, WorkRect, Width(), Height(), Font(), FPresetRect);
    if (g.Usable()) {
        // Set before the steps below because RedrawCaption and DrawValue return at once while it
        // is false. If the grid is unusable it stays false, and the setters then draw nothing with
        // outdated geometry.
        FPainted = true;
        FCentre = g.Pt(0, 0);

        PaintValueScale(c, g, FCentre, FColScala, FontAutom(), FValueStart, FValueEnd, FScalaPart);

        FCaptRect = PaintPlateFrame(c, g, FCaptEnable, FCaptBevel);
        RedrawCaption();
        PaintKnob(c, g, FCentre, FColLight, FColButton, FColShade, clGray);

        // Pointer at the start of the scale, then turned to the value.
        FPtrStart = PointerStart(g, FCentre);
        FPtrEnd = FPtrStart;
        // The first stroke comes after the knob, since the XOR line must lie on the finished face.
        // From here on FPtrEnd and the screen agree, as TurnPointer requires.
        XorPointer(c, FColPointer, FCentre, FPtrEnd);
        if (FPresEnable) DrawPreset(c, FPresetRect, FColPreset, false);
        DrawValue();
    }
    Fire(OnRepaint, this);
}

void TPoti270::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    if (!StartPress(Shift, X, Y)) return;
    FLastMouse = TPoint(X, Y);
    double a = ScaleAngle(FCentre, X, Y);
    double v = FValueStart + (FValueEnd - FValueStart) / 270.0 * a;
    // With a drag delay the press only sets a target, and the timer moves the value towards it in
    // steps until MouseUp stops it.
    if (FDragDelay > 0) EnableTimer(FTimerId, 50);
    MouseValue(v);
}

void TPoti270::MouseMove(TShiftState Shift, int X, int Y) {
    if (!LeftOnly(Shift) || FPresetDown) return;
    double old;
    // At either end the comparison angle is the end itself, not the last mouse place. The mouse
    // therefore has to come back near that end before it takes the pointer along again.
    if (FValue == FValueEnd)
        old = 270;
    else if (FValue == FValueStart)
        old = 0;
    else
        old = ScaleAngle(FCentre, FLastMouse.X, FLastMouse.Y);
    FLastMouse = TPoint(X, Y);
    double b = MouseAngle(FCentre, X, Y) - 45;
    // A larger jump is ignored, which stops the pointer from leaping across the dead zone. At the
    // end of the scale, old is 270; a mouse at the lower left gives b = 0, a difference of 270. A
    // mouse slightly past the end, with b = 285, passes and is clamped to the end value.
    if (std::abs(old - b) > 45) return;
    double v = FValueStart + (FValueEnd - FValueStart) / 270.0 * b;
    // std::clamp needs an upper bound not below the lower one; the max keeps that true even for a
    // reversed range that was read from the form.
    v = std::clamp(v, FValueStart, std::max(FValueStart, FValueEnd));
    MouseValue(v);
}

// ===========================================================================
// TSelector270
// ===========================================================================
TSelector270::TSelector270(TComponent* AOwner) : TSelectorBase(AOwner, {"1", "2", "3", "4", "5"}) {
    FColScala = clMaroon;
    // FScalaPart counts the gaps, not the positions: four parts give positions 0 to 4, matching
    // the five rows passed to the base class.
    FScalaPart = 4;
    FCaption = "Eingang";
    FPlateFromFont = true;
    Font()->SetColor(clNavy);
    SetWidth(200);
    SetHeight(200);
}

void TSelector270::SetColPointer(TColor Value) { if (Value != FColPointer) { FColPointer = Value; Invalidate(); } }
void TSelector270::SetColLight(TColor Value) { if (Value != FColLight) { FColLight = Value; Invalidate(); } }
void TSelector270::SetColShade(TColor Value) { if (Value != FColShade) { FColShade = Value; Invalidate(); } }
void TSelector270::SetButtonSmall(Boolean Value) { if (Value != FButtonSmall) { FButtonSmall = Value; Invalidate(); } }

void TSelector270::DrawPosition() {
    if (!FPainted) return;
    // With four parts one position is 67.5 degrees, so position 2 stands at 135 degrees, 12
    // o'clock.
    TurnPointer(Canvas(), FColPointer, FCentre, FPtrEnd, Rotated(270.0 / FScalaPart * FPosition, FCentre, FPtrStart));
}

void TSelector270::Paint() {
    TRahmen::Paint();
    FPainted = false;
    TCanvas* c = Canvas();
    TDialGrid g = PaintBase(c, WorkRect, Width(), Height(), Font(), FPresetRect);
    if (g.Usable()) {
        FPainted = true;
        FCentre = g.Pt(0, 0);

        // Scale: one dot per position, labelled from the position list.
        c->Pen()->SetColor(FColScala);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        TPoint dot = g.Pt(0, 710), lab = g.Pt(0, 760);
        // The dot radius is 40 design units in pixels, and the automatic font size grows with it:
        // a radius of 4 gives 14 + 1 = 15, with 7 as the lower limit.
        int r = FCentre.Y - g.Pt(0, 40).Y;
        if (FontAutom()) c->Font()->SetSize(std::max(int(Round(std::abs(r * 3.5))) + 1, 7));
        int b = c->TextWidth("123") + 1;
        int hf = std::abs(c->Font()->Height());
        // Text is placed by its upper left corner. Shifting the pivot by half a label box makes
        // the box centres, not the corners, run on a circle about the dial's centre.
        TPoint pivot(FCentre.X - b / 2, FCentre.Y - hf / 2);
        TPoint p0(lab.X - b / 2, lab.Y - hf * 12 / 10);
        dot = Rotated(-135, FCentre, dot);
        p0 = Rotated(-135, pivot, p0);
        double part = 270.0 / FScalaPart;
        for (int i = 0; i <= FScalaPart; ++i) {
            double t = part * i;
            TPoint d = Rotated(t, FCentre, dot);
            c->Brush()->SetColor(FColScala);
            c->Brush()->SetStyle(bsSolid);
            c->Ellipse(d.X - r, d.Y - r, d.X + r, d.Y + r);
            // A position without a row in the list still gets its dot, just no label.
            if (FPosText->Count() > i) {
                std::string text = CutToChars(PosLabel(FPosText, i), 10);
                c->Brush()->SetStyle(bsClear);
                TPoint l = Rotated(t, pivot, p0);
                // Each text is centred in a box of width b. A wider text gets a negative offset
                // and so sticks out equally on both sides.
                c->TextOut(l.X + (b - c->TextWidth(text)) / 2, l.Y, text);
            }
        }

        FCaptRect = PaintPlateFrame(c, g, FCaptEnable, FCaptBevel);
        RedrawCaption();
        PaintKnob(c, g, FCentre, FColLight, FColButton, FColShade, clGray);

        FPtrStart = PointerStart(g, FCentre);
        FPtrEnd = FPtrStart;
        XorPointer(c, FColPointer, FCentre, FPtrEnd);
        if (FPresEnable) DrawPreset(c, FPresetRect, FColPreset, false);
        DrawPosition();
    }
    Fire(OnRepaint, this);
}

void TSelector270::MouseDown(TMouseButton, TShiftState Shift, int X, int Y) {
    if (!StartPress(Shift, X, Y)) return;
    FLastMouse = TPoint(X, Y);
    double a = ScaleAngle(FCentre, X, Y);
    // The press selects the nearest position: with four parts, 100 degrees / 67.5 is 1.48 and
    // gives position 1. ScaleAngle keeps the angle within 0 to 270, so the result stays within 0
    // to FScalaPart.
    MousePosition(int(Round(a / (270.0 / FScalaPart))));
}

void TSelector270::MouseMove(TShiftState Shift, int X, int Y) {
    if (!LeftOnly(Shift) || FPresetDown) return;
    double old;
    if (FPosition == FScalaPart)
        old = 270;
    else if (FPosition == 0)
        old = 0;
    else
        old = ScaleAngle(FCentre, FLastMouse.X, FLastMouse.Y);
    FLastMouse = TPoint(X, Y);
    double b = MouseAngle(FCentre, X, Y) - 45;
    // The limit is wider than for the potentiometer because the pointer moves in whole steps. With
    // two parts the change from position 0 happens at 67.5 degrees, which a limit of 45 would
    // reject.
    if (std::abs(old - b) > 90) return;
    int p = int(Round(b / (270.0 / FScalaPart)));
    // In the dead zone b lies outside 0 to 270 and can round to a position that does not exist:
    // with four parts, b = -40 gives -1. The position then stays as it is.
    if (p < 0 || p > FScalaPart || p == FPosition) return;
    MousePosition(p);
}
