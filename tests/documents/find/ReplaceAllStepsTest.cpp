// Replace all through the search session of a control over a small route map with
// matches in several fields of several items: the matches are replaced in the walk's
// order, one undo step per item, and each step, which keeps only the item replaced
// in, undoes and redoes to the state a snapshot of the whole state gives.
#include <string>
#include <vector>

#include "../../control/flowchart/routemap/RouteMapFixture.h"
#include "control/base/StateBlocks.h"
#include "control/undo/ItemSnapshotUndoRecord.h"
#include "documents/find/FindService.h"
#include "documents/search/SearchLocation.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"

namespace drafel::testing {
namespace {

using Texts = std::vector<std::string>;

std::string textOf(const std::function<void(IListOutStreamHolder*)>& write) {
    auto block = stateblocks::newBlock(platform::kMemoryBlockClass);
    stateblocks::writeTo(*block, write);
    return stateblocks::contents(*block);
}

void readText(const std::string& text, const std::function<void(IListInStreamHolder*)>& read) {
    auto block = stateblocks::blockWith(platform::kMemoryBlockClass, text.data(), text.size());
    stateblocks::readFrom(*block, read);
}

tavo::LocalWString inTwoLanguages(const char16_t* english, const char16_t* russian) {
    tavo::LocalWString text;
    text.setString(u"en", english);
    if (*russian) text.setString(u"ru", russian);
    return text;
}

// What a user can tell of the control: its stored state, the selection, the current
// item, the scroll position and the undo history's names.
struct Seen {
    std::string state;
    std::vector<std::uint32_t> selected;
    std::uint32_t current = 0;
    tavo::Point scroll{};
    std::size_t undoSteps = 0, redoSteps = 0;
    std::string undoName;
    bool operator==(const Seen&) const = default;
};

class ReplaceAllStepsTest : public RouteMapFixture {
  protected:
    // One control over its own map, all built alike so that the ids agree.
    struct Shown {
        tavo::InterfacePtr<IUnknown> object;
        FlowchartControl* control = nullptr;
        tavo::InterfacePtr<IGraphicalSchema> schema;
    };

    Shown showMap() {
        Shown shown;
        shown.object = newControl();
        shown.control = &controlOf(shown.object.get());
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, shown.schema.putVoid());
        const auto point = [&](const tavo::Rect& frame, const tavo::LocalWString& title, const char16_t* name) {
            tavo::InterfacePtr<IItemModel> made = createSchemaElement(*shown.schema, kActionPointKind);
            made->setRect(frame);
            made->setTitleText(title);
            made->setName(name);
            return made;
        };
        // Title in two languages and code.
        point({0, 0, 60, 40}, inTwoLanguages(u"Approve order", u"Заказ order"), u"order1");
        // No match at all.
        point({100, 0, 160, 40}, inTwoLanguages(u"Plain", u""), u"Plain");
        // Tooltip, explanation and two event handlers, not the title.
        const auto third = point({200, 0, 260, 40}, inTwoLanguages(u"Check", u""), u"Check");
        third->setToolTip(inTwoLanguages(u"an order tip", u""));
        tavo::queryInterface<IAddressingModel>(third.get())->setExplanation(u"Check the order");
        const auto handlers = tavo::queryInterface<IEventHandlersModel>(third.get());
        handlers->setEventHandler(1, u"OnOrder");
        handlers->setEventHandler(3, u"OrderDone");
        // Two matches in the title's one language, far into the map.
        point({0, 400, 60, 440}, inTwoLanguages(u"order and order", u""), u"Last");
        shown.control->owner().setFlowchartMode(false);
        shown.control->owner().setSchema(shown.schema.get());
        return shown;
    }

    // One run as the replace form's replace all starts it; the replaced locations in
    // order and the number of replace calls that answered true.
    static std::pair<Texts, int> replaceAll(FlowchartControl& c, const char16_t* text, const char16_t* with) {
        SearchSession& session = c.editingServices.find<FindService>()->session();
        c.ensureSearchProvider();
        const auto provider = tavo::queryInterface<ISearchableTexts>(c.searchProvider.get());
        session.setParameters(SearchParameters::forText(text, kSearchItemSteps), provider.get());
        session.reset();
        session.beginReplaceAll();
        bool done = false;
        int calls = 0;
        while (session.replace(with, 1, done) && !done) ++calls;
        Texts replaced;
        for (const auto& location : session.history()) replaced.push_back(orsa::toUtf8(location));
        return {replaced, calls};
    }

