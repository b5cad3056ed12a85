// The base classes TRahmen and TVandorBase: defaults, setters, the frame and
// its rings, the pressed bevel, the push and toggle behaviour and SetState.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {

// Descendants that open up the protected parts and record what Paint leaves.
template <class Base> class TProbe : public Base {
public:
    explicit TProbe(TComponent* AOwner) : Base(AOwner) {}
    using Base::ButtonLook;
    using Base::DrawBevels;
    using Base::FDrawMode;
    using Base::Inverse;
    using Base::SetBorders;
    using Base::WorkRect;

    void Paint() override {
        // The inherited Paint has to run first: it narrows WorkRect and sets the brush and pen
        // whose final state is recorded below.
        Base::Paint();
        ++Paints;
        Face = WorkRect;
        TCanvas* C = this->FrameCanvas();
        BrushStyle = C->Brush()->Style();
        BrushColor = C->Brush()->Color();
        PenStyle = C->Pen()->Style();
        PenMode = C->Pen()->Mode();
        PenWidth = C->Pen()->Width();
    }
    // Down and Up send the message straight to the control, so a test can look at the picture and
    // the events between the two halves of a click.
    void Down() { this->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(10, 10)); }
    void Up() { this->Perform(WM_LBUTTONUP, 0, PointToLParam(10, 10)); }

    int Paints = 0;
    TRect Face;
    // The start values differ from what the tests expect after painting (solid brush, clear pen,
    // copy mode, width 1), so a Paint that never ran cannot pass unnoticed.
    TBrushStyle BrushStyle = bsClear;
    TColor BrushColor = -1;
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmXor;
    int PenWidth = 0;
};

class TRahmenProbe : public TProbe<TRahmen> {
public:
    using TProbe::TProbe;
    // What the control shows after a full paint.
    QImage Render() {
        // PaintSurface alone may find nothing to do when the surface is not dirty; Invalidate
        // forces a full paint.
        Invalidate();
        PaintSurface();
        // The image is returned by value, so a picture taken before a press can still be compared
        // with the one after it.
        return *SurfaceImage();
    }
    // Shown does not paint. It gives the pixels as they stand, which is how the tests see a bevel
    // that was redrawn directly by a press.
    QImage Shown() { return *SurfaceImage(); }
};

// Same use as TRahmenProbe, but this class draws into DrawBmp, so Render and Shown read that
// bitmap instead of the surface.
class TVandorBaseProbe : public TProbe<TVandorBase> {
public:
    using TProbe::TProbe;
    using TVandorBase::BackBmp;
    using TVandorBase::DrawBmp;
    using TVandorBase::FacePainted;
    QImage Render() {
        Invalidate();
        PaintSurface();
        return DrawBmp->Image();
    }
    QImage Shown() { return DrawBmp->Image(); }
};

// Keeps the low 24 bits only, so that the result can be compared directly with colour constants
// such as clRed.
TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// Records the events of a control in order.
struct EventLog {
    std::vector<std::string> Items;
    // The handlers hold the address of this log and a reference to the control, so both must exist
    // as long as events can fire. OnDown, OnUp and OnClick also check that the sender is the
    // control itself.
    template <class C> void Attach(C& Ctl) {
        Ctl.OnDown = [this, &Ctl](TObject* S) { EXPECT_EQ(S, &Ctl); Items.push_back("down"); };
        Ctl.OnUp = [this, &Ctl](TObject* S) { EXPECT_EQ(S, &Ctl); Items.push_back("up"); };
        Ctl.OnClick = [this, &Ctl](TObject* S) { EXPECT_EQ(S, &Ctl); Items.push_back("click"); };
        // No expected list contains the mouse entries. They are attached so that a mouse event
        // that does fire turns up in the log and fails the comparison.
        Ctl.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Items.push_back("mousedown"); };
        Ctl.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Items.push_back("mouseup"); };
        Ctl.OnRepaint = [this](TObject*) { Items.push_back("repaint"); };
    }
    // Returns the entries and leaves the list empty, so each check sees only what happened since
    // the last call.
    std::vector<std::string> Take() { return std::exchange(Items, {}); }
};

