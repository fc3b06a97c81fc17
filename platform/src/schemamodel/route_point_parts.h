// The stored data of route points: what every point holds, and the small parts of
// the condition and sub-process points.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/list_stream.h"
#include "tavo/url.h"

namespace schemamodel {

// Data present in a point of any kind. Adding a field means extending save and load too, at the
// end of both.
struct RoutePointData {
    std::int32_t runState = 0;
    std::int32_t routeValue = 0;
    tavo::TqLine border;
    bool bandVisible = false;
    std::int32_t bandHeight = 0;
    // Empty until laid out or read; drawing then falls back on the standard shape of the kind.
    std::vector<tavo::Point> outline;
    tavo::TqPicture picture;

    void save(tavo::ListOutStream& out) const;
    static RoutePointData load(tavo::ListInStream& in);
    // Compares every field, and takes in new ones by itself.
    friend bool operator==(const RoutePointData&, const RoutePointData&) = default;
};

// Ids of the two leaving lines. Stored elements have ids from 1 up, so the default 0 matches none
// of them.
struct ConditionBranches {
    std::int32_t first = 0;
    std::int32_t second = 0;

    void save(tavo::ListOutStream& out) const;
    static ConditionBranches load(tavo::ListInStream& in);
    friend bool operator==(const ConditionBranches&, const ConditionBranches&) = default;
};

struct SubprocessData {
    GUID businessProcess{};
    orsa::BasicString taskDescription;

    void save(tavo::ListOutStream& out) const;
    static SubprocessData load(tavo::ListInStream& in);
    friend bool operator==(const SubprocessData&, const SubprocessData&) = default;
};

}  // namespace schemamodel
