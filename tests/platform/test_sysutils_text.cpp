// Strings, Windows-1252 <-> UTF-8, file names and the case-blind file lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SysUtils.h"
#include "TestSupport.h"

// Checks the text and file helpers of SysUtils by their exact results, from trimming and comparing
// through encoding conversion to finding files. The string tests work on literals alone, while the
// lookup tests share a fixture that builds a small folder tree for each test and removes it
// afterwards. Strings are UTF-8 unless a test spells out Windows-1252 bytes. The file functions
// are called with names in the wrong case and must still reach the entry on disk.
TEST(SysUtilsStrings, TrimCaseAndCompare) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    // Only ASCII letters change here; the umlauts pass through untouched. The Ansi versions below
    // convert them too, and may lengthen the text, as ß becomes SS.
    EXPECT_EQ(UpperCase("dog1.Wav äö"), "DOG1.WAV äö");
    EXPECT_EQ(LowerCase("ABC Ä"), "abc Ä");
    EXPECT_EQ(AnsiUpperCase("straße äö"), "STRASSE ÄÖ");
    EXPECT_EQ(AnsiLowerCase("ÄÖÜ"), "äöü");
    EXPECT_EQ(UpCase('q'), 'Q');
    EXPECT_EQ(CompareText("abc", "ABD"), -1);
    EXPECT_EQ(CompareText("ABC", "abc"), 0);
    EXPECT_EQ(CompareStr("ABC", "abc"), -1);
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_TRUE(AnsiSameText("ÄRGER", "ärger"));
    // Only the sign is checked. By plain byte value the order would be reversed, because a capital
    // B (66) comes before a small a (97).
    EXPECT_LT(AnsiCompareText("apfel", "Birne"), 0);
}

// Positions count from 1, which leaves 0 free to mean not found. Copy tolerates bad ranges: a
// start of 0 counts as 1, a count past the end is cut, and a negative count gives an empty string.
TEST(SysUtilsStrings, OneBasedPositions) {
    EXPECT_EQ(Pos("lo", "hello"), 4);
    EXPECT_EQ(Pos("x", "hello"), 0);
    EXPECT_EQ(Pos("", "hello"), 0);
    EXPECT_EQ(Copy("hello", 2, 3), "ell");
    EXPECT_EQ(Copy("hello", 4, 100), "lo");
    EXPECT_EQ(Copy("hello", 0, 2), "he");
    EXPECT_EQ(Copy("hello", 9, 2), "");
    EXPECT_EQ(Copy("hello", 2, -1), "");
    std::string s = "hello";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "hlo");
    // Delete ignores a position outside the string, including 0, which Copy would treat as 1.
    Delete(s, 10, 1);
    Delete(s, 0, 1);
    EXPECT_EQ(s, "hlo");
    Insert("el", s, 2);
    EXPECT_EQ(s, "hello");
    // A position past the end appends.
    Insert("!", s, 99);
    EXPECT_EQ(s, "hello!");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -3), "");
    EXPECT_EQ(StringReplace("a.b.c", ".", "_", {}), "a_b.c");
    EXPECT_EQ(StringReplace("a.b.c", ".", "_", {rfReplaceAll}), "a_b_c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", {rfReplaceAll, rfIgnoreCase}), "a-b-c");
}

TEST(SysUtilsStrings, Windows1252AndUtf8) {
    // every byte survives the round trip
    std::string all;
    // Includes the zero byte and the codes that Windows-1252 leaves unassigned, so a conversion
    // that drops or replaces any of them breaks the round trip.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string u = AnsiToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(u));
    EXPECT_EQ(Utf8ToAnsi(u), all);
    EXPECT_EQ(AnsiToUtf8("\xB5V \x80 \xB0"), "µV € °");
    EXPECT_EQ(AnsiCharToUtf8(0xE4), "ä");
    EXPECT_EQ(AnsiCharToUtf8(0x96), "–");
    EXPECT_EQ(Utf8ToAnsi("µV € °"), "\xB5V \x80 \xB0");
    // One question mark replaces the whole three-byte character, whereas each byte of the overlong
    // pair below gets its own.
    EXPECT_EQ(Utf8ToAnsi("漢"), "?");          // not in 1252
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");      // cut short
    EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");   // overlong
    EXPECT_FALSE(IsValidUtf8("\xE4"));
    // These bytes are not valid UTF-8 and are therefore taken as Windows-1252; text that is
    // already valid stays as it is and is not encoded twice.
    EXPECT_EQ(TextBytesToUtf8("gr\xFC\xDF"), "grüß");
    EXPECT_EQ(TextBytesToUtf8("grüß"), "grüß");
}

