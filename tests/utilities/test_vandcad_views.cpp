// CAD views and drawing attributes: the world-to-device mapping of the
// eleven views, the aspect adaptation, the attribute setters and getters with
// what they put on the canvas, saved parameters and clearing a view.
#include "VandcadTestSupport.h"

using namespace VandcadTest;

namespace {
class CadViews : public Fixture {};
}  // namespace

TEST_F(CadViews, ScaleAndSwitchViewsMapWorldPoints) {
    Show();
    ASSERT_EQ(W->DisplayRect(), TRect(0, 0, 594, 420));
    EXPECT_EQ(W->GetViewNum(), 1);  // the first paint makes view 1 current
    W->ScaleView(1, 0, 210, 297, 0);
    W->SwitchView(1);
    Integer px, py;
    W->ScalePoint(0, 210, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(W->DevLeft(), W->DevTop()));
    W->ScalePoint(297, 0, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(W->DevLeft() + W->DevWidth(), W->DevTop() + W->DevHeight()));
    Double x, y;
    W->UnScalePoint(px, py, x, y);
    EXPECT_NEAR(x, 297, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    W->ScaleView(2, 100, 0, 50, 50);
    EXPECT_EQ(W->View(2).XRange, -50.0);
    EXPECT_EQ(W->View(2).X0, 100.0);
    // views 0 and 11 are not scaled, but the command is recorded as passed
    const ScaleRec v0 = W->View(0);
    W->SetStoreAll(true);
    W->ScaleView(0, 1, 2, 3, 4);
    W->ScaleView(11, 1, 2, 3, 4);
    EXPECT_EQ(W->View(0).XRange, v0.XRange);
    ASSERT_EQ(W->CmdCount(), 2);
    EXPECT_EQ(W->Cmd(1).Op(1), 11.0);
    W->SwitchView(11);
    EXPECT_EQ(W->GetViewNum(), 0);
    EXPECT_EQ(W->Cmd(2).Code(), dcmd_SwitchView);
    EXPECT_EQ(W->Cmd(2).Op(1), 11.0);
    W->SwitchView(2);
    EXPECT_EQ(W->GetViewNum(), 2);
    // view 0 keeps the identity of the device rectangle (y downwards)
    W->SwitchView(0);
    W->ScalePoint(10, 20, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(10, 20));
}

TEST_F(CadViews, AspectWidensTheWorldWindowAboutItsCentre) {
    // a display twice as wide as high showing the A4 sheet: 420 mm wide
    W->SetBounds(0, 0, 600, 300);
    Show();
    const ScaleRec& v = W->View(1);
    EXPECT_NEAR(v.XRange, 420, 1e-9);
    EXPECT_NEAR(v.X0, -61.5, 1e-9);
    EXPECT_NEAR(v.YRange, -210, 1e-9);
    // a tall display grows the y range instead, centred on the sheet
    W->SetBounds(0, 0, 297, 420);
    W->SetNormBlatt(DIN_A3);
    W->SetNormBlatt(DIN_A4);
    Repainted();
    EXPECT_NEAR(W->View(1).XRange, 297, 1e-9);
    EXPECT_NEAR(W->View(1).Y0 + W->View(1).YRange / 2, 105, 1e-9);
    EXPECT_NEAR(W->View(1).YRange, -420, 1e-9);
    // an empty world window or display is left alone (no division by zero)
    W->ScaleView(3, 5, 5, 5, 5);
    W->SwitchView(3);
    W->SetAspect();
    EXPECT_EQ(W->View(3).XRange, 0.0);
    Integer px, py;
    W->ScalePoint(1e9, -1e9, px, py);
    EXPECT_EQ(TPoint(px, py), TPoint(W->DevLeft(), W->DevTop()));
    EXPECT_EQ(W->CalcPen(5), 1);
}

TEST_F(CadViews, AttributeSettersStoreRecordAndSetThePen) {
    Show();
    TCanvas* c = W->Canvas();
    W->SetLineColor(clRed);
    W->SetLineMode(pmXor);
    W->SetFillColor(clYellow);
    W->SetFillStyle(bsSolid);
    EXPECT_EQ(W->GetLineColor(), clRed);
    EXPECT_EQ(c->Pen()->Color(), clRed);
    EXPECT_EQ(c->Pen()->Mode(), pmXor);
    EXPECT_EQ(c->Brush()->Color(), clYellow);
    EXPECT_EQ(c->Brush()->Style(), bsSolid);
    // line pen in world units: 3 mm at ~2 px/mm
    W->SetLinePen(3);
    EXPECT_EQ(c->Pen()->Width(), W->CalcPen(3));
    EXPECT_EQ(W->CalcPen(3), 6);
    W->SetLinePen(0);
    EXPECT_EQ(c->Pen()->Width(), 1);
    W->SetLinePen(3);
    W->SetLineStyle(psDash);  // any style but solid: 1 pixel
    EXPECT_EQ(c->Pen()->Width(), 1);
    EXPECT_EQ(c->Pen()->Style(), psDash);
    // text attributes do not touch the canvas
    W->SetTextColor(clBlue);
    W->SetTextPen(10);
    W->SetTextSizeX(5);
    W->SetTextSizeY(6);
    W->SetTextRot(45);
    W->SetTextMode(pmNot);
    W->SetTextHor(2);
    W->SetTextVert(1);
    W->SetTextMirr(true);
    W->SetTextItal(true);
    EXPECT_EQ(c->Pen()->Color(), clRed);
    EXPECT_EQ(W->GetTextColor(), clBlue);
    EXPECT_EQ(W->GetTextPen(), 10.0);
    EXPECT_EQ(W->GetTextSizeX(), 5.0);
    EXPECT_EQ(W->GetTextSizeY(), 6.0);
    EXPECT_EQ(W->GetTextRot(), 45.0);
    EXPECT_EQ(W->GetTextMode(), pmNot);
    EXPECT_EQ(W->GetTextHor(), 2);
    EXPECT_EQ(W->GetTextVert(), 1);
    EXPECT_TRUE(W->GetTextMirr());
    EXPECT_TRUE(W->GetTextItal());
    W->TextSetup();
    EXPECT_EQ(c->Pen()->Color(), clBlue);
    EXPECT_EQ(c->Pen()->Style(), psSolid);
    EXPECT_EQ(c->Pen()->Width(), W->CalcPen(10));
    // attributes belong to the view: view 2 still has the defaults
    W->SwitchView(2);
    EXPECT_EQ(W->GetLineColor(), clBlack);
    EXPECT_EQ(W->GetFillColor(), clGray);
    EXPECT_EQ(W->GetFillStyle(), bsClear);
    EXPECT_EQ(W->GetTextPen(), 3.0);
    EXPECT_EQ(W->GetTextSizeX(), 32.0);
    EXPECT_EQ(W->GetTextSizeY(), 48.0);
    EXPECT_EQ(c->Pen()->Color(), clBlack);
    W->SwitchView(1);
    EXPECT_EQ(c->Pen()->Color(), clRed);
}

TEST_F(CadViews, SavedParametersAndClearView) {
    Show();
    W->SetLineColor(clRed);
    W->SetFillColor(clYellow);
    W->SetTextSizeX(9);
    W->SaveParams();
    W->SetLineColor(clBlue);
    W->SetFillColor(clGreen);
    W->SetTextSizeX(1);
    W->RestoreParams();
    EXPECT_EQ(W->GetLineColor(), clRed);
    EXPECT_EQ(W->GetTextSizeX(), 9.0);
    EXPECT_EQ(W->GetFillColor(), clGreen);  // the fill colour is not saved

    // ClearView with the clear fill style draws only the outline, on the
    // device rectangle's edge, which the clip to the sheet interior leaves out
    W->SetFillStyle(bsClear);
    W->ClearView(clRed);
    QImage img = Shown();
    EXPECT_EQ(W->GetFillColor(), clGreen);
    EXPECT_EQ(CountColour(img, TRect(0, 0, 594, 420), clRed), 0);
    W->SetFillStyle(bsSolid);
    W->ClearView(clRed);
    img = Shown();
    EXPECT_EQ(At(img, 300, 200), clRed);
    EXPECT_EQ(W->CmdCount(), 0);
}
