// Graphics: bitmaps, Windows BMP files, pictures.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <fstream>
#include <random>

#include "Graphics.h"
#include "TestSupport.h"

namespace {
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
// A BMP file with a 40-byte header, the given palette and rows (already padded).
std::vector<uint8_t> MakeBmp(int W, int H, int Bpp, const std::vector<uint32_t>& Palette,
                             const std::vector<uint8_t>& Bits) {
    std::vector<uint8_t> v{'B', 'M'};
    uint32_t off = 14 + 40 + uint32_t(Palette.size()) * 4;
    Put32(v, off + uint32_t(Bits.size()));
    Put32(v, 0);
    Put32(v, off);
    Put32(v, 40);
    Put32(v, uint32_t(W));
    Put32(v, uint32_t(H));
    Put16(v, 1);
    Put16(v, uint16_t(Bpp));
    Put32(v, 0);
    Put32(v, uint32_t(Bits.size()));
    Put32(v, 3780);
    Put32(v, 3780);
    Put32(v, uint32_t(Palette.size()));
    Put32(v, 0);
    for (uint32_t p : Palette) Put32(v, p);  // 0x00RRGGBB as B, G, R, 0
    v.insert(v.end(), Bits.begin(), Bits.end());
    return v;
}

void FillSample(TBitmap& b) {
    b.SetSize(7, 5);  // odd width: padded rows
    std::mt19937 rng(11);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) b.Canvas()->SetPixels(x, y, TColor(rng() & 0xFFFFFF));
}
}  // namespace

TEST(GraphicsBitmap, SizeAssignAndEmpty) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    b.SetSize(4, 3);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Canvas()->Pixels(3, 2), clWhite);
    b.Canvas()->SetPixels(1, 1, clRed);
    b.SetSize(6, 6);  // keeps what fits
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(b.Canvas()->Pixels(5, 5), clWhite);
    TBitmap c;
    c.Assign(&b);
    c.Canvas()->SetPixels(1, 1, clBlue);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);  // a copy, not shared
    EXPECT_EQ(c.Width(), 6);
    c.Assign(nullptr);
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.Width(), 0);
    c.Canvas()->FillRect(Rect(0, 0, 5, 5));  // drawing on an empty bitmap does nothing
    // a size no image can have raises and keeps the bitmap as it was
    EXPECT_THROW(b.SetSize(600000000, 1), EOutOfResources);
    EXPECT_EQ(b.Width(), 6);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
    b.SetSize(0, 5);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Height(), 5);  // the other side is kept
    // one side at a time, as form code sets them
    TBitmap d;
    d.SetWidth(7);
    EXPECT_TRUE(d.Empty());
    EXPECT_EQ(d.Width(), 7);
    d.SetHeight(4);
    EXPECT_FALSE(d.Empty());
    EXPECT_EQ(d.Width(), 7);
    EXPECT_EQ(d.Height(), 4);
    EXPECT_EQ(d.Canvas()->Pixels(6, 3), clWhite);
    TBitmap e;
    e.SetHeight(2);
    e.Assign(nullptr);
    e.SetWidth(3);
    EXPECT_TRUE(e.Empty());  // an assignment of nothing forgets the kept side
}

