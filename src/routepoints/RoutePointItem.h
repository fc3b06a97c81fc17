// RoutePointItem: the common base of the nine route-point item classes of a
// business-process route map. It is a SchemaItem over one route-point element of the
// schema model and adds the route data of the element (border line, picture, outline,
// band, attached service object, addressing data), the point kind, the interfaces
// IRoutePointItem and IRoutePointPorts, the ports that take only allowed line ends,
// the 22 route-point properties, the route-point comparison and the script events of
// the kinds that have them. It keeps no route data of its own: every operation asks
// the element's model afresh, and without a model (or without the model interface it
// needs) a getter answers its default and a setter does nothing.
//
// The base is never registered: each kind is a class of its own, derived from it.
// Its operations are spread over files by subject:
//   RoutePointItem.cpp            identity, model forwarding, kind names, addressing
//   RoutePointItemLines.cpp       port hit test, sides, frame, attached lines, hints
//   RoutePointItemProperties.cpp  the property rows and the event properties
//   RoutePointItemComparison.cpp  comparison and difference report
//   RoutePointEvents.cpp          the event tables of the kinds and their descriptions
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "schemamodel/route_point_interfaces.h"
#include "tavo/interface_ptr.h"

#include "interfaces/IRoutePointItem.h"
#include "items/SchemaItem.h"
#include "routepoints/RoutePointEvents.h"

namespace drafel {

// The positions of a route point's four ports. Operations stand in slot order after
// IUnknown's three.
struct IRoutePointPorts : IUnknown {
    static constexpr GUID iid = com::guid("3E9DED5C-5C5F-4662-97E6-BD886B63786F");
    // 3: clears `points` and appends the ports of the left, top, right and bottom side,
    // each as getPortPoint gives it (right and bottom one unit inside the frame).
    virtual void getPortPoints(std::vector<tavo::Point>& points) = 0;
};

class RoutePointItem : public SchemaItem, public IRoutePointItem, public IRoutePointPorts {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The own properties follow the common ones.
    static constexpr std::int32_t kPicturePropertyIndex = kCommonPropertyCount;
    static constexpr std::int32_t kStretchPropertyIndex = kCommonPropertyCount + 1;
    static constexpr std::int32_t kBorderPropertyIndex = kCommonPropertyCount + 2;
    static constexpr std::int32_t kExplanationPropertyIndex = kCommonPropertyCount + 3;
    static constexpr std::int32_t kGroupAddressingPropertyIndex = kCommonPropertyCount + 4;
    static constexpr std::int32_t kTaskDescriptionPropertyIndex = kCommonPropertyCount + 5;
    static constexpr std::int32_t kPropertyCount = kCommonPropertyCount + 6;

    // With group addressing on, the outline the model lays out is this much smaller
    // than the frame, to the right and below.
    static constexpr std::int32_t kGroupAddressingInset = 3;

    ~RoutePointItem() override;

    // --- the route point's own operations, after the item base's, in slot order ----
    // The service object the route model keeps for the point (counted); null without
    // the route model.
    virtual void setAttachedObject(IUnknown* object);
    virtual void getAttachedObject(tavo::InterfacePtr<IUnknown>& object);
    // The polygon of the point's outline, model units.
    virtual void getOutline(std::vector<tavo::Point>& outline);
    virtual void setOutline(const std::vector<tavo::Point>& outline);
    // An opaque value the model keeps for the view; 0 without the route model.
    virtual void setRouteValue12(std::int32_t value);
    virtual std::int32_t getRouteValue13();
    // Whether a side (1 to 4) takes lines; every side here.
    virtual bool isPortAvailable(std::int32_t side);
    // The condition point's branch lines; 0 here.
    virtual std::int32_t getFirstBranchLineId();
    virtual std::int32_t getSecondBranchLineId();
    // The picture stretch of the point; the owner repaints.
    virtual void setStretchMode(std::int32_t stretch);
    // The addressing model's explanation; empty without it.
    virtual void getExplanation(orsa::BasicString& text);
    virtual void setExplanation(const orsa::BasicString& text);
    // The band along the frame that the action point draws and lets the user drag.
    virtual void setBandVisible(bool visible);
    virtual bool isBandVisible();
    virtual void setBandHeight(std::int32_t height);
    virtual std::int32_t getBandHeight();

