// The wave check, sndPlaySoundA on a missing and a silent device, and
// TPlaySound's states, delays and repetitions on the timer service.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "MMSystem.h"
#include "Playsnd.h"
#include "TestSupport.h"
#include "Vandor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first, as RIFF files store numbers, so 0x00000010 becomes 10 00 00 00
// whatever the host's byte order.
void Put32(Bytes& B, std::uint32_t V) {
    for (int i = 0; i < 4; ++i) B.push_back(std::uint8_t(V >> (8 * i)));
}
void Put16(Bytes& B, unsigned V) {
    B.push_back(std::uint8_t(V));
    B.push_back(std::uint8_t(V >> 8));
}
// Reads exactly four characters and leaves out the terminating zero, so Id must hold at least
// four, counting a padding blank as in "fmt ".
void PutId(Bytes& B, const char* Id) {
    for (int i = 0; i < 4; ++i) B.push_back(std::uint8_t(Id[i]));
}

// A PCM wave of Frames frames; the chunk lengths can be overridden.
Bytes Wave(unsigned Frames, unsigned Channels = 1, unsigned Bits = 16, unsigned Rate = 8000,
           std::uint32_t DataLen = 0xFFFFFFFEu, unsigned Tag = 1, bool DataFirst = false) {
    // The layout built here is fixed, and the tests patch bytes by offset: 12 bytes of RIFF
    // header, 24 of fmt chunk, then 8 of data header, so samples start at 44. With DataFirst the
    // two chunks swap places and these offsets no longer hold.
    unsigned Align = Channels * Bits / 8;
    std::uint32_t Real = Frames * Align;
    Bytes Fmt, Data;
    PutId(Fmt, "fmt ");
    Put32(Fmt, 16);
    Put16(Fmt, Tag);
    Put16(Fmt, Channels);
    Put32(Fmt, Rate);
    Put32(Fmt, Rate * Align);
    Put16(Fmt, Align);
    Put16(Fmt, Bits);
    PutId(Data, "data");
    // 0xFFFFFFFE stands for "write the true length". Another value goes into the header as given
    // while the number of sample bytes stays Real, which is how a lying header is made.
    Put32(Data, DataLen == 0xFFFFFFFEu ? Real : DataLen);
    for (std::uint32_t i = 0; i < Real; ++i) Data.push_back(std::uint8_t(i * 7));
    Bytes B;
    PutId(B, "RIFF");
    // The RIFF length leaves out its own eight bytes of id and length: 4 for "WAVE" plus both
    // chunks, which is the file size less 8.
    Put32(B, std::uint32_t(4 + Fmt.size() + Data.size()));
    PutId(B, "WAVE");
    const Bytes& First = DataFirst ? Data : Fmt;
    const Bytes& Second = DataFirst ? Fmt : Data;
    B.insert(B.end(), First.begin(), First.end());
    B.insert(B.end(), Second.begin(), Second.end());
    return B;
}

// The stream is a temporary that is destroyed at the end of its statement, so the file is flushed
// and closed before the path is handed back and can be opened at once.
std::string WriteFile(const std::string& Dir, const std::string& Name, const Bytes& B) {
    std::string Path = Dir + "/" + Name;
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(B.data()), std::streamsize(B.size()));
    return Path;
}

