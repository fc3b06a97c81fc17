// The element models: the general item model, the view's binding to it, event
// handlers, lines and decorations. Operations stand in slot order after IUnknown's
// three; `reservedSlotN` keeps a slot that no caller uses.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/local_string.h"
#include "tavo/url.h"
#include "win/gdi_types.h"

struct IGraphicalSchema;
struct ISchemaContext;

// The general model of one element of a schema. Every element answers it and
// IListStreamPersist (its stored form, which carries its id).
struct IItemModel : IUnknown {
    static constexpr GUID iid = com::guid("134A8449-5584-45DC-9A6B-B398959C0798");

    // 3: the element kind, 0 to 10 (IRoutePointModel::setPointKind changes it).
    virtual std::int32_t getKind() = 0;
    // 4, 5: the id; setId refuses (false) ids below 1 and ids another element of the
    // schema holds.
    virtual std::int32_t getId() = 0;
    virtual bool setId(std::int32_t id) = 0;
    // 6, 7: the title, one text per language code ("#" no language).
    virtual void getTitleText(tavo::LocalWString& title) = 0;
    virtual void setTitleText(const tavo::LocalWString& title) = 0;
    // 8: the object attached under `kind` (counted), or null.
    virtual void getAttachedObject(const GUID& kind, IUnknown** object) = 0;
    // 9: the element's view (counted), or null when its class is not registered.
    virtual void getView(IUnknown** view) = 0;
    // 10, 11: the name; setName answers false, storing nothing, when another element
    // of the schema has it. An empty name is no name.
    virtual bool setName(const orsa::BasicString& name) = 0;
    virtual void getName(orsa::BasicString& name) = 0;
    // 12: the schema that holds the element (counted); null for a free element.
    virtual void getSchema(IGraphicalSchema** schema) = 0;
    // 13: placing mode (setPlacing, slot 67).
    virtual bool isPlacing() = 0;
    // 14, 15: tab index, -1 unset.
    virtual void setTabIndex(std::int32_t index) = 0;
    virtual std::int32_t getTabIndex() = 0;
    // 16, 17: the style provider (counted; not stored).
    virtual void getStyleProvider(IUnknown** provider) = 0;
    virtual void setStyleProvider(IUnknown* provider) = 0;
    // 18: the language the texts were bound to (setBoundLanguage, slot 59).
    virtual void getBoundLanguage(orsa::BasicString& code) = 0;
    // 19, 20: the schema context (counted; not stored).
    virtual void setSchemaContext(ISchemaContext* context) = 0;
    virtual void getSchemaContext(ISchemaContext** context) = 0;
    // 21: whether the body touches `rect` (model units): a frame is half-open; a line
    // is its segments widened by kLineBodyTolerance.
    virtual bool intersectsRect(pixan::_VDC device, const tavo::Rect& rect) = 0;
    // 22, 23: the frame in model units.
    virtual void getRect(tavo::Rect& rect) = 0;
    virtual void setRect(const tavo::Rect& rect) = 0;
    // 24: draws the body through the process's drawing interface, mapped by
    // `transform` (model = device when null); nothing when it misses `clip` (device
    // units; an empty clip draws everything). Route points and decorations draw their
    // title with the body; a line draws its polyline and arrowheads only.
    virtual void draw(const schemamodel::IViewTransform* transform, pixan::_VDC dc, const tavo::Rect& clip) = 0;
    // 25, 26
    virtual std::int32_t getPictureStretch() = 0;
    virtual void setPictureStretch(std::int32_t stretch) = 0;
    virtual void reservedSlot27() = 0;
    virtual void reservedSlot28() = 0;
    virtual void reservedSlot29() = 0;
    // 30 to 33
    virtual bool getTransparent() = 0;
    virtual void setTransparent(bool transparent) = 0;
    virtual bool getHyperlink() = 0;
    virtual void setHyperlink(bool hyperlink) = 0;
    // 34, 35
    virtual void getFont(tavo::Font& font) = 0;
    virtual void setFont(const tavo::Font& font) = 0;
    // 36, 37: colours by kind, 0 back, 1 line, 2 text; another kind is ignored.
    virtual void getColor(std::int32_t kind, tavo::Color& colour) = 0;
    virtual void setColor(std::int32_t kind, const tavo::Color& colour) = 0;
    // 38, 39
    virtual void getToolTip(tavo::LocalWString& toolTip) = 0;
    virtual void setToolTip(const tavo::LocalWString& toolTip) = 0;
    // 40 to 43: alignment of the title, 0 top/left, 1 centre, 2 bottom/right.
    virtual std::int32_t getVAlign() = 0;
    virtual void setVAlign(std::int32_t align) = 0;
    virtual std::int32_t getHAlign() = 0;
    virtual void setHAlign(std::int32_t align) = 0;
    // 44, 45: group id, 0 no group.
    virtual void setGroupId(std::int32_t group) = 0;
    virtual std::int32_t getGroupId() = 0;
    // 46, 47
    virtual void setZOrder(std::int32_t order) = 0;
    virtual std::int32_t getZOrder() = 0;
    // 48, 49: 1 to 5, 1 by default.
    virtual std::int32_t getPicturePlacement() = 0;
    virtual void setPicturePlacement(std::int32_t placement) = 0;
    // 50: the title has a text.
    virtual bool isTitleShown() = 0;
    virtual void reservedSlot51() = 0;
    // 52: keeps `object` under `kind` (null drops it; not stored).
    virtual void attachObject(IUnknown* object, const GUID& kind) = 0;
    // 53: the colour of a kind as RGB; style and system colours through a fixed table.
    virtual COLORREF resolveColor(std::int32_t kind) = 0;
    // 54: the title area, in device units when a transform is given.
    virtual void getPartRect(tavo::Rect& area, const schemamodel::IViewTransform* transform) = 0;
    // 55: the text rectangle inside `area` after the last layout (zero width for an
    // empty title).
    virtual void getTitleRect(tavo::Rect& textRect, const tavo::Rect& area) = 0;
    // 56, 57: lay the title out in `area` with `font` (prepare takes the font first).
    virtual void layOutTitle(pixan::_VDC device, const schemamodel::IViewTransform* transform, const tavo::Rect& area,
                             const tavo::Font& font) = 0;
    virtual void prepareTitleLayout(pixan::_VDC device, const tavo::Font& font) = 0;
    // 58: the frame with the title text (a line: its drawn bounds), model units.
    virtual void getBoundingRect(tavo::Rect& rect) = 0;
    // 59: the language the texts are bound to; the title is drawn in it.
    virtual void setBoundLanguage(const orsa::BasicString& code) = 0;
    // 60: the flag createElement was given (0 for other elements).
    virtual std::int32_t getCreationFlag() = 0;
    // 61: the design alias the element was added with.
    virtual std::int32_t getDesignAlias() = 0;
    virtual void reservedSlot62() = 0;
    virtual void reservedSlot63() = 0;
    virtual void reservedSlot64() = 0;
    virtual void reservedSlot65() = 0;
    virtual void reservedSlot66() = 0;
    // 67: the element is being placed by an insertion tool (not stored).
    virtual void setPlacing(bool placing) = 0;
};

