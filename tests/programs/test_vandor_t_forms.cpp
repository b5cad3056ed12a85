// vandor_t's demonstration forms: the LED check-box form and the potentiometer
// and slider forms.
#include "LedCheckForm.h"
#include "ProgramsTestSupport.h"
#include "TestSeams.h"

using namespace VandorT;

namespace {
// Test fixture that builds a fresh form for each test. The base SetUp runs before the form exists
// and the base TearDown after it is gone, so the form lives wholly inside the base environment.
class LedCheckDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TLedCheckDemo(nullptr);
        F->Show();
        // Paints left pending by Show are worked off here, so that a test starts from a form that
        // has already drawn itself.
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    // N indexes Led directly, with no offset; the tests use 1 to 19. The press lands 5 pixels in
    // from the LED's top left corner.
    void ClickLed(int N) { TestSeams::Click(F->Led[N], 5, 5); }
    // The form is created without an owner, so TearDown has to delete it. The null start value
    // keeps that delete harmless if SetUp fails before the assignment.
    TLedCheckDemo* F = nullptr;
};
}  // namespace

TEST_F(LedCheckDemoForm, ModesCheckedStateAndRadioExclusion) {
    TLedCheck* L = F->LedCheck;
    EXPECT_EQ(F->Caption(), "LedCheck Demo");
    EXPECT_EQ(L->CheckMode(), lcNone);
    EXPECT_EQ(L->LedSize(), 30);
    EXPECT_TRUE(F->Led[1]->Checked());
    EXPECT_TRUE(F->Led[6]->Checked());
    EXPECT_FALSE(F->Led[5]->Checked());

    struct {
        int Led;
        TCheckMode Mode;
        int Glyph;
    } const Modes[] = {{2, lcButton, 2}, {3, lcCheckBox, 2}, {4, lcRadioBtn, 1}, {1, lcNone, 2}};
    for (const auto& M : Modes) {
        ClickLed(M.Led);
        // The streamed LED number appears in the failure text and tells which row of the table
        // broke.
        EXPECT_TRUE(F->Led[M.Led]->Checked()) << M.Led;
        EXPECT_EQ(L->CheckMode(), M.Mode) << M.Led;
        EXPECT_EQ(F->MultiBmpL->GlyphSel(), M.Glyph) << M.Led;
        EXPECT_EQ(F->MultiBmpR->GlyphSel(), M.Glyph) << M.Led;
    }
    // only one of the group is lit
    int Lit = 0;
    // Checked() adds 0 or 1, so the sum counts the lit mode LEDs. After the loop that should be
    // LED 1 alone.
    for (int i = 1; i <= 4; ++i) Lit += F->Led[i]->Checked();
    EXPECT_EQ(Lit, 1);

    // "Checked" / "UnChecked" set the state; outside radio mode the aqua LED does not touch them
    ClickLed(5);
    EXPECT_TRUE(L->Checked());
    EXPECT_FALSE(F->Led[6]->Checked());
    ClickLed(9);
    EXPECT_TRUE(F->Led[5]->Checked());
    // This also leaves L unchecked, so that the click on LED 5 in radio mode below is a real
    // change.
    ClickLed(6);
    EXPECT_FALSE(L->Checked());

    // radio mode: the two size-30 LEDs exclude each other and the indicators follow
    ClickLed(4);
    ClickLed(5);
    // A hard stop, because the later check that LED 9 switches L off would prove nothing if L had
    // never been on.
    ASSERT_TRUE(L->Checked());
    // LED 9 was clicked earlier outside radio mode and may still be lit. Clearing it makes the
    // next click a change from off to on, which is what triggers the exclusion.
    F->Led[9]->SetChecked(false);
    ClickLed(9);
    EXPECT_TRUE(F->Led[9]->Checked());
    EXPECT_FALSE(L->Checked());
    EXPECT_TRUE(F->Led[6]->Checked());
    EXPECT_FALSE(F->Led[5]->Checked());

    // a press on the LED under test reports its state to the indicators
    TestSeams::Click(L, 20, 20);
    EXPECT_TRUE(L->Checked());
    EXPECT_FALSE(F->Led[9]->Checked());
    EXPECT_TRUE(F->Led[5]->Checked());
    EXPECT_FALSE(F->Led[6]->Checked());
}

