// TChartBase and TLevelstrip: the bar chart and its bars.
#include "Displays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Windows.h"

// ===========================================================================
// TChartBase
// ===========================================================================
TChartBase::TChartBase(TComponent* AOwner) : TCustomPanel(AOwner), FDispBmp(std::make_unique<TBitmap>()) {
    FNameHead = "ChartBase";
    SetBounds(Left(), Top(), 400, 200);
    // The font's change event also invalidates (the control's own handling stays).
    TNotifyEvent previous = Font()->OnChange;
    Font()->OnChange = [this, previous](TObject* Sender) {
        if (previous) previous(Sender);
        StyleChanged(Sender);
    };
}

TChartBase::~TChartBase() {
    // The bars this chart frees with its children, and any that live on
    // elsewhere, must not report back to a chart that is gone.
    for (TLevelstrip* B : FBars)
        if (B->FChart == this) B->FChart = nullptr;
    FBars.clear();
}

void TChartBase::SetNameHead(const std::string& Value) {
    FNameHead = Value;
    DrawTextHead();
}

void TChartBase::SetDisplayTyp(tdispType Value) {
    if (Value == FDisplayTyp) return;
    FDisplayTyp = Value;
    Invalidate();
}

void TChartBase::SetColHead(TColor Value) {
    if (Value == FColHead) return;
    FColHead = Value;
    DrawTextHead();
}

void TChartBase::SetColTxtHead(TColor Value) {
    if (Value == FColTxtHead) return;
    FColTxtHead = Value;
    DrawTextHead();
}

void TChartBase::SetBarOrient(TOrientation Value) {
    if (Value == FBarOrient) return;
    FBarOrient = Value;
    Invalidate();
}

void TChartBase::SetBarValueMin(Double Value) {
    // A NaN compares unequal to everything, so without its own test it would be stored. The bars
    // get the new limit from ChildSetup in the next full paint.
    if (std::isnan(Value) || Value == FBarValueMin) return;
    FBarValueMin = Value;
    Invalidate();
}

void TChartBase::SetBarValueMax(Double Value) {
    if (std::isnan(Value) || Value == FBarValueMax) return;
    FBarValueMax = Value;
    Invalidate();
}

void TChartBase::SetBarBorder(TBordLine Value) {
    if (Value == FBarBorder) return;
    FBarBorder = Value;
    Invalidate();
}

void TChartBase::SetUnitName(const std::string& Value) {
    if (Value == FUnitName) return;
    FUnitName = Value;
    Invalidate();
}

void TChartBase::SetUnitCol(TColor Value) {
    if (Value == FUnitCol) return;
    FUnitCol = Value;
    Invalidate();
}

void TChartBase::SetScalaPart(Integer Value) {
    // Out-of-range numbers are bent, not refused: 0 becomes 1 and 50 becomes 20. The lower limit
    // also keeps DrawDisp, DrawScala and ScaleLabel from dividing by zero.
    Value = std::clamp(Value, 1, 20);
    if (Value == FScalaPart) return;
    FScalaPart = Value;
    Invalidate();
}

void TChartBase::SetColGrid(TColor Value) {
    if (Value == FColGrid) return;
    FColGrid = Value;
    Invalidate();
}

void TChartBase::SetColDisplay(TColor Value) {
    if (Value == FColDisplay) return;
    FColDisplay = Value;
    Invalidate();
}

void TChartBase::StyleChanged(TObject*) { Invalidate(); }

// Touches just the chart's side of the link: the bar sets its own FChart, as TLevelstrip::Paint
// does before it calls this. The list holds plain pointers and frees no bar.
void TChartBase::NewChild(TLevelstrip* Bar) {
    if (!Bar || std::find(FBars.begin(), FBars.end(), Bar) != FBars.end()) return;
    FBars.push_back(Bar);
    Invalidate();
}