// The view's side of the binding: the schema model makes each view by class id and
// binds it. The view keeps the model without a reference.
struct IItemModelBinding : IUnknown {
    static constexpr GUID iid = com::guid("23AE80C3-4E9F-495D-B5E1-70453DB516BD");
    // 3: `model` comes with a reference, which the view releases before returning.
    virtual void setModel(IItemModel* model) = 0;
    // 4, 5: rename the language-less texts to the main language and back.
    virtual void bindTextsToMainLanguage() = 0;
    virtual void unbindTextsFromMainLanguage() = 0;
    // 6: the bound model (counted), or null.
    virtual void getModel(IItemModel** model) = 0;
};

// The event-handler names of a route point (action 7, sub-process 6; condition,
// end, entry, switch and processing 1 each; the other kinds do not answer).
struct IEventHandlersModel : IUnknown {
    static constexpr GUID iid = com::guid("344334C7-17BF-4761-BE6A-037AE8EF09C6");
    virtual std::int32_t getEventCount() = 0;
    // False, storing nothing, for an index outside 0..count-1.
    virtual bool setEventHandler(std::int32_t index, const orsa::BasicString& name) = 0;
    // False, with `name` emptied, for an index outside 0..count-1.
    virtual bool getEventHandler(orsa::BasicString& name, std::int32_t index) = 0;
};

namespace schemamodel {
// Which segments of a line ILineModel::hitTestSegment reports as movable.
enum MovableSegmentRule : std::int32_t {
    kInnerSegmentsMovable = 0,  // every segment but the first and the last
    kAllSegmentsMovable = 1,
    kNoSegmentMovable = 2,
};
// How far from its segments a line's body reaches (IItemModel::intersectsRect).
inline constexpr std::int32_t kLineBodyTolerance = 2;
}  // namespace schemamodel

