// TCustomForm, TApplication, TScreen.
#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <unistd.h>

#include "ControlsInternal.h"
#include "ControlsWidgets.h"
#include "StdCtrlsInternal.h"
#include "Windows.h"

// Ties forms to Qt windows and runs the program's event loop. TFormWidget hands window events to
// its form, and the form pushes its flags and bounds back to the window; FFromQt marks a write in
// progress so that the two do not echo each other. Forms enter the application's list when
// constructed and leave it when destroyed, and TScreen reads that list. Run drives the main loop
// and ShowModal a nested one, and both watch the flag that Terminate sets. These two objects are
// built before main, when no Qt application need exist, so many methods test for one first.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

void VandorLayer::ForgetHintControl(TControl* Control) {
    // The pointer is still null if this runs during static initialisation before Application is
    // built.
    if (Application) Application->ForgetControl(Control);
}

// ---------------------------------------------------------------------------
// The form's window
// ---------------------------------------------------------------------------
class TFormWidget : public TSurfaceWidget {
public:
    TFormWidget(TCustomForm* Form) : TSurfaceWidget(Form, nullptr, Qt::Window), FForm(Form) {}
    // The result is null once the base class has lost its control, so the event handlers test it
    // before they touch the form.
    TCustomForm* Form() const { return FControl ? FForm : nullptr; }

protected:
    void closeEvent(QCloseEvent* E) override {
        // Qt must not close the window by itself. The event is refused and the form's Close
        // decides whether to hide, minimise, release or stay.
        E->ignore();
        TCustomForm* F = Form();
        if (!F) return;
        bool Accept = false;
        SafeCall([&] { F->QtCloseRequested(Accept); });
    }
    void resizeEvent(QResizeEvent* E) override {
        TSurfaceWidget::resizeEvent(E);
        if (TCustomForm* F = Form()) SafeCall([&] { F->QtResized(width(), height()); });
    }
    void moveEvent(QMoveEvent* E) override {
        TSurfaceWidget::moveEvent(E);
        TCustomForm* F = Form();
        // Moves made by ApplyFrameGeometry are skipped through FFromQt, and positions reported
        // before the window is visible do not overwrite the one the program chose.
        if (F && !F->FFromQt && isVisible()) {
            // the window system placed the window: the frame's top-left is the form's position
            F->FLeft = geometry().x() - F->FrameX();
            F->FTop = geometry().y() - F->FrameTop();
        }
    }
    void changeEvent(QEvent* E) override {
        TSurfaceWidget::changeEvent(E);
        TCustomForm* F = Form();
        if (!F) return;
        if (E->type() == QEvent::ActivationChange) SafeCall([&] { F->QtActivated(isActiveWindow()); });
    }

private:
    TCustomForm* FForm;
};

// ---------------------------------------------------------------------------
// TCustomForm
// ---------------------------------------------------------------------------
TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FVisible = false;
    FColor = clBtnFace;
    FParentColor = false;
    FParentFont = false;
    FParentShowHint = false;
    FWidth = 320;
    FHeight = 240;
    if (Application) Application->FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
    // The flag is a local variable of a running ShowModal; setting it tells that loop not to touch
    // the form again.
    if (FDestroyedFlag) *FDestroyedFlag = true;
    if (FModalLoop) FModalLoop->exit(0);
    // OnDestroy fires while the form is still in the application's list, so a handler can still
    // find it there.
    SafeCall([this] { Fire(OnDestroy, this); });
    if (Application) Application->FormDestroyed(this);
}

void TCustomForm::SetText(const std::string& Value) {
    if (Value == Text()) return;
    TScrollingWinControl::SetText(Value);
    VandorTrace("Caption", Value);
    if (WidgetAllocated()) Widget()->setWindowTitle(QString::fromStdString(Value));
}

// These are fixed nominal frame sizes, not measured from the window system. The conversions
// between outer and client size must all use them, or the form would change size on each round
// trip.
int TCustomForm::FrameX() const {
    switch (FBorderStyle) {
        case bsNone: return 0;
        case bsSingle: case bsDialog: case bsToolWindow: return 3;
        default: return 4;
    }
}

