// TDisp7Seg: the seven-segment read-out with a unit text and two LEDs.
#include <algorithm>
#include <cmath>

#include "Disp7s.h"
#include "Windows.h"

namespace {
// Every cell shows 8 with its point lit: the text of a value that does not fit.
const char* const OverflowPattern = "8.8.8.8.8.8.8.8.8.8.";

// The dark shade of an LED colour (system colours by their RGB value).
TColor DarkLed(TColor C) { return ColorToRGB(C) & 0x606060; }

// Cells a number text takes: a '.' shares the cell of the digit before it.
int CellsOf(const std::string& T) {
    // "12.5" has four characters but takes three cells.
    return static_cast<int>(T.size() - std::count(T.begin(), T.end(), '.'));
}

void Circle(TCanvas* C, const TPoint& P, int R) { C->Ellipse(P.X - R, P.Y - R, P.X + R, P.Y + R); }
}  // namespace

// The control owns FDisp and registers a blink callback that holds this pointer, so the destructor
// has to undo both.
TDisp7Seg::TDisp7Seg(TComponent* AOwner) : TRahmen(AOwner) {
    SetBounds(Left(), Top(), 144, 72);
    Font()->SetSize(18);
    FColBack = clBlue;
    FDisp = new TDigDisplay;
    FBlinkId = AddBlinker([this](TObject* Sender) { TimerExpired(Sender); });
}

TDisp7Seg::~TDisp7Seg() {
    // The callback is removed first, so that no blink tick can reach the control once its display
    // is gone.
    RemoveTimer(FBlinkId);
    delete FDisp;
    FDisp = nullptr;
}

void TDisp7Seg::StyleChanged(TObject*) { Invalidate(); }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TDisp7Seg::SetDispSize(Integer Value) {
    // Clamped before the comparison, so asking for 0 cells when there is already one counts as no
    // change and causes no repaint.
    Value = std::clamp(Value, 1, 8);
    if (Value == FDispSize) return;
    FDispSize = Value;
    Invalidate();
}

// Paints even when the text is unchanged, unlike ShowFormatted, and leaves ValueInt and ValueFloat
// as they were.
void TDisp7Seg::SetValueStr(const std::string& Value) {
    FValueStr = UpperCase(Value);
    DispString();
}

// Shared end of the number setters. A value that formats to the text already held is not painted
// again, which spares the canvas when readings repeat.
void TDisp7Seg::ShowFormatted(const std::string& Text) {
    if (Text == FValueStr) return;
    FValueStr = Text;
    DispString();
}

void TDisp7Seg::SetValueInt(Integer Value) {
    FValueInt = Value;
    std::string t = IntToStr(Value);
    // With four cells, 42 becomes two spaces and "42", while 12345 gives the overflow pattern. A
    // minus sign takes a cell too.
    if (static_cast<int>(t.size()) <= FDispSize)
        t.insert(0, FDispSize - t.size(), ' ');
    else
        t = OverflowPattern;
    ShowFormatted(t);
}

void TDisp7Seg::SetValueFloat(Double Value) {
    FValueFloat = Value;
    std::string t = FloatToStr(Value);
    const int cells = CellsOf(t);
    // An exponent form cut short would show another number.
    const bool exponent = t.find('E') != std::string::npos;
    if (cells <= FDispSize) {
        // Padding counts cells, not characters: 12.5 in four cells gets one space, although the
        // text then has five characters.
        t.insert(0, FDispSize - cells, ' ');
    } else if (!exponent && std::fabs(Value) < 1) {
        // One character more than the cells is kept, because the point takes no cell of its own.
        // In four cells 0.12345 shows as 0.123; digits are cut off, not rounded.
        t.resize(FDispSize + 1);
    } else if (!exponent && std::fabs(Value) >= 1 && t.find('.') != std::string::npos &&
               static_cast<int>(t.find('.')) + 1 <= FDispSize + 1) {
        // Cutting is allowed only if the point survives it, so that no digit before the point is
        // lost. In four cells 123.456 becomes 123.45 and 1234.5 becomes "1234.", but 12345.6 shows
        // the overflow pattern.
        t.resize(FDispSize + 1);
    } else {
        t = OverflowPattern;
    }
    ShowFormatted(t);
}

void TDisp7Seg::SetValueChar(Char Value) {
    // Converted before the comparison, so 'a' after 'A' changes nothing.
    Value = UpCase(Value);
    if (Value == FValueChar) return;
    FValueChar = Value;
    DispChar();
}

