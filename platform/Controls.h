// Controls: TControl, TWinControl, TCustomControl and TGraphicControl on Qt.
//
// A windowed control (TWinControl) owns a QWidget made by a virtual factory
// (CreateWidget); the class-library object is never a QWidget itself. Only the
// Parent is mirrored onto the QWidget parent; the Owner tree is the component's
// own (Classes.h). A custom-painted windowed control keeps a retained surface:
// a QImage of its size that is its Canvas and that the screen shows. Paint runs
// into the surface when it is dirty (Invalidate) before the next screen refresh,
// on Update/Repaint, or when a test flushes the paints; drawing outside Paint
// goes straight to the surface and schedules one coalesced screen refresh.
// A TGraphicControl has no widget: it is painted on its parent's surface at
// its offset, after the parent's own Paint.
//
// Qt input is turned into messages (WM_LBUTTONDOWN ...) delivered through the
// control's virtual WndProc; the default handling calls the dynamic MouseDown,
// MouseMove, MouseUp, KeyDown, KeyPress, KeyUp, Click, DblClick and the events.
// No exception leaves a Qt event handler: it goes to Application->HandleException.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "Messages.h"
#include "System.h"
#include "Types.h"

class QWidget;
class QImage;
class TWinControl;
class TCustomForm;
class TPopupMenu;

// ---------------------------------------------------------------------------
// Input types
// ---------------------------------------------------------------------------
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y, int State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// Shift state from the key-and-button bits of a mouse message's WParam.
TShiftState KeysToShiftState(WORD Keys);
// Shift state from the KeyData of a key message (Alt from bit 29, Shift and
// Ctrl from the keys held).
TShiftState KeyDataToShiftState(LONG KeyData);

// ---------------------------------------------------------------------------
// Control types
// ---------------------------------------------------------------------------
// Border styles of forms and panels.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSize = -22,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22;

enum TControlStyleItem {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
    csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
using TControlStyle = Set<TControlStyleItem>;

enum TControlStateItem {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
    csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = Set<TControlStateItem>;

// The short hint is the text before the first "|", the long hint the text after
// it (the whole text when there is no "|").
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

// ---------------------------------------------------------------------------
// TControl
// ---------------------------------------------------------------------------
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // --- parent and geometry ---
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Moves and sizes the control (negative sizes count as 0). A windowed control
    // gets WM_SIZE when its size changed; a size set from inside its own WM_SIZE
    // or Paint handling is applied and followed by one more WM_SIZE afterwards.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // (0, 0, ClientWidth, ClientHeight).
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int Value);
    virtual void SetClientHeight(int Value);
    void SetClientSize(int W, int H);
    // Screen position of the client's (0, 0).
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& P) const;
    TPoint ScreenToClient(const TPoint& P) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    // --- state ---
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown form.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    // Stores the value and performs CM_ENABLEDCHANGED.
    virtual void SetEnabled(bool Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // --- appearance ---
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);  // CM_COLORCHANGED; ParentColor becomes false
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }  // CM_FONTCHANGED; ParentFont false
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& Value) { SetText(Value); }
    const std::string& Text() const { return FText; }
    virtual void SetText(const std::string& Value);  // CM_TEXTCHANGED when it changed
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    // --- hints ---
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);  // ParentShowHint becomes false
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);

    // --- popup menu (not owned; forgotten when it goes) ---
    // A right click (on the button's release) opens it at the pointer when its
    // AutoPopup is on; a control without one opens its parent's.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // --- drag properties (stored; the layer starts no drag itself) ---
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

    // --- painting ---
    // Marks the control for a repaint before the next screen refresh.
    virtual void Invalidate();
    // Runs a pending repaint now (only while the control is showing).
    virtual void Update();
    // Invalidate, then Update.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    // --- messages ---
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
    // The window procedure. Override it to handle messages, and call the
    // inherited one for the rest: the default handling turns the mouse and key
    // messages into MouseDown ... KeyUp, WM_PAINT into the paint, WM_SIZE into
    // Resize, and handles the CM_* notifications.
    virtual void WndProc(TMessage& Message);
    // What is done with a message nobody handled (Result 0, HTCLIENT for
    // WM_NCHITTEST, MA_ACTIVATE for WM_MOUSEACTIVATE).
    virtual void DefaultHandler(TMessage& Message);

    // --- mouse ---
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);
    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

    // The form the control sits on (nullptr when none).
    TCustomForm* GetParentForm() const;

    // For the layer: the window the control draws on and the offset of its
    // client within that window's surface.
    virtual TWinControl* SurfaceOwner();
    TPoint SurfaceOffset() const;

