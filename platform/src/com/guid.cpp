/*
 * Turns GUIDs into text and back. The text form is 36 characters in upper case without braces; the
 * parser takes that form or the same in braces, checks the layout first and the digits afterwards,
 * and writes the result only once everything has passed.
 */
#include "com/guid.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace com {

std::string toString(const GUID& g) {
    // The text takes 36 characters and a terminator, 37 in all.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3),
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// Returns false with `out` untouched for any malformed text. Exactly `length` characters count, so
// the text needs no terminator.
bool parseGuid(const char* text, std::size_t length, GUID& out) {
    if (length == 38) {
        if (text[0] != '{' || text[37] != '}') return false;
        // Steps past the brace so that the fixed offsets below hold for both forms.
        ++text;
        length = 36;
    }
    if (length != 36) return false;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return false;
    // The null GUID, which most stored colours and references carry, by its text.
    static constexpr char kNullText[] = "00000000-0000-0000-0000-000000000000";
    if (std::memcmp(text, kNullText, 36) == 0) {
        out = GUID{};
        return true;
    }
    // Where each byte's two digits begin; a stored form reads many GUIDs.
    static constexpr std::uint8_t kByteAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    // Built at compile time for all 256 character values, so the loop needs no range check.
    static constexpr auto kDigits = [] {
        std::array<std::int8_t, 256> digits{};
        for (int c = 0; c < 256; ++c) digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(detail::hexDigit(static_cast<char>(c)));
        return digits;
    }();
    std::uint8_t bytes[16];
    int invalid = 0;
    for (int b = 0; b < 16; ++b) {
        // The cast keeps characters above 127 from becoming negative indexes.
        const int hi = kDigits[static_cast<unsigned char>(text[kByteAt[b]])];
        const int lo = kDigits[static_cast<unsigned char>(text[kByteAt[b] + 1])];
        invalid |= hi | lo;  // a negative digit sets the sign bit
        bytes[b] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    if (invalid < 0) return false;
    // The text has the highest byte first: "0000010A" gives the bytes 00 00 01 0A and so 0x10A,
    // whatever the machine's byte order.
    out.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    out.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    out.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
    return true;
}

}  // namespace com
