// A new control's state, its interface map, the visual property defaults, taking
// an owner's interfaces and what destruction gives back.
#include "ControlBaseFixture.h"

namespace control_base_test {
namespace {

using namespace drafel;

// The test control's constructor adds nothing but the visual defaults, so these values come from
// the base.
TEST_F(ControlBaseTest, NewControlStartsInModeOneEnabledShownAndExpanded) {
    EXPECT_EQ(control->getMode(), 1);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(control->containerEnabled);
    EXPECT_TRUE(control->isShown());
    EXPECT_FALSE(control->isTransparent());
    EXPECT_FALSE(control->isReadOnly());
    EXPECT_EQ(control->getCollapseMode(), 0);
    // -1 stands for no waiting collapse. 0 would not do, since it is itself a mode, the expanded
    // one.
    EXPECT_EQ(control->getPendingCollapseMode(), -1);
    EXPECT_EQ(control->getScale(), 100);
    EXPECT_EQ(control->getEditState(), 0);
    EXPECT_FALSE(control->isLocked());
    EXPECT_TRUE(control->isExpanded());
    EXPECT_TRUE(control->canActivate());
    EXPECT_TRUE(control->live);
    EXPECT_EQ(control->getOwner(), nullptr);
    EXPECT_TRUE(control->valueList.empty());
    EXPECT_TRUE(control->title.isEmpty());
    EXPECT_TRUE(control->getShortCutPtr()->isEmpty());
    EXPECT_FALSE(control->isWindow()) << "the window comes with attach";
}

// COM requires that asking any interface of an object for IUnknown gives the same pointer. With
// this many bases a map entry with a wrong cast would break that, and pointer comparison with it.
TEST_F(ControlBaseTest, EveryInterfaceOfTheMapAnswersWithOneIdentity) {
    const GUID ids[] = {IOwned::iid,          IFormControl::iid,    IControlPlacement::iid, IControlWindow::iid,
                        IControlRender::iid,  IControlMode::iid,    IControlCommandTarget::iid,
                        IFormatTransfer::iid, IAppearanceCopy::iid, IComparable::iid,       IDifferenceLister::iid,
                        IListStreamPersist::iid, IControlAppearance::iid, IAttachedObjects::iid,
                        ITransparencyInfo::iid,  IControlNote::iid, IControlState::iid,     IKeyFilter::iid,
                        IControlClickFocus::iid, IControlScale::iid};
    IUnknown* identity = nullptr;
    ASSERT_EQ(control->unknown()->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
    // The tests' own unknown() casts to the same base, so both ways lead to the identical pointer.
    EXPECT_EQ(identity, static_cast<IOwned*>(control));
    for (const GUID& id : ids) {
        IUnknown* part = nullptr;
        ASSERT_EQ(control->unknown()->QueryInterface(id, reinterpret_cast<void**>(&part)), S_OK);
        IUnknown* back = nullptr;
        part->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&back));
        EXPECT_EQ(back, identity);
        // Each successful query added a reference. Both are returned here, or the control would
        // outlive its release in TearDown.
        back->Release();
        part->Release();
    }
    identity->Release();
    void* none = nullptr;
    // The control sends these events to its sinks but does not take them itself, so a query for
    // the interface has to fail.
    EXPECT_EQ(control->unknown()->QueryInterface(IItemPropertyEvents::iid, &none), E_NOINTERFACE);
}

TEST_F(ControlBaseTest, VisualPropertyDefaultsCoverIdsTwoToTen) {
    // The ids next to the range are refused by result only. The test control's constructor relies
    // on this when it runs through 0 to 13 without looking at the answers.
    for (std::int32_t id : {-1, 0, 1, 11, 12, 13}) EXPECT_FALSE(control->setDefaultVisualProperty(id)) << id;
    for (std::int32_t id = 2; id <= 10; ++id) EXPECT_TRUE(control->setDefaultVisualProperty(id)) << id;

    // Five of the seven colours start as automatic. Indexes 6 and 7 refer to styles instead, each
    // to its own, so a single default for all colours would be wrong.
    const tavo::Color automatic(tavo::Color::kAutomatic, {tavo::kUUIDNull, 0});
    struct Case {
        std::int32_t index;
        tavo::Color expected;
    } const cases[] = {{2, automatic},
                       {3, automatic},
                       {4, automatic},
                       {5, automatic},
                       {9, automatic},
                       {6, tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, -7})},
                       {7, tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, -21})}};
    for (const Case& c : cases) {
        tavo::Color colour;
        control->getColor(c.index, colour);
        EXPECT_EQ(colour, c.expected) << "colour " << c.index;
    }
    EXPECT_EQ(control->font, tavo::Font(3, 0));
    EXPECT_EQ(control->border.kind, 0);
    EXPECT_EQ(control->border.styleId, tavo::CompositeID(tavo::kUUIDNull, 0));
    EXPECT_EQ(control->border.descriptor.borderClass, tavo::kControlsBordersClass);
    EXPECT_EQ(control->border.descriptor.kind, 0);
    EXPECT_EQ(control->border.flag, 0);
    EXPECT_TRUE(events.empty()) << "defaults are neither resolved nor reported";
}

