// MMSystem: the wave check and the ALSA player behind sndPlaySoundA.
#include "MMSystem.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "SafeFile.h"
#include "System.h"

namespace {

// Joins the bytes lowest first, so neither the host's byte order nor the alignment of P matters:
// 44 AC 00 00 gives 0xAC44 = 44100. The caller must have checked that four bytes are there.
std::uint32_t Le32(const std::uint8_t* P) {
    return std::uint32_t(P[0]) | std::uint32_t(P[1]) << 8 | std::uint32_t(P[2]) << 16 | std::uint32_t(P[3]) << 24;
}
unsigned Le16(const std::uint8_t* P) { return unsigned(P[0]) | unsigned(P[1]) << 8; }

// The device, the call record and the player of the process (GUI thread; the
// player thread only reads its own job).
std::string gDevice = "default";
std::vector<SoundSeams::TSoundRecord> gPlays;

void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// One sound being written to the device. The plain fields are set before the thread starts and
// then left alone; only the two atomics change while it runs: StopPlayer sets Stop, RunJob sets
// Done.
struct TJob {
    snd_pcm_t* Pcm = nullptr;
    std::vector<std::uint8_t> Samples;  // whole frames
    unsigned FrameBytes = 1;
    bool Loop = false;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false};
};

std::unique_ptr<TJob> gJob;
std::thread gThread;

// Writes the samples once (or until Stop); false when the device failed.
bool WriteAll(TJob& Job) {
    const snd_pcm_uframes_t Total = Job.Samples.size() / Job.FrameBytes;
    snd_pcm_uframes_t Pos = 0;
    while (Pos < Total && !Job.Stop.load()) {
        // Small portions keep Stop responsive, as it is read only between writes: 1024 frames at
        // 44100 a second are about 23 ms.
        snd_pcm_uframes_t Chunk = std::min<snd_pcm_uframes_t>(Total - Pos, 1024);
        snd_pcm_sframes_t N = snd_pcm_writei(Job.Pcm, Job.Samples.data() + Pos * Job.FrameBytes, Chunk);
        // After an underrun or a suspend, snd_pcm_recover makes the device ready again and returns
        // 0. Pos then stays where it is, and the next turn writes the same portion again.
        if (N < 0) N = snd_pcm_recover(Job.Pcm, int(N), 1);
        if (N < 0) return false;
        Pos += snd_pcm_uframes_t(N);
    }
    return true;
}

void RunJob(TJob* Job) {
    do {
        if (!WriteAll(*Job)) break;
    } while (Job->Loop && !Job->Stop.load());
    // A stopped sound throws away what the device still has queued; one that ended by itself waits
    // until the queue has been played. Done is set after that, so Playing() stays true to the last
    // frame.
    if (Job->Stop.load()) snd_pcm_drop(Job->Pcm);
    else snd_pcm_drain(Job->Pcm);
    Job->Done.store(true);
}

// The order matters: the thread uses the handle and the job, so it must be joined before either
// goes. A finished job also stays in gJob with its device open until this runs.
void StopPlayer() {
    if (gJob) {
        gJob->Stop.store(true);
        if (gThread.joinable()) gThread.join();
        snd_pcm_close(gJob->Pcm);
        gJob.reset();
    }
}

// Destroyed before gThread and gJob because it is defined after them. Without it a thread still
// joinable at exit would make the destructor of std::thread end the process.
struct TPlayerEnd {
    ~TPlayerEnd() { StopPlayer(); }
} gPlayerEnd;

// Wave samples of 8 bits are unsigned, wider ones signed and little-endian; 24-bit samples are
// packed in three bytes. ParseWave lets only 8, 16, 24 and 32 through, so the default case means
// 32.
snd_pcm_format_t PcmFormat(unsigned Bits) {
    switch (Bits) {
        case 8: return SND_PCM_FORMAT_U8;
        case 16: return SND_PCM_FORMAT_S16_LE;
        case 24: return SND_PCM_FORMAT_S24_3LE;
        default: return SND_PCM_FORMAT_S32_LE;
    }
}

