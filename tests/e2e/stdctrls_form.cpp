// End-to-end program: a form with one of each standard control and a
// custom-painted library control (a dial), built in the loading bracket. Every
// event is traced ("Event: <name> <what>"), focus changes ("Enter: <name>"),
// the application's hint ("Hint: <text>") and, once the form is up, the screen
// centre of each control ("Pos: <name> <x> <y>") so the driving script needs
// no fixed coordinates. With E2E_SHOT_DIR set, "shot" requests (the Help menu
// item) save a screenshot of the X display. E2E_DIR is the folder the file
// list shows.
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Buttons.h"
#include "ComCtrls.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "Mask.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Windows.h"

namespace {

// Name and What are joined by one blank, so a call with "Dial" and "Click 3" traces "Dial Click 3"
// under the key "Event".
void Ev(const std::string& Name, const std::string& What) { VandorTrace("Event", Name + " " + What); }

// A custom-painted control of the library kind: a dial whose pointer turns by
// a step per click or arrow key.
class TDial : public TCustomControl {
public:
    // The tab stop lets the dial take the keyboard focus by Tab, which KeyDown and the focus
    // colour in Paint depend on.
    explicit TDial(TComponent* AOwner) : TCustomControl(AOwner) {
        FTabStop = true;
        SetColor(clBtnFace);
    }
    // Counts up without limit; Paint reduces it to twelve positions but prints the full number. It
    // is a plain field, so code that sets it from outside must call Invalidate itself.
    int Value = 0;

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        // The background shows the focus, which is why DoEnter and DoExit ask for a repaint.
        C->Brush()->SetColor(Focused() ? clAqua : clBtnFace);
        C->FillRect(ClientRect());
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(clWhite);
        // The circle takes the shorter side less 8 pixels and is centred. At 105 x 100 it is 92
        // across and starts at 6, 4.
        int S = std::min(Width(), Height()) - 8;
        int X0 = (Width() - S) / 2, Y0 = (Height() - S) / 2;
        C->Ellipse(X0, Y0, X0 + S, Y0 + S);
        // A step is 30 degrees, measured clockwise from the top as on a clock. Value 3 gives 90
        // degrees: with S = 92 the pointer runs from 52, 50 to 88, 50. The cosine is subtracted
        // because y grows downwards.
        double A = (Value % 12) * 3.14159265 / 6;
        int Cx = X0 + S / 2, Cy = Y0 + S / 2;
        C->Pen()->SetWidth(3);
        C->Pen()->SetColor(clRed);
        C->MoveTo(Cx, Cy);
        C->LineTo(Cx + int(std::sin(A) * S / 2.5), Cy - int(std::cos(A) * S / 2.5));
        // Paint sets colours at its start but neither the pen width nor the brush style, so both
        // are put back for the next run.
        C->Pen()->SetWidth(1);
        C->Brush()->SetStyle(bsClear);
        C->TextOut(4, 2, "Dial " + std::to_string(Value));
        C->Brush()->SetStyle(bsSolid);
    }
    void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
        // The inherited call runs for any button, so OnMouseDown also sees the right click that
        // opens the popup menu; the step itself is for the left button.
        TCustomControl::MouseDown(B, S, X, Y);
        if (B == mbLeft) {
            // A click takes the focus as well, so that the Up key works on the dial straight
            // afterwards.
            SetFocus();
            ++Value;
            Ev("Dial", "Click " + std::to_string(Value));
            Invalidate();
        }
    }
    void KeyDown(Word& Key, TShiftState S) override {
        TCustomControl::KeyDown(Key, S);
        // Up is the one key that turns the dial, and it turns it forwards. Key is tested after the
        // inherited call because it is passed by reference and a handler may have changed it.
        if (Key == VK_UP) {
            ++Value;
            Ev("Dial", "Key " + std::to_string(Value));
            Invalidate();
        }
    }
    void DoEnter() override {
        TCustomControl::DoEnter();
        Invalidate();
    }
    void DoExit() override {
        TCustomControl::DoExit();
        Invalidate();
    }
};

