// The control as a form field: the handlers the form binds to its events, the
// description of the two events, the event connection point, and whether output
// is allowed.
#include "control/flowchart/EventDescriptor.h"
#include "SelectionFixture.h"
#include "services/output_mode_setting.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

using testing_support::refCount;

class FormFieldTest : public SelectionFixture {
  protected:
    // Goes through the control's IUnknown on each call, so the tests also depend on the control
    // answering for IEventContainer.
    IEventContainer& events() {
        return *static_cast<IEventContainer*>(queryRaw(unknown.get(), IEventContainer::iid));
    }
    // A handler object of the form: anything with an IUnknown.
    static IUnknown* newHandler() { return com::makeObject<ControlEventRecorder>(); }
};

// A null handler removes the entry for its id, and setting an id again replaces what was there.
// The reference counts show when the control takes hold of a handler and when it lets go.
TEST_F(FormFieldTest, HandlersAreKeptOnePerEventIdAndListedInIdOrder) {
    IUnknown* first = newHandler();
    IUnknown* second = newHandler();
    events().setEventHandler(7, nullptr);
    EXPECT_TRUE(control->eventHandlers.empty()) << "removing what is not there changes nothing";

    events().setEventHandler(1, first);
    events().setEventHandler(1, first);
    // One reference is the test's own from newHandler, the other the control's.
    EXPECT_EQ(refCount(first), 2u) << "the same object twice: one entry, one reference";
    events().setEventHandler(0, second);
    events().setEventHandler(1, second);
    EXPECT_EQ(refCount(first), 1u) << "a replaced handler is released";

    std::vector<EventHandlerPair> pairs;
    // An entry placed beforehand shows the appending: 1 + 2 gives 3 pairs, with id 0 ahead of id 1
    // although 1 was set first.
    pairs.emplace_back(99, tavo::InterfacePtr<IUnknown>());
    events().enumEventHandlers(pairs);
    ASSERT_EQ(pairs.size(), 3u) << "the list is appended to, not emptied";
    EXPECT_EQ(pairs[0].first, 99u);
    EXPECT_EQ(pairs[1].first, 0u);
    EXPECT_EQ(pairs[2].first, 1u);
    EXPECT_EQ(pairs[2].second.get(), second);
    // The pairs hold references too; they must go before the counts below are taken.
    pairs.clear();

    IUnknown* got = nullptr;
    const ULONG held = refCount(second);
    EXPECT_EQ(events().getEventHandler(&got, 0), &got);
    EXPECT_EQ(got, second);
    EXPECT_EQ(refCount(second), held + 1) << "the answer carries a reference of its own";
    got->Release();
    // The pointer still has its old value after the Release above, so a null here proves that an
    // unknown id overwrites the output.
    events().getEventHandler(&got, 5);
    EXPECT_EQ(got, nullptr);
    // Without a place for the answer the call returns null, where otherwise it returns the address
    // it was given.
    EXPECT_EQ(events().getEventHandler(nullptr, 0), nullptr);

    events().setEventHandler(0, nullptr);
    events().setEventHandler(1, nullptr);
    EXPECT_TRUE(control->eventHandlers.empty());
    // Zero means the control kept nothing. The second handler was bound to both 0 and 1, so both
    // removals were needed for it.
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->Release(), 0u);
}

TEST_F(FormFieldTest, TheTwoEventsAreDescribedWithTheirNames) {
    EXPECT_EQ(events().getEventCount(), 2);
    EXPECT_EQ(events().getEventId(0), 0u);
    EXPECT_EQ(events().getEventId(1), 1u);
    quent::ControlEventInfo info;
    events().getEventInfo(1, info);
    EXPECT_EQ(info.englishName, orsa::BasicString(u"OnActivate"));
    EXPECT_EQ(info.russianName, orsa::BasicString(u"ПриАктивизации"));
    EXPECT_EQ(info.names.getString(u"ru"), orsa::BasicString(u"ПриАктивизации"));
    // Checked with ASSERT because the next line indexes the pair; its first element is the English
    // name.
    ASSERT_NE(info.namePair, nullptr);
    EXPECT_EQ(orsa::BasicString(info.namePair[0]), orsa::BasicString(u"OnActivate"));
    EXPECT_EQ(info.flag, 1);
    EXPECT_FALSE(info.category.empty());
}

