// Txtscroll: construction, properties, line access, files and line operations.
#include "Txtscroll.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "Dialogs.h"
#include "SafeFile.h"
#include "Forms.h"

namespace {

// Raises the class library's input/output exception for an errno value.
[[noreturn]] void RaiseIo(const std::string& What, const std::string& Name, int Err) {
    // The errno value travels in the exception as well as in its text, so a caller can tell
    // failures apart without parsing the message.
    throw EInOutError(What + " " + Name + ": " + FileErrorText(Err), Err);
}

}  // namespace

// --- construction ------------------------------------------------------------

TTextScroller::TTextScroller(TComponent* AOwner) : TCustomControl(AOwner) {
    FMarginCapt = std::string("Top Margin") + '\t' + "Caption";
    FMarkGlyphs = std::make_unique<TBitmap>();
    FMarkDbGlyph = std::make_unique<TBitmap>();
    FSingleCaret = std::make_unique<TtsSingleCaret>(this);
    FOverwriteCaretBitmap = std::make_unique<TBitmap>();
    FSavedBitmap = std::make_unique<TBitmap>();
    SetColor(FColorBack);
    SetParentColor(false);
    SetTabStop(true);
    SetBounds(Left(), Top(), 200, 150);
    Font()->SetName("Courier New");
    Font()->SetColor(FColorText);
    Font()->SetStyle({});
    Font()->SetSize(10);
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csFramed, csOpaque, csDoubleClicks});
    // Lines count from 0, so -1 stands for a bookmark that is not set; SetLineCount writes the
    // same value to clear them.
    FBookmarks.fill(TtsTextPos{-1, -1});
    FDbMarkers.fill(-1);
    FHasHScroll = FHasVScroll = true;
    FRange2 = TtsRange{{-1, 0}, {-1, 0}};
    BuildHexCaption();
    // Until this is set, WndProc skips its font and size recalculations, which the setters above
    // could otherwise start on a half-built object. That is why the font fields are calculated
    // explicitly right after it.
    FConstructed = true;
    tsCalcFontFields();
}

TTextScroller::~TTextScroller() {
    // The caret object was given a pointer to this scroller, so it goes first, while the rest
    // still exists.
    FSingleCaret.reset();
    FLines.reset();
    FreeOwnedHexBuffer();
}

// --- events ------------------------------------------------------------------

void TTextScroller::DoOnShowStatus(int Line, Word Col) {
    // No status is reported before FPainted is set, even when a handler is assigned.
    if (FPainted && OnShowStatus) OnShowStatus(this, Line, Col, FOverWrite, FModified);
}

void TTextScroller::DoOnTopLineChanged(int Line) {
    if (OnTopLineChanged) OnTopLineChanged(this, Line);
}

void TTextScroller::DoOnUserCommand(Word Command) {
    if (OnUserCommand) OnUserCommand(this, Command);
}

void TTextScroller::WndProc(TMessage& Message) {
    // Input messages that tsInputMessage takes end here and reach neither the switches below nor
    // the base class.
    if (tsInputMessage(Message)) return;
    switch (Message.Msg) {
        case OM_SHOWSTATUS:
            // The line travels in LParam and the column in WParam, the latter cut to 16 bits.
            DoOnShowStatus(static_cast<int>(Message.LParam), static_cast<Word>(Message.WParam));
            return;
        case WM_VSCROLL: {
            TWMScroll M(Message);
            WMVScroll(M.ScrollCode, M.Pos);
            return;
        }
        case WM_HSCROLL: {
            TWMScroll M(Message);
            WMHScroll(M.ScrollCode, M.Pos);
            return;
        }
        case WM_NCHITTEST:
            if (ComponentState().Contains(csDesigning)) {
                Message.Result = DefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam);
                return;
            }
            break;
        default: break;
    }
    // The base class handles the message first, so the second switch works with the font, colour
    // or size already changed. Messages answered in the first switch have returned before this
    // point.
    TCustomControl::WndProc(Message);
    switch (Message.Msg) {
        case CM_FONTCHANGED:
            if (!ComponentState().Contains(csLoading) && FConstructed) {
                tsCalcFontFields();
                if (WindowExists() && OnFontChange) OnFontChange(this, FRowHeight, FCharWidth);
                Invalidate();
            }
            break;
        case CM_COLORCHANGED: tsCalcColorFields(); break;
        case WM_SIZE:
            // Sizes that arrive during construction or while FInCalc is set are ignored, which
            // keeps a running calculation from being started again from inside.
            if (FConstructed && !FInCalc) {
                tsCalcFontFields();
                tsSizeChanged(ClientHeight());
            }
            break;
        default: break;
    }
}

