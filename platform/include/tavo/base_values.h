// Value types of the base library: colours, fonts, line styles and type patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/composite_id.h"

namespace tavo {

// A colour: a direct colour, or one the platform resolves (a style or system colour).
struct Color {
    static constexpr std::int32_t kNone = 0;       // none chosen: the holder's default applies
    static constexpr std::int32_t kRgb = 1;        // `rgb` is the colour
    static constexpr std::int32_t kSystem = 2;     // a system colour, its index in styleId.number
    static constexpr std::int32_t kStyle = 3;      // the style colour named by styleId
    static constexpr std::int32_t kAutomatic = 4;  // whatever the surroundings give

    std::int32_t kind = kNone;
    std::uint32_t rgb = 0;  // 0x00BBGGRR
    CompositeID styleId;

    constexpr Color() = default;
    constexpr Color(std::int32_t k, const CompositeID& id) : kind(k), styleId(id) {}
    static constexpr Color fromRgb(std::uint32_t colour) {
        Color c;
        c.kind = kRgb;
        c.rgb = colour;
        return c;
    }
    friend constexpr bool operator==(const Color& a, const Color& b) {
        return a.kind == b.kind && a.rgb == b.rgb && a.styleId == b.styleId;
    }
};

// A font: a style font (kind and value) or a described one.
struct Font {
    std::int32_t kind = 0;
    std::int32_t value = 0;
    orsa::BasicString faceName;
    std::int32_t height = 0;  // model units; 0 takes the default height
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint32_t flags = 0;

    Font() = default;
    Font(std::int32_t fontKind, long fontValue) : kind(fontKind), value(static_cast<std::int32_t>(fontValue)) {}
    friend bool operator==(const Font&, const Font&) = default;
};

// A line value: the line type (the connector line type class's codes; 0 solid) and width.
struct TqLine {
    std::int32_t type = 0;
    std::int32_t width = 1;
    friend constexpr bool operator==(const TqLine&, const TqLine&) = default;
};

// The set of script types a property or parameter accepts, by type id.
struct TypeDomainPattern {
    std::vector<GUID> types;
    friend bool operator==(const TypeDomainPattern&, const TypeDomainPattern&) = default;
};

}  // namespace tavo
