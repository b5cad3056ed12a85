// Classes: TList, TStrings and TStringList.
#include <algorithm>

#include "Classes.h"
#include "SysUtils.h"

// ---------------------------------------------------------------------------
// TList
// ---------------------------------------------------------------------------
void TList::Check(int Index) const {
    // Valid indexes run from 0 to Count() - 1, so an empty list rejects every index, 0 included.
    if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
}
void* TList::Items(int Index) const {
    Check(Index);
    return FItems[static_cast<size_t>(Index)];
}
void TList::SetItems(int Index, void* Item) {
    Check(Index);
    FItems[static_cast<size_t>(Index)] = Item;
}
int TList::Add(void* Item) {
    FItems.push_back(Item);
    return Count() - 1;
}
void TList::Insert(int Index, void* Item) {
    // Index may equal Count(), which Check would refuse: that position means appending. With three
    // items, 0 to 3 are valid here.
    if (Index < 0 || Index > Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    FItems.insert(FItems.begin() + Index, Item);
}
void TList::Delete(int Index) {
    Check(Index);
    FItems.erase(FItems.begin() + Index);
}
int TList::Remove(void* Item) {
    // Only the first match goes; further copies of the same pointer stay. The result is the index
    // the item had before removal, or -1.
    int i = IndexOf(Item);
    if (i >= 0) Delete(i);
    return i;
}
int TList::IndexOf(const void* Item) const {
    // Pointers are compared, not what they point to, so null can be searched for like any other
    // item.
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}
void TList::Exchange(int Index1, int Index2) {
    Check(Index1);
    Check(Index2);
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}
void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    Check(CurIndex);
    Check(NewIndex);
    void* p = FItems[static_cast<size_t>(CurIndex)];
    // NewIndex is the item's final position, counted after the erase. With A B C D, Move(0, 2)
    // erases to B C D and inserts at 2, giving B C A D. The last index stays valid, since it then
    // equals the shortened size and appends.
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, p);
}
void* TList::Extract(void* Item) {
    int i = IndexOf(Item);
    // Unlike Remove, this returns the pointer itself. Null means the item was not in the list.
    if (i < 0) return nullptr;
    FItems.erase(FItems.begin() + i);
    return Item;
}
// std::remove shifts the non-null pointers forward in their old order and erase cuts the leftover
// tail, so A, null, B becomes A, B and later indexes change.
void TList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }
void TList::Clear() { FItems.clear(); }

// ---------------------------------------------------------------------------
// TStrings
// ---------------------------------------------------------------------------
void TStrings::Error(const std::string& Msg, int Data) { throw EStringListError(Format(Msg, {Data})); }

// The linear lookups, the sorted search and Sort all compare through here, so they follow the same
// case rule. The sign gives the order and 0 means equal.
int TStrings::CompareStrings(const std::string& A, const std::string& B) const {
    return CaseSensitiveCompare() ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

int TStrings::Add(const std::string& S) {
    int i = Count();
    Insert(i, S);
    return i;
}
// The object goes to the index Add returns, not to the end, because a list that orders its items
// may place S elsewhere.
int TStrings::AddObject(const std::string& S, TObject* AObject) {
    int i = Add(S);
    PutObject(i, AObject);
    return i;
}
void TStrings::AddStrings(const TStrings* Strings) {
    if (!Strings) return;
    // The update bracket folds the notifications of all the additions into one pair.
    BeginUpdate();
    try {
        for (int i = 0; i < Strings->Count(); ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
    } catch (...) {
        // Without this the update count would stay above zero after a failure, and a string list
        // would raise no more change events.
        EndUpdate();
        throw;
    }
    EndUpdate();
}
void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}
void TStrings::Put(int Index, const std::string& S) {
    // Delete drops the object along with the string, so it is saved first and put back with the
    // new text.
    TObject* o = GetObject(Index);
    BeginUpdate();
    Delete(Index);
    InsertObject(Index, S, o);
    EndUpdate();
}
// The base class keeps no objects: reads give null and writes are dropped. A class that stores
// them overrides both methods.
TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

void TStrings::Exchange(int Index1, int Index2) {
    BeginUpdate();
    // Both strings and both objects are copied before the first Put, which overwrites one of the
    // two items.
    std::string s1 = Get(Index1), s2 = Get(Index2);
    TObject* o1 = GetObject(Index1);
    TObject* o2 = GetObject(Index2);
    Put(Index1, s2);
    // This must follow Put, because the base Put carries the old object over to the new text.
    PutObject(Index1, o2);
    Put(Index2, s1);
    PutObject(Index2, o1);
    EndUpdate();
}
void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    BeginUpdate();
    std::string s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    Delete(CurIndex);
    // NewIndex counts positions after the deletion, as in TList::Move.
    InsertObject(NewIndex, s, o);
    EndUpdate();
}

