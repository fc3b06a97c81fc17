#include "foundation/Drawing.h"

#include "foundation/Module.h"

namespace drafel {

pixan::HPEN createPen(UINT style, std::int32_t width, COLORREF colour) {
    if (!moduleVirtualGdi) return {};
    return moduleVirtualGdi->createPenIndirect(LOGPEN{style, POINT{width, 0}, colour});
}

pixan::HBRUSH createSolidBrush(COLORREF colour) {
    if (!moduleVirtualGdi) return {};
    return moduleVirtualGdi->createBrushIndirect(LOGBRUSH{BS_SOLID, colour, 0});
}

DisplayContext::DisplayContext() : gdi_(moduleVirtualGdi) {
    if (gdi_) dc_ = gdi_->createDC(u"DISPLAY", nullptr, nullptr, nullptr);
}

DisplayContext::~DisplayContext() {
    if (dc_) gdi_->deleteDC(dc_);
}

}  // namespace drafel
