// The spin boxes' common core (stepping, buttons, auto-repeat, change events,
// font fitting) and the position-list spin boxes TTextSpin and TSerieSpin.
#include <algorithm>
#include <cstdlib>

#include "Tasten.h"

namespace {
// Runs the spin boxes' stepping and draws the two that choose a row from a text list. A press on a
// button rectangle steps FPosition, fires onChanging and starts a timer that repeats the step;
// EndPress stops the timer and fires onChanged once if anything was stepped. The list classes
// supply PositionCount and read their values out of the row at FPosition, which may be invalid and
// is tested before use. Their Paint must set the button rectangles, FTextArea, FTextY and the
// canvas font, because DrawText later reuses them without measuring again.
constexpr Word FirstRepeatMs = 500;  // the first repeat comes after about half a second
constexpr Integer MinRepeatMs = 50;  // a shorter RepSpeed gives no repeat
constexpr Integer MaxFitSize = 1000; // the fitting loop never grows a font beyond this
}  // namespace

// ===========================================================================
// TSpinBase
// ===========================================================================
TSpinBase::TSpinBase(TComponent* AOwner) : TRahmen(AOwner) {
    // The mouse handlers are the spin box's own: no click events of the layer.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetBorderWidth(1);
    SetBevelWidth(1);
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        if (previous) previous(Sender);
        StyleChanged(Sender);
    };
    FTimerId = AddTimer([this](TObject*) { TimerExpired(); });
}

TSpinBase::~TSpinBase() { RemoveTimer(FTimerId); }

bool TSpinBase::Reading() const { return ComponentState().Contains(csReading); }