protected:
    // Dynamic input handlers; the defaults fire the events.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Fires OnResize (after WM_SIZE).
    virtual void Resize();
    // Called when the parent's font, colour or hint flag changes (ParentXxx).
    virtual void ParentChanged() {}
    // The control's own painting (TGraphicControl and TCustomControl call Paint).
    virtual void PaintControl() {}
    // Hooks for the position change (TWinControl moves its widget).
    virtual void BoundsChanged(bool Moved, bool Resized);
    virtual void VisibleChanged();
    void Changed();  // the control's look changed: invalidate

    // Delivers a mouse message of the default handling.
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Extra);
    void DoMouseUp(TMessage& Message, TMouseButton Button);
    void Notification(TComponent* AComponent, TOperation Operation) override;

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    std::string FText;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TPopupMenu* FPopupMenu = nullptr;

private:
    friend class TWinControl;
    // The right click's menu: this control's or the nearest parent's.
    void ContextPopup(TPoint ScreenPoint);
    friend struct TControlAccess;
    void FontChanged(TObject* Sender);
    void AdoptParentLook();
    bool FFontFromParent = false;
};

using TControlClass = TControl* (*)(TComponent* Owner);

// ---------------------------------------------------------------------------
// TWinControl
// ---------------------------------------------------------------------------
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // --- handle and widget ---
    // The control's window handle (allocated on first use); messages sent or
    // posted to it reach WndProc.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    // The Qt widget (created on first use by CreateWidget, with the widgets of
    // the windowed children); nullptr while the control is being destroyed.
    QWidget* Widget();
    bool WidgetAllocated() const;

    // --- children ---
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Raises EListError for a bad index. Children in creation (z) order.
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    // The child (windowless or windowed) at a client point, topmost first.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled) const;
    // Sends the message to every child control in turn, stopping at the first
    // that sets a non-zero Result.
    void Broadcast(TMessage& Message);
    // Repositions the aligned children (alTop, alBottom, alLeft, alRight, then alClient).
    void Realign();
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The rectangle the aligned children share (the client rectangle).
    virtual TRect GetClientAlignRect();

    // --- focus ---
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // The place in the parent's tab list (-1 without a parent). Setting it moves
    // the control to that place and shifts the others (a value past the end puts
    // it last, a negative one is ignored), then puts the Qt focus chain in the
    // new order. While the control is loading the value is stored as given (and
    // read back as given); the parent's list is sorted by the stored values
    // (creation order for ties) when the control is loaded.
    int TabOrder() const;
    void SetTabOrder(int Value);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // The client area leaves out the window scroll bars the control shows
    // (WindowsUser.h); the surface has the client's size.
    TRect ClientRect() const override;
    void SetClientWidth(int Value) override;
    void SetClientHeight(int Value) override;
    // The area of the control's widget: the client with the window scroll bars.
    virtual TRect WidgetRect() const;
    // For the layer: a window scroll bar was shown or hidden, so the client
    // area changed: the surface follows, WM_SIZE is sent and the control repaints.
    void ClientAreaChanged();

    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    bool Showing() const override;
    void SetEnabled(bool Value) override;
    void Loaded() override;
    void WndProc(TMessage& Message) override;
    TWinControl* SurfaceOwner() override { return this; }

    // --- the retained surface (windowed controls that paint themselves) ---
    // The pixels of the control: a Format_RGB32 image of the control's size,
    // filled with Color when allocated. nullptr for a control drawn by a native
    // widget.
    QImage* SurfaceImage();
    // The canvas bound to the surface (nullptr without one).
    TCanvas* SurfaceCanvas();
    bool SurfaceDirty() const { return FDirty; }
    // Runs the pending Paint into the surface (also when not showing) and
    // schedules the screen refresh. Returns whether it painted.
    bool PaintSurface();
    // Runs the pending Paint of every dirty surface that is showing (all of
    // them when IncludeHidden).
    static void FlushPaints(bool IncludeHidden = false);
    // Does the drawing the control put off (see DrawingPutOff), if any.
    void FlushPutOff();

