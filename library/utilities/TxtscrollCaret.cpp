// Txtscroll: the caret (appearance, system caret, movement), the selection,
// bookmarks, db markers, mini markers, the clipboard and the character and
// word queries.
#include <algorithm>
#include <climits>
#include <cstring>

#include "Txtscroll.h"

// --- TtsCaret --------------------------------------------------------------------------

TtsCaret::TtsCaret() : FBitmap(std::make_unique<TBitmap>()) {}
TtsCaret::~TtsCaret() = default;

// Each notification makes the attached TtsSingleCaret drop and rebuild its system caret, so the
// setters for plain values return early when the value stays the same.
void TtsCaret::NotifyChange() {
    if (OnChange) OnChange(this);
}

void TtsCaret::SetAlign(TtsCaretAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    NotifyChange();
}

void TtsCaret::SetBlinkTime(Word Value) {
    if (Value == FBlinkTime) return;
    FBlinkTime = Value;
    NotifyChange();
}

void TtsCaret::SetIsGray(bool Value) {
    if (Value == FIsGray) return;
    FIsGray = Value;
    NotifyChange();
}

// A height below 1 is ignored rather than clamped, so the old height stays. For the shapes that
// take their height from the cell, Reinit overwrites the value given here during the notification.
void TtsCaret::SetCaretHeight(int Value) {
    if (Value < 1 || Value == FCaretHeight) return;
    FCaretHeight = Value;
    NotifyChange();
}

void TtsCaret::SetCaretWidth(int Value) {
    if (Value < 1 || Value == FCaretWidth) return;
    FCaretWidth = Value;
    NotifyChange();
}

void TtsCaret::SetBitmapHotSpotX(int Value) {
    if (Value == FHotX) return;
    FHotX = Value;
    // The hot spot enters the offset only for csBitmap. For other shapes it is just stored and
    // takes effect when the shape changes.
    if (FShape == csBitmap) NotifyChange();
}

void TtsCaret::SetBitmapHotSpotY(int Value) {
    if (Value == FHotY) return;
    FHotY = Value;
    if (FShape == csBitmap) NotifyChange();
}

void TtsCaret::SetBitmap(TBitmap* Value) {
    if (!Value) return;
    FBitmap->Assign(Value);
    NotifyChange();
}

// The alignment and sizes that belong to a shape are written straight to the fields, so one
// notification at the end covers them all. A dimension that follows the character cell is left to
// Reinit, and csCustom keeps whatever was set before.
void TtsCaret::SetShape(TtsCaretShape Value) {
    if (Value == FShape) return;
    FShape = Value;
    switch (Value) {
        case csBlock: FAlign = caLeft; break;
        case csHalfBlock: FAlign = caBottom; break;
        case csVertLine:
            FAlign = caLeft;
            FCaretWidth = 2;
            break;
        case csHorzLine:
            FAlign = caBottom;
            FCaretHeight = 2;
            break;
        case csBitmap:
            // an empty bitmap keeps the sizes at 1 or more
            FCaretHeight = std::max(1, FBitmap->Height());
            FCaretWidth = std::max(1, FBitmap->Width());
            break;
        case csCustom: break;
    }
    NotifyChange();
}

// Drops one user and may delete the object, so the caller must not touch it afterwards. A new
// caret starts at 0 users, so every holder has to call Register first.
void TtsCaret::Deregister() {
    if (--FRefCount <= 0) delete this;
}

// --- TtsSingleCaret ---------------------------------------------------------------------

TtsSingleCaret::TtsSingleCaret(TWinControl* AControl) : FControl(AControl) {
    // The control starts with a caret of its own, registered once. Reinit attaches the change
    // handler; nothing is linked yet, so no system caret is touched.
    FCaretType = new TtsCaret();
    FCaretType->Register();
    Reinit();
}

TtsSingleCaret::~TtsSingleCaret() {
    // Hiding and unlinking come first, while the caret type and the control are still at hand.
    SetVisible(false);
    SetLinked(false);
    if (FCaretType) {
        // The handler captures this object. A shared caret can outlive it, so the handler has to
        // go before the reference is given up.
        FCaretType->OnChange = nullptr;
        FCaretType->Deregister();
    }
}

