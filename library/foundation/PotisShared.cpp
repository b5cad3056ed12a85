// What the rotary and linear potentiometers and selector switches share: scale
// labels, the position-list readers and searches, the preset button, the
// caption plate and the drag-delay step.
#include <algorithm>
#include <cmath>

#include "Potis.h"

namespace PotisShared {

std::string ScaleLabel(double V, int Digits) {
    std::string t = CutToChars(FloatToStrF(V, ffFixed, 4, V == 0 ? 0 : Digits), 10);
    if (Digits == 2 && V != 0 && !t.empty() && t.back() == '0') t.pop_back();
    return t;
}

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

std::string PosLabel(TStringList* List, int Index) {
    std::string row;
    return PosRow(List, Index, row) ? GetStrFromStr(row) : std::string();
}

int PosLong(TStringList* List, int Index) {
    std::string row = RowOrRaise(List, Index);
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
    int last = std::min(ScalaPart, List->Count() - 1);
    for (int i = 0; i <= last; ++i) {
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
    return FindRow(List, ScalaPart, [&](const std::string& r) { return (r.empty() ? 0.0 : GetFloatFromStr(r)) == Value; });
}

void DrawPreset(TCanvas* Canvas, const TRect& R, TColor Inner, bool Down) {
    Canvas->Brush()->SetColor(clRed);
    Canvas->Brush()->SetStyle(bsSolid);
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
    Canvas->Rectangle(face.Left + 2, face.Top + 2, face.Right - 2, face.Bottom - 2);
}

void FramePlate(TCanvas* Canvas, TRect& Plate, TPanelBevel Bevel) {
    if (Bevel == bvRaised)
        Frame3D(Canvas, Plate, clWhite, clGray, 1);
    else if (Bevel == bvLowered)
        Frame3D(Canvas, Plate, clGray, clWhite, 1);
}

void DrawPlate(TCanvas* Canvas, const TRect& Plate, const std::string& Caption, TColor Color) {
    FontAutoSize(Canvas, Plate, Caption);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clSilver);
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetWidth(1);
    Canvas->FillRect(Plate);
    Canvas->Font()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    int tw = Canvas->TextWidth(Caption);
    Canvas->TextRect(Plate, Plate.Left + (Plate.Width() - tw) / 2, Plate.Top - 2, Caption);
}

double DragStep(double Value, double Target, double Span, int Delay) {
    double step = Span / (Delay * 15.0);
    if (Target < Value) return std::max(Value - step, Target);
    if (Target > Value) return std::min(Value + step, Target);
    return Value;
}

bool LeftOnly(TShiftState Shift) { return Shift == TShiftState{ssLeft}; }

}  // namespace PotisShared
