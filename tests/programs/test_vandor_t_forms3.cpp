// vandor_t's FIFO, numeric-entry, rotated-label, stroke, timer, text-scroller,
// sound, ini, serial, game-port and system demonstration forms.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <fstream>
#include <sstream>

#include "ComPortForm.h"
#include "FifoForm.h"
#include "GamePortForm.h"
#include "IniFileForm.h"
#include "MMSystem.h"
#include "PlaySoundForm.h"
#include "MainForm.h"
#include "NumEditForm.h"
#include "ProgramsTestSupport.h"
#include "RotLabelForm.h"
#include "SmartTimeForm.h"
#include "StrokeTextForm.h"
#include "SysInfoForm.h"
#include "TestSeams.h"
#include "TextScrollForm.h"
#include "SysUtils.h"
#include "TestPty.h"
#include "TestSupport.h"
#include "Windows.h"

using namespace VandorT;

namespace {
// A form of class F shown and painted, freed at the end.
template <class F> class ShownForm : public ProgramTest {
protected:
    // The base fixture is set up before the form is made, and the pending paints are flushed, so a
    // test body starts with a form that has already been drawn once.
    void SetUp() override {
        ProgramTest::SetUp();
        Form = new F(nullptr);
        Form->Show();
        TestSeams::FlushPaints();
    }
    // The form is deleted before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        delete Form;
        ProgramTest::TearDown();
    }
    // Null until SetUp has made the form; deleting a null pointer does nothing, so TearDown needs
    // no check.
    F* Form = nullptr;
};

// Enters the numeric field afresh (the first key clears it), types Text and
// confirms it with Enter.
void Enter(TNumEdit* N, const std::string& Text, TWinControl* Elsewhere) {
    // The focus goes to another control first, so that giving it to N is a real change of focus
    // even when N held it already. Without this a second call on the same field could add to the
    // old text instead of starting afresh.
    Elsewhere->SetFocus();
    N->SetFocus();
    TestSeams::TypeText(N, Text);
    TestSeams::PressKey(N, VK_RETURN);
}
}  // namespace

using FifoDemoForm = ShownForm<TFifoDemo>;

// The upper field takes typing and the lower one is read-only. The test types into the upper field
// alone and expects the same text in both, so the copying is done by the form and not by the test.
TEST_F(FifoDemoForm, TypedCharactersRunIntoTheLowerField) {
    EXPECT_EQ(Form->FiFo1->ColTxtBack(), clAqua);
    EXPECT_FALSE(Form->FiFo1->ReadOnly());
    EXPECT_TRUE(Form->FiFo2->ReadOnly());
    EXPECT_EQ(Form->FiFo2->ColTxtBack(), clWhite);
    Form->FiFo1->SetFocus();
    TestSeams::TypeText(Form->FiFo1, "Hallo 1");
    EXPECT_EQ(Form->FiFo1->Text(), "Hallo 1");
    EXPECT_EQ(Form->FiFo2->Text(), "Hallo 1");
    // the lower field takes no typing of its own
    Form->FiFo2->SetFocus();
    // The lower field has the focus here, so only its read-only state keeps the "x" out. The text
    // from the upper field must stay as it was.
    TestSeams::TypeText(Form->FiFo2, "x");
    EXPECT_EQ(Form->FiFo2->Text(), "Hallo 1");
}

using NumEditDemoForm = ShownForm<TNumEditDemo>;

// The first field accepts -100.0 to 999.9 with one digit after the point. A confirmed value is
// passed on to two more fields, one read as an integer and one as a float.
TEST_F(NumEditDemoForm, ConfirmedValueShowsAsIntegerAndFloat) {
    TNumEdit* N = Form->NumEdit1;
    EXPECT_DOUBLE_EQ(N->ValueMin(), -100.0);
    EXPECT_DOUBLE_EQ(N->ValueMax(), 999.9);
    EXPECT_EQ(N->Digits(), 1);
    EXPECT_TRUE(N->ErrorShow());
    struct {
        const char* Typed;
        int Int;
        // The integer is rounded, not cut off: 12.6 gives 13 and -99.4 gives -99. The largest
        // entry, 999.9, gives 1000, so the integer field must be able to show more than the
        // maximum of the entry field.
        double Float;
    } const Cases[] = {{"12.6", 13, 12.6}, {"-99.4", -99, -99.4}, {"999.9", 1000, 999.9}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Enter(N, C.Typed, Form->ExitBtn);
        EXPECT_DOUBLE_EQ(N->ValueFloat(), C.Float);
        EXPECT_EQ(Form->NumEdit2->ValueInt(), C.Int);
        EXPECT_DOUBLE_EQ(Form->NumEdit3->ValueFloat(), C.Float);
    }
}

TEST_F(NumEditDemoForm, ValueAboveTheMaximumIsRefusedInTheSwitchedLanguage) {
    struct {
        bool English;
        const char* Message;
    } const Cases[] = {{false, "Wert zu gross"}, {true, "value too large"}};
    // The language flag is global and the loop switches it, so its value is kept here and put back
    // after the loop.
    const bool Saved = english;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Message);
        english = C.English;
        // Dialogs of the pass before are dropped, so the count of one below belongs to this pass
        // alone.
        TestSeams::ClearDialogs();
        // A valid 50 is confirmed first to give a known value. Then 1200, above the maximum of
        // 999.9, must raise one message and leave 50 both in the field itself and in the float
        // field fed by it.
        Enter(Form->NumEdit1, "50", Form->ExitBtn);
        Enter(Form->NumEdit1, "1200", Form->ExitBtn);
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, C.Message);
        EXPECT_DOUBLE_EQ(Form->NumEdit1->ValueFloat(), 50.0);
        EXPECT_DOUBLE_EQ(Form->NumEdit3->ValueFloat(), 50.0);
    }
    english = Saved;
}

// The check box chooses which event of the knob feeds the instrument: unchecked it is onChanging,
// checked it is onChanged. All four pairs are tried, so the event not chosen is also shown to have
// no effect.
TEST_F(NumEditDemoForm, PotentiometerFeedsTheInstrumentOnTheChosenEvent) {
    TPoti270* P = Form->Poti2701;
    EXPECT_DOUBLE_EQ(Form->NumEdit4->ValueMax(), 9.999);
    struct {
        bool OnChanged;
        bool FireChanging;
        double Expected;
    } const Cases[] = {{false, true, 4.0}, {false, false, 0.0}, {true, true, 0.0}, {true, false, 4.0}};
    for (const auto& C : Cases) {
        // The instrument is set back to zero in each pass, so a 4.0 read afterwards can only come
        // from the event fired in this pass.
        Form->NumEdit4->SetValueFloat(0.0);
        Form->EventSel->SetChecked(C.OnChanged);
        P->SetValue(4.0);
        // The test calls the event itself, which fixes which of the two has fired whatever a real
        // drag of the knob would send.
        if (C.FireChanging)
            P->onChanging(P);
        else
            P->onChanged(P);
        // The two flags are printed on failure, so "10" means onChanged was chosen and onChanging
        // was not the event fired.
        EXPECT_DOUBLE_EQ(Form->NumEdit4->ValueFloat(), C.Expected) << C.OnChanged << C.FireChanging;
    }
}

// No Enter is typed here. The click on an empty spot of the form moves the focus to the exit
// button, and leaving the field confirms the 77, which then reaches the integer field as well.
TEST_F(NumEditDemoForm, ClickOnTheFreeAreaTakesTheEntry) {
    Form->NumEdit1->SetFocus();
    TestSeams::TypeText(Form->NumEdit1, "77");
    // The point must lie on the bare form. If a control is ever placed at 480, 200, the click goes
    // to that control and the test no longer checks what it is meant to.
    TestSeams::Click(Form, 480, 200);
    EXPECT_EQ(Form->ActiveControl(), Form->ExitBtn);
    EXPECT_DOUBLE_EQ(Form->NumEdit1->ValueFloat(), 77.0);
    EXPECT_EQ(Form->NumEdit2->ValueInt(), 77);
}

using RotLabelDemoForm = ShownForm<TRotLabelDemo>;

