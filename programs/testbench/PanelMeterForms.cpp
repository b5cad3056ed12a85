/*
 * Builds two forms, one for horizontal and one for vertical panel meters, on a common base. On
 * each form the user's controls act on Meter, while a timer swings Meter2 between two values
 * beyond the ends of its scale. Each constructor creates its meters first, then calls BuildCommon
 * for the shared slider, damping selector, radio groups and timer, and then adjusts these and adds
 * its own controls. The handlers use the pointers stored on the way, so Meter, Meter2 and the
 * selectors must be set before any event arrives.
 */
#include "PanelMeterForms.h"

#include "BevelForm.h"
#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "RoundMeterForms.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TMeterHDemo* MeterHDemo = nullptr;
TMeterVDemo* MeterVDemo = nullptr;

namespace {
// Returns the concrete meter type, so the constructors can call setters particular to M before
// they store the pointer in Meter or Meter2.
template <class M> M* MakePanel(TForm* Form, const char* Name, int L, int T, int W, int H) {
    auto* Mt = new M(Form);
    Mt->SetName(Name);
    Mt->SetParent(Form);
    Mt->SetBounds(L, T, W, H);
    return Mt;
}

// Both captions get the same text. Code that changes the text later has to set both too, as
// Timer1Timer does for BevWert.
TBevel3D* MakeBevel(TForm* Form, const char* Name, int L, int T, int W, const char* Caption) {
    auto* B = new TBevel3D(Form);
    B->SetName(Name);
    B->SetParent(Form);
    B->SetBounds(L, T, W, 24);
    B->SetCaption(Caption);
    B->SetCaption1(Caption);
    B->SetCaptEnable(true);
    return B;
}
}  // namespace

// The two rectangles place the sliders completely. The points give only the top left corner of the
// radio groups, whose sizes are fixed here, so a form that needs other sizes changes them after
// this call.
void TPanelMeterDemo::BuildCommon(TRect PotiAt, TRect DampAt, TPoint Leds, TPoint Led1, TPoint Led2, TPoint DragP,
                                  int Period) {
    Poti = new TPotiSlide(this);
    Poti->SetName("Poti");
    Poti->SetParent(this);
    Poti->SetBounds(PotiAt.Left, PotiAt.Top, PotiAt.Width(), PotiAt.Height());
    // The range goes one unit past each end of the 0 to 10 scale that both forms give Meter, so
    // the pointer can also be driven below the start and above the end.
    Poti->SetValueStart(-1.0);
    Poti->SetValueEnd(11.0);
    Poti->SetCaption("Volt");
    Poti->SetCaptEnable(true);
    Poti->onChanging = [this](TObject* S) { PotiChanging(S); };

    SelDamp = new TSelectorSlide(this);
    SelDamp->SetName("SelDamp");
    SelDamp->SetParent(this);
    SelDamp->SetBounds(DampAt.Left, DampAt.Top, DampAt.Width(), DampAt.Height());
    // Cleared first, so that the eleven entries added next, from "0 | 0" to "10 | 10", are the
    // only ones.
    SelDamp->PosText()->Clear();
    for (int I = 0; I <= 10; ++I) SelDamp->PosText()->Add(IntToStr(I) + " | " + IntToStr(I));
    SelDamp->SetScalaPart(10);
    SelDamp->SetCaption("Damp");
    SelDamp->SetCaptEnable(true);
    SelDamp->onChanging = [this](TObject* S) { SelDampChanging(S); };

    // The final number is the item selected at the start. Here it is 1, "mit", which fits the
    // SetLedEnable(true) that both constructors call on Meter.
    SelLeds = MakeRadioGroup(this, "SelLeds", Leds.X, Leds.Y, 70, 58, "Leds", {"ohne", "mit"}, 1);
    SelLed1 = MakeRadioGroup(this, "SelLed1", Led1.X, Led1.Y, 84, 76, "Led 1", {"aus", "ein", "blink"}, 0);
    SelLed2 = MakeRadioGroup(this, "SelLed2", Led2.X, Led2.Y, 84, 76, "Led 2", {"aus", "ein", "blink"}, 0);
    SelDragP = MakeRadioGroup(this, "SelDragP", DragP.X, DragP.Y, 72, 76, "DragP", {"off", "drag", "peak"}, 0);
    SelLeds->OnClick = [this](TObject* S) { SelLedsClick(S); };
    SelLed1->OnClick = [this](TObject* S) { SelLed1Click(S); };
    SelLed2->OnClick = [this](TObject* S) { SelLed2Click(S); };
    SelDragP->OnClick = [this](TObject* S) { SelDragPClick(S); };

    Timer1 = new TSmartTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetTime(Period);
    // No TimerEvent is connected here, because each form swings its second meter between different
    // values. The constructor that calls this has to set it.
    Timer1->SetTimerMode(tmTicking);
}

