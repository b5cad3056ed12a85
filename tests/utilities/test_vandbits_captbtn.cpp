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
    Form->Invalidate();
    Settle();
    EXPECT_GE(TestSeams::BeepCount(), 1);
    int Beeps = TestSeams::BeepCount();
    Settle();
    EXPECT_EQ(TestSeams::BeepCount(), Beeps) << "drawing the mark must not ask for another repaint";
    EXPECT_EQ(TestSeams::Beeps().back().Type, 1u);
    Form->Invalidate();
    Settle();
    EXPECT_EQ(TestSeams::BeepCount(), Beeps + 1) << "the next repaint beeps again";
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

    int Hooks = MessageHookCount();
    delete B;
    EXPECT_EQ(MessageHookCount(), Hooks - 1);
    delete Form;
}

}  // namespace
