// The line item's identity, defaults, rectangles, end links, pinned segments, run
// state, deletion rule, reroute command and stored form.
#include "support/StoredForms.h"
#include "tavo/stream_objects.h"

#include "module/ClassList.h"
#include "interfaces/CommandIds.h"

#include "LineFixture.h"

namespace drafel::testing {
namespace {

class LineItemTest : public LineFixture {
  protected:
    std::string save(IListStreamPersist& persistent) { return testing_support::saveToText(*process, persistent); }
    // What the reader left unread after `load`.
    std::string load(IListStreamPersist& persistent, const std::string& text) {
        return testing_support::loadFromText(*process, persistent, text);
    }
};

TEST_F(LineItemTest, AnswersTheLineInterfacesAndItsCategoryAsOneObject) {
    auto line = addLine({{0, 0}, {10, 0}}, false);
    IUnknown* self = static_cast<ILineItem*>(line.item);
    for (const GUID& iid : {ILineItem::iid, ILinePoints::iid, ILineEnds::iid, kLineCategory, ISchemaItem::iid}) {
        tavo::InterfacePtr<IUnknown> found;
        EXPECT_EQ(self->QueryInterface(iid, found.putVoid()), S_OK);
    }
    EXPECT_EQ(line.item->getClassId(), clsid::kLineItem);
    // The platform's end link is the line's own.
    auto ends = tavo::queryInterface<ILineEnds>(self);
    ends->setEndLink({42, 4});
    LineEndLink link;
    EXPECT_EQ(line.item->getEndLink(link), (LineEndLink{42, 4}));
    EXPECT_EQ(ends->getEndLink(link), (LineEndLink{42, 4}));
    // Both ILineItem's and ILinePoints' setPoints reach the model; only the latter redraws.
    static_cast<ILineItem*>(line.item)->setPoints({{1, 1}, {2, 1}});
    EXPECT_TRUE(host.calls.empty());
    static_cast<ILinePoints*>(line.item)->setPoints({{3, 3}, {4, 3}});
    EXPECT_EQ(pointsOf(line), (std::vector<tavo::Point>{{3, 3}, {4, 3}}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"redraw:0"});
    line.item->setRedrawSuppressed(true);
    static_cast<ILinePoints*>(line.item)->setPoints({{5, 5}, {6, 5}});
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(LineItemTest, TheModuleMakesLinesThatWithoutAModelAnswerTheirDefaults) {
    tavo::InterfacePtr<ILineItem> line;
    ASSERT_EQ(com::createInstance<LineItem>(nullptr, ILineItem::iid, line.putVoid()), S_OK);
    // Filled with 7s to prove that the getters write their default over it, a free end with port
    // 0. getLineBounds further down does the opposite and leaves the caller's rectangle as it was.
    LineEndLink link{7, 7};
    EXPECT_EQ(line->getBeginLink(link), (LineEndLink{-1, 0}));
    EXPECT_EQ(line->getEndLink(link), (LineEndLink{-1, 0}));
    EXPECT_EQ(line->getEndItemId(0), -1);
    EXPECT_FALSE(line->isDecorative());
    EXPECT_EQ(line->getEndArrow(), 0);
    tavo::Rect bounds{1, 2, 3, 4};
    line->getLineBounds(bounds);
    EXPECT_EQ(bounds, (tavo::Rect{1, 2, 3, 4}));
    line->setEndArrow(2);  // nothing to change, nothing fails
    // The interface pointer is a temporary released at the end of this statement; the raw item
    // stays usable because `line` still holds the object.
    SchemaItem* item = SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(line.get()).get());
    EXPECT_EQ(item->getRunState(), 0);
    EXPECT_TRUE(item->canBeDeleted());
}

// A link is put together from the item id, -1 for a free end, and the port that the model keeps
// separately, so a free end can still report a port.
TEST_F(LineItemTest, ANewLineHasFreeEndsWithTheModelsPorts) {
    auto line = addLine({{0, 0}, {10, 0}}, false);
    lineModel(line)->setBeginPort(3);
    lineModel(line)->setEndPort(1);
    LineEndLink link;
    EXPECT_EQ(line.item->getBeginLink(link), (LineEndLink{-1, 3}));
    EXPECT_EQ(line.item->getEndLink(link), (LineEndLink{-1, 1}));
    EXPECT_EQ(line.item->getRunState(), 0);
    EXPECT_TRUE(line.item->canBeDeleted());
}

// The rectangles differ in reach: getRect and getBoundsWithLines span the whole polyline,
// {10,10,80,50}, while getBoundsRect covers the first segment alone, here a vertical one of zero
// width.
TEST_F(LineItemTest, RectanglesOfThePolylineAndOfItsFirstSegment) {
    auto line = addLine({{10, 10}, {10, 50}, {80, 50}}, false);
    tavo::Rect rect;
    line.item->getRect(rect);
    EXPECT_EQ(rect, (tavo::Rect{10, 10, 80, 50}));
    line.item->getBoundsRect(rect);
    EXPECT_EQ(rect, (tavo::Rect{10, 10, 10, 50}));
    line.item->getBoundsWithLines(rect);
    EXPECT_EQ(rect, (tavo::Rect{10, 10, 80, 50}));

    auto reversed = addLine({{80, 50}, {10, 50}}, false);
    reversed.item->getBoundsRect(rect);
    EXPECT_EQ(rect, (tavo::Rect{10, 50, 80, 50})) << "normalised";

    auto empty = addLine({}, false);
    rect = {1, 2, 3, 4};
    empty.item->getRect(rect);
    EXPECT_EQ(rect, (tavo::Rect{1, 2, 3, 4})) << "no points leave the rectangle";
    // Without points getBoundsRect still writes, and empties the rectangle, whereas getRect above
    // kept the caller's values.
    empty.item->getBoundsRect(rect);
    EXPECT_EQ(rect, tavo::Rect{});
}

// The out values are filled beforehand because the answers differ: getPortPoint resets the point
// to zero, while getFrameRect and getHAlign return false and leave their argument alone. A caller
// has to test the result before using the frame or the alignment.
TEST_F(LineItemTest, ALineHasNoPortsPictureFrameOrAlignment) {
    auto line = addLine({{0, 0}, {10, 0}}, false);
    EXPECT_EQ(line.item->hitTestPort({0, 0}, 1, 0), 0);
    tavo::Point point{5, 5};
    EXPECT_EQ(line.item->getPortPoint(point, 1, {}, true), tavo::Point{});
    tavo::Rect frame{1, 1, 2, 2};
    EXPECT_FALSE(line.item->getFrameRect(frame));
    EXPECT_EQ(frame, (tavo::Rect{1, 1, 2, 2}));
    std::int32_t align = 7;
    EXPECT_FALSE(line.item->getHAlign(align));
    EXPECT_EQ(align, 7);
    EXPECT_EQ(line.item->getPictureStretch(), 0);
}

// The model keeps a begin as item id and branch, with the port beside it. setBeginLink derives the
// branch from the item and the port: on the switch point 9 gives 1, 10 gives 2 and 5 gives 0. Port
// 9 on the other item, or on the unknown id 12345, gives 0 as well, yet the port itself is stored
// unchanged.
TEST_F(LineItemTest, EndLinksGoToTheModelWithTheBeginBranch) {
    auto switchPoint = addItem({100, 0, 160, 40}, kSwitchPointKind);
    auto other = addItem({0, 0, 40, 40});
    auto line = addLine({{40, 20}, {100, 20}}, false);
    schemamodel::LineBeginAnchor anchor;

    struct Case {
        std::int32_t itemId;
        std::int32_t port;
        std::int32_t branch;
    };
    // Transition port 9 is the switch point's second transition; the frame ports leave
    // by the first exit, and so does any port of an item that keeps no transitions.
    const Case cases[] = {{switchPoint.id(), 9, 1}, {switchPoint.id(), 10, 2}, {switchPoint.id(), 5, 0},
                          {other.id(), 9, 0}, {12345, 9, 0}};
    for (const Case& c : cases) {
        line.item->setBeginLink({c.itemId, c.port});
        EXPECT_EQ(lineModel(line)->getBeginLink(anchor), (schemamodel::LineBeginAnchor{c.itemId, c.branch}))
            << c.itemId << " port " << c.port;
        EXPECT_EQ(lineModel(line)->getBeginPort(), c.port);
        // The third field picks the end: 1 is the begin and 0 the end, the reverse of setEndItem
        // and getEndItemId, where 0 is the begin. Mixing up the two conventions would attach the
        // wrong end.
        line.item->attachEnd({c.itemId, c.port, 1});
        EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, c.branch);
    }

