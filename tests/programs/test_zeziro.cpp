// Zeziro: the alarm dialog opened by a double click, arming, the window at the
// alarm, switching off by a double click, and a bad number in the dialog.
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "ZeziroForms.h"

using namespace Zeziro;

namespace {
// Builds the clock window and the setup dialog in their globals. Dialogs records every form shown
// through the hook, and OnDialog lets a test act as the user while a dialog counts as open.
class ZeziroProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        WeckMain = new TWeckMain(nullptr);
        Zeziro::Setup = new TSetup(nullptr);
        WeckMain->ShowModalOf = [this](TForm* F) {
            Dialogs.push_back(F);
            // Runs before mrOk is returned, so the caller sees the fields as OnDialog left them.
            // With OnDialog empty the dialog simply closes.
            if (OnDialog) OnDialog();
            return mrOk;
        };
        // A fixed clock time of 7:05 gives the dialog fields known values.
        WeckMain->Zeziro1->SetTimeStd(7);
        WeckMain->Zeziro1->SetTimeMin(5);
    }
    void TearDown() override {
        // Both forms were created without an owner, so each needs its own delete.
        delete Zeziro::Setup;
        delete WeckMain;
        Zeziro::Setup = nullptr;
        WeckMain = nullptr;
        ProgramTest::TearDown();
    }
    std::vector<TForm*> Dialogs;
    std::function<void()> OnDialog;
};
}  // namespace

TEST_F(ZeziroProgram, DesignValues) {
    TZeziro* Z = WeckMain->Zeziro1;
    EXPECT_EQ(WeckMain->Caption(), "Brakon Zeziro");
    EXPECT_EQ(WeckMain->Width(), 321);
    EXPECT_EQ(WeckMain->Height(), 328);
    EXPECT_EQ(Z->Align(), alClient);
    EXPECT_EQ(Z->Hint(), "Setup\rdoubleclick");
    EXPECT_FALSE(Z->AlarmOn());
    EXPECT_EQ(Z->AlarmStd(), 19);
    EXPECT_EQ(Z->AlarmMin(), 58);
    EXPECT_EQ(Z->ColBack(), clNavy);
    EXPECT_EQ(Z->ColPointerS(), clFuchsia);
    EXPECT_EQ(Z->ColDisplay(), clAqua);
    EXPECT_EQ(Z->ColLed1(), clRed);
    EXPECT_EQ(Zeziro::Setup->Caption(), "Alarm Setup");
    EXPECT_EQ(Zeziro::Setup->UpDown1->Max(), 23);
    EXPECT_EQ(Zeziro::Setup->UpDown2->Max(), 59);
    EXPECT_EQ(Zeziro::Setup->CheckBox1->Caption(), "Alarm On");
}

TEST_F(ZeziroProgram, DialogStartsUncheckedWithTheTimeAndOkArms) {
    // Set beforehand, so finding it unchecked inside the dialog proves that opening resets it.
    Zeziro::Setup->CheckBox1->SetChecked(true);  // left checked from before
    OnDialog = [&] {
        EXPECT_FALSE(Zeziro::Setup->CheckBox1->Checked());
        // The fields show the clock's time, not the stored alarm of 19:58, and without leading
        // zeros.
        EXPECT_EQ(Zeziro::Setup->MaskEdit1->Text(), "7");
        EXPECT_EQ(Zeziro::Setup->MaskEdit2->Text(), "5");
        Zeziro::Setup->MaskEdit1->SetText("30");  // beyond 23: taken as it is
        Zeziro::Setup->MaskEdit2->SetText("12");
        Zeziro::Setup->CheckBox1->SetChecked(true);
        Zeziro::Setup->OkClick(nullptr);
    };
    TestSeams::DoubleClick(WeckMain->Zeziro1, 50, 50);
    ASSERT_EQ(Dialogs, (std::vector<TForm*>{Zeziro::Setup}));
    EXPECT_TRUE(WeckMain->Zeziro1->AlarmOn());
    EXPECT_EQ(WeckMain->Zeziro1->AlarmStd(), 30);
    EXPECT_EQ(WeckMain->Zeziro1->AlarmMin(), 12);
    // Arming saves the window size, here still the design size.
    EXPECT_EQ(SavedWidth, 321);
    EXPECT_EQ(SavedHeight, 328);
}

TEST_F(ZeziroProgram, AlarmBringsTheWindowUpAndADoubleClickSwitchesItOff) {
    // armed at 321 x 328, then the user made the window larger
    OnDialog = [&] {
        Zeziro::Setup->CheckBox1->SetChecked(true);
        Zeziro::Setup->OkClick(nullptr);
    };
    WeckMain->Zeziro1dblClick(nullptr);
    // Resized after arming, so the current 500 x 450 differs from the saved 321 x 328 and the
    // restore can be told apart.
    WeckMain->SetWidth(500);
    WeckMain->SetHeight(450);
    WeckMain->SetWindowState(wsMinimized);
    WeckMain->Zeziro1Alarm(nullptr);
    EXPECT_EQ(WeckMain->WindowState(), wsMaximized);
    EXPECT_EQ(WeckMain->FormStyle(), fsStayOnTop);

    // Otherwise a dialog opened by mistake would arm the alarm again.
    OnDialog = nullptr;
    // With the alarm on, the double click takes the other branch: it disarms and restores the
    // window.
    WeckMain->Zeziro1dblClick(nullptr);
    EXPECT_EQ(Dialogs.size(), 1u) << "switching off opens no dialog";
    EXPECT_FALSE(WeckMain->Zeziro1->AlarmOn());
    EXPECT_EQ(WeckMain->WindowState(), wsNormal);
    EXPECT_EQ(WeckMain->FormStyle(), fsNormal);
    EXPECT_EQ(WeckMain->Width(), 321);
    EXPECT_EQ(WeckMain->Height(), 328);
    EXPECT_EQ(WeckMain->Position(), poScreenCenter);
    // the next double click opens the dialog again
    WeckMain->Zeziro1dblClick(nullptr);
    EXPECT_EQ(Dialogs.size(), 2u);
}

TEST_F(ZeziroProgram, ABadMinuteStopsAfterTheHour) {
    // A width other than the design value shows that this call did the saving.
    WeckMain->SetWidth(400);
    Zeziro::Setup->MaskEdit1->SetText("6");
    Zeziro::Setup->MaskEdit2->SetText("x");
    Zeziro::Setup->CheckBox1->SetChecked(true);
    // The steps run in the order size, hour, minute, switch. The exception at "x" keeps what came
    // before it, so the alarm stands at 6:58 and stays off.
    EXPECT_THROW(WeckMain->ZeziroSetzen(), EConvertError);
    EXPECT_EQ(SavedWidth, 400) << "the size was saved before";
    EXPECT_EQ(WeckMain->Zeziro1->AlarmStd(), 6) << "the hour was taken before";
    EXPECT_EQ(WeckMain->Zeziro1->AlarmMin(), 58) << "the minute stays";
    EXPECT_FALSE(WeckMain->Zeziro1->AlarmOn()) << "the switch stays";
}
