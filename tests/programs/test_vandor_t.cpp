// vandor_t: the main form's catalogue, hints, language switch, shading,
// memory display, start and exit with sound and about box, and the about box.
#include <QImage>

#include <set>

#include "Brakoninfo.h"
#include "MainForm.h"
#include "MMSystem.h"
#include "ProgramsTestSupport.h"
#include "SysUtils.h"
#include "TestSeams.h"

using namespace VandorT;

namespace {
// Holds a created main form M and the about box, with a hook in place of modal display that notes
// each form in Shown and answers mrOk. The language switch writes process-wide formats, so SetUp
// saves them and TearDown puts them back; otherwise one test would change number and date texts in
// the next.
class VandorTProgram : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Plays go to the "null" device and are read back by name through SoundSeams::Plays, which
        // is cleared before and after each test.
        SoundSeams::SetDevice("null");
        SoundSeams::ClearPlays();
        SavedSeparator = DecimalSeparator;
        SavedDate = ShortDateFormat;
        SavedEnglish = english;
        // Set before the form is created, so each test starts in German, in step with the
        // unchecked language box.
        english = false;
        M = new TMainForm(nullptr);
        M->DoCreate();
        AboutBox = new TAboutBox(nullptr);
        M->ShowModalOf = [this](TForm* F) {
            Shown.push_back(F);
            return mrOk;
        };
    }
    void TearDown() override {
        delete AboutBox;
        AboutBox = nullptr;
        // A test may delete the form itself if it also sets M to null; deleting null does nothing.
        delete M;
        M = nullptr;
        DecimalSeparator = SavedSeparator;
        ShortDateFormat = SavedDate;
        english = SavedEnglish;
        SoundSeams::ClearPlays();
        ProgramTest::TearDown();
    }
    std::string LastSound() const {
        // The placeholder turns "nothing played" into an ordinary mismatch and avoids calling
        // back() on an empty list.
        return SoundSeams::Plays().empty() ? std::string("<none>") : SoundSeams::Plays().back().Name;
    }
    TMainForm* M = nullptr;
    // Borrowed pointers, used for comparing only; the forms belong to others.
    std::vector<TForm*> Shown;
    char SavedSeparator = '.';
    std::string SavedDate;
    bool SavedEnglish = false;
};
}  // namespace

TEST_F(VandorTProgram, DesignValuesAndToolBarLayout) {
    EXPECT_EQ(M->Caption(), "Brakon Computers Vandor Komponenten Demo");
    EXPECT_EQ(M->ClientWidth(), 650);
    EXPECT_EQ(M->ClientHeight(), 460);
    EXPECT_EQ(M->Position(), poScreenCenter);
    EXPECT_EQ(M->WindowState(), wsMaximized);
    EXPECT_EQ(M->BackGround->FillDirection(), fdLeftToRight);
    EXPECT_EQ(M->BackGround->NumberOfColors(), 64);
    EXPECT_EQ(M->SpeedPanel->Align(), alTop);
    EXPECT_EQ(M->SpeedPanel->Height(), 69);
    EXPECT_EQ(M->StatusBar->Align(), alBottom);
    EXPECT_EQ(M->StatusBar->Height(), 19);
    EXPECT_EQ(M->LedCheck1->CheckMode(), lcCheckBox);
    EXPECT_EQ(M->LedCheck1->Caption(), "german");
    EXPECT_EQ(M->LedCheck1->Caption1(), "english");
    EXPECT_FALSE(M->LedCheck1->Checked());
    EXPECT_EQ(M->SmartTimer->Time(), 1000);
    EXPECT_EQ(M->SmartTimer->TimerMode(), tmTicking);
    EXPECT_EQ(M->PlaySound1->PlayState(), psStopped);
    EXPECT_DOUBLE_EQ(M->PlaySound1->RepDelay(), 2.0);
    EXPECT_FALSE(M->AboutShown);

    ASSERT_EQ(M->Buttons.size(), 44u);
    int Demos = 0;
    for (std::size_t i = 0; i < M->Buttons.size(); ++i) {
        // Buttons and Catalogue() run in parallel: button i is built from entry i. A change in the
        // order of one without the other breaks this test.
        const TCatalogueEntry& E = Catalogue()[i];
        TSpeedButton* B = M->Buttons[i];
        SCOPED_TRACE(E.Button);
        EXPECT_EQ(B->Parent(), M->SpeedPanel);
        EXPECT_EQ(B->Top(), E.Row == 1 ? 4 : 36);
        EXPECT_EQ(B->Left(), E.Left);
        EXPECT_EQ(B->Width(), std::string(E.Button) == "IniFileBtn" ? 35 : 30);
        EXPECT_EQ(B->Height(), 30);
        EXPECT_EQ(B->NumGlyphs(), 2);
        EXPECT_TRUE(B->OnClick) << "no click handler";
        // An empty FormClass marks a button that opens no demonstration form. Of the 44 entries 41
        // name one, and three do not.
        if (*E.FormClass) ++Demos;
    }
    EXPECT_EQ(Demos, 41);
    // row ends, the one-pixel shift of the second row, and the hints with line breaks
    struct {
        const char* Name;
        int Left, Top;
        const char* Hint;
    } Cases[] = {
        {"Bevel3DBtn", 4, 4, "TBevel3D|Bevel, Text, Label und Schaltfunktionen"},
        {"Poti270Btn", 293, 4, "TPoti270|DrehPoti mit linearer oder logarithmischer Funktion bzw. Skalenteilung"},
        {"AboutBtn", 619, 4, "Vandor Info"},
        {"GlyphBtn", 294, 36, "TMultiGlyph|TMultiGlyph: Show multiple Glyphs up to 32, also animated"},
        {"GameBtn", 323, 36, "TGamePort\rJoystick\rInterface|TGamePort: Gameport Controller und Interface"},
        {"ComPortBtn", 352, 36, "TComPort|Dialog zum Einstellen, Senden und Empfangen der seriellen Schnittstellen. "},
        {"RollFormBtn", 468, 36, "TRollForm\rTRollBar|TRollForm: Formular Roller. TRollBar: Component-Roller. "},
        {"ShadeBtn", 526, 36, ""},
        {"ExitBtn", 619, 36, "Beenden|"},
    };
    for (const auto& C : Cases) {
        TSpeedButton* B = M->Button(C.Name);
        ASSERT_NE(B, nullptr) << C.Name;
        EXPECT_EQ(B->Left(), C.Left) << C.Name;
        EXPECT_EQ(B->Top(), C.Top) << C.Name;
        EXPECT_EQ(B->Hint(), C.Hint) << C.Name;
    }
}

