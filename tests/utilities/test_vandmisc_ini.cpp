// Ini-file editor TIniEditor: where the file lies, typed values and their read
// conversions, the file's text after writes and removals, hand-written and
// damaged files, names that would reach other entries, and writes that fail
// without losing the old file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Forms.h"
#include "TestSupport.h"
#include "Vandmisc.h"

namespace {

class VandmiscIni : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = TestSupport::ScratchDir("vandmisc_ini") + "/";
        Ed.SetFileLocation(PathInFileName);
        Ed.SetFileName(Dir + "test.ini");
    }
    std::string Path() const { return Dir + "test.ini"; }
    std::string Bytes() const { return FileExists(Path()) ? ReadFileBytes(Path()) : std::string("<none>"); }
    void Put(const std::string& Text) const { WriteFileBytes(Path(), Text); }
    int Leftovers() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(Dir))
            if (e.path().filename().string().rfind(".ini-", 0) == 0) ++n;
        return n;
    }
    std::string Dir;
    TIniEditor Ed{nullptr};
};

}  // namespace

TEST_F(VandmiscIni, WhereTheFileLies) {
    TIniEditor e(nullptr);
    e.SetFileName("Demo");
    EXPECT_EQ(e.FilePath(), "Demo.INI");  // no folder until FileLocation is assigned
    e.SetFileLocation(ApplicationPath);
    const std::string app = ExtractFilePath(Application->ExeName());
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(e.Folder(), app);
    struct Case {
        const char* Name;
        std::string Path;
    };
    // a dot anywhere in the path (the program's folder too) suppresses the extension
    const std::string ini = app.find('.') == std::string::npos ? ".INI" : "";
    const Case cases[] = {
        {"Demo", app + "Demo" + ini},
        {"\\Demo.ini", app + "Demo.ini"},
        {"C:\\Data\\Demo", "C:/Data/Demo.INI"},  // a drive: no folder
        {"sub\\Demo.cfg", app + "sub/Demo.cfg"},
    };
    for (const Case& c : cases) {
        e.SetFileName(c.Name);
        EXPECT_EQ(e.FilePath(), c.Path) << c.Name;
    }
    // the configuration folder stands in for the Windows folder; a dot in it
    // suppresses the extension
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = old ? old : "";
    setenv("XDG_CONFIG_HOME", (Dir + "conf.d").c_str(), 1);
    e.SetFileLocation(WindowsPath);
    e.SetFileName("Demo");
    EXPECT_EQ(e.FilePath(), Dir + "conf.d/Demo");
    if (old) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    e.SetFileLocation(PathInFileName);
    EXPECT_EQ(e.Folder(), "");
}

TEST_F(VandmiscIni, TypedValuesAndTheirReadConversions) {
    Ed.WriteInt("Num", "i", -42);
    Ed.WriteReal("Num", "r", 0.1);
    Ed.WriteBool("Flags", "b", true);
    Ed.WriteChar("Flags", "c", 'Q');
    Ed.WriteStr("Text", "s", "hello world");
    EXPECT_EQ(Ed.ReadInt("Num", "i", 7), -42);
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "r", 7.0), 0.1);
    EXPECT_TRUE(Ed.ReadBool("Flags", "b", false));
    EXPECT_EQ(Ed.ReadChar("Flags", "c", 'x'), 'Q');
    EXPECT_EQ(Ed.ReadStr("TEXT", "S", "-"), "hello world");  // names ignore case
    // missing keys give the defaults
    EXPECT_EQ(Ed.ReadInt("Num", "none", 7), 7);
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "none", 2.5), 2.5);
    EXPECT_TRUE(Ed.ReadBool("Num", "none", true));
    EXPECT_EQ(Ed.ReadChar("Num", "none", 'z'), 'z');
    EXPECT_EQ(Ed.ReadStr("Num", "", "def"), "def");
    EXPECT_EQ(Ed.ReadStr("", "i", "def"), "def");

    struct Case {
        const char* Stored;
        bool Bool;
        int Int;  // default 99
    };
    const Case cases[] = {
        {"yes", true, 99},  {"Yes", true, 99}, {"TRUE", true, 99}, {"1", true, 1},
        {"on", false, 99},  {"2", false, 2},   {"12.9", false, 12}, {"-3.5", false, -3},
        {"$10", false, 16}, {"abc", false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Ed.WriteStr("Conv", "k", c.Stored);
        EXPECT_EQ(Ed.ReadBool("Conv", "k", true), c.Bool);
        EXPECT_EQ(Ed.ReadInt("Conv", "k", 99), c.Int);
    }
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Conv", "k", 1.5), 1.5);  // "abc"
}

