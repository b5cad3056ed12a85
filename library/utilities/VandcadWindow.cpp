// Vandcad: the window itself: creation, sheet, paint and the replay of the
// command list.
#include "Vandcad.h"

#include <cmath>

#include "SysUtils.h"
#include "WindowsUser.h"

namespace {

// Keeps a drawing as a list of command records and repaints it by replaying them through the
// window's own drawing methods. Paint fits the zoom window or the whole sheet into the control;
// DrawAll then draws the border, works out the sheet's pixel rectangle and passes the list, and
// last the pending record FCurRec, to DrawCmd. FStoreAll is off during a replay so that replayed
// commands are not recorded again. Other methods find the element nearest a point, restore the
// state in front of a record, move a record, and copy the canvas into bitmaps the window owns.
struct TSheetSize {
    Double W, H;
};
// Landscape width and height, indexed by the value of TNormBlatt. SetNormBlatt clamps the index to
// 0..7, so eight rows are needed; the last repeats the first, which gives values above 6 the 1189
// by 841 sheet.
constexpr TSheetSize SheetSizes[] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297},
                                     {297, 210},  {210, 148}, {148, 105}, {1189, 841}};

// An enumerated operand read back from a record: false when it is no member.
template <class E>
bool EnumOp(Double V, int Last, E& Out) {
    // The fraction is cut off, so 2.9 is read as member 2, while -1 and Last + 1 are refused. Out
    // is not written on failure.
    const Integer i = Trunc(V);
    if (i < 0 || i > Last) return false;
    Out = E(i);
    return true;
}

}  // namespace

TDrawWin::TDrawWin(TComponent* AOwner) : TRahmen(AOwner) {
    FStrokeSet = new TStrokeSet(this);
    SetHeight(200);
    SetWidth(400);
    FPrintW = 297;
    FPrintH = 210;
    FColDisplay = clWhite;
    NewDrawRec();
    SetNormBlatt(DIN_A4);
    FViewNum = 0;
    ParmSetup();
}

TDrawWin::~TDrawWin() {
    delete FHardCopyBmp;
    FHardCopyBmp = nullptr;
    delete FSaveBmp;
    FSaveBmp = nullptr;
    ClearList();
    delete FCurRec;
    FCurRec = nullptr;
}

void TDrawWin::SetNormBlatt(TNormBlatt Value) {
    if (Value == FNormBlatt) return;
    FNormBlatt = Value;
    const auto& s = SheetSizes[std::clamp(int(Value), 0, 7)];
    FSheetW = s.W;
    FSheetH = s.H;
    // Makes the next Paint take the zoom corners from the new sheet instead of keeping a window
    // chosen on the old one.
    FFullSize = true;
    Invalidate();
}

void TDrawWin::SetColDisp(TColor Value) {
    if (Value == FColDisplay) return;
    FColDisplay = Value;
    Invalidate();
}

void TDrawWin::SetFullSize(Boolean) {
    if (FFullSize) return;
    FFullSize = true;
    Invalidate();
}

// Hands the zoom corners to the current view and leaves full-size mode; otherwise the next Paint
// would overwrite them with the sheet's corners. It does not request a repaint itself.
void TDrawWin::SetZoomDim() {
    ScaleRec& v = Cur();
    v.X0 = FZoomX1;
    v.Y0 = FZoomY1;
    v.XRange = FZoomX2 - FZoomX1;
    v.YRange = FZoomY2 - FZoomY1;
    FFullSize = false;
}

