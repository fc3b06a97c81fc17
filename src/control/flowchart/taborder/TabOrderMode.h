// Tab-order mode of a flowchart control: while it is on, each click on an item gives
// that item the next tab index, as one undo step, the paint badges every item telling
// which are numbered already, and presses select nothing. A click on empty space ends
// the mode. It keeps whether it is on, the next index to give and the items numbered
// since it started; numbering starts again at 1 each time the mode starts.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

#include "foundation/IdSet.h"

namespace drafel {

class FlowchartControl;
struct ISchemaItem;

class TabOrderMode {
  public:
    // Only the control's address is taken: the control makes the mode while it is built.
    explicit TabOrderMode(FlowchartControl& control) noexcept : control_(control) {}
    TabOrderMode(const TabOrderMode&) = delete;
    TabOrderMode& operator=(const TabOrderMode&) = delete;

    bool isOn() const noexcept { return on_; }
    // The tab-order command: the mode starts or ends, the selection is emptied and
    // reported, and the control repaints.
    void toggle();
    // The mode starts, numbering from 1 with nothing numbered.
    void enter();
    // The mode ends; the caller repaints.
    void leave();

    // A left or right press while the mode is on (model units): the item under it gets
    // the next index; a press on empty space ends the mode.
    void press(const tavo::Point& modelPoint);
    // The item gets the next tab index; one numbered below the counter already keeps
    // the counter where it is. The control repaints.
    void assignNextIndex(std::int32_t itemId);

    // The index the next click gives, and the items numbered since the mode started.
    std::int32_t nextIndex() const noexcept { return nextIndex_; }
    const IdSet& numbered() const noexcept { return numbered_; }
    bool isNumbered(std::int32_t itemId) const { return numbered_.contains(static_cast<std::uint32_t>(itemId)); }

  private:
    // Moves the item to `position` (from 1) of the items' tab order and numbers them
    // all 1, 2, ... as one undo step; nothing for a position outside the items.
    void moveInTabOrder(ISchemaItem* item, std::int32_t position);

    FlowchartControl& control_;
    bool on_ = false;
    std::int32_t nextIndex_ = 1;
    IdSet numbered_;
};

}  // namespace drafel
