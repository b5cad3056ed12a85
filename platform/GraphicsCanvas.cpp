// Graphics: the canvas. Shapes follow the class library's pixel rules; the
// painter is opened on demand and never kept across a device change.
#include "Graphics.h"
#include "TextProbe.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {
// Composition modes of the sixteen pen modes (-1: draw nothing).
int CompositionFor(TPenMode Mode) {
    switch (Mode) {
        case pmBlack:
        case pmWhite:
        case pmCopy: return QPainter::CompositionMode_SourceOver;
        case pmNop: return -1;
        case pmNot: return QPainter::RasterOp_NotDestination;
        case pmNotCopy: return QPainter::RasterOp_NotSource;
        case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
        case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
        case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
        case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
        case pmMerge: return QPainter::RasterOp_SourceOrDestination;
        case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
        case pmMask: return QPainter::RasterOp_SourceAndDestination;
        case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
        case pmXor: return QPainter::RasterOp_SourceXorDestination;
        case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

constexpr int Rop2ForMode[16] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                                 R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                                 R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN,
                                 R2_NOTXORPEN};

// The class library's dash patterns for one-pixel pens (on, off, ...).
struct DashPattern {
    int Count;
    int Len[6];
};
const DashPattern* PatternFor(TPenStyle Style) {
    static const DashPattern Dash{2, {18, 6}}, Dot{2, {3, 3}}, DashDot{4, {9, 6, 3, 6}},
        DashDotDot{6, {9, 3, 3, 3, 3, 3}};
    switch (Style) {
        case psDash: return &Dash;
        case psDot: return &Dot;
        case psDashDot: return &DashDot;
        case psDashDotDot: return &DashDotDot;
        default: return nullptr;
    }
}
int PatternLength(const DashPattern* P) {
    int n = 0;
    for (int i = 0; i < P->Count; ++i) n += P->Len[i];
    return n;
}
// Every pattern repeats after this many pixels (a multiple of each length).
constexpr int PhaseCycle = 24;
int AdvancePhase(int Phase, int64_t Steps) { return int((int64_t(Phase) + Steps) % PhaseCycle); }
// Whether position Pos of the pattern is ink.
bool PatternInk(const DashPattern* P, int Pos) {
    Pos %= PatternLength(P);
    for (int i = 0; i < P->Count; ++i) {
        if (Pos < P->Len[i]) return (i & 1) == 0;
        Pos -= P->Len[i];
    }
    return true;
}

QColor QCol(TColor C) { return QColor::fromRgb(ColorToQRgb(C)); }

// Which canvas has a painter open on which device: a device takes one painter
// at a time, so a canvas sharing another's device takes it over.
std::unordered_map<QPaintDevice*, TCanvas*>& ActivePainters() {
    static std::unordered_map<QPaintDevice*, TCanvas*> Map;
    return Map;
}

// The ternary raster operation Rop (its code byte) of pattern, source and
// destination, on 24-bit colours.
inline uint32_t Rop3(uint32_t Code, uint32_t P, uint32_t S, uint32_t D) {
    switch (Code) {
        case 0x00: return 0;
        case 0xFF: return 0xFFFFFF;
        case 0xCC: return S;
        case 0x33: return ~S;
        case 0x55: return ~D;
        case 0x66: return S ^ D;
        case 0x88: return S & D;
        case 0xEE: return S | D;
        case 0x44: return S & ~D;
        case 0x11: return ~(S | D);
        case 0xBB: return ~S | D;
        case 0xC0: return P & S;
        case 0xF0: return P;
        case 0x5A: return P ^ D;
        case 0xE2: return D ^ (S & (P ^ D));
        default: break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (Code & (1u << i)) r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
    return r;
}
inline bool RopUsesDest(uint32_t Code) { return ((Code >> 1) & 0x55) != (Code & 0x55); }
inline bool RopUsesSource(uint32_t Code) { return ((Code >> 2) & 0x33) != (Code & 0x33); }

void Normalize(int& A, int& B) {
    if (A > B) std::swap(A, B);
}
}  // namespace

// ---------------------------------------------------------------------------
// Binding and state
// ---------------------------------------------------------------------------
TCanvas::TCanvas() : FPainter(std::make_unique<QPainter>()) {}
TCanvas::TCanvas(QPaintDevice* Device) : TCanvas() { FDevice = Device; }
TCanvas::~TCanvas() { Release(); }

void TCanvas::SetDevice(QPaintDevice* Device) {
    Release();
    FDevice = Device;
    UpdateClip();
}

QImage* TCanvas::Image() const {
    if (FDevice && FDevice->devType() == QInternal::Image) return static_cast<QImage*>(FDevice);
    return nullptr;
}

void TCanvas::Release() {
    if (FPainter && FPainter->isActive()) {
        FPainter->end();
        auto& map = ActivePainters();
        auto it = map.find(FDevice);
        if (it != map.end() && it->second == this) map.erase(it);
    }
}

// Opens the painter without setting its clip: for the paths that write the
// image's pixels themselves and honour the clip on their own.
bool TCanvas::BeginDirect() {
    if (!FDevice) return false;
    if (!FPainter->isActive()) {
        if (FDevice->width() <= 0 || FDevice->height() <= 0) return false;  // an empty image
        auto& map = ActivePainters();
        auto it = map.find(FDevice);
        if (it != map.end() && it->second != this) it->second->Release();
        if (FDevice->paintingActive()) return false;  // a painter of somebody else's
        if (!FPainter->begin(FDevice)) return false;
        ActivePainters()[FDevice] = this;
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        FPainter->setRenderHint(QPainter::TextAntialiasing, false);
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (FOrigin.X || FOrigin.Y) FPainter->translate(FOrigin.X, FOrigin.Y);
        FAppliedValid = false;
    }
    return true;
}

// Gives the painter the canvas's clip unless it has it already.
void TCanvas::ApplyClip() {
    if (FAppliedValid && FEffIsRect && FAppliedHas == FHasEffClip && (!FHasEffClip || FAppliedRect == FEffRect))
        return;
    if (!FHasEffClip) FPainter->setClipping(false);
    else if (FEffIsRect && FEffRect.isEmpty()) FPainter->setClipRegion(QRegion());
    else if (FEffIsRect) FPainter->setClipRect(FEffRect);
    else FPainter->setClipRegion(FEffRegion);
    // The raster engine reuses a clip that was switched off for the new one
    // and leaves it off: switched off and on again, it holds.
    if (FHasEffClip) {
        FPainter->setClipping(false);
        FPainter->setClipping(true);
    }
    FAppliedHas = FHasEffClip;
    FAppliedRect = FEffRect;
    FAppliedValid = FEffIsRect || !FHasEffClip;  // a region is compared by nobody: set it each time
}

bool TCanvas::Begin() {
    if (!BeginDirect()) return false;
    ApplyClip();
    return true;
}

// The caller may set the painter's clip itself: the next drawing sets it again.
QPainter* TCanvas::Painter() {
    UseNow();
    if (!Begin()) return nullptr;
    FAppliedValid = false;
    return FPainter.get();
}
void TCanvas::RunBeforeUse() {
    const std::function<void()> F = std::move(BeforeNextUse);
    BeforeNextUse = nullptr;
    KeepingState(F);
}

void TCanvas::KeepingState(const std::function<void()>& F) {
    SyncDcState();
    if (FQtFont) SyncFont();
    TPen Pen;
    TBrush Brush;
    TFont Font;
    Pen.Assign(&FPen);
    Brush.Assign(&FBrush);
    Font.Assign(&FFont);
    const unsigned PenV = FPen.Version(), BrushV = FBrush.Version(), FontV = FFont.Version();
    const TPoint PenPos = FPenPos;
    const int Phase = FStylePhase;
    const TCopyMode Copy = FCopyMode;
    const bool HasUser = FHasUserClip, UserIsRect = FUserIsRect;
    const QRect UserRect = FUserRect;
    const QRegion UserRegion = FUserRegion;
    const int BkMode = FBkMode;
    const TColor BkColor = FBkColor, TextColor = FTextColor;
    const unsigned Align = FTextAlign;
    F();
    if (FPen.Version() != PenV) FPen.Assign(&Pen);
    if (FBrush.Version() != BrushV) FBrush.Assign(&Brush);
    if (FFont.Version() != FontV) FFont.Assign(&Font);
    SyncDcState();
    if (FQtFont) SyncFont();
    FPenPos = PenPos;
    FStylePhase = Phase;
    FCopyMode = Copy;
    if (HasUser != FHasUserClip || UserIsRect != FUserIsRect || UserRect != FUserRect || UserRegion != FUserRegion) {
        FHasUserClip = HasUser;
        FUserIsRect = UserIsRect;
        FUserRect = UserRect;
        FUserRegion = UserRegion;
        UpdateClip();
    }
    FBkMode = BkMode;
    FBkColor = BkColor;
    FTextColor = TextColor;
    FTextAlign = Align;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}
void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::SetOrigin(int DX, int DY) {
    if (FOrigin.X == DX && FOrigin.Y == DY) return;
    FOrigin = {DX, DY};
    FAppliedValid = false;  // the painter's clip is held in device terms
    if (FPainter->isActive()) {
        FPainter->resetTransform();
        FPainter->translate(DX, DY);
    }
    UpdateClip();
}
namespace {
QRect QRectOf(const TRect& R) { return QRect(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height())); }
}  // namespace

void TCanvas::SetBaseClip(const TRect& R) {
    const QRect r = QRectOf(R);
    if (FHasBaseClip && r == FBaseRect) return;
    FBaseRect = r;
    FHasBaseClip = true;
    UpdateClip();
}
void TCanvas::ClearBaseClip() {
    if (!FHasBaseClip) return;
    FHasBaseClip = false;
    UpdateClip();
}