using Strings = std::vector<std::string>;

constexpr TColor Face = clYellow;  // a face colour unlike the rings

// ---------------------------------------------------------------------------
// Defaults and setters
// ---------------------------------------------------------------------------
template <class P> void CheckDefaults(P& c) {
    // One list serves both classes, which must start with the same values.
    EXPECT_EQ(c.Width(), 200);
    EXPECT_EQ(c.Height(), 100);
    EXPECT_EQ(c.Font()->Name(), "Arial");
    EXPECT_EQ(c.ColBgnd(), clSilver);
    EXPECT_EQ(c.ColBack(), clSilver);
    EXPECT_EQ(c.ColBtnBord(), clBlack);
    EXPECT_EQ(c.BevelIn(), bvNone);
    EXPECT_EQ(c.BevelOut(), bvRaised);
    EXPECT_EQ(c.BevWidth(), 2);
    EXPECT_EQ(c.BordWidth(), 2);
    EXPECT_TRUE(c.BordRight() && c.BordLeft() && c.BordTop() && c.BordBottom());
    EXPECT_TRUE(c.FontAutom());
    EXPECT_TRUE(c.ButtonLook);
    EXPECT_FALSE(c.Framed());
    EXPECT_EQ(c.ButtonStyle(), tsNone);
    EXPECT_FALSE(c.Pressed());
    EXPECT_EQ(c.FDrawMode, dmSimultan);
    // An event without a handler converts to false, so this holds only if none of the four is
    // assigned.
    EXPECT_FALSE(c.OnClick || c.OnDown || c.OnUp || c.OnRepaint);
}

TEST(VandorBaseClasses, ConstructorDefaults) {
    TRahmenProbe r(nullptr);
    CheckDefaults(r);
    TVandorBaseProbe v(nullptr);
    CheckDefaults(v);
    EXPECT_FALSE(v.FacePainted);
    ASSERT_NE(v.DrawBmp, nullptr);
    ASSERT_NE(v.BackBmp, nullptr);
    // Both bitmaps exist from the start but have no size; painting gives them that of the control.
    EXPECT_TRUE(v.DrawBmp->Empty());
    EXPECT_TRUE(v.BackBmp->Empty());
    EXPECT_TRUE(VandorUnitRunning());  // the first component starts the unit
}

TEST(VandorBaseClasses, WidthsAreClampedAndOnlyChangesInvalidate) {
    TRahmenProbe c(nullptr);
    struct Case { int In; int Stored; };
    // Widths are held to 0..5: 9 becomes 5 and -1 becomes 0, while both limits pass unchanged. The
    // last pair leaves both widths at 3, so that the setters below, with 4 and 1, really change
    // something.
    for (Case k : {Case{9, 5}, Case{-1, 0}, Case{5, 5}, Case{0, 0}, Case{3, 3}}) {
        c.SetBevelWidth(k.In);
        EXPECT_EQ(c.BevWidth(), k.Stored) << k.In;
        c.SetBorderWidth(k.In);
        EXPECT_EQ(c.BordWidth(), k.Stored) << k.In;
    }

    // Each setter invalidates on a change only.
    std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"BevelIn", [&] { c.SetBevelIn(bvLowered); }},
        {"BevelOut", [&] { c.SetBevelOut(bvLowered); }},
        {"BevWidth", [&] { c.SetBevelWidth(4); }},
        {"BordWidth", [&] { c.SetBorderWidth(1); }},
        {"BordRight", [&] { c.SetBordRight(false); }},
        {"BordLeft", [&] { c.SetBordLeft(false); }},
        {"BordTop", [&] { c.SetBordTop(false); }},
        {"BordBottom", [&] { c.SetBordBottom(false); }},
        {"ColBgnd", [&] { c.SetColBgnd(clRed); }},
        {"ColBack", [&] { c.SetColBack(clBlue); }},
        {"ColBtnBord", [&] { c.SetColBtnBord(clGreen); }},
        {"ButtonStyle", [&] { c.SetSchalter(tsPush); }},
        {"Framed", [&] { c.SetFramed(true); }},
    };
    for (auto& [name, set] : setters) {
        // The surface must be up to date before each call, or a dirty flag left by the previous
        // setter would hide one that does not invalidate.
        c.PaintSurface();
        ASSERT_FALSE(c.SurfaceDirty());
        set();
        EXPECT_TRUE(c.SurfaceDirty()) << name << " changed";
        c.PaintSurface();
        set();  // the same value again
        EXPECT_FALSE(c.SurfaceDirty()) << name << " unchanged";
    }
    // Widths compare the unclamped value: 9 against a stored 5 counts as a change.
    c.SetBevelWidth(5);
    c.PaintSurface();
    c.SetBevelWidth(9);
    EXPECT_EQ(c.BevWidth(), 5);
    EXPECT_TRUE(c.SurfaceDirty());

    // FontAutom: switching off stores without repainting, switching on repaints.
    c.PaintSurface();
    c.SetAutoSize(false);
    EXPECT_FALSE(c.FontAutom());
    EXPECT_FALSE(c.SurfaceDirty());
    c.SetAutoSize(true);
    EXPECT_TRUE(c.FontAutom());
    EXPECT_TRUE(c.SurfaceDirty());
}

