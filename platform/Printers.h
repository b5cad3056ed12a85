// Printers: the class library's TPrinter and the global Printer() on QPrinter.
//
// Output goes to a system printer (CUPS) or to a PDF file. The list of
// printers holds the system's printers first and "PDF" (a file) last; the
// default is the system's default printer, or the PDF file when the system
// names none (paper never goes to a printer nobody chose).
//
// The canvas of a print job is the layer's TCanvas. Its pixels are 1/96 inch,
// the size fonts and pens have on screen (TFont heights are pixels at 96 dpi),
// so a 10-point font prints at 10 points and PageWidth/PageHeight are the
// printable page in those units (A4 portrait: 794 x 1123). Each page is
// recorded as vectors and laid onto the device at its own resolution through
// a scaling transform when the page is complete (NewPage, EndDoc). What a
// vector device cannot do is left out or simplified: pen modes that combine
// with the paper (XOR and the other raster operations) draw in copy mode, and
// flood fills, which need the device's pixels, do nothing.
//
// Errors raise EPrinter: "Printing in progress" (BeginDoc while printing, or
// Orientation/PrinterIndex changed while printing), "Printer is not currently
// printing" (EndDoc/NewPage without a job), "Printer selected is not valid"
// (a bad PrinterIndex), "Printer cannot start the print job: <reason>" when the
// device refuses the job (no job is left open then).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "System.h"

class QPrinter;

enum TPrinterOrientation { poPortrait, poLandscape };
enum TPrinterCapability { pcCopies, pcOrientation, pcCollation };
using TPrinterCapabilities = Set<TPrinterCapability>;

class TPrinterPageDevice;

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;

    // Starts a print job on the selected printer; the canvas then draws on
    // page 1. EPrinter when a job runs or the device cannot start one.
    void BeginDoc();
    // Hands the last page to the device and closes the job.
    void EndDoc();
    // Completes the page and starts the next one.
    void NewPage();
    // Drops the job: nothing more is drawn, a PDF file being written is removed.
    void Abort();
    bool Aborted() const { return FAborted; }
    // True between BeginDoc and EndDoc/Abort.
    bool Printing() const { return FPrinting; }
    // Page number of the page being drawn (1 after BeginDoc).
    int PageNumber() const { return FPageNumber; }

    // The canvas of the page being drawn. Outside a job it is a canvas with no
    // device: drawing does nothing, text measures with the canvas font.
    TCanvas* Canvas();
    // The printable page in canvas pixels (1/96 inch) at the current orientation.
    int PageWidth();
    int PageHeight();
    // Canvas pixels per inch.
    static constexpr int PixelsPerInch = 96;

    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    int Copies() const { return FCopies; }
    void SetCopies(int Value);
    TPrinterCapabilities Capabilities() const { return {pcCopies, pcOrientation, pcCollation}; }

    // The printers: the system's names, then "PDF".
    TStrings* Printers();
    // The selected printer; -1 selects the default printer.
    int PrinterIndex();
    void SetPrinterIndex(int Value);
    // Whether the selected printer is the PDF file.
    bool PrintsToFile();
    // The PDF file a job on the PDF printer writes. Empty: "<Title>.pdf" (or
    // "Document.pdf") in the user's documents folder, numbered so that no
    // existing file is replaced.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // The file the last job wrote ("" for a system printer).
    const std::string& LastOutputFile() const { return FLastOutput; }

    // The Qt printer set up for the selected printer and orientation (for the
    // print dialogs).
    QPrinter* QtPrinter();
    // Rereads the system's printers (the selection is kept by name).
    void RefreshPrinters();
    // Takes the printer, orientation and copies the user chose in a Qt dialog.
    void TakeFromQtPrinter();

private:
    void CheckPrinting(bool Printing) const;
    void SetupQtPrinter();
    void FlushPage();
    void ResetJob();
    std::string DefaultPdfName() const;

    std::unique_ptr<QPrinter> FQtPrinter;
    std::unique_ptr<TPrinterPageDevice> FPage;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TStringList> FPrinters;
    std::vector<std::string> FSystemPrinters;
    int FPrinterIndex = -1;  // -1: not chosen yet (the default)
    TPrinterOrientation FOrientation = poPortrait;
    std::string FTitle;
    std::string FFileName;
    std::string FJobFile;
    std::string FLastOutput;
    int FCopies = 1;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    bool FListed = false;
    struct TJob;
    std::unique_ptr<TJob> FJob;
};

// The application's printer (made on first use).
TPrinter* Printer();
// Replaces the application's printer; returns the previous one, which the
// caller then owns (nullptr: the next Printer() makes a new one).
TPrinter* SetPrinter(TPrinter* NewPrinter);

// The page name "PDF" in the printer list.
inline const char* const PdfPrinterName = "PDF";