int TCustomForm::FrameTop() const {
    switch (FBorderStyle) {
        case bsNone: return 0;
        case bsToolWindow: case bsSizeToolWin: return FrameX() + 15;
        default: return FrameX() + 19;
    }
}

TRect TCustomForm::WidgetRect() const {
    // A sizeable form of 320 by 240 has a client area of 312 by 213: 4 pixels at each side, 23 at
    // the top and 4 at the bottom. A form smaller than its frame gives 0, not a negative size.
    return TRect(0, 0, std::max(0, FWidth - 2 * FrameX()), std::max(0, FHeight - FrameTop() - FrameX()));
}

// The reverse of WidgetRect, plus the room the scroll bars take: without scroll bars a client
// width of 312 gives a sizeable form 320 wide.
void TCustomForm::SetClientWidth(int Value) { SetWidth(Value + 2 * FrameX() + ScrollBarInsets(this).cx); }
void TCustomForm::SetClientHeight(int Value) { SetHeight(Value + FrameTop() + FrameX() + ScrollBarInsets(this).cy); }

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    ApplyWindowFlags();
    // The outer size stays, but another frame leaves another client area, so the window and the
    // controls have to be laid out again.
    BoundsChanged(false, true);
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    ApplyWindowFlags();
}

TWindowState TCustomForm::WindowState() const {
    // While the form is shown the user can change the state through the window, so Qt is asked.
    // Otherwise the stored value holds, the one SetVisible will apply.
    if (WidgetAllocated() && FVisible) {
        QWidget* W = const_cast<TCustomForm*>(this)->Widget();
        if (W->isMinimized()) return wsMinimized;
        if (W->isMaximized()) return wsMaximized;
        return wsNormal;
    }
    return FWindowState;
}

void TCustomForm::SetWindowState(TWindowState Value) {
    FWindowState = Value;
    // For a hidden form the value is only stored; SetVisible uses it when the form appears.
    if (!WidgetAllocated() || !FVisible) return;
    QWidget* W = Widget();
    switch (Value) {
        case wsMinimized: W->showMinimized(); break;
        case wsMaximized: W->showMaximized(); break;
        default: W->showNormal(); break;
    }
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    // The control is remembered even if it cannot take the focus yet; SetVisible tries again when
    // the form is shown.
    FActiveControl = Control;
    if (Control && Showing() && Control->CanFocus()) Control->SetFocus();
}

QWidget* TCustomForm::CreateWidget(QWidget*) {
    auto* W = new TFormWidget(this);
    W->setWindowTitle(QString::fromStdString(Text()));
    FWidget = W;  // the flags below need it
    ApplyWindowFlags();
    ApplyFrameGeometry();
    return W;
}

void TCustomForm::ApplyWindowFlags() {
    if (!FWidget) return;
    Qt::WindowFlags F = FBorderStyle == bsDialog ? Qt::Dialog : Qt::Window;
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) F = Qt::Tool;
    // This hint turns off Qt's default decorations, so the title and each button have to be asked
    // for below.
    F |= Qt::CustomizeWindowHint;
    if (FBorderStyle == bsNone) F |= Qt::FramelessWindowHint;
    else {
        F |= Qt::WindowTitleHint;
        if (FBorderIcons.Contains(biSystemMenu)) F |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // The minimise and maximise buttons depend on the system menu, and a dialog gets neither.
        if (FBorderStyle != bsDialog && FBorderIcons.Contains(biSystemMenu)) {
            if (FBorderIcons.Contains(biMinimize)) F |= Qt::WindowMinimizeButtonHint;
            if (FBorderIcons.Contains(biMaximize)) F |= Qt::WindowMaximizeButtonHint;
        }
        if (FBorderIcons.Contains(biHelp)) F |= Qt::WindowContextHelpButtonHint;
    }
    if (FFormStyle == fsStayOnTop) F |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a window even when nothing changes. Equal flags therefore return here,
    // and a window that was visible is shown again below.
    if (FWidget->windowFlags() == F) return;
    bool WasVisible = FWidget->isVisible();
    FWidget->setWindowFlags(F);
    if (WasVisible) FWidget->show();
}

