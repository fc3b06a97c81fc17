// The control's find and replace: every call goes to the search provider it makes on
// first use and binds again to each schema it shows; showing a location is the
// control's own navigation by item reference.
#include <string>
#include <vector>

#include "../SnapshotFixture.h"
#include "com/class_factory.h"
#include "control/flowchart/search/ItemReference.h"
#include "foundation/ComUtilities.h"
#include "interfaces/ISearchLocationCodec.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// The class factory creates the provider, so a test never holds the object itself. The calls are
// kept outside it, in one list that SetUp empties.
Calls& providerCalls() {
    static Calls calls;
    return calls;
}

// A provider that records its calls; its searches find "Point/<n>" for the n-th call.
class RecordingProvider : public com::ComObjectRoot, public ISearchableTexts, public ISearchLocationCodec {
  public:
    // Both interfaces must be listed for a query on the provider to find them; the end marker
    // closes the table.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingProvider, ISearchableTexts>(),
                                                  com::entry<RecordingProvider, ISearchLocationCodec>(),
                                                  com::endOfMap()};
        return map;
    }
    // Creation is logged like a call, so a test can see when the provider was made and whether it
    // was made twice.
    RecordingProvider() { providerCalls().push_back("made"); }
    static std::string text(const orsa::BasicString& s) { return orsa::toUtf8(s); }
    void collectResults(const SearchParameters& p, ISearchResultSink*) override {
        providerCalls().push_back("collectResults " + text(p.findText));
    }
    // Answers the same location on every call, so a test can tell this result from that of
    // matchAt, which is Point/2.
    bool nextLocation(const SearchParameters& p, orsa::BasicString& location) override {
        providerCalls().push_back("nextLocation " + text(p.findText));
        location = u"Point/1";
        return true;
    }
    bool matchAt(const SearchParameters& p, const orsa::BasicString& location, orsa::BasicString& next) override {
        // Logged before the result is written, because callers may pass one string as both
        // location and next. Written first, Point/2 would appear in the log in place of the
        // location asked for.
        providerCalls().push_back("matchAt " + text(p.findText) + " " + text(location));
        next = u"Point/2";
        return true;
    }
    void replaceAt(const SearchParameters& p, const orsa::BasicString& location, const orsa::BasicString& with,
                   std::int32_t mode) override {
        providerCalls().push_back("replaceAt " + text(p.findText) + " " + text(location) + " " + text(with) + " " +
                                  std::to_string(mode));
    }
    // Returns false and leaves its own log line, so a control that handed the call on here would
    // fail the replace-and-match test twice over.
    bool replaceAndMatch(const SearchParameters&, const orsa::BasicString&, const orsa::BasicString&,
                         orsa::BasicString&, std::int32_t) override {
        providerCalls().push_back("replaceAndMatch");
        return false;
    }
    void showLocation(const orsa::BasicString& location) override {
        providerCalls().push_back("showLocation " + text(location));
    }
    void describeLocation(IUnknown*, ILocalTextSink*) override { providerCalls().push_back("describeLocation"); }
    void setTextAt(IUnknown*, const orsa::BasicString& location, const tavo::LocalWString&, IUnknown*) override {
        providerCalls().push_back("setTextAt " + text(location));
    }
    bool getTextAt(IUnknown*, const orsa::BasicString& location, tavo::LocalWString&) override {
        providerCalls().push_back("getTextAt " + text(location));
        return true;
    }
    orsa::BasicString formatLocation(std::int32_t, std::uint32_t) override { return {}; }
    void parseLocation(const orsa::BasicString&, std::int32_t&, std::uint32_t&, orsa::BasicString&) override {}
    // Keeps plain pointers without taking references. They serve for comparing addresses and must
    // not be used once the control or schema is gone.
    void setContext(ISchemaOwner* owner, IGraphicalSchema* schema) override {
        boundOwner = owner;
        boundSchema = schema;
        providerCalls().push_back("setContext");
    }
    ISchemaOwner* getOwner() override { return boundOwner; }
    void suppressUndo() override {}
    void restoreUndo() override {}
    void setSkipFlag() override {}

    // Static, so that tests can read the last binding without having the provider object.
    static inline ISchemaOwner* boundOwner = nullptr;
    static inline IGraphicalSchema* boundSchema = nullptr;
};

