// TMultiBmp: the picture of a strip placed centred, cut or stretched; the
// selection rules before and after the first paint; animation and blinking
// driven by the timer service through the window procedure; the disabled
// picture; the transparent colour; group behaviour shared with the other
// buttons; strips and faces without room for a picture; pictures of the states.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// The colour at the middle of each picture of the test strips.
const TColor PictColour[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, clMaroon, clNavy};

// A strip of Count pictures of W x H: picture i is PictColour[i] with a black
// top row, a clOlive block at (1, 1)..(4, 4) and a white bottom-right
// quarter, so that any shift, cut or mirror shows.
TBitmap* MakeStrip(int Count, int W, int H) {
    auto* b = new TBitmap;
    b->SetSize(Count * W, H);
    TCanvas* C = b->Canvas();
    C->Brush()->SetStyle(bsSolid);
    for (int i = 0; i < Count; ++i) {
        const int x = i * W;
        C->Brush()->SetColor(PictColour[i % 8]);
        C->FillRect(Rect(x, 0, x + W, H));
        C->Brush()->SetColor(clWhite);
        C->FillRect(Rect(x + (W * 3) / 4, (H * 3) / 4, x + W, H));
        C->Brush()->SetColor(clBlack);
        C->FillRect(Rect(x, 0, x + W, 1));
        C->Brush()->SetColor(clOlive);
        C->FillRect(Rect(x + 1, 1, x + 5, 5));
    }
    C->Release();
    return b;
}

// Whether Shown at Dest equals the strip at Src, pixel for pixel (same size).
bool SameAs(const QImage& Shown, const TRect& Dest, const TBitmap* Strip, const TRect& Src) {
    if (Dest.Width() != Src.Width() || Dest.Height() != Src.Height()) return false;
    for (int y = 0; y < Dest.Height(); ++y)
        for (int x = 0; x < Dest.Width(); ++x)
            if (At(Shown, Dest.Left + x, Dest.Top + y) != At(Strip->Image(), Src.Left + x, Src.Top + y)) return false;
    return true;
}

// Records the messages of the timer's drawing step.
class TSpyMultiBmp : public TMultiBmp {
public:
    explicit TSpyMultiBmp(TComponent* AOwner) : TMultiBmp(AOwner) {}
    void WndProc(TMessage& M) override {
        if (M.Msg == WM_USER) {
            ++UserMessages;
            EXPECT_EQ(M.WParam, 0u);
            EXPECT_EQ(M.LParam, 0);
        }
        TMultiBmp::WndProc(M);
    }
    int UserMessages = 0;
};

class MultiBmp : public FormTest {
protected:
    MultiBmp() : FormTest(360, 200) {}
    void TearDown() override {
        delete Strip;
        FormTest::TearDown();
    }
    // A button of W x H at (X, Y) with a strip of Count pictures of PW x PH.
    template <class T = TMultiBmp> T* Make(int X, int Y, int W, int H, int Count = 4, int PW = 20, int PH = 20) {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetBounds(X, Y, W, H);
        if (Count > 0) {
            delete Strip;
            Strip = MakeStrip(Count, PW, PH);
            c->SetGlyph(Strip);
        }
        c->SetGlyphNums(Count > 0 ? Count : 1);
        return c;
    }
    // The picture (1..8) at the middle of the picture's place, 0 for the
    // face colour (no picture), -1 for anything else.
    static int ShownPicture(TMultiBmp* B) {
        const QImage img = Shown(B);
        const TPoint m = Mid(B->GlyphDest());
        const TColor c = At(img, m.X, m.Y);
        if (c == B->ColBack()) return 0;
        for (int i = 0; i < 8; ++i)
            if (c == PictColour[i]) return i + 1;
        return -1;
    }
    // Whether nothing but ColBack shows inside the frame.
    static bool FaceEmpty(TMultiBmp* B) {
        const TRect face(2, 2, B->Width() - 2, B->Height() - 2);
        return CountColour(Shown(B), face, B->ColBack()) == face.Width() * face.Height();
    }
    static void Paint(TControl* C) { TestSeams::Surface(C); }
    // Ticks until the picture changes (at most Max); -1 when it does not.
    static int TicksToChange(TMultiBmp* B, int Max = 40) {
        const int sel = B->GlyphSel();
        for (int i = 1; i <= Max; ++i) {
            VandorTick();
            if (B->GlyphSel() != sel) return i;
        }
        return -1;
    }

