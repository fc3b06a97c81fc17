/*
 * Puts the selection on the clipboard and runs the cut, copy and paste commands from one table. A
 * copy opens and empties the clipboard, serialises the selected items into a memory block, lets a
 * FlowchartDataObject turn that block into global memory, then adds the joined texts and a bitmap
 * before closing. Cut builds on the result of the copy, which reports the private format alone.
 * The stream written here must keep the order in which the paste reads it back.
 */
#include "editing/clipboard/ClipboardService.h"

#include <cstring>
#include <set>
#include <string>

#include "editing/clipboard/FlowchartDataObject.h"
#include "foundation/ClipboardFormat.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "schemamodel/item_interfaces.h"
#include "services/ui_service.h"
#include "tavo/list_stream.h"
#include "win/clipboard.h"

namespace drafel {

namespace {

constexpr GUID kListStreamWriterClass = com::guid("E3DDF5CD-4150-41B9-9D92-8B2E7CF39DD5");
constexpr GUID kClipboardMemoryBlockClass = com::guid("C1AF3F04-620A-40BC-8CA8-F6089B4A46F5");

// A line whose ends do not travel with items: copied and moved on its own.
bool isDecorativeLine(ISchemaItem* item) {
    auto line = tavo::queryInterface<ILineItem>(item);
    return line && line->isDecorative();
}
bool isShape(ISchemaItem* item) { return !tavo::queryInterface<ILineItem>(item); }
// Connection lines fail both tests. They enter a copy only through the item at their end 0, even
// when they are selected themselves.
bool isCopiedOnItsOwn(ISchemaItem* item) { return isShape(item) || isDecorativeLine(item); }

// The element kind and the stored form of an item's model.
void writeEntry(ISchemaItem* item, IListOutStreamHolder& writer) {
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    auto element = tavo::queryInterface<IItemModel>(model.get());
    auto persist = tavo::queryInterface<IListStreamPersist>(model.get());
    // The kind goes before the stored form because the paste must first create an element of that
    // kind, which then loads the rest itself.
    writer.getStream().put(element ? element->getKind() : 0);
    if (persist) persist->save(&writer);
}

// A block of global memory holding the bytes and a terminating zero of `unit` bytes.
template <class Unit>
HGLOBAL textBlock(const Unit* text, std::size_t length) {
    // GMEM_ZEROINIT supplies the terminator, since only the text itself is copied in: three
    // char16_t units allocate 8 bytes and fill 6. The clipboard requires memory allocated as
    // moveable.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (length + 1) * sizeof(Unit));
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, text, length * sizeof(Unit));
        GlobalUnlock(block);
    }
    return block;
}

// CF_TEXT is written in one fixed single-byte code page, ISO 8859-1: the first 256
// code points are themselves, every other character becomes '?'.
std::string singleByteText(const orsa::BasicString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    // The loop works on UTF-16 units, not characters: U+00E9 becomes the byte 0xE9, U+20AC becomes
    // one '?', and a surrogate pair becomes two.
    for (char16_t unit : std::u16string_view(text.c_str(), text.size()))
        bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
    return bytes;
}

}  // namespace

const std::vector<CommandFamily<ClipboardService>>& ClipboardService::commandFamilies() const {
    static const std::vector<CommandFamily<ClipboardService>> families = {
        {{kStdCommand41, kStdCommand42, kStdCommand40}, CommandGate::editable,
         [](ClipboardService& s, const CommandInvocation& command) {
             if (command.command == kStdCommand41) s.copySelectionToClipboard();
             else if (command.command == kStdCommand40) s.cutSelection();
             else if (command.command == kStdCommand42) s.pasteFromClipboard();
         },
         [](ClipboardService& s, ICommandUIState& state) { s.updateClipboardCommandState(state); }},
    };
    return families;
}

void ClipboardService::updateClipboardCommandState(ICommandUIState& state) {
    const tavo::CompositeID command = state.getCommand();
    // Copy needs no selection, because a bitmap is offered even when nothing is selected. Cut also
    // needs a selected item that is not a connection line, as otherwise the copy places no private
    // format and nothing would be deleted.
    if (command == kStdCommand41)
        state.setEnabled(context_.isOutputEnabled());
    else if (command == kStdCommand40)
        state.setEnabled(context_.isOutputEnabled() && context_.countSelectedNonConnectionItems() != 0);
    else if (command == kStdCommand42)
        state.setEnabled(IsClipboardFormatAvailable(flowchartClipboardFormat()) != FALSE);
    // This comes last so that it overrides whatever the branches above enabled.
    if (command != kStdCommand41 && (context_.isReadOnly() || context_.isLocked() || context_.isTabOrderMode()))
        state.setEnabled(false);
}

// --- copy and cut -------------------------------------------------------------------------------------------