// The intro is stepped by calling the timer event directly, so its 100 ms ticks cost no real time.
// Each tick up to the fortieth adds 9 degrees and one point of font size; at the end the label is
// upright, at size 48 and raised.
TEST_F(RotLabelDemoForm, IntroSpinsAndGrowsThenStandsUprightRaised) {
    TRotLabel* L = Form->RotLabel;
    EXPECT_EQ(L->rlStyle3D(), rlShadowed);
    EXPECT_EQ(L->Font()->Size(), 6);
    EXPECT_EQ(L->rlAngle(), 9);
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmTicking);
    EXPECT_EQ(Form->SmartTimer->Time(), 100);
    int Ticks = 0;
    // The limit of 200 ends the loop when the timer fails to stop; the count of 67 checked below
    // then reports the failure instead of the test hanging.
    while (Form->SmartTimer->TimerMode() != tmStopped && Ticks < 200) {
        Form->SmartTimer->TimerEvent(Form->SmartTimer, true);
        ++Ticks;
        if (Ticks == 40) {
            // Starting from 9, forty ticks give 9 + 360 = 369 degrees, which wraps to 9. The size
            // has gone from 6 to 6 + 40 = 46.
            EXPECT_EQ(L->rlAngle(), (9 + 40 * 9) % 360);
            EXPECT_EQ(L->Font()->Size(), 46);
        }
    }
    EXPECT_EQ(Ticks, 67);
    EXPECT_EQ(L->rlAngle(), 0);
    EXPECT_EQ(L->Font()->Size(), 48);
    EXPECT_EQ(L->rlStyle3D(), rlRaised);
}

// Setting a selector or spin control from code is followed here by a direct call of its handler,
// which stands for the user's action. The scroll bar needs no such call: its new position reaches
// the label at once.
TEST_F(RotLabelDemoForm, ControlsSetAngleLookAndShadow) {
    TRotLabel* L = Form->RotLabel;
    EXPECT_EQ(L->Caption(), "Vandor");
    EXPECT_EQ(L->rlShOffSetV(), 5);
    Form->AngleScroll->SetPosition(135);
    EXPECT_EQ(L->rlAngle(), 135);
    // The index in this table is the item number of the selector, so item 0 is raised and item 3
    // is normal. The order of the entries must match the order of the items on the form.
    const T3DEffect Looks[] = {rlRaised, rlLowered, rlShadowed, rlNormal};
    // The label starts shadowed, which is item 2. In this order each step picks a look other than
    // the one in force, so a handler that does nothing would be noticed.
    for (int i : {3, 1, 2, 0}) {
        Form->AttrSel->SetItemIndex(i);
        Form->AttrSel->OnClick(Form->AttrSel);
        EXPECT_EQ(L->rlStyle3D(), Looks[i]) << i;
    }
    EXPECT_EQ(Form->HorOffset->GetPosStr(), "+5 hor");
    EXPECT_EQ(Form->VertOffset->GetPosStr(), "+5 ver");
    struct {
        int Row;
        // In the rows tried the offset is the row less 10: row 0 gives -10, row 10 gives 0 and row
        // 20 gives 10. The horizontal and the vertical control use the same scale.
        int Offset;
    } const Rows[] = {{0, -10}, {10, 0}, {20, 10}};
    for (const auto& R : Rows) {
        Form->HorOffset->SetPosition(R.Row);
        Form->HorOffset->onChanging(Form->HorOffset);
        Form->VertOffset->SetPosition(R.Row);
        Form->VertOffset->onChanging(Form->VertOffset);
        EXPECT_EQ(L->rlShOffSetH(), R.Offset);
        EXPECT_EQ(L->rlShOffSetV(), R.Offset);
    }
}

TEST_F(RotLabelDemoForm, FontDialogPresetsAndAssignsTheLabelFont) {
    std::string Preset;
    // The handler answers in place of a real font dialog. It notes the font name the form offers
    // and returns a different font, so the test covers both ways: label to dialog and dialog back
    // to label.
    TestSeams::SetCommonDialogHandler([&](const TestSeams::TCommonDialogRecord& D) {
        Preset = D.FontName;
        TestSeams::TCommonDialogAnswer A;
        A.FontName = "Liberation Serif";
        A.FontSize = 30;
        return A;
    });
    TestSeams::Click(Form->FontBtn, 10, 10);
    EXPECT_EQ(Preset, "Arial");
    EXPECT_EQ(Form->RotLabel->Font()->Name(), "Liberation Serif");
    EXPECT_EQ(Form->RotLabel->Font()->Size(), 30);
}

using StrokeTextDemoForm = ShownForm<TStrokeTextDlg>;

// The starting values of the plate are checked first, then each input in turn. The text field acts
// on every change of its text, the number fields only when they lose the focus, and the option
// controls through their click handlers.
TEST_F(StrokeTextDemoForm, FieldsSetThePlate) {
    TStroke* S = Form->StrokeBevel;
    EXPECT_EQ(S->sString(), "ABC");
    EXPECT_EQ(S->SizeX(), 40);
    EXPECT_EQ(S->SizeY(), 60);
    EXPECT_EQ(S->Bold(), 6);
    EXPECT_EQ(S->JustifyHor(), stCenter);
    EXPECT_EQ(S->JustifyVert(), stMiddle);
    EXPECT_EQ(S->ColBgnd(), clSilver);
    EXPECT_EQ(Form->EditFeld->MaxLength(), 16);

    Form->EditFeld->SetText("Vandor 3");
    EXPECT_EQ(S->sString(), "Vandor 3");

    // the number fields act when they are left
    struct {
        TNumEdit* Field;
        const char* Typed;
        // Each row carries its own reader, since the four fields set four different properties.
        // The lambdas copy the pointer to the plate, which lives as long as the form.
        std::function<int()> Read;
        int Expected;
    } const Fields[] = {
        {Form->WinkelEdit, "90", [S] { return int(S->Rotate()); }, 90},
        {Form->xSize, "25", [S] { return int(S->SizeX()); }, 25},
        {Form->ySize, "33", [S] { return int(S->SizeY()); }, 33},
        {Form->Pen, "3", [S] { return int(S->Bold()); }, 3},
    };
    for (const auto& F : Fields) {
        SCOPED_TRACE(F.Field->Name());
        // The focus is put elsewhere before the field is entered, so the typing starts on a fresh
        // entry. Moving on to the text field afterwards is the step that makes the number take
        // effect.
        Form->OKBtn->SetFocus();
        F.Field->SetFocus();
        TestSeams::TypeText(F.Field, F.Typed);
        Form->EditFeld->SetFocus();
        EXPECT_EQ(F.Read(), F.Expected);
    }

    // The two selectors run in different directions: item 0 is left for the horizontal one but
    // bottom for the vertical one, and item 2 is right and top.
    const TJustHor Hor[] = {stLeft, stCenter, stRight};
    const TJustVert Vert[] = {stBottom, stMiddle, stTop};
    // The plate starts centred, which is item 1 in both selectors. Trying 0 and 2 first makes the
    // last step a real change back to the centre.
    for (int i : {0, 2, 1}) {
        Form->TextJustifyHor->SetItemIndex(i);
        Form->TextJustifyHor->OnClick(Form->TextJustifyHor);
        Form->TextJustifyVert->SetItemIndex(i);
        Form->TextJustifyVert->OnClick(Form->TextJustifyVert);
        EXPECT_EQ(S->JustifyHor(), Hor[i]);
        EXPECT_EQ(S->JustifyVert(), Vert[i]);
    }
    Form->MirrorBtn->SetChecked(true);
    Form->MirrorBtn->OnClick(Form->MirrorBtn);
    Form->ItalicBtn->SetChecked(true);
    Form->ItalicBtn->OnClick(Form->ItalicBtn);
    EXPECT_TRUE(S->Mirror());
    EXPECT_TRUE(S->Italic());
}

