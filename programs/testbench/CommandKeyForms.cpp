/*
 * Builds three demonstration windows, each pairing one arrow-key control with the same column of
 * settings. A derived constructor sizes the form and creates its key, then passes the key to
 * BuildCommon, which keeps it in FKey and attaches the handlers. From then on settings flow from
 * the column through FKey into the key, while key events flow back through KeyReport into two
 * read-only fields. A scroll bar that belongs to each form resizes the key directly, without going
 * through FKey.
 */
#include "CommandKeyForms.h"

#include "BevelForm.h"
#include "DemoKit.h"
#include "DemoParts.h"
#include "Poti270Form.h"
#include "SysUtils.h"
#include "TestbenchBitmaps.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

// These start as null and none of the constructors below assigns them, so the code that creates a
// form has to store the pointer.
TJoyStickDemo* JoyStickDemo = nullptr;
TLeftRightDemo* LeftRightDemo = nullptr;
TUpDownDemo* UpDownDemo = nullptr;

// Word has 16 bits, so padding to four digits gives a fixed width: 10 becomes "$000A" and 0xFFFF
// becomes "$FFFF".
std::string StatusWordText(Word Status) { return "$" + IntToHex(Status, 4); }

// Key must already exist, since it is used at once, and the client height must already be set,
// since the close button is placed from the bottom edge. X0 is the left edge of the column; the
// other horizontal positions are offsets from it.
void TCommandKeyDemo::BuildCommon(TArrowPadBase* Key, int X0, const char* FirstSpeedRow, int SpinRepeat) {
    FKey = Key;
    // momentary, as the unchecked "rast" box says
    Key->SetAllowAllUp(true);
    // Only the press is connected here. A form that also wants releases reported sets OnUp itself
    // after this call.
    Key->OnDown = [this](TObject* S) { KeyReport(S); };

    Label1 = MakeLabel(this, this, "Label1", X0, 10, "Repeat", 52);
    Label2 = MakeLabel(this, this, "Label2", X0, 26, "Speed", 52);
    // Created without rows because the first row differs per form. The position is set again once
    // the rows exist, and the handler is attached last, so this setup does not reach
    // RepeatSpeedChanging.
    RepeatSpeed = MakeRowSpin(this, this, "RepeatSpeed", X0 + 56, 10, 100, 30, {}, 0);
    FillSpeedRows(RepeatSpeed, FirstSpeedRow);
    RepeatSpeed->SetPosition(0);
    RepeatSpeed->SetRepSpeed(SpinRepeat);
    RepeatSpeed->onChanging = [this](TObject* S) { RepeatSpeedChanging(S); };

    Modus = MakeGroupBox(this, this, "Modus", X0, 50, 96, 60, "Modus");
    RastCheck = MakeCheckOn(this, Modus, "RastCheck", 10, 18, 72, "rast", false);
    LockCheck = MakeCheckOn(this, Modus, "LockCheck", 10, 37, 72, "lock", false);
    RastCheck->OnClick = [this](TObject* S) { RastCheckClick(S); };
    LockCheck->OnClick = [this](TObject* S) { LockCheckClick(S); };

    Status = MakeGroupBox(this, this, "Status", X0 + 98, 50, 96, 60, "Status");
    StatusChar = new TEdit(this);
    StatusChar->SetName("StatusChar");
    StatusChar->SetParent(Status);
    StatusChar->SetBounds(8, 24, 24, 22);
    StatusWord = new TEdit(this);
    StatusWord->SetName("StatusWord");
    StatusWord->SetParent(Status);
    StatusWord->SetBounds(38, 24, 50, 22);
    for (TEdit* E : {StatusChar, StatusWord}) {
        E->SetReadOnly(true);
        E->SetText("");
    }

    // The start items are shown but not sent to the key, as the click handlers are attached
    // afterwards. They should agree with the bevels the key starts with.
    SelBevelOut = MakeRadioGroup(this, "SelBevelOut", X0, 116, 96, 76, "Bevel aussen",
                                 {"kein Rahmen", "erhoeht", "vertieft"}, 1);
    SelBevelIn = MakeRadioGroup(this, "SelBevelIn", X0 + 98, 116, 96, 76, "Bevel innen",
                                {"kein Rahmen", "erhoeht", "vertieft"}, 0);
    SelBevelOut->OnClick = [this](TObject* S) { SelBevelOutClick(S); };
    SelBevelIn->OnClick = [this](TObject* S) { SelBevelInClick(S); };

    // On the joystick form this gives left 236 + 105 = 341 and top 278 - 37 = 241.
    CloseBtn = MakeBitBtn(this, this, "CloseBtn", X0 + 105, ClientHeight() - 37, bkClose);
}

// The three handlers write the key's fields without a repaint.
void TCommandKeyDemo::RepeatSpeedChanging(TObject*) { FKey->SetRepSpeed(RepeatSpeed->GetPosLong()); }

// The box means the opposite of the property: ticked passes false, unticked passes true, which is
// the state BuildCommon starts with.
void TCommandKeyDemo::RastCheckClick(TObject*) { FKey->SetAllowAllUp(!RastCheck->Checked()); }

void TCommandKeyDemo::LockCheckClick(TObject*) { FKey->SetLockMode(LockCheck->Checked()); }

void TCommandKeyDemo::SelBevelOutClick(TObject*) { FKey->SetBevelOut(BevelOfItem(SelBevelOut->ItemIndex())); }