    TBitmap* Strip = nullptr;
};

TEST_F(MultiBmp, StartsWithItsDefaultsAndAStoppedTimerEntryThatItRemoves) {
    const int before = TimerEntryCount();
    auto* b = new TMultiBmp(Form);
    EXPECT_EQ(b->Width(), 30);
    EXPECT_EQ(b->Height(), 30);
    EXPECT_EQ(b->BevWidth(), 1);
    EXPECT_EQ(b->BordWidth(), 1);
    EXPECT_EQ(b->ColBack(), clSilver);
    EXPECT_EQ(b->ColTransp(), clOlive);
    EXPECT_EQ(b->GlyphNums(), 2);
    EXPECT_EQ(b->GlyphSel(), 1);
    EXPECT_EQ(b->GlyphDisSel(), 0);
    EXPECT_EQ(b->AnimSpeed(), an4Ticks);
    EXPECT_FALSE(b->AutoSize());
    EXPECT_FALSE(b->Animate());
    EXPECT_FALSE(b->BlinkOn());
    EXPECT_TRUE(b->Glyph()->Empty());
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(b->TimerId(), e));
    EXPECT_FALSE(e.Active);
    EXPECT_EQ(TimerEntryCount(), before + 1);
    delete b;
    EXPECT_EQ(TimerEntryCount(), before);
}

// A 20 x 20 picture (the second of three) on faces of several sizes; the
// face is the control less 2 pixels of bevel and border on each side.
TEST_F(MultiBmp, PlacesThePictureCentredCutOrStretched) {
    struct Case {
        const char* Name;
        int W, H;
        bool AutoSize;
        TRect Dest, Src;
    } cases[] = {
        {"centred in 40 x 40", 44, 44, false, Rect(12, 12, 32, 32), Rect(20, 0, 40, 20)},
        {"cut to 10 x 10", 14, 14, false, Rect(2, 2, 12, 12), Rect(20, 0, 30, 10)},
        {"centred across, cut down", 44, 14, false, Rect(12, 2, 32, 12), Rect(20, 0, 40, 10)},
        {"stretched", 64, 44, true, Rect(2, 2, 62, 42), Rect(20, 0, 40, 20)},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* b = Make(x, 0, c.W, c.H, 3);
        x += c.W + 4;
        b->SetAutoSize(c.AutoSize);
        b->SetGlyphSel(2);
        Paint(b);
        EXPECT_EQ(b->GlyphDest(), c.Dest);
        EXPECT_EQ(b->GlyphSrc(), c.Src);
        const QImage img = Shown(b);
        if (!c.AutoSize) {
            EXPECT_TRUE(SameAs(img, c.Dest, Strip, c.Src));
        } else {
            // Three times as wide, twice as high: nearest-neighbour samples.
            EXPECT_EQ(At(img, 2, 2), clBlack) << "top row";
            EXPECT_EQ(At(img, 2 + 3 * 2, 2 + 2 * 2), clOlive);
            EXPECT_EQ(At(img, 2 + 3 * 10, 2 + 2 * 10), clLime);
            EXPECT_EQ(At(img, 61, 41), clWhite);
        }
        // Outside the picture the face shows ColBack.
        if (c.Dest.Left > 2) {
            EXPECT_EQ(At(img, c.Dest.Left - 1, c.Dest.Top + 5), clSilver);
        }
    }
}

TEST_F(MultiBmp, SelectionIsStoredAsGivenBeforeTheFirstPaintAndWrapsAfterIt) {
    auto* b = Make(0, 0, 44, 44, 4);
    // Read from a stream: stored as given, remembered for the enabled state.
    b->SetGlyphSel(7);
    EXPECT_EQ(b->GlyphSel(), 7);
    EXPECT_EQ(b->EnabledSel(), 7);
    // A selection beyond the strip shows no picture (and reads nothing outside it).
    Paint(b);
    EXPECT_TRUE(FaceEmpty(b));

    struct Case {
        int Value, Sel;
    } cases[] = {{3, 3}, {5, 1}, {0, 1}, {-3, 1}, {4, 4}, {12, 2}, {2, 2}};
    for (const Case& c : cases) {
        b->SetGlyphSel(c.Value);
        EXPECT_EQ(b->GlyphSel(), c.Sel) << c.Value;
        EXPECT_EQ(ShownPicture(b), c.Sel) << c.Value << ": drawn at once";
    }
    EXPECT_EQ(b->EnabledSel(), 7) << "only the stream's value is remembered";
    b->SetGlyphSel(4);
    b->NextGlyph();
    EXPECT_EQ(b->GlyphSel(), 1);
    EXPECT_EQ(ShownPicture(b), 1);
}

