/*
 * Builds the recorder window in code and runs its loops inside the tape bar's key handler.
 * RecControlBtnDown starts a loop; the loop pumps messages, so further key, button and close
 * events arrive as nested calls and steer it through StopRequest and Paused. Samples go from
 * RecordSignals into ytGraph's buffer, and the step and page calls move the view over them.
 * TimeBaseMs sets the pace and is kept in step with the graph's time base from both sides, by
 * TimerSpinChanged and ytGraphParmChange. CreateForms has to run first, as it fills the global
 * form pointers.
 */
#include "TimetraceForms.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "SysUtils.h"
#include "Vandor.h"

namespace Timetrace {

const char* const CapName = "Brakon Vandor y/t-Graph Demo  ";

TytForm* ytForm = nullptr;
TFilePrint* FilePrint = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// Angle / 5 and Step / 100 are integer divisions, so channels 2 and 4 rise in stairs: by 1 every 5
// degrees and by 1 every 100 steps. Angles 0 to 359 take channel 2 from -60 to 11; steps 0 to
// 65535 take channel 4 from -100 to 555. Channel 3 is the magnitude of channel 1 lifted by 50, so
// it stays within 50 to 80.
TSignals RecordSignals(int Angle, int Step) {
    Single S = Single(SinA(Double(Angle)) * 30);
    return TSignals{{S, Single(Angle / 5 - 60), Single(std::fabs(S) + 50), Single(Step / 100 - 100)}};
}

namespace {
TSpeedButton* MakeSpeed(TForm* Owner, TWinControl* Parent, const char* Name, int L, const char* Caption,
                        const char* Hint) {
    auto* B = new TSpeedButton(Owner);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(L, 4, 25, 25);
    B->SetCaption(Caption);
    B->SetHint(Hint);
    return B;
}

// Up is the caption of the released button, Down that of the pressed one. The handlers must agree
// with this pairing: DotJoinBtn reads "join" while pressed, and DotJoinBtnDown turns joining on.
TBevel3D* MakeBevel(TForm* Owner, TWinControl* Parent, const char* Name, int L, const char* Up, const char* Down,
                    TColor UpCol, TColor DownCol, const char* Hint) {
    auto* B = new TBevel3D(Owner);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(L, 4, 34, 25);
    B->SetButtonStyle(tsPushPull);
    B->SetCaptEnable(true);
    B->SetColCaptBack(clSilver);
    B->SetCaption(Up);
    B->SetCaption1(Down);
    B->SetColCaption(UpCol);
    B->SetColCaption1(DownCol);
    B->SetHint(Hint);
    return B;
}

// The time-base rows: label, then the milliseconds.
const char* const TimerRows[] = {"1 msec | 1",     "2 msec | 2",     "5 msec | 5",       "10 msec | 10",
                                 "20 msec | 20",   "50 msec | 50",   "100 msec | 100",   "200 msec | 200",
                                 "500 msec | 500", "1 sec | 1000 ",  "2 sec | 2000",     "5 sec | 5000",
                                 "10 sec | 10000", "20 sec | 20000", "50 sec | 50000",   "100 sec | 100000"};

// A program step for the e2e trace (nothing unless tracing is on).
void TraceStep(const std::string& What) { VandorTrace("Timetrace", What); }
}  // namespace

// ---------------------------------------------------------------------------
// Main form
// ---------------------------------------------------------------------------

TytForm::TytForm(TComponent* AOwner) : TForm(AOwner), Frame(this, CapName, "[ ]") {
    TLoadingBracket Bracket(this);
    SetName("ytForm");
    SetCaption("Brakon Vandor yt-Graph Demo");
    SetWidth(639);
    SetHeight(410);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(33);
    Panel1->SetCaption("");

    RecControl = new TRecControl(this);
    RecControl->SetName("RecControl");
    RecControl->SetParent(Panel1);
    RecControl->SetBounds(4, 4, 253, 25);
    RecControl->SetBtnVisible(rcAllButtons);
    RecControl->SetBtnEnabled(rcAllButtons);
    RecControl->SetBtnColored(rcAllButtons);
    RecControl->SetBtnDown({});
    RecControl->SetHint("Record and\rDisplay Control|");
    RecControl->OnBtnDown = [this](TObject* S, TrcBtnType B) { RecControlBtnDown(S, B); };
    RecControl->OnBtnUp = [this](TObject* S, TrcBtnType B) { RecControlBtnUp(S, B); };

    MeasBtn = MakeSpeed(this, Panel1, "MeasBtn", 262, "M", "measure\renable|");
    MeasBtn->SetGroupIndex(1);
    // Alone in its group and allowed to be up, the button works as an on/off switch; MeasBtnClick
    // reads the state it has after the click.
    MeasBtn->SetAllowAllUp(true);
    MeasBtn->OnClick = [this](TObject* S) { MeasBtnClick(S); };
    ZoomNormBtn = MakeSpeed(this, Panel1, "ZoomNormBtn", 290, "N", "zoom normal|");
    // The three zoom buttons share group 2, so pressing one releases the others. FollowZoomMode
    // relies on this when it presses just one of them.
    ZoomNormBtn->SetGroupIndex(2);
    ZoomNormBtn->SetDown(true);
    ZoomNormBtn->OnClick = [this](TObject* S) { ZoomNormBtnClick(S); };
    ZoomInBtn = MakeSpeed(this, Panel1, "ZoomInBtn", 315, "Z", "zoom in|");
    ZoomInBtn->SetGroupIndex(2);
    ZoomInBtn->OnClick = [this](TObject* S) { ZoomInBtnClick(S); };
    ZoomFullBtn = MakeSpeed(this, Panel1, "ZoomFullBtn", 340, "F", "zoom full|");
    ZoomFullBtn->SetGroupIndex(2);
    ZoomFullBtn->OnClick = [this](TObject* S) { ZoomFullBtnClick(S); };
    ZoomLightBtn = MakeSpeed(this, Panel1, "ZoomLightBtn", 368, "L", "Show\rZoomArea|");
    ZoomLightBtn->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        ZoomLightBtnMouseDown(S, B, Sh, X, Y);
    };
    ZoomLightBtn->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        ZoomLightBtnMouseUp(S, B, Sh, X, Y);
    };

    DotJoinBtn = MakeBevel(this, Panel1, "DotJoinBtn", 397, "dot", "join", clRed, clBlue, "LineMode\rdot/join|");
    DotJoinBtn->OnDown = [this](TObject* S) { DotJoinBtnDown(S); };
    DotJoinBtn->OnUp = [this](TObject* S) { DotJoinBtnUp(S); };
    TimeModeBtn = MakeBevel(this, Panel1, "TimeModeBtn", 433, "dat", "tim", clBlack, clBlack, "TimeStart\r0.0/clock|");
    TimeModeBtn->OnDown = [this](TObject* S) { TimeModeBtnDown(S); };
    TimeModeBtn->OnUp = [this](TObject* S) { TimeModeBtnUp(S); };

    TimerSpin = new TTextSpin(this);
    TimerSpin->SetName("TimerSpin");
    TimerSpin->SetParent(Panel1);
    TimerSpin->SetBounds(471, 4, 86, 25);
    TimerSpin->SetHint("TimeBase|");
    TimerSpin->SetColDisabled(clGray);
    TimerSpin->SetLimiter(true);
    TimerSpin->SetTextAdjust(ttRight);
    TimerSpin->SetRepSpeed(300);
    {
        TStringList Rows;
        for (const char* R : TimerRows) Rows.Add(R);
        TimerSpin->SetPosText(&Rows);
    }
    // Positions count from 0, so 3 is the row "10 msec | 10", matching the initial TimeBaseMs of
    // 10 and the graph's 0.01 s below. The handler is attached afterwards, because
    // TimerSpinChanged uses ytGraph, which is still null here.
    TimerSpin->SetPosition(3);
    TimerSpin->onChanged = [this](TObject* S) { TimerSpinChanged(S); };

    HelpBtn = MakeSpeed(this, Panel1, "HelpBtn", 559, "?", "File\rPrint\rHelp|");
    HelpBtn->OnClick = [this](TObject* S) { HelpBtnClick(S); };

    CloseBtn = new TLedButton(this);
    CloseBtn->SetName("CloseBtn");
    CloseBtn->SetParent(Panel1);
    CloseBtn->SetBounds(588, 4, 36, 25);
    CloseBtn->SetButtonStyle(tsPushPull);
    CloseBtn->SetCaptType(ctLed);
    CloseBtn->SetCaption("Off");
    CloseBtn->SetCaption1("On");
    CloseBtn->SetColLed(clLime);
    CloseBtn->SetLedOn(true);
    CloseBtn->SetDown(true);
    CloseBtn->OnClick = [this](TObject* S) { CloseBtnClick(S); };

    ytGraph = new TytGraph(this);
    ytGraph->SetName("ytGraph");
    ytGraph->SetParent(this);
    ytGraph->SetAlign(alClient);
    ytGraph->SetDrawMode(dmSimultan);
    ytGraph->SetCaption("y/t Graph");
    ytGraph->SetChan1Name("Chan 1");
    ytGraph->SetChan2Name("Chan 2");
    ytGraph->SetChan3Name("Chan 3");
    ytGraph->SetChan4Name("Chan 4");
    ytGraph->SetChan1Col(clRed);
    ytGraph->SetChan2Col(clBlue);
    ytGraph->SetChan3Col(clFuchsia);
    ytGraph->SetChan4Col(clGreen);
    ytGraph->SetChan1Vis(true);
    ytGraph->SetChan2Vis(true);
    ytGraph->SetChan3Vis(true);
    ytGraph->SetChan4Vis(true);
    ytGraph->SetColDisplay(clWhite);
    ytGraph->SetColGrid(clSilver);
    ytGraph->SetColZeroLine(clBlack);
    ytGraph->SetCaptionCol(clLime);
    ytGraph->SetTimeBase(0.01);
    // At the initial 10 ms per sample, 8000 samples cover 80 seconds. A recording may run for
    // 65536 steps, far more than the buffer length.
    ytGraph->SetBufferLen(8000);
    ytGraph->SetMeasEnable(false);
    ytGraph->SetMeasShow(true);
    ytGraph->SetZoomEnable(true);
    ytGraph->SetZoomMode(zmNormal);
    ytGraph->SetLinStartY(-100);
    ytGraph->SetLinEndY(100);
    ytGraph->SetLogStartY(0.01);
    ytGraph->SetLogEndY(100);
    // Attached after the properties are set, so the setup above cannot run these handlers.
    ytGraph->onZoomSet = [this](TObject* S) { ytGraphZoomSet(S); };
    ytGraph->OnParmChange = [this](TObject* S) { ytGraphParmChange(S); };

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