// The constructor creates, places and fills the controls; apart from the list's drawing routine it
// attaches no handlers. Wire adds those to the finished form, so setting initial values here
// leaves no event traces. The form is the owner throughout, while the parent decides which
// control's client area the bounds refer to.
class TStdForm : public TForm {
public:
    explicit TStdForm(TComponent* AOwner) : TForm(AOwner) {
        // As a local it stays in force until the constructor returns, so the whole build falls
        // inside the bracket.
        TLoadingBracket Bracket(this);
        SetCaption("E2E Standard Controls");
        SetBorderStyle(bsSingle);
        SetLeft(20);
        SetTop(20);
        // The size is given for the client area, the space in which the bounds below are counted,
        // so it does not depend on the frame or the menu bar.
        SetClientWidth(640);
        SetClientHeight(460);
        SetShowHint(true);
        Font()->SetName("MS Sans Serif");
        Font()->SetHeight(-11);

        Menu = new TMainMenu(this);
        // Items appear in the order they are added, and main relies on File being the first. A
        // hint has a short part before the bar for the tip window and a long part after it for the
        // status line.
        auto Item = [&](TMenuItem* Parent, const std::string& Caption, const std::string& Hint) {
            auto* I = new TMenuItem(this);
            I->SetCaption(Caption);
            I->SetHint(Hint);
            Parent->Add(I);
            return I;
        };
        TMenuItem* File = Item(Menu->Items(), "&File", "");
        NewItem = Item(File, "&New", "New|Makes a new file");
        NewItem->SetShortCut(ShortCut('N', {ssCtrl}));
        Item(File, "-", "");
        CheckItem = Item(File, "&Checked item", "Checked|Toggles its mark");
        CheckItem->SetChecked(true);
        Item(File, "Disabled", "")->SetEnabled(false);
        HelpItem = Item(Menu->Items(), "&Help", "Help|Saves a screenshot");

        Tools = new TPanel(this);
        Tools->SetParent(this);
        Tools->SetAlign(alTop);
        Tools->SetHeight(34);
        for (int i = 0; i < 4; ++i) {
            auto* S = new TSpeedButton(this);
            S->SetParent(Tools);
            S->SetBounds(4 + i * 29, 3, 27, 27);
            // The first three buttons share group 1 and may not all be up, so pressing one
            // releases the others. The fourth is alone in group 2 with AllowAllUp, which makes it
            // an on/off switch.
            S->SetGroupIndex(i < 3 ? 1 : 2);
            S->SetAllowAllUp(i == 3);
            // The "\r" breaks the short hint into two lines.
            S->SetHint(i < 3 ? "Tool " + std::to_string(i + 1) + "\rline two|Selects tool " + std::to_string(i + 1)
                             : "Toggle|Switches on and off");
            Speed[i] = S;
        }
        // two-state glyphs: up and disabled
        for (int i = 0; i < 4; ++i) {
            TBitmap G;
            // Two pictures of 16 x 16 lie side by side. No picture count is set: a VCL speed
            // button derives it from the width being twice the height.
            G.SetSize(32, 16);
            TCanvas* C = G.Canvas();
            C->Brush()->SetColor(clOlive);
            C->FillRect(TRect(0, 0, 32, 16));
            static const TColor Col[] = {clBlue, clGreen, clMaroon, clPurple};
            for (int k = 0; k < 2; ++k) {
                C->Pen()->SetColor(k ? clGray : clBlack);
                C->Brush()->SetColor(k ? clSilver : Col[i]);
                // The inset grows with i, so the shapes differ in size as well as colour: button 0
                // gets a 12-pixel square, button 2 an 8-pixel one and button 3 a 6-pixel one. An
                // offset of k * 16 selects the half.
                if (i == 1) C->Ellipse(k * 16 + 2, 2, k * 16 + 14, 14);
                else C->Rectangle(k * 16 + 2 + i, 2 + i, k * 16 + 14 - i, 14 - i);
            }
            Speed[i]->SetGlyph(&G);
        }
        // This button belongs to the exclusive group but cannot be pressed, so the choice there is
        // between the first two.
        Speed[2]->SetEnabled(false);
        // A group that may not be all up needs one button down from the start.
        Speed[0]->SetDown(true);
        // Has no group, so it springs back on release; Wire reports its press and its release
        // separately.
        Speed[4] = new TSpeedButton(this);
        Speed[4]->SetParent(Tools);
        Speed[4]->SetBounds(128, 3, 60, 27);
        Speed[4]->SetCaption("Hold");
        Speed[4]->SetHint("Hold|Acts while held");
        Speed[4]->SetFlat(true);

        // Wire writes the application's current hint into this panel.
        Status = new TPanel(this);
        Status->SetParent(this);
        Status->SetAlign(alBottom);
        Status->SetHeight(19);
        Status->SetAlignment(taLeftJustify);
        Status->SetBevelOuter(bvLowered);

        Label1 = new TLabel(this);
        Label1->SetParent(this);
        Label1->SetBounds(8, 64, 40, 13);
        Label1->SetCaption("&Name:");
        Edit1 = new TEdit(this);
        Edit1->SetParent(this);
        Edit1->SetBounds(60, 60, 120, 21);
        Edit1->SetMaxLength(10);
        Edit1->SetHint("Name|Enter a name");
        // Makes the label's accelerator, Alt+N, move the focus to the edit field, which therefore
        // has to exist first.
        Label1->SetFocusControl(Edit1);

        auto* L2 = new TLabel(this);
        L2->SetParent(this);
        L2->SetBounds(8, 92, 40, 13);
        L2->SetCaption("Baud:");
        Mask1 = new TMaskEdit(this);
        Mask1->SetParent(this);
        Mask1->SetBounds(60, 88, 80, 21);
        // The parts between semicolons are the mask with its five digit places, the flag that
        // keeps literals in the text, and the character shown for a blank. The "9600" set next
        // fills four of the five places.
        Mask1->SetEditMask("!00000;1;_");
        Mask1->SetText("9600");
        Mask1->SetHint("Baud|Five digits");

        auto* L3 = new TLabel(this);
        L3->SetParent(this);
        L3->SetBounds(8, 120, 40, 13);
        L3->SetCaption("Hour:");
        Edit2 = new TEdit(this);
        Edit2->SetParent(this);
        Edit2->SetBounds(60, 116, 60, 21);
        Up1 = new TUpDown(this);
        Up1->SetParent(this);
        // The range is set before the position, so that 5 is checked against 0 to 23. The edit
        // field is attached last; the up-down then places itself beside it, which is why it gets
        // no bounds, and shows its position there.
        Up1->SetMin(0);
        Up1->SetMax(23);
        Up1->SetPosition(5);
        Up1->SetAssociate(Edit2);

        Check1 = new TCheckBox(this);
        Check1->SetParent(this);
        Check1->SetBounds(8, 146, 120, 17);
        Check1->SetCaption("&Check me");
        Check1->SetHint("Check|A check box");
        Radio1 = new TRadioButton(this);
        Radio1->SetParent(this);
        Radio1->SetBounds(8, 168, 100, 17);
        Radio1->SetCaption("Radio &A");
        // Radio1 and Radio2 share the form as parent and so exclude each other; the buttons inside
        // RGroup have a different parent and are independent of them.
        Radio1->SetChecked(true);
        Radio2 = new TRadioButton(this);
        Radio2->SetParent(this);
        Radio2->SetBounds(8, 188, 100, 17);
        Radio2->SetCaption("Radio &B");

        Button1 = new TButton(this);
        Button1->SetParent(this);
        Button1->SetBounds(8, 214, 75, 25);
        Button1->SetCaption("&Press");
        Button1->SetDefault(true);
        Button1->SetHint("Press|The default button");
        Ok = new TBitBtn(this);
        Ok->SetParent(this);
        Ok->SetBounds(90, 214, 75, 25);
        Ok->SetKind(bkOK);
        Cancel = new TBitBtn(this);
        Cancel->SetParent(this);
        Cancel->SetBounds(8, 244, 75, 25);
        Cancel->SetKind(bkCancel);
        CloseBtn = new TBitBtn(this);
        CloseBtn->SetParent(this);
        CloseBtn->SetBounds(90, 244, 75, 25);
        CloseBtn->SetKind(bkClose);
        HelpBtn = new TBitBtn(this);
        HelpBtn->SetParent(this);
        HelpBtn->SetBounds(8, 274, 75, 25);
        HelpBtn->SetKind(bkHelp);
        // The caption comes after SetKind because the kind brings its own caption, which would
        // otherwise replace this one.
        HelpBtn->SetCaption("&Info");
        YesBtn = new TBitBtn(this);
        YesBtn->SetParent(this);
        YesBtn->SetBounds(90, 274, 75, 25);
        YesBtn->SetKind(bkYes);
        Ticks = new TLabel(this);
        Ticks->SetParent(this);
        Ticks->SetBounds(8, 306, 150, 13);
        Ticks->SetCaption("Ticks: 0");
        Ticks->Font()->SetColor(clNavy);

        Group1 = new TGroupBox(this);
        Group1->SetParent(this);
        // Bounds of the controls inside the box count from the box's own corner, not from the
        // form's.
        Group1->SetBounds(200, 60, 200, 110);
        Group1->SetCaption("&Group");
        auto* L4 = new TLabel(this);
        L4->SetParent(Group1);
        L4->SetBounds(10, 18, 150, 13);
        L4->SetCaption("Shape, bevel and image:");
        Shape1 = new TShape(this);
        Shape1->SetParent(Group1);
        Shape1->SetBounds(10, 40, 50, 50);
        Shape1->SetShape(stCircle);
        Shape1->Brush()->SetColor(clRed);
        Bevel1 = new TBevel(this);
        Bevel1->SetParent(Group1);
        Bevel1->SetBounds(70, 40, 50, 50);
        Image1 = new TImage(this);
        Image1->SetParent(Group1);
        Image1->SetBounds(130, 40, 60, 50);
        // The picture is 30 x 25 and the frame 60 x 50, so stretching doubles it exactly.
        Image1->SetStretch(true);
        {
            TBitmap B;
            B.SetSize(30, 25);
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 30; ++x) B.Canvas()->SetPixels(x, y, TColor((160 << 16) | ((y * 10) << 8) | (x * 8)));
            Image1->Picture()->SetGraphic(&B);
        }

