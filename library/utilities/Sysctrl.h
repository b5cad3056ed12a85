// Unit Sysctrl: system information (TSysInfo), the notification-area icon
// (TIconize), the mouse-following eyes (TSpy) and the typed stack (TStack).
//
// Unit start (SysctrlInitialization, run on first use) reads the processor
// type and the registered owner and organisation once; unit end clears the
// names. Everything runs on the GUI thread.
#pragma once

#include <memory>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "Menus.h"
#include "Windows.h"

// ---------------------------------------------------------------------------
// Unit start and end
// ---------------------------------------------------------------------------
// The registered owner and organisation of the installation.
extern std::string UserName;
extern std::string CompanyName;
// Idempotent; SysctrlEnsureInitialized starts the unit when it has not run.
void SysctrlInitialization();
void SysctrlFinalization();
void SysctrlEnsureInitialized();
// The processor type read at unit start (386, 486, 586 ...).
Word GetProcessorId();

// ---------------------------------------------------------------------------
// TSysInfo: figures about the machine as ready-to-show texts
// ---------------------------------------------------------------------------
class TSysInfo : public TComponent {
public:
    explicit TSysInfo(TComponent* AOwner);
    ~TSysInfo() override;

    std::string NameUser() const { return UserName; }
    std::string NameComp() const { return CompanyName; }
    const std::string& VersWin() const { return FVersWin; }
    const std::string& CPUtyp() const { return FCPUtyp; }
    const std::string& SysMem() const { return FSysMem; }
    const std::string& SysMemUsed() const { return FSysMemUsed; }
    const std::string& SysMemFree() const { return FSysMemFree; }
    const std::string& DiskSize() const { return FDiskSize; }
    const std::string& DiskSpace() const { return FDiskSpace; }
    TStringList* DriveList() const { return FDriveList.get(); }
    Integer DriveCount() const { return FDriveCount; }
    // The read-only properties ignore writes.
    void SetNameUser(const std::string&) {}
    void SetNameComp(const std::string&) {}
    void SetVersWin(const std::string&) {}
    void SetCPUtyp(const std::string&) {}
    void SetSysMem(const std::string&) {}
    void SetSysMemUsed(const std::string&) {}
    void SetSysMemFree(const std::string&) {}
    void SetDiskSize(const std::string&) {}
    void SetDiskSpace(const std::string&) {}
    void SetDriveList(TStringList*) {}
    void SetDriveCount(Integer) {}

    // Action properties: read False; any write gathers the figures.
    Boolean Evaluate() const { return false; }
    // Version, processor, memory and the drive list.
    void SetEvaluate(Boolean Value);
    Boolean CheckDrive() const { return false; }
    // Size and free space of the current drive (the working folder's file system).
    void SetCheckDrive(Boolean Value);

private:
    std::string FVersWin, FCPUtyp, FSysMem, FSysMemUsed, FSysMemFree, FDiskSpace, FDiskSize;
    std::unique_ptr<TStringList> FDriveList;
    Integer FDriveCount = 0;
};

// ---------------------------------------------------------------------------
// TIconize: an icon with a tip in the notification area
// ---------------------------------------------------------------------------
class TIconize : public TComponent {
public:
    // The shell's callback message of the hidden window.
    static constexpr UINT CallbackMessage = 0x600;

    explicit TIconize(TComponent* AOwner);
    ~TIconize() override;