void TytForm::FormCreate(TObject*) {
    TimeBaseMs = 10;
    StopRequest = true;
    Paused = false;
    Frame.FormCreate();  // FileName empty, caption CapName + "[ ]"
}

void TytForm::FormPaint(TObject*) { Frame.FormPaint(); }

// Closing can happen inside a loop's message processing, with that loop still on the call stack.
// StopRequest makes it end once control returns to it.
void TytForm::FormClose(TObject*, TCloseAction&) {
    StopRequest = true;
    Paused = false;
    Frame.FormClose();
}

// TimerSpin and TimeModeBtn are left out on purpose of this set: they are locked by recording or
// loaded data and stay locked after the loop, until eject. RecControl and CloseBtn stay usable so
// that a running loop can be ended.
void TytForm::EnableControls(bool On) {
    MeasBtn->SetEnabled(On);
    ZoomFullBtn->SetEnabled(On);
    ZoomNormBtn->SetEnabled(On);
    ZoomInBtn->SetEnabled(On);
    ZoomLightBtn->SetEnabled(On);
    DotJoinBtn->SetEnabled(On);
    HelpBtn->SetEnabled(On);
}

// Now() counts in days, so the difference times 86400000 is milliseconds. Messages are processed
// at least once per call, even with a time base of 0, which keeps the stop key working. TimeBaseMs
// is read anew on each pass, so a change made by a handler counts for the wait in progress.
bool TytForm::WaitTimeBase(bool StopTest) {
    const TDateTime T0 = Now();
    for (;;) {
        Application->ProcessMessages();
        if (StopTest && StopRequest) return false;
        if ((Now() - T0) * 86400000.0 >= TimeBaseMs) return true;
    }
}

