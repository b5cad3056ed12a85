// Dispdig: the logic-analyzer display TLogic and its "BitProbe" sample file.
//
// TLogic shows up to 32 digital channels sampled into one raw buffer, as a
// timing diagram (one trace per channel) or as a text listing (one row per
// sample), with a pointer and a marker cursor, a trigger mark, a pattern
// search, drawn scroll and zoom buttons and a sample file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Displays.h"
#include "TaggedDataFile.h"

enum TModus { Diagram, TextDisp };
enum TLogSize { Size8, Size16, Size32 };

// ---------------------------------------------------------------------------
// The sample buffer: BufferSize bytes read as samples of 1, 2 or 4 bytes
// (least significant byte first); channel n is bit n of a sample.
// ---------------------------------------------------------------------------
class TLogicBuffer {
public:
    static constexpr int MinSize = 100;
    static constexpr int MaxSize = 64000;

    TLogicBuffer();

    int Size() const { return int(FBytes.size()); }
    int Count() const { return FCount; }
    TLogSize LogSize() const { return FLogSize; }
    // 7, 15 or 31.
    int HighChan() const { return FLogSize == Size8 ? 7 : FLogSize == Size16 ? 15 : 31; }
    // Reinterprets the same bytes.
    void SetLogSize(TLogSize Value);
    // Size clamped to MinSize..MaxSize; a new size gives a zeroed buffer. The
    // new block is had before the old one is given up: when memory runs out
    // the old size and contents stay and Error holds the message (false).
    bool Resize(int Bytes, std::string& Error);
    // Takes a whole block (its size already within MinSize..MaxSize).
    void Assign(std::vector<Byte>&& Bytes);
    const std::vector<Byte>& Bytes() const { return FBytes; }

    // Stores the low 8, 16 or 32 bits of Value; indexes outside are ignored.
    void Set(int Index, Integer Value);
    // The sample, zero-extended; 0 outside the buffer.
    Integer Get(int Index) const;

    // The search pattern: padded on the left with "x" to 32 characters, the
    // first 32 read with the last as bit 0; "0" and "1" fix a bit, anything
    // else leaves it free.
    void SetPattern(const std::string& Pattern);
    bool Matches(int Index) const;
    // The first match at From or after, wrapping round to 0; -1 when no sample
    // matches.
    int FindMatch(int From) const;

private:
    std::vector<Byte> FBytes;
    TLogSize FLogSize = Size32;
    int FCount = 0;
    uint32_t FMask = 0;
    uint32_t FValue = 0;
};

// ---------------------------------------------------------------------------
// The "BitProbe" sample file: a tagged data file with the fields time base,
// trigger position, sample width (0, 1, 2) and buffer size, then 32 channel
// names (a length byte and the text each) and the raw buffer.
// ---------------------------------------------------------------------------
struct TBitProbeData {
    Double TimeBase = 1E-5;
    Integer TriggerPos = 4;
    TLogSize LogSize = Size32;
    Integer BufferSize = 4000;                // bytes, MinSize..MaxSize once read
    std::array<std::string, 32> Names;        // UTF-8; empty: "Chan n" in the file
    std::vector<Byte> Samples;                // BufferSize bytes
};

// Writes the file (EInOutError when it cannot be created or written).
bool SaveBitProbe(const std::string& FileName, const TBitProbeData& Data);
// Reads a whole file into Data from a reader; any damage is reported and gives
// false. Data is complete only when the result is true.
bool ReadBitProbe(TTaggedReader& Reader, TBitProbeData& Data);
bool LoadBitProbe(const std::string& FileName, TBitProbeData& Data);
bool LoadBitProbeBytes(const Byte* Bytes, size_t Size, const std::string& Name, TBitProbeData& Data);

// ---------------------------------------------------------------------------
// TLogic
// ---------------------------------------------------------------------------
class TLogic : public TDisplay {
public:
    explicit TLogic(TComponent* AOwner);
    ~TLogic() override;