// Fits the caret to the character cell and works out its offset from the cell's top left corner.
// In a cell 10 wide and 16 high, csHorzLine with height 2 becomes 10 wide and, aligned to the
// bottom, gets offset (0, 14); csHalfBlock becomes 10 by 8 with offset (0, 8).
void TtsSingleCaret::Reinit() {
    if (!FCaretType) return;
    TtsCaret* C = FCaretType;
    C->OnChange = nullptr;
    switch (C->FShape) {
        case csBlock:
            C->FCaretHeight = FCellHeight;
            C->FCaretWidth = FCellWidth;
            break;
        case csHalfBlock:
            // The halving could give 0 for a cell of height 1, hence the lower bound.
            C->FCaretHeight = std::max(1, FCellHeight / 2);
            C->FCaretWidth = FCellWidth;
            break;
        case csVertLine: C->FCaretHeight = FCellHeight; break;
        case csHorzLine: C->FCaretWidth = FCellWidth; break;
        default: break;
    }
    C->OnChange = [this](TObject* S) { CaretTypeHasChanged(S); };
    // The free space around the caret; it is negative when a custom or bitmap caret is larger than
    // the cell, and the offset then reaches outside the cell.
    const int dW = FCellWidth - C->FCaretWidth, dH = FCellHeight - C->FCaretHeight;
    int X = 0, Y = 0;
    switch (C->FAlign) {
        case caLeft: Y = dH / 2; break;
        case caTop: X = dW / 2; break;
        case caRight:
            X = dW;
            Y = dH / 2;
            break;
        case caBottom:
            X = dW / 2;
            Y = dH;
            break;
        case caCenter:
            X = dW / 2;
            Y = dH / 2;
            break;
    }
    // The hot spot is the bitmap point that lies on the aligned position, so it is subtracted: a
    // hot spot X of 1 moves the bitmap one pixel to the left.
    if (C->FShape == csBitmap) {
        X -= C->FHotX;
        Y -= C->FHotY;
    }
    if (X != FOffsetX || Y != FOffsetY) {
        FOffsetX = X;
        FOffsetY = Y;
        // Unlinked, the new offset just waits in the fields; SetLinked applies it through
        // ResetPos.
        if (FLinked) ResetPos();
    }
}

// Creates the system caret from the current type. It needs the link and an existing window, and
// otherwise does nothing. A csBitmap caret whose bitmap is empty falls back to a plain rectangle
// of the caret's width and height.
void TtsSingleCaret::MakeShape() {
    if (!FLinked || !FCaretType || !FControl || !(FControl->HandleAllocated() || FControl->WidgetAllocated())) return;
    if (FCaretType->FShape == csBitmap && !FCaretType->FBitmap->Empty())
        CreateCaret(FControl->Handle(), FCaretType->FBitmap.get());
    else
        CreateCaret(FControl->Handle(), FCaretType->FIsGray ? CARET_GRAY : nullptr, FCaretType->FCaretWidth,
                    FCaretType->FCaretHeight);
    // A newly created system caret is hidden, so a caret that should be visible has to be shown
    // again after each rebuild.
    if (FVisible) ShowCaret(FControl->Handle());
}

void TtsSingleCaret::ResetPos() {
    // INT32_MAX stands for a coordinate without a position. It is passed on unchanged, because
    // adding a positive offset would overflow.
    auto Add = [](int P, int O) { return P == INT32_MAX ? INT32_MAX : P + O; };
    SetCaretPos(Add(FPosX, FOffsetX), Add(FPosY, FOffsetY));
}

// Negative coordinates become INT32_MAX. The position is remembered even while unlinked, so that
// linking later puts the caret in the right place.
void TtsSingleCaret::SetPos(TPoint P) {
    const int X = P.X < 0 ? INT32_MAX : P.X, Y = P.Y < 0 ? INT32_MAX : P.Y;
    if (X == FPosX && Y == FPosY) return;
    FPosX = X;
    FPosY = Y;
    if (FLinked) ResetPos();
}

// The flag is kept even without a link or window, and MakeShape acts on it later. Windows counts
// hide calls, so the early return for an unchanged value also keeps ShowCaret and HideCaret in
// balance.
void TtsSingleCaret::SetVisible(bool V) {
    if (V == FVisible) return;
    FVisible = V;
    if (FLinked && FControl && (FControl->HandleAllocated() || FControl->WidgetAllocated())) {
        if (V)
            ShowCaret(FControl->Handle());
        else
            HideCaret(FControl->Handle());
    }
}

