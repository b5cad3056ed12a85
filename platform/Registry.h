// Registry: the class library's registry class over the layer's own store.
//
// Linux has no registry. The store holds, in memory for the process, the keys
// the library reads and what the program writes; nothing is written to disk.
// At start it holds one key mapped onto facts of this machine:
//   HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion
//     RegisteredOwner         the full name of the user running the program
//                             (the first field of the account's comment), else
//                             the login name
//     RegisteredOrganization  "" (Linux keeps no organisation)
// Key paths ignore letter case and a leading or trailing '\'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes.h"

using HKEY = uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000, HKEY_CURRENT_USER = 0x80000001,
               HKEY_LOCAL_MACHINE = 0x80000002, HKEY_USERS = 0x80000003,
               HKEY_CURRENT_CONFIG = 0x80000005;

VANDOR_EXCEPTION(ERegistryException, Exception)

class TRegistry : public TObject {
public:
    TRegistry();  // RootKey HKEY_CURRENT_USER
    ~TRegistry() override;
    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY Value);  // closes the open key
    const std::string& CurrentPath() const { return FCurrentPath; }
    // Opens Key (relative to the open key unless it starts with '\'); a key
    // that does not exist is created when CanCreate, else false.
    bool OpenKey(const std::string& Key, bool CanCreate);
    bool OpenKeyReadOnly(const std::string& Key) { return OpenKey(Key, false); }
    bool KeyExists(const std::string& Key) const;
    void CloseKey();
    bool ValueExists(const std::string& Name) const;
    // The value of the open key; a missing value gives "". A value of another
    // type raises ERegistryException "Invalid data type for '<Name>'".
    std::string ReadString(const std::string& Name) const;
    void WriteString(const std::string& Name, const std::string& Value);
    Integer ReadInteger(const std::string& Name) const;  // missing: ERegistryException
    void WriteInteger(const std::string& Name, Integer Value);
    bool DeleteValue(const std::string& Name);
    void GetValueNames(TStrings* Strings) const;

private:
    std::string Full(const std::string& Key) const;
    HKEY FRootKey = HKEY_CURRENT_USER;
    std::string FCurrentPath;
    bool FOpen = false;
};

// Empties the store and maps the start keys again (tests).
void ResetRegistryStore();
