#include "com/guid.h"

#include <cstdio>

namespace com {

std::string toString(const GUID& g) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3),
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

bool parseGuid(const char* text, std::size_t length, GUID& out) {
    if (length == 38) {
        if (text[0] != '{' || text[37] != '}') return false;
        ++text;
        length = 36;
    }
    if (length != 36) return false;
    static const int groups[] = {8, 4, 4, 4, 12};
    std::uint8_t bytes[16];
    int byte = 0;
    std::size_t pos = 0;
    for (int g = 0; g < 5; ++g) {
        if (g > 0 && text[pos++] != '-') return false;
        for (int i = 0; i < groups[g]; i += 2) {
            int hi = detail::hexDigit(text[pos]), lo = detail::hexDigit(text[pos + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
            pos += 2;
        }
    }
    out.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    out.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    out.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
    return true;
}

}  // namespace com
