// Every reader and writer of the library on hostile paths: a save that fails
// part-way (a file-size limit) keeps the old file byte for byte; a FIFO without
// a writer, a folder and an endless device are refused within two seconds and
// change nothing; a read-only file of another owner in a writable folder is
// not replaced by the text scroller. The risky cases run in child processes
// with a deadline.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Classes.h"
#include "Curvsynt.h"
#include "Dispdig.h"
#include "Forms.h"
#include "Graphics.h"
#include "MMSystem.h"
#include "Oscillo.h"
#include "Plotter.h"
#include "SafeFile.h"
#include "Strokes.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSupport.h"
#include "Txtscroll.h"
#include "Vandcad.h"
#include "Vandmisc.h"
#include "Vandor.h"
#include "Vndmisc2.h"
#include "Xygraph.h"
#include "Ytgraph.h"

namespace fs = std::filesystem;

namespace {

// Lets a display class be a plain fixture member: it is built without an owner, gets a 400 by 300
// area, and is painted on demand through Render. The this-> is needed because G is a dependent
// base, whose members an unqualified name would not find.
template <class G> struct TShown : G {
    TShown() : G(nullptr) { this->SetBounds(0, 0, 400, 300); }
    void Render() {
        this->Invalidate();
        this->PaintSurface();
    }
};

// Gives a marker text instead of failing, so a comparison with the expected bytes simply fails and
// prints it. The marker has 12 characters, which also keeps an unreadable file below the 40 byte
// check in the save test.
std::string Contents(const std::string& Path) {
    std::string D;
    return ReadWholeFile(Path, FileReadCeiling, D) ? D : std::string("<unreadable>");
}

// One reader and/or writer: Save writes the object's present state (true when
// it reports success), Load reads a file into it (true when it took the file),
// State shows what a load could change.
struct TKind {
    std::string Name, Ext;
    // Empty for a kind that can only be read; the save test skips such kinds.
    std::function<bool(const std::string&)> Save;
    // Empty for a kind that can only be written; the reader test skips such kinds.
    std::function<bool(const std::string&)> Load;
    std::function<std::string()> State;
};

// Brings the two ways of refusing, a false result and a thrown Exception, down to false. Other
// exception types pass through.
bool Quiet(const std::function<bool()>& F) {
    try {
        return F();
    } catch (const Exception&) {
        return false;
    }
}

class FileSafety : public ::testing::Test {
protected:
    void SetUp() override {
        // Finalizing first drops what an earlier test left in the library, so each test starts
        // from freshly initialised state.
        VandorFinalization();
        VandorInitialization();
        TestSeams::Install();
        TestSeams::ClearDialogs();
        TestSeams::ClearBeeps();
        english = false;
        Dir = TestSupport::ScratchDir("file_safety");
        // Lies beside the folder of the save test and not inside it, because that test counts the
        // entries of its folder.
        Scratch = Dir + "/state";
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 700, 500);
        Logic = new TLogic(Form.get());
        Logic->SetParent(Form.get());
        Cad = new TDrawWin(Form.get());
        Cad->SetParent(Form.get());
        Cad->SetBounds(0, 0, 300, 200);
        // A failed ASSERT in Fill returns from Fill only, so Build still runs, but googletest then
        // skips the test body because SetUp had a fatal failure.
        Fill();
        Build();
    }
    void TearDown() override {
        // Frees Logic and Cad together with their owner while the library is still initialised.
        // Both raw pointers are invalid from here on.
        Form.reset();
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearDialogs();
    }

