// Every registered class of the module, in table order. This one translation unit
// holds all the records so that their initialisers, and thus the list, have a
// defined order.
#include "module/ClassList.h"

#include "com/class_factory.h"
#include "foundation/Module.h"
#include "foundation/ModuleResourceProvider.h"
#include "control/flowchart/FlowchartControl.h"
#include "documents/GraphicalSchemaFieldType.h"
#include "documents/descriptors/RouteMapControlDescriptor.h"
#include "documents/document/SchemaDocument.h"
#include "documents/document/SchemaDocumentFactory.h"
#include "documents/editorlink/SchemaEditorLink.h"
#include "documents/search/RouteMapSearchProvider.h"
#include "documents/switch/BooleanSwitchService.h"
#include "foundation/StyleSettings.h"
#include "items/DecorationItem.h"
#include "items/LineItem.h"
#include "items/TypeImagesProvider.h"
#include "routepoints/ActionPointItem.h"
#include "routepoints/BranchingPointItem.h"
#include "routepoints/ConditionPointItem.h"
#include "routepoints/GatheringPointItem.h"
#include "routepoints/PlainRoutePointItems.h"
#include "routepoints/SubprocessPointItem.h"
#include "routepoints/SwitchPointItem.h"
#include "tavo/text.h"

namespace drafel {
namespace {

using com::Aggregation;

// Shared trivial functions of the records.
const char16_t* noDescription() { return nullptr; }
// For classes without categories: the record always holds a callable function, and its null result
// says there is no map.
const CategoryMapEntry* noCategories() { return nullptr; }
void noObjectMain(bool) {}
const ScriptNames* noNames() { return nullptr; }

// Builds the static record of one class and links it onto the module's list.
struct ClassRecord {
    // The list below keeps a pointer to each record, so records must be objects of static lifetime
    // that are never copied or moved.
    ClassMapEntry entry;
    const char* name;

    // The ids are stored by address, not copied, so `id` and `serviceId` must refer to constants
    // that live as long as the module. The defaults describe a plain class without script names or
    // a service id.
    ClassRecord(const char* className, const GUID& id, com::CreatorFunction creator,
                const CategoryMapEntry* (*categories)(), std::uint32_t kind = kPlainClass,
                const ScriptNames* (*names)() = noNames, const GUID* serviceId = nullptr)
        : entry{&id,       nullptr,     &com::getClassObject, creator, nullptr, 0, &noDescription, categories,
                &noObjectMain, kind,    names,                serviceId, kModuleName, nullptr},
          name(className) {
        // A script type's names record is built before its entry is linked.
        if (kind == kScriptType) names();
        // Linking happens during static initialisation, in the order in which the records are
        // declared below; moving a declaration moves its place in the list.
        moduleObject().link(entry);
        all()[count()++] = this;
    }