// Files hold '.' whatever the decimal separator; values older files wrote with
// ',' still read back (as reals and as integers).
TEST_F(VandmiscIni, RealsHoldAPointUnderEitherSeparator) {
    const char Old = DecimalSeparator;
    DecimalSeparator = ',';
    Ed.WriteReal("Num", "r", 1.5);
    Ed.WriteReal("Num", "tiny", 0.00001);
    EXPECT_EQ(Ed.ReadStr("Num", "r", ""), "1.5");
    EXPECT_EQ(Ed.ReadStr("Num", "tiny", ""), "1E-5");
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "r", 7.0), 1.5);
    DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "r", 7.0), 1.5);
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "tiny", 7.0), 0.00001);
    Ed.WriteStr("Num", "old", "2,75");
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "old", 7.0), 2.75);
    EXPECT_EQ(Ed.ReadInt("Num", "old", 7), 2);
    DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "old", 7.0), 2.75);
    EXPECT_DOUBLE_EQ(Ed.ReadReal("Num", "none", 0.5), 0.5) << "the default passes through unchanged";
    DecimalSeparator = Old;
}

TEST_F(VandmiscIni, FileTextAfterWritesAndRemovals) {
    Ed.WriteStr("A", "one", "1");
    Ed.WriteStr("B", "two", "2");
    Ed.WriteStr("A", "three", "3");
    Ed.WriteStr("a", "ONE", "uno");  // replaces the key in place
    EXPECT_EQ(Bytes(), "[A]\r\nONE=uno\r\nthree=3\r\n[B]\r\ntwo=2\r\n");
    Ed.EraseEntry("A", "three");
    Ed.InitEntry("B", "empty");
    EXPECT_EQ(Bytes(), "[A]\r\nONE=uno\r\n[B]\r\ntwo=2\r\nempty=\r\n");
    EXPECT_EQ(Ed.ReadStr("B", "empty", "def"), "");  // kept with an empty value
    Ed.WriteStr("B", "empty", "");                   // an empty value removes the key
    EXPECT_EQ(Ed.ReadStr("B", "empty", "def"), "def");
    Ed.InitSection("A");
    EXPECT_EQ(Bytes(), "[B]\r\ntwo=2\r\n");
    Ed.EraseSection("B");
    EXPECT_EQ(Bytes(), "");
    EXPECT_EQ(Leftovers(), 0);
    // nothing is written without a file name or a section
    TIniEditor none(nullptr);
    none.WriteStr("S", "k", "v");
    Ed.WriteStr("", "k", "v");
    EXPECT_EQ(Bytes(), "");
}

TEST_F(VandmiscIni, HandWrittenFileKeepsItsOtherLines) {
    Put("; settings\n[ Main ]\n  Port = COM2 \nName=\"quoted text\"\nnoequals\n\n[Other]\nx=1\n");
    EXPECT_EQ(Ed.ReadStr("main", "port", "-"), "COM2");
    EXPECT_EQ(Ed.ReadStr("Main", "Name", "-"), "quoted text");
    Ed.WriteInt("Main", "Baud", 9600);  // appended after the section's last line, LF kept
    EXPECT_EQ(Bytes(),
              "; settings\n[ Main ]\n  Port = COM2 \nName=\"quoted text\"\nnoequals\nBaud=9600\n\n[Other]\nx=1\n");
    // a value longer than 255 characters reads cut
    Put("[S]\nk=" + std::string(300, 'v') + "\n");
    EXPECT_EQ(Ed.ReadStr("S", "k", ""), std::string(255, 'v'));
}

