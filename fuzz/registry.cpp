// libFuzzer target: the bytes as a script of registry calls (open, create,
// write, read, delete, list) with key paths and values taken from the input;
// a value written reads back as written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes.h"
#include "Registry.h"

// Plays the input against one TRegistry: an opcode modulo 9 picks the call, and the lambdas byte
// and text draw its operands from the shared position pos. The same R serves all steps, so a call
// works on what earlier ones left. A broken round trip aborts, while an Exception from a call is
// accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    size_t pos = 0;
    auto byte = [&]() -> uint8_t { return pos < Size ? Data[pos++] : 0; };
    auto text = [&]() {
        const size_t n = std::min<size_t>(byte() % 24, Size - std::min(pos, Size));
        std::string s(reinterpret_cast<const char*>(Data + pos), n);
        pos += n;
        return s;
    };
    // Runs for each input before R exists, so that a failure can be repeated from that input
    // alone.
    ResetRegistryStore();
    TRegistry R;
    const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG};
    while (pos < Size) {
        const uint8_t op = byte();
        // Inside the loop, so a refused call ends just its own step and the script goes on.
        try {
            switch (op % 9) {
                case 0: R.SetRootKey(roots[byte() % 5]); break;
                // The opcode also supplies the flag: 1 and 10 pass false, 19 passes true, and all
                // three are 1 modulo 9.
                case 1: (void)R.OpenKey(text(), op & 16); break;
                case 2: (void)R.KeyExists(text()); break;
                case 3: {
                    const std::string n = text(), v = text();
                    R.WriteString(n, v);
                    if (R.ReadString(n) != v) std::abort();
                    break;
                }
                case 4: {
                    const std::string n = text();
                    // Lies between 0 and 65535, so no negative number is written.
                    const Integer v = Integer(byte()) << 8 | byte();
                    R.WriteInteger(n, v);
                    if (R.ReadInteger(n) != v) std::abort();
                    break;
                }
                case 5: (void)R.ReadString(text()); break;
                case 6: (void)R.ReadInteger(text()); break;
                case 7: {
                    const std::string n = text();
                    if (R.DeleteValue(n) && R.ValueExists(n)) std::abort();
                    break;
                }
                default: {
                    TStringList L;
                    R.GetValueNames(&L);
                    R.CloseKey();
                    break;
                }
            }
        } catch (const Exception&) {
        }
    }
    return 0;
}
