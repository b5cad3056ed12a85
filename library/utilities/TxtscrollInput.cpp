// Txtscroll: the key table and commands, character input, mouse and focus.
#include <algorithm>
#include <climits>
#include <span>

#include "Txtscroll.h"

namespace {

constexpr UINT_PTR DragTimerId = 0x7F03;
// Interval in milliseconds at which a drag is repeated while the mouse button stays down.
constexpr UINT DragTimerMs = 30;

// GetKeyState sets the high bit for a key that is down, which makes the SHORT negative.
bool KeyHeld(int VK) { return GetKeyState(VK) < 0; }

// GetAsyncKeyState reports physical buttons, so with swapped buttons the logical left one has to
// be polled as VK_RBUTTON.
int PrimaryButton() { return GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON; }

}  // namespace

// --- key table ----------------------------------------------------------------------------

int TTextScroller::KeyCommand(Word Key, bool Shift, bool Ctrl) const {
    struct Row {
        Word Key;
        int Plain, Sh, Ct, CtSh;
    };
    static const Row Normal[] = {
        {VK_LEFT, 46, 20, 84, 29}, {VK_BACK, 46, 20, 84, 29}, {VK_RIGHT, 55, 23, 85, 30}, {VK_UP, 83, 24, 57, 24},
        {VK_DOWN, 15, 17, 56, 17}, {VK_HOME, 42, 19, 31, 26}, {VK_END, 16, 18, 45, 27},  {VK_PRIOR, 52, 22, 81, 28},
        {VK_NEXT, 48, 21, 2, 25},  {VK_TAB, 84, 84, 84, 84},
    };
    static const Row PassiveRows[] = {
        {VK_LEFT, 46, 46, 86, 86}, {VK_BACK, 46, 46, 86, 86}, {VK_RIGHT, 55, 55, 87, 87}, {VK_UP, 83, 83, 57, 57},
        {VK_DOWN, 15, 15, 56, 56}, {VK_HOME, 42, 42, 31, 31}, {VK_END, 16, 16, 45, 45},  {VK_PRIOR, 52, 52, 81, 81},
        {VK_NEXT, 48, 48, 2, 2},   {VK_TAB, 84, 84, 84, 84},
    };
    for (const Row& R : FPassive ? std::span<const Row>(PassiveRows) : std::span<const Row>(Normal))
        if (R.Key == Key) return Ctrl ? (Shift ? R.CtSh : R.Ct) : (Shift ? R.Sh : R.Plain);
    if (Key == VK_INSERT && Ctrl && !Shift) return 6;
    // Ctrl with digit n gives 32 + n, which goes to marker n. With Shift as well it toggles:
    // Ctrl+Shift+3 gives 71, clearing marker 3, if that marker is at the caret, and otherwise 61,
    // setting it there.
    if (Key >= '0' && Key <= '9' && Ctrl) {
        const int n = Key - '0';
        if (!Shift) return 32 + n;
        return isMarkerSet(n, FCaret.Line, FCaret.Col) ? 68 + n : 58 + n;
    }
    return 0;
}

// --- commands ------------------------------------------------------------------------------

void TTextScroller::CharLeft(bool Select) {
    if (FCaret.Col > 0)
        tsMoveCaret(-1, 0, false, Select);
    else if (FCaret.Line > 0)
        tsMoveCaretTo(FCaret.Line - 1, INT_MAX, Select);
}

void TTextScroller::CharRight(bool Select) {
    int Len;
    GetLinePtr(FCaret.Line, Len);
    if (FCaret.Col < Len)
        tsMoveCaret(1, 0, false, Select);
    else
        tsMoveCaretTo(FCaret.Line + 1, 0, Select);
}

