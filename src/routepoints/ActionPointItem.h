// ActionPointItem: the action point (kind 5), where the business process hands
// tasks to performers. Beside what every route point has it shows a band along the
// top of its rectangle whose lower edge the user drags on its own, keeps the task
// description and a list of addressing attributes in its model (which the platform's
// configuration support checks and compares), and has seven script events. It
// keeps no data of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "interfaces/ClassIds.h"
#include "interfaces/IActionPointItem.h"
#include "interfaces/IItemPartPress.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

class ActionPointItem : public RoutePointItem,
                        public IActionPointCategory,
                        public IActionPointItem,
                        public IItemPartPress {
  public:
    static const com::InterfaceEntry* interfaceMap();

    static constexpr std::uint32_t kStoredVersion = 3;
    // The events that the configuration offers only when it is edited for running
    // (InteractiveActivationProcessing and BeforeExecuteInteractively).
    static constexpr std::int32_t kFirstInteractiveEvent = 0;
    static constexpr std::int32_t kSecondInteractiveEvent = 6;

    // --- IActionPointItem -------------------------------------------------------------
    bool hitTestBand(std::int32_t x, std::int32_t y) override;
    std::int32_t getBandHeight() override { return RoutePointItem::getBandHeight(); }
    // While the control drags the band: the rectangle follows the edge and `second`
    // is (0, 0, 0, the new band height); otherwise the handle's resize, in both.
    void computeDragRect(const tavo::Point& delta, std::int32_t handle, tavo::Rect& rect, tavo::Rect& second) override;
    // Also the route point's and the item's: the addressing model's task.
    void getTaskDescription(orsa::BasicString& text) override;
    void setTaskDescription(const orsa::BasicString& text) override;

    // --- IActionPointCategory and IRoutePointItem: one refresh -------------------------
    // Checks every addressing value against its types when exactly one configuration
    // support class is listed, emptying the values none confirms; then the route
    // value is reset and the owner repaints.
    void refresh() override;

    // --- IItemPartPress: a press on the band's edge drags the band ---------------------
    PartPress pressPart(const tavo::Point& modelPoint) override;

    // --- the item base's operations in the action point's version --------------------
    void setModel(IItemModel* model) override;
    void setSchemaContext(ISchemaContext* context) override;
    bool updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) override;
    void resizeBy(const tavo::Point& start, const tavo::Rect& delta) override;
    void drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                         const tavo::Rect& offset) override;
    void copyFormatTo(IUnknown* carrier, const GUID& format) override;
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override;
    const GUID& getClassId() override { return clsid::kActionPointItem; }
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;
    const RoutePointEventTable* eventTable() override;

    // --- IPropertyProvider: the route point's, one per attribute, then the events -----
    void getTypeName(orsa::BasicString& name) override;
    void getPropertyDescriptor(std::int32_t index, PaletteRecord& record) override;
    void getPropertyType(std::int32_t index, GUID& type) override;
    void getPropertyValueList(std::int32_t index, IUnknown* editor) override;
    std::int32_t getPropertyAccess(std::int32_t index) override;
    void getPropertyValue(std::int32_t index, tavo::GenericValue& value) override;
    bool setPropertyValue(std::int32_t index, const tavo::GenericValue& value) override;

    // --- IComparable, IDifferenceLister: the route point's, then the attributes ------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    // Nothing for an equal item; else the route point's lines, then what the one
    // configuration support class finds between the two values of each attribute.
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // The number of addressing attributes; 0 without the addressing model.
    std::int32_t attributeCount();

  protected:
    std::int32_t firstEventProperty() override { return kPropertyCount + attributeCount(); }

  private:
    // Hands the two points' values of each of this point's attributes, in attribute
    // order, to `visit` until it answers false; answers whether every pair was visited.
    bool forEachAttributeValuePair(IAddressingModel& own, IAddressingModel& theirs,
                                   const std::function<bool(const tavo::Value&, const tavo::Value&)>& visit);
    // The addressing model of the other item's model; empty when it has none.
    static tavo::InterfacePtr<IAddressingModel> addressingOf(IUnknown* otherItem);
    // The attribute of a property index, or -1.
    std::int32_t attributeOf(std::int32_t index);
    // The control drags the band now and the point lies on its edge.
    bool isDraggingBandAt(const tavo::Point& point);
};

}  // namespace drafel