    // --- samples and view ---------------------------------------------------
    TModus Modus() const { return FModus; }
    void SetModus(TModus Value);
    TLogSize LogSize() const { return FBuf.LogSize(); }
    void SetLogSize(TLogSize Value);
    Integer BufferSize() const { return FBuf.Size(); }
    void SetBufferSize(Integer Value);
    Integer BufferCount() const { return FBuf.Count(); }
    void SetBufferCount(Integer) {}  // follows BufferSize and LogSize
    Double TimeBase() const { return FTimeBase; }
    void SetTimeBase(Double Value);
    Integer ChanFirst() const { return FChanFirst; }
    void SetChanFirst(Integer Value);
    Integer ChanLast() const { return FChanLast; }
    void SetChanLast(Integer Value);
    TStringList* ChanNamen() const { return FChanNamen; }
    void SetChanNamen(TStrings* Value);
    Integer DispStartPos() const { return FDispStartPos; }
    void SetDispStartPos(Integer Value);
    Integer DispEndPos() const { return FDispEndPos; }
    void SetDispEndPos(Integer Value);
    Double DispStartTime() const { return FDispStartTime; }
    void SetDispStartTime(Double Value);
    Double DispEndTime() const { return FDispEndTime; }
    void SetDispEndTime(Double Value);

    // --- cursors, trigger, search -------------------------------------------
    Boolean PointerEnable() const { return FPointerEnable; }
    void SetPointerEnable(Boolean Value);
    Integer PointerPos() const { return FPointerPos; }
    void SetPointerPos(Integer Value);
    Double PointerTime() const { return FPointerTime; }
    void SetPointerTime(Double Value);
    Boolean MarkerEnable() const { return FMarkerEnable; }
    void SetMarkerEnable(Boolean Value);
    Integer MarkerPos() const { return FMarkerPos; }
    void SetMarkerPos(Integer Value);
    Double MarkerTime() const { return FMarkerTime; }
    void SetMarkerTime(Double Value);
    Integer TriggerPos() const { return FTriggerPos; }
    void SetTriggerPos(Integer Value);
    const std::string& MatchValue() const { return FMatchValue; }
    void SetMatchValue(const std::string& Value);
    Integer MatchAdr() const { return FMatchAdr; }
    void SetMatchAdr(Integer Value);
    // The first sample from MatchAdr up to the last one that fits the pattern
    // (no wrap-around); moves the pointer there. -1 before the first paint or
    // without a match.
    Integer NextMatch();

    // --- colours --------------------------------------------------------------
    TColor ColDisplay() const { return FColDisplay; }
    void SetColDisplay(TColor Value);
    TColor ColGrid() const { return FColGrid; }
    void SetColGrid(TColor Value);
    TColor ColCurve() const { return FColCurve; }
    void SetColCurve(TColor Value);
    TColor ColTrigger() const { return FColTrigger; }
    void SetColTrigger(TColor Value);
    TColor ColPointer() const { return FColPointer; }
    void SetColPointer(TColor Value);
    TColor ColMarker() const { return FColMarker; }
    void SetColMarker(TColor Value);
    TColor ColTextDisp() const { return FColTextDisp; }
    void SetColTextDisp(TColor Value);
    TColor ColText() const { return FColText; }
    void SetColText(TColor Value);

    Boolean ZoomEnable() const { return FZoomEnable; }
    void SetZoomEnable(Boolean Value) { FZoomEnable = Value; }
    TNotifyEvent onZoomSet;
    TNotifyEvent onRefresh;

    // Snapshots kept by the display: of the display area, of the whole control.
    // Writing either (any value) frees the kept bitmap.
    TBitmap* PrintDisp();
    TBitmap* PrintAll();
    void SetPrintDisp(TBitmap* Value);
    void SetPrintAll(TBitmap* Value);

    // --- operations -------------------------------------------------------------
    void SetBuffer(Integer Index, Integer Value);
    Integer GetBuffer(Integer Index) const;
    void DispRefresh();
    void ZoomRefresh();
    bool SaveToFile(const std::string& FileName);
    bool LoadFromFile(const std::string& FileName);

    void DrawZeile(Integer Line);
    void ShowPos();
    void DrawSize();
    void DrawPointer();
    void DrawMarker();
    void DoStepLeft();
    void DoStepRight();
    void DoPageLeft();
    void DoPageRight();
    void RepeatButton(TObject* Sender);