// --- simple properties ---------------------------------------------------------

void TTextScroller::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

void TTextScroller::SetExpandTabs(bool Value) {
    if (Value == FExpandTabs) return;
    FExpandTabs = Value;
    Invalidate();
}

void TTextScroller::SetFontSize(int Value) {
    Value = std::clamp(Value, 6, 14);
    FFontSize = Value;
    if (Font()->Size() != Value) Font()->SetSize(Value);
}

void TTextScroller::SetColorHBack(TColor Value) {
    if (Value == FColorHBack) return;
    FColorHBack = Value;
    // The highlight colours show only in a selection, so nothing is repainted while its start and
    // end are equal.
    if (!(FSelection.Start == FSelection.End)) Invalidate();
}

void TTextScroller::SetColorHText(TColor Value) {
    if (Value == FColorHText) return;
    FColorHText = Value;
    if (!(FSelection.Start == FSelection.End)) Invalidate();
}

void TTextScroller::SetColorBack(TColor Value) {
    if (Value == FColorBack) return;
    FColorBack = Value;
    SetColor(Value);
    Invalidate();
}

void TTextScroller::SetColorBack2(TColor Value) {
    if (Value == FColorBack2) return;
    FColorBack2 = Value;
    Invalidate();
}

void TTextScroller::SetColorText(TColor Value) {
    if (Value == FColorText) return;
    FColorText = Value;
    Font()->SetColor(Value);
    Invalidate();
}

void TTextScroller::SetMarginLeft(int Value) {
    // 0 turns the margin off; any other value is brought into 2 to 15, so 1 becomes 2 and a
    // negative value also becomes 2.
    if (Value != 0) Value = std::clamp(Value, 2, 15);
    FMarginLeft = Value;
    FLeftMarginWidth = FCharWidth * FMarginLeft;
    // The width is kept even: 3 characters of 7 pixels give 21, which becomes 22.
    if (FLeftMarginWidth & 1) ++FLeftMarginWidth;
    Invalidate();
}

void TTextScroller::SetMarginTop(int Value) {
    Value = std::clamp(Value, 0, 1);
    if (Value != FMarginTop) {
        FMarginTop = Value;
        FTopMarginHeight = FRowHeight * FMarginTop;
    }
    Invalidate();
}

void TTextScroller::SetMarginCapt(const std::string& Value) {
    if (Value == FMarginCapt) return;
    FMarginCapt = Value;
    tsDrawTopMargin();
}

void TTextScroller::SetMargTxtCol(TColor Value) {
    FMargTxtCol = Value;
    tsDrawTopMargin();
}

void TTextScroller::SetMargLeftColor(TColor Value) {
    FMargLeftColor = Value;
    Invalidate();
}

void TTextScroller::SetMargTopColor(TColor Value) {
    FMargTopColor = Value;
    tsDrawTopMargin();
}

void TTextScroller::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    FHasHScroll = Value == ssHorizontal || Value == ssBoth;
    FHasVScroll = Value == ssVertical || Value == ssBoth;
    // Before the window exists only the flags are stored. The horizontal and vertical ranges are
    // each set before their position, since a position has meaning only within its range.
    if (WindowExists()) {
        // in place of recreating the window: the bars follow the style
        if (!FHasHScroll) ShowScrollBar(Handle(), SB_HORZ, false);
        if (!FHasVScroll) ShowScrollBar(Handle(), SB_VERT, false);
        tsSetHScrollRange();
        tsSetHScrollPos();
        tsSetVScrollRange();
        tsSetVScrollPos();
    }
    Invalidate();
}

void TTextScroller::SetShowBookmarks(bool Value) {
    FShowBookmarks = Value;
    Invalidate();
}

