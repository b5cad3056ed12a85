// TLogic: construction, properties, buffer access, pattern search and the
// sample file methods.
#include "Dispdig.h"

#include <algorithm>
#include <cmath>

#include "Dialogs.h"

// Holds the state of a logic-analyzer display: a sample buffer, the visible window as first and
// last sample and channel, the pointer and marker cursors, and the colours. Setters store a value,
// adjust what depends on it and ask for a redraw, mostly through DispRefresh. Positions are kept
// as sample indexes; the time setters convert to an index through PosOfTime, and UpdateTimes
// derives times from indexes. FLogicPainted splits the behaviour of several setters: before the
// first paint they store values with fewer checks or without redrawing. Loading a file replaces
// buffer, time base, trigger, names and zoom together.
TLogic::TLogic(TComponent* AOwner) : TDisplay(AOwner) {
    SetColTxtHead(clLime);
    SetWidth(500);
    SetHeight(300);
    SetAlign(alNone);
    FChanNamen = new TStringList();
    for (int i = 0; i < 32; ++i) FChanNamen->Add("");
    // Hooked up only after the 32 empty names are in, so filling the list does not call
    // StyleChanged during construction.
    FChanNamen->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
    FTimerId = AddTimer([this](TObject* Sender) { RepeatButton(Sender); });
}

TLogic::~TLogic() {
    // The timer callback captures this, so it is removed before anything it could use is freed.
    RemoveTimer(FTimerId);
    FChanNamen->OnChange = nullptr;
    delete FChanNamen;
    FreeSnapshot();
}

// ---------------------------------------------------------------------------
// Samples and view
// ---------------------------------------------------------------------------
void TLogic::SetModus(TModus Value) {
    if (Value == FModus) return;
    FModus = Value;
    // The two modes size the window differently: the listing spans FLines rows, the diagram any
    // range.
    FRepos = true;
    Invalidate();
}

void TLogic::SetLogSize(TLogSize Value) {
    // Before the first paint only the sample width changes; the channel range is left as set.
    if (!FLogicPainted) {
        FBuf.SetLogSize(Value);
        return;
    }
    if (Value == FBuf.LogSize()) return;
    FBuf.SetLogSize(Value);
    int high = FBuf.HighChan();
    // The last channel is lowered first, then the first channel is pushed below it. Going from 32
    // to 8 bits with channels 10..15 gives last 7, then first 6.
    if (FChanLast > high) FChanLast = high;
    if (FChanLast <= FChanFirst) FChanFirst = FChanLast - 1;
    DispRefresh();
}

void TLogic::ApplyBufferState() {
    int count = FBuf.Count();
    if (FPointerPos >= count) SetPointerPos(count - 1);
    if (FMarkerPos >= count) FMarkerPos = count - 1;
    DispRefresh();
}