void TCustomForm::ApplyFrameGeometry() {
    if (!FWidget) return;
    TRect CR = WidgetRect();
    bool Fixed = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
    // Geometry calls can send resize and move events at once; the flag keeps QtResized and
    // moveEvent from writing them back into the form.
    FFromQt = true;
    // Equal minimum and maximum sizes keep the user from resizing these styles. The size is at
    // least 1 by 1 even when the client area is empty.
    if (Fixed) FWidget->setFixedSize(std::max(1, CR.Width()), std::max(1, CR.Height()));
    else {
        // A form that was fixed before still carries those limits, so they are lifted before the
        // new geometry is set.
        FWidget->setMinimumSize(0, 0);
        FWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // FLeft and FTop are the corner of the frame, while Qt places the client area, hence the frame
    // offsets.
    FWidget->setGeometry(FLeft + FrameX(), FTop + FrameTop(), std::max(1, CR.Width()), std::max(1, CR.Height()));
    FFromQt = false;
}

void TCustomForm::BoundsChanged(bool Moved, bool Resized) {
    ApplyFrameGeometry();
    TScrollingWinControl::BoundsChanged(Moved, Resized);
}

void TCustomForm::QtResized(int W, int H) {
    if (FFromQt) return;
    TRect CR = WidgetRect();
    // A resize event may arrive after FFromQt has been lowered again; if the size is the one the
    // form already has, there is nothing to do.
    if (CR.Width() == W && CR.Height() == H) return;
    // resized by the user or the window system: the client follows the window
    FFromQt = true;
    FWidth = W + 2 * FrameX();
    FHeight = H + FrameTop() + FrameX();
    FFromQt = false;
    // The inherited method is called on purpose: the form's own BoundsChanged would push the
    // geometry back to the window that has just reported it.
    TScrollingWinControl::BoundsChanged(false, true);
}

void TCustomForm::QtActivated(bool A) {
    // Qt can report a change that leaves this form's state as it was; OnActivate and OnDeactivate
    // fire only when it differs.
    if (A == FActive) return;
    FActive = A;
    if (A) {
        Perform(CM_ACTIVATE, 0, 0);
        Activate();
    } else {
        Perform(CM_DEACTIVATE, 0, 0);
        Deactivate();
    }
}

void TCustomForm::QtCloseRequested(bool& Accept) {
    Accept = false;
    Close();
}

void TCustomForm::DoCreate() {
    if (FCreated) return;
    // Set before the event fires, so a handler that calls Show, and with it DoCreate, does not
    // fire OnCreate a second time.
    FCreated = true;
    Fire(OnCreate, this);
}

void TCustomForm::Loaded() { TScrollingWinControl::Loaded(); }

void TCustomForm::Paint() { Fire(OnPaint, this); }
void TCustomForm::DoShow() { Fire(OnShow, this); }
void TCustomForm::DoHide() { Fire(OnHide, this); }
void TCustomForm::Activate() { Fire(OnActivate, this); }
void TCustomForm::Deactivate() { Fire(OnDeactivate, this); }
void TCustomForm::KeyDown(Word& Key, TShiftState Shift) { TScrollingWinControl::KeyDown(Key, Shift); }

bool TCustomForm::Showing() const { return FVisible && (!FParent || FParent->Showing()); }

void TCustomForm::Show() {
    // OnCreate has to run before OnShow, also for a form that did not pass through FormCreated.
    DoCreate();
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisible(bool Value) {
    if (Value) {
        // Both the flag and the real window must be visible; a form with only FVisible set still
        // goes through the full showing.
        if (FVisible && WidgetAllocated() && Widget()->isVisible()) return;
        FVisible = true;
        DoShow();
        if (!FVisible) return;  // hidden again by OnShow
        QWidget* W = Widget();
        if (!W) return;
        // Centring happens at the first showing only, so a form that the user has moved comes back
        // where it was. On an 800 by 600 screen a form of 320 by 240 goes to 240, 180.
        if (!FShownOnce) {
            FShownOnce = true;
            if (FPosition == poScreenCenter || FPosition == poDesktopCenter) {
                int SW = Screen ? Screen->Width() : 800, SH = Screen ? Screen->Height() : 600;
                FLeft = (SW - FWidth) / 2;
                FTop = (SH - FHeight) / 2;
            }
            ApplyFrameGeometry();
        }
        switch (FWindowState) {
            case wsMinimized: W->showMinimized(); break;
            case wsMaximized: W->showMaximized(); break;
            default: W->show(); break;
        }
        // the form and its controls paint now, before the window's first refresh
        // (a modal box shown from OnPaint comes up over the shown form)
        MarkDirty();
        TWinControl::FlushPaints(false);
        Perform(CM_SHOWINGCHANGED, 0, 0);
        // An active control chosen while the form was hidden gets the focus now that the window is
        // up.
        if (FActiveControl && FActiveControl->CanFocus()) FActiveControl->SetFocus();
    } else {
        if (!FVisible) return;
        // The flag drops before the window hides, so code that runs during the hide sees the form
        // as hidden. OnHide comes last.
        FVisible = false;
        if (WidgetAllocated()) Widget()->hide();
        Perform(CM_SHOWINGCHANGED, 0, 0);
        DoHide();
    }
}

void TCustomForm::BringToFront() {
    if (!WidgetAllocated() || !FVisible) return;
    // the offscreen platform has no stacking (and says so on every call)
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) Widget()->raise();
    Widget()->activateWindow();
}

bool TCustomForm::CloseQuery() {
    bool CanClose = true;
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::Close() {
    if (Modal()) {
        // Only the result is set. The loop in ShowModal notices it and calls CloseModal, which
        // asks OnCloseQuery and OnClose; asking here as well would ask the user twice.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction Action = caHide;
    if (OnClose) OnClose(this, Action);
    if (Action == caNone) return;
    // Closing the main form ends the program whether the action is hide, minimise or free. The
    // test stands after OnClose so that caNone can still prevent it.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (Action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        default: Release(); break;
    }
}

// The form may be inside one of its own event handlers, so the deletion is posted and happens
// later, when WndProc gets CM_RELEASE.
void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::CloseModal() {
    TCloseAction Action = caNone;
    if (CloseQuery()) {
        Action = caHide;
        if (OnClose) OnClose(this, Action);
    }
    // A refusal from OnCloseQuery or from OnClose ends up as caNone; clearing the result makes the
    // loop in ShowModal go on.
    if (Action == caNone) FModalResult = mrNone;
    else if (Action == caFree) Release();
}

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || Modal()) throw EInvalidOperation("Cannot make a visible window modal");
    if (!QCoreApplication::instance()) throw EInvalidOperation("No application object");
    DoCreate();
    // A control that holds the mouse would otherwise keep it while the modal form is up.
    SetCaptureControl(nullptr);
    FModalResult = mrNone;
    QWidget* W = Widget();
    if (W) W->setWindowModality(Qt::ApplicationModal);
    QEventLoop Loop;
    FModalLoop = &Loop;
    // Lives on the stack because the form may be deleted while the loop runs. Once it is true, no
    // member of the form may be used.
    bool Destroyed = false;
    bool* OldFlag = FDestroyedFlag;
    FDestroyedFlag = &Destroyed;
    // Runs on the normal way out and after an exception, so the form does not stay modal or keep a
    // pointer to the local loop.
    auto Leave = [&] {
        if (Destroyed) {
            // A flag that was in place before this call must learn of the deletion too, since the
            // destructor set only the newest one.
            if (OldFlag) *OldFlag = true;
            return;
        }
        FDestroyedFlag = OldFlag;
        FModalLoop = nullptr;
        Hide();
        if (WidgetAllocated()) Widget()->setWindowModality(Qt::NonModal);
    };
    try {
        Show();
        while (!Destroyed) {
            // Terminate becomes a cancel result for an open modal form, so that control can get
            // back to Run. It still passes through CloseModal.
            if (Application && Application->Terminated()) FModalResult = mrCancel;
            if (FModalResult != mrNone) {
                CloseModal();
                // Destroyed comes first because FModalResult cannot be read once the form is gone.
                // A result cleared by CloseModal means the close was refused.
                if (Destroyed || FModalResult != mrNone) break;
            }
            // Sleeps until an event arrives instead of spinning; the result is examined again
            // after each batch.
            Loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        }
    } catch (...) {
        Leave();
        throw;
    }
    Leave();
    // The form's own result went with the form, so a deleted form reports mrCancel.
    return Destroyed ? mrCancel : FModalResult;
}

