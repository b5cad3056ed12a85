// TList, TStrings and TStringList: index errors, change events, text, files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"
#include "TestSupport.h"

namespace {
// Checks the pointer list and the string list by editing them and comparing the whole content
// after each step. Joined folds a list into one line with bars between the items, and MessageOf
// turns a raised exception into its text, so both results and refusals become plain string
// comparisons. An empty list and a list of one empty string join to the same text, which is why
// Count is checked beside it where that matters. The file test works in a scratch directory and
// changes an environment variable for a short while.
std::string Joined(const TStrings& L) {
    std::string r;
    for (int i = 0; i < L.Count(); ++i) r += (i ? "|" : "") + L.Strings(i);
    return r;
}

// Catches E and what derives from it; another exception type passes through and fails the test.
// The fixed text returned when nothing was raised matches no expected message.
template <class E, class F> std::string MessageOf(F f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// A persistent class that a string list cannot copy from, needed to reach the refusal in Assign.
class TOther : public TPersistent {};
}  // namespace

TEST(TListTest, ItemsAndIndexErrors) {
    int a = 1, b = 2, c = 3;
    TList l;
    EXPECT_EQ(l.Add(&a), 0);
    EXPECT_EQ(l.Add(&c), 1);
    l.Insert(1, &b);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Items(1), &b);
    EXPECT_EQ(l.IndexOf(&c), 2);
    // Remove returns the index the item had, so the second call, which finds nothing, returns -1.
    EXPECT_EQ(l.Remove(&a), 0);
    EXPECT_EQ(l.Remove(&a), -1);
    EXPECT_EQ(l.First(), &b);
    l.Delete(0);
    EXPECT_EQ(l.Last(), &c);
    // Only one item is left here, so 1 is the first index out of range.
    EXPECT_EQ(MessageOf<EListError>([&] { l.Items(1); }), "List index out of bounds (1)");
    EXPECT_EQ(MessageOf<EListError>([&] { l.Delete(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOf<EListError>([&] { l.Insert(3, &a); }), "List index out of bounds (3)");
    l.Add(nullptr);
    // The list holds &c and a null; Pack drops the null and keeps the rest.
    l.Pack();
    EXPECT_EQ(l.Count(), 1);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_THROW(l.First(), EListError);
}

TEST(TStringListTest, EditingAndIndexErrors) {
    TStringList l;
    l.Add("b");
    l.Insert(0, "a");
    l.Add("c");
    EXPECT_EQ(Joined(l), "a|b|c");
    l.SetStrings(1, "B");
    l.Delete(2);
    EXPECT_EQ(Joined(l), "a|B");
    EXPECT_EQ(l.IndexOf("b"), 1);  // case ignored by default
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("b"), -1);
    EXPECT_EQ(l.IndexOf("zz"), -1);
    // With two items these are one below the range, the first one past it, and one far outside.
    for (int bad : {-1, 2, 100}) {
        std::string msg = "List index out of bounds (" + std::to_string(bad) + ")";
        EXPECT_EQ(MessageOf<EStringListError>([&] { l.Strings(bad); }), msg);
        EXPECT_EQ(MessageOf<EStringListError>([&] { l.SetStrings(bad, "x"); }), msg);
        EXPECT_EQ(MessageOf<EStringListError>([&] { l.Delete(bad); }), msg);
        EXPECT_EQ(MessageOf<EStringListError>([&] { l.Objects(bad); }), msg);
    }
    // Count is 2, so 3 would leave a gap and is refused.
    EXPECT_EQ(MessageOf<EStringListError>([&] { l.Insert(3, "x"); }), "List index out of bounds (3)");
    l.Insert(2, "end");  // Count itself is a valid place to insert
    EXPECT_EQ(Joined(l), "a|B|end");
    EXPECT_EQ(l.Count(), 3);
}

TEST(TStringListTest, ChangeEventsAndUpdateBracket) {
    TStringList l;
    std::string log;
    TObject* sender = nullptr;
    // The log gets "<" before a change and ">" after it, so both the pairing and the order can be
    // read from one string.
    l.OnChanging = [&](TObject* S) { log += "<"; sender = S; };
    l.OnChange = [&](TObject*) { log += ">"; };
    l.Add("a");
    l.SetStrings(0, "b");
    l.Delete(0);
    EXPECT_EQ(log, "<><><>");
    EXPECT_EQ(sender, &l);
    log.clear();
    l.Clear();  // nothing to clear: no change
    EXPECT_EQ(log, "");
    l.BeginUpdate();
    l.Add("x");
    l.BeginUpdate();
    l.Add("y");
    l.EndUpdate();
    // Only the outermost bracket reports. The first Add sends the one "<", and the ">" waits until
    // the count is back to zero, so the inner EndUpdate adds nothing.
    EXPECT_EQ(log, "<");
    l.EndUpdate();
    EXPECT_EQ(log, "<>");
    log.clear();
    l.SetText("1\r\n2\n3");
    EXPECT_EQ(log, "<>");  // one change for the whole text
    log.clear();
    EXPECT_THROW(l.Delete(9), EStringListError);
    EXPECT_EQ(log, "");  // a refused change tells nobody
    l.EndUpdate();       // unbalanced: ignored
    // The extra EndUpdate leaves the count at zero instead of taking it to -1.
    EXPECT_EQ(l.UpdateCount(), 0);
    // a nil sender is fine for the handlers
    l.OnChange(nullptr);
}

TEST(TStringListTest, TextSplitsAndJoinsLines) {
    TStringList l;
    // Any of the three line ends closes a line, and CR LF counts as one. A break at the very end
    // adds no empty line, but one in the middle can: "a\n\nb\n" has three lines and "\n" has one
    // empty line.
    struct { const char* in; const char* lines; int count; } cases[] = {
        {"a\r\nb\r\n", "a|b", 2}, {"a\nb", "a|b", 2}, {"a\rb\r", "a|b", 2}, {"a\n\nb\n", "a||b", 3},
        {"", "", 0}, {"\n", "", 1}, {"one", "one", 1}, {"a\r\n\r\nb", "a||b", 3},
    };
    for (auto& c : cases) {
        l.SetText(c.in);
        EXPECT_EQ(Joined(l), c.lines) << c.in;
        // Tells the empty text from a single line break, which both join to an empty string.
        EXPECT_EQ(l.Count(), c.count) << c.in;
    }
    l.SetText("x\ny");
    // Text writes CR LF after each line, the last one included, whatever the input used.
    EXPECT_EQ(l.Text(), "x\r\ny\r\n");
}

TEST(TStringListTest, AssignCopiesStringsAndObjects) {
    TStringList a, b;
    TObject o;
    a.AddObject("one", &o);
    a.Add("two");
    int changes = 0;
    b.Add("old");
    // Attached after "old" was added, so the counter sees only what Assign does.
    b.OnChange = [&](TObject*) { ++changes; };
    b.Assign(&a);
    EXPECT_EQ(Joined(b), "one|two");
    EXPECT_EQ(b.Objects(0), &o);
    EXPECT_EQ(changes, 1);
    // Assigning a list to itself must not clear it before it has been read.
    b.Assign(&b);
    EXPECT_EQ(Joined(b), "one|two");
    TOther other;
    EXPECT_EQ(MessageOf<EConvertError>([&] { b.Assign(&other); }), "Cannot assign a TOther to a TStringList");
    // The refusal comes before anything is cleared, so the old lines are still there.
    EXPECT_EQ(Joined(b), "one|two");
    EXPECT_EQ(b.IndexOfObject(&o), 0);
}

TEST(TStringListTest, NamesValuesAndCommaText) {
    TStringList l;
    l.SetText("Port=COM1\nBaud=9600\nplain\nEmpty=");
    EXPECT_EQ(l.Names(0), "Port");
    // A line without "=" has no name, so the result is empty and not an error.
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.Values("baud"), "9600");
    EXPECT_EQ(l.Values("missing"), "");
    EXPECT_EQ(l.IndexOfName("EMPTY"), 3);
    // Three cases: a known name is changed in place, a new one is added at the end, and an empty
    // value removes the line. "Empty=" stays because it came in through SetText.
    l.SetValues("Baud", "19200");
    l.SetValues("Bits", "8");
    l.SetValues("Port", "");
    EXPECT_EQ(Joined(l), "Baud=19200|plain|Empty=|Bits=8");

    // A blank separates items just as a comma does, quotes protect a blank, and a doubled quote
    // stands for one. The two commas after d give two empty items, which makes six.
    l.SetCommaText("a, \"b c\",\"say \"\"hi\"\"\" d,,");
    EXPECT_EQ(Joined(l), "a|b c|say \"hi\"|d||");
    EXPECT_EQ(l.Count(), 6);
    TStringList m;
    // Reading the written form back must give an equal list, even with quotes and empty items in
    // it.
    m.SetCommaText(l.CommaText());
    EXPECT_TRUE(m.Equals(&l));
    EXPECT_EQ(l.CommaText(), "a,\"b c\",\"say \"\"hi\"\"\",d,,");
}

TEST(TStringListTest, SortedListsKeepTheirOrder) {
    TStringList l;
    l.SetText("pear\nApple\nfig");
    // Turning sorting on also sorts the lines already there.
    l.SetSorted(true);
    EXPECT_EQ(Joined(l), "Apple|fig|pear");
    // Add returns the place it chose: "banana" goes between "Apple" and "fig", at 1.
    EXPECT_EQ(l.Add("banana"), 1);
    EXPECT_EQ(l.Add("BANANA"), 1);  // dupIgnore: the existing one
    EXPECT_EQ(l.Count(), 4);
    int i;
    EXPECT_TRUE(l.Find("FIG", i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(l.Find("cherry", i));
    // On a miss Find gives the place where the text belongs. "cherry" would go before "fig", so 2
    // is the right answer both times.
    EXPECT_EQ(i, 2);
    EXPECT_EQ(l.IndexOf("PEAR"), 3);
    // A position chosen by the caller could break the order, so Insert and SetStrings are both
    // refused.
    EXPECT_EQ(MessageOf<EStringListError>([&] { l.Insert(0, "x"); }), "Operation not allowed on sorted list");
    EXPECT_THROW(l.SetStrings(0, "x"), EStringListError);
    l.SetDuplicates(dupError);
    EXPECT_EQ(MessageOf<EStringListError>([&] { l.Add("fig"); }), "String list does not allow duplicates");
    l.SetDuplicates(dupAccept);
    l.Add("fig");
    EXPECT_EQ(Joined(l), "Apple|banana|fig|fig|pear");
}

TEST(TStringListTest, CustomSortIsStableAndSafeWithAnyComparison) {
    TStringList l;
    l.SetText("b1\na1\nb2\na2\nb3");
    // Compares first letters only, so "a1" and "a2" count as equal and their order depends on the
    // sort being stable.
    l.CustomSort([](TStringList* L, int A, int B) { return int(L->Strings(A)[0]) - int(L->Strings(B)[0]); });
    EXPECT_EQ(Joined(l), "a1|a2|b1|b2|b3") << "equal keys keep their order";
    // a comparison that is no order at all (always "less", or at random) may
    // give any order, but keeps every line and never reads outside the list
    unsigned seed = 7;
    // One always says less, one depends on the index alone, and one gives -1, 0 or 1 from a
    // generator with a fixed seed, so a failure can be repeated.
    const std::function<int(TStringList*, int, int)> bad[] = {
        [](TStringList*, int, int) { return -1; },
        [](TStringList*, int, int B) { return B == 0 ? 1 : -1; },
        [&seed](TStringList*, int, int) { seed = seed * 1103515245u + 12345u; return int(seed >> 16) % 3 - 1; },
    };
    for (const auto& Compare : bad)
        for (int Round = 0; Round < 20; ++Round) {
            TStringList m;
            for (int i = 0; i < 100; ++i) m.Add(IntToStr(i));
            m.CustomSort(Compare);
            ASSERT_EQ(m.Count(), 100);
            // Each number from 0 to 99 must turn up exactly once, which catches a line that was
            // lost as well as one that was doubled.
            std::vector<int> seen(100, 0);
            for (int i = 0; i < 100; ++i) ++seen[size_t(StrToInt(m.Strings(i)))];
            ASSERT_EQ(seen, std::vector<int>(100, 1)) << Round;
        }
}

TEST(TStringListTest, FilesRoundTripAndTrace) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(TestSupport::ScratchDir("vandor_rtl_lists"));
    // Files left by a run that broke off must not count in this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string trace = (dir / "trace.txt").string();
    const char* oldTrace = std::getenv("VANDOR_TRACE");
    // Copied at once, because setenv may invalidate the text that getenv points to. Afterwards the
    // pointer only tells whether the variable was set at all.
    std::string savedTrace = oldTrace ? oldTrace : "";
    setenv("VANDOR_TRACE", trace.c_str(), 1);

    TStringList l;
    l.SetText("µV\nzwei\n");
    std::string file = (dir / "Lines.txt").string();
    l.SaveToFile(file);
    // Put back right after the save, so the loads below are not traced to this file. A variable
    // that was not set is removed, not left empty.
    if (oldTrace) setenv("VANDOR_TRACE", savedTrace.c_str(), 1);
    else unsetenv("VANDOR_TRACE");
    std::ifstream t(trace);
    std::string line;
    std::getline(t, line);
    EXPECT_EQ(line, "file: " + file);
    // The file is UTF-8 without a byte-order mark, and its lines end in CR LF although the text
    // came in with LF.
    EXPECT_EQ(ReadFileBytes(file), "µV\r\nzwei\r\n");

    TStringList m;
    m.LoadFromFile((dir / "LINES.TXT").string());  // the name's case does not matter
    EXPECT_TRUE(m.Equals(&l));

    // a file written on an old system in Windows-1252, with LF and no final break
    std::ofstream(dir / "old.txt", std::ios::binary) << "Gr\xFC\xDF" "e\n\xB5s";
    // The bytes FC, DF and B5 in this file are not valid UTF-8, so the loader has to read them as
    // Windows-1252 and convert them.
    m.LoadFromFile((dir / "old.txt").string());
    EXPECT_EQ(Joined(m), "Grüße|µs");
    // a UTF-8 byte-order mark is dropped
    std::ofstream(dir / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFone\r\n";
    m.LoadFromFile((dir / "bom.txt").string());
    EXPECT_EQ(Joined(m), "one");

    m.SetText("keep");
    EXPECT_THROW(m.LoadFromFile((dir / "missing.txt").string()), EFOpenError);
    EXPECT_EQ(Joined(m), "keep");  // a failed load leaves the list alone
    // The directory does not exist, so the file cannot be created; this has its own exception
    // type, apart from the one for opening.
    EXPECT_THROW(m.SaveToFile((dir / "no" / "such" / "x.txt").string()), EFCreateError);
    fs::remove_all(dir);
}