bool TSpinBase::LoadingOrReading() const {
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TSpinBase::StyleChanged(TObject*) { Invalidate(); }

// Brings a position into 0..Count - 1, by stopping at the ends with FLimiter and by wrapping
// without it. With 3 positions, 3 becomes 2 or 0, and -1 becomes 0 or 2. Wrapping goes to the
// opposite end, not modulo: 7 also becomes 0. For a Count of 0 the result is no valid position, so
// callers still need PositionValid.
Integer TSpinBase::RangePosition(Integer Value, Integer Count) const {
    if (FLimiter) {
        if (Value >= Count) return Count - 1;
        if (Value < 0) return 0;
    } else {
        if (Value >= Count) return 0;
        if (Value < 0) return Count - 1;
    }
    return Value;
}

void TSpinBase::SetPosition(Integer Value) {
    if (Reading()) {
        // The list or the records may come later in the stream; Loaded checks it.
        FPosition = Value;
        return;
    }
    // The range is applied before the comparison, so a value beyond the limit that ends up at the
    // present position causes no redraw. No change event is fired from here.
    Value = RangePosition(Value, PositionCount());
    if (Value == FPosition) return;
    FPosition = Value;
    DrawField();
}

void TSpinBase::Loaded() {
    TRahmen::Loaded();
    const Integer n = PositionCount();
    // A valid streamed position is kept; any other is limited or wrapped now that the count is
    // known.
    if (!PositionValid(n)) FPosition = RangePosition(FPosition, n);
}

// Up means the next higher index. Returns false only when FLimiter stops the step: at position 2
// of 3, Up is refused with it and goes to 0 without it. A wrap counts as a step even in a list of
// one row, where the position stays the same.
Boolean TSpinBase::NextPosition(Boolean Up) {
    const Integer v = FPosition + (Up ? 1 : -1);
    if (FLimiter && (v < 0 || v >= PositionCount())) return false;
    SetPosition(v);
    return true;
}

void TSpinBase::Stepped() {
    FChanged = true;
    Fire(onChanging, this);
}

void TSpinBase::MouseDown(TMouseButton, TShiftState, int X, int Y) {
    if (!MouseAllowed()) return;
    // FChanged collects the steps of one press, so each press starts without any.
    FChanged = false;
    // A press that ended without its mouse-up leaves no held button behind.
    FUpPressed = false;
    FDownPressed = false;
    const TPoint p(X, Y);
    Boolean stepped;
    if (PtInRect(FUpRect, p)) {
        FUpPressed = true;
        DrawButtonState(FUpRect, true);
        stepped = NextPosition(true);
    } else if (PtInRect(FDownRect, p)) {
        FDownPressed = true;
        DrawButtonState(FDownRect, true);
        stepped = NextPosition(false);
    } else {
        return;
    }
    // At the limit the button stays sunk until the release, but there is no event and no repeat.
    if (!stepped) return;
    Stepped();
    if (FRepSpeed >= MinRepeatMs) EnableTimer(FTimerId, FirstRepeatMs);
}

// Ends a press for the release, for a disabled control and for the timer. Draw is false where the
// buttons are not to be redrawn in the raised state here.
void TSpinBase::EndPress(bool Draw) {
    DisableTimer(FTimerId);
    if (Draw) {
        if (FUpPressed) DrawButtonState(FUpRect, false);
        if (FDownPressed) DrawButtonState(FDownRect, false);
    }
    FUpPressed = false;
    FDownPressed = false;
    // Cleared before the event, so a handler that leads back into EndPress does not fire onChanged
    // a second time.
    if (FChanged) {
        FChanged = false;
        Fire(onChanged, this);
    }
}

// If the mouse is no longer allowed, the press is dropped without onChanged and without redrawing
// the buttons.
void TSpinBase::MouseUp(TMouseButton, TShiftState, int, int) {
    if (!MouseAllowed()) {
        DisableTimer(FTimerId);
        FUpPressed = false;
        FDownPressed = false;
        FChanged = false;
        return;
    }
    EndPress(true);
}

void TSpinBase::TimerExpired() {
    if (!FPainted || FRepSpeed < MinRepeatMs) return;
    if (!FUpPressed && !FDownPressed) {
        DisableTimer(FTimerId);
        return;
    }
    // A control disabled while held gets no mouse-up: the press ends here.
    if (!Enabled()) {
        EndPress(false);
        return;
    }
    const Boolean stepped = NextPosition(FUpPressed);
    // A period of 0 keeps the present one.
    const Integer period = FRepSpeed % 2001;
    // The first expiry replaces the half-second delay by the repeat period. This comes before
    // Stepped, so that a handler ending the press is not undone by a timer enabled afterwards.
    if (period > 0) EnableTimer(FTimerId, static_cast<Word>(period));
    if (stepped) Stepped();
}

// Shrinks R to the face inside the black frame. The caller's rectangle is changed on purpose: hit
// testing, arrows and the sunk state then all use the face alone.
void TSpinBase::DrawButtonFrame(TRect& R) {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    // The frame runs one pixel past the right and bottom, so stacked buttons share a line: with
    // 0..10 above 10..20, row 10 belongs to both frames.
    C->FrameRect(TRect(R.Left, R.Top, R.Right + 1, R.Bottom + 1));
    InflateRect(R, -1, -1);
    DrawButtonUp(C, R);
}

void TSpinBase::DrawButtonState(const TRect& R, Boolean Sunk) {
    if (!FPainted) return;
    if (Sunk)
        DrawButtonDown(Canvas(), R);
    else
        DrawButtonUp(Canvas(), R);
}

void TSpinBase::DrawArrow(const TPoint (&P)[3], TColor Color) {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(Color);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(Color);
    C->Brush()->SetStyle(bsSolid);
    C->Polygon(P, 3);
}

// Places the arrows inside the button faces, so the layout must come first. A face of 20 by 20 at
// the origin gives an upper arrow with its base from (5, 16) to (15, 16) and its tip at (10, 4).
void TSpinBase::DrawStackedArrows(TColor Color) {
    const TRect& u = FUpRect;
    const TRect& d = FDownRect;
    const int q = u.Width() / 4, v = u.Height() / 5, w2 = u.Width() / 2;
    const TPoint up[3] = {TPoint(u.Left + q, u.Bottom - v), TPoint(u.Right - q, u.Bottom - v),
                          TPoint(u.Left + w2, u.Top + v)};
    const TPoint down[3] = {TPoint(d.Left + q, d.Top + v), TPoint(d.Right - q, d.Top + v),
                            TPoint(d.Left + w2, d.Bottom - v)};
    DrawArrow(up, Color);
    DrawArrow(down, Color);
}

// Puts the two buttons one above the other at the right and leaves the rest as Field. A WorkRect
// of 100 by 30 at the origin gives m = 1 and h = 14; the buttons are 21 wide from 78 to 99, and
// the field ends at 75. With an odd height the lower button gets the extra row.
Integer TSpinBase::LayoutStacked(TRect& Field) {
    const int m = Round(0.04 * WorkRect.Height());
    Field = WorkRect;
    InflateRect(Field, -m, -m);
    const int h = Field.Height() / 2;
    FUpRect = Field;
    FUpRect.Left = Field.Right - (3 * h) / 2;
    FUpRect.Bottom = Field.Top + h;
    FDownRect = Field;
    FDownRect.Left = FUpRect.Left;
    FDownRect.Top = FUpRect.Bottom;
    // Must come before the frames are drawn, because DrawButtonFrame moves FUpRect.Left.
    Field.Right = FUpRect.Left - 3 * m;
    DrawButtonFrame(FUpRect);
    DrawButtonFrame(FDownRect);
    return m;
}

// Fits the canvas font to a field of height Th and returns its character height. For Th = 20 a
// larger font shrinks until its height is 18 or less, as 1.1 * 18 rounds to 20. A font of height
// 19 already lies below Th and is left alone, since neither loop applies. Without FFontAutom the
// font is only measured.
Integer TSpinBase::FitFont(Integer Th) {
    TFont* f = Canvas()->Font();
    if (!FFontAutom) return std::abs(f->Height());
    // A font given by its cell height starts from the same character height.
    if (f->Height() > 0) f->SetHeight(-f->Height());
    int h = std::abs(f->Height());
    if (Th < h) {
        // Shrinks until the field holds 1.1 times the height, at the smallest size at least.
        while (Th < Round(1.1 * h) && f->Size() > FontAutoSizeMin) {
            f->SetSize(f->Size() - 1);
            h = std::abs(f->Height());
        }
    } else {
        while (Th > Round(1.1 * h) && f->Size() < MaxFitSize) {
            f->SetSize(f->Size() + 1);
            h = std::abs(f->Height());
        }
    }
    return h;
}

// ===========================================================================
// TPosListSpin
// ===========================================================================
TPosListSpin::TPosListSpin(TComponent* AOwner, std::initializer_list<const char*> Rows) : TSpinBase(AOwner) {
    FPosText = new TStringList();
    // The rows go in before OnChange is connected, so filling the list does not call StyleChanged.
    for (const char* r : Rows) FPosText->Add(r);
    FPosText->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
}

TPosListSpin::~TPosListSpin() {
    // The timer goes before the list that its steps count. The base destructor removes FTimerId
    // again, so the id must not keep naming this timer.
    RemoveTimer(FTimerId);
    FTimerId = -1;
    delete FPosText;
    FPosText = nullptr;
}

Integer TPosListSpin::PositionCount() const { return FPosText ? FPosText->Count() : 0; }

// FPosition is left as it is. If the new list is shorter, the position may be invalid; the field
// is then drawn empty and the getters return their defaults.
void TPosListSpin::SetPTexte(TStrings* Value) {
    FPosText->Assign(Value);
    Invalidate();
}

// An empty result means either no valid position or an empty row. The getters treat both alike and
// answer 0, clBlack, an empty string or 0.0.
std::string TPosListSpin::SelectedRow() const {
    return PositionValid(PositionCount()) ? FPosText->Strings(FPosition) : std::string();
}

Integer TPosListSpin::GetPosLong() const {
    const std::string r = SelectedRow();
    return r.empty() ? 0 : GetLongFromStr(r);
}

TColor TPosListSpin::GetPosColor() const {
    const std::string r = SelectedRow();
    return r.empty() ? clBlack : GetColFromStr(r);
}

std::string TPosListSpin::GetPosStr() const {
    const std::string r = SelectedRow();
    return r.empty() ? std::string() : GetStrFromStr(r);
}

Double TPosListSpin::GetPosFloat() const {
    const std::string r = SelectedRow();
    return r.empty() ? 0.0 : GetFloatFromStr(r);
}

// Selects the first matching row, so later duplicates are not reached this way. Without a match
// the position stays. No change event is fired, and during loading the call does nothing.
template <class Pred> void TPosListSpin::SelectFirst(Pred Matches) {
    if (LoadingOrReading()) return;
    for (int i = 0; i < FPosText->Count(); ++i) {
        if (Matches(FPosText->Strings(i))) {
            FPosition = i;
            break;
        }
    }
    DrawText();
}

void TPosListSpin::SetPosLong(Integer Value) {
    SelectFirst([&](const std::string& r) { return (r.empty() ? 0 : GetLongFromStr(r)) == Value; });
}

void TPosListSpin::SetPosColor(TColor Value) {
    SelectFirst([&](const std::string& r) { return (r.empty() ? clBlack : GetColFromStr(r)) == Value; });
}

void TPosListSpin::SetPosStr(const std::string& Value) {
    SelectFirst([&](const std::string& r) { return GetStrFromStr(r) == Value; });
}

void TPosListSpin::SetPosFloat(Double Value) {
    // The comparison is exact: a computed value that differs in its last bit finds no row.
    SelectFirst([&](const std::string& r) { return (r.empty() ? 0.0 : GetFloatFromStr(r)) == Value; });
}

void TPosListSpin::SetColTxtBack(TColor Value) {
    FColTxtBack = Value;
    DrawText();
}

void TPosListSpin::SetTextStyle(TTextStyle Value) {
    FTextAdjust = Value;
    DrawText();
}

// Writes a row and selects it. An index outside the list appends, whatever Insert says: with 3
// rows, index 7 adds a row at 3. Inside the list, Insert pushes the later rows down, and otherwise
// the row is replaced.
void TPosListSpin::WritePosStr(Integer Index, Boolean Insert, const std::string& S) {
    if (LoadingOrReading()) return;
    const Integer n = FPosText->Count();
    if (Index < 0 || Index >= n) {
        FPosText->Add(S);
        Index = n;
    } else if (Insert) {
        FPosText->Insert(Index, S);
    } else {
        FPosText->SetStrings(Index, S);
    }
    FPosition = Index;
    DrawText();
}

// Counts an empty row as 0, just as SetPosLong does, so both agree on which values are in the
// list.
Boolean TPosListSpin::ExistLong(Integer Value) const {
    for (int i = 0; i < FPosText->Count(); ++i) {
        const std::string r = FPosText->Strings(i);
        if ((r.empty() ? 0 : GetLongFromStr(r)) == Value) return true;
    }
    return false;
}

Boolean TPosListSpin::ExistFloat(Double Value) const {
    for (int i = 0; i < FPosText->Count(); ++i) {
        const std::string r = FPosText->Strings(i);
        if ((r.empty() ? 0.0 : GetFloatFromStr(r)) == Value) return true;
    }
    return false;
}

// Relies on the canvas font and FTextY that Paint left behind. The field is cleared before the
// position is tested, so an invalid position shows an empty field and not the old text.
void TPosListSpin::DrawText() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FieldColor());
    C->FillRect(FTextArea);
    if (!PositionValid(PositionCount())) return;
    const std::string label = GetStrFromStr(FPosText->Strings(FPosition));
    const int tw = C->TextWidth(label);
    const TRect& a = FTextArea;
    int x;
    switch (FTextAdjust) {
        case ttLeft: x = a.Left + 2; break;
        case ttRight: x = a.Right - tw - 1; break;
        // Centres the text: in a field from 0 to 60 a text 20 wide starts at 20.
        default: x = a.Left - tw / 2 + (a.Right - a.Left) / 2; break;
    }
    C->TextRect(a, x, FTextY, label);
}