TEST(GraphicsBitmap, BmpRoundTrip24And1Bit) {
    TBitmap b;
    FillSample(b);
    std::vector<uint8_t> data = b.SaveToBytes();
    EXPECT_EQ(data.size(), 14u + 40 + 24 * 5);  // 7*3 bytes padded to 24
    EXPECT_EQ(data[28], 24);
    TBitmap r;
    r.LoadFromBytes(data);
    EXPECT_FALSE(r.Monochrome());
    EXPECT_TRUE(r.Image() == b.Image());

    TBitmap m;
    m.Assign(&b);
    m.SetMonochrome(true);
    m.Canvas()->SetPixels(0, 0, clWhite);
    std::vector<uint8_t> md = m.SaveToBytes();
    EXPECT_EQ(md[28], 1);
    EXPECT_EQ(md.size(), 14u + 40 + 8 + 4 * 5);
    TBitmap mr;
    mr.LoadFromBytes(md);
    EXPECT_TRUE(mr.Monochrome());
    EXPECT_TRUE(mr.Image() == m.Image());
    EXPECT_EQ(mr.Canvas()->Pixels(0, 0), clWhite);

    // files, and an outside reader's view of them
    std::string path = TestSupport::OutputDir() + "/graphics_sample24.bmp";
    std::string mpath = TestSupport::OutputDir() + "/graphics_sample1.bmp";
    b.SaveToFile(path);
    m.SaveToFile(mpath);
    TBitmap f;
    f.LoadFromFile(path);
    EXPECT_TRUE(f.Image() == b.Image());
    QImage byQt(QString::fromStdString(path));
    EXPECT_EQ(byQt.convertToFormat(QImage::Format_RGB32), b.Image());
    if (std::system("command -v identify >/dev/null 2>&1") == 0) {
        for (auto [p, depth] : {std::pair{path, std::string("7x5 8-bit")}, std::pair{mpath, std::string("7x5 1-bit")}}) {
            std::string cmd = "identify -format '%wx%h %z-bit' '" + p + "' 2>/dev/null";
            FILE* pipe = popen(cmd.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            char buf[128] = {};
            size_t n = fread(buf, 1, sizeof buf - 1, pipe);
            pclose(pipe);
            EXPECT_EQ(std::string(buf, n), depth) << p;
        }
    }
    if (std::system("command -v file >/dev/null 2>&1") == 0) {
        for (auto [p, dims] : {std::pair{path, std::string("7 x 5 x 24")}, std::pair{mpath, std::string("7 x 5 x 1,")}}) {
            std::string cmd = "file -b '" + p + "'";
            FILE* pipe = popen(cmd.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            char buf[256] = {};
            size_t n = fread(buf, 1, sizeof buf - 1, pipe);
            pclose(pipe);
            EXPECT_NE(std::string(buf, n).find(dims), std::string::npos) << std::string(buf, n);
        }
    }
    EXPECT_THROW(b.SaveToFile("/nonexistent-dir/x.bmp"), EFCreateError);
    EXPECT_THROW(f.LoadFromFile("/nonexistent-dir/x.bmp"), EFOpenError);
}

TEST(GraphicsBitmap, ReadsPalettedAndTopDownFiles) {
    // 4-bit, 3x2, bottom-up: bottom row indexes 1,2,3; top row 0,1,2
    std::vector<uint32_t> pal{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<uint8_t> bits{0x12, 0x30, 0, 0, 0x01, 0x20, 0, 0};
    TBitmap b;
    b.LoadFromBytes(MakeBmp(3, 2, 4, pal, bits));
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Canvas()->Pixels(0, 1), clRed);  // palette red is 0xRRGGBB red -> TColor clRed
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clLime);
    EXPECT_EQ(b.Canvas()->Pixels(2, 1), clBlue);
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(b.Canvas()->Pixels(2, 0), clLime);

    // 8-bit, top-down (negative height), an index past the palette reads black
    std::vector<uint8_t> v = MakeBmp(2, 2, 8, {0xFFFFFF, 0x808080}, {1, 0, 0, 0, 0, 7, 0, 0});
    int32_t negH = -2;
    std::memcpy(&v[22], &negH, 4);
    TBitmap t;
    t.LoadFromBytes(v);
    EXPECT_EQ(t.Canvas()->Pixels(0, 0), clGray);
    EXPECT_EQ(t.Canvas()->Pixels(1, 0), clWhite);
    EXPECT_EQ(t.Canvas()->Pixels(1, 1), clBlack);

    // 32-bit
    TBitmap w;
    w.LoadFromBytes(MakeBmp(1, 1, 32, {}, {0x11, 0x22, 0x33, 0x00}));
    EXPECT_EQ(w.Canvas()->Pixels(0, 0), 0x112233);

    // 32-bit bit fields with a 28-bit red channel: full scale is full red
    std::vector<uint8_t> f = MakeBmp(1, 1, 32, {}, {0xFF, 0xFF, 0xFF, 0xFF});
    f[30] = 3;  // BI_BITFIELDS: red, green, blue masks follow the header
    std::vector<uint8_t> masks;
    Put32(masks, 0xFFFFFFF0u);
    Put32(masks, 0);
    Put32(masks, 0x0000000Fu);
    f.insert(f.begin() + 54, masks.begin(), masks.end());
    f[10] += 12;
    TBitmap m;
    m.LoadFromBytes(f);
    EXPECT_EQ(m.Canvas()->Pixels(0, 0), TColor(0xFF00FF));
}

TEST(GraphicsBitmap, DamagedFilesRaiseAndLeaveTheBitmap) {
    TBitmap good;
    FillSample(good);
    std::vector<uint8_t> valid = good.SaveToBytes();
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({'G', 'I', 'F', '8', '9', 'a'});
    bad.push_back(std::vector<uint8_t>(valid.begin(), valid.begin() + 20));            // cut in the header
    bad.push_back(std::vector<uint8_t>(valid.begin(), valid.end() - 1));               // one byte short
    auto patch = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> v = valid;
        std::memcpy(&v[at], &value, 4);
        return v;
    };
    bad.push_back(patch(18, 0x7FFFFFFF));   // huge width
    bad.push_back(patch(22, 100000));       // huge height
    bad.push_back(patch(18, 0));            // zero width
    bad.push_back(patch(10, 0xFFFFFFF0u));  // bits offset past the end
    bad.push_back(patch(14, 0xFFFF0000u));  // header size nonsense
    bad.push_back(patch(30, 1));            // RLE compression (not supported)
    {
        std::vector<uint8_t> v = MakeBmp(2, 2, 8, std::vector<uint32_t>(300, 0), {0, 0, 0, 0, 0, 0, 0, 0});
        bad.push_back(v);  // palette larger than 256 entries
        std::vector<uint8_t> p = MakeBmp(2, 2, 8, std::vector<uint32_t>(256, 0), {});
        bad.push_back(p);  // no pixel data
    }
    TBitmap b;
    FillSample(b);
    QImage before = b.Image().copy();
    for (size_t i = 0; i < bad.size(); ++i) {
        try {
            b.LoadFromBytes(bad[i]);
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid") << i;
        }
        EXPECT_TRUE(b.Image() == before) << i;
    }
    // every cut of a valid file is refused, never read past
    for (size_t n = 1; n < valid.size(); n += 7) {
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + n);
        EXPECT_THROW(b.LoadFromBytes(cut), EInvalidGraphic) << n;
    }
}

TEST(GraphicsBitmap, PictureByExtension) {
    TBitmap b;
    FillSample(b);
    std::string path = TestSupport::OutputDir() + "/graphics_picture.bmp";
    b.SaveToFile(path);
    TPicture pic;
    int changes = 0;
    pic.OnChange = [&](TObject*) { ++changes; };
    pic.LoadFromFile(path);
    EXPECT_EQ(pic.Width(), 7);
    EXPECT_TRUE(pic.Bitmap()->Image() == b.Image());
    EXPECT_GE(changes, 1);
    EXPECT_THROW(pic.LoadFromFile(TestSupport::OutputDir() + "/x.xyz"), EInvalidGraphic);
    EXPECT_EQ(pic.Width(), 7);
    TPicture copy;
    copy.Assign(&pic);
    EXPECT_EQ(copy.Height(), 5);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}