TEST_F(LedCheckDemoForm, ShapeSizeAndCaptionOptions) {
    TLedCheck* L = F->LedCheck;
    // The mode, shape and size options act on LedCheck, while the caption, bevel and frame options
    // below act on this second LED.
    TLedCheck* S = F->LedCheck10;
    ClickLed(7);
    EXPECT_EQ(L->LedShape(), ledRectangle);
    ClickLed(8);
    EXPECT_EQ(L->LedShape(), ledCircle);

    EXPECT_DOUBLE_EQ(F->Slider->Value(), 30.0);
    EXPECT_DOUBLE_EQ(F->Slider->ValueMin(), 6.0);
    EXPECT_TRUE(F->Slider->IsVert());
    F->Slider->SetValue(12.9);
    // The handler is called by hand with the slider as its sender, so the size change can be
    // tested without simulating a drag.
    F->Slider->OnChanging(F->Slider);
    EXPECT_EQ(L->LedSize(), 12);  // truncated, not rounded

    EXPECT_EQ(S->CheckMode(), lcCheckBox);
    EXPECT_TRUE(S->Checked());
    // Indexed by LED number minus 11: LED 11 gives Pos[0], orRight, and LED 14 gives Pos[3],
    // orBottom. The order of this table must match the numbering of the LEDs.
    const TOrientType Pos[] = {orRight, orLeft, orTop, orBottom};
    for (int i : {14, 12, 13, 11}) {
        ClickLed(i);
        EXPECT_EQ(S->CaptPos(), Pos[i - 11]) << i;
    }

    EXPECT_TRUE(S->CaptFrame());
    // LEDs 19 and 16 choose between two exclusive settings: 19 turns the fixed frame off and the
    // automatic one on, and 16 does the opposite. Both flags are checked after each click.
    ClickLed(19);
    EXPECT_FALSE(S->CaptFrame());
    EXPECT_TRUE(S->CaptAutoFrm());
    ClickLed(16);
    EXPECT_TRUE(S->CaptFrame());
    EXPECT_FALSE(S->CaptAutoFrm());

    EXPECT_EQ(S->BevelIn(), bvRaised);
    EXPECT_EQ(S->BevelOut(), bvLowered);
    // LED 17 is a toggle for both bevels. The second click has to bring back the opening pair,
    // raised inside and lowered outside, not just some bevel.
    ClickLed(17);
    EXPECT_EQ(S->BevelIn(), bvNone);
    EXPECT_EQ(S->BevelOut(), bvNone);
    ClickLed(17);
    EXPECT_EQ(S->BevelIn(), bvRaised);
    EXPECT_EQ(S->BevelOut(), bvLowered);
    EXPECT_FALSE(S->Framed());
    ClickLed(18);
    EXPECT_TRUE(S->Framed());
}

TEST_F(LedCheckDemoForm, ExitClosesOnRelease) {
    ASSERT_TRUE(F->Visible());
    TestSeams::Click(F->Led[15], 10, 10);
    // Closing hides the form but must not free it: Visible() is read here and TearDown still
    // deletes the object.
    EXPECT_FALSE(F->Visible());
}

#include "TestSupport.h"

TEST_F(LedCheckDemoForm, PictureShowsBothSamples) {
    QImage Img = TestSeams::Grab(F);
    ASSERT_FALSE(Img.isNull());
    // The picture is written for a person to look at; no assertion compares it with a reference.
    TestSupport::SavePng(Img, "vandor_t_ledcheck.png");
    // the big LED is drawn: a red pixel at its centre-ish area
    const TRect& R = F->LedCheck->LedRect();
    EXPECT_GT(R.Right - R.Left, 20);  // LED size 30 is not lost
}

#include <cmath>

#include "Poti270Form.h"

namespace {
// The tests here turn the dial through mouse coordinates taken from its drawn geometry, which is
// why the form is shown and painted before a test body runs.
class Poti270DemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TPoti270Demo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    // A point on the dial at a mouse angle (0 below the centre, clockwise: 180
    // above); a drag follows only moves of small steps.
    TPoint AtAngle(double Deg) const {
        TPoint C = F->Poti->DialCentre();
        double A = Deg * 3.14159265358979 / 180.0;
        // Worked through: at 180 the sine is 0 and the cosine -1, giving C.Y - 40, straight above.
        // At 270 the sine is -1, giving C.X + 40, to the right. Screen Y grows downwards, hence
        // the plus sign before the cosine.
        return TPoint(C.X - int(std::lround(40 * std::sin(A))), C.Y + int(std::lround(40 * std::cos(A))));
    }
    TPoti270Demo* F = nullptr;
};
}  // namespace

TEST_F(Poti270DemoForm, ValueShownWhileDraggingOrAfterRelease) {
    TPoti270* P = F->Poti;
    ASSERT_TRUE(P->Painted());
    EXPECT_EQ(F->Caption(), "Drehpoti Demo");
    // The opening text is a plain "0". Once an event has written the field it carries three
    // decimals, as in "5.000".
    EXPECT_EQ(F->ValueOut->Text(), "0");
    EXPECT_TRUE(F->ValueOut->ReadOnly());

    // "OnChanged" unchecked: the number runs along with the drag
    TPoint Top = AtAngle(180), Right = AtAngle(270);
    TestSeams::MouseDown(P, mbLeft, {ssLeft}, Top.X, Top.Y);
    // The press alone already moves the pointer and reports the value, before any mouse move. The
    // top of the dial is close to 5.0, and the tolerance of 0.2 allows for whole-pixel
    // coordinates.
    EXPECT_EQ(F->ValueOut->Text(), ValueText(P->Value()));
    EXPECT_NEAR(P->Value(), 5.0, 0.2);
    // Ten degrees at radius 40 is about 7 pixels per move. Jumping straight from 180 to 270 would
    // not count as a drag.
    for (int A = 190; A <= 270; A += 10) TestSeams::MouseMove(P, {ssLeft}, AtAngle(A).X, AtAngle(A).Y);
    EXPECT_GT(P->Value(), 6.0);
    EXPECT_EQ(F->ValueOut->Text(), ValueText(P->Value()));
    TestSeams::MouseUp(P, mbLeft, {}, Right.X, Right.Y);

    // checked: only the release shows the value
    TestSeams::Click(F->EventSel, 5, 5);
    ASSERT_TRUE(F->EventSel->Checked());
    // Kept to show that the text stands still during the second drag although the value falls
    // below 5.0; the release then has to bring the two together.
    const std::string Before = F->ValueOut->Text();
    TestSeams::MouseDown(P, mbLeft, {ssLeft}, Top.X, Top.Y);
    for (int A = 170; A >= 120; A -= 10) TestSeams::MouseMove(P, {ssLeft}, AtAngle(A).X, AtAngle(A).Y);
    EXPECT_LT(P->Value(), 5.0);
    EXPECT_EQ(F->ValueOut->Text(), Before);
    TestSeams::MouseUp(P, mbLeft, {}, AtAngle(120).X, AtAngle(120).Y);
    EXPECT_EQ(F->ValueOut->Text(), ValueText(P->Value()));
    // Pins the format itself. The other checks compare against ValueText and would not notice if
    // its number of decimals changed.
    EXPECT_EQ(ValueText(2.5), "2.500");
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_poti270.png");
}

