// Graphics: colours, pens, brushes, fonts, the canvas with the class library's
// drawing rules, bitmaps (Windows BMP files), pictures and icons.
//
// The canvas paints with QPainter (antialiasing off) on any QPaintDevice, usually
// a QImage of Format_RGB32. Its pixel rules are those of the class library:
// right and bottom edges are outside filled shapes and outlines, LineTo leaves
// out its last pixel, Arc/Pie/Chord run counter-clockwise between two radials.
//
// Fast paths that give the same pixels as the general ones: a copy within one
// image (a scroll) moves the rows in place; one-pixel solid lines in a copy
// mode are written straight into an unshared RGB32 image; rectangular clips
// need no heap and an unchanged clip is not set on the painter again.
//
// The GDI constants the canvas understands (R2_*, DT_*, TA_*, SRCCOPY ...,
// TRANSPARENT/OPAQUE, ETO_*) are defined here; Windows.h takes them from here.
#pragma once

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "System.h"
#include "Types.h"

class QPainter;
class QPaintDevice;
class QFont;
class QFontMetrics;
class QColor;
class QString;

// ---------------------------------------------------------------------------
// Colours: 0x00BBGGRR; 0x800000nn is system colour nn (fixed table, never the
// desktop theme's).
// ---------------------------------------------------------------------------
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = TColor(0x80000000u);
constexpr TColor clScrollBar = TColor(0x80000000u | 0);
constexpr TColor clBackground = TColor(0x80000000u | 1);
constexpr TColor clActiveCaption = TColor(0x80000000u | 2);
constexpr TColor clInactiveCaption = TColor(0x80000000u | 3);
constexpr TColor clMenu = TColor(0x80000000u | 4);
constexpr TColor clWindow = TColor(0x80000000u | 5);
constexpr TColor clWindowFrame = TColor(0x80000000u | 6);
constexpr TColor clMenuText = TColor(0x80000000u | 7);
constexpr TColor clWindowText = TColor(0x80000000u | 8);
constexpr TColor clCaptionText = TColor(0x80000000u | 9);
constexpr TColor clActiveBorder = TColor(0x80000000u | 10);
constexpr TColor clInactiveBorder = TColor(0x80000000u | 11);
constexpr TColor clAppWorkSpace = TColor(0x80000000u | 12);
constexpr TColor clHighlight = TColor(0x80000000u | 13);
constexpr TColor clHighlightText = TColor(0x80000000u | 14);
constexpr TColor clBtnFace = TColor(0x80000000u | 15);
constexpr TColor clBtnShadow = TColor(0x80000000u | 16);
constexpr TColor clGrayText = TColor(0x80000000u | 17);
constexpr TColor clBtnText = TColor(0x80000000u | 18);
constexpr TColor clInactiveCaptionText = TColor(0x80000000u | 19);
constexpr TColor clBtnHighlight = TColor(0x80000000u | 20);
constexpr TColor cl3DDkShadow = TColor(0x80000000u | 21);
constexpr TColor cl3DLight = TColor(0x80000000u | 22);
constexpr TColor clInfoText = TColor(0x80000000u | 23);
constexpr TColor clInfoBk = TColor(0x80000000u | 24);

// System colour nn (0..24) of the fixed table as 0x00BBGGRR; other indexes give 0.
TColor SysColorValue(int Index);
// A system colour through the fixed table; clNone and clDefault give black;
// any other value keeps its low 24 bits.
TColor ColorToRGB(TColor Color);
// "clRed", "clBtnFace" ... for named colours, else "$00BBGGRR".
std::string ColorToString(TColor Color);
// "clXxx" names (any case), decimal, "$hex" or "0x"hex; EConvertError otherwise.
TColor StringToColor(const std::string& S);
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(const std::string& Ident, TColor& Color);
// Conversions at the Qt boundary (QRgb is 0xAARRGGBB; alpha 0xFF).
QRgb ColorToQRgb(TColor Color);
TColor QRgbToColor(QRgb Rgb);

