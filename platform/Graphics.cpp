// Graphics: colours, pens, brushes and fonts with the layer's font table.
#include "Graphics.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
namespace {
// The fixed system colour table (the classic grey scheme), 0x00BBGGRR.
constexpr TColor SysColors[25] = {
    0xC0C0C0,  // 0 scroll bar
    0x808000,  // 1 desktop
    0x800000,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application work space
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
};

// One row of the two-way table below: ColorToIdent searches it by value, IdentToColor by name.
struct ColorName {
    TColor Color;
    const char* Name;
};
// Both lookups scan from the top and stop at the first hit, so if two constants had equal values,
// ColorToIdent would give the upper name.
constexpr ColorName ColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

// Compares without regard to case. B's terminator is tested before its character is used, so a
// longer A never reads past the end of B.
bool SameText(const std::string& A, const char* B) {
    size_t n = A.size();
    for (size_t i = 0; i < n; ++i) {
        if (!B[i]) return false;
        // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i])))
            return false;
    }
    // A shorter A matches so far but must still fail: "cl" against "clRed" stops here on 'R'.
    return B[n] == 0;
}
}  // namespace

TColor SysColorValue(int Index) {
    // An index outside the table gives 0, which is black, rather than an error.
    if (Index < 0 || Index >= 25) return 0;
    return SysColors[Index];
}

TColor ColorToRGB(TColor Color) {
    uint32_t c = static_cast<uint32_t>(Color);
    // The top bit marks a system colour and the low byte is its table index: 0x8000000F gives
    // entry 15, 0xC0C0C0.
    if (c & 0x80000000u) return SysColorValue(int(c & 0xFF));
    // These two are markers, not colours; without this test their low 24 bits would be taken for a
    // real colour.
    if (Color == clNone || Color == clDefault) return clBlack;
    return TColor(c & 0xFFFFFF);
}

QRgb ColorToQRgb(TColor Color) {
    uint32_t c = static_cast<uint32_t>(ColorToRGB(Color));
    // Swaps red and blue, since TColor is 0x00BBGGRR and QRgb is 0xAARRGGBB, and sets full alpha.
    // The highlight colour 0x800000 becomes 0xFF000080.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The reverse swap. Alpha is dropped, so a translucent pixel comes back as its plain colour value.
TColor QRgbToColor(QRgb Rgb) {
    return TColor(((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16));
}

// Matches the raw value without ColorToRGB, so a system colour keeps its own name instead of that
// of the colour it resolves to. Ident is left untouched when nothing matches.
bool ColorToIdent(TColor Color, std::string& Ident) {
    for (const auto& n : ColorNames)
        if (n.Color == Color) {
            Ident = n.Name;
            return true;
        }
    return false;
}

// Ignores case. Color is written only on success, so a caller must not read it after false.
bool IdentToColor(const std::string& Ident, TColor& Color) {
    for (const auto& n : ColorNames)
        if (SameText(Ident, n.Name)) {
            Color = n.Color;
            return true;
        }
    return false;
}

std::string ColorToString(TColor Color) {
    std::string s;
    if (ColorToIdent(Color, s)) return s;
    char buf[16];
    // Eight hex digits after '$' keep the system bit, and StringToColor reads the form back:
    // 0x123456 gives "$00123456".
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(Color)));
    return buf;
}

