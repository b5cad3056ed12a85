/*
 * Builds four forms that show round meters, each with one meter under test and a second one beside
 * it. In the 120, 180 and 270 degree forms the derived constructor creates both meters and then
 * calls BuildCommon, which sets up the second meter and adds the shared controls. The handlers
 * there work through the base pointers Meter and Meter2, so these must be set before any event
 * arrives. The 360 degree form stands apart from that hierarchy and builds everything itself, as
 * its meter has two scales and two pointers.
 */
#include "RoundMeterForms.h"

#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "TestbenchTrace.h"

namespace VandorT {

TMeter120Demo* Meter120Demo = nullptr;
TMeter180Demo* Meter180Demo = nullptr;
TMeter270Demo* Meter270Demo = nullptr;
TMeter360Demo* Meter360Demo = nullptr;

// The cases follow the captions "off", "drag", "peak" used by SelDragP and DragPointer. Index 0
// and the -1 of a group without a selection both end in ppNone.
TPeakPtrMode PeakModeOfItem(int Index) {
    switch (Index) {
        case 1: return ppDrag;
        case 2: return ppPeak;
        default: return ppNone;
    }
}

TShapeTypeT ShapeOfItem(int Index) {
    // The order must match the captions "Kreis", "Recht.", "Quadrat", "rundR". Index 3 gives
    // sstRoundRect, while -1 or 4 falls back to sstCircle without reading outside the array.
    static const TShapeTypeT Shapes[] = {sstCircle, sstRectangle, sstSquare, sstRoundRect};
    return Index >= 0 && Index < 4 ? Shapes[Index] : sstCircle;
}

namespace {
// The form is both owner and parent, so it frees the button. The caller connects OnClick;
// BuildCommon also narrows the width given here.
TLedCheck* MakePeakReset(TForm* Form, int L, int T) {
    auto* P = new TLedCheck(Form);
    P->SetName("PeakReset");
    P->SetParent(Form);
    P->SetBounds(L, T, 96, 26);
    P->SetCheckMode(lcButton);
    P->SetLedShape(ledCircle);
    P->SetLedCol(clRed);
    P->SetLedSize(6);
    P->SetCaption("PeakReset");
    P->SetCaption1("PeakReset");
    P->SetCaptPos(orRight);
    return P;
}

// The timer is set ticking here, before the caller has a chance to assign TimerEvent. Ms is the
// period in milliseconds.
TSmartTimer* MakeTicking(TForm* Form, int Ms) {
    auto* T = new TSmartTimer(Form);
    T->SetName("Timer1");
    T->SetTime(Ms);
    T->SetTimerMode(tmTicking);
    return T;
}
}  // namespace

// Call this from the derived constructor after Meter2 has been created, since it is dereferenced
// at once. Meter is not touched here, so its ranges and look are up to the caller, but the
// handlers connected below use it. Caption2, Mid2 and DampPeak2 concern Meter2 only.
void TRoundMeterDemo::BuildCommon(const TLayout& L, const char* Caption2, double Mid2, int DampPeak2) {
    Meter2->SetValueStart(-10.0);
    Meter2->SetValueEnd(10.0);
    Meter2->SetValMinA(-10.0);
    Meter2->SetValMinE(-8.0);
    // The middle zone lies evenly around zero: Mid2 = 2 gives -2 to 2, leaving -8 to -2 and 2 to 8
    // outside the three zones.
    Meter2->SetValMidA(-Mid2);
    Meter2->SetValMidE(Mid2);
    Meter2->SetValMaxA(8.0);
    Meter2->SetValMaxE(10.0);
    Meter2->SetCaption(Caption2);
    Meter2->SetDamping(10);
    Meter2->SetDampPeak(DampPeak2);
    Meter2->SetPeakMode(ppDrag);

    Poti = new TPotiSlide(this);
    Poti->SetName("Poti");
    Poti->SetParent(this);
    Poti->SetBounds(L.Poti.Left, L.Poti.Top, L.Poti.Width(), L.Poti.Height());
    // The meter under test runs from 0 to 10, so the slide can push it one unit past either end.
    Poti->SetValueStart(-1.0);
    Poti->SetValueEnd(11.0);
    Poti->SetCaption("Volt");
    Poti->SetCaptEnable(true);
    Poti->SetCaptBevel(bvRaised);
    Poti->SetColCaption(clRed);
    Poti->onChanging = [this](TObject* S) { PotiChanging(S); };

    SelDamp = new TSelectorSlide(this);
    SelDamp->SetName("SelDamp");
    SelDamp->SetParent(this);
    SelDamp->SetBounds(L.SelDamp.Left, L.SelDamp.Top, L.SelDamp.Width(), L.SelDamp.Height());
    SelDamp->PosText()->Clear();
    // The row texts equal their positions, which lets SelDampChanging pass Position() on as the
    // damping. Rows with other steps need an override, as in TMeter270Demo.
    for (const char* R : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) SelDamp->PosText()->Add(R);
    SelDamp->SetScalaPart(10);
    SelDamp->SetCaption("Damp");
    SelDamp->SetCaptEnable(true);
    SelDamp->SetCaptBevel(bvRaised);
    SelDamp->SetColCaption(clBlue);
    // The call inside the lambda is virtual, so TMeter270Demo's override runs although the
    // connection is made here.
    SelDamp->onChanging = [this](TObject* S) { SelDampChanging(S); };

    // The groups stand in two columns 80 apart, each 76 wide with a gap of 4. The rows follow the
    // same gap: 58 + 4 = 62 for the second and 62 + 76 + 4 = 142 for the third.
    const int X0 = L.Groups.X, X1 = X0 + 80, Y = L.Groups.Y;
    SelLeds = MakeRadioGroup(this, "SelLeds", X0, Y, 76, 58, "Leds", {"ohne", "mit"}, 1);
    SelDisplay = MakeRadioGroup(this, "SelDisplay", X1, Y, 76, 58, "Display", {"ohne", "mit"}, 1);
    SelLed1 = MakeRadioGroup(this, "SelLed1", X0, Y + 62, 76, 76, "Led 1", {"aus", "ein", "blink"}, 0);
    SelLed2 = MakeRadioGroup(this, "SelLed2", X1, Y + 62, 76, 76, "Led 2", {"aus", "ein", "blink"}, 0);
    SelDragP = MakeRadioGroup(this, "SelDragP", X0, Y + 142, 76, 76, "DragP", {"off", "drag", "peak"}, 0);
    SelLeds->OnClick = [this](TObject* S) { SelLedsClick(S); };
    SelDisplay->OnClick = [this](TObject* S) { SelDisplayClick(S); };
    SelLed1->OnClick = [this](TObject* S) { SelLed1Click(S); };
    SelLed2->OnClick = [this](TObject* S) { SelLed2Click(S); };
    SelDragP->OnClick = [this](TObject* S) { SelDragPClick(S); };
    ItalicCheck = MakeCheckOn(this, this, "ItalicCheck", X1 + 4, Y + 150, 72, "Italic", false);
    ItalicCheck->OnClick = [this](TObject* S) { ItalicCheckClick(S); };
    PeakReset = MakePeakReset(this, X1, Y + 180);
    PeakReset->SetWidth(78);  // clear of the turn groups at its right
    PeakReset->OnClick = [this](TObject* S) { PeakResetClick(S); };

    Timer1 = MakeTicking(this, L.Period);
    Timer1->TimerEvent = [this](TObject* S, Boolean High) { Timer1Timer(S, High); };
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", L.Close.X, L.Close.Y, bkClose);
}

void TRoundMeterDemo::PotiChanging(TObject*) { Meter->SetValue(Poti->Value()); }

void TRoundMeterDemo::SelDampChanging(TObject*) { Meter->SetDamping(SelDamp->Position()); }

// Item 1 is "mit"; any other index, including no selection, switches the LEDs off.
void TRoundMeterDemo::SelLedsClick(TObject*) { Meter->SetLedEnable(SelLeds->ItemIndex() == 1); }

void TRoundMeterDemo::SelDisplayClick(TObject*) { Meter->SetDispEnable(SelDisplay->ItemIndex() == 1); }

void TRoundMeterDemo::SelLed1Click(TObject*) { ApplyLed1(Meter, SelLed1->ItemIndex()); }

void TRoundMeterDemo::SelLed2Click(TObject*) { ApplyLed2(Meter, SelLed2->ItemIndex()); }

void TRoundMeterDemo::SelDragPClick(TObject*) { Meter->SetPeakMode(PeakModeOfItem(SelDragP->ItemIndex())); }

// Unlike the other restyling handlers, this one changes both meters.
void TRoundMeterDemo::ItalicCheckClick(TObject*) {
    Meter->SetDispItalic(ItalicCheck->Checked());
    Meter2->SetDispItalic(ItalicCheck->Checked());
}

void TRoundMeterDemo::PeakResetClick(TObject*) { Meter->ResetPeakPtr(); }

void TRoundMeterDemo::Timer1Timer(TObject*, Boolean) {
    // Swing starts at -11, so the first tick sends 11, the next -11, and so on. Both lie one unit
    // outside Meter2's range of -10 to 10. The comparison is exact, which is sound because Swing
    // only ever gets these two whole numbers here.
    Swing = Swing == -11 ? 11 : -11;
    Meter2->SetValue(Swing);
}

// FAcross and FUpright must be filled in before the user can click "Drehung". SelModus gets no
// handler here; a derived form that supports it connects its own.
void TTurnableMeterDemo::BuildTurnGroups(TPoint At) {
    SelDreh = MakeRadioGroup(this, "SelDreh", At.X, At.Y, 152, 58, "Drehung", {"oben", "rechts", "unten", "links"}, 3);
    SelDreh->SetColumns(2);
    SelDreh->OnClick = [this](TObject* S) { SelDrehClick(S); };
    SelModus = MakeRadioGroup(this, "SelModus", At.X + 156, At.Y, 100, 58, "Modus", {"linear", "logar."}, 0);
    SelForm = MakeRadioGroup(this, "SelForm", At.X, At.Y + 62, 100, 58, "Form", {"rund", "eckig"}, 0);
    SelForm->OnClick = [this](TObject* S) { SelFormClick(S); };
}

void TTurnableMeterDemo::SelFormClick(TObject*) {
    const TmShapeType S = SelForm->ItemIndex() == 1 ? smtRectangle : smtRoundrect;
    // SetShape is called on the concrete meter types, so both casts are tried; one that does not
    // fit yields null and is skipped.
    if (auto* M = dynamic_cast<TMeter120*>(Meter)) M->SetShape(S);
    if (auto* M = dynamic_cast<TMeter180*>(Meter)) M->SetShape(S);
}

void TTurnableMeterDemo::SelDrehClick(TObject*) {
    // The order must match the captions "oben", "rechts", "unten", "links".
    static const TOrientType Dirs[] = {orTop, orRight, orBottom, orLeft};
    const int I = SelDreh->ItemIndex();
    // Without this check an index of -1 would read before the start of Dirs.
    if (I < 0 || I > 3) return;
    // Even items ("oben", "unten") lay the meter across and odd ones stand it upright. The right
    // edge stays put because Left + Width agrees in both places: 308 + 250 and 440 + 118 are both
    // 558 on the 120 degree form.
    const TTurn& T = (I % 2 == 0) ? FAcross : FUpright;
    if (auto* M = dynamic_cast<TMeter120*>(Meter)) M->SetOrientation(Dirs[I]);
    if (auto* M = dynamic_cast<TMeter180*>(Meter)) M->SetOrientation(Dirs[I]);
    Meter->SetBounds(T.Left, Meter->Top(), T.Width, T.Height);
}

namespace {
// Returns the concrete type, so a constructor can call setters of that type before storing the
// meter in the base pointer. The form owns the meter and frees it.
template <class M> M* MakeMeter(TForm* Form, const char* Name, int L, int T, int W, int H) {
    auto* Mt = new M(Form);
    Mt->SetName(Name);
    Mt->SetParent(Form);
    Mt->SetBounds(L, T, W, H);
    return Mt;
}

// The ranges of a meter under test.
void SetRanges(TRoundMeter* M, double MinE, double MidA, double MidE, double MaxA) {
    // The outer limits are fixed at 0 and 10; the arguments place the inner borders. With 1, 5,
    // 7.5, 7.5 the zones are 0 to 1, 5 to 7.5 and 7.5 to 10, and 1 to 5 belongs to none.
    M->SetValueStart(0);
    M->SetValueEnd(10);
    M->SetValMinA(0);
    M->SetValMinE(MinE);
    M->SetValMidA(MidA);
    M->SetValMidE(MidE);
    M->SetValMaxA(MaxA);
    M->SetValMaxE(10);
}
}  // namespace

TMeter120Demo::TMeter120Demo(TComponent* AOwner) : TTurnableMeterDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Meter120Demo");
    SetCaption("Meter 120grad Demo");
    SetClientWidth(573);
    SetClientHeight(391);
    SetPosition(poScreenCenter);
    // The members of TTurn come in the order Left, Height, Width, so this is 113 high and 250
    // wide.
    FAcross = {308, 113, 250};
    FUpright = {440, 241, 118};

