// The data of a line element and its stored form.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/base_values.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/list_stream.h"

namespace schemamodel {

// Holds the stored state of a line beyond the common properties, and starts a new line without
// points, with no arrow at its beginning and a filled one at its end. Equality takes in a new
// field by itself; save and load must each be extended by hand.
struct LineData {
    LineBeginAnchor begin;
    std::int32_t endItemId = kNoElementId;
    bool decorative = false;
    std::vector<tavo::Point> points;
    tavo::TqLine style;
    std::vector<LineMarker> markers;
    std::int32_t textLocation = 0;
    std::int32_t beginArrow = 0;
    std::int32_t endArrow = 1;
    std::int32_t beginPort = 0;
    std::int32_t endPort = 0;
    std::int32_t movableRule = kInnerSegmentsMovable;

    void save(tavo::ListOutStream& out) const;
    static LineData load(tavo::ListInStream& in);
    friend bool operator==(const LineData&, const LineData&) = default;
};

}  // namespace schemamodel