    // The array and the counter are function-local statics, so they exist as soon as the first
    // record's constructor asks for them. The array has exactly kRegisteredClassCount slots; that
    // constant has to grow with each record added below.
    static ClassRecord** all() {
        static ClassRecord* records[kRegisteredClassCount];
        return records;
    }
    static int& count() {
        static int n = 0;
        return n;
    }
};

// Each distinct list of categories gets its own static array, closed by the {0, nullptr} entry
// that marks its end. The array stores addresses, which is why the parameters are references to
// constants and not values. The records pass the function itself, so a map is read only when
// somebody asks for it.
template <const GUID&... categories>
const CategoryMapEntry* categoryMap() {
    static const CategoryMapEntry map[] = {{1, &categories}..., {0, nullptr}};
    return map;
}

namespace cat {
// These ids are constexpr, so they are ready before any record's initialiser runs. Those defined
// as references share the id of a category interface, which keeps its value in one place; the
// others are spelled out here.
constexpr GUID kSchemaEditorLink = com::guid("EEDFCD6A-8645-407F-B7A4-DD8D92873273");
constexpr const GUID& kActionPoint = IActionPointCategory::iid;
constexpr const GUID& kBranchingPoint = IBranchingPointCategory::iid;
constexpr const GUID& kConditionPoint = IConditionPointCategory::iid;
constexpr GUID kLine = com::guid("77102C46-A4BC-4988-9777-722FA2D34C35");
// A category id, not to be confused with the record kind of the same name outside this namespace.
// The script type's record below uses both.
constexpr GUID kScriptType = com::guid("FD7B6CC0-DC8E-11D2-B8D0-008048DA0335");
constexpr GUID kControlDescriptor = com::guid("22D22384-87E3-11D4-9425-008048DA11F9");
constexpr GUID kControlDescriptorEx = com::guid("D6E8D1B4-EA7F-4FD0-AA89-BB889A0C9CA6");
constexpr GUID kDecoration = com::guid("D6B59CF4-0300-4957-B792-CFD8BD49AA38");
constexpr const GUID& kEndPoint = IEndPointCategory::iid;
constexpr const GUID& kEntryPoint = IEntryPointCategory::iid;
constexpr const GUID& kGatheringPoint = IGatheringPointCategory::iid;
constexpr const GUID& kSwitchPoint = ISwitchPointCategory::iid;
constexpr const GUID& kProcessingPoint = IProcessingPointCategory::iid;
constexpr const GUID& kSubprocessPoint = ISubprocessPointCategory::iid;
constexpr GUID kTypePictureStrip = com::guid("56898F54-FF42-4894-9232-C001C82A5581");
constexpr GUID kTypePictures = com::guid("936EFFDE-1F59-4498-816F-8D495E205838");
constexpr GUID kSettingsRegistration = com::guid("E88F99BE-FAAB-4E8C-A88D-9108EF74DB70");
constexpr GUID kModuleResources = com::guid("364F0971-70A0-47DD-AF6D-B094A7F63AFB");
}  // namespace cat

// The script names of the field's type object, built once from its two-language table.
const ScriptNames* fieldTypeNames() {
    // The order of these statics matters: the strings are made from the table, and the names
    // record keeps bare pointers into the strings. All are static, so the pointers stay valid
    // after the return. Index 0 is the English name, 1 the Russian one.
    static const tavo::TermPair table{u"GraphicalSchemaField", u"ПолеГрафическойСхемы"};
    static const orsa::BasicString english = tavo::term_string(table, 0);
    static const orsa::BasicString russian = tavo::term_string(table, 1);
    static const ScriptNames names{english.c_str(), russian.c_str(), nullptr};
    return &names;
}

// From here on each declaration registers one class as a side effect of its construction; the
// variables themselves are not used by name afterwards. A new class needs its record here and a
// higher kRegisteredClassCount.
ClassRecord schemaEditorLink{"SchemaEditorLink", clsid::kSchemaEditorLink, &com::createInstance<SchemaEditorLink>,
                             categoryMap<cat::kSchemaEditorLink>};
ClassRecord actionPointItem{"ActionPointItem", clsid::kActionPointItem, &com::createInstance<ActionPointItem>,
                             categoryMap<cat::kActionPoint>};
ClassRecord branchingPointItem{"BranchingPointItem", clsid::kBranchingPointItem, &com::createInstance<BranchingPointItem>,
                               categoryMap<cat::kBranchingPoint>};
ClassRecord conditionPointItem{"ConditionPointItem", clsid::kConditionPointItem, &com::createInstance<ConditionPointItem>,
                               categoryMap<cat::kConditionPoint>};
ClassRecord lineItem{"LineItem", clsid::kLineItem, &com::createInstance<LineItem>, categoryMap<cat::kLine>};
// Registered without categories, so asking the record for its map gives null and not an empty map.
ClassRecord flowchartControl{"FlowchartControl", clsid::kFlowchartControl, &com::createInstance<FlowchartControl>,
                             noCategories};
// The one record with its own creator function instead of com::createInstance. Its kind makes the
// constructor call fieldTypeNames before linking, so the two names exist by the time the entry is
// in the module's list.
ClassRecord graphicalSchemaFieldType{"GraphicalSchemaFieldType", clsid::kGraphicalSchemaFieldType,
                                     &GraphicalSchemaFieldType::create,
                                     categoryMap<cat::kScriptType>,
                                     kScriptType, fieldTypeNames};
// The two control descriptors are separate classes with separate class ids, and each is listed
// under its own category.
ClassRecord routeMapControlDescriptor{"RouteMapControlDescriptor", clsid::kRouteMapControlDescriptor,
                                      &com::createInstance<RouteMapControlDescriptor>,
                                      categoryMap<cat::kControlDescriptor>};
ClassRecord routeMapControlDescriptorEx{"RouteMapControlDescriptorEx", clsid::kRouteMapControlDescriptorEx,
                                        &com::createInstance<RouteMapControlDescriptorEx>,
                                        categoryMap<cat::kControlDescriptorEx>};
ClassRecord decorationItem{"DecorationItem", clsid::kDecorationItem, &com::createInstance<DecorationItem>,
                           categoryMap<cat::kDecoration>};
ClassRecord endPointItem{"EndPointItem", clsid::kEndPointItem, &com::createInstance<EndPointItem>,
                          categoryMap<cat::kEndPoint>};
ClassRecord entryPointItem{"EntryPointItem", clsid::kEntryPointItem, &com::createInstance<EntryPointItem>,
                            categoryMap<cat::kEntryPoint>};
ClassRecord gatheringPointItem{"GatheringPointItem", clsid::kGatheringPointItem, &com::createInstance<GatheringPointItem>,
                               categoryMap<cat::kGatheringPoint>};
ClassRecord switchPointItem{"SwitchPointItem", clsid::kSwitchPointItem, &com::createInstance<SwitchPointItem>,
                             categoryMap<cat::kSwitchPoint>};
ClassRecord processingPointItem{"ProcessingPointItem", clsid::kProcessingPointItem,
                                &com::createInstance<ProcessingPointItem>,
                                categoryMap<cat::kProcessingPoint>};
// The one class created with required aggregation and the one with a service id. noNames is the
// default, but has to be written out to reach the parameter after it.
ClassRecord booleanSwitchService{"BooleanSwitchService", clsid::kBooleanSwitchService,
                                 &com::createInstance<BooleanSwitchService, Aggregation::required>, noCategories,
                                 kServiceClass, noNames,
                                 &kBooleanSwitchServiceId};
ClassRecord subprocessPointItem{"SubprocessPointItem", clsid::kSubprocessPointItem,
                                &com::createInstance<SubprocessPointItem>,
                                categoryMap<cat::kSubprocessPoint>};
ClassRecord schemaDocumentFactory{"SchemaDocumentFactory", clsid::kSchemaDocumentFactory,
                                  &com::createInstance<SchemaDocumentFactory>, noCategories};
ClassRecord schemaDocument{"SchemaDocument", clsid::kSchemaDocument, &com::createInstance<SchemaDocument>,
                           noCategories};
ClassRecord routeMapSearchProvider{"RouteMapSearchProvider", clsid::kRouteMapSearchProvider,
                                   &com::createInstance<RouteMapSearchProvider>, noCategories};
// Two categories in one record: its map has three entries, the two ids and the closing one.
ClassRecord typeImagesProvider{"TypeImagesProvider", clsid::kTypeImagesProvider,
                               &com::createInstance<TypeImagesProvider>,
                               categoryMap<cat::kTypePictureStrip, cat::kTypePictures>};
ClassRecord flowchartStyleProvider{"FlowchartStyleProvider", clsid::kFlowchartStyleProvider,
                                   &com::createInstance<FlowchartStyleProvider>,
                                   categoryMap<cat::kSettingsRegistration>};
ClassRecord moduleResourceProvider{"ModuleResourceProvider", clsid::kModuleResourceProvider,
                                   &com::createInstance<ModuleResourceProvider>, categoryMap<cat::kModuleResources>};

}  // namespace

// Compares ids by value, in registration order, so the first record would win if two shared an id.
// The result points into the static record and must not be freed; an unknown id gives null.
ClassMapEntry* findClassEntry(const GUID& id) {
    for (int i = 0; i < ClassRecord::count(); ++i)
        if (*ClassRecord::all()[i]->entry.clsid == id) return &ClassRecord::all()[i]->entry;
    return nullptr;
}

// Searches as findClassEntry does, but an unknown id gives an empty string, so the result can be
// printed without a null check. The names are string literals and stay valid.
const char* registeredClassName(const GUID& id) {
    for (int i = 0; i < ClassRecord::count(); ++i)
        if (*ClassRecord::all()[i]->entry.clsid == id) return ClassRecord::all()[i]->name;
    return "";
}

}  // namespace drafel