// ---------------------------------------------------------------------------
// Paint: frame, outer bevel, border ring, inner bevel, face
// ---------------------------------------------------------------------------
TEST(VandorBaseClasses, PaintNarrowsTheFaceRingByRing) {
    struct Case {
        const char* Name;
        std::function<void(TRahmenProbe&)> Set;
        TRect Face;
    };
    // Each side loses one pixel for a frame line, then the outer bevel, the border ring and the
    // inner bevel, if present. Defaults: 2 + 2 = 4, so 200 by 100 leaves (4, 4, 196, 96). Both
    // bevels at width 3: 3 + 2 + 3 = 8. A button style adds the frame line by itself unless
    // ButtonLook is off. A side switched off keeps only the frame line, as in 200 - 1 = 199.
    const Case cases[] = {
        {"defaults", [](TRahmenProbe&) {}, TRect(4, 4, 196, 96)},
        {"framed", [](TRahmenProbe& c) { c.SetFramed(true); }, TRect(5, 5, 195, 95)},
        {"push button", [](TRahmenProbe& c) { c.SetSchalter(tsPush); }, TRect(5, 5, 195, 95)},
        {"button without look",
         [](TRahmenProbe& c) { c.SetSchalter(tsPushPull); c.ButtonLook = false; }, TRect(4, 4, 196, 96)},
        {"no top border", [](TRahmenProbe& c) { c.SetBordTop(false); }, TRect(4, 0, 196, 96)},
        {"no left, no bottom",
         [](TRahmenProbe& c) { c.SetBordLeft(false); c.SetBordBottom(false); }, TRect(0, 4, 196, 100)},
        {"framed, no right",
         [](TRahmenProbe& c) { c.SetFramed(true); c.SetBordRight(false); }, TRect(5, 5, 199, 95)},
        {"both bevels",
         [](TRahmenProbe& c) { c.SetBevelIn(bvLowered); c.SetBevelWidth(3); }, TRect(8, 8, 192, 92)},
        {"no rings",
         [](TRahmenProbe& c) { c.SetBevelOut(bvNone); c.SetBorderWidth(0); }, TRect(0, 0, 200, 100)},
    };
    for (const Case& k : cases) {
        // A new control for each case, so that no setting carries over into the next one.
        TRahmenProbe c(nullptr);
        k.Set(c);
        c.Render();
        // Face was copied inside Paint and WorkRect is read afterwards; both must agree, so the
        // rectangle stays valid after painting.
        EXPECT_EQ(c.Face, k.Face) << k.Name;
        EXPECT_EQ(c.WorkRect, k.Face) << k.Name;
    }
}