void TytForm::RecordLoop() {
    EnableControls(false);
    ytGraph->SetStartRec(true);
    SetCaption(CapName);
    // Cleared before the loop, since it is true at start-up and after an earlier stop; left set,
    // it would end the recording in the first wait.
    StopRequest = false;
    Busy = true;
    TraceStep("record begin");
    int i = 0, j = 0;
    do {
        // A pause skips the writing but not the counters, so the signals move on unseen: pausing
        // for 90 steps resumes a quarter turn later in the sine, and the paused steps count
        // towards MaxRecordSteps.
        if (!StopRequest && !Paused) {
            TSignals S = RecordSignals(i, j);
            ytGraph->SetBuffer(S.Ch[0], S.Ch[1], S.Ch[2], S.Ch[3]);
        }
        if (++i == 360) i = 0;
        // With the stop test on, a stop is noticed during the wait, so even a time base of 100
        // seconds does not delay the end of a recording.
        if (!WaitTimeBase(true)) break;
        ++j;
    } while (j < MaxRecordSteps);
    Busy = false;
    ytGraph->SetStartRec(false);
    EnableControls(true);
    TraceStep("record end " + std::to_string(ytGraph->BufferFill()));
}

void TytForm::PlayLoop() {
    EnableControls(false);
    ytGraph->SetStartPlay(true);
    SetCaption(CapName);
    StopRequest = false;
    Busy = true;
    TraceStep("play begin");
    do {
        // StepForw returns false when playback can go no further, which becomes the stop request.
        // While paused it is not called, so the view stands still and the loop just keeps waiting.
        if (!StopRequest && !Paused) StopRequest = !ytGraph->StepForw();
        // The stop test is off here, so the current wait runs its full time base before the loop
        // condition looks at StopRequest.
        WaitTimeBase(false);
    } while (!StopRequest);
    // Playback may end by itself with the play key still pressed, so the keys are released here.
    RecControl->SetBtnDown({});
    Busy = false;
    ytGraph->SetStartPlay(false);
    EnableControls(true);
    TraceStep("play end");
}

