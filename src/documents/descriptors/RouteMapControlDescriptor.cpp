/*
 * Fills the plain and the extended record of the route-map control kind. Both take their texts,
 * numbers and type names from one shared template, while each describe() sets the ids itself,
 * because the two records differ there.
 */
#include "documents/descriptors/RouteMapControlDescriptor.h"

#include "documents/GraphicalSchemaFieldType.h"
#include "foundation/Module.h"
#include "interfaces/ClassIds.h"

namespace drafel {
namespace {

constexpr std::int32_t kFirstNumber = 0;
constexpr std::int32_t kSecondNumber = 1000;

// The fields both records share, after the ids.
template <class Record>
void describeKind(Record& record) {
    record.displayName = loadModuleText("IDS_CONTROL_ROUTEMAP");
    record.displayTitle = record.displayName;
    record.firstNumber = kFirstNumber;
    record.secondNumber = kSecondNumber;
    // Languages 0 and 1 are the two that typeName() knows, so neither name is null.
    record.typeNameEnglish = GraphicalSchemaFieldType::typeName(0);
    record.typeNameRussian = GraphicalSchemaFieldType::typeName(1);
}

}  // namespace

const com::InterfaceEntry* RouteMapControlDescriptor::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<RouteMapControlDescriptor, IControlKindDescriptor>(),
                                              com::endOfMap()};
    return map;
}

void RouteMapControlDescriptor::describe(quent::ControlKindDescriptor& record) {
    record.controlClassId = clsid::kFlowchartControl;
    describeKind(record);
    // Copied from the field set above, so the assignment of controlClassId has to come first.
    record.secondClassId = record.controlClassId;
}

const com::InterfaceEntry* RouteMapControlDescriptorEx::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<RouteMapControlDescriptorEx, IControlKindDescriptorEx>(),
                                              com::endOfMap()};
    return map;
}

void RouteMapControlDescriptorEx::describe(quent::ControlKindDescriptorEx& record) {
    record.controlClassId = clsid::kFlowchartControl;
    record.kindId = kRouteMapKindId;
    describeKind(record);
    // Here the second id repeats the kind id, whereas the plain record repeats the control class;
    // this line therefore cannot move into describeKind().
    record.secondClassId = record.kindId;
}

}  // namespace drafel