TEST_F(VandmiscIni, DamagedFileGivesDefaultsAndIsNotLost) {
    const char raw[] = "[S]\nk=1\n\0\0\xff\xfe[[[]]==\r\r\n[unterminated\nv=2\n=\n";
    std::string junk(raw, sizeof raw - 1);
    junk += std::string(5000, 'x');
    Put(junk);
    EXPECT_EQ(Ed.ReadStr("S", "k", "-"), "1");
    EXPECT_EQ(Ed.ReadStr("unterminated", "v", "-"), "2");
    EXPECT_EQ(Ed.ReadStr("S", "missing", "-"), "-");
    Ed.WriteStr("S", "k", "9");
    const std::string after = Bytes();
    EXPECT_EQ(Ed.ReadStr("S", "k", "-"), "9");
    EXPECT_NE(after.find(std::string(5000, 'x')), std::string::npos);  // the rest stays
    // a file far too large to be an ini file is neither read nor replaced
    const std::string huge = "[S]\nk=1\n" + std::string(17 * 1024 * 1024, ';');
    Put(huge);
    EXPECT_EQ(Ed.ReadStr("S", "k", "-"), "-");
    Ed.WriteStr("S", "k", "2");
    EXPECT_EQ(FileSizeOf(Path()), static_cast<Int64>(huge.size()));
    // a folder in place of the file: nothing written, nothing crashes
    DeleteFile(Path());
    std::filesystem::create_directory(Path());
    Ed.WriteStr("S", "k", "2");
    EXPECT_EQ(Ed.ReadStr("S", "k", "-"), "-");
    EXPECT_TRUE(DirectoryExists(Path()));
    // a missing folder: the write fails and leaves nothing behind
    Ed.SetFileName(Dir + "nofolder/x.ini");
    Ed.WriteStr("S", "k", "2");
    EXPECT_FALSE(FileExists(Dir + "nofolder/x.ini"));
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(VandmiscIni, OutsideNamesCannotReachOtherEntries) {
    Ed.WriteStr("S", "k", "1");
    const std::string before = Bytes();
    struct Case {
        std::string Section, Key, Value;
    };
    const Case cases[] = {
        {"S]\r\n[Admin", "k", "x"},       // a section that would open another
        {"S]", "k", "x"},                 // a section that would read as S
        {"S", "k\r\nadmin=1", "x"},       // a key that would add a line
        {"S", "a=b", "x"},                // a key that would read as another key
        {"S", "[Admin]", "x"},            // a key that would read as a section
        {"S", "k", "x\nadmin=1"},         // a value that would add a line
        {"S", std::string(256, 'k'), "x"},
        {std::string(256, 's'), "k", "x"},
        {"S", "k", std::string(256, 'v')},
    };
    for (const Case& c : cases) {
        Ed.WriteStr(c.Section, c.Key, c.Value);
        EXPECT_EQ(Bytes(), before) << c.Section.substr(0, 20) << " / " << c.Key.substr(0, 20);
        EXPECT_EQ(Ed.ReadStr(c.Section, c.Key, "def"), c.Key == "k" && c.Section == "S" ? "1" : "def");
    }
    // exactly 255 characters are taken
    Ed.WriteStr(std::string(255, 's'), std::string(255, 'k'), std::string(255, 'v'));
    EXPECT_EQ(Ed.ReadStr(std::string(255, 's'), std::string(255, 'k'), ""), std::string(255, 'v'));
}
