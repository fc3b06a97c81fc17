// Paste of arbitrary bytes in the module's private clipboard format: whatever the
// bytes, the control shows exactly the elements of its schema, holds only its own
// items selected, frees every block of global memory it took, and the paste's one
// undo step brings the control back to the state before it.
#include <cstring>

#include "ControlFuzzing.h"
#include "editing/clipboard/ClipboardService.h"
#include "foundation/ClipboardFormat.h"
#include "win/clipboard.h"

namespace {

void putOnClipboard(const std::uint8_t* data, std::size_t size) {
    win::resetClipboard();
    OpenClipboard(HWND{});
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
        if (!SetClipboardData(drafel::flowchartClipboardFormat(), block)) GlobalFree(block);
    }
    CloseClipboard();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::FuzzControl control;
    const std::string before = control.state();
    const std::size_t blocks = platform::liveGlobalBlocks();
    putOnClipboard(data, size);
    auto* clipboard = control->editingServices.find<drafel::ClipboardService>();
    fuzz::require(clipboard != nullptr, "the control has its clipboard service");
    const std::size_t steps = control->undoCount();
    clipboard->pasteFromClipboard();

    IGraphicalSchema* schema = control->getCurrentSchema();
    fuzz::require(schema && static_cast<std::size_t>(schema->getElementCount()) == control->items.size(),
                  "the control shows every element of its schema, and only those");
    for (const auto& selected : control->selection)
        fuzz::require(control->findItemById(selected->getId()).get() == selected.get(),
                      "only the control's own items are selected");
    if (size != 0) {
        fuzz::require(control->undoCount() == steps + 1, "a paste of private data is one undo step");
        control->executeUndo();
        fuzz::requireSame(before, control.state(), "undoing the paste gives back the control as it was");
    }
    win::resetClipboard();
    fuzz::require(platform::liveGlobalBlocks() == blocks, "every block of global memory is freed");
    return 0;
}
