// Txtscroll: the line store (buffer, entries, the splitter that reads a
// file's lines out of its buffer) and the column helpers.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "Txtscroll.h"

// --- TtsStringList -----------------------------------------------------------

char* TtsStringList::EmptyText() {
    static char Empty[1] = {0};
    return Empty;
}

void TtsStringList::Store(TEntry& E, const char* Text, size_t Len) {
    // The length field is 16 bits wide: a longer text is cut rather than
    // wrapped round (the scroller keeps lines far shorter anyway).
    if (Len > 0xFFFF) Len = 0xFFFF;
    if (!Text || Len == 0) {
        E.Kind = kEmpty;
        E.Len = 0;
        return;
    }
    std::unique_ptr<char[]> B(new char[Len + 1]);
    std::memcpy(B.get(), Text, Len);
    B[Len] = 0;
    if (E.Kind == kOwn) {
        FOwn[E.Pos] = std::move(B);  // the line's block is replaced
    } else {
        E.Pos = uint32_t(FOwn.size());
        FOwn.push_back(std::move(B));
    }
    E.Kind = kOwn;
    E.Len = uint16_t(Len);
}

void TtsBufferFree::operator()(char* P) const {
    if (MapLen) ::munmap(P, MapLen);
    else delete[] P;
}

TtsStringList::TBuffer TtsStringList::NewBuffer(size_t Size) {
    constexpr size_t Large = size_t(2) << 20;  // the large page
    if (Size >= 16 * Large) {  // what the heap would map on its own as well
        // mapped one large page more than needed and cut to a boundary of one
        const size_t Len = (Size + 4095) & ~size_t(4095);
        void* M = ::mmap(nullptr, Len + Large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (M != MAP_FAILED) {
            char* const Raw = static_cast<char*>(M);
            char* const P = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(Raw) + Large - 1) & ~(Large - 1));
            if (P > Raw) ::munmap(Raw, size_t(P - Raw));
            if (Raw + Len + Large > P + Len) ::munmap(P + Len, size_t(Raw + Len + Large - (P + Len)));
            ::madvise(P, Len, MADV_HUGEPAGE);  // a hint: without large pages it is an ordinary mapping
            return TBuffer(P, TtsBufferFree{Len});
        }
    }
    return TBuffer(new char[Size]);
}

void TtsStringList::Grow(size_t Cap) {
    const size_t Bytes = Cap * sizeof(TEntry);
    if (FEntries && FEntries.get_deleter().MapLen) {
        // a mapped room is moved by its pages, not copied
        const size_t Len = (Bytes + 4095) & ~size_t(4095);
        void* M = ::mremap(FEntries.get(), FEntries.get_deleter().MapLen, Len, MREMAP_MAYMOVE);
        if (M == MAP_FAILED) throw std::bad_alloc();
        FEntries.release();
        FEntries = TBuffer(static_cast<char*>(M), TtsBufferFree{Len});
    } else {
        TBuffer N = NewBuffer(Bytes);
        if (FCount) std::memcpy(N.get(), FEntries.get(), size_t(FCount) * sizeof(TEntry));
        FEntries = std::move(N);
    }
    FCap = Cap;
}

void TtsStringList::Append(const char* Text, size_t Len) {
    TEntry E{0, 0, kEmpty, 0};
    Store(E, Text, Len);
    Push(E);
}

void TtsStringList::AppendInBuffer(size_t Offset, size_t Len) {
    if (FCount == FBufferLines) ++FBufferLines;
    Push(BufferEntry(Offset, Len));
}

const char* TtsStringList::Text(int Index, int& Len) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    const TEntry& E = At(Index);
    Len = E.Len;
    switch (E.Kind) {
        case kBuffer: return FBuf.get() + E.Pos;
        case kOwn: return FOwn[E.Pos].get();
        default: return EmptyText();
    }
}

char* TtsStringList::MutableText(int Index) {
    if (Index < 0 || Index >= Count()) return nullptr;
    const TEntry& E = At(Index);
    switch (E.Kind) {
        case kBuffer: return FBuf.get() + E.Pos;
        case kOwn: return FOwn[E.Pos].get();
        default: return nullptr;
    }
}

