// Seven-segment read-out TDisp7Seg and thumb wheel TSpin7Seg: value formatting
// with the overflow pattern, clamps, drawing only once painted, the LEDs with
// blinking, the unit text; the wheel's digit sets, stepping with carry and
// borrow, events of a press, auto-repeat in ticks of the timer service, and
// pictures of both.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Disp7s.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

// Exercises two seven-segment controls on a form and checks their values, events and painted
// pixels. Mouse messages go straight into a control through Perform, and time moves only when a
// case calls VandorTick, so repeats and blinking can be checked to the exact tick. The fixture
// restarts the global timer service and makes a new form for each case; controls from Make belong
// to that form. Colour checks need a painted control, so cases call TestSeams::Surface or
// FlushPaints first; after that Shown reads the surface as it stands, including what setters have
// drawn since.
TColor At(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }
TColor At(const QImage& Img, TPoint P) { return At(Img, P.X, P.Y); }

// Counts pixels that match C exactly. Right and Bottom are exclusive and an empty rectangle gives
// 0. Blended edge pixels do not match, so a caller's threshold of 10 or 50 is a lower bound, not
// an area.
int CountColour(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    // R is cut to the image on all sides, because QImage::pixel needs coordinates inside the
    // image.
    for (int y = std::max(0, R.Top); y < std::min(Img.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Img.width(), R.Right); ++x)
            if (At(Img, x, y) == C) ++n;
    return n;
}

// Fixture for both controls. The timer service, with its entries and BlinkHigh, is global, so it
// is restarted before and after each case; phases left over from one case would shift the tick
// counts of the next.
class Disp7s : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        Form = new TForm(nullptr);
        Form->SetClientWidth(520);
        Form->SetClientHeight(260);
        Form->SetColor(clSilver);
    }
    void TearDown() override {
        // The form goes first: it frees the controls it owns, and they take their timer entries
        // out while the service is still up.
        delete Form;
        VandorFinalization();
        VandorInitialization();
    }
    template <class T> T* Make(int X = 0, int Y = 0) {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetLeft(X);
        c->SetTop(Y);
        return c;
    }
    // Reads the surface without asking for a paint, which shows what a setter drew by itself. The
    // control must have been painted before, since the pointer is dereferenced at once.
    static QImage Shown(TWinControl* C) { return *C->SurfaceImage(); }
    // The message is handled before the call returns, so effects can be checked on the next line.
    // P is in the control's own coordinates, like UpRect and DownRect.
    static void Press(TControl* C, TPoint P) { C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(P.X, P.Y)); }
    static void Release(TControl* C, TPoint P) { C->Perform(WM_LBUTTONUP, 0, PointToLParam(P.X, P.Y)); }
    static TPoint Mid(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

    TForm* Form = nullptr;
};

// False for an unknown id as well as for an entry that is switched off; Active is read only after
// GetTimerEntry has succeeded.
bool TimerActive(Integer Id) {
    TEventRec e;
    return GetTimerEntry(Id, e) && e.Active;
}

// Ten pairs of "8.". ValueStr gives the whole pattern whatever the size: the cases below expect it
// on 4 cells and on 2.
const std::string Overflow = "8.8.8.8.8.8.8.8.8.8.";

}  // namespace

// ---------------------------------------------------------------------------
// TDisp7Seg
// ---------------------------------------------------------------------------
TEST_F(Disp7s, DisplayDefaultsAndItsBlinker) {
    // Taken before the display exists and compared again after the block has destroyed it, so both
    // the entry added by the constructor and its removal are checked.
    const int before = TimerEntryCount();
    {
        TDisp7Seg d(nullptr);
        EXPECT_EQ(d.Width(), 144);
        EXPECT_EQ(d.Height(), 72);
        EXPECT_EQ(d.DispSize(), 2);
        EXPECT_EQ(d.ValueStr(), "88888888");
        EXPECT_EQ(d.ValueChar(), '8');
        EXPECT_EQ(d.CharPos(), 1);
        EXPECT_EQ(d.TextEinh(), "mW");
        EXPECT_TRUE(d.TextEnable());
        EXPECT_TRUE(d.LedEnable());
        EXPECT_EQ(d.ColLed1(), clRed);
        EXPECT_EQ(d.ColLed2(), clLime);
        EXPECT_EQ(d.Shape(), smtRoundrect);
        EXPECT_EQ(d.ColSegm(), clYellow);
        EXPECT_EQ(d.ColBack(), clBlue);
        EXPECT_EQ(d.Font()->Size(), 18);
        EXPECT_TRUE(TimerActive(d.BlinkerId()));
        EXPECT_EQ(TimerEntryCount(), before + 1);
    }
    EXPECT_EQ(TimerEntryCount(), before);
}

