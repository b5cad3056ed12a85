// SysUtils: the run-time library of the class library (with its Math routines):
// conversions between numbers and text, number formatting, dates and times,
// string helpers, Windows-1252 <-> UTF-8, file names and files.
//
// Formatting and parsing never look at the C locale or LC_ALL: the only settings
// are the process-wide globals below (DecimalSeparator, ShortDateFormat, ...).
// Nothing here aborts the process on bad input: conversions raise EConvertError
// with the class library's messages.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "System.h"

// ---------------------------------------------------------------------------
// Format settings (process-wide, never taken from setlocale)
// ---------------------------------------------------------------------------
extern char DecimalSeparator;        // '.'
extern char ThousandSeparator;       // ','
extern char DateSeparator;           // '.'  ('/' in a date format stands for it)
extern char TimeSeparator;           // ':'  (':' in a time format stands for it)
extern std::string ShortDateFormat;  // "dd.mm.yyyy"
extern std::string LongDateFormat;   // "dd.mm.yyyy"
extern std::string ShortTimeFormat;  // "hh:nn"
extern std::string LongTimeFormat;   // "hh:nn:ss"
extern std::string TimeAMString;     // "AM"
extern std::string TimePMString;     // "PM"
extern const char* const ShortMonthNames[12];  // "Jan" ..
extern const char* const LongMonthNames[12];   // "January" ..
extern const char* const ShortDayNames[7];     // "Sun" .. (Sunday first)
extern const char* const LongDayNames[7];      // "Sunday" ..

// Raises EAbort (the silent exception).
[[noreturn]] void Abort();

// ---------------------------------------------------------------------------
// Maths
// ---------------------------------------------------------------------------
constexpr double Pi = 3.14159265358979323846;

// Round: nearest integer, halves to even (Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2).
// Trunc: towards zero. Both saturate explicitly: NaN gives 0, values beyond the
// range (and +-inf) give the range's end, so no cast is ever undefined.
Integer Round(double X);
Integer Trunc(double X);
Int64 Round64(double X);
Int64 Trunc64(double X);
double Frac(double X);            // X - Int(X), sign of X; NaN/inf give NaN
double Int(double X);             // integer part as a double
Integer Ceil(double X);           // saturating like Trunc
Integer Floor(double X);
double Power(double Base, double Exponent);   // Power(0, 0) = 1; 0 to a negative power raises EZeroDivide
double IntPower(double Base, int Exponent);
inline double Sqr(double X) { return X * X; }
inline Integer Sqr(Integer X) { return X * X; }
double Sqrt(double X);            // NaN for X < 0
double Ln(double X);              // NaN for X < 0, -inf for 0
double Exp(double X);
double ArcTan(double X);
double ArcTan2(double Y, double X);
double ArcSin(double X);
double ArcCos(double X);
double Tan(double X);
double Hypot(double X, double Y);
double DegToRad(double Degrees);
double RadToDeg(double Radians);
Integer Sign(double X);           // -1, 0, 1 (0 for NaN)
inline Integer Abs(Integer X) { return X < 0 ? -X : X; }
inline Int64 Abs(Int64 X) { return X < 0 ? -X : X; }
inline double Abs(double X) { return X < 0 ? -X : X; }
inline Integer Min(Integer A, Integer B) { return A < B ? A : B; }
inline Integer Max(Integer A, Integer B) { return A > B ? A : B; }
inline Int64 Min(Int64 A, Int64 B) { return A < B ? A : B; }
inline Int64 Max(Int64 A, Int64 B) { return A > B ? A : B; }
inline double Min(double A, double B) { return A < B ? A : B; }
inline double Max(double A, double B) { return A > B ? A : B; }
inline bool InRange(Integer V, Integer Lo, Integer Hi) { return V >= Lo && V <= Hi; }
inline bool InRange(double V, double Lo, double Hi) { return V >= Lo && V <= Hi; }
inline Integer EnsureRange(Integer V, Integer Lo, Integer Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }
inline double EnsureRange(double V, double Lo, double Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }
bool IsNan(double X);
bool IsInfinite(double X);

