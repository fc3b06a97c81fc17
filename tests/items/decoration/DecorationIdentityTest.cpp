// What a decoration is: its interfaces and category, its class and stored form,
// its shape pictures, what it answers without a model, and how the real schema
// model comes to show a decoration through the module's class.
#include <string>

#include "module/ClassList.h"
#include "foundation/Module.h"
#include "module/ModuleMain.h"
#include "services/picture_service.h"
#include "foundation/ServiceGetters.h"
#include "tavo/exception.h"
#include "tavo/stream_objects.h"

#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

// Gives the address of an interface, or null if the object does not offer it. The reference is
// released at once, so the result is valid only while the caller holds the object, and must not be
// released again.
void* query(IUnknown* object, const GUID& iid) {
    void* out = nullptr;
    if (FAILED(object->QueryInterface(iid, &out))) return nullptr;
    static_cast<IUnknown*>(out)->Release();
    return out;
}

class DecorationIdentityTest : public DecorationFixture {};

TEST_F(DecorationIdentityTest, TheCategoryIdIsAnsweredAndTheOwnInterfacesComeFirst) {
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    ASSERT_NE(item, nullptr);
    void* decoration = query(object.get(), IDecorationItem::iid);
    // The query for IUnknown must give the same address as the one for IDecorationItem, so putting
    // another interface first would change the object's identity.
    EXPECT_EQ(static_cast<void*>(object.get()), decoration) << "the identity is the first own interface";
    // The category is asked for like an interface id and answered with the decoration interface
    // itself, which lets a caller test for a decoration by a query.
    EXPECT_EQ(query(object.get(), kDecorationCategory), decoration);
    EXPECT_EQ(query(object.get(), IDecorationShape::iid), static_cast<IDecorationShape*>(item));
    EXPECT_EQ(query(object.get(), ISchemaItem::iid), query(object.get(), ISchemaItem::coreIid));
    // The cast from void* is valid because query returned the address of exactly this interface;
    // fromBase then has to lead back to the same item.
    EXPECT_EQ(SchemaItem::fromBase(static_cast<ISchemaItemBase*>(query(object.get(), ISchemaItemBase::iid))),
              static_cast<SchemaItem*>(item));
}

TEST_F(DecorationIdentityTest, OtherItemsAreNoDecorations) {
    tavo::InterfacePtr<IUnknown> other;
    ASSERT_EQ(com::createInstance<TestItem>(nullptr, IUnknown::iid, other.putVoid()), S_OK);
    // The counterpart of the test above: a plain test item must refuse both ids, or the category
    // would not tell decorations apart.
    EXPECT_EQ(query(other.get(), IDecorationItem::iid), nullptr);
    EXPECT_EQ(query(other.get(), kDecorationCategory), nullptr);
}

TEST_F(DecorationIdentityTest, TheStoredFormIsAnEmptyListUnderTheDecorationClass) {
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    EXPECT_EQ(item->getClassId(), com::guid("219198BA-D761-4F0F-8FDE-38B9A7343FE2"));

    tavo::InterfacePtr<IMemoryBlock> block;
    tavo::InterfacePtr<IStreamBinding> writer;
    process->createObject(platform::kMemoryBlockClass, IMemoryBlock::iid, block.putVoid());
    process->createObject(platform::kListStreamWriterClass, IStreamBinding::iid, writer.putVoid());
    ASSERT_TRUE(writer->bind(block.get()));
    item->save(tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
    // The writer is closed before the block's size is taken, so the text read back is complete.
    writer->close();
    std::string text(block->getSize(), '\0');
    // Writing leaves the position behind the text, so the block is rewound before it is read.
    block->rewind();
    block->read(text.data(), text.size());
    EXPECT_EQ(text, "{}");
}

// The fourteen pictures of the palette's shape list, by picture slot.
TEST_F(DecorationIdentityTest, CreationLoadsTheFourteenShapePicturesIntoTheirSlots) {
    auto* pictures = platform::PictureService::from(getPictureService());
    ASSERT_NE(pictures, nullptr);
    // The service's log may already hold requests, so the tests compare how far it grows and not
    // its total.
    const std::size_t before = pictures->requests().size();
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);

    const char* bySlot[] = {"None",     "ArrowRight", "ArrowLeft",    "ArrowUp",      "ArrowDown",
                            "ArrowUpDown", "ArrowLeftRight", "Block", "Document",     "BracketsVert",
                            "BracketsHor", "File",       "Folder",       "Ellipse"};
    for (std::int32_t slot = 0; slot < kShapePictureCount; ++slot) {
        SCOPED_TRACE(bySlot[slot]);
        auto image = tavo::queryInterface<IPictureImage>(item->shapePicture(slot));
        ASSERT_TRUE(image);
        EXPECT_EQ(orsa::toUtf8(image->getPicture().url().text()), std::string("tqres://drafel/Shape") + bySlot[slot] + ".png");
        EXPECT_EQ(image->getPercent(), 100);
    }
    EXPECT_EQ(pictures->requests().size(), before + kShapePictureCount);
    // Valid slots run from 0 to 13; the first one past the end answers null.
    EXPECT_EQ(item->shapePicture(kShapePictureCount), nullptr);
}

