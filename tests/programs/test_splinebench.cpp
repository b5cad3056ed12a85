// Splinebench: the panel's buttons and spinners and what they set on the
// curve synthesiser, and loading (point-count spinners following the file),
// saving and printing through the dialogs.
#include <QFile>

#include <cstring>
#include <fstream>

#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "SplinebenchForms.h"
#include "TestSupport.h"

using namespace Splinebench;

namespace {

// Checks that the panel and the curve synthesiser stay in step: buttons and spinners act on the
// synthesiser, and loading a file brings the point spinners back into line with it. Some tests
// move a spinner in code and call its handler by hand, while Press, Release and Step send real
// mouse messages so that the control raises its own events. CurveFile builds input with point
// counts the panel can't select. Load queues the dialog answer before it calls the handler that
// opens the dialog.
class SplinebenchProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        curvForm = new TcurvForm(nullptr);
        curvForm->Frame.ShowModal = [](TForm*) { return mrOk; };
        curvForm->DoCreate();
        curvForm->Show();
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("splinebench");
    }
    void TearDown() override {
        // Done before the base TearDown, and the pointer is cleared because it is declared outside
        // this fixture and would outlast the form.
        delete curvForm;
        curvForm = nullptr;
        ProgramTest::TearDown();
    }
    TCurveSynth* S() const { return curvForm->CurveSynth; }
    // Steps a spinner as a user would and runs its event.
    static TPoint Button(TTextSpin* Spin, bool Up) {
        if (Spin->UpRect().Width() <= 0) TestSeams::Surface(Spin);  // the first paint lays out the buttons
        const TRect R = Up ? Spin->UpRect() : Spin->DownRect();
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    static void Press(TTextSpin* Spin, bool Up) {
        const TPoint P = Button(Spin, Up);
        // Sends the button-down straight to the control and leaves it held, which lets a test run
        // the auto-repeat before calling Release.
        Spin->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(P.X, P.Y));
    }
    static void Release(TTextSpin* Spin) { Spin->Perform(WM_LBUTTONUP, 0, PointToLParam(1, 1)); }
    static void Step(TTextSpin* Spin, bool Up) {
        Press(Spin, Up);
        Release(Spin);
    }
    // A curve file with the given point counts (every point at (i, i)).
    std::string CurveFile(const std::string& Name, const int (&Counts)[4]) const {
        // The header lists the four counts and ends with "@" and character 26. For counts 2, 35, 7
        // and 4 it is "CurveSynth|2|35|7|4@" plus that character, 21 in all, so the length byte is
        // 21.
        std::string H = "CurveSynth";
        for (int n : Counts) H += "|" + std::to_string(n);
        H += "@";
        H += char(26);
        std::string B(1, char(H.size()));  // the header's length byte
        B += H;
        // The records follow channel by channel with nothing between them, so the counts in the
        // header alone tell where one channel ends. The 48 records of the example above take 1344
        // bytes.
        for (int n : Counts)
            for (int i = 1; i <= n; ++i) {
                // A record is 28 bytes: x and y as two 8-byte doubles, then 12 bytes left at zero.
                char Rec[28] = {};
                const double V = i;
                std::memcpy(Rec, &V, 8);
                std::memcpy(Rec + 8, &V, 8);
                // The length is passed because the record contains zero bytes, at which a plain C
                // string append would stop.
                B.append(Rec, 28);
            }
        const std::string P = Dir + "/" + Name;
        std::ofstream(P, std::ios::binary) << B;
        return P;
    }
    void Load(const std::string& P) {
        TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
        curvForm->LoadBtnClick(nullptr);
    }
    std::string Dir;
};

TEST_F(SplinebenchProgram, DesignValuesAndStartCaption) {
    EXPECT_EQ(curvForm->Caption(), std::string(CapName) + "[ ]");
    EXPECT_EQ(curvForm->Width(), 579);
    EXPECT_EQ(curvForm->Height(), 482);
    const TCurveTyp Types[4] = {ipLinear, ipBezier, ipSpline, ipBezier};
    const Integer TypRows[4] = {0, 1, 2, 1};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(S()->ChanCurvTyp(c), Types[c - 1]) << c;
        EXPECT_EQ(curvForm->TypSpin(c)->Position(), TypRows[c - 1]) << c;
        // Spinner rows and curve types are set separately in the design, so this confirms that
        // each starting row translates to the type its channel really has.
        EXPECT_EQ(CurveTypOfRow(TypRows[c - 1]), Types[c - 1]) << "the start rows match the types";
        EXPECT_EQ(S()->ChanCurvPts(c), 4) << c;
        EXPECT_EQ(curvForm->PointSpin(c)->PosInteger(), 4) << c;
        EXPECT_TRUE(curvForm->VisBtn(c)->Down()) << c;
        EXPECT_FALSE(curvForm->SuccBtn(c)->Down()) << c;
        EXPECT_FALSE(S()->ChanXSucc(c)) << c;
        EXPECT_EQ(curvForm->PointSpin(c)->ColTxtBack(), TColor(8454016));
    }
    // One row for each count from 4 to 30, which makes 27. Row 0 therefore means 4 points.
    EXPECT_EQ(curvForm->PointSel1->PosText()->Count(), 27);
    EXPECT_EQ(S()->MouseFunct(), Curvsynt::none);
    EXPECT_FALSE(S()->NonLinearX());
    EXPECT_EQ(S()->UnitNameX(), "Hz");
    EXPECT_DOUBLE_EQ(S()->LinEndX(), 200);
    EXPECT_TRUE(curvForm->CloseBtn->Down());
    EXPECT_EQ(curvForm->OpenDialog->Filter(), "CurvSynths|*.cvs|alle|*.*");
    EXPECT_EQ(curvForm->SaveDialog->Filter(), "CurveSynths|*.cvs|Bitmap|*.bmp|alle|*.*");
}

