// Draftbench: the tool state machine driven through the drawing window's
// mouse handlers (each tool, the rubber band and what it leaves recorded),
// the attribute controls, the stroke text, find-and-move, undo, and loading,
// saving and printing through the dialogs and the printer seams.
#include <QFile>

#include <filesystem>
#include <fstream>

#include "DraftbenchForms.h"
#include "Printers.h"
#include "ProgramsTestSupport.h"
#include "TestSupport.h"

using namespace Draftbench;

namespace {

// Runs the real main form but feeds it through its handlers, in drawing coordinates, and reads the
// outcome from the command list of the drawing window. Modal forms are replaced by OnModal and
// ModalAnswer, and the forms are the program's own globals, made anew for each test.
class DraftbenchProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MainForm = new TMainForm(nullptr);
        // Has to exist before the main form is created and painted, because CmdBtnSetup writes the
        // window's attributes into this dialog at repaints.
        StrokeTextDlg = new TStrokeTextDlg(nullptr);
        MainForm->Frame.ShowModal = [this](TForm* F) {
            // OnModal plays the user: it fills in the form while it would be open, before the
            // answer is returned. Unset, the form is just answered.
            if (OnModal) OnModal(F);
            return ModalAnswer;
        };
        MainForm->DoCreate();
        MainForm->Show();
        // Marked as shown before the first paint is flushed, because that paint would otherwise
        // bring up the about box.
        MainForm->Frame.AboutShown = true;
        TestSeams::FlushPaints();
        Dir = TestSupport::ScratchDir("draftbench");
    }
    // Frees both forms and clears the globals, so that no handler can reach a freed form before
    // the next SetUp.
    void TearDown() override {
        delete StrokeTextDlg;
        delete MainForm;
        StrokeTextDlg = nullptr;
        MainForm = nullptr;
        ProgramTest::TearDown();
    }
    TDrawWin* W() const { return MainForm->DrawWin; }
    // Turns drawing coordinates into the window's pixels. These are whole numbers, so a point read
    // back from a record can be slightly off; the tests therefore allow a difference of 1.
    TPoint Px(double X, double Y) const {
        Integer PX, PY;
        W()->ScalePoint(X, Y, PX, PY);
        return {PX, PY};
    }
    // Always without shift keys. Tests that need a shifted press call the handler themselves.
    void Press(TMouseButton Bt, double X, double Y) {
        TPoint P = Px(X, Y);
        MainForm->DrawWinMouseDown(W(), Bt, {}, P.X, P.Y);
    }
    // An empty shift state means that no mouse button is held. Dragging has to be asked for with
    // ssLeft.
    void Move(double X, double Y, TShiftState Sh = {}) {
        TPoint P = Px(X, Y);
        MainForm->DrawWinMouseMove(W(), Sh, P.X, P.Y);
    }
    // Calling OnClick directly bypasses the button's own mouse handling, so it is pushed down by
    // hand first, as the handler would find it after a real click.
    void Pick(TSpeedButton* B) {
        B->SetDown(true);
        B->OnClick(B);
    }
    // The codes of the records from Index on.
    std::vector<int> CodesFrom(int Index) const {
        std::vector<int> C;
        for (int i = Index; i < W()->CmdCount(); ++i) C.push_back(W()->Cmd(i).Code());
        return C;
    }
    std::function<void(TForm*)> OnModal;
    // The answer for each modal form until a test changes it.
    TModalResult ModalAnswer = mrOk;
    std::string Dir;
};

