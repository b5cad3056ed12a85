// TPrinter on QPrinter: pages recorded as vectors at 96 pixels per inch and
// laid onto the device through a scaling transform.
#include "Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

#include "SysUtils.h"
#include "TestSeamsDialogs.h"

// ---------------------------------------------------------------------------
// The page device: what the canvas draws on during a job. Every painter opened
// on it records into a fresh picture, so a canvas that releases its painter in
// the middle of a page (and opens it again) loses nothing.
// ---------------------------------------------------------------------------
class TPrinterPageDevice : public QPaintDevice {
public:
    // A width or height below 1 is raised to 1, so the bounding rectangle given to each picture is
    // never empty.
    TPrinterPageDevice(int W, int H) : FW(std::max(1, W)), FH(std::max(1, H)) {}
    QPaintEngine* paintEngine() const override { return nullptr; }
    // QPainter asks for this redirection when it opens on the device and then paints on the
    // picture returned, which is why paintEngine can be null. The method must be const to override
    // Qt's, hence the cast. The pointer stays valid while FPictures grows, because the vector
    // moves the unique_ptrs and not the pictures.
    QPaintDevice* redirected(QPoint* Offset) const override {
        auto* self = const_cast<TPrinterPageDevice*>(this);
        auto P = std::make_unique<QPicture>();
        P->setBoundingRect(QRect(0, 0, FW, FH));
        self->FPictures.push_back(std::move(P));
        if (Offset) *Offset = QPoint();
        return self->FPictures.back().get();
    }
    int metric(PaintDeviceMetric M) const override {
        switch (M) {
            case PdmWidth: return FW;
            case PdmHeight: return FH;
            // Pixels become millimetres through 25.4 mm per inch, and adding 0.5 rounds to the
            // nearest: 794 pixels at 96 per inch give 210.08, so 210.
            case PdmWidthMM: return int(FW * 25.4 / TPrinter::PixelsPerInch + 0.5);
            case PdmHeightMM: return int(FH * 25.4 / TPrinter::PixelsPerInch + 0.5);
            case PdmNumColors: return 0xFFFFFF;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return TPrinter::PixelsPerInch;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            default: return 0;
        }
    }
    // Plays the recorded pictures in order and forgets them. A picture scales
    // itself from its 96 pixels per inch to the resolution of the device.
    void PlayOnto(QPainter& P) {
        for (auto& Pic : FPictures) {
            // Keeps pen, clip or transform changes made by one picture from reaching the next one.
            P.save();
            Pic->play(&P);
            P.restore();
        }
        FPictures.clear();
    }
    bool Empty() const { return FPictures.empty(); }

private:
    int FW, FH;
    std::vector<std::unique_ptr<QPicture>> FPictures;
};

// Holds the painter on the QPrinter, which stays open from BeginDoc to EndDoc or Abort. It is
// separate from the painter the canvas opens on the page device.
struct TPrinter::TJob {
    QPainter Painter;
};