// Only stores the position; a character already painted stays in its cell until something redraws
// it.
void TDisp7Seg::SetCharPos(Integer Value) { FCharPos = std::clamp(Value, 1, FDispSize); }

void TDisp7Seg::SetTextEinh(const std::string& Value) {
    FTextEinh = Value;
    DrawEinheit();
}

void TDisp7Seg::SetTextEnable(Boolean Value) {
    if (Value == FTextEnable) return;
    FTextEnable = Value;
    Invalidate();
}

void TDisp7Seg::SetLedEnable(Boolean Value) {
    if (Value == FLedEnable) return;
    FLedEnable = Value;
    Invalidate();
}

void TDisp7Seg::SetLedOn1(Boolean Value) {
    if (!FLedEnable || Value == FLedOn1) return;
    FLedOn1 = Value;
    SwitchLed1(Value);
}

void TDisp7Seg::SetLedOn2(Boolean Value) {
    if (!FLedEnable || Value == FLedOn2) return;
    FLedOn2 = Value;
    SwitchLed2(Value);
}

void TDisp7Seg::SetLedBlink1(Boolean Value) {
    if (!FLedEnable || Value == FLedBlink1) return;
    FLedBlink1 = Value;
    // Turning blinking on lights the LED at once instead of waiting for the next tick; turning it
    // off returns the LED to its LedOn state.
    SwitchLed1(FLedOn1 || Value);
}

void TDisp7Seg::SetLedBlink2(Boolean Value) {
    if (!FLedEnable || Value == FLedBlink2) return;
    FLedBlink2 = Value;
    SwitchLed2(FLedOn2 || Value);
}

// The LED is redrawn in its state: LedOn is flipped twice.
void TDisp7Seg::SetColLed1(TColor Value) {
    FColLed1 = Value;
    // The first flip always differs from the stored state, so the setter's equality test cannot
    // stop either redraw. While LedEnable is false both calls are ignored and just the colour is
    // stored.
    SetLedOn1(!FLedOn1);
    SetLedOn1(!FLedOn1);
}

void TDisp7Seg::SetColLed2(TColor Value) {
    FColLed2 = Value;
    SetLedOn2(!FLedOn2);
    SetLedOn2(!FLedOn2);
}

void TDisp7Seg::SetDispItalic(Boolean Value) {
    FDispItalic = Value;
    if (FDisp) FDisp->Italic = Value;
    Invalidate();
}

void TDisp7Seg::SetShape(TmShapeType Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

void TDisp7Seg::SetColSegm(TColor Value) {
    if (Value == FColSegm) return;
    FColSegm = Value;
    Invalidate();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TDisp7Seg::DispString() {
    // The cells are laid out by FDisp->Init in Paint, so before the first paint the text is only
    // kept, and Paint shows it later.
    if (!FPainted || !FDisp) return;
    FDisp->PaintStr(FValueStr, Canvas(), FColSegm);
}

// The character does not enter FValueStr, so the next paint shows the stored text in its place.
void TDisp7Seg::DispChar() {
    if (!FPainted || !FDisp) return;
    FDisp->PaintCh(FValueChar, 0, FCharPos, Canvas(), FColSegm);
}

// The unit text starts from the control's font on every call, so that a text
// set at run time looks as the one the paint drew.
void TDisp7Seg::DrawEinheit() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());
    FontAutoSize(C, FEinhRect, FTextEinh);
    if (!FTextEnable) return;
    C->Brush()->SetStyle(bsSolid);
    // With a right border the display area ends before the unit text, which then stands on the
    // control's own background. Without one the area runs beneath the text, so its colour is
    // needed to erase the old text.
    C->Brush()->SetColor(FBordRight ? FColBgnd : FColBack);
    C->FillRect(FEinhRect);
    C->Brush()->SetStyle(bsClear);
    C->TextRect(FEinhRect, FEinhOrigin.X, FEinhOrigin.Y, FTextEinh);
}

void TDisp7Seg::SwitchLed1(Boolean On) { SwitchLed(1, On); }
void TDisp7Seg::SwitchLed2(Boolean On) { SwitchLed(2, On); }

void TDisp7Seg::SwitchLed(int Index, Boolean On) {
    if (!FLedEnable) return;
    (Index == 1 ? FLit1 : FLit2) = On;
    // The state has been recorded by now, so an LED switched before the first paint is drawn
    // correctly when Paint passes FLit1 and FLit2 back in.
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    const TColor col = Index == 1 ? FColLed1 : FColLed2;
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(On ? col : DarkLed(col));
    Circle(C, Index == 1 ? FLedC1 : FLedC2, FLedR);
}

