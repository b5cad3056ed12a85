// TCtrlTimer: the count-down timer with its four buttons, and its time TCtlTime.
#include <cstdlib>

#include "Disp7s.h"
#include "Windows.h"

namespace {
constexpr Word SecondMs = 1000;  // the count-down's tick: 18 ticks of the timer service

// Which fields a resolution shows.
bool ShowsHours(TCtrlTRes R) { return R == tcHH || R == tcHHMM || R == tcHHMMSS; }
bool ShowsMinutes(TCtrlTRes R) { return R == tcMM || R == tcHHMM || R == tcMMSS || R == tcHHMMSS; }
bool ShowsSeconds(TCtrlTRes R) { return R == tcSS || R == tcMMSS || R == tcHHMMSS; }

// The field (0 hours, 1 minutes, 2 seconds) of the digit group g (0, 1, 2) of a resolution.
int FieldOfGroup(TCtrlTRes R, int G) {
    // Gives -1 for a group that the resolution does not have. In tcMMSS group 0 is field 1, the
    // minutes, and group 1 is field 2, the seconds.
    switch (R) {
        case tcHH: return G == 0 ? 0 : -1;
        case tcMM: return G == 0 ? 1 : -1;
        case tcSS: return G == 0 ? 2 : -1;
        case tcHHMM: return G == 0 ? 0 : G == 1 ? 1 : -1;
        case tcMMSS: return G == 0 ? 1 : G == 1 ? 2 : -1;
        case tcHHMMSS: return G;
    }
    return -1;
}

const char* const FieldLabel[3] = {"hours", "minutes", "seconds"};
// Both caption tables go by the button's index from the top; DrawButtons picks the table by mode,
// so the same four buttons serve two sets of functions.
const char* const TrigCaption[4] = {"TRIG 1", "TRIG 2", "TRIG 3", "EXIT"};
const char* const PlainCaption[4] = {"RUN", "STOP", "RESET", "TRIGGER"};

bool TriggerMode(tCtrlTMode M) { return M == trig1 || M == trig2 || M == trig3; }
}  // namespace

// ---------------------------------------------------------------------------
// TCtlTime
// ---------------------------------------------------------------------------
TCtlTime::TCtlTime(TCtrlTimer* Owner) : FOwner(Owner) {}

// Copies digits, beep and flags, but not the owner, so the time stays with its own control. A
// source of another type is left to the base class.
void TCtlTime::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TCtlTime*>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    if (src == this) return;
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        if (FDigit[i] != src->FDigit[i]) moved = true;
        FDigit[i] = src->FDigit[i];
    }
    FBeep = src->FBeep;
    FChanged = src->FChanged;
    FElapsed = src->FElapsed;
    // Redraws only when a digit differs, and not before the owner's first painting.
    if (moved && FOwner && FOwner->Painted()) FOwner->DispTime();
}

void TCtlTime::ResetAll() {
    for (Integer& d : FDigit) d = 0;
    // A cleared time counts as elapsed; StartRun has to take the flag back before counting.
    FElapsed = true;
}

// Units of seconds down; a borrow runs 9, 5, 9, 5, 9 up to the tens of hours,
// which go down without limit (they are never below 0: a time of all zeros
// does not count).
void TCtlTime::Decrement() {
    FChanged = false;
    bool zero = true;
    for (Integer d : FDigit)
        if (d != 0) zero = false;
    // Elapsed is reported by the call that finds zero, not by the one that reaches it. From
    // 00:00:01 the first call gives 00:00:00 and the second sets the flag, so the zero stands for
    // one tick.
    if (zero) {
        FElapsed = true;
        return;
    }
    const TCtrlTRes res = FOwner ? FOwner->Resolution() : tcHHMMSS;
    // In the order of FDigit: tens and units of hours, minutes, seconds. The first entry is not
    // used, because the loop ends at index 0 before refilling.
    static const Integer top[6] = {9, 9, 5, 9, 5, 9};
    // A digit that falls below 0 is refilled and the next one to the left pays. From 01:00:00 the
    // seconds become 59, the minutes 59, and the hour's units go from 1 to 0, which ends the loop
    // at 00:59:59.
    for (int i = 5; i >= 0; --i) {
        --FDigit[i];
        // A field's tens move only together with its units, so watching the units of the shown
        // fields is enough. With tcHHMM this is true once a minute, and TimerExpired redraws no
        // more often.
        if (i == 5 && ShowsSeconds(res)) FChanged = true;
        if (i == 3 && ShowsMinutes(res)) FChanged = true;
        if (i == 1 && ShowsHours(res)) FChanged = true;
        if (FDigit[i] >= 0 || i == 0) break;
        FDigit[i] = top[i];
    }
}