void TytForm::FastForwardLoop() {
    StopRequest = false;
    ytGraph->StartForw(true);
    do {
        // The assignment has to come before the message processing. A key release handled there
        // sets StopRequest, and the loop condition sees it; in the reverse order the result of
        // StepForw would overwrite the request.
        StopRequest = !ytGraph->StepForw();
        Application->ProcessMessages();
    } while (!StopRequest);
    ytGraph->StartForw(false);
    TraceStep("forward end " + FloatToStr(ytGraph->DispStart()));
}

// Mirrors FastForwardLoop with the same order of step and message processing. Neither waits for
// the time base, and neither sets Busy or calls EnableControls.
void TytForm::FastBackwardLoop() {
    StopRequest = false;
    ytGraph->StartBack(true);
    do {
        StopRequest = !ytGraph->StepBack();
        Application->ProcessMessages();
    } while (!StopRequest);
    ytGraph->StartBack(false);
    TraceStep("backward end " + FloatToStr(ytGraph->DispStart()));
}

void TytForm::RecControlBtnDown(TObject*, TrcBtnType Button) {
    switch (Button) {
        case rcPlay: PlayLoop(); break;
        case rcPause: Paused = true; break;
        case rcStop: StopRequest = true; break;
        case rcPgPrev:
            ytGraph->PageBack();
            TraceStep("page " + FloatToStr(ytGraph->DispStart()));
            break;
        case rcPgNext:
            ytGraph->PageForw();
            TraceStep("page " + FloatToStr(ytGraph->DispStart()));
            break;
        case rcStepBack: FastBackwardLoop(); break;
        case rcStepForw: FastForwardLoop(); break;
        case rcRecord:
            // Locked for as long as the buffer belongs to this recording. RecordLoop does not
            // unlock them when it returns; the eject key does.
            TimerSpin->SetEnabled(false);
            TimeModeBtn->SetEnabled(false);
            RecordLoop();
            break;
        case rcEject:
            StopRequest = true;
            // An interrupted loop is still on the call stack and switches these off only after
            // this handler returns, so they are switched off here, before the buffer is emptied.
            if (Busy) {
                ytGraph->SetStartRec(false);
                ytGraph->SetStartPlay(false);
            }
            ytGraph->SetBufferFill(0);  // the recording is discarded
            TimerSpin->SetEnabled(true);
            TimeModeBtn->SetEnabled(true);
            TraceStep("eject " + std::to_string(ytGraph->BufferFill()));
            break;
    }
}

// For the record and step keys, letting go is what ends the loop that the press started. Releasing
// pause just lets the running loop continue.
void TytForm::RecControlBtnUp(TObject*, TrcBtnType Button) {
    switch (Button) {
        case rcPause: Paused = false; break;
        case rcPlay:
        case rcPgPrev:
        case rcPgNext:
        case rcStepBack:
        case rcStepForw:
        case rcRecord: StopRequest = true; break;
        case rcStop:
        case rcEject: break;
    }
}

