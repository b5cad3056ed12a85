// TytGraph: the "ytGraph" data file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "SysUtils.h"
#include "Ytgraph.h"

namespace {
const char* const YtGraphTag = "ytGraph";
constexpr int YtGraphFields = 10;
// The recorder's own wording of the damaged-file report.
const char* const YtGraphCorrupt = " corrupt!";
constexpr size_t RecordSize = 16;
constexpr Integer RecordsPerRead = 4096;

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
bool ReadYtGraph(TTaggedReader& R, Integer Keep, TYtGraphData& Data) {
    TYtGraphData D;
    if (!R.FieldDate(0, D.Date) || !R.FieldInt(1, D.Count)) return false;
    if (D.Count <= 0) return R.Fail();
    const std::string& Axis = R.Fields()[2];
    if (Axis.empty() || (Axis[0] != 'N' && Axis[0] != 'L')) return R.Fail();
    D.NonLinear = Axis[0] == 'N';
    Double* const Numbers[] = {&D.LogStart, &D.LogEnd, &D.LinStart, &D.LinEnd, &D.TimeBase, &D.Start, &D.End};
    for (int i = 0; i < 7; ++i)
        if (!R.FieldFloat(3 + i, *Numbers[i])) return false;
    // Numbers that no recorder writes and none can draw with: a time base
    // that places no sample in time, a logarithmic end that has no decade,
    // an infinity or no number at all.
    for (Double* V : Numbers)
        if (!std::isfinite(*V)) return R.Fail();
    if (!(D.TimeBase > 0) || !(D.LogStart > 0) || !(D.LogEnd > 0)) return R.Fail();

    // Every record is read (a short file is damaged however many of them the
    // ring could keep); only the newest Keep are held.
    const size_t Cap = size_t(std::min<Integer>(std::max<Integer>(Keep, 1), D.Count));
    std::vector<std::array<Single, 4>> Ring(Cap);
    size_t Put = 0;
    std::vector<Byte> Chunk;
    for (Integer Left = D.Count; Left > 0;) {
        const Integer N = std::min(Left, RecordsPerRead);
        Chunk.resize(size_t(N) * RecordSize);
        if (!R.Read(Chunk.data(), Chunk.size())) return false;
        for (Integer i = 0; i < N; ++i) {
            const Byte* P = Chunk.data() + size_t(i) * RecordSize;
            for (int k = 0; k < 4; ++k) Ring[Put][size_t(k)] = GetSingle(P + 4 * k);
            Put = (Put + 1) % Cap;
        }
        Left -= N;
    }
    R.Close();  // bytes after the records are ignored
    std::rotate(Ring.begin(), Ring.begin() + std::ptrdiff_t(Put), Ring.end());
    D.Samples = std::move(Ring);
    Data = std::move(D);
    return true;
}

bool LoadYtGraphBytes(const Byte* Bytes, size_t Size, const std::string& Name, Integer Keep, TYtGraphData& Data) {
    TTaggedReader R(YtGraphTag, YtGraphFields, YtGraphCorrupt);
    if (!R.OpenBytes(Bytes, Size, Name)) return false;
    return ReadYtGraph(R, Keep, Data);
}

Boolean TytGraph::LoadFromFile(const std::string& FileName) {
    // The whole file is read first: a damaged one changes nothing.
    TYtGraphData F;
    {
        TTaggedReader R(YtGraphTag, YtGraphFields, YtGraphCorrupt);
        if (!R.Open(FileName)) return false;
        if (!ReadYtGraph(R, RingLen() - 1, F)) return false;
    }
    TakeFile(F);
    Fire(OnParmChange, this);
    return true;
}

void TytGraph::TakeFile(const TYtGraphData& F) {
    // The file replaces what runs now: a recording is ended first (its
    // samples would otherwise run on into the file's), a replay too.
    if (FStartRec) SetStartRec(false);
    if (FPlaying) EndReplay();

    FTimeBase = F.TimeBase;
    FAxisY.NonLinear = F.NonLinear;
    FAxisY.LogStart = F.LogStart;
    FAxisY.LogEnd = F.LogEnd;
    FAxisY.LinStart = F.LinStart;
    FAxisY.LinEnd = F.LinEnd;

    // Drawn as a live recording when the recorder is shown; otherwise the
    // ring is filled all the same and drawn at the first paint.
    const Boolean Live = !Designing() && FPaintedOnce;
    if (Live) {
        SetStartRec(true);
    } else {
        FBufferFill = 0;
        FRecEnd = 0;
        ParamChange();
        if (FHead >= 0) FCurrent = FHead;
    }
    const Integer Dropped = F.Count - Integer(F.Samples.size());
    FRecordDate = F.Date;
    // The samples the ring cannot keep were the oldest.
    FRecStart = F.Start + Double(Dropped) * FTimeBase;
    FXStart = FRecStart;
    FXEnd = FXStart + FXSpan;
    FDrawCursor = FXStart;
    if (Live) {
        FTimePerDiv = FXSpan / FAxisX.ScalaPart;
        FDivPhase = FTimePerDiv > 0 ? Frac(FXEnd / FTimePerDiv) : 0.0;
        DrawScala();
        DispRefresh();  // the time grid of the file's window
    }
    for (const auto& S : F.Samples) SetBuffer(S[0], S[1], S[2], S[3]);
    if (Live) {
        SetStartRec(false);
    } else {
        FRecEnd = FRecStart + Double(F.Samples.size() - 1) * FTimeBase;
        FSavedDispStart = FXStart;
    }
    FZoomWindow = {FXStart + FXSpan / 10, FXEnd - FXSpan / 10, FYTop - FYRange / 10, FYBottom + FYRange / 10};
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
Boolean TytGraph::SaveToFile(const std::string& FileName) {
    if (FBufferFill <= 0 || FHead < 0) return false;
    TTaggedHeader H(YtGraphTag);
    H.AddDate(FRecordDate)
        .AddInt(FBufferFill)
        .Add(FAxisY.NonLinear ? "N" : "L")
        .AddFloat(FAxisY.LogStart)
        .AddFloat(FAxisY.LogEnd)
        .AddFloat(FAxisY.LinStart)
        .AddFloat(FAxisY.LinEnd)
        .AddFloat(FTimeBase)
        .AddFloat(FRecStart)
        .AddFloat(FRecEnd);
    std::vector<Byte> Records(size_t(FBufferFill) * RecordSize);
    Integer Node = FHead;
    for (Integer i = 0; i < FBufferFill; ++i) {
        Byte* P = Records.data() + size_t(i) * RecordSize;
        for (int k = 0; k < 4; ++k) PutSingle(P + 4 * k, FRing[size_t(Node)].Ch[k]);
        Node = Next(Node);
    }
    TTaggedWriter W;
    if (!W.Create(FileName, H)) return false;
    W.Write(Records.data(), Records.size());
    W.Close();
    return true;
}