TEST(VandorBaseClasses, PaintLeavesTheCanvasSolidInColBgndWithAClearPen) {
    TRahmenProbe c(nullptr);
    // The face colour differs from those of the frame and the rings, so the brush check below
    // tells whether the face colour was set again after they were drawn.
    c.SetColBgnd(Face);
    c.SetSchalter(tsPush);
    c.Render();
    // One Render leads to exactly one Paint.
    EXPECT_EQ(c.Paints, 1);
    EXPECT_EQ(c.BrushStyle, bsSolid);
    EXPECT_EQ(c.BrushColor, Face);
    EXPECT_EQ(c.PenStyle, psClear);
    EXPECT_EQ(c.PenMode, pmCopy);
    EXPECT_EQ(c.PenWidth, 1);
}

// Colours across the left, right, top and bottom edge at the middle of the
// control: frame, outer bevel, border ring, inner bevel and face.
TEST(VandorBaseClasses, RingColoursWithASideSwitchedOff) {
    TRahmenProbe c(nullptr);
    c.SetColBgnd(Face);
    c.SetColBtnBord(clRed);
    c.SetFramed(true);
    c.SetBevelIn(bvLowered);
    c.SetBordTop(false);
    const QImage img = c.Render();
    TestSupport::SavePng(img, "vandor_base_rings_no_top");
    // Left: frame 0, raised bevel 1..2, ring 3..4, lowered bevel 5..6, face 7.
    const TColor left[] = {clRed, clWhite, clWhite, clSilver, clSilver, clGray, clGray, Face};
    // The widths are the defaults of 2, which puts the face at 1 + 2 + 2 + 2 = 7.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(img, x, 50), left[x]) << "x " << x;
    // Right mirrors it with the pair swapped.
    const TColor right[] = {clRed, clGray, clGray, clSilver, clSilver, clWhite, clWhite, Face};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(img, 199 - i, 50), right[i]) << "x " << 199 - i;
    // Bottom as the right side.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(img, 100, 99 - i), right[i]) << "y " << 99 - i;
    // Top: the face reaches the frame line. The rings of the switched-off side
    // are drawn on the widened rectangle, one pixel of which is the frame line:
    // it shows the last ring's top colour (the lowered inner bevel's grey).
    EXPECT_EQ(At(img, 100, 0), clGray);
    for (int y = 1; y < 8; ++y) EXPECT_EQ(At(img, 100, y), Face) << "y " << y;
    // Left and right lose 7 pixels and the bottom too (100 - 7 = 93), the top only the frame line.
    EXPECT_EQ(c.Face, TRect(7, 1, 193, 93));

    // Without the frame the rings of that side lie wholly outside the control.
    TRahmenProbe n(nullptr);
    n.SetColBgnd(Face);
    n.SetBevelIn(bvLowered);
    n.SetBordTop(false);
    const QImage plain = n.Render();
    for (int y = 0; y < 8; ++y) EXPECT_EQ(At(plain, 100, y), Face) << "y " << y;
    // The left and right sides keep their rings; without a frame the raised bevel starts at the
    // very edge, white on the left and grey on the right.
    EXPECT_EQ(At(plain, 0, 50), clWhite);
    EXPECT_EQ(At(plain, 199, 50), clGray);
}

TEST(VandorBaseClasses, NoBorderRingAndNoFrame) {
    TRahmenProbe c(nullptr);
    c.SetColBgnd(Face);
    // Width 0 removes the ring, so the face follows directly on the two pixels of the outer bevel.
    c.SetBorderWidth(0);
    c.SetBevelOut(bvLowered);
    const QImage img = c.Render();
    EXPECT_EQ(At(img, 0, 50), clGray);  // lowered: grey top-left, no frame
    EXPECT_EQ(At(img, 1, 50), clGray);
    EXPECT_EQ(At(img, 2, 50), Face);    // no silver ring
    EXPECT_EQ(At(img, 199, 50), clWhite);
    EXPECT_EQ(At(img, 50, 0), clGray);
    EXPECT_EQ(At(img, 50, 99), clWhite);
}

