// Helpers of the program tests: a fresh timer service per test, and running a
// step inside the modal loop that a handler is about to open.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "TestSupport.h"

#include "Forms.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "Vandor.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearDialogs();
        TestSeams::ClearCommonDialogs();
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        TestSeams::SetDialogHandler(nullptr);
        TestSeams::SetCommonDialogHandler(nullptr);
        VandorFinalization();
        VandorInitialization();
    }
};

// Runs Step once the event loop turns (inside a modal loop opened meanwhile).
inline void Soon(std::function<void()> Step) { QTimer::singleShot(0, std::move(Step)); }

// What the last one-page print job drew into its PDF file: the page rendered
// back with pdftoppm at 48 dpi (half a canvas pixel) and the bounds of
// everything on it that is not white.
struct TPrintedPicture {
    QSize Page;
    QRect Ink;
};
inline TPrintedPicture PrintedPicture(const std::string& Pdf, const std::string& Stem) {
    const QString Prefix = QString::fromStdString(Pdf + "." + Stem);
    QProcess P;
    P.start("pdftoppm", {"-png", "-r", "48", "-singlefile", QString::fromStdString(Pdf), Prefix});
    EXPECT_TRUE(P.waitForFinished(30000));
    QImage Img(Prefix + ".png");
    Img = Img.convertToFormat(QImage::Format_RGB32);
    TestSupport::SavePng(Img, "print_" + Stem + ".png");
    int L = Img.width(), T = Img.height(), R = -1, B = -1;
    for (int y = 0; y < Img.height(); ++y)
        for (int x = 0; x < Img.width(); ++x) {
            const QRgb C = Img.pixel(x, y);
            if (qRed(C) >= 240 && qGreen(C) >= 240 && qBlue(C) >= 240) continue;
            L = std::min(L, x), T = std::min(T, y), R = std::max(R, x), B = std::max(B, y);
        }
    return {Img.size(), R < 0 ? QRect() : QRect(QPoint(L, T), QPoint(R, B))};
}

// A snapshot of Width x Height printed as large as the page allows: it fills
// the page in one direction, keeps its aspect and stands in the middle.
inline void ExpectFitsThePage(const std::string& Pdf, int Width, int Height, const std::string& Stem) {
    const TPrintedPicture P = PrintedPicture(Pdf, Stem);
    ASSERT_FALSE(P.Ink.isEmpty()) << Stem << ": nothing printed";
    const QSize Pg = P.Page;
    const QRect& I = P.Ink;
    EXPECT_TRUE(I.width() >= Pg.width() - 3 || I.height() >= Pg.height() - 3)
        << Stem << ": " << I.width() << " x " << I.height() << " on a page of " << Pg.width() << " x " << Pg.height();
    const double Want = double(Width) / Height, Got = double(I.width()) / I.height();
    EXPECT_NEAR(Got / Want, 1.0, 0.03) << Stem << ": aspect " << Got << " for " << Width << " x " << Height;
    EXPECT_NEAR(I.center().x(), Pg.width() / 2.0, 3) << Stem;
    EXPECT_NEAR(I.center().y(), Pg.height() / 2.0, 3) << Stem;
}

// A demonstration form F of vandor_t made and shown for each test.
template <class F> class DemoFormTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Form.reset(new F(nullptr));
        Form->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        Form.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<F> Form;
};
