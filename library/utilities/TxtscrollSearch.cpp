// Txtscroll: text search (Boyer-Moore-Horspool per line, case-sensitive
// forward search over the file's buffer) and the masked byte pattern search of
// hex mode.
#include <algorithm>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Txtscroll.h"

namespace {

// The system's ANSI upper-case mapping of Windows-1252 characters.
unsigned char AnsiUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;  // š œ ž
    if (c == 0xFF) return 0x9F;                              // ÿ
    if (c >= 0xE0 && c != 0xF7) return c - 32;              // à .. þ except ÷
    return c;
}

// The first occurrence of Pat (N bytes) in Hay (Len bytes), or nullptr: the
// positions where the pattern's first and last bytes both fit are found
// sixteen at a time, and only those are compared whole.
const char* FindBytes(const char* Hay, size_t Len, const char* Pat, size_t N) {
    if (N == 0 || Len < N) return nullptr;
    if (N == 1) return static_cast<const char*>(std::memchr(Hay, Pat[0], Len));
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i F = _mm_set1_epi8(Pat[0]), L = _mm_set1_epi8(Pat[N - 1]);
    // 16 candidate starts i .. i + 15 while their last bytes lie inside Hay
    for (; i + N - 1 + 16 <= Len; i += 16) {
        const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Hay + i));
        const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Hay + i + N - 1));
        unsigned M = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(A, F), _mm_cmpeq_epi8(B, L))));
        while (M) {
            const size_t k = i + size_t(__builtin_ctz(M));
            if (std::memcmp(Hay + k + 1, Pat + 1, N - 2) == 0) return Hay + k;
            M &= M - 1;
        }
    }
#endif
    for (; i + N <= Len; ++i)
        if (Hay[i] == Pat[0] && Hay[i + N - 1] == Pat[N - 1] && std::memcmp(Hay + i + 1, Pat + 1, N - 2) == 0)
            return Hay + i;
    return nullptr;
}

}  // namespace

void MakeSkipTable(const char* Pattern, unsigned char* Table) {
    const int n = std::min<int>(int(std::strlen(Pattern)), 255);
    std::memset(Table, n, 256);
    for (int i = 0; i <= n - 2; ++i) Table[static_cast<unsigned char>(Pattern[i])] = static_cast<unsigned char>(n - 1 - i);
}

static bool Scan(const char* Text, int TextLen, const unsigned char* Table, int& Pos, const char* Pattern, bool Fold) {
    const int n = int(std::strlen(Pattern));
    if (n == 0 || TextLen < n) return false;
    auto Ch = [&](int i) {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        return Fold ? AnsiUpper(c) : c;
    };
    if (n == 1 && !Fold) {
        for (int i = 0; i < TextLen; ++i)
            if (Text[i] == Pattern[0]) {
                Pos = i;
                return true;
            }
        return false;
    }
    const unsigned char Last = static_cast<unsigned char>(Pattern[n - 1]);
    int i = n - 1;  // text index under the pattern's last character
    while (i < TextLen) {
        const unsigned char c = Ch(i);
        if (c != Last) {
            i += std::max<int>(1, Table[c]);
            continue;
        }
        int k = n - 2;
        while (k >= 0 && Ch(i - (n - 1) + k) == static_cast<unsigned char>(Pattern[k])) --k;
        if (k < 0) {
            Pos = i - (n - 1);
            return true;
        }
        i += std::max<int>(1, Table[Last]);
    }
    return false;
}

bool ScanCaseSensitive(const char* Text, int TextLen, const unsigned char* Table, int& Pos, const char* Pattern) {
    return Scan(Text, TextLen, Table, Pos, Pattern, false);
}

bool ScanIgnoreCase(const char* Text, int TextLen, const unsigned char* Table, int& Pos, const char* Pattern) {
    return Scan(Text, TextLen, Table, Pos, Pattern, true);
}