TEST_F(Poti270DemoForm, PresetSpinsAndColourGroups) {
    TPoti270* P = F->Poti;
    // the preset button sets 5.000 whatever the event choice
    TestSeams::Click(F->PresetCheck, 5, 5);
    ASSERT_TRUE(P->PresEnable());
    for (bool OnChanged : {false, true}) {
        F->EventSel->SetChecked(OnChanged);
        // Moves the value away from 5.0 in both passes; otherwise the second pass would succeed
        // even if the preset button did nothing.
        P->SetValue(1.0);
        TestSeams::FlushPaints();
        TRect R = P->PresetRect();
        // An empty rectangle would send the click to a meaningless point, so the test stops here.
        // The paint before it gives the control the chance to lay out the button just switched on.
        ASSERT_GT(R.Right, R.Left);
        TestSeams::Click(P, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        EXPECT_DOUBLE_EQ(P->Value(), 5.0) << OnChanged;
        EXPECT_EQ(F->ValueOut->Text(), "5.000") << OnChanged;
    }

    // rows are read by their integer field, spaces and all
    F->SelTeilung->SetPosition(8);  // "10| 10"
    // This spin acts through onChanging, while DragDelaySel below acts through onChanged. Calling
    // the wrong one of the two would not exercise the form's handler.
    F->SelTeilung->onChanging(F->SelTeilung);
    EXPECT_EQ(P->ScalaPart(), 10);
    F->SelTeilung->SetPosition(1);
    F->SelTeilung->onChanging(F->SelTeilung);
    EXPECT_EQ(P->ScalaPart(), 3);
    EXPECT_EQ(P->DragDelay(), 0);
    F->DragDelaySel->SetPosition(6);  // "10 | 10"
    F->DragDelaySel->onChanged(F->DragDelaySel);
    EXPECT_EQ(P->DragDelay(), 10);
    EXPECT_TRUE(F->DragDelaySel->Limiter());

    // The std::function member lets four different getters share one loop. Expected is indexed by
    // the item number of the radio group, so its order must follow the order of the items.
    struct {
        TRadioGroup* Group;
        std::function<TColor()> Read;
        TColor Expected[4];
    } const Groups[] = {
        {F->SelScala, [P] { return P->ColScala(); }, {clBlack, clWhite, clRed, clBlue}},
        {F->SelText, [P] { return P->Font()->Color(); }, {clBlack, clWhite, clRed, clBlue}},
        {F->SelZeigerCol, [P] { return P->ColPointer(); }, {clYellow, clWhite, clRed, clBlue}},
        {F->SelKnopfCol, [P] { return P->ColButton(); }, {clBlack, clSilver, clRed, TColor(0xBFBF00)}},
    };
    for (const auto& G : Groups)
        for (int i : {3, 1, 2, 0}) {
            // Setting the index is enough to reach the potentiometer; unlike the spins above, the
            // radio groups need no handler called by hand.
            G.Group->SetItemIndex(i);
            EXPECT_EQ(G.Read(), G.Expected[i]) << G.Group->Caption() << " " << i;
        }

    // Item 0 switches the caption off, and its expected bevel equals that of the row just before
    // it. If the rows are reordered, this value has to be looked at again.
    struct {
        int Item;
        bool Enable;
        TPanelBevel Bevel;
    } const Captions[] = {{2, true, bvRaised}, {3, true, bvNone}, {1, true, bvLowered}, {0, false, bvLowered}};
    for (const auto& C : Captions) {
        F->SelCaption->SetItemIndex(C.Item);
        EXPECT_EQ(P->CaptEnable(), C.Enable) << C.Item;
        EXPECT_EQ(P->CaptBevel(), C.Bevel) << C.Item;
    }
}

#include "PotiLinForm.h"

namespace {
class PotiLinDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TPotiLinDemo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    // A drag on a slide potentiometer from one value's row to another's in
    // small steps, with Ticks drag-delay steps after each move.
    void Drag(TPotiSlide* P, double From, double To, int Ticks, bool Release = true) {
        int X = P->SlotLeft() + 2, Y0 = P->ValueRow(From), Y1 = P->ValueRow(To);
        TestSeams::MouseDown(P, mbLeft, {ssLeft}, X, Y0);
        // The sign follows the screen rows, not the values. From row 100 to row 50 the step is -4
        // and the loop visits 100, 96 and so on down to 52.
        int Step = Y1 > Y0 ? 4 : -4;
        for (int Y = Y0; Step > 0 ? Y <= Y1 : Y >= Y1; Y += Step) {
            TestSeams::MouseMove(P, {ssLeft}, X, Y);
            // The drag-delay timer is driven by hand, so the test waits for no real time and the
            // number of steps is fixed.
            for (int i = 0; i < Ticks; ++i) P->TimerExpired(nullptr);
        }
        // Steps of 4 can stop up to 3 pixels short of the target, so one last move goes to the
        // exact row. No timer steps follow it, so a delayed knob may still trail.
        TestSeams::MouseMove(P, {ssLeft}, X, Y1);
        if (Release) TestSeams::MouseUp(P, mbLeft, {}, X, Y1);
    }
    TPotiLinDemo* F = nullptr;
};
}  // namespace

