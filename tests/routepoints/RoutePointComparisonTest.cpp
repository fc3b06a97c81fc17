// The route point's part of the comparison of two items and of the difference report,
// with the sub-process point's business process and the switch point's transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/class_factory.h"
#include "services/configuration_support.h"

#include "foundation/Module.h"
#include "routepoints/SwitchPointComparison.h"

#include "../items/texts/ComparisonFakes.h"
#include "RoutePointFixture.h"

namespace drafel::testing {
namespace {

// A switch point whose transitions are a list of its own.
class TestSwitchPoint : public TestRoutePoint, public ISwitchPointTransitions {
  public:
    // The map names the added interface and then chains to the base's map, so a query finds the
    // transitions as well as everything a plain test point answers. The closing entry ends the
    // search.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<TestSwitchPoint, ISwitchPointTransitions>(),
                                                  com::chain<TestSwitchPoint, TestRoutePoint>(), com::endOfMap()};
        return map;
    }
    struct Transition {
        orsa::BasicString code;
        tavo::LocalWString title;
        tavo::Color colour;
    };
    // Public because tests fill it directly; the interface's own calls for adding and changing
    // transitions do nothing here.
    std::vector<Transition> transitions;

    std::uint32_t getTransitionCount() override { return static_cast<std::uint32_t>(transitions.size()); }
    std::int32_t addTransition(const schemamodel::SwitchTransition&, bool) override { return -1; }
    bool selectTransitionAt(const tavo::Point&) override { return false; }
    // The getters use at(), so an index beyond the list throws and does not read past its end.
    orsa::BasicString getTransitionCode(std::uint32_t i) override { return transitions.at(i).code; }
    bool setTransitionCode(std::uint32_t, const orsa::BasicString&) override { return false; }
    tavo::LocalWString getTransitionTitle(std::uint32_t i) override { return transitions.at(i).title; }
    void setTransitionTitle(std::uint32_t, const tavo::LocalWString&) override {}
    void getTransitionBackColor(std::uint32_t i, tavo::Color& colour) override { colour = transitions.at(i).colour; }
    void setTransitionBackColor(std::uint32_t, const tavo::Color&) override {}

    // As a switch point compares: the route point first, then the transitions.
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override {
        // A difference in the route point's own data settles the answer, and the transitions are
        // then not looked at.
        return RoutePointItem::isEqualTo(other, comparer, languages) &&
               switchTransitionsEqual(*this, other, comparer, languages);
    }
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override {
        // Equal items must add nothing, so equality is asked first. It goes by position while the
        // listing goes by code, so two points can be unequal here and still end with no lines.
        if (isEqualTo(other, comparer, languages)) return;
        RoutePointItem::listDifferences(other, comparer, context, languages, lines);
        listSwitchTransitionDifferences(*this, other, comparer, context, languages, lines);
    }
};

// The fixture makes every point a TestSwitchPoint, whatever its kind. The other kinds simply have
// an empty transition list, which leaves the comparison to the route point's own part.
class RoutePointComparisonTest : public RoutePointFixtureOf<TestSwitchPoint> {
  protected:
    // The recorder is one object shared by all tests. It is reset before each of them, so that
    // calls made by an earlier test are not counted.
    RoutePointComparisonTest() { platform::ConfigurationSupportRecorder::instance().reset(); }

    // The cast picks the base through which the second point is passed on as an IUnknown.
    bool equal(TestRoutePoint& a, TestRoutePoint& b) {
        return a.isEqualTo(static_cast<ISchemaItemBase*>(&b), comparerHolder.get(), languages);
    }
    // The first point is the one asked and the second is the other. Where values are listed, kind
    // 2 holds the first point's value and kind 3 the second's, so swapping the arguments swaps the
    // two.
    std::vector<DifferenceLine> differences(TestRoutePoint& a, TestRoutePoint& b) {
        std::vector<DifferenceLine> lines;
        a.listDifferences(static_cast<ISchemaItemBase*>(&b), comparerHolder.get(),
                          static_cast<IDifferenceTexts*>(texts.get()), languages, lines);
        return lines;
    }
    // The result is null for a model without addressing data. The tests use it without checking,
    // so it should be asked only of kinds that have such data, as the action point does.
    tavo::InterfacePtr<IAddressingModel> addressing(TestRoutePoint& point) {
        tavo::InterfacePtr<IUnknown> model;
        point.getModel(model);
        return tavo::queryInterface<IAddressingModel>(model.get());
    }
    static DifferenceLine line(std::int32_t kind, const orsa::BasicString& text) { return {kind, text}; }
    static DifferenceLine line(std::int32_t kind, const char16_t* text) { return {kind, orsa::BasicString(text)}; }