TEST_F(VandorTProgram, ToolButtonsShowTwoStatePicturesThatTellThemApart) {
    std::set<std::string> Faces;
    for (TSpeedButton* B : M->Buttons) {
        // The picture is 8 pixels narrower than its button: 22 for the 30-pixel buttons, 27 for
        // the 35-pixel IniFileBtn. Two faces lie side by side, so the images are 44 or 54 pixels
        // wide.
        const int W = B->Width() - 8;
        ASSERT_EQ(B->NumGlyphs(), 2) << B->Name();
        const QImage& G = B->Glyph()->Image();
        ASSERT_EQ(G.width(), 2 * W) << B->Name();
        ASSERT_EQ(G.height(), 22) << B->Name();
        // the normal face is a picture (several colours), the disabled one grey
        std::set<QRgb> Colours;
        std::string Face;
        bool Grey = true;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < W; ++x) {
                Colours.insert(G.pixel(x, y));
                // The pixels of the normal face become one long text that serves as the button's
                // key in Faces. Inserting a key already there fails, which exposes two buttons
                // with the same picture.
                Face += std::to_string(G.pixel(x, y)) + ",";
                // The same spot in the disabled face, W pixels to the right. Equal red, green and
                // blue mean grey, and one coloured pixel is enough to clear the flag.
                QRgb D = G.pixel(W + x, y);
                Grey = Grey && qRed(D) == qGreen(D) && qGreen(D) == qBlue(D);
            }
        // A blank or plain two-colour face would pass the other checks, so at least three colours
        // are asked for.
        EXPECT_GE(Colours.size(), 3u) << B->Name();
        EXPECT_TRUE(Grey) << B->Name();
        EXPECT_TRUE(Faces.insert(Face).second) << B->Name() << " looks like another button";
    }
    EXPECT_EQ(Faces.size(), 44u);
}

TEST_F(VandorTProgram, StatusPanelShowsTheLongPartOfTheHint) {
    struct {
        const char* Button;
        const char* Status;
    } Cases[] = {
        {"Bevel3DBtn", "Bevel, Text, Label und Schaltfunktionen"},
        {"GameBtn", "TGamePort: Gameport Controller und Interface"},
        {"AboutBtn", "Vandor Info"},
        {"ExitBtn", ""},
    };
    for (const auto& C : Cases) {
        // A hint splits at the bar: the part before it is the short one, the part after it goes to
        // the status panel. "Vandor Info" has no bar and is shown whole, while "Beenden|" has
        // nothing behind it and leaves the panel empty.
        Application->NotifyHintControl(M->Button(C.Button));
        EXPECT_EQ(M->StatusBar->Caption(), C.Status) << C.Button;
    }
    Application->NotifyHintControl(nullptr);
    EXPECT_EQ(GetShortHint(M->Button("ExitBtn")->Hint()), "Beenden");
}

TEST_F(VandorTProgram, FreedMainFormLeavesNoHintHookBehind) {
    ASSERT_TRUE(Application->OnHint);
    // M is set to null at once, because TearDown deletes it too.
    delete M;
    M = nullptr;
    EXPECT_FALSE(Application->OnHint);
    Application->SetHint("after the form");  // must not reach the freed form
}

