// TLogic's sample buffer and its "BitProbe" sample file.
#include <algorithm>
#include <cmath>
#include <new>

#include "Dispdig.h"

// ---------------------------------------------------------------------------
// TLogicBuffer
// ---------------------------------------------------------------------------
TLogicBuffer::TLogicBuffer() : FBytes(4000, 0) { SetLogSize(Size32); }

// Leaves the bytes as they are and only changes how they are read: 4000 bytes count as 4000, 2000
// or 1000 samples. Left-over bytes that do not fill a sample are not counted.
void TLogicBuffer::SetLogSize(TLogSize Value) {
    FLogSize = Value;
    int width = Value == Size8 ? 1 : Value == Size16 ? 2 : 4;
    FCount = int(FBytes.size()) / width;
}

// Tests set it to make the next allocations of a buffer fail.
int LogicFailAllocations = 0;

// On success the buffer holds zeros only; the old samples are not carried over. On failure it
// returns false with the text in Error, and the old contents and count remain valid.
bool TLogicBuffer::Resize(int Bytes, std::string& Error) {
    Bytes = std::clamp(Bytes, MinSize, MaxSize);
    try {
        if (LogicFailAllocations > 0) {
            --LogicFailAllocations;
            throw std::bad_alloc();
        }
        // The new block is built aside and swapped in only once it exists, so an exception here
        // cannot damage the current buffer.
        std::vector<Byte> fresh(size_t(Bytes), 0);
        FBytes.swap(fresh);
    } catch (const std::bad_alloc&) {
        Error = EOutOfMemory("Out of memory").Message();
        return false;
    }
    // FCount still belongs to the old size until this call derives it again.
    SetLogSize(FLogSize);
    return true;
}

// Takes the vector over as it is, without the size limits that Resize applies.
void TLogicBuffer::Assign(std::vector<Byte>&& Bytes) {
    FBytes = std::move(Bytes);
    SetLogSize(FLogSize);
}

// Stores the low byte first. Bits above the sample width are dropped, so 0x1234 is kept as 0x34
// with Size8, and an index outside the buffer is ignored.
void TLogicBuffer::Set(int Index, Integer Value) {
    if (Index < 0 || Index >= FCount) return;
    uint32_t v = uint32_t(Value);
    switch (FLogSize) {
        case Size8:
            FBytes[size_t(Index)] = Byte(v);
            break;
        case Size16: {
            size_t p = size_t(Index) * 2;
            FBytes[p] = Byte(v);
            FBytes[p + 1] = Byte(v >> 8);
            break;
        }
        case Size32: {
            size_t p = size_t(Index) * 4;
            for (int k = 0; k < 4; ++k) FBytes[p + k] = Byte(v >> (8 * k));
            break;
        }
    }
}

// The inverse of Set. Samples of 8 and 16 bits come back unsigned, 0xFF as 255, while a 32-bit
// sample with its top bit set comes back negative. An index outside the buffer reads as 0.
Integer TLogicBuffer::Get(int Index) const {
    if (Index < 0 || Index >= FCount) return 0;
    switch (FLogSize) {
        case Size8:
            return FBytes[size_t(Index)];
        case Size16: {
            size_t p = size_t(Index) * 2;
            return Integer(FBytes[p] | (FBytes[p + 1] << 8));
        }
        case Size32:
        default: {
            size_t p = size_t(Index) * 4;
            uint32_t v = uint32_t(FBytes[p]) | uint32_t(FBytes[p + 1]) << 8 |
                         uint32_t(FBytes[p + 2]) << 16 | uint32_t(FBytes[p + 3]) << 24;
            return Integer(v);
        }
    }
}

// The rightmost character of a full pattern stands for bit 0, and a short pattern is filled with
// don't-cares on the left. "10x" thus demands bit 2 set and bit 1 clear, giving FMask = 6 and
// FValue = 4. Characters other than 0 and 1 leave their bit out of the mask, and those after the
// 32nd have no effect.
void TLogicBuffer::SetPattern(const std::string& Pattern) {
    std::string w = Pattern;
    if (w.size() < 32) w.insert(0, 32 - w.size(), 'x');
    FMask = FValue = 0;
    for (int k = 0; k < 32; ++k) {
        uint32_t bit = uint32_t(1) << (31 - k);
        if (w[size_t(k)] == '0') {
            FMask |= bit;
        } else if (w[size_t(k)] == '1') {
            FMask |= bit;
            FValue |= bit;
        }
    }
}

