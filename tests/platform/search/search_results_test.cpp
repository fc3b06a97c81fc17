// The stand-in's searcher of multi-language texts and the two recording receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/object.h"
#include "platform/catalog.h"
#include "services/search_recorders.h"
#include "services/search_results.h"
#include "tavo/interface_ptr.h"

namespace {

// The order of the two setString calls matters to the walking tests: "en" goes in first and its
// matches are expected before those of "ru".
tavo::LocalWString twoLanguages(const char16_t* english, const char16_t* russian) {
    tavo::LocalWString text;
    text.setString(u"en", english);
    text.setString(u"ru", russian);
    return text;
}

// Turns keys and locations into byte strings, so that they compare with plain literals and print
// readably when a check fails.
std::vector<std::string> utf8(const std::vector<orsa::BasicString>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(orsa::toUtf8(t));
    return out;
}

class SearchResultsTest : public ::testing::Test {
  protected:
    // The process is built by its member initialiser before this body runs. EXPECT is used because
    // the fatal ASSERT macros return from the function, which a constructor does not allow.
    SearchResultsTest() {
        tavo::InterfacePtr<ISearchResults> made;
        EXPECT_TRUE(process->createObject(platform::kSearchResultsClass, ISearchResults::iid, made.putVoid()));
        results = made;
    }
    // This body runs before the members are destroyed, so the current process is cleared while the
    // process object still exists and no later test inherits a pointer to it.
    ~SearchResultsTest() override { tavo::set_current_process(nullptr); }

