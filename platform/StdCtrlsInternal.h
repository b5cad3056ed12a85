// Internal helpers shared by the standard-control units.
#pragma once

#include <QColor>
#include <QString>

#include <string>

#include "Controls.h"

class QWidget;

namespace StdCtrlsInternal {
QColor QtColor(TColor C);
QString QStr(const std::string& S);
std::string StdStr(const QString& S);
// The control's font and colours onto a widget's font and palette. ColorIsBase:
// Color is the text background (edits, lists), else the face (buttons).
void ApplyFontAndColours(QWidget* W, TControl* C, bool ColorIsBase);
// Enter/Escape to the form's default/cancel button; true when one was clicked.
bool DialogKey(TWinControl* From, Word Key);

// Sets a flag for the lifetime of a scope.
struct TFlagScope {
    explicit TFlagScope(bool& F) : FFlag(F), FOld(F) { F = true; }
    ~TFlagScope() { FFlag = FOld; }
    bool& FFlag;
    bool FOld;
};
}  // namespace StdCtrlsInternal