// Each picture is looked up once for all the decorations that live at a time, and
// again only once none is left.
TEST_F(DecorationIdentityTest, DecorationsShareTheShapePicturesOfTheirService) {
    auto* pictures = platform::PictureService::from(getPictureService());
    ASSERT_NE(pictures, nullptr);
    const std::size_t before = pictures->requests().size();
    DecorationItem* first = nullptr;
    DecorationItem* second = nullptr;
    tavo::InterfacePtr<IUnknown> firstObject = newUnboundDecoration(first);
    tavo::InterfacePtr<IUnknown> secondObject = newUnboundDecoration(second);
    // Two decorations are alive, yet the log grew by 14 and not by 28: the second one took over
    // the pictures of the first.
    EXPECT_EQ(pictures->requests().size(), before + kShapePictureCount);
    for (std::int32_t slot = 0; slot < kShapePictureCount; ++slot) {
        ASSERT_NE(first->shapePicture(slot), nullptr);
        EXPECT_EQ(second->shapePicture(slot), first->shapePicture(slot));
    }

    // Both have to go before the third is made. If one stayed, the shared set would live on and
    // the third would cause no new requests.
    firstObject.reset();
    secondObject.reset();
    DecorationItem* third = nullptr;
    tavo::InterfacePtr<IUnknown> thirdObject = newUnboundDecoration(third);
    // 14 requests for the first pair and 14 for the third decoration make 28.
    EXPECT_EQ(pictures->requests().size(), before + 2 * kShapePictureCount);
}

// Another service has its own pictures, even while a set of the first one lives.
TEST_F(DecorationIdentityTest, EachPictureServiceGivesItsOwnShapePictures) {
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    auto other = tavo::InterfacePtr<IPictureService>::adopt(com::makeObject<platform::PictureService>());
    // Held in a variable because the set lives only as long as someone uses it; the later call to
    // of must find this same set and not load a new one.
    const auto set = ShapePictureSet::of(other.get());
    // The service was made just above and its log starts empty, so the total itself can be checked
    // here.
    EXPECT_EQ(platform::PictureService::from(other.get())->requests().size(), std::size_t{kShapePictureCount});
    for (std::int32_t slot = 0; slot < kShapePictureCount; ++slot) {
        ASSERT_NE(set->picture(slot), nullptr);
        EXPECT_NE(set->picture(slot), item->shapePicture(slot));
    }
    EXPECT_EQ(ShapePictureSet::of(other.get()), set);
    EXPECT_EQ(set->picture(kShapePictureCount), nullptr);
    EXPECT_EQ(set->picture(-1), nullptr);
}