// Leaves the bar's FChart as it is, so the caller clears or replaces that link itself.
void TChartBase::RemoveChild(TLevelstrip* Bar) {
    auto it = std::find(FBars.begin(), FBars.end(), Bar);
    if (it == FBars.end()) return;
    FBars.erase(it);
    Invalidate();
}

// Walks the child controls instead of FBars, so the slices follow control order and not the order
// in which bars registered. ChildSetup and DrawScala both use this list, which keeps each caption
// with its bar.
std::vector<TLevelstrip*> TChartBase::BarsInOrder() const {
    std::vector<TLevelstrip*> L;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* B = dynamic_cast<TLevelstrip*>(Controls(i))) L.push_back(B);
    return L;
}

void TChartBase::Sunken(const TRect& R) {
    TCanvas* c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetColor(clGray);
    c->MoveTo(R.Left, R.Bottom);
    c->LineTo(R.Left, R.Top);
    c->LineTo(R.Right, R.Top);
    c->Pen()->SetColor(clWhite);
    c->LineTo(R.Right, R.Bottom);
    c->LineTo(R.Left, R.Bottom);
}

void TChartBase::Paint() {
    TCustomPanel::Paint();
    TCanvas* c = Canvas();
    if (FPainted) {
        // When the area to repaint lies wholly inside the display area, the grid alone is redrawn,
        // and layout, scale and bar settings stay as they were. PtInRect leaves out the right and
        // bottom edges, so a clip reaching exactly to one of them takes the full path.
        const TRect clip = c->ClipRect();
        if (PtInRect(FDispRect, TPoint(clip.Left, clip.Top)) &&
            PtInRect(FDispRect, TPoint(clip.Right, clip.Bottom))) {
            DrawDisp();
            return;
        }
    }
    SetCaption("");
    FPainted = true;

    TRect R(0, 0, Width(), Height() - 3);
    if (BorderStyle() == bsSingle) InflateRect(R, -1, -1);
    InflateRect(R, -BevelWidth(), -BevelWidth());
    InflateRect(R, -BorderWidth(), -BorderWidth());
    FR = R;
    const int s = std::clamp(Height() / 8, 25, 35);
    const int t = std::clamp(Height() / 8, 30, 40);

    TRect B0 = R;
    B0.Right -= 3;
    FLeftRect = B0;
    FLeftRect.Right = B0.Left + 15 * s / 10;
    FTopRect = B0;
    FTopRect.Left = FLeftRect.Right;
    FTopRect.Bottom = B0.Top + 23;
    FBottomRect = B0;
    FBottomRect.Left = FLeftRect.Right;
    FBottomRect.Top = B0.Bottom - t;
    FHeadRect = TRect();

    FDispRect = B0;
    switch (FDisplayTyp) {
        case complete:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = FTopRect.Bottom;
            FDispRect.Bottom = FBottomRect.Top;
            break;
        case dispOnly:
            FDispRect.Left += 3;
            break;
        case dispTop:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Top = FTopRect.Bottom;
            break;
        case dispCenter:
            FDispRect.Left = FLeftRect.Right;
            break;
        case dispBottom:
            FDispRect.Left = FLeftRect.Right;
            FDispRect.Bottom = FBottomRect.Top;
            break;
    }

    c->SetFont(Font());
    Sunken(FDispRect);
    InflateRect(FLeftRect, -1, -1);
    FDispRect.Left += 1;
    FDispRect.Top += 1;

    // Tick length: s = 25 gives 100 / 20 = 5 pixels and s = 35 gives 7. The left tick ends are
    // fixed here, before the display area shrinks by one more pixel below, so those ticks stop at
    // the bevel.
    const int u = 4 * s / 20;
    FTx1 = FDispRect.Left - u;
    FTx2 = FDispRect.Left;
    FTy2 = FDispRect.Bottom + u;

    if (HasTopStrip()) {
        const int w3 = FTopRect.Width() / 3;
        FHeadRect = TRect(FTopRect.Left + w3, FTopRect.Top + 1, FTopRect.Right - w3, FTopRect.Bottom - 4);
        Sunken(FHeadRect);
        c->Brush()->SetStyle(bsClear);
        TFont* f = c->Font();
        f->SetColor(clGray);
        f->SetHeight(-9);
        f->SetStyle({});
        f->SetName("Arial");
        const std::string mark = BrakonStr.str();
        c->TextOut(FTopRect.Right - c->TextWidth(mark), FTopRect.Top, mark);
        FHeadRect.Left += 1;
        FHeadRect.Top += 1;
        DrawTextHead();
    }

    InflateRect(FDispRect, -1, -1);
    FDW = FDispRect.Width();
    FDH = FDispRect.Height();
    // A very small chart gives a negative width or height; the image then gets 0, while FDW and
    // FDH keep the sign that makes DrawDisp and DrawTransp return early.
    FDispBmp->SetSize(std::max(0, FDW), std::max(0, FDH));

    ChildSetup();
    DrawDisp();
    DrawScala();
}