    static Seen seen(FlowchartControl& c) {
        Seen s;
        s.state = textOf([&](IListOutStreamHolder* writer) { c.saveControlState(writer); });
        c.getSelectedItemIds(s.selected);
        s.current = c.currentId();
        s.scroll = c.scrollPosition();
        s.undoSteps = c.undoCount();
        s.redoSteps = c.redoCount();
        orsa::BasicString name;
        c.getUndoName(name);
        s.undoName = orsa::toUtf8(name);
        return s;
    }
};

TEST_F(ReplaceAllStepsTest, ReplacesInTheWalkOrderAndEachItemStepUndoesAsAWholeSnapshotDoes) {
    Shown fast = showMap();
    Shown reference = showMap();
    reference.control->itemUndoPart.setUsed(false);
    const Seen before = seen(*fast.control);
    ASSERT_EQ(before, seen(*reference.control));

    const auto [replaced, calls] = replaceAll(*fast.control, u"order", u"sale");
    const auto at = [](int item, const char* part) { return "Point/" + std::to_string(item) + "/" + part; };
    // Every match once, item by item and field by field; the replaced code and the
    // handlers keep the letter case they had.
    EXPECT_EQ(replaced, (Texts{at(1, "Title/en:0"), at(1, "Title/ru:0"), at(1, "Code/"), at(3, "Tooltip/en:4"),
                               at(3, "Explanation/"), at(3, "EventsHandler/1"), at(3, "EventsHandler/3"),
                               at(4, "Title/en:10")}));
    EXPECT_EQ(calls, 4) << "the first call finds, then one call per item";
    EXPECT_EQ(replaceAll(*reference.control, u"order", u"sale"), std::make_pair(replaced, calls));

    Seen after = seen(*fast.control);
    EXPECT_EQ(after, seen(*reference.control));
    EXPECT_EQ(after.undoSteps, before.undoSteps + 3) << "one step for each item replaced in";
    EXPECT_EQ(after.undoName, text("IDS_UNDO_CHANGE_REPLACE"));
    EXPECT_EQ(after.state.find("order"), std::string::npos);
    EXPECT_EQ(after.state.find("Order"), std::string::npos);

    // Step by step back to the start and forth again, as the whole snapshots go.
    for (std::size_t step = 0; step < 3; ++step) {
        fast.control->executeUndo();
        reference.control->executeUndo();
        EXPECT_EQ(seen(*fast.control), seen(*reference.control)) << "after undo " << step + 1;
    }
    EXPECT_EQ(seen(*fast.control).state, before.state);
    for (std::size_t step = 0; step < 3; ++step) {
        fast.control->executeRedo();
        reference.control->executeRedo();
        EXPECT_EQ(seen(*fast.control), seen(*reference.control)) << "after redo " << step + 1;
    }
    EXPECT_EQ(seen(*fast.control).state, after.state);
}

TEST_F(ReplaceAllStepsTest, AStoredHistoryKeepsTheItemStepsTurnsThemWithoutTheirElementsAndRefusesADamagedOne) {
    Shown shown = showMap();
    FlowchartControl& c = *shown.control;
    const std::string start = seen(c).state;
    replaceAll(c, u"order", u"sale");
    ASSERT_EQ(c.undoSteps().back()->records().front()->kind(), kItemSnapshotUndoRecordKind);
    const std::string history = textOf([&](IListOutStreamHolder* writer) { c.saveHistory(writer); });

    // Read into a control that shows the replaced map, the steps undo it.
    Shown again = showMap();
    replaceAll(*again.control, u"order", u"sale");
    while (again.control->canUndo()) again.control->dropOldestStep();
    readText(history, [&](IListInStreamHolder* reader) { again.control->loadHistory(reader); });
    ASSERT_EQ(again.control->undoCount(), c.undoCount());
    while (again.control->canUndo()) again.control->executeUndo();
    EXPECT_EQ(seen(*again.control).state, start);

    // Where the elements are gone, each step still undoes and redoes, and only the
    // selection, the current item and the scroll position turn.
    tavo::InterfacePtr<IUnknown> emptyObject = newControl();
    FlowchartControl& empty = controlOf(emptyObject.get());
    const std::string emptyState = seen(empty).state;
    readText(history, [&](IListInStreamHolder* reader) { empty.loadHistory(reader); });
    ASSERT_EQ(empty.undoCount(), c.undoCount());
    while (empty.canUndo()) empty.executeUndo();
    while (empty.canRedo()) empty.executeRedo();
    EXPECT_EQ(empty.undoCount(), c.undoCount());
    EXPECT_EQ(seen(empty).state, emptyState);

    // An item step whose element does not read leaves the history as it was: the
    // first step's element becomes "{3,1}}" (kind and id, then the end).
    std::string damaged = history;
    const std::size_t body = damaged.find("{0,1,#");
    ASSERT_NE(body, std::string::npos);
    const std::size_t from = body + 6;
    damaged.replace(from, damaged.find(',', from) - from, "ezMsMX19");
    Shown third = showMap();
    EXPECT_THROW(readText(damaged, [&](IListInStreamHolder* reader) { third.control->loadHistory(reader); }),
                 tavo::Exception);
    EXPECT_EQ(third.control->undoCount(), 0u);
}

}  // namespace
}  // namespace drafel::testing
