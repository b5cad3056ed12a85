// Forms, application and message boxes: modal results, closing, create/show
// order, frame metrics, trace, dialogs answered by the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <cstdlib>

#include "Classes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Windows.h"

namespace {

// Drives forms, message boxes, keys, the mouse position and screen cursors without a user. A modal
// call blocks, so a test queues its later steps with QTimer::singleShot before ShowModal, and they
// run inside the modal loop. Event handlers write into a log whose order is then compared. Dialogs
// take a queued answer first, then one from a handler, then the default button, and are recorded.
// These settings, the application title, the trace variable and the mouse confinement outlive a
// single call, so the tests put them back.
class TButtonLike : public TCustomControl {
public:
    explicit TButtonLike(TComponent* AOwner) : TCustomControl(AOwner) {}
    TModalResult Result = mrNone;
    // Counted to show that nothing draws before the form is shown and that drawing has happened
    // once the modal loop runs.
    int Paints = 0;

protected:
    void Click() override {
        // Hands the result to the form, which ends its modal loop; without a parent form the click
        // does nothing.
        if (TCustomForm* F = GetParentForm()) F->SetModalResult(Result);
    }
    void Paint() override { ++Paints; }
};

// A form built in code, the way the programs build theirs.
class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
        // Keeps the form in its loading state until the constructor returns, so the properties and
        // the child are set as if read from a design.
        TLoadingBracket Bracket(this);
        SetCaption("Demo");
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientWidth(240);
        SetClientHeight(120);
        Ok = new TButtonLike(this);
        Ok->SetParent(this);
        Ok->SetBounds(10, 80, 75, 25);
        Ok->Result = mrOk;
        // Read while the bracket is still alive; the test sees the flag gone as soon as
        // construction is over.
        LoadingSeen = ComponentState().Contains(csLoading);
    }
    TButtonLike* Ok;
    bool LoadingSeen = false;
};

}  // namespace

TEST(Forms, ModalFormReturnsTheModalResultOfTheButtonPressed) {
    auto* F = new TDemoForm(nullptr);
    EXPECT_TRUE(F->LoadingSeen);
    EXPECT_FALSE(F->ComponentState().Contains(csLoading));
    EXPECT_EQ(F->Ok->Paints, 0) << "nothing draws before the form is shown";
    std::vector<std::string> Order;
    F->OnShow = [&](TObject*) { Order.push_back("show"); };
    F->OnClose = [&](TObject*, TCloseAction& A) {
        Order.push_back("close");
        EXPECT_EQ(A, caHide);
    };
    // Queued before ShowModal, because no line after that call runs until the form closes. The
    // zero delay lets it fire in the modal loop, when the form is shown and painted.
    QTimer::singleShot(0, [&] {
        Order.push_back(F->Modal() ? "modal" : "not modal");
        EXPECT_GE(F->Ok->Paints, 1);
        TestSeams::Click(F->Ok, 5, 5);
    });
    TModalResult R = F->ShowModal();
    EXPECT_EQ(R, mrOk);
    EXPECT_EQ(Order, (std::vector<std::string>{"show", "modal", "close"}));
    EXPECT_FALSE(F->Visible());
    EXPECT_FALSE(F->Modal());
    // centred on the screen, client as set, frame of a dialog
    EXPECT_EQ(F->ClientWidth(), 240);
    // A dialog frame is 3 pixels wide on both sides, and the height adds a 19 pixel caption
    // between the upper and the lower 3: 246 x 145.
    EXPECT_EQ(F->Width(), 240 + 6);
    EXPECT_EQ(F->Height(), 120 + 3 + 19 + 3);
    EXPECT_EQ(F->Left(), (Screen->Width() - F->Width()) / 2);
    // a second time, closed by Close: mrCancel; OnCloseQuery can refuse
    int Queries = 0;
    // The count is raised before it is compared: 1 > 1 refuses the first attempt, 2 > 1 accepts
    // the second.
    F->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
    QTimer::singleShot(0, [&] {
        F->Close();                                  // refused: the loop goes on
        QTimer::singleShot(0, [&] { F->Close(); });  // accepted
    });
    // Close without a modal result set beforehand reports mrCancel; the refused attempt leaves the
    // call blocked.
    EXPECT_EQ(F->ShowModal(), mrCancel);
    EXPECT_EQ(Queries, 2);
    delete F;
}

