// The tagged data file: header building and splitting, writing, reading and the
// damaged-file report.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TaggedDataFile.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {

// Creates the folder as well. A file of an earlier run may still be there, so a test that asks
// whether a file exists must remove it first.
std::string TempPath(const std::string& Name) {
    std::string dir = TestSupport::OutputDir() + "/tagged";
    std::filesystem::create_directories(dir);
    return dir + "/" + Name;
}

// Builds the header by hand, so that the reader is tested without the writer's code. The length
// byte counts the text and the closing byte 26 but not itself: "Tag|1@" gives 7.
std::string Header(const std::string& Text) {
    std::string s = Text;
    s += char(26);
    return std::string(1, char(s.size())) + s;
}

// The recorded beeps and dialogs and the language switch are global. SetUp clears them, and tests
// with several cases call it again so that each report is counted on its own.
class TaggedFile : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::Install();
        TestSeams::ClearBeeps();
        TestSeams::ClearDialogs();
        english = false;
    }
    // Sets the language back so that a test that switched to English does not affect later ones.
    void TearDown() override { english = false; }

    // Reads a file with the given bytes as "Tag" with Fields fields.
    bool Read(const std::string& Bytes, int Fields, std::vector<std::string>* Out = nullptr,
              const std::string& Name = "damaged.dat") {
        std::string path = TempPath(Name);
        WriteFileBytes(path, Bytes);
        TTaggedReader r("Tag", Fields);
        bool ok = r.Open(path);
        // The fields are copied out because the reader ends with this function. After a failed
        // Open, Out stays as it was.
        if (ok && Out) *Out = r.Fields();
        return ok;
    }
    // One beep of type 1 and one simple message box with this text.
    void ExpectReport(const std::string& Text) {
        // The counts are asserted before the first entries are read. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(TestSeams::BeepCount(), 1);
        EXPECT_EQ(TestSeams::Beeps()[0].Type, 1u);
        ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
        EXPECT_EQ(TestSeams::Dialogs()[0].Kind, "ShowMessage");
        EXPECT_EQ(TestSeams::Dialogs()[0].Text, Text);
    }
    void ExpectNoReport() {
        EXPECT_EQ(TestSeams::BeepCount(), 0);
        EXPECT_TRUE(TestSeams::Dialogs().empty());
    }
};

TEST_F(TaggedFile, HeaderTextHasTagFieldsAtAndByte26) {
    TTaggedHeader h("xyGraph");
    h.AddInt(3).AddInt(0).AddInt(0).AddInt(2);
    // Text holds the closing byte 26 but not the length byte, which is put in front in the file.
    EXPECT_EQ(h.Text(), std::string("xyGraph|3|0|0|2@") + char(26));
    EXPECT_TRUE(h.Valid());

    TTaggedHeader f("Oscillo");
    f.AddFloat(0.001).AddFloat(1E-8).AddFloat(-2.5);
    EXPECT_EQ(f.Text(), std::string("Oscillo|0.001|1E-8|-2.5@") + char(26));
}

// The length is stored in one byte, so the text with "@" and byte 26 may have at most 255
// characters: "Tag|1|" is 6, and 6 + 247 + 2 = 255 just fits, while 248 makes 256.
TEST_F(TaggedFile, WriterRefusesHeadersItsLengthByteCannotHold) {
    struct Case {
        std::string Tag, Field;
        size_t Extra;  // length of one more field
        bool Valid;
    } cases[] = {
        {"Tag", "1", 0, true},
        {"", "1", 0, false},          // empty tag
        {"Tag", "", 0, false},        // empty field
        {"Tag", "1|2", 0, false},     // separator inside a field
        {"Tag", "1@", 0, false},      // end mark inside a field
        {"Tag", "1", 245, true},      // "Tag|1|" + 245 + "@" + 26 = 254 ... fits
        {"Tag", "1", 247, true},      // exactly 255
        {"Tag", "1", 248, false},     // 256
    };
    for (const Case& c : cases) {
        TTaggedHeader h(c.Tag);
        h.Add(c.Field);
        if (c.Extra) h.Add(std::string(c.Extra, 'x'));
        EXPECT_EQ(h.Valid(), c.Valid) << c.Tag << " " << c.Field << " " << c.Extra;
        std::string path = TempPath("refused.dat");
        // Removes what an earlier case left, so that the file's existence shows the result of this
        // Create.
        std::filesystem::remove(path);
        TTaggedWriter w;
        EXPECT_EQ(w.Create(path, h), c.Valid);
        // Close is called after a refused Create too and must not bring a file into being.
        w.Close();
        EXPECT_EQ(std::filesystem::exists(path), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(ReadFileBytes(path), std::string(1, char(h.Text().size())) + h.Text());
        }
    }
}

