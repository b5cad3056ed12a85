// Test seams of the common dialogs, the printer list, the clipboard memory and
// the caret: what tests use to answer a file, colour, font or print dialog
// instead of a user, to give the printer a list of system printers, and to
// make a memory allocation fail. Only active in test mode (TestSeams::Install).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Messages.h"

namespace TestSeams {

// What a dialog showed (recorded once per Execute, with the answer taken).
struct TCommonDialogRecord {
    std::string Kind;  // "OpenDialog", "SaveDialog", "ColorDialog", "FontDialog",
                       // "PrintDialog", "PrinterSetupDialog"
    std::string Title, Filter, InitialDir, FileName, DefaultExt;
    int FilterIndex = 0;
    unsigned Options = 0;  // the option bits of the dialog's own set
    TColor Color = clNone;
    std::string FontName;
    int FontSize = 0;
    std::vector<std::string> Printers;  // print dialogs: the printer list
    int PrinterIndex = -1;
    bool Accepted = false;  // what Execute returned
};

// An answer: Accept false cancels. The other fields are what the user chose;
// unset ones keep what the dialog showed.
struct TCommonDialogAnswer {
    bool Accept = true;
    std::vector<std::string> FileNames;  // file dialogs (several with ofAllowMultiSelect)
    int FilterIndex = 0;                 // 0: as shown
    std::optional<bool> ReadOnly;        // the read-only box
    std::optional<TColor> Color;
    std::optional<std::string> FontName;
    std::optional<int> FontSize;
    std::optional<TFontStyles> FontStyle;
    std::optional<TColor> FontColor;
    std::optional<int> PrinterIndex;     // print dialogs
    std::optional<int> Orientation;      // 0 portrait, 1 landscape
    std::optional<int> Copies;
    std::optional<std::string> PdfFile;  // the PDF printer's file
};
inline TCommonDialogAnswer Cancel() {
    TCommonDialogAnswer A;
    A.Accept = false;
    return A;
}
inline TCommonDialogAnswer ChooseFile(const std::string& Name, int FilterIndex = 0) {
    TCommonDialogAnswer A;
    A.FileNames = {Name};
    A.FilterIndex = FilterIndex;
    return A;
}

// Answers are taken first in, first out; a dialog that asks again (a file
// that must exist does not) takes the next one. With none queued the handler
// answers; without a handler the dialog is cancelled.
void QueueDialogAnswer(const TCommonDialogAnswer& Answer);
void SetCommonDialogHandler(std::function<TCommonDialogAnswer(const TCommonDialogRecord&)> Handler);
const std::vector<TCommonDialogRecord>& CommonDialogs();
void ClearCommonDialogs();

// The system printers the printer lists (instead of asking CUPS) and the
// default among them ("" : none, so the PDF file is the default). Reset() goes
// back to the system's.
void SetPrinterNames(const std::vector<std::string>& Names, const std::string& Default);
void ResetPrinterNames();
const std::vector<std::string>* PrinterNamesOverride();
const std::string* DefaultPrinterOverride();

// The next Count calls of GlobalAlloc fail (-1: all, 0: none).
void FailGlobalAlloc(int Count);
bool GlobalAllocShouldFail();

// --- the caret and the window scroll bars ---
struct TCaretInfo {
    bool Exists = false;
    HWND Owner = nullptr;
    TRect Rect;          // client coordinates of the caret
    int HideLevel = 0;   // 0: shown
    bool Shown = false;  // shown by ShowCaret (blinking aside)
    bool OnScreen = false;  // drawn now
};
TCaretInfo Caret();
// One blink: the caret goes off or on again.
void BlinkCaret();
// Clicks a part of a window scroll bar (SB_LINEUP ... SB_BOTTOM) through Qt;
// false when the bar is not shown.
bool ScrollBarAction(HWND Wnd, int Bar, int Code);
// Drags the thumb through the positions, then lets it go.
bool ScrollBarDrag(HWND Wnd, int Bar, const std::vector<int>& Positions);
// The position the Qt bar shows (-1: no bar).
int ScrollBarThumb(HWND Wnd, int Bar);

}  // namespace TestSeams

namespace VandorLayer {
// Asks the test for the answer to a dialog (test mode only): false when no
// answer is queued and no handler is set (the dialog is then cancelled).
bool TakeDialogAnswer(const TestSeams::TCommonDialogRecord& Record, TestSeams::TCommonDialogAnswer& Answer);
void RecordCommonDialog(const TestSeams::TCommonDialogRecord& Record);
}  // namespace VandorLayer
