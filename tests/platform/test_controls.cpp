// Controls: retained surfaces, coalesced refreshes, windowless children,
// Owner and Parent trees, sizes and alignment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "Controls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// A custom control that counts its paints and fills itself with a colour.
class TCountingControl : public TCustomControl {
public:
    explicit TCountingControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    int Paints = 0;
    int Sizes = 0;
    // Paint fills with this colour, so a navy pixel in a test means that Paint put it there.
    TColor Face = clNavy;
    std::function<void(TCountingControl*)> OnSize;
    std::function<void(TCountingControl*)> InPaint;
    // Points at a counter outside the object, because the object is gone by the time a test reads
    // the count. Null means that nobody is counting.
    int* Destroyed = nullptr;
    ~TCountingControl() override {
        if (Destroyed) ++*Destroyed;
    }
    // OnSize runs before the inherited handling, so a handler that calls SetBounds does so while
    // WM_SIZE is still being handled. The resize test depends on that nesting.
    void WndProc(TMessage& M) override {
        if (M.Msg == WM_SIZE) {
            ++Sizes;
            if (OnSize) OnSize(this);
        }
        TCustomControl::WndProc(M);
    }

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Face);
        Canvas()->FillRect(ClientRect());
        // Called after the fill, so a hook that resizes the control leaves a surface filled at the
        // old size. Only a further Paint can cover the new area.
        if (InPaint) InPaint(this);
    }
};

// Draws from (0, 0) in its own coordinates although the pixels land on the parent's surface. The
// canvas has to supply the offset and the clip.
class TDot : public TGraphicControl {
public:
    explicit TDot(TComponent* AOwner) : TGraphicControl(AOwner) {}
    int Paints = 0;
    int* Destroyed = nullptr;
    ~TDot() override {
        if (Destroyed) ++*Destroyed;
    }

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(TRect(0, 0, Width(), Height()));
    }
};

// Turns Qt's pixel layout into a TColor so that it compares directly with the cl constants. The
// point must lie inside the image.
TColor At(const QImage& I, int X, int Y) { return QRgbToColor(I.pixel(X, Y)); }

// Tests make their controls with Form as owner, so the delete in TearDown frees them too. A test
// that frees the form itself must use a plain TEST, or the form would be deleted twice.
struct FormFixture : ::testing::Test {
    TForm* Form = nullptr;
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(200);
        Form->SetClientHeight(150);
        Form->SetColor(clSilver);
    }
    void TearDown() override { delete Form; }
};

// The timer callback is a plain function without a data pointer, so it finds its control here. It
// must be set before the timer fires.
TCountingControl* gTimerTarget = nullptr;
void CALLBACK DrawFromTimer(HWND, UINT, UINT_PTR, DWORD) {
    gTimerTarget->Canvas()->Brush()->SetColor(clLime);
    gTimerTarget->Canvas()->FillRect(TRect(10, 10, 30, 30));
}

}  // namespace

TEST_F(FormFixture, DrawingFromATimerReachesSurfaceAndScreen) {
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(20, 20, 100, 80);
    Form->Show();
    TestSeams::FlushPaints();
    gTimerTarget = C;
    // With a null window Windows picks the timer id itself, so the returned Id, not the 1 passed
    // in, is what must be fired and killed.
    UINT_PTR Id = SetTimer(nullptr, 1, 55, DrawFromTimer);
    ASSERT_NE(Id, 0u);
    ASSERT_TRUE(TestSeams::FireTimer(Id));
    KillTimer(nullptr, Id);
    // The callback fills 10 to 29 in both directions, so (15, 15) is inside its square and (50,
    // 50) outside. The check follows at once, so the callback must have run by the time FireTimer
    // returns.
    EXPECT_EQ(TestSeams::Pixel(C, 15, 15), clLime);
    EXPECT_EQ(TestSeams::Pixel(C, 50, 50), clNavy);  // the rest is Paint's
    QImage Shot = TestSeams::Grab(C);
    ASSERT_FALSE(Shot.isNull());
    EXPECT_EQ(At(Shot, 15, 15), clLime);
    EXPECT_EQ(At(Shot, 50, 50), clNavy);
    // the form's own screen shows the child at its place
    QImage FormShot = TestSeams::Grab(Form);
    TestSupport::SavePng(FormShot, "controls_timer_draw");
    // The child sits at (20, 20), so its point (15, 15) is the form's (35, 35). The form's (5, 5)
    // lies outside the child and keeps the form's own colour.
    EXPECT_EQ(At(FormShot, 35, 35), clLime);
    EXPECT_EQ(At(FormShot, 5, 5), clSilver);
}

