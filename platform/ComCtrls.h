// ComCtrls: TUpDown, the pair of arrow buttons that steps a position and shows
// it in an associated control.
#pragma once

#include <functional>
#include <memory>

#include "Classes.h"
#include "Controls.h"

class TTimer;

enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TCustomUpDown : public TCustomControl {
public:
    explicit TCustomUpDown(TComponent* AOwner);
    ~TCustomUpDown() override;
    // The buddy: the up-down moves to its right (or left) edge, the buddy gives
    // up the up-down's width, and its Text shows Position. A click starts from
    // the number the buddy's text holds (the user may have typed one).
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* Value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    int Position() const { return FPosition; }
    // Kept within Min..Max (Max may be below Min: the range is reversed).
    void SetPosition(int Value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation Value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool Value) { FArrowKeys = Value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool Value);
    // Steps as a click on a button does (OnChanging may refuse; then OnClick).
    // A button held down steps again after RepeatDelay ms, then every
    // RepeatInterval ms until it is released.
    void Step(TUDBtnType Button);
    static constexpr unsigned RepeatDelay = 400, RepeatInterval = 100;
    // The timer of the held button (for tests).
    TTimer* RepeatTimer() const { return FRepeat.get(); }
    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;
    void Loaded() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    void UndoAutoResizing(TWinControl* Value);
    void UpdateAssociate();
    void ReadAssociate();
    TWinControl* FAssociate = nullptr;
    TUDAlignButton FAlignButton = udRight;
    int FMin = 0, FMax = 100, FIncrement = 1, FPosition = 0;
    TUDOrientation FOrientation = udVertical;
    bool FWrap = false;
    bool FArrowKeys = true;
    bool FThousands = true;
    int FPressed = -1;  // the button held down (btNext, btPrev) or -1
    std::unique_ptr<TTimer> FRepeat;
    void StopRepeat();
};

class TUpDown : public TCustomUpDown {
public:
    explicit TUpDown(TComponent* AOwner) : TCustomUpDown(AOwner) {}
};
