// TCustomPanel, TBevel, TShape, TImage and TTimer.
#include "ExtCtrls.h"

#include <QApplication>

#include <algorithm>

#include "ControlsInternal.h"
#include "StdCtrlsInternal.h"
#include "Windows.h"

// ---------------------------------------------------------------------------
// TCustomPanel
// ---------------------------------------------------------------------------
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // The whole style set is replaced here, where TBevel, TShape and TImage add to the inherited
    // one. Size and colour are written as fields, so no setter runs its Realign or Invalidate
    // during construction.
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                  csDoubleClicks, csReplicatable};
    FWidth = 185;
    FHeight = 41;
    FColor = clBtnFace;
    FParentColor = false;
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    // The bevel counts in FrameSize, so turning it on or off moves the aligned children as well as
    // changing the picture. The width and border setters realign for the same reason.
    Realign();
    Invalidate();
}
void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}
void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
    // Clamped before the comparison, so setting 0 on a panel whose width is already 1 changes
    // nothing and does not repaint.
    Value = std::max(1, Value);
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}
void TCustomPanel::SetBorderWidth(TBorderWidth Value) {
    Value = std::max(0, Value);
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    // Folding other styles into bsSingle matters because FrameSize and Paint test for bsSingle
    // alone.
    if (Value != bsNone) Value = bsSingle;
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Realign();
    Invalidate();
}
void TCustomPanel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    // The alignment moves only the caption, so a repaint is enough and the children stay put.
    Invalidate();
}
void TCustomPanel::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    Invalidate();
}

// Thickness of everything drawn around the face, on each side; it has to add up the same parts
// that Paint draws. With a 3D single border, both bevels at width 2 and BorderWidth 3 it is 3 + 2
// + 2 + 2 = 9.
int TCustomPanel::FrameSize() const {
    int N = FBorderWidth;
    if (FBevelOuter != bvNone) N += FBevelWidth;
    if (FBevelInner != bvNone) N += FBevelWidth;
    if (FBorderStyle == bsSingle) N += FCtl3D ? 2 : 1;
    return N;
}

// The right and bottom edges never pass the left and top ones. In a client 10 wide with a frame of
// 6, Left is 6 and Right would be 4, so Right becomes 6 and the width is zero, not negative.
TRect TCustomPanel::GetClientAlignRect() {
    TRect R = ClientRect();
    int N = FrameSize();
    R.Left += N;
    R.Top += N;
    R.Right = std::max(R.Left, R.Right - N);
    R.Bottom = std::max(R.Top, R.Bottom - N);
    return R;
}

void TCustomPanel::WndProc(TMessage& M) {
    if (M.Msg == CM_TEXTCHANGED) {
        // A new caption needs only a repaint; the message ends here and is not passed to the base
        // class.
        Invalidate();
        return;
    }
    TCustomControl::WndProc(M);
}

// Any bevel other than bvLowered gets the raised colours, bvSpace included.
static void BevelColors(TPanelBevel B, TColor& Top, TColor& Bottom) {
    Top = B == bvLowered ? clBtnShadow : clBtnHighlight;
    Bottom = B == bvLowered ? clBtnHighlight : clBtnShadow;
}

// Works from the outside in: each Frame3D draws its ring and shrinks R by it, so the order of the
// calls is the order of the rings and R ends as the face.
void TCustomPanel::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    if (FBorderStyle == bsSingle) {
        if (FCtl3D) {
            Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
            Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
        } else {
            Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
        }
    }
    TColor Top, Bottom;
    if (FBevelOuter != bvNone) {
        BevelColors(FBevelOuter, Top, Bottom);
        Frame3D(C, R, Top, Bottom, FBevelWidth);
    }
    // The border ring is drawn in the panel's own colour, so it looks like part of the face
    // between the two bevels.
    if (FBorderWidth > 0) Frame3D(C, R, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) {
        BevelColors(FBevelInner, Top, Bottom);
        Frame3D(C, R, Top, Bottom, FBevelWidth);
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    const std::string& T = Caption();
    if (T.empty()) return;
    // A clear brush lets the caption be drawn without a filled box behind it.
    C->Brush()->SetStyle(bsClear);
    C->SetFont(Font());
    // The height of a fixed letter keeps the caption at the same place whatever its text. With R
    // from 1 to 40 and a height of 13, the line runs from (40 + 1 - 13) / 2 = 14 to 27.
    int H = C->TextHeight("W");
    R.Top = (R.Bottom + R.Top - H) / 2;
    R.Bottom = R.Top + H;
    unsigned Flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE |
                     (FAlignment == taLeftJustify ? DT_LEFT : FAlignment == taRightJustify ? DT_RIGHT : DT_CENTER);
    C->DrawText(T, R, Flags);
}