void TCanvas::UpdateClip() {
    FHasEffClip = FHasBaseClip || FHasUserClip;
    const bool hadRegion = !FEffIsRect;
    FEffIsRect = true;
    if (FHasBaseClip && FHasUserClip) {
        const QRect base = FBaseRect.translated(-FOrigin.X, -FOrigin.Y);
        if (FUserIsRect) FEffRect = base.intersected(FUserRect);
        else {
            FEffRegion = FUserRegion.intersected(base);
            FEffIsRect = FEffRegion.rectCount() <= 1;
            FEffRect = FEffRegion.boundingRect();
        }
    } else if (FHasBaseClip) {
        FEffRect = FBaseRect.translated(-FOrigin.X, -FOrigin.Y);
    } else if (FHasUserClip) {
        if (FUserIsRect) FEffRect = FUserRect;
        else {
            FEffRegion = FUserRegion;
            FEffIsRect = FEffRegion.rectCount() <= 1;
            FEffRect = FEffRegion.boundingRect();
        }
    } else {
        FEffRect = QRect();
    }
    if (FEffIsRect && (hadRegion || !FEffRegion.isEmpty())) FEffRegion = QRegion();
    if (FEffRect.isEmpty()) FEffRect = QRect();  // one form of "nothing"
}

TRect TCanvas::ClipRect() const {
    QRect dev;
    if (FDevice) dev = QRect(-FOrigin.X, -FOrigin.Y, FDevice->width(), FDevice->height());
    QRect r = FHasEffClip ? FEffRect : dev;
    if (FDevice) r = r.intersected(dev);
    if (r.isEmpty()) return TRect();
    return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// The user clip as a region (for the operations that make it one).
namespace {
QRegion UserRegionOf(bool IsRect, const QRect& R, const QRegion& Rg) { return IsRect ? QRegion(R) : Rg; }
}  // namespace

void TCanvas::SetClipRect(const TRect& R) {
    const QRect r = QRectOf(R);
    if (FHasUserClip && FUserIsRect && r == FUserRect) return;
    FUserRect = r;
    if (!FUserIsRect) FUserRegion = QRegion();
    FHasUserClip = true;
    FUserIsRect = true;
    UpdateClip();
}
void TCanvas::IntersectClipRect(const TRect& R) {
    const QRect add = QRectOf(R);
    if (!FHasUserClip) {
        const QRect all(-FOrigin.X, -FOrigin.Y, FDevice ? FDevice->width() : 0, FDevice ? FDevice->height() : 0);
        FUserRect = all.intersected(add);
        FUserIsRect = true;
    } else if (FUserIsRect) {
        FUserRect = FUserRect.intersected(add);
    } else {
        FUserRegion = FUserRegion.intersected(add);
        if (FUserRegion.rectCount() <= 1) {
            FUserRect = FUserRegion.boundingRect();
            FUserRegion = QRegion();
            FUserIsRect = true;
        }
    }
    FHasUserClip = true;
    UpdateClip();
}
void TCanvas::ExcludeClipRect(const TRect& R) {
    const QRect sub = QRectOf(R);
    QRegion r = FHasUserClip ? UserRegionOf(FUserIsRect, FUserRect, FUserRegion)
                             : QRegion(QRect(-FOrigin.X, -FOrigin.Y, FDevice ? FDevice->width() : 0,
                                             FDevice ? FDevice->height() : 0));
    r = r.subtracted(sub);
    FHasUserClip = true;
    FUserIsRect = r.rectCount() <= 1;
    FUserRect = FUserIsRect ? r.boundingRect() : QRect();
    FUserRegion = FUserIsRect ? QRegion() : r;
    UpdateClip();
}
void TCanvas::SetClipRects(const std::vector<TRect>& Rects) {
    QRegion r;
    for (const auto& R : Rects)
        if (!R.IsEmpty()) r += QRect(R.Left, R.Top, R.Width(), R.Height());
    FHasUserClip = true;
    FUserIsRect = r.rectCount() <= 1;
    FUserRect = FUserIsRect ? r.boundingRect() : QRect();
    FUserRegion = FUserIsRect ? QRegion() : r;
    UpdateClip();
}
void TCanvas::NoClip() {
    if (!FHasUserClip) return;
    FHasUserClip = false;
    if (!FUserIsRect) FUserRegion = QRegion();
    FUserIsRect = true;
    UpdateClip();
}

int TCanvas::GetROP2() const { return Rop2ForMode[FPen.Mode()]; }
int TCanvas::SetROP2(int Rop2) {
    int old = GetROP2();
    for (int m = 0; m < 16; ++m)
        if (Rop2ForMode[m] == Rop2) FPen.SetMode(TPenMode(m));
    return old;
}
void TCanvas::SyncDcState() {
    if (FBrush.Version() != FBrushVersion) {
        FBrushVersion = FBrush.Version();
        FBkColor = FBrush.Color();
        // a hatched brush leaves its gaps showing what lies below, as the
        // class library draws it; only a solid brush is opaque
        FBkMode = FBrush.Style() == bsSolid ? OPAQUE : TRANSPARENT;
    }
}
int TCanvas::SetBkMode(int Mode) {
    SyncDcState();
    int old = FBkMode;
    if (Mode == TRANSPARENT || Mode == OPAQUE) FBkMode = Mode;
    return old;
}
TColor TCanvas::SetBkColor(TColor Color) {
    SyncDcState();
    TColor old = FBkColor;
    FBkColor = Color;
    return old;
}
void TCanvas::SyncFont() {
    if (FFont.Version() == FFontVersion && FQtFont) return;
    FFontVersion = FFont.Version();
    FQtFont = std::make_unique<QFont>(FFont.QtFont());
    FMetrics = std::make_unique<QFontMetrics>(*FQtFont);
    FAscent = FMetrics->ascent();
    FFontHeight = FMetrics->height();
    FTextColor = FFont.Color();
}
TColor TCanvas::SetTextColor(TColor Color) {
    SyncFont();
    TColor old = FTextColor;
    FTextColor = Color;
    return old;
}
unsigned TCanvas::SetTextAlign(unsigned Flags) {
    unsigned old = FTextAlign;
    FTextAlign = Flags;
    return old;
}

// ---------------------------------------------------------------------------
// Filling helpers
// ---------------------------------------------------------------------------
void TCanvas::SetFill(const QColor& Color, int Mode) {
    FPainter->setPen(Qt::NoPen);
    FPainter->setBrush(Color);
    FPainter->setCompositionMode(QPainter::CompositionMode(Mode));
}

void TCanvas::FillRects(const std::vector<QRect>& Rects, TColor Color, int Mode) {
    if (Rects.empty() || Mode < 0) return;
    SetFill(QCol(Color), Mode);
    FPainter->drawRects(Rects.data(), int(Rects.size()));
}

void TCanvas::FillBrushRects(const std::vector<QRect>& Rects, int Mode) {
    if (Rects.empty() || Mode < 0 || FBrush.Style() == bsClear) return;
    SyncDcState();
    FPainter->setPen(Qt::NoPen);
    static const Qt::BrushStyle Hatch[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,  Qt::VerPattern,
                                           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    Qt::BrushStyle st = Hatch[FBrush.Style()];
    if (st != Qt::SolidPattern && FBkMode == OPAQUE) {
        // the gaps of a hatch take the background colour
        FPainter->setBrush(QCol(FBkColor));
        FPainter->setCompositionMode(QPainter::CompositionMode(Mode));
        FPainter->drawRects(Rects.data(), int(Rects.size()));
    }
    FPainter->setBrush(QBrush(QCol(FBrush.Color()), st));
    FPainter->setCompositionMode(QPainter::CompositionMode(Mode));
    FPainter->drawRects(Rects.data(), int(Rects.size()));
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------
namespace {
// Where a one-pixel Bresenham walk of n steps from (X1, Y1) meets the range
// [lo, hi] of its major axis: the steps first..last (none when first > last),
// and the pixel and error term after `first` steps (the error term stays in
// [0, major)), so a walk far longer than the canvas costs only what it shows.
struct TLineWalk {
    int64_t First = 0, Last = -1;
    int X = 0, Y = 0, Err = 0;
};
TLineWalk StartLineWalk(int X1, int Y1, int dx, int dy, int sx, int sy, int n, int64_t lo, int64_t hi) {
    TLineWalk W;
    const bool xmajor = dx >= dy;
    const int64_t start = xmajor ? X1 : Y1;
    const bool up = (xmajor ? sx : sy) > 0;
    W.First = std::max<int64_t>(0, up ? lo - start : start - hi);
    W.Last = std::min<int64_t>(int64_t(n) - 1, up ? hi - start : start - lo);
    W.Err = (xmajor ? dx : dy) / 2;
    W.X = X1;
    W.Y = Y1;
    if (W.First > W.Last || W.First == 0) return W;
    const int64_t major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    const int64_t T = W.First * minor - W.Err;
    const int64_t m = T > 0 ? (T + major - 1) / major : 0;
    if (xmajor) {
        W.X = int(X1 + sx * W.First);
        W.Y = int(Y1 + sy * m);
    } else {
        W.Y = int(Y1 + sy * W.First);
        W.X = int(X1 + sx * m);
    }
    W.Err = int(W.Err - W.First * minor + m * major);
    return W;
}
}  // namespace

// One-pixel line from (X1,Y1) towards (X2,Y2), its pixels gathered as runs in
// FInk (and FGap for the gaps of a styled pen).
void TCanvas::PenLine(int X1, int Y1, int X2, int Y2, bool LastPixel) {
    const DashPattern* pat = PatternFor(FPen.Style());

    int dx = std::abs(X2 - X1), dy = std::abs(Y2 - Y1);
    int sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
    int n = std::max(dx, dy) + (LastPixel ? 1 : 0);
    if (n <= 0) return;
    if (!pat && (dx == 0 || dy == 0)) {
        // straight: one run
        int len = n;
        if (dy == 0) FInk.emplace_back(sx > 0 ? X1 : X1 - len + 1, Y1, len, 1);
        else FInk.emplace_back(X1, sy > 0 ? Y1 : Y1 - len + 1, 1, len);
        return;
    }
    bool xmajor = dx >= dy;
    // Only the steps whose pixel can be seen are walked, the others just move
    // the dash pattern on: a line far longer than the canvas costs no more.
    const TRect Vis = ClipRect();
    const TLineWalk W = StartLineWalk(X1, Y1, dx, dy, sx, sy, n, xmajor ? Vis.Left : Vis.Top,
                                      int64_t(xmajor ? Vis.Right : Vis.Bottom) - 1);
    const int64_t first = W.First, last = W.Last;
    if (first > last) {
        if (pat) FStylePhase = AdvancePhase(FStylePhase, n);
        return;
    }
    int err = W.Err;
    int x = W.X, y = W.Y;
    if (pat && first > 0) FStylePhase = AdvancePhase(FStylePhase, first);
    if (pat) FStylePhase %= PhaseCycle;
    for (int64_t i = first; i <= last; ++i) {
        bool ink = !pat || PatternInk(pat, FStylePhase);
        if (pat) ++FStylePhase;
        auto& v = ink ? FInk : FGap;
        // extend the last run when the pixel continues it
        if (!v.empty()) {
            QRect& last = v.back();
            if (xmajor && last.height() == 1 && last.top() == y &&
                ((sx > 0 && last.right() + 1 == x) || (sx < 0 && last.left() - 1 == x))) {
                if (sx > 0) last.setRight(x);
                else last.setLeft(x);
                goto step;
            }
            if (!xmajor && last.width() == 1 && last.left() == x &&
                ((sy > 0 && last.bottom() + 1 == y) || (sy < 0 && last.top() - 1 == y))) {
                if (sy > 0) last.setBottom(y);
                else last.setTop(y);
                goto step;
            }
        }
        v.emplace_back(x, y, 1, 1);
    step:
        if (xmajor) {
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
    if (pat) FStylePhase = AdvancePhase(FStylePhase, int64_t(n) - 1 - last);
}

// Writes one-pixel pen runs straight into an unshared RGB32 image (the painter
// draws there immediately, so both agree); false when that is not possible.
bool TCanvas::DirectRuns(const std::vector<QRect>& Runs, TColor Color, int Rop2) {
    QImage* img = Image();
    if (Runs.empty() || !img || img->format() != QImage::Format_RGB32 || !img->isDetached()) return false;
    const QRect dev = img->rect();
    uint32_t P = ColorToQRgb(Color) & 0xFFFFFF;
    unsigned code = unsigned(Rop2 - 1) & 15;
    uchar* bits = img->bits();
    qsizetype bpl = img->bytesPerLine();
    auto Fill = [&](const QRect& r, const QRect& c) {
        QRect x = r.intersected(c);
        if (x.isEmpty()) return;
        for (int y = x.top(); y <= x.bottom(); ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(bits + bpl * y);
            if (code == 12) {
                std::fill(row + x.left(), row + x.right() + 1, 0xFF000000u | P);
                continue;
            }
            for (int i = x.left(); i <= x.right(); ++i) {
                uint32_t D = row[i];
                uint32_t v;
                switch (code) {
                    case 6: v = P ^ D; break;              // xor
                    case 9: v = ~(P ^ D); break;           // not xor
                    case 5: v = ~D; break;                 // not
                    default:
                        v = ((code & 8) ? (P & D) : 0) | ((code & 4) ? (P & ~D) : 0) |
                            ((code & 2) ? (~P & D) : 0) | ((code & 1) ? (~P & ~D) : 0);
                }
                row[i] = 0xFF000000u | (v & 0xFFFFFF);
            }
        }
    };
    if (!FHasEffClip || FEffIsRect) {
        const QRect c = FHasEffClip ? FEffRect.translated(FOrigin.X, FOrigin.Y).intersected(dev) : dev;
        if (!c.isEmpty())
            for (const QRect& run : Runs) Fill(run.translated(FOrigin.X, FOrigin.Y), c);
        return true;
    }
    const QRegion rg = FEffRegion.translated(FOrigin.X, FOrigin.Y);
    for (const QRect& run : Runs) {
        const QRect r = run.translated(FOrigin.X, FOrigin.Y);
        for (const QRect& c : rg) Fill(r, c.intersected(dev));
    }
    return true;
}

void TCanvas::FlushPenPixels(int Mode) {
    TColor c = FPen.Mode() == pmBlack ? clBlack : FPen.Mode() == pmWhite ? clWhite : FPen.Color();
    if (DirectRuns(FInk, c, GetROP2())) {
        FInk.clear();
    }
    // single pixels as points, longer runs as rectangles
    FPoints.clear();
    size_t keep = 0;
    for (size_t i = 0; i < FInk.size(); ++i) {
        const QRect& r = FInk[i];
        if (r.width() == 1 && r.height() == 1) FPoints.push_back(r.topLeft());
        else FInk[keep++] = r;
    }
    FInk.resize(keep);
    FillRects(FInk, c, Mode);
    if (!FPoints.empty() && Mode >= 0) {
        FPainter->setPen(QPen(QCol(c), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        FPainter->setBrush(Qt::NoBrush);
        FPainter->setCompositionMode(QPainter::CompositionMode(Mode));
        FPainter->drawPoints(FPoints.data(), int(FPoints.size()));
    }
    if (!FGap.empty()) {
        SyncDcState();
        if (FBkMode == OPAQUE && !DirectRuns(FGap, FBkColor, GetROP2())) FillRects(FGap, FBkColor, Mode);
    }
    FInk.clear();
    FGap.clear();
}

namespace {
QPen WidePen(const TPen& P) {
    TColor c = P.Mode() == pmBlack ? clBlack : P.Mode() == pmWhite ? clWhite : P.Color();
    QPen pen(QCol(c), std::max(1, P.Width()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}
}  // namespace

// Outline through the points with the pen; a one-pixel pen leaves out the last
// point of an open path.
void TCanvas::StrokePath(const TPoint* Points, int Count, bool Closed) {
    int mode = CompositionFor(FPen.Mode());
    if (FPen.Style() == psClear || mode < 0 || Count < 1) return;
    if (FPen.Width() <= 1 || PatternFor(FPen.Style())) {
        FStylePhase = 0;
        for (int i = 0; i + 1 < Count; ++i)
            PenLine(Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, false);
        if (Closed && Count > 1) PenLine(Points[Count - 1].X, Points[Count - 1].Y, Points[0].X, Points[0].Y, false);
        if (Closed && Count == 1) FInk.emplace_back(Points[0].X, Points[0].Y, 1, 1);
        FlushPenPixels(mode);
        return;
    }
    QPolygon poly(Closed ? Count + 1 : Count);
    for (int i = 0; i < Count; ++i) poly.setPoint(i, Points[i].X, Points[i].Y);
    if (Closed) poly.setPoint(Count, Points[0].X, Points[0].Y);
    FPainter->setPen(WidePen(FPen));
    FPainter->setBrush(Qt::NoBrush);
    FPainter->setCompositionMode(QPainter::CompositionMode(mode));
    FPainter->drawPolyline(poly);
}

// Whether one-pixel solid lines in the current pen mode can be written
// straight into the image: an unshared RGB32 image, a copy mode, a clip that is
// one rectangle. Clip receives the visible part in device coordinates.
bool TCanvas::DirectImage(QImage*& Img, QRect& Clip) {
    const TPenMode m = FPen.Mode();
    if (m != pmCopy && m != pmBlack && m != pmWhite) return false;
    if (FPen.Style() == psClear || FPen.Width() > 1 || PatternFor(FPen.Style())) return false;
    Img = Image();
    if (!Img || Img->format() != QImage::Format_RGB32 || !Img->isDetached()) return false;
    if (FHasEffClip && !FEffIsRect) return false;
    Clip = Img->rect();
    if (FHasEffClip) Clip = Clip.intersected(FEffRect.translated(FOrigin.X, FOrigin.Y));
    return true;
}

// The pixels of PenLine(X1, Y1, X2, Y2, false) written as Pixel (the same
// Bresenham walk, the last pixel left out); false when the extent does not fit
// the general path's arithmetic (that path then decides).
bool TCanvas::DirectLine(QImage* Img, const QRect& Clip, int X1, int Y1, int X2, int Y2, uint32_t Pixel) {
    const int64_t DX = std::abs(int64_t(X2) - X1), DY = std::abs(int64_t(Y2) - Y1);
    if (DX > INT_MAX / 2 || DY > INT_MAX / 2) return false;
    const int dx = int(DX), dy = int(DY);
    const int sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
    const int n = std::max(dx, dy);
    if (n <= 0 || Clip.isEmpty()) return true;
    const bool xmajor = dx >= dy;
    // device clip in canvas coordinates
    const int cl = Clip.left() - FOrigin.X, cr = Clip.right() - FOrigin.X;
    const int ct = Clip.top() - FOrigin.Y, cb = Clip.bottom() - FOrigin.Y;
    const TLineWalk W = StartLineWalk(X1, Y1, dx, dy, sx, sy, n, xmajor ? cl : ct, xmajor ? cr : cb);
    const int64_t first = W.First, last = W.Last;
    if (first > last) return true;
    int err = W.Err;
    int x = W.X, y = W.Y;
    uchar* bits = Img->bits();
    const qsizetype bpl = Img->bytesPerLine();
    const int ox = FOrigin.X, oy = FOrigin.Y;
    if (xmajor) {
        for (int64_t i = first; i <= last; ++i) {
            if (y >= ct && y <= cb) reinterpret_cast<uint32_t*>(bits + bpl * (y + oy))[x + ox] = Pixel;
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        for (int64_t i = first; i <= last; ++i) {
            if (x >= cl && x <= cr) reinterpret_cast<uint32_t*>(bits + bpl * (y + oy))[x + ox] = Pixel;
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
    return true;
}

namespace {
uint32_t PenPixel(const TPen& P) {
    const TColor c = P.Mode() == pmBlack ? clBlack : P.Mode() == pmWhite ? clWhite : P.Color();
    return 0xFF000000u | (ColorToQRgb(c) & 0xFFFFFF);
}
}  // namespace

void TCanvas::MoveTo(int X, int Y) {
    FPenPos = {X, Y};
    FStylePhase = 0;
}

void TCanvas::LineTo(int X, int Y) {
    UseNow();
    if (BeginDirect()) {
        Changing();
        QImage* img = nullptr;
        QRect clip;
        if (!(DirectImage(img, clip) && DirectLine(img, clip, FPenPos.X, FPenPos.Y, X, Y, PenPixel(FPen)))) {
            ApplyClip();
            int mode = CompositionFor(FPen.Mode());
            if (FPen.Style() != psClear && mode >= 0) {
                if (FPen.Width() <= 1 || PatternFor(FPen.Style())) {
                    PenLine(FPenPos.X, FPenPos.Y, X, Y, false);
                    FlushPenPixels(mode);
                } else {
                    FPainter->setPen(WidePen(FPen));
                    FPainter->setBrush(Qt::NoBrush);
                    FPainter->setCompositionMode(QPainter::CompositionMode(mode));
                    FPainter->drawLine(FPenPos.X, FPenPos.Y, X, Y);
                }
            }
        }
        Changed();
    }
    FPenPos = {X, Y};
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
    UseNow();
    if (Count < 1 || !BeginDirect()) return;
    Changing();
    QImage* img = nullptr;
    QRect clip;
    if (DirectImage(img, clip)) {
        const uint32_t px = PenPixel(FPen);
        bool all = true;
        for (int i = 0; i + 1 < Count && all; ++i)
            all = DirectLine(img, clip, Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, px);
        if (all) {
            Changed();
            return;
        }
    }
    ApplyClip();
    StrokePath(Points, Count, false);
    Changed();
}

namespace {
// Pixels whose centre lies inside the polygon or on its edges (odd-even rule),
// as one flag per pixel of Box (row by row).
void CentreFill(const TPoint* P, int Count, const QRect& Box, std::vector<uint8_t>& Mask) {
    std::vector<std::pair<double, std::pair<int64_t, int64_t>>> xs;  // x, [ceil, floor]
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    for (int y = Box.top(); y <= Box.bottom(); ++y) {
        xs.clear();
        for (int i = 0; i < Count; ++i) {
            const TPoint& a = P[i];
            const TPoint& b = P[(i + 1) % Count];
            if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) continue;
            // x = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y), exactly
            int64_t den = int64_t(b.Y) - a.Y, num = (int64_t(y) - a.Y) * (int64_t(b.X) - a.X);
            if (den < 0) den = -den, num = -num;
            int64_t fl = a.X + floorDiv(num, den);
            int64_t ce = a.X - floorDiv(-num, den);
            xs.push_back({a.X + double(num) / double(den), {ce, fl}});
        }
        std::sort(xs.begin(), xs.end());
        uint8_t* row = Mask.data() + size_t(y - Box.top()) * size_t(Box.width());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int64_t l = std::max<int64_t>(xs[k].second.first, Box.left());
            int64_t r = std::min<int64_t>(xs[k + 1].second.second, Box.right());
            for (int64_t x = l; x <= r; ++x) row[x - Box.left()] = 1;
        }
    }
}
}  // namespace

void TCanvas::Polygon(const TPoint* Points, int Count) {
    UseNow();
    if (Count < 1 || !Begin()) return;
    Changing();
    int mode = CompositionFor(FPen.Mode());
    if (mode >= 0 && FBrush.Style() != bsClear && Count >= 3 && FPen.Style() != psClear &&
        (FPen.Width() <= 1 || PatternFor(FPen.Style()))) {
        // One-pixel outline with a fill. Qt's fill lies half a pixel up and
        // left of the outline (gaps inside right-hand slanted edges, fill
        // outside left-hand ones), so the fill here is the layer's own: every
        // pixel whose centre lies inside or on the polygon, less the pixels
        // the pen paints. No gap, nothing outside, XOR touches a pixel once.
        FStylePhase = 0;
        for (int i = 0; i < Count; ++i) {
            const TPoint& a = Points[i];
            const TPoint& b = Points[(i + 1) % Count];
            PenLine(a.X, a.Y, b.X, b.Y, false);
        }
        SyncDcState();
        QRect box;
        {
            int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
            for (int i = 0; i < Count; ++i) {
                l = std::min(l, Points[i].X), r = std::max(r, Points[i].X);
                t = std::min(t, Points[i].Y), b = std::max(b, Points[i].Y);
            }
            const TRect vis = ClipRect();
            l = std::max(l, vis.Left), t = std::max(t, vis.Top);
            r = std::min(r, vis.Right - 1), b = std::min(b, vis.Bottom - 1);
            if (l <= r && t <= b) box = QRect(QPoint(l, t), QPoint(r, b));
        }
        if (!box.isEmpty()) {
            const int w = box.width(), h = box.height();
            std::vector<uint8_t> fill(size_t(w) * size_t(h), 0);
            CentreFill(Points, Count, box, fill);
            auto clear = [&](const std::vector<QRect>& Runs) {
                for (const QRect& run : Runs) {
                    QRect c = run.intersected(box);
                    for (int y = c.top(); y <= c.bottom(); ++y)
                        for (int x = c.left(); x <= c.right(); ++x)
                            fill[size_t(y - box.top()) * w + (x - box.left())] = 0;
                }
            };
            clear(FInk);
            if (FBkMode == OPAQUE) clear(FGap);
            std::vector<QRect> runs;
            for (int y = 0; y < h; ++y) {
                const uint8_t* row = fill.data() + size_t(y) * w;
                for (int x = 0; x < w;) {
                    if (!row[x]) {
                        ++x;
                        continue;
                    }
                    int e = x;
                    while (e < w && row[e]) ++e;
                    runs.emplace_back(box.left() + x, box.top() + y, e - x, 1);
                    x = e;
                }
            }
            FillBrushRects(runs, mode);
        }
        FlushPenPixels(mode);
        Changed();
        return;
    }
    if (mode >= 0 && FBrush.Style() != bsClear && Count >= 3) {
        QPolygon poly(Count);
        for (int i = 0; i < Count; ++i) poly.setPoint(i, Points[i].X, Points[i].Y);
        SyncDcState();
        static const Qt::BrushStyle Hatch[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                               Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        FPainter->setPen(Qt::NoPen);
        FPainter->setCompositionMode(QPainter::CompositionMode(mode));
        if (FBrush.Style() != bsSolid && FBkMode == OPAQUE) {
            FPainter->setBrush(QCol(FBkColor));
            FPainter->drawPolygon(poly, Qt::OddEvenFill);
        }
        FPainter->setBrush(QBrush(QCol(FBrush.Color()), Hatch[FBrush.Style()]));
        FPainter->drawPolygon(poly, Qt::OddEvenFill);
    }
    StrokePath(Points, Count, true);
    Changed();
}

// ---------------------------------------------------------------------------
// Rectangles and ellipses
// ---------------------------------------------------------------------------
void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    UseNow();
    Normalize(X1, X2);
    Normalize(Y1, Y2);
    if (!Begin()) return;
    Changing();
    int mode = CompositionFor(FPen.Mode());
    bool pen = FPen.Style() != psClear && mode >= 0;
    if (!pen) {
        if (X2 - X1 > 1 && Y2 - Y1 > 1) FillBrushRects({QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1)}, mode);
        Changed();
        return;
    }
    int w = std::max(1, FPen.Width());
    int a = (w - 1) / 2, b = w / 2;
    if (FPen.Style() == psInsideFrame) a = 0, b = 0;
    int l = X1 - a, t = Y1 - a, r = X2 - 1 + b, bt = Y2 - 1 + b;  // outer edge, inclusive
    if (FPen.Style() == psInsideFrame) {
        r = X2 - 1;
        bt = Y2 - 1;
    }
    if (r < l || bt < t) {
        Changed();
        return;
    }
    QRect outer(QPoint(l, t), QPoint(r, bt));
    QRect inner = outer.adjusted(w, w, -w, -w);
    if (w == 1 && PatternFor(FPen.Style())) {
        TPoint pts[4] = {{l, t}, {r, t}, {r, bt}, {l, bt}};
        StrokePath(pts, 4, true);
    } else {
        std::vector<QRect> frame;
        if (inner.isEmpty()) frame.push_back(outer);
        else {
            frame.emplace_back(QPoint(l, t), QPoint(r, t + w - 1));
            frame.emplace_back(QPoint(l, bt - w + 1), QPoint(r, bt));
            frame.emplace_back(QPoint(l, t + w), QPoint(l + w - 1, bt - w));
            frame.emplace_back(QPoint(r - w + 1, t + w), QPoint(r, bt - w));
        }
        TColor c = FPen.Mode() == pmBlack ? clBlack : FPen.Mode() == pmWhite ? clWhite : FPen.Color();
        FillRects(frame, c, mode);
    }
    if (!inner.isEmpty()) FillBrushRects({inner}, mode);
    Changed();
}

void TCanvas::FillRect(const TRect& R) {
    UseNow();
    if (R.IsEmpty() || !Begin()) return;
    Changing();
    FillBrushRects({QRect(R.Left, R.Top, R.Width(), R.Height())}, QPainter::CompositionMode_SourceOver);
    Changed();
}

void TCanvas::FrameRect(const TRect& R) {
    UseNow();
    if (R.IsEmpty() || FBrush.Style() == bsClear || !Begin()) return;
    Changing();
    std::vector<QRect> f;
    int l = R.Left, t = R.Top, r = R.Right - 1, b = R.Bottom - 1;
    f.emplace_back(QPoint(l, t), QPoint(r, t));
    if (b > t) f.emplace_back(QPoint(l, b), QPoint(r, b));
    if (b - t > 1) {
        f.emplace_back(QPoint(l, t + 1), QPoint(l, b - 1));
        if (r > l) f.emplace_back(QPoint(r, t + 1), QPoint(r, b - 1));
    }
    FillRects(f, FBrush.Color(), QPainter::CompositionMode_SourceOver);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& R) {
    UseNow();
    if (R.IsEmpty() || !Begin()) return;
    Changing();
    std::vector<QRect> px;
    int l = R.Left, t = R.Top, r = R.Right - 1, b = R.Bottom - 1;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) px.emplace_back(x, y, 1, 1);
    };
    // only the columns and rows that can be seen: a huge frame costs no more
    const TRect Vis = ClipRect();
    for (int x = std::max(l, Vis.Left), xe = std::min(r, Vis.Right - 1); x <= xe; ++x) {
        dot(x, t);
        if (b != t) dot(x, b);
    }
    for (int y = std::max(t + 1, Vis.Top), ye = std::min(b - 1, Vis.Bottom - 1); y <= ye; ++y) {
        dot(l, y);
        if (r != l) dot(r, y);
    }
    FillRects(px, clWhite, QPainter::RasterOp_SourceXorDestination);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    UseNow();
    Normalize(X1, X2);
    Normalize(Y1, Y2);
    if (!Begin()) return;
    Changing();
    int mode = CompositionFor(FPen.Mode());
    if (mode >= 0 && X2 - X1 > 1 && Y2 - Y1 > 1) {
        QRectF box(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
        SyncDcState();
        if (FPen.Style() == psClear) FPainter->setPen(Qt::NoPen);
        else {
            QPen p = WidePen(FPen);
            if (FPen.Width() <= 1) p.setWidth(0);
            FPainter->setPen(p);
        }
        if (FBrush.Style() == bsClear) FPainter->setBrush(Qt::NoBrush);
        else FPainter->setBrush(QCol(FBrush.Color()));
        FPainter->setCompositionMode(QPainter::CompositionMode(mode));
        FPainter->drawRoundedRect(box, std::abs(X3) / 2.0, std::abs(Y3) / 2.0);
    }
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    UseNow();
    Normalize(X1, X2);
    Normalize(Y1, Y2);
    if (!Begin()) return;
    Changing();
    int mode = CompositionFor(FPen.Mode());
    bool pen = FPen.Style() != psClear && mode >= 0;
    bool fill = FBrush.Style() != bsClear && mode >= 0;
    // pixel box, inclusive; without a pen the shape is one pixel smaller
    int xe = int(std::max<int64_t>(int64_t(X2) - (pen ? 1 : 2), INT_MIN));
    int ye = int(std::max<int64_t>(int64_t(Y2) - (pen ? 1 : 2), INT_MIN));
    // only the rows and columns that can be seen are worked out: a huge
    // ellipse costs no more than a small one
    const TRect Vis = ClipRect();
    const int wx0 = std::max(X1, Vis.Left), wx1 = std::min(xe, Vis.Right - 1);
    const int wy0 = std::max(Y1, Vis.Top), wy1 = std::min(ye, Vis.Bottom - 1);
    if (xe >= X1 && ye >= Y1 && (pen || fill) && wx0 <= wx1 && wy0 <= wy1) {
        double cx = (double(X1) + xe) / 2.0, cy = (double(Y1) + ye) / 2.0;
        double A = (double(xe) - X1) / 2.0 + 0.5, B = (double(ye) - Y1) / 2.0 + 0.5;
        int w = std::max(1, FPen.Width());
        double Ai = A - w, Bi = B - w;
        const double eps = 1e-7;
        // columns left and right of the visible ones stay just outside them
        auto col = [&](double v) { return int(std::clamp(v, double(wx0) - 1, double(wx1) + 1)); };
        std::vector<QRect> ink, inside;
        for (int y = wy0; y <= wy1; ++y) {
            double dy = y - cy;
            double t = 1 - (dy / B) * (dy / B);
            if (t < 0) continue;
            double h = A * std::sqrt(t);
            double fl = std::ceil(cx - h - eps), fr = std::floor(cx + h + eps);
            if (fl > fr) continue;
            int xl = col(fl), xr = col(fr);
            if (!pen) {
                inside.emplace_back(xl, y, xr - xl + 1, 1);
                continue;
            }
            int il = 1, ir = 0;
            if (Ai > 0 && Bi > 0) {
                double ti = 1 - (dy / Bi) * (dy / Bi);
                if (ti >= 0) {
                    double hi = Ai * std::sqrt(ti);
                    double fil = std::ceil(cx - hi - eps), fir = std::floor(cx + hi + eps);
                    if (fil <= fir) {
                        il = col(fil);
                        ir = col(fir);
                    }
                }
            }
            if (il > ir) ink.emplace_back(xl, y, xr - xl + 1, 1);
            else {
                il = std::max(il, xl + 1);
                ir = std::min(ir, xr - 1);
                ink.emplace_back(xl, y, il - xl, 1);
                ink.emplace_back(ir + 1, y, xr - ir, 1);
                if (ir >= il) inside.emplace_back(il, y, ir - il + 1, 1);
            }
        }
        if (fill) FillBrushRects(inside, mode);
        if (pen) {
            TColor c = FPen.Mode() == pmBlack ? clBlack : FPen.Mode() == pmWhite ? clWhite : FPen.Color();
            FillRects(ink, c, mode);
        }
    }
    Changed();
}

// Kind 0 arc, 1 pie, 2 chord: the box and two radials, counter-clockwise from
// the first to the second; equal radials give the whole ellipse. The shape is
// rasterised here as a pixel mask, so pen and brush pixels never overlap and
// the box rule (right and bottom edges outside) holds as for Ellipse.
void TCanvas::ArcShape(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    UseNow();
    Normalize(X1, X2);
    Normalize(Y1, Y2);
    if (!Begin()) return;
    int mode = CompositionFor(FPen.Mode());
    bool pen = FPen.Style() != psClear && mode >= 0;
    bool fill = Kind != 0 && FBrush.Style() != bsClear && mode >= 0;
    if (!pen && !fill) return;
    double gx = (double(X1) + X2) / 2.0, gy = (double(Y1) + Y2) / 2.0;  // the box centre for the radials
    double ga = (double(X2) - X1) / 2.0, gb = (double(Y2) - Y1) / 2.0;
    if (ga <= 0 || gb <= 0) return;
    auto angle = [&](int x, int y) {
        double dx = (x - gx) / ga, dy = (y - gy) / gb;
        if (dx == 0 && dy == 0) return 0.0;
        return std::atan2(-dy, dx);
    };
    double t1 = angle(X3, Y3), t2 = angle(X4, Y4);
    double span = t2 - t1;
    while (span <= 1e-12) span += 2 * M_PI;
    while (span > 2 * M_PI) span -= 2 * M_PI;
    bool full = span >= 2 * M_PI - 1e-9 || (X3 == X4 && Y3 == Y4);
    if (full && Kind != 0) {
        Ellipse(X1, Y1, X2, Y2);
        return;
    }
    Changing();
    int xe = int(std::max<int64_t>(int64_t(X2) - (pen ? 1 : 2), INT_MIN));
    int ye = int(std::max<int64_t>(int64_t(Y2) - (pen ? 1 : 2), INT_MIN));
    // the mask covers only the part of the box that can be seen: a huge arc
    // needs no more memory than the canvas
    const TRect Vis = ClipRect();
    const int wx0 = std::max(X1, Vis.Left), wx1 = std::min(xe, Vis.Right - 1);
    const int wy0 = std::max(Y1, Vis.Top), wy1 = std::min(ye, Vis.Bottom - 1);
    if (xe < X1 || ye < Y1 || wx0 > wx1 || wy0 > wy1) {
        Changed();
        return;
    }
    int W = wx1 - wx0 + 1, H = wy1 - wy0 + 1;
    double cx = (double(X1) + xe) / 2.0, cy = (double(Y1) + ye) / 2.0;
    double A = (double(xe) - X1) / 2.0 + 0.5, B = (double(ye) - Y1) / 2.0 + 0.5;
    int w = std::max(1, FPen.Width());
    double Ai = A - w, Bi = B - w;
    auto col = [&](double v) { return int(std::clamp(v, double(wx0) - 1, double(wx1) + 1)); };
    // 1 pen, 2 brush
    std::vector<uint8_t> mask(size_t(W) * H, 0);
    double r1x = std::cos(t1), r1y = std::sin(t1), r2x = std::cos(t1 + span), r2y = std::sin(t1 + span);
    auto inSector = [&](double ux, double uy) {
        if (full) return true;
        auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
        if (span <= M_PI) return cross(r1x, r1y, ux, uy) >= 0 && cross(ux, uy, r2x, r2y) >= 0;
        return !(cross(r2x, r2y, ux, uy) > 0 && cross(ux, uy, r1x, r1y) > 0);
    };
    auto inChord = [&](double ux, double uy) {
        return (r2x - r1x) * (uy - r1y) - (r2y - r1y) * (ux - r1x) <= 1e-12;
    };
    const double eps = 1e-7;
    for (int y = wy0; y <= wy1; ++y) {
        double dy = y - cy;
        double t = 1 - (dy / B) * (dy / B);
        if (t < 0) continue;
        double h = A * std::sqrt(t);
        double fl = std::ceil(cx - h - eps), fr = std::floor(cx + h + eps);
        if (fl > fr) continue;
        int xl = col(fl), xr = col(fr);
        int il = 1, ir = 0;
        if (pen && Ai > 0 && Bi > 0) {
            double ti = 1 - (dy / Bi) * (dy / Bi);
            if (ti >= 0) {
                double hi = Ai * std::sqrt(ti);
                il = std::max(col(std::ceil(cx - hi - eps)), xl + 1);
                ir = std::min(col(std::floor(cx + hi + eps)), xr - 1);
            }
        }
        for (int x = std::max(xl, wx0); x <= std::min(xr, wx1); ++x) {
            double ux = (x - cx) / A, uy = -(y - cy) / B;
            bool ring = pen && !(x >= il && x <= ir);
            bool in = Kind == 2 ? inChord(ux, uy) : inSector(ux, uy);
            if (!in) continue;
            mask[size_t(y - wy0) * W + (x - wx0)] = ring ? 1 : (fill ? 2 : 0);
        }
    }
    if (pen && Kind != 0) {
        // the radials (pie) or the chord line, through the arc's end pixels
        auto endPixel = [&](double tt) {
            return QPoint(int(std::lround(cx + (A - 0.5) * std::cos(tt))), int(std::lround(cy - (B - 0.5) * std::sin(tt))));
        };
        QPoint e1 = endPixel(t1), e2 = endPixel(t1 + span);
        QPoint c(int(std::floor(cx)), int(std::floor(cy)));
        // one pen dot, only its visible part
        auto mark = [&](int64_t x, int64_t y) {
            const int64_t ox = x - (w - 1) / 2, oy = y - (w - 1) / 2;
            const int64_t xa = std::max<int64_t>(ox, wx0), xb = std::min<int64_t>(ox + w - 1, wx1);
            const int64_t ya = std::max<int64_t>(oy, wy0), yb = std::min<int64_t>(oy + w - 1, wy1);
            for (int64_t py = ya; py <= yb; ++py)
                for (int64_t px = xa; px <= xb; ++px) mask[size_t(py - wy0) * W + size_t(px - wx0)] = 1;
        };
        // Bresenham's pixels from a to b, in 64-bit: each step of the major
        // axis gets its minor coordinate in closed form (the smallest m with
        // 2*dMajor*m + dMajor >= 2*dMinor*k, what the stepping loop reaches),
        // so only the steps that lie across the visible part are worked out,
        // however far the corners are.
        auto line = [&](QPoint a, QPoint b) {
            const int64_t ax = a.x(), ay = a.y();
            const int64_t dx = std::abs(int64_t(b.x()) - ax), dy = std::abs(int64_t(b.y()) - ay);
            const int64_t sx = ax < b.x() ? 1 : -1, sy = ay < b.y() ? 1 : -1;
            const bool xMajor = dx >= dy;
            const int64_t dMaj = xMajor ? dx : dy, dMin = xMajor ? dy : dx;
            const int64_t sMaj = xMajor ? sx : sy, sMin = xMajor ? sy : sx;
            const int64_t aMaj = xMajor ? ax : ay, aMin = xMajor ? ay : ax;
            const int64_t lo = int64_t(xMajor ? wx0 : wy0) - w, hi = int64_t(xMajor ? wx1 : wy1) + w;
            const int64_t k0 = std::max<int64_t>(0, sMaj > 0 ? lo - aMaj : aMaj - hi);
            const int64_t k1 = std::min<int64_t>(dMaj, sMaj > 0 ? hi - aMaj : aMaj - lo);
            for (int64_t k = k0; k <= k1; ++k) {
                int64_t m = 0;
                if (dMaj > 0) {
                    const __int128 n = __int128(2) * dMin * k - dMaj, d = __int128(2) * dMaj;
                    m = int64_t(n >= 0 ? (n + d - 1) / d : -((-n) / d));
                }
                const int64_t maj = aMaj + sMaj * k, min = aMin + sMin * m;
                if (xMajor)
                    mark(maj, min);
                else
                    mark(min, maj);
            }
        };
        if (Kind == 1) {
            line(c, e1);
            line(c, e2);
        } else
            line(e1, e2);
    }
    std::vector<QRect> ink, inside;
    for (int y = 0; y < H; ++y) {
        const uint8_t* row = &mask[size_t(y) * W];
        for (int x = 0; x < W;) {
            uint8_t v = row[x];
            int x0 = x;
            while (x < W && row[x] == v) ++x;
            if (v == 1) ink.emplace_back(wx0 + x0, wy0 + y, x - x0, 1);
            else if (v == 2) inside.emplace_back(wx0 + x0, wy0 + y, x - x0, 1);
        }
    }
    if (fill) FillBrushRects(inside, mode);
    if (pen) {
        TColor col = FPen.Mode() == pmBlack ? clBlack : FPen.Mode() == pmWhite ? clWhite : FPen.Color();
        FillRects(ink, col, mode);
    }
    Changed();
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(0, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(1, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    ArcShape(2, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
    UseNow();
    const QImage* img = Image();
    if (!img || FBrush.Style() == bsClear) return;
    QRect bounds = QRect(0, 0, img->width(), img->height());
    TRect cr = ClipRect();
    bounds = bounds.intersected(QRect(cr.Left + FOrigin.X, cr.Top + FOrigin.Y, cr.Width(), cr.Height()));
    int dx = X + FOrigin.X, dy = Y + FOrigin.Y;
    if (!bounds.contains(dx, dy)) return;
    if (FHasEffClip && !(FEffIsRect ? FEffRect.contains(X, Y) : FEffRegion.contains(QPoint(X, Y)))) return;
    uint32_t key = ColorToQRgb(Color) & 0xFFFFFF;
    auto px = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(img->constScanLine(y))[x] & 0xFFFFFF; };
    auto inside = [&](int x, int y) { return FillStyle == fsSurface ? px(x, y) == key : px(x, y) != key; };
    if (!inside(dx, dy)) return;
    int W = bounds.width(), H = bounds.height(), L = bounds.left(), T = bounds.top();
    std::vector<uint8_t> seen(size_t(W) * H, 0);
    std::vector<QPoint> stack{{dx, dy}};
    std::vector<QRect> spans;
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        int y = p.y();
        int x = p.x();
        if (seen[size_t(y - T) * W + (x - L)] || !inside(x, y)) continue;
        int xl = x, xr = x;
        while (xl - 1 >= L && !seen[size_t(y - T) * W + (xl - 1 - L)] && inside(xl - 1, y)) --xl;
        while (xr + 1 < L + W && !seen[size_t(y - T) * W + (xr + 1 - L)] && inside(xr + 1, y)) ++xr;
        for (int i = xl; i <= xr; ++i) seen[size_t(y - T) * W + (i - L)] = 1;
        spans.emplace_back(xl - FOrigin.X, y - FOrigin.Y, xr - xl + 1, 1);
        for (int ny : {y - 1, y + 1}) {
            if (ny < T || ny >= T + H) continue;
            for (int i = xl; i <= xr; ++i)
                if (!seen[size_t(ny - T) * W + (i - L)] && inside(i, ny)) stack.emplace_back(i, ny);
        }
    }
    if (!Begin()) return;
    Changing();
    FillBrushRects(spans, QPainter::CompositionMode_SourceOver);
    Changed();
}

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------
TColor TCanvas::Pixels(int X, int Y) {
    UseNow();
    const QImage* img = Image();
    if (!img) return -1;
    int dx = X + FOrigin.X, dy = Y + FOrigin.Y;
    if (dx < 0 || dy < 0 || dx >= img->width() || dy >= img->height()) return -1;
    if (FHasEffClip && !(FEffIsRect ? FEffRect.contains(X, Y) : FEffRegion.contains(QPoint(X, Y)))) return -1;
    return QRgbToColor(img->pixel(dx, dy));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    UseNow();
    if (!BeginDirect()) return;
    Changing();
    QImage* img = Image();
    if (img && img->format() == QImage::Format_RGB32 && img->isDetached() && (!FHasEffClip || FEffIsRect)) {
        // straight into the image, as the painter would fill the pixel
        const int x = X + FOrigin.X, y = Y + FOrigin.Y;
        if (x >= 0 && y >= 0 && x < img->width() && y < img->height() && (!FHasEffClip || FEffRect.contains(X, Y)))
            reinterpret_cast<uint32_t*>(img->scanLine(y))[x] = 0xFF000000u | (ColorToQRgb(Color) & 0xFFFFFF);
    } else {
        ApplyClip();
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        FPainter->fillRect(QRect(X, Y, 1, 1), QCol(Color));
    }
    Changed();
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------
int TCanvas::TextWidth(const std::string& Text) {
    SyncFont();
    return FMetrics->horizontalAdvance(QString::fromUtf8(Text.data(), int(Text.size())));
}
int TCanvas::TextHeight(const std::string&) {
    SyncFont();
    return FFontHeight;
}
TSize TCanvas::TextExtent(const std::string& Text) { return TSize{TextWidth(Text), TextHeight(Text)}; }

TTextMetric TCanvas::TextMetrics() {
    SyncFont();
    TTextMetric tm;
    tm.tmHeight = FFontHeight;
    tm.tmAscent = FAscent;
    tm.tmDescent = FMetrics->descent();
    tm.tmInternalLeading = std::max(0, FFontHeight - FQtFont->pixelSize());
    tm.tmExternalLeading = std::max(0, FMetrics->leading());
    tm.tmAveCharWidth = FMetrics->averageCharWidth();
    tm.tmMaxCharWidth = FMetrics->maxWidth();
    tm.tmWeight = FFont.Style().Contains(fsBold) ? 700 : 400;
    tm.tmItalic = FFont.Style().Contains(fsItalic);
    tm.tmUnderlined = FFont.Style().Contains(fsUnderline);
    tm.tmStruckOut = FFont.Style().Contains(fsStrikeOut);
    return tm;
}

// Draws Text with its reference point at (X, Y) as the text alignment says,
// rotated by the font's orientation; Opaque fills the character cells with the
// background colour.
void TCanvas::TextCore(int X, int Y, const QString& Text, int W, const TRect* Clip, bool Opaque) {
    int x0 = 0, y0 = 0;
    unsigned h = FTextAlign & (TA_CENTER | TA_RIGHT);
    if (h == TA_CENTER) x0 = -W / 2;
    else if (h == TA_RIGHT) x0 = -W;
    unsigned v = FTextAlign & TA_BASELINE;
    if (v == TA_BASELINE) y0 = -FAscent;
    else if (v == TA_BOTTOM) y0 = -FFontHeight;
    int orient = FFont.Orientation() % 3600;
    bool save = Clip || orient != 0;
    if (save) FPainter->save();
    if (Clip) FPainter->setClipRect(QRect(Clip->Left, Clip->Top, std::max(0, Clip->Width()), std::max(0, Clip->Height())),
                                    FHasEffClip ? Qt::IntersectClip : Qt::ReplaceClip);
    int bx = X + x0, by = Y + y0;
    if (TextProbe::TWatcher Watch = TextProbe::Watcher(); Watch && orient == 0 && W > 0) {
        TextProbe::TTextDraw D;
        D.Canvas = this;
        D.Painting = TextProbe::Painting();
        D.Text = Text.toStdString();
        // blanks at the end leave no ink: they need no room
        QString Ink = Text;
        while (Ink.endsWith(QLatin1Char(' '))) Ink.chop(1);
        D.Box = TRect(bx, by, bx + FMetrics->horizontalAdvance(Ink), by + FFontHeight);
        D.Room = TextProbe::Room();
        QRect Vis(bx, by, W, FFontHeight);
        if (Clip) Vis = Vis.intersected(QRect(Clip->Left, Clip->Top, std::max(0, Clip->Width()), std::max(0, Clip->Height())));
        if (FHasEffClip) Vis = Vis.intersected(FEffIsRect ? FEffRect : FEffRegion.boundingRect());
        if (const QImage* Img = Image()) Vis = Vis.intersected(QRect(-FOrigin.X, -FOrigin.Y, Img->width(), Img->height()));
        if (!Vis.isEmpty()) D.Visible = TRect(Vis.left(), Vis.top(), Vis.left() + Vis.width(), Vis.top() + Vis.height());
        Watch(D);
    }
    if (orient != 0) {
        FPainter->translate(X, Y);
        FPainter->rotate(-orient / 10.0);
        bx = x0;
        by = y0;
    }
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Opaque && W > 0) FPainter->fillRect(QRect(bx, by, W, FFontHeight), QCol(FBkColor));
    FPainter->setFont(*FQtFont);
    FPainter->setPen(QCol(FTextColor));
    FPainter->drawText(QPoint(bx, by + FAscent), Text);
    if (save) FPainter->restore();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    UseNow();
    if (!Begin()) return;
    Changing();
    SyncFont();
    SyncDcState();
    QString s = QString::fromUtf8(Text.data(), int(Text.size()));
    int w = FMetrics->horizontalAdvance(s);
    if (FTextAlign & TA_UPDATECP) {
        X = FPenPos.X;
        Y = FPenPos.Y;
    }
    TextCore(X, Y, s, w, nullptr, FBkMode == OPAQUE);
    FPenPos = {X + w, Y};
    Changed();
}

void TCanvas::ExtTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Text) {
    UseNow();
    if (!Begin()) return;
    Changing();
    SyncFont();
    SyncDcState();
    QString s = QString::fromUtf8(Text.data(), int(Text.size()));
    int w = FMetrics->horizontalAdvance(s);
    bool clipped = R && (Options & ETO_CLIPPED);
    if (R && (Options & ETO_OPAQUE) && !R->IsEmpty()) {
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        FPainter->fillRect(QRect(R->Left, R->Top, R->Width(), R->Height()), QCol(FBkColor));
    }
    if (!clipped || !R->IsEmpty())
        TextCore(X, Y, s, w, clipped ? R : nullptr, FBkMode == OPAQUE && !(R && (Options & ETO_OPAQUE)));
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    UseNow();
    unsigned opts = ETO_CLIPPED;
    if (FBrush.Style() != bsClear) opts |= ETO_OPAQUE;
    SyncDcState();
    int oldMode = FBkMode;
    TColor oldBk = FBkColor;
    FBkColor = FBrush.Color();
    ExtTextOut(X, Y, opts, &R, Text);
    FBkMode = oldMode;
    FBkColor = oldBk;
}

int TCanvas::DrawText(const std::string& Text, TRect& R, unsigned Format) {
    UseNow();
    SyncFont();
    SyncDcState();
    QString all = QString::fromUtf8(Text.data(), int(Text.size()));
    if (!(Format & DT_NOPREFIX)) {
        QString t;
        for (int i = 0; i < all.size(); ++i) {
            if (all[i] == QLatin1Char('&') && i + 1 < all.size()) ++i;
            else if (all[i] == QLatin1Char('&')) continue;
            t += all[i];
        }
        all = t;
    }
    QStringList paras;
    if (Format & DT_SINGLELINE) paras << QString(all).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    else paras = QString(all).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
    QStringList lines;
    int maxW = R.Width();
    for (const QString& p : paras) {
        if (!(Format & DT_WORDBREAK) || (Format & DT_SINGLELINE) || FMetrics->horizontalAdvance(p) <= maxW) {
            lines << p;
            continue;
        }
        QStringList words = p.split(QLatin1Char(' '));
        QString line;
        for (const QString& w : words) {
            QString cand = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            if (!line.isEmpty() && FMetrics->horizontalAdvance(cand) > maxW) {
                lines << line;
                line = w;
            } else
                line = cand;
        }
        lines << line;
    }
    int lh = FFontHeight;
    int total = lh * int(lines.size());
    int widest = 0;
    std::vector<int> widths;
    for (const QString& l : lines) {
        widths.push_back(FMetrics->horizontalAdvance(l));
        widest = std::max(widest, widths.back());
    }
    if (Format & DT_CALCRECT) {
        R.Right = R.Left + widest;
        R.Bottom = R.Top + total;
        return total;
    }
    int y = R.Top;
    if (Format & DT_SINGLELINE) {
        if (Format & DT_VCENTER) y = R.Top + (R.Height() - lh) / 2;
        else if (Format & DT_BOTTOM) y = R.Bottom - lh;
    }
    if (Begin()) {
        Changing();
        unsigned oldAlign = FTextAlign;
        FTextAlign = 0;
        bool clip = !(Format & DT_NOCLIP);
        for (int i = 0; i < lines.size(); ++i) {
            int x = R.Left;
            if (Format & DT_CENTER) x = R.Left + (R.Width() - widths[i]) / 2;
            else if (Format & DT_RIGHT) x = R.Right - widths[i];
            TextCore(x, y + i * lh, lines[i], widths[i], clip ? &R : nullptr, FBkMode == OPAQUE);
        }
        FTextAlign = oldAlign;
        Changed();
    }
    return (Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM)) ? (y - R.Top) + total : total;
}

// ---------------------------------------------------------------------------
// Blits
// ---------------------------------------------------------------------------
// The source pixels of Src's canvas at DeviceRect, or the whole image; a copy
// when Src draws on this canvas's device (overlapping copies).
const QImage* TCanvas::SourceImage(TCanvas* Src, QImage& Temp, const TRect& DeviceRect) {
    if (Src) Src->UseNow();
    const QImage* img = Src ? Src->Image() : nullptr;
    if (!img) return nullptr;
    if (Src->FDevice == FDevice) {
        QRect r = QRect(DeviceRect.Left, DeviceRect.Top, DeviceRect.Width(), DeviceRect.Height())
                      .intersected(img->rect());
        Temp = QImage(img->size(), QImage::Format_RGB32);
        if (!r.isEmpty()) {
            // copy only the rows needed
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(reinterpret_cast<uint32_t*>(Temp.scanLine(y)) + r.left(),
                            reinterpret_cast<const uint32_t*>(img->constScanLine(y)) + r.left(), size_t(r.width()) * 4);
        }
        return &Temp;
    }
    return img;
}

// Copies Source of Src (image coordinates) to Dest (canvas coordinates) with
// nearest-neighbour stretching (negative extents mirror) and the raster
// operation Rop. Pixels of colour Key (when >= 0) are left out, or replaced by
// KeyReplace when that is >= 0. Source pixels outside Src leave the
// destination as it is.
void TCanvas::BlitFrom(const QImage& Src, bool SrcMono, const TRect& Dest, const TRect& Source, uint32_t Rop,
                       int64_t Key, int64_t KeyReplace) {
    int dw = Dest.Width(), dh = Dest.Height(), sw = Source.Width(), sh = Source.Height();
    if (dw == 0 || dh == 0 || (RopUsesSource((Rop >> 16) & 0xFF) && (sw == 0 || sh == 0))) return;
    bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
    int dl = std::min(Dest.Left, Dest.Right), dt = std::min(Dest.Top, Dest.Bottom);
    int adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
    int sl = std::min(Source.Left, Source.Right), st = std::min(Source.Top, Source.Bottom);
    uint32_t code = (Rop >> 16) & 0xFF;
    bool useSrc = RopUsesSource(code);
    if (!Begin()) return;
    // limit the work to the visible part of the destination
    QRect vis(dl, dt, adw, adh);
    if (const QImage* dimg = Image())
        vis = vis.intersected(QRect(-FOrigin.X, -FOrigin.Y, dimg->width(), dimg->height()));
    if (FHasEffClip) vis = vis.intersected(FEffRect);
    if (vis.isEmpty()) return;
    Changing();
    // fast path: plain copy without stretching
    bool plain = code == 0xCC && !SrcMono && Key < 0 && !mirrorX && !mirrorY && asw == adw && ash == adh;
    if (plain) {
        QRect srcR(sl + (vis.left() - dl), st + (vis.top() - dt), vis.width(), vis.height());
        QRect ok = srcR.intersected(Src.rect());
        QImage* dimg = Image();
        if (!ok.isEmpty() && dimg && dimg != &Src && dimg->format() == QImage::Format_RGB32 && dimg->isDetached() &&
            Src.format() == QImage::Format_RGB32 && (!FHasEffClip || FEffIsRect)) {
            // between two RGB32 images: the rows copied as they are (vis lies
            // inside the image and the clip)
            const int tx = vis.left() + FOrigin.X + (ok.left() - srcR.left());
            const int ty = vis.top() + FOrigin.Y + (ok.top() - srcR.top());
            const size_t rowBytes = size_t(ok.width()) * 4;
            for (int j = 0; j < ok.height(); ++j)
                std::memcpy(dimg->scanLine(ty + j) + size_t(tx) * 4, Src.constScanLine(ok.top() + j) + size_t(ok.left()) * 4,
                            rowBytes);
        } else if (!ok.isEmpty()) {
            FPainter->setCompositionMode(QPainter::CompositionMode_Source);
            FPainter->drawImage(QPoint(vis.left() + (ok.left() - srcR.left()), vis.top() + (ok.top() - srcR.top())), Src, ok);
            FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        Changed();
        return;
    }
    // source column / row of each destination column / row (-1: outside)
    std::vector<int> cols(vis.width()), rows(vis.height());
    for (int i = 0; i < vis.width(); ++i) {
        int di = vis.left() - dl + i;
        if (mirrorX) di = adw - 1 - di;
        int s = useSrc ? sl + int((int64_t(2 * di + 1) * asw) / (2 * int64_t(adw))) : 0;
        cols[i] = (!useSrc || (s >= 0 && s < Src.width())) ? s : -1;
    }
    for (int j = 0; j < vis.height(); ++j) {
        int dj = vis.top() - dt + j;
        if (mirrorY) dj = adh - 1 - dj;
        int s = useSrc ? st + int((int64_t(2 * dj + 1) * ash) / (2 * int64_t(adh))) : 0;
        rows[j] = (!useSrc || (s >= 0 && s < Src.height())) ? s : -1;
    }
    if (code == 0xCC && !SrcMono && Key < 0) {
        // stretched or mirrored plain copy
        QImage out(vis.size(), QImage::Format_ARGB32);
        bool holes = false;
        for (int j = 0; j < vis.height(); ++j) {
            uint32_t* o = reinterpret_cast<uint32_t*>(out.scanLine(j));
            if (rows[j] < 0) {
                std::fill(o, o + vis.width(), 0u);
                holes = true;
                continue;
            }
            const uint32_t* srow = reinterpret_cast<const uint32_t*>(Src.constScanLine(rows[j]));
            for (int i = 0; i < vis.width(); ++i) {
                int sx = cols[i];
                if (sx < 0) {
                    o[i] = 0;
                    holes = true;
                } else
                    o[i] = srow[sx] | 0xFF000000u;
            }
        }
        FPainter->setCompositionMode(holes ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
        if (!holes) out.reinterpretAsFormat(QImage::Format_RGB32);
        FPainter->drawImage(vis.topLeft(), out);
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        Changed();
        return;
    }
    bool destMono = FOwnerBitmap && FOwnerBitmap->Monochrome();
    uint32_t fore = ColorToQRgb(FTextColor) & 0xFFFFFF, back = ColorToQRgb(FBkColor) & 0xFFFFFF;
    if (SrcMono && !destMono) {
        SyncFont();
        SyncDcState();
        fore = ColorToQRgb(FTextColor) & 0xFFFFFF;
        back = ColorToQRgb(FBkColor) & 0xFFFFFF;
    }
    SyncDcState();
    uint32_t pat = ColorToQRgb(FBrush.Color()) & 0xFFFFFF;
    bool useDst = RopUsesDest(code) || Key >= 0;
    const QImage* dimg = Image();
    QImage out(vis.size(), QImage::Format_ARGB32);
    for (int j = 0; j < vis.height(); ++j) {
        uint32_t* o = reinterpret_cast<uint32_t*>(out.scanLine(j));
        int sy = rows[j];
        int dyDev = vis.top() + j + FOrigin.Y;
        const uint32_t* drow = (useDst && dimg && dyDev >= 0 && dyDev < dimg->height())
                                   ? reinterpret_cast<const uint32_t*>(dimg->constScanLine(dyDev))
                                   : nullptr;
        const uint32_t* srow = (useSrc && sy >= 0) ? reinterpret_cast<const uint32_t*>(Src.constScanLine(sy)) : nullptr;
        for (int i = 0; i < vis.width(); ++i) {
            int sx = cols[i];
            if ((useSrc && (sx < 0 || !srow))) {
                o[i] = 0;  // transparent: outside the source
                continue;
            }
            uint32_t S = useSrc ? (srow[sx] & 0xFFFFFF) : 0;
            if (Key >= 0 && S == uint32_t(Key)) {
                if (KeyReplace < 0) {
                    o[i] = 0;
                    continue;
                }
                S = uint32_t(KeyReplace);
            } else if (SrcMono && !destMono) {
                S = S == 0 ? fore : back;
            }
            int dxDev = vis.left() + i + FOrigin.X;
            uint32_t D = (drow && dxDev >= 0 && dxDev < dimg->width()) ? (drow[dxDev] & 0xFFFFFF) : 0xFFFFFF;
            uint32_t r = code == 0xCC ? S : (Rop3(code, pat, S, D) & 0xFFFFFF);
            o[i] = 0xFF000000u | r;
        }
    }
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->drawImage(vis.topLeft(), out);
    Changed();
}

void TCanvas::DrawImage(const TRect& Dest, const QImage& Img, const TRect& Source, uint32_t Rop) {
    UseNow();
    if (Img.isNull()) return;
    if (Img.format() == QImage::Format_RGB32 || Img.format() == QImage::Format_ARGB32)
        BlitFrom(Img, false, Dest, Source, Rop, -1, -1);
    else
        BlitFrom(Img.convertToFormat(QImage::Format_RGB32), false, Dest, Source, Rop, -1, -1);
}

// A plain copy within this canvas's own image (a scroll): the rows are moved
// in place, without a copy of the image. Gives the pixels of BlitFrom's plain
// path; false when that path has to decide (a stretch, a mirror, a raster
// operation, a clip that is not one rectangle, a shared or other image).
bool TCanvas::ScrollInPlace(const TRect& Dest, const TRect& Source) {
    if (((FCopyMode >> 16) & 0xFF) != 0xCC || (FOwnerBitmap && FOwnerBitmap->Monochrome())) return false;
    const int w = Dest.Width(), h = Dest.Height();
    if (w <= 0 || h <= 0 || Source.Width() != w || Source.Height() != h) return false;
    QImage* img = Image();
    if (!img || img->format() != QImage::Format_RGB32 || !img->isDetached() || (FHasEffClip && !FEffIsRect))
        return false;
    if (!BeginDirect()) return true;
    QRect vis(Dest.Left, Dest.Top, w, h);
    vis = vis.intersected(QRect(-FOrigin.X, -FOrigin.Y, img->width(), img->height()));
    if (FHasEffClip) vis = vis.intersected(FEffRect);
    if (vis.isEmpty()) return true;
    Changing();
    const QRect srcR(Source.Left + (vis.left() - Dest.Left), Source.Top + (vis.top() - Dest.Top), vis.width(),
                     vis.height());
    const QRect ok = srcR.intersected(img->rect());
    if (!ok.isEmpty()) {
        const int tx = vis.left() + FOrigin.X + (ok.left() - srcR.left());
        const int ty = vis.top() + FOrigin.Y + (ok.top() - srcR.top());
        uchar* bits = img->bits();
        const qsizetype bpl = img->bytesPerLine();
        const size_t rowBytes = size_t(ok.width()) * 4;
        if (ok.width() == img->width() && tx == 0 && bpl == qsizetype(rowBytes)) {
            // whole rows: one move of the block
            std::memmove(bits + bpl * ty, bits + bpl * ok.top(), rowBytes * size_t(ok.height()));
        } else if (ty > ok.top()) {
            for (int j = ok.height() - 1; j >= 0; --j)
                std::memmove(bits + bpl * (ty + j) + size_t(tx) * 4, bits + bpl * (ok.top() + j) + size_t(ok.left()) * 4,
                             rowBytes);
        } else {
            for (int j = 0; j < ok.height(); ++j)
                std::memmove(bits + bpl * (ty + j) + size_t(tx) * 4, bits + bpl * (ok.top() + j) + size_t(ok.left()) * 4,
                             rowBytes);
        }
    }
    Changed();
    return true;
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Src, const TRect& Source) {
    UseNow();
    if (!Src) return;
    TRect dev = Source;
    OffsetRect(dev, Src->FOrigin.X, Src->FOrigin.Y);
    if (Src->FDevice == FDevice && !(Src->FOwnerBitmap && Src->FOwnerBitmap->Monochrome()) &&
        ScrollInPlace(Dest, dev))
        return;
    TRect norm(std::min(dev.Left, dev.Right), std::min(dev.Top, dev.Bottom), std::max(dev.Left, dev.Right),
               std::max(dev.Top, dev.Bottom));
    QImage temp;
    const QImage* img = SourceImage(Src, temp, norm);
    if (!img) return;
    bool mono = Src->FOwnerBitmap && Src->FOwnerBitmap->Monochrome();
    BlitFrom(*img, mono, Dest, dev, FCopyMode, -1, -1);
}

bool TCanvas::StretchBlt(int X, int Y, int W, int H, TCanvas* Src, int XSrc, int YSrc, int WSrc, int HSrc,
                         uint32_t Rop) {
    UseNow();
    uint32_t code = (Rop >> 16) & 0xFF;
    if (!RopUsesSource(code)) {
        static const QImage none(1, 1, QImage::Format_RGB32);
        BlitFrom(none, false, Bounds(X, Y, W, H), Bounds(0, 0, 1, 1), Rop, -1, -1);
        return true;
    }
    if (!Src) return false;
    TRect dev = Bounds(XSrc + Src->FOrigin.X, YSrc + Src->FOrigin.Y, WSrc, HSrc);
    TRect norm(std::min(dev.Left, dev.Right), std::min(dev.Top, dev.Bottom), std::max(dev.Left, dev.Right),
               std::max(dev.Top, dev.Bottom));
    QImage temp;
    const QImage* img = SourceImage(Src, temp, norm);
    if (!img) return false;
    bool mono = Src->FOwnerBitmap && Src->FOwnerBitmap->Monochrome();
    BlitFrom(*img, mono, Bounds(X, Y, W, H), dev, Rop, -1, -1);
    return true;
}

bool TCanvas::BitBlt(int X, int Y, int W, int H, TCanvas* Src, int XSrc, int YSrc, uint32_t Rop) {
    return StretchBlt(X, Y, W, H, Src, XSrc, YSrc, W, H, Rop);
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    UseNow();
    if (!Bitmap || Bitmap->Empty()) return;
    SyncDcState();
    int64_t key = ColorToQRgb(Color) & 0xFFFFFF;
    int64_t repl = FBrush.Style() == bsClear ? -1 : int64_t(ColorToQRgb(FBrush.Color()) & 0xFFFFFF);
    BlitFrom(Bitmap->Image(), false, Dest, Source, SRCCOPY, key, repl);
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    UseNow();
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
    UseNow();
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(this, R);
}

// ---------------------------------------------------------------------------
// Text probe
// ---------------------------------------------------------------------------
namespace TextProbe {
namespace {
TWatcher gWatcher = nullptr;
TControl* gPainting = nullptr;
TRect gRoom;
}  // namespace
TRoomScope::TRoomScope(const TRect& Room) : FSaved(gRoom) { gRoom = Room; }
TRoomScope::~TRoomScope() { gRoom = FSaved; }
TRect Room() { return gRoom; }
void SetWatcher(TWatcher Watcher) { gWatcher = Watcher; }
TWatcher Watcher() { return gWatcher; }
TControl* Painting() { return gPainting; }
TPaintingScope::TPaintingScope(TControl* Control) : FSaved(gPainting) { gPainting = Control; }
TPaintingScope::~TPaintingScope() { gPainting = FSaved; }
}  // namespace TextProbe
