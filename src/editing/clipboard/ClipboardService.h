// The clipboard service of a control: cut, copy and paste of the selected items in
// the module's private clipboard format. Their state follows the output setting, the
// selection and what the clipboard offers; while the control is read-only, locked or
// in tab-order mode only copy stays enabled.
#pragma once

#include <vector>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "orsa/string.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel {

class ClipboardService final : public CommandTableContributor<ClipboardService> {
  public:
    explicit ClipboardService(EditContext& context) : context_(context) {}
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Cut (40), copy (41) and paste (42).
    void updateClipboardCommandState(ICommandUIState& state);

    // Copy: with output enabled, the selected shapes and free lines with the connection
    // lines that leave them go on the clipboard in the private format, with the texts
    // of the selection; true when the private format was placed. A clipboard that will
    // not open shows "IDS_UNABLEOPENCLIPBOARD".
    bool copySelectionToClipboard();
    // Cut: the copy, and only after one that placed the private format, the delete.
    void cutSelection();
    // The private stream of the copied set: {begin, scroll x, scroll y, count,
    // (element kind, stored form)..., end}, rewound; null when no block can be made.
    tavo::InterfacePtr<IMemoryBlock> writeSelection();
    // The texts of the selection joined with "; ".
    orsa::BasicString selectionText();

  protected:
    // Cut and copy; paste reports its state and carries nothing out yet.
    const std::vector<CommandFamily<ClipboardService>>& commandFamilies() const override;

  private:
    EditContext& context_;
};

}  // namespace drafel
