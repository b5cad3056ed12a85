// TPictButton: the picture key of a front panel, with a shaped key face, a
// symbol or one to three text rows, blinking content and button groups.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "SysUtils.h"
#include "Tasten.h"
#include "Windows.h"

namespace {

Boolean SquareShape(TShapeTypeT S) { return S == sstSquare || S == sstRoundSquare || S == sstCircle; }

// |D| * VExt div Ext + VOrg: the product in 64 bits, so that a very slim key
// (a logical window of millions of units) does not overflow; an empty window
// maps everything to the viewport's origin.
Integer ScaleAxis(Integer D, Integer VExt, Integer Ext, Integer VOrg) {
    if (Ext == 0) return VOrg;
    const int64_t p = static_cast<int64_t>(std::abs(static_cast<int64_t>(D))) * VExt / Ext;
    return static_cast<Integer>(p + VOrg);
}

}  // namespace

TPictButton::TPictButton(TComponent* AOwner) : TRahmen(AOwner), IButtonGroupMember(this) {
    FText0 = "Aus";
    FText1 = "Ein";
    FText2 = "Stop";
    FColBorder = clWhite;
    Font()->SetColor(clAqua);
    Font()->SetName("Arial");
    // StyleChanged joins the control's own font handling; the fitted size
    // that drawing row 0 writes back passes neither of them (no repaint).
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        const Boolean writeBack = FFontWriteBack;
        StyleChanged(Sender);
        if (!writeBack && previous) previous(Sender);
    };
    FFont1 = new TFont;
    FFont1->SetColor(clLime);
    FFont1->SetName("Arial");
    FFont2 = new TFont;
    FFont2->SetColor(clRed);
    FFont2->SetName("Arial");
    FShape = sstRoundRect;
    FColBack = clBlack;
    SetHeight(100);
    SetWidth(100);
    FTimerId = AddBlinker([this](TObject*) { TimerExpired(); });
    FSymbol = new TBitmap;
}

