// Numeric entry field TNumEdit: formatting in the fixed-width field, typing in
// overwrite mode, confirming by Enter, the right button and leaving the field,
// the limits with their messages, the setters' clamps, read-only fields, the
// status LED, and pictures of the states.
#include "VandmiscTestSupport.h"

using namespace VandmiscTest;

namespace {

class VandmiscNumEdit : public Fixture {
protected:
    TNumEdit* MakeShown(int X = 10, int Y = 10) {
        auto* e = Make<TNumEdit>(X, Y);
        Other = Make<TNumEdit>(X, Y + 100);
        e->OnChange = [this](TObject*) { ++Changes; };
        ShowForm();
        return e;
    }
    void Focus(TNumEdit* E) {
        E->SetFocus();
        Settle();
    }
    TNumEdit* Other = nullptr;
    int Changes = 0;
};

}  // namespace

TEST_F(VandmiscNumEdit, DefaultsAndTheFieldAfterTheFirstPaint) {
    auto* e = Make<TNumEdit>();
    EXPECT_EQ(e->Width(), 80);
    EXPECT_EQ(e->Height(), 30);
    EXPECT_EQ(e->ValueMax(), 10.0);
    EXPECT_EQ(e->Digits(), 1);
    EXPECT_EQ(e->Precision(), 7);
    EXPECT_TRUE(e->TabStop());
    EXPECT_EQ(e->ColTxtBack(), clWhite);
    EXPECT_EQ(e->ValueText(), "");  // nothing is formatted before the first paint
    TEventRec rec;
    ASSERT_TRUE(GetTimerEntry(e->BlinkerId(), rec));
    EXPECT_TRUE(rec.Blinker);
    ShowForm();
    EXPECT_EQ(e->ValueText(), "0.0");
    EXPECT_EQ(e->FieldLength(), 9);
    EXPECT_EQ(e->EditBuffer(), "      0.0");
    const int id = e->BlinkerId();
    delete e;
    EXPECT_FALSE(GetTimerEntry(id, rec));
}

TEST_F(VandmiscNumEdit, TypingOverwritesAndEnterConfirms) {
    auto* e = MakeShown();
    Focus(e);
    // the first key of a freshly focused field blanks the field
    Char(e, '5');
    EXPECT_EQ(e->EditBuffer(), "5        ");
    EXPECT_EQ(e->CursorPos(), 2);
    Char(e, 13);
    EXPECT_EQ(e->ValueFloat(), 5.0);
    EXPECT_EQ(e->ValueInt(), 5);
    EXPECT_EQ(e->EditBuffer(), "      5.0");
    EXPECT_EQ(e->ValueText(), "5.0");
    EXPECT_EQ(Changes, 1);
    // Enter without editing confirms the unchanged value
    Char(e, 13);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(e->ValueFloat(), 5.0);
    EXPECT_EQ(e->EditBuffer(), "      5.0");
    // after a confirmation the next key overwrites at the cursor; Backspace
    // steps back, a blank steps on, a foreign character beeps and does nothing
    e->SetFocus();
    Other->SetFocus();
    Settle();
    Focus(e);
    Chars(e, "12");
    Char(e, 8);
    Char(e, '3');
    EXPECT_EQ(e->EditBuffer(), "13       ");
    Char(e, ' ');
    Char(e, '4');
    EXPECT_EQ(e->EditBuffer(), "13 4     ");
    TestSeams::ClearBeeps();
    Char(e, 'x');
    Char(e, ',');
    EXPECT_EQ(TestSeams::BeepCount(), 2);
    EXPECT_EQ(e->EditBuffer(), "13 4     ");
    // the right button confirms: "13 4" is no number
    e->SetErrorShow(true);
    TestSeams::MouseDown(e, mbRight, {ssRight}, 20, 10);
    TestSeams::MouseUp(e, mbRight, {}, 20, 10);
    Settle();
    EXPECT_EQ(e->ValueFloat(), 5.0);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Illegaler Wert"});
    EXPECT_EQ(e->EditBuffer(), "      5.0");
}

TEST_F(VandmiscNumEdit, LeftButtonMovesTheCursor) {
    auto* e = MakeShown();
    TestSeams::Click(e, 30, 10);  // the first click only takes the focus
    Settle();
    ASSERT_TRUE(e->Focused());
    EXPECT_EQ(e->CursorPos(), 1);
    const TRect r = e->TextRectangle();
    TestSeams::Click(e, r.Right - 1, 10);  // past the last character: the field's end
    EXPECT_EQ(e->CursorPos(), e->FieldLength());
    TestSeams::MouseDown(e, mbLeft, {ssLeft}, r.Right - 1, 10);
    TestSeams::MouseMove(e, {ssLeft}, r.Left - 20, 10);  // dragged left of the text
    TestSeams::MouseUp(e, mbLeft, {}, r.Left - 20, 10);
    EXPECT_EQ(e->CursorPos(), 1);
    // after moving the cursor a key overwrites instead of blanking the field
    TestSeams::Click(e, r.Right - 1, 10);
    Char(e, '7');
    EXPECT_EQ(e->EditBuffer(), "      0.7");
}