void TPanelMeterDemo::PotiChanging(TObject*) { Meter->SetValue(Poti->Value()); }

void TPanelMeterDemo::SelDampChanging(TObject*) { Meter->SetDamping(SelDamp->GetPosLong()); }

// Only item 1, "mit", switches the LEDs on; any other index, including -1 for no selection,
// switches them off.
void TPanelMeterDemo::SelLedsClick(TObject*) { Meter->SetLedEnable(SelLeds->ItemIndex() == 1); }

void TPanelMeterDemo::SelLed1Click(TObject*) { ApplyLed1(Meter, SelLed1->ItemIndex()); }

void TPanelMeterDemo::SelLed2Click(TObject*) { ApplyLed2(Meter, SelLed2->ItemIndex()); }

void TPanelMeterDemo::SelDragPClick(TObject*) { Meter->SetPeakMode(PeakModeOfItem(SelDragP->ItemIndex())); }

TMeterHDemo::TMeterHDemo(TComponent* AOwner) : TPanelMeterDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("MeterHDemo");
    SetCaption("Panelmeter horizontal Demo");
    SetClientWidth(578);
    SetClientHeight(385);
    SetPosition(poScreenCenter);

    auto* M = MakePanel<TMeterPanelH>(this, "Meter", 8, 8, 230, 130);
    M->SetColBack(clBlack);
    M->SetColScala(clWhite);
    M->SetColPointer(clRed);
    M->SetCaption("hPa");
    M->FontCapt()->SetName("Arial");
    M->FontCapt()->SetHeight(-13);
    M->FontCapt()->SetColor(clWhite);
    M->SetValueStart(0);
    M->SetValueEnd(10);
    M->SetScalaPart(5);
    M->SetUpperLimit(45);
    M->SetLedEnable(true);
    M->SetDamping(0);
    M->SetPeakMode(ppNone);
    // From here on the shared handlers reach this meter through the base pointer, so it is stored
    // before the controls that use it are built.
    Meter = M;

    auto* M2 = MakePanel<TMeterPanelH>(this, "Meter2", 8, 146, 230, 130);
    M2->SetColBack(clSilver);
    M2->SetColScala(clRed);
    M2->SetColPointer(clYellow);
    M2->SetCaption("mV/mm");
    M2->FontCapt()->SetColor(clBlue);
    M2->SetValueStart(0);
    // The scale ends at 50, but the timer sends -10 and 60, so the pointer is pushed beyond both
    // ends. The damping of 10 and the drag pointer belong to this demonstration and are not
    // touched by the selectors.
    M2->SetValueEnd(50);
    M2->SetUpperLimit(45);
    M2->SetDamping(10);
    M2->SetDampPeak(200);
    M2->SetPeakMode(ppDrag);
    Meter2 = M2;

    BevDamp = MakeBevel(this, "BevDamp", 8, 284, 120, "Damp = 10");
    BevValue = MakeBevel(this, "BevValue", 8, 314, 70, "Value =");
    BevWert = MakeBevel(this, "BevWert", 82, 314, 76, "");

    BuildCommon(TRect(246, 8, 302, 248), TRect(306, 8, 372, 248), TPoint(246, 314), TPoint(378, 198),
                TPoint(478, 198), TPoint(310, 314), 2000);
    // The shared sizes are adapted to this layout. SelLeds starts at 246, so a width of 60 ends it
    // at 306, before SelDragP at 310; the original 70 would overlap it. SelLed1 grows to 96 and
    // ends at 474, just before SelLed2 at 478.
    SelLeds->SetWidth(60);
    SelLed1->SetWidth(96);
    SelLed2->SetWidth(96);
    SelDragP->SetBounds(310, 314, 62, 68);
    SelModus = MakeRadioGroup(this, "SelModus", 246, 252, 126, 58, "Modus", {"linear", "logarithm"}, 0);
    SelModus->OnClick = [this](TObject* S) { SelModusClick(S); };

    // The item chosen at the start has to match the colour set on Meter above: item 0, "schwarz",
    // goes with clBlack, and item 2 of SelPointer, "rot", with clRed. Change both together.
    SelBack = MakeRadioGroup(this, "SelBack", 378, 4, 96, 94, "Hintergrund", {"schwarz", "silber", "rot", "blau"}, 0);
    SelScala = MakeRadioGroup(this, "SelScala", 378, 100, 96, 94, "Skala", {"weiss", "gelb", "rot", "blau"}, 0);
    SelPointer = MakeRadioGroup(this, "SelPointer", 478, 4, 96, 94, "Zeiger", {"gelb", "gruen", "rot", "blau"}, 2);
    SelFont = MakeRadioGroup(this, "SelFont", 478, 100, 96, 94, "Schrift", {"gelb", "gruen", "rot", "blau"}, 1);
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 378, 278, 96, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 478, 278, 96, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelBack->OnClick = [this](TObject* S) { SelBackClick(S); };
    SelScala->OnClick = [this](TObject* S) { SelScalaClick(S); };
    SelPointer->OnClick = [this](TObject* S) { SelPointerClick(S); };
    SelFont->OnClick = [this](TObject* S) { SelFontClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    Timer1->TimerEvent = [this](TObject* S, Boolean High) { Timer1Timer(S, High); };
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 140, 352, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// On the way back to linear the start value is set again, so the scale begins at 0 whatever the
// logarithmic mode left there.
void TMeterHDemo::SelModusClick(TObject*) {
    if (SelModus->ItemIndex() == 1) {
        Meter->SetNonLinear(true);
    } else {
        Meter->SetNonLinear(false);
        Meter->SetValueStart(0);
    }
}

void TMeterHDemo::SelBackClick(TObject*) {
    // The colours must stand in the same order as the texts of the radio group: item 2 is "rot"
    // and gives clRed. The other colour handlers of this form depend on their order in the same
    // way.
    Meter->SetColBack(ColourOf({clBlack, clSilver, clRed, clBlue}, SelBack->ItemIndex()));
}

void TMeterHDemo::SelScalaClick(TObject*) {
    Meter->SetColScala(ColourOf({clWhite, clYellow, clRed, clBlue}, SelScala->ItemIndex()));
}

void TMeterHDemo::SelPointerClick(TObject*) {
    Meter->SetColPointer(ColourOf({clYellow, clLime, clRed, clAqua}, SelPointer->ItemIndex()));
}

void TMeterHDemo::SelFontClick(TObject*) {
    Meter->Font()->SetColor(ColourOf({clYellow, clLime, clRed, clBlue}, SelFont->ItemIndex()));
}

void TMeterHDemo::SelBevelOutClick(TObject*) { Meter->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TMeterHDemo::SelBevelInClick(TObject*) { Meter->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

void TMeterHDemo::Timer1Timer(TObject*, Boolean) {
    // Any value but -10 leads to -10, and -10 leads to 60, so after the first event the two
    // alternate. The exact comparison of floating-point values works because the number compared
    // is the same constant that was assigned.
    Swing = Swing == -10.0 ? 60.0 : -10.0;
    Meter2->SetValue(Swing);
    // Fixed format with one decimal, so the field shows 60 and -10 each with one digit after the
    // decimal separator.
    BevWert->SetCaption(FloatToStrF(Swing, ffFixed, 4, 1));
    BevWert->SetCaption1(BevWert->Caption());
}

TMeterVDemo::TMeterVDemo(TComponent* AOwner) : TPanelMeterDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("MeterVDemo");
    SetCaption("Panel-Meter vertikal Demo");
    SetClientWidth(489);
    SetClientHeight(397);
    SetPosition(poScreenCenter);

    auto* M = MakePanel<TMeterPanelV>(this, "Meter", 8, 8, 110, 280);
    M->SetMeterStyle(BarGraph);
    M->SetColBack(clNavy);
    M->SetColScala(clWhite);
    M->SetCaption("hPa");
    M->SetTextName("Druck");
    M->SetValueStart(0);
    M->SetValueEnd(10);
    M->SetValue(3);
    M->SetLedZahl(20);
    M->SetColMin(clYellow);
    M->SetColMid(clLime);
    M->SetColMax(clRed);
    // The limits 2 and 8 divide the 0 to 10 scale into its three colour ranges. SelModusClick
    // writes the same pair when it returns to linear, so a change here is needed there too.
    M->SetValueMin(2);
    M->SetValueMid(8);
    M->SetDispEnable(true);
    M->SetLedEnable(true);
    Meter = M;

    auto* M2 = MakePanel<TMeterPanelV>(this, "Meter2", 124, 8, 110, 280);
    M2->SetMeterStyle(LedBar);
    M2->SetCaption("Amp");
    M2->SetTextName("STROM");
    // This scale has its zero in the middle, and its limits -10 and 40 lie inside it. The timer
    // sends -60 and 60, each 10 units past an end.
    M2->SetValueStart(-50);
    M2->SetValueEnd(50);
    M2->SetValueMin(-10);
    M2->SetValueMid(40);
    M2->SetDamping(10);
    M2->SetDampPeak(50);
    M2->SetPeakMode(ppDrag);
    M2->SetDispEnable(false);
    Meter2 = M2;

    BuildCommon(TRect(240, 8, 296, 288), TRect(300, 8, 366, 288), TPoint(312, 296), TPoint(8, 296),
                TPoint(96, 296), TPoint(184, 296), 3000);
    // Replaces the list that BuildCommon filled with plain numbers, so it has to come after that
    // call. The handler is replaced as well: damping on this form is taken from Position() and not
    // from GetPosLong().
    SelDamp->PosText()->Clear();
    for (int I = 0; I <= 10; ++I) SelDamp->PosText()->Add(IntToStr(I));
    SelDamp->onChanging = [this](TObject* S) { SelDampRowChanging(S); };
    SelBar = MakeRadioGroup(this, "SelBar", 372, 4, 112, 76, "Bar", {"LedBar", "BarGraph", "Meter"}, 1);
    SelModus = MakeRadioGroup(this, "SelModus", 372, 84, 112, 58, "Modus", {"linear", "logar."}, 0);
    SelForm = MakeRadioGroup(this, "SelForm", 372, 146, 112, 58, "Form", {"rund", "eckig"}, 1);
    // Fits the groups into one row with gaps of 4 pixels: SelLed1 covers 8 to 84, SelLed2 88 to
    // 164, SelDragP 168 to 236 and SelDisplay 240 to 308, with SelLeds following at 312.
    SelLed1->SetWidth(76);
    SelLed2->SetBounds(88, 296, 76, 76);
    SelDragP->SetBounds(168, 296, 68, 76);
    SelDisplay = MakeRadioGroup(this, "SelDisplay", 240, 296, 68, 58, "Display", {"ohne", "mit"}, 1);
    SelBar->OnClick = [this](TObject* S) { SelBarClick(S); };
    SelModus->OnClick = [this](TObject* S) { SelModusClick(S); };
    SelForm->OnClick = [this](TObject* S) { SelFormClick(S); };
    SelDisplay->OnClick = [this](TObject* S) { SelDisplayClick(S); };
    ItalicCheck = MakeCheckOn(this, this, "ItalicCheck", 376, 212, 64, "Italic", false);
    ItalicCheck->OnClick = [this](TObject* S) { ItalicCheckClick(S); };
    PeakReset = new TLedCheck(this);
    PeakReset->SetName("PeakReset");
    PeakReset->SetParent(this);
    PeakReset->SetBounds(372, 236, 100, 26);
    PeakReset->SetCheckMode(lcButton);
    PeakReset->SetLedShape(ledCircle);
    PeakReset->SetLedCol(clRed);
    PeakReset->SetLedSize(6);
    PeakReset->SetCaption("PeakReset");
    PeakReset->SetCaption1("PeakReset");
    PeakReset->SetCaptPos(orRight);
    PeakReset->OnClick = [this](TObject* S) { PeakResetClick(S); };

    Timer1->TimerEvent = [this](TObject* S, Boolean High) { Timer1Timer(S, High); };
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 392, 362, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TMeterVDemo::SelDampRowChanging(TObject*) { Meter->SetDamping(SelDamp->Position()); }

void TMeterVDemo::SelBarClick(TObject*) {
    // The order follows the texts of SelBar, so item 1 gives BarGraph, the style Meter starts
    // with. An index outside 0 to 2, such as -1 for no selection, falls back to LedBar.
    static const TMeterStyle Styles[] = {LedBar, BarGraph, simpleMeter};
    const int I = SelBar->ItemIndex();
    MeterV()->SetMeterStyle(I >= 0 && I < 3 ? Styles[I] : LedBar);
}

// The limits change with the mode: 0.01 and 1 for the logarithmic scale, 2 and 8 for the linear
// one, where the start value also returns to 0. Meter2 stays as it is.
void TMeterVDemo::SelModusClick(TObject*) {
    if (SelModus->ItemIndex() == 1) {
        Meter->SetNonLinear(true);
        MeterV()->SetValueMin(0.01);
        MeterV()->SetValueMid(1);
    } else {
        Meter->SetNonLinear(false);
        Meter->SetValueStart(0);
        MeterV()->SetValueMin(2);
        MeterV()->SetValueMid(8);
    }
}

// Item 0, "rund", gives the rounded shape; every other index gives the rectangle.
void TMeterVDemo::SelFormClick(TObject*) { Meter->SetShape(SelForm->ItemIndex() == 0 ? smtRoundrect : smtRectangle); }

void TMeterVDemo::SelDisplayClick(TObject*) { MeterV()->SetDispEnable(SelDisplay->ItemIndex() == 1); }

// Unlike the other controls of this form, the check box acts on both meters.
void TMeterVDemo::ItalicCheckClick(TObject*) {
    MeterV()->SetDispItalic(ItalicCheck->Checked());
    MeterV2()->SetDispItalic(ItalicCheck->Checked());
}

// Resets the peak pointer of Meter alone; the drag pointer of Meter2 keeps its state.
void TMeterVDemo::PeakResetClick(TObject*) { Meter->ResetPeakPtr(); }

void TMeterVDemo::Timer1Timer(TObject*, Boolean) {
    // Alternates like the horizontal form's timer, with -60 and 60 as the two ends; any other
    // value leads to -60 first.
    Swing = Swing == -60.0 ? 60.0 : -60.0;
    Meter2->SetValue(Swing);
}

}  // namespace VandorT