void TTextScroller::SetShowCaret(bool Value) {
    FShowCaret = Value;
    // The caret object follows the property at once only while the control has the focus at run
    // time; otherwise just the flag is kept.
    if (FFocused && !ComponentState().Contains(csDesigning)) FSingleCaret->SetVisible(Value);
}

void TTextScroller::SetMarkGlyphs(TBitmap* Value) {
    if (Value) FMarkGlyphs->Assign(Value);
}

void TTextScroller::SetMarkDbGlyph(TBitmap* Value) {
    if (Value) FMarkDbGlyph->Assign(Value);
}

void TTextScroller::SetPassive(bool Value) {
    FPassive = Value;
    Invalidate();
}

void TTextScroller::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    // A change in either direction also ends overwrite mode.
    SetOverWrite(false);
}

void TTextScroller::SetNonHexChar(Char Value) {
    FNonHexChar = Value;
    if (FHexMode) Invalidate();
}

void TTextScroller::SetIntegHeight(bool Value) {
    FIntegHeight = Value;
    // One extra pixel makes the height really change, so that WM_SIZE arrives and the size is
    // worked out again with the flag already set.
    if (Value) SetHeight(Height() + 1);
}

void TTextScroller::SetTabSize(int Value) {
    // Zero and negative sizes are ignored and the old size stays, while sizes above 255 are cut to
    // 255.
    if (Value <= 0) return;
    Value = std::min(Value, 255);
    if (Value == FTabSize) return;
    FTabSize = Value;
    if (FExpandTabs) Invalidate();
}

void TTextScroller::tsShowWaitCursor(bool Show) {
    if (!WindowExists()) return;
    if (Show) {
        // A second call with Show true must not save the hourglass as the cursor to go back to.
        // Calls are not counted: the first call with false restores the cursor, however many came
        // before.
        if (!FWaitCursorShown) {
            FSavedCursor = Cursor();
            SetCursor(crHourGlass);
            FWaitCursorShown = true;
        }
    } else if (FWaitCursorShown) {
        SetCursor(FSavedCursor);
        FWaitCursorShown = false;
    }
    // Pending messages are handled here, so event handlers may run in the middle of OpenFile or
    // SaveToFile, before those have finished.
    if (Application) Application->ProcessMessages();
}

// --- line access ---------------------------------------------------------------

int TTextScroller::CheckLine(int Line) const {
    if (Line < 0) Line = 0;
    // With no lines the result is -1, not 0, so it must not be used as an index unchecked;
    // GetLinePtrM answers -1 with its empty text.
    if (Line > FLineCount - 1) Line = FLineCount - 1;
    return Line;
}

const char* TTextScroller::GetLinePtr(int Line, int& Len) const {
    bool M;
    return GetLinePtrM(Line, Len, M);
}

const char* TTextScroller::GetLinePtrM(int Line, int& Len, bool& MiniMarker) const {
    MiniMarker = false;
    Len = -1;
    // A line that does not exist gives the shared empty text and leaves Len at -1, so callers can
    // read the pointer without a null test but have to expect a negative length.
    if (!FLines || Line < 0 || Line >= FLines->Count()) return TtsStringList::EmptyText();
    MiniMarker = FLines->Marker(Line);
    return FLines->Text(Line, Len);
}

int TTextScroller::ActualColumn(int Line, int Col) const {
    // Without tab expansion each character takes one column, so the display column is already the
    // index in the text.
    if (!FExpandTabs) return Col;
    int Len;
    return DisplayToIndex(GetLinePtr(Line, Len), Col, FTabSize);
}

int TTextScroller::EffectiveColumn(int Line, int Col) const {
    if (!FExpandTabs) return Col;
    int Len;
    return IndexToDisplay(GetLinePtr(Line, Len), Col, FTabSize);
}

int TTextScroller::tsGetLineEffLen(int Line) const {
    int Len;
    const char* T = GetLinePtr(Line, Len);
    // A missing line counts as length 0 here, unlike in GetLineLength, which passes the -1 on.
    if (Len < 0) Len = 0;
    return FExpandTabs ? IndexToDisplay(T, Len, FTabSize) : Len;
}

// --- line count, caret position and markers ----------------------------------

