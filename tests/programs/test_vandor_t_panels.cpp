// vandor_t's panel-meter, gauge, magic-eye, seven-segment and count-down
// forms: the meters driven and restyled and their swings, the gauge's
// selectors and travelling sine wave, the eyes' wave, the display's size
// rules, and the count-down lamps.
#include <cmath>
#include <memory>

#include "DisplayForms.h"
#include "GaugeForms.h"
#include "PanelMeterForms.h"
#include "ProgramsTestSupport.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"

using namespace VandorT;

namespace {
// The handler is called explicitly after the row is set, so it also runs when the row does not
// change.
void Pick(TRadioGroup* G, int I) {
    G->SetItemIndex(I);
    G->OnClick(G);
}
// The run button of a count-down timer pressed with the mouse.
void PressRun(TCtrlTimer* T) {
    // Goes through window messages at the middle of the button, so the control has to find the
    // button from the position itself. The move comes first, then press and release, in the order
    // a real mouse sends them.
    const TRect R = T->ButtonRect(CBtnRun);
    const int X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
    T->Perform(WM_MOUSEMOVE, 0, PointToLParam(X, Y));
    T->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(X, Y));
    T->Perform(WM_LBUTTONUP, 0, PointToLParam(X, Y));
}
void Ticks(int N) {
    // Advances the meters' service by N ticks without waiting, so time in these tests is a count
    // of ticks. The count-down test reckons 19 ticks to a second, with some to spare.
    for (int i = 0; i < N; ++i) VandorTick();
}

using MeterHForm = DemoFormTest<TMeterHDemo>;
using MeterVForm = DemoFormTest<TMeterVDemo>;
using GaugeForm = DemoFormTest<TGaugeDemo>;
using MagicEyeForm = DemoFormTest<TMagicEyeDemo>;
using Disp7sForm = DemoFormTest<TDisp7sDemo>;
using CtrlTimForm = DemoFormTest<TCtrlTimDemo>;
}  // namespace

