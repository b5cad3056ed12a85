// Txtscroll: the text and hex scroller. TTextScroller shows a text file or a
// byte buffer (as a hex dump of 16 bytes a line) in a fixed-pitch font.
//
// Line texts are Windows-1252 bytes (file bytes as they are); the string
// operations of the component (AppendString, ReplaceString, GetStringLine)
// take and give UTF-8 and convert at that boundary.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Messages.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "System.h"
#include "Windows.h"

// ==== Section: line store ====

// The line store. The lines of a file stay in the one buffer it was read into
// (each ended by a zero byte written where its line end was), with an entry of
// eight bytes per line; a line appended or replaced later gets a block of its
// own.
// Lookup by index is direct. Texts are zero-terminated; an empty line is the
// one shared empty string, which is never written.
struct TtsBufferFree {
    size_t MapLen = 0;  // 0: from new[]
    void operator()(char* P) const;
};
class TtsStringList : public TObject {
public:
    TtsStringList() = default;
    TtsStringList(const TtsStringList&) = delete;
    TtsStringList& operator=(const TtsStringList&) = delete;

    int Count() const { return FCount; }
    // A line of Len bytes (cut at 65535; the bytes may not hold a zero).
    void Append(const char* Text, size_t Len);
    void Append(const char* Text) { Append(Text, Text ? std::strlen(Text) : 0); }
    // The text of line Index and its length; nullptr when there is no such line.
    const char* Text(int Index, int& Len) const;
    // The line's bytes for changes in place (nullptr for an empty line).
    char* MutableText(int Index);
    void SetText(int Index, const char* Text, size_t Len);
    bool Marker(int Index) const;
    void SetMarker(int Index, bool Value);

    // Loading: the store takes the buffer; AppendInBuffer adds the line at
    // Offset (Len bytes, a zero byte after them). The lines added so before
    // any other are the buffer's lines, at ascending offsets.
    // A file's buffer: from new[] or, when large, mapped on its own (see
    // NewBuffer); the deleter knows which.
    using TBuffer = std::unique_ptr<char[], TtsBufferFree>;
    // A buffer of Size bytes, not cleared. One of 32 MB or more is mapped on
    // its own in large pages where the system has them (the heap would map
    // it afresh for each file too, in small pages); smaller ones come from
    // the heap, which keeps the pages of the last file for the next.
    static TBuffer NewBuffer(size_t Size);
    void TakeBuffer(TBuffer Buf) { FBuf = std::move(Buf); }
    void TakeBuffer(std::unique_ptr<char[]> Buf) { FBuf = TBuffer(Buf.release()); }
    // Room for Lines entries (a large store's room is mapped and costs memory
    // only where entries are written).
    void Reserve(size_t Lines) {
        if (Lines > FCap) Grow(Lines);
    }
    void AppendInBuffer(size_t Offset, size_t Len);
    // Appends the buffer lines of Other, which split a later part of the same
    // buffer.
    void AppendBufferLines(const TtsStringList& Other);
    // A large file's last part is read and split by a second thread, from
    // the first line end at or after five eighths of the file on. Tests may
    // name another place (0: none).
    static inline size_t TailFromForTests = 0;

    // Splits a file's buffer into lines while it fills, the bytes just read
    // still in the cache. A CR, an LF or CR LF ends a line; the line's zero
    // byte goes where its line end was. A zero byte in the file becomes
    // NonHex and a line longer than tsMaxLineLen is cut: the text is then
    // incomplete. Positions are offsets, so the buffer may move between calls.
    class TSplitter {
    public:
        // From: where the first line starts (the byte after a line end).
        TSplitter(TtsStringList& Store, char NonHex, size_t From = 0);
        // The lines among the first Avail bytes of B (the last few bytes wait
        // for more).
        void Run(char* B, size_t Avail);
        // All lines that end before Upto, the byte after a line end: the
        // next line starts there.
        void RunTo(char* B, size_t Upto);
        // The rest of Size bytes, B[Size] being writable: a last line without
        // line end ends at the end of the data. True when incomplete.
        bool Finish(char* B, size_t Size);
        // Goes on where Tail, which split the bytes after those of this one
        // (from where RunTo stopped), has got to; Tail's lines were added to
        // this store (AppendBufferLines).
        void ContinueFrom(const TSplitter& Tail);