// ---------------------------------------------------------------------------
// TBevel
// ---------------------------------------------------------------------------
TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle << csReplicatable;
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}
void TBevel::SetStyle(TBevelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* C = Canvas();
    // C1 is the colour of the upper left edges and C2 of the lower right ones; raised simply swaps
    // them.
    TColor C1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor C2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    // Left and top are drawn in A, then right and bottom in Z. The two polylines share the corners
    // (R, T) and (L, B), so the outline has no gap there.
    auto Rect = [&](int L, int T, int R, int B, TColor A, TColor Z) {
        C->Pen()->SetColor(A);
        TPoint P1[] = {TPoint(L, B), TPoint(L, T), TPoint(R, T)};
        C->Polyline(P1, 3);
        C->Pen()->SetColor(Z);
        TPoint P2[] = {TPoint(R, T), TPoint(R, B), TPoint(L, B)};
        C->Polyline(P2, 3);
    };
    auto Line = [&](TColor Col, int X1, int Y1, int X2, int Y2) {
        C->Pen()->SetColor(Col);
        C->MoveTo(X1, Y1);
        C->LineTo(X2, Y2);
    };
    int W = Width(), H = Height();
    switch (FShape) {
        case bsBox: Rect(0, 0, W - 1, H - 1, C1, C2); break;
        case bsFrame:
            // Two whole outlines one pixel apart give an etched groove. At 50 by 50 the C2 outline
            // spans 1 to 49 and the C1 outline 0 to 48, drawn second so that it stays on top where
            // they cross.
            Rect(1, 1, W - 1, H - 1, C2, C2);
            Rect(0, 0, W - 2, H - 2, C1, C1);
            break;
        case bsTopLine:
            Line(C1, 0, 0, W, 0);
            Line(C2, 0, 1, W, 1);
            break;
        case bsBottomLine:
            Line(C1, 0, H - 2, W, H - 2);
            Line(C2, 0, H - 1, W, H - 1);
            break;
        case bsLeftLine:
            Line(C1, 0, 0, 0, H);
            Line(C2, 1, 0, 1, H);
            break;
        case bsRightLine:
            Line(C1, W - 2, 0, W - 2, H);
            Line(C2, W - 1, 0, W - 1, H);
            break;
        case bsSpacer: break;
    }
}

// ---------------------------------------------------------------------------
// TShape
// ---------------------------------------------------------------------------
TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle << csReplicatable;
    FWidth = 65;
    FHeight = 65;
    // Changes made directly on the objects returned by Pen() and Brush() reach the screen through
    // these handlers.
    FPen.OnChange = [this](TObject* S) { StyleChanged(S); };
    FBrush.OnChange = [this](TObject* S) { StyleChanged(S); };
}