    auto* M = MakeMeter<TMeter120>(this, "Meter", 440, 8, 118, 241);
    M->SetColBack(clNavy);
    M->SetColScala(clWhite);
    M->SetColPointer(clYellow);
    M->SetCaption("l/min");
    SetRanges(M, 1, 5, 7.5, 7.5);
    M->SetLedEnable(true);
    M->SetDamping(0);
    M->SetPeakMode(ppNone);
    // The upright bounds above equal FUpright, and orLeft agrees with "links", the item SelDreh
    // starts with. Change these together, or the first turn will make the meter jump.
    M->SetOrientation(orLeft);
    Meter = M;
    Meter2 = MakeMeter<TMeter120>(this, "Meter2", 8, 8, 250, 113);

    // In order: the places of Poti and SelDamp, the corner of the radio groups, the corner of the
    // close button and the timer period of 4000 ms.
    BuildCommon({TRect(8, 128, 72, 383), TRect(76, 128, 146, 383), TPoint(152, 128), TPoint(476, 352), 4000},
                "m/sec", 2, 50);
    BuildTurnGroups(TPoint(310, 256));
    SelModus->OnClick = [this](TObject* S) { SelModusClick(S); };
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Item 1, "logar.", moves the zone borders towards the low end. Any other index restores the
// linear borders, which repeat the constructor's SetRanges arguments 1, 5, 7.5, 7.5 and must be
// kept equal to them.
void TMeter120Demo::SelModusClick(TObject*) {
    if (SelModus->ItemIndex() == 1) {
        Meter->SetNonLinear(true);
        Meter->SetValMinE(0.01);
        Meter->SetValMidA(0.3);
        Meter->SetValMidE(1);
        Meter->SetValMaxA(1);
    } else {
        Meter->SetNonLinear(false);
        Meter->SetValueStart(0);
        Meter->SetValMinE(1);
        Meter->SetValMidA(5);
        Meter->SetValMidE(7.5);
        Meter->SetValMaxA(7.5);
    }
}

TMeter180Demo::TMeter180Demo(TComponent* AOwner) : TTurnableMeterDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Meter180Demo");
    SetCaption("Meter 180grad Demo");
    SetClientWidth(595);
    SetClientHeight(427);
    SetPosition(poScreenCenter);
    FAcross = {332, 144, 250};
    FUpright = {436, 245, 146};