    private:
        void EndLine(char* B, size_t End);
        TtsStringList& FStore;
        char FNonHex;
        size_t FScanned = 0;    // bytes looked at
        size_t FStart = 0;      // where the current line starts
        bool FAfterCR = false;  // the byte before FScanned is a CR (which ended a line)
        bool FIncomplete = false;
    };

    // Search support: whether the line's text lies in the buffer, and where.
    bool InBuffer(int Index) const { return At(Index).Kind == kBuffer; }
    const char* Buffer() const { return FBuf.get(); }
    size_t Offset(int Index) const { return At(Index).Pos; }
    // The last line of the run of buffer lines from First on that all still
    // have their place in the buffer (empty ones too: their offset is that of
    // their zero byte); -1 when First is not such a line.
    int BufferRunEnd(int First) const;
    // The line in the buffer whose bytes hold buffer offset Pos, among the
    // buffer lines First..Last (one run: ascending offsets); -1 when Pos is in
    // a gap or an empty line.
    int LineAtOffset(int First, int Last, size_t Pos) const;

    // The shared empty string of the unit.
    static char* EmptyText();

private:
    enum : uint8_t { kEmpty, kBuffer, kOwn };
    struct TEntry {
        uint32_t Pos;  // buffer offset (kBuffer, and empty buffer lines) or block index (kOwn)
        uint16_t Len;
        uint8_t Kind;
        uint8_t Marker;
    };
    TEntry* Entries() const { return reinterpret_cast<TEntry*>(FEntries.get()); }
    TEntry& At(int Index) { return Entries()[Index]; }
    const TEntry& At(int Index) const { return Entries()[Index]; }
    void Push(const TEntry& E) {
        if (size_t(FCount) == FCap) Grow(std::max<size_t>(64, FCap * 2));
        At(FCount++) = E;
    }
    static TEntry BufferEntry(size_t Offset, size_t Len) {
        return Len == 0 ? TEntry{uint32_t(Offset), 0, kEmpty, 0}
                        : TEntry{uint32_t(Offset), uint16_t(Len < 0xFFFF ? Len : 0xFFFF), kBuffer, 0};
    }
    // Room for exactly Cap entries (Cap above the count).
    void Grow(size_t Cap);
    void Store(TEntry& E, const char* Text, size_t Len);
    TBuffer FBuf;
    TBuffer FEntries;  // the entries, room for FCap of them
    size_t FCap = 0;
    int FCount = 0;
    int FBufferLines = 0;      // lines 0 .. FBufferLines - 1 were added in the buffer
    std::vector<int> FMoved;   // buffer lines whose text left the buffer, ascending
    std::vector<std::unique_ptr<char[]>> FOwn;  // the blocks of own lines
};

// Column helpers. Column and index arguments are taken as 16-bit values.
// Dest must hold the display length plus one.
void ExpandTabText(char* Dest, const char* Src, int TabSize);
int IndexToDisplay(const char* Text, int Index, int TabSize);
int DisplayToIndex(const char* Text, int Col, int TabSize);
bool LineHasTab(const char* Text, int Len);
bool IsWordChar(char C);
void ReplaceUnprintable(char* Buf, int MaxLen, unsigned char First, char Replacement, unsigned char Last);
// The display length of a text with TABs expanded.
int ExpandedLength(const char* Text, int TabSize);

// ==== Section: types ====

struct TtsTextPos {
    int Line = 0;
    int Col = 0;
    bool operator==(const TtsTextPos&) const = default;
};
struct TtsRange {
    TtsTextPos Start;
    TtsTextPos End;
    bool operator==(const TtsRange&) const = default;
};
enum tsHexSize { hsByte, hsWord, hsLong };
enum TtsHexType { htNone, htLow, htHigh, htChar };
enum TSearchOptions { soFind, soBackward, soMatchCase, soGlobal, soReplace, soReplaceAll, soWholeWord, soSelText };
using TSearchOptionSet = Set<TSearchOptions>;
enum TTabType { ttReal, ttFixed, ttSmart };
enum TZeroDisplay { zdShow, zdHide, zdHideUntilModified };
struct TSmallPoint {
    int16_t x = 0;
    int16_t y = 0;
};

