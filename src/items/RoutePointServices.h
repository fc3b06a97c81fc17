// What items and lines ask of the route points without knowing their classes: the
// route connection rules and the kind and branches of a point. The control hands
// it out (ItemHost::routePointServices); tests give a fake.
#pragma once

#include <cstdint>

#include "com/unknown.h"

namespace drafel {

class RoutePointServices {
  public:
    // Runs the connection rules in order; false as soon as one refuses. During a
    // batch change the control remembers the refusal and undoes the step.
    virtual bool isConnectionAllowed(std::int32_t beginItemId, std::uint32_t lineId, std::int32_t endItemId) = 0;
    // The point kind of a route-point item (the element kinds 2 to 10; an action
    // point is 5), or -1 when the object is not a route point.
    virtual std::int32_t getPointKind(IUnknown* item) = 0;
    // The ports by which a condition point's two branches leave it; -1 for an
    // object that is not a condition point, whose setters change nothing.
    virtual std::int32_t getFirstBranchLineId(IUnknown* conditionPoint) = 0;
    virtual std::int32_t getSecondBranchLineId(IUnknown* conditionPoint) = 0;
    virtual void setFirstBranchLineId(IUnknown* conditionPoint, std::int32_t value) = 0;
    virtual void setSecondBranchLineId(IUnknown* conditionPoint, std::int32_t value) = 0;

  protected:
    ~RoutePointServices() = default;
};

}  // namespace drafel
