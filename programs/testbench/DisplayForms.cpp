/*
 * Runs two independent forms, one around a seven-segment display and one around a count-down
 * timer. On the first, each selector's handler translates its position into a property of the
 * display, and the size bars work from the dimensions saved at the end of construction. On the
 * second, selectors set the timer's look and resolution, while the timer's own events travel the
 * other way and switch four lamps. Several selectors start on the item that repeats a value set on
 * the control just before, so the two places have to be changed together.
 */
#include "DisplayForms.h"

#include "BevelForm.h"
#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "TestbenchTrace.h"

namespace VandorT {

// Both stay null until the code that creates the forms assigns them; the constructors do not.
TDisp7sDemo* Disp7sDemo = nullptr;
TCtrlTimDemo* CtrlTimDemo = nullptr;

TDisp7sDemo::TDisp7sDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Disp7sDemo");
    SetCaption("7-Segment Display Demo");
    SetClientWidth(523);
    SetClientHeight(313);
    SetPosition(poScreenCenter);

    Disp7s = new TDisp7Seg(this);
    Disp7s->SetName("Disp7s");
    Disp7s->SetParent(this);
    Disp7s->SetBounds(8, 8, 150, 72);
    Disp7s->SetColSegm(clYellow);
    Disp7s->SetColBack(clBlue);
    // Two digits correspond to start row 1 of SelStellen below, as the rows count from zero.
    Disp7s->SetDispSize(2);
    Disp7s->SetLedEnable(true);
    Disp7s->SetTextEinh("mW");
    Disp7s->SetTextEnable(true);
    Disp7s->SetShape(smtRoundrect);
    Disp7s->SetValueStr("88888888");