// Too small for its rings: nothing is left of the face, and painting is harmless.
TEST(VandorBaseClasses, TinyAndEmptyControlsPaint) {
    // With frame, two bevels and ring, the TRahmenProbe needs 7 pixels on each side, 14 across,
    // and the TVandorBaseProbe with its frame, one bevel and ring needs 10. Even size 7 therefore
    // leaves no face.
    for (int size : {0, 1, 3, 7}) {
        TRahmenProbe r(nullptr);
        r.SetBounds(0, 0, size, size);
        r.SetFramed(true);
        r.SetBevelIn(bvRaised);
        r.Render();
        // Inverse redraws a bevel from the last paint, so it too has to cope with rectangles that
        // have become empty.
        r.Inverse(true);
        TVandorBaseProbe v(nullptr);
        v.SetBounds(0, 0, size, size);
        v.SetSchalter(tsPushPull);
        v.Render();
        v.Inverse(true);
        // The bitmap follows the size of the control down to 0.
        EXPECT_EQ(v.DrawBmp->Width(), size);
    }
}

// ---------------------------------------------------------------------------
// Inverse: the pressed look
// ---------------------------------------------------------------------------
TEST(VandorBaseClasses, PressingSinksOnlyTheOuterBevel) {
    TRahmenProbe c(nullptr);
    c.SetColBgnd(Face);
    c.SetSchalter(tsPush);
    c.SetBevelIn(bvRaised);
    // The control has to be painted before the press, because pressing only draws over one bevel
    // of the existing picture.
    c.Render();
    c.Down();
    const QImage img = c.Shown();
    TestSupport::SavePng(img, "vandor_base_pressed_both_bevels");
    EXPECT_TRUE(c.Pressed());
    // Frame 0, outer bevel 1..2 now lowered, ring 3..4, inner bevel 5..6 still raised.
    const TColor left[] = {clBlack, clGray, clGray, clSilver, clSilver, clWhite, clWhite, Face};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(img, x, 50), left[x]) << "x " << x;
    // From the right edge inwards: frame 199, outer bevel 198..197, ring 196..195, inner bevel
    // 194..193. The outer one has turned white, the inner one keeps the grey of a raised bevel.
    EXPECT_EQ(At(img, 198, 50), clWhite);
    EXPECT_EQ(At(img, 194, 50), clGray);
    EXPECT_EQ(c.Paints, 1);  // no repaint: one bevel redrawn
    c.Up();
    // The release draws the same bevel in its resting colours again, likewise without a paint.
    const QImage up = c.Shown();
    EXPECT_EQ(At(up, 1, 50), clWhite);
    EXPECT_EQ(At(up, 198, 50), clGray);
}

TEST(VandorBaseClasses, WithoutOuterBevelPressingSinksTheInnerOne) {
    TRahmenProbe c(nullptr);
    c.SetColBgnd(Face);
    c.SetSchalter(tsPush);
    // With no outer bevel the press falls to the inner one, which now lies directly inside the
    // ring.
    c.SetBevelOut(bvNone);
    c.SetBevelIn(bvRaised);
    c.Render();
    c.Down();
    const QImage img = c.Shown();
    // Frame 0, ring 1..2 untouched, inner bevel 3..4 lowered, face 5.
    const TColor left[] = {clBlack, clSilver, clSilver, clGray, clGray, Face};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(At(img, x, 50), left[x]) << "x " << x;
    // Right and bottom mirror the left: frame 199, ring 198..197, inner bevel 196..195, and in the
    // height 99, 98..97 and 96..95.
    EXPECT_EQ(At(img, 196, 50), clWhite);
    EXPECT_EQ(At(img, 100, 3), clGray);
    EXPECT_EQ(At(img, 100, 96), clWhite);
}