protected:
    // Makes the widget; override it for a native Qt control. The default is a
    // surface widget that shows the retained surface.
    virtual QWidget* CreateWidget(QWidget* ParentWidget);
    // Called once after the widget exists (parent, geometry, visibility set).
    virtual void WidgetCreated() {}
    // Whether the control paints itself into a surface (false for native widgets).
    virtual bool HasSurface() const { return true; }
    // Whether input converted to messages is taken from the widget (true for
    // surfaces) or also left to the native widget.
    virtual bool ConsumesInput() const { return HasSurface(); }
    // Paint of the windowed control itself; the default fills nothing.
    virtual void PaintWindow() {}
    // A control that draws in batches (many small steps between two looks at
    // the screen) marks with DrawingPutOff that it holds drawing back: the
    // screen update is scheduled, and FlushDrawing is run once before the
    // surface is next read (SurfaceImage, a pixel, a copy), shown, painted or
    // drawn on by anything else; the canvas keeps its pen, brush, font, pen
    // position and clip round it.
    void DrawingPutOff();
    virtual void FlushDrawing() {}
    // The whole WM_PAINT handling: erase with Color unless csOpaque, PaintWindow,
    // then the windowless children at their offsets.
    virtual void PaintHandler();
    // Paints the windowless children onto the surface.
    void PaintControls();
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    void BoundsChanged(bool Moved, bool Resized) override;
    void VisibleChanged() override;

    std::vector<TControl*> FControls;
    bool FTabStop = false;
    int FTabOrder = -1;  // a value stored while loading or without a parent (-1: none)

private:
    friend class TControl;
    friend class TCustomForm;
    friend class TGraphicControl;
    friend class TSurfaceWidget;
    friend class TInputBridge;
    friend struct TControlAccess;
    void CreateHandleWidget();
    void DestroyWidget();
    void SyncWidgetGeometry();
    void AllocateSurface();
    void SurfaceChanged(TObject* Sender);
    bool FPutOff = false;
    void ScheduleScreenUpdate();
    void SendSize();
    void MarkDirty();
    void FixupTabList();

    friend void ApplyTabOrder(TWinControl* Parent);
    std::vector<TControl*> FTabList;  // the windowed children in tab order

    HWND FHandle = nullptr;
    QWidget* FWidget = nullptr;
    class TInputBridge* FBridge = nullptr;
    std::unique_ptr<QImage> FSurface;
    std::unique_ptr<TCanvas> FSurfaceCanvas;
    bool FDirty = true;
    bool FErase = true;
    bool FScreenUpdatePending = false;
    bool FInPaint = false;
    int FSizeDepth = 0;
    bool FSizePending = false;
    bool FSurfaceResizePending = false;
    bool FAligning = false;
    bool FLoadSizePending = false;
    bool* FDestroyedFlag = nullptr;  // set when the control is freed inside its own Paint
};

// ---------------------------------------------------------------------------
// TCustomControl: a windowed control that paints itself on its Canvas.
// ---------------------------------------------------------------------------
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    // The canvas: it draws on the control's surface, from Paint or at any time.
    TCanvas* Canvas() { return SurfaceCanvas(); }

protected:
    virtual void Paint() {}
    void PaintWindow() override { Paint(); }
};

// ---------------------------------------------------------------------------
// TGraphicControl: a windowless control painted on its parent's surface.
// ---------------------------------------------------------------------------
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // Draws on the parent's surface at the control's offset, clipped to its
    // bounds; nullptr without a parent.
    TCanvas* Canvas();
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage& Message) override;

protected:
    virtual void Paint() {}
    void PaintControl() override;
    void BoundsChanged(bool Moved, bool Resized) override;

private:
    friend class TWinControl;
    void BindCanvas();
    void UnbindCanvas();
    std::unique_ptr<TCanvas> FCanvas;
    TRect FBoundClip;
};

// ---------------------------------------------------------------------------
// Mouse capture and the mouse
// ---------------------------------------------------------------------------
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The windowed control that has the keyboard focus, if any.
TWinControl* FindFocusedControl();
// The control of a window handle (nullptr for hidden windows and dead handles).
TWinControl* FindControl(HWND Handle);

// Puts the Qt focus chain of a parent's windowed children in its tab order
// (TabOrder). The layer calls it when the order changes and when the children's
// widgets are made; native controls call it once more after all their siblings'
// widgets exist.
void ApplyTabOrder(TWinControl* Parent);

// Calls F and hands any exception to Application->HandleException; every Qt
// entry point of the layer goes through it.
void SafeCall(const std::function<void()>& F);
