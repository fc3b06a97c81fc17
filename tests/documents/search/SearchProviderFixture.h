// A route map of the platform's schema model with the test kinds of route points, a
// route-map search provider made by class id and bound to a recording owner and the
// schema, and a switch-point kind whose transitions answer find and replace.
#pragma once

#include <string>
#include <vector>

#include "../../control/flowchart/routemap/RouteMapFixture.h"
#include "../../items/fakes/FakeSchemaOwner.h"
#include "documents/search/SearchLocation.h"
#include "foundation/ComUtilities.h"
#include "interfaces/ISearchLocationCodec.h"
#include "services/search_recorders.h"
#include "services/search_results.h"

namespace drafel::testing {

// A switch point whose transitions are codes: a transition matches when its code
// holds the search text; its locations read "<index>/Code/". It records what reaches
// it from outside.
class SearchableSwitchPoint : public TestRoutePoint, public ISearchableTexts {
  public:
    // The entry adds ISearchableTexts, and the chain leaves the other interfaces to
    // TestRoutePoint's map. Without the entry a query for ISearchableTexts would not find this
    // class's own methods.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SearchableSwitchPoint, ISearchableTexts>(),
                                                  com::chain<SearchableSwitchPoint, TestRoutePoint>(),
                                                  com::endOfMap()};
        return map;
    }
    // Writes the index in decimal, so transition 2 becomes "2/Code/".
    static orsa::BasicString at(std::size_t index) {
        return orsa::BasicString(tavo::string_ito(static_cast<long long>(index), 10)).append(u"/Code/");
    }
    // Looks from index onwards, that index included, and writes out only when it finds a code.
    // With the codes "none", "order_yes" and "order_no" and the text "order", a start at 0 gives
    // "1/Code/" and a start at 3 gives false with out untouched.
    bool firstFrom(std::size_t index, const SearchParameters& p, orsa::BasicString& out) {
        for (; index < codes.size(); ++index)
            if (tavo::find_substring(codes[index], p.findText, p.flags)) return (out = at(index)), true;
        return false;
    }
    // Opens and closes an entry for each code and adds a match only where the text occurs, so a
    // code without a match is still reported as an entry.
    void collectResults(const SearchParameters& p, ISearchResultSink* sink) override {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            sink->beginEntry(u".Transition", at(i));
            if (tavo::find_substring(codes[i], p.findText, p.flags)) sink->addMatch(codes[i], {}, 1);
            sink->endEntry();
        }
    }
    // Begins at transition 0 whatever location holds on entry; it is written only when there is a
    // match.
    bool nextLocation(const SearchParameters& p, orsa::BasicString& location) override {
        return firstFrom(0, p, location);
    }
    bool matchAt(const SearchParameters& p, const orsa::BasicString& from, orsa::BasicString& next) override {
        // The first character is the index as a single digit, so from must not be empty and the
        // codes must stay within ten. The 1 added steps past the current transition: "1/Code/"
        // starts the search at 2. The digit is read before next is written, so from and next may
        // be the same string.
        return firstFrom(static_cast<std::size_t>(from[0] - u'0') + 1, p, next);
    }
    void replaceAt(const SearchParameters& p, const orsa::BasicString& location, const orsa::BasicString& with,
                   std::int32_t mode) override {
        // Records the location as it arrives, before the change, in the form "replaceAt 2/Code/
        // task 0".
        received.push_back("replaceAt " + orsa::toUtf8(location) + " " + orsa::toUtf8(with) + " " +
                           std::to_string(mode));
        // Replaces each occurrence in the one code named by the leading digit, which must be an
        // index into codes. The mode is recorded but changes nothing here.
        tavo::replace_substring_all(codes[static_cast<std::size_t>(location[0] - u'0')], p.findText, with, p.flags);
    }
    // Answers false without a change or a record, so a caller gets no next match from it.
    bool replaceAndMatch(const SearchParameters&, const orsa::BasicString&, const orsa::BasicString&,
                         orsa::BasicString&, std::int32_t) override {
        return false;
    }
    void showLocation(const orsa::BasicString& location) override {
        received.push_back("showLocation " + orsa::toUtf8(location));
    }
    // Names one fixed text, "0/Title/", whatever codes holds. The provider puts the point's own
    // path in front of it.
    void describeLocation(IUnknown*, ILocalTextSink* sink) override {
        sink->beginEntry(u".Transition", {});
        sink->addText(u"0/Title/", {});
        sink->endEntry();
    }
    // Only records the call; the text itself is not kept, so a later getTextAt does not give it
    // back.
    void setTextAt(IUnknown*, const orsa::BasicString& location, const tavo::LocalWString&, IUnknown*) override {
        received.push_back("setTextAt " + orsa::toUtf8(location));
    }
    // Answers "Yes" in English for whatever location it is given, so a test can tell from the
    // record which location the provider passed on.
    bool getTextAt(IUnknown*, const orsa::BasicString& location, tavo::LocalWString& text) override {
        received.push_back("getTextAt " + orsa::toUtf8(location));
        text.setString(u"en", u"Yes");
        return true;
    }

    // The position in this list is the transition's index in the locations, so a test sets the
    // codes in the order it expects to find them.
    std::vector<orsa::BasicString> codes;
    // One line for each recorded call, in order. The find and collect methods and replaceAndMatch
    // leave no line here.
    std::vector<std::string> received;
};

