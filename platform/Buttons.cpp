// TBitBtn and TSpeedButton, and the stock glyphs of the button kinds.
#include "Buttons.h"
#include "TextProbe.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "StdCtrlsInternal.h"

using namespace StdCtrlsInternal;

// ---------------------------------------------------------------------------
// Kinds
// ---------------------------------------------------------------------------
std::string BitBtnCaption(TBitBtnKind K) {
    switch (K) {
        case bkOK: return "OK";
        case bkCancel: return "Cancel";
        case bkHelp: return "&Help";
        case bkYes: return "&Yes";
        case bkNo: return "&No";
        case bkClose: return "&Close";
        case bkAbort: return "Abort";
        case bkRetry: return "&Retry";
        case bkIgnore: return "&Ignore";
        case bkAll: return "&All";
        default: return "";
    }
}

// bkClose, bkHelp and bkCustom have no entry and yield mrNone; for bkClose, TBitBtn::Click closes
// the form itself instead of relying on a modal result.
TModalResult BitBtnModalResult(TBitBtnKind K) {
    switch (K) {
        case bkOK: return mrOk;
        case bkCancel: return mrCancel;
        case bkYes: return mrYes;
        case bkNo: return mrNo;
        case bkAbort: return mrAbort;
        case bkRetry: return mrRetry;
        case bkIgnore: return mrIgnore;
        case bkAll: return mrAll;
        default: return mrNone;
    }
}

