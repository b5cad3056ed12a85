// vandor_t's round-meter forms: the potentiometer driving the meter under
// test past its ends, the shared restyling groups, the scale mode and
// rotation of the 120- and 180-degree forms, the swing of the second meter,
// and the 360-degree form's two pointers, preset, damping, LEDs and print.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "RoundMeterForms.h"
#include "TestSeams.h"
#include "TestSupport.h"

using namespace VandorT;

namespace {
// Halves the sums with integer division, so an odd size lands one pixel off centre at most. The
// preset test clicks this point.
TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
void Pick(TRadioGroup* G, int I) {
    G->SetItemIndex(I);
    G->OnClick(G);
}

// One row of expectations per form: the caption, the client size and the timer period, next to the
// factory that builds the form. Make returns a raw pointer that the caller owns; the fixture puts
// it straight into its unique_ptr.
struct TMeterCase {
    const char* Caption;
    int Width, Height, Period;
    std::function<TRoundMeterDemo*()> Make;
};
const TMeterCase& MeterCase(int I) {
    static const TMeterCase Cases[] = {
        {"Meter 120grad Demo", 573, 391, 4000, [] { return new TMeter120Demo(nullptr); }},
        {"Meter 180grad Demo", 595, 427, 3000, [] { return new TMeter180Demo(nullptr); }},
        {"Meter 270grad Demo", 600, 364, 4000, [] { return new TMeter270Demo(nullptr); }},
    };
    return Cases[I];
}

class RoundMeterForms : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    // The base fixture is set up before the form exists, and TearDown goes the other way round.
    // The paints are flushed so that the tests start on a form that has been drawn once.
    void SetUp() override {
        ProgramTest::SetUp();
        C = &MeterCase(GetParam());
        F.reset(C->Make());
        F->Show();
        TestSeams::FlushPaints();
    }
    // The form is destroyed before the base TearDown runs; left to the destructor of F, it would
    // outlive what the base cleans up.
    void TearDown() override {
        F.reset();
        ProgramTest::TearDown();
    }
    const TMeterCase* C = nullptr;
    std::unique_ptr<TRoundMeterDemo> F;
};
}  // namespace

// The potentiometer runs from -1 to 11 while the scale ends at 10, so it can push the meter past
// its end. Value() has to return such a value unclamped, which is why the loop uses 11 and -1
// besides the ordinary 4.5.
TEST_P(RoundMeterForms, PotiDrivesTheMeterPastItsEnds) {
    EXPECT_EQ(F->Caption(), C->Caption);
    EXPECT_EQ(F->ClientWidth(), C->Width);
    EXPECT_EQ(F->ClientHeight(), C->Height);
    EXPECT_EQ(F->Timer1->Time(), C->Period);
    EXPECT_DOUBLE_EQ(F->Poti->ValueStart(), -1.0);
    EXPECT_DOUBLE_EQ(F->Poti->ValueEnd(), 11.0);
    EXPECT_DOUBLE_EQ(F->Meter->ValueEnd(), 10.0);
    for (double V : {11.0, -1.0, 4.5}) {
        F->Poti->SetValue(V);
        F->Poti->onChanging(F->Poti);
        EXPECT_DOUBLE_EQ(F->Meter->Value(), V);
    }
    // The loop ended on 4.5, so the value is driven to 11 once more before the over-range state is
    // read: 11 lies above the end of 10.
    F->Poti->SetValue(11.0);
    F->Poti->onChanging(F->Poti);
    EXPECT_TRUE(F->Meter->OverRange());
}