TEST_F(DraftbenchProgram, StartRecordsEveryDefaultAttributeAndMirrorsThem) {
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[]");
    // The defaults fill the records 0 to 16. Other tests count from this number, so a new default
    // attribute shifts their indices too.
    ASSERT_EQ(W()->CmdCount(), 17);
    EXPECT_EQ(W()->Cmd(0).Code(), dcmd_SwitchView);
    EXPECT_EQ(W()->Cmd(3).Code(), dcmd_SetLineMode);
    EXPECT_EQ(W()->Cmd(16).Code(), dcmd_SetTextRot);
    EXPECT_FALSE(W()->StoreAll());
    EXPECT_EQ(W()->GetFillColor(), clRed);
    EXPECT_TRUE(MainForm->PenSolidBtn->Down());
    EXPECT_TRUE(MainForm->BrushClearBtn->Down());
    EXPECT_EQ(MainForm->FillColor->Position(), GetColPos(clRed));
    // Flush empties the list and records the defaults again.
    W()->SetFillStyle(bsCross);
    // Adds a record and a style that differs from the default. If the flush only appended, or kept
    // the style, one of the two checks below would fail.
    W()->StoreCmd();
    MainForm->FlushBtnClick(nullptr);
    EXPECT_EQ(W()->CmdCount(), 17);
    EXPECT_EQ(W()->GetFillStyle(), bsClear);
}

TEST_F(DraftbenchProgram, StrokeTextFieldsShowTheAttributesAsPlainNumbers) {
    StrokeTextDlg->Show();
    TestSeams::FlushPaints();
    MainForm->CmdBtnSetup();
    TestSeams::FlushPaints();
    // one decimal each: 32 and 48 read "32.0" and "48.0", not in exponent form
    EXPECT_EQ(StrokeTextDlg->xSize->ValueText(), "32.0");
    EXPECT_EQ(StrokeTextDlg->ySize->ValueText(), "48.0");
    EXPECT_EQ(StrokeTextDlg->Pen->ValueText(), "3.0");
    EXPECT_EQ(StrokeTextDlg->WinkelEdit->ValueText(), "0.0");
    StrokeTextDlg->Hide();
}

TEST_F(DraftbenchProgram, EachToolLeavesItsLastFigureBetweenTheModeCommands) {
    // Btn is a member pointer that the loop resolves on MainForm. NotXorFirst tells whether a line
    // mode record comes before the figure; of the five tools only the filled rectangle leaves
    // none.
    struct Case {
        TSpeedButton* TMainForm::*Btn;
        int Code;
        bool NotXorFirst;
    };
    const Case Cases[] = {{&TMainForm::LineBtn, dcmd_DrawLine, true},
                          {&TMainForm::CircleBtn, dcmd_DrawCircle, true},
                          {&TMainForm::EllipseBtn, dcmd_DrawEllipse, true},
                          {&TMainForm::RectAngleBtn, dcmd_DrawRect, true},
                          {&TMainForm::RectFillBtn, dcmd_PaintRect, false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Code);
        TSpeedButton* B = MainForm->*C.Btn;
        // Taken before the tool is picked, so the mode record a tool may write is part of the
        // comparison.
        const int Start = W()->CmdCount();
        Pick(B);
        EXPECT_NE(MainForm->State, 0);
        EXPECT_FALSE(W()->Hint().empty());
        Press(mbLeft, 100, 100);
        // Two moves draw two intermediate figures, but only the one at the last point may end up
        // in the list.
        Move(150, 130);
        Move(180, 160);
        Press(mbRight, 180, 160);
        EXPECT_EQ(MainForm->State, 0);
        EXPECT_FALSE(B->Down());
        std::vector<int> Want;
        if (C.NotXorFirst) Want.push_back(dcmd_SetLineMode);
        Want.push_back(C.Code);
        Want.push_back(dcmd_SetLineMode);
        ASSERT_EQ(CodesFrom(Start), Want);
        // Every tool has to end in copy mode. Without this record, figures drawn later would be
        // replayed in the mode of the rubber band.
        EXPECT_EQ(W()->Cmd(W()->CmdCount() - 1).Op(1), double(pmCopy));
        EXPECT_EQ(W()->GetLineMode(), pmCopy);
    }
    // The line ends at the last rubber-band point; the ellipse is centred on A.
    const TDrawRec& Line = W()->Cmd(18);
    EXPECT_NEAR(Line.Op(1), 100, 1);
    EXPECT_NEAR(Line.Op(3), 180, 1);
    EXPECT_NEAR(Line.Op(4), 160, 1);
}