// ===========================================================================
// TTextSpin
// ===========================================================================
TTextSpin::TTextSpin(TComponent* AOwner)
    : TPosListSpin(AOwner, {"1 usec | 23 | 1e-6", "10 usec | 100 | 1e-5", "100 usec | 56 | 1e-4",
                            "1 msec | 345 | 0.001", "10 msec | clGreen | 0.01", "100 msec | clRed | 0.1"}) {
    FColTxtBack = clBlack;
    Font()->SetName("Arial");
    Font()->SetColor(clYellow);
    SetWidth(100);
    SetHeight(30);
}

TTextSpin::~TTextSpin() = default;

void TTextSpin::SetColDisable(TColor Value) {
    FColDisabled = Value;
    Invalidate();
}

void TTextSpin::WndProc(TMessage& Message) {
    if (Message.Msg == CM_ENABLEDCHANGED) {
        // The inherited handling comes first. EndPress then fires the pending onChanged but draws
        // nothing, because Invalidate repaints the buttons anyway.
        TPosListSpin::WndProc(Message);
        // A press cut short by disabling gets no mouse-up of its own.
        if (!Enabled() && (FUpPressed || FDownPressed)) EndPress(false);
        Invalidate();
        return;
    }
    TPosListSpin::WndProc(Message);
}