TEST_P(RoundMeterForms, SharedGroupsRestyleTheMeter) {
    TRoundMeter* M = F->Meter;
    // LEDs are on at the start (row 1), so switching to 0 and back to 1 shows both directions of
    // the change.
    EXPECT_EQ(F->SelLeds->ItemIndex(), 1);
    Pick(F->SelLeds, 0);
    EXPECT_FALSE(M->LedEnable());
    Pick(F->SelLeds, 1);
    EXPECT_TRUE(M->LedEnable());
    Pick(F->SelDisplay, 0);
    EXPECT_FALSE(M->DispEnable());

    // The order matters: row 1 sets "on", row 2 must clear it and set "blink", and row 0 must
    // clear "blink" again. With row 0 first, flags that stick would go unnoticed.
    struct {
        int Item;
        bool On, Blink;
    } const Leds[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    for (const auto& L : Leds) {
        Pick(F->SelLed1, L.Item);
        Pick(F->SelLed2, L.Item);
        EXPECT_EQ(M->LedOn1(), L.On);
        EXPECT_EQ(M->LedBlink1(), L.Blink);
        EXPECT_EQ(M->LedOn2(), L.On);
        EXPECT_EQ(M->LedBlink2(), L.Blink);
    }
    // Listed in the order of the group's rows, so the row number is also the index here.
    const TPeakPtrMode Modes[] = {ppNone, ppDrag, ppPeak};
    for (int I = 0; I < 3; ++I) {
        Pick(F->SelDragP, I);
        EXPECT_EQ(M->PeakMode(), Modes[I]);
    }

    // "PeakReset" brings the peak pointer back to the scale start and leaves the italic state
    TestSeams::Click(F->ItalicCheck, 5, 5);
    // An ASSERT, because the later checks that PeakReset keeps the italic state mean nothing
    // unless it was set. One click on the check box changes both meters.
    ASSERT_TRUE(M->DispItalic());
    EXPECT_TRUE(F->Meter2->DispItalic());
    Pick(F->SelDragP, 2);  // "peak" holds the highest value
    // Up to 9 and back to the scale start: the value falls but the peak must not. The bound of 8
    // lies below the 9 that was set, so the check does not depend on the exact peak.
    F->Poti->SetValue(9);
    F->Poti->onChanging(F->Poti);
    EXPECT_GT(M->PeakValue(), 8.0);
    F->Poti->SetValue(M->ValueStart());
    F->Poti->onChanging(F->Poti);
    EXPECT_GT(M->PeakValue(), 8.0) << "the peak stays where the pointer was";
    TestSeams::Click(F->PeakReset, 10, 10);
    EXPECT_DOUBLE_EQ(M->PeakValue(), M->ValueStart());
    EXPECT_TRUE(M->DispItalic());
    EXPECT_TRUE(F->Meter2->DispItalic());

    // damping by the selector: the row number, on 270 the row's integer
    F->SelDamp->SetPosition(2);
    F->SelDamp->onChanging(F->SelDamp);
    // Row 2 means damping 2 on the 120- and 180-degree forms but 4 on the 270-degree form, whose
    // parameter is 2.
    EXPECT_EQ(M->Damping(), GetParam() == 2 ? 4 : 2);
}

// The timer event is called directly, so the test does not wait out periods of 3 or 4 seconds. The
// swing goes to 11, -11 and 11 again; -11 is one below the scale start of -10, so here too the
// value passes the end unclamped.
TEST_P(RoundMeterForms, TimerSwingsTheSecondMeter) {
    EXPECT_DOUBLE_EQ(F->Meter2->ValueStart(), -10.0);
    EXPECT_EQ(F->Meter2->Damping(), 10);
    EXPECT_EQ(F->Meter2->PeakMode(), ppDrag);
    const double Expect[] = {11, -11, 11};
    for (double E : Expect) {
        F->Timer1->TimerEvent(F->Timer1, false);
        EXPECT_DOUBLE_EQ(F->Meter2->Value(), E);
    }
    // damped: the pointer needs more than one tick of the service to get there
    EXPECT_NE(F->Meter2->ShownValue(), 11.0);
}

// The values are indices into MeterCase, so each of the three tests above runs once per form. A
// new form needs a row in that table and its index here.
INSTANTIATE_TEST_SUITE_P(Meters, RoundMeterForms, ::testing::Values(0, 1, 2));

namespace {
// Empty on purpose of use: it gives the test its own suite name with the ProgramTest set-up, while
// the forms are built in the test body.
class TurnableMeters : public ProgramTest {};
}  // namespace

TEST_F(TurnableMeters, RotationKeepsTheCornerAndScaleMode) {
    struct {
        std::function<TTurnableMeterDemo*()> Make;
        // Position and size for the two ways a meter can lie. Both give the same right edge: 308 +
        // 250 = 440 + 118 = 558 for the 120 form, and 332 + 250 = 436 + 146 = 582 for the 180
        // form.
        int AcrossLeft, AcrossH, AcrossW, UpLeft, UpH, UpW;
    } const Cases[] = {{[] { return new TMeter120Demo(nullptr); }, 308, 113, 250, 440, 241, 118},
                       {[] { return new TMeter180Demo(nullptr); }, 332, 144, 250, 436, 245, 146}};
    const TOrientType Dirs[] = {orTop, orRight, orBottom, orLeft};
    for (const auto& Cs : Cases) {
        std::unique_ptr<TTurnableMeterDemo> F(Cs.Make());
        F->Show();
        TestSeams::FlushPaints();
        EXPECT_EQ(F->SelDreh->ItemIndex(), 3);
        // Read before the first turn, as the reference that all four directions must keep.
        const int Top = F->Meter->Top();
        for (int I = 0; I < 4; ++I) {
            Pick(F->SelDreh, I);
            // Rows 0 and 2 are orTop and orBottom, where the meter lies across; rows 1 and 3 stand
            // it upright and swap in the narrow width.
            const bool Across = I % 2 == 0;
            EXPECT_EQ(F->Meter->Left(), Across ? Cs.AcrossLeft : Cs.UpLeft) << I;
            EXPECT_EQ(F->Meter->Height(), Across ? Cs.AcrossH : Cs.UpH) << I;
            EXPECT_EQ(F->Meter->Width(), Across ? Cs.AcrossW : Cs.UpW) << I;
            EXPECT_EQ(F->Meter->Top(), Top);
            EXPECT_EQ(F->Meter->Left() + F->Meter->Width(), Cs.AcrossLeft + Cs.AcrossW) << "the right edge stays";
            // Meter has the base type, so the orientation is reached through a cast. One of the
            // two casts must succeed: if both gave null, the expression below would dereference a
            // null M180.
            auto* M120 = dynamic_cast<TMeter120*>(F->Meter);
            auto* M180 = dynamic_cast<TMeter180*>(F->Meter);
            EXPECT_EQ(M120 ? M120->Orientation() : M180->Orientation(), Dirs[I]);
        }
        Pick(F->SelForm, 1);
        auto* M120 = dynamic_cast<TMeter120*>(F->Meter);
        auto* M180 = dynamic_cast<TMeter180*>(F->Meter);
        EXPECT_EQ(M120 ? M120->Shape() : M180->Shape(), smtRectangle);
    }

    // "Modus" of the 120 form
    std::unique_ptr<TMeter120Demo> F(new TMeter120Demo(nullptr));
    F->Show();
    TRoundMeter* M = F->Meter;
    // The non-linear scale comes first, so that picking row 0 afterwards has to put the linear
    // limits back: ValueMinE goes from 0.01 to 1.0.
    Pick(F->SelModus, 1);
    EXPECT_TRUE(M->NonLinear());
    EXPECT_DOUBLE_EQ(M->ValueMinE(), 0.01);
    EXPECT_DOUBLE_EQ(M->ValueMidA(), 0.3);
    EXPECT_DOUBLE_EQ(M->ValueMaxA(), 1.0);
    Pick(F->SelModus, 0);
    EXPECT_FALSE(M->NonLinear());
    EXPECT_DOUBLE_EQ(M->ValueStart(), 0.0);
    EXPECT_DOUBLE_EQ(M->ValueMinE(), 1.0);
    EXPECT_DOUBLE_EQ(M->ValueMidE(), 7.5);

    // the 270 form's shapes
    std::unique_ptr<TMeter270Demo> G(new TMeter270Demo(nullptr));
    G->Show();
    const TShapeTypeT Shapes[] = {sstCircle, sstRectangle, sstSquare, sstRoundRect};
    for (int I = 0; I < 4; ++I) {
        Pick(G->SelForm, I);
        EXPECT_EQ(G->Meter270()->Shape(), Shapes[I]);
    }
}

namespace {
// The 360-degree form gets its own fixture because its meter carries two values and is checked
// through members such as Value1 and Value2. The order of set-up and destruction is that of
// RoundMeterForms.
class Meter360Form : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F.reset(new TMeter360Demo(nullptr));
        F->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        F.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<TMeter360Demo> F;
};
}  // namespace

