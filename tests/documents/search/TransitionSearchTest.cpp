// The control's find and replace over a route map with a real switch point: its
// transitions' matches come in the point's place among the fields, behind its
// "Transition/" part, and their replacements and showing go to the point.
#include <string>
#include <vector>

#include "../../routepoints/KindsFixture.h"
#include "interfaces/ISearchableTexts.h"
#include "interfaces/InterfaceQueries.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "routepoints/SwitchPointItem.h"

namespace drafel::testing {
namespace {

using Texts = std::vector<std::string>;

// Searches a flowchart that holds two items titled "Approve", an action and a switch point whose
// transitions 0 and 1 have the codes "Start" and "Approved". SetUp places the items and asks the
// point for its transitions and the control for its searchable texts. The test first collects
// match locations with walk, then hands one of them back to showLocation and replaceAt, so the
// same location string has to work for finding, showing and replacing.
class TransitionSearchTest : public KindsFixture {
  protected:
    void SetUp() override {
        KindsFixture::SetUp();
        action = place(kActionPointKind, {20, 20, 120, 80});
        point = place(kSwitchPointKind, {200, 100, 280, 200});
        ASSERT_TRUE(action && point);
        tavo::LocalWString title;
        title.setString(u"en", u"Approve");
        modelOfItem(action.get())->setTitleText(title);
        modelOfItem(point.get())->setTitleText(title);
        transitions = tavo::queryInterface<ISwitchPointTransitions>(point.get());
        ASSERT_TRUE(transitions->setTransitionCode(0, u"Start"));
        ASSERT_TRUE(transitions->setTransitionCode(1, u"Approved"));
        texts = tavo::queryInterface<ISearchableTexts>(controlIdentity(*control));
    }
    std::string at(const tavo::InterfacePtr<ISchemaItem>& item, const char* part) {
        return "Point/" + std::to_string(item->getId()) + "/" + part;
    }
    Texts walk(const char16_t* text) {
        const SearchParameters parameters = SearchParameters::forText(text, 0);
        Texts out;
        orsa::BasicString location;
        if (!texts->nextLocation(parameters, location)) return out;
        // location is both the place to go on from and the result of each step. The limit of 20
        // makes a search that never ends fail the comparison instead of hanging the test.
        do out.push_back(orsa::toUtf8(location));
        while (texts->matchAt(parameters, location, location) && out.size() < 20);
        return out;
    }

    tavo::InterfacePtr<ISchemaItem> action, point;
    tavo::InterfacePtr<ISwitchPointTransitions> transitions;
    tavo::InterfacePtr<ISearchableTexts> texts;
};

TEST_F(TransitionSearchTest, TransitionMatchesFollowThePointsCodeBehindItsTransitionPart) {
    // Transition 0 is missing from the list because its code "Start" does not contain "Appro".
    EXPECT_EQ(walk(u"Appro"), (Texts{at(action, "Title/en:2"), at(point, "Title/en:2"),
                                     at(point, "Transition/1/Code/")}));
    texts->showLocation(orsa::fromUtf8(at(point, "Transition/1/Code/")));
    auto* shown = static_cast<SwitchPointItem*>(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(point.get()).get()));
    EXPECT_EQ(shown->selectedTransition(), 1);
    ASSERT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(control->selection.front()->getId(), point->getId());

    // SetUp's edits may already have left steps, so the replacement is measured against this count
    // and must add exactly one.
    const std::size_t steps = control->undoCount();
    texts->replaceAt(SearchParameters::forText(u"Approved", 0), orsa::fromUtf8(at(point, "Transition/1/Code/")),
                     u"Agreed", 0);
    EXPECT_EQ(orsa::toUtf8(transitions->getTransitionCode(1)), "Agreed");
    EXPECT_EQ(control->undoCount(), steps + 1) << "the point's own step";
}

}  // namespace
}  // namespace drafel::testing
