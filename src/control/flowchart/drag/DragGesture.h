// The drag gesture of the flowchart control: a left press on or between the items,
// the platform's modal drag loop that moves or resizes the selection (or drags a
// part of its only item), the outlines painting shows meanwhile, and the drop,
// applied as one undo step or, with Ctrl, as a copy of the selection.
//
// The control holds one, hands it the left presses that are neither tab-order
// clicks nor insertions and the drag loop's reports (it stays the loop's animation
// client), and lets painting draw its outlines. The gesture works on the control
// through its public operations: the selection and its events, the coordinate
// mapping, the scroll position, the line layout and the undo history.
//
// All coordinates stay in client pixels of the control's window until items are
// asked or changed, in model units. Points that are absent are OptionalPoint's.
#pragma once

#include <cstdint>

#include "pixan/handles.h"
#include "services/ui_service.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

#include "control/flowchart/OptionalPoint.h"
#include "interfaces/ISchemaItem.h"

namespace drafel {

class FlowchartControl;

class DragGesture {
  public:
    // The kinds of drag (dragGesture).
    static constexpr std::int32_t kMoveDrag = 1;
    static constexpr std::int32_t kHandleDrag = 2;

    // Only the control's address is taken: the control makes it while it is built.
    explicit DragGesture(FlowchartControl& control) noexcept : control_(control) {}
    DragGesture(const DragGesture&) = delete;
    DragGesture& operator=(const DragGesture&) = delete;

    // --- the press ------------------------------------------------------------------------------
    // A left press at `clientPoint` (`modelPoint` in model units): selects by the click
    // rules, then starts a move drag on an item, a handle drag on a selected item's
    // handle or frame zone, or a rubber band on empty space; a second click on the only
    // selected item waits for a title edit. Answers 1 with `handled` set when the press
    // fired deferred events, else 0.
    LRESULT pressOnItems(const tavo::Point& clientPoint, const tavo::Point& modelPoint, BOOL& handled);
    // The state a drag starts from at the press point: a move (kMoveDrag, handle 0) or
    // a handle drag (kHandleDrag with the handle's hit code); `partDrag` when the press
    // holds a part of the only selected item.
    void beginDragState(const tavo::Point& clientPoint, std::int32_t gesture, std::int32_t handle, bool partDrag);
    // The state after the loop: the outlines gone (with a redraw when they were shown),
    // no start, anchor or current point, not started, no part held.
    void endDragState();
    // Alt that a drag loop reported holds for that drag's drop only: the next press
    // forgets it.
    void clearAltToggle() noexcept { dragAltToggled_ = false; }
    // The keyboard's Ctrl-move copies as a drag of the frame zone does (kHitBody); the
    // end of the keyboard move sets 0 back.
    void setDragHandle(std::int32_t handle) noexcept { dragHandle_ = handle; }

    // --- the drag loop's reports (the control's IAnimationClient forwards them) -----------------
    void setAnimationSource(IUnknown* source);
    // Event code 18 (Alt) keeps the grid snap from being inverted and tells the source.
    void onAnimationEvent(const AnimationRecord& record);
    // A pointer report: the start threshold (more than 3 pixels away, then more than
    // 100 ms), then the outlines, the auto-scroll at the window's edge and the current
    // point.
    void onAnimationTick(const AnimationRecord& record);

    // --- the outlines -----------------------------------------------------------------------------
    // Painting on the screen: each selected item's outline where the drag would put it,
    // or a dragged line end with the free ports of the item it would attach to.
    // Outlines of decorations turned by different angles cannot show one resize: the
    // drag is then abandoned (dragAlive cleared).
    void drawDragFeedback(pixan::_VDC device);

    // --- the drop -------------------------------------------------------------------------------
    // The edge deltas {left, top, right, bottom} of a drag by `delta` (model units) with
    // `handle`, limited so that the selected route points keep their minimum sizes
    // rounded to the grid; the status texts show the dragged bounds.
    void computeSelectionDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& delta, std::int32_t handle);
    // Moves or resizes the selection by `offset` (model units) as one undo step, named
    // for a drag of the frame zone (handle 9) or any other; a change whose lines break a
    // connection rule is undone at once.
    void applyDragTransform(const tavo::Point& offset, std::int32_t handle);
    // Copies the selected shapes and decorative lines by `offset` (model units), with
    // the connection lines leaving them, as one undo step; the copies become the
    // selection. The offset is a move's, also after a resize drag.
    void dragCopyItems(const tavo::Point& offset);
    // Makes `target`, a new item of the source's kind, a clone of `source` through
    // their models' stored forms, and places it on top of the items.
    void copyItemsByStream(ISchemaItem* source, ISchemaItem* target);