// Skips backwards over non-word characters and then over the word itself. In "foo  bar" from
// column 5, i stops at -1 and the caret goes to column 0.
void TTextScroller::WordLeft(bool Select) {
    if (FCaret.Col == 0) {
        if (FCaret.Line > 0) tsMoveCaretTo(FCaret.Line - 1, INT_MAX, Select);
        return;
    }
    int Len;
    const char* T = GetLinePtr(FCaret.Line, Len);
    // Starts on the character before the caret, held inside the line. For an empty line i is -1
    // and neither loop reads T.
    int i = std::min(FCaret.Col, std::max(Len, 0)) - 1;
    while (i >= 0 && !IsWordChar(T[i])) --i;
    while (i >= 0 && IsWordChar(T[i])) --i;
    tsMoveCaretTo(FCaret.Line, i + 1, Select);
}

// From column 0 of "foo  bar" a plain move goes to column 5, the next word. A selecting move stops
// at column 3, so the blanks are left out of the selection.
void TTextScroller::WordRight(bool Select) {
    int Len;
    const char* T = GetLinePtr(FCaret.Line, Len);
    if (FCaret.Col >= Len) {
        tsMoveCaretTo(FCaret.Line + 1, 0, Select);
        return;
    }
    int i = FCaret.Col;
    while (i < Len && IsWordChar(T[i])) ++i;
    if (!Select)
        while (i < Len && !IsWordChar(T[i])) ++i;
    tsMoveCaretTo(FCaret.Line, i, Select);
}

// With the caret in view, it moves to the top visible row. With the caret scrolled out of view,
// the view moves instead and the caret line becomes the top line.
void TTextScroller::ViewTopRow(bool Select) {
    if (FCaret.Line >= FTopLine && FCaret.Line < FTopLine + FVisibleLines)
        tsMoveCaretTo(FTopLine, FCaret.Col, Select);
    else
        SetTopLine(FCaret.Line);
}

void TTextScroller::ViewBottomRow(bool Select) {
    if (FCaret.Line >= FTopLine && FCaret.Line < FTopLine + FVisibleLines)
        tsMoveCaretTo(std::min(FTopLine + FVisibleLines - 1, FLineCount - 1), FCaret.Col, Select);
    else
        SetTopLine(std::max(FCaret.Line - (FVisibleLines - 1), 0));
}

