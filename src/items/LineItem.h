// LineItem: the item of a line, an orthogonal or free polyline between two ends that
// are each free or attached to a port of another item. The polyline, style, arrows,
// label place, pinned segments and end attachments all live in the line model
// (ILineModel), asked for afresh on every call; without it the getters answer their
// defaults (ids -1, ports 0, flags false, values 0, no points) and the setters do
// nothing. A connection line (decorative flag false) joins route points and is laid
// out by the routing; a decorative line is a drawing element whose ends may stay
// free.
//
// Operations are spread over files by subject:
//   LineItem.cpp            identity, model data, links, frame forms, id remapping,
//                           run state, deletion, the reroute command, stored form
//   LineItemEnds.cpp        end points, end items, reference points, end hit test
//   LineItemProperties.cpp  the property list, comparison and difference report
//   LineItemDrawing.cpp     overlay, label, hint areas, hit tests, cursors
//   LineItemDrag.cpp        drag outline and segment dragging
//   LineItemEditing.cpp     interactive moves of the line, its segments and ends
//   LineItemRepair.cpp      laying the polyline again and freeing ends
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "schemamodel/item_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

#include "interfaces/ILineItem.h"
#include "items/LineInterfaces.h"
#include "items/LineRecords.h"
#include "items/SchemaItem.h"

namespace drafel {

class LineItem : public SchemaItem, public LineItemPart, public LinePointsPart, public ILineEnds {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The own properties follow the common ones.
    static constexpr std::int32_t kLineStylePropertyIndex = kCommonPropertyCount;
    static constexpr std::int32_t kTextLocationPropertyIndex = kCommonPropertyCount + 1;
    static constexpr std::int32_t kBeginArrowPropertyIndex = kCommonPropertyCount + 2;
    static constexpr std::int32_t kEndArrowPropertyIndex = kCommonPropertyCount + 3;
    static constexpr std::int32_t kPropertyCount = kCommonPropertyCount + 4;

    // How far from its segments a line counts as touched by a selection rectangle.
    static constexpr std::int32_t kRectTouchTolerance = 10;

    LineItem();
    ~LineItem() override;

    // --- the class's own operations, after the item base's -------------------------
    virtual std::int32_t getBeginPort();
    virtual void setBeginPort(std::int32_t port);
    virtual std::int32_t getEndPort();
    virtual void setEndPort(std::int32_t port);
    virtual void getLineMarkers(std::vector<LineMarker>& markers);
    virtual void setLineMarkers(const std::vector<LineMarker>& markers);
    // Moves what lies under `point` (the whole line, a segment or an end) by the
    // top-left of `offset`.
    virtual void dragBy(const tavo::Point& point, const tavo::Rect& offset);

    // --- the item base's operations in the line's version ----------------------------
    std::int32_t getRunState() override;
    void getBoundsRect(tavo::Rect& rect) override;
    bool getFrameRect(tavo::Rect& rect) override;
    bool setFrameRect(const tavo::Rect& rect) override;
    std::int32_t getPictureStretch() override;
    void setPictureStretch(std::int32_t stretch) override;
    void getPicture(tavo::TqPicture& picture) override;
    void setPicture(const tavo::TqPicture& picture) override;
    tavo::Rect& getPartRect(tavo::Rect& area, const ViewScale* scale) override;