// Paints on an opaque olive square that GlyphPixmap later clears by colour. Whatever a kind draws
// must leave the bottom-left pixel (0, 17) olive, because that pixel defines what becomes
// transparent.
QImage BitBtnGlyph(TBitBtnKind K) {
    if (K == bkCustom) return QImage();
    QImage Img(18, 18, QImage::Format_RGB32);
    const QColor Olive(128, 128, 0);
    Img.fill(Olive);
    QPainter P(&Img);
    // Blended edge pixels would differ from the key colour and stay behind as an olive fringe, so
    // shapes are drawn with hard edges; the question mark's font turns antialiasing off for the
    // same reason.
    P.setRenderHint(QPainter::Antialiasing, false);
    const QColor Green(0, 128, 0), Red(192, 0, 0), Navy(0, 0, 128), Black(0, 0, 0), White(255, 255, 255);
    auto Pen = [&](QColor C, int W) {
        QPen Pn(C, W);
        Pn.setCapStyle(Qt::SquareCap);
        Pn.setJoinStyle(Qt::MiterJoin);
        P.setPen(Pn);
    };
    // Draws a tick shifted by (DX, DY): Check(0, 1) runs through (3, 10), (6, 13) and (13, 5).
    // bkAll uses two ticks four pixels apart on both axes.
    auto Check = [&](int DX, int DY) {
        Pen(Green, 3);
        P.drawPolyline(QPolygon({QPoint(3 + DX, 9 + DY), QPoint(6 + DX, 12 + DY), QPoint(13 + DX, 4 + DY)}));
    };
    switch (K) {
        case bkOK:
        case bkYes: Check(0, 1); break;
        case bkAll:
            Check(-2, -1);
            Check(2, 3);
            break;
        case bkCancel:
            Pen(Red, 3);
            P.drawLine(4, 4, 13, 13);
            P.drawLine(13, 4, 4, 13);
            break;
        case bkNo:
            Pen(Red, 2);
            P.setBrush(Qt::NoBrush);
            P.drawEllipse(QRect(2, 2, 13, 13));
            P.drawLine(5, 5, 12, 12);
            break;
        case bkAbort:
            P.setPen(QPen(Black, 1));
            P.setBrush(Red);
            P.drawEllipse(QRect(1, 1, 15, 15));
            Pen(White, 2);
            P.drawLine(6, 6, 11, 11);
            P.drawLine(11, 6, 6, 11);
            break;
        case bkHelp: {
            P.setPen(QPen(Navy, 1));
            P.setBrush(QColor(255, 255, 0));
            P.drawEllipse(QRect(1, 1, 15, 15));
            QFont F(QStringLiteral("Liberation Sans"));
            F.setPixelSize(14);
            F.setBold(true);
            F.setStyleStrategy(QFont::NoAntialias);
            P.setFont(F);
            P.setPen(Navy);
            P.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case bkClose: {
            // an open door in its frame
            P.setPen(QPen(Black, 1));
            P.setBrush(QColor(0, 128, 128));
            P.drawRect(QRect(4, 1, 10, 15));
            P.setBrush(QColor(255, 255, 0));
            P.drawPolygon(QPolygon({QPoint(4, 1), QPoint(9, 3), QPoint(9, 17), QPoint(4, 16)}));
            P.setPen(QPen(Black, 1));
            P.drawPoint(7, 10);
            break;
        }
        case bkRetry: {
            Pen(Green, 2);
            P.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // This arc runs from 60 to 330 degrees, and the arrowhead below sits at its 60 degree
            // end.
            P.drawArc(QRect(3, 3, 12, 12), 60 * 16, 270 * 16);
            P.setPen(Qt::NoPen);
            P.setBrush(Green);
            P.drawPolygon(QPolygon({QPoint(10, 1), QPoint(15, 4), QPoint(10, 7)}));
            break;
        }
        case bkIgnore: {
            Pen(Black, 1);
            P.drawLine(2, 15, 15, 15);
            Pen(Green, 2);
            P.setBrush(Qt::NoBrush);
            P.drawArc(QRect(3, 4, 11, 16), 0, 180 * 16);
            P.setPen(Qt::NoPen);
            P.setBrush(Green);
            P.drawPolygon(QPolygon({QPoint(11, 11), QPoint(16, 11), QPoint(14, 15)}));
            break;
        }
        default: break;
    }
    return Img;
}

// One glyph of a strip as a pixmap with its transparent colour (the bottom-left
// pixel) cleared.
static QPixmap GlyphPixmap(const QImage& Strip, int Num, int Index) {
    if (Strip.isNull() || Num < 1) return QPixmap();
    // Example: a 32 x 16 strip with Num 2 gives W = 16, and Index 1 copies the columns 16 to 31. A
    // strip with fewer columns than Num gives 0 and ends in an empty pixmap.
    int W = Strip.width() / Num;
    if (W <= 0) return QPixmap();
    Index = std::clamp(Index, 0, Num - 1);
    QImage G = Strip.copy(Index * W, 0, W, Strip.height()).convertToFormat(QImage::Format_ARGB32);
    // The key comes from the strip's first image and serves for every Index. Alpha is masked off
    // since only the colour is compared; a match is set to 0, fully transparent in ARGB32.
    QRgb Key = Strip.pixel(0, Strip.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < G.height(); ++y) {
        auto* L = reinterpret_cast<QRgb*>(G.scanLine(y));
        for (int x = 0; x < G.width(); ++x)
            if ((L[x] & 0xFFFFFF) == Key) L[x] = 0;
    }
    return QPixmap::fromImage(G);
}

// ---------------------------------------------------------------------------
// TBitBtn
// ---------------------------------------------------------------------------
TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    // Callers can change the bitmap through Glyph() without calling SetGlyph; this handler is how
    // such a change still reaches the glyph count and the widget.
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

// The handler holds this, so it is detached before the members and the base class are torn down.
TBitBtn::~TBitBtn() { FGlyph->OnChange = nullptr; }

// Choosing bkCustom changes only FKind: caption, default and cancel flags and modal result stay as
// the previous kind left them. Setting the current kind again returns early, so it does not
// restore a caption edited since.
void TBitBtn::SetKind(TBitBtnKind Value) {
    if (Value == FKind) return;
    if (Value != bkCustom) {
        SetDefault(Value == bkOK || Value == bkYes);
        SetCancel(Value == bkCancel || Value == bkNo);
        if (!Loading() || Caption().empty()) SetCaption(BitBtnCaption(Value));
        SetModalResult(BitBtnModalResult(Value));
    }
    FKind = Value;
    if (W()) SyncWidget();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
    if (Value) FGlyph->Assign(Value);
    else FGlyph->Assign(nullptr);
}

void TBitBtn::GlyphChanged() {
    if (!FGlyph->Empty() && FGlyph->Height() > 0) {
        // a strip of square glyphs tells their number
        int N = FGlyph->Width() / FGlyph->Height();
        // 48 x 16 gives N = 3; 40 x 16 leaves a remainder and 80 x 16 gives 5, so both keep the
        // old count. Since a fitting strip overwrites FNumGlyphs, a differing count has to be set
        // after the glyph.
        if (N >= 1 && N <= 4 && FGlyph->Width() % FGlyph->Height() == 0) FNumGlyphs = N;
    }
    if (W()) SyncWidget();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value) {
    FNumGlyphs = std::clamp(Value, 1, 4);
    if (W()) SyncWidget();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
    FLayout = Value;
    if (W()) SyncWidget();
}

void TBitBtn::SetSpacing(int Value) {
    FSpacing = Value;
    if (W()) SyncWidget();
}

// Rebuilds the whole icon from the current fields, so the glyph setters just store a value and
// call it. The base class goes first; without a QPushButton behind W() nothing more happens.
void TBitBtn::SyncWidget() {
    TButton::SyncWidget();
    auto* B = dynamic_cast<QPushButton*>(W());
    if (!B) return;
    QIcon Icon;
    QSize Size;
    if (!FGlyph->Empty()) {
        const QImage& S = FGlyph->Image();
        QPixmap Up = GlyphPixmap(S, FNumGlyphs, 0);
        Icon.addPixmap(Up, QIcon::Normal);
        if (FNumGlyphs >= 2) Icon.addPixmap(GlyphPixmap(S, FNumGlyphs, 1), QIcon::Disabled);
        if (FNumGlyphs >= 3) Icon.addPixmap(GlyphPixmap(S, FNumGlyphs, 2), QIcon::Active);
        Size = Up.size();
    } else if (FKind != bkCustom) {
        QPixmap Up = GlyphPixmap(BitBtnGlyph(FKind), 1, 0);
        Icon.addPixmap(Up, QIcon::Normal);
        Size = Up.size();
    }
    // An empty icon is set too, so that a button whose glyph was cleared loses the old picture.
    // Size is then unset, hence the test before setIconSize.
    B->setIcon(Icon);
    if (!Icon.isNull()) B->setIconSize(Size);
    B->setLayoutDirection(FLayout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// For bkClose the return skips TButton::Click once a form was told to close; a bkClose button with
// no parent form falls through to the ordinary click.
void TBitBtn::Click() {
    if (FKind == bkClose) {
        if (TCustomForm* F = GetParentForm()) {
            F->Close();
            return;
        }
    }
    TButton::Click();
}

// ---------------------------------------------------------------------------
// TSpeedButton
// ---------------------------------------------------------------------------
TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    FWidth = 23;
    FHeight = 22;
    FColor = clBtnFace;
    FGlyph->OnChange = [this](TObject*) {
        if (!FGlyph->Empty() && FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
            int N = FGlyph->Width() / FGlyph->Height();
            if (N >= 1 && N <= 4) FNumGlyphs = N;
        }
        Invalidate();
    };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
    FNumGlyphs = std::clamp(Value, 1, 4);
    Invalidate();
}
void TSpeedButton::SetGroupIndex(int Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    UpdateExclusive();
}
void TSpeedButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}
void TSpeedButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout Value) {
    FLayout = Value;
    Invalidate();
}
void TSpeedButton::SetMargin(int Value) {
    FMargin = Value;
    Invalidate();
}
void TSpeedButton::SetSpacing(int Value) {
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    // Past the equality test, FDown here means that Value is false. Unless AllowAllUp is set, this
    // button is released only when another member goes down; during loading the rule is waived.
    if (FDown && !FAllowAllUp && !ComponentState().Contains(csLoading)) return;  // one of the group stays down
    FDown = Value;
    if (Value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
    } else {
        FState = bsUp;
        Invalidate();
    }
    Invalidate();
    if (Value) UpdateExclusive();
}

