// The file-and-print dialog: load and save the recording, print a hard copy.
#include "Printers.h"
#include "SysUtils.h"
#include "TimetraceForms.h"

namespace Timetrace {

namespace {
TBitBtn* MakeBtn(TForm* F, const char* Name, int L, int T, const char* Caption) {
    auto* B = new TBitBtn(F);
    B->SetName(Name);
    B->SetParent(F);
    B->SetBounds(L, T, 100, 27);
    // An empty caption is skipped, leaving the text to SetKind, which the constructor calls for
    // the OK and Help buttons.
    if (*Caption) B->SetCaption(Caption);
    return B;
}

// The hourglass on the recorder while a handler works, whatever happens.
class THourGlass {
public:
    // The control must outlive this object, which keeps a bare pointer to it. The destructor sets
    // the default cursor, not the one found before.
    explicit THourGlass(TControl* C) : FC(C) { FC->SetCursor(crHourGlass); }
    ~THourGlass() { FC->SetCursor(crDefault); }
    // Copying is barred because the destructor of a copy would take the hourglass away too early.
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TControl* FC;
};

// Closes the dialog when the handler ends, also when the class library
// raises (a file that cannot be read or written, no printer): a hidden modal
// dialog would otherwise keep the program waiting.
struct TCloseAtEnd {
    TForm* F;
    ~TCloseAtEnd() { F->Close(); }
};
}  // namespace

TFilePrint::TFilePrint(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("FilePrint");
    SetCaption("HardCopy + File Operation");
    SetBorderStyle(bsDialog);
    SetWidth(239);
    SetHeight(157);
    SetPosition(poScreenCenter);

    OKButton = MakeBtn(this, "OKButton", 12, 86, "");
    OKButton->SetKind(bkOK);
    OKButton->OnClick = [this](TObject* S) { OKButtonClick(S); };
    HelpBtn = MakeBtn(this, "HelpBtn", 122, 86, "");
    HelpBtn->SetKind(bkHelp);
    HelpBtn->OnClick = [this](TObject* S) { HelpBtnClick(S); };
    Print11 = MakeBtn(this, "Print11", 12, 10, "Print 1:1");
    Print11->OnClick = [this](TObject* S) { Print11Click(S); };
    PrintFull = MakeBtn(this, "PrintFull", 122, 10, "Print full");
    PrintFull->OnClick = [this](TObject* S) { PrintFullClick(S); };
    LoadBtn = MakeBtn(this, "LoadBtn", 12, 48, "Load");
    LoadBtn->OnClick = [this](TObject* S) { LoadBtnClick(S); };
    SaveBtn = MakeBtn(this, "SaveBtn", 122, 48, "Save");
    SaveBtn->OnClick = [this](TObject* S) { SaveBtnClick(S); };

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetFilter("Graphs|*.ytg|alle|*.*");
    OpenDialog->SetOptions(TOpenOptions{ofFileMustExist, ofEnableSizing});  // the read-only box shown
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetFilter("Graphs|*.ytg|Bitmap|*.bmp|alle|*.*");
    SaveDialog->SetOptions(
        TOpenOptions{ofOverwritePrompt, ofCreatePrompt, ofNoReadOnlyReturn, ofHideReadOnly, ofEnableSizing});

    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

// The local objects are destroyed in reverse order: first the cursor is restored, then the dialog
// closes.
void TFilePrint::LoadBtnClick(TObject*) {
    TytForm* F = ytForm;
    // Set up before the file dialog runs, so cancelling that dialog closes this one as well.
    TCloseAtEnd Closing{this};
    if (OpenDialog->Execute()) {
        F->Frame.FileName = OpenDialog->FileName();
        Hide();
        // Reading blocks the message loop, so pending messages are handled first: once to let the
        // windows behind the hidden dialog repaint, and again after the hourglass is set.
        Application->ProcessMessages();
        THourGlass Busy(F->ytGraph);
        Application->ProcessMessages();
        if (F->ytGraph->LoadFromFile(F->Frame.FileName)) {
            F->Frame.SetFileCaption(F->Frame.FileName);
            VandorTrace("Timetrace", "loaded " + std::to_string(F->ytGraph->BufferFill()));
        }
    }
}

// The file name decides what is written. A bitmap name stores the picture and leaves the frame's
// file name and caption alone; any other name stores the recording and becomes the current file,
// with the caption following after a successful save.
void TFilePrint::SaveBtnClick(TObject*) {
    TytForm* F = ytForm;
    TCloseAtEnd Closing{this};
    if (SaveDialog->Execute()) {
        THourGlass Busy(F->ytGraph);
        Hide();
        const std::string Name = SaveDialog->FileName();
        if (Demo::IsBitmapName(Name)) {
            TBitmap* Snapshot = F->ytGraph->HardCopy();
            // Resets the graph's hard copy when the branch is left, also if SaveToFile raises.
            // Snapshot is not deleted here and must not be used after that point.
            struct TRelease {
                TytGraph* G;
                ~TRelease() { G->SetHardCopy(nullptr); }
            } Release{F->ytGraph};
            // Without a picture no file is written.
            if (Snapshot) Snapshot->SaveToFile(Name);
        } else {
            F->Frame.FileName = Name;
            if (F->ytGraph->SaveToFile(Name)) {
                F->Frame.SetFileCaption(Name);
                VandorTrace("Timetrace", "saved " + std::to_string(F->ytGraph->BufferFill()));
            }
        }
    }
}

// Here the closing guard comes after the print dialog, so cancelling it leaves this dialog open
// for another choice, unlike in load and save.
void TFilePrint::PrintHardCopy(bool Stretch) {
    TytForm* F = ytForm;
    if (!PrintDialog1->Execute()) return;
    TCloseAtEnd Closing{this};
    Hide();
    Demo::THardCopyPlacement Where;
    Where.FitPage = Stretch;
    Where.At = TPoint(100, 100);
    // The print dialog has already been answered above, so nullptr is passed in its place.
    F->Frame.PrintHardCopy(nullptr, Demo::DocumentOf(F->ytGraph), Where);
}

void TFilePrint::Print11Click(TObject*) { PrintHardCopy(false); }
void TFilePrint::PrintFullClick(TObject*) { PrintHardCopy(true); }

void TFilePrint::HelpBtnClick(TObject*) { ytForm->Frame.HelpBtnClick(); }

void TFilePrint::OKButtonClick(TObject*) { Close(); }

}  // namespace Timetrace
