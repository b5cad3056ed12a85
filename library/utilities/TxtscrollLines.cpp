// Txtscroll: the line store and the column helpers.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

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
    if (Size >= 2 * Large) {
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
    const TBufferLine L{uint32_t(Offset), uint32_t(std::min<size_t>(Len, 0xFFFF))};
    AppendBufferLines(&L, 1);
}

void TtsStringList::AppendBufferLines(const TBufferLine* Lines, size_t N) {
    // the count in a local: the entries' byte fields could alias it
    const size_t Count = size_t(FCount);
    if (Count + N > FCap) Grow(std::max(Count + N, FCap * 2));
    TEntry* E = Entries() + Count;
    for (size_t i = 0; i < N; ++i) E[i] = BufferEntry(Lines[i].Offset, Lines[i].Len);
    if (FBufferLines == FCount) FBufferLines = int(Count + N);
    FCount = int(Count + N);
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
