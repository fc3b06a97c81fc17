// The data of a decoration element and its stored form (its service object is an
// attached object, which is not stored).
#pragma once

#include <cstdint>

#include "tavo/list_stream.h"
#include "tavo/url.h"

namespace schemamodel {

struct DecorationData {
    std::int32_t shape = 0;
    std::int32_t shapeOption = 0;
    double angle = 0.0;
    tavo::TqPicture picture;

    void save(tavo::ListOutStream& out) const;
    static DecorationData load(tavo::ListInStream& in);
    friend bool operator==(const DecorationData&, const DecorationData&) = default;
};

}  // namespace schemamodel
