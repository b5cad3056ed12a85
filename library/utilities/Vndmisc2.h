// Vndmisc2: game port, version information, single-instance guard and
// program starter, roll-up bar, rotated label, gradient background, pick box,
// data list and form size limiter.
#pragma once

#include "Classes.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Messages.h"
#include "StdCtrls.h"
#include "Vandor.h"

// ==== Section: game port (TGamePort) ====
// ==== End section: game port ====

// ==== Section: version information (TVersInfo) ====
// ==== End section: version information ====

// ==== Section: single-instance guard and program starter ====
// ==== End section: single-instance guard and program starter ====

// ==== Section: roll-up bar ====
// ==== End section: roll-up bar ====

// ==== Section: rotated label ====
// ==== End section: rotated label ====

// ==== Section: gradient background ====
// ==== End section: gradient background ====

// ==== Section: pick box and data list ====
// ==== End section: pick box and data list ====

// ==== Section: form size limiter ====
// ==== End section: form size limiter ====