void TtsSingleCaret::SetLinked(bool V) {
    if (V == FLinked) return;
    // Without a window the object ends up unlinked even when V is true; the caller has to link
    // again once the window exists.
    if (!FControl || !(FControl->HandleAllocated() || FControl->WidgetAllocated())) {
        FLinked = false;
        return;
    }
    FLinked = V;
    if (!V) {
        // The blink time applies to the whole system, not to one window, so the value found at
        // linking is put back before the caret goes.
        SetCaretBlinkTime(FSavedBlinkTime);
        DestroyCaret();
    } else {
        // The system's blink time is read before the caret's own one is set, otherwise the wrong
        // value would be restored on unlinking. A caret blink time of 0 leaves the system's
        // setting alone.
        FSavedBlinkTime = GetCaretBlinkTime();
        MakeShape();
        ResetPos();
        if (FCaretType && FCaretType->FBlinkTime != 0 && FCaretType->FBlinkTime != FSavedBlinkTime)
            SetCaretBlinkTime(FCaretType->FBlinkTime);
    }
}

// A system caret's size is fixed when it is created, so a change means unlinking, fitting the new
// sizes and linking again. WasLinked keeps an unlinked caret unlinked. Sender is not used, so
// callers may pass nullptr.
void TtsSingleCaret::CaretTypeHasChanged(TObject*) {
    const bool WasLinked = FLinked;
    SetLinked(false);
    Reinit();
    SetLinked(WasLinked);
}

void TtsSingleCaret::SetCaretType(TtsCaret* C) {
    if (C == FCaretType || !C) return;
    C->Register();  // first, so that a shared object is never freed in between
    if (FCaretType) {
        FCaretType->OnChange = nullptr;
        FCaretType->Deregister();
    }
    FCaretType = C;
    C->OnChange = [this](TObject* S) { CaretTypeHasChanged(S); };
    // Fits the new type to this control's cell and, when linked, replaces the system caret at
    // once.
    CaretTypeHasChanged(C);
}

void TtsSingleCaret::SetCellHeight(int V) {
    if (V < 1 || V == FCellHeight) return;
    FCellHeight = V;
    CaretTypeHasChanged(nullptr);
}

void TtsSingleCaret::SetCellWidth(int V) {
    if (V < 1 || V == FCellWidth) return;
    FCellWidth = V;
    CaretTypeHasChanged(nullptr);
}

// --- the scroller's caret -----------------------------------------------------------------

void TTextScroller::SetCaret(TtsCaret* Value) {
    if (Value != FSingleCaret->CaretType()) FSingleCaret->SetCaretType(Value);
}

// Has to run after the row height or character width changes. Each dimension that differs rebuilds
// the caret separately; equal ones cost nothing.
void TTextScroller::tsCaretCellChanged() {
    if (!FSingleCaret) return;
    FSingleCaret->SetCellHeight(FRowHeight);
    FSingleCaret->SetCellWidth(FCharWidth);
}

void TTextScroller::SetCaretActualPos(const TtsTextPos& P) {
    if (FLineCount > 0) tsMoveCaretTo(CheckLine(P.Line), P.Col, false);
}

void TTextScroller::SetCaretEffectivePos(const TtsTextPos& P) {
    if (FLineCount <= 0) return;
    const int L = CheckLine(P.Line);
    int Len;
    // P.Col is a display column, while tsMoveCaretTo wants a character index, so it is converted
    // with the text of the target line.
    tsMoveCaretTo(L, DisplayToIndex(GetLinePtr(L, Len), P.Col, FTabSize), false);
}

void TTextScroller::tsMoveCaret(int dCol, int dLine, bool KeepRow, bool Select) {
    tsMoveCaretPrim(dCol, dLine, KeepRow, Select, false);
}

// Turns an absolute target into distances from the caret. The subtraction is done in 64 bits and
// clamped, so extreme arguments cannot overflow. The final true tells tsMoveCaretPrim that the
// column is already an index and must not be remapped.
void TTextScroller::tsMoveCaretTo(int Line, int Col, bool Select) {
    tsMoveCaretPrim(int(std::clamp<long long>((long long)Col - FCaret.Col, INT_MIN, INT_MAX)),
                    int(std::clamp<long long>((long long)Line - FCaret.Line, INT_MIN, INT_MAX)), false, Select, true);
}

// Compares the display column, not the character index, because scrolling counts display columns.
// The end of each range is excluded.
bool TTextScroller::tsCaretIsVisible() const {
    return FCaret.Line >= FTopLine && FCaret.Line < FTopLine + FVisibleLines && FCaretEffCol >= FHorzOffset &&
           FCaretEffCol < FHorzOffset + FVisibleCols;
}