using TShowStatusEvent = std::function<void(TObject* Sender, int LineNum, int ColNum, bool Overwrite, bool Changed)>;
using TTopLineChangedEvent = std::function<void(TObject* Sender, int Line)>;
using TUserCommandEvent = std::function<void(TObject* Sender, Word Command)>;
using THexChangeEvent = std::function<void(TObject* Sender, int Adr, Byte B)>;
using TTextChangeEvent = std::function<void(TObject* Sender, int Line, int Col, Char C)>;
using TFontChangeEvent = std::function<void(TObject* Sender, int FHeight, int FWidth)>;

// The control's own message: the status after the caret was positioned
// (column in WParam, line in LParam).
constexpr UINT OM_SHOWSTATUS = 0x7F02;

// Limits of the component.
constexpr int tsMaxLineLen = 1023;           // longer lines are cut
constexpr int tsMaxHexLen = 1048575;         // hex buffer and offset limit
constexpr int64_t tsMaxTextFileSize = 64LL * 1024 * 1024;  // larger text files are refused

// Search primitives: a skip table of 256 entries for a pattern of at most 255
// characters, and the scans; Pos receives the index of the match in Text.
// ScanIgnoreCase wants the pattern in upper case.
void MakeSkipTable(const char* Pattern, unsigned char* Table);
bool ScanCaseSensitive(const char* Text, int TextLen, const unsigned char* Table, int& Pos, const char* Pattern);
bool ScanIgnoreCase(const char* Text, int TextLen, const unsigned char* Table, int& Pos, const char* Pattern);

// ==== Section: caret ====

enum TtsCaretAlign { caLeft, caTop, caRight, caBottom, caCenter };
enum TtsCaretShape { csBlock, csHalfBlock, csVertLine, csHorzLine, csCustom, csBitmap };

// The caret's appearance, shared by reference count.
class TtsCaret : public TPersistent {
public:
    TtsCaret();
    ~TtsCaret() override;
    TtsCaretAlign Align() const { return FAlign; }
    void SetAlign(TtsCaretAlign Value);
    TBitmap* Bitmap() { return FBitmap.get(); }
    void SetBitmap(TBitmap* Value);
    int BitmapHotSpotX() const { return FHotX; }
    void SetBitmapHotSpotX(int Value);
    int BitmapHotSpotY() const { return FHotY; }
    void SetBitmapHotSpotY(int Value);
    Word BlinkTime() const { return FBlinkTime; }
    void SetBlinkTime(Word Value);
    int CaretHeight() const { return FCaretHeight; }
    void SetCaretHeight(int Value);
    int CaretWidth() const { return FCaretWidth; }
    void SetCaretWidth(int Value);
    bool IsGray() const { return FIsGray; }
    void SetIsGray(bool Value);
    TtsCaretShape Shape() const { return FShape; }
    void SetShape(TtsCaretShape Value);
    void Register() { ++FRefCount; }
    // Frees the object when no user is left.
    void Deregister();
    int RefCount() const { return FRefCount; }
    TNotifyEvent OnChange;

private:
    friend class TtsSingleCaret;
    void NotifyChange();
    TtsCaretAlign FAlign = caLeft;
    std::unique_ptr<TBitmap> FBitmap;
    int FHotX = 0, FHotY = 0;
    Word FBlinkTime = 0;
    int FCaretHeight = 10, FCaretWidth = 2;
    bool FIsGray = false;
    TtsCaretShape FShape = csVertLine;
    int FRefCount = 0;
};

