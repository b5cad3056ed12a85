// Test helpers for the potentiometers and selector switches: a probe that
// paints a control and sends it mouse messages, an event counter, and saving
// the pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "Potis.h"
#include "TestSupport.h"

namespace PotisTest {

template <class Base> class TProbe : public Base {
public:
    explicit TProbe(TComponent* AOwner = nullptr) : Base(AOwner) {}
    // What the control shows after a full paint.
    QImage Render() {
        this->Invalidate();
        this->PaintSurface();
        return *this->SurfaceImage();
    }
    QImage Shown() { return *this->SurfaceImage(); }
    void Down(int X, int Y, WPARAM Keys = MK_LBUTTON) { this->Perform(WM_LBUTTONDOWN, Keys, PointToLParam(X, Y)); }
    void Move(int X, int Y, WPARAM Keys = MK_LBUTTON) { this->Perform(WM_MOUSEMOVE, Keys, PointToLParam(X, Y)); }
    void Up(int X, int Y) { this->Perform(WM_LBUTTONUP, 0, PointToLParam(X, Y)); }
    void Down(TPoint P, WPARAM Keys = MK_LBUTTON) { Down(P.X, P.Y, Keys); }
    void Move(TPoint P, WPARAM Keys = MK_LBUTTON) { Move(P.X, P.Y, Keys); }
    void Up(TPoint P) { Up(P.X, P.Y); }
};

// Counts the three events, checks their Sender and, given Read, records the
// value or position at each onChanging.
struct TEvents {
    int Changing = 0, Changed = 0, Preset = 0;
    std::vector<double> Seen;
    template <class C> void Attach(C& Ctl, std::function<double()> Read = nullptr) {
        Ctl.onChanging = [this, Read, &Ctl](TObject* S) {
            EXPECT_EQ(S, &Ctl);
            ++Changing;
            if (Read) Seen.push_back(Read());
        };
        Ctl.onChanged = [this, &Ctl](TObject* S) {
            EXPECT_EQ(S, &Ctl);
            ++Changed;
        };
        Ctl.onPreset = [this, &Ctl](TObject* S) {
            EXPECT_EQ(S, &Ctl);
            ++Preset;
        };
    }
};

// Saves the picture, and a copy enlarged three times for looking at details.
inline void Save(const QImage& Img, const std::string& Name) {
    TestSupport::SavePng(Img, Name);
    TestSupport::SavePng(Img.scaled(Img.width() * 3, Img.height() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                         Name + "_x3");
}

}  // namespace PotisTest