TEST_F(MultiBmp, GlyphNumsIsClampedAndLowersTheSelection) {
    auto* b = Make(0, 0, 44, 44, 8);
    Paint(b);
    b->SetGlyphSel(6);
    b->SetGlyphNums(4);
    EXPECT_EQ(b->GlyphSel(), 4);
    Paint(b);
    EXPECT_EQ(b->GlyphSrc(), Rect(120, 0, 160, 20)) << "the strip is now read as four pictures of 40";
    EXPECT_TRUE(SameAs(Shown(b), b->GlyphDest(), Strip, b->GlyphSrc()));

    struct Case {
        int Value, Nums;
    } cases[] = {{0, 1}, {-5, 1}, {40, 32}, {32, 32}, {3, 3}};
    for (const Case& c : cases) {
        b->SetGlyphNums(c.Value);
        EXPECT_EQ(b->GlyphNums(), c.Nums) << c.Value;
        EXPECT_LE(b->GlyphSel(), b->GlyphNums());
    }
}

TEST_F(MultiBmp, AnimationStepsThroughTheStripInTheWindowProcedure) {
    auto* b = Make<TSpyMultiBmp>(0, 0, 44, 44, 4);
    int ends = 0;
    b->OnEndAnim = [&](TObject* Sender) {
        EXPECT_EQ(Sender, b);
        EXPECT_EQ(b->GlyphSel(), 4) << "fired before the wrap";
        ++ends;
    };
    b->SetAnimate(true);
    for (int i = 0; i < 10; ++i) VandorTick();
    EXPECT_EQ(b->UserMessages, 0) << "nothing before the first paint";
    EXPECT_EQ(b->GlyphSel(), 1);

    Paint(b);
    std::vector<int> shown;
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(TicksToChange(b), 5) << "an4Ticks: 250 ms";
        shown.push_back(ShownPicture(b));
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(b->UserMessages, 9) << "one message per step";

    // Stopping leaves the entry running with nothing to do.
    b->SetAnimate(false);
    EXPECT_EQ(TicksToChange(b, 20), -1);
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(b->TimerId(), e));
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.Reload, 5);
}

TEST_F(MultiBmp, AnimationSpeedSetsTheTicksPerStep) {
    struct Case {
        tAnimSpeed Speed;
        int Ticks;
    } cases[] = {{an10Ticks, 2}, {an7Ticks, 3}, {an4Ticks, 5}, {an2Ticks, 9}, {an1Ticks, 18}};
    auto* b = Make(0, 0, 44, 44, 4);
    Paint(b);
    b->SetAnimSpeed(an1Ticks);
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(b->TimerId(), e));
    EXPECT_FALSE(e.Active) << "the speed alone does not start the entry";
    b->SetAnimate(true);
    for (const Case& c : cases) {
        b->SetAnimSpeed(c.Speed);
        EXPECT_EQ(TicksToChange(b), c.Ticks) << c.Speed;
        EXPECT_EQ(TicksToChange(b), c.Ticks) << c.Speed;
    }
    // A value outside the enumeration is held to its ends (no division by zero).
    b->SetAnimSpeed(static_cast<tAnimSpeed>(10));
    EXPECT_EQ(b->AnimSpeed(), an1Ticks);
    b->SetAnimSpeed(static_cast<tAnimSpeed>(-4));
    EXPECT_EQ(b->AnimSpeed(), an10Ticks);
}

TEST_F(MultiBmp, ASinglePictureDoesNotAnimate) {
    auto* b = Make(0, 0, 44, 44, 1);
    int ends = 0;
    b->OnEndAnim = [&](TObject*) { ++ends; };
    b->SetAnimate(true);
    Paint(b);
    EXPECT_EQ(b->GlyphSrc(), Rect(0, 0, 20, 20));
    for (int i = 0; i < 30; ++i) VandorTick();
    EXPECT_EQ(b->GlyphSel(), 1);
    EXPECT_EQ(ShownPicture(b), 1);
    EXPECT_EQ(ends, 0);
}

