/*
 * Gives the demo programs their common shell: start-up, an about box with help text, and the load,
 * save and print steps of a main form. RunDemo initialises the application, has the caller build
 * its forms and then enters the event loop. The paint, close and help handlers all show the same
 * about box, and only while it is not already visible. Load, Save and PrintHardCopy reach the
 * program's data solely through the callbacks of a TDemoDocument and test each one before use, so
 * a program may leave some empty. TraceLayout reports control positions when tracing is on.
 */
#include "DemoFrame.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Printers.h"
#include "SysUtils.h"
#include "Tasten.h"
#include "Windows.h"

namespace Demo {

// ---------------------------------------------------------------------------
// About box
// ---------------------------------------------------------------------------

void DrawProgramPicture(TCanvas* C, const TRect& R, TColor Face, TColor Mark) {
    // All coordinates derive from R. For the 77 x 69 picture of the about box the needle's pivot
    // is (38, 51) and its tip (53, 28).
    C->Brush()->SetColor(clNavy);
    C->FillRect(R);
    int W = R.Right - R.Left, H = R.Bottom - R.Top;
    C->Pen()->SetColor(clWhite);
    C->Brush()->SetColor(Face);
    C->RoundRect(R.Left + 6, R.Top + 6, R.Right - 6, R.Bottom - 6, 12, 12);
    // a pointer instrument: scale arc ticks and a needle
    C->Pen()->SetColor(Mark);
    C->Pen()->SetWidth(2);
    int Cx = R.Left + W / 2, Cy = R.Top + H * 3 / 4;
    for (int i = 0; i <= 8; ++i) {
        // The nine ticks run from 30 to 150 degrees in steps of 15, left to right because the
        // cosine is subtracted. With W = 77 the radii are 25 and 20, so the middle tick (i = 4, 90
        // degrees) goes from (38, 26) to (38, 31).
        double A = (30 + i * 15) * 3.14159265 / 180;
        int R1 = W / 3, R2 = W / 3 - 5;
        C->MoveTo(Cx - int(std::cos(A) * R1), Cy - int(std::sin(A) * R1));
        C->LineTo(Cx - int(std::cos(A) * R2), Cy - int(std::sin(A) * R2));
    }
    C->Pen()->SetColor(clRed);
    C->MoveTo(Cx, Cy);
    C->LineTo(Cx + W / 5, Cy - H / 3);
    // Undoes the width of 2 so that later drawing on this canvas starts with a thin pen.
    C->Pen()->SetWidth(1);
}

TAboutBox::TAboutBox(TComponent* AOwner, const std::string& VersionLine, const std::vector<std::string>& Help,
                     const std::string& HelpButtonName)
    : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("AboutBox");
    SetCaption("Infos");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(315);
    SetClientHeight(241);
    Font()->SetName("Arial");
    Font()->SetHeight(-13);
    Font()->SetStyle({fsBold});

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 299, 160);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");

    ProgramIcon = new TImage(this);
    ProgramIcon->SetName("ProgramIcon");
    ProgramIcon->SetParent(Panel1);
    ProgramIcon->SetBounds(12, 12, 77, 69);
    ProgramIcon->SetStretch(true);

    ProductName = new TLabel(this);
    ProductName->SetName("ProductName");
    ProductName->SetParent(Panel1);
    ProductName->SetBounds(104, 24, 180, 36);
    ProductName->SetCaption("VANDOR");
    ProductName->Font()->SetName("MS Sans Serif");
    ProductName->Font()->SetHeight(-31);
    ProductName->Font()->SetStyle({fsBold, fsItalic});

    Version = new TLabel(this);
    Version->SetName("Version");
    Version->SetParent(Panel1);
    Version->SetBounds(12, 100, 275, 16);
    Version->SetCaption(VersionLine);
    Version->Font()->SetName("MS Sans Serif");
    Version->Font()->SetHeight(-11);
    Version->Font()->SetStyle({fsBold});

    OKButton = new TBitBtn(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(this);
    OKButton->SetBounds(60, 204, 80, 27);
    OKButton->SetKind(bkOK);
    OKButton->OnClick = [this](TObject* S) { OKButtonClick(S); };

    HelpButton = new TBitBtn(this);
    HelpButton->SetName(HelpButtonName);
    HelpButton->SetParent(this);
    HelpButton->SetBounds(175, 204, 80, 27);
    HelpButton->SetKind(bkHelp);
    HelpButton->OnClick = [this](TObject* S) { HelpButtonClick(S); };

    // The memo takes the top 173 pixels and so overlaps the panel, which ends at 168, while the
    // buttons at 204 stay reachable. It starts hidden; HelpButtonClick reveals it.
    HilfeText = new TMemo(this);
    HilfeText->SetName("HilfeText");
    HilfeText->SetParent(this);
    HilfeText->SetAlign(alTop);
    HilfeText->SetHeight(173);
    HilfeText->SetReadOnly(true);
    HilfeText->SetScrollBars(ssVertical);
    HilfeText->SetTabStop(false);
    HilfeText->Font()->SetName("MS Sans Serif");
    HilfeText->Font()->SetHeight(-12);
    HilfeText->Font()->SetStyle({});
    for (const auto& L : Help) HilfeText->Lines()->Add(L);
    HilfeText->SetVisible(false);

    OnShow = [this](TObject*) { TraceLayout(this); };
    Bracket.End();
    DrawProgramPicture(ProgramIcon->Canvas(), TRect(0, 0, 77, 69), clWhite, clBlack);
}