// Both selectors hold the same list of 15 colours, one for the text and one for the plate behind
// it. The same row is set in both, and each must change its own property.
TEST_F(StrokeTextDemoForm, ColourSelectorsSetTextAndBackground) {
    TStroke* S = Form->StrokeBevel;
    // The rows used below go up to 14, so the test stops here when the list does not have its 15
    // entries.
    ASSERT_EQ(Form->TextSpin1->PosText()->Count(), 15);
    struct {
        int Row;
        TColor Colour;
    } const Rows[] = {{1, clMaroon}, {8, clRed}, {13, clAqua}, {14, clWhite}, {0, clBlack}};
    for (const auto& R : Rows) {
        Form->TextSpin1->SetPosition(R.Row);
        Form->TextSpin1->onChanged(Form->TextSpin1);
        Form->TextSpin2->SetPosition(R.Row);
        Form->TextSpin2->onChanged(Form->TextSpin2);
        EXPECT_EQ(S->Color(), R.Colour) << R.Row;
        EXPECT_EQ(S->ColBgnd(), R.Colour) << R.Row;
    }
    // "cl Gray" names no colour: the selector's fallback, no failure
    Form->TextSpin1->SetPosition(6);
    Form->TextSpin1->onChanged(Form->TextSpin1);
    // No particular colour is demanded here. It is enough that the text takes whatever colour the
    // selector itself reports for that row.
    EXPECT_EQ(S->Color(), Form->TextSpin1->GetPosColor());
}

namespace {
// Moves the timer by hand with single ticks, so nothing waits for the clock. In these tests 500 ms
// pass in 9 ticks and 2000 ms in 36, which makes a tick about 55 ms.
class SmartTimeDemoForm : public ShownForm<TSmartTimeDemo> {
protected:
    // The mode buttons stay down when clicked, so a second call on the same button releases it,
    // provided the timer has not released it before.
    void Press(TBevel3D* B) { TestSeams::Click(B, 20, 10); }
    void Ticks(int N) {
        for (int i = 0; i < N; ++i) VandorTick();
    }
    // Gives the state of the four LEDs as one string of 0 and 1, in the order one-shot, ticker,
    // blinker, iterate. "0100" therefore means that only the ticker LED is lit.
    std::string Leds() const {
        std::string S;
        for (TLedButton* L : {Form->OneShotLed, Form->TickerLed, Form->BlinkerLed, Form->IterateLed})
            S += L->LedOn() ? '1' : '0';
        return S;
    }
};
}  // namespace

// With the count at 3, the timer runs three cycles of 500 ms and then stops by itself. The LED
// changes over once in each cycle and there is one beep each time.
TEST_F(SmartTimeDemoForm, IterateTogglesItsLedPerCycleThenReleases) {
    EXPECT_EQ(Form->IterateTicks->GetPosLong(), 3);
    Press(Form->IterateBtn);
    ASSERT_TRUE(Form->IterateBtn->Down());
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmIterate);
    EXPECT_EQ(Form->SmartTimer->Time(), 500);
    // Cleared after the press, so the three beeps counted below belong to the cycles only.
    TestSeams::ClearBeeps();
    std::string Seen;
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
        Ticks(9);  // 500 ms
        // The fourth character is the iterate LED. Starting dark, it reads 1, 0, 1 over the three
        // cycles.
        Seen += Leds().substr(3);
    }
    EXPECT_EQ(Seen, "101");
    EXPECT_EQ(TestSeams::BeepCount(), 3);
    EXPECT_FALSE(Form->IterateBtn->Down());
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmStopped);
    // Thirty ticks would be enough for three more cycles. The beep count and the LED must not
    // move, which shows that the timer has really stopped and that the LED keeps its last state.
    Ticks(30);
    EXPECT_EQ(Leds(), "0001");
    EXPECT_EQ(TestSeams::BeepCount(), 3);
}

TEST_F(SmartTimeDemoForm, OneShotLightsOnceAfterItsTimeAndReleases) {
    Form->OneShotTime->SetPosition(3);  // "2sec"
    Press(Form->ShotBtn);
    EXPECT_EQ(Form->SmartTimer->Time(), 2000);
    // One tick short of the 36 that make up two seconds: the LED is still dark and the button
    // still down. The next tick lights the LED and releases the button together.
    Ticks(35);
    EXPECT_EQ(Leds(), "0000");
    EXPECT_TRUE(Form->ShotBtn->Down());
    Ticks(1);
    EXPECT_EQ(Leds(), "1000");
    EXPECT_FALSE(Form->ShotBtn->Down());
    // Long enough for the two seconds to pass again more than twice. The LED stays lit, as nothing
    // but a new press or a release would put it out.
    Ticks(100);
    EXPECT_EQ(Leds(), "1000");
}

// One timer serves all the modes, so pressing a mode button has to release the one before. The
// test goes from ticker to blinker and then releases the blinker, checking the timer mode and the
// LEDs at each stop.
TEST_F(SmartTimeDemoForm, ModeButtonsExcludeEachOtherAndReleaseResets) {
    Press(Form->TickerBtn);
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmTicking);
    EXPECT_EQ(Form->SmartTimer->Time(), 500);
    Ticks(9);
    EXPECT_EQ(Leds(), "0100");
    Ticks(9);
    EXPECT_EQ(Leds(), "0000");
    // A third period of 9 ticks lights the ticker LED again. It has to be on at this point, or the
    // dark LEDs after the change of mode would prove nothing.
    Ticks(9);
    // the tick time changes at once
    Form->TickTime->SetPosition(0);
    Form->TickTime->onChanged(Form->TickTime);
    EXPECT_EQ(Form->SmartTimer->Time(), 100);
    // another mode: the ticker is released and its LED put out
    Press(Form->BlinkerBtn);
    EXPECT_FALSE(Form->TickerBtn->Down());
    EXPECT_TRUE(Form->BlinkerBtn->Down());
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmBlinking);
    EXPECT_EQ(Leds(), "0000");
    Ticks(7);
    EXPECT_EQ(Leds(), "0010");
    // releasing the button stops the timer and puts the LEDs out
    Press(Form->BlinkerBtn);
    EXPECT_FALSE(Form->BlinkerBtn->Down());
    EXPECT_EQ(Form->SmartTimer->TimerMode(), tmStopped);
    EXPECT_EQ(Leds(), "0000");
}

using TextScrollDemoForm = ShownForm<TTextSrcollDemo>;

// The form shows a source file kept in the program's folder. It must open on its own with more
// than 100 lines, read-only, without a caret and without a message; a name that does not exist
// must leave the scroller closed and just as silent.
TEST_F(TextScrollDemoForm, OpensItsSourceTextFromTheProgramFolderOrStaysEmpty) {
    TTextScroller* T = Form->TextScroll;
    ASSERT_TRUE(FileExists(TTextSrcollDemo::SourceTextPath())) << TTextSrcollDemo::SourceTextPath();
    EXPECT_TRUE(T->IsOpen());
    EXPECT_GT(T->LineCount(), 100);
    EXPECT_TRUE(T->ReadOnly());
    EXPECT_FALSE(T->ShowCaret());
    EXPECT_EQ(T->FontSize(), 10);
    EXPECT_EQ(T->MarginCapt(), "Top Margin Caption");
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    // a missing text: nothing opened, no report
    auto* Empty = new TTextSrcollDemo(nullptr);
    // Any text already open is closed first, so the closed state found below is not mistaken for
    // the old text surviving a failed opening.
    Empty->TextScroll->SetIsOpen(false);
    Empty->OpenSourceText(ExtractFilePath(TTextSrcollDemo::SourceTextPath()) + "no-such-source.cpp");
    EXPECT_FALSE(Empty->TextScroll->IsOpen());
    EXPECT_EQ(Empty->TextScroll->LineCount(), 0);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
    delete Empty;
}