TEST_F(TaggedFile, WrittenFileReadsBack) {
    std::string path = TempPath("roundtrip.dat");
    TTaggedHeader h("CurveSynth");
    h.AddInt(5).AddInt(4).AddFloat(0.25).AddDate(EncodeDate(1998, 12, 15));
    {
        // The writer is closed and gone before the reader opens the same path.
        TTaggedWriter w;
        ASSERT_TRUE(w.Create(path, h));
        w.WriteByte(7);
        w.Write("abc", 3);
        w.Close();
    }
    TTaggedReader r("CurveSynth", 4);
    ASSERT_TRUE(r.Open(path));
    Integer a = 0, b = 0;
    Double f = 0;
    TDateTime d = 0;
    EXPECT_TRUE(r.FieldInt(0, a) && r.FieldInt(1, b) && r.FieldFloat(2, f) && r.FieldDate(3, d));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(f, 0.25);
    EXPECT_EQ(d, EncodeDate(1998, 12, 15));
    Byte x = 0;
    char rest[4] = {};
    EXPECT_TRUE(r.ReadByte(x));
    EXPECT_EQ(x, 7);
    // Asking for more than is left returns the 3 bytes there are and is no damage, unlike Read,
    // which needs the full count.
    EXPECT_EQ(r.ReadSome(rest, 4), 3u);
    EXPECT_EQ(std::string(rest, 3), "abc");
    ExpectNoReport();
}

// Each damaged header differs from "Tag|1|22@" in one respect. Its length is 9 + 1 = 10; the cases
// with a length byte of their own move or drop the end. The last two show that a byte must follow
// the "@", but that it need not be 26.
TEST_F(TaggedFile, HeaderChecksOfTheReader) {
    struct Case {
        const char* What;
        std::string Bytes;
        bool Ok;
    } cases[] = {
        {"complete", Header("Tag|1|22@"), true},
        {"no byte at all", "", false},
        {"length byte 0", std::string(1, '\0') + "Tag|1|22@", false},
        {"shorter than its length", Header("Tag|1|22@").substr(0, 6), false},
        {"other tag", Header("Gat|1|22@"), false},
        {"tag in other case", Header("tag|1|22@"), false},
        {"empty tag", Header("|1|22@"), false},
        {"no separator", Header("Tag@"), false},
        {"nothing after the tag", std::string(1, char(4)) + "Tag|", false},
        {"one field missing", Header("Tag|1@"), false},
        {"empty field", Header("Tag||22@"), false},
        {"empty last field", Header("Tag|1|@"), false},
        {"no end mark", std::string(1, char(8)) + "Tag|1|22", false},
        {"nothing after the end mark", std::string(1, char(9)) + "Tag|1|22@", false},
        {"any byte after the end mark", std::string(1, char(10)) + "Tag|1|22@x", true},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<std::string> fields;
        EXPECT_EQ(Read(c.Bytes, 2, &fields), c.Ok) << c.What;
        // Every refused header must be reported exactly once, even when the file is empty.
        EXPECT_EQ(TestSeams::BeepCount(), c.Ok ? 0 : 1) << c.What;
        if (c.Ok) {
            EXPECT_EQ(fields, (std::vector<std::string>{"1", "22"})) << c.What;
        }
    }
}

