// The control as an object: creation by class id, plain and aggregated, the
// interfaces it answers, its defaults, the print notification subscription, and
// what its last release leaves behind.
#include <vector>

#include "ControlFixture.h"
#include "view/WindowMapping.h"
#include "items/SchemaItem.h"
#include "schemamodel/schema_interfaces.h"
#include "services/command_handler.h"
#include "services/design_band_source.h"
#include "services/printable.h"
#include "tavo/exception.h"
#include "tavo/mutex.h"
#include "../../items/fakes/TestItem.h"
#include "editing/format/FormatService.h"

namespace drafel::testing {
namespace {

// Every id of the control's interface map, in its order.
const std::vector<GUID>& mapIds() {
    // The list is built on the first call and shared by both map tests. A new interface in the
    // control's map has to be added here by hand, or neither test asks for it.
    static const std::vector<GUID> ids = {
        IPropertyProvider::iid, ICommandHandler::iid, ISchemaOwner::iid, ISchemaFileSave::iid,
        IAnimationClient::iid, IDesignBandSource::iid, IMessageFilter::iid, tavo::IMutexImpl::iid,
        IUndoHistory::iid, IUndoManager::iid, IPrintable::iid, IEventContainer::iid,
        IStandardTextList::iid, ISchemaViewState::iid, INotificationSink::iid, ISearchableTexts::iid,
        IConnectionPointContainer::iid, IOwned::iid, IFormControl::iid, IControlWindow::iid,
        IListStreamPersist::iid, IKeyFilter::iid};
    return ids;
}

class ControlObjectTest : public ControlFixture {};

TEST_F(ControlObjectTest, CreationWithoutAnOutPointerMakesNothing) {
    // The count covers everything alive in the process, fixture included, so it is taken first and
    // compared afterwards rather than expected to be zero.
    const long live = com::liveObjectCount.load();
    EXPECT_EQ(com::createInstance<FlowchartControl>(nullptr, IUnknown::iid, nullptr), E_POINTER);
    EXPECT_EQ(com::liveObjectCount.load(), live);
}

TEST_F(ControlObjectTest, APlainControlAnswersEveryInterfaceOfItsMapAsOneObject) {
    tavo::InterfacePtr<IUnknown> control = newControl();
    ASSERT_TRUE(control);
    // COM identifies an object by the address it returns for IUnknown. Here that address is also
    // the IPropertyProvider face, so putting another interface first in the map would break this
    // line.
    EXPECT_EQ(queryRaw(control.get(), IUnknown::iid), queryRaw(control.get(), IPropertyProvider::iid))
        << "the identity is the first interface of the map";
    for (const GUID& iid : mapIds()) {
        void* face = queryRaw(control.get(), iid);
        // An ASSERT, because the next check calls through the pointer.
        ASSERT_NE(face, nullptr) << com::toString(iid);
        // Every face, parts included, leads back to the same identity.
        EXPECT_EQ(queryRaw(static_cast<IUnknown*>(face), IUnknown::iid), control.get()) << com::toString(iid);
    }
    // A query for an interface outside the map has to fail; without this line a control that says
    // yes to everything would pass.
    EXPECT_EQ(queryRaw(control.get(), ISchemaItem::iid), nullptr);
}

// Aggregation splits the work: the outer object owns the identity and the visible reference count,
// while the inner control supplies the interfaces. The test plays the outer part with a small
// local struct.
TEST_F(ControlObjectTest, AnAggregatedControlAnswersTheSameListThroughItsOuterObject) {
    // The outer object hands every query to the inner control.
    struct Outer final : IUnknown {
        IUnknown* inner = nullptr;
        // The count starts at 1 for the test itself. The struct lives on the stack, so Release
        // just counts down and deletes nothing.
        ULONG refs = 1;
        HRESULT QueryInterface(const GUID& iid, void** out) override {
            // The outer object must answer IUnknown itself. Passing this id on would expose the
            // inner control's own identity and break the COM rule of one identity per object.
            if (iid == IUnknown::iid) {
                *out = this;
                AddRef();
                return S_OK;
            }
            return inner->QueryInterface(iid, out);
        }
        ULONG AddRef() override { return ++refs; }
        ULONG Release() override { return --refs; }
    } outer;
    // Creation fills `inner` with the control's own IUnknown, the one pointer whose references
    // belong to the control and not to the outer object.
    ASSERT_TRUE(process->createAggregated(clsid::kFlowchartControl, &outer, &outer.inner));
    ASSERT_NE(outer.inner, nullptr);
    for (const GUID& iid : mapIds()) {
        void* face = nullptr;
        ASSERT_EQ(outer.QueryInterface(iid, &face), S_OK) << com::toString(iid);
        // A face of an aggregated object counts on its outer object, so each successful query
        // raises `outer.refs` to 2 and this call brings it back to 1. The check after the loop
        // relies on that balance.
        static_cast<IUnknown*>(face)->Release();
    }
    EXPECT_EQ(outer.refs, 1u);
    // Gives back the reference received at creation. It must happen while `outer` still exists,
    // because the control holds a pointer to it.
    outer.inner->Release();
}

TEST_F(ControlObjectTest, ANewControlHasTheDefaultsOfAFlowchartEditor) {
    tavo::InterfacePtr<IUnknown> object = newControl();
    FlowchartControl& control = controlOf(object.get());
    EXPECT_TRUE(control.flowchartMode);
    EXPECT_TRUE(control.owner().isFlowchartMode());
    // Numerator and denominator form a fraction: 100/100 shows the model at its natural size, and
    // 200/100 would double it.
    EXPECT_EQ(control.zoomNumerator, 100);
    EXPECT_EQ(control.zoomDenominator, 100);
    // Item ids use -1 for "no item", here and for the edited title below.
    EXPECT_EQ(control.currentItemId, -1);
    EXPECT_EQ(control.titleEditing.editedItemId(), -1);
    EXPECT_EQ(control.useOutput, 0);
    EXPECT_EQ(control.zOrderMode, 1);
    EXPECT_EQ(control.tabOrder.nextIndex(), 1);
    EXPECT_TRUE(control.drag.dragAlive());
    ASSERT_NE(control.editingServices.find<FormatService>(), nullptr);
    EXPECT_TRUE(control.editingServices.find<FormatService>()->formatStateStale());
    EXPECT_EQ(control.getMode(), 1);
    EXPECT_EQ(control.getBorderStyle(), 4);
    EXPECT_TRUE(control.canRender());
    EXPECT_FALSE(control.drag.dragStartPoint().present);
    EXPECT_FALSE(control.rubberBand.rubberBandStart().present);
    EXPECT_FALSE(control.insertion.isPressed());

    // Its own, empty schema is the current one and knows the mode; the route map is none.
    ASSERT_TRUE(control.flowchartSchema);
    // Which schema is current depends on `flowchartMode`: when it is set the control's own schema
    // is used, otherwise `schema`, which stays null until one is given.
    EXPECT_EQ(control.getCurrentSchema(), control.flowchartSchema.get());
    EXPECT_EQ(control.schema, nullptr);
    EXPECT_TRUE(control.flowchartSchema->isFlowchartMode());
    EXPECT_EQ(control.flowchartSchema->getElementCount(), 0);
    // The script value holds that schema; a schema context replaced the base's.
    ASSERT_TRUE(control.schemaValue);
    tavo::InterfacePtr<IGraphicalSchema> held;
    control.schemaValue->getSchema(held.put());
    EXPECT_EQ(held.get(), control.flowchartSchema.get());

    EXPECT_TRUE(control.gridPatternBrush);

    // The back colour and the border are style values.
    tavo::Color back;
    control.getColor(visual::kBackColor, back);
    // The kind is checked along with the number, since a colour can also hold a plain RGB value,
    // as the property tests use.
    EXPECT_EQ(back.kind, tavo::Color::kStyle);
    EXPECT_EQ(back.styleId.number, -10);
    tavo::TqBorder border;
    control.getBorder(border);
    EXPECT_EQ(border.kind, tavo::TqBorder::kStyle);
    EXPECT_EQ(border.styleId.number, -18);
    EXPECT_EQ(border.descriptor.borderClass, tavo::kControlsBordersClass);
}

TEST_F(ControlObjectTest, TheControlListensToThePrintNotificationUntilItsLastRelease) {
    // Counts by id, so subscriptions of other objects to other notifications do not disturb the
    // result.
    auto subscribed = [&] {
        std::size_t n = 0;
        for (const auto& s : notifications().subscriptions())
            if (s.id == kPrintNotificationId) ++n;
        return n;
    };
    tavo::InterfacePtr<IUnknown> control = newControl();
    ASSERT_EQ(subscribed(), 1u);
    // The control was created last, so its entry is the newest. It is read before the release
    // below, which removes it; the ASSERT above makes sure the list is not empty.
    const auto& subscription = notifications().subscriptions().back();
    EXPECT_EQ(subscription.file, "src/FlowchartControl");
    EXPECT_EQ(subscription.line, 384);
    // The sink is compared with the INotificationSink face, not with `control.get()`: with several
    // base interfaces the two addresses may differ.
    EXPECT_EQ(static_cast<void*>(subscription.sink), queryRaw(control.get(), INotificationSink::iid));
    // Drops the test's only reference, which makes this the last release.
    control = nullptr;
    EXPECT_EQ(subscribed(), 0u);
}

TEST_F(ControlObjectTest, AfterTheLastReleaseNoItemKeepsTheControlAsOwner) {
    // The item is declared outside the block so that it outlives the control and can be asked for
    // its owner afterwards.
    tavo::InterfacePtr<IUnknown> item;
    ASSERT_EQ(com::createInstance<TestItem>(nullptr, IUnknown::iid, item.putVoid()), S_OK);
    auto schemaItem = tavo::queryInterface<ISchemaItem>(item.get());
    {
        tavo::InterfacePtr<IUnknown> object = newControl();
        FlowchartControl& control = controlOf(object.get());
        schemaItem->setOwner(&control);
        // The item goes into both the item list and the selection, so the teardown is tried with
        // an item that is held twice.
        control.items.push_back(schemaItem);
        control.selection.push_back(schemaItem);
    }
    EXPECT_EQ(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(item.get()).get())->owner(), nullptr);
}

TEST_F(ControlObjectTest, WithoutAnExtensionClassTheControlWorksAlone) {
    std::vector<GUID> extensions;
    process->findClasses(extensions, ISchemaExtension::iid);
    // A precondition: with an extension class registered, the rest would no longer show the
    // control working alone.
    ASSERT_TRUE(extensions.empty());
    tavo::InterfacePtr<IUnknown> object = newControl();
    tavo::InterfacePtr<IUnknown> viewProperties;
    // Nothing is expected of the returned object; the test passes if the call returns normally.
    controlOf(object.get()).flowchartSchema->getViewProperties(viewProperties.put());
    SUCCEED();
}

TEST_F(ControlObjectTest, TheContainerListsItsPropertyAndEventPointsInOrder) {
    tavo::InterfacePtr<IUnknown> object = newControl();
    auto container = tavo::queryInterface<IConnectionPointContainer>(object.get());
    tavo::InterfacePtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.put()), S_OK);
    IConnectionPoint* got[3] = {};
    std::uint32_t fetched = 0;
    // Asking for three where two exist proves the list ends there: S_FALSE together with a fetched
    // count of 2.
    EXPECT_EQ(points->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    GUID first{}, second{};
    got[0]->GetConnectionInterface(&first);
    got[1]->GetConnectionInterface(&second);
    EXPECT_EQ(first, IItemPropertyEvents::iid);
    EXPECT_EQ(second, IControlEvents::iid);
    // Next hands out counted references, so each one is released. The loop stops at `fetched`
    // because the third slot was left null.
    for (std::uint32_t i = 0; i < fetched; ++i) got[i]->Release();
    // After Next the enumerator stands at its end. Reset moves it back to the start, so the
    // S_FALSE of Skip(3) comes from the list having two points, not from the old position.
    EXPECT_EQ(points->Reset(), S_OK);
    EXPECT_EQ(points->Skip(3), S_FALSE);
}

TEST_F(ControlObjectTest, TheWindowMappingFollowsZoomAndScroll) {
    tavo::InterfacePtr<IUnknown> object = newControl();
    FlowchartControl& control = controlOf(object.get());
    // With 200/100 the model point (100, 50) becomes (200, 100) on the device; the scroll position
    // plays no part in that direction.
    control.zoomNumerator = 200;
    control.scrollPos = {10, 20};
    tavo::Point p{100, 50};
    control.modelToDevicePoint(p);
    EXPECT_EQ(p, (tavo::Point{200, 100}));
    // Continues from the converted point, since both calls change `p` in place: 200 / 2 + 10 = 110
    // and 100 / 2 + 20 = 70. The scroll position is therefore in model units, added after the zoom
    // is divided out.
    control.clientToModelPoint(p);
    EXPECT_EQ(p, (tavo::Point{110, 70}));
}

}  // namespace
}  // namespace drafel::testing