// Every caret move ends up here: find the target line, fit the column, scroll the view after the
// caret, then update selection and caret position. dCol and dLine are distances; KeepRow asks to
// keep the caret on the same row of the view, as when paging.
void TTextScroller::tsMoveCaretPrim(int dCol, int dLine, bool KeepRow, bool Select, bool Absolute) {
    if (FLineCount <= 0 || !FLines) return;
    const bool InView = FCaret.Line >= FTopLine && FCaret.Line < FTopLine + FVisibleLines;
    const int Row = FCaret.Line - FTopLine;
    // A caret outside the view has no row to keep, so the scrolling falls back to the smallest
    // move.
    if (!InView) KeepRow = false;
    const TtsTextPos Old = FCaret;
    const int OldH = FHorzOffset;
    long long L = (long long)FCaret.Line + dLine;
    if (L < 0) L = dLine < 0 ? 0 : INT_MAX;
    if (L >= FLineCount) {
        L = FLineCount - 1;
        // Already on the last line with no sideways move: leave at once, without scrolling,
        // changing the selection or posting a status.
        if (L == Old.Line && dCol == 0) return;
    }
    int Line = CheckLine(int(L));
    long long Col = FCaret.Col;
    // In hex mode the caret stays off the last line when there is more than one. It goes to the
    // line before, its column counted from 7, the first column it may take.
    if (FHexMode && Line >= FLineCount - 1 && FLineCount > 1) {
        Line = FLineCount - 2;
        Col = 7;
    }
    int Len;
    const char* T = GetLinePtr(Line, Len);
    if (Len < 0) Len = 0;
    // A relative move to another line keeps the display column, so the caret does not jump
    // sideways between lines with different TABs. In an absolute move dCol was measured from
    // FCaret.Col, so Col must stay that index.
    if (!Absolute && FExpandTabs && Line != Old.Line) Col = DisplayToIndex(T, FCaretEffCol, FTabSize);
    // Len itself is allowed: in text mode the caret may stand just behind the last character.
    Col = std::clamp<long long>(Col + dCol, 0, Len);
    // Keeps the caret off the blanks between hex groups. p is 0 on such a blank and Limit is where
    // the groups end. With hsByte the digits of the first byte are at columns 7 and 8 and the
    // blank at 9: moving right from 8 gives 9, then 10; moving left from 10 gives 9, then 8.
    if (FHexMode) {
        int p, Limit;
        switch (FHexSize) {
            case hsByte:
                p = int(Col % 3);
                Limit = 55;
                break;
            case hsWord:
                p = int((Col - 1) % 5);
                Limit = 47;
                break;
            default:
                p = int((Col + 3) % 9);
                Limit = 43;
                break;
        }
        if (Col < 7)
            Col = 7;
        else if (p == 0 && Col < Limit)
            Col += Old.Col < Col ? 1 : -1;
        // Unlike in text mode, the caret has to stay on a character of the line.
        if (Col >= Len) Col = std::max(Len - 1, 0);
    }
    FCaret = TtsTextPos{Line, int(Col)};
    // The display column must be current before the visibility test and the horizontal scrolling
    // below, which both use it.
    FCaretEffCol = IndexToDisplay(T, FCaret.Col, FTabSize);
    if (!FExpandTabs) FCaretEffCol = FCaret.Col;
    // the view follows the caret
    const bool Visible = tsCaretIsVisible();
    if (KeepRow || !Visible) {
        int NewTop;
        if (KeepRow)
            NewTop = Line - Row;
        else if (Line >= FTopLine && Line < FTopLine + FVisibleLines)
            NewTop = FTopLine;
        else if (Line >= FTopLine + FVisibleLines)
            NewTop = Line - (FVisibleLines - 1);
        else
            NewTop = Line;
        if (NewTop < 0) NewTop = 0;
        if (Line > NewTop + FVisibleLines - 1) NewTop = Line - (FVisibleLines - 1);
        int NewH = FHorzOffset;
        // Going left, the view returns to column 0. Going right, it moves just far enough: with 80
        // visible columns and the caret at display column 100 the offset becomes 21, which makes
        // 100 the last visible column.
        if (FHorzOffset > FCaretEffCol)
            NewH = 0;
        else if (FCaretEffCol >= FHorzOffset + FVisibleCols)
            NewH = FCaretEffCol - (FVisibleCols - 1);
        tsScrollPrim(NewH - FHorzOffset, NewTop - FTopLine);
    }
    const bool HasSel = !(FSelection.Start == FSelection.End);
    // Nothing moved and the selection state already fits. A plain move that stays in place still
    // goes on when there is a selection, so that it can be removed.
    if (FCaret == Old && FHorzOffset == OldH && HasSel == Select) return;
    // Hex mode leaves the selection alone, and so does a plain move in a passive control.
    if (!FHexMode) {
        if (Select)
            tsUpdateHighlight(true);
        else if (!FPassive)
            tsResetHighlight(true);
    }
    tsPositionCaret();
}