bool TTextScroller::Search(const std::string& Pattern, TSearchOptionSet Options) {
    std::string P = Utf8ToAnsi(Pattern);
    // a zero ends the pattern, as in the pattern buffer; longer than 255 is cut
    P = P.substr(0, std::min(P.find('\0'), size_t(255)));
    if (P.empty() || !FLines || FLineCount <= 0) return false;
    tsShowWaitCursor(true);
    const bool Back = Options.Contains(soBackward), Case = Options.Contains(soMatchCase);
    int Line, Col;
    if (!Options.Contains(soGlobal)) {
        Line = FCaret.Line;
        Col = FCaret.Col;
    } else if (Back) {
        Line = FLineCount - 1;
        Col = std::max(GetLineLength(Line), 0);
    } else {
        Line = 0;
        Col = 0;
    }
    if (!Case)
        for (char& c : P) c = char(AnsiUpper(static_cast<unsigned char>(c)));
    unsigned char Table[256];
    MakeSkipTable(P.c_str(), Table);
    const int n = int(P.size());
    auto ScanFn = Case ? ScanCaseSensitive : ScanIgnoreCase;
    bool Found = false;
    if (!Back) {
        for (; Line < FLineCount && !Found; ++Line, Col = 0) {
            const int Last = Case ? FLines->BufferRunEnd(Line) : -1;
            if (Last >= Line) {
                // A run of lines that keep their place in the file's buffer is
                // searched as one stretch of it; a hit is taken when it lies
                // inside a line (the pattern holds no zero byte, so it cannot
                // run over a line's end, but it may start in a gap: the rest
                // of a CR LF, a cut-off part, what a shorter text left behind).
                int Len = 0, LastLen = 0;
                FLines->Text(Line, Len);
                FLines->Text(Last, LastLen);
                const char* Buf = FLines->Buffer();
                size_t From = FLines->Offset(Line) + size_t(std::clamp(Col, 0, Len));
                const size_t To = FLines->Offset(Last) + size_t(LastLen);
                while (From + size_t(n) <= To) {
                    const char* Hit = FindBytes(Buf + From, To - From, P.data(), size_t(n));
                    if (!Hit) break;
                    const size_t At = size_t(Hit - Buf);
                    const int L = FLines->LineAtOffset(Line, Last, At);
                    int LL = 0;
                    if (L >= 0 && FLines->Text(L, LL) && At + size_t(n) <= FLines->Offset(L) + size_t(LL)) {
                        const int C = int(At - FLines->Offset(L));
                        SetSelection(L, C, L, C + n, true);
                        Found = true;
                        break;
                    }
                    From = At + 1;
                }
                Line = Last;
                continue;
            }
            int Len;
            const char* T = GetLinePtr(Line, Len);
            Col = std::clamp(Col, 0, std::max(Len, 0));
            int Pos;
            if (Len - Col >= n && ScanFn(T + Col, Len - Col, Table, Pos, P.c_str())) {
                const int C = Col + Pos;
                SetSelection(Line, C, Line, C + n, true);
                Found = true;
            }
        }
    } else {
        for (; Line >= 0 && !Found; --Line, Col = INT32_MAX) {
            int Len;
            const char* T = GetLinePtr(Line, Len);
            Col = std::clamp(Col, 0, std::max(Len, 0));
            if (Len <= 0 || Col < n) continue;
            int Pos, Start = 0, Match = -1;
            // the last match ending at or before the column (overlaps count)
            while (Start + n <= Col && ScanFn(T + Start, Col - Start, Table, Pos, P.c_str())) {
                Match = Start + Pos;
                Start = Match + 1;
            }
            if (Match >= 0) {
                SetSelection(Line, Match, Line, Match + n, false);
                Found = true;
            }
        }
    }
    tsShowWaitCursor(false);
    return Found;
}

bool TTextScroller::SearchHex(Byte B0, Byte M0, Byte B1, Byte M1, Byte B2, Byte M2, Byte B3, Byte M3,
                              TSearchOptionSet Options) {
    if (!FHexBuffer || FDataLen < 1 || !FExternalBuffer) return false;
    const bool Back = Options.Contains(soBackward);
    int Start;
    if (Options.Contains(soGlobal))
        Start = Back ? FDataLen - 1 : 0;
    else {
        const int Here = GetCaretPositionHex();
        if (Back) {
            Start = Here - 1;
            if (Start < 0) return false;
        } else {
            Start = Here < 0 ? 0 : Here;
            if (Start >= FDataLen) return false;
        }
    }
    const Byte V[4] = {B0, B1, B2, B3}, M[4] = {M0, M1, M2, M3};
    // bytes beyond the data (and beyond the program's buffer) never match
    const int Limit = std::min(FDataLen, HexCapacity());
    auto Matches = [&](int i) {
        for (int k = 0; k < 4; ++k) {
            if (M[k] == 0 && V[k] == 0) continue;  // any byte, present or not
            if (i + k >= Limit || (FHexBuffer[i + k] & M[k]) != V[k]) return false;
        }
        return true;
    };
    int Found = -1;
    if (!Back) {
        for (int i = Start; i <= FDataLen && Found < 0; ++i)
            if (i < Limit && Matches(i)) Found = i;
    } else {
        for (int i = std::min(Start, Limit - 1); i >= 0 && Found < 0; --i)
            if (Matches(i)) Found = i;
    }
    if (Found < 0) return false;
    const int Line = Found / 16, p = Found % 16;
    const int Col = 7 + 2 * p + (FHexSize == hsByte ? p : FHexSize == hsWord ? p / 2 : p / 4);
    SetSelection(Line, Col, Line, Col + 2, !Back);
    tsUpdateHighlight(true);
    // the caret skips the separator after the digits: the selection holds
    // exactly the byte's two digits
    FSelection = TtsRange{{Line, Col}, {Line, Col + 2}};
    tsInvalidateLine(Line);
    return true;
}
