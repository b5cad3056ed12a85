// The common dialogs driven through the test seam: file dialogs with their
// filters, default extension and checks, colour, font, print and printer setup.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fstream>

#include "Dialogs.h"
#include "Printers.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

using TestSeams::ChooseFile;

// The queued answers and the records live in TestSeams and not in the fixture, so they would carry
// over from one test to the next. SetUp clears them, and also removes a handler that another test
// may have installed.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::ClearCommonDialogs();
        TestSeams::ClearDialogs();
        TestSeams::SetCommonDialogHandler(nullptr);
        Dir = TestSupport::ScratchDir("dialogs");
    }
    void TearDown() override { TestSeams::ClearCommonDialogs(); }
    // The stream is a temporary and closes at the end of its statement, so the file is on disk
    // when the path is returned. The path is joined with a slash, the form in which the tests
    // expect FileName.
    std::string MakeFile(const std::string& Name) {
        std::string P = Dir + "/" + Name;
        std::ofstream(P) << "x";
        return P;
    }
    std::string Dir;
};

TEST(FileFilter, ParsesPairsAndPatterns) {
    auto F = ParseFileFilter("Text|*.txt;*.doc|All|*.*");
    ASSERT_EQ(F.size(), 2u);
    EXPECT_EQ(F[0].Description, "Text");
    EXPECT_EQ(F[0].Patterns, (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(F[1].Patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(ParseFileFilter("").empty());
    // A description without a pattern makes no entry, and a dangling one at the end is dropped
    // without losing the pairs before it.
    EXPECT_EQ(ParseFileFilter("Only a description").size(), 0u);
    EXPECT_EQ(ParseFileFilter("A|*.a|dangling").size(), 1u);
    // Case does not matter, but the pattern must cover the whole name. *.* also matches a name
    // without a dot, as on Windows.
    EXPECT_TRUE(MatchesFilePattern("DATA.YTG", "*.ytg"));
    EXPECT_FALSE(MatchesFilePattern("data.ytgx", "*.ytg"));
    EXPECT_TRUE(MatchesFilePattern("README", "*.*"));
}

TEST_F(DialogTest, OpenDialogShowsItsSettingsAndReturnsTheChoice) {
    TOpenDialog D(nullptr);
    D.SetFilter("Graphs|*.ytg|alle|*.*");
    // Filter indexes count from 1, so 2 is the "alle" entry. The answer switches to 1, which lets
    // the test tell the index shown from the index chosen.
    D.SetFilterIndex(2);
    D.SetInitialDir(Dir);
    D.SetTitle("Load graph");
    D.SetOptions({ofFileMustExist, ofHideReadOnly});
    std::string F = MakeFile("run1.ytg");
    TestSeams::QueueDialogAnswer(ChooseFile("run1.ytg", 1));
    ASSERT_TRUE(D.Execute());
    // The answer is a bare name, and the dialog completes it with the initial folder.
    EXPECT_EQ(D.FileName(), F);
    EXPECT_EQ(D.FilterIndex(), 1);
    ASSERT_EQ(D.Files()->Count(), 1);
    // The record holds what the dialog showed when it opened. That is why its FilterIndex is still
    // 2 while the dialog's own is already 1.
    const auto& R = TestSeams::CommonDialogs().back();
    EXPECT_EQ(R.Kind, "OpenDialog");
    EXPECT_EQ(R.Title, "Load graph");
    EXPECT_EQ(R.Filter, "Graphs|*.ytg|alle|*.*");
    EXPECT_EQ(R.FilterIndex, 2);
    EXPECT_EQ(R.InitialDir, Dir);
    EXPECT_TRUE(R.Accepted);
}

TEST_F(DialogTest, CancelledOrUnansweredChangesNothing) {
    TOpenDialog D(nullptr);
    D.SetFileName("keep.txt");
    D.SetFilterIndex(1);
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    EXPECT_FALSE(D.Execute());
    EXPECT_FALSE(D.Execute());  // nothing queued: cancelled
    EXPECT_EQ(D.FileName(), "keep.txt");
    // A run without an answer is recorded as well, so both calls are found here.
    ASSERT_EQ(TestSeams::CommonDialogs().size(), 2u);
    EXPECT_FALSE(TestSeams::CommonDialogs()[1].Accepted);
    EXPECT_EQ(TestSeams::CommonDialogs()[0].Title, "Open");  // the default title
}

TEST_F(DialogTest, FileMustExistAsksAgain) {
    TOpenDialog D(nullptr);
    D.SetInitialDir(Dir);
    D.SetOptions({ofFileMustExist});
    std::string Good = MakeFile("there.dat");
    // Both answers are queued before the one Execute, because the dialog asks again within the
    // same call. The refused name costs one message box, the good one none.
    TestSeams::QueueDialogAnswer(ChooseFile("missing.dat"));
    TestSeams::QueueDialogAnswer(ChooseFile("there.dat"));
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.FileName(), Good);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_NE(TestSeams::Dialogs()[0].Text.find("File not found"), std::string::npos);
    // only the wrong name and no second answer: cancelled in the end
    TestSeams::QueueDialogAnswer(ChooseFile("missing.dat"));
    EXPECT_FALSE(D.Execute());
    // The refused name is not kept: FileName still has the result of the last successful run.
    EXPECT_EQ(D.FileName(), Good);
}

TEST_F(DialogTest, DefaultExtensionIsAddedAsWritten) {
    // The extension is added only when the typed name has none, and it comes from DefaultExt and
    // not from the chosen filter. So "shot" with the *.BMP filter becomes shot.osc, while
    // "shot.bmp" stays as typed. A DefaultExt written as a pattern, "*.lga", counts as lga.
    struct Case {
        std::string DefaultExt, Filter, Typed;
        int Index;
        std::string Expected;
    } Cases[] = {
        // the filter's pattern may be in upper case: the extension is DefaultExt's
        {"osc", "Scopes|*.OSC|BitMaps|*.BMP|Alle|*.*", "run", 1, "run.osc"},
        {"cad", "Zeichnungen|*.CAD|BitMaps|*.BMP|Alle|*.*", "d", 1, "d.cad"},
        {"osc", "Scopes|*.OSC|BitMaps|*.BMP|Alle|*.*", "shot", 2, "shot.osc"},
        {"osc", "Scopes|*.OSC|BitMaps|*.BMP|Alle|*.*", "any", 3, "any.osc"},
        {"OSC", "Scopes|*.osc|Alle|*.*", "upper", 1, "upper.OSC"},
        {"osc", "Scopes|*.OSC|BitMaps|*.BMP|Alle|*.*", "shot.bmp", 2, "shot.bmp"},
        {"osc", "Scopes|*.OSC|Alle|*.*", "named.txt", 1, "named.txt"},
        {"", "Graphs|*.ytg|alle|*.*", "plain", 1, "plain"},  // no default: as typed
        {"*.lga", "alle|*.*|logic|*.lga", "buf", 1, "buf.lga"},
    };
    for (const Case& C : Cases) {
        // A new dialog for each case, so that no file name or filter index is carried over from
        // the one before.
        TSaveDialog D(nullptr);
        D.SetInitialDir(Dir);
        D.SetDefaultExt(C.DefaultExt);
        D.SetFilter(C.Filter);
        TestSeams::QueueDialogAnswer(ChooseFile(C.Typed, C.Index));
        ASSERT_TRUE(D.Execute()) << C.Typed;
        EXPECT_EQ(D.FileName(), Dir + "/" + C.Expected) << C.Typed;
        EXPECT_EQ(D.FilterIndex(), C.Index);
    }
}

TEST_F(DialogTest, SavePromptsGoThroughTheMessageBoxes) {
    std::string Existing = MakeFile("old.ytg");
    TSaveDialog D(nullptr);
    D.SetInitialDir(Dir);
    D.SetOptions({ofOverwritePrompt, ofCreatePrompt});
    // "replace?" No -> asked again; the second answer is a new file, "create?" Yes
    TestSeams::QueueDialogAnswer(ChooseFile("old.ytg"));
    TestSeams::QueueDialogAnswer(ChooseFile("new.ytg"));
    TestSeams::QueueAnswer(IDNO);
    TestSeams::QueueAnswer(IDYES);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.FileName(), Dir + "/new.ytg");
    ASSERT_EQ(TestSeams::Dialogs().size(), 2u);
    EXPECT_NE(TestSeams::Dialogs()[0].Text.find("already exists"), std::string::npos);
    EXPECT_NE(TestSeams::Dialogs()[1].Text.find("does not exist"), std::string::npos);
    // "replace?" Yes
    TestSeams::ClearDialogs();
    TestSeams::QueueDialogAnswer(ChooseFile("old.ytg"));
    TestSeams::QueueAnswer(IDYES);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.FileName(), Existing);
    // a folder that does not exist is refused for saving
    TestSeams::ClearDialogs();
    TSaveDialog P(nullptr);
    // Only one answer is queued, so after the refusal the dialog finds no other and ends as
    // cancelled.
    TestSeams::QueueDialogAnswer(ChooseFile(Dir + "/nowhere/x.ytg"));
    EXPECT_FALSE(P.Execute());
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_NE(TestSeams::Dialogs()[0].Text.find("Path does not exist"), std::string::npos);
}