TEST_F(Disp7s, NumbersAreRightAlignedCutOrShownAsOverflow) {
    TDisp7Seg* d = Make<TDisp7Seg>();
    d->SetDispSize(4);
    struct IntCase {
        Integer V;
        const char* Text;
    };
    // The minus sign takes a cell too: -123 fills all four, while -1234 would need five and
    // overflows just as 12345 does. ValueInt still returns the full number after an overflow.
    for (const IntCase& c : {IntCase{42, "  42"}, IntCase{12345, Overflow.c_str()}, IntCase{-123, "-123"},
                             IntCase{-1234, Overflow.c_str()}, IntCase{0, "   0"}}) {
        d->SetValueInt(c.V);
        EXPECT_EQ(d->ValueStr(), c.Text) << c.V;
        EXPECT_EQ(d->ValueInt(), c.V);
    }
    struct FloatCase {
        Integer Size;
        Double V;
        std::string Text;
    };
    // Digits are dropped only behind the point: 1234.5 keeps "1234.", but 123456.7 has six digits
    // before the point and overflows on four cells. NaN needs three cells and overflows on two,
    // while infinity is padded on the left like a number.
    const FloatCase floats[] = {
        {4, 1.5, "  1.5"},          // the point shares the cell of the 1
        {4, 12.3456, "12.34"},      // cut, not rounded
        {4, 0.123456, "0.123"},
        {4, -0.987654, "-0.98"},
        {4, 1234.5, "1234."},
        {4, 123456.7, Overflow},
        {4, -12.5, "-12.5"},
        {2, 0.5, "0.5"},
        {1, 0.5, "0."},
        // exponent forms are never cut: a cut one would read as another number
        {4, 1e-8, "1E-8"},
        {2, 1e-8, Overflow},
        {4, 1.5e20, Overflow},
        {2, std::numeric_limits<double>::quiet_NaN(), Overflow},
        {4, std::numeric_limits<double>::infinity(), " INF"},
    };
    for (const FloatCase& c : floats) {
        // The size comes before the value because the text is made to fit the cells: 0.5 reads
        // "0.5" on two cells and "0." on one.
        d->SetDispSize(c.Size);
        d->SetValueFloat(c.V);
        EXPECT_EQ(d->ValueStr(), c.Text) << c.V << " on " << c.Size;
    }
}

TEST_F(Disp7s, DisplayClampsAndTexts) {
    TDisp7Seg* d = Make<TDisp7Seg>();
    d->SetDispSize(10);
    EXPECT_EQ(d->DispSize(), 8);
    d->SetDispSize(0);
    EXPECT_EQ(d->DispSize(), 1);
    d->SetDispSize(4);
    // CharPos is clamped to 1..DispSize, so with four cells 9 becomes 4 and -3 becomes 1. DispSize
    // must already be 4 here.
    d->SetCharPos(9);
    EXPECT_EQ(d->CharPos(), 4);
    d->SetCharPos(-3);
    EXPECT_EQ(d->CharPos(), 1);
    d->SetTextEinh("Kilowattstunden");
    EXPECT_EQ(d->TextEinh(), "Kilowattst");
    d->SetValueStr("abc");
    EXPECT_EQ(d->ValueStr(), "ABC");
    d->SetValueChar('e');
    EXPECT_EQ(d->ValueChar(), 'E');
}

