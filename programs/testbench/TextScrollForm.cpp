/*
 * Shows a source text in a scroller and lets the form's controls change how it is displayed and
 * edited. The constructor creates and wires all controls first and opens the text last. After that
 * the radio groups translate their item index into scroller settings, while the double click and
 * the bubble ask the scroller what lies under the mouse. The screen-saver part runs beside this:
 * an animated button switches ScrnSave on and off, and a spin element sets its time-out.
 */
#include "TextScrollForm.h"

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TTextSrcollDemo* TextSrcollDemo = nullptr;

namespace {
// Left edge and width are fixed, so the groups form one column that ends at x 616 of the 624 wide
// client area. An Index of -1 leaves every item unselected. Two columns are the default, which a
// caller can change afterwards.
TRadioGroup* MakeGroup(TForm* Form, const char* Name, int Top, int Height, const char* Caption,
                       std::initializer_list<const char*> Items, int Index) {
    auto* G = new TRadioGroup(Form);
    G->SetName(Name);
    G->SetParent(Form);
    G->SetBounds(440, Top, 176, Height);
    G->SetCaption(Caption);
    G->SetColumns(2);
    for (const char* I : Items) G->Items()->Add(I);
    G->SetItemIndex(Index);
    return G;
}

// Eight pictures of a small screen whose light runs round its edge.
void DrawSaverStrip(TBitmap* B) {
    // The eight cells lie side by side, giving a strip of 288 x 36. N has to agree with the
    // SetGlyphNums call in the constructor.
    const int W = 36, H = 36, N = 8;
    B->SetWidth(W * N);
    B->SetHeight(H);
    TCanvas* C = B->Canvas();
    // Olive is the colour the constructor passes to SetColTransp, so no part of the picture itself
    // may use it.
    C->Brush()->SetColor(clOlive);
    C->FillRect(TRect(0, 0, W * N, H));
    // Centres of the light within a cell, clockwise from the top left; the last spot lies just
    // below the first, so the animation closes without a jump.
    const TPoint Spots[N] = {{8, 8}, {18, 8}, {27, 8}, {27, 17}, {27, 25}, {18, 25}, {8, 25}, {8, 17}};
    for (int i = 0; i < N; ++i) {
        // Cell 3, for example, starts at x 108, which puts its light at (135, 17).
        const int X = i * W;
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(clGray);
        C->Rectangle(X + 2, 3, X + 34, 31);
        C->Brush()->SetColor(clNavy);
        C->Rectangle(X + 5, 6, X + 31, 28);
        C->Brush()->SetColor(clGray);
        C->Rectangle(X + 12, 31, X + 24, 34);
        C->Brush()->SetColor(clYellow);
        C->Pen()->SetColor(clYellow);
        // The right and bottom edges of the box are exclusive, so -2 and +3 give a spot five
        // pixels wide, centred on the point.
        C->Ellipse(X + Spots[i].X - 2, Spots[i].Y - 2, X + Spots[i].X + 3, Spots[i].Y + 3);
    }
}
}  // namespace

std::string TTextSrcollDemo::SourceTextPath() {
    // ExtractFilePath keeps the trailing separator, so the file name can be appended directly.
    return ExtractFilePath(Application->ExeName()) + "TextScrollForm.cpp";
}

