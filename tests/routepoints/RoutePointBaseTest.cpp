// The route-point base over its models: defaults without a model, the kind and its
// name, the route data it forwards, group addressing and the outline it lays out,
// the port positions and the attached service object.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Module.h"
#include "schemamodel/item_interfaces.h"

#include "RoutePointFixture.h"

namespace drafel::testing {
namespace {

using RoutePointBaseTest = RoutePointFixture;

// The bounds of the outline the model laid out last.
tavo::Rect outlineBounds(RoutePointItem& point) {
    std::vector<tavo::Point> outline;
    point.getOutline(outline);
    // The bounds start inside out, so the first point sets all four sides and each later one can
    // only widen them. An empty outline leaves the extreme values in place, which match none of
    // the expected rectangles.
    tavo::Rect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const tavo::Point& p : outline) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

TEST_F(RoutePointBaseTest, WithoutAModelGettersGiveDefaultsAndSettersDoNothing) {
    TestRoutePoint* point = nullptr;
    // The raw pointer is for calling the class's own methods, while keep holds the object; point
    // is valid only as long as keep is.
    auto keep = newUnboundPoint(point);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getPointKind(), 0);
    // The getters treat the caller's variable in two ways. getBorder leaves it as it was, so {7,
    // 3} must survive, while the attached object and the two texts are cleared. Each variable
    // therefore starts with a value that would show the wrong treatment.
    tavo::TqLine border{7, 3};
    point->getBorder(border);
    EXPECT_EQ(border, (tavo::TqLine{7, 3}));
    EXPECT_FALSE(point->getGroupAddressing());
    EXPECT_FALSE(point->isBandVisible());
    EXPECT_EQ(point->getBandHeight(), 0);
    EXPECT_EQ(point->getRouteValue13(), 0);
    // Filled with the point itself, so that a null afterwards proves that the getter cleared it.
    tavo::InterfacePtr<IUnknown> attached(static_cast<IRoutePointItem*>(point));
    point->getAttachedObject(attached);
    EXPECT_FALSE(attached);
    orsa::BasicString text = u"x";
    point->getExplanation(text);
    EXPECT_TRUE(text.empty());
    text = u"x";
    point->getTaskDescription(text);
    EXPECT_TRUE(text.empty());
    // Setters change nothing and fail nothing.
    point->setPointKind(kEndPointKind);
    point->setBorder({1, 2});
    point->setGroupAddressing(true);
    point->setBandVisible(true);
    point->setExplanation(u"e");
    point->refresh();
    EXPECT_EQ(point->getPointKind(), 0);
    EXPECT_FALSE(point->getGroupAddressing());
}

TEST_F(RoutePointBaseTest, EveryKindIsNamedByItsKeyAndOtherKindsAsAnActionPoint) {
    // Kinds 2 to 10 have keys of their own. The values 0, 1, 11 and -1 lie just outside that range
    // at both ends and must fall back to the action point's key.
    const std::pair<std::int32_t, const char*> names[] = {
        {2, "IDS_CMD_ENTRY_POINT"},      {3, "IDS_CMD_END_POINT"},   {4, "IDS_CMD_CONDITION_POINT"},
        {5, "IDS_CMD_ACTION_POINT"},     {6, "IDS_CMD_NTRANSITION"}, {7, "IDS_CMD_BRANCHING"},
        {8, "IDS_CMD_GATHERING"},        {9, "IDS_CMD_PROCESSING_POINT"}, {10, "IDS_CMD_SUBPROCESS"},
        {0, "IDS_CMD_ACTION_POINT"},     {1, "IDS_CMD_ACTION_POINT"}, {11, "IDS_CMD_ACTION_POINT"},
        {-1, "IDS_CMD_ACTION_POINT"},
    };
    for (const auto& [kind, key] : names) EXPECT_STREQ(RoutePointItem::kindNameKey(kind), key) << kind;

    TestRoutePoint& point = addPoint(kGatheringPointKind);
    orsa::BasicString name;
    point.getTypeName(name);
    // Compared with the text the module loads for the key, so the test does not depend on the
    // wording.
    EXPECT_EQ(name, loadModuleText("IDS_CMD_GATHERING"));
    // The kind is the model's: setting it names the point anew.
    point.setPointKind(kSubprocessPointKind);
    EXPECT_EQ(point.getPointKind(), kSubprocessPointKind);
    point.getTypeName(name);
    EXPECT_EQ(name, loadModuleText("IDS_CMD_SUBPROCESS"));
}

TEST_F(RoutePointBaseTest, RouteDataGoesToTheModel) {
    TestRoutePoint& point = addPoint(kActionPointKind);
    point.setBorder({2, 3});
    tavo::TqLine border;
    point.getBorder(border);
    EXPECT_EQ(border, (tavo::TqLine{2, 3}));
    point.setBandVisible(true);
    point.setBandHeight(17);
    EXPECT_TRUE(point.isBandVisible());
    EXPECT_EQ(point.getBandHeight(), 17);
    point.setExplanation(u"Who");
    orsa::BasicString text;
    point.getExplanation(text);
    EXPECT_EQ(text, orsa::BasicString(u"Who"));
    // The three points have nothing to do with the item's frame: setOutline must store them as
    // given and not lay them out again.
    const std::vector<tavo::Point> outline{{1, 2}, {3, 4}, {5, 6}};
    point.setOutline(outline);
    std::vector<tavo::Point> read;
    point.getOutline(read);
    EXPECT_EQ(read, outline);
}

TEST_F(RoutePointBaseTest, GroupAddressingLaysTheOutlineOutThreeUnitsSmallerRightAndBelow) {
    TestRoutePoint& point = addPoint(kActionPointKind, {100, 100, 160, 140});
    // Setting the flag must lay the outline out at once, with no new frame: the right side becomes
    // 160 - 3 = 157 and the bottom 140 - 3 = 137, while left and top stay.
    point.setGroupAddressing(true);
    EXPECT_TRUE(point.getGroupAddressing());
    EXPECT_EQ(outlineBounds(point), (tavo::Rect{100, 100, 157, 137}));
    // A new frame keeps the reduction while the flag is on.
    point.setRect({0, 0, 50, 30});
    EXPECT_EQ(outlineBounds(point), (tavo::Rect{0, 0, 47, 27}));
    // Clearing the flag has to bring back the full 50 by 30 from the frame, not from the reduced
    // outline.
    point.setGroupAddressing(false);
    EXPECT_EQ(outlineBounds(point), (tavo::Rect{0, 0, 50, 30}));
}

TEST_F(RoutePointBaseTest, PortPointsAreLeftTopRightBottomTheLastTwoOneUnitInside) {
    TestRoutePoint& point = addPoint(kEndPointKind, {100, 100, 140, 160});
    // The stale {9, 9} must be gone afterwards, as the call replaces the list. The middles are
    // (100 + 140) / 2 = 120 across and (100 + 160) / 2 = 130 down; right and bottom are 140 - 1 =
    // 139 and 160 - 1 = 159.
    std::vector<tavo::Point> ports{{9, 9}};
    point.getPortPoints(ports);
    EXPECT_EQ(ports, (std::vector<tavo::Point>{{100, 130}, {120, 100}, {139, 130}, {120, 159}}));
}

// An object that answers the service id with an object of its own.
class ServiceHolder : public IUnknown {
  public:
    // Not owned: the test must keep the service object alive for as long as the holder can be
    // asked for it.
    IUnknown* service = nullptr;
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (iid == schemamodel::kDecorationObjectKind && service) {
            // QueryInterface hands out a counted reference, which the receiver gives back with
            // Release.
            service->AddRef();
            *out = service;
            return S_OK;
        }
        if (iid == IUnknown::iid) {
            AddRef();
            *out = static_cast<IUnknown*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    // Reaching zero deletes nothing, because the tests create these objects on the stack.
    ULONG Release() override { return --count; }
    ULONG count = 1;
};

TEST_F(RoutePointBaseTest, TheServiceObjectKeepsTheObjectsAnswerToItsIdOrNull) {
    TestRoutePoint& point = addPoint(kEntryPointKind);
    ServiceHolder service, holder;
    holder.service = &service;
    point.attachObject(&holder, schemamodel::kDecorationObjectKind);
    tavo::InterfacePtr<IUnknown> attached;
    point.getAttachedObject(attached);
    // The point was given the holder but returns the service: it keeps what the holder answered to
    // the id, not the holder.
    EXPECT_EQ(attached.get(), &service);
    // Another kind id changes nothing of the route data.
    ServiceHolder other;
    const GUID otherKind = com::guid("01234567-0000-0000-0000-000000000001");
    // This attachment comes while a service is held, so the check after it can tell whether a
    // different kind id disturbs it.
    point.attachObject(&other, otherKind);
    point.getAttachedObject(attached);
    EXPECT_EQ(attached.get(), &service);
    // An object that does not answer the id clears it.
    point.attachObject(&other, schemamodel::kDecorationObjectKind);
    point.getAttachedObject(attached);
    EXPECT_FALSE(attached);
    // The model lets the stack objects go before they do.
    point.attachObject(nullptr, schemamodel::kDecorationObjectKind);
    point.attachObject(nullptr, otherKind);
}

TEST_F(RoutePointBaseTest, RefreshClearsTheRouteValueAndAPointIsKnownByItsInterfaces) {
    TestRoutePoint& point = addPoint(kProcessingPointKind);
    auto model = routeModelOf(point);
    ASSERT_TRUE(model);
    model->setRouteValue12(5);
    point.refresh();
    EXPECT_EQ(model->getRouteValue13(), 0);
    // Both queries start from the same ISchemaItem pointer, which is how a caller that holds a
    // plain item finds out that it is a route point.
    EXPECT_TRUE(tavo::queryInterface<IRoutePointItem>(static_cast<ISchemaItem*>(&point)));
    EXPECT_TRUE(tavo::queryInterface<IRoutePointPorts>(static_cast<ISchemaItem*>(&point)));
}

}  // namespace
}  // namespace drafel::testing