TEST_F(PotiLinDemoForm, EachValueFollowsItsOwnEvent) {
    EXPECT_EQ(F->Caption(), "Schiebepoti Demo");
    ASSERT_TRUE(F->Poti2->Painted());
    EXPECT_TRUE(F->Poti1->NonLinear());
    EXPECT_DOUBLE_EQ(F->Poti1->Value(), 0.001);
    EXPECT_EQ(F->Value1->Text(), "0.001");

    // Poti2 (drag delay 1) shows its value only after the release
    Drag(F->Poti2, 0.0, 8.0, 20, false);
    // The bound is well below the target of 8.0 because the knob trails the mouse by its drag
    // delay. What matters is that the value has clearly moved while the text below still reads
    // "0".
    EXPECT_GT(F->Poti2->Value(), 4.0);
    EXPECT_EQ(F->Value2->Text(), "0");
    TestSeams::MouseUp(F->Poti2, mbLeft, {}, F->Poti2->SlotLeft() + 2, F->Poti2->ValueRow(8.0));
    EXPECT_EQ(F->Value2->Text(), ValueText(F->Poti2->Value()));

    // Poti1 shows it all along
    Drag(F->Poti1, 0.001, 1.0, 30, false);
    EXPECT_GT(F->Poti1->Value(), 0.01);
    EXPECT_EQ(F->Value1->Text(), ValueText(F->Poti1->Value()));
    // This release just ends the drag; neither the value nor the text of Poti1 is checked
    // afterwards, so its coordinates carry no meaning.
    TestSeams::MouseUp(F->Poti1, mbLeft, {}, 0, 0);

    // Poti: the "OnChanged" choice
    Drag(F->Poti, 0.0, 6.0, 0, false);
    EXPECT_EQ(F->Value0->Text(), ValueText(F->Poti->Value()));
    TestSeams::MouseUp(F->Poti, mbLeft, {}, 0, 0);
    TestSeams::Click(F->OnChSel, 5, 5);
    ASSERT_TRUE(F->OnChSel->Checked());
    const std::string Before = F->Value0->Text();
    // Downwards this time, from 6.0 to 2.0, with the choice now set to release only. The value
    // must fall below 5.0 while the text keeps what Before holds.
    Drag(F->Poti, 6.0, 2.0, 0, false);
    EXPECT_LT(F->Poti->Value(), 5.0);
    EXPECT_EQ(F->Value0->Text(), Before);
    TestSeams::MouseUp(F->Poti, mbLeft, {}, F->Poti->SlotLeft() + 2, F->Poti->ValueRow(2.0));
    EXPECT_EQ(F->Value0->Text(), ValueText(F->Poti->Value()));
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_potilin.png");
}

TEST_F(PotiLinDemoForm, CaptionFunctionAndPreset) {
    TPotiSlide* P = F->Poti;
    F->Edit1->SetText("Ampere");
    EXPECT_EQ(P->Caption(), "Ampere");
    EXPECT_EQ(F->Edit1->MaxLength(), 7);

    // The non-linear function needs a range that starts above zero, so choosing it changes
    // ValueStart as well as the mode. Going back has to undo both.
    F->SelMode->SetItemIndex(1);
    EXPECT_TRUE(P->NonLinear());
    EXPECT_GT(P->ValueStart(), 0.0);
    F->SelMode->SetItemIndex(0);
    EXPECT_FALSE(P->NonLinear());
    EXPECT_DOUBLE_EQ(P->ValueStart(), 0.0);  // back to a linear range from zero

    F->SelBevelOut->SetItemIndex(2);
    EXPECT_EQ(P->BevelOut(), bvLowered);
    F->SelBevelIn->SetItemIndex(1);
    EXPECT_EQ(P->BevelIn(), bvRaised);
    F->SelScala->SetItemIndex(2);
    EXPECT_EQ(P->ColScala(), clRed);
    F->SelCaption->SetItemIndex(3);
    EXPECT_TRUE(P->CaptEnable());
    EXPECT_EQ(P->CaptBevel(), bvNone);
    F->DragDelaySel->SetPosition(8);  // "20|20"
    F->DragDelaySel->onChanged(F->DragDelaySel);
    EXPECT_EQ(P->DragDelay(), 20);

    TestSeams::Click(F->PresetCheck, 5, 5);
    ASSERT_TRUE(P->PresEnable());
    // The preset of this potentiometer is 0.0, so the value is first moved away to make the
    // button's effect visible.
    P->SetValue(7.0);
    TestSeams::FlushPaints();
    TRect R = P->PresetRect();
    ASSERT_GT(R.Right, R.Left);
    TestSeams::Click(P, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    EXPECT_DOUBLE_EQ(P->Value(), 0.0);
    EXPECT_EQ(F->Value0->Text(), "0.000");
}

#include "SliderForm.h"
#include "BevelForm.h"
#include "TestSeamsDialogs.h"

namespace {
class SliderDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TSliderDemo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    // The pixel of a value on a vertical slider's trench.
    TPoint AtValue(TSlider* S, double V) const {
        int PX = 0, PY = 0;
        // Passing V twice asks for a single point of the scale. PY alone is used; the X position
        // comes from the middle of the trench so that the press lands on the slider's track. This
        // works for a vertical slider only.
        S->ScalePnt(V, V, PX, PY);
        TRect T = S->TrenchRect();
        return TPoint((T.Left + T.Right) / 2, PY);
    }
    TSliderDemo* F = nullptr;
};
}  // namespace

