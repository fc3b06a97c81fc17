// Comparison of two items over their common properties, and the rows of the
// difference report with their labels and value texts.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/DifferenceLines.h"

#include "ComparisonFakes.h"
#include "TextsFixture.h"

namespace drafel {
// Report lines in failure messages as {kind, "text"}.
inline void PrintTo(const DifferenceLine& line, std::ostream* out) {
    *out << "{" << line.kind << ", \"" << orsa::toUtf8(line.text) << "\"}";
}
}  // namespace drafel

namespace drafel::testing {
namespace {

using Lines = std::vector<DifferenceLine>;

// These three helpers build the rows of an expected report. A difference is written as its label,
// then the value of the item asked, then the value of the other item.
DifferenceLine label(const char16_t* text) { return {DifferenceLine::kLabel, text}; }
DifferenceLine mine(const char16_t* text) { return {DifferenceLine::kThisValue, text}; }
DifferenceLine theirs(const char16_t* text) { return {DifferenceLine::kOtherValue, text}; }

// Each test gets its own comparer and fixed texts, and compares elements through equal() and
// report(), which hand both over the way the platform would, as plain IUnknown pointers.
class ItemComparisonTest : public TextsFixture {
  protected:
    // comparerHolder adopts the pointer stored in comparer, and members are initialised in the
    // order they are declared. The field comparer must therefore stay declared before
    // comparerHolder.
    ItemComparisonTest()
        : comparer(com::makeObject<FakeComparer>()),
          comparerHolder(tavo::InterfacePtr<IValueComparer>::adopt(comparer)),
          differenceTexts(tavo::InterfacePtr<FakeDifferenceTexts>::adopt(com::makeObject<FakeDifferenceTexts>())) {}

    IUnknown* comparerObject() { return comparerHolder.get(); }
    // The cast through IDifferenceTexts fixes which base's IUnknown is handed out. One test
    // compares this address with the context the comparer received, so both have to come from the
    // same conversion.
    IUnknown* textsObject() { return static_cast<IDifferenceTexts*>(differenceTexts.get()); }

    // An empty language set, the default, means that texts are compared in every language, not in
    // none.
    bool equal(Element& a, Element& b, const tavo::LocaleKeySet& languages = {}) {
        return a.item->isEqualTo(static_cast<ISchemaItem*>(b.item), comparerObject(), languages);
    }
    // Asks the first element, so its values become the "mine" rows and those of b the "theirs"
    // rows. Swapping the arguments swaps the two value rows of each difference.
    Lines report(Element& a, Element& b, const tavo::LocaleKeySet& languages = {}) {
        Lines lines;
        a.item->listDifferences(static_cast<ISchemaItem*>(b.item), comparerObject(), textsObject(), languages, lines);
        return lines;
    }

    // ASSERT_TRUE returns only from this helper, which is also why it must return void. After a
    // failure here the calling test goes on, and its later expectations may fail as a consequence.
    static void setHandler(Element& element, std::int32_t event, const char16_t* name) {
        auto handlers = tavo::queryInterface<IEventHandlersModel>(element.model.get());
        ASSERT_TRUE(handlers);
        ASSERT_TRUE(handlers->setEventHandler(event, name));
    }

