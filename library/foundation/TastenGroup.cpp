// Button groups: the registry of live members and the helpers every grouped
// button class uses to send CM_BUTTONPRESSED and to judge a message it gets.
#include <unordered_map>

#include "Tasten.h"

namespace {

// The live members by the LParam they send. A message's LParam is looked up
// here before anything is made of it, so a stray or stale value finds nothing.
// GUI thread only.
std::unordered_map<LPARAM, IButtonGroupMember*>& Members() {
    static auto* m = new std::unordered_map<LPARAM, IButtonGroupMember*>;  // lives as long as the process
    return *m;
}

}  // namespace

IButtonGroupMember::IButtonGroupMember(TControl* Control) : FGroupControl(Control) {
    Members()[SenderParam(Control)] = this;
}

IButtonGroupMember::~IButtonGroupMember() { Members().erase(SenderParam(FGroupControl)); }

IButtonGroupMember* IButtonGroupMember::MessageSender(const TMessage& Msg) {
    auto& m = Members();
    auto it = m.find(Msg.LParam);
    return it == m.end() ? nullptr : it->second;
}

void IButtonGroupMember::BroadcastButtonPressed() {
    TWinControl* parent = FGroupControl->Parent();
    if (!parent) return;
    TMessage msg{CM_BUTTONPRESSED, static_cast<WPARAM>(GroupIndex()), SenderParam(FGroupControl), 0};
    parent->Broadcast(msg);
}

IButtonGroupMember* IButtonGroupMember::OtherGroupSender(const TMessage& Msg) const {
    const Integer index = GroupIndex();
    if (index == 0 || Msg.WParam != static_cast<WPARAM>(index)) return nullptr;
    IButtonGroupMember* sender = MessageSender(Msg);
    if (!sender || sender == this) return nullptr;
    return sender;
}

Boolean IButtonGroupMember::PressedByOther(const TMessage& Msg) const {
    IButtonGroupMember* sender = OtherGroupSender(Msg);
    return sender && sender->GroupDown();
}

TColor DarkLedColor(TColor Color) { return ColorToRGB(Color) & 0x606060; }
