// Direction pad TJoyStick and stepper pairs TUpDownT / TLeftRightT: size rules
// and cells, radio, spring-back and lock behaviour with their events and codes,
// the centre button, the status word, the auto-repeat on the timer service,
// and pictures of the states.
#include "VandmiscTestSupport.h"

using namespace VandmiscTest;

namespace {

class VandmiscPads : public Fixture {
protected:
    template <class T> T* MakePad(int X = 10, int Y = 10) {
        auto* p = Make<T>(X, Y);
        p->OnDown = [this, p](TObject*) { Log += std::string("D") + p->Button(); };
        p->OnUp = [this, p](TObject*) { Log += std::string("U") + p->Button(); };
        return p;
    }
    static TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
    static void Press(TArrowPadBase* P, int Index) {
        const TPoint m = Mid(P->ButtonRect(Index));
        P->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(m.X, m.Y));
    }
    static void Release(TArrowPadBase* P, int Index) {
        const TPoint m = Mid(P->ButtonRect(Index));
        P->Perform(WM_LBUTTONUP, 0, PointToLParam(m.X, m.Y));
    }
    static void ClickBtn(TArrowPadBase* P, int Index) {
        Press(P, Index);
        Release(P, Index);
    }
    static void Ticks(int N) {
        for (int i = 0; i < N; ++i) VandorTick();
    }
    std::string Log;
};

}  // namespace

TEST_F(VandmiscPads, SizeRulesAndCells) {
    auto* j = MakePad<TJoyStick>(10, 10);
    j->SetWidth(40);  // below 60
    auto* u = MakePad<TUpDownT>(120, 10);
    auto* l = MakePad<TLeftRightT>(160, 10);
    l->SetBordLeft(false);
    ShowForm();
    EXPECT_EQ(j->Width(), 60);
    EXPECT_EQ(j->Height(), 60);
    // inner width 60 - 2 * (2 + 2) = 52: cells of 17
    EXPECT_EQ(j->ButtonRect(TJoyStick::btNW), TRect(4, 4, 21, 21));
    EXPECT_EQ(j->ButtonRect(TJoyStick::btSE), TRect(38, 38, 55, 55));
    // frame thickness 4: height (30 - 4) * 2
    EXPECT_EQ(u->Height(), 52);
    EXPECT_EQ(u->ButtonRect(TUpDownT::btUp), TRect(4, 4, 26, 26));
    EXPECT_EQ(u->ButtonRect(TUpDownT::btDown), TRect(4, 26, 26, 48));
    EXPECT_EQ(l->Width(), 52);
    // the left border is off: the face starts at 0 and is moved in by 4
    EXPECT_EQ(l->ButtonRect(TLeftRightT::btLeft), TRect(4, 4, 26, 26));
    EXPECT_EQ(l->ButtonRect(TLeftRightT::btRight), TRect(26, 4, 48, 26));
    // a repaint leaves every button up and the code of the last one drawn
    EXPECT_EQ(j->ButtonStatus(), 0);
    EXPECT_EQ(j->Button(), 'i');
    EXPECT_EQ(u->Button(), 'd');
    EXPECT_EQ(l->Button(), 'r');
}

TEST_F(VandmiscPads, RadioSpringBackAndLockBehaviour) {
    auto* j = MakePad<TJoyStick>();
    ShowForm();
    // latched like radio buttons; a click on the pressed one releases it
    ClickBtn(j, TJoyStick::btN);
    EXPECT_EQ(Log, "DB");
    EXPECT_EQ(j->ButtonStatus(), 2);
    ClickBtn(j, TJoyStick::btE);
    EXPECT_EQ(Log, "DBUFDF");  // released first; both events come after the drawing
    EXPECT_EQ(j->ButtonStatus(), 32);
    Log.clear();
    ClickBtn(j, TJoyStick::btE);
    EXPECT_EQ(Log, "Uf");
    EXPECT_EQ(j->ButtonStatus(), 0);
    // AllowAllUp: springs back on mouse-up
    Log.clear();
    j->SetAllowAllUp(true);
    Press(j, TJoyStick::btSW);
    EXPECT_EQ(j->ButtonStatus(), 64);
    Release(j, TJoyStick::btSW);
    EXPECT_EQ(Log, "DGUg");
    EXPECT_EQ(j->ButtonStatus(), 0);
    // LockMode: the pressed one blocks the others, also on mouse-up
    Log.clear();
    j->SetLockMode(true);
    ClickBtn(j, TJoyStick::btNW);
    ClickBtn(j, TJoyStick::btS);
    EXPECT_EQ(Log, "DA");
    EXPECT_EQ(j->ButtonStatus(), 1);
    ClickBtn(j, TJoyStick::btNW);
    EXPECT_EQ(Log, "DAUa");
    EXPECT_EQ(j->ButtonStatus(), 0);
    // any repaint releases all buttons without events
    ClickBtn(j, TJoyStick::btW);
    Log.clear();
    j->Invalidate();
    Settle();
    EXPECT_EQ(j->ButtonStatus(), 0);
    EXPECT_EQ(Log, "");
}