void TDrawWin::Paint() {
    // The view setup below may run commands that write FCurRec. The copy lets DrawAll replay the
    // pending record as it stood before the paint.
    const TDrawRec current = *FCurRec;
    TRahmen::Paint();
    FDisplay = WorkRect;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColDisplay);
    c->FillRect(FDisplay);
    if (FFullSize) {
        FZoomX1 = 0;
        // The first corner has the large y: a 297 by 210 sheet gives (0, 210) and (297, 0), hence
        // XRange 297 and YRange -210. The negative range makes y run upward.
        FZoomY1 = FSheetH;
        FZoomX2 = FSheetW;
        FZoomY2 = 0;
    }
    // Done on the first paint only, because FViewsInit is set at its end; FDisplay must already
    // hold the work area.
    if (!FViewsInit) {
        ScaleSetup();
        FViewNum = 1;
        ViewSetup();
    }
    FDevLeft = FDisplay.Left;
    FDevTop = FDisplay.Top;
    FDevWidth = FDisplay.Width() - 1;
    FDevHeight = FDisplay.Height();
    if (FViewNum >= 1) {
        ScaleRec& v = Cur();
        v.X0 = FZoomX1;
        v.Y0 = FZoomY1;
        v.XRange = FZoomX2 - FZoomX1;
        v.YRange = FZoomY2 - FZoomY1;
    }
    SetAspect();
    {
        // Reads the view back after SetAspect, so the zoom corners match the range really shown
        // and the next paint starts from it.
        const ScaleRec& v = Cur();
        FZoomX1 = v.X0;
        FZoomY1 = v.Y0;
        FZoomX2 = v.X0 + v.XRange;
        FZoomY2 = v.Y0 + v.YRange;
    }
    const TCursor keep = Cursor();
    SetCursor(crHourGlass);
    *FCurRec = current;
    DrawAll();
    SetCursor(keep);
    // The snapshot from SaveWindow covers the replayed drawing until RedrawWin drops it.
    if (FSaveBmp) Canvas()->Draw(0, 0, FSaveBmp);
    FViewsInit = true;
    Fire(OnPaint, this);
}

void TDrawWin::DrawAll() {
    const TDrawRec current = *FCurRec;
    TCanvas* c = Canvas();
    FSheet = FDisplay;
    c->SetClipRect(FDisplay);
    c->Pen()->SetWidth(2);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetMode(pmCopy);
    const Double w = FSheetW, h = FSheetH;
    const Double border[4][4] = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
    for (const auto& l : border) {
        if (l[0] == 0 && l[1] == 0 && l[2] == 0 && l[3] == 0) continue;
        Integer a, b, x, y;
        ScalePoint(l[0], l[1], a, b);
        ScalePoint(l[2], l[3], x, y);
        c->MoveTo(a, b);
        c->LineTo(x, y);
    }
    Integer l, t, r, b;
    ScalePoint(0, 0, l, t);
    ScalePoint(w, h, r, b);
    c->Pen()->SetWidth(1);
    c->NoClip();
    // With y running upward, sheet corner (0, 0) lies below (w, h) on the screen, so t comes out
    // greater than b and must be swapped.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Lies one pixel inside the scaled corners: 10 and 300 become 11 and 299. RedrawWin fills this
    // rectangle and ClipMouse confines the pointer to it.
    FSheet = TRect(l + 1, t + 1, r - 1, b - 1);
    ViewSetup();
    if (FList.empty()) return;
    const Boolean store = FStoreAll;
    FStoreAll = false;
    ClipOn();
    // DrawCmd takes i by reference and moves it past a continuation record it has consumed.
    for (size_t i = 0; i < FList.size(); ++i) DrawCmd(i, *FList[i], false);
    // The pending record has no place in the list, so its index is the list size; the flag makes
    // DrawCmd take its text from FLastText.
    size_t none = FList.size();
    DrawCmd(none, current, true);
    ClipOff();
    *FCurRec = current;
    ViewSetup();
    FStoreAll = store;
}

void TDrawWin::RedrawWin() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(FColDisplay);
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->FillRect(FSheet);
    DrawAll();
    // Without this, the next Paint would lay the old snapshot over the fresh drawing.
    delete FSaveBmp;
    FSaveBmp = nullptr;
    ViewSetup();
}

namespace {
// A bitmap of the control's size holding the whole control canvas.
TBitmap* CopyOfCanvas(TCanvas* C, int W, int H) {
    // The caller owns the result. A zero or negative size gives an empty bitmap, not nullptr, and
    // nothing is copied.
    auto* bmp = new TBitmap;
    bmp->SetWidth(std::max(W, 0));
    bmp->SetHeight(std::max(H, 0));
    if (W > 0 && H > 0) bmp->Canvas()->CopyRect(TRect(0, 0, W, H), C, TRect(0, 0, W, H));
    return bmp;
}
}  // namespace

