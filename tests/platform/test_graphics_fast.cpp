// Graphics: the canvas's fast paths (lines and pixels written straight into the image, a
// copy within one image moved in place, rectangular clips) give the pixels of
// the general paths. Each case draws the same random operations twice: once
// with a rectangular clip (fast path) and once with that rectangle plus a
// second one far off the image, a clip region that shows the same pixels but
// sends every operation down the general path.
#include <gtest/gtest.h>

#include <QImage>

#include <random>

#include "Graphics.h"
#include "TestSupport.h"

namespace {
struct TwinCanvas {
    TBitmap Fast, General;
    explicit TwinCanvas(int W, int H) {
        Fast.SetSize(W, H);
        General.SetSize(W, H);
    }
    // Both images filled with the same noise, so that moved pixels show.
    void Noise(std::mt19937& Rng) {
        Fast.Canvas()->Release();
        General.Canvas()->Release();
        QImage& a = Fast.Image();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) a.setPixel(x, y, 0xFF000000u | (Rng() & 0xFFFFFF));
        QImage& b = General.Image();
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, a.pixel(x, y));
    }
    // R as the clip of both (none when R is empty and NoClip).
    void Clip(const TRect& R, bool NoClip) {
        if (NoClip) {
            Fast.Canvas()->NoClip();
            General.Canvas()->SetClipRects({TRect(-4000, -4000, 4000, 4000), TRect(90000, 90000, 90010, 90010)});
            return;
        }
        Fast.Canvas()->SetClipRect(R);
        General.Canvas()->SetClipRects({R, TRect(90000, 90000, 90010, 90010)});
    }
    template <class F> void Both(F&& Fn) {
        Fn(Fast.Canvas());
        Fn(General.Canvas());
    }
    // The index of the first differing pixel, or -1.
    int Differs() {
        Fast.Canvas()->Release();
        General.Canvas()->Release();
        const QImage& a = Fast.Image();
        const QImage& b = General.Image();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return y * a.width() + x;
        return -1;
    }
};

TRect RandomRect(std::mt19937& Rng, int W, int H) {
    std::uniform_int_distribution<int> x(-30, W + 30), y(-30, H + 30);
    int l = x(Rng), r = x(Rng), t = y(Rng), b = y(Rng);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return TRect(l, t, r, b);
}
}  // namespace

TEST(GraphicsFastPaths, OnePixelLinesMatchTheGeneralPath) {
    std::mt19937 rng(20);
    const int W = 160, H = 120;
    TwinCanvas t(W, H);
    t.Both([](TCanvas* C) {
        C->Brush()->SetColor(clWhite);
        C->FillRect(TRect(0, 0, 160, 120));
    });
    std::uniform_int_distribution<int> cx(-60, W + 60), cy(-60, H + 60), far(-300000, 300000), kind(0, 9);
    for (int op = 0; op < 3000; ++op) {
        if (op % 50 == 0) {
            const int k = kind(rng);
            t.Clip(RandomRect(rng, W, H), k < 3);
        }
        const TColor col = TColor(rng() & 0xFFFFFF);
        const TPenMode mode = op % 23 == 0 ? pmBlack : op % 29 == 0 ? pmWhite : pmCopy;
        const int k = kind(rng);
        // mostly lines across the image, some far beyond it, some straight, some points
        int x1 = cx(rng), y1 = cy(rng), x2 = cx(rng), y2 = cy(rng);
        if (k == 0) x2 = far(rng), y2 = far(rng);
        if (k == 1) y2 = y1;
        if (k == 2) x2 = x1;
        if (k == 3) x2 = x1 + 1, y2 = y1 + int(rng() % 3) - 1;
        if (k == 4) x2 = x1, y2 = y1;
        t.Both([&](TCanvas* C) {
            C->Pen()->SetColor(col);
            C->Pen()->SetMode(mode);
            C->Pen()->SetWidth(1);
            C->Pen()->SetStyle(psSolid);
            if (k == 5) {
                C->SetPixels(x1, y1, col);
            } else if (k == 9) {
                const TPoint pts[4] = {{x1, y1}, {x2, y2}, {x2 + 7, y1 - 5}, {x1 - 3, y2 + 11}};
                C->Polyline(pts, 4);
            } else {
                C->MoveTo(x1, y1);
                C->LineTo(x2, y2);
            }
        });
        if (op % 100 == 99) ASSERT_EQ(t.Differs(), -1) << "after operation " << op;
    }
    ASSERT_EQ(t.Differs(), -1);
}