// FValue has bits only where FMask has them, so a pattern without any 0 or 1 matches every sample.
bool TLogicBuffer::Matches(int Index) const { return (uint32_t(Get(Index)) & FMask) == FValue; }

int TLogicBuffer::FindMatch(int From) const {
    // From the start position up to the last sample; no wrap-around, so a
    // caller stepping on with result + 1 comes to an end.
    for (int i = std::max(0, From); i < FCount; ++i)
        if (Matches(i)) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The "BitProbe" file
// ---------------------------------------------------------------------------
namespace {
const char* const BitProbeTag = "BitProbe";
// Must equal the number of fields SaveBitProbe adds to the header; ReadBitProbe fetches them by
// index, so their order is part of the format too.
constexpr int BitProbeFields = 4;
}  // namespace

bool SaveBitProbe(const std::string& FileName, const TBitProbeData& Data) {
    TTaggedHeader header(BitProbeTag);
    header.AddFloat(Data.TimeBase)
        .AddFloat(Double(Data.TriggerPos))
        .AddInt(Integer(Data.LogSize))
        .AddInt(Data.BufferSize);
    TTaggedWriter w;
    if (!w.Create(FileName, header)) return false;
    for (int ch = 0; ch < 32; ++ch) {
        std::string name = Data.Names[size_t(ch)];
        if (name.empty()) name = "Chan " + IntToStr(ch);
        std::string bytes = Utf8ToAnsi(name);
        // The length is stored in a single byte. The cut is made after the conversion because the
        // stored length counts ANSI bytes, not UTF-8 ones.
        if (bytes.size() > 255) bytes.resize(255);
        w.WriteByte(Byte(bytes.size()));
        w.Write(bytes.data(), bytes.size());
    }
    // Exactly BufferSize bytes, whatever the caller's vector holds.
    std::vector<Byte> samples = Data.Samples;
    samples.resize(size_t(std::max(0, Data.BufferSize)), 0);
    w.Write(samples.data(), samples.size());
    w.Close();
    return true;
}

// Everything is read into a local record and moved to Data at the very end, so a failed read
// leaves the caller's data untouched.
bool ReadBitProbe(TTaggedReader& R, TBitProbeData& Data) {
    TBitProbeData d;
    Integer width = 0;
    if (!R.FieldFloat(0, d.TimeBase) || !R.FieldInt(1, d.TriggerPos) || !R.FieldInt(2, width) ||
        !R.FieldInt(3, d.BufferSize))
        return false;
    width &= 0xFF;
    // A width outside the enumeration and a time base that cannot place a
    // sample in time are damage, not values to carry on with.
    if (width > Integer(Size32)) return R.Fail();
    if (!(d.TimeBase > 0) || !std::isfinite(d.TimeBase)) return R.Fail();
    d.LogSize = TLogSize(width);
    // Limits the size before the sample vector is allocated from it, so a wild number in the file
    // cannot ask for a huge block.
    d.BufferSize = std::clamp(d.BufferSize, TLogicBuffer::MinSize, TLogicBuffer::MaxSize);

    for (int ch = 0; ch < 32; ++ch) {
        Byte n = 0;
        // Each name is one length byte followed by that many characters; a length of 0 gives an
        // empty name.
        if (!R.ReadByte(n)) return false;
        std::string bytes(n, '\0');
        if (!R.Read(bytes.data(), n)) return false;
        d.Names[size_t(ch)] = AnsiToUtf8(bytes);
    }
    d.Samples.assign(size_t(d.BufferSize), 0);
    if (!R.Read(d.Samples.data(), d.Samples.size())) return false;
    R.Close();  // bytes after the buffer are ignored
    Data = std::move(d);
    return true;
}

bool LoadBitProbe(const std::string& FileName, TBitProbeData& Data) {
    TTaggedReader r(BitProbeTag, BitProbeFields);
    if (!r.Open(FileName)) return false;
    return ReadBitProbe(r, Data);
}

bool LoadBitProbeBytes(const Byte* Bytes, size_t Size, const std::string& Name, TBitProbeData& Data) {
    TTaggedReader r(BitProbeTag, BitProbeFields);
    if (!r.OpenBytes(Bytes, Size, Name)) return false;
    return ReadBitProbe(r, Data);
}