// ---------------------------------------------------------------------------
// GDI constants the canvas understands
// ---------------------------------------------------------------------------
constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4,
              R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9,
              R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12, R2_COPYPEN = 13,
              R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr unsigned TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
                   TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20,
                   DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400,
                   DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;
constexpr unsigned ETO_OPAQUE = 2, ETO_CLIPPED = 4;
constexpr uint32_t SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                   SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                   NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
                   PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                   DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
// "where the source is white take the brush, else keep the destination":
// the raster operation of monochrome masks.
constexpr uint32_t ROP_DSPDxax = 0x00E20746;

// ---------------------------------------------------------------------------
// Pens, brushes, fonts
// ---------------------------------------------------------------------------
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFillStyle { fsSurface, fsBorder };
using TCopyMode = uint32_t;
constexpr TCopyMode cmBlackness = BLACKNESS, cmDstInvert = DSTINVERT, cmMergeCopy = MERGECOPY,
                    cmMergePaint = MERGEPAINT, cmNotSrcCopy = NOTSRCCOPY, cmNotSrcErase = NOTSRCERASE,
                    cmPatCopy = PATCOPY, cmPatInvert = PATINVERT, cmPatPaint = PATPAINT,
                    cmSrcAnd = SRCAND, cmSrcCopy = SRCCOPY, cmSrcErase = SRCERASE,
                    cmSrcInvert = SRCINVERT, cmSrcPaint = SRCPAINT, cmWhiteness = WHITENESS;

// Base of pens, brushes and fonts: OnChange after every change of a property.
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;
    // Counts the changes (the canvas uses it to refresh what it derived).
    unsigned Version() const { return FVersion; }

protected:
    void Changed();
    unsigned FVersion = 1;
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);  // 0 draws like 1; negative values are ignored
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);  // a solid colour on a clear brush makes it solid
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// Fonts at 96 pixels per inch: Height = -Size * 96 / 72 (rounded); a negative
// Height is the character height, a positive one the cell height in pixels.
// Names are mapped through the layer's own table (Arial, MS Sans Serif, Tahoma,
// Segoe UI ... -> Liberation Sans; Courier New -> Liberation Mono; Times New
// Roman -> Liberation Serif); unknown names become Liberation Sans (Liberation
// Mono with fpFixed). Text is drawn without antialiasing.
class TFont : public TGraphicsObject {
public:
    static constexpr int PixelsPerInch = 96;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    int Size() const;
    void SetSize(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    // Rotation of the text in tenths of a degree, counter-clockwise (900: upwards).
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value);
    void Assign(TPersistent* Source) override;

    // The installed family the name maps to ("Liberation Sans" ...).
    std::string FamilyName() const;
    // The Qt font with the metrics the canvas uses.
    QFont QtFont() const;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;  // 8 points
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
};

// Registers the Liberation fonts with Qt (once; needs a QGuiApplication). Called
// by the canvas on first use; returns false when the font files are missing.
bool LoadLayerFonts();
// The installed family a font name and pitch map to.
std::string MapFontName(const std::string& Name, TFontPitch Pitch = fpDefault);

struct TTextMetric {
    int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0,
        tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 400;
    unsigned char tmFirstChar = 32, tmLastChar = 255, tmDefaultChar = 31, tmBreakChar = 32;
    bool tmItalic = false, tmUnderlined = false, tmStruckOut = false;
};

class TGraphic;
class TBitmap;

// ---------------------------------------------------------------------------
// TCanvas
// ---------------------------------------------------------------------------
class TCanvas : public TPersistent {
public:
    TCanvas();
    explicit TCanvas(QPaintDevice* Device);
    ~TCanvas() override;

    // Binding. The painter is opened lazily and closed by Release(), before any
    // direct pixel access and before the device changes; call Release() (or
    // SetDevice) before a bound image is re-allocated or written directly.
    void SetDevice(QPaintDevice* Device);
    void SetImage(QImage* Image) { SetDevice(Image); }
    QPaintDevice* Device() const { return FDevice; }
    QImage* Image() const;  // the device when it is a QImage, else nullptr
    void Release();
    bool HandleAllocated() const { return FDevice != nullptr; }
    TCanvas* Handle() { return this; }  // the "device context" the GDI-style calls take
    void Refresh() { Release(); }
    void Lock() {}
    void Unlock() {}

