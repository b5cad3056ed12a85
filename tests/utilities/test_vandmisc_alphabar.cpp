// Letter bar TAlphaBar: key layout from the rows (gaps, empty lines, spacing),
// the key of a character, clicks with and without latching, the ActiveButton
// setter, rebuilding on size changes and after form loading, and a picture.
#include "VandmiscTestSupport.h"

using namespace VandmiscTest;

namespace {

class VandmiscAlphaBar : public Fixture {
protected:
    TAlphaBar* MakeBar(std::initializer_list<const char*> Rows, int X = 4, int Y = 4) {
        auto* b = Make<TAlphaBar>(X, Y);
        b->OnValueChange = [this](TObject*) { ++Changes; };
        SetRows(b, Rows);
        Changes = 0;
        return b;
    }
    static void SetRows(TAlphaBar* B, std::initializer_list<const char*> Rows) {
        TStringList l;
        for (const char* r : Rows) l.Add(r);
        B->SetAlphaButtons(&l);
    }
    static void ClickKey(TAlphaBar* B, char C) {
        TSpeedButton* k = B->GetButton(C);
        ASSERT_NE(k, nullptr) << C;
        TestSeams::Click(k, 4, 4);
    }
    static int Keys(TAlphaBar* B) { return B->ControlCount(); }
    static std::string DownKeys(TAlphaBar* B) {
        std::string s;
        for (int i = 0; i < B->ControlCount(); ++i)
            if (auto* k = dynamic_cast<TSpeedButton*>(B->Controls(i)); k && k->Down()) s += static_cast<char>(k->Tag());
        return s;
    }
    int Changes = 0;
};

}  // namespace

TEST_F(VandmiscAlphaBar, DefaultsAndKeyboardLayout) {
    auto* b = Make<TAlphaBar>();
    EXPECT_EQ(b->Width(), 448);
    EXPECT_EQ(b->Height(), 22);
    EXPECT_EQ(b->Caption(), "");
    EXPECT_EQ(b->ButtonWidth(), 18);
    EXPECT_EQ(b->ButtonXSpacing(), -1);
    EXPECT_EQ(Keys(b), 0);
    b->SetHeight(100);
    b->SetButtonXSpacing(1);
    b->SetButtonYSpacing(1);
    SetRows(b, {"1234567890", " qwertzuiop", "asdfghjkl", " yxcvbnm +-*/"});
    EXPECT_EQ(Keys(b), 10 + 10 + 9 + 11);
    struct Case {
        char C;
        int Left, Top;
    };
    const Case cases[] = {
        {'1', 2, 2}, {'2', 21, 2}, {'q', 11, 21}, {'w', 30, 21}, {'a', 2, 40}, {'y', 11, 59},
        {'+', 11 + 7 * 19 + 9, 59},  // after "yxcvbnm" and a gap
    };
    for (const Case& c : cases) {
        TSpeedButton* k = b->GetButton(c.C);
        ASSERT_NE(k, nullptr) << c.C;
        EXPECT_EQ(k->Left(), c.Left) << c.C;
        EXPECT_EQ(k->Top(), c.Top) << c.C;
        EXPECT_EQ(k->Width(), 18);
        EXPECT_EQ(k->Height(), 18);
        EXPECT_EQ(k->Caption(), std::string(1, c.C));
    }
    // an empty line and a row ending in a blank add no key height
    SetRows(b, {"ab ", "", "c"});
    EXPECT_EQ(b->GetButton('c')->Top(), 2 + 1 + 9 + 1);
    // keys with the same character: the one created last
    SetRows(b, {"xax"});
    EXPECT_EQ(b->GetButton('x')->Left(), 2 + 2 * 19);
    EXPECT_EQ(b->GetButton('z'), nullptr);
    // a size change rebuilds the keys
    b->SetButtonWidth(30);
    EXPECT_EQ(Keys(b), 3);
    EXPECT_EQ(b->GetButton('a')->Left(), 2 + 31);
}

TEST_F(VandmiscAlphaBar, ClicksWithAndWithoutLatching) {
    auto* b = MakeBar({"abc"});
    ShowForm();
    ClickKey(b, 'b');
    EXPECT_EQ(b->ActiveButton(), 'b');
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(DownKeys(b), "");  // without latching the look never stays
    // latching: one key down; the active one comes up only with AllowAllUp
    b->SetRastButtons(true);
    EXPECT_EQ(DownKeys(b), "b");  // the active key is set down again
    ClickKey(b, 'c');
    EXPECT_EQ(b->ActiveButton(), 'c');
    EXPECT_EQ(DownKeys(b), "c");
    ClickKey(b, 'c');
    EXPECT_EQ(DownKeys(b), "c");
    EXPECT_EQ(b->ActiveButton(), 'c');
    b->SetAllowAllUp(true);
    ClickKey(b, 'c');
    EXPECT_EQ(DownKeys(b), "");
    EXPECT_EQ(b->ActiveButton(), '\0');
    // switching latching off sets all keys up
    ClickKey(b, 'a');
    b->SetRastButtons(false);
    EXPECT_EQ(DownKeys(b), "");
    EXPECT_EQ(b->ActiveButton(), 'a');
}

TEST_F(VandmiscAlphaBar, ActiveButtonSetter) {
    auto* b = MakeBar({"abc"});
    b->SetRastButtons(true);
    b->SetActiveButton('b');
    EXPECT_EQ(DownKeys(b), "b");
    EXPECT_EQ(Changes, 1);
    b->SetActiveButton('q');  // no key: stored, the event fires
    EXPECT_EQ(b->ActiveButton(), 'q');
    EXPECT_EQ(Changes, 2);
    b->SetActiveButton('c');
    b->SetActiveButton('\0');  // the active key goes up, even without AllowAllUp
    EXPECT_EQ(DownKeys(b), "");
    EXPECT_EQ(b->ActiveButton(), '\0');
    EXPECT_EQ(Changes, 4);
    // a new list clears the active key
    b->SetActiveButton('a');
    SetRows(b, {"xyz"});
    EXPECT_EQ(b->ActiveButton(), '\0');
    EXPECT_EQ(DownKeys(b), "");
}

TEST_F(VandmiscAlphaBar, LoadingBuildsEachKeyOnce) {
    {
        TLoadingBracket bracket(Form);
        auto* b = new TAlphaBar(Form);
        b->SetParent(Form);
        TStringList l;
        l.Add("ab");
        b->SetAlphaButtons(&l);   // keys built while reading
        b->SetButtonWidth(20);    // and again
        b->SetButtonHeight(20);
    }
    auto* b = dynamic_cast<TAlphaBar*>(Form->Controls(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ControlCount(), 2);
    EXPECT_EQ(b->GetButton('b')->Left(), 2 + 19);
}

TEST_F(VandmiscAlphaBar, Picture) {
    auto* kb = MakeBar({"1234567890", " qwertzuiop", "asdfghjkl", " yxcvbnm +-*/"});
    kb->SetHeight(84);
    kb->SetButtonXSpacing(1);
    kb->SetButtonYSpacing(1);
    kb->SetRastButtons(true);
    auto* digits = MakeBar({"1", "2", "3", "", "4"}, 300, 4);
    digits->SetWidth(24);
    digits->SetHeight(110);
    ShowForm();
    ClickKey(kb, 'g');
    Settle();
    TestSupport::SavePng(Composite(), "vandmisc_alphabar.png");
    EXPECT_EQ(DownKeys(kb), "g");
}
