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
#include "win/system_bitmap.h"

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
    // of the selection and a bitmap of it; true when the private format was placed. A clipboard that will
    // not open shows "IDS_UNABLEOPENCLIPBOARD".
    bool copySelectionToClipboard();
    // Cut: the copy, and only after one that placed the private format, the delete.
    void cutSelection();
    // The private stream of the copied set: {begin, scroll x, scroll y, count,
    // (element kind, stored form)..., end}, rewound; null when no block can be made.
    tavo::InterfacePtr<IMemoryBlock> writeSelection();
    // The texts of the selection joined with "; ".
    orsa::BasicString selectionText();
    // The area the copy's bitmap shows, in pixels at zoom 100 from the schema's origin:
    // the bounds of the selected items (lines by their polyline), from the first
    // selected item's on; with nothing selected, the whole items' extent from (0, 0).
    tavo::Rect bitmapBounds();

    // Paste: when the clipboard holds the private format, one undo step
    // "IDS_UNDO_COPY_ITEMS" and its items inserted; otherwise nothing happens.
    void pasteFromClipboard();
    // Reads the private stream from `file` into the schema shown: every copy gets a new
    // id, lines are re-linked to the copies of their end items (an end whose item did
    // not come along is freed), groups that clash with the control's join one fresh
    // group, and the copies keep their place in the view, pulled back into it and
    // stepped away from look-alike items; then they are the selection. An entry that
    // cannot be read or made ends the reading: the items before it stay and are
    // placed, and the reason is shown.
    void insertItemsFromStream(IMemoryBlock* file);

  protected:
    // Cut, copy and paste.
    const std::vector<CommandFamily<ClipboardService>>& commandFamilies() const override;

  private:
    // The schema drawn at zoom 100 on the control's background into a bitmap of
    // bitmapBounds(); null when there is nothing to show.
    HBITMAP selectionBitmap();

    EditContext& context_;
};

}  // namespace drafel
