// Tape-deck control bar: key bitmaps, layout, interlock and events, drawing.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GraphTestSupport.h"
#include "Recctrl.h"
#include "Resources.h"
#include "SysUtils.h"
#include "Windows.h"

using namespace GraphTest;

namespace {

const char* const Short[rcBtnCount] = {"Play", "Pause", "Stop", "PgPrev", "PgNext", "StepBack", "StepForw", "Record", "Eject"};

// A bar with an event log ("+Play" down, "-Play" up) and mouse helpers.
struct TBar {
    std::unique_ptr<TRecControl> Bar{new TRecControl(nullptr)};
    std::vector<std::string> Log;
    TBar() {
        Bar->OnBtnDown = [this](TObject* S, TrcBtnType B) {
            EXPECT_EQ(S, Bar.get());
            Log.push_back(std::string("+") + Short[B]);
        };
        Bar->OnBtnUp = [this](TObject* S, TrcBtnType B) {
            EXPECT_EQ(S, Bar.get());
            Log.push_back(std::string("-") + Short[B]);
        };
    }
    int Mid(TrcBtnType B) const { return Bar->ButtonLeft(B) + Bar->ButtonWidth() / 2; }
    void Press(TrcBtnType B) { Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(Mid(B)), 10)); }
    void Release(TrcBtnType B) { Bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(WORD(Mid(B)), 10)); }
    void Click(TrcBtnType B) {
        Press(B);
        Release(B);
    }
    // The log since the last call.
    std::string Take() {
        std::string s;
        for (auto& e : Log) s += (s.empty() ? "" : " ") + e;
        Log.clear();
        return s;
    }
    QImage Render() {
        Bar->Invalidate();
        Bar->PaintSurface();
        return Bar->SurfaceImage()->copy();
    }
};

struct TExpectSize {
    TrcBtnType Button;
    int W, H, DiW;
    TColor Colour;
};
const TExpectSize Sizes[] = {
    {rcPlay, 17, 16, 17, clLime},     {rcPause, 13, 16, 12, clYellow},   {rcStop, 17, 16, 17, clRed},
    {rcPgPrev, 20, 16, 20, clBlue},   {rcPgNext, 21, 16, 21, clBlue},     {rcStepBack, 21, 16, 21, clBlue},
    {rcStepForw, 21, 16, 21, clBlue}, {rcRecord, 13, 13, 13, clRed},      {rcEject, 19, 16, 19, clBlue},
};

int Count(const QImage& Img, TColor C) { return CountColour(Img, TRect(0, 0, Img.width(), Img.height()), C); }

}  // namespace

class RecCtrl : public GraphFixture {};

// Every one of the 27 bitmaps is a module resource found in any letter case,
// with the size of its key, olive round the glyph, black only in EN and CL,
// the key's colour only in CL and a gray/white hollow glyph in DI.
TEST_F(RecCtrl, BitmapResourcesHaveTheSizesAndColoursOfTheirKeys) {
    TRecControl Bar(nullptr);  // registers the bitmaps
    for (const TExpectSize& E : Sizes) {
        SCOPED_TRACE(RecCtrlButtonNames[E.Button]);
        for (int s = 0; s < 3; ++s) {
            const std::string Name = std::string(RecCtrlStateNames[s]) + "_" + RecCtrlButtonNames[E.Button];
            EXPECT_TRUE(ResourceExists(RT_BITMAP, LowerCase(Name))) << Name;
            HBITMAP H = LoadBitmap(HInstance, UpperCase(Name));
            ASSERT_NE(H, nullptr) << Name;
            QImage Img = BitmapHandleImage(H);
            DeleteObject(H);
            EXPECT_EQ(Img.width(), s == rbDisabled ? E.DiW : E.W) << Name;
            EXPECT_EQ(Img.height(), E.H) << Name;
            EXPECT_EQ(At(Img, 0, 0), clOlive) << Name;
            const int Black = Count(Img, clBlack), Own = Count(Img, E.Colour);
            const int Gray = Count(Img, clGray), White = Count(Img, clWhite);
            switch (s) {
                case rbEnabled:
                    EXPECT_GT(Black, 20) << Name;
                    EXPECT_EQ(Black + Count(Img, clOlive), Img.width() * Img.height()) << Name;
                    break;
                case rbDisabled:
                    EXPECT_EQ(Black, 0) << Name;
                    EXPECT_GT(Gray, 10) << Name;
                    EXPECT_GT(White, 3) << Name;
                    break;
                case rbColored:
                    EXPECT_GT(Black, 10) << Name;
                    EXPECT_GT(Own, 4) << Name;
                    break;
            }
            // the loaded bitmap of the bar is this resource
            TBitmap* B = Bar.ButtonBitmap(TrcBmpState(s), E.Button);
            EXPECT_EQ(B->Width(), Img.width());
            EXPECT_TRUE(B->Transparent());
            EXPECT_EQ(B->TransparentColor() & 0xFFFFFF, clOlive);
        }
    }
    EXPECT_EQ(Bar.MinButtonSize(), (TSize{29, 20}));
}

