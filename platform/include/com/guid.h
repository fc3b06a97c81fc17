// Globally unique ids of classes, interfaces, categories and command groups.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// Holds a 128-bit id as plain integer fields and gives it equality, a total order, a compile-time
// parser and a hash, so that ids can serve as constants in interface declarations and as keys of
// ordered or hashed containers. The parser checks the dashes, then reads each field through the
// hex helpers. The fields fill 16 bytes without padding, which the hash relies on when it copies
// the raw bytes.
struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
    // Fields compare as numbers, Data1 first, so on a little-endian machine the order can differ
    // from a memcmp of the same ids.
    friend constexpr bool operator<(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
        if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
        if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return a.Data4[i] < b.Data4[i];
        return false;
    }
};

using IID = GUID;
using CLSID = GUID;

namespace com {

namespace detail {
// Gives -1 for a character that is not a hex digit, which hexField tests for.
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
constexpr std::uint64_t hexField(const char* text, int from, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) {
        int d = hexDigit(text[from + i]);
        // Reaching a throw during constant evaluation is a compile error, so a bad literal in a
        // constexpr id stops the build.
        if (d < 0) throw "GUID text holds a character that is not a hex digit";
        // Earlier digits move up by four bits: "1A" gives 1, then 1 * 16 + 10 = 26.
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    return v;
}
}  // namespace detail

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" at compile time (braces optional).
template <std::size_t N>
constexpr GUID guid(const char (&literal)[N]) {
    // N counts the terminating null, hence 37 and 39.
    static_assert(N == 37 || N == 39, "a GUID text has 36 characters, or 38 with braces");
    const char* t = literal + (N == 39 ? 1 : 0);
    if (t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-') throw "GUID text is malformed";
    GUID g;
    g.Data1 = static_cast<std::uint32_t>(detail::hexField(t, 0, 8));
    g.Data2 = static_cast<std::uint16_t>(detail::hexField(t, 9, 4));
    g.Data3 = static_cast<std::uint16_t>(detail::hexField(t, 14, 4));
    g.Data4[0] = static_cast<std::uint8_t>(detail::hexField(t, 19, 2));
    g.Data4[1] = static_cast<std::uint8_t>(detail::hexField(t, 21, 2));
    // The last group's six bytes start at offsets 24, 26 and so on to 34.
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<std::uint8_t>(detail::hexField(t, 24 + 2 * i, 2));
    return g;
}

inline constexpr GUID kNullGuid{};

// The 36-character upper-case text form, without braces.
std::string toString(const GUID& id);
// Parses the 36-character form (braces allowed); false when the text is not a GUID.
bool parseGuid(const char* text, std::size_t length, GUID& out);

}  // namespace com

template <>
struct std::hash<GUID> {
    std::size_t operator()(const GUID& g) const noexcept {
        std::uint64_t a, b;
        std::memcpy(&a, &g, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
        // Without the multiplication, an id with two equal halves would always mix to 0.
        return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};
