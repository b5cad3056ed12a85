// CAD drawing operations: lines, moves, rectangles, circles, arcs, fills,
// dots and stroke text in world coordinates, what they record, the text
// position, clipping to the sheet, and a picture of every operation replayed
// from a saved drawing.
#include "VandcadTestSupport.h"

using namespace VandcadTest;

namespace {

class CadDraw : public Fixture {
protected:
    // View 1 shows the sheet (mm, y upwards); a point's pixel.
    TPoint Px(Double X, Double Y) {
        Integer px, py;
        W->ScalePoint(X, Y, px, py);
        return TPoint(px, py);
    }
};

}  // namespace

TEST_F(CadDraw, LinesAndMovesUseTheCurrentDevicePoint) {
    Show();
    W->SetLineColor(clRed);
    W->DrawLine(10, 10, 100, 10);
    EXPECT_EQ(TPoint(W->View(1).DevX, W->View(1).DevY), Px(100, 10));
    W->DrawLineTo(100, 100);
    W->MoveTo(150, 100);
    W->DrawLineTo(200, 100);
    const QImage img = Shown();
    const TPoint a = Px(50, 10), b = Px(100, 50), gap = Px(125, 100), c = Px(175, 100);
    EXPECT_EQ(At(img, a.X, a.Y), clRed);
    EXPECT_EQ(At(img, b.X, b.Y), clRed);
    EXPECT_EQ(At(img, gap.X, gap.Y), clWhite);
    EXPECT_EQ(At(img, c.X, c.Y), clRed);
}

TEST_F(CadDraw, CirclesArcsRectanglesAndFills) {
    Show();
    // a negative radius draws the same circle and records its size
    W->SetLineColor(clBlue);
    W->DrawCircle(60, 60, 20);
    const QImage pos = Shown();
    W->FlushBuffer();
    W->DrawCircle(60, 60, -20);
    EXPECT_EQ(W->CurrentRec().Op(3), 20.0);
    const QImage neg = Shown();
    EXPECT_EQ(pos, neg);
    EXPECT_GT(CountColour(neg, TRect(0, 0, 594, 420), clBlue), 100);

    // quarter pie from the positive x direction to straight up on the screen
    W->FlushBuffer();
    W->SetFillColor(clRed);
    W->DrawCircleArc(150, 100, 30, 0, 90, true);
    QImage img = Shown();
    const TPoint ne = Px(160, 110), nw = Px(140, 110), se = Px(160, 90), sw = Px(140, 90);
    EXPECT_EQ(At(img, ne.X, ne.Y), clRed);
    EXPECT_EQ(At(img, nw.X, nw.Y), clWhite);
    EXPECT_EQ(At(img, se.X, se.Y), clWhite);
    EXPECT_EQ(At(img, sw.X, sw.Y), clWhite);
    EXPECT_EQ(W->GetFillStyle(), bsClear);  // the pie's solid brush does not stay

    // PaintRect with the clear fill style: only the outline in the fill colour
    W->FlushBuffer();
    W->SetFillColor(clGreen);
    W->PaintRect(pmCopy, 20, 150, 80, 190);
    img = Shown();
    const TPoint mid = Px(50, 170), edge = Px(20, 170);
    EXPECT_EQ(At(img, mid.X, mid.Y), clWhite);
    EXPECT_EQ(At(img, edge.X, edge.Y), clGreen);
    W->SetFillStyle(bsSolid);
    W->PaintRect(pmCopy, 20, 150, 80, 190);
    img = Shown();
    EXPECT_EQ(At(img, mid.X, mid.Y), clGreen);
    EXPECT_EQ(W->Canvas()->Pen()->Color(), clBlue);  // ViewSetup after the fill

    // flood fill of the area under the point with the view's brush
    W->FlushBuffer();
    W->SetFillStyle(bsClear);
    W->DrawRect(100, 20, 140, 60);
    W->SetFillColor(clYellow);
    W->SetFillStyle(bsSolid);
    W->AreaFill(120, 40);
    img = Shown();
    const TPoint in = Px(120, 40), out = Px(150, 40);
    EXPECT_EQ(At(img, in.X, in.Y), clYellow);
    EXPECT_EQ(At(img, out.X, out.Y), clWhite);
    // a dot in its own colour
    W->Dot(200, 150, clFuchsia);
    img = Shown();
    const TPoint d = Px(200, 150);
    EXPECT_EQ(At(img, d.X, d.Y), clFuchsia);
}

