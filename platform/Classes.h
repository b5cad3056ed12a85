// Classes: TPersistent, TComponent with its ownership tree and state, and the
// loading bracket that stands in for reading a form from its resource.
#pragma once

#include <string>
#include <vector>

#include "System.h"

class TPersistent : public TObject {
public:
    // Copies Source into this object. The default asks Source to assign itself
    // (AssignTo); a pair of classes that know nothing of each other raises
    // EConvertError "Cannot assign a <Source> to a <Dest>".
    virtual void Assign(TPersistent* Source);

protected:
    virtual void AssignTo(TPersistent* Dest);
    void AssignError(TPersistent* Source);
};

enum TComponentStateItem {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
    csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = Set<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TLoadingBracket;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index outside 0..ComponentCount-1.
    TComponent* Components(int Index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const std::string& AName) const;

    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    // Marks this component and everything it owns as being designed (csDesigning).
    void SetDesigning(bool Value, bool SetChildren = true);

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last first.
    void DestroyComponents();
    // Sets csDestroying on this component and on everything it owns.
    virtual void Destroying();

    // AComponent tells this component when it is freed (Notification opRemove).
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Called once after the loading bracket closes; clears csLoading.
    virtual void Loaded();

protected:
    // Told when a component is inserted into or removed from the owner tree,
    // and when a component that asked for free notification goes away.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    void SetComponentStateItem(TComponentStateItem Item, bool On);

private:
    friend class TLoadingBracket;
    void RemoveNotification(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
};

// The loading bracket of a form: while it is open, the root and every component
// created with an owner inside the root's tree carry csLoading and csReading;
// design values are assigned in declaration order; on End (or destruction) csReading is
// cleared and Loaded runs on every component in creation order, root first.
class TLoadingBracket {
public:
    explicit TLoadingBracket(TComponent* Root);
    ~TLoadingBracket();
    void End();
    TLoadingBracket(const TLoadingBracket&) = delete;
    TLoadingBracket& operator=(const TLoadingBracket&) = delete;

    // The bracket a newly created component joins, if any (internal).
    static void Join(TComponent* C);
    static void Leave(TComponent* C);

private:
    TComponent* FRoot;
    std::vector<TComponent*> FLoaded;
    bool FOpen = true;
};