// Each group is set by item number and its handler is then called, after which the properties of
// the scroller are read. The tables tie the item numbers to the settings and must keep the order
// of the items on the form.
TEST_F(TextScrollDemoForm, GroupsSetHexModeOffsetFontAndEditing) {
    TTextScroller* T = Form->TextScroll;
    struct {
        int Item;
        bool Hex;
        tsHexSize Size;
    } const Modes[] = {{2, true, hsWord}, {1, true, hsByte}, {3, true, hsLong}, {0, false, hsLong}};
    for (const auto& M : Modes) {
        Form->TextMode->SetItemIndex(M.Item);
        Form->TextMode->OnClick(Form->TextMode);
        EXPECT_EQ(T->HexMode(), M.Hex) << M.Item;
        EXPECT_EQ(T->HexSize(), M.Size) << M.Item;
    }
    const int Offsets[] = {0, 0x100, 0x1000, 0x10000};
    for (int i : {2, 3, 1, 0}) {
        Form->HexOffs->SetItemIndex(i);
        Form->HexOffs->OnClick(Form->HexOffs);
        EXPECT_EQ(T->HexOffset(), Offsets[i]);
    }
    // The items stand for font sizes 8 to 11. The form starts with size 10, which is item 2, so
    // that item is tried last, when it is a change again.
    for (int i : {0, 3, 1, 2}) {
        Form->FontSel->SetItemIndex(i);
        Form->FontSel->OnClick(Form->FontSel);
        EXPECT_EQ(T->FontSize(), 8 + i);
    }
    // No editing mode is marked at the start, so the form does not claim one of its three items
    // before the user has picked it.
    EXPECT_EQ(Form->ModeSel->ItemIndex(), -1);
    struct {
        int Item;
        bool Passive, ReadOnly, OverWrite;
    } const Editing[] = {{2, false, false, true}, {0, true, true, false}, {1, false, true, false}};
    for (const auto& E : Editing) {
        Form->ModeSel->SetItemIndex(E.Item);
        Form->ModeSel->OnClick(Form->ModeSel);
        EXPECT_EQ(T->Passive(), E.Passive) << E.Item;
        EXPECT_EQ(T->ReadOnly(), E.ReadOnly) << E.Item;
        EXPECT_EQ(T->OverWrite(), E.OverWrite) << E.Item;
    }
}

// Checks the text of a hex line itself and not only the properties behind it. Item 2 of each group
// gives 16-bit words and an offset of 0x1000.
TEST_F(TextScrollDemoForm, SixteenBitHexWithOffsetShowsWordsFromThatAddress) {
    Form->TextMode->SetItemIndex(2);
    Form->TextMode->OnClick(Form->TextMode);
    Form->HexOffs->SetItemIndex(2);
    Form->HexOffs->OnClick(Form->HexOffs);
    int Len = 0;
    const char* L = Form->TextScroll->GetLinePtr(0, Len);
    ASSERT_NE(L, nullptr);
    // The string is built from the pointer and the length given back, so it does not depend on a
    // zero at the end of the line.
    const std::string Line(L, Len);
    // The offset of 0x1000 is added to the address of the first byte, which is 0, and is shown
    // with six digits.
    EXPECT_EQ(Line.rfind("001000 ", 0), 0u) << Line;
    // the file starts with "#include": the first 16-bit word holds "#i"
    EXPECT_NE(Line.find(" 2369\t6E63"), std::string::npos) << Line;
    QImage Img = TestSeams::Grab(Form);
    TestSupport::SavePng(Img, "vandor_t_textscroll_hex16.png");
}

TEST_F(TextScrollDemoForm, DoubleClickSetsBookmarkOrTogglesTheMiniMarker) {
    TTextScroller* T = Form->TextScroll;
    // Three full rows and two pixels below the top margin, so the point lies inside the fourth
    // visible row. A row is the font size plus 4 pixels high, which at size 10 makes 3 * 14 + 2 =
    // 44 pixels.
    const int Row = T->TopMarginHeight() + 3 * (T->FontSize() + 4) + 2;
    int Col = 0;
    // in the text: bookmark 0 where the mouse is
    TestSeams::MouseMove(T, {}, T->LeftMarginWidth() + 30, Row);
    // The line and column are taken from the scroller before the double click, so the test does
    // not have to work out for itself which character lies under the mouse.
    const int Line = T->GetMousePosition(Col);
    // A column of zero or more means the mouse is over the text; the marker margin gives -1. The
    // bookmark part makes sense only in the first case.
    ASSERT_GE(Col, 0);
    TestSeams::DoubleClick(T, T->LeftMarginWidth() + 30, Row);
    int MarkCol = -1;
    EXPECT_EQ(T->GetMarkerPosition(0, MarkCol), Line);
    EXPECT_EQ(MarkCol, Col);
    // in the marker margin: the mini marker of that line, on and off
    TestSeams::MouseMove(T, {}, 2, Row);
    // Two pixels from the left edge is in the margin: the line is the same as before, but the
    // column is now -1. The form tells the two kinds of double click apart by the place of the
    // mouse.
    ASSERT_EQ(T->GetMousePosition(Col), Line);
    ASSERT_EQ(Col, -1);
    TestSeams::DoubleClick(T, 2, Row);
    EXPECT_TRUE(T->isMiniMarkerSet(Line));
    TestSeams::DoubleClick(T, 2, Row);
    EXPECT_FALSE(T->isMiniMarkerSet(Line));
}

// The bubble's handler is called directly and answers through its reference arguments: the text to
// show and whether to show it at all. The word comes from the last mouse position, so the mouse is
// moved before each call.
TEST_F(TextScrollDemoForm, BubbleNamesTheWordUnderTheMouseOrStaysHidden) {
    TTextScroller* T = Form->TextScroll;
    const int Row = T->TopMarginHeight() + 2;
    // over "#include" of the first line
    TestSeams::MouseMove(T, {}, T->LeftMarginWidth() + 20, Row);
    TPoint P;
    // Starts with a text the handler must replace, so a handler that leaves it alone fails the
    // check below.
    std::string Info = "Hallo";
    bool Show = false;
    Form->BitWinShow(Form->BitWin, P, Info, Show);
    EXPECT_TRUE(Show);
    // The "#" is not part of the word: the bubble begins with "include", followed by the place of
    // the mouse. Lines are counted from 0, so the first line is reported as L: 0.
    EXPECT_EQ(Info.rfind("include^Mx: ", 0), 0u) << Info;
    EXPECT_NE(Info.find("^ML: 0^MC: "), std::string::npos) << Info;
    // far right of a short line: no word, no bubble
    T->SetIsOpen(false);
    // The text has just been closed, so there is no word to find at this place.
    TestSeams::MouseMove(T, {}, T->Width() - 30, Row);
    P = TPoint();
    Info = "Hallo";
    Show = false;
    Form->BitWinShow(Form->BitWin, P, Info, Show);
    EXPECT_FALSE(Show);
    // Besides leaving Show false, the handler sets the X of the point to -1 when there is nothing
    // to name.
    EXPECT_EQ(P.X, -1);
}

// The button switches the saver control on and off and the label follows with "on" or "off". The
// time is chosen by row, and the rows stand for 5, 10, 20 and 60 seconds.
TEST_F(TextScrollDemoForm, SaverButtonAndTimeOutDriveTheScreenSaverControl) {
    TScrnSaveCtrl* S = Form->ScrnSave;
    EXPECT_FALSE(S->SaverEnable());
    EXPECT_EQ(S->SaverTimeOut(), 5);
    EXPECT_EQ(Form->scLabel->Caption(), "off");
    EXPECT_EQ(Form->SaverBtn->GlyphNums(), 8);
    EXPECT_TRUE(Form->SaverBtn->Animate());
    TestSeams::Click(Form->SaverBtn, 20, 20);
    EXPECT_TRUE(S->SaverEnable());
    EXPECT_EQ(Form->scLabel->Caption(), "on");
    const int Secs[] = {5, 10, 20, 60};
    // The control starts at 5 seconds, which is row 0. That row is tried last, so every step, the
    // first included, has to change the value.
    for (int i : {3, 1, 2, 0}) {
        Form->TimeOutSpin->SetPosition(i);
        Form->TimeOutSpin->onChanged(Form->TimeOutSpin);
        EXPECT_EQ(S->SaverTimeOut(), Secs[i]);
    }
    TestSeams::Click(Form->SaverBtn, 20, 20);
    EXPECT_FALSE(S->SaverEnable());
    EXPECT_EQ(Form->scLabel->Caption(), "off");
}

