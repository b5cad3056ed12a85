/*
 * Builds two independent demo forms. In the first, a digit spin and a prefix spin are multiplied
 * into a read-only number field and a third spin supplies its unit, while a slider and LED checks
 * resize and restyle a separate spin. In the second, most controls act on the first thumb wheel,
 * Spin7S, and the other three wheels follow just the italic box. Start values are set before the
 * matching handlers are attached, so the chosen start state of each selector has to agree by hand
 * with what the constructor gives the controlled element.
 */
#include "SpinForms.h"

#include <cmath>

#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "TestbenchBitmaps.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TSerieSpinDemo* SerieSpinDemo = nullptr;
TSpin7SegDemo* Spin7SegDemo = nullptr;

namespace {
// Builds a spin owned by and placed on the form. Rows go in before the position, since the
// position is an index into them. An empty row list is allowed: SerieSpin is made that way and
// filled by its caller.
TSerieSpin* MakeSerie(TForm* Form, const char* Name, int L, int T, int W, int H,
                      std::initializer_list<const char*> Rows, int Position) {
    auto* S = new TSerieSpin(Form);
    S->SetName(Name);
    S->SetParent(Form);
    S->SetBounds(L, T, W, H);
    S->PosText()->Clear();
    for (const char* R : Rows) S->PosText()->Add(R);
    S->SetPosition(Position);
    return S;
}

// Owner and parent are separate: the form owns the LED, but its bounds are relative to Parent,
// here a group box. Caption1 repeats Caption until a caller replaces it, as WidthLed does with
// "wide".
TLedCheck* MakeLed(TForm* Form, TWinControl* Parent, const char* Name, int L, int T, int W, const char* Caption,
                   TCheckMode Mode, TColor Col) {
    auto* Led = new TLedCheck(Form);
    Led->SetName(Name);
    Led->SetParent(Parent);
    Led->SetBounds(L, T, W, 21);
    Led->SetCheckMode(Mode);
    Led->SetLedCol(Col);
    Led->SetLedSize(6);
    Led->SetCaption(Caption);
    Led->SetCaption1(Caption);
    Led->SetCaptPos(orRight);
    Led->SetBevelOut(bvNone);
    Led->SetBevelIn(bvNone);
    return Led;
}
}  // namespace

