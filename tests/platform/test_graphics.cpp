// Graphics: colours, the canvas's pixel rules, text, blits, clipping.
#include <gtest/gtest.h>

#include <chrono>

#include <QImage>

#include <random>

#include "Graphics.h"
#include "TestSupport.h"

namespace {
// A small white bitmap with a canvas to draw on.
struct Surface {
    // Owns the pixels. It is declared before C because C is taken from it and is valid only as
    // long as the bitmap lives; nothing deletes C separately.
    TBitmap Bmp;
    TCanvas* C;
    // The size is set first, so the canvas is fetched for the bitmap the test will draw on. The
    // tests rely on the new surface being white.
    explicit Surface(int W = 20, int H = 20) {
        Bmp.SetSize(W, H);
        C = Bmp.Canvas();
    }
    // the pixel as stored (Pixels() would answer -1 outside a clip)
    TColor At(int X, int Y) {
        // Closes the canvas's painter, so that what was drawn has reached the image before the
        // pixel is read.
        C->Release();
        return QRgbToColor(Bmp.Image().pixel(X, Y));
    }
    // Ink bounding box: pixels that are not white.
    TRect Ink(TColor Background = clWhite) {
        // The start values are out of reach on purpose: the first ink pixel replaces all four. If
        // none is found, r stays -1 and the result is an empty rectangle.
        int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
        for (int y = 0; y < Bmp.Height(); ++y)
            for (int x = 0; x < Bmp.Width(); ++x)
                if (At(x, y) != Background) {
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
                }
        // Right and bottom lie one past the last ink pixel, as in the rectangles passed to the
        // canvas. Ink in columns 2..7 gives Right = 8, so a box can be compared with the drawing
        // call directly.
        return r < 0 ? TRect() : TRect(l, t, r + 1, b + 1);
    }
    // Counts exact matches; a blended or slightly different shade is not counted, which also
    // reveals shapes that lose or gain single pixels.
    int Count(TColor Color) {
        int n = 0;
        for (int y = 0; y < Bmp.Height(); ++y)
            for (int x = 0; x < Bmp.Width(); ++x) n += At(x, y) == Color;
        return n;
    }
};

// The same seed gives the same picture in each run, so a failure can be repeated. The alpha byte
// is forced to 0xFF, since the image is compared as a whole afterwards.
void Noise(TBitmap& B, unsigned Seed) {
    std::mt19937 rng(Seed);
    QImage& img = B.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
}
}  // namespace

// ---------------------------------------------------------------------------
TEST(GraphicsColor, SystemColoursAndNames) {
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
    EXPECT_EQ(ColorToRGB(clBtnHighlight), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clWindowText), 0);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    // A TColor holds red in its lowest byte and a QRgb holds it in the third, below alpha. Red is
    // therefore 0x0000FF on one side and 0xFFFF0000 on the other.
    EXPECT_EQ(ColorToQRgb(clRed), 0xFFFF0000u);
    EXPECT_EQ(QRgbToColor(0xFF0000FFu), clBlue);

    // Names are matched without regard to case, numbers may be decimal or hexadecimal with $ or
    // 0x, and $80000005 shows that a system colour code passes through unresolved.
    struct Case { const char* Text; TColor Value; } cases[] = {
        {"clRed", clRed}, {"CLBTNFACE", clBtnFace}, {"clOlive", 0x008080}, {"255", 255},
        {"$00FF0000", clBlue}, {"$80000005", clWindow}, {"0x10", 16}, {"-1", -1}};
    for (auto& c : cases) EXPECT_EQ(StringToColor(c.Text), c.Value) << c.Text;
    // The last one has nine hexadecimal digits and does not fit into 32 bits; "$" has no digits at
    // all and "12x" has text left over after the number.
    for (const char* bad : {"", "clNothing", "12x", "$", "$1FFFFFFFF"})
        EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
    EXPECT_EQ(ColorToString(clMaroon), "clMaroon");
    // A colour without a name is written as $ and eight digits, a form StringToColor reads back,
    // so text and value survive a round trip.
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor(ColorToString(0x123456)), 0x123456);
}

// ---------------------------------------------------------------------------
TEST(GraphicsCanvas, RectangleExcludesRightAndBottom) {
    Surface s;
    s.C->Brush()->SetColor(clRed);
    s.C->Rectangle(2, 2, 8, 6);
    EXPECT_EQ(s.Ink(), TRect(2, 2, 8, 6));
    EXPECT_EQ(s.At(2, 2), clBlack);
    EXPECT_EQ(s.At(7, 5), clBlack);
    EXPECT_EQ(s.At(7, 2), clBlack);
    EXPECT_EQ(s.At(3, 3), clRed);
    EXPECT_EQ(s.At(6, 4), clRed);
    // The box is 6 x 4. The one-pixel outline takes one pixel from each side, which leaves 4 x 2
    // for the brush.
    EXPECT_EQ(s.Count(clRed), 4 * 2);

    // a clear pen: one pixel smaller, all brush
    Surface n;
    n.C->Pen()->SetStyle(psClear);
    n.C->Brush()->SetColor(clRed);
    n.C->Rectangle(2, 2, 8, 6);
    EXPECT_EQ(n.Ink(), TRect(2, 2, 7, 5));
    // Without an outline the shape ends one pixel earlier at the right and bottom: columns 2..6
    // and rows 2..4, so 5 x 3.
    EXPECT_EQ(n.Count(clRed), 5 * 3);
}

TEST(GraphicsCanvas, FillRectFrameRectAndLineEnds) {
    Surface s;
    s.C->Brush()->SetColor(clBlue);
    s.C->FillRect(Rect(1, 1, 4, 3));
    EXPECT_EQ(s.Ink(), TRect(1, 1, 4, 3));
    s.C->Brush()->SetColor(clLime);
    // The frame is drawn with the brush, one pixel wide, inside the rectangle: its last column is
    // 14 and its last row 13, and the inside is left alone.
    s.C->FrameRect(Rect(10, 10, 15, 14));
    EXPECT_EQ(s.At(10, 10), clLime);
    EXPECT_EQ(s.At(14, 13), clLime);
    EXPECT_EQ(s.At(11, 11), clWhite);
    EXPECT_EQ(s.At(15, 13), clWhite);

    Surface l;
    l.C->MoveTo(1, 1);
    // A line leaves out its end point: columns 1..5 are drawn and column 6 is not. The next line
    // can then start there without touching a pixel twice.
    l.C->LineTo(6, 1);  // horizontal
    l.C->MoveTo(1, 3);
    l.C->LineTo(5, 7);  // diagonal
    l.C->MoveTo(10, 10);
    l.C->LineTo(10, 4);  // upwards
    EXPECT_EQ(l.At(1, 1), clBlack);
    EXPECT_EQ(l.At(5, 1), clBlack);
    EXPECT_EQ(l.At(6, 1), clWhite);
    EXPECT_EQ(l.At(4, 6), clBlack);
    EXPECT_EQ(l.At(5, 7), clWhite);
    EXPECT_EQ(l.At(10, 5), clBlack);
    EXPECT_EQ(l.At(10, 4), clWhite);
    // The pen stands on the end point even though that pixel was not drawn.
    EXPECT_EQ(l.C->PenPos(), Point(10, 4));
    // The horizontal line has 5 pixels, the diagonal 4 and the upward one 6; a drawn end point
    // would raise the sum.
    EXPECT_EQ(l.Count(clBlack), 5 + 4 + 6);
}