void TTextScroller::SetLineCount(int N) {
    // An unchanged count resets nothing. Code that puts in new text therefore sets the count to 0
    // first; otherwise a new file with as many lines as the old one would keep its caret,
    // selection and bookmarks.
    if (N == FLineCount) return;
    FLineCount = N;
    SetCaretActualPos(TtsTextPos{0, 0});
    tsResetHighlight(false);
    FHorzOffset = 0;
    FBookmarks.fill(TtsTextPos{-1, -1});
    FDbMarkers.fill(-1);
    tsCalcVScroll();
    // Clamped after tsCalcVScroll and before the scroll bars are set, so the bars get a top line
    // that is valid for the new count.
    FTopLine = std::clamp(FTopLine, 0, FMaxTopLine);
    tsSetHScrollRange();
    tsSetHScrollPos();
    tsSetVScrollRange();
    tsSetVScrollPos();
    if (WindowExists()) Invalidate();
}

// --- opening and closing -------------------------------------------------------

void TTextScroller::SetFileName(const std::string& Value) {
    const bool WasOpen = IsOpen();
    // Closed before the name changes, so the lines of the old file are never shown under the new
    // name. The file is opened again only if one was open.
    SetIsOpen(false);
    FFileName = UpperCase(Value);
    // The name is kept as given beside its upper-case form, because opening needs the exact case
    // on a case-sensitive file system.
    FOpenName = Value;
    SetIsOpen(WasOpen);
}

void TTextScroller::SetIsOpen(bool Value) {
    if (Value == IsOpen()) return;
    FDataLen = 0;
    if (!Value) {
        FLines.reset();
        FIncomplete = false;
        SetLineCount(0);
        return;
    }
    if (FExternalBuffer) return;
    // With no name there is nothing to read: the scroller stays closed and no error is raised.
    if (FOpenName.empty()) return;
    OpenFile();
}

void TTextScroller::OpenFile() {
    if (!FileExists(FOpenName))
        MessageDlg(std::string("File") + '\r' + FOpenName + '\r' + " not found", mtError, TMsgDlgButtons{mbAbort});
    tsShowWaitCursor(true);
    try {
        // The file is read whole into a new store first; only a complete read
        // replaces what the scroller shows.
        if (FHexMode)
            ReadHexFile(FOpenName);
        else
            ReadTextFile(FOpenName);
    } catch (...) {
        // After a failed read the scroller ends up closed and empty. All of this, and the cursor,
        // is put right before the error goes on, so the caller finds a consistent object.
        FLines.reset();
        FDataLen = 0;
        FIncomplete = false;
        SetLineCount(0);
        tsShowWaitCursor(false);
        // In the form designer the error stops here, so a missing file does not disturb the
        // designer.
        if (ComponentState().Contains(csDesigning)) return;
        throw;
    }
    tsShowWaitCursor(false);
}

namespace {

// A read-only descriptor of a regular file, closed on every path.
struct TReadFile {
    // -1 means no descriptor is held, and the destructor closes only what is not -1.
    int Fd = -1;
    explicit TReadFile(const std::string& Name) {
        Fd = OpenForReading(Name);  // refuses a FIFO, a device or a folder without blocking
        if (Fd < 0) RaiseIo("Cannot open", Name, errno);
        struct stat St {};
        if (::fstat(Fd, &St) != 0) RaiseIoClose("Cannot read", Name, errno);
        if (!S_ISREG(St.st_mode)) RaiseIoClose("Not a file:", Name, EISDIR);
        Size = St.st_size;
    }
    // A destructor does not run for an object whose constructor throws, so the descriptor is
    // closed here by hand. Err is passed by value, which keeps the first error even if close
    // changes errno.
    [[noreturn]] void RaiseIoClose(const std::string& What, const std::string& Name, int Err) {
        ::close(Fd);
        Fd = -1;
        RaiseIo(What, Name, Err);
    }
    ~TReadFile() {
        if (Fd >= 0) ::close(Fd);
    }
    // Up to Max bytes at offset Pos (the file position stays) or, with Pos
    // negative, from the file position on; a read error raises.
    size_t ReadAt(char* Buf, size_t Max, int64_t Pos, const std::string& Name) {
        // Short reads are continued, so a result below Max means the end of the file was reached.
        size_t Got = 0;
        while (Got < Max) {
            // pread leaves the file position alone. That lets the second thread of
            // ReadAndSplitHalves read its part through the same descriptor while the first uses
            // read.
            const ssize_t n = Pos < 0 ? ::read(Fd, Buf + Got, Max - Got)
                                      : ::pread(Fd, Buf + Got, Max - Got, off_t(Pos) + off_t(Got));
            if (n < 0) {
                // A signal interrupted the call before any byte came; it is simply tried again.
                if (errno == EINTR) continue;
                RaiseIo("Cannot read", Name, errno);
            }
            if (n == 0) break;
            Got += size_t(n);
        }
        return Got;
    }
    size_t Read(char* Buf, size_t Max, const std::string& Name) { return ReadAt(Buf, Max, -1, Name); }
    void SeekTo(size_t Pos) { ::lseek(Fd, off_t(Pos), SEEK_SET); }
    int64_t Size = 0;
};

}  // namespace