// Before the first paint the setters only store their values and ShownText stays empty; the paint
// then shows them together. Afterwards the setters draw straight onto the surface without a
// further OnRepaint, so the counter is still 1 at the end.
TEST_F(Disp7s, DisplayDrawsOnlyOncePaintedAndRepaintsOnlyWhatChanged) {
    TDisp7Seg* d = Make<TDisp7Seg>();
    int repaints = 0;
    d->OnRepaint = [&](TObject* S) {
        EXPECT_EQ(S, d);
        ++repaints;
    };
    d->SetDispSize(4);
    d->SetValueInt(42);
    d->SetLedOn1(true);
    d->SetTextEinh("V");
    EXPECT_FALSE(d->Painted());
    EXPECT_EQ(d->ShownText(), "");
    TestSeams::Surface(d);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(d->Painted());
    EXPECT_EQ(d->ShownText(), "  42");
    EXPECT_TRUE(d->LedLit1());

    // A value giving the same text leaves the cells alone; another repaints them.
    const TRect cell = d->Display()->Cells[4]->CellRect;
    // A pixel just inside the corner of the cell, where a redrawn cell shows ColBack. The fuchsia
    // mark reveals a redraw: setting 42 again leaves it, setting 43 wipes it out.
    const TPoint p(cell.Left + 1, cell.Top + 1);
    d->Canvas()->SetPixels(p.X, p.Y, clFuchsia);
    d->SetValueInt(42);
    EXPECT_EQ(At(Shown(d), p), clFuchsia);
    d->SetValueInt(43);
    EXPECT_EQ(At(Shown(d), p), d->ColBack());
    EXPECT_EQ(d->ShownText(), "  43");

    // ValueStr is shown from the first cell; ValueChar changes one cell only.
    d->SetValueStr("7");
    EXPECT_EQ(d->ShownText(), "7");
    d->SetCharPos(3);
    d->SetValueChar('-');
    EXPECT_EQ(d->Display()->Cells[3]->CellChar, '-');
    EXPECT_EQ(d->Display()->Cells[4]->CellChar, '3');  // untouched since the 43
    EXPECT_EQ(d->ValueStr(), "7");
    EXPECT_EQ(repaints, 1);
}

TEST_F(Disp7s, LedsLightBlinkAndIgnoreValuesWhileDisabled) {
    TDisp7Seg* d = Make<TDisp7Seg>();
    TestSeams::Surface(d);
    const TPoint c1 = d->LedCentre(1), c2 = d->LedCentre(2);
    // At the default size of 144 by 72 the integer divisions give 144 - 39 = 105 and 144 - 18 =
    // 126 across, both 57 down.
    EXPECT_EQ(c1, TPoint(144 - 11 * 72 / 20, 8 * 72 / 10));
    EXPECT_EQ(c2, TPoint(144 - 5 * 72 / 20, 8 * 72 / 10));
    // An unlit LED is drawn dark, not left out: its colour is masked with 0x606060, so red
    // 0x0000FF becomes 0x000060.
    EXPECT_EQ(At(Shown(d), c1), clRed & 0x606060);
    EXPECT_EQ(At(Shown(d), c2), clLime & 0x606060);
    d->SetLedOn1(true);
    EXPECT_EQ(At(Shown(d), c1), clRed);
    d->SetColLed1(clYellow);
    EXPECT_TRUE(d->LedOn1());
    EXPECT_EQ(At(Shown(d), c1), clYellow);
    // A system colour darkens by its RGB value.
    d->SetColLed1(clBtnFace);
    // clBtnFace resolves to 0xC0C0C0 here, and 0xC0 & 0x60 is 0x40, so the unlit LED is 0x404040.
    d->SetLedOn1(false);
    EXPECT_EQ(At(Shown(d), c1), 0xC0C0C0 & 0x606060);

    // Blinking: lit at once, then BlinkHigh xor LedOn on every blink period.
    d->SetLedBlink2(true);
    EXPECT_EQ(At(Shown(d), c2), clLime);
    std::vector<bool> seen;
    for (int tick = 1; tick <= 28; ++tick) {
        VandorTick();
        // BlinkHigh flips every 7 ticks, and the first blinker after a restart runs on the
        // flipping tick itself. Samples at ticks 7, 14, 21 and 28 therefore see the LED already
        // redrawn for the new phase.
        if (tick % 7 == 0) {
            const bool lit = At(Shown(d), c2) == clLime;
            EXPECT_EQ(lit, BlinkHigh) << "tick " << tick;
            seen.push_back(lit);
        }
    }
    ASSERT_EQ(seen.size(), 4u);
    // The comparison in the loop would also hold if BlinkHigh never moved, so a change between
    // neighbouring samples is demanded separately.
    EXPECT_TRUE(seen[0] != seen[1] && seen[1] != seen[2] && seen[2] != seen[3]);
    d->SetLedOn2(true);  // lit in the low phase now
    for (int i = 0; i < 7; ++i) VandorTick();
    EXPECT_EQ(At(Shown(d), c2) == clLime, !BlinkHigh);

    d->SetLedEnable(false);
    d->SetLedOn1(true);
    d->SetLedBlink1(true);
    EXPECT_FALSE(d->LedOn1());
    EXPECT_FALSE(d->LedBlink1());
    TestSeams::Surface(d);
    EXPECT_NE(At(Shown(d), c1), clBtnFace & 0x606060);
}

