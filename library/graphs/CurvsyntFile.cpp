// TCurveSynth: the "CurveSynth" file of control points.
//
//   header   "CurveSynth|n1|n2|n3|n4@" + byte 26 (the tagged-file layout)
//   records  n1 points of channel 1, then channel 2, 3, 4; 28 bytes each:
//            X and Y as little-endian IEEE doubles, 12 bytes without meaning
//            (written as zeros, ignored when read)
#include <cstdint>
#include <cstring>

#include "Curvsynt.h"
#include "SysUtils.h"
#include "TaggedDataFile.h"

namespace {
const char* const CurveTag = "CurveSynth";
constexpr int CurveFields = 4;
constexpr size_t RecordSize = 28;

void PutDouble(Byte* P, Double V) {
    uint64_t U = 0;
    std::memcpy(&U, &V, 8);
    for (int k = 0; k < 8; ++k) P[k] = Byte(U >> (8 * k));
}

Double GetDouble(const Byte* P) {
    uint64_t U = 0;
    for (int k = 0; k < 8; ++k) U |= uint64_t(P[k]) << (8 * k);
    Double V = 0;
    std::memcpy(&V, &U, 8);
    return V;
}

// Reads the counts and every record; only the first 30 points of a channel
// are kept (the rest are read and dropped).
bool ReadCurveSynth(TTaggedReader& R, TCurveFileData& D) {
    for (int c = 0; c < CurveFields; ++c)
        if (!R.FieldInt(c, D.Count[size_t(c)])) return false;
    Byte Rec[RecordSize];
    for (int c = 0; c < CurveFields; ++c) {
        for (Integer i = 1; i <= D.Count[size_t(c)]; ++i) {
            if (!R.Read(Rec, RecordSize)) return false;
            if (i > TCurveSynth::MaxCurvPts) continue;
            RXYCoord P;
            P.X = GetDouble(Rec);
            P.Y = GetDouble(Rec + 8);
            D.Points[size_t(c)].push_back(P);
        }
    }
    R.Close();  // bytes after the records are ignored
    return true;
}
}  // namespace

bool LoadCurveSynthBytes(const Byte* Bytes, size_t Size, const std::string& Name, TCurveFileData& Data) {
    TTaggedReader R(CurveTag, CurveFields);
    if (!R.OpenBytes(Bytes, Size, Name)) return false;
    return ReadCurveSynth(R, Data);
}

Boolean TCurveSynth::LoadFromFile(const std::string& FileName) {
    // The whole file is read and checked first: a damaged one changes nothing.
    TCurveFileData D;
    {
        TTaggedReader R(CurveTag, CurveFields);
        if (!R.Open(FileName)) return false;
        if (!ReadCurveSynth(R, D)) return false;
    }
    for (int c = 1; c <= MaxChannels; ++c) {
        const Integer N = D.Count[size_t(c - 1)];
        if (N <= 0) continue;  // the channel keeps its points and count
        const auto& Pts = D.Points[size_t(c - 1)];
        // In file order, so the X succession limits each point against the
        // one read before it and the old one after it.
        for (size_t i = 0; i < Pts.size(); ++i) SetChBuff(c, Integer(i + 1), Pts[i].X, Pts[i].Y);
        FCh[size_t(c - 1)].CurvPts = N;  // as it stands, without the setter's work
    }
    return true;
}

Boolean TCurveSynth::SaveToFile(const std::string& FileName) {
    // A count above 30 (only a file gives one) is saved as the 30 points
    // the channel holds.
    std::array<Integer, MaxChannels> Counts{};
    TTaggedHeader H(CurveTag);
    for (int c = 0; c < MaxChannels; ++c) {
        Counts[size_t(c)] = UsedPts(FCh[size_t(c)]);
        H.AddInt(FCh[size_t(c)].CurvPts > MaxCurvPts ? MaxCurvPts : FCh[size_t(c)].CurvPts);
    }
    std::vector<Byte> Records;
    for (int c = 0; c < MaxChannels; ++c) {
        for (Integer i = 1; i <= Counts[size_t(c)]; ++i) {
            const RXYCoord& P = FCh[size_t(c)].Ctrl[size_t(i - 1)];
            Byte Rec[RecordSize] = {};
            PutDouble(Rec, P.X);
            PutDouble(Rec + 8, P.Y);
            Records.insert(Records.end(), Rec, Rec + RecordSize);
        }
    }
    TTaggedWriter W;
    if (!W.Create(FileName, H)) return false;
    if (!Records.empty()) W.Write(Records.data(), Records.size());
    W.Close();
    return true;
}
