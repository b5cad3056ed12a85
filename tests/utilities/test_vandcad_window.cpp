// CAD window editing support: saved window bitmap and hard copy, state
// replay, moving an element, anchors and the nearest element, mouse
// confinement and the rubber-band zoom.
#include "VandcadTestSupport.h"

#include "Printers.h"
#include "StdCtrls.h"
#include "TestSeamsDialogs.h"
#include "Windows.h"
#include "WindowsUser.h"

using namespace VandcadTest;

namespace {

class CadWindow : public Fixture {
protected:
    TPoint Px(Double X, Double Y) {
        Integer px, py;
        W->ScalePoint(X, Y, px, py);
        return TPoint(px, py);
    }
};

}  // namespace

TEST_F(CadWindow, HardCopyAndSavedWindow) {
    Show();
    W->SetStoreAll(true);
    W->SetLineColor(clBlue);
    W->DrawLine(20, 20, 200, 150);
    const QImage before = Shown();
    TBitmap* hc = W->HardCopy();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->Width(), W->Width());
    EXPECT_EQ(hc->Height(), W->Height());
    EXPECT_EQ(hc->Image().convertToFormat(QImage::Format_RGB32),
              before.copy(0, 0, W->Width(), W->Height()).convertToFormat(QImage::Format_RGB32));
    // a second read replaces the first snapshot; writing frees it
    TBitmap* hc2 = W->HardCopy();
    EXPECT_NE(hc2, nullptr);
    W->SetHardCopy(nullptr);

    // the saved window lies over every repaint until RedrawWin
    const TPoint red = Px(100, 180);
    W->Canvas()->Brush()->SetColor(clRed);
    W->Canvas()->FillRect(TRect(red.X - 3, red.Y - 3, red.X + 3, red.Y + 3));
    W->SaveWindow();
    EXPECT_TRUE(W->HasSavedWindow());
    EXPECT_EQ(At(Repainted(), red.X, red.Y), clRed);
    W->RedrawWin();
    EXPECT_FALSE(W->HasSavedWindow());
    EXPECT_EQ(At(Repainted(), red.X, red.Y), clWhite);
}

TEST_F(CadWindow, AnchorsAndNearestElement) {
    Show();
    W->SetStoreAll(true);
    W->DrawLine(5, 5, 50, 50);        // 0: before any view switch, never a candidate
    W->SwitchView(1);                 // 1
    W->SetLineColor(clRed);           // 2: no anchor
    W->DrawLine(100, 100, 150, 150);  // 3
    W->PaintRect(pmCopy, 30, 40, 60, 70);  // 4: anchor (30, 40)
    W->Dot(200, 100, clBlack);        // 5: searched, but no GetAnchor
    W->DrawText(120, 60, "AB");       // 6: anchor (120, 60)
    W->DrawCircle(100, 100, 10);      // 7: same anchor as 3, later
    W->SwitchView(2);                 // 8
    W->DrawLine(0, 0, 1, 1);          // 9: other view

    Double x = 0, y = 0;
    struct { Integer Index; bool Ok; Double X, Y; } anchors[] = {
        {3, true, 100, 100}, {4, true, 30, 40}, {6, true, 120, 60}, {7, true, 100, 100},
        {2, false, 0, 0}, {5, false, 0, 0}, {-1, false, 0, 0}, {10, false, 0, 0}};
    for (const auto& a : anchors) {
        SCOPED_TRACE(a.Index);
        EXPECT_EQ(W->GetAnchor(a.Index, x, y), a.Ok);
        if (a.Ok) {
            EXPECT_DOUBLE_EQ(x, a.X);
            EXPECT_NEAR(y, a.Y, 1e-4);
        }
    }

    W->SwitchView(1);
    Integer px = -1, py = -1;
    struct { Double X, Y; Integer Expected; } near[] = {
        {101, 99, 3},   // equally near to 3 and 7: the first wins
        {31, 41, 4}, {199, 100, 5}, {121, 61, 6}, {6, 6, 4}};
    for (const auto& n : near) {
        SCOPED_TRACE(n.Expected);
        EXPECT_EQ(W->GetNearestDraw(1, n.X, n.Y, px, py), n.Expected);
    }
    W->GetNearestDraw(1, 31, 41, px, py);
    EXPECT_EQ(TPoint(px, py), Px(30, 40));
    // the marker a program draws round the found anchor, in XOR: twice removes it
    const QImage unmarked = Shown();
    W->SetLineMode(pmNotXor);
    W->SetLineColor(clRed);
    W->DrawRectP(px - 5, py - 5, px + 5, py + 5);
    const QImage marked = Shown();
    TestSupport::SavePng(marked, "vandcad_found_element.png");
    EXPECT_NE(At(marked, px - 5, py), clWhite);
    W->DrawRectP(px - 5, py - 5, px + 5, py + 5);
    EXPECT_EQ(Shown(), unmarked);
    EXPECT_EQ(W->GetNearestDraw(2, 50, 50, px, py), 9);
    EXPECT_EQ(W->GetNearestDraw(3, 50, 50, px, py), -1);
    W->FlushBuffer();
    EXPECT_EQ(W->GetNearestDraw(1, 50, 50, px, py), -1);
}