TEST(Forms, ShowModalOfAVisibleFormRaises) {
    TForm F(nullptr);
    F.Show();
    EXPECT_THROW(F.ShowModal(), EInvalidOperation);
}

TEST(Forms, CreateShowPaintOrderAndCaptionTrace) {
    std::string Trace = TestSupport::OutputDir() + "/forms_trace.txt";
    // A trace left by an earlier run would break the comparison with the whole file text below.
    QFile::remove(QString::fromStdString(Trace));
    setenv("VANDOR_TRACE", Trace.c_str(), 1);
    auto* F = new TForm(Application);
    std::vector<std::string> Order;
    F->OnCreate = [&](TObject*) { Order.push_back("create"); };
    F->OnShow = [&](TObject*) { Order.push_back("show"); };
    F->OnPaint = [&](TObject* S) {
        Order.push_back("paint");
        EXPECT_EQ(S, F);
        F->Canvas()->Brush()->SetColor(clMaroon);
        F->Canvas()->FillRect(TRect(0, 0, 10, 10));
    };
    F->SetCaption("Zeziro");
    F->SetCaption("Zeziro");  // unchanged: no second line
    // OnCreate is raised here and not by the constructor, which gives code time to attach the
    // handler first.
    Application->FormCreated(F);
    EXPECT_EQ(Order, (std::vector<std::string>{"create"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Order.size(), 1u);
    F->Show();
    // No events are processed between Show and this line, so the first paint happens inside Show
    // itself.
    EXPECT_EQ(Order, (std::vector<std::string>{"create", "show", "paint"}));
    EXPECT_EQ(TestSeams::Pixel(F, 5, 5), clMaroon);
    // x = 15 lies beyond the 10 x 10 square painted by the handler, so the form's own background
    // must be there.
    EXPECT_EQ(TestSeams::Pixel(F, 15, 5), clBtnFace == F->Color() ? ColorToRGB(clBtnFace) : F->Color());
    MessageBeep(0xFFFF);
    unsetenv("VANDOR_TRACE");
    QFile File(QString::fromStdString(Trace));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QString Text = QString::fromUtf8(File.readAll());
    EXPECT_EQ(Text, "Caption: Zeziro\nBeep: MessageBeep 0xFFFF\n");
    delete F;
    // The application owned the form; deleting it directly also takes it off the owner's list.
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST(Forms, MainFormCloseTerminatesAndCaFreeReleases) {
    auto* Main = new TForm(nullptr);
    auto* Second = new TForm(nullptr);
    bool Freed = false;
    // A component owned by the form, destroyed together with it. Its destructor sets the flag,
    // which makes the moment of the form's deletion visible.
    struct TWatch : TComponent {
        bool* Flag;
        TWatch(TComponent* O, bool* F) : TComponent(O), Flag(F) {}
        ~TWatch() override { *Flag = true; }
    };
    new TWatch(Second, &Freed);
    Second->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    Second->Show();
    Second->Close();
    EXPECT_FALSE(Freed) << "Release frees the form after the events being handled";
    // caFree only posts the deletion, so Close can return to a form that still exists; running the
    // posted messages carries it out.
    TestSeams::ProcessPosted();
    EXPECT_TRUE(Freed);
    delete Main;
}

TEST(Dialogs, MessageBoxesAreAnsweredAndRecorded) {
    TestSeams::ClearDialogs();
    // One queued answer serves one dialog. The first call uses it up and the next three fall back
    // to their default buttons.
    TestSeams::QueueAnswer(mrNo);
    EXPECT_EQ(MessageDlg("Datei überschreiben?", mtConfirmation, mbYesNoCancel, 0), mrNo);
    EXPECT_EQ(MessageDlg("Fertig", mtInformation, {mbOK}, 0), mrOk);  // default button
    EXPECT_EQ(MessageDlg("Weiter?", mtWarning, {mbYes, mbNo}, 0), mrYes);
    EXPECT_EQ(MessageDlg("x", mtError, {mbAbort}, 0), mrAbort);
    TestSeams::QueueAnswer(IDRETRY);
    EXPECT_EQ(MessageBox(nullptr, "Kein Drucker", "Drucken", MB_RETRYCANCEL | MB_ICONHAND), IDRETRY);
    // No answer is queued here either: MB_DEFBUTTON2 makes the second button of Yes/No the
    // default, hence IDNO.
    EXPECT_EQ(MessageBox(nullptr, "b", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
    Application->SetTitle("Bitprobe");
    ShowMessage("Datei ist beschädigt");
    // The title served as the caption of ShowMessage; it is cleared so that it does not reach
    // later tests.
    Application->SetTitle("");
    const auto& D = TestSeams::Dialogs();
    // Four MessageDlg, two MessageBox and one ShowMessage, in the order of the calls.
    ASSERT_EQ(D.size(), 7u);
    EXPECT_EQ(D[0].Kind, "MessageDlg");
    EXPECT_EQ(D[0].Caption, "Confirm");
    EXPECT_EQ(D[0].Text, "Datei überschreiben?");
    EXPECT_EQ(D[1].Caption, "Information");
    EXPECT_EQ(D[2].Caption, "Warning");
    EXPECT_EQ(D[3].Caption, "Error");
    EXPECT_EQ(D[4].Kind, "MessageBox");
    EXPECT_EQ(D[4].Caption, "Drucken");
    EXPECT_EQ(D[4].Flags, MB_RETRYCANCEL | MB_ICONHAND);
    EXPECT_EQ(D[6].Kind, "ShowMessage");
    EXPECT_EQ(D[6].Caption, "Bitprobe");
    EXPECT_EQ(D[6].Text, "Datei ist beschädigt");
    // a handler answers when the queue is empty
    TestSeams::SetDialogHandler([](const TestSeams::TDialogRecord& R) { return R.Text == "ja?" ? mrYes : mrCancel; });
    EXPECT_EQ(MessageDlg("ja?", mtConfirmation, mbYesNoCancel, 0), mrYes);
    EXPECT_EQ(MessageDlg("nein?", mtConfirmation, mbYesNoCancel, 0), mrCancel);
    // The handler would otherwise answer the dialogs of later tests.
    TestSeams::SetDialogHandler(nullptr);
    EXPECT_EQ(MsgDlgButtonText(mbYes), "&Yes");
    EXPECT_EQ(MsgDlgButtonText(mbOK), "OK");
    TestSeams::ClearDialogs();
}

TEST(Dialogs, BeepsAreCountedNotSounded) {
    TestSeams::ClearBeeps();
    MessageBeep(1);
    MessageBeep(0xFFFFFFFF);
    Beep(440, 100);
    ASSERT_EQ(TestSeams::BeepCount(), 3);
    // MessageBeep keeps its type; Beep is marked as a tone and keeps its duration instead.
    EXPECT_EQ(TestSeams::Beeps()[0].Type, 1u);
    EXPECT_FALSE(TestSeams::Beeps()[1].Tone);
    EXPECT_TRUE(TestSeams::Beeps()[2].Tone);
    EXPECT_EQ(TestSeams::Beeps()[2].Duration, 100u);
    TestSeams::ClearBeeps();
}

TEST(Forms, ModalBoxFromOnPaintAndWorkWhileHidden) {
    auto* Main = new TForm(nullptr);
    auto* About = new TForm(nullptr);
    bool MainVisibleMeanwhile = false;
    int Shown = 0;
    TModalResult Got = mrNone;
    Main->OnPaint = [&](TObject*) {
        // Painting can happen again while the modal form is open; the count keeps a second paint
        // from opening it once more.
        if (Shown++) return;
        QTimer::singleShot(0, [&] {
            MainVisibleMeanwhile = Main->Visible();
            // a modal form that hides itself keeps its loop until it has a result
            About->Hide();
            // A second step is queued so that the loop turns once with the form hidden. Modal() is
            // still true there, and the result set next ends the loop.
            QTimer::singleShot(0, [&] {
                EXPECT_TRUE(About->Modal());
                About->SetModalResult(mrOk);
            });
        });
        Got = About->ShowModal();
    };
    Main->Show();
    // Show paints at once and the paint handler blocks in ShowModal, so the result is already
    // there when Show returns.
    EXPECT_EQ(Got, mrOk);
    EXPECT_TRUE(MainVisibleMeanwhile);
    delete About;
    delete Main;
}

namespace {
// A custom-painted control that reports the keys it gets and may ask for all keys.
class TKeyControl : public TCustomControl {
public:
    explicit TKeyControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    LRESULT DlgCode = 0;
    std::vector<Word> Keys;
    std::string Chars;

protected:
    // Answers the form's question about wanted keys from DlgCode and passes the other messages on,
    // so a test can change the answer between key presses.
    void WndProc(TMessage& M) override {
        if (M.Msg == WM_GETDLGCODE) {
            M.Result = DlgCode;
            return;
        }
        TCustomControl::WndProc(M);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        Keys.push_back(Key);
        TCustomControl::KeyDown(Key, Shift);
    }
    // Collects the character without calling the base; an empty string therefore shows that no
    // character got through.
    void KeyPress(Char& Key) override { Chars += Key; }
};
}  // namespace

TEST(Forms, EnterAndEscapeFromAPaintedControlReachTheDialogButtons) {
    TForm Form(nullptr);
    std::vector<std::string> Log;
    auto* Ctl = new TKeyControl(&Form);
    Ctl->SetParent(&Form);
    Ctl->SetBounds(10, 10, 50, 50);
    auto* Ok = new TButton(&Form);
    Ok->SetParent(&Form);
    Ok->SetBounds(100, 10, 75, 25);
    Ok->SetDefault(true);
    Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
    auto* Cancel = new TButton(&Form);
    Cancel->SetParent(&Form);
    Cancel->SetBounds(100, 40, 75, 25);
    Cancel->SetCancel(true);
    Cancel->OnClick = [&](TObject*) { Log.push_back("cancel"); };
    Form.Show();
    QCoreApplication::processEvents();
    TestSeams::PressKey(Ctl, VK_RETURN);
    // Escape goes to the button marked as cancel and Enter to the default one, although the focus
    // control is neither.
    TestSeams::PressKey(Ctl, VK_ESCAPE);
    EXPECT_EQ(Log, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_TRUE(Ctl->Keys.empty()) << "a key the form took is no key of the control";
    EXPECT_EQ(Ctl->Chars, "");
    // a control that asks for the keys keeps them
    Ctl->DlgCode = DLGC_WANTALLKEYS;
    TestSeams::PressKey(Ctl, VK_RETURN);
    TestSeams::PressKey(Ctl, VK_ESCAPE);
    EXPECT_EQ(Ctl->Keys, (std::vector<Word>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(Log.size(), 2u);
    // no enabled default button: Enter reaches the control
    Ctl->DlgCode = 0;
    // Cleared because the keys of the previous step are still in it; the comparison below expects
    // Enter alone.
    Ctl->Keys.clear();
    Ok->SetEnabled(false);
    TestSeams::PressKey(Ctl, VK_RETURN);
    EXPECT_EQ(Ctl->Keys, (std::vector<Word>{VK_RETURN}));
    EXPECT_EQ(Log.size(), 2u);
}

TEST(Forms, SetCursorPosStaysInsideTheConfiningRectangle) {
    TRect Box(100, 100, 140, 130);
    ASSERT_TRUE(ClipCursor(&Box));
    // The right and bottom edges lie outside the box: 500, 500 is pulled back to 139, 129 and not
    // to 140, 130. A coordinate within range stays, as the 110 in the second case.
    struct Case {
        int X, Y;
        TPoint Want;
    } Cases[] = {{500, 500, {139, 129}}, {0, 110, {100, 110}}, {120, 20, {120, 100}}, {120, 115, {120, 115}}};
    TPoint P;
    for (const Case& K : Cases) {
        EXPECT_TRUE(SetCursorPos(K.X, K.Y));
        GetCursorPos(&P);
        EXPECT_EQ(P, K.Want) << K.X << "," << K.Y;
    }
    // Releases the confinement, which would hold the mouse inside the box for the rest of the
    // process.
    ClipCursor(nullptr);
    SetCursorPos(300, 250);
    GetCursorPos(&P);
    EXPECT_EQ(P, TPoint(300, 250)) << "a free mouse goes where it is put";
}

TEST(Forms, ScreenCursorsIgnoreANullImage) {
    QImage Img(16, 16, QImage::Format_ARGB32);
    Img.fill(Qt::black);
    Screen->SetCursors(40, Img, 1, 2);
    Screen->SetCursors(40, QImage(), 0, 0);  // the slot keeps its picture
    QImage Got;
    int X = 0, Y = 0;
    ASSERT_TRUE(Screen->CustomCursor(40, Got, X, Y));
    EXPECT_EQ(Got.size(), QSize(16, 16));
    EXPECT_EQ(X, 1);
    // Slot 41 held nothing before, so a null image leaves it empty; the hot spot alone does not
    // make a cursor.
    Screen->SetCursors(41, QImage(), 3, 3);
    EXPECT_FALSE(Screen->HasCursor(41));
    EXPECT_FALSE(Screen->CustomCursor(41, Got, X, Y));
}
