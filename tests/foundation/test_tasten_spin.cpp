// TTextSpin and TSerieSpin: stepping through the position list (wrapping and
// limited), the change events, auto-repeat in ticks of the timer service, the
// field readers and searches, writing rows, the loading bracket, the disabled
// look, the serie element's minimum height, and pictures of both controls.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// Leftmost and rightmost column in R holding colour Col (-1 when none).
std::pair<int, int> Columns(const QImage& Img, const TRect& R, TColor Col) {
    // Both ends start at -1, so a field without the colour gives {-1, -1} and not a plausible
    // column 0.
    int lo = -1, hi = -1;
    for (int x = R.Left; x < R.Right; ++x)
        for (int y = R.Top; y < R.Bottom; ++y)
            if (At(Img, x, y) == Col) {
                // The scan runs left to right, so lo is set at the first hit and hi is overwritten
                // at every later one. Hits in columns 12, 13 and 20 give {12, 20}; the gap between
                // them is not reported.
                if (lo < 0) lo = x;
                hi = x;
                // One matching pixel settles the column, so the remaining rows are skipped.
                break;
            }
    return {lo, hi};
}

// Fixture for both spin controls. Tests drive a button by sending mouse messages straight to the
// control, and count its events in a Log that Watch connects. Auto-repeat does not run in real
// time here: a test moves it on by calling VandorTick.
class Spin : public FormTest {
protected:
    Spin() : FormTest(420, 160) {}
    // Builds either control type with the form as owner and parent. Left and top are set but the
    // size is not, so the control keeps its default size, which several tests check.
    template <class T> T* Make(int X = 0, int Y = 0) {
        auto* s = new T(Form);
        s->SetParent(Form);
        s->SetLeft(X);
        s->SetTop(Y);
        // UpRect, DownRect and TextArea are read right after Make, and Press aims at the middle of
        // a button rectangle. Without this paint those rectangles would not be laid out yet.
        TestSeams::Surface(s);  // the first paint lays out the buttons
        return s;
    }
    static void Press(TSpinBase* S, bool Up) {
        // The rectangle is asked for at the moment of the press, so Press still hits the button
        // after a test has resized the control.
        TPoint p = Mid(Up ? S->UpRect() : S->DownRect());
        S->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p.X, p.Y));
    }
    // The release is sent at (1, 1), away from the button that was pressed. The tests still expect
    // the press to end and onChanged to fire, so a mouse-up counts wherever the pointer is.
    static void Release(TSpinBase* S) { S->Perform(WM_LBUTTONUP, 0, PointToLParam(1, 1)); }
    static void Click(TSpinBase* S, bool Up) {
        Press(S, Up);
        Release(S);
    }
    // Changing counts steps, including those of the auto-repeat; Changed counts finished presses
    // that stepped. Holding a button through four steps gives 4 and 1.
    struct Log {
        int Changing = 0, Changed = 0;
    };
    // The handlers keep a reference to L, so the Log must live as long as the control can still be
    // pressed. Assigning log = {} resets the counts in the same object and leaves the handlers
    // connected.
    static void Watch(TSpinBase* S, Log& L) {
        S->onChanging = [&L, S](TObject* Sender) {
            EXPECT_EQ(Sender, S);
            ++L.Changing;
        };
        S->onChanged = [&L, S](TObject* Sender) {
            EXPECT_EQ(Sender, S);
            ++L.Changed;
        };
    }
};

