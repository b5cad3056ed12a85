// Global memory blocks, the clipboard calls and TClipboard on QClipboard.
#include "Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "SysUtils.h"
#include "TestSeamsDialogs.h"
#include "Windows.h"

namespace {

// The storage behind one HGLOBAL. The handle is the address of this struct, not of the bytes,
// which GlobalLock gives out.
struct TBlock {
    std::vector<uint8_t> Data;
    int Locks = 0;
    bool Clipboard = false;  // owned by the clipboard
};

std::unordered_map<HGLOBAL, std::unique_ptr<TBlock>>& Blocks() {
    // A function-local static is built on first use, so the map is ready whatever the order in
    // which other statics start.
    static std::unordered_map<HGLOBAL, std::unique_ptr<TBlock>> M;
    return M;
}

TBlock* Find(HGLOBAL Mem) {
    // The handle is only looked up, never dereferenced, so a freed or foreign one gives null as
    // long as its address is not in use by another block.
    auto it = Blocks().find(Mem);
    return it == Blocks().end() ? nullptr : it->second.get();
}

// blocks the clipboard handed out by GetClipboardData, one per format
std::unordered_map<UINT, HGLOBAL>& Handed() {
    // Blocks passed to SetClipboardData are entered here as well, so DropHanded frees both kinds.
    static std::unordered_map<UINT, HGLOBAL> M;
    return M;
}

// gOpener is the window of the current open and is reset on close. gOwner is the window that last
// emptied the clipboard and outlives the close.
bool gOpen = false;
HWND gOpener = nullptr;
HWND gOwner = nullptr;

void FreeBlock(HGLOBAL Mem) { Blocks().erase(Mem); }

void DropHanded() {
    for (auto& [F, H] : Handed()) FreeBlock(H);
    Handed().clear();
}

// Without an application object there is no clipboard to ask, so callers must handle null.
QClipboard* SystemClipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

// The text of a block: 8-bit up to the first zero, or UTF-16 up to a zero unit.
QString BlockText(const TBlock& B, UINT Format) {
    if (Format == CF_UNICODETEXT) {
        // An odd last byte is ignored, and the block's size ends the text if no zero unit does.
        size_t n = B.Data.size() / 2;
        std::u16string U;
        for (size_t i = 0; i < n; ++i) {
            // Units are put together low byte first on any host: the bytes 0x41 0x00 give 'A'.
            char16_t c = char16_t(B.Data[2 * i] | (B.Data[2 * i + 1] << 8));
            if (c == 0) break;
            U.push_back(c);
        }
        return QString::fromStdU16String(U);
    }
    const char* p = reinterpret_cast<const char*>(B.Data.data());
    // The length is bounded by the block's size, so text without a closing zero is not read past
    // its end.
    size_t len = strnlen(p, B.Data.size());
    std::string Utf8 = TextBytesToUtf8(std::string_view(p, len));
    return QString::fromUtf8(Utf8.data(), int(Utf8.size()));
}

std::unique_ptr<TClipboard> gClipboard;

}  // namespace