// Recomputes the display column and places the system caret in pixels, margins included. It has to
// be called whenever the caret, the scroll position or the cell size changes.
void TTextScroller::tsPositionCaret() {
    int Len;
    FCaretEffCol = FExpandTabs ? IndexToDisplay(GetLinePtr(FCaret.Line, Len), FCaret.Col, FTabSize) : FCaret.Col;
    if (tsCaretIsVisible())
        FSingleCaret->SetPos(TPoint{(FCaretEffCol - FHorzOffset) * FCharWidth + FLeftMarginWidth,
                                    (FCaret.Line - FTopLine) * FRowHeight + FTopMarginHeight});
    else
        FSingleCaret->SetPos(TPoint{32767, 32767});
    // Posted, not sent: the status is handled later from the message queue, after the current move
    // has finished.
    if (WindowExists()) PostMessage(Handle(), OM_SHOWSTATUS, WPARAM(FCaretEffCol), LPARAM(FCaret.Line));
}

void TTextScroller::GotoLine(int Line) {
    SetCaretPosition(Line, 0);
    if (FLineCount > 6) {
        const int T = FTopLine;
        if (Line < T + 4)
            SetTopLine(std::max(T - 4, 0));
        else if (Line > T + FVisibleLines - 4)
            SetTopLine(std::min(T + 4, FMaxTopLine));
    }
}

// --- selection ------------------------------------------------------------------------------

void TTextScroller::tsResetHighlight(bool Refresh) {
    const TtsRange Old = FSelection;
    // An empty selection is one whose start and end are equal. The anchor moves along, so the next
    // selecting move starts from the caret.
    FSelection.Start = FSelection.End = FAnchor = FCaret;
    if (Refresh && !(Old.Start == Old.End)) tsRefreshLines(Old.Start, Old.End);
}

void TTextScroller::tsUpdateHighlight(bool Refresh) {
    const TtsRange Old = FSelection;
    if (!(FAnchor == FSelection.Start))
        FSelection.Start = FCaret;
    else
        FSelection.End = FCaret;
    const TtsTextPos& S = FSelection.Start;
    const TtsTextPos& E = FSelection.End;
    // Start is never behind End after this; CopyToClipboard relies on that order.
    if (E.Line < S.Line || (E.Line == S.Line && E.Col < S.Col)) std::swap(FSelection.Start, FSelection.End);
    if (Refresh && !(Old == FSelection)) {
        // Just the lines between the old and new ends are repainted. The caret line is added
        // because a change of column alone moves neither end to another line.
        if (Old.Start.Line != FSelection.Start.Line) tsRefreshLines(Old.Start, FSelection.Start);
        if (Old.End.Line != FSelection.End.Line) tsRefreshLines(Old.End, FSelection.End);
        tsInvalidateLine(FCaret.Line);
    }
}

// The end opposite the caret becomes the anchor, and a selecting move to the other end then builds
// the range and scrolls to it. With CaretAtEnd the anchor is the start, otherwise the end.
void TTextScroller::SetSelection(int StartLine, int StartCol, int EndLine, int EndCol, bool CaretAtEnd) {
    tsResetHighlight(true);
    if (FLineCount <= 0 || !FLines) return;
    TtsTextPos A, Target;
    if (CaretAtEnd) {
        A = TtsTextPos{CheckLine(StartLine), StartCol};
        Target = TtsTextPos{EndLine, EndCol};
    } else {
        A = TtsTextPos{CheckLine(EndLine), EndCol};
        Target = TtsTextPos{StartLine, StartCol};
    }
    if (!(A == FCaret)) {
        // the caret is put at the anchor without moving the view
        int Len;
        GetLinePtr(A.Line, Len);
        FCaret = TtsTextPos{A.Line, std::clamp(A.Col, 0, std::max(Len, 0))};
        int L2;
        FCaretEffCol = IndexToDisplay(GetLinePtr(FCaret.Line, L2), FCaret.Col, FTabSize);
        // Sets the anchor at the new caret position. When the caret was already there, the call at
        // the top has done so.
        tsResetHighlight(true);
    }
    // The target's line and column are not limited here; tsMoveCaretPrim does that.
    tsMoveCaretTo(Target.Line, Target.Col, true);
}