void TCustomForm::WndProc(TMessage& M) {
    switch (M.Msg) {
        // Nothing may touch the form or call the inherited method after this delete.
        case CM_RELEASE: delete this; return;
        case WM_CLOSE: Close(); return;
        case CM_DIALOGKEY:
            // Enter and Escape from a control that does not want them: the
            // form's visible, enabled default or cancel button clicks
            TScrollingWinControl::WndProc(M);
            if (!M.Result && StdCtrlsInternal::DialogKey(this, Word(M.WParam))) M.Result = 1;
            return;
        default: TScrollingWinControl::WndProc(M); return;
    }
}

// ---------------------------------------------------------------------------
// TApplication
// ---------------------------------------------------------------------------
TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() {
    if (FHandle) DeallocateHWnd(FHandle);
}

namespace {
// QApplication keeps a reference to the count and a pointer to the arguments for its whole life,
// so they are static and not locals of Initialize.
int gArgc = 1;
char gArg0[] = "vandor";
char* gArgv[] = {gArg0, nullptr};

void DestroyApplicationForms() {
    if (Application) Application->DestroyComponents();
}

// The program's Qt application: an exception that escapes any event handler
// (the layer's own entry points catch theirs) is shown and the loop goes on.
class TLayerApplication : public QApplication {
public:
    TLayerApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}
    bool notify(QObject* Receiver, QEvent* E) override {
        try {
            return QApplication::notify(Receiver, E);
        } catch (...) {
            try {
                // The handler or its message box may throw too. The outer catch drops that,
                // because an exception must not travel on into Qt's event code.
                if (Application) Application->HandleException(nullptr);
            } catch (...) {
            }
            return false;
        }
    }
};
}  // namespace

