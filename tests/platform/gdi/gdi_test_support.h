// A fresh recording interface per test, and readable GDI values in failures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "gdi/recording_gdi.h"

// GoogleTest prints compared values through operator<< where it finds one and falls back to raw
// bytes otherwise, so these keep failed comparisons of points, sizes and rectangles readable.
inline std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << '(' << p.x << ", " << p.y << ')'; }
inline std::ostream& operator<<(std::ostream& out, const SIZE& s) { return out << s.cx << 'x' << s.cy; }
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}

namespace gdi_test {

using platform::GdiCall;
using platform::GdiObjectKind;
using platform::RecordingGdi;

// Fields not named here keep the values a new LOGFONT starts with. The copy writes only the
// characters of face, without a terminator, so face must be shorter than lfFaceName.
inline LOGFONT logFont(LONG height, LONG weight = FW_NORMAL, std::u16string_view face = u"Sans") {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

// Each test owns its interface, so ids and lists start from nothing.
class RecordingGdiTest : public ::testing::Test {
  protected:
    pixan::_VDC newDisplay() { return gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr); }
    pixan::HPEN newPen(UINT style = PS_SOLID, LONG width = 1, COLORREF colour = RGB(1, 2, 3)) {
        // The y of the width is 0 because createPenIndirect reads only x.
        return gdi.createPenIndirect(LOGPEN{style, POINT{width, 0}, colour});
    }
    pixan::HBRUSH newBrush(COLORREF colour = RGB(4, 5, 6)) {
        return gdi.createBrushIndirect(LOGBRUSH{BS_SOLID, colour, 0});
    }
    pixan::HFONT newFont(LONG height, LONG weight = FW_NORMAL) { return gdi.createFontIndirect(logFont(height, weight)); }
    pixan::HGDIOBJ stock(int index) { return gdi.getStockObject(index); }
    // The last call of a context's list.
    GdiCall lastCall(pixan::_VDC dc) {
        // An empty list gives a default call, so a check on it fails as a comparison instead of
        // reading past the list.
        const std::vector<GdiCall> calls = gdi.displayList(dc);
        return calls.empty() ? GdiCall{} : calls.back();
    }

    RecordingGdi gdi;
};

}  // namespace gdi_test
