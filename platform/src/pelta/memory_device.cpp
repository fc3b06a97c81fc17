/*
 * Manages a memory device context with its own 32-bit bitmap, and converts recorded bitmaps into
 * system bitmaps. The context, the bitmap and the previously selected object are set up and torn
 * down together.
 */
#include "pelta/memory_device.h"

#include "gdi/recording_gdi.h"

namespace pelta {

MemDcWrapper::~MemDcWrapper() { release(); }

void MemDcWrapper::release() {
    if (!dc_) return;
    IVirtualGdi& gdi = platform::processGdi();
    // The original object goes back in first, because GDI does not delete a bitmap that is still
    // selected into a device context.
    gdi.selectObject(dc_, previous_);
    gdi.deleteDC(dc_);
    gdi.deleteObject(bitmap_);
    dc_ = {};
    bitmap_ = {};
    previous_ = {};
}

bool MemDcWrapper::prepare(int width, int height) {
    // Earlier contents are dropped even when the new size is refused, so a false result always
    // leaves the wrapper empty.
    release();
    if (width <= 0 || height <= 0) return false;
    IVirtualGdi& gdi = platform::processGdi();
    bitmap_ = gdi.createBitmap(width, height, 1, 32, nullptr);
    if (!bitmap_) return false;
    dc_ = gdi.createCompatibleDC({});
    if (!dc_) {
        gdi.deleteObject(bitmap_);
        bitmap_ = {};
        return false;
    }
    previous_ = gdi.selectObject(dc_, bitmap_);
    return true;
}

// Returns an empty handle for null, for an object that is not a bitmap, or when its description
// cannot be read.
HBITMAP VBITMAP_2_HBITMAP(pixan::HBITMAP bitmap) {
    platform::RecordingGdi& gdi = platform::processGdi();
    if (!bitmap || gdi.getObjectType(bitmap) != OBJ_BITMAP) return {};
    BITMAP description{};
    if (gdi.getObject(bitmap, sizeof(description), &description) == 0) return {};
    return win::makeSystemBitmap({SIZE{description.bmWidth, description.bmHeight}, gdi.bitmapDrawing(bitmap)});
}

}  // namespace pelta