TEST_F(Spin, DefaultsAndTheTimerEntry) {
    // Taken before the controls exist, so the test compares differences and does not depend on
    // entries that are already registered.
    const int entries = TimerEntryCount();
    TTextSpin* t = Make<TTextSpin>();
    TSerieSpin* s = Make<TSerieSpin>(120);
    EXPECT_EQ(TimerEntryCount(), entries + 2);
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(t->TimerId(), e));
    EXPECT_FALSE(e.Active) << "the entry runs only while a button is held";
    EXPECT_EQ(t->Width(), 100);
    EXPECT_EQ(t->Height(), 30);
    EXPECT_EQ(t->PosText()->Count(), 6);
    EXPECT_EQ(t->PosText()->Strings(4), "10 msec | clGreen | 0.01");
    EXPECT_EQ(t->ColTxtBack(), clBlack);
    EXPECT_EQ(t->ColDisabled(), clGray);
    EXPECT_EQ(t->Font()->Color(), clYellow);
    EXPECT_EQ(t->BordWidth(), 1);
    EXPECT_EQ(t->BevWidth(), 1);
    EXPECT_EQ(t->RepSpeed(), 0);
    EXPECT_FALSE(t->Limiter());
    EXPECT_EQ(t->TextAdjust(), ttCenter);
    EXPECT_EQ(s->PosText()->Strings(2), "100 | 56 | 1e-4");
    EXPECT_EQ(s->Font()->Color(), clLime);
    EXPECT_TRUE(s->Font()->Style().Contains(fsBold));
    // The form would free the controls later, but deleting them here shows while the form still
    // lives that a destructor gives its timer entry back.
    delete t;
    delete s;
    EXPECT_EQ(TimerEntryCount(), entries);
}

TEST_F(Spin, SteppingWrapsOrStopsAndFiresOnlyForRealSteps) {
    TTextSpin* s = Make<TTextSpin>();
    Log log;
    Watch(s, log);
    // Row 5 is the last of the six default rows, so the next step up has to cross the end of the
    // list.
    s->SetPosition(5);
    EXPECT_EQ(log.Changing, 0) << "the program's Position fires nothing";

    Click(s, true);
    EXPECT_EQ(s->Position(), 0) << "up from the last row wraps to the first";
    EXPECT_EQ(log.Changing, 1);
    EXPECT_EQ(log.Changed, 1);
    Click(s, false);
    EXPECT_EQ(s->Position(), 5) << "down from the first row wraps to the last";

    s->SetLimiter(true);
    log = {};
    Click(s, true);
    EXPECT_EQ(s->Position(), 5);
    EXPECT_EQ(log.Changing, 0) << "a step stopped at the limit fires nothing";
    EXPECT_EQ(log.Changed, 0);
    EXPECT_FALSE(s->UpPressed()) << "the button is released all the same";
    Click(s, false);
    EXPECT_EQ(s->Position(), 4);
    EXPECT_EQ(log.Changing, 1);
    EXPECT_EQ(log.Changed, 1);

    // A press beside the buttons does nothing.
    log = {};
    s->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(s->TextArea().Left + 2, s->TextArea().Top + 2));
    // This mouse-up has no button press before it, so it must not fire onChanged either.
    Release(s);
    EXPECT_EQ(s->Position(), 4);
    EXPECT_EQ(log.Changing + log.Changed, 0);

    // Through the real input path (Qt events), a double click steps twice.
    TPoint up = Mid(s->UpRect());
    s->SetPosition(0);
    log = {};
    TestSeams::Click(s, up.X, up.Y);
    EXPECT_EQ(s->Position(), 1);
    // Position goes from 1 to 3 because both presses of a double click step. With the single click
    // before it that makes three onChanging and three onChanged.
    TestSeams::DoubleClick(s, up.X, up.Y);
    EXPECT_EQ(s->Position(), 3);
    EXPECT_EQ(log.Changing, 3);
    EXPECT_EQ(log.Changed, 3);

    // One row without Limiter: every click counts as a step.
    s->SetLimiter(false);
    s->PosText()->Clear();
    s->PosText()->Add("only | 7 | 1.5");
    s->SetPosition(0);
    log = {};
    // With one row the step wraps from 0 to 0. Position does not change, yet the click still fires
    // both events, so a handler cannot take onChanging as proof of a new row.
    Click(s, true);
    Click(s, false);
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(log.Changing, 2);
    EXPECT_EQ(log.Changed, 2);
    EXPECT_EQ(s->PosInteger(), 7);
}

