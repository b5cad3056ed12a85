// Strokes: the loadable font table, the font files and the stroke set.
#include "Strokes.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Dialogs.h"
#include "SafeFile.h"
#include "SysUtils.h"

namespace {

// Keeps one process-wide font table that can be filled from a file or written to one, and turns
// characters into scaled, rotated outline points. LoadStrokeSet fills the table, and a TStrokeSet
// reads either it or the built-in font through Source, as UseLoadedSet says. GetStrokeStr calls
// GetStrokeChar for one character after another and copies the shared CharOutline, shifted to its
// place, into a row of StrOutline. A later string overwrites the same rows, so a result must be
// used before the next call.
struct TLoadedFont {
    TStrokeFont Table;
    Boolean Loaded = false;
    TLoadedFont() {
        for (auto& c : Table) c.fill(StrokeCharEnd);
    }
};

TLoadedFont& LoadedFont() {
    static TLoadedFont* font = new TLoadedFont;  // lives until the program ends
    return *font;
}

void FontWarning(const std::string& FileName, const std::string& What) {
    MessageDlg("Achtung! Datei \"" + ExtractFileName(FileName) + "\"" + What, mtWarning, TMsgDlgButtons{mbIgnore});
}

[[noreturn]] void RaiseIo(const std::string& FileName, const char* Action) {
    // Taken before anything else, because building the message may itself change errno. Callers
    // must come here straight after the failing call.
    const int code = errno;
    throw EInOutError(std::string(Action) + " \"" + FileName + "\": " + FileErrorText(code), code);
}

}  // namespace

TStrokeFont& StrokeSetVar() { return LoadedFont().Table; }
Boolean ABCloaded() { return LoadedFont().Loaded; }

Boolean LoadStrokeSet(const std::string& FileName) {
    if (!FileExists(FileName)) {
        FontWarning(FileName, " nicht gefunden");
        return false;
    }
    // Reads at most one byte more than a whole font: enough to tell a long file.
    std::string bytes;
    if (!ReadFileHead(ResolveFileName(FileName), StrokeFontBytes + 1, bytes))
        RaiseIo(FileName, "Cannot open font file");
    const size_t got = bytes.size();

    // The size alone tells the record length: 3072 bytes are 192 records of 16, 3096 bytes are 129
    // records of 24.
    const size_t recSize = got >= 129 * 24 ? 24 : 16;
    const bool tooLong = got > size_t(StrokeFontBytes);
    // An empty file or one that ends inside a record is damaged: nothing is taken.
    if (got == 0 || (!tooLong && got % recSize != 0)) {
        FontWarning(FileName, " beschädigt");
        return false;
    }
    const size_t records = std::min<size_t>(got / recSize, 256);
    // Works on a copy of the present table, so whatever the file does not cover stays: characters
    // past its last record, and the last 8 bytes of a slot filled from a 16-byte record. On a
    // first load those bytes are end marks.
    TStrokeFont table = StrokeSetVar();
    for (size_t i = 0; i < records; ++i)
        std::memcpy(table[i].data(), bytes.data() + i * recSize, recSize);
    StrokeSetVar() = table;
    LoadedFont().Loaded = true;
    if (tooLong) FontWarning(FileName, " zu lang");
    return true;
}

void SaveStrokeSet(const std::string& FileName, Boolean Internal) {
    const TStrokeFont& src = Internal ? StrokeSetInt : StrokeSetVar();
    TSafeSave f;
    if (!f.Begin(ResolveFileName(FileName))) RaiseIo(FileName, "Cannot create font file");
    bool ok = true;
    for (const auto& c : src)
        if (ok) ok = f.Write(c.data(), c.size());
    // Reached with ok only if all 256 records were written, so a partial font is not committed.
    if (ok) ok = f.Commit();
    if (!ok) RaiseIo(FileName, "Cannot write font file");
}

