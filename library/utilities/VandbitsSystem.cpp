// Vandbits: process priority and screen-saver control.
#include "Dialogs.h"
#include "Vandbits.h"

namespace {
bool Designing(const TComponent* C) {
    // A component also counts as being designed when its owner is; without an owner its own state
    // decides alone.
    return C->ComponentState().Contains(csDesigning) ||
           (C->Owner() && C->Owner()->ComponentState().Contains(csDesigning));
}
}  // namespace

TVdProcPriority::TVdProcPriority(TComponent* AOwner) : TComponent(AOwner) {}

void TVdProcPriority::SetPriority(Word Value) {
    // Another value is reported and replaced by 32: 100 ends as 32, and the setter still carries
    // on.
    if (Value != 32 && Value != 64 && Value != 128 && Value != 256) {
        MessageDlg("Priority should be within 32, 64, 128, 256", mtError, TMsgDlgButtons{mbRetry});
        Value = 32;
    }
    FPriority = Value;
    // While designing, the value is just stored, so the designer's own process keeps its priority
    // class.
    if (!Designing(this)) FResult = SetPriorityClass(GetCurrentProcess(), Value);
}

Word TVdProcPriority::ProcessPriority() {
    if (!Designing(this)) FPriority = Word(GetPriorityClass(GetCurrentProcess()));
    return FPriority;
}

TScrnSaveCtrl::TScrnSaveCtrl(TComponent* AOwner) : TComponent(AOwner) {
    // Both settings are read before a setter can change them; the destructor writes them back
    // through SetOrgValues.
    SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &FOrgActive, 0);
    SystemParametersInfo(SPI_GETSCREENSAVETIMEOUT, 0, &FOrgTimeOut, 0);
}

TScrnSaveCtrl::~TScrnSaveCtrl() { SetOrgValues(); }

void TScrnSaveCtrl::SetEnabled(Boolean Value) {
    FSaverEnable = Value;
    // The final 0 changes the running session without writing the user profile.
    if (!Designing(this)) SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, Value ? 1 : 0, nullptr, 0);
}

void TScrnSaveCtrl::SetTimeOut(Integer Value) {
    FSaverTimeOut = Value;
    if (!Designing(this)) SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, UINT(Value), nullptr, 0);
}

void TScrnSaveCtrl::SetOrgValues() {
    if (Designing(this)) return;
    SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, FOrgActive ? 1 : 0, nullptr, 0);
    SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, UINT(FOrgTimeOut), nullptr, 0);
}