// The six digits read as one decimal number, not a count of seconds: 01:30:00 gives 13000.
// TimerExpired compares two such numbers for equality.
Integer TCtlTime::GetValue() const {
    return FDigit[0] * 100000 + FDigit[1] * 10000 + FDigit[2] * 1000 + FDigit[3] * 100 + FDigit[4] * 10 +
           FDigit[5];
}

// First is the index of the field's tens: 0, 2 or 4. A Value of 7 is stored as 0 and 7, and the
// callers have checked the range. Nothing is redrawn when both digits stay.
void TCtlTime::SetField(int First, Integer Value) {
    const Integer tens = Value / 10, units = Value % 10;
    if (tens == FDigit[First] && units == FDigit[First + 1]) return;
    FDigit[First] = tens;
    FDigit[First + 1] = units;
    if (FOwner && FOwner->Painted()) FOwner->DispTime();
}

// Ignored when out of range, without an owner, or when the resolution hides the field. A hidden
// field thus keeps its digits; ResetAll is what clears it.
void TCtlTime::SetValueHours(Integer Value) {
    if (Value < 0 || Value > 99 || !FOwner || !ShowsHours(FOwner->Resolution())) return;
    SetField(0, Value);
}

void TCtlTime::SetValueMinutes(Integer Value) {
    if (Value < 0 || Value > 59 || !FOwner || !ShowsMinutes(FOwner->Resolution())) return;
    SetField(2, Value);
}

void TCtlTime::SetValueSeconds(Integer Value) {
    if (Value < 0 || Value > 59 || !FOwner || !ShowsSeconds(FOwner->Resolution())) return;
    SetField(4, Value);
}

// ---------------------------------------------------------------------------
// TCtrlTimer: construction and properties
// ---------------------------------------------------------------------------
TCtrlTimer::TCtrlTimer(TComponent* AOwner) : TRahmen(AOwner), FAlive(std::make_shared<bool>(true)) {
    SetBounds(Left(), Top(), 310, 90);
    Font()->SetSize(18);
    FColBack = clMaroon;
    // Index 0 is the time the count starts from, 1 to 3 are the trigger times. The control owns
    // them and deletes them in its destructor.
    for (TCtlTime*& t : FTimes) t = new TCtlTime(this);
    // The count runs on this copy, so the start time survives for the next run.
    FRunning = new TCtlTime(this);
    FDisp = new TDigDisplay;
    // MouseMove returns to this cursor when the mouse is not over a digit.
    FSavedCursor = Cursor();
    FTimerId = AddTimer([this](TObject* Sender) { TimerExpired(Sender); });
    FBlinkId = AddBlinker([this](TObject* Sender) { Blinker(Sender); });
    // An empty rectangle contains no point, so HitTest finds no digit before Paint has placed
    // them.
    for (int i = 0; i < 6; ++i) FHalfUp[i] = FHalfDown[i] = TRect(-1, -1, -1, -1);
}

TCtrlTimer::~TCtrlTimer() {
    *FAlive = false;
    // Timer and blinker go before the objects that their callbacks use.
    DisableTimer(FTimerId);
    RemoveTimer(FTimerId);
    RemoveTimer(FBlinkId);
    delete FDisp;
    FDisp = nullptr;
    for (TCtlTime*& t : FTimes) {
        delete t;
        t = nullptr;
    }
    delete FRunning;
    FRunning = nullptr;
}

int TCtrlTimer::DigitCount(TCtrlTRes Res) {
    switch (Res) {
        case tcHH:
        case tcMM:
        case tcSS: return 2;
        case tcHHMM:
        case tcMMSS: return 4;
        case tcHHMMSS: return 6;
    }
    return 6;
}

void TCtrlTimer::StyleChanged(TObject*) { Invalidate(); }

