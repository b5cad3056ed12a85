// Vndmisc2: game port, version information, single-instance guard and
// program starter, roll-up bar, rotated label, gradient background, pick box,
// data list and form size limiter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Buttons.h"
#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Menus.h"
#include "Messages.h"
#include "StdCtrls.h"
#include "Vandor.h"

#include <cstdint>
#include <string>
#include <vector>

// ==== Section: game port (TGamePort) ====
// Reports the movements and buttons of up to two joysticks as events.
enum TUseDeviceItem { udJoystick1, udJoystick2 };
using TUseDevice = Set<TUseDeviceItem>;
enum TJoyButtonItem { jbButton1, jbButton2, jbButton3, jbButton4 };
using TJoyButton = Set<TJoyButtonItem>;  // the buttons held
enum TJoyButtonChanged { jbcButton1, jbcButton2, jbcButton3, jbcButton4 };
using TJoyMoveEvent = std::function<void(TObject* Sender, Integer x, Integer y, Integer z, TJoyButton Button)>;
using TJoyButtonEvent = std::function<void(TObject* Sender, Integer x, Integer y, Integer z, TJoyButton Button,
                                           TJoyButtonChanged ButtonChanged)>;

class TGamePort : public TComponent {
public:
    explicit TGamePort(TComponent* AOwner);
    ~TGamePort() override;

    void Activate() { SetEnabled(true); }
    void DeActivate() { SetEnabled(false); }

    // A joystick is present (asked each time).
    Boolean PortOk() const;
    Boolean StickOk1() const { return FStickOk1; }
    Boolean StickOk2() const { return FStickOk2; }
    Boolean Enabled() const { return FEnabled; }
    // True captures the sticks of UseDevice; False releases both.
    void SetEnabled(Boolean Value);
    TUseDevice UseDevice() const { return FUseDevice; }
    // Keeps only the requested sticks that are present (stored as given while designing).
    void SetUseDevice(TUseDevice Value);
    TJoyMoveEvent OnJoy1Move, OnJoy2Move;
    TJoyButtonEvent OnJoy1ButtonDown, OnJoy2ButtonDown, OnJoy1ButtonUp, OnJoy2ButtonUp;

    // The hidden window's message handler: the joystick messages become events.
    void WndProc(TMessage& Message);
    HWND Handle() const { return FWindow; }

    static TJoyButton TranslateButton(WPARAM Flags);
    // The highest button whose change flag is set; jbcButton1 when none is.
    static TJoyButtonChanged TranslateButtonChanged(WPARAM Flags);

private:
    void UpdateCoords(int Stick, Integer X, Integer Y, Integer Z);
    void DoJoyMove(int Stick, Integer X, Integer Y, Integer Z, WPARAM Flags);
    void DoJoyButton(int Stick, bool Down, Integer X, Integer Y, Integer Z, WPARAM Flags);

    HWND FWindow = nullptr;
    Word FDevCount = 0;
    Integer x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    Integer dx1 = 0, dy1 = 0, dz1 = 0, dx2 = 0, dy2 = 0, dz2 = 0;
    Boolean FEnabled = false;
    TUseDevice FUseDevice;
    Boolean FStickOk1 = false, FStickOk2 = false;
};
// ==== End section: game port ====

// ==== Section: version information (TVersInfo) ====
// Holds a program's version data; writes it as a 32-bit resource file with a
// version resource (WriteResFile) and shows the about dialog filled with it
// (Execute).
struct TVerNum {
    Integer Num[4] = {0, 0, 0, 0};  // major, minor, release, build
    Integer& operator[](int I) { return Num[I]; }
    Integer operator[](int I) const { return Num[I]; }
};
enum TVos { Windows16, Windows32 };
enum TVft { App, Dll };

// "1.2" -> 1, 2, 0, 0; "1..3" -> 1, 0, 3, 0; other characters are skipped;
// groups after the fourth overwrite the fourth.
void StrToVerNum(const std::string& S, TVerNum& Num);

class TVersInfo : public TComponent {
public:
    explicit TVersInfo(TComponent* AOwner);

