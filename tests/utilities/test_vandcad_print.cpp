// CAD printing: the page mapping, pen widths, the replay onto a PDF page
// (rendered back with pdftoppm) and the start event.
#include "VandcadTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "Printers.h"
#include "TestSeamsDialogs.h"

using namespace VandcadTest;

namespace {

// Each test prints on a TPrinter of its own, so a file name or orientation it sets ends with the
// test. W, the drawing under test, comes from Fixture.
class CadPrint : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        TestSeams::SetPrinterNames({}, "");
        // SetPrinter hands back the printer it replaces. Old is kept so that TearDown can put it
        // back and delete the test's own printer, which the same call returns there.
        Old = SetPrinter(new TPrinter);
        Dir = TestSupport::ScratchDir("cadprint");
        Pdf = Dir + "/page.pdf";
        // A page left from an earlier run would make the checks on whether Pdf exists meaningless.
        QFile::remove(QString::fromStdString(Pdf));
        Printer()->SetFileName(Pdf);
    }
    void TearDown() override {
        delete SetPrinter(Old);
        TestSeams::ResetPrinterNames();
        Fixture::TearDown();
    }
    // Renders the PDF last written to Pdf and also saves the picture under Stem. With -singlefile
    // pdftoppm adds no page number, so the output is exactly prefix plus ".png".
    QImage Page(const std::string& Stem) {
        const QString prefix = QString::fromStdString(Dir + "/" + Stem);
        QProcess p;
        p.start("pdftoppm", {"-png", "-r", "48", "-singlefile", QString::fromStdString(Pdf), prefix});
        EXPECT_TRUE(p.waitForFinished(30000));
        QImage img(prefix + ".png");
        img = img.convertToFormat(QImage::Format_RGB32);
        TestSupport::SavePng(img, "vandcad_print_" + Stem + ".png");
        return img;
    }
    // Dark pixels near a page point given in canvas pixels (1/96 inch); page rendered at 48 dpi.
    static int DarkNear(const QImage& Img, int X, int Y) {
        // Looks at a window of 7 by 7 rendered pixels, which absorbs rounding and thin lines. X =
        // 400 gives columns 197 to 203; pixels outside the page are skipped.
        int n = 0;
        for (int y = Y / 2 - 3; y <= Y / 2 + 3; ++y)
            for (int x = X / 2 - 3; x <= X / 2 + 3; ++x)
                if (x >= 0 && y >= 0 && x < Img.width() && y < Img.height() && qGray(Img.pixel(x, y)) < 128) ++n;
        return n;
    }
    TPrinter* Old = nullptr;
    std::string Dir, Pdf;
};

}  // namespace

TEST_F(CadPrint, NothingHappensForAnEmptyList) {
    int starts = 0;
    W->OnPrintStart = [&](TObject*, TCanvas*) { ++starts; };
    W->PrintAll(false);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf)));
}

TEST_F(CadPrint, ALineRunsFromTopRightToBottomLeft) {
    Show();
    W->SetStoreAll(true);
    W->SwitchView(1);
    W->SetLineColor(clBlack);
    W->SetLinePen(0.5);
    W->DrawLine(0, 0, 297, 210);
    W->DrawText(100, 100, "AB");
    W->SetStoreAll(false);
    // The replay must not record its own commands, so the count is compared again after printing.
    const Integer count = W->CmdCount();
    int starts = 0;
    TCanvas* started = nullptr;
    W->OnPrintStart = [&](TObject* S, TCanvas* C) {
        ++starts;
        started = C;
        EXPECT_EQ(S, W);
    };
    // The page comes out landscape, yet the printer must have its former orientation again
    // afterwards.
    const TPrinterOrientation keep = Printer()->Orientation();
    W->PrintAll(false);
    EXPECT_EQ(starts, 1);
    EXPECT_NE(started, nullptr);
    EXPECT_EQ(Printer()->Orientation(), keep);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(W->CmdCount(), count);
    ASSERT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(TestSeams::Beeps().back().Type, 0xFFFFu);

    const Integer pw = W->PageW(), ph = W->PageH();
    EXPECT_GT(pw, ph);  // landscape
    Integer x, y;
    // The sheet is turned by half a turn on the page: world x grows to the left and world y
    // downwards. World (74.25, 52.5) therefore lands at three quarters of pw and one quarter of
    // ph.
    W->prScalePoint(0, 0, x, y);
    EXPECT_EQ(TPoint(x, y), TPoint(pw, 0));
    W->prScalePoint(297, 210, x, y);
    EXPECT_EQ(TPoint(x, y), TPoint(0, ph));
    EXPECT_EQ(W->PrCalcPen(0), 1);
    // The width is scaled by page width over sheet width, rounded, and never below 1. With pw =
    // 1122, 0.5 mm gives 1.89, so 2 pixels, and 20 mm gives 76.
    EXPECT_EQ(W->PrCalcPen(0.5), std::max<Integer>(1, Integer(std::lround(pw * 0.5 / 297))));
    EXPECT_EQ(W->PrCalcPen(20), Integer(std::lround(pw * 20.0 / 297)));

    const QImage page = Page("line");
    EXPECT_GT(DarkNear(page, pw / 2, ph / 2), 0);              // the middle of the diagonal
    EXPECT_GT(DarkNear(page, pw * 3 / 4, ph / 4), 0);          // its upper right half
    // This fails if just one axis is flipped. Flipping both gives the same diagonal, so only the
    // prScalePoint checks above tell that case.
    EXPECT_EQ(DarkNear(page, pw / 4, ph / 4), 0);              // the other diagonal is empty
}

