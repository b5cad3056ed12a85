/*
 * Builds the clock window and the alarm dialog and carries the alarm settings between them. A
 * double click on the clock either cancels a set alarm or fills the dialog and shows it; the
 * dialog's Ok button calls back into the main form, which stores its size and the alarm values.
 * When the alarm fires, the window is maximised and kept on top until the next double click. The
 * two forms reach each other through the globals, so both must exist before the clock is used.
 */
#include "ZeziroForms.h"

#include "SysUtils.h"

namespace Zeziro {

TWeckMain* WeckMain = nullptr;
TSetup* Setup = nullptr;
// Zero until ZeziroSetzen first runs. They are read only when a set alarm is cancelled, and the
// alarm is switched on only after they have been filled.
int SavedWidth = 0, SavedHeight = 0;

namespace {
// Integer halves of the free space: on a 1920 x 1080 screen a 321 x 328 form goes to left 799, top
// 376.
void CentreOnScreen(TForm* F) {
    F->SetPosition(poScreenCenter);
    // a form already on screen is placed again at once
    F->SetLeft((Screen->Width() - F->Width()) / 2);
    F->SetTop((Screen->Height() - F->Height()) / 2);
}
}  // namespace

TWeckMain::TWeckMain(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("WeckMain");
    SetCaption("Brakon Zeziro");
    SetWidth(321);
    SetHeight(328);
    SetPosition(poScreenCenter);

    Zeziro1 = new TZeziro(this);
    Zeziro1->SetName("Zeziro1");
    Zeziro1->SetParent(this);
    Zeziro1->SetAlign(alClient);
    Zeziro1->SetHint("Setup\rdoubleclick");
    Zeziro1->SetShowHint(true);
    Zeziro1->SetColBack(clNavy);
    // The alarm starts off, so the first double click opens the dialog instead of restoring a size
    // that was not saved yet.
    Zeziro1->SetAlarmOn(false);
    Zeziro1->SetAlarmStd(19);
    Zeziro1->SetAlarmMin(58);
    Zeziro1->SetAlarmTon(0);
    Zeziro1->SetColShape(clWhite);
    Zeziro1->SetColSkala(clWhite);
    Zeziro1->SetColCircle(clGray);
    Zeziro1->SetColPointerH(clWhite);
    Zeziro1->SetColPointerM(clWhite);
    Zeziro1->SetColPointerS(clFuchsia);
    Zeziro1->SetColDBack(clBlack);
    Zeziro1->SetColDRand(clWhite);
    Zeziro1->SetColDisplay(clAqua);
    Zeziro1->SetColLed1(clRed);
    Zeziro1->OnDblClick = [this](TObject* S) { Zeziro1dblClick(S); };
    Zeziro1->OnAlarm = [this](TObject* S) { Zeziro1Alarm(S); };
    Bracket.End();
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
}

void TWeckMain::Zeziro1dblClick(TObject*) {
    // Undoes what Zeziro1Alarm did to the window. This comes first because the saved size below is
    // meant for a window in its normal state.
    SetFormStyle(fsNormal);
    SetWindowState(wsNormal);
    // This branch also runs when the alarm is set but has not fired yet: the double click then
    // cancels it and goes back to the size stored with the setting.
    if (Zeziro1->AlarmOn()) {
        Zeziro1->SetAlarmOn(false);
        SetWidth(SavedWidth);
        SetHeight(SavedHeight);
        CentreOnScreen(this);
        return;
    }
    // The dialog starts from the clock's TimeStd and TimeMin, not from the alarm time set before,
    // and the box is cleared, so Ok without a tick leaves the alarm off.
    Setup->CheckBox1->SetChecked(false);
    Setup->MaskEdit1->SetText(IntToStr(Zeziro1->TimeStd()));
    Setup->MaskEdit2->SetText(IntToStr(Zeziro1->TimeMin()));
    // The result is not needed: OkClick has already handed over the values, and closing the dialog
    // another way leaves the alarm as it was.
    ShowModalOf(Setup);
}

void TWeckMain::ZeziroSetzen() {
    SavedWidth = Width();
    SavedHeight = Height();
    // Hour and minute are set before the alarm is switched on, so it never runs with the previous
    // time.
    Zeziro1->SetAlarmStd(Word(StrToInt(Setup->MaskEdit1->Text())));
    Zeziro1->SetAlarmMin(Word(StrToInt(Setup->MaskEdit2->Text())));
    Zeziro1->SetAlarmOn(Setup->CheckBox1->Checked());
}

void TWeckMain::Zeziro1Alarm(TObject*) {
    if (WindowState() == wsMinimized) SetWindowState(wsNormal);
    SetWindowState(wsMaximized);
    SetFormStyle(fsStayOnTop);
}

TSetup::TSetup(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Setup");
    SetCaption("Alarm Setup");
    SetBorderStyle(bsDialog);
    SetWidth(181);
    SetHeight(210);
    SetPosition(poScreenCenter);

    auto MakeLabel = [this](const char* Name, int L, int T, const char* Caption) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(this);
        Lb->SetBounds(L, T, 80, 13);
        Lb->SetCaption(Caption);
        return Lb;
    };
    Label1 = MakeLabel("Label1", 16, 16, "Stunde/hour");
    Label2 = MakeLabel("Label2", 16, 56, "Minute");
    Label3 = MakeLabel("Label3", 16, 96, "Alarm");