// The row's integer is milliseconds while the graph wants seconds: "20 msec | 20" gives TimeBaseMs
// 20 and a graph time base of 0.02.
void TytForm::TimerSpinChanged(TObject*) {
    TimeBaseMs = TimerSpin->PosInteger();
    ytGraph->SetTimeBase(TimeBaseMs * 0.001);
    TraceStep("timebase " + std::to_string(TimeBaseMs));
}

void TytForm::TimeModeBtnDown(TObject*) { ytGraph->SetDateTime(false); }
void TytForm::TimeModeBtnUp(TObject*) { ytGraph->SetDateTime(true); }
void TytForm::DotJoinBtnDown(TObject*) { ytGraph->SetJoined(true); }
void TytForm::DotJoinBtnUp(TObject*) { ytGraph->SetJoined(false); }
void TytForm::MeasBtnClick(TObject*) { ytGraph->SetMeasEnable(MeasBtn->Down()); }
void TytForm::ZoomNormBtnClick(TObject*) { ytGraph->SetZoomMode(zmNormal); }
void TytForm::ZoomFullBtnClick(TObject*) { ytGraph->SetZoomMode(zmFull); }
void TytForm::ZoomInBtnClick(TObject*) { ytGraph->SetZoomMode(zmZoomed); }
void TytForm::ZoomLightBtnMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ytGraph->SetZoomLight(true); }
void TytForm::ZoomLightBtnMouseUp(TObject*, TMouseButton, TShiftState, int, int) { ytGraph->SetZoomLight(false); }

void TytForm::FollowZoomMode() {
    switch (ytGraph->ZoomMode()) {
        case zmNormal: ZoomNormBtn->SetDown(true); break;
        case zmFull: ZoomFullBtn->SetDown(true); break;
        case zmZoomed: ZoomInBtn->SetDown(true); break;
    }
}

void TytForm::ytGraphZoomSet(TObject*) { FollowZoomMode(); }

void TytForm::ytGraphParmChange(TObject*) {
    FollowZoomMode();
    // whole milliseconds, rounded, so that a row's time base gives back the
    // row's integer; a file's huge time base stays within the integer range
    Double Ms = ytGraph->TimeBase() * 1000.0;
    // Written as a negated comparison so that NaN is caught together with negative values; Ms < 0
    // would let NaN through to the integer conversion.
    if (!(Ms >= 0)) Ms = 0;
    // Converting a double beyond the int range is undefined, so the cap comes first: 1e9 seconds
    // would be 1e12 ms and becomes 2147483647.
    if (Ms > Double(std::numeric_limits<int>::max())) Ms = Double(std::numeric_limits<int>::max());
    TimeBaseMs = int(std::nearbyint(Ms));
    TimerSpin->SetPosInteger(TimeBaseMs);
    // Samples in the buffer were taken at one fixed time base, so it may not be changed under
    // them. This gives loaded data the same lock as a recording.
    if (ytGraph->BufferFill() > 0 || ytGraph->StartRec()) {
        TimerSpin->SetEnabled(false);
        TimeModeBtn->SetEnabled(false);
    }
}

void TytForm::HelpBtnClick(TObject*) {
    // The fast stepping loops leave this button enabled, so one of them may be running and has to
    // be told to end.
    StopRequest = true;
    Paused = false;
    if (FilePrint) Frame.ShowModal(FilePrint);
}

void TytForm::CloseBtnClick(TObject*) {
    StopRequest = true;
    Paused = false;
    Frame.CloseButtonClick(CloseBtn);
}

// ---------------------------------------------------------------------------

void CreateForms() {
    // The main form comes before the dialog, which is why HelpBtnClick tests FilePrint for null.
    // The about box is made with new instead of CreateForm, so DoCreate is called by hand, and it
    // is handed to the frame last, once complete.
    Application->CreateForm(ytForm);
    Application->CreateForm(FilePrint);
    AboutBox = new Demo::TAboutBox(Application, "yt-Graph Demo (TytGraph-VCL)", HelpText(), "HelpBtn");
    AboutBox->DoCreate();
    ytForm->Frame.AboutBox = AboutBox;
}

}  // namespace Timetrace