    line.item->setEndLink({other.id(), 4});
    LineEndLink link;
    EXPECT_EQ(line.item->getEndLink(link), (LineEndLink{other.id(), 4}));
    line.item->attachEnd({switchPoint.id(), 2, 0});
    EXPECT_EQ(line.item->getEndLink(link), (LineEndLink{switchPoint.id(), 2}));
}

// Both ends sit on the same item, so the id alone could not tell which one to free; the flag does.
// The begin's anchor becomes {-1,-1}, its branch cleared along with its item, while ports 3 and 1
// stay in the model.
TEST_F(LineItemTest, DetachingAnEndFreesItAndKeepsItsPort) {
    auto item = addItem({0, 0, 40, 40});
    auto line = addLine({{40, 20}, {100, 20}}, false, item.id(), item.id());
    line.item->attachEnd({item.id(), 3, 1});
    line.item->attachEnd({item.id(), 1, 0});
    line.item->detachEnd({item.id(), 3, 1});
    schemamodel::LineBeginAnchor anchor;
    EXPECT_EQ(lineModel(line)->getBeginLink(anchor), (schemamodel::LineBeginAnchor{-1, -1}));
    EXPECT_EQ(lineModel(line)->getBeginPort(), 3);
    EXPECT_EQ(line.item->getEndItemId(1), item.id());
    line.item->detachEnd({item.id(), 1, 0});
    EXPECT_EQ(line.item->getEndItemId(1), -1);
    EXPECT_EQ(lineModel(line)->getEndPort(), 1);
}

// Insertion in the order 2, 0, 1 must still give a list sorted by the third field, the segment
// index. replaceLineMarker goes by that index too and overwrites the two points stored for it.
TEST_F(LineItemTest, PinnedSegmentsStayOrderedByIndex) {
    auto line = addLine({{0, 0}, {0, 10}, {10, 10}, {10, 20}}, false);
    const LineMarker second{{0, 10}, {10, 10}, 1};
    const LineMarker third{{10, 10}, {10, 20}, 2};
    const LineMarker first{{0, 0}, {0, 10}, 0};
    line.item->insertLineMarker(third);
    line.item->insertLineMarker(first);
    line.item->insertLineMarker(second);
    EXPECT_EQ(markersOf(line), (std::vector<LineMarker>{first, second, third}));
    EXPECT_TRUE(line.item->hasLineMarker(1));
    EXPECT_FALSE(line.item->hasLineMarker(3));

    line.item->replaceLineMarker({{0, 15}, {10, 15}, 1});
    LineMarker found;
    line.item->getLineMarker(found, 1);
    EXPECT_EQ(found, (LineMarker{{0, 15}, {10, 15}, 1}));

    // Points and markers shift together by (5,-5). The second point was (0,10) and becomes (5,5),
    // which also shows that moving marker 1 to y 15 above did not touch the polyline.
    line.item->offsetPoints({5, -5});
    EXPECT_EQ(pointsOf(line), (std::vector<tavo::Point>{{5, -5}, {5, 5}, {15, 5}, {15, 15}}));
    EXPECT_EQ(markersOf(line)[0], (LineMarker{{5, -5}, {5, 5}, 0}));
    EXPECT_EQ(markersOf(line)[2], (LineMarker{{15, 5}, {15, 15}, 2}));

    line.item->clearLineMarkers();
    EXPECT_TRUE(markersOf(line).empty());
}

// The state is read from the item at the end and reduced: 2 is answered as 1 and 4 as 0, while 0,
// 1 and 3 pass unchanged.
TEST_F(LineItemTest, RunStateComesFromTheEndItemsRoutePoint) {
    auto begin = addItem({0, 0, 40, 40}, kActionPointKind);
    auto end = addItem({100, 0, 140, 40}, kActionPointKind);
    auto line = addLine({{40, 20}, {100, 20}}, false, begin.id(), end.id());
    auto routePoint = tavo::queryInterface<IRoutePointModel>(end.model.get());
    ASSERT_TRUE(routePoint);
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 0}};
    for (const auto& [state, answer] : cases) {
        routePoint->setRunState(state);
        EXPECT_EQ(line.item->getRunState(), answer) << state;
    }
    tavo::queryInterface<IRoutePointModel>(begin.model.get())->setRunState(3);
    line.item->setEndItem(1, -1);
    EXPECT_EQ(line.item->getRunState(), 0) << "a free end end has no state, whatever the begin's";
}

