// The title-edit host a flowchart control hands its title editing: each operation
// forwards to the control, which holds this object and outlives the editing.
#pragma once

#include "control/flowchart/titleedit/TitleEditHost.h"

namespace drafel {

class FlowchartControl;

class ControlTitleEditHost final : public TitleEditHost {
  public:
    // Only the control's address is taken: the control makes it while it is built.
    explicit ControlTitleEditHost(FlowchartControl& control) noexcept : control_(control) {}
    ControlTitleEditHost(const ControlTitleEditHost&) = delete;
    ControlTitleEditHost& operator=(const ControlTitleEditHost&) = delete;

    ControlBase& window() override;
    ISchemaItem* soleSelectedItem() override;
    std::int32_t zoomPercent() override;
    void recordTitleChange(const orsa::BasicString& stepName) override;
    void showChangedTitle() override;

  private:
    FlowchartControl& control_;
};

}  // namespace drafel
