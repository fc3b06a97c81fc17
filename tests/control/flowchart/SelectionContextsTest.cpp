// What the control hands on with the selection: the screen rectangle of the first
// selected item, attached objects that reach every item, the contexts, and the
// command band of its mode.
#include "SelectionFixture.h"
#include "module/CommandBands.h"
#include "foundation/ComUtilities.h"
#include "items/TypeImagesProvider.h"
#include "pelta/window.h"
#include "schemamodel/interfaces.h"
#include "services/appearance_service.h"
#include "services/band_manager.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

using testing_support::refCount;

// Answers every interface id the tests attach it under.
class AnyObject : public com::ComObjectRoot, public IUnknown {
  public:
    // The map answers two foreign interface ids with the plain IUnknown pointer. The control can
    // therefore query the object for type pictures and still get the same address, which the tests
    // compare.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entryAs<AnyObject, IUnknown, kTypePicturesIid>(),
                                                  com::entryAs<AnyObject, IUnknown, kStyleSourceObjectKind>(),
                                                  com::endOfMap()};
        return map;
    }
};

// Has no behaviour beyond its interface and reference count: the tests only ask whether this very
// object arrives and whether every reference to it is given back.
class StyleObject : public com::ComObjectRoot, public IStyleContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StyleObject, IStyleContext>(), com::endOfMap()};
        return map;
    }
};

class SelectionContextsTest : public SelectionFixture {
  protected:
    // The control's window at a screen offset, so that screen and client differ.
    void showInWindow() {
        // The parent must have its window first, since the control attaches to that handle.
        ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{100, 50, 900, 650}, true, false}));
        ASSERT_TRUE(control->attach(parent.hwnd()));
        control->moveTo({0, 0, 400, 300});
    }
    tavo::Rect screenRect() {
        // Starts from values no case expects, so a call that writes nothing cannot pass for one
        // that answers with an empty rectangle.
        tavo::Rect rect{-1, -1, -1, -1};
        control->owner().getSelectedItemScreenRect(rect);
        return rect;
    }
    // Destroyed with the fixture object, thus after TearDown has released the control placed in
    // it.
    pelta::Window parent;
};

TEST_F(SelectionContextsTest, TheSelectionsScreenRectangleIsThatOfItsFirstItem) {
    showInWindow();
    ISchemaItem* shape = add("shape");
    models["shape"]->setRect({20, 30, 120, 90});
    EXPECT_EQ(screenRect(), tavo::Rect{}) << "nothing selected";

    control->addToSelection(shape);
    tavo::Point origin{0, 0};
    control->ClientToScreen(reinterpret_cast<POINT*>(&origin));
    // With an origin of zero, client and screen coordinates would be equal and a forgotten
    // conversion would go unnoticed.
    ASSERT_NE(origin, (tavo::Point{0, 0}));
    control->scrollPos = {10, 5};
    // The scroll is subtracted and the origin added: left 20 - 10 = 10, top 30 - 5 = 25, right 120
    // - 10 = 110, bottom 90 - 5 = 85.
    EXPECT_EQ(screenRect(), (tavo::Rect{origin.x + 10, origin.y + 25, origin.x + 110, origin.y + 85}));

    // A line: the box of its points, whatever its frame says.
    tavo::InterfacePtr<IItemModel> lineModel = createSchemaElement(*control->getCurrentSchema(), 1);
    auto line = tavo::queryInterface<ILineModel>(lineModel.get());
    ASSERT_TRUE(line);
    line->setPoints({{40, 40}, {40, 140}, {90, 140}});
    auto* lineItem = static_cast<ISchemaItem*>(itemViewOf(*lineModel));
    tavo::Rect box{};
    // The expected box is taken from the item itself, so the check covers the choice of box and
    // its conversion, not the line's own geometry.
    lineItem->getBoundingRect(box);
    // Only the first selected item counts, so the shape has to go before the line is added.
    control->selection.clear();
    control->selection.emplace_back(lineItem);
    EXPECT_EQ(screenRect(), (tavo::Rect{origin.x + box.left - 10, origin.y + box.top - 5, origin.x + box.right - 10,
                                        origin.y + box.bottom - 5}));
    control->selection.clear();
}