TEST_F(CadPrint, FullPageFitsTheSheetAndAttributesOnlyPrintAnEmptyPage) {
    W->SetNormBlatt(DIN_A2);
    Show();
    W->SetStoreAll(true);
    W->SetLineColor(clRed);
    W->SetFillStyle(bsSolid);
    W->SetStoreAll(false);
    int starts = 0;
    W->OnPrintStart = [&](TObject*, TCanvas*) { ++starts; };
    // Two attribute records make the list non-empty, so a job runs and the start event fires
    // although nothing is drawn.
    W->PrintAll(true);
    EXPECT_EQ(starts, 1);
    const QImage empty = Page("empty");
    int dark = 0;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (qGray(empty.pixel(x, y)) < 200) ++dark;
    EXPECT_EQ(dark, 0);

    Integer x, y;
    W->prScalePoint(594, 420, x, y);
    EXPECT_EQ(TPoint(x, y), TPoint(0, W->PageH()));
    W->prScalePoint(297, 210, x, y);
    // Halving an odd page size may round either way, hence the tolerance of 1.
    EXPECT_NEAR(x, W->PageW() / 2, 1);
    EXPECT_NEAR(y, W->PageH() / 2, 1);

    // the whole A2 sheet on the page: a rectangle round it and a filled circle in its middle
    QFile::remove(QString::fromStdString(Pdf));
    W->SetStoreAll(true);
    W->SetLineColor(clBlack);
    // The solid fill style recorded above is still in the list, so the replay fills the circle
    // with this blue.
    W->SetFillColor(clBlue);
    W->DrawRect(20, 20, 574, 400);
    W->DrawCircle(297, 210, 50);
    W->DrawCircleArc(150, 150, 40, 0, 90, true);
    W->PaintRect(pmCopy, 450, 300, 500, 350);
    W->SetStoreAll(false);
    W->PrintAll(true);
    const QImage page = Page("a2");
    // The page centre is at PageW / 2 in canvas pixels, and half of that at 48 dpi. White paper is
    // also high in blue, so the low red value is what proves the fill.
    const QRgb mid = page.pixel(W->PageW() / 4, W->PageH() / 4);
    EXPECT_GT(qBlue(mid), 200);
    EXPECT_LT(qRed(mid), 60);
}

TEST_F(CadPrint, RecordsThatCannotBeReplayedGoToOnCmdErr) {
    Show();
    W->SetStoreAll(true);
    W->DrawLine(1, 1, 2, 2);
    const std::string file = Dir + "/one.cad";
    // Saving one line yields a valid signature and one good record, to which a whole record with
    // an unknown code is appended.
    ASSERT_TRUE(W->SaveToFile(file));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::string bytes = f.readAll().toStdString();
    TDrawRec bad;
    bad.SetCode(77);
    bytes.append(reinterpret_cast<const char*>(bad.Bytes.data()), DrawRecSize);
    ASSERT_TRUE(W->LoadFromBytes(bytes));
    std::vector<int> codes;
    W->OnCmdErr = [&](TObject*, PDrawRec R) { codes.push_back(R->Code()); };
    W->PrintAll(false);
    // Exactly one report: the good line before the bad record causes none.
    EXPECT_EQ(codes, std::vector<int>{77});
}

TEST_F(CadPrint, PrinterErrorsPassToTheCallerAndLeaveNoJob) {
    Show();
    // Recording stays on here, unlike in the tests above, to show that PrintAll leaves it on even
    // when it throws.
    W->SetStoreAll(true);
    W->DrawLine(0, 0, 100, 100);
    const TPrinterOrientation keep = Printer()->Orientation();
    Printer()->SetFileName("/nonexistent-folder/x/page.pdf");
    EXPECT_THROW(W->PrintAll(false), EPrinter);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Printer()->Orientation(), keep);
    EXPECT_TRUE(W->StoreAll());
    // a failing start handler aborts the job
    Printer()->SetFileName(Pdf);
    W->OnPrintStart = [](TObject*, TCanvas*) { throw Exception("stop"); };
    EXPECT_THROW(W->PrintAll(false), Exception);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Printer()->Orientation(), keep);
    EXPECT_TRUE(W->StoreAll());
    // No print in this test succeeds and SetUp removed the file, so a PDF here could only come
    // from the aborted job.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Pdf)));
}