TEST_F(CadWindow, ReDrawAllRestoresTheStateBeforeARecord) {
    Show();
    W->SetStoreAll(true);
    W->SetLineColor(clRed);         // 0
    W->SetLinePen(1.0);             // 1
    W->DrawLine(10, 10, 50, 10);    // 2
    W->SetLineColor(clBlue);        // 3
    W->MoveTo(70, 80);              // 4
    W->DrawLine(10, 30, 50, 30);    // 5
    W->SetLineColor(clGreen);       // 6
    const Integer count = W->CmdCount();
    W->ReDrawAll(2);
    EXPECT_EQ(W->GetLineColor(), clRed);
    EXPECT_DOUBLE_EQ(W->GetLinePen(), 1.0);
    W->ReDrawAll(-1);
    EXPECT_EQ(W->GetLineColor(), clBlue);
    EXPECT_EQ(TPoint(W->View(1).DevX, W->View(1).DevY), Px(70, 80));  // the move replayed, the lines skipped
    EXPECT_EQ(W->CmdCount(), count);  // nothing recorded
    W->SetLineColor(clGreen);
    const Integer n = W->CmdCount();
    W->ReDrawAll(n);  // not below the length: nothing
    EXPECT_EQ(W->GetLineColor(), clGreen);
}

// A recorded pointer move is the user's command of the moment: replaying the
// drawing (every paint, ReDrawAll, printing) leaves the pointer and the focus.
TEST_F(CadWindow, ReplayDrawsOnlyAndLeavesThePointerAndTheFocus) {
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(600, 10, 100, 22);
    Show();
    W->SetStoreAll(true);
    W->MoveMouse(100, 100);  // the command itself moves the pointer and focuses the window
    TPoint P;
    GetCursorPos(&P);
    EXPECT_EQ(P, W->ClientToScreen(Px(100, 100)));
    W->DrawLine(10, 10, 50, 10);
    ASSERT_EQ(W->CmdCount(), 2);
    Edit->SetFocus();
    ASSERT_TRUE(Edit->Focused());
    SetCursorPos(3, 4);
    Repainted();
    W->ReDrawAll(-1);
    W->ReDrawCmd(1, 20, 20);
    TestSeams::SetPrinterNames({}, "");
    TPrinter* Old = SetPrinter(new TPrinter);
    Printer()->SetFileName(TestSupport::ScratchDir("cadreplay") + "/page.pdf");
    W->PrintAll(false);
    delete SetPrinter(Old);
    TestSeams::ResetPrinterNames();
    GetCursorPos(&P);
    EXPECT_EQ(P, TPoint(3, 4));
    EXPECT_TRUE(Edit->Focused());
    EXPECT_FALSE(W->Focused());
}

TEST_F(CadWindow, ReDrawCmdMovesAnElement) {
    Show();
    W->SetLineColor(clBlue);
    W->SetStoreAll(true);
    W->DrawLine(20, 20, 60, 40);                // 0
    W->DrawCircle(150, 100, 10);                // 1
    W->PaintRect(pmCopy, 200, 20, 220, 40);     // 2
    W->DrawText(100, 150, "X");                 // 3
    W->Dot(250, 150, clBlack);                  // 4
    W->MoveTo(10, 10);
    W->DrawLineTo(30, 10);                      // 5
    W->SetLineMode(pmNotXor);
    const Integer stored = W->CmdCount();
    W->ReDrawCmd(5 + 1, 30, 60);  // index 6: the line-to behind the move
    EXPECT_EQ((std::array<Double, 2>{W->Cmd(6).Op(1), W->Cmd(6).Op(2)}), (std::array<Double, 2>{30, 60}));
    W->ReDrawCmd(0, 100, 50);
    const TDrawRec& l = W->Cmd(0);
    EXPECT_EQ((std::array<Double, 4>{l.Op(1), l.Op(2), l.Op(3), l.Op(4)}),
              (std::array<Double, 4>{100, 50, 140, 70}));
    W->ReDrawCmd(1, 160, 110);
    EXPECT_EQ((std::array<Double, 3>{W->Cmd(1).Op(1), W->Cmd(1).Op(2), W->Cmd(1).Op(3)}),
              (std::array<Double, 3>{160, 110, 10}));
    W->ReDrawCmd(2, 0, 0);
    EXPECT_EQ(W->Cmd(2).Op(1), double(pmCopy));
    EXPECT_EQ((std::array<Double, 4>{W->Cmd(2).Op(2), W->Cmd(2).Op(3), W->Cmd(2).Op(4), W->Cmd(2).Op(5)}),
              (std::array<Double, 4>{0, 0, 20, 20}));
    W->ReDrawCmd(3, 80, 90);
    EXPECT_DOUBLE_EQ(W->Cmd(3).Op(1), 80);
    EXPECT_NEAR(W->Cmd(3).TextY(), 90, 1e-4);
    EXPECT_EQ(W->GetTextMode(), pmNotXor);
    const TDrawRec dot = W->Cmd(4);
    W->ReDrawCmd(4, 1, 1);
    EXPECT_EQ(W->Cmd(4).Bytes, dot.Bytes);
    W->ReDrawCmd(99, 1, 1);  // not in the list: nothing
    EXPECT_EQ(W->CmdCount(), stored);  // moving records nothing, even with StoreAll

    // the XOR pass removes the line from its old place and draws it at the new
    W->FlushBuffer();
    W->SetStoreAll(true);
    W->SetLineColor(clBlack);
    W->DrawLine(20, 20, 60, 20);
    W->SetStoreAll(false);
    W->SetLineMode(pmNotXor);
    W->ReDrawCmd(W->CmdCount() - 1, 20, 100);
    const QImage img = Shown();
    const TPoint old = Px(40, 20), now = Px(40, 100);
    EXPECT_EQ(At(img, old.X, old.Y), clWhite);
    EXPECT_EQ(At(img, now.X, now.Y), clBlack);
}