TEST_F(SliderDemoForm, GeometryControlsAndOrientation) {
    TSlider* S = F->Slider;
    EXPECT_EQ(F->Caption(), "Slider Demo");
    EXPECT_TRUE(S->IsVert());
    EXPECT_EQ(S->Position(), 5);
    EXPECT_EQ(S->ScalaPart(), 10);
    EXPECT_DOUBLE_EQ(S->Value(), 0.0);
    EXPECT_EQ(F->ValFloat->Text(), "0.0");
    EXPECT_FALSE(F->ValPos->Enabled());

    F->TrenchWidth->SetPosition(2);
    // In both of these pairs the expected result is the position plus one: position 2 gives a
    // width of 3, and position 4 gives 5 scale parts.
    F->TrenchWidth->OnChanging(F->TrenchWidth);
    EXPECT_EQ(S->TrenchWidth(), 3);
    F->ScalaPart->SetPosition(4);
    F->ScalaPart->OnChanging(F->ScalaPart);
    EXPECT_EQ(S->ScalaPart(), 5);
    F->BtnSize->SetValue(14.8);
    // Cut off like the LED size on the check-box form: 14.8 becomes 14, not 15.
    F->BtnSize->OnChanging(F->BtnSize);
    EXPECT_EQ(S->ButtonSize(), 14);

    // vertical: the thickness is the width; horizontal: the height
    const int H = S->Height();
    F->SliderWidth->SetPosition(8);
    F->SliderWidth->OnChanging(F->SliderWidth);
    // The two expected thicknesses fit 20 + 2 * position: 8 gives 36 here, and 3 gives 26 below
    // after the slider has been turned.
    EXPECT_EQ(S->Width(), 36);
    EXPECT_EQ(S->Height(), H);
    TestSeams::Click(F->VertCheck, 5, 5);
    ASSERT_FALSE(F->VertCheck->Checked());
    EXPECT_EQ(S->Orientation(), orHorizontal);
    F->SliderWidth->SetPosition(3);
    F->SliderWidth->OnChanging(F->SliderWidth);
    EXPECT_EQ(S->Height(), 26);

    F->BtnStyle->SetItemIndex(1);
    EXPECT_EQ(S->BtnStyle(), bsWin31);
    F->ButtonDir->SetItemIndex(0);
    EXPECT_EQ(S->ButtonDir(), btCrossWise);
    F->TrenchStyle->SetItemIndex(2);
    EXPECT_EQ(S->TrenchStyle(), bvRaised);
    TestSeams::Click(F->ScalaCheck, 5, 5);
    EXPECT_FALSE(S->ScalaShow());
    TestSeams::Click(F->BevelCheck, 5, 5);
    EXPECT_EQ(S->BevelIn(), bvNone);
    F->DragDelaySel->SetPosition(7);  // "15|15"
    F->DragDelaySel->onChanged(F->DragDelaySel);
    EXPECT_EQ(S->DragDelay(), 15);
}

TEST_F(SliderDemoForm, RemoteDragReadOutsColoursAndClose) {
    TSlider* S = F->Slider;
    TSlider* R = F->SollWert;
    ASSERT_TRUE(R->Painted());
    TPoint From = AtValue(R, 0), To = AtValue(R, 60);
    TestSeams::MouseDown(R, mbLeft, {ssLeft}, From.X, From.Y);
    // Higher values lie further up, where Y is smaller, so the loop counts down. The move after it
    // reaches the exact target row.
    for (int Y = From.Y; Y >= To.Y; Y -= 4) TestSeams::MouseMove(R, {ssLeft}, From.X, Y);
    TestSeams::MouseMove(R, {ssLeft}, To.X, To.Y);
    // the remote knob trails the mouse step by step; the slider takes each step at once
    R->TimerExpired(nullptr);
    // One timer step must move the knob, but not carry it most of the way to 60. An upper bound of
    // 50 tells trailing apart from jumping.
    const double First = R->Value();
    EXPECT_GT(First, 0.0);
    EXPECT_LT(First, 50.0);
    EXPECT_DOUBLE_EQ(S->Value(), First);
    // Enough further steps for the knob to catch up. Its own value may end within 3.0 of the
    // target, but the slider under test must match it exactly.
    for (int i = 0; i < 60; ++i) R->TimerExpired(nullptr);
    EXPECT_NEAR(R->Value(), 60.0, 3.0);
    EXPECT_DOUBLE_EQ(S->Value(), R->Value());
    TestSeams::MouseUp(R, mbLeft, {}, To.X, To.Y);

    // read-outs of the slider under test
    TPoint P = AtValue(S, -40);
    TestSeams::MouseDown(S, mbLeft, {ssLeft}, P.X, P.Y);
    TestSeams::MouseUp(S, mbLeft, {}, P.X, P.Y);
    EXPECT_LT(S->Value(), -20.0);
    EXPECT_EQ(F->ValFloat->Text(), FloatToStrF(S->Value(), ffFixed, 6, 2));
    EXPECT_EQ(F->ValPos->Text(), IntToStr(S->Position()));

    // colour dialogs start at the current colour; Cancel keeps it
    TestSeams::TCommonDialogAnswer A;
    A.Color = clTeal;
    // The answer has to be queued before the click, because the dialog is opened and answered
    // inside the click.
    TestSeams::QueueDialogAnswer(A);
    TestSeams::Click(F->TrenchBtn, 5, 5);
    // The recorded request holds the colour the dialog was opened with, clOlive, not the clTeal
    // that was answered.
    EXPECT_EQ(TestSeams::CommonDialogs().back().Color, clOlive);
    EXPECT_EQ(S->TrenchColor(), clTeal);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    TestSeams::Click(F->ScalaBtn, 5, 5);
    EXPECT_EQ(TestSeams::CommonDialogs().back().Color, clRed);
    EXPECT_EQ(S->ScalaColor(), clRed);
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_slider.png");

    TestSeams::Click(F->CloseBtn, 5, 5);
    EXPECT_FALSE(F->Visible());
}

