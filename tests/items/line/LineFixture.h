// Lines over the platform's real schema model: a process whose view class of lines
// is a LineItem that records what it hands to the interactive move (dragBy, built
// elsewhere) and may be told to attach the dragged end as that move would; every
// other kind is the test item, with ports that a test can place. A fake control
// knows the elements by id.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"

#include "items/LineItem.h"

#include "../fakes/ElementViews.h"
#include "../fakes/FakeItemHost.h"
#include "../fakes/TestItem.h"

namespace drafel::testing {

// One call of dragBy, with the flag that tells the move it came from the line itself.
struct DragCall {
    tavo::Point point;
    tavo::Rect offset;
    bool movingWithRect = false;
    friend bool operator==(const DragCall&, const DragCall&) = default;
};

class RecordingLineItem : public LineItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<RecordingLineItem, LineItem>(), com::endOfMap()};
        return map;
    }
    std::vector<DragCall> drags;
    // When set, a drag of an end attaches that end to this item, as the real move does.
    std::int32_t attachDraggedEndTo = -1;

    void dragBy(const tavo::Point& point, const tavo::Rect& offset) override {
        drags.push_back({point, offset, isMovingWithRect()});
        if (attachDraggedEndTo == -1) return;
        std::vector<tavo::Point> line = points();
        if (line.empty()) return;
        setEndItem(point == line.front() ? 0 : 1, attachDraggedEndTo);
    }
};

// A test item with one port: a line end tested at `portAt` hits `port` and is
// placed at `portPoint`; with `portsOnFrame` it places ends on its frame's ports as
// every item does. With `linePortSide` it answers that port for every line end, as
// recorded, leaving the facing port 5 to the line to resolve.
class PortItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<PortItem, TestItem>(), com::endOfMap()};
        return map;
    }
    std::optional<tavo::Point> portAt;
    std::int32_t port = 3;
    tavo::Point portPoint;
    bool portsOnFrame = false;
    std::optional<std::int32_t> linePortSide;

    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t, std::int32_t) override {
        return portAt && *portAt == point ? port : 0;
    }
    tavo::Point& getPortPoint(tavo::Point& point, std::int32_t side, const tavo::Point& reference,
                              bool exact) override {
        if (portsOnFrame) return TestItem::getPortPoint(point, side, reference, exact);
        point = portPoint;
        return point;
    }
    std::int32_t getLinePortSide(std::int32_t lineId, std::int32_t endFlag, const tavo::Point& reference) override {
        return linePortSide ? *linePortSide : TestItem::getLinePortSide(lineId, endFlag, reference);
    }
};

class LineFixture : public ::testing::Test {
  protected:
    LineFixture() : process(platform::createStandardProcess()) {
        for (std::int32_t kind = 0; kind < schemamodel::kElementKindCount; ++kind) {
            const GUID& viewClass = schemamodel::kViewClasses[kind];
            if (kind == kLineKind) registerTestItemAs<RecordingLineItem>(*process, viewClass);
            else registerTestItemAs<PortItem>(*process, viewClass);
        }
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }
    ~LineFixture() override {
        schema.reset();
        tavo::set_current_process(nullptr);
    }

    template <class Item>
    struct Element {
        tavo::InterfacePtr<IItemModel> model;
        Item* item = nullptr;  // lives as long as the model
        std::int32_t id() const { return model->getId(); }
    };

    // An item of the schema (a route point of `kind` or a decoration) with its frame,
    // known to the fake control by its id.
    Element<PortItem> addItem(const tavo::Rect& frame, std::int32_t kind = kDecorationKind) {
        Element<PortItem> made;
        made.model = createSchemaElement(*schema, kind);
        made.model->setRect(frame);
        made.item = static_cast<PortItem*>(itemViewOf(*made.model));
        host.itemsById[made.id()] = made.item;
        return made;
    }

    // A line of the schema through `points`, its ends on those items (-1 free), shown
    // by the fake control.
    Element<RecordingLineItem> addLine(const std::vector<tavo::Point>& points, bool decorative,
                                       std::int32_t beginItem = -1, std::int32_t endItem = -1) {
        Element<RecordingLineItem> made;
        made.model = createSchemaElement(*schema, kLineKind);
        auto line = tavo::queryInterface<ILineModel>(made.model.get());
        line->setPoints(points);
        line->setDecorative(decorative);
        line->setBeginLink({beginItem, 0});
        line->setEndItemId(endItem);
        made.item = static_cast<RecordingLineItem*>(itemViewOf(*made.model));
        made.item->setOwner(&host);
        host.itemsById[made.id()] = made.item;
        return made;
    }

    static tavo::InterfacePtr<ILineModel> lineModel(const Element<RecordingLineItem>& line) {
        return tavo::queryInterface<ILineModel>(line.model.get());
    }
    static std::vector<tavo::Point> pointsOf(const Element<RecordingLineItem>& line) {
        std::vector<tavo::Point> points;
        lineModel(line)->getPoints(points);
        return points;
    }
    static std::vector<LineMarker> markersOf(const Element<RecordingLineItem>& line) {
        std::vector<LineMarker> markers;
        lineModel(line)->getLineMarkers(markers);
        return markers;
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    FakeItemHost host;

};

// Printing in failure messages.
inline void PrintTo(const DragCall& call, std::ostream* out) {
    *out << "(" << call.point.x << "," << call.point.y << ") by {" << call.offset.left << "," << call.offset.top << ","
         << call.offset.right << "," << call.offset.bottom << "}" << (call.movingWithRect ? " own" : "");
}

}  // namespace drafel::testing

namespace tavo {
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << "," << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
}  // namespace tavo
