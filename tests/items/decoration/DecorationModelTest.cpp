// Where the decoration keeps its data: the decoration model (shape, mirror flags,
// angle, picture, service object) and the item model (picture stretch, frame), read
// afresh on every call; the picture travelling with the format; the hint area.
#include "view/ViewScale.h"
#include "items/FormatCarriers.h"

#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

// Tests that a decoration's data lives in its models: what is set through the item is read from a
// model, and what is set on a model is read through the item. Shape, mirror flags, angle and
// picture go through IDecorationModel, stretch and frame through decoration.model. Two small COM
// classes play the partners: Service is attached to the decoration, PictureCarrier is the other
// side of a format copy. kServiceInterface serves both as the kind under which an object is
// attached and as the interface id asked of it.
inline constexpr GUID kServiceInterface = schemamodel::kDecorationObjectKind;

// An object attached to a decoration; it answers the decoration object's id with
// a part of its own, unless made without it.
class Service : public com::ComObjectRoot, public IUnknown {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // The second entry answers kServiceInterface by calling part() on the object; a null from
        // there means that the interface is not offered.
        static const com::InterfaceEntry map[] = {com::entry<Service, IUnknown>(),
                                                  {&kServiceInterface, &Service::part, nullptr, nullptr},
                                                  com::endOfMap()};
        return map;
    }
    bool answers = true;

  private:
    // Shares its owner's identity and lifetime: a reference to the part counts on the Service, and
    // asking the part for IUnknown gives the Service's own pointer. The owner pointer holds no
    // reference, because the part is a member of the Service and would otherwise keep it alive for
    // ever.
    struct Part : IUnknown {
        Service* owner = nullptr;
        HRESULT QueryInterface(const GUID& iid, void** out) override { return owner->QueryInterface(iid, out); }
        ULONG AddRef() override { return owner->AddRef(); }
        ULONG Release() override { return owner->Release(); }
    };
    static void* part(void* self) {
        // self has to be the address of the Service itself, as a void pointer is cast back without
        // adjustment. The owner is set before the part is handed out, since the part's methods use
        // it unchecked.
        auto* service = static_cast<Service*>(self);
        service->part_.owner = service;
        return service->answers ? &service->part_ : nullptr;
    }
    Part part_;
};

// A picture carrier that hands out its picture and keeps the one it is given.
class PictureCarrier : public com::ComObjectRoot, public IPictureCarrier {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PictureCarrier, IPictureCarrier>(), com::endOfMap()};
        return map;
    }
    // Two separate pictures keep the directions apart: copyFormatTo ends in given, applyFormatFrom
    // reads offered.
    tavo::TqPicture given;
    tavo::TqPicture offered;
    void putPicture(const tavo::TqPicture& picture) override { given = picture; }
    void takePicture(tavo::TqPicture& picture, const tavo::TqPicture&) override { picture = offered; }
};

class DecorationModelTest : public DecorationFixture {
  protected:
    Element<DecorationItem> decoration = addDecoration({0, 0, 100, 60});
    tavo::InterfacePtr<IDecorationModel> model = decorationModel(decoration);
};