TEST_F(VandorTProgram, LanguageSwitchSetsMessagesSeparatorAndDateFormat) {
    // the start state leaves the formats as the library's start-up set them
    DecimalSeparator = '.';
    ShortDateFormat = "dd.mm.yy";
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    // Day 24 cannot be a month, so the two orders of day and month cannot be mistaken for each
    // other.
    const TDateTime Day = EncodeDate(2026, 12, 24);

    // A click rather than SetChecked, so that the whole way from the mouse to the language handler
    // is run.
    TestSeams::Click(M->LedCheck1, 10, 12);
    EXPECT_TRUE(M->LedCheck1->Checked());
    EXPECT_TRUE(english);
    // The separator was a point before the click as well; that the switch really writes it shows
    // only after the second click, when it becomes a comma.
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_EQ(ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    // month first; "/" stands for the process's date separator, which stays
    const std::string Sep(1, DateSeparator);
    EXPECT_EQ(DateToStr(Day), "12" + Sep + "24" + Sep + "26");

    TestSeams::Click(M->LedCheck1, 10, 12);
    EXPECT_FALSE(M->LedCheck1->Checked());
    EXPECT_FALSE(english);
    EXPECT_EQ(DecimalSeparator, ',');
    EXPECT_EQ(ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(DateToStr(Day), "24" + Sep + "12" + Sep + "26");
}

TEST_F(VandorTProgram, ShadeButtonStepsDirectionAndBeginColour) {
    TBackGround* B = M->BackGround;
    struct {
        TFillDirection Dir;
        TColor Begin;
    } Steps[] = {
        {fdTopToBottom, clBlue}, {fdRightToLeft, clBlue}, {fdBottomToTop, clBlue}, {fdLeftToRight, clRed},
        {fdTopToBottom, clRed},  {fdRightToLeft, clRed},  {fdBottomToTop, clRed},  {fdLeftToRight, clLime},
        {fdTopToBottom, clLime}, {fdRightToLeft, clLime}, {fdBottomToTop, clLime}, {fdLeftToRight, clBlue},
    };
    ASSERT_EQ(B->BeginColor(), clBlue);
    int n = 0;
    for (const auto& S : Steps) {
        // The direction moves on at each press, and the colour only when the direction comes back
        // to left-to-right. Four directions times the three colours blue, red and lime make 12
        // presses to return to the start.
        M->ShadeBtnClick(M->Button("ShadeBtn"));
        ++n;
        EXPECT_EQ(B->FillDirection(), S.Dir) << "press " << n;
        EXPECT_EQ(B->BeginColor(), S.Begin) << "press " << n;
    }
    // any other colour goes back to blue on the last step
    B->SetFillDirection(fdBottomToTop);
    B->SetBeginColor(clYellow);
    M->ShadeBtnClick(nullptr);
    EXPECT_EQ(B->FillDirection(), fdLeftToRight);
    EXPECT_EQ(B->BeginColor(), clBlue);
}

TEST_F(VandorTProgram, MemoryLabelsShowTheSystemFigures) {
    // Called directly, so the test does not wait for the timer's 1000 ms.
    M->SmartTimerTimerEvent(M->SmartTimer, false);
    EXPECT_EQ(M->MemTot->Caption(), M->SysInfo->SysMem());
    EXPECT_EQ(M->MemFree->Caption(), M->SysInfo->SysMemFree());
    EXPECT_EQ(M->MemUsed->Caption(), M->SysInfo->SysMemUsed());
    // A lone percent sign would mean that the unit was written without a figure.
    EXPECT_NE(M->MemTot->Caption(), "%");
    EXPECT_FALSE(M->MemUsed->Caption().empty());
}

TEST_F(VandorTProgram, StartPlaysTheRoosterAndShowsTheAboutBoxOnce) {
    M->FormShow(M);
    EXPECT_EQ(LastSound(), "rooster.wav");
    EXPECT_EQ(M->PlaySound1->PlayState(), psStopped);  // started in the background
    EXPECT_EQ(M->BackGround->Align(), alClient);
    // FormShow alone opens no box. The first FormPaint does and sets AboutShown, which keeps later
    // paints quiet; the About button does not look at that flag and shows the box again.
    EXPECT_TRUE(Shown.empty());
    M->FormPaint(M);
    M->FormPaint(M);  // a later paint (resize, uncover) shows nothing
    EXPECT_TRUE(M->AboutShown);
    EXPECT_EQ(Shown, (std::vector<TForm*>{AboutBox}));
    M->AboutBtnClick(M->Button("AboutBtn"));
    EXPECT_EQ(Shown, (std::vector<TForm*>{AboutBox, AboutBox}));
}

TEST_F(VandorTProgram, BackgroundAndEyesArePaintedBeforeTheAboutBoxComesUp) {
    // what the form shows while the box is up: a pixel of the background and
    // one in the middle of the left eye
    std::vector<std::pair<QRgb, QRgb>> Seen;
    // Takes the place of the fixture's hook and looks at the form's surface at the very moment the
    // box would be up, which no check after the call could do.
    M->ShowModalOf = [&](TForm*) {
        const QImage* S = M->SurfaceImage();
        // The mask drops the alpha byte, so that only red, green and blue are compared. Without a
        // surface the value is 0.
        const QRgb Back = S ? S->pixel(20, 200) & 0xFFFFFF : 0;
        // A point at 35 % of the width and three quarters of the height of Spy1. The
        // multiplications come before the divisions because integer division would cut 35 / 100 to
        // 0.
        const QRgb Eye = S ? S->pixel(M->Spy1->Left() + M->Spy1->Width() * 35 / 100, M->Spy1->Top() + M->Spy1->Height() * 3 / 4) &
                                 0xFFFFFF
                           : 0;
        Seen.push_back({Back, Eye});
        return mrOk;
    };
    M->Show();
    TestSeams::FlushPaints();
    ASSERT_EQ(Seen.size(), 1u);
    // The form's colour may be a system colour constant, so it is turned into a real RGB value
    // before it is compared with pixels.
    const QRgb Face = ColorToQRgb(ColorToRGB(M->Color())) & 0xFFFFFF;
    EXPECT_NE(Seen[0].first, Face) << "the gradient lies under the first about box";
    EXPECT_EQ(Seen[0].second, 0xFFFFFFu) << "the eyes are drawn";
    // Closing shows the box a second time, and so adds the second entry to Seen.
    M->Close();
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[1].first, Face) << "at exit the background is gone";
    EXPECT_EQ(Seen[1].second, 0xFFFFFFu) << "and the eyes are drawn whole";
}

TEST_F(VandorTProgram, ExitPlaysTheDogHidesTheBackgroundAndShowsTheAboutBox) {
    // Plays the rooster first, so the dog found afterwards can only come from the exit. No paint
    // is called, hence the single box in Shown.
    M->FormShow(M);
    M->ExitBtnClick(M->Button("ExitBtn"));
    EXPECT_EQ(LastSound(), "dog1.Wav");
    EXPECT_FALSE(M->BackGround->Visible());
    EXPECT_EQ(Shown, (std::vector<TForm*>{AboutBox}));
}

TEST_F(VandorTProgram, EveryCatalogueEntryOpensItsFormAndFreesIt) {
    // The number of forms before the first opening. Each pass must come back to it, or a
    // demonstration form was left behind.
    const std::size_t Forms = Application->Forms().size();
    int Entries = 0;
    for (const auto& E : Catalogue()) {
        if (!*E.FormClass) continue;
        SCOPED_TRACE(E.Button);
        ++Entries;
        const TDemoForm* D = FindDemoForm(E.FormClass);
        ASSERT_NE(D, nullptr);
        TestSeams::ClearDialogs();
        std::vector<TForm*> Opened;
        // Set anew in each pass, since it refers to that pass's Opened and D. While the form is
        // up, D->Current() must point to it and Application must own it; after the click Current()
        // is null again.
        M->ShowModalOf = [&](TForm* F) {
            Opened.push_back(F);
            EXPECT_EQ(F, D->Current());
            EXPECT_EQ(F->Owner(), Application);
            return mrCancel;
        };
        TestSeams::Click(M->Button(E.Button), 15, 15);
        EXPECT_EQ(Opened.size(), 1u);
        EXPECT_EQ(D->Current(), nullptr);
        EXPECT_EQ(Application->Forms().size(), Forms);
        // An entry that cannot open its form would report it in a message, so no dialog may have
        // been noted.
        EXPECT_TRUE(TestSeams::Dialogs().empty());
    }
    EXPECT_EQ(Entries, 41);
}

TEST_F(VandorTProgram, AboutBoxInfoShowsTheHelpTextAndOkHidesIt) {
    TAboutBox* A = AboutBox;
    EXPECT_EQ(A->Caption(), "Infos");
    EXPECT_EQ(A->BorderStyle(), bsDialog);
    EXPECT_EQ(A->ClientWidth(), 309);
    EXPECT_EQ(A->ClientHeight(), 223);
    EXPECT_EQ(A->ProductName->Caption(), "VANDOR");
    EXPECT_EQ(A->Version->Caption(), "Komponenten-Demo");
    EXPECT_EQ(A->Comments->Caption(), "technisch/industrielle Anwendung");
    EXPECT_EQ(A->OKButton->Kind(), bkOK);
    EXPECT_EQ(A->InfoBtn->Kind(), bkHelp);
    EXPECT_EQ(A->InfoBtn->Caption(), "&Info");
    EXPECT_EQ(A->HilfeText->Align(), alTop);
    EXPECT_EQ(A->HilfeText->Height(), 169);
    EXPECT_TRUE(A->HilfeText->ReadOnly());
    EXPECT_FALSE(A->HilfeText->Visible());
    const std::string Text = A->HilfeText->Lines()->Text();
    for (const char* Part : {"von schlicht", "(Bauhaus-Stil) bis barock", "Bitprobe", "Penview", "Draftbench",
                             "Pairtrace", "Timetrace", "Wavescope", "386", "800x600"})
        EXPECT_NE(Text.find(Part), std::string::npos) << Part;

    A->InfoBtnClick(A->InfoBtn);
    EXPECT_TRUE(A->HilfeText->Visible());
    // Cleared first, so that the mrOk found below must have been set by the OK handler.
    A->SetModalResult(mrNone);
    A->OKButtonClick(A->OKButton);
    EXPECT_FALSE(A->HilfeText->Visible());
    EXPECT_EQ(A->ModalResult(), mrOk);
}

TEST_F(VandorTProgram, AboutBoxModalRoundTripStartsWithThePanelEachTime) {
    for (int Round = 0; Round < 2; ++Round) {
        // Queued before ShowModal, which blocks until the box is closed. The second round finds
        // the help text hidden only if the first round's OK hid it.
        Soon([] {
            EXPECT_FALSE(AboutBox->HilfeText->Visible());
            AboutBox->InfoBtnClick(AboutBox->InfoBtn);
            AboutBox->OKButtonClick(AboutBox->OKButton);
        });
        EXPECT_EQ(AboutBox->ShowModal(), mrOk);
        EXPECT_FALSE(AboutBox->Visible());
    }
}

// ---------------------------------------------------------------------------
// Demonstration forms opened from the catalogue
// ---------------------------------------------------------------------------
#include "BoxLineForm.h"

TEST_F(VandorTProgram, BuiltFormOpensFreshEachTimeAndIsFreedAfterwards) {
    const std::size_t Forms = Application->Forms().size();
    int Opened = 0;
    M->ShowModalOf = [&](TForm* F) {
        ++Opened;
        EXPECT_EQ(F, BoxLineDemo);
        EXPECT_EQ(F->Caption(), "BoxLine Demo");
        EXPECT_EQ(F->Owner(), Application);
        // design state each time, whatever the last opening changed
        EXPECT_FALSE(BoxLineDemo->LedCheck[6]->Checked());
        EXPECT_FALSE(BoxLineDemo->BoxLine1->Box5()->Status());
        // Changes the form on purpose: a form kept from the first opening would fail the two
        // design-state checks at the second.
        BoxLineDemo->BoxLine1->OnBox5Click(BoxLineDemo->BoxLine1);
        EXPECT_TRUE(BoxLineDemo->BoxLine1->Box5()->Status());
        return mrCancel;
    };
    TestSeams::Click(M->Button("BoxLineBtn"), 15, 15);
    EXPECT_EQ(BoxLineDemo, nullptr);
    EXPECT_EQ(Application->Forms().size(), Forms);
    // The second opening calls the handler directly, the first went through a mouse click; both
    // must leave BoxLineDemo null.
    M->BoxLineBtnClick(nullptr);
    EXPECT_EQ(Opened, 2);
    EXPECT_EQ(BoxLineDemo, nullptr);
    EXPECT_TRUE(TestSeams::Dialogs().empty());
}

namespace {
// Works on a shown and painted form without the main form around it. The painting matters, because
// Step aims at button areas that it uses only after the spinner has been painted.
class BoxLineDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TBoxLineDemo(nullptr);
        F->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    void Step(TSpin7Seg* S, bool Up) {
        // Ends only this helper, not the test calling it: an unpainted spinner is reported and
        // then simply not clicked.
        ASSERT_TRUE(S->Painted());
        const TRect& R = Up ? S->UpRect() : S->DownRect();
        // The middle of the up or down area, so the press does not depend on the spinner's size.
        int X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
        TestSeams::MouseDown(S, mbLeft, {}, X, Y);
        TestSeams::MouseUp(S, mbLeft, {}, X, Y);
    }
    TBoxLineDemo* F = nullptr;
};
}  // namespace