TEST_F(CadWindow, ClipMouseConfinesToTheSheet) {
    Show();
    W->ClipMouse(true);
    TRect r;
    GetClipCursor(&r);
    const TRect s = W->SheetInterior();
    const TPoint tl = W->ClientToScreen(TPoint(s.Left, s.Top));
    EXPECT_EQ(r, TRect(tl.X, tl.Y, tl.X + s.Width(), tl.Y + s.Height()));
    W->ClipMouse(false);
    GetClipCursor(&r);
    EXPECT_NE(r, TRect(tl.X, tl.Y, tl.X + s.Width(), tl.Y + s.Height()));
}

TEST_F(CadWindow, RubberBandZoom) {
    Show();
    W->SetStoreAll(true);
    W->SetLineColor(clBlue);
    W->DrawCircle(100, 100, 20);
    W->SetStoreAll(false);
    int zooms = 0, downs = 0;
    W->onZoomSet = [&](TObject*) { ++zooms; };
    W->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    const TPoint a = Px(60, 140), b = Px(140, 60);
    const QImage clean = Shown();

    // not enabled, or the left button alone: no rubber band, events fire all the same
    struct { bool Enable; TMouseButton Button; TShiftState Shift; } none[] = {
        {false, mbLeft, {ssShift}}, {true, mbLeft, {}}, {true, mbRight, {}}};
    for (const auto& n : none) {
        W->SetZoomEnable(n.Enable);
        TestSeams::MouseDown(W, n.Button, n.Shift, a.X, a.Y);
        EXPECT_FALSE(W->Dragging());
        TestSeams::MouseUp(W, n.Button, n.Shift, a.X, a.Y);
    }
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(zooms, 0);

    // zero width: no zoom
    W->SetZoomEnable(true);
    TestSeams::MouseDown(W, mbMiddle, {}, a.X, a.Y);
    EXPECT_TRUE(W->Dragging());
    TestSeams::MouseMove(W, {ssMiddle}, a.X, b.Y);
    TestSeams::MouseUp(W, mbMiddle, {}, a.X, b.Y);
    EXPECT_FALSE(W->Dragging());
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(Shown(), clean);  // the band is erased

    // Shift + left: the band follows the mouse, the zoom rectangle is set
    TestSeams::MouseDown(W, mbLeft, {ssShift}, a.X, a.Y);
    TestSeams::MouseMove(W, {ssShift, ssLeft}, b.X, b.Y);
    const QImage band = Shown();
    EXPECT_NE(band, clean);
    TestSupport::SavePng(band, "vandcad_rubber_band.png");
    TestSeams::MouseUp(W, mbLeft, {ssShift}, b.X, b.Y);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(Shown(), clean);
    EXPECT_NEAR(W->ZoomX1(), 60, 1.0);
    EXPECT_NEAR(W->ZoomY1(), 140, 1.0);
    EXPECT_NEAR(W->ZoomX2(), 140, 1.0);
    EXPECT_NEAR(W->ZoomY2(), 60, 1.0);

    // the program applies it: the circle fills the window
    W->SetZoomDim();
    EXPECT_FALSE(W->FullSize());
    const QImage zoomed = Repainted();
    TestSupport::SavePng(zoomed, "vandcad_zoomed.png");
    const TPoint c = Px(100, 120);
    EXPECT_EQ(At(zoomed, c.X, c.Y), clBlue);
    EXPECT_GT(Px(120, 100).X - Px(80, 100).X, 200);
    W->SetFullSize(true);
    EXPECT_TRUE(W->FullSize());
    EXPECT_EQ(Repainted(), clean);

    // a band dragged outside the window is clamped to the display rectangle
    TestSeams::MouseDown(W, mbMiddle, {}, a.X, a.Y);
    TestSeams::MouseMove(W, {ssMiddle}, 5000, 5000);
    TestSeams::MouseUp(W, mbMiddle, {}, 5000, 5000);
    EXPECT_EQ(zooms, 2);
    EXPECT_LE(W->ZoomX2(), W->SheetWidth() + 1);
    EXPECT_GE(W->ZoomY2(), -1);
}
