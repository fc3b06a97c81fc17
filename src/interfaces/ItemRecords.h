// Plain records and codes that items, lines, route points and the control pass
// between them.
#pragma once

#include <cstdint>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/geometry.h"
#include "win/gdi_types.h"

#include "foundation/SharedRecords.h"

namespace drafel {

// Element kinds as the model reports them (IItemModel::getKind) and as the insertion
// tools name them. Route points use the same numbers as their point kind.
enum ElementKind : std::int32_t {
    kDecorationKind = 0,
    kLineKind = 1,
    kEntryPointKind = 2,
    kEndPointKind = 3,
    kConditionPointKind = 4,
    kActionPointKind = 5,
    kSwitchPointKind = 6,
    kBranchingPointKind = 7,
    kGatheringPointKind = 8,
    kProcessingPointKind = 9,
    kSubprocessPointKind = 10,
};

// What lies under a point (ISchemaItem::hitTest and hitTestFrame).
enum HitCode : std::int32_t {
    kHitNothing = 0,
    kHitTopLeft = 1,
    kHitTop = 2,
    kHitTopRight = 3,
    kHitLeft = 4,
    kHitRight = 5,
    kHitBottomLeft = 6,
    kHitBottom = 7,
    kHitBottomRight = 8,
    kHitBody = 9,  // the body, or the frame zone of a selected item
};

// Ports on the sides of an item's frame. 6 and up are the transition ports of a
// switch point (even on the left, odd on the right).
enum PortSide : std::int32_t {
    kNoPort = 0,
    kLeftPort = 1,
    kTopPort = 2,
    kRightPort = 3,
    kBottomPort = 4,
    kFacingPort = 5,  // whichever side faces the other end
};

// Port hit codes (ISchemaItem::hitTestPort): 1 to 4 a port, 5 the item as a whole.
inline constexpr std::int32_t kPortHitWholeItem = 5;

// "No reference point" for the port operations.
inline constexpr tavo::Point kNoReferencePoint{-1, -1};

// Ends of a line in the attached-line records.
inline constexpr std::int32_t kLineBeginEnd = 1;
inline constexpr std::int32_t kLineEndEnd = 0;

// One end of a line attached to an item, as the control collects them.
struct AttachedLine {
    std::uint32_t lineId = 0;
    std::int32_t port = 0;
    std::int32_t endFlag = 0;  // kLineBeginEnd for the line's begin, kLineEndEnd for its end
    friend constexpr bool operator==(const AttachedLine&, const AttachedLine&) = default;
};

// What an item gives the control's in-place title editor.
struct TitleEditLayout {
    orsa::BasicString titleText;
    tavo::Rect titleRect{};  // device pixels
    std::int32_t horizontalAlignment = 0;
    std::int32_t verticalAlignment = 0;
    COLORREF textColorValue = 0;
    COLORREF backColorValue = 0;
    bool multiLine = true;
    std::int32_t layoutMode = 1;
    std::int32_t borderValue = 0;
};

// The formats of the platform's format carriers (also the interface ids the item
// asks the carrier for).
inline constexpr GUID kColorFontFormat = com::guid("AC946F52-8B2A-11D5-B99C-0050BAE0A95D");
inline constexpr GUID kPictureFormat = com::guid("AC946F56-8B2A-11D5-B99C-0050BAE0A95D");

}  // namespace drafel