void TApplication::Initialize() { Initialize(gArgc, gArgv); }

void TApplication::Initialize(int& Argc, char** Argv) {
    if (!QCoreApplication::instance()) {
        // Without a display, and with no platform chosen by the environment, Qt could not start;
        // the offscreen platform lets the program run. The variable must be set before the
        // application object is built.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new TLayerApplication(Argc, Argv);
    }
    // Hiding the last window must not end the program; that is left to Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    // Forms that remain are destroyed while the Qt application shuts down, for programs that do
    // not reach the end of Run.
    qAddPostRoutine(DestroyApplicationForms);
    VandorLayer::Dispatcher();
}

void TApplication::FormCreated(TCustomForm* Form) {
    if (!Form) return;
    // The first form to come here becomes the main form, and it does so before OnCreate runs, so
    // the handler can already see it.
    if (!FMainForm) FMainForm = Form;
    Form->DoCreate();
}

void TApplication::FormDestroyed(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    // Without this, later code would use a deleted main form; no other form takes its place.
    if (FMainForm == Form) FMainForm = nullptr;
}

void TApplication::Run() {
    if (!QCoreApplication::instance()) Initialize();
    // With no main form there would be nothing to close and end the loop, so Run returns at once.
    if (!FMainForm) return;
    FRunning = true;
    SafeCall([&] {
        if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
    });
    while (!FTerminated) {
        // Waiting events are handled first without blocking; OnIdle gets its turn after them.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (FTerminated) break;
        bool Done = true;
        if (OnIdle) SafeCall([&] { OnIdle(this, Done); });
        // A handler that clears Done has more work, so the loop comes round at once and calls it
        // again. With Done left true the loop sleeps in the next call until an event comes.
        if (!Done || FTerminated) continue;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    FRunning = false;
    // The owned components go here, while the Qt application still exists for their windows.
    SafeCall([&] { DestroyComponents(); });
}

void TApplication::Terminate() {
    FTerminated = true;
    VandorLayer::Defer([] {});  // wakes a loop that waits
}

void TApplication::ProcessMessages() {
    if (!QCoreApplication::instance()) return;
    // Handles what is pending and returns without waiting, unlike HandleMessage, which blocks
    // until there is something to handle.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    VandorLayer::RunReentrantTimers();
}

void TApplication::HandleMessage() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    VandorLayer::RunReentrantTimers();
    bool Done = true;
    if (OnIdle) SafeCall([&] { OnIdle(this, Done); });
}