// The text is cut at its first line break: the part before it is the title, the rest the
// description, in which later breaks stay. The names follow on a new line, second one first, so a
// text without a break gets a description that begins with the line break. Null names add nothing.
TEST_F(FormFieldTest, AnEventDescriptionSplitsItsTextAndAppendsTheNames) {
    static constexpr const char16_t* kNames[2] = {u"Selection", u"Выбор"};
    struct Case {
        const char16_t* text;
        drafel::EventNamePair names;
        const char16_t* title;
        const char16_t* description;
    };
    const Case cases[] = {
        {u"Chosen", kNames, u"Chosen", u"\nВыбор, Selection"},
        {u"Chosen\nWhen a link is chosen", kNames, u"Chosen", u"When a link is chosen\nВыбор, Selection"},
        {u"Chosen\n", nullptr, u"Chosen", u""},
        {u"Chosen\nfirst\nsecond", nullptr, u"Chosen", u"first\nsecond"},
    };
    for (const auto& c : cases) {
        quent::ControlEventInfo info;
        buildEventDescriptor(info, c.text, u"Events", c.names);
        EXPECT_EQ(info.title, orsa::BasicString(c.title));
        EXPECT_EQ(info.description, orsa::BasicString(c.description));
        EXPECT_EQ(info.category, orsa::BasicString(u"Events"));
        // Compares pointers: the description refers to the caller's array and does not copy it, so
        // the array has to outlive it, as the static kNames does.
        EXPECT_EQ(info.namePair, c.names);
        EXPECT_EQ(info.flag, 1);
    }
}

TEST_F(FormFieldTest, TheEventPointCarriesControlEventsAndThePropertyPointItsOwn) {
    auto container = tavo::queryInterface<IConnectionPointContainer>(unknown.get());
    GUID carried{};
    eventPoint->GetConnectionInterface(&carried);
    EXPECT_EQ(carried, IControlEvents::iid);
    tavo::InterfacePtr<IConnectionPoint> propertyPoint;
    ASSERT_EQ(container->FindConnectionPoint(IItemPropertyEvents::iid, propertyPoint.put()), S_OK);
    EXPECT_NE(propertyPoint.get(), eventPoint.get());

    // Each point takes only sinks of its own interface.
    auto* propertySink = com::makeObject<testing_support::RecordingSink>();
    std::uint32_t refused = 0;
    // The recording sink belongs to the property point and the recorder to the event point; each
    // is offered to the other one.
    EXPECT_EQ(eventPoint->Advise(propertySink, &refused), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(propertyPoint->Advise(recorder, &refused), CONNECT_E_CANNOTCONNECT);
    // Falling to zero shows that the refused Advise kept no reference.
    EXPECT_EQ(propertySink->Release(), 0u);
    tavo::InterfacePtr<IConnectionPoint> none;
    EXPECT_EQ(container->FindConnectionPoint(IUnknown::iid, none.put()), CONNECT_E_NOCONNECTION);
}

TEST_F(FormFieldTest, OutputIsDecidedByTheControlThenTheSchemaThenThePlatform) {
    auto* platformSetting =
        platform::OutputModeSetting::from(static_cast<IUnknown*>(process->getService(IOutputModeSetting::iid)));
    ASSERT_NE(platformSetting, nullptr);
    struct Case {
        // For the control, 1 allows, 0 passes the question on, and 2, 3 and -1 forbid. The schema
        // is read the same way: 1 allows, 0 leaves it to the platform, 2 and 5 forbid. So {0, 5,
        // true} is refused although the platform would allow it.
        std::int32_t control, schema;
        bool platform;
        bool allowed;
    };
    const Case cases[] = {
        {1, 2, false, true},  {2, 1, true, false}, {3, 1, true, false}, {-1, 0, true, false},
        {0, 1, false, true},  {0, 2, true, false}, {0, 5, true, false}, {0, 0, true, true},
        {0, 0, false, false},
    };
    for (const auto& c : cases) {
        // All three levels are set in each round, so no case inherits a value from the one before.
        control->useOutput = c.control;
        control->getCurrentSchema()->setUseOutput(c.schema);
        platformSetting->setOutputEnabled(c.platform);
        EXPECT_EQ(control->isOutputEnabled(), c.allowed)
            << "control " << c.control << ", schema " << c.schema << ", platform " << c.platform;
    }
}

TEST_F(FormFieldTest, WithoutASchemaOrAPlatformSettingOutputIsAllowed) {
    control->useOutput = 0;
    control->flowchartMode = false;  // the route map is not set yet
    ASSERT_EQ(control->getCurrentSchema(), nullptr);
    // Turned off before the first check, so that the later change to true can only come from the
    // revoked service and not from the setting's value.
    static_cast<platform::OutputModeSetting*>(
        platform::OutputModeSetting::from(static_cast<IUnknown*>(process->getService(IOutputModeSetting::iid))))
        ->setOutputEnabled(false);
    EXPECT_FALSE(control->isOutputEnabled()) << "no schema: the platform decides";
    process->revokeService(IOutputModeSetting::iid);
    EXPECT_TRUE(control->isOutputEnabled());
}

}  // namespace
}  // namespace drafel::testing
