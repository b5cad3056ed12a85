// The pictures of the demonstration forms that the program draws itself and
// offers as module bitmaps: the joystick's centre symbols "JOYUP" (released)
// and "JOYDOWN" (pressed), the roll-bar picture "ROLLPICT" and the two-glyph
// strip of the spin-element form "SERIEGLYPH" (olive is transparent). A bitmap of
// the same name the program already carries wins.
#pragma once

#include <string>

#include "Graphics.h"

namespace VandorT {

// Registers the bitmaps once (later calls do nothing).
void RegisterTestbenchBitmaps();
// Loads bitmap Name (registering first); EResNotFound when it is missing.
void LoadTestbenchBitmap(TBitmap* Bitmap, const std::string& Name);

}  // namespace VandorT
