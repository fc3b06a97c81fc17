// SubprocessPointItem: the sub-process point (kind 10), at which the business process
// starts nested business processes of another type, the one its property
// "BusinessProcess" names. Beside what every route point has it keeps that process
// and the task description in its model, has six script events, and offers one
// command outside a flowchart: showing the route map of the chosen process. The
// choice, its value type and editor and the map's display are the platform's
// configuration services', which the point calls.
#pragma once

#include "interfaces/ClassIds.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

class SubprocessPointItem : public RoutePointItem, public ISubprocessPointCategory, public ISubprocessPointItem {
  public:
    static const com::InterfaceEntry* interfaceMap();

    static constexpr std::int32_t kBusinessProcessPropertyIndex = kPropertyCount;

    // --- ISubprocessPointItem, the route point's and the item's task ------------------
    void getTaskDescription(orsa::BasicString& text) override;
    void setTaskDescription(const orsa::BasicString& text) override;

    // The separator and "show the route map" outside a flowchart.
    void getCommandStates(std::vector<CommandState>& commands) override;
    // The command hands the chosen process to the configuration support and changes
    // nothing in the schema; any other command is not the point's.
    bool executeCommand(const tavo::CompositeID& command) override;

    const GUID& getClassId() override { return clsid::kSubprocessPointItem; }
    const RoutePointEventTable* eventTable() override;
    void copyFormatTo(IUnknown* carrier, const GUID& format) override;
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override;

    void getTypeName(orsa::BasicString& name) override;
    std::span<const ItemPropertyRow> propertyRows() override;

  private:
    void showBusinessProcessMap();
};

}  // namespace drafel
