// Clipbrd: the class library's Clipboard object and the Windows clipboard and
// global-memory calls, on the system clipboard (QClipboard).
//
// Text on the clipboard is the system's Unicode text. CF_TEXT memory holds
// 8-bit text up to its terminating zero: valid UTF-8 is taken as it is, other
// bytes are read as Windows-1252 (SysUtils' TextBytesToUtf8); reading CF_TEXT
// gives Windows-1252 bytes. TClipboard's strings are UTF-8 like every string
// of the layer.
//
// The clipboard is opened by one window at a time (OpenClipboard fails while
// another holds it open); EmptyClipboard and SetClipboardData need it open.
// Memory given to SetClipboardData belongs to the clipboard from then on; a
// handle from GetClipboardData stays valid until the clipboard is emptied.
// Handles are checked: a freed or foreign handle is refused, never touched.
#pragma once

#include <cstddef>
#include <string>

#include "Classes.h"
#include "Messages.h"

// ---------------------------------------------------------------------------
// Global memory
// ---------------------------------------------------------------------------
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
constexpr UINT GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040,
               GHND = GMEM_MOVEABLE | GMEM_ZEROINIT, GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// A block of Bytes (always zero-filled here); nullptr when it cannot be had.
HGLOBAL GlobalAlloc(UINT Flags, size_t Bytes);
// The block's memory (nullptr for a bad handle); locks nest.
void* GlobalLock(HGLOBAL Mem);
BOOL GlobalUnlock(HGLOBAL Mem);
// Frees the block: nullptr on success, the handle when it is not a block or
// belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL Mem);
size_t GlobalSize(HGLOBAL Mem);

// ---------------------------------------------------------------------------
// The clipboard
// ---------------------------------------------------------------------------
constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_OEMTEXT = 7, CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND NewOwner);
BOOL CloseClipboard();
// Clears the clipboard; the opener becomes its owner. Needs it open.
BOOL EmptyClipboard();
// Puts text memory (CF_TEXT, CF_OEMTEXT: 8-bit; CF_UNICODETEXT: UTF-16) on the
// clipboard; returns the handle, or nullptr (clipboard not open, bad handle,
// format not supported; the memory then stays the caller's).
HGLOBAL SetClipboardData(UINT Format, HGLOBAL Mem);
// The clipboard's text as memory of the format (owned by the clipboard), or
// nullptr. Needs the clipboard open.
HGLOBAL GetClipboardData(UINT Format);
BOOL IsClipboardFormatAvailable(UINT Format);
HWND GetOpenClipboardWindow();
HWND GetClipboardOwner();

// ---------------------------------------------------------------------------
// TClipboard
// ---------------------------------------------------------------------------
class TClipboard : public TPersistent {
public:
    TClipboard();
    ~TClipboard() override;
    // Open and Close nest; Open raises Exception "Cannot open clipboard" while
    // another window holds it open.
    void Open();
    void Close();
    void Clear();
    // The clipboard's text ("" when it holds none).
    std::string AsText();
    void SetAsText(const std::string& Value);
    // Copies at most BufSize - 1 bytes of the text and a terminating zero;
    // returns the bytes copied without the zero.
    int GetTextBuf(char* Buffer, int BufSize);
    // Puts the zero-terminated text on the clipboard (nullptr: empty text).
    void SetTextBuf(const char* Buffer);
    bool HasFormat(UINT Format);
    // The window the object opens the clipboard for.
    HWND Handle() const { return FWindow; }

private:
    int FOpenCount = 0;
    HWND FWindow = nullptr;
};

// The application's clipboard object (made on first use).
TClipboard* Clipboard();
// Replaces the clipboard object; returns the previous one, now the caller's.
TClipboard* SetClipboard(TClipboard* NewClipboard);