TEST_F(MultiBmp, BlinkingStopsTheAnimationAndFollowsTheBlinkPhase) {
    auto* b = Make<TSpyMultiBmp>(0, 0, 44, 44, 4);
    b->SetAnimate(true);
    Paint(b);
    ASSERT_EQ(TicksToChange(b), 5);
    ASSERT_EQ(b->GlyphSel(), 2);

    b->SetBlinkOn(true);
    EXPECT_FALSE(b->Animate());
    EXPECT_EQ(ShownPicture(b), 0) << "hidden at once";
    int seen = b->UserMessages;
    bool sawShown = false, sawHidden = false;
    for (int i = 0; i < 70; ++i) {
        const int before = ShownPicture(b);
        VandorTick();
        if (b->UserMessages != seen) {
            EXPECT_EQ(ShownPicture(b), BlinkHigh ? 0 : 2) << "tick " << i;
            (BlinkHigh ? sawHidden : sawShown) = true;
        } else {
            EXPECT_EQ(ShownPicture(b), before) << "only the entry's own tick draws";
        }
        seen = b->UserMessages;
    }
    EXPECT_TRUE(sawShown && sawHidden);
    EXPECT_EQ(b->GlyphSel(), 2) << "blinking keeps the picture";
    EXPECT_EQ(b->UserMessages, 14 + 1) << "every 5 ticks (300 ms), the animation's tick included";

    b->SetBlinkOn(false);
    EXPECT_EQ(ShownPicture(b), 2) << "shown at once";
    for (int i = 0; i < 20; ++i) VandorTick();
    EXPECT_EQ(ShownPicture(b), 2);

    // Animating again stops blinking (without drawing) and steps on.
    b->SetBlinkOn(true);
    b->SetAnimate(true);
    EXPECT_FALSE(b->BlinkOn());
    EXPECT_EQ(TicksToChange(b), 5);
    EXPECT_EQ(ShownPicture(b), 3);
}

TEST_F(MultiBmp, DisablingShowsTheDisabledPictureAndEnablingReturns) {
    auto* b = Make(0, 0, 44, 44, 4);
    b->SetGlyphDisSel(3);
    b->SetGlyphSel(2);
    Paint(b);
    b->SetEnabled(false);
    EXPECT_EQ(ShownPicture(b), 3);
    b->SetEnabled(true);
    EXPECT_EQ(ShownPicture(b), 2);

    // No disabled picture: disabling changes nothing.
    b->SetGlyphDisSel(0);
    b->SetEnabled(false);
    EXPECT_EQ(ShownPicture(b), 2);
    b->SetEnabled(true);

    // Once painted, only 0..GlyphNums is taken.
    for (int v : {5, -1, 9}) {
        b->SetGlyphDisSel(v);
        EXPECT_EQ(b->GlyphDisSel(), 0) << v;
    }
    b->SetGlyphDisSel(4);
    EXPECT_EQ(b->GlyphDisSel(), 4);
}

TEST_F(MultiBmp, DisabledBeforeTheFirstPaintStillReturnsToItsPicture) {
    auto* b = Make(0, 0, 44, 44, 4);
    b->SetGlyphDisSel(9);  // stored unchecked before the first paint
    EXPECT_EQ(b->GlyphDisSel(), 9);
    b->SetGlyphDisSel(3);
    b->SetGlyphSel(2);
    b->SetEnabled(false);
    Paint(b);
    EXPECT_EQ(ShownPicture(b), 3);
    b->SetEnabled(true);
    EXPECT_EQ(b->GlyphSel(), 2);
    EXPECT_EQ(ShownPicture(b), 2);
}