    // Layout of the last paint, for programs and tests.
    enum TLogicButton {
        lbChanRange, lbChanUp, lbChanDown, lbTimeRange, lbStepLeft, lbStepRight, lbPageLeft,
        lbPageRight, lbCount
    };
    const TRect& ButtonRect(TLogicButton B) const { return FButton[B]; }
    bool ButtonPressed(TLogicButton B) const { return FPressedBtn[B]; }
    // The read-out boxes: 0 pointer, 1 marker, 2 difference; upper and lower half.
    const TRect& BoxUpper(int Box) const { return FBoxUp[Box]; }
    const TRect& BoxLower(int Box) const { return FBoxLow[Box]; }
    const TRect& ValueRect() const { return FValueRect; }
    const TRect& SizeBar() const { return FSizeBar; }
    int Lines() const { return FLines; }
    // The stored zoom rectangle: start, end, first channel, last channel.
    int ZoomStart() const { return FZoomStart; }
    int ZoomEnd() const { return FZoomEnd; }
    int ZoomFirst() const { return FZoomFirst; }
    int ZoomLast() const { return FZoomLast; }
    // Sample position to pixel (the cursor lines stand one pixel to the right).
    int SampleX(int Pos) const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // Position of a time: Round(t / TimeBase), the last sample past the end.
    int PosOfTime(Double T) const;
    void UpdateTimes();
    // Holds positions, cursors and the channel range to the buffer.
    void ClampView();
    void ResetZoom();
    void ApplyBufferState();
    // Drawing steps.
    void DrawButtons();
    void DrawLabels(double R);
    void DrawDiagram(double R);
    void DrawListing();
    void DrawRowText(int Index, int Y);
    std::string RowPart1(int Index, Integer V) const;
    std::string RowPart2(Integer V) const;
    std::string RowChars(Integer V) const;
    void XorLine(int X, TColor Color);
    void XorRubber();
    void StepDiagram(int Dir);
    bool MarkerInView() const { return FMarkerPos >= FDispStartPos && FMarkerPos <= FDispEndPos; }
    int LevelY(int Row, double R, bool Set) const;
    int PosAtX(int X) const;
    int PosAtY(int Y) const;
    void FreeSnapshot();
    static bool ZoomShift(TShiftState Shift);

    TLogicBuffer FBuf;
    TModus FModus = Diagram;
    Double FTimeBase = 1E-5;
    Integer FChanFirst = 0;
    Integer FChanLast = 15;
    TStringList* FChanNamen = nullptr;
    Integer FDispStartPos = 0;
    Integer FDispEndPos = 50;
    Double FDispStartTime = 0, FDispEndTime = 0;
    Boolean FPointerEnable = true;
    Integer FPointerPos = 20;
    Double FPointerTime = 0;
    Boolean FMarkerEnable = true;
    Integer FMarkerPos = 7;
    Double FMarkerTime = 0;
    Integer FTriggerPos = 4;
    std::string FMatchValue;
    Integer FMatchAdr = 0;
    TColor FColDisplay = clBlack;
    TColor FColGrid = 0x808080;
    TColor FColCurve = 0xFFFF00;
    TColor FColTrigger = 0x0080FF;
    TColor FColPointer = 0x00FF00;
    TColor FColMarker = 0x00FFFF;
    TColor FColTextDisp = 0xE8FFFF;
    TColor FColText = clBlack;
    Boolean FZoomEnable = true;
    TBitmap* FSnapshot = nullptr;

    // Layout and drawing state.
    bool FLogicPainted = false;
    bool FRepos = false;           // a Modus change asks the next refresh to re-position
    TPoint FTrace;                 // trace origin: display area's left and top
    TRect FButton[lbCount];
    TRect FBoxUp[3], FBoxLow[3];
    TRect FValueRect, FSizeBar;
    int FLines = 0;
    int FPointerX = -1;            // listing: the highlighted row's sample
    int FMarkerX = -1;
    bool FMarkerShown = false;     // the marker's XOR line is on the screen

    // Mouse state.
    bool FPressedBtn[lbCount] = {};
    bool FRubber = false;
    TPoint FRubberA, FRubberB;
    int FMouseX = 0, FMouseY = 0;
    int FZoomStart = 20, FZoomEnd = 80, FZoomFirst = 2, FZoomLast = 5;
    double FStepRest = 0;
    Integer FTimerId = -1;
};