    // makeObject returns a reference that the caller owns, and adopt takes it over without
    // counting another. The fakes therefore go when the fixture does.
    tavo::InterfacePtr<IValueComparer> comparerHolder =
        tavo::InterfacePtr<IValueComparer>::adopt(com::makeObject<FakeComparer>());
    tavo::InterfacePtr<FakeDifferenceTexts> texts =
        tavo::InterfacePtr<FakeDifferenceTexts>::adopt(com::makeObject<FakeDifferenceTexts>());
    tavo::LocaleKeySet languages = tavo::LocaleKeySet::all();
};

TEST_F(RoutePointComparisonTest, ABorderTypeDifferenceIsListedAsTheLineStyleWithANote) {
    TestRoutePoint& a = addPoint(kEndPointKind);
    TestRoutePoint& b = addPoint(kEndPointKind);
    EXPECT_TRUE(equal(a, b));
    EXPECT_TRUE(differences(a, b).empty());
    b.setBorder({2, 1});
    EXPECT_FALSE(equal(a, b));
    // A caption has kind 0 and the note under it kind 1. The note's text comes from the fake
    // texts, so only the caption depends on the module's resources.
    EXPECT_EQ(differences(a, b),
              (std::vector<DifferenceLine>{line(0, loadModuleText("IDS_LINE_STYLE")), line(1, u"note 0")}));
}

TEST_F(RoutePointComparisonTest, ActionPointExplanationsThatDifferInCaseAreUnequalAndListedAsValues) {
    TestRoutePoint& a = addPoint(kActionPointKind);
    TestRoutePoint& b = addPoint(kActionPointKind);
    a.setExplanation(u"Manager");
    b.setExplanation(u"manager");
    EXPECT_FALSE(equal(a, b));
    EXPECT_EQ(differences(a, b),
              (std::vector<DifferenceLine>{line(0, loadModuleText("IDS_STR_EXPLANATION_CAPS")), line(2, u"Manager"),
                                           line(3, u"manager")}));
    // The explanations are made equal again first, so that the next report can hold nothing but
    // group addressing.
    b.setExplanation(u"Manager");
    addressing(b)->setGroupAddressing(true);
    EXPECT_FALSE(equal(a, b));
    EXPECT_EQ(differences(a, b),
              (std::vector<DifferenceLine>{line(0, loadModuleText("IDS_STR_GROUP_ADDRESSING")), line(1, u"note 0")}));
}

// The kind tested is this point's: an entry point lists nothing of the addressing
// data or the task that the other point holds, while an action point does.
TEST_F(RoutePointComparisonTest, AnEntryPointIgnoresTheAddressingDataAndTheTask) {
    TestRoutePoint& entry = addPoint(kEntryPointKind);
    TestRoutePoint& action = addPoint(kActionPointKind);
    TestRoutePoint& plainAction = addPoint(kActionPointKind);
    action.setExplanation(u"Who");
    addressing(action)->setGroupAddressing(true);
    action.setTaskDescription(u"Task");
    // The entry point gets a task of its own too, so the two tasks differ and are still not
    // listed.
    entry.setTaskDescription(u"Another");
    const orsa::BasicString captions[] = {loadModuleText("IDS_STR_EXPLANATION_CAPS"),
                                          loadModuleText("IDS_STR_GROUP_ADDRESSING"),
                                          loadModuleText("IDS_REPORT_TASKDESCRIPTION")};
    // Counts only caption lines with one of the three texts. Points of different kinds may differ
    // in other ways as well, and such lines must not disturb the result.
    const auto captionsListed = [&](const std::vector<DifferenceLine>& lines) {
        int n = 0;
        for (const DifferenceLine& l : lines)
            for (const orsa::BasicString& caption : captions) n += l.kind == 0 && l.text == caption;
        return n;
    };
    EXPECT_EQ(captionsListed(differences(entry, action)), 0);
    // The same action point is now compared from a plain one, and all three captions appear:
    // explanation, group addressing and task. This shows that the 0 above is not due to captions
    // that could never match.
    EXPECT_EQ(captionsListed(differences(plainAction, action)), 3);
}

