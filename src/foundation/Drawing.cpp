/*
 * Makes drawing objects through a virtual GDI interface: pens, solid brushes and the screen
 * context use the module-wide one, while pattern brushes use the one passed in.
 */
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

pixan::HBRUSH createPatternBrush(IVirtualGdi& gdi, const PatternRows& rows) {
    // Rows of a monochrome bitmap are padded to 16 bits: each row's second byte is
    // padding.
    std::array<std::uint8_t, 2 * std::tuple_size_v<PatternRows>> bits{};
    // Row 3 lands in bits[6], and bits[7] keeps the zero from the initialiser.
    for (std::size_t row = 0; row < rows.size(); ++row) bits[2 * row] = rows[row];
    const pixan::HBITMAP bitmap = gdi.createBitmap(8, 8, 1, 1, bits.data());
    if (!bitmap) return {};
    const pixan::HBRUSH brush = gdi.createPatternBrush(bitmap);
    gdi.deleteObject(bitmap);
    return brush;
}

// The interface pointer is copied once, so one that the module receives later does not give this
// object a context.
DisplayContext::DisplayContext() : gdi_(moduleVirtualGdi) {
    if (gdi_) dc_ = gdi_->createDC(u"DISPLAY", nullptr, nullptr, nullptr);
}

DisplayContext::~DisplayContext() {
    if (dc_) gdi_->deleteDC(dc_);
}

}  // namespace drafel
