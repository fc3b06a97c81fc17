#include "color_table.h"

#include "item_properties.h"

namespace schemamodel {

namespace {

struct TableEntry {
    std::int32_t number;
    COLORREF rgb;
};

// The style colours of the window, by style number (the null style group).
constexpr TableEntry kStyleColours[] = {
    {-1, RGB(255, 255, 255)},   // window background
    {-3, RGB(0, 0, 0)},         // window text
    {-10, RGB(240, 240, 240)},  // control background
    {-18, RGB(160, 160, 160)},  // control border
    {-22, RGB(64, 64, 64)},     // element lines
};

// The system colours by index.
constexpr TableEntry kSystemColours[] = {
    {5, RGB(255, 255, 255)},   // window
    {6, RGB(100, 100, 100)},   // window frame
    {8, RGB(0, 0, 0)},         // window text
    {15, RGB(240, 240, 240)},  // button face
    {16, RGB(160, 160, 160)},  // button shadow
    {18, RGB(0, 0, 0)},        // button text
};

COLORREF defaultOf(std::int32_t colourKind) {
    return colourKind == kBackColor ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

template <std::size_t N>
COLORREF lookUp(const TableEntry (&table)[N], std::int32_t number, std::int32_t colourKind) {
    for (const auto& e : table)
        if (e.number == number) return e.rgb;
    return defaultOf(colourKind);
}

}  // namespace

COLORREF resolveColor(const tavo::Color& colour, std::int32_t colourKind) {
    switch (colour.kind) {
        case tavo::Color::kRgb: return colour.rgb & 0x00FFFFFFu;
        case tavo::Color::kStyle: return lookUp(kStyleColours, colour.styleId.number, colourKind);
        case tavo::Color::kSystem: return lookUp(kSystemColours, colour.styleId.number, colourKind);
        default: return defaultOf(colourKind);
    }
}

}  // namespace schemamodel
