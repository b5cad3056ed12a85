// The tape-deck control bar: state, interlock, layout, drawing and mouse.
#include "Recctrl.h"

#include <algorithm>

#include "Resources.h"
#include "SysUtils.h"
#include "Windows.h"

namespace {
// The order here is the order of the keys from left to right. Drawing, hit test and ButtonLeft all
// walk this array, so they agree on the positions.
constexpr TrcBtnType AllTypes[rcBtnCount] = {rcPlay,   rcPause,    rcStop,     rcPgPrev, rcPgNext,
                                             rcStepBack, rcStepForw, rcRecord, rcEject};
}

TRecControl::TRecControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() << csOpaque);
    LoadBitmaps();
    // Neighbouring keys share a border column, so each takes FBtnWidth - 1 pixels and the last one
    // adds 1. For nine keys, 239 / 9 + 1 gives 27.
    FBtnWidth = (240 - 1) / rcBtnCount + 1;
    SetBounds(Left(), Top(), 240, 30);
}

TRecControl::~TRecControl() {
    // The cursor clip belongs to the whole desktop, so a control destroyed with the button held
    // down would leave the pointer locked in.
    if (FClipped) ClipMouse(false);
    DestroyBitmaps();
}

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------
void TRecControl::LoadBitmaps() {
    RegisterRecCtrlBitmaps();
    FMinSize = TSize{0, 0};
    for (int b = 0; b < rcBtnCount; ++b)
        for (int s = 0; s < 3; ++s) {
            // Bitmap objects that exist are used again, so a repeated call reloads the images
            // without leaking the old objects.
            TBitmap* Bmp = FBitmaps[b][s] ? FBitmaps[b][s] : new TBitmap();
            FBitmaps[b][s] = Bmp;
            // a missing resource leaves an empty bitmap
            SetBitmapHandle(Bmp, LoadBitmap(HInstance, Format("%s_%s", {RecCtrlStateNames[s], RecCtrlButtonNames[b]})));
            Bmp->SetTransparentColor(clOlive);
            Bmp->SetTransparent(true);
            FMinSize.cx = std::max(FMinSize.cx, Bmp->Width());
            FMinSize.cy = std::max(FMinSize.cy, Bmp->Height());
        }
    // Leaves room for the key's frame around the largest image: 20 x 18 pixels would make a
    // smallest key of 28 x 22.
    FMinSize.cx += 8;
    FMinSize.cy += 4;
}

