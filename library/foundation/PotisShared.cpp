// What the rotary and linear potentiometers and selector switches share: scale
// labels, the position-list readers and searches, the preset button, the
// caption plate, the drag-delay step, the design grid, knob and value scale
// of the round faces; the base classes TPotiBase,
// TValuePotiBase and TSelectorBase.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Potis.h"

namespace PotisShared {

std::string ScaleLabel(double V, int Digits) {
    // Zero is written without decimals. The other values use the digits chosen for the whole
    // scale.
    std::string t = CutToChars(FloatToStrF(V, ffFixed, 4, V == 0 ? 0 : Digits), 10);
    // One trailing zero is dropped at two decimals: 0.50 becomes 0.5 and 1.00 becomes 1.0, while
    // 0.25 stays.
    if (Digits == 2 && V != 0 && !t.empty() && t.back() == '0') t.pop_back();
    return t;
}

// Returns false for a null list or an index outside it and leaves Row untouched. The callers
// decide whether that means an empty label or an error.
bool PosRow(TStringList* List, int Index, std::string& Row) {
    if (!List || Index < 0 || Index >= List->Count()) return false;
    Row = List->Strings(Index);
    return true;
}

namespace {
// The row for a numeric field; the list's own index error when there is none
// (the index is checked here, before the list is touched).
std::string RowOrRaise(TStringList* List, int Index) {
    std::string row;
    if (!PosRow(List, Index, row))
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    return row;
}
}  // namespace

// A missing row gives an empty string here, whereas the numeric readers below raise an error for
// it.
std::string PosLabel(TStringList* List, int Index) {
    std::string row;
    return PosRow(List, Index, row) ? GetStrFromStr(row) : std::string();
}

int PosLong(TStringList* List, int Index) {
    std::string row = RowOrRaise(List, Index);
    // An empty row counts as 0 and does not reach the parser. The colour and float readers and the
    // searches keep the same rule.
    return row.empty() ? 0 : GetLongFromStr(row);
}

TColor PosColor(TStringList* List, int Index) {
    std::string row = RowOrRaise(List, Index);
    return row.empty() ? 0 : GetColFromStr(row);
}

double PosFloat(TStringList* List, int Index) {
    std::string row = RowOrRaise(List, Index);
    return row.empty() ? 0 : GetFloatFromStr(row);
}

namespace {
template <class Pred> int FindRow(TStringList* List, int ScalaPart, Pred Matches) {
    if (!List) return -1;
    // Rows beyond the last position cannot be selected and are not searched: with ScalaPart 4 and
    // ten rows, 0 to 4 are tried, with three rows 0 to 2. An empty list gives -1, so the loop does
    // not start.
    int last = std::min(ScalaPart, List->Count() - 1);
    for (int i = 0; i <= last; ++i) {
        // With duplicates the lowest position wins.
        if (Matches(List->Strings(i))) return i;
    }
    return -1;
}
}  // namespace

int FindPosLong(TStringList* List, int ScalaPart, int Value) {
    return FindRow(List, ScalaPart, [&](const std::string& r) { return (r.empty() ? 0 : GetLongFromStr(r)) == Value; });
}

int FindPosColor(TStringList* List, int ScalaPart, TColor Value) {
    return FindRow(List, ScalaPart, [&](const std::string& r) { return (r.empty() ? 0 : GetColFromStr(r)) == Value; });
}

int FindPosFloat(TStringList* List, int ScalaPart, double Value) {
    // The comparison is exact, without a tolerance: a value computed as 0.1 + 0.2 does not match a
    // row that reads as 0.3. Looking for 0 also finds an empty row.
    return FindRow(List, ScalaPart, [&](const std::string& r) { return (r.empty() ? 0.0 : GetFloatFromStr(r)) == Value; });
}

void DrawPreset(TCanvas* Canvas, const TRect& R, TColor Inner, bool Down) {
    Canvas->Brush()->SetColor(clRed);
    Canvas->Brush()->SetStyle(bsSolid);
    // The button is also redrawn on mouse press and release, when the pen may still be in the
    // pointer's XOR mode.
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    TRect face = DrawButtonFace(Canvas, R, 1, bsNew, false, Down, false);
    // The platform fills the face in the button colour; this button is red.
    Canvas->Brush()->SetColor(clRed);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FillRect(face);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Brush()->SetColor(Inner);
    // The inner field is set in by 2 pixels so that a red border stays visible round it.
    Canvas->Rectangle(face.Left + 2, face.Top + 2, face.Right - 2, face.Bottom - 2);
}

void FramePlate(TCanvas* Canvas, TRect& Plate, TPanelBevel Bevel) {
    // The two bevels differ only in which colour goes to the upper left. Frame3D shrinks Plate by
    // the line it draws, so the caller gets back the interior and later caption redraws leave the
    // frame intact. Any other bevel leaves Plate as it was.
    if (Bevel == bvRaised)
        Frame3D(Canvas, Plate, clWhite, clGray, 1);
    else if (Bevel == bvLowered)
        Frame3D(Canvas, Plate, clGray, clWhite, 1);
}

void DrawPlate(TCanvas* Canvas, const TRect& Plate, const std::string& Caption, TColor Color) {
    // The font has to be settled before TextWidth is called below, or the caption would be centred
    // with the wrong width.
    FontAutoSize(Canvas, Plate, Caption);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clSilver);
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetWidth(1);
    // Filling the plate removes the old caption; the clear brush afterwards lets the text be
    // written without a background of its own.
    Canvas->FillRect(Plate);
    Canvas->Font()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    int tw = Canvas->TextWidth(Caption);
    Canvas->TextRect(Plate, Plate.Left + (Plate.Width() - tw) / 2, Plate.Top - 2, Caption);
}

