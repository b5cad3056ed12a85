/*
 * Shows the state of two joysticks live in a window built wholly in code. The constructor wires
 * the six events of a TGamePort to two routines, JoyMove and JoyButton, which take a stick number
 * and pick the matching controls. The port stays disabled while the form is built; FormShow, run
 * from OnShow, enables it if a port is found and turns the status LEDs from a red "?" to a green
 * "Ok". From then on the port's events alone drive the display.
 */
#include "GamePortForm.h"

#include <string>

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

// Starts out null and the constructor does not set it: creating a form alone leaves this pointer
// null.
TGamePortDemo* GamePortDemo = nullptr;

// Maps 0 to -100 and 65535 to 100; 13107, a fifth of the range, gives 40 - 100 = -60. Nothing is
// clamped, so a reading outside 0..65535 gives a result outside -100..100.
double JoyAxisPercent(Integer Axis) { return double(Axis) * 200.0 / 65535.0 - 100.0; }

namespace {
// Eight pictures of a round button: 1 released (grey), 3 pressed (red), the
// others in between.
void DrawButtonStrip(TBitmap* B) {
    // The strip is 8 * 28 = 224 pixels wide. N must agree with the SetGlyphNums(8) in the
    // constructor.
    const int S = 28, N = 8;
    B->SetWidth(S * N);
    B->SetHeight(S);
    TCanvas* C = B->Canvas();
    // The constructor names the same clOlive as the transparent colour; change both together, or
    // the corners round the circles will show.
    C->Brush()->SetColor(clOlive);
    C->FillRect(TRect(0, 0, S * N, S));
    // Listed from index 0 while pictures are chosen from 1, so the red at index 2 is picture 3.
    const TColor Faces[N] = {clGray, clMaroon, clRed, clRed, clMaroon, clGray, clSilver, clWhite};
    for (int i = 0; i < N; ++i) {
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(Faces[i]);
        C->Ellipse(i * S + 3, 3, i * S + S - 3, S - 3);
        C->Pen()->SetColor(clWhite);
        C->Arc(i * S + 6, 6, i * S + S - 6, S - 6, i * S + S - 6, 6, i * S + 6, S - 6);
    }
}
}  // namespace

