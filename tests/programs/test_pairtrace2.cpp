// Pairtrace2: the channels' design, the fill loops, the per-channel buttons,
// the shown channel pressing its "vis" button, and saving (the default
// extension, the bitmap in any case), loading and printing.
#include <QFile>

#include <fstream>

#include "Pairtrace2Forms.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "TestSupport.h"

using namespace Pairtrace2;

namespace {

// Exercises the recorder window whose channels are separate objects, each with its own name,
// units, axis ends and visibility. Clicks and handler calls go in through xyForm, and the results
// are read from the recorder and from Channel(n). Channels are numbered from 1 but the button
// arrays from 0, so VisBtn[2] belongs to channel 3. As the dialogs open inside the handlers, their
// answers are queued first.
class Pairtrace2Program : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        xyForm = new TxyForm(nullptr);
        xyForm->Frame.ShowModal = [](TForm*) { return mrOk; };
        xyForm->DoCreate();
        // Show comes after the ShowModal hook is in place, so a modal form requested through it
        // gets mrOk without a user.
        xyForm->Show();
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("pairtrace2");
    }
    void TearDown() override {
        // Deleting and clearing the form before the base TearDown leaves no pointer to a dead form
        // for the next test.
        delete xyForm;
        xyForm = nullptr;
        ProgramTest::TearDown();
    }
    TxyGraphN* G() const { return xyForm->xyGraphN; }
    int Fill(int Chan) const { return G()->Channel(Chan)->ChanFill(); }
    xyCoo Point(int Chan, int Index) const {
        xyCoo P;
        // A failed read is recorded but does not stop the test, because the fatal ASSERT form is
        // not allowed in a function that returns a value.
        EXPECT_TRUE(G()->GetChanBuff(Chan, Index, P.x, P.y));
        return P;
    }
    static bool IsBitmap(const std::string& Path) {
        std::ifstream In(Path, std::ios::binary);
        // The buffer starts as zeros, so a file that can't be opened or is shorter than two bytes
        // yields false.
        char Magic[2] = {};
        In.read(Magic, 2);
        return std::string(Magic, 2) == "BM";
    }
    std::string Dir;
};

TEST_F(Pairtrace2Program, ChannelsCarryTheirOwnDesign) {
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[ ]");
    EXPECT_EQ(G()->ChanCount(), 4);
    EXPECT_EQ(G()->ChanShow(), 1);
    EXPECT_EQ(G()->BufferLen(), 1000);
    struct Case {
        int Chan;
        const char* Name;
        // The text is UTF-8: the bytes C2 B2 in channel 4's unit are the superscript two.
        const char* UnitY;
        double LinEndX, LinEndY;
    } Cases[] = {{1, "Chan 1", "mV", 25, 500}, {2, "Chan 2", "Hertz", 10, 1000}, {3, "Chan 3", "kN", 20, 50},
                 {4, "Chan 4", "kp/m\xC2\xB2", 6, 100}};
    for (const Case& C : Cases) {
        TxyChan* Ch = G()->Channel(C.Chan);
        EXPECT_EQ(Ch->ChanName(), C.Name);
        EXPECT_EQ(Ch->UnitNameY(), C.UnitY);
        EXPECT_DOUBLE_EQ(Ch->LinEndX(), C.LinEndX) << C.Chan;
        EXPECT_DOUBLE_EQ(Ch->LinEndY(), C.LinEndY) << C.Chan;
        EXPECT_TRUE(Ch->ChanVis());
        EXPECT_FALSE(Ch->NonLinearX());
        EXPECT_TRUE(xyForm->VisBtn[C.Chan - 1]->Down());
    }
    EXPECT_EQ(G()->Channel(2)->ZeroLineStyl(), psDash);
    EXPECT_EQ(G()->Channel(3)->ZeroLineStyl(), psDashDot);
}

TEST_F(Pairtrace2Program, FillLoopsStopAtTheLimitOrAFullBuffer) {
    struct Case {
        // Two different stops are covered. Channels 1 and 2 reach y = 1000 after 318 and 101
        // points, while 3 and 4 run until the 1000-point buffer is full, which puts the last point
        // at index 999 and x = 99.9.
        int Chan, Points;
        double LastX;
    } Cases[] = {{1, 318, 31.7}, {2, 101, 10.0}, {3, 1000, 99.9}, {4, 1000, 99.9}};
    for (const Case& C : Cases) {
        xyForm->ChFillBtnClick(C.Chan);
        // Fatal on a mismatch, because the next line reads the point at index Points - 1.
        ASSERT_EQ(Fill(C.Chan), C.Points) << C.Chan;
        EXPECT_NEAR(Point(C.Chan, C.Points - 1).x, C.LastX, 1e-3) << C.Chan;
        if (C.Chan <= 2) EXPECT_GE(Point(C.Chan, C.Points - 1).y, 1000) << "the point at the limit is stored";
        xyForm->ChFillBtnClick(C.Chan);
        EXPECT_EQ(Fill(C.Chan), C.Points) << "a refill starts from an empty channel";
    }
}

