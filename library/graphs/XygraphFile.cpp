// TxyGraph and TxyGraphN: the "xyGraph" and "xyGraphN" data files.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "SysUtils.h"
#include "TaggedDataFile.h"
#include "Xygraph.h"

namespace {
const char* const XyGraphTag = "xyGraph";
const char* const XyGraphNTag = "xyGraphN";
// A point takes two 4-byte singles, x first and then y. The writer and the reader both step by
// this size.
constexpr size_t PointSize = 8;
// The read buffer stays at or below 4096 * 8 = 32768 bytes, whatever count the header gives.
constexpr Integer PointsPerRead = 4096;

// The channel count alone picks the tag, so a count other than TxyGraphN::ChannelCount is read as
// an "xyGraph" file.
const char* TagFor(Integer Channels) { return Channels == TxyGraphN::ChannelCount ? XyGraphNTag : XyGraphTag; }

// Takes the bit pattern through memcpy and stores the lowest byte first, so the file does not
// depend on the host's byte order: 1.0 has the bits 3F800000 and is written as 00 00 80 3F.
void PutSingle(Byte* P, Single V) {
    uint32_t U = 0;
    std::memcpy(&U, &V, 4);
    for (int k = 0; k < 4; ++k) P[k] = Byte(U >> (8 * k));
}

Single GetSingle(const Byte* P) {
    // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 80
    // or more would be shifted into the sign bit.
    const uint32_t U = uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
    Single V = 0;
    std::memcpy(&V, &U, 4);
    return V;
}

// Writes the file from each channel's points, in channel order.
bool WriteXyFile(const std::string& FileName, const char* Tag, const std::vector<std::vector<xyCoo>>& Chans) {
    TTaggedHeader H(Tag);
    size_t Total = 0;
    for (const auto& C : Chans) {
        // An empty channel gets its 0 too, because the reader finds a channel's count by its
        // position in the header.
        H.AddInt(Integer(C.size()));
        Total += C.size();
    }
    std::vector<Byte> Records(Total * PointSize);
    Byte* P = Records.data();
    for (const auto& C : Chans)
        for (const xyCoo& Pt : C) {
            PutSingle(P, Pt.x);
            PutSingle(P + 4, Pt.y);
            P += PointSize;
        }
    TTaggedWriter W;
    if (!W.Create(FileName, H)) return false;
    W.Write(Records.data(), Records.size());
    W.Close();
    return true;
}
}  // namespace

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
bool ReadXyFile(TTaggedReader& R, Integer Channels, Integer Keep, TxyFileData& Data) {
    // Filled here and moved into Data only at the end, so a failure half way leaves the caller's
    // Data as it was.
    TxyFileData D;
    D.Counts.assign(size_t(Channels), 0);
    D.Points.resize(size_t(Channels));
    for (Integer c = 0; c < Channels; ++c) {
        Integer N = 0;
        if (!R.FieldInt(c, N)) return false;
        // A negative count is taken as an empty channel.
        D.Counts[size_t(c)] = std::max<Integer>(N, 0);
    }
    // Every point is read (a short file is damaged however many of them the
    // channels could keep); the points beyond Keep are dropped.
    Keep = std::max<Integer>(Keep, 0);
    std::vector<Byte> Chunk;
    for (Integer c = 0; c < Channels; ++c) {
        auto& Pts = D.Points[size_t(c)];
        // Limited by Keep, so a huge count in the header reserves no more than the channel can
        // hold.
        Pts.reserve(size_t(std::min(D.Counts[size_t(c)], Keep)));
        // A count of 10000 is read as 4096, 4096 and 1808 points.
        for (Integer Left = D.Counts[size_t(c)]; Left > 0;) {
            const Integer N = std::min(Left, PointsPerRead);
            Chunk.resize(size_t(N) * PointSize);
            if (!R.Read(Chunk.data(), Chunk.size())) return false;
            // Reaching Keep ends the storing but not the reading. With a count of 5000 and Keep
            // 1000, Counts holds 5000 and Points holds 1000 entries.
            for (Integer i = 0; i < N && Integer(Pts.size()) < Keep; ++i) {
                const Byte* P = Chunk.data() + size_t(i) * PointSize;
                Pts.push_back({GetSingle(P), GetSingle(P + 4)});
            }
            Left -= N;
        }
    }
    R.Close();  // bytes after the points are ignored
    Data = std::move(D);
    return true;
}