TEST(SysUtilsFiles, FileNameParts) {
    struct { const char* n; const char* path; const char* name; const char* ext; const char* dir; } cases[] = {
        {"/home/u/dog1.Wav", "/home/u/", "dog1.Wav", ".Wav", "/home/u"},
        {"C:\\data\\curve.ytg", "C:\\data\\", "curve.ytg", ".ytg", "C:\\data"},
        {"C:curve.ytg", "C:", "curve.ytg", ".ytg", "C:"},
        {"mixed/dir\\file", "mixed/dir\\", "file", "", "mixed/dir"},
        {"a.b/file", "a.b/", "file", "", "a.b"},
        {"noext", "", "noext", "", ""},
        {"/file.tar.gz", "/", "file.tar.gz", ".gz", "/"},
        {"C:\\x", "C:\\", "x", "", "C:\\"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.n), c.path) << c.n;
        EXPECT_EQ(ExtractFileName(c.n), c.name) << c.n;
        EXPECT_EQ(ExtractFileExt(c.n), c.ext) << c.n;
        EXPECT_EQ(ExtractFileDir(c.n), c.dir) << c.n;
    }
    EXPECT_EQ(ChangeFileExt("a/b.txt", ".bak"), "a/b.bak");
    EXPECT_EQ(ChangeFileExt("a.d/b", ".bak"), "a.d/b.bak");
    EXPECT_EQ(ChangeFileExt("b.txt", ""), "b");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp//"), "/tmp");
    EXPECT_EQ(ExpandFileName("/a/b/../c/./d.txt"), "/a/c/d.txt");
    EXPECT_EQ(ExpandFileName("x.txt"), GetCurrentDir() + "/x.txt");
}

class SysUtilsFileLookup : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(TestSupport::ScratchDir("vandor_rtl_lookup"));
        // A run that was cut short may have left files behind, which would change what the lookups
        // find.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Sounds");
        // The temporary stream closes at the end of this statement, so all four bytes are on disk
        // before the test reads them.
        std::ofstream(dir / "Sounds" / "DOG1.wav") << "woof";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string P(const std::string& rel) const { return (dir / rel).string(); }
    std::filesystem::path dir;
};

TEST_F(SysUtilsFileLookup, FindsNamesThatDifferInCase) {
    EXPECT_EQ(FindFileIgnoringCase(P("Sounds/DOG1.wav")), P("Sounds/DOG1.wav"));
    EXPECT_EQ(FindFileIgnoringCase(P("sounds/dog1.Wav")), P("Sounds/DOG1.wav"));
    // A backslash separates folders here too, even mixed with slashes and wrong case.
    EXPECT_EQ(FindFileIgnoringCase(dir.string() + "/SOUNDS\\Dog1.WAV"), P("Sounds/DOG1.wav"));
    EXPECT_EQ(FindFileIgnoringCase(P("sounds/cat.wav")), "");
    EXPECT_EQ(FindFileIgnoringCase(""), "");
    EXPECT_TRUE(FileExists(P("sounds/dog1.Wav")));
    EXPECT_FALSE(FileExists(P("sounds")));  // a folder is no file
    EXPECT_TRUE(DirectoryExists(P("SOUNDS")));
    EXPECT_FALSE(FileExists(P("sounds/cat.wav")));
    EXPECT_EQ(FileSizeOf(P("sounds/dog1.wav")), 4);
    // A missing file gives -1, so it can be told from an empty one.
    EXPECT_EQ(FileSizeOf(P("none")), -1);
    EXPECT_EQ(ReadFileBytes(P("SOUNDS/dog1.WAV")), "woof");
    // a new file in a folder named in another case lands in the existing folder
    EXPECT_EQ(ResolveFileName(P("sounds/new.txt")), P("Sounds/new.txt"));
    // When no folder matches in any case, the name comes back unchanged.
    EXPECT_EQ(ResolveFileName(P("nowhere/new.txt")), P("nowhere/new.txt"));
    // when both spellings exist, the exact one wins
    std::ofstream(dir / "Sounds" / "dog1.wav") << "exact";
    // DOG1.wav still holds woof, so the content shows which of the two files was opened.
    EXPECT_EQ(ReadFileBytes(P("Sounds/dog1.wav")), "exact");
}

TEST_F(SysUtilsFileLookup, FileErrorsRaise) {
    EXPECT_THROW(ReadFileBytes(P("missing.txt")), EFOpenError);
    EXPECT_THROW(ReadFileBytes(P("Sounds")), EFOpenError);
    EXPECT_THROW(WriteFileBytes(P("nowhere/x.txt"), "x"), EFCreateError);
    try {
        ReadFileBytes(P("missing.txt"));
    } catch (const EFOpenError& e) {
        // Searching backwards from position 0 can only match at the start, so whatever follows
        // this prefix is left open.
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + P("missing.txt") + "\".", 0), 0u) << e.Message();
    }
    // The explicit length keeps the zero byte and what follows it; a plain literal would end at
    // the a.
    WriteFileBytes(P("out.bin"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileBytes(P("out.bin")), std::string("a\0b", 3));
    EXPECT_TRUE(RenameFile(P("OUT.bin"), P("moved.bin")));
    EXPECT_FALSE(FileExists(P("out.bin")));
    EXPECT_TRUE(DeleteFile(P("MOVED.BIN")));
    EXPECT_FALSE(DeleteFile(P("moved.bin")));
}
