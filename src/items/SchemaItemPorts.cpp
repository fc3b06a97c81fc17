// SchemaItem: ports on the frame, the side facing a point, and what the lines
// attached to the item tell. The item stores nothing about its lines: every answer
// comes from the records the owner collects from the lines' own ends.
#include <algorithm>

#include "interfaces/ILineItem.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

std::int64_t magnitude(std::int64_t value) { return value < 0 ? -value : value; }

// The smallest rectangle holding both (neither is treated as empty).
tavo::Rect combined(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The end of a line that is not the one on this item: the begin (0) when the
// record's end is the line's end, the end (1) when it is the line's begin.
// The line id of a record that names no line.
constexpr std::uint32_t kNoAttachedLine = ~std::uint32_t{0};

std::int32_t otherEndOf(const AttachedLine& record) { return record.endFlag == kLineBeginEnd ? 1 : 0; }

}  // namespace

void SchemaItem::collectOwnLines(std::vector<AttachedLine>& lines) {
    lines.clear();
    if (owner_) owner_->collectAttachedLines(static_cast<std::uint32_t>(getId()), lines);
}

void SchemaItem::markAttachedLinesForUpdate() {
    ItemHost* host = owner();
    if (!host) return;
    std::vector<AttachedLine> records;
    collectOwnLines(records);
    std::vector<std::uint32_t> lineIds;
    for (const AttachedLine& record : records)
        if (record.lineId != kNoAttachedLine) lineIds.push_back(record.lineId);
    host->markLinesForUpdate(lineIds);
}

tavo::Point& SchemaItem::getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                                      bool exact) {
    point = tavo::Point{0, 0};
    tavo::Rect frame;
    getRect(frame);
    if (port == kFacingPort && reference != kNoReferencePoint) port = getSideTowards(reference);
    // By default the right and bottom ports lie on the last column and row inside.
    const std::int32_t inset = exact ? 0 : 1;
    const tavo::Point centre = frame.center();
    switch (port) {
        case kLeftPort: point = {frame.left, centre.y}; break;
        case kTopPort: point = {centre.x, frame.top}; break;
        case kRightPort: point = {frame.right - inset, centre.y}; break;
        case kBottomPort: point = {centre.x, frame.bottom - inset}; break;
        default: break;
    }
    return point;
}

std::int32_t SchemaItem::getSideTowards(const tavo::Point& point) {
    tavo::Rect frame;
    getRect(frame);
    const tavo::Point centre = frame.center();
    const std::int64_t width = std::int64_t{frame.right} - frame.left;
    const std::int64_t height = std::int64_t{frame.bottom} - frame.top;
    const std::int64_t dx = std::int64_t{point.x} - centre.x;
    const std::int64_t dy = std::int64_t{point.y} - centre.y;
    // Compare the point's slope with the frame's diagonal without dividing; a point
    // on a diagonal counts as top or bottom.
    if (magnitude(dx) * height > magnitude(dy) * width) return dx > 0 ? kRightPort : kLeftPort;
    return dy > 0 ? kBottomPort : kTopPort;
}

std::int32_t SchemaItem::getLinePortSide(std::int32_t lineId, std::int32_t endFlag, const tavo::Point& reference) {
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    for (const AttachedLine& line : lines) {
        if (line.lineId != static_cast<std::uint32_t>(lineId) || line.endFlag != endFlag) continue;
        if (line.port == kFacingPort && reference != kNoReferencePoint) return getSideTowards(reference);
        return line.port;
    }
    return kNoPort;
}

void SchemaItem::collectAttachedLineIds(IdSet& lineIds) {
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    for (const AttachedLine& line : lines)
        if (line.lineId != ~std::uint32_t{0}) lineIds.insert(line.lineId);
}

bool SchemaItem::isPortTakenByOtherEnd(std::int32_t port, std::uint32_t lineId, std::int32_t endFlag) {
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    for (const AttachedLine& line : lines)
        if (line.lineId == lineId && line.port == port && line.endFlag != endFlag) return true;
    return false;
}

void SchemaItem::getBoundsWithLines(tavo::Rect& bounds) {
    bounds = tavo::Rect{};
    getRect(bounds);
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    for (const AttachedLine& record : lines) {
        tavo::InterfacePtr<ISchemaItem> line = owner_->findItemById(static_cast<std::int32_t>(record.lineId));
        if (!line) continue;
        auto lineItem = tavo::queryInterface<ILineItem>(line.get());
        if (!lineItem) continue;
        // A line tied to items at both ends follows them; only a dangling one widens.
        if (lineItem->getEndItemId(otherEndOf(record)) != -1) continue;
        tavo::Rect lineBounds;
        line->getBoundingRect(lineBounds);
        bounds = combined(bounds, lineBounds);
    }
}

void SchemaItem::remapItemIds(const std::map<std::int32_t, std::int32_t>&) {}

}  // namespace drafel
