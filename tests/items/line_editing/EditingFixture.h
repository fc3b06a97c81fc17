// Lines between two route points A (right port) and B (left port) over the real
// schema model, shown by a control that knows route points as obstacles and can be
// told which port lies under a point.
#pragma once

#include <utility>
#include <vector>

#include "../line/LineFixture.h"

namespace drafel::testing {

using Points = std::vector<tavo::Point>;

class EditingHost : public FakeItemHost {
  public:
    std::vector<ISchemaItem*> routePointItems;
    // What hitTestItem answers anywhere: the port code and its item (none when null).
    std::int32_t portUnderPointer = 0;
    ISchemaItem* itemUnderPointer = nullptr;
    // The connections collectOutgoingConnections hands out, for any item.
    std::vector<std::uint32_t> outgoing;
    // When set, the lines attached to an item are read from the lines' own end
    // records, as the control does, instead of from `attachedLines`.
    bool attachedLinesFromLines = false;

    void collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& lines) override {
        if (!attachedLinesFromLines) return FakeItemHost::collectAttachedLines(itemId, lines);
        lines.clear();
        for (const auto& [id, item] : itemsById) {
            auto line = tavo::queryInterface<ILineItem>(item);
            if (!line) continue;
            LineEndLink link;
            if (line->getBeginLink(link).itemId == static_cast<std::int32_t>(itemId))
                lines.push_back({static_cast<std::uint32_t>(id), link.port, kLineBeginEnd});
            link = LineEndLink{};
            if (line->getEndLink(link).itemId == static_cast<std::int32_t>(itemId))
                lines.push_back({static_cast<std::uint32_t>(id), link.port, kLineEndEnd});
        }
    }

    void collectOutgoingConnections(std::int32_t, std::vector<std::uint32_t>& ids) override { ids = outgoing; }

    void collectObstacleRects(std::vector<tavo::Rect>& rects, ISchemaItem* begin, ISchemaItem* end,
                              std::int32_t margin) override {
        rects.clear();
        for (ISchemaItem* item : routePointItems) {
            tavo::Rect r{};
            item->getRect(r);
            const std::int32_t by = item == begin || item == end ? -1 : margin;
            rects.push_back({r.left - by, r.top - by, r.right + by, r.bottom + by});
        }
    }
    std::int32_t hitTestItem(const tavo::Point&, tavo::InterfacePtr<ISchemaItem>& item, std::uint32_t,
                             std::int32_t) override {
        item = tavo::InterfacePtr<ISchemaItem>(itemUnderPointer);
        return itemUnderPointer ? portUnderPointer : 0;
    }
};

inline tavo::Rect movedRect(const tavo::Rect& r, tavo::Point by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

class EditingFixture : public LineFixture {
  protected:
    static constexpr tavo::Rect kRectA{0, 0, 40, 40};        // right port (39, 20)
    static constexpr tavo::Rect kRectB{200, 100, 240, 140};  // left port (200, 120)

    EditingFixture() {
        editHost.owner.schemaExtent = {400, 300};
        a = addRoutePoint(kRectA, {39, 20});
        b = addRoutePoint(kRectB, {200, 120});
    }

    Element<PortItem> addRoutePoint(const tavo::Rect& frame, tavo::Point port) {
        Element<PortItem> made = addItem(frame, kActionPointKind);
        made.item->portPoint = port;
        made.item->setOwner(&editHost);
        editHost.itemsById[made.id()] = made.item;
        editHost.routePointItems.push_back(made.item);
        return made;
    }
    // A connection from A's right port to B's left port through `points`, with
    // `markers` pinned.
    Element<RecordingLineItem> connect(const Points& points, const std::vector<LineMarker>& markers = {}) {
        Element<RecordingLineItem> line = addLine(points, false, a.id(), b.id());
        own(line);
        line.item->setBeginPort(kRightPort);
        line.item->setEndPort(kLeftPort);
        line.item->setLineMarkers(markers);
        editHost.attachedLines[a.id()] = {{static_cast<std::uint32_t>(line.id()), kRightPort, kLineBeginEnd}};
        editHost.attachedLines[b.id()] = {{static_cast<std::uint32_t>(line.id()), kLeftPort, kLineEndEnd}};
        return line;
    }
    void own(Element<RecordingLineItem>& line) {
        line.item->setOwner(&editHost);
        editHost.itemsById[line.id()] = line.item;
    }
    void moveItem(Element<PortItem>& item, tavo::Point by) {
        tavo::Rect r{};
        item.item->getRect(r);
        item.model->setRect(movedRect(r, by));
        item.item->portPoint = item.item->portPoint + by;
    }

    EditingHost editHost;
    Element<PortItem> a, b;
};

}  // namespace drafel::testing