TEST_F(MeterHForm, PotiGroupsAndTheSwingShownInTheBevel) {
    TMeterHDemo* F = Form.get();
    TPanelMeter* M = F->Meter;
    EXPECT_EQ(F->Caption(), "Panelmeter horizontal Demo");
    EXPECT_EQ(F->MeterH()->Caption(), "hPa");
    EXPECT_EQ(F->BevDamp->Caption(), "Damp = 10");
    // 11 and -1 test the extremes of the drive and 3.25 a value in between with a fraction; the
    // meter must return each one exactly.
    for (double V : {11.0, -1.0, 3.25}) {
        F->Poti->SetValue(V);
        F->Poti->onChanging(F->Poti);
        EXPECT_DOUBLE_EQ(M->Value(), V);
    }
    F->SelDamp->SetPosition(7);
    F->SelDamp->onChanging(F->SelDamp);
    EXPECT_EQ(M->Damping(), 7);

    // Each row ties a group to a getter and to the colours of its four rows. The getters capture M
    // by value, so they stay valid while the form lives. The colour lists differ: row 3 is clAqua
    // for the pointer but clBlue for the font.
    struct {
        TRadioGroup* G;
        std::function<TColor()> Get;
        TColor Want[4];
    } const Colours[] = {
        {F->SelBack, [M] { return M->ColBack(); }, {clBlack, clSilver, clRed, clBlue}},
        {F->SelScala, [M] { return M->ColScala(); }, {clWhite, clYellow, clRed, clBlue}},
        {F->SelPointer, [M] { return M->ColPointer(); }, {clYellow, clLime, clRed, clAqua}},
        {F->SelFont, [M] { return M->Font()->Color(); }, {clYellow, clLime, clRed, clBlue}},
    };
    // The starting rows are checked before the loop below overwrites them; row 2 of the pointer
    // group is clRed and row 1 of the font group clLime.
    EXPECT_EQ(F->SelPointer->ItemIndex(), 2);
    EXPECT_EQ(F->SelFont->ItemIndex(), 1);
    // Four groups with four rows each, 16 checks in all; the group's caption and the row number in
    // the message tell which one failed.
    for (const auto& C : Colours)
        for (int I = 0; I < 4; ++I) {
            Pick(C.G, I);
            EXPECT_EQ(C.Get(), C.Want[I]) << C.G->Caption() << " " << I;
        }
    // The non-linear mode is picked first, so that row 0 has a change to undo and must also put
    // the scale start at 0.
    Pick(F->SelModus, 1);
    EXPECT_TRUE(M->NonLinear());
    Pick(F->SelModus, 0);
    EXPECT_FALSE(M->NonLinear());
    EXPECT_DOUBLE_EQ(M->ValueStart(), 0.0);
    Pick(F->SelLed2, 2);
    EXPECT_TRUE(M->LedBlink2());
    Pick(F->SelDragP, 1);
    EXPECT_EQ(M->PeakMode(), ppDrag);
    // Row 2 is bvLowered here. The gauge form lists its bevels the other way round, with bvLowered
    // in row 0, so the row numbers cannot be carried over from one form to the other.
    Pick(F->SelBevelOut, 2);
    EXPECT_EQ(M->BevelOut(), bvLowered);

    // the swing: 60.0 first (over the end of 0..50), then -10.0
    EXPECT_EQ(F->Timer1->Time(), 2000);
    F->Timer1->TimerEvent(F->Timer1, false);
    // The bevel shows the target with one decimal, so 60 appears as "60.0". The scale is overshot
    // by 10 on both sides, and the value is kept unclamped.
    EXPECT_EQ(F->BevWert->Caption(), "60.0");
    EXPECT_DOUBLE_EQ(F->Meter2->Value(), 60.0);
    F->Timer1->TimerEvent(F->Timer1, false);
    EXPECT_EQ(F->BevWert->Caption(), "-10.0");
    EXPECT_DOUBLE_EQ(F->Meter2->Value(), -10.0);
}

TEST_F(MeterVForm, StylesModesAndTheSwing) {
    TMeterVDemo* F = Form.get();
    TMeterPanelV* M = F->MeterV();
    EXPECT_EQ(F->Caption(), "Panel-Meter vertikal Demo");
    // The form starts in row 1 of the style list below, so the loop begins with a real change to
    // LedBar.
    EXPECT_EQ(M->MeterStyle(), BarGraph);
    EXPECT_EQ(M->LedZahl(), 20);
    const TMeterStyle Styles[] = {LedBar, BarGraph, simpleMeter};
    for (int I = 0; I < 3; ++I) {
        Pick(F->SelBar, I);
        EXPECT_EQ(M->MeterStyle(), Styles[I]);
    }
    // Both limits move with the mode: 0.01 and 1.0 when non-linear, 2.0 and 8.0 when linear.
    // Checking them after the way back shows that none of the non-linear limits is left over.
    Pick(F->SelModus, 1);
    EXPECT_TRUE(M->NonLinear());
    EXPECT_DOUBLE_EQ(M->ValueMin(), 0.01);
    EXPECT_DOUBLE_EQ(M->ValueMid(), 1.0);
    Pick(F->SelModus, 0);
    EXPECT_DOUBLE_EQ(M->ValueMin(), 2.0);
    EXPECT_DOUBLE_EQ(M->ValueMid(), 8.0);
    Pick(F->SelForm, 0);
    EXPECT_EQ(M->Shape(), smtRoundrect);
    Pick(F->SelForm, 1);
    EXPECT_EQ(M->Shape(), smtRectangle);
    Pick(F->SelDisplay, 0);
    EXPECT_FALSE(M->DispEnable());
    F->SelDamp->SetPosition(4);
    F->SelDamp->onChanging(F->SelDamp);
    EXPECT_EQ(M->Damping(), 4);
    // One click has to reach both meters of the form.
    TestSeams::Click(F->ItalicCheck, 5, 5);
    EXPECT_TRUE(M->DispItalic());
    EXPECT_TRUE(F->MeterV2()->DispItalic());

    // the swing starts with -60 (the start value -10 is not -60)
    const double Want[] = {-60, 60, -60};
    for (double W : Want) {
        F->Timer1->TimerEvent(F->Timer1, false);
        EXPECT_DOUBLE_EQ(F->Meter2->Value(), W);
    }

    // PeakReset with the peak held
    F->SelDamp->SetPosition(0);
    F->SelDamp->onChanging(F->SelDamp);
    Pick(F->SelDragP, 2);
    F->Poti->SetValue(9);
    F->Poti->onChanging(F->Poti);
    F->Poti->SetValue(0);
    F->Poti->onChanging(F->Poti);
    // The 200 ticks let the meter's service run with the value at 0, and the peak must still be
    // above 8 afterwards.
    Ticks(200);
    EXPECT_GT(M->PeakValue(), 8.0);
    TestSeams::Click(F->PeakReset, 10, 10);
    // Only a fall below 8 is asked for, not an exact start value. The italic state set earlier
    // must survive the reset.
    EXPECT_LT(M->PeakValue(), 8.0);
    EXPECT_TRUE(M->DispItalic());
}