bool TTextScroller::GetSelection(int& StartLine, int& StartCol, int& EndLine, int& EndCol) const {
    StartLine = FSelection.Start.Line;
    StartCol = FSelection.Start.Col;
    EndLine = FSelection.End.Line;
    EndCol = FSelection.End.Col;
    // The positions are filled in either way; false just says that the selection is empty.
    return !(FSelection.Start == FSelection.End);
}

bool TTextScroller::GetRange(int& StartLine, int& StartCol, int& EndLine, int& EndCol) const {
    StartLine = FWordRange.Start.Line;
    StartCol = FWordRange.Start.Col;
    EndLine = FWordRange.End.Line;
    EndCol = FWordRange.End.Col;
    return !(FWordRange.Start == FWordRange.End);
}

// --- bookmarks ------------------------------------------------------------------------------

void TTextScroller::SetMarkerAt(int Index, int Line, int Col) {
    if (Index < 0 || Index > 9) return;
    // The line that loses the bookmark has to be repainted as well as the one that gets it. A
    // negative line means the bookmark is not set.
    if (FBookmarks[size_t(Index)].Line >= 0) tsInvalidateLine(FBookmarks[size_t(Index)].Line);
    FBookmarks[size_t(Index)] = TtsTextPos{Line, Col};
    tsInvalidateLine(Line);
}

void TTextScroller::ClearMarker(int Index) {
    if (Index < 0 || Index > 9) return;
    if (FBookmarks[size_t(Index)].Line >= 0) tsInvalidateLine(FBookmarks[size_t(Index)].Line);
    FBookmarks[size_t(Index)] = TtsTextPos{-1, -1};
}

void TTextScroller::ClearAllMarker() {
    for (int i = 0; i < 10; ++i) ClearMarker(i);
}

// Returns -1 for an index outside 0 to 9 as well as for a cleared bookmark.
int TTextScroller::GetMarkerPosition(int Index, int& Col) const {
    if (Index < 0 || Index > 9) {
        Col = -1;
        return -1;
    }
    Col = FBookmarks[size_t(Index)].Col;
    return FBookmarks[size_t(Index)].Line;
}

bool TTextScroller::isMarkerSet(int Index, int Line, int Col) const {
    return Index >= 0 && Index <= 9 && FBookmarks[size_t(Index)] == (TtsTextPos{Line, Col});
}

void TTextScroller::GotoMarker(int Index) {
    if (Index < 0 || Index > 9) return;
    const TtsTextPos B = FBookmarks[size_t(Index)];
    if (B.Line < 0 || B.Col < 0) return;
    tsMoveCaretTo(B.Line, B.Col, false);
    // Same context scrolling as in GotoLine, but the caret goes to the stored column.
    if (FLineCount > 6) {
        const int T = FTopLine;
        if (B.Line < T + 4)
            SetTopLine(std::max(T - 4, 0));
        else if (B.Line > T + FVisibleLines - 4)
            SetTopLine(std::min(T + 4, FMaxTopLine));
    }
}

// --- db markers and mini markers --------------------------------------------------------------

void TTextScroller::SetdbMarker(int Line) {
    bool Placed = false;
    for (int& Slot : FDbMarkers) {
        if (Slot == Line) Slot = -1;
        if (Slot == -1 && !Placed) {
            Slot = Line;
            Placed = true;
        }
    }
    tsInvalidateLine(Line);
}

void TTextScroller::CleardbMarker(int Line) {
    if (Line < 0) return;
    for (int& Slot : FDbMarkers)
        if (Slot == Line) Slot = -1;
    tsInvalidateLine(Line);
}

void TTextScroller::ClearAlldbMarker() {
    for (int& Slot : FDbMarkers)
        if (Slot >= 0) {
            // Slot is a reference, so the line is copied before the slot is freed; the repaint
            // then finds the marker gone.
            const int L = Slot;
            Slot = -1;
            tsInvalidateLine(L);
        }
}