    // The whole resource file WriteResFile writes; raises EInOutError when the
    // version data does not fit into its 2048-byte block.
    std::vector<uint8_t> ResFileImage() const;
    // Writes the resource file (next to the old one first, then put in its
    // place, so a failed write keeps the old file); raises EInOutError on an
    // I/O error. ResWrite is False afterwards.
    Boolean WriteResFile();
    // Shows the about dialog modally; True when it was closed with OK.
    Boolean Execute();

    Boolean ResWrite() const { return FResWrite; }
    // Only while designing: True asks "Write <file> file now?" and writes on Yes.
    void SetWrite(Boolean Value);
    std::string Title;
    std::string NameProd2;
    Integer TimeControl = 0;
    std::string ResFilename = "VERSION.RES";
    const std::string& VerNumFile() const { return FVerNumFile; }
    void SetFileVerNum(const std::string& S);
    const std::string& VerNumProd() const { return FVerNumProd; }
    void SetProdVerNum(const std::string& S);
    const TVerNum& FileVerNum() const { return FFileVerNum; }
    const TVerNum& ProdVerNum() const { return FProdVerNum; }
    TVos VFileOS = Windows32;
    TVft VFileType = App;
    std::string Comments;
    std::string NameCompany;
    std::string NameUser;
    std::string FileDescription;
    std::string FileVersion;
    std::string NameInternal;
    std::string Copyright;
    std::string OrgFilename;
    std::string NameProduct;
    std::string ProductVers;

    // The about dialog's lines as Execute fills them.
    static std::string MemoryLine(uint64_t TotalPhysBytes);
    static std::string SystemLine();

private:
    Boolean FResWrite = false;
    std::string FVerNumFile = "0.0.0.0";
    std::string FVerNumProd = "0.0.0.0";
    TVerNum FFileVerNum;
    TVerNum FProdVerNum;
};
// ==== End section: version information ====

// ==== Section: single-instance guard and program starter ====
// Placed twice on a form, or on something that is no form, in the designer.
class TFormNotOwner : public Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "TFormNotOwner"; }
};
class TDuplicateComponent : public Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "TDuplicateComponent"; }
};

using TDuplicate = std::function<void(TObject* Sender, Boolean& AbortInst)>;

// Keeps a program from running twice: when its form has been loaded it takes
// the named mutex of the application's title; when another instance holds it,
// it beeps, can tell the user, fires OnDuplicate and can end this instance.
// The first instance listens on the mutex's instance channel (a local socket
// of the user's); with SwitchToPrev a later one asks it there to restore and
// raise its main form before it ends. When no lock can be had (the user's lock
// folder belongs to another user) the guard says so in a warning box.
class TDoubleInst : public TComponent {
public:
    explicit TDoubleInst(TComponent* AOwner);
    ~TDoubleInst() override;
    void Loaded() override;
    void CheckForPrevious();

    Boolean SwitchToPrev = false;
    std::string InfoText;
    Boolean ShowInfo = false;
    TDuplicate OnDuplicate;
    // The mutex of this instance (0 when none).
    intptr_t MutexHandle() const { return FMutex; }
    // The mutex name: the title's file-name part (after the last \ or :).
    static std::string MutexName(const std::string& Title);
    // With SwitchToPrev: whether the first instance answered the request to
    // come to the front.
    bool Switched() const { return FSwitched; }

protected:
    // Ends this instance: Application->Terminate and ProcessMessages, their
    // exceptions swallowed.
    virtual void EndInstance();

private:
    static void BringMainFormToFront();
    intptr_t FMutex = 0;
    bool FSwitched = false;
};

enum tPriority { prNormal, prLow, prHigh };

// Starts another program (never through a shell) with a priority class;
// optionally waits for it to end.
class TExecExe : public TComponent {
public:
    explicit TExecExe(TComponent* AOwner) : TComponent(AOwner) {}
    // True when the program was started (and, with WaitExe, has ended). An
    // ExeName or WorkDir above 255 characters is refused.
    Boolean StartExe();

    Boolean WaitExe = false;
    std::string ExeName;  // program file and arguments, lower-cased when started
    std::string WorkDir;
    tPriority Priority = prNormal;
};
// ==== End section: single-instance guard and program starter ====

