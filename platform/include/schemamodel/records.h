// Records that pass through the schema model's interfaces, the element kinds and the
// mapping that drawing and hit tests receive.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/local_string.h"

namespace schemamodel {

// Element kinds (IItemModel::getKind); the insertion tools use the same numbers.
enum ElementKind : std::int32_t {
    kDecoration = 0,
    kLine = 1,
    kEntryPoint = 2,
    kEndPoint = 3,
    kConditionPoint = 4,
    kActionPoint = 5,
    kSwitchPoint = 6,
    kBranchingPoint = 7,
    kGatheringPoint = 8,
    kProcessingPoint = 9,
    kSubprocessPoint = 10,
};
inline constexpr std::int32_t kElementKindCount = 11;

constexpr bool isElementKind(std::int32_t kind) { return kind >= kDecoration && kind <= kSubprocessPoint; }
constexpr bool isRoutePointKind(std::int32_t kind) { return kind >= kEntryPoint && kind <= kSubprocessPoint; }

// Colour kinds of an element (IItemModel::getColor, setColor, resolveColor).
inline constexpr std::int32_t kBackColor = 0;
inline constexpr std::int32_t kLineColor = 1;
inline constexpr std::int32_t kTextColor = 2;
inline constexpr std::int32_t kItemColorCount = 3;

// Ids that callers take as "no element".
inline constexpr std::int32_t kNoElementId = -1;

// How a line's begin end is held: the item it starts at (-1 free) and the exit
// (branch) of that item it leaves by.
struct LineBeginAnchor {
    std::int32_t itemId = kNoElementId;
    std::int32_t branch = 0;
    friend constexpr bool operator==(const LineBeginAnchor&, const LineBeginAnchor&) = default;
};

// A pinned segment of a line: segment `segmentIndex` (from point i to i + 1) as the
// user placed it.
struct LineMarker {
    tavo::Point first;
    tavo::Point second;
    std::int32_t segmentIndex = 0;
    friend constexpr bool operator==(const LineMarker&, const LineMarker&) = default;
};

// The record of one transition of a switch point (its code is kept beside it).
struct SwitchTransition {
    tavo::LocalWString title;
    tavo::Color backColor;
    friend bool operator==(const SwitchTransition&, const SwitchTransition&) = default;
};

// One error of a route map: the element it concerns (0xFFFFFFFF for the map as a
// whole) and the message.
struct RouteMapError {
    std::uint32_t itemId = 0xFFFFFFFFu;
    orsa::BasicString text;
    friend bool operator==(const RouteMapError&, const RouteMapError&) = default;
};

// A language of a schema context: its code first; the other two strings are carried
// unchanged.
struct LanguageEntry {
    orsa::BasicString first;
    orsa::BasicString second;
    orsa::BasicString third;
    friend bool operator==(const LanguageEntry&, const LanguageEntry&) = default;
};

// How many drawing notices a schema has received.
struct DrawNoticeCounts {
    std::int32_t enterDraw = 0;
    std::int32_t leaveDraw = 0;
    std::int32_t prepareDraw = 0;
    std::int32_t finishDraw = 0;
    // Every drawing that began has ended.
    constexpr bool balanced() const { return enterDraw == leaveDraw && prepareDraw == finishDraw; }
    friend constexpr bool operator==(const DrawNoticeCounts&, const DrawNoticeCounts&) = default;
};

// How ISchemaExtension notices reached an extension object.
struct ExtensionNoticeCounts {
    std::int32_t setSchema = 0;
    std::int32_t beginSave = 0;
    std::int32_t endSave = 0;
    friend constexpr bool operator==(const ExtensionNoticeCounts&, const ExtensionNoticeCounts&) = default;
};

// The mapping from model units to a device, handed to drawing, part rectangles
// and title layout. The editor's view scale implements it.
class IViewTransform {
  public:
    virtual tavo::Point toDevice(const tavo::Point& model) const = 0;
    virtual tavo::Rect toDevice(const tavo::Rect& model) const = 0;
    virtual std::int32_t lengthToDevice(std::int32_t model) const = 0;

  protected:
    ~IViewTransform() = default;
};

// Model units are device units.
class IdentityTransform final : public IViewTransform {
  public:
    tavo::Point toDevice(const tavo::Point& model) const override { return model; }
    tavo::Rect toDevice(const tavo::Rect& model) const override { return model; }
    std::int32_t lengthToDevice(std::int32_t model) const override { return model; }
};

}  // namespace schemamodel
