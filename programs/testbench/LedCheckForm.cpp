/*
 * Demonstrates TLedCheck with the help of TLedCheck itself: small numbered LEDs, kept in Led under
 * the number in their names, set the properties of two samples, LedCheck and LedCheck10. A click
 * handler reads the checked state of its group and passes it to a sample. The pair Led[5] and
 * Led[6] works in both directions: it sets the checked state of LedCheck and also follows it when
 * the sample itself is pressed. The start values of the samples and of the small LEDs are set
 * separately in the constructor and have to agree.
 */
#include "LedCheckForm.h"

#include <cmath>
#include <string>

#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TLedCheckDemo* LedCheckDemo = nullptr;

namespace {
// Two pictures of W x H side by side: a dark and a lit arrow mark.
void DrawPair(TBitmap* B, int W, int H, TColor Off, TColor On) {
    B->SetWidth(2 * W);
    B->SetHeight(H);
    TCanvas* C = B->Canvas();
    C->Brush()->SetColor(clSilver);
    C->FillRect(TRect(0, 0, 2 * W, H));
    for (int i = 0; i < 2; ++i) {
        C->Brush()->SetColor(i == 0 ? Off : On);
        C->Pen()->SetColor(clBlack);
        // Each mark is a triangle pointing right, shifted by W for the second picture. With W = H
        // = 20 the lit one has its corners at (22, 2), (37, 10) and (22, 17).
        const TPoint P[] = {TPoint(i * W + 2, 2), TPoint(i * W + W - 3, H / 2), TPoint(i * W + 2, H - 3)};
        C->Polygon(P, 3);
    }
}
}  // namespace