    // --- the state, read --------------------------------------------------------------------------
    // The press point of the drag (client pixels), moved back by what auto-scrolling
    // scrolled; absent when no drag runs. dragAnchorPoint keeps the press point itself.
    const OptionalPoint& dragStartPoint() const noexcept { return dragStartPoint_; }
    tavo::Point dragAnchorPoint() const noexcept { return dragAnchorPoint_; }
    // The last pointer position the loop reported (client pixels).
    tavo::Point dragCurrentPoint() const noexcept { return dragCurrentPoint_; }
    // The scroll position at the press, in device pixels.
    tavo::Point dragStartScroll() const noexcept { return dragStartScroll_; }
    // The clock's milliseconds when the pointer first left the start box.
    std::uint32_t dragStartTick() const noexcept { return dragStartTick_; }
    std::int32_t dragGesture() const noexcept { return dragGesture_; }
    // 0 for a move, 1-8 a resize handle, 9 the frame zone of a selected item.
    std::int32_t dragHandle() const noexcept { return dragHandle_; }
    // The drag passed the start threshold: outlines and a drop count from then on.
    bool dragStarted() const noexcept { return dragStarted_; }
    // The outlines are on the screen.
    bool dragging() const noexcept { return dragging_; }
    // The drag scrolled the view; dragSavedScroll is where it was before.
    bool dragScrolled() const noexcept { return dragScrolled_; }
    tavo::Point dragSavedScroll() const noexcept { return dragSavedScroll_; }
    // The loop reported Alt: the grid snap is not inverted for this drag.
    bool dragAltToggled() const noexcept { return dragAltToggled_; }
    // False when the outlines abandoned the drag: its drop changes nothing.
    bool dragAlive() const noexcept { return dragAlive_; }
    // The press holds a part of the only selected item (a line's movable segment or
    // label, an action point's band).
    bool partDrag() const noexcept { return partDrag_; }

  private:
    // Tests set up a drag frozen at a pointer position, which no report makes
    // without the auto-scroll of a real window.
    friend struct DragGestureProbe;

    // The press on empty space: a rubber band starts, an emptied selection is told.
    void pressOnEmptySpace(const tavo::Point& clientPoint);
    // The modal loop of the drag beginDragState set; false when the gesture rules out a
    // title edit of the click.
    bool runDragLoop(ISchemaItem* hitItem);
    void repaintNow();
    // Takes the outlines off the screen.
    void hideDragFeedback();
    // One auto-scroll step (device pixels), clamped at the origin; the first of a drag
    // keeps the scroll position to go back to when the drag is abandoned.
    void scrollByDragStep(const tavo::Point& deviceStep);
    // The item a dragged end of the only selected line would attach to, or null.
    tavo::InterfacePtr<ISchemaItem> findLineEndTarget(const tavo::Point& start, const tavo::Rect& edgeDeltas);
    // The edge deltas of a drag before the route points' limits.
    void computeDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& offset, std::int32_t handle);
    // A drag or copy whose lines broke a connection rule is undone at once and, unless
    // a parent history keeps the steps, leaves no redo step.
    void rollBackIfConnectionRuleFailed();

    FlowchartControl& control_;
    tavo::InterfacePtr<IUnknown> animationSource_;
    std::uint32_t dragStartTick_ = 0;
    // The first tick of each drag loop follows setAnimationSource; a start tick of 0
    // is a real time of the clock, so whether it was taken is kept apart.
    bool dragStartTickTaken_ = false;
    OptionalPoint dragStartPoint_;
    tavo::Point dragCurrentPoint_{};
    tavo::Point dragAnchorPoint_{};
    tavo::Point dragStartScroll_{};
    std::int32_t dragGesture_ = 0;
    std::int32_t dragHandle_ = 0;
    bool dragStarted_ = false;
    bool dragScrolled_ = false;
    tavo::Point dragSavedScroll_{};
    bool dragAltToggled_ = false;
    bool dragging_ = false;
    bool dragAlive_ = true;
    bool partDrag_ = false;
};

}  // namespace drafel
