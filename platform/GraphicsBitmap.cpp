// Graphics: bitmaps with Windows BMP files, icons, pictures, and the class
// library's frame and button-face helpers.
#include "Graphics.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "SafeFile.h"

namespace {
const char* const InvalidBitmap = "Bitmap image is not valid";

[[noreturn]] void Invalid() { throw EInvalidGraphic(InvalidBitmap); }

// Builds the value byte by byte, low byte first, so BMP fields can sit at unaligned offsets and
// the host's byte order does not matter. The caller must have checked that the bytes exist.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// Position and width of the bits of a channel mask.
void MaskShift(uint32_t Mask, int& Shift, int& Bits) {
    // For 0x7C00 this gives Shift 10 and Bits 5. A zero mask leaves both at 0, which Channel turns
    // into a channel value of 0; the early return is also needed because the first loop would not
    // end on zero.
    Shift = 0;
    Bits = 0;
    if (!Mask) return;
    while (!(Mask & 1)) {
        Mask >>= 1;
        ++Shift;
    }
    while (Mask & 1) {
        Mask >>= 1;
        ++Bits;
    }
}
// Scales a channel of any width to 0..255 with rounding, by adding half the maximum before
// dividing. A 5-bit value of 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives exactly 255.
uint32_t Channel(uint32_t Px, uint32_t Mask, int Shift, int Bits) {
    if (!Bits) return 0;
    // 64-bit: a channel wider than 24 bits must not overflow the scaling
    uint64_t v = (Px & Mask) >> Shift;
    uint64_t maxv = (Bits >= 32) ? 0xFFFFFFFFu : ((uint64_t(1) << Bits) - 1);
    return maxv ? uint32_t((v * 255 + maxv / 2) / maxv) : 0;
}

// Decodes a Windows BMP file held in Data; never reads outside it.
QImage DecodeBmp(const uint8_t* D, size_t N, bool& Mono) {
    // 26 bytes are the file header plus the smallest info header, so the reads up to the 12-byte
    // core header's last field need no further check. The longer header is checked against N
    // before its own fields are read.
    if (N < 14 + 12 || D[0] != 'B' || D[1] != 'M') Invalid();
    uint32_t offBits = U32(D + 10);
    uint32_t hdr = U32(D + 14);
    int64_t w, h;
    int bpp, planes;
    uint32_t comp = 0, clrUsed = 0;
    // The core header holds unsigned 16-bit sizes and has neither compression nor colour count, so
    // comp and clrUsed keep their zeros. Its palette entries are 3 bytes instead of 4.
    bool core = hdr == 12;
    if (core) {
        w = U16(D + 18);
        h = U16(D + 20);
        planes = U16(D + 22);
        bpp = U16(D + 24);
    } else {
        if (hdr < 40 || hdr > 1024 || 14 + size_t(hdr) > N) Invalid();
        w = int32_t(U32(D + 18));
        h = int32_t(U32(D + 22));
        planes = U16(D + 26);
        bpp = U16(D + 28);
        comp = U32(D + 30);
        clrUsed = U32(D + 46);
    }
    if (planes != 1 || w <= 0 || h == 0 || h == INT32_MIN) Invalid();
    // A negative height marks rows stored from the top down. The sign is remembered here and
    // removed, so the size limits and row arithmetic below work on a positive h.
    bool topDown = h < 0;
    if (topDown) h = -h;
    if (w > 32767 || h > 32767) Invalid();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) Invalid();
    if (!(comp == 0 || (comp == 3 && (bpp == 16 || bpp == 32)))) Invalid();
    size_t pos = 14 + size_t(hdr);
    uint32_t rMask = 0, gMask = 0, bMask = 0;
    if (bpp == 16) {
        rMask = 0x7C00;
        gMask = 0x03E0;
        bMask = 0x001F;
    } else if (bpp == 32) {
        rMask = 0xFF0000;
        gMask = 0xFF00;
        bMask = 0xFF;
    }
    // The masks lie at offset 54 in both layouts: right after a 40-byte header, or inside a longer
    // one. Only in the first case do they take 12 bytes of their own, which pushes the palette
    // back.
    if (comp == 3) {
        if (54 + 12 > N) Invalid();
        rMask = U32(D + 54);
        gMask = U32(D + 58);
        bMask = U32(D + 62);
        if (hdr == 40) pos += 12;
    }
    std::vector<QRgb> pal;
    if (bpp <= 8) {
        // A colour count of 0 means the full palette for the depth, for example 16 entries at 4
        // bits. The limit of 256 is tested before count is multiplied, which keeps the size check
        // that follows from overflowing.
        size_t count = clrUsed ? clrUsed : (size_t(1) << bpp);
        if (count > 256) Invalid();
        size_t entry = core ? 3 : 4;
        if (pos + count * entry > N) Invalid();
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = D + pos + i * entry;
            pal.push_back(qRgb(e[2], e[1], e[0]));
        }
        pos += count * entry;
    }
    if (offBits < 14 + hdr || offBits > N) Invalid();
    // Rows are padded to whole 4-byte units. Five pixels at 24 bits are 120 bits, so (120 + 31) /
    // 32 = 4 units or 16 bytes. The 64-bit total is compared with N before the image is allocated,
    // so the pixel loop can index rows without checks.
    uint64_t rowBytes = ((uint64_t(w) * bpp + 31) / 32) * 4;
    if (uint64_t(offBits) + rowBytes * uint64_t(h) > N) Invalid();
    QImage img(int(w), int(h), QImage::Format_RGB32);
    if (img.isNull()) Invalid();
    int rs, rb, gs, gb, bs, bb;
    MaskShift(rMask, rs, rb);
    MaskShift(gMask, gs, gb);
    MaskShift(bMask, bs, bb);
    // A file may declare fewer palette entries than its depth can address; pixel indexes past the
    // end become black instead of reading beyond pal.
    auto palette = [&](unsigned i) -> QRgb { return i < pal.size() ? pal[i] : qRgb(0, 0, 0); };
    for (int64_t y = 0; y < h; ++y) {
        const uint8_t* row = D + offBits + rowBytes * uint64_t(y);
        QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(int(topDown ? y : h - 1 - y)));
        for (int64_t x = 0; x < w; ++x) {
            QRgb c;
            switch (bpp) {
                // The leftmost pixel is in the highest bit: pixel 10 is byte 1, shifted right by
                // 5. At 4 bits an even pixel likewise takes the high half of its byte.
                case 1: c = palette((row[x >> 3] >> (7 - (x & 7))) & 1); break;
                case 4: c = palette((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
                case 8: c = palette(row[x]); break;
                case 16: {
                    uint32_t px = U16(row + 2 * x);
                    c = qRgb(int(Channel(px, rMask, rs, rb)), int(Channel(px, gMask, gs, gb)), int(Channel(px, bMask, bs, bb)));
                    break;
                }
                case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                default: {
                    uint32_t px = U32(row + 4 * x);
                    c = qRgb(int(Channel(px, rMask, rs, rb)), int(Channel(px, gMask, gs, gb)), int(Channel(px, bMask, bs, bb)));
                    break;
                }
            }
            out[x] = c | 0xFF000000u;
        }
    }
    // Only a black-then-white palette counts as monochrome. A 1-bit file with other colours, or
    // with the two swapped, is loaded as a colour bitmap so that its colours survive.
    Mono = bpp == 1 && pal.size() == 2 && (pal[0] & 0xFFFFFF) == 0 && (pal[1] & 0xFFFFFF) == 0xFFFFFF;
    return img;
}