    // Every key of a walk: the first match, then each next one from the last.
    std::vector<std::string> walk(const tavo::LocalWString& text, const SearchParameters& parameters) {
        // A text without a match gives an empty list. The same variable is passed as the old key
        // and as the place for the new one, so findNextMatch has to be done with its input before
        // it writes the result. The limit of 20 keys ends the loop if a search fails to move
        // forward.
        std::vector<std::string> keys;
        orsa::BasicString key;
        if (!results->findFirstMatch(parameters, text, key)) return keys;
        do keys.push_back(orsa::toUtf8(key));
        while (results->findNextMatch(parameters, text, key, key) && keys.size() < 20);
        return keys;
    }

    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
    // Declared after the process, so it is released first and the object never outlives the
    // process that made it.
    tavo::InterfacePtr<ISearchResults> results;
};

TEST_F(SearchResultsTest, WalksTheVariantsInOrderAndEachFromTheLeft) {
    const tavo::LocalWString text = twoLanguages(u"ab ab", u"xab");
    // The number in a key counts the characters after the match, not those before it. In "ab ab"
    // the left match has three behind it (en:3) and the right one none (en:0); in "xab" the match
    // ends the text, hence ru:0.
    EXPECT_EQ(walk(text, SearchParameters::forText(u"AB", 0)), (std::vector<std::string>{"en:3", "en:0", "ru:0"}));
    EXPECT_EQ(walk(text, SearchParameters::forText(u"AB", 0x1)), std::vector<std::string>{});
    // With 0x2 the "ab" in "xab" drops out because a letter stands directly before it.
    EXPECT_EQ(walk(text, SearchParameters::forText(u"ab", 0x2)), (std::vector<std::string>{"en:3", "en:0"}));

    platform::SearchResultTree* tree = com::makeObject<platform::SearchResultTree>();
    // The location given here becomes the prefix of each key collected before endEntry, as in
    // "Point/1/Title/" + "en:3".
    tree->beginEntry(u".title", u"Point/1/Title/");
    results->collectMatches(SearchParameters::forText(u"ab", 0), text, tree);
    tree->endEntry();
    EXPECT_EQ(utf8(tree->matchLocations()),
              (std::vector<std::string>{"Point/1/Title/en:3", "Point/1/Title/en:0", "Point/1/Title/ru:0"}));
    // Item 2 belongs to the third match, so it carries the Russian text and not the English one.
    EXPECT_EQ(orsa::toUtf8(tree->entries()[0].items[2].text), "xab");
    EXPECT_EQ(tree->entries()[0].items[2].count, 1);
    tree->Release();
}

TEST_F(SearchResultsTest, NextMatchIsStrictlyForwardAndAKeyOfAnotherFormFindsNothing) {
    const tavo::LocalWString text = twoLanguages(u"aaaa", u"a");
    const SearchParameters parameters = SearchParameters::forText(u"aa", 0);
    orsa::BasicString key;
    // A key need not name a match to start from. With en:4 all four characters of "aaaa" are still
    // ahead, so the first "aa" is found, with two behind it. From en:2 the search resumes after
    // that match, so the overlapping "aa" in the middle is not reported.
    EXPECT_TRUE(results->findNextMatch(parameters, text, u"en:4", key));
    EXPECT_EQ(orsa::toUtf8(key), "en:2");
    EXPECT_TRUE(results->findNextMatch(parameters, text, u"en:2", key));
    EXPECT_EQ(orsa::toUtf8(key), "en:0");
    // These fail for different reasons: nothing follows en:0 and the Russian "a" is too short,
    // "de" is not in the text, three keys lack a usable number, and 99 exceeds the length. The
    // output key must stay as it was in each case.
    for (const char16_t* bad : {u"en:0", u"de:2", u"en", u"en:x", u"", u"en:99"}) {
        key = u"kept";
        EXPECT_FALSE(results->findNextMatch(parameters, text, bad, key)) << orsa::toUtf8(bad);
        EXPECT_EQ(orsa::toUtf8(key), "kept");
    }
}

TEST_F(SearchResultsTest, ReplacingAMatchKeepsItsKeyBeforeTheNextMatch) {
    // The replacement holds the search text: the walk goes on behind it, so replacing
    // every match one by one ends.
    tavo::LocalWString text = twoLanguages(u"a-a", u"a");
    const SearchParameters parameters = SearchParameters::forText(u"a", 0);
    orsa::BasicString key;
    // The first key is en:2. Replacing turns "a-a" into "aa-a", still with two characters behind
    // the replaced part, so en:2 stays valid and the next search sees just "-a". Then come en:0
    // and ru:0, which makes three replacements.
    ASSERT_TRUE(results->findFirstMatch(parameters, text, key));
    int replaced = 0;
    do {
        EXPECT_TRUE(results->replaceMatch(parameters, text, key, u"aa"));
        ++replaced;
    } while (results->findNextMatch(parameters, text, key, key) && replaced < 10);
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(orsa::toUtf8(text.getString(u"en")), "aa-aa");
    EXPECT_EQ(orsa::toUtf8(text.getString(u"ru")), "aa");
}

TEST_F(SearchResultsTest, ReplaceChangesOnlyTheMatchItsKeyNames) {
    tavo::LocalWString text = twoLanguages(u"Order order", u"order");
    const SearchParameters parameters = SearchParameters::forText(u"order", 0x1);
    // en:0 is the match at the end of the English text, so the capitalised word before it stays.
    EXPECT_TRUE(results->replaceMatch(parameters, text, u"en:0", u"task"));
    EXPECT_EQ(text, twoLanguages(u"Order task", u"order"));
    // No match stands where the key points (letter case counts), an unknown language,
    // a key of another form, or a replacement by the same text: nothing changes.
    for (const char16_t* key : {u"en:6", u"de:0", u"en", u"ru:1"})
        EXPECT_FALSE(results->replaceMatch(parameters, text, key, u"task")) << orsa::toUtf8(key);
    // The match does exist here, but false means that the text did not change, not that nothing
    // was found.
    EXPECT_FALSE(results->replaceMatch(parameters, text, u"ru:0", u"order"));
    EXPECT_EQ(text, twoLanguages(u"Order task", u"order"));
}

TEST(SearchRecorders, NestedEntriesJoinTheirDescriptionsAndLocations) {
    platform::LocalTextTree* tree = com::makeObject<platform::LocalTextTree>();
    // An inner entry adds its description and location to those of the entries still open around
    // it. An empty location, as in the next call, adds nothing to the path.
    tree->beginEntry(u".Element[5]", u"Point/5/Transition/");
    tree->beginEntry(u".Transition[0].Text", u"");
    tree->addText(u"0/Title/", twoLanguages(u"Yes", u"Да"));
    tree->endEntry();
    tree->endEntry();
    tree->endEntry();  // a stray close
    tree->addText(u"x", {});
    // Closed entries stay in the list, in the order they were begun.
    ASSERT_EQ(tree->entries().size(), 2u);
    EXPECT_EQ(tree->entries()[1].depth, 1);
    EXPECT_EQ(orsa::toUtf8(tree->entries()[1].fullDescription), ".Element[5].Transition[0].Text");
    EXPECT_EQ(utf8(tree->textLocations()), std::vector<std::string>{"Point/5/Transition/0/Title/"});
    // The surplus endEntry and the addText outside an entry are counted, and neither alters the
    // entries or takes the open count below zero.
    EXPECT_EQ(tree->strayCalls(), 2u);
    EXPECT_EQ(tree->openCount(), 0u);
    tree->Release();
}

}  // namespace