TEST_F(FormFixture, ThousandDrawStepsCostOneScreenRefresh) {
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 100, 100);
    Form->Show();
    TestSeams::FlushPaints();
    int Before = TestSeams::ScreenRefreshCount(C);
    // i % 100 goes over the 100 rows ten times, and the pen changes colour at each step. Neither
    // the drawing nor the pen change may cause a refresh of its own.
    for (int i = 0; i < 1000; ++i) {
        C->Canvas()->Pen()->SetColor(i & 1 ? clRed : clBlue);
        C->Canvas()->MoveTo(0, i % 100);
        C->Canvas()->LineTo(100, i % 100);
    }
    EXPECT_EQ(TestSeams::ScreenRefreshCount(C), Before);  // nothing until the loop runs
    QCoreApplication::processEvents();
    // The second pass gives anything posted during the first a chance to run, so a surplus refresh
    // would be counted as well.
    QCoreApplication::processEvents();
    int Refreshes = TestSeams::ScreenRefreshCount(C) - Before;
    EXPECT_EQ(Refreshes, 1);
    EXPECT_EQ(C->Paints, 1);  // drawing outside Paint runs no Paint
}

// A control that keeps the squares it is asked for and draws them in one go.
class TBatchingControl : public TCustomControl {
public:
    explicit TBatchingControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    // Draws nothing: it stores the place and tells the base class that drawing is owed. The pixels
    // appear when the base class calls FlushDrawing.
    void AddSquare(int X, int Y) {
        FSquares.push_back({X, Y});
        DrawingPutOff();
    }
    int Flushes = 0;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->FillRect(ClientRect());
    }
    // Changes the clip, brush, pen, font and pen position on purpose, so that the test can tell
    // whether the caller's settings survive a flush in the middle of the caller's drawing. The
    // list is emptied at the end, otherwise the next flush would draw the same squares again.
    void FlushDrawing() override {
        ++Flushes;
        TCanvas* C = Canvas();
        C->NoClip();
        C->Brush()->SetColor(clLime);
        C->Pen()->SetColor(clYellow);
        C->Font()->SetSize(30);
        for (const TPoint& P : FSquares) C->FillRect(TRect(P.X, P.Y, P.X + 4, P.Y + 4));
        C->MoveTo(0, 0);
        FSquares.clear();
    }

private:
    std::vector<TPoint> FSquares;
};