// Writes a 40-byte info header and uncompressed rows. A 10 x 2 monochrome image has 4-byte rows,
// pixel data at 14 + 40 + 8 = 62 and a total of 70 bytes. A null image gives an empty vector,
// which LoadFromBytes reads back as an empty bitmap.
std::vector<uint8_t> EncodeBmp(const QImage& Img, bool Mono) {
    std::vector<uint8_t> v;
    if (Img.isNull()) return v;
    int w = Img.width(), h = Img.height();
    int bpp = Mono ? 1 : 24;
    uint32_t rowBytes = ((uint32_t(w) * bpp + 31) / 32) * 4;
    uint32_t palBytes = Mono ? 8 : 0;
    uint32_t off = 14 + 40 + palBytes;
    uint32_t size = off + rowBytes * uint32_t(h);
    v.reserve(size);
    v.push_back('B');
    v.push_back('M');
    Put32(v, size);
    Put32(v, 0);
    Put32(v, off);
    Put32(v, 40);
    Put32(v, uint32_t(w));
    Put32(v, uint32_t(h));
    Put16(v, 1);
    Put16(v, uint16_t(bpp));
    Put32(v, 0);
    Put32(v, rowBytes * uint32_t(h));
    Put32(v, 3780);  // 96 dpi
    Put32(v, 3780);
    Put32(v, Mono ? 2 : 0);
    Put32(v, 0);
    if (Mono) {
        Put32(v, 0x000000);
        Put32(v, 0xFFFFFF);
    }
    std::vector<uint8_t> row(rowBytes);
    // The height was written as a positive number, which means bottom-up, so the rows must go out
    // last one first.
    for (int y = h - 1; y >= 0; --y) {
        // The monochrome branch only sets bits, so bits left from the previous row would show up
        // as white pixels. Clearing also keeps the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        const QRgb* in = reinterpret_cast<const QRgb*>(Img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = in[x];
            if (Mono) {
                // Only pure white sets a bit; every other colour is written as black. The top byte
                // is masked off because it is not part of the colour.
                if ((c & 0xFFFFFF) == 0xFFFFFF) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            } else {
                row[3 * x] = uint8_t(qBlue(c));
                row[3 * x + 1] = uint8_t(qGreen(c));
                row[3 * x + 2] = uint8_t(qRed(c));
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// Reads from the current position to the end of the stream, so a bitmap or icon has to be the last
// thing in it. The final short read sets the fail state but its bytes still count, hence the use
// of gcount rather than the stream state.
std::vector<uint8_t> ReadAll(std::istream& S) {
    std::vector<uint8_t> data;
    char buf[65536];
    while (S) {
        S.read(buf, sizeof buf);
        std::streamsize n = S.gcount();
        if (n <= 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    return data;
}

// Returns the extension with its dot, in lower case: "a.BMP" gives ".bmp". A dot that belongs to a
// folder, as in "dir.x/file", does not count and gives an empty string. Both slash kinds separate
// folders.
std::string LowerExt(const std::string& Name) {
    size_t dot = Name.find_last_of('.');
    size_t slash = Name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string e = Name.substr(dot);
    for (auto& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}
}  // namespace

// ---------------------------------------------------------------------------
// TGraphic
// ---------------------------------------------------------------------------
void TGraphic::Changed() {
    FModified = true;
    if (OnChange) OnChange(this);
}
void TGraphic::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}
void TGraphic::LoadFromFile(const std::string& FileName) {
    // read whole first: a folder, a FIFO or a device is refused before the
    // graphic changes
    std::string data;
    if (!ReadWholeFile(FileName, FileReadCeiling, data))
        throw EFOpenError("Cannot open file \"" + FileName + "\". " + FileErrorText(errno));
    // Loading goes through the derived class's LoadFromStream, which reports a change for bitmaps
    // and icons. Modified is therefore true after a load; call SetModified(false) if the loaded
    // state should count as unmodified.
    std::istringstream f(data, std::ios::binary);
    LoadFromStream(f);
}
void TGraphic::SaveToFile(const std::string& FileName) {
    // The whole file is built in memory first, so an exception while encoding leaves an existing
    // file untouched.
    std::ostringstream s(std::ios::binary);
    SaveToStream(s);
    if (!SafeSaveFile(FileName, s.str()))
        throw EFCreateError("Cannot create file \"" + FileName + "\". " + FileErrorText(errno));
    VandorTrace("File", FileName);
}

// ---------------------------------------------------------------------------
// TBitmap
// ---------------------------------------------------------------------------
TBitmap::TBitmap() = default;
// Closes the painter while FImage still exists, since the painter draws on that image.
TBitmap::~TBitmap() { ReleaseCanvas(); }

// Ends painting on FImage. Methods that replace the image or touch its pixels directly call this
// first, and those that replace it then bind the canvas again with SetDevice. Keep that order in
// new code: an open painter must not outlive the pixels it draws on.
void TBitmap::ReleaseCanvas() {
    if (FCanvas) FCanvas->Release();
}

// The canvas is created on first use and belongs to the bitmap. It holds the address of FImage, so
// it is valid only as long as this bitmap. Its OnChange is taken up here to pass drawing on as a
// change of the bitmap; replacing that handler cuts the bitmap's own notification.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(&FImage);
        FCanvas->FOwnerBitmap = this;
        FCanvas->OnChange = [this](TObject*) { Changed(); };
    }
    return FCanvas.get();
}

// Writing through the returned reference does not call Changed. If the canvas draws again in the
// meantime its painter reopens, so fetch the reference anew, or release the canvas, before the
// next direct write.
QImage& TBitmap::Image() {
    ReleaseCanvas();
    return FImage;
}

void TBitmap::SetImage(const QImage& Img) {
    ReleaseCanvas();
    // convertToFormat may hand back shared pixels when the format already matches; copy gives the
    // bitmap pixels of its own.
    FImage = Img.isNull() ? QImage() : Img.convertToFormat(QImage::Format_RGB32).copy();
    FEmptyW = FEmptyH = 0;
    if (FCanvas) FCanvas->SetDevice(&FImage);
    Changed();
}

// On an empty bitmap SetWidth(10) arrives as (10, 0) and is only remembered in FEmptyW.
// SetHeight(5) then arrives as (10, 5), because Width() returns the remembered 10, and creates the
// image.
void TBitmap::SetSize(int W, int H) {
    if (W < 0) W = 0;
    if (H < 0) H = 0;
    if (W == Width() && H == Height()) return;
    ReleaseCanvas();
    FEmptyW = FEmptyH = 0;
    if (W == 0 || H == 0) {
        FImage = QImage();
        FEmptyW = W;
        FEmptyH = H;
    } else {
        QImage n(W, H, QImage::Format_RGB32);
        // a size the image cannot have: raise and keep the bitmap as it was
        if (n.isNull()) throw EOutOfResources("Out of system resources");
        n.fill(0xFFFFFFFFu);
        if (!FImage.isNull()) {
            // Only the common top-left part is copied: going from 10 x 4 to 6 x 8 keeps 6 pixels
            // of each of the 4 rows, and the lower rows stay white. Each RGB32 pixel takes 4
            // bytes.
            int cw = std::min(W, FImage.width()), ch = std::min(H, FImage.height());
            for (int y = 0; y < ch; ++y)
                std::memcpy(n.scanLine(y), FImage.constScanLine(y), size_t(cw) * 4);
        }
        FImage = n;
    }
    if (FCanvas) FCanvas->SetDevice(&FImage);
    Changed();
}

// Switching on rewrites the pixels for good; switching off only changes the flags and does not
// bring the colours back. The storage stays RGB32 either way.
void TBitmap::SetMonochrome(bool Value) {
    if (Value == FMonochrome) return;
    FMonochrome = Value;
    if (Value) {
        if (FPixelFormat != pf1bit) FPixelFormat = pf1bit;
        ReleaseCanvas();
        // The brush is read from an existing canvas only, as a canvas not yet created would have
        // the default white brush anyway. Both sides of the comparison drop the top byte so that
        // only the colour counts.
        uint32_t key = ColorToQRgb(FCanvas ? FCanvas->Brush()->Color() : clWhite) & 0xFFFFFF;
        for (int y = 0; y < FImage.height(); ++y) {
            QRgb* p = reinterpret_cast<QRgb*>(FImage.scanLine(y));
            for (int x = 0; x < FImage.width(); ++x) p[x] = (p[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else if (FPixelFormat == pf1bit) {
        FPixelFormat = pfDevice;
    }
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat) return;
    if (Value == pf1bit) {
        SetMonochrome(true);
    } else {
        // Set before Changed runs, so that a handler sees the new format. Apart from the
        // monochrome conversion no pixels are altered, and a change between two colour formats
        // raises no notification.
        FPixelFormat = Value;
        if (FMonochrome) {
            FMonochrome = false;
            Changed();
        }
    }
    FPixelFormat = Value;
}

// A fixed colour wins; otherwise the bottom-left pixel decides, so the result can change as the
// bitmap is drawn on. An empty bitmap gives clDefault.
TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (FImage.isNull()) return clDefault;
    return QRgbToColor(FImage.pixel(0, FImage.height() - 1));
}
void TBitmap::SetTransparentColor(TColor Value) {
    FTransparentColor = Value;
    // The mode follows the colour: clDefault returns to the automatic choice, any other value
    // fixes it.
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}
void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    // Going to tmFixed freezes the current bottom-left pixel colour. TransparentColor still reads
    // the pixel although the mode is already tmFixed, because the stored colour is clDefault at
    // that point.
    if (Value == tmAuto) FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault) FTransparentColor = TransparentColor();
    Changed();
}

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        ReleaseCanvas();
        FImage = QImage();
        FEmptyW = FEmptyH = 0;
        FMonochrome = false;
        FPixelFormat = pfDevice;
        if (FCanvas) FCanvas->SetDevice(&FImage);
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        if (b == this) return;
        // The source's painter is closed too, before its pixels are copied. The copy is deep, so
        // later drawing on either bitmap does not reach the other. OnChange and the canvas's pen,
        // brush and font are not taken over.
        b->ReleaseCanvas();
        ReleaseCanvas();
        FImage = b->FImage.copy();
        FEmptyW = b->FEmptyW;
        FEmptyH = b->FEmptyH;
        FMonochrome = b->FMonochrome;
        FPixelFormat = b->FPixelFormat;
        FTransparent = b->FTransparent;
        FTransparentColor = b->FTransparentColor;
        FTransparentMode = b->FTransparentMode;
        if (FCanvas) FCanvas->SetDevice(&FImage);
        Changed();
        return;
    }
    if (auto* i = dynamic_cast<TIcon*>(Source)) {
        QImage img(i->Image().size(), QImage::Format_RGB32);
        // The icon is painted over white, so its transparent parts become white and partly
        // transparent ones are blended with white. The inner block ends the painter before img is
        // passed on.
        img.fill(0xFFFFFFFFu);
        if (!i->Image().isNull()) {
            QPainter p(&img);
            p.drawImage(0, 0, i->Image());
        }
        SetImage(i->Image().isNull() ? QImage() : img);
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
    if (!ACanvas || FImage.isNull()) return;
    // A key of -1 cannot equal any 24-bit colour and so stands for no transparency. With
    // transparency the canvas's CopyMode is ignored and a plain copy is used.
    int64_t key = FTransparent ? int64_t(ColorToQRgb(TransparentColor()) & 0xFFFFFF) : -1;
    uint32_t rop = FTransparent ? SRCCOPY : ACanvas->CopyMode();
    // Drawing a bitmap onto its own canvas would read pixels already overwritten, so a snapshot
    // serves as the source.
    if (ACanvas->FDevice == &FImage) {
        QImage copy = FImage.copy();
        ACanvas->BlitFrom(copy, FMonochrome, R, Rect(0, 0, Width(), Height()), rop, key, -1);
    } else {
        ACanvas->BlitFrom(FImage, FMonochrome, R, Rect(0, 0, Width(), Height()), rop, key, -1);
    }
}

void TBitmap::LoadFromBytes(const std::vector<uint8_t>& Data) {
    // No data means an empty bitmap rather than an error; Assign(nullptr) also resets the
    // monochrome flag and the pixel format.
    if (Data.empty()) {
        Assign(nullptr);
        return;
    }
    bool mono = false;
    QImage img = DecodeBmp(Data.data(), Data.size(), mono);  // raises before anything changes
    ReleaseCanvas();
    FImage = img;
    FEmptyW = FEmptyH = 0;
    FMonochrome = mono;
    FPixelFormat = mono ? pf1bit : pfDevice;
    if (FCanvas) FCanvas->SetDevice(&FImage);
    Changed();
}

void TBitmap::LoadFromStream(std::istream& Stream) { LoadFromBytes(ReadAll(Stream)); }

std::vector<uint8_t> TBitmap::SaveToBytes() {
    // The painter has to be finished before the pixels are read for encoding.
    ReleaseCanvas();
    return EncodeBmp(FImage, FMonochrome || FPixelFormat == pf1bit);
}

void TBitmap::SaveToStream(std::ostream& Stream) {
    std::vector<uint8_t> v = SaveToBytes();
    Stream.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
}

// ---------------------------------------------------------------------------
// TIcon
// ---------------------------------------------------------------------------
void TIcon::SetImage(const QImage& Img) {
    FImage = Img.isNull() ? QImage() : Img.convertToFormat(QImage::Format_ARGB32);
    Changed();
}
void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        SetImage(QImage());
        return;
    }
    if (auto* i = dynamic_cast<TIcon*>(Source)) {
        SetImage(i->FImage);
        return;
    }
    TGraphic::Assign(Source);
}
void TIcon::Draw(TCanvas* ACanvas, const TRect& R) {
    if (!ACanvas || FImage.isNull()) return;
    if (QPainter* p = ACanvas->Painter()) {
        ACanvas->Changing();
        // The painter is shared with the canvas's other drawing, so the mode is set explicitly;
        // the icon's alpha decides what shows through. CopyMode and the Transparent flag play no
        // part.
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->drawImage(QRect(R.Left, R.Top, R.Width(), R.Height()), FImage);
        ACanvas->Changed();
    }
}
void TIcon::LoadFromStream(std::istream& Stream) {
    std::vector<uint8_t> d = ReadAll(Stream);
    QImage img;
    // Qt recognises the format from the data. The image is decoded into a local first, so a
    // failure raises while the old icon is still in place.
    if (!d.empty()) img.loadFromData(d.data(), int(d.size()));
    if (img.isNull()) throw EInvalidGraphic("Icon image is not valid");
    SetImage(img);
}
void TIcon::SaveToStream(std::ostream& Stream) {
    if (FImage.isNull()) return;
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    // Falls back to PNG when Qt cannot write ICO. LoadFromStream accepts either, whatever the file
    // is called.
    if (!FImage.save(&buf, "ICO")) FImage.save(&buf, "PNG");
    Stream.write(ba.constData(), ba.size());
}