namespace {

// A vector device has no raster operations: QPainter keeps copy mode and says
// so once per call. The page replay hides exactly that message.
QtMessageHandler gPreviousHandler = nullptr;
void FilterRasterOpWarning(QtMsgType Type, const QMessageLogContext& Context, const QString& Msg) {
    if (Type == QtWarningMsg && Msg.contains(QLatin1String("Raster operation modes not supported"))) return;
    if (gPreviousHandler) gPreviousHandler(Type, Context, Msg);
    else {
        QByteArray L = Msg.toLocal8Bit();
        fprintf(stderr, "%s\n", L.constData());
    }
}

std::unique_ptr<TPrinter> gPrinter;

QString Q(const std::string& S) { return QString::fromUtf8(S.data(), int(S.size())); }
std::string S(const QString& Q) { return Q.toUtf8().toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------
TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()), FPrinters(std::make_unique<TStringList>()) {}

// A job still running is aborted, and an exception from that is swallowed because one leaving a
// destructor would end the program. The canvas then lets go of its device before the members are
// destroyed.
TPrinter::~TPrinter() {
    if (FPrinting) {
        try {
            Abort();
        } catch (...) {
        }
    }
    FCanvas->SetDevice(nullptr);
}

// The argument is the state the caller needs: true demands a running job, false demands that there
// is none.
void TPrinter::CheckPrinting(bool Printing) const {
    if (FPrinting == Printing) return;
    if (Printing) throw EPrinter("Printer is not currently printing");
    throw EPrinter("Printing in progress");
}

// The list is the system's printers followed by the PDF entry, so index FSystemPrinters.size() is
// always the PDF file. An earlier choice is found again by name, since its index may have moved;
// if the name is gone the index stays -1, which means the default printer.
void TPrinter::RefreshPrinters() {
    std::string Selected;
    if (FListed && FPrinterIndex >= 0 && FPrinterIndex < FPrinters->Count()) Selected = FPrinters->Strings(FPrinterIndex);
    FSystemPrinters.clear();
    if (const std::vector<std::string>* Fake = TestSeams::PrinterNamesOverride()) {
        FSystemPrinters = *Fake;
    } else if (QCoreApplication::instance()) {
        for (const QString& N : QPrinterInfo::availablePrinterNames()) FSystemPrinters.push_back(S(N));
    }
    FPrinters->BeginUpdate();
    FPrinters->Clear();
    for (const std::string& N : FSystemPrinters) FPrinters->Add(N);
    FPrinters->Add(PdfPrinterName);
    FPrinters->EndUpdate();
    FListed = true;
    FPrinterIndex = -1;
    if (!Selected.empty())
        for (int i = 0; i < FPrinters->Count(); ++i)
            if (FPrinters->Strings(i) == Selected) FPrinterIndex = i;
}

TStrings* TPrinter::Printers() {
    if (!FListed) RefreshPrinters();
    return FPrinters.get();
}

// An explicit choice wins. Otherwise the default is looked up on each call and not stored, so it
// can follow the system's setting. With two system printers, a default naming the second gives 1,
// and no match gives 2, the PDF file.
int TPrinter::PrinterIndex() {
    if (!FListed) RefreshPrinters();
    if (FPrinterIndex >= 0) return FPrinterIndex;
    // the default printer: the system's, else the PDF file
    std::string Def;
    if (const std::string* FakeDef = TestSeams::DefaultPrinterOverride()) Def = *FakeDef;
    else if (!TestSeams::PrinterNamesOverride() && QCoreApplication::instance()) Def = S(QPrinterInfo::defaultPrinterName());
    for (int i = 0; i < int(FSystemPrinters.size()); ++i)
        if (!Def.empty() && FSystemPrinters[size_t(i)] == Def) return i;
    return int(FSystemPrinters.size());  // no default printer: the PDF file
}

void TPrinter::SetPrinterIndex(int Value) {
    CheckPrinting(false);
    if (!FListed) RefreshPrinters();
    // With two system printers the valid values are -1 (back to the default) to 2 (the PDF file).
    if (Value < -1 || Value >= FPrinters->Count()) throw EPrinter("Printer selected is not valid");
    FPrinterIndex = Value;
}

bool TPrinter::PrintsToFile() { return PrinterIndex() >= int(FSystemPrinters.size()); }

void TPrinter::SetOrientation(TPrinterOrientation Value) {
    // Setting the present value returns before the check, so it is allowed during a job; a real
    // change raises EPrinter then.
    if (Value == FOrientation) return;
    CheckPrinting(false);
    FOrientation = Value;
}

void TPrinter::SetCopies(int Value) {
    CheckPrinting(false);
    FCopies = std::max(1, Value);
}

// Copies the settings of this object to the one QPrinter, which is kept between jobs so that paper
// chosen in a dialog survives. It runs before each use outside a job, so the fields here override
// what the QPrinter held for orientation, copies and title.
void TPrinter::SetupQtPrinter() {
    if (!QCoreApplication::instance()) throw EPrinter("Printer cannot start the print job: no application object");
    bool Fresh = !FQtPrinter;
    if (Fresh) FQtPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (PrintsToFile()) {
        // Must be read before the format is set, or a change from a system printer to PDF would go
        // unnoticed.
        bool Switched = FQtPrinter->outputFormat() != QPrinter::PdfFormat;
        FQtPrinter->setOutputFormat(QPrinter::PdfFormat);
        // A4 unless the user chose another paper in a dialog
        if (Fresh || Switched) FQtPrinter->setPageSize(QPageSize(QPageSize::A4));
        // Full page with zero margins makes the paint rectangle the whole sheet, about 794 by 1123
        // pixels for upright A4 at 96 per inch.
        FQtPrinter->setFullPage(true);
        FQtPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        FQtPrinter->setOutputFormat(QPrinter::NativeFormat);
        // An empty name turns off printing to a file, which an earlier PDF job may have left on.
        FQtPrinter->setOutputFileName(QString());
        FQtPrinter->setPrinterName(Q(FSystemPrinters[size_t(PrinterIndex())]));
        FQtPrinter->setFullPage(false);
    }
    FQtPrinter->setPageOrientation(FOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    FQtPrinter->setCopyCount(FCopies);
    FQtPrinter->setDocName(Q(FTitle.empty() ? std::string("Document") : FTitle));
}

QPrinter* TPrinter::QtPrinter() {
    SetupQtPrinter();
    return FQtPrinter.get();
}

// The reverse of SetupQtPrinter, for settings changed on the QPrinter itself. A printer name not
// in the list leaves the index as it was, and an empty output file name leaves FFileName alone.
void TPrinter::TakeFromQtPrinter() {
    if (!FQtPrinter) return;
    if (!FListed) RefreshPrinters();
    if (FQtPrinter->outputFormat() == QPrinter::PdfFormat) {
        FPrinterIndex = int(FSystemPrinters.size());
        if (!FQtPrinter->outputFileName().isEmpty()) FFileName = S(FQtPrinter->outputFileName());
    } else {
        std::string N = S(FQtPrinter->printerName());
        for (int i = 0; i < int(FSystemPrinters.size()); ++i)
            if (FSystemPrinters[size_t(i)] == N) FPrinterIndex = i;
    }
    FOrientation = FQtPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    FCopies = std::max(1, FQtPrinter->copyCount());
}

int TPrinter::PageWidth() {
    // During a job the size is the one fixed by BeginDoc; otherwise it is worked out from the
    // current settings, which needs an application object.
    if (FPrinting && FPage) return FPage->width();
    SetupQtPrinter();
    return FQtPrinter->pageLayout().paintRectPixels(PixelsPerInch).width();
}

int TPrinter::PageHeight() {
    if (FPrinting && FPage) return FPage->height();
    SetupQtPrinter();
    return FQtPrinter->pageLayout().paintRectPixels(PixelsPerInch).height();
}

TCanvas* TPrinter::Canvas() { return FCanvas.get(); }

// Builds a name that does not exist yet: the title "A/B" gives "A_B.pdf", and if that is taken
// "A_B (2).pdf", then "(3)" and so on.
std::string TPrinter::DefaultPdfName() const {
    QString Dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Dir.isEmpty() || !QDir(Dir).exists()) Dir = QDir::homePath();
    QString Base = Q(FTitle.empty() ? std::string("Document") : FTitle);
    for (QChar& C : Base)
        if (C == '/' || C == '\\' || C == ':' || C < QChar(32)) C = '_';
    QString Name = QDir(Dir).filePath(Base + ".pdf");
    for (int n = 2; QFileInfo::exists(Name); ++n) Name = QDir(Dir).filePath(QString("%1 (%2).pdf").arg(Base).arg(n));
    return S(Name);
}

void TPrinter::ResetJob() {
    // The canvas must leave the page device before the device is destroyed.
    FCanvas->SetDevice(nullptr);
    FPage.reset();
    FJob.reset();
    FPrinting = false;
    FPageNumber = 0;
}

// FPrinting is set only after the painter has opened, so a failed start leaves the object idle and
// ready for another try.
void TPrinter::BeginDoc() {
    CheckPrinting(false);
    SetupQtPrinter();
    FJobFile.clear();
    if (PrintsToFile()) {
        FJobFile = FFileName.empty() ? DefaultPdfName() : ResolveFileName(FFileName);
        FQtPrinter->setOutputFileName(Q(FJobFile));
    } else if (!FQtPrinter->isValid()) {
        throw EPrinter("Printer cannot start the print job: " + FSystemPrinters[size_t(PrinterIndex())] +
                       " is not available");
    }
    auto Job = std::make_unique<TJob>();
    if (!Job->Painter.begin(FQtPrinter.get())) {
        std::string Where = FJobFile.empty() ? S(FQtPrinter->printerName()) + " refused the job"
                                             : FJobFile + " cannot be written";
        FJobFile.clear();
        FQtPrinter.reset();  // a refused QPrinter stays busy: the next job takes a new one
        throw EPrinter("Printer cannot start the print job: " + Where);
    }
    QRect Paint = FQtPrinter->pageLayout().paintRectPixels(PixelsPerInch);
    FJob = std::move(Job);
    // The page device has the paint rectangle's size at 96 pixels per inch, and the same device
    // serves every page of the job.
    FPage = std::make_unique<TPrinterPageDevice>(Paint.width(), Paint.height());
    FCanvas->SetDevice(FPage.get());
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
    VandorTrace("Print", "BeginDoc " + (FJobFile.empty() ? S(FQtPrinter->printerName()) : FJobFile));
}

void TPrinter::FlushPage() {
    // Closes the canvas's painter first, because a picture is complete only when the painter
    // recording it has ended.
    FCanvas->Release();
    gPreviousHandler = qInstallMessageHandler(FilterRasterOpWarning);
    FPage->PlayOnto(FJob->Painter);
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    // The finished page must be played before newPage, which moves the device on to the next
    // sheet.
    FlushPage();
    if (!FQtPrinter->newPage()) {
        // Ends the job before raising, so the caller can start a new one after catching the error.
        Abort();
        throw EPrinter("Printer cannot start a new page");
    }
    ++FPageNumber;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    FlushPage();
    bool Ok = FJob->Painter.end();
    // File name and page count are copied because ResetJob sets the page number back to 0. The
    // reset also comes before the exception, so a failed end does not leave the printer busy.
    std::string File = FJobFile;
    int Pages = FPageNumber;
    ResetJob();
    FLastOutput = File;
    VandorTrace("Print", "EndDoc " + std::to_string(Pages) + (File.empty() ? std::string() : " " + File));
    if (!Ok) throw EPrinter("Printer cannot finish the print job");
}

// Does nothing when idle. The current page's recording is dropped without being played, and the
// PDF file is removed only after the painter has ended and let go of it.
void TPrinter::Abort() {
    if (!FPrinting) return;
    FCanvas->Release();
    FQtPrinter->abort();
    if (FJob->Painter.isActive()) FJob->Painter.end();
    if (!FJobFile.empty()) QFile::remove(Q(FJobFile));
    ResetJob();
    FAborted = true;
    FLastOutput.clear();
    VandorTrace("Print", "Abort");
}

// ---------------------------------------------------------------------------
// The printer goes with the application object (a QPrinter must not outlive it).
static void FreePrinterAtExit() { gPrinter.reset(); }

TPrinter* Printer() {
    if (!gPrinter) {
        gPrinter = std::make_unique<TPrinter>();
        // Keeps the exit routine from being registered twice when the printer is made again after
        // SetPrinter(nullptr).
        static bool Routine = false;
        if (!Routine && QCoreApplication::instance()) {
            qAddPostRoutine(FreePrinterAtExit);
            Routine = true;
        }
    }
    return gPrinter.get();
}

// Takes ownership of NewPrinter and hands the old printer to the caller, who must free it. After a
// null argument the next call of Printer makes a new one.
TPrinter* SetPrinter(TPrinter* NewPrinter) {
    TPrinter* Old = gPrinter.release();
    gPrinter.reset(NewPrinter);
    return Old;
}
