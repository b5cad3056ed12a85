// The pictures of vandor_t's tool bar: each button shows its component,
// painted by the component itself at a comfortable size and shrunk into the
// glyph; a component that shows nothing on a form (ini files, serial ports,
// sounds, timers ...) gets a small drawing of what it stands for. The glyph
// holds two pictures side by side: the button's normal face and its disabled
// (greyed) face.
#pragma once

#include "Graphics.h"

namespace VandorT {

struct TCatalogueEntry;

// Draws the two-state glyph of a catalogue entry: (Width - 8) x 22 pixels per
// state, 2 states wide.
void DrawToolGlyph(TBitmap* Glyph, const TCatalogueEntry& Entry);

}  // namespace VandorT
