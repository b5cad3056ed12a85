/*
 * Creates, names and places ordinary controls so that form constructors can do each in one call.
 * The form becomes the owner, while the parent may be a different container.
 */
#include "DemoParts.h"

namespace VandorT {

// A positive width fixes the box at 16 pixels high and turns auto-sizing off before the bounds are
// set; otherwise only the position is set.
TLabel* MakeLabel(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption,
                  int Width) {
    auto* L = new TLabel(Form);
    L->SetName(Name);
    L->SetParent(Parent);
    if (Width > 0) {
        L->SetAutoSize(false);
        L->SetBounds(Left, Top, Width, 16);
    } else {
        L->SetLeft(Left);
        L->SetTop(Top);
    }
    L->SetCaption(Caption);
    return L;
}

TBitBtn* MakeBitBtn(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, TBitBtnKind Kind,
                    const char* Caption, int Width, int Height) {
    auto* B = new TBitBtn(Form);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(Left, Top, Width, Height);
    // The kind comes before the caption, so that a caption passed in replaces the standard one.
    B->SetKind(Kind);
    if (Caption) B->SetCaption(Caption);
    return B;
}

TButton* MakeButton(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                    const char* Caption) {
    auto* B = new TButton(Form);
    B->SetName(Name);
    B->SetParent(Parent);
    B->SetBounds(Left, Top, Width, 25);
    B->SetCaption(Caption);
    return B;
}

TGroupBox* MakeGroupBox(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                        int Height, const char* Caption) {
    auto* G = new TGroupBox(Form);
    G->SetName(Name);
    G->SetParent(Parent);
    G->SetBounds(Left, Top, Width, Height);
    G->SetCaption(Caption);
    return G;
}

TTextSpin* MakeRowSpin(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       int Height, std::initializer_list<const char*> Rows, int Start) {
    auto* S = new TTextSpin(Form);
    S->SetName(Name);
    S->SetParent(Parent);
    S->SetBounds(Left, Top, Width, Height);
    // Rows already in the new control are dropped, and the start row is chosen only once the list
    // is filled.
    S->PosText()->Clear();
    for (const char* R : Rows) S->PosText()->Add(R);
    S->SetPosition(Start);
    return S;
}

void SetHints(TControl* C, const std::string& Short, const std::string& Long) {
    // "Resolution" and "Timer Resolution" become "Resolution|Timer Resolution"; the bar separates
    // the short part from the long one.
    C->SetHint(Short + "|" + Long);
    C->SetShowHint(true);
}

}  // namespace VandorT