// Random numbers: the class library's generator (a linear congruence on RandSeed),
// so a set RandSeed gives the same sequence every run.
extern uint32_t RandSeed;
void Randomize();                 // seeds from the clock
Integer Random(Integer Range);    // 0 <= result < Range (0 for Range <= 0)
double Random();                  // 0 <= result < 1

// ---------------------------------------------------------------------------
// Integers <-> text
// ---------------------------------------------------------------------------
std::string IntToStr(Int64 Value);
// Upper-case hexadecimal, at least Digits digits (zero padded); negative values as
// their two's complement of the argument's width.
// IntToHex(-1, 4) = "FFFFFFFF" for a 32-bit argument, 16 digits for a 64-bit one.
std::string IntToHex(Integer Value, int Digits);
std::string IntToHex(Cardinal Value, int Digits);
std::string IntToHex(Int64 Value, int Digits);
std::string IntToHex(uint64_t Value, int Digits);
// Accepted: leading/trailing blanks, a sign, decimal digits or "$" / "0x" followed by hex digits.
// Errors raise EConvertError "'<S>' is not a valid integer value" (also on overflow).
Integer StrToInt(const std::string& S);
Int64 StrToInt64(const std::string& S);
Integer StrToIntDef(const std::string& S, Integer Default);
Int64 StrToInt64Def(const std::string& S, Int64 Default);
bool TryStrToInt(const std::string& S, Integer& Value);
bool TryStrToInt64(const std::string& S, Int64& Value);

// ---------------------------------------------------------------------------
// Floating point <-> text
// ---------------------------------------------------------------------------
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Accepted: leading/trailing blanks, a sign, digits with DecimalSeparator, an
// exponent "E[+-]n". No nan/inf, no hex, no thousand separators.
// Errors raise EConvertError "'<S>' is not a valid floating point value".
double StrToFloat(const std::string& S);
double StrToFloatDef(const std::string& S, double Default);
bool TryStrToFloat(const std::string& S, double& Value);

// General format with 15 significant digits: "1.5", "100", "0.0001", "1E-8",
// "1.23456789012346E20"; the exponent form is used below 1E-4 and from 1E15 up.
// NaN gives "NAN", infinities "INF" / "-INF".
std::string FloatToStr(double Value);
// Numbers kept in files and stacks: FloatToStr's text with '.' whatever DecimalSeparator
// holds; reading accepts '.' and ',' (what files written under either setting hold).
std::string FloatToStoredStr(double Value);
bool TryStoredStrToFloat(const std::string& S, double& Value);
// ffGeneral: shortest of fixed/exponent with Precision significant digits (Digits = minimum exponent digits).
// ffExponent: "d.dddE+xxx" with Precision digits and at least Digits exponent digits.
// ffFixed: Digits decimals, rounded half away from zero to at most Precision significant
//   digits (padded with zeros); exponent form when the integer digits exceed Precision
//   (FloatToStrF(1000, ffFixed, 3, 2) = "1.00E+003").
// ffNumber: as ffFixed, with ThousandSeparator between groups of three.
// ffCurrency: as ffNumber (no currency symbol).
// Precision is clamped to 1..18, Digits to 0..18.
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
// Format strings: "0", "#", ".", ",", "E+", "E-", "e+", "e-", quoted text and ";" sections.
// An empty format gives FloatToStr. At most 15 significant digits in fixed form.
// FormatFloat("0e-", 9600) = "1e4", ("0e-", 950) = "1e3", ("#,##0.00", 1234.5) = "1,234.50".
std::string FormatFloat(const std::string& Format, double Value);