namespace {

constexpr size_t kReadBlock = size_t(256) << 10;   // split while still in the cache
constexpr size_t kOverlapFrom = size_t(4) << 20;   // files from here on are read in two parts at once

// Reads into Buf from Size on up to Limit bytes or the end of the file, in
// blocks, splitting each; the new size.
size_t ReadAndSplit(TReadFile& F, const std::string& Name, char* Buf, size_t Size, size_t Limit,
                    TtsStringList::TSplitter& Split) {
    // n starts at 1 only to enter the loop; a read of 0 bytes ends it. The splitter gets the whole
    // size so far each time, because a line may run across two blocks.
    for (size_t n = 1; n > 0 && Size < Limit;) {
        n = F.Read(Buf + Size, std::min(Limit - Size, kReadBlock), Name);
        Size += n;
        Split.Run(Buf, Size);
    }
    return Size;
}

// A large file is read and split in two parts at once: this thread takes the
// bytes before Half (five eighths: the second thread starts later and gets on
// more slowly), a second thread those after it, from the first line start
// after Half on, into a store of its own. This thread then splits up to that
// line, takes the other's lines and goes on where its splitter stopped.
size_t ReadAndSplitHalves(TReadFile& F, const std::string& Name, char* Buf, size_t Limit,
                          TtsStringList::TSplitter& Split, TtsStringList& Store, char NonHex) {
    // The top bit of Filled is the end mark and the other bits are the byte offset, so both are
    // published in one store.
    constexpr uint64_t Done = uint64_t(1) << 63;
    // Neither special value of TailAt can be a real line start: a start lies after Half, so it is
    // above 0, and no buffer reaches the largest size_t.
    constexpr size_t NoTail = ~size_t(0);
    const size_t Forced = TtsStringList::TailFromForTests;
    // Rounded down to a multiple of 64. For a Limit of 8388608 bytes Half is 5242880, leaving
    // 3145728 to the second thread. A TailFromForTests that is not 0 and lies below Limit takes
    // its place.
    const size_t Half = Forced && Forced < Limit ? Forced : (Limit / 8 * 5) & ~size_t(63);
    std::atomic<uint64_t> Filled{Half};  // end of the second half's bytes read, with Done when it has ended
    std::atomic<size_t> TailAt{0};       // 0 while not known, NoTail, or where its first line starts
    TtsStringList Tail;
    std::unique_ptr<TtsStringList::TSplitter> TailSplit;
    std::exception_ptr Error;
    size_t Got = 0;
    {
        // The jthread is joined at the end of this block, also when the read below throws, so the
        // locals captured by reference outlive the thread. They are declared before the block for
        // that reason.
        std::jthread Reader([&] {
            // Look keeps its place between blocks, so bytes already searched for a line end are
            // not searched again.
            size_t End = Half, Look = Half;
            try {
                for (size_t n = 1; n > 0 && End < Limit;) {
                    n = F.ReadAt(Buf + End, std::min(Limit - End, kReadBlock), int64_t(End), Name);
                    End += n;
                    if (!TailSplit) {
                        // the first line end at or after Half (a CR LF is one),
                        // once the byte after it is read
                        while (Look < End && Buf[Look] != '\n' && Buf[Look] != '\r') ++Look;
                        if (Look + 1 < End) {
                            // With LF at 1000 the tail starts at 1001; with CR at 1000 and LF at
                            // 1001 it starts at 1002. Starting between the two would produce an
                            // extra empty line.
                            const size_t S = Look + 1 + (Buf[Look] == '\r' && Buf[Look + 1] == '\n');
                            Tail.Reserve((Limit - S) / 16 + 64);
                            TailSplit = std::make_unique<TtsStringList::TSplitter>(Tail, NonHex, S);
                            // Published as soon as it is known, so the first thread can go on
                            // without waiting for the rest of the tail to be read.
                            TailAt.store(S, std::memory_order_release);
                        }
                    }
                    if (TailSplit) TailSplit->Run(Buf, End);
                    Filled.store(End, std::memory_order_release);
                    Filled.notify_one();
                }
            } catch (...) {
                Error = std::current_exception();
            }
            // Stored before Done is set, so a thread that sees Done also sees NoTail. An error
            // counts as no tail, since its lines will not be used.
            if (!TailSplit || Error) TailAt.store(NoTail, std::memory_order_release);
            // Set after an error too; otherwise the first thread could wait for ever.
            Filled.store(End | Done, std::memory_order_release);
            Filled.notify_one();
        });
        Got = ReadAndSplit(F, Name, Buf, 0, Half, Split);
        // the other half's start, or its end
        for (int Idle = 0;; ++Idle) {
            // Filled is loaded before TailAt. If the reader moves on between the two loads, Filled
            // no longer equals V and the wait below returns at once, so no wake-up is missed.
            const uint64_t V = Filled.load(std::memory_order_acquire);
            if (TailAt.load(std::memory_order_acquire) || (V & Done)) break;
            // The wait is expected to be short, so it spins for 20000 rounds before the thread
            // goes to sleep.
            if (Idle < 20000) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            } else {
                Filled.wait(V, std::memory_order_acquire);
            }
        }
        const size_t S = TailAt.load(std::memory_order_acquire);
        // Needs the whole first half: if the file has shrunk, the bytes between Got and Half were
        // never filled. The bytes from Half to S come from the other thread and are visible
        // through the acquire load of TailAt.
        if (Got == Half && S != 0 && S != NoTail) Split.RunTo(Buf, S);  // the lines before the tail's
    }  // the second thread has ended
    // The join has happened, so Error can be read without a lock. The reader's exception is raised
    // again here, in the thread that called.
    if (Error) std::rethrow_exception(Error);
    if (Got < Half) return Got;  // the file ended in the first half
    const size_t End = size_t(Filled.load(std::memory_order_acquire) & ~Done);
    // The reader used pread, so the file position still stands at Half. Without this, ReadTextFile
    // would read the second half again when it looks for added bytes.
    F.SeekTo(End);  // the file is read on from there when it has grown
    if (TailAt.load(std::memory_order_acquire) == NoTail) {
        Split.Run(Buf, End);  // no line starts after Half: this thread splits it all
        return End;
    }
    // The store now holds the lines up to the tail's start, so appending keeps them in file order.
    // The splitter then takes over the state of the tail's splitter, including a last line that
    // has not ended yet.
    Store.AppendBufferLines(Tail);
    Split.ContinueFrom(*TailSplit);
    return End;
}

}  // namespace