TEST_F(BoxLineDemoForm, DesignState) {
    EXPECT_EQ(F->ClientWidth(), 442);
    EXPECT_EQ(F->ClientHeight(), 216);
    EXPECT_EQ(F->BoxLine1->Orientation(), orVertical);
    EXPECT_EQ(F->BoxLine1->BoxWidth(), 18);
    EXPECT_EQ(F->BoxLine1->BoxEnaByte(), 255);
    EXPECT_EQ(F->BoxLine1->Box(4)->CaptLong(), "Main");
    EXPECT_EQ(F->BoxLine2->Orientation(), orHorizontal);
    EXPECT_EQ(F->BoxLine2->BoxWidth(), 15);
    EXPECT_EQ(F->BoxLine2->Box(7)->CaptLong(), "Bit 7");
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0);
    for (int i = 1; i <= 16; ++i) {
        // LedCheck counts from 1: entries 1 to 8 show status and start unchecked, 9 to 16 show
        // enable and start checked. The bit number is (i - 1) % 8, so entry 6 is "Status 5" and
        // entry 14 is "Enable 5".
        EXPECT_EQ(F->LedCheck[i]->Checked(), i > 8) << i;
        EXPECT_EQ(F->LedCheck[i]->Caption(), (i <= 8 ? "Status " : "Enable ") + std::to_string((i - 1) % 8)) << i;
    }
    EXPECT_EQ(F->HighNibble->DispTyp(), hexa);
    EXPECT_EQ(F->LowNibble->RepSpeed(), 400);
    EXPECT_FALSE(F->LowNibble->Limiter());
}