// Shared by the tests of the provider and of the search session. It makes the provider through the
// process as a client would, and gives tests short ways to set up points, walk the matches and
// replace.
class SearchProviderFixture : public RouteMapFixture {
  protected:
    // The base comes first because it supplies the process and the schema used below. The
    // switch-point class has to be exchanged before a test adds such a point, or that point would
    // be made by the former class.
    void SetUp() override {
        RouteMapFixture::SetUp();
        const GUID& switchClass = schemamodel::kViewClasses[kSwitchPointKind];
        // The class id must lead to SearchableSwitchPoint alone, so the registration that is
        // already there is withdrawn before the new one is made.
        for (const ClassRegistration& r : process->registrations())
            if (r.clsid == switchClass) process->revokeClass(r.cookie);
        registerTestItemAs<SearchableSwitchPoint>(*process, switchClass);
        process->createObject(classes::kRouteMapSearchProvider, ISearchLocationCodec::iid, codec.putVoid());
        // A failed assertion leaves SetUp here, before the empty pointer would be used.
        ASSERT_TRUE(codec);
        texts = tavo::queryInterface<ISearchableTexts>(codec.get());
        // Binds the provider to the recording owner and to the schema; tests that need it unbound
        // call setContext again.
        codec->setContext(&owner, schema.get());
    }
    // Both pointers to the provider are given up before the base takes down its own part.
    void TearDown() override {
        texts.reset();
        codec.reset();
        RouteMapFixture::TearDown();
    }

    static tavo::LocalWString inTwoLanguages(const char16_t* english, const char16_t* russian) {
        tavo::LocalWString text;
        text.setString(u"en", english);
        text.setString(u"ru", russian);
        return text;
    }
    // Searches the elements by id and throws when there is none, so a wrong id ends the test with
    // a message instead of giving a null reference.
    IItemModel& element(std::int32_t id) {
        for (auto& e : elements)
            if (e->getId() == id) return *e;
        throw std::runtime_error("no element");
    }
    void setTitle(std::int32_t id, const tavo::LocalWString& title) { element(id).setTitleText(title); }
    std::string title(std::int32_t id, const char16_t* language = u"en") {
        tavo::LocalWString text;
        element(id).getTitleText(text);
        return orsa::toUtf8(text.getString(language));
    }
    // The id must belong to a point whose view is a TestRoutePoint, because the result of the cast
    // is used unchecked.
    TestRoutePoint& point(std::int32_t id) { return *dynamic_cast<TestRoutePoint*>(itemViewOf(element(id))); }
    SearchableSwitchPoint& switchPoint(std::int32_t id) {
        // Holds only for points of the kind whose class SetUp exchanged; for other kinds the cast
        // gives null.
        return *dynamic_cast<SearchableSwitchPoint*>(itemViewOf(element(id)));
    }
    void setHandler(std::int32_t id, std::int32_t index, const char16_t* name) {
        tavo::queryInterface<IEventHandlersModel>(&element(id))->setEventHandler(index, name);
    }
    void setExplanation(std::int32_t id, const char16_t* text) {
        tavo::queryInterface<IAddressingModel>(&element(id))->setExplanation(text);
    }

    // Every location of a walk: the first match, then each next one from the last.
    std::vector<std::string> walk(const char16_t* text, std::uint32_t flags = 0) {
        const SearchParameters parameters = SearchParameters::forText(text, flags);
        std::vector<std::string> out;
        orsa::BasicString location;
        if (!texts->nextLocation(parameters, location)) return out;
        // location is passed both as the start and as the result, so each match becomes the next
        // start. The limit of 50 ends a walk that would otherwise go round for ever, and the
        // comparison in the test then fails.
        do out.push_back(orsa::toUtf8(location));
        while (texts->matchAt(parameters, location, location) && out.size() < 50);
        return out;
    }
    // The full location of every match reported, in order.
    std::vector<std::string> collected(const char16_t* text) {
        platform::SearchResultTree* tree = com::makeObject<platform::SearchResultTree>();
        texts->collectResults(SearchParameters::forText(text, 0), tree);
        std::vector<std::string> out;
        // The locations are copied out before the tree is released.
        for (const auto& location : tree->matchLocations()) out.push_back(orsa::toUtf8(location));
        tree->Release();
        return out;
    }
    // Uses flags 0, so case is ignored, and the mode 0.
    void replace(const char* location, const char16_t* text, const char16_t* with) {
        texts->replaceAt(SearchParameters::forText(text, 0), orsa::fromUtf8(location), with, 0);
    }
    // The platform can no longer make its searcher of multi-language texts.
    void withdrawSearchResults() {
        for (const ClassRegistration& r : process->registrations())
            if (r.clsid == platform::kSearchResultsClass) process->revokeClass(r.cookie);
    }

    // Declared before the two pointers, so it outlives them when the fixture is destroyed.
    FakeSchemaOwner owner;
    // codec and texts are two interfaces of the same provider: what is set through codec, such as
    // the context or the suppressed undo, governs what texts does.
    tavo::InterfacePtr<ISearchLocationCodec> codec;
    tavo::InterfacePtr<ISearchableTexts> texts;
};

}  // namespace drafel::testing