TEST_F(SplinebenchProgram, PanelSetsTheSynthesiser) {
    // vis and succ: each toggle in its own group, the channel follows it
    TestSeams::Click(curvForm->Ch3VisBtn, 5, 5);
    EXPECT_FALSE(S()->Chan3Vis());
    EXPECT_TRUE(S()->Chan2Vis());
    TestSeams::Click(curvForm->Ch3VisBtn, 5, 5);
    EXPECT_TRUE(S()->Chan3Vis());
    TestSeams::Click(curvForm->SuccBtn2, 5, 5);
    EXPECT_TRUE(curvForm->SuccBtn2->Down());
    EXPECT_TRUE(S()->Chan2X_Succ());
    EXPECT_FALSE(S()->Chan1X_Succ());
    EXPECT_TRUE(curvForm->Ch2VisBtn->Down()) << "vis and succ are separate groups";

    // the type spinner lists Bezier before Spline: the handler translates
    struct Case {
        Integer Row;
        TCurveTyp Typ;
    } Cases[] = {{0, ipLinear}, {1, ipBezier}, {2, ipSpline}};
    for (const Case& C : Cases) {
        curvForm->cTyp1->SetPosition(C.Row);
        // The handler is called directly after the row is set, so this part tests the translation
        // from row to type and not the mouse.
        curvForm->cTyp1Changing(curvForm->cTyp1);
        EXPECT_EQ(S()->Chan1CurvTyp(), C.Typ) << C.Row;
    }
    // Channel 4 starts at row 1, so one step down reaches row 0. No handler is called by hand
    // here, so the spinner's own event has to carry the change to the synthesiser.
    Step(curvForm->cTyp4, false);  // Bezier -> Linear by the mouse
    EXPECT_EQ(S()->Chan4CurvTyp(), ipLinear);

    // the mouse function
    const TMouseFunc Funcs[3] = {Curvsynt::none, mfDragPts, mfMeas};
    // The function starts as none, so beginning with 1 makes every pass a real change, and ending
    // with 0 puts it back.
    for (Integer p : {1, 2, 0}) {
        curvForm->MouseSel->SetPosition(p);
        curvForm->MouseSelChanged(curvForm->MouseSel);
        EXPECT_EQ(S()->MouseFunct(), Funcs[p]) << p;
    }

    // the axes
    TestSeams::Click(curvForm->xBtn, 5, 5);
    EXPECT_TRUE(S()->NonLinearX());
    EXPECT_FALSE(S()->NonLinearY());
    TestSeams::Click(curvForm->yBtn, 5, 5);
    EXPECT_TRUE(S()->NonLinearY());
    TestSeams::Click(curvForm->xBtn, 5, 5);
    EXPECT_FALSE(S()->NonLinearX());
}

TEST_F(SplinebenchProgram, PointSpinnerActsAtEveryStepAlsoWhileRepeating) {
    Step(curvForm->PointSel2, true);
    // One step raises the count from 4 to 5, and channel 1 is read next to show that it keeps its
    // own.
    EXPECT_EQ(S()->Chan2CurvPts(), 5);
    EXPECT_EQ(S()->Chan1CurvPts(), 4);
    // held: every repeated step reaches the synthesiser at once
    TestSeams::SetManualTimers(true);
    TTextSpin* Sp = curvForm->PointSel2;
    // Manual timers are already on, so the repeat started by this press moves when AdvanceTimers
    // is called and not with the clock. The press itself makes the first step, from 5 to 6.
    Press(Sp, true);
    EXPECT_EQ(S()->Chan2CurvPts(), 6);
    TestSeams::AdvanceTimers(1500);
    const Integer Held = Sp->PosInteger();
    // More than 7 means at least two repeats after the step to 6. The exact number is left open
    // because it depends on the spinner's timing.
    EXPECT_GT(Held, 7);
    EXPECT_EQ(S()->Chan2CurvPts(), Held);
    Release(Sp);
    TestSeams::SetManualTimers(false);
    // The count must not move on once the button is released.
    EXPECT_EQ(S()->Chan2CurvPts(), Held);
}