// The control's list of connections leaving an item, as a test sets it.
class OutgoingHost : public FakeItemHost {
  public:
    std::vector<std::uint32_t> outgoing;
    // Replaces the caller's list and ignores the item asked about, so a test must put in just what
    // leaves the item it is testing.
    void collectOutgoingConnections(std::int32_t, std::vector<std::uint32_t>& ids) override { ids = outgoing; }
};

TEST_F(LineItemTest, TheOnlyWayOutOfABranchingPointCannotBeDeleted) {
    OutgoingHost control;
    auto branching = addItem({0, 0, 40, 40}, kBranchingPointKind);
    auto end = addItem({100, 0, 140, 40}, kActionPointKind);
    control.itemsById = host.itemsById;
    // Keyed by the ISchemaItem address; the cast matters because a base pointer may differ from
    // the address of the item object.
    control.routePoints.pointKinds[static_cast<ISchemaItem*>(branching.item)] = kBranchingPointKind;
    auto line = addLine({{40, 20}, {100, 20}}, false, branching.id(), end.id());
    line.item->setOwner(&control);

    // With the line's own id alone in the list, deleting it would leave the branching point
    // without an exit. One more id, 99 here, lifts the refusal although the test makes no line for
    // it.
    control.outgoing = {static_cast<std::uint32_t>(line.id())};
    EXPECT_FALSE(line.item->canBeDeleted());
    control.outgoing.push_back(99);
    EXPECT_TRUE(line.item->canBeDeleted());
    control.outgoing = {static_cast<std::uint32_t>(line.id())};
    lineModel(line)->setDecorative(true);
    EXPECT_TRUE(line.item->canBeDeleted()) << "decorative lines are no connections";
}