// Layout: the first size message widens the default 240 x 30 to 253; the bar
// never gets narrower than 29 pixels a key or lower than 20; hiding keys
// shrinks it; neighbours share one pixel column.
TEST_F(RecCtrl, SizeFollowsTheVisibleKeysAndTheLargestBitmap) {
    TBar T;
    TRecControl& B = *T.Bar;
    EXPECT_EQ(B.Width(), 253);
    EXPECT_EQ(B.Height(), 30);
    EXPECT_EQ(B.ButtonWidth(), 29);
    EXPECT_EQ(B.ButtonLeft(rcPause), 28);
    EXPECT_EQ(B.ButtonLeft(rcEject), 8 * 28);

    B.SetBounds(0, 0, 100, 10);
    EXPECT_EQ(B.Width(), 253);
    EXPECT_EQ(B.Height(), 20);

    B.SetBounds(0, 0, 400, 40);  // 399 div 9 + 1 = 45 a key: (45 - 1) x 9 + 1
    EXPECT_EQ(B.ButtonWidth(), 45);
    EXPECT_EQ(B.Width(), 397);
    EXPECT_EQ(B.Height(), 40);

    B.SetBtnVisible(rcAllButtons - TrcBtnSet{rcPgPrev, rcPgNext, rcEject});
    EXPECT_EQ(B.VisibleButtonCount(), 6);
    EXPECT_EQ(B.Width(), 44 * 6 + 1);
    EXPECT_EQ(B.ButtonLeft(rcStepBack), 3 * 44);  // hidden keys take no room

    B.SetBtnVisible({});
    EXPECT_EQ(B.VisibleButtonCount(), 1);
    EXPECT_EQ(B.Width(), 45);
}

// The interlock, as the operator sees it through the two events.
TEST_F(RecCtrl, InterlockAndEventOrder) {
    struct TStep {
        const char* What;
        std::vector<TrcBtnType> Setup;  // clicks before
        TrcBtnType Key;
        const char* OnPress;
        const char* OnRelease;
        TrcBtnSet DownAfter;
    };
    const TStep Steps[] = {
        {"play then stop", {rcPlay}, rcStop, "-Play +Stop", "-Stop", {}},
        {"play latches", {}, rcPlay, "+Play", "", {rcPlay}},
        {"play again releases", {rcPlay}, rcPlay, "-Play", "", {}},
        {"record locks out play", {rcRecord}, rcPlay, "", "", {rcRecord}},
        {"record locks out eject", {rcRecord}, rcEject, "", "", {rcRecord}},
        {"pause toggles while recording", {rcRecord}, rcPause, "+Pause", "", {rcRecord, rcPause}},
        {"pause off while recording", {rcRecord, rcPause}, rcPause, "-Pause", "", {rcRecord}},
        {"stop ends recording", {rcRecord, rcPause}, rcStop, "-Pause +Stop -Record", "-Stop", {}},
        {"step releases pause", {rcPause}, rcStepForw, "-Pause +StepForw", "-StepForw", {}},
        {"play locks out step", {rcPlay}, rcStepForw, "", "", {rcPlay}},
        {"play locks out record", {rcPlay}, rcRecord, "", "", {rcPlay}},
        {"pause while playing", {rcPlay}, rcPause, "+Pause", "", {rcPlay, rcPause}},
        {"play locks out eject", {rcPlay}, rcEject, "", "", {rcPlay}},
        {"eject releases pause", {rcPause}, rcEject, "-Pause +Eject", "-Eject", {}},
        {"stop releases play and pause", {rcPlay, rcPause}, rcStop, "-Play -Pause +Stop", "-Stop", {}},
        {"page is momentary", {}, rcPgNext, "+PgNext", "-PgNext", {}},
        {"record again releases", {rcRecord}, rcRecord, "-Record", "", {}},
    };
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.What);
        TBar T;
        for (TrcBtnType b : S.Setup) T.Click(b);
        T.Take();
        T.Press(S.Key);
        EXPECT_EQ(T.Take(), S.OnPress);
        T.Release(S.Key);
        EXPECT_EQ(T.Take(), S.OnRelease);
        EXPECT_EQ(T.Bar->BtnDown(), S.DownAfter);
    }
}

