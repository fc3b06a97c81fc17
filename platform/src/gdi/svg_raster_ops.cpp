/*
 * Turns raster operation codes into short lists of blend passes by way of a four-bit truth table.
 * The table functions reduce a code to its table, the table selects the passes, and the caller
 * paints them in order with the tinted colour and the blend name. Difference acts as exclusive or,
 * multiply as and, screen as or. For multiply and screen this matches the bit operation where
 * channels are 0 or 255 and approximates it between.
 */
#include "svg_raster_ops.h"

namespace platform::svg {

namespace {

// The difference from white is 255 - D in each channel, which is the exact inverse of the
// destination.
constexpr Pass kInvert{Blend::difference, Tint::white};

// The index byte is bits 16 to 23 of the code, and the brush, source and destination bits number
// the bit inside it.
DWORD indexBit(DWORD rop, int p, int s, int d) { return (rop >> (16 + p * 4 + s * 2 + d)) & 1; }

}  // namespace

std::vector<Pass> passesFor(int table, bool canInvert) {
    const Pass copy{Blend::normal, Tint::same};
    const Pass xorWith{Blend::difference, Tint::same};
    const Pass andWith{Blend::multiply, Tint::same};
    const Pass orWith{Blend::screen, Tint::same};
    // The order within a list matters, as each pass works on what the one before left. Table 2
    // without inverting runs ~D, then P | ~D, then the inverse of that, which is ~P & D.
    switch (table & 15) {
        case 0: return {{Blend::normal, Tint::black}};                                         // 0
        case 15: return {{Blend::normal, Tint::white}};                                        // 1
        case 10: return {};                                                                    // D
        case 5: return {kInvert};                                                              // ~D
        case 12: return {copy};                                                                // P
        case 6: return {xorWith};                                                              // P ^ D
        case 8: return {andWith};                                                              // P & D
        case 14: return {orWith};                                                              // P | D
        case 3: return canInvert ? std::vector<Pass>{{Blend::normal, Tint::inverse}} : std::vector<Pass>{copy, kInvert};
        case 9: return canInvert ? std::vector<Pass>{{Blend::difference, Tint::inverse}}
                                 : std::vector<Pass>{xorWith, kInvert};                        // ~(P ^ D)
        case 7: return {andWith, kInvert};                                                     // ~(P & D)
        case 1: return {orWith, kInvert};                                                      // ~(P | D)
        case 4: return {kInvert, andWith};                                                     // P & ~D
        case 13: return {kInvert, orWith};                                                     // P | ~D
        case 2: return canInvert ? std::vector<Pass>{{Blend::multiply, Tint::inverse}}
                                 : std::vector<Pass>{kInvert, orWith, kInvert};                // ~P & D
        case 11: return canInvert ? std::vector<Pass>{{Blend::screen, Tint::inverse}}
                                  : std::vector<Pass>{kInvert, andWith, kInvert};              // ~P | D
    }
    return {copy};
}

std::optional<int> tableOfBrushRop(DWORD rop) {
    int table = 0;
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 2; ++d) {
            // The source is left out when flipping its bit never changes the result. PATCOPY,
            // index F0, gives 12; SRCCOPY, index CC, differs at the first comparison and gives
            // nothing.
            if (indexBit(rop, p, 0, d) != indexBit(rop, p, 1, d)) return std::nullopt;
            table |= static_cast<int>(indexBit(rop, p, 0, d)) << (p * 2 + d);
        }
    return table;
}

int tableOfSourceRop(DWORD rop) {
    // With the brush bit at 1, as a source-only operation has the same table for both.
    int table = 0;
    // This reads the upper half of the index byte: SRCCOPY (CC) gives 12, and MERGECOPY (C0),
    // which also uses the brush, gives 12 too.
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 2; ++d) table |= static_cast<int>(indexBit(rop, 1, s, d)) << (s * 2 + d);
    return table;
}

COLORREF tinted(COLORREF colour, Tint tint) {
    switch (tint) {
        case Tint::same: return colour & 0xFFFFFF;
        // Inverting sets the unused top byte as well, so it is masked off: 0x0080FF becomes
        // 0xFF7F00.
        case Tint::inverse: return ~colour & 0xFFFFFF;
        case Tint::white: return RGB(255, 255, 255);
        case Tint::black: return RGB(0, 0, 0);
    }
    return colour;
}

const char* blendName(Blend blend) {
    switch (blend) {
        case Blend::normal: return "normal";
        case Blend::difference: return "difference";
        case Blend::multiply: return "multiply";
        case Blend::screen: return "screen";
    }
    return "normal";
}

}  // namespace platform::svg
