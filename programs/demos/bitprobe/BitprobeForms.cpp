/*
 * Builds the three windows of a logic analyzer demo: a main form with the signal display and two
 * modal dialogs, one for setup and one for filling the sample buffer. The dialogs hold no samples
 * or colours of their own to work on; their handlers reach through the global BitPro to its
 * Display and change it at once. Setup therefore saves colours and channel names when shown and
 * writes them back on close unless OK was pressed. Sample data comes from a raw file, a random
 * generator or the display's own file format. CreateForms must run first, with the main form ahead
 * of the dialogs.
 */
#include "BitprobeForms.h"

#include <fstream>
#include <sstream>

#include "BitprobeHelp.h"
#include "Printers.h"
#include "SafeFile.h"
#include "SysUtils.h"

namespace Bitprobe {

const char* const MainCaption = "Brakon Logic Analyzer Demo";

// These stay nullptr until CreateForms fills them. The handlers below use BitPro, Setup and
// BufferFill without a null test, so no handler that uses them may run earlier.
TBitPro* BitPro = nullptr;
TSetup* Setup = nullptr;
TBufferFill* BufferFill = nullptr;
Demo::TAboutBox* AboutBox = nullptr;

// ---------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------

int BytesPerSample(TLogSize Size) { return Size == Size8 ? 1 : Size == Size16 ? 2 : 4; }

// Packs bytes into samples of K bytes, first byte highest, and hands each to Store with its index;
// returns how many were stored, at most Count. With K = 4 the bytes 01 02 03 04 become 0x01020304.
// K below 1 counts as 1; a Count of 0 reads nothing.
int PackSamples(std::istream& In, int K, int Count, const std::function<void(int, Integer)>& Store) {
    if (K < 1) K = 1;
    int j = 0, n = 0;
    uint32_t Value = 0;
    bool Eof = false;
    // one character as the C library reads it in text mode
    auto ReadChar = [&]() -> int {
        if (Eof) return -1;
        int C = In.get();
        // CR LF is folded into a single LF, so the pair 0D 0A takes one byte of a sample, not two.
        // A CR without LF passes unchanged.
        if (C == 13 && In.peek() == 10) C = In.get();
        // A byte of 26 ends the data just like the real end of the stream. A data byte FF is no
        // end mark: get() returns it as 255, while the end value is negative.
        if (C == std::char_traits<char>::eof() || C == 26) {
            Eof = true;
            return -1;
        }
        return C & 0xFF;
    };
    while (!Eof && j < Count) {
        int C = ReadChar();
        // The end of input still passes through here once, as FF, before the loop stops. With K =
        // 4, seven bytes give two samples, the second ending in FF; five bytes give one, since the
        // group started by the fifth never fills up.
        Value = (Value << 8) | uint32_t(C & 0xFF);
        if (++n == K) {
            Store(j, Integer(Value));
            ++j;
            n = 0;
        }
    }
    return j;
}

// Joins two draws into 32 bits, as one draw below 2147483647 covers only 31. Each half is a
// remainder by 65535, thus 0 to 65534, so neither half is ever 0xFFFF. The arithmetic is unsigned
// so that shifting into the top bit is well defined.
Integer RandomSample() {
    uint32_t R1 = uint32_t(Random(2147483647));
    uint32_t R2 = uint32_t(Random(2147483647));
    return Integer(((R1 % 65535) << 16) | (R2 % 65535));
}

// ---------------------------------------------------------------------------
// Main form
// ---------------------------------------------------------------------------

namespace {
// Owner frees the button, Parent is the window it appears in; they differ for the buttons on
// Panel1. An empty Caption leaves the caption alone, which suits a TBitBtn that gets its text from
// SetKind afterwards.
template <class B> B* MakeButton(TForm* Owner, TWinControl* Parent, const char* Name, int L, int T, int W,
                                 const char* Caption) {
    auto* Btn = new B(Owner);
    Btn->SetName(Name);
    Btn->SetParent(Parent);
    Btn->SetBounds(L, T, W, 25);
    if (*Caption) Btn->SetCaption(Caption);
    return Btn;
}

// The caller owns the returned list and must delete it; both callers hold it in a unique_ptr for
// just as long as SetPosText needs it.
TStringList* Rows(TComponent*, std::initializer_list<const char*> L) {
    auto* S = new TStringList;
    for (const char* R : L) S->Add(R);
    return S;
}
}  // namespace

// Builds all controls in code, inside a loading bracket that is ended only when the last handler
// is set. The controls belong to the form and go with it, so the pointers kept here are never
// deleted by hand.
TBitPro::TBitPro(TComponent* AOwner) : TForm(AOwner), Frame(this, MainCaption, "", false) {
    TLoadingBracket Bracket(this);
    SetName("BitPro");
    SetCaption(MainCaption);
    SetWidth(639);
    SetHeight(436);
    SetPosition(poScreenCenter);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetCaption("");

    Display = new TLogic(this);
    Display->SetName("Display");
    Display->SetParent(this);
    Display->SetAlign(alClient);
    Display->SetNameHead("Display");
    Display->SetColHead(clBlack);
    Display->SetColTxtHead(clLime);
    Display->SetColTrigger(TColor(33023));
    Display->SetColTextDisp(TColor(15269887));
    Display->SetColText(clBlack);
    Display->SetColDisplay(clBlack);
    Display->SetColGrid(clGray);
    Display->SetColPointer(clLime);
    Display->SetColMarker(clYellow);
    Display->SetColCurve(clAqua);
    Display->SetModus(Diagram);
    Display->SetTimeBase(1e-5);
    Display->SetBufferSize(4000);
    Display->SetBufferCount(1000);
    {
        // One empty name for each of the 32 channels. Setup needs the entries to exist:
        // NameStoreClick only replaces a name whose index is below the list's count.
        TStringList Names;
        for (int i = 0; i < 32; ++i) Names.Add("");
        Display->SetChanNamen(&Names);
    }
    Display->SetChanFirst(0);
    Display->SetChanLast(7);
    // Sets how raw files are read: BytesPerSample gives 4 for Size32, so the 1000 samples set
    // above take up to 4000 bytes after CR LF folding. Channels 0 to 7 of the 32 are selected at
    // the start.
    Display->SetLogSize(Size32);
    Display->SetZoomEnable(true);
    Display->onZoomSet = [this](TObject* S) { DisplayZoomSet(S); };

    TimeBaseText = new TBevel3D(this);
    TimeBaseText->SetName("TimeBaseText");
    TimeBaseText->SetParent(Panel1);
    TimeBaseText->SetBounds(6, 8, 70, 25);
    TimeBaseText->SetCaption("Zeitbasis");
    TimeBaseText->SetCaptEnable(true);
    TimeBaseText->SetColCaption(clYellow);

    TimeBase = new TTextSpin(this);
    TimeBase->SetName("TimeBase");
    TimeBase->SetParent(Panel1);
    TimeBase->SetBounds(80, 6, 100, 30);
    {
        std::unique_ptr<TStringList> R(Rows(this, {"1 usec     | 0 | 1e-6", "10 usec   | 0 | 1e-5",
                                                   "100 usec  | 0 | 1e-4", "1 msec     | 0 | 1e-3",
                                                   "10 msec    | 0 | 1e-2", "100 msec  | 0 | 1e-1"}));
        TimeBase->SetPosText(R.get());
    }
    // Position 1 is the second row, 10 usec, and agrees with SetTimeBase(1e-5) above. The two must
    // be changed together, because onChanged is connected only afterwards and so this call does
    // not set the display.
    TimeBase->SetPosition(1);
    TimeBase->onChanged = [this](TObject* S) { TimeBaseChanged(S); };

    CloseBtn = MakeButton<TButton>(this, Panel1, "CloseBtn", 190, 8, 60, "&Ende");
    CloseBtn->OnClick = [this](TObject* S) { CloseBtnClick(S); };
    ScanBtn = MakeButton<TButton>(this, Panel1, "ScanBtn", 256, 8, 60, "&Scan");
    ScanBtn->OnClick = [this](TObject* S) { ScanBtnClick(S); };
    HelpBtn = MakeButton<TBitBtn>(this, Panel1, "HelpBtn", 322, 8, 70, "");
    HelpBtn->SetKind(bkHelp);
    HelpBtn->OnClick = [this](TObject*) { Frame.HelpBtnClick(); };
    SetupBtn = MakeButton<TButton>(this, Panel1, "SetupBtn", 398, 8, 60, "Set&Up");
    SetupBtn->OnClick = [this](TObject* S) { SetupBtnClick(S); };
    TextGraphBtn = MakeButton<TButton>(this, Panel1, "TextGraphBtn", 464, 8, 80, "&Graph/Text");
    TextGraphBtn->OnClick = [this](TObject* S) { TextGraphBtnClick(S); };
    PrintBtn = MakeButton<TButton>(this, Panel1, "PrintBtn", 550, 8, 60, "Print");
    PrintBtn->OnClick = [this](TObject* S) { PrintBtnClick(S); };

    OnCreate = [this](TObject*) { Frame.FormCreate(); };
    OnPaint = [this](TObject*) { Frame.FormPaint(); };
    OnClose = [this](TObject*, TCloseAction&) { Frame.FormClose(); };
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

void TBitPro::TimeBaseChanged(TObject*) { Display->SetTimeBase(TimeBase->PosFloat()); }

// Toggles between the two views; any mode other than Diagram leads back to Diagram.
void TBitPro::TextGraphBtnClick(TObject*) { Display->SetModus(Display->Modus() == Diagram ? TextDisp : Diagram); }

void TBitPro::DisplayZoomSet(TObject*) { Display->ZoomRefresh(); }

// The dialog is created once and shown again on each click, so its controls keep their state
// between calls.
void TBitPro::ScanBtnClick(TObject*) { Frame.ShowModal(BufferFill); }

void TBitPro::SetupBtnClick(TObject*) { Frame.ShowModal(Setup); }

void TBitPro::CloseBtnClick(TObject*) { Close(); }

// Starts from MainCaption each time, so a new name replaces the old one instead of being appended
// to it.
void TBitPro::NameCaption(const std::string& Name) { SetCaption(std::string(MainCaption) + " [" + Name + "]"); }

// Prints a picture of the display after a confirmation. What is printed and how large comes from
// the radio groups of the Setup form, which are read even if that dialog was never opened; their
// start values are the visible display, fitted to the page.
void TBitPro::PrintBtnClick(TObject*) {
    if (MessageDlg("HardCopy drucken ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    Display->DispRefresh();
    TBitmap* Snapshot = Setup->PrSelect->ItemIndex() == 1 ? Display->PrintAll() : Display->PrintDisp();
    // Clears both snapshot properties of the display when the handler is left, also by an
    // exception. As a local object it is destroyed after PrintSnapshot has returned, so Snapshot
    // stays usable throughout printing.
    struct TRelease {
        TLogic* D;
        ~TRelease() {
            D->SetPrintDisp(nullptr);
            D->SetPrintAll(nullptr);
        }
    } Release{Display};
    Demo::THardCopyPlacement Where;
    Where.Landscape = true;
    if (Setup->PrZoom->ItemIndex() == 1) {
        Where.FitPage = true;
    } else {
        Where.At = TPoint(0, 0);
    }
    if (Snapshot) Demo::PrintSnapshot(Snapshot, Where);
}

// ---------------------------------------------------------------------------
// Setup dialog
// ---------------------------------------------------------------------------

namespace {
// The eight display colours in the order of FarbWahl.
TColor GetDisplayColor(TLogic* D, int I) {
    switch (I) {
        case 0: return D->ColCurve();
        case 1: return D->ColDisplay();
        case 2: return D->ColText();
        case 3: return D->ColTextDisp();
        case 4: return D->ColGrid();
        case 5: return D->ColMarker();
        case 6: return D->ColPointer();
        // Index 7, but also any index outside 0 to 7. SetDisplayColor differs here: it ignores
        // such an index.
        default: return D->ColTrigger();
    }
}
// Must keep the same numbering as GetDisplayColor, since Setup saves and restores by index. A
// further colour needs a case in both functions, an item in FarbWahl, room in SavedColors and a
// higher limit in the loops of FormShow and FormClose. With no item selected (-1) nothing is
// changed.
void SetDisplayColor(TLogic* D, int I, TColor C) {
    switch (I) {
        case 0: D->SetColCurve(C); break;
        case 1: D->SetColDisplay(C); break;
        case 2: D->SetColText(C); break;
        case 3: D->SetColTextDisp(C); break;
        case 4: D->SetColGrid(C); break;
        case 5: D->SetColMarker(C); break;
        case 6: D->SetColPointer(C); break;
        case 7: D->SetColTrigger(C); break;
        default: break;
    }
}
TRadioGroup* MakeGroup(TForm* F, const char* Name, int L, int T, int W, int H, const char* Caption,
                       std::initializer_list<const char*> Items, int Index) {
    auto* G = new TRadioGroup(F);
    G->SetName(Name);
    G->SetParent(F);
    G->SetBounds(L, T, W, H);
    G->SetCaption(Caption);
    for (const char* I : Items) G->Items()->Add(I);
    G->SetItemIndex(Index);
    return G;
}
}  // namespace

// Builds the dialog without touching the display; the link to BitPro begins with the OnCreate and
// OnShow handlers set at the end.
TSetup::TSetup(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("Setup");
    SetCaption("Brakon Demo-Logic-Analyzer Setup");
    SetBorderStyle(bsDialog);
    SetWidth(427);
    SetHeight(231);
    SetPosition(poScreenCenter);

    auto Spin = [this](const char* Name, int L, int T, int W, std::initializer_list<const char*> R) {
        auto* S = new TTextSpin(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(L, T, W, 30);
        std::unique_ptr<TStringList> List(Rows(this, R));
        S->SetPosText(List.get());
        // Set before the caller connects onChanged, so the start position cannot run a handler
        // that would change the display.
        S->SetPosition(0);
        return S;
    };
    DispTyp = Spin("DispTyp", 8, 8, 130, {"komplett", "Vollbild", "Bildoben", "Bildmitte", "Bildunten"});
    DispTyp->onChanged = [this](TObject* S) { DispTypChanged(S); };
    KanalWahl = Spin("KanalWahl", 8, 44, 130,
                     {"Kanal 0",  "Kanal 1",  "Kanal 2",  "Kanal 3",  "Kanal 4",  "Kanal 5",  "Kanal 6",  "Kanal 7",
                      "Kanal 8",  "Kanal 9",  "Kanal 10", "Kanal 11", "Kanal 12", "Kanal 13", "Kanal 14", "Kanal 15",
                      "Kanal 16", "Kanal 17", "Kanal 18", "Kanal 19", "Kanal 20", "Kanal 21", "Kanal 22", "Kanal 23",
                      "Kanal 24", "Kanal 25", "Kanal 26", "Kanal 27", "Kanal 28", "Kanal 29", "Kanal 30", "Kanal 31"});
    KanalWahl->onChanged = [this](TObject* S) { KanalWahlChanged(S); };
    KanalEdit = new TEdit(this);
    KanalEdit->SetName("KanalEdit");
    KanalEdit->SetParent(this);
    KanalEdit->SetBounds(144, 48, 110, 21);
    KanalEdit->SetMaxLength(20);
    KanalEdit->SetText("Kanal 0");
    NameStore = new TButton(this);
    NameStore->SetName("NameStore");
    NameStore->SetParent(this);
    NameStore->SetBounds(258, 47, 23, 23);
    NameStore->SetCaption("S");
    NameStore->OnClick = [this](TObject* S) { NameStoreClick(S); };

    // Two items read "Display": index 1 is ColDisplay, index 3 is ColTextDisp. The item order is
    // the index used by GetDisplayColor and SetDisplayColor.
    FarbWahl = MakeGroup(this, "FarbWahl", 8, 80, 300, 60, "FarbWahl",
                         {"Signal", "Display", "Text", "Display", "Raster", "Marke", "Zeiger", "Trigger"}, 0);
    FarbWahl->SetColumns(4);
    ColorGrid = Spin("ColorGrid", 314, 96, 100,
                     {"Black | clBlack", "Maroon | clMaroon\t", "Green | clGreen ", "Olive | clOlive",
                      "Navy | clNavy", "Purple | clPurple", "Teal | clTeal", "Gray | clGray", "Silver | clSilver",
                      "Red | clRed", "Lime | clLime", "Blue | clBlue", "Fuchsia | clFuchsia", "Aqua | clAqua",
                      "White | clWhite"});
    ColorGrid->onChanged = [this](TObject* S) { ColorGridChanged(S); };

    PrZoom = MakeGroup(this, "PrZoom", 8, 146, 100, 50, "Print Zoom", {"1:1", "DIN A4"}, 1);
    PrSelect = MakeGroup(this, "PrSelect", 114, 146, 100, 50, "Print Select", {"Display", "Alles"}, 0);
    PrSetup = new TButton(this);
    PrSetup->SetName("PrSetup");
    PrSetup->SetParent(this);
    PrSetup->SetBounds(222, 160, 60, 25);
    PrSetup->SetCaption("Setup");
    PrSetup->OnClick = [this](TObject* S) { PrSetupClick(S); };
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName("PrinterSetupDialog1");

    StoreBtn = new TButton(this);
    StoreBtn->SetName("StoreBtn");
    StoreBtn->SetParent(this);
    StoreBtn->SetBounds(330, 8, 80, 25);
    StoreBtn->SetCaption("OK");
    StoreBtn->SetModalResult(mrOk);
    StoreBtn->OnClick = [this](TObject* S) { StoreBtnClick(S); };
    CancelBtn = new TBitBtn(this);
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetParent(this);
    CancelBtn->SetBounds(330, 40, 80, 25);
    CancelBtn->SetKind(bkAbort);
    // Comes after SetKind, which brings a caption of its own that would otherwise replace this
    // one.
    CancelBtn->SetCaption("Cancel");
    CancelBtn->OnClick = [this](TObject* S) { CancelBtnClick(S); };

    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnShow = [this](TObject* S) {
        FormShow(S);
        Demo::TraceLayout(this);
    };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
    Bracket.End();
}

TSetup::~TSetup() = default;

// Needs a finished main form, as it copies the names from BitPro->Display.
void TSetup::FormCreate(TObject*) {
    SavedNames = std::make_unique<TStringList>();
    SavedNames->Assign(BitPro->Display->ChanNamen());
}

// Takes the state that FormClose puts back: the eight colours and the channel names. It runs at
// each showing, so a cancel returns to the state at the last opening, not to that at program
// start. The display type is not saved and stays as chosen.
void TSetup::FormShow(TObject*) {
    TLogic* D = BitPro->Display;
    FarbWahl->SetItemIndex(D->Modus() == TextDisp ? 2 : 0);
    for (int i = 0; i < 8; ++i) SavedColors[size_t(i)] = GetDisplayColor(D, i);
    if (!SavedNames) SavedNames = std::make_unique<TStringList>();
    SavedNames->Assign(D->ChanNamen());
    int K = KanalWahl->Position();
    KanalEdit->SetText(K >= 0 && K < SavedNames->Count() ? SavedNames->Strings(K) : "");
    // Armed at every showing; only StoreBtnClick clears it, so every other way of closing
    // restores.
    Restore = true;
}

// Applies the colour to the live display at once, for the item selected in FarbWahl.
void TSetup::ColorGridChanged(TObject*) { SetDisplayColor(BitPro->Display, FarbWahl->ItemIndex(), ColorGrid->PosColor()); }

void TSetup::DispTypChanged(TObject*) {
    int P = DispTyp->Position();
    // The position is cast straight to tdispType, so the rows of DispTyp must stay in the order of
    // that type's values.
    if (P >= 0 && P <= 4) BitPro->Display->SetDisplayTyp(tdispType(P));
}

// Reads the display's current list, not SavedNames, so names stored since the dialog opened are
// shown. Text typed but not stored is replaced.
void TSetup::KanalWahlChanged(TObject*) {
    TStringList* N = BitPro->Display->ChanNamen();
    int K = KanalWahl->Position();
    KanalEdit->SetText(K >= 0 && K < N->Count() ? N->Strings(K) : "");
}

void TSetup::NameStoreClick(TObject*) {
    TLogic* D = BitPro->Display;
    TStringList* N = D->ChanNamen();
    int K = KanalWahl->Position();
    if (K < 0 || K >= N->Count()) return;
    if (KanalEdit->Text() != N->Strings(K)) {
        // Changes the display's list in place without going through SetChanNamen, hence the
        // explicit Invalidate to get the new name drawn.
        N->SetStrings(K, KanalEdit->Text());
        D->Invalidate();
    }
}

void TSetup::PrSetupClick(TObject*) { PrinterSetupDialog1->Execute(); }

void TSetup::StoreBtnClick(TObject*) {
    // Must be cleared before the form closes, or FormClose would undo the accepted changes.
    Restore = false;
    SetModalResult(mrOk);
}

void TSetup::CancelBtnClick(TObject*) { Close(); }

void TSetup::FormClose(TObject*, TCloseAction&) {
    if (!Restore) return;
    TLogic* D = BitPro->Display;
    FarbWahl->SetItemIndex(D->Modus() == TextDisp ? 2 : 0);
    for (int i = 0; i < 8; ++i) SetDisplayColor(D, i, SavedColors[size_t(i)]);
    if (SavedNames) D->SetChanNamen(SavedNames.get());
    D->Invalidate();
}

// ---------------------------------------------------------------------------
// Data dialog
// ---------------------------------------------------------------------------

TBufferFill::TBufferFill(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("BufferFill");
    SetCaption("Data simulate");
    SetBorderStyle(bsDialog);
    SetWidth(208);
    SetHeight(126);
    SetPosition(poScreenCenter);

    FileLoad = MakeButton<TButton>(this, this, "FileLoad", 8, 8, 90, "read file");
    FileLoad->OnClick = [this](TObject* S) { FileLoadClick(S); };
    RandomBtn = MakeButton<TButton>(this, this, "RandomBtn", 104, 8, 90, "fill random");
    RandomBtn->OnClick = [this](TObject* S) { RandomBtnClick(S); };
    SaveBtn = MakeButton<TButton>(this, this, "SaveBtn", 8, 38, 90, "save Buffer");
    SaveBtn->OnClick = [this](TObject* S) { SaveBtnClick(S); };
    RestoreBtn = MakeButton<TButton>(this, this, "RestoreBtn", 104, 38, 90, "restore Buffer");
    RestoreBtn->OnClick = [this](TObject* S) { RestoreBtnClick(S); };
    BitBtn1 = MakeButton<TBitBtn>(this, this, "BitBtn1", 56, 68, 90, "");
    BitBtn1->SetKind(bkCancel);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetDefaultExt("*.lga");
    OpenDialog1->SetFilter("alle|*.*|logic|*.lga");
    OpenDialog1->SetTitle("Restore Buffer from file");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetDefaultExt("lga");
    SaveDialog1->SetFilter("logic|*.lga");
    // Adds to the options already set instead of replacing them; the added one asks before a file
    // that does not exist is created.
    SaveDialog1->SetOptions(SaveDialog1->Options() + TOpenOptions{ofCreatePrompt});
    SaveDialog1->SetTitle("Save Buffer to file");
    OnShow = [this](TObject*) { Demo::TraceLayout(this); };
    Bracket.End();
}

// Fills the buffer from the raw bytes of any file, unlike RestoreBtnClick, which leaves the
// reading to the display. If the file cannot be read, buffer and caption stay as they were, but
// the dialog still closes because its modal result is already set.
void TBufferFill::FileLoadClick(TObject*) {
    // Filter indexes count from 1: 1 is all files, 2 is *.lga. RestoreBtnClick shares this dialog
    // and picks 2, so each handler sets its index before Execute.
    OpenDialog1->SetFilterIndex(1);
    if (!OpenDialog1->Execute()) return;
    SetModalResult(mrOk);
    Application->ProcessMessages();
    std::string Name = OpenDialog1->FileName();
    std::string Bytes;
    if (!ReadWholeFile(Name, FileReadCeiling, Bytes)) {
        MessageDlg((english ? "Cannot open the file " : "Die Datei kann nicht geoeffnet werden: ") + Name, mtError,
                   {mbOK});
        return;
    }
    std::istringstream In(Bytes, std::ios::binary);
    TLogic* D = BitPro->Display;
    // A short file fills only the front of the buffer: eight plain bytes at four per sample set
    // samples 0 and 1, and the rest keep their old values.
    PackSamples(In, BytesPerSample(D->LogSize()), D->BufferCount(),
                [D](int I, Integer V) { D->SetBuffer(I, V); });
    BitPro->NameCaption(ExtractFileName(Name));
    D->DispRefresh();
}

void TBufferFill::RandomBtnClick(TObject*) {
    Randomize();
    TLogic* D = BitPro->Display;
    // Covers the whole BufferCount, so nothing of the earlier contents remains.
    for (int i = 0; i < D->BufferCount(); ++i) D->SetBuffer(i, RandomSample());
    BitPro->NameCaption("random");
    D->DispRefresh();
}

void TBufferFill::SaveBtnClick(TObject*) {
    if (!SaveDialog1->Execute()) return;
    SetModalResult(mrOk);
    Application->ProcessMessages();
    std::string Name = SaveDialog1->FileName();
    BitPro->Display->SaveToFile(Name);
    BitPro->NameCaption(ExtractFileName(Name));
}

void TBufferFill::RestoreBtnClick(TObject*) {
    OpenDialog1->SetFilterIndex(2);
    if (!OpenDialog1->Execute()) return;
    SetModalResult(mrOk);
    Application->ProcessMessages();
    std::string Name = OpenDialog1->FileName();
    BitPro->Display->LoadFromFile(Name);
    BitPro->NameCaption(ExtractFileName(Name));
}

// ---------------------------------------------------------------------------

void CreateForms() {
    // The main form comes first: Setup's OnCreate handler reads BitPro->Display, and the first
    // form made by CreateForm becomes the application's main form.
    Application->CreateForm(BitPro);
    AboutBox = new Demo::TAboutBox(Application, "Bitprobe Demo (Logic-VCL)", HelpText(), "BitBtn1");
    // The about box is built by its constructor because it takes extra arguments, so the creation
    // step is called by hand here.
    AboutBox->DoCreate();
    BitPro->Frame.AboutBox = AboutBox;
    Application->CreateForm(Setup);
    Application->CreateForm(BufferFill);
}

}  // namespace Bitprobe