TEST_F(Meter360Form, PotiPresetAndDamping) {
    TMeter360* M = F->Meter;
    EXPECT_EQ(F->Caption(), "Meter 360grad Demo");
    EXPECT_EQ(M->Caption1(), "ALTITUDE");
    EXPECT_DOUBLE_EQ(M->ValueEnd2(), 10000.0);
    EXPECT_DOUBLE_EQ(F->Meter2->Value1(), 1000.0);
    // The potentiometer's value is multiplied by 100 for both pointers: 12.5 gives 1250, and 100
    // would reach the second scale's end of 10000.
    F->Poti->SetValue(12.5);
    F->Poti->onChanging(F->Poti);
    EXPECT_DOUBLE_EQ(M->Value1(), 1250.0);
    EXPECT_DOUBLE_EQ(M->Value2(), 1250.0);

    // the preset button, once enabled, sets 50: both pointers at 5000
    F->Poti->SetPresEnable(true);
    // The flush comes between enabling the button and asking for its rectangle. The ASSERT on the
    // width stops the test if there is no button area, since a click on an empty rectangle would
    // prove nothing.
    TestSeams::FlushPaints();
    const TPoint P = Mid(F->Poti->PresetRect());
    ASSERT_GT(F->Poti->PresetRect().Width(), 0);
    TestSeams::Click(F->Poti, P.X, P.Y);
    EXPECT_DOUBLE_EQ(F->Poti->Value(), 50.0);
    EXPECT_DOUBLE_EQ(M->Value1(), 5000.0);
    EXPECT_DOUBLE_EQ(M->Value2(), 5000.0);

    // Five units of damping per row: row 4 gives 20 and row 10 gives 50. Row 0 comes last, so that
    // it has to bring damping back from 50 to 0.
    for (int Pos : {4, 10, 0}) {
        F->SelDamp->SetPosition(Pos);
        F->SelDamp->OnChanged(F->SelDamp);
        F->SelDampPeak->SetPosition(Pos);
        F->SelDampPeak->OnChanged(F->SelDampPeak);
        EXPECT_EQ(M->Damping1(), Pos * 5);
        EXPECT_EQ(M->Damping2(), Pos * 5);
        EXPECT_EQ(M->DampPeak(), Pos * 5);
    }
}