TEST_F(MultiBmp, GlyphModeDrawsTheTransparentColourInColBack) {
    const TColor back = 0x804020;
    struct Case {
        const char* Name;
        bool Mode, AutoSize;
        TColor Transp;
        int Olive, Back;  // pixels of each in the picture's place
    } cases[] = {
        {"off", false, false, clOlive, 16, 0},
        {"on", true, false, clOlive, 0, 16},
        {"on, another colour", true, false, clRed, 16, 20 * 20 - 20 - 25 - 16},
        {"on, stretched", true, true, clOlive, 0, 16 * 16},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* b = Make(x, 0, c.AutoSize ? 84 : 44, c.AutoSize ? 84 : 44, 2);
        x += b->Width() + 4;
        b->SetColBack(back);
        b->SetColTransp(c.Transp);
        b->SetGlyphMode(c.Mode);
        b->SetAutoSize(c.AutoSize);
        Paint(b);
        const QImage img = Shown(b);
        EXPECT_EQ(CountColour(img, b->GlyphDest(), clOlive), c.Olive);
        EXPECT_EQ(CountColour(img, b->GlyphDest(), back), c.Back);
        EXPECT_EQ(CountColour(img, b->GlyphDest(), clBlack), c.AutoSize ? 80 * 4 : 20) << "the rest unchanged";
        // The masked picture survives a hide and show by the blink.
        if (c.Mode) {
            b->SetBlinkOn(true);
            b->SetBlinkOn(false);
            EXPECT_EQ(Shown(b), img);
        }
    }
}

TEST_F(MultiBmp, ActsAsAGroupMemberWithTheOtherButtons) {
    auto* a = Make(0, 0, 44, 44, 2);
    auto* b = Make(50, 0, 44, 44, 2);
    auto* bevel = new TBevel3D(Form);
    bevel->SetParent(Form);
    bevel->SetBounds(100, 0, 60, 44);
    for (TMultiBmp* m : {a, b}) {
        m->SetButtonStyle(tsPushPull);
        m->SetGroupIndex(1);
    }
    bevel->SetButtonStyle(tsPushPull);
    bevel->SetGroupIndex(1);
    TestSeams::FlushPaints();

    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down());
    Press(b);
    Release(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down()) << "released by the other member";
    bevel->SetDown(true);
    EXPECT_FALSE(b->Down()) << "a button of another class releases it";
    a->SetDown(true);
    EXPECT_FALSE(bevel->Down()) << "and it releases one of another class";

    // A pressed member on the form that owns it stays down when clicked ...
    Press(a);
    Release(a);
    EXPECT_TRUE(a->Down());
    // ... unless AllowAllUp.
    a->SetAllowAllUp(true);
    Press(a);
    Release(a);
    EXPECT_FALSE(a->Down());

    // Drawing the picture of a pressed member repeats its broadcast.
    b->SetDown(true);
    bevel->SetGroupIndex(0);
    bevel->SetDown(true);
    bevel->SetGroupIndex(1);
    ASSERT_TRUE(b->Down());
    b->NextGlyph();
    EXPECT_FALSE(bevel->Down());

    struct Case {
        int Value, Index;
    } cases[] = {{300, 255}, {-5, 0}, {7, 7}};
    for (const Case& c : cases) {
        a->SetGroupIndex(c.Value);
        EXPECT_EQ(a->GroupIndex(), c.Index) << c.Value;
    }
}

TEST_F(MultiBmp, GlyphIsACopyAndNilEmptiesIt) {
    TestSeams::ClearBeeps();
    auto* b = Make(0, 0, 44, 44, 2);
    Paint(b);
    ASSERT_EQ(ShownPicture(b), 1);
    Strip->Canvas()->Brush()->SetColor(clBlue);
    Strip->Canvas()->FillRect(Rect(0, 0, 40, 20));
    Strip->Canvas()->Release();
    b->Invalidate();
    Paint(b);
    EXPECT_EQ(ShownPicture(b), 1) << "changing the source does not change the button";
    b->SetGlyph(nullptr);
    EXPECT_TRUE(b->Glyph()->Empty());
    Paint(b);
    EXPECT_TRUE(FaceEmpty(b));
    EXPECT_EQ(TestSeams::BeepCount(), 0);
}