void TCtrlTimer::SetResolution(TCtrlTRes Value) {
    if (Value == FResolution) return;
    FResolution = Value;
    // While Reading() holds, the times are left as they are; otherwise a new resolution clears the
    // start time and the three trigger times, as their setters cannot reach hidden fields.
    if (Reading()) return;
    for (TCtlTime* t : FTimes) t->ResetAll();
    Invalidate();
}

void TCtrlTimer::SetMode(tCtrlTMode Value) {
    // The elapsed mode cannot be set from here; it is entered in WMElapsed when the count ends.
    if (Value == FMode || Value == elapsed) return;
    // The mode is stored before the event, so a handler reads the new one. The three trigger modes
    // fire nothing. The count-down's timer is not touched here; StartRun and MouseDown switch it.
    FMode = Value;
    const std::shared_ptr<bool> alive = FAlive;
    switch (Value) {
        case reset: Fire(OnReset, this); break;
        case run: Fire(OnStart, this); break;
        case stop: Fire(OnStop, this); break;
        default: break;
    }
    // The handler may have destroyed the control, so the buttons are drawn only if it is still
    // there.
    if (!*alive) return;
    DrawButtons();
}

void TCtrlTimer::SetCaption(const std::string& Value) {
    FCaption = Value;
    DrawCaption();
}

void TCtrlTimer::SetDispItalic(Boolean Value) {
    FDispItalic = Value;
    if (FDisp) FDisp->Italic = Value;
    Invalidate();
}

