// Pick box (button column drawing) and the "|"-separated record operations of
// TDataList and TDataStrings.
#include <gtest/gtest.h>

#include <QImage>

#include "Forms.h"
#include "TestSupport.h"
#include "Vndmisc2.h"

namespace {

// Renders pick box lines into an image and judges them by the colours of their pixels, then checks
// list records made of fields joined by "|". The drawing tests share a fixture whose image starts
// out magenta, so untouched pixels can be told from painted ones; Draw or DrawAll has to run
// before the pixel helpers find anything to count. The record tests need no fixture: they fill a
// TDataList or TDataStrings, call the field operations and compare the results and the stored
// text, refused calls included.
TColor Px(const QImage& Img, int X, int Y) { return QRgbToColor(Img.pixel(X, Y)) & 0xFFFFFF; }

// The right and bottom edges are exclusive: {0, 0, 25, 16} covers 25 * 16 = 400 pixels. The match
// is exact, so a blended pixel at the edge of a letter does not count, and the tests ask for a few
// pixels of ink rather than a fixed number.
int Count(const QImage& Img, const TRect& R, TColor C) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x) n += Px(Img, x, y) == C;
    return n;
}

// Draws lines of the pick box the way the list box does: the canvas bound to
// an image, brush and font set up for each line.
class PickBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        P = new TPickBox(nullptr);
        P->Items()->SetText("Alpha\nBravo\nCharlie\n");
        // Two captions for three items leave the last line without one. The list dies with SetUp,
        // so the box must not depend on it afterwards.
        TStringList caps;
        caps.SetText("F1\nF2\n");
        P->SetBtnCapts(&caps);
        P->Font()->SetColor(clBlack);
        Img = QImage(160, 48, QImage::Format_RGB32);
        Img.fill(Qt::magenta);
    }
    void TearDown() override { delete P; }
    void Draw(int Index, const TRect& R, bool Selected) {
        TCanvas* c = P->Canvas();
        c->SetImage(&Img);
        c->SetFont(P->Font());
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Selected ? clHighlight : clWhite);
        if (Selected) c->Font()->SetColor(clHighlightText);
        P->DrawItem(Index, R, Selected ? TOwnerDrawState{odSelected, odFocused} : TOwnerDrawState{});
        // The canvas lets go of Img here, before a test reads its pixels or fills it again.
        c->Release();
        c->SetDevice(nullptr);
    }
    void DrawAll(int Selected = -1) {
        for (int i = 0; i < 3; ++i) Draw(i, {0, i * 16, 160, i * 16 + 16}, i == Selected);
    }
    TPickBox* P = nullptr;
    QImage Img;
};

TEST_F(PickBoxTest, Defaults) {
    TPickBox p(nullptr);
    EXPECT_EQ(p.Style(), lbOwnerDrawFixed);
    EXPECT_EQ(p.BtnWidth(), 25);
    EXPECT_EQ(p.BtnFont()->Name(), "Arial");
    EXPECT_EQ(p.BtnFont()->Size(), 8);
    EXPECT_EQ(p.BtnFont()->Color(), clRed);
    ASSERT_EQ(p.BtnCapts()->Count(), 1);
    EXPECT_EQ(p.BtnCapts()->Strings(0), "Btn1");
}

TEST_F(PickBoxTest, WidthBelow6IsIgnored) {
    // 5 is the largest width refused. A refused value leaves the old width of 25 in place instead
    // of being raised to the minimum of 6.
    for (int w : {5, 0, -3}) {
        P->SetBtnWidth(w);
        EXPECT_EQ(P->BtnWidth(), 25) << w;
    }
    P->SetBtnWidth(6);
    EXPECT_EQ(P->BtnWidth(), 6);
}