void TDrawWin::SaveWindow() {
    delete FSaveBmp;
    // Cleared before the copy is made, so an exception there cannot leave a dangling pointer for
    // the destructor.
    FSaveBmp = nullptr;
    FSaveBmp = CopyOfCanvas(Canvas(), Width(), Height());
}

// The window keeps ownership: the bitmap is valid until the next HardCopy, ClearHardCopy or the
// window's destruction, and the caller must not delete it.
TBitmap* TDrawWin::HardCopy() {
    ClearHardCopy();
    FHardCopyBmp = CopyOfCanvas(Canvas(), Width(), Height());
    return FHardCopyBmp;
}

void TDrawWin::ClearHardCopy() {
    delete FHardCopyBmp;
    FHardCopyBmp = nullptr;
}

void TDrawWin::StyleChanged(TObject*) { Invalidate(); }

// ClipCursor works in screen coordinates and affects the pointer system-wide, so each call with
// true needs a later one with false. FSheet comes from the last DrawAll.
void TDrawWin::ClipMouse(Boolean On) {
    if (!On) {
        ClipCursor(nullptr);
        return;
    }
    const TPoint tl = ClientToScreen(TPoint(FSheet.Left, FSheet.Top));
    const TPoint br = ClientToScreen(TPoint(FSheet.Right, FSheet.Bottom));
    const TRect r(tl.X, tl.Y, br.X, br.Y);
    ClipCursor(&r);
}

namespace {
// The anchor operands of a drawn element: 1 (operands 1, 2), 2 (operands 2, 3), 0 none.
int AnchorOf(Byte Code, bool WithDot) {
    switch (Code) {
    case dcmd_Dot: return WithDot ? 1 : 0;
    case dcmd_DrawLine: case dcmd_DrawLineTo: case dcmd_DrawRect: case dcmd_DrawEllipse:
    case dcmd_DrawCircle: case dcmd_DrawCircleArc: case dcmd_DrawCharAbs: case dcmd_DrawText:
        return 1;
    // Operand 1 is the pen mode or the character here, so the coordinates start at operand 2.
    case dcmd_PaintRect: case dcmd_DrawCharRel: return 2;
    default: return 0;
    }
}
void AnchorXY(const TDrawRec& R, int Kind, Double& X, Double& Y) {
    X = R.Op(Kind);
    Y = R.Code() == dcmd_DrawText ? R.TextY() : R.Op(Kind + 1);
}
}  // namespace

Boolean TDrawWin::GetAnchor(Integer Index, Double& X, Double& Y) const {
    if (Index < 0 || Index >= CmdCount()) return false;
    const TDrawRec& r = *FList[size_t(Index)];
    const int kind = AnchorOf(r.Code(), false);
    if (kind == 0) return false;
    AnchorXY(r, kind, X, Y);
    return true;
}

// Compares anchor points only, not the outlines, in sheet units. Returns -1 and leaves PX and PY
// alone when the view has no anchored element.
Integer TDrawWin::GetNearestDraw(Integer View, Double X, Double Y, Integer& PX, Integer& PY) const {
    Integer best = -1;
    Double bestD = 0, bx = 0, by = 0;
    Integer tracker = -1;
    for (size_t i = 0; i < FList.size(); ++i) {
        const TDrawRec& r = *FList[i];
        // Records carry no view number, so the view is tracked from the switch records; elements
        // before the first one count as view -1.
        if (r.Code() == dcmd_SwitchView) {
            tracker = Trunc(r.Op(1));
            continue;
        }
        if (tracker != View) continue;
        const int kind = AnchorOf(r.Code(), true);
        if (kind == 0) continue;
        Double ax, ay;
        AnchorXY(r, kind, ax, ay);
        const Double d = std::sqrt((ax - X) * (ax - X) + (ay - Y) * (ay - Y));
        // a NaN distance (a damaged anchor) never wins
        if (!(d == d)) continue;
        // The strict comparison keeps the earlier record on a tie. Anchors (3, 4) and (6, 8) lie 5
        // and 10 from (0, 0), so the first wins.
        if (best < 0 || d < bestD) {
            best = Integer(i);
            bestD = d;
            bx = ax;
            by = ay;
        }
    }
    if (best >= 0) ScalePoint(bx, by, PX, PY);
    return best;
}