// ---------------------------------------------------------------------------
// Format: %d %u %x %X %e %f %g %n %m %s %c %p %%, with "-", width, ".precision", "*" and "index:".
// Raises EConvertError "Format '<Fmt>' invalid or incompatible with argument".
// Called as Format("%s_%d", {Name, 3}).
// ---------------------------------------------------------------------------
struct TVarRec {
    enum Kind { vtInteger, vtFloat, vtString, vtChar, vtPointer } VType;
    Int64 VInteger = 0;
    double VFloat = 0;
    std::string VString;
    const void* VPointer = nullptr;

    TVarRec(int V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned V) : VType(vtInteger), VInteger(V) {}
    TVarRec(long V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned long V) : VType(vtInteger), VInteger(static_cast<Int64>(V)) {}
    TVarRec(long long V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned long long V) : VType(vtInteger), VInteger(static_cast<Int64>(V)) {}
    TVarRec(short V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned short V) : VType(vtInteger), VInteger(V) {}
    TVarRec(unsigned char V) : VType(vtInteger), VInteger(V) {}
    TVarRec(signed char V) : VType(vtInteger), VInteger(V) {}
    TVarRec(bool V) : VType(vtInteger), VInteger(V) {}
    TVarRec(double V) : VType(vtFloat), VFloat(V) {}
    TVarRec(float V) : VType(vtFloat), VFloat(V) {}
    TVarRec(long double V) : VType(vtFloat), VFloat(static_cast<double>(V)) {}
    TVarRec(char V) : VType(vtChar), VString(1, V) {}
    TVarRec(const char* V) : VType(vtString), VString(V ? V : "") {}
    TVarRec(std::string V) : VType(vtString), VString(std::move(V)) {}
    TVarRec(std::string_view V) : VType(vtString), VString(V) {}
    template <size_t N> TVarRec(const ShortString<N>& V) : VType(vtString), VString(V.str()) {}
    TVarRec(const void* V) : VType(vtPointer), VPointer(V) {}
};
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args);
std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args);

// ---------------------------------------------------------------------------
// Dates and times: TDateTime counts days since 1899-12-30, the fraction is the time of day.
// ---------------------------------------------------------------------------
using TDateTime = double;
constexpr double MSecsPerDay = 86400000.0;

TDateTime Now();
TDateTime Date();
TDateTime Time();
// Tests and replays may replace the clock behind Now/Date/Time (empty function: the system clock).
void SetNowSource(std::function<TDateTime()> Source);

// Raise EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(Word Year, Word Month, Word Day);
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result);
// Decoding (and every date-to-text conversion) raises EConvertError
// "Invalid argument to date decode" for NaN or a value outside the years 1..9999.
void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec);
Integer DayOfWeek(TDateTime DateTime);   // 1 = Sunday .. 7 = Saturday
bool IsLeapYear(Word Year);
Word DaysInMonth(Word Year, Word Month);

// Specifiers: d dd ddd dddd ddddd(ShortDateFormat) dddddd(LongDateFormat) m mm mmm mmmm
// yy yyyy h hh n nn s ss z zzz t(ShortTimeFormat) tt(LongTimeFormat) am/pm a/p ampm
// c (date and time) / (DateSeparator) : (TimeSeparator) "text" 'text'. "m" right after
// an hour means minutes.
std::string FormatDateTime(const std::string& Format, TDateTime DateTime);
std::string DateToStr(TDateTime Date);       // ShortDateFormat
std::string TimeToStr(TDateTime Time);       // LongTimeFormat
std::string DateTimeToStr(TDateTime DateTime);
// Parse by the order of d, m, y in ShortDateFormat with DateSeparator; a two-digit year
// lies within 50 years of now. Missing year: this year. Blanks around are allowed.
// Raise EConvertError "'<S>' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const std::string& S);
TDateTime StrToTime(const std::string& S);
TDateTime StrToDateTime(const std::string& S);
bool TryStrToDate(const std::string& S, TDateTime& Value);
bool TryStrToTime(const std::string& S, TDateTime& Value);

