// DesignIntf: what a design-time package registers with the development
// environment, and what a program that plays the environment (a designer, the
// component test program) asks of it.
//
// - Component classes: a package puts classes on named palette pages with
//   RegisterComponents; a program lists the pages in the order they were first
//   named and each page's classes in registration order, finds a class by name
//   and creates an instance of it on an owner.
// - Property editors: RegisterPropertyEditor names a property type, a class
//   (the class and every descendant) and a property name; a program asks for
//   the editor of a property of the selected components, which reads the
//   first component's value and writes to all of them.
//
// The registrations live as long as the process or until
// UnregisterDesignClasses (the package is unloaded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "Classes.h"

VANDOR_EXCEPTION(EClassNotFound, Exception)
VANDOR_EXCEPTION(EDesignError, Exception)

// The name a class has in the source ("TMeter120"), without namespaces.
std::string DemangledClassName(const std::type_info& Info);

// A class as the environment sees it: its name, a test whether an object is
// of the class or a descendant, and (for a component class that can be made
// on an owner) its factory.
struct TClassRef {
    std::string Name;
    std::function<bool(const TObject*)> IsInstance;
    std::function<TComponent*(TComponent* AOwner)> Create;  // empty: cannot be created
    const std::type_info* Type = nullptr;
};

template <class T> TClassRef ClassOf() {
    TClassRef C;
    C.Name = DemangledClassName(typeid(T));
    C.IsInstance = [](const TObject* Obj) { return dynamic_cast<const T*>(Obj) != nullptr; };
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>)
        C.Create = [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
    C.Type = &typeid(T);
    return C;
}

// ---------------------------------------------------------------------------
// Palette
// ---------------------------------------------------------------------------
// Puts the classes on the page, after those it holds. A class that is
// registered already (on any page) stays where it is; a different class of a
// name already registered raises EDesignError; a class that cannot be created
// on an owner, or an empty page name, raises EDesignError.
void RegisterComponents(const std::string& Page, const std::vector<TClassRef>& Classes);

struct TPaletteEntry {
    std::string Page;
    TClassRef Class;
};
// The pages in the order they were first named.
std::vector<std::string> PalettePages();
// The class names of a page in registration order (empty for an unknown page).
std::vector<std::string> PaletteComponents(const std::string& Page);
// Every registered class in registration order.
const std::vector<TPaletteEntry>& RegisteredComponents();
// The class of that name (exact case), nullptr when none is registered.
const TClassRef* FindComponentClass(const std::string& ClassName);
// Creates a component of the registered class on the owner; the caller sets
// the parent of a control; on an owner being designed the component (and what
// it owns) is marked csDesigning. EClassNotFound "Class <name> not found" when the
// class is not registered.
TComponent* CreateComponent(const std::string& ClassName, TComponent* AOwner);

// ---------------------------------------------------------------------------
// Properties and their editors
// ---------------------------------------------------------------------------
// The property types the environment knows.
inline const char* const tkString = "string";

// How the environment reads and writes a property of an object: its name,
// type and accessors. The layer publishes TControl.Hint (string).
struct TPropertyInfo {
    std::string Name;
    std::string Type;
    TClassRef Owner;  // the class that has the property (and its descendants)
    std::function<std::string(TPersistent*)> GetStr;
    std::function<void(TPersistent*, const std::string&)> SetStr;
};
// The published property Name of the object's class, nullptr when none.
const TPropertyInfo* FindPropertyInfo(const TPersistent* Instance, const std::string& Name);

enum TPropertyAttribute {
    paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate, paSortList, paReadOnly, paRevertable
};
using TPropertyAttributes = Set<TPropertyAttribute>;

// The editor of one property of the selected objects (all of which have it).
class TPropertyEditor : public TObject {
public:
    TPropertyEditor(std::vector<TPersistent*> Selection, const TPropertyInfo& Info);
    ~TPropertyEditor() override = default;

    virtual TPropertyAttributes GetAttributes() { return {paRevertable}; }
    // The value as the inspector shows it, and setting it from a text.
    virtual std::string GetValue() { return ""; }
    virtual void SetValue(const std::string&) {}
    // What the ellipsis button (paDialog) or a double click does.
    virtual void Edit() {}

    int PropCount() const { return static_cast<int>(FSelection.size()); }
    TPersistent* GetComponent(int Index) const;
    const std::string& GetName() const { return FInfo.Name; }

protected:
    // The value of the first selected object.
    std::string GetStrValue() const;
    // Writes the value to every selected object.
    void SetStrValue(const std::string& Value);

private:
    std::vector<TPersistent*> FSelection;
    TPropertyInfo FInfo;
};

// The class library's editor of string properties.
class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
    std::string GetValue() override { return GetStrValue(); }
    void SetValue(const std::string& Value) override { SetStrValue(Value); }
};

using TPropertyEditorClass =
    std::function<std::unique_ptr<TPropertyEditor>(std::vector<TPersistent*> Selection, const TPropertyInfo& Info)>;
template <class E> TPropertyEditorClass PropertyEditorOf() {
    return [](std::vector<TPersistent*> Selection, const TPropertyInfo& Info) -> std::unique_ptr<TPropertyEditor> {
        return std::make_unique<E>(std::move(Selection), Info);
    };
}

// Registers an editor for the properties of type PropertyType named
// PropertyName of ComponentClass and its descendants (an empty name: every
// property of that type). A later registration that matches wins.
void RegisterPropertyEditor(const std::string& PropertyType, const TClassRef& ComponentClass,
                            const std::string& PropertyName, TPropertyEditorClass EditorClass);
// How many editors are registered.
int PropertyEditorCount();

// The editor of the property Name of the selection: the last registered one
// that matches every selected object, else the type's own (TStringProperty
// for strings). nullptr when the selection is empty or an object lacks the
// property.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(const std::vector<TPersistent*>& Selection,
                                                   const std::string& Name);

// Forgets every registered component class and property editor.
void UnregisterDesignClasses();
