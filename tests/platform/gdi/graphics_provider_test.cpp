// The graphics class of the standard process and the drawing interface it hands out.
#include <gtest/gtest.h>

#include "com/class_factory.h"
#include "gdi/graphics_provider.h"
#include "gdi/recording_gdi.h"
#include "memra/memra.h"
#include "platform/catalog.h"
#include "tavo/interface_ptr.h"

namespace gdi_test {
namespace {

// Gives each test a process of its own and checks afterwards that the graphics objects it made
// have given back their memory.
class GraphicsProvider : public ::testing::Test {
  protected:
    void SetUp() override {
        process_ = platform::createStandardProcess(false);
        // Counted once the process exists, so its own blocks belong to the baseline. The process
        // is destroyed after TearDown, which keeps the two counts comparable.
        blocksAtStart_ = memra::liveBlocks();
    }
    void TearDown() override { EXPECT_EQ(memra::liveBlocks(), blocksAtStart_) << "graphics objects leaked"; }

    tavo::InterfacePtr<IGraphicsProvider> makeGraphics() {
        tavo::InterfacePtr<IGraphicsProvider> graphics;
        // An ASSERT cannot be used in a function that returns a value, so callers have to test the
        // pointer themselves.
        EXPECT_TRUE(process_->createObject(platform::kGraphicsClassId, IGraphicsProvider::iid, graphics.putVoid()));
        return graphics;
    }

    std::unique_ptr<TIKO_Process> process_;
    std::size_t blocksAtStart_ = 0;
};

TEST_F(GraphicsProvider, EveryGraphicsObjectHandsOutTheProcessInterface) {
    auto first = makeGraphics();
    auto second = makeGraphics();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Both objects are alive at once, so different addresses do mean different objects.
    EXPECT_NE(first.get(), second.get());
    // The cast gives both sides the same interface type before their addresses are compared.
    EXPECT_EQ(first->getVirtualGdi(), static_cast<IVirtualGdi*>(&platform::processGdi()));
    EXPECT_EQ(second->getVirtualGdi(), first->getVirtualGdi());
}

TEST_F(GraphicsProvider, InterfaceOutlivesTheObjectThatGaveIt) {
    IVirtualGdi* gdi = makeGraphics()->getVirtualGdi();  // the object is gone after this line
    const pixan::_VDC dc = gdi->createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(dc);
    // The interface is shared by the whole process, so a context left here would still be there
    // for later tests.
    EXPECT_TRUE(gdi->deleteDC(dc));
}

TEST_F(GraphicsProvider, AnswersIUnknownAndItsInterfaceOnly) {
    auto graphics = makeGraphics();
    auto identity = tavo::queryInterface<IUnknown>(graphics.get());
    ASSERT_TRUE(identity);
    // The object must give its own address as its identity, so that two pointers to it can be
    // compared.
    EXPECT_EQ(static_cast<void*>(identity.get()), static_cast<void*>(graphics.get()));
    EXPECT_FALSE(tavo::queryInterface<IClassFactory>(graphics.get()));
}

TEST_F(GraphicsProvider, IsAPlatformClassThatRefusesAggregation) {
    EXPECT_STREQ(platform::platformClassName(platform::kGraphicsClassId), "Graphics");
    auto outer = makeGraphics();
    IUnknown* inner = nullptr;
    // The outer object is a real one, so the refusal comes from the wish to aggregate and not from
    // a null argument.
    EXPECT_FALSE(process_->createAggregated(platform::kGraphicsClassId, outer.get(), &inner));
    EXPECT_EQ(inner, nullptr);
}

}  // namespace
}  // namespace gdi_test
