// Strokes: the stroke-text control TStroke.
#include "Strokes.h"

#include "SysUtils.h"

// Shows one line of stroke text: the setters store limited values and ask for a repaint, and Paint
// does all the layout afresh from them. The text is held as UTF-8 but laid out as code-page bytes,
// so it is converted on the way in and again in Paint. Paint has the owned TStrokeSet fill its
// outline buffer and then joins the points with canvas lines.
TStroke::TStroke(TComponent* AOwner) : TRahmen(AOwner) {
    FStrokeSet = new TStrokeSet(this);
}

TStroke::~TStroke() = default;  // the stroke set goes with the owned components

void TStroke::SetsString(const std::string& Value) {
    std::string ansi = Utf8ToAnsi(Value);
    // Cut after the conversion, where a character is one byte, so no UTF-8 sequence is split; 63
    // is also the last row of the outline buffer.
    if (ansi.size() > 63) ansi.resize(63);
    FString = AnsiToUtf8(ansi);
    Invalidate();
}

void TStroke::SetFileABC(Boolean Value) {
    // A refused request is silent here: the font in use stays, and FileABC shows it.
    FStrokeSet->SetAbc(Value);
    Invalidate();
}

namespace {
Word CellLimit(Word Value) { return Value == 0 ? 1 : Value > 2000 ? 2000 : Value; }
}  // namespace

void TStroke::SetSizeX(Word Value) {
    // Limited before the comparison, so asking for 3000 when the size is already 2000 causes no
    // repaint.
    Value = CellLimit(Value);
    if (Value == FSizeX) return;
    FSizeX = Value;
    Invalidate();
}

void TStroke::SetSizeY(Word Value) {
    Value = CellLimit(Value);
    if (Value == FSizeY) return;
    FSizeY = Value;
    Invalidate();
}

void TStroke::SetRotate(Integer Value) {
    // The remainder keeps the sign: 725 becomes 5 and -450 becomes -90.
    FRotate = Value % 360;
    Invalidate();
}

void TStroke::SetBold(Word Value) {
    FBold = Value == 0 ? 1 : Value > 50 ? 50 : Value;
    Invalidate();
}

void TStroke::SetMirror(Boolean Value) {
    if (Value == FMirror) return;
    FMirror = Value;
    Invalidate();
}

void TStroke::SetItalic(Boolean Value) {
    if (Value == FItalic) return;
    FItalic = Value;
    Invalidate();
}

void TStroke::SetJustifyHor(TJustHor Value) {
    if (Value == FJustifyHor) return;
    FJustifyHor = Value;
    Invalidate();
}

void TStroke::SetJustifyVert(TJustVert Value) {
    if (Value == FJustifyVert) return;
    FJustifyVert = Value;
    Invalidate();
}

void TStroke::SetPositionX(Integer Value) {
    if (Value == FPositionX) return;
    FPositionX = Value;
    Invalidate();
}

void TStroke::SetPositionY(Integer Value) {
    if (Value == FPositionY) return;
    FPositionY = Value;
    Invalidate();
}

void TStroke::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Invalidate();
}

void TStroke::Paint() {
    TRahmen::Paint();
    TCanvas* c = Canvas();
    c->SetClipRect(WorkRect);
    c->Pen()->SetColor(FColor);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(FBold);
    const std::string text = Utf8ToAnsi(FString);
    FStrokeSet->GetStrokeStr(text, FRotate, FSizeX, FSizeY, FJustifyHor, FJustifyVert, FMirror, FItalic);
    // Bounded by the present text, because rows beyond it may still hold an earlier, longer
    // string.
    for (size_t k = 1; k <= text.size() && k < 64; ++k) {
        const TCharOutline& row = (*FStrokeSet->StrOutline)[k];
        for (size_t i = 0; i < row.size() && row[i].Pen != -1; ++i) {
            const int px = FPositionX + Round(row[i].X);
            // Outline y grows upwards and canvas y downwards, hence the minus.
            const int py = FPositionY - Round(row[i].Y);
            // Pen belongs to the previous point: 0 there ended its stroke, so this point starts a
            // new one without a joining line.
            if (i == 0 || row[i - 1].Pen == 0)
                c->MoveTo(px, py);
            else
                c->LineTo(px, py);
        }
    }
    c->NoClip();
}
