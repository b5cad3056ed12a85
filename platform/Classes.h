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

// ---------------------------------------------------------------------------
// TList: a list of untyped pointers. A bad index raises EListError
// "List index out of bounds (<Index>)". The list owns nothing.
// ---------------------------------------------------------------------------
class TList : public TObject {
public:
    TList() = default;
    ~TList() override = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    void* Items(int Index) const;
    void SetItems(int Index, void* Item);
    void* operator[](int Index) const { return Items(Index); }
    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    int Remove(void* Item);              // index it had, -1 when absent
    int IndexOf(const void* Item) const; // -1 when absent
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    void* Extract(void* Item);           // removes Item, returns it (nullptr when absent)
    void Pack();                         // removes the nullptr entries
    virtual void Clear();

private:
    void Check(int Index) const;
    std::vector<void*> FItems;
};

// ---------------------------------------------------------------------------
// TStrings: the abstract list of strings with an object per string.
// Text joins the lines with CR LF (the class library's line break, so files stay
// byte-compatible); SetText splits at CR LF, LF or a lone CR.
// ---------------------------------------------------------------------------
class TStrings : public TPersistent {
public:
    ~TStrings() override = default;

    virtual int Count() const = 0;
    std::string Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const std::string& S) { Put(Index, S); }
    std::string operator[](int Index) const { return Get(Index); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TObject* AObject);
    void Append(const std::string& S) { Add(S); }
    virtual void AddStrings(const TStrings* Strings);
    virtual void Insert(int Index, const std::string& S) = 0;
    void InsertObject(int Index, const std::string& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    virtual int IndexOf(const std::string& S) const;
    int IndexOfName(const std::string& Name) const;
    int IndexOfObject(const TObject* AObject) const;
    bool Equals(const TStrings* Strings) const;

    // Copies strings and objects from any TStrings; other sources go the TPersistent way.
    void Assign(TPersistent* Source) override;

    std::string Text() const;
    virtual void SetText(const std::string& Value);
    // Items separated by commas; an item holding a blank, comma or quote is written in
    // double quotes with inner quotes doubled. Reading also splits at blanks outside quotes.
    std::string CommaText() const;
    void SetCommaText(const std::string& Value);

    // "name=value" lines: Names(i) is the part before the first '=' ("" when none);
    // Values(Name) the part after it on the first line with that name (case ignored);
    // SetValues(Name, "") removes the line, otherwise it is replaced or added.
    std::string Names(int Index) const;
    std::string Values(const std::string& Name) const;
    void SetValues(const std::string& Name, const std::string& Value);

    // Between BeginUpdate and the matching EndUpdate, change events are held back;
    // OnChanging fires at the first BeginUpdate, OnChange at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Reads the file's lines (UTF-8; bytes that are not UTF-8 are read as Windows-1252,
    // a UTF-8 byte-order mark is dropped). Raises EFOpenError when it cannot be read.
    virtual void LoadFromFile(const std::string& FileName);
    // Writes Text() as UTF-8. Raises EFCreateError when it cannot be written.
    virtual void SaveToFile(const std::string& FileName) const;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual TObject* GetObject(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);
    virtual void SetUpdateState(bool Updating);
    virtual bool CaseSensitiveCompare() const { return false; }
    int CompareStrings(const std::string& A, const std::string& B) const;
    [[noreturn]] static void Error(const std::string& Msg, int Data);

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// ---------------------------------------------------------------------------
// TStringList: strings with objects (not owned). A bad index raises EStringListError
// "List index out of bounds (<Index>)". Comparisons ignore case unless CaseSensitive.
// A sorted list keeps its order: Insert and Put raise EStringListError
// "Operation not allowed on sorted list"; Duplicates decides about equal strings
// (dupError raises "String list does not allow duplicates").
// ---------------------------------------------------------------------------
class TStringList : public TStrings {
public:
    TStringList() = default;
    ~TStringList() override = default;

    int Count() const override { return static_cast<int>(FList.size()); }
    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(const std::string& S) const override;
    // Binary search in a sorted list; Index is where S is or would go.
    bool Find(const std::string& S, int& Index) const;
    virtual void Sort();
    void CustomSort(const std::function<int(TStringList* List, int Index1, int Index2)>& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

protected:
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;
    bool CaseSensitiveCompare() const override { return FCaseSensitive; }
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        std::string S;
        TObject* Obj = nullptr;
    };
    void Check(int Index) const;
    void InsertItem(int Index, const std::string& S, TObject* AObject);
    std::vector<Item> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
};
