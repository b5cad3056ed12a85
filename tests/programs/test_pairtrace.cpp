// Pairtrace: the fill loops of the four channels, the panel's buttons and the
// recorder's follow-up, and loading, saving and printing through the dialogs.
#include <QFile>

#include <cmath>
#include <fstream>

#include "PairtraceForms.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "TestSupport.h"

using namespace Pairtrace;

namespace {

// Drives the recorder window through its handlers and simulated clicks, then compares the
// recorder's state with what each action should leave behind. Each test runs on a newly created
// form reached through xyForm, and G() and Point() read the counts and stored points back from its
// recorder. A handler opens its dialog and uses the answer within one call, so the answer has to
// be queued before that call. Saved and printed files go under Dir, where the tests look for them.
class PairtraceProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        xyForm = new TxyForm(nullptr);
        // Set before DoCreate and Show, so a modal form requested through this hook by either of
        // them returns mrOk at once and does not wait for a user.
        xyForm->Frame.ShowModal = [](TForm*) { return mrOk; };
        xyForm->DoCreate();
        xyForm->Show();
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("pairtrace");
    }
    void TearDown() override {
        // The form goes before the base class tears down, the reverse of SetUp. xyForm is declared
        // outside this fixture, so clearing it keeps the address of a deleted form from lasting
        // beyond the test.
        delete xyForm;
        xyForm = nullptr;
        ProgramTest::TearDown();
    }
    TxyGraph* G() const { return xyForm->xyGraph; }
    xyCoo Point(int Chan, int Index) const {
        xyCoo P;
        // ASSERT_TRUE can't be used here because it needs a function returning void. A failed read
        // is therefore reported and the test goes on with whatever P holds.
        EXPECT_TRUE(G()->GetChBuff(Chan, Index, P.x, P.y));
        return P;
    }
    std::string Dir;
};

TEST_F(PairtraceProgram, DesignValuesAndStartCaption) {
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[ ]");
    EXPECT_EQ(G()->BufferLen(), 8000);
    EXPECT_TRUE(G()->ZoomFull());
    EXPECT_FALSE(G()->MeasEnable());
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(xyForm->VisBtn(c)->Down()) << c;
        EXPECT_EQ(G()->ChanFill(c), 0) << c;
    }
    EXPECT_TRUE(xyForm->JoinBtn->Down());
    EXPECT_TRUE(xyForm->CloseBtn->Down());
    EXPECT_EQ(xyForm->OpenDialog->Filter(), "Graphs|*.xyg|alle|*.*");
    EXPECT_EQ(xyForm->SaveDialog->Filter(), "Graphs|*.xyg|Bitmap|*.bmp|alle|*.*");
}

TEST_F(PairtraceProgram, FillLoopsStopAtTheirLimitAndRepeatTheSameCurve) {
    struct Case {
        int Chan;
        double LastX;  // the last point stored
    } Cases[] = {
        {1, 31.7},  // the first x with x^2 + 0.11 >= 1000
        {2, 10.0},  // the first x with x^3 + 2 >= 1000
        {3, 10.5},  // the last x below 10.5 once incremented ... is 10.4999
        {4, 10.5},
    };
    for (const Case& C : Cases) {
        xyForm->ChFillBtnClick(C.Chan);
        const int N = G()->ChanFill(C.Chan);
        // An empty channel has to end the test here, since N - 1 and N - 2 are used as indexes
        // below.
        ASSERT_GT(N, 0) << C.Chan;
        xyCoo First = Point(C.Chan, 0), Last = Point(C.Chan, N - 1);
        EXPECT_FLOAT_EQ(First.x, 0) << C.Chan;
        EXPECT_FLOAT_EQ(First.y, Single(ChannelCurve(C.Chan, 0))) << C.Chan;
        EXPECT_NEAR(Last.x, C.LastX, 1e-3) << C.Chan;
        // The tolerance grows with y because rounding in the stored x is multiplied by the slope
        // of the curve, about 63 for channel 1 at 31.7 and 300 for channel 2 at 10. At y = 1005 it
        // allows about 0.1015.
        EXPECT_NEAR(Last.y, ChannelCurve(C.Chan, Last.x), std::fabs(Last.y) * 1e-4 + 1e-3) << C.Chan;
        // Channels 1 and 2 end on a y limit. For channel 1, x = 31.6 gives 998.67 and filling goes
        // on, while x = 31.7 gives 1005, which is stored as the last point.
        if (C.Chan <= 2) {
            EXPECT_GE(Last.y, 1000) << "the last point is the first at or above the limit";
            EXPECT_LT(Point(C.Chan, N - 2).y, 1000);
        }
        // the channel is reset first: the same curve again, not appended
        xyForm->ChFillBtnClick(C.Chan);
        EXPECT_EQ(G()->ChanFill(C.Chan), N) << C.Chan;
        EXPECT_FLOAT_EQ(Point(C.Chan, N - 1).x, Last.x);
    }
    // Points lie 0.1 apart starting at x = 0, so 31.7 has index 317 and makes 318 points. Likewise
    // 10.0 has index 100 and makes 101.
    EXPECT_EQ(G()->ChanFill(1), 318);
    EXPECT_EQ(G()->ChanFill(2), 101);
}

TEST_F(PairtraceProgram, FillEndsWhenTheBufferIsFull) {
    G()->SetBufferLen(50);
    xyForm->ChFillBtnClick(1);
    // At index 49 the curve has reached 4.9^2 + 0.11 = 24.12, far below 1000, so it is the buffer
    // length that ends this fill.
    EXPECT_EQ(G()->ChanFill(1), 50);
    EXPECT_NEAR(Point(1, 49).x, 4.9, 1e-4);
}

