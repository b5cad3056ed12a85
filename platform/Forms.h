// Forms: TForm, TApplication (the global Application), TScreen (Screen).
//
// A form is a top-level window whose client is a retained surface like any
// custom control's. Forms are built in code: a derived form's constructor
// opens a TLoadingBracket on itself, creates and sets up its components, and
// closes it; nothing is drawn before the form is shown. Width and Height are
// the outer size, as in the class library (frame and caption included by the
// fixed metrics of GetSystemMetrics); ClientWidth/ClientHeight the client.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Messages.h"

class QEventLoop;

// Modal results
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// ---------------------------------------------------------------------------
// TScrollingWinControl (no scrolling here: the base of the forms)
// ---------------------------------------------------------------------------
class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}
};

// ---------------------------------------------------------------------------
// TCustomForm / TForm
// ---------------------------------------------------------------------------
class TCustomForm : public TScrollingWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // The canvas of the client area (the form's surface).
    TCanvas* Canvas() { return SurfaceCanvas(); }

    // Caption changes are traced ("Caption: <text>").
    void SetText(const std::string& Value) override;

    TRect WidgetRect() const override;
    void SetClientWidth(int Value) override;
    void SetClientHeight(int Value) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    // Shows the form (not modal) and brings it to the front. The pending
    // paints of the form run before it appears.
    void Show();
    void Hide();
    void SetVisible(bool Value) override;
    bool Showing() const override;
    // OnCloseQuery, then OnClose with caHide (caFree for a non-main form that
    // says so; the main form ends the application). A modal form gets
    // ModalResult mrCancel.
    void Close();
    virtual bool CloseQuery();
    // Release frees the form once the events being handled are done.
    void Release();
    // Shows the form modally in a nested message loop until ModalResult is set
    // (or the form closes); returns ModalResult. Other forms take no input meanwhile.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModalLoop != nullptr; }
    bool Active() const { return FActive; }
    void BringToFront();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Fires OnCreate; called by Application->CreateForm (or by a program after
    // its constructor when it creates a form itself).
    void DoCreate();
    void Loaded() override;

protected:
    virtual void Paint();  // fires OnPaint
    void PaintWindow() override { Paint(); }
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void WndProc(TMessage& Message) override;
    void BoundsChanged(bool Moved, bool Resized) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    friend class TApplication;
    friend class TFormWidget;
    friend class TWinControl;
    void ApplyWindowFlags();
    void ApplyFrameGeometry();
    void CloseModal();
    void QtCloseRequested(bool& Accept);
    void QtActivated(bool Active);
    void QtResized(int W, int H);
    int FrameX() const;
    int FrameTop() const;

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    TWinControl* FActiveControl = nullptr;
    bool FKeyPreview = false;
    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    bool FActive = false;
    bool FCreated = false;
    bool FShownOnce = false;
    bool* FDestroyedFlag = nullptr;
    bool FFromQt = false;  // the window system resized or moved the window
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// ---------------------------------------------------------------------------
// TApplication
// ---------------------------------------------------------------------------
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Creates the Qt application object when none exists yet (with the
    // program's arguments when given); picks the offscreen platform when there
    // is no display.
    void Initialize();
    void Initialize(int& Argc, char** Argv);

    // Creates a form of class F owned by the application, stores it in Ref,
    // fires its OnCreate; the first form created becomes the main form.
    template <class F> void CreateForm(F*& Ref) {
        Ref = new F(this);
        FormCreated(Ref);
    }
    void FormCreated(TCustomForm* Form);
    // Shows the main form and runs the message loop until the main form closes
    // or Terminate is called.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles the pending messages and events, then returns (also runs a due
    // timer whose callback is the caller).
    void ProcessMessages();
    // Waits for and handles at least one message.
    void HandleMessage();

    // Shows the exception that reached a handler with the class library's
    // standard message (the text, with a final period, in a box titled with the
    // application's Title), or passes it to OnException. EAbort is silent.
    // Call it from a catch block (it looks at the exception being handled).
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);
    TExceptionEvent OnException;

    // Application->MessageBox(Text, Caption, Flags): the message box owned by
    // the active form; returns IDOK ...
    int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags = 0);

    // The program file's name without extension unless a program sets it.
    std::string Title() const;
    void SetTitle(const std::string& Value);
    TIcon* Icon() { return &FIcon; }
    // The full path of the program file.
    std::string ExeName() const;
    TCustomForm* MainForm() const { return FMainForm; }
    bool Active() const;
    HWND Handle();

    // The long hint of the control under the mouse (set by the layer as the
    // mouse moves, or by a program); OnHint fires on each change.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    TNotifyEvent OnHint;
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value);
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    // Called when the application is idle (the message queue is empty).
    TIdleEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Forms of the application in creation order (for the layer).
    const std::vector<TCustomForm*>& Forms() const { return FForms; }
    // The control whose long hint Hint shows (nullptr when none).
    TControl* HintControl() const { return FHintControl; }
    void NotifyHintControl(TControl* Control);
    void ForgetControl(TControl* Control);

private:
    friend class TCustomForm;
    void FormDestroyed(TCustomForm* Form);
    std::string FTitle;
    TIcon FIcon;
    TCustomForm* FMainForm = nullptr;
    std::vector<TCustomForm*> FForms;
    bool FTerminated = false;
    bool FRunning = false;
    std::string FHint;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    bool FShowHint = true;
    TColor FHintColor = clInfoBk;
    HWND FHandle = nullptr;
    TControl* FHintControl = nullptr;
};

extern TApplication* Application;

// ---------------------------------------------------------------------------
// TScreen
// ---------------------------------------------------------------------------
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    // The cursor shown over the whole application (crDefault: each control's own).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    // Cursors by number (the crXxx shapes and those a program added with SetCursors;
    // a null image is ignored and leaves the slot as it was).
    void SetCursors(int Index, const QImage& Image, int HotX, int HotY);
    bool HasCursor(int Index) const;
    // The image and hot spot of a cursor a program added; false for others.
    bool CustomCursor(int Index, QImage& Image, int& HotX, int& HotY) const;
    int FormCount() const;
    TCustomForm* Forms(int Index) const;
    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;
    std::vector<std::string> Fonts() const;

private:
    TCursor FCursor = crDefault;
    struct CursorEntry;
    std::vector<std::unique_ptr<CursorEntry>> FCursors;
};

extern TScreen* Screen;

// The form a control sits on.
TCustomForm* GetParentForm(TControl* Control);