// The system caret of one windowed control.
class TtsSingleCaret : public TPersistent {
public:
    explicit TtsSingleCaret(TWinControl* AControl);
    ~TtsSingleCaret() override;
    void Reinit();
    void MakeShape();
    void ResetPos();
    void SetPos(TPoint P);
    TPoint Pos() const { return TPoint{FPosX, FPosY}; }
    void SetVisible(bool V);
    bool Visible() const { return FVisible; }
    void SetLinked(bool V);
    bool Linked() const { return FLinked; }
    void CaretTypeHasChanged(TObject* Sender);
    TtsCaret* CaretType() const { return FCaretType; }
    void SetCaretType(TtsCaret* C);
    void SetCellHeight(int V);
    void SetCellWidth(int V);
    int CellHeight() const { return FCellHeight; }
    int CellWidth() const { return FCellWidth; }
    int OffsetX() const { return FOffsetX; }
    int OffsetY() const { return FOffsetY; }

private:
    TtsCaret* FCaretType = nullptr;
    int FCellHeight = 10;
    bool FLinked = false;
    int FPosX = INT32_MAX, FPosY = INT32_MAX;
    bool FVisible = false;
    int FCellWidth = 10;
    UINT FSavedBlinkTime = 0;
    TWinControl* FControl;
    int FOffsetX = 0, FOffsetY = 0;
};

// ==== Section: the scroller ====

class TTextScroller : public TCustomControl {
public:
    explicit TTextScroller(TComponent* AOwner);
    ~TTextScroller() override;