TEST_F(DecorationModelTest, TheShapeDataIsTheModelsAndChangesWithoutRedrawOrUndo) {
    IDecorationShape& shape = *decoration.item;
    // Written through the item and read from the model here, then the other way round with
    // different values below, so a copy kept in the item would show up as a stale value.
    shape.setShape(kShapeArrowUp);
    shape.setAngle(0.75);
    decoration.item->setShapeOption(kMirrorHorizontal | kMirrorVertical);
    EXPECT_EQ(model->getShape(), kShapeArrowUp);
    EXPECT_EQ(model->getAngle(), 0.75);
    EXPECT_EQ(model->getShapeOption(), kMirrorHorizontal | kMirrorVertical);

    model->setShape(kShapeFile);
    model->setAngle(-2.0);
    model->setShapeOption(0);
    EXPECT_EQ(shape.getShape(), kShapeFile);
    EXPECT_EQ(shape.getAngle(), -2.0);
    EXPECT_EQ(decoration.item->getShapeOption(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DecorationModelTest, ThePictureIsTheDecorationModelsAndItsStretchTheItemModels) {
    const tavo::TqPicture picture(tavo::URL(u"tqres", u"logo.png"));
    static_cast<IItemContentLayout*>(decoration.item)->setPictureValue(picture);
    tavo::TqPicture stored;
    model->getPicture(stored);
    EXPECT_EQ(stored, picture);
    tavo::TqPicture read;
    decoration.item->getPicture(read);
    EXPECT_EQ(read, picture);

    // The stretch belongs to the item model, not to the decoration model that holds the picture.
    decoration.item->setPictureStretchValue(3);
    EXPECT_EQ(decoration.model->getPictureStretch(), 3);
    EXPECT_EQ(decoration.item->getPictureStretch(), 3);
}

TEST_F(DecorationModelTest, TheServiceObjectIsKeptWhenAttachedUnderItsKind) {
    Service* service = com::makeObject<Service>();
    auto held = tavo::InterfacePtr<IUnknown>::adopt(service);
    decoration.item->attachObject(service, kServiceInterface);

    tavo::InterfacePtr<IUnknown> attached;
    decoration.model->getAttachedObject(kServiceInterface, attached.put());
    // Two COM pointers mean the same object when their IUnknown pointers are equal, so the
    // attached pointer is first asked for IUnknown.
    EXPECT_EQ(tavo::queryInterface<IUnknown>(attached.get()).get(), static_cast<IUnknown*>(service))
        << "the model keeps the object under its kind";
    tavo::InterfacePtr<IUnknown> object = decoration.item->getDecorationObject();
    ASSERT_TRUE(object);
    // The pointer is the part's address, which differs from the Service's; the query on the next
    // line goes through the part back to its owner.
    EXPECT_NE(object.get(), static_cast<IUnknown*>(service)) << "the object's interface of that id is kept";
    EXPECT_EQ(tavo::queryInterface<IUnknown>(object.get()).get(), static_cast<IUnknown*>(service));

    Service* silent = com::makeObject<Service>();
    auto heldSilent = tavo::InterfacePtr<IUnknown>::adopt(silent);
    // From here on part() returns null, while the object still answers IUnknown and can be
    // attached as before.
    silent->answers = false;
    decoration.item->attachObject(silent, com::guid("0B7C8B53-6F1E-4C4A-9E57-3C2B1D6A7E01"));
    EXPECT_TRUE(decoration.item->getDecorationObject()) << "another kind leaves the decoration object alone";
    decoration.item->attachObject(silent, kServiceInterface);
    EXPECT_FALSE(decoration.item->getDecorationObject()) << "an object without that interface clears it";
}

TEST_F(DecorationModelTest, ThePictureTravelsWithTheFormat) {
    PictureCarrier* carrier = com::makeObject<PictureCarrier>();
    auto held = tavo::InterfacePtr<IUnknown>::adopt(static_cast<IPictureCarrier*>(carrier));
    const tavo::TqPicture mine(tavo::URL(u"tqres", u"mine.png"));
    model->setPicture(mine);
    decoration.item->copyFormatTo(held.get(), kPictureFormat);
    EXPECT_EQ(carrier->given, mine);

    carrier->offered = tavo::TqPicture(tavo::URL(u"tqres", u"theirs.png"));
    decoration.item->applyFormatFrom(held.get(), kPictureFormat);
    tavo::TqPicture now;
    model->getPicture(now);
    EXPECT_EQ(now, carrier->offered);
}

// One hint area: the frame in device pixels at the control's zoom and scroll
// position, with the text by which the item presents itself.
TEST_F(DecorationModelTest, TheHintAreaIsTheFrameAtTheControlsView) {
    decoration.model->setName(u"Logo");
    // At 200 percent the frame (0, 0, 100, 60) becomes (0, 0, 200, 120). The scroll origin is then
    // subtracted in device pixels, which gives (-10, -5, 190, 115); subtracting it before the zoom
    // would give -20 on the left.
    host.owner.zoomPercent = 200;
    host.owner.scrollOrigin = {10, 5};
    // One area is there beforehand, so a call that replaced the list would be noticed.
    std::vector<ToolTipArea> areas(1);
    decoration.item->collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 2u) << "the area is appended";
    EXPECT_EQ(areas[1].rect, (tavo::Rect{-10, -5, 190, 115}));
    EXPECT_EQ(areas[1].text, orsa::BasicString(u"Logo"));
    EXPECT_EQ(areas[1].point, tavo::Point{});
    EXPECT_EQ(areas[1].flags, 0);

    // With no owner there is no zoom or scroll to apply, and the frame comes out unchanged.
    decoration.item->setOwner(nullptr);
    areas.clear();
    decoration.item->collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].rect, (tavo::Rect{0, 0, 100, 60}));
}

}  // namespace
}  // namespace drafel::testing
