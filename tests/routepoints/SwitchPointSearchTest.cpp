// Find and replace over a switch point's transitions, on a placed point with three
// transitions: codes "Start", "Approve", "Reapprove" and titles in English (the
// second also in Russian).
#include "KindsFixture.h"

#include <string>
#include <vector>

#include "services/search_recorders.h"

#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISearchableTexts.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "routepoints/SwitchPointItem.h"

namespace drafel::testing {
namespace {

// These tests find, step through, replace, list and show a switch point's texts through
// ISearchableTexts. A text is addressed by a location such as "1/Title/en:17", which holds the
// transition's index, the field and, for a match in a title, the language and a position. SetUp()
// places the point and fills its transitions; a test then passes search parameters and a location
// and reads the outcome back with code(), title() and the control's undo count, compared with
// `steps`. The conversion here turns lists of locations into plain strings that can be compared
// with literals.
std::vector<std::string> utf8(const std::vector<orsa::BasicString>& texts) {
    std::vector<std::string> out;
    for (const auto& text : texts) out.push_back(orsa::toUtf8(text));
    return out;
}

class SwitchPointSearchTest : public KindsFixture {
  protected:
    void SetUp() override {
        KindsFixture::SetUp();
        item = place(kSwitchPointKind, {100, 100, 180, 200});
        ASSERT_TRUE(item);
        // The concrete object is reached through its base interface because the selected
        // transition is read from the class itself.
        point = static_cast<SwitchPointItem*>(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(item.get()).get()));
        transitions = tavo::queryInterface<ISwitchPointTransitions>(item.get());
        texts = tavo::queryInterface<ISearchableTexts>(item.get());
        ASSERT_TRUE(texts);
        // The texts are chosen for the search "appr": the first transition has no match, the
        // second has two in its title and one in its code, and the third has one in its code,
        // inside a longer word.
        const char16_t* codes[] = {u"Start", u"Approve", u"Reapprove"};
        const char16_t* titles[] = {u"Begin", u"Approve, then approve", u"Later"};
        for (std::uint32_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(transitions->setTransitionCode(i, codes[i]));
            tavo::LocalWString title;
            title.setString(u"en", titles[i]);
            if (i == 1) title.setString(u"ru", u"Одобрить");
            // The title is written after the code, so it stands as given whatever setting the code
            // did to the title.
            transitions->setTransitionTitle(i, title);
        }
        // Taken last, because placing the point and filling it may record steps of their own.
        // Tests compare against this number and not against zero.
        steps = control->undoCount();
    }
    // With 0 as the second argument the case of letters is ignored: "appr" finds "Approve".
    static SearchParameters lookFor(const char16_t* text) { return SearchParameters::forText(text, 0); }
    std::string code(std::uint32_t i) { return orsa::toUtf8(transitions->getTransitionCode(i)); }
    std::string title(std::uint32_t i, const char16_t* language = u"en") {
        return orsa::toUtf8(transitions->getTransitionTitle(i).getString(language));
    }
    // The location after `from`, or "none".
    std::string after(const SearchParameters& parameters, const char16_t* from) {
        // `next` is looked at only when matchAt() answers true; otherwise the result is the word
        // "none", which cannot be mistaken for a location.
        orsa::BasicString next;
        return texts->matchAt(parameters, from, next) ? orsa::toUtf8(next) : "none";
    }