void TChartBase::ChildSetup() {
    const int count = BarCount();
    if (count == 0) return;
    const int L = FDispRect.Left, T = FDispRect.Top;
    int k = 0;
    for (TLevelstrip* B : BarsInOrder()) {
        // Comes before SetBounds because a painted bar swaps its width and height when its
        // orientation changes; the slice set next then replaces the swapped size.
        B->SetOrientation(FBarOrient);
        if (FBarOrient == orVertical) {
            // Both edges are computed from the whole width, so neighbours meet without a gap and
            // rounding loss does not add up: 100 pixels for 3 bars give edges 0, 33, 66 and 100,
            // thus widths 33, 33 and 34.
            const int left = L + FDW * k / count;
            B->SetBounds(left, T, L + FDW * (k + 1) / count - left, FDH);
        } else {
            const int top = T + FDH * k / count;
            B->SetBounds(L, top, FDW, T + FDH * (k + 1) / count - top);
        }
        // Maximum first, then minimum; a maximum bent by the bar's old
        // minimum is given again once the new minimum is in place.
        B->SetValueMax(FBarValueMax);
        B->SetValueMin(FBarValueMin);
        // A bar at 0..10 given the range -50..-20 first bends the maximum to 1, then takes -50 as
        // its minimum, and gets -20 here. A chart minimum above its maximum is bent by the bar
        // instead: 100 and 50 give a bar range of 49..50.
        if (B->ValueMax() != FBarValueMax) B->SetValueMax(FBarValueMax);
        B->SetBorder(FBarBorder);
        B->SetTransparent(true);
        ++k;
    }
}

void TChartBase::DrawTransp(const TRect& R) {
    if (!FPainted || FDW <= 0 || FDH <= 0) return;
    // The image's origin is the top left corner of the display area, so chart coordinates are
    // shifted by it: with FDispRect.Left at 60, a left edge of 75 reads from column 15.
    TRect Src = R;
    OffsetRect(Src, -FDispRect.Left, -FDispRect.Top);
    Canvas()->CopyRect(R, FDispBmp->Canvas(), Src);
}

void TChartBase::DrawDisp() {
    if (FDW <= 0 || FDH <= 0) return;
    TCanvas* b = FDispBmp->Canvas();
    b->Brush()->SetStyle(bsSolid);
    b->Brush()->SetColor(FColDisplay);
    b->FillRect(b->ClipRect());
    b->Pen()->SetMode(pmCopy);
    b->Pen()->SetWidth(1);
    b->Pen()->SetStyle(psDot);
    b->Pen()->SetColor(FColGrid);
    for (int i = 1; i < FScalaPart; ++i) {
        if (FBarOrient == orVertical) {
            const int y = FDH * i / FScalaPart;
            b->MoveTo(0, y);
            b->LineTo(FDW, y);
        } else {
            const int x = FDW * i / FScalaPart;
            b->MoveTo(x, 0);
            b->LineTo(x, FDH);
        }
    }
    Canvas()->Draw(FDispRect.Left, FDispRect.Top, FDispBmp.get());
}

