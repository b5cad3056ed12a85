// Txtscroll: hex mode, the dump lines built from the byte buffer.
#include <algorithm>
#include <cstring>
#include <new>

#include "Txtscroll.h"

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Emits the low 4*Digits bits of V, highest digit first. PutHex(S, 0x1A3, 2) appends "A3", so
// higher bits are dropped.
void PutHex(std::string& S, unsigned V, int Digits) {
    for (int k = Digits - 1; k >= 0; --k) S.push_back(HexDigits[(V >> (4 * k)) & 15]);
}

// Group width of a hex line (digits and separator) by hex size.
int GroupWidth(tsHexSize H) { return H == hsByte ? 3 : H == hsWord ? 5 : 9; }

}  // namespace

// Number of bytes that may be read or written through FHexBuffer. Without a buffer it is 0, which
// makes the index checks in the accessors fail, so they need no null test of their own.
int TTextScroller::HexCapacity() const {
    if (!FHexBuffer) return 0;
    return FExternalBuffer ? FExternSize : FHexBufLen;
}

// Width of the digit area including one separator after each group: 16*3, 8*5 or 4*9 columns. It
// must agree with GroupWidth and with what tsBinHex appends.
int TTextScroller::HexWidth() const { return FHexSize == hsByte ? 48 : FHexSize == hsWord ? 40 : 36; }

// Six address digits and a space, the digit area, then 16 character cells. At byte size that is 7
// + 48 + 16 = 71 columns.
int TTextScroller::GetHexLineLength() const { return 7 + HexWidth() + 16; }

void TTextScroller::BuildHexCaption() {
    std::string S = "adress ";
    const int Step = FHexSize == hsByte ? 1 : FHexSize == hsWord ? 2 : 4;
    for (int i = 0; i < 16; i += Step) {
        PutHex(S, unsigned(i), 2);
        if (FHexSize == hsByte)
            S += ' ';
        else if (FHexSize == hsWord)
            S += "\t ";
        else
            S += "\t      ";
    }
    S += "ascii";
    FHexCaption = S;
}

// Deletes the buffer only when the scroller allocated it, so FExternalBuffer must still describe
// the current pointer at the time of the call.
void TTextScroller::FreeOwnedHexBuffer() {
    if (!FExternalBuffer) delete[] FHexBuffer;
    FHexBuffer = nullptr;
}

// A failed allocation leaves FHexBuffer null instead of throwing, and HexCapacity then reports 0.
void TTextScroller::AllocHexBuffer(int Size) {
    FHexBuffer = new (std::nothrow) Byte[size_t(Size)];
    if (FHexBuffer) std::memset(FHexBuffer, 0, size_t(Size));
}

// Formats the 16 bytes of one row as address, digit groups and characters. Ok turns false once the
// row reaches past the shown length, which is how tsFileBinHex learns to stop.
std::string TTextScroller::tsBinHex(int Line, bool& Ok) const {
    Ok = true;
    std::string S;
    S.reserve(72);
    // Base indexes the buffer. FHexOffset is added for the printed address alone and never takes
    // part in the buffer access.
    const int Base = Line * 16;
    PutHex(S, unsigned(Base + FHexOffset), 6);
    S += ' ';
    // Bytes beyond the buffer read as 0. An attached buffer is shown over
    // DataLen bytes (at least 64) but read only over the size it was given.
    const int Cap = HexCapacity();
    const int Shown = FExternalBuffer ? FDataLen : Cap;
    Byte B[16];
    for (int i = 0; i < 16; ++i) {
        const int Idx = Base + i;
        B[i] = Idx < Cap ? FHexBuffer[Idx] : 0;
        if (Idx >= Shown) Ok = false;
    }
    for (int i = 0; i < 16; ++i) {
        PutHex(S, B[i], 2);
        if (FHexSize == hsByte)
            S += ' ';
        else if (FHexSize == hsWord && (i & 1))
            S += '\t';
        else if (FHexSize == hsLong && (i & 3) == 3)
            S += ' ';
    }
    for (int i = 0; i < 16; ++i) S += (B[i] >= 32 && B[i] <= 127) ? char(B[i]) : FNonHexChar;
    return S;
}