void TtsStringList::SetText(int Index, const char* Text, size_t Len) {
    if (Index < 0 || Index >= Count()) return;
    TEntry& E = At(Index);
    if (E.Kind == kBuffer && Len <= E.Len && (Len == 0 || Text)) {
        // fits where it is
        char* T = FBuf.get() + E.Pos;
        if (Len) std::memmove(T, Text, Len);
        T[Len] = 0;
        E.Len = uint16_t(Len);
        if (Len == 0) E.Kind = kEmpty;
        return;
    }
    const bool WasOwn = E.Kind == kOwn;
    Store(E, Text, Len);
    if (!WasOwn && E.Kind == kOwn && Index < FBufferLines) {
        // its offset is gone: the line no longer belongs to a run of the buffer
        FMoved.insert(std::lower_bound(FMoved.begin(), FMoved.end(), Index), Index);
    }
}

bool TtsStringList::Marker(int Index) const { return Index >= 0 && Index < Count() && At(Index).Marker != 0; }

void TtsStringList::SetMarker(int Index, bool Value) {
    if (Index >= 0 && Index < Count()) At(Index).Marker = Value ? 1 : 0;
}

int TtsStringList::BufferRunEnd(int First) const {
    if (First < 0 || First >= FBufferLines) return -1;
    auto It = std::lower_bound(FMoved.begin(), FMoved.end(), First);
    if (It != FMoved.end() && *It == First) return -1;
    return It == FMoved.end() ? FBufferLines - 1 : *It - 1;
}

int TtsStringList::LineAtOffset(int First, int Last, size_t Pos) const {
    int lo = First, hi = Last;
    while (lo < hi) {  // the last line starting at or before Pos
        const int mid = lo + (hi - lo + 1) / 2;
        if (At(mid).Pos <= Pos) lo = mid;
        else hi = mid - 1;
    }
    const TEntry& E = At(lo);
    return (E.Kind == kBuffer && E.Pos <= Pos && Pos < size_t(E.Pos) + E.Len) ? lo : -1;
}

namespace {

// The line ends among Windows blocks of 64 bytes from P, found in two passes:
// masks of the blocks (one bit a byte), then the list of their positions.
// A line end is an LF or a CR, but not the LF of a CR LF (AfterCR: the byte
// before P is a CR; it is left telling the same of the byte after the last
// block).
struct TLineEnds {
    size_t Count = 0;        // entries in Ends: offset from P, top bit set when the next line starts one byte later
    bool FirstSkip = false;  // P[0] is the LF of a CR LF
    bool Zero = false;       // a zero byte was seen
};
using TLineEndsFn = TLineEnds (*)(const char* P, size_t Windows, uint32_t* Ends, bool& AfterCR);
constexpr size_t kEndsBatch = 128;               // blocks at a time
constexpr size_t kEndsRoom = 64 * kEndsBatch + 4;  // room for the list

inline void PutMasks(uint64_t LF, uint64_t CR, uint64_t& End, uint64_t& Skip, uint64_t& Carry) {
    Skip = LF & (CR << 1 | Carry);
    Carry = CR >> 63;
    End = (LF | CR) & ~Skip;
}

// The positions of the bits, four written for a block whether there are that
// many or not (Ends holds 4 more).
inline __attribute__((always_inline)) size_t ListEnds(const uint64_t* M, const uint64_t* Skip, size_t Windows,
                                                      uint32_t* Ends) {
    size_t N = 0;
    for (size_t w = 0; w < Windows; ++w) {
        uint64_t E = M[w];
        // whose next byte is the skipped LF
        const uint64_t Next = Skip[w] >> 1 | (w + 1 < Windows ? Skip[w + 1] << 63 : 0);
        const uint32_t Base = uint32_t(64 * w);
        const size_t Cnt = size_t(__builtin_popcountll(E));
        uint32_t* O = Ends + N;
        auto Put = [&](size_t k) {
            const unsigned Bit = unsigned(__builtin_ctzll(E | uint64_t(1) << 63));
            O[k] = (Base + Bit) | uint32_t(Next >> Bit & 1) << 31;
            E &= E - 1;
        };
        Put(0);
        Put(1);
        Put(2);
        Put(3);
        for (size_t k = 4; k < Cnt; ++k) Put(k);
        N += Cnt;
    }
    return N;
}

TLineEnds LineEndsPlain(const char* P, size_t Windows, uint32_t* Ends, bool& AfterCR) {
    uint64_t M[kEndsBatch], Skip[kEndsBatch];
    uint64_t Carry = AfterCR;
    TLineEnds R;
    for (size_t w = 0; w < Windows; ++w) {
        const char* const Q = P + 64 * w;
        uint64_t LF = 0, CR = 0;
#if defined(__SSE2__)
        const __m128i Z = _mm_setzero_si128(), L = _mm_set1_epi8('\n'), C = _mm_set1_epi8('\r');
        __m128i AnyZero = Z;
        for (int k = 0; k < 4; ++k) {
            const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Q + 16 * k));
            LF |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(V, L)))) << (16 * k);
            CR |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(V, C)))) << (16 * k);
            AnyZero = _mm_or_si128(AnyZero, _mm_cmpeq_epi8(V, Z));
        }
        R.Zero |= _mm_movemask_epi8(AnyZero) != 0;