double DragStep(double Value, double Target, double Span, int Delay) {
    // The full span takes Delay * 15 timer steps: a span of 10 with delay 2 moves 10 / 30 = 0.33
    // per step. Delay must not be 0, which TimerExpired checks before calling.
    double step = Span / (Delay * 15.0);
    // The max and min stop the last step exactly on the target, so the value does not swing round
    // it.
    if (Target < Value) return std::max(Value - step, Target);
    if (Target > Value) return std::min(Value + step, Target);
    return Value;
}

// The set must hold the left button and nothing else. With Ctrl or Shift held, or on the second
// press of a double click (ssDouble), the result is false.
bool LeftOnly(TShiftState Shift) { return Shift == TShiftState{ssLeft}; }

double RangeStart(double Value, double End) {
    if (Value < -100) return -100;
    // A start at or above the end is moved to 1 below it: with an end of 10, 12 becomes 9. A start
    // of 9.5 is accepted, so the range can be narrower than 1.
    if (Value >= End) return End - 1;
    return Value;
}

double RangeEnd(double Value, double Start) {
    // The counterpart of RangeStart: with a start of 0, an end of -5 becomes 1 and an end of 500
    // becomes 100.
    if (Value <= Start) return Start + 1;
    if (Value > 100) return 100;
    return Value;
}

TDialGrid::TDialGrid(const TRect& Work, int ControlW, int ControlH) : R(Work) {
    // The margin on every edge is a fortieth of the control's shorter side, 5 pixels at 200.
    int d = ControlH > ControlW ? ControlW / 40 : ControlH / 40;
    InflateRect(R, -d, -d);
    w = R.Width();
    h = R.Height();
    // The divisions below need a width and height that are not zero, so callers must ask Usable
    // before they draw.
    if (!Usable()) return;
    if (ControlH > ControlW) {
        x0 = -1000;
        xExt = 2000;
        // The longer side gets proportionally more units, so that one unit is equally long in both
        // directions and circles stay round. A work area of 100 by 200 pixels gets y0 = 2000 and
        // yExt = 4000.
        y0 = int(Round(h * 1000.0 / w));
        yExt = 2 * y0;
    } else {
        y0 = 1000;
        yExt = 2000;
        x0 = -int(Round(w * 1000.0 / h));
        xExt = std::abs(2 * x0);
    }
}

// The distance from the upper left design corner (x0, y0) is scaled to pixels, which also turns
// the upward y into the downward one of the screen. At 190 by 190 pixels, x = 500 gives 1500 * 190
// / 2000 = 142 pixels from the left edge. An extent of 0 yields offset 0 instead of a division by
// zero.
TPoint TDialGrid::Pt(int x, int y) const {
    // 64 bits: a very long, thin control has design extents in the millions.
    int px = xExt ? int(std::llabs(int64_t(x) - x0) * w / xExt) : 0;
    int py = yExt ? int(std::llabs(int64_t(y) - y0) * h / yExt) : 0;
    return {px + R.Left, py + R.Top};
}

double MouseAngle(const TPoint& C, int X, int Y) { return ATan(Y - C.Y, C.X - X); }

// Converts a mouse place to 0 to 270 degrees along the scale. Places in the dead zone go to the
// nearer end: mouse angle 20 becomes 0, and 340 becomes 270.
double ScaleAngle(const TPoint& C, int X, int Y) { return std::clamp(MouseAngle(C, X, Y), 45.0, 315.0) - 45.0; }