TTextSrcollDemo::TTextSrcollDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("TextSrcollDemo");
    SetCaption("Textscroll Demo");
    SetBorderStyle(bsDialog);
    SetClientWidth(624);
    SetClientHeight(391);
    SetPosition(poScreenCenter);

    TextScroll = new TTextScroller(this);
    TextScroll->SetName("TextScroll");
    TextScroll->SetParent(this);
    TextScroll->SetBounds(8, 8, 424, 320);
    TextScroll->SetReadOnly(true);
    TextScroll->SetFontSize(10);
    TextScroll->SetColorBack(clWhite);
    TextScroll->SetColorBack2(clAqua);
    TextScroll->SetColorHBack(clHighlight);
    TextScroll->SetColorHText(clHighlightText);
    TextScroll->SetMarginLeft(3);
    TextScroll->SetMarginTop(1);
    TextScroll->SetMarginCapt("Top Margin Caption");
    TextScroll->SetShowCaret(false);
    TextScroll->SetHexMode(false);
    TextScroll->SetHexBufLen(255);
    TextScroll->OnDblClick = [this](TObject* S) { TextScrollDblClick(S); };

    BitWin = new TBitWin(this);
    BitWin->SetName("BitWin");
    // The scroller, not the form, is the parent of the bubble window, although the form owns it.
    BitWin->SetParent(TextScroll);
    BitWin->SetColor(TColor(0x80FFFF));
    BitWin->SetInfo("Hallo");
    BitWin->SetShowDelay(1000);
    BitWin->SetOffSetY(15);
    BitWin->SetOriginHor(bwhLeft);
    BitWin->SetOriginVert(bwvBottom);
    // Position, text and the Show flag are passed by reference, so the handler can change all
    // three.
    BitWin->SetOnShow([this](TObject* S, TPoint& P, std::string& I, bool& Show) { BitWinShow(S, P, I, Show); });

    TextMode = MakeGroup(this, "TextMode", 4, 72, "Text mode", {"pure Text", "8   bit Hex", "16 bit Hex", "32 bit Hex"}, 0);
    TextMode->OnClick = [this](TObject* S) { TextModeClick(S); };
    HexOffs = MakeGroup(this, "HexOffs", 80, 72, "Hex offset", {"00000h", "00100h", "01000h", "10000h"}, 0);
    HexOffs->OnClick = [this](TObject* S) { HexOffsClick(S); };
    FontSel = MakeGroup(this, "FontSel", 156, 72, "Font size", {"  8 pts", "  9 pts", "10 pts", "11 pts"}, 2);
    FontSel->OnClick = [this](TObject* S) { FontSelClick(S); };
    // Starts with nothing selected: the scroller has only been made read-only so far, and the full
    // set of flags for a mode is applied on the first click.
    ModeSel = MakeGroup(this, "ModeSel", 232, 96, "Mode", {"passive", "active", "overwrite"}, -1);
    ModeSel->SetColumns(1);
    ModeSel->OnClick = [this](TObject* S) { ModeSelClick(S); };

    ScrnSave = new TScrnSaveCtrl(this);
    ScrnSave->SetName("ScrnSave");
    ScrnSave->SetEnabled(false);
    // Agrees with the first row of TimeOutSpin, \"5 sec | 5\". The spin's handler does not run for
    // the starting row, so keep the two equal.
    ScrnSave->SetTimeOut(5);

    Label1 = MakeLabel(this, this, "Label1", 8, 336, "Screen saver");
    SaverBtn = new TMultiBmp(this);
    SaverBtn->SetName("SaverBtn");
    SaverBtn->SetParent(this);
    SaverBtn->SetBounds(96, 336, 44, 44);
    {
        TBitmap Strip;
        DrawSaverStrip(&Strip);
        // Strip is destroyed at the end of this block, so the button must not depend on the bitmap
        // itself afterwards.
        SaverBtn->SetGlyph(&Strip);
    }
    SaverBtn->SetGlyphNums(8);
    SaverBtn->SetColTransp(clOlive);
    SaverBtn->SetButtonStyle(tsPushPull);
    SaverBtn->SetCursor(crHelp);
    SaverBtn->SetAnimSpeed(an4Ticks);
    SaverBtn->SetAnimate(true);
    SaverBtn->OnDown = [this](TObject* S) { SaverBtnDown(S); };
    SaverBtn->OnUp = [this](TObject* S) { SaverBtnUp(S); };
    scLabel = MakeLabel(this, this, "scLabel", 8, 358, "off", 60);
    scLabel->Font()->SetStyle({fsBold});

    Label2 = MakeLabel(this, this, "Label2", 156, 336, "Time out");
    // The number behind the bar is the time-out in seconds, hence 60 for \"1 min\";
    // TimeOutSpinChanged passes it on.
    TimeOutSpin = MakeRowSpin(this, this, "TimeOutSpin", 156, 352, 110, 28,
                              {"5 sec | 5", "10 sec | 10", "20 sec | 20", "1 min | 60"}, 0);
    TimeOutSpin->onChanged = [this](TObject* S) { TimeOutSpinChanged(S); };

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 527, 353, bkClose, "close");
    Bracket.End();

    // Runs after the bracket is closed, when the scroller and its settings are complete.
    OpenSourceText(SourceTextPath());
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TTextSrcollDemo::OpenSourceText(const std::string& Path) {
    // a missing file leaves the scroller empty, without the scroller's own report
    if (!FileExists(Path)) return;
    // The name must be set first, because opening works on the file named here.
    TextScroll->SetFileName(Path);
    TextScroll->SetIsOpen(true);
}

