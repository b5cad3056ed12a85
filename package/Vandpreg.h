// Vandpreg: the registration of the design-time package. Register puts the
// library's components on their palette pages ("Instrumente", "VdSystem",
// "Vandor", "Displays") and installs the hint editor for the Hint of every
// control (see DesignIntf.h for what a program then asks of them).
#pragma once

namespace Vandpreg {

// Called once per load of the package; calling it again registers nothing new.
void Register();

}  // namespace Vandpreg
