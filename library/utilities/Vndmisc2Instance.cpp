// TDoubleInst and TExecExe: the single-instance guard and the program starter.
#include <unistd.h>


#include "Dialogs.h"
#include "Vndmisc2.h"
#include "Windows.h"

TDoubleInst::TDoubleInst(TComponent* AOwner) : TComponent(AOwner) {
    // a component placed in the designer lands on a form, once per form
    if (AOwner && AOwner->ComponentState().Contains(csDesigning)) {
        if (!dynamic_cast<TForm*>(AOwner)) throw TFormNotOwner("The owner\tof DoubleInst Component\tis not a TForm");
        int Count = 0;
        for (int I = 0; I < AOwner->ComponentCount(); ++I)
            if (dynamic_cast<TDoubleInst*>(AOwner->Components(I))) ++Count;
        if (Count > 1) throw TDuplicateComponent("There is already a DoubleInst component on this Form");
    }
}

TDoubleInst::~TDoubleInst() {
    if (FMutex != 0) CloseHandle(FMutex);
}

void TDoubleInst::Loaded() {
    TComponent::Loaded();
    CheckForPrevious();
}

std::string TDoubleInst::MutexName(const std::string& Title) {
    size_t P = Title.find_last_of("\\:");
    return P == std::string::npos ? Title : Title.substr(P + 1);
}

void TDoubleInst::EndInstance() {
    try {
        Application->Terminate();
        Application->ProcessMessages();
    } catch (...) {
    }
}

// A later instance asked this one to come to the front: its main form is
// restored when minimised, shown and raised.
void TDoubleInst::BringMainFormToFront() {
    TCustomForm* F = Application ? Application->MainForm() : nullptr;
    if (!F) return;
    if (F->WindowState() == wsMinimized) F->SetWindowState(wsNormal);
    if (!F->Visible()) F->Show();
    F->BringToFront();
    SetForegroundWindow(F->Handle());
}

void TDoubleInst::CheckForPrevious() {
    std::string Name = MutexName(Application->Title());
    if (FMutex != 0) CloseHandle(FMutex);  // a second check keeps one handle only
    FMutex = CreateMutexA(nullptr, TRUE, Name);
    if (FMutex == 0) {
        // no lock of this user's to be had (a lock folder of another user's):
        // the guard is off, and the user is told so
        std::string Why = MutexLockProblem();
        if (Why.empty()) Why = SysErrorMessage(GetLastError());
        if (!ComponentState().Contains(csDesigning))
            MessageDlg("The check for a running instance is off:\r" + Why, mtWarning, {mbOK});
        return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        // the first instance: later ones find it over the instance channel
        if (!ComponentState().Contains(csDesigning)) ListenForInstances(FMutex, Name, BringMainFormToFront);
        return;
    }
    MessageBeep(1);
    if (ComponentState().Contains(csDesigning)) return;
    TCursor Saved = Screen->Cursor();
    Screen->SetCursor(crDefault);
    if (ShowInfo) {
        std::string Text = InfoText;
        if (Text.empty()) {
            Text = "This Application is already running!";
            if (SwitchToPrev) Text += "\rSwitch to\tfirst Instance";
        }
        MessageDlg(Text, mtInformation, {mbOK});
    }
    Boolean Abort = false;
    if (OnDuplicate) OnDuplicate(this, Abort);
    if (SwitchToPrev) {
        // the first instance restores and raises its main form; this one ends
        FSwitched = SignalInstance(Name, 3000);
        Abort = true;
    }
    if (Abort) EndInstance();
    Screen->SetCursor(Saved);
}

Boolean TExecExe::StartExe() {
    // the command line and the folder fit the 255 characters of their
    // buffers, or nothing is started
    if (ExeName.size() > 255 || WorkDir.size() > 255) return false;
    // the command line runs as given: arguments keep their letter case (the
    // program file itself is still found ignoring case)
    const std::string& CmdLine = ExeName;
    STARTUPINFOA Startup;
    Startup.cb = 68;
    PROCESS_INFORMATION Info;
    static const DWORD Classes[] = {NORMAL_PRIORITY_CLASS, IDLE_PRIORITY_CLASS, HIGH_PRIORITY_CLASS};
    if (!CreateProcessA("", CmdLine, nullptr, nullptr, FALSE, Classes[Priority] | CREATE_DEFAULT_ERROR_MODE,
                        nullptr, WorkDir, &Startup, &Info))
        return false;
    if (WaitExe) {
        auto* Win = dynamic_cast<TWinControl*>(Owner());
        DWORD Code = 0;
        while (true) {
            if (Win) Win->Update();
            if (!GetExitCodeProcess(Info.hProcess, &Code) || Code != STILL_ACTIVE) break;
            usleep(5000);  // polls without spinning the processor
        }
    }
    CloseHandle(Info.hProcess);
    CloseHandle(Info.hThread);
    return true;
}