// The test for a negative line matters: -1 marks a free slot, and dbMarkerSlot(-1) would find one.
bool TTextScroller::isdbMarkerSet(int Line) const { return Line >= 0 && dbMarkerSlot(Line) >= 0; }

int TTextScroller::dbMarkerSlot(int Line) const {
    auto It = std::find(FDbMarkers.begin(), FDbMarkers.end(), Line);
    return It == FDbMarkers.end() ? -1 : int(It - FDbMarkers.begin());
}

void TTextScroller::SetMiniMarker(int Line, bool Value) {
    // Mini markers are kept in the line store with the line itself, not in a table of line
    // numbers, so the line has to exist there.
    if (!FLines || Line < 0 || Line >= FLines->Count()) return;
    FLines->SetMarker(Line, Value);
    tsInvalidateLine(Line);
}

bool TTextScroller::isMiniMarkerSet(int Line) const {
    if (!FLines || Line < 0 || Line >= FLines->Count()) return false;
    return FLines->Marker(Line);
}

// --- clipboard --------------------------------------------------------------------------------

void TTextScroller::CopyToClipboard() {
    if (FSelection.Start == FSelection.End || !FLines) return;
    const TtsTextPos S = FSelection.Start, E = FSelection.End;
    std::string Text;
    for (int L = S.Line; L <= E.Line; ++L) {
        int Len;
        const char* T = GetLinePtr(L, Len);
        if (Len < 0) Len = 0;
        // Columns are cut to the line's length, and To never falls below From, so the length
        // passed to append cannot become negative.
        const int From = std::clamp(L == S.Line ? S.Col : 0, 0, Len);
        const int To = L == E.Line ? std::clamp(E.Col, From, Len) : Len;
        Text.append(T + From, size_t(To - From));
        // Line ends go between the lines, not after the last: selecting from column 2 of "abcd" to
        // column 1 of the next line "xyz" copies "cd", CR LF, "x".
        if (L != E.Line) Text += "\r\n";
    }
    // the line bytes are Windows-1252: the clipboard gets them as UTF-8
    const std::string U = AnsiToUtf8(Text);
    // The clipboard needs movable memory. The extra byte, cleared by GMEM_ZEROINIT, is the
    // terminating zero of CF_TEXT.
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, U.size() + 1);
    if (!Mem) throw EOutOfMemory("Out of memory");
    char* P = static_cast<char*>(GlobalLock(Mem));
    if (P) std::memcpy(P, U.data(), U.size());
    GlobalUnlock(Mem);
    if (!OpenClipboard(WindowExists() ? Handle() : nullptr)) {
        // Another program may hold the clipboard. The copy is then dropped without an error, and
        // the block is still ours to free.
        GlobalFree(Mem);
        return;
    }
    EmptyClipboard();
    // On success the system owns the block, and freeing it here would destroy the clipboard's
    // data.
    if (!SetClipboardData(CF_TEXT, Mem)) GlobalFree(Mem);
    CloseClipboard();
}

// --- characters and words -----------------------------------------------------------------------

Char TTextScroller::CharAt(const TtsTextPos& Pos, TPoint& P) const {
    P = TPoint{-1, -1};
    int Len;
    const char* T = GetLinePtr(Pos.Line, Len);
    const int i = EffectiveColumn(Pos.Line, Pos.Col);
    if (Pos.Col < 0 || i < 0 || i >= Len) return 0;
    P = TPoint{i * FCharWidth + FLeftMarginWidth, (Pos.Line - FTopLine) * FRowHeight + FTopMarginHeight};
    return T[i];
}

Char TTextScroller::GetCharAtCaret(TPoint& P) const { return CharAt(FCaret, P); }
Char TTextScroller::GetCharAtMouse(TPoint& P) const { return CharAt(FMousePos, P); }

void TTextScroller::WordAt(const TtsTextPos& Pos, TPoint& P, std::string& S, bool RowBelow) const {
    P = TPoint{-1, -1};
    S.clear();
    int Len;
    const char* T = GetLinePtr(Pos.Line, Len);
    const int i = EffectiveColumn(Pos.Line, Pos.Col);
    if (Pos.Col < 0 || i < 0 || i >= Len) return;
    // On a word character the start goes back to the beginning of the word; elsewhere it goes
    // forward to the next one. In "foo, bar" index 1 gives "foo", and the comma at index 3 gives
    // "bar". When no word follows, the last character of the line is returned.
    int Start = i;
    if (IsWordChar(T[Start])) {
        while (Start > 0 && IsWordChar(T[Start - 1])) --Start;
    } else {
        while (Start < Len - 1 && !IsWordChar(T[Start])) ++Start;
    }
    int End = Start;
    while (End < Len - 1 && IsWordChar(T[End + 1])) ++End;
    if (!IsWordChar(T[End]) && End > Start) --End;
    S = AnsiToUtf8(std::string_view(T + Start, size_t(End - Start + 1)));
    // For the mouse the point is one row lower, just below the word.
    const int Row = Pos.Line - FTopLine + (RowBelow ? 1 : 0);
    P = TPoint{Start * FCharWidth + FLeftMarginWidth, Row * FRowHeight + FTopMarginHeight};
}

