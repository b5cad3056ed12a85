// The base classes TRahmen and TVandorBase: frame, bevels, border ring, face
// fill and the push / toggle button behaviour.
#include "Vandor.h"

namespace {

constexpr TColor ColLight = clWhite;   // top and left of a raised bevel
constexpr TColor ColShadow = clGray;   // bottom and right of a raised bevel

// Canvas state every ring and the face fill are drawn with.
void PrepareCanvas(TCanvas* C) {
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psClear);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
}

void Deflate(TRect& R, int n) { InflateRect(R, -n, -n); }

}  // namespace

// ---------------------------------------------------------------------------
// TFrameControl: what both base classes share
// ---------------------------------------------------------------------------
TFrameControl::TFrameControl(TComponent* AOwner) : TCustomControl(AOwner) {
    VandorEnsureInitialized();
    SetHeight(100);
    SetWidth(200);
    Font()->SetName("Arial");
    // Everything else starts as declared: ColBgnd and ColBack clSilver,
    // ColBtnBord clBlack, BevelIn bvNone, BevelOut bvRaised, both widths 2,
    // all four sides on, FontAutom and ButtonLook on, tsNone, not pressed.
}

TFrameControl::~TFrameControl() = default;

TCanvas* TFrameControl::FrameCanvas() { return FFrameBmp ? FFrameBmp->Canvas() : Canvas(); }

void TFrameControl::SetBevelIn(TPanelBevel Value) {
    if (Value == FBevelIn) return;
    FBevelIn = Value;
    Invalidate();
}

void TFrameControl::SetBevelOut(TPanelBevel Value) {
    if (Value == FBevelOut) return;
    FBevelOut = Value;
    Invalidate();
}

void TFrameControl::SetBevelWidth(Integer Value) {
    if (Value == FBevWidth) return;
    FBevWidth = std::clamp(Value, 0, 5);
    Invalidate();
}

void TFrameControl::SetBorderWidth(Integer Value) {
    if (Value == FBordWidth) return;
    FBordWidth = std::clamp(Value, 0, 5);
    Invalidate();
}

void TFrameControl::SetBordRight(Boolean Value) {
    if (Value == FBordRight) return;
    FBordRight = Value;
    Invalidate();
}

void TFrameControl::SetBordLeft(Boolean Value) {
    if (Value == FBordLeft) return;
    FBordLeft = Value;
    Invalidate();
}

void TFrameControl::SetBordTop(Boolean Value) {
    if (Value == FBordTop) return;
    FBordTop = Value;
    Invalidate();
}

void TFrameControl::SetBordBottom(Boolean Value) {
    if (Value == FBordBottom) return;
    FBordBottom = Value;
    Invalidate();
}

void TFrameControl::SetColBgnd(TColor Value) {
    if (Value == FColBgnd) return;
    FColBgnd = Value;
    Invalidate();
}

void TFrameControl::SetColBack(TColor Value) {
    if (Value == FColBack) return;
    FColBack = Value;
    Invalidate();
}

void TFrameControl::SetColBtnBord(TColor Value) {
    if (Value == FColBtnBord) return;
    FColBtnBord = Value;
    Invalidate();
}

void TFrameControl::SetSchalter(TTastStyle Value) {
    if (Value == FButtonStyle) return;
    FButtonStyle = Value;
    Invalidate();
}

void TFrameControl::SetFramed(Boolean Value) {
    if (Value == FFramed) return;
    FFramed = Value;
    Invalidate();
}

void TFrameControl::SetAutoSize(Boolean Value) {
    if (Value == FFontAutom) return;
    FFontAutom = Value;
    if (Value) Invalidate();
}

void TFrameControl::SetState(Boolean Value) {
    if (FButtonStyle != tsPushPull && ComponentState().Empty()) return;
    FPressed = Value;
    Inverse(Value);
}

void TFrameControl::SetBorders(Integer n) {
    if (!FBordRight) WorkRect.Right += n;
    if (!FBordLeft) WorkRect.Left -= n;
    if (!FBordTop) WorkRect.Top -= n;
    if (!FBordBottom) WorkRect.Bottom += n;
}

void TFrameControl::DrawBevels(Integer Width, TColor ColTopLeft, TColor ColBottomRight) {
    TCanvas* C = FrameCanvas();
    if (!C) return;
    const int L = WorkRect.Left, T = WorkRect.Top, R = WorkRect.Right, B = WorkRect.Bottom;
    const int w = Width;
    C->Brush()->SetColor(ColTopLeft);
    const TPoint topLeft[] = {{L, T}, {R, T}, {R - w, T + w}, {L + w, T + w}, {L + w, B - w}, {L, B}};
    C->Polygon(topLeft, 6);
    C->Brush()->SetColor(ColBottomRight);
    const TPoint bottomRight[] = {{R, B}, {R, T}, {R - w, T + w}, {R - w, B - w}, {L + w, B - w}, {L, B}};
    C->Polygon(bottomRight, 6);
}

