// TStack: typed values kept as tagged texts in a string list.
#include <cmath>

#include "SysUtils.h"
#include "Sysctrl.h"

// Keeps values of several types in one string list, the newest at index 0, each as a one-character
// tag followed by its text. The push methods turn a value into text and hand it to Push; the pop
// methods check the tag through Top before they remove the entry. Values therefore have to be
// popped in reverse order and with the type they were pushed as. A pop on an empty stack or with
// another type returns false and leaves both the stack and the caller's variable as they were.
TStack::TStack(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TStringList>()) {}

TStack::~TStack() = default;

Boolean TStack::Push(char Tag, const std::string& Text) {
    try {
        // pushInt(42) stores "342". The tag must stay a single character, because Top compares
        // only the first one and returns the rest.
        FItems->Insert(0, std::string(1, Tag) + Text);
        return true;
    } catch (...) {
        return false;
    }
}

Boolean TStack::pushString(const std::string& S) { return Push('0', S); }
Boolean TStack::pushBool(Boolean B) { return Push('1', IntToStr(B ? 1 : 0)); }
Boolean TStack::pushByte(Byte B) { return Push('2', IntToStr(B)); }
Boolean TStack::pushInt(Integer I) { return Push('3', IntToStr(I)); }
Boolean TStack::pushWord(Word W) { return Push('4', IntToStr(W)); }
// The cast stores large values as negative text: 4294967295 becomes "-1", which popCard casts back
// to 4294967295.
Boolean TStack::pushCard(Cardinal C) { return Push('5', IntToStr(static_cast<Integer>(C))); }

// NaN and the infinities come out of FloatToStr as "NAN", "INF", "-INF";
// popFloat reads those back (StrToFloat does not), so they never get stuck.
// The stack holds '.' whatever the decimal separator; ',' reads back too.
Boolean TStack::pushFloat(Double D) { return Push('6', FloatToStoredStr(D)); }

bool TStack::Top(char Tag, std::string& Text) const {
    if (FItems->Count() == 0) return false;
    const std::string& E = FItems->Strings(0);
    if (E.empty() || E[0] != Tag) return false;
    Text = E.substr(1);
    return true;
}

bool TStack::PopInteger(char Tag, Integer& Value) {
    try {
        std::string T;
        if (!Top(Tag, T)) return false;
        // Converted before the entry is deleted, so text that StrToInt rejects stays on the stack.
        Integer V = StrToInt(T);
        FItems->Delete(0);
        Value = V;
        return true;
    } catch (...) {
        return false;
    }
}

Boolean TStack::popString(std::string& S) {
    try {
        std::string T;
        if (!Top('0', T)) return false;
        FItems->Delete(0);
        S = T;
        return true;
    } catch (...) {
        return false;
    }
}

Boolean TStack::popBool(Boolean& B) {
    Integer V = 0;
    if (!PopInteger('1', V)) return false;
    // Only the low byte decides: 256 would read as false, 1 as true.
    B = (V & 0xFF) != 0;
    return true;
}

Boolean TStack::popByte(Byte& B) {
    Integer V = 0;
    if (!PopInteger('2', V)) return false;
    B = static_cast<Byte>(V & 0xFF);
    return true;
}

Boolean TStack::popInt(Integer& I) { return PopInteger('3', I); }

Boolean TStack::popWord(Word& W) {
    Integer V = 0;
    if (!PopInteger('4', V)) return false;
    W = static_cast<Word>(V & 0xFFFF);
    return true;
}

Boolean TStack::popCard(Cardinal& C) {
    Integer V = 0;
    if (!PopInteger('5', V)) return false;
    C = static_cast<Cardinal>(V);
    return true;
}

Boolean TStack::popFloat(Double& D) {
    try {
        std::string T;
        if (!Top('6', T)) return false;
        Double V;
        if (T == "NAN")
            V = std::nan("");
        else if (T == "INF")
            V = HUGE_VAL;
        else if (T == "-INF")
            V = -HUGE_VAL;
        else if (!TryStoredStrToFloat(T, V))
            return false;
        // Reached only with V set, so an entry that cannot be converted is not removed.
        FItems->Delete(0);
        D = V;
        return true;
    } catch (...) {
        return false;
    }
}
