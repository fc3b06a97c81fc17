// The main interface of an item: what the control, the route points, the lines, the
// editing services and the search call on every item. It is answered for two ids
// with the same pointer: `iid` (all 65 operations) and `coreIid` (for callers that
// use only the first 61, up to getGroupId). Operations stand in slot order after
// IUnknown's three; every item class answers all of them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "services/command_state.h"
#include "services/ui_service.h"
#include "tavo/composite_id.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

#include "foundation/IdSet.h"
#include "foundation/SharedRecords.h"
#include "interfaces/ItemRecords.h"

struct ISchemaContext;

namespace drafel {

class ItemHost;
struct ViewScale;

struct ISchemaItem : IUnknown {
    static constexpr GUID iid = com::guid("B86A175B-12B5-4A09-93B4-51EC5F43F21E");
    static constexpr GUID coreIid = com::guid("9E43AFAF-EEB3-4F29-A8F3-11E7B5D3CA3F");

    // 3, 4: the style provider the model keeps (counted both ways).
    virtual void setStyleProvider(IUnknown* provider) = 0;
    virtual void getStyleProvider(tavo::InterfacePtr<IUnknown>& provider) = 0;
    // 5: the port (1 to 4) whose area holds the model point for that line end, 5 the
    // item as a whole, 0 none; endFlag is 1 for the line's begin, 0 for its end.
    virtual std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) = 0;
    // 6: the point of a port on the frame; port 5 is resolved towards `reference`
    // unless that is kNoReferencePoint; `exact` puts the right and bottom ports on
    // the frame's edge rather than on its last column and row. Returns `point`.
    virtual tavo::Point& getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                                      bool exact) = 0;
    // 7: the port at which that end of that line is attached here, 0 when it is not.
    virtual std::int32_t getLinePortSide(std::int32_t lineId, std::int32_t endFlag, const tavo::Point& reference) = 0;
    // 8: the side 1 to 4 of the frame that faces the point.
    virtual std::int32_t getSideTowards(const tavo::Point& point) = 0;
    // 9: adds the id of every line attached to the item.
    virtual void collectAttachedLineIds(IdSet& lineIds) = 0;
    // 10: the frame with the bounds of the attached lines whose other end is free.
    virtual void getBoundsWithLines(tavo::Rect& bounds) = 0;
    // 11, 12: the schema context (counted both ways); empty without a model.
    virtual void setSchemaContext(ISchemaContext* context) = 0;
    virtual void getSchemaContext(tavo::InterfacePtr<ISchemaContext>& context) = 0;
    // 13: whether the drawn body touches the rectangle (model units).
    virtual bool intersectsRect(pixan::_VDC device, const tavo::Rect& rect) = 0;
    // 14: false in every class.
    virtual bool reservedQuery(const tavo::Point& point, double angle, std::int32_t option) = 0;
    // 15: hitTest with a flag that is always cleared.
    virtual std::int32_t hitTestEx(pixan::_VDC device, const tavo::Point& point, bool& flag) = 0;
    // 16, 17: the hit code at a model point (HitCode); hitTestFrame answers 0 on the
    // body itself.
    virtual std::int32_t hitTest(pixan::_VDC device, const tavo::Point& point) = 0;
    virtual std::int32_t hitTestFrame(pixan::_VDC device, const tavo::Point& point) = 0;
    // 18: the cursor for a model point, or null.
    virtual HCURSOR getCursor(pixan::_VDC device, const tavo::Point& point) = 0;
    // 19: does nothing in every class.
    virtual void getPanOffset(tavo::Point& offset) = 0;
    // 20: the selection frame and handles of a selected item, in device pixels.
    virtual void drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip, bool lightHandles,
                             bool notSingle) = 0;
    // 21: a cross on every port no line uses.
    virtual void drawFreePorts(const ViewScale& scale, pixan::_VDC device) = 0;
    // 22: the width of the selection frame and the side of a handle, pixels.
    virtual std::int32_t getSelectionMargin() = 0;
    // 23: the item's outline in XOR mode, shifted by the offset rectangle.
    virtual void drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                                 const tavo::Rect& offset) = 0;
    // 24, 25: the frame in model units; getRect leaves `rect` as it was without a
    // model (callers clear it first); setRect re-lays the attached lines.
    virtual void getRect(tavo::Rect& rect) = 0;
    virtual void setRect(const tavo::Rect& rect) = 0;
    // 26: sets the cursor for the pointer's position when that concerns the item;
    // the last two arguments are those of the control's cursor query.
    virtual bool updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) = 0;
    // 27, 28: the model's id, -1 without a model.
    virtual std::int32_t getId() = 0;
    virtual void setId(std::int32_t id) = 0;
    // 29: adds the delta's four values to the frame's four edges.
    virtual void resizeBy(const tavo::Point& start, const tavo::Rect& delta) = 0;
    // 30: frees or removes the attached lines before the item is removed.
    virtual void detachLines() = 0;
    // 31: the frame with the item's texts, model units.
    virtual void getBoundingRect(tavo::Rect& rect) = 0;
    // 32: renumbers the item ids the item refers to (lines: their ends).
    virtual void remapItemIds(const std::map<std::int32_t, std::int32_t>& newIds) = 0;
    // 33: the model keeps the object under its kind.
    virtual void attachObject(IUnknown* object, const GUID& kind) = 0;
    // 34: appends the item's hint areas (device pixels).
    virtual void collectToolTipAreas(std::vector<ToolTipArea>& areas) = 0;
    // 35, 36: the title in the schema's main language.
    virtual void getTitleText(orsa::BasicString& text) = 0;
    virtual void setTitleText(const orsa::BasicString& text) = 0;
    // 37, 38: vertical alignment of the title, 0 without a model.
    virtual std::int32_t getVAlign() = 0;
    virtual void setVAlign(std::int32_t align) = 0;
    // 39: the model object (counted).
    virtual void getModel(tavo::InterfacePtr<IUnknown>& model) = 0;
    // 40, 41: z-index, -1 without a model.
    virtual void setZOrder(std::int32_t order) = 0;
    virtual std::int32_t getZOrder() = 0;
    // 42: what the in-place title editor needs.
    virtual bool getTitleEditLayout(TitleEditLayout& layout) = 0;
    // 43: the text typed in the in-place editor.
    virtual void commitTitleEdit(const orsa::BasicString& text) = 0;
    // 44, 45: horizontal alignment of the title; false for lines.
    virtual bool getHAlign(std::int32_t& align) = 0;
    virtual bool setHAlign(std::int32_t align) = 0;
    // 46
    virtual bool canBeDeleted() = 0;
    // 47, 48: the identifier; setName answers false when it is not unique.
    virtual bool setName(const orsa::BasicString& name) = 0;
    virtual const orsa::BasicString& getName() = 0;
    // 49, 50: keys offered to the selected item; true when it took them.
    virtual bool onKeyDown(std::uint32_t key, std::uint32_t flags) = 0;
    virtual bool onCtrlKeyUp(std::uint32_t key, std::uint32_t flags) = 0;
    // 51, 52: the item's own commands.
    virtual void getCommandStates(std::vector<CommandState>& commands) = 0;
    virtual bool executeCommand(const tavo::CompositeID& command) = 0;
    // 53: the owner redraws, when there is one.
    virtual void redrawOwner() = 0;
    // 54, 55: tab index, -1 unset.
    virtual void setTabIndex(std::int32_t index) = 0;
    virtual std::int32_t getTabIndex() = 0;
    // 56: the numbered badge of tab-order mode.
    virtual void drawTabIndexBadge(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& paintRect,
                                   bool highlighted) = 0;
    // 57 to 60: the setters redraw the owner.
    virtual bool getTransparent() = 0;
    virtual void setTransparent(bool transparent) = 0;
    virtual bool getHyperlink() = 0;
    virtual void setHyperlink(bool hyperlink) = 0;
    // 61: the descriptor of script event `index`; nothing for items without events.
    virtual void getEventDescriptor(std::int32_t index, PropertyDescriptor& descriptor) = 0;
    // 62, 63: the group, 0 none; -1 without a model.
    virtual void setGroupId(std::int32_t group) = 0;
    virtual std::int32_t getGroupId() = 0;
    // --- beyond the core id ---
    // 64: the smallest size the item may be resized to.
    virtual void getMinimumSize(tavo::Size& size) = 0;
    // 65: the rotation, when the item is rotated.
    virtual bool getRotationAngle(double& angle) = 0;
    // 66: a hit on a handle of the item's shape outline.
    virtual bool hitTestShapeHandle(const tavo::Point& point, std::int32_t& handle, bool& flag) = 0;
    // 67: the showing control, or null; not counted.
    virtual void setOwner(ItemHost* owner) = 0;
};

}  // namespace drafel
