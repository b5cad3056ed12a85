/*
 * Keeps two process-wide lists, component classes by palette page and property editors, and
 * answers lookups by walking them. A package fills the lists first; a program then asks for a
 * class or an editor by name, and the answer comes from what the lists hold at that moment. Editor
 * lookup first goes through a fixed table of published properties, whose accessors the editor then
 * uses to read and write the selected objects.
 */
#include "DesignIntf.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>

#include "Controls.h"

std::string DemangledClassName(const std::type_info& Info) {
    int Status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A nonzero
    // Status falls back to the raw type name.
    std::unique_ptr<char, void (*)(void*)> Name(abi::__cxa_demangle(Info.name(), nullptr, nullptr, &Status),
                                                std::free);
    std::string S = (Status == 0 && Name) ? std::string(Name.get()) : std::string(Info.name());
    auto P = S.rfind("::");
    // For "Pkg::TMeter120" P is 3, so the name starts at 5 and gives "TMeter120".
    if (P != std::string::npos) S = S.substr(P + 2);
    return S;
}

namespace {

struct TEditorRecord {
    std::string Type;
    TClassRef Class;
    std::string Name;
    TPropertyEditorClass Editor;
};

// Built on the first call, so a registration made during static initialization already finds a
// constructed list.
std::vector<TPaletteEntry>& Palette() {
    static std::vector<TPaletteEntry> P;
    return P;
}

std::vector<TEditorRecord>& Editors() {
    static std::vector<TEditorRecord> E;
    return E;
}

// The properties the layer publishes.
const std::vector<TPropertyInfo>& Properties() {
    static const std::vector<TPropertyInfo> P = [] {
        std::vector<TPropertyInfo> L;
        TPropertyInfo Hint;
        Hint.Name = "Hint";
        Hint.Type = tkString;
        Hint.Owner = ClassOf<TControl>();
        // static_cast checks nothing: the object must have passed Owner.IsInstance, as
        // FindPropertyInfo tests, before an accessor gets it.
        Hint.GetStr = [](TPersistent* O) { return static_cast<TControl*>(O)->Hint(); };
        Hint.SetStr = [](TPersistent* O, const std::string& V) { static_cast<TControl*>(O)->SetHint(V); };
        L.push_back(std::move(Hint));
        return L;
    }();
    return P;
}

}  // namespace

void RegisterComponents(const std::string& Page, const std::vector<TClassRef>& Classes) {
    if (Page.empty()) throw EDesignError("A component page needs a name");
    for (const TClassRef& C : Classes) {
        if (!C.Create || !C.Type) throw EDesignError("Class " + C.Name + " cannot be created on an owner");
        // The palette is searched anew for each class, so a repeat within the same call is caught
        // too. Classes added before a throw stay registered.
        const TClassRef* Old = FindComponentClass(C.Name);
        if (Old) {
            if (*Old->Type == *C.Type) continue;
            throw EDesignError("A class named " + C.Name + " already exists");
        }
        Palette().push_back({Page, C});
    }
}

std::vector<std::string> PalettePages() {
    std::vector<std::string> Pages;
    for (const TPaletteEntry& E : Palette())
        if (std::find(Pages.begin(), Pages.end(), E.Page) == Pages.end()) Pages.push_back(E.Page);
    return Pages;
}

std::vector<std::string> PaletteComponents(const std::string& Page) {
    std::vector<std::string> Names;
    for (const TPaletteEntry& E : Palette())
        if (E.Page == Page) Names.push_back(E.Class.Name);
    return Names;
}

const std::vector<TPaletteEntry>& RegisteredComponents() { return Palette(); }

// The result points into the palette's vector: a later registration may move the entry and
// UnregisterDesignClasses destroys it, so don't keep the pointer.
const TClassRef* FindComponentClass(const std::string& ClassName) {
    for (const TPaletteEntry& E : Palette())
        if (E.Class.Name == ClassName) return &E.Class;
    return nullptr;
}

TComponent* CreateComponent(const std::string& ClassName, TComponent* AOwner) {
    const TClassRef* C = FindComponentClass(ClassName);
    if (!C) throw EClassNotFound("Class " + ClassName + " not found");
    TComponent* New = C->Create(AOwner);
    // what the owner's being designed means for a component put on it
    if (AOwner && AOwner->ComponentState().Contains(csDesigning)) New->SetDesigning(true);
    return New;
}

const TPropertyInfo* FindPropertyInfo(const TPersistent* Instance, const std::string& Name) {
    if (!Instance) return nullptr;
    // The table is built once and stays unchanged, so the returned address identifies the property
    // and may be compared.
    for (const TPropertyInfo& P : Properties())
        if (P.Name == Name && P.Owner.IsInstance(Instance)) return &P;
    return nullptr;
}

TPropertyEditor::TPropertyEditor(std::vector<TPersistent*> Selection, const TPropertyInfo& Info)
    : FSelection(std::move(Selection)), FInfo(Info) {}

TPersistent* TPropertyEditor::GetComponent(int Index) const {
    if (Index < 0 || Index >= PropCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FSelection[Index];
}

std::string TPropertyEditor::GetStrValue() const {
    return FSelection.empty() ? std::string() : FInfo.GetStr(FSelection.front());
}

void TPropertyEditor::SetStrValue(const std::string& Value) {
    for (TPersistent* O : FSelection) FInfo.SetStr(O, Value);
}

void RegisterPropertyEditor(const std::string& PropertyType, const TClassRef& ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass) {
    // GetPropertyEditor calls both functions without testing them, and an empty std::function
    // would throw there.
    if (!EditorClass || !ComponentClass.IsInstance) throw EDesignError("A property editor needs a class");
    Editors().push_back({PropertyType, ComponentClass, PropertyName, std::move(EditorClass)});
}

int PropertyEditorCount() { return static_cast<int>(Editors().size()); }

std::unique_ptr<TPropertyEditor> GetPropertyEditor(const std::vector<TPersistent*>& Selection,
                                                   const std::string& Name) {
    if (Selection.empty()) return nullptr;
    const TPropertyInfo* Info = FindPropertyInfo(Selection.front(), Name);
    if (!Info) return nullptr;
    // The same name is not enough: each object must resolve to the same table entry, since one set
    // of accessors serves the whole selection.
    for (TPersistent* O : Selection)
        if (FindPropertyInfo(O, Name) != Info) return nullptr;
    const auto& E = Editors();
    // Walks from the newest registration back, so the first full match is the latest one.
    for (auto It = E.rbegin(); It != E.rend(); ++It) {
        if (It->Type != Info->Type) continue;
        if (!It->Name.empty() && It->Name != Name) continue;
        bool All = true;
        // One object outside the class rules this editor out, and the search goes on to older
        // ones.
        for (TPersistent* O : Selection) All = All && It->Class.IsInstance(O);
        if (All) return It->Editor(Selection, *Info);
    }
    if (Info->Type == tkString) return std::make_unique<TStringProperty>(Selection, *Info);
    return nullptr;
}

void UnregisterDesignClasses() {
    Palette().clear();
    Editors().clear();
}
