// What the drawing, cursor and hit-test tests share: an item over a real route-point
// model with a known frame, the process's recording drawing interface as the
// module's, and read-back of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "items/base/ItemFixture.h"

namespace tavo {
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace tavo

namespace drafel::testing {

// A frame 60 wide and 40 high: its handle squares are worked out by hand in the
// tests (margin 5).
inline constexpr tavo::Rect kFrame{100, 200, 160, 240};

// A view scale of the screen at a zoom and DPI.
inline ViewScale screenScale(std::int32_t zoom, std::int32_t dpi = 96) {
    ViewScale scale;
    scale.zoomPercent = zoom;
    scale.deviceDpiX = scale.deviceDpiY = dpi;
    return scale;
}

// A route point at kFrame shown by the fake control.
class FramedItemTest : public ItemFixture {
  protected:
    FramedItemTest() {
        if (point.model) point.model->setRect(kFrame);
        if (point.item) point.item->setOwner(&host);
    }

    SchemaItem& item() { return *point.item; }
    IItemModel& model() { return *point.model; }
    void select() { host.selectedIds = {static_cast<std::uint32_t>(item().getId())}; }

    Element point = addElement(kProcessingPointKind);
};

// The process's recording drawing interface serves as the module's for the test,
// drawing into a screen context of its own.
class RecordedDrawing {
  public:
    RecordedDrawing() : previous_(moduleVirtualGdi) {
        moduleVirtualGdi = &gdi;
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    ~RecordedDrawing() {
        gdi.deleteDC(dc);
        moduleVirtualGdi = previous_;
    }
    RecordedDrawing(const RecordedDrawing&) = delete;
    RecordedDrawing& operator=(const RecordedDrawing&) = delete;

    // The calls of one operation, in order.
    std::vector<platform::GdiCall> calls(const char* operation) const {
        std::vector<platform::GdiCall> out;
        for (const platform::GdiCall& call : gdi.displayList(dc))
            if (call.operation == operation) out.push_back(call);
        return out;
    }
    // The rectangles drawn, in order.
    std::vector<tavo::Rect> rectangles() const {
        std::vector<tavo::Rect> out;
        for (const platform::GdiCall& call : calls("rectangle"))
            out.push_back({static_cast<std::int32_t>(call.arguments[0]), static_cast<std::int32_t>(call.arguments[1]),
                           static_cast<std::int32_t>(call.arguments[2]),
                           static_cast<std::int32_t>(call.arguments[3])});
        return out;
    }
    platform::GdiObjectDescription describe(pixan::HGDIOBJ object) const {
        auto description = gdi.describeObject(object);
        EXPECT_TRUE(description.has_value());
        return description.value_or(platform::GdiObjectDescription{});
    }

    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc{};

  private:
    IVirtualGdi* previous_;
};

}  // namespace drafel::testing
