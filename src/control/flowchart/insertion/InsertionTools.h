// The insertion tools of a flowchart control. A shape tool places one new item over
// the rectangle a left press and release span, at least the item's minimum size; the
// line tool makes its decorative line as soon as it is chosen and draws it out from
// the press, or from the port pressed on, to the release. Each placement is one undo
// step; the new item becomes the only selection, and a new route point starts with
// the lines and transitions of its kind.
//
// The tools keep what only they use: the chosen tool, the press and the last pointer
// position of the gesture, the rectangle spanned so far, the line being placed with
// the snapshot from before it was made, and the line tool's port mark. They work on
// the control's shared operations (its items, selection, history, mapping and window).
#pragma once

#include <cstdint>
#include <optional>

#include "pixan/handles.h"
#include "services/command_handler.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

#include "control/flowchart/insertion/LinePortMark.h"
#include "control/undo/UndoRecord.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaItem.h"

namespace drafel {

class FlowchartControl;

class InsertionTools {
  public:
    // Only the control's address is taken: the control makes its tools while it is built.
    explicit InsertionTools(FlowchartControl& control) noexcept : control_(control), portMark_(control) {}
    InsertionTools(const InsertionTools&) = delete;
    InsertionTools& operator=(const InsertionTools&) = delete;

    // --- choosing a tool ------------------------------------------------------------------------
    // A shape tool placing items of `kind`; the control's form item hears of it.
    void chooseTool(std::int32_t kind);
    // The line tool: its line is made now, decorative and marked as being placed, after
    // a snapshot of the state before it; a line left from an earlier choice goes first.
    void startDecorativeLine();
    // The state of a tool's command: disabled while the control cannot insert items,
    // else enabled and checked while that tool is chosen.
    void updateToolState(ICommandUIState& state, std::int32_t kind);

    // A tool is chosen (until an item is placed or the tool is cancelled).
    bool isActive() const noexcept { return active_; }
    // The element kind the chosen tool places; it stays after the tool ends.
    std::int32_t toolKind() const noexcept { return kind_; }
    bool isLineToolActive() const noexcept;

    // --- the gesture: press, pointer moves and release, in client pixels ---------------------------
    // Captures the mouse and notes the press; the line tool starts its line there, on
    // the port under the press when there is one.
    void press(const tavo::Point& clientPoint);
    // A press is noted and not yet released.
    bool isPressed() const noexcept { return pressPoint_.has_value(); }
    // A move with the button down: the spanned rectangle follows the pointer and is
    // shown as the status bounds. False when the pointer did not move.
    bool track(const tavo::Point& clientPoint);
    // The pointer has moved since the press.
    bool hasMoved() const noexcept { return lastPoint_.has_value(); }
    // The rectangle the gesture spans so far, model units; empty before the first move.
    const tavo::Rect& spannedRect() const noexcept { return spanned_; }
    // The release: places the item as one undo step and makes it the only selection.
    // False when nothing was placed (no press noted, no capture, no schema, or an
    // item that could not be made).
    bool place(const tavo::Point& clientPoint);
    // A move without a button: the line tool marks the port under the pointer.
    void showPortMark(const tavo::Point& clientPoint);
    const LinePortMark& portMark() const noexcept { return portMark_; }

    // --- feedback the paint draws on the screen ----------------------------------------------------
    // The spanned rectangle as a dotted XOR frame, or the line tool's line drawn out to
    // the pointer; nothing before the pointer moved.
    void drawFeedback(pixan::_VDC device);
    // The port mark, while the line tool is chosen.
    void drawPortMark(pixan::_VDC device);

    // --- ending the tool ------------------------------------------------------------------------------
    // Ends the chosen tool and its gesture; the line tool's unplaced line leaves the
    // schema with its snapshot, so that no step is left behind.
    void cancel();
    // The line tool's unplaced line is never walked to, selected, edited, recorded or
    // stored: a key that acts, a command and storing the control end the tool first.
    void endLineTool();
    void endLineToolForKey(UINT key);
    // The line being placed (null when none) and whether its snapshot waits.
    const tavo::InterfacePtr<ILineItem>& placingLine() const noexcept { return newLine_; }
    bool hasPendingSnapshot() const noexcept { return static_cast<bool>(pendingSnapshot_); }

    // --- what a new route point starts with --------------------------------------------------------
    // The lines and transitions of `kind` for a point placed on `rect` (model units);
    // nothing for a kind that is no route-point kind. The caller records the step.
    void addRoutePointDefaults(ISchemaItem* item, const tavo::Rect& rect, std::int32_t kind);

  private:
    // The two ends of a placement: the line tool's line, or a new item of a shape tool
    // (null when nothing was placed).
    tavo::InterfacePtr<ISchemaItem> placeLine(const tavo::Point& clientPoint);
    tavo::InterfacePtr<ISchemaItem> placeShape(const tavo::Point& clientPoint);
    // The line clicked on a port: out of the port along its side, as long as a click
    // line; `clickModel` picks the side when the whole item was clicked.
    void layLineOutOfPort(const tavo::Point& clickModel);
    // Repaints where the feedback is shown.
    void redrawFeedback(bool lineTool);
    // The form item that stands for the control hears that the tool changed.
    void notifyFormItem();

    FlowchartControl& control_;
    bool active_ = false;
    std::int32_t kind_ = -1;
    // Client pixels. A press at client pixel (0, 0) is a real press: absence is kept
    // apart from the point.
    std::optional<tavo::Point> pressPoint_;
    std::optional<tavo::Point> lastPoint_;
    tavo::Rect spanned_{};
    tavo::InterfacePtr<ILineItem> newLine_;
    UndoRecordPtr pendingSnapshot_;
    LinePortMark portMark_;
};

}  // namespace drafel