std::string TChartBase::ScaleLabel(Integer I) const {
    const Double step = (FBarValueMax - FBarValueMin) / FScalaPart;
    Double v = FBarValueMin + I * step;
    // Rounding in the steps can leave a tiny remainder where the label should be 0, perhaps with a
    // minus sign. Real ticks closer to 0 than 0.01 read as 0 too.
    if (std::fabs(v) < 0.01) v = 0;
    const Integer d = CheckDecimal(v);
    std::string s = FloatToStrF(v, ffFixed, 3, d);
    // Cuts trailing zeros but leaves one digit after the point: "2.50" becomes "2.5" and "2.00"
    // becomes "2.0". The test of d keeps whole numbers out, since "100" would shrink to "1".
    if (d > 1)
        while (s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

void TChartBase::DrawScala() {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    TFont* f = c->Font();
    auto unitText = [&] {
        f->SetStyle({fsBold});
        f->SetColor(FUnitCol);
    };
    auto plain = [&] {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(clBlack);
        f->SetColor(clBlack);
        f->SetStyle({});
    };

    if (FBarOrient == orVertical) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        if (HasTopStrip()) {
            unitText();
            c->TextOut(FTx1 - c->TextWidth(FUnitName) - 2, FR.Top + 2, FUnitName);
        }
        if (FDisplayTyp != dispOnly) {
            plain();
            const int hh = c->TextHeight(FUnitName) / 2;
            for (int i = 0; i <= FScalaPart; ++i) {
                // Counted from the bottom, so that the minimum is lowest: Bottom 150, height 100
                // and 10 parts give 149, 139 and so on up to 49.
                const int y = FDispRect.Bottom - FDH * i / FScalaPart - 1;
                c->MoveTo(FTx1, y);
                c->LineTo(FTx2, y);
                const std::string s = ScaleLabel(i);
                int top = y - hh;
                // Labels are centred on their tick, except where no strip lies beyond the display
                // area: there the lowest label moves up above its tick and the highest starts at
                // its tick.
                if (i == 0 && (FDisplayTyp == dispTop || FDisplayTyp == dispCenter))
                    top = y - 2 * hh;
                else if (i == FScalaPart && (FDisplayTyp == dispCenter || FDisplayTyp == dispBottom))
                    top = y;
                c->TextOut(FTx1 - c->TextWidth(s) - 2, top, s);
            }
        }
    } else if (FDisplayTyp == complete || FDisplayTyp == dispBottom) {
        unitText();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->TextOut(FBottomRect.Right - c->TextWidth(FUnitName), FBottomRect.Bottom - c->TextHeight(FUnitName),
                   FUnitName);
        plain();
        for (int i = 0; i <= FScalaPart; ++i) {
            const int x = FDispRect.Left + FDW * i / FScalaPart;
            c->MoveTo(x, FTy2);
            c->LineTo(x, FDispRect.Bottom);
            const std::string s = ScaleLabel(i);
            const int w = c->TextWidth(s);
            // Labels are centred under their tick except the last, which ends 4 pixels past the
            // display area, so that a wide number does not reach half its width beyond it.
            c->TextOut(i < FScalaPart ? x - w / 2 : FDispRect.Right - w + 4, FTy2 - 2, s);
        }
    }

    // Captions and separators.
    const int count = BarCount();
    if (count == 0) return;
    if (FBarOrient == orVertical && FDisplayTyp != complete && FDisplayTyp != dispBottom) return;
    if (FBarOrient == orHorizontal && FDisplayTyp == dispOnly) return;
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    int k = 0;
    for (TLevelstrip* B : BarsInOrder()) {
        TRect cell;
        // The same slice arithmetic as in ChildSetup, so that the captions line up with the slices
        // given to the bars.
        if (FBarOrient == orVertical)
            cell = TRect(FDispRect.Left + FDW * k / count, FTy2, FDispRect.Left + FDW * (k + 1) / count,
                         FBottomRect.Bottom);
        else
            cell = TRect(FLeftRect.Left, FDispRect.Top + FDH * k / count, FTx1,
                         FDispRect.Top + FDH * (k + 1) / count);
        // Counted before the test for an empty caption, so a bar without text still uses up its
        // slice.
        ++k;
        const std::string& text = B->Caption();
        if (text.empty() || cell.Width() <= 0 || cell.Height() <= 0) continue;
        c->Font()->SetColor(B->ColCapt());
        if (c->TextWidth(text) <= cell.Width()) {
            c->DrawText(text, cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            // Wrapped lines are centred as a block in the cell.
            TRect m = cell;
            c->DrawText(text, m, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            TRect r = cell;
            // DT_VCENTER works with single lines alone, so the block is placed by hand: a 26 pixel
            // block in a 40 pixel cell starts 7 down. A block taller than the cell starts at its
            // top, which keeps the first line in view.
            r.Top = cell.Top + std::max(0, (cell.Height() - m.Height()) / 2);
            c->DrawText(text, r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        }
    }
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clBlack);
    for (int i = 0; i <= count; ++i) {
        if (FBarOrient == orVertical) {
            const int x = FDispRect.Left + FDW * i / count;
            c->MoveTo(x, FTy2);
            c->LineTo(x, FDispRect.Bottom);
        } else {
            const int y = FDispRect.Top + FDH * i / count;
            c->MoveTo(FTx1, y);
            c->LineTo(FTx2, y);
        }
    }
}

void TChartBase::DrawTextHead() {
    if (!FPainted || !HasTopStrip()) return;
    TCanvas* c = Canvas();
    const TRect& R = FHeadRect;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColHead);
    c->FillRect(R);
    const std::string& text = FNameHead.str();
    FontAutoSize(c, R, text);
    TFont* f = c->Font();
    f->SetColor(FColTxtHead);
    const TFontStyles old = f->Style();
    f->SetStyle({fsBold});
    const int x = R.Left + (R.Width() - c->TextWidth(text)) / 2;
    const int y = R.Top + (R.Height() - std::abs(f->Height())) / 2 - 1;
    c->TextRect(R, x, y, text);
    f->SetStyle(old);
}

// ===========================================================================
// TLevelstrip
// ===========================================================================
TLevelstrip::TLevelstrip(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(Left(), Top(), 20, 100); }

TLevelstrip::~TLevelstrip() {
    if (FChart) FChart->RemoveChild(this);
    FChart = nullptr;
}

TChartBase* TLevelstrip::ChartParent() const { return dynamic_cast<TChartBase*>(Parent()); }

void TLevelstrip::SetParent(TWinControl* AParent) {
    if (FChart && AParent != FChart) {
        TChartBase* old = FChart;
        FChart = nullptr;
        old->RemoveChild(this);
    }
    TGraphicControl::SetParent(AParent);
}

void TLevelstrip::SetValue(Double AValue) {
    if (std::isnan(AValue)) return;
    // While reading from a stream the value is taken as it stands, because the limits it belongs
    // to may not have been read yet. Otherwise 120 in a range of 0..100 becomes 100.
    if (!Reading()) AValue = std::max(FValueMin, std::min(AValue, FValueMax));
    if (AValue == FValue) return;
    FValue = AValue;
    DrawValue();
}

void TLevelstrip::SetValueMin(Double AValue) {
    if (std::isnan(AValue)) return;
    if (Reading()) {
        FValueMin = AValue;
        return;
    }
    // With a maximum of 10, a minimum of 15 becomes 9. A minimum equal to the maximum is accepted;
    // ScalePnt handles the resulting range of 0.
    if (AValue > FValueMax) AValue = FValueMax - 1;
    if (AValue == FValueMin) return;
    FValueMin = AValue;
    if (FValue < FValueMin) FValue = FValueMin;
    // A repaint is needed here, since Paint takes over the new limits as the scale; DrawValue
    // alone would go on using the old one.
    Invalidate();
}

void TLevelstrip::SetValueMax(Double AValue) {
    if (std::isnan(AValue)) return;
    if (Reading()) {
        FValueMax = AValue;
        return;
    }
    if (AValue < FValueMin) AValue = FValueMin + 1;
    if (AValue == FValueMax) return;
    FValueMax = AValue;
    if (FValue > FValueMax) FValue = FValueMax;
    Invalidate();
}

void TLevelstrip::SetColBarPos(TColor AValue) {
    if (AValue == FColBarPos) return;
    FColBarPos = AValue;
    Invalidate();
}

void TLevelstrip::SetColBarNeg(TColor AValue) {
    if (AValue == FColBarNeg) return;
    FColBarNeg = AValue;
    Invalidate();
}

void TLevelstrip::SetColBack(TColor AValue) {
    if (AValue == FColBack) return;
    FColBack = AValue;
    Invalidate();
}

void TLevelstrip::SetColBorder(TColor AValue) {
    if (AValue == FColBorder) return;
    FColBorder = AValue;
    Invalidate();
}

void TLevelstrip::SetBorder(TBordLine AValue) {
    if (AValue == FBorder) return;
    FBorder = AValue;
    Invalidate();
}

void TLevelstrip::SetTransparent(bool AValue) {
    if (AValue == FTransparent) return;
    FTransparent = AValue;
    Invalidate();
}

void TLevelstrip::SetOrientation(TOrientation AValue) {
    if (AValue == FOrientation) return;
    FOrientation = AValue;
    if (FPainted) SetBounds(Left(), Top(), Height(), Width());
}

void TLevelstrip::SetText(const std::string& AValue) {
    TGraphicControl::SetText(AValue);
    StyleChanged(this);
}

void TLevelstrip::SetColCapt(TColor AValue) {
    if (AValue == FColCapt) return;
    FColCapt = AValue;
    StyleChanged(this);
}

void TLevelstrip::StyleChanged(TObject*) {
    if (TChartBase* C = ChartParent()) C->Invalidate();
}

void TLevelstrip::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        WMSize(Message);
        return;
    }
    TGraphicControl::WndProc(Message);
}