TEST_F(DraftbenchProgram, ArcAndPieFollowStartAndEndAngle) {
    for (TSpeedButton* B : {MainForm->ArcBtn, MainForm->PieBtn}) {
        const int Start = W()->CmdCount();
        Pick(B);
        // Picking the tool gives state 11, the click on the centre 12, and the click that fixes
        // radius and start angle 13. The right button then stores the figure.
        EXPECT_EQ(MainForm->State, 11);
        Press(mbLeft, 200, 200);
        EXPECT_EQ(MainForm->State, 12);
        Move(250, 200);
        EXPECT_NE(MainForm->xyPos->Caption().find(" Sw: "), std::string::npos);
        Press(mbLeft, 250, 200);
        EXPECT_EQ(MainForm->State, 13);
        // The centre is at 200, 200 and the second click at 250, 200, which is 50 apart.
        EXPECT_NEAR(MainForm->Radius, 50, 1);
        Move(200, 250);
        Press(mbLeft, 200, 250);  // second phase: only a beep
        EXPECT_EQ(TestSeams::Beeps().back().Type, 0xFFFu);
        Press(mbRight, 200, 250);
        ASSERT_EQ(CodesFrom(Start), (std::vector<int>{dcmd_SetLineMode, dcmd_DrawCircleArc, dcmd_SetLineMode}));
        // The figure stands between the two mode records, hence Start + 1.
        const TDrawRec& Arc = W()->Cmd(Start + 1);
        EXPECT_NEAR(Arc.Op(3), 50, 1);
        EXPECT_DOUBLE_EQ(Arc.Op(4), MainForm->StartAngle);
        EXPECT_DOUBLE_EQ(Arc.Op(5), MainForm->EndAngle);
        // The start was set to the right of the centre and the end straight along the other axis.
        // Equal angles would mean that the last move was not followed.
        EXPECT_NE(Arc.Op(4), Arc.Op(5));
        // Arc and pie share one command; a nonzero sixth operand makes it a pie.
        EXPECT_EQ(Arc.Op(6) != 0, B == MainForm->PieBtn);
        EXPECT_FALSE(MainForm->ArcBtn->Down());
        EXPECT_FALSE(MainForm->PieBtn->Down());
    }
}

TEST_F(DraftbenchProgram, OnlyClickedDotsAndFillsAreStored) {
    Pick(MainForm->DotBtn);
    EXPECT_EQ(W()->Cursor(), 5);
    const int Start = W()->CmdCount();
    Press(mbLeft, 50, 50);
    // Moves with the left button held draw dots on the screen without recording them, so the list
    // below has two dots for the two clicks.
    Move(60, 60, TShiftState{ssLeft});
    Move(70, 70, TShiftState{ssLeft});
    Press(mbLeft, 80, 80);
    Press(mbRight, 80, 80);
    EXPECT_EQ(CodesFrom(Start), (std::vector<int>{dcmd_Dot, dcmd_Dot, dcmd_SetLineMode}));
    EXPECT_EQ(W()->Cursor(), crDefault);
    // After a repaint only the clicked dots remain.
    W()->Invalidate();
    TestSeams::FlushPaints();
    const TPoint Clicked = Px(50, 50), Dragged = Px(60, 60);
    EXPECT_EQ(TestSeams::Pixel(W(), Clicked.X, Clicked.Y), clBlack);
    EXPECT_EQ(TestSeams::Pixel(W(), Dragged.X, Dragged.Y), clWhite);
    Pick(MainForm->FillBtn);
    Press(mbLeft, 300, 300);
    Press(mbRight, 300, 300);
    // Start + 3 skips the two dots and the closing mode record of the first part.
    EXPECT_EQ(CodesFrom(Start + 3), (std::vector<int>{dcmd_AreaFill, dcmd_SetLineMode}));
}

TEST_F(DraftbenchProgram, RightButtonWithoutToolStillRecordsCopyMode) {
    const int Start = W()->CmdCount();
    Press(mbRight, 10, 10);
    EXPECT_EQ(CodesFrom(Start), (std::vector<int>{dcmd_SetLineMode}));
    Press(mbLeft, 10, 10);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    // Middle button and shifted left are the window's zoom.
    TPoint P = Px(10, 10);
    // Calls the handler directly because Press has no shift state. Neither press may beep or
    // record anything, as both belong to the window itself.
    MainForm->DrawWinMouseDown(W(), mbLeft, TShiftState{ssShift}, P.X, P.Y);
    MainForm->DrawWinMouseDown(W(), mbMiddle, {}, P.X, P.Y);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(W()->CmdCount(), Start + 1);
}