// Tells the other buttons of the group (same parent, same GroupIndex).
void TSpeedButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !Parent()) return;
    TWinControl* P = Parent();
    for (int i = 0; i < P->ControlCount(); ++i) {
        auto* S = dynamic_cast<TSpeedButton*>(P->Controls(i));
        if (!S || S == this || S->FGroupIndex != FGroupIndex) continue;
        if (FDown && S->FDown) {
            // Written directly rather than through SetDown(false), which would refuse while
            // AllowAllUp is off and leave two buttons down.
            S->FDown = false;
            S->FState = bsUp;
            S->Invalidate();
        }
        // Copied whether or not this button is down, so the group ends up sharing the AllowAllUp
        // of the member that called last.
        S->FAllowAllUp = FAllowAllUp;
    }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        if (!FDown) {
            FState = bsDown;
            Invalidate();
        }
        FDragging = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    TButtonState New = bsUp;
    if (!FDown) New = bsUp;
    else New = bsExclusive;
    // Dragging off the face shows the button released and dragging back shows it pressed again; a
    // button that is down keeps bsExclusive in both cases.
    if (X >= 0 && X < Width() && Y >= 0 && Y < Height()) New = FDown ? bsExclusive : bsDown;
    if (New != FState) {
        FState = New;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    bool DoClick = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    if (FGroupIndex == 0) {
        FState = bsUp;
        Invalidate();
    } else if (DoClick) {
        // SetDown may refuse, as when the down button of a group without AllowAllUp is clicked.
        // FState is therefore taken from FDown afterwards, not from the value requested.
        SetDown(!FDown);
        if (FDown) FState = bsExclusive;
        else FState = bsUp;
        Invalidate();
    } else {
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    }
    // Runs last, once FDown and FState are final, so code called by the click reads the new state.
    // The click happens even if SetDown refused the change.
    if (DoClick) Click();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::WndProc(TMessage& M) {
    switch (M.Msg) {
        case CM_MOUSEENTER:
            FMouseInControl = true;
            if (FFlat && Enabled()) Invalidate();
            break;
        case CM_MOUSELEAVE:
            FMouseInControl = false;
            if (FFlat && Enabled()) Invalidate();
            break;
        case CM_TEXTCHANGED: Invalidate(); return;
        case CM_ENABLEDCHANGED:
            // FDown survives while the state reads bsDisabled, so enabling brings a down button
            // back to bsExclusive. Paint repeats this correction.
            FState = Enabled() ? (FDown ? bsExclusive : bsUp) : bsDisabled;
            break;
        default: break;
    }
    TGraphicControl::WndProc(M);
}

TRect TSpeedButton::DrawGlyphAndText(TCanvas* C, const TRect& R, bool Pressed) {
    TextProbe::TRoomScope Room(R);  // the face inside the frame
    int Off = Pressed ? 1 : 0;
    QPixmap Pm;
    int Index = 0;
    TButtonState St = Enabled() ? FState : bsDisabled;
    // A state whose image the strip lacks keeps Index 0: with NumGlyphs 2, a pressed button shows
    // the up image, merely moved by Off.
    if (St == bsDisabled && FNumGlyphs > 1) Index = 1;
    else if (St == bsDown && FNumGlyphs > 2) Index = 2;
    else if (St == bsExclusive && FNumGlyphs > 3) Index = 3;
    int GW = 0, GH = 0;
    if (!FGlyph->Empty() && FNumGlyphs > 0) {
        GW = FGlyph->Width() / FNumGlyphs;
        GH = FGlyph->Height();
    }
    std::string T = Caption();
    C->SetFont(Font());
    TRect TR(0, 0, 0, 0);
    if (!T.empty()) C->DrawText(T, TR, DT_CALCRECT | DT_SINGLELINE);
    int TW = TR.Width(), TH = TR.Height();
    int Sp = (GW > 0 && !T.empty()) ? std::max(0, FSpacing) : 0;
    int Total = FLayout == blGlyphLeft || FLayout == blGlyphRight ? GW + Sp + TW : GH + Sp + TH;
    int Avail = FLayout == blGlyphLeft || FLayout == blGlyphRight ? R.Width() : R.Height();
    // A negative margin centres glyph, gap and text as one block: in a room 19 wide, a glyph of 16
    // without text starts at (19 - 16) / 2 = 1.
    int Start = FMargin >= 0 ? FMargin : (Avail - Total) / 2;
    int GX, GY, TX, TY;
    switch (FLayout) {
        case blGlyphLeft:
            GX = R.Left + Start;
            TX = GX + GW + Sp;
            GY = R.Top + (R.Height() - GH) / 2;
            TY = R.Top + (R.Height() - TH) / 2;
            break;
        case blGlyphRight:
            // Here the margin counts from the far edge. With Avail 100, margin 4 and Total 60 the
            // text starts at 36 and the glyph ends at 96.
            TX = R.Left + (FMargin >= 0 ? Avail - FMargin - Total : Start);
            GX = TX + TW + Sp;
            GY = R.Top + (R.Height() - GH) / 2;
            TY = R.Top + (R.Height() - TH) / 2;
            break;
        case blGlyphTop:
            GY = R.Top + Start;
            TY = GY + GH + Sp;
            GX = R.Left + (R.Width() - GW) / 2;
            TX = R.Left + (R.Width() - TW) / 2;
            break;
        default:
            TY = R.Top + (FMargin >= 0 ? Avail - FMargin - Total : Start);
            GY = TY + TH + Sp;
            GX = R.Left + (R.Width() - GW) / 2;
            TX = R.Left + (R.Width() - TW) / 2;
            break;
    }
    if (GW > 0) {
        TBitmap G;
        G.SetImage(FGlyph->Image().copy(Index * GW, 0, GW, GH));
        if (St == bsDisabled && FNumGlyphs < 2) {
            // no disabled glyph: an engraved copy of the up glyph
            QImage& I = G.Image();
            QRgb Key = I.pixel(0, I.height() - 1);
            QImage Mono(I.size(), QImage::Format_RGB32);
            Mono.fill(Key);
            for (int y = 0; y < I.height(); ++y)
                for (int x = 0; x < I.width(); ++x) {
                    QRgb P = I.pixel(x, y);
                    if (P == Key) continue;
                    int L = qGray(P);
                    // Only darker pixels become shadow: green (0, 128, 0) has the grey value 64
                    // and stays, while white at 255 is dropped, so light areas turn transparent.
                    if (L < 192) Mono.setPixel(x, y, ColorToQRgb(ColorToRGB(clBtnShadow)));
                }
            QImage Out = Mono.copy();
            // Each shadow pixel whose lower right neighbour is background gets a highlight there:
            // a lone pixel at (3, 3) lights (4, 4). Reading Mono while writing Out keeps new
            // highlights from being taken for glyph pixels.
            for (int y = 0; y < Mono.height(); ++y)
                for (int x = 0; x < Mono.width(); ++x)
                    if (Mono.pixel(x, y) != Key && (x + 1 >= Mono.width() || y + 1 >= Mono.height() ||
                                                    Mono.pixel(x + 1, y + 1) == Key))
                        if (x + 1 < Out.width() && y + 1 < Out.height())
                            Out.setPixel(x + 1, y + 1, ColorToQRgb(ColorToRGB(clBtnHighlight)));
            // Highlights land at x + 1, never in column 0, so the bottom-left pixel still holds
            // the key colour for the transparent drawing below.
            G.SetImage(Out);
        }
        G.SetTransparent(true);
        G.SetTransparentMode(tmAuto);
        C->Draw(GX + Off, GY + Off, &G);
    }
    if (!T.empty()) {
        C->Brush()->SetStyle(bsClear);
        TRect R2(TX + Off, TY + Off, TX + Off + TW, TY + Off + TH);
        // The highlight copy goes first, one pixel right and down, so that the shadow-coloured
        // text drawn over it leaves only its edge visible.
        if (St == bsDisabled) {
            C->Font()->SetColor(clBtnHighlight);
            TRect R3 = R2;
            R3.Left += 1;
            R3.Top += 1;
            R3.Right += 1;
            R3.Bottom += 1;
            C->DrawText(T, R3, DT_SINGLELINE);
            C->Font()->SetColor(clBtnShadow);
        }
        C->DrawText(T, R2, DT_SINGLELINE);
    }
    return R;
}

void TSpeedButton::Paint() {
    TCanvas* C = Canvas();
    if (!C) return;
    if (!Enabled()) FState = bsDisabled;
    else if (FState == bsDisabled) FState = FDown && FGroupIndex ? bsExclusive : bsUp;
    bool Pressed = FState == bsDown || FState == bsExclusive;
    TRect R = ClientRect();
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    if (!FFlat) {
        DrawButtonFace(C, R, 1, bsNew, false, Pressed, false);
        R = TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
    } else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->FillRect(R);
        if (Pressed || (FMouseInControl && FState != bsDisabled)) {
            // The frame gets its own copy of the rectangle. R shrinks by one on each side with or
            // without a frame, so the glyph does not shift when the mouse enters.
            TRect F = R;
            if (Pressed) Frame3D(C, F, clBtnShadow, clBtnHighlight, 1);
            else Frame3D(C, F, clBtnHighlight, clBtnShadow, 1);
        }
        R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
    if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
        // the down state's dither of face and highlight
        TColor Hi = clBtnHighlight;
        // Sets the pixels where x + y is even: with R.Left = 2, row 2 starts at x = 2 and row 3 at
        // x = 3. The glyph and text come afterwards, or the dots would cover them.
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left + ((y + R.Left) & 1); x < R.Right; x += 2) C->SetPixels(x, y, Hi);
    }
    DrawGlyphAndText(C, R, Pressed);
}