void TCtrlTimer::SetShape(TmShapeType Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

void TCtrlTimer::SetColSegm(TColor Value) {
    if (Value == FColSegm) return;
    FColSegm = Value;
    Invalidate();
}

void TCtrlTimer::SetCaptCol(TColor Value) {
    if (Value == FCaptCol) return;
    FCaptCol = Value;
    Invalidate();
}

void TCtrlTimer::SetModeColor(TColor Value) {
    if (Value == FModeColor) return;
    FModeColor = Value;
    Invalidate();
}

// Decides both what the display shows and what a click on a digit edits. Run, stop and elapsed
// show the running count.
TCtlTime* TCtrlTimer::ShownTime() const {
    switch (FMode) {
        case reset: return FTimes[0];
        case trig1: return FTimes[1];
        case trig2: return FTimes[2];
        case trig3: return FTimes[3];
        default: return FRunning;
    }
}

// Digit counts from 1 at the left, the arrays from 0. A digit that is not shown gives the same
// empty rectangle as one out of range.
TRect TCtrlTimer::DigitHalf(int Digit, bool Upper) const {
    if (Digit < 1 || Digit > 6) return TRect(-1, -1, -1, -1);
    return Upper ? FHalfUp[Digit - 1] : FHalfDown[Digit - 1];
}

TRect TCtrlTimer::ButtonRect(tCtrlTBtns Button) const {
    switch (Button) {
        case CBtnRun: return FBtnRect[0];
        case CBtnStop: return FBtnRect[1];
        case CBtnRes: return FBtnRect[2];
        case CBtnTrig: return FBtnRect[3];
        default: return TRect(-1, -1, -1, -1);
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
std::string TCtrlTimer::TimeText(const TCtlTime* T) const {
    // Field F has its tens at index 2 * F and its units after it. Each digit must be 0 to 9 to
    // give one character, so five minutes and thirty seconds in tcMMSS give "05:30".
    auto field = [T](int F) {
        std::string s;
        s += static_cast<char>('0' + T->Digit(2 * F));
        s += static_cast<char>('0' + T->Digit(2 * F + 1));
        return s;
    };
    switch (FResolution) {
        case tcHH: return field(0);
        case tcMM: return field(1);
        case tcSS: return field(2);
        case tcHHMM: return field(0) + ":" + field(1);
        case tcMMSS: return field(1) + ":" + field(2);
        case tcHHMMSS: return field(0) + ":" + field(1) + ":" + field(2);
    }
    return std::string();
}

void TCtrlTimer::DispTime() {
    // The cells are laid out by Init in Paint, so nothing can be shown before the first painting.
    if (!FPainted || !FDisp) return;
    FDisp->PaintStr(TimeText(ShownTime()), Canvas(), FColSegm);
}

void TCtrlTimer::DrawCaption() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    C->Font()->SetColor(FCaptCol);
    // The old caption is wiped with the background colour first; the text itself is then written
    // with a clear brush.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBgnd);
    C->FillRect(FCaptRect);
    C->Brush()->SetStyle(bsClear);
    C->TextRect(FCaptRect, FCaptOrigin.X, FCaptOrigin.Y, FCaption);
}

void TCtrlTimer::DrawButtons() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    const bool trig = TriggerMode(FMode);
    for (int i = 0; i < 4; ++i) {
        bool down;
        TColor col;
        if (trig) {
            // In a trigger mode the button of the time being edited stays down; the fourth, which
            // leads back to reset, is never down.
            down = (i == 0 && FMode == trig1) || (i == 1 && FMode == trig2) || (i == 2 && FMode == trig3);
            col = FModeColor;
        } else {
            switch (i) {
                case 0:
                    down = FMode == run;
                    col = FModeColor;
                    break;
                case 1:
                    down = FMode == stop;
                    col = (FMode == run || FMode == stop) ? FModeColor : clGray;
                    break;
                case 2:
                    down = FMode == reset;
                    col = FModeColor;
                    break;
                default:
                    down = false;
                    // Outside the trigger modes this button works only in reset, as MouseDown has
                    // it, and is gray otherwise.
                    col = FMode == reset ? FModeColor : clGray;
                    break;
            }
        }
        const TRect face = DrawButtonFace(C, FBtnRect[i], 1, bsNew, true, down, false);
        C->Font()->SetColor(col);
        C->TextRect(face, face.Left, face.Top, trig ? TrigCaption[i] : PlainCaption[i]);
    }
}

void TCtrlTimer::Blinker(TObject*) {
    // Blinking is confined to the elapsed mode. The text already on the display is painted again
    // in one of two colours, so no time is read here.
    if (!FPainted || FMode != elapsed || !FDisp) return;
    FDisp->PaintStr(FDisp->GetString(), Canvas(), BlinkHigh ? FColElapsed : FColSegm);
}

void TCtrlTimer::Paint() {
    // 1. The bevels are fixed.
    FBevelIn = bvNone;
    FBevWidth = 2;
    FBordWidth = 2;
    TRahmen::Paint();
    TCanvas* C = Canvas();
    if (!C) return;
    const int W = Width(), H = Height();
    TRect work = WorkRect;
    const int oldTop = work.Top;

    // 2. The right column.
    FColumn = TRect(W - 14 * H / 20, 0, work.Right - 1 - (FBordRight ? 0 : 4), 0);

    // 3. The display area.
    const int q = H / 5, side = 35 * q / 10, g = H / 20;
    // At a height of 90, q is 18, side 63 and g 4: the right edge moves in by 67 pixels with a
    // right border and by 71 without. That leaves room for the button column.
    work.Right -= side + g + (FBordRight ? 0 : 4);
    work.Left += g + (FBordLeft ? 0 : 4);
    work.Top += H / 8 + (FBordTop ? 0 : 4);
    work.Bottom -= g + (FBordBottom ? 0 : 4);
    // The column takes its top and bottom from the display area, so this must follow the shrinking
    // of work.
    FColumn.Top = work.Top;
    FColumn.Bottom = work.Bottom;

    // 4. The maker's mark.
    C->SetFont(Font());
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clGray);
    C->Font()->SetHeight(-9);
    C->Font()->SetStyle({});
    C->Font()->SetName("Arial");
    C->TextOut(work.Left - 3, oldTop - 1, BrakonStr);
    // Only the colour goes back here; height and style are set anew for the labels in step 8.
    C->Font()->SetColor(Font()->Color());

    // 5. Background of the display area.
    if (FColBack != clSilver) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetColor(clWhite);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FColBack);
        if (FShape == smtRectangle)
            C->Rectangle(work);
        else
            C->RoundRect(work.Left, work.Top, work.Right, work.Bottom, q, q);
    }

    // 6. The button column, sunk, with the four buttons from the top.
    {
        // Frame3D shrinks the rectangle it is given, so it works on a copy and FColumn keeps its
        // full size for the lines below.
        TRect frame = FColumn;
        Frame3D(C, frame, clGray, clWhite, 1);
        const int bh = (FColumn.Height() - 4) / 4;
        const int l = FColumn.Left + 3, r = FColumn.Right - 3;
        int top = FColumn.Top + 2;
        for (int i = 0; i < 4; ++i) {
            // Each button ends one pixel before the next begins. The last runs to the bottom and
            // takes up what the division left over: a column 75 high has buttons starting at 2,
            // 19, 36 and 53, the last ending at 74.
            FBtnRect[i] = TRect(l, top, r, i == 3 ? FColumn.Bottom - 1 : top + bh - 1);
            top += bh;
        }
    }

    // 7. The cells.
    for (int i = 0; i < 6; ++i) FHalfUp[i] = FHalfDown[i] = TRect(-1, -1, -1, -1);
    const int s = q / 3;
    FCellsRect = TRect(work.Left + s, work.Top + s + 2, work.Right - s, work.Bottom - s);
    const int n = DigitCount(FResolution);
    FDisp->Italic = FDispItalic;
    FDisp->Init(FCellsRect, n, FColBack);

    // 8. Labels, grooves and the digit halves.
    const int t0 = oldTop + (FBordTop ? 0 : 4);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBgnd);
    // The labels take seven tenths of the space above the cells.
    C->Font()->SetHeight(std::abs(FCellsRect.Top - t0) * 7 / 10);
    C->Font()->SetStyle({fsBold});
    const int cw = FCellsRect.Width();
    const int m = FCellsRect.Height() / 8;
    const int mid = FCellsRect.Top + FCellsRect.Height() / 2;
    // The right edge of digit i, counted from 1. Multiplying before dividing keeps rounding errors
    // from adding up: with a width of 200 and six digits the edges are 33, 66, 100, 133, 166 and
    // 200.
    auto xAt = [&](int i) { return FCellsRect.Left + cw * i / n; };
    for (int i = 1; i <= n; ++i) {
        // The halves leave a dead strip of m above and below the middle and one of m at the
        // digit's right, so that a click near a border does not hit the wrong half. Upwards and
        // downwards they reach to the edge of the display area.
        FHalfUp[i - 1] = TRect(xAt(i - 1), work.Top, xAt(i) - m, mid - m);
        FHalfDown[i - 1] = TRect(xAt(i - 1), mid + m, xAt(i) - m, work.Bottom);
    }
    // i is the first digit of each pair, 1, 3 and 5, which makes i / 2 the group 0, 1 and 2. Its
    // right edge is the middle of the pair, and the label is centred there.
    for (int i = 1; i <= n; i += 2) {
        const int f = FieldOfGroup(FResolution, i / 2);
        if (f < 0) continue;
        const std::string label = FieldLabel[f];
        C->TextOut(xAt(i) - C->TextWidth(label) / 2, t0 / 2, label);
    }
    // A single field has nothing to be parted from.
    if (n > 2) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetMode(pmCopy);
        for (int i : {2, 4}) {
            // The groove lies a seventh of a digit's width to the left of the digit's edge, 6
            // pixels for a width of 42. A gray line with a white one beside it makes it look
            // engraved.
            const int x = xAt(i) - (cw / n) / 7;
            C->Pen()->SetColor(clGray);
            C->MoveTo(x, 1);
            C->LineTo(x, work.Top - 1);
            C->MoveTo(x, H - 1);
            C->LineTo(x, work.Bottom - 1);
            C->Pen()->SetColor(clWhite);
            C->MoveTo(x + 1, 1);
            C->LineTo(x + 1, work.Top - 1);
            C->MoveTo(x + 1, H - 1);
            C->LineTo(x + 1, work.Bottom - 1);
        }
    }

    // 9. Caption, time and buttons.
    const int fh = std::abs(C->Font()->Height());
    FCaptRect = TRect(FColumn.Left, work.Top - fh, FColumn.Right, work.Top);
    FCaptOrigin = TPoint(FCaptRect.Left, FCaptRect.Top);
    // The three drawing methods below return at once without this flag; all rectangles they use
    // are set by now.
    FPainted = true;
    DispTime();
    DrawCaption();
    DrawButtons();
    Fire(OnRepaint, this);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
