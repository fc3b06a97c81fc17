// A control whose item list the tests fill with scripted items: shapes, route
// points and lines that answer from public fields and log what the control asks
// of them. Items made this way have no model; the ones that stand for an element
// of the control's schema carry that element's id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "interfaces/ILineItem.h"
#include "interfaces/IRoutePointItem.h"
#include "schemamodel/item_interfaces.h"
#include "../../items/fakes/ElementViews.h"
#include "../../items/fakes/TestItem.h"

namespace drafel::testing {

// What every scripted item answers; `log` is shared by all items of a test.
class ScriptedShape : public TestItem {
  public:
    // Interfaces that are not listed here are looked up in TestItem's map through the chain entry.
    // The table is static because callers receive a bare pointer to it, and endOfMap must stay
    // last.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<ScriptedShape, TestItem>(), com::endOfMap()};
        return map;
    }

    std::string name;
    // Not owned; while it is null, notes are dropped.
    std::vector<std::string>* log = nullptr;
    std::int32_t id = -1;
    std::int32_t zOrder = -1;
    // The frame without texts. make() gives rect and bounds the same value, so a test that needs
    // them to differ sets one afterwards.
    tavo::Rect rect{};
    tavo::Rect bounds{};  // with the texts; getBoundingRect
    // The port answered when the point lies in `portArea`.
    tavo::Rect portArea{};
    // 0 means no port, which is also the answer for a point outside portArea.
    std::int32_t port = 0;
    bool deletable = true;
    std::function<void()> onDetachLines;

    // Entries read like "l2.repairPoints", and since items share one log their order shows the
    // order of calls across items.
    void note(const std::string& what) {
        if (log) log->push_back(name + "." + what);
    }

    std::int32_t getId() override { return id; }
    std::int32_t getZOrder() override { return zOrder; }
    void setZOrder(std::int32_t z) override { zOrder = z; }
    void getRect(tavo::Rect& out) override { out = rect; }
    void getBoundingRect(tavo::Rect& out) override { out = bounds; }
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t, std::int32_t) override {
        return portArea.contains(point) ? port : 0;
    }
    // Strict comparisons make rectangles that only share an edge count as apart: bounds ending at
    // 50 do not meet a probe starting at 50. The device context plays no part.
    bool intersectsRect(pixan::_VDC, const tavo::Rect& probe) override {
        return probe.left < bounds.right && bounds.left < probe.right && probe.top < bounds.bottom &&
               bounds.top < probe.bottom;
    }
    bool canBeDeleted() override { return deletable; }
    void detachLines() override {
        // Logged before the callback runs, so whatever the callback causes appears later in the
        // log.
        note("detachLines");
        if (onDetachLines) onDetachLines();
    }
};

// The control tells a route point from a plain shape by asking for IRoutePointItem, so the type
// and the map entry below matter more than the answers. Setters discard their values and the
// getters with an output argument leave it untouched; only refresh is logged.
class ScriptedRoutePoint : public ScriptedShape, public IRoutePointItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ScriptedRoutePoint, IRoutePointItem>(),
                                                  com::chain<ScriptedRoutePoint, ScriptedShape>(), com::endOfMap()};
        return map;
    }
    void setPointKind(std::int32_t) override {}
    // The answer is fixed, whatever setPointKind was given.
    std::int32_t getPointKind() override { return 5; }
    void getBorder(tavo::TqLine&) override {}
    void setBorder(const tavo::TqLine&) override {}
    void refresh() override { note("refresh"); }
    bool getGroupAddressing() override { return false; }
    void setGroupAddressing(bool) override {}
    void getTaskDescription(orsa::BasicString&) override {}
    void setTaskDescription(const orsa::BasicString&) override {}
};

