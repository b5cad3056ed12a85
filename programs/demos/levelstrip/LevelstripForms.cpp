/*
 * Shows twelve bars in one chart, with starting values and colours taken from a constant table.
 * The constructor builds the chart, bars, buttons and timer once; the handlers then work on them
 * through the form's pointers. One button flips the orientation of the chart, the other starts or
 * stops the timer, whose ticks give every bar a new random value. The timer's own mode tells
 * whether the animation runs.
 */
#include "LevelstripForms.h"

#include "SysUtils.h"

namespace Levelstrip {

TForm1* Form1 = nullptr;

namespace {
// Each row carries a colour for positive and one for negative values, because the animation can
// push a bar to either side of zero whatever its starting sign.
struct TBarDesign {
    const char* Caption;
    double Value;
    TColor Pos, Neg, Back, Border;
};
// one bar per month of the year shown
const TBarDesign Bars[12] = {
    {"Jan '95", 10, clGreen, clRed, clBlue, clWhite},
    {"Feb '95", 20, clLime, clFuchsia, clBlue, clBlack},
    {"Mar '95", 30, clNavy, clGray, clBlue, clRed},
    {"Apr  '95", 60, clFuchsia, clBlue, clTeal, clBlack},
    {"May '95", 90, clAqua, clWhite, clBlue, clBlack},
    {"Jun '95", 40, clBlue, clLime, clBlue, clAqua},
    {"Jul  '95", 15, clYellow, clRed, clBlue, clBlack},
    {"Aug '95", -25, clOlive, TColor(8421631), clBlue, clBlack},
    {"Sep '95", -40, TColor(16744703), TColor(12615680), clBlue, clBlack},
    {"Oct  '95", -50, TColor(16744448), TColor(8388863), clBlue, clBlack},
    {"Nov '95", -5, clMaroon, clPurple, clBlue, clBlack},
    {"Dec '95", 5, clTeal, clFuchsia, clBlue, clBlack},
};
}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Form1");
    SetCaption("Brakon Vandor Levelstrip Demo");
    SetWidth(453);
    SetHeight(383);
    SetPosition(poScreenCenter);

    ChartBase = new TChartBase(this);
    ChartBase->SetName("ChartBase");
    ChartBase->SetParent(this);
    ChartBase->SetAlign(alClient);
    ChartBase->SetNameHead("ChartBase");
    ChartBase->SetColHead(clBlack);
    ChartBase->SetColTxtHead(clLime);
    // the chart hands its range to its bars: the bars' range of -100 .. 100
    ChartBase->SetBarValueMin(-100);
    ChartBase->SetBarValueMax(100);
    ChartBase->SetColGrid(clGray);
    ChartBase->SetColDisplay(TColor(8454143));

    // The count must match both Bars and the Levelstrip array. Names count from 1, so index 0 is
    // "Levelstrip1".
    for (int i = 0; i < 12; ++i) {
        const TBarDesign& D = Bars[i];
        auto* B = new TLevelstrip(this);
        B->SetName("Levelstrip" + std::to_string(i + 1));
        B->SetParent(ChartBase);
        B->SetCaption(D.Caption);
        B->SetColCapt(clBlack);
        // The range is set before the value, so that a value such as -50 already lies inside it
        // when assigned.
        B->SetValueMax(100);
        B->SetValueMin(-100);
        B->SetValue(D.Value);
        B->SetColBarPos(D.Pos);
        B->SetColBarNeg(D.Neg);
        B->SetColBack(D.Back);
        B->SetColBorder(D.Border);
        Levelstrip[i] = B;
    }

    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(ChartBase);
    Button1->SetBounds(2, 319, 42, 17);
    Button1->SetCaption("Orient");
    Button1->OnClick = [this](TObject* S) { Button1Click(S); };
    Button2 = new TButton(this);
    Button2->SetName("Button2");
    Button2->SetParent(ChartBase);
    Button2->SetBounds(2, 337, 42, 17);
    Button2->SetCaption("Animate");
    Button2->OnClick = [this](TObject* S) { Button2Click(S); };

    SmartTimer = new TSmartTimer(this);
    SmartTimer->SetName("SmartTimer");
    SmartTimer->SetTime(1000);
    // Starts stopped, so the table values stay until the first click on Animate.
    SmartTimer->SetTimerMode(tmStopped);
    SmartTimer->TimerEvent = [this](TObject* S, Boolean B) { SmartTimerTimerEvent(S, B); };
    Bracket.End();
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
}

void TForm1::Button1Click(TObject*) {
    // The current orientation is read back from the chart, so no separate flag can drift from it.
    ChartBase->SetBarOrient(ChartBase->BarOrient() == orHorizontal ? orVertical : orHorizontal);
}

void TForm1::Button2Click(TObject*) {
    if (SmartTimer->TimerMode() == tmStopped) {
        // Reseeds on each start; without it, every program run would repeat the same sequence.
        Randomize();
        SmartTimer->SetTimerMode(tmTicking);
    } else {
        SmartTimer->SetTimerMode(tmStopped);
    }
}

void TForm1::SmartTimerTimerEvent(TObject*, Boolean) {
    // The remainder is 0 to 199, so values run from -100 to 99: a draw of 250 leaves 50 and gives
    // -50.
    for (TLevelstrip* B : Levelstrip) B->SetValue(Random(2147483647) % 200 - 100);
}

void CreateForms() { Application->CreateForm(Form1); }

}  // namespace Levelstrip
