// The printer: jobs written to PDF and rendered back with pdftoppm, page size
// and orientation, the printer list, and the errors of a job.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <cstdlib>

#include "Graphics.h"
#include "Printers.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "TestSupport.h"

namespace {

// Prints real PDF files, renders them back to images with pdftoppm and compares single pixels with
// what was drawn. The fixture gives each test a fresh TPrinter and an empty list of system
// printers, so a test starts on the PDF entry unless it installs names itself. A drawing test sets
// a file name, calls BeginDoc, draws on the Canvas in 1/96 inch units and calls EndDoc; only then
// does it call Render, and At maps canvas points to the rendered page.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The faked list is in place before the TPrinter is made, so the result doesn't depend on
        // the machine's own printers.
        TestSeams::SetPrinterNames({}, "");
        // SetPrinter hands back the printer it replaces; Old keeps it for TearDown.
        Old = SetPrinter(new TPrinter);
        Dir = TestSupport::ScratchDir("printer");
    }
    void TearDown() override {
        // Old is installed first and the test's own printer, which that call returns, is deleted
        // after, so Printer() is not left pointing at a deleted object.
        delete SetPrinter(Old);
        TestSeams::ResetPrinterNames();
    }
    // Renders the pages of a PDF at Dpi; returns one image per page.
    std::vector<QImage> Render(const std::string& Pdf, const std::string& Stem, int Dpi = 30) {
        // pdftoppm adds a dash, the page number and ".png" to this prefix, which is what the file
        // filter below looks for.
        QString Prefix = QString::fromStdString(Dir + "/" + Stem);
        QProcess P;
        P.start("pdftoppm", {"-png", "-r", QString::number(Dpi), QString::fromStdString(Pdf), Prefix});
        // A failed run is only recorded and the function goes on with the pages it finds, so
        // callers assert the page count before they index the result.
        EXPECT_TRUE(P.waitForFinished(30000));
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
        std::vector<QImage> Pages;
        QDir D(QString::fromStdString(Dir));
        // pdftoppm pads page numbers to one width, so sorting by name gives page order.
        QStringList Files = D.entryList({QString::fromStdString(Stem) + "-*.png"}, QDir::Files, QDir::Name);
        for (const QString& F : Files) {
            QImage I(D.filePath(F));
            Pages.push_back(I.convertToFormat(QImage::Format_RGB32));
            TestSupport::SavePng(Pages.back(), "printer_" + Stem + "_" + std::to_string(Pages.size()) + ".png");
        }
        return Pages;
    }
    // The colour at a point given in canvas pixels (1/96 inch) of a page rendered at Dpi.
    static QRgb At(const QImage& Page, int X, int Y, int Dpi = 30) {
        // Integer division rounds down: canvas point (240, 192) at 30 dpi is pixel (75, 60). The
        // mask drops the alpha byte, which would otherwise make red 0xFFFF0000 and not 0xFF0000.
        return Page.pixel(X * Dpi / 96, Y * Dpi / 96) & 0xFFFFFF;
    }
    // Equal within the rounding of the PDF renderer's colour conversion.
    static bool Near(QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) <= 2 && std::abs(qGreen(A) - qGreen(B)) <= 2 && std::abs(qBlue(A) - qBlue(B)) <= 2;
    }
    TPrinter* Old = nullptr;
    std::string Dir;
};

TEST_F(PrinterTest, PdfIsTheOnlyPrinterWithoutSystemPrinters) {
    TPrinter* P = Printer();
    ASSERT_EQ(P->Printers()->Count(), 1);
    EXPECT_EQ(P->Printers()->Strings(0), "PDF");
    EXPECT_EQ(P->PrinterIndex(), 0);
    EXPECT_TRUE(P->PrintsToFile());
    // A4 portrait at 96 per inch (210 x 297 mm)
    EXPECT_EQ(P->PageWidth(), 793);
    // Both sizes fit A4 taken as 595 x 842 points: times 96/72 that is 793.3 and 1122.7, rounded
    // to 793 and 1123. From millimetres the width would come to 793.7.
    EXPECT_EQ(P->PageHeight(), 1123);
}

