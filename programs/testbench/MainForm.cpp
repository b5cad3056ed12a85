/*
 * Runs the main window of the demo program from a single catalogue of toolbar buttons. Each entry
 * supplies a button's name, place and hint and, for most of them, the class name of a
 * demonstration form. A click looks up the entry by button name, finds the form's factory by class
 * name, shows the form modally and deletes it afterwards. Two macros expand one shared button list
 * into the click handlers and their wiring, so the names in that list, the catalogue and the form
 * table have to agree. Around this the window shows hints in a status bar, refreshes memory
 * readings on a timer, and brings up the about box on its first paint and on closing.
 */
#include "MainForm.h"

#include <map>

#include "BevelForm.h"
#include "BoxLineForm.h"
#include "Brakoninfo.h"
#include "ComPortForm.h"
#include "CommandKeyForms.h"
#include "Dialogs.h"
#include "DisplayForms.h"
#include "FifoForm.h"
#include "GamePortForm.h"
#include "GaugeForms.h"
#include "KeyBoardForm.h"
#include "IniFileForm.h"
#include "LedCheckForm.h"
#include "LedTastForm.h"
#include "MultiBmpForm.h"
#include "NumEditForm.h"
#include "PlaySoundForm.h"
#include "PanelMeterForms.h"
#include "Poti270Form.h"
#include "PotiLinForm.h"
#include "RollFormForm.h"
#include "RotLabelForm.h"
#include "RoundMeterForms.h"
#include "Schalt270Form.h"
#include "SchaltLinForm.h"
#include "SchalterForm.h"
#include "SliderForm.h"
#include "SmartTimeForm.h"
#include "SpinForms.h"
#include "StrokeTextForm.h"
#include "SysInfoForm.h"
#include "SysUtils.h"
#include "TasterForm.h"
#include "TextScrollForm.h"
#include "TextSpinForm.h"
#include "TestbenchTrace.h"
#include "ToolGlyphs.h"