TEST_F(BoxLineDemoForm, SpinnersCountAsOneByteAndWrapAround) {
    Step(F->LowNibble, false);  // 00 down: FF
    EXPECT_EQ(F->HighNibble->ValueInt(), 15);
    EXPECT_EQ(F->LowNibble->ValueInt(), 15);
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0xFF);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(F->BoxLine2->Box(i)->Status()) << i;
    Step(F->LowNibble, true);  // FF up: 00
    EXPECT_EQ(F->HighNibble->ValueInt(), 0);
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0x00);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(F->BoxLine2->Box(i)->Status()) << i;
    // One step up on the low digit gives 01, and two on the high digit give 21. Two steps down on
    // the low digit then lead over 20 to 1F, where the borrow shows.
    Step(F->LowNibble, true);
    Step(F->HighNibble, true);
    Step(F->HighNibble, true);
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0x21);
    // a borrow from x0 takes one off the high digit
    Step(F->LowNibble, false);
    Step(F->LowNibble, false);
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0x1F);
}

TEST_F(BoxLineDemoForm, BoxesStatusAndEnableLedsWorkTogether) {
    TBoxLBox* Box5 = F->BoxLine1->Box5();
    // Runs the box's click handler without a mouse. It must flip the status box and Box5 together;
    // the second call turns both back.
    F->BoxLine1->OnBox5Click(F->BoxLine1);
    EXPECT_TRUE(F->LedCheck[6]->Checked());
    EXPECT_TRUE(Box5->Status());
    F->BoxLine1->OnBox5Click(F->BoxLine1);
    EXPECT_FALSE(F->LedCheck[6]->Checked());
    EXPECT_FALSE(Box5->Status());
    EXPECT_EQ(F->BoxLine2->BoxStatByte(), 0);  // only the spinners drive the bit view

    // Now the other way round: the LED box is clicked and Box5 has to follow.
    TestSeams::Click(F->LedCheck[6], 8, 11);  // "Status 5"
    EXPECT_TRUE(F->LedCheck[6]->Checked());
    EXPECT_TRUE(Box5->Status());
    // Starts checked, so this click disables Box5; Box4 must not be touched.
    TestSeams::Click(F->LedCheck[14], 8, 11);  // "Enable 5"
    EXPECT_FALSE(F->LedCheck[14]->Checked());
    EXPECT_FALSE(Box5->Enabled());
    EXPECT_TRUE(F->BoxLine1->Box4()->Enabled());

    F->VertCheck->SetChecked(true);
    EXPECT_EQ(F->BoxLine2->Orientation(), orVertical);
    F->VertCheck->SetChecked(false);
    EXPECT_EQ(F->BoxLine2->Orientation(), orHorizontal);
    F->OrderCheck->SetChecked(true);
    EXPECT_TRUE(F->BoxLine2->OrderUp());
}

#include "BevelForm.h"

namespace {
// The form is created but not shown; these tests set its controls and read the bevel's properties,
// and the one click goes to the control directly.
class BevelDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        F = new TBevelDemo(nullptr);
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    TBevelDemo* F = nullptr;
};
}  // namespace

TEST_F(BevelDemoForm, DesignStateLeavesTheComponentAsDesigned) {
    TBevel3D* B = F->Bevel3D1;
    EXPECT_EQ(F->Caption(), "Bevel 3D");
    EXPECT_EQ(B->Caption(), "Bevel 3D");
    EXPECT_EQ(B->Caption1(), "Text 2");
    EXPECT_FALSE(B->CaptEnable());
    EXPECT_EQ(B->ButtonStyle(), tsNone);
    EXPECT_EQ(B->TextAdjust(), ttCenter);
    EXPECT_EQ(B->Hint(), "TBevel3D");
    // The groups' start positions have to agree with the bevel as designed. Creating the form must
    // not run their handlers in a way that alters it.
    EXPECT_EQ(F->SelTexte->ItemIndex(), 0);
    EXPECT_EQ(F->SelTextAdj->ItemIndex(), 1);
    EXPECT_EQ(F->SelBevelOut->ItemIndex(), 1);
    EXPECT_EQ(F->SelBevelIn->ItemIndex(), 0);
    EXPECT_EQ(F->SelSchalter->Items()->Strings(2), "Tast-Schalter");
    EXPECT_EQ(F->Bevel3D2->ButtonStyle(), tsPushPull);
    EXPECT_TRUE(F->Bevel3D2->WordWrap());
    EXPECT_EQ(F->CloseBtn->Kind(), bkClose);
}