TEST_F(PrinterTest, PrinterListAndIndex) {
    TestSeams::SetPrinterNames({"Laser", "Office"}, "Office");
    TPrinter* P = Printer();
    // The fixture's printer was made with an empty list, so the new names need a refresh; PDF then
    // follows the system's names.
    P->RefreshPrinters();
    ASSERT_EQ(P->Printers()->Count(), 3);
    EXPECT_EQ(P->Printers()->Strings(2), "PDF");
    EXPECT_EQ(P->PrinterIndex(), 1);  // the system's default
    EXPECT_FALSE(P->PrintsToFile());
    P->SetPrinterIndex(2);
    EXPECT_TRUE(P->PrintsToFile());
    // -1 selects the default printer again, here from index 2 back to 1.
    P->SetPrinterIndex(-1);
    EXPECT_EQ(P->PrinterIndex(), 1);
    // With three printers the accepted range is -1 to 2; a refused index leaves the selection as
    // it was.
    EXPECT_THROW(P->SetPrinterIndex(3), EPrinter);
    EXPECT_THROW(P->SetPrinterIndex(-2), EPrinter);
    EXPECT_EQ(P->PrinterIndex(), 1);
}

TEST_F(PrinterTest, TwoPagesToPdf) {
    TPrinter* P = Printer();
    std::string File = Dir + "/two.pdf";
    P->SetFileName(File);
    P->SetTitle("Two pages");
    P->BeginDoc();
    EXPECT_TRUE(P->Printing());
    EXPECT_EQ(P->PageNumber(), 1);
    TCanvas* C = P->Canvas();
    int W = P->PageWidth(), H = P->PageHeight();
    C->Brush()->SetColor(clRed);
    C->FillRect(Rect(96, 96, 384, 288));  // 1 x 3 inch from (1", 1")
    C->Pen()->SetColor(clBlue);
    // At 30 dpi the 8 units are 2.5 pixels, wide enough for a pixel of pure blue to sample.
    C->Pen()->SetWidth(8);
    C->MoveTo(0, H - 1);
    C->LineTo(W - 1, 0);
    // A clear brush keeps red from being filled in behind the text. Red has a qGray of 87, so it
    // would count as dark in the check below.
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetName("Arial");
    C->Font()->SetSize(36);
    C->Font()->SetColor(clBlack);
    C->TextOut(96, 400, "Page 1");
    int TextW = C->TextWidth("Page 1");
    P->NewPage();
    EXPECT_EQ(P->PageNumber(), 2);
    // Brush and pen are set anew for page 2, so the check doesn't rest on what NewPage keeps of
    // them.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clLime);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clBlack);
    C->Ellipse(200, 200, 600, 600);
    C->TextOut(96, 800, "Page 2");
    P->EndDoc();
    EXPECT_FALSE(P->Printing());
    EXPECT_EQ(P->LastOutputFile(), File);

    auto Pages = Render(File, "two");
    ASSERT_EQ(Pages.size(), 2u);
    const QImage& P1 = Pages[0];
    // A4 at 30 dpi
    EXPECT_NEAR(P1.width(), 248, 1);
    // 297 mm is 11.69 inches, or 350.8 pixels at 30 dpi; the margin of 1 allows rounding either
    // way.
    EXPECT_NEAR(P1.height(), 351, 1);
    EXPECT_EQ(At(P1, 240, 192), 0xFF0000u);  // inside the red block
    EXPECT_EQ(At(P1, 50, 50), 0xFFFFFFu);
    // The line runs from (0, 1122) to (792, 0), so its middle is (396, 561), just what W / 2 and H
    // / 2 give.
    EXPECT_EQ(At(P1, W / 2, H / 2), 0x0000FFu);  // the diagonal through the middle
    // a 36-point text is about half an inch high on paper: dark pixels in its band
    int Dark = 0;
    // The band is rows 125 to 139. The blue diagonal, dark as well, crosses it near x = 500, far
    // right of the text.
    for (int y = 400 * 30 / 96; y < 448 * 30 / 96; ++y)
        for (int x = 96 * 30 / 96; x < (96 + TextW) * 30 / 96; ++x)
            if (qGray(P1.pixel(x, y)) < 128) ++Dark;
    EXPECT_GT(Dark, 40);
    EXPECT_GT(TextW, 96);  // "Page 1" at 36 points is more than an inch wide
    const QImage& P2 = Pages[1];
    EXPECT_EQ(At(P2, 400, 400), 0x00FF00u);
    // The point is about 262 units from the circle's centre at (400, 400), outside its radius of
    // 200, so only a leftover of the red block could colour it.
    EXPECT_EQ(At(P2, 240, 192), 0xFFFFFFu);  // nothing of page 1
}

