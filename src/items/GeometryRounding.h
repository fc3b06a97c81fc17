// Conversions from wide or floating-point coordinates back to int32 model units.
// Values beyond the int32 range saturate rather than wrap, so that a frame near the
// ends of the coordinate range gives points at its edge instead of undefined results.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace drafel {

inline std::int32_t saturateToInt32(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Truncates toward zero; NaN gives 0.
inline std::int32_t truncateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Rounds half away from zero by adding ±0.5 and truncating (not std::lround: the
// sum is taken in double, and that is the rounding the outlines are built on).
inline std::int32_t roundHalfAwayFromZero(double v) { return truncateToInt32(v > 0 ? v + 0.5 : v - 0.5); }

}  // namespace drafel
