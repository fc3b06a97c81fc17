// Paste: the private clipboard format read back into the schema shown. Every copy
// gets a new id, lines follow the copies of their end items, clashing groups join one
// fresh group, and the copies keep their place in the view, pulled back into it and
// stepped away from look-alike items, as one undo step; then they are the selection.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editing/clipboard/ClipboardService.h"
#include "editing/clipboard/FlowchartDataObject.h"
#include "editing/clipboard/LookAlike.h"
#include "editing/clipboard/PastePlacement.h"
#include "foundation/ClipboardFormat.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ILineItem.h"
#include "interfaces/InterfaceQueries.h"
#include "interfaces/ItemRecords.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "services/clipboard_service.h"
#include "services/ui_service.h"
#include "tavo/exception.h"
#include "tavo/global_file.h"
#include "tavo/list_stream.h"
#include "win/data_object.h"

namespace drafel {

namespace {

// How many steps a paste moves away from look-alike items at most.
constexpr int kMaxLookAlikeSteps = 100;
// One step away from a look-alike item without the grid, model units.
constexpr std::int32_t kLookAlikeStep = 10;

// What one paste has inserted so far.
struct PastedItems {
    std::map<std::int32_t, std::int32_t> newIds;  // source id -> new id
    std::map<std::int32_t, std::int32_t> newGroups;
    std::vector<tavo::InterfacePtr<ISchemaItem>> shapes;
    std::vector<tavo::InterfacePtr<ISchemaItem>> all;
    std::vector<std::int32_t> kinds;  // of `all`, in the same order
    std::vector<std::uint32_t> lineIds;
    tavo::Rect shapeBounds{};  // R: the union of the shapes' rectangles as read
    tavo::Point copiedScroll{};
};

std::int32_t toCoordinate(std::int64_t value) {
    if (value < INT32_MIN) return INT32_MIN;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

tavo::Rect rectOf(ISchemaItem* item) {
    tavo::Rect rect{};
    item->getRect(rect);
    return rect;
}

tavo::Rect combined(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool isDecorativeLine(ISchemaItem* item) {
    auto line = tavo::queryInterface<ILineItem>(item);
    return line && line->isDecorative();
}

[[noreturn]] void refuseEntry(std::uint32_t index, const std::string& why) {
    throw tavo::StreamException(orsa::fromUtf8("clipboard entry " + std::to_string(index + 1) + ": " + why));
}

// Without a language, or with the language-less code "#" alone, pasted texts carry
// no language; otherwise they belong to the main language.
void bindTexts(ISchemaItem* item) {
    auto binding = tavo::queryInterface<IItemModelBinding>(item);
    if (!binding) return;
    tavo::InterfacePtr<ISchemaContext> context;
    item->getSchemaContext(context);
    std::vector<schemamodel::LanguageEntry> languages;
    if (context) context->getLanguages(languages);
    if (languages.empty() || (languages.size() == 1 && languages.front().first == u"#"))
        binding->unbindTextsFromMainLanguage();
    else
        binding->bindTextsToMainLanguage();
}


// The offset of the copies: their place in the view, pulled into it, on the grid, and
// stepped away from look-alike items.
tavo::Point placementOffset(EditContext& context, const PastedItems& pasted) {
    const bool grid = context.isGridEnabled();
    const tavo::Size step = context.gridStep();
    tavo::Point offset =
        pasteOffset(pasted.shapeBounds, pasted.copiedScroll, context.windowMapping(), context.clientSize());
    if (grid) offset = offsetOnGrid(offset, step);
    if (pasted.shapes.empty()) return offset;
    const tavo::Point away = grid ? tavo::Point{step.cx, step.cy} : tavo::Point{kLookAlikeStep, kLookAlikeStep};
    ISchemaItem* probe = pasted.shapes.front().get();
    const tavo::Rect read = rectOf(probe);
    for (int tries = 0; tries < kMaxLookAlikeSteps; ++tries) {
        probe->setRect(movedBy(read, offset));
        const bool onLookAlike = hasLookAlikeItem(probe, context.items());
        probe->setRect(read);
        if (!onLookAlike) break;
        const tavo::Rect stepped = movedBy({offset.x, offset.y, offset.x, offset.y}, away);
        offset = {stepped.left, stepped.top};
    }
    return offset;
}

// Everything the loop inserted is re-linked, placed, grouped, offered to the lines and
// selected, with the selection's script events fired once at the end.
void placePastedItems(EditContext& context, const PastedItems& pasted) {
    // Lines follow the copies of their end items; an end whose item stayed behind is freed.
    std::map<std::int32_t, ISchemaItem*> byNewId;
    for (const auto& item : pasted.all) byNewId[item->getId()] = item.get();
    for (const auto& [sourceId, newId] : pasted.newIds)
        if (const auto found = byNewId.find(newId); found != byNewId.end()) found->second->remapItemIds(pasted.newIds);

    const tavo::Point offset = placementOffset(context, pasted);
    std::vector<tavo::Rect> placedPoints;
    for (std::size_t i = 0; i < pasted.all.size(); ++i) {
        ISchemaItem* item = pasted.all[i].get();
        if (pasted.kinds[i] != kLineKind) {
            const tavo::Rect placed = movedBy(rectOf(item), offset);
            item->setRect(placed);
            if (pasted.kinds[i] != kDecorationKind) placedPoints.push_back(placed);
        } else if (auto line = tavo::queryInterface<ILineItem>(item); line && line->isDecorative()) {
            // A connection line follows its items when the lines are re-laid.
            line->offsetPoints(offset);
        }
    }
    context.clearPendingLines();
    for (const tavo::Rect& rect : placedPoints) context.markLinesInRect(rect);

    for (const auto& item : pasted.all) {
        const auto mapped = pasted.newGroups.find(item->getGroupId());
        if (item->getGroupId() != 0 && mapped != pasted.newGroups.end()) item->setGroupId(mapped->second);
    }
    for (const auto& [from, to] : pasted.newGroups) context.addGroupId(to);
    for (const auto& item : pasted.all) context.fitLinesAroundItem(item.get());

    // One shape pasted with its lines selects the shape alone: the lines come along
    // with it anyway. Free lines stay selectable.
    const bool loneShape = pasted.shapes.size() == 1;
    context.holdSelectionEvents();
    context.clearSelection();
    for (std::size_t i = 0; i < pasted.all.size(); ++i) {
        ISchemaItem* item = pasted.all[i].get();
        if (loneShape && pasted.kinds[i] == kLineKind && !isDecorativeLine(item)) continue;
        context.addToSelection(item);
    }
    context.markLinesForUpdate(pasted.lineIds);
    context.relayPendingLines();
    context.updateScrollBars();
    context.owner().onSelectionChanged(true);
    context.redraw();
    context.refreshWindowCommands();
    context.updateSelectionBounds();
    context.releaseSelectionEvents();
}

}  // namespace

void ClipboardService::pasteFromClipboard() {
    IClipboardService* service = getClipboardService();
    if (!service) return;
    tavo::InterfacePtr<IUnknown> contents;
    service->getDataObject(contents.put());
    auto data = tavo::queryInterface<IDataObject>(contents.get());
    if (!data) return;
    FORMATETC format = flowchartFormatDescription();
    STGMEDIUM medium;
    if (FAILED(data->GetData(&format, &medium))) return;
    context_.recordUndoStep(loadModuleText("IDS_UNDO_COPY_ITEMS"));
    if (const tavo::InterfacePtr<IMemoryBlock> file = tavo::hglobal_to_file(medium.hGlobal))
        insertItemsFromStream(file.get());
    ReleaseStgMedium(&medium);
    context_.updateCommandState();
}

void ClipboardService::insertItemsFromStream(IMemoryBlock* file) {
    IGraphicalSchema* schema = context_.currentSchema();
    if (!schema || !file) return;
    tavo::InterfacePtr<IStreamBinding> binding;
    createStreamBinding(binding, platform::kListStreamReaderClass);
    auto reader = tavo::queryInterface<IListInStreamHolder>(binding.get());
    if (!binding || !reader || !binding->bind(file)) return;

    PastedItems pasted;
    const std::int32_t designAlias = context_.designAlias();
    // The clipboard's bytes are outside data: an entry that cannot be read or made
    // ends the reading. What was inserted before it stays and is placed; the element
    // that failed is discarded; the user hears why.
    try {
        tavo::ListInStream& in = reader->getStream();
        in.getBeginOfList();
        pasted.copiedScroll.x = toCoordinate(in.getInt64());
        pasted.copiedScroll.y = toCoordinate(in.getInt64());
        const auto count = static_cast<std::uint32_t>(in.getInt32());
        for (std::uint32_t index = 0; index < count; ++index) {
            const std::int32_t kind = in.getInt32();
            if (kind < kDecorationKind || kind > kSubprocessPointKind)
                refuseEntry(index, "no element has kind " + std::to_string(kind));
            tavo::InterfacePtr<IItemModel> element;
            if (!schema->newElement(element.put(), kind) || !element)
                refuseEntry(index, "the schema makes no element of kind " + std::to_string(kind));
            const tavo::InterfacePtr<ISchemaItem> item = viewOfElement(element.get());
            auto persist = tavo::queryInterface<IListStreamPersist>(element.get());
            if (!item || !persist) refuseEntry(index, "the element of kind " + std::to_string(kind) + " has no view");
            item->setOwner(&context_.itemHost());
            persist->load(reader.get());

            const std::int32_t sourceId = item->getId();
            if (!schema->addElement(element.get(), designAlias, isDecorativeLine(item.get())))
                refuseEntry(index, "the schema does not take the element");
            pasted.newIds[sourceId] = item->getId();

            const std::int32_t group = item->getGroupId();
            if (group != 0 && context_.isGroupIdUsed(group) && !pasted.newGroups.count(group))
                pasted.newGroups[group] = context_.nextGroupId();

            context_.setupNewItem(item.get());
            bindTexts(item.get());
            context_.placeOnTop(item.get());

            if (kind != kLineKind) {
                const tavo::Rect rect = rectOf(item.get());
                pasted.shapeBounds = pasted.shapes.empty() ? rect : combined(pasted.shapeBounds, rect);
                pasted.shapes.push_back(item);
            } else {
                pasted.lineIds.push_back(static_cast<std::uint32_t>(item->getId()));
            }
            pasted.all.push_back(item);
            pasted.kinds.push_back(kind);
        }
        in.finishList();
    } catch (const tavo::Exception& error) {
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
    }
    binding->close();
    placePastedItems(context_, pasted);
}

}  // namespace drafel
