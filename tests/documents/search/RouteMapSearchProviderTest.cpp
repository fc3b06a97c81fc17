// The route-map search provider: the walk over items and fields, the entries it
// reports, replacing field by field with its undo steps and redraws, and what it does
// unbound, with a location that names nothing, and without the platform's searcher.
#include <string>
#include <vector>

#include "SearchProviderFixture.h"

namespace drafel::testing {
namespace {

using Texts = std::vector<std::string>;

// Checks the route-map search provider against a map of three points whose texts hold "order" in
// chosen fields. SetUp adds an action point, a switch point and an end point, fills their texts
// and clears the owner's calls, so a test sees only the calls it causes. The tests then find,
// list, replace and read texts through the provider, and compare locations of the form
// "Point/<id>/<field>/...", the models' values and the order of the recorded owner calls. The
// switch point's transitions are answered by SearchableSwitchPoint, so its own record shows what
// the provider passed on.
class RouteMapSearchProviderTest : public SearchProviderFixture {
  protected:
    void SetUp() override {
        SearchProviderFixture::SetUp();
        // The order of adding is the order in which the expected walks meet the items: action,
        // choice, end.
        action = addPoint(kActionPointKind);
        choice = addPoint(kSwitchPointKind);
        end = addPoint(kEndPointKind);
        show();
        setTitle(action, inTwoLanguages(u"Approve order", u"Заказ order"));
        element(action).setName(u"order1");
        point(action).setToolTip(inTwoLanguages(u"order tip", u""));
        setExplanation(action, u"Check the order");
        // Only the indexes 1 and 4 get a handler. The gap at 2 lets the tests show that an index
        // without a handler is passed over by a find and left alone by a replace.
        setHandler(action, 1, u"OnOrder");
        setHandler(action, 4, u"OrderDone");
        point(action).task = u"Pack the order";
        setTitle(choice, inTwoLanguages(u"Choice", u""));
        element(choice).setName(u"Choice1");
        // Transition 0 holds no "order", so the first match inside this point is at index 1.
        switchPoint(choice).codes = {u"none", u"order_yes", u"order_no"};
        setTitle(end, inTwoLanguages(u"Order end", u""));
        element(end).setName(u"End");
        // Setting up may itself reach the owner, and the tests compare the whole list of calls, so
        // the list has to start empty.
        owner.calls.clear();
    }
    // Builds a full location from an id known only at run time: for id 17 and "Code/" it gives
    // "Point/17/Code/".
    std::string at(std::int32_t id, const char* part) { return "Point/" + std::to_string(id) + "/" + part; }

