/*
 * Builds the number fields and the potentiometer, then keeps the displays in step through events.
 * Changing or leaving NumEdit1 copies its value into an integer field and a float field. The
 * potentiometer feeds NumEdit4 through two handlers, of which the check box EventSel lets exactly
 * one act at a time. All handlers read the controls directly and ignore the sender.
 */
#include "NumEditForm.h"

#include "DemoParts.h"
#include "TestbenchTrace.h"

namespace VandorT {

TNumEditDemo* NumEditDemo = nullptr;

namespace {
// The form is both owner and parent of the field. The height is fixed at 30; limits, digits and
// unit are set here, while events, hints and font colour are left to the caller.
TNumEdit* MakeNumEdit(TForm* Form, const char* Name, int Left, int Top, int Width, double Min, double Max,
                      int Digits, const char* Unit, TColor Back, bool ReadOnly) {
    auto* N = new TNumEdit(Form);
    N->SetName(Name);
    N->SetParent(Form);
    N->SetBounds(Left, Top, Width, 30);
    N->SetValMin(Min);
    N->SetValMax(Max);
    N->SetDigits(Digits);
    N->SetUnitText(Unit);
    N->SetColTxtBack(Back);
    N->SetReadOnly(ReadOnly);
    return N;
}
}  // namespace

TNumEditDemo::TNumEditDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("NumEditDemo");
    SetCaption("NumEdit Demo");
    SetClientWidth(503);
    SetClientHeight(357);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    Label1 = MakeLabel(this, this, "Label1", 16, 12, "Editierbares Display");
    // The unit text is UTF-8 and split into two literals on purpose: C is a hexadecimal digit, so
    // written in one piece it would be read as part of the escape \xBA. The same holds for the A
    // after \xB5 further down.
    NumEdit1 = MakeNumEdit(this, "NumEdit1", 16, 30, 180, -100.0, 999.9, 1, "\xC2\xBA" "C", clWhite, false);
    NumEdit1->SetPrecision(4);
    NumEdit1->SetErrorShow(true);
    SetHints(NumEdit1, "Num Edit",
             "Eingabe von -100 bis 9999. Speicher bzw. exit mit TAB, Enter oder rechte Maustaste.");
    NumEdit1->OnChange = [this](TObject* S) { NumEdit1Change(S); };
    // Leaving the field runs the same copy as a change, so both read-only fields are brought up to
    // date then as well.
    NumEdit1->OnExit = [this](TObject* S) { NumEdit1Change(S); };

    Label2 = MakeLabel(this, this, "Label2", 224, 12, "Integer");
    // Has the same limits as NumEdit1, so whatever is valid there also fits here; NumEdit3 follows
    // the same rule.
    NumEdit2 = MakeNumEdit(this, "NumEdit2", 224, 30, 120, -100.0, 999.9, 0, "", clMaroon, true);
    NumEdit2->Font()->SetColor(clWhite);
    SetHints(NumEdit2, "Integer", "Interner Integer-Wert des nebenstehenden Edit Feldes");
    Label3 = MakeLabel(this, this, "Label3", 360, 12, "Float");
    NumEdit3 = MakeNumEdit(this, "NumEdit3", 360, 30, 127, -100.0, 999.9, 1, "", clTeal, true);
    NumEdit3->Font()->SetColor(clWhite);
    SetHints(NumEdit3, "Float", "Interner Float-Wert des nebenstehenden Edit Feldes");

    Label4 = MakeLabel(this, this, "Label4", 16, 110, "Digitales Instrument");
    NumEdit4 = MakeNumEdit(this, "NumEdit4", 16, 128, 180, 0.0, 9.999, 3, "\xC2\xB5" "A", clAqua, true);
    SetHints(NumEdit4, "Instrument", "Digitale Anzeige. Werte ueber nebenstehenden Poti eingeben.");
    NumEdit4->OnExit = [this](TObject* S) { NumEdit1Change(S); };

    Poti2701 = new TPoti270(this);
    Poti2701->SetName("Poti2701");
    Poti2701->SetParent(this);
    Poti2701->SetBounds(224, 96, 150, 150);
    Poti2701->SetValueStart(0.0);
    Poti2701->SetValueEnd(10.0);
    Poti2701->SetCaption("\xC2\xB5" "A");
    Poti2701->SetCaptEnable(true);
    SetHints(Poti2701, "Messwert", "Vorgabe fuer nebenstehendes Instrument.");
    // Both events stay connected all the time. The handlers look at EventSel on each call, so the
    // user can switch between them while the form is open.
    Poti2701->onChanging = [this](TObject* S) { Poti2701Changing(S); };
    Poti2701->onChanged = [this](TObject* S) { Poti2701Changed(S); };

    EventSel = new TCheckBox(this);
    EventSel->SetName("EventSel");
    EventSel->SetParent(this);
    EventSel->SetBounds(390, 130, 100, 17);
    EventSel->SetCaption("OnChanged");

    ExitBtn = MakeBitBtn(this, this, "ExitBtn", 398, 316, bkClose, "&Exit");
    OnClick = [this](TObject* S) { FormClick(S); };
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// Takes the value from NumEdit1 and not from Sender, so it can serve several fields.
void TNumEditDemo::NumEdit1Change(TObject*) {
    NumEdit2->SetValueInt(NumEdit1->ValueInt());
    NumEdit3->SetValueFloat(NumEdit1->ValueFloat());
}

// Acts while EventSel is not checked. Clicking the box does not itself update NumEdit4; the value
// follows with the next event of the chosen kind.
void TNumEditDemo::Poti2701Changing(TObject*) {
    if (!EventSel->Checked()) NumEdit4->SetValueFloat(Poti2701->Value());
}

// The counterpart of Poti2701Changing with the test reversed, so a value is never written by both
// handlers under the same setting.
void TNumEditDemo::Poti2701Changed(TObject*) {
    if (EventSel->Checked()) NumEdit4->SetValueFloat(Poti2701->Value());
}

void TNumEditDemo::FormClick(TObject*) { ExitBtn->SetFocus(); }

}  // namespace VandorT
