// The demonstration frame: the caption with the file name, the about box
// shown at the first paint, on "?" and at close, its help memo, and the load,
// save and print handlers working through what the component offers, and the
// file panel built from its design.
#include <QFile>
#include <QImage>

#include "DemoFrame.h"
#include "DemoPanel.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "Tasten.h"
#include "TestSupport.h"

namespace {

// A component of the kind the programs are built on: it loads and saves
// through the two methods and hands out a snapshot it keeps.
class TDocControl : public TCustomControl {
public:
    explicit TDocControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    // The control owns the snapshot it hands out, so one that was never released goes with it.
    ~TDocControl() override { delete Kept; }
    // What both LoadFromFile and SaveToFile return. Set to false, it plays a component that
    // refuses the file; the call is still recorded.
    bool Result = true;
    std::vector<std::string> Loads, Saves;
    // The cursor as it was inside each load or save. It has to be noted there, because the frame
    // puts the default cursor back before it returns.
    std::vector<TCursor> CursorInCall;
    // The two counts must match after each frame operation, otherwise a snapshot was left behind.
    int Snapshots = 0, Releases = 0;
    TBitmap* Kept = nullptr;

    bool LoadFromFile(const std::string& N) {
        Loads.push_back(N);
        CursorInCall.push_back(Cursor());
        return Result;
    }
    bool SaveToFile(const std::string& N) {
        Saves.push_back(N);
        CursorInCall.push_back(Cursor());
        return Result;
    }
    // Replaces any earlier snapshot, so at most one exists. The caller must not delete the result,
    // which lives until the next HardCopy, SetHardCopy or the end of the control. Its size and
    // colour let a test recognise it in a saved file.
    TBitmap* HardCopy() {
        delete Kept;
        Kept = new TBitmap;
        Kept->SetSize(40, 30);
        Kept->Canvas()->Brush()->SetColor(clRed);
        Kept->Canvas()->FillRect(TRect(0, 0, 40, 30));
        ++Snapshots;
        return Kept;
    }
    // The argument is ignored: any call frees the kept snapshot and counts as a release, even when
    // there is none.
    void SetHardCopy(TBitmap*) {
        delete Kept;
        Kept = nullptr;
        ++Releases;
    }
};

// A main form with one document control and a frame working on both. Modal forms are not run but
// listed in Shown, so a test can tell which were asked for and in what order.
class Frame : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Main = new TForm(nullptr);
        Doc = new TDocControl(Main);
        Doc->SetParent(Main);
        F = std::make_unique<Demo::TDemoFrame>(Main, "Brakon Vandor Test  ", "[ ]");
        F->ShowModal = [this](TForm* Form) {
            Shown.push_back(Form);
            return mrOk;
        };
        // Called only after the modal hook is in place, so that a form shown from here on is
        // recorded and cannot block the test.
        F->FormCreate();
        Dir = TestSupport::ScratchDir("demo_frame");
    }
    void TearDown() override {
        // The frame was given Main, so it goes first. Doc is owned by Main and is deleted with it.
        F.reset();
        delete Main;
        ProgramTest::TearDown();
    }
    TForm* Main = nullptr;
    TDocControl* Doc = nullptr;
    std::unique_ptr<Demo::TDemoFrame> F;
    std::vector<TForm*> Shown;
    std::string Dir;
};

}  // namespace

TEST_F(Frame, CaptionCarriesTheFileNameOfASuccessfulLoadOnly) {
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [ ]");
    EXPECT_EQ(F->FileName, "");
    TOpenDialog Open(nullptr);

    // Answers are queued before each call, one per dialog. This one plays the user closing the
    // dialog without a choice.
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    EXPECT_FALSE(F->Load(&Open, Demo::DocumentOf(Doc)));
    EXPECT_TRUE(Doc->Loads.empty()) << "a cancelled dialog loads nothing";

    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/first.dat"));
    EXPECT_TRUE(F->Load(&Open, Demo::DocumentOf(Doc)));
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [first.dat]");
    EXPECT_EQ(F->FileName, Dir + "/first.dat");

    // a refused file: the caption stays, FileName already holds the choice
    Doc->Result = false;
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/broken.dat"));
    EXPECT_FALSE(F->Load(&Open, Demo::DocumentOf(Doc)));
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [first.dat]");
    EXPECT_EQ(F->FileName, Dir + "/broken.dat");
    // the hourglass during the call, the default cursor after it
    EXPECT_EQ(Doc->CursorInCall, (std::vector<TCursor>{crHourGlass, crHourGlass}));
    EXPECT_EQ(Doc->Cursor(), crDefault);
}