// The result depends on how many classes are registered in the configuration support category.
// With exactly one, that class compares and lists the processes; with none or with two, the
// processes count as equal and no support class is called.
class BusinessProcessComparisonTest : public RoutePointComparisonTest {
  protected:
    void setProcesses(TestRoutePoint& a, TestRoutePoint& b) {
        // The ids differ only in the last digit, which is enough for the two references to be
        // different processes.
        constexpr GUID first = com::guid("11111111-0000-0000-0000-000000000001");
        constexpr GUID second = com::guid("11111111-0000-0000-0000-000000000002");
        // The pairs hold addresses, so the loop works on the callers' points and gives each its
        // own id.
        for (auto [point, id] : {std::pair{&a, first}, std::pair{&b, second}}) {
            tavo::InterfacePtr<IUnknown> model;
            point->getModel(model);
            // Both points must be sub-process points: the model is asked for that kind's interface
            // and used without a check.
            tavo::queryInterface<ISubprocessPointModel>(model.get())->setBusinessProcess(id);
        }
    }
    std::size_t supportCalls() { return platform::ConfigurationSupportRecorder::instance().calls.size(); }
    void registerSecondSupportClass() {
        // The class behind this record is only a test point and offers no support. What counts is
        // the category in the record, which makes it the second class found there.
        IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<TestRoutePoint>);
        ClassRegistration record;
        record.clsid = com::guid("22222222-0000-0000-0000-000000000001");
        record.categories = {IConfigurationSupport::iid};
        record.moduleName = "comparison tests";
        process->registerClass(record, factory);
        // Gives back the reference that makeObject returned, once the registration has been made.
        factory->Release();
    }
    void revokeSupportClass() {
        // The class is found by its id, and its registration is then revoked by the cookie, which
        // names one registration and not the class.
        for (const ClassRegistration& r : process->registrations())
            if (r.clsid == platform::kConfigurationSupportClass) process->revokeClass(r.cookie);
    }
};

TEST_F(BusinessProcessComparisonTest, OneSupportClassComparesAndListsTheBusinessProcesses) {
    TestRoutePoint& a = addPoint(kSubprocessPointKind);
    TestRoutePoint& b = addPoint(kSubprocessPointKind);
    setProcesses(a, b);
    EXPECT_FALSE(equal(a, b));
    differences(a, b);
    const auto& recorder = platform::ConfigurationSupportRecorder::instance();
    EXPECT_EQ(recorder.callsOf("compareBusinessProcesses").size(), 1u);
    EXPECT_EQ(recorder.callsOf("listBusinessProcessDifferences").size(), 1u);
}

TEST_F(BusinessProcessComparisonTest, TwoSupportClassesCompareNoBusinessProcess) {
    TestRoutePoint& a = addPoint(kSubprocessPointKind);
    TestRoutePoint& b = addPoint(kSubprocessPointKind);
    setProcesses(a, b);
    // The process ids still differ, so the equality below can only come from leaving them out. The
    // zero calls show that neither of the two classes was asked in place of the other.
    registerSecondSupportClass();
    EXPECT_TRUE(equal(a, b));
    EXPECT_TRUE(differences(a, b).empty());
    EXPECT_EQ(supportCalls(), 0u);
}

TEST_F(BusinessProcessComparisonTest, WithoutAnySupportClassTheReferencesAreIgnored) {
    TestRoutePoint& a = addPoint(kSubprocessPointKind);
    TestRoutePoint& b = addPoint(kSubprocessPointKind);
    setProcesses(a, b);
    // With the class gone the differing ids have no one to compare them, and that must give
    // equality, not an error.
    revokeSupportClass();
    EXPECT_TRUE(equal(a, b));
    EXPECT_TRUE(differences(a, b).empty());
    EXPECT_EQ(supportCalls(), 0u);
}