TEST(GraphicsFastPaths, LinesAtAnOriginWithABaseClipMatchTheGeneralPath) {
    // a windowless control drawing on its parent's image at an offset
    std::mt19937 rng(21);
    TwinCanvas t(120, 90);
    t.Both([](TCanvas* C) {
        C->SetOrigin(17, 9);
        C->SetBaseClip(TRect(17, 9, 97, 70));
    });
    std::uniform_int_distribution<int> c(-40, 140);
    for (int op = 0; op < 1500; ++op) {
        if (op % 100 == 0) t.Clip(RandomRect(rng, 80, 60), op % 300 == 0);
        const TColor col = TColor(rng() & 0xFFFFFF);
        const int x1 = c(rng), y1 = c(rng), x2 = c(rng), y2 = c(rng);
        t.Both([&](TCanvas* C) {
            C->Pen()->SetColor(col);
            C->MoveTo(x1, y1);
            C->LineTo(x2, y2);
        });
    }
    ASSERT_EQ(t.Differs(), -1);
}

TEST(GraphicsFastPaths, CopiesWithinOneImageMatchTheGeneralPath) {
    std::mt19937 rng(22);
    const int W = 150, H = 100;
    TwinCanvas t(W, H);
    t.Noise(rng);
    std::uniform_int_distribution<int> pos(-40, 170), size(1, 120), step(-3, 3), kind(0, 5);
    for (int op = 0; op < 800; ++op) {
        if (op % 40 == 0) t.Clip(RandomRect(rng, W, H), kind(rng) < 2);
        const int k = kind(rng);
        const int w = k == 0 ? W : size(rng), h = k == 0 ? H - 1 : size(rng);
        // scroll steps (the recorders' one-pixel moves), whole-width moves, any move
        int sx = pos(rng), sy = pos(rng), dx = pos(rng), dy = pos(rng);
        if (k <= 2) dx = sx + step(rng), dy = sy + step(rng);
        if (k == 0) sx = 0, dx = 0, sy = 1, dy = 0;
        if (k == 1) sx = 1, dx = 0;
        const TRect src(sx, sy, sx + w, sy + h), dst(dx, dy, dx + w, dy + h);
        t.Both([&](TCanvas* C) { C->CopyRect(dst, C, src); });
        if (op % 20 == 19) ASSERT_EQ(t.Differs(), -1) << "after copy " << op;
    }
    ASSERT_EQ(t.Differs(), -1);
}

TEST(GraphicsFastPaths, ClipChangesKeepTheirEffect) {
    // the same clip set twice, lifted, set again, narrowed and cut: the
    // painter's clip follows every change though unchanged ones are skipped
    TBitmap b;
    b.SetSize(40, 30);
    TCanvas* C = b.Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 40, 30));
    C->Brush()->SetColor(clRed);
    C->SetClipRect(TRect(5, 5, 15, 15));
    C->SetClipRect(TRect(5, 5, 15, 15));
    C->FillRect(TRect(0, 0, 40, 30));
    C->NoClip();
    C->NoClip();
    C->Brush()->SetColor(clBlue);
    C->FillRect(TRect(30, 0, 40, 10));
    C->SetClipRect(TRect(0, 20, 40, 30));
    C->ExcludeClipRect(TRect(10, 20, 20, 30));
    C->Brush()->SetColor(clLime);
    C->FillRect(TRect(0, 0, 40, 30));
    C->IntersectClipRect(TRect(0, 0, 5, 30));  // back to one rectangle
    C->Brush()->SetColor(clYellow);
    C->FillRect(TRect(0, 0, 40, 30));
    EXPECT_EQ(C->ClipRect(), TRect(0, 20, 5, 30));
    C->NoClip();
    C->Release();
    auto at = [&](int x, int y) { return QRgbToColor(b.Image().pixel(x, y)); };
    EXPECT_EQ(at(5, 5), clRed);
    EXPECT_EQ(at(14, 14), clRed);
    EXPECT_EQ(at(15, 15), clWhite);
    EXPECT_EQ(at(35, 5), clBlue);
    EXPECT_EQ(at(2, 25), clYellow);
    EXPECT_EQ(at(7, 25), clLime);
    EXPECT_EQ(at(15, 25), clWhite);
    EXPECT_EQ(at(25, 25), clLime);
    EXPECT_EQ(at(25, 15), clWhite);
}