// Replays only state commands, not elements, to bring attributes, pen position and view to where
// they stood before the record at Index.
void TDrawWin::ReDrawAll(Integer Index) {
    if (Index >= CmdCount()) return;
    // The record at last is itself left out: Index 5 replays 0 to 4, and a negative Index with ten
    // records replays 0 to 8.
    const Integer last = Index < 0 ? CmdCount() - 1 : Index;
    const Boolean store = FStoreAll;
    FStoreAll = false;
    ClipOn();
    for (Integer i = 0; i < last; ++i) {
        const TDrawRec& r = *FList[size_t(i)];
        const Byte c = r.Code();
        if (IsAttributeCmd(c) || c == dcmd_MoveTo || c == dcmd_ScaleView || c == dcmd_SwitchView) {
            size_t k = size_t(i);
            DrawCmd(k, r, false);
        }
    }
    ClipOff();
    FStoreAll = store;
}

// Moves a stored element's anchor to X, Y by drawing it at the old place, changing the record and
// drawing it again. The first drawing erases the old image only in an inverting pen mode. Current
// attributes and view are used, which ReDrawAll can restore beforehand.
void TDrawWin::ReDrawCmd(Integer Index, Double X, Double Y) {
    if (Index < 0 || Index >= CmdCount()) return;
    TDrawRec& r = *FList[size_t(Index)];
    const Boolean store = FStoreAll;
    FStoreAll = false;
    const TDrawRec keepCur = *FCurRec;
    ClipOn();
    auto drawTwoPoint = [&](int First) {
        size_t k = size_t(Index);
        DrawCmd(k, r, false);
        // The extent is taken before the operands change: a line (10, 10)-(30, 20) moved to (50,
        // 40) has extent 20, 10 and ends at (70, 50).
        const Double dx = r.Op(First + 2) - r.Op(First), dy = r.Op(First + 3) - r.Op(First + 1);
        r.SetOp(First, X);
        r.SetOp(First + 1, Y);
        r.SetOp(First + 2, X + dx);
        r.SetOp(First + 3, Y + dy);
        k = size_t(Index);
        DrawCmd(k, r, false);
    };
    switch (r.Code()) {
    case dcmd_DrawLine: case dcmd_DrawRect: case dcmd_DrawEllipse: drawTwoPoint(1); break;
    case dcmd_PaintRect: drawTwoPoint(2); break;
    case dcmd_DrawLineTo:
        DrawLineTo(r.Op(1), r.Op(2));
        r.SetOp(1, X);
        r.SetOp(2, Y);
        DrawLineTo(X, Y);
        break;
    case dcmd_DrawCircle: case dcmd_DrawCircleArc: {
        size_t k = size_t(Index);
        DrawCmd(k, r, false);
        r.SetOp(1, X);
        r.SetOp(2, Y);
        k = size_t(Index);
        DrawCmd(k, r, false);
        break;
    }
    case dcmd_DrawCharAbs: case dcmd_DrawText: {
        // Drawing twice in this mode restores the pixels, so the first pass removes the old text.
        Cur().TextMode = pmNotXor;
        size_t k = size_t(Index);
        DrawCmd(k, r, false);
        r.SetOp(1, X);
        if (r.Code() == dcmd_DrawText) r.SetTextY(Y); else r.SetOp(2, Y);
        // Reset because a long text moves k on to its continuation record.
        k = size_t(Index);
        DrawCmd(k, r, false);
        break;
    }
    default: break;
    }
    ClipOff();
    *FCurRec = keepCur;
    FStoreAll = store;
}