TEST(GraphicsCanvas, PolylineAndPolygonCoverEachPixelOnce) {
    // Under XOR every pixel of a closed outline is touched once: a square
    // outline of side 10 has 36 pixels, all inverted exactly once.
    Surface s;
    // White over white gives black under XOR and a second touch gives white again. A corner drawn
    // by two segments would therefore be missing from the black count.
    s.C->Pen()->SetMode(pmXor);
    s.C->Pen()->SetColor(clWhite);
    TPoint sq[] = {{2, 2}, {11, 2}, {11, 11}, {2, 11}, {2, 2}};
    s.C->Polyline(sq, 5);
    EXPECT_EQ(s.Count(clBlack), 36);
    Surface d;
    d.C->Pen()->SetMode(pmXor);
    d.C->Pen()->SetColor(clWhite);
    TPoint diamond[] = {{10, 2}, {18, 10}, {10, 18}, {2, 10}, {10, 2}};
    d.C->Polyline(diamond, 5);
    // Four diagonal sides of 8 steps each, with each shared corner counted once.
    EXPECT_EQ(d.Count(clBlack), 32);
    EXPECT_EQ(d.At(14, 6), clBlack);
    TPoint shallow[] = {{1, 1}, {19, 5}, {19, 15}};
    Surface e;
    e.C->Pen()->SetMode(pmXor);
    e.C->Pen()->SetColor(clWhite);
    e.C->Polyline(shallow, 3);
    EXPECT_EQ(e.Count(clBlack), 18 + 10);  // each segment's major length, its end left out
    // The first segment runs 18 columns and the second 10 rows. The end of the open polyline stays
    // white, while the joint at (19, 5) is drawn by the second segment.
    EXPECT_EQ(e.At(19, 15), clWhite);
    EXPECT_EQ(e.At(19, 5), clBlack);
    // a polygon includes its vertex pixels (unlike Rectangle)
    Surface p;
    p.C->Brush()->SetColor(clRed);
    TPoint tri[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    p.C->Polygon(tri, 4);
    // The largest vertex coordinate is 10 and belongs to the shape, so the ink ends at 11 where
    // Rectangle with the same numbers would end at 10.
    EXPECT_EQ(p.Ink(), TRect(2, 2, 11, 11));
    EXPECT_EQ(p.At(5, 5), clRed);
    EXPECT_EQ(p.At(10, 10), clBlack);
}

TEST(GraphicsCanvas, PolygonWithPenLeavesNoGapBetweenFillAndOutline) {
    // Slanted edges in every direction, a down and an up arrow as the spin
    // buttons draw them, a shallow and a steep shape, a concave one.
    struct Case {
        std::vector<TPoint> P;
        bool Convex;
    };
    const Case cases[] = {
        {{{19, 5}, {33, 5}, {26, 11}}, true},
        {{{6, 4}, {14, 4}, {10, 12}}, true},
        {{{5, 15}, {13, 15}, {9, 7}}, true},
        {{{2, 3}, {37, 9}, {5, 14}}, true},
        {{{10, 2}, {16, 3}, {12, 30}, {4, 25}}, true},
        {{{20, 2}, {37, 19}, {20, 36}, {3, 19}}, true},
        {{{3, 3}, {36, 8}, {14, 14}, {30, 34}, {4, 30}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "polygon starting at " << c.P[0].X << "," << c.P[0].Y);
        Surface s(40, 40);
        s.C->Brush()->SetColor(clRed);
        s.C->Polygon(c.P);
        // Everything reached from the border without crossing the outline is
        // outside: it stays white; everything else is pen or brush.
        std::vector<uint8_t> out(40 * 40, 0);
        std::vector<TPoint> todo;
        // The search starts from the whole border of the surface, so outside areas cut off from
        // each other by the shape are reached too. Corners are entered twice, which the visited
        // mark absorbs.
        for (int i = 0; i < 40; ++i) todo.insert(todo.end(), {{i, 0}, {i, 39}, {0, i}, {39, i}});
        while (!todo.empty()) {
            TPoint q = todo.back();
            todo.pop_back();
            // The order of the tests matters: the bounds are checked before out and At use the
            // coordinates. Black stops the search, and a visited pixel is not expanded again, so
            // the loop ends.
            if (q.X < 0 || q.Y < 0 || q.X >= 40 || q.Y >= 40 || out[q.Y * 40 + q.X] || s.At(q.X, q.Y) == clBlack) continue;
            out[q.Y * 40 + q.X] = 1;
            // Only the four direct neighbours are followed. A one-pixel slanted outline touches
            // itself just by corners, and diagonal steps would slip through it.
            todo.insert(todo.end(), {{q.X + 1, q.Y}, {q.X - 1, q.Y}, {q.X, q.Y + 1}, {q.X, q.Y - 1}});
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                TColor px = s.At(x, y);
                if (out[y * 40 + x]) EXPECT_EQ(px, clWhite) << "fill outside the outline at " << x << "," << y;
                else EXPECT_TRUE(px == clBlack || px == clRed) << "gap at " << x << "," << y;
            }
        if (c.Convex)
            for (int y = 0; y < 40; ++y) {
                // In a convex shape the part of a row between its outermost black pixels is
                // inside, so white there is a gap. A row without black keeps l = 40 and r = -1,
                // and the check loop does not run.
                int l = 40, r = -1;
                for (int x = 0; x < 40; ++x)
                    if (s.At(x, y) == clBlack) l = std::min(l, x), r = std::max(r, x);
                for (int x = l; x <= r; ++x) EXPECT_NE(s.At(x, y), clWhite) << "gap at " << x << "," << y;
            }
        // XOR: pen and brush never share a pixel (on black, a shared one would
        // turn blue ^ lime = aqua), and drawing twice restores the image.
        Surface x(40, 40);
        x.C->Brush()->SetColor(clBlack);
        // On black, XOR leaves the pen or brush colour itself, which makes a pixel touched by both
        // stand out in its mixed colour.
        x.C->FillRect(Rect(0, 0, 40, 40));
        x.C->Pen()->SetMode(pmXor);
        x.C->Pen()->SetColor(clBlue);
        x.C->Brush()->SetColor(clLime);
        x.C->Polygon(c.P);
        EXPECT_EQ(x.Count(clAqua), 0);
        // The fill must cover the same number of pixels whether it is copied or combined; a
        // differing count would mean that the two modes take different paths to the edge.
        EXPECT_EQ(x.Count(clLime), s.Count(clRed));
        for (TPenMode m : {pmXor, pmNotXor}) {
            Surface n(40, 40);
            Noise(n.Bmp, 7);
            // copy() makes a separate buffer. A plain assignment would share it with the bitmap
            // being drawn on and could change how the canvas writes.
            QImage before = n.Bmp.Image().copy();
            n.C->Pen()->SetMode(m);
            n.C->Pen()->SetColor(0x3366CC);
            n.C->Brush()->SetColor(0x55AA11);
            n.C->Polygon(c.P);
            n.C->Polygon(c.P);
            // The painter has to be closed before the raw image is compared, since this comparison
            // does not go through At().
            n.C->Release();
            EXPECT_TRUE(n.Bmp.Image() == before);
        }
    }
    // the odd-even rule stays: the middle of a five-pointed star is left open
    Surface st(40, 40);
    st.C->Brush()->SetColor(clRed);
    TPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    st.C->Polygon(star, 5);
    // The five lines of the star enclose its middle twice, and an even number means open. A point
    // in the upper tip is enclosed once and is filled.
    EXPECT_EQ(st.At(20, 20), clWhite);
    EXPECT_EQ(st.At(20, 8), clRed);
}

TEST(GraphicsCanvas, EllipseIsSymmetricInsideItsBox) {
    for (bool pen : {true, false}) {
        Surface s(30, 30);
        s.C->Brush()->SetColor(clRed);
        if (!pen) s.C->Pen()->SetStyle(psClear);
        s.C->Ellipse(3, 4, 23, 18);
        TRect ink = s.Ink();
        // A clear pen makes the ellipse one pixel smaller at the right and bottom, and the
        // symmetry is then checked within that smaller box.
        EXPECT_EQ(ink, pen ? TRect(3, 4, 23, 18) : TRect(3, 4, 22, 17));
        for (int y = ink.Top; y < ink.Bottom; ++y)
            for (int x = ink.Left; x < ink.Right; ++x) {
                // Mirrors a pixel inside the ink box: with Left = 3 and Right = 23, column 3 faces
                // 3 + 23 - 1 - 3 = 22. The -1 is there because Right is one past the last column.
                int mx = ink.Left + ink.Right - 1 - x, my = ink.Top + ink.Bottom - 1 - y;
                ASSERT_EQ(s.At(x, y), s.At(mx, y)) << x << "," << y;
                ASSERT_EQ(s.At(x, y), s.At(x, my)) << x << "," << y;
            }
        EXPECT_EQ(s.At(13, 11), clRed);
        if (pen) {
            EXPECT_EQ(s.At(3, 10), clBlack);
        }
    }
}

TEST(GraphicsCanvas, PieRunsCounterClockwiseBetweenRadials) {
    Surface s(40, 40);
    s.C->Brush()->SetColor(clRed);
    s.C->Pen()->SetStyle(psClear);
    // from the east radial counter-clockwise to the north one: the upper right quarter
    s.C->Pie(0, 0, 40, 40, 40, 20, 20, 0);
    // The four samples lie one in each quarter, well away from the radials, so they tell the
    // direction of the sweep without depending on edge pixels.
    EXPECT_EQ(s.At(28, 10), clRed);
    EXPECT_EQ(s.At(10, 10), clWhite);
    EXPECT_EQ(s.At(10, 28), clWhite);
    EXPECT_EQ(s.At(28, 28), clWhite);
    // the reverse order gives the other three quarters; points need not lie on the ellipse
    Surface r(40, 40);
    r.C->Brush()->SetColor(clRed);
    r.C->Pen()->SetStyle(psClear);
    // The points only give directions from the centre: (20, -100) means north and (300, 20) east.
    // Going counter-clockwise from north to east passes west and south.
    r.C->Pie(0, 0, 40, 40, 20, -100, 300, 20);
    EXPECT_EQ(r.At(28, 10), clWhite);
    EXPECT_EQ(r.At(10, 10), clRed);
    EXPECT_EQ(r.At(10, 28), clRed);
    EXPECT_EQ(r.At(28, 28), clRed);
    // equal radials: the whole ellipse
    Surface f(40, 40);
    f.C->Brush()->SetColor(clRed);
    f.C->Pen()->SetStyle(psClear);
    // Start and end lie on the same radial. The sweep is taken as a full turn and not as an empty
    // one, so the four quarters are filled.
    f.C->Pie(0, 0, 40, 40, 30, 5, 30, 5);
    for (auto p : {Point(28, 10), Point(10, 10), Point(10, 28), Point(28, 28)}) EXPECT_EQ(f.At(p.X, p.Y), clRed);
    // an arc of the upper half stays above the middle
    Surface a(40, 40);
    // From east counter-clockwise to west, which leads over the top. Rows below the middle would
    // mean that the arc went the other way round.
    a.C->Arc(0, 0, 40, 40, 40, 20, 0, 20);
    TRect ink = a.Ink();
    EXPECT_LE(ink.Bottom, 22);
    EXPECT_EQ(ink.Top, 0);
    // with a pen: the radials run from the centre to the arc's ends
    Surface q(41, 41);
    // An odd size of 41 puts the centre on pixel 20, so both radials fall on exact rows and
    // columns and can be checked pixel by pixel.
    q.C->Brush()->SetStyle(bsClear);
    q.C->Pie(0, 0, 41, 41, 41, 20, 20, 0);
    // One index walks both radials: i = 20 is the centre for either, and i = 40 ends at (40, 20)
    // in the east and at (20, 0) in the north.
    for (int i = 20; i <= 40; ++i) {
        EXPECT_EQ(q.At(i, 20), clBlack) << i;
        EXPECT_EQ(q.At(20, 40 - i), clBlack) << i;
    }
    EXPECT_EQ(q.At(10, 20), clWhite);
    EXPECT_EQ(q.At(20, 30), clWhite);
    EXPECT_EQ(q.At(34, 6), clBlack);  // on the arc
    EXPECT_EQ(q.At(6, 34), clWhite);
    // The ink stops at the two radials: nothing is left of column 20 or below row 20, although the
    // box covers the whole surface.
    EXPECT_EQ(q.Ink(), TRect(20, 0, 41, 21));
    TestSupport::SavePng(s.Bmp, "graphics_pie");
}

TEST(GraphicsCanvas, XorAndNotXorDrawnTwiceRestoreTheImage) {
    // All three modes undo themselves: combining with the same colour twice, or inverting twice,
    // gives back the old value. The noise offers many different pixel values to prove it on.
    for (TPenMode mode : {pmXor, pmNotXor, pmNot}) {
        TBitmap b;
        b.SetSize(64, 64);
        Noise(b, 7);
        QImage before = b.Image().copy();
        TCanvas* c = b.Canvas();
        c->Pen()->SetMode(mode);
        c->Pen()->SetColor(0x3366CC);
        c->Brush()->SetColor(0x55AA11);
        for (int pass = 0; pass < 2; ++pass) {
            // Wide pens are included because their strokes are areas; the second pass must hit the
            // same area with the same number of touches. The lines are shifted by w and still
            // overlap.
            for (int w : {1, 2, 3}) {
                c->Pen()->SetWidth(w);
                c->MoveTo(1, 1 + w);
                c->LineTo(60, 40 + w);
            }
            c->Pen()->SetWidth(1);
            c->Rectangle(5, 5, 30, 20);
            c->Ellipse(10, 20, 50, 60);
            c->RoundRect(30, 2, 60, 30, 6, 6);
            c->Pie(0, 0, 63, 63, 63, 10, 5, 63);
            TPoint tri[] = {{3, 60}, {30, 35}, {60, 62}};
            c->Polygon(tri, 3);
            // The dotted line has gaps that the brush colour may fill, so the gaps too must be
            // undone by the second pass.
            c->Pen()->SetStyle(psDot);
            c->MoveTo(0, 50);
            c->LineTo(63, 20);
            c->Pen()->SetStyle(psSolid);
            c->Pen()->SetWidth(2);
            TPoint zig[] = {{2, 30}, {20, 10}, {40, 50}, {62, 5}};
            c->Polyline(zig, 4);
            c->Pen()->SetWidth(1);
            // The focus frame is part of both passes as well; drawing it a second time takes it
            // away again.
            c->DrawFocusRect(Rect(8, 8, 40, 40));
        }
        c->Release();
        EXPECT_TRUE(b.Image() == before) << "mode " << mode;
        // and once changes it
        c->Rectangle(5, 5, 30, 20);
        c->Release();
        // Guards the check above: a canvas that drew nothing would also leave the image as it was.
        EXPECT_FALSE(b.Image() == before);
    }
}

TEST(GraphicsCanvas, PenModesOnPixels) {
    // Dest is the colour on the surface and Pen the one drawn over it. For pmXor 0x0F0F0F ^
    // 0xFF00FF = 0xF00FF0, and pmNotXor is the inverse, 0x0FF00F; for pmMask 0x0F0FFF & 0xFF00F0 =
    // 0x0F00F0.
    struct Case { TPenMode Mode; TColor Dest, Pen, Expect; } cases[] = {
        {pmCopy, 0x112233, 0x445566, 0x445566}, {pmXor, 0x0F0F0F, 0xFF00FF, 0xF00FF0},
        {pmNotXor, 0x0F0F0F, 0xFF00FF, 0x0FF00F}, {pmNot, 0x0F0F0F, 0, 0xF0F0F0},
        {pmBlack, 0x123456, clRed, 0}, {pmWhite, 0x123456, clRed, 0xFFFFFF},
        {pmNop, 0x123456, clRed, 0x123456}, {pmMerge, 0x0F0000, 0x0000F0, 0x0F00F0},
        {pmMask, 0x0F0FFF, 0xFF00F0, 0x0F00F0}, {pmNotCopy, 0, 0x0F0F0F, 0xF0F0F0}};
    for (auto& k : cases) {
        Surface s(4, 4);
        s.C->Brush()->SetColor(k.Dest);
        s.C->FillRect(Rect(0, 0, 4, 4));
        s.C->Pen()->SetMode(k.Mode);
        s.C->Pen()->SetColor(k.Pen);
        s.C->MoveTo(0, 1);
        s.C->LineTo(3, 1);
        EXPECT_EQ(s.At(1, 1), k.Expect) << "mode " << k.Mode;
        // The row below the line keeps the destination colour, so the mode works on the pixels of
        // the line and not on the surface.
        EXPECT_EQ(s.At(1, 2), k.Dest);
    }
    Surface r(4, 4);
    // Returns the mode that was in force before, and the new one shows up in the pen: both names
    // set the same state.
    EXPECT_EQ(r.C->SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(r.C->Pen()->Mode(), pmXor);
    // the pixels of an RGB32 image stay opaque
    r.C->Pen()->SetMode(pmNot);
    r.C->MoveTo(0, 0);
    r.C->LineTo(4, 0);
    r.C->Release();
    // Inverting the full 32 bits would turn alpha 255 into 0; the mode has to leave that byte
    // alone.
    EXPECT_EQ(qAlpha(r.Bmp.Image().pixel(1, 0)), 255);
}

TEST(GraphicsCanvas, DottedPenFillsGapsOnlyWithOpaqueBackground) {
    Surface s(40, 4);
    s.C->Pen()->SetStyle(psDot);
    s.C->Brush()->SetColor(clRed);  // solid brush: opaque background in the brush colour
    s.C->MoveTo(0, 1);
    s.C->LineTo(40, 1);
    s.C->Brush()->SetStyle(bsClear);
    s.C->MoveTo(0, 2);
    s.C->LineTo(40, 2);
    for (int x = 0; x < 12; ++x) {
        // The pattern repeats after six pixels, three drawn and three left out, counted from the
        // start of the line at x = 0.
        bool ink = (x % 6) < 3;
        EXPECT_EQ(s.At(x, 1), ink ? clBlack : clRed) << x;
        EXPECT_EQ(s.At(x, 2), ink ? clBlack : clWhite) << x;
    }
}

TEST(GraphicsCanvas, HatchedBrushLeavesItsGapsTransparent) {
    // a hatch over a blue field: hatch lines in the brush colour, the blue
    // shows between them (a hatch must never come out as a solid fill)
    for (TBrushStyle st : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
        Surface s(24, 24);
        s.C->Brush()->SetColor(clBlue);
        s.C->FillRect(Rect(0, 0, 24, 24));
        s.C->Brush()->SetColor(clGreen);
        s.C->Brush()->SetStyle(st);
        // FillRect and the Rectangle below both paint with the hatch, since each could turn it
        // into a solid fill on its own. Both patterns must fall on the same pixels, or the gaps
        // would close up.
        s.C->FillRect(Rect(0, 0, 24, 24));
        s.C->Pen()->SetStyle(psClear);
        s.C->Rectangle(0, 0, 24, 24);
        int green = 0, blue = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                if (s.At(x, y) == clGreen) ++green;
                if (s.At(x, y) == clBlue) ++blue;
            }
        EXPECT_GT(green, 24) << st;
        // 24 * 12 is half of the surface: the gaps must outweigh the lines in each of the styles.
        EXPECT_GT(blue, 24 * 12) << st;
        // Green and blue add up to all 576 pixels, so no third colour, such as a white background,
        // was put into the gaps.
        EXPECT_EQ(green + blue, 24 * 24) << st;
    }
}

// ---------------------------------------------------------------------------
TEST(GraphicsFont, SizeHeightAndFontTable) {
    TFont f;
    f.SetSize(8);
    // At 96 pixels per inch 8 points are 8 * 96 / 72 = 10.67, rounded to 11. The minus sign marks
    // a height without the extra space above the letters. In the other direction, 16 * 72 / 96 =
    // 12.
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetHeight(-16);
    EXPECT_EQ(f.Size(), 12);
    for (const char* n : {"Arial", "MS Sans Serif", "Tahoma", "Segoe UI", "arial"}) {
        f.SetName(n);
        // Names of common sans-serif faces lead to the same installed family, with or without
        // capitals, so a layout does not depend on the fonts of the machine.
        EXPECT_EQ(f.FamilyName(), "Liberation Sans") << n;
    }
    f.SetName("Courier New");
    EXPECT_EQ(f.FamilyName(), "Liberation Mono");
    f.SetName("Times New Roman");
    EXPECT_EQ(f.FamilyName(), "Liberation Serif");
    f.SetName("Unknown Face");
    f.SetPitch(fpFixed);
    // For a name that is not in the table the pitch decides: fixed pitch leads to the monospaced
    // family.
    EXPECT_EQ(f.FamilyName(), "Liberation Mono");
    int changes = 0;
    TFont g;
    g.OnChange = [&](TObject*) { ++changes; };
    g.Assign(&f);
    g.SetStyle({fsBold});
    g.SetStyle({fsBold});
    // Assign reports one change and the first bold one more. Setting the same style again is no
    // change, so it stays at 2.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(g.Name(), "Unknown Face");
}

TEST(GraphicsFont, ArialMetricsAreFixed) {
    // the metrics every layout relies on: Liberation Sans, 13 pixels, no antialiasing
    ASSERT_TRUE(LoadLayerFonts());
    // The font is set through a canvas because the widths and heights are measured there. The
    // exact numbers hold only with the layer's own fonts loaded, which is why loading them is
    // asserted first.
    Surface s(100, 30);
    s.C->Font()->SetName("Arial");
    s.C->Font()->SetHeight(-13);
    // The height -13 covers the letters without the space above them; the whole cell is 15, of
    // which 12 lie above the base line.
    EXPECT_EQ(s.C->TextHeight("Hg"), 15);
    EXPECT_EQ(s.C->TextWidth("Hello"), 29);
    EXPECT_EQ(s.C->TextWidth("0123456789"), 70);
    EXPECT_EQ(s.C->TextMetrics().tmAscent, 12);
    s.C->Font()->SetStyle({fsBold});
    EXPECT_EQ(s.C->TextWidth("Hello"), 33);
    s.C->Font()->SetStyle({});
    s.C->Font()->SetName("Courier New");
    // Five letters of equal width: 40 / 5 = 8 pixels each.
    EXPECT_EQ(s.C->TextWidth("Hello"), 40);
    // a positive height is the cell height
    s.C->Font()->SetName("Arial");
    s.C->Font()->SetHeight(15);
    // With a positive height the number is the cell itself, so 15 here gives the same cell as -13
    // did above.
    EXPECT_EQ(s.C->TextHeight("X"), 15);
    // two colours only: drawn without antialiasing
    s.C->Font()->SetHeight(-13);
    s.C->TextOut(2, 2, "Hello 123");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            TColor c = s.At(x, y);
            // An assertion and not an expectation: it stops at the first blended pixel instead of
            // reporting thousands of them.
            ASSERT_TRUE(c == clBlack || c == clWhite) << x << "," << y;
        }
}

TEST(GraphicsText, TextOutBackgroundAndTextRectFill) {
    Surface s(80, 40);
    s.C->Font()->SetName("Arial");
    s.C->Font()->SetHeight(-13);
    s.C->Brush()->SetColor(clYellow);
    s.C->TextOut(1, 1, "Ab");
    int w = s.C->TextWidth("Ab");
    // The background fills the text's whole cell, from row 1 to 1 + 15 = 16 and over the width of
    // the text, even where no letter has ink.
    EXPECT_EQ(s.Ink(), TRect(1, 1, 1 + w, 16));  // the cell is filled
    EXPECT_EQ(s.At(1, 15), clYellow);
    // The pen moves to the right end of the text at the same height, so a further piece could be
    // put on directly.
    EXPECT_EQ(s.C->PenPos(), Point(1 + w, 1));
    s.C->Brush()->SetStyle(bsClear);
    s.C->TextOut(40, 1, "Ab");
    EXPECT_EQ(s.Count(clYellow) > 0, true);
    EXPECT_EQ(s.At(40, 15), clWhite);  // transparent

    // TextRect: filled rectangle with a solid brush, text clipped to it
    Surface t(80, 40);
    t.C->Font()->SetName("Arial");
    t.C->Font()->SetHeight(-13);
    t.C->Brush()->SetColor(clAqua);
    // The text starts at y = 8, above the rectangle, and is wider than it, so it would cross three
    // of its edges; the filled box must be the ink's exact limit.
    t.C->TextRect(Rect(10, 10, 30, 20), 12, 8, "WWWWWW");
    EXPECT_EQ(t.Ink(), TRect(10, 10, 30, 20));
    EXPECT_EQ(t.At(10, 10), clAqua);
    EXPECT_EQ(t.At(10, 19), clAqua);
    EXPECT_EQ(t.At(30, 15), clWhite);
    // Makes sure that clipping left some of the text: a filled box alone would pass the checks
    // before.
    EXPECT_GT(t.Count(clBlack), 10);
    // with a clear brush nothing is filled
    Surface u(80, 40);
    u.C->Font()->SetHeight(-13);
    u.C->Brush()->SetStyle(bsClear);
    u.C->TextRect(Rect(10, 10, 30, 20), 12, 8, "WWWWWW");
    // The new surface has no aqua on it, and a clear brush must not fill; what is left to check is
    // that the letters themselves stay inside the rectangle.
    EXPECT_EQ(u.Count(clAqua), 0);
    TRect ink = u.Ink();
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Right, 30);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LE(ink.Bottom, 20);
}