    MaskEdit1 = new TMaskEdit(this);
    MaskEdit1->SetName("MaskEdit1");
    MaskEdit1->SetParent(this);
    MaskEdit1->SetBounds(96, 12, 41, 21);
    MaskEdit1->SetText("0");
    UpDown1 = new TUpDown(this);
    UpDown1->SetName("UpDown1");
    UpDown1->SetParent(this);
    UpDown1->SetBounds(137, 12, 15, 21);
    UpDown1->SetMin(0);
    UpDown1->SetMax(23);
    // Without wrapping the arrows stop at 0 and 23. The edit is attached last, when the range is
    // already set.
    UpDown1->SetWrap(false);
    UpDown1->SetAssociate(MaskEdit1);

    MaskEdit2 = new TMaskEdit(this);
    MaskEdit2->SetName("MaskEdit2");
    MaskEdit2->SetParent(this);
    MaskEdit2->SetBounds(96, 52, 41, 21);
    MaskEdit2->SetText("0");
    UpDown2 = new TUpDown(this);
    UpDown2->SetName("UpDown2");
    UpDown2->SetParent(this);
    UpDown2->SetBounds(137, 52, 15, 21);
    UpDown2->SetMin(0);
    UpDown2->SetMax(59);
    UpDown2->SetWrap(false);
    UpDown2->SetAssociate(MaskEdit2);

    CheckBox1 = new TCheckBox(this);
    CheckBox1->SetName("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetBounds(72, 94, 90, 17);
    CheckBox1->SetCaption("Alarm On");

    Ok = new TBitBtn(this);
    Ok->SetName("Ok");
    Ok->SetParent(this);
    Ok->SetBounds(48, 132, 75, 25);
    Ok->SetKind(bkOK);
    Ok->SetCaption("Ok");
    Ok->OnClick = [this](TObject* S) { OkClick(S); };
    Bracket.End();
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
}

// The modal loop ends only after this handler returns, so the main form has taken the values
// before ShowModalOf comes back. Hiding the dialog does not clear its fields, which ZeziroSetzen
// still reads.
void TSetup::OkClick(TObject*) {
    Hide();
    SetModalResult(mrOk);
    WeckMain->ZeziroSetzen();
}

// The first form created this way becomes the application's main form, so the clock has to come
// before the dialog.
void CreateForms() {
    Application->CreateForm(WeckMain);
    Application->CreateForm(Setup);
}

}  // namespace Zeziro
