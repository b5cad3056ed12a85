// The common dialogs on Qt's dialogs, with the class library's checks.
#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

#include "ControlsInternal.h"
#include "Printers.h"
#include "SysUtils.h"
#include "TestSeamsDialogs.h"
#include "Windows.h"

namespace {

// Both helpers treat std::string as UTF-8. The length is passed along, so a zero byte does not end
// the text.
QString Q(const std::string& S) { return QString::fromUtf8(S.data(), int(S.size())); }
std::string S(const QString& Q) { return Q.toUtf8().toStdString(); }

// Bit i stands for the enumerator with value i: options 0 and 3 give 1 + 8 = 9. Count is the last
// enumerator to record plus one, and the limit of 32 keeps the shift within the width of unsigned.
template <class E> unsigned OptionBits(const Set<E>& Options, int Count) {
    unsigned Bits = 0;
    for (int i = 0; i < Count && i < 32; ++i)
        if (Options.Contains(E(i))) Bits |= 1u << i;
    return Bits;
}

// Null when no window of the program is active; the dialog then has no parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

std::string TrimBlanks(const std::string& S) {
    // For " *.txt" a is 1 and b is 5, so five characters from 1 remain. A text of blanks alone
    // gives npos and returns empty.
    size_t a = S.find_first_not_of(" \t"), b = S.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : S.substr(a, b - a + 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Filters
// ---------------------------------------------------------------------------
std::vector<TFileFilter> ParseFileFilter(const std::string& Filter) {
    // Splits at the bars first and pairs the parts afterwards: "Text|*.txt;*.log|All|*.*" gives
    // four parts and so two filters, the first with two patterns.
    std::vector<std::string> Parts;
    size_t Start = 0;
    // The comparison includes the end of the text, so a closing bar still yields a last, empty
    // part; Start then passes the size and the loop ends.
    while (Start <= Filter.size()) {
        size_t Bar = Filter.find('|', Start);
        if (Bar == std::string::npos) Bar = Filter.size();
        Parts.push_back(Filter.substr(Start, Bar - Start));
        Start = Bar + 1;
    }
    std::vector<TFileFilter> Result;
    if (Filter.empty()) return Result;
    // A description without a pattern part after it is dropped.
    for (size_t i = 0; i + 1 < Parts.size(); i += 2) {
        TFileFilter F;
        F.Description = Parts[i];
        const std::string& P = Parts[i + 1];
        size_t s = 0;
        while (s <= P.size()) {
            size_t e = P.find(';', s);
            if (e == std::string::npos) e = P.size();
            std::string One = TrimBlanks(P.substr(s, e - s));
            if (!One.empty()) F.Patterns.push_back(One);
            s = e + 1;
        }
        // Added even when no pattern was left, so that the filter's position still agrees with a
        // FilterIndex counted over the pairs.
        Result.push_back(F);
    }
    return Result;
}

bool MatchesFilePattern(const std::string& Name, const std::string& Pattern) {
    // "*.*" matches every name, also one without a dot (as the class library's dialogs)
    if (Pattern == "*.*" || Pattern == "*") return true;
    // The converted expression is anchored, so the whole name has to match: "*.osc" takes "A.OSC"
    // but not "a.osc2".
    QRegularExpression R(QRegularExpression::wildcardToRegularExpression(Q(Pattern)),
                         QRegularExpression::CaseInsensitiveOption);
    return R.match(Q(Name)).hasMatch();
}

// ---------------------------------------------------------------------------
// TOpenDialog / TSaveDialog
// ---------------------------------------------------------------------------
TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

std::string TOpenDialog::EffectiveDefaultExt() const {
    // DefaultExt as the program wrote it, whatever filter is chosen (a
    // filter's pattern may be written in another case: "*.OSC" for "osc").
    std::string Ext = FDefaultExt;
    while (!Ext.empty() && (Ext[0] == '*' || Ext[0] == '.')) Ext.erase(0, 1);
    return Ext;  // empty: names stay as typed
}

// Turns a typed name into a full path in place, then runs the checks the options ask for. Name may
// already be changed when the result is false, so a caller must use it just after true.
bool TOpenDialog::AcceptName(std::string& Name) {
    std::string Caption = FTitle.empty() ? DefaultTitle() : FTitle;
    QString QName = Q(Name);
    // A relative name is taken from the initial directory, or from the current directory when none
    // is set.
    if (QFileInfo(QName).isRelative()) {
        QString Base = FInitialDir.empty() ? QDir::currentPath() : Q(ResolveFileName(FInitialDir));
        QName = QDir(Base).filePath(QName);
    }
    Name = S(QDir::cleanPath(QName));
    if (ExtractFileExt(ExtractFileName(Name)).empty()) {
        std::string Ext = EffectiveDefaultExt();
        // With the extension "osc", "take" becomes "take.osc" unless a file named exactly "take"
        // exists, which is then the one meant.
        if (!Ext.empty() && !FileExists(Name)) Name += "." + Ext;
    }
    // Refused without a message; Execute simply asks again.
    if (ExtractFileName(Name).empty()) return false;
    // Tested after the extension is settled, because the checks below must judge the file that
    // will really be used.
    bool Exists = FileExists(Name);
    if (Exists) Name = ResolveFileName(Name);
    std::string Dir = ExtractFilePath(Name);
    // Saving needs an existing folder whatever the options say; opening needs one just when an
    // option asks for it.
    bool NeedPath = IsSave() || FOptions.Contains(ofPathMustExist) || FOptions.Contains(ofFileMustExist);
    if (NeedPath && !Dir.empty() && !DirectoryExists(Dir)) {
        MessageBox(nullptr, Name + "\nPath does not exist.\nCheck the path and try again.", Caption,
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    if (FOptions.Contains(ofFileMustExist) && !Exists) {
        MessageBox(nullptr, Name + "\nFile not found.\nCheck the file name and try again.", Caption,
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    // isWritable() is false for a missing file, so without the Exists test a new name would be
    // reported as read-only.
    if (Exists && FOptions.Contains(ofNoReadOnlyReturn) && !QFileInfo(Q(Name)).isWritable()) {
        MessageBox(nullptr, Name + "\nThis file is set to read-only.\nTry again with a different file name.",
                   Caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (Exists && IsSave() && FOptions.Contains(ofOverwritePrompt)) {
        // MB_DEFBUTTON2 makes No the default, so a hasty Enter does not agree to replacing the
        // file.
        if (MessageBox(nullptr, Name + " already exists.\nDo you want to replace it?", Caption,
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    // With ofFileMustExist set, a missing file was already turned away above and this question is
    // not reached.
    if (!Exists && FOptions.Contains(ofCreatePrompt)) {
        if (MessageBox(nullptr, Name + "\nThis file does not exist.\nDo you want to create it?", Caption,
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    return true;
}

// Asks for names until all of them pass AcceptName or the user cancels, and stores the choice in
// the fields after that. The names come from a prepared answer in test mode and from QFileDialog
// otherwise; with neither test mode nor a QApplication the result is false. OnShow and OnClose
// fire in each case.
bool TOpenDialog::Execute() {
    auto Filters = ParseFileFilter(FFilter);
    // FilterIndex counts from 1; a value outside the list falls back to the first filter. Without
    // filters Index is still 1, so it must not be used as a subscript until the list is known to
    // have entries.
    int Index = (FFilterIndex >= 1 && FFilterIndex <= int(Filters.size())) ? FFilterIndex : 1;
    std::string Caption = FTitle.empty() ? DefaultTitle() : FTitle;

    TestSeams::TCommonDialogRecord Rec;
    Rec.Kind = IsSave() ? "SaveDialog" : "OpenDialog";
    Rec.Title = Caption;
    Rec.Filter = FFilter;
    Rec.InitialDir = FInitialDir;
    Rec.FileName = FFileName;
    Rec.DefaultExt = FDefaultExt;
    Rec.FilterIndex = Index;
    // Options with a value above ofEnableSizing would not be recorded; the count has to grow with
    // the enum.
    Rec.Options = OptionBits(FOptions, ofEnableSizing + 1);
    VandorTrace(Rec.Kind, Caption);
    // Filters, Index and Caption are already fixed here, so a handler's change to them has no
    // effect on this run, while FOptions, FInitialDir and FFileName are read again later.
    Fire(OnShow, this);

    bool Result = false;
    // a dialog whose choice fails a check asks again (the user corrects it)
    for (int Round = 0; Round < 1000; ++Round) {
        // Each round starts afresh, so nothing from a refused choice carries over.
        std::vector<std::string> Names;
        int Chosen = Index;
        bool ReadOnly = FOptions.Contains(ofReadOnly);
        bool Ok = false;
        if (VandorLayer::TestMode()) {
            TestSeams::TCommonDialogAnswer A;
            // Every round takes another answer, so a test whose first name is refused needs a
            // further one to go on. A missing answer counts as a cancel.
            Ok = VandorLayer::TakeDialogAnswer(Rec, A) && A.Accept;
            Names = A.FileNames;
            // An answer with filter index 0 keeps the filter the dialog started with.
            if (A.FilterIndex) Chosen = A.FilterIndex;
            if (A.ReadOnly) ReadOnly = *A.ReadOnly;
        } else if (QApplication::instance()) {
            QFileDialog D(DialogParent(), Q(Caption));
            D.setAcceptMode(IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // AnyFile lets the user type a name that does not exist, which leaves the decision to
            // AcceptName and its options.
            D.setFileMode(FOptions.Contains(ofAllowMultiSelect) && !IsSave() ? QFileDialog::ExistingFiles
                                                                             : QFileDialog::AnyFile);
            D.setOption(QFileDialog::DontConfirmOverwrite, true);  // the layer asks itself
            D.setOption(QFileDialog::ReadOnly, false);
            QStringList NameFilters;
            for (const TFileFilter& F : Filters) {
                QStringList P;
                for (const std::string& One : F.Patterns) P << Q(One);
                // Qt expects the patterns in brackets, separated by blanks: "Text" with *.txt and
                // *.log becomes "Text (*.txt *.log)".
                NameFilters << Q(F.Description) + " (" + P.join(' ') + ")";
            }
            if (!NameFilters.isEmpty()) {
                D.setNameFilters(NameFilters);
                D.selectNameFilter(NameFilters[Index - 1]);
            }
            QString Dir = Q(FInitialDir);
            // A folder within FFileName takes precedence over the initial directory.
            std::string Path = ExtractFilePath(FFileName);
            if (!Path.empty()) Dir = Q(Path);
            if (!Dir.isEmpty()) D.setDirectory(Dir);
            if (!FFileName.empty()) D.selectFile(Q(ExtractFileName(FFileName)));
            Ok = D.exec() == QDialog::Accepted;
            if (Ok) {
                for (const QString& F : D.selectedFiles()) Names.push_back(S(F));
                // indexOf counts from 0 and Chosen from 1. If the text is not found, k is -1 and
                // Chosen keeps its starting value.
                int k = int(NameFilters.indexOf(D.selectedNameFilter()));
                if (k >= 0) Chosen = k + 1;
            }
        }
        if (!Ok || Names.empty()) break;
        // The break above guarantees at least one name, so this can just shorten the list.
        if (!FOptions.Contains(ofAllowMultiSelect)) Names.resize(1);
        bool Good = true;
        // Taken by reference: AcceptName replaces each entry with its full path, and those paths
        // are what gets stored below.
        for (std::string& N : Names)
            if (!AcceptName(N)) {
                Good = false;
                break;
            }
        // No field has been written yet, so a refused choice leaves the previous one intact. After
        // 1000 refused rounds the loop ends and the result is false, as after a cancel.
        if (!Good) continue;
        FFileName = Names.front();
        FFiles->BeginUpdate();
        FFiles->Clear();
        for (const std::string& N : Names) FFiles->Add(N);
        FFiles->EndUpdate();
        // Checked again, because a test's answer may name a filter outside the list.
        FFilterIndex = (Chosen >= 1 && Chosen <= int(Filters.size())) ? Chosen : 1;
        if (ReadOnly) FOptions << ofReadOnly;
        else FOptions >> ofReadOnly;
        std::string Ext = ExtractFileExt(FFileName);
        std::string Def = FDefaultExt;
        while (!Def.empty() && (Def[0] == '*' || Def[0] == '.')) Def.erase(0, 1);
        // With "osc" as the default, "a.txt" sets the flag and "a.OSC" clears it, since SameText
        // ignores case. Without a default extension the flag is cleared.
        if (!Def.empty() && !SameText(Ext, "." + Def)) FOptions << ofExtensionDifferent;
        else FOptions >> ofExtensionDifferent;
        Result = true;
        break;
    }
    // The record describes the dialog as it was opened; the outcome is added here, whether
    // accepted or not.
    Rec.Accepted = Result;
    if (VandorLayer::TestMode()) VandorLayer::RecordCommonDialog(Rec);
    Fire(OnClose, this);
    return Result;
}

// ---------------------------------------------------------------------------
// TColorDialog
// ---------------------------------------------------------------------------
TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(std::make_unique<TStringList>()) {}
TColorDialog::~TColorDialog() = default;

// Works on a copy of the colour and writes FColor just on acceptance, so a cancel also keeps a
// system colour as it was instead of its RGB value.
bool TColorDialog::Execute() {
    TestSeams::TCommonDialogRecord Rec;
    Rec.Kind = "ColorDialog";
    Rec.Color = FColor;
    Rec.Options = OptionBits(FOptions, cdAnyColor + 1);
    VandorTrace(Rec.Kind, IntToHex(Integer(FColor), 6));
    Fire(OnShow, this);
    bool Result = false;
    TColor Chosen = ColorToRGB(FColor);
    if (VandorLayer::TestMode()) {
        TestSeams::TCommonDialogAnswer A;
        Result = VandorLayer::TakeDialogAnswer(Rec, A) && A.Accept;
        if (Result && A.Color) Chosen = ColorToRGB(*A.Color);
    } else if (QApplication::instance()) {
        QColorDialog D(QColor::fromRgb(ColorToQRgb(ColorToRGB(FColor))), DialogParent());
        // custom colours "ColorA=BBGGRR" .. "ColorP=..."
        for (int i = 0; i < FCustomColors->Count() && i < QColorDialog::customCount(); ++i) {
            std::string L = FCustomColors->Strings(i);
            size_t Eq = L.find('=');
            if (Eq == std::string::npos || Eq + 1 >= L.size()) continue;
            int Slot = std::toupper(static_cast<unsigned char>(L[Eq - 1])) - 'A';
            // The "$" makes StrToIntDef read hexadecimal: "0000FF" gives 255, which is red as the
            // order is BBGGRR. Text that is no number gives -1 and is skipped by the test below.
            TColor C = StrToIntDef("$" + L.substr(Eq + 1), -1);
            if (Slot >= 0 && Slot < QColorDialog::customCount() && C >= 0) QColorDialog::setCustomColor(Slot, QColor::fromRgb(ColorToQRgb(C)));
        }
        Result = D.exec() == QDialog::Accepted;
        if (Result) {
            Chosen = QRgbToColor(D.selectedColor().rgb());
            // the custom colours the user may have changed come back
            FCustomColors->BeginUpdate();
            // The list is rebuilt from Qt's slots, so entries that matched no slot are gone after
            // an accepted dialog.
            FCustomColors->Clear();
            // Slot 0 is written as "ColorA" and slot 15 as "ColorP", the names the loop above
            // reads back.
            for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i)
                FCustomColors->Add(std::string("Color") + char('A' + i) + "=" +
                                   IntToHex(Integer(QRgbToColor(QColorDialog::customColor(i).rgb())), 6));
            FCustomColors->EndUpdate();
        }
    }
    if (Result) FColor = Chosen;
    Rec.Accepted = Result;
    if (VandorLayer::TestMode()) VandorLayer::RecordCommonDialog(Rec);
    Fire(OnClose, this);
    return Result;
}

// ---------------------------------------------------------------------------
// TFontDialog
// ---------------------------------------------------------------------------
TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

// Collects the choice in local copies, limits the size and then sets the font, so a cancelled
// dialog leaves FFont untouched.
bool TFontDialog::Execute() {
    TestSeams::TCommonDialogRecord Rec;
    Rec.Kind = "FontDialog";
    Rec.FontName = FFont->Name();
    Rec.FontSize = FFont->Size();
    Rec.Color = FFont->Color();
    Rec.Options = OptionBits(FOptions, fdApplyButton + 1);
    VandorTrace(Rec.Kind, FFont->Name() + " " + std::to_string(FFont->Size()));
    Fire(OnShow, this);
    bool Result = false;
    std::string Name = FFont->Name();
    int Size = FFont->Size();
    TFontStyles Style = FFont->Style();
    TColor Color = FFont->Color();
    if (VandorLayer::TestMode()) {
        TestSeams::TCommonDialogAnswer A;
        Result = VandorLayer::TakeDialogAnswer(Rec, A) && A.Accept;
        if (Result) {
            if (A.FontName) Name = *A.FontName;
            if (A.FontSize) Size = *A.FontSize;
            if (A.FontStyle) Style = *A.FontStyle;
            // The colour belongs to the effects and is ignored without fdEffects. The Qt dialog
            // offers no colour, so on that path the font keeps its own.
            if (A.FontColor && FOptions.Contains(fdEffects)) Color = *A.FontColor;
        }
    } else if (QApplication::instance()) {
        QFont Initial(Q(FFont->FamilyName()));
        // Qt accepts just point sizes above zero.
        Initial.setPointSize(std::max(1, FFont->Size()));
        Initial.setBold(Style.Contains(fsBold));
        Initial.setItalic(Style.Contains(fsItalic));
        Initial.setUnderline(Style.Contains(fsUnderline));
        Initial.setStrikeOut(Style.Contains(fsStrikeOut));
        QFontDialog::FontDialogOptions O;
        if (FOptions.Contains(fdFixedPitchOnly)) O |= QFontDialog::MonospacedFonts;
        // Qt has no separate TrueType choice, so both options ask for scalable fonts.
        if (FOptions.Contains(fdScalableOnly) || FOptions.Contains(fdTrueTypeOnly)) O |= QFontDialog::ScalableFonts;
        bool Ok = false;
        QFont F = QFontDialog::getFont(&Ok, Initial, DialogParent(), QString(), O);
        Result = Ok;
        if (Ok) {
            Name = S(F.family());
            // pointSize() is -1 for a font measured in pixels; the previous size is kept then.
            Size = F.pointSize() > 0 ? F.pointSize() : Size;
            // Starts empty, so that a style switched off in the dialog does not survive from the
            // old font.
            Style = TFontStyles{};
            if (F.bold()) Style << fsBold;
            if (F.italic()) Style << fsItalic;
            if (FOptions.Contains(fdEffects) && F.underline()) Style << fsUnderline;
            if (FOptions.Contains(fdEffects) && F.strikeOut()) Style << fsStrikeOut;
        }
    }
    if (Result) {
        // A limit of 0 means none. With 8 and 24, a size of 6 becomes 8 and 30 becomes 24; if the
        // minimum exceeds the maximum, the maximum wins because it is applied last.
        if (FOptions.Contains(fdLimitSize)) {
            if (FMinFontSize > 0) Size = std::max(Size, FMinFontSize);
            if (FMaxFontSize > 0) Size = std::min(Size, FMaxFontSize);
        }
        // Comes after the limits, as a negative or zero size can still get this far when no
        // minimum is set.
        if (Size < 1) Size = 1;
        FFont->SetName(Name);
        FFont->SetSize(Size);
        FFont->SetStyle(Style);
        FFont->SetColor(Color);
    }
    Rec.Accepted = Result;
    if (VandorLayer::TestMode()) VandorLayer::RecordCommonDialog(Rec);
    Fire(OnClose, this);
    return Result;
}

// ---------------------------------------------------------------------------
// Print dialogs
// ---------------------------------------------------------------------------
namespace {

// Takes the printer's state before the dialog runs, so the record shows what the user would have
// been offered.
TestSeams::TCommonDialogRecord PrinterRecord(const char* Kind) {
    TestSeams::TCommonDialogRecord Rec;
    Rec.Kind = Kind;
    TPrinter* P = Printer();
    TStrings* L = P->Printers();
    for (int i = 0; i < L->Count(); ++i) Rec.Printers.push_back(L->Strings(i));
    Rec.PrinterIndex = P->PrinterIndex();
    Rec.FileName = P->FileName();
    return Rec;
}

// Applies a test's answer to the printer; false (with the dialog cancelled)
// when the answer names no printer of the list.
void ApplyPrinterAnswer(const TestSeams::TCommonDialogAnswer& A) {
    TPrinter* P = Printer();
    // A value absent from the answer leaves that printer setting alone.
    if (A.PrinterIndex) P->SetPrinterIndex(*A.PrinterIndex);
    if (A.PdfFile) P->SetFileName(*A.PdfFile);
    // 1 means landscape; any other number gives portrait.
    if (A.Orientation) P->SetOrientation(*A.Orientation == 1 ? poLandscape : poPortrait);
    if (A.Copies) P->SetCopies(*A.Copies);
}

}  // namespace

bool TPrintDialog::Execute() {
    TPrinter* P = Printer();
    // Thrown before OnShow and before anything is recorded, so a running print job sees no trace
    // of the attempt.
    if (P->Printing()) throw EPrinter("Printing in progress");
    TestSeams::TCommonDialogRecord Rec = PrinterRecord("PrintDialog");
    Rec.Options = OptionBits(FOptions, poDisablePrintToFile + 1);
    VandorTrace(Rec.Kind, P->Printers()->Strings(Rec.PrinterIndex));
    Fire(OnShow, this);
    bool Result = false;
    if (VandorLayer::TestMode()) {
        TestSeams::TCommonDialogAnswer A;
        Result = VandorLayer::TakeDialogAnswer(Rec, A) && A.Accept;
        if (Result) {
            ApplyPrinterAnswer(A);
            // An answer of 0 copies leaves FCopies at 1.
            if (A.Copies) FCopies = std::max(1, *A.Copies);
        }
    } else if (QApplication::instance()) {
        // Has to precede the QPrintDialog, which opens with the settings of the printer it is
        // given.
        P->SetCopies(FCopies);
        QPrintDialog D(P->QtPrinter(), DialogParent());
        QAbstractPrintDialog::PrintDialogOptions O = QAbstractPrintDialog::PrintShowPageSize;
        if (!FOptions.Contains(poDisablePrintToFile)) O |= QAbstractPrintDialog::PrintToFile;
        if (FOptions.Contains(poPageNums)) O |= QAbstractPrintDialog::PrintPageRange;
        if (FOptions.Contains(poSelection)) O |= QAbstractPrintDialog::PrintSelection;
        O |= QAbstractPrintDialog::PrintCollateCopies;
        D.setOptions(O);
        // FMaxPage of 0 means no page limits; a lower limit below 1 is raised to 1.
        if (FMaxPage > 0) D.setMinMax(std::max(1, FMinPage), FMaxPage);
        // A range such as 3 to 2, or one starting at 0, counts as not set and is not passed on.
        if (FFromPage > 0 && FToPage >= FFromPage) D.setFromTo(FFromPage, FToPage);
        Result = D.exec() == QDialog::Accepted;
        if (Result) {
            // The user's choices sit in Qt's printer at first; they are taken over before Copies()
            // is read back.
            P->TakeFromQtPrinter();
            FCopies = P->Copies();
            FCollate = P->QtPrinter()->collateCopies();
            // What is neither a page range nor a selection counts as all pages.
            FPrintRange = D.printRange() == QAbstractPrintDialog::PageRange ? prPageNums
                          : D.printRange() == QAbstractPrintDialog::Selection ? prSelection
                                                                               : prAllPages;
            // For the other ranges the previous page numbers are kept.
            if (FPrintRange == prPageNums) {
                FFromPage = D.fromPage();
                FToPage = D.toPage();
            }
        }
    }
    // Asks the printer itself, so a test's answer and the Qt dialog are treated alike.
    if (Result) FPrintToFile = P->PrintsToFile();
    Rec.Accepted = Result;
    if (VandorLayer::TestMode()) VandorLayer::RecordCommonDialog(Rec);
    Fire(OnClose, this);
    return Result;
}

// Changes just the shared printer: unlike TPrintDialog it stores nothing in the dialog object, so
// the choice holds for whoever prints next.
bool TPrinterSetupDialog::Execute() {
    TPrinter* P = Printer();
    if (P->Printing()) throw EPrinter("Printing in progress");
    TestSeams::TCommonDialogRecord Rec = PrinterRecord("PrinterSetupDialog");
    VandorTrace(Rec.Kind, P->Printers()->Strings(Rec.PrinterIndex));
    Fire(OnShow, this);
    bool Result = false;
    if (VandorLayer::TestMode()) {
        TestSeams::TCommonDialogAnswer A;
        Result = VandorLayer::TakeDialogAnswer(Rec, A) && A.Accept;
        if (Result) ApplyPrinterAnswer(A);
    } else if (QApplication::instance()) {
        QPrintDialog D(P->QtPrinter(), DialogParent());
        D.setWindowTitle("Print Setup");
        // Page ranges are left out, because they belong to a single job and not to the setup.
        D.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        Result = D.exec() == QDialog::Accepted;
        // After a cancel the printer's settings are not taken over.
        if (Result) P->TakeFromQtPrinter();
    }
    Rec.Accepted = Result;
    if (VandorLayer::TestMode()) VandorLayer::RecordCommonDialog(Rec);
    Fire(OnClose, this);
    return Result;
}