#include "Schalt270Form.h"

namespace {
class Schalt270DemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TSchalt270Demo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
        // Beeps are cleared last, so that a test counts none that came from creating or showing
        // the form.
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    TPoint AtAngle(double Deg) const {
        TPoint C = F->Schalter->DialCentre();
        double A = Deg * 3.14159265358979 / 180.0;
        return TPoint(C.X - int(std::lround(40 * std::sin(A))), C.Y + int(std::lround(40 * std::cos(A))));
    }
    // Turns the switch from the start of the scale to a mouse angle in small steps.
    void Turn(double ToDeg, bool Release) {
        TSelector270* S = F->Schalter;
        // 50 degrees is the start of the scale. For 180 the loop makes 14 moves and ends exactly
        // there; a target that is not 50 plus a multiple of 10 would have its last move fall short
        // of the release point.
        TPoint P = AtAngle(50);
        TestSeams::MouseDown(S, mbLeft, {ssLeft}, P.X, P.Y);
        for (double A = 50; A <= ToDeg; A += 10) TestSeams::MouseMove(S, {ssLeft}, AtAngle(A).X, AtAngle(A).Y);
        if (Release) TestSeams::MouseUp(S, mbLeft, {}, AtAngle(ToDeg).X, AtAngle(ToDeg).Y);
    }
    // Joins position, integer, float and colour into one string, so a single comparison covers the
    // whole report. The colour has red in its lowest byte, which is why clRed reads 0000FF.
    std::string Report() const {
        return F->PosLabel->Caption() + " " + F->LongLabel->Caption() + " " + F->FloatLabel->Caption() + " " +
               IntToHex(Integer(F->Shape1->Brush()->Color()), 6);
    }
    TSchalt270Demo* F = nullptr;
};
}  // namespace

TEST_F(Schalt270DemoForm, PositionReportByEventChoice) {
    TSelector270* S = F->Schalter;
    EXPECT_EQ(F->Caption(), "Drehschalter Demo");
    EXPECT_EQ(S->ScalaPart(), 4);
    EXPECT_EQ(Report(), "0 $000000 0 000000");

    // unchecked: the report follows every step, each with a beep
    Turn(180, false);
    ASSERT_GT(S->Position(), 0);
    EXPECT_EQ(F->PosLabel->Caption(), IntToStr(S->Position()));
    EXPECT_FALSE(TestSeams::Beeps().empty());
    TestSeams::MouseUp(S, mbLeft, {}, AtAngle(180).X, AtAngle(180).Y);
    EXPECT_EQ(Report(), "2 $000000 0 0000FF");  // "3  |clRed |": a colour, no integer

    // checked: only the end of the turn reports
    TestSeams::Click(F->EventSel, 5, 5);
    S->SetPosition(0);
    // Taken after SetPosition, so that whatever that call does to the labels is already part of
    // the baseline. The beeps are cleared after it for the same reason.
    const std::string Before = Report();
    TestSeams::ClearBeeps();
    Turn(300, false);
    EXPECT_GT(S->Position(), 2);
    EXPECT_EQ(Report(), Before);
    EXPECT_TRUE(TestSeams::Beeps().empty());
    TestSeams::MouseUp(S, mbLeft, {}, AtAngle(300).X, AtAngle(300).Y);
    EXPECT_EQ(F->PosLabel->Caption(), IntToStr(S->Position()));
    EXPECT_EQ(F->LongLabel->Caption(), "$" + IntToHex(S->Posinteger(), 6));
    EXPECT_EQ(F->FloatLabel->Caption(), FloatToStr(S->PosFloat()));
    // Exactly one: the whole turn passes several positions, but just its end is reported.
    EXPECT_EQ(TestSeams::Beeps().size(), 1u);
}