// One good stereo file sets the expected numbers, then each bad variant must be refused with a
// message.
TEST(WaveCheck, AcceptsPcmAndRefusesWhatCannotBePlayed) {
    TWaveFormat F;
    std::string Error;
    Bytes Good = Wave(800, 2, 16, 8000);
    ASSERT_TRUE(ParseWave(Good.data(), Good.size(), F, Error)) << Error;
    EXPECT_EQ(F.Channels, 2u);
    EXPECT_EQ(F.BlockAlign, 4u);
    // 800 frames of 2 channels at 2 bytes give 4-byte blocks and 3200 data bytes; at 8000 frames a
    // second they last 100 ms.
    EXPECT_EQ(F.DataOffset, 44u);
    EXPECT_EQ(F.DataBytes, 3200u);
    EXPECT_EQ(F.DurationMs(), 100u);

    Bytes NotRiff = Good;
    NotRiff[0] = 'X';
    Bytes ShortFmt = Good;
    // Offset 16 is the low byte of the fmt length, after the 12-byte RIFF header and the 4-byte
    // chunk id. The 16 bytes of fmt content stay in place, so just the claimed length is too
    // short.
    ShortFmt[16] = 8;  // fmt length 8
    Bytes HugeFmt = Good;
    // Sets the fmt length to 4294967295, which also catches a bounds check whose offset plus
    // length wraps around in 32 bits.
    HugeFmt[16] = HugeFmt[17] = HugeFmt[18] = HugeFmt[19] = 0xFF;
    // 36 is the end of the fmt chunk (12 + 24), so the file is well formed up to there but carries
    // no samples.
    Bytes NoData(Good.begin(), Good.begin() + 36);
    struct {
        const char* What;
        Bytes File;
    } Bad[] = {
        {"empty", Bytes()},
        {"header only", Bytes(Good.begin(), Good.begin() + 11)},
        {"not RIFF", NotRiff},
        {"fmt too short", ShortFmt},
        {"fmt longer than the file", HugeFmt},
        {"compressed", Wave(10, 1, 16, 8000, 0xFFFFFFFEu, 2)},
        {"12-bit", Wave(10, 1, 12, 8000)},
        {"no channels", Wave(10, 0, 16, 8000)},
        {"rate 0", Wave(10, 1, 16, 0)},
        {"no data chunk", NoData},
        {"data before fmt", Wave(10, 1, 16, 8000, 0xFFFFFFFEu, 1, true)},
    };
    for (auto& C : Bad) {
        // Cleared for each case, so that a message left by the case before cannot pass for this
        // one's.
        Error.clear();
        EXPECT_FALSE(ParseWave(C.File.data(), C.File.size(), F, Error)) << C.What;
        EXPECT_FALSE(Error.empty()) << C.What;
        // F is shared by the cases and held 3200 after the good file, so a refusal must also reset
        // the result instead of leaving the old length behind.
        EXPECT_EQ(F.DataBytes, 0u) << C.What;
    }
}

// The extensible format: a 40-byte fmt chunk whose sub-format GUID names the
// sample coding (PCM: 00000001-0000-0010-8000-00AA00389B71).
Bytes ExtensibleWave(unsigned Frames, unsigned Channels, unsigned Bits, unsigned ValidBits, unsigned SubFormat = 1,
                     unsigned CbSize = 22) {
    // Starts from a plain wave and widens its fmt chunk in place. The 24 bytes of Ext go in at 36,
    // where the 16-byte fmt content ends, giving a 40-byte chunk and moving the samples from 44 to
    // 68.
    Bytes B = Wave(Frames, Channels, Bits, 8000);
    Bytes Ext;
    Put16(Ext, CbSize);
    Put16(Ext, ValidBits);
    // Sets one low bit per channel: 2 channels give 3, 6 channels give 63.
    Put32(Ext, (1u << Channels) - 1);  // channel mask
    Put32(Ext, SubFormat);
    // The rest of the GUID after its first 32-bit field: two 16-bit fields low byte first (0000,
    // 0010), then eight bytes in written order.
    for (std::uint8_t X : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) Ext.push_back(X);
    B[20] = 0xFE;  // tag 0xFFFE
    B[21] = 0xFF;
    B[16] = 40;  // fmt length
    B.insert(B.begin() + 36, Ext.begin(), Ext.end());
    // The insertion made the file 24 bytes longer, so the RIFF length written by Wave is out of
    // date and is computed again from the final size.
    const std::uint32_t Riff = std::uint32_t(B.size() - 8);
    for (int i = 0; i < 4; ++i) B[4 + i] = std::uint8_t(Riff >> (8 * i));
    return B;
}