void TCommandKeyDemo::SelBevelInClick(TObject*) { FKey->SetBevelIn(BevelOfItem(SelBevelIn->ItemIndex())); }

// Reads the key through FKey and ignores the sender, so one handler serves both press and release.
void TCommandKeyDemo::KeyReport(TObject*) {
    MessageBeep(0xFFFF);
    const char C = FKey->Button();
    // A zero code must give an empty text; std::string(1, C) would instead make a one-character
    // string holding a NUL.
    StatusChar->SetText(C ? std::string(1, C) : std::string());
    StatusWord->SetText(StatusWordText(FKey->ButtonStatus()));
}

namespace {
// Min, Max and Pos arrive in a different order from the one SetParams takes. The bounds follow the
// kind, so the size given here is the last one set.
TScrollBar* MakeBar(TForm* Form, const char* Name, TScrollBarKind Kind, int L, int T, int W, int H, int Min, int Max,
                    int Pos) {
    auto* B = new TScrollBar(Form);
    B->SetName(Name);
    B->SetParent(Form);
    B->SetKind(Kind);
    B->SetBounds(L, T, W, H);
    B->SetParams(Pos, Min, Max);
    return B;
}
}  // namespace

TJoyStickDemo::TJoyStickDemo(TComponent* AOwner) : TCommandKeyDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("JoyStickDemo");
    SetCaption("JoyStick Demo");
    SetClientWidth(437);
    SetClientHeight(278);
    SetPosition(poScreenCenter);

    JoyStick = new TJoyStick(this);
    JoyStick->SetName("JoyStick");
    JoyStick->SetParent(this);
    JoyStick->SetBounds(12, 12, 190, 190);
    TBitmap Up, Down;
    LoadTestbenchBitmap(&Up, "JOYUP");
    LoadTestbenchBitmap(&Down, "JOYDOWN");
    JoyStick->SetSymbolUp(&Up);
    JoyStick->SetSymbolDown(&Down);
    JoyStick->SetColorMain(clRed);
    JoyStick->SetColorSek(clBlue);
    JoyStick->SetButton('i');
    JoyStick->SetAllowAllUp(true);
    JoyStick->SetRepSpeed(0);

    // Starts at 190, the width given to the key above, so the first movement continues from the
    // size on screen.
    HeightBar = MakeBar(this, "HeightBar", sbVertical, 210, 12, 17, 190, 60, 190, 190);
    HeightBar->OnChange = [this](TObject* S) { HeightBarChange(S); };

    BuildCommon(JoyStick, 236, "off", 300);
    JoyStick->OnUp = [this](TObject* S) { KeyReport(S); };
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The position is used directly as a width in pixels, from 60 to 190, despite the bar's name.
void TJoyStickDemo::HeightBarChange(TObject*) { JoyStick->SetWidth(HeightBar->Position()); }

TLeftRightDemo::TLeftRightDemo(TComponent* AOwner) : TCommandKeyDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("LeftRightDemo");
    SetCaption("LeftRight Demo");
    SetClientWidth(430);
    SetClientHeight(263);
    SetPosition(poScreenCenter);

    LeftRightBtn = new TLeftRightT(this);
    LeftRightBtn->SetName("LeftRightBtn");
    LeftRightBtn->SetParent(this);
    LeftRightBtn->SetBounds(12, 16, 112, 60);
    LeftRightBtn->SetColorLeft(clLime);
    LeftRightBtn->SetColorRight(clRed);
    LeftRightBtn->SetButton('r');

    // The range is 25 to 100, and the start value 60 equals the button's height, the dimension
    // this bar controls.
    SizeBar = MakeBar(this, "SizeBar", sbHorizontal, 12, 200, 200, 17, 25, 100, 60);
    SizeBar->OnChange = [this](TObject* S) { SizeBarChange(S); };

    BuildCommon(LeftRightBtn, 232, "off", 300);
    LeftRightBtn->OnUp = [this](TObject* S) { KeyReport(S); };
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TLeftRightDemo::SizeBarChange(TObject*) { LeftRightBtn->SetHeight(SizeBar->Position()); }

TUpDownDemo::TUpDownDemo(TComponent* AOwner) : TCommandKeyDemo(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("UpDownDemo");
    SetCaption("UpDown Demo");
    SetClientWidth(351);
    SetClientHeight(275);
    SetPosition(poScreenCenter);

    UpDownBtn = new TUpDownT(this);
    UpDownBtn->SetName("UpDownBtn");
    UpDownBtn->SetParent(this);
    UpDownBtn->SetBounds(16, 12, 60, 112);
    UpDownBtn->SetColorUp(clAqua);
    UpDownBtn->SetColorDown(clRed);
    UpDownBtn->SetButton('d');

    // Here 60 is the button's width, because this bar changes the width and leaves the height of
    // 112 alone.
    SizeBar = MakeBar(this, "SizeBar", sbVertical, 126, 12, 17, 200, 25, 100, 60);
    SizeBar->OnChange = [this](TObject* S) { SizeBarChange(S); };

    // key-down only: releasing leaves the status fields as they are
    BuildCommon(UpDownBtn, 153, "Repeat", 500);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TUpDownDemo::SizeBarChange(TObject*) { UpDownBtn->SetWidth(SizeBar->Position()); }

}  // namespace VandorT