TEST_F(PrinterTest, LandscapeJobAndOrientationRestore) {
    TPrinter* P = Printer();
    P->SetFileName(Dir + "/land.pdf");
    TPrinterOrientation Saved = P->Orientation();
    EXPECT_EQ(Saved, poPortrait);
    P->SetOrientation(poLandscape);
    EXPECT_EQ(P->PageWidth(), 1123);
    EXPECT_EQ(P->PageHeight(), 793);
    P->BeginDoc();
    EXPECT_EQ(P->PageWidth(), 1123);
    // the orientation cannot change during a job
    EXPECT_THROW(P->SetOrientation(poPortrait), EPrinter);
    TCanvas* C = P->Canvas();
    C->Brush()->SetColor(clNavy);
    // The block covers x 923 to 1123; the sample at (1023, 50) is its middle and would lie off a
    // portrait page, 793 wide.
    C->FillRect(Rect(P->PageWidth() - 200, 0, P->PageWidth(), 100));  // top right corner
    P->EndDoc();
    P->SetOrientation(Saved);
    EXPECT_EQ(P->Orientation(), poPortrait);
    EXPECT_EQ(P->PageWidth(), 793);
    // Nothing in the loop ends a job: it relies on EndDoc having left Printing() false.
    while (P->Printing()) {
    }
    auto Pages = Render(Dir + "/land.pdf", "land");
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_GT(Pages[0].width(), Pages[0].height());
    EXPECT_EQ(At(Pages[0], 1123 - 100, 50), 0x000080u);  // clNavy
}

TEST_F(PrinterTest, HardCopyBitmapUnscaledAndStretched) {
    // a snapshot as the programs print it: 1:1 at a point, and stretched
    TBitmap Shot;
    Shot.SetSize(96, 48);
    Shot.Canvas()->Brush()->SetColor(clYellow);
    Shot.Canvas()->FillRect(Rect(0, 0, 96, 48));
    Shot.Canvas()->Brush()->SetColor(clPurple);
    Shot.Canvas()->FillRect(Rect(48, 0, 96, 48));
    Shot.Canvas()->Pen()->SetColor(clBlack);
    Shot.Canvas()->MoveTo(0, 0);
    Shot.Canvas()->LineTo(96, 48);
    TPrinter* P = Printer();
    P->SetFileName(Dir + "/shot.pdf");
    // The stretched picture reaches x = 1060, more than the 793 of a portrait page.
    P->SetOrientation(poLandscape);
    P->BeginDoc();
    P->Canvas()->Draw(100, 100, &Shot);
    // Ten times in both directions: 96 x 48 becomes 960 x 480.
    P->Canvas()->StretchDraw(Rect(100, 300, 100 + 960, 300 + 480), &Shot);
    P->EndDoc();
    P->SetOrientation(poPortrait);
    auto Pages = Render(Dir + "/shot.pdf", "shot", 60);
    ASSERT_EQ(Pages.size(), 1u);
    // This is (10, 30) in the bitmap: the yellow half, well below the black diagonal, which is at
    // y = 5 there.
    EXPECT_EQ(At(Pages[0], 110, 130, 60), 0xFFFF00u);
    EXPECT_TRUE(Near(At(Pages[0], 190, 110, 60), 0x800080u));
    EXPECT_EQ(At(Pages[0], 210, 110, 60), 0xFFFFFFu);  // 96 pixels wide: one inch
    EXPECT_EQ(At(Pages[0], 200, 700, 60), 0xFFFF00u);
    // Undoing the offset and the factor of ten gives (80, 10) in the bitmap, purple and above the
    // diagonal at y = 40.
    EXPECT_TRUE(Near(At(Pages[0], 900, 400, 60), 0x800080u));
}

TEST_F(PrinterTest, XorPrintsInCopyModeAndFloodFillIsSkipped) {
    TPrinter* P = Printer();
    P->SetFileName(Dir + "/xor.pdf");
    P->BeginDoc();
    TCanvas* C = P->Canvas();
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetColor(clRed);
    C->Brush()->SetColor(clRed);
    C->Rectangle(96, 96, 288, 288);
    C->Rectangle(96, 96, 288, 288);  // on paper the second does not erase the first
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetColor(clBlue);
    // The fill starts on a white point, so it would have something to fill; the last check reads
    // the same point.
    C->FloodFill(10, 10, clWhite, fsSurface);  // would paint the whole page
    P->EndDoc();
    auto Pages = Render(Dir + "/xor.pdf", "xor");
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_EQ(At(Pages[0], 192, 192), 0xFF0000u);
    EXPECT_EQ(At(Pages[0], 10, 10), 0xFFFFFFu);
}