    FakeComparer* comparer;  // kept alive by its holder
    tavo::InterfacePtr<IValueComparer> comparerHolder;
    tavo::InterfacePtr<FakeDifferenceTexts> differenceTexts;
};

// One common property set apart on two processing points (which have one event).
struct SingleDifference {
    // Used only to name the failing case in the trace.
    const char* property;
    // Gets the models of two fresh elements and changes one or both, so that exactly one common
    // property differs afterwards.
    std::function<void(IItemModel& a, IItemModel& b)> setUp;
    Lines expected;
};

// Each case takes one property through the whole path: equal at first, unequal in both directions
// after the change, and then exactly three report rows. An extra row would mean that the change
// leaked into another property.
TEST_F(ItemComparisonTest, EachCommonPropertyAloneMakesItemsDifferAndGivesItsThreeRows) {
    const auto rgb = [](std::uint32_t value) { return tavo::Color::fromRgb(value); };
    const auto fontOfHeight = [](std::int32_t height) {
        tavo::Font font;
        font.height = height;
        return font;
    };
    // The labels show where an item takes them from. "label 2" is a property label and "standard
    // label 5" a standard one, both from the comparer; "text 52" comes from the fixed texts; the
    // IDS_ names are keys of the module's own text table, which appear as they are while no text
    // is set for them. The colour slots do not follow the label numbers: slot 0 gives label 2,
    // slot 1 label 9 and slot 2 label 3.
    const SingleDifference cases[] = {
        {"back colour", [&](IItemModel& a, IItemModel& b) { a.setColor(0, rgb(16)), b.setColor(0, rgb(32)); },
         {label(u"label 2"), mine(u"rgb 16"), theirs(u"rgb 32")}},
        {"line colour", [&](IItemModel& a, IItemModel& b) { a.setColor(1, rgb(16)), b.setColor(1, rgb(32)); },
         {label(u"label 9"), mine(u"rgb 16"), theirs(u"rgb 32")}},
        {"text colour", [&](IItemModel& a, IItemModel& b) { a.setColor(2, rgb(16)), b.setColor(2, rgb(32)); },
         {label(u"label 3"), mine(u"rgb 16"), theirs(u"rgb 32")}},
        {"font", [&](IItemModel& a, IItemModel& b) { a.setFont(fontOfHeight(10)), b.setFont(fontOfHeight(12)); },
         {label(u"label 10"), mine(u"height 10"), theirs(u"height 12")}},
        {"tooltip only in the first", [](IItemModel& a, IItemModel&) { a.setToolTip(texts({{u"en", u"Tip"}})); },
         {label(u"label 11"), mine(u"\"en\" - \"Tip\""), theirs(u"")}},
        {"title in every language",
         [](IItemModel& a, IItemModel& b) {
             // The second title has no Russian text. The rows show that a value line lists just
             // the languages that side has: two entries joined by a comma for the first item, one
             // for the second, with no empty entry for the missing language.
             a.setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
             b.setTitleText(texts({{u"en", u"Reject"}}));
         },
         {label(u"standard label 5"), mine(u"\"en\" - \"Approve\", \"ru\" - \"Утвердить\""),
          theirs(u"\"en\" - \"Reject\"")}},
        {"event handler", [](IItemModel& a, IItemModel&) { tavo::queryInterface<IEventHandlersModel>(&a)->setEventHandler(0, u"Started"); },
         {label(u"IDS_STR_COMPARE_EVENT_HANDLER: Before start"), mine(u"Started"), theirs(u"")}},
        {"tab index", [](IItemModel& a, IItemModel&) { a.setTabIndex(3); },
         {label(u"text 52"), mine(u"3"), theirs(u"-1")}},
        {"transparency", [](IItemModel& a, IItemModel&) { a.setTransparent(true); },
         {label(u"label 1"), mine(u"yes"), theirs(u"no")}},
        {"hyperlink", [](IItemModel&, IItemModel& b) { b.setHyperlink(true); },
         {label(u"IDS_PROP_HYPERLINK"), mine(u"no"), theirs(u"yes")}},
    };
    for (const SingleDifference& difference : cases) {
        SCOPED_TRACE(difference.property);
        // New elements for each case, so a property changed by an earlier case cannot add rows to
        // this one.
        Element a = addElement(kProcessingPointKind);
        Element b = addElement(kProcessingPointKind);
        // Establishes that two untouched elements are equal. Otherwise the inequality below could
        // have another cause than setUp, so the test stops here if this fails.
        ASSERT_TRUE(equal(a, b));
        difference.setUp(*a.model, *b.model);
        EXPECT_FALSE(equal(a, b));
        // The verdict must not depend on which item is asked: several cases change only one side,
        // and a check that looked just at the receiver's own values would miss them in one
        // direction.
        EXPECT_FALSE(equal(b, a));
        EXPECT_EQ(report(a, b), difference.expected);
    }
}

// Pins what the common comparison leaves out. Adding the name, rectangle, z-order, alignment or
// picture placement to it would make this test fail, and a class that compares them itself would
// then report them twice.
TEST_F(ItemComparisonTest, NameFrameAlignmentPictureAndZOrderAreLeftToTheClasses) {
    Element a = addElement(kActionPointKind);
    Element b = addElement(kActionPointKind);
    a.model->setName(u"Point1");
    b.model->setName(u"Point2");
    b.model->setRect({10, 10, 90, 50});
    b.model->setZOrder(7);
    b.model->setHAlign(2);
    b.model->setVAlign(2);
    b.model->setPicturePlacement(3);
    EXPECT_TRUE(equal(a, b));
    EXPECT_TRUE(report(a, b).empty());
}

TEST_F(ItemComparisonTest, DifferencesAreReportedInTheirFixedOrderAndTheContextGoesToTheComparer) {
    Element a = addElement(kProcessingPointKind);
    Element b = addElement(kProcessingPointKind);
    // The changes are made in the order text colour, hyperlink, back colour, while the rows are
    // expected as back colour, text colour, hyperlink. The report thus cannot simply follow the
    // order of the changes. The untouched colours of b read as "rgb 0".
    a.model->setColor(2, tavo::Color::fromRgb(1));
    a.model->setHyperlink(true);
    a.model->setColor(0, tavo::Color::fromRgb(5));
    EXPECT_EQ(report(a, b), (Lines{label(u"label 2"), mine(u"rgb 5"), theirs(u"rgb 0"),  //
                                   label(u"label 3"), mine(u"rgb 1"), theirs(u"rgb 0"),  //
                                   label(u"IDS_PROP_HYPERLINK"), mine(u"yes"), theirs(u"no")}));
    // The object given to the item as the source of fixed texts is also the context it passes on
    // when a colour is described.
    EXPECT_EQ(comparer->describedWith, textsObject());
}

TEST_F(ItemComparisonTest, TextsAreComparedOnTheGivenLanguagesOnly) {
    Element a = addElement(kProcessingPointKind);
    Element b = addElement(kProcessingPointKind);
    a.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    b.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Одобрить"}}));
    // The first tooltip has a German text that the second lacks, so a language missing on one side
    // is covered as well as the differing Russian titles.
    a.model->setToolTip(texts({{u"en", u"Tip"}, {u"de", u"Hinweis"}}));
    b.model->setToolTip(texts({{u"en", u"Tip"}}));
    // With only English compared, "Approve" meets "Approve" and "Tip" meets "Tip"; the Russian and
    // German texts are not looked at, so the items are equal and the report is empty.
    const tavo::LocaleKeySet english{u"en"};
    EXPECT_TRUE(equal(a, b, english));
    EXPECT_TRUE(report(a, b, english).empty());
    // On every language the title and the tooltip differ; the title is compared as a
    // whole, not in the schema's main language ("en") only.
    EXPECT_FALSE(equal(a, b));
    // The tooltip rows come before the title rows. Each value line also repeats the languages that
    // agree, such as the English title, because it shows the whole text and not just the part that
    // differs.
    EXPECT_EQ(report(a, b),
              (Lines{label(u"label 11"), mine(u"\"en\" - \"Tip\", \"de\" - \"Hinweis\""), theirs(u"\"en\" - \"Tip\""),
                     label(u"standard label 5"), mine(u"\"en\" - \"Approve\", \"ru\" - \"Утвердить\""),
                     theirs(u"\"en\" - \"Approve\", \"ru\" - \"Одобрить\"")}));
}

// Covers the ways a pair of handlers can meet: two different names, the same name, a name on one
// side only, and names that differ in letter case.
TEST_F(ItemComparisonTest, EveryDifferingHandlerIsListedUnderItsEventTitle) {
    Element a = addElement(kActionPointKind);
    Element b = addElement(kActionPointKind);
    setHandler(a, 0, u"BeforeStartA");
    setHandler(b, 0, u"BeforeStartB");
    // Event 1 has the same handler on both sides and must leave no trace in the report, although
    // its neighbours do.
    setHandler(a, 1, u"Same");
    setHandler(b, 1, u"Same");
    setHandler(a, 3, u"Created");
    setHandler(b, 6, u"created");  // letter case counts
    setHandler(a, 6, u"Created");
    EXPECT_FALSE(equal(a, b));
    // Rows follow the event index, here 0, 3 and 6, and not the order of the calls above. A side
    // without a handler gets an empty value row, so each event listed still has three rows.
    EXPECT_EQ(report(a, b), (Lines{label(u"IDS_STR_COMPARE_EVENT_HANDLER: Before start"), mine(u"BeforeStartA"),
                                   theirs(u"BeforeStartB"),  //
                                   label(u"IDS_STR_COMPARE_EVENT_HANDLER: On create"), mine(u"Created"), theirs(u""),
                                   label(u"IDS_STR_COMPARE_EVENT_HANDLER: Interactive"), mine(u"Created"),
                                   theirs(u"created")}));
}

TEST_F(ItemComparisonTest, KeyedLabelsAreTheTextsOfTheModulesBundle) {
    // The table is shared beyond this test: texts set here would replace the bare keys that the
    // other tests expect as labels.
    tavo::TextTable::set("drafel", "IDS_STR_COMPARE_EVENT_HANDLER", u"Event handler");
    tavo::TextTable::set("drafel", "IDS_PROP_HYPERLINK", u"Hyperlink");
    Element a = addElement(kProcessingPointKind);
    Element b = addElement(kProcessingPointKind);
    setHandler(a, 0, u"Started");
    a.model->setHyperlink(true);
    // The handler label is put together from the table's text, a colon and the event's title,
    // while the hyperlink label is the table's text alone.
    EXPECT_EQ(report(a, b), (Lines{label(u"Event handler: Before start"), mine(u"Started"), theirs(u""),
                                   label(u"Hyperlink"), mine(u"yes"), theirs(u"no")}));
    // Reached even when the comparison above fails, because EXPECT_EQ does not leave the test.
    // With an ASSERT there, the texts could stay set for the tests that follow.
    tavo::TextTable::clear();
}

// Seven events against six make the items unequal by themselves. An empty report is therefore no
// proof of equality: a caller that needs the verdict has to ask isEqualTo.
TEST_F(ItemComparisonTest, ItemsWithDifferentEventCountsDifferButListNoHandlers) {
    Element action = addElement(kActionPointKind);           // seven events
    Element subprocess = addElement(kSubprocessPointKind);   // six
    EXPECT_FALSE(equal(action, subprocess));
    EXPECT_FALSE(equal(subprocess, action));
    EXPECT_TRUE(report(action, subprocess).empty());
    EXPECT_TRUE(report(subprocess, action).empty());

    // A handler on one side only would give three rows if the event counts matched. Here it gives
    // none, while the tab index, transparency and hyperlink are still listed as usual.
    setHandler(action, 0, u"Started");
    action.model->setTabIndex(2);
    subprocess.model->setTransparent(true);
    subprocess.model->setHyperlink(true);
    EXPECT_EQ(report(action, subprocess), (Lines{label(u"text 52"), mine(u"2"), theirs(u"-1"),  //
                                                 label(u"label 1"), mine(u"no"), theirs(u"yes"),  //
                                                 label(u"IDS_PROP_HYPERLINK"), mine(u"no"), theirs(u"yes")}));
}

// An item without the events interface is treated differently from one with another number of
// events: handlers drop out of the comparison, so the handler set on the action point does not
// make the pair unequal.
TEST_F(ItemComparisonTest, HandlersAreNotComparedWhenAnItemHasNoEvents) {
    Element action = addElement(kActionPointKind);
    Element branching = addElement(kBranchingPointKind);  // its model has no events
    setHandler(action, 0, u"Started");
    EXPECT_TRUE(equal(action, branching));
    // Asked from the side without events too, since either item may be the one that lacks them.
    EXPECT_TRUE(equal(branching, action));
    EXPECT_TRUE(report(action, branching).empty());
}

TEST_F(ItemComparisonTest, OnlyTwoBoundItemsCompareAndTheReportIsOnlyAppendedTo) {
    Element a = addElement(kProcessingPointKind);
    TextTestItem* unbound = nullptr;
    // The call fills in the raw pointer. The holder stays in scope for as long as unbound is used,
    // up to the last comparison with it.
    auto holder = newUnboundItem(unbound);
    // Three ways of not being a comparable item: no object at all, an object that is not a schema
    // item, and a schema item without a model.
    IUnknown* others[] = {nullptr, textsObject(), static_cast<ISchemaItem*>(unbound)};
    for (IUnknown* other : others) {
        EXPECT_FALSE(a.item->isEqualTo(other, comparerObject(), {}));
        // One row is there beforehand. It must survive a refused comparison, so the item may
        // neither clear the list nor add to it before it has checked the other object.
        Lines lines{label(u"kept")};
        a.item->listDifferences(other, comparerObject(), textsObject(), {}, lines);
        EXPECT_EQ(lines, Lines{label(u"kept")});
    }
    // The same refusal with the roles exchanged: here the item being asked is the one without a
    // model.
    EXPECT_FALSE(unbound->isEqualTo(static_cast<ISchemaItem*>(a.item), comparerObject(), {}));

    Element b = addElement(kProcessingPointKind);
    b.model->setTabIndex(4);
    Lines lines{label(u"kept")};
    a.item->listDifferences(static_cast<ISchemaItem*>(b.item), comparerObject(), textsObject(), {}, lines);
    // A real difference adds its three rows behind the one already there, so a caller can collect
    // several comparisons in one list.
    EXPECT_EQ(lines, (Lines{label(u"kept"), label(u"text 52"), mine(u"-1"), theirs(u"4")}));
}

TEST_F(ItemComparisonTest, AComparerThatCannotDescribeComparesButReportsNothing) {
    auto valuesOnly = tavo::InterfacePtr<ValueOnlyComparer>::adopt(com::makeObject<ValueOnlyComparer>());
    // Hides the fixture's function of the same name, so the calls below use this limited comparer.
    IUnknown* comparerObject = static_cast<IValueComparer*>(valuesOnly.get());
    Element a = addElement(kProcessingPointKind);
    Element b = addElement(kProcessingPointKind);
    EXPECT_TRUE(a.item->isEqualTo(static_cast<ISchemaItem*>(b.item), comparerObject, {}));
    b.model->setColor(0, tavo::Color::fromRgb(9));
    // Finding the difference needs only the value comparer.
    EXPECT_FALSE(a.item->isEqualTo(static_cast<ISchemaItem*>(b.item), comparerObject, {}));
    Lines lines;
    a.item->listDifferences(static_cast<ISchemaItem*>(b.item), comparerObject, textsObject(), {}, lines);
    // The colours differ, yet no rows appear: listing needs labels and value texts, which this
    // comparer cannot supply, and half-filled rows are not written.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(a.item->isEqualTo(static_cast<ISchemaItem*>(b.item), textsObject(), {}));
}

TEST_F(ItemComparisonTest, WithoutFixedTextsTheTabIndexLabelIsEmpty) {
    Element a = addElement(kDecorationKind);
    Element b = addElement(kDecorationKind);
    a.model->setTabIndex(3);
    Lines lines;
    // The comparer is passed a second time in the place of the fixed texts. It does not offer
    // IDifferenceTexts, so the label has no source, but the label row is still written and the
    // values keep their places behind it.
    a.item->listDifferences(static_cast<ISchemaItem*>(b.item), comparerObject(), comparerObject(), {}, lines);
    EXPECT_EQ(lines, (Lines{label(u""), mine(u"3"), theirs(u"-1")}));
}

// --- the value lines of multi-language texts -----------------------------------------

TEST(LocalStringDifferenceTest, EachLanguageInStoredOrderQuotedWithItsKey) {
    // Two texts and the line expected for each of them. The function under test adds only value
    // rows; the label is its caller's to write.
    struct Case {
        tavo::LocalWString first;
        tavo::LocalWString second;
        const char16_t* firstLine;
        const char16_t* secondLine;
    };
    // Adds the entries one by one, so the stored order is the order in which a case writes them.
    const auto of = [](std::initializer_list<tavo::LocalWString::Entry> entries) {
        tavo::LocalWString out;
        for (const auto& [language, text] : entries) out.setString(language, text);
        return out;
    };
    // Two empty texts still give two rows, both empty. The key "#" is printed like any other
    // language. The last case keeps the order ru, en, de instead of sorting it, and quotes inside
    // a text are not escaped: "q" with its own quotes ends up with two on each side.
    const Case cases[] = {
        {{}, {}, u"", u""},
        {of({{u"#", u"Plain"}}), {}, u"\"#\" - \"Plain\"", u""},
        {of({{u"ru", u"Б"}, {u"en", u"B"}, {u"de", u"C"}}), of({{u"en", u"\"q\""}}),
         u"\"ru\" - \"Б\", \"en\" - \"B\", \"de\" - \"C\"", u"\"en\" - \"\"q\"\""},
    };
    for (const Case& c : cases) {
        // The row placed first shows that the function appends and does not start the list anew.
        Lines lines{label(u"before")};
        appendLocalStringDifference(c.first, c.second, lines);
        EXPECT_EQ(lines, (Lines{label(u"before"), mine(c.firstLine), theirs(c.secondLine)}));
    }
}

}  // namespace
}  // namespace drafel::testing
