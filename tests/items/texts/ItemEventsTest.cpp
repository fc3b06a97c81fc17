// Event handlers of an item: the descriptor of one event, what the platform reads
// (bound-checked), and the event properties the route points list.
#include <vector>

#include "TextsFixture.h"

namespace drafel::testing {
namespace {

// --- the descriptor of one event ------------------------------------------------------

TEST(ItemEventDescriptorTest, TitleTextSplitsAtItsFirstLineBreakAndTheNamesFollowTheDescription) {
    // One text and the title and description it must be split into, with the line of names already
    // counted in the description.
    struct Case {
        const char16_t* titleText;
        const char16_t* title;
        const char16_t* description;
    };
    // Only the first line break splits. "Before start\nRuns first\nand once" keeps its second
    // break inside the description. Without a break the description part is empty, but the break
    // before the names is still added, so the result begins with one. A text that begins with a
    // break gives an empty title.
    const Case cases[] = {
        {u"Before start\nRuns first", u"Before start", u"Runs first\nПередСтартом, BeforeStart"},
        {u"Before start", u"Before start", u"\nПередСтартом, BeforeStart"},
        {u"Before start\nRuns first\nand once", u"Before start", u"Runs first\nand once\nПередСтартом, BeforeStart"},
        {u"\nOnly a description", u"", u"Only a description\nПередСтартом, BeforeStart"},
    };
    // The pair holds the English name first, but the line added to the description puts the
    // Russian one first.
    const tavo::TermPair names{u"BeforeStart", u"ПередСтартом"};
    for (const Case& c : cases) {
        PropertyDescriptor descriptor;
        // Set to false beforehand so that the check below proves the builder turns it on, whatever
        // the default is.
        descriptor.flag = false;
        // A parameter is already there, to show that the builder neither clears nor extends the
        // list.
        descriptor.parameterNames = {u"Cancel"};
        buildItemEventDescriptor(descriptor, c.titleText, u"Events", &names);
        EXPECT_EQ(descriptor.title, orsa::BasicString(c.title));
        EXPECT_EQ(descriptor.description, orsa::BasicString(c.description));
        EXPECT_EQ(descriptor.englishName, orsa::BasicString(u"BeforeStart"));
        EXPECT_EQ(descriptor.russianName, orsa::BasicString(u"ПередСтартом"));
        EXPECT_EQ(descriptor.category, orsa::BasicString(u"Events"));
        EXPECT_TRUE(descriptor.flag);
        // Both names go into the script name under their language keys, English before Russian;
        // the comparison covers the order too.
        EXPECT_EQ(descriptor.scriptName.entries(),
                  (std::vector<tavo::LocalWString::Entry>{{u"en", u"BeforeStart"}, {u"ru", u"ПередСтартом"}}));
        // The parameters are the kind's to add.
        EXPECT_EQ(descriptor.parameterNames, std::vector<orsa::BasicString>{u"Cancel"});
    }
}

// A null pair is allowed. The description then ends with its own text, with no trailing line
// break, and the three name fields stay empty.
TEST(ItemEventDescriptorTest, WithoutNamesNothingIsAddedToTheDescription) {
    PropertyDescriptor descriptor;
    buildItemEventDescriptor(descriptor, u"Selection\nAn item was chosen", u"Events", nullptr);
    EXPECT_EQ(descriptor.title, orsa::BasicString(u"Selection"));
    EXPECT_EQ(descriptor.description, orsa::BasicString(u"An item was chosen"));
    EXPECT_TRUE(descriptor.englishName.empty());
    EXPECT_TRUE(descriptor.russianName.empty());
    EXPECT_TRUE(descriptor.scriptName.isEmpty());
}

// --- what the platform reads -------------------------------------------------------------

class ItemEventsTest : public TextsFixture {
  protected:
    // Call this only for kinds whose model has events, since the result of the query is
    // dereferenced directly. The reference points into the element's model, so use it only while
    // the element exists.
    static IEventHandlersModel& handlersOf(Element& element) {
        return *tavo::queryInterface<IEventHandlersModel>(element.model.get());
    }
};

// The count depends on the kind of point: seven, six or one. A model without the events interface
// and an item without a model both answer 0, so callers need no check of their own before they
// loop.
TEST_F(ItemEventsTest, TheCountIsTheModelsAndNoEventsInterfaceMeansNoEvents) {
    EXPECT_EQ(addElement(kActionPointKind).item->getEventCount(), 7);
    EXPECT_EQ(addElement(kSubprocessPointKind).item->getEventCount(), 6);
    EXPECT_EQ(addElement(kEntryPointKind).item->getEventCount(), 1);
    EXPECT_EQ(addElement(kBranchingPointKind).item->getEventCount(), 0);
    EXPECT_EQ(addElement(kDecorationKind).item->getEventCount(), 0);
    TextTestItem* unbound = nullptr;
    auto holder = newUnboundItem(unbound);
    EXPECT_EQ(unbound->getEventCount(), 0);
}

TEST_F(ItemEventsTest, EventNamesComeFromTheDescriptorOfAnIndexInRange) {
    Element action = addElement(kActionPointKind);
    StringTriple names;
    action.item->getEventNames(0, names);
    EXPECT_EQ(names.first, orsa::BasicString(u"BeforeStart"));
    EXPECT_EQ(names.second, orsa::BasicString(u"ПередСтартом"));
    // The third name is the event's title, the part of its text before the first line break.
    EXPECT_EQ(names.third, orsa::BasicString(u"Before start"));
    // Index 6 is the last of the seven events, the upper end of the valid range.
    action.item->getEventNames(6, names);
    EXPECT_EQ(names.third, orsa::BasicString(u"Interactive"));
}

TEST_F(ItemEventsTest, IndicesOutsideTheEventsAreRefused) {
    Element action = addElement(kActionPointKind);  // seven events
    // This is the case that separates two possible limits: index 1 lies within the seven events
    // the class describes, but beyond the single event of this model. The model's count has to
    // win.
    Element entry = addElement(kEntryPointKind);    // one event, but the class describes seven
    handlersOf(action).setEventHandler(0, u"Handler0");
    handlersOf(action).setEventHandler(6, u"Handler6");
    struct Case {
        Element* element;
        std::int32_t index;
    };
    // Covers an index just below the range, just past its end, far outside it, and the entry
    // point's own narrower range.
    const Case outside[] = {{&action, -1}, {&action, 7}, {&action, 1000}, {&entry, 1}, {&entry, -7}};
    for (const Case& c : outside) {
        SCOPED_TRACE(c.index);
        // Filled beforehand because a refused index must leave the three names as they were, not
        // empty them.
        StringTriple names{u"a", u"b", u"c"};
        c.element->item->getEventNames(c.index, names);
        EXPECT_EQ(names.first, orsa::BasicString(u"a"));
        EXPECT_EQ(names.second, orsa::BasicString(u"b"));
        EXPECT_EQ(names.third, orsa::BasicString(u"c"));
        // The handler text follows the opposite rule from the names: for a refused index it is
        // emptied, so no stale name can be taken for a handler.
        orsa::BasicString handler = u"stale";
        // The item returns the very string it was given, not a copy, even when the index is
        // refused.
        EXPECT_EQ(&c.element->item->getEventHandler(handler, c.index), &handler);
        EXPECT_TRUE(handler.empty());
    }
    orsa::BasicString handler = u"stale";
    EXPECT_EQ(action.item->getEventHandler(handler, 6), orsa::BasicString(u"Handler6"));
    // A valid index without a handler also gives an empty text and overwrites the "Handler6" left
    // by the call before. An empty result therefore does not tell a missing handler from a bad
    // index.
    EXPECT_EQ(action.item->getEventHandler(handler, 1), orsa::BasicString());
}

// --- the event properties of the route points ------------------------------------------

TEST_F(ItemEventsTest, EventPropertiesAreListedOnlyUnderAnOwnerShowingARouteMap) {
    // The number of listed properties depends on the owner as well as on the model: 0 without an
    // owner, 0 while the owner is in flowchart mode, and 7 once it is not. The mode is read at
    // each call, so no new owner has to be set.
    Element action = addElement(kActionPointKind);
    EXPECT_EQ(action.item->countEventProperties(), 0);  // no owner
    action.item->setOwner(&host);
    host.owner.flowchartMode = true;
    EXPECT_EQ(action.item->countEventProperties(), 0);
    EXPECT_EQ(action.item->getEventCount(), 7);  // the platform still sees the events
    host.owner.flowchartMode = false;
    EXPECT_EQ(action.item->countEventProperties(), 7);

    Element gathering = addElement(kGatheringPointKind);
    gathering.item->setOwner(&host);
    // The owner is no longer in flowchart mode here, so the 0 comes from the point itself and not
    // from the owner.
    EXPECT_EQ(gathering.item->countEventProperties(), 0);
}

TEST_F(ItemEventsTest, HandlerNamesAreReadAndWrittenThroughTheModel) {
    Element subprocess = addElement(kSubprocessPointKind);
    // Index 5 is the last of the six events of a sub-process point.
    subprocess.item->setEventHandlerName(5, u"BeforeSubprocesses");
    orsa::BasicString name;
    EXPECT_EQ(subprocess.item->getEventHandlerName(name, 5), orsa::BasicString(u"BeforeSubprocesses"));
    // Reads past the item, straight from the model, to show that the name was stored there and not
    // merely remembered by the item.
    orsa::BasicString seen;
    handlersOf(subprocess).getEventHandler(seen, 5);
    EXPECT_EQ(seen, orsa::BasicString(u"BeforeSubprocesses"));
    // Compares addresses: the item hands out the model's own interface, not a wrapper around it.
    EXPECT_EQ(subprocess.item->getEventHandlersModel(),
              tavo::queryInterface<IEventHandlersModel>(subprocess.model.get()).get());

    Element decoration = addElement(kDecorationKind);
    EXPECT_EQ(decoration.item->getEventHandlersModel(), nullptr);
    // Without an events interface, writing a handler name does nothing and must not fail; reading
    // one back empties the caller's string.
    decoration.item->setEventHandlerName(0, u"Ignored");
    name = u"stale";
    EXPECT_TRUE(decoration.item->getEventHandlerName(name, 0).empty());
}

}  // namespace
}  // namespace drafel::testing