// Item 0 is plain text, so the hex items are shifted by one against the table: \"16 bit Hex\" is
// item 2 and takes Sizes[1], hsWord. The size is set before hex mode is switched on, so the dump
// does not first appear in the old width. No selection changes nothing.
void TTextSrcollDemo::TextModeClick(TObject*) {
    static const tsHexSize Sizes[] = {hsByte, hsWord, hsLong};
    const int I = TextMode->ItemIndex();
    if (I == 0) {
        TextScroll->SetHexMode(false);
    } else if (I >= 1 && I <= 3) {
        TextScroll->SetHexSize(Sizes[I - 1]);
        TextScroll->SetHexMode(true);
    }
}

// The captions are hexadecimal, so \"00100h\" means 256 bytes, not 100. The table must keep the
// order of the items.
void TTextSrcollDemo::HexOffsClick(TObject*) {
    static const int Offsets[] = {0, 0x100, 0x1000, 0x10000};
    const int I = HexOffs->ItemIndex();
    if (I >= 0 && I < 4) TextScroll->SetHexOffset(Offsets[I]);
}

// Works without a table because the sizes are consecutive: item 2 gives 8 + 2 = 10 points, the
// size set at creation. A size out of sequence would need one.
void TTextSrcollDemo::FontSelClick(TObject*) {
    const int I = FontSel->ItemIndex();
    if (I >= 0 && I < 4) TextScroll->SetFontSize(8 + I);
}

// Each mode sets all three flags, so the result does not depend on the mode before. Only
// \"overwrite\" lifts the read-only state.
void TTextSrcollDemo::ModeSelClick(TObject*) {
    switch (ModeSel->ItemIndex()) {
        case 0:
            TextScroll->SetPassive(true);
            TextScroll->SetReadOnly(true);
            TextScroll->SetOverWrite(false);
            break;
        case 1:
            TextScroll->SetPassive(false);
            TextScroll->SetReadOnly(true);
            TextScroll->SetOverWrite(false);
            break;
        case 2:
            TextScroll->SetPassive(false);
            TextScroll->SetReadOnly(false);
            TextScroll->SetOverWrite(true);
            break;
        default: break;
    }
}

void TTextSrcollDemo::TextScrollDblClick(TObject*) {
    int Col = 0;
    // The call returns the line and fills Col. A Col of -1 toggles the line's mini marker; any
    // other column moves marker 0 there, so a second double click elsewhere replaces the first
    // position.
    const int Line = TextScroll->GetMousePosition(Col);
    if (Col == -1)
        TextScroll->SetMiniMarker(Line, !TextScroll->isMiniMarkerSet(Line));
    else
        TextScroll->SetMarkerAt(0, Line, Col);
}

void TTextSrcollDemo::BitWinShow(TObject*, TPoint& Pos, std::string& Info, bool& Show) {
    // Fills in both the position and the word. If either coordinate is below 1, Info gets no
    // addition and Show keeps the value the caller gave it.
    TextScroll->GetWordAtMouse(Pos, Info);
    if (Pos.X >= 1 && Pos.Y >= 1) {
        int Col = 0;
        const int Line = TextScroll->GetMousePosition(Col);
        // Appended with += so that the word found above stays in front of the coordinates.
        Info += "^Mx: " + IntToStr(Pos.X) + "^My: " + IntToStr(Pos.Y) + "^ML: " + IntToStr(Line) +
                "^MC: " + IntToStr(Col);
        Show = true;
    }
}

// Caption and control change together here and in SaverBtnUp, so scLabel shows the real state of
// ScrnSave.
void TTextSrcollDemo::SaverBtnDown(TObject*) {
    scLabel->SetCaption("on");
    ScrnSave->SetEnabled(true);
}

void TTextSrcollDemo::SaverBtnUp(TObject*) {
    scLabel->SetCaption("off");
    ScrnSave->SetEnabled(false);
}

// Changes the time-out only; whether the screen saver is enabled stays with the button.
void TTextSrcollDemo::TimeOutSpinChanged(TObject*) { ScrnSave->SetTimeOut(TimeOutSpin->GetPosLong()); }

}  // namespace VandorT