    // Content for every object, so each writer has something to write.
    void Fill() {
        Xy.SetBufferLen(100);
        Xy.SetChanEna(1, true);
        for (int i = 0; i < 20; ++i) Xy.SetChBuff(1, float(i), float(-i));
        XyN.SetBufferLen(100);
        XyN.Channel(2)->SetChanEna(true);
        for (int i = 0; i < 20; ++i) XyN.SetChanBuff(2, float(i), float(i * 2));
        Yt.Render();
        Yt.SetStartRec(true);
        for (int i = 0; i < 20; ++i) Yt.SetBuffer(Single(i), Single(-i), Single(i * 2), 1);
        Yt.SetStartRec(false);
        // Fills the buffer completely with a sawtooth: at fill 53 the value is 3. The loop ends
        // only if SetBuffer moves BufferFill forward.
        while (Osc.BufferFill() < Osc.BufferLen()) {
            const Single v = Single(Osc.BufferFill() % 50);
            Osc.SetBuffer(v, -v, v, 0);
        }
        Curve.SetChBuff(1, 1, 5, 6);
        for (int i = 0; i < Logic->BufferCount(); ++i) Logic->SetBuffer(i, i * 7);
        Cad->DrawRect(10, 10, 60, 40);
        ASSERT_TRUE(SafeSaveFile(Dir + "/shown.txt", "first line of the text scroller\r\nsecond line\r\n"));
        Text.SetFileName(Dir + "/shown.txt");
        Text.SetIsOpen(true);
        ASSERT_GE(Text.LineCount(), 2);
        // One line has about 27 characters, less than the 40 byte limit of the save test; twenty
        // lines go well past it.
        for (int i = 0; i < 20; ++i) List.Add("a line of the string list " + std::to_string(i));
        Bmp.SetWidth(16);
        Bmp.SetHeight(8);
        Bmp.Canvas()->SetPixels(3, 3, clRed);
        // Only a starting value: the saver of the version resource puts its own path here before
        // it writes.
        Vers.ResFilename = Dir + "/unused.res";
    }

    // Takes a snapshot of an object by saving it and reading the file back. The previous scratch
    // file goes first, so that a failed save cannot return an older snapshot. The error code keeps
    // remove from throwing.
    std::string Saved(const std::function<bool(const std::string&)>& Save) {
        std::error_code ec;
        fs::remove(Scratch, ec);
        if (!Quiet([&] { return Save(Scratch); })) return "<not saved>";
        return Contents(Scratch);
    }

    void Build() {
        // S is captured by value because the returned function is kept in Kinds and called long
        // after Build has ended.
        auto SaveState = [this](std::function<bool(const std::string&)> S) {
            return [this, S] { return Saved(S); };
        };
        auto Add = [&](std::string Name, std::string Ext, std::function<bool(const std::string&)> Save,
                       std::function<bool(const std::string&)> Load, std::function<std::string()> State = {}) {
            // A kind without its own State is compared by what it would save. This copies Save, so
            // it has to come before the move below. A kind without a saver must bring a State,
            // because calling an empty std::function throws.
            if (!State && Save) State = SaveState(Save);
            Kinds.push_back({std::move(Name), std::move(Ext), std::move(Save), std::move(Load), std::move(State)});
        };
        // The parameter is auto& in these lambdas; it becomes a const std::string& when the
        // std::function calls it.
        Add("x/y recorder", ".xyg", [this](auto& P) { return Xy.SaveToFile(P); },
            [this](auto& P) { return Xy.LoadFromFile(P); });
        Add("x/y recorder N", ".xyN", [this](auto& P) { return XyN.SaveToFile(P); },
            [this](auto& P) { return XyN.LoadFromFile(P); });
        Add("y/t recorder", ".ytg", [this](auto& P) { return Yt.SaveToFile(P); },
            [this](auto& P) { return Yt.LoadFromFile(P); });
        Add("oscilloscope", ".osc", [this](auto& P) { return Osc.SaveToFile(P); },
            [this](auto& P) { return Osc.LoadFromFile(P); });
        Add("curve synthesiser", ".cvs", [this](auto& P) { return Curve.SaveToFile(P); },
            [this](auto& P) { return Curve.LoadFromFile(P); });
        Add("logic analyzer", ".bpf", [this](auto& P) { return Logic->SaveToFile(P); },
            [this](auto& P) { return Logic->LoadFromFile(P); });
        Add("CAD drawing", ".cad", [this](auto& P) { return Cad->SaveToFile(P); },
            [this](auto& P) { return Cad->LoadFromFile(P); });
        // Success here means that no exception came; Quiet turns an Exception into false.
        Add("stroke font", ".abc", [](auto& P) { SaveStrokeSet(P, true); return true; },
            [](auto& P) { return LoadStrokeSet(P); },
            [] {
                const TStrokeFont& F = StrokeSetVar();
                // The stroke font is shared by the program and not held by the fixture, so its raw
                // bytes and the loaded flag are compared directly, without a save in between.
                return std::string(reinterpret_cast<const char*>(&F), sizeof F) + (ABCloaded() ? "L" : "-");
            });
        Add("text scroller", ".txt", [this](auto& P) { Text.SaveToFile(P, true); return true; },
            [this](auto& P) {
                // The result is read from the object afterwards: a file counts as taken when it is
                // open and has at least one line.
                Text.SetFileName(P);
                Text.SetIsOpen(true);
                return Text.LineCount() > 0 && Text.IsOpen();
            },
            // opening closes the shown file first: only the refusal counts
            [] { return std::string(); });
        // LoadFromFile is taken as successful unless it throws, and the same goes for the bitmap
        // and the picture below.
        Add("string list", ".lst", [this](auto& P) { List.SaveToFile(P); return true; },
            [this](auto& P) { List.LoadFromFile(P); return true; });
        Add("bitmap", ".bmp", [this](auto& P) { Bmp.SaveToFile(P); return true; },
            [this](auto& P) { Bmp.LoadFromFile(P); return true; });
        // There is no saver, so the size stands for the state.
        Add("picture", ".bmp", nullptr, [this](auto& P) { Pict.LoadFromFile(P); return true; },
            [this] { return std::to_string(Pict.Width()) + "x" + std::to_string(Pict.Height()); });
        // The value alone has 59 characters, more than the 40 byte limit. When reading, getting
        // the default back counts as a refusal. Nothing is kept in memory, so the state is
        // constant.
        Add("ini file", ".ini",
            [](auto& P) {
                const std::string K = "Key", V = "a value long enough to pass the file-size limit of the test";
                return IniWriteString("Section", &K, &V, P);
            },
            [](auto& P) { return IniReadString("Section", "Key", "<default>", P) != "<default>"; },
            [] { return std::string(); });
        Add("version resource", ".res", [this](auto& P) { Vers.ResFilename = P; return bool(Vers.WriteResFile()); },
            nullptr);
        Add("plotter file", ".plt", nullptr, [this](auto& P) { return ReadHpglFile(P, Plot); },
            [this] { return std::to_string(Plot.size()); });
        // SND_SYNC makes the call return only when playing has ended, so the child's deadline
        // covers the reading and not just the start of it.
        Add("wave file", ".wav", nullptr, [](auto& P) { return bool(sndPlaySoundA(P.c_str(), SND_SYNC)); },
            [] { return std::string(); });
    }