void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr P = std::current_exception();
    // There is a current exception only inside a catch block, so a call from anywhere else does
    // nothing.
    if (!P) return;
    try {
        // Thrown again so that the catch clauses can sort it by type. The first clause that fits
        // wins, so the more specific types have to stand first.
        std::rethrow_exception(P);
    } catch (const EAbort&) {
        // EAbort ends an operation silently: neither OnException nor a message box follows.
        return;
    } catch (const Exception& E) {
        if (OnException) OnException(Sender, E);
        else ShowException(E);
    } catch (const std::exception& E) {
        // Exceptions from outside the layer are wrapped, so OnException has one type to deal with.
        Exception X(E.what());
        if (OnException) OnException(Sender, X);
        else ShowException(X);
    } catch (...) {
        Exception X("Unknown exception");
        if (OnException) OnException(Sender, X);
        else ShowException(X);
    }
}

void TApplication::ShowException(const std::exception& E) {
    auto* VE = dynamic_cast<const Exception*>(&E);
    std::string Msg = VE ? VE->Message() : std::string(E.what());
    // "File not found" gets a full stop, while a text that ends in '.', '!' or ')' stays as it is,
    // since those codes are not above '.'. The cast makes the bytes of UTF-8 letters count as
    // large values, not negative ones.
    if (!Msg.empty() && static_cast<unsigned char>(Msg.back()) > '.') Msg += '.';
    MessageBox(Msg, Title(), MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
    // With no active form the owner stays null and the box belongs to no window.
    HWND Owner = nullptr;
    for (TCustomForm* F : FForms)
        if (F->Active()) Owner = F->Handle();
    return ::MessageBox(Owner, Text, Caption, Flags);
}

std::string TApplication::Title() const {
    if (!FTitle.empty()) return FTitle;
    // Only the last suffix is removed: a program file named "draw.tool.bin" gives the title
    // "draw.tool".
    return QFileInfo(QString::fromStdString(ExeName())).completeBaseName().toStdString();
}

void TApplication::SetTitle(const std::string& Value) {
    if (FTitle == Value) return;
    FTitle = Value;
    VandorTrace("Title", Value);
}

std::string TApplication::ExeName() const {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath().toStdString();
    char Buf[4096];
    // Before Qt is up the name comes from the link in /proc. readlink adds no terminating zero, so
    // its length builds the string, and a failure gives an empty one.
    ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
    return N > 0 ? std::string(Buf, size_t(N)) : std::string();
}

bool TApplication::Active() const { return QApplication::instance() && QApplication::activeWindow() != nullptr; }

HWND TApplication::Handle() {
    if (!FHandle) FHandle = AllocateHWnd(nullptr);
    return FHandle;
}

void TApplication::SetHint(const std::string& Value) {
    // OnHint fires only when the text differs, so moving between controls with the same hint stays
    // quiet.
    if (FHint == Value) return;
    FHint = Value;
    Fire(OnHint, this);
}

void TApplication::SetHintPause(int Value) { FHintPause = std::max(0, Value); }

void TApplication::NotifyHintControl(TControl* Control) {
    // The pointer is not owned; ForgetControl must clear it before the control is deleted.
    FHintControl = Control;
    SetHint(Control ? GetLongHint(Control->Hint()) : std::string());
}

void TApplication::ForgetControl(TControl* Control) {
    if (FHintControl == Control) FHintControl = nullptr;
}

// ---------------------------------------------------------------------------
// TScreen
// ---------------------------------------------------------------------------
struct TScreen::CursorEntry {
    int Index;
    QImage Image;
    int HotX, HotY;
};

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

int TScreen::Width() const {
    // Before Qt is up, or without a screen, the size falls back to 800 by 600, which keeps the
    // centring in SetVisible working.
    QScreen* S = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return S ? S->geometry().width() : 800;
}

int TScreen::Height() const {
    QScreen* S = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return S ? S->geometry().height() : 600;
}

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    if (!QGuiApplication::instance()) {
        FCursor = Value;
        return;
    }
    // Qt stacks override cursors. Taking off the previous one first means that one change from
    // this method lies on the stack at a time, and crDefault only has to remove it.
    if (FCursor != crDefault) QApplication::restoreOverrideCursor();
    FCursor = Value;
    if (Value != crDefault) {
        QImage Img;
        int X = 0, Y = 0;
        // A picture set by the program is looked up first, so it also replaces a built-in cursor
        // with the same index.
        if (CustomCursor(Value, Img, X, Y)) QApplication::setOverrideCursor(QCursor(QPixmap::fromImage(Img), X, Y));
        else QApplication::setOverrideCursor(LayerQtCursor(Value));
    }
}