namespace {
// Leaves the form unshown, since showing it already plays two files and a test must be able to
// choose when that happens. What was played is read back from the log kept by the sound seam.
class PlaySoundDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The device is chosen before the form is made, so the sounds run without sound hardware
        // on the test machine.
        SoundSeams::SetDevice("null");
        SoundSeams::ClearPlays();
        Form = new TPlaySoundDemo(nullptr);
    }
    void TearDown() override {
        delete Form;
        // Emptied after the form is gone, so nothing this form has played is left in the log for
        // the next test.
        SoundSeams::ClearPlays();
        ProgramTest::TearDown();
    }
    // Gives the names alone, in the order they were played, so a test can compare a whole sequence
    // at once.
    std::vector<std::string> Played() const {
        std::vector<std::string> Names;
        for (const auto& P : SoundSeams::Plays()) Names.push_back(P.Name);
        return Names;
    }
    TPlaySoundDemo* Form = nullptr;
};
}  // namespace

// The flags decide the order heard. Without SND_ASYNC the call returns only when the sound has
// ended, so the fanfare is finished before the greeting starts; the greeting is played with the
// flag and does not hold up the form.
TEST_F(PlaySoundDemoForm, ShowPlaysTheFanfareToTheEndThenTheGreetingAndCloseSaysEnde) {
    Form->Show();
    ASSERT_EQ(Played(), (std::vector<std::string>{"tataa.Wav", "Demo.Wav"}));
    EXPECT_EQ(SoundSeams::Plays()[0].Flags & SND_ASYNC, 0u);  // to the end
    EXPECT_NE(SoundSeams::Plays()[1].Flags & SND_ASYNC, 0u);
    // the committed files are there and play (also on the null device)
    EXPECT_TRUE(SoundSeams::Plays()[0].Result);
    EXPECT_TRUE(SoundSeams::Plays()[1].Result);
    Form->Close();
    EXPECT_EQ(Played().back(), "Ende.Wav");
    // The farewell is again played to its end, so closing goes on only after it has been heard.
    EXPECT_EQ(SoundSeams::Plays().back().Flags & SND_ASYNC, 0u);
}

// The tables give the file and the caption of each button by its index. Some names differ from the
// captions, such as "Achtng.Wav" for "Achtung".
TEST_F(PlaySoundDemoForm, WordButtonsPlayTheirFileOnceAndSetModusToStop) {
    const char* Files[8] = {"Stop.Wav", "Start.Wav", "Achtng.Wav", "Heiss.Wav",
                            "Kalt.Wav", "Offen.Wav", "Alarm.Wav",  "Fuell.Wav"};
    // The umlaut is written as its two UTF-8 bytes. A hex escape takes in every hex digit that
    // follows, and it ends here because "l" is not one.
    const char* Captions[8] = {"STOP", "START", "Achtung", "Heiss", "Kalt", "Offen", "Alarm", "F\xC3\xBCllen"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(Files[i]);
        EXPECT_EQ(Form->SoundBtn[i]->Caption(), Captions[i]);
        // The mode is put on "continuous" before each click. Otherwise it could stand at 0
        // already, and the return to "stop" checked below would prove nothing.
        Form->PlayType->SetItemIndex(2);
        // Cleared after the mode has been set, since that alone may start a sound. The first entry
        // in the log is then the one played by the button.
        SoundSeams::ClearPlays();
        TestSeams::Click(Form->SoundBtn[i], 10, 10);
        EXPECT_EQ(Form->SoundFile, Files[i]);
        EXPECT_EQ(Form->PlaySound1->WaveFile(), Files[i]);
        ASSERT_FALSE(SoundSeams::Plays().empty());
        EXPECT_EQ(SoundSeams::Plays()[0].Name, Files[i]);
        EXPECT_TRUE(SoundSeams::Plays()[0].Result) << "file missing or not playable";
        EXPECT_EQ(Form->PlayType->ItemIndex(), 0);
    }
}

// Here a change of the mode selector's item is enough to act; the handler is not called by the
// test. "one time" plays the chosen file and returns to "stop", while "continuous" stays selected
// until another item is set.
TEST_F(PlaySoundDemoForm, ModusPlaysTheChosenFileAndOneTimeFallsBackToStop) {
    Form->Show();
    // the file list shows the wave files of the current folder
    ASSERT_GT(Form->FileListBox->Items()->Count(), 12);
    const int Index = Form->FileListBox->Items()->IndexOf("Kalt.Wav");
    // IndexOf gives -1 for a name that is not in the list, and the index is used to select a row
    // just below.
    ASSERT_GE(Index, 0);
    Form->FileListBox->SetItemIndex(Index);
    Form->FileListBox->Click();
    EXPECT_EQ(Form->SoundFile, "Kalt.Wav");
    SoundSeams::ClearPlays();
    Form->PlayType->SetItemIndex(1);  // "one time"
    EXPECT_EQ(Played(), (std::vector<std::string>{"Kalt.Wav"}));
    EXPECT_EQ(Form->PlayType->ItemIndex(), 0);
    Form->PlayType->SetItemIndex(2);  // "continuous"
    EXPECT_EQ(Form->PlaySound1->PlayState(), psContinous);
    EXPECT_EQ(Form->PlayType->ItemIndex(), 2);
    Form->PlayType->SetItemIndex(0);
    EXPECT_EQ(Form->PlaySound1->PlayState(), psStopped);
    // the repeat pause follows the delay rows
    EXPECT_DOUBLE_EQ(Form->PlaySound1->RepDelay(), 2.0);
    struct {
        int Row;
        double Delay;
    } const Rows[] = {{1, 0.3}, {6, 10.0}, {9, 100.0}, {0, 0.0}};
    for (const auto& R : Rows) {
        Form->DelaySelect->SetPosition(R.Row);
        Form->DelaySelect->onChanging(Form->DelaySelect);
        // The expected value is limited to 120 seconds. The longest pause tried here is 100, so
        // the limit does not come into play for these rows.
        EXPECT_DOUBLE_EQ(Form->PlaySound1->RepDelay(), std::min(R.Delay, 120.0)) << R.Row;
    }
    Form->Close();
}

// Checks the sound files themselves, without any form: each must be readable as a wave file, have
// one channel with 8 or 16 bits and last longer than 150 ms but no longer than its own limit.
TEST(VandorTSounds, TheWaveFilesAreShortMonoPcm) {
    struct {
        const char* Name;
        unsigned MaxMs;
    } const Files[] = {{"rooster.wav", 2000}, {"dog1.Wav", 2000},  {"tataa.Wav", 1000}, {"Demo.Wav", 2000},
                       {"Ende.Wav", 1000},    {"Stop.Wav", 2000},  {"Start.Wav", 2000}, {"Achtng.Wav", 2000},
                       {"Heiss.Wav", 2000},   {"Kalt.Wav", 2000},  {"Offen.Wav", 2000}, {"Alarm.Wav", 2000},
                       {"Fuell.Wav", 2000}};
    for (const auto& F : Files) {
        SCOPED_TRACE(F.Name);
        std::ifstream In(std::string(VANDOR_SOURCE_DIR) + "/programs/testbench/sounds/" + F.Name, std::ios::binary);
        ASSERT_TRUE(In.good());
        std::stringstream Buf;
        Buf << In.rdbuf();
        const std::string Data = Buf.str();
        // Keeps the files small. At 8 bits and one channel, two seconds stay below this size as
        // long as there are fewer than 20000 samples a second.
        EXPECT_LT(Data.size(), 40000u);
        TWaveFormat W;
        std::string Error;
        // The test stops at a file that cannot be parsed, because the format fields read below are
        // filled in by this call.
        ASSERT_TRUE(ParseWave(reinterpret_cast<const std::uint8_t*>(Data.data()), Data.size(), W, Error)) << Error;
        EXPECT_EQ(W.Channels, 1u);
        EXPECT_TRUE(W.BitsPerSample == 8 || W.BitsPerSample == 16);
        EXPECT_LE(W.DurationMs(), F.MaxMs);
        EXPECT_GT(W.DurationMs(), 150u);
    }
}