TEST_F(Frame, SavingABitmapNameWritesTheSnapshotAndKeepsTheCaption) {
    TSaveDialog Save(nullptr);
    // The extension has to be recognised in any case, so the same name is tried in three
    // spellings.
    for (const char* Name : {"shot.bmp", "Shot.BmP", "SHOT.BMP"}) {
        SCOPED_TRACE(Name);
        std::string Path = Dir + "/" + Name;
        TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Path));
        EXPECT_TRUE(F->Save(&Save, Demo::DocumentOf(Doc)));
        QImage Img(QString::fromStdString(Path));
        ASSERT_FALSE(Img.isNull()) << "a bitmap file was written";
        EXPECT_EQ(Img.width(), 40);
        // Any point inside the 40 x 30 snapshot is red, which shows that the file holds the
        // component's picture.
        EXPECT_EQ(QColor(Img.pixel(5, 5)), QColor(Qt::red));
        // The names differ only in case. On a file system that ignores case, a file left over from
        // one round could satisfy the next.
        QFile::remove(QString::fromStdString(Path));
    }
    EXPECT_TRUE(Doc->Saves.empty()) << "no data file for a bitmap name";
    EXPECT_EQ(Doc->Snapshots, 3);
    EXPECT_EQ(Doc->Releases, 3) << "each snapshot is freed";
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [ ]");
    EXPECT_EQ(F->FileName, "");
    EXPECT_EQ(Doc->Cursor(), crDefault);
}

TEST_F(Frame, SavingADataFileUsesExactlyTheChosenName) {
    TSaveDialog Save(nullptr);
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/noext"));
    EXPECT_TRUE(F->Save(&Save, Demo::DocumentOf(Doc)));
    // The dialog has no default extension here, so nothing may be appended to the name.
    EXPECT_EQ(Doc->Saves, (std::vector<std::string>{Dir + "/noext"}));
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [noext]");
    // a save the component refuses keeps the caption
    Doc->Result = false;
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/other.dat"));
    EXPECT_FALSE(F->Save(&Save, Demo::DocumentOf(Doc)));
    EXPECT_EQ(Main->Caption(), "Brakon Vandor Test  [noext]");
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    EXPECT_FALSE(F->Save(&Save, Demo::DocumentOf(Doc)));
    // The accepted and the refused save reached the component; the cancelled one did not.
    EXPECT_EQ(Doc->Saves.size(), 2u);
}

TEST_F(Frame, AboutBoxAtFirstPaintOnHelpAndAtClose) {
    // Owned by Main, so the fixture's TearDown frees it.
    auto* About = new Demo::TAboutBox(Main, "Test Demo (Test-VCL)", {"  Beschreibung des Demo-Programms"});
    F->AboutBox = About;
    F->FormPaint();
    F->FormPaint();
    EXPECT_TRUE(F->AboutShown);
    EXPECT_EQ(Shown.size(), 1u) << "repainting does not show it again";
    F->HelpBtnClick();
    F->FormClose();
    // One showing each for the first paint, the help button and the close; the second paint adds
    // none.
    EXPECT_EQ(Shown, (std::vector<TForm*>{About, About, About}));
    // a program without an about box shows nothing
    Demo::TDemoFrame Plain(Main, "", "", false);
    // Shares the recording hook, so a form shown by this frame would raise the count above three.
    Plain.ShowModal = F->ShowModal;
    Plain.FormPaint();
    Plain.FormClose();
    EXPECT_EQ(Shown.size(), 3u);
}

TEST_F(Frame, HelpButtonShowsTheMemoAndOkHidesItForTheNextShowing) {
    auto* About = new Demo::TAboutBox(Main, "Test Demo (Test-VCL)", {"line 1", "line 2"});
    EXPECT_EQ(About->Caption(), "Infos");
    EXPECT_EQ(About->Version->Caption(), "Test Demo (Test-VCL)");
    EXPECT_EQ(About->HelpButton->Name(), "BitBtn1");
    EXPECT_EQ(About->HilfeText->Lines()->Count(), 2);
    EXPECT_FALSE(About->HilfeText->Visible());
    bool MemoShown = false;
    // ShowModal does not return until the box is closed, so the clicks are scheduled beforehand
    // and run while it is open.
    Soon([&] {
        TestSeams::Click(About->HelpButton, 5, 5);
        // Read between the two clicks, because the OK click hides the memo again and later it
        // would be too late.
        MemoShown = About->HilfeText->Visible();
        TestSeams::Click(About->OKButton, 5, 5);
    });
    EXPECT_EQ(About->ShowModal(), mrOk);
    EXPECT_TRUE(MemoShown);
    EXPECT_FALSE(About->HilfeText->Visible()) << "the next showing starts with the panel";
    // the memo covers the panel when shown
    EXPECT_GE(About->HilfeText->Height(), About->Panel1->Top() + About->Panel1->Height());
}

