// The notification-area icons: QSystemTrayIcon where the desktop has a tray,
// the layer's own list everywhere.
#include "WindowsShell.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstring>
#include <memory>

#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Windows.h"

namespace {

// Keeps a list of tray icons, each found by its window and id, and mirrors it to the desktop's
// tray when there is one. Shell_NotifyIcon adds, changes or removes an entry; Apply updates the
// kept state first and the native icon second, so TrayIcons gives the same answer with or without
// a tray. Clicks on a native icon are posted to the owner's window, while TrayMouseAction sends
// them at once. Each entry owns its native icon, which goes when the entry is erased.
struct TTrayEntry {
    TTrayIconState State;
    QImage Picture;
    std::unique_ptr<QSystemTrayIcon> Native;
};

// The entries are held by pointer so that their addresses stay valid while the vector grows or
// closes a gap.
std::vector<std::unique_ptr<TTrayEntry>>& Entries() {
    static std::vector<std::unique_ptr<TTrayEntry>> E;
    return E;
}

TTrayEntry* Find(HWND Wnd, UINT Id) {
    for (auto& E : Entries())
        if (E->State.Window == Wnd && E->State.Id == Id) return E.get();
    return nullptr;
}

HWND LastForeground = nullptr;

// Reads at most 63 characters, so a szTip filled to the last byte without a terminator is cut, not
// overrun.
std::string TipOf(const NOTIFYICONDATA& D) {
    return std::string(D.szTip, strnlen(D.szTip, sizeof D.szTip - 1));
}

// Fields whose flag is not set keep their earlier values, which lets NIM_MODIFY change the tip
// alone.
void Apply(TTrayEntry& E, const NOTIFYICONDATA& D, UINT Flags) {
    if (Flags & NIF_MESSAGE) E.State.CallbackMessage = D.uCallbackMessage;
    if (Flags & NIF_TIP) E.State.Tip = TipOf(D);
    if (Flags & NIF_ICON) {
        E.Picture = D.hIcon ? D.hIcon->Image() : QImage();
        E.State.IconWidth = E.Picture.width();
        E.State.IconHeight = E.Picture.height();
    }
    // Asked on each call: an icon added before a tray exists gets its native icon at the next
    // NIM_MODIFY, with the state gathered so far.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!E.Native) {
        E.Native = std::make_unique<QSystemTrayIcon>();
        HWND Wnd = E.State.Window;
        UINT Id = E.State.Id;
        // Captures the key instead of the entry and looks it up again at each click, so no pointer
        // to an erased entry is kept.
        QObject::connect(E.Native.get(), &QSystemTrayIcon::activated, [Wnd, Id](QSystemTrayIcon::ActivationReason R) {
            TTrayEntry* Now = Find(Wnd, Id);
            if (!Now) return;
            UINT Msg = R == QSystemTrayIcon::DoubleClick ? WM_LBUTTONDBLCLK
                     : R == QSystemTrayIcon::Context     ? WM_RBUTTONDOWN
                     : R == QSystemTrayIcon::Trigger     ? WM_LBUTTONDOWN
                                                         : WM_MBUTTONDOWN;
            PostMessage(Wnd, Now->State.CallbackMessage, Id, Msg);
        });
    }
    // Set from the kept state whatever the flags say, since the native icon may have just been
    // created.
    E.Native->setToolTip(QString::fromUtf8(E.State.Tip.c_str()));
    E.Native->setIcon(E.Picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(E.Picture)));
    E.Native->show();
}

}  // namespace

BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data) {
    if (!Data || !Data->hWnd) return FALSE;
    TTrayEntry* E = Find(Data->hWnd, Data->uID);
    switch (Message) {
        case NIM_ADD: {
            if (E) return FALSE;
            auto N = std::make_unique<TTrayEntry>();
            N->State.Window = Data->hWnd;
            N->State.Id = Data->uID;
            // Taken before the move, which leaves N empty; the object itself does not move.
            TTrayEntry* Raw = N.get();
            Entries().push_back(std::move(N));
            Apply(*Raw, *Data, Data->uFlags);
            return TRUE;
        }
        case NIM_MODIFY:
            if (!E) return FALSE;
            Apply(*E, *Data, Data->uFlags);
            return TRUE;
        case NIM_DELETE: {
            auto& L = Entries();
            // With E null no element matches and the result is FALSE.
            for (auto It = L.begin(); It != L.end(); ++It)
                if (It->get() == E) {
                    L.erase(It);
                    return TRUE;
                }
            return FALSE;
        }
        default: return FALSE;
    }
}

std::vector<TTrayIconState> TrayIcons() {
    std::vector<TTrayIconState> R;
    for (auto& E : Entries()) R.push_back(E->State);
    return R;
}

bool TrayMouseAction(HWND Window, UINT Id, UINT MouseMessage) {
    TTrayEntry* E = Find(Window, Id);
    if (!E) return false;
    // The handler runs inside this call and may delete the icon, so E must not be used afterwards.
    SendMessage(Window, E->State.CallbackMessage, Id, static_cast<LPARAM>(MouseMessage));
    return true;
}

// The window is remembered even when no control belongs to it. For a child control its top-level
// window is raised.
BOOL SetForegroundWindow(HWND Wnd) {
    LastForeground = Wnd;
    if (TWinControl* C = FindControl(Wnd)) {
        QWidget* W = C->Widget()->window();
        W->raise();
        W->activateWindow();
    }
    return TRUE;
}

HWND LastForegroundWindow() { return LastForeground; }
