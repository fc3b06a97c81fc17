// A point that may be absent. A press at client pixel (0, 0) is a real press, so
// absence cannot be told by the point's value.
#pragma once

#include "tavo/geometry.h"

namespace drafel {

struct OptionalPoint {
    tavo::Point point{};
    bool present = false;

    void set(const tavo::Point& p) noexcept {
        point = p;
        present = true;
    }
    void clear() noexcept { *this = OptionalPoint{}; }
};

}  // namespace drafel