namespace {
// Works without showing the form. The path is copied from it, so the file can still be read while
// a test deletes the form and makes a new one.
class IniFileDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Form = new TIniFileDemo(nullptr);
        Path = Form->IniPath;
    }
    void TearDown() override {
        delete Form;
        ProgramTest::TearDown();
    }
    // Reads the file from disk and not through the form, so a test sees what was really written.
    // Binary mode keeps the line ends as they are.
    std::string FileText() const {
        std::ifstream In(Path, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
    // Without a value the value field is left as it was. A later read must therefore replace what
    // is still in it.
    void Set(const char* Section, const char* Entry, const char* Value = nullptr) {
        Form->SectionFld->SetText(Section);
        Form->EntryFld->SetText(Entry);
        if (Value) Form->ValueFld->SetText(Value);
    }
    TIniFileDemo* Form = nullptr;
    std::string Path;
};
}  // namespace

// Goes through the life of one ini file: emptied, written, read back, opened by a second form,
// then thinned out entry by entry and section by section. Each step builds on what the steps
// before left in the file, so their order must be kept.
TEST_F(IniFileDemoForm, WorksOnTheEditorsOwnFileWritesReadsAndErases) {
    EXPECT_EQ(Path, Form->IniEditor->FilePath());
    EXPECT_EQ(Path, ExtractFilePath(Application->ExeName()) + "Vandor.ini");
    EXPECT_EQ(Form->IniFnameFld->Text(), Path);
    EXPECT_TRUE(Form->IniFnameFld->ReadOnly());
    ASSERT_TRUE(FileExists(Path));
    Form->NewBtn->Click();
    EXPECT_EQ(FileText(), "");

    Set("Demo", "Farbe", "gruen");
    Form->WriteBtn->Click();
    EXPECT_NE(FileText().find("[Demo]"), std::string::npos);
    EXPECT_NE(FileText().find("Farbe=gruen"), std::string::npos);
    // The field is blanked first, so the "gruen" found afterwards must have come from the file and
    // not from the earlier typing.
    Form->ValueFld->SetText("");
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "gruen");

    // The section exists but the entry does not. The form puts the words "not found" in the value
    // field instead of leaving the old value there.
    Set("Demo", "Fehlt");
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "not found");

    // a second opening keeps what the first wrote
    delete Form;
    // The member is given the new form, so TearDown deletes this one and the first is not deleted
    // twice.
    Form = new TIniFileDemo(nullptr);
    Set("Demo", "Farbe");
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "gruen");
    EXPECT_EQ(Form->ValueFld->MaxLength(), 20);

    // (one test: every test of this form works on the same file)
    // erasing an entry and a section, and "&Neu" empties the file
    Form->NewBtn->Click();
    struct {
        const char* Section;
        const char* Entry;
        const char* Value;
    } const Rows[] = {{"A", "x", "1"}, {"A", "y", "2"}, {"B", "z", "3"}};
    for (const auto& R : Rows) {
        Set(R.Section, R.Entry, R.Value);
        Form->WriteBtn->Click();
    }
    // The value field still holds "3" from the last row of the loop, so both results read below
    // must replace it.
    Set("A", "x");
    Form->DelEntryBtn->Click();
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "not found");
    Set("A", "y");
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "2");
    Set("B", "z");
    Form->DelSectionBtn->Click();
    EXPECT_EQ(FileText().find("[B]"), std::string::npos);
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "not found");
    Form->NewBtn->Click();
    EXPECT_EQ(FileText(), "");
    Set("A", "y");
    Form->ReadBtn->Click();
    EXPECT_EQ(Form->ValueFld->Text(), "not found");
}

// Checks the two functions that turn port states into text, without any port or form. An error
// word other than zero wins: the list then begins with "Error" and the hold flags are left out.
// With no error the flags are named, and with neither there is a single "Ok".
TEST(ComPortDemoLists, ErrorAndStatusLinesFollowTheErrorWordAndFlags) {
    struct {
        Integer Errors;
        DWORD Flags;
        std::vector<std::string> Lines;
    } const Cases[] = {
        {0, 0, {"Ok"}},
        {0, 0x01 | 0x10, {"CtsHold", "XoffSent"}},
        {0, 0x7F, {"CtsHold", "DsrHold", "RlsdHold", "XoffHold", "XoffSent", "Eof", "Txim"}},
        {-1, 0x01, {"Error", "not open"}},
        {0x0012, 0, {"Error", "BREAK", "OVER"}},
        {0x8001, 0x01, {"Error", "MODE", "RXOVER"}},
        {0x1F0F, 0, {"Error", "SELECT", "FRAME", "LPT", "PAPER", "OVER", "TIME", "RXOVER", "PARITY", "TXFULL"}},
    };
    for (const auto& C : Cases) {
        COMSTAT S;
        S.Flags = C.Flags;
        EXPECT_EQ(ComErrorLines(C.Errors, S), C.Lines) << C.Errors << " " << C.Flags;
    }
    COMSTAT S;
    S.cbInQue = 3;
    S.cbOutQue = 12;
    EXPECT_EQ(ComStatusLines(S),
              (std::vector<std::string>{"Status", "Rx: 3", "Tx: 12", "no XOFFHOLD", "no XOFFSENT"}));
    // 0x08 and 0x10 are the two XOFF flags. They change the wording of the last two lines, while
    // the five-line layout stays the same.
    S.Flags = 0x08 | 0x10;
    EXPECT_EQ(ComStatusLines(S)[3], "XOFFHOLD");
    EXPECT_EQ(ComStatusLines(S)[4], "XOFFSENT");
}

namespace {
// Gives the form two ports that exist, each backed by a pseudo terminal, and two whose device
// paths lead nowhere. No serial hardware is needed.
class ComPortDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Scratch = TestSupport::OutputDir();
        // The devices are set before the form is made, because the form finds out for itself which
        // ports are present.
        SetCommDevice(1, A.Slave);
        SetCommDevice(2, B.Slave);
        SetCommDevice(3, Scratch + "/no-such-tty3");
        SetCommDevice(4, Scratch + "/no-such-tty4");
        Form = new TComPortDemo(nullptr);
        Form->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete Form;
        // The port settings outlive the form, so all four are reset here, once the form that used
        // them is gone.
        for (int n = 1; n <= 4; ++n) SetCommDevice(n, "");
        ProgramTest::TearDown();
    }
    // Copies the list box into a vector, so that a whole list can be compared in one check.
    std::vector<std::string> Lines(TListBox* L) const {
        std::vector<std::string> V;
        for (int i = 0; i < L->Items()->Count(); ++i) V.push_back(L->Items()->Strings(i));
        return V;
    }
    void Type(TFiFo* F, const std::string& Text) {
        F->SetFocus();
        TestSeams::TypeText(F, Text);
    }
    Pty A, B;
    std::string Scratch;
    TComPortDemo* Form = nullptr;
};
}  // namespace

// A channel is chosen with PortSelect: true means the transmit channel, false the receive channel,
// and port 0 switches the channel off. The arrays of controls are indexed by port number, from 1
// to 4.
TEST_F(ComPortDemoForm, OnlyPresentPortsTurnGreenAndOnePortIsNeverBothChannels) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const bool There = n <= 2;
        EXPECT_EQ(Form->ComDlg[n]->Enabled(), There);
        EXPECT_EQ(Form->XmitP[n]->Enabled(), There);
        EXPECT_EQ(Form->RcvP[n]->Enabled(), There);
        EXPECT_EQ(Form->XmitP[n]->LedCol(), There ? clLime : clRed);
        EXPECT_EQ(Form->RcvP[n]->CaptionCol(), There ? clGreen : clRed);
        EXPECT_EQ(Form->BaudEdit[n]->Text(), "9600");
    }
    EXPECT_EQ(Form->Chan1->Caption(), "Off");
    EXPECT_EQ(Form->Chan2->Caption(), "Off");
    Form->PortSelect(true, 2);
    EXPECT_EQ(Form->Chan1->Caption(), "COM2");
    EXPECT_TRUE(Form->ComPort->COM2InUse());
    // Port 2 now belongs to the transmit channel and is barred from the receive channel, while
    // port 1 stays free.
    EXPECT_FALSE(Form->RcvP[2]->Enabled());
    EXPECT_TRUE(Form->RcvP[1]->Enabled());
    Form->PortSelect(true, 0);
    EXPECT_EQ(Form->Chan1->Caption(), "Off");
    EXPECT_FALSE(Form->ComPort->COM2InUse());
    // The buttons are brought up to date by this call. After it, the port that was given up can be
    // chosen for receiving again.
    Form->CheckAll();
    EXPECT_TRUE(Form->RcvP[2]->Enabled());
}

