// Pick box (a list box whose lines start with a labelled button face) and the
// "|"-separated record operations of the data list.
#include "Vndmisc2.h"

#include "SysUtils.h"

// ---------------------------------------------------------------------------
// TPickBox
// ---------------------------------------------------------------------------
TPickBox::TPickBox(TComponent* AOwner)
    : TCustomListBox(AOwner),
      FBtnFont(std::make_unique<TFont>()),
      FSpareFont(std::make_unique<TFont>()),
      FBtnCapts(std::make_unique<TStringList>()) {
    FBtnFont->SetName("Arial");
    FBtnFont->SetSize(8);
    FBtnFont->SetColor(clRed);
    FBtnCapts->Add("Btn1");
    // Owner drawing is what makes the list call DrawItem for its rows; without it no buttons would
    // appear.
    SetStyle(lbOwnerDrawFixed);
}

TPickBox::~TPickBox() = default;

void TPickBox::SetBtnFont(TFont* Value) {
    FBtnFont->Assign(Value);
    Invalidate();
}

void TPickBox::SetBtnWidth(int Value) {
    // Widths under 6 are ignored, not raised to 6, and the old width stays.
    if (Value < 6 || Value == FBtnWidth) return;
    FBtnWidth = Value;
    Invalidate();
}

void TPickBox::SetBtnCapts(TStrings* Value) {
    FBtnCapts->Assign(Value);
    Invalidate();
}

void TPickBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* C = Canvas();
    // A row no wider than the button is drawn as a plain list line over its full width.
    if (Rect.Width() > FBtnWidth) {
        TRect button = Rect;
        button.Right = Rect.Left + FBtnWidth;
        // Kept so that the inherited drawing gets the row's own brush colour back, whatever the
        // button face sets.
        const TColor brush = C->Brush()->Color();
        TRect inner = DrawButtonFace(C, button, 1, bsNew, false, false, State.Contains(odSelected));
        if (Index >= 0 && Index < FBtnCapts->Count()) {
            inner = TRect{inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
            // The row's font is copied aside because the caption uses FBtnFont; it must be back
            // before the inherited drawing writes the line.
            FSpareFont->Assign(C->Font());
            C->SetFont(FBtnFont.get());
            C->TextRect(inner, inner.Left, inner.Top - 1, FBtnCapts->Strings(Index));
            C->SetFont(FSpareFont.get());
        }
        // The line's text starts one pixel past the button: with a width of 40 and Left at 0, it
        // starts at 41.
        Rect.Left += FBtnWidth + 1;
        C->Brush()->SetColor(brush);
    }
    TCustomListBox::DrawItem(Index, Rect, State);
}

// ---------------------------------------------------------------------------
// Record fields
// ---------------------------------------------------------------------------
namespace DataListFields {

// Fields count from 0 and come back trimmed: field 1 of "a| b |c" is "b". The cutting is done on a
// copy, so the list is unchanged. A missing line or field gives "", just as an empty field does.
std::string GetSepStr(const TStrings& List, int Index, int Field) {
    if (Index < 0 || Index >= List.Count()) return "";
    std::string s = List.Strings(Index);
    for (int f = 0; f < Field; ++f) {
        const size_t p = s.find('|');
        if (p == std::string::npos) return "";
        s.erase(0, p + 1);
    }
    const size_t p = s.find('|');
    if (p != std::string::npos) s.erase(p);
    return Trim(s);
}

// Finds the first line whose text before the first separator equals Key, ignoring case. Lines
// without a separator are passed over, and blanks count here: "Smith |12" is not found under
// "Smith".
int IndexOfSep(const TStrings& List, const std::string& Key) {
    for (int i = 0; i < List.Count(); ++i) {
        const std::string s = List.Strings(i);
        const size_t p = s.find('|');
        if (p != std::string::npos && AnsiCompareText(s.substr(0, p), Key) == 0) return i;
    }
    return -1;
}

// A field value cannot hold the separator (there is no quoting): it would split
// the record when read back, so such a value is refused and nothing is stored.
bool AppendSepStr(TStrings& List, int Index, const std::string& S) {
    if (Index < 0 || Index >= List.Count() || S.find('|') != std::string::npos) return false;
    std::string s = List.Strings(Index);
    // An empty line takes the value without a separator, and one that ends in a separator gets no
    // second: "a" and "a|" both become "a|b" when "b" is added.
    if (s.empty()) s = S;
    else if (s.back() == '|') s += S;
    else s += "|" + S;
    List.SetStrings(Index, s);
    return true;
}

bool ChangeSepStr(TStrings& List, int Index, int Field, const std::string& S) {
    // Field 0, the key that IndexOfSep looks for, cannot be changed here.
    if (Index < 0 || Index >= List.Count() || Field < 1 || S.find('|') != std::string::npos) return false;
    std::string s = List.Strings(Index);
    size_t start = std::string::npos, from = 0;
    for (int f = 0; f < Field; ++f) {
        // Walks to the separator in front of the wanted field. If the line has too few fields,
        // none are added and the list stays as it was.
        start = s.find('|', from);
        if (start == std::string::npos) return false;
        from = start + 1;
    }
    const size_t end = s.find('|', from);
    // Replaces only the text between two separators, or up to the end of the line: field 2 of
    // "a|b|c" set to "x" gives "a|b|x".
    s.replace(from, (end == std::string::npos ? s.size() : end) - from, S);
    List.SetStrings(Index, s);
    return true;
}

}  // namespace DataListFields

// ---------------------------------------------------------------------------
// TDataStrings
// ---------------------------------------------------------------------------
TDataStrings::TDataStrings(TComponent* AOwner) : TComponent(AOwner), FData(std::make_unique<TStringList>()) {}

// The list in FData is freed with the component, so pointers to it must not outlive it.
TDataStrings::~TDataStrings() = default;
