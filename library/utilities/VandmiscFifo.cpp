// TFiFo: the character FIFO field.
#include "Vandmisc.h"

// Shows a line of characters that grows at the right and loses its oldest ones at the left. FText
// holds single-byte characters, which are converted to UTF-8 for measuring and drawing. Paint
// works out the text rectangle and sets FPainted; until then DrawText returns without drawing.
// Typed keys go through SetChar to DrawText and then fire OnChange, which text set by code does
// not.
TFiFo::TFiFo(TComponent* AOwner) : TRahmen(AOwner) {
    TControlStyle st = ControlStyle();
    st << csClickEvents << csDoubleClicks;
    SetControlStyle(st);
    SetTabStop(true);
    Font()->SetColor(clBlack);
    SetWidth(80);
    SetHeight(30);
}

void TFiFo::SetChar(Char C) {
    // Room is made before the append, so a full field drops its oldest character.
    if (static_cast<int>(FText.size()) >= MaxChars) FText.erase(0, 1);
    FText += C;
    DrawText();
}

void TFiFo::SetText(const std::string& S) {
    const std::string a = Utf8ToAnsi(S);
    if (a == FText) return;
    FText = a;
    if (static_cast<int>(FText.size()) >= MaxChars) FText.erase(0, 1);
    if (FPainted) DrawText();
}

void TFiFo::SetColTxtBack(TColor Value) {
    if (Value == FColTxtBack) return;
    FColTxtBack = Value;
    DrawText();
}

void TFiFo::SetTextBevel(TPanelBevel Value) {
    if (Value == FTextBevel) return;
    FTextBevel = Value;
    Invalidate();
}

void TFiFo::Paint() {
    TRahmen::Paint();
    TCanvas* c = Canvas();
    if (!c) return;
    if (FReadOnly) SetTabStop(false);
    FPainted = true;
    c->Font()->Assign(Font());
    const TRect& in = WorkRect;
    const int iw = in.Right - in.Left, ih = in.Bottom - in.Top;
    const int margin = Width() <= Height() ? Round(iw * 0.04) : Round(ih * 0.04);
    FTextRect = in;
    if (FColTxtBack != clSilver) {
        FTextRect.Left += margin;
        FTextRect.Top += margin;
        FTextRect.Right -= margin;
        FTextRect.Bottom -= margin;
    }
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);
    // The bevel shrinks FTextRect, so the text position is worked out after it.
    DrawTextBevel(c, FTextRect, FTextBevel, FColTxtBack);
    const int h = std::abs(c->Font()->Height());
    const TRect& R = FTextRect;
    // Centres the text: for R from 0 to 30 and a font height of 12 this gives 0 - 8 + 15 + 1 = 8.
    FTextTop = R.Top - (2 * h) / 3 + (R.Bottom - R.Top) / 2 + 1;
    FTextLeft = R.Left + 1;
    FTextWidth = R.Right - R.Left;
    if (FText.size() == 1 && FText[0] == 0) FText.clear();
    DrawText();
    Fire(OnRepaint, this);
}

void TFiFo::DrawText() {
    if (!FPainted) return;
    TCanvas* c = Canvas();
    if (!c) return;
    c->Brush()->SetColor(FColTxtBack);
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetMode(pmCopy);
    // The added space is the cell for the cursor; characters then drop off the front until the end
    // of the text fits.
    std::string line = FText + ' ';
    while (!line.empty() && c->TextWidth(AnsiToUtf8(line)) > FTextWidth) line.erase(0, 1);
    FShown = line;
    c->TextRect(FTextRect, FTextLeft, FTextTop, AnsiToUtf8(line));
    if (Focused() && !FNoCursorOnce && !FReadOnly && !line.empty()) {
        const int right = c->TextWidth(AnsiToUtf8(line)) + FTextRect.Left;
        const int left = c->TextWidth(AnsiToUtf8(line.substr(0, line.size() - 1))) + FTextRect.Left;
        c->Pen()->SetMode(pmXor);
        c->Rectangle(left, FTextRect.Top, right, FTextRect.Bottom);
        c->Pen()->SetMode(pmCopy);
    }
    // Holds for one drawing: DoExit sets it to redraw without the cursor.
    FNoCursorOnce = false;
}

void TFiFo::KeyPress(Char& Key) {
    TRahmen::KeyPress(Key);
    if (FReadOnly) return;
    SetChar(Key);
    Fire(OnChange, this);
}

void TFiFo::Click() {
    TRahmen::Click();
    if (!FReadOnly && !Focused() && CanFocus()) SetFocus();
}

void TFiFo::DoEnter() {
    TRahmen::DoEnter();
    if (!FReadOnly) DrawText();
}

void TFiFo::DoExit() {
    TRahmen::DoExit();
    if (FReadOnly) return;
    FNoCursorOnce = true;
    DrawText();
}