void TFrameControl::Paint() {
    TCanvas* C = FrameCanvas();
    WorkRect = TRect(0, 0, Width(), Height());
    if (!C) return;
    PrepareCanvas(C);

    // Frame: round the whole control, whatever the per-side flags say.
    if ((FButtonStyle != tsNone && ButtonLook) || FFramed) {
        C->Brush()->SetColor(FColBtnBord);
        C->FrameRect(WorkRect);
        Deflate(WorkRect, 1);
    }
    // Outer bevel.
    if (FBevelOut != bvNone) {
        SetBorders(FBevWidth);
        if (FBevelOut == bvLowered)
            DrawBevels(FBevWidth, ColShadow, ColLight);
        else
            DrawBevels(FBevWidth, ColLight, ColShadow);
        Deflate(WorkRect, FBevWidth);
    }
    // Border ring.
    if (FBordWidth > 0) {
        SetBorders(FBordWidth);
        DrawBevels(FBordWidth, clSilver, clSilver);
        Deflate(WorkRect, FBordWidth);
    }
    // Inner bevel.
    if (FBevelIn != bvNone) {
        SetBorders(FBevWidth);
        if (FBevelIn == bvLowered)
            DrawBevels(FBevWidth, ColShadow, ColLight);
        else
            DrawBevels(FBevWidth, ColLight, ColShadow);
        Deflate(WorkRect, FBevWidth);
    }
    // Face. A control too small for its rings has no face left to fill.
    PrepareCanvas(C);
    C->Brush()->SetColor(FColBgnd);
    if (!WorkRect.IsEmpty()) C->FillRect(WorkRect);
}

void TFrameControl::Inverse(Boolean APressed) {
    FPressed = APressed;
    TCanvas* C = FrameCanvas();
    WorkRect = TRect(0, 0, Width(), Height());
    if (!C) return;  // nothing to draw on yet
    PrepareCanvas(C);
    if ((FButtonStyle != tsNone && ButtonLook) || FFramed) Deflate(WorkRect, 1);

    // Only one bevel changes: the outer one if there is one, else the inner one.
    TPanelBevel bevel = FBevelOut;
    if (bevel == bvNone) {
        if (FBevelIn == bvNone) return;
        bevel = FBevelIn;
        if (FBordWidth > 0) {
            SetBorders(FBordWidth);
            Deflate(WorkRect, FBordWidth);
        }
    }
    TColor a = ColLight, b = ColShadow;
    if (bevel == bvLowered) std::swap(a, b);
    if (APressed && ButtonLook) std::swap(a, b);
    SetBorders(FBevWidth);
    DrawBevels(FBevWidth, a, b);
    if (FBevelOut == bvNone) Deflate(WorkRect, FBevWidth);
}

void TFrameControl::MouseDown(TMouseButton, TShiftState, int, int) {
    switch (FButtonStyle) {
        case tsNone:
            break;
        case tsPush:
            Inverse(true);
            Fire(OnDown, this);
            break;
        case tsPushPull:
            if (FPressed) {
                Inverse(false);
                Fire(OnUp, this);
            } else {
                Inverse(true);
                Fire(OnDown, this);
            }
            break;
    }
}

void TFrameControl::MouseUp(TMouseButton, TShiftState, int, int) {
    if (FButtonStyle == tsPush) {
        Inverse(false);
        Fire(OnUp, this);
    }
    Fire(OnClick, this);
}

// ---------------------------------------------------------------------------
// TRahmen: draws on its own canvas
// ---------------------------------------------------------------------------
TRahmen::TRahmen(TComponent* AOwner) : TFrameControl(AOwner) {}

TRahmen::~TRahmen() = default;

void TRahmen::Paint() { TFrameControl::Paint(); }

// ---------------------------------------------------------------------------
// TVandorBase: draws into DrawBmp
// ---------------------------------------------------------------------------
TVandorBase::TVandorBase(TComponent* AOwner) : TFrameControl(AOwner) {
    BackBmp = new TBitmap;
    DrawBmp = new TBitmap;
    FFrameBmp = DrawBmp;
}

TVandorBase::~TVandorBase() {
    FFrameBmp = nullptr;
    delete BackBmp;
    delete DrawBmp;
    BackBmp = nullptr;
    DrawBmp = nullptr;
}

void TVandorBase::Paint() {
    BackBmp->SetSize(Width(), Height());
    DrawBmp->SetSize(Width(), Height());
    TFrameControl::Paint();
}

void TVandorBase::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A control without button style that a stored state pressed comes up again.
    if (FButtonStyle == tsNone && FPressed) Inverse(false);
    TFrameControl::MouseUp(Button, Shift, X, Y);
}