// ---------------------------------------------------------------------------
// Global memory
// ---------------------------------------------------------------------------
HGLOBAL GlobalAlloc(UINT, size_t Bytes) {
    if (TestSeams::GlobalAllocShouldFail()) return nullptr;
    if (Bytes > (size_t(1) << 31)) return nullptr;  // more than a program can mean
    auto B = std::make_unique<TBlock>();
    try {
        // Blocks start zero-filled whatever flags are passed. A request for zero bytes gives a
        // valid handle of size 0.
        B->Data.assign(Bytes == 0 ? 1 : Bytes, 0);
        B->Data.resize(Bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    // The handle is taken before the move, which empties B. Moving the pointer does not move the
    // block, so the address stays right.
    HGLOBAL H = reinterpret_cast<HGLOBAL>(B.get());
    Blocks()[H] = std::move(B);
    return H;
}

void* GlobalLock(HGLOBAL Mem) {
    TBlock* B = Find(Mem);
    if (!B) return nullptr;
    ++B->Locks;
    static uint8_t Empty = 0;
    // A block of size 0 still yields a non-null pointer, because null means an unknown handle.
    return B->Data.empty() ? &Empty : B->Data.data();
}

BOOL GlobalUnlock(HGLOBAL Mem) {
    TBlock* B = Find(Mem);
    if (!B || B->Locks == 0) return FALSE;
    --B->Locks;
    // TRUE means the block is still locked. After two locks, the first unlock gives TRUE and the
    // second FALSE; an unlock without a lock also gives FALSE.
    return B->Locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL Mem) {
    TBlock* B = Find(Mem);
    // Returning the handle signals failure. Blocks owned by the clipboard are refused, since
    // Handed still refers to them.
    if (!B || B->Clipboard) return Mem;
    FreeBlock(Mem);
    return nullptr;
}

size_t GlobalSize(HGLOBAL Mem) {
    TBlock* B = Find(Mem);
    return B ? B->Data.size() : 0;
}

// ---------------------------------------------------------------------------
// Clipboard calls
// ---------------------------------------------------------------------------
BOOL OpenClipboard(HWND NewOwner) {
    // Opens do not nest at this level, not even for the same window; TClipboard does the counting.
    if (gOpen) return FALSE;
    gOpen = true;
    gOpener = NewOwner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!gOpen) return FALSE;
    gOpen = false;
    gOpener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!gOpen) return FALSE;
    // Handles from earlier clipboard calls stop being valid here.
    DropHanded();
    if (QClipboard* C = SystemClipboard()) C->clear();
    gOwner = gOpener;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT Format, HGLOBAL Mem) {
    if (!gOpen) return nullptr;
    if (Format != CF_TEXT && Format != CF_OEMTEXT && Format != CF_UNICODETEXT) return nullptr;
    TBlock* B = Find(Mem);
    // A block the clipboard already owns is refused, so it cannot be listed under two formats and
    // freed through both.
    if (!B || B->Clipboard) return nullptr;
    QString Text = BlockText(*B, Format);
    // the memory now belongs to the clipboard; it is kept until the clipboard is emptied
    B->Clipboard = true;
    Handed()[Format] = Mem;
    if (QClipboard* C = SystemClipboard()) C->setText(Text);
    VandorTrace("Clipboard", "SetClipboardData " + std::to_string(Format));
    // A non-null result tells the caller that the block is no longer theirs to free.
    return Mem;
}

HGLOBAL GetClipboardData(UINT Format) {
    if (!gOpen) return nullptr;
    if (Format != CF_TEXT && Format != CF_OEMTEXT && Format != CF_UNICODETEXT) return nullptr;
    QClipboard* C = SystemClipboard();
    // The text comes from the system clipboard, not from Handed, so text put there by other
    // programs is seen too.
    if (!C || !C->mimeData() || !C->mimeData()->hasText()) return nullptr;
    QString Text = C->text();
    std::vector<uint8_t> Bytes;
    if (Format == CF_UNICODETEXT) {
        std::u16string U = Text.toStdU16String();
        // Each unit is written low byte first, and two zero bytes close the text: "A" becomes 41
        // 00 00 00.
        for (char16_t c : U) {
            Bytes.push_back(uint8_t(c & 0xFF));
            Bytes.push_back(uint8_t(c >> 8));
        }
        Bytes.push_back(0);
        Bytes.push_back(0);
    } else {
        std::string A = Utf8ToAnsi(Text.toUtf8().toStdString());
        Bytes.assign(A.begin(), A.end());
        Bytes.push_back(0);
    }
    auto it = Handed().find(Format);
    if (it != Handed().end()) {
        // The block held so far for this format is freed, so a handle from an earlier call does
        // not survive a second request.
        FreeBlock(it->second);
        Handed().erase(it);
    }
    auto B = std::make_unique<TBlock>();
    B->Data = std::move(Bytes);
    B->Clipboard = true;
    HGLOBAL H = reinterpret_cast<HGLOBAL>(B.get());
    Blocks()[H] = std::move(B);
    Handed()[Format] = H;
    return H;
}