void TTextScroller::GetWordAtCaret(TPoint& P, std::string& S) const { WordAt(FCaret, P, S, false); }
void TTextScroller::GetWordAtMouse(TPoint& P, std::string& S) const { WordAt(FMousePos, P, S, true); }

void TTextScroller::SetCharAtCaret(Char C) {
    int Len;
    GetLinePtr(FCaret.Line, Len);
    // the caret column is a character index; with expanded tabs the caret sits on the
    // character it covers, so that character is the one replaced
    const int i = FCaret.Col;
    // The byte is changed in place and the line keeps its length, so a caret behind the last
    // character replaces nothing. Len above 0 also means that MutableText has bytes to give.
    if (i >= 0 && i < Len && FLines) {
        FLines->MutableText(FCaret.Line)[i] = C;
        tsInvalidateLine(FCaret.Line);
        FModified = true;
    }
    // The status is reported even when nothing was replaced.
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

// --- overwrite mode ----------------------------------------------------------------------------

void TTextScroller::SetOverWrite(bool Value) {
    // Without a window just the wish is stored; CreateWnd carries it out later.
    if (!WindowExists()) {
        FOverWrite = Value && !FReadOnly;
        return;
    }
    if (FReadOnly) Value = false;
    if (Value == FOverWrite) return;
    FOverWrite = Value;
    TtsCaret* C = Caret();
    if (Value) {
        // The appearance is saved before the calls below change it. The equality test above keeps
        // a repeated call from saving the overwrite caret as the normal one.
        FSavedShowCaret = FShowCaret;
        FSavedShape = C->Shape();
        FSavedBitmap->Assign(C->Bitmap());
        FSavedHotY = C->BitmapHotSpotY();
        FSavedHotX = C->BitmapHotSpotX();
        SetShowCaret(true);
        C->SetShape(csBitmap);
        C->SetBitmap(FOverwriteCaretBitmap.get());
        // Reinit subtracts the hot spot, so -2 moves the bitmap two pixels down for font sizes
        // below 9. The X value of 1 centres a bitmap that is two pixels wider than a character.
        C->SetBitmapHotSpotY(FFontSize < 9 ? -2 : FFontSize == 9 ? -1 : 0);
        C->SetBitmapHotSpotX(1);
    } else {
        SetShowCaret(FSavedShowCaret);
        C->SetShape(FSavedShape);
        if (FSavedBitmap->Empty())
            C->Bitmap()->Assign(nullptr);
        else
            C->SetBitmap(FSavedBitmap.get());
        C->SetBitmapHotSpotY(FSavedHotY);
        C->SetBitmapHotSpotX(FSavedHotX);
    }
    DoOnShowStatus(FCaret.Line, static_cast<Word>(FCaret.Col));
}

void TTextScroller::CreateWnd() {
    // Comes first, because the bitmap's size below uses the character width and row height
    // measured here.
    tsCalcFontFields();
    tsCalcColorFields();
    FOverwriteCaretBitmap->SetSize(FCharWidth + 2, FRowHeight);
    FOverwriteCaretBitmap->Canvas()->Brush()->SetColor(FColorBack == clWhite ? clTeal : FColorBack);
    FOverwriteCaretBitmap->Canvas()->FillRect(TRect(0, 0, FCharWidth + 2, FRowHeight));
    if (FOverWrite) {
        // SetOverWrite returns early for an unchanged value, so the flag is cleared to make the
        // stored wish take effect now.
        FOverWrite = false;
        SetOverWrite(true);
    }
}

void TTextScroller::WidgetCreated() {
    TCustomControl::WidgetCreated();
    // SetOverWrite, called from CreateWnd, switches the caret only when the window exists, so this
    // comes after the base class's part.
    CreateWnd();
}
