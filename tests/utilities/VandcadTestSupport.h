// Shared fixture of the CAD window tests: a shown form with one TDrawWin
// whose frame is switched off, so that its display rectangle is its client
// area, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandcad.h"

namespace VandcadTest {

inline TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

inline int CountColour(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, x, y) == C) ++n;
    return n;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        SavedEnglish = english;
        english = false;
        Form = new TForm(nullptr);
        Form->SetClientWidth(720);
        Form->SetClientHeight(520);
        W = new TDrawWin(Form);
        W->SetParent(Form);
        W->SetBevelOut(bvNone);
        W->SetBorderWidth(0);
        W->SetBounds(0, 0, 594, 420);  // display 594 x 420: the A4 sheet at about 2 px per mm
    }
    void TearDown() override {
        delete Form;
        english = SavedEnglish;
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearDialogs();
    }
    void Show() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }
    QImage Shown() {
        TestSeams::FlushPaints();
        return W->SurfaceImage()->copy();
    }
    // Repaints and returns the picture.
    QImage Repainted() {
        W->Invalidate();
        return Shown();
    }
    TForm* Form = nullptr;
    TDrawWin* W = nullptr;
    Boolean SavedEnglish = false;
};

}  // namespace VandcadTest