    // --- ISchemaItem ----------------------------------------------------------------
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;
    tavo::Point& getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                              bool exact) override;
    std::int32_t getLinePortSide(std::int32_t lineId, std::int32_t endFlag, const tavo::Point& reference) override;
    void collectAttachedLineIds(IdSet& lineIds) override;
    void getBoundsWithLines(tavo::Rect& bounds) override;
    bool intersectsRect(pixan::_VDC device, const tavo::Rect& rect) override;
    std::int32_t hitTest(pixan::_VDC device, const tavo::Point& point) override;
    std::int32_t hitTestFrame(pixan::_VDC device, const tavo::Point& point) override;
    void getPanOffset(tavo::Point& offset) override;
    void drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip, bool lightHandles,
                     bool notSingle) override;
    void drawFreePorts(const ViewScale& scale, pixan::_VDC device) override;
    void drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                         const tavo::Rect& offset) override;
    void getRect(tavo::Rect& rect) override;
    void setRect(const tavo::Rect& rect) override;
    bool updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) override;
    void resizeBy(const tavo::Point& start, const tavo::Rect& delta) override;
    void detachLines() override;
    void remapItemIds(const std::map<std::int32_t, std::int32_t>& newIds) override;
    void collectToolTipAreas(std::vector<ToolTipArea>& areas) override;
    bool getTitleEditLayout(TitleEditLayout& layout) override;
    bool getHAlign(std::int32_t& align) override;
    bool setHAlign(std::int32_t align) override;
    bool canBeDeleted() override;
    void getCommandStates(std::vector<CommandState>& commands) override;
    bool executeCommand(const tavo::CompositeID& command) override;
    void getEventDescriptor(std::int32_t index, PropertyDescriptor& descriptor) override;

    // --- IItemContentLayout: a line has no picture ----------------------------------
    void getPictureValue(tavo::TqPicture& picture) override;
    void setPictureValue(const tavo::TqPicture& picture) override;

    // --- IListStreamPersist: an outer list holding one empty list -------------------
    const GUID& getClassId() override;
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

    // --- IPropertyProvider: the common rows a line shows, then Line, TextLocation,
    // the arrows
    void getTypeName(orsa::BasicString& name) override;
    std::span<const ItemPropertyRow> propertyRows() override;

    // --- IComparable, IDifferenceLister ---------------------------------------------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // --- ILineItem ------------------------------------------------------------------
    void repairPoints() override;
    void detachItem(std::int32_t itemId) override;
    void setEndItem(std::int32_t end, std::int32_t itemId) override;
    tavo::Rect hitTestEnd(const tavo::Point& point, std::int32_t& end) override;
    std::int32_t getEndItemId(std::int32_t end) override;
    tavo::Point& getEndPoint(tavo::Point& point, std::int32_t end) override;
    bool attachFreeEndToItem(ISchemaItem* item) override;
    void attachEnd(const LineEndTarget& target) override;
    void detachEnd(const LineEndTarget& target) override;
    LineEndLink& getBeginLink(LineEndLink& link) override;
    LineEndLink& getEndLink(LineEndLink& link) override;  // also ILineEnds'
    void setBeginLink(const LineEndLink& link) override;
    void setEndLink(const LineEndLink& link) override;  // also ILineEnds'
    std::int32_t distanceToPoint(const tavo::Point& point) override;
    std::int32_t getTextLocation() override;
    void setTextLocation(std::int32_t location) override;
    bool hitTestMovableSegment(std::int32_t x, std::int32_t y) override;
    void getSegmentDragRect(const tavo::Point& offset, const tavo::Point& grabPoint, std::int32_t unused,
                            tavo::Rect& feedback, tavo::Rect& delta) override;
    bool isDecorative() override;
    void setDecorative(bool decorative) override;
    void offsetPoints(const tavo::Point& delta) override;
    void clearLineMarkers() override;
    void replacePoints(const std::vector<tavo::Point>& points) override;
    std::int32_t getBeginArrow() override;
    void setBeginArrow(std::int32_t arrow) override;
    std::int32_t getEndArrow() override;
    void setEndArrow(std::int32_t arrow) override;
    void getLineBounds(tavo::Rect& bounds) override;

    // --- ILinePoints ----------------------------------------------------------------
    void getPoints(std::vector<tavo::Point>& points) override;
    void setPointsAndRedraw(const std::vector<tavo::Point>& points) override;
    void getLineStyle(tavo::TqLine& style) override;
    void setLineStyle(const tavo::TqLine& style) override;

    // --- operations other line code shares ---------------------------------------------
    // The polyline as the model holds it (empty without a model).
    std::vector<tavo::Point> points();
    void appendPoint(const tavo::Point& point);
    // Whether a segment widened by `tolerance` meets `rect`, with what the model says
    // of the segment hit; in the control's tab-order mode also whether the line's
    // tab-order badge does (the segment outputs then stay as they were).
    bool lineTouchesRect(pixan::_VDC device, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                         bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance);
    // The tab-order badge over the first segment's top-left corner, in model units,
    // laid out with the owner's view scale.
    tavo::Rect tabOrderBadge();
    // The exit of the begin item that a line leaving it by `port` takes.
    std::int32_t beginBranchIndex(std::int32_t port, std::int32_t itemId);
    // Whether two segments of the own polyline cross.
    bool polylineSelfIntersects();
    // Pinned segments by index; getLineMarker is asked only for an existing one.
    bool hasLineMarker(std::int32_t segmentIndex);
    void getLineMarker(LineMarker& marker, std::int32_t segmentIndex);
    void replaceLineMarker(const LineMarker& marker);
    void insertLineMarker(const LineMarker& marker);

    // Where an end is taken to be (0 begin, anything else the end): the centre of its
    // item, else its polyline point, else the cached reference point.
    tavo::Point endReferencePoint(std::int32_t end);
    // Caches both ends' reference points, so that a line whose points were cleared
    // still knows where its ends were.
    void refreshEndReferencePoints();
    // Remembers the ends as they are now, for the relayout to compare against.
    void saveEndLinks();

    // The fields that the routing, editing and drawing share.
    const LineEndLink& savedBeginLink() const noexcept { return savedBeginLink_; }
    const LineEndLink& savedEndLink() const noexcept { return savedEndLink_; }
    std::int32_t savedBeginPort() const noexcept { return savedBeginPort_; }
    std::int32_t savedEndPort() const noexcept { return savedEndPort_; }
    bool isMovingWithRect() const noexcept { return movingWithRect_; }
    const tavo::Point& beginReference() const noexcept { return beginReference_; }
    const tavo::Point& endReference() const noexcept { return endReference_; }
    bool isRedrawSuppressed() const noexcept { return suppressRedraw_; }
    void setRedrawSuppressed(bool suppressed) noexcept { suppressRedraw_ = suppressed; }

  protected:
    tavo::InterfacePtr<ILineModel> lineModel() const { return modelAs<ILineModel>(); }

  private:
    // dragBy on the line's own initiative, with movingWithRect set around it.
    void dragOwnEnd(const tavo::Point& point, const tavo::Point& delta);
    // Clears the polyline and puts the two points in its place.
    void replaceByTwoPoints(const tavo::Point& first, const tavo::Point& second);
    // Tries to attach one free end to `item`; `begin` names the end.
    bool attachEndToItem(ISchemaItem& item, bool begin, const std::vector<tavo::Point>& line);
    // The relayout of a connection attached at both ends; false when it was refused.
    bool routeLineAroundItems(ISchemaItem& beginItem, ISchemaItem& endItem, std::int32_t endPortCode);
    // Frees one end; with `relayout` the line becomes a stub, with `notify` the line
    // model hears of it.
    void detachLineEnd(bool otherEndAttached, bool isBegin, const tavo::Point& point, bool notify, bool relayout);
    // Parts of a drag: a segment moved across, an end moved, an end relaid live.
    void dragSegment(const tavo::Point& point, const tavo::Point& delta);
    void dragEnd(const tavo::Point& point, const tavo::Point& delta);
    // Moves the line model's record of one end from the old item to the new.
    void moveEndToPort(std::int32_t oldItemId, bool isBegin, std::int32_t newItemId, std::int32_t newPort);
    // The rectangle of an item of the owner; none when it cannot be found.
    std::optional<tavo::Rect> ownerItemRect(std::int32_t id);

    LineEndLink savedBeginLink_;
    LineEndLink savedEndLink_;
    std::int32_t savedBeginPort_ = 0;
    std::int32_t savedEndPort_ = 0;
    bool movingWithRect_ = false;
    tavo::Point beginReference_{0, 0};
    tavo::Point endReference_{0, 0};
    bool suppressRedraw_ = false;
};

// The line-style value that an object carries, or null (also for a null object).
tavo::InterfacePtr<IPictureProvider> queryLineStyleValue(IUnknown* object);

}  // namespace drafel