TEST_F(PairtraceProgram, PanelButtonsSwitchTheRecorder) {
    // a click on a push-pull button toggles it and runs its down or up handler
    struct Case {
        TBevel3D* TxyForm::*Btn;
        std::function<bool(TxyGraph*)> State;  // the property the button sets, true when down
    } Cases[] = {
        {&TxyForm::xBtn, [](TxyGraph* G) { return G->NonLinearX(); }},
        {&TxyForm::yBtn, [](TxyGraph* G) { return G->NonLinearY(); }},
        {&TxyForm::ZoomBtn, [](TxyGraph* G) { return !G->ZoomFull(); }},
        {&TxyForm::LightBtn, [](TxyGraph* G) { return G->ZoomLight(); }},
        {&TxyForm::MeasBtn, [](TxyGraph* G) { return G->MeasEnable(); }},
        {&TxyForm::JoinBtn, [](TxyGraph* G) { return G->Joined(); }},
    };
    for (const Case& C : Cases) {
        TBevel3D* B = xyForm->*C.Btn;
        // The buttons don't all start in the same position, as JoinBtn is already down. The first
        // click is therefore checked against the position found here.
        const bool WasDown = B->Down();
        TestSeams::Click(B, 5, 5);
        ASSERT_NE(B->Down(), WasDown) << B->Name();
        EXPECT_EQ(C.State(G()), B->Down()) << B->Name();
        // The second click goes the other way, so both the down and the up handler of each button
        // have run by the end.
        TestSeams::Click(B, 5, 5);
        EXPECT_EQ(C.State(G()), B->Down()) << B->Name();
    }
    // vis: each toggle in its own group
    TestSeams::Click(xyForm->Ch3VisBtn, 5, 5);
    EXPECT_FALSE(xyForm->Ch3VisBtn->Down());
    EXPECT_FALSE(G()->Chan3Vis());
    EXPECT_TRUE(G()->Chan2Vis());
    TestSeams::Click(xyForm->Ch3VisBtn, 5, 5);
    EXPECT_TRUE(G()->Chan3Vis());
}

TEST_F(PairtraceProgram, ZoomButtonFollowsTheRecorder) {
    // ZoomFull is changed on the recorder and the handler is then called by hand, so the button
    // has to take its position from the recorder. Down means ZoomFull is false. Each direction
    // goes through a different handler.
    G()->SetZoomFull(false);
    xyForm->xyGraphZoomSet(G());
    EXPECT_TRUE(xyForm->ZoomBtn->Down());
    G()->SetZoomFull(true);
    xyForm->xyGraphRefresh(G());
    EXPECT_FALSE(xyForm->ZoomBtn->Down());
}

TEST_F(PairtraceProgram, SavesLoadsAndWritesTheBitmap) {
    for (int c = 1; c <= 4; ++c) xyForm->ChFillBtnClick(c);
    const int N3 = G()->ChanFill(3);
    const xyCoo Saved = Point(3, N3 - 1);
    const std::string P = Dir + "/curves.xyg";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    xyForm->SaveBtnClick(nullptr);
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyg]");
    EXPECT_EQ(G()->Cursor(), crDefault);

    // With the channels emptied and the caption replaced, the values checked after loading have to
    // come from the file.
    for (int c = 1; c <= 4; ++c) G()->SetChanRes(c, true);
    xyForm->SetCaption("other");
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(P));
    xyForm->LoadBtnClick(nullptr);
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyg]");
    EXPECT_EQ(G()->ChanFill(1), 318);
    ASSERT_EQ(G()->ChanFill(3), N3);
    EXPECT_FLOAT_EQ(Point(3, N3 - 1).y, Saved.y);

    // a damaged file is refused: the curves and the caption stay
    const std::string Bad = Dir + "/bad.xyg";
    { std::ofstream(Bad, std::ios::binary) << "\x07xyGrap"; }
    // The damaged file holds one byte of value 7 and six characters, then ends.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Bad));
    xyForm->LoadBtnClick(nullptr);
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyg]");
    EXPECT_EQ(G()->ChanFill(3), N3);

    // ".bmp" in any case: the picture, the caption and file name stay
    const std::string Before = xyForm->Frame.FileName;
    const std::string B = Dir + "/Shot.bMp";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(B));
    xyForm->SaveBtnClick(nullptr);
    std::ifstream In(B, std::ios::binary);
    // Zeroed so that a missing or empty picture compares as two null characters and fails the
    // check, with no uninitialised bytes read.
    char Magic[2] = {};
    In.read(Magic, 2);
    EXPECT_EQ(std::string(Magic, 2), "BM");
    EXPECT_EQ(xyForm->Frame.FileName, Before);
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyg]");

    // a cancelled dialog does nothing
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    xyForm->LoadBtnClick(nullptr);
    EXPECT_EQ(G()->ChanFill(3), N3);
}

TEST_F(PairtraceProgram, PrintsOnlyAfterThePrintDialog) {
    xyForm->ChFillBtnClick(1);
    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // A PDF already at this path would spoil the check that a cancelled dialog prints nothing.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    xyForm->Print11BtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf)));
    // A default-constructed answer stands for accepting the dialog, and each accepted print adds
    // one beep.
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    xyForm->Print11BtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    xyForm->PrintFullBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    // Both prints write to the same path, so the page measured here is the one from
    // PrintFullBtnClick.
    ExpectFitsThePage(Pdf, G()->Width(), G()->Height(), "pairtrace_full");
    EXPECT_EQ(G()->Cursor(), crDefault);
    // The checks above are EXPECT ones, which don't end the test, so the printer names are reset
    // even after one of them fails.
    TestSeams::ResetPrinterNames();
}

}  // namespace