TEST_F(Meter360Form, LedsShapesAndPeakPointer) {
    TMeter360* M = F->Meter;
    // The index into SelLed is one less than the number of the LED. LED 2 is left alone and must
    // stay off, which shows that a group does not touch its neighbour.
    Pick(F->SelLed[0], 1);
    Pick(F->SelLed[3], 2);
    Pick(F->SelLed[2], 1);
    EXPECT_TRUE(M->LedOn1());
    EXPECT_FALSE(M->LedBlink1());
    EXPECT_TRUE(M->LedBlink4());
    EXPECT_FALSE(M->LedOn4());
    EXPECT_TRUE(M->LedOn3());
    EXPECT_FALSE(M->LedOn2());
    Pick(F->SelLed[0], 0);
    EXPECT_FALSE(M->LedOn1());

    // The two check boxes are clicked one after the other: after the first, LedEnable1 must still
    // be true, so the rows are switched separately.
    TestSeams::Click(F->LedUpper, 5, 5);
    EXPECT_FALSE(M->LedEnable2());
    EXPECT_TRUE(M->LedEnable1());
    TestSeams::Click(F->LedLower, 5, 5);
    EXPECT_FALSE(M->LedEnable1());

    const TShapeTypeT Shapes[] = {sstCircle, sstRectangle, sstSquare, sstRoundRect};
    for (int I = 0; I < 4; ++I) {
        Pick(F->SelForm, I);
        EXPECT_EQ(M->Shape(), Shapes[I]);
    }
    EXPECT_EQ(M->PeakMode(), ppDrag);
    Pick(F->DragPointer, 2);
    // The value goes up to 60 and back to 0, so a peak above 0 can only have been kept from the
    // way up. PeakReset must then bring it to the start of the first scale.
    F->Poti->SetValue(60);
    F->Poti->onChanging(F->Poti);
    F->Poti->SetValue(0);
    F->Poti->onChanging(F->Poti);
    EXPECT_GT(M->PeakValue(), 0.0);
    TestSeams::Click(F->PeakReset, 10, 10);
    EXPECT_DOUBLE_EQ(M->PeakValue(), M->ValueStart1());
    // "drag" then "off" removes the peak pointer
    Pick(F->DragPointer, 1);
    EXPECT_EQ(M->PeakMode(), ppDrag);
    Pick(F->DragPointer, 0);
    EXPECT_EQ(M->PeakMode(), ppNone);
}