TStrokeSet::TStrokeSet(TComponent* AOwner) : TComponent(AOwner) {
    StrOutline = new TStrOutline{};
    StrokeSetVar();
}

TStrokeSet::~TStrokeSet() { delete StrOutline; }

const TStrokeFont& TStrokeSet::Source() const { return UseLoadedSet ? StrokeSetVar() : StrokeSetInt; }

// Switching back to the built-in font always succeeds; only the loaded font has a condition.
Boolean TStrokeSet::SetAbc(Boolean Value) {
    if (Value && !ABCloaded()) return false;
    UseLoadedSet = Value;
    return true;
}

void TStrokeSet::GetStrokeChar(Byte Ch, Double Rot, Double SizeX, Double SizeY, Integer, Integer,
                               Boolean Mirror, Boolean Italic) {
    const TStrokeChar& c = Source()[Ch];
    const Double m = Mirror ? -1.0 : 1.0;
    const rxyCoord origin;
    for (size_t i = 0; i < c.size(); ++i) {
        const Byte b = c[i];
        if (b == StrokeCharEnd) {
            CharOutline[i].Pen = -1;
            break;
        }
        // The high bit ends a stroke, except in 128 itself, which still draws on. 0x35 and 0xB5
        // are the same point, column 3 and row 5, with Pen 1 and Pen 0.
        CharOutline[i].Pen = b <= 128 ? 1 : 0;
        const Double y = Double(b & 15) / 12.0 * SizeY;
        const Double s = Italic ? y / 3.0 : 0.0;
        // With SizeX 16 and SizeY 24, byte 0x35 gives y = 5/12 * 24 = 10 and x = 3/8 * 16 = 6;
        // Italic adds 10/3 to x. The mirror factor comes last, so the slant is mirrored too.
        const Double x = (Double((b >> 4) & 7) / 8.0 * SizeX + s) * m;
        rxyCoord r;
        RotatePntF(Rot, origin, rxyCoord{x, y}, r);
        CharOutline[i].X = r.x;
        CharOutline[i].Y = r.y;
    }
    RotatePntF(Rot, origin, rxyCoord{SizeX * m, 0.0}, CharAdvance);
}

void TStrokeSet::GetStrokeStr(const AnsiString& S, Double Rot, Double SizeX, Double SizeY, Integer Hor,
                              Integer Vert, Boolean Mirror, Boolean Italic) {
    const Double m = Mirror ? -1.0 : 1.0;
    const Double len = Double(S.size());
    const Double dx = Hor == 1 ? SizeX * len / 2.0 * m : Hor == 2 ? SizeX * len * m : 0.0;
    const Double dy = Vert == 1 ? SizeY / 2.0 : Vert == 2 ? SizeY : 0.0;
    const rxyCoord origin;
    rxyCoord start;
    // The justification offset is rotated like the points, so the text turns about its anchor.
    // Three centred characters of width 10 start at -15, -5 and 5 when unrotated.
    RotatePntF(Rot, origin, rxyCoord{-dx, -dy}, start);
    const size_t n = std::min<size_t>(S.size(), 63);
    rxyCoord step;
    RotatePntF(Rot, origin, rxyCoord{SizeX * m, 0.0}, step);
    for (size_t k = 1; k <= n; ++k) {
        GetStrokeChar(Byte(S[k - 1]), Rot, SizeX, SizeY, Hor, Vert, Mirror, Italic);
        TCharOutline& row = (*StrOutline)[k];
        for (size_t i = 0; i < row.size(); ++i) {
            // The end mark has no coordinates. Points behind it may be left over from an earlier
            // character and are copied as well, so readers must stop at the first Pen of -1.
            if (CharOutline[i].Pen != -1) {
                row[i].X = CharOutline[i].X + start.x;
                row[i].Y = CharOutline[i].Y + start.y;
            }
            row[i].Pen = CharOutline[i].Pen;
        }
        start.x += step.x;
        start.y += step.y;
    }
}