// ==== Section: roll-up bar ====
enum trRollSpeed { trImmediate, trFast, trMedium, trSlow };

// A panel with a title bar of its own (caption, close, roll-up, roll-down and
// menu buttons); it rolls up to its title bar and down to HeightMax, at once
// or in steps, and can be dragged by its title bar.
class TRollBar : public TCustomPanel {
public:
    explicit TRollBar(TComponent* AOwner);
    ~TRollBar() override;

    bool CanClose() const { return FCanClose; }
    void SetCanClose(bool Value);
    bool CanRoll() const { return FCanRoll; }
    void SetCanRoll(bool Value);
    bool CanMove() const { return FCanMove; }
    void SetCanMove(bool Value) { FCanMove = Value; }
    TColor ColCaptBack() const { return FColCaptBack; }
    void SetColBack(TColor Value);
    void SetColCaptBack(TColor Value) { SetColBack(Value); }
    TColor ColCaption() const { return FColCaption; }
    void SetColCaption(TColor Value);
    // The title text (the panel's own caption stays empty).
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    int CapHeight() const { return FCapHeight; }
    void SetCapHeight(int Value);  // 13..20
    int HeightMax() const { return FHeightMax; }
    void SetHeightMax(int Value);
    trRollSpeed RollSpeed() const { return FRollSpeed; }
    void SetRollSpeed(trRollSpeed Value);
    // The menu of the menu button (shown only while one is assigned).
    // The control's popup menu (also opened by a right click); the menu
    // button shows while one is set.
    void SetPopupMenu(TPopupMenu* Value);

    void MoveUp();
    void MoveDown();
    void DrawTitleBar();

    // Read-outs of the state.
    bool Painted() const { return FPainted; }
    bool Rolling() const { return FRolling; }
    bool Dragging() const { return FDragging; }
    int RolledHeight() const { return FRolledHeight; }
    int ButtonSize() const { return FButtonSize; }
    int RollStep() const { return FRollStep; }
    TRect TitleRect() const { return FTitleRect; }
    TSpeedButton* CloseBtn() const { return FCloseBtn; }
    TSpeedButton* RollDownBtn() const { return FRollDownBtn; }
    TSpeedButton* RollUpBtn() const { return FRollUpBtn; }
    TSpeedButton* MenuBtn() const { return FMenuBtn; }

    TNotifyEvent OnUpDown;
    TNotifyEvent OnClose;

    void CloseBtnClick(TObject* Sender);
    void RollDownBtnClick(TObject* Sender);
    void RollUpBtnClick(TObject* Sender);
    void MenuBtnClick(TObject* Sender);
    // The panel's own mouse events (dragging by the title bar).
    void BarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BarMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void BarMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TSpeedButton* MakeButton(const char* Caption, const char* Hint, void (TRollBar::*Handler)(TObject*));
    void StepHeight(int H);
    void ShowRollButtons(bool Down);

    bool FPainted = false;
    bool FRolling = false;
    TRect FTitleRect;
    int FButtonSize = 16;
    int FRollStep = 0;
    bool FDragging = false;
    int FRolledHeight = 18;
    TSpeedButton* FCloseBtn = nullptr;
    TSpeedButton* FRollDownBtn = nullptr;
    TSpeedButton* FRollUpBtn = nullptr;
    TSpeedButton* FMenuBtn = nullptr;
    TPoint FLastPoint;
    bool FCanClose = true;
    bool FCanRoll = true;
    bool FCanMove = false;
    TColor FColCaptBack = clMaroon;
    TColor FColCaption = clYellow;
    std::string FCaption = "RollBar";
    bool FDown = true;
    trRollSpeed FRollSpeed = trImmediate;
    int FCapHeight = 18;
    int FHeightMax = 145;
};
// ==== End section: roll-up bar ====

// ==== Section: rotated label ====
enum T3DEffect { rlNormal, rlLowered, rlRaised, rlShadowed };

// A label that draws its caption turned about the control's centre, with an
// optional raised, lowered or shadowed look and an optional background
// rectangle turned with the text.
class TRotLabel : public TCustomLabel {
public:
    explicit TRotLabel(TComponent* AOwner);