TEST_F(Meter360Form, PrintPutsThePictureOnOnePage) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TPrinter* P = Printer();
    P->SetPrinterIndex(P->Printers()->Count() - 1);  // the PDF file
    // Stops here unless the chosen printer writes to a file, so that the click on the print button
    // cannot send a page to a real device.
    ASSERT_TRUE(P->PrintsToFile());
    const std::string File = Dir.filePath("meter360.pdf").toStdString();
    P->SetFileName(File);
    // Clears earlier beeps, so that the single beep expected below belongs to this print.
    TestSeams::ClearBeeps();
    TestSeams::Click(F->PrintBtn, 10, 10);
    EXPECT_EQ(P->LastOutputFile(), File);
    EXPECT_GT(QFileInfo(QString::fromStdString(File)).size(), 1000);
    // Declared after Dir and so destroyed before it: the file is closed by the time the temporary
    // directory is removed.
    QFile Pdf(QString::fromStdString(File));
    ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
    const QByteArray Bytes = Pdf.readAll();
    // The character after "/Page" is part of each pattern, because a bare "/Type /Page" would also
    // match "/Type /Pages", the page tree, and count one too many.
    EXPECT_EQ(Bytes.count("/Type /Page\n") + Bytes.count("/Type /Page\r") + Bytes.count("/Type /Page "), 1)
        << "one page";
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    ExpectFitsThePage(File, F->ClientWidth(), F->ClientHeight(), "meter360");
    // Printer() is shared, so the name is cleared; otherwise later prints would inherit a path in
    // a directory that is about to vanish.
    P->SetFileName("");
}

// Saves a picture of each form and makes no comparison of its own. Makes and Names are parallel
// arrays, so an entry added to one needs its partner at the same index and a higher loop bound.
TEST(RoundMeterPictures, Saved) {
    std::function<TForm*()> Makes[] = {[] { return new TMeter120Demo(nullptr); },
                                       [] { return new TMeter180Demo(nullptr); },
                                       [] { return new TMeter270Demo(nullptr); },
                                       [] { return new TMeter360Demo(nullptr); }};
    const char* Names[] = {"meter120", "meter180", "meter270", "meter360"};
    for (int I = 0; I < 4; ++I) {
        std::unique_ptr<TForm> F(Makes[I]());
        F->Show();
        TestSeams::FlushPaints();
        TestSupport::SavePng(TestSeams::Grab(F.get()), std::string("vandor_t_") + Names[I] + ".png");
    }
}