TEST_F(DialogTest, MultiSelectAndReadOnlyBox) {
    std::string A = MakeFile("a.txt"), B = MakeFile("b.txt");
    TOpenDialog D(nullptr);
    D.SetInitialDir(Dir);
    D.SetOptions({ofAllowMultiSelect, ofFileMustExist});
    TestSeams::TCommonDialogAnswer Ans;
    Ans.FileNames = {"a.txt", "b.txt"};
    Ans.ReadOnly = true;
    TestSeams::QueueDialogAnswer(Ans);
    ASSERT_TRUE(D.Execute());
    ASSERT_EQ(D.Files()->Count(), 2);
    EXPECT_EQ(D.Files()->Strings(1), B);
    // FileName is the first of the chosen files, and Files lists them all in the order of the
    // answer.
    EXPECT_EQ(D.FileName(), A);
    // The state of the read-only box comes back through the options: ofReadOnly was not set before
    // and is added by the run.
    EXPECT_TRUE(D.Options().Contains(ofReadOnly));
}

TEST_F(DialogTest, ColorDialog) {
    TColorDialog D(nullptr);
    D.SetColor(clBtnFace);
    TestSeams::TCommonDialogAnswer A;
    A.Color = clTeal;
    TestSeams::QueueDialogAnswer(A);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.Color(), clTeal);
    // The record keeps the symbolic colour as it was set, not the RGB value behind it.
    EXPECT_EQ(TestSeams::CommonDialogs().back().Color, clBtnFace);
    // OK without a change gives the colour shown, as RGB
    TestSeams::QueueDialogAnswer(TestSeams::TCommonDialogAnswer{});
    D.SetColor(clBtnFace);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.Color(), TColor(0xC0C0C0));
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    D.SetColor(clRed);
    EXPECT_FALSE(D.Execute());
    EXPECT_EQ(D.Color(), clRed);
}

