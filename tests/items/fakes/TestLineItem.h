// A line over the common base for tests of other items: it answers ILineItem and
// reads its ends from its line model; the rest of the line's operations do nothing.
#pragma once

#include "interfaces/ILineItem.h"

#include "TestItem.h"

namespace drafel::testing {

// TestItem brings the item side; this class adds ILineItem. getEndItemId is the one line operation
// that looks at the model, so a test joins a line to items through the line model and not through
// setEndItem or setBeginLink, which do nothing.
class TestLineItem : public TestItem, public ILineItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // The class's own entry comes first, then the chain to TestItem's map, so a query finds
        // both the line interface and the item interfaces.
        static const com::InterfaceEntry map[] = {com::entry<TestLineItem, ILineItem>(),
                                                  com::chain<TestLineItem, TestItem>(), com::endOfMap()};
        return map;
    }

    // End 1 is the line's end; every other number, 0 and 2 alike, is read as the begin. Without a
    // line model the answer is -1.
    std::int32_t getEndItemId(std::int32_t end) override {
        auto line = modelAs<ILineModel>();
        if (!line) return -1;
        if (end == 1) return line->getEndItemId();
        schemamodel::LineBeginAnchor anchor;
        return line->getBeginLink(anchor).itemId;
    }

    void repairPoints() override {}
    void detachItem(std::int32_t) override {}
    void setEndItem(std::int32_t, std::int32_t) override {}
    // The same answer for every point: end number 2 and an empty rectangle.
    tavo::Rect hitTestEnd(const tavo::Point&, std::int32_t& end) override {
        end = 2;
        return {};
    }
    tavo::Point& getEndPoint(tavo::Point& point, std::int32_t) override { return point; }
    bool attachFreeEndToItem(ISchemaItem*) override { return false; }
    void attachEnd(const LineEndTarget&) override {}
    void detachEnd(const LineEndTarget&) override {}
    // Hands back the caller's own link unfilled, so the caller reads what it put in.
    LineEndLink& getBeginLink(LineEndLink& link) override { return link; }
    LineEndLink& getEndLink(LineEndLink& link) override { return link; }
    void setBeginLink(const LineEndLink&) override {}
    void setEndLink(const LineEndLink&) override {}
    std::int32_t distanceToPoint(const tavo::Point&) override { return 0; }
    std::int32_t getTextLocation() override { return 0; }
    void setTextLocation(std::int32_t) override {}
    bool hitTestMovableSegment(std::int32_t, std::int32_t) override { return false; }
    void getSegmentDragRect(const tavo::Point&, const tavo::Point&, std::int32_t, tavo::Rect&, tavo::Rect&) override {}
    bool isDecorative() override { return false; }
    void setDecorative(bool) override {}
    void offsetPoints(const tavo::Point&) override {}
    void clearLineMarkers() override {}
    void setPoints(const std::vector<tavo::Point>&) override {}
    std::int32_t getBeginArrow() override { return 0; }
    void setBeginArrow(std::int32_t) override {}
    std::int32_t getEndArrow() override { return 0; }
    void setEndArrow(std::int32_t) override {}
    void getLineBounds(tavo::Rect&) override {}
};

}  // namespace drafel::testing
