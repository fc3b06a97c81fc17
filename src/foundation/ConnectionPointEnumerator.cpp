/*
 * Walks a fixed list of connection points with one cursor, position_, which Next and Skip move
 * forward and Reset returns to zero. The constructor drops null pointers, so Next can call AddRef
 * on each entry without a check. Clone builds a second enumerator over the same points, after
 * which the two cursors move independently.
 */
#include "foundation/ConnectionPointEnumerator.h"

#include <algorithm>

namespace drafel {

const com::InterfaceEntry* ConnectionPointEnumerator::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ConnectionPointEnumerator, IEnumConnectionPoints>(),
                                              com::endOfMap()};
    return map;
}

ConnectionPointEnumerator::ConnectionPointEnumerator(std::vector<IConnectionPoint*> points) {
    for (IConnectionPoint* point : points)
        if (point) points_.emplace_back(point);
}

HRESULT ConnectionPointEnumerator::Next(std::uint32_t count, IConnectionPoint** out, std::uint32_t* fetched) {
    if (!out) return E_POINTER;
    std::uint32_t given = 0;
    while (given < count && position_ < points_.size()) {
        out[given] = points_[position_++].get();
        // The reference added here belongs to the caller, who must release it.
        out[given]->AddRef();
        ++given;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

HRESULT ConnectionPointEnumerator::Skip(std::uint32_t count) {
    // Clamping to what is left keeps position_ from passing the end: with 5 points and position_
    // 3, Skip(4) stops at 5 and returns S_FALSE.
    const std::size_t left = points_.size() - position_;
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT ConnectionPointEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT ConnectionPointEnumerator::Clone(IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    std::vector<IConnectionPoint*> points;
    for (const auto& point : points_) points.push_back(point.get());
    auto* copy = com::makeObject<ConnectionPointEnumerator>(std::move(points));
    // The constructor starts at 0, so the copy's place has to be set separately.
    copy->position_ = position_;
    *out = copy;
    return S_OK;
}

HRESULT enumerateConnectionPoints(std::vector<IConnectionPoint*> points, IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    *out = com::makeObject<ConnectionPointEnumerator>(std::move(points));
    return S_OK;
}

}  // namespace drafel