// A double click acts as two presses (press, release, double press, release).
TEST_F(RecCtrl, DoubleClickOnPlayIsTwoPresses) {
    TBar T;
    const LPARAM P = MAKELPARAM(WORD(T.Mid(rcPlay)), 10);
    T.Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, P);
    T.Bar->Perform(WM_LBUTTONUP, 0, P);
    T.Bar->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, P);
    T.Bar->Perform(WM_LBUTTONUP, 0, P);
    EXPECT_EQ(T.Take(), "+Play -Play");
    EXPECT_TRUE(T.Bar->BtnDown().Empty());
}

// Disabled and hidden keys ignore presses; the program's setters lift locks
// and fire nothing.
TEST_F(RecCtrl, DisabledHiddenKeysAndProgramSetters) {
    TBar T;
    TRecControl& B = *T.Bar;
    B.SetBtnEnabled(rcAllButtons - TrcBtnSet{rcStop});
    T.Click(rcStop);
    EXPECT_EQ(T.Take(), "");

    // a lock, then BtnEnabled from the program lifts it
    T.Click(rcPlay);
    EXPECT_FALSE(B.EffectiveEnabled().Contains(rcRecord));
    B.SetBtnEnabled(rcAllButtons);
    EXPECT_EQ(B.EffectiveEnabled(), rcAllButtons);
    T.Take();

    // BtnDown := [] fires nothing and lifts the lock; a non-empty set keeps it
    T.Click(rcRecord);
    T.Take();
    B.SetBtnDown({rcRecord, rcPause});
    EXPECT_FALSE(B.EffectiveEnabled().Contains(rcPlay));
    B.SetBtnDown({});
    EXPECT_EQ(B.EffectiveEnabled(), rcAllButtons);
    EXPECT_EQ(T.Take(), "");
    T.Click(rcPlay);
    EXPECT_EQ(T.Take(), "+Play");
}

// A release reports a key going up only when it did: after a press that hit
// no key, or after the program released the held key itself, the release
// fires nothing.
TEST_F(RecCtrl, ReleaseReportsOnlyARealChange) {
    TBar T;
    TRecControl& B = *T.Bar;
    T.Click(rcStop);
    EXPECT_EQ(T.Take(), "+Stop -Stop");
    // a press beyond the last key (the control made wider than its keys)
    B.DoMouseDown(B.Width() + 5, 10);
    B.Perform(WM_LBUTTONUP, 0, MAKELPARAM(1, 10));
    EXPECT_EQ(T.Take(), "");
    // the program lifts the held stop key before the mouse is released
    T.Press(rcStop);
    B.SetBtnDown({});
    T.Release(rcStop);
    EXPECT_EQ(T.Take(), "+Stop");
    // a press on a locked key leaves nothing for the release either
    T.Click(rcRecord);
    T.Take();
    T.Click(rcPgPrev);
    EXPECT_EQ(T.Take(), "");
}

// While a key is held the mouse is confined to that key (screen coordinates);
// the release frees it, and so does freeing the bar.
TEST_F(RecCtrl, MouseIsConfinedToTheHeldKey) {
    TRect Free;
    GetClipCursor(&Free);
    {
        TBar T;
        TRecControl& B = *T.Bar;
        T.Press(rcPgNext);
        const TPoint O = B.ClientToScreen(TPoint(0, 0));
        const int x0 = B.ButtonLeft(rcPgNext);
        EXPECT_EQ(B.PressedRect(), TRect(x0, 0, x0 + 29, 30));
        TRect R;
        GetClipCursor(&R);
        EXPECT_EQ(R, TRect(O.X + x0, O.Y, O.X + x0 + 29, O.Y + 30));
        T.Release(rcPgNext);
        GetClipCursor(&R);
        EXPECT_EQ(R, Free);
        T.Press(rcPlay);  // destroyed while held
    }
    TRect R;
    GetClipCursor(&R);
    EXPECT_EQ(R, Free);
}