// Replays one record; a text record may consume the dcmd_Next record behind
// it (Index then moves on). Records that cannot be replayed go to OnCmdErr.
void TDrawWin::DrawCmd(size_t& Index, const TDrawRec& Rec, bool IsCurrent) {
    auto op = [&](int n) { return Rec.Op(n); };
    auto err = [&] {
        // The handler gets a copy, so it cannot alter the stored record.
        TDrawRec copy = Rec;
        if (OnCmdErr) OnCmdErr(this, &copy);
    };
    switch (Rec.Code()) {
    case dcmd_SetLineColor: SetLineColor(Trunc(op(1))); break;
    case dcmd_SetLineMode: {
        TPenMode m;
        if (EnumOp(op(1), pmNotXor, m)) SetLineMode(m); else err();
        break;
    }
    case dcmd_SetFillColor: SetFillColor(Trunc(op(1))); break;
    case dcmd_SetFillStyle: {
        TBrushStyle s;
        if (EnumOp(op(1), bsDiagCross, s)) SetFillStyle(s); else err();
        break;
    }
    case dcmd_SetLineStyle: {
        TPenStyle s;
        if (EnumOp(op(1), psInsideFrame, s)) SetLineStyle(s); else err();
        break;
    }
    case dcmd_SetLinePen: SetLinePen(op(1)); break;
    case dcmd_MoveMouse: break;  // replay draws only: the pointer and the focus stay where the user has them
    case dcmd_Dot: Dot(op(1), op(2), Trunc(op(3))); break;
    case dcmd_AreaFill: AreaFill(op(1), op(2)); break;
    case dcmd_DrawLine: DrawLine(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawLineTo: DrawLineTo(op(1), op(2)); break;
    case dcmd_MoveTo: MoveTo(op(1), op(2)); break;
    case dcmd_PaintRect: {
        TPenMode m;
        if (EnumOp(op(1), pmNotXor, m)) PaintRect(m, op(2), op(3), op(4), op(5)); else err();
        break;
    }
    case dcmd_DrawRect: DrawRect(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawEllipse: DrawEllipse(op(1), op(2), op(3), op(4)); break;
    case dcmd_DrawCircle: DrawCircle(op(1), op(2), op(3)); break;
    case dcmd_DrawCircleArc: DrawCircleArc(op(1), op(2), op(3), op(4), op(5), Trunc(op(6)) != 0); break;
    case dcmd_SetTextRot: SetTextRot(op(1)); break;
    case dcmd_SetTextSizeX: SetTextSizeX(op(1)); break;
    case dcmd_SetTextSizeY: SetTextSizeY(op(1)); break;
    case dcmd_SetTextPen: SetTextPen(op(1)); break;
    case dcmd_SetTextColor: SetTextColor(Trunc(op(1))); break;
    case dcmd_SetTextMode: {
        TPenMode m;
        if (EnumOp(op(1), pmNotXor, m)) SetTextMode(m); else err();
        break;
    }
    case dcmd_SetTextHor: SetTextHor(Trunc(op(1))); break;
    case dcmd_SetTextVert: SetTextVert(Trunc(op(1))); break;
    case dcmd_SetTextMirr: SetTextMirr(Trunc(op(1)) != 0); break;
    case dcmd_SetTextItal: SetTextItal(Trunc(op(1)) != 0); break;
    case dcmd_DrawCharAbs: DrawCharAbs(op(1), op(2), Byte(Trunc(op(3)) & 0xFF)); break;
    case dcmd_DrawCharRel: DrawCharRel(Byte(Trunc(op(1)) & 0xFF)); break;
    case dcmd_DrawText: {
        AnsiString s;
        if (IsCurrent) {
            s = FLastText;
        } else {
            s = RecordText(Rec, DrawTextFirst);
            // Only a text that fills its record can continue in the next one; a shorter text ends
            // here whatever follows.
            if (s.size() == size_t(DrawRecSize - DrawTextFirst) && Index + 1 < FList.size() &&
                FList[Index + 1]->Code() == dcmd_Next) {
                s += RecordText(*FList[Index + 1], 1);
                ++Index;
            }
        }
        // DrawText may replace FLastText, which the pending record still needs at the end of
        // DrawAll.
        const AnsiString keep = FLastText;
        DrawText(op(1), Rec.TextY(), s);
        if (!IsCurrent) FLastText = keep;
        break;
    }
    case dcmd_ScaleView: ScaleView(Trunc(op(1)), op(2), op(3), op(4), op(5)); break;
    case dcmd_SwitchView: SwitchView(Trunc(op(1))); break;
    case dcmd_ClearView: ClearView(Trunc(op(1))); break;
    // A continuation record not consumed by a text also ends up here.
    default: err(); break;
    }
}