void TRecControl::DestroyBitmaps() {
    for (auto& Row : FBitmaps)
        for (TBitmap*& B : Row) {
            delete B;
            B = nullptr;
        }
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TRecControl::SetBtnVisible(TrcBtnSet Value) {
    // Members outside rcAllButtons are removed before the comparison, so they alone cause no
    // resize.
    Value = Value * rcAllButtons;
    if (Value == FBtnVisible) return;
    FBtnVisible = Value;
    Adjust();
}

void TRecControl::SetBtnEnabled(TrcBtnSet Value) {
    if (Value == FBtnEnabled) return;
    FBtnEnabled = Value;
    // FEffEnabled holds the keys that react: the enabled ones less those locked while Play or
    // Record is down. Assigning the full set here also lifts such a lock.
    FEffEnabled = Value;
    Invalidate();
}

void TRecControl::SetBtnColored(TrcBtnSet Value) {
    if (Value == FBtnColored) return;
    FBtnColored = Value;
    Invalidate();
}

void TRecControl::SetBtnDown(TrcBtnSet Value) {
    if (Value == FBtnDown) return;
    FBtnDown = Value;
    // With no key down there is nothing left to hold the interlock. No button events fire from
    // here; they come from the mouse handling.
    if (Value.Empty()) FEffEnabled = FBtnEnabled;
    Invalidate();
}

int TRecControl::VisibleButtonCount() const {
    int n = 0;
    for (TrcBtnType b : AllTypes)
        if (FBtnVisible.Contains(b)) ++n;
    // At least 1, because WMSize divides by this count even when all keys are hidden.
    return std::max(n, 1);
}

void TRecControl::Adjust() {
    // The key width stays and the control's width follows: three keys of 27 pixels need 26 * 3 + 1
    // = 79.
    SetWidth((FBtnWidth - 1) * VisibleButtonCount() + 1);
    Invalidate();
}

void TRecControl::EnableAll() { FEffEnabled = FBtnEnabled; }

int TRecControl::ButtonLeft(TrcBtnType Button) const {
    // Hidden keys take no room. With keys 27 pixels wide the third visible one starts at 52; for a
    // hidden key the result is the place it would take.
    int x0 = 0;
    for (TrcBtnType b : AllTypes) {
        if (b == Button) break;
        if (FBtnVisible.Contains(b)) x0 += FBtnWidth - 1;
    }
    return x0;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TRecControl::Paint() {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(0, 0, Width(), Height());
    for (TrcBtnType b : AllTypes)
        if (FBtnVisible.Contains(b)) DrawButton(b);
}

void TRecControl::DrawButton(TrcBtnType Button) {
    TCanvas* C = Canvas();
    if (!C) return;
    const int x0 = ButtonLeft(Button), w = FBtnWidth, H = Height();
    const bool Down = FBtnDown.Contains(Button);
    // The pen and brush are set in full because MouseUpped also calls this outside Paint.
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clSilver);
    C->Rectangle(x0, 0, x0 + w, H);
    // A light left and top edge with a grey bottom and right one makes the key look raised;
    // pressed, the left and top turn grey and the other line is left out.
    C->Pen()->SetColor(Down ? clGray : clWhite);
    C->MoveTo(x0 + 1, H - 2);
    C->LineTo(x0 + 1, 1);
    C->LineTo(x0 + w - 1, 1);
    if (!Down) {
        C->Pen()->SetColor(clGray);
        C->MoveTo(x0 + 2, H - 2);
        C->LineTo(x0 + w - 2, H - 2);
        C->LineTo(x0 + w - 2, 1);
    }
    TrcBmpState S = rbEnabled;
    // Disabled takes precedence over coloured, and a disabled control shows all its keys as
    // disabled.
    if (!Enabled() || !FEffEnabled.Contains(Button))
        S = rbDisabled;
    else if (FBtnColored.Contains(Button))
        S = rbColored;
    TBitmap* B = FBitmaps[Button][S];
    if (!B || B->Empty()) return;
    int L = x0 + w / 2 - B->Width() / 2, T = H / 2 - B->Height() / 2;
    if (Down) {
        ++L;
        ++T;
    }
    C->Draw(L, T, B);
}

// ---------------------------------------------------------------------------
// Mouse and messages
// ---------------------------------------------------------------------------
void TRecControl::ClipMouse(Boolean On) {
    if (On) {
        TRect R = FPressedRect;
        // FPressedRect is in client coordinates, while ClipCursor expects screen coordinates.
        const TPoint TL = ClientToScreen(TPoint(R.Left, R.Top));
        const TPoint BR = ClientToScreen(TPoint(R.Right, R.Bottom));
        R = TRect(TL.X, TL.Y, BR.X, BR.Y);
        ClipCursor(&R);
        FClipped = true;
    } else {
        ClipCursor(nullptr);
        FClipped = false;
    }
}

void TRecControl::DoMouseDown(int X, int Y) {
    (void)Y;
    // The old state is kept to find the events at the end. Stop pressed during Play reports Play
    // up and then Stop down, in the order of AllTypes.
    const TrcBtnSet Old = FBtnDown;
    FHasPressed = false;
    int x0 = 0;
    bool Hit = false;
    for (TrcBtnType b : AllTypes) {
        if (!FBtnVisible.Contains(b)) continue;
        // Neighbouring ranges overlap at the border, where the left key wins because the loop
        // stops at the first hit.
        if (X >= x0 && X <= x0 + FBtnWidth) {
            FPressed = b;
            Hit = true;
            break;
        }
        x0 += FBtnWidth - 1;
    }
    if (Hit) {
        if (!FEffEnabled.Contains(FPressed)) return;  // disabled or locked: ignored without a sound
        FHasPressed = true;
        const bool WasDown = FBtnDown.Contains(FPressed);
        switch (FPressed) {
            case rcPlay:
                // A second press on Play raises all keys, Pause included, and lifts the lock. The
                // first press locks all but Play, Pause and Stop.
                if (WasDown) {
                    FEffEnabled = FBtnEnabled;
                    FBtnDown = {};
                } else {
                    FEffEnabled = FBtnEnabled - TrcBtnSet{rcPgPrev, rcPgNext, rcStepBack, rcStepForw, rcRecord, rcEject};
                    FBtnDown << rcPlay;
                }
                break;
            case rcPause:
                // Pause toggles by itself and leaves the other keys and the interlock alone.
                if (WasDown)
                    FBtnDown >> rcPause;
                else
                    FBtnDown << rcPause;
                break;
            case rcStop:
            case rcEject:
                // Replacing the whole set raises Play, Record and Pause together, so the lock has
                // to go as well.
                FBtnDown = TrcBtnSet{FPressed};
                FEffEnabled = FBtnEnabled;
                break;
            case rcPgPrev:
            case rcPgNext:
            case rcStepBack:
            case rcStepForw:
                // The key replaces whatever was down; MouseUpped raises it again unless it is in
                // FLatching.
                FBtnDown = TrcBtnSet{FPressed};
                break;
            case rcRecord:
                if (WasDown) {
                    FEffEnabled = FBtnEnabled;
                    FBtnDown = {};
                } else {
                    // The counterpart of Play: here Play is locked and Record stays free, so that
                    // a second press can end it.
                    FEffEnabled = FBtnEnabled - TrcBtnSet{rcPlay, rcPgPrev, rcPgNext, rcStepBack, rcStepForw, rcEject};
                    FBtnDown << rcRecord;
                }
                break;
        }
    }
    // no key hit: the slot right of the last key
    Repaint();
    FPressedRect = TRect(x0, 0, x0 + FBtnWidth, Height());
    ClipMouse(true);
    // Events come last, when the state is complete, painted and the cursor confined, so a handler
    // sees the finished change.
    for (TrcBtnType b : AllTypes) {
        const bool Now = FBtnDown.Contains(b), Was = Old.Contains(b);
        if (Now && !Was)
            Fire(OnBtnDown, this, b);
        else if (!Now && Was)
            Fire(OnBtnUp, this, b);
    }
}

void TRecControl::MouseUpped() {
    // The clip is lifted before any test, because DoMouseDown also sets it when no key was hit.
    ClipMouse(false);
    if (!FHasPressed) return;
    FHasPressed = false;
    // a momentary key goes up again; an up that changes nothing reports nothing
    if (FLatching.Contains(FPressed) || !FEffEnabled.Contains(FPressed) || !FBtnDown.Contains(FPressed)) return;
    FBtnDown >> FPressed;
    DrawButton(FPressed);
    Fire(OnBtnUp, this, FPressed);
}

void TRecControl::WMSize(TMessage& Message) {
    // The inherited handling comes first, so that Width and Height below are the new ones.
    TCustomControl::WndProc(Message);
    const int n = VisibleButtonCount();
    // The division drops the remainder, and the control is then cut to fit: 240 pixels and nine
    // keys give 27 per key and a width of 235. SetBounds may bring another WM_SIZE, but 235 gives
    // 27 and 235 again, so it settles.
    FBtnWidth = (Width() - 1) / n + 1;
    const int W = std::max((FBtnWidth - 1) * n + 1, (FMinSize.cx - 1) * n + 1);
    const int H = std::max(Height(), FMinSize.cy);
    if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
    Message.Result = 0;
}

void TRecControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        // The second press of a quick pair arrives as a double click and must count as a press, or
        // it would be lost.
        case WM_LBUTTONDBLCLK: {
            TWMMouse M(Message);
            DoMouseDown(M.XPos, M.YPos);
            TCustomControl::WndProc(Message);  // capture, so the release comes back here
            return;
        }
        case WM_LBUTTONUP:
            MouseUpped();
            TCustomControl::WndProc(Message);
            return;
        case WM_SIZE:
            WMSize(Message);
            return;
        case CM_ENABLEDCHANGED:
            TCustomControl::WndProc(Message);
            // DrawButton picks its images by Enabled, so the keys have to be drawn again.
            Invalidate();
            return;
        default:
            TCustomControl::WndProc(Message);
    }
}
