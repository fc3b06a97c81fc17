// The clipboard service of a control: cut, copy and paste of the selected items in
// the module's private clipboard format. Their state follows the output setting, the
// selection and what the clipboard offers; while the control is read-only, locked or
// in tab-order mode only copy stays enabled.
#pragma once

#include <vector>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"

namespace drafel {

class ClipboardService final : public CommandTableContributor<ClipboardService> {
  public:
    explicit ClipboardService(EditContext& context) : context_(context) {}
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Cut (40), copy (41) and paste (42).
    void updateClipboardCommandState(ICommandUIState& state);

  protected:
    // Cut, copy and paste report their state; they carry nothing out yet.
    const std::vector<CommandFamily<ClipboardService>>& commandFamilies() const override;

  private:
    EditContext& context_;
};

}  // namespace drafel