void TTextScroller::ReadTextFile(const std::string& Name) {
    TReadFile F(Name);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (F.Size > tsMaxTextFileSize)
        throw EInOutError("File " + Name + " is too large to be shown (" + std::to_string(F.Size) + " bytes)", EFBIG);
    // The file is read whole into one buffer, in as few reads as it takes;
    // its lines stay there (see TtsStringList).
    size_t Cap = size_t(std::max<int64_t>(F.Size, 0)) + 1;
    // One byte larger than the measured size. Reading stops at Cap - 1, which leaves that byte
    // spare.
    TtsStringList::TBuffer Buf = TtsStringList::NewBuffer(Cap);
    auto Store = std::make_unique<TtsStringList>();
    // room for lines of 16 bytes on average; only what is used costs memory
    Store->Reserve(Cap / 16 + 64);
    TtsStringList::TSplitter Split(*Store, FNonHexChar);
    size_t Size = Cap - 1 >= kOverlapFrom ? ReadAndSplitHalves(F, Name, Buf.get(), Cap - 1, Split, *Store, FNonHexChar)
                                          : ReadAndSplit(F, Name, Buf.get(), 0, Cap - 1, Split);
    // A file measured at 100 bytes has a Cap of 101. If all 100 arrive, 100 + 1 equals Cap and
    // another read looks for more; if only 60 arrive, the end was already met and the loop is
    // skipped.
    while (Size + 1 == Cap) {
        // the buffer is full: the file may have grown since it was measured
        char More[4096];
        const size_t n = F.Read(More, sizeof More, Name);
        if (n == 0) break;
        // The limit is checked again because the file was measured only at the start and can grow
        // while it is read.
        if (Size + n > size_t(tsMaxTextFileSize))
            throw EInOutError("File " + Name + " is too large to be shown", EFBIG);
        // Doubling keeps the number of copies low for a file that goes on growing. The upper bound
        // still leaves room for the bytes read so far and the spare one.
        const size_t NewCap = std::min(Cap * 2 + n, size_t(tsMaxTextFileSize) + 1);
        TtsStringList::TBuffer B = TtsStringList::NewBuffer(NewCap);
        std::memcpy(B.get(), Buf.get(), Size);
        std::memcpy(B.get() + Size, More, n);
        Buf = std::move(B);
        Cap = NewCap;
        Size += n;
        Size = ReadAndSplit(F, Name, Buf.get(), Size, Cap - 1, Split);
    }
    // Ends the last line, which may have no line end, and tells whether something was changed or
    // cut on the way; SaveToFile refuses to write such a text.
    const bool Incomplete = Split.Finish(Buf.get(), Size);
    // Handed over only now, since until here a grown file could still have replaced the buffer.
    Store->TakeBuffer(std::move(Buf));
    // then the empty line
    Store->Append(nullptr, 0);
    // The old text stays untouched up to this line, so an exception above changes no member. The
    // count goes through 0 to force the full reset in SetLineCount even when both files have
    // equally many lines.
    SetLineCount(0);
    FLines = std::move(Store);
    // The length field is an int, so larger sizes are held at INT32_MAX.
    FDataLen = static_cast<int>(std::min<int64_t>(int64_t(Size), INT32_MAX));
    FIncomplete = Incomplete;
    SetLineCount(FLines->Count());
}