// Runs a command code and returns false for a code it does not know. Marker codes work in the same
// way with or without a caret. The remaining codes depend on FShowCaret: with no caret, the single
// line and character codes scroll the view, and the selecting codes 17 to 28 are not accepted.
bool TTextScroller::ExecCommand(int Code) {
    // A page is one line less than the view, so one line of context stays visible. It is at least
    // 1, so paging still moves in a very small window.
    const int p = std::max(1, FVisibleLines - 1);
    // tsMoveCaret takes distances, so the caret column is subtracted to make column plus distance
    // exactly INT_MAX. Adding a bare INT_MAX to a nonzero column would overflow.
    const int ToEnd = INT_MAX - FCaret.Col;
    auto EndOfText = [&](bool Sel) { tsMoveCaret(ToEnd, FLineCount, false, Sel); };
    auto Home = [&](bool Sel) { tsMoveCaretTo(0, 0, Sel); };
    if (Code >= 32 && Code <= 41) {
        GotoMarker(Code - 32);
        return true;
    }
    if (Code >= 58 && Code <= 67) {
        // Without a visible caret, the last mouse position is where the marker goes.
        const TtsTextPos At = FShowCaret ? FCaret : FMousePos;
        SetMarkerAt(Code - 58, At.Line, At.Col);
        return true;
    }
    if (Code >= 68 && Code <= 77) {
        ClearMarker(Code - 68);
        return true;
    }
    if (FShowCaret) {
        switch (Code) {
            case 2: ViewBottomRow(false); return true;
            case 6: CopyToClipboard(); return true;
            case 15: tsMoveCaret(0, 1, false, false); return true;
            case 16: tsMoveCaret(ToEnd, 0, false, false); return true;
            case 17: tsMoveCaret(0, 1, false, true); return true;
            case 18: tsMoveCaret(ToEnd, 0, false, true); return true;
            case 19: tsMoveCaretTo(FCaret.Line, 0, true); return true;
            case 20: CharLeft(true); return true;
            case 21: tsMoveCaret(0, p, true, true); return true;
            case 22: tsMoveCaret(0, -p, true, true); return true;
            case 23: CharRight(true); return true;
            case 24: tsMoveCaret(0, -1, false, true); return true;
            case 25: ViewBottomRow(true); return true;
            case 26: Home(true); return true;
            case 27: EndOfText(true); return true;
            case 28: ViewTopRow(true); return true;
            case 29: WordLeft(true); return true;
            case 30: WordRight(true); return true;
            case 31: Home(false); return true;
            case 42: tsMoveCaretTo(FCaret.Line, 0, false); return true;
            case 45: EndOfText(false); return true;
            case 46: CharLeft(false); return true;
            case 48: tsMoveCaret(0, p, true, false); return true;
            case 52: tsMoveCaret(0, -p, true, false); return true;
            case 55: CharRight(false); return true;
            case 56: tsScrollPrimVert(1); return true;
            case 57: tsScrollPrimVert(-1); return true;
            case 81: ViewTopRow(false); return true;
            case 83: tsMoveCaret(0, -1, false, false); return true;
            case 84: WordLeft(false); return true;
            case 85: WordRight(false); return true;
            case 86: tsScrollPrimHorz(-1); return true;
            case 87: tsScrollPrimHorz(1); return true;
            default: return false;
        }
    }
    switch (Code) {
        case 15: tsScrollPrimVert(1); return true;
        case 16: EndOfText(false); return true;
        case 29: WordLeft(false); return true;
        case 30: WordRight(false); return true;
        case 31: Home(false); return true;
        case 42: Home(false); return true;
        case 45: EndOfText(false); return true;
        case 46: tsScrollPrimHorz(-1); return true;
        case 48: tsMoveCaret(0, p, true, false); return true;
        case 52: tsMoveCaret(0, -p, true, false); return true;
        case 55: tsScrollPrimHorz(1); return true;
        case 56: tsScrollPrimVert(1); return true;
        case 57: tsScrollPrimVert(-1); return true;
        case 83: tsScrollPrimVert(-1); return true;
        case 84: WordLeft(false); return true;
        case 85: WordRight(false); return true;
        case 86: tsScrollPrimHorz(-1); return true;
        case 87: tsScrollPrimHorz(1); return true;
        default: return false;
    }
}

// --- character input -------------------------------------------------------------------------

void TTextScroller::tsCharInput(unsigned char c) {
    if (FOverWrite && c == 27) {
        SetOverWrite(false);
        return;
    }
    // Backspace and Tab were already carried out as commands on WM_KEYDOWN. Their WM_CHAR is
    // swallowed here so that it does not beep.
    if (c == 8 || c == 9) return;
    if (FOverWrite && c >= 32 && c <= 126) {
        if (FHexMode) {
            // The current byte is fetched first because a digit replaces just one half of it. With
            // 0x3A, typing F on the high digit gives 0xFA and on the low digit 0x3F. In the
            // character column the typed code replaces the whole byte.
            Byte b = GetHexByLine(FCaret.Line, FCaret.Col);
            const TtsHexType Type = tsGetHexType();
            int Digit = -1;
            if (c >= '0' && c <= '9') Digit = c - '0';
            if (c >= 'A' && c <= 'F') Digit = c - 'A' + 10;
            if (c >= 'a' && c <= 'f') Digit = c - 'a' + 10;
            if (Type == htLow && Digit >= 0)
                b = Byte((b & 0xF0) | Digit);
            else if (Type == htHigh && Digit >= 0)
                b = Byte((b & 0x0F) | (Digit << 4));
            else if (Type == htChar)
                b = c;
            else {
                MessageBeep(MB_ICONHAND);
                return;
            }
            // Having a digit type does not prove that a byte is there: the last separator of a row
            // counts as a high digit but has address -1, and padding bytes lie past the data.
            const int Adr = GetCaretPositionHex();
            if (Adr < 0 || Adr >= std::min(FDataLen, HexCapacity())) {
                // a byte beyond the data: nothing to change
                MessageBeep(MB_ICONHAND);
                return;
            }
            SetHexByLine(FCaret.Line, FCaret.Col, b);
            // Called after the byte is stored, with the displayed address that includes
            // FHexOffset.
            if (OnHexChange) OnHexChange(this, Adr + FHexOffset, b);
        } else {
            SetCharAtCaret(Char(c));
            // Called before the caret advances, so the reported position is that of the replaced
            // character.
            if (OnTextChange) OnTextChange(this, FCaret.Line, FCaret.Col, Char(c));
        }
        int Len;
        GetLinePtr(FCaret.Line, Len);
        // Past the end of the line, the caret wraps to the start of the next one.
        if (FCaret.Col >= Len)
            tsMoveCaretTo(FCaret.Line + 1, 0, false);
        else
            tsMoveCaret(1, 0, false, false);
        return;
    }
    MessageBeep(1);
}

