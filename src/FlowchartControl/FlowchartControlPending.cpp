// Operations of subjects the control does not have yet. Each fails loudly, naming
// itself, instead of pretending: the subject that builds an operation moves it out
// of this file.
#include "FlowchartControl/FlowchartControl.h"

namespace drafel {

// The bodies below hand their own name to notBuiltYet and do nothing else, except that the three
// drawing methods at the end first test a state flag. The macro joins adjacent string literals, so
// its argument has to be a literal. The bool methods have no return statement, so notBuiltYet must
// leave by other means than returning; if it came back, they would run off their end without a
// value. Methods of OwnerPart and CommandHandlerPart are reported under the FlowchartControl
// prefix as well.
#define DRAFEL_PENDING(name) notBuiltYet("FlowchartControl::" name)

// --- ControlBase overrides -----------------------------------------------------------------------
bool FlowchartControl::beginEdit() { DRAFEL_PENDING("beginEdit"); }
// The base version answers true, so this override turns a plain query into a failure for callers
// that ask before they edit.
bool FlowchartControl::canBeginEdit() { DRAFEL_PENDING("canBeginEdit"); }
bool FlowchartControl::focusActiveChild(WPARAM) { DRAFEL_PENDING("focusActiveChild"); }
// ControlBase answers false here, meaning nothing was cancelled; with this override a caller has
// to expect the failure instead.
bool FlowchartControl::cancelInteraction(WPARAM) { DRAFEL_PENDING("cancelInteraction"); }

// --- the control's own operations ------------------------------------------------------------------
bool FlowchartControl::handleCommand(std::int32_t, const tavo::CompositeID&, IUnknown*) {
    DRAFEL_PENDING("handleCommand");
}
void FlowchartControl::setSchemaFromValue(IGraphicalSchemaValue*) { DRAFEL_PENDING("setSchemaFromValue"); }

// --- ItemHost --------------------------------------------------------------------------------------
void FlowchartControl::updateFrameCommands() { DRAFEL_PENDING("updateFrameCommands"); }
void FlowchartControl::resizeRectByHandle(tavo::Rect&, const tavo::Point&, std::int32_t, const tavo::Rect&,
                                          ISchemaItem*) {
    DRAFEL_PENDING("resizeRectByHandle");
}

// --- ISchemaFileSave, IAnimationClient, IDesignBandSource, IMessageFilter, INotificationSink ------------
bool FlowchartControl::saveToFile(orsa::BasicString&) { DRAFEL_PENDING("saveToFile"); }
void FlowchartControl::setAnimationSource(IUnknown*) { DRAFEL_PENDING("setAnimationSource"); }
void FlowchartControl::onAnimationEvent(const AnimationRecord&) { DRAFEL_PENDING("onAnimationEvent"); }
void FlowchartControl::onAnimationTick(const AnimationRecord&) { DRAFEL_PENDING("onAnimationTick"); }
bool FlowchartControl::preTranslateMessage(const MSG*) { DRAFEL_PENDING("preTranslateMessage"); }
void FlowchartControl::onNotify(const GUID&, std::int32_t, IUnknown*) { DRAFEL_PENDING("onNotify"); }

// --- ISchemaOwner ----------------------------------------------------------------------------------------
bool OwnerPart::checkSchema() { DRAFEL_PENDING("checkSchema"); }
void OwnerPart::goToItemByReference(const orsa::BasicString&) { DRAFEL_PENDING("goToItemByReference"); }
// The five output pointers stay unwritten, so a caller that survives the failure must not read
// them.
void OwnerPart::getModuleContext(IUnknown**, IUnknown**, IUnknown**, IUnknown**, IUnknown**) {
    DRAFEL_PENDING("getModuleContext");
}
void OwnerPart::setSchemaValue(const tavo::Value&) { DRAFEL_PENDING("setSchemaValue"); }
void OwnerPart::getSchemaValue(IGraphicalSchemaValue**) { DRAFEL_PENDING("getSchemaValue"); }
void OwnerPart::setCurrentItemValue(const tavo::GenericValue&) { DRAFEL_PENDING("setCurrentItemValue"); }
void OwnerPart::getCurrentItemValue(tavo::GenericValue&) { DRAFEL_PENDING("getCurrentItemValue"); }
void OwnerPart::print(bool) { DRAFEL_PENDING("print"); }

// --- ICommandHandler ---------------------------------------------------------------------------------------
bool CommandHandlerPart::executeCommand(const CommandInvocation&) { DRAFEL_PENDING("executeCommand"); }
// The argument carries the interface name too, so the reported text is
// FlowchartControl::ICommandHandler::updateCommandState.
bool CommandHandlerPart::updateCommandState(ICommandUIState*) { DRAFEL_PENDING("ICommandHandler::updateCommandState"); }
bool CommandHandlerPart::canHandleCommand(const tavo::CompositeID&) { DRAFEL_PENDING("canHandleCommand"); }

// --- called by the schema binding, the stored state and the undo snapshots ---------------------------

// --- gesture feedback the paint redraws: drawn only while a gesture shows some -------------------------
void FlowchartControl::drawInsertionFeedback(pixan::_VDC) {
    // The flag is tested first because the paint calls this method in ordinary states too; with
    // insertionMode false it returns with nothing drawn.
    if (insertionMode) DRAFEL_PENDING("drawInsertionFeedback");
}
void FlowchartControl::drawDragFeedback(pixan::_VDC) {
    // Fails only while dragging is set, so a paint outside a drag passes through.
    if (dragging) DRAFEL_PENDING("drawDragFeedback");
}
void FlowchartControl::drawDragFrame(pixan::_VDC) {
    // This one depends on portFeedbackShown, not on dragging, so a drag alone does not make it
    // fail.
    if (portFeedbackShown) DRAFEL_PENDING("drawDragFrame");
}

#undef DRAFEL_PENDING

}  // namespace drafel