tCtrlTBtns TCtrlTimer::HitTest(int X, int Y) const {
    const TPoint p(X, Y);
    for (int i = 0; i < 6; ++i) {
        // The codes alternate, upper half before lower half, from the first digit to the sixth:
        // the upper half of the third digit is CBtn1U + 4. MouseDown reverses this sum, so the
        // order in the enumeration must stay.
        if (PtInRect(FHalfUp[i], p)) return static_cast<tCtrlTBtns>(CBtn1U + 2 * i);
        if (PtInRect(FHalfDown[i], p)) return static_cast<tCtrlTBtns>(CBtn1D + 2 * i);
    }
    if (PtInRect(FBtnRect[0], p)) return CBtnRun;
    if (PtInRect(FBtnRect[2], p)) return CBtnRes;
    if (PtInRect(FBtnRect[1], p)) return CBtnStop;
    if (PtInRect(FBtnRect[3], p)) return CBtnTrig;
    return CBtn0;
}

void TCtrlTimer::MouseMove(TShiftState, int X, int Y) {
    if (!FPainted) return;
    const tCtrlTBtns b = HitTest(X, Y);
    // MouseDown takes its target from here and not from its own coordinates.
    if (b != FBtn) FBtn = b;
    const bool digit = b >= CBtn1U && b <= CBtn6D;
    if (digit) {
        // The up-and-down cursor appears only in the modes in which a digit can be set.
        if (FMode == reset || TriggerMode(FMode)) SetCursor(crSizeNS);
    } else {
        SetCursor(FSavedCursor);
    }
}

