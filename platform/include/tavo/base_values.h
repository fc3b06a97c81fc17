// Value types of the base library: colours, fonts, line styles, borders, keyboard
// shortcuts and type patterns, with the stored forms of those kept in list streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/composite_id.h"
#include "tavo/list_stream.h"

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

// The attributes in which two fonts differ, as bits: 2 the height, 4 the weight,
// 8 italic, 16 underline; 0 when they agree in all four.
constexpr std::uint32_t fonts_diff(const Font& a, const Font& b) {
    return (a.height != b.height ? 2u : 0u) | (a.weight != b.weight ? 4u : 0u) | (a.italic != b.italic ? 8u : 0u) |
           (a.underline != b.underline ? 16u : 0u);
}

// A line value: the line type (the connector line type class's codes; 0 solid) and width.
struct TqLine {
    std::int32_t type = 0;
    std::int32_t width = 1;
    friend constexpr bool operator==(const TqLine&, const TqLine&) = default;
};

// The style entry that names none: a caller passes it where no default style applies.
inline constexpr CompositeID kInvalidTqStyleEntryId{kUUIDNull, -0x7FFFFFFF - 1};

// Border drawing classes of the platform: the frame of ordinary controls, and the
// frame of group boxes.
inline constexpr GUID kControlsBordersClass = com::guid("5E0C8A31-7B42-4D19-A6E3-1F2B9C4D7A60");
inline constexpr GUID kGroupBoxBordersClass = com::guid("5E0C8A32-7B42-4D19-A6E3-1F2B9C4D7A60");

// How a window draws its border, as the appearance service resolves a border value:
// a kind (0: no border), a variant of that kind and the drawing class. The same 24
// bytes as the window library's border descriptor.
struct BorderDescriptor {
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    GUID borderClass{};
    friend bool operator==(const BorderDescriptor&, const BorderDescriptor&) = default;
};
static_assert(sizeof(BorderDescriptor) == 24, "a border descriptor is 24 bytes");

// A border value: described directly (kind 0, by `descriptor`) or the style border
// named by `styleId` (kind 1); a colour of its own and a flag of the style border.
struct TqBorder {
    static constexpr std::int32_t kDescribed = 0;
    static constexpr std::int32_t kStyle = 1;

    std::int32_t kind = kDescribed;
    CompositeID styleId;
    BorderDescriptor descriptor;
    Color color;
    std::int32_t flag = 0;

    TqBorder() = default;
    TqBorder(std::int32_t borderKind, const CompositeID& style, const BorderDescriptor& descr, std::int32_t styleFlag)
        : kind(borderKind), styleId(style), descriptor(descr), flag(styleFlag) {}
    friend bool operator==(const TqBorder&, const TqBorder&) = default;
};

// A keyboard shortcut: a virtual key code and a modifier mask (kShift, kCtrl, kAlt).
// Key 0 is no shortcut.
struct ShortCut {
    static constexpr std::uint8_t kShift = 4;
    static constexpr std::uint8_t kCtrl = 8;
    static constexpr std::uint8_t kAlt = 16;

    std::uint16_t key = 0;
    std::uint8_t modifiers = 0;

    constexpr ShortCut() = default;
    constexpr ShortCut(std::uint16_t keyCode, std::uint8_t modifierMask) : key(keyCode), modifiers(modifierMask) {}
    constexpr bool isEmpty() const { return key == 0; }
    friend constexpr bool operator==(const ShortCut&, const ShortCut&) = default;

    // "Ctrl+Shift+Alt+F5" style text; empty for no shortcut.
    orsa::BasicString getPresentation() const {
        if (isEmpty()) return {};
        std::string text;
        if (modifiers & kCtrl) text += "Ctrl+";
        if (modifiers & kShift) text += "Shift+";
        if (modifiers & kAlt) text += "Alt+";
        text += keyName(key);
        return orsa::fromUtf8(text);
    }

  private:
    static std::string keyName(std::uint16_t code) {
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, static_cast<char>(code));
        if (code >= 0x70 && code <= 0x87) return 'F' + std::to_string(code - 0x70 + 1);
        switch (code) {
            case 0x08: return "Backspace";
            case 0x09: return "Tab";
            case 0x0D: return "Enter";
            case 0x1B: return "Esc";
            case 0x20: return "Space";
            case 0x21: return "PgUp";
            case 0x22: return "PgDn";
            case 0x23: return "End";
            case 0x24: return "Home";
            case 0x25: return "Left";
            case 0x26: return "Up";
            case 0x27: return "Right";
            case 0x28: return "Down";
            case 0x2D: return "Ins";
            case 0x2E: return "Del";
            default: return '#' + std::to_string(code);
        }
    }
};

// Stored forms: each value is one list; a reader skips fields a newer writer added.
inline void to_stream(ListOutStream& out, const Color& colour) {
    out.putBeginOfList();
    out.put(colour.kind);
    out.put(colour.rgb);
    out.put(colour.styleId.group);
    out.put(colour.styleId.number);
    out.putEndOfList();
}

inline void from_stream(ListInStream& in, Color& colour) {
    in.getBeginOfList();
    Color read;
    read.kind = in.getInt32();
    read.rgb = in.getUInt32();
    read.styleId.group = in.getGuid();
    read.styleId.number = in.getInt32();
    in.finishList();
    colour = read;
}

inline void to_stream(ListOutStream& out, const Font& font) {
    out.putBeginOfList();
    out.put(font.kind);
    out.put(font.value);
    out.put(font.faceName);
    out.put(font.height);
    out.put(font.weight);
    out.put(font.italic);
    out.put(font.underline);
    out.put(font.strikeOut);
    out.put(font.flags);
    out.putEndOfList();
}

inline void from_stream(ListInStream& in, Font& font) {
    in.getBeginOfList();
    Font read;
    read.kind = in.getInt32();
    read.value = in.getInt32();
    read.faceName = in.getString();
    read.height = in.getInt32();
    read.weight = in.getInt32();
    read.italic = in.getBool();
    read.underline = in.getBool();
    read.strikeOut = in.getBool();
    read.flags = in.getUInt32();
    in.finishList();
    font = read;
}

inline void to_stream(ListOutStream& out, const TqBorder& border) {
    out.putBeginOfList();
    out.put(border.kind);
    out.put(border.styleId.group);
    out.put(border.styleId.number);
    out.put(border.descriptor.kind);
    out.put(border.descriptor.variant);
    out.put(border.descriptor.borderClass);
    to_stream(out, border.color);
    out.put(border.flag);
    out.putEndOfList();
}

inline void from_stream(ListInStream& in, TqBorder& border) {
    in.getBeginOfList();
    TqBorder read;
    read.kind = in.getInt32();
    read.styleId.group = in.getGuid();
    read.styleId.number = in.getInt32();
    read.descriptor.kind = in.getInt32();
    read.descriptor.variant = in.getInt32();
    read.descriptor.borderClass = in.getGuid();
    from_stream(in, read.color);
    read.flag = in.getInt32();
    in.finishList();
    border = read;
}

// The set of script types a property or parameter accepts, by type id.
struct TypeDomainPattern {
    std::vector<GUID> types;
    friend bool operator==(const TypeDomainPattern&, const TypeDomainPattern&) = default;
};

}  // namespace tavo