TEST_F(DraftbenchProgram, AttributeControlsRecordTheirSetter) {
    const int Start = W()->CmdCount();
    MainForm->PenDashBtn->SetDown(true);
    MainForm->PenDashBtn->OnClick(MainForm->PenDashBtn);
    MainForm->BrushCrossBtn->SetDown(true);
    MainForm->BrushCrossBtn->OnClick(MainForm->BrushCrossBtn);
    // Setting the position is followed by an explicit handler call. Position 5 gives a pen of 1.0,
    // and colour position 11 gives blue.
    MainForm->PenWidthSpin->SetPosition(5);
    MainForm->PenWidthSpinChanged(nullptr);
    MainForm->PenColor->SetPosition(11);
    MainForm->PenColorChanged(nullptr);
    EXPECT_EQ(CodesFrom(Start), (std::vector<int>{dcmd_SetLineStyle, dcmd_SetFillStyle, dcmd_SetLinePen,
                                                  dcmd_SetLineColor}));
    EXPECT_EQ(W()->GetLineStyle(), psDash);
    EXPECT_EQ(W()->GetFillStyle(), bsCross);
    EXPECT_DOUBLE_EQ(W()->GetLinePen(), 1.0);
    EXPECT_EQ(W()->GetLineColor(), clBlue);
    StrokeTextDlg->WinkelEdit->SetValueFloat(45);
    // The angle is taken over when the field is left, so the exit handler is called after the
    // value is set.
    StrokeTextDlg->WinkelEditExit(nullptr);
    StrokeTextDlg->ItalicBtn->SetChecked(true);
    StrokeTextDlg->ItalicBtnClick(nullptr);
    EXPECT_DOUBLE_EQ(W()->GetTextRot(), 45);
    EXPECT_TRUE(W()->GetTextItal());
    EXPECT_EQ(W()->Cmd(W()->CmdCount() - 1).Code(), dcmd_SetTextItal);
    // Mirroring the window into the dialog (every repaint) records nothing.
    W()->SetTextHor(2);
    W()->SetTextMirr(true);
    W()->StoreCmd();
    const int Before = W()->CmdCount();
    MainForm->CmdBtnSetup();
    EXPECT_EQ(StrokeTextDlg->TextJustifyHor->ItemIndex(), 2);
    EXPECT_TRUE(StrokeTextDlg->MirrorBtn->Checked());
    // Setting the controls must not fire their recording handlers, or each repaint would make the
    // drawing longer.
    EXPECT_EQ(W()->CmdCount(), Before);
    // Undo takes the last record back and the controls follow the window.
    MainForm->EditMenuClick(nullptr);
    EXPECT_TRUE(MainForm->EditUndoItem->Enabled());
    const int N = W()->CmdCount();
    MainForm->EditUndoItemClick(nullptr);
    EXPECT_EQ(W()->CmdCount(), N - 1);
}

TEST_F(DraftbenchProgram, StrokeTextIsPlacedWithTheMouse) {
    // Plays the user typing into the dialog while it is open; the tool reads the field after it
    // closes.
    OnModal = [](TForm*) { StrokeTextDlg->EditFeld->SetText("Hallo"); };
    Pick(MainForm->ABCbtn);
    EXPECT_EQ(MainForm->State, 16);
    EXPECT_EQ(MainForm->StatusLine->Caption(), "Text plazieren");
    // Counted after the tool was picked, so only what the placing click records is compared.
    const int Start = W()->CmdCount();
    Move(120, 90);
    Press(mbLeft, 120, 90);
    EXPECT_EQ(MainForm->State, 0);
    EXPECT_FALSE(MainForm->ABCbtn->Down());
    ASSERT_EQ(CodesFrom(Start), (std::vector<int>{dcmd_SetTextMode, dcmd_DrawText}));
    EXPECT_EQ(W()->Cmd(Start).Op(1), double(pmCopy));
    EXPECT_NEAR(W()->Cmd(Start + 1).Op(1), 120, 1);
    EXPECT_EQ(RecordText(W()->Cmd(Start + 1), DrawTextFirst), "Hallo");
    // Cancelled or empty: nothing placed.
    for (TModalResult R : {mrCancel, mrOk}) {
        OnModal = [](TForm*) { StrokeTextDlg->EditFeld->SetText(""); };
        ModalAnswer = R;
        const int N = W()->CmdCount();
        Pick(MainForm->ABCbtn);
        EXPECT_EQ(MainForm->State, 0);
        EXPECT_EQ(MainForm->StatusLine->Caption(), "Stroke Ende");
        EXPECT_EQ(W()->CmdCount(), N);
    }
}