TEST_F(VandmiscNumEdit, ConfirmedEntriesAgainstTheLimits) {
    struct Case {
        const char* Entry;
        bool ErrorShow;
        bool English;
        double Value;     // value afterwards (5 = unchanged)
        const char* Msg;  // message shown, "" for none
        int Changes;
    };
    const Case cases[] = {
        {"99", false, false, 10.0, "", 1},
        {"99", true, true, 5.0, "value too large", 0},
        {"-1", true, false, 5.0, "Wert zu klein", 0},
        {"-1", false, false, 0.0, "", 1},
        {"1e1", true, false, 10.0, "", 1},
        {"2.25", true, false, 2.25, "", 1},
        {"1-2", false, true, 5.0, "", 0},
        {"1-2", true, true, 5.0, "illegal value", 0},
    };
    auto* e = MakeShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        english = c.English;
        e->SetValueFloat(5.0);
        e->SetErrorShow(c.ErrorShow);
        Changes = 0;
        TestSeams::ClearDialogs();
        Focus(e);
        Chars(e, c.Entry);
        Char(e, 13);
        EXPECT_EQ(e->ValueFloat(), c.Value);
        EXPECT_EQ(Changes, c.Changes);
        EXPECT_EQ(DialogTexts(), *c.Msg ? std::vector<std::string>{c.Msg} : std::vector<std::string>{});
        Other->SetFocus();
        Settle();
    }
    english = false;
    // a comma is a decimal point where the process uses one
    const char keep = DecimalSeparator;
    DecimalSeparator = ',';
    Focus(e);
    TestSeams::ClearBeeps();
    Chars(e, "2,5");
    Char(e, 13);
    DecimalSeparator = keep;
    EXPECT_EQ(TestSeams::BeepCount(), 0);
    EXPECT_EQ(e->ValueFloat(), 2.5);
}

TEST_F(VandmiscNumEdit, LeavingTheFieldWithAnInvalidEntry) {
    auto* e = MakeShown();
    e->SetValueFloat(3.0);
    // ErrorExit off: beep and the field keeps the focus
    Focus(e);
    Chars(e, "99");
    TestSeams::ClearBeeps();
    Other->SetFocus();
    Settle();
    EXPECT_GE(TestSeams::BeepCount(), 1);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->ValueFloat(), 3.0);
    EXPECT_EQ(Changes, 0);
    // ErrorExit on: the entry is discarded and the old value shown again
    e->SetErrorExit(true);
    Other->SetFocus();
    Settle();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(e->ValueFloat(), 3.0);
    EXPECT_EQ(e->EditBuffer(), "      3.0");
    // a valid entry is taken on leaving and fires OnChange
    Focus(e);
    Chars(e, "7");
    Other->SetFocus();
    Settle();
    EXPECT_EQ(e->ValueFloat(), 7.0);
    EXPECT_EQ(Changes, 1);
}

TEST_F(VandmiscNumEdit, SettersClampAndReformat) {
    auto* e = MakeShown();
    e->SetValueFloat(8.0);
    e->SetValMax(6.0);  // below the value: the value follows
    EXPECT_EQ(e->ValueFloat(), 6.0);
    EXPECT_EQ(e->ValueText(), "6.0");
    e->SetValMin(9.0);  // above the maximum: becomes the maximum
    EXPECT_EQ(e->ValueMin(), 6.0);
    e->SetValMin(0.0);
    e->SetValMax(10.0);
    e->SetValueFloat(12.0);
    EXPECT_EQ(e->ValueFloat(), 10.0);
    e->SetValueInt(-4);
    EXPECT_EQ(e->ValueFloat(), 0.0);
    e->SetValueFloat(2.5);
    EXPECT_EQ(e->ValueInt(), 2);  // halves to even
    e->SetValueFloat(std::nan(""));
    EXPECT_EQ(e->ValueFloat(), 2.5);
    e->SetValueText("  7.5 ");
    EXPECT_EQ(e->ValueFloat(), 7.5);
    e->SetValueText("abc");
    EXPECT_EQ(e->ValueFloat(), 7.5);
    e->SetDigits(20);
    EXPECT_EQ(e->Digits(), 10);
    e->SetDigits(-5);
    EXPECT_EQ(e->Digits(), -1);
    e->SetPrecision(99);
    EXPECT_EQ(e->Precision(), 15);
    e->SetPrecision(4);
    Settle();
    EXPECT_EQ(e->ValueText(), "7.500E+00");  // exponent format with two exponent digits
    // while reading its state the values are stored raw
    e->SetControlState(TControlState{csReadingState});
    e->SetValueFloat(123.6);
    EXPECT_EQ(e->ValueFloat(), 123.6);
    EXPECT_EQ(e->ValueInt(), 124);
    e->SetValueInt(-50);
    EXPECT_EQ(e->ValueFloat(), -50.0);
    e->SetControlState(TControlState{});
    // a field without characters (exponent format, no digits) still edits safely
    e->SetValueFloat(1.0);
    e->SetPrecision(0);
    Settle();
    EXPECT_EQ(e->FieldLength(), -1);
    e->SetFocus();
    Settle();
    Chars(e, "3");
    Char(e, 8);
    Chars(e, "4");
    Char(e, 13);
    EXPECT_EQ(e->ValueFloat(), 4.0);
}