// A linear scan that returns the first match, with equality decided by CompareStrings and so by
// the case setting.
int TStrings::IndexOf(const std::string& S) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}
int TStrings::IndexOfName(const std::string& Name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string s = Get(i);
        // The name is the text before the first '=', so "a=b=c" has the name "a". Strings without
        // '=' never match, not even an empty Name.
        size_t p = s.find('=');
        if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0) return i;
    }
    return -1;
}
// Searching for null finds the first item that has no object.
int TStrings::IndexOfObject(const TObject* AObject) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}
// The texts must match exactly, whatever the case setting, and in the same order. Attached objects
// are not compared.
bool TStrings::Equals(const TStrings* Strings) const {
    if (!Strings || Strings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TStrings*>(Source)) {
        // Assigning a list to itself must stop here, since Clear would empty the source before it
        // is copied.
        if (src == this) return;
        BeginUpdate();
        try {
            Clear();
            AddStrings(src);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    // A null source also ends up here, because the cast of null gives null.
    TPersistent::Assign(Source);
}

std::string TStrings::Text() const {
    std::string r;
    for (int i = 0; i < Count(); ++i) {
        r += Get(i);
        // The last item gets a line end too. That keeps a list with one empty string ("\r\n")
        // distinct from an empty list ("").
        r += "\r\n";
    }
    return r;
}

void TStrings::SetText(const std::string& Value) {
    BeginUpdate();
    try {
        Clear();
        size_t i = 0;
        while (i < Value.size()) {
            // CR, LF and CR LF each end a line. A line end at the very end adds no empty item, so
            // "a\r\nb\r\n" gives two strings, and what Text() wrote reads back with the same
            // count.
            size_t j = Value.find_first_of("\r\n", i);
            if (j == std::string::npos) {
                Add(Value.substr(i));
                break;
            }
            Add(Value.substr(i, j - i));
            i = j + 1;
            // A CR LF pair counts as one break. In "a\r\nb", j is 1 and i becomes 2, then 3;
            // without the extra step an empty string would appear between a and b.
            if (Value[j] == '\r' && i < Value.size() && Value[i] == '\n') ++i;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string r;
    for (int i = 0; i < Count(); ++i) {
        std::string s = Get(i);
        // A lone empty string is written as two quotes; unquoted, it would look the same as an
        // empty list.
        bool quote = s.empty() && Count() == 1;
        // Blanks, control characters, commas and quotes force quoting. The unsigned cast matters
        // for UTF-8 bytes above 127, which can be negative as char and would then count as blanks.
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') quote = true;
        if (i) r += ',';
        if (quote) {
            r += '"';
            for (char c : s) {
                r += c;
                // A quote inside the item is doubled, so a"b is written as "a""b" and SetCommaText
                // can tell it from the closing quote.
                if (c == '"') r += '"';
            }
            r += '"';
        } else {
            r += s;
        }
    }
    return r;
}

void TStrings::SetCommaText(const std::string& Value) {
    BeginUpdate();
    try {
        Clear();
        size_t i = 0, n = Value.size();
        auto blank = [&](size_t k) { return static_cast<unsigned char>(Value[k]) <= ' '; };
        while (i < n && blank(i)) ++i;
        while (i < n) {
            std::string item;
            if (Value[i] == '"') {
                ++i;
                // Inside quotes, commas and blanks are plain text, two quotes stand for one, and a
                // single quote ends the item. If the closing quote is missing, the item takes the
                // rest of the input.
                while (i < n) {
                    if (Value[i] == '"') {
                        if (i + 1 < n && Value[i + 1] == '"') { item += '"'; i += 2; continue; }
                        ++i;
                        break;
                    }
                    item += Value[i++];
                }
            } else {
                while (i < n && Value[i] != ',' && !blank(i)) item += Value[i++];
            }
            // Blanks alone also separate items, as the comma after them is optional: a b,c gives
            // three strings. Two commas in a row give an empty item, because the unquoted loop
            // stops at once on the second one.
            Add(item);
            while (i < n && blank(i)) ++i;
            if (i < n && Value[i] == ',') {
                ++i;
                while (i < n && blank(i)) ++i;
                // The outer loop would end here without adding anything, so "a," needs this to
                // give "a" and an empty string.
                if (i >= n) Add("");  // a final comma closes an empty item
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::Names(int Index) const {
    std::string s = Get(Index);
    size_t p = s.find('=');
    // A string without '=' has an empty name, which looks the same as one that starts with '='.
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& Name) const {
    int i = IndexOfName(Name);
    if (i < 0) return std::string();
    std::string s = Get(i);
    // IndexOfName only returns strings that contain '=', so find succeeds here. A missing name and
    // an empty value both read as an empty string.
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
    int i = IndexOfName(Name);
    // Setting an empty value deletes the first entry with that name, or does nothing if there is
    // none.
    if (Value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i < 0) Add(Name + "=" + Value);
    else Put(i, Name + "=" + Value);
}

void TStrings::BeginUpdate() {
    // Calls nest, and only the outermost one reports. The count is already 1 when SetUpdateState
    // runs.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}
void TStrings::EndUpdate() {
    // A surplus EndUpdate is ignored; a negative count would upset the next BeginUpdate.
    if (FUpdateCount <= 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}
void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromFile(const std::string& FileName) {
    std::string data = ReadFileBytes(FileName);
    // The UTF-8 byte order mark is cut off, or it would become part of the first string.
    if (data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
    SetText(TextBytesToUtf8(data));
}

void TStrings::SaveToFile(const std::string& FileName) const {
    // Text() ends every line with CR LF, so line breaks of another kind in a loaded file are not
    // kept.
    WriteFileBytes(FileName, Text());
    VandorTrace("file", FileName);
}

// ---------------------------------------------------------------------------
// TStringList
// ---------------------------------------------------------------------------
void TStringList::Check(int Index) const {
    if (Index < 0 || Index >= Count()) Error("List index out of bounds (%d)", Index);
}

void TStringList::Changing() {
    // Inside an update block single changes stay silent; SetUpdateState reports the block as a
    // whole.
    if (UpdateCount() == 0) Fire(OnChanging, this);
}
void TStringList::Changed() {
    if (UpdateCount() == 0) Fire(OnChange, this);
}
void TStringList::SetUpdateState(bool Updating) {
    // The event is fired directly, because BeginUpdate has already raised the count and Changing
    // would stay silent.
    if (Updating) Fire(OnChanging, this);
    else Fire(OnChange, this);
}

std::string TStringList::Get(int Index) const {
    Check(Index);
    return FList[static_cast<size_t>(Index)].S;
}
TObject* TStringList::GetObject(int Index) const {
    Check(Index);
    return FList[static_cast<size_t>(Index)].Obj;
}
void TStringList::Put(int Index, const std::string& S) {
    // New text in place could break the order that the binary search in Find relies on.
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    Check(Index);
    Changing();
    FList[static_cast<size_t>(Index)].S = S;
    Changed();
}
void TStringList::PutObject(int Index, TObject* AObject) {
    // There is no sorted check here, since objects play no part in the order.
    Check(Index);
    Changing();
    FList[static_cast<size_t>(Index)].Obj = AObject;
    Changed();
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
    // The index is not checked here: AddObject and Insert settle it, along with the sorting rules,
    // before they call. OnChanging fires while the list still has its old content.
    Changing();
    FList.insert(FList.begin() + Index, Item{S, AObject});
    Changed();
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
    int index = Count();
    if (FSorted) {
        // Find replaces index with the insertion point, or with the position of an equal string.
        // FDuplicates is consulted only for sorted lists; with dupIgnore the existing item stays
        // as it is and AObject is dropped.
        if (Find(S, index)) {
            if (FDuplicates == dupIgnore) return index;
            if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const std::string& S) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    // Index equal to Count() is allowed and appends.
    if (Index < 0 || Index > Count()) Error("List index out of bounds (%d)", Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::Delete(int Index) {
    Check(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no events.
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
    Check(Index1);
    Check(Index2);
    Changing();
    // String and object move together in one swap, with one pair of events instead of the several
    // steps of the base version.
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

bool TStringList::Find(const std::string& S, int& Index) const {
    // An unsorted list is scanned, and a miss sets Index to Count(), the place to append.
    if (!FSorted) {
        Index = TStrings::IndexOf(S);
        if (Index >= 0) return true;
        Index = Count();
        return false;
    }
    // The search narrows lo and hi until lo is the first position whose string is not less than S.
    // For "b" in a, c it ends with lo at 1, where "b" belongs.
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(FList[static_cast<size_t>(mid)].S, S);
        if (c < 0) lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // When duplicates are not accepted, one match is enough: lo passes hi and the loop
                // ends. With dupAccept the search goes on to the left, so "b" in a, b, b, c gives
                // 1, the first of the equals.
                if (FDuplicates != dupAccept) lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

int TStringList::IndexOf(const std::string& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    // Find sets i on every path, so it needs no starting value.
    int i;
    return Find(S, i) ? i : -1;
}

void TStringList::Sort() {
    CustomSort([](TStringList* L, int A, int B) { return L->CompareStrings(L->FList[static_cast<size_t>(A)].S,
                                                                           L->FList[static_cast<size_t>(B)].S); });
}

void TStringList::CustomSort(const std::function<int(TStringList*, int, int)>& Compare) {
    // With fewer than two items or an empty Compare nothing can change, so no events are raised.
    if (Count() < 2 || !Compare) return;
    Changing();
    // Sort a permutation, so the comparison may look at the list by index.
    std::vector<int> order(FList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // A bottom-up merge sort of our own: stable, and it never leaves the ranges
    // it merges, even when Compare is not a consistent order (std::stable_sort
    // may read past the ends then).
    std::vector<int> buffer(order.size());
    const size_t n = order.size();
    for (size_t run = 1; run < n; run *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * run) {
            // Both limits are cut to n. With five items and run 2, the last block starts at 4 with
            // mid and hi both 5, so its single entry is just copied.
            size_t mid = std::min(lo + run, n), hi = std::min(lo + 2 * run, n);
            // The right run wins only when its entry compares strictly less. Ties take the left
            // one, which is what keeps equal items in their old order.
            size_t a = lo, b = mid, k = lo;
            while (a < mid && b < hi)
                buffer[k++] = Compare(this, order[b], order[a]) < 0 ? order[b++] : order[a++];
            while (a < mid) buffer[k++] = order[a++];
            while (b < hi) buffer[k++] = order[b++];
        }
        // After each pass the merged runs are in order again, ready for the next, doubled run
        // length.
        order.swap(buffer);
    }
    // FList stays untouched until the final swap, so the indexes passed to Compare keep their
    // meaning throughout the sort.
    std::vector<Item> sorted;
    sorted.reserve(FList.size());
    for (int i : order) sorted.push_back(FList[static_cast<size_t>(i)]);
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // The items must be in order before FSorted is set, since Find then trusts the order. Equal
    // strings already in the list are kept, and switching sorting off leaves the order as it is.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    // The case rule is part of the order, so a sorted list has to be sorted again before Find can
    // search it under the new rule.
    if (FSorted) Sort();
}
