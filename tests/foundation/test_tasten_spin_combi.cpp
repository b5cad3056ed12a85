// TCombiSpin: the default records, stepping with the events and the repeat
// of the spin boxes, MaxPos, the value setters and searches, the picture
// field's width, the loading bracket, and pictures of the control.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

#include "Forms.h"
#include "Tasten.h"
#include "TastenTestSupport.h"
#include "TestSeams.h"

namespace {

using namespace TastenTest;

// A bitmap in four quadrants of red, lime, blue and white.
TBitmap* Quadrants(int W, int H) {
    // The caller owns the returned bitmap; the tests delete it once it has been handed to
    // SetPosBMP.
    auto* b = new TBitmap();
    b->SetSize(W, H);
    TCanvas* c = b->Canvas();
    const TColor cols[4] = {clRed, clLime, clBlue, clWhite};
    for (int i = 0; i < 4; ++i) {
        c->Brush()->SetColor(cols[i]);
        // The product is formed before the halving, so neighbouring quadrants share one edge even
        // for odd sizes: with W = 5 the left one spans 0 to 2 and the right one 2 to 5. The index
        // gives column i % 2 and row i / 2, so blue (i = 2) lies at the bottom left.
        c->FillRect(TRect((i % 2) * W / 2, (i / 2) * H / 2, (i % 2 + 1) * W / 2, (i / 2 + 1) * H / 2));
    }
    return b;
}

class CombiSpin : public FormTest {
protected:
    CombiSpin() : FormTest(340, 120) {}
    TCombiSpin* Make(int X = 0, int Y = 0) {
        auto* s = new TCombiSpin(Form);
        s->SetParent(Form);
        s->SetLeft(X);
        s->SetTop(Y);
        // The control is drawn once here, before a test asks for its spin boxes or its picture and
        // text areas.
        TestSeams::Surface(s);
        return s;
    }
    // Press and release follow each other without a VandorTick between them, so one Click makes
    // one step and the repeat has no time to act.
    static void Click(TCombiSpin* S, bool Up) {
        TPoint p = Mid(Up ? S->UpRect() : S->DownRect());
        S->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p.X, p.Y));
        S->Perform(WM_LBUTTONUP, 0, PointToLParam(p.X, p.Y));
    }
};

TEST_F(CombiSpin, DefaultsAndStepping) {
    TCombiSpin* s = Make();
    EXPECT_EQ(s->Width(), 150);
    EXPECT_EQ(s->Height(), 30);
    EXPECT_EQ(s->MaxPos(), 3);
    EXPECT_EQ(s->Records()->Count(), 3);
    EXPECT_EQ(s->Position(), 0);
    const char* texts[] = {"0.25 mm", "0.5 mm", "1.0 mm"};
    const double values[] = {0.25, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        PSpinRec r = s->Record(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->PosString.str(), texts[i]);
        EXPECT_EQ(r->PosFloat, values[i]);
        EXPECT_EQ(r->PosLong, 0);
        ASSERT_NE(r->PosBitMap, nullptr);
        EXPECT_TRUE(r->PosBitMap->Empty());
    }

    int changing = 0, changed = 0;
    s->onChanging = [&](TObject* S) { EXPECT_EQ(S, s); ++changing; };
    s->onChanged = [&](TObject* S) { EXPECT_EQ(S, s); ++changed; };
    // Three steps up from record 0 pass 1 ("0.5 mm") and 2 and end at 0 again, each with one
    // onChanging and one onChanged.
    Click(s, true);
    EXPECT_EQ(s->PosString(), "0.5 mm");
    Click(s, true);
    Click(s, true);
    EXPECT_EQ(s->Position(), 0) << "wraps round";
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    // With the limiter on, a step down from record 0 goes nowhere, and a step that changes nothing
    // fires neither event: both counters stay at 3.
    s->SetLimiter(true);
    Click(s, false);
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);

    // The repeat of the spin boxes.
    s->SetLimiter(false);
    s->SetRepSpeed(200);
    TPoint p = Mid(s->UpRect());
    s->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p.X, p.Y));
    // The press steps at once, then the repeat steps after 500 ms and again 200 ms later, so 13
    // ticks have to reach 700 ms but not 900 ms.
    for (int i = 0; i < 13; ++i) VandorTick();
    // The release arrives at position 0, 0 instead of the middle of the box and must end the
    // repeat all the same. The 20 ticks after it would show a repeat still running.
    s->Perform(WM_LBUTTONUP, 0, 0);
    for (int i = 0; i < 20; ++i) VandorTick();
    // onChanging fires for each of the three steps (3 + 3), onChanged only once for the whole hold
    // (3 + 1).
    EXPECT_EQ(changing, 6) << "press, 500 ms, 200 ms";
    EXPECT_EQ(changed, 4);
}