// Positive angles turn clockwise on the screen, in the direction of the scale.
TPoint Rotated(double A, const TPoint& Centre, const TPoint& P) {
    TPoint out;
    RotatePnt(A, Centre, P, out);
    return out;
}

void PaintKnob(TCanvas* C, const TDialGrid& G, const TPoint& Centre, TColor Light, TColor Button, TColor Shade,
               TColor Outline) {
    // The sectors are filled without an outline; the colour set here takes effect when the pen
    // becomes solid for the cap.
    C->Pen()->SetStyle(psClear);
    C->Pen()->SetColor(Outline);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    TPoint p1 = G.Pt(-600, 600), p2 = G.Pt(600, -600);
    int x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Light);
    // Pie runs counterclockwise from its first radial point to its second, so this fills the upper
    // left half with the light colour. The next call fills the lower right half.
    C->Pie(x1, y1, x2, y2, x2, y1, x1, y2);
    C->Brush()->SetColor(Button);
    C->Pie(x1, y1, x2, y2, x1, y2, x2, y1);
    int s = G.Pt(500, 0).X - Centre.X;
    C->Brush()->SetColor(Shade);
    // Moving both radial points outward by s narrows the sector, so a strip of the button colour
    // remains on either side between light and shade.
    C->Pie(x1, y1, x2, y2, x1, y2 + s, x2 + s, y1);
    C->Brush()->SetColor(Button);
    C->Pen()->SetStyle(psSolid);
    TPoint f1 = G.Pt(-400, 400), f2 = G.Pt(400, -400);
    // The cap of radius 400 covers the middle of the sectors and leaves the ring from 400 to 600
    // as the knob's bevelled edge. It must therefore come last.
    C->Ellipse(f1.X, f1.Y, f2.X, f2.Y);
}

void PaintValueScale(TCanvas* C, const TDialGrid& G, const TPoint& Centre, TColor Color, bool FontAutom,
                     double Start, double End, int Parts) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(Color);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    TPoint a1 = G.Pt(-670, 670), a2 = G.Pt(670, -670);
    // Arc also runs counterclockwise, here from the lower right over the top to the lower left,
    // which leaves the dead zone open.
    C->Arc(a1.X, a1.Y, a2.X, a2.Y, a2.X, a2.Y, a1.X, a2.Y);
    C->Pen()->SetWidth(2);
    TPoint in = G.Pt(0, 670), out = G.Pt(0, 760);
    // The automatic font size follows the length of a tick: 9 pixels give 13 + 1 = 14, with 7 as
    // the lower limit.
    if (FontAutom) C->Font()->SetSize(std::max(int(Round(std::abs((out.Y - in.Y) * 1.4))) + 1, 7));
    int b = CheckLength(Start, End, C) + 1;
    int hf = std::abs(C->Font()->Height());
    // Labels are placed by their upper left corner, so their pivot is shifted by half a label box
    // to keep the box centres on a circle about Centre.
    TPoint pivot(Centre.X - b / 2, Centre.Y - hf / 2);
    TPoint lab(out.X - b / 2, out.Y - hf * 13 / 10);
    in = Rotated(-135, Centre, in);
    out = Rotated(-135, Centre, out);
    lab = Rotated(-135, pivot, lab);
    double span = End - Start;
    // Narrow ranges need decimals to keep neighbouring labels apart: a span of 1 in four parts has
    // steps of 0.25, while a span of 100 needs none.
    int digits = span < 3 ? 2 : span <= 10 ? 1 : 0;
    double part = 270.0 / Parts;
    for (int i = 0; i <= Parts; ++i) {
        double v = Start + span / Parts * i;
        std::string text = ScaleLabel(v, digits);
        double t = part * i;
        TPoint p = Rotated(t, Centre, in), q = Rotated(t, Centre, out);
        C->MoveTo(p.X, p.Y);
        C->LineTo(q.X, q.Y);
        // A thin tick stands halfway to the next thick one. Five parts give thick ticks every 54
        // degrees and thin ones 27 degrees after them; the last thick tick has none, as it would
        // lie beyond the scale.
        if (i < Parts) {
            C->Pen()->SetWidth(1);
            p = Rotated(t + part / 2, Centre, in);
            q = Rotated(t + part / 2, Centre, out);
            C->MoveTo(p.X, p.Y);
            C->LineTo(q.X, q.Y);
            // The next thick tick relies on the width being 2 again.
            C->Pen()->SetWidth(2);
        }
        TPoint l = Rotated(t, pivot, lab);
        C->TextOut(l.X + (b - C->TextWidth(text)) / 2, l.Y, text);
    }
}

}  // namespace PotisShared