// The transmit channel uses port 1 and the receive channel port 2, so what is sent and what is
// received run over separate devices and cannot be mixed up.
TEST_F(ComPortDemoForm, TypedCharactersGoOutOfTheTransmitPortAndArriveOnTheReceivePort) {
    Form->PortSelect(true, 1);
    Form->PortSelect(false, 2);
    TestSeams::ClearBeeps();
    Type(Form->TxEdit1, "Hi!");
    EXPECT_EQ(A.Take(3), "Hi!");
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_EQ(Lines(Form->ErrBox1), (std::vector<std::string>{"Ok"}));
    // what the other end sends shows in the receive channel with its status
    B.Send("abc");
    QElapsedTimer T;
    T.start();
    // The form picks up incoming characters on the timer tick, so the loop ticks until they have
    // arrived. The short sleep gives the data time to get through, and after two seconds the loop
    // gives up and the checks below fail.
    while (Form->RxEdit2->Text() != "abc" && T.elapsed() < 2000) {
        VandorTick();
        usleep(2000);
    }
    EXPECT_EQ(Form->RxEdit2->Text(), "abc");
    // The input count is 0 because the form has already taken the three characters out of the
    // queue.
    EXPECT_EQ(Lines(Form->Chan2Stat),
              (std::vector<std::string>{"Status", "Rx: 0", "Tx: 0", "no XOFFHOLD", "no XOFFSENT"}));
    EXPECT_EQ(Form->RxEdit1->Text(), "");
}

// No port is chosen here, so both channels are off. One typed character gives one beep, and each
// channel writes the error in its own box.
TEST_F(ComPortDemoForm, TypingWithTheTransmitChannelOffBeepsAndSaysNotOpen) {
    TestSeams::ClearBeeps();
    Type(Form->TxEdit1, "x");
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(Lines(Form->ErrBox1), (std::vector<std::string>{"Error", "not open"}));
    Type(Form->TxEdit2, "y");
    EXPECT_EQ(Lines(Form->ErrBox2), (std::vector<std::string>{"Error", "not open"}));
}

// The rate is checked when its field is left, done here by calling the exit handler. A refused
// entry gives a beep and keeps the old rate, so each row depends on the one before it.
TEST_F(ComPortDemoForm, BaudRatesOutsideTheRangeAreRefusedHandshakeAndModemLinesAct) {
    struct {
        const char* Typed;
        Integer Rate;
        bool Beep;
    } const Cases[] = {{"19200", 19200, false}, {"00070", 19200, true}, {"65001", 19200, true}, {"00075", 75, false}};
    for (const auto& C : Cases) {
        TestSeams::ClearBeeps();
        Form->BaudEdit[1]->SetText(C.Typed);
        Form->BaudEditExit(1);
        EXPECT_EQ(Form->ComPort->BaudRate1(), C.Rate) << C.Typed;
        EXPECT_EQ(TestSeams::BeepCount(), C.Beep ? 1 : 0) << C.Typed;
        // The field is rewritten from the rate in force. A refused "00070" turns back into 19200,
        // and an accepted "00075" loses its zeros and reads 75.
        Form->CheckAll();
        EXPECT_EQ(Form->BaudEdit[1]->Text(), IntToStr(C.Rate));
    }
    // Port 3 has no device, yet its handshake setting can be changed and is kept. The setting of
    // port 1 must not follow it.
    Form->XOnOffBox[3]->SetChecked(true);
    Form->XOnOffClick(3);
    EXPECT_TRUE(Form->ComPort->XOnOff3());
    EXPECT_FALSE(Form->ComPort->XOnOff1());
    Form->CheckAll();
    EXPECT_TRUE(Form->XOnOffBox[3]->Checked());
}

// The form gives its ports back whenever it is not active and takes the same ones again when it
// returns. The choice of ports therefore has to be kept while they are closed.
TEST_F(ComPortDemoForm, PortsAreHeldOnlyWhileTheFormIsActiveAndInfoShowsTheHelp) {
    Form->PortSelect(true, 1);
    Form->PortSelect(false, 2);
    // Set only inside the callback below, so the test also fails when the help form is never
    // shown.
    bool ClosedDuringHelp = false;
    // Runs in place of the modal display, at the moment when the help form would be on the screen.
    // This lets the test look at the ports while the dialog is up.
    Form->ShowModalOf = [&](TForm* F) {
        EXPECT_EQ(F->Caption(), "ComPort Info");
        EXPECT_GT(dynamic_cast<TComPortHelp*>(F)->Memo1->Lines()->Count(), 20);
        // the help form takes the activation
        Form->FormDeactivate(Form);
        ClosedDuringHelp = !Form->ComPort->COM1InUse() && !Form->ComPort->COM2InUse();
    };
    TestSeams::Click(Form->InfoBtn, 10, 10);
    EXPECT_TRUE(ClosedDuringHelp);
    // The global pointer to the help form must be null again once the dialog is over.
    EXPECT_EQ(ComPortHelp, nullptr);
    Form->FormActivate(Form);
    EXPECT_TRUE(Form->ComPort->COM1InUse());
    EXPECT_TRUE(Form->ComPort->COM2InUse());
    Form->Close();
    EXPECT_FALSE(Form->ComPort->COM1InUse());
    EXPECT_FALSE(Form->ComPort->COM2InUse());
}

namespace {
// A pipe stands in for the joystick device, so none has to be plugged in. Nothing is written to
// it; the tests call the joystick events directly.
class GamePortDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(pipe(Fd), 0);
    }
    void TearDown() override {
        // The form goes first, while the opener and the pipe it was given are still there.
        delete Form;
        SetJoystickOpener(nullptr);
        close(Fd[0]);
        close(Fd[1]);
        ProgramTest::TearDown();
    }
    // Kept out of SetUp because the number of sticks must be known before the form is made. Ids
    // count from 0, so Open(1) offers only the first stick and Open(0) none.
    void Open(int Sticks) {
        // Each opening gets its own duplicate of the read end. The receiver can close it without
        // closing the descriptor that TearDown closes itself.
        SetJoystickOpener([this, Sticks](UINT Id) -> int { return int(Id) < Sticks ? dup(Fd[0]) : -1; });
        Form = new TGamePortDemo(nullptr);
        Form->Show();
    }
    int Fd[2] = {-1, -1};
    TGamePortDemo* Form = nullptr;
};
}  // namespace

TEST_F(GamePortDemoForm, WithoutAJoystickAllLedsStayRedWithAQuestionMark) {
    Open(0);
    EXPECT_FALSE(Form->Game->PortOk());
    EXPECT_FALSE(Form->Game->Enabled());
    for (TLedButton* L : {Form->PortOkLed, Form->StickOkLed1, Form->StickOkLed2}) {
        EXPECT_EQ(L->ColLed(), clRed) << L->Name();
        EXPECT_EQ(L->Caption(), "?") << L->Name();
    }
    // With no stick the gauge rests in the middle of its scale, which is 50 percent.
    EXPECT_DOUBLE_EQ(Form->GaugeX1->Percent(), 50.0);
    EXPECT_EQ(Form->JoyStk1x->Text(), "0");
}