        RGroup = new TRadioGroup(this);
        RGroup->SetParent(this);
        RGroup->SetBounds(200, 176, 200, 70);
        RGroup->SetCaption("Radio group");
        RGroup->SetColumns(2);
        RGroup->Items()->SetCommaText("One,Two,Three,Four");
        // The index can be set only once the items exist. With two columns, One and Two stand on
        // the left, Three and Four on the right.
        RGroup->SetItemIndex(0);

        Combo1 = new TComboBox(this);
        Combo1->SetParent(this);
        Combo1->SetBounds(200, 252, 95, 21);
        Combo1->Items()->SetCommaText("Apple,Banana,Cherry");
        Combo1->SetText("Apple");
        Combo2 = new TComboBox(this);
        Combo2->SetParent(this);
        Combo2->SetBounds(305, 252, 95, 21);
        // This style has no editable text, so the starting value is chosen by index; Combo1 keeps
        // its edit field and gets a text instead.
        Combo2->SetStyle(csDropDownList);
        Combo2->Items()->SetCommaText("Red,Green,Blue");
        Combo2->SetItemIndex(0);
        Combo2->SetHint("Colour|Pick a colour");

        Scroll1 = new TScrollBar(this);
        Scroll1->SetParent(this);
        Scroll1->SetBounds(200, 280, 200, 17);
        Scroll1->SetLargeChange(10);

