// The connection rules of a business-process route map, which the lines of a
// flowchart control ask while they attach an end to an item: no line back to an item
// that already leads to this one (a two-point loop), no line out of an end point, no
// second connection out of an entry point. The rules run in that order and the first
// that refuses tells the user why, unless the control is offering an item to every
// line; during a re-lay of one line the refusal is recorded for the end of the
// gesture to take the change back. An id that names no item, or an item that is no
// route point, passes every rule. Beside the rules, what lines ask of route points
// without knowing their classes: the kind of a point and a condition point's
// branches (which no kind answers yet: -1, and the setters change nothing).
#pragma once

#include <cstdint>

#include "tavo/interface_ptr.h"

#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISchemaItem.h"
#include "items/RoutePointServices.h"

namespace drafel {

class FlowchartControl;

class ConnectionRules final : public RoutePointServices {
  public:
    // Only the control's address is taken: the control makes the rules while it is built.
    explicit ConnectionRules(FlowchartControl& control) noexcept : control_(control) {}
    ConnectionRules(const ConnectionRules&) = delete;
    ConnectionRules& operator=(const ConnectionRules&) = delete;

    bool isConnectionAllowed(std::int32_t beginItemId, std::uint32_t lineId, std::int32_t endItemId) override;
    std::int32_t getPointKind(IUnknown* item) override;
    std::int32_t getFirstBranchLineId(IUnknown* conditionPoint) override;
    std::int32_t getSecondBranchLineId(IUnknown* conditionPoint) override;
    void setFirstBranchLineId(IUnknown* conditionPoint, std::int32_t value) override;
    void setSecondBranchLineId(IUnknown* conditionPoint, std::int32_t value) override;

  private:
    // A route point of the control, its item and its route-point interface; empty
    // for an id that names no item or an item that is no route point.
    struct Point {
        tavo::InterfacePtr<ISchemaItem> item;
        tavo::InterfacePtr<IRoutePointItem> point;
        explicit operator bool() const { return item && point; }
    };
    Point pointAt(std::int32_t itemId);

    bool closesLoop(std::int32_t beginItemId, std::int32_t endItemId);
    bool leavesEndPoint(std::int32_t beginItemId);
    bool isSecondExitOfEntryPoint(std::int32_t beginItemId, std::uint32_t lineId);
    // Shows the rule's message with the error icon and the OK button.
    void tell(const char* messageKey);

    FlowchartControl& control_;
};

}  // namespace drafel