TEST_F(BevelDemoForm, GroupsAndEditsSetTheBevelAtOnce) {
    TBevel3D* B = F->Bevel3D1;
    // One row per group index. All five groups are set to the same index, so a row names what that
    // index means for the bevels, the switch style and the text position.
    struct {
        int Index;
        TPanelBevel Bevel;
        TTastStyle Switch;
        TTextStyle Adjust;
    } Cases[] = {
        {0, bvNone, tsNone, ttLeft},
        {1, bvRaised, tsPushPull, ttCenter},
        {2, bvLowered, tsPush, ttRight},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Index);
        for (TRadioGroup* G : {F->SelTextBevel, F->SelSchalter, F->SelTextAdj, F->SelBevelOut, F->SelBevelIn}) {
            // Index -1 first makes the next line a real change, even where the design already has
            // the wanted index, as SelTextAdj does with 1.
            G->SetItemIndex(-1);
            G->SetItemIndex(C.Index);
        }
        EXPECT_EQ(B->CaptBevel(), C.Bevel);
        EXPECT_EQ(B->ButtonStyle(), C.Switch);
        EXPECT_EQ(B->TextAdjust(), C.Adjust);
        EXPECT_EQ(B->BevelOut(), C.Bevel);
        EXPECT_EQ(B->BevelIn(), C.Bevel);
    }

    F->Edit1->SetText("Eins");
    EXPECT_EQ(B->Caption(), "Eins");
    F->Edit2->SetText("Zwei");
    EXPECT_EQ(B->Caption1(), "Zwei");
    F->SelTexte->SetItemIndex(1);
    EXPECT_TRUE(B->CaptEnable());
    EXPECT_EQ(B->Caption(), "Eins");
    F->SelTexte->SetItemIndex(0);
    EXPECT_FALSE(B->CaptEnable());

    TestSeams::ClearBeeps();
    // The last row above left the bevel as tsPush, so it acts as a button here; one click must
    // give exactly one beep.
    TestSeams::Click(B, 20, 20);
    ASSERT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(TestSeams::Beeps()[0].Type, 0xFFFFu);
}

#include "SchalterForm.h"

TEST(SchalterDemoForm, EditsBordersBevelsAndTheSwitchBeep) {
    // This test has no fixture, so it brings the library's process-wide state back to its start
    // itself, and does so again at the end for the tests that follow.
    VandorFinalization();
    VandorInitialization();
    TestSeams::ClearBeeps();
    auto F = std::make_unique<TSchalterDemo>(nullptr);
    TSlideButton* S = F->Schalter1;
    EXPECT_EQ(F->Caption(), "Schiebeschalter Demo");
    EXPECT_EQ(S->TextPos1(), "ON");
    EXPECT_EQ(S->TextPos2(), "OFF");
    EXPECT_EQ(S->Position(), swPos2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(F->SchalterS[i]->TextPos1(), "Ch" + std::to_string(i));

    F->Edit1->SetText("Eingeschaltet");  // 13 characters: the first 10 go on
    EXPECT_EQ(S->TextPos1(), "Eingeschal");
    F->Edit2->SetText("AUS");
    EXPECT_EQ(S->TextPos2(), "AUS");

    struct {
        TCheckBox* Box;
        // A pointer to the getter pairs each check box with the border it controls, so one loop
        // covers all four. Swapped handlers would show up in the pair concerned.
        bool (TSlideButton::*Border)() const;
    } Borders[] = {{F->CheckTop, &TSlideButton::BordTop},
                   {F->CheckRight, &TSlideButton::BordRight},
                   {F->CheckLeft, &TSlideButton::BordLeft},
                   {F->CheckBottom, &TSlideButton::BordBottom}};
    for (const auto& B : Borders) {
        // Off and then on, so that both changes happen whatever the design state is.
        B.Box->SetChecked(false);
        EXPECT_FALSE((S->*B.Border)()) << B.Box->Caption();
        B.Box->SetChecked(true);
        EXPECT_TRUE((S->*B.Border)()) << B.Box->Caption();
    }
    F->SelBevelOut->SetItemIndex(2);
    EXPECT_EQ(S->BevelOut(), bvLowered);
    F->SelBevelIn->SetItemIndex(1);
    EXPECT_EQ(S->BevelIn(), bvRaised);

    TestSeams::Click(S, 20, 20);
    EXPECT_EQ(S->Position(), swPos1);
    ASSERT_EQ(TestSeams::BeepCount(), 1);
    EXPECT_EQ(TestSeams::Beeps()[0].Type, 0xFFFFu);
    // The form must be gone before the library is shut down, as its controls still belong to it
    // until then.
    F.reset();
    VandorFinalization();
    VandorInitialization();
}

#include "LedTastForm.h"

namespace {
// LedBarStep lives outside the form and outlasts it. SetUp leaves a stale 7 in it, so that a test
// can see whether creating the form starts the running light afresh.
class LedTastDemoForm : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        LedBarStep = 7;  // left over from an earlier opening
        F = new TLedTastDemo(nullptr);
    }
    void TearDown() override {
        delete F;
        ProgramTest::TearDown();
    }
    std::string Bars() const {
        // One character per bar, the first bar on the left: "1100" means that bars 1 and 2 are
        // lit.
        std::string S;
        for (int i = 1; i <= 4; ++i) S += F->LedBar[i]->LedOn() ? '1' : '0';
        return S;
    }
    TLedTastDemo* F = nullptr;
};
}  // namespace