TEST_F(FormFixture, DrawingPutOffIsDoneBeforeTheSurfaceIsUsed) {
    auto* C = new TBatchingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 100, 100);
    Form->Show();
    TestSeams::FlushPaints();
    const int Before = TestSeams::ScreenRefreshCount(C);
    // shown: one screen refresh for a run of steps, with all of them
    for (int i = 0; i < 50; ++i) C->AddSquare(i, 10);
    EXPECT_EQ(C->Flushes, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(TestSeams::ScreenRefreshCount(C) - Before, 1);
    EXPECT_EQ(C->Flushes, 1);
    // The last square starts at x = 49 and covers 49 to 52, so only the fiftieth step can have
    // coloured x = 52. The whole run has therefore reached the screen.
    EXPECT_EQ(At(TestSeams::Grab(C), 52, 12), clLime);
    // read: the surface, a pixel, a copy from the canvas
    C->AddSquare(20, 40);
    // Each of the three reads below has a new square waiting and looks one pixel inside it.
    // Reading must bring on the flush by itself, since no events are processed in between.
    EXPECT_EQ(At(*C->SurfaceImage(), 21, 41), clLime);
    C->AddSquare(20, 60);
    EXPECT_EQ(C->Canvas()->Pixels(21, 61), clLime);
    C->AddSquare(20, 80);
    TBitmap Copy;
    Copy.SetSize(100, 100);
    // The control's canvas is only the source here, so being copied from must count as a use of
    // the surface as well.
    Copy.Canvas()->CopyRect(TRect(0, 0, 100, 100), C->Canvas(), TRect(0, 0, 100, 100));
    EXPECT_EQ(Copy.Canvas()->Pixels(21, 81), clLime);
    // One flush for the fifty squares and one for each of the three reads.
    EXPECT_EQ(C->Flushes, 4);
    // drawn on by a caller: the batch first, and the caller's settings kept
    TCanvas* K = C->Canvas();
    K->Pen()->SetColor(clRed);
    K->Brush()->SetColor(clWhite);
    K->Font()->SetSize(8);
    // The clip ends at x = 60, while the square added below starts at x = 70. It can only show up
    // if the flush runs without the caller's clip.
    K->SetClipRect(TRect(0, 0, 60, 100));
    K->MoveTo(10, 90);
    C->AddSquare(70, 20);
    // This call triggers the flush. FlushDrawing leaves its own pen at (0, 0) in yellow, so a red
    // line starting from (10, 90) shows that the caller's position and pen were put back before
    // the line was drawn.
    K->LineTo(90, 90);
    EXPECT_EQ(C->Flushes, 5);
    EXPECT_EQ(K->Pixels(30, 90), clRed);    // from the caller's pen position, in its colour
    // Reading outside the clip gives -1. With the clip removed, the same point reads navy below,
    // which shows that the line was really cut off at x = 60.
    EXPECT_EQ(K->Pixels(65, 90), -1);        // and clip
    K->NoClip();
    EXPECT_EQ(K->Pixels(71, 21), clLime);
    EXPECT_EQ(K->Pixels(65, 90), clNavy);
    EXPECT_EQ(K->Brush()->Color(), clWhite);
    EXPECT_EQ(K->Font()->Size(), 8);
    // a Paint does what is put off first; nothing is done twice
    C->AddSquare(5, 5);
    C->Invalidate();
    // Paint fills the whole client area with navy. The waiting square is flushed once on the way,
    // which brings the count to 6, and the SurfaceImage call after it finds nothing left to do.
    C->PaintSurface();
    EXPECT_EQ(C->Flushes, 6);
    (void)C->SurfaceImage();
    EXPECT_EQ(C->Flushes, 6);
}

TEST_F(FormFixture, InvalidatePaintsOnceAndNothingBeforeShow) {
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 50, 50);
    // Five calls leave a single pending paint. It is kept while the form is hidden and carried out
    // by Show, which is why Paints goes from 0 to 1 and not to 5.
    for (int i = 0; i < 5; ++i) C->Invalidate();
    QCoreApplication::processEvents();
    EXPECT_EQ(C->Paints, 0) << "a form that was never shown draws nothing";
    Form->Show();
    EXPECT_EQ(C->Paints, 1) << "the pending paint runs before the form appears";
    for (int i = 0; i < 5; ++i) C->Invalidate();
    QCoreApplication::processEvents();
    EXPECT_EQ(C->Paints, 2);
    // Update only carries out a paint that is already pending, while Repaint asks for one and runs
    // it at once. Neither needs the event loop.
    C->Update();  // nothing pending
    EXPECT_EQ(C->Paints, 2);
    C->Repaint();
    EXPECT_EQ(C->Paints, 3);
}

TEST_F(FormFixture, GraphicControlPaintsOnParentSurfaceAtItsOffset) {
    auto* P = new TCountingControl(Form);
    P->SetParent(Form);
    P->SetBounds(0, 0, 100, 100);
    auto* D = new TDot(Form);
    D->SetParent(P);
    D->SetBounds(40, 30, 10, 5);
    Form->Show();
    TestSeams::FlushPaints();
    EXPECT_EQ(D->Paints, 1);
    QImage S = TestSeams::Surface(P);
    EXPECT_EQ(At(S, 40, 30), clRed);
    // The dot covers x 40 to 49 and y 30 to 34, so this is its last pixel. The neighbours at x =
    // 50 and x = 39 must still be the parent's.
    EXPECT_EQ(At(S, 49, 34), clRed);
    EXPECT_EQ(At(S, 50, 34), clNavy);
    EXPECT_EQ(At(S, 39, 30), clNavy);
    // drawing outside Paint is clipped to the control's bounds
    D->Canvas()->Brush()->SetColor(clYellow);
    // In the dot's coordinates this reaches 20 pixels out to the left and top and far past its 10
    // by 5 size. Without the clip it would paint over the parent around it.
    D->Canvas()->FillRect(TRect(-20, -20, 100, 100));
    S = TestSeams::Surface(P);
    EXPECT_EQ(At(S, 45, 32), clYellow);
    EXPECT_EQ(At(S, 39, 32), clNavy);
    EXPECT_EQ(At(S, 45, 35), clNavy);
    // A windowless control's surface is just its own part of the parent's, cut to its bounds.
    EXPECT_EQ(TestSeams::Surface(D).size(), QSize(10, 5));
    // moving it repaints the parent: the old place shows the parent again
    D->SetLeft(0);
    S = TestSeams::Surface(P);
    EXPECT_EQ(At(S, 45, 32), clNavy);
    EXPECT_EQ(At(S, 5, 32), clRed);
}