// Opens the device for the format; nullptr when there is none or it refuses.
snd_pcm_t* OpenDevice(const TWaveFormat& F) {
    static bool Quiet = (snd_lib_error_set_handler(SilentAlsaErrors), true);
    (void)Quiet;
    snd_pcm_t* Pcm = nullptr;
    if (snd_pcm_open(&Pcm, gDevice.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    // The 1 lets ALSA resample when the device lacks the file's rate; 200000 is the wanted latency
    // in microseconds, 0.2 s.
    if (snd_pcm_set_params(Pcm, PcmFormat(F.BitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED, F.Channels,
                           F.SamplesPerSec, 1, 200000) < 0) {
        snd_pcm_close(Pcm);
        return nullptr;
    }
    return Pcm;
}

bool ReadFile(const std::string& Name, std::vector<std::uint8_t>& Bytes) {
    std::string Data;
    if (!ReadWholeFile(Name, MaxWaveFileBytes, Data)) return false;
    Bytes.assign(Data.begin(), Data.end());
    return true;
}

BOOL Play(const std::string& Name, UINT Flags) {
    if (Flags & SND_MEMORY) return FALSE;
    if ((Flags & SND_NOSTOP) && SoundSeams::Playing()) return FALSE;
    std::vector<std::uint8_t> Bytes;
    TWaveFormat F;
    std::string Error;
    // The file is read and checked before StopPlayer, so a refused file leaves the current sound
    // playing. Error stays empty when the read itself failed, and the trace then gives the name
    // alone.
    if (!ReadFile(Name, Bytes) || !ParseWave(Bytes.data(), Bytes.size(), F, Error)) {
        VandorTrace("Sound", "refused " + Name + (Error.empty() ? "" : ": " + Error));
        return FALSE;
    }
    // The old sound must end first: it gives the device back before the new open, and it joins
    // gThread, which must not be joinable when a new thread is assigned to it below. If the open
    // then fails, the old sound is gone all the same.
    StopPlayer();
    snd_pcm_t* Pcm = OpenDevice(F);
    if (!Pcm) {
        VandorTrace("Sound", "no sound device for " + Name);
        return FALSE;
    }
    auto Job = std::make_unique<TJob>();
    Job->Pcm = Pcm;
    // The job gets its own copy because Bytes ends with this call while the thread plays on.
    // ParseWave has already cut DataBytes to what the file holds.
    Job->Samples.assign(Bytes.begin() + std::ptrdiff_t(F.DataOffset),
                        Bytes.begin() + std::ptrdiff_t(F.DataOffset + F.DataBytes));
    Job->FrameBytes = F.BlockAlign;
    // A synchronous sound is written on the calling thread and never put in gJob, so Playing()
    // does not report it and SND_LOOP has no effect on it.
    if (!(Flags & SND_ASYNC)) {
        bool Ok = WriteAll(*Job);
        snd_pcm_drain(Pcm);
        snd_pcm_close(Pcm);
        return Ok ? TRUE : FALSE;
    }
    // Without samples WriteAll returns at once, and a looping RunJob would spin without a pause.
    Job->Loop = (Flags & SND_LOOP) != 0 && F.DataBytes > 0;
    gJob = std::move(Job);
    gThread = std::thread(RunJob, gJob.get());
    return TRUE;
}

}  // namespace

unsigned TWaveFormat::DurationMs() const {
    // The product is formed in 64 bits, as it soon passes 32. Example: 176400 bytes at 4 bytes a
    // frame are 44100 frames, at 44100 a second 1000 ms.
    if (BlockAlign == 0 || SamplesPerSec == 0) return 0;
    return unsigned(std::uint64_t(DataBytes / BlockAlign) * 1000u / SamplesPerSec);
}

bool ParseWave(const std::uint8_t* Data, std::size_t Size, TWaveFormat& Format, std::string& Error) {
    Format = TWaveFormat();
    if (!Data || Size < 12 || std::memcmp(Data, "RIFF", 4) != 0 || std::memcmp(Data + 8, "WAVE", 4) != 0) {
        Error = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF length is often wrong in the wild: the chunks are walked over
    // the bytes really present instead.
    const std::size_t End = Size;
    bool HaveFmt = false, HaveData = false;
    std::size_t Pos = 12;
    // Pos never passes End, since the walk breaks off before such a step, so the unsigned
    // difference cannot wrap. Eight bytes are a chunk's name and length.
    while (End - Pos >= 8 && !(HaveFmt && HaveData)) {
        const std::uint8_t* Chunk = Data + Pos;
        std::uint64_t Len = Le32(Chunk + 4);
        std::size_t Body = Pos + 8;
        std::size_t Avail = End - Body;
        if (std::memcmp(Chunk, "fmt ", 4) == 0) {
            if (HaveFmt || Len < 16 || Len > Avail) {
                Error = "damaged format chunk";
                return false;
            }
            const std::uint8_t* P = Data + Body;
            unsigned Tag = Le16(P);
            Format.Channels = Le16(P + 2);
            Format.SamplesPerSec = Le32(P + 4);
            Format.BlockAlign = Le16(P + 12);
            Format.BitsPerSample = Le16(P + 14);
            // the extensible format (as sox writes 24- and 32-bit and
            // multi-channel files) is PCM when its sub-format is
            static const std::uint8_t PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                          0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            if (Tag == 0xFFFE) {
                // The extension starts with its own size at 16, then the valid bits at 18 and the
                // sub-format at 24 to 39, hence at least 40 bytes.
                if (Len < 40 || Le16(P + 16) < 22) {
                    Error = "damaged format chunk";
                    return false;
                }
                const unsigned Valid = Le16(P + 18);
                if (std::memcmp(P + 24, PcmSubFormat, 16) != 0 || Valid > Format.BitsPerSample) {
                    Error = "not uncompressed PCM";
                    return false;
                }
            } else if (Tag != 1) {
                Error = "not uncompressed PCM";
                return false;
            }
            unsigned B = Format.BitsPerSample;
            // BlockAlign must agree with the other fields, for example 2 channels of 24 bits give
            // 6. It is then never 0, which the division by it below and in WriteAll needs.
            if (Format.Channels < 1 || Format.Channels > 8 || (B != 8 && B != 16 && B != 24 && B != 32) ||
                Format.SamplesPerSec < 1000 || Format.SamplesPerSec > 384000 ||
                Format.BlockAlign != Format.Channels * B / 8) {
                Error = "unsupported PCM format";
                return false;
            }
            HaveFmt = true;
        } else if (std::memcmp(Chunk, "data", 4) == 0) {
            if (!HaveFmt) {
                Error = "data before format";
                return false;
            }
            std::size_t Bytes = Len > Avail ? Avail : std::size_t(Len);
            Format.DataOffset = Body;
            // Drops an incomplete last frame: 1003 bytes at 4 a frame become 1000.
            Format.DataBytes = Bytes - Bytes % Format.BlockAlign;
            HaveData = true;
        }
        // Chunks of odd length are followed by a pad byte: a body at 20 with length 17 puts the
        // next chunk at 38. The 64-bit sum cannot wrap, however large the length claimed.
        std::uint64_t Next = std::uint64_t(Body) + Len + (Len & 1);
        if (Next > End) break;
        Pos = std::size_t(Next);
    }
    if (!HaveFmt || !HaveData) {
        Error = HaveFmt ? "no data chunk" : "no format chunk";
        Format = TWaveFormat();
        return false;
    }
    return true;
}

BOOL sndPlaySoundA(const char* SoundName, UINT Flags) {
    std::string Name = SoundName ? SoundName : "";
    BOOL Result;
    if (Name.empty()) {
        StopPlayer();
        Result = TRUE;
    } else {
        Result = Play(Name, Flags);
    }
    // Refused calls and stops are recorded too, so the list grows with each call until ClearPlays.
    gPlays.push_back(SoundSeams::TSoundRecord{Name, Flags, Result});
    return Result;
}

namespace SoundSeams {
void SetDevice(const std::string& Name) {
    // Stops the sound on the old device; the new name is used by the next OpenDevice.
    StopPlayer();
    gDevice = Name;
}
std::string Device() { return gDevice; }
const std::vector<TSoundRecord>& Plays() { return gPlays; }
int PlayCount() {
    int N = 0;
    for (const auto& R : gPlays) N += R.Name.empty() ? 0 : 1;
    return N;
}
void ClearPlays() { gPlays.clear(); }
bool Playing() { return gJob && !gJob->Done.load(); }
}  // namespace SoundSeams