// Drawing: black frame, silver faces with raised or sunken shading, the
// glyph centred (one pixel down and right when pressed), coloured, black or
// hollow by state; olive never reaches the screen.
TEST_F(RecCtrl, KeysAreDrawnByState) {
    TBar T;
    TRecControl& B = *T.Bar;
    const int bw = B.ButtonWidth(), H = B.Height();
    auto face = [&](TrcBtnType b) {
        const int x0 = B.ButtonLeft(b);
        return TRect(x0 + 3, 3, x0 + bw - 3, H - 3);
    };
    QImage Img = T.Render();
    Save(Img, "recctrl_all_up");
    EXPECT_EQ(Count(Img, clOlive), 0);
    EXPECT_EQ(At(Img, 0, 0), clBlack);
    EXPECT_EQ(At(Img, B.Width() - 1, H - 1), clBlack);
    const int x0 = B.ButtonLeft(rcPlay);
    EXPECT_EQ(At(Img, x0 + bw - 1, H / 2), clBlack);  // shared column
    EXPECT_EQ(At(Img, x0 + 1, H / 2), clWhite);       // raised
    EXPECT_EQ(At(Img, x0 + bw - 2, H / 2), clGray);
    for (const TExpectSize& E : Sizes)
        EXPECT_GT(CountColour(Img, face(E.Button), E.Colour), 4) << Short[E.Button];
    // the play glyph's left column, centred: x0 + 29 div 2 - 17 div 2 + 4
    const int gx = x0 + bw / 2 - 17 / 2 + 4, gy = H / 2 - 16 / 2 + 7;
    EXPECT_EQ(At(Img, gx, gy), clBlack);  // outline of the coloured glyph
    EXPECT_EQ(At(Img, gx - 1, gy), clSilver);

    T.Press(rcPlay);
    Img = T.Render();
    Save(Img, "recctrl_play_down_locked");
    EXPECT_EQ(At(Img, x0 + 1, H / 2), clGray);           // sunken
    EXPECT_EQ(At(Img, x0 + bw - 2, H / 2), clSilver);    // no lower-right shade
    EXPECT_EQ(At(Img, gx + 1, gy + 1), clBlack);         // shifted glyph
    EXPECT_EQ(At(Img, gx, gy + 1), clSilver);
    for (TrcBtnType b : {rcPgPrev, rcPgNext, rcStepBack, rcStepForw, rcRecord, rcEject}) {
        EXPECT_EQ(CountColour(Img, face(b), clBlue) + CountColour(Img, face(b), clRed), 0) << Short[b];
        EXPECT_EQ(CountColour(Img, face(b), clBlack), 0) << Short[b];
        EXPECT_GT(CountColour(Img, face(b), clGray), 10) << Short[b];
    }
    EXPECT_GT(CountColour(Img, face(rcStop), clRed), 4);
    T.Release(rcPlay);
    EXPECT_EQ(B.BtnDown(), (TrcBtnSet{rcPlay}));  // latched
    B.SetBtnDown({});

    B.SetBtnColored({});
    Img = T.Render();
    Save(Img, "recctrl_black_glyphs");
    for (const TExpectSize& E : Sizes) {
        EXPECT_EQ(CountColour(Img, face(E.Button), E.Colour), 0) << Short[E.Button];
        EXPECT_GT(CountColour(Img, face(E.Button), clBlack), 20) << Short[E.Button];
    }

    B.SetBtnColored(rcAllButtons);
    B.SetEnabled(false);
    Img = T.Render();
    Save(Img, "recctrl_control_disabled");
    for (const TExpectSize& E : Sizes) {
        EXPECT_EQ(CountColour(Img, face(E.Button), E.Colour), 0) << Short[E.Button];
        EXPECT_EQ(CountColour(Img, face(E.Button), clBlack), 0) << Short[E.Button];
    }
}

// One picture per pressed key, and the recording lock, for looking at.
TEST_F(RecCtrl, PicturesOfEachKeyPressed) {
    for (int b = 0; b < rcBtnCount; ++b) {
        TBar T;
        T.Press(TrcBtnType(b));
        QImage Img = T.Render();
        Save(Img, std::string("recctrl_down_") + Short[b]);
        EXPECT_TRUE(T.Bar->BtnDown().Contains(TrcBtnType(b)));
        EXPECT_EQ(At(Img, T.Bar->ButtonLeft(TrcBtnType(b)) + 1, 15), clGray) << Short[b];
    }
    TBar T;
    T.Bar->SetBtnEnabled(rcAllButtons - TrcBtnSet{rcStop});
    T.Click(rcRecord);
    T.Click(rcPause);
    T.Click(rcPlay);  // locked
    Save(T.Render(), "recctrl_record_pause_locked_stop_disabled");
    EXPECT_EQ(T.Bar->BtnDown(), (TrcBtnSet{rcRecord, rcPause}));
}