    auto* M = MakeMeter<TMeter180>(this, "Meter", 436, 8, 146, 245);
    M->SetCaption("U/min x100");
    // Here the zones join without gaps: 0 to 3, 3 to 8 and 8 to 10.
    SetRanges(M, 3, 3, 8, 8);
    M->SetValue(3);
    M->SetOrientation(orLeft);
    Meter = M;
    Meter2 = MakeMeter<TMeter180>(this, "Meter2", 8, 8, 250, 144);

    BuildCommon({TRect(8, 160, 72, 419), TRect(76, 160, 146, 419), TPoint(152, 160), TPoint(496, 390), 3000},
                "MN/qm", 2, 30);
    // "Modus" is shown but has no handler here
    BuildTurnGroups(TPoint(332, 262));
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

TMeter270Demo::TMeter270Demo(TComponent* AOwner) : TRoundMeterDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Meter270Demo");
    SetCaption("Meter 270grad Demo");
    SetClientWidth(600);
    SetClientHeight(364);
    SetPosition(poScreenCenter);

    auto* M = MakeMeter<TMeter270>(this, "Meter", 356, 8, 236, 236);
    M->SetShape(sstRoundRect);
    M->SetCaption("U/min x100");
    SetRanges(M, 6, 5, 8, 8);
    M->SetValue(3);
    Meter = M;
    Meter2 = MakeMeter<TMeter270>(this, "Meter2", 8, 8, 164, 164);

