/*
 * Holds range, page and position of one scroller, and clamps them after every change.
 */
#include "pelta/scroller.h"

#include <algorithm>

namespace pelta {

int Scroller::span() const { return max_ < min_ ? 0 : max_ - min_ + 1; }

int Scroller::set(const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        min_ = info.nMin;
        max_ = info.nMax;
    }
    // Capped first, as a larger UINT would not fit the int.
    if (info.fMask & SIF_PAGE) page_ = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
    if (info.fMask & SIF_POS) pos_ = info.nPos;
    clamp();
    return pos_;
}

void Scroller::clamp() {
    page_ = std::clamp(page_, 0, span());
    // Range 0 to 99 with page 10 ends at 99 - 10 + 1 = 90; page 0 counts as 1 and ends at 99.
    const int lastPos = std::max(min_, max_ - std::max(page_, 1) + 1);
    pos_ = std::clamp(pos_, min_, lastPos);
    trackPos_ = pos_;
}

void Scroller::get(SCROLLINFO& info) const {
    if (info.fMask & SIF_RANGE) {
        info.nMin = min_;
        info.nMax = max_;
    }
    if (info.fMask & SIF_PAGE) info.nPage = static_cast<UINT>(page_);
    if (info.fMask & SIF_POS) info.nPos = pos_;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = trackPos_;
}

}  // namespace pelta