TEST(WaveCheck, AcceptsTheExtensibleFormatWithPcmSamples) {
    TWaveFormat F;
    std::string Error;
    struct {
        unsigned Channels, Bits, Valid;
    } Good[] = {{2, 24, 24}, {1, 32, 32}, {6, 16, 16}, {2, 32, 24}};
    for (auto& G : Good) {
        Bytes W = ExtensibleWave(100, G.Channels, G.Bits, G.Valid);
        ASSERT_TRUE(ParseWave(W.data(), W.size(), F, Error)) << G.Channels << "x" << G.Bits << ": " << Error;
        EXPECT_EQ(F.Channels, G.Channels);
        // The container size is what counts, not the valid bits: the 32-bit case with 24 valid
        // bits must report 32 and 4 bytes per sample, or the block size would not match the data.
        EXPECT_EQ(F.BitsPerSample, G.Bits);
        EXPECT_EQ(F.BlockAlign, G.Channels * G.Bits / 8);
        EXPECT_EQ(F.DataOffset, 68u);
        EXPECT_EQ(F.DataBytes, 100u * F.BlockAlign);
    }
    // Each case differs from an acceptable file in one respect: the sub-format, the valid bits (24
    // in a 16-bit container), or the stated extension size (10, though the full 22 bytes are
    // present).
    struct {
        const char* What;
        Bytes File;
    } Bad[] = {
        {"float samples", ExtensibleWave(10, 2, 32, 32, 3)},
        {"more valid bits than the container", ExtensibleWave(10, 2, 16, 24)},
        {"extension too short", ExtensibleWave(10, 2, 24, 24, 1, 10)},
    };
    for (auto& C : Bad) {
        Error.clear();
        EXPECT_FALSE(ParseWave(C.File.data(), C.File.size(), F, Error)) << C.What;
        EXPECT_FALSE(Error.empty()) << C.What;
    }
    Bytes Short = ExtensibleWave(10, 2, 24, 24);
    Short[16] = 18;  // an extensible tag in an 18-byte chunk
    // Removes 22 bytes, offsets 38 to 59, so the chunk ends right after the extension size field:
    // 16 + 2 = 18. The valid bits, mask and GUID are gone, and the parser must not read the data
    // chunk in their place.
    Short.erase(Short.begin() + 38, Short.begin() + 60);
    EXPECT_FALSE(ParseWave(Short.data(), Short.size(), F, Error));
}

