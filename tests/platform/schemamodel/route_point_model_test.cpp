// The route-point models: which interfaces each kind answers, event handlers,
// switch transitions, addressing attributes and the outline.
#include <gtest/gtest.h>

#include <climits>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

// Exercises the elements of a schema through the interfaces they answer. SetUp builds a schema and
// keeps what addEveryKind gives in `made`, which the cases index by kind number; as<I>(kind) is an
// interface query on that entry. A case changes an element through one interface and reads the
// effect through another, or through a copy loaded from the saved schema. The fixture is built
// anew for each case, so a case may retype or edit an element without disturbing the next.
class RoutePointModelTest : public SchemaModelTest {
  protected:
    void SetUp() override {
        schema = newSchema();
        made = addEveryKind(*schema);
    }
    // The query is made afresh at each call, so it answers for the element's present kind. `kind`
    // is the index in `made` and still finds the same element after setPointKind has changed what
    // the element is.
    template <class I>
    InterfacePtr<I> as(std::int32_t kind) {
        return tavo::queryInterface<I>(made[kind].get());
    }

    InterfacePtr<IGraphicalSchema> schema;
    std::vector<InterfacePtr<IItemModel>> made;
};

// What one kind is expected to answer: the number of its event handlers, then one flag per
// interface, in the order in which the loop below checks them.
struct KindInterfaces {
    std::int32_t kind;
    std::int32_t events;  // -1: IEventHandlersModel is not answered
    bool route, condition, addressing, switching, subprocess, line, decoration;
};