class SwitchPointComparisonTest : public RoutePointComparisonTest {
  protected:
    TestSwitchPoint& addSwitch(std::vector<TestSwitchPoint::Transition> transitions) {
        // The cast holds because this fixture is built on TestSwitchPoint, so addPoint creates
        // that type for each kind.
        auto& point = static_cast<TestSwitchPoint&>(addPoint(kSwitchPointKind));
        point.transitions = std::move(transitions);
        return point;
    }
    static tavo::LocalWString title(const char16_t* text) {
        tavo::LocalWString t;
        // Only the English text is set, so titles made here can differ in one language alone.
        t.setString(u"en", text);
        return t;
    }
};

TEST_F(SwitchPointComparisonTest, TransitionsAreComparedByPositionAndListedByCode) {
    const TestSwitchPoint::Transition one{u"One", title(u"first"), {}}, two{u"Two", title(u"second"), {}};
    TestSwitchPoint& a = addSwitch({one, two});
    TestSwitchPoint& same = addSwitch({one, two});
    // The same two transitions in the other order: position 0 compares "One" with "Two" and makes
    // the points unequal, while the listing finds each code in the other point with the same title
    // and colour.
    TestSwitchPoint& swapped = addSwitch({two, one});
    EXPECT_TRUE(equal(a, same));
    EXPECT_FALSE(equal(a, swapped));
    EXPECT_TRUE(differences(a, swapped).empty()) << "matched by code, nothing differs";
    // Two empty lists are equal, so a switch point needs no transitions to be compared.
    EXPECT_TRUE(equal(addSwitch({}), addSwitch({})));
}

TEST_F(SwitchPointComparisonTest, ARenamedCodeListsTheNewCodeFirstThenTheOld) {
    TestSwitchPoint& a = addSwitch({{u"Old", title(u"t"), {}}});
    TestSwitchPoint& b = addSwitch({{u"New", title(u"t"), {}}});
    EXPECT_FALSE(equal(a, b));
    // Each code found in only one point gives three lines, with its text between two empty ones.
    // The other point's "New" comes before this point's "Old", although the old code belongs to
    // the point that is asked.
    EXPECT_EQ(differences(a, b), (std::vector<DifferenceLine>{line(0, u""), line(0, u"New text 9"), line(0, u""),
                                                              line(0, u""), line(0, u"Old text 8"), line(0, u"")}));
}

TEST_F(SwitchPointComparisonTest, ADifferentTitleOrColourOfOneCodeIsListedUnderIt) {
    tavo::Color red, blue;
    // The channels lie in the number with red lowest, so red is 255 and blue is 0xFF0000, which is
    // 16711680.
    red.rgb = 0xFF;
    blue.rgb = 0xFF0000;
    TestSwitchPoint& a = addSwitch({{u"Go", title(u"here"), red}});
    TestSwitchPoint& b = addSwitch({{u"Go", title(u"there"), blue}});
    const auto lines = differences(a, b);
    // Two groups of six lines are expected, one for the title at 0 to 5 and one for the colour at
    // 6 to 11. The size is asserted because the checks below index into the list and would run
    // past a shorter one.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], line(0, u"Go"));
    EXPECT_EQ(lines[2], line(0, u"standard label 5"));
    // For the title only the kinds are checked: 2 for this point's value and 3 for the other's.
    // The colour lines below check the text as well.
    EXPECT_EQ(lines[3].kind, 2);
    EXPECT_EQ(lines[4].kind, 3);
    EXPECT_EQ(lines[7], line(0, u"Go"));
    EXPECT_EQ(lines[8], line(0, u"label 2"));
    EXPECT_EQ(lines[9], line(2, u"rgb 255"));
    EXPECT_EQ(lines[10], line(3, numbered("rgb ", 0xFF0000)));
}

}  // namespace
}  // namespace drafel::testing