    std::string Dir, Scratch;
    TShown<TxyGraph> Xy;
    TShown<TxyGraphN> XyN;
    TShown<TytGraph> Yt;
    TShown<TOscillo> Osc;
    TCurveSynth Curve{nullptr};
    std::unique_ptr<TForm> Form;
    // Owned by Form, as is Cad; neither may be deleted here.
    TLogic* Logic = nullptr;
    TDrawWin* Cad = nullptr;
    TTextScroller Text{nullptr};
    TStringList List;
    TBitmap Bmp;
    TPicture Pict;
    TVersInfo Vers{nullptr};
    TPlotList Plot;
    // The functions in it reach the members above through the fixture's this pointer, so they must
    // not outlive the fixture.
    std::vector<TKind> Kinds;
};

TEST_F(FileSafety, FailedSaveKeepsTheOldFileOfEveryWriter) {
    // Longer than the 40 byte limit, so a target that was emptied, cut or rewritten under the
    // limit cannot equal it.
    const std::string Old = "the old file, which a failed save must leave as it was " + std::string(200, '#');
    for (const TKind& K : Kinds) {
        if (!K.Save) continue;
        const std::string Folder = Dir + "/save";
        fs::remove_all(Folder);
        fs::create_directory(Folder);
        const std::string Target = Folder + "/old" + K.Ext;
        ASSERT_TRUE(SafeSaveFile(Target, Old));
        // The limit and the ignored signal apply to a whole process, so they are set in a child
        // and end with it. Its return code tells which step went wrong.
        const int R = TestSupport::RunInChild(
            [&] {
                // first a save without the limit, to see the writer writes more than the limit
                if (!Quiet([&] { return K.Save(Folder + "/probe" + K.Ext); })) return 10;
                // Without this check a writer with little output would stay within the limit, and
                // the case would prove nothing.
                if (Contents(Folder + "/probe" + K.Ext).size() <= 40) return 11;
                // The probe has to go before the entries of the folder are counted.
                fs::remove(Folder + "/probe" + K.Ext);
                // By default this signal ends the process. When it is ignored, the write fails
                // with EFBIG and the writer has to handle the error itself.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit Lim{40, 40};
                ::setrlimit(RLIMIT_FSIZE, &Lim);
                const bool Reported = Quiet([&] { return K.Save(Target); });
                // Damage to the old file is reported first as 2, then a leftover file as 3, and
                // only then a false success as 1.
                if (Contents(Target) != Old) return 2;
                // A temporary file that a failed save left behind would make this 2; only the
                // target may remain.
                if (std::distance(fs::directory_iterator(Folder), {}) != 1) return 3;
                return Reported ? 1 : 0;
            },
            10000);
        EXPECT_EQ(R, 0) << K.Name;  // 1: the failed save was reported as success
        // Checked again from the parent, which also covers a child that ended before its own
        // check.
        EXPECT_EQ(Contents(Target), Old) << K.Name;
    }
}