TEST_F(CombiSpin, MaxPosKeepsAtLeastTwoRecordsAndTheSelectionInRange) {
    TCombiSpin* s = Make();
    s->SetMaxPos(5);
    EXPECT_EQ(s->Records()->Count(), 5);
    EXPECT_EQ(s->Record(4)->PosString.str(), "");
    EXPECT_TRUE(s->Record(4)->PosBitMap->Empty());
    struct Case {
        bool Limiter;
        int Expected;
    };
    // Cutting 5 records to 2 while record 4 is selected leaves the selection out of range: with
    // the limiter it goes to the last record, 1, without it to record 0.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        // The previous round left only two records, so the list has to grow again before position
        // 4 can be selected.
        s->SetMaxPos(5);
        s->SetLimiter(c.Limiter);
        s->SetPosition(4);
        s->SetMaxPos(2);
        EXPECT_EQ(s->Records()->Count(), 2);
        EXPECT_EQ(s->Position(), c.Expected) << c.Limiter;
        EXPECT_EQ(s->Record(1)->PosString.str(), "0.5 mm") << "the first records stay";
    }
    s->SetMaxPos(0);
    EXPECT_EQ(s->MaxPos(), 2);
    EXPECT_EQ(s->Records()->Count(), 2);
    s->SetMaxPos(-9);
    EXPECT_EQ(s->Records()->Count(), 2);
}

TEST_F(CombiSpin, ValueSettersWriteTheSelectedRecordAndSearchesFindTheFirst) {
    TCombiSpin* s = Make();
    EXPECT_EQ(s->FindPosFloat(1.0), 2);
    EXPECT_EQ(s->FindPosFloat(0.3), -1);
    EXPECT_EQ(s->FindPosStr("0.25 mm"), 0);
    EXPECT_EQ(s->FindPosStr("0.25 MM"), -1);
    // The three default records all hold 0 in PosLong, so index 0 shows that the search stops at
    // the first match.
    EXPECT_EQ(s->FindPosLong(0), 0);
    EXPECT_EQ(s->FindPosLong(1), -1);

    s->SetPosition(1);
    s->SetPosStr("a text longer than twenty characters");
    s->SetPosLong(42);
    s->SetPosFloat(-3.5);
    // The stored text ends after 20 characters. The search below passes a longer text that agrees
    // in those 20 and still finds the record.
    EXPECT_EQ(s->PosString(), "a text longer than t");
    EXPECT_EQ(s->FindPosStr("a text longer than twenty"), 1) << "the argument is cut too";
    EXPECT_EQ(s->FindPosLong(42), 1);
    EXPECT_EQ(s->FindPosFloat(-3.5), 1);
    EXPECT_EQ(s->Position(), 1) << "searches leave Position";
    EXPECT_EQ(s->Record(0)->PosString.str(), "0.25 mm");
    EXPECT_EQ(s->Record(2)->PosLong, 0);
    // Leaving record 1 and coming back shows that the 42 belongs to the record and not to the
    // control.
    s->SetPosition(2);
    s->SetPosition(1);
    EXPECT_EQ(s->PosLong(), 42);

    // Pictures are copied into the record; nil is ignored.
    TBitmap* b = Quadrants(8, 8);
    s->SetPosBMP(b);
    delete b;
    ASSERT_FALSE(s->PosBitMap()->Empty());
    EXPECT_EQ(s->PosBitMap()->Width(), 8);
    s->SetPosBMP(nullptr);
    EXPECT_EQ(s->PosBitMap()->Width(), 8);
    EXPECT_TRUE(s->Record(0)->PosBitMap->Empty());
}

TEST_F(CombiSpin, PictureFieldWidthFollowsTheRatio) {
    TCombiSpin* s = Make();
    s->SetHeight(28);  // a picture field 20 pixels high
    TestSeams::FlushPaints();
    // The widths in the table below are the ratio times this height of 20, so the test stops here
    // if the height differs.
    ASSERT_EQ(s->PictArea().Height(), 20);
    EXPECT_EQ(s->PictArea().Width(), 20) << "ratio 1";
    // The span from the left of the picture to the right of the text stays the same for every
    // ratio; only the border between the two moves.
    const TRect whole(s->PictArea().Left, s->PictArea().Top, s->TextArea().Right, s->PictArea().Bottom);
    struct Case {
        double Ratio;
        int Width;
    };
    // Ratio 2.0 gives 2.0 * 20 = 40 pixels. 100.0 would give 2000 and is limited to the whole
    // span; 1e300 does not fit an int at all, so the limit must apply before the conversion.
    // Negative, NaN and zero ratios give an empty field.
    const Case cases[] = {{2.0, 40}, {0.5, 10}, {100.0, whole.Width()}, {1e300, whole.Width()},
                          {-1.0, 0}, {std::nan(""), 0}, {0.0, 0}};
    for (const Case& c : cases) {
        s->SetBMP_Ratio(c.Ratio);
        TestSeams::FlushPaints();
        EXPECT_EQ(s->PictArea().Width(), c.Width) << c.Ratio;
        EXPECT_EQ(s->PictArea().Left, whole.Left);
        EXPECT_EQ(s->TextArea().Left, s->PictArea().Right) << "the text takes the rest";
        EXPECT_EQ(s->TextArea().Right, whole.Right);
    }
}