void TTextSpin::Paint() {
    TPosListSpin::Paint();
    // Set before the drawing below, since DrawText returns at once while it is false.
    FPainted = true;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    LayoutStacked(FTextArea);
    DrawStackedArrows(Enabled() ? clBlack : clGray);
    Frame3D(C, FTextArea, clGray, clWhite, 1);
    const int th = FTextArea.Height();
    const int h = FitFont(th);
    // The text starts two thirds of its character height above the middle: for th = 20 and h = 18
    // that is 2 pixels above the field's top.
    FTextY = FTextArea.Top - (2 * h) / 3 + th / 2;
    DrawText();
    Fire(OnRepaint, this);
}

// ===========================================================================
// TSerieSpin
// ===========================================================================
TSerieSpin::TSerieSpin(TComponent* AOwner)
    : TPosListSpin(AOwner, {"1 | 23 | 1e-6", "10 | 100 | 1e-5", "100 | 56 | 1e-4"}) {
    FColTxtBack = clMaroon;
    Font()->SetName("Arial");
    Font()->SetColor(clLime);
    Font()->SetStyle(TFontStyles{fsBold});
    SetWidth(25);
    SetHeight(46);
}

TSerieSpin::~TSerieSpin() = default;

// Enforces a minimum height that leaves room for the bevels: 35 plus twice the width of each bevel
// present, so 39 with two bevels of width 1. The width is not limited.
void TSerieSpin::WMSize(TMessage&) {
    int n = 35;
    if (FBevelIn != bvNone) n += 2 * FBevWidth;
    if (FBevelOut != bvNone) n += 2 * FBevWidth;
    if (Height() < n) SetHeight(n);
}

