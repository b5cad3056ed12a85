// The scroller's hex mode: dump lines, column mapping, byte operations and
// hex files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Txtscroll.h"

namespace fs = std::filesystem;

namespace {

// Reads the file in binary mode, so no line ending is translated and byte-for-byte comparisons
// hold. A file that can't be opened gives an empty string.
std::string ReadAll(const std::string& Name) {
    std::ifstream F(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
}

// A scroller showing an attached buffer of Size bytes 0, 1, 2 ...
struct HexFixture {
    // The scroller writes into this memory directly, so Buf is declared before S: members are
    // destroyed in reverse order, and the bytes outlive the scroller.
    std::vector<Byte> Buf;
    TTextScroller S{nullptr};
    explicit HexFixture(int Size, tsHexSize H = hsByte) : Buf(size_t(Size)) {
        for (int i = 0; i < Size; ++i) Buf[size_t(i)] = Byte(i);
        S.SetHexSize(H);
        S.ExternHexBuf(Buf.data(), Size);
    }
};

}  // namespace

TEST(TxtscrollHex, DumpLinesInTheThreeSizes) {
    HexFixture F(64);
    ASSERT_TRUE(F.S.HexMode());
    ASSERT_EQ(F.S.LineCount(), 5);  // four hex lines and the empty one
    EXPECT_EQ(F.S.GetLineLength(4), 0);
    std::string L0 = F.S.GetStringLine(0);
    int Len;
    std::string Raw(F.S.GetLinePtr(0, Len));
    // Bytes 0 to 15 are control codes, so the character column shows character 133 sixteen times.
    // A raw zero there would end the C string that Raw is built from.
    EXPECT_EQ(Raw, std::string("000000 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ") + std::string(16, char(133)));
    // Seven address columns, 16 cells of three columns and 16 characters: 7 + 48 + 16 = 71.
    EXPECT_EQ(Len, 71);
    std::string Raw2(F.S.GetLinePtr(2, Len));
    EXPECT_EQ(Raw2.substr(0, 7), "000020 ");
    EXPECT_EQ(Raw2.substr(55), " !\"#$%&'()*+,-./");
    EXPECT_EQ(F.S.GetHexLineLength(), 71);

    F.S.SetHexSize(hsWord);
    Raw = F.S.GetLinePtr(1, Len);
    // Eight cells of four digits and a TAB put the character column at 7 + 8 * 5 = 47. The TAB
    // counts as one column here, and the digits keep address order.
    EXPECT_EQ(Raw.substr(0, 47), "000010 1011\t1213\t1415\t1617\t1819\t1A1B\t1C1D\t1E1F\t");
    EXPECT_EQ(Len, 63);
    EXPECT_EQ(F.S.HexCaption(), "adress 00\t 02\t 04\t 06\t 08\t 0A\t 0C\t 0E\t ascii");
    F.S.SetHexSize(hsLong);
    Raw = F.S.GetLinePtr(0, Len);
    EXPECT_EQ(Raw.substr(0, 43), "000000 00010203 04050607 08090A0B 0C0D0E0F ");
    EXPECT_EQ(Len, 59);
    EXPECT_EQ(F.S.HexCaption(), "adress 00\t      04\t      08\t      0C\t      ascii");
}

TEST(TxtscrollHex, CharacterColumnAndOffset) {
    std::vector<Byte> B(64, 0x41);
    B[0] = 127;
    B[1] = 128;
    B[2] = 31;
    B[3] = 32;
    TTextScroller S(nullptr);
    S.SetNonHexChar('.');
    S.ExternHexBuf(B.data(), 64);
    int Len;
    std::string L(S.GetLinePtr(0, Len));
    // Bytes 32 and 127 are shown as themselves, while their neighbours 31 and 128 are replaced by
    // the character set above.
    EXPECT_EQ(L.substr(55, 5), "\x7f.. A");
    S.SetHexOffset(4096);
    L = S.GetLinePtr(0, Len);
    EXPECT_EQ(L.substr(0, 7), "001000 ");
    S.SetHexOffset(5000000);
    EXPECT_EQ(S.HexOffset(), tsMaxHexLen);
    // addresses are taken with the offset
    EXPECT_EQ(S.GetHexByAdr(tsMaxHexLen + 3), 32);
    // With the offset in place, address 3 lies before the first byte, so the read yields 0 and not
    // B[3].
    EXPECT_EQ(S.GetHexByAdr(3), 0);
}

TEST(TxtscrollHex, ColumnToByte) {
    HexFixture F(64);
    struct Case {
        tsHexSize H;
        int Col;
        TtsHexType Type;
        int Adr;
    } Cases[] = {
        {hsByte, 6, htNone, -1},  {hsByte, 7, htHigh, 0},   {hsByte, 8, htLow, 0},   {hsByte, 9, htHigh, 1},
        {hsByte, 10, htHigh, 1},  {hsByte, 54, htHigh, -1}, {hsByte, 55, htChar, 0}, {hsByte, 70, htChar, 15},
        {hsByte, 71, htNone, -1}, {hsByte, 90, htNone, -1}, {hsWord, 11, htHigh, 2}, {hsWord, 12, htHigh, 2},
        {hsWord, 47, htChar, 0},  {hsLong, 42, htHigh, -1}, {hsLong, 43, htChar, 0}, {hsLong, 15, htHigh, 4},
    };
    // A separator counts as the high digit of the byte after it: in byte size, column 9 belongs to
    // byte 1 just as column 10 does. Column 54, the blank after the last cell, still has type
    // htHigh but no byte follows it, hence -1.
    for (const Case& C : Cases) {
        F.S.SetHexSize(C.H);
        EXPECT_EQ(F.S.tsGetHexTypeAt(C.Col), C.Type) << C.H << " col " << C.Col;
        EXPECT_EQ(F.S.tsGetHexAdr(0, C.Col), C.Adr) << C.H << " col " << C.Col;
        if (C.Adr >= 0) {
            EXPECT_EQ(F.S.tsGetHexAdr(2, C.Col), 32 + C.Adr);
        }
    }
    EXPECT_EQ(F.S.tsGetHexAdr(F.S.LineCount(), 10), -1);
    F.S.SetHexMode(false);
    EXPECT_EQ(F.S.tsGetHexAdr(0, 10), -1);
}

TEST(TxtscrollHex, ShortDataAndSmallBuffers) {
    // 20 bytes: two hex lines (the second from beyond the data) and the empty line
    std::vector<Byte> B(20, 0xAB);
    TTextScroller S(nullptr);
    S.ExternHexBuf(B.data(), 10);  // Size 10 shows 64 bytes, reads only 10
    EXPECT_EQ(S.DataLen(), 64);
    EXPECT_EQ(S.LineCount(), 5);
    int Len;
    std::string L(S.GetLinePtr(0, Len));
    // Eleven cells of three columns: ten from the buffer, then address 10, which shows 00 although
    // B holds AB there.
    EXPECT_EQ(L.substr(7, 33), "AB AB AB AB AB AB AB AB AB AB 00 ");
    EXPECT_EQ(S.GetHexByAdr(9), 0xAB);
    EXPECT_EQ(S.GetHexByAdr(10), 0);  // not read from the program's buffer
    S.SetHexByAdr(12, 0x11);          // nor written
    EXPECT_EQ(B[12], 0xAB);
    int Col;
    EXPECT_EQ(S.GetCaretPosition(Col), 0);
    EXPECT_EQ(Col, 7);
}

TEST(TxtscrollHex, ByteOperationsRebuildTheLine) {
    HexFixture F(64);
    F.S.SetHexByAdr(17, 0xEE);
    EXPECT_EQ(F.Buf[17], 0xEE);
    EXPECT_TRUE(F.S.Modified());
    int Len;
    EXPECT_EQ(std::string(F.S.GetLinePtr(1, Len)).substr(10, 3), "EE ");
    EXPECT_EQ(F.S.GetHexByLine(1, 10), 0xEE);
    F.S.SetHexByLine(3, 55 + 15, 'z');  // the character column
    EXPECT_EQ(F.Buf[63], 'z');
    EXPECT_EQ(std::string(F.S.GetLinePtr(3, Len)).substr(52, 3), "7A ");
    F.S.SetHexByLine(3, 71, 1);  // no byte there: nothing
    F.S.SetHexByAdr(64, 1);      // beyond the data: nothing
    F.S.SetHexByAdr(-1, 1);
    EXPECT_EQ(F.S.GetHexByAdr(64), 0);
    EXPECT_EQ(F.S.GetCaretPositionHex(), 0);
    EXPECT_EQ(F.S.tsGetHexType(), htHigh);
}

TEST(TxtscrollHex, HexFilesAndOwnedBuffers) {
    const std::string Dir = TestSupport::ScratchDir("txtscroll_hex");
    const std::string In = (fs::path(Dir) / "data.bin").string();
    std::string Data;
    for (int i = 0; i < 20; ++i) Data += char(0xF0 + (i & 7));
    {
        // The inner block closes the stream, which flushes the bytes to disk before LoadFromFile
        // reads them.
        std::ofstream F(In, std::ios::binary);
        F << Data;
    }
    TTextScroller S(nullptr);
    S.SetHexMode(true);
    S.LoadFromFile(In);
    ASSERT_TRUE(S.IsOpen());
    EXPECT_EQ(S.DataLen(), 20);
    ASSERT_EQ(S.LineCount(), 3);
    int Len;
    EXPECT_EQ(std::string(S.GetLinePtr(1, Len)).substr(0, 19), "000010 F0 F1 F2 F3 ");
    EXPECT_EQ(std::string(S.GetLinePtr(1, Len)).substr(19, 6), "00 00 ");  // beyond the data
    S.SetHexByAdr(0, 0x12);
    const std::string Out = (fs::path(Dir) / "out.bin").string();
    S.SaveToFile(Out, true);
    std::string Want = Data;
    Want[0] = 0x12;
    EXPECT_EQ(ReadAll(Out), Want);
    EXPECT_FALSE(S.Modified());
    // appending bytes
    S.AppendHexByte(0x77, true);
    EXPECT_EQ(S.DataLen(), 21);
    EXPECT_EQ(S.GetHexByAdr(20), 0x77);
    // switching the mode re-reads the file as text
    S.SetHexMode(false);
    EXPECT_TRUE(S.IsOpen());
    EXPECT_EQ(S.LineCount(), 2);
    // a file longer than the buffer is shown in part and never saved over
    std::string Big(300, 'q');
    {
        std::ofstream F(In, std::ios::binary);
        F << Big;
    }
    // This reads data.bin again, not out.bin: 255 bytes can't come from the 20 saved there, so
    // saving under another name left the scroller on its first file.
    S.SetHexMode(true);
    EXPECT_EQ(S.DataLen(), 255);
    EXPECT_TRUE(S.Incomplete());
    EXPECT_THROW(S.SaveToFile(In, true), EInOutError);
    // The refusal has to come before the file is opened for writing, or the 45 bytes beyond the
    // buffer would be lost.
    EXPECT_EQ(ReadAll(In), Big);
    // a new buffer size re-reads the file, then shows no lines
    S.SetHexBufLen(1000);
    EXPECT_TRUE(S.IsOpen());
    EXPECT_EQ(S.DataLen(), 300);
    EXPECT_EQ(S.LineCount(), 0);
    EXPECT_FALSE(S.Incomplete());
    S.SetHexBufLen(10);
    EXPECT_EQ(S.HexBufLen(), 64);
}
