// TBitBtn kinds and glyphs, TSpeedButton groups, states and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include "Buttons.h"
#include "FormTestSupport.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Turns a pixel of the image into a TColor, so that it can be compared with ColorToRGB of a named
// colour. The two formats hold red and blue in opposite order.
TColor At(const QImage& I, int X, int Y) { return QRgbToColor(I.pixel(X, Y)); }

// Supplies the form size, because FormTest has no default constructor and googletest creates the
// fixture without arguments.
struct ButtonForm : FormTest {
    ButtonForm() : FormTest(300, 120) {}
};

TEST_F(ButtonForm, BitBtnKindsSetCaptionResultAndDefaults) {
    // Expected values for each stock kind. Help and Close carry mrNone, so a click on them gives
    // the form no modal result. OK and Yes are default buttons; Cancel and No are cancel buttons.
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default, Cancel;
    } Cases[] = {{bkOK, "OK", mrOk, true, false},         {bkCancel, "Cancel", mrCancel, false, true},
                 {bkYes, "&Yes", mrYes, true, false},     {bkNo, "&No", mrNo, false, true},
                 {bkAbort, "Abort", mrAbort, false, false}, {bkHelp, "&Help", mrNone, false, false},
                 {bkClose, "&Close", mrNone, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
                 {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false}};
    for (const auto& C : Cases) {
        auto* B = Make<TBitBtn>(10, 10, 75, 25);
        B->SetKind(C.Kind);
        EXPECT_EQ(B->Caption(), C.Caption);
        EXPECT_EQ(B->ModalResult(), C.Result);
        EXPECT_EQ(B->Default(), C.Default);
        EXPECT_EQ(B->Cancel(), C.Cancel);
        EXPECT_FALSE(BitBtnGlyph(C.Kind).isNull());
        // Deleted in each pass, so there is never more than one default or cancel button on the
        // form.
        delete B;
    }
    EXPECT_TRUE(BitBtnGlyph(bkCustom).isNull());
    // a caption set before the kind while loading stays ("&Info" on a help button)
    auto* Info = Make<TBitBtn>(10, 10, 75, 25);
    {
        // The form counts as loading until the brace below closes. Outside of loading, as in the
        // table above, bkHelp would set the caption to "&Help".
        TLoadingBracket Bracket(Form);
        Info->SetCaption("&Info");
        Info->SetKind(bkHelp);
    }
    EXPECT_EQ(Info->Caption(), "&Info");
    // the stock glyphs, side by side, to be looked at
    QImage Sheet(10 * 22, 22, QImage::Format_RGB32);
    Sheet.fill(Qt::white);
    QPainter P(&Sheet);
    // Relies on the stock kinds having the values 1 to 10. Each gets a cell 22 pixels wide with a
    // margin of 2, so kind 3 is drawn at x 46.
    for (int k = 1; k <= 10; ++k) P.drawImage((k - 1) * 22 + 2, 2, BitBtnGlyph(TBitBtnKind(k)));
    // The painter has to finish with the image before it is saved.
    P.end();
    TestSupport::SavePng(Sheet, "buttons_stock_glyphs");
}

TEST_F(ButtonForm, BitBtnClickSetsResultOrClosesTheForm) {
    auto* Ok = Make<TBitBtn>(10, 10, 75, 25);
    Ok->SetKind(bkOK);
    auto* Cl = Make<TBitBtn>(100, 10, 75, 25);
    Cl->SetKind(bkClose);
    Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
    bool Closed = false;
    // Choosing caHide keeps the form alive, because it is still grabbed below and deleted in
    // TearDown.
    Form->OnClose = [&](TObject*, TCloseAction& A) {
        Closed = true;
        A = caHide;
    };
    ShowForm();
    auto* Q = dynamic_cast<QPushButton*>(Ok->Widget());
    ASSERT_NE(Q, nullptr);
    EXPECT_FALSE(Q->icon().isNull());  // the kind's glyph
    EXPECT_EQ(Q->iconSize(), QSize(18, 18));
    TestSeams::Click(Ok, 10, 10);
    // The form is shown without a modal loop, yet the click still stores the button's result in
    // it.
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Log, (std::vector<std::string>{"ok"}));
    TestSeams::Click(Cl, 10, 10);
    EXPECT_TRUE(Closed);
    QImage Shot = TestSeams::Grab(Form);
    TestSupport::SavePng(Shot, "buttons_bitbtn");
}