BOOL IsClipboardFormatAvailable(UINT Format) {
    if (Format != CF_TEXT && Format != CF_OEMTEXT && Format != CF_UNICODETEXT) return FALSE;
    QClipboard* C = SystemClipboard();
    // The clipboard need not be open for this. The three text formats get the same answer, because
    // GetClipboardData converts on request.
    return (C && C->mimeData() && C->mimeData()->hasText()) ? TRUE : FALSE;
}

HWND GetOpenClipboardWindow() { return gOpen ? gOpener : nullptr; }
HWND GetClipboardOwner() { return gOwner; }

// ---------------------------------------------------------------------------
// TClipboard
// ---------------------------------------------------------------------------
TClipboard::TClipboard() {
    // Without an application no window is made, and Open then passes a null window.
    if (QCoreApplication::instance()) FWindow = AllocateHWnd(nullptr);
}

TClipboard::~TClipboard() {
    // An open still held by this object is closed before its window goes, so gOpener does not keep
    // a dead handle.
    if (FOpenCount > 0 && gOpen && gOpener == FWindow) CloseClipboard();
    if (FWindow) DeallocateHWnd(FWindow);
}

void TClipboard::Open() {
    if (FOpenCount == 0) {
        // The count rises only after success, so a failed Open must not be paired with Close.
        if (!OpenClipboard(FWindow)) throw Exception("Cannot open clipboard");
    }
    ++FOpenCount;
}

void TClipboard::Close() {
    if (FOpenCount == 0) return;
    // Only the outermost Close releases the clipboard; surplus calls are ignored above.
    if (--FOpenCount == 0) CloseClipboard();
}

void TClipboard::Clear() {
    Open();
    EmptyClipboard();
    Close();
}

std::string TClipboard::AsText() {
    Open();
    std::string Result;
    // Reading from Qt directly avoids both a memory block and the ANSI conversion. Without an
    // application the result is empty.
    if (QClipboard* C = SystemClipboard()) Result = C->text().toUtf8().toStdString();
    Close();
    return Result;
}

void TClipboard::SetAsText(const std::string& Value) {
    Open();
    try {
        // Emptying drops the old handles and makes FWindow the owner before the new text goes in.
        EmptyClipboard();
        if (QClipboard* C = SystemClipboard()) C->setText(QString::fromUtf8(Value.data(), int(Value.size())));
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

int TClipboard::GetTextBuf(char* Buffer, int BufSize) {
    if (!Buffer || BufSize <= 0) return 0;
    // One byte of BufSize is kept for the closing zero. For "aé", three bytes long, and BufSize 3,
    // n starts at 2, falls on the second byte of é and steps back to 1, so only "a" is copied.
    std::string T = AsText();
    // never cut a UTF-8 character in two
    size_t n = std::min(T.size(), size_t(BufSize - 1));
    while (n > 0 && n < T.size() && (static_cast<unsigned char>(T[n]) & 0xC0) == 0x80) --n;
    std::memcpy(Buffer, T.data(), n);
    Buffer[n] = 0;
    return int(n);
}

// A null Buffer counts as empty text, which still replaces the old content.
void TClipboard::SetTextBuf(const char* Buffer) { SetAsText(Buffer ? std::string(Buffer) : std::string()); }

bool TClipboard::HasFormat(UINT Format) { return IsClipboardFormatAvailable(Format) != FALSE; }

static void FreeClipboardAtExit() { gClipboard.reset(); }

TClipboard* Clipboard() {
    if (!gClipboard) {
        gClipboard = std::make_unique<TClipboard>();
        static bool Routine = false;
        if (!Routine && QCoreApplication::instance()) {
            // Qt runs this routine when the application object is destroyed, so the clipboard's
            // window is released then. The static flag keeps a later re-creation from registering
            // it twice.
            qAddPostRoutine(FreeClipboardAtExit);
            Routine = true;
        }
    }
    return gClipboard.get();
}

TClipboard* SetClipboard(TClipboard* NewClipboard) {
    // release gives the old object up without deleting it, so the caller must delete it.
    // NewClipboard is owned here from now on; after null, the next Clipboard() call creates a
    // fresh one.
    TClipboard* Old = gClipboard.release();
    gClipboard.reset(NewClipboard);
    return Old;
}
