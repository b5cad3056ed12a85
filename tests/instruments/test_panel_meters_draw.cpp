// Panel meters, drawing: pictures of both meters in their styles at two
// sizes (written to the test output to be looked at), the pointer on the
// screen, the LED column's zones, the bar's three zones and the read-out.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "Instrect.h"
#include "InstrumentTestSupport.h"
#include "TestSupport.h"

using namespace InstrumentTest;

namespace {

using TH = TProbe<TMeterPanelH>;
using TV = TProbe<TMeterPanelV>;

class PanelDraw : public FreshTimerService {};


// Several pictures side by side on a grey sheet, enlarged twice.
QImage Sheet(const std::vector<QImage>& Parts) {
    int w = 10, h = 0;
    for (const QImage& p : Parts) {
        w += p.width() + 10;
        h = std::max(h, p.height());
    }
    QImage out(w, h + 20, QImage::Format_RGB32);
    out.fill(0x606060);
    QPainter g(&out);
    int x = 10;
    for (const QImage& p : Parts) {
        g.drawImage(x, 10, p);
        x += p.width() + 10;
    }
    g.end();
    return out.scaled(out.width() * 2, out.height() * 2);
}

}  // namespace

TEST_F(PanelDraw, PicturesOfTheHorizontalMeter) {
    std::vector<QImage> rows;
    struct Look {
        int w, h;
        bool decade, rect, peak, leds;
        double value;
    } looks[] = {
        {250, 73, false, false, true, true, 32},
        {400, 120, false, true, true, true, 60},
        {250, 73, true, false, false, true, 0.5},
        {400, 120, true, true, true, false, 3},
    };
    for (const Look& l : looks) {
        TH m;
        m.SetBounds(0, 0, l.w, l.h);
        if (l.decade) m.SetNonLinear(true);
        if (l.rect) m.SetShape(smtRectangle);
        m.SetLedOn1(true);
        m.SetLedEnable(l.leds);
        m.Render();
        if (l.peak) {
            m.SetPeakMode(ppPeak);
            m.SetValue(l.value * 1.3 > m.ValueEnd() ? m.ValueEnd() * 0.9 : l.value * 1.3);
        }
        m.SetValue(l.value);
        rows.push_back(m.Shown());
        // The pointer stands at the value's mark and is drawn in ColPointer.
        if (!m.OverRange()) {
            const TPoint tip = m.PointerTip();
            EXPECT_EQ(tip.X, m.PositionOf(l.value));
            EXPECT_EQ(At(m.Shown(), TPoint(tip.X, tip.Y + 3 * m.PtrHalf() - 2)), clRed) << l.w;
        }
    }
    // No border on the left and at the bottom: the shape runs on out of sight.
    TH b;
    b.SetBordLeft(false);
    b.SetBordBottom(false);
    b.Render();
    b.SetValue(-3);
    EXPECT_TRUE(b.UnderRange());
    rows.push_back(b.Shown());
    const QImage img = Sheet(rows);
    TestSupport::SavePng(img, "panel_meter_h");
}

TEST_F(PanelDraw, PicturesOfTheVerticalMeter) {
    std::vector<QImage> parts;
    for (int size = 0; size < 2; ++size) {
        for (TMeterStyle style : {LedBar, BarGraph, simpleMeter}) {
            TV m;
            if (size == 1) m.SetBounds(0, 0, 120, 500);
            m.SetMeterStyle(style);
            m.SetPeakMode(ppPeak);
            if (style == simpleMeter) m.SetNonLinear(true);
            if (size == 1 && style == BarGraph) m.SetShape(smtRectangle);
            m.SetLedOn2(true);
            m.Render();
            m.SetValue(style == simpleMeter ? 4 : 45);
            m.SetValue(style == simpleMeter ? 0.3 : 25);
            parts.push_back(m.Shown());
        }
    }
    // A wide range: five italic cells; no border on the right and at the
    // top, so the shape runs on out of sight; over the top of the scale.
    TV w;
    w.SetValueStart(-500);
    w.SetValueEnd(5000);
    w.SetDispItalic(true);
    w.SetBordRight(false);
    w.SetBordTop(false);
    w.Render();
    w.SetValue(6543.2);
    EXPECT_EQ(w.ReadoutText(), "6543.2");
    EXPECT_TRUE(w.OverRange());
    parts.push_back(w.Shown());
    TestSupport::SavePng(Sheet(parts), "panel_meter_v");
}

// Defaults: 20 segments, yellow up to 10, lime up to 40, red above; the
// segments under the value lit, the others dark (zone colour AND ColAnd).
TEST_F(PanelDraw, LedColumnZones) {
    TV m;
    m.Render();
    m.SetValue(26);
    EXPECT_EQ(m.LedZahl(), 20);
    const QImage img = m.Shown();
    const TRect bar = m.BarRect();
    int lit = 0;
    for (int i = 1; i <= 20; ++i) {
        const auto s = m.Segment(i);
        const double mid = 50.0 * (i - 0.5) / 20;  // value at the segment's middle
        const TColor zone = mid < 10 ? clYellow : mid < 40 ? clLime : clRed;
        EXPECT_EQ(s.Color, zone) << i;
        EXPECT_EQ(s.Lit, 2.5 * (i - 1) < 26) << i;  // the value reaches its lower edge
        const TPoint inside((bar.Left + bar.Right) / 2, (s.Top + s.Bottom) / 2);
        EXPECT_EQ(At(img, inside), s.Lit ? zone : (zone & 0x606060)) << i;
        lit += s.Lit;
    }
    EXPECT_EQ(lit, 11);
    // The pointer beside the column stands at the value.
    EXPECT_EQ(m.PointerTip().Y, m.PositionOf(26));
    EXPECT_EQ(m.ReadoutText(), "26.00");
}

// BarGraph, value 25 with zones at 10 and 40: the lowest zone fully lit, the
// middle zone lit from 25 down to 10 and dark above, the top zone dark.
TEST_F(PanelDraw, BarGraphZones) {
    TV m;
    m.SetMeterStyle(BarGraph);
    m.Render();
    m.SetValue(25);
    const QImage img = m.Shown();
    TestSupport::SavePng(img, "panel_meter_v_bar25");
    const TRect bar = m.BarRect();
    const int x = (bar.Left + bar.Right) / 2;
    const int y25 = m.PositionOf(25), y10 = m.YMin(), y40 = m.YMid();
    EXPECT_EQ(At(img, TPoint(x, (y10 + bar.Bottom) / 2)), clYellow);
    EXPECT_EQ(At(img, TPoint(x, bar.Bottom - 2)), clYellow);
    EXPECT_EQ(At(img, TPoint(x, (y25 + y10) / 2)), clLime);
    EXPECT_EQ(At(img, TPoint(x, y25)), clLime);
    EXPECT_EQ(At(img, TPoint(x, y25 - 1)), clLime & 0x606060);
    EXPECT_EQ(At(img, TPoint(x, (y40 + y25) / 2)), clLime & 0x606060);
    EXPECT_EQ(At(img, TPoint(x, (bar.Top + y40) / 2)), clRed & 0x606060);
    // The well's outline stays round the bar.
    EXPECT_EQ(At(img, TPoint(bar.Right - 1, (bar.Top + bar.Bottom) / 2)), clWhite);
    EXPECT_EQ(At(img, TPoint(x, bar.Bottom - 1)), clWhite);
    // No triangle pointer in this style.
    EXPECT_EQ(At(img, TPoint(m.PointerTip().X - 2, y25)), clNavy);
}
