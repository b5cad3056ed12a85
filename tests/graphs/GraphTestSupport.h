// Test helpers for the graph components: a probe around the y/t recorder that
// paints into its surface on request and hands the protected mouse handlers
// and readout texts to the tests, a fixture with a fresh timer service, and
// pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "Graphics.h"
#include "TestSupport.h"
#include "Vandor.h"
#include "Ytgraph.h"

namespace GraphTest {

class TYtProbe : public TytGraph {
public:
    explicit TYtProbe(TComponent* AOwner = nullptr) : TytGraph(AOwner) {}
    QImage Render() {
        Invalidate();
        PaintSurface();
        return *SurfaceImage();
    }
    QImage Shown() { return SurfaceImage()->copy(); }
    void Down(TMouseButton B, TShiftState S, int X, int Y) { MouseDown(B, S, X, Y); }
    void Move(TShiftState S, int X, int Y) { MouseMove(S, X, Y); }
    void Up(TMouseButton B, TShiftState S, int X, int Y) { MouseUp(B, S, X, Y); }
    // Down, moves in steps to the end point, up.
    void Drag(TMouseButton B, TShiftState Held, int X1, int Y1, int X2, int Y2) {
        Down(B, Held, X1, Y1);
        for (int i = 1; i <= 4; ++i) Move(Held, X1 + (X2 - X1) * i / 4, Y1 + (Y2 - Y1) * i / 4);
        Up(B, {}, X2, Y2);
    }
    AnsiString XText(Double V, bool Rel) { return ReadoutX(V, Rel); }
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TytGraph::Paint();
    }
};

class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
    void TearDown() override {
        SetNowSource(nullptr);
        VandorFinalization();
        VandorInitialization();
    }
};

inline TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// Pixels of Colour inside R.
inline int CountColour(const QImage& Img, const TRect& R, TColor Colour) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if (x >= 0 && y >= 0 && x < Img.width() && y < Img.height() && At(Img, x, y) == (Colour & 0xFFFFFF)) ++n;
    return n;
}

inline void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 2, Img.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x2");
}

}  // namespace GraphTest