// Channels sets the expected tag as well as the number of header counts and point blocks.
bool LoadXyFileBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer Channels, Integer Keep,
                     TxyFileData& Data) {
    TTaggedReader R(TagFor(Channels), Channels);
    if (!R.OpenBytes(Bytes, Size, Name)) return false;
    return ReadXyFile(R, Channels, Keep, Data);
}

// ---------------------------------------------------------------------------
// TxyGraph
// ---------------------------------------------------------------------------
Boolean TxyGraph::SaveToFile(const std::string& FileName) {
    std::vector<std::vector<xyCoo>> Chans(MaxChannels);
    for (int c = 1; c <= MaxChannels; ++c) {
        Single X = 0, Y = 0;
        // Channels count from 1, the vectors from 0. The copy ends early at the first point
        // GetChBuff refuses.
        for (Integer i = 0; i < ChanFill(c) && GetChBuff(c, i, X, Y); ++i) Chans[size_t(c - 1)].push_back({X, Y});
    }
    return WriteXyFile(FileName, XyGraphTag, Chans);
}

Boolean TxyGraph::LoadFromFile(const std::string& FileName) {
    // The whole file is read first: a damaged one changes nothing.
    TxyFileData F;
    {
        TTaggedReader R(XyGraphTag, MaxChannels);
        if (!R.Open(FileName)) return false;
        // Keep is the present buffer length: the file's surplus points are dropped and the buffer
        // is not enlarged.
        if (!ReadXyFile(R, MaxChannels, std::clamp<Integer>(FBufferLen, 0, MaxBufferLen), F)) return false;
    }
    SetZoomFull(true);
    for (int c = 1; c <= MaxChannels; ++c) {
        if (F.Counts[size_t(c - 1)] <= 0) continue;  // the channel keeps its points
        if (!ChanEna(c)) SetChanEna(c, true);
        if (TxyBuffer* B = Buf(c)) B->Fill = 0;
        for (const xyCoo& P : F.Points[size_t(c - 1)]) SetChBuff(c, P.x, P.y);
    }
    return true;
}

// ---------------------------------------------------------------------------
// TxyGraphN
// ---------------------------------------------------------------------------
Boolean TxyGraphN::SaveToFile(const std::string& FileName) {
    std::vector<std::vector<xyCoo>> Chans(ChannelCount);
    for (Integer c = 1; c <= ChannelCount; ++c) {
        Single X = 0, Y = 0;
        const Integer Fill = Channel(c)->ChanFill();
        for (Integer i = 0; i < Fill && GetChanBuff(c, i, X, Y); ++i) Chans[size_t(c - 1)].push_back({X, Y});
    }
    return WriteXyFile(FileName, XyGraphNTag, Chans);
}

Boolean TxyGraphN::LoadFromFile(const std::string& FileName) {
    TxyFileData F;
    {
        TTaggedReader R(XyGraphNTag, ChannelCount);
        if (!R.Open(FileName)) return false;
        // As in TxyGraph, nothing in the graph has been touched up to here, so a failed load keeps
        // the recording.
        if (!ReadXyFile(R, ChannelCount, std::clamp<Integer>(FBufferLen, 0, MaxBufferLen), F)) return false;
    }
    SetZoomFull(true);
    for (Integer c = 1; c <= ChannelCount; ++c) {
        // An empty channel in the file keeps its old points and its enabled state.
        if (F.Counts[size_t(c - 1)] <= 0) continue;
        TxyChan* C = Channel(c);
        // Channels above ChanCount are enabled too; ChanCount stays.
        if (!C->ChanEna()) C->SetChanEna(true);
        // SetChanBuff appends at Fill, so without this reset the file's points would follow the
        // old ones, or be refused by a full buffer.
        C->FBuf.Fill = 0;
        for (const xyCoo& P : F.Points[size_t(c - 1)]) SetChanBuff(c, P.x, P.y);
    }
    return true;
}
