// Resources: the module's named resources (bitmaps, icons, cursors) compiled
// into the program as Qt resources, looked up by name without regard to case.
//
// A resource of type T (BITMAP, ICON, CURSOR, RCDATA) named N is the Qt
// resource file ":/res/T/N.<ext>" (a .qrc with prefix "/res/BITMAP" ... in
// platform/ or library/<subsystem>/; the extension is the file's format:
// .bmp for bitmaps, .ico for icons, .cur for cursors). "en_rcplay",
// "EN_RCPLAY" and "En_RcPlay" name the same resource. A library whose
// resources sit in a static library calls Q_INIT_RESOURCE(<qrc name>) once
// before the first lookup (the linker drops an unreferenced resource object).
//
// The Windows-style loaders (LoadBitmap, LoadIcon, LoadCursor) give nullptr
// for a resource that does not exist or cannot be read; the class-library
// methods (LoadFromResourceName) raise EResNotFound "Resource <name> not
// found" and leave the target unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Messages.h"

// The module instance (there is one module: the program with its libraries).
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
extern HINSTANCE HInstance;
inline HINSTANCE MainInstance() { return HInstance; }

inline const char* const RT_BITMAP = "BITMAP";
inline const char* const RT_ICON = "ICON";
inline const char* const RT_CURSOR = "CURSOR";
inline const char* const RT_RCDATA = "RCDATA";

// The bytes of a resource; false when there is none.
bool FindResourceData(const std::string& Type, const std::string& Name, std::vector<uint8_t>& Data);
bool ResourceExists(const std::string& Type, const std::string& Name);
// The names of the resources of a type, in upper case, sorted.
std::vector<std::string> ResourceNames(const std::string& Type);
// Forgets the index of the Qt resources (after resources were registered at
// run time with QResource::registerResource).
void RescanResources();

// ---------------------------------------------------------------------------
// Handles as the Windows calls give them. A handle owns its picture until a
// bitmap, icon or the screen's cursor table takes it over, or it is deleted.
// ---------------------------------------------------------------------------
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

HBITMAP LoadBitmap(HINSTANCE Instance, const std::string& Name);
HICON LoadIcon(HINSTANCE Instance, const std::string& Name);
// A cursor with its hot spot (from the .cur file; (0, 0) for other formats).
HCURSOR LoadCursor(HINSTANCE Instance, const std::string& Name);
// What the three loaders make of a resource's bytes once found (nullptr for
// bytes that are no picture).
HBITMAP BitmapFromData(const std::vector<uint8_t>& Data);
HICON IconFromData(const std::vector<uint8_t>& Data);
HCURSOR CursorFromData(const std::vector<uint8_t>& Data);
BOOL DeleteObject(HBITMAP Bitmap);
BOOL DestroyIcon(HICON Icon);
BOOL DestroyCursor(HCURSOR Cursor);

// A copy of the pixels behind a bitmap handle (null for a bad handle); the
// handle stays as it is.
QImage BitmapHandleImage(HBITMAP Handle);
// Bitmap.Handle := H: the bitmap takes the handle's pixels and the handle is
// used up; nullptr empties the bitmap (a missing resource gives an empty
// bitmap this way).
void SetBitmapHandle(TBitmap* Bitmap, HBITMAP Handle);
// Icon.Handle := H, the same for icons.
void SetIconHandle(TIcon* Icon, HICON Handle);
// Screen.Cursors[Index] := H: the screen's cursor table takes the cursor;
// nullptr leaves the slot as it was (the default arrow when never set).
void SetScreenCursor(int Index, HCURSOR Handle);

// The class library's loaders: EResNotFound when the resource is missing or
// unreadable; the target is then unchanged.
void LoadFromResourceName(TBitmap* Bitmap, HINSTANCE Instance, const std::string& Name);
void LoadFromResourceName(TIcon* Icon, HINSTANCE Instance, const std::string& Name);
