// TOscillo: the "Oscillo" measurement file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Oscillo.h"
#include "SysUtils.h"
#include "TaggedDataFile.h"

namespace {
const char* const OscilloTag = "Oscillo";
constexpr int OscilloFields = 6;
constexpr size_t RecordSize = 16;
// The limits of the TimeBase setter: every oscilloscope writes a time base
// inside them, and the buffer's times stay finite within them.
constexpr Double MinTimeBase = 1e-8;
constexpr Double MaxTimeBase = 100.0;

void PutSingle(Byte* P, Single V) {
    uint32_t U = 0;
    std::memcpy(&U, &V, 4);
    for (int k = 0; k < 4; ++k) P[k] = Byte(U >> (8 * k));
}

Single GetSingle(const Byte* P) {
    const uint32_t U = uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
    Single V = 0;
    std::memcpy(&V, &U, 4);
    return V;
}
}  // namespace

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
bool ReadOscillo(TTaggedReader& R, Integer MinLen, TOscilloData& Data) {
    TOscilloData D;
    if (!R.FieldFloat(0, D.TimeBase)) return false;
    for (int n = 0; n < 4; ++n)
        if (!R.FieldFloat(1 + n, D.Gains[size_t(n)])) return false;
    Integer Len = 0;
    if (!R.FieldInt(5, Len)) return false;
    // Numbers no oscilloscope writes and none can draw or read out with: a
    // time base that places no sample in time (the visible samples are
    // counted by dividing by it), an infinity or no number at all.
    if (!std::isfinite(D.TimeBase) || D.TimeBase < MinTimeBase || D.TimeBase > MaxTimeBase) return R.Fail();
    for (Double G : D.Gains)
        if (!std::isfinite(G)) return R.Fail();
    // The length the buffer takes, as its setter holds it.
    D.Len = std::clamp<Integer>(Len, std::min(MinLen, TOscillo::MaxBufferLen), TOscillo::MaxBufferLen);
    std::vector<Byte> Records(size_t(D.Len) * RecordSize);
    if (!R.Read(Records.data(), Records.size())) return false;
    R.Close();  // records beyond the buffer's length are not read
    D.Samples.resize(size_t(D.Len));
    for (size_t i = 0; i < D.Samples.size(); ++i)
        for (int k = 0; k < 4; ++k) D.Samples[i][size_t(k)] = GetSingle(Records.data() + i * RecordSize + 4 * k);
    Data = std::move(D);
    return true;
}

bool LoadOscilloBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer MinLen, TOscilloData& Data) {
    TTaggedReader R(OscilloTag, OscilloFields);
    if (!R.OpenBytes(Bytes, Size, Name)) return false;
    return ReadOscillo(R, MinLen, Data);
}

Boolean TOscillo::LoadFromFile(const std::string& FileName) {
    // The whole file is read first: a damaged one changes nothing.
    TOscilloData F;
    {
        TTaggedReader R(OscilloTag, OscilloFields);
        if (!R.Open(FileName)) return false;
        if (!ReadOscillo(R, FSamplesXdiv * FAxisX.ScalaPart, F)) return false;
    }
    TakeFile(F);
    return true;
}

void TOscillo::TakeFile(const TOscilloData& F) {
    // The file replaces what runs now: a recording would otherwise go on
    // storing into the file's samples.
    if (FRecStart) {
        FRecStart = false;
        CrosshairsAfresh();
    }
    SetBufferLen(F.Len);
    FBufTimeBase = F.TimeBase;
    for (int n = 0; n < 4; ++n) FBufGain[size_t(n)] = F.Gains[size_t(n)];
    SetZoomFull(true);
    ViewReset();
    FZoomWindow = {FXSpan / 10, FXEnd - FXSpan / 10, FYTop - FYRange / 10, FYTop - FYRange + FYRange / 10};
    FFirstVisible = 0;
    FLastVisible = FAxisX.ScalaPart * FSamplesXdiv - 1;
    Canvas()->Pen()->SetStyle(psSolid);
    Canvas()->Pen()->SetMode(pmCopy);
    // The readouts say the file's time base and gains before its samples are drawn.
    ShowPos();
    for (const auto& S : F.Samples) SetBuffer(S[0], S[1], S[2], S[3]);
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
Boolean TOscillo::SaveToFile(const std::string& FileName) {
    // The time base and gains the samples were recorded with (or loaded
    // with), so that the file reads back as it was measured.
    TTaggedHeader H(OscilloTag);
    H.AddFloat(FBufTimeBase);
    for (int n = 0; n < 4; ++n) H.AddFloat(FBufGain[size_t(n)]);
    H.AddInt(FBufferLen);
    std::vector<Byte> Records(size_t(FBufferLen) * RecordSize);
    for (Integer i = 0; i < FBufferLen; ++i)
        for (int k = 0; k < 4; ++k) PutSingle(Records.data() + size_t(i) * RecordSize + 4 * k, FBuf[size_t(k)][size_t(i)]);
    TTaggedWriter W;
    if (!W.Create(FileName, H)) return false;
    W.Write(Records.data(), Records.size());
    W.Close();
    return true;
}