// The unit text is drawn in two ways, by a full paint and directly by SetTextEinh on a painted
// display. Both must use the font's black, so black pixels are counted in the same rectangle each
// time.
TEST_F(Disp7s, UnitTextSetAtRunTimeLooksAsPainted) {
    TDisp7Seg* d = Make<TDisp7Seg>();
    d->Font()->SetColor(clBlack);
    TestSeams::Surface(d);
    const TRect r = d->EinhRect();
    const int painted = CountColour(Shown(d), r, clBlack);
    EXPECT_GT(painted, 10);
    d->SetTextEinh("mV");
    EXPECT_GT(CountColour(Shown(d), r, clBlack), 10) << "the unit text keeps the control's font";
    EXPECT_EQ(CountColour(Shown(d), r, clGray), 0);
    d->SetTextEnable(false);
    TestSeams::Surface(d);
    EXPECT_EQ(CountColour(Shown(d), r, clBlack), 0);
}

// Only the grab and two shown texts are asserted. The look has to be judged from the saved image,
// so a change in the drawing alone does not fail this case.
TEST_F(Disp7s, DisplayPictures) {
    TDisp7Seg* a = Make<TDisp7Seg>(4, 4);
    a->SetDispSize(4);
    a->SetValueFloat(12.3456);
    a->SetLedOn1(true);
    TDisp7Seg* b = Make<TDisp7Seg>(152, 4);
    b->SetDispSize(3);
    b->SetValueInt(12345);
    b->SetShape(smtRectangle);
    b->SetColBack(clBlack);
    b->SetColSegm(clRed);
    b->SetTextEinh("V");
    TDisp7Seg* c = Make<TDisp7Seg>(300, 4);
    c->SetBounds(300, 4, 210, 72);
    c->SetDispSize(6);
    c->SetValueStr("-1.25E");
    c->SetDispItalic(true);
    c->SetLedEnable(false);
    c->SetTextEnable(false);
    TDisp7Seg* e = Make<TDisp7Seg>(4, 84);
    e->SetBordRight(false);
    e->SetBordTop(false);
    e->SetValueInt(7);
    e->SetLedOn2(true);
    TDisp7Seg* f = Make<TDisp7Seg>(152, 84);
    f->SetColBack(clSilver);
    f->SetColSegm(clBlack);
    f->SetDispSize(1);
    f->SetValueStr("a");
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    TestSupport::SavePng(shot.copy(0, 0, 520, 160), "disp7s_display");
    EXPECT_EQ(a->ShownText(), "12.34");
    EXPECT_EQ(b->ShownText(), Overflow.substr(0, 10));
}