    // Drawing at an offset with a base clip (a windowless control drawing on its
    // parent's surface): canvas point (0,0) is device point Origin; nothing is
    // drawn outside BaseClip (device coordinates). ClearBaseClip lifts it.
    void SetOrigin(int DX, int DY);
    TPoint Origin() const { return FOrigin; }
    void SetBaseClip(const TRect& DeviceRect);
    void ClearBaseClip();

    // Clip rectangles and regions set by code persist until lifted (canvas
    // coordinates). ClipRect is the bounding box of what can be drawn.
    TRect ClipRect() const;
    void SetClipRect(const TRect& R);      // replaces the clip
    void IntersectClipRect(const TRect& R);
    void ExcludeClipRect(const TRect& R);
    void SetClipRects(const std::vector<TRect>& Rects);  // a region as a union of rects
    void NoClip();                          // lifts the clip set by code
    bool Clipping() const { return FHasUserClip; }

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    void SetPen(TPen* Value) { FPen.Assign(Value); }
    void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
    void SetFont(TFont* Value) { FFont.Assign(Value); }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint P) { FPenPos = P; }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

    // Device-context state, as the GDI calls set it. SetROP2 sets the pen mode;
    // a brush change resets the background mode (solid: OPAQUE, else
    // TRANSPARENT) and colour; a font change resets the text colour.
    int SetROP2(int Rop2);  // returns the previous mode
    int GetROP2() const;
    int SetBkMode(int Mode);
    int GetBkMode() const { return FBkMode; }
    TColor SetBkColor(TColor Color);
    TColor GetBkColor() const { return FBkColor; }
    TColor SetTextColor(TColor Color);
    TColor GetTextColor() const { return FTextColor; }
    unsigned SetTextAlign(unsigned Flags);
    unsigned GetTextAlign() const { return FTextAlign; }

    // Called after each drawing operation (Sender = the canvas); keep it cheap.
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // For the layer: run once before the canvas next draws, reads a pixel or
    // is copied from, and cleared before it runs. The canvas's owner draws
    // there what it put off; the pen, brush, font, pen position, copy mode,
    // text settings and clip set by code are kept round it.
    std::function<void()> BeforeNextUse;
    // Runs F and gives the canvas back its pen, brush, font, pen position,
    // copy mode, text settings and clip set by code as they were before.
    void KeepingState(const std::function<void()>& F);

    // Shapes
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);  // leaves out the pixel at (X, Y)
    void Polyline(const TPoint* Points, int Count);
    void Polyline(const std::vector<TPoint>& Points) { Polyline(Points.data(), int(Points.size())); }
    void Polygon(const TPoint* Points, int Count);
    void Polygon(const std::vector<TPoint>& Points) { Polygon(Points.data(), int(Points.size())); }
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void FillRect(const TRect& R);   // brush, copy (the pen mode does not apply)
    void FrameRect(const TRect& R);  // 1-pixel frame in the brush colour
    void DrawFocusRect(const TRect& R);  // dotted, inverting: twice restores
    void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);

    // Text (y is the top of the character cell unless SetTextAlign says otherwise)
    void TextOut(int X, int Y, const std::string& Text);
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    void ExtTextOut(int X, int Y, unsigned Options, const TRect* R, const std::string& Text);
    int TextWidth(const std::string& Text);
    int TextHeight(const std::string& Text);
    TSize TextExtent(const std::string& Text);
    TTextMetric TextMetrics();
    // Windows DrawText: returns the text height; with DT_CALCRECT only R is
    // changed (its right and bottom set to fit the text).
    int DrawText(const std::string& Text, TRect& R, unsigned Format);

    // Pictures and blits
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    // Copies Source of Src (nearest neighbour when sizes differ) with CopyMode;
    // Src may be this canvas (overlap is handled).
    void CopyRect(const TRect& Dest, TCanvas* Src, const TRect& Source);
    // Copies Source of Bitmap, drawing the pixels of colour Color with the brush.
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);
    bool BitBlt(int X, int Y, int W, int H, TCanvas* Src, int XSrc, int YSrc, uint32_t Rop);
    bool StretchBlt(int X, int Y, int W, int H, TCanvas* Src, int XSrc, int YSrc, int WSrc, int HSrc,
                    uint32_t Rop);
    // Draws an image with a raster operation (the pattern is the brush colour).
    void DrawImage(const TRect& Dest, const QImage& Img, const TRect& Source, uint32_t Rop);

    // Pixels[X, Y]: -1 (clNone-like) outside the device or the clip when reading.
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Color);

    // The open painter (opened on demand) for code that draws with Qt directly;
    // nullptr without a device. It is closed by Release().
    QPainter* Painter();
    void Changing();
    void Changed();