// A connection is offered the command when it has a pinned segment and both ends attached. A
// decorative line needs at least one attached end, and a pinned segment does not make up for
// having none.
TEST_F(LineItemTest, TheRerouteCommandIsOfferedForShapedOrAttachedDecorativeLines) {
    auto a = addItem({0, 0, 40, 40});
    auto b = addItem({100, 0, 140, 40});
    struct Case {
        bool decorative;
        bool pinned;
        std::int32_t begin;
        std::int32_t end;
        bool offered;
    };
    const Case cases[] = {
        {false, false, a.id(), b.id(), false},  // a connection without pinned segments
        {false, true, a.id(), b.id(), true},    {false, true, a.id(), -1, false},
        {true, false, a.id(), -1, true},        {true, false, -1, b.id(), true},
        {true, false, -1, -1, false},           {true, true, -1, -1, false},
    };
    for (const Case& c : cases) {
        auto line = addLine({{40, 20}, {70, 20}, {70, 30}, {100, 30}}, c.decorative, c.begin, c.end);
        if (c.pinned) line.item->insertLineMarker({{70, 20}, {70, 30}, 1});
        std::vector<CommandState> commands;
        line.item->getCommandStates(commands);
        ASSERT_EQ(commands.size(), c.offered ? 1u : 0u) << c.decorative << c.pinned << c.begin << c.end;
        if (c.offered) {
            EXPECT_EQ(commands[0].id, kCmdRerouteLine);
        }
    }
    // This line meets the rule for connections, so the empty list below comes from the read-only
    // flag. The flag stays set in the shared host, so this part has to follow the table.
    auto shaped = addLine({{40, 20}, {100, 20}}, false, a.id(), b.id());
    shaped.item->insertLineMarker({{40, 20}, {100, 20}, 0});
    host.owner.readOnly = true;
    std::vector<CommandState> commands;
    shaped.item->getCommandStates(commands);
    EXPECT_TRUE(commands.empty()) << "nothing in a read-only control";
}

