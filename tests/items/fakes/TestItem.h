// A concrete item over the common base with the least a class must add: its class
// id and category id, the frame setter, and empty answers for the class's own
// operations. Tests register it as the view class of element kinds.
#pragma once

#include <vector>

#include "com/class_factory.h"
#include "com/object.h"
#include "process/process.h"

#include "items/SchemaItem.h"

namespace drafel::testing {

inline constexpr GUID kTestItemClass = com::guid("0B7C8B51-6F1E-4C4A-9E57-3C2B1D6A7E01");
inline constexpr GUID kTestItemCategory = com::guid("0B7C8B52-6F1E-4C4A-9E57-3C2B1D6A7E01");

class TestItem : public SchemaItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entryAs<TestItem, ISchemaItemBase, kTestItemCategory>(), com::chain<TestItem, SchemaItem>(),
            com::endOfMap()};
        return map;
    }

    // Where this class keeps its picture.
    tavo::TqPicture picture;

    const GUID& getClassId() override { return kTestItemClass; }
    std::int32_t hitTestPort(const tavo::Point&, std::uint32_t, std::int32_t) override { return 0; }
    void drawDragOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&) override {}
    void setRect(const tavo::Rect& rect) override {
        if (auto model = itemModel()) model->setRect(rect);
    }
    void detachLines() override {}
    void collectToolTipAreas(std::vector<ToolTipArea>&) override {}
    void getPictureValue(tavo::TqPicture& out) override { out = picture; }
    void setPictureValue(const tavo::TqPicture& in) override { picture = in; }
    // As route points and decorations do: the transfer carries the picture too.
    void copyFormatTo(IUnknown* carrier, const GUID& format) override {
        if (transfersPicture) copyFormatAndPictureTo(carrier, format);
        else SchemaItem::copyFormatTo(carrier, format);
    }
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override {
        if (transfersPicture) applyFormatAndPictureFrom(carrier, format);
        else SchemaItem::applyFormatFrom(carrier, format);
    }
    bool transfersPicture = false;
    void getTypeName(orsa::BasicString& name) override { name = u"TestItem"; }
    std::int32_t getPropertyCount() override { return kCommonPropertyCount; }
    std::int32_t checkPropertyIndex(std::int32_t index) override {
        return index >= 0 && index < kCommonPropertyCount ? index : -1;
    }
};

// Registers Item (TestItem or a class built on it) as the view class `viewClass`
// of `process`.
template <class Item = TestItem>
void registerTestItemAs(TIKO_Process& process, const GUID& viewClass) {
    IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<Item>);
    ClassRegistration record;
    record.clsid = viewClass;
    record.moduleName = "item tests";
    process.registerClass(record, factory);
    factory->Release();
}

}  // namespace drafel::testing