TEST(VandorBaseClasses, PressedLookOfALoweredBevelAndWithoutButtonLook) {
    TRahmenProbe c(nullptr);
    c.SetSchalter(tsPush);
    c.SetBevelOut(bvLowered);
    c.Render();
    // Inverse is called directly here, without a mouse message: it stores the pressed state and
    // redraws the bevel. The look is the opposite of the bevel's own setting, not a fixed sunk
    // one.
    c.Inverse(true);
    EXPECT_EQ(At(c.Shown(), 1, 50), clWhite);  // a lowered bevel turns raised
    c.Inverse(false);
    EXPECT_EQ(At(c.Shown(), 1, 50), clGray);

    TRahmenProbe l(nullptr);
    l.SetSchalter(tsPush);
    l.ButtonLook = false;  // as the LED check box: state shown elsewhere
    l.Render();
    l.Inverse(true);
    // The state is stored even though the picture does not change.
    EXPECT_TRUE(l.Pressed());
    EXPECT_EQ(At(l.Shown(), 0, 50), clWhite);  // no frame, bevel not sunk
    EXPECT_EQ(At(l.Shown(), 199, 50), clGray);
}

TEST(VandorBaseClasses, NeitherBevelDrawsNothingWhenPressed) {
    TRahmenProbe c(nullptr);
    c.SetColBgnd(Face);
    c.SetSchalter(tsPush);
    c.SetBevelOut(bvNone);
    // BevelIn is bvNone by default, so with BevelOut off as well there is no bevel left to turn
    // round. The whole picture is compared, not single pixels.
    const QImage before = c.Render();
    c.Down();
    EXPECT_TRUE(c.Pressed());
    EXPECT_EQ(c.Shown(), before);
}

TEST(VandorBaseClasses, TVandorBaseDrawsIntoDrawBmpOnly) {
    TVandorBaseProbe v(nullptr);
    v.SetColBgnd(Face);
    v.SetSchalter(tsPush);
    v.SetBounds(0, 0, 120, 60);
    // One paint brings both bitmaps to the size of the control, 120 by 60. With frame, bevel and
    // ring the face starts at 1 + 2 + 2 = 5, which gives (5, 5, 115, 55).
    v.Render();
    EXPECT_EQ(v.DrawBmp->Width(), 120);
    EXPECT_EQ(v.DrawBmp->Height(), 60);
    EXPECT_EQ(v.BackBmp->Width(), 120);
    EXPECT_EQ(v.BackBmp->Height(), 60);
    const QImage draw = v.DrawBmp->Image();
    EXPECT_EQ(At(draw, 0, 30), clBlack);
    EXPECT_EQ(At(draw, 1, 30), clWhite);
    EXPECT_EQ(At(draw, 60, 30), Face);
    EXPECT_EQ(v.Face, TRect(5, 5, 115, 55));
    // BackBmp is not drawn on (new pixels are white), nor is the screen.
    EXPECT_EQ(At(v.BackBmp->Image(), 0, 30), clWhite);
    EXPECT_EQ(At(v.BackBmp->Image(), 60, 30), clWhite);
    // Only the absence of the control's colours is checked on the surface, so the test does not
    // depend on what the surface holds instead.
    EXPECT_NE(At(*v.SurfaceImage(), 60, 30), Face);
    EXPECT_NE(At(*v.SurfaceImage(), 0, 30), clBlack);
    // The pressed bevel goes to DrawBmp as well.
    v.Down();
    EXPECT_EQ(At(v.DrawBmp->Image(), 1, 30), clGray);
    EXPECT_NE(At(*v.SurfaceImage(), 1, 30), clGray);
}