// An index outside the list is handled by its side, not by a modulo. Without Limiter, above the
// last row gives 0 and below 0 gives the last row, so 99 in six rows becomes 0, not 3. With
// Limiter the index goes to the nearer end. In an empty list the last row is -1, which is why 3
// gives -1 with Limiter and 0 without.
TEST_F(Spin, PositionRuleIncludingTheEmptyList) {
    TTextSpin* s = Make<TTextSpin>();
    struct Case {
        bool Limiter;
        int Rows, Set, Expected;
    };
    const Case cases[] = {
        {false, 6, 6, 0},  {false, 6, -1, 5}, {false, 6, 99, 0}, {false, 6, 3, 3},
        {true, 6, 6, 5},   {true, 6, -7, 0},  {true, 6, 2, 2},
        {true, 0, 0, -1},  {true, 0, 3, -1},  {false, 0, 3, 0},  {false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        s->PosText()->Clear();
        for (int i = 0; i < c.Rows; ++i) s->PosText()->Add("r" + std::to_string(i) + " | " + std::to_string(i));
        s->SetLimiter(c.Limiter);
        // Moves Position to a known value first, so the result comes from the call under test and
        // not from the previous case.
        s->SetPosition(1);
        s->SetPosition(c.Set);
        EXPECT_EQ(s->Position(), c.Expected) << c.Limiter << " rows " << c.Rows << " set " << c.Set;
    }

    // A Position that names no row: the readers give neutral values and the
    // field is drawn empty.
    s->SetLimiter(true);
    s->PosText()->Clear();
    s->SetPosition(0);
    // The reader checks below are meaningful only if Position really names no row, so the test
    // stops here otherwise.
    ASSERT_EQ(s->Position(), -1);
    EXPECT_EQ(s->PosInteger(), 0);
    EXPECT_EQ(s->PosColor(), clBlack);
    EXPECT_EQ(s->PosString(), "");
    EXPECT_EQ(s->PosFloat(), 0.0);
    QImage img = TestSeams::Surface(s);
    EXPECT_EQ(CountColour(img, s->TextArea(), clYellow), 0);
    // The black pixels must equal the field's full area, so not even one pixel of a label or frame
    // may remain.
    EXPECT_EQ(CountColour(img, s->TextArea(), clBlack), s->TextArea().Width() * s->TextArea().Height());
    Log log;
    Watch(s, log);
    Click(s, true);
    EXPECT_EQ(log.Changing, 0) << "with Limiter an empty list never steps";
    s->SetLimiter(false);
    // Position goes from -1 to 0, which still names no row in the empty list. The step counts all
    // the same, and PosString stays empty.
    Click(s, true);
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(log.Changing, 1) << "without Limiter every step counts";
    EXPECT_EQ(s->PosString(), "");

    // Rows that name no field.
    s->PosText()->Add("label only");
    s->PosText()->Add("");
    s->SetPosition(0);
    EXPECT_EQ(s->PosString(), "label only");
    EXPECT_EQ(s->PosInteger(), 0);
    EXPECT_EQ(s->PosColor(), clBlack);
    EXPECT_EQ(s->PosFloat(), 0.0);
    s->SetPosition(1);
    EXPECT_EQ(s->PosString(), "");
    EXPECT_EQ(s->PosInteger(), 0);
}

// Ticks are counted from the press, which is itself step 0. The first repeat comes at tick 9, then
// one per period: with 200 ms, held for 18 ticks, the steps fall at 0, 9, 13 and 17, and the next
// would be due at 21.
TEST_F(Spin, AutoRepeatStartsAfterHalfASecondThenFollowsRepSpeed) {
    TTextSpin* s = Make<TTextSpin>();
    struct Case {
        int RepSpeed, Held;
        std::vector<int> Expected;  // ticks of each step, 0 the press
    };
    const Case cases[] = {
        {200, 18, {0, 9, 13, 17}},       // 500 ms = 9 ticks, 200 ms = 4 ticks
        {40, 30, {0}},                   // below 50: no repeat
        {2100, 15, {0, 9, 11, 13, 15}},  // 2100 mod 2001 = 99 ms = 2 ticks
        {2001, 27, {0, 9, 18, 27}},      // mod 2001 gives 0: the period stays
        {50, 8, {0}},                    // released before the first repeat
    };
    for (const Case& c : cases) {
        s->SetRepSpeed(c.RepSpeed);
        s->SetPosition(0);
        std::vector<int> at;
        // Declared outside the loop so the handler can record the current value. It is still 0
        // during Press, which puts the first step at tick 0.
        int tick = 0, changed = 0;
        s->onChanging = [&](TObject*) { at.push_back(tick); };
        s->onChanged = [&](TObject*) { ++changed; };
        Press(s, true);
        for (tick = 1; tick <= c.Held; ++tick) VandorTick();
        Release(s);
        // The step count at release, compared after 40 more ticks. That is longer than the first
        // delay and the periods in the table, so a repeat left running would show up.
        const size_t n = at.size();
        for (int i = 0; i < 40; ++i) VandorTick();
        EXPECT_EQ(at, c.Expected) << "RepSpeed " << c.RepSpeed;
        EXPECT_EQ(at.size(), n) << "mouse-up stops the repeat";
        EXPECT_EQ(changed, 1) << "one onChanged per press";
        // Each step adds one from row 0 and wraps after six rows, so Position equals the number of
        // steps modulo 6; five steps end on row 5.
        EXPECT_EQ(s->Position(), int(c.Expected.size()) % 6);
    }

    // At the limit the repeat runs on without steps or events.
    s->SetLimiter(true);
    s->SetRepSpeed(100);
    s->SetPosition(4);
    Log log;
    // Replaces the handlers of the loop above before the next press. Those refer to at, tick and
    // changed, which no longer exist once the loop has ended.
    Watch(s, log);
    Press(s, true);
    for (int i = 0; i < 30; ++i) VandorTick();
    TEventRec e;
    ASSERT_TRUE(GetTimerEntry(s->TimerId(), e));
    // The press steps from 4 to 5 and is then stopped by the limit, but the timer entry stays
    // active until mouse-up. Reaching the limit does not end the press.
    EXPECT_TRUE(e.Active);
    Release(s);
    ASSERT_TRUE(GetTimerEntry(s->TimerId(), e));
    EXPECT_FALSE(e.Active);
    EXPECT_EQ(s->Position(), 5);
    EXPECT_EQ(log.Changing, 1);
    EXPECT_EQ(log.Changed, 1);

    // The down button repeats downward.
    s->SetLimiter(false);
    s->SetPosition(0);
    // The press wraps from 0 to 5, and the first repeat at tick 9 goes on to 4.
    Press(s, false);
    for (int i = 0; i < 9; ++i) VandorTick();
    Release(s);
    EXPECT_EQ(s->Position(), 4);
}

TEST_F(Spin, DisabledWhileHeldEndsThePress) {
    // The window of a disabled control gets no mouse-up, so the press ends there.
    for (int serie = 0; serie < 2; ++serie) {
        // The two controls have different pointer types, so one branch is cast to the common base
        // TPosListSpin; the other then converts by itself.
        TPosListSpin* s = serie ? static_cast<TPosListSpin*>(Make<TSerieSpin>(200)) : Make<TTextSpin>();
        s->SetRepSpeed(100);
        Log log;
        Watch(s, log);
        // Takes the place of the onChanging handler from Watch, while onChanged stays connected.
        // The first call is the press and the second is the first repeat, so the control is
        // disabled from inside its own repeat step.
        s->onChanging = [&](TObject*) {
            if (++log.Changing == 2) s->SetEnabled(false);
        };
        Press(s, true);
        for (int i = 0; i < 30; ++i) VandorTick();
        EXPECT_EQ(log.Changing, 2) << serie;
        // No Release is sent in this test. The single onChanged therefore comes from disabling the
        // control, which closes the press as a mouse-up would.
        EXPECT_EQ(log.Changed, 1) << serie;
        EXPECT_FALSE(s->UpPressed()) << serie;
        TEventRec e;
        ASSERT_TRUE(GetTimerEntry(s->TimerId(), e));
        EXPECT_FALSE(e.Active) << serie;
    }
}

TEST_F(Spin, FieldReadersAndSearches) {
    TTextSpin* s = Make<TTextSpin>();
    Log log;
    Watch(s, log);
    s->SetPosition(4);
    EXPECT_EQ(s->PosString(), "10 msec");
    EXPECT_EQ(s->PosColor(), clGreen);
    EXPECT_EQ(s->PosFloat(), 0.01);
    s->SetPosition(3);
    EXPECT_EQ(s->PosInteger(), 345);

    struct Case {
        const char* What;
        std::function<void()> Set;
        int Expected;
    };
    // The second field of a row serves both as integer and as colour: row 2 is found by 56 and row
    // 5 by clRed. Labels must match exactly, including case and leading blanks.
    const std::vector<Case> cases = {
        {"colour clRed", [&] { s->SetPosColor(clRed); }, 5},
        {"float 0.01", [&] { s->SetPosFloat(0.01); }, 4},
        {"float 1e-5", [&] { s->SetPosFloat(1e-5); }, 1},
        {"integer 56", [&] { s->SetPosLong(56); }, 2},
        {"label", [&] { s->SetPosStr("1 msec"); }, 3},
        {"label differing in case", [&] { s->SetPosStr("1 MSEC"); }, 0},
        {"label with blanks", [&] { s->SetPosStr(" 1 msec"); }, 0},
        {"integer not present", [&] { s->SetPosLong(4711); }, 0},
        {"colour of an integer row", [&] { s->SetPosColor(TColor(100)); }, 1},
    };
    for (const Case& c : cases) {
        // Starts each case from row 0, so a row found by the previous case cannot pass for this
        // result.
        s->SetPosition(0);
        c.Set();
        EXPECT_EQ(s->Position(), c.Expected) << c.What;
    }
    // The search ignores Limiter and fires nothing.
    s->SetLimiter(true);
    s->SetPosFloat(0.1);
    EXPECT_EQ(s->Position(), 5);
    EXPECT_EQ(log.Changing + log.Changed, 0);

    EXPECT_TRUE(s->ExistFloat(0.001));
    EXPECT_EQ(s->Position(), 5) << "ExistFloat leaves Position";
    EXPECT_FALSE(s->ExistFloat(0.5));
    EXPECT_TRUE(s->ExistLong(56));
    EXPECT_FALSE(s->ExistLong(57));
    EXPECT_EQ(s->Position(), 5);
}

// WritePosStr moves Position to the row it wrote. An index inside the list inserts before that row
// or replaces it, depending on the flag. An index outside the list, such as 10 or -1, appends with
// either flag.
TEST_F(Spin, WritePosStrAppendsInsertsOrReplaces) {
    TTextSpin* s = Make<TTextSpin>();
    s->WritePosStr(10, false, "1 s | 9 | 1");
    EXPECT_EQ(s->PosText()->Count(), 7);
    EXPECT_EQ(s->Position(), 6);
    EXPECT_EQ(s->PosString(), "1 s");
    s->WritePosStr(0, true, "first | 1 | 0");
    EXPECT_EQ(s->PosText()->Count(), 8);
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(s->PosText()->Strings(1), "1 usec | 23 | 1e-6");
    s->WritePosStr(2, false, "two | 2 | 2");
    EXPECT_EQ(s->PosText()->Count(), 8);
    EXPECT_EQ(s->Position(), 2);
    EXPECT_EQ(s->PosFloat(), 2.0);
    s->WritePosStr(-1, true, "last");
    EXPECT_EQ(s->Position(), 8);
    EXPECT_EQ(s->PosText()->Strings(8), "last");
}

// While the bracket is open a control stores Position unchecked, and searches and row writes do
// nothing. The range rule is applied when the bracket ends, so the order in which Position and the
// list arrive does not matter.
TEST_F(Spin, LoadingBracketTakesTheStoredPositionAndIgnoresSearches) {
    TComponent root(nullptr);
    TTextSpin* a;
    TTextSpin* b;
    {
        TLoadingBracket bracket(&root);
        a = new TTextSpin(&root);
        b = new TTextSpin(&root);
        // Position may come before the list: stored raw.
        a->SetPosition(7);
        EXPECT_EQ(a->Position(), 7);
        TStringList rows;
        for (int i = 0; i < 9; ++i) rows.Add("p" + std::to_string(i) + " | " + std::to_string(i));
        // rows is destroyed at the end of this block, yet PosString reads "p7" afterwards, so the
        // control has to hold the rows itself.
        a->SetPTexte(&rows);
        a->SetPosLong(0);
        a->SetPosStr("p1");
        a->WritePosStr(0, true, "ignored");
        EXPECT_EQ(a->Position(), 7);
        EXPECT_EQ(a->PosText()->Count(), 9);
        b->SetPosition(12);  // names no row of the six
        bracket.End();
    }
    EXPECT_EQ(a->Position(), 7);
    EXPECT_EQ(a->PosString(), "p7");
    EXPECT_EQ(b->Position(), 0) << "an out-of-range position is brought into range at the end";
    // Searches work again once the bracket has ended.
    a->SetPosLong(2);
    EXPECT_EQ(a->Position(), 2);
}

TEST_F(Spin, SerieSpinKeepsItsMinimumHeight) {
    TSerieSpin* s = Make<TSerieSpin>();
    EXPECT_EQ(s->Width(), 25);
    EXPECT_EQ(s->Height(), 46);
    EXPECT_EQ(s->ColTxtBack(), clMaroon);
    struct Case {
        TPanelBevel In, Out;
        int Expected;
    };
    // A height of 20 is requested in each case and raised to the minimum. That is 35 without
    // bevels, and each raised bevel adds 2, giving 37 with one and 39 with both.
    const Case cases[] = {{bvRaised, bvRaised, 39}, {bvNone, bvRaised, 37}, {bvNone, bvNone, 35}};
    for (const Case& c : cases) {
        s->SetBevelIn(c.In);
        s->SetBevelOut(c.Out);
        s->SetHeight(20);
        TestSeams::FlushPaints();
        EXPECT_EQ(s->Height(), c.Expected);
    }
    s->SetHeight(60);
    EXPECT_EQ(s->Height(), 60);
}

TEST_F(Spin, DrawingOfFieldButtonsAndDisabledLook) {
    TTextSpin* s = Make<TTextSpin>();
    s->SetPosition(3);
    QImage img = TestSeams::Surface(s);
    const TRect a = s->TextArea();
    EXPECT_GT(CountColour(img, a, clYellow), 10) << "the label in the font colour";
    EXPECT_GT(CountColour(img, a, clBlack), 10) << "on ColTxtBack";
    // The up button: raised outline, sunk while held, raised again after.
    const TRect u = s->UpRect();
    EXPECT_EQ(At(img, u.Left, u.Top + 1), clWhite);
    // The right and bottom lines lie at u.Right and u.Bottom themselves, not one pixel before
    // them, so the surrounding frame starts at u.Right + 1.
    EXPECT_EQ(At(img, u.Right, u.Top + 1), clGray) << "right and bottom lines on the rectangle's edge";
    EXPECT_EQ(At(img, u.Left - 1, u.Top - 1), clBlack) << "the frame round the button";
    EXPECT_EQ(At(img, u.Right + 1, u.Bottom + 1), clBlack);
    EXPECT_EQ(At(img, Mid(u).X, Mid(u).Y), clBlack) << "the arrow";
    Press(s, true);
    img = TestSeams::Surface(s);
    EXPECT_EQ(At(img, u.Left, u.Top + 1), clGray);
    EXPECT_EQ(At(img, u.Right, u.Top + 1), clWhite);
    Release(s);
    img = TestSeams::Surface(s);
    EXPECT_EQ(At(img, u.Left, u.Top + 1), clWhite);

    // The label's placement (in a field wider than the label).
    s->SetWidth(200);
    TestSeams::FlushPaints();
    const TRect a2 = s->TextArea();
    int left, centre, right;
    s->SetTextAdjust(ttLeft);
    left = Columns(TestSeams::Surface(s), a2, clYellow).first;
    s->SetTextAdjust(ttCenter);
    auto c = Columns(TestSeams::Surface(s), a2, clYellow);
    centre = c.first;
    s->SetTextAdjust(ttRight);
    // Right alignment is judged by the last coloured column, left alignment by the first. Centring
    // uses the middle of both.
    right = Columns(TestSeams::Surface(s), a2, clYellow).second;
    EXPECT_LE(left, a2.Left + 4);
    EXPECT_GE(right, a2.Right - 4);
    EXPECT_NEAR((c.first + c.second) / 2.0, (a2.Left + a2.Right) / 2.0, 2.0);
    EXPECT_LT(left, centre);
    // Back to the width at which the rectangle a was measured, because the next check uses it
    // again.
    s->SetWidth(100);
    TestSeams::FlushPaints();

    // Setters redraw the field at once.
    s->SetColTxtBack(clNavy);
    EXPECT_GT(CountColour(TestSeams::Surface(s), a, clNavy), 10);

    // Disabled: ColDisabled field, grey arrows, the mouse ignored.
    Log log;
    Watch(s, log);
    s->SetEnabled(false);
    img = TestSeams::Surface(s);
    EXPECT_GT(CountColour(img, s->TextArea(), clGray), 10);
    EXPECT_EQ(CountColour(img, s->TextArea(), clNavy), 0);
    EXPECT_EQ(At(img, Mid(s->UpRect()).X, Mid(s->UpRect()).Y), clGray);
    const int pos = s->Position();
    Click(s, true);
    EXPECT_EQ(s->Position(), pos);
    EXPECT_EQ(log.Changing + log.Changed, 0);
    s->SetColDisabled(clTeal);
    EXPECT_GT(CountColour(TestSeams::Surface(s), s->TextArea(), clTeal), 10);
    s->SetEnabled(true);
    img = TestSeams::Surface(s);
    EXPECT_EQ(CountColour(img, s->TextArea(), clTeal), 0);
    EXPECT_EQ(At(img, Mid(s->UpRect()).X, Mid(s->UpRect()).Y), clBlack);
}

TEST_F(Spin, FontFittingEndsOnTinyAndHugeControls) {
    TTextSpin* s = Make<TTextSpin>();
    // The main point is that the fitting comes to an end at each height; a search for a font size
    // that never settles would hang the test here.
    for (int h : {2, 6, 30, 300}) {
        s->SetBounds(0, 0, 100, h);
        TestSeams::FlushPaints();
        EXPECT_TRUE(s->Painted());
    }
    EXPECT_EQ(s->Font()->Size(), 8) << "fitting works on the canvas font only";
    TSerieSpin* t = Make<TSerieSpin>(150);
    t->Font()->SetSize(200);
    TestSeams::FlushPaints();
    EXPECT_EQ(t->Height(), 46);
    t->Font()->SetHeight(30);  // a cell height
    TestSeams::FlushPaints();
    EXPECT_EQ(t->Font()->Height(), 30);
    // The label must still start above the field's bottom edge after the large font settings.
    EXPECT_LT(t->TextY(), t->TextArea().Bottom);
}

TEST_F(Spin, PicturesOfBothControls) {
    Form->Show();
    Make<TTextSpin>(4, 4);
    TTextSpin* held = Make<TTextSpin>(110, 4);
    held->SetPosition(4);
    TTextSpin* dis = Make<TTextSpin>(216, 4);
    dis->SetEnabled(false);
    TTextSpin* wide = Make<TTextSpin>(4, 40);
    wide->SetBounds(4, 40, 200, 44);
    wide->SetTextAdjust(ttLeft);
    wide->SetPosition(5);
    TTextSpin* right = Make<TTextSpin>(216, 40);
    right->SetTextAdjust(ttRight);
    right->SetColTxtBack(clNavy);
    // Three serie elements lined up: only the outer sides keep their border.
    TSerieSpin* s1 = Make<TSerieSpin>(4, 100);
    TSerieSpin* s2 = Make<TSerieSpin>(29, 100);
    TSerieSpin* s3 = Make<TSerieSpin>(54, 100);
    s1->SetBordRight(false);
    s2->SetBordLeft(false);
    s2->SetBordRight(false);
    s3->SetBordLeft(false);
    s2->SetPosition(1);
    s3->SetPosition(2);
    TSerieSpin* tall = Make<TSerieSpin>(100, 90);
    tall->SetBounds(100, 90, 40, 64);
    // A paint draws the buttons raised: press after it to see them held.
    TestSeams::FlushPaints();
    Press(held, false);
    Press(tall, true);
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_spin");
    // The buttons are held until the picture has been taken, then released so that both presses
    // end properly.
    Release(held);
    Release(tall);
    // Lined-up elements share one field colour across their joins.
    EXPECT_EQ(At(shot, 29, 100 + 23), clMaroon);
    EXPECT_EQ(At(shot, 28, 100 + 23), clMaroon);
}

}  // namespace