    std::int32_t action = 0, choice = 0, end = 0;
};

// With flags 0 case is ignored, so "OnOrder", "OrderDone" and "Order end" match too. In the action
// point the fields come as title, code, tooltip, explanation, handlers and task description, and a
// title yields one location for each language that matches.
TEST_F(RouteMapSearchProviderTest, WalksEveryMatchOnceItemByItemInTheFieldOrderAndEnds) {
    const Texts expected{at(action, "Title/en:0"),         at(action, "Title/ru:0"),
                         at(action, "Code/"),              at(action, "Tooltip/en:4"),
                         at(action, "Explanation/"),       at(action, "EventsHandler/1"),
                         at(action, "EventsHandler/4"),    at(action, "TaskDescription/"),
                         at(choice, "Transition/1/Code/"), at(choice, "Transition/2/Code/"),
                         at(end, "Title/en:4")};
    EXPECT_EQ(walk(u"order"), expected);
    // The list of all matches names the same locations in the same order.
    EXPECT_EQ(collected(u"order"), expected);
    // Matching case drops three of the eleven locations: the handlers "OnOrder" and "OrderDone"
    // and the title "Order end". The other eight hold "order" in lower case.
    EXPECT_EQ(walk(u"order", kSearchMatchCase), (Texts{at(action, "Title/en:0"), at(action, "Title/ru:0"),
                                                       at(action, "Code/"), at(action, "Tooltip/en:4"),
                                                       at(action, "Explanation/"), at(action, "TaskDescription/"),
                                                       at(choice, "Transition/1/Code/"),
                                                       at(choice, "Transition/2/Code/")}));
    EXPECT_EQ(walk(u"absent"), Texts{});
}

// Searches for a text that occurs nowhere, so the entries seen here cannot depend on a match. Only
// the handlers 1 and 4 have entries, since the other indexes hold no name.
TEST_F(RouteMapSearchProviderTest, ReportsAnEntryForEveryPresentFieldWithItsDescription) {
    platform::SearchResultTree* tree = com::makeObject<platform::SearchResultTree>();
    texts->collectResults(SearchParameters::forText(u"absent", 0), tree);
    Texts entries;
    // The nested entries of transitions are left out by the depth. The prefix ends in a slash, as
    // in "Point/1/", so that the id 1 does not also take in the entries of an id such as 17.
    for (const auto& entry : tree->entries())
        if (entry.depth == 0 && entry.fullLocation.view().starts_with(orsa::fromUtf8(at(action, "")).view()))
            entries.push_back(orsa::toUtf8(entry.fullLocation) + " " + orsa::toUtf8(entry.description));
    const std::string element = ".IDS_STR_MAP_ELEMENT[" + std::to_string(action) + "].";
    EXPECT_EQ(entries, (Texts{at(action, "Title/ ") + element + "IDS_STR_ITEM_TEXT",
                              at(action, "Code/ ") + element + "IDS_STR_ITEM_CODE",
                              at(action, "Tooltip/ ") + element + "IDS_STR_ITEM_TIP",
                              at(action, "Explanation/ ") + element + "IDS_STR_EXPLANATION",
                              at(action, "EventsHandler/1 ") + element + "IDS_STR_ITEM_EVENT_HANDLER[1]",
                              at(action, "EventsHandler/4 ") + element + "IDS_STR_ITEM_EVENT_HANDLER[4]",
                              at(action, "TaskDescription/ ") + element + "IDS_REPORT_TASKDESCRIPTION"}));
    // The transitions open their entries inside the point's.
    std::size_t nested = 0;
    // SearchableSwitchPoint opens an entry for each of its three codes, matching or not, which
    // gives the count of 3. The full description joins the point's own description with the
    // ".Transition" that the point passes.
    for (const auto& entry : tree->entries())
        if (entry.depth == 1) {
            ++nested;
            EXPECT_EQ(orsa::toUtf8(entry.fullDescription), ".IDS_STR_MAP_ELEMENT[" + std::to_string(choice) + "].Transition");
        }
    EXPECT_EQ(nested, 3u);
    EXPECT_EQ(tree->openCount(), 0u);
    EXPECT_EQ(tree->strayCalls(), 0u);
    tree->Release();
}

// Each row starts matchAt at a given location and names the location it must answer. The start
// need not be a match: the handler index 2 has no name, yet the search goes on from there to 4.
// After the last transition of the switch point the search leaves the item and reaches the title
// of the end point.
TEST_F(RouteMapSearchProviderTest, NextMatchGoesOnInsideTheFieldThenTheItemThenTheLaterItems) {
    const SearchParameters parameters = SearchParameters::forText(u"order", 0);
    orsa::BasicString next;
    const struct {
        std::string from;
        std::string next;
    } cases[] = {
        {at(action, "Title/en:0"), at(action, "Title/ru:0")},
        {at(action, "EventsHandler/2"), at(action, "EventsHandler/4")},
        {at(action, "EventsHandler/-3"), at(action, "EventsHandler/1")},  // no index below 0
        {at(choice, "Transition/1/Code/"), at(choice, "Transition/2/Code/")},
        {at(choice, "Transition/2/Code/"), at(end, "Title/en:4")},
        {at(end, "Title/en:4"), ""},
        {at(end, "Code/"), ""},
        {"Point/999/Title/en:0", ""},  // no item has that id
        {at(action, "Nothing/"), ""},  // no field
    };
    for (const auto& c : cases) {
        // The text is set afresh for each row, so a location found for the row before cannot pass
        // for this one's.
        next = u"kept";
        const bool found = texts->matchAt(parameters, orsa::fromUtf8(c.from), next);
        // A row whose next location is empty expects the answer false, and what matchAt then
        // leaves in next is not compared.
        EXPECT_EQ(found, !c.next.empty()) << c.from;
        if (found) {
            EXPECT_EQ(orsa::toUtf8(next), c.next) << c.from;
        }
    }
}

// The provider goes on from the item it found last; an operation on an earlier
// item, or on one of no item at all, still finds its item (or none).
TEST_F(RouteMapSearchProviderTest, AnOperationFindsItsItemWhereverTheLastOneEnded) {
    const SearchParameters parameters = SearchParameters::forText(u"order", 0);
    // Both passes leave the provider at an awkward place first: one after a walk that ended in the
    // last item, the other after a location whose id names no item. The same two operations on the
    // first item must then succeed.
    for (const char* first : {"walk to the end", "no item"}) {
        SCOPED_TRACE(first);
        if (std::string(first) == "no item") {
            orsa::BasicString ignored;
            EXPECT_FALSE(texts->matchAt(parameters, u"Point/999/Title/en:0", ignored));
        } else {
            // Makes sure the walk really ended in the last item; otherwise the steps below would
            // not show a return to an earlier one.
            ASSERT_EQ(walk(u"order").back(), at(end, "Title/en:4"));
        }
        orsa::BasicString next;
        EXPECT_TRUE(texts->matchAt(parameters, orsa::fromUtf8(at(action, "Title/en:0")), next));
        EXPECT_EQ(orsa::toUtf8(next), at(action, "Title/ru:0"));
        tavo::LocalWString title;
        EXPECT_TRUE(texts->getTextAt(nullptr, orsa::fromUtf8(at(action, "Title/")), title));
        EXPECT_EQ(orsa::toUtf8(title.getString(u"en")), "Approve order");
    }
    // The walk leaves the provider at the end point again, so the replace has to find its way back
    // to the first item. It turns "order1" into "sale1".
    walk(u"order");
    replace(at(action, "Code/").c_str(), u"order", u"sale");
    orsa::BasicString code;
    element(action).getName(code);
    EXPECT_EQ(orsa::toUtf8(code), "sale1");
}

// Each row replaces "order" by "task" in one place and compares the full, ordered list of owner
// calls. The title, the explanation and the task description are followed by a redraw, the
// tooltip, the code and the handlers are not. The rows work on the same map one after another,
// which holds because no row needs a text that an earlier one changed.
TEST_F(RouteMapSearchProviderTest, ReplacingAFieldMakesItsUndoStepBeforeTheChangeAndRedrawsWhereItShows) {
    const struct {
        std::string location;
        Texts calls;
    } cases[] = {
        {at(action, "Title/ru:0"), {"pushUndoSnapshot:IDS_UNDO_CHANGE_ITEM_TITLE", "redraw", "onSelectionChanged:0"}},
        {at(action, "Tooltip/en:4"), {"pushUndoSnapshot:IDS_UNDO_CHANGE_TOOLTIP", "onSelectionChanged:0"}},
        {at(action, "Code/"), {"pushUndoSnapshot:IDS_UNDO_CHANGE_CODE", "onSelectionChanged:0"}},
        {at(action, "Explanation/"), {"pushUndoSnapshot:IDS_UNDO_CHANGE_EXPLANATION", "redraw", "onSelectionChanged:0"}},
        {at(action, "EventsHandler/4"), {"pushUndoSnapshot:IDS_UNDO_CHANGE_EVENT_HANDLER", "onSelectionChanged:0"}},
        {at(action, "TaskDescription/"),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_TASKDESCRIPTION", "redraw", "onSelectionChanged:0"}},
        // The switch point makes its own step; the provider only tells the control.
        {at(choice, "Transition/2/Code/"), {"onSelectionChanged:0"}},
        // Nothing to replace in the field: no step, the item is still reported.
        {at(action, "EventsHandler/2"), {"onSelectionChanged:0"}},
        {at(action, "EventsHandler/99"), {"onSelectionChanged:0"}},
        // No such item or field: nobody hears of it.
        {"Point/999/Title/en:0", {}},
        {at(action, "Nothing/"), {}},
    };
    for (const auto& c : cases) {
        // Without this the calls of earlier rows would add up and the exact comparison would fail
        // from the second row on.
        owner.calls.clear();
        replace(c.location.c_str(), u"order", u"task");
        EXPECT_EQ(owner.calls, c.calls) << c.location;
    }
    // Only the Russian title was named by a location, so the English one must still read "Approve
    // order".
    EXPECT_EQ(title(action), "Approve order");
    EXPECT_EQ(title(action, u"ru"), "Заказ task");
    orsa::BasicString name, explanation, handler;
    element(action).getName(name);
    tavo::queryInterface<IAddressingModel>(&element(action))->getExplanation(explanation);
    tavo::queryInterface<IEventHandlersModel>(&element(action))->getEventHandler(handler, 4);
    EXPECT_EQ(orsa::toUtf8(name), "task1");
    EXPECT_EQ(orsa::toUtf8(explanation), "Check the task");
    // Case is ignored in the search while the replacement goes in as written, so "OrderDone"
    // becomes "taskDone".
    EXPECT_EQ(orsa::toUtf8(handler), "taskDone");
    EXPECT_EQ(orsa::toUtf8(point(action).task), "Pack the task");
    // The provider takes "Point/<id>/Transition/" off the location before it hands the replace to
    // the point, and passes the mode 0 on unchanged.
    EXPECT_EQ(switchPoint(choice).received, Texts{"replaceAt 2/Code/ task 0"});
}

// Suppressing undo takes away only the snapshot: the title still changes, and the redraw and the
// note to the control still come. After restoreUndo a replace makes its snapshot first again.
TEST_F(RouteMapSearchProviderTest, WithUndoSuppressedAReplacementStoresAndRedrawsWithoutAStep) {
    codec->suppressUndo();
    replace(at(action, "Title/en:0").c_str(), u"order", u"task");
    EXPECT_EQ(owner.calls, (Texts{"redraw", "onSelectionChanged:0"}));
    EXPECT_EQ(title(action), "Approve task");
    codec->restoreUndo();
    owner.calls.clear();
    replace(at(action, "Explanation/").c_str(), u"order", u"task");
    EXPECT_EQ(owner.calls.front(), "pushUndoSnapshot:IDS_UNDO_CHANGE_EXPLANATION");
}

// The new code is checked before the snapshot is made, so the refused replacements "91" and "a b1"
// cause no owner call at all, not even onSelectionChanged.
TEST_F(RouteMapSearchProviderTest, ACodeThatIsNoIdentifierIsRefusedWithoutAStep) {
    replace(at(action, "Code/").c_str(), u"order", u"9");  // "91" begins with a digit
    replace(at(action, "Code/").c_str(), u"order", u"a b");
    EXPECT_EQ(owner.calls, Texts{});
    orsa::BasicString name;
    element(action).getName(name);
    EXPECT_EQ(orsa::toUtf8(name), "order1");
    // A code that another element has is refused by the model after the step.
    replace(at(action, "Code/").c_str(), u"order1", u"End");
    // "End" is a valid identifier and passes the first check. The snapshot is therefore already
    // made when the model refuses the code, and the control is told although "order1" stays.
    EXPECT_EQ(owner.calls, (Texts{"pushUndoSnapshot:IDS_UNDO_CHANGE_CODE", "onSelectionChanged:0"}));
    element(action).getName(name);
    EXPECT_EQ(orsa::toUtf8(name), "order1");
}

// With the flag set, the task description yields neither a location in a walk nor a match in the
// list, and a replace aimed straight at it leaves the text. The item itself exists, so the control
// is still told.
TEST_F(RouteMapSearchProviderTest, TaskDescriptionsTakeNoPartOnceSkipped) {
    codec->setSkipFlag();
    EXPECT_EQ(walk(u"Pack"), Texts{});
    EXPECT_EQ(collected(u"Pack"), Texts{});
    replace(at(action, "TaskDescription/").c_str(), u"Pack", u"Ship");
    EXPECT_EQ(orsa::toUtf8(point(action).task), "Pack the order");
    EXPECT_EQ(owner.calls, Texts{"onSelectionChanged:0"});
}

TEST_F(RouteMapSearchProviderTest, WithoutTheSearcherOfMultiLanguageTextsTitlesAndTooltipsHoldNoMatch) {
    withdrawSearchResults();
    // Both language versions of the title would come first, so a walk that begins with the code
    // shows that they were passed over.
    EXPECT_EQ(walk(u"order").front(), at(action, "Code/"));
    EXPECT_EQ(collected(u"order").front(), at(action, "Code/"));
    // The replace finds the item but cannot change its title, so there is no snapshot and no
    // redraw, only the note to the control.
    replace(at(action, "Title/en:0").c_str(), u"order", u"task");
    EXPECT_EQ(title(action), "Approve order");
    EXPECT_EQ(owner.calls, Texts{"onSelectionChanged:0"});
}

// Reads and sets texts in all their languages at once, by locations without a language part. A
// location inside a transition is handed to the switch point with "Point/<id>/Transition/" taken
// off, as its record shows.
TEST_F(RouteMapSearchProviderTest, WholeTextsAreSetWithoutAStepAndReadBack) {
    tavo::LocalWString text;
    EXPECT_TRUE(texts->getTextAt(nullptr, orsa::fromUtf8(at(action, "Tooltip/")), text));
    EXPECT_EQ(orsa::toUtf8(text.getString(u"en")), "order tip");
    texts->setTextAt(nullptr, orsa::fromUtf8(at(end, "Title/")), inTwoLanguages(u"Done", u"Готово"), nullptr);
    EXPECT_EQ(title(end, u"ru"), "Готово");
    EXPECT_TRUE(texts->getTextAt(nullptr, orsa::fromUtf8(at(choice, "Transition/0/Title/")), text));
    texts->setTextAt(nullptr, orsa::fromUtf8(at(choice, "Transition/0/Title/")), text, nullptr);
    EXPECT_EQ(switchPoint(choice).received, (Texts{"getTextAt 0/Title/", "setTextAt 0/Title/"}));
    // The code and the explanation are single strings and not multi-language texts, so getTextAt
    // answers false for them just as for an unknown field.
    for (const char* location : {"Code/", "Explanation/", "Nothing/"})
        EXPECT_FALSE(texts->getTextAt(nullptr, orsa::fromUtf8(at(action, location)), text)) << location;
    EXPECT_FALSE(texts->getTextAt(nullptr, u"Point/999/Title/", text));
    // Covers all the calls above: neither reading nor setting a whole text, even the title,
    // reached the owner.
    EXPECT_EQ(owner.calls, Texts{});

    platform::LocalTextTree* tree = com::makeObject<platform::LocalTextTree>();
    // Lists the places that can hold a multi-language text, not the texts present: the tooltips of
    // the switch point and the end point are in the list although SetUp gave them none.
    texts->describeLocation(nullptr, tree);
    const Texts expected{at(action, "Title/"), at(action, "Tooltip/"), at(choice, "Title/"), at(choice, "Tooltip/"),
                         at(choice, "Transition/0/Title/"), at(end, "Title/"), at(end, "Tooltip/")};
    Texts listed;
    for (const auto& location : tree->textLocations()) listed.push_back(orsa::toUtf8(location));
    EXPECT_EQ(listed, expected);
    tree->Release();
}

TEST_F(RouteMapSearchProviderTest, UnboundItFindsListsAndChangesNothing) {
    // Shows the provider working while it is bound. The one call recorded here must still be the
    // only one after the unbound operations below.
    texts->showLocation(orsa::fromUtf8(at(action, "Title/en:0")));
    EXPECT_EQ(owner.calls, Texts{"goToItemByReference"});
    codec->setContext(nullptr, nullptr);
    EXPECT_EQ(codec->getOwner(), nullptr);
    EXPECT_EQ(walk(u"order"), Texts{});
    EXPECT_EQ(collected(u"order"), Texts{});
    replace(at(action, "Title/en:0").c_str(), u"order", u"task");
    texts->showLocation(orsa::fromUtf8(at(action, "Title/en:0")));
    EXPECT_EQ(title(action), "Approve order");
    EXPECT_EQ(owner.calls, Texts{"goToItemByReference"});
    // Bound to the schema alone, it replaces without steps, redraws or notes.
    codec->setContext(nullptr, schema.get());
    // The schema is enough to find the item and store its title; the owner serves only for steps,
    // redraws and notes.
    replace(at(action, "Title/en:0").c_str(), u"order", u"task");
    EXPECT_EQ(title(action), "Approve task");
    // The location is put together from the field and the id alone, here with the field's name in
    // place of kTitleField.
    EXPECT_EQ(orsa::toUtf8(codec->formatLocation(kTitleField, 17)), "Point/17/Title/");
}

}  // namespace
}  // namespace drafel::testing
