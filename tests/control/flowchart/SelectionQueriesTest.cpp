// The rubber band's selection, and the counting questions about the selection.
#include <algorithm>
#include <string>
#include <vector>

#include "KeyboardFixture.h"
#include "LookupFixture.h"

namespace drafel::testing {
namespace {

// Four items, of which b and c share group 7 while lying far apart, so that a band can enclose one
// of them without touching the other.
class RubberBandSelectionTest : public KeyboardFixture {
  protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        addAt("a", {20, 20, 60, 50});
        addAt("b", {100, 20, 140, 50}, -1, 7);
        addAt("c", {100, 200, 140, 230}, -1, 7);
        addAt("d", {200, 100, 260, 140});
    }
    std::vector<std::string> selectedNames() {
        std::vector<std::string> names;
        // Membership is asked for each named item and the names are sorted, so the order of
        // selecting plays no part in the comparison.
        for (const auto& [name, item] : named)
            if (control->isInSelection(item)) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(RubberBandSelectionTest, ItemsWhollyInsideAreTakenWithTheirWholeGroups) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        tavo::Rect band;
        Names selected;
    };
    // Item a spans 20 to 60 across: a band ending at 70 encloses it, one ending at 50 cuts through
    // it and takes nothing. The band from 90,10 to 150,60 encloses only b, and c at 200 down comes
    // in through the group.
    const std::vector<Case> cases = {
        {"one item inside", {10, 10, 70, 60}, {"a"}},
        {"an item only crossed", {10, 10, 50, 60}, {}},
        {"one group member inside takes the member outside too", {90, 10, 150, 60}, {"b", "c"}},
        {"everything", {0, 0, 400, 300}, {"a", "b", "c", "d"}},
        {"nothing there", {300, 250, 320, 270}, {}},
    };
    for (const Case& c : cases) {
        // Each band starts from another selection: the band replaces it.
        control->clearSelection();
        // If the band added to the selection instead of replacing it, d would turn up in the cases
        // that do not expect it.
        control->addToSelection(item("d"));
        control->selectItemsInRect(c.band);
        EXPECT_EQ(selectedNames(), c.selected) << c.name;
        if (c.selected.empty()) {
            // An empty result must also leave no current item behind, or d could stay current
            // without being selected.
            EXPECT_EQ(control->currentItemId, -1) << c.name;
        }
    }
}

TEST_F(RubberBandSelectionTest, ABandAtTheScrolledViewSelectsWhatIsShownThere) {
    makeScrollable();
    control->scrollPos = {100, 0};
    control->updateScrollBars();
    // Updating the scroll bars may move the position back when everything fits, and the band would
    // then be tested against an unscrolled view.
    ASSERT_EQ(control->scrollPos, (tavo::Point{100, 0}));
    // "d" lies at client x 100..160 now.
    control->selectItemsInRect({90, 90, 170, 150});
    // The band covers 190 to 270 across in the schema, around d at 200 to 260. Taken without the
    // scroll it would enclose no item at all.
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"d"}));
}

class SelectionCountsTest : public LookupFixture {
  protected:
    // A branching point: the kind the exit count looks for.
    class BranchingPoint : public ScriptedRoutePoint {
      public:
        std::int32_t getPointKind() override { return 7; }
    };

    // Only the beginning of the line is linked, as the exits are found by where a line starts; a
    // beginId of -1 leaves it unattached.
    ScriptedLine& lineFrom(const std::string& name, std::int32_t id, std::int32_t beginId, bool decorative = false) {
        auto& line = make<ScriptedLine>(name, id);
        line.begin = LineEndLink{beginId, 4};
        line.decorative = decorative;
        return line;
    }
    // Replaces the whole selection, in the order given.
    void select(std::initializer_list<ScriptedShape*> chosen) {
        control->selection.clear();
        for (ScriptedShape* shape : chosen) control->selection.emplace_back(face(*shape));
    }
};

TEST_F(SelectionCountsTest, ShapesDecorativeLinesAndConnectionLinesAreCountedApart) {
    auto& a = make("a", 1);
    auto& b = make<ScriptedRoutePoint>("b", 2);
    auto& drawn = lineFrom("drawn", 3, -1, true);
    auto& connection = lineFrom("connection", 4, 2);
    select({&a, &b, &drawn, &connection});
    // The shapes are a and b. The second count adds the decorative line, which makes 3, and leaves
    // out the connection.
    EXPECT_EQ(control->countSelectedShapes(), 2);
    EXPECT_EQ(control->countSelectedNonConnectionItems(), 3);

    struct Case {
        const char* name;
        std::vector<ScriptedShape*> chosen;
        std::int32_t answer;
    };
    // A decorative line with no start still answers 1, while a plain shape answers 0 just as an
    // empty selection does.
    const std::vector<Case> cases = {
        {"a plain shape", {&a}, 0},
        {"a route point", {&b}, 1},
        {"a line", {&drawn}, 1},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        control->selection.clear();
        for (ScriptedShape* shape : c.chosen) control->selection.emplace_back(face(*shape));
        EXPECT_EQ(control->selectionHasLineOrRoutePoint(), c.answer) << c.name;
    }
}

TEST_F(SelectionCountsTest, ABranchExitCountsOnlyWhenItsBranchingPointHasAnotherExit) {
    make<BranchingPoint>("fork", 10);
    make<BranchingPoint>("lone", 20);
    make<ScriptedRoutePoint>("action", 30);
    auto& left = lineFrom("left", 11, 10);
    auto& right = lineFrom("right", 12, 10);
    auto& only = lineFrom("only", 21, 20);
    auto& fromAction = lineFrom("fromAction", 31, 30);
    // Gives the action a second exit, so that its line is left out for the kind of its point and
    // not for being the only one.
    lineFrom("fromActionToo", 32, 30);
    auto& free = lineFrom("free", 40, -1);
    select({&left, &right, &only, &fromAction, &free});
    // These are left and right. The line from "lone" has no sibling, "fromAction" starts at a
    // point of another kind, and "free" starts nowhere.
    EXPECT_EQ(control->countSelectedBranchExits(), 2);
}

}  // namespace
}  // namespace drafel::testing