        Memo1 = new TMemo(this);
        Memo1->SetParent(this);
        Memo1->SetBounds(410, 60, 220, 80);
        Memo1->SetScrollBars(ssVertical);
        Memo1->Lines()->Add("Line one");
        Memo1->Lines()->Add("Line two");

        List1 = new TListBox(this);
        List1->SetParent(this);
        List1->SetBounds(410, 146, 105, 100);
        // With owner drawing every row has the height set next, and its whole content comes from
        // OnDrawItem.
        List1->SetStyle(lbOwnerDrawFixed);
        List1->SetItemHeight(18);
        List1->Items()->SetCommaText("Red,Lime,Blue,Yellow,Fuchsia");
        // Paints the row background first, then an 18-pixel colour swatch, then the text to its
        // right. Cols is in the order of the items, and I % 5 keeps the index inside the table
        // should rows be added.
        List1->OnDrawItem = [this](TWinControl*, int I, TRect R, TOwnerDrawState S) {
            static const TColor Cols[] = {clRed, clLime, clBlue, clYellow, clFuchsia};
            TCanvas* C = List1->Canvas();
            C->Brush()->SetColor(S.Contains(odSelected) ? clHighlight : clWindow);
            C->FillRect(R);
            C->Brush()->SetColor(Cols[I % 5]);
            C->Pen()->SetColor(clBlack);
            C->Rectangle(R.Left + 2, R.Top + 2, R.Left + 20, R.Bottom - 2);
            // The text is written with a clear brush so that it keeps the row's background; the
            // style goes back to solid for the next row's FillRect.
            C->Brush()->SetStyle(bsClear);
            C->Font()->SetColor(S.Contains(odSelected) ? clHighlightText : clWindowText);
            C->TextOut(R.Left + 26, R.Top + 2, List1->Items()->Strings(I));
            C->Brush()->SetStyle(bsSolid);
        };

