/*
 * Carries out script requests on the flowchart control: plain properties pass through to the
 * control or its owner part, while schemas cross the border as copies made by a save and a load. A
 * change to the held schema takes two steps: routePointRects records where the route points stand,
 * and refreshAfterHeldChange later compares that record with the new places and re-lays only the
 * lines concerned. Operations that cannot be carried out end in a script exception with a text
 * from the module's resources.
 */
#include "control/flowchart/script/ControlFieldScriptHost.h"

#include "control/base/StateBlocks.h"
#include "control/flowchart/FlowchartControl.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "interfaces/IRoutePointItem.h"
#include "quent/form_control.h"
#include "tavo/context_exception.h"
#include "tavo/script_errors.h"

namespace drafel {
namespace {

constexpr std::int32_t kScriptErrorCategory = 6;

// Never returns, so callers may go on after it as if their check had passed.
[[noreturn]] void failWithText(const char* key) {
    throw tavo::ContextException(loadModuleText(key), tavo::ContextException::categoryOf(kScriptErrorCategory));
}

// A new schema read from the stored form of `source`.
tavo::InterfacePtr<IGraphicalSchema> copyOf(IGraphicalSchema* source) {
    tavo::InterfacePtr<IGraphicalSchema> copy;
    createGraphicalSchema(copy);
    auto sourcePersist = tavo::queryInterface<IListStreamPersist>(source);
    auto copyPersist = tavo::queryInterface<IListStreamPersist>(copy.get());
    // One test after both queries covers a schema that could not be created and either side
    // lacking the persistence interface.
    if (!copy || !sourcePersist || !copyPersist) failWithText("IDS_INTERACTIVE_OPERATION_NOT_ENABLED");
    auto block = stateblocks::newBlock(platform::kScratchMemoryBlockClass);
    // The write must finish before the read starts, since the block is the only link between
    // source and copy.
    stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { sourcePersist->save(writer); });
    stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) { copyPersist->load(reader); });
    return copy;
}

}  // namespace

IUnknown* ControlFieldScriptHost::identity() { return controlIdentity(control_); }

void ControlFieldScriptHost::getBorder(tavo::TqBorder& border) { control_.getBorder(border); }
void ControlFieldScriptHost::setBorder(const tavo::TqBorder& border) { control_.setBorder(border); }
void ControlFieldScriptHost::getBorderColor(tavo::Color& colour) { control_.getColor(visual::kBorderColor, colour); }
void ControlFieldScriptHost::setBorderColor(const tavo::Color& colour) {
    control_.setColor(visual::kBorderColor, colour);
}
bool ControlFieldScriptHost::isTransparent() { return control_.isTransparent(); }
void ControlFieldScriptHost::setTransparent(bool transparent) { control_.setTransparent(transparent); }
bool ControlFieldScriptHost::isEnabled() { return control_.isEnabled(); }
void ControlFieldScriptHost::setEnabled(bool enabled) { control_.setEnabled(enabled); }
bool ControlFieldScriptHost::isReadOnly() { return control_.owner().isReadOnly(); }
void ControlFieldScriptHost::setReadOnly(bool readOnly) { control_.owner().setReadOnly(readOnly); }

void ControlFieldScriptHost::getCurrentItemValue(tavo::GenericValue& value) {
    control_.owner().getCurrentItemValue(value);
}
void ControlFieldScriptHost::setCurrentItemValue(const tavo::GenericValue& value) {
    control_.owner().setCurrentItemValue(value);
}

// Drops the control's selection, not the schema. The qualified call picks the base class's redraw
// even where the control declares its own.
void ControlFieldScriptHost::clearCurrentItem() {
    control_.clearSelection();
    control_.ControlBase::redraw(false);
}

std::int32_t ControlFieldScriptHost::getOutputSetting() { return control_.useOutput; }
void ControlFieldScriptHost::setOutputSetting(std::int32_t code) { control_.useOutput = code; }
IGraphicalSchema* ControlFieldScriptHost::currentSchema() { return control_.getCurrentSchema(); }

// Disabled output raises a script error before the owner is asked to print, so no dialog appears.
void ControlFieldScriptHost::print(bool withoutDialog) {
    if (!control_.isOutputEnabled()) failWithText("IDS_FLOWCHART_OUTPUTDISABLED");
    control_.owner().print(withoutDialog);
}

void ControlFieldScriptHost::setSchemaFromValue(IGraphicalSchemaValue* value) {
    tavo::InterfacePtr<IGraphicalSchema> given;
    value->getSchema(given.put());
    if (!given) tavo::parameter_type_mismatch(0);
    // The control works on a copy, so later changes the script makes to the schema it passed do
    // not show here. The held value, if there is one, and the display receive the same copy and
    // stay in step.
    tavo::InterfacePtr<IGraphicalSchema> copy = copyOf(given.get());
    if (control_.schemaValue) control_.schemaValue->setSchema(copy.get());
    showSchema(copy.get());
}