// Files as sox writes them (the extensible format for more than 16 bits or two
// channels) are accepted and play on the silent device.
TEST(WaveCheck, SoxFilesOfEveryDepthPlay) {
    if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const std::string Dir = TestSupport::ScratchDir("soxwaves");
    SoundSeams::SetDevice("null");
    struct {
        unsigned Channels, Bits;
    } Cases[] = {{1, 16}, {2, 24}, {2, 32}, {4, 16}, {6, 24}};
    for (auto& C : Cases) {
        const std::string Name = Dir + "/w" + std::to_string(C.Channels) + "x" + std::to_string(C.Bits) + ".wav";
        const std::string Cmd = "sox -n -b " + std::to_string(C.Bits) + " -c " + std::to_string(C.Channels) +
                                " -r 8000 -e signed-integer " + Name + " synth 0.05 sine 440 2>/dev/null";
        ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
        std::ifstream In(Name, std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration; the empty
        // braces make the end-of-stream iterator.
        Bytes W((std::istreambuf_iterator<char>(In)), {});
        TWaveFormat F;
        std::string Error;
        ASSERT_TRUE(ParseWave(W.data(), W.size(), F, Error)) << Name << ": " << Error;
        EXPECT_EQ(F.Channels, C.Channels);
        EXPECT_EQ(F.BitsPerSample, C.Bits);
        // 0.05 s at 8000 Hz is 400 frames; two 24-bit channels, for instance, take 6 bytes a
        // frame, so 2400 bytes.
        EXPECT_EQ(F.DataBytes, 400u * C.Channels * C.Bits / 8) << Name;
        EXPECT_TRUE(sndPlaySoundA(Name.c_str(), SND_SYNC)) << Name;
    }
    SoundSeams::SetDevice("default");
}

// The length in a data header is a claim: the result must be bounded by the bytes present and
// rounded down to whole blocks.
TEST(WaveCheck, DataLengthsAreKeptWithinTheFile) {
    TWaveFormat F;
    std::string Error;
    // A data chunk claiming 4 GB plays the 100 frames present.
    Bytes Lying = Wave(100, 1, 16, 8000, 0xFFFFFFF0u);
    ASSERT_TRUE(ParseWave(Lying.data(), Lying.size(), F, Error)) << Error;
    EXPECT_EQ(F.DataBytes, 200u);
    // A cut file keeps whole frames only.
    Bytes Cut = Wave(100, 2, 16, 8000);
    // Of 400 data bytes 397 remain, and with 4-byte blocks that is 99 whole frames, or 396 bytes.
    Cut.resize(Cut.size() - 3);
    ASSERT_TRUE(ParseWave(Cut.data(), Cut.size(), F, Error));
    EXPECT_EQ(F.DataBytes, 396u);
    EXPECT_LE(F.DataOffset + F.DataBytes, Cut.size());
    // An odd-length chunk before fmt is padded to an even length.
    Bytes Padded = Wave(4);
    Bytes Extra;
    PutId(Extra, "LIST");
    // The length says 3 but the chunk occupies 4 bytes. A parser that steps by the bare length
    // lands on the padding byte, misreads the next id and never finds fmt.
    Put32(Extra, 3);
    Extra.insert(Extra.end(), {'a', 'b', 'c', 0});
    Padded.insert(Padded.begin() + 12, Extra.begin(), Extra.end());
    ASSERT_TRUE(ParseWave(Padded.data(), Padded.size(), F, Error)) << Error;
    EXPECT_EQ(F.DataBytes, 8u);
}

TEST(WaveCheck, DamagedFilesNeverPointOutsideTheData) {
    // Random damage to a good file: whatever is accepted lies inside the bytes.
    Bytes Good = Wave(50, 2, 16, 8000);
    // A fixed seed makes the sequence the same on each run, so the round number printed by a
    // failure is enough to reproduce it. The arithmetic wraps at 32 bits by design.
    std::uint32_t Seed = 12345;
    auto Next = [&] { return Seed = Seed * 1664525u + 1013904223u; };
    int Accepted = 0;
    for (int Round = 0; Round < 5000; ++Round) {
        Bytes B = Good;
        int Hits = 1 + int(Next() % 6);
        // Damage is aimed at the 44 header bytes, since sample values have no bearing on whether a
        // file parses.
        for (int h = 0; h < Hits; ++h) B[Next() % 44] = std::uint8_t(Next() >> 24);
        // Some rounds also cut the file, to anything from 0 to 243 of its 244 bytes, so lengths
        // that were true before now point past the end.
        if (Next() % 4 == 0) B.resize(Next() % B.size());
        TWaveFormat F;
        std::string Error;
        if (!ParseWave(B.data(), B.size(), F, Error)) continue;
        ++Accepted;
        ASSERT_LE(F.DataOffset + F.DataBytes, B.size()) << Round;
        // Must come before the next check, which divides by BlockAlign; a fatal assertion ends the
        // test before a division by zero.
        ASSERT_GT(F.BlockAlign, 0u);
        ASSERT_EQ(F.DataBytes % F.BlockAlign, 0u);
    }
    // Without this the test would pass even if the parser refused each damaged file and no bounds
    // were ever compared.
    EXPECT_GT(Accepted, 0);
}

// Fixture for direct sndPlaySoundA calls. It sets up the file and an empty log, and each test
// picks its own device before playing.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = TestSupport::ScratchDir("playsnd");
        Short = WriteFile(Dir, "s.wav", Wave(1600, 1, 16, 8000));  // 200 ms
        SoundSeams::ClearPlays();
    }
    void TearDown() override {
        // A null name stops whatever is still playing, such as a loop left by a test that failed
        // halfway, before the device setting is put back for later tests.
        sndPlaySoundA(nullptr, SND_ASYNC);
        SoundSeams::SetDevice("default");
    }
    std::string Dir, Short;
};