    BuildCommon({TRect(8, 178, 72, 356), TRect(76, 178, 146, 356), TPoint(180, 8), TPoint(503, 329), 4000},
                "m/min", 4, 50);
    // These changes must follow BuildCommon, which creates both controls. Six parts over the range
    // -1 to 11 come to 2 units each.
    Poti->SetScalaPart(6);
    SelDamp->PosText()->Clear();
    // Only the even steps are listed, so a row's position is no longer its damping; the number
    // after the bar carries it.
    for (const char* R : {"0 | 0", "2 | 2", "4 | 4", "6 | 6", "8 | 8", "10 | 10"}) SelDamp->PosText()->Add(R);
    SelDamp->SetScalaPart(5);
    SelForm = MakeRadioGroup(this, "SelForm", 180, 232, 160, 58, "Form", {"Kreis", "Recht.", "Quadrat", "rundR"}, 3);
    SelForm->SetColumns(2);
    SelForm->OnClick = [this](TObject* S) { SelFormClick(S); };
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The cast in Meter270() is unchecked and relies on the constructor having stored a TMeter270 in
// Meter.
void TMeter270Demo::SelFormClick(TObject*) { Meter270()->SetShape(ShapeOfItem(SelForm->ItemIndex())); }

// Reads the row's number instead of its position: "6 | 6" is row 3 but must give a damping of 6.
void TMeter270Demo::SelDampChanging(TObject*) { Meter->SetDamping(SelDamp->GetPosLong()); }

TMeter360Demo::TMeter360Demo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Meter360Demo");
    SetCaption("Meter 360grad Demo");
    SetClientWidth(620);
    SetClientHeight(373);
    SetPosition(poScreenCenter);