using namespace PotisShared;

// ===========================================================================
// TPotiBase
// ===========================================================================
TPotiBase::TPotiBase(TComponent* AOwner) : TRahmen(AOwner) {
    // Without csClickEvents the mouse does not produce OnClick; use is reported through
    // onChanging, onChanged and onPreset instead.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    Font()->SetName("Arial");
    Font()->SetColor(clBlack);
}

bool TPotiBase::Reading() const { return ComponentState().Contains(csReading); }

void TPotiBase::SetColScala(TColor Value) { if (Value != FColScala) { FColScala = Value; Invalidate(); } }
void TPotiBase::SetColButton(TColor Value) { if (Value != FColButton) { FColButton = Value; Invalidate(); } }
void TPotiBase::SetColPreset(TColor Value) { if (Value != FColPreset) { FColPreset = Value; Invalidate(); } }
void TPotiBase::SetCaptEnable(Boolean Value) { if (Value != FCaptEnable) { FCaptEnable = Value; Invalidate(); } }
void TPotiBase::SetCaptBevel(TPanelBevel Value) { if (Value != FCaptBevel) { FCaptBevel = Value; Invalidate(); } }
void TPotiBase::SetPresEnable(Boolean Value) { if (Value != FPresEnable) { FPresEnable = Value; Invalidate(); } }
void TPotiBase::StyleChanged(TObject*) { Invalidate(); }

void TPotiBase::SetColCaption(TColor Value) {
    if (Value == FColCaption) return;
    FColCaption = Value;
    // Passing the caption through its own setter redraws just the plate, without repainting the
    // whole face.
    SetCaption(FCaption);
}

void TPotiBase::SetCaption(const string10& Value) {
    FCaption = Value;
    RedrawCaption();
}

void TPotiBase::RedrawCaption() {
    // FCaptRect is valid only after a successful Paint; before that the new text is merely stored
    // and appears with the first painting.
    if (!FCaptEnable || !FPainted) return;
    TCanvas* c = Canvas();
    // The canvas font may still have the size chosen for the scale or for an earlier caption, so
    // it is reset before DrawPlate fits it again.
    if (FPlateFromFont) c->Font()->Assign(Font());
    DrawPlate(c, FCaptRect, FCaption, FColCaption);
}

// Returns true only when the press is meant for the dial. A press on the preset button is handled
// here, and FPresetDown then keeps MouseMove from turning the pointer.
bool TPotiBase::StartPress(TShiftState Shift, int X, int Y) {
    // Each press starts afresh, so MouseUp reports onChanged only if the value moved after it.
    FChanged = false;
    if (!LeftOnly(Shift)) return false;
    FPresetDown = FPresEnable && PtInRect(FPresetRect, TPoint(X, Y));
    if (!FPresetDown) return true;
    if (FPainted) DrawPreset(Canvas(), FPresetRect, FColPreset, true);
    return false;
}

void TPotiBase::MouseChanged() {
    // onChanging fires at every step of a drag; this flag makes MouseUp add a single onChanged at
    // the end.
    FChanged = true;
    Fire(onChanging, this);
}

void TPotiBase::MouseUp(TMouseButton, TShiftState, int, int) {
    if (FChanged) Fire(onChanged, this);
    if (FPresetDown) {
        // The flag is cleared and the button drawn raised before the event, so the handler already
        // finds the released state.
        FPresetDown = false;
        if (FPainted) DrawPreset(Canvas(), FPresetRect, FColPreset, false);
        Fire(onPreset, this);
    }
}

// ===========================================================================
// TValuePotiBase
// ===========================================================================
TValuePotiBase::TValuePotiBase(TComponent* AOwner) : TPotiBase(AOwner) {
    // The callback holds a plain this pointer, which is why the destructor has to remove the
    // timer.
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
}

TValuePotiBase::~TValuePotiBase() { RemoveTimer(FTimerId); }

void TValuePotiBase::SetValue(Double Value) {
    if (std::isnan(Value)) return;
    // Start and end may not have been read yet, so the value from the form is kept without
    // clamping.
    if (Reading()) {
        FValue = Value;
        return;
    }
    if (Value > FValueEnd) Value = FValueEnd;
    // The start is checked last and therefore wins if the range is reversed.
    if (Value < FValueStart) Value = FValueStart;
    if (Value != FValue) {
        FValue = Value;
        // Only the pointer is redrawn. No event is fired here, so setting the value from code
        // stays silent; the mouse and timer paths call MouseChanged themselves.
        DrawValue();
    }
}