// All actions happen on the press.
void TCtrlTimer::MouseUp(TMouseButton, TShiftState, int, int) {}

void TCtrlTimer::StartRun() {
    TCtlTime* s = FTimes[0];
    // Fields the resolution hides are zero, not left from an earlier count.
    FRunning->ResetAll();
    FRunning->SetValueHours(s->ValueHours());
    FRunning->SetValueMinutes(s->ValueMinutes());
    FRunning->SetValueSeconds(s->ValueSeconds());
    // ResetAll has set the flag, and with it still set the first tick would end the count at once.
    FRunning->SetElapsed(false);
    const std::shared_ptr<bool> alive = FAlive;
    SetMode(run);
    if (!*alive) return;
    // The timer starts after the OnStart handler has returned, so the first second is counted from
    // then.
    EnableTimer(FTimerId, SecondMs);
}

// The upper half adds one, the lower half takes one, on the digit's field;
// each digit wraps within its range, except that the upper half of the
// second digit of a minutes or seconds display stops at 9.
void TCtrlTimer::DigitClick(int Digit, bool Up) {
    const int n = DigitCount(FResolution);
    if (Digit < 1 || Digit > n) return;
    TCtlTime* t = ShownTime();
    // Two digits make a group: in tcMMSS digit 3 belongs to group 1, which is the seconds, and its
    // index in the time is 4.
    const int f = FieldOfGroup(FResolution, (Digit - 1) / 2);
    if (f < 0) return;
    const bool tensDigit = (Digit - 1) % 2 == 0;
    const int idx = 2 * f + (tensDigit ? 0 : 1);
    // Tens of minutes and seconds end at 5; tens of hours and all units end at 9.
    const int maxDigit = (tensDigit && f > 0) ? 5 : 9;
    int d = t->Digit(idx) + (Up ? 1 : -1);
    if (d > maxDigit) {
        const bool stops = Digit == 2 && (FResolution == tcMM || FResolution == tcMMSS || FResolution == tcSS);
        d = stops ? maxDigit : 0;
    } else if (d < 0) {
        d = maxDigit;
    }
    // The setters take a whole field, so the changed digit is joined with its neighbour. Tens up
    // on 47 minutes gives 57 and, once more, 07; nothing is carried into another digit.
    const int tens = tensDigit ? d : t->Digit(2 * f);
    const int units = tensDigit ? t->Digit(2 * f + 1) : d;
    const Integer v = tens * 10 + units;
    switch (f) {
        case 0: t->SetValueHours(v); break;
        case 1: t->SetValueMinutes(v); break;
        default: t->SetValueSeconds(v); break;
    }
}

