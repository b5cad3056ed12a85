// The about dialog: its controls as the version information fills them, and
// its timer, which closes the dialog only when a caller starts it.
#include "Aboutdlgv.h"
#include <QImage>

#include "ProgramsTestSupport.h"
#include "TestSupport.h"

namespace {
class AboutDlg : public ProgramTest {};
}  // namespace

TEST_F(AboutDlg, LayoutPlaceholdersAndStoppedTimer) {
    TfrmAboutDlg D(nullptr);
    EXPECT_EQ(D.ClientWidth(), 276);
    EXPECT_EQ(D.ClientHeight(), 212);
    EXPECT_EQ(D.Position(), poScreenCenter);
    EXPECT_EQ(D.BorderStyle(), bsDialog);
    EXPECT_EQ(D.BorderIcons(), TBorderIcons{biSystemMenu});
    struct Row {
        TControl* C;
        int L, T, W, H;
        const char* Text;
    };
    const Row Rows[] = {
        {D.lPro, 11, 17, 46, 16, "---------"}, {D.lVer, 11, 34, 24, 13, "--------"},
        {D.lCop, 11, 51, 27, 13, "---------"}, {D.lPhy, 11, 169, 187, 13, "Physical Memory Available to Windows:"},
        {D.lRAM, 206, 169, 15, 13, "-----"},   {D.lWVe, 11, 188, 27, 13, "---------"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.C->Name());
        // labels size themselves to their text: the corner is the design's
        EXPECT_EQ(R.C->Left(), R.L);
        EXPECT_EQ(R.C->Top(), R.T);
        EXPECT_GT(R.C->Width() * R.C->Height() * R.W * R.H, 0);
        EXPECT_EQ(R.C->Caption(), R.Text);
        EXPECT_TRUE(static_cast<TLabel*>(R.C)->Transparent());
    }
    EXPECT_EQ(D.lPro->Font()->Color(), clBlue);
    EXPECT_EQ(D.lPro->Font()->Height(), -13);
    EXPECT_TRUE(D.lPro->Font()->Style().Contains(fsBold));
    EXPECT_EQ(D.lVer->Font()->Color(), clPurple);
    EXPECT_EQ(D.imgPro->BoundsRect(), TRect(234, 8, 266, 40));
    EXPECT_EQ(D.b1->BoundsRect(), TRect(11, 158, 261, 160));
    // the user and company lines exist for the version information to fill
    ASSERT_NE(D.lUsr, nullptr);
    ASSERT_NE(D.lCom, nullptr);
    EXPECT_EQ(D.Timer->TimerMode(), tmStopped);
    EXPECT_EQ(D.Timer->Time(), 50);
    EXPECT_EQ(D.Timer->Cycles(), 0);
}

TEST_F(AboutDlg, ATickingTimerClosesTheShownDialogOnly) {
    auto* D = new TfrmAboutDlg(Application);
    frmAboutDlg = D;
    // a tick while the dialog is hidden closes nothing
    int Ticks = 0;
    auto Close = D->Timer->TimerEvent;
    D->Timer->TimerEvent = [&](TObject* S, Boolean B) { ++Ticks; Close(S, B); };
    D->Timer->SetTimerMode(tmTicking);
    TestSeams::AdvanceTimers(200);
    EXPECT_GT(Ticks, 0);
    EXPECT_FALSE(D->Visible());
    Soon([&] {
        ASSERT_TRUE(D->Modal());
        TestSeams::AdvanceTimers(100);
        // a dialog the timer failed to close ends with OK instead
        Soon([&] {
            if (D->Modal()) D->SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(D->ShowModal(), mrCancel) << "closed by the timer";
    QCoreApplication::processEvents();  // the fallback step runs while the dialog exists
    EXPECT_FALSE(D->Visible());
    delete D;
    EXPECT_EQ(frmAboutDlg, nullptr) << "the global forgets a freed dialog";
}

TEST_F(AboutDlg, FilledDialogShowsItsLines) {
    TfrmAboutDlg D(nullptr);
    D.lPro->SetCaption("VandorC3 Components");
    D.lVer->SetCaption("Version 3.0");
    D.lCop->SetCaption("(c) Brakon");
    D.lRAM->SetCaption("16384 KB");
    D.Show();
    TestSeams::FlushPaints();
    QImage Img = TestSeams::Grab(&D);
    TestSupport::SavePng(Img, "about_dialog.png");
    auto Count = [&](TControl* C, TColor Col) {
        int N = 0;
        TRect R = C->BoundsRect();
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if ((QRgbToColor(Img.pixel(x, y)) & 0xFFFFFF) == Col) ++N;
        return N;
    };
    EXPECT_GT(Count(D.lPro, clBlue), 10) << "the product line in blue";
    EXPECT_GT(Count(D.lVer, clPurple), 5) << "the version line in purple";
    EXPECT_GT(Count(D.lRAM, clBlack), 5);
}
