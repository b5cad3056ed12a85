// Vandor: text, field and path helpers: the fields of position-list items,
// trimming, word wrapping of captions, time texts, the colour table, shortened
// file paths and the conversion between CR-separated text and string lists.

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "Vandor.h"

namespace {

constexpr char CR = '\r';
constexpr char FieldSep = '|';

// Fields are trimmed as the class library trims: characters up to the blank
// (control characters included) go at both ends.
AnsiString TrimField(const AnsiString& S) { return Trim(S); }

// The second field: between the first and the second "|" (or to the end).
bool SecondField(const AnsiString& S, AnsiString& Field) {
    const auto P = S.find(FieldSep);
    if (P == AnsiString::npos) return false;
    Field = S.substr(P + 1);
    const auto Q = Field.find(FieldSep);
    if (Q != AnsiString::npos) Field.erase(Q);
    Field = TrimField(Field);
    return true;
}

// Seconds truncated toward zero; NaN gives 0 and values beyond the range of
// 64-bit integers saturate.
long long TruncSeconds(Double V) {
    if (std::isnan(V)) return 0;
    if (V >= 9.2e18) return 9200000000000000000LL;
    if (V <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(V);
}

AnsiString TwoDigits(long long V) {
    AnsiString S = std::to_string(V);
    if (S.size() < 2) S.insert(0, "0");
    return S;
}

// The characters of a UTF-8 text, each as its own byte sequence (a byte that
// does not start a valid sequence stands for itself).
std::vector<AnsiString> SplitChars(const AnsiString& S) {
    std::vector<AnsiString> Chars;
    size_t i = 0;
    while (i < S.size()) {
        const unsigned char C = static_cast<unsigned char>(S[i]);
        size_t Len = 1;
        if (C >= 0xC2 && C <= 0xDF) Len = 2;
        else if (C >= 0xE0 && C <= 0xEF) Len = 3;
        else if (C >= 0xF0 && C <= 0xF4) Len = 4;
        if (i + Len > S.size()) Len = 1;
        for (size_t k = 1; k < Len; ++k)
            if ((static_cast<unsigned char>(S[i + k]) & 0xC0) != 0x80) Len = 1;
        Chars.push_back(S.substr(i, Len));
        i += Len;
    }
    return Chars;
}

AnsiString JoinChars(const std::vector<AnsiString>& Chars, size_t From, size_t Count) {
    AnsiString S;
    for (size_t i = From; i < From + Count && i < Chars.size(); ++i) S += Chars[i];
    return S;
}

bool IsBreakChar(const AnsiString& Ch) {
    if (Ch.size() != 1) return false;
    const unsigned char C = static_cast<unsigned char>(Ch[0]);
    return C == ' ' || (C >= 33 && C <= 47) || (C >= 58 && C <= 64) || C == 91 || C == 126;
}

bool IsPathSep(char C) { return C == '\\' || C == '/'; }

// Replaces the first directory of Dir with "...\" (or ".../"); a leading
// separator stays, a leading "...\" is dropped first.
void ReplaceFirstDir(AnsiString& Dir) {
    if (Dir.size() < 2) {
        if (Dir.size() == 1 && IsPathSep(Dir[0])) Dir.clear();
        return;
    }
    AnsiString Lead;
    if (IsPathSep(Dir[0])) {
        Lead = Dir.substr(0, 1);
        Dir.erase(0, 1);
    }
    if (Dir.size() >= 4 && Dir.compare(0, 3, "...") == 0 && IsPathSep(Dir[3])) Dir.erase(0, 4);
    size_t P = 0;
    while (P < Dir.size() && !IsPathSep(Dir[P])) ++P;
    if (P < Dir.size())
        Dir = "..." + Dir.substr(P, 1) + Dir.substr(P + 1);
    else
        Dir.clear();
    Dir = Lead + Dir;
}

}  // namespace

void ForceUpDate(Integer) {}

AnsiString DelSpace(AnsiString& S) {
    size_t B = 0, E = S.size();
    while (B < E && S[B] == ' ') ++B;
    while (E > B && S[E - 1] == ' ') --E;
    S = S.substr(B, E - B);
    return S;
}

AnsiString GetStrFromStr(const AnsiString& S) {
    const auto P = S.find(FieldSep);
    return TrimField(P == AnsiString::npos ? S : S.substr(0, P));
}

AnsiString GetStrFromStr1(const AnsiString& S) {
    AnsiString Field;
    return SecondField(S, Field) ? Field : AnsiString();
}

TColor GetColFromStr(const AnsiString& S) {
    AnsiString Field;
    if (!SecondField(S, Field)) return 0;
    try {
        return StringToColor(Field);
    } catch (...) {
        return 0;
    }
}

Integer GetLongFromStr(const AnsiString& S) {
    AnsiString Field;
    if (!SecondField(S, Field)) return 0;
    try {
        return StrToInt(Field);
    } catch (...) {
        return 0;
    }
}

Double GetFloatFromStr(const AnsiString& S) {
    auto P = S.find(FieldSep);
    if (P == AnsiString::npos) return 0.0;
    AnsiString T = S.substr(P + 1);
    P = T.find(FieldSep);
    if (P == AnsiString::npos) return 0.0;
    T = TrimField(T.substr(P + 1));
    P = T.find(FieldSep);
    if (P != AnsiString::npos) T = TrimField(T.substr(0, P));
    if (T.empty()) return 0.0;
    if (DecimalSeparator == '.') {
        P = T.find(',');
        if (P != AnsiString::npos) T[P] = '.';
    } else if (DecimalSeparator == ',') {
        P = T.find('.');
        if (P != AnsiString::npos) T[P] = ',';
    }
    try {
        return StrToFloat(T);
    } catch (...) {
        return 0.0;
    }
}

Integer DoWordWrap(TCanvas* Canvas, Integer MaxWidth, AnsiString& S) {
    std::vector<AnsiString> Rest = SplitChars(S);
    if (Rest.size() < 4 || (Canvas->TextWidth(S) <= MaxWidth && S.find(FieldSep) == AnsiString::npos))
        return 1;
    if (Rest.size() > 255) Rest.resize(255);

    auto RestText = [&] { return JoinChars(Rest, 0, Rest.size()); };
    auto HasSep = [&] {
        for (const auto& C : Rest)
            if (C.size() == 1 && C[0] == FieldSep) return true;
        return false;
    };

    AnsiString Out;
    Integer Lines = 0;
    while (Rest.size() >= 2 && (HasSep() || Canvas->TextWidth(RestText()) > MaxWidth)) {
        // Positions are 1-based counts of characters; Cut 0 means no cut yet.
        const size_t n = Rest.size();
        size_t Cut = 0, Stop = 0;
        AnsiString Examined;
        for (size_t i = 1; i <= n - 1; ++i) {
            AnsiString& Ch = Rest[i - 1];
            Stop = i;
            if (Ch.size() == 1 && Ch[0] == FieldSep) {
                Ch = " ";
                Cut = i;
                break;
            }
            if (IsBreakChar(Ch)) Cut = (i > 1 && Rest[i - 2] == " ") ? i - 1 : i;
            Examined += Ch;
            if (Canvas->TextWidth(Examined) >= MaxWidth) break;
            if (i == n - 1) Stop = n;
        }
        if (Cut == 0) Cut = Stop;
        Out += CR;
        Out += JoinChars(Rest, 0, Cut);
        ++Lines;
        Rest.erase(Rest.begin(), Rest.begin() + static_cast<std::ptrdiff_t>(Cut));
    }
    if (!Rest.empty()) {
        Out += CR;
        Out += RestText();
        ++Lines;
    }
    S = Out.substr(1);
    return Lines;
}

AnsiString ConvertTime(Double Seconds, Boolean WithTenths) {
    // a negative time shows a leading "-" and the fields of its absolute value
    const bool Negative = Seconds < 0;
    const Double Abs = std::fabs(Seconds);
    const long long t = TruncSeconds(Abs);
    // Each field on its own, so that hours of three or more digits keep the
    // minutes and seconds at two digits each.
    AnsiString Text = TwoDigits(t / 3600) + ":" + TwoDigits((t % 3600) / 60) + ":" + TwoDigits(t % 60);
    long long Tenths = 0;
    if (WithTenths) {
        const Double Fraction = std::isfinite(Abs) ? Abs - std::trunc(Abs) : 0.0;
        Tenths = TruncSeconds(Fraction * 10);
        Text += "." + std::to_string(Tenths);
    }
    // a time that shows as zero gets no sign
    if (Negative && (t != 0 || Tenths != 0)) Text.insert(0, "-");
    return Text;
}

Integer GetColPos(TColor Color) {
    Integer Pos = 0;
    for (Integer i = 0; i < 16; ++i)
        if (ColLookUp[i] == Color) Pos = i;
    return Pos;
}

AnsiString GetShortPath(const AnsiString& Path) {
    // The system has no separate short form: the expanded path of an existing
    // file or folder is its own short form, limited as the short-path
    // conversion's buffer of 256 characters is.
    std::error_code Ec;
    const std::filesystem::path Full = std::filesystem::canonical(ExpandFileName(Path), Ec);
    if (Ec) return AnsiString();
    AnsiString Result = Full.string();
    if (Result.size() > 255) return AnsiString();
    return Result;
}

AnsiString LimitPathStr(const AnsiString& Path, Integer MaxLen) {
    AnsiString Result = Path;
    size_t NameStart = Path.size();
    while (NameStart > 0 && !IsPathSep(Path[NameStart - 1]) &&
           !(NameStart == 2 && Path[1] == ':'))
        --NameStart;
    AnsiString Dir = Path.substr(0, NameStart);
    const AnsiString FileName = Path.substr(NameStart);
    AnsiString Drive;
    if (Dir.size() >= 2 && Dir[1] == ':') {
        Drive = Dir.substr(0, 2);
        Dir.erase(0, 2);
    }
    const Integer Limit = MaxLen;
    while ((!Dir.empty() || !Drive.empty()) && static_cast<Integer>(Result.size()) > Limit) {
        if (Dir.size() == 5 && IsPathSep(Dir[0]) && Dir.compare(1, 3, "...") == 0 && IsPathSep(Dir[4])) {
            Drive.clear();
            Dir = Dir.substr(1);
        } else if (Dir.empty()) {
            Drive.clear();
        } else {
            ReplaceFirstDir(Dir);
        }
        Result = Drive + Dir + FileName;
    }
    return Result;
}

void TextToLines(TStrings* Lines, const AnsiString& Text) {
    if (Text.empty()) return;
    AnsiString Line;
    for (const char C : Text) {
        if (C == CR) {
            Lines->Add(Line);
            Line.clear();
        } else {
            Line += C;
        }
    }
    if (!Line.empty()) Lines->Add(Line);
}

void LinesToText(TStrings* Lines, AnsiString& Text) {
    const int Count = Lines->Count();
    for (int i = 0; i < Count; ++i) {
        Text += Lines->Strings(i);
        if (i < Count - 1) Text += CR;
    }
}
