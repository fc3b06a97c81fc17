// The panning host a flowchart control hands its panning: each operation forwards to
// the control, which holds this object and outlives the panning.
#pragma once

#include "control/flowchart/panning/PanningHost.h"

namespace drafel {

class FlowchartControl;

class ControlPanningHost final : public PanningHost {
  public:
    // Only the control's address is taken: the control makes it while it is built.
    explicit ControlPanningHost(FlowchartControl& control) noexcept : control_(control) {}
    ControlPanningHost(const ControlPanningHost&) = delete;
    ControlPanningHost& operator=(const ControlPanningHost&) = delete;

    pelta::Window& window() override;
    ScrollRanges scrollRanges() override;
    tavo::Point scrollPosition() override;
    void setScrollPosition(const tavo::Point& position) override;
    void redraw() override;

  private:
    FlowchartControl& control_;
};

}  // namespace drafel
