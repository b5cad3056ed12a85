/*
 * Keeps a tree of components in which an owner frees what it owns, and tells interested parties
 * when a component goes away. Insertion and removal are announced through Notification, which
 * spreads down the tree from the owner; links made by FreeNotification reach components outside
 * it. A loading bracket collects the components created below its root while it is open and then
 * calls Loaded on them. The brackets share one static list, which the TComponent constructor and
 * destructor consult through Join and Leave, so a component freed during loading drops out of the
 * walk.
 */
#include "Classes.h"

#include <algorithm>

// --------------------------------------------------------------- TPersistent
void TPersistent::Assign(TPersistent* Source) {
    // Source's AssignTo may know how to fill this object; the default one hands back to
    // AssignError of the destination, which throws with both class names. A null Source appears as
    // "nil".
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    std::string src = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + src + " to a " + ClassName());
}

// ---------------------------------------------------------------- TComponent
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
    // Join climbs the Owner chain, so the component must be inserted first.
    TLoadingBracket::Join(this);
}

TComponent::~TComponent() {
    Destroying();
    // tell everyone who asked that this component goes away
    while (!FFreeNotifies.empty()) {
        TComponent* c = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // The partner's back link goes before it is notified, and the entry here was already
        // popped. Notification may therefore change FFreeNotifies, which the loop reads afresh on
        // each pass.
        c->RemoveNotification(this);
        c->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
    TLoadingBracket::Leave(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& v = FOwner->FComponents;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    // Unnamed components store an empty name, so an empty search would otherwise match one of
    // them.
    if (AName.empty()) return nullptr;
    auto eq = [&](const std::string& a) {
        if (a.size() != AName.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(AName[i])))
                return false;
        return true;
    };
    for (TComponent* c : FComponents)
        if (eq(c->FName)) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& NewName) { FName = NewName; }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetComponentStateItem(csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    // a component placed under one being designed is designed too
    if (ComponentState().Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it == FComponents.end()) return;
    Notification(AComponent, opRemove);
    // Searched again because Notification may have changed the vector and invalidated the first
    // iterator.
    FComponents.erase(std::find(FComponents.begin(), FComponents.end(), AComponent));
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Detached before the delete, so the destructor finds no owner and does not call
        // RemoveComponent a second time.
        RemoveComponent(c);
        delete c;
    }
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState << csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // The link is stored on both sides, once each: whichever of the two dies first notifies the
    // other and erases itself there.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
        AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
    FComponentState << csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    RemoveNotification(AComponent);
    if (AComponent) AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Loaded() { FComponentState >> csLoading; }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // pass it on to the owned components, as the class library does
    for (size_t i = 0; i < FComponents.size(); ++i)
        if (FComponents[i] != AComponent) FComponents[i]->Notification(AComponent, Operation);
}

void TComponent::SetComponentStateItem(TComponentStateItem Item, bool On) {
    if (On)
        FComponentState << Item;
    else
        FComponentState >> Item;
}

// ------------------------------------------------------------ TLoadingBracket
namespace {
std::vector<TLoadingBracket*>& OpenBrackets() {
    static std::vector<TLoadingBracket*> v;
    return v;
}
bool InTree(TComponent* Root, TComponent* C) {
    for (TComponent* o = C; o; o = o->Owner())
        if (o == Root) return true;
    return false;
}
}  // namespace

TLoadingBracket::TLoadingBracket(TComponent* Root) : FRoot(Root) {
    OpenBrackets().push_back(this);
    if (FRoot) {
        FRoot->FComponentState << csLoading << csReading;
        FLoaded.push_back(FRoot);
        // components the root already owns take part too
        for (TComponent* c : FRoot->FComponents) Join(c);
    }
}

TLoadingBracket::~TLoadingBracket() { End(); }

void TLoadingBracket::Join(TComponent* C) {
    auto& open = OpenBrackets();
    // Searched from the newest bracket, so with nested brackets a component joins only the
    // innermost one whose root owns it, directly or through other owners.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        TLoadingBracket* b = *it;
        if (b->FOpen && b->FRoot && InTree(b->FRoot, C)) {
            if (std::find(b->FLoaded.begin(), b->FLoaded.end(), C) == b->FLoaded.end()) {
                C->FComponentState << csLoading << csReading;
                b->FLoaded.push_back(C);
            }
            return;
        }
    }
}

void TLoadingBracket::Leave(TComponent* C) {
    for (TLoadingBracket* b : OpenBrackets()) {
        if (b->FRoot == C) b->FRoot = nullptr;
        auto it = std::find(b->FLoaded.begin(), b->FLoaded.end(), C);
        // Nulled instead of erased, because End may be walking this list by index when a Loaded
        // call frees a component.
        if (it != b->FLoaded.end()) *it = nullptr;
    }
}

void TLoadingBracket::End() {
    if (!FOpen) return;
    // From here Join passes this bracket over, even after it is pushed back below for the sake of
    // Leave. A later End, such as the destructor's, returns at once.
    FOpen = false;
    auto& open = OpenBrackets();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // csReading is cleared on the whole list before the first Loaded runs; csLoading goes one
    // component at a time, in TComponent::Loaded.
    for (TComponent* c : FLoaded)
        if (c) c->FComponentState >> csReading;
    // Loaded may create or free components; walk by index, freed entries are nulled
    std::vector<TComponent*> list = FLoaded;
    open.push_back(this);  // keep Leave() informed while Loaded runs
    FLoaded = list;
    for (size_t i = 0; i < FLoaded.size(); ++i)
        if (FLoaded[i]) FLoaded[i]->Loaded();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}