    Meter = new TMeter360(this);
    Meter->SetName("Meter");
    Meter->SetParent(this);
    Meter->SetBounds(8, 8, 210, 210);
    Meter->SetCaption1("ALTITUDE");
    Meter->SetCaption2("feet");
    Meter->SetColBack(clNavy);
    Meter->SetColScala1(clFuchsia);
    Meter->SetColScala2(clYellow);
    Meter->SetColFont1(clFuchsia);
    Meter->SetColFont2(clYellow);
    // The two scales differ by a factor of ten, 1000 against 10000, yet PotiChanging sends both
    // pointers the same value.
    Meter->SetValueStart1(0);
    Meter->SetValueEnd1(1000);
    Meter->SetValueStart2(0);
    Meter->SetValueEnd2(10000);
    Meter->SetColPointer1(clRed);
    Meter->SetColPointer2(clRed);
    Meter->SetColPeakPtr(clLime);
    Meter->SetColLed1(clRed);
    Meter->SetColLed2(clLime);
    Meter->SetColLed3(clYellow);
    Meter->SetColLed4(clAqua);
    Meter->SetLedEnable1(true);
    Meter->SetLedEnable2(true);
    Meter->SetPeakMode(ppDrag);
    Meter->SetDamping1(0);
    Meter->SetDamping2(0);