// Drives the control through its ISearchableTexts interface, with either no provider, or the
// recording one, registered under the class id the control asks for. A test picks its provider
// before its first search call, since the control keeps the one it has made.
class SearchForwardingTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        // Cleared after the base set-up and before the schema is shown, so anything that showing
        // it did to a provider would be in the log.
        providerCalls().clear();
        RecordingProvider::boundSchema = nullptr;
        // The second item lies far from the origin, which lets the navigation test see the control
        // scroll to it.
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0}, {.rect = {900, 700, 940, 730}, .zOrder = 1}});
        control->owner().setSchema(shown.get());
        texts = tavo::queryInterface<ISearchableTexts>(unknown.get());
        ASSERT_TRUE(texts);
        // The log repeats this text, which shows that the caller's parameters reach the provider.
        parameters.findText = u"Approve";
    }
    void TearDown() override {
        texts.reset();
        // The provider is released before its class is revoked and before the schema it was bound
        // to goes away.
        control->searchProvider.reset();
        // Zero means that the test never registered the recording provider, so there is nothing to
        // take back.
        if (cookie) process->revokeClass(cookie);
        shown.reset();
        SnapshotFixture::TearDown();
    }
    // The platform can no longer make the module's provider.
    void withdrawProvider() {
        // Matched by class id, because the cookie of a registration made elsewhere is not known
        // here.
        for (const ClassRegistration& record : process->registrations())
            if (record.clsid == classes::kRouteMapSearchProvider) process->revokeClass(record.cookie);
    }
    // The recording provider in place of the module's.
    void offerProvider() {
        // Takes the existing registration away first, so the recording class is the only one left
        // under this id.
        withdrawProvider();
        IClassFactory* factory = nullptr;
        // A failed assertion only leaves this helper, not the test; the cookie then stays 0 and
        // teardown skips the revoke.
        ASSERT_EQ(com::getClassObject(&com::createInstance<RecordingProvider>, IClassFactory::iid,
                                      reinterpret_cast<void**>(&factory)),
                  S_OK);
        ClassRegistration record;
        record.clsid = classes::kRouteMapSearchProvider;
        cookie = process->registerClass(record, factory);
        // Gives back the reference that getClassObject handed out. From here on the registration
        // alone has to keep the factory alive.
        factory->Release();
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    tavo::InterfacePtr<ISearchableTexts> texts;
    SearchParameters parameters;
    std::uint32_t cookie = 0;
};

TEST_F(SearchForwardingTest, WithoutAProviderSearchesFindNothingAndEachCallTriesAgain) {
    withdrawProvider();
    orsa::BasicString location;
    tavo::LocalWString text;
    // With no provider to ask, each boolean call answers false and raises nothing. These are four
    // separate attempts, none of which may leave a mark that stops the next.
    EXPECT_FALSE(texts->nextLocation(parameters, location));
    EXPECT_FALSE(texts->matchAt(parameters, location, location));
    EXPECT_FALSE(texts->getTextAt(nullptr, location, text));
    EXPECT_FALSE(texts->replaceAndMatch(parameters, location, u"x", location, 0));
    // A failed attempt stores nothing, which is why the call after offerProvider can succeed on
    // the same control.
    EXPECT_FALSE(control->searchProvider);
    offerProvider();
    EXPECT_TRUE(texts->nextLocation(parameters, location));
    // The log starts with "made": the four earlier calls never reached a provider, and the new one
    // is bound to the schema before it is asked anything.
    EXPECT_EQ(providerCalls(), (Calls{"made", "setContext", "nextLocation Approve"}));
}