TEST_F(ButtonForm, BitBtnCustomGlyphReplacesTheKinds) {
    auto* B = Make<TBitBtn>(10, 10, 90, 30);
    B->SetKind(bkOK);
    TBitmap G;
    G.SetSize(32, 16);  // two glyphs: up and disabled
    G.Canvas()->Brush()->SetColor(clFuchsia);
    // Fills the whole bitmap, so the pixel at the bottom left, which decides the transparent
    // colour, is fuchsia.
    G.Canvas()->FillRect(TRect(0, 0, 32, 16));
    G.Canvas()->Brush()->SetColor(clBlue);
    // Lies in the left half, the glyph for the normal state: pixel 8, 8 is inside the square and
    // 1, 1 outside.
    G.Canvas()->FillRect(TRect(4, 4, 12, 12));
    B->SetGlyph(&G);
    // Not set by the test: the bitmap is twice as wide as high, 32 by 16, which makes two glyphs.
    EXPECT_EQ(B->NumGlyphs(), 2);
    ShowForm();
    auto* Q = dynamic_cast<QPushButton*>(B->Widget());
    QImage Up = Q->icon().pixmap(16, 16).toImage();
    // The mask removes the alpha byte, so only the colour is compared.
    EXPECT_EQ(Up.pixel(8, 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(qAlpha(Up.pixel(1, 1)), 0);  // the bottom-left colour is transparent
}

TEST_F(ButtonForm, SpeedButtonGroupsAndAllowAllUp) {
    TSpeedButton* S[3];
    for (int i = 0; i < 3; ++i) {
        S[i] = Make<TSpeedButton>(10 + i * 30, 10, 25, 25);
        // A shared index above 0 joins the three buttons, so that pressing one releases the
        // others. Push below keeps the default group 0.
        S[i]->SetGroupIndex(1);
        S[i]->OnClick = [&, i](TObject*) { Log.push_back("click " + std::to_string(i)); };
    }
    auto* Push = Make<TSpeedButton>(120, 10, 25, 25);
    S[0]->SetDown(true);
    ShowForm();
    TestSeams::Click(S[1], 5, 5);
    EXPECT_TRUE(S[1]->Down());
    EXPECT_FALSE(S[0]->Down());
    TestSeams::Click(S[1], 5, 5);  // without AllowAllUp the down one stays down
    EXPECT_TRUE(S[1]->Down());
    // Setting the property is refused in the same way as the click before it.
    S[1]->SetDown(false);
    EXPECT_TRUE(S[1]->Down());
    // Set on one button and read from another, to show that the whole group takes it over.
    S[2]->SetAllowAllUp(true);  // for the whole group
    EXPECT_TRUE(S[0]->AllowAllUp());
    TestSeams::Click(S[1], 5, 5);
    EXPECT_FALSE(S[1]->Down());
    // The second click changed nothing and is logged all the same, whereas the SetDown calls log
    // nothing.
    EXPECT_EQ(Log, (std::vector<std::string>{"click 1", "click 1", "click 1"}));
    // group 0: never down
    Push->SetDown(true);
    EXPECT_FALSE(Push->Down());
    // released outside: no click
    Log.clear();
    TestSeams::MouseDown(S[2], mbLeft, {ssLeft}, 5, 5);
    // The point 60, 60 is outside the button of 25 by 25.
    TestSeams::MouseUp(S[2], mbLeft, {}, 60, 60);
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(S[2]->Down());
}

TEST_F(ButtonForm, SpeedButtonMouseEventsAndLook) {
    auto* S = Make<TSpeedButton>(10, 10, 30, 30);
    // The position is relative to the button, not to the form: a press at 7, 8 is logged as "down
    // 7,8".
    S->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
    };
    S->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("up"); };
    S->OnClick = [&](TObject*) { Log.push_back("click"); };
    TBitmap G;
    G.SetSize(32, 16);
    G.Canvas()->Brush()->SetColor(clOlive);
    G.Canvas()->FillRect(TRect(0, 0, 32, 16));
    G.Canvas()->Brush()->SetColor(clRed);
    G.Canvas()->FillRect(TRect(4, 4, 12, 12));  // up: red
    G.Canvas()->Brush()->SetColor(clGray);
    // The same square as the red one, moved into the right half: x 20 to 28 is 4 to 12 of the
    // second glyph.
    G.Canvas()->FillRect(TRect(20, 4, 28, 12));  // disabled: gray
    S->SetGlyph(&G);
    ShowForm();
    QImage Up = TestSeams::Surface(S);
    // Minus the offset of 7 this is glyph pixel 8, 8, inside the red square.
    EXPECT_EQ(At(Up, 15, 15), ColorToRGB(clRed));  // glyph centred (7..23)
    // Glyph pixel 1, 1, outside the square, so the face of the button shows through.
    EXPECT_EQ(At(Up, 8, 8), ColorToRGB(clBtnFace));  // the olive is transparent
    EXPECT_EQ(At(Up, 0, 0), ColorToRGB(clBtnHighlight));
    TestSeams::MouseDown(S, mbLeft, {ssLeft}, 7, 8);
    QImage Pressed = TestSeams::Surface(S);
    // The corner changes from highlight to dark shadow, which makes the button look sunken.
    EXPECT_EQ(At(Pressed, 0, 0), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(At(Pressed, 16, 16), ColorToRGB(clRed));  // moved by one pixel
    TestSeams::MouseUp(S, mbLeft, {}, 7, 8);
    EXPECT_EQ(Log, (std::vector<std::string>{"down 7,8", "up", "click"}));  // OnMouseUp, then the click
    S->SetEnabled(false);
    QImage Off = TestSeams::Surface(S);
    // Glyph pixel 8, 8 again, but now taken from the second half of the bitmap.
    EXPECT_EQ(At(Off, 15, 15), ColorToRGB(clGray));  // the second glyph
    Log.clear();
    TestSeams::Click(S, 7, 8);
    // A disabled button reports neither the mouse events nor the click.
    EXPECT_TRUE(Log.empty());
    TestSupport::SavePng(Up, "buttons_speed_up");
    TestSupport::SavePng(Pressed, "buttons_speed_pressed");
}

}  // namespace