        Dial = new TDial(this);
        Dial->SetParent(this);
        Dial->SetBounds(525, 146, 105, 100);
        Dial->SetHint("Dial|The library dial");

        Dirs = new TDirectoryListBox(this);
        Dirs->SetParent(this);
        Dirs->SetBounds(410, 256, 105, 130);
        Files = new TFileListBox(this);
        Files->SetParent(this);
        Files->SetBounds(525, 256, 105, 130);
        Files->SetMask("*.txt");
        // Links the two lists: choosing another folder in Dirs makes Files show that folder,
        // filtered by its mask.
        Dirs->SetFileList(Files);

        // Not assigned to any control; the dial's OnMouseDown in Wire opens it by hand, and Wire
        // finds the reset item by its index 0.
        Popup = new TPopupMenu(this);
        auto* P1 = new TMenuItem(this);
        P1->SetCaption("Reset dial");
        Popup->Items()->Add(P1);

        Timer1 = new TTimer(this);
        Timer1->SetInterval(500);

        // one tab order for the native controls and the library's dial: the
        // dial comes right after the name field
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* W = dynamic_cast<TWinControl*>(Controls(i))) W->SetTabOrder((i + 1) * 10);
        Dial->SetTabOrder(Edit1->TabOrder() + 5);
    }

    TMainMenu* Menu;
    TMenuItem *NewItem, *CheckItem, *HelpItem;
    TPanel *Tools, *Status;
    // Index 0 to 2 are the exclusive tools, 3 the switch and 4 the "Hold" button.
    TSpeedButton* Speed[5];
    TLabel *Label1, *Ticks;
    TEdit *Edit1, *Edit2;
    TMaskEdit* Mask1;
    TUpDown* Up1;
    TCheckBox* Check1;
    TRadioButton *Radio1, *Radio2;
    TButton* Button1;
    TBitBtn *Ok, *Cancel, *CloseBtn, *HelpBtn, *YesBtn;
    TGroupBox* Group1;
    TShape* Shape1;
    TBevel* Bevel1;
    TImage* Image1;
    TRadioGroup* RGroup;
    TComboBox *Combo1, *Combo2;
    TScrollBar* Scroll1;
    TMemo* Memo1;
    TListBox* List1;
    TDial* Dial;
    TDirectoryListBox* Dirs;
    TFileListBox* Files;
    TPopupMenu* Popup;
    TTimer* Timer1;
};

