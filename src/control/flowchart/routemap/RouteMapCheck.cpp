/*
 * Gathers the errors of the shown schema, posts each to the message list and reduces the outcome
 * to one answer, go on or not. The control's checkingSchema flag links the two entry points:
 * checkRouteMap raises it around the check, and checkSchema then lists the errors without asking.
 */
#include "control/flowchart/routemap/RouteMapCheck.h"

#include <vector>

#include "schemamodel/records.h"
#include "services/platform_objects.h"

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ConfigurationSupport.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

namespace {

// The question before going on: Yes and No with the error icon; Yes is answer 6.
constexpr std::uint32_t kGoOnQuestionStyle = 20;
constexpr std::int32_t kYesAnswer = 6;
// All bits set, which becomes -1 when reportItemMessage casts it to the signed id.
constexpr std::uint32_t kNoItem = ~std::uint32_t{0};

}  // namespace

bool RouteMapCheck::checkSchema() {
    IGraphicalSchema* schema = control_.getCurrentSchema();
    if (!schema) return true;
    std::vector<schemamodel::RouteMapError> errors;
    // True means there is nothing to report, so the list is read only after false.
    if (schema->collectRouteMapErrors(errors)) return true;
    for (const schemamodel::RouteMapError& error : errors) reportItemMessage(error.itemId, error.text);
    if (control_.checkingSchema) return false;
    IUIService* ui = getUIService();
    // Without a UI service nobody can be asked, and the answer is false: the caller does not go
    // on.
    return ui && ui->messageBox(loadModuleText("IDS_STR_ERRORS_IN_FLOWCHART_ASK"), kGoOnQuestionStyle, {}, {}, 0) ==
                     kYesAnswer;
}

void RouteMapCheck::reportItemMessage(std::uint32_t itemId, const orsa::BasicString& text) {
    auto support = platformConfigurationSupport();
    if (!support) return;
    tavo::InterfacePtr<IUnknown> owner;
    control_.getOwnerObject(owner.put());
    support->addItemMessage(static_cast<std::int32_t>(itemId), text, owner.get());
}

void RouteMapCheck::checkRouteMap() {
    control_.checkingSchema = true;
    // The flag must already be set here, otherwise a map with errors would bring up the question.
    if (control_.ownerPart.checkSchema()) reportItemMessage(kNoItem, loadModuleText("IDS_FLOWCHART_ERROR_NOT_FOUND"));
    control_.checkingSchema = false;
}

void RouteMapCheck::updateCommandState(ICommandUIState& state) { state.setEnabled(!control_.isCommandBlocked()); }

}  // namespace drafel
