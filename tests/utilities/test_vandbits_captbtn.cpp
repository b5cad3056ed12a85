// The caption-bar button: owner check, the mark and the beep on the form's
// repaints, toggle and push states, Glyph copies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ExtCtrls.h"
#include "Forms.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandbits.h"

namespace {

void Settle() {
    QCoreApplication::processEvents();
    TestSeams::ProcessPosted();
    TestSeams::FlushPaints();
    TestSeams::ProcessPosted();
}

TEST(FormCaptBtn, OwnerMustBeAForm) {
    TForm Form(nullptr);
    TPanel* Panel = new TPanel(&Form);
    for (bool Designing : {true, false}) {
        Form.SetDesigning(Designing);
        try {
            TFormCaptBtn B(Panel);
            FAIL() << "no exception";
        } catch (const TFormNotOwner& E) {
            EXPECT_EQ(std::string(E.what()), "The owner of FormCaptBtn is not a TForm");
        }
    }
}

TEST(FormCaptBtn, MarksTheFormAndBeepsOnEachRepaint) {
    TForm* Form = new TForm(nullptr);
    Form->SetClientWidth(120);
    Form->SetClientHeight(60);
    Form->SetColor(clSilver);
    Form->Canvas()->Brush()->SetColor(clRed);
    Form->Canvas()->Pen()->SetColor(clBlack);
    auto* B = new TFormCaptBtn(Form);
    B->SetBounds(60, 30, 20, 20);
    Form->Show();
    Settle();
    ASSERT_TRUE(B->Hooked());
    EXPECT_EQ(B->Parent(), Form);
    Form->Canvas()->Brush()->SetColor(clRed);
    TestSeams::ClearBeeps();
    // one beep for every repaint of the form, none for drawing the mark
    for (int Repaint = 1; Repaint <= 3; ++Repaint) {
        Form->Invalidate();
        Settle();
        Settle();
        EXPECT_EQ(TestSeams::BeepCount(), Repaint);
    }
    EXPECT_EQ(TestSeams::Beeps().back().Type, 1u);
    B->PaintMark();  // drawing the mark is no repaint
    Settle();
    EXPECT_EQ(TestSeams::BeepCount(), 3);
    QImage Img = TestSeams::Grab(Form);
    TestSupport::SavePng(Img, "vandbits_captbtn.png");
    EXPECT_EQ(TestSeams::Pixel(Form, 30, 10), clRed) << "the mark's inside";
    EXPECT_EQ(TestSeams::Pixel(Form, 20, 10), clBlack) << "its frame";
    EXPECT_EQ(TestSeams::Pixel(Form, 50, 10), clSilver);

    // Push: down while pressed; toggle: flips on each release.
    TestSeams::MouseDown(B, mbLeft, {ssLeft}, 5, 5);
    EXPECT_TRUE(B->Down());
    TestSeams::MouseUp(B, mbLeft, {}, 5, 5);
    EXPECT_FALSE(B->Down());
    B->SetToggle(true);
    TestSeams::Click(B, 5, 5);
    EXPECT_TRUE(B->Down());
    TestSeams::Click(B, 5, 5);
    EXPECT_FALSE(B->Down());

    // Glyph: a copy; nil is ignored.
    TBitmap G;
    G.SetWidth(7);
    G.SetHeight(5);
    B->SetGlyph(&G);
    B->SetGlyph(nullptr);
    EXPECT_EQ(B->Glyph()->Width(), 7);
    EXPECT_NE(B->Glyph(), &G);

    // a glyph is drawn inside the mark's frame, centred
    TBitmap Pic;
    Pic.SetWidth(6);
    Pic.SetHeight(4);
    Pic.Canvas()->Brush()->SetColor(clBlue);
    Pic.Canvas()->FillRect(TRect(0, 0, 6, 4));
    B->SetGlyph(&Pic);
    Form->Invalidate();
    Settle();
    Settle();
    EXPECT_EQ(TestSeams::BeepCount(), 4);
    TestSupport::SavePng(TestSeams::Grab(Form), "vandbits_captbtn_glyph.png");
    EXPECT_EQ(TestSeams::Pixel(Form, 30, 10), clBlue) << "the glyph";
    EXPECT_EQ(TestSeams::Pixel(Form, 27, 9), clBlue);
    EXPECT_EQ(TestSeams::Pixel(Form, 26, 10), clRed) << "the face beside it";
    EXPECT_EQ(TestSeams::Pixel(Form, 20, 10), clBlack) << "the frame";

    int Hooks = MessageHookCount();
    delete B;
    EXPECT_EQ(MessageHookCount(), Hooks - 1);
    delete Form;
}

}  // namespace