void TLevelstrip::WMSize(TMessage& Message) {
    // The size changes made below can send WM_SIZE again; such nested messages end here.
    if (FInSize) return;
    FInSize = true;
    // The shape decides, and a square counts as horizontal. The thickness is then held between 12
    // and 100 pixels.
    FOrientation = Height() > Width() ? orVertical : orHorizontal;
    if (FOrientation == orHorizontal)
        SetHeight(std::clamp(Height(), 12, 100));
    else
        SetWidth(std::clamp(Width(), 12, 100));
    // The limit on thickness can turn the shape: 10 wide by 5 high becomes 10 by 12 and now counts
    // as vertical.
    SetOrientation(Height() > Width() ? orVertical : orHorizontal);
    FInSize = false;
    TGraphicControl::WndProc(Message);
}

void TLevelstrip::Paint() {
    TChartBase* C = ChartParent();
    if (C && FChart != C) {
        // Announce the bar; the chart lays it out on its next paint. A bar
        // that reached this chart without SetParent leaves its old one first.
        if (FChart) FChart->RemoveChild(this);
        FChart = C;
        C->NewChild(this);
        // Nothing is drawn this time: NewChild has invalidated the chart, whose next full paint
        // sets the slice and range before the bar draws itself.
        return;
    }
    // The limits are copied so that drawings until the next paint share one scale. FOrgY holds the
    // maximum because pixels count downwards from the top.
    FOrgX = FValueMin;
    FOrgY = FValueMax;
    FExtX = FValueMax - FValueMin;
    FExtY = FExtX;
    // No clamped position can be -1, so the first DrawValue is sure to count as moved.
    if (!FPainted) FLastPos = -1;
    FPainted = true;
    DrawValue();
}

