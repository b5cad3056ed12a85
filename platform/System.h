// System: the basic types of the class library, TObject, the exception classes,
// sets over enumerations, short strings and method-pointer events.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

using Integer = int32_t;
using LongInt = int32_t;
using Cardinal = uint32_t;
using LongWord = uint32_t;
using DWORD = uint32_t;
using Word = uint16_t;
using SmallInt = int16_t;
using ShortInt = int8_t;
using Byte = uint8_t;
using Int64 = int64_t;
using Boolean = bool;
using Single = float;
using Double = double;
using Real = double;
using Extended = double;
using Char = char;
using AnsiString = std::string;

// ---------------------------------------------------------------------------
// TObject
// ---------------------------------------------------------------------------
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class's name as written in the source ("TMeter120").
    std::string ClassName() const;

    // "Is of class T or derived from it".
    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

template <class T> bool IsA(const TObject* Obj) { return Obj && dynamic_cast<const T*>(Obj) != nullptr; }

template <class T> void FreeAndNil(T*& Obj) {
    T* p = Obj;
    Obj = nullptr;
    delete p;
}

// ---------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------
class Exception : public std::exception {
public:
    explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
    ~Exception() override = default;
    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string Msg) { FMessage = std::move(Msg); }
    const char* what() const noexcept override { return FMessage.c_str(); }
    // The class's name, as the standard exception message shows it.
    virtual std::string ClassName() const { return "Exception"; }

private:
    std::string FMessage;
};

#define VANDOR_EXCEPTION(Name, Base)                                        \
    class Name : public Base {                                              \
    public:                                                                 \
        using Base::Base;                                                   \
        std::string ClassName() const override { return #Name; }            \
    };

VANDOR_EXCEPTION(EAbort, Exception)
VANDOR_EXCEPTION(EConvertError, Exception)
VANDOR_EXCEPTION(EOutOfResources, Exception)
VANDOR_EXCEPTION(EOutOfMemory, Exception)
VANDOR_EXCEPTION(EListError, Exception)
VANDOR_EXCEPTION(EStringListError, Exception)
VANDOR_EXCEPTION(EInvalidOperation, Exception)
VANDOR_EXCEPTION(EInvalidPointer, Exception)
VANDOR_EXCEPTION(EInvalidGraphic, Exception)
VANDOR_EXCEPTION(EInvalidGraphicOperation, Exception)
VANDOR_EXCEPTION(EPrinter, Exception)
VANDOR_EXCEPTION(EResNotFound, Exception)
VANDOR_EXCEPTION(EComponentError, Exception)
VANDOR_EXCEPTION(EStreamError, Exception)
VANDOR_EXCEPTION(EFOpenError, EStreamError)
VANDOR_EXCEPTION(EFCreateError, EStreamError)
VANDOR_EXCEPTION(EMathError, Exception)
VANDOR_EXCEPTION(EZeroDivide, EMathError)
VANDOR_EXCEPTION(EOverflow, EMathError)
VANDOR_EXCEPTION(EInvalidOp, EMathError)
VANDOR_EXCEPTION(ERangeError, Exception)

class EInOutError : public Exception {
public:
    EInOutError(std::string Msg, int Code = 0) : Exception(std::move(Msg)), ErrorCode(Code) {}
    std::string ClassName() const override { return "EInOutError"; }
    int ErrorCode;
};

// ---------------------------------------------------------------------------
// Set<E>: a set over an enumeration whose values lie in 0..63,
// written like the class library's sets: [ssShift, ssLeft] -> {ssShift, ssLeft}.
// ---------------------------------------------------------------------------
template <class E> class Set {
public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> Items) {
        for (E e : Items) FBits |= Bit(e);
    }
    static constexpr Set FromBits(uint64_t Bits) { Set s; s.FBits = Bits; return s; }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint64_t Bits() const { return FBits; }

    constexpr Set& Include(E e) { FBits |= Bit(e); return *this; }
    constexpr Set& Exclude(E e) { FBits &= ~Bit(e); return *this; }
    constexpr Set& operator<<(E e) { return Include(e); }
    constexpr Set& operator>>(E e) { return Exclude(e); }

    constexpr Set operator+(Set o) const { return FromBits(FBits | o.FBits); }
    constexpr Set operator-(Set o) const { return FromBits(FBits & ~o.FBits); }
    constexpr Set operator*(Set o) const { return FromBits(FBits & o.FBits); }
    constexpr Set& operator+=(Set o) { FBits |= o.FBits; return *this; }
    constexpr Set& operator-=(Set o) { FBits &= ~o.FBits; return *this; }
    constexpr bool operator==(const Set& o) const = default;
    // a <= b: every element of a is in b
    constexpr bool operator<=(Set o) const { return (FBits & ~o.FBits) == 0; }

private:
    static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    uint64_t FBits = 0;
};

// ---------------------------------------------------------------------------
// Short strings: at most N characters; a longer text is cut when assigned.
// Characters are counted as the text's UTF-8 characters, never split in the middle.
// ---------------------------------------------------------------------------
std::string CutToChars(std::string_view Text, size_t MaxChars);

template <size_t N> class ShortString {
public:
    ShortString() = default;
    ShortString(const std::string& s) : FText(CutToChars(s, N)) {}
    ShortString(const char* s) : FText(CutToChars(s ? s : "", N)) {}
    ShortString(std::string_view s) : FText(CutToChars(s, N)) {}
    ShortString& operator=(const std::string& s) { FText = CutToChars(s, N); return *this; }
    ShortString& operator=(const char* s) { FText = CutToChars(s ? s : "", N); return *this; }

    operator const std::string&() const { return FText; }
    const std::string& str() const { return FText; }
    const char* c_str() const { return FText.c_str(); }
    size_t size() const { return FText.size(); }
    size_t length() const { return FText.size(); }
    bool empty() const { return FText.empty(); }
    static constexpr size_t MaxLength = N;

    bool operator==(const ShortString& o) const { return FText == o.FText; }
    bool operator==(const std::string& o) const { return FText == o; }
    bool operator==(const char* o) const { return FText == o; }

private:
    std::string FText;
};

template <size_t N> std::string operator+(const std::string& a, const ShortString<N>& b) { return a + b.str(); }
template <size_t N> std::string operator+(const ShortString<N>& a, const std::string& b) { return a.str() + b; }

using string4 = ShortString<4>;
using string6 = ShortString<6>;
using string10 = ShortString<10>;
using string20 = ShortString<20>;
using string32 = ShortString<32>;

// ---------------------------------------------------------------------------
// Events: method pointers become assignable functions. A nil Sender is allowed.
// ---------------------------------------------------------------------------
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls an event if one is assigned.
template <class F, class... A> void Fire(const F& Event, A&&... Args) {
    if (Event) Event(std::forward<A>(Args)...);
}

// ---------------------------------------------------------------------------
// Trace: with VANDOR_TRACE=<file> in the environment, the layer appends one line
// per beep, message-box text, caption change and file written ("<Kind>: <Text>"),
// so a program run under Xvfb can be checked from outside. Without it, nothing.
// ---------------------------------------------------------------------------
void VandorTrace(const std::string& Kind, const std::string& Text);
bool VandorTraceEnabled();
