// TIconize: the notification-area icon and its hidden message window.
#include <cstring>

#include "Forms.h"
#include "Sysctrl.h"

// Shows an icon in the notification area and turns the mouse messages it sends back into events
// and a popup menu. The hidden window made here, together with Tag, identifies the icon to the
// shell. Property setters end in UpdateIcon, which adds, modifies or deletes the icon according to
// FInTray, FEnabled and whether there is a picture. Mouse messages arrive in WProc, whose handlers
// may free the component, so the code there and in the window callback watches FAlive through a
// weak pointer.
TIconize::TIconize(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
    std::weak_ptr<bool> Alive = FAlive;
    FWindow = AllocateHWnd([this, Alive](TMessage& M) {
        if (!Alive.expired()) WProc(M);
    });
    if (Application) FIcon->Assign(Application->Icon());
    FAutoMenu = true;
    FEnabled = true;
}

TIconize::~TIconize() {
    *FAlive = false;
    // The icon goes while its window still exists, since the shell finds it by window and id; the
    // window is released last.
    if (FInTray) {
        NOTIFYICONDATA D;
        D.hWnd = FWindow;
        D.uID = static_cast<UINT>(Tag());
        Shell_NotifyIcon(NIM_DELETE, &D);
        FInTray = false;
    }
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    DeallocateHWnd(FWindow);
}

void TIconize::SetIcon(TIcon* Value) {
    if (Value == FIcon.get()) return;
    if (Value)
        FIcon->Assign(Value);
    else
        FIcon->SetImage(QImage());
    UpdateIcon(NIF_ICON);
}

void TIconize::SetHint(const std::string& Value) {
    if (Value == FHint) return;
    FHint = Value;
    UpdateIcon(NIF_TIP);
}

void TIconize::SetEnabled(Boolean Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateIcon(NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

void TIconize::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    // The old menu is unregistered before the new one is registered, so Notification can clear the
    // pointer when the current menu is destroyed.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TIconize::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TIconize::UpdateIcon(UINT Flags) {
    if (ComponentState().Contains(csDesigning)) return;
    NOTIFYICONDATA D;
    D.cbSize = 88;
    D.hWnd = FWindow;
    D.uID = static_cast<UINT>(Tag());
    D.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    D.uCallbackMessage = CallbackMessage;
    D.hIcon = FIcon.get();
    std::strncpy(D.szTip, FHint.c_str(), sizeof D.szTip - 1);  // 63 characters at most
    D.szTip[sizeof D.szTip - 1] = 0;
    if (!FIcon->Empty() && FEnabled) {
        if (FInTray) {
            // A modify sends just the changed parts. An add keeps all three flags, because a call
            // made only for the hint may be the one that first shows the icon.
            D.uFlags = Flags;
            Shell_NotifyIcon(NIM_MODIFY, &D);
        } else {
            Shell_NotifyIcon(NIM_ADD, &D);
            FInTray = true;
        }
    } else {
        Shell_NotifyIcon(NIM_DELETE, &D);
        FInTray = false;
    }
}

void TIconize::WProc(TMessage& Message) {
    if (Message.Msg != CallbackMessage) {
        Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    std::weak_ptr<bool> Alive = FAlive;
    auto FirstItem = [this]() -> TMenuItem* {
        if (!FPopupMenu || !FPopupMenu->Items() || FPopupMenu->Items()->Count() < 1) return nullptr;
        return FPopupMenu->Items()->Items(0);
    };
    // a handler may free the component: each event is called through a copy
    auto Call = [this](TNotifyEvent Event) { Fire(Event, this); };
    Message.Result = 0;
    switch (static_cast<UINT>(Message.LParam)) {
        case WM_MOUSEMOVE: Call(OnMouseMove); break;
        case WM_LBUTTONDOWN: Call(OnLeftBtnClick); break;
        case WM_LBUTTONDBLCLK:
            Call(OnLeftBtnDblClick);
            // Once the handler has freed the component, FAutoMenu and FPopupMenu can no longer be
            // read.
            if (Alive.expired()) return;
            if (FAutoMenu)
                if (TMenuItem* First = FirstItem()) First->Click();
            break;
        case WM_RBUTTONDOWN: {
            Call(OnRightBtnClick);
            if (Alive.expired() || !FPopupMenu) return;
            TPoint P;
            GetCursorPos(&P);
            if (FAutoMenu)
                if (TMenuItem* First = FirstItem()) First->SetDefault(true);
            // Without this the menu would stay open when the user clicks elsewhere.
            SetForegroundWindow(FWindow);
            FPopupMenu->Popup(P.X, P.Y);
            break;
        }
        default: break;
    }
}