// Both LEDs follow the shared BlinkHigh phase, but LedOn inverts it: while BlinkHigh is true, an
// LED with LedOn false is lit and one with LedOn true is dark. Two blinking LEDs with different
// LedOn values therefore alternate.
void TDisp7Seg::TimerExpired(TObject*) {
    if (!FLedEnable) return;
    bool any = false;
    if (FLedBlink1) {
        SwitchLed1(BlinkHigh != FLedOn1);
        any = true;
    }
    if (FLedBlink2) {
        SwitchLed2(BlinkHigh != FLedOn2);
        any = true;
    }
    if (any && FPainted) ForceUpDate(Handle());
}

void TDisp7Seg::Paint() {
    TRahmen::Paint();
    TCanvas* C = Canvas();
    if (!C) return;
    TRect work = WorkRect;
    const TRect outer = work;  // for the maker's mark
    const int W = Width(), H = Height();

    // 1. LEDs and the unit text's rectangle.
    FLedC1 = TPoint(W - 11 * H / 20, 8 * H / 10);
    FLedC2 = TPoint(W - 5 * H / 20, 8 * H / 10);
    FLedR = H / 10;
    FEinhRect = TRect(W - 14 * H / 20, 0, work.Right - 1, 13 * H / 20);

    // 2. The display area; a side without border runs flat past the control's edge.
    const int g = H / 20, q = H / 5, side = 35 * q / 10;
    const bool extras = FLedEnable || FTextEnable;
    TRect area;
    if (FBordRight) {
        if (extras) work.Right -= side;
        work.Right -= g;
        area.Right = work.Right;
    } else {
        // Taken before the strip is cut off, so without a right border the background also lies
        // under the LEDs and unit text. The extra q pushes the rounded corners beyond the
        // control's edge.
        area.Right = work.Right + q;
        if (extras) work.Right -= side;
    }
    if (FBordLeft) {
        work.Left += g;
        area.Left = work.Left;
    } else {
        area.Left = work.Left - q;
    }
    if (FBordTop) {
        work.Top += g;
        area.Top = work.Top;
    } else {
        area.Top = work.Top - q;
    }
    if (FBordBottom) {
        work.Bottom -= g;
        area.Bottom = work.Bottom;
    } else {
        area.Bottom = work.Bottom + q;
    }
    FAreaRect = area;

    // 3. Background of the display area.
    C->SetFont(Font());
    // With clSilver no display area is drawn, and the surface left by TRahmen::Paint stays
    // visible.
    if (FColBack != clSilver) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(clWhite);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FColBack);
        if (FShape == smtRectangle)
            C->Rectangle(area);
        else
            C->RoundRect(area.Left, area.Top, area.Right, area.Bottom, q, q);
    }

    // 4. Cells, value and unit text.
    FEinhRect.Top = work.Top + 5;
    FEinhOrigin = TPoint(FEinhRect.Left, FEinhRect.Top);
    const int s = q / 3;
    FCellsRect = TRect(work.Left + s, work.Top + s, work.Right - s, work.Bottom - s);
    FDisp->Italic = FDispItalic;
    FDisp->Init(FCellsRect, FDispSize, FColBack);
    // Must be set after Init has laid out the cells and before the two calls below, which return
    // at once while it is false.
    FPainted = true;
    DispString();
    DrawEinheit();

    // 5. LED sockets.
    if (FLedEnable) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetColor(clGray);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(DarkLed(FColLed1));
        Circle(C, FLedC1, FLedR);
        C->Brush()->SetColor(DarkLed(FColLed2));
        Circle(C, FLedC2, FLedR);
    }
    // The lit disc is one pixel smaller than the socket, so switching an LED leaves the grey ring
    // intact. The radius is computed afresh at each paint and does not keep shrinking.
    FLedR -= 1;

    // 6. The maker's mark.
    if (extras) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clGray);
        C->Font()->SetHeight(-9);
        C->Font()->SetStyle({});
        C->Font()->SetName("Arial");
        C->TextOut(outer.Right - C->TextWidth(BrakonStr), outer.Top - 3, BrakonStr);
    }

    // 7. LEDs in their state.
    SwitchLed1(FLit1);
    SwitchLed2(FLit2);
    // Fired last, so a handler that draws on the control does so over the finished picture.
    Fire(OnRepaint, this);
}