TLedCheckDemo::TLedCheckDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("LedCheckDemo");
    SetCaption("LedCheck Demo");
    SetClientWidth(434);
    SetClientHeight(301);
    SetPosition(poScreenCenter);

    LedCheck = new TLedCheck(this);
    LedCheck->SetName("LedCheck");
    LedCheck->SetParent(this);
    LedCheck->SetBounds(30, 24, 110, 80);
    LedCheck->SetCheckMode(lcNone);
    LedCheck->SetLedShape(ledCircle);
    LedCheck->SetLedCol(clRed);
    LedCheck->SetLedSize(30);
    // LedCheck9 has the same group number, so the two form a radio pair once the sample is
    // switched to lcRadioBtn.
    LedCheck->SetGroupIndex(4);
    LedCheck->OnDown = [this](TObject* S) { LedCheckDownUp(S); };
    LedCheck->OnUp = [this](TObject* S) { LedCheckDownUp(S); };

    LedCheck10 = new TLedCheck(this);
    LedCheck10->SetName("LedCheck10");
    LedCheck10->SetParent(this);
    LedCheck10->SetBounds(290, 170, 130, 44);
    LedCheck10->SetCheckMode(lcCheckBox);
    LedCheck10->SetCaption("Caption");
    LedCheck10->SetCaption1("Caption1");
    // The caption position, frame, bevels and border set here match the LEDs that start checked
    // below: 11, 16 and 17 on, 18 off.
    LedCheck10->SetChecked(true);
    LedCheck10->SetCaptPos(orRight);
    LedCheck10->SetCaptFrame(true);
    LedCheck10->SetBevelIn(bvRaised);
    LedCheck10->SetBevelOut(bvLowered);
    LedCheck10->SetFramed(false);

    auto MakeLabel = [this](const char* Name, int L, int T, int W, const char* Caption) {
        auto* B = new TBevel3D(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetBounds(L, T, W, 20);
        B->SetCaption(Caption);
        B->SetCaptEnable(true);
        return B;
    };
    FunctionLabel = MakeLabel("FunctionLabel", 166, 8, 120, "Function select");
    PositionLabel = MakeLabel("PositionLabel", 166, 150, 120, "Positon");
    OutlineLabel = MakeLabel("OutlineLabel", 290, 8, 120, "Outline");

    // The small radio LEDs (and two check boxes) that drive the two samples.
    auto Make = [this](int N, int L, int T, const char* Caption, TCheckMode Mode, int Group, TColor Col,
                       bool Checked) {
        auto* C = new TLedCheck(this);
        C->SetName("LedCheck" + std::to_string(N));
        C->SetParent(this);
        C->SetBounds(L, T, 120, 20);
        C->SetCheckMode(Mode);
        C->SetLedSize(7);
        C->SetGroupIndex(Group);
        C->SetLedCol(Col);
        C->SetCaption(Caption);
        C->SetCaption1(Caption);
        C->SetChecked(Checked);
        // The handlers address the LEDs by these numbers, so N must be the same in the name and in
        // the index; the highest in use is 19.
        Led[N] = C;
        return C;
    };
    // Texts, colours and the mode table in ModeClick share one order. The first entry starts
    // checked, as the sample starts with lcNone.
    const char* Modes[] = {"LED only", "Button type", "CheckBox", "RadioBtn"};
    const TColor ModeCols[] = {clRed, clLime, clYellow, clAqua};
    for (int i = 1; i <= 4; ++i) {
        Make(i, 166, 30 + (i - 1) * 20, Modes[i - 1], lcRadioBtn, 1, ModeCols[i - 1], i == 1)->SetLedBlink(true);
        // Attached after Make has set the checked state, so building the form does not run the
        // handler.
        Led[i]->OnClick = [this](TObject* S) { ModeClick(S); };
    }
    Make(5, 166, 110, "Checked", lcRadioBtn, 2, clLime, false)->SetLedBlink(true);
    Make(6, 166, 130, "UnChecked", lcRadioBtn, 2, clRed, true);
    // Narrowed from the 120 of Make to 74: the right edge is then 24 + 74 = 98, clear of the
    // slider that begins at 100.
    Make(7, 24, 120, "Square", lcRadioBtn, 3, clLime, false)->SetWidth(74);
    Make(8, 24, 140, "Circle", lcRadioBtn, 3, clLime, true)->SetWidth(74);
    for (int i : {5, 6}) Led[i]->OnClick = [this](TObject* S) { CheckedClick(S); };
    for (int i : {7, 8}) Led[i]->OnClick = [this](TObject* S) { ShapeClick(S); };

    auto* L9 = new TLedCheck(this);
    L9->SetName("LedCheck9");
    L9->SetParent(this);
    L9->SetBounds(24, 170, 70, 70);
    L9->SetCheckMode(lcRadioBtn);
    L9->SetGroupIndex(4);
    L9->SetLedShape(ledRectangle);
    L9->SetLedCol(clAqua);
    L9->SetLedSize(30);
    L9->OnClick = [this](TObject* S) { LedCheck9Click(S); };
    Led[9] = L9;

    const char* Positions[] = {"right", "left", "top", "bottom"};
    for (int i = 11; i <= 14; ++i) {
        Make(i, 166, 172 + (i - 11) * 20, Positions[i - 11], lcRadioBtn, 5, clLime, i == 11);
        Led[i]->OnClick = [this](TObject* S) { CaptPosClick(S); };
    }
    Make(16, 290, 30, "Capt Frame", lcRadioBtn, 6, clLime, true);
    Make(19, 290, 50, "auto Frame", lcRadioBtn, 6, clLime, false);
    for (int i : {16, 19}) Led[i]->OnClick = [this](TObject* S) { FrameClick(S); };
    // Make gives both captions the same text; replacing the first makes the wording differ between
    // the two states.
    Make(17, 290, 76, "Bevel", lcCheckBox, 0, clLime, true)->SetCaption("no Bevel");
    Led[17]->OnClick = [this](TObject* S) { BevelClick(S); };
    Make(18, 290, 96, "border", lcCheckBox, 0, clLime, false)->SetCaption("no border");
    Led[18]->OnClick = [this](TObject* S) { BorderClick(S); };

    auto* L15 = new TLedCheck(this);
    L15->SetName("LedCheck15");
    L15->SetParent(this);
    L15->SetBounds(300, 240, 120, 52);
    L15->SetCheckMode(lcButton);
    L15->SetLedShape(ledRectangle);
    L15->SetLedCol(clLime);
    L15->SetLedSize(30);
    L15->SetCaption("Exit");
    L15->SetCaption1("Exit");
    L15->OnClick = [this](TObject* S) { LedCheck9Click(S); };
    // The form closes on release of the button, through ExitUp.
    L15->OnUp = [this](TObject* S) { ExitUp(S); };
    Led[15] = L15;

    Slider = new TSlider(this);
    Slider->SetName("Slider");
    Slider->SetParent(this);
    Slider->SetBounds(100, 150, 30, 140);
    Slider->SetOrientation(orVertical);
    Slider->SetButtonColor(clLime);
    Slider->SetTrenchColor(clOlive);
    Slider->SetScalaColor(clRed);
    Slider->SetScalaPart(10);
    // The range is the LED size in pixels, 6 to 30; the start value of 30 is the size the sample
    // was given.
    Slider->SetValueMax(30.0);
    Slider->SetValueMin(6.0);
    Slider->SetValue(30.0);
    Slider->OnChanging = [this](TObject* S) { SliderChanging(S); };

    auto MakeBmp = [this](const char* Name, int L, int T, int Sel) {
        auto* M = new TMultiBmp(this);
        M->SetName(Name);
        M->SetParent(this);
        M->SetBounds(L, T, 24, 24);
        TBitmap Pair;
        DrawPair(&Pair, 20, 20, clGreen, clLime);
        M->SetGlyph(&Pair);
        // DrawPair draws two pictures: 1 is dark, 2 is lit.
        M->SetGlyphNums(2);
        M->SetGlyphSel(Sel);
        return M;
    };
    MultiBmp1 = MakeBmp("MultiBmp1", 290, 130, 1);
    MultiBmpL = MakeBmp("MultiBmpL", 4, 40, 2);
    MultiBmpR = MakeBmp("MultiBmpR", 140, 40, 2);

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Looks for the checked LED among the four and applies its mode; if none is checked, nothing
// changes. The arrows on both sides of the sample are lit for the first three modes and dark for
// the radio button, where i is 4.
void TLedCheckDemo::ModeClick(TObject*) {
    static const TCheckMode Modes[] = {lcNone, lcButton, lcCheckBox, lcRadioBtn};
    for (int i = 1; i <= 4; ++i)
        if (Led[i]->Checked()) {
            LedCheck->SetCheckMode(Modes[i - 1]);
            int Sel = i == 4 ? 1 : 2;
            MultiBmpL->SetGlyphSel(Sel);
            MultiBmpR->SetGlyphSel(Sel);
            return;
        }
}

// Both LEDs of the pair come here. "Checked" passes on its own state, "UnChecked" the reverse of
// its state, so a click that checks Led[6] unchecks the sample.
void TLedCheckDemo::CheckedClick(TObject* Sender) {
    LedCheck->SetChecked(Sender == Led[5] ? Led[5]->Checked() : !Led[6]->Checked());
}

// Reading one LED of the pair is enough: when "Square" is not checked, the shape is a circle.
void TLedCheckDemo::ShapeClick(TObject*) { LedCheck->SetLedShape(Led[7]->Checked() ? ledRectangle : ledCircle); }

// Acts only while the sample is a radio button, since only then does checking LedCheck9 release
// it. The "UnChecked" LED therefore follows LedCheck9, and "Checked" shows the reverse.
void TLedCheckDemo::LedCheck9Click(TObject*) {
    if (LedCheck->CheckMode() != lcRadioBtn) return;
    Led[6]->SetChecked(Led[9]->Checked());
    Led[5]->SetChecked(!Led[9]->Checked());
}

// The way back from the sample to the pair, run on press and on release, so the two LEDs agree
// with the sample after either.
void TLedCheckDemo::LedCheckDownUp(TObject*) {
    Led[5]->SetChecked(LedCheck->Checked());
    Led[6]->SetChecked(!LedCheck->Checked());
}

// The table follows the captions right, left, top, bottom: Led[13] is index 2, orTop.
void TLedCheckDemo::CaptPosClick(TObject*) {
    static const TOrientType Pos[] = {orRight, orLeft, orTop, orBottom};
    for (int i = 11; i <= 14; ++i)
        if (Led[i]->Checked()) LedCheck10->SetCaptPos(Pos[i - 11]);
}

void TLedCheckDemo::FrameClick(TObject*) {
    // each setter clears the other when set: the one switched off goes first
    if (Led[16]->Checked()) {
        LedCheck10->SetCaptAutoFrm(false);
        LedCheck10->SetCaptFrame(true);
    } else {
        // When neither LED of the pair is checked, this branch switches both kinds of frame off.
        LedCheck10->SetCaptFrame(false);
        LedCheck10->SetCaptAutoFrm(Led[19]->Checked());
    }
}

// On restores the pair of bevels from the constructor, raised inside and lowered outside; off
// removes both.
void TLedCheckDemo::BevelClick(TObject*) {
    bool On = Led[17]->Checked();
    LedCheck10->SetBevelIn(On ? bvRaised : bvNone);
    LedCheck10->SetBevelOut(On ? bvLowered : bvNone);
}

void TLedCheckDemo::BorderClick(TObject*) { LedCheck10->SetFramed(Led[18]->Checked()); }

void TLedCheckDemo::SliderChanging(TObject*) {
    double V = Slider->Value();
    // The fraction is cut off, so 29.9 gives 29. Infinity and NaN are skipped, because converting
    // them to int is undefined in C++.
    if (std::isfinite(V)) LedCheck->SetLedSize(int(std::trunc(V)));
}

void TLedCheckDemo::ExitUp(TObject*) { Close(); }

}  // namespace VandorT