    // Degrees counter-clockwise, always 0..359.
    int rlAngle() const { return FAngle; }
    void SetAngle(int Value);
    // Stores Value (brought into 0..359) without repainting.
    void DirectAngle(int Value);
    T3DEffect rlStyle3D() const { return FStyle3D; }
    void setStyleEffect(T3DEffect Value);
    int rlShOffSetH() const { return FShOffSetH; }
    void SetFhOffSet(int Value);
    int rlShOffSetV() const { return FShOffSetV; }
    void SetFvOffSet(int Value);
    TColor rlShColor() const { return FShColor; }
    void SetShadowColor(TColor Value);
    // True: no background rectangle. (Hides the label's own transparency,
    // which stays switched on.)
    bool rlTransparent() const { return FRlTransparent; }
    void SetTransparent(bool Value);
    // Repaints; usable as a change handler.
    void StyleChanged(TObject* Sender);

protected:
    void Paint() override;

private:
    int FAngle = 0;
    T3DEffect FStyle3D = rlRaised;
    int FShOffSetH = 5;
    int FShOffSetV = -5;
    TColor FShColor = clGray;
    double FDegree;
    double FCos = 1.0, FSin = 0.0;
    bool FRlTransparent = true;
};
// ==== End section: rotated label ====

// ==== Section: gradient background ====
enum TFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };
using TNumberOfColors = int;  // 1..256

// A graphic control filled with a colour gradient in bands. With Realize it
// builds a palette of its own and draws palette-relative colours (this layer
// always shows true colour, so the palette only records the entries).
class TBackGround : public TGraphicControl {
public:
    explicit TBackGround(TComponent* AOwner);
    ~TBackGround() override;

    TFillDirection FillDirection() const { return FFillDirection; }
    void SetFillDirection(TFillDirection Value);
    TColor BeginColor() const { return FBeginColor; }
    void SetBeginColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Realize() const { return FRealize; }
    void SetRealize(bool Value);
    TNumberOfColors NumberOfColors() const { return FNumberOfColors; }
    void SetNumberOfColors(TNumberOfColors Value);
    // Number of bands the gradient is cut into.
    int BandCount() const { return FBandCount; }
    // The off-screen picture of the last paint.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    // The realised palette's entries ($00BBGGRR), empty when none; and how many
    // palettes are alive (0 or 1).
    const std::vector<TColor>& PaletteEntries() const { return FPaletteEntries; }
    int PaletteHandle() const { return FPalette; }
    static int LivePalettes();

protected:
    void Paint() override;

private:
    void MakePalette(int R0, int G0, int B0, int DR, int DG, int DB);
    void DeletePalette();

    TFillDirection FFillDirection = fdTopToBottom;
    TColor FBeginColor = clBlue;
    TColor FEndColor = clBlack;
    bool FAutoSize = false;
    bool FRealize = true;
    int FBandCount = 64;
    TNumberOfColors FNumberOfColors = 64;
    std::unique_ptr<TBitmap> FBitmap;
    std::vector<TColor> FPaletteEntries;
    int FPalette = 0;
};
// ==== End section: gradient background ====

// ==== Section: pick box and data list ====
// An owner-drawn list box whose lines each start with a small button face
// carrying the line's caption from BtnCapts.
class TPickBox : public TCustomListBox {
public:
    explicit TPickBox(TComponent* AOwner);
    ~TPickBox() override;

    TFont* BtnFont() const { return FBtnFont.get(); }
    void SetBtnFont(TFont* Value);
    int BtnWidth() const { return FBtnWidth; }
    void SetBtnWidth(int Value);  // at least 6; smaller values are ignored
    TStringList* BtnCapts() const { return FBtnCapts.get(); }
    void SetBtnCapts(TStrings* Value);

    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    std::unique_ptr<TFont> FBtnFont;
    std::unique_ptr<TFont> FSpareFont;
    int FBtnWidth = 25;
    std::unique_ptr<TStringList> FBtnCapts;
};