TEST_F(RoutePointModelTest, EachKindAnswersItsInterfaces) {
    const KindInterfaces table[] = {
        {kDecoration, -1, false, false, false, false, false, false, true},
        {kLine, -1, false, false, false, false, false, true, false},
        {kEntryPoint, 1, true, false, false, false, false, false, false},
        {kEndPoint, 1, true, false, false, false, false, false, false},
        {kConditionPoint, 1, true, true, false, false, false, false, false},
        {kActionPoint, 7, true, false, true, false, false, false, false},
        {kSwitchPoint, 1, true, false, false, true, false, false, false},
        {kBranchingPoint, -1, true, false, false, false, false, false, false},
        {kGatheringPoint, -1, true, false, false, false, false, false, false},
        {kProcessingPoint, 1, true, false, false, false, false, false, false},
        {kSubprocessPoint, 6, true, false, false, false, true, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        // A null interface is folded to -1, which keeps "no handlers interface" apart from a count
        // of zero. A branching point gives null and so -1; an action point gives 7.
        auto handlers = as<IEventHandlersModel>(row.kind);
        EXPECT_EQ(handlers ? handlers->getEventCount() : -1, row.events);
        EXPECT_EQ(bool(as<IRoutePointModel>(row.kind)), row.route);
        EXPECT_EQ(bool(as<IConditionPointModel>(row.kind)), row.condition);
        EXPECT_EQ(bool(as<IAddressingModel>(row.kind)), row.addressing);
        EXPECT_EQ(bool(as<ISwitchPointModel>(row.kind)), row.switching);
        EXPECT_EQ(bool(as<ISubprocessPointModel>(row.kind)), row.subprocess);
        EXPECT_EQ(bool(as<ILineModel>(row.kind)), row.line);
        EXPECT_EQ(bool(as<IDecorationModel>(row.kind)), row.decoration);
        // These two have no column in the table because they are expected of all the kinds alike.
        EXPECT_TRUE(as<IItemModel>(row.kind));
        EXPECT_TRUE(as<IListStreamPersist>(row.kind));
    }
}

// An action point has seven handlers, so 0 to 6 are valid. The loop tries the neighbours of that
// range, -1 and 7, and the extremes of the integer type, where careless index arithmetic would
// overflow.
TEST_F(RoutePointModelTest, EventHandlerIndicesAreCheckedAtBothEnds) {
    auto handlers = as<IEventHandlersModel>(kActionPoint);
    // Filled before the refused writes, so that the reads at the end can show that none of them
    // landed in the last slot or in slot 0.
    ASSERT_TRUE(handlers->setEventHandler(6, u"BeforeExecuteInteractively"));
    for (std::int32_t index : {-1, -7, INT_MIN, 7, INT_MAX}) {
        EXPECT_FALSE(handlers->setEventHandler(index, u"Intruder")) << index;
        // The name starts non-empty, so the check below tells an output that was cleared from one
        // that was left alone.
        orsa::BasicString name(u"left over");
        EXPECT_FALSE(handlers->getEventHandler(name, index)) << index;
        EXPECT_TRUE(name.empty()) << index;
    }
    orsa::BasicString name;
    EXPECT_TRUE(handlers->getEventHandler(name, 6));
    EXPECT_EQ(name, orsa::BasicString(u"BeforeExecuteInteractively"));
    EXPECT_TRUE(handlers->getEventHandler(name, 0));
    EXPECT_TRUE(name.empty()) << "unset handlers are empty";
}

TEST_F(RoutePointModelTest, SetPointKindChangesTheKindAndWhatTheElementAnswers) {
    auto route = as<IRoutePointModel>(kEntryPoint);
    // An entry point has one handler, so index 0 is the one slot that can be carried over to the
    // seven of an action point.
    tavo::queryInterface<IEventHandlersModel>(made[kEntryPoint].get())->setEventHandler(0, u"BeforeStart");
    route->setPointKind(kActionPoint);
    EXPECT_EQ(made[kEntryPoint]->getKind(), kActionPoint);
    EXPECT_TRUE(as<IAddressingModel>(kEntryPoint));
    // Queried after the change: the count must come from the new kind, although the element is
    // still found under its old index in `made`.
    auto handlers = as<IEventHandlersModel>(kEntryPoint);
    EXPECT_EQ(handlers->getEventCount(), 7);
    orsa::BasicString kept;
    handlers->getEventHandler(kept, 0);
    EXPECT_EQ(kept, orsa::BasicString(u"BeforeStart")) << "the first handler survives the change";

    // A gathering point has neither addressing nor handlers, so both queries that succeeded for
    // the action point must now give null.
    route->setPointKind(kGatheringPoint);
    EXPECT_FALSE(as<IAddressingModel>(kEntryPoint));
    EXPECT_FALSE(as<IEventHandlersModel>(kEntryPoint));
    // The element type is spelled out so that kind constants and plain numbers can share one list.
    // A refused kind must leave the last accepted one in force.
    for (std::int32_t notARoutePoint : std::initializer_list<std::int32_t>{kDecoration, kLine, 11, -1}) {
        route->setPointKind(notARoutePoint);
        EXPECT_EQ(made[kEntryPoint]->getKind(), kGatheringPoint) << notARoutePoint;
    }
}

// The argument picks the language of the generated name and the result is the new transition's
// index. Numbering runs on across languages: the first call gives Variant1, the second, in
// Russian, number 2.
TEST_F(RoutePointModelTest, GeneratedTransitionCodesAreFreshIdentifiers) {
    auto sw = as<ISwitchPointModel>(kSwitchPoint);
    EXPECT_EQ(sw->addTransitionCode(0), 0);
    EXPECT_EQ(sw->addTransitionCode(1), 1);
    EXPECT_EQ(orsa::BasicString(sw->getTransitionCode(0)), orsa::BasicString(u"Variant1"));
    EXPECT_EQ(orsa::BasicString(sw->getTransitionCode(1)), orsa::BasicString(u"Вариант2"));
    sw->setTransitionCode(0, u"Variant3");  // taken by hand: the next one must skip it
    // Two transitions exist, so 3 would be the next number. Index 0 now holds Variant3, so the new
    // transition, at index 2, becomes Variant4.
    EXPECT_EQ(sw->addTransitionCode(0), 2);
    EXPECT_EQ(orsa::BasicString(sw->getTransitionCode(2)), orsa::BasicString(u"Variant4"));
    EXPECT_EQ(sw->findTransitionCode(u"Variant4"), 2);
    EXPECT_EQ(sw->findTransitionCode(u"Nothing"), -1);
}

// Two setters with different rules: setTransitionCodeAt refuses a duplicate code or a bad index
// and says so, while setTransitionCode stores a duplicate. Swapping two codes needs the latter,
// since both transitions share one code halfway through.
TEST_F(RoutePointModelTest, SetTransitionCodeAtRefusesACodeAnotherTransitionHas) {
    auto sw = as<ISwitchPointModel>(kSwitchPoint);
    sw->addTransitionCode(0);
    sw->addTransitionCode(0);
    EXPECT_FALSE(sw->setTransitionCodeAt(1, u"Variant1"));
    EXPECT_EQ(orsa::BasicString(sw->getTransitionCode(1)), orsa::BasicString(u"Variant2")) << "nothing stored";
    EXPECT_TRUE(sw->setTransitionCodeAt(1, u"Variant2")) << "its own code is no conflict";
    EXPECT_TRUE(sw->setTransitionCodeAt(1, u"Rejected"));
    // No transition has the code "Far", so the refusal can come only from the index: there are two
    // transitions, 0 and 1.
    EXPECT_FALSE(sw->setTransitionCodeAt(5, u"Far"));
    sw->setTransitionCode(1, u"Variant1");  // the unchecked setter, for swapping codes
    EXPECT_EQ(orsa::BasicString(sw->getTransitionCode(1)), orsa::BasicString(u"Variant1"));
    EXPECT_EQ(std::u16string_view(sw->getTransitionCode(-1)), u"") << "outside: empty, never null";
    sw->removeTransitionCode(0);
    // Index 9 does not exist and the call must do nothing. Of two transitions one was removed just
    // before, so one remains.
    sw->removeTransitionCode(9);
    EXPECT_EQ(sw->getTransitionCount(), 1);
}

TEST_F(RoutePointModelTest, AddressingIdsRebuildTheAttributesKeepingKnownOnes) {
    constexpr GUID a = com::guid("00000001-0000-0000-0000-0000000000AA");
    constexpr GUID b = com::guid("00000002-0000-0000-0000-0000000000BB");
    constexpr GUID c = com::guid("00000003-0000-0000-0000-0000000000CC");
    auto addressing = as<IAddressingModel>(kActionPoint);
    addressing->addAttribute(a, u"First", {});
    addressing->addAttribute(b, u"Second", {});
    addressing->setAttributeValue(1, tavo::Value(2.5));
    // The new list decides both content and order. From {a, b} to {c, b}: c is new and goes to
    // index 0, b stays at index 1 with its name and value, and a is dropped.
    addressing->setAddressingIds({c, b});
    ASSERT_EQ(addressing->getAttributeCount(0), 2);
    GUID id;
    addressing->getAttributeId(id, 0);
    EXPECT_EQ(id, c);
    orsa::BasicString name(u"x");
    addressing->getAttributeName(name, 0);
    EXPECT_TRUE(name.empty()) << "a new id gets an empty attribute";
    addressing->getAttributeName(name, 1);
    EXPECT_EQ(name, orsa::BasicString(u"Second"));
    tavo::Value value;
    addressing->getValueByAttributeId(b, value);
    EXPECT_EQ(value.getNumber(), 2.5);
    // `value` still holds 2.5 from the lookup of b, so finding it empty shows that a failed lookup
    // clears its output.
    addressing->getValueByAttributeId(a, value);
    EXPECT_TRUE(value.isEmpty()) << "a dropped id has no value";
    // Two attributes make 2 the first index outside. `id` held c until now, so the call must
    // overwrite it.
    addressing->getAttributeId(id, 2);
    EXPECT_EQ(id, GUID{});
    addressing->getAttributeValue(value, -1, true);
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(RoutePointModelTest, SetFrameRectLaysOutTheOutlineAndTouchesNothingElse) {
    auto route = as<IRoutePointModel>(kConditionPoint);
    made[kConditionPoint]->setRect({0, 0, 40, 20});
    std::vector<tavo::Point> outline;
    route->getOutline(outline);
    // The outline joins the middles of the four sides, starting at the top. For a width of 40 and
    // a height of 20 the middles lie at x = 20 and y = 10.
    EXPECT_EQ(outline, (std::vector<tavo::Point>{{20, 0}, {40, 10}, {20, 20}, {0, 10}})) << "setRect lays out";

    // The frame is given by its edges, not by a size: between 100 and 140 the middle is 120,
    // between 100 and 200 it is 150. The element's own rectangle must stay as setRect left it.
    route->setFrameRect({100, 100, 140, 200});
    route->getOutline(outline);
    EXPECT_EQ(outline, (std::vector<tavo::Point>{{120, 100}, {140, 150}, {120, 200}, {100, 150}}));
    tavo::Rect rect;
    made[kConditionPoint]->getRect(rect);
    EXPECT_EQ(rect, (tavo::Rect{0, 0, 40, 20}));
}

TEST_F(RoutePointModelTest, EveryRouteKindHasItsOwnOutline) {
    std::vector<std::vector<tavo::Point>> outlines;
    // Counting through the kinds relies on the route points having consecutive numbers. They share
    // one rectangle, so outlines can differ by shape alone.
    for (std::int32_t kind = kEntryPoint; kind <= kSubprocessPoint; ++kind) {
        made[kind]->setRect({0, 0, 120, 60});
        std::vector<tavo::Point> outline;
        as<IRoutePointModel>(kind)->getOutline(outline);
        EXPECT_GE(outline.size(), 4u) << kind;
        for (const auto& p : outline) EXPECT_TRUE(p.x >= 0 && p.x <= 120 && p.y >= 0 && p.y <= 60) << kind;
        // Comparing with the outlines gathered so far covers each pair of kinds once.
        for (const auto& other : outlines) EXPECT_NE(outline, other) << kind;
        outlines.push_back(outline);
    }
}

TEST_F(RoutePointModelTest, RouteValuesAndTheBusinessProcess) {
    auto route = as<IRoutePointModel>(kActionPoint);
    route->setRouteValue12(5);
    EXPECT_EQ(route->getRouteValue13(), 5) << "one value behind both slots";
    auto sub = as<ISubprocessPointModel>(kSubprocessPoint);
    EXPECT_FALSE(sub->hasBusinessProcess());
    sub->setBusinessProcess(com::guid("12345678-0000-0000-0000-000000000000"));
    EXPECT_TRUE(sub->hasBusinessProcess());
}

TEST_F(RoutePointModelTest, BoundObjectsAreKeptButNotStored) {
    auto route = as<IRoutePointModel>(kProcessingPoint);
    InterfacePtr<IGraphicalSchema> something = newSchema();
    route->setBoundObject(something.get());
    route->setAttachedObject(something.get());
    InterfacePtr<IUnknown> bound;
    route->getBoundObject(bound.put());
    EXPECT_TRUE(bound);

    auto copy = newSchema();
    load(*copy, save(*schema));
    // The copy was filled from saved data alone, so an object found here could have come only from
    // the stream.
    auto copied = tavo::queryInterface<IRoutePointModel>(element(*copy, kProcessingPoint).get());
    copied->getBoundObject(bound.put());
    EXPECT_FALSE(bound);
    copied->getAttachedObject(bound.put());
    EXPECT_FALSE(bound);
}

}  // namespace
}  // namespace model_test