    TIcon* Icon() const { return FIcon.get(); }
    // Copies the picture of another icon and updates the icon in the tray.
    void SetIcon(TIcon* Value);
    Boolean Enabled() const { return FEnabled; }
    void SetEnabled(Boolean Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    Boolean AutoMenu() const { return FAutoMenu; }
    void SetAutoMenu(Boolean Value) { FAutoMenu = Value; }
    Boolean InTray() const { return FInTray; }
    // The hidden window that receives the shell's messages.
    HWND Window() const { return FWindow; }

    // Adds, modifies (Flags: NIF_*) or deletes the icon in the tray.
    void UpdateIcon(UINT Flags);

    TNotifyEvent OnLeftBtnClick, OnLeftBtnDblClick, OnRightBtnClick, OnMouseMove;

protected:
    void WProc(TMessage& Message);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    HWND FWindow = nullptr;
    std::unique_ptr<TIcon> FIcon;
    Boolean FEnabled = true;
    Boolean FInTray = false;
    std::string FHint;
    TPopupMenu* FPopupMenu = nullptr;
    Boolean FAutoMenu = true;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// ---------------------------------------------------------------------------
// TCustomSpy / TSpy: a pair of eyes following the mouse cursor
// ---------------------------------------------------------------------------
class TCustomSpy : public TGraphicControl {
public:
    explicit TCustomSpy(TComponent* AOwner);
    ~TCustomSpy() override;

    Boolean Active() const;
    void SetActive(Boolean Value);
    TColor EyeColor() const { return FEyeColor; }
    void SetEyeColor(TColor Value);
    TColor BordColor() const { return FBordColor; }
    void SetBordColor(TColor Value);
    TColor PupilColor() const { return FPupilColor; }
    void SetPupilColor(TColor Value);

    // Unless loading, a Height above Width is reduced to Width.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Forgets the drawn pupils (the next tick draws them) and recomputes their size.
    void Invalidate() override;

    // The polling timer's handler: redraws the pupils when the cursor moved.
    virtual void Timer(TObject* Sender);
    virtual int EyeWidth() const;
    virtual int EyeRight() const;
    // Centre of the left (0) or right (1) eye, client coordinates (y: Height div 2).
    virtual TPoint EyeCenter(int Index) const;
    // The pupil centre of eye Index for the last cursor position, screen coordinates.
    virtual TPoint CalcPupil(int Index) const;
    virtual void DrawPupils(TPoint P1, TPoint P2, bool Show);
    virtual void UpdatePupils();

    // Read-outs for tests and callers.
    TTimer* PollTimer() const { return FTimer; }
    int PupilRadius() const { return FPupilRadius; }
    int PupilMargin() const { return FPupilMargin; }
    TPoint LeftPupil() const { return FLeftPupil; }
    TPoint RightPupil() const { return FRightPupil; }

protected:
    void Paint() override;

private:
    void SizePupils();
    TTimer* FTimer = nullptr;
    TColor FBordColor = clNavy;
    TColor FEyeColor = clWhite;
    TColor FPupilColor = clBlack;
    TPoint FCursorPos {-1, -1};
    TPoint FLastCursorPos {-1, -1};
    TPoint FLeftPupil {-1, -1};
    TPoint FRightPupil {-1, -1};
    int FPupilRadius = 1;
    int FPupilMargin = 3;
};

class TSpy : public TCustomSpy {
public:
    explicit TSpy(TComponent* AOwner) : TCustomSpy(AOwner) {}
};

// ---------------------------------------------------------------------------
// TStack: a last-in, first-out stack of typed values
// ---------------------------------------------------------------------------
// Each entry is a type tag ("0" string, "1" Boolean, "2" byte, "3" integer,
// "4" word, "5" cardinal, "6" double) and the value as text; entry 0 is the
// top. A pop of one type refuses an entry of another and leaves it in place.
class TStack : public TComponent {
public:
    explicit TStack(TComponent* AOwner);
    ~TStack() override;

    Boolean StackEmpty() const { return FItems->Count() == 0; }
    Integer StackItems() const { return FItems->Count(); }
    void StackClear() { FItems->Clear(); }
    // The entries as stored (for tests and callers).
    TStringList* Items() const { return FItems.get(); }

    Boolean pushString(const std::string& S);
    Boolean pushBool(Boolean B);
    Boolean pushByte(Byte B);
    Boolean pushInt(Integer I);
    Boolean pushWord(Word W);
    Boolean pushCard(Cardinal C);
    // Stored with FloatToStr (the process's decimal separator); NaN and the
    // infinities are stored as "NAN", "INF" and "-INF" and come back as such.
    Boolean pushFloat(Double D);

    Boolean popString(std::string& S);
    Boolean popBool(Boolean& B);
    Boolean popByte(Byte& B);
    Boolean popInt(Integer& I);
    Boolean popWord(Word& W);
    Boolean popCard(Cardinal& C);
    Boolean popFloat(Double& D);

private:
    Boolean Push(char Tag, const std::string& Text);
    // The top entry's text without its tag when the tag matches.
    bool Top(char Tag, std::string& Text) const;
    bool PopInteger(char Tag, Integer& Value);
    std::unique_ptr<TStringList> FItems;
};
