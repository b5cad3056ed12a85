// MMSystem: wave sound playback (sndPlaySoundA) on ALSA.
//
// A wave file is read whole and checked before anything is played: a RIFF
// "WAVE" file with a "fmt " chunk of uncompressed PCM (1 to 8 channels; 8, 16,
// 24 or 32 bits; 1000 to 384000 frames a second; the plain PCM format or the
// extensible one with the PCM sub-format) and a "data" chunk. Every
// length in the file is checked against the bytes really there; a data chunk
// that claims more than the file holds plays what is there. Anything else is
// refused and nothing plays (no default sound is substituted).
//
// One sound plays at a time: a new call stops the sound that plays. Without a
// sound device (no card, no server) the call fails at once with FALSE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"

constexpr UINT SND_SYNC = 0x0000, SND_ASYNC = 0x0001, SND_NODEFAULT = 0x0002, SND_MEMORY = 0x0004,
               SND_LOOP = 0x0008, SND_NOSTOP = 0x0010;

// Plays the wave file SoundName: SND_SYNC returns when it has ended; SND_ASYNC
// returns at once; SND_ASYNC | SND_LOOP repeats it until the next call.
// SoundName nullptr (or empty) stops the sound that plays and returns TRUE.
// SND_NOSTOP: FALSE, and nothing changes, while a sound plays. SND_MEMORY is
// not supported (FALSE). FALSE also for a file that cannot be read or played
// and when no sound device can be opened.
BOOL sndPlaySoundA(const char* SoundName, UINT Flags);

// The PCM format and the place of the samples of a checked wave file.
struct TWaveFormat {
    unsigned Channels = 0;
    unsigned SamplesPerSec = 0;
    unsigned BitsPerSample = 0;
    unsigned BlockAlign = 0;       // bytes per frame
    std::size_t DataOffset = 0;    // first sample byte in the file
    std::size_t DataBytes = 0;     // whole frames only
    // Playing time in milliseconds (rounded down).
    unsigned DurationMs() const;
};
// Checks a wave file image; false with a reason in Error when it cannot be
// played. Never reads outside Data.
bool ParseWave(const std::uint8_t* Data, std::size_t Size, TWaveFormat& Format, std::string& Error);
// Files above this size are refused without being read.
constexpr std::size_t MaxWaveFileBytes = 64u * 1024u * 1024u;

// ---------------------------------------------------------------------------
// The multimedia timer: timeSetEvent calls Callback(Id, 0, User, 0, 0) after
// Delay ms (1..1000000), once or (TIME_PERIODIC) every Delay ms. The timers run
// on a thread of the layer against absolute deadlines on the monotonic clock
// (start + n * Delay), so expiries neither drift nor wait for a busy GUI
// thread; the callbacks run on that thread, one after another in deadline
// order, and must not set or kill timers themselves. timeKillEvent returns
// after a running callback of the timer has ended. While the platform's
// timers are driven by hand (TestSeams::SetManualTimers), a timer set then
// runs on a window timer on the GUI thread (timeEventWindowTimer names it).
// ---------------------------------------------------------------------------
using MMRESULT = UINT;
constexpr MMRESULT TIMERR_NOERROR = 0, MMSYSERR_INVALPARAM = 11, TIMERR_NOCANDO = 97;
constexpr UINT TIME_ONESHOT = 0, TIME_PERIODIC = 1;
using LPTIMECALLBACK = void (*)(UINT Id, UINT Msg, UINT_PTR User, UINT_PTR, UINT_PTR);

// The shortest and the longest period in ms.
struct TIMECAPS {
    UINT wPeriodMin = 0;
    UINT wPeriodMax = 0;
};
MMRESULT timeGetDevCaps(TIMECAPS* Caps, UINT Size);
MMRESULT timeBeginPeriod(UINT Period);
MMRESULT timeEndPeriod(UINT Period);
// Milliseconds on the monotonic clock (GetTickCount).
DWORD timeGetTime();
// The timer's id, 0 when refused (a delay out of range, no callback).
UINT timeSetEvent(UINT Delay, UINT Resolution, LPTIMECALLBACK Callback, UINT_PTR User, UINT Flags);
MMRESULT timeKillEvent(UINT Id);
UINT_PTR timeEventWindowTimer(UINT Id);

namespace SoundSeams {
// The ALSA device sounds go to ("default" unless set; "null" plays silently
// at the pace of the sound).
void SetDevice(const std::string& Name);
std::string Device();
// Every sndPlaySoundA call, in order.
struct TSoundRecord {
    std::string Name;  // "" for a stop
    UINT Flags = 0;
    BOOL Result = FALSE;
};
const std::vector<TSoundRecord>& Plays();
int PlayCount();  // calls with a file name
void ClearPlays();
// An asynchronous sound plays now.
bool Playing();
}  // namespace SoundSeams
