// TMultiBmp: one picture of a strip of equally wide pictures, selected,
// animated or blinking; a push or toggle button and a button-group member.
#include <algorithm>
#include <limits>

#include "SysUtils.h"
#include "Tasten.h"
#include "Windows.h"

namespace {

// Milliseconds between two animation steps.
Word StepPeriod(tAnimSpeed Speed) { return Word(1000 / (10 - Integer(Speed))); }

// A speed outside the enumeration (a cast integer) is held to its ends.
tAnimSpeed ValidSpeed(tAnimSpeed Speed) {
    // The clamp needs an10Ticks to be the lowest and an1Ticks the highest value. StepPeriod
    // divides by 10 minus the speed, so a speed of 10 must not get through; a speed of 6 gives 250
    // ms.
    return static_cast<tAnimSpeed>(std::clamp(Integer(Speed), Integer(an10Ticks), Integer(an1Ticks)));
}

constexpr Word BlinkPeriod = 300;

}  // namespace

TMultiBmp::TMultiBmp(TComponent* AOwner) : TGroupButton(AOwner), FAlive(std::make_shared<bool>(true)) {
    SetColBack(clSilver);
    FAutoSize = false;
    FAnimSpeed = an4Ticks;
    FColTransp = clOlive;
    FGlyphNums = 2;
    FGlyphSel = 1;
    SetHeight(30);
    SetWidth(30);
    SetBevWidth(1);
    SetBordWidth(1);
    FTimerId = AddTimer([this](TObject*) { TimerExpired(); });
    FGlyph = new TBitmap;
    FMaskedGlyph = new TBitmap;
}

// The flag is cleared first, so that a WMDrawGlyph still running further up the stack learns from
// its own copy that the object is gone. The timer is removed before the pictures it would draw are
// deleted.
TMultiBmp::~TMultiBmp() {
    *FAlive = false;
    RemoveTimer(FTimerId);
    delete FGlyph;
    delete FMaskedGlyph;
    FGlyph = nullptr;
    FMaskedGlyph = nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TMultiBmp::SetColTransp(TColor Value) {
    FColTransp = Value;
    Invalidate();
}

// A picture that cannot be assigned leaves the control empty with a beep, and the exception does
// not reach the caller.
void TMultiBmp::SetGlyph(TBitmap* Value) {
    FGlyph->Assign(nullptr);
    try {
        FGlyph->Assign(Value);
    } catch (...) {
        MessageBeep(0xFFFF);
        FGlyph->Assign(nullptr);
    }
    Invalidate();
}

void TMultiBmp::SetAutoSize(Boolean Value) {
    FAutoSize = Value;
    Invalidate();
}

void TMultiBmp::SetGlyphMode(Boolean Value) {
    FGlyphMode = Value;
    Invalidate();
}

void TMultiBmp::SetAnimSpeed(tAnimSpeed Value) {
    FAnimSpeed = ValidSpeed(Value);
    // Without animation the timer is left alone, and the stored speed takes effect at the next
    // SetAnimate(true).
    if (FAnimate) EnableTimer(FTimerId, StepPeriod(FAnimSpeed));
}

void TMultiBmp::SetAnimate(Boolean Value) {
    if (Value == FAnimate) return;
    FAnimate = Value;
    if (Value) {
        // Animation and blinking share one timer and exclude each other. The field is cleared
        // directly because SetBlinkOn would also redraw.
        FBlinkOn = false;
        EnableTimer(FTimerId, StepPeriod(FAnimSpeed));
    } else {
        EnableTimer(FTimerId, BlinkPeriod);
    }
}

void TMultiBmp::SetBlinkOn(Boolean Value) {
    if (Value == FBlinkOn) return;
    FBlinkOn = Value;
    if (Value) {
        FAnimate = false;
        EnableTimer(FTimerId, BlinkPeriod);
    }
    // Value is passed as Hide: blinking starts with the picture hidden, and switching it off
    // brings the picture back at once.
    DrawTaste(Value);
}

// Before the first paint the number is kept without an upper check and also remembered as the
// picture for the enabled state. Afterwards it wraps modulo FGlyphNums + 1, and anything below 1
// becomes 1: with four pictures, 4 stays 4, 5 becomes 1 and 7 becomes 2.
void TMultiBmp::SetGlyphSel(Integer Value) {
    if (Value == FGlyphSel) return;
    if (!FPainted)
        FEnabledSel = Value;
    else
        Value = Value % (FGlyphNums + 1);
    if (Value < 1) Value = 1;
    FGlyphSel = Value;
    DrawGlyph();
}

// Adding 1 to the largest Integer would overflow, so that one case is calculated in long long and
// wrapped here, in the way SetGlyphSel does it.
Integer TMultiBmp::FollowingSel() const {
    if (FGlyphSel < std::numeric_limits<Integer>::max()) return FGlyphSel + 1;
    return static_cast<Integer>((static_cast<long long>(FGlyphSel) + 1) % (FGlyphNums + 1));
}

void TMultiBmp::NextGlyph() { SetGlyphSel(FollowingSel()); }

void TMultiBmp::SetGlyphNums(Integer Value) {
    if (Value == FGlyphNums) return;
    Value = std::clamp(Value, 1, 32);
    // Keeps the selection inside the shortened strip: with picture 5 selected, a count of 3
    // selects picture 3.
    if (FGlyphSel > Value) FGlyphSel = Value;
    FGlyphNums = Value;
    Invalidate();
}

// After the first paint a number outside 0 to FGlyphNums is ignored and the old one stays. With 0,
// CMEnabledChanged leaves the picture alone.
void TMultiBmp::SetGlyphDis(Integer Value) {
    if (!FPainted || (Value >= 0 && Value <= FGlyphNums)) FGlyphDisSel = Value;
}

// ---------------------------------------------------------------------------
// Messages and timer
// ---------------------------------------------------------------------------
void TMultiBmp::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_USER: WMDrawGlyph(Message); return;
        case CM_BUTTONPRESSED: CMButtonPressed(Message); return;
        case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
        default: TGroupButton::WndProc(Message); return;
    }
}