// ---------------------------------------------------------------------------
// TSpin7Seg
// ---------------------------------------------------------------------------
TEST_F(Disp7s, SpinnerValuesFollowTheDigitSet) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    EXPECT_EQ(s->Width(), 52);
    EXPECT_EQ(s->Height(), 100);
    EXPECT_EQ(s->ColSegm(), clLime);
    EXPECT_EQ(s->ColBack(), clBlack);
    EXPECT_EQ(s->ValueChar(), '8');
    EXPECT_EQ(s->ValueInt(), 8);
    s->SetValueInt(12);
    EXPECT_EQ(s->ValueChar(), '8') << "12 is no decimal digit";
    s->SetValueChar('C');
    EXPECT_EQ(s->ValueChar(), '8');
    s->SetValueChar('3');
    EXPECT_EQ(s->ValueInt(), 3);
    // A change of set also resets the digit: '3' becomes '8' here, and the sign set below starts
    // at '+'.
    s->SetDispTyp(hexa);
    EXPECT_EQ(s->ValueChar(), '8');
    s->SetValueInt(12);
    EXPECT_EQ(s->ValueChar(), 'C');
    s->SetValueChar('e');
    EXPECT_EQ(s->ValueInt(), 14);
    EXPECT_EQ(s->ValueChar(), 'E');
    s->SetValueChar('G');
    EXPECT_EQ(s->ValueChar(), 'E');
    s->SetDispTyp(sign);
    EXPECT_EQ(s->ValueChar(), '+');
    // ValueInt is -1 where the character is no number, here for '+' and below for 'Q'; '8' in the
    // alphanum set still reads as 8.
    EXPECT_EQ(s->ValueInt(), -1);
    s->SetValueInt(3);
    EXPECT_EQ(s->ValueChar(), '+');
    s->SetValueChar('x');
    EXPECT_EQ(s->ValueChar(), '+');
    s->SetValueChar(' ');
    EXPECT_EQ(s->ValueChar(), ' ');
    s->SetDispTyp(alphanum);
    EXPECT_EQ(s->ValueChar(), '8');
    EXPECT_EQ(s->ValueInt(), 8);
    s->SetValueChar('q');
    EXPECT_EQ(s->ValueChar(), 'Q');
    EXPECT_EQ(s->ValueInt(), -1);
}

TEST_F(Disp7s, SpinnerStepsWrapsAndStopsAtTheEnds) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    struct Case {
        TDispType Typ;
        Char From;
        bool Up, Limiter;
        Char To;
        int Wrap;
        bool Result;
    };
    // Without the limiter a step past the top goes to the bottom with wrap 1, and past the bottom
    // to the top with -1. With it the same step is refused: the digit stays, wrap is 0 and the
    // result is false. The signs run in a ring of space, '+' and '-' that has neither limit nor
    // wrap. In alphanum, space is the bottom and 'Z' the top.
    const Case cases[] = {
        {decimal, '4', true, false, '5', 0, true},   {decimal, '9', true, false, '0', 1, true},
        {decimal, '9', true, true, '9', 0, false},   {decimal, '0', false, false, '9', -1, true},
        {decimal, '0', false, true, '0', 0, false},  {hexa, '9', true, false, 'A', 0, true},
        {hexa, 'F', true, false, '0', 1, true},      {hexa, 'F', true, true, 'F', 0, false},
        {hexa, '0', false, false, 'F', -1, true},    {hexa, '0', false, true, '0', 0, false},
        {sign, ' ', true, true, '+', 0, true},       {sign, '+', true, true, '-', 0, true},
        {sign, '-', true, true, ' ', 0, true},       {sign, '+', false, false, ' ', 0, true},
        {sign, '-', false, false, '+', 0, true},     {sign, ' ', false, false, '-', 0, true},
        {alphanum, 'A', true, false, 'B', 0, true},  {alphanum, 'Z', true, false, ' ', 1, true},
        {alphanum, 'Z', true, true, 'Z', 0, false},  {alphanum, ' ', false, false, 'Z', -1, true},
        {alphanum, ' ', false, true, ' ', 0, false}, {alphanum, '!', false, false, ' ', 0, true},
        {alphanum, '_', true, false, ' ', 1, true},  // beyond 'Z' counts as the top
    };
    for (const Case& c : cases) {
        // Going through another set first makes the next call a real change of set, whichever case
        // ran before.
        s->SetDispTyp(c.Typ == decimal ? hexa : decimal);
        s->SetDispTyp(c.Typ);
        s->SetValueChar(c.From);
        // A refused character would leave another digit in place and test the wrong step, so the
        // case stops here.
        ASSERT_EQ(s->ValueChar(), c.From);
        s->SetLimiter(c.Limiter);
        // 7 is no possible wrap result, so a 0 afterwards must have been written by NextValue.
        Integer wrap = 7;
        EXPECT_EQ(s->NextValue(c.Up, wrap), c.Result) << c.From << (c.Up ? " up" : " down");
        EXPECT_EQ(s->ValueChar(), c.To) << c.From << (c.Up ? " up" : " down");
        EXPECT_EQ(wrap, c.Wrap) << c.From << (c.Up ? " up" : " down");
    }
    // The sign set keeps ValueInt at -1.
    s->SetDispTyp(sign);
    Integer w;
    for (int i = 0; i < 3; ++i) s->NextValue(true, w);
    EXPECT_EQ(s->ValueInt(), -1);
}