TEST_F(SplinebenchProgram, LoadSetsThePointSpinnersOnly) {
    // design point counts 6, 9 saved with channel 1 as a spline
    curvForm->PointSel1->SetPosInteger(6);
    // Setting the spinner is followed by its handler, which passes the new count on to the
    // synthesiser before the file is written.
    curvForm->PointSel1Changing(nullptr);
    curvForm->PointSel3->SetPosInteger(9);
    curvForm->PointSel3Changing(nullptr);
    curvForm->cTyp1->SetPosition(2);
    curvForm->cTyp1Changing(nullptr);
    const std::string P = Dir + "/curves.cvs";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    curvForm->SaveBtnClick(nullptr);
    EXPECT_EQ(curvForm->Caption(), std::string(CapName) + "[curves.cvs]");

    // back to 4 points and linear in the synthesiser and the spinners
    for (int c = 1; c <= 4; ++c) {
        // Row 0 is the 4-point row. Moving everything away from the saved state makes the counts
        // checked after loading evidence of the file's contents.
        curvForm->PointSpin(c)->SetPosition(0);
        curvForm->PointSelChanging(c);
    }
    curvForm->cTyp1->SetPosition(0);
    curvForm->cTyp1Changing(nullptr);
    curvForm->SetCaption("other");
    Load(P);
    EXPECT_EQ(curvForm->Caption(), std::string(CapName) + "[curves.cvs]");
    EXPECT_EQ(S()->Chan1CurvPts(), 6);
    EXPECT_EQ(curvForm->PointSel1->PosInteger(), 6);
    EXPECT_EQ(curvForm->PointSel3->PosInteger(), 9);
    // Channel 2 was saved with its starting count of 4.
    EXPECT_EQ(curvForm->PointSel2->PosInteger(), 4);
    EXPECT_EQ(curvForm->cTyp1->Position(), 0) << "the type spinners are not updated";
    EXPECT_EQ(S()->Cursor(), crDefault);

    // counts outside 4..30 leave their spinners where they were
    curvForm->PointSel2->SetPosInteger(12);
    curvForm->PointSel4->SetPosInteger(20);
    // Counts 2 and 35 lie just outside the spinner's range on either side, while 7 and 4 lie
    // inside it, 4 being the lowest row.
    const int Counts[4] = {2, 35, 7, 4};
    Load(CurveFile("odd.cvs", Counts));
    // The synthesiser accepts both outlying counts although the spinners have no row for them. The
    // spinners of channels 1 and 2 then keep 6 and 12, while channel 4 goes from 20 to 4.
    EXPECT_EQ(S()->Chan1CurvPts(), 2);
    EXPECT_EQ(S()->Chan2CurvPts(), 35);
    EXPECT_EQ(curvForm->PointSel1->PosInteger(), 6);
    EXPECT_EQ(curvForm->PointSel2->PosInteger(), 12);
    EXPECT_EQ(curvForm->PointSel3->PosInteger(), 7);
    EXPECT_EQ(curvForm->PointSel4->PosInteger(), 4);

    // a damaged file is refused, yet the spinners follow the synthesiser
    curvForm->PointSel3->SetPosInteger(25);
    const std::string Bad = Dir + "/bad.cvs";
    { std::ofstream(Bad, std::ios::binary) << "CurveSynth|3|4"; }
    // The text has no length byte in front and stops after two counts. PointSel3 was moved to 25
    // without its handler, so the synthesiser still has 7 and the spinner must return to that.
    Load(Bad);
    EXPECT_EQ(curvForm->Caption(), std::string(CapName) + "[odd.cvs]");
    EXPECT_EQ(S()->Chan3CurvPts(), 7);
    EXPECT_EQ(curvForm->PointSel3->PosInteger(), 7);
    EXPECT_EQ(S()->Cursor(), crDefault);
}

TEST_F(SplinebenchProgram, SavesTheBitmapAndPrintsAfterTheDialog) {
    const std::string B = Dir + "/Shot.BMP";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(B));
    curvForm->SaveBtnClick(nullptr);
    std::ifstream In(B, std::ios::binary);
    // Zero bytes here make a missing picture fail the comparison with "BM" in a defined way.
    char Magic[2] = {};
    In.read(Magic, 2);
    EXPECT_EQ(std::string(Magic, 2), "BM");
    // No curve file has been saved or loaded in this test, so the caption must still show the
    // empty brackets after the picture is written.
    EXPECT_EQ(curvForm->Caption(), std::string(CapName) + "[ ]");

    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // Without this, a PDF from an earlier print could be mistaken for output of the cancelled
    // dialog.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    curvForm->Print11BtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf)));
    // The default answer accepts the dialog. The beep count rises by one for each print that goes
    // ahead, so it tells a finished print from a cancelled one.
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    curvForm->Print11BtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    curvForm->PrintFullBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    // Measured after the second print has written to the same path, so it is the full-page version
    // that must fit, in the proportions of the synthesiser on screen.
    ExpectFitsThePage(Pdf, S()->Width(), S()->Height(), "splinebench_full");
    EXPECT_EQ(S()->Cursor(), crDefault);
    TestSeams::ResetPrinterNames();
}

}  // namespace