TEST_F(CadDraw, StrokeTextPositionAndRecords) {
    Show();
    W->SetTextSizeX(10);
    W->SetTextSizeY(14);
    W->DrawCharAbs(10, 10, 'A');
    EXPECT_EQ(W->View(1).TextX, 20.0);
    EXPECT_EQ(W->View(1).TextY, 10.0);
    // MoveTo leaves the text position; DrawCharRel continues from the last character
    W->MoveTo(200, 200);
    W->DrawCharRel('B');
    EXPECT_EQ(W->CurrentRec().Code(), dcmd_DrawCharRel);
    EXPECT_EQ(W->CurrentRec().Op(1), 66.0);
    EXPECT_EQ(W->CurrentRec().Op(2), 20.0);
    EXPECT_EQ(W->CurrentRec().Op(3), 10.0);
    EXPECT_EQ(W->View(1).TextX, 30.0);
    // the device point is not moved by text
    EXPECT_EQ(TPoint(W->View(1).DevX, W->View(1).DevY), Px(200, 200));
    EXPECT_EQ(W->LastText(), "");
    // B was drawn one step right of A: its stem at grid x 1 of the cell at 20
    const QImage img = Shown();
    const TPoint bStem = Px(21, 16);
    EXPECT_EQ(At(img, bStem.X, bStem.Y), clBlack);

    // DrawText: one record (two past 35 characters), not one per stroke
    W->SetStoreAll(true);
    W->DrawText(50, 50, "Hello");
    EXPECT_EQ(W->CmdCount(), 1);
    EXPECT_EQ(W->View(1).TextX, 60.0);  // one step, whatever the length
    W->DrawText(50, 80, std::string(36, 'W'));
    EXPECT_EQ(W->CmdCount(), 3);
    // an empty text draws nothing and records its X and Y
    W->FlushBuffer();
    const QImage before = Shown();
    W->DrawText(30, 40, "");
    EXPECT_EQ(Shown(), before);
    ASSERT_EQ(W->CmdCount(), 1);
    EXPECT_EQ(W->Cmd(0).Code(), dcmd_DrawText);
    EXPECT_EQ(W->Cmd(0).Op(1), 30.0);
    EXPECT_EQ(W->Cmd(0).TextY(), 40.0);
}

TEST_F(CadDraw, NothingShowsBeforeTheFirstPaintButAllIsRecorded) {
    W->SetStoreAll(true);
    W->SetLineColor(clRed);
    W->DrawLine(-100, -100, 1000, 1000);
    W->DrawText(0, 0, "ABC");
    W->DrawCircle(0, 0, 1e300);
    EXPECT_EQ(W->CmdCount(), 4);
    EXPECT_TRUE(W->SheetInterior().IsEmpty());
}