TEST_F(PickBoxTest, LinesStartWithAButtonFaceAndItsCaption) {
    DrawAll(1);
    TestSupport::SavePng(Img, "pickbox.png");
    // Button faces in the button colour; the captions in red; text part right of it.
    EXPECT_GT(Count(Img, {0, 0, 25, 16}, ColorToRGB(clBtnFace)), 50);
    EXPECT_GT(Count(Img, {0, 0, 25, 16}, clRed), 3) << "caption F1";
    EXPECT_GT(Count(Img, {0, 16, 25, 32}, clRed), 3) << "caption F2";
    EXPECT_EQ(Count(Img, {0, 32, 25, 48}, clRed), 0) << "beyond BtnCapts: an empty face";
    EXPECT_GT(Count(Img, {0, 32, 25, 48}, ColorToRGB(clBtnFace)), 50);
    EXPECT_EQ(Count(Img, {25, 0, 160, 48}, clRed), 0) << "no caption ink right of the button";
    // Text part: white for plain lines, the highlight for the selected one.
    EXPECT_EQ(Px(Img, 150, 8), clWhite);
    EXPECT_EQ(Px(Img, 150, 24), ColorToRGB(clHighlight));
    EXPECT_GT(Count(Img, {26, 0, 160, 16}, clBlack), 10) << "item text";
    // The gap of one pixel after the face is left to what was there.
    EXPECT_EQ(Px(Img, 25, 8), TColor(0xFF00FF));
}

TEST_F(PickBoxTest, NarrowLinesHaveNoButton) {
    // 25 equals the default button width, so a line just as wide as the button still gets no face;
    // it has to be wider.
    for (int w : {25, 20}) {
        Img.fill(Qt::magenta);
        Draw(0, {0, 0, w, 16}, false);
        EXPECT_EQ(Count(Img, {0, 0, w, 16}, ColorToRGB(clBtnFace)), 0) << w;
        EXPECT_EQ(Count(Img, {0, 0, w, 16}, clRed), 0) << w;
        EXPECT_EQ(Px(Img, 1, 15), clWhite) << "a plain list line";
    }
}

TEST_F(PickBoxTest, ButtonFontAndCaptionsAreCopies) {
    TFont f;
    f.SetColor(clBlue);
    P->SetBtnFont(&f);
    f.SetColor(clGreen);
    EXPECT_EQ(P->BtnFont()->Color(), clBlue);
    TStringList caps;
    caps.Add("Z");
    P->SetBtnCapts(&caps);
    caps.Clear();
    EXPECT_EQ(P->BtnCapts()->Count(), 1);
    DrawAll();
    EXPECT_GT(Count(Img, {0, 0, 25, 16}, clBlue), 3);
    EXPECT_EQ(Count(Img, {0, 16, 25, 32}, clBlue), 0);
    // The canvas font is back after the caption.
    EXPECT_GT(Count(Img, {26, 0, 160, 16}, clBlack), 10);
}

// ---------------------------------------------------------------------------