TStdForm* MainForm = nullptr;
// Number of the next screenshot file; it goes up with every attempt, even if saving fails.
int Shots = 0;
volatile std::sig_atomic_t ShotRequested = 0;  // SIGUSR1: the script asks for a screenshot

// Does nothing, and uses up no number, when the folder variable is unset or empty. Pending events
// are processed first so that outstanding repaints reach the screen. The file name is traced after
// a successful save, so a script that sees the line can open the picture.
void SaveShot() {
    const char* Dir = std::getenv("E2E_SHOT_DIR");
    if (!Dir || !*Dir) return;
    QCoreApplication::processEvents();
    QScreen* S = QGuiApplication::primaryScreen();
    std::string Path = std::string(Dir) + "/stdctrls" + std::to_string(Shots++) + ".png";
    if (S && S->grabWindow(0).save(QString::fromStdString(Path), "PNG")) VandorTrace("File", Path);
}

// Gives the centre in screen coordinates, which are meaningful only once the form is shown and
// laid out; main therefore calls this from a delayed timer.
void TracePos(const std::string& Name, TControl* C) {
    TPoint P = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
    VandorTrace("Pos", Name + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
}

// Runs once, after the form is built. The handlers keep the bare pointer F, so the form must live
// as long as they can fire.
void Wire(TStdForm* F) {
    auto Named = [](TWinControl* C, const std::string& N) {
        // N is captured by copy, since the reference it comes from ends with this call.
        C->OnEnter = [N](TObject*) { VandorTrace("Enter", N); };
    };
    Named(F->Edit1, "Edit1");
    Named(F->Mask1, "Mask1");
    Named(F->Edit2, "Edit2");
    Named(F->Check1, "Check1");
    Named(F->Button1, "Button1");
    Named(F->Dial, "Dial");
    Named(F->Memo1, "Memo1");
    Named(F->List1, "List1");
    Named(F->Combo2, "Combo2");
    F->Edit1->OnChange = [F](TObject*) { Ev("Edit1", "Change " + F->Edit1->Text()); };
    F->Edit1->OnExit = [](TObject*) { Ev("Edit1", "Exit"); };
    F->Edit1->OnKeyPress = [](TObject*, Char& K) {
        // The key is passed by reference, so typing "x" puts "X" into the field, and the change
        // event that follows reports the capital.
        if (K == 'x') K = 'X';  // the handler may change the key
    };
    F->Mask1->OnChange = [F](TObject*) { Ev("Mask1", "Change " + F->Mask1->Text()); };
    F->Check1->OnClick = [F](TObject*) { Ev("Check1", std::string("Click ") + (F->Check1->Checked() ? "1" : "0")); };
    F->Radio2->OnClick = [](TObject*) { Ev("Radio2", "Click"); };
    F->Button1->OnClick = [](TObject*) { Ev("Button1", "Click"); };
    F->Ok->OnClick = [](TObject*) { Ev("Ok", "Click"); };
    F->Cancel->OnClick = [](TObject*) { Ev("Cancel", "Click"); };
    F->RGroup->OnClick = [F](TObject*) { Ev("RGroup", "Click " + std::to_string(F->RGroup->ItemIndex())); };
    F->Combo1->OnChange = [F](TObject*) { Ev("Combo1", "Change " + F->Combo1->Text()); };
    F->Combo2->OnChange = [F](TObject*) { Ev("Combo2", "Change " + F->Combo2->Text()); };
    F->Scroll1->OnChange = [F](TObject*) { Ev("Scroll1", "Change " + std::to_string(F->Scroll1->Position())); };
    // Reports the number of lines rather than the text, which keeps the trace on a single line.
    F->Memo1->OnChange = [F](TObject*) { Ev("Memo1", "Change " + std::to_string(F->Memo1->Lines()->Count())); };
    F->List1->OnClick = [F](TObject*) { Ev("List1", "Click " + std::to_string(F->List1->ItemIndex())); };
    // Reads the edit field, not the up-down's own position, so the trace also shows that the two
    // are linked.
    F->Up1->OnClick = [F](TObject*, TUDBtnType) { Ev("Up1", "Click " + F->Edit2->Text()); };
    F->Dirs->OnChange = [F](TObject*) { Ev("Dirs", "Change " + F->Dirs->Directory()); };
    F->Files->OnClick = [F](TObject*) { Ev("Files", "Click " + ExtractFileName(F->Files->FileName())); };
    for (int i = 0; i < 4; ++i) {
        TSpeedButton* S = F->Speed[i];
        // S and i are captured by copy because the loop variables are gone when the click arrives.
        // The state is read after the button has switched, so it is the new one.
        S->OnClick = [S, i](TObject*) { Ev("Speed" + std::to_string(i), std::string("Click down=") + (S->Down() ? "1" : "0")); };
    }
    F->Speed[4]->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { Ev("Hold", "Down"); };
    F->Speed[4]->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { Ev("Hold", "Up"); };
    F->NewItem->OnClick = [](TObject*) { Ev("MenuNew", "Click"); };
    F->CheckItem->OnClick = [F](TObject*) {
        // The mark is flipped here and then reported. The item starts out checked, so the first
        // click traces 0.
        F->CheckItem->SetChecked(!F->CheckItem->Checked());
        Ev("MenuChecked", std::string("Click ") + (F->CheckItem->Checked() ? "1" : "0"));
    };
    F->HelpItem->OnClick = [](TObject*) {
        Ev("MenuHelp", "Click");
        // The delay gives the menu time to disappear and the screen time to repaint before the
        // picture is taken.
        QTimer::singleShot(200, [] { SaveShot(); });
    };
    F->Popup->Items()->Items(0)->OnClick = [F](TObject*) {
        F->Dial->Value = 0;
        // Value is a plain field, so the dial has to be told to repaint.
        F->Dial->Invalidate();
        Ev("Popup", "Reset");
    };
    F->Dial->OnMouseDown = [F](TObject*, TMouseButton B, TShiftState, int X, int Y) {
        if (B == mbRight) {
            // The mouse position is relative to the dial, while Popup expects screen coordinates.
            TPoint P = F->Dial->ClientToScreen(TPoint(X, Y));
            F->Popup->Popup(P.X, P.Y);
        }
    };
    // Static, so the timer's handler can use it without capturing it.
    static int TickCount = 0;
    F->Timer1->OnTimer = [F](TObject*) {
        ++TickCount;
        F->Ticks->SetCaption("Ticks: " + std::to_string(TickCount));
        // The label counts on, but just the first tick is traced; otherwise the trace would gain a
        // line every half second.
        if (TickCount == 1) Ev("Timer1", "Tick");
    };
    Application->OnHint = [F](TObject*) {
        F->Status->SetCaption(Application->Hint());
        VandorTrace("Hint", Application->Hint());
    };
}

}  // namespace

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    Application->SetTitle("E2E Standard Controls");
    Application->CreateForm(MainForm);
    // Set before Wire, so this change of folder is not traced as an event. Without the variable
    // the list keeps its starting folder.
    if (const char* D = std::getenv("E2E_DIR"); D && *D) MainForm->Dirs->SetDirectory(D);
    Wire(MainForm);
    MainForm->OnShow = [](TObject*) {
        // The wait lets the window appear and settle, since the positions read here are only of
        // use if they match the screen.
        QTimer::singleShot(400, [] {
            TStdForm* F = MainForm;
            TracePos("Edit1", F->Edit1);
            TracePos("Mask1", F->Mask1);
            TracePos("Check1", F->Check1);
            TracePos("Radio2", F->Radio2);
            TracePos("Button1", F->Button1);
            TracePos("Dial", F->Dial);
            TracePos("Memo1", F->Memo1);
            TracePos("Combo2", F->Combo2);
            TracePos("Up1", F->Up1);
            TracePos("Close", F->CloseBtn);
            TracePos("Speed1", F->Speed[1]);
            TracePos("Speed3", F->Speed[3]);
            TracePos("Hold", F->Speed[4]);
            // Index 2 is "Three", the top button of the second column.
            TracePos("RGroup2", F->RGroup->Buttons(2));
            {
                // Rows are not controls, so the centre comes from the item's rectangle and is
                // converted from the list's coordinates.
                TRect R = F->List1->ItemRect(2);
                TPoint P = F->List1->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
                VandorTrace("Pos", "List1item2 " + std::to_string(P.X) + " " + std::to_string(P.Y));
            }
            auto ItemPos = [](const std::string& Name, TCustomListBox* L, int I) {
                TRect R = L->ItemRect(I);
                // Aims 30 pixels in from the left at half the row's height, so the point falls on
                // the start of the entry however wide the row is.
                TPoint P = L->ClientToScreen(TPoint(R.Left + 30, (R.Top + R.Bottom) / 2));
                VandorTrace("Pos", Name + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
            };
            ItemPos("Files0", F->Files, 0);
            // a deep working folder makes the folder list longer than its
            // height: scroll its last entry into view before reporting it
            F->Dirs->SetTopIndex(F->Dirs->Items()->Count() - 1);
            ItemPos("DirsLast", F->Dirs, F->Dirs->Items()->Count() - 1);
            {
                // A point 6 pixels from the right end lies on the arrow button: for the 200 x 17
                // bar this is 194, 8.
                TPoint P = F->Scroll1->ClientToScreen(TPoint(F->Scroll1->Width() - 6, F->Scroll1->Height() / 2));
                VandorTrace("Pos", "Scroll1right " + std::to_string(P.X) + " " + std::to_string(P.Y));
            }
            // Menu entries have no control to ask for a position, so it is taken from the Qt menu
            // bar. If the widget is not a QMenuBar, these two lines are left out and the rest goes
            // on.
            if (auto* Bar = dynamic_cast<QMenuBar*>(F->Menu->Bar()->Widget())) {
                QAction* A = F->HelpItem->Action();
                QRect R = Bar->actionGeometry(A);
                QPoint G = Bar->mapToGlobal(R.center());
                VandorTrace("Pos", "MenuHelp " + std::to_string(G.x()) + " " + std::to_string(G.y()));
                R = Bar->actionGeometry(F->Menu->Items()->Items(0)->Action());
                G = Bar->mapToGlobal(R.center());
                VandorTrace("Pos", "MenuFile " + std::to_string(G.x()) + " " + std::to_string(G.y()));
            }
            SaveShot();
            // Comes last, after the positions and the first screenshot, so a script waiting for it
            // has everything it needs.
            VandorTrace("Ready", "E2E Standard Controls");
        });
    };
    // A signal handler may do very little, so it only sets the flag; the picture is taken later
    // from the event loop.
    std::signal(SIGUSR1, [](int) { ShotRequested = 1; });
    auto* Poll = new QTimer(QCoreApplication::instance());
    QObject::connect(Poll, &QTimer::timeout, [] {
        if (!ShotRequested) return;
        // Cleared before the screenshot, so a signal arriving while it is being taken leads to
        // another one. Signals that arrive between two polls merge into a single picture.
        ShotRequested = 0;
        SaveShot();
    });
    // The 50 ms interval is the longest a request normally waits while the event loop is idle.
    Poll->start(50);
    QTimer::singleShot(90000, [] { Application->Terminate(); });  // never hang a test run
    Application->Run();
    return 0;
}
