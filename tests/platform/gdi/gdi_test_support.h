// A fresh recording interface per test, and readable GDI values in failures.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "gdi/recording_gdi.h"

inline std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << '(' << p.x << ", " << p.y << ')'; }

namespace gdi_test {

using platform::GdiCall;
using platform::GdiObjectKind;
using platform::RecordingGdi;

// Each test owns its interface, so ids and lists start from nothing.
class RecordingGdiTest : public ::testing::Test {
  protected:
    pixan::_VDC newDisplay() { return gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr); }
    pixan::HPEN newPen(UINT style = PS_SOLID, LONG width = 1, COLORREF colour = RGB(1, 2, 3)) {
        return gdi.createPenIndirect(LOGPEN{style, POINT{width, 0}, colour});
    }
    pixan::HBRUSH newBrush(COLORREF colour = RGB(4, 5, 6)) {
        return gdi.createBrushIndirect(LOGBRUSH{BS_SOLID, colour, 0});
    }
    pixan::HGDIOBJ stock(int index) { return gdi.getStockObject(index); }

    RecordingGdi gdi;
};

}  // namespace gdi_test
