// The control as a form field: its two script events and the handlers the form binds
// to them, the focus, and whether output is allowed.
#include "control/flowchart/FlowchartControl.h"

#include "control/flowchart/EventDescriptor.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "services/output_mode_setting.h"

namespace drafel {

namespace {

// The field's events by index: Selection, OnActivate.
constexpr std::int32_t kEventCount = 2;
constexpr const char16_t* kSelectionNames[2] = {u"Selection", u"Выбор"};
constexpr const char16_t* kActivateNames[2] = {u"OnActivate", u"ПриАктивизации"};
constexpr const char* kEventTitleKeys[kEventCount] = {"IDS_EVENT_SELECT", "IDS_EVENT_ACTIVATE"};
constexpr EventNamePair kEventNames[kEventCount] = {kSelectionNames, kActivateNames};

// An id for an index the control does not list.
constexpr std::uint32_t kNoEventId = 0xFFFFFFFFu;

}  // namespace

// --- firing --------------------------------------------------------------------------------------

bool FlowchartControl::fireEvent(std::int32_t eventIndex, const std::vector<tavo::Value>& parameters) {
    std::vector<tavo::Value> values = parameters;
    return fireEvent(eventIndex, values);
}

bool FlowchartControl::fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters) {
    // In any other mode the host edits the form and the field's scripts do not run.
    if (getMode() != 1) return false;
    return controlEvents.fireEvent(eventIndex, parameters);
}

// --- focus -----------------------------------------------------------------------------------------

void FlowchartControl::setFocused(bool value) {
    ControlBase::setFocused(value);
    if (value) return;
    // In mode 0 the host owns the editing: leaving the control ends it and takes the
    // selection with it.
    if (getMode() == 0) {
        setEditState(0);
        clearSelection();
        setCurrentItem(-1);
    }
    ControlBase::redraw(false);
}

// --- output permission -------------------------------------------------------------------------

bool FlowchartControl::isOutputEnabled() {
    if (useOutput == 1) return true;
    if (useOutput != 0) return false;
    // Without a schema there is no setting of its own: the platform's default decides.
    IGraphicalSchema* current = getCurrentSchema();
    const std::int32_t schemaOutput = current ? current->getOutputMode() : 0;
    if (schemaOutput == 1) return true;
    if (schemaOutput != 0) return false;
    // Without the platform's setting output stays allowed, so that printing and saving
    // do not vanish with a missing service.
    IOutputModeSetting* setting = getOutputModeSetting();
    return setting ? setting->isOutputEnabled() : true;
}

// --- IEventContainer ---------------------------------------------------------------------------------

std::uint32_t EventContainerPart::getEventId(std::int32_t index) {
    return index >= 0 && index < kEventCount ? static_cast<std::uint32_t>(index) : kNoEventId;
}

void EventContainerPart::getEventInfo(std::int32_t index, quent::ControlEventInfo& info) {
    if (index < 0 || index >= kEventCount) return;
    buildEventDescriptor(info, loadModuleText(kEventTitleKeys[index]), loadModuleText("IDS_EVENTS_CATEGORY"),
                         kEventNames[index]);
}

void EventContainerPart::setEventHandler(std::uint32_t id, IUnknown* handler) {
    auto& handlers = control().eventHandlers;
    if (!handler) {
        handlers.erase(id);
        return;
    }
    handlers[id].assign(handler);
}

IUnknown** EventContainerPart::getEventHandler(IUnknown** out, std::uint32_t id) {
    if (!out) return out;
    *out = nullptr;
    const auto& handlers = control().eventHandlers;
    auto found = handlers.find(id);
    if (found != handlers.end() && found->second) {
        *out = found->second.get();
        (*out)->AddRef();
    }
    return out;
}

void EventContainerPart::enumEventHandlers(std::vector<EventHandlerPair>& pairs) {
    for (const auto& [id, handler] : control().eventHandlers) pairs.emplace_back(id, handler);
}

}  // namespace drafel
