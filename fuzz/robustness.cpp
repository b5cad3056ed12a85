// Robustness fuzz target: the first byte picks a reader or formatter, the rest is its input.
#include <QApplication>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include "Classes.h"
#include "Graphics.h"
#include "SysUtils.h"
#include "Vandor.h"

// Feeds arbitrary bytes to the bitmap and icon loaders, the number, date, path and string helpers,
// string lists and canvas text drawing. Initialization creates one QApplication for the whole
// process, which fonts and painting need. After that, the first byte of an input chooses a case,
// and the rest is offered both as raw bytes with a length and as a string, from which the case
// cuts its arguments. Results are discarded and nothing is compared, so a finding is a crash, a
// sanitizer report or an exception not derived from Exception.
static QApplication* App = nullptr;
// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the QApplication is constructed, which picks its platform then; the last
    // argument 1 replaces a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static rather than locals of this call.
    static int ac = 1; static char a0[] = "fuzz"; static char* av[] = {a0, nullptr};
    App = new QApplication(ac, av);
    return 0;
}
// memcpy because p need not be aligned for a double. Any bit pattern can result, NaN and
// infinities included; fewer than 8 bytes give 0.
static double D(const uint8_t* p, size_t n) { double d = 0; if (n >= 8) memcpy(&d, p, 8); return d; }
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    // A first byte of 35 gives 35 % 16 = 3 and so runs case 3.
    uint8_t sel = Data[0] % 16;
    std::string s(reinterpret_cast<const char*>(Data + 1), Size - 1);
    const uint8_t* p = Data + 1; size_t n = Size - 1;
    // Catches what cases without a handler of their own throw; the inner handlers of case 8 let
    // its later parsers run after an earlier one has thrown.
    try {
        switch (sel) {
        case 0: { TBitmap B; std::vector<uint8_t> v(p, p + n); try { B.LoadFromBytes(v); } catch (Exception&) {} break; }
        case 1: { double d = D(p, n); std::string f = n > 8 ? s.substr(8) : ""; try { (void)FormatFloat(f, d); } catch (Exception&) {} break; }
        case 2: { double d = D(p, n); std::string f = n > 8 ? s.substr(8) : "";
                  // The shift binds before the or: p[0] = 1 and p[7] = 2 give 2^40 + 2, an integer
                  // too wide for 32 bits.
                  try { (void)Format(f, {d, 42, f, 'c', (long long)(n >= 8 ? int64_t(p[0]) << 40 | p[7] : 0)}); } catch (Exception&) {} break; }
        case 3: { double v; (void)TryStrToFloat(s, v); Integer i; (void)TryStrToInt(s, i); Int64 l; (void)TryStrToInt64(s, l); break; }
        case 4: { double d = D(p, n); std::string f = n > 8 ? s.substr(8) : ""; try { (void)FormatDateTime(f, d); } catch (Exception&) {} break; }
        case 5: { TDateTime v; (void)TryStrToDate(s, v); (void)TryStrToTime(s, v); try { (void)StrToDateTime(s); } catch (Exception&) {} break; }
        case 6: { TStringList L; L.SetCommaText(s); (void)L.CommaText(); L.SetText(s); (void)L.Text();
                  for (int i = 0; i < L.Count(); ++i) (void)L.Names(i); (void)L.Values(s.substr(0, 3)); L.SetValues(s.substr(0, 2), s); break; }
        // Bytes 8 and 9 follow the double, hence at least 10 bytes. Both results lie in -5..34, so
        // negative values are tried too: a byte of 47 gives 7 - 5 = 2.
        case 7: { double d = D(p, n); if (n >= 10) { int prec = p[8] % 40 - 5, dig = p[9] % 40 - 5;
                  for (int ff = 0; ff < 5; ++ff) (void)FloatToStrF(d, TFloatFormat(ff), prec, dig); } (void)FloatToStr(d); break; }
        case 8: { AnsiString a(s); (void)DelSpace(a); (void)GetStrFromStr(s); (void)GetStrFromStr1(s);
                  try { (void)GetColFromStr(s); } catch (Exception&) {} try { (void)GetLongFromStr(s); } catch (Exception&) {}
                  try { (void)GetFloatFromStr(s); } catch (Exception&) {} break; }
        // The cast through int8_t makes the limit signed: a byte of 200 becomes -56.
        case 9: { int m = n ? int(int8_t(p[0])) : 0; (void)LimitPathStr(s, m); TStringList L; TextToLines(&L, s); AnsiString t; LinesToText(&L, t); break; }
        case 10: { double a = D(p, n), b = n >= 16 ? D(p + 8, 8) : 0; std::string u = n > 16 ? s.substr(16) : "";
                   double f; (void)FormatBasis(a, b, f, u); (void)FormatEinh(a, u, true, false); (void)FormatEinh(a, u, false, true);
                   (void)ConvertTime(a, true); (void)CheckVal(a); (void)CheckDecimal(a); (void)NextNonLinear(a); (void)Log10(a); (void)Exp10(a); break; }
        case 11: { std::string a = s.substr(0, s.size() / 2), b = s.substr(s.size() / 2);
                   (void)StringReplace(a, b.substr(0, 2), b, TReplaceFlags() << rfReplaceAll);
                   // Index and count are signed and unrelated to the length of a, so negative and
                   // too large ones reach Copy, Delete and Insert.
                   int i = n ? int(int8_t(p[0])) : 0, c = n > 1 ? int(int8_t(p[1])) : 0;
                   (void)Copy(a, i, c); std::string x = a; Delete(x, i, c); Insert(b, x, i); (void)Pos(b, a);
                   (void)AnsiUpperCase(s); (void)AnsiLowerCase(s); (void)Utf8ToAnsi(s); (void)AnsiToUtf8(s); (void)TextBytesToUtf8(s);
                   (void)AnsiCompareText(a, b); (void)Trim(s); (void)QuotedStr(s); break; }
        case 12: { (void)ExtractFilePath(s); (void)ExtractFileDir(s); (void)ExtractFileName(s); (void)ExtractFileExt(s);
                   (void)ChangeFileExt(s, ".x"); (void)ExcludeTrailingPathDelimiter(s); (void)IncludeTrailingPathDelimiter(s); break; }
        case 13: { TIcon I; std::istringstream is(s); try { I.LoadFromStream(is); } catch (Exception&) {} break; }
        case 14: { TBitmap B; B.SetWidth(40); B.SetHeight(20); int w = n ? p[0] : 0; AnsiString t = n > 1 ? s.substr(1) : "";
                   (void)DoWordWrap(B.Canvas(), w, t); FontAutoSize(B.Canvas(), TRect(0, 0, w % 50, 20), t);
                   B.Canvas()->TextOut(0, 0, t); B.Canvas()->TextRect(TRect(0,0,20,10), 0, 0, t); break; }
        case 15: { for (unsigned char c : s) (void)SegmentMask(Char(c)); double a = D(p, n);
                   Integer y, m, d; (void)a; Word Y, M, Dd, H, Mi, S, Ms; DecodeDate(a, Y, M, Dd); DecodeTime(a, H, Mi, S, Ms); (void)DayOfWeek(a);
                   (void)Round(a); (void)Trunc(a); (void)Round64(a); (void)Ceil(a); (void)Floor(a); (void)Frac(a); break; }
        }
    } catch (Exception&) {
    }
    return 0;
}