// Covers the LEDs, the gauges and the button pictures. Only one stick is offered, so the LED of
// the second keeps its question mark.
TEST_F(GamePortDemoForm, OneJoystickLightsItsLedsAndMovesItsGauges) {
    Open(1);
    EXPECT_TRUE(Form->Game->Enabled());
    EXPECT_EQ(Form->PortOkLed->ColLed(), clLime);
    EXPECT_EQ(Form->PortOkLed->Caption(), "Ok");
    EXPECT_EQ(Form->StickOkLed1->Caption(), "Ok");
    EXPECT_EQ(Form->StickOkLed2->Caption(), "?");
    struct {
        Integer X, Y;
        double Gx, Gy;
    } const Moves[] = {{0, 65535, -100.0, 100.0}, {32767, 32768, -0.0015, 0.0015}, {65535, 0, 100.0, -100.0}};
    for (const auto& M : Moves) {
        Form->Game->OnJoy1Move(Form->Game, M.X, M.Y, 0, {});
        EXPECT_EQ(Form->JoyStk1x->Text(), IntToStr(M.X));
        EXPECT_EQ(Form->JoyStk1y->Text(), IntToStr(M.Y));
        EXPECT_NEAR(Form->GaugeX1->Value(), M.Gx, 0.01);
        EXPECT_NEAR(Form->GaugeY1->Value(), M.Gy, 0.01);
    }
    EXPECT_NEAR(JoyAxisPercent(32767), 0.0, 0.01);
    struct {
        int Stick;
        bool Down;
        TJoyButtonChanged Changed;
        TMultiBmp* Pict;
        int Glyph;
    } const Buttons[] = {{1, true, jbcButton1, Form->BtnA1, 3}, {1, true, jbcButton2, Form->BtnB1, 3},
                         {1, false, jbcButton1, Form->BtnA1, 1}, {2, true, jbcButton2, Form->BtnB2, 3},
                         {2, false, jbcButton2, Form->BtnB2, 1}};
    for (const auto& B : Buttons) {
        // Picks the event to fire by stick and direction. All four have the same type, so one
        // reference and one call serve every row.
        auto& Event = B.Stick == 1 ? (B.Down ? Form->Game->OnJoy1ButtonDown : Form->Game->OnJoy1ButtonUp)
                                   : (B.Down ? Form->Game->OnJoy2ButtonDown : Form->Game->OnJoy2ButtonUp);
        Event(Form->Game, 0, 0, 0, {}, B.Changed);
        EXPECT_EQ(B.Pict->GlyphSel(), B.Glyph) << B.Pict->Name();
    }
    // a third button changes nothing
    Form->Game->OnJoy1ButtonDown(Form->Game, 0, 0, 0, {}, jbcButton3);
    EXPECT_EQ(Form->BtnA1->GlyphSel(), 1);
    EXPECT_EQ(Form->BtnB1->GlyphSel(), 3);
}

// A row holds the drive letter, a bar and a type number. The numbers 2 to 6 have names; for 0 and
// 1, or when the bar and the number are missing as in "Q", only the letter, the colon and a space
// remain.
TEST(SysInfoDemoLines, DriveRowsGetTheirTypeName) {
    struct {
        const char* Row;
        const char* Line;
    } const Rows[] = {{"A|2", "A: Floppy"}, {"C|3", "C: Fixed"}, {"N|4", "N: Network"}, {"D|5", "D: CDROM"},
                      {"R|6", "R: RAM"},    {"X|1", "X: "},      {"/|0", "/: "},         {"Q", "Q: "}};
    for (const auto& R : Rows) EXPECT_EQ(DriveLine(R.Row), R.Line) << R.Row;
}

using SysInfoDemoForm = ShownForm<TSysInfoDemo>;

// The figures differ from one machine to the next, so no fixed values are expected. The captions
// must not be empty, and the ones that can be compared must agree with the component they come
// from.
TEST_F(SysInfoDemoForm, ShowsThisMachinesFigures) {
    EXPECT_NE(Form->CpuTyp->Caption(), "");
    // The processor name is shown with two spaces after it, which are part of the caption.
    EXPECT_EQ(Form->CpuTyp->Caption().substr(Form->CpuTyp->Caption().size() - 2), "  ");
    EXPECT_NE(Form->SysMem->Caption(), "");
    EXPECT_NE(Form->MemFree->Caption(), "");
    EXPECT_NE(Form->DiskSize->Caption(), "");
    EXPECT_NE(Form->VersWin->Caption(), "");
    EXPECT_EQ(Form->DriveCount->Caption(), IntToStr(Form->SysInfo->DriveCount()));
    EXPECT_EQ(Form->DriveList->Items()->Count(), Form->SysInfo->DriveList()->Count());
    EXPECT_EQ(Form->SysMem->Caption(), Form->SysInfo->SysMem());
}

#include "TestSupport.h"

namespace {
// Every visible control lies inside its parent's client area and overlaps no
// visible sibling; the offenders as text.
std::string LayoutFaults(TWinControl* W) {
    std::string Faults;
    std::vector<TControl*> Kids;
    // Hidden controls are left out, so controls that share a place and are shown in turn are not
    // reported.
    for (int i = 0; i < W->ControlCount(); ++i)
        if (W->Controls(i)->Visible()) Kids.push_back(W->Controls(i));
    const TRect Client = W->ClientRect();
    for (std::size_t i = 0; i < Kids.size(); ++i) {
        TControl* A = Kids[i];
        const TRect Ra = A->BoundsRect();
        // A control that ends exactly on the edge of the client area still counts as inside.
        if (Ra.Left < Client.Left || Ra.Top < Client.Top || Ra.Right > Client.Right || Ra.Bottom > Client.Bottom)
            Faults += A->Name() + " cut by " + W->Name() + "; ";
        // Starting after i looks at each pair once, so an overlap is not reported a second time
        // with the names exchanged.
        for (std::size_t j = i + 1; j < Kids.size(); ++j) {
            const TRect Rb = Kids[j]->BoundsRect();
            // Two controls overlap only when they do so in both directions. Edges that touch are
            // allowed: with one from 0 to 10 and the next from 10 to 20, the test 10 < 10 fails
            // and nothing is reported.
            if (Ra.Left < Rb.Right && Rb.Left < Ra.Right && Ra.Top < Rb.Bottom && Rb.Top < Ra.Bottom)
                Faults += A->Name() + " overlaps " + Kids[j]->Name() + "; ";
        }
        // Only a TWinControl can have children. They are measured against the client area of their
        // own parent, so the check goes down through every level.
        if (auto* WC = dynamic_cast<TWinControl*>(A)) Faults += LayoutFaults(WC);
    }
    return Faults;
}

// Makes one form, checks its layout and saves its picture under the given name. The form is
// deleted before the next one is made, so only one exists at a time.
template <class F> void CheckPicture(const char* Png) {
    auto* Form = new F(nullptr);
    Form->Show();
    TestSeams::FlushPaints();
    // The faults are compared as text, so a failure prints the names of the controls concerned.
    EXPECT_EQ(LayoutFaults(Form), "") << Png;
    QImage Img = TestSeams::Grab(Form);
    EXPECT_FALSE(Img.isNull());
    TestSupport::SavePng(Img, Png);
    delete Form;
}
}  // namespace

// This test does not use the common fixture, so it starts the library afresh by itself before the
// first form and again after the last.
TEST(VandorTFormPictures, NothingCutNothingOverlapping) {
    // Set before the first form, since showing the sound form plays its files.
    SoundSeams::SetDevice("null");
    VandorFinalization();
    VandorInitialization();
    CheckPicture<TFifoDemo>("vandor_t_fifo.png");
    CheckPicture<TNumEditDemo>("vandor_t_numedit.png");
    CheckPicture<TRotLabelDemo>("vandor_t_rotlabel.png");
    CheckPicture<TStrokeTextDlg>("vandor_t_stroke.png");
    CheckPicture<TSmartTimeDemo>("vandor_t_smarttime.png");
    CheckPicture<TTextSrcollDemo>("vandor_t_textscroll.png");
    CheckPicture<TPlaySoundDemo>("vandor_t_playsound.png");
    CheckPicture<TIniFileDemo>("vandor_t_inifile.png");
    CheckPicture<TComPortDemo>("vandor_t_comport.png");
    CheckPicture<TComPortHelp>("vandor_t_comport_help.png");
    CheckPicture<TGamePortDemo>("vandor_t_gameport.png");
    CheckPicture<TSysInfoDemo>("vandor_t_sysinfo.png");
    // Ends what the forms above have used and leaves the library initialised for the tests that
    // follow.
    VandorFinalization();
    VandorInitialization();
}
