// Align, same size and distribute: each reads the selected shapes, checks that none
// would leave the schema's origin (a beep and nothing else when one would), records
// its step and then writes the rectangles.
#include <algorithm>
#include <vector>

#include "editing/arrange/ArrangeCommandIds.h"
#include "editing/arrange/ArrangeService.h"
#include "foundation/Module.h"
#include "interfaces/ILineItem.h"
#include "win/user.h"

namespace drafel {

namespace {

tavo::Rect rectOf(ISchemaItem* item) {
    tavo::Rect rect{};
    item->getRect(rect);
    return rect;
}

// A line is any item that answers ILineItem; every other item counts as a shape.
bool isLine(ISchemaItem* item) { return static_cast<bool>(tavo::queryInterface<ILineItem>(item)); }

// Returns the smallest rectangle that holds both: 10..50 and 30..90 along one axis give 10..90.
tavo::Rect combine(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// One shape of a distribution with its rectangle as read when the lists were made.
struct DistributeEntry {
    ISchemaItem* item;
    tavo::Rect rect;

    // Strictly less, as std::sort requires; with <= two equal edges would each come before the
    // other and the sort would be undefined.
    static bool lessByLeft(const DistributeEntry& a, const DistributeEntry& b) { return a.rect.left < b.rect.left; }
    static bool lessByTop(const DistributeEntry& a, const DistributeEntry& b) { return a.rect.top < b.rect.top; }
};

}  // namespace

bool isCurrentItemShape(EditContext& context) {
    // With no current item the answer is true, so callers that need a reference also test the
    // current id for -1.
    const tavo::InterfacePtr<ISchemaItem> current = context.currentItem();
    return !current || !isLine(current.get());
}

std::vector<ISchemaItem*> ArrangeService::selectedShapes() {
    // The list holds plain pointers without a reference of their own, so it is for use within one
    // command, while the selection still holds the items.
    std::vector<ISchemaItem*> shapes;
    for (const auto& item : context_.selection())
        if (!isLine(item.get())) shapes.push_back(item.get());
    return shapes;
}

bool ArrangeService::staysInsideSchema(const std::vector<tavo::Rect>& moved) {
    // Only the left and top edges are tested, so growth to the right or bottom passes. An empty
    // list passes too, without a beep.
    if (std::all_of(moved.begin(), moved.end(), isInsideSchema)) return true;
    MessageBeep(MB_ICONEXCLAMATION);
    return false;
}

void ArrangeService::refreshAfterArrange() {
    // Runs only once rectangles have been written. The lines are brought up to date first, then
    // the scroll bars and the drawing, and the command states come last.
    context_.updatePendingLines();
    context_.updateScrollBars();
    context_.redraw();
    context_.owner().onSelectionChanged(false);
    context_.refreshWindowCommands();
    context_.updateCommandState();
}

tavo::Rect ArrangeService::getItemRect(std::int32_t id) {
    for (const auto& item : context_.items())
        if (static_cast<std::int32_t>(item->getId()) == id) return rectOf(item.get());
    return {};
}

// --- align ------------------------------------------------------------------------------------------------

void ArrangeService::executeAlignCommand(const CommandInvocation& command) {
    // A command outside the table maps to 0, which no entry uses, so it does nothing.
    if (const std::int32_t flags = flagsOf(kAlignCommands, command.command)) alignSelection(flags);
}

tavo::Point ArrangeService::computeSchemaCentreOffset(std::int32_t flags) {
    if ((flags & align::kSchemaMask) == 0) return {};
    tavo::Rect bounds{};
    // An all-zero rectangle stands for "no shape read yet". The first shape's rectangle is then
    // taken as it is; combining it with the zeros would stretch the bounds to the origin.
    for (ISchemaItem* shape : selectedShapes())
        bounds = bounds == tavo::Rect{} ? rectOf(shape) : combine(bounds, rectOf(shape));
    tavo::Size extent{};
    context_.owner().getSchemaExtent(extent);
    return schemaCentreOffset(bounds, extent, flags);
}

void ArrangeService::alignSelection(std::int32_t flags) {
    const std::int32_t current = context_.currentItemId();
    // Both tests are needed: -1 means there is no reference at all, and a line cannot serve as
    // one.
    if (current == -1 || !isCurrentItemShape(context_)) return;
    // This is a copy read before any write, so the reference stays fixed even when the current
    // item is itself among the shapes being changed.
    const tavo::Rect reference = getItemRect(current);
    const std::vector<ISchemaItem*> shapes = selectedShapes();

    if ((flags & align::kSchemaMask) == 0) {
        // First pass, on copies only: it collects where the shapes would land, so a refusal leaves
        // no undo step and no half-aligned selection.
        std::vector<tavo::Rect> moved;
        for (ISchemaItem* shape : shapes) {
            tavo::Rect rect = rectOf(shape);
            if (alignRectToReference(reference, rect, flags)) moved.push_back(rect);
        }
        if (!staysInsideSchema(moved)) return;
        context_.recordUndoStep(loadModuleText("IDS_UNDO_ALIGN"));
        // Second pass: the same calculation from the same, still unwritten rectangles gives the
        // positions just checked.
        for (ISchemaItem* shape : shapes) {
            tavo::Rect rect = rectOf(shape);
            if (alignRectToReference(reference, rect, flags)) shape->setRect(rect);
        }
    } else {
        // One offset for the whole selection, taken from its common bounds, so the shapes keep
        // their places relative to each other.
        const tavo::Point offset = computeSchemaCentreOffset(flags);
        std::vector<tavo::Rect> moved;
        for (ISchemaItem* shape : shapes) moved.push_back(rectOf(shape).offsetBy(offset));
        if (!staysInsideSchema(moved)) return;
        // The move records a step of its own after this one.
        context_.recordUndoStep(loadModuleText("IDS_UNDO_ALIGN"));
        // Each call moves along one axis and passes 0 for the other.
        if (flags & align::kSchemaCentreX) context_.applyDragTransform({offset.x, 0}, 0);
        if (flags & align::kSchemaCentreY) context_.applyDragTransform({0, offset.y}, 0);
    }
    refreshAfterArrange();
}

// --- same size --------------------------------------------------------------------------------------------

void ArrangeService::executeSameSizeCommand(const CommandInvocation& command) {
    if (const std::int32_t flags = flagsOf(kSameSizeCommands, command.command)) makeSelectionSameSize(flags);
}

void ArrangeService::makeSelectionSameSize(std::int32_t flags) {
    const std::int32_t current = context_.currentItemId();
    if (current == -1 || !isCurrentItemShape(context_)) return;
    const tavo::Size reference = sameSizeReference(getItemRect(current));
    const std::vector<ISchemaItem*> shapes = selectedShapes();
    // The resize function needs somewhere to put the edge moves; they are set anew for each shape
    // and not read here.
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::vector<tavo::Rect> resized;
    for (ISchemaItem* shape : shapes) {
        tavo::Rect rect = rectOf(shape);
        resizeToReferenceSize(reference, rect, flags, dx, dy);
        resized.push_back(rect);
    }
    // Resizing moves only right and bottom edges, so this fails only when a selected shape already
    // lies left of or above the origin.
    if (!staysInsideSchema(resized)) return;
    context_.recordUndoStep(loadModuleText("IDS_UNDO_CHANGE_SIZE"));
    // The current item is resized as well if it is selected: one 12 wide grows to 20, because the
    // reference was raised to the minimum.
    for (ISchemaItem* shape : shapes) {
        tavo::Rect rect = rectOf(shape);
        resizeToReferenceSize(reference, rect, flags, dx, dy);
        shape->setRect(rect);
    }
    refreshAfterArrange();
}

// --- distribute -------------------------------------------------------------------------------------------

void ArrangeService::executeDistributeCommand(const CommandInvocation& command) {
    if (const std::int32_t flags = flagsOf(kDistributeCommands, command.command)) distributeSelection(flags);
}

void ArrangeService::distributeSelection(std::int32_t flags) {
    const std::vector<ISchemaItem*> shapes = selectedShapes();
    // Two shapes have a single gap between them, which is already even; it takes a third to have
    // something to space out.
    if (shapes.size() < 3) return;
    std::vector<DistributeEntry> byLeft;
    // The rectangles are stored with the shapes so that sorting compares fixed values and need not
    // ask the items again.
    for (ISchemaItem* shape : shapes) byLeft.push_back({shape, rectOf(shape)});
    std::vector<DistributeEntry> byTop = byLeft;
    // Unstable, as the order of shapes with equal edges is not defined.
    std::sort(byLeft.begin(), byLeft.end(), DistributeEntry::lessByLeft);
    std::sort(byTop.begin(), byTop.end(), DistributeEntry::lessByTop);

    // One axis: the check pass places each shape after its predecessor's unmoved
    // rectangle, the change pass after the one it was just given.
    const auto distribute = [&](const std::vector<DistributeEntry>& ordered, bool horizontal) {
        std::vector<tavo::Rect> rects;
        for (const DistributeEntry& entry : ordered) rects.push_back(entry.rect);
        // Taken from the stored rectangles before anything moves. Shapes at 0..10, 20..30 and
        // 70..80 have gaps of 10 and 40, so the gap is 25.
        const std::int32_t gap = distributionGap(rects, horizontal);
        std::vector<tavo::Rect> placed;
        // Starts at 1 because the first shape is the anchor and stays where it is.
        for (std::size_t at = 1; at < ordered.size(); ++at)
            placed.push_back(placeAfterPrevious(rectOf(ordered[at - 1].item), rectOf(ordered[at].item), gap, horizontal));
        if (!staysInsideSchema(placed)) return false;
        context_.recordUndoStep(loadModuleText("IDS_UNDO_DISTRIBUTE"));
        // Going in order matters, since each step reads the rectangle written by the step before.
        // With the gap of 25 the second shape goes to 35..45 and the third to 70..80, where it
        // already was; a remainder lost in the division would leave the last one slightly off its
        // old place.
        for (std::size_t at = 1; at < ordered.size(); ++at)
            ordered[at].item->setRect(
                placeAfterPrevious(rectOf(ordered[at - 1].item), rectOf(ordered[at].item), gap, horizontal));
        return true;
    };
    // The horizontal pass leaves tops and bottoms alone, so the order and gap taken from byTop
    // still hold for a vertical pass after it.
    if ((flags & kDistributeHorizontally) && !distribute(byLeft, true)) return;
    if ((flags & kDistributeVertically) && !distribute(byTop, false)) return;
    refreshAfterArrange();
}

}  // namespace drafel