TEST_F(CombiSpin, DrawsPictureAndText) {
    TCombiSpin* s = Make();
    QImage img = TestSeams::Surface(s);
    EXPECT_EQ(CountColour(img, s->PictArea(), clBlack), s->PictArea().Width() * s->PictArea().Height())
        << "an empty picture field";
    EXPECT_EQ(CountColour(img, s->TextArea(), clYellow), 0) << "tsBMP shows no text";
    s->SetSpinType(tsBMPText);
    img = TestSeams::Surface(s);
    // The number of text pixels depends on the font, so it is only compared with a low bound and
    // with the count for another text.
    const int first = CountColour(img, s->TextArea(), clYellow);
    EXPECT_GT(first, 10);
    Click(s, true);
    img = TestSeams::Surface(s);
    EXPECT_GT(CountColour(img, s->TextArea(), clYellow), 10);
    EXPECT_NE(CountColour(img, s->TextArea(), clYellow), first) << "\"0.5 mm\" in place of \"0.25 mm\"";

    TBitmap* b = Quadrants(4, 4);
    s->SetPosBMP(b);
    delete b;
    img = TestSeams::Surface(s);
    const TRect p = s->PictArea();
    // The 4 by 4 picture is stretched over the field. Each probe lies one pixel inside a corner;
    // Right and Bottom are exclusive, hence the 2 subtracted there.
    EXPECT_EQ(At(img, p.Left + 1, p.Top + 1), clRed);
    EXPECT_EQ(At(img, p.Right - 2, p.Top + 1), clLime);
    EXPECT_EQ(At(img, p.Left + 1, p.Bottom - 2), clBlue);
    EXPECT_EQ(At(img, p.Right - 2, p.Bottom - 2), clWhite);
    s->SetColorBack(clNavy);
    img = TestSeams::Surface(s);
    EXPECT_GT(CountColour(img, s->TextArea(), clNavy), 10);
    EXPECT_EQ(At(img, p.Left + 1, p.Top + 1), clRed);
}

TEST_F(CombiSpin, LoadingBracketKeepsAStoredPositionBeyondTheFirstRecords) {
    TComponent root(nullptr);
    TCombiSpin* s;
    {
        // During loading, position 4 is accepted although only three records exist yet. If it were
        // brought into range at once, the fields set below would land in a wrong record.
        TLoadingBracket bracket(&root);
        s = new TCombiSpin(&root);
        // The stream's order: Position, MaxPos, then the selected record's fields.
        s->SetPosition(4);
        s->SetMaxPos(6);
        s->SetPosStr("stored");
        s->SetPosFloat(4.5);
        s->SetPosLong(4);
        bracket.End();
    }
    EXPECT_EQ(s->Position(), 4);
    EXPECT_EQ(s->PosString(), "stored");
    EXPECT_EQ(s->Record(4)->PosFloat, 4.5);
    EXPECT_EQ(s->Record(0)->PosString.str(), "0.25 mm") << "the first record is not overwritten";
    delete s;
}

TEST_F(CombiSpin, Pictures) {
    Form->Show();
    TCombiSpin* a = Make(4, 4);
    TCombiSpin* b = Make(160, 4);
    b->SetSpinType(tsBMPText);
    TBitmap* q = Quadrants(16, 16);
    b->SetPosBMP(q);
    TCombiSpin* c = Make(4, 44);
    c->SetBounds(4, 44, 200, 40);
    c->SetSpinType(tsBMPText);
    c->SetBMP_Ratio(2.0);
    // The picture goes into record 2 while record 1 is shown afterwards. The press on the up box
    // then steps to record 2, so the grabbed image shows the picture together with a box held
    // down.
    c->SetPosition(2);
    c->SetPosBMP(q);
    c->SetPosition(1);
    c->SetColorBack(clNavy);
    // Both controls have taken their copy by now, so the bitmap can go before anything is painted.
    delete q;
    TestSeams::FlushPaints();
    TPoint p = Mid(c->UpRect());
    c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p.X, p.Y));
    TestSeams::FlushPaints();
    QImage shot = TestSeams::Grab(Form);
    ASSERT_FALSE(shot.isNull());
    SaveBoth(shot, "tasten_combispin");
    c->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(c->Position(), 2);
    (void)a;
}

}  // namespace