private:
    void UseNow() {
        if (BeforeNextUse) RunBeforeUse();
    }
    void RunBeforeUse();
    bool Begin();
    bool BeginDirect();
    void ApplyClip();
    void UpdateClip();
    bool DirectImage(QImage*& Img, QRect& Clip);
    bool DirectLine(QImage* Img, const QRect& Clip, int X1, int Y1, int X2, int Y2, uint32_t Pixel);
    bool ScrollInPlace(const TRect& Dest, const TRect& Source);
    void SetFill(const QColor& Color, int Mode);
    void FillRects(const std::vector<QRect>& Rects, TColor Color, int Mode);
    void FillBrushRects(const std::vector<QRect>& Rects, int Mode);
    void PenLine(int X1, int Y1, int X2, int Y2, bool LastPixel);
    void FlushPenPixels(int Mode);
    bool DirectRuns(const std::vector<QRect>& Runs, TColor Color, int Rop2);
    void StrokePath(const TPoint* Points, int Count, bool Closed);
    void ArcShape(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void TextCore(int X, int Y, const QString& Text, int W, const TRect* Clip, bool Opaque);
    void BlitFrom(const QImage& Src, bool SrcMono, const TRect& Dest, const TRect& Source, uint32_t Rop,
                  int64_t Key, int64_t KeyReplace);
    const QImage* SourceImage(TCanvas* Src, QImage& Temp, const TRect& DeviceRect);

    QPaintDevice* FDevice = nullptr;
    std::unique_ptr<QPainter> FPainter;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FOrigin;
    // Clips are kept as rectangles where they are one (no heap allocation), as
    // a region otherwise; the painter's clip is set again only when it changed.
    QRect FBaseRect;                 // device coordinates
    bool FHasBaseClip = false;
    QRect FUserRect;                 // canvas coordinates
    QRegion FUserRegion;             // when the user clip is not one rectangle
    bool FHasUserClip = false, FUserIsRect = true;
    QRect FEffRect;                  // both, canvas coordinates
    QRegion FEffRegion;              // when the effective clip is not one rectangle
    bool FHasEffClip = false, FEffIsRect = true;
    QRect FAppliedRect;              // the clip the painter has (rectangles only)
    bool FAppliedHas = false, FAppliedValid = false;
    int FBkMode = OPAQUE;
    TColor FBkColor = clWhite;
    TColor FTextColor = clBlack;
    unsigned FTextAlign = 0;
    int FStylePhase = 0;  // position in the dash pattern across joined lines
    std::vector<QRect> FInk, FGap;
    std::vector<QPoint> FPoints;
    unsigned FFontVersion = 0, FBrushVersion = 0;
    std::unique_ptr<QFont> FQtFont;
    std::unique_ptr<QFontMetrics> FMetrics;
    int FAscent = 0, FFontHeight = 0;
    TBitmap* FOwnerBitmap = nullptr;  // the bitmap whose pixels this canvas draws
    friend class TBitmap;
    void SyncFont();
    void SyncDcState();
};