void TScreen::SetCursors(int Index, const QImage& Image, int HotX, int HotY) {
    if (Image.isNull()) return;  // no picture: the slot stays as it was
    for (auto& E : FCursors)
        if (E->Index == Index) {
            // An index that is known already is updated in place, so it keeps a single entry.
            E->Image = Image;
            E->HotX = HotX;
            E->HotY = HotY;
            return;
        }
    FCursors.push_back(std::make_unique<CursorEntry>(CursorEntry{Index, Image, HotX, HotY}));
}

bool TScreen::HasCursor(int Index) const {
    // Indexes from -22 to 0 count as present without an entry of their own.
    if (Index <= 0 && Index >= -22) return true;
    for (auto& E : FCursors)
        if (E->Index == Index) return true;
    return false;
}

bool TScreen::CustomCursor(int Index, QImage& Image, int& HotX, int& HotY) const {
    for (auto& E : FCursors)
        if (E->Index == Index && !E->Image.isNull()) {
            Image = E->Image;
            HotX = E->HotX;
            HotY = E->HotY;
            return true;
        }
    // Built-in indexes without a picture end here too, although HasCursor accepts them; SetCursor
    // then takes Qt's own shape.
    return false;
}

int TScreen::FormCount() const { return Application ? int(Application->Forms().size()) : 0; }

TCustomForm* TScreen::Forms(int Index) const {
    // Without an application the count is 0, so the test throws before Application is used below.
    if (Index < 0 || Index >= FormCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return Application->Forms()[size_t(Index)];
}

TCustomForm* TScreen::ActiveForm() const {
    if (!Application) return nullptr;
    for (TCustomForm* F : Application->Forms())
        if (F->Active()) return F;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
    TCustomForm* F = ActiveForm();
    // This is the control the active form remembers in FActiveControl, not a question to Qt about
    // the focus.
    return F ? F->ActiveControl() : nullptr;
}

std::vector<std::string> TScreen::Fonts() const {
    std::vector<std::string> R;
    // Qt's font database needs a running GUI application, so the list is empty before that.
    if (!QGuiApplication::instance()) return R;
    for (const QString& S : QFontDatabase::families()) R.push_back(S.toStdString());
    return R;
}