void TSerieSpin::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        WMSize(Message);  // in place of the default size handling
        return;
    }
    TPosListSpin::WndProc(Message);
}

// Stacks upper button, field and lower button. A WorkRect 46 high from 0 gives b = 11 and m = 2:
// the upper button spans 0 to 11, the lower 34 to 45 and the field 13 to 33. From a height of 60
// on the buttons stay at 15.
void TSerieSpin::Paint() {
    TPosListSpin::Paint();
    FPainted = true;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    const int m = Round(0.04 * WorkRect.Height());
    const int b = std::min(WorkRect.Height() / 4, 15);
    TRect& a = FTextArea;
    a = WorkRect;
    FUpRect = WorkRect;
    if (FBordRight) FUpRect.Right -= 2;
    if (FBordLeft) FUpRect.Left += 1;
    FDownRect = FUpRect;
    a.Top += b;
    FUpRect.Bottom = a.Top;
    a.Bottom -= b;
    FDownRect.Top = a.Bottom - 1;
    // Leaves room for the frame, which DrawButtonFrame draws one pixel past the bottom.
    FDownRect.Bottom -= 1;
    InflateRect(a, -m, -m);

    DrawButtonFrame(FUpRect);
    DrawButtonFrame(FDownRect);
    {
        const TRect& u = FUpRect;
        const TRect& d = FDownRect;
        // The arrow's half base comes from the button's height, not its width, so a wide button
        // does not stretch it.
        const int hh = u.Height() / 2, v = u.Height() / 5, w2 = u.Width() / 2;
        const TPoint up[3] = {TPoint(u.Left + w2 + hh, u.Bottom - v), TPoint(u.Left + w2 - hh, u.Bottom - v),
                              TPoint(u.Left + w2, u.Top + v)};
        const TPoint down[3] = {TPoint(d.Left + w2 + hh, d.Top + v), TPoint(d.Left + w2 - hh, d.Top + v),
                                TPoint(d.Left + w2, d.Bottom - v)};
        DrawArrow(up, clBlack);
        DrawArrow(down, clBlack);
    }

    // The field reaches the control's edge on a side without border.
    if (!FBordLeft) a.Left = 0;
    if (!FBordRight) a.Right = Width();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clGray);
    if (FBordLeft) {
        C->MoveTo(a.Left, a.Bottom);
        // LineTo omits its end pixel, so the target one row higher makes the line include a.Top.
        // The field then gives up this column, or DrawText would fill over the line; the right and
        // top lines are handled alike.
        C->LineTo(a.Left, a.Top - 1);
        a.Left += 1;
    }
    C->MoveTo(a.Left, a.Top);
    C->LineTo(a.Right, a.Top);
    C->Pen()->SetColor(clWhite);
    if (FBordRight) {
        C->MoveTo(a.Right - 1, a.Top);
        C->LineTo(a.Right - 1, a.Bottom + 1);
        a.Right -= 1;
    }
    // The bottom line lies on a.Bottom, already outside the exclusive rectangle, so the field need
    // not shrink for it.
    C->MoveTo(a.Left, a.Bottom);
    C->LineTo(a.Right, a.Bottom);
    a.Top += 1;

    const int th = a.Height();
    // Measured after the lines have taken their share, and before DrawText, which uses the font
    // fitted here.
    const int h = FitFont(th);
    FTextY = a.Top + 1 - (2 * h) / 3 + th / 2;
    DrawText();
    Fire(OnRepaint, this);
}