void TValuePotiBase::SetDragDelay(Integer Value) { FDragDelay = std::clamp(Value, 0, 20); }

void TValuePotiBase::MouseValue(double New) {
    if (FDragDelay > 0) {
        // The value itself stays unchanged here; TimerExpired moves it to the target.
        FDragTarget = New;
        return;
    }
    if (New == FValue) return;
    double old = FValue;
    SetValue(New);
    // SetValue may clamp the value back to the old one, so the event depends on the stored value
    // and not on New.
    if (FValue != old) MouseChanged();
}

void TValuePotiBase::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The timer is stopped first, so the value stays where it has got to, even short of the
    // target, and onChanged reports that final value.
    DisableTimer(FTimerId);
    TPotiBase::MouseUp(Button, Shift, X, Y);
}

void TValuePotiBase::TimerExpired(TObject*) {
    // The delay can be set to 0 while the timer is running, and DragStep would then divide by
    // zero.
    if (!FPainted || FDragDelay == 0) return;
    // The range may have changed since the target was set, and a target outside it could never be
    // reached.
    FDragTarget = std::clamp(FDragTarget, FValueStart, std::max(FValueStart, FValueEnd));
    if (FDragTarget == FValue) return;
    double old = FValue;
    SetValue(DragStep(FValue, FDragTarget, FValueEnd - FValueStart, FDragDelay));
    if (FValue == old) return;
    ForceUpDate(Handle());
    MouseChanged();
}

// ===========================================================================
// TSelectorBase
// ===========================================================================
TSelectorBase::TSelectorBase(TComponent* AOwner, std::initializer_list<const char*> Rows) : TPotiBase(AOwner) {
    FPosText = new TStringList();
    for (const char* row : Rows) FPosText->Add(row);
    // The handler is attached after the rows are added, so filling the list does not cause
    // repaints during construction.
    FPosText->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
}

TSelectorBase::~TSelectorBase() {
    // The list is owned here. Detaching the handler first keeps it from calling into an object
    // that is being destroyed.
    FPosText->OnChange = nullptr;
    delete FPosText;
}

bool TSelectorBase::Loading() const {
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TSelectorBase::SetScalaPart(Integer Value) {
    Value = std::clamp(Value, 1, 20);
    if (Value == FScalaPart) return;
    FScalaPart = Value;
    // Fewer parts pull the position back to the last one: position 6 becomes 4 when four parts
    // remain. No event is fired for this.
    if (FScalaPart < FPosition) FPosition = FScalaPart;
    Invalidate();
}

void TSelectorBase::SetPTexte(TStrings* Value) {
    // The rows are copied into the control's own list; Value still belongs to the caller.
    FPosText->Assign(Value);
    Invalidate();
}

void TSelectorBase::SetPosition(Integer Value) {
    if (Reading()) {
        FPosition = Value;
        return;
    }
    // Unlike the potentiometer's value, a position out of range is ignored and not clamped.
    if (Value < 0 || Value > FScalaPart || Value == FPosition) return;
    FPosition = Value;
    DrawPosition();
}

std::string TSelectorBase::GetPosStr() const { return PosLabel(FPosText, FPosition); }
void TSelectorBase::SetPosStr(const std::string&) {}
Integer TSelectorBase::GetPosLong() const { return PosLong(FPosText, FPosition); }
Double TSelectorBase::GetPosFloat() const { return PotisShared::PosFloat(FPosText, FPosition); }
TColor TSelectorBase::GetPosColor() const { return PotisShared::PosColor(FPosText, FPosition); }

void TSelectorBase::SelectFound(int Row) {
    // If no row matched, the position stays. DrawPosition then finds the pointer end unchanged and
    // draws nothing.
    if (Row >= 0) FPosition = Row;
    DrawPosition();
}

void TSelectorBase::SetPosLong(Integer Value) {
    // A search during loading could run on an incomplete list or part count, so the assignment is
    // skipped; the float and colour setters do the same.
    if (Loading()) return;
    SelectFound(FindPosLong(FPosText, FScalaPart, Value));
}

void TSelectorBase::SetPosFloat(Double Value) {
    if (Loading()) return;
    SelectFound(FindPosFloat(FPosText, FScalaPart, Value));
}

void TSelectorBase::SetPosColor(TColor Value) {
    if (Loading()) return;
    SelectFound(FindPosColor(FPosText, FScalaPart, Value));
}

void TSelectorBase::MousePosition(int P) {
    int old = FPosition;
    SetPosition(P);
    // SetPosition ignores invalid or equal positions, so the event is fired only if the stored
    // position really changed.
    if (FPosition != old) MouseChanged();
}