// A line that records what it is asked to do without doing it: repairing moves no points, and its
// links change only through the link setters or the public fields.
class ScriptedLine : public ScriptedShape, public ILineItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ScriptedLine, ILineItem>(),
                                                  com::chain<ScriptedLine, ScriptedShape>(), com::endOfMap()};
        return map;
    }

    LineEndLink begin;
    LineEndLink end;
    bool decorative = false;
    // A large default keeps a line far from a tested point until the test sets a smaller distance.
    std::int32_t distance = 1000000;
    // The extent of the line itself, kept apart from bounds, which include the texts.
    tavo::Rect lineBounds{};
    // Ids of the items this line attaches a free end to when offered them.
    std::vector<std::int32_t> takes;
    // The control's flags as they stood while the line was offered an item.
    std::function<void()> onOffer;

    void repairPoints() override { note("repairPoints"); }
    void detachItem(std::int32_t) override {}
    void setEndItem(std::int32_t, std::int32_t) override {}
    tavo::Rect hitTestEnd(const tavo::Point&, std::int32_t& which) override {
        // Reports neither end as hit: 0 stands for the begin and 1 for the end.
        which = 2;
        return {};
    }
    // Any value other than 0 selects the end.
    std::int32_t getEndItemId(std::int32_t which) override { return which == 0 ? begin.itemId : end.itemId; }
    // Hands the caller's own point back unchanged, so scripted lines have no usable end
    // coordinates.
    tavo::Point& getEndPoint(tavo::Point& point, std::int32_t) override { return point; }
    // The offer is logged first, then the callback looks at the control's flags, and only then is
    // the answer chosen from takes. Accepting does not fill begin or end, so the line still counts
    // as free afterwards. A null item is logged as "offered -1".
    bool attachFreeEndToItem(ISchemaItem* item) override {
        const std::int32_t offered = item ? item->getId() : -1;
        note("offered " + std::to_string(offered));
        if (onOffer) onOffer();
        for (std::int32_t id : takes)
            if (id == offered) return true;
        return false;
    }
    void attachEnd(const LineEndTarget&) override {}
    void detachEnd(const LineEndTarget&) override {}
    // Fills the caller's variable and returns a reference to that same variable, not to the field.
    LineEndLink& getBeginLink(LineEndLink& link) override { return link = begin; }
    LineEndLink& getEndLink(LineEndLink& link) override { return link = end; }
    void setBeginLink(const LineEndLink& link) override { begin = link; }
    void setEndLink(const LineEndLink& link) override { end = link; }
    std::int32_t distanceToPoint(const tavo::Point&) override { return distance; }
    std::int32_t getTextLocation() override { return 0; }
    void setTextLocation(std::int32_t) override {}
    bool hitTestMovableSegment(std::int32_t, std::int32_t) override { return false; }
    void getSegmentDragRect(const tavo::Point&, const tavo::Point&, std::int32_t, tavo::Rect&, tavo::Rect&) override {}
    bool isDecorative() override { return decorative; }
    void setDecorative(bool value) override { decorative = value; }
    void offsetPoints(const tavo::Point&) override {}
    void clearLineMarkers() override {}
    void setPoints(const std::vector<tavo::Point>&) override {}
    std::int32_t getBeginArrow() override { return 0; }
    void setBeginArrow(std::int32_t) override {}
    std::int32_t getEndArrow() override { return 0; }
    void setEndArrow(std::int32_t) override {}
    void getLineBounds(tavo::Rect& out) override { out = lineBounds; }
};

class LookupFixture : public ControlFixture {
  protected:
    // The base fixture has to be set up before a control can be created. object owns the control;
    // control is a plain pointer into it.
    void SetUp() override {
        ControlFixture::SetUp();
        object = newControl();
        control = &controlOf(object.get());
    }
    void TearDown() override {
        // The fixture's references to the items go first, then the control with its own lists, and
        // the base fixture last. The log is a member, so the items' pointers to it stay valid
        // throughout.
        held.clear();
        control = nullptr;
        object.reset();
        ControlFixture::TearDown();
    }

    // A scripted item of class Item, appended to the control's list unless `shown`
    // is false; it lives as long as the test.
    template <class Item = ScriptedShape>
    Item& make(const std::string& name, std::int32_t id, const tavo::Rect& bounds = {}, bool shown = true) {
        tavo::InterfacePtr<IUnknown> made;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(com::createInstance<Item>(nullptr, IUnknown::iid, made.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
        // The cast is unchecked and relies on the object having been created as Item just above.
        auto& item = static_cast<Item&>(*SchemaItem::fromBase(base.get()));
        item.name = name;
        item.log = &log;
        item.id = id;
        item.rect = bounds;
        item.bounds = bounds;
        // Only line classes have lineBounds; without the compile-time test, make() would not
        // compile for shapes.
        if constexpr (std::is_base_of_v<ILineItem, Item>) item.lineBounds = bounds;
        // Items with shown set to false are kept here too, so the returned reference stays valid
        // until TearDown.
        held.push_back(made);
        if (shown) control->items.emplace_back(static_cast<ISchemaItem*>(&item));
        return item;
    }
    // Gives the same ISchemaItem pointer that make() puts into the list, so results can be
    // compared by address.
    static ISchemaItem* face(ScriptedShape& item) { return static_cast<ISchemaItem*>(&item); }

    // The names of the items in list order.
    std::vector<std::string> listNames() {
        std::vector<std::string> names;
        for (const auto& entry : control->items) names.push_back(nameOf(entry.get()));
        return names;
    }
    std::vector<std::string> selectionNames() {
        std::vector<std::string> names;
        for (const auto& entry : control->selection) names.push_back(nameOf(entry.get()));
        return names;
    }
    // An empty entry reads "-", and an item that make() did not create reads "?", so an unexpected
    // entry shows up in the compared names.
    std::string nameOf(ISchemaItem* item) {
        if (!item) return "-";
        for (const auto& made : held) {
            auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
            auto* shape = static_cast<ScriptedShape*>(SchemaItem::fromBase(base.get()));
            // Both sides are converted to ISchemaItem before comparing, because an object with
            // several bases has a different address for each of them.
            if (static_cast<ISchemaItem*>(shape) == item) return shape->name;
        }
        return "?";
    }

    tavo::InterfacePtr<IUnknown> object;
    FlowchartControl* control = nullptr;
    std::vector<std::string> log;
    // One reference for each item made, in the order of creation; nameOf searches this list.
    std::vector<tavo::InterfacePtr<IUnknown>> held;
};

}  // namespace drafel::testing