// --- messages --------------------------------------------------------------------------------

bool TTextScroller::tsInputMessage(TMessage& Message) {
    const bool Designing = ComponentState().Contains(csDesigning);
    switch (Message.Msg) {
        // Asks a dialog to deliver the arrow keys here instead of using them to move the focus.
        case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return true;
        case WM_KEYDOWN: {
            TWMKey M(Message);
            const int Code = KeyCommand(M.CharCode, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
            if (Code != 0 && ExecCommand(Code)) return true;
            if (Code >= 256) {
                DoOnUserCommand(Word(Code));
                return true;
            }
            return false;
        }
        case WM_CHAR: {
            TWMKey M(Message);
            tsCharInput(static_cast<unsigned char>(M.CharCode));
            return true;
        }
        case WM_LBUTTONDOWN: {
            TWMMouse M(Message);
            tsGetMousePos(FMousePos, M.XPos, M.YPos);
            TCustomControl::WndProc(Message);
            FLeftDown = true;
            // Holding Shift extends the selection to the clicked position. A negative column or
            // line is no text position, so the caret stays where it is.
            if (FMousePos.Col >= 0 && FMousePos.Line >= 0) tsMoveCaretTo(FMousePos.Line, FMousePos.Col, KeyHeld(VK_SHIFT));
            if (!FPassive && WindowExists()) SetTimer(Handle(), DragTimerId, DragTimerMs, nullptr);
            return true;
        }
        // While the button is held, each tick posts a mouse move at the current pointer position.
        // If the button turns out to be up, the timer stops itself, even when no WM_LBUTTONUP
        // arrived.
        case WM_TIMER:
            if (Message.WParam == DragTimerId) {
                if (GetAsyncKeyState(PrimaryButton()) < 0 && FLeftDown && WindowExists()) {
                    // keeps the selection growing while the mouse stands still outside
                    TPoint P;
                    GetCursorPos(&P);
                    const TPoint Q = ScreenToClient(P);
                    // The coordinates are packed as signed 16-bit values, so a pointer left of or
                    // above the window stays negative: -5 travels as 0xFFFB. The key flags are 0,
                    // so the move handler has to poll the button to see that it is held.
                    PostMessage(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(WORD(SHORT(Q.X)), WORD(SHORT(Q.Y))));
                } else if (WindowExists())
                    KillTimer(Handle(), DragTimerId);
                return true;
            }
            return false;
        case WM_MOUSEMOVE: {
            TWMMouse M(Message);
            tsGetMousePos(FMousePos, M.XPos, M.YPos);
            TCustomControl::WndProc(Message);
            if (!FWaitCursorShown) {
                // The cursor changes only on entering or leaving the left margin. Saving it on
                // every move inside the margin would store MargCursor as the cursor to restore.
                const bool Over = M.XPos >= 0 && M.XPos < FLeftMarginWidth && M.YPos >= FTopMarginHeight && M.YPos < Height();
                if (Over && !FOverMargin) {
                    FSavedCursor = Cursor();
                    SetCursor(MargCursor);
                    FOverMargin = true;
                } else if (!Over && FOverMargin) {
                    SetCursor(FSavedCursor);
                    FOverMargin = false;
                }
            }
            // FLeftDown limits dragging to presses that began in this control. The button state is
            // then accepted from either the live poll or the message flags, because moves posted
            // by the timer carry no flags.
            const bool Held = FLeftDown && (GetAsyncKeyState(PrimaryButton()) < 0 || (M.Keys & MK_LBUTTON));
            if (!Held || FPassive || FMousePos.Line < 0) return true;
            if (FHexMode || FMousePos.Col >= 0) {
                // In hex mode, dragging over the margin leaves the selection alone, since there is
                // no selecting of whole lines there.
                if (FMousePos.Col >= 0) tsMoveCaretTo(FMousePos.Line, FMousePos.Col, true);
            } else {
                const int A = FAnchor.Line, L = FMousePos.Line;
                TtsRange R;
                bool AtEnd;
                if (L >= A) {
                    R = TtsRange{{A, 0}, {L, GetLineLength(L)}};
                    AtEnd = true;
                } else {
                    R = TtsRange{{L, 0}, {A, GetLineLength(A)}};
                    AtEnd = false;
                }
                FWordRange = R;
                // Timer moves repeat the same position many times, so an unchanged range is not
                // set again.
                if (!(FSelection == R)) SetSelection(R.Start.Line, R.Start.Col, R.End.Line, R.End.Col, AtEnd);
            }
            return true;
        }
        case WM_LBUTTONUP:
            FLeftDown = false;
            if (WindowExists()) KillTimer(Handle(), DragTimerId);
            return false;
        // Double click starts overwrite mode if the text is editable, and otherwise selects the
        // word under the mouse.
        case WM_LBUTTONDBLCLK: {
            TWMMouse M(Message);
            tsGetMousePos(FMousePos, M.XPos, M.YPos);
            TCustomControl::WndProc(Message);
            if (FMousePos.Col < 0 || FMousePos.Line < 0) return true;
            if (!FReadOnly) {
                SetOverWrite(true);
                return true;
            }
            int Len;
            const char* T = GetLinePtr(FMousePos.Line, Len);
            if (Len <= 0) return true;
            // Held to the last character, then moved back to the nearest word and on to its start.
            // In "foo  bar", a double click on column 4 finds 0 to 3, "foo". With no word at or
            // before the click the range is empty at column 0.
            int Start = std::min(FMousePos.Col, Len - 1);
            while (Start > 0 && !IsWordChar(T[Start])) --Start;
            while (Start > 0 && IsWordChar(T[Start - 1])) --Start;
            int End = Start;
            while (End < Len && IsWordChar(T[End])) ++End;
            FWordRange = TtsRange{{FMousePos.Line, Start}, {FMousePos.Line, End}};
            // In passive mode the word is still recorded in FWordRange, but nothing is selected.
            if (!FPassive) SetSelection(FMousePos.Line, Start, FMousePos.Line, End, true);
            return true;
        }
        // A right click ends overwrite mode and is used up by that. Otherwise it is left for
        // normal handling.
        case WM_RBUTTONUP:
            if (FOverWrite) {
                SetOverWrite(false);
                return true;
            }
            return false;
        case WM_MOUSEACTIVATE:
            if (!Designing && !FFocused) {
                SetFocus();
                // MA_ACTIVATE activates the window without discarding the click, so the same click
                // also places the caret.
                Message.Result = MA_ACTIVATE;
                return true;
            }
            return false;
        case WM_SETFOCUS:
            FFocused = true;
            if (!Designing) {
                // Visibility is set from FShowCaret before the caret is linked. In the designer
                // the caret is left untouched.
                FSingleCaret->SetVisible(FShowCaret);
                FSingleCaret->SetLinked(true);
            }
            return false;
        case WM_KILLFOCUS:
            FSingleCaret->SetLinked(false);
            FFocused = false;
            return false;
        default: return false;
    }
}

// Returns the line of the last mouse position and stores its column in Col, which is -1 while the
// pointer is over the left margin.
int TTextScroller::GetMousePosition(int& Col) const {
    Col = FOverMargin ? -1 : FMousePos.Col;
    return FMousePos.Line;
}