// ---------------------------------------------------------------------------
// Strings (UTF-8 at the API). Positions are 1-based as in the class library.
// ---------------------------------------------------------------------------
std::string Trim(const std::string& S);        // removes characters <= ' ' at both ends
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);
std::string UpperCase(const std::string& S);   // ASCII letters only
std::string LowerCase(const std::string& S);
std::string AnsiUpperCase(const std::string& S);  // every letter (Unicode aware)
std::string AnsiLowerCase(const std::string& S);
char UpCase(char C);                           // ASCII
int CompareStr(const std::string& A, const std::string& B);   // <0, 0, >0 by bytes
int CompareText(const std::string& A, const std::string& B);  // ASCII case ignored
bool SameText(const std::string& A, const std::string& B);
int AnsiCompareStr(const std::string& A, const std::string& B);
int AnsiCompareText(const std::string& A, const std::string& B);  // Unicode case ignored
bool AnsiSameText(const std::string& A, const std::string& B);
std::string QuotedStr(const std::string& S);   // 'it''s'
std::string StringOfChar(char C, int Count);
int Pos(const std::string& Sub, const std::string& S);              // 0 when absent
std::string Copy(const std::string& S, int Index, int Count);       // out-of-range parts are cut
void Delete(std::string& S, int Index, int Count);
void Insert(const std::string& Sub, std::string& S, int Index);
enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;
std::string StringReplace(const std::string& S, const std::string& OldPattern,
                          const std::string& NewPattern, TReplaceFlags Flags);

// Windows-1252 bytes <-> UTF-8. Utf8ToAnsi writes '?' for a character 1252 cannot
// hold and for broken UTF-8; AnsiToUtf8 maps the five unassigned bytes to U+0081.. as is.
std::string AnsiToUtf8(std::string_view Ansi);
std::string Utf8ToAnsi(std::string_view Utf8);
std::string AnsiCharToUtf8(unsigned char Code);   // one character
bool IsValidUtf8(std::string_view S);
// Bytes that are valid UTF-8 stay as they are; anything else is read as Windows-1252.
std::string TextBytesToUtf8(std::string_view Bytes);

// ---------------------------------------------------------------------------
// File names. '/' and '\\' both separate folders, ':' ends a drive.
// ---------------------------------------------------------------------------
std::string ExtractFilePath(const std::string& FileName);   // with the final separator
std::string ExtractFileDir(const std::string& FileName);    // without it
std::string ExtractFileName(const std::string& FileName);
std::string ExtractFileExt(const std::string& FileName);    // with the dot, "" when none
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);
std::string ExpandFileName(const std::string& FileName);    // absolute, "." and ".." resolved
std::string IncludeTrailingPathDelimiter(const std::string& S);
std::string ExcludeTrailingPathDelimiter(const std::string& S);
std::string GetCurrentDir();

// Linux names are case-sensitive, the programs' are not: FindFileIgnoringCase returns
// the path of an existing file or folder whose name differs from Path only in letter
// case (each folder of the path is matched the same way; '\\' counts as '/'), the
// exact name first; "" when there is none.
// ResolveFileName gives that path, or Path unchanged when nothing matches: code that
// opens a file named by a program passes the name through it.
std::string FindFileIgnoringCase(const std::string& Path);
std::string ResolveFileName(const std::string& Path);

// FileExists and DirectoryExists find names that differ in case (as above).
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Dir);
bool DeleteFile(const std::string& FileName);
bool RenameFile(const std::string& OldName, const std::string& NewName);
bool ForceDirectories(const std::string& Dir);
Int64 FileSizeOf(const std::string& FileName);   // -1 when the file is missing

// Whole files as bytes. ReadFileBytes raises EFOpenError "Cannot open file \"<name>\". <reason>";
// WriteFileBytes raises EFCreateError "Cannot create file \"<name>\". <reason>".
std::string ReadFileBytes(const std::string& FileName);
void WriteFileBytes(const std::string& FileName, std::string_view Bytes);
