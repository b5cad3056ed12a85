// ExtCtrls: panels, bevels, shapes, images, timers and radio groups.
//
// TCustomPanel is custom-painted (a TCustomControl: descendants draw on its
// Canvas and call the inherited panel paint); TBevel, TShape and TImage are
// windowless controls painted on their parent's surface. TRadioGroup is a group
// box holding one native radio button per item. TTimer runs on the layer's
// Windows timers (SetTimer on a hidden window), so the test seams fire it.
#pragma once

#include <memory>
#include <string>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "StdCtrls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
using TBevelCut = TPanelBevel;
using TBevelWidth = int;
using TBorderWidth = int;

// ---------------------------------------------------------------------------
// TCustomPanel / TPanel
// ---------------------------------------------------------------------------
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth Value);  // at least 1
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth Value);  // at least 0
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);  // bsNone or bsSingle
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    // The aligned children share the client less the border and bevels.
    TRect GetClientAlignRect() override;
    void WndProc(TMessage& Message) override;

protected:
    // The panel paint: the outer bevel, the border, the inner bevel, the face
    // and the caption (single line, vertically centred, aligned by Alignment).
    void Paint() override;
    int FrameSize() const;

    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    TBevelWidth FBevelWidth = 1;
    TBorderWidth FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
    bool FCtl3D = true;
    bool FLocked = false;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// ---------------------------------------------------------------------------
// TBevel
// ---------------------------------------------------------------------------
enum TBevelStyle { bsLowered, bsRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ---------------------------------------------------------------------------
// TShape
// ---------------------------------------------------------------------------
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);
    TPen* Pen() { return &FPen; }
    void SetPen(TPen* Value) { FPen.Assign(Value); }
    TBrush* Brush() { return &FBrush; }
    void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
    // For code that calls it as a method of the shape.
    void StyleChanged(TObject* Sender);

protected:
    void Paint() override;

private:
    TShapeType FShape = stRectangle;
    TPen FPen;
    TBrush FBrush;
};

// ---------------------------------------------------------------------------
// TImage
// ---------------------------------------------------------------------------
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    TPicture* Picture() { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    // The canvas of the picture's bitmap (made of the control's size when the
    // picture is empty); raises EInvalidOperation "Can only modify an image if
    // it contains a bitmap" for an icon.
    TCanvas* Canvas();
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

protected:
    void Paint() override;
    TRect DestRect() const;

private:
    void PictureChanged();
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
    bool FDrawing = false;
};

// ---------------------------------------------------------------------------
// TTimer
// ---------------------------------------------------------------------------
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);  // 0 stops the timer
    // OnTimer fires every Interval ms while Enabled (Sender: the timer). A timer
    // that cannot be set raises EOutOfResources "Not enough timers available".
    TNotifyEvent OnTimer;
    // The Windows timer id behind the timer (0 while it does not run), for tests.
    UINT_PTR TimerId() const { return FTimerId; }

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    HWND FWindow = nullptr;
    UINT_PTR FTimerId = 0;
};

// ---------------------------------------------------------------------------
// TRadioGroup
// ---------------------------------------------------------------------------
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;
    TStrings* Items() { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    // -1: none; below -1 gives -1, beyond the last item the last item.
    int ItemIndex() const { return FItemIndex; }
    // Checks the item's button; fires OnClick when it changed (not while loading).
    void SetItemIndex(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);  // 1..16
    // The radio button of an item (for tests and programs that enable single items).
    TRadioButton* Buttons(int Index) const;
    void Loaded() override;
    void WndProc(TMessage& Message) override;

protected:
    void ArrangeButtons();
    void UpdateButtons();

private:
    class TGroupStrings;
    void ItemsChanged();
    void ButtonClicked(TRadioButton* B);
    std::unique_ptr<TStringList> FItems;
    std::vector<TRadioButton*> FButtons;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};
