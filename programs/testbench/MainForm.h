// vanmain: the main form of the component test program. Its tool bar is the
// catalogue of the library's components: each button opens the component's
// demonstration form modally (created when pressed, freed when closed). The
// form also switches the library's language and the process's number and
// date formats, shows the machine's memory once a second, plays a sound when
// shown and when closing, and shows the about box at the first paint and at
// exit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Playsnd.h"
#include "StdCtrls.h"
#include "Sysctrl.h"
#include "Tasten.h"
#include "Vandor.h"
#include "Vndmisc2.h"

namespace VandorT {

// One button of the tool bar. FormClass is the demonstration form the button
// opens; empty for the about, shading and exit buttons.
struct TCatalogueEntry {
    const char* Button;
    int Row;   // 1 or 2
    int Left;
    int Width;
    const char* Hint;
    const char* FormClass;
};
// The 44 buttons in tool-bar order.
const std::vector<TCatalogueEntry>& Catalogue();

// A demonstration form that is built: creating it stores it in its module's
// global pointer, which is set while the form exists.
struct TDemoForm {
    std::function<TForm*(TComponent*)> Create;
    std::function<TForm*()> Current;  // the module's pointer
    std::function<void()> Forget;     // clears the module's pointer
};
template <class F> TDemoForm DemoFormOf(F*& Ref) {
    return {[&Ref](TComponent* Owner) -> TForm* { return Ref = new F(Owner); },
            [&Ref]() -> TForm* { return Ref; }, [&Ref] { Ref = nullptr; }};
}
// The demonstration form of FormClass (every catalogue entry that names one
// has its form), nullptr for any other name.
const TDemoForm* FindDemoForm(const std::string& FormClass);

// The button handlers that open a demonstration form, by button name.
#define VANDOR_T_DEMO_BUTTONS(X)                                                                              \
    X(Bevel3DBtn) X(LedCheckBtn) X(LedTastBtn) X(SchiebeSchBtn) X(TasterBtn) X(TextSpinBtn) X(SliderBtn)       \
    X(SchaltLinBtn) X(Schalt270Btn) X(PotiLinBtn) X(Poti270Btn) X(Spin7sBtn) X(Disp7sBtn) X(MagicEyeBtn)      \
    X(MeterHBtn) X(MeterVBtn) X(Meter120Btn) X(Meter180Btn) X(Meter270Btn) X(Meter360Btn) X(TextScrollBtn)    \
    X(SerieSpinBtn) X(RotLabelBtn) X(IniFileBtn) X(KeyBrdBtn) X(FiFoBtn) X(NumEditBtn) X(JoyStickBtn)         \
    X(LeftRightBtn) X(UpDownBtn) X(GaugeBtn) X(GlyphBtn) X(GameBtn) X(ComPortBtn) X(StrokeBtn)                \
    X(PlaySoundBtn) X(SmartTimeBtn) X(RollFormBtn) X(SysInfBtn) X(CtrlTimBtn) X(BoxLineBtn)

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);
    ~TMainForm() override;

    TBackGround* BackGround = nullptr;
    TSpy* Spy1 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* StatusBar = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* MemTot = nullptr;
    TLabel* MemFree = nullptr;
    TLabel* MemUsed = nullptr;
    TLedCheck* LedCheck1 = nullptr;
    TSysInfo* SysInfo = nullptr;
    TSmartTimer* SmartTimer = nullptr;
    TPlaySound* PlaySound1 = nullptr;

    // The tool bar's speed buttons in catalogue order, and one by name.
    std::vector<TSpeedButton*> Buttons;
    TSpeedButton* Button(const std::string& Name) const;

    // The about box was shown at the first paint.
    bool AboutShown = false;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ShowHint(TObject* Sender);
    void SmartTimerTimerEvent(TObject* Sender, Boolean BlinkHigh);
    void LedCheck1Click(TObject* Sender);
    void ShadeBtnClick(TObject* Sender);
    void AboutBtnClick(TObject* Sender);
    void ExitBtnClick(TObject* Sender);
#define VANDOR_T_DECLARE(B) void B##Click(TObject* Sender);
    VANDOR_T_DEMO_BUTTONS(VANDOR_T_DECLARE)
#undef VANDOR_T_DECLARE

    // Opens the demonstration form of a catalogue entry modally and frees it
    // afterwards.
    void OpenDemo(const TCatalogueEntry& Entry);

    // How forms are shown modally (tests replace it).
    std::function<TModalResult(TForm*)> ShowModalOf = [](TForm* F) { return F->ShowModal(); };

private:
    void ShowAboutBox();
};

extern TMainForm* MainForm;

}  // namespace VandorT