void TTextScroller::ReadHexFile(const std::string& Name) {
    TReadFile F(Name);
    SetLineCount(0);
    FLines = std::make_unique<TtsStringList>();
    // An existing buffer is used again; FHexBufLen is the most that is read in either case.
    if (!FHexBuffer) AllocHexBuffer(FHexBufLen);
    size_t Got = 0;
    if (FHexBuffer) Got = F.Read(reinterpret_cast<char*>(FHexBuffer), size_t(FHexBufLen), Name);
    FDataLen = static_cast<int>(Got);
    // If FHexBufLen is 4096 and the file has 5000 bytes, 4096 are shown and the flag is set, which
    // makes SaveToFile refuse to replace the file with the shorter part.
    FIncomplete = F.Size > int64_t(Got);
    tsFileBinHex();
}

bool TTextScroller::LoadFromFile(const std::string& Name) {
    if (FileExists(Name)) {
        // Closed first so that SetFileName finds nothing open and does not open the file itself;
        // it is then read once, by the call below.
        SetIsOpen(false);
        SetFileName(Name);
        SetIsOpen(true);
    }
    return false;
}

void TTextScroller::Flush() {
    FLines.reset();
    FIncomplete = false;
    SetLineCount(0);
}

// --- saving --------------------------------------------------------------------

bool TTextScroller::SaveToFile(const std::string& Name, bool Overwrite) {
    if (FDataLen == 0) return false;
    // An existing file is replaced only when the caller asks for it.
    if (FileExists(Name) && !Overwrite) return false;
    if (FIncomplete)
        throw EInOutError("The text was not read whole (cut lines, zero bytes or a file longer than the buffer); "
                          "saving it to " + Name + " would lose data",
                          EIO);
    tsShowWaitCursor(true);
    std::string Data;
    if (FHexMode) {
        // In hex mode the raw bytes are written, not the lines shown.
        if (FHexBuffer) Data.assign(reinterpret_cast<const char*>(FHexBuffer), size_t(FDataLen));
    } else if (FLines) {
        // Lines are joined with CR LF, whatever line ends the file had when it was read.
        for (int i = 0; i < FLines->Count(); ++i) {
            int Len = 0;
            const char* T = FLines->Text(i, Len);
            Data.append(T, size_t(Len));
            Data += "\r\n";
        }
    }
    // Written beside the target and renamed over it, so a failed write leaves
    // the old file as it was; a file the user may not write is refused.
    if (!SafeSaveFile(Name, Data)) RaiseIo("Cannot write", Name, errno);
    FModified = false;
    tsShowWaitCursor(false);
    return false;
}