    Meter2 = new TMeter360(this);
    Meter2->SetName("Meter2");
    Meter2->SetParent(this);
    Meter2->SetBounds(224, 8, 196, 196);
    Meter2->SetCaption1("FLUX");
    Meter2->SetCaption2("l/min");
    Meter2->SetValueStart1(0);
    Meter2->SetValueEnd1(100);
    Meter2->SetNonLinear2(true);
    // A logarithmic scale cannot include 0, so it starts at 0.001; up to 1000 it spans six
    // decades.
    Meter2->SetValueStart2(0.001);
    Meter2->SetValueEnd2(1000);
    Meter2->SetValue1(1000);
    Meter2->SetValue2(1000);
    Meter2->SetDamping1(50);
    Meter2->SetDamping2(50);
    Meter2->SetDampPeak(100);
    Meter2->SetLedBlink4(true);

    Poti = new TPoti10T(this);
    Poti->SetName("Poti");
    Poti->SetParent(this);
    Poti->SetBounds(508, 74, 106, 150);
    Poti->SetCaption("Alt");
    Poti->SetValueStart(0);
    Poti->SetValueEnd(100);
    Poti->SetScalaPart(5);
    Poti->SetDispEnable(true);
    Poti->SetDispFixPnt(true);
    Poti->SetColPointer1(clRed);
    Poti->SetColPointer2(clBlue);
    Poti->SetColPreset(clYellow);
    Poti->SetLedEnable(true);
    Poti->onChanging = [this](TObject* S) { PotiChanging(S); };
    Poti->onPreset = [this](TObject* S) { PotiPreset(S); };

    // Both damping sliders share this setup and differ only in name, place and caption. The
    // position is set before the caller connects OnChanged, so building them does not call the
    // handlers.
    auto MakeSel = [this](const char* Name, int L, const char* Caption) {
        auto* S = new TSlider(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(L, 8, 38, 214);
        S->SetOrientation(orVertical);
        S->SetSelector(true);
        S->SetValueMin(0);
        S->SetValueMax(10);
        S->SetScalaPart(10);
        S->SetPosition(0);
        S->SetCaption(Caption);
        S->SetCaptEna(true);
        return S;
    };
    SelDamp = MakeSel("SelDamp", 424, "Damping");
    SelDamp->OnChanged = [this](TObject* S) { SelDampChanged(S); };
    SelDampPeak = MakeSel("SelDampPeak", 466, "Peak Damping");
    SelDampPeak->SetButtonColor(clRed);
    SelDampPeak->SetButtonDir(btSquare);
    SelDampPeak->OnChanged = [this](TObject* S) { SelDampPeakChanged(S); };

    Leds = MakeGroupBox(this, this, "Leds", 508, 8, 106, 62, "Leds");
    // The check boxes have the group box as parent, so their coordinates count from its corner.
    // Both start checked to agree with the two SetLedEnable calls on Meter.
    LedUpper = MakeCheckOn(this, Leds, "LedUpper", 8, 18, 86, "LedUpper", true);
    LedLower = MakeCheckOn(this, Leds, "LedLower", 8, 38, 86, "LedLower", true);
    LedUpper->OnClick = [this](TObject* S) { LedUpperClick(S); };
    LedLower->OnClick = [this](TObject* S) { LedLowerClick(S); };

    const char* LedNames[] = {"SelLed1", "SelLed2", "SelLed3", "SelLed4"};
    const char* LedCaptions[] = {"Led 1", "Led 2", "Led 3", "Led 4"};
    const TPoint LedAt[] = {{8, 224}, {80, 224}, {152, 224}, {8, 298}};
    for (int I = 0; I < 4; ++I) {
        SelLed[I] = MakeRadioGroup(this, LedNames[I], LedAt[I].X, LedAt[I].Y, 68, 70, LedCaptions[I],
                                   {"aus", "ein", "blink"}, 0);
        SelLed[I]->OnClick = [this, I](TObject*) { SelLedClick(I); };
    }
    SelForm = MakeRadioGroup(this, "SelForm", 80, 298, 140, 70, "Form", {"Kreis", "Recht.", "Quadrat", "rundR"}, 3);
    SelForm->SetColumns(2);
    SelForm->OnClick = [this](TObject* S) { SelFormClick(S); };
    DragPointer = MakeRadioGroup(this, "DragPointer", 224, 226, 200, 42, "DragPointer", {"off", "drag", "peak"}, 1);
    DragPointer->SetColumns(3);
    DragPointer->OnClick = [this](TObject* S) { DragPointerClick(S); };
    PeakReset = MakePeakReset(this, 224, 276);
    PeakReset->OnClick = [this](TObject* S) { PeakResetClick(S); };

    PrintBtn = new TButton(this);
    PrintBtn->SetName("PrintBtn");
    PrintBtn->SetParent(this);
    PrintBtn->SetBounds(432, 340, 80, 27);
    PrintBtn->SetCaption("print");
    PrintBtn->OnClick = [this](TObject* S) { PrintBtnClick(S); };
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 522, 340, bkClose);
    CloseBtn->SetCaption("close");