TEST_F(Sound, NoDeviceOrNoFileFailsCleanly) {
    SoundSeams::SetDevice("vandor_no_such_device");
    EXPECT_FALSE(sndPlaySoundA(Short.c_str(), SND_SYNC));
    EXPECT_FALSE(sndPlaySoundA(Short.c_str(), SND_ASYNC | SND_LOOP));
    EXPECT_FALSE(SoundSeams::Playing());
    SoundSeams::SetDevice("null");
    EXPECT_FALSE(sndPlaySoundA((Dir + "/missing.wav").c_str(), SND_ASYNC));
    std::string Junk = WriteFile(Dir, "junk.wav", Bytes(100, 0xAB));
    EXPECT_FALSE(sndPlaySoundA(Junk.c_str(), SND_ASYNC));
    // With SND_MEMORY the first argument would be a wave image in memory, not a path; the call is
    // expected to refuse that flag even though the file exists.
    EXPECT_FALSE(sndPlaySoundA(Short.c_str(), SND_MEMORY));
    EXPECT_TRUE(sndPlaySoundA(nullptr, SND_ASYNC));
    // Failed attempts count: two without a device, then the missing file, the junk and the memory
    // flag. The null-name stop is logged as an empty name but not counted.
    EXPECT_EQ(SoundSeams::PlayCount(), 5);
    EXPECT_EQ(SoundSeams::Plays().back().Name, "");
}

TEST_F(Sound, SyncWaitsAsyncReturnsLoopRunsUntilStopped) {
    SoundSeams::SetDevice("null");
    // The null device takes samples as fast as they come, so the wait of a
    // synchronous play is not measurable here; it must leave nothing playing.
    ASSERT_TRUE(sndPlaySoundA(Short.c_str(), SND_SYNC));
    EXPECT_FALSE(SoundSeams::Playing());

    auto T0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(sndPlaySoundA(Short.c_str(), SND_ASYNC | SND_LOOP));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - T0).count(), 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past two rounds of the loop
    EXPECT_TRUE(SoundSeams::Playing());
    // SND_NOSTOP gives way to a sound already playing, so the call fails while the loop runs.
    EXPECT_FALSE(sndPlaySoundA(Short.c_str(), SND_ASYNC | SND_NOSTOP));
    T0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(sndPlaySoundA(nullptr, SND_ASYNC));
    EXPECT_FALSE(SoundSeams::Playing());
    // The stop has to cut the sound short, not wait for the current 200 ms round to end.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - T0).count(), 150);
}

// TPlaySound on the timer service, ticked by hand; no device: only the calls count.
class PlaySound : public ::testing::Test {
protected:
    void SetUp() override {
        VandorEnsureInitialized();
        Dir = TestSupport::ScratchDir("playsnd_c");
        File = WriteFile(Dir, "a.wav", Wave(80));
        SoundSeams::SetDevice("vandor_no_such_device");
        SoundSeams::ClearPlays();
    }
    void TearDown() override { SoundSeams::SetDevice("default"); }
    // Moves the timer service on by N ticks without waiting, which keeps the timing tests exact
    // and quick.
    static void Ticks(int N) {
        for (int i = 0; i < N; ++i) VandorTick();
    }
    std::string Dir, File;
};

// Delays are held between 0.3 and 120 seconds, so -5 becomes 0.3 and 500 becomes 120. Zero is let
// through unchanged because it means no timed repetition.
TEST_F(PlaySound, RepDelayIsClamped) {
    TPlaySound P(nullptr);
    EXPECT_DOUBLE_EQ(P.RepDelay(), 2.0);
    struct {
        Double In, Out;
    } Cases[] = {{0.1, 0.3}, {500, 120}, {-5, 0.3}, {0, 0}, {7.5, 7.5}, {0.3, 0.3}, {120, 120}};
    for (auto C : Cases) {
        P.SetRepDel(C.In);
        EXPECT_DOUBLE_EQ(P.RepDelay(), C.Out) << C.In;
    }
}

TEST_F(PlaySound, ActionsPlayOnceAndFallBackToStopped) {
    TPlaySound P(nullptr);
    P.SetWaveFile(File);
    P.SetPlayState(psStartWait);
    EXPECT_EQ(P.PlayState(), psStopped);
    P.SetPlayState(psStartExit);
    P.SetPlayState(psStartExit);  // an action plays again
    EXPECT_EQ(P.PlayState(), psStopped);
    P.SetPlayState(psStopped);  // unchanged: no call
    const auto& R = SoundSeams::Plays();
    ASSERT_EQ(R.size(), 3u);
    // psStartWait plays synchronously and psStartExit asynchronously. Both drop back to psStopped
    // on their own, which is why setting psStartExit twice gives two plays.
    EXPECT_EQ(R[0].Flags, SND_SYNC);
    EXPECT_EQ(R[1].Flags, SND_ASYNC);
    EXPECT_EQ(R[0].Name, File);
    // 200 ticks is well past the default delay of 36, so a one-time action that had wrongly
    // started the timer would have played again.
    Ticks(200);
    EXPECT_EQ(SoundSeams::PlayCount(), 3);
}