TEST_F(DraftbenchProgram, FindAndMoveAnElement) {
    Pick(MainForm->FindBtn);  // nothing drawn yet
    EXPECT_EQ(MainForm->State, 0);
    ASSERT_FALSE(TestSeams::Dialogs().empty());
    EXPECT_EQ(TestSeams::Dialogs().back().Text, "nichts gefunden!");
    Pick(MainForm->RectAngleBtn);
    Press(mbLeft, 100, 100);
    Move(200, 150);
    Press(mbRight, 200, 150);
    // The rectangle is the last record but one, since the tool closes with a mode record.
    const int Rect = W()->CmdCount() - 2;
    ASSERT_EQ(W()->Cmd(Rect).Code(), dcmd_DrawRect);
    Pick(MainForm->FindBtn);
    // State 17 is choosing an element and 18 is dragging it. The left press switches to 18, and a
    // move without the button held goes back to 17.
    ASSERT_EQ(MainForm->State, 17);
    EXPECT_EQ(MainForm->FoundIndex, Rect);
    Press(mbLeft, 0, 0);
    EXPECT_EQ(MainForm->State, 18);
    Move(300, 300, TShiftState{ssLeft});
    Move(300, 300);  // button up: choosing again
    EXPECT_EQ(MainForm->State, 17);
    Press(mbRight, 300, 300);
    EXPECT_EQ(MainForm->State, 0);
    Double X, Y;
    ASSERT_TRUE(W()->GetAnchor(Rect, X, Y));
    // The anchor lands on the mouse position and is not shifted by the distance moved: it began at
    // 100 and the drag went from 0 to 300, so a shift would have given 400.
    EXPECT_NEAR(X, 300, 1);
    EXPECT_NEAR(Y, 300, 1);
}