    LabelW = MakeLabel(this, this, "LabelW", 8, 124, "W", 16);
    LabelH = MakeLabel(this, this, "LabelH", 8, 148, "H", 16);
    auto MakeScroll = [this](const char* Name, int T) {
        auto* B = new TScrollBar(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetKind(sbHorizontal);
        B->SetBounds(26, T, 150, 17);
        // Position 0 of 10 stands for the original size, so both bars start at their left end with
        // the display unchanged.
        B->SetParams(0, 0, 10);
        return B;
    };
    ScrollW = MakeScroll("ScrollW", 124);
    ScrollH = MakeScroll("ScrollH", 148);
    ScrollW->OnChange = [this](TObject* S) { ScrollWChange(S); };
    ScrollH->OnChange = [this](TObject* S) { ScrollHChange(S); };

    Label1 = MakeLabel(this, this, "Label1", 8, 176, "Stellen", 110);
    // Row order carries the meaning: the handler takes the row index plus one as the digit count,
    // so rows must stay in ascending order without gaps.
    SelStellen = MakeRowSpin(this, this, "SelStellen", 8, 192, 120, 28,
                             {"1-stellig", "2-stellig", "3-stellig", "4-stellig", "5-stellig", "6-stellig",
                              "7-stellig", "8-stellig"},
                             1);
    SelStellen->SetLimiter(true);
    SetHints(SelStellen, "Display\rStellen\r(Digits)", "Einstellen der Display-Stellen (Digits)");
    SelStellen->onChanging = [this](TObject* S) { SelStellenChanging(S); };

    Label2 = MakeLabel(this, this, "Label2", 8, 228, "Anzeige edit", 110);
    EditVal = new TEdit(this);
    EditVal->SetName("EditVal");
    EditVal->SetParent(this);
    EditVal->SetBounds(8, 244, 120, 22);
    // Eight characters match the largest digit count offered by SelStellen. The handler is
    // attached after the text is set, so filling the field here does not reach EditValChange.
    EditVal->SetMaxLength(8);
    EditVal->SetText("88888888");
    EditVal->OnChange = [this](TObject* S) { EditValChange(S); };

    // The start items of these three groups mirror the settings above: item 3 is the blue
    // background, item 1 the yellow digits, and item 3 of the last group has both LEDs and text
    // enabled.
    SelBack = MakeRadioGroup(this, "SelBack", 244, 4, 84, 94, "Hintergrund", {"schwarz", "grau", "rot", "blau"}, 3);
    SelDigits = MakeRadioGroup(this, "SelDigits", 332, 4, 84, 94, "Digits", {"schwarz", "gelb", "rot", "blau"}, 1);
    SelLedText = MakeRadioGroup(this, "SelLedText", 244, 102, 172, 58, "Leds/Text",
                                {"ohne", "nur Leds", "nur Text", "Leds + Text"}, 3);
    SelLedText->SetColumns(2);
    SelLed1 = MakeRadioGroup(this, "SelLed1", 244, 164, 84, 76, "Led 1", {"aus", "ein", "blink"}, 0);
    SelLed2 = MakeRadioGroup(this, "SelLed2", 332, 164, 84, 76, "Led 2", {"aus", "ein", "blink"}, 0);
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 420, 4, 98, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 420, 84, 98, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelBack->OnClick = [this](TObject* S) { SelBackClick(S); };
    SelDigits->OnClick = [this](TObject* S) { SelDigitsClick(S); };
    SelLedText->OnClick = [this](TObject* S) { SelLedTextClick(S); };
    SelLed1->OnClick = [this](TObject* S) { SelLed1Click(S); };
    SelLed2->OnClick = [this](TObject* S) { SelLed2Click(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };
    ItalicCheck = MakeCheckOn(this, this, "ItalicCheck", 424, 170, 64, "Italic", false);
    ItalicCheck->OnClick = [this](TObject* S) { ItalicCheckClick(S); };

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 426, 278, bkClose);
    Bracket.End();
    // Taken after the whole form is built, so the size bars scale from the display's final size
    // rather than from an intermediate one.
    W0 = Disp7s->Width();
    H0 = Disp7s->Height();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TDisp7sDemo::SelStellenChanging(TObject*) { Disp7s->SetDispSize(SelStellen->Position() + 1); }

void TDisp7sDemo::EditValChange(TObject*) { Disp7s->SetValueStr(EditVal->Text()); }

// The colours are picked by position and must stay in the order of the group's captions.
void TDisp7sDemo::SelBackClick(TObject*) {
    Disp7s->SetColBack(ColourOf({clBlack, clGray, clRed, clBlue}, SelBack->ItemIndex()));
}

// Same positional rule as the background, but the last item, "blau", selects clAqua here, not
// clBlue.
void TDisp7sDemo::SelDigitsClick(TObject*) {
    Disp7s->SetColSegm(ColourOf({clBlack, clYellow, clRed, clAqua}, SelDigits->ItemIndex()));
}

void TDisp7sDemo::SelLedTextClick(TObject*) {
    // Items 0 to 3 are none, LEDs, text and both, so item 3 appears in both tests. With no item
    // selected the index is -1 and both are switched off.
    const int I = SelLedText->ItemIndex();
    Disp7s->SetLedEnable(I == 1 || I == 3);
    Disp7s->SetTextEnable(I == 2 || I == 3);
}

void TDisp7sDemo::SelLed1Click(TObject*) { ApplyLed1(Disp7s, SelLed1->ItemIndex()); }

void TDisp7sDemo::SelLed2Click(TObject*) { ApplyLed2(Disp7s, SelLed2->ItemIndex()); }

void TDisp7sDemo::SelBevelOutClick(TObject*) { Disp7s->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TDisp7sDemo::SelBevelInClick(TObject*) { Disp7s->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TDisp7sDemo::ItalicCheckClick(TObject*) { Disp7s->SetDispItalic(ItalicCheck->Checked()); }

// Grows by up to half. With W0 = 150, position 3 gives 150 + 450 / 20 = 172 and position 10 gives
// 225. Working from W0 instead of the current width keeps repeated moves from adding up.
void TDisp7sDemo::ScrollWChange(TObject*) { Disp7s->SetWidth(W0 + W0 * ScrollW->Position() / 20); }

// Shrinks by up to half: with H0 = 72, position 10 gives 36. The font follows the height read back
// from the display, here 36 / 4 - 1 = 8, compared with 17 at full height.
void TDisp7sDemo::ScrollHChange(TObject*) {
    Disp7s->SetHeight(H0 - H0 * ScrollH->Position() / 20);
    Disp7s->Font()->SetSize(Disp7s->Height() / 4 - 1);
}

TCtrlTimDemo::TCtrlTimDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("CtrlTimDemo");
    SetCaption("Control Timer Demo");
    SetBorderStyle(bsDialog);
    SetClientWidth(416);
    SetClientHeight(239);
    SetPosition(poScreenCenter);

    CtrlTimer = new TCtrlTimer(this);
    CtrlTimer->SetName("CtrlTimer");
    CtrlTimer->SetParent(this);
    CtrlTimer->SetBounds(8, 8, 320, 88);  // its button column (as wide as the height allows) holds "TRIGGER"
    CtrlTimer->SetCaption("Timer");
    CtrlTimer->SetCaptCol(clRed);
    CtrlTimer->SetColBack(clMaroon);
    CtrlTimer->SetColSegm(clLime);
    CtrlTimer->SetColElapsed(clRed);
    CtrlTimer->SetResolution(tcHHMMSS);
    // Set before OnReset is assigned, so this call cannot reach CtrlTimerReset while the lamp
    // pointers are still null.
    CtrlTimer->SetMode(reset);
    CtrlTimer->StartTime()->SetValueSeconds(40);
    TCtlTime* Triggers[] = {CtrlTimer->Trigger1(), CtrlTimer->Trigger2(), CtrlTimer->Trigger3()};
    for (int I = 0; I < 3; ++I) {
        // Gives 30, 20 and 10 seconds. All lie below the start time of 40, so a count-down passes
        // them in the order 1, 2, 3 before it elapses.
        Triggers[I]->SetValueSeconds(30 - I * 10);
        Triggers[I]->SetBeep(0);
    }
    CtrlTimer->OnTrigger1 = [this](TObject* S) { CtrlTimerTrigger1(S); };
    CtrlTimer->OnTrigger2 = [this](TObject* S) { CtrlTimerTrigger2(S); };
    CtrlTimer->OnTrigger3 = [this](TObject* S) { CtrlTimerTrigger3(S); };
    CtrlTimer->OnElapsed = [this](TObject* S) { CtrlTimerElapsed(S); };
    CtrlTimer->OnReset = [this](TObject* S) { CtrlTimerReset(S); };

    // Builds one lamp with three lines of text. The first line names the event, the second is
    // fixed, and the third is the state that Light and CtrlTimerReset rewrite later. Each line has
    // its own font.
    auto Lamp = [this](const char* Name, int L, const char* First) {
        auto* P = new TPictButton(this);
        P->SetName(Name);
        P->SetParent(this);
        P->SetBounds(L, 100, 100, 76);
        P->SetColBack(clBlack);
        P->SetPictStyle(threeRow);
        P->SetButtonStyle(tsNone);
        P->SetText(First);
        P->SetText1("status");
        P->SetText2("reset");
        P->Font()->SetName("Arial");
        P->Font()->SetHeight(-13);
        P->Font()->SetColor(clWhite);
        P->Font1()->SetName("Arial");
        P->Font1()->SetHeight(-21);
        P->Font1()->SetColor(clLime);
        P->Font2()->SetName("Arial");
        P->Font2()->SetHeight(-24);
        P->Font2()->SetColor(clRed);
        return P;
    };
    Trigger1 = Lamp("Trigger1", 4, "Trigger 1");
    Trigger2 = Lamp("Trigger2", 108, "Trigger 2");
    Trigger3 = Lamp("Trigger3", 212, "Trigger 3");
    Elapsed = Lamp("Elapsed", 316, "Elapsed");

    // The rows must keep the order of the tables in ResSpinChanged. Start row 5, "hhmmss", matches
    // the resolution set on the timer above.
    ResSpin = MakeRowSpin(this, this, "ResSpin", 4, 186, 100, 24, {"ss", "mm", "hh", "mmss", "hhmm", "hhmmss"}, 5);
    SetHints(ResSpin, "Resolution", "Timer Resolution");
    ResSpin->onChanged = [this](TObject* S) { ResSpinChanged(S); };
    // Each row carries colour names because the handler obtains its colour from the spin itself
    // through GetPosColor. Row 0 repeats the segment colour set above, and the next spin does the
    // same for the background.
    Disp7Scol = MakeRowSpin(this, this, "Disp7Scol", 108, 186, 100, 24,
                            {"clLime | clLime", "clYellow | clYellow", "clRed | clRed", "clAqua | clAqua"}, 0);
    SetHints(Disp7Scol, "Display 7Seg color", "Display 7Seg color");
    Disp7Scol->onChanged = [this](TObject* S) { Disp7ScolChanged(S); };
    DispBgCol = MakeRowSpin(this, this, "DispBgCol", 212, 186, 100, 24,
                            {"clMaroon | clMaroon", "clGreen | clGreen", "clNavy | clNavy", "clBlack | clBlack"}, 0);
    SetHints(DispBgCol, "Display Background color", "Display Background color");
    DispBgCol->onChanged = [this](TObject* S) { DispBgColChanged(S); };

    ItalicLed = new TLedCheck(this);
    ItalicLed->SetName("ItalicLed");
    ItalicLed->SetParent(this);
    ItalicLed->SetBounds(316, 184, 96, 24);
    ItalicLed->SetCheckMode(lcCheckBox);
    ItalicLed->SetCaption("italic");
    ItalicLed->SetCaption1("italic");
    ItalicLed->SetCaptPos(orRight);
    ItalicLed->SetHint("Display mode");
    ItalicLed->SetShowHint(true);
    ItalicLed->OnClick = [this](TObject* S) { ItalicLedClick(S); };

    CloseBtn = MakeButton(this, this, "CloseBtn", 316, 210, 96, "close");
    // A modal result on the button closes a modally shown form, so no click handler is needed.
    CloseBtn->SetModalResult(mrCancel);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Resets the timer before the resolution changes, so the new format does not meet a running count.
// Row 3 selects tcMMSS and width 240. The widths grow with the number of fields shown: 160 for
// one, 240 for two and 320 for three.
void TCtrlTimDemo::ResSpinChanged(TObject*) {
    static const TCtrlTRes Res[] = {tcSS, tcMM, tcHH, tcMMSS, tcHHMM, tcHHMMSS};
    static const int Widths[] = {160, 160, 160, 240, 240, 320};
    const int I = ResSpin->Position();
    CtrlTimer->SetMode(reset);
    // Both tables have six entries, so any other position leaves resolution and width as they are;
    // the reset has already happened by then.
    if (I < 0 || I > 5) return;
    CtrlTimer->SetResolution(Res[I]);
    CtrlTimer->SetWidth(Widths[I]);
}

void TCtrlTimDemo::Disp7ScolChanged(TObject*) { CtrlTimer->SetColSegm(Disp7Scol->GetPosColor()); }

void TCtrlTimDemo::DispBgColChanged(TObject*) { CtrlTimer->SetColBack(DispBgCol->GetPosColor()); }

void TCtrlTimDemo::ItalicLedClick(TObject*) { CtrlTimer->SetDispItalic(ItalicLed->Checked()); }

namespace {
// Changes the state line and starts the blinking. Nothing here stops it again, so a lamp stays lit
// until CtrlTimerReset runs.
void Light(TPictButton* Lamp, const char* Text) {
    Lamp->SetText2(Text);
    Lamp->SetBlinkOn(true);
}
}  // namespace

void TCtrlTimDemo::CtrlTimerTrigger1(TObject*) { Light(Trigger1, "triggered"); }

void TCtrlTimDemo::CtrlTimerTrigger2(TObject*) { Light(Trigger2, "triggered"); }

void TCtrlTimDemo::CtrlTimerTrigger3(TObject*) { Light(Trigger3, "triggered"); }

void TCtrlTimDemo::CtrlTimerElapsed(TObject*) { Light(Elapsed, "elapsed"); }

// Returns all four lamps to the text they were built with, whether or not they had been lit. A new
// lamp has to be added to this list as well, or it would go on blinking after a reset.
void TCtrlTimDemo::CtrlTimerReset(TObject*) {
    for (TPictButton* P : {Trigger1, Trigger2, Trigger3, Elapsed}) {
        P->SetText2("reset");
        P->SetBlinkOn(false);
    }
}

}  // namespace VandorT