TEST_F(VandmiscNumEdit, ReadOnlyFieldTakesNoFocusNoKeys) {
    auto* e = Make<TNumEdit>(10, 10);
    Other = Make<TNumEdit>(10, 100);
    e->SetReadOnly(true);
    e->SetValueFloat(4.0);
    ShowForm();
    EXPECT_FALSE(e->TabStop());
    Focus(Other);
    TestSeams::Click(e, 20, 10);
    Settle();
    EXPECT_FALSE(e->Focused());
    Char(e, '9');
    Char(e, 13);
    EXPECT_EQ(e->ValueFloat(), 4.0);
    EXPECT_EQ(e->EditBuffer(), "      4.0");
    e->SetReadOnly(false);
    e->Invalidate();
    Settle();
    EXPECT_FALSE(e->TabStop());  // stays off once a paint switched it off
}

TEST_F(VandmiscNumEdit, LongTextIsCutAtTheLeftNotTheField) {
    auto* e = MakeShown();
    e->SetDigits(-1);
    e->SetPrecision(15);
    e->SetValMax(1e300);
    e->SetValueFloat(1.234e200);
    Settle();
    EXPECT_EQ(e->FieldLength(), 14);
    EXPECT_EQ(e->ValueText(), FloatToStrF(1.234e200, ffExponent, 15, 2));
    EXPECT_EQ(e->EditBuffer(), e->ValueText());  // longer than the field: not cut
    const QImage img = Shown(e);
    const TRect r = e->TextRectangle();
    // the end of the text is drawn at the right edge: ink near the right border
    EXPECT_GT(CountColour(img, TRect(r.Right - 12, r.Top, r.Right, r.Bottom), clBlack), 0);
}

TEST_F(VandmiscNumEdit, LedLitDimmedBlackAndBlinking) {
    auto* e = Make<TNumEdit>(10, 10);
    e->SetLedEnable(true);
    e->SetLedCol(clLime);
    ShowForm();
    const TRect l = e->LedRectangle();
    const int cx = (l.Left + l.Right) / 2, cy = (l.Top + l.Bottom) / 2;
    EXPECT_EQ(At(Shown(e), cx, cy), clLime & 0x606060);
    e->SetLedOn(true);
    EXPECT_EQ(At(Shown(e), cx, cy), clLime);
    e->SetLedCol(clBlack);
    EXPECT_EQ(At(Shown(e), cx, cy), clBlack);
    e->SetLedOn(false);
    EXPECT_EQ(At(Shown(e), cx, cy), clWhite);
    // the text starts right of the LED
    EXPECT_GE(e->TextRectangle().Left, l.Right + 2);
    // blinking follows the shared phase
    e->SetLedCol(clRed);
    e->SetLedBlink(true);
    std::vector<TColor> seen;
    for (int i = 0; i < 28; ++i) {
        VandorTick();
        seen.push_back(At(Shown(e), cx, cy));
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), clRed), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), clRed & 0x606060), seen.end());
}

TEST_F(VandmiscNumEdit, PicturesOfTheStates) {
    auto* plain = Make<TNumEdit>(10, 10);
    plain->SetValueFloat(5.0);
    plain->SetUnitText("V");
    auto* led = Make<TNumEdit>(100, 10);
    led->SetWidth(120);
    led->SetLedEnable(true);
    led->SetLedOn(true);
    led->SetValueFloat(2.5);
    led->SetUnitText("mA");
    auto* inv = Make<TNumEdit>(230, 10);
    inv->SetDispInvert(true);
    inv->SetValueFloat(7.0);
    auto* ro = Make<TNumEdit>(10, 60);
    ro->SetReadOnly(true);
    ro->SetColTxtBack(clSilver);
    ro->SetTextBevel(bvRaised);
    ro->SetValueFloat(1.0);
    auto* ex = Make<TNumEdit>(100, 60);
    ex->SetWidth(160);
    ex->SetHeight(40);
    ex->SetDigits(-1);
    ex->SetValueFloat(3.25);
    auto* big = Make<TNumEdit>(10, 120);
    big->SetWidth(200);
    big->SetHeight(60);
    big->SetValueFloat(9.5);
    ShowForm();
    Focus(plain);  // shows the block cursor over the first character
    const QImage img = Composite();
    TestSupport::SavePng(img, "vandmisc_numedit.png");
    // the block cursor is an inverted cell at the start of the number field
    const QImage p = Shown(plain);
    const TRect r = plain->TextRectangle();
    EXPECT_GT(CountColour(p, r, clBlack), 40);
    // a cursor-free field has only the glyphs in black
    const QImage q = Shown(inv);
    EXPECT_GT(CountColour(q, inv->TextRectangle(), clBlack), CountColour(q, inv->TextRectangle(), clWhite));
}
