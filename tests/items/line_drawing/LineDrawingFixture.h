// Lines over the real schema model (the line fixture) drawn into the process's
// recording drawing interface, which serves as the module's for the test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "schemamodel/schema_interfaces.h"

#include "items/line/LineFixture.h"

namespace drafel::testing {

class LineDrawingFixture : public LineFixture {
  protected:
    LineDrawingFixture() : previousGdi_(moduleVirtualGdi) {
        moduleVirtualGdi = &gdi;
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    ~LineDrawingFixture() override {
        gdi.deleteDC(dc);
        moduleVirtualGdi = previousGdi_;
    }

    // From here on, calls() sees only what is drawn next.
    void mark() { start_ = gdi.displayList(dc).size(); }
    // The calls of one operation on the test's context since the mark, in order.
    std::vector<platform::GdiCall> calls(const char* operation) const {
        std::vector<platform::GdiCall> out;
        const std::vector<platform::GdiCall> all = gdi.displayList(dc);
        for (std::size_t i = start_; i < all.size(); ++i)
            if (all[i].operation == operation) out.push_back(all[i]);
        return out;
    }
    static tavo::Rect rectOf(const platform::GdiCall& call, std::size_t first = 0) {
        auto at = [&](std::size_t i) { return static_cast<std::int32_t>(call.arguments[first + i]); };
        return {at(0), at(1), at(2), at(3)};
    }
    std::vector<tavo::Rect> rectangles() const {
        std::vector<tavo::Rect> out;
        for (const platform::GdiCall& call : calls("rectangle")) out.push_back(rectOf(call));
        return out;
    }
    // The fill colour a drawing call drew with.
    COLORREF brushColour(const platform::GdiCall& call) const {
        return gdi.describeObject(call.drawnWith->brush).value_or(platform::GdiObjectDescription{}).brush.color;
    }
    // A schema context whose main language is English, so that the line has a title.
    void giveContext(LineItem& line) {
        tavo::InterfacePtr<ISchemaContext> context;
        process->createObject(schemamodel::kSchemaContextClass, ISchemaContext::iid, context.putVoid());
        context->setMainLanguage(u"en");
        line.setSchemaContext(context.get());
    }
    void select(const Element<RecordingLineItem>& line) { host.selectedIds = {static_cast<std::uint32_t>(line.id())}; }

    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc{};
    ViewScale screen;  // 100 % at 96 DPI: device pixels equal model units

  private:
    IVirtualGdi* previousGdi_;
    std::size_t start_ = 0;
};

}  // namespace drafel::testing