// Rebuilds every row from the buffer and puts the caret back on the first digit. The loop tests at
// the end, so even empty data gives one row. With FDataLen 40 it writes rows 0 to 2, since 3 * 16
// = 48 is no longer below 40. One empty line follows the rows.
void TTextScroller::tsFileBinHex() {
    if (!FHexMode || !FLines) return;
    FLines = std::make_unique<TtsStringList>();
    SetLineCount(0);
    int n = 0;
    bool Ok = true;
    do {
        std::string S = tsBinHex(n, Ok);
        FLines->Append(S.data(), S.size());
        ++n;
    } while (Ok && n * 16 < FDataLen);
    FLines->Append(nullptr, 0);
    SetLineCount(FLines->Count());
    SetCaretActualPos(TtsTextPos{0, 7});
}

// Re-renders a single row in place, which keeps the caret where it is, unlike tsFileBinHex.
void TTextScroller::tsLineBinHex(int Line) {
    if (!FLines || Line < 0 || Line >= FLines->Count()) return;
    bool Ok;
    std::string S = tsBinHex(Line, Ok);
    FLines->SetText(Line, S.data(), S.size());
    tsInvalidateLine(Line);
}

void TTextScroller::RefreshHexLine(int Line) { tsLineBinHex(Line); }

// The mode is switched while the view is closed, and the earlier open state is restored
// afterwards. A margin cursor still showing is swapped back first, so that FOverMargin does not
// outlive the switch.
void TTextScroller::SetHexMode(bool Value) {
    const bool WasOpen = IsOpen();
    SetIsOpen(false);
    if (Value != FHexMode) {
        FHexMode = Value;
        if (FOverMargin) {
            SetCursor(FSavedCursor);
            FOverMargin = false;
        }
    }
    SetIsOpen(WasOpen);
}

// The caption depends on the group size and is rebuilt even outside hex mode. The rows are rebuilt
// only if the size really changed.
void TTextScroller::SetHexSize(tsHexSize Value) {
    tsHexSize Old = FHexSize;
    FHexSize = Value;
    BuildHexCaption();
    tsDrawTopMargin();
    if (Value != Old && FHexMode) tsFileBinHex();
}

void TTextScroller::SetHexOffset(int Value) {
    Value = std::clamp(Value, 0, tsMaxHexLen);
    if (Value == FHexOffset) return;
    FHexOffset = Value;
    tsFileBinHex();
}

// Outside hex mode this just records the length. In hex mode it replaces the buffer with a new
// zeroed one and empties the line list, so the old contents are lost.
void TTextScroller::SetHexBufLen(int Value) {
    Value = std::clamp(Value, 64, tsMaxHexLen);
    if (!FHexMode) {
        FHexBufLen = Value;
        return;
    }
    SetIsOpen(false);
    if (FExternalBuffer) {
        // the program's buffer is not ours to free; the scroller goes back to its own
        FHexBuffer = nullptr;
        // Cleared only after the pointer is null. In the other order FreeOwnedHexBuffer would
        // delete the program's memory.
        FExternalBuffer = false;
    }
    FreeOwnedHexBuffer();
    FHexBufLen = Value;
    AllocHexBuffer(Value);
    SetIsOpen(true);
    SetLineCount(0);
    FLines = std::make_unique<TtsStringList>();
}

// Shows the caller's memory directly without copying it, so it must stay valid while attached. A
// null buffer or a size of 0 or less detaches it again. With Size 10, FExternSize is 10 and
// FDataLen is 64: four rows appear, and bytes 10 to 63 show as 0.
void TTextScroller::ExternHexBuf(Byte* Buffer, int Size) {
    SetIsOpen(false);
    if (Buffer && Size > 0) {
        const int GivenSize = Size;
        Size = std::clamp(Size, 64, tsMaxHexLen);
        // Must run before FExternalBuffer is set, or the scroller's own buffer would be kept back
        // from deletion and leak.
        if (!FExternalBuffer) FreeOwnedHexBuffer();
        FHexMode = true;
        FExternalBuffer = true;
        FExternSize = std::min(GivenSize, tsMaxHexLen);
        FDataLen = Size;
        FHexBuffer = Buffer;
        FLines = std::make_unique<TtsStringList>();
        tsFileBinHex();
    } else {
        if (FExternalBuffer) FHexBuffer = nullptr;
        FExternalBuffer = false;
    }
}