tavo::InterfacePtr<IMemoryBlock> ClipboardService::writeSelection() {
    tavo::InterfacePtr<IMemoryBlock> block;
    createObjectOf(block, kClipboardMemoryBlockClass);
    tavo::InterfacePtr<IStreamBinding> binding;
    createStreamBinding(binding, kListStreamWriterClass);
    auto writer = tavo::queryInterface<IListOutStreamHolder>(binding.get());
    if (!block || !binding || !writer || !binding->bind(block.get())) return {};

    // The selected shapes and free lines, then the connection lines that leave them, in
    // ascending line id.
    std::vector<ISchemaItem*> own;
    // The set gives the ascending order and keeps each line id once.
    std::set<std::int32_t> leaving;
    for (const auto& item : context_.selection()) {
        if (!isCopiedOnItsOwn(item.get())) continue;
        own.push_back(item.get());
        const std::int32_t id = item->getId();
        for (const auto& other : context_.items()) {
            auto line = tavo::queryInterface<ILineItem>(other.get());
            if (line && !line->isDecorative() && line->getEndItemId(0) == id) leaving.insert(other->getId());
        }
    }
    tavo::ListOutStream& out = writer->getStream();
    out.putBeginOfList();
    const tavo::Point scroll = context_.scrollPosition();
    // The paste uses the scroll position to keep the copies at their place in the view.
    out.put(static_cast<long>(scroll.x));
    out.put(static_cast<long>(scroll.y));
    // The reader loops exactly this many times, so the count must match the entries written below:
    // two shapes, one free line and three leaving lines give 6. This relies on item ids being
    // unique, as the lines are looked up again by id.
    out.put(static_cast<int>(own.size() + leaving.size()));
    for (ISchemaItem* item : own) writeEntry(item, *writer);
    for (std::int32_t id : leaving)
        for (const auto& other : context_.items())
            if (other->getId() == id) writeEntry(other.get(), *writer);
    out.putEndOfList();
    binding->close();
    // Writing leaves the position at the end, so the block is rewound for whoever reads it next.
    block->rewind();
    return block;
}

orsa::BasicString ClipboardService::selectionText() {
    const bool flowchart = context_.flowchartSchema() != nullptr;
    orsa::BasicString text;
    for (const auto& item : context_.selection()) {
        orsa::BasicString piece;
        if (flowchart) item->getTitleText(piece);
        // Outside a flowchart schema, or when the title is empty, the item's name stands in.
        if (piece.empty()) piece = item->getName();
        // The separator goes before every piece once some text was gathered, even an
        // empty piece.
        if (!text.empty()) text.append(u"; ");
        // Pieces "", "A" and "" give "A; ": the first adds nothing, and the last still gets its
        // separator.
        text.append(piece);
    }
    return text;
}

bool ClipboardService::copySelectionToClipboard() {
    if (!context_.isOutputEnabled()) return false;
    const bool opened = OpenClipboard(context_.window()) != FALSE;
    // Emptying also makes this window the clipboard's owner, which must happen before any data is
    // set. It is tried only once the clipboard is open, and the failure path closes only what was
    // opened.
    if (!opened || !EmptyClipboard()) {
        if (IUIService* ui = getUIService())
            ui->messageBox(loadModuleText("IDS_UNABLEOPENCLIPBOARD"), 0, orsa::BasicString(), MessageButtonTexts{}, 0);
        if (opened) CloseClipboard();
        return false;
    }
    // Tracks the private format alone; a text or bitmap that fails to go on does not change the
    // result.
    bool placed = false;
    if (context_.countSelectedNonConnectionItems() > 0) {
        FlowchartDataObject* data = com::makeObject<FlowchartDataObject>();
        auto holder = tavo::InterfacePtr<IDataObject>::adopt(data);
        const tavo::InterfacePtr<IMemoryBlock> block = writeSelection();
        data->setMemoryBlock(block.get());
        FORMATETC format = flowchartFormatDescription();
        STGMEDIUM medium;
        if (block && SUCCEEDED(data->GetData(&format, &medium)) && medium.hGlobal) {
            // On success the system owns the memory, so it must be neither freed nor released
            // through the medium here. On failure it still belongs to this method. The texts and
            // the bitmap below follow the same rule.
            placed = SetClipboardData(flowchartClipboardFormat(), medium.hGlobal) == medium.hGlobal;
            if (!placed) GlobalFree(medium.hGlobal);
        }
        const orsa::BasicString text = selectionText();
        if (!text.empty()) {
            HGLOBAL unicode = textBlock(text.c_str(), text.size());
            if (!SetClipboardData(CF_UNICODETEXT, unicode)) GlobalFree(unicode);
            const std::string bytes = singleByteText(text);
            HGLOBAL narrow = textBlock(bytes.c_str(), bytes.size());
            if (!SetClipboardData(CF_TEXT, narrow)) GlobalFree(narrow);
        }
    }
    // This stands outside the selection test, so a copy with nothing selected still offers a
    // picture of the whole extent.
    if (const HBITMAP bitmap = selectionBitmap())
        if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);
    CloseClipboard();
    return placed;
}

void ClipboardService::cutSelection() {
    // Nothing is deleted that the clipboard did not take.
    if (copySelectionToClipboard()) context_.deleteSelection();
}

}  // namespace drafel
