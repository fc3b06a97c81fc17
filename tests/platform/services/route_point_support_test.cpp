// The stand-in's support classes of the action and sub-process points: absent from
// the standard process, made once registered, the sub-process support recording the
// references it hands out objects for.
#include <gtest/gtest.h>

#include "platform/catalog.h"
#include "services/route_point_support.h"
#include "tavo/interface_ptr.h"

namespace {

// An arbitrary id for the reference. The test only needs to recognise it again on the far side of
// the calls.
constexpr GUID kProcess = com::guid("0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9");

class RoutePointSupportTest : public ::testing::Test {
  protected:
    // The base of each test here: a new process per test, so a class registered in one is absent
    // from the next. The current process is cleared before it is destroyed.
    ~RoutePointSupportTest() override { tavo::set_current_process(nullptr); }
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
};

TEST_F(RoutePointSupportTest, NeitherClassIsThereUntilRegistered) {
    // One untyped pointer serves both attempts, as neither is expected to put an object in it.
    tavo::InterfacePtr<IUnknown> object;
    EXPECT_FALSE(process->createObject(platform::kActionPointSupportClass, IActionPointSupport::iid, object.putVoid()));
    EXPECT_FALSE(process->createObject(platform::kSubprocessSupportClass, ISubprocessSupport::iid, object.putVoid()));
}

TEST_F(RoutePointSupportTest, TheSubprocessSupportHandsOutAReferenceObjectAndRecordsTheCall) {
    // The record is shared between the test and the registered class. It therefore stays readable
    // whatever happens to the support objects, and each object made by the class can write to the
    // same list.
    auto calls = std::make_shared<platform::SubprocessSupportCalls>();
    platform::registerActionPointSupport(*process);
    platform::registerSubprocessSupport(*process, calls);
    tavo::InterfacePtr<IActionPointSupport> action;
    // For the action point support it is enough that it can be made; the rest of the test concerns
    // the other class.
    EXPECT_TRUE(process->createObject(platform::kActionPointSupportClass, IActionPointSupport::iid, action.putVoid()));
    tavo::InterfacePtr<ISubprocessSupport> support;
    ASSERT_TRUE(process->createObject(platform::kSubprocessSupportClass, ISubprocessSupport::iid, support.putVoid()));
    tavo::InterfacePtr<IUnknown> object;
    // The object comes back as a plain IUnknown, so the test has to ask it for IObjectReference
    // before it can read the id.
    support->getObjectForReference(kProcess, object.put());
    auto reference = tavo::queryInterface<IObjectReference>(object.get());
    ASSERT_TRUE(reference);
    // Zeroed first, so a getReference that wrote nothing would fail the comparison.
    GUID answered{};
    reference->getReference(answered);
    EXPECT_EQ(answered, kProcess);
    // Exactly one entry: the call is recorded once, and reading the id back from the object adds
    // nothing.
    EXPECT_EQ(calls->references, (std::vector<GUID>{kProcess}));
}

}  // namespace