// Grows the data inside the scroller's own buffer; an attached buffer is never extended. Passing
// Refresh as false lets a caller add many bytes without a full rebuild, and a caret reset, for
// each one.
void TTextScroller::AppendHexByte(Byte B, bool Refresh) {
    if (!FHexMode) return;
    const int Cap = HexCapacity();
    // A full buffer, or none, cannot take the byte: it is dropped.
    if (FDataLen < Cap && !FExternalBuffer) {
        FHexBuffer[FDataLen] = B;
        ++FDataLen;
        FModified = true;
        if (Refresh) tsFileBinHex();
    }
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

// Adr is a displayed address: with FHexOffset 256, address 261 is buffer index 5. The smaller of
// FDataLen and the capacity is the limit, because an attached buffer can show more bytes than it
// holds. Out of range reads give 0.
Byte TTextScroller::GetHexByAdr(int Adr) const {
    const int i = Adr - FHexOffset;
    if (FHexMode && i >= 0 && i < std::min(FDataLen, HexCapacity())) return FHexBuffer[i];
    return 0;
}

void TTextScroller::SetHexByAdr(int Adr, Byte B) {
    const int i = Adr - FHexOffset;
    if (!(FHexMode && i >= 0 && i < std::min(FDataLen, HexCapacity()))) return;
    FHexBuffer[i] = B;
    FModified = true;
    tsLineBinHex(i / 16);
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

// Takes a screen position rather than an address. tsGetHexAdr yields a plain buffer index, so
// FHexOffset is not subtracted here.
Byte TTextScroller::GetHexByLine(int Line, int Col) const {
    const int i = tsGetHexAdr(Line, Col);
    if (i < 0 || i >= std::min(FDataLen, HexCapacity())) return 0;
    return FHexBuffer[i];
}

void TTextScroller::SetHexByLine(int Line, int Col, Byte B) {
    const int i = tsGetHexAdr(Line, Col);
    if (i < 0 || i >= std::min(FDataLen, HexCapacity())) return;
    FHexBuffer[i] = B;
    FModified = true;
    tsLineBinHex(Line);
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

// Tells which part of a byte a column shows. Subtracting x / W removes the separators passed so
// far, leaving a digit number whose parity picks the half. At byte size, column 11 gives x = 4 and
// xs = 3, the low digit of byte 1. A separator counts as the high digit of the byte after it.
TtsHexType TTextScroller::tsGetHexTypeAt(int Col) const {
    if (!FHexMode || Col < 7) return htNone;
    const int x = Col - 7, W = GroupWidth(FHexSize), HW = HexWidth();
    if (x < HW) {
        const int xs = x - x / W;
        return (xs & 1) ? htLow : htHigh;
    }
    if (x < HW + 16) return htChar;
    return htNone;
}

TtsHexType TTextScroller::tsGetHexType() const { return tsGetHexTypeAt(FCaret.Col); }

int TTextScroller::tsGetHexAdr(int Line, int Col) const {
    if (!FHexMode || Col < 7 || Line < 0 || Line >= FLineCount) return -1;
    const int x = Col - 7, W = GroupWidth(FHexSize), HW = HexWidth();
    int Index;
    if (x < HW) {
        Index = (x - x / W) / 2;
        // The separator after the last group computes to 16 (x = 47 gives 32 / 2 at byte size),
        // which would otherwise point into the next row.
        if (Index >= 16) return -1;
    } else if (x < HW + 16)
        Index = x - HW;
    else
        return -1;
    return Line * 16 + Index;
}

int TTextScroller::GetCaretPositionHex() const { return tsGetHexAdr(FCaret.Line, FCaret.Col); }
