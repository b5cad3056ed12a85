// Bitprobe: the logic-analyzer program. A TLogic display fills the main form
// and shows 32 digital channels of its sample buffer as a diagram or as text.
// The data dialog packs the bytes of any file into samples, fills the buffer
// with random words, or saves and restores it in the analyzer's own file; the
// setup dialog sets the display type, channel names, colours and print options.
#pragma once

#include <array>
#include <functional>
#include <istream>
#include <memory>

#include "DemoFrame.h"
#include "Dispdig.h"
#include "Tasten.h"

namespace Bitprobe {

extern const char* const MainCaption;  // "Brakon Logic Analyzer Demo"

class TBitPro : public TForm {
public:
    explicit TBitPro(TComponent* AOwner);

    TLogic* Display = nullptr;
    TPanel* Panel1 = nullptr;
    TBevel3D* TimeBaseText = nullptr;
    TTextSpin* TimeBase = nullptr;
    TButton* CloseBtn = nullptr;
    TButton* ScanBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;
    TButton* SetupBtn = nullptr;
    TButton* TextGraphBtn = nullptr;
    TButton* PrintBtn = nullptr;

    Demo::TDemoFrame Frame;  // AboutShown, the about box and the modal showing

    void TimeBaseChanged(TObject* Sender);
    void TextGraphBtnClick(TObject* Sender);
    void DisplayZoomSet(TObject* Sender);
    void ScanBtnClick(TObject* Sender);
    void SetupBtnClick(TObject* Sender);
    void PrintBtnClick(TObject* Sender);
    void CloseBtnClick(TObject* Sender);
    // The caption with a file (or "random") name: MainCaption + " [" + name + "]".
    void NameCaption(const std::string& Name);
};

class TSetup : public TForm {
public:
    explicit TSetup(TComponent* AOwner);
    ~TSetup() override;

    TTextSpin* DispTyp = nullptr;
    TTextSpin* KanalWahl = nullptr;
    TEdit* KanalEdit = nullptr;
    TButton* NameStore = nullptr;
    TRadioGroup* FarbWahl = nullptr;
    TTextSpin* ColorGrid = nullptr;
    TRadioGroup* PrZoom = nullptr;
    TRadioGroup* PrSelect = nullptr;
    TButton* PrSetup = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    TButton* StoreBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;

    // What FormShow saved, and whether closing undoes the changes.
    std::array<TColor, 8> SavedColors{};
    std::unique_ptr<TStringList> SavedNames;
    bool Restore = false;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ColorGridChanged(TObject* Sender);
    void DispTypChanged(TObject* Sender);
    void KanalWahlChanged(TObject* Sender);
    void NameStoreClick(TObject* Sender);
    void PrSetupClick(TObject* Sender);
    void StoreBtnClick(TObject* Sender);
    void CancelBtnClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

class TBufferFill : public TForm {
public:
    explicit TBufferFill(TComponent* AOwner);

    TButton* FileLoad = nullptr;
    TButton* RandomBtn = nullptr;
    TButton* SaveBtn = nullptr;
    TButton* RestoreBtn = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    void FileLoadClick(TObject* Sender);
    void RandomBtnClick(TObject* Sender);
    void SaveBtnClick(TObject* Sender);
    void RestoreBtnClick(TObject* Sender);
};

extern TBitPro* BitPro;
extern TSetup* Setup;
extern TBufferFill* BufferFill;
extern Demo::TAboutBox* AboutBox;

// Packs the bytes of a stream read in text mode (a CR LF pair reads as LF, the
// byte 26 ends the data) into samples of BytesPerSample bytes, the first byte
// the most significant; the read that meets the end gives one more byte 255.
// Stores at most Count samples through Store(index, value); returns how many.
int PackSamples(std::istream& In, int BytesPerSample, int Count, const std::function<void(int, Integer)>& Store);

// The bytes per sample of a sample size: 1, 2 or 4.
int BytesPerSample(TLogSize Size);

// One random sample: two successive generator values r1, r2 (0 .. 2^31 - 2)
// give (r1 mod 65535) shl 16 or (r2 mod 65535).
Integer RandomSample();

// Creates the program's forms: the main form, the about box, the setup and
// the data dialogs.
void CreateForms();

}  // namespace Bitprobe
