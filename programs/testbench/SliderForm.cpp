/*
 * Builds a form in which many controls adjust one slider, Slider, which shows its value and
 * position in two text boxes. Some of the controls are sliders themselves: three work in steps and
 * are read by Position, while SollWert and BtnSize are read by Value. Each handler converts its
 * control's state and calls a setter on Slider; SliderChanging brings the result back to the
 * boxes. The six drag sliders have no handlers and differ in delay and colour, to be compared by
 * hand.
 */
#include "SliderForm.h"

#include <cmath>
#include <string>

#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TSliderDemo* SliderDemo = nullptr;

TSliderDemo::TSliderDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SliderDemo");
    SetCaption("Slider Demo");
    SetClientWidth(441);
    SetClientHeight(291);
    SetPosition(poScreenCenter);

    // Shared by all sliders of the form. What is not set here or after the call keeps the default
    // of TSlider.
    auto Make = [this](const char* Name, int L, int T, int W, int H, TOrientation O) {
        auto* S = new TSlider(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(L, T, W, H);
        S->SetOrientation(O);
        return S;
    };
    Slider = Make("Slider", 8, 8, 40, 200, orVertical);
    Slider->SetValueMin(-100.0);
    Slider->SetValueMax(100.0);
    Slider->SetPosition(5);
    Slider->SetButtonDir(btSquare);
    Slider->SetBevelIn(bvLowered);
    Slider->SetScalaColor(clRed);
    Slider->SetScalaPart(10);
    Slider->SetButtonColor(clLime);
    Slider->SetTrenchColor(clOlive);
    Slider->OnChanging = [this](TObject* S) { SliderChanging(S); };

    // Capturing by reference is enough because this lambda, which needs Make, is used only inside
    // the constructor. The event lambdas outlive it and so capture just the form pointer.
    auto MakeSelector = [&](const char* Name, int T, const char* Hint, int Parts, int Pos) {
        TSlider* S = Make(Name, 116, T, 110, 30, orHorizontal);
        S->SetHint(Hint);
        S->SetShowHint(true);
        S->SetSelector(true);
        S->SetValueMin(0);
        S->SetValueMax(100);
        // The number of parts is set before the position, which counts in those steps. The
        // handlers read Position, so the range of 0 to 100 does not enter their results.
        S->SetScalaPart(Parts);
        S->SetPosition(Pos);
        return S;
    };
    TrenchWidth = MakeSelector("TrenchWidth", 8, "Trench\rwidth|Trench width", 2, 1);
    SliderWidth = MakeSelector("SliderWidth", 42, "Slider\rwidth|Slider width", 8, 5);
    ScalaPart = MakeSelector("ScalaPart", 76, "Scala\rpart|Scala part", 10, 10);
    TrenchWidth->OnChanging = [this](TObject* S) { TrenchWidthChanging(S); };
    SliderWidth->OnChanging = [this](TObject* S) { SliderWidthChanging(S); };
    ScalaPart->OnChanging = [this](TObject* S) { ScalaPartChanging(S); };

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(236, 8, 100, 16);
    Label1->SetCaption("Drag Speed");
    // Delays and Colours run in parallel and are indexed by i - 4, so they need one entry for each
    // i from 4 to 9. For i = 7 the slider gets delay 4, clNavy and left edge 236 + 3 * 22 = 302.
    const int Delays[] = {0, 1, 2, 4, 8, 15};
    const TColor Colours[] = {clBlack, clMaroon, clGreen, clNavy, clRed, clYellow};
    for (int i = 4; i <= 9; ++i) {
        TSlider* S = Make(("Slider" + std::to_string(i)).c_str(), 236 + (i - 4) * 22, 24, 20, 110, orVertical);
        S->SetDragDelay(Delays[i - 4]);
        S->SetButtonColor(Colours[i - 4]);
        DragSlider[i] = S;
    }

    SollWert = Make("SollWert", 60, 8, 40, 200, orVertical);
    SollWert->SetHint("Soll\rwert|Sollwert remote control");
    SollWert->SetShowHint(true);
    // The same range as Slider, so that SollWertChanging can hand the value over without scaling.
    SollWert->SetValueMin(-100.0);
    SollWert->SetValueMax(100.0);
    SollWert->SetButtonColor(clAqua);
    SollWert->SetDragDelay(2);
    SollWert->OnChanging = [this](TObject* S) { SollWertChanging(S); };

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(this);
    Label2->SetBounds(116, 110, 100, 16);
    Label2->SetCaption("Button Size");
    BtnSize = Make("BtnSize", 116, 126, 110, 30, orHorizontal);
    BtnSize->SetValueMin(6.0);
    BtnSize->SetValueMax(18.0);
    BtnSize->SetValue(10);
    BtnSize->OnChanging = [this](TObject* S) { BtnSizeChanging(S); };

    auto MakeOut = [this](const char* Name, int L, const char* Text, const char* Hint) {
        auto* E = new TEdit(this);
        E->SetName(Name);
        E->SetParent(this);
        E->SetBounds(L, 216, 50, 22);
        // Read-only and disabled, because these boxes serve only as output for SliderChanging.
        E->SetReadOnly(true);
        E->SetEnabled(false);
        E->SetText(Text);
        E->SetHint(Hint);
        E->SetShowHint(true);
        return E;
    };
    // The start texts are typed in to match the slider: with ten parts from -100 to 100, position
    // 5 lies at -100 + 5 * 20 = 0.
    ValFloat = MakeOut("ValFloat", 8, "0.0", "Value float");
    ValPos = MakeOut("ValPos", 62, "5", "Slider Position");

    VertCheck = MakeCheckBox(this, "VertCheck", 116, 164, "vertikal", true);
    VertCheck->OnClick = [this](TObject* S) { VertCheckClick(S); };
    BtnStyle = MakeRadioGroup(this, "BtnStyle", 370, 8, 66, 76, "BtnStyle", {" Auto", " Win31", " New"}, 0);
    // Item 2, " square", agrees with the btSquare given to Slider above.
    ButtonDir = MakeRadioGroup(this, "ButtonDir", 370, 88, 66, 76, "ButtonDir", {" cross", " long", " square"}, 2);
    TrenchStyle = MakeRadioGroup(this, "TrenchStyle", 236, 140, 84, 76, "TrenchStyle", {"lowered", "none", "raised"}, 0);
    BtnStyle->OnClick = [this](TObject* S) { BtnStyleClick(S); };
    ButtonDir->OnClick = [this](TObject* S) { ButtonDirClick(S); };
    TrenchStyle->OnClick = [this](TObject* S) { TrenchStyleClick(S); };
    ScalaCheck = MakeCheckBox(this, "ScalaCheck", 116, 184, "Skala", true);
    ScalaCheck->OnClick = [this](TObject* S) { ScalaCheckClick(S); };
    BevelCheck = MakeCheckBox(this, "BevelCheck", 116, 204, "Bevel", true);
    BevelCheck->OnClick = [this](TObject* S) { BevelCheckClick(S); };
    DragDelaySel = MakeDragDelaySpin(this, 330, 176);
    // Uses onChanged and not onChanging, so the new delay is taken over after the change of the
    // spin.
    DragDelaySel->onChanged = [this](TObject* S) { DragDelaySelChanged(S); };

    auto MakeButton = [this](const char* Name, int L, const char* Caption, const char* Hint) {
        auto* B = new TSpeedButton(this);
        B->SetName(Name);
        B->SetParent(this);
        B->SetBounds(L, 256, 64, 25);
        B->SetCaption(Caption);
        if (*Hint) {
            B->SetHint(Hint);
            B->SetShowHint(true);
        }
        return B;
    };
    TrenchBtn = MakeButton("TrenchBtn", 236, "Trench", "Trench Color");
    ScalaBtn = MakeButton("ScalaBtn", 304, "Scala", "Scala Color");
    CloseBtn = MakeButton("CloseBtn", 372, "Close", "");
    TrenchBtn->OnClick = [this](TObject* S) { TrenchBtnClick(S); };
    ScalaBtn->OnClick = [this](TObject* S) { ScalaBtnClick(S); };
    CloseBtn->OnClick = [this](TObject* S) { CloseBtnClick(S); };

    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->SetName("ColorDialog1");

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Positions 0 to 2 become widths 1 to 3; adding 1 keeps the width from being zero.
void TSliderDemo::TrenchWidthChanging(TObject*) { Slider->SetTrenchWidth(TrenchWidth->Position() + 1); }

// Sets the thickness across the trench, which is the width when the slider stands and the height
// when it lies. Positions 0 to 8 give 20 to 36 in steps of 2; position 5 gives 30.
void TSliderDemo::SliderWidthChanging(TObject*) {
    int Size = SliderWidth->Position() * 2 + 20;
    if (Slider->IsVert())
        Slider->SetWidth(Size);
    else
        Slider->SetHeight(Size);
}

// Adds 1 so that position 0 still leaves one scale part; position 10 gives 11.
void TSliderDemo::ScalaPartChanging(TObject*) { Slider->SetScalaPart(ScalaPart->Position() + 1); }

void TSliderDemo::BtnSizeChanging(TObject*) {
    double V = BtnSize->Value();
    // The test comes first because converting a NaN or an infinity to int is undefined. The
    // fraction is cut off, so 10.9 gives 10.
    if (std::isfinite(V)) Slider->SetButtonSize(int(std::trunc(V)));
}

// The link runs one way: SliderChanging does not write to SollWert, so the two cannot drive each
// other in a loop.
void TSliderDemo::SollWertChanging(TObject*) { Slider->SetValue(SollWert->Value()); }

void TSliderDemo::VertCheckClick(TObject*) {
    const bool Vertical = VertCheck->Checked();
    Slider->SetOrientation(Vertical ? orVertical : orHorizontal);
    // turned, the slider is as wide as it was high: lying, it takes the free row
    // at the bottom left, standing, its column at the left again
    Slider->SetTop(Vertical ? 8 : 244);
}

void TSliderDemo::BtnStyleClick(TObject*) {
    // The order must follow the items of the radio group. An index outside the table, such as -1
    // for no selection, falls back to automatic detection; the two tables below work the same way
    // with their own fallbacks.
    static const TButtonStyle Styles[] = {bsAutoDetect, bsWin31, bsNew};
    int I = BtnStyle->ItemIndex();
    Slider->SetBtnStyle(I >= 0 && I < 3 ? Styles[I] : bsAutoDetect);
}

void TSliderDemo::ButtonDirClick(TObject*) {
    static const TButtonDir Dirs[] = {btCrossWise, btLengthWise, btSquare};
    int I = ButtonDir->ItemIndex();
    Slider->SetButtonDir(I >= 0 && I < 3 ? Dirs[I] : btSquare);
}

void TSliderDemo::ScalaCheckClick(TObject*) { Slider->SetScalaShow(ScalaCheck->Checked()); }

void TSliderDemo::TrenchStyleClick(TObject*) {
    static const TPanelBevel Styles[] = {bvLowered, bvNone, bvRaised};
    int I = TrenchStyle->ItemIndex();
    Slider->SetTrenchStyle(I >= 0 && I < 3 ? Styles[I] : bvLowered);
}

void TSliderDemo::BevelCheckClick(TObject*) { Slider->SetBevelIn(BevelCheck->Checked() ? bvLowered : bvNone); }

void TSliderDemo::DragDelaySelChanged(TObject*) { Slider->SetDragDelay(DragDelaySel->GetPosLong()); }

// Both colour buttons share one dialog, so the slider's current colour is loaded before each
// opening; otherwise it would show the colour left by the other button. If Execute returns false,
// the slider keeps its colour.
void TSliderDemo::TrenchBtnClick(TObject*) {
    ColorDialog1->SetColor(Slider->TrenchColor());
    if (ColorDialog1->Execute()) Slider->SetTrenchColor(ColorDialog1->Color());
}

void TSliderDemo::ScalaBtnClick(TObject*) {
    ColorDialog1->SetColor(Slider->ScalaColor());
    if (ColorDialog1->Execute()) Slider->SetScalaColor(ColorDialog1->Color());
}

// The button is a TSpeedButton with no close kind set, so closing the form needs this handler.
void TSliderDemo::CloseBtnClick(TObject*) { Close(); }

void TSliderDemo::SliderChanging(TObject*) {
    // Fixed format with two decimals: a value of -33.333 is shown as -33.33, with the decimal
    // separator in use.
    ValFloat->SetText(FloatToStrF(Slider->Value(), ffFixed, 6, 2));
    ValPos->SetText(IntToStr(Slider->Position()));
}

}  // namespace VandorT
