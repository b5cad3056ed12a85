// The multi-channel x/y recorder and its channels: channel setter rules,
// channel count and the shown channel, channel and grid buttons, separate
// and common grids under zoom, the readout images, and pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "GraphTestSupport.h"
#include "Xygraph.h"

using namespace GraphTest;

namespace {
class XyGraphN : public GraphFixture {};

class TXyNProbe : public TxyGraphN {
public:
    explicit TXyNProbe(TComponent* AOwner = nullptr) : TxyGraphN(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
    void Click(const TRect& R) {
        Down(mbLeft, {ssLeft}, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        Up(mbLeft, {}, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    void Drag(TMouseButton B, TShiftState Held, int X1, int Y1, int X2, int Y2) {
        Down(B, Held, X1, Y1);
        for (int i = 1; i <= 4; ++i) Move(Held, X1 + (X2 - X1) * i / 4, Y1 + (Y2 - Y1) * i / 4);
        Up(B, {}, X2, Y2);
    }
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TxyGraphN::Paint();
    }
};

TPoint Pix(const TxyGraphN& G, int Chan, Double X, Double Y) {
    Integer Px = 0, Py = 0;
    G.ScalePnt(Chan, X, Y, Px, Py);
    return TPoint(Px, Py);
}
}  // namespace

TEST_F(XyGraphN, ChannelDefaultsAndSetterRules) {
    TXyNProbe g;
    EXPECT_EQ(g.Width(), 330);
    EXPECT_EQ(g.Caption(), "xyGraphN");
    EXPECT_EQ(g.ChanCount(), 4);
    EXPECT_EQ(g.ChanShow(), 1);
    EXPECT_EQ(g.BufferLen(), 1000);
    EXPECT_FALSE(g.PositionShow());
    EXPECT_FALSE(g.CommonGrid());
    EXPECT_EQ(g.Channel(0), nullptr);
    EXPECT_EQ(g.Channel(17), nullptr);
    TxyChan* c4 = g.Channel4();
    EXPECT_EQ(c4->ChanCol(), clGreen);
    EXPECT_EQ(g.Channel9()->ChanCol(), clBlack);
    EXPECT_EQ(g.Channel16()->ChanName(), "Chan 16");
    EXPECT_TRUE(c4->ChanEna());
    EXPECT_FALSE(g.Channel5()->ChanEna());
    EXPECT_EQ(c4->UnitNameX(), "Volt");
    EXPECT_DOUBLE_EQ(c4->LogStartY(), 0.01);

    // Before the owner's first paint no limit moves the other end.
    TxyChan* c = g.Channel2();
    c->SetLinStartX(500);
    EXPECT_EQ(c->LinEndX(), 100);
    c->SetLinStartX(0);
    c->SetLogEndY(5);  // the decade step
    EXPECT_DOUBLE_EQ(c->LogEndY(), 1);
    EXPECT_DOUBLE_EQ(c->LogStartY(), 0.01);
    c->SetLinStartY(0.37);  // never rounded to a decade
    EXPECT_DOUBLE_EQ(c->LinStartY(), 0.37);
    struct Clamp {
        void (TxyChan::*Set)(Integer);
        Integer (TxyChan::*Get)() const;
        Integer In, Out;
    };
    const Clamp Clamps[] = {{&TxyChan::SetScalaPartNX, &TxyChan::ScalaPartNX, 0, 1},
                            {&TxyChan::SetScalaPartNY, &TxyChan::ScalaPartNY, 21, 20},
                            {&TxyChan::SetScalaPartX, &TxyChan::ScalaPartX, -3, 1},
                            {&TxyChan::SetScalaDigsY, &TxyChan::ScalaDigsY, 12, 9}};
    for (const Clamp& k : Clamps) {
        (c->*k.Set)(k.In);
        EXPECT_EQ((c->*k.Get)(), k.Out) << k.In;
    }
    c->SetUnitNameX(std::string(40, 'v'));
    EXPECT_EQ(c->UnitNameX().size(), 32u);

    g.Render();
    // Painted: the log end at or below the start moves the start.
    c->SetLogStartY(10);
    EXPECT_DOUBLE_EQ(c->LogEndY(), 10000);
    c->SetLogEndY(5);
    EXPECT_DOUBLE_EQ(c->LogEndY(), 1);
    EXPECT_DOUBLE_EQ(c->LogStartY(), 0.001);
    c->SetLinEndX(-5);
    EXPECT_EQ(c->LinStartX(), -6);

    // Writing ChanRes, true or false, empties the channel; ResetChan of a
    // disabled channel does nothing.
    g.SetChanBuff(2, 1, 1);
    g.SetChanBuff(2, 2, 2);
    c->SetChanRes(false);
    EXPECT_EQ(c->ChanFill(), 0);
    EXPECT_TRUE(c->ChanRes());
    g.Channel7()->ResetChan();
    EXPECT_FALSE(g.Channel7()->ChanEna());
    // Assigning an object to a channel property is refused.
    TxyChan Other(&g, 3);
    EXPECT_THROW(g.SetChannel(1, &Other), Exception);
}

TEST_F(XyGraphN, OnlyTheShownChannelRepaintsForItsLooks) {
    TXyNProbe g;
    g.Render();
    const int P0 = g.Paints;
    g.Channel3()->SetUnitNameX("Hz");  // not shown: no repaint
    g.Channel3()->SetZeroLineCol(clRed);
    EXPECT_EQ(g.Paints, P0);
    g.Channel3()->SetLinStartX(-10);  // a linear limit: repaint
    EXPECT_EQ(g.Paints, P0 + 1);
    g.Channel3()->SetLogStartX(1);  // a log limit of a linear axis: none
    EXPECT_EQ(g.Paints, P0 + 1);
    g.Channel1()->SetUnitNameY("Ohm");  // the shown channel
    EXPECT_EQ(g.Paints, P0 + 2);
    EXPECT_EQ(g.UnitNameY(), "Ohm");
}

TEST_F(XyGraphN, ChannelCountShownChannelAndClamps) {
    TXyNProbe g;
    for (int c = 1; c <= 4; ++c) g.SetChanBuff(c, 1, Single(c));
    g.SetChanCount(8);
    EXPECT_EQ(g.Channel1()->ChanFill(), 1);  // kept
    EXPECT_TRUE(g.Channel8()->ChanEna());
    EXPECT_EQ(g.Channel8()->ChanFill(), 0);
    EXPECT_TRUE(g.SetChanBuff(8, 1, 1));
    EXPECT_FALSE(g.SetChanBuff(9, 1, 1));
    EXPECT_FALSE(g.SetChanBuff(0, 1, 1));
    EXPECT_FALSE(g.SetChanBuff(17, 1, 1));
    int Changes = 0;
    g.onChanChange = [&](TObject*) { ++Changes; };
    g.SetChanShow(5);
    EXPECT_EQ(g.ChanShow(), 5);
    EXPECT_EQ(Changes, 1);
    g.SetChanCount(3);
    EXPECT_EQ(g.ChanShow(), 1);
    EXPECT_FALSE(g.Channel4()->ChanEna());
    EXPECT_FALSE(g.Channel8()->ChanEna());
    Single x, y;
    EXPECT_FALSE(g.GetChanBuff(4, 0, x, y));
    EXPECT_TRUE(g.GetChanBuff(3, 0, x, y));
    EXPECT_EQ(y, 3);
    // A disabled channel cannot be shown; nothing fires.
    g.SetChanShow(6);
    EXPECT_EQ(g.ChanShow(), 1);
    EXPECT_EQ(Changes, 1);
    g.SetChanCount(0);
    EXPECT_EQ(g.ChanCount(), 1);
    g.SetChanCount(17);
    EXPECT_EQ(g.ChanCount(), 16);
    g.SetSpaceLeft(10);
    EXPECT_EQ(g.SpaceLeft(), 30);
    g.SetSpaceRight(500);
    EXPECT_EQ(g.SpaceRight(), 100);
    g.SetBufferLen(50);
    EXPECT_EQ(g.BufferLen(), 100);
    EXPECT_EQ(g.Channel1()->ChanFill(), 0);  // emptied
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(g.SetChanBuff(1, 0, 0));
    EXPECT_FALSE(g.SetChanBuff(1, 0, 0));
    EXPECT_TRUE(g.ChangeChanBuff(1, 99, 5, 5));
    EXPECT_FALSE(g.ChangeChanBuff(1, 100, 5, 5));
}

TEST_F(XyGraphN, LayoutAndButtons) {
    TXyNProbe g;
    int Changes = 0;
    g.onChanChange = [&](TObject*) { ++Changes; };
    g.Channel2()->SetChanVis(false);
    QImage img = g.Render();
    Save(img, "xygraphn_default");
    // Work (4,4)-(326,276); display (44,27)-(283,255) before its frame.
    EXPECT_EQ(g.GetDispRect(), TRect(46, 29, 281, 253));
    const TRect B1 = g.ChanButtonRect(1);
    EXPECT_EQ(B1.Left, 281 + 6);
    EXPECT_EQ(B1.Right, 326);
    EXPECT_EQ(B1.Top, 29 - 3);
    EXPECT_EQ(B1.Height(), 17);
    EXPECT_EQ(g.ChanButtonRect(2).Top, B1.Top + 20);
    EXPECT_EQ(g.ChanButtonRect(5), TRect());
    EXPECT_EQ(g.GridButtonRect().Bottom, 253);
    EXPECT_GT(CountColour(img, g.ChanButtonRect(2), clBlue), 3);  // its name in its colour
    EXPECT_GT(CountColour(img, g.GridButtonRect(), clBlue), 3);   // "SEP"
    // Shown button sunken: black top-left, white bottom-right; others raised.
    const TRect B2 = g.ChanButtonRect(2);
    EXPECT_EQ(At(img, B1.Left, B1.Top + 8), clBlack);
    EXPECT_EQ(At(img, B1.Right - 1, B1.Top + 8), clWhite);
    EXPECT_EQ(At(img, B2.Right - 1, B2.Top + 8), clBlack);
    EXPECT_EQ(At(img, B2.Left + 1, B2.Top + 8), clWhite);
    // A click on channel 2's button shows it, makes it visible, fires.
    g.Click(g.ChanButtonRect(2));
    EXPECT_EQ(g.ChanShow(), 2);
    EXPECT_TRUE(g.Channel2()->ChanVis());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(g.PressedButton(), 0);
    // The grid button toggles SEP/COM.
    g.Click(g.GridButtonRect());
    EXPECT_TRUE(g.CommonGrid());
    img = g.Shown();
    EXPECT_GT(CountColour(img, g.GridButtonRect(), clRed), 3);
    EXPECT_EQ(CountColour(img, g.GridButtonRect(), clBlue), 0);
    g.Click(g.GridButtonRect());
    EXPECT_FALSE(g.CommonGrid());
}

TEST_F(XyGraphN, SeparateAndCommonGridsUnderZoom) {
    TXyNProbe g;
    g.Channel2()->SetLinStartY(-1000);  // channel 2 on its own Y range
    g.Channel2()->SetLinEndY(1000);
    g.Render();
    const int L = g.PlotLeft(), T = g.PlotTop(), W = g.PlotWidth(), H = g.PlotHeight();
    // Separate grids: each channel on its own axes.
    EXPECT_EQ(Pix(g, 1, 100, 50).Y, T + H / 2);
    EXPECT_EQ(Pix(g, 2, 100, 0).Y, T + H / 2);
    EXPECT_EQ(Pix(g, 2, 100, 0).X, L + W);
    const TPoint Own2 = Pix(g, 2, 50, 500);
    // Zoom on the shown channel: only its mapping changes.
    g.Drag(mbMiddle, {ssMiddle}, L, T, L + W / 2, T + H / 2);
    EXPECT_FALSE(g.ZoomFull());
    EXPECT_EQ(Pix(g, 1, 50, 50), TPoint(L + W, T + H));
    EXPECT_EQ(Pix(g, 2, 50, 500), Own2);
    // Common grid: every channel on the shown channel's zoomed axes.
    g.SetCommonGrid(true);
    EXPECT_EQ(Pix(g, 2, 50, 50), TPoint(L + W, T + H));
    // The rubber band's minimum height follows the shown channel's LinEndY.
    g.SetZoomFull(true);
    g.Drag(mbMiddle, {ssMiddle}, L + 10, T + 10, L + 100, T + 11);
    EXPECT_TRUE(g.ZoomFull());
}

TEST_F(XyGraphN, LogGridsFollowTheShownChannel) {
    TXyNProbe g;
    TxyChan* c = g.Channel1();
    c->SetNonLinearX(true);
    c->SetNonLinearY(true);
    c->SetLogStartX(1);
    c->SetLogEndX(100);
    c->SetLogStartY(1);
    c->SetLogEndY(100);
    c->SetScalaPartNX(9);  // lines at 2v .. 10v
    c->SetScalaPartNY(9);
    c->SetScalaPartX(1);
    c->SetScalaPartY(1);
    c->SetZeroLineStyl(psDot);
    QImage img = g.Render();
    Save(img, "xygraphn_log_grid");
    const int L = g.PlotLeft(), T = g.PlotTop();
    // ScalaPartX 1 keeps the log X sub-grid, ScalaPartY 1 leaves only the Y decades.
    for (Double v : {2.0, 5.0, 30.0}) EXPECT_EQ(At(img, Pix(g, 1, v, 1).X, T + 3), clSilver) << v;
    int Rows = 0;
    for (int y = T + 1; y < g.GetDispRect().Bottom - 1; ++y)
        if (At(img, L + 60, y) == clSilver) ++Rows;
    EXPECT_EQ(Rows, 1);
    // Both axes logarithmic: no rubber band.
    g.Down(mbMiddle, {ssMiddle}, L + 10, T + 10);
    EXPECT_FALSE(g.Zooming());
    g.Up(mbMiddle, {}, L + 10, T + 10);
    // Y linear again with sub-lines.
    c->SetScalaPartY(10);
    c->SetNonLinearY(false);
    EXPECT_FALSE(g.NonLinearY());
}

TEST_F(XyGraphN, ReadoutImagesComeAndGo) {
    TXyNProbe g;
    g.SetPositionShow(true);
    QImage Before = g.Render();
    const TRect R1 = g.ReadoutRect(1);
    EXPECT_TRUE(R1.Left > g.GetDispRect().Left && R1.Top > g.GetDispRect().Top);
    EXPECT_EQ(CountColour(Before, R1, clRed), 0);
    g.SetMeasEnable(true);
    QImage On = g.Shown();
    Save(On, "xygraphn_measuring");
    for (int k = 1; k <= 4; ++k) EXPECT_GT(CountColour(On, g.ReadoutRect(k), clRed), 10) << k;
    // The readouts follow the shown channel's colour.
    g.SetChanShow(2);
    EXPECT_GT(CountColour(g.Shown(), g.ReadoutRect(1), clBlue), 10);
    g.SetMeasEnable(false);
    const QImage Off = g.Shown();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(CountColour(Off, g.ReadoutRect(k), clBlue), 0) << k;
        EXPECT_EQ(CountColour(Off, g.ReadoutRect(k), clRed), 0) << k;
    }
    // Without PositionShow nothing is written.
    g.SetPositionShow(false);
    g.SetMeasEnable(true);
    EXPECT_EQ(CountColour(g.Shown(), g.ReadoutRect(1), clBlue), 0);
}

TEST_F(XyGraphN, Pictures) {
    TXyNProbe g;
    g.SetBounds(0, 0, 420, 320);
    g.SetJoined(true);
    g.SetChanCount(6);
    g.Channel2()->SetLinStartY(-10);
    g.Channel2()->SetLinEndY(10);
    g.Channel5()->SetChanCol(clTeal);
    g.Channel6()->SetChanCol(clOlive);
    g.Channel6()->SetNonLinearX(true);
    g.Channel1()->SetLinStartX(-50);
    g.Channel1()->SetLinEndX(50);
    g.Channel1()->SetLinStartY(-1);
    g.Channel1()->SetLinEndY(1);
    g.Render();
    for (int i = 0; i <= 200; ++i) {
        const Double t = i / 200.0 * 2 * M_PI;
        g.SetChanBuff(1, Single(45 * std::sin(t)), Single(0.9 * std::cos(t)));
        g.SetChanBuff(2, Single(i / 2.0), Single(8 * std::sin(3 * t)));
        g.SetChanBuff(3, Single(i / 2.0), Single(50 + 40 * std::sin(2 * t)));
        g.SetChanBuff(4, Single(i / 2.0), Single(i / 2.0));
        g.SetChanBuff(5, Single(50 + 30 * std::cos(t)), Single(50 + 30 * std::sin(t)));
        g.SetChanBuff(6, Single(std::pow(10.0, -2 + i / 50.0)), Single(i / 2.0));
    }
    Save(g.Shown(), "xygraphn_separate");
    g.SetCommonGrid(true);
    g.SetPositionShow(true);
    g.SetMeasEnable(true);
    Save(g.Shown(), "xygraphn_common_measuring");
    const int L = g.PlotLeft(), T = g.PlotTop(), W = g.PlotWidth(), H = g.PlotHeight();
    g.Drag(mbLeft, {ssShift, ssLeft}, L + W / 4, T + H / 4, L + 3 * W / 4, T + 3 * H / 4);
    Save(g.Shown(), "xygraphn_common_zoomed");
    EXPECT_FALSE(g.ZoomFull());
    EXPECT_GT(CountColour(g.Shown(), g.GetDispRect(), clRed), 50);
}