// A press steps at once: onChanging fires first, then carry or borrow if the digit wrapped, and
// onChanged waits for the release. The order in the log is part of the check.
TEST_F(Disp7s, SpinnerPressFiresChangingCarryBorrowAndChanged) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    std::vector<std::string> ev;
    s->onChanging = [&](TObject* S) { ev.push_back(S == s ? "changing" : "?"); };
    s->onChanged = [&](TObject* S) { ev.push_back(S == s ? "changed" : "?"); };
    s->onWrapCarry = [&](TObject* S) { ev.push_back(S == s ? "carry" : "?"); };
    s->onWrapBorrow = [&](TObject* S) { ev.push_back(S == s ? "borrow" : "?"); };
    TestSeams::Surface(s);
    const TPoint up = Mid(s->UpRect()), down = Mid(s->DownRect());
    // The handlers are already attached, so the empty log below also shows that setting the value
    // from the program fires nothing.
    s->SetValueInt(9);

    s->SetLimiter(true);
    Press(s, up);
    Release(s, up);
    EXPECT_EQ(s->ValueChar(), '9');
    EXPECT_TRUE(ev.empty()) << "the limit stops the step and reports nothing";

    s->SetLimiter(false);
    Press(s, up);
    EXPECT_TRUE(s->UpPressed());
    EXPECT_EQ(ev, (std::vector<std::string>{"changing", "carry"}));
    Release(s, up);
    EXPECT_FALSE(s->UpPressed());
    EXPECT_EQ(ev, (std::vector<std::string>{"changing", "carry", "changed"}));
    EXPECT_EQ(s->ValueChar(), '0');
    ev.clear();
    Press(s, down);
    Release(s, down);
    EXPECT_EQ(ev, (std::vector<std::string>{"changing", "borrow", "changed"}));
    EXPECT_EQ(s->ValueChar(), '9');
    ev.clear();
    Release(s, down);  // a mouse-up without a press reports nothing
    const TPoint between(s->Width() / 2, s->Height() / 2);
    Press(s, between);
    Release(s, between);
    EXPECT_TRUE(ev.empty());
    EXPECT_EQ(s->ValueChar(), '9');
    // The cell shows the digit: lime segments of '9' in the middle bar.
    const TRect cell = s->CellRect();
    EXPECT_GT(CountColour(Shown(s), cell, clLime), 50);
}