namespace VandorT {

TMainForm* MainForm = nullptr;

namespace {
// Columns of the two rows (the second row from the eleventh column on sits one
// pixel further right).
constexpr int Col1[] = {4, 33, 62, 91, 120, 149, 178, 207, 236, 265, 293, 322, 351, 380, 409, 438, 467, 496, 525, 555, 585, 619};
// Both arrays need 22 values, one for each entry of their row, as Catalogue reads them by the
// row's loop index. The shift of one pixel ends at the nineteenth column: 555, 585 and 619 are the
// same in both rows.
constexpr int Col2[] = {4, 33, 62, 91, 120, 149, 178, 207, 236, 265, 294, 323, 352, 381, 410, 439, 468, 497, 526, 555, 585, 619};
}  // namespace

const std::vector<TCatalogueEntry>& Catalogue() {
    // Built on the first call and never changed afterwards, so references and pointers to its
    // entries, such as those EntryOf returns, stay valid until the program ends.
    static const std::vector<TCatalogueEntry> List = [] {
        // The parts of an entry that are written by hand; row, left edge and width are added
        // below. A bar in Hint separates the short hint from the long one, and a \r breaks the
        // short one into lines. An empty FormClass marks a button that opens no demonstration
        // form.
        struct TRaw {
            const char* Button;
            const char* Hint;
            const char* FormClass;
        };
        // The position in this list decides the column on screen: the third entry, LedTastBtn,
        // gets Col1[2] = 62. An entry added or removed here needs the same change in Col1 and in
        // the loop limit of 22.
        static const TRaw Row1[] = {
            {"Bevel3DBtn", "TBevel3D|Bevel, Text, Label und Schaltfunktionen", "TBevelDemo"},
            {"LedCheckBtn", "TLedCheck|TLedCheck: Led Button als LED, Button, CheckBox und RadioButton", "TLedCheckDemo"},
            {"LedTastBtn", "TLedButton|rechteckige und runde Led, blinkend und Schaltfunktion", "TLedTastDemo"},
            {"SchiebeSchBtn", "TSlideButton|Schiebeschalter mit 2 Stellungen", "TSchalterDemo"},
            {"TasterBtn", "TPictButton|Schalter mit 1, 2, oder 3 Textzeilen, alternativ 1 Bitmap. Beleuchtet und blinkend.", "TTasterDemo"},
            {"TextSpinBtn", "TTextSpin|Spin-Element mit belibig vielen Positionen. Jede Position hat eigenen Text. Konvertierung von Integer, Float und Color", "TTextSpinDemo"},
            {"SliderBtn", "TSlider|TSlider Poti oder Schalter/Selector", "TSliderDemo"},
            {"SchaltLinBtn", "TSelectorSlide|Schiebeschalter mit bis zu 20 Positionen. Jede Position mit eigenem Text. Konvertierung von Integer, Float und Color", "TSchaltLinDemo"},
            {"Schalt270Btn", "TSelector270|Drehschalter mit bis zu 20 Positionen. Jede Position mit eigenem Text. Konvertierung von Integer, Float und Color", "TSchalt270Demo"},
            {"PotiLinBtn", "TPotiSlide|SchiebePoti mit linearer oder logarithmischer Funktion bzw. Skalenteilung", "TPotiLinDemo"},
            {"Poti270Btn", "TPoti270|DrehPoti mit linearer oder logarithmischer Funktion bzw. Skalenteilung", "TPoti270Demo"},
            {"Spin7sBtn", "TSpin7Seg|Daumenradschalter mit dezimaler, hexadezimaler und aplhabet. Anzeige. Mit/ohne Anschlag", "TSpin7SegDemo"},
            {"Disp7sBtn", "TDisp7Seg|7Segment Display mit 1..8 Stellen und 2 abschaltbare Leds", "TDisp7sDemo"},
            {"MagicEyeBtn", "TMagicEye|Bargraph/Gauge (Fuellstand Anzeige) mit variablen Anfangs- und Endwerten.", "TMagicEyeDemo"},
            {"MeterHBtn", "TMeterPanelH|Anzeigeinstrument linear oder logarithmisch mit 2 abschaltbaren Leds. Overrange Detector mit Anzeige.", "TMeterHDemo"},
            {"MeterVBtn", "TMeterPanelV|Anzeigeinstrument linear/logarithmisch. Umschaltbar: Skala, Bargraph, Ledbar. 2 abschaltb. Leds. Overr. Detector mit Anzeige.", "TMeterVDemo"},
            {"Meter120Btn", "TMeter120|Instrument linear/logarithmisch. 120grad Skala. In 90grad-Schritten drehbar. 2 abschaltb. Leds. Overr. Detector mit Anzeige.", "TMeter120Demo"},
            {"Meter180Btn", "TMeter180|Instrument. 180grad Skala. In 90grad-Schritten drehbar. 2 abschaltb. Leds. Abschb. dig. Anzeige. Overr. Detector mit Anzeige.", "TMeter180Demo"},
            {"Meter270Btn", "TMeter270|Instrument 270grad Skala.  Abschaltb. Digital Anz. 2 abschaltb. Leds. Overr. Detector mit Anzeige.", "TMeter270Demo"},
            {"Meter360Btn", "TMeter360|Instrument 360grad Skala.  Abschaltb. Digital Anz. 2 abschaltb. Leds. Lin/Log", "TMeter360Demo"},
            {"TextScrollBtn", "TTextSrcoll|TTextSrcoll", "TTextSrcollDemo"},
            {"AboutBtn", "Vandor Info", ""},
        };
        // Col2 supplies the columns in the same way. The umlauts in the PlaySoundBtn hint are
        // written as UTF-8 byte escapes; a digit or a letter from a to f directly behind such an
        // escape would be read as part of it.
        static const TRaw Row2[] = {
            {"SerieSpinBtn", "TSerieSpin|Anreihbares Spinelement. Funktionen kompatibel zu TTextSpin", "TSerieSpinDemo"},
            {"RotLabelBtn", "TRotLabel|3D-Labels rotierbar in 1grad Schritten. Rotateable in 1degree steps", "TRotLabelDemo"},
            {"IniFileBtn", "TIniFile|Lese und Schreiben von Windows-Inifiles", "TIniFileDemo"},
            {"KeyBrdBtn", "TAlphaBar|Mausbedienbare Tastatur oder Tastenstreifen", "TKeyBoardDemo"},
            {"FiFoBtn", "TFiFo|Textfeld mit FirstIn-FirstOut aehnlicher Funktion. Bis zu 255 Zeichen", "TFifoDemo"},
            {"NumEditBtn", "TNumEdit|Integer und Float Editfeld mit Min/Max Eingabeabpruefung", "TNumEditDemo"},
            {"JoyStickBtn", "TJoyStick|Mausbedienbarer Joystick mit 8 Richtungen", "TJoyStickDemo"},
            {"LeftRightBtn", "TLeftRight|Links-Rechts Befehlstaste", "TLeftRightDemo"},
            {"UpDownBtn", "TUpDown|Auf-Abwaerts Befehlstaste", "TUpDownDemo"},
            {"GaugeBtn", "TGaugeGp|TGaugeGp : Universal Gauge in Prozent", "TGaugeDemo"},
            {"GlyphBtn", "TMultiGlyph|TMultiGlyph: Show multiple Glyphs up to 32, also animated", "TMultiBmpDemo"},
            {"GameBtn", "TGamePort\rJoystick\rInterface|TGamePort: Gameport Controller und Interface", "TGamePortDemo"},
            {"ComPortBtn", "TComPort|Dialog zum Einstellen, Senden und Empfangen der seriellen Schnittstellen. ", "TComPortDemo"},
            {"StrokeBtn", "TStroke|Bevel/Schild mit Vektorzeichensatz, beliebig dreh, spiegel und zoombar", "TStrokeTextDlg"},
            {"PlaySoundBtn", "TPlaySound|Einfache Komponente zur Ausgabe von Sprach- und Musikkonserven. Ausgabe von Warnungen etc. Ben\xC3\xB6tigt SoundBlaster o.\xC3\xA4. ", "TPlaySoundDemo"},
            {"SmartTimeBtn", "TSmartTimer|TSmartTimer fast beliebige Anzahl installierbarer Timer", "TSmartTimeDemo"},
            {"RollFormBtn", "TRollForm\rTRollBar|TRollForm: Formular Roller. TRollBar: Component-Roller. ", "TRollFormDemo"},
            {"SysInfBtn", "TSysInfo|TSysInfo System Information", "TSysInfoDemo"},
            {"ShadeBtn", "", ""},
            {"CtrlTimBtn", "TCtrlTimer|TCtrlTimer programmierbare Zeitschaltuhr", "TCtrlTimDemo"},
            {"BoxLineBtn", "TBoxLine|TBoxLine", "TBoxLineDemo"},
            {"ExitBtn", "Beenden|", ""},
        };
        std::vector<TCatalogueEntry> L;
        for (int i = 0; i < 22; ++i) L.push_back({Row1[i].Button, 1, Col1[i], 30, Row1[i].Hint, Row1[i].FormClass});
        for (int i = 0; i < 22; ++i) {
            // Converted to std::string because comparing two char pointers with == would compare
            // addresses, not text. This one button is 35 wide, the others 30.
            bool Ini = std::string(Row2[i].Button) == "IniFileBtn";
            L.push_back({Row2[i].Button, 2, Col2[i], Ini ? 35 : 30, Row2[i].Hint, Row2[i].FormClass});
        }
        return L;
    }();
    return List;
}

namespace {
// The demonstration forms built into this program, by form class.
const std::map<std::string, TDemoForm>& DemoForms() {
    // The keys must match the catalogue's FormClass texts letter for letter, including spellings
    // such as "TTextSrcollDemo"; with a key that differs, the button's click would silently do
    // nothing.
    static const std::map<std::string, TDemoForm> Forms = {
        {"TBevelDemo", DemoFormOf(BevelDemo)},
        {"TBoxLineDemo", DemoFormOf(BoxLineDemo)},
        {"TComPortDemo", DemoFormOf(ComPortDemo)},
        {"TCtrlTimDemo", DemoFormOf(CtrlTimDemo)},
        {"TDisp7sDemo", DemoFormOf(Disp7sDemo)},
        {"TFifoDemo", DemoFormOf(FifoDemo)},
        {"TGamePortDemo", DemoFormOf(GamePortDemo)},
        {"TGaugeDemo", DemoFormOf(GaugeDemo)},
        {"TJoyStickDemo", DemoFormOf(JoyStickDemo)},
        {"TKeyBoardDemo", DemoFormOf(KeyBoardDemo)},
        {"TLeftRightDemo", DemoFormOf(LeftRightDemo)},
        {"TIniFileDemo", DemoFormOf(IniFileDemo)},
        {"TLedCheckDemo", DemoFormOf(LedCheckDemo)},
        {"TLedTastDemo", DemoFormOf(LedTastDemo)},
        {"TMagicEyeDemo", DemoFormOf(MagicEyeDemo)},
        {"TMeter120Demo", DemoFormOf(Meter120Demo)},
        {"TMeter180Demo", DemoFormOf(Meter180Demo)},
        {"TMeter270Demo", DemoFormOf(Meter270Demo)},
        {"TMeter360Demo", DemoFormOf(Meter360Demo)},
        {"TMeterHDemo", DemoFormOf(MeterHDemo)},
        {"TMeterVDemo", DemoFormOf(MeterVDemo)},
        {"TMultiBmpDemo", DemoFormOf(MultiBmpDemo)},
        {"TNumEditDemo", DemoFormOf(NumEditDemo)},
        {"TPlaySoundDemo", DemoFormOf(PlaySoundDemo)},
        {"TPoti270Demo", DemoFormOf(Poti270Demo)},
        {"TPotiLinDemo", DemoFormOf(PotiLinDemo)},
        {"TRollFormDemo", DemoFormOf(RollFormDemo)},
        {"TRotLabelDemo", DemoFormOf(RotLabelDemo)},
        {"TSchalt270Demo", DemoFormOf(Schalt270Demo)},
        {"TSchaltLinDemo", DemoFormOf(SchaltLinDemo)},
        {"TSchalterDemo", DemoFormOf(SchalterDemo)},
        {"TSerieSpinDemo", DemoFormOf(SerieSpinDemo)},
        {"TSliderDemo", DemoFormOf(SliderDemo)},
        {"TSmartTimeDemo", DemoFormOf(SmartTimeDemo)},
        {"TSpin7SegDemo", DemoFormOf(Spin7SegDemo)},
        {"TStrokeTextDlg", DemoFormOf(StrokeTextDlg)},
        {"TSysInfoDemo", DemoFormOf(SysInfoDemo)},
        {"TTasterDemo", DemoFormOf(TasterDemo)},
        {"TTextSpinDemo", DemoFormOf(TextSpinDemo)},
        {"TTextSrcollDemo", DemoFormOf(TextSrcollDemo)},
        {"TUpDownDemo", DemoFormOf(UpDownDemo)},
    };
    return Forms;
}

// Returns null for a name that is not in the catalogue. The generated click handlers dereference
// the result without a test, so they rely on each button in the macro list having an entry.
const TCatalogueEntry* EntryOf(const std::string& Button) {
    for (const auto& E : Catalogue())
        if (Button == E.Button) return &E;
    return nullptr;
}

// The component's class name: the short part of the hint up to the first line break.
std::string ComponentOf(const TCatalogueEntry& E) {
    std::string S = GetShortHint(E.Hint);
    auto P = S.find('\r');
    return P == std::string::npos ? S : S.substr(0, P);
}

}  // namespace

// Gives null for an unknown class and for the empty FormClass of the about, shading and exit
// buttons. The pointer leads into the static table, so the caller must not delete it.
const TDemoForm* FindDemoForm(const std::string& FormClass) {
    auto It = DemoForms().find(FormClass);
    return It == DemoForms().end() ? nullptr : &It->second;
}

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("MainForm");
    SetCaption("Brakon Computers Vandor Komponenten Demo");
    Font()->SetName("Arial");
    Font()->SetHeight(-13);
    Font()->SetStyle({fsBold});
    SetClientWidth(650);
    SetClientHeight(460);
    SetPosition(poScreenCenter);
    SetWindowState(wsMaximized);