TEST_F(DialogTest, FontDialog) {
    TFontDialog D(nullptr);
    D.Font()->SetName("Arial");
    D.Font()->SetSize(10);
    TestSeams::TCommonDialogAnswer A;
    A.FontName = "Courier New";
    // Above the limit of 48 set below, so the first run cuts it down and the second, without
    // fdLimitSize, lets it through.
    A.FontSize = 72;
    A.FontStyle = TFontStyles{fsBold};
    A.FontColor = clRed;
    TestSeams::QueueDialogAnswer(A);
    D.SetOptions({fdEffects, fdLimitSize});
    D.SetMaxFontSize(48);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.Font()->Name(), "Courier New");
    EXPECT_EQ(D.Font()->Size(), 48);  // limited
    EXPECT_TRUE(D.Font()->Style().Contains(fsBold));
    EXPECT_EQ(D.Font()->Color(), clRed);
    const auto& R = TestSeams::CommonDialogs().back();
    // The record shows the font as it was before the answer was applied.
    EXPECT_EQ(R.FontName, "Arial");
    EXPECT_EQ(R.FontSize, 10);
    // without fdEffects the colour is not the user's to choose
    D.SetOptions({});
    A.FontColor = clBlue;
    TestSeams::QueueDialogAnswer(A);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(D.Font()->Color(), clRed);
    EXPECT_EQ(D.Font()->Size(), 72);
}