TEST_F(DecorationIdentityTest, WithoutAPictureServiceCreationSucceedsWithEmptySlots) {
    // Taken away before the decoration is made, since the pictures are fetched at creation through
    // the current process.
    tavo::set_current_process(nullptr);
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    ASSERT_NE(item, nullptr);
    for (std::int32_t slot = 0; slot < kShapePictureCount; ++slot) EXPECT_EQ(item->shapePicture(slot), nullptr);
}

TEST_F(DecorationIdentityTest, WithoutAModelItAnswersTheDefaultsAndChangesNothing) {
    DecorationItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    // An owner is given, so the missing model is what the setters below run into; their values are
    // dropped and the getters answer defaults.
    item->setOwner(&host);
    item->setShape(kShapeEllipse);
    item->setAngle(1.0);
    item->setShapeOption(kMirrorVertical);
    item->setDecorationObject(object.get());
    EXPECT_EQ(item->getShape(), kShapeNone);
    EXPECT_EQ(item->getAngle(), 0.0);
    EXPECT_EQ(item->getShapeOption(), 0);
    EXPECT_FALSE(item->getDecorationObject());

    const tavo::TqPicture kept(tavo::URL(u"tqres", u"kept.png"));
    // Starts as a copy of kept, so the check shows that without a model getPictureValue leaves its
    // argument as it was.
    tavo::TqPicture picture = kept;
    item->setPictureValue(tavo::TqPicture());
    item->getPictureValue(picture);
    EXPECT_EQ(picture, kept);

    // Unlike the picture, the angle is written even though the call answers false: 7.0 must become
    // 0.0.
    double angle = 7.0;
    EXPECT_FALSE(item->getRotationAngle(angle));
    EXPECT_EQ(angle, 0.0);
    std::int32_t handle = 7;
    bool flag = true;
    // Without a model the hit test answers true with handle 0 and a cleared flag; the preset 7 and
    // true show that both outputs are written.
    EXPECT_TRUE(item->hitTestShapeHandle({0, 0}, handle, flag));
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(flag);
}

// The platform's schema model makes each element's view by class id: with the
// module loaded, a decoration element is shown by a DecorationItem.
TEST(DecorationThroughTheModule, TheSchemaModelShowsADecorationByTheModulesClass) {
    // The pointer is global to the module and is put back at the end, so that loading the module
    // here does not affect other tests.
    IVirtualGdi* savedGdi = moduleVirtualGdi;
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
    processAttach();
    TIKO_ClassRegistrar registrar;
    moduleMain(process.get(), &registrar, kLoadModule);
    {
        // The inner scope releases the schema, the element and its view before the module is
        // unloaded; an object left over would outlive the module that registered its class.
        tavo::InterfacePtr<IGraphicalSchema> schema;
        ASSERT_TRUE(process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid()));
        tavo::InterfacePtr<IItemModel> element;
        ASSERT_TRUE(schema->createElement(element.put(), kDecorationKind, 0, 0));
        tavo::InterfacePtr<IUnknown> view;
        element->getView(view.put());
        ASSERT_TRUE(view);
        auto shape = tavo::queryInterface<IDecorationShape>(view.get());
        ASSERT_TRUE(shape);
        EXPECT_TRUE(tavo::queryInterface<IUnknown>(view.get()));
        EXPECT_NE(query(view.get(), kDecorationCategory), nullptr);

        // The view is bound to its element: the shape it sets is the model's.
        shape->setShape(kShapeFolder);
        EXPECT_EQ(tavo::queryInterface<IDecorationModel>(element.get())->getShape(), kShapeFolder);
        auto persist = tavo::queryInterface<IListStreamPersist>(view.get());
        ASSERT_TRUE(persist);
        EXPECT_EQ(persist->getClassId(), clsid::kDecorationItem);
    }
    // Taken down in reverse: first the module leaves the process that it was loaded into, then the
    // process goes, and processDetach comes last to match processAttach.
    moduleMain(process.get(), &registrar, kUnloadModule);
    process.reset();
    tavo::set_current_process(nullptr);
    processDetach();
    moduleVirtualGdi = savedGdi;
}

}  // namespace
}  // namespace drafel::testing