    tavo::InterfacePtr<ISchemaItem> item;
    SwitchPointItem* point = nullptr;
    tavo::InterfacePtr<ISwitchPointTransitions> transitions;
    tavo::InterfacePtr<ISearchableTexts> texts;
    std::size_t steps = 0;
};

// The searcher's key of a title's match counts the units after the match.
TEST_F(SwitchPointSearchTest, MatchesComeTitleFirstThenCodeTransitionByTransition) {
    const SearchParameters appr = lookFor(u"appr");
    auto results = tavo::InterfacePtr<platform::SearchResultTree>::adopt(com::makeObject<platform::SearchResultTree>());
    texts->collectResults(appr, results.get());
    // "Approve, then approve" has 21 units. The first "appr" ends at 4 and leaves 17, the second
    // starts at 14, ends at 18 and leaves 3, which gives en:17 and en:3 in reading order.
    EXPECT_EQ(utf8(results->matchLocations()),
              (std::vector<std::string>{"1/Title/en:17", "1/Title/en:3", "1/Code/", "2/Code/"}));
    ASSERT_EQ(results->entries().size(), 6u) << "a title and a code entry per transition";
    // Nothing is left open, so every entry that the point opened in the tree was closed again.
    EXPECT_EQ(results->openCount(), 0u);
    // Two entries are made per transition even where nothing matches, so transition i has its
    // title at 2 * i and its code at 2 * i + 1: entries 2 and 3 belong to transition 1.
    const auto& codeEntry = results->entries()[3];
    EXPECT_EQ(orsa::toUtf8(codeEntry.location), "1/Code/");
    // ".<transition>[1].<field>", appended in order.
    const auto fieldPath = [](const char* field) {
        std::string path = ".";
        path += text("IDS_STR_DEF_TRANSITION_TITLE");
        path += "[1].";
        path += text(field);
        return path;
    };
    EXPECT_EQ(orsa::toUtf8(codeEntry.description), fieldPath("IDS_STR_ITEM_CODE"));
    EXPECT_EQ(orsa::toUtf8(results->entries()[2].description), fieldPath("IDS_STR_ITEM_TEXT"));
    ASSERT_EQ(codeEntry.items.size(), 1u);
    EXPECT_EQ(orsa::toUtf8(codeEntry.items[0].text), "Approve");

    orsa::BasicString first;
    ASSERT_TRUE(texts->nextLocation(appr, first));
    EXPECT_EQ(orsa::toUtf8(first), "1/Title/en:17");
    EXPECT_EQ(after(appr, u"1/Title/en:17"), "1/Title/en:3") << "the same title first";
    EXPECT_EQ(after(appr, u"1/Title/en:3"), "1/Code/") << "then the same transition's code";
    EXPECT_EQ(after(appr, u"1/Code/"), "2/Code/") << "then the next transition";
    EXPECT_EQ(after(appr, u"2/Code/"), "none");
    // The starting location need not be a match itself. "0/Code/" holds none, yet the search goes
    // on from there to the next transition.
    EXPECT_EQ(after(appr, u"0/Code/"), "1/Title/en:17");
    orsa::BasicString none;
    EXPECT_FALSE(texts->nextLocation(lookFor(u"nowhere"), none));
}

TEST_F(SwitchPointSearchTest, ALocationOutsideTheTransitionsDoesNothing) {
    // "Start" is the code of transition 0, so a malformed index that was read as 0 would find and
    // change it. That is why code(0) is checked at the end.
    const SearchParameters start = lookFor(u"Start");
    // The four cases are an index past the end with either field, an index with no field, and an
    // index that is not a number.
    for (const char16_t* location : {u"7/Title/", u"7/Code/", u"7", u"x/Code/"}) {
        SCOPED_TRACE(orsa::toUtf8(location));
        EXPECT_EQ(after(start, location), "none");
        texts->replaceAt(start, location, u"Go", 0);
        orsa::BasicString next;
        EXPECT_FALSE(texts->replaceAndMatch(start, location, u"Go", next, 0));
        tavo::LocalWString shown;
        EXPECT_FALSE(texts->getTextAt(nullptr, location, shown));
        texts->setTextAt(nullptr, location, shown, nullptr);
        texts->showLocation(location);
    }
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_EQ(code(0), "Start");
    // showLocation() ran for each bad location, and none of them may have selected a transition.
    EXPECT_EQ(point->selectedTransition(), -1);
}

TEST_F(SwitchPointSearchTest, ReplacingInATitleChangesOnlyTheMatchAndGoesOnToTheNext) {
    const SearchParameters approve = lookFor(u"Approve");
    orsa::BasicString next;
    // The first "Approve" ends at 7 of 21 units, hence 14; the second ends the title, hence 0. As
    // the position counts from the end, replacing the first match leaves the key of the later one
    // valid, even if the new text had another length.
    EXPECT_TRUE(texts->replaceAndMatch(approve, u"1/Title/en:14", u"Confirm", next, 0));
    EXPECT_EQ(orsa::toUtf8(next), "1/Title/en:0") << "the match after the replaced one";
    EXPECT_EQ(title(1), "Confirm, then approve");
    // The location names the language "en", so the Russian text of the same title stays as it was.
    EXPECT_EQ(title(1, u"ru"), "Одобрить");
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_ITEM_TITLE"));
    texts->replaceAt(approve, u"1/Title/en:99", u"Confirm", 0);
    EXPECT_EQ(control->undoCount(), steps + 1) << "no match there, no step";
}

// A replaced code must still be a valid identifier: otherwise nothing changes, with
// no step and no message. One that another transition has costs a step and keeps the
// old code.
TEST_F(SwitchPointSearchTest, ReplacingInACodeKeepsItAValidIdentifier) {
    // Emptied here so that the check for messages further down covers just the replacements of
    // this test.
    ui().log().clear();
    texts->replaceAt(lookFor(u"Approve"), u"1/Code/", u"Confirm", 0);
    EXPECT_EQ(code(1), "Confirm");
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_CODE"));

    // From here on the search text is "Confirm", the code's present value. Searching for the old
    // one would find nothing, and the refusal would then prove nothing about the identifier rule.
    texts->replaceAt(lookFor(u"Confirm"), u"1/Code/", u"1 bad", 0);
    EXPECT_EQ(code(1), "Confirm");
    EXPECT_EQ(control->undoCount(), steps + 1);
    texts->replaceAt(lookFor(u"Confirm"), u"1/Code/", u"", 0);
    EXPECT_EQ(code(1), "Confirm") << "an empty code is no identifier either";
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_TRUE(ui().log().lines("message").empty());

    // "Start" is a valid identifier but belongs to transition 0. The step is recorded before the
    // clash is found, so the count rises while the code stays.
    texts->replaceAt(lookFor(u"Confirm"), u"1/Code/", u"Start", 0);
    EXPECT_EQ(code(1), "Confirm");
    EXPECT_EQ(control->undoCount(), steps + 2);
    // The code does not contain the search text, so the replacement ends before any step.
    texts->replaceAt(lookFor(u"nowhere"), u"1/Code/", u"Go", 0);
    EXPECT_EQ(control->undoCount(), steps + 2);
}

TEST_F(SwitchPointSearchTest, TitlesAreListedReadAndWrittenByLocationCodesAreNot) {
    auto listed = tavo::InterfacePtr<platform::LocalTextTree>::adopt(com::makeObject<platform::LocalTextTree>());
    texts->describeLocation(nullptr, listed.get());
    // Listing leaves the codes out: they have no language variants, and these locations are the
    // ones that getTextAt() and setTextAt() accept below.
    EXPECT_EQ(utf8(listed->textLocations()), (std::vector<std::string>{"0/Title/", "1/Title/", "2/Title/"}));
    ASSERT_EQ(listed->entries().size(), 3u);
    EXPECT_EQ(orsa::toUtf8(listed->entries()[1].location), "");
    // A listed item carries the title in all its languages, not just the English text.
    EXPECT_EQ(orsa::toUtf8(listed->entries()[1].items[0].text.getString(u"ru")), "Одобрить");

    tavo::LocalWString read;
    EXPECT_FALSE(texts->getTextAt(nullptr, u"0/Code/", read));
    ASSERT_TRUE(texts->getTextAt(nullptr, u"0/Title/", read));
    EXPECT_EQ(orsa::toUtf8(read.getString(u"en")), "Begin");

    tavo::LocalWString written;
    written.setString(u"en", u"Finish");
    // Writing to a code location is ignored without a step, so a code cannot be changed this way
    // past its identifier check.
    texts->setTextAt(nullptr, u"2/Code/", written, nullptr);
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_EQ(code(2), "Reapprove");
    texts->setTextAt(nullptr, u"2/Title/", written, nullptr);
    EXPECT_EQ(title(2), "Finish");
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_ITEM_TITLE"));
}

TEST_F(SwitchPointSearchTest, GoingToATransitionsLocationSelectsIt) {
    // What follows "Transition/" is a location in the same form as elsewhere here, "1/Title/". The
    // part before it leads to the point by its id.
    const std::string reference = "Point/" + std::to_string(item->getId()) + "/Transition/1/Title/";
    control->schemaOwner()->goToItemByReference(orsa::fromUtf8(reference));
    EXPECT_EQ(point->selectedTransition(), 1);
    // Following a reference selects the point in the control as well as the transition within it.
    EXPECT_TRUE(control->isItemSelected(static_cast<std::uint32_t>(item->getId())));
    // Either field will do for showing a location: the index decides which transition is selected.
    texts->showLocation(u"2/Code/");
    EXPECT_EQ(point->selectedTransition(), 2);
}

}  // namespace
}  // namespace drafel::testing