TEST_F(DraftbenchProgram, SaveLoadAndReadOnly) {
    Pick(MainForm->LineBtn);
    Press(mbLeft, 10, 20);
    Move(110, 120);
    Press(mbRight, 110, 120);
    const int N = W()->CmdCount();
    const std::string Name = Dir + "/drawing.cad";
    // Removes any earlier file, so that the existence check below can only be met by this save.
    std::filesystem::remove(Name);
    // Save without a name is Save As.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Name));
    MainForm->FileSaveItemClick(nullptr);
    EXPECT_EQ(MainForm->Frame.FileName, Name);
    EXPECT_NE(MainForm->Caption().find("drawing.cad"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(Name));
    MainForm->FileNewItemClick(nullptr);
    EXPECT_EQ(W()->CmdCount(), 17);
    EXPECT_EQ(MainForm->Caption(), std::string(CapName) + "[]");
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Name));
    MainForm->FileOpenItemClick(nullptr);
    // New had cut the list back to 17, so getting N again shows that the whole drawing came from
    // the file.
    EXPECT_EQ(W()->CmdCount(), N);
    EXPECT_EQ(W()->Cmd(N - 2).Code(), dcmd_DrawLine);
    // A file without write bits is read-only for everyone, root too: a beep,
    // "Datei Read Only!", and the file stays as it was.
    MainForm->Frame.FileName = Name;
    using std::filesystem::perms;
    for (perms Mode : {perms::owner_read, perms::owner_read | perms::group_read | perms::others_read}) {
        std::filesystem::permissions(Name, Mode);
        const auto Size = std::filesystem::file_size(Name);
        // Cleared in each round, so the count of one beep and the last dialog belong to this save.
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        // Without a tool this adds one mode record. The drawing is now longer than the file, and a
        // save that went through would change the file's size.
        Press(mbRight, 0, 0);
        MainForm->FileSaveItemClick(nullptr);
        ASSERT_FALSE(TestSeams::Dialogs().empty());
        EXPECT_EQ(TestSeams::Dialogs().back().Text, "Datei Read Only!");
        EXPECT_EQ(TestSeams::BeepCount(), 1);
        EXPECT_EQ(std::filesystem::file_size(Name), Size);
        EXPECT_TRUE(FileIsReadOnly(Name));
    }
    // Any write bit: writable for root; for another user only as the system allows.
    std::filesystem::permissions(Name, perms::owner_read | perms::group_write);
    // The owner has no write bit here, only the group, so an ordinary owner is refused while root
    // may write.
    EXPECT_EQ(FileIsReadOnly(Name), ::geteuid() != 0);
    // A file that does not exist counts as read-only too.
    EXPECT_TRUE(FileIsReadOnly(Dir + "/none.cad"));
    const auto Size = std::filesystem::file_size(Name);
    std::filesystem::permissions(Name, std::filesystem::perms::owner_all);
    MainForm->FileSaveItemClick(nullptr);
    // The records added by the right clicks in the loop are written only now, which makes the file
    // grow.
    EXPECT_GT(std::filesystem::file_size(Name), Size);
    // A name typed without extension gets the default extension as written.
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Dir + "/d"));
    MainForm->FileSaveAsItemClick(nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dir + "/d.cad"));
    EXPECT_FALSE(std::filesystem::exists(Dir + "/d.CAD"));
    EXPECT_EQ(MainForm->Frame.FileName, Dir + "/d.cad");
    // A damaged file leaves drawing and caption.
    const std::string Bad = Dir + "/bad.cad";
    { std::ofstream(Bad) << "junk"; }
    const std::string Cap = MainForm->Caption();
    const int M = W()->CmdCount();
    TestSeams::QueueDialogAnswer(TestSeams::ChooseFile(Bad));
    MainForm->FileOpenItemClick(nullptr);
    // Opening a bad file must not empty the drawing first, so both the record count and the
    // caption are compared with their values from before.
    EXPECT_EQ(W()->CmdCount(), M);
    EXPECT_EQ(MainForm->Caption(), Cap);
}

TEST_F(DraftbenchProgram, PrintsTheCommandListAndSnapshots) {
    Pick(MainForm->CircleBtn);
    Press(mbLeft, 200, 200);
    Move(260, 200);
    Press(mbRight, 260, 200);
    TestSeams::SetPrinterNames({}, "");
    const std::string Pdf = Dir + "/print.pdf";
    // Without this, a file left from before could satisfy the existence check.
    QFile::remove(QString::fromStdString(Pdf));
    Printer()->SetFileName(Pdf);
    int Starts = 0;
    W()->OnPrintStart = [&](TObject*, TCanvas*) { ++Starts; };
    MainForm->FilePrintItemClick(nullptr);
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Pdf)));
    const int Beeps = TestSeams::BeepCount();
    MainForm->HardCopy1Click(nullptr);
    MainForm->HardCopyZClick(nullptr);
    // Each of the two snapshot prints beeps once. Counting from the value before them leaves out
    // the beeps of the earlier steps.
    EXPECT_EQ(TestSeams::BeepCount(), Beeps + 2);
    // All jobs use the same file name, so the file checked here is the one from HardCopyZClick,
    // the last to print.
    ExpectFitsThePage(Pdf, W()->Width(), W()->Height(), "draftbench_zoom");
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    TestSeams::ResetPrinterNames();
    const QImage Img = TestSeams::Surface(W());
    TestSupport::SavePng(Img, "draftbench_circle");
    TestSupport::SavePng(TestSeams::Grab(MainForm), "draftbench_form");
}

}  // namespace
