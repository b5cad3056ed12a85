/*
 * Builds the oscilloscope window in code and connects its controls to one TOscillo, which holds
 * the samples and the display settings. Most handlers copy a control's state straight into
 * Oscillo; in the other direction, Oscillo's events set the trigger lamp and the zoom button.
 * TriggerDown fills the buffer with computed samples in a single run, without waiting or
 * processing messages between them. Channels are numbered from 1 in Oscillo and in the handlers,
 * but the control arrays start at 0, hence the many Chan - 1. CreateForms must run before the
 * global pointers are used.
 */
#include "WavescopeForms.h"

#include <cmath>

#include "Vandor.h"

namespace Wavescope {

const char* const CapName = "Brakon Vandor Oscillo-Demo  ";

TMainForm* MainForm = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// The offsets keep the four traces apart. Channel 1 swings between -1000 and 1000, channel 2
// climbs from -2000 at angle 0 to -564 at 359, channel 3 is the magnitude of channel 1 lifted to
// 2000 to 3000, and channel 4 is a square wave that sits at -3500 for Flag 0 and -2700 for Flag 1.
TSignals TriggerSignals(int Angle, int Flag) {
    const Single S = Single(SinA(Double(Angle)) * 1000);
    return TSignals{{S, Single(4 * Angle - 2000), Single(std::fabs(S) + 2000), Single(800 * Flag - 3500)}};
}

namespace {
// Fixes the button height at 20; the braces fill the shared helper's description in the order
// parent, name, left, top, width, height, caption, hint.
TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, int W,
                        const char* Caption, const char* Hint = "") {
    return Demo::MakeSpeed(Owner, {Parent, Name, L, T, W, 20, Caption, Hint});
}

TBevel3D* MakeBevel(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, const char* Up,
                    const char* Down, const char* Hint) {
    return Demo::MakeBevel(Owner, {Parent, Name, L, T, 40, 22, Up, Hint}, Down);
}

// Each row is a text whose fields are parted by bars. The handlers depend on the order of Rows,
// because Position() is the row's index counted from 0.
TTextSpin* MakeSpin(TForm* Owner, TWinControl* Parent, const std::string& Name, int L, int T, int W,
                    const std::vector<std::string>& Rows) {
    auto* S = new TTextSpin(Owner);
    S->SetName(Name);
    S->SetParent(Parent);
    S->SetBounds(L, T, W, 22);
    TStringList List;
    for (const auto& R : Rows) List.Add(R);
    S->SetPosText(&List);
    return S;
}

using Demo::MakeLabel;

// The 1-2-5 rows: volts per division, then seconds per division.
std::vector<std::string> GainRows() {
    // Labels and Values run in parallel, and the loop bound 15 is the length of both, so a new
    // range has to be added to both arrays and to the bound. The third row becomes "5 mV/div | 3 |
    // 5e-3": the label, a number counted from 1, and the gain as a floating-point text.
    static const char* const Labels[] = {"1 mV/div",   "2 mV/div", "5 mV/div", "10 mV/div", "20 mV/div",
                                         "50 mV/div",  "100 mV/div", "200 mV/div", "500 mV/div", "1 V/div",
                                         "2 V/div",    "5 V/div",  "10 V/div", "20 V/div",  "50 V/div"};
    static const char* const Values[] = {"1e-3", "2e-3", "5e-3", "0.01", "0.02", "0.05", "0.1", "0.2",
                                         "0.5",  "1",    "2",    "5",    "10",   "20",   "50"};
    std::vector<std::string> R;
    for (int i = 0; i < 15; ++i) R.push_back(std::string(Labels[i]) + " | " + std::to_string(i + 1) + " | " + Values[i]);
    return R;
}

std::vector<std::string> TimeRows() {
    // Runs from the longest time to the shortest, 22 entries in both arrays, with the value in
    // seconds: entry 13 is "1 msec | 13 | 1e-3". The two escaped bytes are the UTF-8 micro sign;
    // the hexadecimal escape ends properly because the next letter, s, is not a hexadecimal digit.
    static const char* const Labels[] = {"10 sec",   "5 sec",    "2 sec",    "1 sec",    "500 msec", "200 msec",
                                         "100 msec", "50 msec",  "20 msec",  "10 msec",  "5 msec",   "2 msec",
                                         "1 msec",   "500 \xC2\xB5sec", "200 \xC2\xB5sec", "100 \xC2\xB5sec",
                                         "50 \xC2\xB5sec",  "20 \xC2\xB5sec",  "10 \xC2\xB5sec",  "5 \xC2\xB5sec",
                                         "2 \xC2\xB5sec",   "1 \xC2\xB5sec"};
    static const char* const Values[] = {"10",   "5",    "2",    "1",    "0.5",  "0.2",  "0.1",  "0.05",
                                         "0.02", "0.01", "5e-3", "2e-3", "1e-3", "5e-4", "2e-4", "1e-4",
                                         "5e-5", "2e-5", "1e-5", "5e-6", "2e-6", "1e-6"};
    std::vector<std::string> R;
    for (int i = 0; i < 22; ++i) R.push_back(std::string(Labels[i]) + " | " + std::to_string(i + 1) + " | " + Values[i]);
    return R;
}

const TColor ChanColors[4] = {clYellow, clAqua, clWhite, clLime};
}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[ ]") {
    TLoadingBracket Bracket(this);
    SetName("MainForm");
    SetCaption("Vandor Oscilloscope Demo");
    SetWidth(678);
    SetHeight(483);
    SetPosition(poScreenCenter);

    Oscillo = new TOscillo(this);
    Oscillo->SetName("Oscillo");
    Oscillo->SetParent(this);
    Oscillo->SetAlign(alClient);
    Oscillo->SetHint("Channel Y-parameters    Position in Buffer");
    Oscillo->SetDrawMode(dmSimultan);
    Oscillo->SetCaption("Oscilloscop");
    for (int n = 1; n <= 4; ++n) {
        Oscillo->SetChanColN(n, ChanColors[n - 1]);
        Oscillo->SetChanOff(n, false);
        Oscillo->SetChanInv(n, false);
        Oscillo->SetChanLock(n, false);
        Oscillo->SetChanMode(n, DC);
        // Must agree with the start row of the gain selectors, position 0, "1 mV/div" with the
        // value 1e-3. The selectors' handler is attached after their position is set, so it does
        // not bring the two into line.
        Oscillo->SetChanGain(n, 0.001);
    }
    Oscillo->SetTimeBase(0.001);
    Oscillo->SetTimeEnd(0.01);
    Oscillo->SetColCapt(clBlack);
    Oscillo->SetColTxtCapt(clLime);
    Oscillo->SetColDisplay(clGreen);
    Oscillo->SetColRaster(clSilver);
    Oscillo->SetColPointer(clTeal);
    Oscillo->SetColMarker(clOlive);
    Oscillo->SetMeasChan(1);
    Oscillo->SetMeasEnable(false);
    Oscillo->SetChanAddMode(1.0);
    Oscillo->SetChanAddA(0);
    Oscillo->SetChanAddB(0);
    Oscillo->SetBufferLen(2000);
    Oscillo->SetBufferFill(0);
    Oscillo->SetZoomEnable(true);
    Oscillo->SetZoomFull(true);
    Oscillo->SetZoomLight(false);
    Oscillo->SetNormYsize(4095.0);
    Oscillo->SetSamplesXdiv(100);
    // These handlers use Trigger and ZoomBtn, which are created further down, so Oscillo must not
    // raise one of these events before they exist.
    Oscillo->onZoomSet = [this](TObject* S) { OscilloZoomSet(S); };
    Oscillo->onRefresh = [this](TObject* S) { OscilloRefresh(S); };
    Oscillo->onBuffFull = [this](TObject* S) { OscilloBuffFull(S); };
    Oscillo->onRecStart = [this](TObject* S) { OscilloRecStart(S); };

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(324);
    Panel1->SetCaption("");

    for (int i = 0; i < 4; ++i) {
        const int C = i + 1;
        const std::string N = std::to_string(C);
        // Each channel gets a column 80 wide with 78 in use. The fourth starts at 244 and ends at
        // 322, just inside the panel's width of 324, so a wider column needs a wider panel.
        const int L = 4 + i * 80;
        MakeLabel(this, Panel1, L + 2, 2, "Chan " + N);
        ChanDC[i] = MakeSpeed(this, Panel1, "Chan" + N + "DC", L, 18, 26, "DC");
        ChanAC[i] = MakeSpeed(this, Panel1, "Chan" + N + "AC", L + 26, 18, 26, "AC");
        ChanGND[i] = MakeSpeed(this, Panel1, "Chan" + N + "GND", L + 52, 18, 26, "GND");
        const TChanMode Modes[3] = {DC, AC, GND};
        TSpeedButton* Mode[3] = {ChanDC[i], ChanAC[i], ChanGND[i]};
        for (int m = 0; m < 3; ++m) {
            // The channel number serves as the group, so DC, AC and GND exclude each other within
            // a channel and leave the other channels alone.
            Mode[m]->SetGroupIndex(C);
            const TChanMode Md = Modes[m];
            // C and Md are captured by value, as both are locals of the loop and gone by the time
            // the button is clicked.
            Mode[m]->OnClick = [this, C, Md](TObject*) { ChanModeClick(C, Md); };
        }
        ChanDC[i]->SetDown(true);
        ChanOff[i] = MakeSpeed(this, Panel1, "Chan" + N + "Off", L, 40, 26, "Off", "Signal off");
        ChanInv[i] = MakeSpeed(this, Panel1, "Chan" + N + "Inv", L + 26, 40, 26, "Inv", "Signal invert");
        LockChan[i] = MakeSpeed(this, Panel1, "LockChan" + N, L + 52, 40, 26, "Hold", "Signal hold");
        TSpeedButton* Toggles[3] = {ChanOff[i], ChanInv[i], LockChan[i]};
        for (int t = 0; t < 3; ++t) {
            // Every toggle needs a group of its own, or pressing one would release another. The
            // formula gives 110 to 112 for channel 1 and up to 121 for channel 4, clear of the
            // mode groups 1 to 4 and of groups 20 and 30 used below.
            Toggles[t]->SetGroupIndex(10 + 3 * i + t + 100);
            Toggles[t]->SetAllowAllUp(true);
        }
        ChanOff[i]->OnClick = [this, C](TObject*) { ChanOffClick(C); };
        ChanInv[i]->OnClick = [this, C](TObject*) { ChanInvClick(C); };
        LockChan[i]->OnClick = [this, C](TObject*) { LockChanClick(C); };
        ChanZeroOffs[i] = MakeSpeed(this, Panel1, "Chan" + N + "ZeroOffs", L, 72, 22, "Z", "zero Offset");
        ChanZeroOffs[i]->OnClick = [this, C](TObject*) { ChanZeroOffsClick(C); };
        ChanPos[i] = new TUpDownT(this);
        ChanPos[i]->SetName("Chan" + N + "Pos");
        ChanPos[i]->SetParent(Panel1);
        ChanPos[i]->SetBounds(L + 34, 62, 20, 40);
        ChanPos[i]->SetColorUp(clAqua);
        ChanPos[i]->SetColorDown(clRed);
        ChanPos[i]->SetAllowAllUp(false);
        ChanPos[i]->SetRepSpeed(0);
        ChanPos[i]->OnDown = [this, C](TObject*) { ChanPosDown(C); };
        GainSelect[i] = MakeSpin(this, Panel1, "Gain" + N + "Select", L, 106, 78, GainRows());
        GainSelect[i]->SetLimiter(true);
        GainSelect[i]->SetRepSpeed(100);
        // The position is set before the handler is attached, so the start value does not run
        // GainSelectChanged.
        GainSelect[i]->SetPosition(0);
        GainSelect[i]->onChanged = [this, C](TObject*) { GainSelectChanged(C); };
    }

    TimeSelect = MakeSpin(this, Panel1, "TimeSelect", 4, 140, 90, TimeRows());
    TimeSelect->SetHint("Time Base");
    // Counted from 0, position 12 is the thirteenth row, "1 msec", which matches the time base of
    // 0.001 given to Oscillo above.
    TimeSelect->SetPosition(12);
    TimeSelect->onChanged = [this](TObject* S) { TimeSelectChanged(S); };
    PosXspin = new TLeftRightT(this);
    PosXspin->SetName("PosXspin");
    PosXspin->SetParent(Panel1);
    PosXspin->SetBounds(100, 140, 40, 20);
    PosXspin->SetColorLeft(clLime);
    PosXspin->SetColorRight(clRed);
    PosXspin->SetAllowAllUp(false);
    PosXspin->SetRepSpeed(0);
    PosXspin->OnDown = [this](TObject* S) { PosXspinDown(S); };
    ZeroXPos = MakeSpeed(this, Panel1, "ZeroXPos", 144, 140, 22, "Z", "goto Bufferstart");
    ZeroXPos->OnClick = [this](TObject* S) { ZeroXPosClick(S); };

    // The order of these rows must match the Pairs table in AddSpinChanged, which is indexed by
    // the position.
    AddSpin = MakeSpin(this, Panel1, "AddSpin", 4, 170, 60, {"off", "1+2", "1+3", "1+4", "2+3", "2+4", "3+4"});
    AddSpin->SetHint("channel to add/sub");
    AddSpin->SetLimiter(false);
    AddSpin->SetRepSpeed(400);
    AddSpin->onChanged = [this](TObject* S) { AddSpinChanged(S); };
    AddBtn = MakeBevel(this, Panel1, "AddBtn", 68, 170, "add", "sub", "add/subtract channels");
    AddBtn->OnDown = [this](TObject* S) { AddBtnDown(S); };
    AddBtn->OnUp = [this](TObject* S) { AddBtnUp(S); };
    MeasSpin = MakeSpin(this, Panel1, "MeasSpin", 120, 170, 60, {"Ch 1", "Ch 2", "Ch 3", "Ch 4"});
    MeasSpin->SetHint("channel to meas");
    MeasSpin->onChanged = [this](TObject* S) { MeasSpinChanged(S); };
    MeasBtn = MakeSpeed(this, Panel1, "MeasBtn", 184, 170, 40, "Meas", "meas mode on/off");
    MeasBtn->SetGroupIndex(20);
    MeasBtn->SetAllowAllUp(true);
    MeasBtn->OnClick = [this](TObject* S) { MeasBtnClick(S); };

    ZoomBtn = MakeBevel(this, Panel1, "ZoomBtn", 4, 200, "full", "part", "Zoom on/off");
    // Pressing and releasing share one handler, because ZoomBtnClick reads the button's state
    // itself. DotJoinBtn and HintBtn are connected in the same way.
    ZoomBtn->OnDown = [this](TObject* S) { ZoomBtnClick(S); };
    ZoomBtn->OnUp = [this](TObject* S) { ZoomBtnClick(S); };
    ZoomLightBtn = MakeSpeed(this, Panel1, "ZoomLightBtn", 48, 200, 40, "show", "show Zoom area");
    ZoomLightBtn->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        ZoomLightBtnMouseDown(S, B, Sh, X, Y);
    };
    ZoomLightBtn->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        ZoomLightBtnMouseUp(S, B, Sh, X, Y);
    };
    DotJoinBtn = MakeBevel(this, Panel1, "DotJoinBtn", 92, 200, "Dot", "Join", "Line Mode");
    DotJoinBtn->OnDown = [this](TObject* S) { DotJoinBtnClick(S); };
    DotJoinBtn->OnUp = [this](TObject* S) { DotJoinBtnClick(S); };
    Trigger = new TLedButton(this);
    Trigger->SetName("Trigger");
    Trigger->SetParent(Panel1);
    Trigger->SetBounds(184, 200, 48, 52);
    Trigger->SetButtonStyle(tsPush);
    Trigger->SetCaption("trig");
    Trigger->SetCaption1("run");
    Trigger->SetColLed(clLime);
    Trigger->SetHint("Start simulation");
    Trigger->OnDown = [this](TObject* S) { TriggerDown(S); };

    Demo::TFilePanelDesign FileButtons;
    FileButtons.Save = {Panel1, "SaveBtn", 4, 230, 40, 20, "Save", "save to File/BMP"};
    FileButtons.Load = {Panel1, "LoadBtn", 48, 230, 40, 20, "Load", "load from File"};
    FileButtons.PrintFull = {Panel1, "HardCopyBtn", 92, 230, 40, 20, "Print", "Print display"};
    // Each filter is a sequence of description and pattern pairs separated by bars, so the number
    // of parts has to stay even.
    FileButtons.OpenFilter = "Scopes|*.osc|Alle|*.*";
    FileButtons.SaveFilter = "Scopes|*.OSC|BitMaps|*.BMP|Alle|*.*";
    FileButtons.DefaultExt = "osc";
    Files.BuildFilePanel(this, FileButtons);
    CloseBtn = new TPictButton(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(Panel1);
    CloseBtn->SetBounds(136, 230, 44, 22);
    CloseBtn->SetHint("Program exit");
    CloseBtn->SetButtonStyle(tsPushPull);
    CloseBtn->SetText("ON");
    CloseBtn->SetColor(clRed);
    // The button starts pressed, as the program is on; letting it up is the exit, which is why
    // OnUp is connected and not OnDown.
    CloseBtn->SetDown(true);
    CloseBtn->OnUp = [this](TObject* S) { CloseBtnUp(S); };

    // the trigger panel: operable, without function
    MakeLabel(this, Panel1, 4, 262, "Trigger");
    const char* const Roman[4] = {"I", "II", "III", "IV"};
    for (int i = 0; i < 4; ++i) {
        TrigSource[i] = MakeSpeed(this, Panel1, "TrigSource" + std::to_string(i + 1), 4 + 24 * i, 278, 24, Roman[i]);
        TrigSource[i]->SetGroupIndex(30);
    }
    TrigSource[0]->SetDown(true);
    TrigExt = MakeSpeed(this, Panel1, "TrigExt", 100, 278, 28, "ext");
    // The same group as the four source buttons, so that the external source and the channels
    // exclude one another.
    TrigExt->SetGroupIndex(30);
    TrigLevel = new TPoti270(this);
    TrigLevel->SetName("TrigLevel");
    TrigLevel->SetParent(Panel1);
    TrigLevel->SetBounds(140, 262, 72, 72);
    TrigLevel->SetCaption("level");
    TrigLevel->SetValueStart(-10);
    TrigLevel->SetValueEnd(10);
    TrigPol = new TSlideButton(this);
    TrigPol->SetName("TrigPol");
    TrigPol->SetParent(Panel1);
    TrigPol->SetBounds(216, 270, 40, 36);
    TrigFree = MakeBevel(this, Panel1, "TrigFree", 262, 278, "trig", "free", "");

    HintBtn = MakeBevel(this, Panel1, "HintBtn", 4, 320, "Hint", "Hint", "Hint Enable/Disable");
    HintBtn->OnDown = [this](TObject* S) { HintBtnClick(S); };
    HintBtn->OnUp = [this](TObject* S) { HintBtnClick(S); };
    HelpBtn = MakeBevel(this, Panel1, "HelpBtn", 48, 320, "?", "?", "Help");
    // A push button that springs back suits an action without a lasting state, so just OnDown is
    // connected.
    HelpBtn->SetButtonStyle(tsPush);
    HelpBtn->OnDown = [this](TObject* S) { HelpBtnClick(S); };

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

void TMainForm::ChanModeClick(int Chan, TChanMode Mode) {
    TSpeedButton* B = Mode == DC ? ChanDC[Chan - 1] : Mode == AC ? ChanAC[Chan - 1] : ChanGND[Chan - 1];
    // Only a button that is down after the click passes on its mode, so the event cannot set a
    // mode whose button is up.
    if (B->Down()) Oscillo->SetChanMode(Chan, Mode);
}
void TMainForm::ChanOffClick(int Chan) { Oscillo->SetChanOff(Chan, ChanOff[Chan - 1]->Down()); }
void TMainForm::ChanInvClick(int Chan) { Oscillo->SetChanInv(Chan, ChanInv[Chan - 1]->Down()); }
void TMainForm::LockChanClick(int Chan) { Oscillo->SetChanLock(Chan, LockChan[Chan - 1]->Down()); }
void TMainForm::ChanZeroOffsClick(int Chan) { Oscillo->SetChanOffs(Chan, 0); }

void TMainForm::ChanPosDown(int Chan) {
    TUpDownT* P = ChanPos[Chan - 1];
    // A step is 1/300 of the visible Y span for a single press and 1/20 while the button repeats,
    // so holding it moves the trace 15 times as far per step. With a span of 6 that is 0.02 or
    // 0.3. The magnitude is taken so that a negative span does not swap the two directions.
    const Double Step = std::fabs(Oscillo->YSpan()) / (P->Repeating ? 20 : 300);
    if (P->ButtonStatus() == 1) Oscillo->SetChanOffs(Chan, Oscillo->ChanOffs(Chan) + Step);
    else if (P->ButtonStatus() == 2) Oscillo->SetChanOffs(Chan, Oscillo->ChanOffs(Chan) - Step);
    VandorTrace("Wavescope", "offset " + std::to_string(Chan) + " " + FloatToStr(Oscillo->ChanOffs(Chan)));
}

void TMainForm::GainSelectChanged(int Chan) { Oscillo->SetChanGain(Chan, GainSelect[Chan - 1]->PosFloat()); }
// The row's value is already in seconds, so it needs no conversion: "500 µsec" passes 5e-4.
void TMainForm::TimeSelectChanged(TObject*) { Oscillo->SetTimeBase(TimeSelect->PosFloat()); }

void TMainForm::PosXspinDown(TObject*) {
    // The step follows the visible time window, so scrolling feels alike at every zoom. With a
    // window from 0 to 0.01 s, one press shifts the start by 0.0001 s and a repeat by 0.0005 s;
    // status 1 goes back in time, status 2 forward.
    const Double Step = (Oscillo->TimeEnd() - Oscillo->TimeStart()) / (PosXspin->Repeating ? 20 : 100);
    if (PosXspin->ButtonStatus() == 1) Oscillo->SetTimeStart(Oscillo->TimeStart() - Step);
    else if (PosXspin->ButtonStatus() == 2) Oscillo->SetTimeStart(Oscillo->TimeStart() + Step);
}

void TMainForm::ZeroXPosClick(TObject*) { Oscillo->SetTimeStart(0); }

void TMainForm::AddSpinChanged(TObject*) {
    // Translates the selector's position into two channel numbers: position 4, "2+3", gives
    // channels 2 and 3. The pair 0, 0 stands for "off", the same values the constructor sets. The
    // range test below keeps a position outside the seven rows from reading past the table.
    static const int Pairs[7][2] = {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    const int P = AddSpin->Position();
    if (P >= 0 && P < 7) Oscillo->ChanAdd(Pairs[P][0], Pairs[P][1]);
}

// The mode is a sign: -1 while the button is pressed and reads "sub", 1 while it is up and reads
// "add".
void TMainForm::AddBtnDown(TObject*) { Oscillo->SetChanAddMode(-1); }
void TMainForm::AddBtnUp(TObject*) { Oscillo->SetChanAddMode(1); }
void TMainForm::MeasBtnClick(TObject*) { Oscillo->SetMeasEnable(MeasBtn->Down()); }
// The position counts from 0 and channels from 1, so "Ch 3" at position 2 selects channel 3.
void TMainForm::MeasSpinChanged(TObject*) { Oscillo->SetMeasChan(MeasSpin->Position() + 1); }
// The sense is inverted: the pressed button reads "part", which means that full view is off.
void TMainForm::ZoomBtnClick(TObject*) { Oscillo->SetZoomFull(!ZoomBtn->Down()); }
void TMainForm::ZoomLightBtnMouseDown(TObject*, TMouseButton, TShiftState, int, int) { Oscillo->SetZoomLight(true); }
void TMainForm::ZoomLightBtnMouseUp(TObject*, TMouseButton, TShiftState, int, int) { Oscillo->SetZoomLight(false); }
void TMainForm::DotJoinBtnClick(TObject*) { Oscillo->SetJoined(DotJoinBtn->Down()); }

void TMainForm::TriggerDown(TObject*) {
    Oscillo->SetRecStart(true);
    // The new samples do not come from the file named in the title, so the title goes back to the
    // bare program name.
    SetCaption(CapName);
    int A = 0, Flag = 0;
    // the oscilloscope ends the recording once its buffer is full; the bound
    // keeps a recording that never fills from hanging the program
    for (long Steps = 0; Oscillo->RecStart() && Steps <= long(Oscillo->BufferLen()); ++Steps) {
        const TSignals S = TriggerSignals(A, Flag);
        Oscillo->SetBuffer(S.Ch[0], S.Ch[1], S.Ch[2], S.Ch[3]);
        // Flag flips after each full turn, which makes channel 4 a square wave with a period of
        // 720 samples. In a buffer of 2000, five turns take 1800 samples, and the last 200 are
        // written with Flag 1.
        if (++A == 360) {
            A = 0;
            Flag = 1 - Flag;
        }
    }
    // Reached with recording still on only when the step bound ended the loop; otherwise the
    // oscilloscope has already switched it off.
    if (Oscillo->RecStart()) Oscillo->SetRecStart(false);
    // Recording may have changed the zoom state, so the button is set from Oscillo again.
    ZoomBtn->SetDown(!Oscillo->ZoomFull());
    VandorTrace("Wavescope", "triggered " + std::to_string(Oscillo->BufferFill()));
}

void TMainForm::OscilloRecStart(TObject*) { Trigger->SetLedOn(true); }
void TMainForm::OscilloBuffFull(TObject*) { Trigger->SetLedOn(false); }
// A newly set zoom area means a partial view, so the button goes to "part"; OscilloRefresh
// corrects it later from the actual zoom state.
void TMainForm::OscilloZoomSet(TObject*) { ZoomBtn->SetDown(true); }
void TMainForm::OscilloRefresh(TObject*) { ZoomBtn->SetDown(!Oscillo->ZoomFull()); }
void TMainForm::HintBtnClick(TObject*) { SetShowHint(HintBtn->Down()); }
void TMainForm::HelpBtnClick(TObject*) { Frame.HelpBtnClick(); }
void TMainForm::CloseBtnUp(TObject*) { Close(); }

void TMainForm::LoadBtnClick(TObject*) {
    // The trace line is written just when Load reports success, so a failed load leaves no
    // "loaded" entry. SaveBtnClick treats its result the same way.
    if (Frame.Load(Files.OpenDialog, Demo::DocumentOf(Oscillo)))
        VandorTrace("Wavescope", "loaded " + std::to_string(Oscillo->BufferFill()));
}

void TMainForm::SaveBtnClick(TObject*) {
    if (Frame.Save(Files.SaveDialog, Demo::DocumentOf(Oscillo))) VandorTrace("Wavescope", "saved");
}

void TMainForm::HardCopyBtnClick(TObject*) {
    Demo::THardCopyPlacement Where;
    // Asks for a print fitted to the page instead of one at the default placement.
    Where.FitPage = true;
    Frame.PrintHardCopy(Files.PrintDialog, Demo::DocumentOf(Oscillo), Where);
}

void TMainForm::FormCreate(TObject*) { Frame.FormCreate(); }
void TMainForm::FormPaint(TObject*) { Frame.FormPaint(); }
void TMainForm::FormClose(TObject*, TCloseAction&) {
    // Puts the button in its off position whichever way the window came to be closed.
    CloseBtn->SetDown(false);
    Frame.FormClose();
}

void CreateForms() {
    // The main form must exist before its frame can be given the about box. That box is made with
    // new, not CreateForm, so DoCreate is called by hand before it is handed over.
    Application->CreateForm(MainForm);
    AboutBox = new Demo::TAboutBox(Application, "Oscilloscope Demo (Oscillo-VCL)", HelpText());
    AboutBox->DoCreate();
    MainForm->Frame.AboutBox = AboutBox;
}

}  // namespace Wavescope