// The first play comes at once on entering the state, and the delay is counted from the start of
// one play to the start of the next.
TEST_F(PlaySound, ContinuousRepeatsFromStartToStart) {
    TPlaySound P(nullptr);
    P.SetWaveFile(File);
    P.SetPlayState(psContinous);  // RepDelay 2 s = 36 ticks of 55.5 ms
    EXPECT_EQ(SoundSeams::PlayCount(), 1);
    Ticks(35);
    EXPECT_EQ(SoundSeams::PlayCount(), 1);
    Ticks(1);
    EXPECT_EQ(SoundSeams::PlayCount(), 2);
    // Three more full delays add three plays, 2 + 3 = 5, so the interval does not drift over
    // repetitions.
    Ticks(36 * 3);
    EXPECT_EQ(SoundSeams::PlayCount(), 5);
    EXPECT_EQ(SoundSeams::Plays().back().Flags, SND_ASYNC);
    P.SetPlayState(psStopped);
    EXPECT_EQ(SoundSeams::Plays().back().Name, "");
    Ticks(100);
    EXPECT_EQ(SoundSeams::PlayCount(), 5);

    // RepDelay 0 ends the repetitions; in a loop state it loops without a timer.
    P.SetPlayState(psContinous);
    // Changing the delay to 0 in mid-state cancels the pending repetition without starting a new
    // play: the count stays at the 6 reached on entering the state.
    P.SetRepDel(0);
    Ticks(100);
    EXPECT_EQ(SoundSeams::PlayCount(), 6);
    P.SetPlayState(psStopped);
    // Entered with a delay of 0, the state hands the repeating to the device through SND_LOOP.
    // That is one call, the seventh, and further ticks add none.
    P.SetPlayState(psContinous);
    EXPECT_EQ(SoundSeams::Plays().back().Flags, SND_ASYNC | SND_LOOP);
    Ticks(100);
    EXPECT_EQ(SoundSeams::PlayCount(), 7);
}

TEST_F(PlaySound, DelaysBeyondOneTimerPeriodAndLongPaths) {
    TPlaySound P(nullptr);
    P.SetWaveFile(File);
    P.SetRepDel(100);  // 2 parts of 50 s, 901 ticks each
    P.SetPlayState(psContinous);
    // Two parts of 901 ticks make 1802. At 1800 the second part is still running, and a repeat
    // after the first part alone would already show as a second play.
    Ticks(1800);
    EXPECT_EQ(SoundSeams::PlayCount(), 1);
    Ticks(2);
    EXPECT_EQ(SoundSeams::PlayCount(), 2);
    P.SetPlayState(psStopped);

    // A path that does not fit the name buffer plays nothing (never a cut name).
    SoundSeams::ClearPlays();
    // The slash makes this one character longer than MaxNameLength, so no call is made at all. The
    // path below is exactly MaxNameLength long and must go through; it counts although no such
    // file exists.
    P.SetWaveFile("/" + std::string(TPlaySound::MaxNameLength, 'a'));
    P.SetPlayState(psStartExit);
    EXPECT_EQ(SoundSeams::PlayCount(), 0);
    P.SetWaveFile("/" + std::string(TPlaySound::MaxNameLength - 1, 'a'));
    P.SetPlayState(psStartExit);
    EXPECT_EQ(SoundSeams::PlayCount(), 1);
}

// Leaving the block destroys P while its repetition is pending. The destructor must stop the
// sound, seen as the empty name logged last, and end the timer, or a later tick would reach a
// destroyed object.
TEST_F(PlaySound, DestroyingEndsItsRepetition) {
    {
        TPlaySound P(nullptr);
        P.SetWaveFile(File);
        P.SetPlayState(psContinous);
    }
    Ticks(100);
    EXPECT_EQ(SoundSeams::PlayCount(), 1);
    EXPECT_EQ(SoundSeams::Plays().back().Name, "");
}

}  // namespace