// ---------------------------------------------------------------------------
// Mouse behaviour and SetState
// ---------------------------------------------------------------------------
TEST(VandorBaseClasses, PushAndToggleEventOrder) {
    struct Step { bool Down; Strings Events; bool Pressed; };
    struct Case { TTastStyle Style; std::vector<Step> Steps; };
    // A plain control only reports the click on release. A push button is pressed as long as the
    // mouse is down. A toggle changes at mouse-down, so its second press fires OnUp there, and
    // each release brings only OnClick.
    const Case cases[] = {
        {tsNone, {{true, {}, false}, {false, {"click"}, false}}},
        {tsPush, {{true, {"down"}, true}, {false, {"up", "click"}, false},
                  {true, {"down"}, true}, {false, {"up", "click"}, false}}},
        {tsPushPull, {{true, {"down"}, true}, {false, {"click"}, true},
                      {true, {"up"}, false}, {false, {"click"}, false},
                      {true, {"down"}, true}}},
    };
    for (const Case& k : cases) {
        for (int cls = 0; cls < 2; ++cls) {
            SCOPED_TRACE(testing::Message() << "style " << k.Style << (cls ? " TVandorBase" : " TRahmen"));
            TRahmenProbe r(nullptr);
            TVandorBaseProbe v(nullptr);
            EventLog log;
            // Both controls are built in each round, but only the one of the class under test is
            // logged and operated.
            if (cls == 0) log.Attach(r); else log.Attach(v);
            r.SetSchalter(k.Style);
            v.SetSchalter(k.Style);
            r.Render();
            v.Render();
            // The setter and the first paint can log a repaint, which has to be dropped. From here
            // on a repaint entry would fail the test, so pressing must not repaint.
            log.Take();
            // The steps build on each other: the pressed state left by one is the start of the
            // next, so their order matters.
            for (const Step& s : k.Steps) {
                if (cls == 0) { if (s.Down) r.Down(); else r.Up(); }
                else { if (s.Down) v.Down(); else v.Up(); }
                EXPECT_EQ(log.Take(), s.Events) << (s.Down ? "mouse down" : "mouse up");
                EXPECT_EQ(cls == 0 ? r.Pressed() : v.Pressed(), s.Pressed);
            }
        }
    }
}

// Through the real input path: any button works, and the control's own mouse
// events never fire.
TEST(VandorBaseClasses, InputFromTheUserGivesTheSameOrder) {
    TRahmenProbe c(nullptr);
    c.SetSchalter(tsPush);
    EventLog log;
    log.Attach(c);
    c.Render();
    log.Take();
    // A right button press must act on the control just as the left click further down does.
    TestSeams::MouseDown(&c, mbRight, {ssRight}, 20, 20);
    EXPECT_TRUE(c.Pressed());
    TestSeams::MouseUp(&c, mbRight, {}, 20, 20);
    EXPECT_FALSE(c.Pressed());
    TestSeams::Click(&c, 30, 30, mbLeft);
    // The first three entries come from the right button, the last three from the left. A mouse
    // entry among them would break the comparison.
    EXPECT_EQ(log.Take(), Strings({"down", "up", "click", "down", "up", "click"}));
}

TEST(VandorBaseClasses, StoredPressedStateOfANonButton) {
    // TVandorBase releases it at the next mouse-up (only OnClick fires); TRahmen keeps it.
    TComponent form(nullptr);
    TRahmenProbe* r;
    TVandorBaseProbe* v;
    {
        // The style is still tsNone, for which SetState does nothing at run time. Inside the
        // bracket the state is taken as it was stored.
        TLoadingBracket bracket(&form);
        r = new TRahmenProbe(&form);
        v = new TVandorBaseProbe(&form);
        r->SetState(true);
        v->SetState(true);
    }
    // The state must survive the end of loading.
    EXPECT_TRUE(r->Pressed());
    EXPECT_TRUE(v->Pressed());
    EventLog lr, lv;
    lr.Attach(*r);
    lv.Attach(*v);
    r->Render();
    v->Render();
    lr.Take();
    lv.Take();
    r->Down();
    r->Up();
    v->Down();
    v->Up();
    EXPECT_TRUE(r->Pressed());
    EXPECT_FALSE(v->Pressed());
    // Both logs are the same although one control has changed its state: the release in
    // TVandorBase happens without OnUp.
    EXPECT_EQ(lr.Take(), Strings({"click"}));
    EXPECT_EQ(lv.Take(), Strings({"click"}));
}