// Records of "|"-separated fields in string-list lines; field 0 is the key.
namespace DataListFields {
std::string GetSepStr(const TStrings& List, int Index, int Field);
int IndexOfSep(const TStrings& List, const std::string& Key);
bool AppendSepStr(TStrings& List, int Index, const std::string& S);
bool ChangeSepStr(TStrings& List, int Index, int Field, const std::string& S);
}  // namespace DataListFields

class TDataList : public TStringList {
public:
    TDataList() = default;
    std::string GetSepStr(int Index, int Field) const { return DataListFields::GetSepStr(*this, Index, Field); }
    int IndexOfSep(const std::string& Key) const { return DataListFields::IndexOfSep(*this, Key); }
    bool AppendSepStr(int Index, const std::string& S) { return DataListFields::AppendSepStr(*this, Index, S); }
    bool ChangeSepStr(int Index, int Field, const std::string& S) {
        return DataListFields::ChangeSepStr(*this, Index, Field, S);
    }
};

// A non-visual component holding such records in an owned string list.
class TDataStrings : public TComponent {
public:
    explicit TDataStrings(TComponent* AOwner);
    ~TDataStrings() override;

    TStringList* Data() const { return FData.get(); }
    void SetData(TStrings* Value) { FData->Assign(Value); }
    int Count() const { return FData->Count(); }
    void SetCount(int) {}  // writes are ignored
    TDuplicates Duplicates() const { return FData->Duplicates(); }
    void SetDuplicates(TDuplicates Value) { FData->SetDuplicates(Value); }
    bool Sorted() const { return FData->Sorted(); }
    void SetSorted(bool Value) { FData->SetSorted(Value); }
    TNotifyEvent OnChange() const { return FData->OnChange; }
    void SetOnChange(TNotifyEvent Value) { FData->OnChange = std::move(Value); }
    TNotifyEvent OnChanging() const { return FData->OnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FData->OnChanging = std::move(Value); }

    std::string GetSepStr(int Index, int Field) const { return DataListFields::GetSepStr(*FData, Index, Field); }
    int IndexOfSep(const std::string& Key) const { return DataListFields::IndexOfSep(*FData, Key); }
    bool AppendSepStr(int Index, const std::string& S) { return DataListFields::AppendSepStr(*FData, Index, S); }
    bool ChangeSepStr(int Index, int Field, const std::string& S) {
        return DataListFields::ChangeSepStr(*FData, Index, Field, S);
    }
    void Clear() { FData->Clear(); }
    void Delete(int Index) { FData->Delete(Index); }
    int Add(const std::string& S) { return FData->Add(S); }

private:
    std::unique_ptr<TStringList> FData;
};
// ==== End section: pick box and data list ====

// ==== Section: form size limiter ====
// Keeps its owner form's width and height within limits after every resize
// (it takes over the form's OnResize) and removes the form's maximise button.
class TFormSize : public TComponent {
public:
    explicit TFormSize(TComponent* AOwner);
    ~TFormSize() override;

    int WidthMin() const { return FWidthMin; }
    void SetWidthMin(int Value);
    int WidthMax() const { return FWidthMax; }
    void SetWidthMax(int Value);
    int HeightMin() const { return FHeightMin; }
    void SetHeightMin(int Value);
    int HeightMax() const { return FHeightMax; }
    void SetHeightMax(int Value);
    // Stored only; they do not limit the form.
    int TopMin() const { return FTopMin; }
    void SetTopMin(int Value);
    int TopMax() const { return FTopMax; }
    void SetTopMax(int Value) { FTopMax = Value; }
    int LeftMin() const { return FLeftMin; }
    void SetLeftMin(int Value);
    int LeftMax() const { return FLeftMax; }
    void SetLeftMax(int Value) { FLeftMax = Value; }

    void FormResize(TObject* Sender);
    void SetSize();

    // Fired after each resize of the form, Sender = the form.
    TNotifyEvent OnResize;

private:
    int FWidthMin = -1, FWidthMax = 2147483647;
    int FHeightMin = -1, FHeightMax = 2147483647;
    int FTopMin = -1, FTopMax = 2147483647;
    int FLeftMin = -1, FLeftMax = 2147483647;
    TForm* FForm = nullptr;
};
// ==== End section: form size limiter ====
