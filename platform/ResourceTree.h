// ResourceTree: bitmaps drawn by the program at run time offered as module
// resources. The files are packed into a Qt resource tree
// (":/res/BITMAP/<file>") built in memory in the binary resource format and
// registered with QResource, so the lookups of Resources.h (LoadBitmap,
// LoadFromResourceName) find them like the compiled-in ones.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Files are (file name with extension, bytes), for example ("JOYUP.bmp", ...).
// The tree lives as long as the process; an empty list registers nothing.
void RegisterBitmapResources(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& Files);