TEST_F(GaugeForm, SelectorsAndTheTravellingWave) {
    TGaugeDemo* F = Form.get();
    TGaugeGp* G = F->GaugeGp;
    EXPECT_EQ(F->Caption(), "Gauge Demo");
    EXPECT_DOUBLE_EQ(G->Percent(), 50.0);
    // The fraction is cut off, not rounded: 73.9 becomes 73, where rounding would give 74.
    F->Percent->SetValue(73.9);
    F->Percent->OnChanging(F->Percent);
    EXPECT_DOUBLE_EQ(G->Percent(), 73.0);
    Pick(F->SelOrientation, 1);
    EXPECT_EQ(G->Orientation(), orVertical);
    // Listed in row order for both bevel groups. Inner and outer bevel are set to the same row in
    // each turn, so the three turns cover both lists.
    const TPanelBevel B[] = {bvLowered, bvNone, bvRaised};
    for (int I = 0; I < 3; ++I) {
        Pick(F->SelBevelIn, I);
        Pick(F->SelBevelOut, I);
        EXPECT_EQ(G->BevelIn(), B[I]);
        EXPECT_EQ(G->BevelOut(), B[I]);
    }
    // Row is the position in the spin's list and Want the value the gauge must take. They agree
    // for the first three, but row 9 of the segment width means 10.
    struct {
        TTextSpin* S;
        int Row;
        std::function<int()> Get;
        int Want;
    } const Spins[] = {{F->BevelWidth, 3, [G] { return int(G->BevWidth()); }, 3},
                       {F->BorderWidth, 2, [G] { return int(G->BordWidth()); }, 2},
                       {F->GapSpin, 0, [G] { return int(G->SegmGap()); }, 0},
                       {F->SegmWidth, 9, [G] { return int(G->SegmWidth()); }, 10}};
    for (const auto& S : Spins) {
        S.S->SetPosition(S.Row);
        S.S->onChanging(S.S);
        EXPECT_EQ(S.Get(), S.Want) << S.S->Name();
    }
    TestSeams::Click(F->SegmBorder, 5, 5);
    EXPECT_FALSE(G->SegmBorder());

    // The answer is queued before the click, because the dialog opens and is answered while the
    // click is handled.
    TestSeams::TCommonDialogAnswer Ok;
    Ok.Color = clMaroon;
    TestSeams::QueueDialogAnswer(Ok);
    TestSeams::Click(F->SegmBtn, 5, 5);
    EXPECT_EQ(G->SegmColor(), clMaroon);
    // An ASSERT, since the next line reads element 0 of the log. The logged colour shows that the
    // dialog opened with clNavy, not with the clMaroon it returned.
    ASSERT_EQ(TestSeams::CommonDialogs().size(), 1u);
    EXPECT_EQ(TestSeams::CommonDialogs()[0].Color, clNavy);
    // After a cancel the background must not take over the clMaroon of the earlier answer.
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    TestSeams::Click(F->BackBtn, 5, 5);
    EXPECT_NE(G->ColBack(), clMaroon);

    // the wave: at 0 the first shows 0, the fifth SinA(80), the tenth SinA(180) = 0
    F->Slider->SetValue(0);
    F->Slider->OnChanging(F->Slider);
    EXPECT_NEAR(F->Row[0]->Value(), 0.0, 1e-9);
    EXPECT_NEAR(F->Row[4]->Value(), 0.985, 0.001);
    EXPECT_NEAR(F->Row[9]->Value(), 0.0, 1e-9);
    // The slider shifts the whole wave, so at 90 the first gauge reaches the crest, SinA(90) = 1.
    F->Slider->SetValue(90);
    F->Slider->OnChanging(F->Slider);
    EXPECT_NEAR(F->Row[0]->Value(), 1.0, 1e-9);
    TestSeams::Click(F->MeterMode, 5, 5);
    TestSeams::Click(F->Border, 5, 5);
    // Both check boxes act on all gauges of the row, so each one is looked at.
    for (TGaugeGp* R : F->Row) {
        EXPECT_TRUE(R->MeterMode());
        EXPECT_FALSE(R->SegmBorder());
    }
}