// Tries the colour names first, then a decimal or hexadecimal integer with an optional sign.
// Anything else throws EConvertError; there is no default colour.
TColor StringToColor(const std::string& S) {
    TColor c;
    if (IdentToColor(S, c)) return c;
    // It only throws; the TColor return type lets the checks below write "return fail()".
    auto fail = [&]() -> TColor { throw EConvertError("'" + S + "' is not a valid integer value"); };
    // i and n close in on the text between leading and trailing blanks; S itself stays whole for
    // the error message.
    size_t i = 0, n = S.size();
    while (i < n && S[i] == ' ') ++i;
    while (n > i && S[n - 1] == ' ') --n;
    if (i >= n) return fail();
    bool neg = false;
    if (S[i] == '-' || S[i] == '+') {
        neg = S[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && S[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "$" or "-", is rejected here.
    if (i >= n) return fail();
    uint64_t v = 0;
    for (; i < n; ++i) {
        int d;
        char ch = S[i];
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return fail();
        v = v * base + d;
        // Checking after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit value cannot wrap. Decimal allows 0x80000000 here only for the sake of
        // -2147483648.
        if (base == 10 ? v > 0x80000000ull : v > 0xFFFFFFFFull) return fail();
    }
    // The same magnitude without a minus sign does not fit a signed 32-bit integer: "2147483648"
    // fails, "-2147483648" passes.
    if (base == 10 && !neg && v > 0x7FFFFFFFull) return fail();
    uint32_t u = static_cast<uint32_t>(v);
    // Negating as unsigned is defined for every value, the lowest integer included: "-1" gives
    // 0xFFFFFFFF.
    if (neg) u = 0u - u;
    return static_cast<TColor>(u);
}

// ---------------------------------------------------------------------------
// Pens and brushes
// ---------------------------------------------------------------------------
void TGraphicsObject::Changed() {
    // The version goes up before the event fires, so a handler that compares versions already sees
    // the new one.
    ++FVersion;
    if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor Value) {
    // Setting the value already held neither raises the version nor fires OnChange; the other
    // property setters keep to this too.
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}
void TPen::SetWidth(int Value) {
    // A negative width is ignored and the old one stays; 0 is accepted.
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    Changed();
}
void TPen::SetStyle(TPenStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}
void TPen::SetMode(TPenMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}
// Copies the fields directly so that listeners get one notification instead of four, and get it
// even if nothing differed. OnChange and the version count stay the target's own. A source of
// another class, or null, goes to the base class.
void TPen::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TPen*>(Source)) {
        FColor = p->FColor;
        FWidth = p->FWidth;
        FStyle = p->FStyle;
        FMode = p->FMode;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    // Setting a colour turns a clear brush solid, so an equal colour may be skipped only if the
    // brush is not clear.
    if (Value == FColor && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}
void TBrush::Assign(TPersistent* Source) {
    if (auto* b = dynamic_cast<TBrush*>(Source)) {
        // Going round SetColor keeps a clear source clear in the copy.
        FColor = b->FColor;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------
namespace {
// Computes A * B / C rounded to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The
// product is formed in double, so it cannot overflow int. C must not be 0.
int MulDivRound(int A, int B, int C) {
    double r = double(A) * B / C;
    return int(r < 0 ? -std::floor(-r + 0.5) : std::floor(r + 0.5));
}

struct FontMapEntry {
    const char* Name;
    const char* Family;
};
// The layer's own table: names the components use -> installed families.
constexpr FontMapEntry FontMap[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Liberation Sans", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Liberation Mono", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Liberation Serif", "Liberation Serif"},
};

std::once_flag FontsOnce;
bool FontsLoaded = false;
}  // namespace

bool LoadLayerFonts() {
    // Must come before call_once: a call made before the application object exists would otherwise
    // use up the single attempt, and the fonts would never load.
    if (!QGuiApplication::instance()) return false;
    std::call_once(FontsOnce, [] {
        static const char* Dirs[] = {"/usr/share/fonts/truetype/liberation2/",
                                     "/usr/share/fonts/truetype/liberation/",
                                     "/usr/share/fonts/liberation/"};
        static const char* Files[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                      "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf",
                                      "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                      "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf",
                                      "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                      "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"};
        int loaded = 0;
        for (const char* f : Files) {
            // Each file is looked for on its own, in directory order; one that is missing or that
            // Qt refuses (a negative id) is tried in the next directory.
            for (const char* d : Dirs) {
                QString path = QString::fromLatin1(d) + QString::fromLatin1(f);
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
                    ++loaded;
                    break;
                }
            }
        }
        // True only if all twelve faces loaded. After a partial load, the faces that did load stay
        // registered.
        FontsLoaded = loaded == 12;
    });
    return FontsLoaded;
}

// A name in the table decides alone, so "Arial" with fpFixed is still the sans family; Pitch
// counts only for unknown names.
std::string MapFontName(const std::string& Name, TFontPitch Pitch) {
    for (const auto& e : FontMap)
        if (SameText(Name, e.Name)) return e.Family;
    return Pitch == fpFixed ? "Liberation Mono" : "Liberation Sans";
}

void TFont::SetName(const std::string& Value) {
    if (Value == FName || Value.empty()) return;
    FName = Value;
    Changed();
}
// A negative Height is the em height in pixels, hence the sign change. At 96 pixels per inch,
// SetSize(10) stores -13 (13.33 rounded), and Size reads back 9.75 rounded, 10. A positive Height
// reads as a negative Size.
int TFont::Size() const { return -MulDivRound(FHeight, 72, PixelsPerInch); }
void TFont::SetSize(int Value) { SetHeight(-MulDivRound(Value, PixelsPerInch, 72)); }
void TFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}
void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}
void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}
void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}
// Kept as a property and announced like the rest, but QtFont does not put it into the QFont.
void TFont::SetOrientation(int Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Changed();
}
void TFont::Assign(TPersistent* Source) {
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        FName = f->FName;
        FHeight = f->FHeight;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FPitch = f->FPitch;
        FOrientation = f->FOrientation;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// Mapped on each call; FName keeps the name that was asked for.
std::string TFont::FamilyName() const { return MapFontName(FName, FPitch); }

namespace {
// Shared by QtFont and CellPerEm, so that cell heights are measured with the settings used for
// drawing. NoFontMerging stops Qt from taking missing glyphs from other families.
QFont BaseFont(const std::string& Family, bool Bold, bool Italic) {
    QFont f(QString::fromStdString(Family));
    f.setWeight(Bold ? QFont::Bold : QFont::Normal);
    f.setItalic(Italic);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

// Cell height (ascent + descent) per em of a family, for positive heights.
double CellPerEm(const std::string& Family, bool Bold, bool Italic) {
    static std::map<std::string, double> Cache;
    std::string key = Family + (Bold ? "B" : "") + (Italic ? "I" : "");
    auto it = Cache.find(key);
    if (it != Cache.end()) return it->second;
    QFont f = BaseFont(Family, Bold, Italic);
    // Measured at a large size so that rounding to whole pixels hardly affects the ratio.
    f.setPixelSize(2048);
    QFontMetricsF fm(f);
    double r = (fm.ascent() + fm.descent()) / 2048.0;
    // Written as a negated range so that NaN also falls back to 1.0. The fallback is cached like a
    // measured ratio.
    if (!(r > 0.5 && r < 3)) r = 1.0;
    Cache[key] = r;
    return r;
}
}  // namespace

QFont TFont::QtFont() const {
    LoadLayerFonts();
    std::string family = FamilyName();
    bool bold = FStyle.Contains(fsBold), italic = FStyle.Contains(fsItalic);
    QFont f = BaseFont(family, bold, italic);
    int px;
    // A negative height is the em size itself; a positive one is the cell height and is divided by
    // the cell-to-em ratio. With a ratio of 1.15, Height 16 gives 13.9, so 14 pixels.
    if (FHeight < 0) px = -FHeight;
    else if (FHeight > 0) px = std::max(1, int(std::lround(FHeight / CellPerEm(family, bold, italic))));
    else px = 16;  // 0: the default height of the class library's default font at 96 dpi
    // Qt requires a pixel size above 0.
    f.setPixelSize(std::max(1, px));
    f.setUnderline(FStyle.Contains(fsUnderline));
    f.setStrikeOut(FStyle.Contains(fsStrikeOut));
    if (FPitch == fpFixed) f.setFixedPitch(true);
    return f;
}
