// The search session over a route map's search provider: forward with wrap-around,
// backward through the visited matches, item steps, replacing under one undo step,
// and the end of a replace-all run.
#include <string>
#include <vector>

#include "../search/SearchProviderFixture.h"
#include "documents/find/SearchSession.h"

namespace drafel::testing {
namespace {

using Texts = std::vector<std::string>;

class SearchSessionTest : public SearchProviderFixture {
  protected:
    // End points titled "x A", "x B", "x C", named A, B and C.
    void addThree() {
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            const std::int32_t id = addPoint(kEndPointKind);
            orsa::BasicString title(u"x ");
            title.append(name);
            setTitle(id, inTwoLanguages(title.c_str(), u""));
            element(id).setName(name);
        }
        show();
        owner.calls.clear();
    }
    void search(const char16_t* text, std::uint32_t flags) {
        session.setParameters(SearchParameters::forText(text, flags), texts.get());
    }
    // The code of the item the location names and its field ("A", "A Tooltip"), or "-".
    std::string at(const SearchLocation& location) {
        std::int32_t field = 0;
        std::uint32_t id = 0;
        orsa::BasicString rest;
        parseLocation(location, field, id, rest);
        if (field == 0) return "-";
        orsa::BasicString name;
        element(static_cast<std::int32_t>(id)).getName(name);
        const std::string code = orsa::toUtf8(name);
        return field == kTitleField ? code : code + " " + orsa::toUtf8(searchFieldName(field));
    }
    // Each find, what it stood on afterwards.
    Texts finds(int count) {
        Texts out;
        for (int i = 0; i < count; ++i) out.push_back(session.findNext() ? at(session.currentLocation()) : "none");
        return out;
    }
    std::size_t steps(const std::string& name) {
        return static_cast<std::size_t>(std::count(owner.calls.begin(), owner.calls.end(), "pushUndoSnapshot:" + name));
    }

    SearchSession session;
};

TEST_F(SearchSessionTest, ForwardWrapsAroundAndBackwardWalksTheVisitedMatches) {
    addThree();
    search(u"x", 0);
    EXPECT_EQ(finds(3), (Texts{"A", "B", "C"}));
    EXPECT_EQ(session.history().size(), 2u);
    EXPECT_EQ(finds(1), Texts{"A"});
    EXPECT_TRUE(session.history().empty()) << "a wrap-around starts the walk afresh";
    // Each match found is shown through the control.
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "goToItemByReference"), 4);

    session.reset();
    EXPECT_EQ(finds(3), (Texts{"A", "B", "C"}));
    search(u"x", kSearchBackward);
    EXPECT_EQ(finds(2), (Texts{"B", "A"}));
    // With nothing left to go back to, every match is collected anew.
    EXPECT_EQ(finds(4), (Texts{"C", "B", "A", "C"}));
    search(u"absent", kSearchBackward);
    session.reset();
    EXPECT_EQ(finds(1), Texts{"none"});
    search(u"absent", 0);
    EXPECT_EQ(finds(1), Texts{"none"});
}

TEST_F(SearchSessionTest, ItemStepsSkipTheFurtherMatchesOfTheStartItem) {
    addThree();
    point(elements[0]->getId()).setToolTip(inTwoLanguages(u"x tip", u""));
    search(u"x", 0);
    EXPECT_EQ(finds(2), (Texts{"A", "A Tooltip"}));
    session.reset();
    EXPECT_EQ(finds(1), Texts{"A"});
    search(u"x", kSearchItemSteps);
    EXPECT_EQ(finds(3), (Texts{"B", "C", "A"}));
    // One match only: the find comes back to it and answers true.
    search(u"x C", kSearchItemSteps);
    session.reset();
    EXPECT_EQ(finds(2), (Texts{"C", "C"}));
}

TEST_F(SearchSessionTest, AFindWithItemStepsEndsWhereTheStartNoLongerMatches) {
    // Both matches lie in the start item, whose title no longer matches: the find
    // walks the route map once more and ends on a match of that item.
    addThree();
    const std::int32_t a = elements[0]->getId();
    point(a).setToolTip(inTwoLanguages(u"y tip", u""));
    search(u"y", 0);
    setTitle(a, inTwoLanguages(u"y A", u""));
    EXPECT_EQ(finds(1), Texts{"A"});
    setTitle(a, inTwoLanguages(u"z A", u""));
    search(u"y", kSearchItemSteps);
    EXPECT_EQ(finds(1), Texts{"A Tooltip"});
}

TEST_F(SearchSessionTest, AReplaceWithItemStepsIsOneStepForTheMatchesOfOneItem) {
    addThree();
    const std::int32_t a = elements[0]->getId();
    point(a).setToolTip(inTwoLanguages(u"x tip", u""));
    search(u"x", kSearchItemSteps);
    bool done = true;
    // Without a current match a replace only finds the first one.
    EXPECT_TRUE(session.replace(u"y", 0, done));
    EXPECT_FALSE(done);
    EXPECT_EQ(at(session.currentLocation()), "A");
    EXPECT_EQ(title(a), "x A");
    owner.calls.clear();

    EXPECT_TRUE(session.replace(u"y", 0, done));
    EXPECT_EQ(title(a), "y A");
    tavo::LocalWString tip;
    point(a).getToolTip(tip);
    EXPECT_EQ(orsa::toUtf8(tip.getString(u"en")), "y tip");
    EXPECT_EQ(title(elements[1]->getId()), "x B") << "it stops at the first match of another item";
    EXPECT_EQ(at(session.currentLocation()), "B");
    EXPECT_EQ(steps("IDS_UNDO_CHANGE_REPLACE"), 1u);
    EXPECT_EQ(steps("IDS_UNDO_CHANGE_ITEM_TITLE") + steps("IDS_UNDO_CHANGE_TOOLTIP"), 0u);
    // The provider makes its own steps again afterwards.
    replace(orsa::toUtf8(session.currentLocation()).c_str(), u"x", u"z");
    EXPECT_EQ(steps("IDS_UNDO_CHANGE_ITEM_TITLE"), 1u);
}

TEST_F(SearchSessionTest, ReplaceAllEndsWhenItComesBackToWhereItBegan) {
    addThree();
    search(u"x", kSearchItemSteps);
    ASSERT_EQ(finds(2), (Texts{"A", "B"}));
    session.beginReplaceAll();
    bool done = false;
    int calls = 0;
    while (session.replace(u"y", 1, done) && !done && ++calls < 20) {
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(title(elements[0]->getId()), "y A");
    EXPECT_EQ(title(elements[1]->getId()), "y B");
    EXPECT_EQ(title(elements[2]->getId()), "y C");
    EXPECT_EQ(steps("IDS_UNDO_CHANGE_REPLACE"), 3u) << "each replaced item is a step of its own";
}

TEST_F(SearchSessionTest, ReplaceAllEndsAtItsSecondWrapAroundWhenTheReplacementKeepsMatching) {
    addThree();
    search(u"x", 0);
    session.beginReplaceAll();
    bool done = false;
    int calls = 0;
    while (session.replace(u"xx", 1, done) && !done && ++calls < 20) {
    }
    EXPECT_TRUE(done);
    EXPECT_LT(calls, 20);
    EXPECT_EQ(title(elements[0]->getId()), "xx A") << "one full walk replaces each match once";
    EXPECT_EQ(title(elements[2]->getId()), "xx C");
}

}  // namespace
}  // namespace drafel::testing