TShape::~TShape() {
    // The handlers capture this, so they are detached before the shape is taken apart.
    FPen.OnChange = nullptr;
    FBrush.OnChange = nullptr;
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

void TShape::SetShape(TShapeType Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TShape::Paint() {
    TCanvas* C = Canvas();
    C->SetPen(&FPen);
    C->SetBrush(&FBrush);
    int PW = FPen.Width();
    // Half the pen width is kept free on each side so that a thick outline stays inside the
    // control. At 65 wide, a pen of 5 gives X = 2 and W = 61, a box from 2 to 63; a pen of 1 gives
    // 0 to 65.
    int X = PW / 2, Y = X;
    int W = Width() - PW + 1, H = Height() - PW + 1;
    // A pen of width 0 gets the same box as one of width 1.
    if (PW == 0) {
        --W;
        --H;
    }
    int S = std::min(W, H);
    // The equal-sided shapes use the shorter side and are centred along the longer one. For 100 by
    // 65 with a pen of 1, S is 65 and X becomes (100 - 65) / 2 = 17.
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        X += (W - S) / 2;
        Y += (H - S) / 2;
        W = S;
        H = S;
    }
    switch (FShape) {
        case stRectangle:
        case stSquare: C->Rectangle(X, Y, X + W, Y + H); break;
        case stRoundRect:
        case stRoundSquare: C->RoundRect(X, Y, X + W, Y + H, S / 4, S / 4); break;
        case stEllipse:
        case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
    }
}

// ---------------------------------------------------------------------------
// TImage
// ---------------------------------------------------------------------------
TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FControlStyle << csReplicatable;
    FWidth = 105;
    FHeight = 105;
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::PictureChanged() {
    // Paint may itself change the graphic's transparency; reacting to that would resize or
    // invalidate the control in the middle of its own paint.
    if (FDrawing) return;
    // An empty picture leaves the control at its present size.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

TCanvas* TImage::Canvas() {
    if (!FPicture->Graphic()) {
        TBitmap B;
        B.SetSize(std::max(1, Width()), std::max(1, Height()));
        FPicture->SetGraphic(&B);
    }
    // Looked up again from the picture, since the local bitmap above is gone by now.
    auto* B = dynamic_cast<TBitmap*>(FPicture->Graphic());
    if (!B) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    return B->Canvas();
}

void TImage::SetStretch(bool Value) {
    if (FStretch == Value) return;
    FStretch = Value;
    Invalidate();
}
void TImage::SetCenter(bool Value) {
    if (FCenter == Value) return;
    FCenter = Value;
    Invalidate();
}
void TImage::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    // Without a graphic only the flag is kept; Paint applies it to whatever graphic is there
    // later.
    if (FPicture->Graphic()) FPicture->Graphic()->SetTransparent(Value);
    Invalidate();
}
void TImage::SetAutoSize(bool Value) {
    // There is no test for an equal value, so setting true again refits the control to its
    // picture. Setting false keeps the current size.
    FAutoSize = Value;
    PictureChanged();
}

// Stretch wins over Center. A 32 by 32 picture centred in 105 by 105 starts at (105 - 32) / 2 =
// 36; one 205 wide starts at -50 and overhangs both sides.
TRect TImage::DestRect() const {
    if (FStretch) return ClientRect();
    int W = FPicture->Width(), H = FPicture->Height();
    if (FCenter) return Bounds((Width() - W) / 2, (Height() - H) / 2, W, H);
    return TRect(0, 0, W, H);
}

void TImage::Paint() {
    TGraphic* G = FPicture->Graphic();
    if (!G || G->Empty()) return;
    // The qualified call is needed: TImage::Canvas is the canvas of the picture's bitmap, not the
    // surface the control is painted on.
    TCanvas* C = TGraphicControl::Canvas();
    if (!C) return;
    FDrawing = true;
    try {
        if (FTransparent != G->Transparent()) G->SetTransparent(FTransparent);
        if (auto* B = dynamic_cast<TBitmap*>(G)) B->Canvas()->Release();
        C->StretchDraw(DestRect(), G);
    } catch (...) {
        // Cleared on failure too, or every later picture change would be ignored.
        FDrawing = false;
        throw;
    }
    FDrawing = false;
}

// ---------------------------------------------------------------------------
// TTimer
// ---------------------------------------------------------------------------
namespace {
// Shared by all timers and counted up at each start, so a restarted timer has a new id.
UINT_PTR gNextTimerId = 0x7100;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindow = VandorLayer::RegisterHandle(
        [this](TMessage& M) {
            // A WM_TIMER still queued from before a restart carries the old id and is dropped; the
            // last test rejects messages while the timer is stopped.
            if (M.Msg == WM_TIMER && M.WParam == FTimerId && FTimerId) Timer();
        },
        nullptr);
    UpdateTimer();
}

TTimer::~TTimer() {
    // The timer is killed while its window is still registered, and the handler, which captures
    // this, is removed after it.
    if (FTimerId) KillTimer(FWindow, FTimerId);
    FTimerId = 0;
    if (FWindow) VandorLayer::UnregisterHandle(FWindow);
}

void TTimer::UpdateTimer() {
    if (FTimerId) KillTimer(FWindow, FTimerId);
    // The id stays 0 until SetTimer succeeds, so a failed start leaves the timer marked as
    // stopped.
    FTimerId = 0;
    // Without a QApplication the timer does not start; the next change of Enabled or Interval
    // tries again.
    if (!FEnabled || FInterval == 0 || !QApplication::instance()) return;
    UINT_PTR Id = gNextTimerId++;
    if (SetTimer(FWindow, Id, FInterval, nullptr) == 0) throw EOutOfResources("Not enough timers available");
    FTimerId = Id;
}

void TTimer::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
    // An equal value returns early, so the running period is not started over.
    if (FInterval == Value) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::Timer() {
    if (FEnabled) Fire(OnTimer, this);
}