TEST_F(TaggedFile, FieldsThatDoNotConvertAreDamage) {
    // Too many fields: the last expected one runs up to the "@" and holds a "|".
    std::string bytes = Header("Tag|1|2|3@");
    std::string path = TempPath("toomany.dat");
    WriteFileBytes(path, bytes);
    TTaggedReader r("Tag", 2);
    ASSERT_TRUE(r.Open(path));
    Integer v = 0;
    EXPECT_TRUE(r.FieldInt(0, v));
    EXPECT_FALSE(r.FieldInt(1, v));
    ExpectReport("File  toomany.dat korrupt!");

    // Clears the first report, so that the beep counted below belongs to the second reader.
    SetUp();
    TTaggedReader f("Tag", 2);
    WriteFileBytes(path, Header("Tag|0.5|x1@"));
    ASSERT_TRUE(f.Open(path));
    Double d = 0;
    EXPECT_TRUE(f.FieldFloat(0, d));
    EXPECT_FALSE(f.FieldFloat(1, d));
    EXPECT_EQ(TestSeams::BeepCount(), 1);
}

TEST_F(TaggedFile, ReportNamesTheFileWithoutItsFolder) {
    english = true;
    EXPECT_FALSE(Read(Header("Gat|1@"), 1, nullptr, "sample.lgc"));
    ExpectReport("File  sample.lgc corrupted!");

    // SetUp also switches back from English, so the same damage is now reported with the other
    // ending.
    SetUp();
    EXPECT_FALSE(Read(Header("Gat|1@"), 1, nullptr, "sample.lgc"));
    ExpectReport("File  sample.lgc korrupt!");

    // The y/t recorder's own English wording.
    SetUp();
    english = true;
    std::string path = TempPath("rec.ytg");
    WriteFileBytes(path, "");
    // The third argument replaces the usual English ending of the report.
    TTaggedReader yt("ytGraph", 10, " corrupt!");
    EXPECT_FALSE(yt.Open(path));
    ExpectReport("File  rec.ytg corrupt!");
}

TEST_F(TaggedFile, ShortRecordsAreDamage) {
    std::string path = TempPath("short.dat");
    // Three bytes follow the header: the first Read takes two, and the second finds one where it
    // needs two.
    WriteFileBytes(path, Header("Tag|1@") + "abc");
    TTaggedReader r("Tag", 1);
    ASSERT_TRUE(r.Open(path));
    char buf[4];
    EXPECT_TRUE(r.Read(buf, 2));
    EXPECT_FALSE(r.Read(buf, 2));
    ExpectReport("File  short.dat korrupt!");
    // The file is closed: nothing more arrives and nothing more is reported.
    EXPECT_EQ(r.ReadSome(buf, 1), 0u);
    EXPECT_EQ(TestSeams::BeepCount(), 1);
}

TEST_F(TaggedFile, SystemErrorsRaiseInOutErrorsAndAreNoDamage) {
    TTaggedReader r("Tag", 1);
    // TempPath creates only its own folder, not "missing", so the system refuses to open the file.
    // That is an exception and not a damage report.
    EXPECT_THROW(r.Open(TempPath("missing/none.dat")), EInOutError);
    TTaggedWriter w;
    TTaggedHeader h("Tag");
    // With a field the header is valid, so Create gets as far as the file system and does not
    // merely return false.
    h.Add("1");
    EXPECT_THROW(w.Create(TempPath("missing/none.dat"), h), EInOutError);
    ExpectNoReport();
}

TEST_F(TaggedFile, ReaderWorksOnBytesInMemory) {
    std::string bytes = Header("Tag|7@") + "zz";
    TTaggedReader r("Tag", 1);
    // No file is opened; the path serves to name the data in the report, again without its folder.
    ASSERT_TRUE(r.OpenBytes(reinterpret_cast<const Byte*>(bytes.data()), bytes.size(), "/a/b/mem.dat"));
    Integer v = 0;
    EXPECT_TRUE(r.FieldInt(0, v));
    EXPECT_EQ(v, 7);
    char z[3];
    // Only "zz" is left after the header, so a request for 3 bytes is a short record.
    EXPECT_FALSE(r.Read(z, 3));
    ExpectReport("File  mem.dat korrupt!");
}

}  // namespace
