// Operations of subjects the control does not have yet. Each fails loudly, naming
// itself, instead of pretending: the subject that builds an operation moves it out
// of this file.
#include "control/flowchart/FlowchartControl.h"

namespace drafel {

// Each body below is a single call to notBuiltYet, so an operation stops there before it reads an
// argument, fills an output or changes the control. The macro joins its argument to the class
// prefix as adjacent string literals, so the argument must be a literal: "print" becomes
// "FlowchartControl::print". The bool functions have no return statement and therefore rely on
// notBuiltYet never returning. When an operation gets its real body elsewhere, its definition here
// must go in the same change, or the program has two definitions of it.
#define DRAFEL_PENDING(name) notBuiltYet("FlowchartControl::" name)

// --- ControlBase overrides -----------------------------------------------------------------------

// --- the control's own operations ------------------------------------------------------------------
void FlowchartControl::setSchemaFromValue(IGraphicalSchemaValue*) { DRAFEL_PENDING("setSchemaFromValue"); }

// --- ItemHost --------------------------------------------------------------------------------------

// --- ISchemaFileSave, IAnimationClient, IDesignBandSource, IMessageFilter, INotificationSink ------------
bool FlowchartControl::saveSchemaToFile(bool) { DRAFEL_PENDING("saveSchemaToFile"); }

// --- ISchemaOwner ----------------------------------------------------------------------------------------
bool OwnerPart::checkSchema() { DRAFEL_PENDING("checkSchema"); }
// The text reported for the OwnerPart members also starts with "FlowchartControl::", because the
// prefix is fixed in the macro; search by the part after the colons to find the member.
void OwnerPart::goToItemByReference(const orsa::BasicString&) { DRAFEL_PENDING("goToItemByReference"); }
// None of the five output pointers is written, not even to null, so a caller that survives the
// failure must not read them unless it set them beforehand.
void OwnerPart::getModuleContext(IUnknown**, IUnknown**, IUnknown**, IUnknown**, IUnknown**) {
    DRAFEL_PENDING("getModuleContext");
}
void OwnerPart::setSchemaValue(const tavo::Value&) { DRAFEL_PENDING("setSchemaValue"); }
// The output pointer stays as the caller left it, and no reference is handed over that would need
// releasing.
void OwnerPart::getSchemaValue(IGraphicalSchemaValue**) { DRAFEL_PENDING("getSchemaValue"); }
void OwnerPart::setCurrentItemValue(const tavo::GenericValue&) { DRAFEL_PENDING("setCurrentItemValue"); }
// The value passed in keeps its former content; it is not cleared first.
void OwnerPart::getCurrentItemValue(tavo::GenericValue&) { DRAFEL_PENDING("getCurrentItemValue"); }
void OwnerPart::print(bool) { DRAFEL_PENDING("print"); }

// --- called by the schema binding, the stored state and the undo snapshots ---------------------------

// --- used by the keyboard moves: the drag subjects build these ------------------------------------------

// --- routed to by the command dispatcher: the subjects these belong to build them ----------------
void FlowchartControl::reportItemMessage(std::int32_t, const orsa::BasicString&) {
    DRAFEL_PENDING("reportItemMessage");
}
// The invocation is left unnamed because nothing reads it: the failure is the same for every
// command variant and for an empty selection.
void FlowchartControl::executeAlignCommand(const CommandInvocation&) { DRAFEL_PENDING("executeAlignCommand"); }
void FlowchartControl::executeSameSizeCommand(const CommandInvocation&) { DRAFEL_PENDING("executeSameSizeCommand"); }
void FlowchartControl::executeDistributeCommand(const CommandInvocation&) {
    DRAFEL_PENDING("executeDistributeCommand");
}
void FlowchartControl::executeZOrderCommand(const CommandInvocation&) { DRAFEL_PENDING("executeZOrderCommand"); }
// The state object is not touched, so the command gets neither an enabled nor a disabled answer
// from here. The same holds for the other functions below that take an ICommandUIState.
void FlowchartControl::updateArrangeCommandState(ICommandUIState*) { DRAFEL_PENDING("updateArrangeCommandState"); }
void FlowchartControl::executeColorCommand(const CommandInvocation&) { DRAFEL_PENDING("executeColorCommand"); }
void FlowchartControl::executeTransparencyCommand(const CommandInvocation&) {
    DRAFEL_PENDING("executeTransparencyCommand");
}
void FlowchartControl::executeFontStyleCommand(const CommandInvocation&) {
    DRAFEL_PENDING("executeFontStyleCommand");
}
void FlowchartControl::setSelectionFont(const CommandInvocation&) { DRAFEL_PENDING("setSelectionFont"); }
void FlowchartControl::setSelectionFontSize(const CommandInvocation&) { DRAFEL_PENDING("setSelectionFontSize"); }
void FlowchartControl::executeTextAlignCommand(const CommandInvocation&) {
    DRAFEL_PENDING("executeTextAlignCommand");
}
// No undo step is recorded and no item is altered before the failure, so there is nothing to roll
// back.
void FlowchartControl::applyCurrentStyle() { DRAFEL_PENDING("applyCurrentStyle"); }
void FlowchartControl::applyChosenStyle(const CommandInvocation&) { DRAFEL_PENDING("applyChosenStyle"); }
void FlowchartControl::describeLineStyleItem(ICommandUIState*) { DRAFEL_PENDING("describeLineStyleItem"); }
void FlowchartControl::updateFormatCommandState(ICommandUIState*) { DRAFEL_PENDING("updateFormatCommandState"); }
void FlowchartControl::executeGroupCommand(const tavo::CompositeID&) { DRAFEL_PENDING("executeGroupCommand"); }
void FlowchartControl::executePrintCommand(const CommandInvocation&) { DRAFEL_PENDING("executePrintCommand"); }
void FlowchartControl::showPageSetupDialog(bool) { DRAFEL_PENDING("showPageSetupDialog"); }
void FlowchartControl::executeSaveCommand(const CommandInvocation&) { DRAFEL_PENDING("executeSaveCommand"); }
void FlowchartControl::updatePrintCommandState(ICommandUIState*) { DRAFEL_PENDING("updatePrintCommandState"); }
// Produces neither true nor false, so a caller cannot take the failure for an answer about
// printers.
bool FlowchartControl::checkPrintersInstalled() { DRAFEL_PENDING("checkPrintersInstalled"); }
void FlowchartControl::goToProcedure(const orsa::BasicString&) { DRAFEL_PENDING("goToProcedure"); }
void FlowchartControl::updateGoToProcedureState(ICommandUIState*) { DRAFEL_PENDING("updateGoToProcedureState"); }
void FlowchartControl::showFindReplaceDialog(bool) { DRAFEL_PENDING("showFindReplaceDialog"); }
void FlowchartControl::repeatFind(const CommandInvocation&) { DRAFEL_PENDING("repeatFind"); }
void FlowchartControl::updateFindCommandState(ICommandUIState*) { DRAFEL_PENDING("updateFindCommandState"); }
void FlowchartControl::updateClipboardCommandState(ICommandUIState*) {
    DRAFEL_PENDING("updateClipboardCommandState");
}
// Fails even when nothing is selected, since the selection is not looked at first.
void FlowchartControl::copySelectionToClipboard() { DRAFEL_PENDING("copySelectionToClipboard"); }
void FlowchartControl::pasteFromClipboard() { DRAFEL_PENDING("pasteFromClipboard"); }
void FlowchartControl::passSelectionToConfiguration() { DRAFEL_PENDING("passSelectionToConfiguration"); }

#undef DRAFEL_PENDING

}  // namespace drafel