TEST_F(CadDraw, EveryOperationReplaysFromTheDrawingFile) {
    W->SetBounds(0, 0, 700, 495);
    Show();
    // a drawing starts with every attribute it relies on, so that a replay
    // that begins in another state draws the same picture
    W->SetStoreAll(true);
    W->SwitchView(1);
    W->SetLineMode(pmCopy);
    W->SetLineStyle(psSolid);
    W->SetFillStyle(bsClear);
    W->SetFillColor(clGray);
    W->SetTextMode(pmCopy);
    W->SetTextRot(0);
    W->SetTextHor(0);
    W->SetTextVert(0);
    W->SetTextMirr(false);
    W->SetTextItal(false);
    W->SetLineColor(clBlue);
    W->SetLinePen(0.8);
    W->DrawRect(10, 10, 287, 200);
    W->SetLinePen(0);
    W->SetLineStyle(psDash);
    W->DrawLine(10, 105, 287, 105);
    W->SetLineStyle(psSolid);
    W->SetLineColor(clRed);
    W->MoveTo(20, 20);
    W->DrawLineTo(60, 60);
    W->DrawLineTo(100, 20);
    W->DrawEllipse(110, 20, 170, 60);
    W->SetLineColor(clBlack);
    W->DrawCircle(200, 40, 20);
    W->SetFillColor(clYellow);
    W->DrawCircleArc(250, 40, 20, 30, 300, true);
    W->DrawCircleArc(250, 40, 25, 0, 180, false);
    W->SetFillStyle(bsDiagCross);
    W->SetFillColor(clGreen);
    W->PaintRect(pmCopy, 20, 70, 60, 95);
    W->SetFillStyle(bsClear);
    W->DrawRect(70, 70, 100, 95);
    W->SetFillColor(clAqua);
    W->SetFillStyle(bsSolid);
    W->AreaFill(85, 82);
    for (int i = 0; i < 20; ++i) W->Dot(110 + i * 2, 80, clFuchsia);
    W->SetTextColor(clNavy);
    W->SetTextPen(0.5);
    W->SetTextSizeX(8);
    W->SetTextSizeY(12);
    W->DrawText(20, 150, "Vandor CAD 0123456789 !?#%&");
    W->SetTextItal(true);
    W->SetTextColor(clMaroon);
    W->DrawText(20, 130, "Kursiv mit einem sehr langen Text, der weiterlaeuft");
    W->SetTextItal(false);
    W->SetTextRot(30);
    W->SetTextHor(1);
    W->SetTextVert(1);
    W->DrawText(220, 150, "gedreht");
    W->SetTextRot(0);
    W->SetTextHor(0);
    W->SetTextVert(0);
    W->SetTextMirr(true);
    W->DrawText(280, 180, "Spiegel");
    W->SetTextMirr(false);
    W->SetTextColor(clPurple);
    W->DrawCharAbs(200, 110, 'X');
    W->DrawCharRel('y');
    W->DrawCharRel('Z');
    W->ScaleView(2, 0, 420, 594, 0);  // view 2 at half the scale
    W->SwitchView(2);
    W->SetLineColor(clOlive);
    W->DrawCircle(100, 100, 30);
    W->SwitchView(1);
    W->DrawLine(300, 300, 320, 320);  // outside the sheet: clipped away
    const QImage drawn = Shown();
    TestSupport::SavePng(drawn, "vandcad_all_operations.png");

    const std::string file = TestSupport::ScratchDir("cad_all") + "/all.cad";
    ASSERT_TRUE(W->SaveToFile(file));
    const int count = W->CmdCount();
    W->FlushBuffer();
    EXPECT_EQ(CountColour(Shown(), TRect(0, 0, 700, 495), clRed), 0);
    int errors = 0;
    W->OnCmdErr = [&](TObject* S, PDrawRec R) {
        EXPECT_EQ(S, W);
        EXPECT_EQ(R->Code(), dcmd_NoOp);  // only the empty current record
        ++errors;
    };
    ASSERT_TRUE(W->LoadFromFile(file));
    EXPECT_EQ(W->CmdCount(), count);
    const QImage replayed = Repainted();
    TestSupport::SavePng(replayed, "vandcad_all_operations_replayed.png");
    EXPECT_EQ(W->CmdCount(), count);  // repainting stores nothing
    EXPECT_GE(errors, 1);
    // the replay gives the same picture up to the mouse move (none here)
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) differ += drawn.pixel(x, y) != replayed.pixel(x, y);
    EXPECT_LT(differ, 50);
}

TEST_F(CadDraw, ReplayRefusesRecordsItCannotTake) {
    Show();
    std::vector<Byte> codes;
    W->OnCmdErr = [&](TObject*, PDrawRec R) { codes.push_back(R->Code()); };
    // a file with unknown codes and out-of-range modes and styles
    std::string bytes(52, '\xFF');
    const Double sig[6] = {0, 1, 10, 100, 1000, 10000};
    std::memcpy(bytes.data() + 4, sig, 48);
    auto rec = [&](Byte Code, Double Op1) {
        TDrawRec r;
        r.SetCode(Code);
        r.SetOp(1, Op1);
        bytes.append(reinterpret_cast<const char*>(r.Bytes.data()), 52);
    };
    rec(dcmd_SetLineMode, 99);
    rec(dcmd_SetFillStyle, -1);
    rec(dcmd_SetLineStyle, 1e300);
    rec(dcmd_SetTextMode, -5);
    rec(200, 0);
    rec(dcmd_Next, 0);
    rec(dcmd_SetLinePen, 1e12);  // a huge pen is cut, not stroked billions wide
    rec(dcmd_DrawLine, -1e300);
    rec(dcmd_DrawCircle, 1e300);
    rec(dcmd_Dot, 1e300);        // points far off every surface are not touched
    rec(dcmd_AreaFill, -1e300);
    rec(dcmd_MoveMouse, 1e300);
    ASSERT_TRUE(W->LoadFromBytes(bytes));
    W->SetStoreAll(true);  // the empty current record is replayed too
    Repainted();
    const std::vector<Byte> want = {dcmd_SetLineMode, dcmd_SetFillStyle, dcmd_SetLineStyle, dcmd_SetTextMode,
                                    200, dcmd_Next, dcmd_NoOp};
    EXPECT_EQ(codes, want);
    EXPECT_EQ(W->GetLineMode(), pmCopy);
    EXPECT_LE(W->Canvas()->Pen()->Width(), 32767);
}