// Hiding the help before the box closes makes the next showing start with the program panel again.
void TAboutBox::OKButtonClick(TObject*) {
    HilfeText->SetVisible(false);
    SetModalResult(mrOk);
}

void TAboutBox::HelpButtonClick(TObject*) { HilfeText->SetVisible(true); }

// ---------------------------------------------------------------------------
// Frame handlers
// ---------------------------------------------------------------------------

TDemoFrame::TDemoFrame(TForm* MainForm, std::string CapName, std::string StartSuffix, bool UseCapName)
    : FMainForm(MainForm), FCapName(std::move(CapName)), FStartSuffix(std::move(StartSuffix)), FUseCapName(UseCapName) {}

void TDemoFrame::FormCreate() {
    FileName.clear();
    // Without FUseCapName the form keeps its own caption until SetFileCaption replaces it.
    if (FUseCapName) FMainForm->SetCaption(FCapName + FStartSuffix);
}

void TDemoFrame::FormPaint() {
    if (AboutShown) return;
    // set first: the modal box's own loop repaints the main form meanwhile
    AboutShown = true;
    if (AboutBox && !AboutBox->Visible()) ShowModal(AboutBox);
}

// Ignores AboutShown, so the box appears on closing even though the first paint has already shown
// it.
void TDemoFrame::FormClose() {
    if (AboutBox && !AboutBox->Visible()) ShowModal(AboutBox);
}

void TDemoFrame::HelpBtnClick() {
    if (AboutBox && !AboutBox->Visible()) ShowModal(AboutBox);
}

// Button may be null; then the form is just closed.
void TDemoFrame::CloseButtonClick(TLedButton* Button) {
    if (Button) {
        Button->SetDown(false);
        Button->SetLedOn(false);
    }
    FMainForm->Close();
}

void TDemoFrame::SetFileCaption(const std::string& Path) {
    // No blank is inserted: "Demo" and "/tmp/a.dat" give "Demo[a.dat]". The start suffix is
    // dropped.
    FMainForm->SetCaption(FCapName + "[" + ExtractFileName(Path) + "]");
}

namespace {
// The hourglass on the component while a handler works, whatever happens.
class THourGlass {
public:
    explicit THourGlass(TControl* C) : FC(C) {
        if (FC) FC->SetCursor(crHourGlass);
    }
    ~THourGlass() {
        if (FC) FC->SetCursor(crDefault);
    }
    // A copy's destructor would reset the cursor while the handler is still working.
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TControl* FC;
};
}  // namespace

bool IsBitmapName(const std::string& FileName) {
    std::string E = ExtractFileExt(FileName);
    // The cast is needed because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    for (auto& Ch : E) Ch = char(std::toupper(static_cast<unsigned char>(Ch)));
    return E == ".BMP";
}

bool TDemoFrame::Load(TOpenDialog* Dialog, const TDemoDocument& Doc) {
    // The callback is tested first, so no dialog opens when there is nothing to load with. A
    // missing callback, a cancelled dialog and a failed load all return false.
    if (!Doc.LoadFromFile || !Dialog->Execute()) return false;
    FileName = Dialog->FileName();
    THourGlass Busy(Doc.Control);
    if (!Doc.LoadFromFile(FileName)) return false;
    SetFileCaption(FileName);
    return true;
}

// The extension picks the format: a .bmp name in any letter case writes a picture of the display,
// any other name goes to SaveToFile. Only the second path changes FileName and the caption, so
// exporting a picture does not rename the open document.
bool TDemoFrame::Save(TSaveDialog* Dialog, const TDemoDocument& Doc) {
    if (!Dialog->Execute()) return false;
    THourGlass Busy(Doc.Control);
    std::string Name = Dialog->FileName();
    if (IsBitmapName(Name)) {
        if (!Doc.HardCopy) return false;
        TBitmap* Snapshot = Doc.HardCopy();
        // Declared right after the snapshot is taken, so ReleaseHardCopy runs on every way out,
        // including a null snapshot or an exception while writing.
        struct TRelease {
            const TDemoDocument& D;
            ~TRelease() {
                if (D.ReleaseHardCopy) D.ReleaseHardCopy();
            }
        } Release{Doc};
        if (!Snapshot) return false;
        Snapshot->SaveToFile(Name);
        return true;
    }
    if (!Doc.SaveToFile) return false;
    FileName = Name;
    if (!Doc.SaveToFile(FileName)) return false;
    SetFileCaption(FileName);
    return true;
}

