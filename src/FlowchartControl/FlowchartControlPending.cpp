// Operations of subjects the control does not have yet. Each fails loudly, naming
// itself, instead of pretending: the subject that builds an operation moves it out
// of this file.
#include "FlowchartControl/FlowchartControl.h"

namespace drafel {

#define DRAFEL_PENDING(name) notBuiltYet("FlowchartControl::" name)

// --- ControlBase overrides -----------------------------------------------------------------------
bool FlowchartControl::beginEdit() { DRAFEL_PENDING("beginEdit"); }
bool FlowchartControl::canBeginEdit() { DRAFEL_PENDING("canBeginEdit"); }
bool FlowchartControl::focusActiveChild(WPARAM) { DRAFEL_PENDING("focusActiveChild"); }
bool FlowchartControl::cancelInteraction(WPARAM) { DRAFEL_PENDING("cancelInteraction"); }
bool FlowchartControl::onResized(WPARAM, LPARAM) { DRAFEL_PENDING("onResized"); }
void FlowchartControl::applyModelContext() { DRAFEL_PENDING("applyModelContext"); }
void FlowchartControl::applyHostStyle() { DRAFEL_PENDING("applyHostStyle"); }
bool FlowchartControl::drawAtFullScale(pixan::_VDC, const tavo::Rect&, const tavo::Rect&) {
    DRAFEL_PENDING("drawAtFullScale");
}
bool FlowchartControl::drawForPrint(pixan::_VDC, const tavo::Rect&, const tavo::Rect&, std::int32_t, std::int32_t) {
    DRAFEL_PENDING("drawForPrint");
}
void FlowchartControl::save(IListOutStreamHolder*) { DRAFEL_PENDING("save"); }
void FlowchartControl::load(IListInStreamHolder*) { DRAFEL_PENDING("load"); }

// --- the control's own operations ------------------------------------------------------------------
bool FlowchartControl::handleCommand(std::int32_t, const tavo::CompositeID&, IUnknown*) {
    DRAFEL_PENDING("handleCommand");
}
void FlowchartControl::drawLocked(pixan::_VDC, const tavo::Rect&) { DRAFEL_PENDING("drawLocked"); }
void FlowchartControl::drawSchema(pixan::_VDC, const tavo::Rect&, ViewScale&) { DRAFEL_PENDING("drawSchema"); }
void FlowchartControl::setSchemaFromValue(IGraphicalSchemaValue*) { DRAFEL_PENDING("setSchemaFromValue"); }

// --- ItemHost --------------------------------------------------------------------------------------
COLORREF FlowchartControl::getResolvedBackColor() { DRAFEL_PENDING("getResolvedBackColor"); }
pixan::_VDC FlowchartControl::getReferenceDevice() { DRAFEL_PENDING("getReferenceDevice"); }
void FlowchartControl::redraw(std::int32_t) { DRAFEL_PENDING("redraw"); }
void FlowchartControl::pushUndoSnapshot(const orsa::BasicString&) { DRAFEL_PENDING("pushUndoSnapshot"); }
void FlowchartControl::updateCommandState() { DRAFEL_PENDING("updateCommandState"); }
void FlowchartControl::refreshFormatState() { DRAFEL_PENDING("refreshFormatState"); }
void FlowchartControl::updateFrameCommands() { DRAFEL_PENDING("updateFrameCommands"); }
void FlowchartControl::noteSelectedItemChanged() { DRAFEL_PENDING("noteSelectedItemChanged"); }
void FlowchartControl::collectAttachedLines(std::uint32_t, std::vector<AttachedLine>&) {
    DRAFEL_PENDING("collectAttachedLines");
}
tavo::InterfacePtr<ISchemaItem> FlowchartControl::findItemById(std::int32_t) { DRAFEL_PENDING("findItemById"); }
bool FlowchartControl::isItemSelected(std::uint32_t) { DRAFEL_PENDING("isItemSelected"); }
void FlowchartControl::removeItemById(std::int32_t) { DRAFEL_PENDING("removeItemById"); }
void FlowchartControl::markLinesForUpdate(const std::vector<std::uint32_t>&) { DRAFEL_PENDING("markLinesForUpdate"); }
void FlowchartControl::markLinesInRect(const tavo::Rect&) { DRAFEL_PENDING("markLinesInRect"); }
void FlowchartControl::collectObstacleRects(std::vector<tavo::Rect>&, ISchemaItem*, ISchemaItem*, std::int32_t) {
    DRAFEL_PENDING("collectObstacleRects");
}
void FlowchartControl::collectOutgoingConnections(std::int32_t, std::vector<std::uint32_t>&) {
    DRAFEL_PENDING("collectOutgoingConnections");
}
std::int32_t FlowchartControl::hitTestItem(const tavo::Point&, tavo::InterfacePtr<ISchemaItem>&, std::uint32_t,
                                           std::int32_t) {
    DRAFEL_PENDING("hitTestItem");
}
void FlowchartControl::resizeRectByHandle(tavo::Rect&, const tavo::Point&, std::int32_t, const tavo::Rect&,
                                          ISchemaItem*) {
    DRAFEL_PENDING("resizeRectByHandle");
}
bool FlowchartControl::isGridEnabled() { DRAFEL_PENDING("isGridEnabled"); }
std::int32_t FlowchartControl::getGridStepX() { DRAFEL_PENDING("getGridStepX"); }
std::int32_t FlowchartControl::getGridStepY() { DRAFEL_PENDING("getGridStepY"); }

// --- IPropertyProvider ---------------------------------------------------------------------------------
void FlowchartControl::getTypeName(orsa::BasicString&) { DRAFEL_PENDING("getTypeName"); }
std::int32_t FlowchartControl::getPropertyCount() { DRAFEL_PENDING("getPropertyCount"); }
std::int32_t FlowchartControl::checkPropertyIndex(std::int32_t) { DRAFEL_PENDING("checkPropertyIndex"); }
void FlowchartControl::getPropertyDescriptor(std::int32_t, PaletteRecord&) { DRAFEL_PENDING("getPropertyDescriptor"); }
void FlowchartControl::getPropertyType(std::int32_t, GUID&) { DRAFEL_PENDING("getPropertyType"); }
void FlowchartControl::getPropertyValueList(std::int32_t, IUnknown*) { DRAFEL_PENDING("getPropertyValueList"); }
std::int32_t FlowchartControl::getPropertyAccess(std::int32_t) { DRAFEL_PENDING("getPropertyAccess"); }
void FlowchartControl::getPropertyValue(std::int32_t, tavo::GenericValue&) { DRAFEL_PENDING("getPropertyValue"); }
bool FlowchartControl::setPropertyValue(std::int32_t, const tavo::GenericValue&) {
    DRAFEL_PENDING("setPropertyValue");
}

// --- ISchemaFileSave, IAnimationClient, IDesignBandSource, IMessageFilter, INotificationSink ------------
bool FlowchartControl::saveToFile(orsa::BasicString&) { DRAFEL_PENDING("saveToFile"); }
void FlowchartControl::setAnimationSource(IUnknown*) { DRAFEL_PENDING("setAnimationSource"); }
void FlowchartControl::onAnimationEvent(const AnimationRecord&) { DRAFEL_PENDING("onAnimationEvent"); }
void FlowchartControl::onAnimationTick(const AnimationRecord&) { DRAFEL_PENDING("onAnimationTick"); }
void FlowchartControl::getDesignBand(IUnknown**) { DRAFEL_PENDING("getDesignBand"); }
bool FlowchartControl::preTranslateMessage(const MSG*) { DRAFEL_PENDING("preTranslateMessage"); }
void FlowchartControl::onNotify(const GUID&, std::int32_t, IUnknown*) { DRAFEL_PENDING("onNotify"); }

// --- ISchemaOwner ----------------------------------------------------------------------------------------
bool OwnerPart::checkSchema() { DRAFEL_PENDING("checkSchema"); }
void OwnerPart::setSchema(IGraphicalSchema*) { DRAFEL_PENDING("setSchema"); }
void OwnerPart::setHostContext(IUnknown*, ISchemaHostContext*) { DRAFEL_PENDING("setHostContext"); }
void OwnerPart::setMetadataObject(IUnknown*) { DRAFEL_PENDING("setMetadataObject"); }
void OwnerPart::goToItemByReference(const orsa::BasicString&) { DRAFEL_PENDING("goToItemByReference"); }
void OwnerPart::pushUndoSnapshot(const orsa::BasicString&) { DRAFEL_PENDING("ISchemaOwner::pushUndoSnapshot"); }
void OwnerPart::onSelectionChanged(bool) { DRAFEL_PENDING("onSelectionChanged"); }
void OwnerPart::redraw() { DRAFEL_PENDING("ISchemaOwner::redraw"); }
void OwnerPart::getSchemaExtent(tavo::Size&) { DRAFEL_PENDING("getSchemaExtent"); }
void OwnerPart::getItemsExtent(tavo::Size&) { DRAFEL_PENDING("getItemsExtent"); }
void OwnerPart::drawAtFullScale(pixan::_VDC, const tavo::Rect&, const tavo::Rect&) {
    DRAFEL_PENDING("ISchemaOwner::drawAtFullScale");
}
void OwnerPart::refreshRoutePoints() { DRAFEL_PENDING("refreshRoutePoints"); }
void OwnerPart::showSelectionProperties() { DRAFEL_PENDING("showSelectionProperties"); }
void OwnerPart::getSelectedItemScreenRect(tavo::Rect&) { DRAFEL_PENDING("getSelectedItemScreenRect"); }
void OwnerPart::setFlowchartMode(bool) { DRAFEL_PENDING("setFlowchartMode"); }
void OwnerPart::setModelContext(IUnknown*) { DRAFEL_PENDING("setModelContext"); }
void OwnerPart::getModuleContext(IUnknown**, IUnknown**, IUnknown**, IUnknown**, IUnknown**) {
    DRAFEL_PENDING("getModuleContext");
}
IUnknown** OwnerPart::findItemObject(IUnknown**, std::int32_t) { DRAFEL_PENDING("findItemObject"); }
bool OwnerPart::isNameUsed(const orsa::BasicString&, std::int32_t, std::int32_t) { DRAFEL_PENDING("isNameUsed"); }
void OwnerPart::getViewScale(ViewScale&) { DRAFEL_PENDING("getViewScale"); }
void OwnerPart::setSchemaValue(const tavo::Value&) { DRAFEL_PENDING("setSchemaValue"); }
void OwnerPart::getSchemaValue(IGraphicalSchemaValue**) { DRAFEL_PENDING("getSchemaValue"); }
void OwnerPart::setCurrentItemValue(const tavo::GenericValue&) { DRAFEL_PENDING("setCurrentItemValue"); }
void OwnerPart::getCurrentItemValue(tavo::GenericValue&) { DRAFEL_PENDING("getCurrentItemValue"); }
void OwnerPart::print(bool) { DRAFEL_PENDING("print"); }
void OwnerPart::setZoom(std::int32_t) { DRAFEL_PENDING("setZoom"); }
std::int32_t OwnerPart::getZoom() { DRAFEL_PENDING("getZoom"); }

// --- ICommandHandler ---------------------------------------------------------------------------------------
bool CommandHandlerPart::executeCommand(const CommandInvocation&) { DRAFEL_PENDING("executeCommand"); }
bool CommandHandlerPart::updateCommandState(ICommandUIState*) { DRAFEL_PENDING("ICommandHandler::updateCommandState"); }
bool CommandHandlerPart::canHandleCommand(const tavo::CompositeID&) { DRAFEL_PENDING("canHandleCommand"); }

// --- IEventContainer -------------------------------------------------------------------------------------------
std::uint32_t EventContainerPart::getEventId(std::int32_t) { DRAFEL_PENDING("getEventId"); }
void EventContainerPart::getEventInfo(std::int32_t, quent::ControlEventInfo&) { DRAFEL_PENDING("getEventInfo"); }
void EventContainerPart::setEventHandler(std::uint32_t, IUnknown*) { DRAFEL_PENDING("setEventHandler"); }
IUnknown** EventContainerPart::getEventHandler(IUnknown**, std::uint32_t) { DRAFEL_PENDING("getEventHandler"); }
void EventContainerPart::enumEventHandlers(std::vector<EventHandlerPair>&) { DRAFEL_PENDING("enumEventHandlers"); }

#undef DRAFEL_PENDING

}  // namespace drafel