    // --- IRoutePointItem --------------------------------------------------------------
    void setPointKind(std::int32_t kind) override;
    std::int32_t getPointKind() override;
    void getBorder(tavo::TqLine& border) override;
    void setBorder(const tavo::TqLine& border) override;
    void refresh() override;
    bool getGroupAddressing() override;
    void setGroupAddressing(bool on) override;
    // Also the item base's task-description operations: empty and ignored here, kept
    // by the action and sub-process points.
    void getTaskDescription(orsa::BasicString& text) override;
    void setTaskDescription(const orsa::BasicString& text) override;

    // --- IRoutePointPorts -------------------------------------------------------------
    void getPortPoints(std::vector<tavo::Point>& points) override;

    // --- the item base's operations in the route point's version ----------------------
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;
    std::int32_t getSideTowards(const tavo::Point& point) override;
    void drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                         const tavo::Rect& offset) override;
    void setRect(const tavo::Rect& rect) override;
    void detachLines() override;
    void attachObject(IUnknown* object, const GUID& kind) override;
    void collectToolTipAreas(std::vector<ToolTipArea>& areas) override;
    void getEventDescriptor(std::int32_t position, PropertyDescriptor& descriptor) override;
    std::int32_t eventModelId(std::int32_t position) override;

    // --- IItemContentLayout: the route model's picture ------------------------------
    void getPictureValue(tavo::TqPicture& picture) override;
    void setPictureValue(const tavo::TqPicture& picture) override;

    // --- IPropertyProvider: the 22 rows, then one per script event --------------------
    void getTypeName(orsa::BasicString& name) override;
    std::span<const ItemPropertyRow> propertyRows() override;
    std::int32_t getPropertyCount() override;
    std::int32_t checkPropertyIndex(std::int32_t index) override;
    void getPropertyDescriptor(std::int32_t index, PaletteRecord& record) override;
    void getPropertyType(std::int32_t index, GUID& type) override;
    void getPropertyValueList(std::int32_t index, IUnknown* editor) override;
    std::int32_t getPropertyAccess(std::int32_t index) override;
    void getPropertyValue(std::int32_t index, tavo::GenericValue& value) override;
    bool setPropertyValue(std::int32_t index, const tavo::GenericValue& value) override;

    // --- IComparable, IDifferenceLister ---------------------------------------------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // --- shared by the kinds ------------------------------------------------------------
    // Hands the rectangle to the route model, which lays the outline out for it.
    void applyOutlineRect(const tavo::Rect& rect);
    // The frame the outline is laid out for: 3 units in on the right and below while
    // group addressing is on.
    tavo::Rect outlineRectFor(const tavo::Rect& frame);
    // A connection line has that end (kLineBeginEnd or kLineEndEnd) at the port.
    bool isPortUsedByConnection(std::int32_t port, std::int32_t endFlag);
    // Any line end is attached at the port.
    bool isPortUsed(std::int32_t port);
    // The text key of a point kind's name; "IDS_CMD_ACTION_POINT" for a kind that is
    // no route-point kind.
    static const char* kindNameKey(std::int32_t kind);
    // The events of the class's kind, in the order of their positions; none here.
    virtual const RoutePointEventTable* eventTable();

  protected:
    RoutePointItem();

    tavo::InterfacePtr<IRoutePointModel> routeModel() const { return modelAs<IRoutePointModel>(); }
    tavo::InterfacePtr<IAddressingModel> addressingModel() const { return modelAs<IAddressingModel>(); }

  private:
    // The index of the first event property: after the class's rows.
    std::int32_t firstEventProperty() { return static_cast<std::int32_t>(propertyRows().size()); }
    // The event position of a property index, or -1 when the index is no event's.
    std::int32_t eventPositionOf(std::int32_t index);

    // True only while the port hit test runs for a decorative line.
    bool attachingDecorativeLine_ = false;
};

}  // namespace drafel