TEST_F(Frame, PrintingTheSnapshotOrNothingWhenCancelled) {
    TestSeams::SetPrinterNames({}, "");
    Printer()->SetFileName(Dir + "/print.pdf");
    TPrintDialog Dlg(nullptr);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    // A cancelled dialog must stop the job before a snapshot is even taken, so both counts stay at
    // zero.
    EXPECT_FALSE(F->PrintHardCopy(&Dlg, Demo::DocumentOf(Doc), {}));
    EXPECT_EQ(Doc->Snapshots, 0);
    EXPECT_EQ(TestSeams::BeepCount(), 0);

    // An empty answer accepts the dialog without choosing a file, unlike Cancel above.
    TestSeams::QueueDialogAnswer({});
    Demo::THardCopyPlacement Where;
    // Landscape differs from the portrait the printer has afterwards, which gives the restore
    // check below something to detect.
    Where.Landscape = true;
    EXPECT_TRUE(F->PrintHardCopy(&Dlg, Demo::DocumentOf(Doc), Where));
    EXPECT_EQ(Doc->Snapshots, 1);
    EXPECT_EQ(Doc->Releases, 1);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(Printer()->Orientation(), poPortrait) << "the orientation is restored";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir + "/print.pdf")));
    EXPECT_EQ(Doc->Cursor(), crDefault);
    TestSeams::ResetPrinterNames();
}