// Nothing to show: every case paints the face in ColBack, reads nothing
// outside the strip and survives the timer's steps.
TEST_F(MultiBmp, StripsAndFacesWithoutRoomForAPictureDrawOnlyTheFace) {
    struct Case {
        const char* Name;
        int W, H, Count, PW, Nums, Sel;
        bool AutoSize, Mode;
        bool Never;  // no picture can ever show
    } cases[] = {
        {"empty strip", 44, 44, 0, 0, 2, 1, false, false, true},
        {"empty strip, stretched and masked", 44, 44, 0, 0, 2, 1, true, true, true},
        {"more pictures than columns", 44, 44, 1, 3, 8, 5, false, false, true},
        {"more pictures than columns, stretched", 44, 44, 1, 3, 8, 5, true, true, true},
        {"selection beyond the strip, stretched", 44, 44, 4, 20, 4, 30000, true, false, false},
        {"selection beyond the strip, masked", 44, 44, 4, 20, 4, 2000000000, false, true, false},
        {"largest selection", 44, 44, 4, 20, 4, 2147483647, false, false, false},
        {"no face", 3, 3, 4, 20, 4, 2, false, true, false},
        {"no face, stretched", 4, 4, 4, 20, 4, 2, true, false, false},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* b = Make(x, 0, c.W, c.H, c.Count, c.PW, 20);
        x += c.W + 2;
        b->SetGlyphNums(c.Nums);
        b->SetGlyphSel(c.Sel);
        b->SetAutoSize(c.AutoSize);
        b->SetGlyphMode(c.Mode);
        Paint(b);
        if (c.W > 4) {
            EXPECT_TRUE(FaceEmpty(b));
        }
        b->SetAnimate(true);
        for (int i = 0; i < 12; ++i) VandorTick();
        EXPECT_GE(b->GlyphSel(), 1);
        EXPECT_LE(b->GlyphSel(), b->GlyphNums()) << "the first step brings the selection into the strip";
        b->SetBlinkOn(true);
        for (int i = 0; i < 12; ++i) VandorTick();
        b->SetBlinkOn(false);
        if (c.Never) {
            EXPECT_TRUE(FaceEmpty(b));
        }
        if (!c.Never && c.W > 4) {
            EXPECT_GT(ShownPicture(b), 0);
        }
    }
}

TEST_F(MultiBmp, AnEndOfAnimationHandlerMayFreeTheButton) {
    auto* b = Make(0, 0, 44, 44, 2);
    const int entries = TimerEntryCount();
    b->OnEndAnim = [&](TObject*) { delete b; };
    b->SetGlyphSel(2);
    b->SetAnimate(true);
    Paint(b);
    for (int i = 0; i < 10; ++i) VandorTick();
    EXPECT_EQ(TimerEntryCount(), entries - 1);
    EXPECT_EQ(Form->ComponentCount(), 0);
}

TEST_F(MultiBmp, PicturesOfTheStates) {
    const TColor back = 0x806040;
    auto make = [&](int X, int Sel) {
        auto* b = Make(X, 0, 64, 64, 4, 24, 24);
        b->SetColBack(back);
        b->SetGlyphSel(Sel);
        return b;
    };
    auto* plain = make(0, 1);
    auto* selected = make(70, 3);
    auto* masked = make(140, 2);
    masked->SetGlyphMode(true);
    auto* disabled = make(210, 1);
    disabled->SetGlyphDisSel(4);
    disabled->SetEnabled(false);
    auto* blinkOff = make(280, 2);
    auto* stretched = make(0, 4);
    stretched->SetTop(70);
    stretched->SetAutoSize(true);
    stretched->SetGlyphMode(true);
    auto* pressed = make(70, 2);
    pressed->SetTop(70);
    pressed->SetButtonStyle(tsPushPull);
    pressed->SetDown(true);
    TestSeams::FlushPaints();
    TestSeams::Grab(Form);  // the first grab lays out and paints the hidden form
    blinkOff->SetBlinkOn(true);

    EXPECT_EQ(ShownPicture(plain), 1);
    EXPECT_EQ(ShownPicture(selected), 3);
    EXPECT_EQ(CountColour(Shown(masked), masked->GlyphDest(), clOlive), 0);
    EXPECT_EQ(CountColour(Shown(masked), masked->GlyphDest(), back), 16);
    EXPECT_EQ(ShownPicture(disabled), 4);
    EXPECT_TRUE(FaceEmpty(blinkOff));
    EXPECT_EQ(stretched->GlyphDest(), Rect(2, 2, 62, 62));
    EXPECT_EQ(ShownPicture(pressed), 2);
    EXPECT_TRUE(pressed->Down());
    const QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "multibmp_states");
    EXPECT_EQ(At(shot, 70 + 32, 32), PictColour[2]) << "what the screen shows";
    EXPECT_EQ(At(shot, 280 + 32, 32), back) << "blinking, phase off";
}

}  // namespace