    Timer1 = MakeTicking(this, 10000);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The slide's 0 to 100 becomes 0 to 10000, the full second scale. At 25 both pointers get 2500, a
// quarter of scale 2 but beyond the 1000 at which scale 1 ends.
void TMeter360Demo::PotiChanging(TObject*) {
    Meter->SetValue1(Poti->Value() * 100);
    Meter->SetValue2(Poti->Value() * 100);
}

void TMeter360Demo::PotiPreset(TObject* Sender) {
    Poti->SetValue(50);
    // Called directly so that the meter gets 50 * 100 = 5000 whether or not SetValue raises
    // onChanging itself.
    PotiChanging(Sender);
}

// Positions 0 to 10 become dampings of 0 to 50 in steps of 5, the same for both pointers.
void TMeter360Demo::SelDampChanged(TObject*) {
    Meter->SetDamping1(SelDamp->Position() * 5);
    Meter->SetDamping2(SelDamp->Position() * 5);
}

void TMeter360Demo::SelDampPeakChanged(TObject*) { Meter->SetDampPeak(SelDampPeak->Position() * 5); }

void TMeter360Demo::SelFormClick(TObject*) { Meter->SetShape(ShapeOfItem(SelForm->ItemIndex())); }

void TMeter360Demo::SelLedClick(int I) {
    const TLedItem L = LedOfItem(SelLed[I]->ItemIndex());
    using TSet = void (TMeter360::*)(Boolean);
    // Member pointers let one handler serve four LEDs whose setters differ only in name. On and
    // Blink must list them in the same order as SelLed. Both flags are written at each choice, so
    // neither keeps its value from the previous item.
    static const TSet On[] = {&TMeter360::SetLedOn1, &TMeter360::SetLedOn2, &TMeter360::SetLedOn3,
                              &TMeter360::SetLedOn4};
    static const TSet Blink[] = {&TMeter360::SetLedBlink1, &TMeter360::SetLedBlink2, &TMeter360::SetLedBlink3,
                                 &TMeter360::SetLedBlink4};
    if (I < 0 || I > 3) return;
    (Meter->*On[I])(L.On);
    (Meter->*Blink[I])(L.Blink);
}

// The upper check box controls LED enable 2 and the lower one enable 1, so the numbers run against
// the order on the form.
void TMeter360Demo::LedUpperClick(TObject*) { Meter->SetLedEnable2(LedUpper->Checked()); }

void TMeter360Demo::LedLowerClick(TObject*) { Meter->SetLedEnable1(LedLower->Checked()); }

void TMeter360Demo::DragPointerClick(TObject*) { Meter->SetPeakMode(PeakModeOfItem(DragPointer->ItemIndex())); }

void TMeter360Demo::PeakResetClick(TObject*) { Meter->ResetPeakPtr(); }

void TMeter360Demo::PrintBtnClick(TObject*) { PrintFormPicture(this); }

}  // namespace VandorT
