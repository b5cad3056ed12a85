/*
 * Gives readable class names from run-time type information, cuts text by UTF-8 characters and
 * appends lines to a trace file. The three jobs are independent and need no set-up. Both trace
 * functions read VANDOR_TRACE again on each call, and one mutex keeps concurrent lines whole.
 */
#include "System.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string s = (status == 0 && name) ? std::string(name.get()) : std::string(mangled);
    // strip a namespace, should a class live in one
    auto p = s.rfind("::");
    if (p != std::string::npos) s = s.substr(p + 2);
    return s;
}

// The lead byte gives each character's length: for "aéb" and MaxChars 2, i goes 0, 1, 3 and the
// result is "aé".
std::string CutToChars(std::string_view Text, size_t MaxChars) {
    size_t chars = 0;
    size_t i = 0;
    while (i < Text.size()) {
        if (chars == MaxChars) break;
        unsigned char c = static_cast<unsigned char>(Text[i]);
        size_t len = 1;
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        // A sequence broken off by the end of the text counts as one character and never reads
        // past it.
        if (i + len > Text.size()) len = Text.size() - i;
        i += len;
        ++chars;
    }
    return std::string(Text.substr(0, i));
}

#include <cstdio>
#include <mutex>

namespace {
std::mutex gTraceMutex;
}

bool VandorTraceEnabled() {
    const char* f = std::getenv("VANDOR_TRACE");
    return f && *f;
}

void VandorTrace(const std::string& Kind, const std::string& Text) {
    const char* f = std::getenv("VANDOR_TRACE");
    if (!f || !*f) return;
    std::lock_guard<std::mutex> lock(gTraceMutex);
    if (FILE* fp = std::fopen(f, "a")) {
        std::fprintf(fp, "%s: %s\n", Kind.c_str(), Text.c_str());
        std::fclose(fp);
    }
}