TEST_F(Pairtrace2Program, ChannelButtonsSwitchTheirOwnChannel) {
    TestSeams::Click(xyForm->xBtn[2], 5, 5);
    EXPECT_TRUE(G()->Channel(3)->NonLinearX());
    // Channel 1 is read as well, to show that the x button of channel 3 acts on its own channel
    // and not on the whole recorder.
    EXPECT_FALSE(G()->Channel(1)->NonLinearX());
    TestSeams::Click(xyForm->yBtn[3], 5, 5);
    EXPECT_TRUE(G()->Channel(4)->NonLinearY());
    // A second click on the same button releases it and takes the channel back to a linear x axis.
    TestSeams::Click(xyForm->xBtn[2], 5, 5);
    EXPECT_FALSE(G()->Channel(3)->NonLinearX());
    TestSeams::Click(xyForm->VisBtn[1], 5, 5);
    EXPECT_FALSE(G()->Channel(2)->ChanVis());
    EXPECT_TRUE(G()->Channel(1)->ChanVis());

    struct Case {
        TBevel3D* TxyForm::*Btn;
        std::function<bool(TxyGraphN*)> State;
    } Cases[] = {
        {&TxyForm::ZoomBtn, [](TxyGraphN* G) { return !G->ZoomFull(); }},
        {&TxyForm::LightBtn, [](TxyGraphN* G) { return G->ZoomLight(); }},
        {&TxyForm::MeasBtn, [](TxyGraphN* G) { return G->MeasEnable(); }},
        {&TxyForm::JoinBtn, [](TxyGraphN* G) { return G->Joined(); }},
    };
    for (const Case& C : Cases) {
        TBevel3D* B = xyForm->*C.Btn;
        // Two clicks take each button through both positions, so the comparison holds whichever
        // way it started. The k in the message tells which click failed.
        for (int k = 0; k < 2; ++k) {
            TestSeams::Click(B, 5, 5);
            EXPECT_EQ(C.State(G()), B->Down()) << B->Name() << " " << k;
        }
    }
}

TEST_F(Pairtrace2Program, ShownChannelPressesItsVisButton) {
    TestSeams::Click(xyForm->VisBtn[2], 5, 5);
    // Both the button and the channel must be off before SetChanShow, otherwise the checks after
    // it would pass without anything having happened.
    ASSERT_FALSE(xyForm->VisBtn[2]->Down());
    ASSERT_FALSE(G()->Channel(3)->ChanVis());
    G()->SetChanShow(3);
    EXPECT_TRUE(xyForm->VisBtn[2]->Down());
    EXPECT_TRUE(G()->Channel(3)->ChanVis()) << "the shown channel is visible and its button says so";
    // a channel beyond the four buttons presses nothing
    G()->SetChanShow(9);
    // Channel 9 does not exist among the four, so the request leaves ChanShow at 3. Its button
    // index would be 8, past the last one in use, VisBtn[3].
    EXPECT_EQ(G()->ChanShow(), 3);
    // the zoom button follows the recorder
    G()->SetZoomFull(false);
    // The handler is called by hand after the recorder's state has changed, so the button follows
    // ZoomFull without being clicked.
    xyForm->xyGraphNZoomSet(G());
    EXPECT_TRUE(xyForm->ZoomBtn->Down());
    G()->SetZoomFull(true);
    xyForm->xyGraphNRefresh(G());
    EXPECT_FALSE(xyForm->ZoomBtn->Down());
}

TEST_F(Pairtrace2Program, SaveAppendsTheExtensionAndWritesBitmapsInAnyCase) {
    xyForm->ChFillBtnClick(1);
    xyForm->ChFillBtnClick(3);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/curves"));
    xyForm->SaveClick(nullptr);
    // The chosen name has no extension. The file must exist under the extended name and, as the
    // next check shows, not under the bare one as well.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir + "/curves.xyN")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir + "/curves")));
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyN]");
    EXPECT_EQ(G()->Cursor(), crDefault);

    for (const char* B : {"/a.bmp", "/b.BMP", "/c.bMp"}) {
        TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + B));
        xyForm->SaveClick(nullptr);
        EXPECT_TRUE(IsBitmap(Dir + B)) << B;
    }
    EXPECT_EQ(xyForm->Caption(), std::string(CapName) + "[curves.xyN]") << "a bitmap keeps the caption";

    // loading gives the points back
    G()->Channel(1)->SetChanRes(true);
    G()->Channel(3)->SetChanRes(true);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/curves.xyN"));
    xyForm->LoadClick(nullptr);
    // Both channels were reset just before loading, so these counts come from the file.
    EXPECT_EQ(Fill(1), 318);
    EXPECT_EQ(Fill(3), 1000);
    // The last entry is the dialog opened most recently, here the one from LoadClick.
    EXPECT_EQ(TestSeams::CommonDialogs().back().Filter, "xyGraphN|*.xyN|alle|*.*");

    // a damaged file is refused; the points and the caption stay
    xyForm->SetCaption("before");
    const std::string Bad = Dir + "/bad.xyN";
    { std::ofstream(Bad, std::ios::binary) << "\x08xyGraphN\x01"; }
    // This file has a lead byte of 8, the eight characters of the name and one more byte, so it
    // starts like a real one and then breaks off.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Bad));
    xyForm->LoadClick(nullptr);
    EXPECT_EQ(xyForm->Caption(), "before");
    EXPECT_EQ(Fill(1), 318);
    // Cancelling a save must leave the caption alone too, as no file was chosen.
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    xyForm->SaveClick(nullptr);
    EXPECT_EQ(xyForm->Caption(), "before");
}

TEST_F(Pairtrace2Program, PrintsAfterThePrintDialog) {
    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // Removing an earlier PDF makes the later existence check prove that this run printed.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    // The cancelled dialog is tried on the full-page handler and the first accepted one on the 1:1
    // handler, so each path depends on its own dialog.
    xyForm->PrintFullBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    xyForm->Print11BtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    xyForm->PrintFullBtnClick(nullptr);
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    // PrintFullBtnClick ran last and wrote to the same path, so this measures the full-page print.
    ExpectFitsThePage(Pdf, G()->Width(), G()->Height(), "pairtrace2_full");
    TestSeams::ResetPrinterNames();
}

}  // namespace
