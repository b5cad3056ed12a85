// TextProbe: what the layer tells a watcher about text as it is drawn, so that
// a test can see whether each text fits where it is drawn. Off (no watcher) in
// programs; the cost then is one pointer test per text.
#pragma once

#include <string>

#include "Types.h"

class TCanvas;
class TControl;

namespace TextProbe {

// One text as drawn: Box is where the text's cell lies, Visible the part of
// it that the canvas's clip and the device let through (both in canvas
// coordinates, Visible empty when nothing shows). Rotated text is not reported.
struct TTextDraw {
    TCanvas* Canvas = nullptr;
    TControl* Painting = nullptr;  // the control whose paint drew it (nullptr outside a paint)
    std::string Text;
    TRect Box;
    TRect Visible;
    TRect Room;  // where the control means the text to stay (empty: the clip says it)
};
using TWatcher = void (*)(const TTextDraw&);
void SetWatcher(TWatcher Watcher);
TWatcher Watcher();

// The control being painted now (set by the layer around each control's paint).
TControl* Painting();
class TPaintingScope {
public:
    explicit TPaintingScope(TControl* Control);
    ~TPaintingScope();
    TPaintingScope(const TPaintingScope&) = delete;
    TPaintingScope& operator=(const TPaintingScope&) = delete;

private:
    TControl* FSaved;
};

// The room a control gives the texts it draws next (a button's face inside
// its frame, say), while the scope lasts; canvas coordinates.
class TRoomScope {
public:
    explicit TRoomScope(const TRect& Room);
    ~TRoomScope();
    TRoomScope(const TRoomScope&) = delete;
    TRoomScope& operator=(const TRoomScope&) = delete;

private:
    TRect FSaved;
};
TRect Room();

}  // namespace TextProbe
