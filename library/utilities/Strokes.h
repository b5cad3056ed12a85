// Strokes: a vector ("stroke") font for text that scales, rotates, mirrors and
// slants freely and can be drawn or printed as lines.
//
// A character is 24 bytes; each byte other than $FF is one outline point on a
// grid of 8 columns and 12 rows: bits 0-3 y (twelfths of the cell height, the
// capitals' base line is row 2), bits 4-6 x (eighths of the cell width); a byte
// 129..254 ends the stroke after its point. $FF ends the character. A font is
// 256 such characters indexed by the character code (Windows-1252 byte).
//
// Two fonts exist: the built-in StrokeSetInt and one process-wide table
// StrokeSetVar that LoadStrokeSet fills from a file. TStrokeSet turns
// characters and strings into outline points; TStroke shows one line of stroke
// text on a form.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Classes.h"
#include "Graphics.h"
#include "Vandor.h"

// One character of a stroke font, also the record of a font file.
using TStrokeChar = std::array<Byte, 24>;
// A whole font, indexed by character code.
using TStrokeFont = std::array<TStrokeChar, 256>;

constexpr Byte StrokeCharEnd = 0xFF;
constexpr int StrokeFontBytes = 256 * 24;

// The built-in font: codes 1..31 (control-character abbreviations, two small
// letters one above the other) and 33..127; the others are empty.
extern const TStrokeFont StrokeSetInt;

// The loadable font, one table for the whole process (all characters empty
// until a font file is loaded). Created on first use, lives until the end.
TStrokeFont& StrokeSetVar();
// True once a font file has been loaded into StrokeSetVar (never goes back).
Boolean ABCloaded();

// Loads a font file into StrokeSetVar. A file of 3096 bytes or more holds
// 24-byte records, a shorter one 16-byte records (each filling the first 16
// bytes of its character's slot). At most 256 records are taken; a longer
// file is loaded in part with the warning "zu lang". Results:
//  - file missing: warning "nicht gefunden", false;
//  - file empty or ending inside a record: warning "beschädigt", false;
//  - otherwise true (ABCloaded becomes true).
// A refused file or a read error (EInOutError) leaves the table unchanged.
Boolean LoadStrokeSet(const std::string& FileName);
// Writes 256 records of 24 bytes from StrokeSetInt (Internal) or StrokeSetVar,
// creating or replacing the file. EInOutError when it cannot be written.
void SaveStrokeSet(const std::string& FileName, Boolean Internal);

// One computed outline point: X, Y in the caller's units (y upwards); Pen 1
// draws a line to the next point, 0 starts a new stroke at the next point,
// -1 ends the character.
struct TStrokePoint {
    Double X = 0.0;
    Double Y = 0.0;
    Integer Pen = 0;
};

using TCharOutline = std::array<TStrokePoint, 24>;
// Rows of a string's outline: character k (from 1) in row k; row 0 unused.
using TStrOutline = std::array<TCharOutline, 64>;

// Justifications of TStroke (ordinals as the Hor and Vert arguments below).
enum TJustHor { stLeft, stCenter, stRight };
enum TJustVert { stBottom, stMiddle, stTop };

class TStrokeSet : public TComponent {
public:
    explicit TStrokeSet(TComponent* AOwner);
    ~TStrokeSet() override;

    // Take characters from StrokeSetVar instead of StrokeSetInt.
    Boolean UseLoadedSet = false;
    // Outline of the last string (owned, zero-filled at creation).
    TStrOutline* StrOutline = nullptr;
    // Outline of the last character; points after its end mark keep what
    // they held.
    TCharOutline CharOutline{};
    // Step from one character's origin to the next, rotated.
    rxyCoord CharAdvance;

    // Value true before any font was loaded is refused (false, nothing
    // changes); otherwise UseLoadedSet := Value, true.
    Boolean SetAbc(Boolean Value);
    // Fills CharOutline and CharAdvance (Hor and Vert are not used). Rot in
    // degrees counter-clockwise; Mirror runs the text to the left; Italic
    // slants right by a third of the height.
    void GetStrokeChar(Byte Ch, Double Rot, Double SizeX, Double SizeY, Integer Hor, Integer Vert,
                       Boolean Mirror, Boolean Italic);
    // Fills StrOutline with the outline of S (bytes, at most 63 used) relative
    // to the anchor (0, 0) as justified by Hor (0..2) and Vert (0..2). An empty
    // S leaves the buffer unchanged.
    void GetStrokeStr(const AnsiString& S, Double Rot, Double SizeX, Double SizeY, Integer Hor,
                      Integer Vert, Boolean Mirror, Boolean Italic);

private:
    const TStrokeFont& Source() const;
};

// One line of stroke text on a form.
class TStroke : public TRahmen {
public:
    explicit TStroke(TComponent* AOwner);
    ~TStroke() override;

    // The text (UTF-8; cut to 63 characters of the code page).
    const std::string& sString() const { return FString; }
    void SetsString(const std::string& Value);
    // The loaded font instead of the built-in one (refused while none is loaded).
    Boolean FileABC() const { return FStrokeSet->UseLoadedSet; }
    void SetFileABC(Boolean Value);
    // Character cell in pixels, 1..2000.
    Word SizeX() const { return FSizeX; }
    void SetSizeX(Word Value);
    Word SizeY() const { return FSizeY; }
    void SetSizeY(Word Value);
    // Degrees, stored as Value mod 360 (keeps its sign).
    Integer Rotate() const { return FRotate; }
    void SetRotate(Integer Value);
    // Pen width in pixels, 1..50.
    Word Bold() const { return FBold; }
    void SetBold(Word Value);
    Boolean Mirror() const { return FMirror; }
    void SetMirror(Boolean Value);
    Boolean Italic() const { return FItalic; }
    void SetItalic(Boolean Value);
    TJustHor JustifyHor() const { return FJustifyHor; }
    void SetJustifyHor(TJustHor Value);
    TJustVert JustifyVert() const { return FJustifyVert; }
    void SetJustifyVert(TJustVert Value);
    // Anchor in pixels from the control's left and top edge.
    Integer PositionX() const { return FPositionX; }
    void SetPositionX(Integer Value);
    Integer PositionY() const { return FPositionY; }
    void SetPositionY(Integer Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    TStrokeSet* StrokeSet() const { return FStrokeSet; }

protected:
    void Paint() override;

private:
    TStrokeSet* FStrokeSet = nullptr;
    std::string FString = "ABC";
    Word FSizeX = 10;
    Word FSizeY = 14;
    Integer FRotate = 0;
    Word FBold = 1;
    Boolean FMirror = false;
    Boolean FItalic = false;
    TJustHor FJustifyHor = stLeft;
    TJustVert FJustifyVert = stBottom;
    Integer FPositionX = 8;
    Integer FPositionY = 22;
    TColor FColor = clBlack;
};
