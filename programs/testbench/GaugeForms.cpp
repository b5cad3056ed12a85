/*
 * Runs two demonstration windows in which small handlers copy the value of a control into a
 * property of a gauge or a magic eye. In TGaugeDemo the controls restyle the upper gauge, while a
 * slider, two check boxes and a sine function drive the row of fifteen below. In TMagicEyeDemo two
 * potentiometers and five radio groups set the upper eye, and a timer updates one of twelve small
 * eyes per event. The constructors set the samples and the controls separately, so a changed start
 * value usually has to be changed in both places.
 */
#include "GaugeForms.h"

#include <cmath>

#include "BevelForm.h"
#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TGaugeDemo* GaugeDemo = nullptr;
TMagicEyeDemo* MagicEyeDemo = nullptr;

namespace {
// "lowered", "none", "raised"
TPanelBevel GaugeBevelOf(int Index) {
    // The order follows the captions of the SelBevelIn and SelBevelOut groups in TGaugeDemo. An
    // index outside 0..2, such as the -1 of a group with nothing selected, gives bvLowered.
    static const TPanelBevel B[] = {bvLowered, bvNone, bvRaised};
    return Index >= 0 && Index < 3 ? B[Index] : bvLowered;
}
}  // namespace

TGaugeDemo::TGaugeDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("GaugeDemo");
    SetCaption("Gauge Demo");
    SetClientWidth(451);
    SetClientHeight(320);
    SetPosition(poScreenCenter);

    GaugeGp = new TGaugeGp(this);
    GaugeGp->SetName("GaugeGp");
    GaugeGp->SetParent(this);
    GaugeGp->SetBounds(8, 8, 260, 44);
    GaugeGp->SetOrientation(orHorizontal);
    // With the range -10..100 the value 45 lies exactly halfway: (45 + 10) / 110 = 0.5.
    GaugeGp->SetValueMin(-10);
    GaugeGp->SetValueMax(100);
    GaugeGp->SetValue(45);
    GaugeGp->SetPercent(50);
    GaugeGp->SetSegmColor(clNavy);
    GaugeGp->SetSegmWidth(5);
    GaugeGp->SetSegmGap(1);
    GaugeGp->SetSegmBorder(true);
    // These two bevels correspond to the start items of the groups below: item 1 is "none", item 2
    // is "raised".
    GaugeGp->SetBevelIn(bvNone);
    GaugeGp->SetBevelOut(bvRaised);

    Percent = new TSlider(this);
    Percent->SetName("Percent");
    Percent->SetParent(this);
    Percent->SetBounds(276, 4, 40, 160);
    Percent->SetOrientation(orVertical);
    Percent->SetValueMin(0);
    Percent->SetValueMax(100);
    // The same 50 that the gauge was given with SetPercent above.
    Percent->SetValue(50);
    Percent->OnChanging = [this](TObject* S) { PercentChanging(S); };

    // The last argument is the item selected at the start, counted from 0. The handlers are
    // attached only afterwards.
    SelOrientation = MakeRadioGroup(this, "SelOrientation", 8, 58, 96, 58, "Orientation", {"horizontal", "vertical"}, 0);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 108, 58, 78, 76, "BevelIn", {"lowered", "none", "raised"}, 1);
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 190, 58, 78, 76, "BevelOut", {"lowered", "none", "raised"}, 2);
    SelOrientation->OnClick = [this](TObject* S) { SelOrientationClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };

    // Builds a caption with a spin control 16 pixels below it. The label comes back through the
    // reference, the spin control as the result.
    auto Spin = [this](const char* LabelName, TLabel*& Lb, const char* Caption, const char* Name, int T,
                       std::initializer_list<const char*> Rows, int Start) {
        Lb = MakeLabel(this, this, LabelName, 324, T, Caption, 120);
        return MakeRowSpin(this, this, Name, 324, T + 16, 80, 26, Rows, Start);
    };
    BevelWidth = Spin("Label1", Label1, "Bevel Width", "BevelWidth", 4, {"0 | 0", "1 | 1", "2 | 2", "3 | 3"}, 1);
    BorderWidth = Spin("Label2", Label2, "Border Width", "BorderWidth", 48, {"0 | 0", "1 | 1", "2 | 2", "3 | 3"}, 0);
    GapSpin = Spin("Label3", Label3, "Segm Gap", "GapSpin", 92, {"0 | 0", "1 | 1", "2 | 2"}, 1);
    // Counted from 0, row 4 is "5 | 5", in line with the segment width of 5 set on the gauge
    // above.
    SegmWidth = Spin("Label4", Label4, "Segm Width", "SegmWidth", 136,
                     {"1 | 1", "2 | 2", "3 | 3", "4 | 4", "5 | 5", "6 | 6", "7 | 7", "8 | 8", "9 | 9", "10 | 10"}, 4);
    // The spin controls and the potentiometers spell this event onChanging, the sliders
    // OnChanging.
    BevelWidth->onChanging = [this](TObject* S) { BevelWidthChanging(S); };
    BorderWidth->onChanging = [this](TObject* S) { BorderWidthChanging(S); };
    GapSpin->onChanging = [this](TObject* S) { GapSpinChanging(S); };
    SegmWidth->onChanging = [this](TObject* S) { SegmWidthChanging(S); };

    SegmBorder = MakeCheckOn(this, this, "SegmBorder", 8, 122, 96, "Segm Border", true);
    SegmBorder->OnClick = [this](TObject* S) { SegmBorderClick(S); };
    auto Speed = [this](const char* Name, int L, const char* Caption) {
        auto* B = new TSpeedButton(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetBounds(L, 142, 60, 24);
        B->SetCaption(Caption);
        return B;
    };
    SegmBtn = Speed("SegmBtn", 108, "Segm");
    BackBtn = Speed("BackBtn", 172, "Back");
    SegmBtn->OnClick = [this](TObject* S) { SegmBtnClick(S); };
    BackBtn->OnClick = [this](TObject* S) { BackBtnClick(S); };

    // Fifteen gauges of 17 pixels at a step of 20 leave gaps of 3; the last one starts at 8 + 14 *
    // 20 = 288. The numbers in the names run from 1, the indices of Row from 0.
    for (int K = 0; K < 15; ++K) {
        auto* G = new TGaugeGp(this);
        G->SetName("GaugeGp" + IntToStr(K + 1));
        G->SetParent(this);
        G->SetBounds(8 + K * 20, 174, 17, 96);
        G->SetOrientation(orVertical);
        // The range of a sine, so SliderChanging can pass its results on unscaled. Until that
        // handler first runs, the whole row stands at -0.6.
        G->SetValueMin(-1);
        G->SetValueMax(1);
        G->SetValue(-0.6);
        G->SetSegmColor(clBlue);
        G->SetSegmWidth(4);
        G->SetPntrPercent(5);
        G->SetSegmBorder(true);
        G->SetMeterMode(false);
        Row[K] = G;
    }
    Slider = new TSlider(this);
    Slider->SetName("Slider");
    Slider->SetParent(this);
    Slider->SetBounds(8, 276, 300, 36);
    Slider->SetOrientation(orHorizontal);
    Slider->SetValueMin(0);
    // The slider's value is an angle in degrees, the phase of the wave along the row.
    Slider->SetValueMax(150);
    Slider->SetValue(0);
    Slider->SetButtonColor(clRed);
    Slider->SetButtonDir(btSquare);
    Slider->SetTrenchColor(clFuchsia);
    // Attached after SetValue, so setting the start value cannot run the handler.
    Slider->OnChanging = [this](TObject* S) { SliderChanging(S); };

    // Both boxes start in the state the row was given above: meter mode off, segment border on.
    MeterMode = MakeCheckOn(this, this, "MeterMode", 324, 190, 110, "MeterMode", false);
    Border = MakeCheckOn(this, this, "Border", 324, 212, 110, "Border", true);
    MeterMode->OnClick = [this](TObject* S) { MeterModeClick(S); };
    Border->OnClick = [this](TObject* S) { BorderClick(S); };

    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->SetName("ColorDialog1");
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 352, 284, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The fraction is cut off, not rounded: 57.8 sets 57.
void TGaugeDemo::PercentChanging(TObject*) { GaugeGp->SetPercent(std::trunc(Percent->Value())); }

// Only item 1 means vertical; anything else, no selection included, gives horizontal.
void TGaugeDemo::SelOrientationClick(TObject*) {
    GaugeGp->SetOrientation(SelOrientation->ItemIndex() == 1 ? orVertical : orHorizontal);
}

void TGaugeDemo::SelBevelInClick(TObject*) { GaugeGp->SetBevelIn(GaugeBevelOf(SelBevelIn->ItemIndex())); }

void TGaugeDemo::SelBevelOutClick(TObject*) { GaugeGp->SetBevelOut(GaugeBevelOf(SelBevelOut->ItemIndex())); }

void TGaugeDemo::BevelWidthChanging(TObject*) { GaugeGp->SetBevWidth(BevelWidth->GetPosLong()); }

void TGaugeDemo::BorderWidthChanging(TObject*) { GaugeGp->SetBordWidth(BorderWidth->GetPosLong()); }

void TGaugeDemo::GapSpinChanging(TObject*) { GaugeGp->SetSegmGap(GapSpin->GetPosLong()); }

void TGaugeDemo::SegmWidthChanging(TObject*) { GaugeGp->SetSegmWidth(SegmWidth->GetPosLong()); }

void TGaugeDemo::SegmBorderClick(TObject*) { GaugeGp->SetSegmBorder(SegmBorder->Checked()); }

// The dialog opens on the gauge's present colour, and a cancelled dialog leaves the gauge as it
// was.
void TGaugeDemo::SegmBtnClick(TObject*) {
    ColorDialog1->SetColor(GaugeGp->SegmColor());
    if (ColorDialog1->Execute()) GaugeGp->SetSegmColor(ColorDialog1->Color());
}

void TGaugeDemo::BackBtnClick(TObject*) {
    // Both colour buttons share one dialog, so the background colour has to be loaded first;
    // otherwise the dialog would open on the last segment colour.
    ColorDialog1->SetColor(GaugeGp->ColBack());
    if (ColorDialog1->Execute()) GaugeGp->SetColBack(ColorDialog1->Color());
}

// Neighbouring gauges are 20 degrees apart. With the slider at 30, gauge 0 gets the sine of 30,
// which is 0.5, and gauge 3 that of 90, which is 1, the top of its range.
void TGaugeDemo::SliderChanging(TObject*) {
    for (int K = 0; K < 15; ++K) Row[K]->SetValue(SinA(Slider->Value() + K * 20));
}

// Acts on the row only; the meter mode of the upper gauge is not touched.
void TGaugeDemo::MeterModeClick(TObject*) {
    for (TGaugeGp* G : Row) G->SetMeterMode(MeterMode->Checked());
}

// The border of the row. The upper gauge has its own check box, handled in SegmBorderClick.
void TGaugeDemo::BorderClick(TObject*) {
    for (TGaugeGp* G : Row) G->SetSegmBorder(Border->Checked());
}

TMagicEyeDemo::TMagicEyeDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("MagicEyeDemo");
    SetCaption("MagicEye (Gauge) Demo");
    SetClientWidth(492);
    SetClientHeight(367);
    SetPosition(poScreenCenter);

    Magic = new TMagicEye(this);
    Magic->SetName("Magic");
    Magic->SetParent(this);
    Magic->SetBounds(8, 8, 232, 40);
    Magic->SetDirection(orHorizontal);
    // The potentiometers below run over the same 0..10 and start at the same 3 and 7, so their
    // values can go to the eye without conversion.
    Magic->SetStartValue(0);
    Magic->SetEndValue(10);
    Magic->SetStartPos(3);
    Magic->SetEndPos(7);
    Magic->SetColorEye(clLime);
    Magic->SetColorEyeInv(clRed);
    Magic->SetColorBack(clBlack);

    // The range is set before the value, so that V is set against the final scale of 0..10.
    auto MakePoti = [this](const char* Name, int L, double V, const char* Hint) {
        auto* P = new TPoti270(this);
        P->SetName(Name);
        P->SetParent(this);
        P->SetBounds(L, 56, 112, 112);
        P->SetValueStart(0);
        P->SetValueEnd(10);
        P->SetScalaPart(5);
        P->SetValue(V);
        P->SetHint(Hint);
        P->SetShowHint(true);
        return P;
    };
    PotiStart = MakePoti("PotiStart", 8, 3, "Anfangswert\rMagicEye");
    PotiEnd = MakePoti("PotiEnd", 128, 7, "Endwert\rMagisEye");
    PotiStart->onChanging = [this](TObject* S) { PotiStartChanging(S); };
    PotiEnd->onChanging = [this](TObject* S) { PotiEndChanging(S); };

    // The start items 0, 0 and 2 stand for black, green and red, the three colours given to the
    // eye above.
    SelBack = MakeRadioGroup(this, "SelBack", 248, 4, 82, 94, "Hintergrund", {"schwarz", "grau", "rot", "blau"}, 0);
    SelBar = MakeRadioGroup(this, "SelBar", 334, 4, 76, 94, "Bar", {"gruen", "weiss", "rot", "blau"}, 0);
    SelBarInv = MakeRadioGroup(this, "SelBarInv", 414, 4, 76, 94, "Bar Invers", {"gruen", "weiss", "rot", "blau"}, 2);
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", 248, 102, 100, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", 352, 102, 100, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelBack->OnClick = [this](TObject* S) { SelBackClick(S); };
    SelBar->OnClick = [this](TObject* S) { SelBarClick(S); };
    SelBarInv->OnClick = [this](TObject* S) { SelBarInvClick(S); };
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    // Twelve upright eyes over the range of a sine. They start almost closed around zero, and the
    // timer gives each its first real position.
    for (int I = 0; I < 12; ++I) {
        auto* E = new TMagicEye(this);
        E->SetName("MagicEye" + IntToStr(I + 1));
        E->SetParent(this);
        E->SetBounds(8 + I * 30, 190, 26, 160);
        E->SetDirection(orVertical);
        E->SetStartValue(-1);
        E->SetEndValue(1);
        E->SetStartPos(-0.001);
        E->SetEndPos(0.001);
        Eye[I] = E;
    }

    Timer1 = new TSmartTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetTime(50);
    Timer1->SetTimerMode(tmTicking);
    // The level passed by the timer is ignored in the handler: each event moves the wave on by one
    // eye, whatever its value.
    Timer1->TimerEvent = [this](TObject* S, Boolean High) { Timer1Timer(S, High); };
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 395, 330, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The two ends are passed on independently and are not put in order: with the end at 7, turning
// this knob to 8 gives the eye a start of 8 and an end of 7.
void TMagicEyeDemo::PotiStartChanging(TObject*) { Magic->SetStartPos(PotiStart->Value()); }

void TMagicEyeDemo::PotiEndChanging(TObject*) { Magic->SetEndPos(PotiEnd->Value()); }

// The colours must stand in the order of the group's captions; here "blau" is clBlue.
void TMagicEyeDemo::SelBackClick(TObject*) {
    Magic->SetColorBack(ColourOf({clBlack, clGray, clRed, clBlue}, SelBack->ItemIndex()));
}

// For the bar "gruen" is clLime and "blau" is clAqua, not the clBlue of the background.
// SelBarInvClick uses the same list.
void TMagicEyeDemo::SelBarClick(TObject*) {
    Magic->SetColorEye(ColourOf({clLime, clWhite, clRed, clAqua}, SelBar->ItemIndex()));
}

void TMagicEyeDemo::SelBarInvClick(TObject*) {
    Magic->SetColorEyeInv(ColourOf({clLime, clWhite, clRed, clAqua}, SelBarInv->ItemIndex()));
}

// The captions here run no frame, raised, lowered, an order different from that in TGaugeDemo, so
// GaugeBevelOf would pick the wrong bevel.
void TMagicEyeDemo::SelBevelOutClick(TObject*) { Magic->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TMagicEyeDemo::SelBevelInClick(TObject*) { Magic->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

// Steps to the next eye and gives it the current point of the wave. The index is raised first, so
// the first event moves eye 1, and eye 0 has its turn only on the twelfth, with the phase already
// at 10. Wrapping before the access keeps the index within 0..11.
void TMagicEyeDemo::Timer1Timer(TObject*, Boolean) {
    ++WaveIndex;
    if (WaveIndex >= 12) {
        WaveIndex = 0;
        WavePhase += 10;
        // The phase grows by 10 per pass and goes from 350 back to 0, so the wave repeats after 36
        // passes, or 432 events.
        if (WavePhase >= 360) WavePhase = 0;
    }
    // With index 3 and phase 60 the angle is 90 and S is 1: the eye gets start 1 and end -1. At a
    // negative sine the two ends change places.
    const double S = SinA(WaveIndex * 10 + WavePhase);
    Eye[WaveIndex]->SetStartPos(S);
    Eye[WaveIndex]->SetEndPos(-S);
}

}  // namespace VandorT
