// The enumerator a connection-point container hands out: its points in a fixed order.
#pragma once

#include <cstdint>
#include <vector>

#include "com/connection_point.h"
#include "com/object.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class ConnectionPointEnumerator : public com::ComObjectRoot, public IEnumConnectionPoints {
  public:
    static const com::InterfaceEntry* interfaceMap();

    explicit ConnectionPointEnumerator(std::vector<IConnectionPoint*> points);

    HRESULT Next(std::uint32_t count, IConnectionPoint** out, std::uint32_t* fetched) override;
    HRESULT Skip(std::uint32_t count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumConnectionPoints** out) override;

  private:
    std::vector<tavo::InterfacePtr<IConnectionPoint>> points_;
    std::size_t position_ = 0;
};

// A new enumerator over `points` (counted), for EnumConnectionPoints.
HRESULT enumerateConnectionPoints(std::vector<IConnectionPoint*> points, IEnumConnectionPoints** out);

}  // namespace drafel