// Each test gets a printer of its own. SetPrinter hands back the one it replaces, so SetUp keeps
// the old one, and TearDown puts it back and deletes the test's.
class PrintDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        TestSeams::SetPrinterNames({"Laser"}, "Laser");
        Old = SetPrinter(new TPrinter);
    }
    void TearDown() override {
        delete SetPrinter(Old);
        TestSeams::ResetPrinterNames();
        DialogTest::TearDown();
    }
    TPrinter* Old = nullptr;
};

TEST_F(PrintDialogTest, PrintDialogChoosesThePdfFile) {
    TPrintDialog D(nullptr);
    TestSeams::TCommonDialogAnswer A;
    // The dialog lists the named printers first and then PDF, so with one name 0 is Laser and 1 is
    // PDF.
    A.PrinterIndex = 1;
    A.PdfFile = Dir + "/out.pdf";
    A.Copies = 2;
    TestSeams::QueueDialogAnswer(A);
    ASSERT_TRUE(D.Execute());
    const auto& R = TestSeams::CommonDialogs().back();
    EXPECT_EQ(R.Kind, "PrintDialog");
    EXPECT_EQ(R.Printers, (std::vector<std::string>{"Laser", "PDF"}));
    EXPECT_EQ(R.PrinterIndex, 0);
    EXPECT_TRUE(D.PrintToFile());
    EXPECT_EQ(D.Copies(), 2);
    EXPECT_EQ(Printer()->PrinterIndex(), 1);
    // The test never gives the printer a file name itself. The file can only appear if the dialog
    // passed the answer's PdfFile on.
    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(100, 100, "printed");
    Printer()->EndDoc();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir + "/out.pdf")));
    // cancel leaves the printer alone
    TestSeams::QueueDialogAnswer(TestSeams::Cancel());
    EXPECT_FALSE(D.Execute());
    EXPECT_EQ(Printer()->PrinterIndex(), 1);
}

TEST_F(PrintDialogTest, PrinterSetupSetsPrinterAndOrientation) {
    TPrinterSetupDialog D(nullptr);
    TestSeams::TCommonDialogAnswer A;
    // The answer names no printer, so the index stays at 0 and only the orientation changes.
    A.Orientation = 1;
    TestSeams::QueueDialogAnswer(A);
    ASSERT_TRUE(D.Execute());
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Printer()->PrinterIndex(), 0);
    EXPECT_EQ(TestSeams::CommonDialogs().back().Kind, "PrinterSetupDialog");
    // an answer naming no printer of the list raises, the printer unchanged
    A = {};
    A.PrinterIndex = 5;
    TestSeams::QueueDialogAnswer(A);
    EXPECT_THROW(D.Execute(), EPrinter);
    EXPECT_EQ(Printer()->PrinterIndex(), 0);
    // not while printing
    Printer()->SetPrinterIndex(1);
    Printer()->SetFileName(Dir + "/busy.pdf");
    Printer()->BeginDoc();
    // No answer is queued for this call. A dialog that got as far as asking would return false as
    // cancelled, so the exception comes from the running job.
    EXPECT_THROW(D.Execute(), EPrinter);
    Printer()->EndDoc();
}

}  // namespace
