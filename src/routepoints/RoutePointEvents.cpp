/*
 * Holds the script events of the route-point kinds as constant tables and turns a table entry into
 * a property descriptor. An item picks its table through routePointEventTable;
 * RoutePointItem::getEventDescriptor then passes the table and a position to
 * describeRoutePointEvent, which loads the texts and adds the parameter names in the schema's
 * script variant. The index in a table is the event's position, while modelId says where the
 * handler name is kept, so reordering entries and renumbering ids are separate changes. The tables
 * are static, so the returned pointers stay valid while the program runs.
 */
#include "routepoints/RoutePointEvents.h"

#include "foundation/Module.h"
#include "items/ItemEventDescriptor.h"

namespace drafel {

namespace {

// --- the parameters, each a pair of which the schema's script variant uses one -----------
constexpr tavo::TermPair kRoutePoint{u"BusinessProcessRoutePoint", u"ТочкаМаршрутаБизнесПроцесса"};
// In every pair the English term comes first and the Russian second, matching the language numbers
// 0 and 1 used when the names are read.
constexpr tavo::TermPair kTask{u"Task", u"Задача"};
constexpr tavo::TermPair kTasksBeingFormed{u"TasksBeingFormed", u"ФормируемыеЗадачи"};
constexpr tavo::TermPair kProcessesBeingFormed{u"BusinessProcessesBeingFormed", u"ФормируемыеБизнесПроцессы"};
constexpr tavo::TermPair kSwitchPoint{u"SwitchPoint", u"ТочкаВыбораВарианта"};
constexpr tavo::TermPair kCancel{u"Cancel", u"Отказ"};
constexpr tavo::TermPair kStandardProcessing{u"StandardProcessing", u"СтандартнаяОбработка"};
constexpr tavo::TermPair kResult{u"Result", u"Результат"};

// Events with the same signature share one list, so a change to a list reaches all of them:
// kPointTaskCancel serves three events of the action point and two of the sub-process point.
constexpr tavo::TermPair kPointTaskProcessing[] = {kRoutePoint, kTask, kStandardProcessing};
constexpr tavo::TermPair kPointFormedTasksProcessing[] = {kRoutePoint, kTasksBeingFormed, kStandardProcessing};
constexpr tavo::TermPair kPointFormedTasksCancel[] = {kRoutePoint, kTasksBeingFormed, kCancel};
constexpr tavo::TermPair kPointFormedProcessesCancel[] = {kRoutePoint, kProcessesBeingFormed, kCancel};
constexpr tavo::TermPair kPointTaskCancel[] = {kRoutePoint, kTask, kCancel};
constexpr tavo::TermPair kPointTaskResult[] = {kRoutePoint, kTask, kResult};
constexpr tavo::TermPair kPointResult[] = {kRoutePoint, kResult};
constexpr tavo::TermPair kPointCancel[] = {kRoutePoint, kCancel};
constexpr tavo::TermPair kSwitchResult[] = {kSwitchPoint, kResult};
constexpr tavo::TermPair kPointOnly[] = {kRoutePoint};

// --- the events that several kinds share ------------------------------------------------
constexpr tavo::TermPair kBeforeCreateTasks{u"BeforeCreateTasks", u"ПередСозданиемЗадач"};
// Only the names are shared between kinds. The model ids belong to each table: OnCreateTask has 2
// for the action point and 1 for the sub-process point.
constexpr tavo::TermPair kOnCreateTask{u"OnCreateTask", u"ПриСозданииЗадач"};
constexpr tavo::TermPair kOnExecute{u"OnExecute", u"ПриВыполнении"};
constexpr tavo::TermPair kBeforeExecute{u"BeforeExecute", u"ПередВыполнением"};

// Positions and model ids agree here, from 0 to 6. An event inserted in the middle shifts the
// positions after it, but the existing entries must keep their model ids, or their stored handlers
// would be looked up under the wrong number.
constexpr RoutePointEvent kActionPointEvents[] = {
    {{u"InteractiveActivationProcessing", u"ОбработкаИнтерактивнойАктивации"}, "IDS_EVENT_INTERACTIVE_ACTIVATION",
     kPointTaskProcessing, 0},
    {kBeforeCreateTasks, "IDS_EVENT_BEFORE_TASK_CREATION", kPointFormedTasksProcessing, 1},
    {kOnCreateTask, "IDS_EVENT_ON_TASK_CREATION", kPointFormedTasksCancel, 2},
    {kOnExecute, "IDS_EVENT_ENDING_CHECK", kPointTaskCancel, 3},
    {{u"CheckExecutionProcessing", u"ОбработкаПроверкиВыполнения"}, "IDS_EVENT_ON_CHECK_EXECUTE_PROCESSING",
     kPointTaskResult, 4},
    {kBeforeExecute, "IDS_EVENT_BEFORE_EXECUTE", kPointTaskCancel, 5},
    {{u"BeforeExecuteInteractively", u"ПередИнтерактивнымВыполнением"}, "IDS_EVENT_BEFORE_INTERACTIVE_EXECUTE",
     kPointTaskCancel, 6},
};

constexpr RoutePointEvent kConditionPointEvents[] = {
    {{u"ConditionCheck", u"ПроверкаУсловия"}, "IDS_EVENT_CONDITION_CHECK", kPointResult, 0},
};

constexpr RoutePointEvent kEndPointEvents[] = {
    {{u"OnComplete", u"ПриЗавершении"}, "IDS_EVENT_ON_COMPLETE", kPointCancel, 0},
};

constexpr RoutePointEvent kEntryPointEvents[] = {
    {{u"BeforeStart", u"ПередСтартом"}, "IDS_EVENT_BEFORE_START", kPointCancel, 0},
};

// The first parameter here is the switch point's own term, where the lists of the other tables
// begin with the common route-point term.
constexpr RoutePointEvent kSwitchPointEvents[] = {
    {{u"SwitchProcessing", u"ОбработкаВыбораВарианта"}, "IDS_EVENT_CHOICE", kSwitchResult, 0},
};

constexpr RoutePointEvent kProcessingPointEvents[] = {
    {{u"Processing", u"Обработка"}, "IDS_EVENT_ACTION", kPointOnly, 0},
};

// The sub-process point keeps the handlers of its positions under other ids: the
// model numbers them BeforeCreateTasks, OnCreateTask, OnCreateSubBusinessProcesses,
// OnExecute, BeforeExecute, BeforeCreateSubBusinessProcesses.
constexpr RoutePointEvent kSubprocessPointEvents[] = {
    {kBeforeCreateTasks, "IDS_EVENT_BEFORE_TASK_CREATION", kPointFormedTasksProcessing, 0},
    {kOnCreateTask, "IDS_EVENT_ON_TASK_CREATION", kPointFormedTasksCancel, 1},
    {{u"BeforeCreateSubBusinessProcesses", u"ПередСозданиемВложенныхБизнесПроцессов"},
     "IDS_EVENT_BEFORE_SUBBUSINESSPROCESS_CREATION", kPointFormedProcessesCancel, 5},
    {{u"OnCreateSubBusinessProcesses", u"ПриСозданииВложенныхБизнесПроцессов"},
     "IDS_EVENT_ON_SUBBUSINESSPROCESS_CREATION", kPointFormedProcessesCancel, 2},
    {kOnExecute, "IDS_EVENT_ENDING_CHECK", kPointTaskCancel, 3},
    {kBeforeExecute, "IDS_EVENT_BEFORE_EXECUTE", kPointTaskCancel, 4},
};

const RoutePointEventTable kActionTable{kActionPointEvents};
const RoutePointEventTable kConditionTable{kConditionPointEvents};
const RoutePointEventTable kEndTable{kEndPointEvents};
const RoutePointEventTable kEntryTable{kEntryPointEvents};
const RoutePointEventTable kSwitchTable{kSwitchPointEvents};
const RoutePointEventTable kProcessingTable{kProcessingPointEvents};
// Here positions 0 to 5 lead to model ids 0, 1, 5, 2, 3 and 4, so a handler has to be looked up
// through RoutePointItem::eventModelId and not by its position.
const RoutePointEventTable kSubprocessTable{kSubprocessPointEvents};

constexpr std::int32_t kRussianVariant = 1;

}  // namespace

// Callers test the result for null before they use it. A new kind with events needs a case here,
// or it is treated as having none.
const RoutePointEventTable* routePointEventTable(std::int32_t kind) {
    switch (kind) {
        case kActionPointKind: return &kActionTable;
        case kConditionPointKind: return &kConditionTable;
        case kEndPointKind: return &kEndTable;
        case kEntryPointKind: return &kEntryTable;
        case kSwitchPointKind: return &kSwitchTable;
        case kProcessingPointKind: return &kProcessingTable;
        case kSubprocessPointKind: return &kSubprocessTable;
        default: return nullptr;
    }
}

void describeRoutePointEvent(const RoutePointEventTable& table, std::int32_t position, std::int32_t scriptVariant,
                             std::int32_t itemId, PropertyDescriptor& descriptor) {
    // The bounds are tested first because indexing a span does not check them: the action table
    // takes 0 to 6, and position 7 returns at once.
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) return;
    const RoutePointEvent& event = table[static_cast<std::size_t>(position)];
    buildItemEventDescriptor(descriptor, loadModuleText(event.titleKey), loadModuleText("IDS_EVENTS_CATEGORY"),
                             &event.names);
    const int language = scriptVariant == kRussianVariant ? 1 : 0;
    for (const tavo::TermPair& parameter : event.parameters)
        descriptor.parameterNames.push_back(tavo::term_string(parameter, language));
    descriptor.itemId = itemId;
}

}  // namespace drafel
