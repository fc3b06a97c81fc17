// A control with items of its own schema to paint, and a memory device of the
// control's size whose display list the tests read back.
//
// Decorations and lines are the module's own items over the platform's elements;
// the route points, which the module does not make, are MarkRecordingItem, a
// plain item that also notes how the control asks it for its marks and badges.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "gdi/svg_writer.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "../../items/fakes/ElementViews.h"
#include "../../items/fakes/TestItem.h"

namespace drafel::testing {

struct MarkRequest {
    std::int32_t id = -1;
    bool highlighted = false;
    bool several = false;
    friend bool operator==(const MarkRequest&, const MarkRequest&) = default;
};

class MarkRecordingItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<MarkRecordingItem, TestItem>(), com::endOfMap()};
        return map;
    }
    // Shared by all instances: the items live inside the schema, the test outside.
    static std::vector<MarkRequest>& overlays() {
        static std::vector<MarkRequest> requests;
        return requests;
    }
    static std::vector<MarkRequest>& badges() {
        static std::vector<MarkRequest> requests;
        return requests;
    }
    static bool& throwOnOverlay() {
        static bool on = false;
        return on;
    }
    void drawOverlay(const ViewScale&, pixan::_VDC, const tavo::Rect&, bool highlighted, bool several) override {
        if (throwOnOverlay()) throw std::runtime_error("overlay failed");
        overlays().push_back({getId(), highlighted, several});
    }
    void drawTabIndexBadge(const ViewScale&, pixan::_VDC, const tavo::Rect&, bool numbered) override {
        badges().push_back({getId(), numbered, false});
    }
};

class PaintFixture : public ControlFixture {
  protected:
    static constexpr std::int32_t kRoutePointKind = schemamodel::kActionPoint;
    static constexpr LONG kWidth = 400;
    static constexpr LONG kHeight = 300;

    void SetUp() override {
        ControlFixture::SetUp();
        MarkRecordingItem::overlays().clear();
        MarkRecordingItem::badges().clear();
        MarkRecordingItem::throwOnOverlay() = false;
        // The module names its route points but cannot make them: its entry gives way.
        const GUID routePointClass = schemamodel::viewClassOf(kRoutePointKind);
        for (const ClassRegistration& record : process->registrations())
            if (record.clsid == routePointClass) process->revokeClass(record.cookie);
        registerTestItemAs<MarkRecordingItem>(*process, routePointClass);
        object = newControl();
        control = &controlOf(object.get());
        IVirtualGdi& gdi = platform::processGdi();
        device = gdi.createCompatibleDC({});
        bitmap = gdi.createBitmap(kWidth, kHeight, 1, 32, nullptr);
        previousBitmap = gdi.selectObject(device, bitmap);
    }
    void TearDown() override {
        IVirtualGdi& gdi = platform::processGdi();
        gdi.selectObject(device, previousBitmap);
        gdi.deleteDC(device);
        gdi.deleteObject(bitmap);
        control = nullptr;
        object.reset();
        routeMap.reset();
        ControlFixture::TearDown();
    }

    IGraphicalSchema& schema() { return *control->getCurrentSchema(); }

    // The control shows a route map the test holds (the host's schema is not counted).
    void showRouteMap() {
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, routeMap.putVoid());
        control->flowchartMode = false;
        control->setCurrentSchema(routeMap.get());
    }

    // An element of the shown schema with its frame and title, its item appended to
    // the control's items (z-order is the order of making).
    ISchemaItem* addElement(std::int32_t kind, const tavo::Rect& frame, const char16_t* title) {
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(schema(), kind);
        if (!model) return nullptr;
        model->setRect(frame);
        tavo::LocalWString text;
        text.setString(u"#", title);
        model->setTitleText(text);
        model->setZOrder(static_cast<std::int32_t>(control->items.size()));
        SchemaItem* view = itemViewOf(*model);
        if (!view) return nullptr;
        tavo::InterfacePtr<ISchemaItem> item(static_cast<ISchemaItem*>(view));
        control->items.push_back(item);
        return item.get();
    }
    ISchemaItem* addDecoration(const tavo::Rect& frame, const char16_t* title, std::int32_t shape = 0) {
        ISchemaItem* item = addElement(schemamodel::kDecoration, frame, title);
        if (auto decoration = decorationModel(item)) decoration->setShape(shape);
        return item;
    }
    ISchemaItem* addRoutePoint(const tavo::Rect& frame, const char16_t* title) {
        return addElement(kRoutePointKind, frame, title);
    }
    // A line through the points; -1 leaves an end free.
    ISchemaItem* addLine(const std::vector<tavo::Point>& points, std::int32_t beginItem, std::int32_t endItem,
                         bool decorative, const char16_t* title) {
        ISchemaItem* item = addElement(schemamodel::kLine, {}, title);
        auto line = lineModel(item);
        if (!line) return nullptr;
        line->setPoints(points);
        line->setBeginLink({beginItem, 0});
        line->setEndItemId(endItem);
        line->setDecorative(decorative);
        return item;
    }

    static tavo::InterfacePtr<IItemModel> itemModel(ISchemaItem* item) {
        tavo::InterfacePtr<IUnknown> model;
        if (item) item->getModel(model);
        return tavo::queryInterface<IItemModel>(model.get());
    }
    static tavo::InterfacePtr<ILineModel> lineModel(ISchemaItem* item) {
        return tavo::queryInterface<ILineModel>(itemModel(item).get());
    }
    static tavo::InterfacePtr<IDecorationModel> decorationModel(ISchemaItem* item) {
        return tavo::queryInterface<IDecorationModel>(itemModel(item).get());
    }

    void select(std::initializer_list<ISchemaItem*> chosen) {
        control->selection.clear();
        for (ISchemaItem* item : chosen) control->selection.emplace_back(item);
    }

    // Draws the whole device area in a drawing mode with a plain view scale.
    void draw(std::int32_t mode, const ViewScale& scale = ViewScale{}) {
        const tavo::Rect all{0, 0, kWidth, kHeight};
        control->drawLocked(device, scale, all, all, mode, 2, 100);
    }

    std::vector<platform::GdiCall> calls() const { return platform::processGdi().displayList(device); }
    std::size_t callCount() const { return calls().size(); }
    // The calls made from the `from`-th call on.
    std::vector<platform::GdiCall> callsFrom(std::size_t from) const {
        std::vector<platform::GdiCall> all = calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // The texts drawn, in drawing order.
    static std::vector<std::u16string> textsOf(const std::vector<platform::GdiCall>& list) {
        std::vector<std::u16string> texts;
        for (const auto& call : list)
            if (!call.text.empty() && call.drawnWith) texts.push_back(call.text);
        return texts;
    }
    static std::size_t countOf(const std::vector<platform::GdiCall>& list, const std::string& operation) {
        std::size_t n = 0;
        for (const auto& call : list) n += call.operation == operation;
        return n;
    }

    schemamodel::DrawNoticeCounts notices() {
        schemamodel::DrawNoticeCounts counts;
        schema().getDrawNotices(counts);
        return counts;
    }

    tavo::InterfacePtr<IGraphicalSchema> routeMap;
    tavo::InterfacePtr<IUnknown> object;
    FlowchartControl* control = nullptr;
    pixan::_VDC device;
    pixan::HBITMAP bitmap;
    pixan::HGDIOBJ previousBitmap;
};

}  // namespace drafel::testing
