// Handles of the platform's drawing layer: opaque ids that only the drawing
// interface that made them can resolve. Id 0 is the null handle of every kind.
#pragma once

#include <compare>
#include <cstdint>
#include <ostream>

namespace pixan {

using HandleId = std::uint32_t;

// Any drawing object (pen, brush, font, palette, bitmap, region): what selectObject and
// deleteObject take.
struct HGDIOBJ {
    HandleId id = 0;

    constexpr HGDIOBJ() = default;
    constexpr explicit HGDIOBJ(HandleId value) : id(value) {}
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr auto operator<=>(const HGDIOBJ&, const HGDIOBJ&) = default;
};

// An object of one kind. It converts to HGDIOBJ by itself; the way back is
// explicit, since only the caller knows what kind a generic handle holds.
template <class Kind>
struct ObjectHandle {
    HandleId id = 0;

    constexpr ObjectHandle() = default;
    constexpr explicit ObjectHandle(HandleId value) : id(value) {}
    constexpr explicit ObjectHandle(HGDIOBJ object) : id(object.id) {}
    constexpr operator HGDIOBJ() const { return HGDIOBJ{id}; }
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr auto operator<=>(const ObjectHandle&, const ObjectHandle&) = default;
};

struct PenKind;
struct BrushKind;
struct FontKind;
struct PaletteKind;
struct BitmapKind;
struct RegionKind;

using HPEN = ObjectHandle<PenKind>;
using HBRUSH = ObjectHandle<BrushKind>;
using HFONT = ObjectHandle<FontKind>;
using HPALETTE = ObjectHandle<PaletteKind>;
using HBITMAP = ObjectHandle<BitmapKind>;
using HRGN = ObjectHandle<RegionKind>;

// A device context: a surface with its own selected objects and drawing state.
struct _VDC {
    HandleId id = 0;

    constexpr _VDC() = default;
    constexpr explicit _VDC(HandleId value) : id(value) {}
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr auto operator<=>(const _VDC&, const _VDC&) = default;
};

// Readable handles in test failures and logs.
inline std::ostream& operator<<(std::ostream& out, const HGDIOBJ& h) { return out << "obj#" << h.id; }
template <class Kind>
std::ostream& operator<<(std::ostream& out, const ObjectHandle<Kind>& h) {
    return out << "obj#" << h.id;
}
inline std::ostream& operator<<(std::ostream& out, const _VDC& h) { return out << "dc#" << h.id; }

}  // namespace pixan