TEST_F(SelectionContextsTest, AttachedObjectsReachEveryItemAndTheKindsTheControlKnows) {
    add("one");
    add("two");
    auto* object = com::makeObject<AnyObject>();
    // The count before anything is attached; the test must come back to it once all holders have
    // let go.
    const ULONG alone = refCount(object);
    // A kind the control has no member for: styleSource stays empty, yet the items are still
    // offered the object.
    const GUID unknownKind = com::guid("6A1C0E55-2B7F-4C1D-9E0A-53D2B7C4F001");
    control->attachObject(object, unknownKind);
    EXPECT_FALSE(control->styleSource);
    control->attachObject(object, kStyleSourceObjectKind);
    control->attachObject(object, kTypePicturesIid);
    EXPECT_EQ(control->styleSource.get(), object);
    EXPECT_EQ(control->typePictures.get(), object);
    control->attachObject(object, com::guid("8DE9E798-F82A-4C86-9DF6-83D852DADF8A"));
    EXPECT_EQ(control->ownerTypePictures.get(), object) << "kept by its type-picture interface";

    // Every item is offered every object, of a kind the control knows or not.
    const GUID ownerKind = com::guid("8DE9E798-F82A-4C86-9DF6-83D852DADF8A");
    for (const char* name : {"one", "two"})
        for (const GUID& kind : {unknownKind, kStyleSourceObjectKind, kTypePicturesIid, ownerKind}) {
            // A fresh pointer for each query, so an object found for one kind cannot be mistaken
            // for the answer to the next.
            tavo::InterfacePtr<IUnknown> kept;
            models[name]->getAttachedObject(kind, kept.put());
            EXPECT_EQ(kept.get(), object) << name;
            // Attaching null under the same kind makes the item drop its reference, which the
            // count at the end depends on.
            models[name]->attachObject(nullptr, kind);
        }
    control->styleSource = nullptr;
    control->typePictures = nullptr;
    control->ownerTypePictures = nullptr;
    EXPECT_EQ(refCount(object), alone);
    // The creating reference is the last one, so a result other than zero means that some holder
    // kept the object.
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(SelectionContextsTest, ANewModelContextGoesToTheItemsAndTheSchemaValue) {
    add("one");
    tavo::InterfacePtr<ISchemaContext> context;
    createSchemaContext(context);
    ASSERT_TRUE(context);
    control->attachObject(context.get(), kSchemaContextObjectKind);
    tavo::InterfacePtr<IUnknown> kept;
    control->viewStatePart.getModelContext(kept.put());
    // Compared as IUnknown because that is the type the view state hands out.
    EXPECT_EQ(kept.get(), static_cast<IUnknown*>(context.get()));
    tavo::InterfacePtr<ISchemaContext> seen;
    models["one"]->getSchemaContext(seen.put());
    EXPECT_EQ(seen.get(), context.get());
}

TEST_F(SelectionContextsTest, TheHostsStyleReachesTheItemsOnceTheWindowIsMade) {
    add("one");
    add("two");
    auto styleOf = [this](const char* name) {
        tavo::InterfacePtr<IUnknown> provider;
        models[name]->getStyleProvider(provider.put());
        // The reference ends with this return, so the result serves only for comparing addresses
        // and must not be called through.
        return provider.get();
    };
    auto* style = com::makeObject<StyleObject>();
    control->attachObject(style, kStyleContextObjectKind);
    EXPECT_NE(styleOf("one"), style) << "no window yet: kept for later";
    EXPECT_EQ(control->getContextObject(), style);
    showInWindow();
    // Attached a second time, now that there is a window; the items are checked after this call,
    // not after the window alone was made.
    control->attachObject(style, kStyleContextObjectKind);
    EXPECT_EQ(styleOf("one"), style);
    EXPECT_EQ(styleOf("two"), style);
    control->attachObject(nullptr, kStyleContextObjectKind);
    EXPECT_NE(styleOf("one"), style) << "without the host's style the platform's default";
    // Zero shows that the control and both items gave the style back when null replaced it.
    EXPECT_EQ(style->Release(), 0u);
}

TEST_F(SelectionContextsTest, TheDesignBandFollowsTheModeOfTheControl) {
    IBandManager* manager = static_cast<IBandManager*>(process->getService(IBandManager::iid));
    ASSERT_NE(manager, nullptr);
    // These pointers keep the bands alive while the cases below hold them as plain pointers.
    tavo::InterfacePtr<ICommandBand> flowchartBand, routeBand;
    manager->findBand(flowchartBand.put(), kGraphicalSchemeDesignLayout);
    manager->findBand(routeBand.put(), kRouteMapDesignLayout);
    ASSERT_TRUE(flowchartBand && routeBand) << "the bands registered at load";
    struct Case {
        bool flowchart;
        std::int32_t mode;
        ICommandBand* band;
    };
    // The mode number alone does not decide: mode 0 gives the flowchart band with flowchartMode
    // set and no band without it.
    for (const Case& c : {Case{true, 0, flowchartBand.get()}, Case{false, 1, routeBand.get()},
                          Case{false, 0, nullptr}}) {
        control->flowchartMode = c.flowchart;
        control->setMode(c.mode);
        tavo::InterfacePtr<IUnknown> band;
        control->getDesignBand(band.put());
        EXPECT_EQ(band.get(), static_cast<IUnknown*>(c.band)) << c.flowchart << " " << c.mode;
    }
}

}  // namespace
}  // namespace drafel::testing