TEST_F(VandmiscPads, CentreButtonAndStatusWord) {
    auto* j = MakePad<TJoyStick>();
    ShowForm();
    // not latched: up again on mouse-up
    ClickBtn(j, TJoyStick::btCentre);
    EXPECT_EQ(Log, "DEUe");
    EXPECT_EQ(j->ButtonStatus(), 0);
    // latched with RastCenter
    Log.clear();
    j->SetRastCenter(true);
    ClickBtn(j, TJoyStick::btCentre);
    EXPECT_EQ(j->ButtonStatus(), 16);
    ClickBtn(j, TJoyStick::btN);  // arrows do not release the centre
    EXPECT_EQ(j->ButtonStatus(), 18);
    EXPECT_EQ(Log, "DEDB");
    // the status word sets the buttons, no event
    Log.clear();
    j->SetBtnStatus(1 | 256 | 16);
    EXPECT_EQ(j->ButtonStatus(), 1 | 256 | 16);
    j->SetRastCenter(false);
    j->SetBtnStatus(16);
    EXPECT_EQ(j->ButtonStatus(), 0);
    EXPECT_FALSE(j->ButtonPressed(TJoyStick::btCentre));
    // with AllowAllUp the arrows do not follow it
    j->SetAllowAllUp(true);
    j->SetBtnStatus(2);
    EXPECT_EQ(j->ButtonStatus(), 0);
    EXPECT_EQ(Log, "");
    // the two-button pairs follow bits 1 and 2 unless AllowAllUp
    auto* u = MakePad<TUpDownT>(120, 10);
    Settle();
    u->SetBtnStatus(3);
    EXPECT_EQ(u->ButtonStatus(), 3);
    u->SetAllowAllUp(true);
    u->SetBtnStatus(0);
    EXPECT_EQ(u->ButtonStatus(), 3);
}

TEST_F(VandmiscPads, AutoRepeat) {
    struct Case {
        int RepSpeed;
        bool AllowAllUp;
        int Period;  // ticks between repeats, 0: no repeat
    };
    // 500 ms = 9 ticks of 55.5 ms; 2500 mod 2001 = 499 ms = 9 ticks; 110 ms = 2 ticks
    const Case cases[] = {{49, true, 0}, {110, false, 0}, {110, true, 2}, {2500, true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RepSpeed);
        auto* u = MakePad<TUpDownT>(10, 10);
        u->SetRepSpeed(c.RepSpeed);
        u->SetAllowAllUp(c.AllowAllUp);
        Settle();
        Log.clear();
        Press(u, TUpDownT::btDown);
        EXPECT_FALSE(u->Repeating);
        Ticks(9);  // the first repeat after 500 ms
        if (c.Period == 0) {
            Ticks(40);
            EXPECT_EQ(Log, "DD");
        } else {
            EXPECT_EQ(Log, "DDDD");
            EXPECT_TRUE(u->Repeating);
            Ticks(c.Period * 3);
            EXPECT_EQ(Log, "DDDDDDDDDD") << "three more repeats";
        }
        Release(u, TUpDownT::btDown);
        const std::string after = Log;
        Ticks(40);
        EXPECT_EQ(Log, after);  // the mouse-up stops it
        delete u;
    }
    // holding the pad's centre gives no repeated OnDown
    auto* j = MakePad<TJoyStick>(10, 10);
    j->SetRepSpeed(110);
    j->SetAllowAllUp(true);
    Settle();
    Log.clear();
    Press(j, TJoyStick::btCentre);
    Ticks(20);
    EXPECT_EQ(Log, "DE");
    Release(j, TJoyStick::btCentre);
    const int id = j->TimerId();
    delete j;
    TEventRec rec;
    EXPECT_FALSE(GetTimerEntry(id, rec));
}

TEST_F(VandmiscPads, PicturesOfTheStates) {
    auto* j = MakePad<TJoyStick>(10, 10);
    j->SetWidth(120);
    TBitmap up, down;
    up.SetSize(16, 16);
    up.Canvas()->Brush()->SetColor(clYellow);
    up.Canvas()->FillRect(TRect(0, 0, 16, 16));
    down.Assign(&up);
    down.Canvas()->Brush()->SetColor(clFuchsia);
    down.Canvas()->FillRect(TRect(4, 4, 12, 12));
    j->SetSymbolUp(&up);
    j->SetSymbolDown(&down);
    j->SetRastCenter(true);
    auto* j2 = MakePad<TJoyStick>(140, 10);
    auto* u = MakePad<TUpDownT>(250, 10);
    u->SetWidth(40);
    auto* l = MakePad<TLeftRightT>(300, 10);
    l->SetHeight(40);
    ShowForm();
    ClickBtn(j2, TJoyStick::btNE);
    ClickBtn(j, TJoyStick::btCentre);
    ClickBtn(u, TUpDownT::btUp);
    ClickBtn(l, TLeftRightT::btRight);
    const QImage img = Composite();
    TestSupport::SavePng(img, "vandmisc_pads.png");
    // pressed faces are darker, released ones silver; arrows take their colours
    const TRect ne = j2->ButtonRect(TJoyStick::btNE);
    EXPECT_GT(CountColour(Shown(j2), ne, 0xB8B8B8), 0);
    EXPECT_GT(CountColour(Shown(j2), ne, clBlue), 0);
    EXPECT_GT(CountColour(Shown(j2), j2->ButtonRect(TJoyStick::btN), clRed), 0);
    EXPECT_EQ(CountColour(Shown(j2), j2->ButtonRect(TJoyStick::btN), 0xB8B8B8), 0);
    EXPECT_GT(CountColour(Shown(j), j->ButtonRect(TJoyStick::btCentre), clFuchsia), 0);
    EXPECT_GT(CountColour(Shown(u), u->ButtonRect(TUpDownT::btUp), clAqua), 0);
    EXPECT_GT(CountColour(Shown(l), l->ButtonRect(TLeftRightT::btLeft), clLime), 0);
}