void TLogic::SetBufferSize(Integer Value) {
    Value = std::clamp(Value, TLogicBuffer::MinSize, TLogicBuffer::MaxSize);
    if (Value == FBuf.Size()) return;
    std::string error;
    if (!FBuf.Resize(Value, error)) {
        // The old buffer is still whole: nothing is lost.
        MessageDlg(error, mtInformation, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    ApplyBufferState();
}

void TLogic::SetTimeBase(Double Value) {
    // Written as a negated comparison so that NaN is replaced too, not just zero and negative
    // values. PosOfTime divides by this field.
    if (!(Value > 0)) Value = 1E-6;
    if (Value == FTimeBase) return;
    FTimeBase = Value;
    DispRefresh();
}

void TLogic::SetChanFirst(Integer Value) {
    if (FLogicPainted) {
        // Keeps at least two channels in view: with last channel 15, a request for 20 becomes 14.
        if (Value >= FChanLast) Value = FChanLast - 1;
        if (Value < 0) Value = 0;
    }
    if (Value == FChanFirst) return;
    FChanFirst = Value;
    DispRefresh();
}

void TLogic::SetChanLast(Integer Value) {
    if (FLogicPainted) {
        if (Value <= FChanFirst) Value = FChanFirst + 1;
        if (Value < 1) Value = 1;
        if (Value > FBuf.HighChan()) Value = FBuf.HighChan();
    }
    if (Value == FChanLast) return;
    FChanLast = Value;
    DispRefresh();
}

void TLogic::SetChanNamen(TStrings* Value) {
    FChanNamen->Assign(Value);
    Invalidate();
}

void TLogic::SetDispStartPos(Integer Value) {
    int count = FBuf.Count();
    // The start stops one short of the last sample, leaving room for an end position behind it.
    if (Value > count - 2) Value = count - 2;
    if (Value < 0) Value = 0;
    if (Value == FDispStartPos) return;
    if (FModus == TextDisp) {
        // The listing window has a fixed height, so the end follows the start. With 1000 samples
        // and FLines 20, a start of 990 becomes 979 and the end 999.
        if (Value + FLines >= count - 1) Value = std::max(0, count - 1 - FLines);
        FDispEndPos = Value + FLines;
    } else if (Value >= FDispEndPos) {
        // In the diagram the end moves only when the start reaches it: start 60 with end 50 gives
        // 60..61.
        FDispEndPos = Value + 1;
    }
    FDispStartPos = Value;
    DispRefresh();
}

void TLogic::SetDispEndPos(Integer Value) {
    int count = FBuf.Count();
    if (Value > count - 1) Value = count - 1;
    if (Value < 1) Value = 1;
    if (Value == FDispEndPos) return;
    if (FModus == TextDisp) {
        // An end closer to the beginning than one window is raised, so the start cannot go
        // negative: end 5 with FLines 20 gives 0..20.
        if (Value < FLines) Value = FLines;
        FDispStartPos = Value - FLines;
    } else if (Value <= FDispStartPos) {
        FDispStartPos = Value - 1;
    }
    FDispEndPos = Value;
    DispRefresh();
}

int TLogic::PosOfTime(Double T) const {
    int count = FBuf.Count();
    double q = T / FTimeBase;
    // Tested before the conversion to int, which is undefined for values out of range. The negated
    // form also sends NaN to the last sample.
    if (!(q < count)) return count - 1;
    if (q < -1) return -1;  // held to 0 by the position setters
    return int(std::nearbyint(q));
}

void TLogic::SetDispStartTime(Double Value) { SetDispStartPos(PosOfTime(Value)); }
void TLogic::SetDispEndTime(Double Value) { SetDispEndPos(PosOfTime(Value)); }
void TLogic::SetPointerTime(Double Value) { SetPointerPos(PosOfTime(Value)); }
void TLogic::SetMarkerTime(Double Value) { SetMarkerPos(PosOfTime(Value)); }

void TLogic::UpdateTimes() {
    FDispStartTime = FDispStartPos * FTimeBase;
    FDispEndTime = FDispEndPos * FTimeBase;
    FPointerTime = FPointerPos * FTimeBase;
    FMarkerTime = FMarkerPos * FTimeBase;
}

void TLogic::ClampView() {
    int count = FBuf.Count();
    int high = FBuf.HighChan();
    // The last channel is settled first because the limit for the first channel depends on it. The
    // sample limits below need at least two samples; the minimum of 100 bytes gives 25 even at 4
    // bytes each.
    FChanLast = std::clamp(FChanLast, 1, high);
    FChanFirst = std::clamp(FChanFirst, 0, FChanLast - 1);
    if (FModus == TextDisp) {
        FDispStartPos = std::clamp(FDispStartPos, 0, std::max(0, count - 1 - FLines));
        FDispEndPos = FDispStartPos + FLines;
    } else {
        FDispStartPos = std::clamp(FDispStartPos, 0, count - 2);
        FDispEndPos = std::clamp(FDispEndPos, FDispStartPos + 1, count - 1);
    }
    FPointerPos = std::clamp(FPointerPos, 0, count - 1);
    FMarkerPos = std::clamp(FMarkerPos, 0, count - 1);
}

// ---------------------------------------------------------------------------
// Cursors, trigger, search
// ---------------------------------------------------------------------------
void TLogic::SetPointerPos(Integer Value) {
    int count = FBuf.Count();
    Value = std::clamp(Value, 0, count - 1);
    if (!FLogicPainted) {
        FPointerPos = Value;
        return;
    }
    if (Value == FPointerPos) return;
    FPointerPos = Value;
    // Inside the window only the cursor is redrawn; the curves stay as they are.
    if (Value >= FDispStartPos && Value <= FDispEndPos) {
        DrawPointer();
        return;
    }
    // Outside the window, the view keeps its width and centres on the pointer, stopping at either
    // end of the buffer. With 1000 samples and a view of 0..50, pointer 200 gives 175..225 and
    // pointer 990 gives 949..999.
    int s = FDispEndPos - FDispStartPos;
    int h = s / 2;
    if (Value + h > count - 1) {
        FDispEndPos = count - 1;
        FDispStartPos = FDispEndPos - s;
    } else if (Value - h < 0) {
        FDispStartPos = 0;
        FDispEndPos = s;
    } else {
        FDispStartPos = Value - h;
        FDispEndPos = FDispStartPos + s;
    }
    DispRefresh();
}

void TLogic::SetMarkerPos(Integer Value) {
    if (Value == FMarkerPos) return;
    FMarkerPos = Value;
    DrawMarker();
}

void TLogic::SetTriggerPos(Integer Value) {
    if (Value == FTriggerPos) return;
    FTriggerPos = Value;
    DispRefresh();
}

void TLogic::SetMatchValue(const std::string& Value) {
    if (Value == FMatchValue) return;
    FMatchValue = Value;
    FBuf.SetPattern(Value);
}

void TLogic::SetMatchAdr(Integer Value) {
    // Held to 0..BufferCount: BufferCount, one past the last sample, is where
    // a search stepping on from a match on the last sample ends.
    if (Value < 0) Value = 0;
    if (Value > FBuf.Count()) Value = FBuf.Count();
    FMatchAdr = Value;
}

Integer TLogic::NextMatch() {
    if (!FLogicPainted) return -1;
    int i = FBuf.FindMatch(FMatchAdr);
    if (i < 0) return -1;
    // The search address stays on the hit, so a caller must set MatchAdr one further to look for
    // the next match.
    FMatchAdr = i;
    SetPointerPos(i);
    return i;
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
void TLogic::SetColDisplay(TColor Value) {
    if (Value == FColDisplay) return;
    FColDisplay = Value;
    DispRefresh();
}

void TLogic::SetColGrid(TColor Value) {
    if (Value == FColGrid) return;
    FColGrid = Value;
    DispRefresh();
}

void TLogic::SetColCurve(TColor Value) {
    if (Value == FColCurve) return;
    FColCurve = Value;
    DispRefresh();
}

void TLogic::SetColTrigger(TColor Value) {
    if (Value == FColTrigger) return;
    FColTrigger = Value;
    // A trigger outside the window, or exactly on its edge, causes no redraw.
    if (FDispStartPos < FTriggerPos && FTriggerPos < FDispEndPos) DispRefresh();
}

void TLogic::SetColPointer(TColor Value) {
    if (Value == FColPointer) return;
    if (FPointerEnable) {
        // An XOR line can be erased only in the colour it was drawn with, so the pointer is
        // switched off before the colour changes and on again afterwards.
        SetPointerEnable(false);
        FColPointer = Value;
        SetPointerEnable(true);
    } else {
        FColPointer = Value;
    }
}

void TLogic::SetColMarker(TColor Value) {
    if (Value == FColMarker) return;
    if (FMarkerEnable) {
        SetMarkerEnable(false);
        FColMarker = Value;
        SetMarkerEnable(true);
    } else {
        FColMarker = Value;
    }
}

void TLogic::SetColTextDisp(TColor Value) {
    if (Value == FColTextDisp) return;
    FColTextDisp = Value;
    // This colour matters only to the listing, so the diagram is not redrawn.
    if (FModus == TextDisp) DispRefresh();
}

void TLogic::SetColText(TColor Value) {
    if (Value == FColText) return;
    FColText = Value;
    if (FModus == TextDisp) DispRefresh();
}

// ---------------------------------------------------------------------------
// Buffer access, zoom, file
// ---------------------------------------------------------------------------
void TLogic::SetBuffer(Integer Index, Integer Value) { FBuf.Set(Index, Value); }

Integer TLogic::GetBuffer(Integer Index) const { return FBuf.Get(Index); }

void TLogic::ResetZoom() {
    FZoomStart = 20;
    FZoomEnd = 80;
    FZoomFirst = 2;
    FZoomLast = 5;
}

void TLogic::ZoomRefresh() {
    // The four fields are written directly because the setters would shift the opposite limit and
    // refresh after each step.
    FChanFirst = FZoomFirst;
    FChanLast = FZoomLast;
    FDispStartPos = FZoomStart;
    FDispEndPos = FZoomEnd;
    // A zoom taken from a larger buffer or a wider sample stays inside this one.
    ClampView();
    Invalidate();
}

bool TLogic::SaveToFile(const std::string& FileName) {
    TBitProbeData d;
    d.TimeBase = FTimeBase;
    d.TriggerPos = FTriggerPos;
    d.LogSize = FBuf.LogSize();
    d.BufferSize = FBuf.Size();
    for (int ch = 0; ch < 32; ++ch)
        if (ch < FChanNamen->Count()) d.Names[size_t(ch)] = FChanNamen->Strings(ch);
    // Size and bytes come from the same buffer, so the two always agree in the file.
    d.Samples = FBuf.Bytes();
    return SaveBitProbe(FileName, d);
}

bool TLogic::LoadFromFile(const std::string& FileName) {
    // The whole file is read first; a damaged one changes nothing.
    TBitProbeData d;
    if (!LoadBitProbe(FileName, d)) return false;

    // The bytes are moved out of d, so d.Samples must not be used below. The block goes in before
    // the width is set, so the width applies to the new samples.
    FBuf.Assign(std::move(d.Samples));
    SetLogSize(d.LogSize);
    int count = FBuf.Count();
    // Set directly rather than through SetPointerPos, which could scroll the view and redraw
    // halfway through the load.
    if (FPointerPos >= count) FPointerPos = count - 1;
    if (FMarkerPos >= count) FMarkerPos = count - 1;
    FTimeBase = d.TimeBase;
    FTriggerPos = d.TriggerPos;
    // The stored zoom rectangle belonged to the previous recording.
    ResetZoom();
    // Groups the renaming of up to 32 channels into one change notification at EndUpdate.
    FChanNamen->BeginUpdate();
    while (FChanNamen->Count() < 32) FChanNamen->Add("");
    for (int ch = 0; ch < 32; ++ch) FChanNamen->SetStrings(ch, d.Names[size_t(ch)]);
    FChanNamen->EndUpdate();
    DispRefresh();
    return true;
}
