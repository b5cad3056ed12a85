// Shared fixture of the Vandmisc tests: a shown form, a fresh timer service per
// test case, and small pixel and input helpers.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandmisc.h"

namespace VandmiscTest {

// The mask drops everything above the 24 colour bits, so pixels compare directly with plain RGB
// colours.
inline TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

inline int CountColour(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    // The rectangle is clipped to the image, and Right and Bottom are exclusive: (0, 0, 2, 2)
    // covers four pixels.
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, x, y) == C) ++n;
    return n;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Shutting down and starting again discards timer entries left by an earlier test.
        // TearDown does the same, but only after the form and its controls are gone.
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        Form = new TForm(nullptr);
        Form->SetClientWidth(420);
        Form->SetClientHeight(240);
        Form->SetColor(clSilver);
    }
    void TearDown() override {
        delete Form;
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearDialogs();
    }
    // The form is both owner and parent, so deleting it in TearDown frees the control; a test must
    // not keep the pointer beyond that.
    template <class T> T* Make(int X = 0, int Y = 0) {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetLeft(X);
        c->SetTop(Y);
        return c;
    }
    void ShowForm() {
        Form->Show();
        Settle();
    }
    static void Settle() {
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        // The second pass delivers events that painting may have posted.
        QCoreApplication::processEvents();
    }
    static QImage Shown(TWinControl* C) {
        TestSeams::FlushPaints();
        return *C->SurfaceImage();
    }
    // The form with its windowed children's surfaces laid over it.
    QImage Composite() {
        TestSeams::FlushPaints();
        // A deep copy, so drawing the children does not alter the form's own surface. Only direct
        // children are drawn, in control order, later ones on top.
        QImage img = Form->SurfaceImage()->copy();
        QPainter p(&img);
        for (int i = 0; i < Form->ControlCount(); ++i)
            if (auto* w = dynamic_cast<TWinControl*>(Form->Controls(i)))
                if (w->Visible() && w->SurfaceImage()) p.drawImage(w->Left(), w->Top(), *w->SurfaceImage());
        p.end();
        return img;
    }
    // The cast keeps characters above 127 positive: where char is signed, 0xE4 would otherwise
    // arrive as -28 instead of 228.
    static void Char(TWinControl* C, char Ch) { C->Perform(WM_CHAR, static_cast<unsigned char>(Ch), 1); }
    static void Chars(TWinControl* C, const std::string& S) {
        for (char ch : S) Char(C, ch);
    }
    static std::vector<std::string> DialogTexts() {
        std::vector<std::string> v;
        for (const auto& d : TestSeams::Dialogs()) v.push_back(d.Text);
        return v;
    }

    TForm* Form = nullptr;
};

}  // namespace VandmiscTest
