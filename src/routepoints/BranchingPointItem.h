// The branching point (kind 7): the route splits at it. Lines come in at its left,
// top or right side; its outgoing lines leave from the bottom, where only its own
// command "add an outgoing connector" puts them: dropping a line end there, or the
// begin of a connection line anywhere on it, attaches nothing. It has no events.
#pragma once

#include "interfaces/ClassIds.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

class BranchingPointItem : public RoutePointItem, public IBranchingPointCategory {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The bottom takes no line by hand.
    bool isPortAvailable(std::int32_t side) override;
    // A decorative line's ends attach as to any route point. A connection line's end
    // goes to the nearest of the left, right and top ports within reach whose side
    // no connection leaves from, or to the whole point when it lies inside and is
    // nearer; its begin finds nothing.
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;

    // The separator and "add an outgoing connector" while the owner is not read-only.
    void getCommandStates(std::vector<CommandState>& commands) override;
    // The command adds one connection line leaving the middle of the bottom, as one
    // undo step; any other command is not the point's.
    bool executeCommand(const tavo::CompositeID& command) override;

    // --- stored form: {{}, 1}; any later form loads --------------------------------
    const GUID& getClassId() override { return clsid::kBranchingPointItem; }
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

    static constexpr std::uint32_t kStoredVersion = 1;

  private:
    void addOutgoingConnector();
};

}  // namespace drafel
