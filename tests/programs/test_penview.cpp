// Penview: the design values, loading (caption, whole sheet), zooming through
// the handler, the snapshot saved and printed, the vector plot, and the setup
// dialog that writes pens and sheet on OK only.
#include <QFile>
#include <QImage>

#include <fstream>

#include "PenviewForms.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "TestSupport.h"

using namespace Penview;

namespace {

class PenviewProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MainForm = new TMainForm(nullptr);
        MainForm->Frame.ShowModal = [this](TForm* F) {
            Shown.push_back(F);
            return mrOk;
        };
        Penview::Setup = new TSetup(nullptr);
        Dir = TestSupport::ScratchDir("penview");
        TestSeams::SetPrinterNames({}, "");
        Printer()->SetFileName(Dir + "/print.pdf");
        Printer()->SetOrientation(poPortrait);
    }
    void TearDown() override {
        TestSeams::ResetPrinterNames();
        delete Penview::Setup;
        delete MainForm;
        Penview::Setup = nullptr;
        MainForm = nullptr;
        ProgramTest::TearDown();
    }
    std::string Write(const std::string& Name, const std::string& Text) {
        std::string P = Dir + "/" + Name;
        std::ofstream(P, std::ios::binary) << Text;
        return P;
    }
    void Load(const std::string& Path) {
        TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Path));
        MainForm->FileBtnClick(nullptr);
    }
    bool Exists(const std::string& P) { return QFile::exists(QString::fromStdString(P)); }
    std::string Dir;
    std::vector<TForm*> Shown;
};

const char* Square = "IN;SP1;PU400,400;PD4000,400;PD4000,4000;PD400,4000;PD400,400;\n";

}  // namespace

TEST_F(PenviewProgram, DesignValues) {
    TPlotter* P = MainForm->Plotter1;
    EXPECT_EQ(MainForm->Caption(), "Brakon HPGL-Plotter");
    EXPECT_EQ(MainForm->Width(), 613);
    EXPECT_EQ(MainForm->Height(), 440);
    EXPECT_EQ(P->NormBlatt(), DIN_A4);
    EXPECT_EQ(P->ColDisplay(), TColor(15269887));
    EXPECT_TRUE(P->ZoomEnable());
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(P->PenColor(i), clBlack);
        EXPECT_EQ(P->PenWidth(i), 0.2);
    }
    EXPECT_EQ(MainForm->OpenDialog1->Filter(), "Alle|*.*");
    EXPECT_EQ(MainForm->SaveDialog1->Filter(), "BitMap|*.bmp|all|*.*");
    const std::pair<TBitBtn*, const char*> Captions[] = {
        {MainForm->ExitBtn, "Exit"}, {MainForm->CopyBtn, "Copy 1:1"}, {MainForm->ZoomBtn, "Zoom"},
        {MainForm->FileBtn, "Load"}, {MainForm->PlotBtn, "Plot"},     {MainForm->ScreenBtn, "Zoom 1:1"},
        {MainForm->SetupBtn, "Setup"}, {MainForm->SaveBtn, "Save"}};
    for (const auto& [B, C] : Captions) EXPECT_EQ(B->Caption(), C);
    EXPECT_EQ(Penview::Setup->Caption(), "Plot Setup");
    EXPECT_EQ(Penview::Setup->Size[0]->PosText()->Count(), 15);
    EXPECT_EQ(Penview::Setup->Farbe[1]->Hint(), "Color\rpen 2|");
    EXPECT_EQ(Penview::Setup->Farbe[5]->PosText()->Strings(15), "Pen 6 |clWhite");
    EXPECT_EQ(Penview::Setup->Blatt->PosText()->Count(), 7);
    EXPECT_EQ(HelpText().front(), "  Beschreibung des Demo-Programms \"Penview\"");
}

TEST_F(PenviewProgram, LoadSetsCaptionAndReturnsToTheWholeSheet) {
    TPlotter* P = MainForm->Plotter1;
    // Cancelled: nothing.
    MainForm->FileBtnClick(nullptr);
    EXPECT_EQ(MainForm->Caption(), "Brakon HPGL-Plotter");
    EXPECT_TRUE(P->LoadHPGL().empty());

    P->SetNormBlatt(DIN_A3);
    Load(Write("first.plt", Square));
    EXPECT_EQ(MainForm->Caption(), "Brakon Penview [first.plt]");
    EXPECT_EQ(P->PlotList().size(), 6u);
    // A zoom gesture through the program's handler makes the view the window.
    P->SetBounds(0, 0, 400, 300);
    P->PaintSurface();
    TestSeams::MouseDown(P, mbMiddle, {ssMiddle}, 20, 20);
    TestSeams::MouseMove(P, {ssMiddle}, 200, 150);
    TestSeams::MouseUp(P, mbMiddle, {}, 200, 150);
    EXPECT_FALSE(P->FullSize());
    // A second file keeps the sheet but shows it whole.
    Load(Write("second.plt", "IN;PU0,0;PD100,100;\n"));
    EXPECT_TRUE(P->FullSize());
    EXPECT_EQ(P->NormBlatt(), DIN_A3);
    EXPECT_EQ(MainForm->Caption(), "Brakon Penview [second.plt]");
    // Zoom 1:1 after a zoom.
    P->PaintSurface();
    TestSeams::MouseDown(P, mbLeft, {ssShift, ssLeft}, 20, 20);
    TestSeams::MouseMove(P, {ssShift, ssLeft}, 200, 150);
    TestSeams::MouseUp(P, mbLeft, {}, 200, 150);
    EXPECT_FALSE(P->FullSize());
    MainForm->ScreenBtnClick(nullptr);
    EXPECT_TRUE(P->FullSize());
    // A damaged file reaches the caller; caption and plot stay.
    EXPECT_THROW(Load(Write("bad.plt", "PD1.5,2;\n")), EConvertError);
    EXPECT_EQ(MainForm->Caption(), "Brakon Penview [second.plt]");
    EXPECT_EQ(P->PlotList().size(), 3u);
    // So does a file that is no plot at all.
    EXPECT_THROW(Load(Write("noise.plt", std::string("\x01\x9f\xfe garbage\n\x7f\x00\x10", 15))), EConvertError);
    EXPECT_EQ(MainForm->Caption(), "Brakon Penview [second.plt]");
    EXPECT_EQ(P->PlotList().size(), 3u);
}