TEST_F(SearchForwardingTest, TheFirstCallMakesTheProviderAndLaterCallsReuseIt) {
    offerProvider();
    orsa::BasicString location;
    tavo::LocalWString text;
    // A null sink is enough here, as the recording provider ignores it.
    texts->collectResults(parameters, nullptr);
    EXPECT_TRUE(texts->nextLocation(parameters, location));
    EXPECT_EQ(location, orsa::BasicString(u"Point/1"));
    // The same string goes in as the location and comes back as the next one: it holds Point/1
    // before the call, which is what the log must show.
    EXPECT_TRUE(texts->matchAt(parameters, location, location));
    texts->replaceAt(parameters, u"Point/1", u"Agree", 1);
    texts->describeLocation(nullptr, nullptr);
    texts->setTextAt(nullptr, u"Point/2", text, nullptr);
    EXPECT_TRUE(texts->getTextAt(nullptr, u"Point/2", text));
    // The reserved calls are answered by the control itself. They add nothing to the log below,
    // and the test call gives false even though a provider is present.
    texts->reservedCall(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(texts->reservedTest(nullptr, nullptr, nullptr));
    // Seven forwarded calls follow a single "made" and a single "setContext", so neither creation
    // nor binding is repeated while the schema stays the same.
    EXPECT_EQ(providerCalls(),
              (Calls{"made", "setContext", "collectResults Approve", "nextLocation Approve", "matchAt Approve Point/1",
                     "replaceAt Approve Point/1 Agree 1", "describeLocation", "setTextAt Point/2",
                     "getTextAt Point/2"}));
    EXPECT_EQ(RecordingProvider::boundOwner, &control->owner());
    // The provider gets the shown schema itself and not a copy, so it works on what the control
    // displays.
    EXPECT_EQ(RecordingProvider::boundSchema, shown.get());
}

TEST_F(SearchForwardingTest, ReplaceAndMatchReplacesWithItsModeThenMatchesIntoItsOut) {
    offerProvider();
    orsa::BasicString next;
    // Two provider calls make up this one: replaceAt at Point/1 with mode 1, then matchAt at the
    // same location. The true result and Point/2 in next both come from matchAt.
    EXPECT_TRUE(texts->replaceAndMatch(parameters, u"Point/1", u"Agree", next, 1));
    EXPECT_EQ(next, orsa::BasicString(u"Point/2"));
    EXPECT_EQ(providerCalls(),
              (Calls{"made", "setContext", "replaceAt Approve Point/1 Agree 1", "matchAt Approve Point/1"}))
        << "the provider's own replaceAndMatch is not used";
}

TEST_F(SearchForwardingTest, AnotherSchemaShownBindsTheProviderAgain) {
    offerProvider();
    orsa::BasicString location;
    texts->nextLocation(parameters, location);
    // A second search on the same schema, to show that binding happens once per schema and not
    // once per call.
    texts->nextLocation(parameters, location);
    tavo::InterfacePtr<IGraphicalSchema> other = newSchema({{.rect = {0, 0, 10, 10}}});
    control->owner().setSchema(other.get());
    texts->nextLocation(parameters, location);
    // The new schema adds one "setContext" before the third search but no second "made": the
    // provider object is kept and only its binding changes.
    EXPECT_EQ(providerCalls(), (Calls{"made", "setContext", "nextLocation Approve", "nextLocation Approve",
                                      "setContext", "nextLocation Approve"}));
    EXPECT_EQ(RecordingProvider::boundSchema, other.get());
}

TEST_F(SearchForwardingTest, ShowingALocationSelectsAndScrollsToTheItemWithoutAProvider) {
    const std::vector<std::int32_t> ids = itemIds();
    // The location carries a further part after the id, as a search result inside an item's title
    // would. Only the id matters for finding the item.
    texts->showLocation(orsa::BasicString(u"Point/") + tavo::widen(std::to_string(ids[1]).c_str()) + u"/Title/");
    EXPECT_EQ(selectedIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(ids[1])});
    EXPECT_NE(control->scrollPos, (tavo::Point{0, 0})) << "the far item is brought into view";
    EXPECT_FALSE(control->searchProvider) << "the provider is not involved";

    // A well-formed reference to a missing item is still acted on, unlike the unknown prefix
    // below, which is ignored.
    texts->showLocation(u"Point/9999");
    EXPECT_TRUE(selectedIds().empty()) << "an id that names no item clears the selection";
    // Selects an item again, because with the selection just emptied an ignored call and a
    // clearing one would look the same.
    selectIds({ids[0]});
    texts->showLocation(u"Item/1");
    EXPECT_EQ(selectedIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(ids[0])})
        << "another prefix changes nothing";
}

TEST(ItemReferenceTest, OnlyAPointReferenceNamesAnItemAndOnlyTheTextAfterTransitionReachesIt) {
    struct Case {
        const char16_t* reference;
        bool names;
        std::int32_t id;
        const char16_t* transition;  // null: no transition part
    };
    // The prefix must match exactly, including case and with no blank before it. The id is the run
    // of digits after it: no digits give 0, and 99999999999 is held at 2147483647. From
    // "Point/7/Transition/2/Code/" come the id 7 and the transition part "2/Code/", while
    // "/Title/en" yields no transition part.
    const std::vector<Case> cases = {
        {u"Point/12", true, 12, nullptr},
        {u"Point/12/Title/en", true, 12, nullptr},
        {u"Point/7/Transition/2/Code/", true, 7, u"2/Code/"},
        {u"Point/", true, 0, nullptr},
        {u"Point/x", true, 0, nullptr},
        {u"Point/99999999999", true, 2147483647, nullptr},
        {u"Point12", false, 0, nullptr},
        {u"point/12", false, 0, nullptr},
        {u" Point/12", false, 0, nullptr},
        {u"", false, 0, nullptr},
    };
    for (const Case& test : cases) {
        const auto parsed = parseItemReference(test.reference);
        const std::string name = orsa::toUtf8(orsa::BasicString(test.reference));
        // Fatal, so the lines below never read a result that should not be there.
        ASSERT_EQ(parsed.has_value(), test.names) << name;
        // A reference that names no item has no id or rest to check.
        if (!parsed) continue;
        EXPECT_EQ(parsed->itemId, test.id) << name;
        // Works on the text left over after the id, so the two parsers must agree on where the id
        // ends.
        const auto part = transitionPart(parsed->rest);
        EXPECT_EQ(part.has_value(), test.transition != nullptr) << name;
        // The check above does not stop the test, so both sides are tested again before either is
        // read.
        if (part && test.transition) {
            EXPECT_EQ(*part, orsa::BasicString(test.transition)) << name;
        }
    }
}

}  // namespace
}  // namespace drafel::testing
