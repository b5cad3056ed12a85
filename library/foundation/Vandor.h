// Vandor: the foundation unit of the component library: base classes, the
// process-wide timer and blink service, the seven-segment renderer and the
// shared maths, number-format, text, field, drawing and path helpers.
#pragma once

#include <string>

#include "Classes.h"
#include "SysUtils.h"
#include "Types.h"

// ==== Section: shared types ====
// ==== End section: shared types ====

// ==== Section: maths and number-format helpers ====
// ==== End section: maths and number-format helpers ====

// ==== Section: text, field, drawing and path helpers ====
// ==== End section: text, field, drawing and path helpers ====

// ==== Section: seven-segment renderer ====
// ==== End section: seven-segment renderer ====

// ==== Section: timer and blink service ====
// ==== End section: timer and blink service ====

// ==== Section: base classes ====
// ==== End section: base classes ====
