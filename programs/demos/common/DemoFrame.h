// The frame every demonstration program shares: the program start, the about
// box with its help text, the window title that carries the file name, and the
// handlers that load, save and print through the program's component.
//
// A program's component reaches the handlers through a TDemoDocument: what
// the component offers (load, save, a hard-copy snapshot). DocumentOf builds
// one from any component with LoadFromFile/SaveToFile and a HardCopy property;
// a program with other names fills the fields itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Buttons.h"
#include "Dialogs.h"
#include "DialogsFiles.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "StdCtrls.h"

class TLedButton;

namespace Demo {

// The about box: the program's picture and line on a panel, OK and help
// buttons, and the help text, which covers the panel while it is shown.
class TAboutBox : public TForm {
public:
    // VersionLine: the program's line under "VANDOR"; Help: the help text,
    // one string per line; HelpButtonName: the name of the help button.
    TAboutBox(TComponent* AOwner, const std::string& VersionLine, const std::vector<std::string>& Help,
              const std::string& HelpButtonName = "BitBtn1");

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    TBitBtn* OKButton = nullptr;
    TBitBtn* HelpButton = nullptr;  // BitBtn1 (HelpBtn, HilfeBtn)
    TMemo* HilfeText = nullptr;

    void OKButtonClick(TObject* Sender);
    void HelpButtonClick(TObject* Sender);
};

// The program's picture in the about box: drawn on a 77 x 69 canvas.
void DrawProgramPicture(TCanvas* Canvas, const TRect& R, TColor Face, TColor Mark);

// What a program's component offers the load, save and print handlers. Empty
// functions are simply not offered.
struct TDemoDocument {
    TControl* Control = nullptr;                                // gets the hourglass while a handler works
    std::function<bool(const std::string&)> LoadFromFile;       // true when loaded
    std::function<bool(const std::string&)> SaveToFile;         // true when saved
    std::function<TBitmap*()> HardCopy;                         // a new snapshot; the component keeps it
    std::function<void()> ReleaseHardCopy;                      // frees the snapshot
};

template <class C> TDemoDocument DocumentOf(C* Component) {
    TDemoDocument D;
    D.Control = Component;
    if constexpr (requires { Component->LoadFromFile(std::string()); })
        D.LoadFromFile = [Component](const std::string& N) { return bool(Component->LoadFromFile(N)); };
    if constexpr (requires { Component->SaveToFile(std::string()); })
        D.SaveToFile = [Component](const std::string& N) { return bool(Component->SaveToFile(N)); };
    if constexpr (requires { Component->HardCopy(); Component->SetHardCopy(nullptr); }) {
        D.HardCopy = [Component] { return Component->HardCopy(); };
        D.ReleaseHardCopy = [Component] { Component->SetHardCopy(nullptr); };
    }
    return D;
}

// Where a hard copy goes on the printer's page.
struct THardCopyPlacement {
    bool FitPage = false;        // as large as the printable page allows, aspect kept (FitToPage)
    bool Stretch = false;        // else stretch into Into, else unscaled at At
    TPoint At{100, 100};
    TRect Into;
    bool Landscape = false;      // print in landscape, restoring the orientation after
};

// The largest rectangle of a picture's aspect that fits a page, centred on
// it; empty when the picture or the page has no extent.
TRect FitToPage(int PictureWidth, int PictureHeight, int PageWidth, int PageHeight);

// The frame of one program's main form.
class TDemoFrame {
public:
    // CapName: the title (ending in two blanks where a file name follows);
    // StartSuffix: what the caption carries at start ("[]", "[ ]"); a program
    // whose caption carries no file name passes UseCapName false.
    TDemoFrame(TForm* MainForm, std::string CapName, std::string StartSuffix, bool UseCapName = true);

    TForm* MainForm() const { return FMainForm; }
    const std::string& CapName() const { return FCapName; }
    std::string FileName;
    bool AboutShown = false;
    TAboutBox* AboutBox = nullptr;  // set by the program once created (none: no about box)

    // How a form is shown modally (tests replace it).
    std::function<TModalResult(TForm*)> ShowModal = [](TForm* F) { return F->ShowModal(); };

    // The shared handlers.
    void FormCreate();
    void FormPaint();
    void FormClose();
    void HelpBtnClick();
    // The LED close button: released and dark, then the main form closes.
    void CloseButtonClick(TLedButton* Button);

    // The caption after a successful load or save: CapName + "[" + name + "]".
    void SetFileCaption(const std::string& Path);

    // The shared load, save and print handlers; each returns whether it did
    // its work (a cancelled dialog or a refused file gives false).
    bool Load(TOpenDialog* Dialog, const TDemoDocument& Doc);
    bool Save(TSaveDialog* Dialog, const TDemoDocument& Doc);
    bool PrintHardCopy(TPrintDialog* Dialog, const TDemoDocument& Doc, const THardCopyPlacement& Where);

private:
    TForm* FMainForm;
    std::string FCapName;
    std::string FStartSuffix;
    bool FUseCapName;
};

// Whether a name ends in ".bmp" in any mix of cases.
bool IsBitmapName(const std::string& FileName);

// Prints a snapshot: Printer BeginDoc, the bitmap placed, EndDoc, waiting
// while the printer prints, the standard beep.
void PrintSnapshot(TBitmap* Snapshot, const THardCopyPlacement& Where);

// With VANDOR_TRACE set, traces "Ready: <caption>" and the screen centre of
// each named control of the form ("Pos: <name> <x> <y>") once it is on screen,
// so a driving script needs no fixed coordinates. Nothing otherwise.
void TraceLayout(TForm* Form);

// The program start: the application is initialised, CreateForms makes the
// main form first and then the others, the message loop runs until the main
// form closes; an exception that reaches here is shown with the application's
// standard message and the program ends normally.
int RunDemo(int Argc, char** Argv, const std::function<void()>& CreateForms);

}  // namespace Demo