#else
        for (int i = 0; i < 64; ++i) {
            LF |= uint64_t(Q[i] == '\n') << i;
            CR |= uint64_t(Q[i] == '\r') << i;
            R.Zero |= Q[i] == 0;
        }
#endif
        PutMasks(LF, CR, M[w], Skip[w], Carry);
    }
    AfterCR = Carry != 0;
    R.FirstSkip = Windows && (Skip[0] & 1);
    R.Count = ListEnds(M, Skip, Windows, Ends);
    return R;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2,bmi,popcnt"))) TLineEnds LineEndsAvx2(const char* P, size_t Windows, uint32_t* Ends,
                                                                  bool& AfterCR) {
    uint64_t M[kEndsBatch], Skip[kEndsBatch];
    uint64_t Carry = AfterCR;
    const __m256i Z = _mm256_setzero_si256(), L = _mm256_set1_epi8('\n'), C = _mm256_set1_epi8('\r');
    __m256i AnyZero = Z;
    for (size_t w = 0; w < Windows; ++w) {
        const char* const Q = P + 64 * w;
        const __m256i V0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Q));
        const __m256i V1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Q + 32));
        const uint64_t LF = uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(V0, L)))) |
                            uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(V1, L)))) << 32;
        const uint64_t CR = uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(V0, C)))) |
                            uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(V1, C)))) << 32;
        AnyZero = _mm256_or_si256(AnyZero, _mm256_or_si256(_mm256_cmpeq_epi8(V0, Z), _mm256_cmpeq_epi8(V1, Z)));
        PutMasks(LF, CR, M[w], Skip[w], Carry);
    }
    AfterCR = Carry != 0;
    TLineEnds R;
    R.Zero = !_mm256_testz_si256(AnyZero, AnyZero);
    R.FirstSkip = Windows && (Skip[0] & 1);
    R.Count = ListEnds(M, Skip, Windows, Ends);
    return R;
}
#endif

TLineEndsFn ChooseLineEnds() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();  // this runs among the static initialisers
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt"))
        return LineEndsAvx2;
#endif
    return LineEndsPlain;
}
const TLineEndsFn FindLineEnds = ChooseLineEnds();

}  // namespace

TtsStringList::TSplitter::TSplitter(TtsStringList& Store, char NonHex, size_t From)
    : FStore(Store), FNonHex(NonHex), FScanned(From), FStart(From) {}

void TtsStringList::TSplitter::RunTo(char* B, size_t Upto) {
    Run(B, Upto);
    for (size_t At = FScanned; At < Upto; ++At) {
        const char C = B[At];
        if (C == 0) {
            B[At] = FNonHex;
            FIncomplete = true;
        } else if (C == '\n' && FAfterCR) {
            FStart = At + 1;
        } else if (C == '\n' || C == '\r') {
            EndLine(B, At);
        }
        FAfterCR = C == '\r';
    }
    if (Upto > FScanned) FScanned = Upto;
}

void TtsStringList::TSplitter::ContinueFrom(const TSplitter& Tail) {
    FScanned = Tail.FScanned;
    FStart = Tail.FStart;
    FAfterCR = Tail.FAfterCR;
    FIncomplete = FIncomplete || Tail.FIncomplete;
}

void TtsStringList::AppendBufferLines(const TtsStringList& Other) {
    if (!Other.FCount) return;
    const size_t N = size_t(FCount) + size_t(Other.FCount);
    if (N > FCap) Grow(std::max(N, FCap * 2));
    std::memcpy(Entries() + FCount, Other.Entries(), size_t(Other.FCount) * sizeof(TEntry));
    if (FBufferLines == FCount) FBufferLines = int(N);
    FCount = int(N);
}