TEST_F(LineItemTest, ReroutingDropsThePinnedSegmentsAsOneUndoStep) {
    auto a = addItem({0, 0, 40, 40});
    auto line = addLine({{40, 20}, {70, 20}, {70, 30}}, true, a.id(), -1);
    a.item->portPoint = {40, 20};
    // The reroute asks for the lines attached to this item, as the recorded calls show, and
    // addItem, unlike addLine, sets no owner.
    a.item->setOwner(&host);
    host.attachedLines[static_cast<std::uint32_t>(a.id())] = {
        {static_cast<std::uint32_t>(line.id()), kRightPort, kLineBeginEnd}};
    line.item->insertLineMarker({{70, 20}, {70, 30}, 1});
    // A command other than the reroute leaves no trace: the answer is false, with no undo snapshot
    // and the marker still in place.
    EXPECT_FALSE(line.item->executeCommand(ownCommand(20)));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(markersOf(line).size(), 1u);

    EXPECT_TRUE(line.item->executeCommand(kCmdRerouteLine));
    EXPECT_TRUE(markersOf(line).empty());
    // Cleared and laid anew, from the port towards where its free end was.
    EXPECT_EQ(pointsOf(line), (std::vector<tavo::Point>{{40, 20}, {54, 20}, {54, 30}, {70, 30}}));
    EXPECT_EQ(line.item->endReference(), (tavo::Point{70, 30})) << "its free end is remembered";
    // The snapshot comes first, since taken after the change it would record the new shape. The
    // redraw and the command state follow once the new route is laid.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pushUndoSnapshot:IDS_UNDO_REROUTE_LINE",
                                                    "collectAttachedLines:" + std::to_string(a.id()), "redraw:0",
                                                    "updateCommandState"}));
}

// A rerouted decorative line attached at one end only: the free end stays where it
// was and the line leaves the port towards it, whichever end is held.
TEST_F(LineItemTest, ReroutedDecorativeLineRunsFromItsPortToItsFreeEnd) {
    struct Case {
        const char* name;
        std::vector<tavo::Point> line;
        bool attachedAtBegin;
        std::int32_t port;
        tavo::Point portPoint;
        std::vector<tavo::Point> expected;
    };
    // The right port case leaves (140,120) for (154,120), turns to y 130 and ends at (170,130).
    // The two top port cases differ in their old inner points alone and expect the same route, so
    // a shape changed by hand must not influence the new one.
    const Case cases[] = {
        {"begin on a right port", {{140, 120}, {170, 120}, {170, 130}}, true, kRightPort, {140, 120},
         {{140, 120}, {154, 120}, {154, 130}, {170, 130}}},
        {"end on a top port", {{60, 40}, {60, 70}, {120, 70}, {120, 100}}, false, kTopPort, {120, 100},
         {{60, 40}, {60, 69}, {120, 69}, {120, 100}}},
        {"end on a top port, the shape changed by hand", {{60, 40}, {90, 40}, {90, 100}, {120, 100}}, false, kTopPort,
         {120, 100}, {{60, 40}, {60, 69}, {120, 69}, {120, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = addItem({100, 100, 140, 140});
        item.item->portPoint = c.portPoint;
        item.item->setOwner(&host);
        auto line = addLine(c.line, true, c.attachedAtBegin ? item.id() : -1, c.attachedAtBegin ? -1 : item.id());
        host.attachedLines[static_cast<std::uint32_t>(item.id())] = {
            {static_cast<std::uint32_t>(line.id()), c.port, c.attachedAtBegin ? kLineBeginEnd : kLineEndEnd}};
        ASSERT_TRUE(line.item->executeCommand(kCmdRerouteLine));
        EXPECT_EQ(pointsOf(line), c.expected);
    }
}

// load returns what the reader left unread, so an empty string means the whole list was consumed.
// Values inside the inner list and extra ones after it are skipped up to the outer closing brace,
// which lets the line read a longer form. The points live in the model and are not part of this
// form.
TEST_F(LineItemTest, StoresAnOuterListHoldingOneEmptyList) {
    auto line = addLine({{0, 0}, {10, 0}}, false);
    const std::string stored = save(*line.item);
    EXPECT_EQ(stored, "{{}}");
    EXPECT_EQ(load(*line.item, stored), "");
    // A route point's form with its version after the inner list, and more after it.
    EXPECT_EQ(load(*line.item, "{{1,2},7,\"more\"}"), "");
    EXPECT_EQ(pointsOf(line), (std::vector<tavo::Point>{{0, 0}, {10, 0}})) << "the model is untouched";
}

}  // namespace
}  // namespace drafel::testing
