// The class library's common dialogs: TOpenDialog, TSaveDialog, TColorDialog,
// TFontDialog, TPrintDialog, TPrinterSetupDialog (included by Dialogs.h).
//
// Each one shows Qt's own dialog modally from Execute, which returns whether
// the user chose (OK) rather than cancelled. In test mode (TestSeams) no
// window opens: the dialog is recorded and answered by the test
// (TestSeamsDialogs.h); an unanswered dialog is cancelled. The checks the
// class library's dialogs make on a chosen file (must exist, overwrite and
// create prompts, read-only, default extension) are the layer's own and run
// the same way for the user's and the test's answer; their questions go
// through the message boxes (MessageBox).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "System.h"

class TCommonDialog : public TComponent {
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
    virtual bool Execute() = 0;
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    int FHelpContext = 0;
    bool FCtl3D = true;
};

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------
enum TOpenOption {
    ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
    ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
    ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
    ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing
};
using TOpenOptions = Set<TOpenOption>;

// One entry of a filter "Text files|*.txt;*.doc|All|*.*".
struct TFileFilter {
    std::string Description;
    std::vector<std::string> Patterns;  // "*.txt", "*.doc"
};
// Splits a filter at "|" into (description, patterns) pairs; a trailing
// description without patterns is dropped.
std::vector<TFileFilter> ParseFileFilter(const std::string& Filter);
// Whether a file name (without folder) matches a pattern with * and ?, letter
// case ignored.
bool MatchesFilePattern(const std::string& Name, const std::string& Pattern);

class TOpenDialog : public TCommonDialog {
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // Shows the dialog; on OK FileName (and Files) hold the choice, FilterIndex
    // the filter chosen, and Options gains or loses ofExtensionDifferent and
    // ofReadOnly (the read-only box).
    bool Execute() override;

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // The chosen files (one unless ofAllowMultiSelect).
    TStrings* Files() { return FFiles.get(); }
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& Value) { FFilter = Value; }
    // 1-based; a value outside the filters counts as 1.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    // Added, as written, to a name typed without extension, whatever filter
    // is chosen (without its dot: "*.lga" and ".lga" count as "lga"). Empty:
    // names stay as typed.
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
    // The window title; empty: "Open" (TSaveDialog: "Save As").
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }

    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnFolderChange;
    TNotifyEvent OnTypeChange;

protected:
    virtual bool IsSave() const { return false; }
    std::string DefaultTitle() const { return IsSave() ? "Save As" : "Open"; }

private:
    // Checks and completes a name the user chose; false (after telling the
    // user) when the dialog must ask again.
    bool AcceptName(std::string& Name);
    std::string EffectiveDefaultExt() const;

    std::string FFileName;
    std::unique_ptr<TStringList> FFiles;
    std::string FFilter;
    int FFilterIndex = 1;
    std::string FDefaultExt;
    std::string FInitialDir;
    std::string FTitle;
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
    bool IsSave() const override { return true; }
};

// ---------------------------------------------------------------------------
// Colour and font
// ---------------------------------------------------------------------------
enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = Set<TColorDialogOption>;

class TColorDialog : public TCommonDialog {
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;
    // Shows the dialog preset to Color; on OK Color is the colour chosen (a
    // plain RGB value; a system colour is offered as its RGB value).
    bool Execute() override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // "ColorA=RRGGBB" ... "ColorP=..." (hex); kept and offered as the custom colours.
    TStrings* CustomColors() { return FCustomColors.get(); }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions;
};

enum TFontDialogOption {
    fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
    fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
    fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton
};
using TFontDialogOptions = Set<TFontDialogOption>;
enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };

class TFontDialog : public TCommonDialog {
public:
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;
    // Shows the dialog preset to Font; on OK Font takes the name, size and
    // style chosen (and the colour, with fdEffects). With fdLimitSize the size
    // is kept within MinFontSize..MaxFontSize (0: no limit).
    bool Execute() override;
    TFont* Font() { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice Value) { FDevice = Value; }
    int MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int Value) { FMinFontSize = Value; }
    int MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int Value) { FMaxFontSize = Value; }
    TNotifyEvent OnApply;

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogOptions FOptions{fdEffects};
    TFontDialogDevice FDevice = fdScreen;
    int FMinFontSize = 0, FMaxFontSize = 0;
};

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------
enum TPrintRange { prAllPages, prSelection, prPageNums };
enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
using TPrintDialogOptions = Set<TPrintDialogOption>;

// The print dialog works on the application's Printer(): on OK the printer
// chosen (a system printer, or the PDF file with its name), the orientation
// and the copies are the printer's.
class TPrintDialog : public TCommonDialog {
public:
    explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
    bool Execute() override;
    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value < 1 ? 1 : Value; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool Value) { FCollate = Value; }
    int FromPage() const { return FFromPage; }
    void SetFromPage(int Value) { FFromPage = Value; }
    int ToPage() const { return FToPage; }
    void SetToPage(int Value) { FToPage = Value; }
    int MinPage() const { return FMinPage; }
    void SetMinPage(int Value) { FMinPage = Value; }
    int MaxPage() const { return FMaxPage; }
    void SetMaxPage(int Value) { FMaxPage = Value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
    bool PrintToFile() const { return FPrintToFile; }
    void SetPrintToFile(bool Value) { FPrintToFile = Value; }
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }

private:
    int FCopies = 1;
    bool FCollate = false;
    int FFromPage = 0, FToPage = 0, FMinPage = 0, FMaxPage = 0;
    TPrintRange FPrintRange = prAllPages;
    bool FPrintToFile = false;
    TPrintDialogOptions FOptions;
};

// The printer setup dialog: printer and orientation of the application's Printer().
class TPrinterSetupDialog : public TCommonDialog {
public:
    explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
    bool Execute() override;
};