TEST_F(LedTastDemoForm, RunningLightFillsPausesAndEmpties) {
    EXPECT_EQ(LedBarStep, -1);
    EXPECT_EQ(F->Timer1->TimerMode(), tmBlinking);
    EXPECT_EQ(F->Timer1->Time(), 50);
    const char* Expected[] = {"1000", "1100", "1110", "1111", "1111", "0111", "0011", "0001", "0000", "0000",
                              "1000"};
    for (const char* E : Expected) {
        // Called directly instead of waiting 50 ms. Four events light the bars, the fifth holds,
        // four more darken them from the left and the tenth holds again, so the eleventh repeats
        // the first.
        F->Timer1->TimerEvent(F->Timer1, true);
        EXPECT_EQ(Bars(), E);
    }
}

TEST_F(LedTastDemoForm, LedActionCaptionsAndColour) {
    TLedButton* T = F->LedTaste1;
    auto States = [&] {
        std::string S;
        // Two characters per LED, the button first and then Led 1 to 4: lit or dark, then b for
        // blinking. "0-1-0-1-0-" has only Led 1 and 3 lit, and none blinking.
        for (TLedButton* L : {T, F->Led[1], F->Led[2], F->Led[3], F->Led[4]})
            S += std::string(L->LedOn() ? "1" : "0") + (L->LedBlink() ? "b" : "-");
        return S;
    };
    EXPECT_EQ(States(), "0-1-0-1-0-");  // design state
    F->SelLedAction->SetItemIndex(1);
    EXPECT_EQ(States(), "1-1-1-1-1-");
    F->SelLedAction->SetItemIndex(2);
    // Led 1 and 3 start lit and Led 2 and 4 dark, which sets neighbours in opposite phase. The
    // button's own LED is left as it was, so it is lit here but dark further down, after
    // SetLedOn(false).
    EXPECT_EQ(States(), "1b1b0b1b0b");  // the button keeps its LED on
    F->SelLedAction->SetItemIndex(0);
    EXPECT_EQ(States(), "0-0-0-0-0-");
    T->SetLedOn(false);
    F->SelLedAction->SetItemIndex(2);
    EXPECT_EQ(States(), "0b1b0b1b0b");

    F->Edit1->SetText("Zwoelf Zeich");  // 12 characters
    EXPECT_EQ(T->Caption(), "Zwoelf Zei");
    F->Edit2->SetText("unten");
    F->SelTexte->SetItemIndex(2);
    EXPECT_EQ(T->CaptType(), ctBevel);
    EXPECT_EQ(T->Caption(), "Zwoelf Zei");
    EXPECT_EQ(T->Caption1(), "unten");
    F->SelTexte->SetItemIndex(1);
    EXPECT_EQ(T->CaptType(), ctLed);

    const TColor Colours[] = {clLime, clYellow, clRed, clAqua};
    for (int i = 3; i >= 0; --i) {
        F->SelLedColor->SetItemIndex(i);
        EXPECT_EQ(T->ColLed(), Colours[i]) << i;
    }
    // A TColor holds blue in the highest of its three bytes and red in the lowest, so aqua, green
    // and blue without red, is FFFF00.
    EXPECT_EQ(clAqua, TColor(0xFFFF00));
    F->SelLedTyp->SetItemIndex(1);
    EXPECT_EQ(T->LedShape(), ledRectangle);
    F->SelSchalter->SetItemIndex(2);
    EXPECT_EQ(T->ButtonStyle(), tsPush);

    TestSeams::ClearBeeps();
    TestSeams::Click(T, 20, 20);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
}

#include "TasterForm.h"

TEST(TasterDemoForm, LinesShapesColoursAndBlinkingWhileDown) {
    VandorFinalization();
    VandorInitialization();
    auto F = std::make_unique<TTasterDemo>(nullptr);
    TPictButton* T = F->Taster;
    EXPECT_EQ(F->Caption(), "Leucht-Taster Demo");
    EXPECT_EQ(T->PictStyle(), Picture);
    EXPECT_EQ(T->Shape(), sstRoundRect);
    EXPECT_EQ(T->Text2(), "Stop");
    EXPECT_EQ(T->Font1()->Color(), clLime);
    EXPECT_NE(T->Symbol(), nullptr);

    F->SelZeilen->SetItemIndex(1);  // the button takes texts only when it shows them
    F->Zeile1->SetText("Einundzwanzig Zeichen");  // 21 characters: the first 20 go on
    EXPECT_EQ(T->Text(), "Einundzwanzig Zeiche");
    const TPictStyle Styles[] = {Picture, oneRow, twoRow, threeRow};
    // Starts at 3 because index 1 is already set; going down, each pass is a change, and the last
    // one brings the picture back.
    for (int i = 3; i >= 0; --i) {
        F->SelZeilen->SetItemIndex(i);
        EXPECT_EQ(T->PictStyle(), Styles[i]) << i;
    }
    const TShapeTypeT Shapes[] = {sstCircle, sstRectangle, sstRoundRect, sstSquare, sstRoundSquare};
    for (int i = 0; i < 5; ++i) {
        F->SelForm->SetItemIndex(i);
        EXPECT_EQ(T->Shape(), Shapes[i]) << i;
    }
    F->SelColor->SetItemIndex(2);
    EXPECT_EQ(T->ColBack(), clRed);
    F->SelLeucht->SetItemIndex(1);
    EXPECT_TRUE(T->BlinkOn());
    F->SelLeucht->SetItemIndex(0);
    EXPECT_FALSE(T->BlinkOn());

    // the momentary button blinks while held, the latching one while latched
    TestSeams::MouseDown(F->Taster2, mbLeft, {}, 20, 20);
    EXPECT_TRUE(F->Taster2->BlinkOn());
    TestSeams::MouseUp(F->Taster2, mbLeft, {}, 20, 20);
    EXPECT_FALSE(F->Taster2->BlinkOn());
    TestSeams::Click(F->Taster3, 20, 20);
    EXPECT_TRUE(F->Taster3->BlinkOn());
    TestSeams::Click(F->Taster3, 20, 20);
    EXPECT_FALSE(F->Taster3->BlinkOn());
    // Deleted before the library's state is taken down, which its blinking buttons depend on.
    F.reset();
    VandorFinalization();
    VandorInitialization();
}

