// Creating, querying and assigning through the component utilities, and the
// service getters.
#include <gtest/gtest.h>

#include "foundation/ComUtilities.h"
#include "interfaces/InterfaceQueries.h"
#include "foundation/ServiceGetters.h"
#include "platform/catalog.h"
#include "services/module_resources.h"
#include "support/ComFakes.h"

using namespace drafel;
using testing_support::refCount;

namespace {

// An object with one interface besides IUnknown, counting QueryInterface calls.
struct IProbe : IUnknown {
    static constexpr GUID iid = com::guid("A8C0F5D1-3B1E-4F6A-9D44-6E1B2C3D4E01");
};
class Probe : public com::ComObjectRoot, public IProbe {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // Lists the interface that Probe answers besides IUnknown; endOfMap closes the table.
        static const com::InterfaceEntry map[] = {com::entry<Probe, IProbe>(), com::endOfMap()};
        return map;
    }
};

class ComUtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override { probe_ = com::makeObject<Probe>(); }
    void TearDown() override {
        // The interface pointers in the tests are locals and gone by now, so any count above 0
        // means that a utility kept a reference too many.
        EXPECT_EQ(probe_->Release(), 0u);
        // A process created by a test is a local that no longer exists here, so it must not stay
        // the current one.
        tavo::set_current_process(nullptr);
    }
    Probe* probe_ = nullptr;
};

TEST_F(ComUtilitiesTest, AssigningTheObjectAlreadyHeldKeepsOneReference) {
    tavo::InterfacePtr<IProbe> target;
    assignObjectAs(target, static_cast<IProbe*>(probe_));
    EXPECT_EQ(refCount(probe_), 2u);
    // The target is its own source here: the reference gained by the query must be matched by the
    // release of the old one, which keeps the count at 2.
    assignObjectAs(target, target.get());
    EXPECT_EQ(refCount(probe_), 2u);
    EXPECT_EQ(target.get(), static_cast<IProbe*>(probe_));
}

TEST_F(ComUtilitiesTest, AssigningAnObjectWithoutTheInterfaceEmptiesAndReleases) {
    tavo::InterfacePtr<IProbe> target;
    assignObjectAs(target, static_cast<IProbe*>(probe_));
    auto* connection = com::makeObject<testing_support::RecordingSink>();  // answers no IProbe
    // A failed query does not preserve the old value: the target lets go of the probe and ends up
    // empty.
    assignObjectAs(target, static_cast<IItemPropertyEvents*>(connection));
    EXPECT_FALSE(target);
    EXPECT_EQ(refCount(probe_), 1u) << "the previous object was released";
    EXPECT_EQ(connection->Release(), 0u);
}

TEST_F(ComUtilitiesTest, QueriesGiveTheInterfaceOrEmpty) {
    tavo::InterfacePtr<IProbe> source(static_cast<IProbe*>(probe_));
    tavo::InterfacePtr<ISchemaItem> item;
    // Probe does not answer ISchemaItem, so item stays empty and the failed query must leave no
    // reference behind.
    querySchemaItem(item, source);
    EXPECT_FALSE(item);
    tavo::InterfacePtr<IProbe> again;
    queryObjectAs(again, source);
    EXPECT_EQ(again.get(), source.get());

    tavo::InterfacePtr<IProbe> empty;
    querySchemaItem(item, empty);  // nothing is called on an empty source
    EXPECT_FALSE(item);
    // probe_, source and again hold one reference each; the two failed queries added none.
    EXPECT_EQ(refCount(probe_), 3u);
}

TEST_F(ComUtilitiesTest, CreationWithoutProcessOrClassIsEmpty) {
    tavo::InterfacePtr<IRecentStyleList> list;
    tavo::set_current_process(nullptr);
    createObjectOf(list, classes::kRecentStyleList);
    EXPECT_FALSE(list) << "no current process";

    // This also makes the new process the current one, which createObjectOf relies on because it
    // is given no process.
    auto process = platform::createStandardProcess();
    tavo::InterfacePtr<IHelpViewer> viewer;
    createHelpViewer(viewer, com::guid("A8C0F5D1-3B1E-4F6A-9D44-6E1B2C3D4E02"));
    EXPECT_FALSE(viewer) << "no class of that id";
    tavo::InterfacePtr<IHelpViewer> wrongInterface;
    // The class exists, as the creation of list further down shows, so only the missing interface
    // can leave the pointer empty.
    createObjectOf(wrongInterface, classes::kRecentStyleList);
    EXPECT_FALSE(wrongInterface) << "the class lacks the interface";
    createRecentStyleList(list, process.get());
    EXPECT_TRUE(list);
    // The list is filled at this point, so the call must empty it. A null process is not replaced
    // by the current one, although there is one.
    createRecentStyleList(list, nullptr);
    EXPECT_FALSE(list);
}

TEST(ServiceGetters, AnswerNullWithoutAProcess) {
    tavo::set_current_process(nullptr);
    EXPECT_EQ(getUIService(), nullptr);
    EXPECT_EQ(getSettingsStorage(), nullptr);
    EXPECT_EQ(getBooleanSwitch(), nullptr);
    // These getters are given the process as an argument, and a null one is answered with null as
    // well.
    EXPECT_EQ(getBandManager(nullptr), nullptr);
    EXPECT_EQ(getDocumentManager(nullptr), nullptr);
}

TEST(ServiceGetters, GiveTheSameBorrowedServiceEveryTime) {
    auto process = platform::createStandardProcess();
    ISettingsStorage* storage = getSettingsStorage();
    ASSERT_NE(storage, nullptr);
    // Taken after the first call, so that an unchanged count later shows that the getters add no
    // reference. Callers therefore must not release what they get.
    ULONG count = refCount(storage);
    EXPECT_EQ(getSettingsStorage(), storage);
    EXPECT_EQ(getSettingsStorage(process.get()), storage);
    EXPECT_EQ(refCount(storage), count);
    // Runs before process is destroyed at the end of the scope, so the current process never
    // points to a dead object.
    tavo::set_current_process(nullptr);
}

}  // namespace
