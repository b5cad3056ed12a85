// Unit Recctrl: the tape-deck control bar, a row of up to nine bitmap keys
// (play, pause, stop, page back/forward, step back/forward, record, eject)
// that keeps which keys are down, interlocks them and reports each change of a
// key through OnBtnDown and OnBtnUp.
//
// The 27 key bitmaps are module resources of type BITMAP named
// state + "_" + key ("EN_RCPLAY", "DI_RCPAUSE", "CL_RCSTEPBACK" ...); the unit
// draws them itself and registers them with the module's resources the first
// time a bar loads its bitmaps, unless the program already carries a bitmap of
// that name (the program's own then wins). Olive is their transparent colour.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "Graphics.h"
#include "Messages.h"
#include "System.h"

enum TrcBtnType { rcPlay, rcPause, rcStop, rcPgPrev, rcPgNext, rcStepBack, rcStepForw, rcRecord, rcEject };
using TrcBtnSet = Set<TrcBtnType>;
using ErcNotify = std::function<void(TObject* Sender, TrcBtnType Button)>;

constexpr int rcBtnCount = 9;
// All nine keys.
constexpr TrcBtnSet rcAllButtons = TrcBtnSet::FromBits(0x1FF);

// The resource key names in enumeration order, and the three bitmap states.
extern const char* const RecCtrlButtonNames[rcBtnCount];
enum TrcBmpState { rbEnabled, rbDisabled, rbColored };
extern const char* const RecCtrlStateNames[3];  // "EN", "DI", "CL"

// The drawn key bitmap of a state as Windows BMP bytes (what the registered
// resource holds). Olive pixels are transparent.
std::vector<uint8_t> RecCtrlBitmapBytes(TrcBmpState State, TrcBtnType Button);
// Registers the drawn bitmaps with the module's resources (once per process;
// names the program already has are left to the program's bitmaps).
void RegisterRecCtrlBitmaps();

class TRecControl : public TCustomControl {
public:
    explicit TRecControl(TComponent* AOwner);
    ~TRecControl() override;

    TrcBtnSet BtnVisible() const { return FBtnVisible; }
    void SetBtnVisible(TrcBtnSet Value);
    TrcBtnSet BtnEnabled() const { return FBtnEnabled; }
    void SetBtnEnabled(TrcBtnSet Value);
    TrcBtnSet BtnColored() const { return FBtnColored; }
    void SetBtnColored(TrcBtnSet Value);
    TrcBtnSet BtnDown() const { return FBtnDown; }
    // Sets the keys that are down; no event fires. The empty set lifts a lock.
    void SetBtnDown(TrcBtnSet Value);

    ErcNotify OnBtnDown;
    ErcNotify OnBtnUp;

    // Number of visible keys, at least 1.
    int VisibleButtonCount() const;
    // Width := (button width - 1) x VisibleButtonCount + 1.
    void Adjust();
    // Lifts a lock: the keys that may be pressed are BtnEnabled again.
    void EnableAll();
    // A press at (X, Y) in client coordinates.
    void DoMouseDown(int X, int Y);
    // Confines the mouse to the pressed key's rectangle, or frees it.
    void ClipMouse(Boolean On);
    // Draws one key.
    void DrawButton(TrcBtnType Button);

    // Read-outs of the internal state.
    TrcBtnSet EffectiveEnabled() const { return FEffEnabled; }
    int ButtonWidth() const { return FBtnWidth; }
    TSize MinButtonSize() const { return FMinSize; }
    // Left edge of a key (meaningful for visible keys).
    int ButtonLeft(TrcBtnType Button) const;
    TRect PressedRect() const { return FPressedRect; }
    // The loaded bitmap of a key and state.
    TBitmap* ButtonBitmap(TrcBmpState State, TrcBtnType Button) { return FBitmaps[Button][State]; }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void LoadBitmaps();
    void DestroyBitmaps();

private:
    void WMSize(TMessage& Message);
    void MouseUpped();

    std::array<std::array<TBitmap*, 3>, rcBtnCount> FBitmaps{};
    TrcBtnSet FBtnVisible = rcAllButtons;
    TrcBtnSet FBtnEnabled = rcAllButtons;
    TrcBtnSet FBtnColored = rcAllButtons;
    TrcBtnSet FBtnDown;
    TrcBtnSet FEffEnabled = rcAllButtons;
    const TrcBtnSet FLatching{rcPlay, rcPause, rcRecord};
    bool FHasPressed = false;  // the last press hit a key that took it
    TrcBtnType FPressed = rcPlay;
    TRect FPressedRect;
    int FBtnWidth = 1;
    TSize FMinSize;
    bool FClipped = false;
};