// --- line operations -------------------------------------------------------------

void TTextScroller::AppendString(const std::string& S) {
    if (FHexMode) return;
    // Kept because SetLineCount sends the caret back to 0,0 and may move the top line; it is put
    // back below, so adding text does not make the view jump.
    const int OldTop = FTopLine;
    if (!FLines) FLines = std::make_unique<TtsStringList>();
    std::string A = Utf8ToAnsi(S);
    // Cut after the conversion, so the limit counts the bytes that are stored, not those of the
    // UTF-8 text.
    if (A.size() > size_t(tsMaxLineLen)) A.resize(tsMaxLineLen);
    // A zero byte would end the line early for code that reads it as a C string, as the tab
    // expansion in GetPrintableLine does.
    std::replace(A.begin(), A.end(), '\0', FNonHexChar);
    FLines->Append(A.data(), A.size());
    SetLineCount(FLines->Count());
    FTopLine = std::clamp(OldTop, 0, std::max(0, FLineCount - 1));
    FModified = true;
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

bool TTextScroller::ReplaceString(int Line, const std::string& S) {
    if (FHexMode || !FLines || Line < 0 || Line >= FLines->Count()) return false;
    std::string A = Utf8ToAnsi(S);
    if (A.size() > size_t(tsMaxLineLen)) A.resize(tsMaxLineLen);
    std::replace(A.begin(), A.end(), '\0', FNonHexChar);
    FLines->SetText(Line, A.data(), A.size());
    // The number of lines stays the same, so repainting this one is enough, and the caret,
    // selection and bookmarks are kept.
    tsInvalidateLine(Line);
    FModified = true;
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
    return true;
}

int TTextScroller::GetPrintableLine(int Line, char* Buf, int MaxLen) {
    if (!Buf) return 0;
    // Set before the other tests, so the caller gets a valid empty string on the early returns
    // below. Buf needs MaxLen + 1 bytes, as the terminator comes on top of MaxLen.
    Buf[0] = 0;
    if (MaxLen <= 0) return 0;
    int Len;
    const char* T = GetLinePtr(Line, Len);
    if (Len <= 0) return 0;
    int n;
    if (LineHasTab(T, Len)) {
        // The expanded line can be longer than MaxLen, so it is built in a buffer of its own, with
        // one byte for the terminator, and cut when copied.
        std::vector<char> X(size_t(ExpandedLength(T, FTabSize)) + 1);
        ExpandTabText(X.data(), T, FTabSize);
        n = std::min<int>(int(std::strlen(X.data())), MaxLen);
        std::memcpy(Buf, X.data(), size_t(n));
    } else {
        n = std::min(Len, MaxLen);
        std::memcpy(Buf, T, size_t(n));
    }
    Buf[n] = 0;
    // Done last and on the copy in Buf, so the stored line keeps its original characters.
    ReplaceUnprintable(Buf, n, FFontFirstChar, char(FFontDefaultChar), FFontLastChar);
    return n;
}

char* TTextScroller::GetLine(int Line, char* Buf, int MaxLen) {
    GetPrintableLine(Line, Buf, MaxLen);
    return Buf;
}

std::string TTextScroller::GetStringLine(int Line) {
    char Buf[256];
    // At most 255 characters of the line are returned, after tab expansion; the 256th byte of Buf
    // is for the terminator. The result can still exceed 255 bytes, because UTF-8 may need several
    // for one character.
    int n = GetPrintableLine(Line, Buf, 255);
    return AnsiToUtf8(std::string_view(Buf, size_t(n)));
}

int TTextScroller::GetLineLength(int Line) {
    int Len;
    GetLinePtr(Line, Len);
    // Gives -1 for a line that does not exist, and counts a tab as one character.
    return Len;
}