#include "MultiBmpForm.h"

TEST(MultiBmpDemoForm, PicturesStepAnimateAndClose) {
    VandorFinalization();
    VandorInitialization();
    auto F = std::make_unique<TMultiBmpDemo>(nullptr);
    F->Show();
    TestSeams::FlushPaints();
    EXPECT_EQ(F->Caption(), "MultiBmp Demo");
    EXPECT_EQ(F->Monkey->GlyphSel(), 6);
    EXPECT_EQ(F->Rose->GlyphNums(), 20);
    EXPECT_EQ(F->RotLabel1->rlAngle(), 90);
    EXPECT_TRUE(F->CloseBtn->BlinkOn());

    TMultiBmp* M3 = F->MultiBmp[3];
    ASSERT_EQ(M3->GlyphNums(), 4);
    // A known start. Pictures count from 1, so with four of them five clicks give 2, 3, 4, then 1
    // again and 2.
    M3->SetGlyphSel(1);
    std::vector<int> Seen;
    for (int i = 0; i < 5; ++i) {
        TestSeams::Click(M3, 20, 20);
        Seen.push_back(M3->GlyphSel());
    }
    EXPECT_EQ(Seen, (std::vector<int>{2, 3, 4, 1, 2}));

    // A single timer event moves both animals on by one picture; the monkey's comes back to 1
    // after the tenth.
    for (int i = 0; i < 5; ++i) F->SmartTimer1->TimerEvent(F->SmartTimer1, true);
    EXPECT_EQ(F->Monkey->GlyphSel(), 1);  // 6 -> 7, 8, 9, 10, 1
    EXPECT_EQ(F->Dog->GlyphSel(), 6);     // 1 -> 2 .. 6

    // Any picture but the first will do: the click has to set the jet back to 1 before it starts
    // the animation.
    F->Jet->SetGlyphSel(7);
    TestSeams::Click(F->Jet, 20, 20);
    EXPECT_EQ(F->Jet->GlyphSel(), 1);
    EXPECT_TRUE(F->Jet->Animate());
    // Stands in for the end of the animation, which would otherwise need many timer ticks.
    F->Jet->OnEndAnim(F->Jet);
    EXPECT_FALSE(F->Jet->Animate());

    TestSeams::Click(F->CloseBtn, 10, 10);
    // Closing only hides the form; F still owns it, and reset below frees it.
    EXPECT_FALSE(F->Visible());
    F.reset();
    VandorFinalization();
    VandorInitialization();
}

// Whether the LED of a LED button is lit: some pixels in its colour.
bool Lit(TLedButton* L) {
    // Reads the painted surface and not LedOn, because a blinking LED's momentary state shows only
    // in its pixels. Callers have to flush the paints first.
    QImage Img = TestSeams::Surface(L);
    const QRgb On = ColorToQRgb(ColorToRGB(L->ColLed())) & 0xFFFFFF;
    int N = 0;
    for (int y = 0; y < Img.height(); ++y)
        for (int x = 0; x < Img.width(); ++x) N += (Img.pixel(x, y) & 0xFFFFFF) == On;
    // A few stray pixels in the LED's colour do not yet count as lit.
    return N > 4;
}

TEST_F(LedTastDemoForm, BlinkingNeighboursAreInOppositePhaseWhateverTheirCreationOrder) {
    // SetUp has already created a form, with its place among the blinkers taken. It has to go so
    // that the next one is created after the others.
    delete F;
    F = nullptr;
    // earlier blinkers move the phases the form's LEDs get
    for (int Before = 0; Before < 7; ++Before) {
        std::vector<Integer> Others;
        // Blinkers that do nothing but take up places. From 0 to 6 of them go ahead of the form,
        // so its LEDs join the blinking at a different point in each round.
        for (int k = 0; k < Before; ++k) Others.push_back(AddBlinker([](TObject*) {}));
        F = new TLedTastDemo(nullptr);
        // Shown, because Lit needs a surface that has been painted.
        F->Show();
        F->SelLedAction->SetItemIndex(2);
        TestSeams::FlushPaints();
        for (int t = 0; t < 7; ++t) VandorTick();  // past the first inversion
        for (int t = 0; t < 21; ++t) {
            VandorTick();
            // Brings the surfaces up to date after the tick; otherwise Lit would judge the state
            // of an earlier one.
            TestSeams::FlushPaints();
            std::string S;
            for (int i = 1; i <= 4; ++i) S += Lit(F->Led[i]) ? '1' : '0';
            // Neighbours must differ at each of the 21 ticks, so only these two patterns are
            // allowed. A single pair in step, as in "1101", fails.
            EXPECT_TRUE(S == "1010" || S == "0101") << "after " << Before << " blinkers, tick " << t << ": " << S;
        }
        delete F;
        F = nullptr;
        // Taken out again, or they would add to the blinkers of the next round and outlast the
        // test.
        for (Integer Id : Others) RemoveTimer(Id);
    }
    // Leaves F as SetUp does, with a live form for TearDown to delete.
    F = new TLedTastDemo(nullptr);
}