TEST(Controls, OwnerAndParentTreesAreKeptApartOnDestruction) {
    // every order of ownership and parenting; ASan checks the frees
    for (int Order = 0; Order < 4; ++Order) {
        // Bit 0 of Order picks the panel's owner, the form or Other. Bit 1 decides whether the
        // panel is deleted before the form. Order 3, for example, is a panel owned by the form and
        // deleted first.
        int Gone = 0;
        auto* Form = new TForm(nullptr);
        auto* Other = new TComponent(nullptr);
        auto* Panel = new TCountingControl(Order & 1 ? static_cast<TComponent*>(Form) : Other);
        Panel->Destroyed = &Gone;
        Panel->SetParent(Form);
        Panel->SetBounds(0, 0, 50, 50);
        auto* Child = new TCountingControl(Form);  // owned by the form, parented by the panel
        Child->Destroyed = &Gone;
        Child->SetParent(Panel);
        auto* Dot = new TDot(Panel);  // owned by the panel, parented by the form
        Dot->Destroyed = &Gone;
        Dot->SetParent(Form);
        auto* Loose = new TDot(Form);  // owned, no parent
        Loose->Destroyed = &Gone;
        Form->Show();
        TestSeams::FlushPaints();
        if (Order & 2) {
            delete Panel;  // takes its parented child and the dot it owns
            // The panel, its child and the dot are gone. Loose belongs to the form alone and is
            // the fourth, freed with it below.
            EXPECT_EQ(Gone, 3);
            EXPECT_EQ(Form->ControlCount(), 0);
        }
        // With Order 0 the panel belongs to Other but is parented by the form, and still dies
        // here. It must also take itself off Other's list, or deleting Other would free it a
        // second time.
        delete Form;
        EXPECT_EQ(Gone, 4);
        EXPECT_EQ(Other->ComponentCount(), 0);
        delete Other;
        // Runs what the deletions have posted within the same round, so that a stale reference
        // shows up with the order that caused it.
        TestSeams::ProcessPosted();
    }
}

TEST(Controls, AFormFreedFromItsOwnControlsEventHandlerIsSafe) {
    auto* Form = new TForm(nullptr);
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 50, 50);
    auto* D = new TDot(Form);
    D->SetParent(C);
    D->SetBounds(5, 5, 10, 10);
    Form->Show();
    int Gone = 0;
    C->Destroyed = &Gone;
    // The handler being run is a member of D, and D dies with the form. Nothing after the handler
    // returns may touch D, C or the form.
    D->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { delete Form; };
    // Taken beforehand, because C can no longer be asked for its handle once the form is gone.
    HWND H = C->Handle();
    // Left in the queue on purpose, so that a message for the dead window is still waiting when
    // ProcessPosted runs at the end.
    PostMessage(H, WM_USER, 0, 0);
    TestSeams::MouseDown(D, mbLeft, {}, 1, 1);  // the handler frees the form under the event
    EXPECT_EQ(Gone, 1);
    EXPECT_FALSE(IsWindow(H));
    // A mouse press can capture the mouse for its control, and a capture left behind would point
    // to a freed object.
    EXPECT_EQ(GetCaptureControl(), nullptr);
    TestSeams::ProcessPosted();  // the widgets go now; the posted message is dropped
}