void TCtrlTimer::MouseDown(TMouseButton, TShiftState, int, int) {
    if (!FPainted) return;
    const std::shared_ptr<bool> alive = FAlive;
    // Tells whether the display has to be refreshed at the end; a press without effect clears it.
    bool acted = true;
    switch (FBtn) {
        case CBtnRun:
            switch (FMode) {
                case reset:
                // Both begin again from the start time, whereas a run after stop goes on with the
                // count where it stood.
                case elapsed: StartRun(); break;
                case stop:
                    SetMode(run);
                    if (*alive) EnableTimer(FTimerId, SecondMs);
                    break;
                case run: acted = false; break;
                // The modes left over are the three trigger modes, in which this button selects
                // the first trigger time.
                default: SetMode(trig1); break;
            }
            break;
        case CBtnStop:
            switch (FMode) {
                case run:
                case elapsed:
                    // SetMode runs the OnStop handler, so the timer is switched off only if the
                    // control still exists.
                    SetMode(stop);
                    if (*alive) DisableTimer(FTimerId);
                    break;
                case reset:
                case stop: acted = false; break;
                default: SetMode(trig2); break;
            }
            break;
        case CBtnRes:
            switch (FMode) {
                case run:
                case stop:
                // The timer may still be ticking after this; TimerExpired ignores ticks outside
                // run.
                case elapsed: SetMode(reset); break;
                case reset: acted = false; break;
                default: SetMode(trig3); break;
            }
            break;
        case CBtnTrig:
            // The same button enters the setting of trigger times and leaves it again.
            if (FMode == reset)
                SetMode(trig1);
            else if (TriggerMode(FMode))
                SetMode(reset);
            else
                acted = false;
            break;
        case CBtn0: acted = false; break;
        default:
            if (FMode == reset || TriggerMode(FMode)) {
                // Undoes the sum in HitTest: an i of 5 gives digit 5 / 2 + 1 = 3 and, being odd,
                // its lower half.
                const int i = FBtn - CBtn1U;
                DigitClick(i / 2 + 1, i % 2 == 0);
            } else {
                MessageBeep(1);
                acted = false;
            }
            break;
    }
    // SetMode redraws the buttons only, yet a new mode can bring another time onto the display.
    if (acted && *alive) DispTime();
}

// ---------------------------------------------------------------------------
// The count-down
// ---------------------------------------------------------------------------
void TCtrlTimer::TimerExpired(TObject*) {
    if (FMode != run) return;
    const std::shared_ptr<bool> alive = FAlive;
    FRunning->Decrement();
    if (FRunning->Elapsed()) {
        // The beep is that of the start time, not of the running copy, whose beep StartRun does
        // not set. A negative number means silence.
        if (FTimes[0]->Beep() >= 0) MessageBeep(static_cast<UINT>(FTimes[0]->Beep()));
        // SendMessage returns only after WndProc has dealt with the message, so OnElapsed has
        // already run and the control may be gone; hence the immediate return.
        SendMessage(Handle(), WM_USER, 0, 0);
        return;
    }
    const Integer now = FRunning->GetValue();
    // All three are tested on each tick, so equal trigger times fire one after the other. A
    // trigger time of zero fires on the tick that reaches zero, one tick before the count is
    // reported as elapsed.
    for (int i = 1; i <= 3; ++i) {
        if (now != FTimes[i]->GetValue()) continue;
        if (FTimes[i]->Beep() >= 0) MessageBeep(static_cast<UINT>(FTimes[i]->Beep()));
        SendMessage(Handle(), WM_USER, static_cast<WPARAM>(i), 0);
        // The trigger's handler has run inside SendMessage and may have destroyed the control
        // together with FTimes.
        if (!*alive) return;
    }
    if (FRunning->Changed()) DispTime();
}

void TCtrlTimer::WndProc(TMessage& Message) {
    // The control's own message, sent by TimerExpired, ends here and does not reach the base
    // class.
    if (Message.Msg == WM_USER) {
        WMElapsed(Message);
        return;
    }
    TRahmen::WndProc(Message);
}

void TCtrlTimer::WMElapsed(TMessage& Message) {
    switch (Message.WParam) {
        case 0:
            DisableTimer(FTimerId);
            // Written directly, because SetMode refuses this value. From now on Blinker is active
            // and ShownTime still gives the running count, which stands at zero.
            FMode = elapsed;
            DrawButtons();
            DispTime();
            // Fired after the drawing, so a handler sees the finished state and may destroy the
            // control; nothing is touched afterwards.
            Fire(OnElapsed, this);
            break;
        case 1: Fire(OnTrigger1, this); break;
        case 2: Fire(OnTrigger2, this); break;
        case 3: Fire(OnTrigger3, this); break;
        default: break;
    }
}