TEST_F(MagicEyeForm, PotisColoursAndTheWave) {
    TMagicEyeDemo* F = Form.get();
    TMagicEye* E = F->Magic;
    EXPECT_EQ(F->Caption(), "MagicEye (Gauge) Demo");
    EXPECT_DOUBLE_EQ(E->StartPos(), 3.0);
    EXPECT_DOUBLE_EQ(E->EndPos(), 7.0);
    // Start and end have separate potentiometers; both are moved before either is checked, so one
    // that overwrote the other would show up.
    F->PotiStart->SetValue(1.5);
    F->PotiStart->onChanging(F->PotiStart);
    F->PotiEnd->SetValue(9);
    F->PotiEnd->onChanging(F->PotiEnd);
    EXPECT_DOUBLE_EQ(E->StartPos(), 1.5);
    EXPECT_DOUBLE_EQ(E->EndPos(), 9.0);
    Pick(F->SelBack, 2);
    Pick(F->SelBar, 3);
    Pick(F->SelBarInv, 1);
    EXPECT_EQ(E->ColorBack(), clRed);
    EXPECT_EQ(E->ColorEye(), clAqua);
    EXPECT_EQ(E->ColorEyeInv(), clWhite);
    Pick(F->SelBevelIn, 2);
    EXPECT_EQ(E->BevelIn(), bvLowered);

    // one eye per tick; after twelve the wave has moved 10 degrees
    EXPECT_EQ(F->Timer1->Time(), 50);
    // The index moves on before the eye is set, so the first tick changes Eye[1] and not Eye[0].
    // At phase 0 that eye stands at 10 degrees, and its end is the negative of its start.
    F->Timer1->TimerEvent(F->Timer1, false);
    EXPECT_EQ(F->WaveIndex, 1);
    EXPECT_NEAR(F->Eye[1]->StartPos(), SinA(10), 1e-9);
    EXPECT_NEAR(F->Eye[1]->EndPos(), -SinA(10), 1e-9);
    // Eleven more ticks make twelve, so the index wraps to 0 and the phase steps to 10. Eye[0] now
    // shows the 10 degrees that Eye[1] showed a round earlier.
    for (int I = 0; I < 11; ++I) F->Timer1->TimerEvent(F->Timer1, false);
    EXPECT_EQ(F->WaveIndex, 0);
    EXPECT_EQ(F->WavePhase, 10);
    EXPECT_NEAR(F->Eye[0]->StartPos(), SinA(10), 1e-9);
    // 35 rounds of 12 ticks add 350 degrees to the 10 already reached; at 360 the phase must
    // return to 0.
    for (int I = 0; I < 12 * 35; ++I) F->Timer1->TimerEvent(F->Timer1, false);
    EXPECT_EQ(F->WavePhase, 0) << "back to 0 at 360";
}