TEST(Controls, FocusMovesWithEnterAndExit) {
    // Declared before the form so that it outlives it, since the controls' handlers hold a
    // reference to it.
    std::vector<std::string> Log;
    TForm Form(nullptr);
    auto* A = new TCountingControl(&Form);
    A->SetParent(&Form);
    A->SetBounds(0, 0, 20, 20);
    A->SetTabStop(true);
    auto* B = new TCountingControl(&Form);
    B->SetParent(&Form);
    B->SetBounds(30, 0, 20, 20);
    A->OnEnter = [&](TObject*) { Log.push_back("enter A"); };
    A->OnExit = [&](TObject*) { Log.push_back("exit A"); };
    B->OnEnter = [&](TObject*) { Log.push_back("enter B"); };
    Form.SetActiveControl(A);  // before the form is shown: A takes the focus at Show
    Form.Show();
    QCoreApplication::processEvents();
    B->SetFocus();
    QCoreApplication::processEvents();
    // The old control's exit comes before the new one's enter, and each event comes once although
    // both focus changes are followed by a run of the event loop.
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_EQ(Form.ActiveControl(), B);
    EXPECT_TRUE(B->Focused());
    B->SetVisible(false);
    // A hidden control cannot take the focus, and asking for it raises instead of being ignored.
    EXPECT_THROW(B->SetFocus(), EInvalidOperation);
}

TEST_F(FormFixture, ResizeKeepsPixelsSendsSizeAndDefersNestedResizes) {
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 40, 40);
    Form->Show();
    TestSeams::FlushPaints();
    C->Canvas()->Brush()->SetColor(clYellow);
    C->Canvas()->FillRect(TRect(0, 0, 5, 5));
    int Sizes = C->Sizes;
    C->SetBounds(0, 0, 60, 50);
    // Checked without running the event loop, so WM_SIZE must be sent from within SetBounds and
    // not posted.
    EXPECT_EQ(C->Sizes, Sizes + 1);
    QImage* S = C->SurfaceImage();
    C->Canvas()->Release();
    ASSERT_EQ(S->size(), QSize(60, 50));
    EXPECT_EQ(At(*S, 2, 2), clYellow) << "pixels that fit are kept";
    // (55, 45) lies outside the old 40 by 40 surface and inside the new 60 by 50 one. Paint has
    // not run yet, so it shows the control's own colour and not Face.
    EXPECT_EQ(At(*S, 55, 45), C->Color()) << "new pixels take the control's colour until Paint runs";
    TestSeams::FlushPaints();
    EXPECT_EQ(TestSeams::Pixel(C, 2, 2), clNavy);

    // a WM_SIZE handler that fixes the size: the nested SetBounds is applied and
    // followed by exactly one more WM_SIZE
    std::vector<int> Seen;
    // The outer SetBounds gives 80, and the handler asks for 30. The next WM_SIZE finds 30, so the
    // handler leaves the size alone and the exchange ends after two messages.
    C->OnSize = [&](TCountingControl* Self) {
        Seen.push_back(Self->Width());
        if (Self->Width() != 30) Self->SetBounds(Self->Left(), Self->Top(), 30, 30);
    };
    C->SetBounds(0, 0, 80, 80);
    EXPECT_EQ(C->Width(), 30);
    EXPECT_EQ(Seen, (std::vector<int>{80, 30}));
    // Left in place, the handler would force the width back to 30 when Paint asks for 70 below.
    C->OnSize = nullptr;

    // a Paint that resizes: the surface follows after the Paint, then one more Paint
    bool Once = true;
    C->InPaint = [&](TCountingControl* Self) {
        if (Once) {
            Once = false;
            Self->SetBounds(0, 0, 70, 20);
        }
    };
    C->Invalidate();
    TestSeams::FlushPaints();
    C->InPaint = nullptr;
    EXPECT_EQ(TestSeams::Surface(C).size(), QSize(70, 20));
    // The first Paint filled a surface of 30 by 30 before the resize, so navy at x = 65 can only
    // come from the second Paint.
    EXPECT_EQ(TestSeams::Pixel(C, 65, 15), clNavy);
}