void TLevelstrip::ScalePnt(Double VX, Double VY, Integer& PX, Integer& PY) const {
    // The test for a finite range also catches NaN, which is unequal to 0 and would pass the first
    // test.
    if (!(FExtX != 0) || !std::isfinite(FExtX)) {
        PX = 0;
        PY = Height();
        return;
    }
    // For 0..100 on a bar 20 wide and 200 high, 25 gives PX = 5 and PY = 75 * 200 / 100 = 150.
    PX = Round((VX - FOrgX) * Width() / FExtX);
    PY = Round((FOrgY - VY) * Height() / FExtY);
}

void TLevelstrip::DrawValue() {
    if (!FPainted) return;
    TCanvas* c = Canvas();
    if (!c) return;
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(FColBorder);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColBorder);
    FInner = TRect(0, 0, Width(), Height());
    if (FBorder == tbSceletal) {
        c->FrameRect(FInner);
        InflateRect(FInner, -1, -1);
    }
    FBarRect = FInner;
    FGap1 = FInner;
    FGap2 = FInner;

    Integer px, py, zx, zy;
    ScalePnt(FValue, FValue, px, py);
    // The bar spans from the place of 0 to the place of the value, so negative values hang down:
    // with -50..50 on 100 pixels, 0 lies at 50, a value of 20 fills 30..50 and -20 fills 50..70.
    ScalePnt(0, 0, zx, zy);
    bool moved;
    if (FOrientation == orVertical) {
        // A 0 outside the range is pulled to the nearest edge: for 20..100 on 100 pixels it
        // computes to 125 and becomes 100, the bottom. The inner max keeps the bounds in order, as
        // std::clamp requires, when the frame leaves no height.
        const int p = std::clamp(py, FInner.Top, std::max(FInner.Top, FInner.Bottom));
        const int z = std::clamp(zy, FInner.Top, std::max(FInner.Top, FInner.Bottom));
        moved = p != FLastPos;
        FLastPos = p;
        FBarRect.Top = std::min(p, z);
        FBarRect.Bottom = std::max(p, z);
        // A bar of no length would vanish, so it gets one pixel, upwards unless it already sits at
        // pixel 0.
        if (p == z) {
            if (FBarRect.Top == 0)
                FBarRect.Bottom += 1;
            else
                FBarRect.Top -= 1;
        }
        FGap1.Bottom = FBarRect.Top;
        FGap2.Top = FBarRect.Bottom;
    } else {
        const int p = std::clamp(px, FInner.Left, std::max(FInner.Left, FInner.Right));
        const int z = std::clamp(zx, FInner.Left, std::max(FInner.Left, FInner.Right));
        moved = p != FLastPos;
        FLastPos = p;
        FBarRect.Left = std::min(p, z);
        FBarRect.Right = std::max(p, z);
        if (p == z) {
            if (FBarRect.Left == 0)
                FBarRect.Right += 1;
            else
                FBarRect.Left -= 1;
        }
        FGap1.Right = FBarRect.Left;
        FGap2.Left = FBarRect.Right;
    }

    c->Brush()->SetColor(FValue >= 0 ? FColBarPos : FColBarNeg);
    if (FBorder == tbBar)
        c->Rectangle(FBarRect);
    else
        c->FillRect(FBarRect);

    if (!FTransparent) {
        c->Brush()->SetColor(FColBack);
        c->FillRect(FGap1);
        c->FillRect(FGap2);
    } else if (moved) {
        // Gaps are restored just when the bar's end has moved, in the parent's coordinates, hence
        // the offset. With another kind of parent the invalidation leads to a new paint of this
        // bar; its position is then unchanged, so that paint asks for no further one.
        TRect g1 = FGap1, g2 = FGap2;
        OffsetRect(g1, Left(), Top());
        OffsetRect(g2, Left(), Top());
        if (TChartBase* C = ChartParent()) {
            C->DrawTransp(g1);
            C->DrawTransp(g2);
        } else if (Parent()) {
            InvalidateRect(Parent()->Handle(), &g1, true);
            InvalidateRect(Parent()->Handle(), &g2, true);
        }
    }
}
