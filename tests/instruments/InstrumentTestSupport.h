// Test helpers for the instruments: a probe that paints a component into its
// surface on request, a fixture that starts the timer service afresh for every
// case, and pixel and timer-entry readers.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "Graphics.h"
#include "Vandor.h"

namespace InstrumentTest {

template <class Base> class TProbe : public Base {
public:
    explicit TProbe(TComponent* AOwner = nullptr) : Base(AOwner) {}
    QImage Render() {
        this->Invalidate();
        this->PaintSurface();
        return *this->SurfaceImage();
    }
    QImage Shown() { return *this->SurfaceImage(); }
};

// Every case starts the timer service afresh: the first blinker registered
// gets phase 0 and runs on the tick that inverts BlinkHigh.
class FreshTimerService : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
    }
    void TearDown() override {
        VandorFinalization();
        VandorInitialization();
    }
};

inline TColor At(const QImage& Img, TPoint P) { return QRgbToColor(Img.pixel(P.X, P.Y)) & 0xFFFFFF; }

inline bool TimerActive(Integer Id) {
    TEventRec e;
    return GetTimerEntry(Id, e) && e.Active;
}

}  // namespace InstrumentTest