TEST_F(ControlBaseTest, OwnerGivesSiteContainerAndRedrawAndAnotherOwnerReplacesThem) {
    own();
    EXPECT_EQ(control->getOwner(), static_cast<IControlOwner*>(&host));
    EXPECT_TRUE(control->site);
    EXPECT_TRUE(control->container);
    EXPECT_TRUE(control->hostRedraw);
    // The count starts at 1 for the test itself, and the five interfaces held add one each: 1 + 5
    // = 6. An interface queried but not released would show up here.
    EXPECT_EQ(host.refs, 6u) << "owner, site, command update, container and host redraw are held";

    FakeHost bare;
    // Offers the site alone. The owner pointer is handed over directly, and each interface the
    // query does not find must be set to null, or the control would keep calling the previous
    // host.
    bare.offered = {IControlSite::iid};
    control->setOwner(static_cast<IControlOwner*>(&bare));
    EXPECT_EQ(host.refs, 1u) << "everything of the old owner is released";
    EXPECT_TRUE(control->site);
    EXPECT_FALSE(control->container) << "an interface the owner lacks becomes null";
    EXPECT_FALSE(control->hostRedraw);

    control->setOwner(nullptr);
    // Setting no owner must release the site as well as the owner, which brings the count back to
    // the test's own reference.
    EXPECT_EQ(bare.refs, 1u);
    EXPECT_FALSE(control->site);
}

TEST_F(ControlBaseTest, DestructionReleasesOwnerSiteAndSinks) {
    own();
    auto* sink = advise("sink");
    // An extra reference for the test, because the control's connection holds the last one and the
    // sink would otherwise be gone before its count is read.
    sink->AddRef();
    const ULONG held = testing_support::refCount(static_cast<IItemPropertyEvents*>(sink));
    control->unknown()->Release();
    // Set to null after the release, so that TearDown does not release the destroyed control a
    // second time.
    control = nullptr;
    EXPECT_EQ(host.refs, 1u);
    EXPECT_EQ(testing_support::refCount(static_cast<IItemPropertyEvents*>(sink)), held - 1);
    sink->Release();
}

TEST_F(ControlBaseTest, DestructionGivesBackBrushesAndTheFontHandle) {
    control->setDefaultVisualProperty(visual::kBackColor);
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(RGB(1, 2, 3)));
    // Checked before the destruction, since a count of 0 afterwards says nothing if the brush was
    // never held.
    ASSERT_EQ(pelta::solidBrushHolders(RGB(1, 2, 3)), 1);
    ASSERT_TRUE(control->getFontHandle());
    ASSERT_EQ(ui().liveFontHandles().size(), 1u);
    control->unknown()->Release();
    control = nullptr;
    EXPECT_EQ(pelta::solidBrushHolders(RGB(1, 2, 3)), 0);
    EXPECT_TRUE(ui().liveFontHandles().empty());
}

}  // namespace
}  // namespace control_base_test
