// Form size limiter: limits applied at once and after resizes, min/max
// coupling, the OnResize hand-over, the maximise button and placement errors.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Forms.h"
#include "TestSeams.h"
#include "Vndmisc2.h"

namespace {

// Checks TFormSize on a form of 200 by 150 at (50, 60). The limiter takes over the form's OnResize
// when it is built, corrects the size from there, and passes the event on through its own
// OnResize. Tests therefore resize the form, let events settle and read the size that remains.
// Limiters made with new belong to their form and go with it, unless a test deletes one itself.
class FormSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(50, 60, 200, 150);
    }
    void TearDown() override { delete Form; }
    // Events run again after the flush to deliver whatever the painting posted.
    static void Settle() {
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
        QCoreApplication::processEvents();
    }
    // The position is passed unchanged, so only the size can set off a correction.
    void Resize(int W, int H) {
        Form->SetBounds(Form->Left(), Form->Top(), W, H);
        Settle();
    }
    TForm* Form = nullptr;
};

TEST_F(FormSizeTest, DefaultsLimitNothingButRemoveMaximise) {
    auto* fs = new TFormSize(Form);
    // -1 and the largest int stand for no limit.
    EXPECT_EQ(fs->WidthMin(), -1);
    EXPECT_EQ(fs->WidthMax(), 2147483647);
    EXPECT_EQ(fs->HeightMin(), -1);
    EXPECT_EQ(fs->HeightMax(), 2147483647);
    EXPECT_EQ(fs->TopMin(), -1);
    EXPECT_EQ(fs->LeftMax(), 2147483647);
    EXPECT_FALSE(Form->BorderIcons().Contains(biMaximize));
    EXPECT_TRUE(Form->BorderIcons().Contains(biMinimize));
    Resize(20, 2000);
    EXPECT_EQ(Form->Width(), 20);
    EXPECT_EQ(Form->Height(), 2000);
    // Deleting the limiter while the form lives on shows what it leaves behind.
    delete fs;
    EXPECT_FALSE(Form->BorderIcons().Contains(biMaximize)) << "not restored";
    EXPECT_FALSE(bool(Form->OnResize)) << "the form's OnResize is cleared";
}

TEST_F(FormSizeTest, LimitsApplyAtOnceAndAfterEveryResize) {
    auto* fs = new TFormSize(Form);
    int fired = 0;
    fs->OnResize = [&](TObject* S) {
        ++fired;
        EXPECT_EQ(S, Form);
    };
    fs->SetWidthMin(300);
    EXPECT_EQ(Form->Width(), 300) << "widened at once";
    EXPECT_EQ(Form->Left(), 50);
    EXPECT_EQ(Form->Top(), 60);
    Resize(100, 150);
    EXPECT_EQ(Form->Width(), 300);
    EXPECT_GT(fired, 0);
    fs->SetWidthMax(400);
    fs->SetHeightMin(100);
    fs->SetHeightMax(250);
    // Both axes are corrected in one resize: 900 drops to 400 and 50 rises to 100.
    Resize(900, 50);
    EXPECT_EQ(Form->Width(), 400);
    EXPECT_EQ(Form->Height(), 100);
    // 350 lies within 300..400 and stays, while 900 is cut to 250.
    Resize(350, 900);
    EXPECT_EQ(Form->Width(), 350);
    EXPECT_EQ(Form->Height(), 250);
}

TEST_F(FormSizeTest, MinimumAndMaximumHoldEachOther) {
    auto* fs = new TFormSize(Form);
    fs->SetWidthMin(300);
    // The value being set gives way, not the one already there: a maximum of 100 rises to the
    // minimum 300, and a minimum of 500 then falls to 300.
    fs->SetWidthMax(100);
    EXPECT_EQ(fs->WidthMax(), 300);
    fs->SetWidthMin(500);
    EXPECT_EQ(fs->WidthMin(), 300);
    fs->SetHeightMax(120);
    fs->SetHeightMin(200);
    EXPECT_EQ(fs->HeightMin(), 120);
    EXPECT_EQ(Form->Height(), 120);
    fs->SetTopMax(10);
    fs->SetTopMin(20);
    EXPECT_EQ(fs->TopMin(), 10);
    fs->SetLeftMax(5);
    fs->SetLeftMin(7);
    EXPECT_EQ(fs->LeftMin(), 5);
    EXPECT_EQ(Form->Left(), 50) << "top and left limits do not move the form";
    // A negative minimum removes the limit without touching the form.
    fs->SetHeightMin(-1);
    EXPECT_EQ(fs->HeightMin(), -1);
}

TEST_F(FormSizeTest, FormsOwnOnResizeReplacesTheLimiter) {
    auto* fs = new TFormSize(Form);
    fs->SetWidthMin(300);
    int own = 0;
    // Assigning the form's handler directly pushes the limiter's out, so the width stays at 100 in
    // spite of the minimum of 300.
    Form->OnResize = [&](TObject*) { ++own; };
    Resize(100, 150);
    EXPECT_EQ(Form->Width(), 100);
    EXPECT_GT(own, 0);
    (void)fs;
}

TEST_F(FormSizeTest, PlacementErrors) {
    TComponent notAForm(nullptr);
    try {
        TFormSize fs(&notAForm);
        FAIL() << "no exception";
    } catch (const TFormNotOwner& e) {
        EXPECT_STREQ(e.what(), "The owner of FormSize Component\tis not a TForm");
    }
    // A refused limiter must not stay in the owner's component list.
    EXPECT_EQ(notAForm.ComponentCount(), 0);
    EXPECT_THROW(TFormSize(nullptr), TFormNotOwner);

    // Two on one form: refused while designing, accepted at run time.
    new TFormSize(Form);
    EXPECT_NO_THROW(new TFormSize(Form));
    TForm designed(nullptr);
    // The form must be in design mode before the limiters are built, since the constructor makes
    // the check.
    designed.SetDesigning(true);
    new TFormSize(&designed);
    try {
        new TFormSize(&designed);
        FAIL() << "no exception";
    } catch (const TDuplicateComponent& e) {
        EXPECT_STREQ(e.what(), "There is already a FormSize component on this Form");
    }
    EXPECT_EQ(designed.ComponentCount(), 1);
}

TEST_F(FormSizeTest, FreeingTheFormWithTheLimiterIsSafe) {
    auto* f = new TForm(nullptr);
    auto* fs = new TFormSize(f);
    fs->SetWidthMin(10);
    // The form frees the limiter it owns, whose clean-up also touches the form; the test passes by
    // getting through this.
    delete f;
    SUCCEED();
}

}  // namespace