TPictButton::~TPictButton() {
    delete FFont1;
    delete FFont2;
    FFont1 = FFont2 = nullptr;
    RemoveTimer(FTimerId);
    delete FSymbol;
    FSymbol = nullptr;
    // The font outlives this part of the object: no more calls into it.
    Font()->OnChange = nullptr;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------
void TPictButton::SetGroupIdx(Integer Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = std::clamp(Value, 0, 255);
}

void TPictButton::SetFont1(TFont* Value) {
    FFont1->Assign(Value);
    Invalidate();
}

void TPictButton::SetFont2(TFont* Value) {
    FFont2->Assign(Value);
    Invalidate();
}

void TPictButton::SetSymbol(TBitmap* Value) {
    if (!Value) return;
    FSymbol->Assign(Value);
}

void TPictButton::SetText(const std::string& Value) {
    const string20 v(Value);
    if (FPictStyle == Picture) return;
    if (!FPainted) {
        FText0 = v;
        return;
    }
    if (v == FText0) return;
    FText0 = v;
    DrawText(true, true, true);
}

void TPictButton::SetText1(const std::string& Value) {
    const string20 v(Value);
    if (!FPainted) {
        FText1 = v;
        return;
    }
    if ((FPictStyle != twoRow && FPictStyle != threeRow) || v == FText1) return;
    FText1 = v;
    DrawText1(true, true, true);
}

void TPictButton::SetText2(const std::string& Value) {
    const string20 v(Value);
    if (!FPainted) {
        FText2 = v;
        return;
    }
    if (FPictStyle != threeRow || v == FText2) return;
    FText2 = v;
    DrawText2(true, true, true);
}

void TPictButton::SetShape(TShapeTypeT Value) {
    FShape = Value;
    Invalidate();
}

void TPictButton::SetPictStyle(TPictStyle Value) {
    FPictStyle = Value;
    Invalidate();
}

void TPictButton::SetBlinkOn(Boolean Value) {
    if (Value == FBlinkOn) return;
    FBlinkOn = Value;
    DrawTaste(Value);
}

void TPictButton::SetColBorder(TColor Value) {
    FColBorder = Value;
    Invalidate();
}

void TPictButton::StyleChanged(TObject*) {
    if (!FFontWriteBack) Invalidate();
    FFontWriteBack = false;
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------
void TPictButton::ScalePnt(Integer X, Integer Y, Integer& PX, Integer& PY) const {
    PX = ScaleAxis(X - FOrgX, FVExtX, FExtX, FVOrgX);
    PY = ScaleAxis(Y - FOrgY, FVExtY, FExtY, FVOrgY);
}

TRect TPictButton::LogicalRect(Integer L, Integer T, Integer R, Integer B) const {
    TRect r;
    ScalePnt(L, T, r.Left, r.Top);
    ScalePnt(R, B, r.Right, r.Bottom);
    return r;
}

void TPictButton::CalcTextStil() {
    if (!FPainted) return;
    switch (FPictStyle) {
        case oneRow:
        case Picture:
            FRowRect0 = FShape == sstCircle ? LogicalRect(-700, 700, 700, -700) : LogicalRect(-900, 900, 900, -900);
            break;
        case twoRow:
            FRowRect0 = LogicalRect(-900, 900, 900, 40);
            FRowRect1 = LogicalRect(-900, -40, 900, -900);
            break;
        case threeRow:
            FRowRect0 = LogicalRect(-900, 900, 900, 290);
            FRowRect1 = LogicalRect(-900, 270, 900, -270);
            FRowRect2 = LogicalRect(-900, -290, 900, -900);
            break;
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void TPictButton::Paint() {
    TRahmen::Paint();
    FPainted = true;
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());

    // The viewport: the face, a fortieth of the shorter side in.
    const Boolean tall = Height() > Width();
    const int m = tall ? Width() / 40 : Height() / 40;
    TRect vp = WorkRect;
    InflateRect(vp, -m, -m);
    FVOrgX = vp.Left;
    FVOrgY = vp.Top;
    FVExtX = vp.Right - vp.Left;
    FVExtY = vp.Bottom - vp.Top;

    if (FVExtX > 0 && FVExtY > 0) {
        // The logical window: -1000..1000 over the shorter side (each side
        // for the rectangle shapes), (0, 0) the centre, y upward.
        const Boolean square = SquareShape(FShape);
        int q;
        if (tall) {
            FOrgX = -1000;
            FExtX = 2000;
            FOrgY = square ? Round(FVExtY * 1000.0 / FVExtX) : 1000;
            FExtY = 2 * FOrgY;
            q = FVExtX / 4;
        } else {
            FOrgY = 1000;
            FExtY = 2000;
            FOrgX = square ? -Round(FVExtX * 1000.0 / FVExtY) : -1000;
            FExtX = std::abs(2 * FOrgX);
            q = FVExtY / 4;
        }

        // The outline box: the viewport, run past each side without border.
        TRect box = LogicalRect(FOrgX, FOrgY, FOrgX + FExtX, FOrgY - FExtY);
        if (!FBordRight) box.Right += q;
        if (!FBordLeft) box.Left -= q;
        if (!FBordTop) box.Top -= q;
        if (!FBordBottom) box.Bottom += q;
        FOutlineBox = box;

        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetMode(pmCopy);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(FColBorder);
        C->Brush()->SetColor(FColBack);
        C->Brush()->SetStyle(bsSolid);
        const int c = q / 2;
        // A silver key has no face of its own: it is the panel.
        if (FColBack != clSilver) {
            const TRect centred = LogicalRect(-1000, 1000, 1000, -1000);
            switch (FShape) {
                case sstRectangle: C->Rectangle(box); break;
                case sstSquare: C->Rectangle(centred); break;
                case sstRoundRect: C->RoundRect(box.Left, box.Top, box.Right, box.Bottom, c, c); break;
                case sstRoundSquare:
                    C->RoundRect(centred.Left, centred.Top, centred.Right, centred.Bottom, c, c);
                    break;
                case sstCircle:
                    C->Ellipse(centred);
                    // A round key has one text row.
                    if (FPictStyle == twoRow || FPictStyle == threeRow) FPictStyle = oneRow;
                    break;
            }
        }

        CalcTextStil();
        if (FPictStyle == Picture) {
            DrawSymbol();
        } else {
            DrawText(true, true, true);
            DrawText1(true, true, true);
            DrawText2(true, true, true);
        }
    } else {
        // A key too small for a face: nothing to lay out or draw into.
        FOutlineBox = FRowRect0 = FRowRect1 = FRowRect2 = TRect();
    }

    SetState(FPressed);
    Fire(OnRepaint, this);
}

void TPictButton::DrawSymbol() {
    TCanvas* C = Canvas();
    if (!C || FRowRect0.IsEmpty()) return;
    C->StretchDraw(FRowRect0, FSymbol);
}

void TPictButton::DrawRow(TFont* RowFont, const std::string& RowText, const TRect& R, TPoint& Pos, Boolean DrawIt,
                          Boolean FillIt, Boolean Layout, Integer Num, Integer Den, Boolean WriteBackFlag) {
    TCanvas* C = Canvas();
    if (!C || R.IsEmpty()) return;
    C->SetFont(RowFont);
    if (FFontAutom && Layout) FontAutoSize(C, R, RowText);
    if (Layout) {
        const int tw = C->TextWidth(RowText);
        const int h = std::abs(C->Font()->Height());
        Pos.X = R.Left - tw / 2 + (R.Right - R.Left) / 2;
        Pos.Y = R.Top - (h * Num) / Den + (R.Bottom - R.Top) / 2;
    }
    C->Brush()->SetColor(FColBack);
    C->Brush()->SetStyle(bsSolid);
    if (FillIt) C->FillRect(R);
    C->Brush()->SetStyle(bsClear);
    if (DrawIt) C->TextRect(R, Pos.X, Pos.Y, RowText);
    C->Brush()->SetStyle(bsSolid);

    // The fitted size goes back into the row's font; for Font the write is
    // marked so that StyleChanged does not repaint for it. An unchanged size
    // writes nothing (and leaves a height given in pixels as it is).
    const int size = C->Font()->Size();
    if (RowFont->Size() != size) {
        if (WriteBackFlag) FFontWriteBack = true;
        RowFont->SetSize(size);
    }
    if (WriteBackFlag) FFontWriteBack = false;
}

void TPictButton::DrawText(Boolean DrawIt, Boolean FillIt, Boolean Layout) {
    if (!FPainted || FPictStyle == Picture) return;
    DrawRow(Font(), FText0.str(), FRowRect0, FTextPos0, DrawIt, FillIt, Layout, 6, 10, true);
}

void TPictButton::DrawText1(Boolean DrawIt, Boolean FillIt, Boolean Layout) {
    if (!FPainted || (FPictStyle != twoRow && FPictStyle != threeRow)) return;
    DrawRow(FFont1, FText1.str(), FRowRect1, FTextPos1, DrawIt, FillIt, Layout, 2, 3, false);
}

void TPictButton::DrawText2(Boolean DrawIt, Boolean FillIt, Boolean Layout) {
    if (!FPainted || FPictStyle != threeRow) return;
    DrawRow(FFont2, FText2.str(), FRowRect2, FTextPos2, DrawIt, FillIt, Layout, 2, 3, false);
}

void TPictButton::DrawTaste(Boolean Hide) {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    if (!C) return;
    if (Hide) {
        C->Brush()->SetColor(FColBack);
        C->Brush()->SetStyle(bsSolid);
        if (!FRowRect0.IsEmpty()) C->FillRect(FRowRect0);
        if ((FPictStyle == twoRow || FPictStyle == threeRow) && !FRowRect1.IsEmpty()) C->FillRect(FRowRect1);
        if (FPictStyle == threeRow && !FRowRect2.IsEmpty()) C->FillRect(FRowRect2);
        return;
    }
    if (FPictStyle == Picture) {
        DrawSymbol();
        return;
    }
    DrawText(true, false, false);
    DrawText1(true, false, false);
    DrawText2(true, false, false);
}

void TPictButton::TimerExpired() {
    if (!FPainted || !FBlinkOn) return;
    DrawTaste(BlinkHigh);
    ForceUpDate(Handle());
}

// ---------------------------------------------------------------------------
// Button and group behaviour
// ---------------------------------------------------------------------------
void TPictButton::SetBtnDown(Boolean Value) {
    if (Value == FPressed) return;
    SetState(Value);
    DrawTaste(FBlinkOn);
    UpdateExclusive();
}

void TPictButton::UpdateExclusive() {
    if (FPressed && FGroupIndex != 0 && Parent()) BroadcastButtonPressed();
}

void TPictButton::CMButtonPressed(TMessage& Message) {
    if (PressedByOther(Message)) SetBtnDown(false);
}

void TPictButton::WndProc(TMessage& Message) {
    if (Message.Msg == CM_BUTTONPRESSED) {
        CMButtonPressed(Message);
        return;
    }
    TRahmen::WndProc(Message);
}

void TPictButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A pressed member cannot be clicked up while its parent owns a picture
    // button of its group (a form owns its buttons; a panel owns none).
    if (FGroupIndex != 0 && Parent() && !FAllowAllUp && FPressed &&
        CountMembers<TPictButton>(Parent(), FGroupIndex) > 0)
        return;
    TRahmen::MouseDown(Button, Shift, X, Y);
    UpdateExclusive();
}

void TPictButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TRahmen::MouseUp(Button, Shift, X, Y);
}