TGamePortDemo::TGamePortDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("GamePortDemo");
    SetCaption("GamePort Demo");
    SetClientWidth(387);
    SetClientHeight(329);
    SetPosition(poScreenCenter);

    Game = new TGamePort(this);
    Game->SetName("Game");
    Game->SetUseDevice(TUseDevice{udJoystick1, udJoystick2});
    // Off during construction: the events below write to edits, gauges and pictures whose pointers
    // are still null at this point. FormShow switches it on.
    Game->SetEnabled(false);
    // Each lambda adds the stick number and drops the arguments the display has no use for.
    Game->OnJoy1Move = [this](TObject*, Integer X, Integer Y, Integer, TJoyButton) { JoyMove(1, X, Y); };
    Game->OnJoy2Move = [this](TObject*, Integer X, Integer Y, Integer, TJoyButton) { JoyMove(2, X, Y); };
    Game->OnJoy1ButtonDown = [this](TObject*, Integer, Integer, Integer, TJoyButton, TJoyButtonChanged C) {
        JoyButton(1, true, C);
    };
    Game->OnJoy2ButtonDown = [this](TObject*, Integer, Integer, Integer, TJoyButton, TJoyButtonChanged C) {
        JoyButton(2, true, C);
    };
    Game->OnJoy1ButtonUp = [this](TObject*, Integer, Integer, Integer, TJoyButton, TJoyButtonChanged C) {
        JoyButton(1, false, C);
    };
    Game->OnJoy2ButtonUp = [this](TObject*, Integer, Integer, Integer, TJoyButton, TJoyButtonChanged C) {
        JoyButton(2, false, C);
    };

    // Builds a status LED in its "not found" state. Both captions get the same text here and in
    // FormShow, so it reads the same whichever of the two is shown.
    auto MakeLed = [this](const char* Name, int Left, const char* Label) {
        MakeLabel(this, this, (std::string(Name) + "Label").c_str(), Left, 8, Label);
        auto* L = new TLedButton(this);
        L->SetName(Name);
        L->SetParent(this);
        L->SetBounds(Left, 26, 60, 26);
        L->SetLedShape(ledRectangle);
        L->SetColLed(clRed);
        L->SetLedOn(true);
        L->SetCaption("?");
        L->SetCaption1("?");
        L->SetCaptType(ctLed);
        L->SetButtonStyle(tsNone);
        return L;
    };
    PortOkLed = MakeLed("PortOkLed", 16, "GamePort");
    StickOkLed1 = MakeLed("StickOkLed1", 140, "JoyStick1");
    StickOkLed2 = MakeLed("StickOkLed2", 264, "JoyStick2");

    TBitmap Strip;
    DrawButtonStrip(&Strip);
    // Builds the label, number field and gauge of one axis, and hands the last two back through
    // references to the form's own pointers. The gauge's range is that of JoyAxisPercent.
    auto MakeAxis = [this](const char* Edit, const char* Gauge, int Top, const char* Label, TEdit*& E,
                           TGaugeGp*& G) {
        MakeLabel(this, this, (std::string(Edit) + "Label").c_str(), 16, Top, Label);
        E = new TEdit(this);
        E->SetName(Edit);
        E->SetParent(this);
        E->SetBounds(16, Top + 18, 60, 22);
        E->SetText("0");
        G = new TGaugeGp(this);
        G->SetName(Gauge);
        G->SetParent(this);
        G->SetBounds(84, Top + 14, 180, 30);
        G->SetValMin(-100);
        G->SetValMax(100);
        G->SetMeterMode(true);
        G->SetPercent(50);
    };
    // Takes Strip by reference, so it can be called only while the constructor's local bitmap
    // exists. Picture 1 is the released state that JoyButton returns to.
    auto MakeBtn = [this, &Strip](const char* Name, int Left, int Top, const char* Label) {
        MakeLabel(this, this, (std::string(Name) + "Label").c_str(), Left, Top, Label);
        auto* M = new TMultiBmp(this);
        M->SetName(Name);
        M->SetParent(this);
        M->SetBounds(Left, Top + 16, 34, 34);
        M->SetGlyph(&Strip);
        M->SetGlyphNums(8);
        M->SetColTransp(clOlive);
        M->SetGlyphSel(1);
        M->SetButtonStyle(tsNone);
        return M;
    };
    MakeAxis("JoyStk1x", "GaugeX1", 64, "Joystick 1   x-axis", JoyStk1x, GaugeX1);
    MakeAxis("JoyStk1y", "GaugeY1", 112, "Joystick 1   y-axis", JoyStk1y, GaugeY1);
    BtnA1 = MakeBtn("BtnA1", 284, 64, "Btn A");
    BtnB1 = MakeBtn("BtnB1", 332, 64, "Btn B");
    MakeAxis("JoyStk2x", "GaugeX2", 176, "Joystick 2   x-axis", JoyStk2x, GaugeX2);
    MakeAxis("JoyStk2y", "GaugeY2", 224, "Joystick 2   y-axis", JoyStk2y, GaugeY2);
    BtnA2 = MakeBtn("BtnA2", 284, 176, "Btn A");
    BtnB2 = MakeBtn("BtnB2", 332, 176, "Btn B");

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 290, 292, bkClose);
    Bracket.End();
    // FormShow goes first, so that the form is traced with its LEDs already updated.
    OnShow = [this](TObject* S) {
        FormShow(S);
        TraceForm(this);
    };
}

// Without a port it leaves at once: the port stays disabled and the three LEDs keep their red "?".
// With one, the port is enabled before the sticks are asked for, and each stick's LED changes on
// its own, so one stick alone gives two green LEDs.
void TGamePortDemo::FormShow(TObject*) {
    VandorTrace("GamePort", Game->PortOk() ? "joystick" : "no joystick");
    if (!Game->PortOk()) return;
    Game->SetEnabled(true);
    auto Ok = [](TLedButton* L) {
        L->SetColLed(clLime);
        L->SetCaption("Ok");
        L->SetCaption1("Ok");
    };
    Ok(PortOkLed);
    if (Game->StickOk1()) Ok(StickOkLed1);
    if (Game->StickOk2()) Ok(StickOkLed2);
}

// The fields show the raw readings, the gauges the percentage: X = 13107 shows as "13107" and -60.
// A Stick other than 1 counts as the second one.
void TGamePortDemo::JoyMove(int Stick, Integer X, Integer Y) {
    (Stick == 1 ? JoyStk1x : JoyStk2x)->SetText(IntToStr(X));
    (Stick == 1 ? JoyStk1y : JoyStk2y)->SetText(IntToStr(Y));
    (Stick == 1 ? GaugeX1 : GaugeX2)->SetValue(JoyAxisPercent(X));
    (Stick == 1 ? GaugeY1 : GaugeY2)->SetValue(JoyAxisPercent(Y));
}

// Maps the changed button and the stick to one picture: button 2 of stick 1 going down sets BtnB1
// to picture 3, and its release sets it back to 1. A change of some other button leaves Pict null
// and is ignored.
void TGamePortDemo::JoyButton(int Stick, bool Down, TJoyButtonChanged Changed) {
    TMultiBmp* Pict = nullptr;
    if (Changed == jbcButton1) Pict = Stick == 1 ? BtnA1 : BtnA2;
    if (Changed == jbcButton2) Pict = Stick == 1 ? BtnB1 : BtnB2;
    if (Pict) Pict->SetGlyphSel(Down ? 3 : 1);
}

}  // namespace VandorT