TSerieSpinDemo::TSerieSpinDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SerieSpinDemo");
    SetCaption("SerieSpin Demo");
    SetClientWidth(314);
    SetClientHeight(304);
    SetPosition(poScreenCenter);

    // The three spins abut (12+40=52, 52+26=78) and their inner borders are switched off, so they
    // read as one element. Changing a width means moving the neighbours too. Position 6, counted
    // from zero, is the row "100 | 100".
    SpinNum = MakeSerie(this, "SpinNum", 12, 10, 40, 50,
                        {"1 | 1", "2 | 2", "5 | 5", "10 | 10", "20 | 20", "50 | 50", "100 | 100", "200 | 200",
                         "500 | 500"},
                        6);
    SpinNum->SetTextAdjust(ttRight);
    SpinNum->SetLimiter(true);
    SpinNum->SetBordRight(false);
    // The last field of each row is the power of ten used as factor. Position 1 is the "n" row
    // with 1e-9.
    SpinPot = MakeSerie(this, "SpinPot", 52, 10, 26, 50,
                        {"p | -7654 | 1e-12", "n | clRed | 1e-9", "\xC2\xB5 | 87675535 | 1e-6", "m | 287 | 1e-3",
                         "  | 12321 | 1", "h | clBlack | 1e2", "k | clGreen | 1e3", "M | clWhite | 1e6"},
                        1);
    SpinPot->SetLimiter(true);
    SpinPot->SetBordLeft(false);
    SpinPot->SetBordRight(false);
    // The last row is empty and stands for no unit; position 7 is "F", which matches the unit text
    // given to NumOut below.
    SpinUn = MakeSerie(this, "SpinUn", 78, 10, 26, 50, {"g", "m", "N", "T", "B", "V", "A", "F", ""}, 7);
    SpinUn->SetBordLeft(false);
    // These handlers write through NumOut, which is still null here, so no spin position should be
    // set between this point and its creation.
    SpinNum->onChanging = [this](TObject* S) { SpinValueChanging(S); };
    SpinPot->onChanging = [this](TObject* S) { SpinValueChanging(S); };
    SpinUn->onChanging = [this](TObject* S) { SpinUnChanging(S); };

    NumOut = new TNumEdit(this);
    NumOut->SetName("NumOut");
    NumOut->SetParent(this);
    NumOut->SetBounds(112, 18, 140, 32);
    NumOut->SetReadOnly(true);
    NumOut->SetPrecision(2);
    NumOut->SetDigits(-1);
    // Above the largest product the rows allow, 500 * 1e6 = 5e8.
    NumOut->SetValueMax(1e9);
    NumOut->SetUnitText(" F");
    NumOut->SetTextBevel(bvLowered);
    NumOut->SetColTxtBack(clWhite);
    // Written by hand because the spins got their positions before their handlers were attached:
    // 100 * 1e-9 = 1e-7.
    NumOut->SetValueText("1.0E-07");

    SerieSpin = MakeSerie(this, "SerieSpin", 12, 72, 135, 94, {}, 0);
    // One row per character, 10 + 17 + 17 = 44 rows. Position 22 is therefore "m": the digits take
    // 0 to 9 and "a" is 10.
    for (const char* Group : {"1234567890", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ"})
        for (const char* C = Group; *C; ++C) SerieSpin->PosText()->Add(std::string(1, *C));
    SerieSpin->SetPosition(22);
    SerieSpin->SetColTxtBack(clMaroon);
    SerieSpin->onChanging = [this](TObject* S) { SerieSpinChanging(S); };

    Sizer = new TSlider(this);
    Sizer->SetName("Sizer");
    Sizer->SetParent(this);
    Sizer->SetBounds(258, 40, 44, 196);
    Sizer->SetOrientation(orVertical);
    Sizer->SetValueMin(0);
    Sizer->SetValueMax(190);
    // Has to agree with the bounds SerieSpin was built with: 230 - 95 = 135 wide and 7 * 135 / 10
    // = 94 high.
    Sizer->SetValue(95);
    Sizer->SetScalaColor(clRed);
    Sizer->SetScalaPart(10);
    Sizer->SetButtonColor(clLime);
    Sizer->OnChanging = [this](TObject* S) { SizerChanging(S); };

    BevelGroup = MakeGroupBox(this, this, "BevelGroup", 12, 238, 138, 60, "Bevel");
    RaisedLed = MakeLed(this, BevelGroup, "RaisedLed", 6, 14, 68, "raised", lcRadioBtn, clLime);
    LoweredLed = MakeLed(this, BevelGroup, "LoweredLed", 6, 35, 68, "lowered", lcRadioBtn, clLime);
    // Sharing one group index makes the two radio LEDs exclude each other. The start choice is set
    // before OnClick is attached, so it does not run RaisedLedClick.
    RaisedLed->SetGroupIndex(1);
    LoweredLed->SetGroupIndex(1);
    RaisedLed->SetChecked(true);
    WidthLed = MakeLed(this, BevelGroup, "WidthLed", 76, 14, 58, "small", lcCheckBox, clRed);
    WidthLed->SetCaption1("wide");
    RaisedLed->OnClick = [this](TObject* S) { RaisedLedClick(S); };
    LoweredLed->OnClick = [this](TObject* S) { LoweredLedClick(S); };
    // Uses the down and up events instead of a click, because each of the two states sets its own
    // bevel width.
    WidthLed->OnDown = [this](TObject* S) { WidthLedDown(S); };
    WidthLed->OnUp = [this](TObject* S) { WidthLedUp(S); };

    ColorGroup = MakeGroupBox(this, this, "ColorGroup", 156, 238, 72, 60, "Colors");
    BackLed = MakeLed(this, ColorGroup, "BackLed", 6, 14, 60, "back", lcButton, clYellow);
    TextLed = MakeLed(this, ColorGroup, "TextLed", 6, 35, 60, "text", lcButton, clYellow);
    BackLed->OnClick = [this](TObject* S) { BackLedClick(S); };
    TextLed->OnClick = [this](TObject* S) { TextLedClick(S); };

    MultiBmp1 = new TMultiBmp(this);
    MultiBmp1->SetName("MultiBmp1");
    MultiBmp1->SetParent(this);
    MultiBmp1->SetBounds(262, 8, 28, 28);
    TBitmap Strip;
    LoadTestbenchBitmap(&Strip, "SERIEGLYPH");
    MultiBmp1->SetGlyph(&Strip);
    MultiBmp1->SetGlyphNums(2);
    MultiBmp1->SetColTransp(clOlive);
    MultiBmp1->SetBevelOut(bvNone);

    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->SetName("ColorDialog1");

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 234, 268, bkClose);
    // Narrowed so that the right edge, 234 + 74 = 308, stays within the client width of 314.
    CloseBtn->SetWidth(74);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Shared by SpinNum and SpinPot; it recomputes the product from both, so it does not matter which
// one moved. With 200 and "k" the field gets 1e3 * 200 = 2e5.
void TSerieSpinDemo::SpinValueChanging(TObject*) {
    NumOut->SetValueFloat(SpinPot->PosFloat() * SpinNum->PosInteger());
}

// The space keeps the unit apart from the number; the empty row leaves just that space.
void TSerieSpinDemo::SpinUnChanging(TObject*) { NumOut->SetUnitText(" " + SpinUn->PosString()); }

void TSerieSpinDemo::SerieSpinChanging(TObject*) { MessageBeep(0xFFFF); }

void TSerieSpinDemo::SizerChanging(TObject*) {
    // The slider works inversely: 0 gives 230 by 161 and 190 gives 40 by 28. At the largest size
    // SerieSpin ends at x 242 and y 233, short of the slider at 258 and the group boxes at 238.
    // The height keeps a 7:10 ratio, rounded down.
    const int W = 230 - int(std::trunc(Sizer->Value()));
    SerieSpin->SetBounds(SerieSpin->Left(), SerieSpin->Top(), W, (7 * W) / 10);
}

void TSerieSpinDemo::RaisedLedClick(TObject*) { SerieSpin->SetBevelOut(bvRaised); }

void TSerieSpinDemo::LoweredLedClick(TObject*) { SerieSpin->SetBevelOut(bvLowered); }

void TSerieSpinDemo::WidthLedDown(TObject*) { SerieSpin->SetBevWidth(2); }

void TSerieSpinDemo::WidthLedUp(TObject*) { SerieSpin->SetBevWidth(1); }

void TSerieSpinDemo::BackLedClick(TObject*) {
    // The dialog opens on the current colour, and cancelling it leaves the spin unchanged.
    ColorDialog1->SetColor(SerieSpin->ColTxtBack());
    if (ColorDialog1->Execute()) SerieSpin->SetColTxtBack(ColorDialog1->Color());
}

void TSerieSpinDemo::TextLedClick(TObject*) {
    ColorDialog1->SetColor(SerieSpin->Font()->Color());
    if (ColorDialog1->Execute()) SerieSpin->Font()->SetColor(ColorDialog1->Color());
}

TSpin7SegDemo::TSpin7SegDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Spin7SegDemo");
    SetCaption("Daumenrad-Schalter Demo");
    SetClientWidth(425);
    SetClientHeight(361);
    SetPosition(poScreenCenter);

    // The display type is set here, before the caller assigns a value, so that a value such as '+'
    // meets a wheel already in sign mode.
    auto MakeWheel = [this](const char* Name, int L, TDispType Typ, TColor Segm, TColor Back) {
        auto* S = new TSpin7Seg(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(L, 16, 50, 84);
        S->SetDispTyp(Typ);
        S->SetColSegm(Segm);
        S->SetColBack(Back);
        return S;
    };
    Spin7S = MakeWheel("Spin7S", 16, decimal, clAqua, clBlack);
    Spin7S->SetShape(smtRoundrect);
    Spin7S->SetValueInt(8);
    // Agrees with LimitCheck, which starts checked.
    Spin7S->SetLimiter(true);
    Spin7S->SetRepSpeed(300);
    // Both events are hooked, and EventCheck decides which of them beeps. That box is created
    // further down, so the wheel must not change value before then.
    Spin7S->onChanging = [this](TObject* S) { Spin7SChanging(S); };
    Spin7S->onChanged = [this](TObject* S) { Spin7SChanged(S); };
    Spin7Seg2 = MakeWheel("Spin7Seg2", 136, sign, clRed, clBlack);
    Spin7Seg2->SetValueChar('+');
    Spin7Seg3 = MakeWheel("Spin7Seg3", 192, decimal, clLime, clBlack);
    Spin7Seg3->SetValueInt(6);
    Spin7Seg4 = MakeWheel("Spin7Seg4", 248, decimal, clAqua, clGray);
    Spin7Seg4->SetValueInt(3);

    // Index 1, "dez", matches the decimal type Spin7S was built with. The colour groups follow
    // suit: "schwarz" for its black background and "blau" for its aqua digits.
    Modus = MakeRadioGroup(this, "Modus", 16, 152, 132, 58, "Modus", {"sign", "dez", "hex", "alpha"}, 1);
    Modus->SetColumns(2);
    Modus->OnClick = [this](TObject* S) { ModusClick(S); };
    SelBackCol = MakeRadioGroup(this, "SelBackCol", 160, 152, 96, 94, "Hintergrund",
                                {"schwarz", "grau", "rot", "blau"}, 0);
    SelBackCol->OnClick = [this](TObject* S) { SelBackColClick(S); };
    SelDigitCol = MakeRadioGroup(this, "SelDigitCol", 264, 152, 96, 94, "Digits",
                                 {"schwarz", "weiss", "rot", "blau"}, 3);
    SelDigitCol->OnClick = [this](TObject* S) { SelDigitColClick(S); };

    // Position 0 out of 0 to 10 means the wheel's original size.
    auto MakeScroll = [this](const char* Name, int T) {
        auto* B = new TScrollBar(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetKind(sbHorizontal);
        B->SetBounds(36, T, 112, 17);
        B->SetParams(0, 0, 10);
        return B;
    };
    LabelW = MakeLabel(this, this, "LabelW", 16, 222, "W", 16);
    ScrollW = MakeScroll("ScrollW", 222);
    ScrollW->OnChange = [this](TObject* S) { ScrollWChange(S); };
    LabelH = MakeLabel(this, this, "LabelH", 16, 246, "H", 16);
    ScrollH = MakeScroll("ScrollH", 246);
    ScrollH->OnChange = [this](TObject* S) { ScrollHChange(S); };

    ItalicCheck = MakeCheckOn(this, this, "ItalicCheck", 316, 16, 64, "Italic", false);
    ItalicCheck->OnClick = [this](TObject* S) { ItalicCheckClick(S); };
    LimitCheck = MakeCheckOn(this, this, "LimitCheck", 316, 38, 100, "Anschlag", true);
    LimitCheck->OnClick = [this](TObject* S) { LimitCheckClick(S); };
    // Has no click handler, as the wheel's two event handlers read its state each time they run.
    EventCheck = MakeCheckOn(this, this, "EventCheck", 316, 60, 100, "OnChanged", false);

    Label1 = MakeLabel(this, this, "Label1", 16, 278, "Timer", 60);
    SelSpeed = MakeRowSpin(this, this, "SelSpeed", 16, 296, 100, 30, {}, 0);
    FillSpeedRows(SelSpeed, "aus");
    SelSpeed->SetLimiter(true);
    SelSpeed->SetPosition(3);
    // Attached after the start position is set, so the repeat speed of 300 given to Spin7S holds
    // until the selector is moved.
    SelSpeed->onChanged = [this](TObject* S) { SelSpeedChanged(S); };

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 320, 322, bkClose);
    Bracket.End();
    // Kept as the fixed base for both scroll bars. Until these lines run the base is 0, and a
    // scroll change would size the wheel to nothing.
    W0 = Spin7S->Width();
    H0 = Spin7S->Height();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TSpin7SegDemo::ModusClick(TObject*) {
    // Must keep the order of the captions in Modus. An index outside 0 to 3, such as -1 for no
    // selection, falls back to decimal.
    static const TDispType Types[] = {sign, decimal, hexa, alphanum};
    const int I = Modus->ItemIndex();
    Spin7S->SetDispTyp(I >= 0 && I < 4 ? Types[I] : decimal);
}

void TSpin7SegDemo::SelBackColClick(TObject*) {
    // The colours are listed in the order of the SelBackCol captions; reordering one list means
    // reordering the other.
    Spin7S->SetColBack(ColourOf({clBlack, clGray, clRed, clBlue}, SelBackCol->ItemIndex()));
}

void TSpin7SegDemo::SelDigitColClick(TObject*) {
    // Here "blau" selects clAqua, unlike the background group, where the same caption selects
    // clBlue.
    Spin7S->SetColSegm(ColourOf({clBlack, clWhite, clRed, clAqua}, SelDigitCol->ItemIndex()));
}

// Computed from W0 and not from the current width, so repeated scrolling does not accumulate.
// Multiplying before dividing keeps the fraction: position 3 gives 50 + 150 / 10 = 65. The
// maximum, 100, ends at x 116, before the next wheel at 136.
void TSpin7SegDemo::ScrollWChange(TObject*) { Spin7S->SetWidth(W0 + W0 * ScrollW->Position() / 10); }

// Dividing by 20 limits growth to one half: position 10 gives 84 + 42 = 126, which ends at y 142,
// above the radio groups at 152. Position 3 gives 84 + 252 / 20 = 96.
void TSpin7SegDemo::ScrollHChange(TObject*) { Spin7S->SetHeight(H0 + H0 * ScrollH->Position() / 20); }

void TSpin7SegDemo::ItalicCheckClick(TObject*) {
    // The one setting that reaches all four wheels.
    for (TSpin7Seg* S : {Spin7S, Spin7Seg2, Spin7Seg3, Spin7Seg4}) S->SetItalic(ItalicCheck->Checked());
}

void TSpin7SegDemo::LimitCheckClick(TObject*) { Spin7S->SetLimiter(LimitCheck->Checked()); }

void TSpin7SegDemo::Spin7SChanging(TObject*) {
    // Complement of Spin7SChanged: for a given state of EventCheck just one of the two handlers
    // beeps.
    if (!EventCheck->Checked()) MessageBeep(0xFFFF);
}

void TSpin7SegDemo::Spin7SChanged(TObject*) {
    if (EventCheck->Checked()) MessageBeep(0xFFFF);
}

void TSpin7SegDemo::SelSpeedChanged(TObject*) { Spin7S->SetRepSpeed(SelSpeed->GetPosLong()); }

}  // namespace VandorT