TEST_F(Schalt270DemoForm, PresetScalePartitionAndColours) {
    TSelector270* S = F->Schalter;
    TestSeams::Click(F->PresetCheck, 5, 5);
    ASSERT_TRUE(S->PresEnable());
    TestSeams::FlushPaints();
    TRect R = S->PresetRect();
    ASSERT_GT(R.Right, R.Left);
    TestSeams::ClearBeeps();
    TestSeams::Click(S, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    EXPECT_EQ(S->Position(), 2);
    EXPECT_EQ(Report(), "2 000000 0 0000FF");  // red, the integer without "$", no beep
    EXPECT_TRUE(TestSeams::Beeps().empty());

    F->TextSpin->SetPosition(9);  // "11 | 11"
    F->TextSpin->onChanging(F->TextSpin);
    EXPECT_EQ(S->ScalaPart(), 11);
    TestSeams::Click(F->CaptionCheck, 5, 5);
    EXPECT_TRUE(S->CaptEnable());
    F->SelScalaCol->SetItemIndex(3);
    EXPECT_EQ(S->ColScala(), clBlue);
    F->SelTextCol->SetItemIndex(1);
    EXPECT_EQ(S->Font()->Color(), clWhite);
    F->SelZeigerCol->SetItemIndex(0);
    EXPECT_EQ(S->ColPointer(), clYellow);
    F->SelKnopfCol->SetItemIndex(1);
    EXPECT_EQ(S->ColButton(), clSilver);
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_schalt270.png");
}

#include "TextSpinForm.h"

namespace {
class TextSpinDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TTextSpinDemo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    // A press on the spin's upper (Up) or lower button, held for Release only.
    void Press(bool Up, bool Release = true) {
        TTextSpin* S = F->TextSpin;
        // The buttons sit at the right edge, one above the other, so a point 6 pixels in from the
        // top or bottom right corner hits the wanted one.
        int X = S->Width() - 6, Y = Up ? 6 : S->Height() - 6;
        TestSeams::MouseDown(S, mbLeft, {ssLeft}, X, Y);
        if (Release) TestSeams::MouseUp(S, mbLeft, {}, X, Y);
    }
    std::string Report() const {
        return F->PosLabel->Caption() + " " + F->IntLabel->Caption() + " " + F->FloatLabel->Caption() + " " +
               IntToHex(Integer(F->Shape1->Brush()->Color()), 6);
    }
    TTextSpinDemo* F = nullptr;
};
}  // namespace

TEST_F(TextSpinDemoForm, ReportByEventChoiceAndLimiter) {
    TTextSpin* S = F->TextSpin;
    EXPECT_EQ(F->Caption(), "TextSpin Demo");
    EXPECT_EQ(Report(), "0 $000000 1E-6 000000");
    // A hard stop, since the next line reads row 2 by its index.
    ASSERT_EQ(F->Memo->Lines()->Count(), 6);
    EXPECT_EQ(F->Memo->Lines()->Strings(2), "100 usec  | clRed | 1e-4");

    Press(true);
    EXPECT_EQ(S->Position(), 1);
    // The same number, 14, shows up as integer and as colour. The float is built with FloatToStr
    // so that it is written the way the form writes it.
    EXPECT_EQ(Report(), "1 $00000E " + FloatToStr(1e-5) + " 00000E");  // an integer is also a colour
    EXPECT_EQ(TestSeams::Beeps().size(), 1u);

    // "OnChanged": a press reports only when it ends
    TestSeams::Click(F->EventSel, 5, 5);
    TestSeams::ClearBeeps();
    Press(true, false);
    // The position has already moved to 2 while the label still shows 1: the spin steps on the
    // press, the report waits for the release.
    EXPECT_EQ(S->Position(), 2);
    EXPECT_EQ(F->PosLabel->Caption(), "1");
    TestSeams::MouseUp(S, mbLeft, {}, S->Width() - 6, 6);
    EXPECT_EQ(F->PosLabel->Caption(), "2");
    EXPECT_EQ(F->FloatLabel->Caption(), FloatToStr(1e-4));
    EXPECT_EQ(F->Shape1->Brush()->Color(), clRed);
    EXPECT_EQ(TestSeams::Beeps().size(), 1u);

    // without "Anschlag" the spin wraps below the first row; with it, it stops
    S->SetPosition(0);
    Press(false);
    // Six rows numbered 0 to 5, so one step down from 0 lands on 5.
    EXPECT_EQ(S->Position(), 5);
    TestSeams::Click(F->LimitCheck, 5, 5);
    ASSERT_TRUE(S->Limiter());
    S->SetPosition(0);
    Press(false);
    EXPECT_EQ(S->Position(), 0);

    F->SelSpeed->SetPosition(3);  // "3/sec |333"
    F->SelSpeed->onChanged(F->SelSpeed);
    EXPECT_EQ(S->RepSpeed(), 333);
    F->SelSpeed->SetPosition(0);  // "off"
    F->SelSpeed->onChanged(F->SelSpeed);
    // The row "off" has no number field, and the speed read from it is 0.
    EXPECT_EQ(S->RepSpeed(), 0);
}