    BackGround = new TBackGround(this);
    BackGround->SetName("BackGround");
    BackGround->SetParent(this);
    // Only a starting place below the 69 pixel high toolbar; FormShow aligns the background to the
    // whole client area.
    BackGround->SetBounds(0, 69, 103, 106);
    BackGround->SetFillDirection(fdLeftToRight);
    BackGround->SetNumberOfColors(64);

    Spy1 = new TSpy(this);
    Spy1->SetName("Spy1");
    Spy1->SetParent(this);
    Spy1->SetBounds(496, 328, 143, 100);

    SpeedPanel = new TPanel(this);
    SpeedPanel->SetName("SpeedPanel");
    SpeedPanel->SetParent(this);
    SpeedPanel->SetAlign(alTop);
    SpeedPanel->SetHeight(69);
    SpeedPanel->SetCaption("");
    SpeedPanel->SetShowHint(true);

    // The buttons are made in catalogue order. Row 1 sits at 4 and row 2 at 36, so the lower row
    // ends at 66, inside the panel's height of 69. The click events are attached further down.
    for (const auto& E : Catalogue()) {
        auto* B = new TSpeedButton(this);
        B->SetName(E.Button);
        B->SetParent(SpeedPanel);
        B->SetBounds(E.Left, E.Row == 1 ? 4 : 36, E.Width, 30);
        B->SetHint(E.Hint);
        TBitmap Glyph;
        DrawToolGlyph(&Glyph, E);
        B->SetGlyph(&Glyph);
        // The glyph bitmap is read as two images side by side, so DrawToolGlyph has to fill both
        // halves.
        B->SetNumGlyphs(2);
        // The vector only refers to the buttons, for lookup by name and for wiring; the form owns
        // them as components.
        Buttons.push_back(B);
    }