TEST_F(PrinterTest, ReleasingTheCanvasMidPageLosesNothing) {
    TPrinter* P = Printer();
    P->SetFileName(Dir + "/release.pdf");
    P->BeginDoc();
    TCanvas* C = P->Canvas();
    C->Brush()->SetColor(clRed);
    C->FillRect(Rect(96, 96, 192, 192));
    C->Release();
    // Drawing goes on through the same canvas pointer, with the brush colour set again after the
    // release.
    C->Brush()->SetColor(clBlue);
    C->FillRect(Rect(288, 96, 384, 192));
    P->EndDoc();
    auto Pages = Render(Dir + "/release.pdf", "release");
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_EQ(At(Pages[0], 144, 144), 0xFF0000u);
    EXPECT_EQ(At(Pages[0], 336, 144), 0x0000FFu);
}

TEST_F(PrinterTest, ErrorsLeaveNoHalfOpenJob) {
    TPrinter* P = Printer();
    EXPECT_THROW(P->EndDoc(), EPrinter);
    EXPECT_THROW(P->NewPage(), EPrinter);
    // a file that cannot be written
    P->SetFileName(Dir + "/no/such/folder/x.pdf");
    try {
        P->BeginDoc();
        // FAIL records the failure and returns from the test; it throws no EPrinter, so the
        // handler below doesn't see it.
        FAIL() << "BeginDoc did not fail";
    } catch (const EPrinter& E) {
        EXPECT_NE(std::string(E.what()).find("cannot start"), std::string::npos) << E.what();
    }
    EXPECT_FALSE(P->Printing());
    EXPECT_THROW(P->EndDoc(), EPrinter);
    // a system printer that does not exist
    TestSeams::SetPrinterNames({"Gone"}, "Gone");
    P->RefreshPrinters();
    // The refresh must have selected "Gone", the new default; on the PDF entry the next BeginDoc
    // would test something else.
    ASSERT_FALSE(P->PrintsToFile());
    EXPECT_THROW(P->BeginDoc(), EPrinter);
    EXPECT_FALSE(P->Printing());
    // the same printer object then prints fine
    P->SetPrinterIndex(1);
    // The name set earlier still points into the folder that doesn't exist, so it has to be
    // replaced.
    P->SetFileName(Dir + "/after.pdf");
    P->BeginDoc();
    // The refused calls leave the running job intact: EndDoc still finishes it and the file
    // exists.
    EXPECT_THROW(P->BeginDoc(), EPrinter);  // "Printing in progress"
    EXPECT_THROW(P->SetPrinterIndex(0), EPrinter);
    P->EndDoc();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir + "/after.pdf")));
}

TEST_F(PrinterTest, AbortRemovesThePdf) {
    TPrinter* P = Printer();
    std::string File = Dir + "/aborted.pdf";
    P->SetFileName(File);
    P->BeginDoc();
    P->Canvas()->FillRect(Rect(0, 0, 100, 100));
    P->Abort();
    EXPECT_FALSE(P->Printing());
    EXPECT_TRUE(P->Aborted());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(File)));
    // Abort has already closed the job, so there is none left to end.
    EXPECT_THROW(P->EndDoc(), EPrinter);
}

TEST_F(PrinterTest, DefaultPdfNameNeverReplacesAFile) {
    TPrinter* P = Printer();
    QByteArray OldHome = qgetenv("HOME");
    // No file name is set here, so the PDF goes to a default place; with HOME moved, that is
    // inside the scratch folder.
    qputenv("HOME", QByteArray::fromStdString(Dir));
    P->SetTitle("Report");
    P->BeginDoc();
    P->EndDoc();
    // Read before the next job, which puts its own name there.
    std::string First = P->LastOutputFile();
    P->BeginDoc();
    P->EndDoc();
    std::string Second = P->LastOutputFile();
    EXPECT_NE(First, Second);
    EXPECT_NE(First.find("Report.pdf"), std::string::npos);
    EXPECT_NE(Second.find("Report (2).pdf"), std::string::npos);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(First)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Second)));
    // The environment belongs to the whole process. The checks above are EXPECTs, so a failed one
    // still lets the test get here and put HOME back.
    qputenv("HOME", OldHome);
}

}  // namespace