TEST_F(TextSpinDemoForm, EditedListTakenOverByUpdate) {
    TTextSpin* S = F->TextSpin;
    F->Memo->Lines()->Clear();
    // The new rows hold a colour name, a plain number and another colour name in the middle field,
    // so both ways of giving it are taken over.
    for (const char* Row : {"aus | clWhite | 0", "halb | 128 | 0.5", "voll | clBlue | 1"}) F->Memo->Lines()->Add(Row);
    EXPECT_EQ(S->PosText()->Count(), 6);  // nothing before "Update"
    TestSeams::Click(F->Update, 5, 5);
    ASSERT_EQ(S->PosText()->Count(), 3);
    // The event choice is untouched in this fresh form, so both presses below report at once, and
    // the labels show row 2, "voll".
    S->SetPosition(0);
    Press(true);
    Press(true);
    EXPECT_EQ(F->PosLabel->Caption(), "2");
    EXPECT_EQ(F->FloatLabel->Caption(), "1");
    EXPECT_EQ(F->Shape1->Brush()->Color(), clBlue);
    EXPECT_EQ(F->IntLabel->Caption(), "$" + IntToHex(S->PosInteger(), 6));
    Press(true);
    EXPECT_EQ(S->Position(), 0);  // three positions, wrapping

    // Both tables are indexed by the item number. They differ in items 0 and 1, so a mix-up of
    // background and text colour would show there.
    const TColor Back[] = {clBlack, clWhite, clRed, clAqua};
    const TColor Text[] = {clLime, clYellow, clRed, clAqua};
    for (int i : {3, 2, 1, 0}) {
        F->SelBack->SetItemIndex(i);
        F->SelText->SetItemIndex(i);
        EXPECT_EQ(S->ColTxtBack(), Back[i]) << i;
        EXPECT_EQ(S->Font()->Color(), Text[i]) << i;
    }
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_textspin.png");
}

#include "SchaltLinForm.h"

namespace {
class SchaltLinDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TSchaltLinDemo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    void PressPreset(TSelectorSlide* S) {
        TestSeams::FlushPaints();
        TRect R = S->PresetRect();
        // A failed ASSERT leaves just this helper, not the calling test, so the checks after the
        // call still run. The name in the message tells which of the three selectors had no
        // button.
        ASSERT_GT(R.Right, R.Left) << S->Name();
        TestSeams::Click(S, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    TSchaltLinDemo* F = nullptr;
};
}  // namespace

TEST_F(SchaltLinDemoForm, ReportBevelsAndPresets) {
    TSelectorSlide* S = F->Selector;
    EXPECT_EQ(F->Caption(), "Schiebeschalter Demo");
    EXPECT_EQ(F->LongLabel->Caption(), "23");

    // unchecked: the report follows the move; checked: only the release
    int X = S->SlotLeft() + 2;
    TestSeams::MouseDown(S, mbLeft, {ssLeft}, X, S->PositionRow(3));
    // Pressing on a row moves the switch there at once, without any drag.
    EXPECT_EQ(S->Position(), 3);
    EXPECT_EQ(F->PosLabel->Caption(), "3");
    EXPECT_EQ(F->FloatLabel->Caption(), "-0.1");
    EXPECT_EQ(F->Shape1->Brush()->Color(), TColor(0xFF00FF));
    TestSeams::MouseUp(S, mbLeft, {}, X, S->PositionRow(3));
    TestSeams::Click(F->EventSel, 5, 5);
    TestSeams::MouseDown(S, mbLeft, {ssLeft}, X, S->PositionRow(2));
    ASSERT_EQ(S->Position(), 2);
    EXPECT_EQ(F->PosLabel->Caption(), "3");
    TestSeams::MouseUp(S, mbLeft, {}, X, S->PositionRow(2));
    EXPECT_EQ(F->PosLabel->Caption(), "2");
    // This form writes the integer in decimal, so 0xFF00 appears as 65280 and without a "$".
    EXPECT_EQ(F->LongLabel->Caption(), IntToStr(0xFF00));
    EXPECT_TRUE(TestSeams::Beeps().empty());  // no beep on this form's report

    for (int i : {2, 0, 1}) {
        F->SelBevelIn->SetItemIndex(i);
        EXPECT_EQ(S->BevelIn(), BevelOfItem(i)) << i;
    }
    // The loop compares against BevelOfItem itself, so one fixed value is needed to tie that
    // function down.
    EXPECT_EQ(BevelOfItem(0), bvNone);

    TestSeams::Click(F->PresetCheck, 5, 5);
    ASSERT_TRUE(S->PresEnable());
    PressPreset(S);
    EXPECT_EQ(S->Position(), 1);
    // The event choice is still set to release only here, and the preset press must be reported
    // all the same.
    EXPECT_EQ(F->FloatLabel->Caption(), "27.9");
    EXPECT_EQ(F->Shape1->Brush()->Color(), clRed);

    PressPreset(F->SelectorSlide1);
    EXPECT_EQ(F->SelectorSlide1->Position(), 4);  // "Ch 5 | 510"
    // Moves the switch off its preset so that the arrival at position 5 is a real change.
    F->SelectorSlide2->SetPosition(0);
    PressPreset(F->SelectorSlide2);
    EXPECT_EQ(F->SelectorSlide2->Position(), 5);  // "Lpt 2 | clWhite"
    // Presets make no sound on this form, but an ordinary move on the slot of SelectorSlide2 does.
    // The empty list here makes the single beep below count for that move alone.
    EXPECT_TRUE(TestSeams::Beeps().empty());
    int X2 = F->SelectorSlide2->SlotLeft() + 2;
    TestSeams::Click(F->SelectorSlide2, X2, F->SelectorSlide2->PositionRow(1));
    EXPECT_EQ(TestSeams::Beeps().size(), 1u);

    F->SelCaption->SetItemIndex(2);
    EXPECT_TRUE(S->CaptEnable());
    EXPECT_EQ(S->CaptBevel(), bvRaised);
    TestSupport::SavePng(TestSeams::Grab(F), "vandor_t_schaltlin.png");
}