TEST(VandorBaseClasses, SetStateActsForToggleButtonsOrWhileLoading) {
    for (TTastStyle style : {tsNone, tsPush}) {
        TRahmenProbe c(nullptr);
        c.SetSchalter(style);
        c.Render();
        // The picture is kept to show that a refused SetState leaves no trace on the screen
        // either.
        const QImage before = c.Shown();
        c.SetState(true);
        EXPECT_FALSE(c.Pressed()) << style;
        EXPECT_EQ(c.Shown(), before);
    }
    TRahmenProbe t(nullptr);
    // A toggle button is the one style whose state the program may set at run time.
    t.SetSchalter(tsPushPull);
    t.Render();
    t.SetState(true);
    EXPECT_TRUE(t.Pressed());
    EXPECT_EQ(At(t.Shown(), 1, 50), clGray);  // sunk at once, without a repaint
    EXPECT_EQ(t.Paints, 1);
    t.SetState(false);
    EXPECT_FALSE(t.Pressed());
    EXPECT_EQ(At(t.Shown(), 1, 50), clWhite);

    TComponent form(nullptr);
    TRahmenProbe* p;
    {
        TLoadingBracket bracket(&form);
        p = new TRahmenProbe(&form);
        // The same style as in the refused case above; only the bracket makes the difference.
        p->SetSchalter(tsPush);
        p->SetState(true);
        EXPECT_TRUE(p->Pressed());
    }
    p->SetState(false);  // at run time a push button cannot be released by the program either
    EXPECT_TRUE(p->Pressed());
}

// ---------------------------------------------------------------------------
// Pictures of a TRahmen descendant in its button states, to be looked at.
// ---------------------------------------------------------------------------
TEST(VandorBaseClasses, PictureOfTheButtonStates) {
    struct Shot {
        const char* Label;
        std::function<void(TRahmenProbe&)> Set;
        bool Press;
    };
    // The first entries differ in one setting each, the later ones combine several. The last uses
    // 5, the greatest width the setters store, with two sides switched off.
    const Shot shots[] = {
        {"plain", [](TRahmenProbe&) {}, false},
        {"push up", [](TRahmenProbe& c) { c.SetSchalter(tsPush); }, false},
        {"push down", [](TRahmenProbe& c) { c.SetSchalter(tsPush); }, true},
        {"toggle on, both bevels",
         [](TRahmenProbe& c) { c.SetSchalter(tsPushPull); c.SetBevelIn(bvLowered); }, true},
        {"inner bevel only, down",
         [](TRahmenProbe& c) { c.SetSchalter(tsPush); c.SetBevelOut(bvNone); c.SetBevelIn(bvRaised); }, true},
        {"no top/left, width 5",
         [](TRahmenProbe& c) { c.SetFramed(true); c.SetBordTop(false); c.SetBordLeft(false);
                               c.SetBevelWidth(5); c.SetBorderWidth(5); }, false},
    };
    const int W = 120, H = 60, Gap = 10;
    // Three columns and two rows with a gap round each cell: 10 + 3 * 130 = 400 wide and 10 + 2 *
    // 70 = 150 high. A seventh shot would need another row.
    QImage sheet(Gap + 3 * (W + Gap), Gap + 2 * (H + Gap), QImage::Format_RGB32);
    sheet.fill(qRgb(40, 90, 140));
    QPainter p(&sheet);
    int i = 0;
    for (const Shot& s : shots) {
        TRahmenProbe c(nullptr);
        c.SetBounds(0, 0, W, H);
        c.SetColBgnd(0x80C0E0);
        c.SetColBtnBord(clNavy);
        s.Set(c);
        c.Render();
        // The press comes after the paint, since it only redraws a bevel on the finished picture.
        if (s.Press) c.Down();
        // Column i % 3 and row i / 3: shot 4 goes to column 1, row 1, that is to (140, 80).
        p.drawImage(Gap + (i % 3) * (W + Gap), Gap + (i / 3) * (H + Gap), c.Shown());
        ++i;
    }
    // The painter must let go of the sheet before it is saved and scaled. The test compares
    // nothing beyond this; its result is the saved pictures.
    p.end();
    TestSupport::SavePng(sheet, "vandor_base_button_states");
    // Three times enlarged, to see the single pixels of the rings.
    TestSupport::SavePng(sheet.scaled(sheet.width() * 3, sheet.height() * 3, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation),
                         "vandor_base_button_states_x3");
}

}  // namespace