void ControlFieldScriptHost::getSchemaValue(IGraphicalSchemaValue** value) {
    *value = nullptr;
    // The out pointer is already null at this point, so a failure below leaves the caller nothing
    // to release. On success detach hands over the reference, and the caller owns it. With no
    // schema shown, the value is returned without one being set.
    tavo::InterfacePtr<IGraphicalSchemaValue> made;
    createGraphicalSchemaValue(made);
    if (!made) failWithText("IDS_INTERACTIVE_OPERATION_NOT_ENABLED");
    if (IGraphicalSchema* shown = control_.getCurrentSchema()) made->setSchema(copyOf(shown).get());
    *value = made.detach();
}

// The pointer is borrowed: the control keeps its reference, and the caller must not release this
// one.
IGraphicalSchemaValue* ControlFieldScriptHost::heldValue() { return control_.schemaValue.get(); }
// Swaps the stored value only; the display keeps its schema until showSchema is called.
void ControlFieldScriptHost::replaceHeldValue(IGraphicalSchemaValue* value) { control_.schemaValue.assign(value); }

void ControlFieldScriptHost::showSchema(IGraphicalSchema* schema) {
    control_.owner().setSchema(schema);
    control_.ControlBase::redraw(false);
}

void ControlFieldScriptHost::forgetOwnerObject() { control_.owner().setMetadataObject(nullptr); }

void ControlFieldScriptHost::resetScrollOrigin() {
    // The origin is set first so that the scroll bars are computed from it.
    control_.scrollPos = tavo::Point{};
    control_.updateScrollBars();
    control_.ControlBase::redraw(false);
}

// One rectangle for each route point, in item order, with other items skipped. Take it before the
// change: refreshAfterHeldChange pairs old and new rectangles by position alone.
std::vector<tavo::Rect> ControlFieldScriptHost::routePointRects() {
    std::vector<tavo::Rect> rects;
    for (const auto& item : control_.items)
        if (tavo::queryInterface<IRoutePointItem>(item.get())) {
            tavo::Rect rect{};
            item->getRect(rect);
            rects.push_back(rect);
        }
    return rects;
}

// The schema's background, the appearance object handed to every item again, then
// the lines around every route point that moved: those in its old and its new
// rectangle and those attached to it.
void ControlFieldScriptHost::refreshAfterHeldChange(const std::vector<tavo::Rect>& before) {
    // Needs a schema to be shown, as the pointer is used directly.
    IGraphicalSchema* shown = control_.getCurrentSchema();
    tavo::InterfacePtr<IUnknown> viewSource;
    shown->getViewProperties(viewSource.put());
    // A schema without view properties leaves the control's background as it was.
    if (auto view = tavo::queryInterface<IViewProperties>(viewSource.get())) {
        tavo::Color back;
        view->getColor(0, back);
        control_.setColor(visual::kBackColor, back);
    }
    // Both loops walk this copy, so they see the same items in the same order even if the
    // control's list changes meanwhile.
    const auto shownItems = control_.items;
    for (const auto& item : shownItems) item->attachObject(control_.getContextObject(), kStyleContextObjectKind);

    bool moved = false;
    std::size_t next = 0;
    for (const auto& item : shownItems) {
        if (!tavo::queryInterface<IRoutePointItem>(item.get())) continue;
        tavo::Rect now{};
        item->getRect(now);
        // Counts route points only, to match the record: for a point, a line and a point the
        // indexes are 0 and 1. A point beyond the end of the record has no old rectangle and
        // counts as moved.
        const std::size_t at = next++;
        if (at < before.size() && before[at] == now) continue;
        moved = true;
        // Lines near the old place need a new path too, as the space there has become free.
        if (at < before.size()) control_.markLinesInRect(before[at]);
        std::vector<AttachedLine> attached;
        control_.collectAttachedLines(static_cast<std::uint32_t>(item->getId()), attached);
        std::vector<std::uint32_t> lineIds;
        for (const AttachedLine& line : attached)
            if (line.lineId != static_cast<std::uint32_t>(-1)) lineIds.push_back(line.lineId);
        control_.markLinesForUpdate(lineIds);
        control_.markLinesInRect(now);
    }
    // Lines are only marked in the loop and updated here in one pass, after every moved point has
    // been seen. The scroll bars follow, since a move can change the extent.
    if (moved) {
        control_.updatePendingLines(static_cast<std::uint32_t>(-1), true);
        control_.updateScrollBars();
    }
    // Runs even when nothing moved, because the background or the items' appearance may have
    // changed.
    control_.ControlBase::redraw(false);
}

}  // namespace drafel