// Ticks run at 18 per second. The press steps at tick 0, the first repeat comes after 500 ms, and
// RepSpeed sets the gap after that: 200 ms is 3.6 ticks, rounded to 4, which gives 9, 13, 17 and
// 21.
TEST_F(Disp7s, SpinnerRepeatsAfterHalfASecondThenAtRepSpeed) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    TestSeams::Surface(s);
    const TPoint up = Mid(s->UpRect());
    struct Case {
        int RepSpeed, Held;
        std::vector<int> Expected;  // ticks after the press at which a step happened (0 = the press)
    };
    // RepSpeed counts modulo 2001, so 3000 leaves 999 ms, or 18 ticks, and the steps after the
    // press come at 9, 27 and 45.
    const Case cases[] = {
        {30, 30, {0}},                          // below 50: one step only
        {200, 21, {0, 9, 13, 17, 21}},          // 500 ms = 9 ticks, then 200 ms = 4 ticks
        {2001, 27, {0, 9, 18, 27}},             // 2001 mod 2001 = 0 keeps 500 ms
        {3000, 45, {0, 9, 27, 45}},             // 999 ms = 18 ticks
    };
    for (const Case& c : cases) {
        s->SetDispTyp(alphanum);  // a long set: no limit is reached
        s->SetValueChar('A');
        s->SetRepSpeed(c.RepSpeed);
        std::vector<int> at;
        int tick = 0;
        s->onChanging = [&](TObject*) { at.push_back(tick); };
        Press(s, up);
        for (tick = 1; tick <= c.Held; ++tick) VandorTick();
        Release(s, up);
        // The count at release is kept while 40 more ticks run, over twice the longest gap of 18,
        // so a repeat still alive would add an entry.
        const size_t n = at.size();
        for (int i = 0; i < 40; ++i) VandorTick();
        EXPECT_EQ(at, c.Expected) << "RepSpeed " << c.RepSpeed;
        EXPECT_EQ(at.size(), n) << "mouse-up ends the repeat";
        EXPECT_FALSE(TimerActive(s->TimerId()));
        EXPECT_EQ(s->ValueChar(), static_cast<Char>('A' + c.Expected.size()));
    }
    // Held at the limit: the repeat changes nothing and reports nothing.
    s->SetDispTyp(decimal);
    s->SetValueInt(8);
    s->SetLimiter(true);
    s->SetRepSpeed(100);
    int changing = 0, changed = 0;
    s->onChanging = [&](TObject*) { ++changing; };
    s->onChanged = [&](TObject*) { ++changed; };
    Press(s, up);
    for (int i = 0; i < 30; ++i) VandorTick();
    Release(s, up);
    EXPECT_EQ(s->ValueChar(), '9');
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(Disp7s, SpinnerFreedByItsOwnEventDuringARepeat) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    TestSeams::Surface(s);
    const TPoint up = Mid(s->UpRect());
    s->SetRepSpeed(100);
    int calls = 0;
    // The first call comes from the press, the second from the first repeat at tick 9, where the
    // handler deletes the spinner inside its own timer event. The control must not touch its
    // fields after that call returns.
    s->onChanging = [&](TObject*) {
        if (++calls == 2) delete s;
    };
    const int before = TimerEntryCount();
    Press(s, up);
    for (int i = 0; i < 20; ++i) VandorTick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TimerEntryCount(), before - 1);
}

TEST_F(Disp7s, SpinnerButtonsSinkWhileHeld) {
    TSpin7Seg* s = Make<TSpin7Seg>();
    TestSeams::Surface(s);
    const TRect u = s->UpRect();
    // The bevel shows the state: the same pixel on the left edge is white while the button is up
    // and gray while it is held.
    EXPECT_EQ(At(Shown(s), u.Left, u.Top + 2), clWhite) << "raised: white left edge";
    Press(s, Mid(u));
    EXPECT_EQ(At(Shown(s), u.Left, u.Top + 2), clGray) << "sunken: grey left edge";
    Release(s, Mid(u));
    EXPECT_EQ(At(Shown(s), u.Left, u.Top + 2), clWhite);
    // The arrow is black in the middle of each button.
    EXPECT_EQ(At(Shown(s), u.Left + u.Width() / 2, u.Top + u.Height() / 2), clBlack);
}

TEST_F(Disp7s, SpinnerPictures) {
    int x = 4;
    auto add = [&](TDispType t, Char c, TColor seg, TColor back) {
        TSpin7Seg* s = Make<TSpin7Seg>(x, 4);
        // The set comes before the character, since changing it resets the digit and a character
        // outside the set is ignored; 'P' would be lost in decimal.
        s->SetDispTyp(t);
        s->SetValueChar(c);
        s->SetColSegm(seg);
        s->SetColBack(back);
        x += 58;
        return s;
    };
    add(decimal, '8', clLime, clBlack);
    add(hexa, 'C', clAqua, clBlack)->SetShape(smtRectangle);
    add(sign, '-', clRed, clBlack);
    add(alphanum, 'P', clYellow, clNavy)->SetItalic(true);
    TSpin7Seg* open = add(decimal, '3', clAqua, clGray);
    open->SetBordLeft(false);
    open->SetBordRight(false);
    TSpin7Seg* held = add(decimal, '6', clLime, clBlack);
    TSpin7Seg* big = add(hexa, 'A', clLime, clBlack);
    big->SetBounds(big->Left(), 4, 104, 150);
    TestSeams::FlushPaints();
    // The button is held across the grab so that the picture shows it sunken. The press has
    // already stepped '6' to '5', and no tick is run here that could repeat it.
    Press(held, Mid(held->DownRect()));
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    TestSupport::SavePng(shot.copy(0, 0, 520, 160), "disp7s_spinner");
    Release(held, Mid(held->DownRect()));
    EXPECT_EQ(held->ValueChar(), '5');
}