// The data of a line: its ends, polyline, style, arrows, label place and pins.
struct ILineModel : IUnknown {
    static constexpr GUID iid = com::guid("A239FDB5-91E4-4C2C-BBE2-DC2CA9F5917D");
    // 3, 4: the begin end; getBeginLink fills `anchor` and returns it.
    virtual schemamodel::LineBeginAnchor& getBeginLink(schemamodel::LineBeginAnchor& anchor) = 0;
    virtual void setBeginLink(const schemamodel::LineBeginAnchor& anchor) = 0;
    // 5, 6: the item at the end end, -1 free.
    virtual std::int32_t getEndItemId() = 0;
    virtual void setEndItemId(const std::int32_t& id) = 0;
    // 7, 8
    virtual bool isDecorative() = 0;
    virtual void setDecorative(bool decorative) = 0;
    // 9 to 11: the polyline in model units.
    virtual void getPoints(std::vector<tavo::Point>& points) = 0;
    virtual void setPoints(const std::vector<tavo::Point>& points) = 0;
    virtual void appendPoint(const tavo::Point& point) = 0;
    // 12, 13
    virtual void getLineStyle(tavo::TqLine& style) = 0;
    virtual void setLineStyle(const tavo::TqLine& style) = 0;
    // 14, 15: pinned segments, ordered by segment index (kept as given).
    virtual void getLineMarkers(std::vector<schemamodel::LineMarker>& markers) = 0;
    virtual void setLineMarkers(const std::vector<schemamodel::LineMarker>& markers) = 0;
    // 16, 17: 0 on the first segment, 1 in the middle of the line.
    virtual std::int32_t getTextLocation() = 0;
    virtual void setTextLocation(std::int32_t location) = 0;
    // 18 to 21: 0 none, 1 filled, 2 unfilled.
    virtual std::int32_t getBeginArrow() = 0;
    virtual void setBeginArrow(std::int32_t arrow) = 0;
    virtual std::int32_t getEndArrow() = 0;
    virtual void setEndArrow(std::int32_t arrow) = 0;
    // 22 to 25: port numbers of the two ends.
    virtual std::int32_t getBeginPort() = 0;
    virtual void setBeginPort(const std::int32_t& port) = 0;
    virtual std::int32_t getEndPort() = 0;
    virtual void setEndPort(const std::int32_t& port) = 0;
    // 26: the drawn line's half-open bounds (points, pen and arrowheads); empty
    // without points.
    virtual void getLineBounds(tavo::Rect& bounds) = 0;
    // 27: true when a segment widened by `tolerance` meets `rect` (model units); the
    // first such segment gives its index, its (dx, dy) as `direction`, whether it is
    // movable (getMovableSegmentRule) and whether `rect` also meets a line end. The
    // outputs are cleared first.
    virtual bool hitTestSegment(pixan::_VDC device, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                                bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance) = 0;
    // 28, 29: which segments count as movable (schemamodel::MovableSegmentRule).
    virtual std::int32_t getMovableSegmentRule() = 0;
    virtual void setMovableSegmentRule(std::int32_t rule) = 0;
};

namespace schemamodel {
// The kind under which a decoration's service object is attached (attachObject).
inline constexpr GUID kDecorationObjectKind = com::guid("7565FDF9-36F1-48D2-A034-72A5C2FE1A0D");
inline constexpr std::int32_t kDecorationShapeCount = 14;  // 0 the frame, 1 to 13 the outlines
}  // namespace schemamodel

// The data of a decoration.
struct IDecorationModel : IUnknown {
    static constexpr GUID iid = com::guid("03B38854-3F47-454F-A3F0-600E4F6E35AD");
    // 3, 4: 0 the frame, 1 File, 2 Folder, 3 ArrowRight, 4 ArrowLeft, 5 ArrowUp,
    // 6 ArrowDown, 7 ArrowLeftRight, 8 ArrowUpDown, 9 BracketsVert, 10 Document,
    // 11 Block, 12 BracketsHor, 13 Ellipse.
    virtual std::int32_t getShape() = 0;
    virtual void setShape(std::int32_t shape) = 0;
    // 5, 6: bit 0 mirrors the outline horizontally, bit 1 vertically.
    virtual std::int32_t getShapeOption() = 0;
    virtual void setShapeOption(std::int32_t option) = 0;
    // 7, 8: rotation in radians about the frame centre.
    virtual double getAngle() = 0;
    virtual void setAngle(double angle) = 0;
    // 9, 10: the object attached under schemamodel::kDecorationObjectKind (counted).
    virtual void getDecorationObject(IUnknown** object) = 0;
    virtual void setDecorationObject(IUnknown* object) = 0;
    // 11, 12
    virtual void getPicture(tavo::TqPicture& picture) = 0;
    virtual void setPicture(const tavo::TqPicture& picture) = 0;
};