TEST(DataListTest, FieldsOfARecord) {
    TDataList d;
    d.Add("Dorar| Hans |42");
    d.Add("Dorar");
    d.Add("");
    d.Add("|x");
    // Fields count from 0 and are trimmed when read: " Hans " comes back as "Hans". A field or
    // record that does not exist gives an empty text, so a caller cannot tell it from an empty
    // field such as field 0 of "|x".
    const struct {
        int Index, Field;
        const char* Out;
    } cases[] = {{0, 0, "Dorar"}, {0, 1, "Hans"}, {0, 2, "42"}, {0, 3, ""}, {1, 0, "Dorar"}, {1, 1, ""},
                 {2, 0, ""},      {3, 0, ""},     {3, 1, "x"},  {-1, 0, ""}, {4, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(d.GetSepStr(c.Index, c.Field), c.Out) << c.Index << "/" << c.Field;
}

TEST(DataListTest, KeysIgnoreCaseAndNeedASeparator) {
    TDataList d;
    d.Add("Dorar");
    d.Add("Anna|1");
    d.Add("Dorar| Hans |42");
    d.Add("dorar|2");
    // Record 0 has the same text but no separator and is passed over. Records 2 and 3 both match
    // without regard to case, and the first one wins.
    EXPECT_EQ(d.IndexOfSep("dorar"), 2);
    EXPECT_EQ(d.IndexOfSep("ANNA"), 1);
    EXPECT_EQ(d.IndexOfSep("Ann"), -1);
    EXPECT_EQ(d.IndexOfSep(" Anna"), -1) << "keys are not trimmed";
    EXPECT_EQ(d.IndexOfSep("Bob"), -1);
}

TEST(DataListTest, AppendAndChangeFields) {
    TDataList d;
    // A separator is added just where one is needed: "A|" already ends in one, "A" gets one, and
    // the empty record takes the value as its first field.
    d.Add("A|");
    d.Add("A");
    d.Add("");
    d.Add("Dorar| Hans |42");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.AppendSepStr(i, "B"));
    EXPECT_EQ(d.Strings(0), "A|B");
    EXPECT_EQ(d.Strings(1), "A|B");
    EXPECT_EQ(d.Strings(2), "B");
    EXPECT_FALSE(d.AppendSepStr(4, "B"));
    EXPECT_FALSE(d.AppendSepStr(-1, "B"));

    EXPECT_TRUE(d.ChangeSepStr(3, 2, "43"));
    EXPECT_EQ(d.Strings(3), "Dorar| Hans |43");
    EXPECT_TRUE(d.ChangeSepStr(3, 1, "Otto"));
    EXPECT_EQ(d.Strings(3), "Dorar|Otto|43");
    // Record 3 has the fields 0 to 2. Changing does not add a field, so 3 is refused, and the key
    // in field 0 cannot be changed this way. Index 4 is one past the end at this point.
    const struct {
        int Index, Field;
    } refused[] = {{3, 3}, {3, 0}, {3, -1}, {4, 1}, {-1, 1}};
    for (const auto& r : refused) {
        EXPECT_FALSE(d.ChangeSepStr(r.Index, r.Field, "X")) << r.Index << "/" << r.Field;
        EXPECT_EQ(d.Strings(3), "Dorar|Otto|43");
    }
    d.Add("NoSep");
    EXPECT_FALSE(d.ChangeSepStr(4, 1, "X"));
    EXPECT_EQ(d.Strings(4), "NoSep");
    d.Add("K|");
    EXPECT_TRUE(d.ChangeSepStr(5, 1, "v"));
    EXPECT_EQ(d.Strings(5), "K|v");
}

TEST(DataListTest, AFieldValueHoldingTheSeparatorIsRefused) {
    TDataList d;
    d.Add("Dorar|Hans|42");
    d.Add("A");
    TDataStrings ds(nullptr);
    ds.Add("Dorar|Hans|42");
    // Taken as field 1 of "Dorar|Hans|42", "x|y" would give "Dorar|x|y|42" and push 42 from field
    // 2 to field 3.
    for (const char* Bad : {"x|y", "|", "43|"}) {
        EXPECT_FALSE(d.ChangeSepStr(0, 1, Bad)) << Bad;
        EXPECT_FALSE(d.AppendSepStr(1, Bad)) << Bad;
        EXPECT_FALSE(ds.ChangeSepStr(0, 2, Bad)) << Bad;
        EXPECT_FALSE(ds.AppendSepStr(0, Bad)) << Bad;
    }
    EXPECT_EQ(d.Strings(0), "Dorar|Hans|42");
    EXPECT_EQ(d.Strings(1), "A");
    EXPECT_EQ(d.GetSepStr(0, 2), "42") << "the record still has its three fields";
    EXPECT_EQ(ds.Data()->Strings(0), "Dorar|Hans|42");
}

TEST(DataListTest, DataStringsComponentForwardsToItsList) {
    TDataStrings ds(nullptr);
    int changes = 0;
    // The count is compared right after the two Add calls, so the test fixes nothing about changes
    // reported by the operations further down.
    ds.SetOnChange([&](TObject*) { ++changes; });
    EXPECT_EQ(ds.Add("Dorar| Hans |42"), 0);
    EXPECT_EQ(ds.Add("Anna|1"), 1);
    EXPECT_EQ(changes, 2);
    ds.SetCount(7);
    EXPECT_EQ(ds.Count(), 2) << "writing Count has no effect";
    EXPECT_EQ(ds.GetSepStr(0, 1), "Hans");
    EXPECT_EQ(ds.IndexOfSep("anna"), 1);
    EXPECT_TRUE(ds.AppendSepStr(1, "x"));
    EXPECT_TRUE(ds.ChangeSepStr(0, 2, "43"));
    EXPECT_EQ(ds.Data()->Strings(0), "Dorar| Hans |43");
    EXPECT_EQ(ds.Data()->Strings(1), "Anna|1|x");
    TStringList other;
    other.Add("Z|9");
    ds.SetData(&other);
    other.Clear();
    EXPECT_EQ(ds.Count(), 1) << "Data takes a copy";
    ds.SetSorted(true);
    EXPECT_TRUE(ds.Data()->Sorted());
    ds.SetDuplicates(dupAccept);
    EXPECT_EQ(ds.Duplicates(), dupAccept);
    ds.Delete(0);
    EXPECT_EQ(ds.Count(), 0);
    ds.Add("a");
    ds.Clear();
    EXPECT_EQ(ds.Count(), 0);
}

}  // namespace