TEST_F(FormFixture, AlignmentFillsTheClientInOrder) {
    auto* Top = new TCountingControl(Form);
    Top->SetParent(Form);
    // Only the size across the edge is set by hand. The alignment supplies the position and the
    // length along the edge.
    Top->SetHeight(20);
    Top->SetAlign(alTop);
    auto* Bottom = new TCountingControl(Form);
    Bottom->SetParent(Form);
    Bottom->SetHeight(10);
    Bottom->SetAlign(alBottom);
    auto* Left = new TCountingControl(Form);
    Left->SetParent(Form);
    Left->SetWidth(30);
    Left->SetAlign(alLeft);
    auto* Client = new TCountingControl(Form);
    Client->SetParent(Form);
    Client->SetAlign(alClient);
    // Top and bottom take the full width first, left gets the height between them (20 to 140), and
    // the client control gets what remains.
    EXPECT_EQ(Top->BoundsRect(), TRect(0, 0, 200, 20));
    EXPECT_EQ(Bottom->BoundsRect(), TRect(0, 140, 200, 150));
    EXPECT_EQ(Left->BoundsRect(), TRect(0, 20, 30, 140));
    EXPECT_EQ(Client->BoundsRect(), TRect(30, 20, 200, 140));
    Form->SetClientHeight(100);
    // The bottom bar moves up with the form's edge, so the client control ends at 100 - 10 = 90.
    EXPECT_EQ(Client->BoundsRect(), TRect(30, 20, 200, 90));
    Top->SetVisible(false);
    EXPECT_EQ(Client->BoundsRect(), TRect(30, 0, 200, 90));
}

TEST_F(FormFixture, ParentColourFontAndHintsFollowTheParent) {
    auto* P = new TCountingControl(Form);
    P->SetParent(Form);
    EXPECT_EQ(P->Color(), clSilver);
    Form->Font()->SetSize(12);
    EXPECT_EQ(P->Font()->Size(), 12);
    EXPECT_TRUE(P->ParentFont());
    // Changing any part of the font ends the link to the parent. The size stays at the 12 it had,
    // even though only the name was set here and the form goes on to 9.
    P->Font()->SetName("Arial");
    EXPECT_FALSE(P->ParentFont());
    Form->Font()->SetSize(9);
    EXPECT_EQ(P->Font()->Size(), 12);
    Form->SetColor(clTeal);
    EXPECT_EQ(P->Color(), clTeal);
    P->SetColor(clRed);
    EXPECT_FALSE(P->ParentColor());
    Form->SetColor(clWhite);
    EXPECT_EQ(P->Color(), clRed);

    EXPECT_EQ(GetShortHint("Kurz|Lang und breit"), "Kurz");
    EXPECT_EQ(GetLongHint("Kurz|Lang und breit"), "Lang und breit");
    EXPECT_EQ(GetShortHint("nur eins"), "nur eins");
    EXPECT_EQ(GetLongHint("nur eins"), "nur eins");
    // The text is split at the first bar only, so later bars belong to the long hint. Without a
    // bar both hints are the whole text.
    EXPECT_EQ(GetLongHint("a|b|c"), "b|c");
    P->SetHint("Kurz|Lang");
    Application->NotifyHintControl(P);
    EXPECT_EQ(Application->Hint(), "Lang");
    P->SetHint("Neu|Anders");  // changed while hovered
    EXPECT_EQ(Application->Hint(), "Anders");
    // Takes P back out as the hovered control before TearDown frees it.
    Application->NotifyHintControl(nullptr);
}

TEST_F(FormFixture, EnabledSetterPerformsEnabledChanged) {
    struct TEnabledWatcher : TCustomControl {
        using TCustomControl::TCustomControl;
        int Changes = 0;
        void WndProc(TMessage& M) override {
            if (M.Msg == CM_ENABLEDCHANGED) ++Changes;
            TCustomControl::WndProc(M);
        }
    };
    auto* W = new TEnabledWatcher(Form);
    W->SetParent(Form);
    W->SetEnabled(false);
    // Disabling a disabled control sends no message, so three calls give two changes.
    W->SetEnabled(false);
    W->SetEnabled(true);
    EXPECT_EQ(W->Changes, 2);
    EXPECT_EQ(CM_ENABLEDCHANGED, 0xB00Cu);
    EXPECT_EQ(CM_BUTTONPRESSED, 0xB018u);
}