TEST_F(Disp7sForm, DigitsValueColoursAndSize) {
    TDisp7sDemo* F = Form.get();
    TDisp7Seg* D = F->Disp7s;
    EXPECT_EQ(F->Caption(), "7-Segment Display Demo");
    EXPECT_EQ(D->DispSize(), 2);
    EXPECT_EQ(F->SelStellen->GetPosStr(), "2-stellig");
    // Rows count from 0 and digits from 1: row 7 gives 8 digits, the same number as the edit
    // field's maximum length. The loop ends on row 4, which leaves a display of 5 digits for the
    // checks below.
    for (int Row : {0, 7, 4}) {
        F->SelStellen->SetPosition(Row);
        F->SelStellen->onChanging(F->SelStellen);
        EXPECT_EQ(D->DispSize(), Row + 1);
    }
    // No handler is called by hand here: setting the text alone has to update the display.
    F->EditVal->SetText("1234");
    EXPECT_EQ(D->ValueStr(), "1234");
    EXPECT_EQ(F->EditVal->MaxLength(), 8);
    // The row number works like two bits: 1 stands for the LEDs and 2 for the text, so row 3 has
    // both.
    struct {
        int Item;
        bool Leds, Text;
    } const LT[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& C : LT) {
        Pick(F->SelLedText, C.Item);
        EXPECT_EQ(D->LedEnable(), C.Leds);
        EXPECT_EQ(D->TextEnable(), C.Text);
    }
    Pick(F->SelBack, 1);
    Pick(F->SelDigits, 3);
    EXPECT_EQ(D->ColBack(), clGray);
    EXPECT_EQ(D->ColSegm(), clAqua);
    Pick(F->SelLed1, 1);
    EXPECT_TRUE(D->LedOn1());
    // The paints are flushed before each picture, otherwise the second could still show the
    // upright digits. The flag alone would not prove that the drawing changed.
    TestSeams::FlushPaints();
    const QImage Upright = TestSeams::Surface(D);
    TestSeams::Click(F->ItalicCheck, 5, 5);
    EXPECT_TRUE(D->DispItalic());
    TestSeams::FlushPaints();
    EXPECT_NE(TestSeams::Surface(D), Upright) << "the digits lean";

    // "H" at 10 halves the height and the font follows
    const int W0 = F->W0, H0 = F->H0;
    F->ScrollH->SetPosition(10);
    // Each step of the scroll bar takes a twentieth of the original height off, in whole numbers:
    // with H0 = 101, position 10 takes off 50 and leaves 51. The font is a quarter of the new
    // height less one, so a height of 80 gives 19.
    EXPECT_EQ(D->Height(), H0 - H0 * 10 / 20);
    EXPECT_EQ(D->Font()->Size(), D->Height() / 4 - 1);
    F->ScrollW->SetPosition(10);
    EXPECT_EQ(D->Width(), W0 + W0 / 2);
    // Back at 0 the width must be exactly W0. That holds only if the size is worked out from the
    // original width and not from the current one, where the rounding would add up.
    F->ScrollW->SetPosition(0);
    EXPECT_EQ(D->Width(), W0);
}