    StatusBar = new TPanel(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetHeight(19);
    StatusBar->SetAlignment(taLeftJustify);
    StatusBar->SetCaption("");
    StatusBar->Font()->SetName("Arial");
    StatusBar->Font()->SetHeight(-11);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(4, 390, 125, 47);
    Panel1->SetCaption("");
    Panel1->Font()->SetName("Arial");
    Panel1->Font()->SetHeight(-11);
    Panel1->Font()->SetStyle({});
    // Value marks a reading: it is right-aligned and red so that changing figures keep their right
    // edge. Auto size is switched off first, otherwise the label would shrink to its caption and
    // lose the given width.
    auto MakeLabel = [this](const char* Name, int L, int T, int W, const char* Caption, bool Value) {
        auto* Lb = new TLabel(this);
        Lb->SetName(Name);
        Lb->SetParent(Panel1);
        Lb->SetAutoSize(false);
        Lb->SetBounds(L, T, W, 14);
        Lb->SetCaption(Caption);
        if (Value) {
            Lb->SetAlignment(taRightJustify);
            Lb->Font()->SetColor(clRed);
        }
        return Lb;
    };
    Label1 = MakeLabel("Label1", 4, 3, 50, "SysMem  :", false);
    Label2 = MakeLabel("Label2", 4, 17, 50, "FreeMem :", false);
    Label3 = MakeLabel("Label3", 4, 31, 50, "MemUsed:", false);
    // The three "%" captions are shown until the first SmartTimer event replaces them.
    MemTot = MakeLabel("MemTot", 54, 3, 67, "%", true);
    MemFree = MakeLabel("MemFree", 54, 17, 67, "%", true);
    MemUsed = MakeLabel("MemUsed", 54, 31, 67, "%", true);

    LedCheck1 = new TLedCheck(this);
    LedCheck1->SetName("LedCheck1");
    LedCheck1->SetParent(this);
    LedCheck1->SetBounds(4, 74, 79, 25);
    LedCheck1->SetCheckMode(lcCheckBox);
    LedCheck1->SetLedShape(ledCircle);
    LedCheck1->SetLedCol(clRed);
    LedCheck1->SetLedSize(8);
    LedCheck1->SetLedBlink(false);
    LedCheck1->SetCaption("german");
    LedCheck1->SetCaption1("english");
    LedCheck1->SetCaptPos(orRight);
    LedCheck1->SetChecked(false);
    // Attached after SetChecked, so construction does not run the handler; the separator and date
    // format stay as the program had them until the first click.
    LedCheck1->OnClick = [this](TObject* S) { LedCheck1Click(S); };

    SysInfo = new TSysInfo(this);
    SysInfo->SetName("SysInfo");

    SmartTimer = new TSmartTimer(this);
    SmartTimer->SetName("SmartTimer");
    SmartTimer->SetTime(1000);
    SmartTimer->SetTimerMode(tmTicking);
    SmartTimer->SetCycles(0);
    SmartTimer->TimerEvent = [this](TObject* S, Boolean High) { SmartTimerTimerEvent(S, High); };

    PlaySound1 = new TPlaySound(this);
    PlaySound1->SetName("PlaySound1");
    PlaySound1->SetPlayState(psStopped);
    PlaySound1->SetRepDel(2.0);

    // These three buttons have their own actions and no demonstration form, so they are wired by
    // name here and the macro below takes care of the demo buttons.
    for (TSpeedButton* B : Buttons) {
        const std::string N = B->Name();
        if (N == "AboutBtn")
            B->OnClick = [this](TObject* S) { AboutBtnClick(S); };
        else if (N == "ShadeBtn")
            B->OnClick = [this](TObject* S) { ShadeBtnClick(S); };
        else if (N == "ExitBtn")
            B->OnClick = [this](TObject* S) { ExitBtnClick(S); };
    }
// For a list item SliderBtn this yields Button("SliderBtn")->OnClick with a lambda that calls
// SliderBtnClick. Button gives null for an unknown name and the result is used at once, so the
// list may hold only names of catalogue buttons, and the buttons must exist before this point.
#define VANDOR_T_CONNECT(Btn) Button(#Btn)->OnClick = [this](TObject* S) { Btn##Click(S); };
    VANDOR_T_DEMO_BUTTONS(VANDOR_T_CONNECT)
#undef VANDOR_T_CONNECT

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnShow = [this](TObject* S) { FormShow(S); };
    OnPaint = [this](TObject* S) { FormPaint(S); };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    // Comes last, when the controls and events are all in place.
    Bracket.End();
}

namespace {
// The application's hint event while this form hooks it.
struct THintHook {
    // A named type instead of a lambda, because the destructor has to recognise this handler again
    // inside the std::function and read which form it belongs to.
    TMainForm* Form;
    void operator()(TObject* Sender) const { Form->ShowHint(Sender); }
};
}  // namespace

TMainForm::~TMainForm() {
    // the hint hook must not outlive the form
    if (Application) {
        // target returns null when OnHint is empty or holds a handler of another type. Together
        // with the comparison of Form, this clears the event only if this very form installed it;
        // a hook set later by someone else stays in place.
        const THintHook* H = Application->OnHint.target<THintHook>();
        if (H && H->Form == this) Application->OnHint = nullptr;
    }
}

// Searches the buttons one by one and returns null if none has the name. Upper and lower case
// count.
TSpeedButton* TMainForm::Button(const std::string& Name) const {
    for (TSpeedButton* B : Buttons)
        if (B->Name() == Name) return B;
    return nullptr;
}

void TMainForm::FormCreate(TObject*) {
    Application->OnHint = THintHook{this};
}

// Reached through THintHook whenever the application's hint changes. An empty hint empties the
// status bar, so old text does not linger.
void TMainForm::ShowHint(TObject*) {
    StatusBar->SetCaption(Application->Hint());
    VandorTrace("Status", Application->Hint());
}

void TMainForm::FormShow(TObject*) {
    // The file is named before the state starts the playback, since the state change acts on the
    // file set at that time. FormClose keeps the same order.
    PlaySound1->SetWaveFile("rooster.wav");
    PlaySound1->SetPlayState(psStartExit);
    BackGround->SetAlign(alClient);
    TraceForm(this);
}

void TMainForm::ShowAboutBox() {
    // The test for Visible keeps a box that is already up from being shown modally a second time,
    // for instance when the form is closed while the first-paint box is open. Without a box
    // nothing happens.
    if (AboutBox && !AboutBox->Visible()) ShowModalOf(AboutBox);
}

void TMainForm::FormPaint(TObject*) {
    // Lets just the first paint through. Nothing here resets the flag, so later paints return at
    // once.
    if (AboutShown) return;
    // set first: the box's own loop repaints this form meanwhile
    AboutShown = true;
    // the background and the eyes lie on this form: painted before the box
    // comes up, they show around it rather than an empty form
    PaintControls();
    // Modal, so this first paint handler does not return until the user has closed the box.
    ShowAboutBox();
}

// The close action is left as it came, so the form closes in its default way once the about box
// has been dismissed.
void TMainForm::FormClose(TObject*, TCloseAction&) {
    PlaySound1->SetWaveFile("dog1.Wav");
    PlaySound1->SetPlayState(psStartExit);
    BackGround->SetVisible(false);
    // the form without its background, the eyes whole, before the box comes up
    Repaint();
    ShowAboutBox();
}

// Evaluate is set before the three texts are read; keep that order so that the labels show the
// readings of this event.
void TMainForm::SmartTimerTimerEvent(TObject*, Boolean) {
    SysInfo->SetEvaluate(true);
    MemTot->SetCaption(SysInfo->SysMem());
    MemFree->SetCaption(SysInfo->SysMemFree());
    MemUsed->SetCaption(SysInfo->SysMemUsed());
}

void TMainForm::LedCheck1Click(TObject*) {
    // Checked means English. The separator and the date format are global settings of SysUtils, so
    // the change reaches number and date conversions in the demonstration forms too: one and a
    // half becomes "1.5" or "1,5". Text already on screen is not converted again by this handler.
    english = LedCheck1->Checked();
    if (english) {
        DecimalSeparator = '.';
        ShortDateFormat = "mm/dd/yy";
    } else {
        DecimalSeparator = ',';
        ShortDateFormat = "dd.mm.yy";
    }
}

// Each click turns the fill direction one step, and the step that completes the turn also changes
// the begin colour. Starting from left to right with a blue begin colour, clicks 1 to 3 change the
// direction only, click 4 returns to left to right in red, click 8 brings lime and click 12 is
// back at blue.
void TMainForm::ShadeBtnClick(TObject*) {
    switch (BackGround->FillDirection()) {
        case fdLeftToRight: BackGround->SetFillDirection(fdTopToBottom); break;
        case fdTopToBottom: BackGround->SetFillDirection(fdRightToLeft); break;
        case fdRightToLeft: BackGround->SetFillDirection(fdBottomToTop); break;
        default: {
            BackGround->SetFillDirection(fdLeftToRight);
            TColor C = BackGround->BeginColor();
            // Blue becomes red, red becomes lime, and lime or a colour outside this cycle becomes
            // blue.
            BackGround->SetBeginColor(C == clBlue ? clRed : C == clRed ? clLime : clBlue);
            break;
        }
    }
}

void TMainForm::AboutBtnClick(TObject*) {
    // Shows the box on request, independent of AboutShown, so the button works however often it is
    // pressed.
    if (AboutBox) ShowModalOf(AboutBox);
}

// Goes through Close and not straight to the end of the program, so FormClose still plays its
// sound and shows the about box.
void TMainForm::ExitBtnClick(TObject*) { Close(); }

// A demonstration form lives only for one modal run: created here, shown, and deleted when the
// user closes it. The next click therefore starts with a new form and its default settings.
void TMainForm::OpenDemo(const TCatalogueEntry& Entry) {
    const TDemoForm* D = FindDemoForm(Entry.FormClass);
    if (!D) return;  // the about, shading and exit buttons open no form
    ShowModalOf(D->Create(Application));
    // Asked again after the modal run, because the form may have gone in the meantime; null then
    // means there is nothing left to delete.
    if (TForm* F = D->Current()) {
        // The table's pointer is dropped before the delete, so that nothing can reach the form
        // through it while it is being destroyed. F keeps the address for the delete.
        D->Forget();
        delete F;
    }
}

// Writes one handler for each button in the list: SliderBtn becomes TMainForm::SliderBtnClick,
// which opens the entry named "SliderBtn". A new demo needs its name in VANDOR_T_DEMO_BUTTONS, a
// catalogue entry with the same button name, and a line in DemoForms for its form class.
#define VANDOR_T_DEFINE(Btn) \
    void TMainForm::Btn##Click(TObject*) { OpenDemo(*EntryOf(#Btn)); }
VANDOR_T_DEMO_BUTTONS(VANDOR_T_DEFINE)
#undef VANDOR_T_DEFINE

}  // namespace VandorT