// ---------------------------------------------------------------------------
// Graphics: bitmaps, icons, pictures
// ---------------------------------------------------------------------------
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TGraphic : public TPersistent {
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void SetHeight(int Value) = 0;
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    // Draws the graphic into R of the canvas (stretched).
    virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
    virtual void LoadFromFile(const std::string& FileName);
    virtual void SaveToFile(const std::string& FileName);
    virtual void LoadFromStream(std::istream& Stream) = 0;
    virtual void SaveToStream(std::ostream& Stream) = 0;
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TNotifyEvent OnChange;

protected:
    void Changed();
    bool FTransparent = false;
    bool FModified = false;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    bool Empty() const override { return FImage.isNull(); }
    int Width() const override { return FImage.isNull() ? FEmptyW : FImage.width(); }
    int Height() const override { return FImage.isNull() ? FEmptyH : FImage.height(); }
    void SetWidth(int Value) override { SetSize(Value, Height()); }
    void SetHeight(int Value) override { SetSize(Width(), Value); }
    // New pixels are white; pixels inside both sizes are kept; the same size
    // changes nothing. A size of 0 in either direction empties the bitmap but
    // keeps the other side, so SetWidth then SetHeight on an empty bitmap
    // gives a bitmap of both sizes.
    void SetSize(int W, int H);
    TCanvas* Canvas();

    // Monochrome: every pixel becomes black or white: the pixels of the canvas's
    // brush colour (white unless set) become white, all others black. SaveToFile
    // then writes a 1-bit file. A monochrome bitmap blitted onto a colour canvas
    // takes the destination's text colour for black and its background colour
    // for white.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool Value);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);  // pf1bit sets Monochrome

    // tmAuto: the transparent colour is the bottom-left pixel.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    void Assign(TPersistent* Source) override;  // nullptr empties; from a TBitmap copies
    void Draw(TCanvas* ACanvas, const TRect& R) override;

    // Windows BMP. Reading: 1, 4, 8 bit with palette, 16, 24, 32 bit, bottom-up
    // and top-down; damaged or foreign data raise EInvalidGraphic "Bitmap image
    // is not valid" and leave the bitmap as it was. Writing: 24 bit, or 1 bit
    // when Monochrome. File errors raise EFOpenError/EFCreateError.
    void LoadFromStream(std::istream& Stream) override;
    void SaveToStream(std::ostream& Stream) override;
    void LoadFromBytes(const std::vector<uint8_t>& Data);
    std::vector<uint8_t> SaveToBytes();

    // The pixels (Format_RGB32) for the controls layer; call Canvas()->Release()
    // before writing to it directly.
    QImage& Image();
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Img);  // converted to RGB32
    // --- module resources (Resources.h / Resources.cpp) ---
    // The bitmap resource Name (letter case ignored); EResNotFound "Resource
    // <Name> not found" when there is none, the bitmap then unchanged.
    void LoadFromResourceName(struct HINSTANCE__* Instance, const std::string& Name);
    // --- end module resources ---
    void FreeImage() {}
    void Dormant() {}

private:
    void ReleaseCanvas();
    QImage FImage;
    int FEmptyW = 0, FEmptyH = 0;  // the sizes of an empty bitmap
    std::unique_ptr<TCanvas> FCanvas;
    bool FMonochrome = false;
    TPixelFormat FPixelFormat = pfDevice;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};

// An icon: an image with transparency (alpha), read from .ico or any picture
// format Qt reads.
class TIcon : public TGraphic {
public:
    bool Empty() const override { return FImage.isNull(); }
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const TRect& R) override;
    void LoadFromStream(std::istream& Stream) override;
    void SaveToStream(std::ostream& Stream) override;
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Img);

private:
    QImage FImage;
};

// A picture holding one graphic (a bitmap or an icon).
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* Value);  // copies Value
    TBitmap* Bitmap();                 // makes the graphic a bitmap when it is not one
    TIcon* Icon();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // .bmp -> TBitmap, .ico -> TIcon; other extensions raise EInvalidGraphic
    // "Unknown picture file extension (.xxx)".
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};

// ---------------------------------------------------------------------------
// The class library's drawing helpers
// ---------------------------------------------------------------------------
// A 3-D frame of Width pixels: top and left in TopColor, bottom and right in
// BottomColor; Rect is narrowed by Width on each side.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
// Draws a push-button face into Client; returns the face rectangle inside the bevel.
TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, TButtonStyle Style,
                     bool IsRounded, bool IsDown, bool IsFocused);
