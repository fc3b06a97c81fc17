// Rounding of a coordinate to a multiple of a step, as grid snapping and line
// drawing use it.
#pragma once

#include <cstdint>

namespace drafel {

enum class RoundMode : std::int32_t {
    Nearest = 0,     // halves go away from zero
    TowardZero = 1,  // the multiple nearer zero
    Up = 2,          // unchanged on a multiple, else the multiple nearer zero plus one step
};

// `step` must be positive: callers pass grid steps and guard against others.
// Worked out in 64 bits, so that twice a large remainder does not overflow.
constexpr std::int32_t roundToStep(std::int32_t value, std::int32_t step, RoundMode mode) {
    const std::int64_t r = value % step;  // takes the sign of value
    const std::int64_t t = std::int64_t{value} - r;
    std::int64_t result = t;
    switch (mode) {
        case RoundMode::Nearest:
            if (value >= 0) {
                result = 2 * r < step ? t : t + step;
            } else {
                result = -2 * r >= step ? t - step : t;
            }
            break;
        case RoundMode::TowardZero:
            result = t;
            break;
        case RoundMode::Up:
            // Also for negative values the step is added to the multiple nearer zero:
            // -5 with step 4 gives 0.
            result = r == 0 ? value : t + step;
            break;
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace drafel