TEST(GraphicsText, DrawTextFlags) {
    Surface s(100, 60);
    s.C->Font()->SetName("Arial");
    s.C->Font()->SetHeight(-13);
    int w = s.C->TextWidth("Hi");
    TRect calc(0, 0, 100, 0);
    // DT_CALCRECT measures and does not draw: the rectangle passed in is changed to the text's
    // width and height, and the line height is returned.
    EXPECT_EQ(s.C->DrawText("Hi", calc, DT_CALCRECT | DT_SINGLELINE), 15);
    EXPECT_EQ(calc, TRect(0, 0, w, 15));
    TRect r(10, 10, 60, 40);
    s.C->Brush()->SetStyle(bsClear);
    s.C->DrawText("Hi", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TRect ink = s.Ink();
    int cx = (ink.Left + ink.Right) / 2, cy = (ink.Top + ink.Bottom) / 2;
    // The middle of 10..60 is 35 and that of 10..40 is 25. The tolerance is needed because the
    // cell is centred and the letters do not fill it evenly.
    EXPECT_NEAR(cx, 35, 2);
    EXPECT_NEAR(cy, 25, 3);
    // word break: two lines in a narrow box; prefix characters vanish
    TRect nr(0, 0, s.C->TextWidth("alpha") + 2, 0);
    // The box holds "alpha" with 2 pixels to spare, so "beta" moves to a second line and the
    // height is 2 * 15 = 30.
    EXPECT_EQ(s.C->DrawText("alpha beta", nr, DT_CALCRECT | DT_WORDBREAK), 30);
    TRect pr(0, 0, 100, 0);
    s.C->DrawText("&File", pr, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(pr.Right, s.C->TextWidth("File"));
    // pr still has the width of "File" from the call before, which is too narrow now; for a single
    // line the right edge is set anew, so it can grow as well.
    s.C->DrawText("&File", pr, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(pr.Right, s.C->TextWidth("&File"));
}

TEST(GraphicsText, RotatedTextGoesUpwards) {
    Surface s(40, 80);
    s.C->Font()->SetName("Arial");
    s.C->Font()->SetHeight(-13);
    // Orientation counts in tenths of a degree, counter-clockwise: 900 is a quarter turn, which
    // makes the text run upwards.
    s.C->Font()->SetOrientation(900);
    s.C->Brush()->SetStyle(bsClear);
    s.C->TextOut(5, 70, "Hello");
    TRect ink = s.Ink();
    EXPECT_GT(ink.Height(), ink.Width());
    // The text starts at y = 70 and climbs, so its ink lies above the starting point and to the
    // right of x = 5.
    EXPECT_LE(ink.Bottom, 71);
    EXPECT_GE(ink.Left, 5);
    TestSupport::SavePng(s.Bmp, "graphics_rotated_text");
}

// ---------------------------------------------------------------------------
TEST(GraphicsBlit, CopyRectStretchesAndHandlesOverlap) {
    TBitmap src;
    src.SetSize(2, 2);
    src.Canvas()->SetPixels(0, 0, clRed);
    src.Canvas()->SetPixels(1, 0, clLime);
    src.Canvas()->SetPixels(0, 1, clBlue);
    src.Canvas()->SetPixels(1, 1, clBlack);
    Surface d(10, 10);
    // Each source pixel becomes a block of 4 x 4. The samples at 3 and 4 stand on both sides of
    // the block border, where a rounding error would show first.
    d.C->CopyRect(Rect(0, 0, 8, 8), src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(d.At(0, 0), clRed);
    EXPECT_EQ(d.At(3, 3), clRed);
    EXPECT_EQ(d.At(4, 3), clLime);
    EXPECT_EQ(d.At(3, 4), clBlue);
    EXPECT_EQ(d.At(7, 7), clBlack);
    EXPECT_EQ(d.At(8, 8), clWhite);

    // overlapping copy within one canvas: rows move up by one
    Surface o(4, 6);
    for (int y = 0; y < 6; ++y) o.C->SetPixels(1, y, TColor(y * 0x10));
    // Source and destination share rows 1..4. Row y must receive the old row y + 1; reading rows
    // that were already overwritten would repeat one colour.
    o.C->CopyRect(Rect(0, 0, 4, 5), o.C, Rect(0, 1, 4, 6));
    for (int y = 0; y < 5; ++y) EXPECT_EQ(o.At(1, y), TColor((y + 1) * 0x10));
    // and down by one
    o.C->CopyRect(Rect(0, 1, 4, 6), o.C, Rect(0, 0, 4, 5));
    // After the move up, row 0 held 0x10 and row 3 held 0x40. Moving down brings them to rows 1
    // and 4, so row y has y * 0x10 again.
    for (int y = 1; y < 5; ++y) EXPECT_EQ(o.At(1, y), TColor(y * 0x10));

    // source invert twice restores
    TBitmap b;
    b.SetSize(16, 16);
    Noise(b, 3);
    QImage before = b.Image().copy();
    TBitmap n;
    n.SetSize(8, 8);
    Noise(n, 4);
    b.Canvas()->SetCopyMode(cmSrcInvert);
    // The 8 x 8 noise is stretched to 12 x 12. The second copy cancels the first only if both pick
    // the same source pixel for each destination pixel.
    b.Canvas()->CopyRect(Rect(2, 2, 14, 14), n.Canvas(), Rect(0, 0, 8, 8));
    b.Canvas()->CopyRect(Rect(2, 2, 14, 14), n.Canvas(), Rect(0, 0, 8, 8));
    EXPECT_TRUE(b.Image() == before);
}

TEST(GraphicsBlit, CopyModes) {
    // The destination is 0x0FFF0F and the source 0x00F0F0. AND gives 0x00F000 and OR 0x0FFFFF;
    // cmNotSrcCopy inverts the source to 0xFF0F0F and cmDstInvert the destination to 0xF000F0.
    struct Case { TCopyMode Mode; TColor Expect; } cases[] = {
        {cmSrcCopy, 0x00F0F0}, {cmSrcInvert, 0x0FFF0F ^ 0x00F0F0}, {cmSrcAnd, 0x00F000},
        {cmSrcPaint, 0x0FFFFF}, {cmNotSrcCopy, 0xFF0F0F}, {cmDstInvert, 0xF000F0},
        {cmBlackness, 0}, {cmWhiteness, 0xFFFFFF}};
    TBitmap src;
    src.SetSize(2, 2);
    src.Canvas()->Brush()->SetColor(0x00F0F0);
    src.Canvas()->FillRect(Rect(0, 0, 2, 2));
    for (auto& k : cases) {
        Surface d(2, 2);
        d.C->Brush()->SetColor(0x0FFF0F);
        d.C->FillRect(Rect(0, 0, 2, 2));
        d.C->SetCopyMode(k.Mode);
        d.C->CopyRect(Rect(0, 0, 2, 2), src.Canvas(), Rect(0, 0, 2, 2));
        EXPECT_EQ(d.At(1, 1), k.Expect) << std::hex << k.Mode;
    }
}

TEST(GraphicsBlit, BrushCopyReplacesOnlyTheKeyColour) {
    TBitmap glyph;
    glyph.SetSize(4, 1);
    glyph.Canvas()->SetPixels(0, 0, clOlive);
    glyph.Canvas()->SetPixels(1, 0, clRed);
    glyph.Canvas()->SetPixels(2, 0, clOlive);
    glyph.Canvas()->SetPixels(3, 0, 0x008081);  // close to the key, kept
    Surface d(8, 2);
    d.C->Brush()->SetColor(clBlue);
    // Pixels in the key colour come out in the brush colour and the others as they are. The 4 x 1
    // glyph is doubled both ways, so source pixel 1 covers columns 2 and 3.
    d.C->BrushCopy(Rect(0, 0, 8, 2), &glyph, Rect(0, 0, 4, 1), clOlive);
    EXPECT_EQ(d.At(0, 0), clBlue);
    EXPECT_EQ(d.At(1, 1), clBlue);
    EXPECT_EQ(d.At(2, 0), clRed);
    EXPECT_EQ(d.At(3, 1), clRed);
    EXPECT_EQ(d.At(4, 0), clBlue);
    // The neighbouring shade differs from the key by one step in one channel and must survive: the
    // comparison allows no tolerance, also after stretching.
    EXPECT_EQ(d.At(6, 0), 0x008081);
    EXPECT_EQ(d.At(7, 1), 0x008081);
}

TEST(GraphicsBlit, MonochromeMaskAndEngravedLook) {
    // a glyph: black pixels on olive; its disabled look paints the highlight
    // where the glyph is black, through a monochrome mask and ROP 0xE20746
    TBitmap p;
    p.SetSize(3, 1);
    p.Canvas()->SetPixels(0, 0, clBlack);
    p.Canvas()->SetPixels(1, 0, clOlive);
    p.Canvas()->SetPixels(2, 0, clBlack);
    TBitmap m;
    // Works on a copy, as the conversion below changes the pixels and p keeps the coloured glyph.
    m.Assign(&p);
    m.Canvas()->Brush()->SetColor(clBlack);
    // With a black brush at this moment, the black glyph pixels become white in the mask and the
    // olive ones black, so white marks the places to be painted.
    m.SetMonochrome(true);
    EXPECT_TRUE(m.Monochrome());
    EXPECT_EQ(m.Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(m.Canvas()->Pixels(1, 0), clBlack);
    TBitmap r;
    r.SetSize(3, 1);
    r.Canvas()->Brush()->SetColor(clBtnFace);
    r.Canvas()->FillRect(Rect(0, 0, 3, 1));
    r.Canvas()->Brush()->SetColor(clBtnHighlight);
    r.Canvas()->SetBkColor(clWhite);
    r.Canvas()->SetTextColor(clBlack);
    // The operation gives D ^ (S & (P ^ D)): where the mask is white the brush colour results,
    // where it is black the destination stays. Background white and text black keep the mask's two
    // values as they are.
    r.Canvas()->BitBlt(0, 0, 3, 1, m.Canvas(), 0, 0, ROP_DSPDxax);
    EXPECT_EQ(r.Canvas()->Pixels(0, 0), 0xFFFFFF);
    EXPECT_EQ(r.Canvas()->Pixels(1, 0), 0xC0C0C0);
    EXPECT_EQ(r.Canvas()->Pixels(2, 0), 0xFFFFFF);
}

TEST(GraphicsBlit, TransparentDrawAndStretchDraw) {
    TBitmap g;
    g.SetSize(2, 2);
    g.Canvas()->Brush()->SetColor(clOlive);
    g.Canvas()->FillRect(Rect(0, 0, 2, 2));
    g.Canvas()->SetPixels(1, 0, clRed);
    g.SetTransparent(true);  // tmAuto: the bottom-left pixel's colour
    EXPECT_EQ(g.TransparentColor(), clOlive);
    Surface d(6, 6);
    // The olive pixels are left out, so the white surface shows at (1, 1) and the red one lands at
    // (2, 1).
    d.C->Draw(1, 1, &g);
    EXPECT_EQ(d.At(1, 1), clWhite);
    EXPECT_EQ(d.At(2, 1), clRed);
    g.SetTransparent(false);
    // Each source pixel covers 2 x 2 here: the red one at (1, 0) takes columns 4..5 and rows 2..3.
    // With transparency off, olive is painted like other colours.
    d.C->StretchDraw(Rect(2, 2, 6, 6), &g);
    EXPECT_EQ(d.At(2, 2), clOlive);
    EXPECT_EQ(d.At(5, 3), clRed);
    EXPECT_EQ(d.At(5, 5), clOlive);
}

// ---------------------------------------------------------------------------
TEST(GraphicsClip, ClipPersistsOriginAndBaseClip) {
    Surface s(20, 20);
    EXPECT_EQ(s.C->ClipRect(), TRect(0, 0, 20, 20));
    s.C->SetClipRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(s.C->ClipRect(), TRect(5, 5, 10, 10));
    s.C->Brush()->SetColor(clRed);
    s.C->FillRect(Rect(0, 0, 20, 20));
    s.C->Rectangle(0, 0, 20, 20);  // still clipped on the next call
    EXPECT_EQ(s.Ink(), TRect(5, 5, 10, 10));
    // Closing the painter throws away the painter's own state, so the clip has to be kept by the
    // canvas and set again on the next one.
    s.C->Release();  // a closed painter keeps the clip too
    s.C->Brush()->SetColor(clBlue);
    s.C->FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(s.Ink(), TRect(5, 5, 10, 10));
    s.C->NoClip();
    s.C->FillRect(Rect(0, 0, 2, 2));
    // (0, 0) was outside the old clip, and blue there shows that NoClip really lifted it.
    EXPECT_EQ(s.At(0, 0), clBlue);

    // a windowless child at (4, 6) of size 8x5 on its parent's surface
    Surface p(20, 20);
    // A second canvas on the same image, with its own origin and clip; the two draw alternately
    // below.
    TCanvas child(&p.Bmp.Image());
    child.SetOrigin(4, 6);
    child.SetBaseClip(Rect(4, 6, 12, 11));
    // The base clip is given in image coordinates, but ClipRect answers in the child's own: 12 - 4
    // = 8 wide and 11 - 6 = 5 high, starting at 0, 0.
    EXPECT_EQ(child.ClipRect(), TRect(0, 0, 8, 5));
    child.Brush()->SetColor(clLime);
    child.FillRect(Rect(-10, -10, 50, 50));
    // The fill asked for far more than the child owns; the base clip keeps it off the parent's
    // pixels.
    EXPECT_EQ(p.Ink(), TRect(4, 6, 12, 11));
    child.SetPixels(0, 0, clRed);
    EXPECT_EQ(p.At(4, 6), clRed);
    EXPECT_EQ(child.Pixels(0, 0), clRed);
    EXPECT_EQ(child.Pixels(9, 0), -1);  // outside the clip
    // the parent canvas takes the device back
    p.C->SetPixels(0, 0, clBlack);
    EXPECT_EQ(p.At(0, 0), clBlack);
    // The child draws again after the parent has used the image in between, and (1, 0) must still
    // land at (4 + 1, 0 + 6): its origin outlives the change.
    child.SetPixels(1, 0, clRed);
    EXPECT_EQ(p.At(5, 6), clRed);
    // Closes the child's painter while the bitmap it works on still exists.
    child.Release();
}

TEST(GraphicsCanvas, OnChangeAndRebinding) {
    QImage a(10, 10, QImage::Format_RGB32), b(5, 5, QImage::Format_RGB32);
    a.fill(0xFFFFFFFFu);
    b.fill(0xFFFFFFFFu);
    TCanvas c(&a);
    int changes = 0;
    c.OnChange = [&](TObject* s) {
        EXPECT_EQ(s, &c);
        ++changes;
    };
    // A change of the brush is not a drawing and does not count; the three calls that follow raise
    // the event once each.
    c.Brush()->SetColor(clRed);
    c.FillRect(Rect(0, 0, 2, 2));
    c.Rectangle(2, 2, 5, 5);
    c.TextOut(0, 0, "x");
    EXPECT_EQ(changes, 3);
    c.SetImage(&b);
    c.FillRect(Rect(0, 0, 5, 5));
    c.SetImage(&a);
    a = QImage(30, 30, QImage::Format_RGB32);  // re-allocated while unbound... rebind
    a.fill(0xFFFFFFFFu);
    // The address of a is the same as before although its buffer is new. A canvas that skips
    // binding when the pointer is equal would go on drawing into the old pixels.
    c.SetImage(&a);
    c.FillRect(Rect(20, 20, 30, 30));
    c.Release();
    // (25, 25) exists only in the enlarged image, so red there proves that the new buffer was
    // used; b keeps the fill it got while it was bound.
    EXPECT_EQ(a.pixel(25, 25), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(4, 4), 0xFFFF0000u);
}

// ---------------------------------------------------------------------------
TEST(GraphicsHelpers, Frame3DAndButtonFace) {
    Surface s(10, 10);
    TRect r(1, 1, 9, 9);
    // Draws one ring and shrinks r by it, so a caller can go on with the next frame or the inside.
    Frame3D(s.C, r, clWhite, clGray, 1);
    EXPECT_EQ(r, TRect(2, 2, 8, 8));
    s.C->Brush()->SetColor(clBlack);
    s.C->FillRect(Rect(0, 0, 10, 1));  // mark row 0 so white frame pixels differ from background
    Surface t(10, 10);
    t.C->Brush()->SetColor(clBlack);
    // On black, both frame colours stand out, and pixels that were not drawn, such as (9, 9) and
    // (2, 2), can be told from them.
    t.C->FillRect(Rect(0, 0, 10, 10));
    TRect q(1, 1, 9, 9);
    Frame3D(t.C, q, clWhite, clGray, 1);
    EXPECT_EQ(t.At(1, 1), clWhite);
    EXPECT_EQ(t.At(8, 1), clGray);   // top right belongs to the bottom colour
    EXPECT_EQ(t.At(7, 1), clWhite);
    EXPECT_EQ(t.At(1, 8 - 1), clWhite);
    EXPECT_EQ(t.At(1, 8), clGray);   // bottom left too
    EXPECT_EQ(t.At(8, 8), clGray);
    EXPECT_EQ(t.At(6, 1), clWhite);
    EXPECT_EQ(t.At(9, 9), clBlack);
    EXPECT_EQ(t.At(2, 2), clBlack);
    TRect w2(0, 0, 10, 10);
    // A width of 2 makes two nested rings: (1, 1) belongs to the inner ring's top left in red and
    // (8, 8) to its bottom right in blue.
    Frame3D(t.C, w2, clRed, clBlue, 2);
    EXPECT_EQ(w2, TRect(2, 2, 8, 8));
    EXPECT_EQ(t.At(1, 1), clRed);
    EXPECT_EQ(t.At(8, 8), clBlue);

    Surface b(12, 10);
    TRect face = DrawButtonFace(b.C, Rect(0, 0, 12, 10), 1, bsNew, false, false, false);
    // The raised face loses one pixel at the top and left and two at the bottom and right, where
    // black and grey lie side by side: 12 - 2 = 10 and 10 - 2 = 8.
    EXPECT_EQ(face, TRect(1, 1, 10, 8));
    EXPECT_EQ(b.At(0, 0), clWhite);
    EXPECT_EQ(b.At(11, 9), clBlack);
    EXPECT_EQ(b.At(10, 8), clGray);
    EXPECT_EQ(b.At(5, 5), clSilver);
    TRect down = DrawButtonFace(b.C, Rect(0, 0, 12, 10), 1, bsNew, false, true, false);
    // Pressed, the face moves by one to the right and down and keeps its size of 9 x 7, so a
    // caption centred in it moves along.
    EXPECT_EQ(down, TRect(2, 2, 11, 9));
    EXPECT_EQ(b.At(0, 0), clBlack);
    EXPECT_EQ(b.At(11, 9), clWhite);
    EXPECT_EQ(b.At(1, 1), clGray);
    EXPECT_EQ(b.At(5, 5), clSilver);
    TRect old = DrawButtonFace(b.C, Rect(0, 0, 12, 10), 2, bsWin31, true, false, false);
    EXPECT_EQ(old, TRect(1, 1, 10, 8));
    // The pressed button left this corner black, so silver here was put down by this call; the
    // rounded corner is painted over and not merely skipped.
    EXPECT_EQ(b.At(0, 0), clSilver);  // rounded corner
    EXPECT_EQ(b.At(1, 0), clBlack);
    EXPECT_EQ(b.At(1, 1), clWhite);
    TestSupport::SavePng(b.Bmp, "graphics_button_face");
}

// A picture of every primitive, to be looked at (build/test-output/graphics_gallery.png).
TEST(GraphicsGallery, DrawsEveryPrimitive) {
    Surface s(240, 160);
    TCanvas* c = s.C;
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, 240, 160));
    c->Brush()->SetColor(clYellow);
    c->Rectangle(5, 5, 45, 35);
    c->Brush()->SetColor(clLime);
    c->Ellipse(50, 5, 90, 35);
    c->Brush()->SetColor(clAqua);
    c->RoundRect(95, 5, 135, 35, 10, 10);
    c->Brush()->SetColor(clRed);
    c->Pie(140, 5, 180, 45, 180, 25, 160, 5);
    c->Brush()->SetColor(clFuchsia);
    c->Chord(185, 5, 235, 45, 235, 25, 185, 25);
    c->Arc(185, 50, 235, 90, 185, 70, 235, 70);
    TPoint star[] = {{20, 45}, {30, 75}, {5, 55}, {35, 55}, {10, 75}};
    c->Brush()->SetColor(clNavy);
    c->Polygon(star, 5);
    c->Pen()->SetStyle(psDot);
    c->Brush()->SetStyle(bsClear);
    // Dotted lines side by side, at x = 45 up to 125, with a clear brush, so the gaps show the
    // grey below.
    for (int x = 45; x < 130; x += 10) {
        c->MoveTo(x, 45);
        c->LineTo(x, 80);
    }
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(2);
    c->Pen()->SetColor(clMaroon);
    c->MoveTo(135, 50);
    c->LineTo(180, 90);
    c->Pen()->SetWidth(1);
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-13);
    c->TextOut(5, 90, "Arial -13: Hello 0123");
    c->Font()->SetName("Courier New");
    c->Font()->SetStyle({fsBold});
    c->TextOut(5, 106, "Courier bold");
    c->Font()->SetStyle({});
    c->Font()->SetName("Arial");
    c->Brush()->SetColor(clWhite);
    c->TextRect(Rect(120, 100, 180, 116), 122, 101, "TextRect clipped");
    // The returned inside is used for the caption that follows, the way a button would place its
    // text.
    TRect face = DrawButtonFace(c, Rect(5, 125, 65, 150), 1, bsNew, false, false, false);
    c->Brush()->SetStyle(bsClear);
    c->DrawText("OK", face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawButtonFace(c, Rect(70, 125, 130, 150), 1, bsNew, false, true, false);
    TRect fr(140, 125, 200, 150);
    Frame3D(c, fr, clGray, clWhite, 2);
    c->Font()->SetOrientation(900);
    c->TextOut(215, 155, "Up");
    // Set back so that the font is upright again for drawing added after this point.
    c->Font()->SetOrientation(0);
    TestSupport::SavePng(s.Bmp, "graphics_gallery");
    // The one pixel checked lies outside all of the shapes and holds the button face colour,
    // silver; the rest is for the eye.
    EXPECT_EQ(s.At(0, 0), clSilver);
}

// Lines are written straight into an unshared image and through the painter
// when the image is shared; both give the same pixels.
TEST(GraphicsCanvas, SharedImageDrawsTheSame) {
    QImage a(40, 40, QImage::Format_RGB32), b(40, 40, QImage::Format_RGB32);
    a.fill(0xFFFFFFFFu);
    b.fill(0xFFFFFFFFu);
    TCanvas ca(&a), cb(&b);
    auto draw = [](TCanvas& c) {
        // The clip cuts the lines on all sides, so both ways of writing must cut at the same
        // pixels.
        c.SetClipRect(Rect(2, 2, 35, 38));
        c.Pen()->SetMode(pmXor);
        c.Pen()->SetColor(0x00FF80);
        TPoint zig[] = {{0, 0}, {39, 13}, {5, 39}, {30, 1}};
        c.Polyline(zig, 4);
        c.Pen()->SetMode(pmCopy);
        // The dash pattern has to run alike in both, including the stretch of the line before it
        // enters the clip.
        c.Pen()->SetStyle(psDashDot);
        c.MoveTo(0, 30);
        c.LineTo(39, 20);
    };
    draw(ca);
    cb.Painter();          // painter open, then the image is shared
    // Shares b's buffer and is not used otherwise; it has to live until draw(cb) is done, as the
    // image counts as shared only that long.
    QImage hold = b;
    draw(cb);
    cb.Release();
    ca.Release();
    // Both painters are closed by now, so the images are complete when they are compared.
    EXPECT_TRUE(a == b);
}

TEST(GraphicsCanvas, FloodFillStopsAtTheBorderOrFillsTheSurface) {
    Surface s(12, 12);
    s.C->Brush()->SetStyle(bsClear);
    s.C->Rectangle(2, 2, 9, 9);
    s.C->Brush()->SetColor(clRed);
    s.C->FloodFill(5, 5, clBlack, fsBorder);
    // The outline covers 2..8 both ways, 7 x 7, and leaves 5 x 5 inside. Border mode paints until
    // it meets black, whatever colour lies in between.
    EXPECT_EQ(s.Count(clRed), 5 * 5);
    EXPECT_EQ(s.At(2, 2), clBlack);
    EXPECT_EQ(s.At(0, 0), clWhite);
    s.C->Brush()->SetColor(clBlue);
    s.C->FloodFill(0, 0, clWhite, fsSurface);  // the white outside, not the red inside
    // 12 x 12 is 144, and the framed square with its red inside takes 7 x 7 = 49 of it.
    EXPECT_EQ(s.Count(clBlue), 144 - 49);
    EXPECT_EQ(s.Count(clRed), 25);
}

// Every closed shape covers its box without the right and bottom edges; with a
// clear pen it is one pixel smaller.
TEST(GraphicsCanvas, ShapesFillTheirBoxExactly) {
    enum Kind { Rect_, Ell, Round, PieFull, ChordFull, ArcFull };
    for (Kind k : {Rect_, Ell, Round, PieFull, ChordFull, ArcFull})
        for (bool pen : {true, false}) {
            // An arc has an outline and no inside, so there is nothing to measure without a pen.
            if (k == ArcFull && !pen) continue;
            Surface s(30, 30);
            s.C->Brush()->SetColor(clRed);
            if (!pen) s.C->Pen()->SetStyle(psClear);
            switch (k) {
                case Rect_: s.C->Rectangle(3, 4, 23, 20); break;
                case Ell: s.C->Ellipse(3, 4, 23, 20); break;
                case Round: s.C->RoundRect(3, 4, 23, 20, 6, 6); break;
                case PieFull: s.C->Pie(3, 4, 23, 20, 23, 12, 23, 12); break;
                // The two points are equal and lie off the ellipse; equal directions mean a full
                // turn for the chord as for the pie and the arc, so the whole ellipse is expected.
                case ChordFull: s.C->Chord(3, 4, 23, 20, 0, 0, 0, 0); break;
                case ArcFull: s.C->Arc(3, 4, 23, 20, 3, 12, 3, 12); break;
            }
            EXPECT_EQ(s.Ink(), pen ? TRect(3, 4, 23, 20) : TRect(3, 4, 22, 19)) << "shape " << k << " pen " << pen;
        }
}

TEST(GraphicsCanvas, LinesDrawTheSamePixelsWhenOnlyAPartIsVisible) {
    // styled and solid one-pixel lines, joined in a polyline so the dash
    // pattern runs on across segments that leave the visible part, and focus frames
    std::mt19937 rng(9);
    // Both ends are included: Hi - Lo + 1 values starting at Lo. The fixed seed keeps the shapes
    // the same from run to run.
    auto r = [&](int Lo, int Hi) { return Lo + int(rng() % unsigned(Hi - Lo + 1)); };
    for (int i = 0; i < 120; ++i) {
        std::vector<TPoint> pts;
        // Two to five points, many of them beyond the 120 x 100 surface, so segments enter and
        // leave the visible part and some miss it altogether.
        for (int k = r(2, 5); k > 0; --k) pts.push_back(TPoint(r(-60, 180), r(-60, 160)));
        TPenStyle style = TPenStyle(i % 5);  // solid, dash, dot, dash-dot, dash-dot-dot
        int ox = r(0, 80), oy = r(0, 70);
        bool clip = i % 3 == 0;
        auto draw = [&](TCanvas* C) {
            C->Pen()->SetStyle(style);
            C->Pen()->SetColor(clBlue);
            C->Brush()->SetColor(clYellow);  // the gaps of a styled pen
            C->Polyline(pts);
            C->MoveTo(pts[0].X, pts[0].Y);
            C->LineTo(pts.back().X + 3, pts.back().Y - 7);
            C->DrawFocusRect(TRect(pts[0].X, pts[0].Y, pts[0].X + 70, pts[0].Y + 50));
        };
        Surface whole(120, 100), part(40, 30);
        draw(whole.C);
        // Moves the drawing so that point (ox, oy) falls on pixel (0, 0) of the small surface,
        // which then acts as a 40 x 30 window on the large one.
        part.C->SetOrigin(-ox, -oy);
        // The clip is given in drawing coordinates, hence the added ox and oy; on the small
        // surface it covers columns 5..29 and rows 4..21.
        if (clip) part.C->SetClipRect(TRect(ox + 5, oy + 4, ox + 30, oy + 22));
        draw(part.C);
        int bad = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                bool shown = !clip || (x >= 5 && x < 30 && y >= 4 && y < 22);
                // Inside the clip the small surface must match the large one at the shifted place;
                // outside it must be untouched. The window reaches 80 + 39 = 119 and 70 + 29 = 99
                // at most, so it stays on the large surface.
                TColor want = shown && x + ox < 120 && y + oy < 100 ? whole.At(x + ox, y + oy) : clWhite;
                bad += part.At(x, y) != want;
            }
        EXPECT_EQ(bad, 0) << "polyline " << i << " style " << style;
    }
    // a dotted line a hundred million pixels long walks only what is seen
    Surface s(60, 40);
    s.C->Pen()->SetStyle(psDot);
    s.C->MoveTo(-100000000, -50000000);
    s.C->LineTo(100000000, 50000000);
    // The line passes through (0, 0) with a slope of one half and crosses the surface over its
    // full width of 60. With half of the pattern drawn, more than 10 black pixels are sure to be
    // seen.
    EXPECT_GT(s.Count(clBlack), 10);
    Surface f(60, 40);
    f.C->DrawFocusRect(TRect(-100000000, -100000000, 100000000, 35));
    // The rectangle ends before 35, so row 34 is its last and the other three edges are out of
    // sight: 60 columns, half of them drawn.
    EXPECT_EQ(f.Count(clBlack), 30) << "every other pixel of the bottom edge";
}

TEST(GraphicsCanvas, CurvesDrawTheSamePixelsWhenOnlyAPartIsVisible) {
    // a shape drawn on a canvas that shows only a part of it (an offset, a
    // clip) gives the pixels the whole canvas has there
    std::mt19937 rng(5);
    auto r = [&](int Lo, int Hi) { return Lo + int(rng() % unsigned(Hi - Lo + 1)); };
    for (int i = 0; i < 80; ++i) {
        // The ranges of the corners overlap, so x2 can be smaller than x1 and y2 smaller than y1;
        // such reversed boxes have to give matching pixels too.
        int kind = i % 4, x1 = r(-20, 60), y1 = r(-20, 50), x2 = r(20, 140), y2 = r(10, 120);
        int x3 = r(-10, 130), y3 = r(-10, 110), x4 = r(-10, 130), y4 = r(-10, 110);
        int pw = r(1, 4), ox = r(0, 80), oy = r(0, 70);
        // The shape repeats after 4, the clear pen after 5 and the clip after 3, so the
        // combinations repeat after 60, and 80 rounds cover each at least once.
        bool clear = i % 5 == 0, clip = i % 3 == 0;
        auto draw = [&](TCanvas* C) {
            C->Pen()->SetWidth(pw);
            C->Pen()->SetColor(clBlue);
            if (clear) C->Pen()->SetStyle(psClear);
            C->Brush()->SetColor(clRed);
            switch (kind) {
                case 0: C->Ellipse(x1, y1, x2, y2); break;
                case 1: C->Arc(x1, y1, x2, y2, x3, y3, x4, y4); break;
                case 2: C->Pie(x1, y1, x2, y2, x3, y3, x4, y4); break;
                default: C->Chord(x1, y1, x2, y2, x3, y3, x4, y4); break;
            }
        };
        Surface whole(120, 100), part(40, 30);
        draw(whole.C);
        part.C->SetOrigin(-ox, -oy);
        if (clip) part.C->SetClipRect(TRect(ox + 5, oy + 4, ox + 30, oy + 22));
        draw(part.C);
        int bad = 0;
        // The differing pixels are summed up and reported once for each shape; the shape number is
        // enough to repeat the case, as the seed is fixed.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                bool shown = !clip || (x >= 5 && x < 30 && y >= 4 && y < 22);
                TColor want = shown && x + ox < 120 && y + oy < 100 ? whole.At(x + ox, y + oy) : clWhite;
                bad += part.At(x, y) != want;
            }
        EXPECT_EQ(bad, 0) << "shape " << i << " kind " << kind;
    }
    // boxes far larger than the canvas cost no more than the visible part
    Surface s(60, 40);
    s.C->Brush()->SetColor(clRed);
    s.C->Ellipse(-2000000, 10, 2000000, 30);
    s.C->Arc(-2000000, -2000000, 2000000, 2000000, 0, 0, 0, 0);
    s.C->Pie(-1000000, -1000000, 1000000, 1000000, 2000000, 0, 0, -2000000);
    // Ellipse rows 10..29 cross the surface and hold this point. The circle's outline is two
    // million pixels away and the pie lies above it, so neither may change the red.
    EXPECT_EQ(s.At(30, 20), clRed);
}

TEST(GraphicsCanvas, FarCornersCostOnlyTheVisiblePixels) {
    // boxes of +-2^27 .. +-2^31 around the middle of a small canvas: the
    // radials' walk must neither overflow nor step through the far corners
    for (int64_t R : {int64_t(1) << 27, int64_t(1) << 30, (int64_t(1) << 31) - 64}) {
        // Worked out in 64 bits and then narrowed: with the largest R, hi is 2^31 - 32 and lo is
        // -2^31 + 96. Both fit into an int, but their difference does not.
        const int lo = int(32 - R), hi = int(32 + R);
        for (int kind = 0; kind < 3; ++kind) {
            Surface s(64, 64);
            s.C->Brush()->SetColor(clRed);
            const auto t0 = std::chrono::steady_clock::now();
            // from the east radial counter-clockwise to the north one
            if (kind == 0) s.C->Pie(lo, lo, hi, hi, hi, 32, 32, lo);
            if (kind == 1) s.C->Chord(lo, lo, hi, hi, hi, 32, 32, lo);
            if (kind == 2) s.C->Arc(lo, lo, hi, hi, hi, 32, 32, lo);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // Stepping through pixels that are out of sight would mean at least 2^27 steps and
            // take far longer than this limit; the clock covers the drawing call alone.
            EXPECT_LT(ms, 10.0) << R << " kind " << kind;
            if (kind == 0) {
                // the upper right quarter, its two radials through the middle
                for (int i = 40; i < 64; ++i) EXPECT_EQ(s.At(i, 31), clBlack) << i;
                // The box ends before hi, so its middle falls between pixels 31 and 32, and the
                // radials are drawn on 31. This one runs upwards, from row 23 to the top edge.
                for (int i = 0; i < 24; ++i) EXPECT_EQ(s.At(31, i), clBlack) << i;
                EXPECT_EQ(s.At(50, 10), clRed);
                EXPECT_EQ(s.At(10, 50), clWhite);
                EXPECT_EQ(s.At(50, 50), clWhite);
            } else {
                // The chord joins the east and north ends and passes the middle at about 0.7 R,
                // and the arc at R, so a 64 x 64 surface around the middle stays white.
                EXPECT_EQ(s.Count(clWhite), 64 * 64) << "chord and arc lie far outside, kind " << kind;
            }
        }
    }
}