// Scales the picture to the largest centred rectangle that keeps its proportions. For 800 x 600 on
// 2970 x 2100, full width would need a height of 2228, so the height becomes 2100 and the width
// 2800, giving (85, 0, 2885, 2100). A size of zero or less returns a default TRect and avoids the
// division.
TRect FitToPage(int PictureWidth, int PictureHeight, int PageWidth, int PageHeight) {
    if (PictureWidth <= 0 || PictureHeight <= 0 || PageWidth <= 0 || PageHeight <= 0) return TRect();
    // Full width unless that makes the picture taller than the page.
    int W = PageWidth;
    int H = int(std::lround(double(PictureHeight) * PageWidth / PictureWidth));
    if (H > PageHeight) {
        H = PageHeight;
        // The min keeps rounding from pushing the width past the page.
        W = std::min(PageWidth, int(std::lround(double(PictureWidth) * PageHeight / PictureHeight)));
    }
    const int L = (PageWidth - W) / 2, T = (PageHeight - H) / 2;
    return TRect(L, T, L + W, T + H);
}

// FitPage takes precedence over Stretch, and At counts only when neither is set. The orientation
// is set before BeginDoc and put back on both the normal and the error path.
void PrintSnapshot(TBitmap* Snapshot, const THardCopyPlacement& Where) {
    TPrinter* P = Printer();
    TPrinterOrientation Saved = P->Orientation();
    if (Where.Landscape) P->SetOrientation(poLandscape);
    try {
        P->BeginDoc();
        if (Where.FitPage)
            P->Canvas()->StretchDraw(
                FitToPage(Snapshot->Width(), Snapshot->Height(), P->PageWidth(), P->PageHeight()), Snapshot);
        else if (Where.Stretch)
            P->Canvas()->StretchDraw(Where.Into, Snapshot);
        else
            P->Canvas()->Draw(Where.At.X, Where.At.Y, Snapshot);
        P->EndDoc();
    } catch (...) {
        // BeginDoc itself may have thrown, so the job is aborted only if one is open.
        if (P->Printing()) P->Abort();
        if (Where.Landscape) P->SetOrientation(Saved);
        throw;
    }
    if (Where.Landscape) P->SetOrientation(Saved);
    while (P->Printing()) Application->ProcessMessages();
    // Reached only after the loop above has seen the job finish; a failed print leaves by the
    // rethrow without a beep.
    MessageBeep(0xFFFF);
}

// A null Dialog prints without asking. The snapshot stays valid until PrintSnapshot returns or
// throws, since Release is destroyed only afterwards.
bool TDemoFrame::PrintHardCopy(TPrintDialog* Dialog, const TDemoDocument& Doc, const THardCopyPlacement& Where) {
    if (!Doc.HardCopy) return false;
    if (Dialog && !Dialog->Execute()) return false;
    THourGlass Busy(Doc.Control);
    TBitmap* Snapshot = Doc.HardCopy();
    struct TRelease {
        const TDemoDocument& D;
        ~TRelease() {
            if (D.ReleaseHardCopy) D.ReleaseHardCopy();
        }
    } Release{Doc};
    if (!Snapshot) return false;
    PrintSnapshot(Snapshot, Where);
    return true;
}

// ---------------------------------------------------------------------------
// Trace and start
// ---------------------------------------------------------------------------

namespace {
void TraceControls(TWinControl* W) {
    for (int i = 0; i < W->ControlCount(); ++i) {
        TControl* C = W->Controls(i);
        // Skipping a hidden control also skips its whole subtree. An unnamed one gets no line, but
        // its children are still visited.
        if (!C->Visible()) continue;
        if (!C->Name().empty()) {
            // The centre in screen coordinates: an 80 x 27 button reports its point (40, 13).
            TPoint P = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
            VandorTrace("Pos", C->Name() + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
        }
        if (auto* WC = dynamic_cast<TWinControl*>(C)) TraceControls(WC);
    }
}
}  // namespace

void TraceLayout(TForm* Form) {
    if (!VandorTraceEnabled()) return;
    // once the window manager has placed the window; a form freed before
    // then takes its widget and the pending step with it
    QTimer::singleShot(300, Form->Widget(), [Form] {
        // The form may have been hidden again during the 300 ms.
        if (!Form->Visible()) return;
        TraceControls(Form);
        // Written after all positions, so it marks the end of the list.
        VandorTrace("Ready", Form->Caption());
    });
}

// The order is fixed: Initialize, then the forms, then Run. An exception from any of them goes to
// the application's handler, and the result is 0 in that case too.
int RunDemo(int Argc, char** Argv, const std::function<void()>& CreateForms) {
    try {
        Application->Initialize(Argc, Argv);
        CreateForms();
        Application->Run();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    return 0;
}

}  // namespace Demo