TEST(FramePrint, FitToPageKeepsTheAspectAndCentres) {
    // The picture is scaled by the smaller of the two ratios and centred along the other side. For
    // 400 x 200 on 793 x 1122 the width limits: the height is 200 * 793 / 400 = 396.5, rounded to
    // 397, and the top is (1122 - 397) / 2, cut to 362, so the bottom is 759. A zero side in
    // picture or page gives an empty rectangle.
    struct Case { int W, H, PW, PH; TRect Want; } cases[] = {
        {400, 200, 793, 1122, TRect(0, 362, 793, 759)},     // wide: full width
        {200, 400, 1122, 793, TRect(362, 0, 759, 793)},     // tall: full height
        {300, 210, 1122, 793, TRect(0, 4, 1122, 789)},      // nearly the page's own aspect
        {1600, 1200, 800, 600, TRect(0, 0, 800, 600)},      // larger than the page: shrunk
        {10, 10, 100, 50, TRect(25, 0, 75, 50)},
        {0, 10, 100, 50, TRect()}, {10, 10, 0, 50, TRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Demo::FitToPage(c.W, c.H, c.PW, c.PH), c.Want) << c.W << " x " << c.H << " on " << c.PW << " x " << c.PH;
}

TEST_F(Frame, PrintedToFitThePage) {
    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/fit.pdf";
    Printer()->SetFileName(Pdf);
    TBitmap Snapshot;
    // At 4:1 the picture is far from square, so a stretched or cropped copy would not match the
    // expected shape.
    Snapshot.SetSize(400, 100);
    Snapshot.Canvas()->Brush()->SetColor(clRed);
    Snapshot.Canvas()->FillRect(TRect(0, 0, 400, 100));
    for (bool Landscape : {false, true}) {
        Demo::THardCopyPlacement Where;
        Where.FitPage = true;
        Where.Landscape = Landscape;
        // A target of 50 x 50 would give a small printed picture, so the page check fails if this
        // rectangle is followed instead of FitPage.
        Where.Into = TRect(0, 0, 50, 50);  // not used
        Demo::PrintSnapshot(&Snapshot, Where);
        // Both rounds print to the same file, so each result is checked before the next round
        // replaces it.
        ExpectFitsThePage(Pdf, 400, 100, Landscape ? "frame_fit_landscape" : "frame_fit_portrait");
    }
    // Landscape was the last round, so portrait here means that printing put the orientation back.
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    TestSeams::ResetPrinterNames();
}

TEST(FrameNames, BitmapNamesInAnyCase) {
    EXPECT_TRUE(Demo::IsBitmapName("/a/b.bmp"));
    EXPECT_TRUE(Demo::IsBitmapName("x.BmP"));
    // Only the end of the whole name counts: a longer extension, a name without the dot and a
    // directory ending in .bmp are all refused.
    EXPECT_FALSE(Demo::IsBitmapName("x.bmpx"));
    EXPECT_FALSE(Demo::IsBitmapName("bmp"));
    EXPECT_FALSE(Demo::IsBitmapName("/a.bmp/file"));
}

TEST_F(Frame, LedCloseButtonGoesDarkAndClosesTheMainForm) {
    auto* Btn = new TLedButton(Main);
    Btn->SetParent(Main);
    Btn->SetDown(true);
    Btn->SetLedOn(true);
    bool Closed = false;
    Main->OnClose = [&](TObject*, TCloseAction&) { Closed = true; };
    // The form is shown first, since otherwise the check that it is hidden at the end would prove
    // nothing.
    Main->Show();
    F->CloseButtonClick(Btn);
    EXPECT_FALSE(Btn->Down());
    EXPECT_FALSE(Btn->LedOn());
    EXPECT_TRUE(Closed);
    EXPECT_FALSE(Main->Visible());
}

namespace {
// A form with the handlers of the shared file panel under the names the
// programs give them (two of them the alternative names).
class TPanelForm : public TForm, public Demo::TFilePanel {
public:
    explicit TPanelForm(TComponent* AOwner) : TForm(AOwner) {}
    // Each handler adds its own word, so the list shows both which handler a button reached and in
    // what order.
    std::vector<std::string> Calls;
    void Print11BtnClick(TObject*) { Calls.push_back("Print11"); }
    // PrintFullBtn ends up here, although the names differ.
    void HardCopyBtnClick(TObject*) { Calls.push_back("HardCopy"); }
    // LoadBtn is wired to this shorter name.
    void LoadClick(TObject*) { Calls.push_back("Load"); }
    void SaveBtnClick(TObject*) { Calls.push_back("Save"); }
    void HelpBtnClick(TObject*) { Calls.push_back("Help"); }
    void CloseBtnClick(TObject*) { Calls.push_back("Close"); }
};
}  // namespace

TEST_F(Frame, FilePanelBuildsWhatItsDesignPlacesAndWiresTheFormsHandlers) {
    auto* Form = new TPanelForm(Main);
    auto* Side = new TPanel(Form);
    Side->SetParent(Form);
    // The left edges 6 and 50 passed here are those of the two columns below, and the row tops
    // 282, 308 and 334 are 26 apart, as the last number says.
    Demo::TFilePanelDesign D =
        Demo::TFilePanelDesign::Columns(Side, 6, 50, 2, 266, 26, "Graphs|*.xyg|alle|*.*", "Graphs|*.xyg|alle|*.*");
    D.DefaultExt = "xyg";
    Form->BuildFilePanel(Form, D);

    struct TRow {
        TControl* Control;
        const char* Name;
        TRect Bounds;
    };
    const TRow Rows[] = {
        {Form->Print11Btn, "Print11Btn", TRect(6, 282, 42, 304)}, {Form->PrintFullBtn, "PrintFullBtn", TRect(50, 282, 86, 304)},
        {Form->LoadBtn, "LoadBtn", TRect(6, 308, 42, 330)},       {Form->SaveBtn, "SaveBtn", TRect(50, 308, 86, 330)},
        {Form->HelpBtn, "HelpBtn", TRect(6, 334, 42, 356)},       {Form->CloseBtn, "CloseBtn", TRect(50, 334, 90, 356)},
    };
    for (const TRow& R : Rows) {
        // Asserted, because the lines below go through the pointer and a button the design did not
        // place is null.
        ASSERT_NE(R.Control, nullptr) << R.Name;
        EXPECT_EQ(R.Control->Name(), R.Name);
        EXPECT_EQ(R.Control->Parent(), Side) << R.Name;
        EXPECT_EQ(R.Control->BoundsRect(), R.Bounds) << R.Name;
    }
    EXPECT_TRUE(Form->CloseBtn->Down());
    EXPECT_TRUE(Form->CloseBtn->LedOn());
    EXPECT_EQ(Form->OpenDialog->DefaultExt(), "xyg");
    EXPECT_EQ(Form->SaveDialog->Filter(), "Graphs|*.xyg|alle|*.*");
    EXPECT_TRUE(Form->SaveDialog->Options().Contains(ofOverwritePrompt));
    ASSERT_NE(Form->PrintDialog, nullptr);

    // Clicked in the order in which the expected list names the handlers, since that comparison
    // depends on the order.
    for (TSpeedButton* B : {Form->Print11Btn, Form->PrintFullBtn, Form->LoadBtn, Form->SaveBtn, Form->HelpBtn})
        B->Click();
    ASSERT_TRUE(Form->CloseBtn->OnClick);
    // The close button is not a speed button, so it is left out of the loop and its handler is
    // called with the button as sender.
    Form->CloseBtn->OnClick(Form->CloseBtn);
    EXPECT_EQ(Form->Calls, (std::vector<std::string>{"Print11", "HardCopy", "Load", "Save", "Help", "Close"}));

    // a design without places makes the dialogs only
    auto* Bare = new TPanelForm(Main);
    Bare->BuildFilePanel(Bare, Demo::TFilePanelDesign{});
    // Unplaced buttons stay null, so code that uses the panel has to check them, while the dialogs
    // can be relied on.
    EXPECT_EQ(Bare->Print11Btn, nullptr);
    EXPECT_EQ(Bare->CloseBtn, nullptr);
    EXPECT_NE(Bare->OpenDialog, nullptr);
}