void TMultiBmp::TimerExpired() {
    // SendMessage returns after the message has been handled, so the drawing and any OnEndAnim
    // handler run inside this timer call.
    if (FPainted) SendMessage(Handle(), WM_USER, 0, 0);
}

void TMultiBmp::WMDrawGlyph(TMessage&) {
    if (FBlinkOn) {
        DrawTaste(BlinkHigh);
        ForceUpDate(Handle());
    } else if (FAnimate && FGlyphNums > 1) {
        // OnEndAnim fires while the last picture is still selected, before the return to picture
        // 1. The local copy of FAlive outlives the control, so it can be read even if the handler
        // has deleted it.
        if (FGlyphSel == FGlyphNums) {
            if (OnEndAnim) {
                const std::shared_ptr<bool> alive = FAlive;
                OnEndAnim(this);
                if (!*alive) return;  // the handler freed the control
            }
            SetGlyphSel(1);
        } else {
            SetGlyphSel(FollowingSel());
        }
        ForceUpDate(Handle());
    }
}

void TMultiBmp::CMEnabledChanged(TMessage& Message) {
    // The base class handles the change first. With picture 3 shown and FGlyphDisSel = 2,
    // disabling shows 2 and remembers 3, and enabling selects 3 again.
    TGroupButton::WndProc(Message);
    if (FGlyphDisSel <= 0) return;
    if (Enabled()) {
        SetGlyphSel(FEnabledSel);
    } else {
        // Remembered after the selection: before the first paint SetGlyphSel
        // would otherwise overwrite it with the disabled picture.
        const Integer shown = FGlyphSel;
        SetGlyphSel(FGlyphDisSel);
        FEnabledSel = shown;
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TMultiBmp::Paint() {
    FPainted = true;
    TGroupButton::Paint();
    FGlyphDest = WorkRect;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBack);
    // The whole work area is filled here, because DrawTaste fills at most FGlyphDest, which can be
    // smaller when the picture is centred.
    C->FillRect(FGlyphDest);
    DrawGlyph();
    SetState(FPressed);
    Fire(OnRepaint, this);
}

// With three pictures in a strip 90 wide, a stored selection of 5 gives the source 90 to 120. That
// passes the right edge, so the background is drawn instead.
Boolean TMultiBmp::SourceInStrip() const {
    return !FGlyphSrc.IsEmpty() && FGlyphSrc.Left >= 0 && FGlyphSrc.Top >= 0 && FGlyphSrc.Right <= FGlyph->Width() &&
           FGlyphSrc.Bottom <= FGlyph->Height();
}

void TMultiBmp::DrawGlyph() {
    if (!FPainted) return;
    const int W = FGlyph->Width(), H = FGlyph->Height();
    FGlyphSrc = Rect(0, 0, W, H);
    FGlyphDest = WorkRect;
    int gw = W;
    if (FGlyphNums > 1) {
        // Integer division: a strip 100 wide with three pictures gives 33 each, and the last
        // column is never shown.
        gw = W / FGlyphNums;
        // A selection stored beyond the strip (read from a stream) starts at
        // the strip's end: its rectangle lies outside and nothing is drawn.
        const long long left = std::min<long long>(static_cast<long long>(FGlyphSel - 1) * gw, W);
        FGlyphSrc.Left = static_cast<int>(left);
        FGlyphSrc.Right = FGlyphSrc.Left + gw;
    }
    // At its own size a picture is cut at the right and bottom if the work area is smaller, and
    // centred if it is larger: 20 pixels in an area of 30 start 5 from the left. With FAutoSize it
    // is stretched over the whole work area.
    if (!FAutoSize) {
        const int w = WorkRect.Width(), h = WorkRect.Height(), gh = H;
        if (w < gw) {
            FGlyphSrc.Right = FGlyphSrc.Left + w;
        } else {
            FGlyphDest.Left += (w - gw) / 2;
            FGlyphDest.Right = FGlyphDest.Left + gw;
        }
        if (h < gh) {
            FGlyphSrc.Bottom = FGlyphSrc.Top + h;
        } else {
            FGlyphDest.Top += (h - gh) / 2;
            FGlyphDest.Bottom = FGlyphDest.Top + gh;
        }
    }
    // The transparent picture is composed once at its final size, so blink ticks in DrawTaste
    // merely copy it.
    if (FGlyphMode) {
        FMaskedGlyph->SetSize(std::max(0, FGlyphDest.Width()), std::max(0, FGlyphDest.Height()));
        if (!FMaskedGlyph->Empty()) {
            TCanvas* M = FMaskedGlyph->Canvas();
            M->Brush()->SetStyle(bsSolid);
            M->Brush()->SetColor(FColBack);
            const TRect all = Rect(0, 0, FMaskedGlyph->Width(), FMaskedGlyph->Height());
            M->FillRect(all);
            if (SourceInStrip()) M->BrushCopy(all, FGlyph, FGlyphSrc, FColTransp);
        }
    }
    DrawTaste(false);
}

// Uses the rectangles and the masked picture left by DrawGlyph, so any change to the selection or
// layout has to go through DrawGlyph first.
void TMultiBmp::DrawTaste(Boolean Hide) {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColBack);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    if (Hide || !SourceInStrip())
        C->FillRect(FGlyphDest);
    else if (FGlyphMode)
        C->Draw(FGlyphDest.Left, FGlyphDest.Top, FMaskedGlyph);
    else
        C->CopyRect(FGlyphDest, FGlyph->Canvas(), FGlyphSrc);
    UpdateExclusive();
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------
void TMultiBmp::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A button its group holds down ignores the press before the base class sees it. Otherwise the
    // group is told after the base class has handled the press.
    if (HeldDownByGroup<TMultiBmp>()) return;
    TGroupButton::MouseDown(Button, Shift, X, Y);
    UpdateExclusive();
}
