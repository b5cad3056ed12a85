// Character FIFO field TFiFo: the 254-character limit when fed and when set,
// what the field shows, typing (control characters included) against feeding,
// read-only fields, the cursor, and a picture.
#include "VandmiscTestSupport.h"

using namespace VandmiscTest;

namespace {

class VandmiscFifo : public Fixture {
protected:
    TFiFo* MakeShown(int X = 10, int Y = 10) {
        auto* f = Make<TFiFo>(X, Y);
        Other = Make<TFiFo>(X, Y + 60);
        f->OnChange = [this](TObject*) { ++Changes; };
        ShowForm();
        return f;
    }
    TFiFo* Other = nullptr;
    int Changes = 0;
};

std::string Tail(const std::string& S, size_t N) { return S.substr(S.size() - N); }

}  // namespace

TEST_F(VandmiscFifo, LimitWhenFedAndWhenSet) {
    auto* f = MakeShown();
    EXPECT_EQ(f->TextChar(), '\0');
    std::string fed;
    for (int i = 0; i < 300; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        fed += c;
        f->SetTextChar(c);
    }
    EXPECT_EQ(f->Text(), Tail(fed, 254));
    EXPECT_EQ(f->TextChar(), fed.back());
    EXPECT_EQ(Changes, 0);  // feeding fires nothing
    // the field shows the newest characters that fit, then a blank for the next
    const std::string shown = f->ShownLine();
    ASSERT_GT(shown.size(), 3u);
    EXPECT_LT(shown.size(), 254u);
    EXPECT_EQ(shown, Tail(fed, shown.size() - 1) + " ");
    struct Case {
        size_t Len, Kept;
    };
    for (const Case c : {Case{254, 253}, Case{300, 299}, Case{253, 253}, Case{0, 0}}) {
        std::string s;
        for (size_t i = 0; i < c.Len; ++i) s += static_cast<char>('A' + i % 26);
        f->SetText(s);
        EXPECT_EQ(f->TextLength(), static_cast<int>(c.Kept)) << c.Len;
        EXPECT_EQ(f->Text(), Tail(s, c.Kept));
    }
    // one character outside ASCII is one character
    f->SetText("\xC3\xA4x");  // "äx"
    EXPECT_EQ(f->TextLength(), 2);
    EXPECT_EQ(f->TextChar(), 'x');
}

TEST_F(VandmiscFifo, TypingAppendsEverythingAndFiresOnChange) {
    auto* f = MakeShown();
    f->SetFocus();
    Settle();
    Chars(f, "ab");
    Char(f, 8);
    Char(f, 13);
    EXPECT_EQ(f->Text(), std::string("ab\x08\x0D"));
    EXPECT_EQ(Changes, 4);
    // the cursor is a block over the trailing blank
    const QImage img = Shown(f);
    const TRect r = f->TextRectangle();
    EXPECT_GT(CountColour(img, r, clBlack), 0);
    Other->SetFocus();
    Settle();
    f->SetText("");
    const QImage blank = Shown(f);
    EXPECT_EQ(CountColour(blank, r, clBlack), 0);  // no cursor once it lost the focus
}

TEST_F(VandmiscFifo, ReadOnlyFieldIgnoresTypingAndClicks) {
    auto* f = Make<TFiFo>(10, 10);
    Other = Make<TFiFo>(10, 70);
    f->SetReadOnly(true);
    ShowForm();
    EXPECT_FALSE(f->TabStop());
    Other->SetFocus();
    Settle();
    TestSeams::Click(f, 20, 10);
    Settle();
    EXPECT_FALSE(f->Focused());
    Char(f, 'x');
    EXPECT_EQ(f->Text(), "");
    f->SetTextChar('y');  // the program still feeds it
    EXPECT_EQ(f->Text(), "y");
    // a clickable field takes the focus
    TestSeams::Click(Other, 20, 10);
    Settle();
    EXPECT_TRUE(Other->Focused());
}

TEST_F(VandmiscFifo, Picture) {
    auto* f = MakeShown();
    f->SetWidth(200);
    for (char c : std::string("Hello, terminal line 42")) f->SetTextChar(c);
    auto* g = Make<TFiFo>(10, 120);
    g->SetColTxtBack(clYellow);
    g->SetTextBevel(bvRaised);
    g->SetText("short");
    f->SetFocus();
    Settle();
    TestSupport::SavePng(Composite(), "vandmisc_fifo.png");
    EXPECT_GT(CountColour(Shown(g), g->TextRectangle(), clYellow), 100);
}