    // --- published properties ---
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool ExpandTabs() const { return FExpandTabs; }
    void SetExpandTabs(bool Value);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int Value);
    TColor ColorHBack() const { return FColorHBack; }
    void SetColorHBack(TColor Value);
    TColor ColorHText() const { return FColorHText; }
    void SetColorHText(TColor Value);
    TColor ColorBack() const { return FColorBack; }
    void SetColorBack(TColor Value);
    TColor ColorBack2() const { return FColorBack2; }
    void SetColorBack2(TColor Value);
    TColor ColorText() const { return FColorText; }
    void SetColorText(TColor Value);
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int Value);
    int MarginTop() const { return FMarginTop; }
    void SetMarginTop(int Value);
    const std::string& MarginCapt() const { return FMarginCapt; }
    void SetMarginCapt(const std::string& Value);
    TCursor MargCursor = crDefault;
    TColor MargTxtCol() const { return FMargTxtCol; }
    void SetMargTxtCol(TColor Value);
    TColor MargLeftColor() const { return FMargLeftColor; }
    void SetMargLeftColor(TColor Value);
    TColor MargTopColor() const { return FMargTopColor; }
    void SetMargTopColor(TColor Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool ShowBookmarks() const { return FShowBookmarks; }
    void SetShowBookmarks(bool Value);
    bool ShowCaret() const { return FShowCaret; }
    void SetShowCaret(bool Value);
    TBitmap* MarkGlyphs() { return FMarkGlyphs.get(); }
    void SetMarkGlyphs(TBitmap* Value);
    TBitmap* MarkDbGlyph() { return FMarkDbGlyph.get(); }
    void SetMarkDbGlyph(TBitmap* Value);
    bool Passive() const { return FPassive; }
    void SetPassive(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool OverWrite() const { return FOverWrite; }
    void SetOverWrite(bool Value);
    Char NonHexChar() const { return FNonHexChar; }
    void SetNonHexChar(Char Value);
    bool HexMode() const { return FHexMode; }
    void SetHexMode(bool Value);
    bool IntegHeight() const { return FIntegHeight; }
    void SetIntegHeight(bool Value);
    tsHexSize HexSize() const { return FHexSize; }
    void SetHexSize(tsHexSize Value);
    int HexBufLen() const { return FHexBufLen; }
    void SetHexBufLen(int Value);
    int HexOffset() const { return FHexOffset; }
    void SetHexOffset(int Value);
    int TabSize() const { return FTabSize; }
    void SetTabSize(int Value);
    // The name as stored (ASCII upper case). The file is opened by the name as
    // given, since names differ in case here.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value);
    bool IsOpen() const { return FLines != nullptr; }
    void SetIsOpen(bool Value);

    TShowStatusEvent OnShowStatus;
    TTopLineChangedEvent OnTopLineChanged;
    TUserCommandEvent OnUserCommand;
    THexChangeEvent OnHexChange;
    TTextChangeEvent OnTextChange;
    TFontChangeEvent OnFontChange;

    // --- files and content ---
    bool LoadFromFile(const std::string& Name);
    bool SaveToFile(const std::string& Name, bool Overwrite);
    void Flush();
    void AppendString(const std::string& S);
    bool ReplaceString(int Line, const std::string& S);
    // Buf receives at most MaxLen bytes and a terminating zero (MaxLen + 1).
    char* GetLine(int Line, char* Buf, int MaxLen);
    int GetPrintableLine(int Line, char* Buf, int MaxLen);
    std::string GetStringLine(int Line);
    int GetLineLength(int Line);
    int GetTopLine() const { return FTopLine; }
    int GetRowHeight() const { return FRowHeight; }
    int GetColumnWidth() const { return FCharWidth; }
    int LineCount() const { return FLineCount; }
    bool Modified() const { return FModified; }
    int DataLen() const { return FDataLen; }

    // --- line access ---
    int CheckLine(int Line) const;
    const char* GetLinePtr(int Line, int& Len) const;
    const char* GetLinePtrM(int Line, int& Len, bool& MiniMarker) const;
    int ActualColumn(int Line, int Col) const;
    int EffectiveColumn(int Line, int Col) const;
    int tsGetLineEffLen(int Line) const;

    // --- hex mode ---
    void ExternHexBuf(Byte* Buffer, int Size);
    void AppendHexByte(Byte B, bool Refresh);
    Byte GetHexByAdr(int Adr) const;
    void SetHexByAdr(int Adr, Byte B);
    Byte GetHexByLine(int Line, int Col) const;
    void SetHexByLine(int Line, int Col, Byte B);
    void RefreshHexLine(int Line);
    int GetHexLineLength() const;
    int GetCaretPositionHex() const;
    TtsHexType tsGetHexType() const;
    TtsHexType tsGetHexTypeAt(int Col) const;
    int tsGetHexAdr(int Line, int Col) const;
    const std::string& HexCaption() const { return FHexCaption; }
    const Byte* HexBuffer() const { return FHexBuffer; }
    bool ExternalBuffer() const { return FExternalBuffer; }
    // Whether the open file was not read whole (a hex file longer than the
    // buffer, text lines cut or holding zero bytes): saving it would lose data.
    bool Incomplete() const { return FIncomplete; }

    // --- caret, selection and markers ---
    TtsCaret* Caret() const { return FSingleCaret->CaretType(); }
    void SetCaret(TtsCaret* Value);
    TtsSingleCaret* SingleCaret() const { return FSingleCaret.get(); }
    int GetCaretPosition(int& Col) const {
        Col = FCaret.Col;
        return FCaret.Line;
    }
    void SetCaretPosition(int Line, int Col) { tsMoveCaretTo(Line, Col, false); }
    TtsTextPos GetCaretActualPos() const { return FCaret; }
    TtsTextPos GetCaretEffectivePos() const { return TtsTextPos{FCaret.Line, FCaretEffCol}; }
    void SetCaretActualPos(const TtsTextPos& P);
    void SetCaretEffectivePos(const TtsTextPos& P);
    void GotoLine(int Line);
    void tsMoveCaret(int dCol, int dLine, bool KeepRow, bool Select);
    void tsMoveCaretTo(int Line, int Col, bool Select);
    void tsMoveCaretPrim(int dCol, int dLine, bool KeepRow, bool Select, bool Absolute);
    bool tsCaretIsVisible() const;
    void SetSelection(int StartLine, int StartCol, int EndLine, int EndCol, bool CaretAtEnd);
    bool GetSelection(int& StartLine, int& StartCol, int& EndLine, int& EndCol) const;
    void SelectAll(bool CaretAtEnd) { SetSelection(0, 0, FLineCount - 1, 0, CaretAtEnd); }
    void ResetHighlight() { tsResetHighlight(true); }
    bool GetRange(int& StartLine, int& StartCol, int& EndLine, int& EndCol) const;
    void tsResetHighlight(bool Refresh);
    void tsUpdateHighlight(bool Refresh);
    TtsTextPos Anchor() const { return FAnchor; }
    int CaretEffCol() const { return FCaretEffCol; }
    void SetMarkerAt(int Index, int Line, int Col);
    void SetMarker(int Index) { SetMarkerAt(Index, FCaret.Line, FCaret.Col); }
    void ClearMarker(int Index);
    void ClearAllMarker();
    int GetMarkerPosition(int Index, int& Col) const;
    bool isMarkerSet(int Index, int Line, int Col) const;
    void GotoMarker(int Index);
    void SetdbMarker(int Line);
    void CleardbMarker(int Line);
    void ClearAlldbMarker();
    bool isdbMarkerSet(int Line) const;
    int dbMarkerSlot(int Line) const;
    void SetMiniMarker(int Line, bool Value);
    bool isMiniMarkerSet(int Line) const;
    void CopyToClipboard();
    Char GetCharAtCaret(TPoint& P) const;
    Char GetCharAtMouse(TPoint& P) const;
    void GetWordAtCaret(TPoint& P, std::string& S) const;
    void GetWordAtMouse(TPoint& P, std::string& S) const;
    void SetCharAtCaret(Char C);
    TtsTextPos MousePos() const { return FMousePos; }
    void SetMousePos(const TtsTextPos& P) { FMousePos = P; }
    TBitmap* OverwriteCaretBitmap() { return FOverwriteCaretBitmap.get(); }
    // --- search ---
    // A match becomes the selection. Only soBackward, soMatchCase and soGlobal
    // act; a pattern longer than 255 characters is cut.
    virtual bool Search(const std::string& Pattern, TSearchOptionSet Options);
    bool SearchHex(Byte B0, Byte M0, Byte B1, Byte M1, Byte B2, Byte M2, Byte B3, Byte M3, TSearchOptionSet Options);

    // --- keyboard and mouse ---
    // The command code of a key with Shift and Ctrl (0: none).
    int KeyCommand(Word Key, bool Shift, bool Ctrl) const;
    // Runs a command; false when it is not handled in the current mode.
    bool ExecCommand(int Code);
    int GetMousePosition(int& Col) const;
    // Prepares the window's own parts once it exists: font and colours
    // measured, the overwrite caret built (the class library's CreateWnd).
    void CreateWnd();
    // Whether the control's window exists (its widget or its handle).
    bool WindowExists() const { return HandleAllocated() || WidgetAllocated(); }
    void tsShowWaitCursor(bool Show);

    // --- display and scrolling ---
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetTopLine(int Line);
    void tsScrollPrim(int dCol, int dLine);
    void tsScrollPrimHorz(int d);
    void tsScrollPrimVert(int d);
    void SetRange2(int FromLine, int ToLine);
    void ReSetRange2();
    bool GetRange2(int& FromLine, int& ToLine) const;
    void tsGetMousePos(TtsTextPos& Pos, int X, int Y) const;
    void tsCalcFontFields();
    void tsCalcColorFields();
    int VisibleLines() const { return FVisibleLines; }
    int VisibleCols() const { return FVisibleCols; }
    int HorzOffset() const { return FHorzOffset; }
    int MaxTopLine() const { return FMaxTopLine; }
    int VScrollScale() const { return FVScrollScale; }
    int VScrollRange() const { return FVScrollRange; }
    int LeftMarginWidth() const { return FLeftMarginWidth; }
    int TopMarginHeight() const { return FTopMarginHeight; }
    bool Painted() const { return FPainted; }

protected:
    void Paint() override;
    void tsDrawMarginCell(int Line, int Row, bool Markers);
    void tsDrawTextRow(int Line, int Row, const TRect& Clip);
    void tsDrawRun(int x, int y, const std::string& Run, int Right, bool Selected, TColor Back);
    bool InRange2(int Line) const;
    void tsRefreshLines(const TtsTextPos& A, const TtsTextPos& B);
    void tsSizeChanged(int ClientH);
    void tsSetHScrollRange();
    void tsSetHScrollPos();
    void tsSetVScrollRange();
    void tsSetVScrollPos();
    void tsCalcVScroll();
    void WMVScroll(int Code, int Pos);
    void WMHScroll(int Code, int Pos);
    void tsPositionCaret();
    void tsCaretCellChanged();
    virtual void DoOnShowStatus(int Line, Word Col);
    virtual void DoOnTopLineChanged(int Line);
    virtual void DoOnUserCommand(Word Command);
    void WndProc(TMessage& Message) override;

    void SetLineCount(int N);
    void tsFileBinHex();
    void tsLineBinHex(int Line);
    std::string tsBinHex(int Line, bool& Ok) const;
    void BuildHexCaption();
    void tsInvalidateLine(int Line);
    void tsDrawTopMargin();
    void OpenFile();
    Char CharAt(const TtsTextPos& P, TPoint& Pt) const;
    void WordAt(const TtsTextPos& P, TPoint& Pt, std::string& S, bool RowBelow) const;
    void WidgetCreated() override;
    void CharLeft(bool Select);
    void CharRight(bool Select);
    void WordLeft(bool Select);
    void WordRight(bool Select);
    void ViewTopRow(bool Select);
    void ViewBottomRow(bool Select);
    void tsCharInput(unsigned char c);
    bool tsInputMessage(TMessage& Message);
    void ReadTextFile(const std::string& Name);
    void ReadHexFile(const std::string& Name);
    void FreeOwnedHexBuffer();
    void AllocHexBuffer(int Size);
    int HexWidth() const;
    int HexCapacity() const;

    // fields
    std::string FFileName;
    std::string FOpenName;
    int FDataLen = 0;
    TBorderStyle FBorderStyle = bsSingle;
    bool FExpandTabs = true;
    TColor FColorBack = clWhite, FColorBack2 = clAqua, FColorText = clBlack;
    TColor FColorHBack = clHighlight, FColorHText = clHighlightText;
    TColor FMargLeftColor = clSilver, FMargTopColor = clSilver, FMargTxtCol = clBlack;
    int FMarginLeft = 0;
    int FMarginTop = 0;
    std::string FMarginCapt;
    int FFontSize = 10;
    TScrollStyle FScrollBars = ssBoth;
    bool FShowBookmarks = true, FShowCaret = true;
    int FTabSize = 8;
    bool FPassive = false;
    std::unique_ptr<TBitmap> FMarkGlyphs, FMarkDbGlyph;
    Char FNonHexChar = char(133);
    bool FHexMode = false;
    tsHexSize FHexSize = hsByte;
    int FHexBufLen = 255;
    int FHexOffset = 0;
    bool FReadOnly = false, FOverWrite = false;
    bool FModified = false;
    bool FIntegHeight = false;
    TtsTextPos FCaret;
    int FCaretEffCol = 0;
    int FLineCount = 0;
    std::array<TtsTextPos, 10> FBookmarks;
    std::array<int, 100> FDbMarkers;
    int FTopLine = 0;
    std::unique_ptr<TtsStringList> FLines;
    bool FFocused = false;
    TtsTextPos FAnchor;
    int FVisibleCols = 1, FCharWidth = 12;
    unsigned char FFontDefaultChar = 31, FFontFirstChar = 32, FFontLastChar = 255;
    bool FColoursDithered = false;
    int FVScrollScale = 1;
    TtsRange FSelection, FWordRange, FRange2;
    int FHorzOffset = 0;
    bool FHasHScroll = true;
    int FMaxHorzOffset = 512;
    bool FOverMargin = false;
    int FRowHeight = 12;
    int FVisibleLines = 1;
    TCursor FSavedCursor = crDefault;
    bool FHasVScroll = true;
    int FMaxTopLine = 0, FVScrollRange = 0;
    bool FWaitCursorShown = false;
    int FLeftMarginWidth = 0, FTopMarginHeight = 0;
    TtsTextPos FMousePos;
    Byte* FHexBuffer = nullptr;
    bool FExternalBuffer = false;
    int FExternSize = 0;
    std::string FHexCaption;
    bool FPainted = false;
    bool FIncomplete = false;
    bool FConstructed = false;
    bool FLeftDown = false;
    std::unique_ptr<TtsSingleCaret> FSingleCaret;
    std::unique_ptr<TBitmap> FOverwriteCaretBitmap;
    bool FSavedShowCaret = true;
    TtsCaretShape FSavedShape = csVertLine;
    std::unique_ptr<TBitmap> FSavedBitmap;
    int FSavedHotX = 0, FSavedHotY = 0;
    bool FInIntegSize = false;
    bool FInCalc = false;
};
