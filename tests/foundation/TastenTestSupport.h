// Test helpers for the buttons and spin boxes: a fixture with a form on a
// fresh timer service, mouse presses, pixel reads and saving the pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>

#include "Forms.h"
#include "Tasten.h"
#include "TestSupport.h"

namespace TastenTest {

inline TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

inline TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// What the control shows now, without running a pending paint.
inline QImage Shown(TWinControl* C) { return *C->SurfaceImage(); }

// Pixels of colour C inside R (the part of R on the image).
inline int CountColour(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, Img.height()); ++y)
        for (int x = std::max(R.Left, 0); x < std::min(R.Right, Img.width()); ++x)
            if (At(Img, x, y) == C) ++n;
    return n;
}

// Saves the picture, and a copy enlarged three times for looking at details.
inline void SaveBoth(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 3, Img.height() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x3");
}

// A form of the given client size and colour (clNone keeps the form's own),
// with the timer service and blink phase started afresh before and after.
class FormTest : public ::testing::Test {
protected:
    FormTest(int ClientWidth, int ClientHeight, TColor Color = clSilver)
        : FClientWidth(ClientWidth), FClientHeight(ClientHeight), FColor(Color) {}
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        Form = new TForm(nullptr);
        Form->SetClientWidth(FClientWidth);
        Form->SetClientHeight(FClientHeight);
        if (FColor != clNone) Form->SetColor(FColor);
    }
    void TearDown() override {
        delete Form;
        VandorFinalization();
        VandorInitialization();
    }
    // A left click at (5, 5): press and release.
    static void Press(TControl* C) { C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(5, 5)); }
    static void Release(TControl* C) { C->Perform(WM_LBUTTONUP, 0, PointToLParam(5, 5)); }

    TForm* Form = nullptr;

private:
    int FClientWidth, FClientHeight;
    TColor FColor;
};

}  // namespace TastenTest