TEST_F(PenviewProgram, SnapshotSavedAsBitmapAndPrinted) {
    TPlotter* P = MainForm->Plotter1;
    P->SetBounds(0, 0, 300, 200);
    Load(Write("sq.plt", Square));
    // Saved as a bitmap whatever the extension; the snapshot is released.
    const std::string Pic = Dir + "/picture.plt";
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Pic));
    MainForm->SaveBtnClick(nullptr);
    QImage Img;
    ASSERT_TRUE(Img.load(QString::fromStdString(Pic), "BMP"));
    EXPECT_EQ(Img.width(), P->Width());
    EXPECT_EQ(Img.height(), P->Height());
    EXPECT_EQ(MainForm->Caption(), "Brakon Penview [sq.plt]");
    MainForm->SaveBtnClick(nullptr);  // cancelled: nothing

    // Copy 1:1 and Zoom print the picture in landscape and restore the orientation.
    for (auto Handler : {&TMainForm::CopyBtnClick, &TMainForm::ZoomBtnClick}) {
        TestSeams::ClearBeeps();
        QFile::remove(QString::fromStdString(Dir + "/print.pdf"));
        (MainForm->*Handler)(nullptr);
        EXPECT_TRUE(Exists(Dir + "/print.pdf"));
        EXPECT_EQ(Printer()->Orientation(), poPortrait);
        EXPECT_GE(TestSeams::BeepCount(), 1);
    }
    // Zoom: as large as the landscape page allows.
    ExpectFitsThePage(Dir + "/print.pdf", P->Width(), P->Height(), "penview_zoom");
    // Plot: the vectors.
    QFile::remove(QString::fromStdString(Dir + "/print.pdf"));
    TestSeams::ClearBeeps();
    MainForm->PlotBtnClick(nullptr);
    EXPECT_TRUE(Exists(Dir + "/print.pdf"));
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
}

TEST_F(PenviewProgram, SetupWritesPensAndSheetOnOkOnly) {
    TPlotter* P = MainForm->Plotter1;
    TSetup* S = Penview::Setup;
    // A width that is no row leaves its spinner where it was.
    P->SetPenWidth(3, 0.25);
    P->SetPenColor(2, clRed);
    S->Size[2]->SetPosition(4);  // 0.5 mm
    S->FormShow(nullptr);
    EXPECT_EQ(S->Size[0]->Position(), 1);  // 0.2 mm
    EXPECT_EQ(S->Size[2]->Position(), 4);
    EXPECT_EQ(S->Farbe[1]->PosColor(), clRed);
    EXPECT_EQ(S->Blatt->Position(), 4);

    // Stepping a colour spinner colours its text field; Cancel changes nothing.
    S->Farbe[0]->SetPosition(12);
    S->FarbeChanged(0);
    EXPECT_EQ(S->Farbe[0]->ColTxtBack(), clBlue);
    S->Blatt->SetPosition(0);
    S->CancelBtnClick(nullptr);
    EXPECT_EQ(P->PenColor(1), clBlack);
    EXPECT_EQ(P->NormBlatt(), DIN_A4);
    EXPECT_EQ(P->PenWidth(3), 0.25);

    // OK writes every pen and the sheet (the row's width for pen 3).
    S->FormShow(nullptr);
    S->Farbe[5]->SetPosition(9);
    S->Size[5]->SetPosition(14);
    S->Blatt->SetPosition(2);
    P->SetBounds(0, 0, 300, 200);
    P->PaintSurface();
    TestSeams::MouseDown(P, mbMiddle, {ssMiddle}, 20, 20);
    TestSeams::MouseMove(P, {ssMiddle}, 200, 150);
    TestSeams::MouseUp(P, mbMiddle, {}, 200, 150);
    ASSERT_FALSE(P->FullSize());
    S->OKBtnClick(nullptr);
    EXPECT_DOUBLE_EQ(P->PenWidth(3), 0.5);
    EXPECT_EQ(P->PenColor(6), clRed);
    EXPECT_DOUBLE_EQ(P->PenWidth(6), 1.5);
    EXPECT_EQ(P->PenColor(2), clRed);
    EXPECT_EQ(P->NormBlatt(), DIN_A2);
    EXPECT_TRUE(P->FullSize()) << "a new sheet is shown whole";
    EXPECT_EQ(S->ModalResult(), mrOk);

    // Help shows the about box.
    AboutBox = new Demo::TAboutBox(nullptr, "HPGL Plotter Demo (Plotter-VCL)", HelpText());
    S->HilfeClick(nullptr);
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Shown.back(), AboutBox);
    delete AboutBox;
    AboutBox = nullptr;
}