TEST_F(FileSafety, FifoFolderAndEndlessDeviceAreRefusedAtOnceByEveryReader) {
    int Readers = 0;
    for (const TKind& K : Kinds) {
        if (!K.Load) continue;
        ++Readers;
        const std::string Fifo = Dir + "/fifo" + K.Ext, Folder = Dir + "/folder" + K.Ext;
        // The name can exist already: the bitmap and the picture both use .bmp, and mkfifo fails
        // on an existing path.
        fs::remove(Fifo);
        fs::remove_all(Folder);
        // Nobody opens the writing end, so a plain blocking open for reading would wait without
        // end.
        ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
        fs::create_directory(Folder);
        // Reading /dev/zero up to its end never finishes, so a reader cannot rely on reaching end
        // of file.
        for (const std::string& Path : {Fifo, Folder, std::string("/dev/zero")}) {
            const int R = TestSupport::RunInChild(
                [&] {
                    // For most kinds this writes the scratch file, so the two seconds cover both
                    // snapshots as well as the load.
                    const std::string Before = K.State();
                    if (Quiet([&] { return K.Load(Path); })) return 1;
                    // 1 means that the path was accepted, 2 that it was refused but the object
                    // changed.
                    return K.State() == Before ? 0 : 2;
                },
                2000);
            EXPECT_EQ(R, 0) << K.Name << " on " << Path;
        }
    }
    // The sixteen kinds less the version resource, which has no reader. A new reader has to be
    // counted here.
    EXPECT_EQ(Readers, 15);
}

TEST_F(FileSafety, TextScrollerLeavesAReadOnlyFileOfAnotherOwner) {
    const std::string Folder = Dir + "/ro";
    fs::create_directory(Folder);
    const std::string F = Folder + "/notes.txt";
    ASSERT_TRUE(SafeSaveFile(F, "not yours\r\n"));
    // The file cannot be written, yet the open folder lets another user create, rename and delete
    // entries. Replacing the file by a rename would therefore succeed unless the scroller checks
    // the file itself.
    ASSERT_EQ(::chmod(F.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), 0777), 0);
    const int R = TestSupport::RunInChild(
        [&] {
            // Root passes permission checks, so the child gives up its rights first. The group
            // goes before the user, because after setuid the process may no longer change its
            // group. Started by a normal user, the test keeps that user and relies on the 0444
            // mode alone.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
            try {
                Text.SaveToFile(F, true);
            } catch (const EInOutError& E) {
                // Only a refusal for missing access counts; another error code gives 2, and a save
                // without an exception gives 1.
                return E.ErrorCode == EACCES ? 0 : 2;
            }
            return 1;
        },
        5000);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(Contents(F), "not yours\r\n");
    struct stat St {};
    ASSERT_EQ(::stat(F.c_str(), &St), 0);
    // The mask removes the file type bits and keeps the permissions.
    EXPECT_EQ(St.st_mode & 07777, 0444u);
    // Under root, a file replaced by the child would belong to user 65534, even with the same
    // content and mode.
    EXPECT_EQ(St.st_uid, ::geteuid());
}

}  // namespace