TEST_F(FormFixture, ScreenAndClientPointsConvert) {
    Form->SetBounds(100, 50, 300, 200);
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(10, 20, 30, 30);
    Form->Show();
    // The thickness of the form's frame and title is up to the platform, so the checks are
    // relative to the origin and not to the form's bounds.
    TPoint O = C->ClientOrigin();
    EXPECT_EQ(C->ClientToScreen(TPoint(1, 2)), TPoint(O.X + 1, O.Y + 2));
    EXPECT_EQ(C->ScreenToClient(C->ClientToScreen(TPoint(7, 9))), TPoint(7, 9));
    TPoint FO = Form->ClientOrigin();
    EXPECT_EQ(O, TPoint(FO.X + 10, FO.Y + 20));
}

TEST_F(FormFixture, WindowScrollBarsTakeTheirSpaceFromTheClientArea) {
    // Asked from the system and not written as numbers, so the checks below hold whatever the
    // width of the bars.
    const int VW = GetSystemMetrics(SM_CXVSCROLL), HH = GetSystemMetrics(SM_CYHSCROLL);
    auto* C = new TCountingControl(Form);
    C->SetParent(Form);
    C->SetBounds(0, 0, 100, 80);
    auto* Fill = new TCountingControl(C);  // an aligned child follows the client area
    Fill->SetParent(C);
    Fill->SetAlign(alClient);
    Form->Show();
    TestSeams::FlushPaints();
    int Sizes = C->Sizes, Paints = C->Paints;
    // A range that is not empty brings up the vertical bar. The client width falls from 100 to 100
    // - VW, and the aligned child must follow without any further call.
    SetScrollRange(C->Handle(), SB_VERT, 0, 10, TRUE);
    EXPECT_EQ(C->ClientRect(), TRect(0, 0, 100 - VW, 80));
    EXPECT_EQ(C->Width(), 100) << "the outer size stays";
    EXPECT_EQ(C->Sizes, Sizes + 1) << "a bar shown changes the client area: WM_SIZE";
    EXPECT_EQ(Fill->BoundsRect(), TRect(0, 0, 100 - VW, 80));
    TestSeams::FlushPaints();
    EXPECT_EQ(C->Paints, Paints + 1);
    EXPECT_EQ(TestSeams::Surface(C).size(), QSize(100 - VW, 80));
    SetScrollRange(C->Handle(), SB_VERT, 0, 20, TRUE);  // still shown: nothing changes
    EXPECT_EQ(C->Sizes, Sizes + 1);
    // both bars; the corner between them is button face, not stale pixels
    ShowScrollBar(C->Handle(), SB_HORZ, TRUE);
    EXPECT_EQ(C->ClientRect(), TRect(0, 0, 100 - VW, 80 - HH));
    EXPECT_EQ(C->Sizes, Sizes + 2);
    QImage Shot = TestSeams::Grab(C);
    TestSupport::SavePng(Shot, "client_scrollbars.png");
    // (99, 79) is the last pixel of the outer area, in the corner between the bars. clBtnFace
    // names a system colour, so it has to be resolved before it can equal a pixel.
    EXPECT_EQ(QRgbToColor(Shot.pixel(99, 79)), ColorToRGB(clBtnFace));
    EXPECT_EQ(QRgbToColor(Shot.pixel(100 - VW - 1, 80 - HH - 1)), clNavy);
    // the client size is set with the bars
    C->SetClientWidth(50);
    C->SetClientHeight(40);
    // The client size is what was asked for, so the outer size grows by the bars. Hiding them
    // below leaves the outer size and gives their space back to the client area.
    EXPECT_EQ(C->BoundsRect(), TRect(0, 0, 50 + VW, 40 + HH));
    ShowScrollBar(C->Handle(), SB_BOTH, FALSE);
    EXPECT_EQ(C->ClientRect(), TRect(0, 0, 50 + VW, 40 + HH));
    EXPECT_EQ(Fill->BoundsRect(), C->ClientRect());
    // a form's bars come off its client area too; its window keeps its size
    SetScrollRange(Form->Handle(), SB_VERT, 0, 5, TRUE);
    EXPECT_EQ(Form->ClientWidth(), 200 - VW);
    EXPECT_EQ(Form->Widget()->width(), 200);
    ShowScrollBar(Form->Handle(), SB_VERT, FALSE);
    EXPECT_EQ(Form->ClientWidth(), 200);
}

