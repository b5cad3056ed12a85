// Small builders shared by the text, timer, sound, ini, serial, game-port and
// system demonstration forms: a label, a bit button of a given kind and a
// panel, each named and placed on its parent.
#pragma once

#include <initializer_list>
#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

// A label of Width x 16 (auto-sized when Width is 0) on Parent, owned by Form.
TLabel* MakeLabel(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption,
                  int Width = 0);
// A bit button of Kind (its standard caption unless Caption is given).
TBitBtn* MakeBitBtn(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, TBitBtnKind Kind,
                    const char* Caption = nullptr, int Width = 89, int Height = 27);
// A plain button.
TButton* MakeButton(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                    const char* Caption);
// A group box.
TGroupBox* MakeGroupBox(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                        int Height, const char* Caption);
// A text spin box with its rows and start row.
TTextSpin* MakeRowSpin(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       int Height, std::initializer_list<const char*> Rows, int Start);
// Long and short hint in one ("Short|Long"), shown.
void SetHints(TControl* C, const std::string& Short, const std::string& Long);

}  // namespace VandorT
