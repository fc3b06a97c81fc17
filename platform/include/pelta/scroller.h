// One scroller of a window (horizontal or vertical) as the system keeps it: a range
// nMin..nMax, a page and a position that stays within nMin..nMax - page + 1.
#pragma once

#include "pelta/base_window.h"

namespace pelta {

class PELTA_API Scroller {
  public:
    // Applies the parts of `info` its fMask names (SIF_RANGE, SIF_PAGE, SIF_POS), then
    // brings the page and the position back into the range. Returns the position.
    int set(const SCROLLINFO& info);
    // Fills what info.fMask asks for.
    void get(SCROLLINFO& info) const;
    int position() const { return pos_; }
    int page() const { return page_; }
    // Number of positions the range holds (nMax - nMin + 1).
    int span() const;
    // Shown when the range holds more than a page.
    bool visible() const { return max_ > min_ && span() > page_; }

  private:
    void clamp();

    int min_ = 0;
    int max_ = 0;
    int page_ = 0;
    int pos_ = 0;
    int trackPos_ = 0;
};

}  // namespace pelta