void TtsStringList::TSplitter::Run(char* B, size_t Avail) {
    // the state in locals: the byte stores below could alias members
    size_t At = FScanned, Start = FStart;
    bool AfterCR = FAfterCR, Incomplete = FIncomplete;
    const char NonHex = FNonHex;
    uint32_t Ends[kEndsRoom];
    while (At + 64 <= Avail) {
        const size_t W = std::min(kEndsBatch, (Avail - At) / 64);
        const TLineEnds L = FindLineEnds(B + At, W, Ends, AfterCR);
        if (L.Zero) {
            // zero bytes become the substitute character (after the line ends
            // were found: it might be a line end character)
            char* P = B + At;
            char* const End = P + 64 * W;
            while ((P = static_cast<char*>(std::memchr(P, 0, size_t(End - P))))) *P++ = NonHex;
            Incomplete = true;
        }
        size_t Count = size_t(FStore.FCount);
        if (Count + L.Count > FStore.FCap) FStore.Grow(std::max(Count + L.Count, FStore.FCap * 2));
        TEntry* const E = FStore.Entries();
        Start += L.FirstSkip;  // the CR ended the last batch
        for (size_t i = 0; i < L.Count; ++i) {
            const size_t End = At + (Ends[i] & 0x7FFFFFFF);
            size_t Len = End - Start;
            if (Len > size_t(tsMaxLineLen)) {
                Len = tsMaxLineLen;
                Incomplete = true;
            }
            B[Start + Len] = 0;  // over the line end or a cut-off byte
            E[Count++] = TEntry{uint32_t(Start), uint16_t(Len), uint8_t(Len ? kBuffer : kEmpty), 0};
            Start = End + 1 + (Ends[i] >> 31);
        }
        if (FStore.FBufferLines == FStore.FCount) FStore.FBufferLines = int(Count);
        FStore.FCount = int(Count);
        At += 64 * W;
    }
    FScanned = At;
    FStart = Start;
    FAfterCR = AfterCR;
    FIncomplete = Incomplete;
}

bool TtsStringList::TSplitter::Finish(char* B, size_t Size) {
    RunTo(B, Size);
    if (FStart < Size) EndLine(B, Size);
    return FIncomplete;
}

void TtsStringList::TSplitter::EndLine(char* B, size_t End) {
    size_t Len = End - FStart;
    if (Len > size_t(tsMaxLineLen)) {
        Len = tsMaxLineLen;
        FIncomplete = true;
    }
    B[FStart + Len] = 0;  // over the line end, a cut-off byte or the byte after the file
    FStore.AppendInBuffer(FStart, Len);
    FStart = End + 1;
}

// --- column helpers ----------------------------------------------------------

void ExpandTabText(char* Dest, const char* Src, int TabSize) {
    if (TabSize <= 0) {
        *Dest = 0;
        return;
    }
    int c = 0;
    for (; *Src; ++Src) {
        if (*Src == 9) {
            int n = TabSize - (c % TabSize);
            for (int k = 0; k < n; ++k) *Dest++ = ' ';
            c += n;
        } else {
            *Dest++ = *Src;
            ++c;
        }
    }
    *Dest = 0;
}

int ExpandedLength(const char* Text, int TabSize) {
    if (TabSize <= 0) return 0;
    int c = 0;
    for (; *Text; ++Text) c = (*Text == 9) ? (c / TabSize + 1) * TabSize : c + 1;
    return c;
}

int IndexToDisplay(const char* Text, int Index, int TabSize) {
    Index = static_cast<uint16_t>(Index);
    if (TabSize <= 0) TabSize = 1;  // a TAB size of 0 would divide by zero
    int c = 0;
    for (int i = 0; i < Index && Text[i]; ++i) c = (Text[i] == 9) ? (c / TabSize + 1) * TabSize : c + 1;
    return c;
}

int DisplayToIndex(const char* Text, int Col, int TabSize) {
    Col = static_cast<uint16_t>(Col);
    if (TabSize <= 0) TabSize = 1;
    int c = 0, i = 0;
    while (c < Col) {
        if (!Text[i]) return i;
        int n = (Text[i] == 9) ? (c / TabSize + 1) * TabSize : c + 1;
        if (n > Col) return i;  // inside a TAB: the TAB itself
        c = n;
        ++i;
    }
    return i;
}

bool LineHasTab(const char* Text, int Len) {
    if (Len == 0) return true;
    for (int i = 0; i < Len; ++i)
        if (Text[i] == 9) return true;
    return false;
}

bool IsWordChar(char C) {
    const unsigned char u = static_cast<unsigned char>(C);
    return u == '$' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

void ReplaceUnprintable(char* Buf, int MaxLen, unsigned char First, char Replacement, unsigned char Last) {
    for (int i = 0; i < MaxLen && Buf[i]; ++i) {
        const unsigned char u = static_cast<unsigned char>(Buf[i]);
        if (u < First || u > Last) Buf[i] = Replacement;
    }
}