TEST_F(CtrlTimForm, LampsFollowTheCountDown) {
    TCtrlTimDemo* F = Form.get();
    TCtrlTimer* T = F->CtrlTimer;
    EXPECT_EQ(F->Caption(), "Control Timer Demo");
    EXPECT_EQ(T->Resolution(), tcHHMMSS);
    EXPECT_EQ(T->StartTime()->ValueSeconds(), 40);
    EXPECT_EQ(F->Trigger1->Text(), "Trigger 1");
    EXPECT_EQ(F->Trigger1->Text2(), "reset");
    EXPECT_EQ(F->CloseBtn->ModalResult(), mrCancel);

    PressRun(T);
    ASSERT_EQ(T->Mode(), run);
    // 19 * 11 = 209 ticks. From the start time of 40 seconds the count passes 30 and sets off the
    // first trigger, while the second must still say "reset".
    Ticks(19 * 11);  // a little over ten seconds: trigger 1 at 30 s
    EXPECT_EQ(F->Trigger1->Text2(), "triggered");
    EXPECT_TRUE(F->Trigger1->BlinkOn());
    EXPECT_EQ(F->Trigger2->Text2(), "reset");
    // With 19 * 31 = 589 more ticks the run has had 42 seconds' worth, enough to pass the start
    // time of 40 and reach the end.
    Ticks(19 * 31);
    EXPECT_EQ(F->Trigger3->Text2(), "triggered");
    EXPECT_EQ(F->Elapsed->Text2(), "elapsed");
    EXPECT_TRUE(F->Elapsed->BlinkOn());

    // a change of the resolution resets first: the lamps say "reset" again
    PressRun(T);
    Ticks(19 * 11);
    // An ASSERT, because a lamp that was not "triggered" at this point would make the "reset"
    // checks below pass without any reset.
    ASSERT_EQ(F->Trigger1->Text2(), "triggered");
    F->ResSpin->SetPosition(3);
    F->ResSpin->onChanged(F->ResSpin);
    EXPECT_EQ(T->Mode(), reset);
    EXPECT_EQ(T->Resolution(), tcMMSS);
    EXPECT_EQ(T->Width(), 240);
    for (TPictButton* P : {F->Trigger1, F->Trigger2, F->Trigger3, F->Elapsed}) {
        EXPECT_EQ(P->Text2(), "reset");
        EXPECT_FALSE(P->BlinkOn());
    }
    // One width per row of the resolution list: 160 for rows 0 to 2, 240 for rows 3 and 4, and 320
    // for row 5. The timer must be resized on each change, also where the width stays the same.
    const int Widths[] = {160, 160, 160, 240, 240, 320};
    for (int I = 0; I < 6; ++I) {
        F->ResSpin->SetPosition(I);
        F->ResSpin->onChanged(F->ResSpin);
        EXPECT_EQ(T->Width(), Widths[I]);
    }

    // The same row means different colours in the two lists: 2 is clRed for the segments and
    // clNavy for the background.
    F->Disp7Scol->SetPosition(2);
    F->Disp7Scol->onChanged(F->Disp7Scol);
    EXPECT_EQ(T->ColSegm(), clRed);
    F->DispBgCol->SetPosition(2);
    F->DispBgCol->onChanged(F->DispBgCol);
    EXPECT_EQ(T->ColBack(), clNavy);
    TestSeams::Click(F->ItalicLed, 8, 10);
    EXPECT_TRUE(T->DispItalic());
}

// Like the round-meter pictures, this saves without comparing. The unique_ptr destroys each form
// at the end of its turn, so two of these forms never exist together.
TEST(PanelFormPictures, Saved) {
    std::function<TForm*()> Makes[] = {[] { return new TMeterHDemo(nullptr); },
                                       [] { return new TMeterVDemo(nullptr); },
                                       [] { return new TGaugeDemo(nullptr); },
                                       [] { return new TMagicEyeDemo(nullptr); },
                                       [] { return new TDisp7sDemo(nullptr); },
                                       [] { return new TCtrlTimDemo(nullptr); }};
    const char* Names[] = {"meterh", "meterv", "gauge", "magiceye", "disp7s", "ctrltim"};
    for (int I = 0; I < 6; ++I) {
        std::unique_ptr<TForm> F(Makes[I]());
        F->Show();
        TestSeams::FlushPaints();
        TestSupport::SavePng(TestSeams::Grab(F.get()), std::string("vandor_t_") + Names[I] + ".png");
    }
}