// ---------------------------------------------------------------------------
// TPicture
// ---------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

// The picture owns a copy and the caller keeps Value. Replacing the graphic destroys the old one,
// so pointers from Graphic, Bitmap or Icon must not be kept across this call. An unsupported type
// raises before anything is replaced.
void TPicture::SetGraphic(TGraphic* Value) {
    if (Value == FGraphic.get()) return;
    if (!Value) {
        FGraphic.reset();
    } else if (dynamic_cast<TBitmap*>(Value)) {
        auto b = std::make_unique<TBitmap>();
        b->Assign(Value);
        FGraphic = std::move(b);
    } else if (dynamic_cast<TIcon*>(Value)) {
        auto i = std::make_unique<TIcon>();
        i->Assign(Value);
        FGraphic = std::move(i);
    } else {
        throw EInvalidGraphic("Unsupported graphic");
    }
    // Attached only after Assign has filled the copy; otherwise the picture would report the same
    // change twice.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

// An icon held so far is discarded, not converted: the caller gets a new empty bitmap and OnChange
// fires. The picture keeps ownership of the result. Icon works the same way round.
TBitmap* TPicture::Bitmap() {
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) {
        FGraphic = std::make_unique<TBitmap>();
        FGraphic->OnChange = [this](TObject*) { Changed(); };
        Changed();
    }
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(FGraphic.get())) {
        FGraphic = std::make_unique<TIcon>();
        FGraphic->OnChange = [this](TObject*) { Changed(); };
        Changed();
    }
    return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& FileName) {
    std::string ext = LowerExt(FileName);
    std::unique_ptr<TGraphic> g;
    if (ext == ".bmp") g = std::make_unique<TBitmap>();
    else if (ext == ".ico") g = std::make_unique<TIcon>();
    else throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    // Loads into a separate object, so an error leaves the current graphic as it was. The handler
    // is attached afterwards, which gives a single notification per load.
    g->LoadFromFile(FileName);
    FGraphic = std::move(g);
    FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SaveToFile(const std::string& FileName) {
    // The held graphic decides the format, not the extension of FileName. Without a graphic no
    // file is written and no error is raised.
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        // A source picture without a graphic passes nullptr here and so empties this one;
        // assigning a picture to itself ends at SetGraphic's pointer comparison.
        SetGraphic(p->Graphic());
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// Frame3D and DrawButtonFace
// ---------------------------------------------------------------------------
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    if (!Canvas) return;
    Canvas->Pen()->SetWidth(1);
    // Rect is made inclusive while drawing and restored at the end. With (0, 0, 10, 10) and Width
    // 2 it becomes (0, 0, 9, 9), shrinks to (2, 2, 7, 7) and returns as (2, 2, 8, 8).
    --Rect.Bottom;
    --Rect.Right;
    for (int i = 0; i < Width; ++i) {
        Canvas->Pen()->SetColor(TopColor);
        TPoint top[3] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
        Canvas->Polyline(top, 3);
        Canvas->Pen()->SetColor(BottomColor);
        // A polyline leaves out its last pixel, so the line aims one pixel past the left edge to
        // cover the bottom-left corner. Both corners shared with the top line thus end up in
        // BottomColor.
        TPoint bottom[3] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
        Canvas->Polyline(bottom, 3);
        InflateRect(Rect, -1, -1);
    }
    ++Rect.Bottom;
    ++Rect.Right;
}

namespace {
// One-pixel edges of R (right and bottom outside), in the given colours.
void EdgeTopLeft(TCanvas* C, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    C->Brush()->SetColor(Color);
    C->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1));
    C->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom));
}
void EdgeBottomRight(TCanvas* C, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    C->Brush()->SetColor(Color);
    C->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    C->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
}
}  // namespace

TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, TButtonStyle Style, bool IsRounded,
                     bool IsDown, bool IsFocused) {
    // For a client of (0, 0, 20, 10) this is (1, 1, 18, 8), or (2, 2, 19, 9) when pressed: exactly
    // the area the new style fills with the face colour. It depends on neither Style nor
    // BevelWidth, and is returned even without a canvas.
    TRect result(Client.Left + 1, Client.Top + 1, Client.Right - 2, Client.Bottom - 2);
    if (IsDown) OffsetRect(result, 1, 1);
    if (!Canvas) return result;
    TRect R = Client;
    // bsAutoDetect is drawn like bsNew. IsRounded and IsFocused have no effect in this branch.
    if (Style != bsWin31) {
        // the new style: a two-pixel edge, the bevel width does not apply
        if (IsDown) {
            EdgeTopLeft(Canvas, R, cl3DDkShadow);
            EdgeBottomRight(Canvas, R, clBtnHighlight);
            R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
            EdgeTopLeft(Canvas, R, clBtnShadow);
            Canvas->Brush()->SetColor(clBtnFace);
            Canvas->FillRect(TRect(R.Left + 1, R.Top + 1, R.Right, R.Bottom));
        } else {
            EdgeBottomRight(Canvas, R, cl3DDkShadow);
            // Dropping the dark right column and bottom row first keeps the highlight from
            // painting over their ends.
            R = TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
            EdgeTopLeft(Canvas, R, clBtnHighlight);
            R = TRect(R.Left + 1, R.Top + 1, R.Right, R.Bottom);
            EdgeBottomRight(Canvas, R, clBtnShadow);
            Canvas->Brush()->SetColor(clBtnFace);
            Canvas->FillRect(TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1));
        }
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->Brush()->SetStyle(bsSolid);
        return result;
    }
    // the old style: a black frame, rounded corners, a bevel of BevelWidth
    Canvas->Pen()->SetColor(clWindowFrame);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Rectangle(R);
    // Painting the four corner pixels of the black frame in the face colour makes it look rounded.
    if (IsRounded) {
        Canvas->SetPixels(R.Left, R.Top, clBtnFace);
        Canvas->SetPixels(R.Left, R.Bottom - 1, clBtnFace);
        Canvas->SetPixels(R.Right - 1, R.Top, clBtnFace);
        Canvas->SetPixels(R.Right - 1, R.Bottom - 1, clBtnFace);
    }
    if (IsFocused) {
        InflateRect(R, -1, -1);
        // With a clear brush Rectangle draws only the second black outline and leaves the face
        // alone; the solid style is then put back.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Rectangle(R);
        Canvas->Brush()->SetStyle(bsSolid);
    }
    InflateRect(R, -1, -1);
    if (!IsDown) {
        Frame3D(Canvas, R, clBtnHighlight, clBtnShadow, BevelWidth);
    } else {
        // A pressed button gets one shadow line at the top and left, whatever BevelWidth is. The
        // last point lies outside the face on purpose, as the polyline stops one pixel short of
        // it.
        Canvas->Pen()->SetColor(clBtnShadow);
        TPoint pts[3] = {{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right, R.Top}};
        Canvas->Polyline(pts, 3);
    }
    return result;
}