TEST(Controls, TabOrderRenumbersTheSiblingsAndTheFocusChain) {
    TForm Form(nullptr);
    std::vector<TCountingControl*> C;
    std::vector<int> Entered;
    {
        // The orders are sorted when this goes out of scope, so the block must end before the
        // sorted numbers are read.
        TLoadingBracket Bracket(&Form);
        for (int i = 0; i < 4; ++i) {
            auto* X = new TCountingControl(&Form);
            X->SetParent(&Form);
            X->SetBounds(i * 30, 0, 20, 20);
            X->SetTabStop(true);
            X->OnEnter = [&Entered, i](TObject*) { Entered.push_back(i); };
            C.push_back(X);
        }
        // stored as given while loading (and read back so); sorted when loaded
        for (int i = 0; i < 4; ++i) C[size_t(i)]->SetTabOrder(std::vector<int>{30, 10, 10, 20}[size_t(i)]);
        EXPECT_EQ(C[0]->TabOrder(), 30);
    }
    auto Orders = [&] {
        std::vector<int> R;
        for (auto* X : C) R.push_back(X->TabOrder());
        return R;
    };
    // The values 30, 10, 10, 20 put the controls in the order 1, 2, 3, 0. Control 0 is therefore
    // last with 3, and control 1 comes first of the two tens.
    EXPECT_EQ(Orders(), (std::vector<int>{3, 0, 1, 2})) << "ties keep the creation order";
    // Want is listed by control, not by place: {0, 2, 3, 1} means the tab order 0, 3, 1, 2. Each
    // step starts from the result of the one before, so the rows cannot be reordered.
    struct Step {
        int Control, Value;
        std::vector<int> Want;
    } Steps[] = {
        {0, 0, {0, 1, 2, 3}},   // to the front: the others shift back
        {3, 1, {0, 2, 3, 1}},   // into the middle
        {0, 99, {3, 1, 2, 0}},  // past the end: last
        {1, -1, {3, 1, 2, 0}},  // ignored
        {2, 2, {3, 1, 2, 0}},   // its own place
    };
    for (const Step& S : Steps) {
        C[size_t(S.Control)]->SetTabOrder(S.Value);
        EXPECT_EQ(Orders(), S.Want) << "control " << S.Control << " to " << S.Value;
    }
    // the Qt focus chain follows: Tab walks 3, 1, 2, 0
    Form.Show();
    QCoreApplication::processEvents();
    C[3]->SetFocus();
    QCoreApplication::processEvents();
    // Drops the entries made by Show and SetFocus, so that only the Tab presses count.
    Entered.clear();
    for (int i = 0; i < 4; ++i) {
        // The key has to go to whichever control holds the focus now, so it is looked up again for
        // each press.
        TWinControl* F = FindFocusedControl();
        ASSERT_NE(F, nullptr);
        TestSeams::PressKey(F, VK_TAB);
        QCoreApplication::processEvents();
    }
    // The walk starts on control 3, and the fourth Tab wraps from the last control back to it.
    EXPECT_EQ(Entered, (std::vector<int>{1, 2, 0, 3}));
    // a control that leaves closes the gap; back again it goes last
    C[3]->SetParent(nullptr);
    // Without a parent there is no place in an order, hence -1. The form still owns the control,
    // so it is not lost.
    EXPECT_EQ(C[3]->TabOrder(), -1);
    EXPECT_EQ(C[1]->TabOrder(), 0);
    EXPECT_EQ(C[0]->TabOrder(), 2);
    C[3]->SetParent(&Form);
    EXPECT_EQ(Orders(), (std::vector<int>{2, 0, 1, 3}));
    // a place set without a parent is taken when it gets one
    C[3]->SetParent(nullptr);
    C[3]->SetTabOrder(0);
    C[3]->SetParent(&Form);
    // The 0 set while it had no parent puts control 3 at the front, and the others move back by
    // one. Without a stored place it would have gone last, as above.
    EXPECT_EQ(Orders(), (std::vector<int>{3, 1, 2, 0}));
}
